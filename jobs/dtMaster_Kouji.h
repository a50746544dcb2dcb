// The job record: table MASTER_KOUJI with its record image `dtMaster_Kouji`
// (also the result of the job picker), reader, clear routine and setter; the
// job's documents row (MASTER_KOUJI_DOCUMENT, one per job) and its estimate
// (MASTER_KOUJI_MITUMORI, the job form uses estimate number 1).
//
// Legacy columns that no screen shows (KM_JUCHU_SKBN, KM_TAK_*,
// KM_MAPFILE_PATH*) are written empty by an insert and left as stored by an
// update: other programs and older versions may have filled them.
#pragma once

#include "core/RecordPattern.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/db/Database.h"

#include <QString>

#include <array>

namespace dovra {

struct TMaster_Kouji {
    int KM_ID = 0;
    int KM_CMID = 0;
    QString KM_CODE;
    int KM_NENDO = 0;
    QString KM_NAME, KM_KANA, KM_SEKOUSYA_NAME, KM_KANMIN_SKBN, KM_JUCHU_SKBN;
    DateTime KM_JUTAKU_YMD;
    int KM_SHANAITANTO_SMID = 0;
    QString KM_POSTNO, KM_ADS1, KM_ADS2, KM_TEL, KM_FAX, KM_MAIL, KM_TANTOSYA_NAME;
    QString KM_TAK_POSTNO, KM_TAK_ADS1, KM_TAK_ADS2, KM_TAK_ATENA1, KM_TAK_ATENA2, KM_TAK_ATENA3, KM_TAK_ATENA4,
        KM_TAK_ATENA5, KM_MAPFILE_PATH;
    int KM_KEIZOKU_IKBN = 0;
    QString KM_MEMO, KM_MEMO_TANKA, KM_ADS1_GENBA, KM_ADS2_GENBA, KM_MAPFILE_PATH_GENBA, KM_ATTENTION;
    Currency KM_KEIYAKU_KINGAKU;
    QString KM_ORDER_NAME, KM_MOTOUKE_NAME, KM_POSTNO_GENBA, KM_TEL_GENBA, KM_FAX_GENBA;
    QString KM_TANTOSYA_TEL, KM_TANTOSYA_MAIL, KM_TANTOSYA_MEMO;
    QString KM_TANTOSYA_NAME2, KM_TANTOSYA_TEL2, KM_TANTOSYA_MAIL2, KM_TANTOSYA_MEMO2;
    QString KM_TANTOSYA_NAME3, KM_TANTOSYA_TEL3, KM_TANTOSYA_MAIL3, KM_TANTOSYA_MEMO3;
    QString KM_H_KENCHIKU, KM_H_ZEI_SKBN, KM_H_ORDER_NAME, KM_H_SUB_SKBN;
    int KM_H_JV_SKBN = 0;  // stored as the text "1" or "0"
    QString KM_H_NAME, KM_H_KEN_GENBA, KM_H_SHI_GENBA, KM_H_GIJYUTSUSHA_NAME, KM_H_GIJYUTSUSHA_SKBN;
    DateTime KM_H_KEIYAKU_YMD;
    Currency KM_H_KEIYAKU_KINGAKU;  // yen (entered in thousand yen)
    DateTime KM_H_TSUIKA_YMD1;
    Currency KM_H_TSUIKA_KINGAKU1;
    DateTime KM_H_TSUIKA_YMD2;
    Currency KM_H_TSUIKA_KINGAKU2;
    DateTime KM_H_TSUIKA_YMD3;
    Currency KM_H_TSUIKA_KINGAKU3;
    Currency KM_H_SUM_KEIYAKU_KINGAKU, KM_H_CUR_KEIYAKU_KINGAKU;
    QString KM_H_UCHI_SKBN;
    Currency KM_H_SUM_KEIYAKU_KINGAKU_UCHI, KM_H_CUR_KEIYAKU_KINGAKU_UCHI;
    QString KM_H_CHAKOU_YM, KM_H_KANSEI_YOTEI_YM, KM_H_KANSEI_YM, KM_H_SCALE, KM_H_GYOMU;
};

extern TMaster_Kouji dtMaster_Kouji;  // the job last read or picked

const rec::TableDef<TMaster_Kouji>& Master_KoujiDef();

// Reads job `ID` into dtMaster_Kouji; false (image cleared) when there is none.
bool DataGet_KM(int ID);
void DataClear_KM();
// Binds the insert or update statement from `r`; an insert writes the legacy
// columns empty (the update does not name them).
void ParamSet_KM(db::Query& q, const TMaster_Kouji& r);

// ---- documents to submit ----------------------------------------------------------------
inline constexpr int kKoujiDocCount = 15;

struct TMaster_Kouji_Document {
    int KMD_KMID = 0;
    std::array<QString, kKoujiDocCount> KMD_PAPER;
    std::array<DateTime, kKoujiDocCount> KMD_DATE;  // day 0: not submitted
};

// Reads the documents row of job `kmId` into `doc`; false (all empty) when none.
bool DataGet_KMD(int kmId, TMaster_Kouji_Document& doc);
// The statements of the row (parameters QKMD_KMID, QKMD_PAPER01.., QKMD_DATE01..).
std::string KoujiDocInsertSQL();
std::string KoujiDocUpdateSQL();
void ParamSet_KMD(db::Query& q, const TMaster_Kouji_Document& d);
// The names of the documents that have one, in order (the check-list dialog).
QStringList KoujiDocNames(int kmId);

// ---- estimate -------------------------------------------------------------------------
struct TMaster_Kouji_Mitumori {
    int KMM_KMID = 0;
    int KMM_ID = 0;
    DateTime KMM_TEISYUTU_YMD;
    QString KMM_GAIBUTANTO;
    int KMM_SHANAITANTO_SMID = 0;
    Currency KMM_GOUKEI_KINGAKU, KMM_ZEI_KINGAKU, KMM_MITUMORI_KINGAKU;
    QString KMM_NAIYO, KMM_FILE_PATH;
};

extern TMaster_Kouji_Mitumori dtMaster_Kouji_Mitumori;

const rec::TableDef<TMaster_Kouji_Mitumori>& Master_Kouji_MitumoriDef();

// Reads estimate (kmId, kmmId) into dtMaster_Kouji_Mitumori (amounts as
// currency); false (image cleared) when there is none.
bool DataGet_KMM(int KmID, int KmmID);
void DataClear_KMM();
void ParamSet_KMM(db::Query& q, const TMaster_Kouji_Mitumori& r);
std::string KoujiMitumoriInsertSQL();
std::string KoujiMitumoriUpdateSQL();  // where KMM_KMID = :QKMM_KMID and KMM_ID = :QKMM_ID

}  // namespace dovra
