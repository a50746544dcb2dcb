// The copy of the database made when the program ends on the parent machine,
// and the backup-time stamp of the backup settings row.
#pragma once

#include "core/FirebirdTools.h"

#include <QString>

namespace dovra {

// Sets BACKUP_INFO's backup time to now on the main connection, commits and
// reopens the main connection. False (after a rollback) on any error.
bool BackUpDate_DateOnly();

// DatabaseOnlineCopy (core/FirebirdTools.h) makes the copy.

// The exit backup into BackupPath / BackupFileName + ".FDB" (BackupWithOldCopy:
// an existing copy keeps its name until the new copy is whole, also when the
// copy fails or is cut short; a "FDB.old" an earlier version left goes after
// a copy). `ExitErrorMsg` receives the text to show on failure.
bool ExitBackup(QString& ExitErrorMsg);

struct ExitBackupOutcome {
    bool timeRecorded = false;  // the backup time was written
    bool copied = false;        // the copy was made
};
// The backup at exit with its time: the backup time is set to now before
// the copy (so that the copy holds it), then ExitBackup runs; when the copy
// fails, the time of the backup before is put back.
ExitBackupOutcome ExitBackupWithTime(QString& ExitErrorMsg);

// "[ネットワーク設定：…]" text of the network-status panel.
QString NetworkStatusText();

}  // namespace dovra
