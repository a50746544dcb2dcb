// The customer input form's checks and save, apart from its widgets: the
// form collects its fields into a TMaster_Cust, runs CustInputCheck (which
// also normalises kana, days and mail address in place) and then CustSave,
// which is the generic SaveRecord (core/RecordSave.h) with the customer's
// follow-up steps.
#pragma once

#include "core/RecordSave.h"
#include "ledgers/dtMaster_Cust.h"
#include "platform/db/Database.h"

#include <QString>

#include <functional>

namespace dovra {

// The field a failed check puts the focus on.
enum class CustField { None, Name, Kana, Shimebi, NyukinDD, Mail };

struct CustCheckResult {
    QString message;  // empty when every check passed
    CustField field = CustField::None;
    bool ok() const { return message.isEmpty(); }
};

// The checks of a save, in order; the first failure is returned. Converts
// the kana (katakana, half width), both days and the mail address (half
// width) in `in`, also when a later check fails. Days are shown values ("末"
// for the month end); CM_NYUKINYOTEIMM is the offset code ("0", "1", "2",
// "3", "6" or empty).
CustCheckResult CustInputCheck(TMaster_Cust& in);

// A closing or payment day as the ledgers take it: empty when the day is
// "末" or 1..28, otherwise the message naming `item`.
QString LedgerDayCheck(const QString& day, const QString& item);

// Whether a change must recompute the expected receipt dates of the
// customer's invoices: the month-offset code or the receipt day differs.
bool CustRecomputeDue(const QString& loadedMM, const QString& loadedDD, const QString& newMM,
                      const QString& newDD);

using CustSaveStatus = SaveStatus;

// Recompute of the expected receipt dates (NyukinYoteiUpdate by default).
using CustRecomputeFn = std::function<bool(int cmId, const QString& monthOffset, const QString& day)>;

struct CustSaveOptions {
    // True: insert under a new ID (retried with a fresh ID while the key is
    // taken). False: update the row `id`.
    bool insert = false;
    bool recompute = false;
    CustRecomputeFn recomputeFn;  // empty: NyukinYoteiUpdate
    // Further writes after the row is stored (the unit-price page); false
    // reports the general error.
    std::function<bool(int cmId)> afterStore;
};

// Writes the customer through SaveRecord on `tr`/`q` (bound to the main
// connection): the code is the ID; afterStore and the recompute follow.
// `id` is the customer's ID; an insert sets it (and LastID_CM) as soon as the
// row is committed, so a caller that saves again after a later failure must
// pass insert = false. Reports through core/Messages.h:
//   Saved   -> "保存しました。" (self-closing)
//   Deleted -> "選択したデータは他のユーザーによって削除されました。" (the
//              update found no row; nothing is written)
//   Failed  -> "エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。",
//              or kNewNumberBusyMsg when other machines kept taking the new ID
//              (nothing stored; saving again succeeds)
CustSaveStatus CustSave(const TMaster_Cust& in, int& id, const CustSaveOptions& opt, db::Transaction& tr,
                        db::Query& q);

// The messages of the form (the shared texts of core/MessageTexts.h).
inline const QString& kCustMsgSaved = kMsgSaved;
inline const QString& kCustMsgDeleted = kMsgDeletedByOther;
inline const QString& kCustMsgError = kMsgGeneralError;

}  // namespace dovra
