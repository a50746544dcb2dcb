#include "ledgers/Master_Goods_Save.h"

#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"

namespace dovra {

namespace {

const Currency kNotNumber = Currency::fromInt(999999999);

const RecordSaveSpec<TMaster_Goods>& GoodsSaveSpec() {
    static const RecordSaveSpec<TMaster_Goods> spec = [] {
        RecordSaveSpec<TMaster_Goods> s;
        s.def = &Master_GoodsDef();
        s.idTable = QStringLiteral("Master_Goods");
        s.assignId = [](TMaster_Goods& r, int id) {
            r.GM_ID = id;
            r.GM_CODE = QString::number(id);
        };
        s.bind = [](db::Query& q, const TMaster_Goods& r) { ParamSet_GM(q, r); };
        return s;
    }();
    return spec;
}

}  // namespace

GoodsCheckResult GoodsInputCheck(TMaster_Goods& in, const QString& priceText,
                                 const std::function<bool(int)>& groupExists) {
    if (in.GM_NAME.isEmpty()) return {QStringLiteral("品名の入力が必要です。"), GoodsField::Name};
    const QString text = priceText.isEmpty() ? QStringLiteral("0") : priceText;
    const Currency price = SafeStrToCurr(RemoveAll(ToHalfWidth(text), QStringLiteral(",")), kNotNumber);
    if (price == kNotNumber) return {QStringLiteral("標準単価は半角数値のみ有効です。"), GoodsField::Price};
    in.GM_TANKA = price;
    if (in.GM_GMGID > 0) {
        const bool exists = groupExists ? groupExists(in.GM_GMGID) : CheckExsist_GMG(in.GM_GMGID);
        if (!exists)
            return {QStringLiteral("選択したグループは、他のユーザーによって削除されました。"), GoodsField::Group};
    }
    return {};
}

SaveStatus GoodsSave(const TMaster_Goods& in, int& id, const GoodsSaveOptions& opt, db::Transaction& tr,
                     db::Query& q) {
    TMaster_Goods rec = in;
    if (!opt.insert) {
        rec.GM_ID = id;
        LastID_GM = id;
    }
    const SaveStatus st = SaveRecord(GoodsSaveSpec(), rec, opt.insert, id, tr, q);
    if (opt.insert && id > 0) LastID_GM = id;
    return st;
}

}  // namespace dovra
