// The main window's navigation contract, tab colours, side panel, hints and
// the single-instance guard across two processes.
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "shell/A_QXR_MAIN.h"
#include "core/ui/FRM_WK_ClearFrame.h"
#include "core/ui/MenuButtonPanel.h"
#include "shell/menus/FRM_Menu_BookFrame.h"
#include "shell/menus/FRM_Menu_INFFrame.h"
#include "shell/menus/FRM_WK_Home_System_NEWFrame.h"
#include "shell/ScreenTable.h"
#include "ledgers/ui/FRM_WK_Book_CustMainFrame.h"
#include "core/ui/TListFrame.h"
#include "core/ui/ShellPort.h"
#include "platform/ui/Shell.h"
#include "platform/ui/SingleInstance.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <cstdlib>
#include <sys/stat.h>

namespace dovra {
namespace {

class FakeFrame : public TWorkFrame {
public:
    explicit FakeFrame(int* closes) : closes_(closes) {}
    void FRM_Close() override { ++*closes_; }

private:
    int* closes_;
};

using test::FlushDeletes;

// A data root with a connected database: the ledger menu's buttons open
// real list frames.
class MainWindowTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        ZoomRate = 100;
        w_ = new TA_QXR_MAINForm();
        w_->resize(1350, 703);
        w_->FormActivate();
        w_->FormActiveTimer->stop();  // no database here
    }
    void TearDown() override {
        delete w_;
        FlushDeletes();
        ZoomRate = 100;
        DataRootFixture::TearDown();
    }
    // A fake frame in `slot`, placed in the work area.
    QPointer<TWorkFrame> Put(TWorkFrame*& slot, int* closes) {
        auto* f = new FakeFrame(closes);
        slot = f;
        w_->PlaceWorkFrame(f);
        return f;
    }
    static QColor Bg(QWidget* w) { return w->palette().color(QPalette::Window); }
    static QColor Fg(QWidget* w) { return w->palette().color(QPalette::WindowText); }
    // The top row of a gradient picture (within rounding of the gradient).
    static bool TopIs(QLabel* image, const QColor& c) {
        QImage img = image->pixmap().toImage();
        if (img.isNull()) return false;
        QColor p = img.pixelColor(5, 0);
        return std::abs(p.red() - c.red()) <= 8 && std::abs(p.green() - c.green()) <= 8 &&
               std::abs(p.blue() - c.blue()) <= 8;
    }

    TA_QXR_MAINForm* w_ = nullptr;
};

TEST_F(MainWindowTest, FrameDownFreesOneFrameOfTheKeyAndCallsFrmCloseWhereTheTableSays) {
    struct Case {
        const char* key;
        TWorkFrame** slot;
        bool closeCalled;
    };
    const Case cases[] = {
        {"BOOK", &WorkFrame("FRM_WK_Book_SupplierMainFrame"), true},  {"BOOK", &WorkFrame("FRM_WK_Book_GoodsMainFrame"), true},
        {"USN", &WorkFrame("FRM_WK_USN_NyukinYoteiFrame"), false},    {"SS", &WorkFrame("FRM_WK_SS_ShiharaiMain_SupplierFrame"), true},
        {"SS", &WorkFrame("FRM_WK_SS_ShiharaiYoteiFrame"), false},    {"IRAI", &WorkFrame("FRM_WK_SS_SagyoIraiMainFrame"), true},
        {"SUM", &WorkFrame("FRM_WK_Sum_KikanSyukeiFrame"), false},    {"INF", &WorkFrame("FRM_WK_INF_MAINFrame"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(reinterpret_cast<uintptr_t>(c.slot)));
        int closes = 0, otherCloses = 0;
        QPointer<TWorkFrame> f = Put(*c.slot, &closes);
        // A frame of another tab stays.
        TWorkFrame*& otherSlot =
            QString(c.key) == "USN" ? WorkFrame("FRM_WK_Sum_SeikyuRankFrame") : WorkFrame("FRM_WK_USN_SeikyuMainFrame");
        QPointer<TWorkFrame> other = Put(otherSlot, &otherCloses);

        w_->FrameDown_WkArea(c.key);
        EXPECT_EQ(*c.slot, nullptr);
        EXPECT_EQ(closes, c.closeCalled ? 1 : 0);
        EXPECT_FALSE(f.isNull() ? false : f->isVisible());
        FlushDeletes();
        EXPECT_TRUE(f.isNull());
        EXPECT_EQ(otherSlot, other.data());
        EXPECT_FALSE(other.isNull());
        EXPECT_EQ(otherCloses, 0);
        w_->FrameDown_WkArea("ALL");
        FlushDeletes();
    }
}

TEST_F(MainWindowTest, PickersAreMadeOnceAsChildrenOfTheWindowAndTheWindowIsTheShellPort) {
    EXPECT_EQ(ShellPort(), static_cast<TShellPort*>(w_));
    QDialog* p = Picker(kPickerCust);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->parentWidget(), w_);
    EXPECT_EQ(Picker(kPickerCust), p);
    EXPECT_EQ(Master_Cust_KensakuForm, p);
    EXPECT_EQ(Picker("NoSuchPicker"), nullptr);
    ShellHint("hint");
    EXPECT_EQ(w_->StatusText(1), "hint");
}

TEST_F(MainWindowTest, FrameDownFreesOnlyTheFirstFrameInTableOrderPerCall) {
    int c1 = 0, c2 = 0;
    QPointer<TWorkFrame> cust = Put(WorkFrame("FRM_WK_Book_CustMainFrame"), &c1);
    QPointer<TWorkFrame> goods = Put(WorkFrame("FRM_WK_Book_GoodsMainFrame"), &c2);
    w_->FrameDown_WkArea("BOOK");
    FlushDeletes();
    EXPECT_TRUE(cust.isNull());
    EXPECT_EQ(c1, 1);
    EXPECT_EQ(WorkFrame("FRM_WK_Book_GoodsMainFrame"), goods.data());
    EXPECT_EQ(c2, 0);
}

TEST_F(MainWindowTest, HomeFramesGoOnEveryCallOnePerCall) {
    int n = 0;
    QPointer<TWorkFrame> hub = Put(WorkFrame("FRM_WK_Home_System_NEWFrame"), &n);
    QPointer<TWorkFrame> env = Put(WorkFrame("FRM_WK_Home_EnvironFrame"), &n);
    QPointer<TWorkFrame> usn = Put(WorkFrame("FRM_WK_USN_SeikyuMainFrame"), &n);
    w_->FrameDown_WkArea("SUM");
    FlushDeletes();
    EXPECT_TRUE(hub.isNull());
    EXPECT_FALSE(env.isNull());
    w_->FrameDown_WkArea("BOOK");
    FlushDeletes();
    EXPECT_TRUE(env.isNull());
    EXPECT_EQ(WorkFrame("FRM_WK_Home_EnvironFrame"), nullptr);
    EXPECT_FALSE(usn.isNull());
    EXPECT_EQ(n, 0);  // Home frames have no close routine called
}

TEST_F(MainWindowTest, AllFreesOneFrameOfEveryKey) {
    int n = 0;
    QPointer<TWorkFrame> a = Put(WorkFrame("FRM_WK_Book_KoujiMainFrame"), &n);
    QPointer<TWorkFrame> b = Put(WorkFrame("FRM_WK_USN_NyukinKeshikomiFrame"), &n);
    QPointer<TWorkFrame> c = Put(WorkFrame("FRM_WK_Sum_GRAPH01Frame"), &n);
    w_->FrameDown_WkArea("ALL");
    FlushDeletes();
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(c.isNull());
    EXPECT_EQ(n, 1);  // only the BOOK frame has FRM_Close called
}

TEST_F(MainWindowTest, FrameShowBringsBackTheExistingLedgerFrameInViewMode) {
    int n = 0;
    QPointer<TWorkFrame> goods = Put(WorkFrame("FRM_WK_Book_GoodsMainFrame"), &n);
    goods->SaveDK = "K";
    QPointer<TWorkFrame> usn = Put(WorkFrame("FRM_WK_USN_SeikyuMainFrame"), &n);  // now in front
    w_->TabPanel_BookClick();
    EXPECT_EQ(goods->SaveDK, "D");
    EXPECT_EQ(w_->Panel_Wk->children().last(), goods.data());
    EXPECT_EQ(WorkFrame("FRM_WK_Book_GoodsMainFrame"), goods.data());
    EXPECT_FALSE(usn.isNull());
    // The customer button was not pressed: its panel keeps the normal colour.
    EXPECT_FALSE(FRM_Menu_BookFrame->plButton_Book_Cust->framed());
}

TEST_F(MainWindowTest, FrameShowWithoutLedgerFramePressesTheCustomerButton) {
    int n = 0;
    QPointer<TWorkFrame> usn = Put(WorkFrame("FRM_WK_USN_SeikyuMainFrame"), &n);
    ASSERT_EQ(WorkFrame("FRM_WK_Book_CustMainFrame"), nullptr);
    w_->FrameShow_WkArea("BOOK");
    EXPECT_TRUE(FRM_Menu_BookFrame->plButton_Book_Cust->framed());
    EXPECT_EQ(FRM_Menu_BookFrame->plButton_Book_Cust->gradientEnd(), QColor(255, 206, 157));
    EXPECT_FALSE(FRM_Menu_BookFrame->plButton_Book_Goods->framed());
    // The customer ledger is created in front of everything else.
    ASSERT_NE(WorkFrame("FRM_WK_Book_CustMainFrame"), nullptr);
    EXPECT_EQ(w_->Panel_Wk->children().last(), static_cast<QObject*>(WorkFrame("FRM_WK_Book_CustMainFrame")));
    EXPECT_EQ(WorkFrame("FRM_WK_USN_SeikyuMainFrame"), usn.data());
}

TEST_F(MainWindowTest, OpenWorkFrameCreatesOnceAndFreesThePreviousFrameOfItsTab) {
    int n = 0;
    QPointer<TWorkFrame> cust = Put(WorkFrame("FRM_WK_Book_CustMainFrame"), &n);
    int created = 0;
    auto make = [&] {
        ++created;
        return new FakeFrame(&n);
    };
    EXPECT_TRUE(w_->OpenWorkFrame("BOOK", WorkFrame("FRM_WK_Book_GoodsMainFrame"), make));
    FlushDeletes();
    EXPECT_TRUE(cust.isNull());
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(w_->OpenWorkFrame("BOOK", WorkFrame("FRM_WK_Book_GoodsMainFrame"), make));
    EXPECT_EQ(created, 1);
    EXPECT_EQ(WorkFrame("FRM_WK_Book_GoodsMainFrame")->parentWidget(), w_->Panel_Wk);
    EXPECT_EQ(WorkFrame("FRM_WK_Book_GoodsMainFrame")->geometry(), w_->Panel_Wk->rect());
    // A kind that is not available yet leaves the work area alone.
    EXPECT_FALSE(w_->OpenWorkFrame("BOOK", WorkFrame("FRM_WK_Book_KoujiMainFrame"), {}));
    EXPECT_NE(WorkFrame("FRM_WK_Book_GoodsMainFrame"), nullptr);
}

TEST_F(MainWindowTest, EachTabShowsItsMenuAndOpensItsDefaultScreen) {
    struct Case {
        TTabPanel* TA_QXR_MAINForm::*tab;
        QFrame* TA_QXR_MAINForm::*menu;
        const char* frame;
    };
    const Case cases[] = {
        {&TA_QXR_MAINForm::TabPanel_Home, &TA_QXR_MAINForm::Panel_Menu_Home, "FRM_WK_Home_System_NEWFrame"},
        {&TA_QXR_MAINForm::TabPanel_IRAI, &TA_QXR_MAINForm::Panel_Menu_IRAI, "FRM_WK_SS_SagyoIraiMainFrame"},
        {&TA_QXR_MAINForm::TabPanel_SS, &TA_QXR_MAINForm::Panel_Menu_SS, "FRM_WK_SS_ShiharaiMain_SupplierFrame"},
        {&TA_QXR_MAINForm::TabPanel_Book, &TA_QXR_MAINForm::Panel_Menu_Book, "FRM_WK_Book_CustMainFrame"},
    };
    w_->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        emit (w_->*c.tab)->clicked();  // as a mouse release on the tab
        QApplication::processEvents();
        EXPECT_TRUE((w_->*c.menu)->isVisible());
        ASSERT_NE(WorkFrame(c.frame), nullptr);
        EXPECT_TRUE(WorkFrame(c.frame)->isVisible());
        EXPECT_EQ(w_->Panel_Wk->children().last(), static_cast<QObject*>(WorkFrame(c.frame)));
    }
    // Back to the home tab: the hub went with the ledger menu's FrameDown, so a new one opens.
    emit w_->TabPanel_Home->clicked();
    ASSERT_NE(WorkFrame("FRM_WK_Home_System_NEWFrame"), nullptr);
    // Clicking the payment tab again brings the payment list back, not a new one.
    TWorkFrame* pay = WorkFrame("FRM_WK_SS_ShiharaiMain_SupplierFrame");
    emit w_->TabPanel_SS->clicked();
    EXPECT_EQ(WorkFrame("FRM_WK_SS_ShiharaiMain_SupplierFrame"), pay);
    EXPECT_EQ(w_->Panel_Wk->children().last(), static_cast<QObject*>(pay));
    w_->hide();
}

// What of `w`'s children (buttons and labels shown) lie over one another;
// empty when none does.
std::string OverlappingChildren(QWidget* w) {
    QList<QWidget*> shown;
    for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(w) && (qobject_cast<QAbstractButton*>(c) || qobject_cast<QLabel*>(c))) shown << c;
    std::string out;
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                out += (shown[i]->objectName() + "/" + shown[j]->objectName() + " ").toStdString();
    return out;
}

// The scroll area a page lies in.
QScrollArea* ScrollAreaOf(QWidget* page) {
    for (QWidget* p = page ? page->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* a = qobject_cast<QScrollArea*>(p)) return a;
    return nullptr;
}

// Whether `w` lies whole in the part of its scroll area's page in view once
// the area has scrolled to it.
bool ScrollsIntoView(QScrollArea* area, QWidget* w) {
    if (!area || !w) return false;
    area->ensureWidgetVisible(w, 0, 0);
    QApplication::processEvents();
    const QRect inView(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
    return area->viewport()->rect().contains(inView);
}

// At its smallest the window still shows the tabs, the menu, a screen's
// commands, heading and conditions and a few rows of its list: it is made
// no lower than a work area of 300 (the screens in the work area are placed
// by hand and ask nothing of the window, which went down to its tab bar,
// menu and status bar, 119 pixels). Each tab's screen gets at least the
// height its layout needs; the kana index of a list lower than its buttons
// and the side panel scroll, their buttons keeping their height.
TEST_F(MainWindowTest, AtItsSmallestEveryScreenKeepsItsLayout) {
    w_->show();
    w_->resize(1, 1);
    QApplication::processEvents();
    EXPECT_EQ(w_->width(), 936);
    EXPECT_EQ(w_->Panel_Wk->height(), 300);
    emit w_->SpeedButton_SI->clicked();  // the side panel open too
    for (int i = 0; i < 40 && w_->Timer1->isActive(); ++i) w_->Timer1Timer();
    for (TTabPanel* tab : {w_->TabPanel_Home, w_->TabPanel_Book, w_->TabPanel_IRAI, w_->TabPanel_USN,
                           w_->TabPanel_SS, w_->TabPanel_SUM}) {
        SCOPED_TRACE(tab->objectName().toStdString());
        emit tab->clicked();
        QApplication::processEvents();
        QWidget* front = w_->Panel_Wk->childAt(w_->Panel_Wk->rect().center());
        while (front && front->parentWidget() != w_->Panel_Wk) front = front->parentWidget();
        ASSERT_NE(front, nullptr);
        EXPECT_LE(front->minimumSizeHint().height(), front->height()) << front->objectName().toStdString();
        if (auto* list = qobject_cast<TListFrame*>(front)) {
            TStringGrid* g = list->SStringGrid;
            EXPECT_GE(g->viewport()->height() / g->DefaultRowHeight(), 3) << front->objectName().toStdString();
            if (list->Panel_Index) {
                EXPECT_EQ(OverlappingChildren(list->Panel_Index), "");
                for (QToolButton* b : list->IndexButtons()) EXPECT_GE(b->height(), 22);
                EXPECT_TRUE(ScrollsIntoView(ScrollAreaOf(list->Panel_Index), list->SpeedButton_Else));
            }
        }
    }
    QWidget* side = w_->Panel_R->findChild<QWidget*>("Panel_R_Contents");
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(w_->Panel_R->width(), 254);
    EXPECT_EQ(OverlappingChildren(side), "");
    for (QToolButton* b : {w_->SpeedButton2, w_->SpeedButton8, w_->SpeedButton9, w_->SpeedButton24,
                           w_->SpeedButton21, w_->SpeedButton3, w_->SpeedButton_about}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_EQ(b->height(), 32);
        EXPECT_TRUE(ScrollsIntoView(ScrollAreaOf(side), b));
    }
    w_->hide();
}

// The hubs of the home tab and of the info menu in a low or narrow window:
// the smallest, 936 x 450 at 100 % and 1364 x 650 at 125 % (1091 x 520).
// Each page keeps its headings and buttons apart, as laid out, and scrolls
// to its last button (the headings lay over the buttons, pressed together
// into the height there was).
TEST_F(MainWindowTest, HubPagesScrollInsteadOfPressingTheirButtonsTogether) {
    const QSize sizes[] = {{1, 1}, {936, 450}, {1091, 520}};
    w_->show();
    for (const QSize& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        w_->resize(size);
        emit w_->TabPanel_Home->clicked();
        QApplication::processEvents();
        auto* hub = qobject_cast<TFRM_WK_Home_System_NEWFrame*>(WorkFrame("FRM_WK_Home_System_NEWFrame"));
        ASSERT_NE(hub, nullptr);
        struct Page {
            const char* name;
            const char* last;  // its last button
        };
        const Page pages[] = {{"TabSheet1", "SpeedButton_about"}, {"TabSheet2", "SpeedButton36"},
                              {"TabSheet3", "SpeedButton23"}};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(pages[i].name);
            hub->SelectPage(i);
            QApplication::processEvents();
            auto* page = hub->findChild<QWidget*>(pages[i].name);
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(page->isVisible());
            EXPECT_GE(page->height(), page->minimumSizeHint().height());
            EXPECT_GE(page->width(), page->minimumSizeHint().width());
            EXPECT_EQ(OverlappingChildren(page), "");
            EXPECT_TRUE(ScrollsIntoView(ScrollAreaOf(page), hub->Button(pages[i].last)));
        }
        FRM_Menu_INFFrame->SpeedButton1->click();
        QApplication::processEvents();
        auto* inf = qobject_cast<TFRM_WK_INF_MAINFrame*>(WorkFrame("FRM_WK_INF_MAINFrame"));
        ASSERT_NE(inf, nullptr);
        auto* page = inf->findChild<QWidget*>("Panel_Main");
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible());
        EXPECT_GE(page->height(), page->minimumSizeHint().height());
        EXPECT_EQ(OverlappingChildren(page), "");
        EXPECT_TRUE(ScrollsIntoView(ScrollAreaOf(page), inf->Button("SpeedButton8")));
        w_->FrameDown_WkArea("INF");
        FlushDeletes();
    }
    // Where the page has the room, it is as it was: no scroll bar.
    w_->resize(1350, 703);
    emit w_->TabPanel_Home->clicked();
    QApplication::processEvents();
    auto* hub = qobject_cast<TFRM_WK_Home_System_NEWFrame*>(WorkFrame("FRM_WK_Home_System_NEWFrame"));
    ASSERT_NE(hub, nullptr);
    QScrollArea* area = ScrollAreaOf(hub->findChild<QWidget*>("TabSheet1"));
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    w_->hide();
}

// Tab stays in the screen shown: the menu buttons and the side panel's
// buttons are pressed with the mouse and show no focus, and the screens of
// the other tabs lie hidden under it, so a Tab that reached any of them
// would leave the user nowhere to be seen (Enter there would open another
// screen, typing would change a screen not shown).
TEST_F(MainWindowTest, TabStopsAreOnlyInTheWorkArea) {
    w_->show();
    emit w_->SpeedButton_SI->clicked();  // the side panel open too
    QApplication::processEvents();
    // Twice round: the second time every tab's screen is open under the one shown.
    for (int round = 0; round < 2; ++round)
        for (TTabPanel* tab : {w_->TabPanel_Home, w_->TabPanel_Book, w_->TabPanel_IRAI, w_->TabPanel_USN,
                               w_->TabPanel_SS, w_->TabPanel_SUM}) {
            emit tab->clicked();
            QApplication::processEvents();
            QWidget* front = w_->Panel_Wk->childAt(w_->Panel_Wk->rect().center());
            while (front && front->parentWidget() != w_->Panel_Wk) front = front->parentWidget();
            ASSERT_NE(front, nullptr) << tab->objectName().toStdString();
            QStringList outside;
            for (QWidget* x : w_->findChildren<QWidget*>())
                if (x->isVisible() && x->isEnabled() && (x->focusPolicy() & Qt::TabFocus) && !front->isAncestorOf(x))
                    outside << x->objectName() + "(" + x->metaObject()->className() + ")";
            EXPECT_EQ(outside.join(", ").toStdString(), "") << tab->objectName().toStdString();
        }
    w_->hide();
}

// No key stays with a screen that is hidden: leaving a tab takes the focus
// into the screen shown, and coming back gives the screen the widget that
// had it.
TEST_F(MainWindowTest, TheFocusGoesWithTheScreenShown) {
    w_->show();
    emit w_->TabPanel_Book->clicked();
    QApplication::processEvents();
    auto* cust = qobject_cast<TListFrame*>(WorkFrame("FRM_WK_Book_CustMainFrame"));
    ASSERT_NE(cust, nullptr);
    cust->KensakuWord_Edit->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(w_->focusWidget(), cust->KensakuWord_Edit);
    QWidget* sumFocus = nullptr;
    for (int round = 0; round < 2; ++round) {
        emit w_->TabPanel_SUM->clicked();
        QApplication::processEvents();
        TWorkFrame* sum = WorkFrame("FRM_WK_Sum_SeikyuRankFrame");
        ASSERT_NE(sum, nullptr);
        QWidget* f = w_->focusWidget();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(sum->isAncestorOf(f) && f->isVisible()) << f->objectName().toStdString();
        if (round == 0) {
            sumFocus = f->nextInFocusChain();
            while (!(sumFocus->focusPolicy() & Qt::TabFocus) || !sum->isAncestorOf(sumFocus) || !sumFocus->isVisible())
                sumFocus = sumFocus->nextInFocusChain();
            sumFocus->setFocus();
        } else {
            EXPECT_EQ(f, sumFocus);  // as it was left
        }
        emit w_->TabPanel_Book->clicked();
        QApplication::processEvents();
        EXPECT_EQ(w_->focusWidget(), cust->KensakuWord_Edit);
    }
    // The home hub has no stop (its buttons take no focus): the focus leaves
    // the hidden list all the same, and Return opens nothing there.
    cust->SStringGrid->setFocus();
    QApplication::processEvents();
    emit w_->TabPanel_Home->clicked();
    QApplication::processEvents();
    QWidget* f = w_->focusWidget();
    EXPECT_TRUE(f && f->isVisible()) << (f ? f->objectName().toStdString() : "none");
    EXPECT_FALSE(cust->isAncestorOf(f));
    w_->hide();
}

TEST_F(MainWindowTest, TabColoursFollowTheSelectedTab) {
    struct Case {
        std::function<void(TA_QXR_MAINForm*)> click;
        TTabPanel* TA_QXR_MAINForm::*tab;
        QColor clear, line, siEnd;
    };
    const QColor inactive = GradientInactiveCaptionColor();
    const Case cases[] = {
        {&TA_QXR_MAINForm::TabPanel_USNClick, &TA_QXR_MAINForm::TabPanel_USN, inactive, QColor(0, 128, 192), inactive},
        {&TA_QXR_MAINForm::TabPanel_SUMClick, &TA_QXR_MAINForm::TabPanel_SUM, QColor(230, 224, 236),
         QColor(102, 100, 0), QColor(230, 224, 236)},
        {&TA_QXR_MAINForm::TabPanel_BookClick, &TA_QXR_MAINForm::TabPanel_Book, QColor(206, 227, 208),
         QColor(64, 128, 128), QColor(206, 227, 208)},
        // The home tab leaves the side-panel button as it was.
        {&TA_QXR_MAINForm::TabPanel_HomeClick, &TA_QXR_MAINForm::TabPanel_Home, inactive, QColor(0, 128, 192),
         QColor(206, 227, 208)},
        // The work-request and payment tabs in their menus' colours.
        {&TA_QXR_MAINForm::TabPanel_IRAIClick, &TA_QXR_MAINForm::TabPanel_IRAI, QColor(245, 245, 220),
         QColor(128, 128, 64), QColor(245, 245, 220)},
        {&TA_QXR_MAINForm::TabPanel_SSClick, &TA_QXR_MAINForm::TabPanel_SS, QColor(228, 219, 203),
         QColor(184, 164, 112), QColor(228, 219, 203)},
    };
    for (const Case& c : cases) {
        w_->SetStatusText(1, "x");
        c.click(w_);
        TTabPanel* sel = w_->*c.tab;
        for (TTabPanel* t : {w_->TabPanel_Home, w_->TabPanel_Book, w_->TabPanel_IRAI, w_->TabPanel_USN,
                             w_->TabPanel_SS, w_->TabPanel_SUM}) {
            SCOPED_TRACE(t->objectName().toStdString());
            if (t == sel) {
                EXPECT_EQ(Bg(t), QColor(198, 217, 241));
                EXPECT_EQ(Fg(t->label()), QColor(Qt::black));
                EXPECT_FALSE(t->image()->isHidden());
                EXPECT_TRUE(TopIs(t->image(), c.clear));
            } else {
                EXPECT_EQ(Bg(t), QColor(Qt::black));
                EXPECT_EQ(Fg(t->label()), QColor(Qt::white));
                EXPECT_TRUE(t->image()->isHidden());
            }
        }
        EXPECT_EQ(FRM_WK_ClearFrame->color(), c.clear);
        EXPECT_EQ(FRM_WK_ClearFrame->lineColor(), c.line);
        EXPECT_EQ(w_->plButton_SI->gradientEnd(), c.siEnd);
        EXPECT_EQ(w_->plButton_SI->gradientStart(), QColor(Qt::white));
        EXPECT_EQ(w_->StatusText(1), "");
    }
}

TEST_F(MainWindowTest, HoverShowsTheOrangeGradientOnlyOnUnselectedTabs) {
    // Book is selected after the first activation.
    EXPECT_EQ(Bg(w_->TabPanel_Book), QColor(198, 217, 241));
    QImage before = w_->TabImage_Book->pixmap().toImage();
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    w_->TabHoverSet(w_->TabPanel_Book, w_->TabImage_Book, w_->TabLabel_Book);
    EXPECT_EQ(w_->TabImage_Book->pixmap().toImage(), before);
    w_->TabHoverClear(w_->TabPanel_Book, w_->TabImage_Book, w_->TabLabel_Book);
    EXPECT_FALSE(w_->TabImage_Book->isHidden());
    EXPECT_EQ(Fg(w_->TabLabel_Book), QColor(Qt::black));

    w_->TabHoverSet(w_->TabPanel_USN, w_->TabImage_USN, w_->TabLabel_USN);
    EXPECT_FALSE(w_->TabImage_USN->isHidden());
    EXPECT_EQ(Fg(w_->TabLabel_USN), QColor(Qt::black));
    EXPECT_TRUE(TopIs(w_->TabImage_USN, QColor(255, 128, 64)));
    EXPECT_EQ(Bg(w_->TabPanel_USN), QColor(Qt::black));  // the panel stays unselected
    w_->TabHoverClear(w_->TabPanel_USN, w_->TabImage_USN, w_->TabLabel_USN);
    EXPECT_TRUE(w_->TabImage_USN->isHidden());
    EXPECT_EQ(Fg(w_->TabLabel_USN), QColor(Qt::white));
}

TEST_F(MainWindowTest, SidePanelSlidesOpenToTheZoomedWidthAndClosed) {
    for (int zoom : {100, 120}) {
        SCOPED_TRACE(zoom);
        ZoomRate = zoom;
        const int target = 254 * zoom / 100;
        w_->SpeedButton_SIClick();
        EXPECT_TRUE(w_->Timer1->isActive());
        EXPECT_FALSE(w_->Panel_R->isHidden());
        EXPECT_EQ(w_->SpeedButton_SI->text(), "－システム・環境・ネットワーク・ヘルプ");
        int ticks = 0, widest = 0;
        while (w_->Timer1->isActive() && ticks < 100) {
            w_->Timer1Timer();
            widest = std::max(widest, w_->Panel_R->width());
            ++ticks;
        }
        EXPECT_EQ(w_->Panel_R->width(), target);
        EXPECT_GT(widest, target);  // one tick past the target before settling
        EXPECT_LT(widest, target + 10 + 1);

        w_->SpeedButton_SIClick();
        EXPECT_EQ(w_->SpeedButton_SI->text(), "＋システム・環境・ネットワーク・ヘルプ");
        ticks = 0;
        while (w_->Timer1->isActive() && ticks < 100) {
            w_->Timer1Timer();
            ++ticks;
        }
        EXPECT_EQ(w_->Panel_R->width(), 0);
        EXPECT_TRUE(w_->Panel_R->isHidden());
        EXPECT_FALSE(w_->Animate_Flg_RIGHT);
    }
}

TEST_F(MainWindowTest, HintsGoToStatusPanelOneAndLeavingClearsThem) {
    struct Case {
        QWidget* w;
        const char* hint;
    };
    const Case cases[] = {
        {w_->SpeedButton21, "PDF文書が開きます。　インターネットに接続されている必要があります。"},
        {w_->SpeedButton3, "PDF文書が開きます。　インターネットに接続されている必要があります。"},
        {w_->SpeedButton8, "郵便番号・住所を最新の状態にメンテナンスします。"},
        {w_->SpeedButton_SI, "クリックするとウィンドウが開きます。閉じるには再度クリックします。"},
        {FRM_Menu_BookFrame->SpeedButton_Book_Supplier, "作業者情報や作業者別の単価を登録します。"},
    };
    for (const Case& c : cases) {
        QEvent enter(QEvent::Enter), leave(QEvent::Leave);
        QApplication::sendEvent(c.w, &enter);
        EXPECT_EQ(w_->StatusText(1), QString::fromUtf8(c.hint));
        w_->SetStatusText(0, "0");
        QApplication::sendEvent(c.w, &leave);
        EXPECT_EQ(w_->StatusText(1), "");
        // Leaving the side-panel toggle clears panel 0 too.
        EXPECT_EQ(w_->StatusText(0), c.w == w_->SpeedButton_SI ? "" : "0");
    }
}

TEST_F(MainWindowTest, InquiryMailOpensTheDraftOrReportsThatNoMailerTookIt) {
    QStringList opened;
    bool result = true;
    ShellOpenHook prev = SetShellOpenHook([&](const QString& u) {
        opened << u;
        return result;
    });
    RecordingMessages rec;
    w_->SpeedButton3Click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].startsWith("mailto:support@velmo-products.example?subject=" + AppTitle + "　問合せ&body="));
    EXPECT_TRUE(opened[0].contains("バージョン:21.1.0%0d%0a%0d%0a"));
    EXPECT_TRUE(rec.messages.isEmpty());
    result = false;
    w_->SpeedButton3Click();
    EXPECT_EQ(rec.messages, QStringList{"メーラーを起動できません。"});
    SetShellOpenHook(prev);
}

TEST_F(MainWindowTest, LayoutMatchesTheDesign) {
    w_->show();
    QApplication::processEvents();
    EXPECT_EQ(w_->Panel2->height(), 26);
    // Six tabs of 136 x 26 from the left, in the order of a month's work.
    const TTabPanel* tabs[] = {w_->TabPanel_Home, w_->TabPanel_Book, w_->TabPanel_IRAI,
                               w_->TabPanel_USN,  w_->TabPanel_SS,   w_->TabPanel_SUM};
    const char* captions[] = {"ホーム", "台 帳", "作業依頼", "請求・入金", "支 払", "集 計"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(captions[i]);
        EXPECT_FALSE(tabs[i]->isHidden());
        EXPECT_EQ(tabs[i]->size(), QSize(136, 26));
        EXPECT_EQ(tabs[i]->x(), 136 * i);
        EXPECT_EQ(tabs[i]->label()->text(), QString::fromUtf8(captions[i]));
    }
    EXPECT_EQ(w_->Panel_Menu->height(), 73);
    EXPECT_EQ(Bg(w_->Panel_Menu), QColor(217, 237, 244));
    EXPECT_EQ(w_->plButton_SI->size(), QSize(252, 25));
    EXPECT_FALSE(w_->Panel_Menu_Book->isHidden());
    EXPECT_TRUE(w_->Panel_Menu_SS->isHidden());
    EXPECT_TRUE(w_->Panel_Menu_INF->isHidden());
    EXPECT_FALSE(w_->Panel2->isEnabled());  // until the database is connected
    EXPECT_EQ(w_->Label_Panel28->text(), "[ Dovra ] メンテナンス中・・・");
    EXPECT_EQ(w_->Panel_Version->text(), "Version 21.1.0");
    EXPECT_NE(w_->findChild<QStatusBar*>("StatusBar1"), nullptr);
    w_->hide();
}

// The window fits a 1024-pixel screen: the tabs and the version keep their
// widths and the computer name of a child machine, then the network text,
// give way; at the design width and above the tab bar is as designed, the
// computer name 240 wide and the network text taking the rest.
TEST_F(MainWindowTest, TabBarGivesWayOnA1024PixelScreenAndKeepsItsDesignAbove) {
    w_->Panel_NwSt->setText("[ネットワーク設定：子機設定]　　　　");
    w_->Label_PCNAME->setText("フルコンピュータ名：JIMUSHO-PC-02");
    const struct {
        int width;
        bool child;  // the computer name shown
        int nwst, pcname;
    } cases[] = {
        {1350, false, 414, 0}, {1350, true, 174, 240}, {1600, true, 424, 240},
        {1024, false, 88, 0},  {1024, true, 88, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        SCOPED_TRACE(c.child);
        w_->Label_PCNAME->setVisible(c.child);
        QApplication::processEvents();
        EXPECT_LE(w_->minimumSizeHint().width(), 1024);
        EXPECT_LE(w_->minimumWidth(), 1024);
        w_->resize(c.width, 703);
        w_->show();
        QApplication::processEvents();
        EXPECT_EQ(w_->width(), c.width);
        EXPECT_EQ(w_->TabPanel_SUM->geometry(), QRect(680, 0, 136, 26));
        EXPECT_EQ(w_->Panel_NwSt->geometry(), QRect(816, 0, c.nwst, 26));
        if (c.child) EXPECT_EQ(w_->Label_PCNAME->geometry(), QRect(816 + c.nwst, 0, c.pcname, 26));
        EXPECT_EQ(w_->Panel_Version->geometry(), QRect(c.width - 120, 0, 120, 26));
        // The whole text stays the label's; only its drawing is cut.
        EXPECT_EQ(w_->Panel_NwSt->text(), "[ネットワーク設定：子機設定]　　　　");
        w_->hide();
    }
}

// A child machine's network text names the server connected to: on an
// office's 1366-pixel screen it is shown whole at 100 %, the computer name
// taking what is left; at 125 % (1093 logical pixels) it has all the room
// there is. Whatever is cut shows whole in its tool tip.
TEST_F(MainWindowTest, ChildMachineNetworkTextIsShownWholeOrInItsToolTip) {
    const QString network = QStringLiteral("[ネットワーク設定：子機設定（接続先：JIMUSHO-SERVER-01）]");
    const QString pcName = QStringLiteral("フルコンピュータ名：JIMUSHO-PC-02");
    w_->Panel_NwSt->setText(network + QStringLiteral("　　"));
    w_->Label_PCNAME->setText(pcName);
    w_->Label_PCNAME->show();
    const auto tip = [](QLabel* l) {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), l->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(l, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const int whole = QFontMetrics(w_->Panel_NwSt->font()).horizontalAdvance(network);
    const struct {
        int width;
        bool networkWhole;
    } cases[] = {{1366, true}, {1093, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        w_->resize(c.width, 614);
        w_->show();
        QApplication::processEvents();
        ASSERT_EQ(w_->width(), c.width);
        const QRect nw = w_->Panel_NwSt->geometry(), pc = w_->Label_PCNAME->geometry();
        EXPECT_EQ(nw.left(), 816);
        EXPECT_EQ(nw.width() + pc.width(), c.width - 816 - 120);
        if (c.networkWhole) {
            EXPECT_GE(nw.width(), whole);
            EXPECT_LT(nw.width(), whole + 24);  // the rest is the computer name's
            EXPECT_EQ(tip(w_->Panel_NwSt), "");
            EXPECT_EQ(tip(w_->Label_PCNAME), pcName);
        } else {
            EXPECT_EQ(nw.width(), c.width - 816 - 120);
            EXPECT_EQ(pc.width(), 0);
            EXPECT_EQ(tip(w_->Panel_NwSt), network);
        }
        w_->hide();
    }
    QToolTip::hideText();
}

// ---- single instance across two processes -------------------------------------

// Runs only as the child process of the test below.
// The second process of the test below (not a test of its own: the name keeps
// it out of the test list; the test starts it by name).
TEST(DISABLED_SingleInstanceChild, Run) {
    if (qEnvironmentVariableIsEmpty("DOVRA_SI_CHILD")) GTEST_SKIP() << "child helper";
    SingleInstance g(QStringLiteral("DovraTest"));
    if (g.tryAcquire()) std::_Exit(2);          // became the first instance
    std::_Exit(g.notifyPrimary(3000) ? 0 : 1);  // asked the first one to come forward
}

int RunChild(const QString& runtimeDir) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DOVRA_SI_CHILD", "1");
    env.insert("XDG_RUNTIME_DIR", runtimeDir);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            {"--gtest_filter=DISABLED_SingleInstanceChild.Run", "--gtest_also_run_disabled_tests"});
    if (!p.waitForStarted(3000)) return -1;
    QElapsedTimer t;
    t.start();
    // Keep our event loop turning so the first instance can answer.
    while (p.state() != QProcess::NotRunning && t.elapsed() < 8000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        p.waitForFinished(10);
    }
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return p.exitCode();
}

TEST(SingleInstance, SecondProcessAsksTheFirstToComeForwardAndTheLockDiesWithItsHolder) {
    test::TempDir dir;
    const QString runtime = QString::fromStdString(dir.str());
    chmod(dir.str().c_str(), 0700);
    const QByteArray oldXdg = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    {
        SingleInstance first(QStringLiteral("DovraTest"));
        ASSERT_TRUE(first.tryAcquire());
        ASSERT_TRUE(first.lockFilePath().startsWith(runtime));
        QWidget win;
        win.showMinimized();
        first.setActivationWindow(&win);
        int requests = 0;
        QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++requests; });

        EXPECT_EQ(RunChild(runtime), 0);
        EXPECT_EQ(requests, 1);
        EXPECT_FALSE(win.isMinimized());
        EXPECT_TRUE(win.isVisible());
    }
    // The first instance is gone (as after a crash, the lock went with it).
    EXPECT_EQ(RunChild(runtime), 2);
    if (oldXdg.isEmpty()) qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", oldXdg);
}

}  // namespace
}  // namespace dovra
