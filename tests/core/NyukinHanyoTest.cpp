#include "core/dtSystem_Info.h"
#include "core/X_NENDO_GET.h"
#include "core/X_Nyukin_Hanyo.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/Values.h"

using namespace dovra;

namespace {
QString DateText(DateTime d) { return d.isEmpty() ? QStringLiteral("0") : QString::fromStdString(d.toDateString()); }
}  // namespace

TEST(YoteiYMDGet, TableOfTerms) {
    struct Case {
        const char* ym;
        const char* offset;
        const char* day;
        const char* expected;
    } cases[] = {
        // a day clipped to a shorter target month
        {"2026/01", "1", "31", "2026/02/28"},
        {"2028/01", "1", "31", "2028/02/29"},    // leap year
        {"2028/01", "1", "29", "2028/02/29"},
        {"2027/01", "1", "29", "2027/02/28"},
        // a day that the billing month lacks still lands in the target month
        {"2026/04", "1", "31", "2026/05/31"},
        {"2026/04", "0", "31", "2026/04/30"},
        {"2026/02", "0", "30", "2026/02/28"},
        // month end: "末" and "99" alike; 99 is not the 28th
        {"2026/12", "2", "末", "2027/02/28"},
        {"2026/12", "2", "99", "2027/02/28"},
        {"2027/12", "2", "99", "2028/02/29"},
        {"2026/01", "0", "99", "2026/01/31"},
        {"2026/01", "0", "28", "2026/01/28"},
        {"2026/03", "1", "99", "2026/04/30"},
        // every offset
        {"2026/09", "0", "10", "2026/09/10"},
        {"2026/09", "1", "10", "2026/10/10"},
        {"2026/09", "2", "10", "2026/11/10"},
        {"2026/09", "3", "10", "2026/12/10"},
        {"2026/09", "6", "10", "2027/03/10"},
        {"2026/08", "6", "31", "2027/02/28"},
        {"2026/09", "4", "5", "2027/01/05"},     // any number of months
        {"2026/09", "x", "5", "2026/09/05"},     // unreadable offset counts as 0
        {"2026/09", "", "5", "2026/09/05"},
        // one-digit day
        {"2026/09", "0", "1", "2026/09/01"},
        {"2026/09", "0", "01", "2026/09/01"},
        // nothing can be formed
        {"2026/09", "0", "32", "0"},
        {"2026/09", "0", "0", "0"},
        {"2026/09", "0", "", "0"},
        {"2026/09", "0", "abc", "0"},
        {"2026/13", "0", "1", "0"},
        {"/", "0", "1", "0"},
        {"", "1", "99", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 +%2 day %3").arg(c.ym, c.offset, QString::fromUtf8(c.day)).toStdString());
        EXPECT_EQ(DateText(YoteiYMDGet(QString::fromUtf8(c.ym), c.offset, QString::fromUtf8(c.day))), c.expected);
    }
}

TEST(MonthOffset, NamesCodesAndIndexes) {
    const char* codes[] = {"0", "1", "2", "3", "6"};
    const char* names[] = {"当月", "翌月", "翌々月", "３々月後", "半年後"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(MonthOffsetName(codes[i]), QString::fromUtf8(names[i]));
        EXPECT_EQ(MonthOffsetIndex(codes[i]), i);
        EXPECT_EQ(MonthOffsetCode(i), codes[i]);
        EXPECT_EQ(MonthOffsetNames().value(i), QString::fromUtf8(names[i]));
    }
    EXPECT_EQ(MonthOffsetNames().size(), 5);
    for (const char* bad : {"4", "5", "", "06", "x"}) {
        EXPECT_EQ(MonthOffsetName(bad), "");
        EXPECT_EQ(MonthOffsetIndex(bad), 255);
    }
    EXPECT_EQ(MonthOffsetCode(5), "");
    EXPECT_EQ(MonthOffsetCode(-1), "");
    EXPECT_EQ(YMSlash("202604"), "2026/04");
}

TEST(NENDO_GET, SwitchMonth) {
    const DateTime today = test::Ymd(2026, 6, 15);
    EXPECT_EQ(NENDO_GET(test::Ymd(2026, 3, 31), "4", today), 2025);
    EXPECT_EQ(NENDO_GET(test::Ymd(2026, 4, 1), "4", today), 2026);
    EXPECT_EQ(NENDO_GET(test::Ymd(2026, 12, 31), "4", today), 2026);
    EXPECT_EQ(NENDO_GET(test::Ymd(2026, 1, 1), "1", today), 2026);
    EXPECT_EQ(NENDO_GET(test::Ymd(2026, 12, 31), "1", today), 2026);
    EXPECT_EQ(NENDO_GET(test::Ymd(2026, 11, 30), "12", today), 2025);
    // empty or unreadable switch month: the current year all year
    EXPECT_EQ(NENDO_GET(test::Ymd(2026, 1, 1), "", today), 2026);
    EXPECT_EQ(NENDO_GET(test::Ymd(2026, 1, 1), "x", today), 2026);
    // today's date is what callers pass
    const DateTime t = DateTime::today();
    EXPECT_EQ(NENDO_GET(t, "1"), t.year());
}

class YoteiUpdateTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_SEIKYUYM) values (1, 10, '202601')");
        Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_SEIKYUYM) values (2, 10, '202604')");
        Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_SEIKYUYM, SEI_NYUKIN_YOTEI_YMD) "
             "values (3, 11, '202601', '2020-01-01')");
        Exec("insert into SHIHARAI (SHR_ID, SHR_SMID, SHR_SHIHARAIYM) values (1, 20, '202612')");
        Exec("insert into SHIHARAI (SHR_ID, SHR_SMID, SHR_SHIHARAIYM, SHR_SHIHARAI_YOTEI_YMD) "
             "values (2, 21, '202612', '2020-01-01')");
    }
    QString SeiYotei(int id) {
        return Scalar(QString("select SEI_NYUKIN_YOTEI_YMD from SEIKYU where SEI_ID = %1").arg(id)).left(10);
    }
    QString ShrYotei(int id) {
        return Scalar(QString("select SHR_SHIHARAI_YOTEI_YMD from SHIHARAI where SHR_ID = %1").arg(id)).left(10);
    }
};

TEST_F(YoteiUpdateTest, RewritesOnlyThatCustomersInvoices) {
    ASSERT_TRUE(NyukinYoteiUpdate(10, "1", "99"));
    EXPECT_EQ(SeiYotei(1), "2026/02/28");
    EXPECT_EQ(SeiYotei(2), "2026/05/31");
    EXPECT_EQ(SeiYotei(3), "2020/01/01");  // another customer
    EXPECT_FALSE(UBRAData->UbraIBTransaction.active());
    EXPECT_TRUE(UBRAData->UbraIBDatabase.connected());
    // terms that form no date write the zero date
    ASSERT_TRUE(NyukinYoteiUpdate(10, "1", "abc"));
    EXPECT_EQ(Scalar("select count(*) from SEIKYU where SEI_CMID = 10 and SEI_NYUKIN_YOTEI_YMD = '1899-12-30'"), "2");
}

TEST_F(YoteiUpdateTest, RewritesOnlyThatWorkersNotices) {
    ASSERT_TRUE(ShiharaiYoteiUpdate(20, "2", "末"));
    EXPECT_EQ(ShrYotei(1), "2027/02/28");
    EXPECT_EQ(ShrYotei(2), "2020/01/01");
}

TEST_F(YoteiUpdateTest, NoInvoiceIsSuccessAndWritesNothing) {
    EXPECT_TRUE(NyukinYoteiUpdate(999, "1", "10"));
    EXPECT_TRUE(ShiharaiYoteiUpdate(999, "1", "10"));
    EXPECT_EQ(SeiYotei(3), "2020/01/01");
    EXPECT_EQ(ShrYotei(2), "2020/01/01");
}

TEST_F(YoteiUpdateTest, FailureRollsBackEveryRow) {
    // Another machine holds invoice 2; the main transaction does not wait.
    auto other = OpenSecondConnection();
    db::Transaction t(other.get());
    t.start();
    db::Query q(other.get(), &t);
    q.setSQL("update SEIKYU set SEI_SEIKYUYM = '202604' where SEI_ID = 2");
    q.execute();
    UBRAData->UbraIBTransaction.setParams({"concurrency", "nowait"});

    EXPECT_FALSE(NyukinYoteiUpdate(10, "1", "10"));
    EXPECT_FALSE(UBRAData->UbraIBTransaction.active());
    t.rollback();
    EXPECT_EQ(Scalar("select count(*) from SEIKYU where SEI_CMID = 10 and SEI_NYUKIN_YOTEI_YMD is not null"), "0");
}

TEST(NENDO_GET, ReadsTheCompanySwitchMonth) {
    const QString saved = dtSystem_Info.SI_NENDO_KIRIKAE_MM;
    // NENDO_GET(date) reads today's date itself: measure again when the day
    // changed meanwhile (a run across midnight).
    DateTime t;
    int fromJanuary = 0, fromNextMonth = 0;
    do {
        t = DateTime::today();
        dtSystem_Info.SI_NENDO_KIRIKAE_MM = "1";
        fromJanuary = NENDO_GET(t);
        dtSystem_Info.SI_NENDO_KIRIKAE_MM = QString::number(t.month() + 1);  // 13 in December: before it
        fromNextMonth = NENDO_GET(t);
    } while (DateTime::today().serialDay() != t.serialDay());
    EXPECT_EQ(fromJanuary, t.year());
    EXPECT_EQ(fromNextMonth, t.year() - 1);
    dtSystem_Info.SI_NENDO_KIRIKAE_MM = saved;
}
