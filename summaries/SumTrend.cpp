#include "summaries/SumTrend.h"

#include "core/SeikyuKingaku.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"

#include <QHash>

namespace dovra {

QList<SumColumn> SumTrendColumns() {
    return {
        {QStringLiteral("年月"), 80, SumAlign::Center},
        {QStringLiteral("請求金"), 100, SumAlign::Right, true},
    };
}

QString SumTrendCsvName(const SumMonthTexts& t) {
    return QStringLiteral("請求推移_") + SumMonthValue(t.fromYear.trimmed(), t.fromMonth.trimmed()) +
           QStringLiteral("～") + SumMonthValue(t.toYear.trimmed(), t.toMonth.trimmed()) + QStringLiteral(".csv");
}

Currency SumThousandYen(Currency amount) { return RoundYen(1, amount) / int64_t{1000}; }

SumChartModel SumTrendChart(const SumMonthTexts& t, const QList<SumTrendRow>& rows) {
    SumChartModel m;
    m.kind = SumChartModel::Kind::Bar;
    m.seriesTitle = QStringLiteral("請求金額");
    m.valueAxisTitle = QStringLiteral("(千円)");
    m.title << QStringLiteral("請求金額 推移 期間：") + t.fromYear + QStringLiteral("年") + t.fromMonth +
                   QStringLiteral("月～") + t.toYear + QStringLiteral("年") + t.toMonth + QStringLiteral("月");
    for (const SumTrendRow& r : rows)
        m.points.push_back({r.month, r.month.mid(5, 2) + QStringLiteral("月"), SumThousandYen(r.amount), kSumColTrendBar});
    return m;
}

QList<QStringList> SumTrendResult::gridRows() const {
    QList<QStringList> out;
    for (const SumTrendRow& r : rows) out << QStringList{r.month, QString::fromStdString(r.amount.toString())};
    return out;
}

SumTrendResult SumTrendLoad(const SumMonthTexts& texts) {
    SumTrendResult res;
    res.totalLine = kSumTrendTotalCaption;
    res.period = SumCheckMonthPeriod(texts);
    if (res.period.ok) {
        const QString& f = res.period.from;
        const QString& t = res.period.to;
        const int span = (t.left(4).toInt() - f.left(4).toInt()) * 12 + (t.mid(4, 2).toInt() - f.mid(4, 2).toInt());
        if (span > kSumTrendMaxMonths) {
            res.period.ok = false;
            res.period.reason = kSumTrendTooLong;
            res.period.field = SumField::ToYear;
            res.period.asMessage = true;
        }
    }
    if (!res.period.ok) {
        // A refused period leaves the chart empty, its title too.
        res.chart = SumTrendChart(texts, {});
        res.chart.title.clear();
        return res;
    }

    QHash<QString, int> at;
    for (const QString& month : SumMonthList(res.period.from, res.period.to)) {
        at.insert(month, int(res.rows.size()));
        res.rows.push_back({month, Currency()});
    }
    ReadInOwnTransaction([&](db::Query& q) {
        // From the invoices' narrow copies where the database keeps them
        // (core/SeikyuKingaku.h), as the invoice ranking reads them.
        const InvoiceAmounts s = InvoiceAmountsOf(q);
        const std::string ym = s.ym;
        q.setSQL("select " + ym + ", sum(" + s.amount + ") from " + s.table + " where " + s.id + " + 0 > 0 and " +
                 ym + " >= :QFrom and " + ym + " <= :QTo group by 1 order by 1");
        q.param("QFrom").setString(res.period.from);
        q.param("QTo").setString(res.period.to);
        q.open();
        for (; !q.eof(); q.next()) {
            res.hasData = true;
            const QString ym = q.field(0).asQString();
            const auto it = at.constFind(ym.left(4) + QLatin1Char('/') + ym.mid(4, 2));
            if (it != at.constEnd()) res.rows[*it].amount = q.field(1).asCurrency();
        }
        return 0;
    });
    for (const SumTrendRow& r : res.rows) res.total += r.amount;
    res.totalLine = SumTotalLine(kSumTrendTotalCaption, res.total);
    // The bars are the grid's rows: a start after the end lists no month,
    // and the grid's one empty row is one empty bar, "月".
    res.chart = SumTrendChart(texts, res.rows.isEmpty() ? QList<SumTrendRow>{SumTrendRow{}} : res.rows);
    return res;
}

}  // namespace dovra
