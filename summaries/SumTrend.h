// The invoice trend ("請求推移"): the invoice amounts of every billing month
// of a range of at most three years, as month rows and bars in thousands of
// yen, with the total of the range.
#pragma once

#include "summaries/SumCommon.h"

namespace dovra {

enum SumTrendCol { kTrendColMonth = 0, kTrendColAmount = 1, kTrendColCount = 2 };

// Months a range may span: from-month + 36 months is the last allowed
// to-month (37 month rows).
constexpr int kSumTrendMaxMonths = 36;
inline const QString kSumTrendTooLong = QStringLiteral("期間は3年の範囲で指定してください。");

struct SumTrendRow {
    QString month;  // "yyyy/mm", also the bar's key
    Currency amount;
};

struct SumTrendResult {
    // Not ok: nothing loaded; period.reason says why (period.asMessage: show
    // it as a message box, the three-year limit).
    SumMonthPeriod period;
    bool hasData = false;  // at least one month has invoices; CSV only then
    QList<SumTrendRow> rows;  // one per month in calendar order, also without invoices
    Currency total;
    QString totalLine;  // "請求金額合計：  1,234,567 円"
    SumChartModel chart;

    // As the grid holds them: "yyyy/mm" and the plain amount ("0" for a month
    // without invoices).
    QList<QStringList> gridRows() const;
};

// Period texts as typed (default: six months back to this month). A start
// after the end gives no month rows, a total of 0 and one empty bar
// labelled "月" (the grid's one empty row).
SumTrendResult SumTrendLoad(const SumMonthTexts& texts);

// The bar chart: title "請求金額 推移 期間：" + the period as typed; one bar per
// month, key "yyyy/mm" (unique over the years), label "mm月", value the
// amount in thousands of yen to three decimals; colour #0080C0.
SumChartModel SumTrendChart(const SumMonthTexts& texts, const QList<SumTrendRow>& rows);

// The amount in thousands of yen, three decimals (whole yen rounded half away
// from zero first): 1234567 gives 1234.567.
Currency SumThousandYen(Currency amount);

// Grid columns: "年月" 80 centred, "請求金" 100 amount.
QList<SumColumn> SumTrendColumns();

// "請求推移_" + from yyyymm + "～" + to yyyymm + ".csv".
QString SumTrendCsvName(const SumMonthTexts& texts);

inline const QString kSumTrendTitle = QStringLiteral(">> 請求　推移 <<");
inline const QString kSumTrendTotalCaption = QStringLiteral("請求金額合計：");

}  // namespace dovra
