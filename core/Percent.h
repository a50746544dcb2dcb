// Percentages of two amounts, numerator ÷ denominator × 100: the shares of
// the rankings, the ratios of the goods summaries and the profit rates of
// the amount pages.
//
// Worked out in 128 bits from the amounts' scaled integers, never through an
// amount × 100: that product is no amount any more from 9,223,372,036,855
// yen on (the largest amount, 922,337,203,685,477 yen, over 100), while both
// amounts and their percentage are plain figures. Any two amounts give their
// percentage, also one far past what an amount can hold (an amount over a
// previous amount of 1 yen).
#pragma once

#include "platform/Currency.h"

#include <QString>

namespace dovra {

class Percent {
public:
    constexpr Percent() = default;

    // numerator ÷ denominator × 100 to four decimals, rounded half to even
    // as the quotient of two amounts is; std::domain_error when the
    // denominator is zero.
    static Percent Of(Currency numerator, Currency denominator);

    // "##0.00" and the like: `decimals` (0..4) decimals rounded half away
    // from zero from the four held, at least one integer digit ("12.35",
    // "0.08", "-3.50"); a figure rounded to zero has no sign ("0.00").
    QString text(int decimals) const;

    bool operator==(const Percent& o) const { return raw_ == o.raw_; }

private:
    __int128 raw_ = 0;  // 1 == 0.0001 %
};

// numerator ÷ denominator × 100 written with `decimals` (0..4) decimals,
// rounded once, half away from zero, from the exact quotient (a format such
// as "##0.0" applied to the quotient itself): 49 of 400 gives "12.3".
// std::domain_error when the denominator is zero.
QString PercentText(Currency numerator, Currency denominator, int decimals);

}  // namespace dovra
