#include "platform/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace dovra {

namespace {
// Days from 1970-01-01 to 1899-12-30.
constexpr int64_t EpochShift = 25569;

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
}  // namespace

// Howard Hinnant's civil calendar algorithms, shifted to the 1899-12-30 epoch.
int64_t DateTime::daysFromCivil(int y, int m, int d) {
    int64_t yy = y - (m <= 2 ? 1 : 0);
    int64_t era = floorDiv(yy, 400);
    int64_t yoe = yy - era * 400;
    int64_t mp = (m + 9) % 12;
    int64_t doy = (153 * mp + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + EpochShift;
}

void DateTime::civilFromDays(int64_t days, int& y, int& m, int& d) {
    int64_t z = days - EpochShift + 719468;
    int64_t era = floorDiv(z, 146097);
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t yy = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2 ? 1 : 0));
}

bool DateTime::isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::daysInMonth(int y, int m) {
    static const int dm[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return (m == 2 && isLeapYear(y)) ? 29 : dm[m - 1];
}

std::optional<DateTime> DateTime::fromYMD(int y, int m, int d) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return std::nullopt;
    return fromSerialDay(daysFromCivil(y, m, d));
}

std::optional<DateTime> DateTime::fromYMDHMS(int y, int m, int d, int hh, int mi, int ss, int ticks) {
    auto date = fromYMD(y, m, d);
    if (!date || hh < 0 || hh > 23 || mi < 0 || mi > 59 || ss < 0 || ss > 59 || ticks < 0 ||
        ticks >= TicksPerSecond)
        return std::nullopt;
    return fromTicks(date->t_ + ((hh * 60LL + mi) * 60 + ss) * TicksPerSecond + ticks);
}

DateTime DateTime::now() {
    std::time_t t = std::time(nullptr);
    std::tm lt{};
    localtime_r(&t, &lt);
    return *fromYMDHMS(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min,
                       lt.tm_sec > 59 ? 59 : lt.tm_sec);
}

DateTime DateTime::today() { return now().datePart(); }

int64_t DateTime::serialDay() const { return floorDiv(t_, TicksPerDay); }

void DateTime::decode(int& y, int& m, int& d) const { civilFromDays(serialDay(), y, m, d); }

int DateTime::year() const { int y, m, d; decode(y, m, d); return y; }
int DateTime::month() const { int y, m, d; decode(y, m, d); return m; }
int DateTime::day() const { int y, m, d; decode(y, m, d); return d; }

void DateTime::decodeTime(int& hh, int& mi, int& ss, int& ticks) const {
    int64_t rest = t_ - serialDay() * TicksPerDay;
    ticks = static_cast<int>(rest % TicksPerSecond);
    int64_t secs = rest / TicksPerSecond;
    ss = static_cast<int>(secs % 60);
    mi = static_cast<int>((secs / 60) % 60);
    hh = static_cast<int>(secs / 3600);
}

int DateTime::dayOfWeek() const {
    // 1899-12-30 was a Saturday (7).
    int64_t r = (serialDay() + 6) % 7;
    if (r < 0) r += 7;
    return static_cast<int>(r) + 1;
}

DateTime DateTime::addMonths(int n) const {
    int y, m, d;
    decode(y, m, d);
    int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + n;
    int ny = static_cast<int>(floorDiv(total, 12));
    int nm = static_cast<int>(total - static_cast<int64_t>(ny) * 12) + 1;
    int dim = daysInMonth(ny, nm);
    if (d > dim) d = dim;
    int64_t timePart = t_ - serialDay() * TicksPerDay;
    return fromTicks(daysFromCivil(ny, nm, d) * TicksPerDay + timePart);
}

std::string DateTime::toDateString(bool emptyIfNone) const {
    if (emptyIfNone && isEmpty()) return {};
    int y, m, d;
    decode(y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", y, m, d);
    return buf;
}

std::string DateTime::toDateTimeString() const {
    int hh, mi, ss, tk;
    decodeTime(hh, mi, ss, tk);
    char buf[16];
    std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", hh, mi, ss);
    return toDateString() + buf;
}

std::optional<DateTime> DateTime::parse(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    int parts[6] = {0, 0, 0, 0, 0, 0};
    int count = 0, digits = 0;
    size_t i = 0;
    // date: y sep m sep d
    for (; i < s.size() && count < 3; ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 4) return std::nullopt;
            parts[count] = parts[count] * 10 + (c - '0');
        } else if ((c == '/' || c == '-') && count < 2 && digits > 0) {
            ++count;
            digits = 0;
        } else if (c == ' ' && count == 2 && digits > 0) {
            break;
        } else {
            return std::nullopt;
        }
    }
    if (count != 2 || digits == 0) {
        if (!(count == 2 && digits > 0)) return std::nullopt;
    }
    count = 3;
    if (i < s.size()) {
        // time part
        while (i < s.size() && s[i] == ' ') ++i;
        digits = 0;
        for (; i < s.size(); ++i) {
            char c = s[i];
            if (c >= '0' && c <= '9') {
                if (++digits > 2) return std::nullopt;
                parts[count] = parts[count] * 10 + (c - '0');
            } else if (c == ':' && digits > 0 && count < 5) {
                ++count;
                digits = 0;
            } else {
                return std::nullopt;
            }
        }
        if (digits == 0 || count < 4) return std::nullopt;
    }
    return fromYMDHMS(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

}  // namespace dovra
