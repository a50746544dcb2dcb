// Invoice and payment rankings on the shared two-year data: order and ties,
// shares, the total row, the pie slices and the refused periods.
#include "summaries/SumRanking.h"
#include "tests/summaries/SumTestData.h"

namespace dovra {
namespace {

using test::Table;

// Each test runs on the invoices alone and with the copies of their amounts.
class SumRankingTest : public test::SumDataCopiesTest {};
INSTANTIATE_TEST_SUITE_P(, SumRankingTest, ::testing::Bool(), test::SumDataCopiesName);

QStringList Slices(const SumChartModel& m) {
    QStringList out;
    for (const SumChartPoint& p : m.points) out << p.key + " " + p.label + " " + QString::fromStdString(p.value.toString());
    return out;
}

TEST_P(SumRankingTest, InvoiceRankingSharesTotalAndPie) {
    const SumRankResult r = SumRankLoad(SumRankKind::Seikyu, {"2024", "04", "2024", "6"});
    ASSERT_TRUE(r.period.ok);
    ASSERT_TRUE(r.hasData);
    // Open and closed invoices count alike; equal sums come by customer ID;
    // the credit note leaves customer 4 at 0.
    EXPECT_EQ(Table(r.gridRows()),
              "1 | 株式会社山田建設 | 495000 | 52.94\n"
              "2 | 有限会社 ABC | 220000 | 23.53\n"
              "3 | 山田建設工業株式会社 | 220000 | 23.53\n"
              "4 | 佐藤工務店 | 0 | 0.00\n"
              " | 請求金額合計 | 935000 | \n");
    EXPECT_EQ(r.rows[0].id, 1);
    EXPECT_EQ(r.totalLine, "請求金額合計：  935,000 円");
    EXPECT_EQ(r.statusText, "割合 ＝ 請求金額 / 請求金額合計");
    // The title shows the months as typed; a slice of 0 stays out.
    EXPECT_EQ(r.pie.title, QStringList({"請求金額順位の内訳（上位10社）2024年04月－2024年6月"}));
    EXPECT_EQ(Table(Slices(r.pie)), "1 1位山田建設 495000\n"
                                    "2 2位 ABC 220000\n"
                                    "3 3位山田建設工 220000\n");
    EXPECT_EQ(r.pie.kind, SumChartModel::Kind::Pie);
    EXPECT_EQ(r.pie.background, 14204888);
    EXPECT_FALSE(r.pie.legend);
    EXPECT_EQ(r.pie.points[0].color, SumPieColor(0));
    EXPECT_NE(r.pie.points[0].color, r.pie.points[1].color);
}

TEST_P(SumRankingTest, PaymentRankingByWorker) {
    const SumRankResult r = SumRankLoad(SumRankKind::Shiharai, {"2024", "4", "2024", "5"});
    ASSERT_TRUE(r.hasData);
    EXPECT_EQ(Table(r.gridRows()),
              "1 | 高橋工業株式会社 | 140000 | 54.90\n"
              "2 | 伊藤電気 | 120000 | 47.06\n"
              "3 | 渡辺塗装 | -5000 | -1.96\n"
              " | 支払金額合計 | 255000 | \n");
    EXPECT_EQ(r.totalLine, "支払金額合計：  255,000 円");
    EXPECT_EQ(r.statusText, "割合 ＝ 支払金額 / 支払金額合計");
    EXPECT_EQ(r.pie.title, QStringList({"支払金額順位の内訳（上位10社）2024年4月－2024年5月"}));
    EXPECT_EQ(Table(Slices(r.pie)), "1 1位:高橋工業 140000\n"
                                    "2 2位:伊藤電気 120000\n");
}

// The ranking and its total come from one pass over the range, summed by
// customer: the total still counts every invoice of the range, those of an ID
// the ledger does not know and those without a customer too, though only
// known customers are ranked. A business year (April to March) takes its
// edges' months and no others; an invoice numbered 0 never counts.
TEST_P(SumRankingTest, TotalCountsEveryInvoiceOfTheRangeOnlyKnownPartnersRanked) {
    test::AddInvoice(30, 99, 0, "202503", "20000", "22000");  // no customer 99 in the ledger
    Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_SEIKYUYM, SEI_SEIKYU_KINGAKU) values (31, null, '202412', 33000)");
    test::AddInvoice(32, 5, 0, "202503", "0", "0");                   // the range's last month, nothing billed
    test::AddInvoice(33, 2, 3, "202504", "500000", "550000");         // after the business year
    test::AddInvoice(34, 4, 0, "202403", "500000", "550000");         // before it
    Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_SEIKYUYM, SEI_SEIKYU_KINGAKU) values (0, 1, '202410', 1000000)");
    const SumRankResult r = SumRankLoad(SumRankKind::Seikyu, {"2024", "4", "2025", "3"});
    ASSERT_TRUE(r.hasData);
    EXPECT_EQ(Table(r.gridRows()),
              "1 | 株式会社山田建設 | 495000 | 47.60\n"
              "2 | 有限会社 ABC | 220000 | 21.15\n"
              "3 | 山田建設工業株式会社 | 220000 | 21.15\n"
              "4 | 鈴木/田中組 | 50000 | 4.81\n"
              "5 | 佐藤工務店 | 0 | 0.00\n"
              " | 請求金額合計 | 1040000 | \n");
    EXPECT_EQ(r.totalLine, "請求金額合計：  1,040,000 円");
    EXPECT_EQ(r.pie.labels(), QStringList({"1位山田建設", "2位 ABC", "3位山田建設工", "4位鈴木/田中"}));

    // Only invoices of unknown customers in the range: nothing to rank, but
    // the total line shows their total.
    const SumRankResult none = SumRankLoad(SumRankKind::Seikyu, {"2024", "12", "2024", "12"});
    EXPECT_FALSE(none.hasData);
    EXPECT_EQ(Table(none.gridRows()), " | データはありません |  | \n");
    EXPECT_EQ(none.totalLine, "請求金額合計：  33,000 円");
    EXPECT_TRUE(none.pie.title.isEmpty());
    EXPECT_TRUE(none.pie.points.empty());
    // A range without invoices, and a start after the end: no pie title either.
    for (const SumMonthTexts& t : {SumMonthTexts{"2030", "1", "2030", "12"}, SumMonthTexts{"2024", "6", "2024", "4"}}) {
        const SumRankResult empty = SumRankLoad(SumRankKind::Seikyu, t);
        EXPECT_FALSE(empty.hasData);
        EXPECT_TRUE(empty.pie.title.isEmpty()) << empty.pie.title.join('|').toStdString();
    }

    // The payment ranking alike: a notice of a worker not in the ledger.
    test::AddPaymentNotice(6, 9, "202405", "45000");
    const SumRankResult p = SumRankLoad(SumRankKind::Shiharai, {"2024", "4", "2024", "5"});
    EXPECT_EQ(Table(p.gridRows()),
              "1 | 高橋工業株式会社 | 140000 | 46.67\n"
              "2 | 伊藤電気 | 120000 | 40.00\n"
              "3 | 渡辺塗装 | -5000 | -1.67\n"
              " | 支払金額合計 | 300000 | \n");
}

TEST_P(SumRankingTest, OneCustomerHasTheWholeShare) {
    const SumRankResult r = SumRankLoad(SumRankKind::Seikyu, {"2024", "7", "2024", "7"});
    EXPECT_EQ(Table(r.gridRows()),
              "1 | 鈴木/田中組 | 50000 | 100.00\n"
              " | 請求金額合計 | 50000 | \n");
    EXPECT_EQ(r.pie.labels(), QStringList({"1位鈴木/田中"}));
}

TEST_P(SumRankingTest, NoDataEmptyOrZeroRangesAndRefusedPeriods) {
    // A range whose invoices cancel out has nothing to share out.
    test::AddInvoice(20, 4, 0, "202409", "1000", "1000");
    test::AddInvoice(21, 4, 0, "202409", "-1000", "-1000");
    for (const SumMonthTexts& t : {SumMonthTexts{"2024", "9", "2024", "9"}, SumMonthTexts{"2020", "1", "2020", "12"},
                                   SumMonthTexts{"2024", "6", "2024", "4"}}) {
        const SumRankResult r = SumRankLoad(SumRankKind::Seikyu, t);
        EXPECT_TRUE(r.period.ok);
        EXPECT_FALSE(r.hasData);
        EXPECT_EQ(Table(r.gridRows()), " | データはありません |  | \n");
        EXPECT_EQ(r.totalLine, "請求金額合計：");
        EXPECT_TRUE(r.pie.points.isEmpty());
        EXPECT_TRUE(r.statusText.isEmpty());
    }
    // An emptied to-month used to make the range end at "2024" and silently
    // drop that year's months.
    const SumRankResult r = SumRankLoad(SumRankKind::Seikyu, {"2023", "4", "2024", ""});
    EXPECT_FALSE(r.period.ok);
    EXPECT_EQ(r.period.field, SumField::ToMonth);
    EXPECT_EQ(r.period.reason, "終了月を入力してください。");
    EXPECT_FALSE(r.hasData);
    EXPECT_EQ(Table(r.gridRows()), " | データはありません |  | \n");
}

TEST_P(SumRankingTest, TwelveCustomersTenSlices) {
    for (int i = 1; i <= 12; ++i) {
        test::AddCustomer(100 + i, QString::number(100 + i), QStringLiteral("合資会社第%1工務店").arg(i));
        test::AddInvoice(100 + i, 100 + i, 0, "202501", QString::number(1000 * (13 - i)), QString::number(1000 * (13 - i)));
    }
    const SumRankResult r = SumRankLoad(SumRankKind::Seikyu, {"2025", "1", "2025", "1"});
    ASSERT_EQ(r.rows.size(), 12);
    EXPECT_EQ(r.gridRows().size(), 13);
    EXPECT_EQ(r.gridRows().last(), QStringList({"", "請求金額合計", "78000", ""}));
    EXPECT_EQ(r.pie.keys(), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(r.pie.labels()[0], "1位第1工務店");
    EXPECT_EQ(r.pie.labels()[9], "10位第10工務");
}

TEST(SumRanking, SliceLabelsColumnsAndFileNames) {
    const std::tuple<SumRankKind, int, const char*, const char*> cases[] = {
        {SumRankKind::Seikyu, 1, "株式会社山田建設", "1位山田建設"},
        {SumRankKind::Seikyu, 1, "山田建設工業株式会社", "1位山田建設工"},
        {SumRankKind::Seikyu, 1, "有限会社 ABC", "1位 ABC"},
        {SumRankKind::Seikyu, 2, "株式会社山田株式会社", "2位山田株式会"},  // only the first occurrence
        {SumRankKind::Seikyu, 3, "𠮷野家建設", "3位𠮷野家建設"},           // a surrogate pair counts as one
        {SumRankKind::Shiharai, 10, "有限会社高橋", "10位:高橋"},
    };
    for (const auto& [kind, rank, name, label] : cases) EXPECT_EQ(SumRankSliceLabel(kind, rank, name), label) << name;

    const QList<SumColumn> cols = SumRankColumns(SumRankKind::Shiharai);
    QStringList desc;
    for (const SumColumn& c : cols) desc << c.title + "/" + QString::number(c.width);
    EXPECT_EQ(desc, QStringList({"順位/35", "支払先/200", "支払金額/100", "割合（％）/80"}));
    EXPECT_TRUE(cols[2].amount);
    EXPECT_EQ(cols[1].align, SumAlign::Left);
    EXPECT_EQ(SumCsvColumns(cols), QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(SumRankCsvName(SumRankKind::Seikyu, {"2024", "4", "2024", "06"}), "請求順位_202404～202406.csv");
    EXPECT_EQ(SumRankCsvName(SumRankKind::Shiharai, {"2024", "12", "2025", "1"}), "支払順位_202412～202501.csv");
}

}  // namespace
}  // namespace dovra
