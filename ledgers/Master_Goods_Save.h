// The goods input form's checks and save, apart from its widgets: the form
// collects its fields into a TMaster_Goods plus the typed price text, runs
// GoodsInputCheck and then GoodsSave (the generic SaveRecord).
#pragma once

#include "core/RecordSave.h"
#include "ledgers/dtMaster_Goods.h"
#include "platform/db/Database.h"

#include <QString>

#include <functional>

namespace dovra {

// The field a failed check puts the focus on.
enum class GoodsField { None, Name, Price, Group };

struct GoodsCheckResult {
    QString message;  // empty when every check passed
    GoodsField field = GoodsField::None;
    bool ok() const { return message.isEmpty(); }
};

// The checks of a save, in order; the first failure is returned:
//   empty name                        "品名の入力が必要です。"
//   (an empty price counts as "0")
//   price not a number after dropping "," and turning full-width digits
//   half width (999999999 counts as not a number)
//                                     "標準単価は半角数値のみ有効です。"
//   the chosen group gone meanwhile   "選択したグループは、他のユーザーによって削除されました。"
// On success in.GM_TANKA holds the price. `groupExists` is CheckExsist_GMG
// unless a test gives another.
GoodsCheckResult GoodsInputCheck(TMaster_Goods& in, const QString& priceText,
                                 const std::function<bool(int gmgId)>& groupExists = {});

struct GoodsSaveOptions {
    // True: insert under a new ID (code = the ID). False: update the row `id`.
    bool insert = false;
};

// Writes the goods item through SaveRecord on `tr`/`q` (bound to the main
// connection). An insert sets `id` and LastID_GM as soon as the row is
// committed, so a caller that saves again passes insert = false; an update
// sets LastID_GM to `id`. Messages as SaveRecord: "保存しました。", the row
// deleted by another machine (nothing written), or the general error.
SaveStatus GoodsSave(const TMaster_Goods& in, int& id, const GoodsSaveOptions& opt, db::Transaction& tr,
                     db::Query& q);

}  // namespace dovra
