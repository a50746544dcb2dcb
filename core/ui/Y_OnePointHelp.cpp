#include "core/ui/Y_OnePointHelp.h"

#include "core/UBRA_DataControl.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/VTFuncUI.h"
#include "platform/ui/WindowOwner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

static void InitHelpResources() { Q_INIT_RESOURCE(help); }

namespace dovra {

TY_OnePointHelpForm* Y_OnePointHelpForm = nullptr;

namespace {

const QString kNoPage = QStringLiteral("このページのヘルプはありません。");

// Lower-case page name -> resource path.
const QHash<QString, QString>& PageIndex() {
    static const QHash<QString, QString> index = [] {
        InitHelpResources();
        QHash<QString, QString> h;
        const QDir dir(QStringLiteral(":/help"));
        for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("*.html")}, QDir::Files))
            h.insert(fi.completeBaseName().toLower(), fi.filePath());
        return h;
    }();
    return index;
}

}  // namespace

// A tool window beside the forms (ShowBeside): a modal form does not block
// it, and the window manager stacks it as one of the main window's windows,
// as the forms are.
TY_OnePointHelpForm::TY_OnePointHelpForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("Y_OnePointHelpForm");
    setWindowTitle(AppTitle);
    WebBrowser1 = new QTextBrowser(this);
    WebBrowser1->setObjectName("WebBrowser1");
    WebBrowser1->setOpenExternalLinks(false);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(WebBrowser1);
    WebBrowser1->clear();
    resize(480, 720);
    // The help stands beside the form that asked for it: showing it leaves
    // the keys with that form (its F2, F5 ... go on working), and Escape in
    // the help closes it and gives the keys back to the form.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { CloseByUser(); });
    if (qApp) qApp->installEventFilter(this);
}

// A press into one of the program's windows brings that window in front: the
// help when it is this one (or a popup of it), another window otherwise.
bool TY_OnePointHelpForm::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress && isVisible() && o->isWidgetType()) {
        bool ours = false;
        for (auto* w = static_cast<QWidget*>(o); w && !ours; w = w->parentWidget()) ours = w == this;
        inFront_ = ours;
    }
    return QWidget::eventFilter(o, e);
}

QString TY_OnePointHelpForm::PagePath(const QString& name) {
    return PageIndex().value(name.trimmed().toLower());
}

bool TY_OnePointHelpForm::HasPage(const QString& name) { return !PagePath(name).isEmpty(); }

void TY_OnePointHelpForm::Execute(const QString& pRCname, int pHaba) {
    Haba_ = pHaba;
    PendingLayout_ = true;
    const QString path = PagePath(pRCname);
    if (path.isEmpty()) {
        WebBrowser1->setSource(QUrl());
        WebBrowser1->setPlainText(kNoPage);
    } else {
        WebBrowser1->setSource(QUrl(QStringLiteral("qrc") + path));
    }
    // The window that has the keys keeps them (on platforms that activate
    // every window they show, it gets them back at once).
    QWidget* hadKeys = QApplication::activeWindow();
    const bool wasVisible = isVisible();
    ShowBeside();
    if (isMinimized()) showNormal();
    if (wasVisible) ApplyPendingLayout();
    // Given back only where the window system activates the windows it shows
    // all the same: asking a window manager to activate the form also raises
    // the form and its family over the help (openbox).
    if (hadKeys && hadKeys != this && hadKeys->isVisible() && PlatformActivatesShownWindows())
        hadKeys->activateWindow();
    // In front as it is asked for, also of the form. It stays there only
    // until the user clicks into the form, as any other window.
    raise();
    inFront_ = true;
}

// The window belongs to the form that asked for it, also when it is already
// shown for another one, so a modal form does not block it: the page can be
// scrolled and the window closed while the form stays open. For the window
// manager it is a window of the main window, as the form is: it stays in
// front of the main window, and the form and the help come in front of one
// another as the user clicks into them (kept above the form, it would cover
// the form's buttons). Shown when hidden. The window stays one of its own:
// closing the form hides it, the instance lives on.
void TY_OnePointHelpForm::ShowBeside() {
    QWidget* main = MainWindowOf(nullptr);
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = main;
    if (owner == this) owner = nullptr;
    ShowBesideForms(this, owner, main);
}

void TY_OnePointHelpForm::OnePointHide() {
    if (isVisible()) hide();
}

void TY_OnePointHelpForm::ApplyPendingLayout() {
    if (!PendingLayout_) return;
    PendingLayout_ = false;
    int w = width();
    if (Haba_ == 1) w = 480;
    else if (Haba_ == 2) w = 740;
    resize(w, 720);
    if (QWidget* mw = MainWindowOf(nullptr)) {
        // The frame's top on the main window's, also at the first showing;
        // on a screen too low for it, the window is kept on the screen.
        const QRect g = mw->frameGeometry();
        MoveFrameTo(this, QPoint(g.left() + g.width() - w, g.top()));
        FitToScreen(this);
    }
}

bool TY_OnePointHelpForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) ApplyPendingLayout();
    return QWidget::event(e);
}

void TY_OnePointHelpForm::showEvent(QShowEvent* e) {
    ApplyPendingLayout();
    QWidget::showEvent(e);
}

// Closing by the user only hides the window; the instance stays.
void TY_OnePointHelpForm::closeEvent(QCloseEvent* e) {
    e->ignore();
    CloseByUser();
}

// Hides the window; when it had the keys, the window it belongs to gets them back.
void TY_OnePointHelpForm::CloseByUser() {
    const bool hadKeys = isActiveWindow();
    QWindow* owner = windowHandle() ? windowHandle()->transientParent() : nullptr;
    hide();
    if (!hadKeys || !owner || !owner->isVisible()) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == owner) {
            w->activateWindow();
            return;
        }
    owner->requestActivate();
}

}  // namespace dovra
