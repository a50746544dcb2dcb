#include "jobs/SagyoTerm.h"
#include "tests/support/Values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dovra;

namespace {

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
        {"today on a Sunday", true, test::Ymd(2026, 12, 13), {}, "", {test::Ymd(2026, 12, 13)}, {}},
        {"eight days from a Monday, Monday to Saturday", false, test::Ymd(2026, 12, 14), test::Ymd(2026, 12, 21), "xxxxxx.",
         {test::Ymd(2026, 12, 14), test::Ymd(2026, 12, 15), test::Ymd(2026, 12, 16), test::Ymd(2026, 12, 17), test::Ymd(2026, 12, 18), test::Ymd(2026, 12, 19),
          test::Ymd(2026, 12, 21)},
         {}},
        {"a week-long period", false, test::Ymd(2026, 12, 14), test::Ymd(2026, 12, 20), "xxxxxx.",
         {test::Ymd(2026, 12, 14), test::Ymd(2026, 12, 15), test::Ymd(2026, 12, 16), test::Ymd(2026, 12, 17), test::Ymd(2026, 12, 18), test::Ymd(2026, 12, 19)},
         {}},
        {"Sundays only across a year end", false, test::Ymd(2026, 12, 20), test::Ymd(2027, 1, 3), "......x",
         {test::Ymd(2026, 12, 20), test::Ymd(2026, 12, 27), test::Ymd(2027, 1, 3)}, {}},
        {"single day, its weekday ticked", false, test::Ymd(2026, 12, 16), test::Ymd(2026, 12, 16), "..x....", {test::Ymd(2026, 12, 16)}, {}},
        {"single day, its weekday not ticked", false, test::Ymd(2026, 12, 16), test::Ymd(2026, 12, 16), "x......", {},
         kSagyoTermNoDayMsg},
        {"no weekday ticked", false, test::Ymd(2026, 12, 14), test::Ymd(2026, 12, 21), ".......", {}, kSagyoTermNoDayMsg},
        {"last day before the first", false, test::Ymd(2026, 12, 21), test::Ymd(2026, 12, 14), "xxxxxxx", {}, kSagyoTermInvalidMsg},
        {"no first day", false, DateTime(), test::Ymd(2026, 12, 14), "xxxxxxx", {}, kSagyoTermInvalidMsg},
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
    const TSagyoTerm t = SagyoTermToday(test::Ymd(2026, 12, 13));
    EXPECT_EQ(t.days, 1);
    EXPECT_EQ(t.first, t.last);
    for (bool b : t.week) EXPECT_TRUE(b);
    EXPECT_EQ(SagyoTermPeriod(test::Ymd(2026, 12, 14), test::Ymd(2026, 12, 21), Week("xxxxxx.")).days, 8);
}
