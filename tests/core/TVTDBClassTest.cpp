#include "core/TVTDBClass.h"
#include "core/UBRA_DataControl.h"
#include "tests/support/DataRootFixture.h"

using namespace dovra;

class SessionTest : public test::DataRootFixture {};

TEST(SessionNoDb, EmptyPathAndUnconnectedCalls) {
    TVTDBInfo s;
    EXPECT_EQ(s.pVTDatabase, nullptr);
    EXPECT_EQ(s.pVTTransaction, nullptr);
    EXPECT_EQ(s.pVTSQL, nullptr);
    EXPECT_EQ(s.pVTQuery, nullptr);
    EXPECT_FALSE(s.VT_DBConnect(""));
    EXPECT_EQ(s.pVTDatabase, nullptr);
    EXPECT_EQ(s.pVTTransaction, nullptr);
    s.VT_DBDisConnect();  // harmless
    EXPECT_FALSE(s.VT_SQLInit());
    EXPECT_FALSE(s.VT_StartTransaction());
    EXPECT_FALSE(s.VT_Commit());
    EXPECT_FALSE(s.VT_Rollback());
    s.VT_SQLClose();
}

TEST_F(SessionTest, FailedConnectKeepsComponentsUntilDisconnect) {
    TVTDBInfo s;
    EXPECT_FALSE(s.VT_DBConnect(root() + "QXR_EX_DB/NOT_THERE.FDB"));
    EXPECT_NE(s.pVTDatabase, nullptr);
    EXPECT_NE(s.pVTTransaction, nullptr);
    s.VT_DBDisConnect();
    EXPECT_EQ(s.pVTDatabase, nullptr);
    EXPECT_EQ(s.pVTTransaction, nullptr);
}

TEST_F(SessionTest, TransactionStatesAndReadAfterMainCommit) {
    TVTDBInfo s;
    ASSERT_TRUE(CiDBConnect(s));
    ASSERT_NE(s.pVTSQL, nullptr);
    EXPECT_EQ(s.pVTSQL->database(), s.pVTDatabase);
    EXPECT_EQ(s.pVTSQL->transaction(), s.pVTTransaction);

    EXPECT_FALSE(s.VT_Commit());  // nothing active
    EXPECT_FALSE(s.VT_Rollback());
    ASSERT_TRUE(s.VT_StartTransaction());
    EXPECT_FALSE(s.VT_StartTransaction());  // second start refused ...
    EXPECT_TRUE(s.pVTTransaction->active());  // ... the first stays
    EXPECT_TRUE(s.VT_Rollback());

    // The main connection writes and commits; a session started afterwards sees it.
    Exec("insert into HAITA (HAI_PROCESS, HAI_TARGET_CODE, HAI_PC_NAME) values ('請求', '00001', 'PC-A')");
    ASSERT_TRUE(s.VT_StartTransaction());
    s.pVTSQL->close();
    s.pVTSQL->setSQL("select HAI_PC_NAME from HAITA where HAI_PROCESS = :QP");
    s.pVTSQL->param("QP").setString("請求");
    s.pVTSQL->open();
    ASSERT_FALSE(s.pVTSQL->eof());
    EXPECT_EQ(s.pVTSQL->field("HAI_PC_NAME").asQString(), "PC-A");
    EXPECT_TRUE(s.VT_Rollback());
    CiDBDisConnect(s);
    EXPECT_EQ(s.pVTSQL, nullptr);
    EXPECT_EQ(s.pVTDatabase, nullptr);
}

TEST_F(SessionTest, SessionCommitIsSeenByMainConnection) {
    TVTDBInfo s;
    ASSERT_TRUE(CiDBConnect(s));
    ASSERT_TRUE(s.VT_StartTransaction());
    s.pVTSQL->setSQL("insert into HAITA (HAI_PROCESS, HAI_TARGET_CODE, HAI_PC_NAME) values ('X', '1', 'PC-B')");
    EXPECT_EQ(s.pVTSQL->execute(), 1);
    EXPECT_EQ(Scalar("select count(*) from HAITA"), "0");  // not yet committed
    EXPECT_TRUE(s.VT_Commit());
    EXPECT_EQ(Scalar("select count(*) from HAITA"), "1");
    CiDBDisConnect(s);
}

TEST_F(SessionTest, NowaitConflictWithMainConnectionFailsAtOnce) {
    Exec("insert into HAITA (HAI_PROCESS, HAI_TARGET_CODE, HAI_PC_NAME) values ('X', '1', 'PC-A')");
    // The main connection holds an uncommitted change of the row.
    auto& d = *UBRAData;
    TUBRAData::StartIfInactive(d.UbraIBTransaction);
    d.UPD_IBQuery.setSQL("update HAITA set HAI_PC_NAME = 'PC-MAIN' where HAI_PROCESS = 'X'");
    ASSERT_EQ(d.UPD_IBQuery.execute(), 1);

    TVTDBInfo s;
    ASSERT_TRUE(CiDBConnect(s));
    ASSERT_TRUE(s.VT_StartTransaction());
    s.pVTSQL->setSQL("update HAITA set HAI_PC_NAME = 'PC-SESSION' where HAI_PROCESS = 'X'");
    try {
        s.pVTSQL->execute();
        ADD_FAILURE() << "the update should have met the lock";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.what();
    }
    EXPECT_TRUE(s.VT_Rollback());
    d.UbraIBTransaction.commit();
    EXPECT_EQ(Scalar("select HAI_PC_NAME from HAITA"), "PC-MAIN");
    // Left connected on purpose: the destructor frees statement, transaction and connection.
    ASSERT_TRUE(s.VT_StartTransaction());
}
