#include "jobs/SagyoCheck.h"
#include "jobs/SagyoLoad.h"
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

// ---- loading a slip for the form ------------------------------------------


TEST_F(SagyoCheckTest, LoadShowsOnlyTheTakenMarksThatStillHold) {
    Exec("update MASTER_SUPPLIER set SM_KEITAI_IKBN = 5 where SM_ID = 12");
    Exec("update SAGYO_SUPPLIER set SGYS_TORIKOMI_MEISAI_IKBN = 1");  // both rows marked
    Exec("update SAGYO set SGY_TORIKOMI_URIAGE_IKBN = 1");
    Exec("insert into SHIHARAI (SHR_ID, SHR_SMID) values (5, 12)");
    Exec("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SGYID) values (5, 1, 1)");  // only 鈴木's line is there
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (1, 1, 2)");  // only slip 2 is in a sales slip

    TSagyoLoaded l;
    ASSERT_TRUE(SagyoLoad(1, l));
    EXPECT_EQ(l.slip.KM_NAME, "駅前改修");
    EXPECT_FALSE(l.uriageTaken);
    ASSERT_EQ(l.workers.size(), 2u);
    EXPECT_EQ(l.workers[0].name, "佐藤");
    EXPECT_EQ(l.workers[0].comment, "朝8時");
    EXPECT_FALSE(l.workers[0].taken);  // marked, but its payment line is gone
    EXPECT_EQ(l.workers[1].name, "鈴木");
    EXPECT_TRUE(l.workers[1].taken);
    EXPECT_EQ(l.workerClasses[1], "その他");
    ASSERT_EQ(l.items.size(), 1u);
    EXPECT_EQ(l.items[0].HINMEI, "足場");
    EXPECT_EQ(l.items[0].GMCODE, "00021");

    ASSERT_TRUE(SagyoLoad(2, l));
    EXPECT_TRUE(l.uriageTaken);
    SagyoCopyPrepare(l);
    EXPECT_FALSE(l.uriageTaken);
    EXPECT_EQ(l.slip.SGY_ID, 0);
    EXPECT_FALSE(SagyoLoad(99, l));
}

TEST_F(SagyoCheckTest, LoadStopsOnADatabaseError) {
    TSagyoLoaded l;
    UBRAData->UbraIBDatabase.close();
    EXPECT_THROW(SagyoLoad(1, l), std::exception);
    UBRAData->UbraIBDatabase.open();
    ASSERT_TRUE(SagyoLoad(1, l));
}
