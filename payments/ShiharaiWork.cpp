#include "payments/ShiharaiWork.h"

#include "billing/NumberedHeader.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/UBRA_DataControl.h"

namespace dovra {

namespace {

QString RunName(const QString& target) {
    if (target == kHAI_CloseTarget_Close) return QStringLiteral("締め処理");
    if (target == kHAI_CloseTarget_Release) return QStringLiteral("締め解除");
    return QStringLiteral("処理日設定");
}

// Runs `work(q)` in one writing transaction; reconnects after the commit.
bool WriteAll(const std::function<void(db::Query&)>& work) {
    try {
        db::Database& dbase = MainDatabase();
        db::Transaction tr(&dbase);
        StartWritingTransaction(tr);
        db::Query q(&dbase, &tr);
        try {
            tr.start();
            work(q);
            tr.commit();
        } catch (...) {
            TUBRAData::RollbackQuietly(tr);
            throw;
        }
    } catch (const std::exception&) {
        return false;
    }
    try { UBRAData->Reconnect(); } catch (const std::exception&) {}
    return true;
}

}  // namespace

bool ShiharaiCloseLock(const QString& target, QString& Msg) {
    Msg.clear();
    try {
        QString holders;
        if (HAITA_GetHolders(kHAI_Shiharai, holders)) {
            Msg = QStringLiteral("【排他情報】\r\n現在支払書を編集しているﾕｰｻﾞｰがいるため実行できません。\r\n編集中のユーザー：\r\n") +
                  holders;
            return false;
        }
        QString pc;
        if (HAITA_GetHolder(kHAI_Shiharai_Close, target, pc)) {
            Msg = QStringLiteral("【排他情報】\r\n現在 ") + pc + QStringLiteral(" が編集中のため") + RunName(target) +
                  QStringLiteral("機能が使用できません。");
            return false;
        }
    } catch (const std::exception&) {
        Msg = QStringLiteral("【排他情報】\r\n現在編集中のユーザーを検出したため、") + RunName(target) +
              QStringLiteral("機能が使用できません。");
        return false;
    }
    if (!HAITA_Lock(kHAI_Shiharai_Close, target, MyPCName)) {
        HAITA_Unlock(kHAI_Shiharai_Close, target, MyPCName);
        Msg = QStringLiteral("【排他情報】\r\n現在編集中のユーザーを検出したため、") + RunName(target) +
              QStringLiteral("機能が使用できません。");
        return false;
    }
    return true;
}

void ShiharaiCloseUnlock(const QString& target) { HAITA_Unlock(kHAI_Shiharai_Close, target, MyPCName); }

bool ShimeSyori_SHR(const std::vector<int>& ids, const QString& mode, DateTime today) {
    const bool close = mode == QLatin1String("shime");
    return WriteAll([&](db::Query& q) {
        for (int id : ids) {
            q.close();
            q.setSQL(close ? "update SHIHARAI set SHR_CLOSE_IKBN = 1, SHR_CLOSE_YMD = :QYMD where SHR_ID = :QID"
                             " and SHR_CLOSE_IKBN <> 1"
                           : "update SHIHARAI set SHR_CLOSE_IKBN = 0, SHR_CLOSE_YMD = :QYMD where SHR_ID = :QID"
                             " and SHR_CLOSE_IKBN = 1");
            q.param("QYMD").setDateTime(close ? today.datePart()
                                              : DateTime());
            q.param("QID").setInt(id);
            q.execute();
        }
        q.close();
    });
}

bool YMDSet_SHR(const std::vector<int>& ids, DateTime ymd) {
    return WriteAll([&](db::Query& q) {
        for (int id : ids) {
            q.close();
            q.setSQL("update SHIHARAI set SHR_PRINT_YMD = :QYMD where SHR_ID = :QID");
            q.param("QYMD").setDateTime(ymd.ticks() > 0 ? ymd : DateTime());
            q.param("QID").setInt(id);
            q.execute();
        }
        q.close();
    });
}

}  // namespace dovra
