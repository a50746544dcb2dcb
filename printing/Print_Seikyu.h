// The invoice documents (report 1) in the three styles of the invoice list,
// and the one-page samples of the company-information form (reports 4, 5, 19).
//
//   style 0  縦様式1  PrintSeikyuFormat01  portrait, 34 rows of 5 mm a page
//   style 1  縦様式2  PrintSeikyuFormat02  portrait, 17 rows of 10 mm, description on a second line
//   style 2  横様式   PrintSeikyuFormat03  landscape, 17 rows of 5 mm
//
// One routine prints every document kind of an invoice (invoice, breakdown,
// delivery slip, receipt, quotation); the kind follows from the title text.
//
// What the layouts read of the request:
//   Grids "StringGrid1"        the ticked rows of the invoice list: column 0
//                              SEI_ID, column 4 the addressee pattern (empty:
//                              the invoice's SEI_SEIKYU_PTN)
//   Texts "Edit_SI_SEIKYU_TITLE"  the title text
//   Checks "Kakuin"            the seal dialog's answer (draw the seal)
// and, through one read-only transaction that is rolled back, the invoice,
// its lines, the job names and the company information.
#pragma once

#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "printing/PrevSub.h"

#include <QList>
#include <QString>

namespace dovra {

// Document codes of the invoice kinds.
constexpr int DocKindInvoice = 23;
constexpr int DocKindDelivery = 24;
constexpr int DocKindReceipt = 25;
constexpr int DocKindBreakdown = 30;
constexpr int DocKindQuotation = 31;

// The title the invoice list puts into its title field for a document kind:
// 23 the company's invoice title, 24 "納　品　書", 25 "領　収　書",
// 30 "内　訳　明　細　書", 31 "お　見　積　書".
QString InvoiceDocTitle(int docKind, const QString& companyInvoiceTitle);

bool PrintSeikyuFormat01(PrintCanvas& prev, const TPrintRequest& request);
bool PrintSeikyuFormat02(PrintCanvas& prev, const TPrintRequest& request);
bool PrintSeikyuFormat03(PrintCanvas& prev, const TPrintRequest& request);

bool PrintSeikyuSample01(PrintCanvas& prev, const TPrintRequest& request);
bool PrintSeikyuSample02(PrintCanvas& prev, const TPrintRequest& request);
bool PrintSeikyuSample03(PrintCanvas& prev, const TPrintRequest& request);

// Report 1 for the ticked invoices in `style` (0, 1, 2) as document kind
// `docKind`, titled `title`, with or without the seal. The status label is
// the kind's name + "　A4（縦)" or "　A4（横)". The rows carry the IDs only;
// the layouts then take each invoice's own pattern (SEI_SEIKYU_PTN), as the
// invoice list shows it in column 4.
TPrintRequest InvoicePrintRequest(const QList<int>& ids, int style, int docKind, const QString& title, bool kakuin);

// What the samples read of the company-information form, as it stands.
struct TInvoiceSampleInput {
    QString Title;                                      // Edit_SI_SEIKYU_TITLE
    QString StampLeft, StampLeft2, StampTop, StampHen;  // the four stamp edits, as typed
    int TakIkbnIndex = 0;                               // ComboBox_SI_TAK_IKBN: 1 address not printed
};
// Report 4, 5 or 19 for style 0, 1 or anything else, labelled
// "請求書　A4（縦)" or "請求書　A4（横)".
TPrintRequest InvoiceSampleRequest(int style, const TInvoiceSampleInput& input);

}  // namespace dovra
