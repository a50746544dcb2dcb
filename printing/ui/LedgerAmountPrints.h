// The print buttons of the amounts pages: each captures what its ledger
// prints and opens the preview owned by the page's form.
//
//   report 6   customer form, sales page ("印刷" of the monthly grid)
//   report 18  customer form, breakdown by job (nothing when labelYM is empty)
//   report 7   job form, sales amounts
//   report 8   worker form, payments page
//   report 9   goods form, amounts page
//
// `rows` are the grid's data rows as the screen shows them, every column,
// the totals row included: CaptureGridRows(StringGrid2) (StringGrid3 for
// report 18). The period is the four period boxes' current texts.
#pragma once

#include "printing/Print_Arari.h"

class QWidget;

namespace dovra {

void PrintCustSales(QWidget* owner, const QString& custName, const TLedgerPeriod& period, const TPrintRows& rows);
void PrintCustJobSales(QWidget* owner, const QString& custName, const QString& labelYM, const TPrintRows& rows);
void PrintKoujiSales(QWidget* owner, const QString& jobName, bool kancho, const TLedgerPeriod& period,
                     const TPrintRows& rows);
void PrintSupplierPayments(QWidget* owner, const QString& supplierName, const TLedgerPeriod& period,
                           const TPrintRows& rows);
void PrintGoodsSales(QWidget* owner, const QString& goodsName, const TLedgerPeriod& period, const TPrintRows& rows);

}  // namespace dovra
