#include "core/UBRA_DataControl.h"
#include "ledgers/dtMaster_Cust.h"
#include "tests/support/DataRootFixture.h"

using namespace dovra;

class CustomerRecordTest : public test::DataRootFixture {
protected:
    TMaster_Cust r;
    void Save(bool insert) {
        db::Transaction t(&UBRAData->UbraIBDatabase);
        t.start();
        db::Query q(&UBRAData->UbraIBDatabase, &t);
        q.setSQL(insert ? MasterCustInsertSQL() : MasterCustUpdateSQL());
        ParamSet_CM(q, r);
        ASSERT_EQ(q.execute(), 1);
        t.commit();
    }
};

TEST_F(CustomerRecordTest, MonthEndTranslationAndReservedColumns) {
    r = {};
    r.CM_ID = 57;
    r.CM_CODE = "57";
    r.CM_NAME = "髙橋建設";
    r.CM_KANA = "ﾀｶﾊｼｹﾝｾﾂ";
    r.CM_SHIMEBI = "末";
    r.CM_NYUKINYOTEIMM = "1";
    r.CM_NYUKINYOTEIDD = "";
    r.CM_TAK_POSTNO = "should not be stored";
    r.CM_TORIHIKIJOUKYOU_IKBN = 1;
    r.CM_MEMO = "メモ\r\n二行目";
    Save(true);
    EXPECT_EQ(Scalar("select CM_SHIMEBI from MASTER_CUST where CM_ID = 57"), "99");
    EXPECT_EQ(Scalar("select CM_NYUKINYOTEIDD from MASTER_CUST where CM_ID = 57"), "");
    EXPECT_EQ(Scalar("select CM_TAK_POSTNO from MASTER_CUST where CM_ID = 57"), "");

    ASSERT_TRUE(DataGet_CM(57));
    EXPECT_EQ(dtMaster_Cust.CM_SHIMEBI, "末");
    EXPECT_EQ(dtMaster_Cust.CM_NYUKINYOTEIDD, "");
    EXPECT_EQ(dtMaster_Cust.CM_NAME, "髙橋建設");
    EXPECT_EQ(dtMaster_Cust.CM_MEMO, "メモ\r\n二行目");
    EXPECT_EQ(dtMaster_Cust.CM_TORIHIKIJOUKYOU_IKBN, 1);

    r.CM_SHIMEBI = "25";
    r.CM_NYUKINYOTEIDD = "末";
    Save(false);
    ASSERT_TRUE(DataGet_CM(57));
    EXPECT_EQ(dtMaster_Cust.CM_SHIMEBI, "25");
    EXPECT_EQ(dtMaster_Cust.CM_NYUKINYOTEIDD, "末");

    // A missing row clears the image, also after another customer was read.
    EXPECT_FALSE(DataGet_CM(999));
    EXPECT_EQ(dtMaster_Cust.CM_ID, 0);
    EXPECT_EQ(dtMaster_Cust.CM_NAME, "");
    EXPECT_EQ(dtMaster_Cust.CM_SHIMEBI, "");
    EXPECT_FALSE(UBRAData->IBTransaction_CM.active());
}
