#include "billing/CloseRun.h"

#include "core/NumberedHeader.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"

namespace dovra {

// Plain texts: the lock names of X_HAITA_Hanyo.h may not be built yet here.
const CloseRunKind kCloseRunSeikyu{QStringLiteral("Seikyu_Close"), QStringLiteral("Seikyu"),
                                   &HAITA_MsgInvoicesEditing};
const CloseRunKind kCloseRunShiharai{QStringLiteral("Shiharai_Close"), QStringLiteral("Shiharai"),
                                     &HAITA_MsgNoticesEditing};

QString CloseRunTarget(const QString& mode) {
    if (mode == QLatin1String("shime")) return kHAI_CloseTarget_Close;
    if (mode == QLatin1String("release")) return kHAI_CloseTarget_Release;
    if (mode == QLatin1String("ymdset")) return kHAI_CloseTarget_Date;
    return QString();
}

bool CloseRunLock(const CloseRunKind& kind, const QString& target, QString& Msg) {
    // The messages are the lock routines' own (X_HAITA_Hanyo.h): the same
    // texts for both lists but for the kind of document being edited.
    Msg.clear();
    try {
        QString holders;
        if (HAITA_GetHolders(kind.editProcess, holders)) {
            Msg = kind.editingMsg(holders);
            return false;
        }
        QString pc;
        if (HAITA_GetHolder(kind.lockProcess, target, pc)) {
            Msg = HAITA_MsgCloseHeld(pc, target);
            return false;
        }
    } catch (const std::exception&) {
        Msg = HAITA_MsgCloseRefused(target);
        return false;
    }
    if (!HAITA_Lock(kind.lockProcess, target, MyLockOwner())) {
        // Our own row, if one was written, goes at once.
        HAITA_Unlock(kind.lockProcess, target, MyLockOwner());
        Msg = HAITA_MsgCloseRefused(target);
        return false;
    }
    return true;
}

void CloseRunUnlock(const CloseRunKind& kind, const QString& target) {
    HAITA_Unlock(kind.lockProcess, target, MyLockOwner());
}

bool CloseRunWriteAll(const std::function<void(db::Query&)>& work) {
    try {
        RunWritingTransaction(work);
    } catch (const std::exception&) {
        return false;
    }
    try {
        UBRAData->RefreshAfterSave();
    } catch (const std::exception&) {
    }
    return true;
}

bool CloseRunPresetTick(const QString& mode, bool closed) {
    if (mode == QLatin1String("shime") || mode == QLatin1String("ymdset")) return !closed;
    if (mode == QLatin1String("release")) return closed;
    return true;
}

bool CloseRunTickable(const QString& mode, bool closed) {
    if (mode == QLatin1String("shime")) return !closed;
    if (mode == QLatin1String("release")) return closed;
    return true;
}

}  // namespace dovra
