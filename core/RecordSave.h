// The save flow of every entry form, apart from its widgets:
//
//   insert: a new ID (InsertWithNewID: a fresh ID and another try when a
//           second machine stored the same ID first), the generated insert
//           statement bound from the record, commit;
//   update: the generated update statement bound from the record; no row
//           changed means another machine deleted it meanwhile ("Deleted",
//           nothing written), else commit;
//   then:   the main connection refreshed (TUBRAData::RefreshAfterSave), the
//           follow-up steps (further rows, recomputes), and the messages of
//           core/MessageTexts.h.
//
// The checks of a form run before (they need the form's fields); the form
// keeps only its own checks and follow-ups. Example (goods, prefix GM):
//
//   RecordSaveSpec<TMaster_Goods> spec{&Master_GoodsDef(), "Master_Goods"};
//   spec.assignId = [](TMaster_Goods& r, int id) { r.GM_ID = id; r.GM_CODE = QString::number(id); };
//   spec.bind = [](db::Query& q, const TMaster_Goods& r) { ParamSet_GM(q, r); };
//   SaveStatus st = SaveRecord(spec, rec, insert, id, tr, q);
#pragma once

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/RecordPattern.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"

#include <QString>

#include <exception>
#include <functional>
#include <string>

namespace dovra {

enum class SaveStatus {
    Saved,    // "保存しました。" shown
    Deleted,  // the row to update was gone: kMsgDeletedByOther shown, nothing written
    Failed,   // kMsgGeneralError shown
};

template <class R>
struct RecordSaveSpec {
    const rec::TableDef<R>* def = nullptr;  // table and generated statements
    QString idTable;                        // NewIDGet's name of the table ("Master_Cust")
    QString idKey;                          // NewIDGet's Key (lines numbered within a parent)
    // Sets the key (and a code derived from it) of a new row before it is bound.
    std::function<void(R&, int id)> assignId;
    // The table's ParamSet_XX: binds every parameter from the record.
    std::function<void(db::Query&, const R&)> bind;
    // Further statements of the same save, run on `q` inside the row's
    // transaction after its insert or update (a row owned by the record):
    // both are committed together or not at all.
    std::function<void(db::Query&, const R&)> sameTransaction;
    int insertTries = kNewNumberTries;
    bool reconnect = true;  // refresh the main connection after the commit
};

// Writes `rec` on `tr`/`q` (bound to the main connection): an insert under a
// new ID when `insert`, else an update of the row `id`. An insert sets `id`
// (and the record's key) as soon as the row is committed, so a caller that
// saves again after a later failure passes insert = false. `followUps(id)`
// runs after the commit; false reports the general error.
template <class R>
SaveStatus SaveRecord(const RecordSaveSpec<R>& spec, R& rec, bool insert, int& id, db::Transaction& tr,
                      db::Query& q, const std::function<bool(int id)>& followUps = {}) {
    q.setTransaction(&tr);
    try {
        if (insert) {
            id = InsertWithNewID(
                spec.idTable, spec.idKey, tr,
                [&](int newId) {
                    if (spec.assignId) spec.assignId(rec, newId);
                    q.close();
                    q.setSQL(rec::InsertSQL(*spec.def));
                    spec.bind(q, rec);
                    q.execute();
                    if (spec.sameTransaction) spec.sameTransaction(q, rec);
                },
                spec.insertTries);
        } else {
            TUBRAData::StartIfInactive(tr);
            q.close();
            q.setSQL(rec::UpdateSQL(*spec.def));
            spec.bind(q, rec);
            if (q.execute() == 0) {
                TUBRAData::RollbackQuietly(tr);
                ShowMsgBox(kMsgDeletedByOther);
                return SaveStatus::Deleted;
            }
            if (spec.sameTransaction) spec.sameTransaction(q, rec);
            tr.commit();
        }
        q.close();
        if (spec.reconnect) UBRAData->RefreshAfterSave();
        if (followUps && !followUps(id)) {
            ShowMsgBox(kMsgGeneralError);
            return SaveStatus::Failed;
        }
    } catch (const NewNumberBusy&) {
        // Other machines kept taking the new ID: nothing was stored, and
        // saving again a moment later succeeds.
        TUBRAData::RollbackQuietly(tr);
        ShowMsgBox(kNewNumberBusyMsg);
        return SaveStatus::Failed;
    } catch (const std::exception&) {
        TUBRAData::RollbackQuietly(tr);
        ShowMsgBox(kMsgGeneralError);
        return SaveStatus::Failed;
    }
    ShowAutoCloseMsg(kMsgSaved);
    return SaveStatus::Saved;
}

}  // namespace dovra
