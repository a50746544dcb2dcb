// The numbered-header engine of the money roads: what invoices and payment
// notices share. The header's number (ID and month serial) taken inside the
// writing transaction under the numbering gate, with a retry when a key
// refuses the row; the renumbering of a header whose month moved; the tax
// rate refused as its form refuses it; the month checks before a save and
// the previous month's closing date of the partner; the totals of a header
// stored from its lines. A small descriptor names the table and its columns;
// SEIKYU (billing/dtSeikyu) and SHIHARAI (payments/dtShiharai) each have one
// beside their record, and say whom a header is for (HeaderPartner).
#pragma once

#include "core/RecordPattern.h"
#include "core/MessageTexts.h"
#include "core/UBRA_Common.h"
#include "core/SlipMoney.h"
#include "core/UBRA_DataControl.h"

#include <QString>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace dovra {

enum class HeaderSaveStatus { Saved, Deleted, Busy, Failed, Closed };

// Thrown inside a writing transaction whose header a closing run has closed.
class HeaderClosed : public std::runtime_error {
public:
    HeaderClosed() : std::runtime_error("the header is closed") {}
};

// Locks the header row for the writing transaction of `q` and throws
// HeaderClosed when its closing column holds 1, db::DbError when the row is
// gone. A closing run on another machine then waits for this transaction or
// fails on the locked row: it cannot slip in between the check and the commit.
void LockOpenHeader(db::Query& q, const char* table, const char* idCol, const char* closeCol, int id);

// The closing run's writes inside the transaction of `q` (a list's work
// panel): `close` closes the open headers of `ids` (closed 1, the closing
// date today), otherwise the closed ones open again (0, the zero date).
void WriteHeaderClosing(db::Query& q, const char* table, const char* idCol, const char* closedCol,
                        const char* closeDateCol, const std::vector<int>& ids, bool close, DateTime today);
// A processing-date column := `date` (the zero date clears it) for `ids`.
void WriteHeaderDate(db::Query& q, const char* table, const char* idCol, const QString& column,
                     const std::vector<int>& ids, DateTime date);

struct HeaderSaveResult {
    HeaderSaveStatus status = HeaderSaveStatus::Failed;
    int id = 0;         // the header ID written
    QString code;       // the code as stored (shown in the code field)
    bool renumbered = false;
    QString message;    // for the caller to show when not Saved
};

// A numbered header table: the table name of NewIDGet / NewCodeGet / the
// numbering gate, the code and month columns and the record members behind them.
template <class R>
struct NumberedHeader {
    const char* table;        // "SEIKYU", "SHIHARAI"
    const char* idCol;        // "SEI_ID"
    const char* codeYmCol;    // "SEI_CODE_YM"
    const char* renbanCol;    // "SEI_CODE_RENBAN"
    const char* edabanCol;    // "SEI_CODE_EDABAN"
    const char* monthCol;     // "SEI_SEIKYUYM": the column of `month`
    const char* closedCol;    // "SEI_CLOSE_IKBN": 1 when a closing run closed the header
    const char* closeDateCol; // "SEI_CLOSE_YMD"
    int R::*id;
    QString R::*month;        // the header's month "YYYYMM" (billing / payment month)
    QString R::*codeYm;
    QString R::*renban;
    QString R::*edaban;
    Currency R::*taxRate;     // refused unless TaxRateAcceptable (kMsgTaxRateInvalid)
    const std::string& (*insertSQL)();
    const std::string& (*updateSQL)();
    void (*bind)(db::Query&, const QString& mode, const R&);
    // Empties what a new header starts without (closing, print dates ...).
    void (*startFresh)(R&);
    // An update of a closed header is refused inside its transaction (Closed).
    bool updateOnlyOpen = false;
};

// The closing-run writes for the header table `h` names.
template <class R>
void WriteHeaderClosing(db::Query& q, const NumberedHeader<R>& h, const std::vector<int>& ids, bool close,
                        DateTime today) {
    WriteHeaderClosing(q, h.table, h.idCol, h.closedCol, h.closeDateCol, ids, close, today);
}
template <class R>
void WriteHeaderDate(db::Query& q, const NumberedHeader<R>& h, const QString& column, const std::vector<int>& ids,
                     DateTime date) {
    WriteHeaderDate(q, h.table, h.idCol, column, ids, date);
}

// The code as shown: YYYYMMRRRR, or YYYYMMRRRR-EE when the branch is not "00".
QString HeaderCode(const QString& ym, const QString& renban, const QString& edaban);
// The code as a printed document shows it: "YYYYMM RRRR" (the month, a
// space, the serial), "YYYYMM RRRR-EE" when the branch is above 0.
QString HeaderPrintCode(const QString& ym, const QString& renban, const QString& edaban);

// Runs `write(serial)` under the numbering gate of `table` with a fresh month
// serial of `ym` and commits; again with fresh numbers when a key refuses the
// row. Throws NewNumberBusy when every try collided, db::DbError otherwise.
QString WithNewSerial(const QString& table, db::Transaction& tr, const QString& ym,
                      const std::function<void(const QString&)>& write);

void StartWritingTransaction(db::Transaction& tr);
// Runs `work` in one writing transaction on the main database and commits;
// on any exception rolls back and rethrows it (nothing written).
void RunWritingTransaction(const std::function<void(db::Query&)>& work);
HeaderSaveResult HeaderSaveFailure(const std::exception& e);
// Failed with kMsgTaxRateInvalid: what the forms refuse is refused whoever calls.
HeaderSaveResult HeaderRateRefused();

// Inserts `buf` as a new header: ID, month serial and branch "00" taken
// inside the writing transaction. Commits and refreshes the main connection. `buf` gets the ID
// and code.
template <class R>
HeaderSaveResult InsertNumbered(const NumberedHeader<R>& d, R& buf) {
    if (!TaxRateAcceptable(buf.*d.taxRate)) return HeaderRateRefused();
    db::Database& dbase = MainDatabase();
    db::Transaction tr(&dbase);
    StartWritingTransaction(tr);
    db::Query q(&dbase, &tr);
    const QString ym = buf.*d.month;
    R row = buf;
    try {
        WithNewSerial(QString::fromLatin1(d.table), tr, ym, [&](const QString& serial) {
            const int id = NewIDGetIn(q, QString::fromLatin1(d.table));
            if (id <= 0) throw db::DbError(std::string("new ID lookup failed for ") + d.table);
            row = buf;
            row.*d.id = id;
            row.*d.codeYm = ym;
            row.*d.renban = serial;
            row.*d.edaban = QStringLiteral("00");
            d.startFresh(row);
            q.close();
            q.setSQL(d.insertSQL());
            d.bind(q, QStringLiteral("I"), row);
            q.execute();
            q.close();
        });
    } catch (const std::exception& e) {
        TUBRAData::RollbackQuietly(tr);
        return HeaderSaveFailure(e);
    }
    buf = row;
    try { UBRAData->RefreshAfterSave(); } catch (const std::exception&) {}
    HeaderSaveResult r;
    r.status = HeaderSaveStatus::Saved;
    r.id = row.*d.id;
    r.code = HeaderCode(row.*d.codeYm, row.*d.renban, row.*d.edaban);
    r.renumbered = true;
    return r;
}

// Updates the header `buf`. When its month differs from the stored month
// part of the code, or `renumber` asks for it (the month shown differed at
// some point), it takes a new serial in that month (branch "00"); otherwise
// the stored code stays. A vanished row gives Deleted.
template <class R>
HeaderSaveResult UpdateNumbered(const NumberedHeader<R>& d, R& buf, bool renumberAlways = false) {
    if (!TaxRateAcceptable(buf.*d.taxRate)) return HeaderRateRefused();
    db::Database& dbase = MainDatabase();
    db::Transaction tr(&dbase);
    StartWritingTransaction(tr);
    db::Query q(&dbase, &tr);
    R row = buf;
    bool renumber = false;
    bool gone = false;
    try {
        tr.start();
        q.setSQL(std::string("Select ") + d.codeYmCol + ", " + d.renbanCol + ", " + d.edabanCol + " From " + d.table +
                 " where " + d.idCol + " = :QID");
        q.param("QID").setInt(buf.*d.id);
        q.open();
        if (q.eof()) {
            gone = true;
        } else {
            row.*d.codeYm = q.field(0).asQString();
            row.*d.renban = q.field(1).asQString();
            row.*d.edaban = q.field(2).asQString();
        }
        q.close();
        tr.rollback();
        if (!gone) {
            renumber = renumberAlways || row.*d.codeYm != buf.*d.month;
            int changed = 0;
            auto write = [&](const QString& serial) {
                if (d.updateOnlyOpen) LockOpenHeader(q, d.table, d.idCol, d.closedCol, buf.*d.id);
                if (!serial.isNull()) {
                    row.*d.codeYm = buf.*d.month;
                    row.*d.renban = serial;
                    row.*d.edaban = QStringLiteral("00");
                }
                q.close();
                q.setSQL(d.updateSQL());
                d.bind(q, QStringLiteral("U"), row);
                changed = static_cast<int>(q.execute());
                q.close();
            };
            if (renumber) {
                WithNewSerial(QString::fromLatin1(d.table), tr, buf.*d.month, write);
            } else {
                tr.start();
                write(QString());
                if (changed > 0) tr.commit();
            }
            if (changed == 0) {
                TUBRAData::RollbackQuietly(tr);
                gone = true;
            }
        }
    } catch (const HeaderClosed&) {
        TUBRAData::RollbackQuietly(tr);
        HeaderSaveResult r;
        r.status = HeaderSaveStatus::Closed;
        r.message = kMsgClosedNoChange;
        return r;
    } catch (const std::exception& e) {
        TUBRAData::RollbackQuietly(tr);
        return HeaderSaveFailure(e);
    }
    HeaderSaveResult r;
    if (gone) {
        r.status = HeaderSaveStatus::Deleted;
        r.message = kMsgDeletedByOther;
        return r;
    }
    buf = row;
    try { UBRAData->RefreshAfterSave(); } catch (const std::exception&) {}
    r.status = HeaderSaveStatus::Saved;
    r.id = row.*d.id;
    r.code = HeaderCode(row.*d.codeYm, row.*d.renban, row.*d.edaban);
    r.renumbered = renumber;
    return r;
}

// ---- the month checks before a save ---------------------------------------------

// Whom a header is for: its partner columns with their values (the customer
// and job of an invoice, the worker of a notice).
using HeaderPartner = std::vector<std::pair<const char*, int>>;

enum class YMCheck { None, Found, Error };

YMCheck HeaderMonthCheck(const char* table, const char* idCol, const char* monthCol, const char* closedCol,
                         const HeaderPartner& partner, const QString& ym, int exceptId, bool closedOnly);
DateTime HeaderPrevClose(const char* table, const char* monthCol, const char* closedCol, const char* closeDateCol,
                         const HeaderPartner& partner, const QString& ym);

// Another header (ID <> exceptId; 0 excludes nothing) of the partner for the
// month `ym` (YYYYMM) exists; only closed ones when `closedOnly`. Error: the
// read failed (the caller refuses the save with kMsgGeneralError).
template <class R>
YMCheck MonthTaken(const NumberedHeader<R>& d, const HeaderPartner& partner, const QString& ym, int exceptId,
                   bool closedOnly) {
    return HeaderMonthCheck(d.table, d.idCol, d.monthCol, d.closedCol, partner, ym, exceptId, closedOnly);
}

// Whether the header `id` is closed now (its closing column holds 1), read
// in a transaction of its own: a closing run on another machine may have
// closed it since it was loaded. False when it is gone; a failed read throws.
bool HeaderClosedNow(const char* table, const char* idCol, const char* closedCol, int id);
template <class R>
bool HeaderClosedNow(const NumberedHeader<R>& d, int id) {
    return HeaderClosedNow(d.table, d.idCol, d.closedCol, id);
}

// The latest closing date of the partner's closed headers of the month before
// `ym` (YYYYMM); the zero date when none or on an error.
template <class R>
DateTime PrevCloseDate(const NumberedHeader<R>& d, const HeaderPartner& partner, const QString& ym) {
    return HeaderPrevClose(d.table, d.monthCol, d.closedCol, d.closeDateCol, partner, ym);
}

// ---- totals of a header from its lines -----------------------------------------

struct HeaderTotalsTable {
    const char* header;       // "SEIKYU"
    const char* idCol;        // "SEI_ID"
    const char* manualCol;    // "SEI_MANUAL_WRITE_IKBN"
    const char* rateCol;      // "SEI_TAX_RATE"
    const char* goukeiCol;    // "SEI_URIAGE_KINGAKU_GOUKEI"
    const char* zeiCol;       // "SEI_ZEI_KINGAKU"
    const char* totalCol;     // "SEI_SEIKYU_KINGAKU"
    const char* lines;        // "URIAGE"
    const char* lineParentCol;  // "URI_SEIID"
    const char* lineAmountCol;  // "URI_KINGAKU"
    // The header's closing column: when set, the totals are stored only on
    // an open header (LockOpenHeader, HeaderClosed otherwise).
    const char* closeCol = nullptr;
};

// Recomputes the header's amounts from its lines and writes them, on `q`
// (bound to a started writing transaction): the sum of the line amounts, the
// tax once RoundYen(SI_ROUNDING_TAX_IKBN, sum × rate), their total. A header
// with amounts typed by hand (manual 1) is left alone. Throws db::DbError when
// the header is gone, CurrencyOverflow when an amount cannot be represented,
// HeaderClosed when the table names its closing column and the header is closed.
void StoreHeaderTotals(db::Query& q, const HeaderTotalsTable& t, int id);

// ---- the write of one slip under the slip numbering gate -----------------------

enum class SlipWriteStatus { Written, Busy, Failed, Overflow };

// Runs `body(q, code)` in one writing transaction under the slip numbering
// gate of `table` ("URIAGE", "MEISAI") and commits: `code` is the next slip
// code for a new slip (`existingCode` empty), else `existingCode`. A key
// collision (another machine took the same line or link ID) is tried again
// with fresh numbers. `storedCode` gets the code written. Nothing is written
// unless Written is returned.
SlipWriteStatus WriteSlipNumbered(const QString& table, const QString& existingCode,
                                  const std::function<void(db::Query&, const QString& code)>& body,
                                  QString& storedCode);

// ---- the period of a month (billing, payment) ---------------------------------
// pYM "YYYY/MM"; pShimebi "01".."28", "99" or "末". 0 for no valid date.
DateTime PeriodEndYMDGet(const QString& pYM, const QString& pShimebi);
DateTime PeriodStartYMDGet(const QString& pYM, const QString& pShimebi);
// The month before `ym` (yyyymm), where the previous closing date is read.
QString PreviousYM(const QString& ym);
// The first day a slip of a month's invoice or payment notice is expected to
// carry: the day after the previous month's closing was run (`preShime`, 0
// when it has not been), else the period start `kikanStart`. A closing run
// early leaves the days after it to this month; one run after the month's
// end asks about the slips dated up to the run, which the closed month may
// have billed. Only a run after this period's end (`kikanEnd`) gives the
// period start: the period would otherwise run backwards.
DateTime SlipPeriodStart(DateTime preShime, DateTime kikanStart, DateTime kikanEnd);

}  // namespace dovra
