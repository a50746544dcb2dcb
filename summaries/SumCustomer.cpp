#include "summaries/SumCustomer.h"

#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"

#include <QHash>

namespace dovra {

QList<SumColumn> SumCustColumns() {
    return {
        {QStringLiteral("顧客ID"), -1, SumAlign::Left, false, false},
        {QStringLiteral("顧客コード"), 100, SumAlign::Center},
        {QStringLiteral("請求先"), 380, SumAlign::Left},
        {QStringLiteral("請求先売上金額"), 200, SumAlign::Right, true},
        {QStringLiteral("工事明細"), 380, SumAlign::Left},
        {QStringLiteral("工事別売上金額"), 200, SumAlign::Right, true},
    };
}

QString SumCustCsvName(const SumMonthTexts& t) {
    return QStringLiteral("期間売上集計_") + t.fromYear.trimmed() + QStringLiteral("年") +
                   ZeroPad(t.fromMonth.trimmed(), 2) + QStringLiteral("月～") + t.toYear.trimmed() +
                   QStringLiteral("年") + ZeroPad(t.toMonth.trimmed(), 2) + QStringLiteral("月.csv");
}

QStringList SumCustRow::cells() const {
    QStringList c(kCustSumColCount);
    const QString amountText = QString::fromStdString(amount.toString());
    switch (kind) {
    case Kind::Customer:
        c[kCustSumColId] = QString::number(cmId);
        c[kCustSumColCode] = cmCode;
        c[kCustSumColName] = cmName;
        if (!amount.isZero()) c[kCustSumColAmount] = amountText;
        break;
    case Kind::Job:
        c[kCustSumColJob] = jobName;
        c[kCustSumColJobAmount] = amountText;
        break;
    case Kind::Total:
        c[kCustSumColName] = kSumCustTotal;
        c[kCustSumColAmount] = amountText;
        break;
    }
    return c;
}

QList<QStringList> SumCustResult::gridRows() const {
    QList<QStringList> out;
    if (!hasData) {
        QStringList r(kCustSumColCount);
        r[kCustSumColName] = kSumNoData;
        out << r;
        return out;
    }
    for (const SumCustRow& r : rows) out << r.cells();
    return out;
}

SumCustResult SumCustLoad(const SumMonthTexts& texts) {
    SumCustResult res;
    res.period = SumCheckMonthPeriod(texts, true);
    if (!res.period.ok) return res;

    const bool openEnd = res.period.to.isEmpty();
    const std::string cond =
        openEnd ? " where S.SEI_SEIKYUYM >= :QFrom_Ym" : " where S.SEI_SEIKYUYM >= :QFrom_Ym and S.SEI_SEIKYUYM <= :QTo_Ym";
    QList<SumCustRow> customers;
    QHash<int, QList<SumCustRow>> jobs;
    ReadInOwnTransaction([&](db::Query& q) {
        auto bind = [&] {
            q.param("QFrom_Ym").setString(res.period.from);
            if (!openEnd) q.param("QTo_Ym").setString(res.period.to);
        };
        // Summed by ID first, the names joined to the sums (the engine
        // groups narrow rows; a name belongs to its ID).
        q.setSQL("select T.ID, C.CM_CODE, C.CM_NAME, T.A from (select S.SEI_CMID as ID,"
                 " sum(S.SEI_URIAGE_KINGAKU_GOUKEI) as A from SEIKYU S" +
                 cond + " group by 1) T join MASTER_CUST C on C.CM_ID = T.ID order by 4 desc, 1");
        bind();
        q.open();
        for (; !q.eof(); q.next()) {
            SumCustRow r;
            r.kind = SumCustRow::Kind::Customer;
            r.cmId = q.field(0).asInt();
            r.cmCode = q.field(1).asQString();
            r.cmName = q.field(2).asQString();
            r.amount = q.field(3).asCurrency();
            customers << r;
        }
        q.close();
        if (customers.isEmpty()) return 0;
        // Every customer's jobs in one grouped query; a job missing from the
        // job ledger still shows its sales.
        q.setSQL("select T.CM, coalesce(T.KM, 0), K.KM_ID, K.KM_NAME, T.A from (select S.SEI_CMID as CM,"
                 " S.SEI_KMID as KM, sum(S.SEI_URIAGE_KINGAKU_GOUKEI) as A from SEIKYU S" +
                 cond + " group by 1, 2) T join MASTER_CUST C on C.CM_ID = T.CM"
                 " left join MASTER_KOUJI K on K.KM_ID = T.KM order by 1, 5, 4, 2");
        bind();
        q.open();
        for (; !q.eof(); q.next()) {
            SumCustRow r;
            r.kind = SumCustRow::Kind::Job;
            r.cmId = q.field(0).asInt();
            r.kmId = q.field(1).asInt();
            if (r.kmId == 0) r.jobName = kSumCustNoJob;
            else if (q.field(2).isNull()) r.jobName = kSumCustJobMissing;
            else r.jobName = q.field(3).asQString();
            r.amount = q.field(4).asCurrency();
            jobs[r.cmId] << r;
        }
        return 0;
    });
    if (customers.isEmpty()) return res;

    for (const SumCustRow& c : customers) {
        res.rows << c;
        res.rows << jobs.value(c.cmId);
        res.total += c.amount;
    }
    SumCustRow total;
    total.kind = SumCustRow::Kind::Total;
    total.amount = res.total;
    res.rows << total;
    res.hasData = true;
    return res;
}

}  // namespace dovra
