// Fixed-point currency: a signed 64-bit integer counting 1/10000 units.
// Every amount, unit price and tax rate of the system is held in it.
// Parsing and formatting are exact; multiplication and division round the
// four-decimal result half to even; overflow throws, never wraps.
#pragma once

// moc cannot parse <compare>; it needs none of this header.
#ifndef Q_MOC_RUN
#include <compare>
#endif
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dovra {

class CurrencyOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;

    // Whole units (yen).
    static Currency fromInt(int64_t units);
    // Raw scaled value (1 == 0.0001).
    static constexpr Currency fromRaw(int64_t raw) { Currency c; c.v_ = raw; return c; }
    // A scaled integer with a given number of decimals (e.g. NUMERIC scale),
    // rounded half to even when it has more than four.
    static Currency fromScaled(int64_t value, int decimals);

    // Exact parsing: optional blanks, optional sign, digits, optional '.' and
    // decimals (more than four are rounded half to even). No thousands
    // separators, no exponent. Returns nothing on malformed text or overflow.
    static std::optional<Currency> parse(std::string_view text);

    constexpr int64_t raw() const { return v_; }
    // Whole part, truncated toward zero.
    constexpr int64_t truncated() const { return v_ / Scale; }
    // Value scaled to `decimals` (0..4), exact when possible; rounds half to even.
    int64_t toScaled(int decimals) const;

    // "-1234.5" style, trailing zeros of the fraction dropped ("12", "12.5").
    std::string toString() const;
    // Always `decimals` (0..4) digits after the point, rounded half to even.
    std::string toFixed(int decimals) const;

    bool isZero() const { return v_ == 0; }
    bool isNegative() const { return v_ < 0; }

    Currency operator-() const;
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    // Product and quotient of two amounts, rounded half to even to 4 decimals.
    Currency operator*(Currency o) const;
    Currency operator/(Currency o) const;   // throws std::domain_error on zero
    Currency operator*(int64_t n) const;
    Currency operator/(int64_t n) const;    // rounded half to even

#ifndef Q_MOC_RUN
    constexpr auto operator<=>(const Currency&) const = default;
#endif

private:
    int64_t v_ = 0;
};

}  // namespace dovra
