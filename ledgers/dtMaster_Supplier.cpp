#include "ledgers/dtMaster_Supplier.h"

#include "core/TableRegistry.h"
#include "core/UBRA_DataControl.h"
#include "ledgers/dtMaster_Cust.h"

#include <QStringList>

namespace dovra {

TMaster_Supplier dtMaster_Supplier;

const rec::TableDef<TMaster_Supplier>& Master_SupplierDef() {
    using R = TMaster_Supplier;
    static const rec::TableDef<R> d{
        "MASTER_SUPPLIER",
        "SM_ID",
        {
            rec::Int("SM_ID", &R::SM_ID),
            rec::Str("SM_CODE", &R::SM_CODE),
            rec::Str("SM_NAME", &R::SM_NAME),
            rec::Str("SM_KANA", &R::SM_KANA),
            rec::Str("SM_SHIMEBI", &R::SM_SHIMEBI),
            rec::Str("SM_SHIHARAIYOTEIMM", &R::SM_SHIHARAIYOTEIMM),
            rec::Str("SM_SHIHARAIYOTEIDD", &R::SM_SHIHARAIYOTEIDD),
            rec::Str("SM_POSTNO", &R::SM_POSTNO),
            rec::Str("SM_ADS1", &R::SM_ADS1),
            rec::Str("SM_ADS2", &R::SM_ADS2),
            rec::Str("SM_ATENA", &R::SM_ATENA),
            rec::Str("SM_TEL", &R::SM_TEL),
            rec::Str("SM_FAX", &R::SM_FAX),
            rec::Str("SM_MAIL", &R::SM_MAIL),
            rec::Int("SM_SMGID", &R::SM_SMGID),
            rec::Int("SM_TORIHIKIJOUKYOU_IKBN", &R::SM_TORIHIKIJOUKYOU_IKBN),
            rec::Int("SM_KEITAI_IKBN", &R::SM_KEITAI_IKBN),
            rec::Text("SM_MEMO", &R::SM_MEMO),
            rec::Text("SM_MEMO_TANKA", &R::SM_MEMO_TANKA),
        }};
    return d;
}

DOVRA_REGISTER_TABLE(Master_SupplierDef);

const std::string& MasterSupplierInsertSQL() {
    static const std::string s = rec::InsertSQL(Master_SupplierDef());
    return s;
}

const std::string& MasterSupplierUpdateSQL() {
    static const std::string s = rec::UpdateSQL(Master_SupplierDef());
    return s;
}

bool DataGet_SM(int ID) {
    return rec::DataGetRecord(Master_SupplierDef(), UBRAData->IBTransaction_SM, UBRAData->READ_IBQuery_SM, ID,
                              dtMaster_Supplier, [](const db::Query&) {
                                  dtMaster_Supplier.SM_SHIMEBI = MonthEndToScreen(dtMaster_Supplier.SM_SHIMEBI);
                                  dtMaster_Supplier.SM_SHIHARAIYOTEIDD =
                                      MonthEndToScreen(dtMaster_Supplier.SM_SHIHARAIYOTEIDD);
                              });
}

void DataClear_SM() { rec::ClearRecord(Master_SupplierDef(), dtMaster_Supplier); }

void ParamSet_SM(db::Query& q, const TMaster_Supplier& r) {
    TMaster_Supplier buf = r;
    buf.SM_SHIMEBI = MonthEndToStored(buf.SM_SHIMEBI);
    buf.SM_SHIHARAIYOTEIDD = MonthEndToStored(buf.SM_SHIHARAIYOTEIDD);
    rec::BindParams(Master_SupplierDef(), buf, q, true);
}

const QStringList& SupplierKeitaiItems() {
    static const QStringList items{QStringLiteral("社員"), QStringLiteral("専属作業員"), QStringLiteral("協力会社"),
                                   QStringLiteral("仕入先"), QStringLiteral("その他")};
    return items;
}

QString SupplierKeitaiName(int kbn) {
    if (kbn >= 1 && kbn <= 4) return SupplierKeitaiItems().at(kbn - 1);
    return SupplierKeitaiItems().at(4);
}

}  // namespace dovra
