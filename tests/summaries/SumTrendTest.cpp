// The invoice trend on the shared two-year data: one row and one bar per
// month, the three-year limit, refused texts and the thousand-yen bars.
#include "summaries/SumTrend.h"
#include "tests/summaries/SumTestData.h"

#include <QSet>

namespace dovra {
namespace {

using test::Table;

// Each test runs on the invoices alone and with the copies of their amounts.
class SumTrendTest : public test::SumDataCopiesTest {};
INSTANTIATE_TEST_SUITE_P(, SumTrendTest, ::testing::Bool(), test::SumDataCopiesName);

QStringList Bars(const SumChartModel& m) {
    QStringList out;
    for (const SumChartPoint& p : m.points) out << p.key + " " + p.label + " " + QString::fromStdString(p.value.toString());
    return out;
}

TEST_P(SumTrendTest, SevenMonthsWithEmptyMonthsAcrossTheYearEnd) {
    const SumTrendResult r = SumTrendLoad({"2023", "11", "2024", "05"});
    ASSERT_TRUE(r.period.ok);
    EXPECT_TRUE(r.hasData);
    EXPECT_EQ(Table(r.gridRows()),
              "2023/11 | 0\n"
              "2023/12 | 0\n"
              "2024/01 | 0\n"
              "2024/02 | 0\n"
              "2024/03 | 99000\n"
              "2024/04 | 550000\n"
              "2024/05 | 330000\n");
    EXPECT_EQ(r.totalLine, "請求金額合計：  979,000 円");
    EXPECT_EQ(r.chart.title, QStringList({"請求金額 推移 期間：2023年11月～2024年05月"}));
    EXPECT_EQ(Table(Bars(r.chart)),
              "2023/11 11月 0\n"
              "2023/12 12月 0\n"
              "2024/01 01月 0\n"
              "2024/02 02月 0\n"
              "2024/03 03月 99\n"
              "2024/04 04月 550\n"
              "2024/05 05月 330\n");
    EXPECT_EQ(r.chart.kind, SumChartModel::Kind::Bar);
    EXPECT_EQ(r.chart.valueAxisTitle, "(千円)");
    EXPECT_EQ(r.chart.points[0].color, 12615680);
    EXPECT_FALSE(r.chart.legend);
}

TEST_P(SumTrendTest, RepeatedMonthLabelsKeepUniqueKeys) {
    const SumTrendResult r = SumTrendLoad({"2023", "4", "2024", "5"});
    ASSERT_EQ(r.rows.size(), 14);
    const QStringList labels = r.chart.labels();
    EXPECT_EQ(labels.count("04月"), 2);
    EXPECT_EQ(labels.count("05月"), 2);
    const QStringList keys = r.chart.keys();
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 14);
    EXPECT_EQ(r.rows[0].amount, Currency::fromInt(100000));
    EXPECT_EQ(r.rows[1].amount, Currency::fromInt(200000));
    EXPECT_EQ(r.total, Currency::fromInt(100000 + 200000 + 99000 + 550000 + 330000));
    // The month typed as "5" or "05" gives the same rows; the title shows it as typed.
    EXPECT_EQ(SumTrendLoad({"2023", "04", "2024", "05"}).gridRows(), r.gridRows());
    EXPECT_EQ(r.chart.title, QStringList({"請求金額 推移 期間：2023年4月～2024年5月"}));
}

TEST_P(SumTrendTest, ThreeYearsAtMost) {
    const SumTrendResult ok = SumTrendLoad({"2021", "04", "2024", "04"});
    EXPECT_TRUE(ok.period.ok);
    EXPECT_EQ(ok.rows.size(), 37);
    EXPECT_EQ(ok.chart.points.size(), 37);

    const SumTrendResult tooLong = SumTrendLoad({"2021", "04", "2024", "05"});
    EXPECT_FALSE(tooLong.period.ok);
    EXPECT_TRUE(tooLong.period.asMessage);
    EXPECT_EQ(tooLong.period.reason, "期間は3年の範囲で指定してください。");
    EXPECT_TRUE(tooLong.rows.isEmpty());
    EXPECT_TRUE(tooLong.chart.points.isEmpty());
    EXPECT_TRUE(tooLong.chart.title.isEmpty());  // not the period refused
    EXPECT_FALSE(tooLong.hasData);
}

TEST_P(SumTrendTest, RefusedTextsAndEmptyRanges) {
    // A month outside 1 to 12 no longer starts the rows at 1899/12.
    for (const SumMonthTexts& t : {SumMonthTexts{"2024", "13", "2024", "12"}, SumMonthTexts{"2024", "1", "2024", ""},
                                   SumMonthTexts{"24", "1", "2024", "5"}}) {
        const SumTrendResult r = SumTrendLoad(t);
        EXPECT_FALSE(r.period.ok);
        EXPECT_FALSE(r.period.asMessage);
        EXPECT_FALSE(r.period.reason.isEmpty());
        EXPECT_TRUE(r.rows.isEmpty());
        EXPECT_TRUE(r.chart.points.isEmpty());
        EXPECT_EQ(r.totalLine, "請求金額合計：");
    }
    // A start after the end: no months, a total of 0 and the grid's one
    // empty row as one empty bar "月".
    const SumTrendResult back = SumTrendLoad({"2024", "6", "2024", "4"});
    EXPECT_TRUE(back.period.ok);
    EXPECT_TRUE(back.rows.isEmpty());
    EXPECT_EQ(Table(Bars(back.chart)), " 月 0\n");
    EXPECT_EQ(back.chart.title, QStringList({"請求金額 推移 期間：2024年6月～2024年4月"}));
    EXPECT_EQ(back.totalLine, "請求金額合計：  0 円");
    EXPECT_FALSE(back.hasData);
    // Months without invoices show "0" but offer no CSV.
    const SumTrendResult empty = SumTrendLoad({"2022", "1", "2022", "3"});
    EXPECT_EQ(Table(empty.gridRows()), "2022/01 | 0\n2022/02 | 0\n2022/03 | 0\n");
    EXPECT_FALSE(empty.hasData);
    // One month with invoices.
    const SumTrendResult one = SumTrendLoad({"2024", "7", "2024", "7"});
    EXPECT_EQ(Table(one.gridRows()), "2024/07 | 50000\n");
    EXPECT_TRUE(one.hasData);
    EXPECT_EQ(one.totalLine, "請求金額合計：  50,000 円");
}

TEST(SumTrend, ThousandYenColumnsAndFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"1234567", "1234.567"}, {"1234567.5", "1234.568"}, {"999", "0.999"}, {"-1500.4", "-1.5"}, {"0", "0"}};
    for (const auto& [yen, k] : cases) EXPECT_EQ(SumThousandYen(*Currency::parse(yen)).toString(), k) << yen;
    const QList<SumColumn> cols = SumTrendColumns();
    ASSERT_EQ(cols.size(), 2);
    EXPECT_EQ(cols[0].title, "年月");
    EXPECT_EQ(cols[0].width, 80);
    EXPECT_EQ(cols[1].title, "請求金");
    EXPECT_TRUE(cols[1].amount);
    EXPECT_EQ(SumTrendCsvName({"2023", "11", "2024", "5"}), "請求推移_202311～202405.csv");
}

}  // namespace
}  // namespace dovra
