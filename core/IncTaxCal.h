// The price without consumption tax of a tax-inclusive price: the price P
// less the tax on P / (1 + rate), rounded to whole yen the company's way, so
// that price without tax plus its tax gives P again.
#pragma once

#include "platform/Currency.h"

#include <QString>

namespace dovra {

// `price` the tax-inclusive price, `ratePercent` the rate in percent (10 for
// 10 %), `roundingCode` the company's rounding code of tax amounts
// (1 half away from zero, 2 up, 3 down; see RoundYen). Intermediate values
// are rounded to four decimals half to even. A rate of -100 % or less gives 0.
Currency IncTaxExclusivePrice(Currency price, Currency ratePercent, int roundingCode);

// The same from the dialog's texts: the price may carry thousands separators;
// unreadable texts count as 0.
Currency IncTaxExclusivePrice(const QString& priceText, const QString& rateText, int roundingCode);

}  // namespace dovra
