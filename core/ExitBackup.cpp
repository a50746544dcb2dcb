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

bool BackUpDate_DateOnly() {
    TUBRAData& d = *UBRAData;
    try {
        TUBRAData::StartIfInactive(d.UbraIBTransaction);
        d.UPD_IBQuery.close();
        d.UPD_IBQuery.setSQL("update BACKUP_INFO set BI_BACKUP_DATETIME = :QBI_BACKUP_DATETIME");
        d.UPD_IBQuery.param("QBI_BACKUP_DATETIME").setDateTime(DateTime::now());
        d.UPD_IBQuery.execute();
        d.UbraIBTransaction.commit();
        d.Reconnect();
        return true;
    } catch (...) {
        TUBRAData::RollbackQuietly(d.UbraIBTransaction);
        return false;
    }
}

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

QString NetworkStatusText() {
    if (NtTypeKbn == "server")
        return QStringLiteral("[ネットワーク設定：サーバー/クライアント（接続先：") + NtPcName + QStringLiteral("）]　　");
    if (NtParentKbn != "parent")
        return QStringLiteral("[ネットワーク設定：子機設定（接続先：") + NtPcName + QStringLiteral("）]　　");
    return QStringLiteral("[ネットワーク設定：親機設定]　　　　");
}

}  // namespace dovra
