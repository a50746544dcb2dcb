#include "printing/ui/LedgerAmountPrints.h"

#include "printing/ui/TplPrevForm1.h"

namespace dovra {

void PrintCustSales(QWidget* owner, const QString& custName, const TLedgerPeriod& period, const TPrintRows& rows) {
    ShowPrintPreview(owner, CustSalesPrintRequest(custName, period, rows));
}

void PrintCustJobSales(QWidget* owner, const QString& custName, const QString& labelYM, const TPrintRows& rows) {
    if (labelYM.isEmpty()) return;
    ShowPrintPreview(owner, CustJobSalesPrintRequest(custName, labelYM, rows));
}

void PrintKoujiSales(QWidget* owner, const QString& jobName, bool kancho, const TLedgerPeriod& period,
                     const TPrintRows& rows) {
    ShowPrintPreview(owner, KoujiSalesPrintRequest(jobName, kancho, period, rows));
}

void PrintSupplierPayments(QWidget* owner, const QString& supplierName, const TLedgerPeriod& period,
                           const TPrintRows& rows) {
    ShowPrintPreview(owner, SupplierPaymentsPrintRequest(supplierName, period, rows));
}

void PrintGoodsSales(QWidget* owner, const QString& goodsName, const TLedgerPeriod& period, const TPrintRows& rows) {
    ShowPrintPreview(owner, GoodsSalesPrintRequest(goodsName, period, rows));
}

}  // namespace dovra
