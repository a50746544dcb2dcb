// Edit locks: rows of the table HAITA naming a process, a target and the
// machine that holds them. The locks are advisory; the forms follow one
// protocol (see core/ui/EditLockGuard.h for entry forms).
#pragma once

#include "core/RecordPattern.h"

#include <QString>

namespace dovra {

// Write buffer of HAITA and its setter (the mode is not used).
struct THAITA {
    QString HAI_PROCESS;
    QString HAI_TARGET_CODE;
    QString HAI_PC_NAME;
};
extern THAITA SQLText_HAITA;
const rec::TableDef<THAITA>& HAITA_Def();
void ParamSet_HAI(db::Query& q, const QString& mode = {});

// Width in characters of HAITA.HAI_PC_NAME, the lock owner's column.
inline constexpr int kHaitaPcNameWidth = 50;

// The lock owner name of a machine: its full short host name when it fits
// the column; a longer one is cut to leave room for "~" and eight
// hexadecimal digits of a hash of the whole name, so that two machines
// whose names share their beginning never share lock ownership.
QString LockOwnerName(const QString& hostName, int width = kHaitaPcNameWidth);

// The owner name this program's locks carry: the machine's name (MyPCName)
// and the user running the program (MyLockUser), "machine/user". Two users'
// programs on one machine (a terminal server, both attached to the office's
// server) hold their locks apart: neither takes the other's lock for its own
// nor lets go of it. Without a user (not known) the machine's name alone.
QString MyLockOwner();

// ---- process keys ----------------------------------------------------------
inline const QString kHAI_Cust = QStringLiteral("Cust");                    // CM_ID
inline const QString kHAI_Goods = QStringLiteral("Goods");                  // GM_ID
inline const QString kHAI_Goods_G = QStringLiteral("Goods_G");              // GMG_ID
inline const QString kHAI_Goods_G_Sort = QStringLiteral("Goods_G_Sort");    // "1"
inline const QString kHAI_Supplier = QStringLiteral("Supplier");            // SM_ID
inline const QString kHAI_Supplier_G = QStringLiteral("Supplier_G");        // SMG_ID
inline const QString kHAI_Supplier_G_Sort = QStringLiteral("Supplier_G_Sort");  // "1"
inline const QString kHAI_Kouji = QStringLiteral("Kouji");                  // KM_ID
inline const QString kHAI_Sagyou = QStringLiteral("Sagyou");                // SGY_ID
inline const QString kHAI_Sagyou_Post = QStringLiteral("Sagyou_Post");      // this machine's name
inline const QString kHAI_List = QStringLiteral("list");                    // LIST_ID
inline const QString kHAI_Seikyu = QStringLiteral("Seikyu");                // SEI_ID
inline const QString kHAI_Seikyu_Close = QStringLiteral("Seikyu_Close");    // "1", "2", "3"
inline const QString kHAI_Nyukin = QStringLiteral("Nyukin");                // "0" from the matching list
inline const QString kHAI_Shiharai = QStringLiteral("Shiharai");            // SHR_ID
inline const QString kHAI_Shiharai_Close = QStringLiteral("Shiharai_Close");  // "1", "2", "3"
inline const QString kHAI_System_Info = QStringLiteral("system_info");      // "1"
inline const QString kHAI_Zip = QStringLiteral("Zip");                      // "1"

// Targets of the closing locks.
inline const QString kHAI_CloseTarget_Close = QStringLiteral("1");    // closing
inline const QString kHAI_CloseTarget_Release = QStringLiteral("2");  // release
inline const QString kHAI_CloseTarget_Date = QStringLiteral("3");     // processing date

// ---- routines --------------------------------------------------------------
// True and PCName := the machine of the first row for Process and Target
// (this machine's rows count too); False and PCName empty when there is none.
// A database error reaches the caller.
bool HAITA_GetHolder(const QString& Process, const QString& Target, QString& PCName);
// True when any row for Process exists; PCNames := every row's machine name,
// each followed by CR-LF, in the order read. A database error reaches the caller.
bool HAITA_GetHolders(const QString& Process, QString& PCNames);
// Inserts this machine's row, then answers False when another machine also
// holds Process/Target. When the own row could not be written the lock is
// not held: the answer is False (and no row of this machine exists).
// The own row stays in the table when the answer is False because of another
// holder; HAITA_Unlock removes it.
bool HAITA_Lock(const QString& Process, const QString& Target, const QString& PCName);
// Deletes this machine's row for Process and Target (errors are swallowed).
void HAITA_Unlock(const QString& Process, const QString& Target, const QString& PCName);
// Deletes every row of the machine PCName.
void HAITA_UnlockMyPC(const QString& PCName);
// Deletes every row of all other machines.
void HAITA_UnlockOtherPC(const QString& PCName);

// ---- messages --------------------------------------------------------------
// Forms that stop altogether ("実行できません") or only lose saving
// ("保存機能が使用できません").
enum class HaitaWording { Execute, Save };

// "【排他情報】\r\n現在 " + holder + " が編集中のため実行できません。" (or 保存機能…)
QString HAITA_MsgHeld(const QString& holder, HaitaWording w);
// The lock was refused because another machine took it at the same moment.
QString HAITA_MsgRefused(HaitaWording w);
// A list's delete of a held record.
QString HAITA_MsgDelete(const QString& holder);
// Sorting a group list held by another machine.
QString HAITA_MsgSort(const QString& holder);
// A closing panel while invoices / payment notices are being edited.
QString HAITA_MsgInvoicesEditing(const QString& holders);
QString HAITA_MsgNoticesEditing(const QString& holders);
// A closing panel held by a machine, by target "1", "2", "3".
QString HAITA_MsgCloseHeld(const QString& holder, const QString& target);
// A closing lock refused at the same moment, by target.
QString HAITA_MsgCloseRefused(const QString& target);
// List buttons while a closing runs.
QString HAITA_MsgClosingRunsList(const QString& holders);
// An invoice or payment-notice form while a closing runs.
QString HAITA_MsgClosingRunsForm(const QString& holders);

}  // namespace dovra
