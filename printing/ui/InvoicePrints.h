// The print requests of the invoice list's work panel and of the
// company-information form.
//
// Documents of the ticked invoices, one entry per document kind; `style` is
// the item index of the panel's style combo (0 縦様式1, 1 縦様式2, 2 横様式),
// `title` the panel's title text (empty: the kind's own title, the company's
// invoice title for invoices). Each asks the seal dialog first (cancelled:
// nothing is printed, false) and then shows the preview, guarded by the
// printer message. Returns false when cancelled or failed.
//
//   PrintInvoiceSheets    23 請求書
//   PrintDeliverySlips    24 納品書
//   PrintReceipts         25 領収書
//   PrintBreakdowns       30 内訳明細書
//   PrintEstimates        31 見積書
//
// Address labels: PrintInvoiceLabels asks the label-position dialog and
// prints from the chosen position; PrintInvoiceLabelsFrom takes the number
// of used positions (0..13) itself. PrintPaymentLabels and
// PrintPaymentLabelsFrom are the same for payment notices.
#pragma once

#include "printing/Print_Seikyu.h"

#include <QList>

class QWidget;

namespace dovra {

bool PrintInvoiceDocuments(QWidget* owner, const QList<int>& seiIds, int style, int docKind,
                           const QString& title = {});
bool PrintInvoiceSheets(QWidget* owner, const QList<int>& seiIds, int style, const QString& title = {});
bool PrintDeliverySlips(QWidget* owner, const QList<int>& seiIds, int style);
bool PrintReceipts(QWidget* owner, const QList<int>& seiIds, int style);
bool PrintBreakdowns(QWidget* owner, const QList<int>& seiIds, int style);
bool PrintEstimates(QWidget* owner, const QList<int>& seiIds, int style);

bool PrintInvoiceLabels(QWidget* owner, const QList<int>& seiIds);
bool PrintInvoiceLabelsFrom(QWidget* owner, const QList<int>& seiIds, int initMaisu);
bool PrintPaymentLabels(QWidget* owner, const QList<int>& shrIds);
bool PrintPaymentLabelsFrom(QWidget* owner, const QList<int>& shrIds, int initMaisu);

// The sample of an invoice style from the company form's fields as they stand.
void PreviewInvoiceSample(QWidget* owner, int style, const TInvoiceSampleInput& input);

}  // namespace dovra
