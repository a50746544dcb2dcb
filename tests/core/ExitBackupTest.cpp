#include "core/ExitBackup.h"
#include "core/UBRA_DataControl.h"
#include "tests/support/DataRootFixture.h"

#include <QDir>
#include <QFile>

using namespace dovra;

class ExitBackupTest : public test::DataRootFixture {};


TEST_F(ExitBackupTest, CopiesLiveDatabaseAndKeepsPreviousUntilDone) {
    Exec("insert into MASTER_CUST (CM_ID, CM_NAME) values (7, '髙橋建設')");
    // An open transaction with uncommitted work must not leak into the copy.
    TUBRAData::StartIfInactive(UBRAData->UbraIBTransaction);
    UBRAData->UPD_IBQuery.setSQL("insert into MASTER_CUST (CM_ID, CM_NAME) values (8, 'uncommitted')");
    UBRAData->UPD_IBQuery.execute();

    BackupPath = root() + "BK";
    BackupFileName = "Backup";
    QString msg;
    ASSERT_TRUE(ExitBackup(msg)) << msg.toStdString();
    ASSERT_TRUE(QFile::exists(BackupPath + "/Backup.FDB"));
    // A second backup replaces the first and leaves no old copy behind.
    ASSERT_TRUE(ExitBackup(msg));
    EXPECT_FALSE(QFile::exists(BackupPath + "/BackupFDB.old"));
    TUBRAData::RollbackQuietly(UBRAData->UbraIBTransaction);

    EXPECT_EQ(test::ScalarIn(BackupPath + "/Backup.FDB", "select count(*) || ':' || list(CM_NAME) from MASTER_CUST"),
              "1:髙橋建設");
}

TEST_F(ExitBackupTest, FailureRestoresPreviousCopyAndNamesFolder) {
    BackupPath = root() + "BK";
    BackupFileName = "Backup";
    QDir().mkpath(BackupPath);
    QFile prev(BackupPath + "/Backup.FDB");
    ASSERT_TRUE(prev.open(QIODevice::WriteOnly));
    prev.write("previous");
    prev.close();
    QString savedConnect = DBConnectString;
    DBConnectString = root() + "no-such.fdb";
    QString msg;
    EXPECT_FALSE(ExitBackup(msg));
    DBConnectString = savedConnect;
    EXPECT_EQ(msg, "終了時バックアップ処理が失敗しました。");
    QFile again(BackupPath + "/Backup.FDB");
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "previous");
    EXPECT_FALSE(QFile::exists(BackupPath + "/BackupFDB.old"));

    BackupPath = root() + "missing-drive/deeper/BK";
    EXPECT_FALSE(ExitBackup(msg));
    EXPECT_TRUE(msg.endsWith("バックアップ先：" + BackupPath));
}

// The copy made at exit holds the time of its own backup, and a copy that
// was not made leaves the time of the backup before.
TEST_F(ExitBackupTest, TheCopyCarriesItsOwnTimeAndAFailedCopyLeavesTheTimeBefore) {
    Exec("insert into BACKUP_INFO (BI_PG_FINISH_IKBN, BI_BACKUP_DATETIME) values (1, '2020-01-02 03:04:05')");
    BackupPath = root() + "BK";
    BackupFileName = "Backup";
    QString msg;
    const QString savedConnect = DBConnectString;
    DBConnectString = root() + "no-such.fdb";
    ExitBackupOutcome failed = ExitBackupWithTime(msg);
    DBConnectString = savedConnect;
    EXPECT_TRUE(failed.timeRecorded);
    EXPECT_FALSE(failed.copied);
    EXPECT_EQ(Scalar("select cast(BI_BACKUP_DATETIME as varchar(30)) from BACKUP_INFO"), "2020-01-02 03:04:05.0000");

    ExitBackupOutcome done = ExitBackupWithTime(msg);
    EXPECT_TRUE(done.timeRecorded);
    EXPECT_TRUE(done.copied);
    const QString live = Scalar("select cast(BI_BACKUP_DATETIME as varchar(30)) from BACKUP_INFO");
    EXPECT_NE(live, "2020-01-02 03:04:05.0000");
    EXPECT_EQ(test::ScalarIn(BackupPath + "/Backup.FDB",
                                   "select cast(BI_BACKUP_DATETIME as varchar(30)) from BACKUP_INFO"),
              live);
}

TEST_F(ExitBackupTest, BackupTimeStampAndNetworkText) {
    Exec("insert into BACKUP_INFO (BI_PG_FINISH_IKBN, BI_BACKUP_DATETIME) values (1, '1899-12-30')");
    ASSERT_TRUE(BackUpDate_DateOnly());
    EXPECT_NE(Scalar("select extract(year from BI_BACKUP_DATETIME) from BACKUP_INFO"), "1899");
    NtTypeKbn = "";
    NtParentKbn = "parent";
    EXPECT_EQ(NetworkStatusText(), "[ネットワーク設定：親機設定]　　　　");
    NtParentKbn = "child";
    NtPcName = "OFFICE-PC";
    EXPECT_EQ(NetworkStatusText(), "[ネットワーク設定：子機設定（接続先：OFFICE-PC）]　　");
}
