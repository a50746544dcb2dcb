#include "core/ExitBackup.h"

#include "core/BackupRestore.h"
#include "core/FirebirdTools.h"
#include "core/StartProblem.h"

#include "core/UBRA_DataControl.h"
#include "platform/DateTime.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dovra {

namespace {
bool BackUpDateSet(const DateTime& time) {
    TUBRAData& d = *UBRAData;
    try {
        TUBRAData::StartIfInactive(d.UbraIBTransaction);
        d.UPD_IBQuery.close();
        d.UPD_IBQuery.setSQL("update BACKUP_INFO set BI_BACKUP_DATETIME = :QBI_BACKUP_DATETIME");
        d.UPD_IBQuery.param("QBI_BACKUP_DATETIME").setDateTime(time);
        d.UPD_IBQuery.execute();
        d.UbraIBTransaction.commit();
        d.Reconnect();
        return true;
    } catch (...) {
        TUBRAData::RollbackQuietly(d.UbraIBTransaction);
        return false;
    }
}
}  // namespace

bool BackUpDate_DateOnly() { return BackUpDateSet(DateTime::now()); }

bool ExitBackup(QString& ExitErrorMsg) {
    ExitErrorMsg = QStringLiteral("終了時バックアップ処理が失敗しました。");
    QDir dir(BackupPath);
    if (BackupPath.isEmpty()) return false;
    if (!dir.exists()) {
        QDir parent = QFileInfo(QDir::cleanPath(BackupPath)).dir();
        if (!parent.exists() || !parent.mkdir(QFileInfo(QDir::cleanPath(BackupPath)).fileName())) {
            ExitErrorMsg = QStringLiteral(
                               "指定したバックアップ先が見つからないため、終了時バックアップを中止します。\r\n"
                               "（ディスクが接続されているか、または破損していないか確認してください。）\r\n \r\n"
                               "バックアップ先：") +
                           BackupPath;
            return false;
        }
        if (!dir.exists()) return false;
    }
    const QString base = QDir::cleanPath(BackupPath) + "/" + BackupFileName;
    QString err;
    const QString target = base + ".FDB";
    if (!BackupWithOldCopy(target, base + "FDB.old", err)) return false;
    RememberBackupFile(target);  // found again should the database be damaged
    return true;
}

ExitBackupOutcome ExitBackupWithTime(QString& ExitErrorMsg) {
    ExitBackupOutcome outcome;
    bool hadRow = false;
    DateTime before;
    try {
        const BackupInfoRow row = BackupInfoRead();
        hadRow = row.exists;
        before = row.backupTime;
    } catch (const std::exception&) {
    }
    // The time goes in first, so that the copy carries the time of its own
    // backup; a copy that was not made must not show as the last backup.
    outcome.timeRecorded = BackUpDate_DateOnly();
    outcome.copied = ExitBackup(ExitErrorMsg);
    if (!outcome.copied && outcome.timeRecorded && hadRow) BackUpDateSet(before);
    return outcome;
}

QString NetworkStatusText() {
    if (NtTypeKbn == "server")
        return QStringLiteral("[ネットワーク設定：サーバー/クライアント（接続先：") + NtPcName + QStringLiteral("）]　　");
    if (NtParentKbn != "parent")
        return QStringLiteral("[ネットワーク設定：子機設定（接続先：") + NtPcName + QStringLiteral("）]　　");
    return QStringLiteral("[ネットワーク設定：親機設定]　　　　");
}

}  // namespace dovra
