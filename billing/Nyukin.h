// Money received against invoices: the expected receipts list, the receipt
// matching list and the receipt entry. Receipts are stored on the invoice
// rows themselves (SEI_NYUKIN_*); there is no receipt table.
//
// What the screens call (no widgets here):
//   expected receipts frame, on every reload:
//     NyukinYoteiResult r = LoadNyukinYotei({year, month, name, job, detail});
//     grid rows := r.rows (the last one the total row), Label_TTLKIN := r.footer
//   receipt matching frame, on every reload:
//     NyukinKeshikomiResult r = LoadNyukinKeshikomi(conditions);
//   receipt entry: LoadNyukinEntry(...) → rows; before saving
//     NyukinCheck(rows) (message, row, column), then SaveNyukin(rows).
#pragma once

#include "core/ListDef.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace dovra {

// ---- expected receipts ---------------------------------------------------------
struct NyukinYoteiConditions {
    QString year, month;  // combo texts
    QString customerName; // CM_NAME_Edit (empty: every customer)
    QString jobName;      // the hidden job edit
    bool detail = false;  // jobs under each customer
};

inline constexpr int kNyukinYoteiCols = 7;

struct NyukinYoteiResult {
    std::vector<QStringList> rows;  // data rows, then the total row; empty without data
    std::vector<bool> customerRow;  // per row: a customer row of the detail mode
    bool hasRows = false;
    TListSum total;
    QString footer;                 // "入金予定額合計： 12,345 円", "入金予定額合計： 桁オーバー"
};

// The footer before a load and after one that failed: no sum.
inline const QString kNyukinYoteiNoTotal = QStringLiteral("入金予定額合計： ");

// The band column (1..6) of a day of the month: 1-5, 6-10, 11-15, 16-20,
// 21-25, and 26 to the month end (also for no date).
int NyukinBand(DateTime d);
// The first and last day of year/month; no date when unreadable.
DateTime MonthFirstDay(const QString& year, const QString& month);
DateTime MonthLastDay(const QString& year, const QString& month);

// The rows as the statement sums them. A band total, a customer's subtotal
// or the grand total past what an amount holds reads kListSumOverflow
// (core/ListDef.h) and the rows are shown; a row whose own sum is past it
// fails in the statement, and the load throws.
NyukinYoteiResult LoadNyukinYotei(const NyukinYoteiConditions& c);

// ---- receipt matching ------------------------------------------------------------
struct NyukinKeshikomiConditions {
    QString fromYear, fromMonth, toYear, toMonth;  // months of the expected date
    bool byCustomer = false;                       // CheckBox2
    QString customerName;
    bool byBillingMonth = false;                   // CheckBox4
    QString billingYear, billingMonth;
    QString jobName;                               // the hidden job edit
    bool detail = false;                           // CheckBox1
};

inline constexpr int kNyukinKeshikomiCols = 8;
inline constexpr int kNoJobKmId = 999999999;  // job rows without job name; the entry's "invoices without job"

struct NyukinKeshikomiResult {
    std::vector<QStringList> rows;  // data rows, then the total row
    std::vector<bool> customerRow;
    bool hasRows = false;
    TListSum billed, received;  // the total row (the balance is their difference)
};

// Totals and subtotals past what an amount holds read kListSumOverflow, as
// in the expected receipts list; a row's own sum past it fails the load.
//
// With `first`, the expected dates of the first month the period holds are
// read first and handed to it (its rows, no total row yet), then the dates
// after them (one transaction: the same rows in the same order as one read).
NyukinKeshikomiResult LoadNyukinKeshikomi(const NyukinKeshikomiConditions& c,
                                          const std::function<void(const NyukinKeshikomiResult&)>& first = {});

// ---- receipt entry -----------------------------------------------------------------
inline constexpr int kNyukinEntryCols = 10;

struct NyukinEntryRow {
    bool matched = false;  // column 1 (消込)
    QStringList cells;     // columns 0-9 as the grid shows them (column 1 empty)
};

struct NyukinEntryLoad {
    std::vector<NyukinEntryRow> rows;
    QString customerLabel;  // Label2
};

// pPTN 1: the invoice seiId; 2 or 3: the customer's invoices due on `day`,
// narrowed by kmId (0 or less every job, kNoJobKmId only without job, else
// that job) and by the matching list's name filter (`customerName`, empty
// for none; the caller passes it only while its tick box is set).
NyukinEntryLoad LoadNyukinEntry(int seiId, int cmId, int kmId, int ptn, DateTime day,
                                const QString& customerName, const QString& jobName);

// The matched tick: ticking fills the receipt date (the expected day), the
// amount (the billed amount) and balance 0; unticking empties the date.
void NyukinToggleMatched(NyukinEntryRow& row, DateTime day);
// Column 7 of a row from columns 5 and 6.
void NyukinRowBalance(NyukinEntryRow& row);
// The receipt date as typed into its cell: eight figures that make a date
// ("20261216") read as the date boxes read them ("2026/12/16"); any other
// text stays as typed (the check refuses it when it is no date).
QString NyukinTypedDate(const QString& typed);

struct NyukinTotals {
    TListSum billed, received, balance;
};
// Sums of columns 5, 6 and 7 (a cell that does not read counts 0); a sum
// past what an amount holds reads kListSumOverflow.
NyukinTotals NyukinTotalSet(const std::vector<NyukinEntryRow>& rows);

// The received amounts that can be stored: whole yen within what the
// invoice's integer receipt column holds. A ticked invoice's amount is its
// billed amount, which may be far more than nine figures.
inline constexpr int64_t kNyukinMinAmount = std::numeric_limits<int32_t>::min();
inline constexpr int64_t kNyukinMaxAmount = std::numeric_limits<int32_t>::max();
inline const QString kMsgNyukinDate = QStringLiteral("入金日を入力してください。");
inline const QString kMsgNyukinAmount = QStringLiteral("入金金額を入力してください。");
inline const QString kMsgNyukinWholeYen =
    QStringLiteral("入金金額は -2,147,483,648 ～ 2,147,483,647 の円単位（小数なし）で入力してください。");

struct NyukinCheckResult {
    bool ok = true;
    int row = -1;  // index into rows
    int col = 0;   // grid column to focus (2 or 6)
    QString message;
};
// Rows from the top; the first that fails stops the check.
NyukinCheckResult NyukinCheck(const std::vector<NyukinEntryRow>& rows);

// Writes the four receipt columns of every row in one transaction. False
// (nothing written) with `message` on a failure.
bool SaveNyukin(const std::vector<NyukinEntryRow>& rows, QString& message);

}  // namespace dovra
