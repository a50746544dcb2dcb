// The invoice record: the table SEIKYU, its record image dtSeikyu with the
// reader and the clear routine, the write buffer SQLText_SEIKYU with its
// parameter setter, the month checks made before an invoice is saved, the
// billing-period routines and the invoice save with its numbering.
//
// Invoice code: SEI_CODE_YM + SEI_CODE_RENBAN, followed by "-" +
// SEI_CODE_EDABAN when the branch is not "00".
#pragma once

#include "core/NumberedHeader.h"
#include "core/RecordPattern.h"

#include <QString>

namespace dovra {

struct TSeikyu {
    int SEI_ID = 0;
    QString SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN;
    int SEI_CMID = 0, SEI_KMID = 0, SEI_SEIKYU_PTN = 0;
    QString SEI_SEIKYUYM, SEI_SHIMEBI;
    DateTime SEI_SEIKYU_YMD;
    int SEI_CLOSE_IKBN = 0;
    DateTime SEI_CLOSE_YMD;
    QString SEI_SHITEICODE;
    Currency SEI_TAX_RATE, SEI_URIAGE_KINGAKU_GOUKEI, SEI_ZEI_KINGAKU, SEI_SEIKYU_KINGAKU;
    int SEI_MANUAL_WRITE_IKBN = 0;
    QString SEI_TAK_POSTNO, SEI_TAK_ADS1, SEI_TAK_ADS2;
    QString SEI_TAK_ATENA1, SEI_TAK_ATENA2, SEI_TAK_ATENA3, SEI_TAK_ATENA4, SEI_TAK_ATENA5;
    int SEI_BANK1_IKBN = 0, SEI_BANK2_IKBN = 0;
    DateTime SEI_PRINT_YMD, SEI_NYUKIN_YOTEI_YMD, SEI_NYUKIN_YMD;
    int SEI_NYUKIN_KINGAKU = 0, SEI_NYUKIN_KESHIKOMI_IKBN = 0;
    QString SEI_NYUKIN_MEMO, SEI_TITLE, SEI_MEMO;
    DateTime SEI_PRINT_NOHINHSYO_YMD, SEI_PRINT_RYOSYUSYO_YMD;
    QString SEI_TITLE01, SEI_TITLE02, SEI_TITLE03;
    int SEI_PRINT01_IKBN = 0, SEI_PRINT02_IKBN = 0;
    DateTime SEI_PRINT_UCHIWAKESYO_YMD, SEI_PRINT_MITSUMORISYO_YMD;
};

extern TSeikyu dtSeikyu;         // record image (DataGet_SEI)
extern TSeikyu SQLText_SEIKYU;   // write buffer (invoice form, split)

// Columns in the order of the insert statement. Closing, print dates and the
// receipt columns are insert-only: the invoice update leaves them alone.
const rec::TableDef<TSeikyu>& SeikyuDef();
const std::string& SeikyuInsertSQL();
const std::string& SeikyuUpdateSQL();

// Reads the invoice into dtSeikyu; False (and an empty image) when it is gone.
bool DataGet_SEI(int pSEI_ID);
void DataClear_SEI();
// Binds the Q parameters of an insert (pMode "I") or the invoice update from
// `buf` (SQLText_SEIKYU by default). Titles 1-3 and the two print flags are
// always written empty / 0.
void ParamSet_SEI(db::Query& pQuery, const QString& pMode, const TSeikyu& buf = SQLText_SEIKYU);

// The invoice code as shown: YYYYMMRRRR or YYYYMMRRRR-EE.
QString SeikyuCode(const QString& ym, const QString& renban, const QString& edaban);

// ---- month checks -------------------------------------------------------------
// (YMCheck and the checks themselves: core/NumberedHeader.h)
// Another invoice (SEI_ID <> pSeiID) of the customer, job and billing month
// (YYYYMM) exists. Error: the read failed; the caller refuses the save with
// kMsgGeneralError.
YMCheck SeikyuCheck_YM(int pSeiID, int pCmID, int pKmID, const QString& pYM);
// The same, for a closed invoice.
YMCheck SeikyuCloseCheck_YM(int pSeiID, int pCmID, int pKmID, const QString& pYM);

// ---- billing period -----------------------------------------------------------
// (PeriodEndYMDGet, PeriodStartYMDGet: core/NumberedHeader.h)
// Latest closing date of the customer and job's closed invoices of the month
// before pYM (YYYYMM); 0 when none or on an error.
DateTime PrevCloseYMDGet_SEI(int pCmID, int pKmID, const QString& pYM);

// ---- saving the header ----------------------------------------------------------
using SeikyuSaveStatus = HeaderSaveStatus;
using SeikyuSaveResult = HeaderSaveResult;

// SEIKYU as a numbered header (ID, month serial in SEI_CODE_YM of SEI_SEIKYUYM).
const NumberedHeader<TSeikyu>& SeikyuNumbering();

// Inserts `buf` as a new invoice: SEI_ID, the month serial of SEI_SEIKYUYM and
// branch "00" are taken inside the writing transaction under the numbering
// gate; a collision (another machine's insert) is tried again with fresh
// numbers. Closing, print dates and receipt columns start empty. Commits and
// refreshes the main connection. `buf` gets the ID and code; LastID_SEI the ID.
SeikyuSaveResult InsertSeikyu(TSeikyu& buf);
// Updates the invoice `buf.SEI_ID` with the invoice form's columns. Only when
// SEI_SEIKYUYM differs from the stored SEI_CODE_YM it takes a new serial in
// that month and branch "00"; otherwise the stored code stays. A vanished row
// gives Deleted.
SeikyuSaveResult UpdateSeikyu(TSeikyu& buf);

}  // namespace dovra
