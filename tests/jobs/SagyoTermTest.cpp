#include "jobs/SagyoTerm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dovra;

namespace {

DateTime D(int y, int m, int d) { return *DateTime::fromYMD(y, m, d); }

struct TermCase {
    const char* name;
    bool today;
    DateTime first, last;
    const char* week;  // Monday..Sunday, 'x' ticked
    std::vector<DateTime> expected;
    QString problem;
};

std::array<bool, 7> Week(const char* w) {
    std::array<bool, 7> a{};
    for (size_t i = 0; i < 7; ++i) a[i] = w[i] == 'x';
    return a;
}

}  // namespace

// 2026-12-13 is a Sunday, 2026-12-14 a Monday.
TEST(SagyoTerm, DaysOfAPeriod) {
    const std::vector<TermCase> cases = {
        {"today on a Sunday", true, D(2026, 12, 13), {}, "", {D(2026, 12, 13)}, {}},
        {"eight days from a Monday, Monday to Saturday", false, D(2026, 12, 14), D(2026, 12, 21), "xxxxxx.",
         {D(2026, 12, 14), D(2026, 12, 15), D(2026, 12, 16), D(2026, 12, 17), D(2026, 12, 18), D(2026, 12, 19),
          D(2026, 12, 21)},
         {}},
        {"a week-long period", false, D(2026, 12, 14), D(2026, 12, 20), "xxxxxx.",
         {D(2026, 12, 14), D(2026, 12, 15), D(2026, 12, 16), D(2026, 12, 17), D(2026, 12, 18), D(2026, 12, 19)},
         {}},
        {"Sundays only across a year end", false, D(2026, 12, 20), D(2027, 1, 3), "......x",
         {D(2026, 12, 20), D(2026, 12, 27), D(2027, 1, 3)}, {}},
        {"single day, its weekday ticked", false, D(2026, 12, 16), D(2026, 12, 16), "..x....", {D(2026, 12, 16)}, {}},
        {"single day, its weekday not ticked", false, D(2026, 12, 16), D(2026, 12, 16), "x......", {},
         kSagyoTermNoDayMsg},
        {"no weekday ticked", false, D(2026, 12, 14), D(2026, 12, 21), ".......", {}, kSagyoTermNoDayMsg},
        {"last day before the first", false, D(2026, 12, 21), D(2026, 12, 14), "xxxxxxx", {}, kSagyoTermInvalidMsg},
        {"no first day", false, DateTime(), D(2026, 12, 14), "xxxxxxx", {}, kSagyoTermInvalidMsg},
        {"today without a work day", true, DateTime(), {}, "", {}, kSagyoTermInvalidMsg},
    };
    for (const TermCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TSagyoTerm t = c.today ? SagyoTermToday(c.first) : SagyoTermPeriod(c.first, c.last, Week(c.week));
        EXPECT_EQ(SagyoTermDays(t), c.expected);
        EXPECT_EQ(SagyoTermProblem(t), c.problem);
    }
}

TEST(SagyoTerm, TodayTicksEveryWeekdayAndCountsOneDay) {
    const TSagyoTerm t = SagyoTermToday(D(2026, 12, 13));
    EXPECT_EQ(t.days, 1);
    EXPECT_EQ(t.first, t.last);
    for (bool b : t.week) EXPECT_TRUE(b);
    EXPECT_EQ(SagyoTermPeriod(D(2026, 12, 14), D(2026, 12, 21), Week("xxxxxx.")).days, 8);
}
