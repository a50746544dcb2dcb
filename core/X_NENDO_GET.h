// The current fiscal year from the company's switch month.
#pragma once

#include "platform/DateTime.h"

#include <QString>

namespace dovra {

// The fiscal year for `date` (callers pass today): the previous calendar year
// in the months before the switch month `kirikaeMM` ("1".."12", the company's
// SI_NENDO_KIRIKAE_MM), else the current year. The year compared against is
// the year of `today`. An empty or unreadable switch month gives the current
// year for every date of the current year.
int NENDO_GET(DateTime date, const QString& kirikaeMM, DateTime today = DateTime::today());
// The same with the switch month of the company record image (dtSystem_Info).
int NENDO_GET(DateTime date);

}  // namespace dovra
