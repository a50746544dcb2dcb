#include "core/DataSetup.h"

#include "BuildPaths.h"

#include "core/DB_TABLE_CHECK.h"
#include "core/NetworkSettings.h"
#include "core/StartProblem.h"
#include "core/UBRA_DataControl.h"
#include "core/X_Internet.h"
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

namespace {

// The sections and keys of an ini file in their order ("; " comments skipped).
QList<QPair<QString, QString>> IniKeys(const QString& file) {
    QList<QPair<QString, QString>> keys;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return keys;
    QString section;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        QString line = QString::fromUtf8(raw);
        if (line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && !section.isEmpty()) keys.append({section, line.left(eq).trimmed()});
    }
    return keys;
}

// A key's presence, also with an empty value.
bool HasKey(const QString& file, const QString& section, const QString& key) {
    for (const auto& [s, k] : IniKeys(file))
        if (s.compare(section, Qt::CaseInsensitive) == 0 && k.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

QStringList AddMissingSettings(const QString& supplied, const QString& target, bool* ok) {
    if (ok) *ok = true;
    QStringList added;
    const IniFile from(supplied);
    IniFile to(target, IniFile::NewFile::OwnerOnly);
    for (const auto& [section, key] : IniKeys(supplied)) {
        if (HasKey(target, section, key)) continue;
        if (!to.writeString(section, key, from.readString(section, key))) {
            if (ok) *ok = false;
            continue;
        }
        added << section + "/" + key;
    }
    return added;
}

QList<QPair<QString, QStringList>> RequiredPathSettings() {
    // The keys the start's checks name (DatabaseLoginProblem, FtpAccountProblem).
    return {{kDBLoginSection, kDBLoginKeys}, {kFtpSection, kFtpAccountKeys}};
}

QStringList FillEmptyRequiredSettings(const QString& supplied, const QString& target, bool* ok) {
    if (ok) *ok = true;
    QStringList filled;
    const IniFile from(supplied);
    IniFile to(target, IniFile::NewFile::OwnerOnly);
    for (const auto& [section, keys] : RequiredPathSettings()) {
        for (const QString& key : keys) {
            // Only a key that is there with nothing in it (a missing one is
            // added with the others), and only with a value to give.
            if (!HasKey(target, section, key) || !to.readString(section, key).isEmpty()) continue;
            const QString value = from.readString(section, key);
            if (value.isEmpty()) continue;
            if (!to.writeString(section, key, value)) {
                if (ok) *ok = false;
                continue;
            }
            filled << section + "/" + key;
        }
    }
    return filled;
}

QStringList CompletePathSettings(const QString& supplied, const QString& target) {
    bool added = true, filled = true;
    QStringList lines;
    // "SECTION/key" as the user finds it in the file and in the start's message.
    auto line = [](const QString& what, const QString& sectionKey) {
        const qsizetype slash = sectionKey.indexOf(u'/');
        return what + QStringLiteral(": [") + sectionKey.left(slash) + QStringLiteral("] ") + sectionKey.mid(slash + 1);
    };
    for (const QString& k : AddMissingSettings(supplied, target, &added)) lines << line(QStringLiteral("added"), k);
    for (const QString& k : FillEmptyRequiredSettings(supplied, target, &filled))
        lines << line(QStringLiteral("filled"), k);
    if (!added || !filled) throw std::runtime_error("cannot write " + target.toStdString());
    return lines;
}

namespace {

// A copy of the installation's settings file that only its owner can read
// (created so: the passwords are never readable by others, not even for a
// moment).
void CopyOwnerOnly(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + from.toStdString());
    const QByteArray content = in.readAll();
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        out.write(content) != content.size() || !out.flush())
        throw std::runtime_error("cannot write " + to.toStdString());
}

}  // namespace

void PrepareDataRoot(const QString& dataRoot, QStringList* changes) {
    QString root = dataRoot.endsWith('/') ? dataRoot : dataRoot + '/';
    for (const QString& sub : {kConfigDir, kWorkDir, kPicDir, kDbDir}) {
        if (!QDir().mkpath(root + sub)) throw std::runtime_error("cannot create " + (root + sub).toStdString());
    }
    const QString cfg = root + kConfigDir + "/";
    // The installation's own settings file comes first (accounts the program
    // uses are settings there, not part of the program).
    const QString supplied = InstallationPathIni();
    const bool haveSupplied = !supplied.isEmpty() && QFileInfo::exists(supplied);
    if (!QFileInfo::exists(cfg + kPathIni)) {
        if (haveSupplied) CopyOwnerOnly(supplied, cfg + kPathIni);
        IniFile ini(cfg + kPathIni, IniFile::NewFile::OwnerOnly);
        if (!ini.writeString("UBRA_SERVER_DBPATH", "path", kDbDir + "/QXR.FDB"))
            throw std::runtime_error("cannot write " + (cfg + kPathIni).toStdString());
    } else if (haveSupplied) {
        const QStringList lines = CompletePathSettings(supplied, cfg + kPathIni);
        if (changes) *changes += lines;
    }
    if (const QStringList missing = DatabaseLoginLoad(cfg + kPathIni); !missing.isEmpty())
        throw std::runtime_error(MissingSettingsMessage(cfg + kPathIni, kDBLoginSection, missing).toStdString());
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

InitDataResult InitDataRoot(const QString& dataRoot, const QString& programFile, QString& problem,
                            QStringList* settingsChanged) {
    problem.clear();
    // An empty name would put the data folder into the root of the file system.
    if (dataRoot.trimmed().isEmpty()) throw std::invalid_argument("no data folder named");
    const QString root = dataRoot.endsWith('/') ? dataRoot : dataRoot + '/';
    const QString cfg = root + kConfigDir + "/";
    const QString dbFile = root + kDbDir + "/QXR.FDB";
    bool isNew = !QFileInfo::exists(dbFile);
    for (const QString& ini : {kPathIni, kNtIni, kEnvIni})
        if (QFileInfo::exists(cfg + ini)) isNew = false;

    if (!isNew) {
        // The work folders hold nothing that could be lost.
        for (const QString& sub : {kWorkDir, kPicDir}) QDir().mkpath(root + sub);
        // Keys of the installation's settings file that the folder's lacks (a
        // folder made by an earlier version) are added; its own values stay.
        // The required keys the folder's file has empty get the installation's
        // values; the passwords in it are for its owner only.
        const QString supplied = InstallationPathIni();
        if (QFileInfo::exists(cfg + kPathIni)) {
            if (!supplied.isEmpty() && QFileInfo::exists(supplied)) {
                const QStringList lines = CompletePathSettings(supplied, cfg + kPathIni);
                if (settingsChanged) *settingsChanged += lines;
            }
            QFile::setPermissions(cfg + kPathIni, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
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
