// What the start says when this machine's own data folder or database file
// is the problem: the folder or file, the reason, a damaged file with its
// backup; the network question only where a host does not answer.
#include "core/StartProblem.h"
#include "core/StartupChain.h"
#include "core/UBRA_DataControl.h"
#include "platform/SystemInfo.h"
#include "tests/support/DataRootFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace dovra;
namespace fs = std::filesystem;

namespace {

const QString kDamaged = QStringLiteral("データベースファイルが破損しています。\r\n\r\nファイル：");
const QString kEnd = QStringLiteral("\r\n\r\n「Dovra工事」を終了します。");

class StartProblemTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        UBRAData->UbraIBDatabase.close();
        db_ = root() + "QXR_EX_DB/QXR.FDB";
    }
    void Cut(qint64 size) { ASSERT_TRUE(QFile::resize(db_, size)); }
    StartConnect Connect(QString& msg) { return ConnectAtStart(msg); }
    QString db_;
};

TEST_F(StartProblemTest, HealthyDatabaseConnects) {
    QString msg = "stale";
    EXPECT_EQ(Connect(msg), StartConnect::Connected);
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_TRUE(UBRAData->UbraIBDatabase.connected());
}

// A file cut in half (anywhere, or at a page boundary), garbage or empty is
// reported as damaged, naming the file; no upgrade step ever runs on it.
TEST_F(StartProblemTest, DamagedFilesAreNamedAsDamaged) {
    const qint64 size = QFileInfo(db_).size();
    const QByteArray original = [&] {
        QFile f(db_);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const struct { const char* what; std::function<void()> spoil; } cases[] = {
        {"cut in half", [&] { Cut(size / 2 + 123); }},
        {"cut at a page", [&] { Cut(size / db::kNewDatabasePageSize / 2 * db::kNewDatabasePageSize); }},
        // Cut where the engine's reads at the start run off the end: it says
        // the file is shorter than expected.
        {"cut at 1 MiB", [&] { Cut(1 << 20); }},
        {"cut at page 2", [&] { Cut(2 * db::kNewDatabasePageSize); }},
        {"cut at page 100", [&] { Cut(100 * db::kNewDatabasePageSize); }},
        {"garbage", [&] {
             QFile f(db_);
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
             QByteArray junk(300000, '\0');
             for (int i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 7919) ^ (i >> 3));
             f.write(junk);
         }},
        {"empty", [&] { Cut(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile f(db_);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(original);
        }
        c.spoil();
        QString msg;
        EXPECT_EQ(Connect(msg), StartConnect::LocalProblem);
        EXPECT_EQ(msg, kDamaged + db_ + QStringLiteral("\r\n\r\nバックアップは見つかりませんでした。") + kEnd);
        EXPECT_FALSE(UBRAData->UbraIBDatabase.connected());
    }
}

TEST_F(StartProblemTest, DamagedFilePointsToTheBackup) {
    const QString backup = root() + "backup/Backup.FDB";
    QDir().mkpath(root() + "backup");
    ASSERT_TRUE(QFile::copy(db_, backup));
    RememberBackupFile(backup);
    Cut(QFileInfo(db_).size() / 2 + 1);
    QString msg;
    EXPECT_EQ(Connect(msg), StartConnect::LocalProblem);
    EXPECT_EQ(msg, kDamaged + db_ + QStringLiteral("\r\n\r\nバックアップから復元してください。\r\nバックアップ：") + backup +
                       kEnd);
    // A backup that is gone is not pointed to.
    QFile::remove(backup);
    EXPECT_EQ(DamagedDatabaseMessage(db_), kDamaged + db_ + QStringLiteral("\r\n\r\nバックアップは見つかりませんでした。") + kEnd);
}

TEST_F(StartProblemTest, MissingFileIsNamedWithItsReason) {
    QFile::remove(db_);
    QString msg;
    EXPECT_EQ(Connect(msg), StartConnect::LocalProblem);
    EXPECT_EQ(msg, QStringLiteral("データベースファイルを開けません。\r\n\r\nファイル：") + db_ +
                       QStringLiteral("\r\n理由：見つかりません。") + kEnd);
}

// A child or server set-up whose host does not answer keeps the network question.
TEST_F(StartProblemTest, UnreachableHostIsNoLocalProblem) {
    DBConnectString = ":" + db_;  // a child without its parent's name
    QString msg;
    EXPECT_EQ(Connect(msg), StartConnect::Unreachable);
    EXPECT_TRUE(msg.isEmpty());
}

TEST(MainExitCode, FailedStartEndsNonZero) {
    StartErrorSW = false;
    EXPECT_EQ(MainExitCode(0), 0);
    StartErrorSW = true;
    EXPECT_EQ(MainExitCode(0), 1);
    StartErrorSW = false;
}

// ---- a data folder this user cannot write ------------------------------------

// Child helper: prints LocalStartProblem(DOVRA_DATA_ROOT, its database file).
TEST(StartProblemChild, DISABLED_Run) {
    const char* r = std::getenv("DOVRA_START_PROBLEM_CHILD");
    if (!r) GTEST_SKIP() << "child helper";
    const QString root = QString::fromLocal8Bit(r);
    std::printf("<<%s>>", LocalStartProblem(root, root + "QXR_EX_DB/QXR.FDB").toUtf8().constData());
    std::fflush(stdout);
    std::_Exit(0);
}

TEST_F(StartProblemTest, ReadOnlyDataFolderIsNamedWithItsReason) {
    // Root writes anywhere: the check then runs as another user (nobody).
    const bool asOther = ::geteuid() == 0;
    const QString self = QString::fromStdString(fs::read_symlink("/proc/self/exe").string());
    if (asOther) {
        if (QStandardPaths::findExecutable("setpriv").isEmpty()) GTEST_SKIP() << "setpriv is not installed";
        for (fs::path p = fs::path(self.toStdString()).parent_path(); p != p.root_path(); p = p.parent_path()) {
            struct stat st{};
            if (::stat(p.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0)
                GTEST_SKIP() << "the test program's folder " << p << " is closed to other users";
        }
    }
    const std::string top = dir_.str();
    const std::string data = root().toStdString();
    ::chmod(top.c_str(), 0755);
    for (const auto& e : fs::recursive_directory_iterator(top)) {
        if (asOther && ::chown(e.path().c_str(), 65534, 65534) != 0) FAIL() << "chown";
    }
    if (asOther && ::chown(top.c_str(), 65534, 65534) != 0) FAIL() << "chown";
    ::chmod(data.c_str(), 0555);

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DOVRA_START_PROBLEM_CHILD", root());
    p.setProcessEnvironment(env);
    if (asOther)
        p.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", self,
                            "--gtest_filter=StartProblemChild.DISABLED_Run", "--gtest_also_run_disabled_tests"});
    else
        p.start(self, {"--gtest_filter=StartProblemChild.DISABLED_Run", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(p.waitForFinished(30000));
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    out = out.mid(out.indexOf("<<") + 2);
    out = out.left(out.lastIndexOf(">>"));
    ::chmod(data.c_str(), 0755);
    QString folder = root();
    folder.chop(1);
    EXPECT_EQ(out, QStringLiteral("データフォルダーに書き込めません。\r\n\r\nフォルダー：") + folder +
                       QStringLiteral("\r\n理由：アクセスする権限がありません。") + kEnd)
        << p.readAllStandardError().toStdString();
}

}  // namespace
