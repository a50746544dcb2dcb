#include "core/ExitBackup.h"

#include "core/StartProblem.h"
#include "core/UBRA_DataControl.h"
#include "platform/DateTime.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QCoreApplication>
#include <QStandardPaths>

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

namespace {

bool runGbak(const QStringList& args, QString& error) {
    QString gbak = QStandardPaths::findExecutable("gbak");
    if (gbak.isEmpty()) gbak = QStandardPaths::findExecutable("gbak", {"/usr/bin", "/usr/sbin"});
    if (gbak.isEmpty()) {
        error = "gbak not found";
        return false;
    }
    QProcess p;
    // The login goes through the environment, never the command line.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", QString::fromStdString(db::initFirebirdEnvironment()));
    env.insert("ISC_USER", DBUserName);
    env.insert("ISC_PASSWORD", DBPassword);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(gbak, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(30 * 60 * 1000)) {
        error = p.errorString();
        p.kill();
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error = QString::fromLocal8Bit(p.readAll()).trimmed();
        return false;
    }
    return true;
}

}  // namespace

bool DatabaseOnlineCopy(const QString& connectString, const QString& target, QString& error) {
    bool embedded = false;
    QString source = QString::fromStdString(db::Database::resolveConnectString(connectString.toStdString(), embedded));
    QString work = DataRootPath + kWorkDir;
    QDir().mkpath(work);
    QString fbk = work + "/exit-backup-" + QString::number(QCoreApplication::applicationPid()) + ".fbk";
    QFile::remove(fbk);
    bool ok = runGbak({"-b", "-g", source, fbk}, error) &&
              runGbak({"-c", "-page_size", "8192", fbk, QFileInfo(target).absoluteFilePath()}, error);
    QFile::remove(fbk);
    return ok;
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
    QString base = QDir::cleanPath(BackupPath) + "/" + BackupFileName;
    QString target = base + ".FDB";
    QString old = base + "FDB.old";
    bool madeOld = false;
    if (QFileInfo::exists(target)) {
        QFile::remove(old);
        if (!QFile::rename(target, old)) return false;
        madeOld = true;
    }
    QString err;
    bool ok = DatabaseOnlineCopy(DBConnectString, target, err);
    if (ok) {
        if (madeOld) QFile::remove(old);
        RememberBackupFile(target);  // found again should the database be damaged
        return true;
    }
    QFile::remove(target);
    if (madeOld) QFile::rename(old, target);
    return false;
}

QString NetworkStatusText() {
    if (NtTypeKbn == "server")
        return QStringLiteral("[ネットワーク設定：サーバー/クライアント（接続先：") + NtPcName + QStringLiteral("）]　　");
    if (NtParentKbn != "parent")
        return QStringLiteral("[ネットワーク設定：子機設定（接続先：") + NtPcName + QStringLiteral("）]　　");
    return QStringLiteral("[ネットワーク設定：親機設定]　　　　");
}

}  // namespace dovra
