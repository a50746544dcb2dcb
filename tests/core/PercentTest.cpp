// Percentages of two amounts: exact for amounts of any size, also past the
// point where an amount × 100 no longer fits an amount (9,223,372,036,854.7758
// yen), and for percentages far past what an amount holds.
#include "core/Percent.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace dovra;

namespace {

Currency Amount(const char* text) { return *Currency::parse(text); }

}  // namespace

// numerator ÷ denominator × 100 kept to four decimals (half to even), shown
// with two (half away from zero).
TEST(Percent, SharesOfLargeAmounts) {
    const struct {
        const char* name;
        const char* numerator;
        const char* denominator;
        const char* four;
        const char* two;
    } cases[] = {
        {"9.0e12 of itself", "9000000000000", "9000000000000", "100.0000", "100.00"},
        {"9.3e12 of itself", "9300000000000", "9300000000000", "100.0000", "100.00"},
        {"9.0e12 of a month's total", "9000000000000", "9001573706067", "99.9825", "99.98"},
        {"9.3e12 of a month's total", "9300000000000", "9301573706067", "99.9831", "99.98"},
        {"a small customer beside 9.3e12", "50525237", "9301573706067", "0.0005", "0.00"},
        {"just past the old limit, half", "9223372036855", "18446744073710", "50.0000", "50.00"},
        {"a refund of 9.3e12", "-9300000000000", "9300000000000", "-100.0000", "-100.00"},
        {"the largest amount of itself", "922337203685477.5807", "922337203685477.5807", "100.0000", "100.00"},
        {"the smallest amount of the largest", "-922337203685477.5808", "922337203685477.5807", "-100.0000",
         "-100.00"},
        {"9.3e12 over 1 yen", "9300000000000", "1", "930000000000000.0000", "930000000000000.00"},
        {"the largest amount over 1 yen", "922337203685477.5807", "1", "92233720368547758.0700",
         "92233720368547758.07"},
        {"a third", "1", "3", "33.3333", "33.33"},
        {"a tie at four decimals, to even (down)", "1", "2000000", "0.0000", "0.00"},
        {"a tie at four decimals, to even (up)", "3", "2000000", "0.0002", "0.00"},
        {"a tie at two decimals, away from zero", "12.345", "100", "12.3450", "12.35"},
        {"a negative tie at two decimals", "-12.345", "100", "-12.3450", "-12.35"},
        {"a negative share rounded to zero", "-0.004", "100", "-0.0040", "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Percent p = Percent::Of(Amount(c.numerator), Amount(c.denominator));
        EXPECT_EQ(p.text(4).toStdString(), c.four);
        EXPECT_EQ(p.text(2).toStdString(), c.two);
    }
}

// The quotient itself written with one decimal, rounded once (a format
// "##0.0" on the quotient): no detour through four decimals.
TEST(Percent, RatesWithOneDecimal) {
    const struct {
        const char* name;
        const char* numerator;
        const char* denominator;
        const char* text;
    } cases[] = {
        {"40,000 of 100,000", "40000", "100000", "40.0"},
        {"a third", "1", "3", "33.3"},
        {"a tie, away from zero", "49", "400", "12.3"},
        {"just below a tie", "12349960", "100000000", "12.3"},
        {"9.3e12 of itself", "9300000000000", "9300000000000", "100.0"},
        {"half of 9.3e12", "4650000000000", "9300000000000", "50.0"},
        {"9.3e12 less some costs", "9299963532630", "9300000000000", "100.0"},
        {"9.0e12 of 9.3e12", "9000000000000", "9300000000000", "96.8"},
        {"the largest amount of itself", "922337203685477.5807", "922337203685477.5807", "100.0"},
        {"the largest amount over the smallest", "922337203685477.5807", "0.0001", "922337203685477580700.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PercentText(Amount(c.numerator), Amount(c.denominator), 1).toStdString(), c.text);
    }
}

TEST(Percent, OfNothingIsRefused) {
    EXPECT_THROW(Percent::Of(Amount("9300000000000"), Currency()), std::domain_error);
    EXPECT_THROW(PercentText(Amount("1"), Currency(), 1), std::domain_error);
}
