// The data folder on the user's path, with the real programs: DovraAdmin
// init-data (and the run command) makes a database only for a new data
// folder, at the current version, so that the first start announces no
// upgrade; a folder whose database or settings file is missing is refused
// with the file's name and exit code 1, and the program names the missing
// file too.
#include "platform/IniFile.h"
#include "platform/db/Database.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace dovra {
namespace {

struct Ended {
    int rc = -1;
    QString out, err;
};

QProcessEnvironment BaseEnvironment(const QString& runtime) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LANG", "C.UTF-8");
    return env;
}

Ended RunToEnd(const QString& program, const QStringList& args, const QProcessEnvironment& env,
               const QString& workDir = QString()) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!workDir.isEmpty()) p.setWorkingDirectory(workDir);
    p.start(program, args);
    Ended e;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    e.rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.out = QString::fromUtf8(p.readAllStandardOutput());
    e.err = QString::fromUtf8(p.readAllStandardError());
    return e;
}

// What a start of the program showed: the dialogs (their texts) and whether
// the customer ledger was painted. A start waiting on a dialog is ended with
// SIGTERM once the dialog is there, as a log-out would end it.
struct Start {
    bool content = false;
    QStringList dialogs;
    int rc = -1;
};

Start StartProgram(const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setReadChannel(QProcess::StandardError);  // the probe's lines
    p.start(test::MainExe(), {QStringLiteral("--startup-probe")});
    Start s;
    if (!p.waitForStarted(10000)) return s;
    QByteArray pending;
    bool signalled = false;
    while (p.state() != QProcess::NotRunning) {
        if (!p.waitForReadyRead(60000) && p.state() != QProcess::NotRunning) break;
        pending += p.readAllStandardError();
        for (int nl; (nl = pending.indexOf('\n')) >= 0; pending.remove(0, nl + 1)) {
            const QString line = QString::fromUtf8(pending.left(nl));
            if (line.startsWith(QStringLiteral("startup-probe content "))) s.content = true;
            if (line.startsWith(QStringLiteral("startup-probe dialog "))) {
                s.dialogs << line.mid(21);
                if (!signalled) ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
                signalled = true;
            }
        }
    }
    if (p.state() != QProcess::NotRunning && !p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return s;
    }
    s.rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return s;
}

class DataFolderStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::chmod(dir_.str().c_str(), 0700);
        runtime_ = QString::fromStdString(dir_.str());
        root_ = runtime_ + "/QXR_USERDATA";
        env_ = BaseEnvironment(runtime_);
        env_.insert("DOVRA_DATA_ROOT", root_);
    }
    Ended InitData() const { return RunToEnd(test::AdminExe(), {"init-data", root_}, env_); }
    // No update server is asked during the tests.
    void NoUpdateServer() const {
        QFile f(pathIni());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("\n[UBRA_FTP]\nhost=127.0.0.1:1\n");
    }
    QString dbFile() const { return root_ + "/QXR_EX_DB/QXR.FDB"; }
    QString pathIni() const { return root_ + "/QXR_EX_CONFIG/UBRA_Path.ini"; }

    test::TempDir dir_;
    QString runtime_, root_;
    QProcessEnvironment env_;
};

TEST_F(DataFolderStartTest, NewFolderStartsWithoutAnUpgradeNotice) {
    const Ended made = InitData();
    ASSERT_EQ(made.rc, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.contains(QStringLiteral("new data folder"))) << made.out.toStdString();
    ASSERT_TRUE(QFileInfo(dbFile()).isFile());
    {
        // An office's database: every write reaches the disk at its commit.
        db::Database d;
        d.setUserName("SYSDBA");
        d.setDatabaseName(dbFile().toStdString());
        d.open();
        db::Transaction t(&d);
        t.start();
        db::Query q(&d, &t);
        q.setSQL("select MON$FORCED_WRITES from MON$DATABASE");
        q.open();
        EXPECT_EQ(q.field(0).asInt(), 1);
        q.close();
        t.rollback();
    }
    NoUpdateServer();

    const Start s = StartProgram(env_);
    EXPECT_TRUE(s.dialogs.isEmpty()) << s.dialogs.join(" | ").toStdString();
    EXPECT_TRUE(s.content);
    EXPECT_EQ(s.rc, 0);

    // A second init-data leaves the prepared folder as it is.
    const qint64 size = QFileInfo(dbFile()).size();
    const Ended again = InitData();
    EXPECT_EQ(again.rc, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, QString());
    EXPECT_EQ(QFileInfo(dbFile()).size(), size);
}

TEST_F(DataFolderStartTest, MissingDatabaseIsNeverReplaced) {
    ASSERT_EQ(InitData().rc, 0);
    NoUpdateServer();
    ASSERT_TRUE(QFile::remove(dbFile()));  // moved away, or on a disk not mounted

    const Ended admin = InitData();
    EXPECT_EQ(admin.rc, 1);
    EXPECT_TRUE(admin.err.contains(QStringLiteral("データベースファイルを開けません。"))) << admin.err.toStdString();
    EXPECT_TRUE(admin.err.contains(QStringLiteral("ファイル：") + dbFile())) << admin.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dbFile()));

    // The run command: the packages are there and the build is done (stand-ins).
    const QString bin = runtime_ + "/bin", build = runtime_ + "/build";
    QDir().mkpath(bin);
    QDir().mkpath(build);
    auto tool = [](const QString& file, const QByteArray& body) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body);
        f.close();
        ::chmod(QFile::encodeName(file).constData(), 0755);
    };
    tool(bin + "/dpkg-query", "shift 2\nfor p; do echo \"$p install ok installed\"; done\n");
    tool(bin + "/cmake", "exit 0\n");
    tool(bin + "/ninja", "exit 0\n");
    tool(build + "/DovraMain", "echo started > \"$(dirname \"$0\")/main-started\"\n");
    ASSERT_TRUE(QFile::link(test::AdminExe(), build + "/DovraAdmin"));
    QFile(build + "/build.ninja").open(QIODevice::WriteOnly);
    {
        QFile cache(build + "/CMakeCache.txt");
        ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
        cache.write("CMAKE_BUILD_TYPE:STRING=RelWithDebInfo\n");
    }
    QProcessEnvironment env = env_;
    env.insert("PATH", bin + ":" + env.value("PATH"));
    env.insert("DOVRA_BUILD_DIR", build);
    const Ended run = RunToEnd(test::SourceDir() + "/scripts/run", {}, env);
    EXPECT_EQ(run.rc, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("ファイル：") + dbFile())) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(build + "/main-started"));
    EXPECT_FALSE(QFileInfo::exists(dbFile()));

    // The program itself says the same and ends with exit code 1.
    const Start s = StartProgram(env_);
    ASSERT_EQ(s.dialogs.size(), 1) << s.dialogs.join(" | ").toStdString();
    EXPECT_TRUE(s.dialogs[0].startsWith(QStringLiteral("データベースファイルを開けません。"))) << s.dialogs[0].toStdString();
    EXPECT_TRUE(s.dialogs[0].contains(QStringLiteral("ファイル：") + dbFile())) << s.dialogs[0].toStdString();
    EXPECT_FALSE(s.content);
    EXPECT_EQ(s.rc, 1);
}

TEST_F(DataFolderStartTest, MissingSettingsFileIsNamed) {
    ASSERT_EQ(InitData().rc, 0);
    struct Case {
        const char* name;
        bool removeAll;  // all three settings files gone; else the database path key emptied
        const char* says;
    };
    const Case cases[] = {
        {"settings files missing", true, "設定ファイルが見つかりません。"},
        {"no database path in the settings file", false, "設定ファイルにデータベースファイルの場所がありません。"},
    };
    const QString cfg = root_ + "/QXR_EX_CONFIG/";
    QFile::copy(pathIni(), runtime_ + "/UBRA_Path.ini.saved");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pathIni());
        QFile::copy(runtime_ + "/UBRA_Path.ini.saved", pathIni());
        NoUpdateServer();
        if (c.removeAll) {
            for (const char* f : {"UBRA_Path.ini", "UBRA_NT.ini", "UBRA_Enviroment.ini"}) QFile::remove(cfg + f);
        } else {
            IniFile(pathIni()).writeString(QStringLiteral("UBRA_SERVER_DBPATH"), QStringLiteral("path"), QString());
        }

        const Start s = StartProgram(env_);
        ASSERT_EQ(s.dialogs.size(), 1) << s.dialogs.join(" | ").toStdString();
        EXPECT_TRUE(s.dialogs[0].startsWith(QString::fromUtf8(c.says))) << s.dialogs[0].toStdString();
        EXPECT_TRUE(s.dialogs[0].contains(QStringLiteral("ファイル：") + pathIni())) << s.dialogs[0].toStdString();
        if (c.removeAll) EXPECT_FALSE(s.dialogs[0].contains(QStringLiteral("データベースファイル")));
        EXPECT_EQ(s.rc, 1);

        // The maintenance tool refuses the folder the same way and makes nothing.
        const Ended admin = InitData();
        EXPECT_EQ(admin.rc, 1);
        EXPECT_TRUE(admin.err.contains(QString::fromUtf8(c.says))) << admin.err.toStdString();
        EXPECT_TRUE(admin.err.contains(QStringLiteral("ファイル：") + pathIni())) << admin.err.toStdString();
        EXPECT_EQ(QFileInfo::exists(pathIni()), !c.removeAll);
        if (c.removeAll) EXPECT_FALSE(QFileInfo::exists(cfg + "UBRA_NT.ini"));
    }
}

// A data folder that is not there (a name mistyped, a disk not mounted) is
// named as such; the start named the missing login keys and advised
// init-data, which would have made an empty office at the wrong place.
TEST_F(DataFolderStartTest, MissingDataFolderIsNamed) {
    const Start s = StartProgram(env_);
    ASSERT_EQ(s.dialogs.size(), 1) << s.dialogs.join(" | ").toStdString();
    EXPECT_TRUE(s.dialogs[0].startsWith(QStringLiteral("データフォルダーが見つかりません。"))) << s.dialogs[0].toStdString();
    EXPECT_TRUE(s.dialogs[0].contains(QStringLiteral("フォルダー：") + root_)) << s.dialogs[0].toStdString();
    EXPECT_FALSE(s.dialogs[0].contains(QStringLiteral("init-data"))) << s.dialogs[0].toStdString();
    EXPECT_EQ(s.rc, 1);
    EXPECT_FALSE(QFileInfo::exists(root_));
}

// The login keys lost from a prepared folder's settings file come back from
// the installation's file with init-data, as the start's message advises
// (init-data only checked a folder that was not new and added nothing).
TEST_F(DataFolderStartTest, InitDataAddsTheLoginKeysAPreparedFolderLacks) {
    ASSERT_EQ(InitData().rc, 0);
    QFile f(pathIni());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList kept;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.startsWith("user=") && !line.startsWith("pass=")) kept << QString::fromUtf8(line);
    f.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(kept.join('\n').toUtf8());
    f.close();
    const QString path = IniFile(pathIni()).readString(QStringLiteral("UBRA_SERVER_DBPATH"), QStringLiteral("path"));
    ASSERT_FALSE(IniFile(pathIni()).readString(QStringLiteral("UBRA_SERVER_LOGIN"), QStringLiteral("user")).size());

    const Ended again = InitData();
    EXPECT_EQ(again.rc, 0) << again.err.toStdString();
    EXPECT_EQ(IniFile(pathIni()).readString(QStringLiteral("UBRA_SERVER_LOGIN"), QStringLiteral("user")), "SYSDBA");
    EXPECT_EQ(IniFile(pathIni()).readString(QStringLiteral("UBRA_SERVER_DBPATH"), QStringLiteral("path")), path);
    NoUpdateServer();
    const Start s = StartProgram(env_);
    EXPECT_TRUE(s.dialogs.isEmpty()) << s.dialogs.join(" | ").toStdString();
    EXPECT_EQ(s.rc, 0);
}

// A script whose variable is unset calls "init-data" with an empty name:
// that set up a data folder in the root of the file system and said it
// succeeded. An option ("--help") made a data folder of that name in the
// current folder. Such a call is refused with the usage text and makes
// nothing.
TEST_F(DataFolderStartTest, EmptyOrOptionLikeDataFolderNameIsRefused) {
    for (const char* name : {"", "   ", "--help", "-h", "-", "-x"}) {
        SCOPED_TRACE(std::string("name \"") + name + "\"");
        const Ended e = RunToEnd(test::AdminExe(), {"init-data", QString::fromLatin1(name)}, env_, runtime_);
        EXPECT_EQ(e.rc, 2);
        EXPECT_EQ(e.err, "usage: DovraAdmin init-data [DATA_ROOT]\n");
        EXPECT_EQ(e.out, QString());
        for (const char* made : {"/QXR_EX_CONFIG", "/QXR_EX_DB", "/QXR_EX_WORK", "/QXR_EX_PIC"})
            EXPECT_FALSE(QFileInfo::exists(QString::fromLatin1(made))) << made;
        EXPECT_EQ(QDir(runtime_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        EXPECT_FALSE(QFileInfo::exists(root_));
    }
    // A folder whose name starts with "-" is named with its path.
    const Ended made = RunToEnd(test::AdminExe(), {"init-data", "./-office"}, env_, runtime_);
    EXPECT_EQ(made.rc, 0) << made.err.toStdString();
    EXPECT_TRUE(QFileInfo(runtime_ + "/-office/QXR_EX_DB/QXR.FDB").isFile());
}

// A database file cut short (a copy that stopped, a disk that filled) is
// damaged: init-data refuses it as the program's start refuses it, with the
// same words and exit code 1 (it passed such a file, and the run command
// then started the program only to have it refuse).
TEST_F(DataFolderStartTest, DatabaseCutShortIsRefusedAsTheStartRefusesIt) {
    ASSERT_EQ(InitData().rc, 0);
    NoUpdateServer();
    ASSERT_TRUE(QFile::resize(dbFile(), 100000));
    const QString damaged = QStringLiteral("データベースファイルが破損しています。");

    const Ended admin = InitData();
    EXPECT_EQ(admin.rc, 1);
    EXPECT_TRUE(admin.err.startsWith(QStringLiteral("DovraAdmin: ") + damaged)) << admin.err.toStdString();
    EXPECT_TRUE(admin.err.contains(QStringLiteral("ファイル：") + dbFile())) << admin.err.toStdString();
    EXPECT_EQ(admin.out, QString());
    EXPECT_EQ(QFileInfo(dbFile()).size(), 100000);

    const Start s = StartProgram(env_);
    ASSERT_EQ(s.dialogs.size(), 1) << s.dialogs.join(" | ").toStdString();
    EXPECT_TRUE(s.dialogs[0].startsWith(damaged)) << s.dialogs[0].toStdString();
    EXPECT_TRUE(s.dialogs[0].contains(QStringLiteral("ファイル：") + dbFile())) << s.dialogs[0].toStdString();
    EXPECT_EQ(s.rc, 1);
}

// The settings file holds the passwords: it is made for its owner only and
// stays so. A required key left empty (the start names it and advises
// init-data) gets the installation's value from init-data, which names each
// key it put in; an optional value emptied on purpose stays empty.
TEST_F(DataFolderStartTest, InitDataFillsEmptyRequiredKeysAndKeepsTheFilePrivate) {
    const QString supplied = runtime_ + "/supplied_UBRA_Path.ini";
    test::WriteFile(supplied,
                    "[UBRA_SAMPLE_MAIL]\nhost=smtp.example.jp\nuser=mail@example.jp\npass=inst-mail-pw\n"
                    "[UBRA_SERVER_LOGIN]\nuser=SYSDBA\npass=inst-db-pw\n"
                    "[UBRA_FTP]\nhost=127.0.0.1:1\nuser=inst\npass=inst-ftp-pw\ntls=try\n"
                    "[UBRA_UPDATE]\npublickey=\n");
    ::chmod(QFile::encodeName(supplied).constData(), 0644);
    QProcessEnvironment env = env_;
    env.insert("DOVRA_INSTALL_PATH_INI", supplied);
    const auto mode = [](const QString& file) {
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    const auto initData = [&] { return RunToEnd(test::AdminExe(), {"init-data", root_}, env); };

    const Ended made = initData();
    ASSERT_EQ(made.rc, 0) << made.err.toStdString();
    EXPECT_EQ(mode(pathIni()), 0600);

    // The user (or an editor) emptied the FTP password and the sample mail's.
    ASSERT_TRUE(IniFile(pathIni()).writeString("UBRA_FTP", "pass", QString()));
    ASSERT_TRUE(IniFile(pathIni()).writeString("UBRA_SAMPLE_MAIL", "pass", QString()));
    EXPECT_EQ(mode(pathIni()), 0600);
    const Start before = StartProgram(env);
    ASSERT_EQ(before.dialogs.size(), 1) << before.dialogs.join(" | ").toStdString();
    EXPECT_TRUE(before.dialogs[0].contains(QStringLiteral("セクション：[UBRA_FTP]"))) << before.dialogs[0].toStdString();
    EXPECT_TRUE(before.dialogs[0].contains(QStringLiteral("キー：pass"))) << before.dialogs[0].toStdString();
    EXPECT_TRUE(before.dialogs[0].contains(QStringLiteral("「DovraAdmin init-data」"))) << before.dialogs[0].toStdString();

    const Ended filled = initData();
    EXPECT_EQ(filled.rc, 0) << filled.err.toStdString();
    EXPECT_EQ(filled.out, "filled: [UBRA_FTP] pass\n");
    EXPECT_EQ(IniFile(pathIni()).readString("UBRA_FTP", "pass"), "inst-ftp-pw");
    EXPECT_EQ(IniFile(pathIni()).readString("UBRA_SAMPLE_MAIL", "pass", "(none)"), "");
    EXPECT_EQ(mode(pathIni()), 0600);
    const Start after = StartProgram(env);
    EXPECT_TRUE(after.dialogs.isEmpty()) << after.dialogs.join(" | ").toStdString();
    EXPECT_EQ(after.rc, 0);
    EXPECT_EQ(mode(pathIni()), 0600);

    // A folder made by an earlier version, readable by everyone: an ordinary
    // start leaves its mode alone, init-data makes it the owner's only.
    ASSERT_EQ(::chmod(QFile::encodeName(pathIni()).constData(), 0644), 0);
    EXPECT_EQ(StartProgram(env).rc, 0);
    EXPECT_EQ(mode(pathIni()), 0644);
    const Ended tightened = initData();
    EXPECT_EQ(tightened.rc, 0) << tightened.err.toStdString();
    EXPECT_EQ(tightened.out, QString());
    EXPECT_EQ(mode(pathIni()), 0600);
}

}  // namespace
}  // namespace dovra
