// The print preview's request globals and the report table.
//
// A caller fills a TPrintRequest and opens the preview with ShowPrintPreview
// (printing/ui/TplPrevForm1.h); the preview, when shown, runs the layout of
// the request's report number through DispatchReport.
//
// Adding a layout: write `bool MyLayout(PrintCanvas&, const TPrintRequest&)`
// and put it into its report's line of ReportTable() (PrevSub.cpp). A layout
// that reads a subsystem above this folder (payment notices, job ledgers)
// lives beside that subsystem's data and is put into its line at start-up
// with SetReportLayout (InstallNoticePrints, InstallJobLedgerPrints). See
// docs/printing.md.
#pragma once

#include "platform/print/PrintCanvas.h"
#include "printing/PrintRequest.h"

#include <QList>
#include <QString>

#include <functional>

namespace dovra {

// The request globals: the last request's number, label and document kind.
// Nothing resets them between requests.
extern int PrintReportNo;
extern QString PrintReportLabel;
extern int PrintDocKind;

// Labels of the status bar.
inline const QString LabelA4Portrait = QStringLiteral("A4（縦)");
inline const QString LabelA4Landscape = QStringLiteral("A4（横)");

// The general error message shown when a layout of reports 1-5 and 19 fails.
extern const QString PrintLayoutErrorMessage;
// The message of the screens that wrap their print request (invoice and
// payment panels, job list) for a printer that cannot be used.
extern const QString PrinterRightsMessage;

// What the window does when a layout returns false.
// What follows a layout that returns false: nothing, the general layout
// error message, or the entry's own message with the preview closed unseen.
enum class OnLayoutFalse { Ignore, ErrorMessage, MessageNoPreview };

// A layout entry: draws on the canvas (BeginDoc .. EndDoc, then show() when
// the document is to be shown) and returns its success.
using TPrintLayout = std::function<bool(PrintCanvas& prev, const TPrintRequest& request)>;

struct TReportEntry {
    int no = 0;
    OnLayoutFalse onFalse = OnLayoutFalse::Ignore;
    // The layout of the report; empty when none exists (nothing is drawn).
    TPrintLayout layout;
    // Reports drawn in the style the caller chose: the layout of index
    // request.Style; a style outside the list draws nothing.
    QList<TPrintLayout> styles;
    // The message of OnLayoutFalse::MessageNoPreview.
    QString falseMessage;
};

// Every report number the screens ask for, in the order the dispatch
// compares them.
const QList<TReportEntry>& ReportTable();
// Puts the layout (or the styles) into the line of report `no`; a number
// outside the table is a programming error (std::logic_error).
void SetReportLayout(int no, TPrintLayout layout, QList<TPrintLayout> styles = {});
// The entry of a report number; nullptr for a number outside the table.
const TReportEntry* FindReport(int no);

enum class DispatchResult {
    NoReport,   // number outside the table: nothing drawn, no message
    NoLayout,   // a number without layout (or style): nothing drawn
    Drawn,      // the layout returned true
    Failed,     // the layout returned false (message shown when the entry says so)
};
// Runs the layout of request.PrintReportNo on the canvas. An exception of the
// layout propagates.
DispatchResult DispatchReport(PrintCanvas& prev, const TPrintRequest& request);
// The same over another table (tests).
DispatchResult DispatchReport(PrintCanvas& prev, const TPrintRequest& request, const QList<TReportEntry>& table);

// Status-bar text of the preview on page `page` of `pageCount`:
// label + 8 blanks + page + " ／ 全 " + count + " 頁".
QString PreviewStatusText(const QString& label, int page, int pageCount);

// Message for a print that failed: `lead` (or "印刷できませんでした。" when
// empty), a blank line and the cause.
QString PrintFailureText(const QString& lead, const QString& cause);

}  // namespace dovra
