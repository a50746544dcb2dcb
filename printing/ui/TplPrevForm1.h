// The print preview window "印刷プレビュー". A screen asks for a printout with
// ShowPrintPreview(owner, request): a new window owned by the screen is
// shown modally, runs the layout of the request's report on its canvas
// `plPrev1` and shows the pages the layout hands over. The user pages,
// zooms and prints; the window and its pages are freed when it closes.
#pragma once

#include "platform/print/PrintCanvas.h"
#include "printing/PrevSub.h"
#include "printing/PrintRequest.h"

#include "core/ui/TDialogBase.h"
#include <QPointer>

#include <functional>

class QLabel;
class QStatusBar;
class QToolButton;

namespace dovra {

class PrintPreviewView;
class TStringGrid;

class TplPrevForm1 : public TDialogBase {
    Q_OBJECT
public:
    TplPrevForm1(QWidget* owner, const TPrintRequest& request);
    ~TplPrevForm1() override;

    // Draws the report, then shows the window (an exception of the layout
    // propagates with the window never shown); then exec() runs it.
    void Prepare();
    const TPrintRequest& request() const { return request_; }
    DispatchResult dispatchResult() const { return result_; }

    // Drawn when the window is shown: the layout of the request's report.
    void plPrev1FormShow();
    // Before a page is viewed: the status text.
    void plPrev1BeforeView(int page);
    // The print button: the print dialog, then the printer; a failure says why.
    void PrintClick();

    PrintCanvas plPrev1;
    PrintPreviewView* Preview = nullptr;
    QToolButton* PrintButton = nullptr;
    QToolButton* FirstButton = nullptr;
    QToolButton* PriorButton = nullptr;
    QToolButton* NextButton = nullptr;
    QToolButton* LastButton = nullptr;
    QToolButton* ZoomDownButton = nullptr;
    QToolButton* ZoomUpButton = nullptr;
    QToolButton* WholePageButton = nullptr;
    QToolButton* PageWidthButton = nullptr;
    QToolButton* CloseButton = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel1 = nullptr;

protected:
    // The page keys page through the preview wherever the focus is in it.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void documentShown();
    void enablePaging();

    TPrintRequest request_;
    DispatchResult result_ = DispatchResult::NoReport;
};

// The preview created last.
extern QPointer<TplPrevForm1> plPrevForm1;

// The print request: the request globals are set from the request, a new
// preview owned by `owner` is stored in plPrevForm1 and shown modally. An
// exception of the layout reaches the caller.
void ShowPrintPreview(QWidget* owner, const TPrintRequest& request);
// The same inside the handler of the screens that print invoices, labels and
// job ledgers: a failure shows the printer message with its cause. Returns
// false after a failure.
bool ShowPrintPreviewGuarded(QWidget* owner, TPrintRequest request);
// Runs a print request; an exception shows PrinterRightsMessage with the
// exception's text as the cause and gives false.
bool RunGuardedPrint(const std::function<void()>& request);

// The data rows of a grid (rows 1 .. RowCount-1, every column) as captured
// text; with `tickCol` >= 0 only the rows whose object in that column is 1.
TPrintRows CaptureGridRows(const TStringGrid* grid, int tickCol = -1);

}  // namespace dovra
