#include "core/X_NENDO_GET.h"

#include "core/dtSystem_Info.h"

namespace dovra {

int NENDO_GET(DateTime date, const QString& kirikaeMM, DateTime today) {
    const int y = today.year();
    bool ok = false;
    int mm = kirikaeMM.trimmed().toInt(&ok);
    if (!ok) mm = 0;
    const int switchYM = y * 100 + mm;
    const int d = date.year() * 100 + date.month();
    return d < switchYM ? y - 1 : y;
}

int NENDO_GET(DateTime date) { return NENDO_GET(date, dtSystem_Info.SI_NENDO_KIRIKAE_MM); }

}  // namespace dovra
