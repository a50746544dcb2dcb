// What stops the start on this machine's own database, said so that the user
// (or the administrator) can act on it: the data folder that cannot be
// written, the database file that cannot be opened and why, the damaged
// database file and its backup, another user holding the file in-process.
// The network question of the start-up chain stays for a child or server
// set-up whose host does not answer.
#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <string>

namespace dovra {

namespace db {
class Database;
class DbError;
}

// How the start's connection ended.
enum class StartConnect {
    Connected,
    LocalProblem,  // this machine's own data folder or database file: `message` says what
    Unreachable,   // a host of a child or server set-up: the network question applies
};

// Connects the main connection for the start. A data folder whose
// "UBRA_Path.ini" lacks the database login gets LocalProblem with the message
// naming the file and the keys. A file opened in-process is connected and
// checked by InProcessDatabaseProblem, a failure explained in `message`
// (ending with the program's end notice).
// On the parent machine (its own file, in-process or through its own server)
// what a restore cut short left is put right first (ClearInterruptedRestore),
// and a file it left shut down is brought online and connected.
// A failed connection is judged by ConnectFailureAtStart.
StartConnect ConnectAtStart(QString& message);

// This machine's database file in a resolved connection string (`target`
// and `embedded` as db::Database::resolveConnectString gives them): the path
// opened in-process, or the path of "Localhost:path" that this machine's own
// server opens (`throughServer` true); "" for a server on another host.
QString OwnDatabaseFile(const std::string& target, bool embedded, bool& throughServer);

// Whether an error says the server could not be reached or talked to (no
// answer, refused, the connection lost), as opposed to the server's refusal
// of the database or the login.
bool IsNetworkError(const db::DbError& e);

// What a failed start connection means. `file` is this machine's database
// file (OwnDatabaseFile), "" for a server on another host: that host, or a
// local server that cannot be reached, is Unreachable (the network
// question). Otherwise the failure is this machine's own (LocalProblem): the
// data folder and file checks (without this user's own rights to the file
// when the local server opens it), the damaged file, or the file with the
// error text; through the local server also the reminder that the server's
// user must be able to read and write the file and its folder.
StartConnect ConnectFailureAtStart(const QString& file, bool throughServer, const std::exception& e,
                                   QString& message);

// The settings file that says where the database is: "UBRA_Path.ini" of the
// data folder must exist, be readable and name the database's path
// ([UBRA_SERVER_DBPATH] path). The message names the file (and the key);
// empty when nothing is wrong or when the data folder itself is missing
// (LocalStartProblem says so).
QString SettingsStartProblem(const QString& dataRoot);

// The checks before an in-process connection; empty when nothing is wrong.
// `dataRoot` must be writable; `dbFile` must exist, be readable and writable,
// and start with a database header whose page size divides the file's size.
QString LocalStartProblem(const QString& dataRoot, const QString& dbFile);

// This machine's database file opened in-process, checked as the start
// checks it: the data folder and the file (LocalStartProblem's checks), the
// connection `attach` makes on `d` (another user's program holding the
// file, a damaged file, else the engine's reason) and a file cut short
// (DatabaseCutShort). Empty when nothing is wrong, `d` then connected;
// otherwise the text without the program's end notice. `attach` throws what
// the connection throws.
QString InProcessDatabaseProblem(const QString& dataRoot, const QString& dbFile, db::Database& d,
                                 const std::function<void()>& attach);

// The start's checks without the program's end notice (for the maintenance
// tool): the settings, then, when `dbFile` is not empty, the file opened
// in-process as the start opens it (InProcessDatabaseProblem) and closed
// again. Nothing is put right (a restore cut short is the program's to
// clear: no restore may run while it starts).
QString DataFolderProblem(const QString& dataRoot, const QString& dbFile);

// Whether an engine error says the database file is damaged (not a
// database, cut short, pages that make no sense).
bool IsDamageError(const db::DbError& e);

// "The database file is damaged", naming the file and, when one exists,
// the backup to restore from.
QString DamagedDatabaseMessage(const QString& dbFile);

// The backup of the database that a restore would use, "" when none exists:
// the file of the last backup at exit, or the backup the settings row names.
QString KnownBackupFile();
// Remembers the file of a successful backup at exit (UBRA_Path.ini,
// [UBRA_BACKUP] lastfile), so that a damaged database still finds it.
void RememberBackupFile(const QString& file);

// Whether the database file `file` that `d` is attached to was cut short:
// its own tables name pages beyond the end of the file. A database error
// reading them propagates.
bool DatabaseCutShort(db::Database& d, const QString& file);

// The message for a failed schema check at start: the damaged-file message
// when the error says so, the general system error otherwise.
QString SchemaFailureMessage(const db::DbError* e);

// The path of the database file in DBConnectString ("" when none).
QString DatabaseFileOfConnectString();

inline const QString kStartEndNotice = QStringLiteral("「Dovra工事」を終了します。");

}  // namespace dovra
