#include "jobs/dtSagyo.h"

#include "core/TableRegistry.h"
#include "core/UBRA_DataControl.h"

namespace dovra {

TSagyo dtSagyo;

const rec::TableDef<TSagyo>& SagyoDef() {
    using R = TSagyo;
    static const rec::TableDef<R> d{
        "SAGYO",
        "SGY_ID",
        {
            rec::Int("SGY_ID", &R::SGY_ID),
            rec::Str("SGY_DENPYO_CODE", &R::SGY_DENPYO_CODE, rec::kInsertOnly),
            rec::Date("SGY_SAGYO_YMD", &R::SGY_SAGYO_YMD),
            rec::Int("SGY_CMID", &R::SGY_CMID),
            rec::Int("SGY_KMID", &R::SGY_KMID),
            rec::Str("SGY_AREA", &R::SGY_AREA),
            rec::Str("SGY_SYURUI", &R::SGY_SYURUI),
            rec::Str("SGY_JIKAN_FROM", &R::SGY_JIKAN_FROM),
            rec::Str("SGY_JIKAN_TO", &R::SGY_JIKAN_TO),
            rec::Str("SGY_NAIYO", &R::SGY_NAIYO),
            rec::Str("SGY_ATTENTION", &R::SGY_ATTENTION),
            rec::Int("SGY_TORIKOMI_URIAGE_IKBN", &R::SGY_TORIKOMI_URIAGE_IKBN, rec::kInsertOnly),
            rec::Int("SGY_TORIKOMI_SHIHARAI_IKBN", &R::SGY_TORIKOMI_SHIHARAI_IKBN, rec::kInsertOnly),
            rec::Str("SGY_DOCUMENT", &R::SGY_DOCUMENT),
            rec::Str("SGY_KASYO", &R::SGY_KASYO),
            rec::Text("SGY_COMMENT", &R::SGY_COMMENT),
        }};
    return d;
}
DOVRA_REGISTER_TABLE(SagyoDef);

const rec::TableDef<TSagyo_Supplier>& Sagyo_SupplierDef() {
    using R = TSagyo_Supplier;
    static const rec::TableDef<R> d{
        "SAGYO_SUPPLIER",
        "SGYS_SGYID",
        {
            rec::Int("SGYS_SGYID", &R::SGYS_SGYID),
            rec::Int("SGYS_SMID", &R::SGYS_SMID),
            rec::Int("SGYS_SORT", &R::SGYS_SORT),
            rec::Date("SGYS_SAGYO_YMD", &R::SGYS_SAGYO_YMD),
            rec::Int("SGYS_MAIL_SEND_IKBN", &R::SGYS_MAIL_SEND_IKBN),
            rec::Int("SGYS_PRINT_IKBN", &R::SGYS_PRINT_IKBN),
            rec::Str("SGYS_COMMENT", &R::SGYS_COMMENT),
            rec::Int("SGYS_TORIKOMI_MEISAI_IKBN", &R::SGYS_TORIKOMI_MEISAI_IKBN),
        }};
    return d;
}
DOVRA_REGISTER_TABLE(Sagyo_SupplierDef);

const rec::TableDef<TSagyo_Uriage>& Sagyo_UriageDef() {
    using R = TSagyo_Uriage;
    static const rec::TableDef<R> d{
        "SAGYO_URIAGE",
        "SGYU_SGYID",
        {
            rec::Int("SGYU_SGYID", &R::SGYU_SGYID),
            rec::Int("SGYU_RENBAN", &R::SGYU_RENBAN),
            rec::Int("SGYU_GMID", &R::SGYU_GMID),
            rec::Str("SGYU_GMCODE", &R::SGYU_GMCODE),
            rec::Str("SGYU_HINMEI", &R::SGYU_HINMEI),
            rec::Str("SGYU_TEKIYOU", &R::SGYU_TEKIYOU),
            rec::Cur("SGYU_SURYO", &R::SGYU_SURYO),
            rec::Str("SGYU_TANI", &R::SGYU_TANI),
            rec::Cur("SGYU_TANKA", &R::SGYU_TANKA),
            rec::Cur("SGYU_KINGAKU", &R::SGYU_KINGAKU),
            rec::Int("SGYU_SORT", &R::SGYU_SORT),
            rec::Date("SGYU_SAGYO_YMD", &R::SGYU_SAGYO_YMD),
        }};
    return d;
}
DOVRA_REGISTER_TABLE(Sagyo_UriageDef);

bool DataGet_SGY(int ID) {
    DataClear_SGY();
    db::Transaction& tr = UBRAData->IBTransaction_SGY;
    db::Query& q = UBRAData->READ_IBQuery_SGY;
    try {
        TUBRAData::StartIfInactive(tr);
        q.close();
        q.setSQL(
            "Select * From SAGYO,Master_Kouji,Master_Cust"
            " where SGY_ID = :QID"
            " and SGY_KMID = KM_ID"
            " and SGY_CMID = CM_ID");
        q.param("QID").setInt(ID);
        q.open();
        const bool found = !q.eof();
        if (found) {
            rec::ReadRecord(SagyoDef(), q, dtSagyo);
            dtSagyo.CM_NAME = q.field("CM_NAME").asQString();
            dtSagyo.KM_NAME = q.field("KM_NAME").asQString();
            dtSagyo.KM_SEKOUSYA_NAME = q.field("KM_SEKOUSYA_NAME").asQString();
            dtSagyo.KM_KANMIN_SKBN = q.field("KM_KANMIN_SKBN").asQString();
            dtSagyo.KM_JUCHU_SKBN = q.field("KM_JUCHU_SKBN").asQString();
        }
        q.close();
        tr.rollback();
        return found;
    } catch (...) {
        try { q.close(); } catch (...) {}
        TUBRAData::RollbackQuietly(tr);
        throw;
    }
}

void DataClear_SGY() {
    rec::ClearRecord(SagyoDef(), dtSagyo);
    dtSagyo.CM_NAME.clear();
    dtSagyo.KM_NAME.clear();
    dtSagyo.KM_SEKOUSYA_NAME.clear();
    dtSagyo.KM_KANMIN_SKBN.clear();
    dtSagyo.KM_JUCHU_SKBN.clear();
}

void ParamSet_SGY(db::Query& q, const TSagyo& r, bool insert) { rec::BindParams(SagyoDef(), r, q, insert); }
void ParamSet_SGYS(db::Query& q, const TSagyo_Supplier& r) { rec::BindParams(Sagyo_SupplierDef(), r, q, true); }
void ParamSet_SGYU(db::Query& q, const TSagyo_Uriage& r) { rec::BindParams(Sagyo_UriageDef(), r, q, true); }

QString SagyoDenpyoCode(int id) { return QStringLiteral("%1").arg(id, 9, 10, QLatin1Char('0')); }

QString SagyoCodeShown(const QString& code) {
    int i = 0;
    while (i < code.size() - 1 && code[i] == u'0') ++i;
    return code.mid(i);
}

const std::string& SagyoInsertSQL() {
    static const std::string s = rec::InsertSQL(SagyoDef());
    return s;
}
const std::string& SagyoUpdateSQL() {
    static const std::string s = rec::UpdateSQL(SagyoDef());
    return s;
}
const std::string& SagyoSupplierInsertSQL() {
    static const std::string s = rec::InsertSQL(Sagyo_SupplierDef());
    return s;
}
const std::string& SagyoUriageInsertSQL() {
    static const std::string s = rec::InsertSQL(Sagyo_UriageDef());
    return s;
}

}  // namespace dovra
