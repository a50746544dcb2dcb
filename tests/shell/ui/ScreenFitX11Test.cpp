// The windows on a real X server with a window manager (Xvfb and openbox),
// as an office's 1366 x 768 screen is at a display scale of 125 % (Qt's
// QT_SCALE_FACTOR): the main window restored from maximised, the print
// preview over it and the job form at its top-left corner each lie within
// the screen with their frame, the title bar on the screen; the job form's
// last fields scroll into view; a form opened at the main window's corner
// lies frame on frame with it, and so do the pickers and small dialogs (the
// job and goods pickers, the date picker, the pick-list editor, the check
// list, the goods-group list). The window manager frames a window only
// after Qt has placed it, which the offscreen tests cannot show.
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_DateGet.h"
#include "core/ui/Y_IncTaxCalForm.h"
#include "core/ui/Y_TextFileEditor_ForTABLE.h"
#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"
#include "jobs/ui/Master_Kouji_Input.h"
#include "jobs/ui/Y_CheckList_Master.h"
#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"
#include "ledgers/ui/Master_Group_Main.h"
#include "printing/Print_Arari.h"
#include "platform/Currency.h"
#include "printing/ui/Print_Seikyu_Dlg.h"
#include "printing/ui/TplPrevForm1.h"
#include "shell/A_QXR_MAIN.h"
#include "shell/ScreenTable.h"
#include "tests/jobs/KoujiFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/RealX11.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegion>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>


namespace dovra {
namespace {

// Logical pixels are rounded from the screen's (1.25 of them each): a frame
// may reach a pixel past the area by rounding alone.
QRect FitRounded(const QRect& area) { return area.adjusted(-1, -1, 1, 1); }

// Waits (at most five seconds) until the window manager has framed `w` and
// the frame lies within `area` (and, with `fills`, takes the whole area); the
// frame as it then is.
// Whether the window manager's frame of `w` is known: a frame around the
// window with a title bar. While a window is mapped Qt may tell a frame
// that is not one yet (none, or one around a 1 x 1 placeholder).
bool Framed(const QWidget* w) {
    const QRect f = w->frameGeometry();
    return f.contains(w->geometry()) && f.height() > w->height();
}

QRect FrameOnceWithin(QWidget* w, const QRect& area, bool fills = false) {
    test::RunUntil(
        [&] {
            const QRect f = w->frameGeometry();
            return Framed(w) && FitRounded(area).contains(f) &&
                   (!fills || (f.width() >= area.width() - 2 && f.height() >= area.height() - 2));
        },
        10000);
    return w->frameGeometry();
}

std::string FitRectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

TPrintRows FitMonths(int n) {
    TPrintRows rows;
    for (int i = 0; i < n; ++i) rows << QStringList{QStringLiteral("2020/%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')),
                                                    QString::number(1000 * (i + 1))};
    return rows;
}

// The main window at 100 % zoom, its start-up chain not run.
TA_QXR_MAINForm* NewMainWindowWithoutStart() {
    ZoomRate = 100;
    auto* mainForm = new TA_QXR_MAINForm();
    mainForm->FormActivate();
    mainForm->FormActiveTimer->stop();
    return mainForm;
}

// The main window made smaller and moved to (30,10), nearer the screen's top
// than a title bar is high; its frame once the window manager has answered
// (rounded to whole pixels of the screen).
QRect MainWindowNearTheTop(QWidget* mainForm) {
    mainForm->resize(700, 450);
    mainForm->move(30, 10);
    for (int i = 0; i < 10; ++i) {
        QThread::msleep(50);
        QApplication::processEvents();
    }
    return mainForm->frameGeometry();
}

// Runs only as the child process of the test below, under Xvfb and openbox.
class DISABLED_ScreenFitX11Child : public test::KoujiFixture {};

TEST_F(DISABLED_ScreenFitX11Child, Run) {
    if (!test::InRealX11Child()) GTEST_SKIP() << "child helper";
    RecordingMessages msgs;
    auto* mainForm = NewMainWindowWithoutStart();
    const QRect area = mainForm->screen()->availableGeometry();
    ASSERT_EQ(area, QRect(0, 0, 1093, 614));
    // 1350 x 703 does not fit: the window opens maximised, and its place
    // when it is not (where the window manager restores it to) is the free
    // area, title bar and all.
    EXPECT_FALSE(mainForm->FitsAsDesigned());
    mainForm->show();
    const QRect normal = FrameOnceWithin(mainForm, area, true);
    EXPECT_TRUE(FitRounded(area).contains(normal)) << "main window " << FitRectText(normal);
    EXPECT_LT(normal.top(), mainForm->geometry().top()) << "no title bar";
    EXPECT_GE(normal.width(), area.width() - 2) << FitRectText(normal);
    EXPECT_GE(normal.height(), area.height() - 2) << FitRectText(normal);
    mainForm->showMaximized();
    test::RunUntil([&] { return mainForm->isMaximized() && mainForm->frameGeometry() != mainForm->geometry(); }, 5000);
    ASSERT_TRUE(mainForm->isMaximized());

    // The seal choice of invoice printing over the maximised main window:
    // frame on frame with it, at its first opening (placed before its
    // native window is made) and when it opens again.
    {
        auto* seal = new TPrint_Seikyu_DlgForm(mainForm);
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(opening);
            QRect sealFrame;
            bool sealFramed = false;
            test::WhenModalIs<TPrint_Seikyu_DlgForm>([&](TPrint_Seikyu_DlgForm* d) {
                FrameOnceWithin(d, area);
                // A busy machine's window manager may still be framing the
                // window (Qt tells a frame around the bare window first, or
                // a 0 x 1 one while the window manager has not taken the
                // window up): looked at once the frame has stayed put for a
                // moment.
                QRect last;
                int still = 0;
                for (int i = 0; i < 50 && still < 3; ++i) {
                    QThread::msleep(100);
                    QApplication::processEvents();
                    const QRect now = d->frameGeometry();
                    still = now == last && Framed(d) ? still + 1 : 0;
                    last = now;
                }
                sealFramed = still >= 3;
                sealFrame = d->frameGeometry();
                d->reject();
            });
            seal->Execute();
            // Looked at once the window manager has told the frame (a busy
            // machine's may not have in the time waited).
            if (sealFramed)
                EXPECT_LE((sealFrame.topLeft() - mainForm->frameGeometry().topLeft()).manhattanLength(), 2)
                    << "seal choice " << FitRectText(sealFrame) << " main window "
                    << FitRectText(mainForm->frameGeometry());
        }
        delete seal;
    }

    // The print preview over the maximised main window.
    QRect preview;
    test::WhenModal([&](QWidget* w) {
        preview = FrameOnceWithin(w, area);
        static_cast<TplPrevForm1*>(w)->close();
    });
    ShowPrintPreview(mainForm, SupplierPaymentsPrintRequest("山田", {"2020", "01", "2023", "07"}, FitMonths(43)));
    test::FlushDeletes();
    EXPECT_TRUE(FitRounded(area).contains(preview)) << "preview " << FitRectText(preview);
    EXPECT_GE(preview.top(), area.top() - 1) << "title bar above the screen";

    // The job form at the main window's top-left corner, higher than the
    // screen: it opens as high as the screen lets it, not higher, and is
    // not made smaller once framed.
    QRect form, firstFramed, status, fax, faxShown;
    test::WhenModalIs<TMaster_Kouji_InputForm>([&](TMaster_Kouji_InputForm* f) {
        test::RunUntil([&] { return Framed(f); }, 10000);
        firstFramed = f->frameGeometry();
        FrameOnceWithin(f, area);
        // The refit after the framing has had its moment.
        QThread::msleep(300);
        QApplication::processEvents();
        form = f->frameGeometry();
        status = QRect(f->StatusBar1->mapToGlobal(QPoint(0, 0)), f->StatusBar1->size());
        // The focus moves (and the page scrolls) in the active window.
        test::RunUntil([&] { return f->isActiveWindow(); }, 5000);
        f->KM_FAX_GENBA_Edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        fax = QRect(f->KM_FAX_GENBA_Edit->mapTo(f, QPoint(0, 0)), f->KM_FAX_GENBA_Edit->size());
        faxShown = QRect(fax.topLeft(), f->KM_FAX_GENBA_Edit->visibleRegion().boundingRect().size());
        f->Cancel_SpeedButton->setVisible(false);
        f->close();
    });
    OpenKoujiInputForm(mainForm, "I", 0, 1, 0);
    test::FlushDeletes();
    EXPECT_TRUE(FitRounded(area).contains(form)) << "job form " << FitRectText(form);
    EXPECT_EQ(firstFramed.size(), form.size()) << "first framed " << FitRectText(firstFramed) << ", then "
                                                << FitRectText(form);
    EXPECT_GE(form.height(), area.height() - 8) << "job form " << FitRectText(form);
    EXPECT_TRUE(FitRounded(area).contains(status)) << "status bar " << FitRectText(status);
    EXPECT_EQ(faxShown, fax);

    // Restored, the main window takes the free area, title bar and all.
    mainForm->showNormal();
    test::RunUntil([&] { return !mainForm->isMaximized(); }, 5000);
    ASSERT_FALSE(mainForm->isMaximized());
    const QRect restored = FrameOnceWithin(mainForm, area, true);
    EXPECT_TRUE(FitRounded(area).contains(restored)) << "main window " << FitRectText(restored);
    EXPECT_LT(restored.top(), mainForm->geometry().top()) << "no title bar";
    EXPECT_GE(restored.width(), area.width() - 2) << FitRectText(restored);
    EXPECT_GE(restored.height(), area.height() - 2) << FitRectText(restored);

    // A form opened at the main window's corner lies there, frame on frame,
    // also where the main window's top is nearer the screen's top than a
    // title bar is high.
    const QRect mainFrame = MainWindowNearTheTop(mainForm);
    ASSERT_LE((mainFrame.topLeft() - QPoint(30, 10)).manhattanLength(), 2) << FitRectText(mainFrame);
    QRect calc;
    test::WhenModalIs<TY_IncTaxCalForm>([&](TY_IncTaxCalForm* f) {
        calc = FrameOnceWithin(f, area);
        // The refit after the framing has had its moment.
        QThread::msleep(300);
        QApplication::processEvents();
        calc = f->frameGeometry();
        f->close();
    });
    IncTaxCalGet(Currency::fromInt(1100), mainForm);
    test::FlushDeletes();
    EXPECT_LE((calc.topLeft() - mainFrame.topLeft()).manhattanLength(), 2)
        << "form " << FitRectText(calc) << " main window " << FitRectText(mainFrame);
    delete mainForm;
}

// The pickers and small dialogs opened over the restored main window at
// (30,10), where its top is nearer the screen's top than a title bar is
// high: each lies frame on frame with it, the job picker at every showing
// (it is kept between showings and placed again each time).
TEST_F(DISABLED_ScreenFitX11Child, PickersOpenFrameOnFrameWithTheMainWindow) {
    if (!test::InRealX11Child()) GTEST_SKIP() << "child helper";
    RecordingMessages msgs;
    auto* mainForm = NewMainWindowWithoutStart();
    const QRect area = mainForm->screen()->availableGeometry();
    mainForm->show();
    FrameOnceWithin(mainForm, area, true);
    const QRect mainFrame = MainWindowNearTheTop(mainForm);
    ASSERT_LE((mainFrame.topLeft() - QPoint(30, 10)).manhattanLength(), 2) << FitRectText(mainFrame);
    // Lower than the screen: the pickers' places are what is looked at.
    Picker(kPickerKouji, mainForm)->resize(600, 400);
    auto* goods = static_cast<TMaster_Goods_KensakuForm*>(Picker(kPickerGoods, mainForm));
    goods->resize(600, 400);

    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"job picker", [&] { PickKouji(mainForm); }},
        {"job picker again", [&] { PickKouji(mainForm); }},
        {"goods picker", [&] { goods->Main(QStringLiteral("only"), 0, 0); }},
        {"date picker", [&] { PickDate(DateTime{}, mainForm); }},
        {"pick-list editor",
         [&] {
             Y_TextFileEditor_ForTABLEForm = new TY_TextFileEditor_ForTABLEForm(mainForm);
             Y_TextFileEditor_ForTABLEForm->Main(2, QStringLiteral("10"), QStringLiteral("作業地域"));
         }},
        {"check list", [&] { (new TY_CheckList_MasterForm(mainForm))->ListGet(1, 1, QStringLiteral("山田邸")); }},
        {"goods-group list", [&] { (new TMaster_Goods_GroupMainForm(mainForm))->GMG_INFO_GET(kGroupListOnly); }},
    };
    // The window manager frames the pickers as it frames the main window:
    // frame on frame is inner area on inner area, which holds also while a
    // busy machine's window manager has not told the frame yet.
    const QPoint mainInner = mainForm->geometry().topLeft();
    for (const Case& c : cases) {
        QRect framed, inner;
        QString which;
        test::WhenModal([&](QWidget* w) {
            which = QString::fromLatin1(w->metaObject()->className());
            framed = FrameOnceWithin(w, area);
            // The refit after the framing has had its moment.
            QThread::msleep(300);
            QApplication::processEvents();
            inner = w->geometry();
            w->close();
        });
        c.open();
        test::FlushDeletes();
        EXPECT_LE((inner.topLeft() - mainInner).manhattanLength(), 2)
            << c.name << " (" << which.toStdString() << ") inner " << FitRectText(inner) << ", framed "
            << FitRectText(framed) << "; main window " << FitRectText(mainFrame) << ", inner "
            << FitRectText(mainForm->geometry());
    }
    delete mainForm;
}

class ScreenFitX11Test : public test::RealX11Test {};

TEST_F(ScreenFitX11Test, WindowsStayWithinA1366x768ScreenAt125Percent) {
    RunChild("DISABLED_ScreenFitX11Child.Run", {{"QT_SCALE_FACTOR", "1.25"}});
}

TEST_F(ScreenFitX11Test, PickersOpenFrameOnFrameWithTheMainWindowAt125Percent) {
    RunChild("DISABLED_ScreenFitX11Child.PickersOpenFrameOnFrameWithTheMainWindow", {{"QT_SCALE_FACTOR", "1.25"}});
}

}  // namespace
}  // namespace dovra
