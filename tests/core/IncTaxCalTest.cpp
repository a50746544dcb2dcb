#include "core/IncTaxCal.h"
#include "tests/support/Values.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dovra;

TEST(IncTaxCal, PriceWithoutTaxForEachRoundingCode) {
    struct Case {
        const char* price;
        const char* rate;
        int code;
        const char* expected;
    };
    // 1000 at 10 %: tax on 909.0909 is 90.9091; 1000 at 8 %: tax on 925.9259 is 74.0741.
    const std::vector<Case> cases = {
        {"1100", "10", 1, "1000"}, {"1100", "10", 2, "1000"}, {"1100", "10", 3, "1000"},
        {"1000", "10", 1, "909"},  {"1000", "10", 2, "909"},  {"1000", "10", 3, "910"},
        {"1000", "8", 1, "926"},   {"1000", "8", 2, "925"},   {"1000", "8", 3, "926"},
        {"1080", "8", 1, "1000"},  {"0", "10", 1, "0"},       {"1000", "0", 1, "1000"},
        {"550.5", "10", 1, "500.5"},
        // no price comes of a rate of -100 % or less (there was a division by zero)
        {"1000", "-100", 1, "0"},  {"1000", "-150", 3, "0"},  {"1000", "-50", 1, "2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " at " + c.rate + "% code " + std::to_string(c.code));
        EXPECT_EQ(IncTaxExclusivePrice(test::Money(c.price), test::Money(c.rate), c.code), test::Money(c.expected));
    }
}

TEST(IncTaxCal, TextsWithSeparatorsAndUnreadableTexts) {
    EXPECT_EQ(IncTaxExclusivePrice(QStringLiteral("1,100"), QStringLiteral("10"), 1), test::Money("1000"));
    EXPECT_EQ(IncTaxExclusivePrice(QStringLiteral("  12,345,678"), QStringLiteral("10"), 3), test::Money("11223344"));
    EXPECT_EQ(IncTaxExclusivePrice(QStringLiteral("abc"), QStringLiteral("10"), 1), test::Money("0"));
    EXPECT_EQ(IncTaxExclusivePrice(QStringLiteral("1,100"), QStringLiteral("x"), 1), test::Money("1100"));
}
