// The preview window: dispatch, status text, paging and zoom buttons, empty
// reports, ownership, and the print buttons of the amounts pages.
#include "core/Messages.h"
#include "platform/print/ui/PrintPreviewView.h"
#include "platform/ui/StringGrid.h"
#include "printing/ui/LedgerAmountPrints.h"
#include "printing/ui/TplPrevForm1.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace dovra;

namespace {

using dovra::test::WhenModal;

TPrintRows Months(int n) {
    TPrintRows rows;
    for (int i = 0; i < n; ++i) rows << QStringList{QStringLiteral("2020/%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')),
                                                    QString::number(1000 * (i + 1))};
    return rows;
}

QList<QToolButton*> EnabledButtons(TplPrevForm1& f) {
    QList<QToolButton*> out;
    for (QToolButton* b : {f.PrintButton, f.FirstButton, f.PriorButton, f.NextButton, f.LastButton, f.ZoomDownButton,
                           f.ZoomUpButton, f.WholePageButton, f.PageWidthButton, f.CloseButton})
        if (b->isEnabled()) out << b;
    return out;
}

// One wheel event on the preview's viewport: `dy` in eighths of a degree
// (120 = one notch of a mouse wheel; a touchpad sends smaller steps with a
// phase).
void PrevWheelTurn(TplPrevForm1* f, int dy, Qt::KeyboardModifiers mods = Qt::NoModifier,
                   Qt::ScrollPhase phase = Qt::NoScrollPhase) {
    QWidget* vp = f->Preview->viewport();
    const QPointF at(vp->width() / 2, vp->height() / 2);
    const QPoint pixels = phase == Qt::NoScrollPhase ? QPoint() : QPoint(0, dy / 4);
    QWheelEvent e(at, vp->mapToGlobal(at), pixels, QPoint(0, dy), Qt::NoButton, mods, phase, false);
    QApplication::sendEvent(vp, &e);
}

// Where the preview stands: page, the scroll position in it, and the status
// and paging buttons as the user sees them.
QString PrevWheelState(TplPrevForm1* f) {
    const QScrollBar* bar = f->Preview->verticalScrollBar();
    const QString pos = bar->maximum() == 0                ? QStringLiteral("fits")
                        : bar->value() == 0                ? QStringLiteral("top")
                        : bar->value() == bar->maximum()   ? QStringLiteral("bottom")
                                                           : QStringLiteral("mid");
    return QStringLiteral("%1 %2 | %3 | %4%5")
        .arg(f->Preview->currentPage())
        .arg(pos, f->StatusPanel1->text(), f->PriorButton->isEnabled() ? "前" : "-",
             f->NextButton->isEnabled() ? "次" : "-");
}

}  // namespace

TEST(TplPrevForm1, DrawsTheReportAndPagesThroughIt) {
    RecordingMessages msgs;
    QWidget owner;
    TplPrevForm1 form(&owner, SupplierPaymentsPrintRequest("山田", {"2020", "01", "2023", "07"}, Months(43)));
    EXPECT_EQ(form.windowTitle(), "印刷プレビュー");
    EXPECT_EQ(form.size(), QSize(1024, 720));
    // Until a document is shown only "close" works.
    EXPECT_EQ(EnabledButtons(form), QList<QToolButton*>{form.CloseButton});
    form.Prepare();
    EXPECT_EQ(form.dispatchResult(), DispatchResult::Drawn);
    EXPECT_EQ(form.plPrev1.pageCount(), 3);
    EXPECT_EQ(form.Preview->currentPage(), 1);
    EXPECT_EQ(form.StatusPanel1->text(), "A4（縦)        1 ／ 全 3 頁");
    EXPECT_FALSE(form.PriorButton->isEnabled());
    EXPECT_TRUE(form.PrintButton->isEnabled());
    form.NextButton->click();
    EXPECT_EQ(form.StatusPanel1->text(), "A4（縦)        2 ／ 全 3 頁");
    form.LastButton->click();
    EXPECT_EQ(form.Preview->currentPage(), 3);
    EXPECT_FALSE(form.NextButton->isEnabled());
    EXPECT_FALSE(form.LastButton->isEnabled());
    form.FirstButton->click();
    EXPECT_EQ(form.Preview->currentPage(), 1);

    // Zoom: page width at first; whole page is smaller; steps go both ways.
    const double width = form.Preview->scale();
    form.WholePageButton->click();
    const double whole = form.Preview->scale();
    EXPECT_LT(whole, width);
    form.ZoomUpButton->click();
    EXPECT_NEAR(form.Preview->scale(), whole * 1.25, 1e-9);
    form.ZoomDownButton->click();
    form.ZoomDownButton->click();
    EXPECT_NEAR(form.Preview->scale(), whole * 1.25 * 0.8 * 0.8, 1e-9);
    form.PageWidthButton->click();
    EXPECT_DOUBLE_EQ(form.Preview->scale(), width);

    const QImage page = form.Preview->pageImage();
    EXPECT_FALSE(page.isNull());
    if (qEnvironmentVariableIsSet("DOVRA_PRINT_PNG")) form.grab().save(qEnvironmentVariable("DOVRA_PRINT_PNG"));
    EXPECT_TRUE(msgs.all.isEmpty());
}

// On a screen scaled to 200 % the page is drawn with the screen's pixels,
// twice the page's size in the window's units, not enlarged from it. The
// screens are scaled for the whole process: the test runs as a test entry
// of its own with QT_SCALE_FACTOR=2 (tests/CMakeLists.txt).
TEST(TplPrevForm1, PageDrawnSharpOnAScaledScreen) {
    if (qgetenv("QT_SCALE_FACTOR") != "2") GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2";
    RecordingMessages msgs;
    QWidget owner;
    TplPrevForm1 form(&owner, SupplierPaymentsPrintRequest("山田", {"2020", "01", "2023", "07"}, Months(43)));
    form.Prepare();
    form.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(form.Preview->viewport()->devicePixelRatioF(), 2.0);
    const double whole = form.Preview->scale();
    const QImage page = form.Preview->pageImage();
    EXPECT_EQ(page.devicePixelRatio(), 2.0);
    // A4 portrait, 2100 x 2970 tenths of a millimetre, at the view's scale.
    EXPECT_NEAR(page.width(), 2 * 2100 * whole, 1.0);
    EXPECT_NEAR(page.height(), 2 * 2970 * whole, 1.0);
    form.close();
}

// The keys page through the preview as it opens, wherever the focus is in
// it: PageDown, PageUp, End and Home.
TEST(TplPrevForm1, PageKeysWorkAsThePreviewOpens) {
    RecordingMessages msgs;
    QWidget owner;
    QList<int> pages;
    WhenModal([&](QWidget* w) {
        auto* f = qobject_cast<TplPrevForm1*>(w);
        ASSERT_NE(f, nullptr);
        for (Qt::Key k : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_End, Qt::Key_Home}) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : f;
            QTest::keyClick(target, k);
            pages << f->Preview->currentPage();
        }
        f->CloseButton->setFocus();  // a button with the focus passes the keys on too
        QTest::keyClick(f->CloseButton, Qt::Key_End);
        pages << f->Preview->currentPage();
        f->close();
    });
    ShowPrintPreview(&owner, SupplierPaymentsPrintRequest("山田", {"2020", "01", "2023", "07"}, Months(43)));
    EXPECT_EQ(pages, (QList<int>{2, 3, 2, 3, 1, 3}));
}

TEST(TplPrevForm1, ReportsWithoutLayoutOpenEmptyAndSayNothing) {
    RecordingMessages msgs;
    for (int no : {15, 23, 24, 25, 77}) {  // 15: no style chosen
        TPrintRequest r;
        r.PrintReportNo = no;
        r.PrintReportLabel = "支払書　A4（縦)";
        TplPrevForm1 form(nullptr, r);
        form.Prepare();
        EXPECT_EQ(form.plPrev1.pageCount(), 0) << no;
        EXPECT_EQ(form.Preview->currentPage(), 0) << no;
        EXPECT_EQ(EnabledButtons(form), QList<QToolButton*>{form.CloseButton}) << no;
        EXPECT_TRUE(form.StatusPanel1->text().isEmpty()) << no;
        form.CloseButton->click();
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_TRUE(msgs.all.isEmpty());
}

// Each request makes its own window, freed with its pages once it is closed
// (a list kept open all day would otherwise hold every preview it made).
TEST(TplPrevForm1, EachRequestMakesAWindowFreedWhenItCloses) {
    RecordingMessages msgs;
    auto owner = std::make_unique<QWidget>();
    QList<QPointer<TplPrevForm1>> seen;
    for (int i = 0; i < 2; ++i) {
        WhenModal([&](QWidget* w) {
            auto* f = qobject_cast<TplPrevForm1*>(w);
            ASSERT_NE(f, nullptr);
            seen << f;
            EXPECT_EQ(f->StatusPanel1->text(), "A4（縦)        1 ／ 全 1 頁");
            f->CloseButton->click();
        });
        PrintGoodsSales(owner.get(), "足場材", {"2024", "04", "2024", "04"}, Months(2));
        EXPECT_EQ(PrintReportNo, 9);
        EXPECT_EQ(PrintReportLabel, "A4（縦)");
        EXPECT_EQ(plPrevForm1.data(), seen.last().data());
    }
    ASSERT_EQ(seen.size(), 2);
    EXPECT_NE(seen[0].data(), seen[1].data());
    test::FlushDeletes();
    EXPECT_TRUE(seen[0].isNull());
    EXPECT_TRUE(seen[1].isNull());
    EXPECT_TRUE(owner->findChildren<TplPrevForm1*>().isEmpty());
}

TEST(TplPrevForm1, BreakdownWithoutMonthLabelOpensNothing) {
    QWidget owner;
    PrintCustJobSales(&owner, "顧客", "", Months(1));
    EXPECT_TRUE(owner.findChildren<TplPrevForm1*>().isEmpty());
}

TEST(TplPrevForm1, CaptureGridRowsTakesDataRowsOrTickedRows) {
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) grid.SetCells(c, r, QStringLiteral("%1-%2").arg(c).arg(r));
    grid.SetObjects(1, 2, 1);
    EXPECT_EQ(CaptureGridRows(&grid), (TPrintRows{{"0-1", "1-1", "2-1"}, {"0-2", "1-2", "2-2"}, {"0-3", "1-3", "2-3"}}));
    EXPECT_EQ(CaptureGridRows(&grid, 1), (TPrintRows{{"0-2", "1-2", "2-2"}}));
}

TEST(TplPrevForm1, GuardedRequestShowsThePrinterMessageWithTheCause) {
    RecordingMessages msgs;
    EXPECT_FALSE(RunGuardedPrint([] { throw std::runtime_error("プリンターに接続できません"); }));
    EXPECT_EQ(msgs.messages,
              QStringList{"管理者権限の必要なプリンターでは処理できません。\r\n他のプリンターを設定してください。"
                          "\r\n\r\n原因：プリンターに接続できません"});

    // A request that works says nothing; its preview uses the printer
    // message for a failed print.
    msgs.messages.clear();
    msgs.all.clear();
    QWidget owner;
    WhenModal([](QWidget* w) { w->close(); });
    EXPECT_TRUE(ShowPrintPreviewGuarded(&owner, CustSalesPrintRequest("x", {}, {})));
    EXPECT_TRUE(msgs.all.isEmpty());
    ASSERT_NE(plPrevForm1.data(), nullptr);
    EXPECT_EQ(plPrevForm1->request().PrinterErrorMessage, PrinterRightsMessage);
}

// The window appears with its pages made: shown first, it stood blank while
// a long list was drawn.
TEST(TplPrevForm1, AppearsWithItsPagesMade) {
    RecordingMessages msgs;
    QWidget owner;
    TplPrevForm1 form(&owner, SupplierPaymentsPrintRequest("山田", {"2020", "01", "2023", "07"}, Months(43)));
    int pagesWhenShown = -1;
    struct ShowWatch : QObject {
        std::function<void()> seen;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) seen();
            return false;
        }
    } watch;
    watch.seen = [&] { pagesWhenShown = form.plPrev1.pageCount(); };
    form.installEventFilter(&watch);
    form.Prepare();
    EXPECT_EQ(pagesWhenShown, 3);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.StatusPanel1->text(), "A4（縦)        1 ／ 全 3 頁");
    form.removeEventFilter(&watch);
}

// Reading a list with the wheel: it scrolls within the page, and past the
// bottom (top) of a page shows the next page from its top (the previous one
// from its bottom); the first and last pages go no further. The wheel stopped
// at the bottom of page 1.
TEST(TplPrevForm1, WheelScrollsThePageAndTurnsPagesAtItsEdges) {
    RecordingMessages msgs;
    QWidget owner;
    enum Act { Up, Down, ScrollToBottom, WholePage };
    struct Step {
        Act act;
        const char* expect;
    };
    const Step steps[] = {
        {Up, "1 top | A4（縦)        1 ／ 全 3 頁 | -次"},  // the first page goes no further up
        {Down, "1 mid | A4（縦)        1 ／ 全 3 頁 | -次"},
        {Up, "1 top | A4（縦)        1 ／ 全 3 頁 | -次"},
        {ScrollToBottom, "1 bottom | A4（縦)        1 ／ 全 3 頁 | -次"},
        {Down, "2 top | A4（縦)        2 ／ 全 3 頁 | 前次"},
        {Down, "2 mid | A4（縦)        2 ／ 全 3 頁 | 前次"},
        {Up, "2 top | A4（縦)        2 ／ 全 3 頁 | 前次"},
        {Up, "1 bottom | A4（縦)        1 ／ 全 3 頁 | -次"},
        {Up, "1 mid | A4（縦)        1 ／ 全 3 頁 | -次"},
        {Down, "1 bottom | A4（縦)        1 ／ 全 3 頁 | -次"},
        {Down, "2 top | A4（縦)        2 ／ 全 3 頁 | 前次"},
        {ScrollToBottom, "2 bottom | A4（縦)        2 ／ 全 3 頁 | 前次"},
        {Down, "3 top | A4（縦)        3 ／ 全 3 頁 | 前-"},
        {ScrollToBottom, "3 bottom | A4（縦)        3 ／ 全 3 頁 | 前-"},
        {Down, "3 bottom | A4（縦)        3 ／ 全 3 頁 | 前-"},  // the last page goes no further down
        {Down, "3 bottom | A4（縦)        3 ／ 全 3 頁 | 前-"},
        // A whole page fits the view: each notch turns a page.
        {WholePage, "3 fits | A4（縦)        3 ／ 全 3 頁 | 前-"},
        {Down, "3 fits | A4（縦)        3 ／ 全 3 頁 | 前-"},
        {Up, "2 fits | A4（縦)        2 ／ 全 3 頁 | 前次"},
        {Up, "1 fits | A4（縦)        1 ／ 全 3 頁 | -次"},
        {Up, "1 fits | A4（縦)        1 ／ 全 3 頁 | -次"},
        {Down, "2 fits | A4（縦)        2 ／ 全 3 頁 | 前次"},
    };
    QStringList seen;
    int notchesToBottom = 0;
    WhenModal([&](QWidget* w) {
        auto* f = qobject_cast<TplPrevForm1*>(w);
        ASSERT_NE(f, nullptr);
        for (const Step& s : steps) {
            switch (s.act) {
            case Up: PrevWheelTurn(f, 120); break;
            case Down: PrevWheelTurn(f, -120); break;
            case ScrollToBottom: {
                // The wheel itself, notch by notch, as the user reads down.
                const QScrollBar* bar = f->Preview->verticalScrollBar();
                for (int i = 0; i < 50 && bar->value() < bar->maximum(); ++i, ++notchesToBottom) PrevWheelTurn(f, -120);
                break;
            }
            case WholePage: f->WholePageButton->click(); break;
            }
            seen << PrevWheelState(f);
        }
        f->close();
    });
    ShowPrintPreview(&owner, SupplierPaymentsPrintRequest("山田", {"2020", "01", "2023", "07"}, Months(43)));
    QStringList expected;
    for (const Step& s : steps) expected << QString::fromUtf8(s.expect);
    EXPECT_EQ(seen.join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_GT(notchesToBottom, 3);  // pages were long enough to need scrolling
    EXPECT_TRUE(msgs.all.isEmpty());
}

// A touchpad sends small steps with the gesture's phase: they add up to a
// notch at the edge before a page turns; one gesture turns one page at most,
// and a gesture that scrolled down to the bottom stops there.
TEST(TplPrevForm1, TouchpadGestureTurnsOnePageAtMost) {
    RecordingMessages msgs;
    QWidget owner;
    QStringList seen;
    WhenModal([&](QWidget* w) {
        auto* f = qobject_cast<TplPrevForm1*>(w);
        ASSERT_NE(f, nullptr);
        QScrollBar* bar = f->Preview->verticalScrollBar();
        auto gesture = [&](const QList<int>& updates, const QList<int>& coasting) {
            PrevWheelTurn(f, 0, Qt::NoModifier, Qt::ScrollBegin);
            for (int dy : updates) PrevWheelTurn(f, dy, Qt::NoModifier, Qt::ScrollUpdate);
            for (int dy : coasting) PrevWheelTurn(f, dy, Qt::NoModifier, Qt::ScrollMomentum);
            PrevWheelTurn(f, 0, Qt::NoModifier, Qt::ScrollEnd);
            seen << PrevWheelState(f);
        };
        // A tall page: one stroke scrolls to the bottom, the rest of it and
        // its coasting do not turn the page.
        bar->setValue(bar->maximum() - 10);
        gesture({-40, -40, -40, -40, -40, -40}, {-40, -40, -40});
        gesture({-40, -40}, {});  // short of a notch at the bottom
        gesture({-40, -40, -40}, {});
        // Whole pages: a long flick turns one page only.
        f->WholePageButton->click();
        gesture({-40, -40, -40, -40, -40, -40, -40, -40, -40, -40}, {-40, -40, -40, -40, -40, -40});
        gesture({60, 60, 60, 60}, {60, 60, 60});
        f->close();
    });
    ShowPrintPreview(&owner, SupplierPaymentsPrintRequest("山田", {"2020", "01", "2023", "07"}, Months(43)));
    const QStringList expected{"1 bottom | A4（縦)        1 ／ 全 3 頁 | -次", "1 bottom | A4（縦)        1 ／ 全 3 頁 | -次",
                               "2 top | A4（縦)        2 ／ 全 3 頁 | 前次", "3 fits | A4（縦)        3 ／ 全 3 頁 | 前-",
                               "2 fits | A4（縦)        2 ／ 全 3 頁 | 前次"};
    EXPECT_EQ(seen.join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_TRUE(msgs.all.isEmpty());
}

// Ctrl with the wheel zooms as the zoom buttons do, a step a notch, within
// the zoom's limits; the page stays where it is.
TEST(TplPrevForm1, CtrlWheelZoomsWithinTheLimits) {
    RecordingMessages msgs;
    QWidget owner;
    struct Turn {
        int dy;
        int times;
        double factor;  // of the page-width scale; 0 = an absolute scale below
        double scale;
    };
    const Turn turns[] = {
        {120, 1, 1.25, 0},
        {-120, 1, 1.25 * 0.8, 0},
        {-40, 2, 1.25 * 0.8, 0},  // a touchpad short of a notch
        {-40, 1, 1.25 * 0.8 * 0.8, 0},
        {120, 40, 0, 4.0},    // no larger than 4 pixels per 0.1 mm
        {-120, 80, 0, 0.05},  // nor smaller than 0.05
        {120, 1, 0, 0.0625},
    };
    QList<double> seen;
    QList<double> expected;
    QString state;
    WhenModal([&](QWidget* w) {
        auto* f = qobject_cast<TplPrevForm1*>(w);
        ASSERT_NE(f, nullptr);
        f->NextButton->click();
        const double width = f->Preview->scale();
        for (const Turn& t : turns) {
            for (int i = 0; i < t.times; ++i) PrevWheelTurn(f, t.dy, Qt::ControlModifier);
            seen << f->Preview->scale();
            expected << (t.factor != 0 ? width * t.factor : t.scale);
        }
        state = PrevWheelState(f);
        // The same steps as the buttons.
        const double before = f->Preview->scale();
        f->ZoomUpButton->click();
        const double byButton = f->Preview->scale();
        PrevWheelTurn(f, -120, Qt::ControlModifier);
        PrevWheelTurn(f, 120, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(f->Preview->scale(), byButton);
        EXPECT_DOUBLE_EQ(before * 1.25, byButton);
        f->close();
    });
    ShowPrintPreview(&owner, SupplierPaymentsPrintRequest("山田", {"2020", "01", "2023", "07"}, Months(43)));
    ASSERT_EQ(seen.size(), expected.size());
    for (int i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-9) << i;
    // Zooming leaves the page and its counter as they were.
    EXPECT_TRUE(state.startsWith("2 ")) << state.toStdString();
    EXPECT_TRUE(state.endsWith("| A4（縦)        2 ／ 全 3 頁 | 前次")) << state.toStdString();
    EXPECT_TRUE(msgs.all.isEmpty());
}
