// Payment detail slips: the table MEISAI (one row per line; a slip is the
// set of lines of one notice sharing MEI_DENPYO_CODE), its write buffer and
// parameter setter, and what the payment road adds to the slip engine
// (core/SlipEngine.h): the line's job and its link row (SHIHARAI_KOUJI), the
// closed notice that refuses, the work slip's mark of the worker. Every write
// stores the notice's totals in the same transaction.
//
// What the detail slip form calls, in order, on 保存:
//   1. SlipIsEmpty(rows)             -> kMsgNoPayData, close
//   2. MissingJobRow(rows)           -> job name + kMsgJobDeletedSuffix
//   3. CheckPaySlipDate(dateText)    -> message, focus on the date
//   4. (the form's payment-period question)
//   5. new slip: CountOtherPaySlipsOfDate(...) > 0 -> the same-date question
//   6. SavePaySlip(header, rows, opts) -> as SaveSlipLines (core/SlipEngine.h)
#pragma once

#include "core/RecordPattern.h"
#include "core/SlipEngine.h"
#include "core/UBRA_DataControl.h"

#include <QString>

#include <vector>

namespace dovra {

struct TMeisai {
    int MEI_SHRID = 0, MEI_SHRKID = 0, MEI_ID = 0;
    QString MEI_DENPYO_CODE;
    DateTime MEI_MEISAI_YMD;
    int MEI_SORT = 0, MEI_KMID = 0;
    QString MEI_GMCODE, MEI_HINMEI, MEI_TEKIYOU;
    Currency MEI_SURYO;
    QString MEI_TANI;
    Currency MEI_TANKA, MEI_KINGAKU;
    int MEI_WRITE_IKBN = 0;
    QString MEI_MEMO;
    int MEI_SGYID = 0;
};

extern TMeisai SQLText_MEISAI;
// Set when a save reached its commit or a line or slip was deleted.
extern bool UpdFlag_MEI;
// LastCode_MEI (core/UBRA_DataControl.h): the slip code of the last save as
// the code field showed it.

inline const QString kMsgNoPayData = QStringLiteral("支払データはありません。保存を中止します。");
inline const QString kMsgJobDeletedSuffix =
    QStringLiteral("は他のユーザーに削除されたため、保存処理を続行できません。");

const rec::TableDef<TMeisai>& MeisaiDef();
const std::string& MeisaiInsertSQL();
const std::string& MeisaiUpdateSQL();  // by (MEI_SHRID, MEI_ID); the slip code never changes
void ParamSet_MEI(db::Query& Query, const QString& Mode, const TMeisai& buf = SQLText_MEISAI);

// A line of a notice with its job's name (MEISAI joined with MASTER_KOUJI).
struct MeisaiLine {
    TMeisai m;
    QString kmName;
};
// All lines of a notice by date, slip code, line order.
std::vector<MeisaiLine> LoadNoticeLines(int shrId);
// The lines of one slip.
std::vector<MeisaiLine> LoadPaySlipLines(int shrId, const QString& denpyoCode);

// The entry grid's row: the slip engine's cells plus the line's job.
struct PaySlipRow {
    SlipRow cells;
    QString kmId;    // job ID ("" or "0": none)
    QString kmName;  // job name as shown
    QString shrkId;  // the link row the stored line referred to
};

struct PaySlipHeader {
    int shrId = 0;
    int smId = 0;          // the notice's worker
    QString code;          // empty for a new slip
    QString dateText;      // "yyyy/mm/dd"
    int sgyId = 0;         // work slip the lines came from (0: none)
    int torikomiSgyId = 0; // work slip still to be marked as taken
};

// The first row naming a job that no longer exists; -1 when none. A read
// error counts as a missing job (the save must not go on blind).
int MissingJobRow(const std::vector<PaySlipRow>& rows);
// Empty "    /  /  " or no date: the message; empty when valid.
QString CheckPaySlipDate(const QString& dateText);
// Other slips of the notice with that work date; -1 when the read failed.
int CountOtherPaySlipsOfDate(int shrId, DateTime ymd, const QString& code);

// The payment period of a slip: from the day after the previous month's
// closing date (when there is one) or `kikanStart`, to `kikanEnd`.
struct PayPeriod {
    DateTime start, end;
};
PayPeriod PaySlipPeriod(DateTime preShime, DateTime kikanStart, DateTime kikanEnd);
// The question asked before saving a work date outside the period (new slip
// or changed date); empty when the date lies inside or is no date.
QString PaySlipPeriodQuestion(const QString& dateText, const PayPeriod& period);

// The save of one slip after the form's questions, by the slip engine
// (SaveSlipLines): the notice's lines with the link row of every written line
// found or inserted, emptied stored lines deleted with their unused link rows
// (deleteEmptied), the work slip's row of the worker marked as taken, the
// notice totals, all in one transaction. A notice closed meanwhile refuses
// (Failed, kMsgClosedNoChange).
SlipSaveResult SavePaySlip(const PaySlipHeader& header, std::vector<PaySlipRow>& rows,
                           const SlipSaveOptions& opts = {});

// Deletes one stored line, its link row when no line refers to it any more,
// and stores the totals, in one transaction. False: nothing changed, `Msg`
// (kMsgClosedNoChange when the notice is closed).
bool DeletePayLine(int shrId, int meiId, QString& Msg);
// Deletes a whole slip of a notice with its unused link rows; totals stored.
// A closed notice refuses as above.
bool DeletePaySlip(int shrId, const QString& denpyoCode, QString& Msg);
// Deletes a notice (open only when `openOnly`) with its lines and their
// unused link rows in one transaction. False with `Msg` when refused or failed.
bool DeleteNotice(int shrId, bool openOnly, QString& Msg);

}  // namespace dovra
