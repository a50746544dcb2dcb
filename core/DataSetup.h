// Preparing a data root: its folders, the three settings files of a parent
// machine and an empty database made from the base schema.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace dovra {

// The base schema as shipped with the program.
const char* BaseSchemaSql();

// The settings file the installation supplies for a new data folder
// ($DOVRA_INSTALL_PATH_INI, else resources/install/UBRA_Path.ini of the build's sources).
QString InstallationPathIni();

// Writes into `target` every key of `supplied` (an ini file) that `target`
// lacks, in its section; values `target` has are never changed. Returns the
// keys added as "SECTION/key" (values are not named). False in `ok` when
// `target` could not be written.
QStringList AddMissingSettings(const QString& supplied, const QString& target, bool* ok = nullptr);

// The keys of "UBRA_Path.ini" that must hold a value, by section: those the
// program names at the start when they are missing or empty (the database
// login, the maker's FTP account).
QList<QPair<QString, QStringList>> RequiredPathSettings();

// Writes into `target` the value `supplied` has for every required key
// (RequiredPathSettings) whose value `target` has, but empty. Any other
// empty value is left alone (emptied on purpose, say). Returns the keys
// filled as "SECTION/key"; false in `ok` when `target` could not be written.
QStringList FillEmptyRequiredSettings(const QString& supplied, const QString& target, bool* ok = nullptr);

// Brings an existing "UBRA_Path.ini" up to the installation's file: the
// keys it lacks are added, the required ones it has empty are filled.
// Returns one line a change, "added: [SECTION] key" or "filled: [SECTION]
// key" (never a value). Throws std::runtime_error when `target` cannot be
// written.
QStringList CompletePathSettings(const QString& supplied, const QString& target);

// Makes the folders and, where missing, the settings files and the database
// "QXR_EX_DB/QXR.FDB". A new "UBRA_Path.ini" is a copy of the installation's,
// readable and writable by its owner only (it holds passwords); an existing
// one is completed (CompletePathSettings: a folder made by an earlier
// version lacks the database login and the FTP account). The database login
// is then read from it (DBUserName, DBPassword). Other values and existing
// files are left as they are. `changes` (when given) receives the lines of
// CompletePathSettings. Throws
// std::runtime_error (or db::DbError) when something cannot be made, or
// when the settings file still lacks the database login (the message names
// the file and the keys).
void PrepareDataRoot(const QString& dataRoot, QStringList* changes = nullptr);

// Creates a database file from the base schema (the file must not exist).
void CreateDatabaseFile(const QString& path);

// Creates a database file at the current schema version: the base schema
// and every upgrade step (the file must not exist). Forced writes are
// switched on once it is made.
void CreateCurrentDatabaseFile(const QString& path);

// Brings the database of the connected data module (UBRAData) to the
// current schema version: the upgrade steps it still needs, without a
// notice. Throws std::runtime_error when a step fails.
void UpgradeDatabaseQuietly();

// What the maintenance tool's "init-data" did with a data folder.
enum class InitDataResult {
    Created,  // a new folder: folders, settings files and a database at the current version
    Ready,    // an existing folder whose settings and database are in place
    Refused,  // an existing folder with something missing: `problem` says what; nothing was made
};

// Prepares a data folder for the program. Only a new folder (none of the
// three settings files and no database file) is filled: a folder whose
// settings exist never gets a database in place of a missing one, and a
// folder with a database never gets settings made up for it. An existing
// folder is checked as the program's start checks it (the settings file
// that names the database, the database file on this machine); its
// "UBRA_Path.ini" is completed first (CompletePathSettings, the lines going
// to `settingsChanged` when given) and made readable by its owner only.
// An empty or blank `dataRoot` is refused (std::invalid_argument) before
// anything is made.
// Throws std::runtime_error (or db::DbError) when making a new folder fails.
InitDataResult InitDataRoot(const QString& dataRoot, const QString& programFile, QString& problem,
                            QStringList* settingsChanged = nullptr);

}  // namespace dovra
