// What the start says when this machine's own data folder or database file
// is the problem: the folder or file, the reason, a damaged file with its
// backup; the network question only where a host does not answer.
#include "core/StartProblem.h"
#include "core/BackupRestore.h"
#include "core/FirebirdTools.h"
#include "core/StartupChain.h"
#include "core/UBRA_DataControl.h"
#include "platform/SystemInfo.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QProcess>
#include <QStandardPaths>

#include <firebird/Interface.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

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

// A disk that filled while the engine added a page leaves part of that page
// at the end of the file; the database is sound and opens (it was taken for
// damaged, so the office could not start the program once space was freed).
TEST_F(StartProblemTest, PartOfAPageLeftAtTheEndByAFullDiskConnects) {
    for (const qint64 tail : {qint64(4096), qint64(db::kNewDatabasePageSize - 1), qint64(1)}) {
        SCOPED_TRACE(tail);
        const qint64 whole = QFileInfo(db_).size() / db::kNewDatabasePageSize * db::kNewDatabasePageSize;
        Cut(whole + tail);
        QString msg = "stale";
        EXPECT_EQ(Connect(msg), StartConnect::Connected);
        EXPECT_TRUE(msg.isEmpty()) << msg.toStdString();
        UBRAData->UbraIBDatabase.close();
        EXPECT_EQ(DataFolderProblem(root(), db_).toStdString(), "");
    }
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
        // The maintenance tool ("DovraAdmin init-data") refuses the same file
        // with the same words (a file cut short passed it).
        EXPECT_EQ(DataFolderProblem(root(), db_).toStdString(),
                  (kDamaged + db_ + QStringLiteral("\r\n\r\nバックアップは見つかりませんでした。")).toStdString());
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

// Where a resolved connection string leads: this machine's file in-process,
// this machine's file through its own server ("Localhost:" while a server
// answers), or another host.
TEST(OwnDatabaseFile, InProcessLocalServerOrAnotherHost) {
    const struct {
        const char* target;
        bool embedded;
        const char* file;
        bool throughServer;
    } cases[] = {
        {"/srv/Velmo Products/QXR_EX_DB/QXR.FDB", true, "/srv/Velmo Products/QXR_EX_DB/QXR.FDB", false},
        {"Localhost:/srv/Velmo Products/QXR_EX_DB/QXR.FDB", false, "/srv/Velmo Products/QXR_EX_DB/QXR.FDB", true},
        {"LOCALHOST:/srv/data/QXR.FDB", false, "/srv/data/QXR.FDB", true},
        {"oya-pc:/srv/data/QXR.FDB", false, "", false},
        {"oya-pc/3051:/srv/data/QXR.FDB", false, "", false},
        {":/srv/data/QXR.FDB", false, "", false},  // a child without its parent's name
        {"192.168.1.10:/srv/data/QXR.FDB", false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        bool throughServer = !c.throughServer;
        EXPECT_EQ(OwnDatabaseFile(c.target, c.embedded, throughServer), QString::fromUtf8(c.file));
        EXPECT_EQ(throughServer, c.throughServer);
    }
}

db::DbError StartProblemServerError(const std::string& text, long gds, std::vector<long> codes) {
    db::DbError e(text, -902, gds);
    e.codes = std::move(codes);
    return e;
}

const QString kServerOpens =
    QStringLiteral("\r\n\r\nこのファイルはこのコンピューターのFirebirdサーバーが開くため、"
                   "サーバーのユーザー（firebird）がこのファイルとそのフォルダーを読み書きできる必要があります。");

// A failed connection to this machine's own file through its own server is
// this machine's problem (the folder and file checks, else the server's own
// words and who must be able to read the file), never the question about the
// parent's network; a child's failure and a server that cannot be reached
// keep that question.
TEST_F(StartProblemTest, FailedConnectionIsLocalOnlyForThisMachinesFile) {
    const QString missing = root() + "QXR_EX_DB/NONE.FDB";
    const std::string openText = "I/O error during \"open\" operation for file \"" + db_.toStdString() +
                                 "\"\n-Error while trying to open file\n-Permission denied\n";
    const db::DbError denied = StartProblemServerError(openText, isc_io_error, {isc_io_error, isc_io_open_err});
    const db::DbError login = StartProblemServerError(
        "Your user name and password are not defined. Ask your database administrator to set up a Firebird login.",
        isc_login, {isc_login});
    const db::DbError refused = StartProblemServerError(
        "Unable to complete network request to host \"localhost\".\n-Failed to establish a connection.",
        isc_network_error, {isc_network_error, isc_net_connect_err});
    const db::DbError lost = StartProblemServerError("Error reading data from the connection.", isc_net_read_err,
                                                     {isc_network_error, isc_net_read_err});
    const db::DbError notDb = StartProblemServerError("file is not a valid database", isc_bad_db_format,
                                                      {isc_io_error, isc_bad_db_format});
    const std::runtime_error other("client library not found");
    const QString cannotOpen = QStringLiteral("データベースファイルを開けません。\r\n\r\nファイル：");
    const QString deniedReason = QStringLiteral("\r\n理由：I/O error during \"open\" operation for file \"") + db_ +
                                 QStringLiteral("\"\n-Error while trying to open file\n-Permission denied");
    const struct {
        const char* what;
        QString file;
        bool throughServer;
        const std::exception& error;
        StartConnect result;
        QString message;
    } cases[] = {
        {"parent, server cannot open the file", db_, true, denied, StartConnect::LocalProblem,
         cannotOpen + db_ + deniedReason + kServerOpens + kEnd},
        {"parent, server refuses the login", db_, true, login, StartConnect::LocalProblem,
         cannotOpen + db_ +
             QStringLiteral("\r\n理由：Your user name and password are not defined. Ask your database "
                            "administrator to set up a Firebird login.") +
             kServerOpens + kEnd},
        {"parent, other failure", db_, true, other, StartConnect::LocalProblem,
         cannotOpen + db_ + QStringLiteral("\r\n理由：client library not found") + kServerOpens + kEnd},
        {"parent, file missing", missing, true, denied, StartConnect::LocalProblem,
         cannotOpen + missing + QStringLiteral("\r\n理由：見つかりません。") + kEnd},
        {"parent, server says damaged", db_, true, notDb, StartConnect::LocalProblem,
         kDamaged + db_ + QStringLiteral("\r\n\r\nバックアップは見つかりませんでした。") + kEnd},
        {"parent, local server not reached", db_, true, refused, StartConnect::Unreachable, QString()},
        {"parent, local server connection lost", db_, true, lost, StartConnect::Unreachable, QString()},
        {"parent in-process", db_, false, denied, StartConnect::LocalProblem, cannotOpen + db_ + deniedReason + kEnd},
        {"child, server cannot open the file", QString(), false, denied, StartConnect::Unreachable, QString()},
        {"child, parent not reached", QString(), false, refused, StartConnect::Unreachable, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString msg = "stale";
        EXPECT_EQ(ConnectFailureAtStart(c.file, c.throughServer, c.error, msg), c.result);
        EXPECT_EQ(msg, c.message);
    }
}

// The error the client library really gives for a server port where nothing
// listens counts as not reached.
TEST_F(StartProblemTest, RefusedServerPortIsUnreachable) {
    // A port bound here but not listening: connections to it are refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len), 0);
    db::Database d;
    d.setDatabaseName("127.0.0.1/" + std::to_string(ntohs(a.sin_port)) + ":" + db_.toStdString());
    d.setUserName("SYSDBA");
    d.setPassword("masterkey");
    bool threw = false;
    try {
        d.open();
    } catch (const db::DbError& e) {
        threw = true;
        EXPECT_TRUE(IsNetworkError(e)) << e.what();
        QString msg = "stale";
        EXPECT_EQ(ConnectFailureAtStart(db_, true, e, msg), StartConnect::Unreachable);
        EXPECT_TRUE(msg.isEmpty());
    }
    ::close(fd);
    EXPECT_TRUE(threw);
}

TEST(MainExitCode, FailedStartEndsNonZero) {
    StartErrorSW = false;
    EXPECT_EQ(MainExitCode(0), 0);
    StartErrorSW = true;
    EXPECT_EQ(MainExitCode(0), 1);
    StartErrorSW = false;
}

// ---- a restore cut short ------------------------------------------------------

class StartAfterCutRestoreTest : public StartProblemTest {
protected:
    void SetUp() override {
        StartProblemTest::SetUp();
        UBRAData->UbraIBDatabase.open();
        Exec("insert into MASTER_CUST (CM_ID, CM_NAME) values (1, '髙橋建設')");
        UBRAData->UbraIBDatabase.close();
    }
    void TearDown() override {
        NtParentKbn = "parent";
        StartProblemTest::TearDown();
    }
    // The live file as the restore shuts it before the swap.
    void ShutFull() {
        QString err;
        ASSERT_TRUE(RunFirebirdTool("gfix", {"-shut", "full", "-attach", "0", ToolTargetOf(DBConnectString)}, err))
            << err.toStdString();
    }
    // The process number of a process that has ended.
    static qint64 EndedProcess() {
        QProcess p;
        p.start("true", {});
        EXPECT_TRUE(p.waitForStarted());
        const qint64 pid = p.processId();
        EXPECT_TRUE(p.waitForFinished());
        return pid;
    }
};

// A restore cut short (the program killed, the power lost) after it shut
// the live file down left every later start with "database … shutdown" and
// nothing that brought it back. The parent's start brings it online and
// opens it with its data, saying nothing; a child leaves it alone.
TEST_F(StartAfterCutRestoreTest, ParentStartOpensTheDatabaseARestoreLeftShutDown) {
    ShutFull();
    NtParentKbn = "child";
    QString msg;
    EXPECT_EQ(Connect(msg), StartConnect::LocalProblem);
    EXPECT_EQ(msg, QStringLiteral("データベースファイルを開けません。\r\n\r\nファイル：") + db_ +
                       QStringLiteral("\r\n理由：database ") + db_ + QStringLiteral(" shutdown") + kEnd);
    EXPECT_FALSE(UBRAData->UbraIBDatabase.connected());

    NtParentKbn = "parent";
    msg = "stale";
    EXPECT_EQ(Connect(msg), StartConnect::Connected);
    EXPECT_EQ(msg, "");
    EXPECT_EQ(Scalar("select list(CM_NAME) from MASTER_CUST"), "髙橋建設");
    EXPECT_EQ(Scalar("select MON$SHUTDOWN_MODE from MON$DATABASE"), "0");
    // Others can attach again (the second machine, the start's own second connection).
    EXPECT_EQ(test::ScalarIn(DBConnectString, "select count(*) from MASTER_CUST"), "1");
}

// What a killed restore left goes at the parent's next start: its work
// files (named after the process that made them, no longer running), the
// rebuilt file beside the live one, and a live file the swap had already
// renamed gets its name back. A child's start touches none of it.
TEST_F(StartAfterCutRestoreTest, ParentStartClearsWhatAKilledRestoreLeft) {
    const QString work = root() + kWorkDir + "/";
    const QString ended = QString::number(EndedProcess());
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QStringList files = {"restore-" + ended + ".FDB", "restore-" + ended + ".fbk", "restore-1.fbk",
                               "restore-" + self + ".fbk", "notes.txt"};
    for (const QString& f : files) test::WriteFile(work + f, "work");
    // Cut between the two renames of the swap: the live file, shut down,
    // is the old one; the rebuilt one is still beside it.
    ShutFull();
    ASSERT_TRUE(QFile::rename(db_, db_ + ".old"));
    test::WriteFile(db_ + ".new", "the rebuilt file");

    NtParentKbn = "child";
    QString msg;
    EXPECT_EQ(Connect(msg), StartConnect::LocalProblem);
    EXPECT_FALSE(QFile::exists(db_));
    EXPECT_TRUE(QFile::exists(db_ + ".old"));
    EXPECT_TRUE(QFile::exists(db_ + ".new"));
    QStringList all = files;
    all.sort();
    EXPECT_EQ(QDir(work).entryList(QDir::Files, QDir::Name), all);

    NtParentKbn = "parent";
    EXPECT_EQ(Connect(msg), StartConnect::Connected) << msg.toStdString();
    EXPECT_EQ(Scalar("select list(CM_NAME) from MASTER_CUST"), "髙橋建設");
    EXPECT_FALSE(QFile::exists(db_ + ".old"));
    EXPECT_FALSE(QFile::exists(db_ + ".new"));
    QStringList kept = {"restore-1.fbk", "restore-" + self + ".fbk", "notes.txt"};
    kept.sort();
    EXPECT_EQ(QDir(work).entryList(QDir::Files, QDir::Name), kept);
}

// The rebuilt file a cut restore left goes only where the live file is, its
// own or the old one given its name back. With neither it stays: it may be
// the only copy of the data (the live file lost, no old one to put back),
// and the start then says the live file is missing.
TEST_F(StartProblemTest, CutRestoreKeepsTheRebuiltFileWhenNoLiveFileIsLeft) {
    struct Case {
        const char* name;
        // The contents of QXR.FDB, QXR.FDB.old and QXR.FDB.new before and
        // after; "-" for no such file.
        const char *live, *old, *rebuilt;
        const char *liveAfter, *oldAfter, *rebuiltAfter;
    };
    const Case cases[] = {
        {"live and rebuilt", "live", "-", "rebuilt", "live", "-", "-"},
        {"live, old and rebuilt", "live", "old", "rebuilt", "live", "old", "-"},
        {"old and rebuilt", "-", "old", "rebuilt", "old", "-", "-"},
        {"rebuilt only", "-", "-", "rebuilt", "-", "-", "rebuilt"},
        {"old only", "-", "old", "-", "old", "-", "-"},
        {"nothing", "-", "-", "-", "-", "-", "-"},
    };
    const QString names[] = {db_, db_ + ".old", db_ + ".new"};
    auto contents = [&] {
        QStringList now;
        for (const QString& f : names) now << (QFile::exists(f) ? QString::fromUtf8(test::ReadFile(f)) : "-");
        return now.join(" | ");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* before[] = {c.live, c.old, c.rebuilt};
        for (int i = 0; i < 3; ++i) {
            QFile::remove(names[i]);
            if (QByteArray(before[i]) != "-") test::WriteFile(names[i], before[i]);
        }
        ClearInterruptedRestore(db_);
        EXPECT_EQ(contents().toStdString(),
                  std::string(c.liveAfter) + " | " + c.oldAfter + " | " + c.rebuiltAfter);
    }
}

// ---- a data folder this user cannot write ------------------------------------

// Child helper: prints LocalStartProblem(DOVRA_DATA_ROOT, its database file),
// or with DOVRA_START_PROBLEM_SERVER set, what a server's refusal to open that
// file through this machine's own server says.
TEST(StartProblemChild, DISABLED_Run) {
    const char* r = std::getenv("DOVRA_START_PROBLEM_CHILD");
    if (!r) GTEST_SKIP() << "child helper";
    const QString root = QString::fromLocal8Bit(r);
    const QString file = root + "QXR_EX_DB/QXR.FDB";
    QString text;
    if (std::getenv("DOVRA_START_PROBLEM_SERVER")) {
        DataRootPath = root;
        db::DbError denied("Permission denied", -902, isc_io_error);
        denied.codes = {isc_io_error, isc_io_open_err};
        ConnectFailureAtStart(file, true, denied, text);
    } else {
        text = LocalStartProblem(root, file);
    }
    std::printf("<<%s>>", text.toUtf8().constData());
    std::fflush(stdout);
    std::_Exit(0);
}

// Root writes anywhere: a check of rights then runs as another user
// (nobody). Why that cannot be done here, or empty.
std::string WhyNoOtherUser() {
    if (::geteuid() != 0) return {};
    if (QStandardPaths::findExecutable("setpriv").isEmpty()) return "setpriv is not installed";
    const fs::path self = fs::read_symlink("/proc/self/exe");
    for (fs::path p = self.parent_path(); p != p.root_path(); p = p.parent_path()) {
        struct stat st{};
        if (::stat(p.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0)
            return "the test program's folder " + p.string() + " is closed to other users";
    }
    return {};
}

// Runs the child helper on `root` (as nobody when `asOther`); its output.
QString RunStartProblemChildOn(const QString& root, bool asOther, bool serverOpens, QString* errors) {
    const QString self = QString::fromStdString(fs::read_symlink("/proc/self/exe").string());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DOVRA_START_PROBLEM_CHILD", root);
    if (serverOpens) env.insert("DOVRA_START_PROBLEM_SERVER", "1");
    p.setProcessEnvironment(env);
    if (asOther)
        p.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", self,
                            "--gtest_filter=StartProblemChild.DISABLED_Run", "--gtest_also_run_disabled_tests"});
    else
        p.start(self, {"--gtest_filter=StartProblemChild.DISABLED_Run", "--gtest_also_run_disabled_tests"});
    if (!p.waitForFinished(30000)) return QStringLiteral("(the child did not finish)");
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    out = out.mid(out.indexOf("<<") + 2);
    out = out.left(out.lastIndexOf(">>"));
    if (errors) *errors = QString::fromLocal8Bit(p.readAllStandardError());
    return out;
}

TEST_F(StartProblemTest, ReadOnlyDataFolderIsNamedWithItsReason) {
    const bool asOther = ::geteuid() == 0;
    if (const std::string why = WhyNoOtherUser(); !why.empty()) GTEST_SKIP() << why;
    const std::string top = dir_.str();
    const std::string data = root().toStdString();
    ::chmod(top.c_str(), 0755);
    for (const auto& e : fs::recursive_directory_iterator(top)) {
        if (asOther && ::chown(e.path().c_str(), 65534, 65534) != 0) FAIL() << "chown";
    }
    if (asOther && ::chown(top.c_str(), 65534, 65534) != 0) FAIL() << "chown";
    ::chmod(data.c_str(), 0555);

    QString errors;
    const QString out = RunStartProblemChildOn(root(), asOther, false, &errors);
    ::chmod(data.c_str(), 0755);
    QString folder = root();
    folder.chop(1);
    EXPECT_EQ(out, QStringLiteral("データフォルダーに書き込めません。\r\n\r\nフォルダー：") + folder +
                       QStringLiteral("\r\n理由：アクセスする権限がありません。") + kEnd)
        << errors.toStdString();
}

// A database file this user may not read or write, given to the server's
// user: in-process that is the fault; through this machine's own server it
// is not, and the server's words are shown.
TEST_F(StartProblemTest, OwnRightsToTheFileDoNotCountWhenTheServerOpensIt) {
    const bool asOther = ::geteuid() == 0;
    if (const std::string why = WhyNoOtherUser(); !why.empty()) GTEST_SKIP() << why;
    UBRAData->UbraIBDatabase.close();
    const std::string top = dir_.str();
    ::chmod(top.c_str(), 0755);
    if (asOther) {
        for (const auto& e : fs::recursive_directory_iterator(top))
            if (::chown(e.path().c_str(), 65534, 65534) != 0) FAIL() << "chown";
        if (::chown(top.c_str(), 65534, 65534) != 0) FAIL() << "chown";
        // The file stays another user's (root's), readable by its owner only.
        if (::chown(db_.toLocal8Bit().constData(), 0, 0) != 0) FAIL() << "chown";
        ::chmod(db_.toLocal8Bit().constData(), 0600);
    } else {
        ::chmod(db_.toLocal8Bit().constData(), 0);
    }
    QString errors;
    const QString inProcess = RunStartProblemChildOn(root(), asOther, false, &errors);
    const QString throughServer = RunStartProblemChildOn(root(), asOther, true, &errors);
    ::chmod(db_.toLocal8Bit().constData(), 0600);
    EXPECT_EQ(inProcess, QStringLiteral("データベースファイルを開けません（読み書きできません）。\r\n\r\nファイル：") + db_ +
                             QStringLiteral("\r\n理由：アクセスする権限がありません。") + kEnd)
        << errors.toStdString();
    EXPECT_EQ(throughServer, QStringLiteral("データベースファイルを開けません。\r\n\r\nファイル：") + db_ +
                                 QStringLiteral("\r\n理由：Permission denied") + kServerOpens + kEnd)
        << errors.toStdString();
}

}  // namespace
