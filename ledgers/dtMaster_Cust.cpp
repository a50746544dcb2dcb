#include "ledgers/dtMaster_Cust.h"

#include "core/RecordPattern.h"
#include "core/UBRA_DataControl.h"

namespace dovra {

TMaster_Cust dtMaster_Cust;
TMaster_Cust SQLText_Master_Cust;

const char* const kMasterCustInsertSQL =
    "insert into MASTER_CUST(CM_ID,CM_CODE,CM_NAME,CM_KANA,CM_POSTNO,CM_ADS1,CM_ADS2,CM_TEL,CM_FAX,CM_MAIL,"
    "CM_TANTOSYA_NAME,CM_SHITEICODE,CM_SHIMEBI,CM_NYUKINYOTEIMM,CM_NYUKINYOTEIDD,CM_TAK_POSTNO,CM_TAK_ADS1,"
    "CM_TAK_ADS2,CM_TAK_ATENA1,CM_TAK_ATENA2,CM_TORIHIKIJOUKYOU_IKBN,CM_MEMO,CM_MEMO_TANKA)  values "
    "(:QCM_ID,:QCM_CODE,:QCM_NAME,:QCM_KANA,:QCM_POSTNO,:QCM_ADS1,:QCM_ADS2,:QCM_TEL,:QCM_FAX,:QCM_MAIL,"
    ":QCM_TANTOSYA_NAME,:QCM_SHITEICODE,:QCM_SHIMEBI,:QCM_NYUKINYOTEIMM,:QCM_NYUKINYOTEIDD,:QCM_TAK_POSTNO,"
    ":QCM_TAK_ADS1,:QCM_TAK_ADS2,:QCM_TAK_ATENA1,:QCM_TAK_ATENA2,:QCM_TORIHIKIJOUKYOU_IKBN,:QCM_MEMO,"
    ":QCM_MEMO_TANKA)";

const char* const kMasterCustUpdateSQL =
    "update MASTER_CUST set CM_CODE = :QCM_CODE, CM_NAME = :QCM_NAME, CM_KANA = :QCM_KANA, "
    "CM_POSTNO = :QCM_POSTNO, CM_ADS1 = :QCM_ADS1, CM_ADS2 = :QCM_ADS2, CM_TEL = :QCM_TEL, CM_FAX = :QCM_FAX, "
    "CM_MAIL = :QCM_MAIL, CM_TANTOSYA_NAME = :QCM_TANTOSYA_NAME, CM_SHITEICODE = :QCM_SHITEICODE, "
    "CM_SHIMEBI = :QCM_SHIMEBI, CM_NYUKINYOTEIMM = :QCM_NYUKINYOTEIMM, CM_NYUKINYOTEIDD = :QCM_NYUKINYOTEIDD, "
    "CM_TAK_POSTNO = :QCM_TAK_POSTNO, CM_TAK_ADS1 = :QCM_TAK_ADS1, CM_TAK_ADS2 = :QCM_TAK_ADS2, "
    "CM_TAK_ATENA1 = :QCM_TAK_ATENA1, CM_TAK_ATENA2 = :QCM_TAK_ATENA2, "
    "CM_TORIHIKIJOUKYOU_IKBN = :QCM_TORIHIKIJOUKYOU_IKBN, CM_MEMO = :QCM_MEMO, CM_MEMO_TANKA = :QCM_MEMO_TANKA "
    "where   CM_ID                   = :QCM_ID";

namespace {

using R = TMaster_Cust;

const rec::TableDef<R>& Def() {
    static const rec::TableDef<R> d{
        "Master_Cust",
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

}  // namespace

QString MonthEndToScreen(const QString& stored) { return stored == "99" ? QStringLiteral("末") : stored; }
QString MonthEndToStored(const QString& shown) { return shown == QStringLiteral("末") ? QStringLiteral("99") : shown; }

bool DataGet_CM(int ID) {
    return rec::DataGetRecord(Def(), UBRAData->IBTransaction_CM, UBRAData->READ_IBQuery_CM, ID, dtMaster_Cust,
                              [](const db::Query&) {
                                  dtMaster_Cust.CM_SHIMEBI = MonthEndToScreen(dtMaster_Cust.CM_SHIMEBI);
                                  dtMaster_Cust.CM_NYUKINYOTEIDD = MonthEndToScreen(dtMaster_Cust.CM_NYUKINYOTEIDD);
                              });
}

void DataClear_CM() { rec::ClearRecord(Def(), dtMaster_Cust); }

void ParamSet_CM(db::Query& q) {
    // The reserved addressee columns are always written empty.
    TMaster_Cust buf = SQLText_Master_Cust;
    buf.CM_TAK_POSTNO.clear();
    buf.CM_TAK_ADS1.clear();
    buf.CM_TAK_ADS2.clear();
    buf.CM_TAK_ATENA1.clear();
    buf.CM_TAK_ATENA2.clear();
    buf.CM_SHIMEBI = MonthEndToStored(buf.CM_SHIMEBI);
    buf.CM_NYUKINYOTEIDD = MonthEndToStored(buf.CM_NYUKINYOTEIDD);
    rec::BindParams(Def(), buf, q, true);
}

}  // namespace dovra
