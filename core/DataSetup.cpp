#include "core/DataSetup.h"

#include "core/DB_TABLE_CHECK.h"
#include "core/NetworkSettings.h"
#include "core/StartProblem.h"
#include "core/UBRA_DataControl.h"
#include "core/schema_sql.h"
#include "platform/IniFile.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <stdexcept>

namespace dovra {

const char* BaseSchemaSql() { return kBaseSchemaSql; }

void CreateDatabaseFile(const QString& path) {
    db::Database d;
    d.setUserName(DBUserName.toStdString());
    d.createDatabase(QFileInfo(path).absoluteFilePath().toStdString(), /*forcedWrites*/ false);
    d.executeScript(kBaseSchemaSql);
    d.setForcedWrites(true);
    d.close();
}

QString InstallationPathIni() {
    const QByteArray env = qgetenv("DOVRA_INSTALL_PATH_INI");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    return QStringLiteral(DOVRA_SOURCE_DIR "/resources/install/UBRA_Path.ini");
}

void PrepareDataRoot(const QString& dataRoot) {
    QString root = dataRoot.endsWith('/') ? dataRoot : dataRoot + '/';
    for (const QString& sub : {kConfigDir, kWorkDir, kPicDir, kDbDir}) {
        if (!QDir().mkpath(root + sub)) throw std::runtime_error("cannot create " + (root + sub).toStdString());
    }
    const QString cfg = root + kConfigDir + "/";
    if (!QFileInfo::exists(cfg + kPathIni)) {
        // The installation's own settings file comes first (accounts the
        // program uses are settings there, not part of the program).
        const QString supplied = InstallationPathIni();
        if (!supplied.isEmpty() && QFileInfo::exists(supplied)) QFile::copy(supplied, cfg + kPathIni);
        IniFile ini(cfg + kPathIni);
        ini.writeString("UBRA_SERVER_DBPATH", "path", kDbDir + "/QXR.FDB");
    }
    if (!QFileInfo::exists(cfg + kNtIni)) {
        IniFile ini(cfg + kNtIni);
        NtSettingsWrite(cfg + kNtIni, NtSettingsFor(NtMode::Parent, {}, {}, false));
    }
    if (!QFileInfo::exists(cfg + kEnvIni)) {
        IniFile ini(cfg + kEnvIni);
        ini.writeInteger("UBRA_WINDOW_STATE", "status", 0);
        ini.writeInteger("UBRA_GLASS_FRAME", "status", 0);
        ini.writeInteger("UBRA_KANA_GET", "status", 0);
    }
    const QString dbFile = root + kDbDir + "/QXR.FDB";
    if (!QFileInfo::exists(dbFile)) CreateDatabaseFile(dbFile);
}

void UpgradeDatabaseQuietly() {
    struct QuietNotice : SchemaNotice {
        void show() override {}
        void hide() override {}
    } notice;
    int result = kSchemaNothingDone;
    DBTableCheck(notice, result);
    if (result == kSchemaFailed) throw std::runtime_error("the database could not be brought to the current version");
}

void CreateCurrentDatabaseFile(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    {
        // Without synchronous writes while it is made: the upgrade steps
        // commit many times.
        db::Database d;
        d.setUserName(DBUserName.toStdString());
        d.createDatabase(file.toStdString(), /*forcedWrites*/ false);
        d.executeScript(kBaseSchemaSql);
        d.close();
    }
    TUBRAData* previous = UBRAData;
    try {
        TUBRAData data;
        UBRAData = &data;
        data.Connect(file);
        UpgradeDatabaseQuietly();
        data.UbraIBDatabase.close();
        UBRAData = previous;
    } catch (...) {
        UBRAData = previous;
        throw;
    }
    db::Database d;
    d.setUserName(DBUserName.toStdString());
    d.setDatabaseName(file.toStdString());
    d.setForcedWrites(true);
    d.close();
}

InitDataResult InitDataRoot(const QString& dataRoot, const QString& programFile, QString& problem) {
    problem.clear();
    const QString root = dataRoot.endsWith('/') ? dataRoot : dataRoot + '/';
    const QString cfg = root + kConfigDir + "/";
    const QString dbFile = root + kDbDir + "/QXR.FDB";
    bool isNew = !QFileInfo::exists(dbFile);
    for (const QString& ini : {kPathIni, kNtIni, kEnvIni})
        if (QFileInfo::exists(cfg + ini)) isNew = false;

    if (!isNew) {
        // The work folders hold nothing that could be lost.
        for (const QString& sub : {kWorkDir, kPicDir}) QDir().mkpath(root + sub);
        MainSettingsLoad(programFile, root);
        problem = DataFolderProblem(root, DatabaseFileOfConnectString());
        return problem.isEmpty() ? InitDataResult::Ready : InitDataResult::Refused;
    }

    // The database first, at the current version; then the settings that
    // name it. A database cut short by a failure is removed again.
    if (!QDir().mkpath(root + kDbDir)) throw std::runtime_error("cannot create " + (root + kDbDir).toStdString());
    try {
        CreateCurrentDatabaseFile(dbFile);
    } catch (...) {
        QFile::remove(dbFile);
        throw;
    }
    PrepareDataRoot(root);
    MainSettingsLoad(programFile, root);
    return InitDataResult::Created;
}

}  // namespace dovra
