// Taking a work slip into a slip of a money road: what the sales slip
// (billing/SagyoTorikomi) and the payment detail slip (payments/MeisaiImport)
// share. The road lists its partner's work slips with their taken mark, looks
// up its own prices and marks its own column; the planned items, the slip
// rows made of them and the refusals are the same.
#pragma once

#include "core/SlipEngine.h"
#include "platform/Currency.h"

#include <QString>

#include <vector>

namespace dovra {

// A planned item of a work slip (SAGYO_URIAGE).
struct PlannedItem {
    QString gmCode;
    int gmId = 0;
    QString hinmei, tekiyou, tani;
    int sort = 0;
};

// The planned items of a work slip in their order.
std::vector<PlannedItem> LoadPlannedItems(int sgyId);

// The slip row of a planned item: goods, name, description, unit, quantity
// 0, the road's `price`, amount 0, print pattern 1 (planned quantities and
// prices are not taken).
SlipRow PlannedSlipRow(const PlannedItem& item, Currency price);

// The work slip is taken already (its mark holds).
inline const QString kMsgWorkSlipTaken = QStringLiteral("既に取込み済みの作業伝票です。");
// The slip being edited ("売上伝票", "支払伝票") took a work slip already.
QString SlipTookWorkSlipMessage(const QString& slipName);

}  // namespace dovra
