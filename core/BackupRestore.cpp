#include "core/BackupRestore.h"

#include "core/FirebirdTools.h"
#include "core/StartProblem.h"
#include "core/UBRA_DataControl.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

QString BackupPartFileOf(const QString& target) { return target + ".part"; }

namespace {

// Writes what the system holds of a file (or a folder's entries) to the
// disk: 0, or the system's error.
int SyncToDisk(const QString& path, bool folder) {
    const int fd = ::open(QFile::encodeName(path).constData(), (folder ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

}  // namespace

bool BackupWithOldCopy(const QString& target, const QString& old, QString& error) {
    // Renaming the live file out of the way would take the database from
    // under every connection.
    if (SameFileName(target, LiveDatabaseFile())) {
        error = "the target is the live database";
        return false;
    }
    // The copy is written under a name of its own: the previous backup keeps
    // the target's name until the new copy is whole, also when the copy is
    // cut short (a power cut, the program killed) and nothing cleans up.
    const QString part = BackupPartFileOf(target);
    if (QFileInfo::exists(part) && !QFile::remove(part)) {
        error = "cannot remove " + part;
        return false;
    }
    if (!DatabaseOnlineCopy(DBConnectString, part, error)) {
        QFile::remove(part);
        return false;
    }
    // On the disk before it takes the name, then in its place in one step
    // (a rename over the previous backup replaces it at once).
    int err = SyncToDisk(part, false);
    if (err == 0 && ::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0)
        err = errno;
    if (err != 0) {
        error = "cannot put the copy in place of " + target + ": " + QString::fromLocal8Bit(std::strerror(err));
        QFile::remove(part);
        return false;
    }
    SyncToDisk(QFileInfo(target).absolutePath(), true);
    QFile::remove(old);
    return true;
}

bool BackupDatabaseTo(const QString& target, QString& error) {
    return BackupWithOldCopy(target, target + ".old", error);
}

namespace {

// Opens a connection of its own to `name` with the program's login.
void OpenWithProgramLogin(db::Database& d, const QString& name) {
    d.setUserName(DBUserName.toStdString());
    d.setPassword(DBPassword.toStdString());
    d.setDatabaseName(name.toStdString());
    d.open();
}

}  // namespace

int OtherAttachmentCount() { return OtherAttachmentCountBesides(0); }

qint64 MainAttachmentId() {
    db::Database& main = UBRAData->UbraIBDatabase;
    if (!main.connected()) return 0;
    try {
        qint64 id = 0;
        db::ReadOnce(main, "select CURRENT_CONNECTION from RDB$DATABASE",
                     [&](db::Query& q) { id = q.field(0).asInt64(); });
        return id;
    } catch (const std::exception&) {
        return -1;
    }
}

int OtherAttachmentCountBesides(qint64 ownAttachment) {
    if (ownAttachment < 0) return -1;
    try {
        db::Database probe;
        OpenWithProgramLogin(probe, DBConnectString);
        int n = 0;
        db::ReadOnce(
            probe,
            "select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
            "and MON$ATTACHMENT_ID <> :OWN and MON$SYSTEM_FLAG = 0",
            [&](db::Query& q) { n = q.field(0).asInt(); },
            [&](db::Query& q) { q.param("OWN").setInt(ownAttachment); });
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
        OpenWithProgramLogin(d, target);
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

// Why a copy of a chosen file is no whole database, "" when it is one. gbak
// keeps the file it restores into shut down (single) until its very last
// step brings it online: a backup whose making was cut short (a power cut,
// the program killed) is still shut down, holds every table and reads
// back, but lacks rows and indexes. A file cut short by a plain copy names
// pages beyond its end. The copy is attached to (which writes its header):
// never the chosen file itself.
QString WholeDatabaseProblem(const QString& copy) {
    try {
        db::Database d;
        OpenWithProgramLogin(d, copy);
        int mode = 0;
        db::ReadOnce(d, "select MON$SHUTDOWN_MODE from MON$DATABASE",
                     [&](db::Query& q) { mode = q.eof() ? -1 : q.field(0).asInt(); });
        if (mode != 0) return "the file is shut down (mode " + QString::number(mode) + "): its making was cut short";
        if (DatabaseCutShort(d, copy)) return "the file is cut short";
        return {};
    } catch (const std::exception& e) {
        const QString why = QString::fromStdString(e.what()).trimmed();
        return why.isEmpty() ? QStringLiteral("not a database") : why;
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
    if (const QString problem = WholeDatabaseProblem(source); !problem.isEmpty()) {
        QFile::remove(source);
        error = problem;
        return RestoreResult::NotABackup;
    }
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
        BringDatabaseOnline(DBConnectString, ignored);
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

void ClearInterruptedRestore(const QString& liveFile) {
    if (liveFile.isEmpty()) return;
    // Cut short between the two renames of the swap (or while the restored
    // file was being taken out again): the previous file is put back.
    const QString old = liveFile + ".old";
    if (!QFileInfo::exists(liveFile) && QFileInfo(old).isFile()) QFile::rename(old, liveFile);
    // The rebuilt file goes only beside a live file: without one (nor an
    // old one put back) it may be the only copy of the data left.
    if (QFileInfo::exists(liveFile)) QFile::remove(liveFile + ".new");
    // The work files of a restore are named after the process that made them.
    const QDir work(DataRootPath + kWorkDir);
    const qint64 self = QCoreApplication::applicationPid();
    for (const QString& name : work.entryList({"restore-*.FDB", "restore-*.fbk"}, QDir::Files)) {
        bool isPid = false;
        const qint64 pid = name.mid(8, name.size() - 8 - 4).toLongLong(&isPid);
        if (!isPid || pid <= 0 || pid == self) continue;
        // Another user's process answers with EPERM: it runs.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        QFile::remove(work.filePath(name));
    }
}

bool BringDatabaseOnline(const QString& connectString, QString& error) {
    return RunFirebirdTool("gfix", {"-online", ToolTargetOf(connectString)}, error);
}

}  // namespace dovra
