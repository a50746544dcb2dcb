#include "tests/support/DataRootFixture.h"

#include "core/DB_TABLE_CHECK.h"
#include "core/DB_TABLE_UPDATE.h"
#include "core/DataSetup.h"
#include "core/Messages.h"
#include "platform/SystemInfo.h"
#include "platform/db/Database.h"
#include "tests/support/TempDir.h"

#include <QCryptographicHash>
#include <QFile>
#include <QDir>
#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace dovra::test {

namespace {
QString TemplateFolder() { return QDir::tempPath() + "/dovra-test-templates-" + QString::number(getuid()); }
}  // namespace

void MakeEmptyDatabase(const QString& path) {
    // One template per schema version, shared by every test process of this
    // user (made under a temporary name, then renamed into place).
    static std::once_flag once;
    static QString templ;
    std::call_once(once, [] {
        const QByteArray made = QByteArray(BaseSchemaSql()) + QByteArray::number(db::kNewDatabasePageSize);
        QByteArray hash = QCryptographicHash::hash(made, QCryptographicHash::Sha1).toHex().left(12);
        QString dir = TemplateFolder();
        QDir().mkpath(dir);
        templ = dir + "/base-" + QString::fromLatin1(hash) + ".fdb";
        if (QFileInfo::exists(templ)) return;
        QString tmp = dir + "/making-" + QString::number(getpid()) + ".fdb";
        QFile::remove(tmp);
        CreateDatabaseFile(tmp);
        {
            // Tests need no synchronous writes; the copies inherit the setting.
            db::Database d;
            d.setUserName(DBUserName.toStdString());
            d.setDatabaseName(tmp.toStdString());
            d.setForcedWrites(false);
            d.close();
        }
        if (!QFile::rename(tmp, templ)) QFile::remove(tmp);  // another process was first
    });
    QFile::remove(path);
    if (!QFile::copy(templ, path)) throw std::runtime_error("cannot copy the template database");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

QString BuildTemplatePath(const QString& prefix, const QByteArray& extra) {
    struct stat st{};
    QByteArray id = QByteArray(BaseSchemaSql()) + QByteArray::number(db::kNewDatabasePageSize) + extra;
    if (::stat("/proc/self/exe", &st) == 0)
        id += QByteArray::number(qlonglong(st.st_size)) + ":" + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) +
              ":" + QByteArray::number(qlonglong(st.st_mtim.tv_nsec)) + ":" +
              QFileInfo("/proc/self/exe").symLinkTarget().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(id, QCryptographicHash::Sha1).toHex().left(16);
    return TemplateFolder() + "/" + prefix + "-" + QString::fromLatin1(hash) + ".fdb";
}

void KeepTemplate(const QString& path, const QString& templ, int maxAgeSecs) {
    const QString dir = QFileInfo(templ).path();
    QDir().mkpath(dir);
    // The name up to its hash: the same kind of template of other builds.
    const QString name = QFileInfo(templ).fileName();
    const QString kind = name.left(name.lastIndexOf('-') + 1) + "*.fdb";
    const QDateTime before = QDateTime::currentDateTime().addSecs(-maxAgeSecs);
    for (QDirIterator it(dir, {kind}, QDir::Files); it.hasNext();) {
        const QString f = it.next();
        if (f != templ && QFileInfo(f).lastModified() < before) QFile::remove(f);
    }
    const QString tmp = dir + "/making-" + QString::number(getpid()) + ".fdb";
    QFile::remove(tmp);
    if (!QFile::copy(path, tmp)) return;
    if (!QFile::rename(tmp, templ)) QFile::remove(tmp);  // another process was first
}

bool CopyTemplate(const QString& templ, const QString& to) {
    if (!QFileInfo::exists(templ)) return false;
    QFile::remove(to);
    if (!QFile::copy(templ, to)) throw std::runtime_error("cannot copy the template database");
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

namespace {

// The upgraded template of this build of the test program: the upgrade steps
// are its code. The templates of other builds made more than an hour ago go
// (the folder is in memory where it can be, tests/support/TestFolders.h, and
// each build leaves one; a build whose template went makes it again).
QString UpgradedTemplatePath() {
    static const QString path = BuildTemplatePath("upgraded");
    return path;
}
constexpr int kUpgradedKeptSecs = 3600;

// The settings files a new data root gets (PrepareDataRoot), written once
// per process for each content of the installation's settings file and then
// copied: PrepareDataRoot writes each key through its own QSaveFile, which
// cost a test more than its copy of the database. PrepareDataRoot still runs
// on the copies (it reads the login and adds what is missing).
void CopySettingsFiles(const QString& root) {
    static std::map<QByteArray, std::unique_ptr<TempDir>> made;
    const QString supplied = InstallationPathIni();
    QByteArray key = supplied.toUtf8() + '\n';
    if (QFile f(supplied); f.open(QIODevice::ReadOnly)) key += f.readAll();
    else key += "(none)";
    std::unique_ptr<TempDir>& templ = made[key];
    if (!templ) {
        auto dir = std::make_unique<TempDir>();
        const QString r = QString::fromStdString(dir->str()) + "/QXR_USERDATA/";
        QDir().mkpath(r + kDbDir);
        MakeEmptyDatabase(r + kDbDir + "/QXR.FDB");  // PrepareDataRoot would make one
        PrepareDataRoot(r);
        templ = std::move(dir);
    }
    const QString from = QString::fromStdString(templ->str()) + "/QXR_USERDATA/" + kConfigDir + "/";
    const QString to = root + kConfigDir + "/";
    QDir().mkpath(to);
    // A file that is there already stays, as PrepareDataRoot leaves it (a
    // test that sets up twice in one data root).
    for (const QString& name : QDir(from).entryList(QDir::Files))
        if (!QFileInfo::exists(to + name) && !QFile::copy(from + name, to + name))
            throw std::runtime_error("cannot copy the settings template");
}

}  // namespace

bool CopyUpgradedDatabase(const QString& path) { return CopyTemplate(UpgradedTemplatePath(), path); }

void DataRootFixture::SetUp() { PrepareAndConnect(false); }

void DataRootFixture::SetUpUpgraded() {
    const QString db = QString::fromStdString(dir_.str()) + "/QXR_USERDATA/" + kDbDir + "/QXR.FDB";
    QDir().mkpath(QFileInfo(db).path());
    if (CopyUpgradedDatabase(db)) {
        PrepareAndConnect(true);
        return;
    }
    PrepareAndConnect(false);
    {
        RecordingMessages quiet;
        for (DBUpdateStep step : kDBUpdateSteps) ASSERT_TRUE(DBUpdateRun(step)) << quiet.messages.join("\n").toStdString();
    }
    // Kept with no connection on the file, then connected again as a test
    // that copied the template is.
    UBRAData = nullptr;
    data_.reset();
    KeepTemplate(db, UpgradedTemplatePath(), kUpgradedKeptSecs);
    data_ = std::make_unique<TUBRAData>();
    UBRAData = data_.get();
    UBRAData->Connect(DBConnectString);
}

void DataRootFixture::PrepareAndConnect(bool dbReady) {
    QString r = QString::fromStdString(dir_.str()) + "/QXR_USERDATA/";
    setenv("DOVRA_DATA_ROOT", r.toLocal8Bit().constData(), 1);
    QDir().mkpath(r + kDbDir);
    if (!dbReady) MakeEmptyDatabase(r + kDbDir + "/QXR.FDB");
    CopySettingsFiles(r);
    PrepareDataRoot(r);
    MainSettingsLoad(programFilePath(), r);
    // The tests' machines are told apart by their names alone (MyPCName);
    // a test of two users on one machine sets MyLockUser itself.
    MyLockUser.clear();
    data_ = std::make_unique<TUBRAData>();
    UBRAData = data_.get();
    UBRAData->Connect(DBConnectString);
}

void DataRootFixture::TearDown() {
    UBRAData = nullptr;
    data_.reset();
}

std::unique_ptr<db::Database> DataRootFixture::OpenSecondConnection() const {
    auto d = std::make_unique<db::Database>();
    d->setUserName(DBUserName.toStdString());
    d->setPassword(DBPassword.toStdString());
    d->setDatabaseName(DBConnectString.toStdString());
    d->open();
    return d;
}

void DataRootFixture::Exec(const QString& sql) { UBRAData->UbraIBDatabase.executeImmediate(sql.toStdString()); }

namespace {
// The first column of the first row `sql` reads on `d`, as text.
QString ScalarOnConnection(db::Database& d, const QString& sql) {
    db::Transaction t(&d);
    t.start();
    db::Query q(&d, &t);
    q.setSQL(sql.toStdString());
    q.open();
    QString v = q.eof() ? QString() : q.field(0).asQString();
    q.close();
    t.rollback();
    return v;
}
}  // namespace

QString DataRootFixture::Scalar(const QString& sql) { return ScalarOnConnection(UBRAData->UbraIBDatabase, sql); }

QString ScalarIn(const QString& database, const QString& sql) {
    db::Database d;
    d.setUserName(DBUserName.toStdString());
    d.setPassword(DBPassword.toStdString());
    d.setDatabaseName(database.toStdString());
    d.open();
    return ScalarOnConnection(d, sql);
}

void UpgradeQuietly() {
    RecordingMessages rec;
    struct Quiet : SchemaNotice {
        void show() override {}
        void hide() override {}
    } notice;
    int result = -1;
    DBTableCheck(notice, result);
    EXPECT_EQ(result, kSchemaUpgraded);
    EXPECT_TRUE(rec.all.isEmpty()) << rec.all.join("\n").toStdString();
}

}  // namespace dovra::test
