// Sales slips: the table URIAGE (one row per line; a slip is the set of lines
// of one invoice sharing URI_DENPYO_CODE), its write buffer and parameter
// setter, the slip save with its validation and numbering, the immediate
// delete of one line, the delete of a whole slip, and the recompute of the
// invoice totals that each of these writes in its own transaction.
//
// What the sales-slip form calls, in order, on 保存:
//   1. SlipIsEmpty(rows)            -> "売上データはありません。保存を中止します。", close
//   2. CheckSlipDate(dateText)      -> message, focus on the date
//   3. (the form's billing-period question)
//   4. new slip: CountOtherSlipsOfDate(...) > 0 -> the same-date question
//   5. SaveSlip(header, rows, opts) -> Saved / Invalid (message, row, cell) /
//      EmptiedLines (ask, then SaveSlip again with deleteEmptied) / Failed
#pragma once

#include "core/UBRA_Common.h"

#include "core/RecordPattern.h"

#include <QString>

#include <vector>

namespace dovra {

struct TUriage {
    int URI_SEIID = 0, URI_ID = 0;
    QString URI_DENPYO_CODE;
    DateTime URI_URIAGE_YMD;
    int URI_SORT = 0;
    QString URI_GMCODE, URI_HINMEI, URI_TEKIYOU;
    Currency URI_SURYO;
    QString URI_TANI;
    Currency URI_TANKA, URI_KINGAKU;
    int URI_NEBIKI_IKBN = 0, URI_WRITE_IKBN = 0;
    QString URI_MEMO;
    int URI_SGYID = 0, URI_KMID = 0, URI_SORT_KM = 0;
};

extern TUriage SQLText_URIAGE;  // write buffer
// Set when a slip save reached its commit or a line or slip was deleted; the
// invoice form reloads its totals then.
extern bool UpdFlag_URI;
// The work slip taken into the slip being edited, still to be marked (0: none).
extern int TorikomiID_SGY;

const rec::TableDef<TUriage>& UriageDef();
const std::string& UriageInsertSQL();
const std::string& UriageUpdateSQL();  // by (URI_SEIID, URI_ID)
// Binds the buffer; only Mode "I" binds URI_DENPYO_CODE, URI_KMID, URI_SORT_KM.
void ParamSet_URI(db::Query& Query, const QString& Mode, const TUriage& buf = SQLText_URIAGE);


// Lines in the order of the slip list: pattern 4 by job order, job, date,
// slip code, line order; otherwise by date, slip code, line order.
std::vector<TUriage> LoadInvoiceLines(int seiId, int seikyuPtn);
// The lines of one slip (date, code, line order).
std::vector<TUriage> LoadSlipLines(int seiId, const QString& denpyoCode);

// ---- the entry grid as plain values ---------------------------------------------
struct SlipRow {
    QString id;        // URI_ID, empty for a line not stored yet
    QString sort;      // URI_SORT
    QString gmCode;    // empty: typed without goods
    QString hinmei, tekiyou, suryo, tani, tanka, kingaku, writeIkbn, memo;
};

struct SlipHeader {
    int seiId = 0;
    int seikyuPtn = 0;
    int kmId = 0;          // the slip's job on a pattern-4 invoice
    QString code;          // empty for a new slip; else as shown (leading zeros optional)
    QString dateText;      // "yyyy/mm/dd"
    int sgyId = 0;         // work slip the lines came from (0: none)
    int torikomiSgyId = 0; // work slip still to be marked as taken (TorikomiID_SGY)
};

enum class SlipCell { None, Date, Hinmei, Suryo, Tanka };

struct SlipIssue {
    QString message;
    int row = -1;  // index into the rows
    SlipCell cell = SlipCell::None;
};

// A quantity or price cell read as currency (separators dropped; empty is 0);
// false when it is no number or the invalid value 999999999.
bool ReadSlipNumber(const QString& text, Currency& value);
// A slip code zero-padded to 9 digits.
QString SlipCode9(const QString& code);
// The date check of a slip form with the date's caption ("売上日", "作業日").
QString CheckSlipDateNamed(const QString& dateText, const QString& caption);

// One data row whose name, quantity, unit and price are all empty.
bool SlipIsEmpty(const std::vector<SlipRow>& rows);
// Empty "    /  /  " or no date: the message; empty when the date is valid.
QString CheckSlipDate(const QString& dateText);
// Other slips of the invoice (pattern 4: of the same job) with that sales
// date; -1 when the read failed.
int CountOtherSlipsOfDate(int seiId, DateTime ymd, const QString& code, int seikyuPtn, int kmId);
// The row checks, from the top: the first failure.
// Rows with an empty name but a stored line ID are reported by SaveSlip.
std::optional<SlipIssue> ValidateSlipRows(const std::vector<SlipRow>& rows);
// Rows whose name was emptied but which still carry a stored line ID.
std::vector<int> EmptiedStoredRows(const std::vector<SlipRow>& rows);

enum class SlipSaveStatus { Saved, NoData, Invalid, EmptiedLines, Failed, Busy };

struct SlipSaveResult {
    SlipSaveStatus status = SlipSaveStatus::Failed;
    QString code;       // 9 digits for a new slip; as given otherwise
    SlipIssue issue;    // the message (and row, cell) when not Saved
    std::vector<int> emptied;  // EmptiedLines: the rows concerned
};

struct SlipSaveOptions {
    // The user agreed to delete stored lines whose name was emptied.
    bool deleteEmptied = false;
};

// "品名が空欄の明細があります。..." asked before deleting emptied lines.
extern const QString kMsgAskDeleteEmptiedLines;
// A pattern-4 slip whose job is not one of the invoice's customer.
inline const QString kMsgSlipJobOfOtherCustomer =
    QStringLiteral("選択した工事は、この請求書の請求先の工事ではありません。工事を選び直してください。");
// A pattern-4 slip whose job was deleted meanwhile.
inline const QString kMsgSlipJobDeleted = QStringLiteral("選択した工事は、他のユーザーによって削除されました。");

// The save of one slip (entry form's 保存) after the form's questions: row
// checks, line amounts RoundYen(SI_ROUNDING_URIAGE_IKBN, quantity × price),
// sort renumbering 1..n (in `rows`), then in one transaction under the slip
// numbering gate: the slip code of a new slip, line IDs, every named row
// inserted or updated, emptied stored lines deleted (deleteEmptied), the work
// slip marked as taken, the invoice totals recomputed and stored; commit and
// refresh the main connection. On any failure nothing is written and `rows` keep their IDs;
// the header's totals are never out of step with the lines. On a pattern-4
// invoice, lines are inserted only with a job of the invoice's customer,
// checked inside that transaction (Invalid with kMsgSlipJobOfOtherCustomer
// or kMsgSlipJobDeleted otherwise).
// On Saved: LastCode_URI, UpdFlag_URI set; new rows carry their IDs.
SlipSaveResult SaveSlip(const SlipHeader& header, std::vector<SlipRow>& rows, const SlipSaveOptions& opts = {});

// Deletes one stored line and stores the invoice totals, in one transaction.
// False: nothing changed, `Msg` holds the message to show.
bool DeleteSlipLine(int seiId, int uriId, QString& Msg);
// Deletes a whole slip: the work slips taken into it count as not taken
// again, its lines go, the invoice totals are stored; one transaction.
bool DeleteSlip(int seiId, const QString& denpyoCode, QString& Msg);

// Recomputes the invoice's amounts from its lines and writes them, on `q`
// (bound to a started writing transaction). An invoice with amounts typed by
// hand (SEI_MANUAL_WRITE_IKBN 1) is left alone. Throws db::DbError when the
// invoice is gone, CurrencyOverflow when an amount cannot be represented.
void StoreInvoiceTotals(db::Query& q, int seiId);

}  // namespace dovra
