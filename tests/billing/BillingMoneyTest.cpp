#include "core/SlipMoney.h"
#include "tests/support/Values.h"

#include <gtest/gtest.h>

using namespace dovra;

// quantity × unit price to whole yen with each rounding code:
// 1 half away from zero, 2 up, 3 toward zero (others as 3).
TEST(BillingMoney, LineAmountTable) {
    struct Case {
        const char* qty;
        const char* price;
        int code;
        const char* amount;
    };
    const Case cases[] = {
        {"1.5", "333", 1, "500"},       {"1.5", "333", 2, "500"},       {"1.5", "333", 3, "499"},
        {"1.4999", "1", 1, "1"},        {"1.4999", "1", 2, "2"},        {"1.4999", "1", 3, "1"},
        {"2.3333", "100.5", 1, "234"},  {"2.3333", "100.5", 2, "235"},  {"2.3333", "100.5", 3, "234"},
        {"0.0001", "1", 2, "1"},        {"0.0001", "1", 1, "0"},        {"12", "1500", 1, "18000"},
        {"-1.5", "333", 1, "-500"},     {"-1.5", "333", 2, "-499"},     {"-1.5", "333", 3, "-499"},
        {"3", "-0.5", 1, "-2"},         {"3", "-0.5", 3, "-1"},         {"1.5", "333", 0, "499"},
        // four decimals on both sides: 1.2345 × 6.789 = 8.3810205 -> 8.381 first
        {"1.2345", "6.789", 2, "9"},    {"1.2345", "6.789", 1, "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.qty) + " x " + c.price + " code " + std::to_string(c.code));
        EXPECT_EQ(LineAmount(test::Money(c.qty), test::Money(c.price), c.code), test::Money(c.amount));
    }
}

TEST(BillingMoney, OverflowAtTheLimitIsDetected) {
    // 922,337,203,685,477 yen is the largest amount.
    EXPECT_EQ(LineAmount(test::Money("922337203685477"), test::Money("1"), 1), test::Money("922337203685477"));
    EXPECT_EQ(LineAmount(test::Money("461168601842738"), test::Money("2"), 1), test::Money("922337203685476"));
    EXPECT_THROW(LineAmount(test::Money("461168601842739"), test::Money("2"), 1), CurrencyOverflow);  // 922,337,203,685,478
    EXPECT_THROW(LineAmount(test::Money("1000000000"), test::Money("1000000"), 1), CurrencyOverflow);
    EXPECT_THROW(LineAmount(test::Money("-1000000000"), test::Money("1000000"), 3), CurrencyOverflow);
    // totals: the sum overflows too
    EXPECT_THROW(ComputeInvoiceTotals(test::Money("922337203685477"), test::Money("0.1"), 1), CurrencyOverflow);
}

// The tax is computed once on the invoice's total, never per line or slip.
TEST(BillingMoney, TaxOncePerInvoice) {
    struct Case {
        const char* goukei;
        const char* rate;
        int code;
        const char* zei;
        const char* seikyu;
    };
    const Case cases[] = {
        {"315", "0.1", 1, "32", "347"},  // per line 10.5 three times would give 30 or 33
        {"315", "0.1", 2, "32", "347"},
        {"315", "0.1", 3, "31", "346"},
        {"999", "0.08", 1, "80", "1079"},  // 79.92
        {"999", "0.08", 3, "79", "1078"},
        {"-315", "0.1", 1, "-32", "-347"},
        {"-315", "0.1", 2, "-31", "-346"},
        {"0", "0.1", 1, "0", "0"},
        {"1000", "0", 1, "0", "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.goukei) + " code " + std::to_string(c.code));
        const InvoiceTotals t = ComputeInvoiceTotals(test::Money(c.goukei), test::Money(c.rate), c.code);
        EXPECT_EQ(t.goukei, test::Money(c.goukei));
        EXPECT_EQ(t.zei, test::Money(c.zei));
        EXPECT_EQ(t.seikyu, test::Money(c.seikyu));
    }
}

TEST(BillingMoney, TaxRateRoundTripsExactly) {
    EXPECT_EQ(TaxRateFromPercent("10")->raw(), 1000);  // 0.1000
    EXPECT_EQ(TaxRateToPercent(Currency::fromRaw(1000)), "10");
    EXPECT_EQ(TaxRateToPercent(*TaxRateFromPercent("10")), "10");
    EXPECT_EQ(TaxRateToPercent(*TaxRateFromPercent("8")), "8");
    EXPECT_EQ(TaxRateToPercent(*TaxRateFromPercent(" 10.5 ")), "10.5");
    EXPECT_EQ(TaxRateFromPercent("0")->raw(), 0);
    EXPECT_FALSE(TaxRateFromPercent("abc").has_value());
    EXPECT_FALSE(TaxRateFromPercent("").has_value());
}
