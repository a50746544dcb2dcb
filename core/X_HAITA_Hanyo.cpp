#include "core/X_HAITA_Hanyo.h"

#include <algorithm>
#include <cstdint>

#include "core/TableRegistry.h"
#include "core/UBRA_DataControl.h"

namespace dovra {

QString LockOwnerName(const QString& hostName, int width) {
    if (hostName.size() <= width || width < 10) return hostName.left(std::max(width, 0));
    uint32_t h = 2166136261u;
    for (unsigned char c : hostName.toUtf8()) h = (h ^ c) * 16777619u;
    return hostName.left(width - 9) + u'~' + QStringLiteral("%1").arg(h, 8, 16, QLatin1Char('0')).toUpper();
}

QString MyLockOwner() {
    if (MyLockUser.isEmpty()) return MyPCName;
    return LockOwnerName(MyPCName + u'/' + MyLockUser);
}

THAITA SQLText_HAITA;

const rec::TableDef<THAITA>& HAITA_Def() {
    static const rec::TableDef<THAITA> d{"HAITA", "", {
        rec::Str("HAI_PROCESS", &THAITA::HAI_PROCESS),
        rec::Str("HAI_TARGET_CODE", &THAITA::HAI_TARGET_CODE),
        rec::Str("HAI_PC_NAME", &THAITA::HAI_PC_NAME),
    }};
    return d;
}

DOVRA_REGISTER_TABLE(HAITA_Def);

void ParamSet_HAI(db::Query& q, const QString& mode) { rec::BindParams(HAITA_Def(), SQLText_HAITA, q, mode == "I"); }

namespace {

// Runs a write in a transaction of its own; true when it committed.
template <class F>
bool WriteQuietly(F&& fill) {
    if (!UBRAData) return false;
    db::Transaction tr(&MainDatabase());
    db::Query q(&MainDatabase(), &tr);
    try {
        tr.start();
        fill(q);
        q.execute();
        tr.commit();
        return true;
    } catch (const std::exception&) {
        TUBRAData::RollbackQuietly(tr);
        return false;
    }
}

const char* const kSelectByTarget =
    "Select *  from HAITA"
    " where HAI_PROCESS      = :QHAI_PROCESS"
    " and   HAI_TARGET_CODE  = :QHAI_TARGET_CODE";

}  // namespace

bool HAITA_GetHolder(const QString& Process, const QString& Target, QString& PCName) {
    PCName.clear();
    return ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL(kSelectByTarget);
        q.param("QHAI_PROCESS").setString(Process);
        q.param("QHAI_TARGET_CODE").setString(Target);
        q.open();
        const bool found = !q.eof();
        if (found) PCName = q.field("HAI_PC_NAME").asQString();
        return found;
    });
}

bool HAITA_GetHolders(const QString& Process, QString& PCNames) {
    PCNames.clear();
    return ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL("Select *  from HAITA where HAI_PROCESS      = :QHAI_PROCESS");
        q.param("QHAI_PROCESS").setString(Process);
        q.open();
        bool found = false;
        while (!q.eof()) {
            found = true;
            PCNames += q.field("HAI_PC_NAME").asQString() + QStringLiteral("\r\n");
            q.next();
        }
        return found;
    });
}

bool HAITA_Lock(const QString& Process, const QString& Target, const QString& PCName) {
    SQLText_HAITA.HAI_PROCESS = Process;
    SQLText_HAITA.HAI_TARGET_CODE = Target;
    SQLText_HAITA.HAI_PC_NAME = PCName;
    const bool written = WriteQuietly([](db::Query& q) {
        q.setSQL(
            "insert into HAITA(HAI_PROCESS,HAI_TARGET_CODE,HAI_PC_NAME)"
            "  values (:QHAI_PROCESS,:QHAI_TARGET_CODE,:QHAI_PC_NAME)");
        ParamSet_HAI(q, QStringLiteral("I"));
    });
    // A lock whose row is not in the table protects nothing.
    if (!written) return false;

    return ReadInOwnTransaction([](db::Query& q) {
        q.setSQL(
            "Select Count(*) as wCnt from HAITA"
            " where HAI_PROCESS      = :QHAI_PROCESS"
            " and   HAI_TARGET_CODE  = :QHAI_TARGET_CODE"
            " and   HAI_PC_NAME      <> :QHAI_PC_NAME");
        ParamSet_HAI(q, QStringLiteral("I"));
        q.open();
        const int others = q.eof() ? 0 : q.field("wCnt").asInt();
        return others == 0;
    });
}

void HAITA_Unlock(const QString& Process, const QString& Target, const QString& PCName) {
    WriteQuietly([&](db::Query& q) {
        q.setSQL(
            "delete from HAITA"
            " where   HAI_PROCESS     =:QHAI_PROCESS"
            " and     HAI_TARGET_CODE =:QHAI_TARGET_CODE"
            " and     HAI_PC_NAME     =:QHAI_PC_NAME");
        q.param("QHAI_PROCESS").setString(Process);
        q.param("QHAI_TARGET_CODE").setString(Target);
        q.param("QHAI_PC_NAME").setString(PCName);
    });
}

void HAITA_UnlockMyPC(const QString& PCName) {
    WriteQuietly([&](db::Query& q) {
        q.setSQL("delete from HAITA where HAI_PC_NAME =:QHAI_PC_NAME");
        q.param("QHAI_PC_NAME").setString(PCName);
    });
}

void HAITA_UnlockOtherPC(const QString& PCName) {
    WriteQuietly([&](db::Query& q) {
        q.setSQL("delete from HAITA where HAI_PC_NAME <> :QHAI_PC_NAME");
        q.param("QHAI_PC_NAME").setString(PCName);
    });
}

// ---- messages --------------------------------------------------------------

namespace {
const QString kHead = QStringLiteral("【排他情報】\r\n");

}  // namespace

QString HAITA_MsgHeld(const QString& holder, HaitaWording w) {
    return kHead + QStringLiteral("現在 ") + holder +
           (w == HaitaWording::Execute ? QStringLiteral(" が編集中のため実行できません。")
                                       : QStringLiteral(" が編集中のため保存機能が使用できません。"));
}

QString HAITA_MsgRefused(HaitaWording w) {
    return kHead + (w == HaitaWording::Execute
                        ? QStringLiteral("現在編集中のユーザーを検出したため実行できません。")
                        : QStringLiteral("現在編集中のユーザーを検出したため保存機能が使用できません。"));
}

QString HAITA_MsgDelete(const QString& holder) {
    return kHead + QStringLiteral("現在 ") + holder + QStringLiteral(" が編集中のため削除機能が使用できません。");
}

QString HAITA_MsgSort(const QString& holder) {
    return kHead + QStringLiteral("現在 ") + holder + QStringLiteral(" が編集中のため並び替え機能が使用できません。");
}

QString HAITA_MsgInvoicesEditing(const QString& holders) {
    return kHead +
           QStringLiteral("現在請求書を編集しているﾕｰｻﾞｰがいるため実行できません。\r\n編集中のユーザー：\r\n") +
           holders;
}

QString HAITA_MsgNoticesEditing(const QString& holders) {
    return kHead +
           QStringLiteral("現在支払書を編集しているﾕｰｻﾞｰがいるため実行できません。\r\n編集中のユーザー：\r\n") +
           holders;
}

QString HAITA_MsgCloseHeld(const QString& holder, const QString& target) {
    // The closing panel of either list, held by `holder` (target "1"
    // closing, "2" release, "3" processing dates).
    const QString head = kHead + QStringLiteral("現在 ") + holder;
    if (target == "2") return head + QStringLiteral(" が編集中のため締め解除機能が使用できません。");
    if (target == "3") return head + QStringLiteral(" が編集中のため処理日設定機能が使用できません。");
    return head + QStringLiteral(" が編集中のため締め処理機能が使用できません。");
}

QString HAITA_MsgCloseRefused(const QString& target) {
    if (target == "2")
        return QStringLiteral("【排他情報】\r\n現在編集中のユーザーを検出したため、締め解除機能が使用できません。");
    if (target == "3")
        return QStringLiteral("【排他情報】\r\n現在編集中のユーザーを検出したため、処理日設定機能が使用できません。");
    return QStringLiteral("【排他情報】\r\n現在編集中のユーザーを検出したため、締め処理機能が使用できません。");
}

QString HAITA_MsgClosingRunsList(const QString& holders) {
    return kHead + QStringLiteral("現在 ") + holders +
           QStringLiteral(" が締め処理または処理日設定実行中のため保存機能および売上伝票入力機能が使用できません。");
}

QString HAITA_MsgClosingRunsForm(const QString& holders) {
    return kHead + QStringLiteral("現在 ") + holders +
           QStringLiteral(" が締め処理または処理日設定実行中のため実行できません。");
}

}  // namespace dovra
