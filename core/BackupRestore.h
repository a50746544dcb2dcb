// Backup and restore of the database file: the backup settings row of
// BACKUP_INFO, a consistent copy of the live database into a backup file,
// and the restore of such a file in place of the live database.
#pragma once

#include "platform/DateTime.h"

#include <QString>

namespace dovra {

// The first row of BACKUP_INFO as the backup dialog reads it.
struct BackupInfoRow {
    bool exists = false;     // the table had a row
    int finishKbn = 0;       // BI_PG_FINISH_IKBN: 1 = back up at exit
    DateTime backupTime;     // BI_BACKUP_DATETIME, no date = none yet
    QString path, fileName;  // BI_BACKUP_PATH, BI_BACKUP_FILENAME
};

// Reads the row through UPD_IBQuery under the main transaction, which is
// rolled back afterwards. A database error propagates (after the rollback).
BackupInfoRow BackupInfoRead();

// Updates every row (`update`) or inserts one, commits and reopens the main
// connection. A database error rolls back and propagates.
void BackupInfoSave(bool update, int finishKbn, DateTime backupTime, const QString& path, const QString& fileName);

// The live database file (the path DBConnectString leads to).
QString LiveDatabaseFile();

// Whether two texts name one file: equal texts, or the same file on disk.
bool SameFileName(const QString& a, const QString& b);

// The backup file of a folder and a name: folder + "/" + name + ".FDB".
QString BackupFileOf(const QString& folder, const QString& name);

// The name the copy of a backup is written under until it is whole:
// target + ".part", beside the target, never offered by the restore dialog.
QString BackupPartFileOf(const QString& target);

// A consistent copy of the live database written to `target`. The copy is
// made under BackupPartFileOf(target) (a part file an earlier run left is
// removed first) and, only once it is whole and on the disk, takes the
// target's name in one step: an existing target stays as it is until then,
// so that a copy that fails or is cut short (a power cut, the program
// killed) leaves the previous backup under its own name. An old copy
// `old` left by an earlier version's run goes once the new copy is in
// place. False with a reason in `error`.
bool BackupWithOldCopy(const QString& target, const QString& old, QString& error);

// BackupWithOldCopy with the old copy target + ".old".
bool BackupDatabaseTo(const QString& target, QString& error);

enum class RestoreResult {
    Done,            // the live database is the restored file; the main connection is open on it
    LiveFile,        // the chosen file is the live database itself
    NotABackup,      // the chosen file is no whole database of this program; nothing changed
    OthersAttached,  // another machine uses the database; nothing changed
    Failed,          // the copy failed; the previous database is back in place and connected
};

// Restores `backupFile` in place of the live database. The file is checked
// (a file whose making was cut short, still shut down as gbak leaves a file
// it restores into until its last step, or cut short itself, is no backup)
// and rebuilt beside the live file first; only then is the main connection
// closed, the database shut for every other user (refused while anyone is
// attached), the live file kept as "QXR.FDB.old" and the rebuilt one put in
// its place. The old file is deleted once the restored one opens; on any
// failure it is put back. `error` gets the tool's message on failure.
RestoreResult RestoreDatabaseFrom(const QString& backupFile, QString& error);

// What a restore cut short (the program killed, the power lost) leaves,
// put right at the start of the machine whose own file `liveFile` is (no
// restore of this data folder runs then): the live file that the swap had
// named "QXR.FDB.old" gets its name back when the live name is missing;
// the rebuilt "QXR.FDB.new" beside it and the work files
// "restore-<pid>.FDB" / ".fbk" of a process no longer running go. With
// no live file even then, "QXR.FDB.new" stays: it may be the only copy of
// the data. Errors are ignored (the start's checks say what is wrong with
// the file).
void ClearInterruptedRestore(const QString& liveFile);

// Brings the database behind `connectString` online after a shutdown (as
// gfix -online). False with the tool's message in `error`.
bool BringDatabaseOnline(const QString& connectString, QString& error);

// The number of attachments to the live database besides the connection
// the count opens for itself; -1 when it cannot be read.
int OtherAttachmentCount();
// The same, also leaving out the attachment `ownAttachment` (the main
// connection's, see MainAttachmentId); -1 when it cannot be read or
// `ownAttachment` is negative.
int OtherAttachmentCountBesides(qint64 ownAttachment);
// The attachment id of the main connection: 0 when it is closed, -1 when
// it cannot be read.
qint64 MainAttachmentId();

}  // namespace dovra
