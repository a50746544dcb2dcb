#include "summaries/SumCustomer.h"

#include "core/SeikyuKingaku.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"

#include <algorithm>
#include <vector>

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
    // Each customer with its jobs, as the rows come (by customer).
    struct Customer {
        SumCustRow row;
        bool anyAmount = false;  // a job of it has a sum (the engine's sum of no values is NULL)
        QList<SumCustRow> jobs;
    };
    std::vector<Customer> customers;
    ReadInOwnTransaction([&](db::Query& q) {
        // One pass: the sales summed by customer and job, from the invoices'
        // narrow copies where the database keeps them (core/SeikyuKingaku.h),
        // then the names joined to the sums (`+ 0`: the engine sorts the
        // narrow pairs rather than walking an ID index, which reads the rows
        // in random order). A customer's total is the sum of its jobs'.
        const InvoiceAmounts s = InvoiceAmountsOf(q);
        const std::string ym = s.ym;
        const std::string sums = std::string("select ") + s.cmId + " + 0 as CM, " + s.kmId + " + 0 as KM, sum(" +
                                 s.salesAmount + ") as A from " + s.table + " where " + ym + " >= :QFrom_Ym" +
                                 (openEnd ? std::string() : " and " + ym + " <= :QTo_Ym") + " group by 1, 2";
        // Every customer's jobs; a job missing from the job ledger still
        // shows its sales.
        q.setSQL("select T.CM, coalesce(T.KM, 0), K.KM_ID, K.KM_NAME, T.A, C.CM_CODE, C.CM_NAME from (" + sums +
                 ") T join MASTER_CUST C on C.CM_ID = T.CM left join MASTER_KOUJI K on K.KM_ID = T.KM"
                 " order by 1, 5, 4, 2");
        q.param("QFrom_Ym").setString(res.period.from);
        if (!openEnd) q.param("QTo_Ym").setString(res.period.to);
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
            if (customers.empty() || customers.back().row.cmId != r.cmId) {
                Customer& c = customers.emplace_back();
                c.row.kind = SumCustRow::Kind::Customer;
                c.row.cmId = r.cmId;
                c.row.cmCode = q.field(5).asQString();
                c.row.cmName = q.field(6).asQString();
            }
            Customer& c = customers.back();
            c.row.amount += r.amount;
            if (!q.field(4).isNull()) c.anyAmount = true;
            c.jobs << r;
        }
        return 0;
    });
    if (customers.empty()) return res;
    // Customers by falling total, equal totals by ID; as the engine orders
    // them, a customer whose invoices carry no amount at all comes after
    // every total.
    std::sort(customers.begin(), customers.end(), [](const Customer& a, const Customer& b) {
        if (a.anyAmount != b.anyAmount) return a.anyAmount;
        if (a.row.amount != b.row.amount) return b.row.amount < a.row.amount;
        return a.row.cmId < b.row.cmId;
    });
    for (const Customer& c : customers) {
        res.rows << c.row;
        res.rows << c.jobs;
        res.total += c.row.amount;
    }
    SumCustRow total;
    total.kind = SumCustRow::Kind::Total;
    total.amount = res.total;
    res.rows << total;
    res.hasData = true;
    return res;
}

}  // namespace dovra
