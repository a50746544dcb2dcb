#include "summaries/SumRanking.h"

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
    res.pie = SumRankPie(k, texts, {});
    if (!res.period.ok) return res;

    const bool sei = isSeikyu(k);
    const std::string where =
        sei ? " where SEI_ID + 0 > 0 and SEI_SEIKYUYM >= :QFrom and SEI_SEIKYUYM <= :QTo"
            : " where SHR_ID + 0 > 0 and SHR_SHIHARAIYM >= :QFrom and SHR_SHIHARAIYM <= :QTo";
    const std::string totalSql =
        sei ? "select sum(SEI_SEIKYU_KINGAKU) from SEIKYU" + where : "select sum(SHR_SHIHARAI_KINGAKU) from SHIHARAI" + where;
    // The amounts are summed by partner ID first and the names joined to
    // the sums: the engine groups narrow rows (a name belongs to its ID).
    const std::string rankSql =
        sei ? "select T.ID, CM_NAME, T.S from (select SEI_CMID as ID, sum(SEI_SEIKYU_KINGAKU) as S from SEIKYU" +
                  where + " group by 1) T join MASTER_CUST on CM_ID = T.ID order by 3 desc, 1"
            : "select T.ID, SM_NAME, T.S from (select SHR_SMID as ID, sum(SHR_SHIHARAI_KINGAKU) as S from SHIHARAI" +
                  where + " group by 1) T join MASTER_SUPPLIER on SM_ID = T.ID order by 3 desc, 1";

    ReadInOwnTransaction([&](db::Query& q) {
        auto bind = [&] {
            q.param("QFrom").setString(res.period.from);
            q.param("QTo").setString(res.period.to);
        };
        q.setSQL(totalSql);
        bind();
        q.open();
        res.total = q.eof() ? Currency() : q.field(0).asCurrency();
        q.close();
        // Nothing to share out: a range adding up to zero shows no ranking.
        if (res.total.isZero()) return 0;
        q.setSQL(rankSql);
        bind();
        q.open();
        for (int rank = 1; !q.eof(); ++rank, q.next()) {
            SumRankRow r;
            r.rank = rank;
            r.id = q.field(0).asInt();
            r.name = q.field(1).asQString();
            r.amount = q.field(2).asCurrency();
            r.share = SumPercent(r.amount, res.total);
            res.rows << r;
        }
        return 0;
    });
    if (res.rows.isEmpty()) return res;
    res.hasData = true;
    res.totalLine = SumTotalLine(SumRankTotalCaption(k), res.total);
    res.statusText = sei ? QStringLiteral("割合 ＝ 請求金額 / 請求金額合計") : QStringLiteral("割合 ＝ 支払金額 / 支払金額合計");
    res.pie = SumRankPie(k, texts, res.rows);
    return res;
}

}  // namespace dovra
