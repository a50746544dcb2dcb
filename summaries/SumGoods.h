// Sales by goods ("品名別売上集計") and payments by goods ("品名別支払集計"):
// quantity, amount and average unit price of the sales (payment detail)
// lines of every goods item or goods group over a date range, with the
// amount of the same range one year earlier and the ratio of the two;
// optionally narrowed to one billing customer (worker), one job or one job
// category.
#pragma once

#include "summaries/SumCommon.h"

#include <functional>
#include <optional>

namespace dovra {

enum class SumGoodsKind { Sales, Payments };

enum SumGoodsCol {
    kSumGoodsColCode = 0,
    kSumGoodsColGroup = 1,
    kSumGoodsColName = 2,
    kSumGoodsColQty = 3,
    kSumGoodsColAmount = 4,
    kSumGoodsColAverage = 5,
    kSumGoodsColPrev = 6,
    kSumGoodsColRatio = 7,
    kSumGoodsColCount = 8
};

inline const QString kSumGoodsNoGoods = QStringLiteral("99999");  // a line typed without goods
inline const QString kSumGoodsDash = QStringLiteral("---");
inline const QString kSumGoodsNoGroup = QStringLiteral("未設定");      // group 0
inline const QString kSumGoodsUnregistered = QStringLiteral("未登録");  // not in the ledgers
inline const QString kSumGoodsTotal = QStringLiteral("　合　計");

// ---- job categories ----------------------------------------------------------

// A job category of the category dialog (code 1 to 8) and the job values it
// stands for; an empty value is not compared.
struct SumKoujiKbn {
    int code = 0;
    QString caption;   // "民間・自社受注" ...
    QString kanmin;    // KM_KANMIN_SKBN: "民間" / "官庁" / empty
    QString juchu;     // KM_JUCHU_SKBN: "自社受注" / "他社受注" / empty
    bool shown = false;  // offered in the dialog ("民間" and "官庁" only)
};
const QList<SumKoujiKbn>& SumKoujiKbnList();
// Nothing for a code outside 1 to 8.
const SumKoujiKbn* SumKoujiKbnOf(int code);

// ---- filter ---------------------------------------------------------------------

// Search items of the item box: "請求先" ("支払先"), "工 事", "工事の区分".
QStringList SumGoodsSearchItems(SumGoodsKind kind);

// The filter in force. The first non-zero value of partner (billing customer
// CM_ID, worker SM_ID), job (KM_ID) and category (1 to 8) applies; all 0: no
// filter. Sales are narrowed through their invoice (its customer, its job);
// payment lines by their notice's worker and by their own job.
struct SumGoodsFilter {
    int partnerId = 0;
    int kmId = 0;
    int koujiKbn = 0;
};

// ---- rows -------------------------------------------------------------------------

struct SumGoodsRow {
    enum class Kind { Item, Unregistered, Total };
    Kind kind = Kind::Item;
    bool groupMode = false;
    QString code;       // goods mode: GM_CODE
    int groupId = 0;    // group mode: GMG_ID (0 for goods without a group)
    QString group;      // group column as shown (goods mode: on the first row of each group only)
    QString name;       // goods mode: GM_NAME
    Currency qty, amount, prevAmount;
    int64_t average = 0;           // whole yen: truncated amount / quantity (quantity 0 counts as 1)
    bool hasPrev = false;           // lines in the previous range
    // amount / previous amount (whole yen, 0 counting as 1) × 100; none
    // without previous lines: "-"
    std::optional<Percent> ratio;

    // The eight cells as the grid holds them: plain numbers ("0" when there
    // is none), the ratio with two decimals or "-", "---" for the code
    // "99999" and for every code in group mode.
    QStringList cells() const;
};

// The grid's cells of `rows`, a row each.
QList<QStringList> SumGoodsCells(const QList<SumGoodsRow>& rows);

struct SumGoodsResult {
    SumDatePeriod period;  // not ok: nothing loaded, the grid keeps what it shows; period.reason says why
    bool noData = false;   // neither goods nor lines exist: "データはありません"
    bool groupMode = false;
    // Goods mode: every goods item of the ledger by group order then ID (goods
    // whose group is missing after them, under "未登録"); group mode: every
    // group by its order, then "未設定" (goods without a group). Lines whose
    // goods are not in the ledger, or whose group is missing, are summed in an
    // "未登録" row shown when it has lines. The total row, over every line of
    // the range, comes last.
    QList<SumGoodsRow> rows;
    QString statusText;  // the formula text

    QList<QStringList> gridRows() const;
};

// Called during a load with its first rows, before the rest is read.
using SumGoodsFirstRows = std::function<void(const QList<SumGoodsRow>&)>;

// `fromText` and `toText` as the date edits hold them. With `first`, a load
// of every goods item (goods mode, no customer or job) hands it the first
// `firstCount` goods items with their sums, as the result will list them,
// before it reads the rest: those sums are read from the items' lines alone
// (some 30 ms on twenty years of lines), the rest takes the whole period's.
SumGoodsResult SumGoodsLoad(SumGoodsKind kind, const QString& fromText, const QString& toText, bool byGroup,
                            const SumGoodsFilter& filter = {}, int firstCount = 0,
                            const SumGoodsFirstRows& first = {});

// ---- frame texts ----------------------------------------------------------------------

// Columns: code 60, group 250, name 350, quantity 100, amount 110, average
// 110, previous amount 110 and ratio 70 (the last two on button face).
QList<SumColumn> SumGoodsColumns(SumGoodsKind kind);

// "売上金額集計_" / "支払金額集計_" + the dates as typed without "/" joined by
// "～", then "_" + the search name when one is shown (path separators
// replaced), + ".csv".
QString SumGoodsCsvName(SumGoodsKind kind, const QString& fromText, const QString& toText,
                        const QString& searchName);

QString SumGoodsTitle(SumGoodsKind kind);        // ">>  売 上 金 額 集 計 <<"
QString SumGoodsDateCaption(SumGoodsKind kind);  // "売上日" / "作業日"
QString SumGoodsFormula(SumGoodsKind kind);      // status text after a load
QString SumGoodsGroupHint(SumGoodsKind kind);    // hint of the group check box
inline const QString kSumGoodsGroupCaption = QStringLiteral("グループ集計");
inline const QString kSumGoodsAddCondition = QStringLiteral("＋条件");
inline const QString kSumGoodsRemoveCondition = QStringLiteral("－条件");
inline const QString kSumGoodsAddHint = QStringLiteral("検索条件を追加します。");
inline const QString kSumGoodsRemoveHint = QStringLiteral("追加した検索条件をクリアします。");
inline const QString kSumGoodsPickItemFirst = QStringLiteral("検索対象を選択してください。");

}  // namespace dovra
