#include "payments/ShiharaiWork.h"

#include "billing/CloseRun.h"

namespace dovra {

bool ShiharaiCloseLock(const QString& target, QString& Msg) { return CloseRunLock(kCloseRunShiharai, target, Msg); }

void ShiharaiCloseUnlock(const QString& target) { CloseRunUnlock(kCloseRunShiharai, target); }

bool ShimeSyori_SHR(const std::vector<int>& ids, const QString& mode, DateTime today) {
    const bool close = mode == QLatin1String("shime");
    return CloseRunWriteAll([&](db::Query& q) {
        for (int id : ids) {
            q.close();
            q.setSQL(close ? "update SHIHARAI set SHR_CLOSE_IKBN = 1, SHR_CLOSE_YMD = :QYMD where SHR_ID = :QID"
                             " and SHR_CLOSE_IKBN <> 1"
                           : "update SHIHARAI set SHR_CLOSE_IKBN = 0, SHR_CLOSE_YMD = :QYMD where SHR_ID = :QID"
                             " and SHR_CLOSE_IKBN = 1");
            q.param("QYMD").setDateTime(close ? today.datePart()
                                              : DateTime());
            q.param("QID").setInt(id);
            q.execute();
        }
        q.close();
    });
}

bool YMDSet_SHR(const std::vector<int>& ids, DateTime ymd) {
    return CloseRunWriteAll([&](db::Query& q) {
        for (int id : ids) {
            q.close();
            q.setSQL("update SHIHARAI set SHR_PRINT_YMD = :QYMD where SHR_ID = :QID");
            q.param("QYMD").setDateTime(ymd.ticks() > 0 ? ymd : DateTime());
            q.param("QID").setInt(id);
            q.execute();
        }
        q.close();
    });
}

}  // namespace dovra
