#include "billing/SeikyuWork.h"

#include "billing/CloseRun.h"
#include "billing/dtSeikyu.h"
#include "core/NumberedHeader.h"

#include <array>

namespace dovra {

const SeikyuDocKind& SeikyuDocKindAt(int index) {
    static const std::array<SeikyuDocKind, 5> kinds{{
        {QStringLiteral("請求書"), 23, QString(), QStringLiteral("請求書の印刷"), QStringLiteral("請求書処理日の設定"),
         "SEI_PRINT_YMD"},
        {QStringLiteral("内訳明細書"), 30, QStringLiteral("内　訳　明　細　書"), QStringLiteral("内訳明細書の印刷"),
         QStringLiteral("内訳明細書処理日の設定"), "SEI_PRINT_UCHIWAKESYO_YMD"},
        {QStringLiteral("納品書"), 24, QStringLiteral("納　品　書"), QStringLiteral("納品書の印刷"),
         QStringLiteral("納品書処理日の設定"), "SEI_PRINT_NOHINHSYO_YMD"},
        {QStringLiteral("領収書"), 25, QStringLiteral("領　収　書"), QStringLiteral("領収書の印刷"),
         QStringLiteral("領収書処理日の設定"), "SEI_PRINT_RYOSYUSYO_YMD"},
        {QStringLiteral("見積書"), 31, QStringLiteral("お　見　積　書"), QStringLiteral("見積書の印刷"),
         QStringLiteral("見積書処理日の設定"), "SEI_PRINT_MITSUMORISYO_YMD"},
    }};
    return kinds[index >= 0 && index < int(kinds.size()) ? index : 0];
}

const char* SeikyuDateColumn(int docCode) {
    switch (docCode) {
    case 24: return "SEI_PRINT_NOHINHSYO_YMD";
    case 25: return "SEI_PRINT_RYOSYUSYO_YMD";
    case 30: return "SEI_PRINT_UCHIWAKESYO_YMD";
    case 31: return "SEI_PRINT_MITSUMORISYO_YMD";
    default: return "SEI_PRINT_YMD";
    }
}

bool SeikyuCloseLock(const QString& target, QString& Msg) { return CloseRunLock(kCloseRunSeikyu, target, Msg); }

void SeikyuCloseUnlock(const QString& target) { CloseRunUnlock(kCloseRunSeikyu, target); }

bool ShimeSyori_SEI(const std::vector<int>& ids, const QString& pMode, DateTime today) {
    const bool close = pMode == QLatin1String("shime");
    return CloseRunWriteAll(
        [&](db::Query& q) { WriteHeaderClosing(q, SeikyuNumbering(), ids, close, today); });
}

bool YMDSet_SEI(const std::vector<int>& ids, int pDocCode, DateTime pDate) {
    const QString col = QString::fromLatin1(SeikyuDateColumn(pDocCode));
    return CloseRunWriteAll([&](db::Query& q) { WriteHeaderDate(q, SeikyuNumbering(), col, ids, pDate); });
}

}  // namespace dovra
