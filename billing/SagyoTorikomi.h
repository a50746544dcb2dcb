// Taking a work slip's planned sales lines into the sales slip being edited.
//
// What the picker and the sales-slip form call:
//   list:    LoadTorikomiSlips(kmId, from, to)  (rows of the work-slip grid)
//   select:  LoadTorikomiPlanned(sgyId)
//   取 込:   TorikomiRefusal(planned, row, slip) → message (empty: go on), then
//            TorikomiSlipRows(planned, kmId) into the slip's grid (quantity
//            0, amount 0, print pattern 1, the job's prices), the sales date
//            := the work date, TorikomiID_SGY := sgyId
//   the mark: set by SaveSlip (SlipHeader::torikomiSgyId); DataUpdate_SGY for
//            a mark on its own.
#pragma once

#include "billing/Uriage.h"
#include "jobs/WorkSlipImport.h"
#include "jobs/dtSagyo.h"
#include "platform/DateTime.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace dovra {

struct TorikomiSlipRow {
    int sgyId = 0, kmId = 0;
    DateTime sagyoYmd;
    QStringList cells;  // the 7 grid columns ("済" in column 6 when taken)
    bool taken = false;
};

// The work slips of one job with a work date in [from, to], by date and ID.
std::vector<TorikomiSlipRow> LoadTorikomiSlips(int kmId, DateTime from, DateTime to);
// The planned sales lines of a work slip, in their order (LoadPlannedItems).
std::vector<TSagyo_Uriage> LoadTorikomiPlanned(int sgyId);

// The slip being edited.
struct TorikomiTarget {
    int sgyId = 0;       // the slip's work slip (0: none)
    bool saved = false;  // the slip has a code: its lines are stored
};
inline const QString kMsgTorikomiNoPlan = QStringLiteral(
    "売上予定（品名）が設定されていないため実行できません。\r\n取込むためには作業伝票に登録する必要があります。");
inline const QString& kMsgTorikomiTaken = kMsgWorkSlipTaken;
inline const QString kMsgTorikomiSumi = SlipTookWorkSlipMessage(QStringLiteral("売上伝票"));
inline const QString kMsgTorikomiSaved = QStringLiteral(
    "保存済みの売上伝票には作業伝票を取込めません。\r\n新しい売上伝票で実行してください。");
// Why the chosen work slip cannot be taken (empty: it can). A saved slip
// never takes a work slip: its stored lines would stay beside the taken ones.
QString TorikomiRefusal(const std::vector<TSagyo_Uriage>& planned, const TorikomiSlipRow& chosen,
                        const TorikomiTarget& slip);
// The slip's rows from the planned lines: goods code, name, description,
// quantity 0, unit, TankaGet(2, 0, kmId, goods) as price, amount 0, print
// pattern 1.
std::vector<SlipRow> TorikomiSlipRows(const std::vector<TSagyo_Uriage>& planned, int kmId);

// Sets ("on") or clears (anything else) the work slip's sales mark, commits
// and refreshes the main connection; false on an error (rolled back).
bool DataUpdate_SGY(int pSGYID, const QString& pOnOff);

}  // namespace dovra
