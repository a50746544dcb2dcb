#include "core/DataSetup.h"
#include "core/StartProblem.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"
#include "platform/IniFile.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace dovra;

TEST(IniFile, MissingGivesDefaultWriteKeepsOthers) {
    test::TempDir d;
    QString p = QString::fromStdString(d.str()) + "/cfg/UBRA_NT.ini";
    IniFile ini(p);
    EXPECT_EQ(ini.readString("UBRA_NT_PC_NAME", "pcname", "x"), "x");
    EXPECT_EQ(ini.readInteger("A", "status", 7), 7);
    ASSERT_TRUE(ini.writeString("UBRA_NT_PC_NAME", "pcname", "OFFICE-PC"));
    ASSERT_TRUE(ini.writeInteger("UBRA_KANA_GET", "status", 1));
    ASSERT_TRUE(ini.writeString("ubra_nt_pc_name", "PCNAME", "親機"));
    EXPECT_EQ(ini.readString("UBRA_NT_PC_NAME", "pcname"), "親機");
    EXPECT_EQ(ini.readInteger("UBRA_KANA_GET", "status"), 1);
    EXPECT_EQ(ini.readInteger("UBRA_NT_PC_NAME", "pcname", 3), 3);  // not a number
}

// A value, key or section with a line break is refused and the file is left
// as it was: no value can add a key or a section. Other values are written
// as they stand and read back the same.
TEST(IniFile, LineBreaksAreRefusedAndTheFileIsUnchanged) {
    test::TempDir d;
    const QString p = QString::fromStdString(d.str()) + "/UBRA_Path.ini";
    IniFile ini(p);
    ASSERT_TRUE(ini.writeString("UBRA_SERVER_LOGIN", "pass", "right"));
    ASSERT_TRUE(ini.writeString("UBRA_BACKUP", "lastfile", "/backup/a.FDB"));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } refused[] = {
        {"UBRA_BACKUP", "lastfile", "/x.FDB\n[UBRA_SERVER_LOGIN]\npass=evil"},
        {"UBRA_BACKUP", "lastfile", "/x.FDB\r\npass=evil"},
        {"UBRA_BACKUP", "lastfile", "/x.FDB\rpass=evil"},
        {"UBRA_BACKUP", "lastfile", "\n"},
        {"UBRA_BACKUP", "lastfile\npass", "evil"},
        {"UBRA_BACKUP]\n[UBRA_SERVER_LOGIN", "pass", "evil"},
        {"UBRA_SERVER_LOGIN", "pass=evil\nx", "y"},
        {"UBRA_SERVER_LOGIN", "pass=x", "y"},
        {"UBRA_X]", "k", "v"},
        {"", "k", "v"},
        {"UBRA_X", "", "v"},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(ini.writeString(c.section, c.key, c.value)) << c.value;
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before) << c.value;
        f.close();
    }
    EXPECT_EQ(ini.readString("UBRA_SERVER_LOGIN", "pass"), "right");
    EXPECT_EQ(ini.readString("UBRA_BACKUP", "lastfile"), "/backup/a.FDB");
    for (const char* v : {"/バックアップ/b=c.FDB", "a;b", "[not a section]", "tab\there", "x\x01y"}) {
        ASSERT_TRUE(ini.writeString("UBRA_BACKUP", "lastfile", v)) << v;
        EXPECT_EQ(ini.readString("UBRA_BACKUP", "lastfile"), QString::fromUtf8(v)) << v;
        EXPECT_EQ(ini.readString("UBRA_SERVER_LOGIN", "pass"), "right") << v;
    }
}

TEST(MainSettings, ChildAndParentConnectionStrings) {
    test::TempDir d;
    QString root = QString::fromStdString(d.str()) + "/Velmo Products/Dovra/QXR_USERDATA/";
    QString cfg = root + "QXR_EX_CONFIG/";
    IniFile(cfg + "UBRA_Path.ini").writeString("UBRA_SERVER_DBPATH", "path", "QXR_EX_DB/QXR.FDB");
    IniFile(cfg + "UBRA_Path.ini").writeString("UBRA_SERVER_LOGIN", "user", "OFFICE_DBA");
    IniFile(cfg + "UBRA_Path.ini").writeString("UBRA_SERVER_LOGIN", "pass", "office-pw");
    const QString savedUser = DBUserName, savedPass = DBPassword;
    // Without network settings the machine is the parent.
    MainSettingsLoad("/opt/dovra/bin/DovraMain", root);
    EXPECT_EQ(NtParentKbn, "parent");
    EXPECT_EQ(DBConnectString, "Localhost:" + root + "QXR_EX_DB/QXR.FDB");
    EXPECT_EQ(ShareRootPath, root);
    EXPECT_EQ(AppPath, "/opt/dovra/bin/");
    EXPECT_EQ(DBUserName, "OFFICE_DBA");
    EXPECT_EQ(DBPassword, "office-pw");
    DBUserName = savedUser;
    DBPassword = savedPass;
    // A child names its parent.
    IniFile nt(cfg + "UBRA_NT.ini");
    nt.writeString("UBRA_NT_PARENT_KBN", "parentkbn", "child");
    nt.writeString("UBRA_NT_PC_NAME", "pcname", "OFFICE-PC");
    MainSettingsLoad("/opt/dovra/bin/DovraMain", root);
    EXPECT_EQ(ShareRootPath, "//OFFICE-PC/Velmo Products/Dovra/QXR_USERDATA/");
    EXPECT_EQ(DBConnectString, "OFFICE-PC:" + root + "QXR_EX_DB/QXR.FDB");
    EXPECT_FALSE(MyPCName.isEmpty());
    EXPECT_LE(MyPCName.size(), 15);
    // The locks name the machine and the user running the program.
    EXPECT_FALSE(MyLockUser.isEmpty());
    EXPECT_EQ(MyLockOwner(), MyPCName + "/" + MyLockUser);
    MyLockUser.clear();
}

// The program holds no database login: a data folder whose settings file
// lacks it is told so at the start (the file and the keys, no value), and
// "DovraAdmin init-data" adds the installation's keys that a folder made by
// an earlier version lacks, keeping every value the folder has.
TEST(DatabaseLogin, MissingLoginIsNamedAndInitDataAddsTheInstallationsKeys) {
    test::TempDir d;
    const QString base = QString::fromStdString(d.str());
    const QString root = base + "/QXR_USERDATA/";
    const QString file = root + "QXR_EX_CONFIG/UBRA_Path.ini";
    {
        IniFile old(file);
        old.writeString("UBRA_SERVER_DBPATH", "path", "QXR_EX_DB/QXR.FDB");
        old.writeString("UBRA_FTP", "pass", "office-own-ftp-pw");
    }
    const QString savedRoot = DataRootPath, savedUser = DBUserName, savedPass = DBPassword;
    DataRootPath = root;
    QString msg = DatabaseLoginProblem();
    EXPECT_TRUE(msg.contains(file)) << msg.toStdString();
    EXPECT_TRUE(msg.contains("[UBRA_SERVER_LOGIN]")) << msg.toStdString();
    EXPECT_TRUE(msg.contains("user, pass")) << msg.toStdString();
    QString start;
    EXPECT_EQ(ConnectAtStart(start), StartConnect::LocalProblem);
    EXPECT_TRUE(start.startsWith(msg)) << start.toStdString();
    EXPECT_TRUE(start.endsWith(kStartEndNotice)) << start.toStdString();

    // The installation's file: everything of it that the folder lacks is added.
    const QString supplied = base + "/supplied.ini";
    {
        QFile f(supplied);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; comment=ignored\n[UBRA_SERVER_LOGIN]\nuser=INST_DBA\npass=inst-db-pw\n"
                "[UBRA_FTP]\nhost=ftp.example.jp\nuser=inst\npass=inst-ftp-pw\ntls=try\n"
                "[UBRA_UPDATE]\npublickey=\n");
    }
    qputenv("DOVRA_INSTALL_PATH_INI", supplied.toLocal8Bit());
    // The database a new folder gets, from the tests' template (the settings
    // are what this test is about; making the database costs a fifth of a second).
    QDir().mkpath(root + kDbDir);
    test::MakeEmptyDatabase(root + kDbDir + "/QXR.FDB");
    PrepareDataRoot(root);
    IniFile now(file);
    EXPECT_EQ(now.readString("UBRA_SERVER_LOGIN", "user"), "INST_DBA");
    EXPECT_EQ(now.readString("UBRA_SERVER_LOGIN", "pass"), "inst-db-pw");
    EXPECT_EQ(now.readString("UBRA_FTP", "host"), "ftp.example.jp");
    EXPECT_EQ(now.readString("UBRA_FTP", "pass"), "office-own-ftp-pw");  // the folder's own value stays
    EXPECT_EQ(now.readString("UBRA_FTP", "tls"), "try");
    EXPECT_EQ(now.readString("UBRA_SERVER_DBPATH", "path"), "QXR_EX_DB/QXR.FDB");
    EXPECT_TRUE(DatabaseLoginProblem().isEmpty());
    EXPECT_EQ(DBUserName, "INST_DBA");
    EXPECT_EQ(DBPassword, "inst-db-pw");

    // A login the settings file still lacks stops init-data with the same words.
    QFile::remove(file);
    qputenv("DOVRA_INSTALL_PATH_INI", (base + "/none.ini").toLocal8Bit());
    try {
        PrepareDataRoot(root);
        ADD_FAILURE() << "no login, yet prepared";
    } catch (const std::exception& e) {
        const QString what = QString::fromStdString(e.what());
        EXPECT_TRUE(what.contains(file)) << e.what();
        EXPECT_TRUE(what.contains("user, pass")) << e.what();
    }
    qunsetenv("DOVRA_INSTALL_PATH_INI");
    DataRootPath = savedRoot;
    DBUserName = savedUser;
    DBPassword = savedPass;
}

// The installation's settings file carries what the program no longer holds.
TEST(DatabaseLogin, InstallationFileSuppliesTheLoginAndTheFtpAccount) {
    const QString supplied = InstallationPathIni();
    IniFile ini(supplied);
    for (const char* key : {"user", "pass"}) EXPECT_FALSE(ini.readString("UBRA_SERVER_LOGIN", key).isEmpty()) << key;
    for (const char* key : {"host", "user", "pass"}) EXPECT_FALSE(ini.readString("UBRA_FTP", key).isEmpty()) << key;
    EXPECT_EQ(ini.readString("UBRA_FTP", "tls"), "try");
}

// The settings file holds passwords: a file made for it, by init-data or by
// a later write, is for its owner only, and a write never widens the mode
// of a file that is there (the new content replaces the file).
TEST(IniFile, OwnerOnlyFilesStayPrivateThroughWrites) {
    test::TempDir d;
    const QString dir = QString::fromStdString(d.str());
    const auto mode = [](const QString& file) {
        return QFileInfo(file).permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    };
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

    // A new file written as owner-only, then written again through a plain object.
    const QString made = dir + "/made/UBRA_Path.ini";
    ASSERT_TRUE(IniFile(made, IniFile::NewFile::OwnerOnly).writeString("UBRA_SERVER_LOGIN", "pass", "pw-1"));
    EXPECT_EQ(mode(made), ownerOnly);
    ASSERT_TRUE(IniFile(made).writeString("UBRA_BACKUP", "lastfile", "/backup/a.FDB"));
    EXPECT_EQ(mode(made), ownerOnly);
    EXPECT_EQ(IniFile(made).readString("UBRA_SERVER_LOGIN", "pass"), "pw-1");

    // A file that is there keeps its mode, also when owner-only is asked.
    const QString shared = dir + "/shared.ini";
    ASSERT_TRUE(IniFile(shared).writeString("A", "k", "1"));
    const QFileDevice::Permissions sharedMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(shared, sharedMode));
    ASSERT_TRUE(IniFile(shared, IniFile::NewFile::OwnerOnly).writeString("A", "k", "2"));
    EXPECT_EQ(mode(shared), sharedMode);

    // The remembered backup file of a folder whose settings file went
    // missing: the file it makes is for the owner only too.
    const QString savedRoot = DataRootPath;
    DataRootPath = dir + "/root/";
    RememberBackupFile("/backup/b.FDB");
    EXPECT_EQ(mode(DataRootPath + "QXR_EX_CONFIG/UBRA_Path.ini"), ownerOnly);
    DataRootPath = savedRoot;
}

// The required keys the folder's settings file has but empty get the
// installation's values, as the start's message advises; other empty values
// stay empty, keys the folder lacks are added, and each change is named.
TEST(DatabaseLogin, InitDataFillsTheRequiredKeysLeftEmpty) {
    EXPECT_EQ(RequiredPathSettings(),
              (QList<QPair<QString, QStringList>>{{"UBRA_SERVER_LOGIN", {"user", "pass"}}, {"UBRA_FTP", {"host", "user", "pass"}}}));

    test::TempDir d;
    const QString base = QString::fromStdString(d.str());
    const QString supplied = base + "/supplied.ini", target = base + "/UBRA_Path.ini";
    test::WriteFile(supplied,
                    "[UBRA_SAMPLE_MAIL]\nhost=smtp.example.jp\npass=inst-mail-pw\n"
                    "[UBRA_SERVER_LOGIN]\nuser=INST_DBA\npass=inst-db-pw\n"
                    "[UBRA_FTP]\nhost=ftp.example.jp\nuser=inst\npass=inst-ftp-pw\ntls=try\n"
                    "[UBRA_UPDATE]\npublickey=\n");
    test::WriteFile(target,
                    "[UBRA_SERVER_DBPATH]\r\npath=QXR_EX_DB/QXR.FDB\r\n"
                    "[UBRA_SAMPLE_MAIL]\r\nhost=smtp.example.jp\r\npass=\r\n"
                    "[UBRA_SERVER_LOGIN]\r\nuser=OFFICE_DBA\r\npass=\r\n"
                    "[UBRA_FTP]\r\nhost=   \r\nuser=office\r\npass=\r\ntls=\r\n");
    const QStringList changes = CompletePathSettings(supplied, target);
    EXPECT_EQ(changes, (QStringList{"added: [UBRA_UPDATE] publickey", "filled: [UBRA_SERVER_LOGIN] pass",
                                    "filled: [UBRA_FTP] host", "filled: [UBRA_FTP] pass"}));
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"UBRA_SERVER_LOGIN", "user", "OFFICE_DBA"},   // the folder's own value
        {"UBRA_SERVER_LOGIN", "pass", "inst-db-pw"},   // filled
        {"UBRA_FTP", "host", "ftp.example.jp"},        // blank counts as empty
        {"UBRA_FTP", "user", "office"},
        {"UBRA_FTP", "pass", "inst-ftp-pw"},
        {"UBRA_FTP", "tls", ""},                       // not required: emptied on purpose
        {"UBRA_SAMPLE_MAIL", "pass", ""},
        {"UBRA_SERVER_DBPATH", "path", "QXR_EX_DB/QXR.FDB"},
    };
    IniFile now(target);
    for (const Case& c : cases) EXPECT_EQ(now.readString(c.section, c.key, "(none)"), c.value) << c.section << "/" << c.key;

    // A second run has nothing left to do.
    EXPECT_EQ(CompletePathSettings(supplied, target), QStringList());
}

class DataModuleTest : public test::DataRootFixture {};

TEST_F(DataModuleTest, ParentConnectsInProcessAndFamiliesAreIndependent) {
    EXPECT_TRUE(UBRAData->UbraIBDatabase.connected());
    EXPECT_TRUE(UBRAData->UbraIBDatabase.isEmbedded());
    EXPECT_EQ(Scalar("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'MASTER_CUST'"), "1");
    // placeholder rows that joins rely on
    EXPECT_EQ(Scalar("select count(*) from MASTER_KOUJI where KM_ID = 0"), "1");
    EXPECT_EQ(Scalar("select count(*) from MASTER_GOODS_GROUP where GMG_ID = 0"), "1");
    EXPECT_EQ(Scalar("select count(*) from MASTER_SUPPLIER_GROUP where SMG_ID = 0"), "1");
    TUBRAData::StartIfInactive(UBRAData->IBTransaction_CM);
    TUBRAData::StartIfInactive(UBRAData->UbraIBTransaction);
    EXPECT_TRUE(UBRAData->IBTransaction_CM.active());
    UBRAData->Reconnect();
    EXPECT_FALSE(UBRAData->IBTransaction_CM.active());
    EXPECT_FALSE(UBRAData->UbraIBTransaction.active());
    EXPECT_TRUE(UBRAData->UbraIBDatabase.connected());
}

// After a save every screen reads the saved state: a screen's reader that
// began before another machine's change sees it once the main connection is
// refreshed, as after closing and opening it; a connection that is gone is
// opened again.
TEST_F(DataModuleTest, RefreshAfterSaveEndsEveryReaderAndReopensALostConnection) {
    Exec("insert into MASTER_CUST (CM_ID, CM_NAME) values (1, 'A')");
    db::Transaction& screen = UBRAData->IBTransaction_CM;  // the engine's default: a snapshot
    db::Query& q = UBRAData->READ_IBQuery_CM;
    TUBRAData::StartIfInactive(screen);
    TUBRAData::StartIfInactive(UBRAData->UbraIBTransaction);
    auto names = [&] {
        TUBRAData::StartIfInactive(screen);
        q.setSQL("select list(CM_NAME) from (select CM_NAME from MASTER_CUST order by CM_ID)");
        q.open();
        const QString n = q.field(0).asQString();
        q.close();
        return n;
    };
    EXPECT_EQ(names(), "A");
    {
        auto other = OpenSecondConnection();
        other->executeImmediate("insert into MASTER_CUST (CM_ID, CM_NAME) values (2, 'B')");
    }
    EXPECT_EQ(names(), "A");  // the screen's snapshot
    q.open();
    UBRAData->RefreshAfterSave();
    EXPECT_FALSE(screen.active());
    EXPECT_FALSE(UBRAData->UbraIBTransaction.active());
    EXPECT_FALSE(q.isOpen());
    EXPECT_EQ(names(), "A,B");
    screen.rollback();

    UBRAData->UbraIBDatabase.close();
    UBRAData->RefreshAfterSave();
    EXPECT_TRUE(UBRAData->UbraIBDatabase.connected());
    EXPECT_EQ(names(), "A,B");
    screen.rollback();
}
