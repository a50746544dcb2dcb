#include "core/UBRA_DataControl.h"
#include "platform/IniFile.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>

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

TEST(MainSettings, ChildAndParentConnectionStrings) {
    test::TempDir d;
    QString root = QString::fromStdString(d.str()) + "/Velmo Products/Dovra/QXR_USERDATA/";
    QString cfg = root + "QXR_EX_CONFIG/";
    IniFile(cfg + "UBRA_Path.ini").writeString("UBRA_SERVER_DBPATH", "path", "QXR_EX_DB/QXR.FDB");
    // Without network settings the machine is the parent.
    MainSettingsLoad("/opt/dovra/bin/DovraMain", root);
    EXPECT_EQ(NtParentKbn, "parent");
    EXPECT_EQ(DBConnectString, "Localhost:" + root + "QXR_EX_DB/QXR.FDB");
    EXPECT_EQ(ShareRootPath, root);
    EXPECT_EQ(AppPath, "/opt/dovra/bin/");
    EXPECT_EQ(DBUserName, "SYSDBA");
    // A child names its parent.
    IniFile nt(cfg + "UBRA_NT.ini");
    nt.writeString("UBRA_NT_PARENT_KBN", "parentkbn", "child");
    nt.writeString("UBRA_NT_PC_NAME", "pcname", "OFFICE-PC");
    MainSettingsLoad("/opt/dovra/bin/DovraMain", root);
    EXPECT_EQ(ShareRootPath, "//OFFICE-PC/Velmo Products/Dovra/QXR_USERDATA/");
    EXPECT_EQ(DBConnectString, "OFFICE-PC:" + root + "QXR_EX_DB/QXR.FDB");
    EXPECT_FALSE(MyPCName.isEmpty());
    EXPECT_LE(MyPCName.size(), 15);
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
