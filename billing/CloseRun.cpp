#include "billing/CloseRun.h"

#include "billing/NumberedHeader.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"

namespace dovra {

// Plain texts: the lock names of X_HAITA_Hanyo.h may not be built yet here.
const CloseRunKind kCloseRunSeikyu{QStringLiteral("Seikyu_Close"), QStringLiteral("Seikyu"), QStringLiteral("請求書")};
const CloseRunKind kCloseRunShiharai{QStringLiteral("Shiharai_Close"), QStringLiteral("Shiharai"),
                                     QStringLiteral("支払書")};

namespace {

QString RunName(const QString& target) {
    if (target == kHAI_CloseTarget_Close) return QStringLiteral("締め処理");
    if (target == kHAI_CloseTarget_Release) return QStringLiteral("締め解除");
    return QStringLiteral("処理日設定");
}

QString Detected(const QString& target) {
    return QStringLiteral("【排他情報】\r\n現在編集中のユーザーを検出したため、") + RunName(target) +
           QStringLiteral("機能が使用できません。");
}

}  // namespace

QString CloseRunTarget(const QString& mode) {
    if (mode == QLatin1String("shime")) return kHAI_CloseTarget_Close;
    if (mode == QLatin1String("release")) return kHAI_CloseTarget_Release;
    if (mode == QLatin1String("ymdset")) return kHAI_CloseTarget_Date;
    return QString();
}

bool CloseRunLock(const CloseRunKind& kind, const QString& target, QString& Msg) {
    Msg.clear();
    try {
        QString holders;
        if (HAITA_GetHolders(kind.editProcess, holders)) {
            Msg = QStringLiteral("【排他情報】\r\n現在") + kind.docName +
                  QStringLiteral("を編集しているﾕｰｻﾞｰがいるため実行できません。\r\n編集中のユーザー：\r\n") + holders;
            return false;
        }
        QString pc;
        if (HAITA_GetHolder(kind.lockProcess, target, pc)) {
            Msg = QStringLiteral("【排他情報】\r\n現在 ") + pc + QStringLiteral(" が編集中のため") + RunName(target) +
                  QStringLiteral("機能が使用できません。");
            return false;
        }
    } catch (const std::exception&) {
        Msg = Detected(target);
        return false;
    }
    if (!HAITA_Lock(kind.lockProcess, target, MyPCName)) {
        // Our own row, if one was written, goes at once.
        HAITA_Unlock(kind.lockProcess, target, MyPCName);
        Msg = Detected(target);
        return false;
    }
    return true;
}

void CloseRunUnlock(const CloseRunKind& kind, const QString& target) {
    HAITA_Unlock(kind.lockProcess, target, MyPCName);
}

bool CloseRunWriteAll(const std::function<void(db::Query&)>& work) {
    try {
        db::Database& dbase = MainDatabase();
        db::Transaction tr(&dbase);
        StartWritingTransaction(tr);
        db::Query q(&dbase, &tr);
        try {
            tr.start();
            work(q);
            q.close();
            tr.commit();
        } catch (...) {
            TUBRAData::RollbackQuietly(tr);
            throw;
        }
    } catch (const std::exception&) {
        return false;
    }
    try {
        UBRAData->Reconnect();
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
