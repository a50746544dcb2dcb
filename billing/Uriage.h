// Sales slips: the table URIAGE (one row per line; a slip is the set of lines
// of one invoice sharing URI_DENPYO_CODE), its write buffer and parameter
// setter, and what the invoice road adds to the slip engine
// (core/SlipEngine.h): the pattern-4 job of a slip, the work slip's mark in
// SAGYO, the invoice totals that every write stores in its transaction.
//
// What the sales-slip form calls, in order, on 保存:
//   1. SlipIsEmpty(rows)            -> "売上データはありません。保存を中止します。", close
//   2. CheckSlipDate(dateText)      -> message, focus on the date
//   3. (the form's billing-period question)
//   4. new slip: CountOtherSlipsOfDate(...) > 0 -> the same-date question
//   5. SaveSlip(header, rows, opts) -> Saved / Invalid (message, row, cell) /
//      EmptiedLines (ask, then SaveSlip again with deleteEmptied) / Failed
#pragma once

#include "core/RecordPattern.h"
#include "core/SlipEngine.h"
#include "core/UBRA_Common.h"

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
// TorikomiID_SGY (core/SlipEngine.h): the work slip taken into the slip being
// edited, still to be marked.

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

// ---- the sales slip (the grid, its checks and the save: core/SlipEngine.h) ----------
struct SlipHeader {
    int seiId = 0;
    int seikyuPtn = 0;
    int kmId = 0;          // the slip's job on a pattern-4 invoice
    int cmId = 0;          // the customer the invoice form shows (0: the stored one only); it
                           // reaches the stored invoice with the invoice's own save
    QString code;          // empty for a new slip; else as shown (leading zeros optional)
    QString dateText;      // "yyyy/mm/dd"
    int sgyId = 0;         // work slip the lines came from (0: none)
    int torikomiSgyId = 0; // work slip still to be marked as taken (TorikomiID_SGY)
};

// Empty "    /  /  " or no date: the message; empty when the date is valid.
QString CheckSlipDate(const QString& dateText);
// Other slips of the invoice (pattern 4: of the same job) with that sales
// date; -1 when the read failed.
int CountOtherSlipsOfDate(int seiId, DateTime ymd, const QString& code, int seikyuPtn, int kmId);
// A pattern-4 slip whose job is not one of the invoice's customer.
inline const QString kMsgSlipJobOfOtherCustomer =
    QStringLiteral("選択した工事は、この請求書の請求先の工事ではありません。工事を選び直してください。");
// A pattern-4 slip whose job was deleted meanwhile.
inline const QString kMsgSlipJobDeleted = QStringLiteral("選択した工事は、他のユーザーによって削除されました。");

// The save of one slip (entry form's 保存) after the form's questions, by the
// slip engine (SaveSlipLines): the invoice's lines, the work slip marked as
// taken, the invoice totals, all in one transaction. On a pattern-4 invoice,
// lines are inserted only with a job of the invoice's customer (the stored
// one, or `cmId`, the one its form shows until it is saved), checked inside
// that transaction (Invalid with kMsgSlipJobOfOtherCustomer or
// kMsgSlipJobDeleted otherwise).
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
