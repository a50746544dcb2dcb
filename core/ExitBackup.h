// The copy of the database made when the program ends on the parent machine,
// and the backup-time stamp of the backup settings row.
#pragma once

#include <QString>

namespace dovra {

// Sets BACKUP_INFO's backup time to now on the main connection, commits and
// reopens the main connection. False (after a rollback) on any error.
bool BackUpDate_DateOnly();

// A consistent copy of the live database taken through the engine's own
// online backup (never a plain copy of a file being written), restored into
// `target`. False with a message in `error` when it fails.
bool DatabaseOnlineCopy(const QString& connectString, const QString& target, QString& error);

// The exit backup into BackupPath / BackupFileName + ".FDB". An existing copy
// is kept as BackupFileName + "FDB.old" until the new copy succeeded, and
// restored when it failed. `ExitErrorMsg` receives the text to show on failure.
bool ExitBackup(QString& ExitErrorMsg);

// "[ネットワーク設定：…]" text of the network-status panel.
QString NetworkStatusText();

}  // namespace dovra
