#include "jobs/SagyoCheck.h"
#include "tests/jobs/SagyoTestData.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class SagyoCheckTest : public test::SagyoFixture {
protected:
    void SetUp() override {
        SagyoFixture::SetUp();
        ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 14))).ok());  // slip 1, workers 佐藤 and 鈴木
        TSagyoSaveData d = NewSlip(Day(2026, 12, 15));
        d.workers.clear();
        ASSERT_TRUE(SagyoSave(d).ok());  // slip 2, no worker
    }
};

}  // namespace

TEST_F(SagyoCheckTest, TakenChecksFindTheirLines) {
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (1, 1, 1)");
    Exec("insert into SHIHARAI (SHR_ID, SHR_SMID) values (5, 12)");
    Exec("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SGYID) values (5, 1, 1)");
    EXPECT_TRUE(UriageCheck_SGY(1));
    EXPECT_FALSE(UriageCheck_SGY(2));
    EXPECT_TRUE(MeisaiCheck_SGY(1));
    EXPECT_FALSE(MeisaiCheck_SGY(2));
    EXPECT_TRUE(MeisaiCheck_SGY_SM(1, 12));
    EXPECT_FALSE(MeisaiCheck_SGY_SM(1, 11));
    EXPECT_FALSE(MeisaiCheck_SGY_SM(2, 12));
}

// An unanswered question is not "not taken": the caller sees the error.
TEST_F(SagyoCheckTest, ADatabaseErrorReachesTheCaller) {
    UBRAData->UbraIBDatabase.close();
    EXPECT_THROW(UriageCheck_SGY(1), std::exception);
    EXPECT_THROW(MeisaiCheck_SGY(1), std::exception);
    EXPECT_THROW(MeisaiCheck_SGY_SM(1, 12), std::exception);
    QString names;
    EXPECT_THROW(SagyoSupplierNamesGet(1, names), std::exception);
    UBRAData->UbraIBDatabase.open();
}

TEST_F(SagyoCheckTest, WorkerNamesInTheSlipsOrder) {
    QString names = "x";
    SagyoSupplierNamesGet(1, names);
    EXPECT_EQ(names, "佐藤／鈴木");
    SagyoSupplierNamesGet(2, names);
    EXPECT_EQ(names, "");
}

TEST_F(SagyoCheckTest, ContractExceededByTheJobsInvoices) {
    QString k, r, s;
    EXPECT_FALSE(KeiyakuCheck_KM(7, k, r, s));
    EXPECT_EQ(k, "0");
    EXPECT_EQ(r, "0");
    EXPECT_EQ(s, "0");

    Exec("insert into SEIKYU (SEI_ID, SEI_KMID, SEI_URIAGE_KINGAKU_GOUKEI) values (1, 7, 700000)");
    Exec("insert into SEIKYU (SEI_ID, SEI_KMID, SEI_URIAGE_KINGAKU_GOUKEI) values (2, 7, 500000)");
    // Without a contract amount no excess is reported, however much was billed.
    EXPECT_FALSE(KeiyakuCheck_KM(7, k, r, s));
    EXPECT_EQ(r, "1,200,000");
    EXPECT_EQ(s, "-1,200,000");

    Exec("update MASTER_KOUJI set KM_KEIYAKU_KINGAKU = 1000000 where KM_ID = 7");
    EXPECT_TRUE(KeiyakuCheck_KM(7, k, r, s));
    EXPECT_EQ(k, "1,000,000");
    EXPECT_EQ(r, "1,200,000");
    EXPECT_EQ(s, "-200,000");

    Exec("update MASTER_KOUJI set KM_KEIYAKU_KINGAKU = 1200000 where KM_ID = 7");
    EXPECT_FALSE(KeiyakuCheck_KM(7, k, r, s));
    EXPECT_EQ(s, "0");
}
