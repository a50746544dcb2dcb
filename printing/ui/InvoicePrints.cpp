#include "printing/ui/InvoicePrints.h"

#include "core/dtSystem_Info.h"
#include "printing/Print_Tak.h"
#include "printing/ui/Print_Seikyu_Dlg.h"
#include "printing/ui/Print_Tak_Dlg.h"
#include "printing/ui/TplPrevForm1.h"

namespace dovra {

bool PrintInvoiceDocuments(QWidget* owner, const QList<int>& seiIds, int style, int docKind, const QString& title) {
    if (Print_Seikyu_DlgForm && !Print_Seikyu_DlgForm->Execute()) return false;
    const int kakuin = Print_Seikyu_DlgForm ? Print_Seikyu_DlgForm->Kakuin : 1;
    const QString t = title.isEmpty() ? InvoiceDocTitle(docKind, dtSystem_Info.SI_SEIKYU_TITLE) : title;
    return ShowPrintPreviewGuarded(owner, InvoicePrintRequest(seiIds, style, docKind, t, kakuin == 1));
}

bool PrintInvoiceSheets(QWidget* owner, const QList<int>& seiIds, int style, const QString& title) {
    return PrintInvoiceDocuments(owner, seiIds, style, DocKindInvoice, title);
}
bool PrintDeliverySlips(QWidget* owner, const QList<int>& seiIds, int style) {
    return PrintInvoiceDocuments(owner, seiIds, style, DocKindDelivery);
}
bool PrintReceipts(QWidget* owner, const QList<int>& seiIds, int style) {
    return PrintInvoiceDocuments(owner, seiIds, style, DocKindReceipt);
}
bool PrintBreakdowns(QWidget* owner, const QList<int>& seiIds, int style) {
    return PrintInvoiceDocuments(owner, seiIds, style, DocKindBreakdown);
}
bool PrintEstimates(QWidget* owner, const QList<int>& seiIds, int style) {
    return PrintInvoiceDocuments(owner, seiIds, style, DocKindQuotation);
}

bool PrintInvoiceLabels(QWidget* owner, const QList<int>& seiIds) {
    if (Print_TAK_DlgForm && !Print_TAK_DlgForm->Execute()) return false;
    return PrintInvoiceLabelsFrom(owner, seiIds, Print_TAK_DlgForm ? Print_TAK_DlgForm->TakInitMaisu : 0);
}

bool PrintInvoiceLabelsFrom(QWidget* owner, const QList<int>& seiIds, int initMaisu) {
    return ShowPrintPreviewGuarded(owner, TakPrintRequest(2, seiIds, initMaisu));
}

bool PrintPaymentLabels(QWidget* owner, const QList<int>& shrIds) {
    if (Print_TAK_DlgForm && !Print_TAK_DlgForm->Execute()) return false;
    return PrintPaymentLabelsFrom(owner, shrIds, Print_TAK_DlgForm ? Print_TAK_DlgForm->TakInitMaisu : 0);
}

bool PrintPaymentLabelsFrom(QWidget* owner, const QList<int>& shrIds, int initMaisu) {
    return ShowPrintPreviewGuarded(owner, TakPrintRequest(3, shrIds, initMaisu));
}

void PreviewInvoiceSample(QWidget* owner, int style, const TInvoiceSampleInput& input) {
    ShowPrintPreview(owner, InvoiceSampleRequest(style, input));
}

}  // namespace dovra
