#include "tests/support/DataRootFixture.h"

#include "core/DataSetup.h"
#include "platform/SystemInfo.h"
#include "platform/db/Database.h"

#include <QCryptographicHash>
#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <mutex>

#include <unistd.h>

namespace dovra::test {

void MakeEmptyDatabase(const QString& path) {
    // One template per schema version, shared by every test process of this
    // user (made under a temporary name, then renamed into place).
    static std::once_flag once;
    static QString templ;
    std::call_once(once, [] {
        const QByteArray made = QByteArray(BaseSchemaSql()) + QByteArray::number(db::kNewDatabasePageSize);
        QByteArray hash = QCryptographicHash::hash(made, QCryptographicHash::Sha1).toHex().left(12);
        QString dir = QDir::tempPath() + "/dovra-test-templates-" + QString::number(getuid());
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

void DataRootFixture::SetUp() {
    QString r = QString::fromStdString(dir_.str()) + "/QXR_USERDATA/";
    setenv("DOVRA_DATA_ROOT", r.toLocal8Bit().constData(), 1);
    QDir().mkpath(r + kDbDir);
    MakeEmptyDatabase(r + kDbDir + "/QXR.FDB");
    PrepareDataRoot(r);
    MainSettingsLoad(programFilePath(), r);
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

QString DataRootFixture::Scalar(const QString& sql) {
    db::Transaction t(&UBRAData->UbraIBDatabase);
    t.start();
    db::Query q(&UBRAData->UbraIBDatabase, &t);
    q.setSQL(sql.toStdString());
    q.open();
    QString v = q.eof() ? QString() : q.field(0).asQString();
    q.close();
    t.rollback();
    return v;
}

}  // namespace dovra::test
