// The goods record: table MASTER_GOODS, its declaration, record image
// `dtMaster_Goods`, reader, clear routine, setter and statements. A goods
// item's code is the decimal text of its ID, written at the insert and never
// changed; the ID 99999 is never used (its code marks lines without goods,
// see kNoGoodsID in core/UBRA_Common.h). CheckExsist_GM stays in
// core/UBRA_Common.h.
#pragma once

#include "core/RecordPattern.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"

#include <QString>

namespace dovra {

struct TMaster_Goods {
    int GM_ID = 0;
    QString GM_CODE;
    int GM_GMGID = 0;  // goods group, 0 = none
    QString GM_NAME, GM_TEKIYOU, GM_TANI;
    Currency GM_TANKA;       // standard unit price
    int GM_HAIBAN_IKBN = 0;  // 0 "終了", 1 "取扱中"
    int GM_BUNRUI_IKBN = 0;  // 1 "材料費" .. 5 "その他"
    QString GM_MEMO;
};

extern TMaster_Goods dtMaster_Goods;  // the row last read or picked

// The declaration of MASTER_GOODS (registered for the schema check).
const rec::TableDef<TMaster_Goods>& Master_GoodsDef();

bool DataGet_GM(int ID);
void DataClear_GM();
void ParamSet_GM(db::Query& q, const TMaster_Goods& r);

const std::string& MasterGoodsInsertSQL();
const std::string& MasterGoodsUpdateSQL();

// The cost categories in list order ("材料費" .. "その他"): code = index + 1.
const QStringList& GoodsBunruiItems();
// The states in list order ("終了", "取扱中"): code = index.
const QStringList& GoodsHaibanItems();

}  // namespace dovra
