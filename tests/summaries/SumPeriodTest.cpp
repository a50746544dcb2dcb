// Period rules of the summaries: billing-month boxes, date ranges with the
// same range a year earlier, defaults from today, and the texts of figures.
#include "core/X_CSV_DOWN.h"
#include "summaries/SumCommon.h"
#include "tests/support/Values.h"

#include <gtest/gtest.h>

namespace dovra {
namespace {

TEST(SumPeriod, MonthBoxesGiveAPeriodOrAReason) {
    struct Case {
        SumMonthTexts t;
        bool openEnd;
        QString from, to;  // when accepted
        SumField field;    // when refused
        QString reason;
    };
    const Case cases[] = {
        {{"2024", "4", "2024", "06"}, false, "202404", "202406", SumField::None, ""},
        {{"2024", "05", "2024", "5"}, false, "202405", "202405", SumField::None, ""},
        {{" ２０２４", "１２", "2025", "1 "}, false, "202412", "202501", SumField::None, ""},
        // A start after the end is a period; it simply finds nothing.
        {{"2024", "6", "2024", "4"}, false, "202406", "202404", SumField::None, ""},
        // An empty to-month no longer narrows the range to "2024".
        {{"2024", "4", "2024", ""}, false, "", "", SumField::ToMonth, "終了月を入力してください。"},
        {{"2024", "4", "2024", ""}, true, "", "", SumField::ToMonth, "終了月を入力してください。"},
        {{"2024", "13", "2024", "12"}, false, "", "", SumField::FromMonth, "開始月は1～12で入力してください。"},
        {{"2024", "ab", "2024", "12"}, false, "", "", SumField::FromMonth, "開始月は1～12で入力してください。"},
        {{"2024", "0", "2024", "12"}, false, "", "", SumField::FromMonth, "開始月は1～12で入力してください。"},
        {{"2024", "1", "2024", "012"}, false, "", "", SumField::ToMonth, "終了月は1～12で入力してください。"},
        {{"", "4", "2024", "6"}, false, "", "", SumField::FromYear, "開始年を入力してください。"},
        {{"202", "4", "2024", "6"}, false, "", "", SumField::FromYear, "開始年は西暦4桁で入力してください。"},
        {{"2024", "4", "20245", "6"}, false, "", "", SumField::ToYear, "終了年は西暦4桁で入力してください。"},
        {{"2024", "4", "", "6"}, false, "", "", SumField::ToYear, "終了年を入力してください。"},
        // Open end: the to-year empty, whatever the to-month box says.
        {{"2024", "4", "", ""}, true, "202404", "", SumField::None, ""},
        {{"2024", "4", "", "6"}, true, "202404", "", SumField::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.t.fromYear + "/" + c.t.fromMonth + "-" + c.t.toYear + "/" + c.t.toMonth).toStdString());
        const SumMonthPeriod p = SumCheckMonthPeriod(c.t, c.openEnd);
        EXPECT_EQ(p.ok, c.reason.isEmpty());
        EXPECT_EQ(p.from, c.from);
        EXPECT_EQ(p.to, c.to);
        EXPECT_EQ(p.field, c.field);
        EXPECT_EQ(p.reason, c.reason);
        EXPECT_FALSE(p.asMessage);
    }
}

TEST(SumPeriod, MonthListsAndDefaults) {
    EXPECT_EQ(SumMonthList("202311", "202402"), QStringList({"2023/11", "2023/12", "2024/01", "2024/02"}));
    EXPECT_EQ(SumMonthList("202405", "202405"), QStringList({"2024/05"}));
    EXPECT_TRUE(SumMonthList("202406", "202405").isEmpty());
    EXPECT_EQ(SumMonthList("202104", "202404").size(), 37);

    const SumMonthTexts trend = SumDefaultMonthTexts(test::Ymd(2024, 5, 20), 6);
    EXPECT_EQ(QStringList({trend.fromYear, trend.fromMonth, trend.toYear, trend.toMonth}),
              QStringList({"2023", "11", "2024", "05"}));
    const SumMonthTexts rank = SumDefaultMonthTexts(test::Ymd(2024, 1, 31), 0);
    EXPECT_EQ(QStringList({rank.fromYear, rank.fromMonth, rank.toYear, rank.toMonth}),
              QStringList({"2024", "01", "2024", "01"}));
    QString from, to;
    SumDefaultDateTexts(test::Ymd(2024, 2, 10), from, to);
    EXPECT_EQ(from, "2024/02/01");
    EXPECT_EQ(to, "2024/02/29");
}

TEST(SumPeriod, DateRangesAndTheSameRangeAYearEarlier) {
    struct Case {
        QString from, to;
        QString prevFrom, prevTo;  // when accepted
        SumField field;
        QString reason;
    };
    const Case cases[] = {
        {"2024/03/01", "2024/03/31", "2023/03/01", "2023/03/31", SumField::None, ""},
        {"2024/02/01", "2024/02/29", "2023/02/01", "2023/02/28", SumField::None, ""},
        {"2025/03/01", "2025/02/28", "2024/03/01", "2024/02/28", SumField::None, ""},
        {"____/__/__", "2024/03/31", "", "", SumField::FromDate, "開始日を入力してください。"},
        {"2024/03/01", "    /  /  ", "", "", SumField::ToDate, "終了日を入力してください。"},
        {"2024/02/30", "2024/03/31", "", "", SumField::FromDate, "開始日は正しい日付で入力してください。"},
        {"2024/03/01", "2024/13/01", "", "", SumField::ToDate, "終了日は正しい日付で入力してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.from + " " + c.to).toStdString());
        const SumDatePeriod p = SumCheckDatePeriod(c.from, c.to);
        EXPECT_EQ(p.ok, c.reason.isEmpty());
        EXPECT_EQ(p.field, c.field);
        EXPECT_EQ(p.reason, c.reason);
        if (p.ok) {
            EXPECT_EQ(QString::fromStdString(p.prevFrom.toDateString()), c.prevFrom);
            EXPECT_EQ(QString::fromStdString(p.prevTo.toDateString()), c.prevTo);
        }
    }
}

TEST(SumPeriod, PercentTextsAndTotalLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"12.345", "12.35"}, {"12.3449", "12.34"}, {"0.08", "0.08"}, {"100", "100.00"},
        {"-3.5", "-3.50"},   {"-0.004", "0.00"},   {"-12.345", "-12.35"}, {"1100", "1100.00"},
    };
    // Each as its own share of 100 yen.
    for (const auto& [in, out] : cases)
        EXPECT_EQ(SumPercentText(SumPercent(*Currency::parse(in), Currency::fromInt(100))), out) << in;
    // 495000 of 935000: 52.94117... kept to four decimals.
    EXPECT_EQ(SumPercent(Currency::fromInt(495000), Currency::fromInt(935000)).text(4), "52.9412");
    EXPECT_EQ(SumTotalLine("請求金額合計：", Currency::fromInt(1234567)), "請求金額合計：  1,234,567 円");
    EXPECT_EQ(SumTotalLine("請求金額合計：", Currency()), "請求金額合計：  0 円");
}

TEST(SumPeriod, NamesInFileNamesLoseTheirPathSeparators) {
    EXPECT_EQ(CsvFileNamePart("鈴木/田中組"), "鈴木_田中組");
    EXPECT_EQ(CsvFileNamePart("..\\..\\etc/passwd"), ".._.._etc_passwd");
    EXPECT_EQ(CsvFileNamePart("山田建設（株）"), "山田建設（株）");
}

}  // namespace
}  // namespace dovra
