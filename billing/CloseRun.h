// The closing runs shared by the invoice and the payment lists' work panels:
// the list lock ("Seikyu_Close" / "Shiharai_Close") with its targets "1"
// closing, "2" release, "3" processing dates; one writing transaction per run
// over the ticked rows (all or nothing, the main connection refreshed after the commit); and the
// preset ticks of each mode.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <functional>

namespace dovra {

// What differs between the two lists.
struct CloseRunKind {
    QString lockProcess;  // "Seikyu_Close"
    QString editProcess;  // "Seikyu": held while a document is being edited
    // The refusal while a document is being edited anywhere
    // (HAITA_MsgInvoicesEditing / HAITA_MsgNoticesEditing).
    QString (*editingMsg)(const QString& holders);
};
extern const CloseRunKind kCloseRunSeikyu;
extern const CloseRunKind kCloseRunShiharai;

// The lock target of a work mode: "shime" "1", "release" "2", "ymdset" "3",
// any other mode none (empty).
QString CloseRunTarget(const QString& mode);

// Takes the list lock for `target` for this machine. False with the message
// to show when a document is being edited anywhere, another machine holds
// the target, or the lock cannot be written; nothing is held then.
bool CloseRunLock(const CloseRunKind& kind, const QString& target, QString& Msg);
void CloseRunUnlock(const CloseRunKind& kind, const QString& target);

// Runs `work(q)` in one writing transaction on the main connection; any
// failure rolls everything back and gives false. The connection is refreshed
// after the commit (TUBRAData::RefreshAfterSave) so that other screens read
// the new state.
bool CloseRunWriteAll(const std::function<void(db::Query&)>& work);

// The tick a row gets when the panel opens in `mode`: closing and processing
// dates tick the open rows, release the closed ones, the others every row.
bool CloseRunPresetTick(const QString& mode, bool closed);
// Whether a row may be ticked in `mode` (closing: open rows; release: closed
// rows; the others: every row).
bool CloseRunTickable(const QString& mode, bool closed);

}  // namespace dovra
