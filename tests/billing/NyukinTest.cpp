#include "billing/Nyukin.h"
#include "core/MessageTexts.h"
#include "core/VTFunc.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/Values.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {

// A fixture month: February 2024 (29 days) with invoices due on the 5th,
// 6th, 25th, 26th and 29th, two of them for one customer on one day, one of
// a job; March and January hold one each (outside the month).
class NyukinTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        AddCustomer(1, "山田建設", "ヤマダ");
        AddCustomer(2, "川口工務店", "カワグチ");
        AddJob(7, 1, "駅前ビル改修", "エキマエ");
    }
    // An invoice of `cm`/`km` for billing month `ym`, amount `amount`, due `due`.
    int Due(int cm, int km, const QString& ym, const char* amount, DateTime due, int received = 0) {
        const int id = NewInvoice(cm, km, km ? 2 : 1, ym);
        Exec(QString("update SEIKYU set SEI_SEIKYU_KINGAKU = %1, SEI_NYUKIN_YOTEI_YMD = '%2', "
                     "SEI_NYUKIN_KINGAKU = %3 where SEI_ID = %4")
                 .arg(amount)
                 .arg(SafeDateToStr(due).replace('/', '-'))
                 .arg(received)
                 .arg(id));
        return id;
    }
    void February() {
        Due(1, 0, "202401", "1000", test::Ymd(2024, 2, 5));
        Due(1, 0, "202401", "500", test::Ymd(2024, 2, 5));   // same customer, same day: summed
        Due(2, 0, "202401", "2000", test::Ymd(2024, 2, 6));
        Due(2, 0, "202401", "3000", test::Ymd(2024, 2, 25));
        Due(1, 7, "202401", "4000", test::Ymd(2024, 2, 26));
        Due(1, 0, "202401", "5000.5", test::Ymd(2024, 2, 29));
        Due(2, 0, "202402", "9000", test::Ymd(2024, 3, 1));
        Due(2, 0, "202312", "8000", test::Ymd(2024, 1, 31));
    }
};

}  // namespace

TEST(NyukinBandTest, DayBands) {
    struct Case {
        int d;
        int band;
    } cases[] = {{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {15, 3}, {16, 4}, {20, 4}, {21, 5}, {25, 5}, {26, 6}, {31, 6}};
    for (const Case& c : cases) EXPECT_EQ(NyukinBand(test::Ymd(2024, 1, c.d)), c.band) << c.d;
    EXPECT_EQ(NyukinBand(test::Ymd(2024, 2, 29)), 6);
    EXPECT_EQ(NyukinBand(DateTime::fromSerialDay(0)), 6);
    EXPECT_EQ(SafeDateToStr(MonthLastDay("2024", "2")), "2024/02/29");
    EXPECT_EQ(SafeDateToStr(MonthLastDay("2023", "2")), "2023/02/28");
    EXPECT_EQ(MonthFirstDay("20x4", "2").ticks(), 0);
}

TEST_F(NyukinTest, ExpectedReceiptsInDayBands) {
    February();
    NyukinYoteiConditions c{"2024", "2", "", "", false};
    const NyukinYoteiResult r = LoadNyukinYotei(c);
    ASSERT_TRUE(r.hasRows);
    const std::vector<QStringList> want{
        {"(02/05) 山田建設", "1500", "0", "0", "0", "0", "0"},
        {"(02/06) 川口工務店", "0", "2000", "0", "0", "0", "0"},
        {"(02/25) 川口工務店", "0", "0", "0", "0", "3000", "0"},
        {"(02/26) 山田建設", "0", "0", "0", "0", "0", "4000"},
        {"(02/29) 山田建設", "0", "0", "0", "0", "0", "5000.5"},
        {"　　計", "1500", "2000", "0", "0", "3000", "9000.5"},
    };
    EXPECT_EQ(r.rows, want);
    EXPECT_EQ(r.footer, "入金予定額合計： 15,500.5 円");
}

TEST_F(NyukinTest, ExpectedReceiptsWithJobsAndNameFilter) {
    February();
    Due(1, 7, "202401", "600", test::Ymd(2024, 2, 5));
    NyukinYoteiConditions c{"2024", "2", "山田", "", true};
    const NyukinYoteiResult r = LoadNyukinYotei(c);
    const std::vector<QStringList> want{
        {"(02/05) 山田建設", "2100", "0", "0", "0", "0", "0"},
        {"　****", "1500", "0", "0", "0", "0", "0"},
        {"　駅前ビル改修", "600", "0", "0", "0", "0", "0"},
        {"(02/26) 山田建設", "0", "0", "0", "0", "0", "4000"},
        {"　駅前ビル改修", "0", "0", "0", "0", "0", "4000"},
        {"(02/29) 山田建設", "0", "0", "0", "0", "0", "5000.5"},
        {"　****", "0", "0", "0", "0", "0", "5000.5"},
        {"　　計", "2100", "0", "0", "0", "0", "9000.5"},
    };
    EXPECT_EQ(r.rows, want);
    EXPECT_EQ(r.customerRow, (std::vector<bool>{true, false, false, true, false, true, false, false}));
}

TEST_F(NyukinTest, ExpectedReceiptsOfAnEmptyMonth) {
    February();
    const NyukinYoteiResult r = LoadNyukinYotei({"2024", "5", "", "", false});
    EXPECT_FALSE(r.hasRows);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.footer, "入金予定額合計： ");
}

// Sums of the expected receipts past what an amount holds (two invoices of
// 921,801,357,875,187 and 1,100,000,000,000 due in one month): the rows are
// shown as the statement sums them, and only a band total, a customer's
// subtotal or the grand total past the range reads 桁オーバー, as the
// invoice list's footer does. The whole load failed, and the screen kept
// the previous month.
TEST_F(NyukinTest, ExpectedReceiptsPastTheRangeShowTheRowsAndReadOverflow) {
    struct Case {
        const char* name;
        DateTime second;   // 川口工務店's due date
        int secondJob;     // 山田建設's second invoice of job 7 on the 25th (0: none)
        bool detail;
        std::vector<QStringList> rows;
        const char* footer;
    };
    const char* over = "桁オーバー";
    const Case cases[] = {
        {"two bands", test::Ymd(2027, 1, 31), 0, false,
         {{"(01/25) 山田建設", "0", "0", "0", "0", "921801357875187", "0"},
          {"(01/31) 川口工務店", "0", "0", "0", "0", "0", "1100000000000"},
          {"　　計", "0", "0", "0", "0", "921801357875187", "1100000000000"}},
         "入金予定額合計： 桁オーバー"},
        {"two bands with jobs", test::Ymd(2027, 1, 31), 0, true,
         {{"(01/25) 山田建設", "0", "0", "0", "0", "921801357875187", "0"},
          {"　****", "0", "0", "0", "0", "921801357875187", "0"},
          {"(01/31) 川口工務店", "0", "0", "0", "0", "0", "1100000000000"},
          {"　****", "0", "0", "0", "0", "0", "1100000000000"},
          {"　　計", "0", "0", "0", "0", "921801357875187", "1100000000000"}},
         "入金予定額合計： 桁オーバー"},
        {"one band", test::Ymd(2027, 1, 21), 0, false,
         {{"(01/21) 川口工務店", "0", "0", "0", "0", "1100000000000", "0"},
          {"(01/25) 山田建設", "0", "0", "0", "0", "921801357875187", "0"},
          {"　　計", "0", "0", "0", "0", over, "0"}},
         "入金予定額合計： 桁オーバー"},
        {"one customer's jobs", test::Ymd(2027, 1, 31), 7, true,
         {{"(01/25) 山田建設", "0", "0", "0", "0", over, "0"},
          {"　****", "0", "0", "0", "0", "921801357875187", "0"},
          {"　駅前ビル改修", "0", "0", "0", "0", "1100000000000", "0"},
          {"(01/31) 川口工務店", "0", "0", "0", "0", "0", "1100000000000"},
          {"　****", "0", "0", "0", "0", "0", "1100000000000"},
          {"　　計", "0", "0", "0", "0", over, "1100000000000"}},
         "入金予定額合計： 桁オーバー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("delete from SEIKYU");
        Due(1, 0, "202612", "921801357875187", test::Ymd(2027, 1, 25));
        Due(2, 0, "202612", "1100000000000", c.second);
        if (c.secondJob) Due(1, c.secondJob, "202612", "1100000000000", test::Ymd(2027, 1, 25));
        const NyukinYoteiResult r = LoadNyukinYotei({"2027", "1", "", "", c.detail});
        EXPECT_TRUE(r.hasRows);
        EXPECT_EQ(r.rows, c.rows);
        EXPECT_EQ(r.footer, QString::fromUtf8(c.footer));
    }
    // Sums within the range stay figures, up to the largest.
    Exec("delete from SEIKYU");
    Due(1, 0, "202612", "921801357875187", test::Ymd(2027, 1, 25));
    Due(2, 0, "202612", "535845810290", test::Ymd(2027, 1, 31));
    EXPECT_EQ(LoadNyukinYotei({"2027", "1", "", "", false}).footer, "入金予定額合計： 922,337,203,685,477 円");
}

// The matching list likewise: billed and balance totals past the range read
// 桁オーバー under rows that show their sums.
TEST_F(NyukinTest, MatchingPastTheRangeShowsTheRowsAndReadsOverflow) {
    Due(1, 0, "202612", "921801357875187", test::Ymd(2027, 1, 25), 1000);
    Due(2, 0, "202612", "1100000000000", test::Ymd(2027, 1, 31));
    Due(1, 7, "202611", "1100000000000", test::Ymd(2027, 1, 25));
    NyukinKeshikomiConditions c;
    c.fromYear = "2026";
    c.fromMonth = "12";
    c.toYear = "2027";
    c.toMonth = "1";
    const std::vector<QStringList> want{
        {"1", "0", "2027/01/25", "(2027/01/25) 山田建設", "1100000000000", "0", "1100000000000", "2026/11"},
        {"1", "0", "2027/01/25", "(2027/01/25) 山田建設", "921801357875187", "1000", "921801357874187", "2026/12"},
        {"2", "0", "2027/01/31", "(2027/01/31) 川口工務店", "1100000000000", "0", "1100000000000", "2026/12"},
        {"", "", "", "　　計", "桁オーバー", "1000", "桁オーバー", ""},
    };
    EXPECT_EQ(LoadNyukinKeshikomi(c).rows, want);
    c.detail = true;
    const std::vector<QStringList> withJobs{
        {"1", "0", "2027/01/25", "(2027/01/25) 山田建設", "桁オーバー", "1000", "桁オーバー", "2026/11"},
        {"1", "7", "2027/01/25", "　駅前ビル改修", "1100000000000", "0", "1100000000000", "2026/11"},
        {"1", "999999999", "2027/01/25", "　****", "921801357875187", "1000", "921801357874187", "2026/12"},
        {"2", "0", "2027/01/31", "(2027/01/31) 川口工務店", "1100000000000", "0", "1100000000000", "2026/12"},
        {"2", "999999999", "2027/01/31", "　****", "1100000000000", "0", "1100000000000", "2026/12"},
        {"0", "0", "", "　　計", "桁オーバー", "1000", "桁オーバー", ""},
    };
    EXPECT_EQ(LoadNyukinKeshikomi(c).rows, withJobs);
}

// A row whose own sum is past the range (two invoices of one customer due
// on one day, of one billing month) fails in the statement: the load
// throws, and the screen empties its list (NyukinScreensTest).
TEST_F(NyukinTest, RowSumsPastTheRangeFailTheLoad) {
    Due(1, 0, "202612", "921801357875187", test::Ymd(2027, 1, 25));
    Due(1, 0, "202612", "1100000000000", test::Ymd(2027, 1, 25));
    EXPECT_THROW(LoadNyukinYotei({"2027", "1", "", "", false}), std::exception);
    NyukinKeshikomiConditions c;
    c.fromYear = "2026";
    c.fromMonth = "12";
    c.toYear = "2027";
    c.toMonth = "1";
    EXPECT_THROW(LoadNyukinKeshikomi(c), std::exception);
}

TEST_F(NyukinTest, MatchingWithOverpaymentAndBillingMonths) {
    Due(1, 0, "202401", "1000", test::Ymd(2024, 2, 5), 1000);  // fully received
    Due(1, 0, "202312", "500", test::Ymd(2024, 2, 5), 0);      // another billing month: another row
    Due(2, 0, "202401", "2000", test::Ymd(2024, 2, 10), 2500);  // overpaid
    Due(2, 0, "202402", "700", test::Ymd(2024, 3, 10), 0);      // outside the period
    NyukinKeshikomiConditions c;
    c.fromYear = c.toYear = "2024";
    c.fromMonth = c.toMonth = "2";
    NyukinKeshikomiResult r = LoadNyukinKeshikomi(c);
    const std::vector<QStringList> want{
        {"1", "0", "2024/02/05", "(2024/02/05) 山田建設", "500", "0", "500", "2023/12"},
        {"1", "0", "2024/02/05", "(2024/02/05) 山田建設", "1000", "1000", "0", "2024/01"},
        {"2", "0", "2024/02/10", "(2024/02/10) 川口工務店", "2000", "2500", "-500", "2024/01"},
        {"", "", "", "　　計", "3500", "3500", "0", ""},
    };
    EXPECT_EQ(r.rows, want);

    // The name only counts while its box is ticked; the billing month likewise.
    c.customerName = "川口";
    c.billingYear = "2024";
    c.billingMonth = "1";
    EXPECT_EQ(LoadNyukinKeshikomi(c).rows.size(), 4u);
    c.byCustomer = true;
    EXPECT_EQ(LoadNyukinKeshikomi(c).rows.size(), 2u);
    c.byCustomer = false;
    c.byBillingMonth = true;
    EXPECT_EQ(LoadNyukinKeshikomi(c).rows.size(), 3u);

    // An unreadable to-month drops that bound.
    NyukinKeshikomiConditions open;
    open.fromYear = "2024";
    open.fromMonth = "2";
    EXPECT_EQ(LoadNyukinKeshikomi(open).rows.size(), 5u);
}

TEST_F(NyukinTest, MatchingWithJobs) {
    Due(1, 0, "202401", "1000", test::Ymd(2024, 2, 5), 200);
    Due(1, 7, "202401", "3000", test::Ymd(2024, 2, 5), 3000);
    NyukinKeshikomiConditions c;
    c.fromYear = c.toYear = "2024";
    c.fromMonth = c.toMonth = "2";
    c.detail = true;
    const std::vector<QStringList> want{
        {"1", "0", "2024/02/05", "(2024/02/05) 山田建設", "4000", "3200", "800", "2024/01"},
        {"1", "999999999", "2024/02/05", "　****", "1000", "200", "800", "2024/01"},
        {"1", "7", "2024/02/05", "　駅前ビル改修", "3000", "3000", "0", "2024/01"},
        {"0", "0", "", "　　計", "4000", "3200", "800", ""},
    };
    EXPECT_EQ(LoadNyukinKeshikomi(c).rows, want);
}

TEST_F(NyukinTest, EntryListsByJobChoice) {
    const int a = Due(1, 0, "202401", "1000", test::Ymd(2024, 2, 5));
    const int b = Due(1, 7, "202401", "3000", test::Ymd(2024, 2, 5));
    Due(1, 0, "202401", "9", test::Ymd(2024, 2, 6));
    auto ids = [](const NyukinEntryLoad& l) {
        QStringList s;
        for (const NyukinEntryRow& r : l.rows) s << r.cells[0];
        return s;
    };
    EXPECT_EQ(ids(LoadNyukinEntry(0, 1, 0, 2, test::Ymd(2024, 2, 5), "", "")), (QStringList{QString::number(a), QString::number(b)}));
    EXPECT_EQ(ids(LoadNyukinEntry(0, 1, kNoJobKmId, 3, test::Ymd(2024, 2, 5), "", "")), QStringList{QString::number(a)});
    const NyukinEntryLoad job = LoadNyukinEntry(0, 1, 7, 3, test::Ymd(2024, 2, 5), "", "");
    EXPECT_EQ(ids(job), QStringList{QString::number(b)});
    EXPECT_EQ(job.customerLabel, "山田建設 ( 駅前ビル改修 )");
    EXPECT_TRUE(LoadNyukinEntry(0, 1, 0, 2, test::Ymd(2024, 2, 5), "川口", "").rows.empty());
    const NyukinEntryRow& row = LoadNyukinEntry(a, 0, 0, 1, DateTime(), "", "").rows.at(0);
    EXPECT_EQ(row.cells.mid(2, 6), (QStringList{"", "202401 0001", "*****", "1000", "0", "1000"}));
}

// '%', '_' and '\' in the customer name filter (and in the job name handed
// over with a chosen job) are text the invoice's names must hold, not LIKE
// wildcards: in the expected receipts, the matching list and the receipt
// entry the matching list opens alike.
TEST_F(NyukinTest, NameFiltersTakeLikeCharactersAsText) {
    AddCustomer(3, "100%商事", "イチ");
    AddCustomer(4, "丸_建設", "マル");
    AddCustomer(5, "A\\B工業", "エー");
    AddJob(8, 1, "外壁_塗装", "ガイヘキ");
    const DateTime day = test::Ymd(2024, 2, 5);
    for (int cm = 1; cm <= 5; ++cm) ASSERT_EQ(Due(cm, 0, "202401", "100", day), cm);
    ASSERT_EQ(Due(1, 7, "202401", "100", day), 6);
    ASSERT_EQ(Due(1, 8, "202401", "100", day), 7);

    struct Case {
        const char* customer;
        const char* job;
        QStringList names;  // the customers listed, by reading
        QStringList ids;    // the invoices the entry lists
    };
    const Case cases[] = {
        {"", "", {"100%商事", "A\\B工業", "川口工務店", "丸_建設", "山田建設"}, {"1", "6", "7", "2", "3", "4", "5"}},
        {"%", "", {"100%商事"}, {"3"}},
        {"_", "", {"丸_建設"}, {"4"}},
        {"\\", "", {"A\\B工業"}, {"5"}},
        {"山田", "", {"山田建設"}, {"1", "6", "7"}},
        {"100%商", "", {"100%商事"}, {"3"}},
        {"1%商", "", {}, {}},
        {"a\\b", "", {}, {}},  // case as typed
        {"", "_", {"山田建設"}, {"7"}},
        {"", "%", {}, {}},
        {"", "\\", {}, {}},
        {"", "駅前", {"山田建設"}, {"6"}},
        {"", "外壁_塗", {"山田建設"}, {"7"}},
        {"", "駅_ビル", {}, {}},
    };
    for (const Case& cs : cases) {
        const QString customer = QString::fromUtf8(cs.customer), job = QString::fromUtf8(cs.job);
        SCOPED_TRACE(std::string(cs.customer) + " / " + cs.job);
        QStringList names;
        for (const QStringList& r : LoadNyukinYotei({"2024", "2", customer, job, false}).rows)
            if (r[0] != "　　計") names << r[0].mid(QStringLiteral("(02/05) ").size());
        EXPECT_EQ(names, cs.names);

        NyukinKeshikomiConditions k;
        k.fromYear = k.toYear = "2024";
        k.fromMonth = k.toMonth = "2";
        k.byCustomer = true;
        k.customerName = customer;
        k.jobName = job;
        names.clear();
        for (const QStringList& r : LoadNyukinKeshikomi(k).rows)
            if (r[3] != "　　計") names << r[3].mid(QStringLiteral("(2024/02/05) ").size());
        EXPECT_EQ(names, cs.names);

        QStringList ids;
        for (int cm = 1; cm <= 5; ++cm)
            for (const NyukinEntryRow& r : LoadNyukinEntry(0, cm, 0, 2, day, customer, job).rows) ids << r.cells[0];
        EXPECT_EQ(ids, cs.ids);
    }
}

TEST(NyukinEntryLogicTest, TickFillsAndUntickEmptiesTheDate) {
    NyukinEntryRow r;
    r.cells = QStringList{"5", "", "", "202401 0001", "*****", "1100", "0", "1100", "", ""};
    NyukinToggleMatched(r, test::Ymd(2024, 2, 5));
    EXPECT_TRUE(r.matched);
    EXPECT_EQ(r.cells.mid(2, 1), QStringList{"2024/02/05"});
    EXPECT_EQ(r.cells.mid(6, 2), (QStringList{"1100", "0"}));
    NyukinToggleMatched(r, test::Ymd(2024, 2, 5));
    EXPECT_FALSE(r.matched);
    EXPECT_EQ(r.cells[2], "");
    EXPECT_EQ(r.cells[6], "1100");
    const NyukinCheckResult chk = NyukinCheck({r});
    EXPECT_EQ(chk.message, kMsgNyukinDate);
    EXPECT_EQ(chk.col, 2);
}

TEST(NyukinEntryLogicTest, Checks) {
    struct Case {
        const char* date;
        const char* amount;
        bool ok;
        int col;
        QString message;
    };
    const Case cases[] = {
        {"", "", true, 0, {}},
        {"", "0", true, 0, {}},
        {"2024/02/05", "1000", true, 0, {}},
        {"2024/02/05", "-300", true, 0, {}},              // a refund with a date passes
        {"", "1000", false, 2, kMsgNyukinDate},
        {"2024/13/45", "1000", false, 2, kMsgNyukinDate},  // an unreadable date
        {"2024/02/05", "0", false, 6, kMsgNyukinAmount},
        {"2024/02/05", "", false, 6, kMsgNyukinAmount},
        {"2024/02/05", "1,000", true, 0, {}},  // read as the grid shows it
        {"", "1,000", false, 2, kMsgNyukinDate},
        {"", "abc", false, 6, kMsgNyukinWholeYen},
        {"2024/02/05", "1000.5", false, 6, kMsgNyukinWholeYen},
        // Whatever the integer receipt column holds passes (a ticked
        // invoice's billed amount of ten figures was refused above
        // 999,999,998); beyond it the message gives the column's range.
        {"2024/02/05", "999999998", true, 0, {}},
        {"2024/02/05", "999999999", true, 0, {}},
        {"2024/02/05", "1357899525", true, 0, {}},
        {"2024/02/05", "2,147,483,647", true, 0, {}},
        {"2024/02/05", "2147483648", false, 6, kMsgNyukinWholeYen},
        {"2024/02/05", "-2147483648", true, 0, {}},
        {"2024/02/05", "-2147483649", false, 6, kMsgNyukinWholeYen},
        {"2024/02/05", "5000000000", false, 6, kMsgNyukinWholeYen},
        {"2024/02/05", "921801357875187", false, 6, kMsgNyukinWholeYen},
        {"2024/02/05", "-999999999", true, 0, {}},
    };
    for (const Case& c : cases) {
        NyukinEntryRow r;
        r.cells = QStringList{"1", "", c.date, "", "", "1000", c.amount, "", "", ""};
        const NyukinCheckResult res = NyukinCheck({r});
        EXPECT_EQ(res.ok, c.ok) << c.date << " " << c.amount;
        if (!c.ok) {
            EXPECT_EQ(res.col, c.col) << c.date << " " << c.amount;
            EXPECT_EQ(res.message, c.message) << c.date << " " << c.amount;
        }
    }
    // The first failing row stops the check.
    NyukinEntryRow good, bad;
    good.cells = QStringList{"1", "", "2024/02/05", "", "", "1000", "1000", "0", "", ""};
    bad.cells = QStringList{"2", "", "2024/02/06", "", "", "1000", "", "", "", ""};
    const NyukinCheckResult res = NyukinCheck({good, bad});
    EXPECT_EQ(res.row, 1);
    EXPECT_EQ(res.col, 6);
    EXPECT_EQ(res.message, kMsgNyukinAmount);
}

TEST_F(NyukinTest, SaveWritesEveryRowOrNothing) {
    const int a = Due(1, 0, "202401", "1000", test::Ymd(2024, 2, 5));
    const int b = Due(1, 0, "202401", "2000", test::Ymd(2024, 2, 5));
    NyukinEntryLoad l = LoadNyukinEntry(0, 1, 0, 2, test::Ymd(2024, 2, 5), "", "");
    ASSERT_EQ(l.rows.size(), 2u);
    NyukinToggleMatched(l.rows[0], test::Ymd(2024, 2, 5));
    l.rows[0].cells[9] = "振込";
    l.rows[1].cells[2] = "2024/02/07";
    l.rows[1].cells[6] = "1500";
    QString msg;
    ASSERT_TRUE(SaveNyukin(l.rows, msg)) << msg.toStdString();
    EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_KESHIKOMI_IKBN || ' ' || SEI_NYUKIN_KINGAKU || ' ' || "
                             "cast(SEI_NYUKIN_YMD as date) || ' ' || SEI_NYUKIN_MEMO from SEIKYU where SEI_ID = %1")
                         .arg(a)),
              "1 1000 2024-02-05 振込");
    EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_KESHIKOMI_IKBN || ' ' || SEI_NYUKIN_KINGAKU || ' ' || "
                             "cast(SEI_NYUKIN_YMD as date) from SEIKYU where SEI_ID = %1")
                         .arg(b)),
              "0 1500 2024-02-07");

    // A fraction is refused before anything is written.
    l.rows[1].cells[6] = "1600.5";
    l.rows[0].cells[6] = "999";
    EXPECT_FALSE(SaveNyukin(l.rows, msg));
    EXPECT_EQ(msg, kMsgNyukinWholeYen);
    EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_KINGAKU from SEIKYU where SEI_ID = %1").arg(a)), "1000");

    // A failing row rolls the whole save back.
    l.rows[1].cells[6] = "1600";
    Block("SEIKYU", "update");
    EXPECT_FALSE(SaveNyukin(l.rows, msg));
    DropBlock();
    EXPECT_EQ(msg, kMsgGeneralError);
    EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_KINGAKU from SEIKYU where SEI_ID = %1").arg(a)), "1000");
}

// Money already received counts: an invoice of 3,300 with 1,000 received
// shows a balance of 2,300, in its row and in the totals.
TEST_F(NyukinTest, EntryBalanceTakesWhatWasReceived) {
    const int id = Due(1, 0, "202401", "3300", test::Ymd(2024, 2, 5), 1000);
    Due(1, 0, "202401", "500", test::Ymd(2024, 2, 5));
    const NyukinEntryLoad l = LoadNyukinEntry(0, 1, 0, 2, test::Ymd(2024, 2, 5), "", "");
    ASSERT_EQ(l.rows.size(), 2u);
    EXPECT_EQ(l.rows[0].cells[0], QString::number(id));
    EXPECT_EQ(l.rows[0].cells.mid(5, 3), (QStringList{"3300", "1000", "2300"}));
    const NyukinTotals t = NyukinTotalSet(l.rows);
    EXPECT_EQ(t.balance.text(), "2800");
    EXPECT_EQ(l.rows.at(0).cells.mid(5, 3), LoadNyukinEntry(id, 0, 0, 1, DateTime(), "", "").rows.at(0).cells.mid(5, 3));

    // An amount typed with separators counts as the grid shows it, in the
    // row's balance, the totals and the save.
    std::vector<NyukinEntryRow> typed{l.rows[1]};
    typed[0].cells[2] = "2024/02/06";
    typed[0].cells[6] = "1,000";
    NyukinRowBalance(typed[0]);
    EXPECT_EQ(typed[0].cells[7], "-500");
    EXPECT_EQ(NyukinTotalSet(typed).received.text(), "1000");
    QString msg;
    ASSERT_TRUE(SaveNyukin(typed, msg)) << msg.toStdString();
    EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_KINGAKU from SEIKYU where SEI_ID = %1").arg(typed[0].cells[0])),
              "1000");
}

// A ticked invoice takes its billed amount as received: any amount the
// integer receipt column holds is stored as it is (1,357,899,525 was refused
// for being past 999,999,998); one beyond the column is refused with the
// column's range and nothing is written. The totals of rows whose sums are
// past what an amount holds read 桁オーバー.
TEST_F(NyukinTest, TickedAmountsAreStoredUpToTheColumnsRange) {
    struct Case {
        const char* billed;
        bool saved;
        const char* stored;  // SEI_NYUKIN_KINGAKU afterwards
    };
    const Case cases[] = {
        {"1357899525", true, "1357899525"},
        {"2147483647", true, "2147483647"},
        {"2147483648", false, "0"},
        {"921801357875187", false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.billed);
        Exec("delete from SEIKYU");
        const int id = Due(1, 0, "202612", c.billed, test::Ymd(2027, 1, 25));
        NyukinEntryLoad l = LoadNyukinEntry(0, 1, 0, 2, test::Ymd(2027, 1, 25), "", "");
        ASSERT_EQ(l.rows.size(), 1u);
        NyukinToggleMatched(l.rows[0], test::Ymd(2027, 1, 25));
        QString msg;
        EXPECT_EQ(SaveNyukin(l.rows, msg), c.saved);
        EXPECT_EQ(msg, c.saved ? QString() : QStringLiteral("入金金額は -2,147,483,648 ～ 2,147,483,647 の円単位（小数なし）で入力してください。"));
        EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_KINGAKU from SEIKYU where SEI_ID = %1").arg(id)), c.stored);
    }

    Exec("delete from SEIKYU");
    Due(1, 0, "202612", "921801357875187", test::Ymd(2027, 1, 25));
    Due(1, 0, "202611", "1100000000000", test::Ymd(2027, 1, 25), -5);
    const NyukinEntryLoad l = LoadNyukinEntry(0, 1, 0, 2, test::Ymd(2027, 1, 25), "", "");
    ASSERT_EQ(l.rows.size(), 2u);
    EXPECT_EQ(l.rows[0].cells.mid(5, 3), (QStringList{"1100000000000", "-5", "1100000000005"}));
    const NyukinTotals t = NyukinTotalSet(l.rows);
    EXPECT_EQ(t.billed.text(), "桁オーバー");
    EXPECT_EQ(t.received.text(), "-5");
    EXPECT_EQ(t.balance.text(), "桁オーバー");
    // A row's balance past the range reads so, and so does the balance total.
    NyukinEntryRow r = l.rows[1];
    r.cells[5] = "922337203685477";
    r.cells[6] = "-1";
    NyukinRowBalance(r);
    EXPECT_EQ(r.cells[7], "桁オーバー");
    EXPECT_EQ(NyukinTotalSet({r}).balance.text(), "桁オーバー");
}

// Only the second row's write fails: the first row, written before it in
// the same save, is not kept either.
TEST_F(NyukinTest, AFailedSaveKeepsNoRowWrittenBeforeTheFailure) {
    const int a = Due(1, 0, "202401", "1000", test::Ymd(2024, 2, 5));
    const int b = Due(1, 0, "202401", "2000", test::Ymd(2024, 2, 5));
    NyukinEntryLoad l = LoadNyukinEntry(0, 1, 0, 2, test::Ymd(2024, 2, 5), "", "");
    ASSERT_EQ(l.rows.size(), 2u);
    ASSERT_EQ(l.rows[0].cells[0], QString::number(a));
    NyukinToggleMatched(l.rows[0], test::Ymd(2024, 2, 5));
    NyukinToggleMatched(l.rows[1], test::Ymd(2024, 2, 5));
    const QString receiptOfA = QString("select SEI_NYUKIN_KESHIKOMI_IKBN || ' ' || SEI_NYUKIN_KINGAKU || ' ' || "
                                       "coalesce(cast(SEI_NYUKIN_YMD as date), '-') from SEIKYU where SEI_ID = %1")
                                   .arg(a);
    const QString before = Scalar(receiptOfA);
    ASSERT_TRUE(before.startsWith("0 0 ")) << before.toStdString();
    Exec("create exception E_BLOCK 'refused'");
    Exec(QString("create trigger TR_BLOCK for SEIKYU before update as begin"
                 " if (new.SEI_ID = %1) then exception E_BLOCK; end").arg(b));
    UBRAData->Reconnect();
    QString msg;
    EXPECT_FALSE(SaveNyukin(l.rows, msg));
    DropBlock();
    EXPECT_EQ(msg, kMsgGeneralError);
    EXPECT_EQ(Scalar(receiptOfA), before);
    // Without the failure both rows are written.
    ASSERT_TRUE(SaveNyukin(l.rows, msg)) << msg.toStdString();
    EXPECT_TRUE(Scalar(receiptOfA).startsWith("1 1000 2024-02-05")) << Scalar(receiptOfA).toStdString();
}

// A period of several months read in two parts (the first month's dates
// first, for the screen to show): the same rows and totals as one read.
TEST_F(NyukinTest, MatchingInPartsGivesTheSameRows) {
    February();
    for (bool detail : {false, true}) {
        SCOPED_TRACE(detail ? "with jobs" : "customers");
        NyukinKeshikomiConditions c;
        c.fromYear = c.toYear = "2024";
        c.fromMonth = "1";
        c.toMonth = "3";
        c.detail = detail;
        const NyukinKeshikomiResult whole = LoadNyukinKeshikomi(c);
        std::vector<QStringList> firstRows;
        const NyukinKeshikomiResult parts =
            LoadNyukinKeshikomi(c, [&](const NyukinKeshikomiResult& p) { firstRows = p.rows; });
        EXPECT_EQ(parts.rows, whole.rows);
        EXPECT_EQ(parts.customerRow, whole.customerRow);
        EXPECT_EQ(whole.rows.size(), detail ? 15u : 8u);
        ASSERT_EQ(firstRows.size(), detail ? 2u : 1u);
        EXPECT_EQ(firstRows[0][3], "(2024/01/31) 川口工務店");
        EXPECT_EQ(whole.rows.back()[4], "32500.5");
        // One month: one read.
        c.fromMonth = c.toMonth = "2";
        int calls = 0;
        LoadNyukinKeshikomi(c, [&](const NyukinKeshikomiResult&) { ++calls; });
        EXPECT_EQ(calls, 0);
    }
}
