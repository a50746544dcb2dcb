#include "summaries/SumRanking.h"

#include "core/SeikyuKingaku.h"
#include "core/UBRA_DataControl.h"

namespace dovra {

namespace {

bool isSeikyu(SumRankKind k) { return k == SumRankKind::Seikyu; }

// The first `n` characters; a surrogate pair counts as one and is never cut.
QString leftChars(const QString& s, int n) {
    int i = 0;
    for (int count = 0; i < s.size() && count < n; ++count)
        i += (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ? 2 : 1;
    return s.left(i);
}

}  // namespace

QString SumRankTitle(SumRankKind k) {
    return isSeikyu(k) ? QStringLiteral(">> 請 求 金 額 順 位 <<") : QStringLiteral(">> 支 払 金 額 順 位 <<");
}
QString SumRankPeriodCaption(SumRankKind k) {
    return isSeikyu(k) ? QStringLiteral("請求年月") : QStringLiteral("支払年月");
}
QString SumRankTotalCaption(SumRankKind k) {
    return isSeikyu(k) ? QStringLiteral("請求金額合計：") : QStringLiteral("支払金額合計：");
}

QList<SumColumn> SumRankColumns(SumRankKind k) {
    return {
        {QStringLiteral("順位"), 35, SumAlign::Center},
        {isSeikyu(k) ? QStringLiteral("請求先") : QStringLiteral("支払先"), 200, SumAlign::Left},
        {isSeikyu(k) ? QStringLiteral("請求金額") : QStringLiteral("支払金額"), 100, SumAlign::Right, true},
        {QStringLiteral("割合（％）"), 80, SumAlign::Center},
    };
}

QString SumRankCsvName(SumRankKind k, const SumMonthTexts& t) {
    return (isSeikyu(k) ? QStringLiteral("請求順位_") : QStringLiteral("支払順位_")) +
           SumMonthValue(t.fromYear.trimmed(), t.fromMonth.trimmed()) + QStringLiteral("～") +
           SumMonthValue(t.toYear.trimmed(), t.toMonth.trimmed()) + QStringLiteral(".csv");
}

QString SumRankSliceLabel(SumRankKind k, int rank, const QString& name) {
    QString rest = name;
    for (const QString& w : {QStringLiteral("株式会社"), QStringLiteral("有限会社"), QStringLiteral("合資会社")}) {
        const qsizetype at = rest.indexOf(w);
        if (at >= 0) rest.remove(at, w.size());
    }
    return QString::number(rank) + (isSeikyu(k) ? QStringLiteral("位") : QStringLiteral("位:")) + leftChars(rest, 5);
}

SumChartModel SumRankPie(SumRankKind k, const SumMonthTexts& t, const QList<SumRankRow>& rows) {
    SumChartModel m;
    m.kind = SumChartModel::Kind::Pie;
    m.seriesTitle = isSeikyu(k) ? QStringLiteral("請求順位表") : QStringLiteral("支払順位表");
    m.marks = true;
    m.title << (isSeikyu(k) ? QStringLiteral("請求金額順位の内訳（上位10社）")
                            : QStringLiteral("支払金額順位の内訳（上位10社）")) +
                   t.fromYear + QStringLiteral("年") + t.fromMonth + QStringLiteral("月－") + t.toYear +
                   QStringLiteral("年") + t.toMonth + QStringLiteral("月");
    for (const SumRankRow& r : rows) {
        if (r.rank > 10) break;
        if (r.amount <= Currency()) continue;  // a slice cannot show nothing or less
        m.points.push_back({QString::number(r.rank), SumRankSliceLabel(k, r.rank, r.name), r.amount,
                            SumPieColor(int(m.points.size()))});
    }
    return m;
}

QList<QStringList> SumRankResult::gridRows() const {
    QList<QStringList> out;
    if (!hasData) {
        QStringList r(kRankColCount);
        r[kRankColName] = kSumNoData;
        out << r;
        return out;
    }
    for (const SumRankRow& r : rows)
        out << QStringList{QString::number(r.rank), r.name, QString::fromStdString(r.amount.toString()),
                           SumPercentText(r.share)};
    out << QStringList{QString(), isSeikyu(kind) ? QStringLiteral("請求金額合計") : QStringLiteral("支払金額合計"),
                       QString::fromStdString(total.toString()), QString()};
    return out;
}

SumRankResult SumRankLoad(SumRankKind k, const SumMonthTexts& texts) {
    SumRankResult res;
    res.kind = k;
    res.period = SumCheckMonthPeriod(texts);
    res.totalLine = SumRankTotalCaption(k);
    // No slices and no title until there is a ranking to share out.
    res.pie = SumRankPie(k, texts, {});
    res.pie.title.clear();
    if (!res.period.ok) return res;

    const bool sei = isSeikyu(k);
    // One pass over the range: the amounts summed by partner ID (`+ 0`: the
    // engine sorts the narrow pairs rather than walking the ID index, which
    // reads the rows in random order), then the names joined to the sums.
    // The total is the sum of every partner's sum, those whose ID names no
    // partner (or none) included, as summing the range at once gives it;
    // only partners that exist are ranked. Equal sums come by ID. The
    // invoices' amounts are read from their narrow copies where the database
    // keeps them (core/SeikyuKingaku.h).
    const char* const shrSql =
        "select T.ID, SM_ID, SM_NAME, T.S from (select SHR_SMID + 0 as ID, sum(SHR_SHIHARAI_KINGAKU) as S"
        " from SHIHARAI where SHR_ID + 0 > 0 and SHR_SHIHARAIYM >= :QFrom and SHR_SHIHARAIYM <= :QTo group by 1) T"
        " left join MASTER_SUPPLIER on SM_ID = T.ID order by 4 desc, 1";

    ReadInOwnTransaction([&](db::Query& q) {
        if (sei) {
            const InvoiceAmounts s = InvoiceAmountsOf(q);
            const std::string ym = s.ym;
            q.setSQL(std::string("select T.ID, CM_ID, CM_NAME, T.S from (select ") + s.cmId + " + 0 as ID, sum(" +
                     s.amount + ") as S from " + s.table + " where " + s.id + " + 0 > 0 and " + ym +
                     " >= :QFrom and " + ym + " <= :QTo group by 1) T left join MASTER_CUST on CM_ID = T.ID"
                     " order by 4 desc, 1");
        } else
            q.setSQL(shrSql);
        q.param("QFrom").setString(res.period.from);
        q.param("QTo").setString(res.period.to);
        q.open();
        for (; !q.eof(); q.next()) {
            const Currency sum = q.field(3).asCurrency();
            res.total += sum;
            if (q.field(1).isNull()) continue;  // no such partner: in the total only
            SumRankRow r;
            r.rank = int(res.rows.size()) + 1;
            r.id = q.field(0).asInt();
            r.name = q.field(2).asQString();
            r.amount = sum;
            res.rows << r;
        }
        return 0;
    });
    // Nothing to share out: a range adding up to zero shows no ranking.
    if (res.total.isZero()) res.rows.clear();
    for (SumRankRow& r : res.rows) r.share = SumPercent(r.amount, res.total);
    // The total line shows a total that is not zero even when no partner of
    // the ledger is left to rank.
    if (!res.total.isZero()) res.totalLine = SumTotalLine(SumRankTotalCaption(k), res.total);
    if (res.rows.isEmpty()) return res;
    res.hasData = true;
    res.statusText = sei ? QStringLiteral("割合 ＝ 請求金額 / 請求金額合計") : QStringLiteral("割合 ＝ 支払金額 / 支払金額合計");
    res.pie = SumRankPie(k, texts, res.rows);
    return res;
}

}  // namespace dovra
