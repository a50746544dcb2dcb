// The days a new work slip is stored on: its work day only, or every day of
// a period whose weekday is ticked.
#pragma once

#include "platform/DateTime.h"

#include <QString>

#include <array>
#include <vector>

namespace dovra {

struct TSagyoTerm {
    DateTime first;
    DateTime last;
    int days = 0;                       // whole days from first to last, both counted
    std::array<bool, 7> week{};         // Monday .. Sunday
};

// "当日のみ": the work day alone, whatever its weekday.
TSagyoTerm SagyoTermToday(DateTime workDay);
// "期間設定": first and last day with the ticked weekdays (Monday first).
TSagyoTerm SagyoTermPeriod(DateTime first, DateTime last, const std::array<bool, 7>& week);

// Index of a day in TSagyoTerm::week (Monday 0 .. Sunday 6).
int SagyoWeekIndex(DateTime day);

// The days a slip is stored on, in order.
std::vector<DateTime> SagyoTermDays(const TSagyoTerm& term);

// Why a period stores nothing: a last day before the first (or no day at
// all), or no day of a ticked weekday within it; empty when it stores a slip.
QString SagyoTermProblem(const TSagyoTerm& term);

inline const QString kSagyoTermInvalidMsg = QStringLiteral("登録期間が不正な値です。");
inline const QString kSagyoTermNoDayMsg =
    QStringLiteral("登録期間の中に、チェックした曜日の日がありません。\r\n期間と曜日を確認してください。");

}  // namespace dovra
