// Finding what belongs to a work slip number: the invoice or payment notice
// it was taken into, its work-slip payment group, or the work slip itself.
#pragma once

#include "platform/DateTime.h"

#include <QString>

namespace dovra {

struct TDenpyoGetResult {
    int id = 0;       // 0: nothing found
    QString y, m;     // year and month of an invoice's or notice's month
    DateTime date;    // a payment group's detail date or a work slip's work day
};

// pGamen "seikyu", "shiharai", "shiharai_kouji" or "sagyo"; `sgyId` the
// number typed. Another pGamen finds nothing. When several rows match the
// first the database returns is used. A database error reaches the caller.
TDenpyoGetResult DenpyoSearch(const QString& pGamen, int sgyId);

}  // namespace dovra
