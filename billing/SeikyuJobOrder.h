// The job order of a customer invoice with job totals (pattern 4): the jobs
// with their first sales date, the sort by that date, and the save of each
// job's position into URI_SORT_KM of its lines.
#pragma once

#include "platform/DateTime.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace dovra {

struct JobOrderRow {
    int kmId = 0;
    QString text;       // the job heading text handed over by the invoice form
    DateTime firstYmd;  // earliest sales date of the job's lines in the invoice
};

// One row per job of the lists (IDs and texts at the same positions) that has
// lines in the invoice, in list order; a job without lines is left out.
// A database error reaches the caller.
std::vector<JobOrderRow> LoadJobOrder(int seiId, const QStringList& kmIds, const QStringList& texts);
// "最初の売上日順に並び替える": by the first date's text, then the job ID as text.
void SortJobOrderByFirstDate(std::vector<JobOrderRow>& rows);
// Writes position 1, 2, … into URI_SORT_KM of every line of each job, in one
// transaction; false when a statement or the commit failed (nothing written).
bool SaveJobOrder(int seiId, const std::vector<JobOrderRow>& rows);

}  // namespace dovra
