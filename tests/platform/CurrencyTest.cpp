#include "platform/Currency.h"
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <limits>

using dovra::Currency;
using dovra::CurrencyOverflow;
using dovra::DateTime;

TEST(Currency, ParseAndFormatTable) {
    struct Case { const char* in; const char* out; } cases[] = {
        {"0", "0"}, {"12", "12"}, {"-12.5", "-12.5"}, {" 3.14159 ", "3.1416"},
        {"0.00005", "0"},        // tie rounds to even (0)
        {"0.00015", "0.0002"},   // tie rounds to even (2)
        {"0.00025", "0.0002"},
        {"-0.00015", "-0.0002"},
        {"99999999999999.9999", "99999999999999.9999"},
        {"-99999999999999.9999", "-99999999999999.9999"},
        {"922337203685477.5807", "922337203685477.5807"},
        {".5", "0.5"}, {"+7.", "7"},
        // long fractions (pasted from a spreadsheet): only the rounding digit
        // and whether anything non-zero follows it count
        {"0.33333333333333333333333333333333333333", "0.3333"},
        {"123456789012.0000000000000000000000000001", "123456789012"},
        {"99999999999999.99990000000000000000000000000001", "99999999999999.9999"},
        {"1.00005000000000000000000000000000000001", "1.0001"},
        {"-2.00015000000000000000000000000000000000", "-2.0002"},
    };
    for (const auto& c : cases) {
        auto v = Currency::parse(c.in);
        ASSERT_TRUE(v) << c.in;
        EXPECT_EQ(v->toString(), c.out) << c.in;
    }
    EXPECT_EQ(Currency::parse("-922337203685477.5808")->raw(), std::numeric_limits<int64_t>::min());
    for (const char* bad : {"", " ", "1,000", "1e3", "abc", "1.2.3", "-", "922337203685477.5808", "99999999999999999999",
                            "-922337203685477.5809", "-99999999999999999999"})
        EXPECT_FALSE(Currency::parse(bad)) << bad;
}

TEST(Currency, ArithmeticRoundsHalfEvenAndOverflowThrows) {
    auto c = [](const char* s) { return *Currency::parse(s); };
    EXPECT_EQ((c("1.0001") * c("0.5")).toString(), "0.5");       // 0.50005 -> 0.5000
    EXPECT_EQ((c("1.0003") * c("0.5")).toString(), "0.5002");     // 0.50015 -> 0.5002
    EXPECT_EQ((c("10") / c("3")).toString(), "3.3333");
    EXPECT_EQ((c("-2") / c("3")).toString(), "-0.6667");
    EXPECT_EQ((c("0.0001") / 2).toString(), "0");                 // 0.00005 -> 0
    EXPECT_EQ((c("0.0003") / 2).toString(), "0.0002");            // 0.00015 -> 0.0002
    EXPECT_EQ(c("1234.5678").toFixed(2), "1234.57");
    EXPECT_EQ(c("-0.005").toFixed(2), "0.00");
    Currency max = Currency::fromRaw(std::numeric_limits<int64_t>::max());
    EXPECT_THROW(max + c("0.0001"), CurrencyOverflow);
    EXPECT_THROW(max * c("2"), CurrencyOverflow);
    EXPECT_THROW(-Currency::fromRaw(std::numeric_limits<int64_t>::min()), CurrencyOverflow);
    // the negative direction
    Currency min = Currency::fromRaw(std::numeric_limits<int64_t>::min());
    EXPECT_THROW(min - c("0.0001"), CurrencyOverflow);
    EXPECT_THROW(min + c("-0.0001"), CurrencyOverflow);
    EXPECT_THROW(min * c("2"), CurrencyOverflow);
    EXPECT_THROW(max * c("-2"), CurrencyOverflow);
    EXPECT_THROW(c("-922337203685477") - c("1"), CurrencyOverflow);
    EXPECT_THROW(Currency::fromInt(std::numeric_limits<int64_t>::min() / 10000 - 1), CurrencyOverflow);
    EXPECT_EQ((min + c("0.0001")).raw(), std::numeric_limits<int64_t>::min() + 1);
    EXPECT_EQ(min.toString(), "-922337203685477.5808");
    EXPECT_THROW(c("1") / Currency{}, std::domain_error);
    EXPECT_EQ(Currency::fromScaled(12345, 6).raw(), 123);          // 0.012345 -> 0.0123
    EXPECT_EQ(Currency::fromScaled(5, 5).raw(), 0);                // 0.00005 -> 0
    EXPECT_EQ(Currency::fromScaled(15, 5).raw(), 2);
}

TEST(DateTime, SerialEpochAndCalendar) {
    EXPECT_EQ(DateTime::fromYMD(1899, 12, 30)->serialDay(), 0);
    EXPECT_TRUE(DateTime::fromYMD(1899, 12, 30)->isEmpty());
    EXPECT_EQ(DateTime::fromYMD(1900, 1, 1)->serialDay(), 2);
    EXPECT_EQ(DateTime::fromYMD(2024, 2, 29)->serialDay(), 45351);
    EXPECT_FALSE(DateTime::fromYMD(2023, 2, 29));
    EXPECT_EQ(DateTime::fromYMD(2024, 1, 31)->addMonths(1).toDateString(), "2024/02/29");
    EXPECT_EQ(DateTime::fromYMD(2024, 3, 31)->addMonths(-13).toDateString(), "2023/02/28");
    EXPECT_EQ(DateTime::fromYMD(2026, 12, 14)->dayOfWeek(), 2);  // Monday
    EXPECT_EQ(DateTime::parse("2019/5/1")->toDateString(), "2019/05/01");
    EXPECT_EQ(DateTime::parse("2019/05/01 13:05")->toDateTimeString(), "2019/05/01 13:05:00");
    EXPECT_FALSE(DateTime::parse("2019/02/30"));
    EXPECT_FALSE(DateTime::parse("    /  /  "));
    EXPECT_EQ(DateTime::fromSerialDay(-5).toDateString(), "1899/12/25");
}
