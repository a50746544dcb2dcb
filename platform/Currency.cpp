#include "platform/Currency.h"

#include <cstdlib>
#include <limits>

namespace dovra {

namespace {

using i128 = __int128;

int64_t checked(i128 v) {
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        throw CurrencyOverflow("currency overflow");
    return static_cast<int64_t>(v);
}

// num / den rounded half to even (den != 0).
i128 divRoundEven(i128 num, i128 den) {
    if (den < 0) { num = -num; den = -den; }
    i128 q = num / den;
    i128 r = num % den;          // same sign as num
    if (r == 0) return q;
    i128 twice = (r < 0 ? -r : r) * 2;
    bool up;
    if (twice > den) up = true;
    else if (twice < den) up = false;
    else up = (q % 2) != 0;      // tie: to even
    if (up) q += (num < 0 ? -1 : 1);
    return q;
}

i128 pow10(int n) {
    i128 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

}  // namespace

Currency Currency::fromInt(int64_t units) {
    return fromRaw(checked(static_cast<i128>(units) * Scale));
}

Currency Currency::fromScaled(int64_t value, int decimals) {
    if (decimals <= 4) return fromRaw(checked(static_cast<i128>(value) * pow10(4 - decimals)));
    return fromRaw(checked(divRoundEven(value, pow10(decimals - 4))));
}

int64_t Currency::toScaled(int decimals) const {
    if (decimals >= 4) return checked(static_cast<i128>(v_) * pow10(decimals - 4));
    return checked(divRoundEven(v_, pow10(4 - decimals)));
}

std::optional<Currency> Currency::parse(std::string_view s) {
    size_t i = 0, n = s.size();
    while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
    while (n > i && (s[n - 1] == ' ' || s[n - 1] == '\t')) --n;
    if (i == n) return std::nullopt;
    bool neg = false;
    if (s[i] == '+' || s[i] == '-') { neg = s[i] == '-'; ++i; }
    i128 whole = 0;
    i128 frac = 0;
    int fracDigits = 0;
    bool any = false, point = false, sticky = false;
    for (; i < n; ++i) {
        char c = s[i];
        if (c == '.') {
            if (point) return std::nullopt;
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        any = true;
        if (!point) {
            whole = whole * 10 + (c - '0');
            if (whole > static_cast<i128>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        } else {
            // keep 18 digits of fraction for exact rounding (whole * 10^19
            // still fits the 128-bit intermediate); further digits only matter
            // as one sticky non-zero digit
            if (fracDigits < 18) { frac = frac * 10 + (c - '0'); ++fracDigits; }
            else if (c != '0' && !sticky) { frac = frac * 10 + 1; ++fracDigits; sticky = true; }
        }
    }
    if (!any) return std::nullopt;
    i128 raw;
    if (fracDigits <= 4) {
        raw = whole * Scale + frac * pow10(4 - fracDigits);
    } else {
        // whole*10^k + frac, then round to 4 decimals
        int k = fracDigits;
        raw = divRoundEven(whole * pow10(k) + frac, pow10(k - 4));
    }
    if (neg) raw = -raw;
    if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return fromRaw(static_cast<int64_t>(raw));
}

std::string Currency::toFixed(int decimals) const {
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    int64_t scaled = toScaled(decimals);
    bool neg = scaled < 0;
    // magnitude without overflow for INT64_MIN
    unsigned long long mag = neg ? 0ULL - static_cast<unsigned long long>(scaled)
                                 : static_cast<unsigned long long>(scaled);
    std::string digits = std::to_string(mag);
    if (decimals > 0) {
        if (digits.size() <= static_cast<size_t>(decimals))
            digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<size_t>(decimals), 1, '.');
    }
    return neg ? "-" + digits : digits;
}

std::string Currency::toString() const {
    std::string s = toFixed(4);
    auto dot = s.find('.');
    if (dot == std::string::npos) return s;
    size_t end = s.size();
    while (end > dot + 1 && s[end - 1] == '0') --end;
    if (end == dot + 1) end = dot;
    return s.substr(0, end);
}

Currency Currency::operator-() const { return fromRaw(checked(-static_cast<i128>(v_))); }
Currency Currency::operator+(Currency o) const { return fromRaw(checked(static_cast<i128>(v_) + o.v_)); }
Currency Currency::operator-(Currency o) const { return fromRaw(checked(static_cast<i128>(v_) - o.v_)); }

Currency Currency::operator*(Currency o) const {
    return fromRaw(checked(divRoundEven(static_cast<i128>(v_) * o.v_, Scale)));
}

Currency Currency::operator/(Currency o) const {
    if (o.v_ == 0) throw std::domain_error("currency division by zero");
    return fromRaw(checked(divRoundEven(static_cast<i128>(v_) * Scale, o.v_)));
}

Currency Currency::operator*(int64_t n) const { return fromRaw(checked(static_cast<i128>(v_) * n)); }

Currency Currency::operator/(int64_t n) const {
    if (n == 0) throw std::domain_error("currency division by zero");
    return fromRaw(checked(divRoundEven(v_, n)));
}

}  // namespace dovra
