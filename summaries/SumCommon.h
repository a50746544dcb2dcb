// What the summary screens share without widgets: the period rules (billing
// months as yyyymm text, date ranges with the same range one year earlier),
// the column declarations of their grids, the chart models the charts are
// filled from, and the texts of the figures as the grids and CSV files hold
// them. Nothing here writes to the database.
#pragma once

#include "core/Percent.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dovra {

// Texts every summary shows.
inline const QString kSumNoData = QStringLiteral("データはありません");
inline const QString kSumGridHint = QStringLiteral("　　 右クリックでマウスカーソル位置の列幅を調整します。");
inline const QString kSumCsvHint = QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。");
inline const QString kSumReloadHint = QStringLiteral("リストを最新の状態にします。");

// TColor values (blue-green-red order) of the summary screens.
enum SumColor : int {
    kSumColLavenderEnd = 15524070,  // menu end colour, condition panel, left strip
    kSumColSelected = 10342143,     // selected row while the grid has the focus
    kSumColEvenRow = 16443110,      // even data rows, total rows
    kSumColHeading = 8085088,       // heading cells (white text)
    kSumColTitleBar = 9125192,      // title bar
    kSumColCsvHover = 4227327,      // CSV caption under the mouse
    kSumColChartBack = 14204888,    // chart background (thistle)
    kSumColTrendBar = 12615680,     // bars of the invoice trend (#0080C0)
    kSumColTrendLegend = 15380578,  // legend bar "請求金" (#62B0EA)
};

// ---- columns -------------------------------------------------------------

enum class SumAlign { Left, Center, Right };

// One grid column as a frame shows it. `amount` columns are drawn right-
// aligned with thousands separators (FormatNumStr); the cell text itself
// stays plain ("1234567"). A width of -1 hides the column. `csv` tells
// whether the column goes into the CSV file. `plainHeading` headings are
// drawn on button face with black text instead of the heading colour.
struct SumColumn {
    QString title;  // "\r\n" is a line break of a two-line heading
    int width = 0;
    SumAlign align = SumAlign::Left;
    bool amount = false;
    bool csv = true;
    bool plainHeading = false;
};

// Column indexes of the CSV file, in order.
QList<int> SumCsvColumns(const QList<SumColumn>& cols);

// ---- billing-month periods ------------------------------------------------

// The four period boxes as they stand.
struct SumMonthTexts {
    QString fromYear, fromMonth, toYear, toMonth;
};

enum class SumField { None, FromYear, FromMonth, ToYear, ToMonth, FromDate, ToDate };

// A checked billing-month period. When `ok` is false nothing may load;
// `reason` says why and `field` names the box to show it at. `asMessage`
// marks the reasons shown as a message box (the trend's three-year limit).
struct SumMonthPeriod {
    bool ok = false;
    QString from, to;  // yyyymm; `to` empty means open-ended
    QString reason;
    SumField field = SumField::None;
    bool asMessage = false;
    // The boxes' texts it was checked from: what a file of its figures is
    // named after, whatever the boxes say by the time it is written.
    SumMonthTexts texts;
};

// Checks the boxes: a year is four digits (full-width digits accepted), a
// month 1 to 12 ("5" and "05" alike). With `openEnd` an empty to-year gives
// an open end, whatever the to-month says: every month from the start on. Anything else
// that is empty or not valid gives a reason and no period, so no range is
// silently narrowed ("2024" alone) or widened.
SumMonthPeriod SumCheckMonthPeriod(const SumMonthTexts& t, bool openEnd = false);

// yyyymm of a year and month text: the year followed by the month zero-padded
// to two digits; an empty month stays empty.
QString SumMonthValue(const QString& year, const QString& month);

// The boxes' default texts: from `monthsBack` calendar months before today
// to today's month, months as two digits ("05").
SumMonthTexts SumDefaultMonthTexts(DateTime today, int monthsBack);

// "yyyy/mm" of every month from `from` to `to` (yyyymm), in calendar order;
// empty when `from` lies after `to`.
QStringList SumMonthList(const QString& from, const QString& to);

// ---- date periods (goods summaries) ------------------------------------------

// A checked date range with the same range one year earlier: each end
// moved back twelve calendar months, the day kept or clipped to the end of
// the shorter month (2024/02/29 gives 2023/02/28).
struct SumDatePeriod {
    bool ok = false;
    DateTime from, to, prevFrom, prevTo;
    QString reason;
    SumField field = SumField::None;
    QString fromText, toText;  // as checked (see SumMonthPeriod::texts)
};

// `fromText` and `toText` as the masked edits hold them ("2024/03/01",
// "____/__/__" when empty).
SumDatePeriod SumCheckDatePeriod(const QString& fromText, const QString& toText);

DateTime SumPreviousYear(DateTime d);

// First and last day of today's month as "yyyy/mm/dd".
void SumDefaultDateTexts(DateTime today, QString& from, QString& to);

// ---- texts of figures ------------------------------------------------------------

// "##0.00": two decimals rounded half away from zero, at least one integer
// digit ("12.35", "0.08", "-3.50").
QString SumPercentText(const Percent& v);

// `numerator` / `denominator` × 100 rounded to four decimals (core/Percent.h:
// any two amounts, however large); the caller makes sure the denominator is
// not zero.
Percent SumPercent(Currency numerator, Currency denominator);

// "<caption>  1,234,567 円": the total line of the rankings and the trend.
QString SumTotalLine(const QString& caption, Currency total);

// ---- charts ---------------------------------------------------------------------

// One pie slice or bar: `key` is unique within the series (the chart's
// category), `label` the text shown for it; `color` a TColor value.
struct SumChartPoint {
    QString key;
    QString label;
    Currency value;
    int color = 0;
};

// What a chart shows; the chart widget is filled from it.
struct SumChartModel {
    enum class Kind { Pie, Bar };
    Kind kind = Kind::Pie;
    QStringList title;  // title lines
    QString seriesTitle;
    QList<SumChartPoint> points;
    int background = kSumColChartBack;
    QString valueAxisTitle;  // bars: the title of the value axis
    bool legend = false;
    bool marks = false;  // labels drawn at the slices

    QStringList labels() const;
    QStringList keys() const;
};

// The automatic slice colours, by slice index (cycled).
int SumPieColor(int index);

}  // namespace dovra
