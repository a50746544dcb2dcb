#include "payments/dtShiharai.h"

#include "core/SlipMoney.h"

#include "core/MessageTexts.h"
#include "core/TableRegistry.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"

namespace dovra {

TShiharai dtShiharai;
TShiharai SQLText_SHIHARAI;
TShiharaiKouji SQLText_SHIHARAI_KOUJI;

const rec::TableDef<TShiharai>& ShiharaiDef() {
    using R = TShiharai;
    using rec::kInsertOnly;
    static const rec::TableDef<R> d{
        "SHIHARAI",
        "SHR_ID",
        {
            rec::Int("SHR_ID", &R::SHR_ID),
            rec::Str("SHR_CODE_YM", &R::SHR_CODE_YM),
            rec::Str("SHR_CODE_RENBAN", &R::SHR_CODE_RENBAN),
            rec::Str("SHR_CODE_EDABAN", &R::SHR_CODE_EDABAN),
            rec::Int("SHR_SMID", &R::SHR_SMID),
            rec::Str("SHR_SHIHARAIYM", &R::SHR_SHIHARAIYM),
            rec::Str("SHR_SHIMEBI", &R::SHR_SHIMEBI),
            rec::Date("SHR_SHIHARAI_YMD", &R::SHR_SHIHARAI_YMD),
            rec::Int("SHR_CLOSE_IKBN", &R::SHR_CLOSE_IKBN, kInsertOnly),
            rec::Date("SHR_CLOSE_YMD", &R::SHR_CLOSE_YMD, kInsertOnly),
            rec::Str("SHR_SHITEICODE", &R::SHR_SHITEICODE),
            rec::Cur("SHR_ADJAST_KINGAKU", &R::SHR_ADJAST_KINGAKU),
            rec::Cur("SHR_MAEHARAI_KINGAKU", &R::SHR_MAEHARAI_KINGAKU),
            rec::Cur("SHR_TAX_RATE", &R::SHR_TAX_RATE),
            rec::Cur("SHR_MEISAI_KINGAKU_GOUKEI", &R::SHR_MEISAI_KINGAKU_GOUKEI),
            rec::Cur("SHR_ZEI_KINGAKU", &R::SHR_ZEI_KINGAKU),
            rec::Cur("SHR_SHIHARAI_KINGAKU", &R::SHR_SHIHARAI_KINGAKU),
            rec::Int("SHR_MANUAL_WRITE_IKBN", &R::SHR_MANUAL_WRITE_IKBN),
            rec::Str("SHR_TAK_POSTNO", &R::SHR_TAK_POSTNO),
            rec::Str("SHR_TAK_ADS1", &R::SHR_TAK_ADS1),
            rec::Str("SHR_TAK_ADS2", &R::SHR_TAK_ADS2),
            rec::Str("SHR_TAK_ATENA1", &R::SHR_TAK_ATENA1),
            rec::Str("SHR_TAK_ATENA2", &R::SHR_TAK_ATENA2),
            rec::Str("SHR_TAK_ATENA3", &R::SHR_TAK_ATENA3),
            rec::Str("SHR_TAK_ATENA4", &R::SHR_TAK_ATENA4),
            rec::Str("SHR_TAK_ATENA5", &R::SHR_TAK_ATENA5),
            rec::Date("SHR_PRINT_YMD", &R::SHR_PRINT_YMD, kInsertOnly),
            rec::Date("SHR_SHIHARAI_YOTEI_YMD", &R::SHR_SHIHARAI_YOTEI_YMD),
            rec::Text("SHR_MEMO", &R::SHR_MEMO),
            rec::Str("SHR_TITLE01", &R::SHR_TITLE01),
            rec::Str("SHR_TITLE02", &R::SHR_TITLE02),
            rec::Str("SHR_TITLE03", &R::SHR_TITLE03),
        }};
    return d;
}

DOVRA_REGISTER_TABLE(ShiharaiDef);

const rec::TableDef<TShiharaiKouji>& ShiharaiKoujiDef() {
    using R = TShiharaiKouji;
    static const rec::TableDef<R> d{"SHIHARAI_KOUJI",
                                    "SHRK_ID",
                                    {
                                        rec::Int("SHRK_ID", &R::SHRK_ID),
                                        rec::Str("SHRK_SHIHARAIYM", &R::SHRK_SHIHARAIYM),
                                        rec::Date("SHRK_MEISAI_YMD", &R::SHRK_MEISAI_YMD),
                                        rec::Int("SHRK_KMID", &R::SHRK_KMID),
                                        rec::Int("SHRK_SGYID", &R::SHRK_SGYID),
                                    }};
    return d;
}

DOVRA_REGISTER_TABLE(ShiharaiKoujiDef);

const std::string& ShiharaiInsertSQL() {
    static const std::string s = rec::InsertSQL(ShiharaiDef());
    return s;
}

const std::string& ShiharaiUpdateSQL() {
    static const std::string s = rec::UpdateSQL(ShiharaiDef());
    return s;
}

bool DataGet_SHR(int pSHR_ID) {
    DataClear_SHR();
    db::Transaction& tr = UBRAData->IBTransaction_SHR;
    db::Query& q = UBRAData->READ_IBQuery_SHR;
    try {
        TUBRAData::StartIfInactive(tr);
        q.close();
        q.setSQL("Select * From SHIHARAI,Master_Supplier where SHR_ID   = :QID and   SHR_SMID = SM_ID");
        q.param("QID").setInt(pSHR_ID);
        q.open();
        const bool found = !q.eof();
        if (found) {
            rec::ReadRecord(ShiharaiDef(), q, dtShiharai);
            dtShiharai.SM_NAME = q.field("SM_NAME").asQString();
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

void DataClear_SHR() {
    rec::ClearRecord(ShiharaiDef(), dtShiharai);
    dtShiharai.SM_NAME.clear();
}

void ParamSet_SHR(db::Query& pQuery, const QString& pMode, const TShiharai& buf) {
    TShiharai b = buf;
    b.SHR_TITLE01.clear();
    b.SHR_TITLE02.clear();
    b.SHR_TITLE03.clear();
    rec::BindParams(ShiharaiDef(), b, pQuery, pMode == QLatin1String("I"));
}

void ParamSet_SHRK(db::Query& pQuery, const QString& /*pMode*/, const TShiharaiKouji& buf) {
    rec::BindParams(ShiharaiKoujiDef(), buf, pQuery, true);
}

QString ShiharaiCode(const QString& ym, const QString& renban, const QString& edaban) {
    return HeaderCode(ym, renban, edaban);
}

QString ShiharaiListCode(const QString& ym, const QString& renban, const QString& edaban) {
    QString c = ym + QLatin1Char(' ') + renban;
    if (!edaban.isEmpty() && edaban != QLatin1String("00")) c += QLatin1Char('-') + edaban;
    return c;
}

YMCheck ShiharaiCheck_YM(int pShrID, int pSmID, const QString& pYM) {
    return MonthTaken(ShiharaiNumbering(), {{"SHR_SMID", pSmID}}, pYM, pShrID, false);
}

YMCheck ShiharaiCloseCheck_YM(int pShrID, int pSmID, const QString& pYM) {
    return MonthTaken(ShiharaiNumbering(), {{"SHR_SMID", pSmID}}, pYM, pShrID, true);
}

DateTime PrevCloseYMDGet_SHR(int pSmID, const QString& pYM) {
    return PrevCloseDate(ShiharaiNumbering(), {{"SHR_SMID", pSmID}}, pYM);
}

int ShiharaiKoujiGet(db::Query& q, int pKmID, DateTime pYMD) {
    q.close();
    q.setSQL("Select SHRK_ID from SHIHARAI_KOUJI where SHRK_MEISAI_YMD = :QYMD and   SHRK_KMID       = :QKMID");
    q.param("QYMD").setDateTime(pYMD);
    q.param("QKMID").setInt(pKmID);
    q.open();
    const int id = q.eof() ? 0 : q.field(0).asInt();
    q.close();
    return id;
}

int ShiharaiKoujiInsert(db::Query& q, int pKmID, DateTime pYMD, int* nextId) {
    int id = nextId ? *nextId : 0;
    if (id <= 0) {
        q.close();
        q.setSQL("Select Max(SHRK_ID) from SHIHARAI_KOUJI");
        q.open();
        id = (q.eof() ? 0 : q.field(0).asInt()) + 1;
        q.close();
    }
    if (nextId) *nextId = id + 1;
    TShiharaiKouji& b = SQLText_SHIHARAI_KOUJI;
    b = TShiharaiKouji{};
    b.SHRK_ID = id;
    b.SHRK_MEISAI_YMD = pYMD;
    b.SHRK_KMID = pKmID;
    q.setSQL(
        "insert into SHIHARAI_KOUJI(SHRK_ID,SHRK_SHIHARAIYM,SHRK_MEISAI_YMD,SHRK_KMID,SHRK_SGYID)  values "
        "(:QSHRK_ID,:QSHRK_SHIHARAIYM,:QSHRK_MEISAI_YMD,:QSHRK_KMID,:QSHRK_SGYID)");
    ParamSet_SHRK(q, QStringLiteral("I"), b);
    q.execute();
    q.close();
    return id;
}

bool ShiharaiKoujiUseCheck(db::Query& q, int pShrkID) {
    q.close();
    q.setSQL("select first 1 MEI_ID From MEISAI where MEI_SHRKID = :QID");
    q.param("QID").setInt(pShrkID);
    q.open();
    const bool used = !q.eof();
    q.close();
    return used;
}

bool ShiharaiKoujiUseCheck(int pShrkID) {
    return ReadInOwnTransaction([&](db::Query& q) { return ShiharaiKoujiUseCheck(q, pShrkID); });
}

void ShiharaiKoujiDropUnused(db::Query& q, int pShrkID) {
    if (pShrkID <= 0 || ShiharaiKoujiUseCheck(q, pShrkID)) return;
    q.close();
    q.setSQL("Delete From SHIHARAI_KOUJI where SHRK_ID = :QID");
    q.param("QID").setInt(pShrkID);
    q.execute();
    q.close();
}

namespace {

void StartFreshShiharai(TShiharai& row) {
    row.SHR_CLOSE_IKBN = 0;
    row.SHR_CLOSE_YMD = row.SHR_PRINT_YMD = DateTime();
    row.SHR_CODE_EDABAN = QStringLiteral("00");
}

void BindShiharai(db::Query& q, const QString& mode, const TShiharai& buf) { ParamSet_SHR(q, mode, buf); }

}  // namespace

const NumberedHeader<TShiharai>& ShiharaiNumbering() {
    using R = TShiharai;
    static const NumberedHeader<R> d{.table = "SHIHARAI",
                                     .idCol = "SHR_ID",
                                     .codeYmCol = "SHR_CODE_YM",
                                     .renbanCol = "SHR_CODE_RENBAN",
                                     .edabanCol = "SHR_CODE_EDABAN",
                                     .monthCol = "SHR_SHIHARAIYM",
                                     .closedCol = "SHR_CLOSE_IKBN",
                                     .closeDateCol = "SHR_CLOSE_YMD",
                                     .id = &R::SHR_ID,
                                     .month = &R::SHR_SHIHARAIYM,
                                     .codeYm = &R::SHR_CODE_YM,
                                     .renban = &R::SHR_CODE_RENBAN,
                                     .edaban = &R::SHR_CODE_EDABAN,
                                     .taxRate = &R::SHR_TAX_RATE,
                                     .insertSQL = &ShiharaiInsertSQL,
                                     .updateSQL = &ShiharaiUpdateSQL,
                                     .bind = &BindShiharai,
                                     .startFresh = &StartFreshShiharai,
                                     .updateOnlyOpen = true};
    return d;
}

HeaderSaveResult InsertShiharai(TShiharai& buf) { return InsertNumbered(ShiharaiNumbering(), buf); }

HeaderSaveResult UpdateShiharai(TShiharai& buf, bool renumber) {
    return UpdateNumbered(ShiharaiNumbering(), buf, renumber);
}

const HeaderTotalsTable& NoticeTotalsTable() {
    static const HeaderTotalsTable t{"SHIHARAI",          "SHR_ID",          "SHR_MANUAL_WRITE_IKBN",
                                     "SHR_TAX_RATE",      "SHR_MEISAI_KINGAKU_GOUKEI", "SHR_ZEI_KINGAKU",
                                     "SHR_SHIHARAI_KINGAKU", "MEISAI",       "MEI_SHRID",
                                     "MEI_KINGAKU",       "SHR_CLOSE_IKBN"};
    return t;
}

void StoreNoticeTotals(db::Query& q, int shrId) { StoreHeaderTotals(q, NoticeTotalsTable(), shrId); }

void LockOpenNotice(db::Query& q, int shrId) { LockOpenHeader(q, "SHIHARAI", "SHR_ID", "SHR_CLOSE_IKBN", shrId); }

}  // namespace dovra
