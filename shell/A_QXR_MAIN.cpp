#include "shell/A_QXR_MAIN.h"
#include "shell/SystemHubActions.h"
#include "platform/ui/StatusPanels.h"
#include "core/ui/Update_Zip_Form.h"
#include "shell/ScreenTable.h"

#include "shell/menus/FRM_Menu_USNFrame.h"
#include "core/MakerSite.h"
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"
#include "core/ui/Y_OnePointHelp.h"
#include "shell/menus/FRM_Menu_HomeFrame.h"
#include "shell/menus/FRM_Menu_INFFrame.h"
#include "core/ui/FRM_WK_ClearFrame.h"
#include "core/ui/MenuButtonPanel.h"
#include "core/ui/ScreenFit.h"
#include "shell/menus/FRM_Menu_BookFrame.h"
#include "shell/menus/FRM_Menu_IRAIFrame.h"
#include "shell/menus/FRM_Menu_SSFrame.h"
#include "platform/SystemInfo.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ScrollingPage.h"
#include "platform/ui/Shell.h"
#include "shell/menus/FRM_Menu_SUMFrame.h"

#include "core/X_Internet.h"

#include <QEnterEvent>
#include <exception>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QApplication>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace dovra {

TA_QXR_MAINForm* A_QXR_MAINForm = nullptr;

TFRM_WK_ClearFrame* FRM_WK_ClearFrame = nullptr;
TFRM_Menu_HomeFrame* FRM_Menu_HomeFrame = nullptr;
TFRM_Menu_BookFrame* FRM_Menu_BookFrame = nullptr;
TFRM_Menu_USNFrame* FRM_Menu_USNFrame = nullptr;
TFRM_Menu_SSFrame* FRM_Menu_SSFrame = nullptr;
TFRM_Menu_IRAIFrame* FRM_Menu_IRAIFrame = nullptr;
TFRM_Menu_SUMFrame* FRM_Menu_SUMFrame = nullptr;
TFRM_Menu_INFFrame* FRM_Menu_INFFrame = nullptr;

namespace {

const char kClientAlign[] = "dovraClientAlign";
const QString kNoInternet = QStringLiteral("インターネットが利用できない状態のため実行できません。");
const QString kSIClosed = QStringLiteral("＋システム・環境・ネットワーク・ヘルプ");
const QString kSIOpen = QStringLiteral("－システム・環境・ネットワーク・ヘルプ");

void setBg(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setFg(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

bool InternetAvailable() { return InternetCheck(); }

// The tabs whose work frames the navigation frees and brings back, in order.
const char* const kNavigationTabs[] = {"BOOK", "USN", "SS", "IRAI", "SUM", "INF"};

// The registered work frames of one tab key, in table order.
std::vector<const WorkFrameEntry*> FramesOfTab(const char* tab) {
    std::vector<const WorkFrameEntry*> out;
    for (const WorkFrameEntry& e : WorkFrameEntries())
        if (qstrcmp(e.tab, tab) == 0) out.push_back(&e);
    return out;
}

// Hidden at once, deleted when control is back in the event loop.
void FreeFrame(TWorkFrame*& p) {
    TWorkFrame* f = p;
    p = nullptr;
    f->hide();
    f->deleteLater();
}

// The widget that had the focus in each screen when it was hidden.
QHash<QWidget*, QPointer<QWidget>>& LastFocusOfScreens() {
    static QHash<QWidget*, QPointer<QWidget>> last;
    return last;
}

bool TakesTabFocus(QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

// The work area shows one screen: the frames under it are hidden, so that
// Tab and the keys stay in the screen shown (a covered frame would still
// take the focus). They keep their state and come back as they were, the
// focus too: no key may stay with a screen that is no longer shown.
void BringToFront(QWidget* w) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus && w->window()) focus = w->window()->focusWidget();
    w->show();
    w->raise();
    if (QWidget* area = w->parentWidget())
        for (QObject* o : area->children())
            if (auto* other = qobject_cast<QWidget*>(o);
                other && other != w && other->property(kClientAlign).toBool() && !other->isHidden()) {
                if (focus && other->isAncestorOf(focus)) LastFocusOfScreens().insert(other, focus);
                other->hide();
            }
    if (focus && w->isAncestorOf(focus) && focus->isVisible()) return;  // already in the screen shown
    QPointer<QWidget> last = LastFocusOfScreens().take(w);
    if (last && w->isAncestorOf(last) && TakesTabFocus(last)) {
        last->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Otherwise the first stop of the screen (its own start may choose another).
    for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain())
        if (w->isAncestorOf(c) && TakesTabFocus(c)) {
            c->setFocus(Qt::OtherFocusReason);
            return;
        }
    // A screen without a stop (the hubs, pressed with the mouse) takes the
    // focus itself, so that it stays with no widget of a hidden screen.
    w->setFocus(Qt::OtherFocusReason);
}

// Colours of TabColorSet by key.
struct TabColors {
    QColor top, line, siEnd;
    bool setSI;
};
bool TabColorsFor(const QString& key, TabColors& c) {
    if (key == "Book") c = {QColor(206, 227, 208), QColor(64, 128, 128), QColor(206, 227, 208), true};
    else if (key == "USN") c = {GradientInactiveCaptionColor(), QColor(0, 128, 192), GradientInactiveCaptionColor(), true};
    else if (key == "Home" || key == "INF")
        c = {GradientInactiveCaptionColor(), QColor(0, 128, 192), GradientInactiveCaptionColor(), false};
    else if (key == "SUM") c = {QColor(230, 224, 236), QColor(102, 100, 0), QColor(230, 224, 236), true};
    // The work-request and payment tabs take the colours of their menus
    // (pale cream 14480885 and pale beige 13360100, BGR) and a darker line.
    else if (key == "IRAI") c = {BgrColor(14480885), QColor(128, 128, 64), BgrColor(14480885), true};
    else if (key == "SS") c = {BgrColor(13360100), BgrColor(7382200), BgrColor(13360100), true};
    else return false;
    return true;
}

class HintFilter : public QObject {
public:
    HintFilter(QObject* parent, QString hint) : QObject(parent), hint_(std::move(hint)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (!A_QXR_MAINForm) return false;
        if (e->type() == QEvent::Enter) A_QXR_MAINForm->SetStatusText(1, hint_);
        else if (e->type() == QEvent::Leave) A_QXR_MAINForm->SetStatusText(1, QString());
        return false;
    }

private:
    QString hint_;
};

// A text of the tab bar that gives way on a narrow screen: the tabs and the
// version keep their widths and this text is cut, with "…", to what is left
// (its trailing blanks first), so that the window still fits a 1024-pixel
// screen; cut, its tool tip shows it whole. `width` is the width it takes
// when there is room (0: what is left).
class TGivingLabel : public QLabel {
public:
    TGivingLabel(int width, QWidget* parent) : QLabel(parent), width_(width) {
        if (width > 0) setMaximumWidth(width);
    }
    QSize sizeHint() const override { return {width_, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    // The text without its trailing blanks, and the width it needs whole.
    QString wholeText() const {
        QString t = text();
        while (t.endsWith(u' ') || t.endsWith(QChar(0x3000))) t.chop(1);
        return t;
    }
    int neededWidth() const {
        if (text().isEmpty()) return 0;
        const QMargins m = contentsMargins();
        return QFontMetrics(font()).horizontalAdvance(wholeText()) + m.left() + m.right() + 2 * margin() + 1;
    }
    bool isCut() const { return QFontMetrics(font()).horizontalAdvance(wholeText()) > contentsRect().width(); }

protected:
    // Cut short, the text shows whole in its tool tip.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            if (isCut() && !text().isEmpty())
                QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), wholeText(), this);
            else
                QToolTip::hideText();
            return true;
        }
        return QLabel::event(e);
    }
    void paintEvent(QPaintEvent* e) override {
        const QFontMetrics fm(font());
        const QRect r = contentsRect();
        if (fm.horizontalAdvance(text()) <= r.width()) {
            QLabel::paintEvent(e);
            return;
        }
        const QString t = wholeText();
        QPainter p(this);
        p.setPen(palette().color(foregroundRole()));
        p.setFont(font());
        p.drawText(r, int(alignment()), fm.elidedText(t, Qt::ElideRight, r.width()));
    }

private:
    int width_;
};

}  // namespace

// ---- TTabPanel --------------------------------------------------------------

TTabPanel::TTabPanel(const QString& name, const QString& caption, QWidget* parent) : QFrame(parent) {
    QString suffix = name.mid(name.indexOf('_'));  // "_Book"
    setObjectName(name);
    setFixedSize(136, 26);
    setCursor(Qt::PointingHandCursor);
    image_ = new QLabel(this);
    image_->setObjectName("TabImage" + suffix);
    image_->setScaledContents(true);
    image_->setAttribute(Qt::WA_TransparentForMouseEvents);
    image_->hide();
    label_ = new QLabel(caption, this);
    label_->setObjectName("TabLabel" + suffix);
    label_->setAlignment(Qt::AlignCenter);
    QFont f = MappedFont("Meiryo UI", 11);
    f.setBold(true);
    label_->setFont(f);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setBg(this, Qt::black);
    setFg(label_, Qt::white);
}

void TTabPanel::enterEvent(QEnterEvent*) { emit entered(); }
void TTabPanel::leaveEvent(QEvent*) { emit left(); }
void TTabPanel::mouseReleaseEvent(QMouseEvent*) { emit clicked(); }
void TTabPanel::resizeEvent(QResizeEvent*) {
    image_->setGeometry(rect());
    label_->setGeometry(rect());
    label_->raise();
}

// ---- construction -------------------------------------------------------------

TA_QXR_MAINForm::TA_QXR_MAINForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("A_QXR_MAINForm");
    A_QXR_MAINForm = this;
    SetShellPort(this);
    RegisterProgramScreens();
    setWindowTitle(AppTitle);

    auto* central = new QWidget(this);
    central->setObjectName("ClientArea");
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    setCentralWidget(central);

    buildTabBar();
    v->addWidget(Panel2);
    buildMenuStrip();
    v->addWidget(Panel_Menu);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    Panel_Wk = new QFrame(central);
    Panel_Wk->setObjectName("Panel_Wk");
    setBg(Panel_Wk, Qt::white);
    // The window is made no lower than a work area that holds a list's
    // commands, its heading, a line of its conditions, its column titles and
    // a few rows (the frames in it are placed by hand, so their own sizes
    // ask nothing of the window).
    Panel_Wk->setMinimumHeight(kWorkAreaMinHeight);
    Panel_Wk->installEventFilter(this);
    body->addWidget(Panel_Wk, 1);
    buildSidePanel();
    body->addWidget(Panel_R);
    v->addLayout(body, 1);

    Panel28 = new QFrame(Panel_Wk);
    Panel28->setObjectName("Panel28");
    Panel28->setFixedSize(311, 107);
    Panel28->setFrameShape(QFrame::Box);
    setBg(Panel28, QColor(255, 255, 225));
    Label_Panel28 = new QLabel("[ Dovra ] メンテナンス中・・・", Panel28);
    Label_Panel28->setObjectName("Label_Panel28");
    Label_Panel28->setFont(MappedFont("Meiryo UI", 12));
    Label_Panel28->setAlignment(Qt::AlignCenter);
    Label_Panel28->setGeometry(0, 0, 311, 107);
    Panel28->hide();

    StatusBar1 = MakeTwoPanelStatusBar(this, {30}, {500}, /*framed*/ true, statusPanel_);
    setStatusBar(StatusBar1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(30);
    connect(Timer1, &QTimer::timeout, this, &TA_QXR_MAINForm::Timer1Timer);
    auto chainTimer = [this](const char* name, int ms, void (TA_QXR_MAINForm::*slot)()) {
        auto* t = new QTimer(this);
        t->setObjectName(name);
        t->setInterval(ms);
        t->setSingleShot(true);
        connect(t, &QTimer::timeout, this, slot);
        return t;
    };
    // The chain waits only for the window's first paint (FormActiveTimer
    // runs out after 50 ms when no paint comes, see eventFilter); its later
    // steps follow at once, each after the event loop has turned.
    FormActiveTimer = chainTimer("FormActiveTimer", 50, &TA_QXR_MAINForm::FormActiveTimerTimer);
    UpdateCheckTimer = chainTimer("UpdateCheckTimer", 0, &TA_QXR_MAINForm::UpdateCheckTimerTimer);
    MainActiveTimer = chainTimer("MainActiveTimer", 0, &TA_QXR_MAINForm::MainActiveTimerTimer);

    // Folders and settings files.
    MainSettingsLoad(programFilePath(), defaultDataRootPath());
    FirstActiveFlg = true;
    ciDB = std::make_unique<TVTDBInfo>();
    // Qt scales the whole window for the display, so the zoom reference keeps
    // its design width and the program's own zoom stays at 100.
    ZoomRate = Panel_DPI->width();

    // The design size at the screen's centre; restored from maximised, the
    // window keeps its title bar, tabs and menu on a smaller screen too.
    designSize_ = QSize(1350, 703 + StatusBar1->sizeHint().height() - 22);
    fitsAsDesigned_ = CentreOnScreen(this, designSize_);
    placedSize_ = size();
    // On a screen smaller than the design size, the window as it was placed
    // fills the free area exactly once its frame is known; else it is only
    // kept within the area.
    refit_ = new RefitWhenFramed(this, [this] {
        if (!fitsAsDesigned_ && size() == placedSize_) {
            CentreOnScreen(this, designSize_, screen());
            placedSize_ = size();
        } else {
            FitToScreen(this);
        }
    });
}

TA_QXR_MAINForm::~TA_QXR_MAINForm() {
    if (A_QXR_MAINForm == this) A_QXR_MAINForm = nullptr;
    if (ShellPort() == this) SetShellPort(nullptr);
    // Frames die with the window; the pointers must not outlive them.
    FRM_WK_ClearFrame = nullptr;
    FRM_Menu_HomeFrame = nullptr;
    FRM_Menu_BookFrame = nullptr;
    FRM_Menu_USNFrame = nullptr;
    FRM_Menu_SSFrame = nullptr;
    FRM_Menu_IRAIFrame = nullptr;
    FRM_Menu_SUMFrame = nullptr;
    FRM_Menu_INFFrame = nullptr;
    WorkFrame("FRM_WK_Home_System_NEWFrame") = WorkFrame("FRM_WK_Home_EnvironFrame") = nullptr;
    ClearWorkFrameSlots();
    ForgetPickers();
}

void TA_QXR_MAINForm::buildTabBar() {
    Panel2 = new QFrame(this);
    Panel2->setObjectName("Panel2");
    Panel2->setFixedHeight(26);
    setBg(Panel2, Qt::black);
    auto* h = new QHBoxLayout(Panel2);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    // The order of a month's work: the home page with the system tools, the
    // ledgers, the day's work requests and work slips, billing and receipts
    // from them, payments to the workers, then the summaries.
    struct T {
        TTabPanel* TA_QXR_MAINForm::*panel;
        QLabel* TA_QXR_MAINForm::*image;
        QLabel* TA_QXR_MAINForm::*label;
        const char* name;
        const char* caption;
        void (TA_QXR_MAINForm::*click)();
    };
    using M = TA_QXR_MAINForm;
    const T tabs[] = {
        {&M::TabPanel_Home, &M::TabImage_Home, &M::TabLabel_Home, "TabPanel_Home", "ホーム", &M::TabPanel_HomeClick},
        {&M::TabPanel_Book, &M::TabImage_Book, &M::TabLabel_Book, "TabPanel_Book", "台 帳", &M::TabPanel_BookClick},
        {&M::TabPanel_IRAI, &M::TabImage_IRAI, &M::TabLabel_IRAI, "TabPanel_IRAI", "作業依頼", &M::TabPanel_IRAIClick},
        {&M::TabPanel_USN, &M::TabImage_USN, &M::TabLabel_USN, "TabPanel_USN", "請求・入金", &M::TabPanel_USNClick},
        {&M::TabPanel_SS, &M::TabImage_SS, &M::TabLabel_SS, "TabPanel_SS", "支 払", &M::TabPanel_SSClick},
        {&M::TabPanel_SUM, &M::TabImage_SUM, &M::TabLabel_SUM, "TabPanel_SUM", "集 計", &M::TabPanel_SUMClick},
    };
    for (const T& t : tabs) {
        auto* p = new TTabPanel(t.name, QString::fromUtf8(t.caption), Panel2);
        this->*t.panel = p;
        this->*t.image = p->image();
        this->*t.label = p->label();
        h->addWidget(p);
        connect(p, &TTabPanel::clicked, this, t.click);
        connect(p, &TTabPanel::entered, this, [this, p] { TabHoverSet(p, p->image(), p->label()); });
        connect(p, &TTabPanel::left, this, [this, p] { TabHoverClear(p, p->image(), p->label()); });
    }

    auto mk = [this](const char* name, int width) {
        auto* l = new TGivingLabel(width, Panel2);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(MappedFont("Meiryo UI", 9));
        setFg(l, Qt::white);
        return l;
    };
    Panel_NwSt = mk("Panel_NwSt", 0);
    Label_PCNAME = mk("Label_PCNAME", 240);
    Label_PCNAME->hide();
    Panel_Version = new QLabel(Panel2);
    Panel_Version->setObjectName("Panel_Version");
    Panel_Version->setFixedWidth(120);
    Panel_Version->setFont(MappedFont("Meiryo UI", 9));
    setFg(Panel_Version, Qt::white);
    Panel_Version->setText("Version " + kProgramVersion);
    Panel_Version->setAlignment(Qt::AlignCenter);
    h->addWidget(Panel_NwSt, 1);
    h->addWidget(Label_PCNAME);
    h->addWidget(Panel_Version);
    Panel2->installEventFilter(this);
}

// The network text and a child machine's computer name share what the tabs
// and the version leave. The network text (the server connected to) has
// the room it needs first; the computer name takes the rest up to its 240
// pixels, so on a narrow screen (1366 wide at 125 %) it is the one cut.
void TA_QXR_MAINForm::shareTitleRoom() {
    auto* nw = static_cast<TGivingLabel*>(Panel_NwSt);
    int pc = 240;
    if (Label_PCNAME->isVisibleTo(Panel2)) {
        int others = 0;
        for (int i = 0; i < Panel2->layout()->count(); ++i) {
            QWidget* w = Panel2->layout()->itemAt(i)->widget();
            if (w && w != Panel_NwSt && w != Label_PCNAME && w->isVisibleTo(Panel2)) others += w->minimumWidth();
        }
        const int room = std::max(0, Panel2->width() - others);
        pc = std::clamp(room - nw->neededWidth(), 0, 240);
    }
    if (Label_PCNAME->maximumWidth() != pc) Label_PCNAME->setMaximumWidth(pc);
}

void TA_QXR_MAINForm::buildMenuStrip() {
    Panel_Menu = new QFrame(this);
    Panel_Menu->setObjectName("Panel_Menu");
    Panel_Menu->setFixedHeight(73);
    setBg(Panel_Menu, QColor(217, 237, 244));
    Panel_Menu->installEventFilter(this);
    auto mk = [this](const char* name) {
        auto* p = new QFrame(Panel_Menu);
        p->setObjectName(name);
        p->hide();
        return p;
    };
    Panel_Menu_Home = mk("Panel_Menu_Home");
    Panel_Menu_Book = mk("Panel_Menu_Book");
    Panel_Menu_USN = mk("Panel_Menu_USN");
    Panel_Menu_SS = mk("Panel_Menu_SS");
    Panel_Menu_IRAI = mk("Panel_Menu_IRAI");
    Panel_Menu_SUM = mk("Panel_Menu_SUM");
    Panel_Menu_INF = mk("Panel_Menu_INF");
    for (QFrame* p : {Panel_Menu_Home, Panel_Menu_Book, Panel_Menu_USN, Panel_Menu_SS, Panel_Menu_IRAI,
                      Panel_Menu_SUM, Panel_Menu_INF}) {
        auto* l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
    }
    Panel_DPI = new QFrame(Panel_Menu);
    Panel_DPI->setObjectName("Panel_DPI");
    Panel_DPI->setGeometry(0, 0, 100, 10);
    Panel_DPI->hide();

    plButton_SI = new TMenuButtonPanel("plButton_SI", "SpeedButton_SI", kSIClosed, Panel_Menu);
    plButton_SI->setFixedSize(252, 25);
    plButton_SI->setGradientStart(Qt::white);
    plButton_SI->setGradientEnd(QColor(206, 227, 208));
    SpeedButton_SI = plButton_SI->button();
    SpeedButton_SI->setFont(MappedFont("Meiryo UI", 9));
    connect(SpeedButton_SI, &QToolButton::clicked, this, &TA_QXR_MAINForm::SpeedButton_SIClick);
    SpeedButton_SI->installEventFilter(this);
}

void TA_QXR_MAINForm::buildSidePanel() {
    Panel_R = new QFrame(this);
    Panel_R->setObjectName("Panel_R");
    setBg(Panel_R, QColor(214, 220, 229));
    auto* inner = new QWidget(Panel_R);
    inner->setObjectName("Panel_R_Contents");
    auto* v = new QVBoxLayout(inner);
    v->setContentsMargins(6, 8, 6, 8);
    v->setSpacing(4);
    auto group = [&](const QString& caption) {
        auto* l = new QLabel("  " + caption, inner);
        l->setFixedHeight(24);
        QFont f = MappedFont("Meiryo UI", 10);
        f.setBold(true);
        l->setFont(f);
        setBg(l, QColor(31, 78, 121));
        setFg(l, Qt::white);
        v->addSpacing(4);
        v->addWidget(l);
    };
    auto button = [&](const char* name, const QString& caption, void (TA_QXR_MAINForm::*click)()) {
        auto* b = new QToolButton(inner);
        b->setObjectName(name);
        b->setText(caption + "                ");
        b->setFont(MappedFont("Meiryo UI", 10));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);  // as the menu buttons
        b->setFixedHeight(32);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet("QToolButton { text-align: left; background: white; border: 1px solid rgb(180,190,205); }"
                         "QToolButton:hover { color: rgb(255,128,64); }");
        connect(b, &QToolButton::clicked, this, click);
        v->addWidget(b);
        return b;
    };
    group("システム設定");
    SpeedButton2 = button("SpeedButton2", "　 自社情報", &TA_QXR_MAINForm::SpeedButton2Click);
    group("環境設定");
    SpeedButton8 = button("SpeedButton8", "　 郵 便 番 号", &TA_QXR_MAINForm::SpeedButton8Click);
    SpeedButton9 = button("SpeedButton9", "　 イ ン ポ ー ト", &TA_QXR_MAINForm::SpeedButton9Click);
    group("ネットワーク設定");
    SpeedButton24 = button("SpeedButton24", "　　ネットワーク設定", &TA_QXR_MAINForm::SpeedButton24Click);
    group("ヘルプ");
    SpeedButton21 = button("SpeedButton21", "　 操  作  説  明", &TA_QXR_MAINForm::SpeedButton21Click);
    SpeedButton3 = button("SpeedButton3", "　 お  問  合  せ", &TA_QXR_MAINForm::SpeedButton3Click);
    SpeedButton_about = button("SpeedButton_about", "  　　バージョン情報", &TA_QXR_MAINForm::SpeedButton_aboutClick);
    v->addStretch(1);

    const QString pdfHint = "PDF文書が開きます。　インターネットに接続されている必要があります。";
    InstallStatusHint(SpeedButton2, "自社情報の登録、請求書の設定、作業依頼書などのメール配信の設定を行います。");
    InstallStatusHint(SpeedButton8, "郵便番号・住所を最新の状態にメンテナンスします。");
    InstallStatusHint(SpeedButton9,
                      "顧客データ・品名データの取り込みを行います。取り込みにはCSVファイル形式で行います。");
    InstallStatusHint(SpeedButton21, pdfHint);
    InstallStatusHint(SpeedButton3, pdfHint);
    // In a low window the buttons keep their height and the panel scrolls;
    // while it slides, its narrower width cuts the buttons off on the right.
    auto* r = new QVBoxLayout(Panel_R);
    r->setContentsMargins(0, 0, 0, 0);
    r->addWidget(ScrollingPage(inner, Panel_R, Qt::Vertical));
    setPanelRWidth(0);
    Panel_R->hide();
}

// ---- layout of the free-placed areas -------------------------------------------

void TA_QXR_MAINForm::layoutWorkArea() {
    const QRect r = Panel_Wk->rect();
    for (QObject* o : Panel_Wk->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->property(kClientAlign).toBool()) w->setGeometry(r);
    }
    Panel28->move((r.width() - Panel28->width()) / 2, (r.height() - Panel28->height()) / 3);
}

void TA_QXR_MAINForm::layoutMenuStrip() {
    const QRect r = Panel_Menu->rect();
    for (QFrame* p : {Panel_Menu_Home, Panel_Menu_Book, Panel_Menu_USN, Panel_Menu_SS, Panel_Menu_IRAI,
                      Panel_Menu_SUM, Panel_Menu_INF})
        if (p->isVisible()) p->setGeometry(r);
    plButton_SI->move(r.width() - plButton_SI->width() - 6, 4);
    plButton_SI->raise();
}

bool TA_QXR_MAINForm::eventFilter(QObject* o, QEvent* e) {
    // The window is put on the screen (and painted) after FormActivate: the
    // start-up chain goes on once that paint is done.
    if (e->type() == QEvent::Expose && o == windowHandle() && windowHandle()->isExposed()) ChainAfterPaint();
    if (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest) {
        if (o == Panel_Wk) layoutWorkArea();
        else if (o == Panel_Menu) layoutMenuStrip();
        else if (o == Panel2) shareTitleRoom();
    }
    if (o == SpeedButton_SI) {
        if (e->type() == QEvent::Enter)
            SetStatusText(1, "クリックするとウィンドウが開きます。閉じるには再度クリックします。");
        else if (e->type() == QEvent::Leave) {
            SetStatusText(0, QString());
            SetStatusText(1, QString());
        }
    }
    return QMainWindow::eventFilter(o, e);
}

// ---- status bar -------------------------------------------------------------------

void TA_QXR_MAINForm::SetStatusText(int panel, const QString& text) {
    if (panel >= 0 && panel < 2) statusPanel_[panel]->setText(text);
}

QString TA_QXR_MAINForm::StatusText(int panel) const {
    return panel >= 0 && panel < 2 ? statusPanel_[panel]->text() : QString();
}

void TA_QXR_MAINForm::InstallStatusHint(QWidget* w, const QString& hint) {
    w->installEventFilter(new HintFilter(w, hint));
}

// ---- activation ---------------------------------------------------------------------

void TA_QXR_MAINForm::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Framed (and not maximised, or once restored): fitted with its own frame.
    if (!e->spontaneous()) refit_->Arm();
    if (QWindow* w = windowHandle()) w->installEventFilter(this);
    // Without a window manager a window may never become active, so the
    // first showing counts as the first activation too.
    QTimer::singleShot(0, this, &TA_QXR_MAINForm::FormActivate);
}

void TA_QXR_MAINForm::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

bool TA_QXR_MAINForm::event(QEvent* e) {
    const bool result = QMainWindow::event(e);
    // Restored from maximised: the window system gives back the place the
    // window had before, which was fitted to the screen with a frame guessed
    // before the window was first framed; fitted again with its own frame.
    if (e->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates whole = Qt::WindowMaximized | Qt::WindowFullScreen;
        const Qt::WindowStates was = static_cast<QWindowStateChangeEvent*>(e)->oldState();
        if ((was & whole) && !(windowState() & (whole | Qt::WindowMinimized))) refit_->Arm();
    }
    return result;
}

void TA_QXR_MAINForm::FormActivate() {
    // Runs once: later activations before the connection is made must not
    // build the menus a second time.
    if (!FirstActiveFlg || activationDone_) return;
    activationDone_ = true;
    setWindowTitle(AppTitle);
    setPanelRWidth(0);
    FRM_WK_ClearFrame = new TFRM_WK_ClearFrame(this);
    PlaceWorkFrame(FRM_WK_ClearFrame);
    MenuFrameCreate();
    MenuPanelShow(Panel_Menu_Book);
    TabColorSet(TabPanel_Book, TabImage_Book, "Book", TabLabel_Book);
    ciRestartSW = false;
    Panel2->setEnabled(false);
    FormActiveTimer->start();
    // Already on the screen: show the menus just built, then go on.
    if (windowHandle() && windowHandle()->isExposed()) {
        repaint();
        ChainAfterPaint();
    }
}

void TA_QXR_MAINForm::ChainAfterPaint() {
    if (!FormActiveTimer || !FormActiveTimer->isActive()) return;
    FormActiveTimer->stop();
    QTimer::singleShot(0, this, &TA_QXR_MAINForm::FormActiveTimerTimer);
}

// ---- menus and tabs -------------------------------------------------------------------

void TA_QXR_MAINForm::MenuFrameCreate() {
    auto put = [](QFrame* panel, QWidget* frame, bool right = false) {
        auto* l = static_cast<QHBoxLayout*>(panel->layout());
        if (right) l->addStretch(1);
        l->addWidget(frame);
    };
    FRM_Menu_HomeFrame = new TFRM_Menu_HomeFrame(this);
    put(Panel_Menu_Home, FRM_Menu_HomeFrame);
    FRM_Menu_BookFrame = new TFRM_Menu_BookFrame(this);
    put(Panel_Menu_Book, FRM_Menu_BookFrame);
    FRM_Menu_USNFrame = new TFRM_Menu_USNFrame(this);
    put(Panel_Menu_USN, FRM_Menu_USNFrame);
    FRM_Menu_SSFrame = new TFRM_Menu_SSFrame(this);
    put(Panel_Menu_SS, FRM_Menu_SSFrame);
    FRM_Menu_IRAIFrame = new TFRM_Menu_IRAIFrame(this);
    put(Panel_Menu_IRAI, FRM_Menu_IRAIFrame);
    FRM_Menu_SUMFrame = new TFRM_Menu_SUMFrame(this);
    put(Panel_Menu_SUM, FRM_Menu_SUMFrame);
    FRM_Menu_INFFrame = new TFRM_Menu_INFFrame(this);
    put(Panel_Menu_INF, FRM_Menu_INFFrame, true);
    plButton_SI->raise();
}

void TA_QXR_MAINForm::MenuPanelShow(QFrame* panel) {
    for (QFrame* p : {Panel_Menu_Home, Panel_Menu_Book, Panel_Menu_USN, Panel_Menu_SS, Panel_Menu_IRAI,
                      Panel_Menu_SUM, Panel_Menu_INF})
        p->hide();
    if (!panel) return;
    panel->setGeometry(Panel_Menu->rect());
    panel->show();
    plButton_SI->raise();
}

void TA_QXR_MAINForm::TabColorSet(QFrame* panel, QLabel* image, const QString& key, QLabel* label) {
    for (TTabPanel* t : {TabPanel_Home, TabPanel_Book, TabPanel_IRAI, TabPanel_USN, TabPanel_SS, TabPanel_SUM}) {
        setBg(t, Qt::black);
        setFg(t->label(), Qt::white);
        t->image()->hide();
    }
    setBg(panel, QColor(198, 217, 241));
    setFg(label, Qt::black);
    image->clear();
    image->show();
    TabColors c;
    if (!TabColorsFor(key, c)) return;
    image->setPixmap(VerticalGradientPixmap(panel->size(), c.top, Qt::white));
    if (FRM_WK_ClearFrame) {
        FRM_WK_ClearFrame->setColor(c.top);
        FRM_WK_ClearFrame->setLineColor(c.line);
    }
}

void TA_QXR_MAINForm::TabHoverSet(QFrame* panel, QLabel* image, QLabel* label) {
    if (panel->palette().color(QPalette::Window) != QColor(Qt::black)) return;
    image->clear();
    image->show();
    setFg(label, Qt::black);
    image->setPixmap(VerticalGradientPixmap(panel->size(), QColor(255, 128, 64), Qt::white));
}

void TA_QXR_MAINForm::TabHoverClear(QFrame* panel, QLabel* image, QLabel* label) {
    if (panel->palette().color(QPalette::Window) != QColor(Qt::black)) return;
    setFg(label, Qt::white);
    image->hide();
}

void TA_QXR_MAINForm::tabClick(TTabPanel* tab, const QString& showKey, QFrame* menuPanel,
                               const QString& colorKey) {
    FrameShow_WkArea(showKey);
    MenuPanelShow(menuPanel);
    TabColorSet(tab, tab->image(), colorKey, tab->label());
    SetStatusText(0, QString());
    SetStatusText(1, QString());
    // Re-read the company information (without the seal picture).
    if (UBRAData && UBRAData->UbraIBDatabase.connected()) {
        try {
            DataGet_SI(false);
        } catch (const std::exception&) {
            // The previous record image stays; the tab switch goes on.
        }
    }
    TabColors c;
    if (TabColorsFor(colorKey, c) && c.setSI) {
        plButton_SI->setGradientStart(Qt::white);
        plButton_SI->setGradientEnd(c.siEnd);
    }
}

void TA_QXR_MAINForm::TabPanel_HomeClick() { tabClick(TabPanel_Home, "HOME", Panel_Menu_Home, "Home"); }
void TA_QXR_MAINForm::TabPanel_BookClick() { tabClick(TabPanel_Book, "BOOK", Panel_Menu_Book, "Book"); }
void TA_QXR_MAINForm::TabPanel_IRAIClick() { tabClick(TabPanel_IRAI, "IRAI", Panel_Menu_IRAI, "IRAI"); }
void TA_QXR_MAINForm::TabPanel_USNClick() { tabClick(TabPanel_USN, "USN", Panel_Menu_USN, "USN"); }
void TA_QXR_MAINForm::TabPanel_SSClick() { tabClick(TabPanel_SS, "SS", Panel_Menu_SS, "SS"); }
void TA_QXR_MAINForm::TabPanel_SUMClick() { tabClick(TabPanel_SUM, "SUM", Panel_Menu_SUM, "SUM"); }

// ---- navigation ------------------------------------------------------------------------

void TA_QXR_MAINForm::PlaceWorkFrame(QWidget* frame) {
    frame->setParent(Panel_Wk);
    frame->setProperty(kClientAlign, true);
    frame->setGeometry(Panel_Wk->rect());
    BringToFront(frame);
}

bool TA_QXR_MAINForm::OpenWorkFrame(const QString& tab, TWorkFrame*& slot,
                                    const std::function<TWorkFrame*()>& create,
                                    const std::function<void(TWorkFrame*)>& start) {
    if (slot || !create) return false;
    FrameDown_WkArea(tab);
    TWorkFrame* f = create();
    slot = f;
    PlaceWorkFrame(f);
    if (start) start(f);
    return true;
}

bool TA_QXR_MAINForm::OpenWorkFrame(const QString& tab, const QString& id, QWidget* owner) {
    const WorkFrameEntry* e = FindWorkFrame(id);
    if (!e || !e->create) return false;
    return OpenWorkFrame(
        tab, WorkFrame(id), [e, owner, this] { return e->create(owner ? owner : this); }, e->start);
}

void TA_QXR_MAINForm::FrameDown_WkArea(const QString& pTab) {
    if (WorkFrame("FRM_WK_Home_System_NEWFrame")) FreeFrame(WorkFrame("FRM_WK_Home_System_NEWFrame"));
    else if (WorkFrame("FRM_WK_Home_EnvironFrame")) FreeFrame(WorkFrame("FRM_WK_Home_EnvironFrame"));
    for (const char* tab : kNavigationTabs) {
        if (pTab != tab && pTab != "ALL") continue;
        for (const WorkFrameEntry* e : FramesOfTab(tab)) {
            TWorkFrame*& slot = WorkFrame(e->id);
            if (!slot) continue;
            if (e->closeBeforeFree) slot->FRM_Close();
            FreeFrame(slot);
            break;
        }
    }
}

void TA_QXR_MAINForm::FrameShow_WkArea(const QString& pTab) {
    if (WorkFrame("FRM_WK_Home_System_NEWFrame")) {
        WorkFrame("FRM_WK_Home_System_NEWFrame")->lower();
        WorkFrame("FRM_WK_Home_System_NEWFrame")->show();
    }
    if (FRM_WK_ClearFrame) BringToFront(FRM_WK_ClearFrame);
    if (Y_OnePointHelpForm) Y_OnePointHelpForm->OnePointHide();

    if (pTab == "HOME" || pTab == "ALL") {
        if (WorkFrame("FRM_WK_Home_System_NEWFrame")) BringToFront(WorkFrame("FRM_WK_Home_System_NEWFrame"));
        else if (WorkFrame("FRM_WK_Home_EnvironFrame")) BringToFront(WorkFrame("FRM_WK_Home_EnvironFrame"));
        // The home tab's default screen is the system hub.
        else if (pTab == "HOME" && FRM_Menu_HomeFrame) FRM_Menu_HomeFrame->FormFieldClear();
        else if (FRM_WK_ClearFrame) BringToFront(FRM_WK_ClearFrame);
    }
    for (const char* tab : kNavigationTabs) {
        const QString key = tab;
        if (pTab != key && pTab != "ALL") continue;
        TWorkFrame* found = nullptr;
        for (const WorkFrameEntry* e : FramesOfTab(tab))
            if (TWorkFrame* f = WorkFrame(e->id)) {
                found = f;
                break;
            }
        if (found) {
            if (key == "BOOK") found->SaveDK = "D";
            BringToFront(found);
            continue;
        }
        if (key == "BOOK" && FRM_Menu_BookFrame) FRM_Menu_BookFrame->SpeedButton_Book_CustClick();
        else if (key == "USN" && FRM_Menu_USNFrame) FRM_Menu_USNFrame->SpeedButton_USN_SeikyuClick();
        else if (key == "SS" && FRM_Menu_SSFrame) FRM_Menu_SSFrame->SpeedButton_SS_ShiharaiClick();
        else if (key == "IRAI" && FRM_Menu_IRAIFrame) FRM_Menu_IRAIFrame->SpeedButton_SS_SagyoIraiClick();
        else if (key == "SUM" && FRM_Menu_SUMFrame) FRM_Menu_SUMFrame->SpeedButton_SUM_SeikyuRankClick();
        else if (key == "INF" && FRM_Menu_INFFrame) FRM_Menu_INFFrame->SpeedButton1Click();
    }
    if (Panel28->isVisible()) Panel28->raise();
}

// ---- side panel ------------------------------------------------------------------------------

int TA_QXR_MAINForm::ZoomValue(int n) { return ::dovra::ZoomValue(n); }

void TA_QXR_MAINForm::setPanelRWidth(int w) { Panel_R->setFixedWidth(w); }

void TA_QXR_MAINForm::SetLedgerMenuEnabled(bool enabled) {
    if (FRM_Menu_BookFrame)
        for (QToolButton* b : {FRM_Menu_BookFrame->SpeedButton_Book_Cust, FRM_Menu_BookFrame->SpeedButton_Book_Supplier,
                               FRM_Menu_BookFrame->SpeedButton_Book_Goods})
            b->setEnabled(enabled);
    SpeedButton_SI->setEnabled(enabled);
}

void TA_QXR_MAINForm::SpeedButton_SIClick() {
    if (!Panel_R->isHidden()) {
        Animate_Flg_RIGHT = false;
        SpeedButton_SI->setText(kSIClosed);
    } else {
        Panel_R->show();
        Animate_Flg_RIGHT = true;
        SpeedButton_SI->setText(kSIOpen);
    }
    Timer1->start();
}

void TA_QXR_MAINForm::Timer1Timer() {
    const int target = ZoomValue(254);
    const int w = Panel_R->width();
    if (Animate_Flg_RIGHT) {
        if (w > target) {
            setPanelRWidth(target);
            Timer1->stop();
        } else {
            setPanelRWidth(w + 10);
        }
    } else {
        if (w <= 0) {
            setPanelRWidth(0);
            Timer1->stop();
            Panel_R->hide();
        } else {
            setPanelRWidth(qMax(0, w - 10));
        }
    }
}

// The dialogs of the side panel (company information, postal-code update,
// CSV import, network settings, about box) open from these handlers; the
// company information, the CSV import, the network settings and the about
// box as the hubs open them.
void TA_QXR_MAINForm::SpeedButton2Click() { HubCompanyInfo(this, 1); }

void TA_QXR_MAINForm::SpeedButton8Click() {
    if (!InternetAvailable()) {
        ShowMsgBox(kNoInternet);
        return;
    }
    (new TUpdate_Zip_Form(this))->exec();
}

void TA_QXR_MAINForm::SpeedButton9Click() { HubImport(this); }

void TA_QXR_MAINForm::SpeedButton24Click() { HubNetwork(this); }

void TA_QXR_MAINForm::SpeedButton21Click() {
    if (!InternetAvailable()) {
        ShowMsgBox(kNoInternet);
        return;
    }
    ShellOpen(kMakerWebURL + kManualPath, [] { ShowMsgBox(kMsgNoBrowser); });
}

QString TA_QXR_MAINForm::InquiryMailLink() {
    return "mailto:" + kMakerInquiryMail + "?subject=" + AppTitle + "　問合せ" + "&body=" +
           "【お問合せ】   製品名:" + AppTitle + " / " + "バージョン:" + kProgramVersion + "%0d%0a%0d%0a" +
           "   お客様のお名前 :%20%20%20%20" + "%0d%0a%0d%0a" + "   --- お問合せ内容を下記にご記入ください ---%0d%0a";
}

void TA_QXR_MAINForm::SpeedButton3Click() {
    ShellOpen(InquiryMailLink(), [] { ShowMsgBox("メーラーを起動できません。"); });
}

void TA_QXR_MAINForm::SpeedButton_aboutClick() { HubAbout(this); }

}  // namespace dovra
