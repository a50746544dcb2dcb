// Sales and payments by goods on the shared data: goods and group rows, the
// previous-year pass and its ratio, the unregistered row, the filters by
// customer (worker), job and job category.
#include "core/DB_TABLE_UPDATE.h"
#include "core/Messages.h"
#include "core/UriageNenkei.h"
#include "summaries/SumGoods.h"
#include "tests/summaries/SumTestData.h"

namespace dovra {
namespace {

using test::Table;

class SumGoodsTest : public test::SumDataTest {};

const QString kFrom = "2024/03/01", kTo = "2024/03/31";

// The rows that carry a figure, and the total row.
std::string Figures(const SumGoodsResult& r) {
    QList<QStringList> rows;
    for (const QStringList& c : r.gridRows())
        if (c[kSumGoodsColAmount] != "0" || c[kSumGoodsColPrev] != "0" || c[kSumGoodsColQty] != "0" || c[kSumGoodsColRatio] != "-")
            rows << c;
    return Table(rows);
}

// Runs every upgrade step, which builds the yearly totals from the lines.
void RunEveryUpgradeStep() {
    RecordingMessages quiet;
    for (DBUpdateStep s : kDBUpdateSteps) ASSERT_TRUE(DBUpdateRun(s));
}

TEST_F(SumGoodsTest, GoodsRowsWithThePreviousYear) {
    const SumGoodsResult r = SumGoodsLoad(SumGoodsKind::Sales, kFrom, kTo, false);
    ASSERT_TRUE(r.period.ok);
    EXPECT_FALSE(r.noData);
    // Group order, then goods ID; "99999" shows as "---"; a goods item whose
    // group is gone and lines of goods not in the ledger still count; a
    // previous sum of 0 (A02: lines that cancel out) gives the amount × 100.
    EXPECT_EQ(Table(r.gridRows()),
              "C01 | 未設定 | 諸経費 | 0 | 0 | 0 | 3000 | 0.00\n"
              "--- |  | 品名なし | 1 | 2000 | 2000 | 0 | -\n"
              "B01 | 外構 | ブロック塀 | 0 | 500 | 500 | 0 | -\n"
              "A01 | 内装 | クロス張替 | 5 | 150000 | 30000 | 100000 | 150.00\n"
              "A02 |  | 床張替 | 3 | 10000 | 3333 | 0 | 1000000.00\n"
              "D01 | 未登録 | 撤去 | 2 | 4000 | 2000 | 0 | -\n"
              "--- |  | 未登録 | 1 | 7000 | 7000 | 1000 | 700.00\n"
              " |  | 　合　計 | 12 | 173500 | 14458 | 104000 | 166.83\n");
    EXPECT_EQ(r.statusText, "◆平均単価　＝　売上金額　/　数量    　◆売上比率（％） ＝ 売上金額 / 売上金額（前年同期間）");
}

// A load of every goods item hands its first rows over before the rest, with
// the sums the whole load gives them, read from their lines whether or not
// the yearly totals are there; the goods of a group that is gone come after
// every group, so the first rows stop before them. Loads narrowed to a
// customer or job, and group rows, hand nothing over.
TEST_F(SumGoodsTest, FirstRowsAsTheWholeLoadListsThem) {
    const std::string first4 =
        "C01 | 未設定 | 諸経費 | 0 | 0 | 0 | 3000 | 0.00\n"
        "--- |  | 品名なし | 1 | 2000 | 2000 | 0 | -\n"
        "B01 | 外構 | ブロック塀 | 0 | 500 | 500 | 0 | -\n"
        "A01 | 内装 | クロス張替 | 5 | 150000 | 30000 | 100000 | 150.00\n";
    SumGoodsFilter cust, job, kbn7, kbn6;
    cust.partnerId = 1;
    job.kmId = 3;
    kbn7.koujiKbn = 7;  // 自社受注: jobs 1 and 3
    kbn6.koujiKbn = 6;  // 官庁: jobs 2 and 3
    const SumGoodsKind sales = SumGoodsKind::Sales, payments = SumGoodsKind::Payments;
    struct Case {
        const char* what;
        SumGoodsKind kind;
        SumGoodsFilter filter;
        bool byGroup;
        int count;
        std::string first;  // empty: nothing handed over
    };
    const Case cases[] = {
        {"the first four", sales, {}, false, 4, first4},
        {"more than the known groups hold", sales, {}, false, 20, first4 + "A02 |  | 床張替 | 3 | 10000 | 3333 | 0 | 1000000.00\n"},
        {"a job category", sales, kbn7, false, 2,
         "C01 | 未設定 | 諸経費 | 0 | 0 | 0 | 3000 | 0.00\n"
         "--- |  | 品名なし | 0 | 0 | 0 | 0 | -\n"},
        {"a customer", sales, cust, false, 4, ""},
        {"a job", sales, job, false, 4, ""},
        {"group rows", sales, {}, true, 4, ""},
        {"payments", payments, {}, false, 4,
         "C01 | 未設定 | 諸経費 | 0 | 0 | 0 | 0 | -\n"
         "--- |  | 品名なし | 0 | 0 | 0 | 0 | -\n"
         "B01 | 外構 | ブロック塀 | 4 | 10000 | 2500 | 0 | -\n"
         "A01 | 内装 | クロス張替 | 3 | 50000 | 16666 | 40000 | 125.00\n"},
        {"payments of a job category", payments, kbn6, false, 4,
         "C01 | 未設定 | 諸経費 | 0 | 0 | 0 | 0 | -\n"
         "--- |  | 品名なし | 0 | 0 | 0 | 0 | -\n"
         "B01 | 外構 | ブロック塀 | 4 | 10000 | 2500 | 0 | -\n"
         "A01 | 内装 | クロス張替 | 1 | 20000 | 20000 | 0 | -\n"},
    };
    for (bool totals : {false, true}) {
        if (totals) RunEveryUpgradeStep();
        for (const Case& c : cases) {
            const SumGoodsResult plain = SumGoodsLoad(c.kind, kFrom, kTo, c.byGroup, c.filter);
            int calls = 0;
            std::string first;
            const SumGoodsResult r = SumGoodsLoad(c.kind, kFrom, kTo, c.byGroup, c.filter, c.count,
                                                  [&](const QList<SumGoodsRow>& rows) {
                                                      ++calls;
                                                      first = Table(SumGoodsCells(rows));
                                                  });
            EXPECT_EQ(calls, c.first.empty() ? 0 : 1) << c.what << totals;
            EXPECT_EQ(first, c.first.empty() ? std::string() : c.first) << c.what << totals;
            EXPECT_EQ(Table(r.gridRows()), Table(plain.gridRows())) << c.what << totals;
        }
    }
    // A goods item without a code takes the lines without one: the first
    // rows stop before it, and the whole load gives it those lines.
    test::AddGoods(7, "", "名称なし", 0);
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_URIAGE_YMD, URI_GMCODE, URI_SURYO, URI_KINGAKU)"
         " values (4, 9, '2024-03-16', null, 1, 800)");
    std::string first;
    const SumGoodsResult r = SumGoodsLoad(SumGoodsKind::Sales, kFrom, kTo, false, {}, 4,
                                          [&](const QList<SumGoodsRow>& rows) {
                                              first = Table(SumGoodsCells(rows));
                                          });
    EXPECT_EQ(first, "C01 | 未設定 | 諸経費 | 0 | 0 | 0 | 3000 | 0.00\n"
                     "--- |  | 品名なし | 1 | 2000 | 2000 | 0 | -\n");
    EXPECT_EQ(Table(r.gridRows().mid(2, 1)), " |  | 名称なし | 1 | 800 | 800 | 0 | -\n");
}

TEST_F(SumGoodsTest, GroupRows) {
    const SumGoodsResult r = SumGoodsLoad(SumGoodsKind::Sales, kFrom, kTo, true);
    EXPECT_EQ(Table(r.gridRows()),
              "--- | 外構 | --- | 0 | 500 | 500 | 0 | -\n"
              "--- | 内装 | --- | 8 | 160000 | 20000 | 100000 | 160.00\n"
              "--- | 未設定 | --- | 1 | 2000 | 2000 | 3000 | 66.67\n"
              "--- | 未登録 | --- | 3 | 11000 | 3666 | 1000 | 1100.00\n"
              "--- | 　合　計 | --- | 12 | 173500 | 14458 | 104000 | 166.83\n");
    EXPECT_EQ(r.rows[0].groupId, 2);
    EXPECT_EQ(r.rows[2].groupId, 0);
}

TEST_F(SumGoodsTest, SalesFilters) {
    // Customer 1: its invoices' lines only; no unregistered row without lines.
    SumGoodsFilter cust;
    cust.partnerId = 1;
    EXPECT_EQ(Table(SumGoodsLoad(SumGoodsKind::Sales, kFrom, kTo, false, cust).gridRows()),
              "C01 | 未設定 | 諸経費 | 0 | 0 | 0 | 0 | -\n"
              "--- |  | 品名なし | 1 | 2000 | 2000 | 0 | -\n"
              "B01 | 外構 | ブロック塀 | 0 | 0 | 0 | 0 | -\n"
              "A01 | 内装 | クロス張替 | 5 | 150000 | 30000 | 0 | -\n"
              "A02 |  | 床張替 | 0 | 0 | 0 | 0 | -\n"
              "D01 | 未登録 | 撤去 | 0 | 0 | 0 | 0 | -\n"
              " |  | 　合　計 | 6 | 152000 | 25333 | 0 | -\n");

    const std::string job3 =
        "C01 | 未設定 | 諸経費 | 0 | 0 | 0 | 3000 | 0.00\n"
        "A01 | 内装 | クロス張替 | 0 | 0 | 0 | 100000 | 0.00\n"
        "A02 |  | 床張替 | 3 | 10000 | 3333 | 0 | 1000000.00\n"
        "--- |  | 未登録 | 1 | 7000 | 7000 | 1000 | 700.00\n"
        " |  | 　合　計 | 4 | 17000 | 4250 | 104000 | 16.35\n";
    SumGoodsFilter job;
    job.kmId = 3;
    EXPECT_EQ(Figures(SumGoodsLoad(SumGoodsKind::Sales, kFrom, kTo, false, job)), job3);
    // The customer filter comes first when more than one value is set.
    SumGoodsFilter both;
    both.partnerId = 2;
    both.kmId = 1;
    EXPECT_EQ(Figures(SumGoodsLoad(SumGoodsKind::Sales, kFrom, kTo, false, both)), job3);

    struct Case {
        int kbn;
        std::string figures;
    };
    const Case cases[] = {
        {6, job3},  // 官庁: jobs 2 and 3
        {5,         // 民間: jobs 1 and 4; lines of invoices without a job stay out
         "B01 | 外構 | ブロック塀 | 0 | 500 | 500 | 0 | -\n"
         "A01 | 内装 | クロス張替 | 5 | 150000 | 30000 | 0 | -\n"
         "D01 | 未登録 | 撤去 | 2 | 4000 | 2000 | 0 | -\n"
         " |  | 　合　計 | 7 | 154500 | 22071 | 0 | -\n"},
        {2,  // 民間・他社受注: job 4
         "B01 | 外構 | ブロック塀 | 0 | 500 | 500 | 0 | -\n"
         "D01 | 未登録 | 撤去 | 2 | 4000 | 2000 | 0 | -\n"
         " |  | 　合　計 | 2 | 4500 | 2250 | 0 | -\n"},
        {7,  // 自社受注: jobs 1 and 3
         "C01 | 未設定 | 諸経費 | 0 | 0 | 0 | 3000 | 0.00\n"
         "A01 | 内装 | クロス張替 | 5 | 150000 | 30000 | 100000 | 150.00\n"
         "A02 |  | 床張替 | 3 | 10000 | 3333 | 0 | 1000000.00\n"
         "--- |  | 未登録 | 1 | 7000 | 7000 | 1000 | 700.00\n"
         " |  | 　合　計 | 9 | 167000 | 18555 | 104000 | 160.58\n"},
    };
    for (const Case& c : cases) {
        SumGoodsFilter f;
        f.koujiKbn = c.kbn;
        EXPECT_EQ(Figures(SumGoodsLoad(SumGoodsKind::Sales, kFrom, kTo, false, f)), c.figures) << c.kbn;
    }
}

TEST_F(SumGoodsTest, PaymentsByGoodsAndTheirFilters) {
    struct Case {
        SumGoodsFilter f;
        std::string figures;
    };
    const Case cases[] = {
        {{},
         "B01 | 外構 | ブロック塀 | 4 | 10000 | 2500 | 0 | -\n"
         "A01 | 内装 | クロス張替 | 3 | 50000 | 16666 | 40000 | 125.00\n"
         "--- |  | 未登録 | 1 | 1500 | 1500 | 0 | -\n"
         " |  | 　合　計 | 8 | 61500 | 7687 | 40000 | 153.75\n"},
        {{2, 0, 0},  // worker 2, through the notice
         "B01 | 外構 | ブロック塀 | 4 | 10000 | 2500 | 0 | -\n"
         "A01 | 内装 | クロス張替 | 0 | 0 | 0 | 40000 | 0.00\n"
         "--- |  | 未登録 | 1 | 1500 | 1500 | 0 | -\n"
         " |  | 　合　計 | 5 | 11500 | 2300 | 40000 | 28.75\n"},
        {{0, 1, 0},  // job 1, on the line itself
         "A01 | 内装 | クロス張替 | 2 | 30000 | 15000 | 40000 | 75.00\n"
         " |  | 　合　計 | 2 | 30000 | 15000 | 40000 | 75.00\n"},
        {{0, 0, 6},  // 官庁: jobs 2 and 3
         "B01 | 外構 | ブロック塀 | 4 | 10000 | 2500 | 0 | -\n"
         "A01 | 内装 | クロス張替 | 1 | 20000 | 20000 | 0 | -\n"
         " |  | 　合　計 | 5 | 30000 | 6000 | 0 | -\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f.partnerId * 100 + c.f.kmId * 10 + c.f.koujiKbn);
        const SumGoodsResult r = SumGoodsLoad(SumGoodsKind::Payments, kFrom, kTo, false, c.f);
        EXPECT_EQ(Figures(r), c.figures);
    }
    EXPECT_EQ(Figures(SumGoodsLoad(SumGoodsKind::Payments, kFrom, kTo, true)),
              "--- | 外構 | --- | 4 | 10000 | 2500 | 0 | -\n"
              "--- | 内装 | --- | 3 | 50000 | 16666 | 40000 | 125.00\n"
              "--- | 未登録 | --- | 1 | 1500 | 1500 | 0 | -\n"
              "--- | 　合　計 | --- | 8 | 61500 | 7687 | 40000 | 153.75\n");
}

// Whole years come from the yearly totals once the database has them: every
// period, mode and category gives the figures of the lines, also after
// changes made since and after the years are put together again.
TEST_F(SumGoodsTest, YearlyTotalsGiveTheFiguresOfTheLines) {
    // Lines at the turns of the years.
    test::AddSalesLine(9, 11, "2022-12-31", "A01", "1", "1111");
    test::AddSalesLine(9, 12, "2023-01-01", "A02", "2", "2222");
    test::AddSalesLine(9, 13, "2024-12-31", "B01", "1", "3333");
    test::AddSalesLine(10, 11, "2025-01-01", "A01", "1", "4444");
    struct Period {
        const char *from, *to;
    };
    const Period periods[] = {
        {"2024/01/01", "2024/12/31"}, {"2023/01/01", "2024/12/31"}, {"2022/01/01", "2024/12/31"},
        {"2023/04/01", "2024/03/31"}, {"2023/07/01", "2024/12/31"}, {"2024/01/01", "2024/06/30"},
        {"2024/03/01", "2024/03/31"}, {"2022/12/31", "2025/01/01"}, {"2023/01/01", "2023/12/31"},
        // Years read as their year rows less a few months, one of them cut.
        {"2023/03/15", "2024/03/14"},
    };
    auto all = [&] {
        std::string out;
        for (const Period& p : periods)
            for (bool group : {false, true})
                for (int kbn : {0, 2, 5, 7}) {
                    SumGoodsFilter f;
                    f.koujiKbn = kbn;
                    out += std::string(p.from) + "-" + p.to + (group ? " group " : " goods ") + std::to_string(kbn) +
                           "\n" + Table(SumGoodsLoad(SumGoodsKind::Sales, p.from, p.to, group, f).gridRows());
                }
        return out;
    };
    const std::string fromLines = all();
    ASSERT_NO_FATAL_FAILURE(RunEveryUpgradeStep());
    EXPECT_EQ(all(), fromLines);
    EXPECT_EQ(Figures(SumGoodsLoad(SumGoodsKind::Sales, "2024/01/01", "2024/12/31", false)),
              "C01 | 未設定 | 諸経費 | 0 | 0 | 0 | 3000 | 0.00\n"
              "--- |  | 品名なし | 1 | 2000 | 2000 | 0 | -\n"
              "B01 | 外構 | ブロック塀 | 1 | 3833 | 3833 | 0 | -\n"
              "A01 | 内装 | クロス張替 | 7 | 338887 | 48412 | 177777 | 190.62\n"
              "A02 |  | 床張替 | 3 | 10000 | 3333 | 2222 | 450.05\n"
              "D01 | 未登録 | 撤去 | 2 | 4000 | 2000 | 0 | -\n"
              "--- |  | 未登録 | 1 | 7000 | 7000 | 1000 | 700.00\n"
              " |  | 　合　計 | 15 | 365720 | 24381 | 183999 | 198.76\n");

    // Changes since: a job's category, a line's day and amount, a line gone.
    Exec("update MASTER_KOUJI set KM_KANMIN_SKBN = '官庁' where KM_ID = 4");
    Exec("update URIAGE set URI_URIAGE_YMD = '2023-06-01', URI_KINGAKU = 12345 where URI_SEIID = 1 and URI_ID = 2");
    Exec("delete from URIAGE where URI_SEIID = 9 and URI_ID = 12");
    const std::string changed = all();
    EXPECT_NE(changed, fromLines);
    UriageNenkeiMergeChanged(2000, 2030, 0);
    EXPECT_EQ(all(), changed);
    Exec("delete from URIAGE_NENKEI where UNK_MATOME_IKBN = 2");  // without the mark the lines alone count
    EXPECT_EQ(all(), changed);
}

TEST_F(SumGoodsTest, InvalidDatesLoadNothing) {
    const SumGoodsResult r = SumGoodsLoad(SumGoodsKind::Sales, "2024/02/30", kTo, false);
    EXPECT_FALSE(r.period.ok);
    EXPECT_EQ(r.period.field, SumField::FromDate);
    EXPECT_TRUE(r.rows.isEmpty());
    EXPECT_TRUE(r.statusText.isEmpty());
}

class SumGoodsEmptyTest : public test::DataRootFixture {};

TEST_F(SumGoodsEmptyTest, NoGoodsAndNoLinesIsNoData) {
    SumGoodsResult r = SumGoodsLoad(SumGoodsKind::Sales, kFrom, kTo, false);
    EXPECT_TRUE(r.noData);
    EXPECT_EQ(Table(r.gridRows()), " |  | データはありません |  |  |  |  | \n");
    // Lines without a goods ledger still show, in the unregistered row.
    test::AddCustomer(1, "C001", "顧客");
    test::AddInvoice(1, 1, 0, "202403", "1000", "1100");
    test::AddSalesLine(1, 1, "2024-03-02", "X1", "2", "1000");
    r = SumGoodsLoad(SumGoodsKind::Sales, kFrom, kTo, false);
    EXPECT_FALSE(r.noData);
    EXPECT_EQ(Table(r.gridRows()),
              "--- | 未登録 | 未登録 | 2 | 1000 | 500 | 0 | -\n"
              " |  | 　合　計 | 2 | 1000 | 500 | 0 | -\n");
    EXPECT_TRUE(SumGoodsLoad(SumGoodsKind::Payments, kFrom, kTo, false).noData);
}

TEST_F(SumGoodsEmptyTest, PeriodLongerThanAYearCountsTheOverlapInBothRanges) {
    // 2023/03/01-2024/03/31 against 2022/03/01-2023/03/31: March 2023 is in both.
    test::AddCustomer(1, "C001", "顧客");
    test::AddInvoice(1, 1, 0, "202403", "1000", "1100");
    test::AddSalesLine(1, 1, "2021-12-01", "X1", "1", "7");     // in neither
    test::AddSalesLine(1, 2, "2022-06-01", "X1", "1", "100");   // previous range only
    test::AddSalesLine(1, 3, "2023-03-15", "X1", "2", "1000");  // both
    test::AddSalesLine(1, 4, "2024-01-10", "X1", "3", "5000");  // this range only
    test::AddSalesLine(1, 5, "2024-04-01", "X1", "1", "9");     // in neither
    EXPECT_EQ(Table(SumGoodsLoad(SumGoodsKind::Sales, "2023/03/01", "2024/03/31", false).gridRows()),
              "--- | 未登録 | 未登録 | 5 | 6000 | 1200 | 1100 | 545.45\n"
              " |  | 　合　計 | 5 | 6000 | 1200 | 1100 | 545.45\n");
}

TEST_F(SumGoodsEmptyTest, CodesEqualButForTrailingBlanksAreOneCodeFromTheLinesAndFromTheTotals) {
    // A code with a trailing blank is the goods' code; one in lower case,
    // in full width or none at all is not.
    test::AddCustomer(1, "C001", "顧客");
    test::AddGoods(1, "A01", "クロス張替", 0);
    test::AddInvoice(1, 1, 0, "202403", "1000", "1100");
    test::AddSalesLine(1, 1, "2024-02-01", "A01", "1", "1000");
    test::AddSalesLine(1, 2, "2024-05-01", "A01 ", "2", "2000");
    test::AddSalesLine(1, 3, "2024-06-01", "a01", "1", "300");
    test::AddSalesLine(1, 4, "2024-07-01", "Ａ01", "1", "400");
    test::AddSalesLine(1, 5, "2024-08-01", "-", "1", "50");
    test::AddSalesLine(1, 6, "2023-03-01", "A01 ", "1", "500");
    test::AddSalesLine(1, 7, "2023-09-01", "a01", "1", "100");
    Exec("update URIAGE set URI_GMCODE = null where URI_ID = 5");
    const std::string expected = "A01 | 未設定 | クロス張替 | 3 | 3000 | 1000 | 500 | 600.00\n"
                                 "--- | 未登録 | 未登録 | 3 | 750 | 250 | 100 | 750.00\n"
                                 " |  | 　合　計 | 6 | 3750 | 625 | 600 | 625.00\n";
    EXPECT_EQ(Table(SumGoodsLoad(SumGoodsKind::Sales, "2024/01/01", "2024/12/31", false).gridRows()), expected);
    ASSERT_NO_FATAL_FAILURE(RunEveryUpgradeStep());
    EXPECT_EQ(Table(SumGoodsLoad(SumGoodsKind::Sales, "2024/01/01", "2024/12/31", false).gridRows()), expected);
    // A business year: months from the totals, the rest of the year apart.
    EXPECT_EQ(Table(SumGoodsLoad(SumGoodsKind::Sales, "2024/04/01", "2025/03/31", false).gridRows()),
              "A01 | 未設定 | クロス張替 | 2 | 2000 | 1000 | 1000 | 200.00\n"
              "--- | 未登録 | 未登録 | 3 | 750 | 250 | 100 | 750.00\n"
              " |  | 　合　計 | 5 | 2750 | 550 | 1100 | 250.00\n");
}

TEST_F(SumGoodsEmptyTest, FiguresWithDecimalsAndBelowZero) {
    // Four decimals, a fraction's trailing zeros dropped, amounts below
    // zero, from the lines and from the yearly totals alike.
    test::AddCustomer(1, "C001", "顧客");
    test::AddGoods(1, "A01", "クロス張替", 0);
    test::AddInvoice(1, 1, 0, "202403", "1000", "1100");
    test::AddSalesLine(1, 1, "2024-02-01", "A01", "1.25", "-300.5");
    test::AddSalesLine(1, 2, "2024-03-01", "A01", "0.0001", "1000000");
    test::AddSalesLine(1, 3, "2023-05-01", "A01", "1", "-0.5");
    // A previous amount below one yen counts as 1 yen.
    const std::string expected = "A01 | 未設定 | クロス張替 | 1.2501 | 999699.5 | 799695 | -0.5 | 99969950.00\n"
                                 " |  | 　合　計 | 1.2501 | 999699.5 | 799695 | -0.5 | 99969950.00\n";
    EXPECT_EQ(Table(SumGoodsLoad(SumGoodsKind::Sales, "2024/01/01", "2024/12/31", false).gridRows()), expected);
    ASSERT_NO_FATAL_FAILURE(RunEveryUpgradeStep());
    EXPECT_EQ(Table(SumGoodsLoad(SumGoodsKind::Sales, "2024/01/01", "2024/12/31", false).gridRows()), expected);
}

// Goods whose previous-period lines cancel out (a sale and its credit) keep
// their ratio, the previous sum counting as 1 yen: the amount × 100; goods
// without previous lines show "-", goods sold last year only 0.00. The same
// from the lines, from the yearly totals (filled by the triggers, and put
// together again), for the first rows, by group and for payments.
TEST_F(SumGoodsEmptyTest, PreviousLinesThatCancelOutKeepTheRatio) {
    test::AddCustomer(1, "C001", "顧客");
    test::AddSupplier(1, "S001", "作業者");
    test::AddInvoice(1, 1, 0, "202705", "1000", "1100");
    test::AddPaymentNotice(1, 1, "202705", "1000");
    // One group per goods item, named as its code: the group rows read as the goods rows.
    const char* const codes[] = {"501", "502", "503", "504", "505"};
    for (int i = 0; i < 5; ++i) {
        test::AddGoodsGroup(i + 1, codes[i], i + 1);
        test::AddGoods(i + 1, codes[i], QStringLiteral("品名") + codes[i], i + 1);
    }
    struct Line {
        const char *ymd, *code, *qty, *amount;
    };
    const Line lines[] = {
        {"2026-05-10", "501", "1", "1000"}, {"2026-05-11", "501", "1", "-1000"},  // cancel out in one month
        {"2027-05-10", "501", "0", "5000"},
        {"2027-05-12", "502", "1", "3000"},                                       // this year only
        {"2026-05-12", "503", "1", "700"},                                        // last year only
        {"2026-04-30", "504", "1", "200"},  {"2026-05-02", "504", "1", "-200"},   // cancel out over two months
        {"2027-05-15", "504", "2", "800"},
        // 505: no lines at all
    };
    auto addLines = [&] {
        int id = 0;
        for (const Line& l : lines) {
            ++id;
            test::AddSalesLine(1, id, l.ymd, l.code, l.qty, l.amount);
            test::AddPaymentLine(1, id, l.ymd, 0, l.code, l.qty, l.amount);
        }
    };
    // Code (group), amount, previous amount and ratio of each row with a figure.
    auto figures = [](const QList<QStringList>& rows, bool byGroup) {
        QString out;
        for (const QStringList& c : rows) {
            QString key = byGroup ? c[kSumGoodsColGroup] : c[kSumGoodsColCode];
            if (key.isEmpty()) key = c[kSumGoodsColName];
            if (key == kSumGoodsNoGroup) continue;  // group 0, without goods here
            out += key + " " + c[kSumGoodsColAmount] + " " + c[kSumGoodsColPrev] + " " + c[kSumGoodsColRatio] + "\n";
        }
        return out.toStdString();
    };
    struct Case {
        const char *what, *from, *to;
        std::string figures;
    };
    const Case cases[] = {
        {"a whole month", "2027/05/01", "2027/05/31",
         "501 5000 0 500000.00\n"
         "502 3000 0 -\n"
         "503 0 700 0.00\n"
         "504 800 -200 -400.00\n"
         "505 0 0 -\n"
         "　合　計 8800 500 1760.00\n"},
        {"part of a month", "2027/05/05", "2027/05/20",
         "501 5000 0 500000.00\n"
         "502 3000 0 -\n"
         "503 0 700 0.00\n"
         "504 800 0 -\n"
         "505 0 0 -\n"
         "　合　計 8800 700 1257.14\n"},
        {"part of a month and a whole one", "2027/04/15", "2027/05/31",
         "501 5000 0 500000.00\n"
         "502 3000 0 -\n"
         "503 0 700 0.00\n"
         "504 800 0 80000.00\n"
         "505 0 0 -\n"
         "　合　計 8800 700 1257.14\n"},
        {"a whole year", "2027/01/01", "2027/12/31",
         "501 5000 0 500000.00\n"
         "502 3000 0 -\n"
         "503 0 700 0.00\n"
         "504 800 0 80000.00\n"
         "505 0 0 -\n"
         "　合　計 8800 700 1257.14\n"},
    };
    auto check = [&](const char* source) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(source) + ", " + c.what);
            for (SumGoodsKind kind : {SumGoodsKind::Sales, SumGoodsKind::Payments}) {
                const bool sales = kind == SumGoodsKind::Sales;
                QList<SumGoodsRow> first;
                const SumGoodsResult goods = SumGoodsLoad(kind, c.from, c.to, false, {}, 10,
                                                          [&](const QList<SumGoodsRow>& rows) { first = rows; });
                EXPECT_EQ(figures(goods.gridRows(), false), c.figures) << sales;
                EXPECT_EQ(figures(SumGoodsLoad(kind, c.from, c.to, true).gridRows(), true), c.figures) << sales;
                // The first rows: every goods item, without the total row.
                EXPECT_EQ(figures(SumGoodsCells(first), false), c.figures.substr(0, c.figures.rfind("　合　計")))
                    << sales;
            }
        }
    };
    // The totals filled before the lines came: the triggers' change rows.
    ASSERT_NO_FATAL_FAILURE(RunEveryUpgradeStep());
    addLines();
    check("change rows");
    UriageNenkeiMergeChanged(2000, 2030, 0);
    check("years put together");
    Exec("delete from URIAGE_NENKEI where UNK_MATOME_IKBN = 2");  // without the mark the lines alone count
    check("lines");
}

// Amounts whose × 100 no longer fits an amount (from some 9.22e12 yen on)
// still give their ratios, by goods and by group, sales and payments; so
// does one over a previous sum counting as 1 yen, far past what an amount
// holds.
TEST_F(SumGoodsEmptyTest, RatiosOfAmountsPastTheirHundredfold) {
    test::AddCustomer(1, "C001", "顧客");
    test::AddSupplier(1, "S001", "作業者");
    test::AddInvoice(1, 1, 0, "202705", "1000", "1100");
    test::AddPaymentNotice(1, 1, "202705", "1000");
    const char* const codes[] = {"601", "602", "603"};
    for (int i = 0; i < 3; ++i) {
        test::AddGoodsGroup(i + 1, codes[i], i + 1);
        test::AddGoods(i + 1, codes[i], QStringLiteral("品名") + codes[i], i + 1);
    }
    struct Line {
        const char *ymd, *code, *amount;
    };
    const Line lines[] = {
        {"2026-05-10", "601", "9000000000000"}, {"2027-05-10", "601", "9300000000000"},
        {"2026-05-11", "602", "500"},           {"2026-05-12", "602", "-500"},  // cancel out: 1 yen
        {"2027-05-11", "602", "9300000000000"},
        {"2026-05-13", "603", "9300000000000"}, {"2027-05-13", "603", "9000000000000"},
    };
    int id = 0;
    for (const Line& l : lines) {
        ++id;
        test::AddSalesLine(1, id, l.ymd, l.code, "1", l.amount);
        test::AddPaymentLine(1, id, l.ymd, 0, l.code, "1", l.amount);
    }
    const std::string expected =
        "601 9300000000000 9000000000000 103.33\n"
        "602 9300000000000 0 930000000000000.00\n"
        "603 9000000000000 9300000000000 96.77\n"
        "　合　計 27600000000000 18300000000000 150.82\n";
    for (SumGoodsKind kind : {SumGoodsKind::Sales, SumGoodsKind::Payments})
        for (bool byGroup : {false, true}) {
            SCOPED_TRACE(std::to_string(int(kind)) + (byGroup ? " by group" : " by goods"));
            std::string out;
            for (const QStringList& c : SumGoodsLoad(kind, "2027/05/01", "2027/05/31", byGroup).gridRows()) {
                QString key = byGroup ? c[kSumGoodsColGroup] : c[kSumGoodsColCode];
                if (key.isEmpty()) key = c[kSumGoodsColName];
                if (key == kSumGoodsNoGroup) continue;
                out += (key + " " + c[kSumGoodsColAmount] + " " + c[kSumGoodsColPrev] + " " + c[kSumGoodsColRatio] +
                        "\n").toStdString();
            }
            EXPECT_EQ(out, expected);
        }
}

TEST(SumGoods, CategoriesColumnsAndFileNames) {
    QStringList shown, all;
    for (const SumKoujiKbn& k : SumKoujiKbnList()) {
        all << QString::number(k.code) + k.caption + "=" + k.kanmin + "/" + k.juchu;
        if (k.shown) shown << k.caption;
    }
    EXPECT_EQ(all, QStringList({"1民間・自社受注=民間/自社受注", "2民間・他社受注=民間/他社受注", "3官庁・自社受注=官庁/自社受注",
                                "4官庁・他社受注=官庁/他社受注", "5民間=民間/", "6官庁=官庁/", "7自社受注=/自社受注",
                                "8他社受注=/他社受注"}));
    EXPECT_EQ(shown, QStringList({"民間", "官庁"}));
    EXPECT_EQ(SumKoujiKbnOf(9), nullptr);

    QStringList desc;
    for (const SumColumn& c : SumGoodsColumns(SumGoodsKind::Payments))
        desc << c.title + "/" + QString::number(c.width) + (c.plainHeading ? "/plain" : "");
    EXPECT_EQ(desc, QStringList({"品名\r\nコード/60", "グループ/250", "品名/350", "数量/100", "支払金額/110", "平均単価/110",
                                 "支払金額\r\n（前年同期間）/110/plain", "支払比率\r\n（％）/70/plain"}));
    EXPECT_EQ(SumCsvColumns(SumGoodsColumns(SumGoodsKind::Sales)), QList<int>({0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(SumGoodsSearchItems(SumGoodsKind::Payments), QStringList({"支払先", "工 事", "工事の区分"}));
    EXPECT_EQ(SumGoodsCsvName(SumGoodsKind::Sales, "2024/03/01", "2024/03/31", ""), "売上金額集計_20240301～20240331.csv");
    EXPECT_EQ(SumGoodsCsvName(SumGoodsKind::Payments, "2024/03/01", "2024/03/31", "鈴木/田中\\組"),
              "支払金額集計_20240301～20240331_鈴木_田中_組.csv");
}

}  // namespace
}  // namespace dovra
