// Date-time as a day serial: day 0 is 1899-12-30 and means "no date".
// Held exactly as ticks of 1/10000 second (the database's own precision).
#pragma once

// moc cannot parse <compare>; it needs none of this header.
#ifndef Q_MOC_RUN
#include <compare>
#endif
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dovra {

class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10000;
    static constexpr int64_t TicksPerDay = 86400LL * TicksPerSecond;

    constexpr DateTime() = default;  // no date

    static constexpr DateTime fromTicks(int64_t t) { DateTime d; d.t_ = t; return d; }
    static constexpr DateTime fromSerialDay(int64_t day) { return fromTicks(day * TicksPerDay); }
    // Calendar date (proleptic Gregorian); nothing for an impossible date.
    static std::optional<DateTime> fromYMD(int y, int m, int d);
    static std::optional<DateTime> fromYMDHMS(int y, int m, int d, int hh, int mi, int ss, int ticks = 0);
    // Days since 1899-12-30 of a calendar date (no validation).
    static int64_t daysFromCivil(int y, int m, int d);
    static void civilFromDays(int64_t days, int& y, int& m, int& d);

    static DateTime now();
    static DateTime today();

    constexpr int64_t ticks() const { return t_; }
    // Whole days since 1899-12-30 (floor).
    int64_t serialDay() const;
    // A value at or below day 0 counts as "no date".
    bool isEmpty() const { return t_ <= 0; }

    int year() const;
    int month() const;
    int day() const;
    void decode(int& y, int& m, int& d) const;
    void decodeTime(int& hh, int& mi, int& ss, int& ticks) const;
    int dayOfWeek() const;  // 1 = Sunday .. 7 = Saturday

    DateTime datePart() const { return fromSerialDay(serialDay()); }
    DateTime addDays(int64_t n) const { return fromTicks(t_ + n * TicksPerDay); }
    // Months added; the day is clipped to the last day of the target month.
    DateTime addMonths(int n) const;

    static bool isLeapYear(int y);
    static int daysInMonth(int y, int m);

    // "yyyy/mm/dd" (empty text for no date when emptyIfNone).
    std::string toDateString(bool emptyIfNone = false) const;
    // "yyyy/mm/dd hh:nn:ss"
    std::string toDateTimeString() const;
    // Accepts "yyyy/mm/dd", "yyyy/m/d", "yyyy-mm-dd", optionally followed by
    // " hh:nn[:ss]"; nothing when malformed or impossible.
    static std::optional<DateTime> parse(std::string_view text);

#ifndef Q_MOC_RUN
    constexpr auto operator<=>(const DateTime&) const = default;
#endif

private:
    int64_t t_ = 0;
};

}  // namespace dovra
