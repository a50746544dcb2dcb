#include "core/IncTaxCal.h"

#include "core/VTFunc.h"

namespace dovra {

Currency IncTaxExclusivePrice(Currency price, Currency ratePercent, int roundingCode) {
    const Currency rate = ratePercent / int64_t(100);
    // A rate of -100 % or less leaves nothing to divide by: no price comes of
    // it, as with an unreadable input.
    const Currency divisor = Currency::fromInt(1) + rate;
    if (divisor <= Currency()) return Currency();
    const Currency base = price / divisor;
    const Currency tax = RoundYen(roundingCode, rate * base);
    return price - tax;
}

Currency IncTaxExclusivePrice(const QString& priceText, const QString& rateText, int roundingCode) {
    QString p = priceText;
    p.remove(u',');
    return IncTaxExclusivePrice(SafeStrToCurr(p.trimmed(), Currency()), SafeStrToCurr(rateText.trimmed(), Currency()),
                                roundingCode);
}

}  // namespace dovra
