// The invoice ranking ("請求金額順位": billing customers by the sum of their
// invoice amounts over a range of billing months) and its twin, the payment
// ranking ("支払金額順位": workers by the sum of their payment notices over a
// range of payment months): ranked rows with each one's share of the total,
// the total row, and the pie of the ten largest.
#pragma once

#include "summaries/SumCommon.h"

namespace dovra {

enum class SumRankKind { Seikyu, Shiharai };

// Grid columns.
enum SumRankCol { kRankColRank = 0, kRankColName = 1, kRankColAmount = 2, kRankColShare = 3, kRankColCount = 4 };

struct SumRankRow {
    int rank = 0;   // row number 1, 2, 3 ...; equal sums get different ranks
    int id = 0;     // SEI_CMID / SHR_SMID
    QString name;   // CM_NAME / SM_NAME
    Currency amount;
    Percent share;  // amount / total × 100, four decimals
};

struct SumRankResult {
    SumRankKind kind = SumRankKind::Seikyu;
    SumMonthPeriod period;  // not ok: nothing loaded, period.reason says why
    bool hasData = false;   // CSV is offered only then
    Currency total;
    QList<SumRankRow> rows;
    QString totalLine;   // "請求金額合計：  1,234,567 円" ("請求金額合計：" while the total is 0)
    QString statusText;  // status panel 1 after the load (empty without data)
    SumChartModel pie;   // title lines even without data; slices only with it

    // The grid rows below the heading as the grid holds them: the ranked rows
    // and the total row; one row with "データはありません" in the name column
    // when there is no data.
    QList<QStringList> gridRows() const;
};

// Period texts as typed; loads in a read transaction of its own on the main
// connection. Every invoice (payment notice) of the range counts in the
// total, whatever its closing state, also one of a partner the ledger does
// not know (or of none); only known partners are ranked. Customers
// (workers) with equal sums come by ID.
SumRankResult SumRankLoad(SumRankKind kind, const SumMonthTexts& texts);

// Grid columns: "順位" 35, "請求先"/"支払先" 200, "請求金額"/"支払金額" 100, "割合（％）" 80.
QList<SumColumn> SumRankColumns(SumRankKind kind);

// "請求順位_" / "支払順位_" + from yyyymm + "～" + to yyyymm + ".csv".
QString SumRankCsvName(SumRankKind kind, const SumMonthTexts& texts);

// The pie of the ten first rows: slices of a sum of 0 or below stay out.
// Title "請求金額順位の内訳（上位10社）" + the period as typed; slice label
// rank + "位" (payments "位:") + the first five characters of the name
// without "株式会社", "有限会社" and "合資会社".
SumChartModel SumRankPie(SumRankKind kind, const SumMonthTexts& texts, const QList<SumRankRow>& rows);
QString SumRankSliceLabel(SumRankKind kind, int rank, const QString& name);

// Texts of the frame.
QString SumRankTitle(SumRankKind kind);        // ">> 請 求 金 額 順 位 <<"
QString SumRankPeriodCaption(SumRankKind kind);  // "請求年月" / "支払年月"
QString SumRankTotalCaption(SumRankKind kind);   // "請求金額合計："

}  // namespace dovra
