// The database-side steps of the start-up chain: the main connection, the
// backup settings and the internet constants.
#pragma once

#include <QString>

namespace dovra {

class TVTDBInfo;

// Quit marks: each ends the program without the exit question, the backup
// at exit or the removal of this machine's locks (the update's mark is
// UpdateExitSW of the program update).
extern bool NtRestartSW;   // network settings saved
extern bool StartErrorSW;  // connection or schema upgrade failed at start
bool AnyQuitMark();
// The process's exit code once the main window's event loop returned
// `loopResult`: 1 after a start that failed (StartErrorSW), else loopResult.
int MainExitCode(int loopResult);

// Connects the data module's main connection to DBConnectString with the
// database login. False (and nothing connected) when it fails.
bool MainDatabaseConnect(QString* error = nullptr);

// Backup settings from BACKUP_INFO through the window's own session:
// BackupAtExit, BackupPath, BackupFileName (0 / empty when unreadable).
void BackupInfoGet(TVTDBInfo& ciDB);

// The internet constants: the maker's FTP account (from the installation's
// settings), the postal-code folder and the mail server defaults.
void GetInterNetInfo();
void ClearInterNetInfo();

// Texts of the chain.
inline const QString kVersionText = QStringLiteral("Version 21.1.0");
inline const QString kConnectFailQuestion = QStringLiteral(
    "親機に接続できません。ネットワーク設定を確認しますか？\r\n\r\n以下の理由が考えられます。親機を確認してください。\r\n"
    "・親機でWindowsファイアウォールの例外設定がされていない\r\n・親機のフルコンピュータ名に誤りがある\r\n"
    "・親機のシステムの種類（32bit/64bit）に誤りがある");
inline const QString kEndRestartMsg = QStringLiteral("終了します。再度起動してください。");
inline const QString kSchemaFailMsg =
    QStringLiteral("システムエラーが発生しました。\r\n「Dovra工事」を終了します。\r\n終了してから再度起動してください。");
inline const QString kRestoreDoneMsg = QStringLiteral("復元データの反映が終了しました。");

}  // namespace dovra
