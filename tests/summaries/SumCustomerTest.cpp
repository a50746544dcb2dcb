// Sales by billing customer on the shared data: customers by falling total
// with their jobs by rising total, the open end, missing jobs and the total.
#include "summaries/SumCustomer.h"
#include "tests/summaries/SumTestData.h"

namespace dovra {
namespace {

using test::Table;

// Each test runs on the invoices alone and with the copies of their amounts.
class SumCustomerTest : public test::SumDataCopiesTest {};
INSTANTIATE_TEST_SUITE_P(, SumCustomerTest, ::testing::Bool(), test::SumDataCopiesName);

TEST_P(SumCustomerTest, CustomersWithTheirJobsAndTheTotal) {
    const SumCustResult r = SumCustLoad({"2024", "4", "2024", "06"});
    ASSERT_TRUE(r.period.ok);
    ASSERT_TRUE(r.hasData);
    // Jobs by rising sum; equal customer totals by ID; a total of 0 leaves
    // the customer's amount empty while its job row shows 0.
    EXPECT_EQ(Table(r.gridRows()),
              "1 | C001 | 株式会社山田建設 | 450000 |  | \n"
              " |  |  |  | ***** | 50000\n"
              " |  |  |  | 市役所改修 | 100000\n"
              " |  |  |  | 駅前ビル新築 | 300000\n"
              "2 | C002 | 有限会社 ABC | 200000 |  | \n"
              " |  |  |  | 県道補修 | 200000\n"
              "3 | C003 | 山田建設工業株式会社 | 200000 |  | \n"
              " |  |  |  | 個人邸 | 200000\n"
              "4 | C004 | 佐藤工務店 |  |  | \n"
              " |  |  |  | ***** | 0\n"
              " |  | 　合　計 | 850000 |  | \n");
    EXPECT_EQ(r.rows[1].kind, SumCustRow::Kind::Job);
    EXPECT_EQ(r.rows[1].cmId, 1);
    EXPECT_EQ(r.rows[3].kmId, 1);
}

TEST_P(SumCustomerTest, OpenEndTakesEveryMonthFromTheStart) {
    const SumCustResult r = SumCustLoad({"2024", "04", "", ""});
    ASSERT_TRUE(r.period.ok);
    QStringList customers;
    for (const SumCustRow& row : r.rows)
        if (row.kind == SumCustRow::Kind::Customer) customers << row.cmCode;
    EXPECT_EQ(customers, QStringList({"C001", "C002", "C003", "C005", "C004"}));
    EXPECT_EQ(r.total, Currency::fromInt(895455));
}

TEST_P(SumCustomerTest, MissingJobsStillShowAndAJobMayServeTwoCustomers) {
    Exec("delete from MASTER_KOUJI where KM_ID = 0");
    test::AddInvoice(30, 3, 99, "202406", "5000", "5500");  // job 99 is not in the job ledger
    test::AddInvoice(31, 2, 4, "202406", "1000", "1100");   // job 4 belongs to customer 3
    const SumCustResult r = SumCustLoad({"2024", "4", "2024", "6"});
    EXPECT_EQ(Table(r.gridRows()),
              "1 | C001 | 株式会社山田建設 | 450000 |  | \n"
              " |  |  |  | ***** | 50000\n"
              " |  |  |  | 市役所改修 | 100000\n"
              " |  |  |  | 駅前ビル新築 | 300000\n"
              "3 | C003 | 山田建設工業株式会社 | 205000 |  | \n"
              " |  |  |  | 未登録 | 5000\n"
              " |  |  |  | 個人邸 | 200000\n"
              "2 | C002 | 有限会社 ABC | 201000 |  | \n"
              " |  |  |  | 個人邸 | 1000\n"
              " |  |  |  | 県道補修 | 200000\n"
              "4 | C004 | 佐藤工務店 |  |  | \n"
              " |  |  |  | ***** | 0\n"
              " |  | 　合　計 | 856000 |  | \n");
}

// A total below zero still ranks above a customer whose invoices carry no
// sales amount at all, who comes last; an invoice numbered 0 counts here
// like any other.
TEST_P(SumCustomerTest, TotalsBelowZeroAndCustomersWithoutAmounts) {
    test::AddInvoice(30, 2, 3, "202408", "-20000", "-22000");
    test::AddInvoice(31, 2, 0, "202408", "5000", "5500");
    Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM) values (32, 1, 1, '202408')");
    Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_URIAGE_KINGAKU_GOUKEI)"
         " values (0, 4, 0, '202408', 1000)");
    const SumCustResult r = SumCustLoad({"2024", "8", "2024", "8"});
    EXPECT_EQ(Table(r.gridRows()),
              "4 | C004 | 佐藤工務店 | 1000 |  | \n"
              " |  |  |  | ***** | 1000\n"
              "2 | C002 | 有限会社 ABC | -15000 |  | \n"
              " |  |  |  | 県道補修 | -20000\n"
              " |  |  |  | ***** | 5000\n"
              "1 | C001 | 株式会社山田建設 |  |  | \n"
              " |  |  |  | 駅前ビル新築 | 0\n"
              " |  | 　合　計 | -14000 |  | \n");
}

TEST_P(SumCustomerTest, NoDataAndRefusedPeriods) {
    const SumCustResult none = SumCustLoad({"2020", "1", "2020", "12"});
    EXPECT_TRUE(none.period.ok);
    EXPECT_FALSE(none.hasData);
    EXPECT_EQ(Table(none.gridRows()), " |  | データはありません |  |  | \n");

    const SumCustResult noYear = SumCustLoad({"", "4", "2024", "6"});
    EXPECT_FALSE(noYear.period.ok);
    EXPECT_EQ(noYear.period.reason, "開始年を入力してください。");
    EXPECT_EQ(Table(noYear.gridRows()), " |  | データはありません |  |  | \n");

    const SumCustResult noToMonth = SumCustLoad({"2024", "4", "2024", ""});
    EXPECT_FALSE(noToMonth.period.ok);
    EXPECT_EQ(noToMonth.period.field, SumField::ToMonth);
}

TEST(SumCustomer, ColumnsAndFileName) {
    const QList<SumColumn> cols = SumCustColumns();
    QStringList desc;
    for (const SumColumn& c : cols) desc << c.title + "/" + QString::number(c.width);
    EXPECT_EQ(desc, QStringList({"顧客ID/-1", "顧客コード/100", "請求先/380", "請求先売上金額/200", "工事明細/380",
                                 "工事別売上金額/200"}));
    // The hidden ID never reaches the file.
    EXPECT_EQ(SumCsvColumns(cols), QList<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(SumCustCsvName({"2024", "4", "2025", "12"}), "期間売上集計_2024年04月～2025年12月.csv");
}

}  // namespace
}  // namespace dovra
