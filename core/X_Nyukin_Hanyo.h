// Payment terms: scheduled dates from a month offset and a day, the recompute
// of the scheduled dates of a customer's invoices and a worker's payment
// notices, and the month-offset codes with their names.
#pragma once

#include "platform/DateTime.h"

#include <QString>
#include <QStringList>

namespace dovra {

// Scheduled date for the month YM ("yyyy/mm") moved on by MonthOffset months
// ("0", "1", "2", "3", "6"; a bad text counts as 0) on the day ClosingDay
// ("1".."31", or "末" / "99" for the month end). A day beyond the end of the
// target month is clipped to its last day. No date when it cannot be formed.
DateTime YoteiYMDGet(const QString& YM, const QString& MonthOffset, const QString& ClosingDay);

// Rewrites SEI_NYUKIN_YOTEI_YMD of every invoice of the customer from its
// billing month. True on success (also without any invoice).
bool NyukinYoteiUpdate(int CmID, const QString& MonthOffset, const QString& ClosingDay);
// Rewrites SHR_SHIHARAI_YOTEI_YMD of every payment notice of the worker.
bool ShiharaiYoteiUpdate(int SmID, const QString& MonthOffset, const QString& ClosingDay);

// "202604" -> "2026/04".
QString YMSlash(const QString& YYYYMM);

// Month-offset codes and their names as the combo boxes list them.
QString MonthOffsetName(const QString& code);   // "" for an unknown code
int MonthOffsetIndex(const QString& code);      // 255 for an unknown code
QString MonthOffsetCode(int index);             // "" outside 0..4
// The five names in combo order (for MonthOffsetComboSet of the widgets).
QStringList MonthOffsetNames();

}  // namespace dovra
