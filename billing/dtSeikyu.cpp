#include "billing/dtSeikyu.h"

#include "core/SlipMoney.h"

#include "core/MessageTexts.h"
#include "core/TableRegistry.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"

namespace dovra {

TSeikyu dtSeikyu;
TSeikyu SQLText_SEIKYU;

const rec::TableDef<TSeikyu>& SeikyuDef() {
    using R = TSeikyu;
    using rec::kInsertOnly;
    static const rec::TableDef<R> d{
        "SEIKYU",
        "SEI_ID",
        {
            rec::Int("SEI_ID", &R::SEI_ID),
            rec::Str("SEI_CODE_YM", &R::SEI_CODE_YM),
            rec::Str("SEI_CODE_RENBAN", &R::SEI_CODE_RENBAN),
            rec::Str("SEI_CODE_EDABAN", &R::SEI_CODE_EDABAN),
            rec::Int("SEI_CMID", &R::SEI_CMID),
            rec::Int("SEI_KMID", &R::SEI_KMID),
            rec::Int("SEI_SEIKYU_PTN", &R::SEI_SEIKYU_PTN),
            rec::Str("SEI_SEIKYUYM", &R::SEI_SEIKYUYM),
            rec::Str("SEI_SHIMEBI", &R::SEI_SHIMEBI),
            rec::Date("SEI_SEIKYU_YMD", &R::SEI_SEIKYU_YMD),
            rec::Int("SEI_CLOSE_IKBN", &R::SEI_CLOSE_IKBN, kInsertOnly),
            rec::Date("SEI_CLOSE_YMD", &R::SEI_CLOSE_YMD, kInsertOnly),
            rec::Str("SEI_SHITEICODE", &R::SEI_SHITEICODE),
            rec::Cur("SEI_TAX_RATE", &R::SEI_TAX_RATE),
            rec::Cur("SEI_URIAGE_KINGAKU_GOUKEI", &R::SEI_URIAGE_KINGAKU_GOUKEI),
            rec::Cur("SEI_ZEI_KINGAKU", &R::SEI_ZEI_KINGAKU),
            rec::Cur("SEI_SEIKYU_KINGAKU", &R::SEI_SEIKYU_KINGAKU),
            rec::Int("SEI_MANUAL_WRITE_IKBN", &R::SEI_MANUAL_WRITE_IKBN),
            rec::Str("SEI_TAK_POSTNO", &R::SEI_TAK_POSTNO),
            rec::Str("SEI_TAK_ADS1", &R::SEI_TAK_ADS1),
            rec::Str("SEI_TAK_ADS2", &R::SEI_TAK_ADS2),
            rec::Str("SEI_TAK_ATENA1", &R::SEI_TAK_ATENA1),
            rec::Str("SEI_TAK_ATENA2", &R::SEI_TAK_ATENA2),
            rec::Str("SEI_TAK_ATENA3", &R::SEI_TAK_ATENA3),
            rec::Str("SEI_TAK_ATENA4", &R::SEI_TAK_ATENA4),
            rec::Str("SEI_TAK_ATENA5", &R::SEI_TAK_ATENA5),
            rec::Int("SEI_BANK1_IKBN", &R::SEI_BANK1_IKBN),
            rec::Int("SEI_BANK2_IKBN", &R::SEI_BANK2_IKBN),
            rec::Date("SEI_PRINT_YMD", &R::SEI_PRINT_YMD, kInsertOnly),
            rec::Date("SEI_NYUKIN_YOTEI_YMD", &R::SEI_NYUKIN_YOTEI_YMD),
            rec::Date("SEI_NYUKIN_YMD", &R::SEI_NYUKIN_YMD, kInsertOnly),
            rec::Int("SEI_NYUKIN_KINGAKU", &R::SEI_NYUKIN_KINGAKU, kInsertOnly),
            rec::Int("SEI_NYUKIN_KESHIKOMI_IKBN", &R::SEI_NYUKIN_KESHIKOMI_IKBN, kInsertOnly),
            rec::Str("SEI_NYUKIN_MEMO", &R::SEI_NYUKIN_MEMO, kInsertOnly),
            rec::Str("SEI_TITLE", &R::SEI_TITLE),
            rec::Text("SEI_MEMO", &R::SEI_MEMO),
            rec::Date("SEI_PRINT_NOHINHSYO_YMD", &R::SEI_PRINT_NOHINHSYO_YMD, kInsertOnly),
            rec::Date("SEI_PRINT_RYOSYUSYO_YMD", &R::SEI_PRINT_RYOSYUSYO_YMD, kInsertOnly),
            rec::Str("SEI_TITLE01", &R::SEI_TITLE01),
            rec::Str("SEI_TITLE02", &R::SEI_TITLE02),
            rec::Str("SEI_TITLE03", &R::SEI_TITLE03),
            rec::Int("SEI_PRINT01_IKBN", &R::SEI_PRINT01_IKBN),
            rec::Int("SEI_PRINT02_IKBN", &R::SEI_PRINT02_IKBN),
            rec::Date("SEI_PRINT_UCHIWAKESYO_YMD", &R::SEI_PRINT_UCHIWAKESYO_YMD, kInsertOnly),
            rec::Date("SEI_PRINT_MITSUMORISYO_YMD", &R::SEI_PRINT_MITSUMORISYO_YMD, kInsertOnly),
        }};
    return d;
}

DOVRA_REGISTER_TABLE(SeikyuDef);

const std::string& SeikyuInsertSQL() {
    static const std::string s = rec::InsertSQL(SeikyuDef());
    return s;
}

const std::string& SeikyuUpdateSQL() {
    static const std::string s = rec::UpdateSQL(SeikyuDef());
    return s;
}

bool DataGet_SEI(int pSEI_ID) {
    return rec::DataGetRecord(SeikyuDef(), UBRAData->IBTransaction_SEI, UBRAData->READ_IBQuery_SEI, pSEI_ID,
                              dtSeikyu);
}

void DataClear_SEI() { rec::ClearRecord(SeikyuDef(), dtSeikyu); }

void ParamSet_SEI(db::Query& pQuery, const QString& pMode, const TSeikyu& buf) {
    // No screen edits the per-invoice titles and print flags: they are
    // always written empty and 0.
    TSeikyu b = buf;
    b.SEI_TITLE01.clear();
    b.SEI_TITLE02.clear();
    b.SEI_TITLE03.clear();
    b.SEI_PRINT01_IKBN = 0;
    b.SEI_PRINT02_IKBN = 0;
    rec::BindParams(SeikyuDef(), b, pQuery, pMode == QLatin1String("I"));
}

QString SeikyuCode(const QString& ym, const QString& renban, const QString& edaban) {
    return HeaderCode(ym, renban, edaban);
}

YMCheck SeikyuCheck_YM(int pSeiID, int pCmID, int pKmID, const QString& pYM) {
    return MonthTaken(SeikyuNumbering(), {{"SEI_CMID", pCmID}, {"SEI_KMID", pKmID}}, pYM, pSeiID, false);
}

YMCheck SeikyuCloseCheck_YM(int pSeiID, int pCmID, int pKmID, const QString& pYM) {
    return MonthTaken(SeikyuNumbering(), {{"SEI_CMID", pCmID}, {"SEI_KMID", pKmID}}, pYM, pSeiID, true);
}

DateTime PrevCloseYMDGet_SEI(int pCmID, int pKmID, const QString& pYM) {
    return PrevCloseDate(SeikyuNumbering(), {{"SEI_CMID", pCmID}, {"SEI_KMID", pKmID}}, pYM);
}

// ---- saving ---------------------------------------------------------------------

namespace {

void StartFreshSeikyu(TSeikyu& row) {
    row.SEI_CLOSE_IKBN = 0;
    row.SEI_CLOSE_YMD = row.SEI_PRINT_YMD = row.SEI_NYUKIN_YMD = DateTime();
    row.SEI_PRINT_NOHINHSYO_YMD = row.SEI_PRINT_RYOSYUSYO_YMD = DateTime();
    row.SEI_PRINT_UCHIWAKESYO_YMD = row.SEI_PRINT_MITSUMORISYO_YMD = DateTime();
    row.SEI_NYUKIN_KINGAKU = 0;
    row.SEI_NYUKIN_KESHIKOMI_IKBN = 0;
    row.SEI_NYUKIN_MEMO.clear();
}

void BindSeikyu(db::Query& q, const QString& mode, const TSeikyu& buf) { ParamSet_SEI(q, mode, buf); }

}  // namespace

const NumberedHeader<TSeikyu>& SeikyuNumbering() {
    using R = TSeikyu;
    static const NumberedHeader<R> d{.table = "SEIKYU",
                                     .idCol = "SEI_ID",
                                     .codeYmCol = "SEI_CODE_YM",
                                     .renbanCol = "SEI_CODE_RENBAN",
                                     .edabanCol = "SEI_CODE_EDABAN",
                                     .monthCol = "SEI_SEIKYUYM",
                                     .closedCol = "SEI_CLOSE_IKBN",
                                     .closeDateCol = "SEI_CLOSE_YMD",
                                     .id = &R::SEI_ID,
                                     .month = &R::SEI_SEIKYUYM,
                                     .codeYm = &R::SEI_CODE_YM,
                                     .renban = &R::SEI_CODE_RENBAN,
                                     .edaban = &R::SEI_CODE_EDABAN,
                                     .taxRate = &R::SEI_TAX_RATE,
                                     .insertSQL = &SeikyuInsertSQL,
                                     .updateSQL = &SeikyuUpdateSQL,
                                     .bind = &BindSeikyu,
                                     .startFresh = &StartFreshSeikyu};
    return d;
}

SeikyuSaveResult InsertSeikyu(TSeikyu& buf) {
    SeikyuSaveResult r = InsertNumbered(SeikyuNumbering(), buf);
    if (r.status == SeikyuSaveStatus::Saved) LastID_SEI = r.id;
    return r;
}

SeikyuSaveResult UpdateSeikyu(TSeikyu& buf) {
    SeikyuSaveResult r = UpdateNumbered(SeikyuNumbering(), buf);
    if (r.status == SeikyuSaveStatus::Saved) LastID_SEI = r.id;
    return r;
}

}  // namespace dovra
