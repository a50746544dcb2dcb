// The slip engine of the money roads. A slip is the set of lines of one
// header (invoice, payment notice) that share a slip code; sales slips
// (billing/Uriage) and payment detail slips (payments/Meisai) are the same
// grid of goods, quantity and price, checked, numbered and written the same
// way. A road describes its line table in a SlipRoad and adds its own steps
// (its partner checks, its link rows, the mark of the work slip it took) to
// the save; everything else happens here:
//   - the entry grid as plain values (SlipRow) and its checks,
//   - the save: row checks, line amounts (the amount shown, or
//     RoundYen(SI_ROUNDING_URIAGE_IKBN, quantity × price); see
//     SlipLineAmount), sort 1..n, then one writing transaction under the
//     slip numbering gate (slip code, line IDs, lines inserted, updated and
//     emptied ones deleted, the header's totals stored), commit, refresh the
//     main connection,
//   - the writes of a line or a whole slip with the header's totals,
//   - the reads of a header's lines and the same-date question.
#pragma once

#include "core/NumberedHeader.h"
#include "core/RecordPattern.h"
#include "core/UBRA_DataControl.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dovra {

// The work slip taken into the slip being edited, still to be marked (0: none).
extern int TorikomiID_SGY;

// ---- the entry grid as plain values ---------------------------------------------
struct SlipRow {
    QString id;        // the line ID, empty for a line not stored yet
    QString sort;      // the line order
    QString gmCode;    // empty: typed without goods
    QString hinmei, tekiyou, suryo, tani, tanka, kingaku, writeIkbn, memo;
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
// The date check of a slip form with the date's caption ("売上日", "作業日"):
// empty "    /  /  " or no date gives the message; empty when the date is valid.
QString CheckSlipDateNamed(const QString& dateText, const QString& caption);
// The amount a named row is stored with. The amount column as shown when it
// is a number that one of the three roundings (RoundYen 1, 2, 3) gives for
// quantity × price: a line stored under an earlier rounding code keeps its
// amount. Otherwise (empty, unreadable, left over from before an edit)
// RoundYen(roundingCode, quantity × price). 0 when quantity and price are
// both 0. Raises CurrencyOverflow when quantity × price is beyond the range.
Currency SlipLineAmount(Currency quantity, Currency price, const QString& shown, int roundingCode);
// One data row whose name, quantity, unit and price are all empty.
bool SlipIsEmpty(const std::vector<SlipRow>& rows);
// The row checks, from the top: the first failure.
// Rows with an empty name but a stored line ID are reported by the save.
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

// ---- a road's line table ------------------------------------------------------------

// What a road's slip lines are: the table and its columns, the header whose
// totals the lines make, the texts of its form and the flags its screens read.
struct SlipRoad {
    const char* table;      // "URIAGE": line IDs (NewIDGet by header), slip codes
    const char* parentCol;  // "URI_SEIID": the header
    const char* idCol;      // "URI_ID"
    const char* codeCol;    // "URI_DENPYO_CODE"
    const char* dateCol;    // "URI_URIAGE_YMD"
    const HeaderTotalsTable& (*totals)();  // the header's totals from these lines
    QString dateCaption;    // "売上日"
    QString noDataMessage;  // the save of an empty grid
    QString lineOverflowMessage;    // a line's quantity × price beyond the range (kMsgLineAmountOverflow)
    QString headerOverflowMessage;  // the header's totals beyond the range (kMsgInvoiceTotalOverflow)
    bool* updated;          // set when a write reached its commit (UpdFlag_URI)
    QString* lastCode;      // the code of the last save as the code field shows it
};

// One line as the engine writes it: the columns every slip table has. The
// road copies them into its record with its own columns.
struct SlipLine {
    int parentId = 0, id = 0;
    QString code;
    DateTime ymd;
    int sort = 0;
    QString gmCode, hinmei, tekiyou;
    Currency suryo;
    QString tani;
    Currency tanka, kingaku;
    int writeIkbn = 0;
    QString memo;
    int sgyId = 0;
};

// Thrown by a road's step inside a writing transaction to refuse: nothing is
// written, and the save gives `status` with `message`.
class SlipRefused : public db::DbError {
public:
    SlipRefused(SlipSaveStatus s, QString m)
        : db::DbError("the slip save was refused"), status(s), message(std::move(m)) {}
    SlipSaveStatus status;
    QString message;
};

// The slip being saved.
struct SlipSaveHeader {
    int parentId = 0;
    QString code;      // empty for a new slip; else as shown (leading zeros optional)
    QString dateText;  // "yyyy/mm/dd"
    int sgyId = 0;     // work slip the lines came from (0: none)
};

// A road's own steps in the save. Every step may throw SlipRefused.
struct SlipSaveSteps {
    // After the empty check, before the date check: a refusal of the rows.
    std::function<std::optional<SlipIssue>()> check;
    // First in the writing transaction (locks, checks of the partner).
    std::function<void(db::Query&)> begin;
    // Writes row `row` as `line` (its ID, for an insert its code, set): an
    // insert or an update of the road's record; gives the rows changed.
    std::function<long(db::Query&, size_t row, const SlipLine& line, bool insert)> write;
    // After the lines, before the totals (link rows, the work slip's mark).
    std::function<void(db::Query&)> end;
};

// The save of one slip after the form's questions (see the top of this file).
// On any failure nothing is written and `rows` keep their IDs; on Saved the
// new rows carry their IDs, emptied deleted ones none, the road's flag and
// last code are set and TorikomiID_SGY is 0.
SlipSaveResult SaveSlipLines(const SlipRoad& road, const SlipSaveHeader& header, std::vector<SlipRow>& rows,
                             const SlipSaveOptions& opts, const SlipSaveSteps& steps);

// Runs `work` in one writing transaction, with the header's totals stored
// after it when `withTotals` (a header with a closing column is locked open
// first: kMsgClosedNoChange when closed); commits, sets the road's flag and
// refreshes the main connection. False with `Msg` (kMsgGeneralError unless `work` set one,
// the road's header overflow text) when anything failed: nothing changed then.
bool WriteSlipLines(const SlipRoad& road, int parentId, QString& Msg, bool withTotals,
                    const std::function<void(db::Query&)>& work);
// The delete of one line and of a whole slip (9-digit code) on `q`.
void DeleteLineRow(db::Query& q, const SlipRoad& road, int parentId, int lineId);
void DeleteSlipRows(db::Query& q, const SlipRoad& road, int parentId, const QString& code9);
// The distinct non-zero values of `col` in the header's lines: of the slip
// `code9` when not empty, of the line `lineId` when not 0, else of them all.
std::vector<int> LineValues(db::Query& q, const SlipRoad& road, const char* col, int parentId,
                            const QString& code9 = {}, int lineId = 0);

// Other slips of the header with that date; `sameCol` (when given) adds the
// condition that column = `sameValue` (the job of a pattern-4 invoice). -1
// when the read failed.
int CountOtherSlipsOfDate(const SlipRoad& road, int parentId, DateTime ymd, const QString& code,
                          const char* sameCol = nullptr, int sameValue = 0);

// The rows read by `sql` (bound by `bind`), each made by `read`.
template <class Row>
std::vector<Row> ReadSlipLines(const std::string& sql, const std::function<void(db::Query&)>& bind,
                               const std::function<Row(const db::Query&)>& read) {
    return ReadInOwnTransaction([&](db::Query& q) {
        std::vector<Row> out;
        q.setSQL(sql);
        bind(q);
        q.open();
        while (!q.eof()) {
            out.push_back(read(q));
            q.next();
        }
        return out;
    });
}

}  // namespace dovra
