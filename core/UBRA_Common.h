// New IDs and display codes, ledger names by ID, goods cost-category names
// and the existence checks by ID. All of them run on the main connection
// (UBRAData->UbraIBDatabase) in short transactions of their own; none of
// them touches the data module's transactions.
#pragma once

#include "core/UBRA_DataControl.h"
#include "platform/db/Database.h"

#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dovra {

// The next ID of a table: the largest ID plus 1 (1 for an empty table).
// "URIAGE" and "MEISAI" number their lines within one invoice or payment
// notice: `Key` is that parent's ID as decimal text; the other tables ignore it.
// 0 means the lookup failed (unknown table, a Key that is not an integer, a
// database error): 0 is never a valid ID and a caller must treat it as an
// error. Prefer InsertWithNewID, which never hands out 0.
[[nodiscard]] int NewIDGet(const QString& TableName, const QString& Key = {});
// The same read on `q`, bound to a started transaction: a save takes its
// numbers inside its own writing transaction (which sees what is committed,
// as NewIDGet's own transaction would) instead of starting one more. 0 for
// an unknown table or Key; database errors reach the caller.
[[nodiscard]] int NewIDGetIn(db::Query& q, const QString& TableName, const QString& Key = {});

// The goods code "99999" marks sales and payment lines typed without a goods
// item, and a goods item's code is its ID: so the ID 99999 is never handed
// out to a goods item (NewIDGet("Master_Goods") and the goods CSV import go
// on with 100000).
inline constexpr int kNoGoodsID = 99999;
inline const QString kNoGoodsCode = QStringLiteral("99999");
// `id`, or the next ID when `id` is the reserved goods ID.
int SkipReservedGoodsID(int id);

// The next display code: "SEIKYU"/"SHIHARAI" the month serial within `YM`
// (4 digits), "URIAGE"/"MEISAI" the slip code over the whole table (9 digits).
// Code is empty when the lookup failed.
void NewCodeGet(const QString& TableName, const QString& YM, QString& Code);

// The name column of one ledger row ("Master_Cust", "Master_Kouji",
// "Master_Supplier", "Master_Supplier_Group", "Master_Goods",
// "Master_Goods_Group"); empty when there is no such row or the read failed.
void NameGet(const QString& TableName, int ID, QString& Name);

// The name of a goods cost category (1 to 5); empty for any other value.
void BunruiNameGet(int Kbn, QString& Name);

// Whether the row with that key exists. A database error reaches the caller.
// (CheckExsist_CM is the customer record's, in ledgers/dtMaster_Cust.h; each
// of these moves beside its record's declaration when that record is written.)
bool CheckExsist_KM(int ID);
bool CheckExsist_GM(int ID);
bool CheckExsist_GMG(int ID);
bool CheckExsist_SM(int ID);
bool CheckExsist_SMG(int ID);
bool CheckExsist_SGY(int ID);
bool CheckExsist_SHR(int ID);
bool CheckExsist_SEI(int ID);

// ---- saving a new row under a new ID or code -------------------------------
//
// NewIDGet and NewCodeGet only read: two machines asking at the same moment
// get the same number. The helpers below make the second save notice it.

// How many times a save is tried with a fresh number when a key refuses the
// row (another machine stored the same number first) before giving up.
inline constexpr int kNewNumberTries = 10;

// Thrown when every try met another machine's save of the same number, or
// the numbering gate stayed taken by another machine's save for the whole
// wait (NumberingWaitSeconds): the save did not happen, nothing is wrong
// with the program or the database, and saving again a moment later
// succeeds. Show kNewNumberBusyMsg.
class NewNumberBusy : public db::DbError {
public:
    explicit NewNumberBusy(const QString& table);
};
inline const QString kNewNumberBusyMsg = QStringLiteral(
    "他の端末で同時に登録が行われていたため、保存できませんでした。\r\n"
    "しばらく待ってから、もう一度保存してください。");

// The pause before try `attempt` + 1 after try `attempt` met another
// machine's save: a short random wait (tens of milliseconds, growing with
// the tries), so that machines that collided do not collide again at once.
void PauseBeforeNewNumberRetry(int attempt);
// For tests: runs instead of the pause (null restores the pause).
void SetNewNumberRetryPause(std::function<void(int attempt)> pause);

// Takes the next ID of `table` (Key as for NewIDGet), starts `tr` when it is
// not active, runs `insertFn(int id)` (which inserts on queries bound to `tr`
// and does not commit), and commits. When the primary key refuses the row
// (another machine stored that ID first) or the row is locked by another
// machine's unfinished insert, `tr` is rolled back, and after a short random
// pause the next ID is tried, up to `maxTries` tries in all.
// `tr` must carry no earlier uncommitted work: it is rolled back on a retry.
// Returns the ID stored (never 0); throws NewNumberBusy when every try met
// another machine's save, db::DbError when the ID lookup fails or on any
// other database error.
template <class F>
int InsertWithNewID(const QString& table, const QString& key, db::Transaction& tr, F&& insertFn,
                    int maxTries = kNewNumberTries) {
    for (int attempt = 1;; ++attempt) {
        const int id = NewIDGet(table, key);
        if (id <= 0) throw db::DbError("new ID lookup failed for " + table.toStdString());
        try {
            TUBRAData::StartIfInactive(tr);
            insertFn(id);
            tr.commit();
            return id;
        } catch (const db::DbError& e) {
            TUBRAData::RollbackQuietly(tr);
            if (!(e.isUniqueViolation() || e.isLockConflict())) throw;
            if (attempt >= maxTries) throw NewNumberBusy(table);
        } catch (...) {
            TUBRAData::RollbackQuietly(tr);
            throw;
        }
        PauseBeforeNewNumberRetry(attempt);
    }
}

// The same on the main transaction UBRAData->UbraIBTransaction.
template <class F>
int InsertWithNewID(const QString& table, F&& insertFn) {
    return InsertWithNewID(table, QString(), UBRAData->UbraIBTransaction, std::forward<F>(insertFn));
}

// For display codes ("SEIKYU"/"SHIHARAI" month serials, "URIAGE"/"MEISAI" slip
// codes), which no key guards: starts `tr` when not active, first takes the
// numbering gate of `table` inside `tr` (a row update that a second machine's
// save cannot pass until this one ends), then reads the next code inside `tr`,
// runs `insertFn(const QString& code)` and commits. `tr` is started as a
// waiting transaction (NumberingTransactionParams): a second machine that
// meets the gate waits in the engine until the first one has finished, then
// takes the gate again in the same transaction and reads the code after the
// first one's. It gives up
// only when it has waited NumberingWaitSeconds() in all (another machine's
// save that does not end), with NewNumberBusy. `tr` must carry no earlier
// uncommitted work. Returns the code stored; db::DbError on any other
// database error.
QString InsertWithNewCodeImpl(const QString& table, const QString& ym, db::Transaction& tr,
                              const std::function<void(const QString&)>& insertFn);

template <class F>
QString InsertWithNewCode(const QString& table, const QString& ym, db::Transaction& tr, F&& insertFn) {
    return InsertWithNewCodeImpl(table, ym, tr, std::function<void(const QString&)>(std::forward<F>(insertFn)));
}

// How long a save waits in all for the numbering gate while other machines
// save, in seconds (kNumberingWaitSeconds unless set; tests shorten it).
// Eight machines saving invoices with slips without pause on a busy machine
// kept a save waiting up to 4.5 s (bench_numbering), so the wait leaves room
// beyond that before a save gives up.
inline constexpr int kNumberingWaitSeconds = 10;
int NumberingWaitSeconds();
void SetNumberingWaitSeconds(int seconds);

// The time this process has spent in all at the numbering gates (taking the
// gate row, waiting for other machines' saves included), in milliseconds:
// for the benchmarks, which tell waiting from working.
double NumberingGateMs();

// The parameters of a writing transaction that takes the numbering gate:
// read committed, and a lock held by another machine is waited for up to
// `lockTimeoutSeconds` (at least 1) instead of refused at once.
std::vector<std::string> NumberingTransactionParams(int lockTimeoutSeconds);

}  // namespace dovra
