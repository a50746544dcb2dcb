#include "ledgers/dtMaster_Goods.h"

#include "core/TableRegistry.h"
#include "core/UBRA_DataControl.h"

#include <QStringList>

namespace dovra {

TMaster_Goods dtMaster_Goods;

const rec::TableDef<TMaster_Goods>& Master_GoodsDef() {
    using R = TMaster_Goods;
    static const rec::TableDef<R> d{"MASTER_GOODS",
                                    "GM_ID",
                                    {
                                        rec::Int("GM_ID", &R::GM_ID),
                                        rec::Str("GM_CODE", &R::GM_CODE),
                                        rec::Int("GM_GMGID", &R::GM_GMGID),
                                        rec::Str("GM_NAME", &R::GM_NAME),
                                        rec::Str("GM_TEKIYOU", &R::GM_TEKIYOU),
                                        rec::Str("GM_TANI", &R::GM_TANI),
                                        rec::Cur("GM_TANKA", &R::GM_TANKA),
                                        rec::Int("GM_HAIBAN_IKBN", &R::GM_HAIBAN_IKBN),
                                        rec::Int("GM_BUNRUI_IKBN", &R::GM_BUNRUI_IKBN),
                                        rec::Text("GM_MEMO", &R::GM_MEMO),
                                    }};
    return d;
}
DOVRA_REGISTER_TABLE(Master_GoodsDef);

bool DataGet_GM(int ID) {
    return rec::DataGetRecord(Master_GoodsDef(), UBRAData->IBTransaction_GM, UBRAData->READ_IBQuery_GM, ID,
                              dtMaster_Goods);
}

void DataClear_GM() { rec::ClearRecord(Master_GoodsDef(), dtMaster_Goods); }

void ParamSet_GM(db::Query& q, const TMaster_Goods& r) { rec::BindParams(Master_GoodsDef(), r, q, true); }

const std::string& MasterGoodsInsertSQL() {
    static const std::string s = rec::InsertSQL(Master_GoodsDef());
    return s;
}
const std::string& MasterGoodsUpdateSQL() {
    static const std::string s = rec::UpdateSQL(Master_GoodsDef());
    return s;
}

const QStringList& GoodsBunruiItems() {
    static const QStringList items{QStringLiteral("材料費"), QStringLiteral("労務費"), QStringLiteral("外注費"),
                                   QStringLiteral("経費"), QStringLiteral("その他")};
    return items;
}

const QStringList& GoodsHaibanItems() {
    static const QStringList items{QStringLiteral("終了"), QStringLiteral("取扱中")};
    return items;
}

}  // namespace dovra
