#include "ledgers/dtMaster_Group.h"

#include "core/TableRegistry.h"
#include "core/UBRA_DataControl.h"

namespace dovra {

TMaster_Goods_Group dtMaster_Goods_Group;
TMaster_Supplier_Group dtMaster_Supplier_Group;

const rec::TableDef<TMaster_Goods_Group>& Master_Goods_GroupDef() {
    using R = TMaster_Goods_Group;
    static const rec::TableDef<R> d{"MASTER_GOODS_GROUP",
                                    "GMG_ID",
                                    {
                                        rec::Int("GMG_ID", &R::GMG_ID),
                                        rec::Str("GMG_CODE", &R::GMG_CODE),
                                        rec::Str("GMG_NAME", &R::GMG_NAME),
                                        rec::Int("GMG_SORT", &R::GMG_SORT, rec::kInsertOnly),
                                    }};
    return d;
}
DOVRA_REGISTER_TABLE(Master_Goods_GroupDef);

const rec::TableDef<TMaster_Supplier_Group>& Master_Supplier_GroupDef() {
    using R = TMaster_Supplier_Group;
    static const rec::TableDef<R> d{"MASTER_SUPPLIER_GROUP",
                                    "SMG_ID",
                                    {
                                        rec::Int("SMG_ID", &R::SMG_ID),
                                        rec::Str("SMG_CODE", &R::SMG_CODE),
                                        rec::Str("SMG_NAME", &R::SMG_NAME),
                                        rec::Int("SMG_SORT", &R::SMG_SORT, rec::kInsertOnly),
                                    }};
    return d;
}
DOVRA_REGISTER_TABLE(Master_Supplier_GroupDef);

// Both readers share the group query and its transaction, as both groups are
// read one at a time.
bool DataGet_GMG(int ID) {
    return rec::DataGetRecord(Master_Goods_GroupDef(), UBRAData->IBTransaction_GMG, UBRAData->READ_IBQuery_GMG, ID,
                              dtMaster_Goods_Group);
}

bool DataGet_SMG(int ID) {
    return rec::DataGetRecord(Master_Supplier_GroupDef(), UBRAData->IBTransaction_GMG, UBRAData->READ_IBQuery_GMG, ID,
                              dtMaster_Supplier_Group);
}

void DataClear_GMG() { rec::ClearRecord(Master_Goods_GroupDef(), dtMaster_Goods_Group); }
void DataClear_SMG() { rec::ClearRecord(Master_Supplier_GroupDef(), dtMaster_Supplier_Group); }

void ParamSet_GMG(db::Query& q, const TMaster_Goods_Group& r, const QString& mode) {
    rec::BindParams(Master_Goods_GroupDef(), r, q, mode == QLatin1String("I"));
}

void ParamSet_SMG(db::Query& q, const TMaster_Supplier_Group& r, const QString& mode) {
    rec::BindParams(Master_Supplier_GroupDef(), r, q, mode == QLatin1String("I"));
}

const std::string& MasterGoodsGroupInsertSQL() {
    static const std::string s = rec::InsertSQL(Master_Goods_GroupDef());
    return s;
}
const std::string& MasterGoodsGroupUpdateSQL() {
    static const std::string s = rec::UpdateSQL(Master_Goods_GroupDef());
    return s;
}
const std::string& MasterSupplierGroupInsertSQL() {
    static const std::string s = rec::InsertSQL(Master_Supplier_GroupDef());
    return s;
}
const std::string& MasterSupplierGroupUpdateSQL() {
    static const std::string s = rec::UpdateSQL(Master_Supplier_GroupDef());
    return s;
}

}  // namespace dovra
