// Ledger amount layouts: the monthly amounts of a customer, job, worker or
// goods item (and one month of a customer by job) as a two-column table of
// 21 rows a page under a heading naming the ledger, the record and the
// period. They read only the request (no database).
//
//   PrintArariFormat01  kind "SUPPLIER" (report 8) or "GOODS" (report 9)
//   PrintArariFormat02  kind "CUST" (report 6) or "KOUJI" (report 7)
//   PrintArariFormat03  kind "CUST3" (report 18)
//
// Each draws the whole document, ends it also when drawing fails, and shows
// it; an unknown kind draws nothing.
#pragma once

#include "platform/print/PrintCanvas.h"
#include "printing/PrevSub.h"
#include "printing/PrintRequest.h"

#include <QString>

namespace dovra {

void PrintArariFormat01(PrintCanvas& prev, const TPrintRequest& request, const QString& kind);
void PrintArariFormat02(PrintCanvas& prev, const TPrintRequest& request, const QString& kind);
void PrintArariFormat03(PrintCanvas& prev, const TPrintRequest& request, const QString& kind);

// A report-table layout of one of the routines above with its kind.
TPrintLayout PrintArariLayout(void (*format)(PrintCanvas&, const TPrintRequest&, const QString&),
                              const QString& kind);

// The period boxes of an amounts page: year and month texts as shown.
struct TLedgerPeriod {
    QString FromYear, FromMonth, ToYear, ToMonth;
};
// "期間：　2024年04月" or "期間：　2024年04月～2025年03月".
QString LedgerPeriodLine(const TLedgerPeriod& period);

// Requests of the amounts pages. `rows` are the data rows of the page's grid
// (every column, the totals row included), as the screen shows them.
// Report 6, customer sales page: StringGrid2 (col 2 month, col 3 sales).
TPrintRequest CustSalesPrintRequest(const QString& custName, const TLedgerPeriod& period, const TPrintRows& rows);
// Report 18, one month by job: StringGrid3 (col 2 job name, col 3 sales);
// `labelYM` is the month label "YYYY/MM".
TPrintRequest CustJobSalesPrintRequest(const QString& custName, const QString& labelYM, const TPrintRows& rows);
// Report 7, job sales: StringGrid2 (col 1 month, col 2 sales); `kancho`
// when the public-sector radio button is selected.
TPrintRequest KoujiSalesPrintRequest(const QString& jobName, bool kancho, const TLedgerPeriod& period,
                                     const TPrintRows& rows);
// Report 8, worker payments page: StringGrid2 (col 0 month, col 1 amount before tax).
TPrintRequest SupplierPaymentsPrintRequest(const QString& supplierName, const TLedgerPeriod& period,
                                           const TPrintRows& rows);
// Report 9, goods amounts page: StringGrid2 (col 0 month, col 1 sales).
TPrintRequest GoodsSalesPrintRequest(const QString& goodsName, const TLedgerPeriod& period, const TPrintRows& rows);

}  // namespace dovra
