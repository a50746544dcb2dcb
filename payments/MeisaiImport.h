// Taking a work slip into a payment detail slip: the worker's work-slip rows
// of a date range with their taken mark, the planned items of a work slip,
// the checks before taking one, and the detail rows made from the ticked
// items at the worker's prices. Taking into a saved slip reuses the stored
// lines (their IDs) instead of adding a second set of lines.
#pragma once

#include "jobs/WorkSlipImport.h"
#include "payments/Meisai.h"

#include <QString>

#include <vector>

namespace dovra {

struct WorkSlipOfWorker {
    int sgyId = 0, kmId = 0;
    DateTime ymd;        // the worker's work date on the slip
    QString code;        // "W" + the slip code without leading zeros
    QString kmName, naiyo, kasyo;
    bool taken = false;  // "済": flagged and a line of the worker's notices carries the slip
};

// The worker's work-slip rows with a work date from `from` to `to`, by date
// and job kana. A database error reaches the caller.
std::vector<WorkSlipOfWorker> LoadWorkSlipsOfWorker(int smId, DateTime from, DateTime to);
// (PlannedItem, LoadPlannedItems: jobs/WorkSlipImport.h)

// The message that refuses taking `row` (empty: it may be taken). `slipTook`:
// the detail slip is saved and has taken a work slip already.
QString ImportRefusal(const WorkSlipOfWorker& row, bool slipTook);

// The detail rows of the ticked items: the slip's job, goods, name,
// description, unit, quantity 0, the worker's price (TankaGet_SM), print
// pattern 1. A database error of a price reaches the caller.
std::vector<PaySlipRow> ImportedRows(const WorkSlipOfWorker& row, const std::vector<PlannedItem>& items,
                                     const std::vector<bool>& ticked, int smId);

// The grid after the import: the imported rows take over the stored line
// IDs of `current` in order (they update those lines); stored lines left
// over stay as rows with every cell empty but their ID, so the save asks to
// delete them.
// Rows of `current` without an ID are dropped. Never a second set of lines.
std::vector<PaySlipRow> MergeImportedRows(const std::vector<PaySlipRow>& current,
                                          const std::vector<PaySlipRow>& imported);

}  // namespace dovra
