#include "printing/ui/TplPrevForm1.h"

#include "core/Messages.h"
#include "platform/print/ui/PrintPreviewView.h"
#include "platform/print/ui/PrinterOutput.h"
#include "platform/ui/HeldInput.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovra {

QPointer<TplPrevForm1> plPrevForm1;

// A preview is freed when it closes, with its pages: a list that stays open
// all day would otherwise keep every document it ever previewed.
TplPrevForm1::TplPrevForm1(QWidget* owner, const TPrintRequest& request)
    : TDialogBase(owner, DialogLife::FreedOnClose), request_(request) {
    setObjectName(QStringLiteral("TplPrevForm1"));
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto button = [&](QToolButton*& b, const char* name, const QString& text) {
        b = new QToolButton(bar);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setEnabled(false);
        bar->addWidget(b);
    };
    button(PrintButton, "PrintButton", QStringLiteral("印刷"));
    bar->addSeparator();
    button(FirstButton, "FirstButton", QStringLiteral("先頭頁"));
    button(PriorButton, "PriorButton", QStringLiteral("前頁"));
    button(NextButton, "NextButton", QStringLiteral("次頁"));
    button(LastButton, "LastButton", QStringLiteral("最終頁"));
    bar->addSeparator();
    button(ZoomDownButton, "ZoomDownButton", QStringLiteral("縮小"));
    button(ZoomUpButton, "ZoomUpButton", QStringLiteral("拡大"));
    button(WholePageButton, "WholePageButton", QStringLiteral("全体表示"));
    button(PageWidthButton, "PageWidthButton", QStringLiteral("幅に合わせる"));
    bar->addSeparator();
    button(CloseButton, "CloseButton", QStringLiteral("閉じる"));
    CloseButton->setEnabled(true);
    layout->addWidget(bar);

    Preview = new PrintPreviewView(this);
    Preview->setObjectName(QStringLiteral("plPrev1"));
    Preview->setZoomMode(PrintPreviewView::ZoomMode::PageWidth);
    layout->addWidget(Preview, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel1 = new QLabel(StatusBar1);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusBar1->addWidget(StatusPanel1, 1);
    layout->addWidget(StatusBar1);

    connect(PrintButton, &QToolButton::clicked, this, &TplPrevForm1::PrintClick);
    connect(FirstButton, &QToolButton::clicked, Preview, &PrintPreviewView::firstPage);
    connect(PriorButton, &QToolButton::clicked, Preview, &PrintPreviewView::priorPage);
    connect(NextButton, &QToolButton::clicked, Preview, &PrintPreviewView::nextPage);
    connect(LastButton, &QToolButton::clicked, Preview, &PrintPreviewView::lastPage);
    connect(ZoomDownButton, &QToolButton::clicked, Preview, &PrintPreviewView::zoomOut);
    connect(ZoomUpButton, &QToolButton::clicked, Preview, &PrintPreviewView::zoomIn);
    connect(WholePageButton, &QToolButton::clicked, Preview,
            [this] { Preview->setZoomMode(PrintPreviewView::ZoomMode::WholePage); });
    connect(PageWidthButton, &QToolButton::clicked, Preview,
            [this] { Preview->setZoomMode(PrintPreviewView::ZoomMode::PageWidth); });
    connect(CloseButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(Preview, &PrintPreviewView::pageChanged, this, [this](int page) {
        plPrev1BeforeView(page);
        enablePaging();
    });

    plPrev1.setShowHandler([this] { documentShown(); });
    // At the screen's centre, frame and title bar within the screen.
    CentreOnScreen(this, QSize(1024, 720));
}

TplPrevForm1::~TplPrevForm1() = default;

void TplPrevForm1::Prepare() {
    // The pages are made before the window appears, under the busy pointer:
    // shown first, the window stood blank (the window behind showing
    // through) while a long list was drawn, and looked hung.
    plPrev1FormShow();
    show();
}

void TplPrevForm1::plPrev1FormShow() {
    WaitCursor wait;
    result_ = DispatchReport(plPrev1, request_);
}

void TplPrevForm1::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_End:
        QCoreApplication::sendEvent(Preview, e);
        return;
    default: TDialogBase::keyPressEvent(e);
    }
}

void TplPrevForm1::documentShown() {
    Preview->setDocument(&plPrev1.document());
    Preview->setFocus();
    const bool pages = plPrev1.pageCount() > 0;
    for (QToolButton* b : {PrintButton, ZoomDownButton, ZoomUpButton, WholePageButton, PageWidthButton})
        b->setEnabled(pages);
    enablePaging();
}

void TplPrevForm1::enablePaging() {
    const int page = Preview->currentPage(), count = Preview->pageCount();
    FirstButton->setEnabled(count > 0 && page > 1);
    PriorButton->setEnabled(count > 0 && page > 1);
    NextButton->setEnabled(count > 0 && page < count);
    LastButton->setEnabled(count > 0 && page < count);
}

void TplPrevForm1::plPrev1BeforeView(int page) {
    StatusPanel1->setText(PreviewStatusText(request_.PrintReportLabel, page, plPrev1.pageCount()));
}

void TplPrevForm1::PrintClick() {
    QString cause;
    if (PrintWithDialog(this, plPrev1.document(), &cause) == PrintOutcome::Failed)
        ShowMsgBox(PrintFailureText(request_.PrinterErrorMessage, cause));
}

void ShowPrintPreview(QWidget* owner, const TPrintRequest& request) {
    PrintReportNo = request.PrintReportNo;
    PrintReportLabel = request.PrintReportLabel;
    PrintDocKind = request.PrintDocKind;
    auto* form = new TplPrevForm1(owner, request);
    plPrevForm1 = form;
    // Modal from its first showing (as every dialog): the layout runs once
    // the window is up.
    form->Prepare();
    const TReportEntry* entry = FindReport(request.PrintReportNo);
    if (form->dispatchResult() == DispatchResult::Failed && entry &&
        entry->onFalse == OnLayoutFalse::MessageNoPreview) {
        // The layout said why it drew nothing; no empty preview follows.
        form->hide();
        form->close();
        return;
    }
    form->exec();
}

bool ShowPrintPreviewGuarded(QWidget* owner, TPrintRequest request) {
    request.PrinterErrorMessage = PrinterRightsMessage;
    return RunGuardedPrint([&] { ShowPrintPreview(owner, request); });
}

bool RunGuardedPrint(const std::function<void()>& request) {
    try {
        request();
        return true;
    } catch (const std::exception& e) {
        ShowMsgBox(PrintFailureText(PrinterRightsMessage, QString::fromUtf8(e.what())));
        return false;
    }
}

TPrintRows CaptureGridRows(const TStringGrid* grid, int tickCol) {
    TPrintRows rows;
    if (!grid) return rows;
    for (int r = grid->FixedRows(); r < grid->RowCount(); ++r) {
        if (tickCol >= 0 && grid->Objects(tickCol, r) != 1) continue;
        QStringList cells;
        for (int c = 0; c < grid->ColCount(); ++c) cells << grid->Cells(c, r);
        rows << cells;
    }
    return rows;
}

}  // namespace dovra
