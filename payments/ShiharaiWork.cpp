#include "payments/ShiharaiWork.h"

#include "billing/CloseRun.h"
#include "core/NumberedHeader.h"
#include "payments/dtShiharai.h"

namespace dovra {

bool ShiharaiCloseLock(const QString& target, QString& Msg) { return CloseRunLock(kCloseRunShiharai, target, Msg); }

void ShiharaiCloseUnlock(const QString& target) { CloseRunUnlock(kCloseRunShiharai, target); }

bool ShimeSyori_SHR(const std::vector<int>& ids, const QString& mode, DateTime today) {
    const bool close = mode == QLatin1String("shime");
    return CloseRunWriteAll(
        [&](db::Query& q) { WriteHeaderClosing(q, ShiharaiNumbering(), ids, close, today); });
}

bool YMDSet_SHR(const std::vector<int>& ids, DateTime ymd) {
    return CloseRunWriteAll([&](db::Query& q) {
        WriteHeaderDate(q, ShiharaiNumbering(), QStringLiteral("SHR_PRINT_YMD"), ids, ymd);
    });
}

}  // namespace dovra
