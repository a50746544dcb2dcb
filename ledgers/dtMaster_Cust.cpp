#include "ledgers/dtMaster_Cust.h"

#include "core/RecordPattern.h"
#include "core/TableRegistry.h"
#include "core/UBRA_DataControl.h"

namespace dovra {

TMaster_Cust dtMaster_Cust;
const rec::TableDef<TMaster_Cust>& Master_CustDef() {
    using R = TMaster_Cust;
    static const rec::TableDef<R> d{
        "MASTER_CUST",
        "CM_ID",
        {
            rec::Int("CM_ID", &R::CM_ID),
            rec::Str("CM_CODE", &R::CM_CODE),
            rec::Str("CM_NAME", &R::CM_NAME),
            rec::Str("CM_KANA", &R::CM_KANA),
            rec::Str("CM_POSTNO", &R::CM_POSTNO),
            rec::Str("CM_ADS1", &R::CM_ADS1),
            rec::Str("CM_ADS2", &R::CM_ADS2),
            rec::Str("CM_TEL", &R::CM_TEL),
            rec::Str("CM_FAX", &R::CM_FAX),
            rec::Str("CM_MAIL", &R::CM_MAIL),
            rec::Str("CM_TANTOSYA_NAME", &R::CM_TANTOSYA_NAME),
            rec::Str("CM_SHITEICODE", &R::CM_SHITEICODE),
            rec::Str("CM_SHIMEBI", &R::CM_SHIMEBI),
            rec::Str("CM_NYUKINYOTEIMM", &R::CM_NYUKINYOTEIMM),
            rec::Str("CM_NYUKINYOTEIDD", &R::CM_NYUKINYOTEIDD),
            rec::Str("CM_TAK_POSTNO", &R::CM_TAK_POSTNO),
            rec::Str("CM_TAK_ADS1", &R::CM_TAK_ADS1),
            rec::Str("CM_TAK_ADS2", &R::CM_TAK_ADS2),
            rec::Str("CM_TAK_ATENA1", &R::CM_TAK_ATENA1),
            rec::Str("CM_TAK_ATENA2", &R::CM_TAK_ATENA2),
            rec::Int("CM_TORIHIKIJOUKYOU_IKBN", &R::CM_TORIHIKIJOUKYOU_IKBN),
            rec::Text("CM_MEMO", &R::CM_MEMO),
            rec::Text("CM_MEMO_TANKA", &R::CM_MEMO_TANKA),
        }};
    return d;
}

DOVRA_REGISTER_TABLE(Master_CustDef);

const std::string& MasterCustInsertSQL() {
    static const std::string s = rec::InsertSQL(Master_CustDef());
    return s;
}

const std::string& MasterCustUpdateSQL() {
    static const std::string s = rec::UpdateSQL(Master_CustDef());
    return s;
}

QString MonthEndToScreen(const QString& stored) { return stored == "99" ? QStringLiteral("末") : stored; }
QString MonthEndToStored(const QString& shown) { return shown == QStringLiteral("末") ? QStringLiteral("99") : shown; }

bool DataGet_CM(int ID) {
    return rec::DataGetRecord(Master_CustDef(), UBRAData->IBTransaction_CM, UBRAData->READ_IBQuery_CM, ID, dtMaster_Cust,
                              [](const db::Query&) {
                                  dtMaster_Cust.CM_SHIMEBI = MonthEndToScreen(dtMaster_Cust.CM_SHIMEBI);
                                  dtMaster_Cust.CM_NYUKINYOTEIDD = MonthEndToScreen(dtMaster_Cust.CM_NYUKINYOTEIDD);
                              });
}

void DataClear_CM() { rec::ClearRecord(Master_CustDef(), dtMaster_Cust); }

void ParamSet_CM(db::Query& q, const TMaster_Cust& r) {
    // The reserved addressee columns are always written empty.
    TMaster_Cust buf = r;
    buf.CM_TAK_POSTNO.clear();
    buf.CM_TAK_ADS1.clear();
    buf.CM_TAK_ADS2.clear();
    buf.CM_TAK_ATENA1.clear();
    buf.CM_TAK_ATENA2.clear();
    buf.CM_SHIMEBI = MonthEndToStored(buf.CM_SHIMEBI);
    buf.CM_NYUKINYOTEIDD = MonthEndToStored(buf.CM_NYUKINYOTEIDD);
    rec::BindParams(Master_CustDef(), buf, q, true);
}

bool CheckExsist_CM(int ID) { return rec::RecordExists(Master_CustDef(), ID); }

}  // namespace dovra
