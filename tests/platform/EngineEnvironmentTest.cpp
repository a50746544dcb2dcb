// The in-process engine's folders: each user's own lock folder, the
// international module in the private configuration folder, and the refusal
// of a second lock folder (another user) on one database file.
#include "platform/db/Database.h"
#include "platform/db/EngineEnvironment.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace dovra;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// Child helper: DOVRA_ENGINE_CHILD = "create:PATH" or "open:PATH".
// Exit 0: done; 3: refused as another lock folder's file; 1: other error.
TEST(EngineChild, DISABLED_Run) {
    const char* what = std::getenv("DOVRA_ENGINE_CHILD");
    if (!what) GTEST_SKIP() << "child helper";
    const std::string arg = what;
    const bool create = arg.rfind("create:", 0) == 0;
    const std::string path = arg.substr(arg.find(':') + 1);
    try {
        db::Database d;
        if (create) {
            d.createDatabase(path, false);
            d.executeImmediate("create table T (A integer)");
            d.executeImmediate("insert into T values (1)");
        } else {
            d.setDatabaseName(path);
            d.open();
            db::Transaction t(&d);
            t.start();
            db::Query q(&d, &t);
            q.setSQL("select count(*) from RDB$RELATIONS");
            q.open();
            q.close();
            t.rollback();
        }
        d.close();
    } catch (const db::InProcessConflict& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::_Exit(3);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::_Exit(1);
    }
    std::_Exit(0);
}

QString SelfPath() { return QString::fromStdString(fs::read_symlink("/proc/self/exe").string()); }

struct ChildResult {
    int code = -1;
    QString err;
};

// Runs the child helper; `asUid` >= 0 runs it as that user through setpriv.
ChildResult RunChild(const QString& what, const QProcessEnvironment& env, int asUid = -1) {
    QProcess p;
    QProcessEnvironment e = env;
    e.insert("DOVRA_ENGINE_CHILD", what);
    p.setProcessEnvironment(e);
    QStringList args{"--gtest_filter=EngineChild.DISABLED_Run", "--gtest_also_run_disabled_tests"};
    if (asUid >= 0) {
        args.prepend(SelfPath());
        args = QStringList{QStringLiteral("--reuid=%1").arg(asUid), QStringLiteral("--regid=%1").arg(asUid),
                           "--clear-groups"} + args;
        p.start(QStringLiteral("setpriv"), args);
    } else {
        p.start(SelfPath(), args);
    }
    ChildResult r;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    return r;
}

// A skip reason when a second OS user cannot be simulated here; empty otherwise.
std::string SecondUserUnavailable() {
    if (::geteuid() != 0) return "needs root to run a child as another user (setpriv to nobody)";
    if (QStandardPaths::findExecutable("setpriv").isEmpty()) return "setpriv is not installed";
    // The child runs this test program: every folder on its path must be open to others.
    for (fs::path p = fs::path(SelfPath().toStdString()).parent_path();
         !p.empty() && p != p.root_path(); p = p.parent_path()) {
        struct stat st{};
        if (::stat(p.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0)
            return "the test program's folder " + p.string() + " is closed to other users";
    }
    return {};
}

// A folder tree below a temporary folder that `uid` owns.
std::string OwnedFolder(const test::TempDir& t, const char* name, uid_t uid) {
    ::chmod(t.str().c_str(), 0755);
    const std::string d = t.str() + "/" + name;
    fs::create_directories(d);
    if (::chown(d.c_str(), uid, uid) != 0) return {};
    return d;
}

TEST(EngineEnvironment, EachUserHasALockFolderOfItsOwn) {
    db::initFirebirdEnvironment();
    const std::string lock = db::firebirdLockFolder();
    ASSERT_FALSE(lock.empty());
    EXPECT_NE(lock, "/tmp/firebird");
    EXPECT_EQ(std::getenv("FIREBIRD_LOCK"), lock);
    struct stat st{};
    ASSERT_EQ(::stat(lock.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::getuid());
}

// The engine's open temporary sort files of this process ("fb_sort_...",
// removed from their folder while open).
int OpenSortFiles() {
    int n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc/self/fd", ec)) {
        const fs::path target = fs::read_symlink(e.path(), ec);
        if (!ec && target.filename().string().rfind("fb_sort", 0) == 0) ++n;
    }
    return n;
}

// A list's sort of some 100 MB (50,000 invoices in order) stays in memory:
// with the engine's default for its Classic mode (8 MB) it went to
// temporary files. Here 40,000 rows of 400 bytes, about 16 MB, sorted.
TEST(EngineEnvironment, SortOfALongListStaysInMemory) {
    db::initFirebirdEnvironment();
    test::TempDir t;
    db::Database d;
    d.createDatabase((t.path() / "sort.fdb").string(), /*forcedWrites*/ false);
    db::Transaction tr(&d);
    tr.start();
    db::Query q(&d, &tr);
    q.setSQL("with recursive n (i) as (select 0 from rdb$database union all select i + 1 from n where i < 199) "
             "select a.i * 200 + b.i as k, cast(a.i * 200 + b.i as char(400)) as pad "
             "from n a, n b order by 2 desc");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asInt(), 9999);  // "9999" is the greatest text of the numbers
    EXPECT_EQ(OpenSortFiles(), 0);
    int rows = 0;
    for (; !q.eof(); q.next()) ++rows;
    EXPECT_EQ(rows, 40000);
    q.close();
}

TEST(EngineEnvironment, InternationalModuleIsACopyInThePrivateFolder) {
    const std::string root = db::initFirebirdEnvironment();
    const fs::path inst = fs::path(db::installedFirebirdRoot()) / "intl" / "libfbintl.so";
    if (!fs::exists(inst)) GTEST_SKIP() << "no international module installed";
    const fs::path copy = fs::path(root) / "intl" / "libfbintl.so";
    ASSERT_TRUE(fs::exists(copy)) << copy;
    EXPECT_FALSE(fs::is_symlink(copy));  // the engine refuses a linked module
    EXPECT_EQ(fs::file_size(copy), fs::file_size(inst));
}

// A process of this user with another lock folder would open the file
// without coordination: it is refused while this process holds the file.
TEST(EngineEnvironment, SecondLockFolderOnOneFileIsRefused) {
    test::TempDir t;
    const std::string path = t.str() + "/one.fdb";
    db::Database d;
    d.createDatabase(path, false);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD_LOCK", QString::fromStdString(t.str() + "/otherlock"));
    fs::create_directories(t.str() + "/otherlock");
    ChildResult r = RunChild(QString::fromStdString("open:" + path), env);
    EXPECT_EQ(r.code, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Firebird server")) << r.err.toStdString();

    // With the same lock folder the second process shares the file.
    r = RunChild(QString::fromStdString("open:" + path), QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(r.code, 0) << r.err.toStdString();

    // Once this process let go, the other lock folder may open it.
    d.close();
    r = RunChild(QString::fromStdString("open:" + path), env);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
}

// After this process (root) has used the engine, another user runs on a data
// folder of its own; and where it would open this process's file in-process,
// it is told to use the server.
TEST(EngineEnvironment, SecondOsUserRunsOnItsOwnFileAndIsRefusedOnOurs) {
    if (std::string why = SecondUserUnavailable(); !why.empty()) GTEST_SKIP() << why;
    test::TempDir t;
    const std::string home = OwnedFolder(t, "home", kNobody);
    const std::string data = OwnedFolder(t, "data", kNobody);
    ASSERT_FALSE(home.empty());
    // This process uses the engine first.
    const std::string ours = t.str() + "/ours/QXR.FDB";
    fs::create_directories(t.str() + "/ours");
    ::chmod((t.str() + "/ours").c_str(), 0777);
    db::Database d;
    d.createDatabase(ours, false);
    ::chmod(ours.c_str(), 0666);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(home));
    env.remove("XDG_CACHE_HOME");
    env.remove("FIREBIRD");
    env.remove("FIREBIRD_LOCK");
    env.remove("XDG_RUNTIME_DIR");
    ChildResult r = RunChild(QString::fromStdString("create:" + data + "/QXR.FDB"), env, kNobody);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(fs::exists(home + "/.cache/dovra/firebird/lock"));

    r = RunChild(QString::fromStdString("open:" + ours), env, kNobody);
    EXPECT_EQ(r.code, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("root")) << r.err.toStdString();
}

}  // namespace

namespace {

// The engine's log of this installation ("" when it cannot be read here).
std::string EngineLog() {
    for (const char* p : {"/var/log/firebird/firebird3.0.log", "/var/log/firebird/firebird.log"})
        if (::access(p, R_OK) == 0) return p;
    const std::string own = db::installedFirebirdRoot() + "/firebird.log";
    return ::access(own.c_str(), R_OK) == 0 ? own : std::string();
}

// A first start with a fresh private folder (the module is copied then) and
// a second one: the engine's log gets no line about them.
TEST(EngineEnvironment, StartAddsNothingToTheEngineLog) {
    const std::string log = EngineLog();
    if (log.empty()) GTEST_SKIP() << "the engine's log cannot be read by this user";
    test::TempDir t;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CACHE_HOME", QString::fromStdString(t.str() + "/cache"));
    env.remove("FIREBIRD");
    env.remove("FIREBIRD_LOCK");
    const auto before = fs::file_size(log);
    const std::string path = t.str() + "/QXR.FDB";
    ChildResult r = RunChild(QString::fromStdString("create:" + path), env);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = RunChild(QString::fromStdString("open:" + path), env);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    std::ifstream in(log);
    in.seekg(static_cast<std::streamoff>(before));
    std::string added((std::istreambuf_iterator<char>(in)), {});
    // Other programs may write to the log meanwhile: only lines about this start count.
    EXPECT_EQ(added.find(t.str()), std::string::npos) << added.substr(0, 2000);
}

}  // namespace
