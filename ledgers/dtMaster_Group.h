// The goods-group and worker-group records: tables MASTER_GOODS_GROUP (GMG_)
// and MASTER_SUPPLIER_GROUP (SMG_), twins with the same four columns. Row 0
// of each is the delivered group of the members that belong to no group.
#pragma once

#include "core/RecordPattern.h"
#include "platform/db/Database.h"

#include <QString>

namespace dovra {

struct TMaster_Goods_Group {
    int GMG_ID = 0;
    QString GMG_CODE, GMG_NAME;
    int GMG_SORT = 0;
};

struct TMaster_Supplier_Group {
    int SMG_ID = 0;
    QString SMG_CODE, SMG_NAME;
    int SMG_SORT = 0;
};

extern TMaster_Goods_Group dtMaster_Goods_Group;        // the row last read
extern TMaster_Supplier_Group dtMaster_Supplier_Group;  // the row last read

// The declarations (registered for the schema check). The sort order is
// written by the insert only; an update leaves it where it is.
const rec::TableDef<TMaster_Goods_Group>& Master_Goods_GroupDef();
const rec::TableDef<TMaster_Supplier_Group>& Master_Supplier_GroupDef();

bool DataGet_GMG(int ID);
bool DataGet_SMG(int ID);
void DataClear_GMG();
void DataClear_SMG();
// Binds the insert ("I": with the sort order) or update parameters from `r`.
void ParamSet_GMG(db::Query& q, const TMaster_Goods_Group& r, const QString& mode);
void ParamSet_SMG(db::Query& q, const TMaster_Supplier_Group& r, const QString& mode);

// The statements, generated from the declarations.
const std::string& MasterGoodsGroupInsertSQL();
const std::string& MasterGoodsGroupUpdateSQL();
const std::string& MasterSupplierGroupInsertSQL();
const std::string& MasterSupplierGroupUpdateSQL();

}  // namespace dovra
