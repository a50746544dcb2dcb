// The payment notice record: the table SHIHARAI with its record image
// dtShiharai, reader, clear routine and write buffer; the link table
// SHIHARAI_KOUJI (one row per work date and job, shared by the detail lines
// of every notice with that date and job); the month checks made before a
// notice is saved, the previous month's closing date, and the notice save
// with its numbering (shared with invoices, core/NumberedHeader.h).
//
// Notice code: SHR_CODE_YM + SHR_CODE_RENBAN ("-" + SHR_CODE_EDABAN when the
// branch is not "00", which this program never writes).
#pragma once

#include "core/NumberedHeader.h"
#include "core/RecordPattern.h"

#include <QString>

namespace dovra {

struct TShiharai {
    int SHR_ID = 0;
    QString SHR_CODE_YM, SHR_CODE_RENBAN, SHR_CODE_EDABAN;
    int SHR_SMID = 0;
    QString SM_NAME;  // the worker's name (reader only)
    QString SHR_SHIHARAIYM, SHR_SHIMEBI;
    DateTime SHR_SHIHARAI_YMD;
    int SHR_CLOSE_IKBN = 0;
    DateTime SHR_CLOSE_YMD;
    QString SHR_SHITEICODE;
    Currency SHR_ADJAST_KINGAKU, SHR_MAEHARAI_KINGAKU, SHR_TAX_RATE, SHR_MEISAI_KINGAKU_GOUKEI, SHR_ZEI_KINGAKU,
        SHR_SHIHARAI_KINGAKU;
    int SHR_MANUAL_WRITE_IKBN = 0;
    QString SHR_TAK_POSTNO, SHR_TAK_ADS1, SHR_TAK_ADS2;
    QString SHR_TAK_ATENA1, SHR_TAK_ATENA2, SHR_TAK_ATENA3, SHR_TAK_ATENA4, SHR_TAK_ATENA5;
    DateTime SHR_PRINT_YMD, SHR_SHIHARAI_YOTEI_YMD;
    QString SHR_MEMO;
    QString SHR_TITLE01, SHR_TITLE02, SHR_TITLE03;
};

struct TShiharaiKouji {
    int SHRK_ID = 0;
    QString SHRK_SHIHARAIYM;
    DateTime SHRK_MEISAI_YMD;
    int SHRK_KMID = 0;
    int SHRK_SGYID = 0;
};

extern TShiharai dtShiharai;              // record image (DataGet_SHR)
extern TShiharai SQLText_SHIHARAI;        // write buffer (notice form)
extern TShiharaiKouji SQLText_SHIHARAI_KOUJI;

// Columns in the order of the insert statement; closing and processing date
// are insert-only (the notice update leaves them to the work panel's runs).
const rec::TableDef<TShiharai>& ShiharaiDef();
const rec::TableDef<TShiharaiKouji>& ShiharaiKoujiDef();
const std::string& ShiharaiInsertSQL();
const std::string& ShiharaiUpdateSQL();

// Reads the notice joined with its worker into dtShiharai; False (and an
// empty image) when the notice or its worker is gone. Database errors reach
// the caller.
bool DataGet_SHR(int pSHR_ID);
void DataClear_SHR();
// Binds the Q parameters of an insert (pMode "I") or the notice update from
// `buf`; titles 1-3 are always written empty.
void ParamSet_SHR(db::Query& pQuery, const QString& pMode, const TShiharai& buf = SQLText_SHIHARAI);
void ParamSet_SHRK(db::Query& pQuery, const QString& pMode, const TShiharaiKouji& buf = SQLText_SHIHARAI_KOUJI);

// "YYYYMMRRRR" (the list shows ShiharaiListCode: "YYYYMM RRRR").
QString ShiharaiCode(const QString& ym, const QString& renban, const QString& edaban);
QString ShiharaiListCode(const QString& ym, const QString& renban, const QString& edaban);

// ---- month checks -----------------------------------------------------------------
// Another notice (SHR_ID <> pShrID; 0 excludes nothing) of the worker for the
// payment month (YYYYMM). Error: the read failed; the caller refuses the save.
YMCheck ShiharaiCheck_YM(int pShrID, int pSmID, const QString& pYM);
// The same, for a closed notice.
YMCheck ShiharaiCloseCheck_YM(int pShrID, int pSmID, const QString& pYM);
// Latest closing date of the worker's closed notices of the month before pYM
// (YYYYMM); the zero date when none or on an error.
DateTime PrevCloseYMDGet_SHR(int pSmID, const QString& pYM);

// ---- link rows (on the caller's writing query) ---------------------------------------
// The link row of work date pYMD and job pKmID, on `q` (bound to the caller's
// transaction); 0 when there is none. Database errors reach the caller.
int ShiharaiKoujiGet(db::Query& q, int pKmID, DateTime pYMD);
// Inserts a link row for the job and date with a new SHRK_ID, on `q` in the
// caller's transaction (committed with the caller's lines); gives the ID.
// A key collision reaches the caller as db::DbError (the save tries again).
// `nextId` (when given) carries the next free ID between the inserts of one
// save, so the largest ID is read only once (0: not read yet).
int ShiharaiKoujiInsert(db::Query& q, int pKmID, DateTime pYMD, int* nextId = nullptr);
// Whether some detail line refers to the link row (on `q`).
bool ShiharaiKoujiUseCheck(db::Query& q, int pShrkID);
// The same in a read of its own. Database errors reach the caller.
bool ShiharaiKoujiUseCheck(int pShrkID);
// Deletes the link row when no line refers to it any more (on `q`).
void ShiharaiKoujiDropUnused(db::Query& q, int pShrkID);

// ---- saving the header ----------------------------------------------------------------
const NumberedHeader<TShiharai>& ShiharaiNumbering();
// New notice: SHR_ID, the month serial of SHR_SHIHARAIYM and branch "00"
// taken inside the writing transaction; closing and processing date empty.
HeaderSaveResult InsertShiharai(TShiharai& buf);
// Update; a new serial when SHR_SHIHARAIYM differs from the stored
// SHR_CODE_YM or `renumber` says the month shown has differed meanwhile. Deleted when the notice is gone, Closed (nothing written)
// when a closing run closed it.
HeaderSaveResult UpdateShiharai(TShiharai& buf, bool renumber = false);

// SHIHARAI as a header whose totals come from its MEISAI lines.
const HeaderTotalsTable& NoticeTotalsTable();
// Stores the notice's totals from its lines on `q` (started writing
// transaction); HeaderClosed when the notice is closed.
void StoreNoticeTotals(db::Query& q, int shrId);
// Every write of a notice or its lines starts with this in its transaction:
// the notice row locked, HeaderClosed when it is closed, db::DbError when gone.
void LockOpenNotice(db::Query& q, int shrId);

}  // namespace dovra
