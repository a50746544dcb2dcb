#include "core/StartupChain.h"
#include "core/TVTDBClass.h"
#include "core/UBRA_DataControl.h"
#include "core/X_Internet.h"
#include "platform/IniFile.h"
#include "tests/support/DataRootFixture.h"

using namespace dovra;

class StartupChainTest : public test::DataRootFixture {};

TEST_F(StartupChainTest, BackupSettingsReadThroughOwnSession) {
    TVTDBInfo ci;
    BackupAtExit = 5;
    BackupInfoGet(ci);  // no row yet: defaults
    EXPECT_EQ(BackupAtExit, 0);
    EXPECT_EQ(BackupPath, "");
    Exec("insert into BACKUP_INFO (BI_PG_FINISH_IKBN, BI_BACKUP_PATH, BI_BACKUP_FILENAME) values (1, '/bk', 'Backup')");
    BackupInfoGet(ci);
    EXPECT_EQ(BackupAtExit, 1);
    EXPECT_EQ(BackupPath, "/bk");
    EXPECT_EQ(BackupFileName, "Backup");
    EXPECT_EQ(ci.pVTDatabase, nullptr);  // closed and freed again
    // An unreachable database leaves the defaults.
    QString saved = DBConnectString;
    DBConnectString = root() + "missing.fdb";
    BackupInfoGet(ci);
    DBConnectString = saved;
    EXPECT_EQ(BackupAtExit, 0);
}

TEST_F(StartupChainTest, MainConnectionFailureAndInternetConstants) {
    QString saved = DBConnectString;
    DBConnectString = ":" + root() + "QXR_EX_DB/QXR.FDB";  // a child with an empty parent name
    QString err;
    EXPECT_FALSE(MainDatabaseConnect(&err));
    EXPECT_FALSE(UBRAData->UbraIBDatabase.connected());
    DBConnectString = saved;
    EXPECT_TRUE(MainDatabaseConnect());

    IniFile(root() + "QXR_EX_CONFIG/UBRA_Path.ini").writeString("UBRA_FTP", "user", "someone");
    GetInterNetInfo();
    EXPECT_EQ(NetFTPUser, "someone");
    EXPECT_EQ(NetFTPZipDir, "/home/velmo/data/zip/zip_files");
    EXPECT_EQ(NetSMTPPort, 465);
    ClearInterNetInfo();
    EXPECT_EQ(NetFTPUser, "");
    EXPECT_EQ(NetSMTPPort, 0);
}
