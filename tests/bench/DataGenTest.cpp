#include "bench/support/DataGen.h"
#include "core/UBRA_DataControl.h"
#include "tests/support/DataRootFixture.h"

#include "platform/DateTime.h"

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

// The whole office at a small size: every count as asked, and the rows
// hang together as the screens expect them to.
TEST_F(DataGenTest, FullOfficeHangsTogether) {
    bench::FullOfficeSize z;
    z.years = 2;
    z.invoices = 300;
    z.linesPerInvoice = 6;
    z.notices = 120;
    z.linesPerNotice = 4;
    const bench::FullOfficeFacts f =
        bench::GenerateFullOffice(UBRAData->UbraIBDatabase, bench::DataGenScale::Office(0.01), z);
    EXPECT_EQ(f.invoices, 300);
    EXPECT_EQ(f.salesLines, 1800);
    EXPECT_EQ(f.notices, 120);
    EXPECT_EQ(f.paymentLines, 480);
    EXPECT_EQ(Count("select count(*) from SEIKYU"), 300);
    EXPECT_EQ(Count("select count(*) from URIAGE"), 1800);
    EXPECT_EQ(Count("select count(*) from SHIHARAI"), 120);
    EXPECT_EQ(Count("select count(*) from MEISAI"), 480);
    // A notice's addressee as the notice form writes it: the worker's 宛名,
    // honorific included, in the first two lines, nothing in the others.
    EXPECT_EQ(Count("select count(*) from SHIHARAI where coalesce(SHR_TAK_ATENA3, '') <> ''"
                    " or not (SHR_TAK_ATENA1 || coalesce(SHR_TAK_ATENA2, '') similar to '%(様|御中)')"), 0);
    EXPECT_EQ(Count("select count(*) from SYSTEM_INFO"), 1);
    EXPECT_EQ(Count("select count(distinct SEI_SEIKYUYM) from SEIKYU"), 24);

    // Invoices: a job's invoice is its customer's; codes unique in their
    // month; totals are the sums of their lines; lines lie in the period.
    EXPECT_EQ(Count("select count(*) from SEIKYU join MASTER_KOUJI on KM_ID = SEI_KMID"
                    " where SEI_KMID > 0 and KM_CMID <> SEI_CMID"), 0);
    EXPECT_EQ(Count("select count(*) from SEIKYU where SEI_SEIKYU_PTN <> iif(SEI_KMID = 0, 1, 2)"), 0);
    EXPECT_EQ(Count("select count(*) from SEIKYU where SEI_CMID not in (select CM_ID from MASTER_CUST)"), 0);
    EXPECT_EQ(Count("select count(*) from (select SEI_CODE_YM, SEI_CODE_RENBAN from SEIKYU group by 1, 2"
                    " having count(*) > 1)"), 0);
    EXPECT_EQ(Count("select count(*) from SEIKYU where SEI_URIAGE_KINGAKU_GOUKEI <>"
                    " (select coalesce(sum(URI_KINGAKU), 0) from URIAGE where URI_SEIID = SEI_ID)"
                    " or SEI_SEIKYU_KINGAKU <> SEI_URIAGE_KINGAKU_GOUKEI + SEI_ZEI_KINGAKU"), 0);
    EXPECT_EQ(Count("select count(*) from URIAGE join SEIKYU on SEI_ID = URI_SEIID"
                    " where URI_URIAGE_YMD > SEI_SEIKYU_YMD"), 0);
    EXPECT_EQ(Count("select count(*) from URIAGE where URI_SEIID not in (select SEI_ID from SEIKYU)"), 0);
    // Goods codes of the ledger, with a few lines without goods or of a code no longer there.
    EXPECT_GT(Count("select count(*) from URIAGE join MASTER_GOODS on GM_CODE = URI_GMCODE and GM_NAME = URI_HINMEI"), 1600);
    // Work slips taken into sales have their sales lines (same job, the work date), and only they.
    EXPECT_GT(Count("select count(*) from SAGYO where SGY_TORIKOMI_URIAGE_IKBN = 1"), 0);
    EXPECT_EQ(Count("select count(*) from SAGYO where SGY_TORIKOMI_URIAGE_IKBN = 1"
                    " and not exists (select 1 from URIAGE where URI_SGYID = SGY_ID)"), 0);
    EXPECT_EQ(Count("select count(*) from URIAGE join SAGYO on SGY_ID = URI_SGYID"
                    " where URI_SGYID > 0 and (SGY_TORIKOMI_URIAGE_IKBN <> 1 or URI_KMID <> SGY_KMID"
                    " or URI_URIAGE_YMD <> SGY_SAGYO_YMD)"), 0);
    // Closed months and receipts: every month before this one closed, this one
    // open; receipts only on closed invoices and not before their invoice.
    const QString thisMonth = QStringLiteral("%1%2").arg(DateTime::today().year()).arg(DateTime::today().month(), 2, 10, QChar('0'));
    EXPECT_EQ(Count("select count(*) from SEIKYU where SEI_SEIKYUYM < '" + thisMonth + "' and SEI_CLOSE_IKBN <> 1"), 0);
    EXPECT_EQ(Count("select count(*) from SEIKYU where SEI_SEIKYUYM = '" + thisMonth + "' and SEI_CLOSE_IKBN = 1"), 0);
    EXPECT_GT(Count("select count(*) from SEIKYU where SEI_NYUKIN_KESHIKOMI_IKBN = 1"), 200);
    EXPECT_EQ(Count("select count(*) from SEIKYU where SEI_NYUKIN_KESHIKOMI_IKBN = 1"
                    " and (SEI_CLOSE_IKBN <> 1 or SEI_NYUKIN_YMD < SEI_SEIKYU_YMD or SEI_NYUKIN_KINGAKU <= 0)"), 0);
    EXPECT_EQ(Count("select count(*) from SEIKYU where SEI_NYUKIN_YOTEI_YMD < SEI_SEIKYU_YMD"), 0);

    // Payments: one notice per worker and month, their lines sum up, link
    // rows per date and job, worker rows taken into payments have their line.
    EXPECT_EQ(Count("select count(*) from (select SHR_SMID, SHR_SHIHARAIYM from SHIHARAI group by 1, 2 having count(*) > 1)"), 0);
    EXPECT_EQ(Count("select count(*) from SHIHARAI where SHR_SMID not in (select SM_ID from MASTER_SUPPLIER)"), 0);
    EXPECT_EQ(Count("select count(*) from SHIHARAI where SHR_MEISAI_KINGAKU_GOUKEI <>"
                    " (select coalesce(sum(MEI_KINGAKU), 0) from MEISAI where MEI_SHRID = SHR_ID)"), 0);
    EXPECT_EQ(Count("select count(*) from MEISAI left join SHIHARAI_KOUJI on SHRK_ID = MEI_SHRKID where MEI_KMID > 0"
                    " and (SHRK_ID is null or SHRK_KMID <> MEI_KMID or SHRK_MEISAI_YMD <> MEI_MEISAI_YMD)"), 0);
    EXPECT_EQ(Count("select count(*) from SAGYO_SUPPLIER where SGYS_TORIKOMI_MEISAI_IKBN = 1 and not exists"
                    " (select 1 from MEISAI join SHIHARAI on SHR_ID = MEI_SHRID where MEI_SGYID = SGYS_SGYID"
                    " and SHR_SMID = SGYS_SMID)"), 0);
    EXPECT_EQ(Count("select count(*) from SHIHARAI where SHR_SHIHARAIYM < '" + thisMonth + "' and SHR_CLOSE_IKBN <> 1"), 0);

    // The sales totals were filled from the lines; indexes and triggers are back.
    EXPECT_EQ(Count("select sum(UNK_KENSU) from URIAGE_NENKEI where UNK_TSUKI = 0 and UNK_MATOME_IKBN = 1"), 1800);
    EXPECT_EQ(Count("select count(*) from URIAGE_NENKEI where UNK_MATOME_IKBN = 2"), 1);
    EXPECT_EQ(Count("select count(*) from RDB$INDICES where RDB$INDEX_INACTIVE = 1"), 0);
    EXPECT_EQ(Count("select count(*) from RDB$TRIGGERS where RDB$SYSTEM_FLAG = 0 and RDB$TRIGGER_INACTIVE = 1"), 0);
}
