// Preparing a data root: its folders, the three settings files of a parent
// machine and an empty database made from the base schema.
#pragma once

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

// Makes the folders and, where missing, the settings files and the database
// "QXR_EX_DB/QXR.FDB". A new "UBRA_Path.ini" is a copy of the installation's;
// an existing one gets the keys of the installation's file it lacks (a
// folder made by an earlier version lacks the database login and the FTP
// account). The database login is then read from it (DBUserName,
// DBPassword). Existing values and files are left as they are. Throws
// std::runtime_error (or db::DbError) when something cannot be made, or
// when the settings file still lacks the database login (the message names
// the file and the keys).
void PrepareDataRoot(const QString& dataRoot);

// Creates a database file from the base schema (the file must not exist).
void CreateDatabaseFile(const QString& path);

}  // namespace dovra
