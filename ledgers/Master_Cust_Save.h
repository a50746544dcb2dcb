// The customer input form's checks and save, apart from its widgets: the
// form copies its fields into TCustInput, runs CustInputCheck (which also
// normalises kana, days and mail address in place) and then CustSave.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <functional>

namespace dovra {

// The values of the basic page as the user typed them. Days are shown
// values ("末" for the month end); CM_NYUKINYOTEIMM is the offset code ("0",
// "1", "2", "3", "6" or empty).
struct TCustInput {
    QString CM_NAME, CM_KANA, CM_POSTNO, CM_ADS1, CM_ADS2, CM_TEL, CM_FAX, CM_MAIL, CM_TANTOSYA_NAME,
        CM_SHITEICODE, CM_SHIMEBI, CM_NYUKINYOTEIMM, CM_NYUKINYOTEIDD, CM_MEMO, CM_MEMO_TANKA;
    int CM_TORIHIKIJOUKYOU_IKBN = 1;
};

// The field a failed check puts the focus on.
enum class CustField { None, Name, Kana, Shimebi, NyukinDD, Mail };

struct CustCheckResult {
    QString message;  // empty when every check passed
    CustField field = CustField::None;
    bool ok() const { return message.isEmpty(); }
};

// The checks of a save, in order; the first failure is returned. Converts
// the kana (katakana, half width), both days and the mail address (half
// width) in `in`, also when a later check fails.
CustCheckResult CustInputCheck(TCustInput& in);

// Whether a change must recompute the expected receipt dates of the
// customer's invoices: the month-offset code or the receipt day differs.
bool CustRecomputeDue(const QString& loadedMM, const QString& loadedDD, const QString& newMM,
                      const QString& newDD);

enum class CustSaveStatus { Saved, Deleted, Failed };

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

// Writes the customer on `tr`/`q` (bound to the main connection), commits,
// reconnects the main connection, runs afterStore and the recompute.
// `id` is the customer's ID; an insert sets it (and LastID_CM) as soon as the
// row is committed, so a caller that saves again after a later failure must
// pass insert = false. Reports through core/Messages.h:
//   Saved   -> "保存しました。" (self-closing)
//   Deleted -> "選択したデータは他のユーザーによって削除されました。" (the
//              update found no row; nothing is written)
//   Failed  -> "エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。",
//              or kNewNumberBusyMsg when other machines kept taking the new ID
//              (nothing stored; saving again succeeds)
CustSaveStatus CustSave(const TCustInput& in, int& id, const CustSaveOptions& opt, db::Transaction& tr,
                        db::Query& q);

// The messages of the form.
extern const QString kCustMsgSaved;
extern const QString kCustMsgDeleted;
extern const QString kCustMsgError;

}  // namespace dovra
