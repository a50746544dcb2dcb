#include "bench/support/DataGen.h"
#include "core/UBRA_DataControl.h"
#include "tests/support/DataRootFixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class DataGenTest : public test::DataRootFixture {
protected:
    int Count(const QString& sql) { return Scalar(sql).toInt(); }
};

TEST_F(DataGenTest, SmallOfficeIsConsistent) {
    const bench::DataGenScale s = bench::DataGenScale::Office(0.01);
    const bench::DataGenCounts n = bench::GenerateOfficeData(UBRAData->UbraIBDatabase, s);
    EXPECT_EQ(n.customers, 100);
    EXPECT_EQ(n.goods, 200);
    EXPECT_EQ(n.goodsGroups, 50);
    EXPECT_EQ(n.workers, 10);
    EXPECT_EQ(n.workerGroups, 10);
    EXPECT_EQ(n.custPrices, 1000);
    EXPECT_EQ(n.workerPrices, 1000);
    EXPECT_EQ(n.jobs, 20);
    EXPECT_EQ(n.jobPrices, 200);
    EXPECT_EQ(Count("select count(*) from MASTER_CUST"), 100);
    EXPECT_EQ(Count("select count(*) from MASTER_GOODS"), 200);
    EXPECT_EQ(Count("select count(*) from MASTER_GOODS_GROUP"), 51);  // with the delivered row 0
    EXPECT_EQ(Count("select count(*) from MASTER_SUPPLIER"), 10);
    EXPECT_EQ(Count("select count(*) from MASTER_SUPPLIER_GROUP"), 11);
    EXPECT_EQ(Count("select count(*) from MASTER_CUST_TANKA"), 1000);
    EXPECT_EQ(Count("select count(*) from MASTER_SUPPLIER_TANKA"), 1000);

    // Every reference leads to a row; codes are the IDs as text.
    EXPECT_EQ(Count("select count(*) from MASTER_GOODS where GM_GMGID not in (select GMG_ID from MASTER_GOODS_GROUP)"), 0);
    EXPECT_EQ(Count("select count(*) from MASTER_SUPPLIER where SM_SMGID not in (select SMG_ID from MASTER_SUPPLIER_GROUP)"), 0);
    EXPECT_EQ(Count("select count(*) from MASTER_CUST_TANKA where CMT_GMID not in (select GM_ID from MASTER_GOODS)"
                    " or CMT_CMID not in (select CM_ID from MASTER_CUST)"), 0);
    EXPECT_EQ(Count("select count(*) from MASTER_SUPPLIER_TANKA where SMT_GMID not in (select GM_ID from MASTER_GOODS)"
                    " or SMT_SMID not in (select SM_ID from MASTER_SUPPLIER)"), 0);
    EXPECT_EQ(Count("select count(*) from MASTER_GOODS where GM_CODE <> cast(GM_ID as varchar(20))"), 0);
    EXPECT_EQ(Count("select count(*) from MASTER_CUST where CM_CODE <> cast(CM_ID as varchar(20))"), 0);
    // Some prices were set back to 0 and most are not.
    EXPECT_GT(Count("select count(*) from MASTER_CUST_TANKA where CMT_TANKA = 0"), 0);
    EXPECT_GT(Count("select count(*) from MASTER_CUST_TANKA where CMT_TANKA > 0"), 900);

    // Readings are half-width katakana within the input limit; names fit theirs.
    const QRegularExpression kana(QStringLiteral("^[\\x{FF66}-\\x{FF9F}]{1,20}$"));
    for (const char* sql : {"select list(CM_KANA, '|') from MASTER_CUST", "select list(SM_KANA, '|') from MASTER_SUPPLIER"}) {
        for (const QString& k : Scalar(sql).split('|')) EXPECT_TRUE(kana.match(k).hasMatch()) << k.toStdString();
    }
    EXPECT_EQ(Count("select count(*) from MASTER_CUST where char_length(CM_NAME) > 30 or char_length(CM_ADS1) > 22"), 0);
    EXPECT_EQ(Count("select count(*) from MASTER_GOODS where char_length(GM_NAME) > 30 or char_length(GM_TANI) > 5"), 0);
    EXPECT_EQ(Count("select count(*) from MASTER_SUPPLIER where char_length(SM_NAME) > 30"), 0);
    // Jobs: each with its documents row, on an existing customer, within the form's limits.
    EXPECT_EQ(Count("select count(*) from MASTER_KOUJI where KM_ID > 0"), n.jobs);
    EXPECT_EQ(Count("select count(*) from MASTER_KOUJI_DOCUMENT"), n.jobs);
    EXPECT_EQ(Count("select count(*) from MASTER_KOUJI_MITUMORI"), n.jobEstimates);
    EXPECT_EQ(Count("select count(*) from MASTER_KOUJI_TANKA"), n.jobPrices);
    EXPECT_EQ(Count("select count(*) from MASTER_KOUJI left join MASTER_CUST on CM_ID = KM_CMID"
                    " where KM_ID > 0 and CM_ID is null"), 0);
    EXPECT_EQ(Count("select count(*) from MASTER_KOUJI where char_length(KM_NAME) > 40 or char_length(KM_KANA) > 20"
                    " or char_length(KM_H_ORDER_NAME) > 30"), 0);
}

TEST_F(DataGenTest, SameScaleAndSeedGiveTheSameRows) {
    bench::DataGenScale s = bench::DataGenScale::Office(0.005);
    auto generateAfresh = [&] {
        for (const char* t : {"MASTER_CUST", "MASTER_GOODS", "MASTER_SUPPLIER", "MASTER_CUST_TANKA",
                              "MASTER_SUPPLIER_TANKA", "SAGYO", "SAGYO_SUPPLIER", "SAGYO_URIAGE", "MASTER_KOUJI_TANKA",
                              "MASTER_KOUJI_DOCUMENT", "MASTER_KOUJI_MITUMORI"})
            Exec(QStringLiteral("delete from ") + t);
        Exec("delete from MASTER_KOUJI where KM_ID > 0");
        Exec("delete from MASTER_GOODS_GROUP where GMG_ID > 0");
        Exec("delete from MASTER_SUPPLIER_GROUP where SMG_ID > 0");
        bench::GenerateOfficeData(UBRAData->UbraIBDatabase, s);
        return Scalar("select list(x, '|') from (select CM_NAME || CM_KANA || CM_TEL as x from MASTER_CUST"
                      " order by CM_ID)") +
               Scalar("select list(x, '|') from (select GM_NAME || GM_TANKA as x from MASTER_GOODS order by GM_ID)") +
               Scalar("select list(x, '|') from (select SMT_SMID || '/' || SMT_GMID || '/' || SMT_TANKA as x"
                      " from MASTER_SUPPLIER_TANKA order by SMT_SMID, SMT_GMID)") +
               Scalar("select list(x, '|') from (select SGY_KMID || '/' || SGY_SYURUI || '/' || SGY_SAGYO_YMD as x"
                      " from SAGYO order by SGY_ID)") +
               Scalar("select list(x, '|') from (select SGYS_SGYID || '/' || SGYS_SMID as x"
                      " from SAGYO_SUPPLIER order by SGYS_SGYID, SGYS_SORT)") +
               Scalar("select list(x, '|') from (select KM_NAME || KM_H_SUM_KEIYAKU_KINGAKU || KM_H_KANSEI_YM as x"
                      " from MASTER_KOUJI order by KM_ID)");
    };
    const QString first = generateAfresh();
    EXPECT_EQ(generateAfresh(), first);
    s.seed += 1;
    EXPECT_NE(generateAfresh(), first);
}

// The work slips: on the generated jobs (none made for them), every
// reference leads to a row, codes are the IDs with nine digits.
TEST_F(DataGenTest, WorkSlipsWithTheirWorkersAndItems) {
    const bench::DataGenScale s = bench::DataGenScale::Office(0.01);
    const bench::DataGenCounts n = bench::GenerateOfficeData(UBRAData->UbraIBDatabase, s);
    EXPECT_EQ(n.jobs, 20);
    EXPECT_EQ(n.slipJobs, 0);
    EXPECT_EQ(n.workSlips, 300);
    EXPECT_EQ(Count("select count(*) from MASTER_KOUJI where KM_ID > 0"), 20);
    EXPECT_EQ(Count("select count(*) from SAGYO"), 300);
    EXPECT_EQ(Count("select count(*) from SAGYO_SUPPLIER"), n.workSlipWorkers);
    EXPECT_EQ(Count("select count(*) from SAGYO_URIAGE"), n.workSlipItems);
    EXPECT_GT(n.workSlipWorkers, 300);
    EXPECT_GT(n.workSlipItems, 200);
    EXPECT_EQ(Count("select count(*) from SAGYO where SGY_DENPYO_CODE <> lpad(SGY_ID, 9, '0')"), 0);
    EXPECT_EQ(Count("select count(*) from SAGYO where extract(weekday from SGY_SAGYO_YMD) = 0"), 0);
    EXPECT_EQ(Count("select count(*) from SAGYO left join MASTER_KOUJI on KM_ID = SGY_KMID"
                    " where KM_ID is null or KM_CMID <> SGY_CMID"), 0);
    EXPECT_EQ(Count("select count(*) from SAGYO where SGY_CMID not in (select CM_ID from MASTER_CUST)"), 0);
    EXPECT_EQ(Count("select count(*) from SAGYO_SUPPLIER where SGYS_SMID not in (select SM_ID from MASTER_SUPPLIER)"
                    " or SGYS_SGYID not in (select SGY_ID from SAGYO)"), 0);
    EXPECT_EQ(Count("select count(*) from SAGYO_URIAGE join MASTER_GOODS on GM_ID = SGYU_GMID"
                    " where GM_CODE <> SGYU_GMCODE"), 0);
    EXPECT_EQ(Count("select count(*) from SAGYO_URIAGE where SGYU_GMID not in (select GM_ID from MASTER_GOODS)"), 0);
    // Jobs already in the ledger are used as they are.
    EXPECT_EQ(bench::GenerateSlipJobs(UBRAData->UbraIBDatabase, s), 0);
}

}  // namespace
