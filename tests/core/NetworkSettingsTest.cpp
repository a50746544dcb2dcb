#include "core/DataSetup.h"
#include "core/NetworkSettings.h"
#include "core/UBRA_DataControl.h"
#include "platform/IniFile.h"
#include "platform/SystemInfo.h"
#include "platform/db/Database.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/SilentLoopbackServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

#include <QDir>

using namespace dovra;

namespace {

QStringList ReadNt(const QString& path) {
    IniFile ini(path);
    return {ini.readString("UBRA_NT_TYPE_KBN", "ntkbn", "<none>"), ini.readString("UBRA_NT_PARENT_KBN", "parentkbn", "<none>"),
            ini.readString("UBRA_NT_PC_NAME", "pcname", "<none>"),  ini.readString("UBRA_NT_USER_NAME", "user", "<none>"),
            ini.readString("UBRA_NT_PASSWORD", "pass", "<none>"),   ini.readString("UBRA_NT_SETUP", "status", "<none>"),
            ini.readString("UBRA_NT_PARENT_OS", "os", "<none>")};
}

TEST(NetworkSettings, FileOfEachKindOfMachine) {
    struct Case {
        NtMode mode;
        QString host, user;
        bool os32;
        QStringList file;
    } cases[] = {
        {NtMode::Parent, "IGNORED", "u", true, {"ptop", "parent", "", "", "", "true", ""}},
        {NtMode::Child, "OFFICE-PC", "share", false, {"ptop", "child", "OFFICE-PC", "share", "", "true", "64"}},
        {NtMode::Child, "office-pc", "", true, {"ptop", "child", "office-pc", "", "", "true", "32"}},
        {NtMode::Server, "SERVER01", "adm", true, {"server", "child", "SERVER01", "adm", "", "true", ""}},
    };
    test::TempDir d;
    const QString path = QString::fromStdString(d.str()) + "/cfg/UBRA_NT.ini";
    // An earlier file with a share password in the clear.
    IniFile(path).writeString("UBRA_NT_PASSWORD", "pass", "secret");
    for (const Case& c : cases) {
        ASSERT_TRUE(NtSettingsWrite(path, NtSettingsFor(c.mode, c.host, c.user, c.os32)));
        EXPECT_EQ(ReadNt(path), c.file) << c.file.join(',').toStdString();
        // Read back, the file gives the mode it was written for.
        EXPECT_EQ(NtModeOf(c.file[0], c.file[1]), c.mode);
    }
    EXPECT_FALSE(test::ReadFile(path).contains("secret"));
    // A folder that cannot hold the file.
    test::WriteFile(QString::fromStdString(d.str()) + "/plain", "x");
    EXPECT_FALSE(NtSettingsWrite(QString::fromStdString(d.str()) + "/plain/UBRA_NT.ini",
                                 NtSettingsFor(NtMode::Parent, "", "", false)));
}

TEST(NetworkSettings, ModeOfStoredValues) {
    EXPECT_EQ(NtModeOf("", ""), NtMode::Parent);  // never set up
    EXPECT_EQ(NtModeOf("", "parent"), NtMode::Parent);
    EXPECT_EQ(NtModeOf("1", "parent"), NtMode::Parent);
    EXPECT_EQ(NtModeOf("", "child"), NtMode::Child);
    EXPECT_EQ(NtModeOf("ptop", "child"), NtMode::Child);
    EXPECT_EQ(NtModeOf("server", "child"), NtMode::Server);
}

TEST(NetworkSettings, HostChecks) {
    MyPCName = "MY-PC";
    EXPECT_EQ(NtHostCheck(NtMode::Child, ""), "「親機のフルコンピュータ名」の入力が必要です。");
    // Blanks alone: the settings file would keep an empty name.
    EXPECT_EQ(NtHostCheck(NtMode::Child, "  "), "「親機のフルコンピュータ名」の入力が必要です。");
    EXPECT_EQ(NtHostCheck(NtMode::Child, "MY-PC"), "親機のフルコンピュータ名には、ご使用のPC以外を設定してください。");
    EXPECT_EQ(NtHostCheck(NtMode::Child, "my-pc"), "");  // letter case differs: accepted
    EXPECT_EQ(NtHostCheck(NtMode::Child, "my-pc/3050"), "");
    // Its own name with a port, or with the blanks the settings file drops,
    // and the names of this machine's loopback and the unspecified address
    // (which a connection takes for this machine) are this machine as well:
    // refused like its own name, with or without a port.
    for (const char* own : {"MY-PC/3050", "MY-PC/", " MY-PC", "MY-PC ", "\tMY-PC/3050 ", "MY-PC.",
                            "localhost", "LocalHost", "localhost/3050", "localhost.", " localhost", "127.0.0.1",
                            "127.0.0.1/4078", "127.12.0.9", "::1", "::1/3050", "[::1]", "[::1]/3050",
                            "0:0:0:0:0:0:0:1", "::ffff:127.0.0.1", "0.0.0.0", "0.0.0.0/3050", " 0.0.0.0", "::",
                            "[::]/3050", "0:0:0:0:0:0:0:0", "::ffff:0.0.0.0"}) {
        EXPECT_EQ(NtHostCheck(NtMode::Child, own), "親機のフルコンピュータ名には、ご使用のPC以外を設定してください。")
            << own;
        EXPECT_TRUE(NtIsThisMachine(own)) << own;
    }
    for (const char* other : {"OFFICE-PC", "office-pc/3051", "192.168.0.5", "192.168.0.5/3050", "128.0.0.1", "::2",
                              "localhost-pc", "mylocalhost", "fe80::1", "MY-PC2", "MY-PC2/3050", "MY-PC.office",
                              "0.0.0.1", "my-pc "}) {
        EXPECT_EQ(NtHostCheck(NtMode::Child, other), "") << other;
        EXPECT_FALSE(NtIsThisMachine(other)) << other;
    }
    EXPECT_EQ(NtHostCheck(NtMode::Server, ""), "「サーバーのフルコンピュータ名」の入力が必要です。");
    EXPECT_EQ(NtHostCheck(NtMode::Server, " \t"), "「サーバーのフルコンピュータ名」の入力が必要です。");
    EXPECT_EQ(NtHostCheck(NtMode::Server, "SERVER01"), "");
    EXPECT_EQ(NtHostCheck(NtMode::Parent, ""), "");
}

TEST(NetworkSettings, ConnectionStringsLeadToServerOrFile) {
    struct Case {
        std::string name;
        bool embedded;
        std::string target;
    } cases[] = {
        {"/data/QXR.FDB", true, "/data/QXR.FDB"},
        {"OFFICE-PC:/data/QXR.FDB", false, "OFFICE-PC:/data/QXR.FDB"},
        {"192.168.0.5:/data/QXR.FDB", false, "192.168.0.5:/data/QXR.FDB"},
        {"server01/3051:/data/QXR.FDB", false, "server01/3051:/data/QXR.FDB"},
        {"/data/a:b.fdb", true, "/data/a:b.fdb"},
        {"C:/data/QXR.FDB", true, "C:/data/QXR.FDB"},
        {"host/x:/data/QXR.FDB", true, "host/x:/data/QXR.FDB"},
    };
    for (const Case& c : cases) {
        bool embedded = !c.embedded;
        EXPECT_EQ(db::Database::resolveConnectString(c.name, embedded), c.target) << c.name;
        EXPECT_EQ(embedded, c.embedded) << c.name;
    }
}

class NetworkTestConnection : public test::DataRootFixture {};

TEST_F(NetworkTestConnection, AttachesOrReportsWhy) {
    MyPCName = "MY-PC";
    EXPECT_EQ(NtTestConnectString("OFFICE-PC"), "OFFICE-PC:" + root() + "QXR_EX_DB/QXR.FDB");
    QString why;
    EXPECT_TRUE(NtConnectTest(root() + "QXR_EX_DB/QXR.FDB", &why)) << why.toStdString();
    // Nothing listens on port 1 of this machine.
    EXPECT_FALSE(NtConnectTest(NtTestConnectString("127.0.0.1/1"), &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(why.contains(DBPassword));
}

// A parent whose port accepts the connection but never answers: the test
// gives up on its own (the database layer's connect time-out), long before
// the server would hang up on a client that kept waiting.
TEST_F(NetworkTestConnection, SilentParentIsGivenUp) {
    test::SilentLoopbackServer silent(6 * db::kRemoteConnectTimeoutSeconds);
    QString why;
    EXPECT_FALSE(NtConnectTest(NtTestConnectString(QStringLiteral("127.0.0.1/%1").arg(silent.port())), &why));
    EXPECT_FALSE(why.isEmpty());
    silent.WaitForEnds(1);
    EXPECT_EQ(silent.accepted(), 1);
    EXPECT_EQ(silent.endedByClient(), 1);
    EXPECT_EQ(silent.endedByServer(), 0);
}

// A child machine reaches the parent's database through a real Firebird
// server: the settings as the dialog saves them, the connection test, the
// settings as the program reads them at start, and work on the database.
TEST(NetworkServer, ChildWorksThroughTheParentsServer) {
    test::FirebirdServer server;
    QString why;
    if (!server.Start(why)) GTEST_SKIP() << "no Firebird server for this test: " << why.toStdString();

    const QString root = server.DataDir() + "/Velmo Products/Dovra/QXR_USERDATA/";
    QDir().mkpath(root + kDbDir);
    test::MakeEmptyDatabase(root + kDbDir + "/QXR.FDB");
    PrepareDataRoot(root);
    const QString cfg = root + kConfigDir + "/";
    IniFile(cfg + kPathIni).writeString("UBRA_SERVER_LOGIN", "pass", server.Password());
    server.GiveToServer(server.DataDir());

    // The parent's own settings file names no parent: it opens as the parent.
    MainSettingsLoad(programFilePath(), root);
    EXPECT_EQ(NtModeOf(NtTypeKbn, NtParentKbn), NtMode::Parent);

    // The dialog's connection test, then its save.
    EXPECT_TRUE(NtConnectTest(NtTestConnectString(server.Host()), &why)) << why.toStdString();
    // The test's server runs on this machine, on loopback, which the dialog
    // refuses as a parent; the file is written as the dialog would write it
    // for another machine.
    EXPECT_EQ(NtHostCheck(NtMode::Child, server.Host()), kNtOwnPcRefusal);
    ASSERT_TRUE(NtSettingsWrite(cfg + kNtIni, NtSettingsFor(NtMode::Child, server.Host(), "", false)));

    // The next start reads the child setting.
    MainSettingsLoad(programFilePath(), root);
    EXPECT_EQ(NtParentKbn, "child");
    EXPECT_EQ(DBConnectString, server.Host() + ":" + root + "QXR_EX_DB/QXR.FDB");
    TUBRAData data;
    UBRAData = &data;
    data.Connect(DBConnectString);
    EXPECT_FALSE(data.UbraIBDatabase.isEmbedded());
    {
        db::Transaction t(&data.UbraIBDatabase);
        t.start();
        db::Query q(&data.UbraIBDatabase, &t);
        q.setSQL("select MON$REMOTE_PROTOCOL from MON$ATTACHMENTS where MON$ATTACHMENT_ID = CURRENT_CONNECTION");
        q.open();
        EXPECT_EQ(q.field(0).asQString().trimmed(), "TCPv4");
        q.close();
        t.rollback();
    }
    data.UbraIBDatabase.executeImmediate("insert into MASTER_CUST (CM_ID, CM_NAME) values (1, '髙橋建設')");
    // A second machine sees the row through the same server.
    EXPECT_EQ(test::ScalarIn(DBConnectString, "select CM_NAME from MASTER_CUST where CM_ID = 1"), "髙橋建設");
    // A wrong password is refused, and the reason does not carry it.
    const QString right = DBPassword;
    DBPassword = "wrong-password";
    EXPECT_FALSE(NtConnectTest(DBConnectString, &why));
    EXPECT_FALSE(why.contains("wrong-password"));
    DBPassword = right;
    data.UbraIBDatabase.close();
    UBRAData = nullptr;
}

}  // namespace
