#include "core/BackupRestore.h"

#include "core/FirebirdTools.h"
#include "core/UBRA_DataControl.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dovra {

BackupInfoRow BackupInfoRead() {
    TUBRAData& d = *UBRAData;
    BackupInfoRow row;
    try {
        TUBRAData::StartIfInactive(d.UbraIBTransaction);
        d.UPD_IBQuery.close();
        d.UPD_IBQuery.setSQL("Select * From BACKUP_INFO");
        d.UPD_IBQuery.open();
        if (!d.UPD_IBQuery.eof()) {
            row.exists = true;
            row.finishKbn = d.UPD_IBQuery.field("BI_PG_FINISH_IKBN").asInt();
            row.backupTime = d.UPD_IBQuery.field("BI_BACKUP_DATETIME").asDateTime();
            row.path = d.UPD_IBQuery.field("BI_BACKUP_PATH").asQString();
            row.fileName = d.UPD_IBQuery.field("BI_BACKUP_FILENAME").asQString();
        }
        d.UPD_IBQuery.close();
        d.UbraIBTransaction.rollback();
    } catch (...) {
        d.UPD_IBQuery.close();
        TUBRAData::RollbackQuietly(d.UbraIBTransaction);
        throw;
    }
    return row;
}

void BackupInfoSave(bool update, int finishKbn, DateTime backupTime, const QString& path, const QString& fileName) {
    TUBRAData& d = *UBRAData;
    try {
        TUBRAData::StartIfInactive(d.UbraIBTransaction);
        d.UPD_IBQuery.close();
        if (update)
            d.UPD_IBQuery.setSQL(
                "update BACKUP_INFO set BI_PG_FINISH_IKBN  = :QBI_PG_FINISH_IKBN,BI_BACKUP_DATETIME = "
                ":QBI_BACKUP_DATETIME,BI_BACKUP_PATH     = :QBI_BACKUP_PATH,BI_BACKUP_FILENAME = :QBI_BACKUP_FILENAME");
        else
            d.UPD_IBQuery.setSQL(
                "insert into BACKUP_INFO(BI_PG_FINISH_IKBN,BI_BACKUP_DATETIME,BI_BACKUP_PATH,BI_BACKUP_FILENAME)  "
                "values (:QBI_PG_FINISH_IKBN,:QBI_BACKUP_DATETIME,:QBI_BACKUP_PATH,:QBI_BACKUP_FILENAME)");
        d.UPD_IBQuery.param("QBI_PG_FINISH_IKBN").setInt(finishKbn);
        d.UPD_IBQuery.param("QBI_BACKUP_DATETIME").setDateTime(backupTime);
        d.UPD_IBQuery.param("QBI_BACKUP_PATH").setString(path);
        d.UPD_IBQuery.param("QBI_BACKUP_FILENAME").setString(fileName);
        d.UPD_IBQuery.execute();
        d.UbraIBTransaction.commit();
    } catch (...) {
        TUBRAData::RollbackQuietly(d.UbraIBTransaction);
        throw;
    }
    d.Reconnect();
}

QString LiveDatabaseFile() { return DatabaseFileOf(DBConnectString); }

bool SameFileName(const QString& a, const QString& b) {
    if (a == b) return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

QString BackupFileOf(const QString& folder, const QString& name) {
    return QDir::cleanPath(folder) + "/" + name + ".FDB";
}

bool BackupWithOldCopy(const QString& target, const QString& old, QString& error) {
    // Renaming the live file out of the way would take the database from
    // under every connection.
    if (SameFileName(target, LiveDatabaseFile())) {
        error = "the target is the live database";
        return false;
    }
    bool madeOld = false;
    if (QFileInfo::exists(target)) {
        QFile::remove(old);
        if (!QFile::rename(target, old)) {
            error = "cannot rename " + target;
            return false;
        }
        madeOld = true;
    }
    if (DatabaseOnlineCopy(DBConnectString, target, error)) {
        if (madeOld) QFile::remove(old);
        return true;
    }
    QFile::remove(target);
    if (madeOld) QFile::rename(old, target);
    return false;
}

bool BackupDatabaseTo(const QString& target, QString& error) {
    return BackupWithOldCopy(target, target + ".old", error);
}

int OtherAttachmentCount() { return OtherAttachmentCountBesides(0); }

qint64 MainAttachmentId() {
    db::Database& main = UBRAData->UbraIBDatabase;
    if (!main.connected()) return 0;
    try {
        db::Transaction t(&main);
        t.setParams({"read_committed", "rec_version", "read"});
        t.start();
        db::Query q(&main, &t);
        q.setSQL("select CURRENT_CONNECTION from RDB$DATABASE");
        q.open();
        const qint64 id = q.field(0).asInt64();
        q.close();
        t.rollback();
        return id;
    } catch (const std::exception&) {
        return -1;
    }
}

int OtherAttachmentCountBesides(qint64 ownAttachment) {
    if (ownAttachment < 0) return -1;
    try {
        db::Database probe;
        probe.setUserName(DBUserName.toStdString());
        probe.setPassword(DBPassword.toStdString());
        probe.setDatabaseName(DBConnectString.toStdString());
        probe.open();
        db::Transaction t(&probe);
        t.setParams({"read_committed", "rec_version", "read"});
        t.start();
        db::Query q(&probe, &t);
        q.setSQL("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                 "and MON$ATTACHMENT_ID <> :OWN and MON$SYSTEM_FLAG = 0");
        q.param("OWN").setInt(ownAttachment);
        q.open();
        const int n = q.field(0).asInt();
        q.close();
        t.rollback();
        return n;
    } catch (const std::exception&) {
        return -1;
    }
}

namespace {

// Whether the file holds this program's tables.
bool IsProgramDatabase(const QString& target) {
    try {
        db::Database d;
        d.setUserName(DBUserName.toStdString());
        d.setPassword(DBPassword.toStdString());
        d.setDatabaseName(target.toStdString());
        d.open();
        db::Transaction t(&d);
        t.start();
        db::Query q(&d, &t);
        q.setSQL("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME in ('MASTER_CUST','BACKUP_INFO','HAITA')");
        q.open();
        const bool ok = q.field(0).asInt() == 3;
        q.close();
        t.rollback();
        return ok;
    } catch (const std::exception&) {
        return false;
    }
}

void ReopenMain() {
    try {
        UBRAData->UbraIBDatabase.open();
    } catch (const std::exception&) {
    }
}

}  // namespace

RestoreResult RestoreDatabaseFrom(const QString& backupFile, QString& error) {
    const QString live = LiveDatabaseFile();
    if (SameFileName(backupFile, live)) return RestoreResult::LiveFile;
    if (!QFileInfo(backupFile).isFile()) {
        error = "no such file";
        return RestoreResult::NotABackup;
    }
    const QString fresh = live + ".new";
    const QString old = live + ".old";
    const QString freshTarget = ToolTargetLike(DBConnectString, fresh);
    const QString liveTarget = ToolTargetOf(DBConnectString);

    // 0. Another machine at work on the database refuses the restore before
    // the long rebuild; it is checked again right before the swap.
    const int early = OtherAttachmentCountBesides(MainAttachmentId());
    if (early > 0) return RestoreResult::OthersAttached;

    // 1. Rebuild the chosen file beside the live one; nothing changes yet.
    // gbak attaches to the file it reads, and an attachment writes to the
    // file's header: it reads a copy, so that the backup file keeps its
    // contents and its time (the restore point the dialog shows).
    const QString work = DataRootPath + kWorkDir;
    QDir().mkpath(work);
    const QString stem = work + "/restore-" + QString::number(QCoreApplication::applicationPid());
    const QString source = stem + ".FDB";
    const QString fbk = stem + ".fbk";
    QFile::remove(source);
    QFile::remove(fbk);
    QFile::remove(fresh);
    if (!QFile::copy(QFileInfo(backupFile).absoluteFilePath(), source)) {
        QFile::remove(source);
        error = "cannot copy " + backupFile;
        return RestoreResult::Failed;
    }
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    const bool read = RunFirebirdTool("gbak", {"-b", "-g", source, fbk}, error);
    QFile::remove(source);
    if (!read) {
        QFile::remove(fbk);
        return RestoreResult::NotABackup;
    }
    const bool rebuilt = RunFirebirdTool("gbak", {"-c", "-page_size", QString::number(db::kNewDatabasePageSize), fbk, freshTarget}, error);
    QFile::remove(fbk);
    if (!rebuilt) {
        QFile::remove(fresh);
        return RestoreResult::Failed;
    }
    if (!IsProgramDatabase(freshTarget)) {
        QFile::remove(fresh);
        error = "not a database of this program";
        return RestoreResult::NotABackup;
    }

    // 2. Nobody else may be attached: checked, then made sure of by a
    // shutdown that fails while any attachment remains.
    UBRAData->UbraIBDatabase.close();
    const int others = OtherAttachmentCount();
    if (others != 0) {
        QFile::remove(fresh);
        ReopenMain();
        if (others < 0) {
            error = "cannot read the attachments";
            return RestoreResult::Failed;
        }
        return RestoreResult::OthersAttached;
    }
    if (!RunFirebirdTool("gfix", {"-shut", "full", "-attach", "0", liveTarget}, error)) {
        QFile::remove(fresh);
        ReopenMain();
        return error.contains("shutdown unsuccessful", Qt::CaseInsensitive) ? RestoreResult::OthersAttached
                                                                           : RestoreResult::Failed;
    }

    // 3. The swap; the previous file stays as ".old" until the restored one opens.
    auto putBack = [&] {
        QString ignored;
        RunFirebirdTool("gfix", {"-online", liveTarget}, ignored);
        ReopenMain();
    };
    QFile::remove(old);
    if (!QFile::rename(live, old)) {
        QFile::remove(fresh);
        putBack();
        error = "cannot rename the live database";
        return RestoreResult::Failed;
    }
    if (!QFile::rename(fresh, live)) {
        QFile::remove(fresh);
        QFile::rename(old, live);
        putBack();
        error = "cannot move the restored database into place";
        return RestoreResult::Failed;
    }
    try {
        UBRAData->UbraIBDatabase.open();
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
        QFile::remove(live);
        QFile::rename(old, live);
        putBack();
        return RestoreResult::Failed;
    }
    QFile::remove(old);
    return RestoreResult::Done;
}

}  // namespace dovra
