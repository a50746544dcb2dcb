#include "jobs/SagyoTerm.h"

#include "core/VTFunc.h"

namespace dovra {

TSagyoTerm SagyoTermToday(DateTime workDay) {
    TSagyoTerm t;
    t.first = t.last = workDay.datePart();
    t.days = workDay.isEmpty() ? 0 : 1;
    t.week.fill(true);
    return t;
}

TSagyoTerm SagyoTermPeriod(DateTime first, DateTime last, const std::array<bool, 7>& week) {
    TSagyoTerm t;
    t.first = first.datePart();
    t.last = last.datePart();
    t.days = (first.isEmpty() || last.isEmpty()) ? 0 : DayCount(t.last, t.first);
    t.week = week;
    return t;
}

int SagyoWeekIndex(DateTime day) { return (day.dayOfWeek() + 5) % 7; }

std::vector<DateTime> SagyoTermDays(const TSagyoTerm& term) {
    std::vector<DateTime> out;
    if (term.first.isEmpty()) return out;
    for (int i = 0; i < term.days; ++i) {
        const DateTime d = term.first.addDays(i);
        if (term.week[size_t(SagyoWeekIndex(d))]) out.push_back(d);
    }
    return out;
}

QString SagyoTermProblem(const TSagyoTerm& term) {
    if (term.days <= 0 || term.first.isEmpty()) return kSagyoTermInvalidMsg;
    if (SagyoTermDays(term).empty()) return kSagyoTermNoDayMsg;
    return {};
}

}  // namespace dovra
