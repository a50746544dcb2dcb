// Preparing a data root: its folders, the three settings files of a parent
// machine and an empty database made from the base schema.
#pragma once

#include <QString>

namespace dovra {

// The base schema as shipped with the program.
const char* BaseSchemaSql();

// Makes the folders and, where missing, the settings files and the database
// "QXR_EX_DB/QXR.FDB". Existing files are left as they are. Throws
// std::runtime_error (or db::DbError) when something cannot be made.
// The settings file the installation supplies for a new data folder
// ($DOVRA_INSTALL_PATH_INI, else resources/install/UBRA_Path.ini of the build's sources).
QString InstallationPathIni();

void PrepareDataRoot(const QString& dataRoot);

// Creates a database file from the base schema (the file must not exist).
void CreateDatabaseFile(const QString& path);

}  // namespace dovra
