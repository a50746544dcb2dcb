// The job ledger "工 事 台 帳" (A4 portrait): the job's data in a framed form
// in the upper half and its invoices and receipts below, 14 lines a page.
//
//   report 26  the job open in the job form: the invoice grid as shown
//              (StringGrid7, the totals row included) and the form's code,
//              order date and in-house person (KM_CODE_Edit,
//              KM_JUTAKU_YMD_MaskEdit, WK_SM_NAME_Edit)
//   report 29  every ticked job of the job list (SStringGrid, job ID in
//              column 0), its invoices read from SEIKYU; each job's pages are
//              numbered from 1. False (nothing shown) when a ticked job no
//              longer exists.
#pragma once

#include "platform/print/PrintCanvas.h"
#include "printing/PrintRequest.h"

#include <QString>

namespace dovra {

bool PrintKoujiDaichouFormat01(PrintCanvas& prev, const TPrintRequest& request);
bool PrintKoujiDaichouFormat02(PrintCanvas& prev, const TPrintRequest& request);

// Report 26: `rows` are the data rows of the job form's invoice grid.
TPrintRequest KoujiDaichouRequest(const QString& code, const QString& jutakuYmd, const QString& smName,
                                  const TPrintRows& rows);
// Report 29: the job IDs of the ticked rows, in list order.
TPrintRequest KoujiDaichouListRequest(const QList<int>& jobIds);
// Puts the layouts of reports 26 and 29 into the report table
// (printing/PrevSub.h); called once at start-up.
void InstallJobLedgerPrints();

}  // namespace dovra
