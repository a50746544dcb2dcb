#include "core/Percent.h"

#include <stdexcept>

namespace dovra {

namespace {

using PercentWide = __int128;

PercentWide PowTenPercent(int n) {
    PercentWide r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// numerator × 100 × 10^decimals over the denominator, both amounts' scaled
// integers (the scale cancels out): at most 2^63 × 10^6, far inside 128 bits.
void PercentQuotient(Currency numerator, Currency denominator, int decimals, PercentWide& num, PercentWide& den) {
    if (denominator.isZero()) throw std::domain_error("percentage of a zero amount");
    num = PercentWide(numerator.raw()) * 100 * PowTenPercent(decimals);
    den = denominator.raw();
    if (den < 0) {
        num = -num;
        den = -den;
    }
}

// num ÷ den (den > 0) rounded to a whole number: half to even, or half away
// from zero.
PercentWide RoundPercent(PercentWide num, PercentWide den, bool halfEven) {
    PercentWide q = num / den;
    const PercentWide r = num % den;  // the sign of num
    if (r == 0) return q;
    const PercentWide twice = (r < 0 ? -r : r) * 2;
    const bool up = twice > den || (twice == den && (!halfEven || q % 2 != 0));
    if (up) q += num < 0 ? -1 : 1;
    return q;
}

// `scaled` with its last `decimals` digits after the point, at least one
// digit before it; "-" only before a figure that is not zero.
QString ScaledPercentText(PercentWide scaled, int decimals) {
    const bool minus = scaled < 0;
    unsigned __int128 mag = minus ? 0 - static_cast<unsigned __int128>(scaled) : static_cast<unsigned __int128>(scaled);
    char16_t buf[48];
    int at = 48;
    for (int i = 0; i < decimals; ++i, mag /= 10) buf[--at] = char16_t(u'0' + int(mag % 10));
    if (decimals > 0) buf[--at] = u'.';
    do {
        buf[--at] = char16_t(u'0' + int(mag % 10));
        mag /= 10;
    } while (mag != 0);
    if (minus) buf[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(buf + at), 48 - at);
}

int PercentDecimals(int decimals) { return decimals < 0 ? 0 : decimals > 4 ? 4 : decimals; }

}  // namespace

Percent Percent::Of(Currency numerator, Currency denominator) {
    PercentWide num, den;
    PercentQuotient(numerator, denominator, 4, num, den);
    Percent p;
    p.raw_ = RoundPercent(num, den, true);
    return p;
}

QString Percent::text(int decimals) const {
    decimals = PercentDecimals(decimals);
    return ScaledPercentText(RoundPercent(raw_, PowTenPercent(4 - decimals), false), decimals);
}

QString PercentText(Currency numerator, Currency denominator, int decimals) {
    decimals = PercentDecimals(decimals);
    PercentWide num, den;
    PercentQuotient(numerator, denominator, decimals, num, den);
    return ScaledPercentText(RoundPercent(num, den, false), decimals);
}

}  // namespace dovra
