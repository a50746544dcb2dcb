// Where the program puts its windows (core/ui/ScreenFit.h): centred on the
// free area of a screen with their frame, as large as designed where that
// fits and as large as the area allows where it does not, the title bar
// always on the screen; over the table of office screens and display
// scales, and on the test's offscreen screens.
#include "core/ui/ScreenFit.h"
#include "core/ui/TDialogBase.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace dovra {
namespace {

// The free area (logical pixels) of the screens the offices have, at the
// display scales Qt is run with: 1366 x 768 at 125 % is 1093 x 614 (768 /
// 1.25 = 614.4), 1920 x 1080 at 150 % is 1280 x 720.
TEST(ScreenFit, CentreWithinKeepsTheDesignSizeWhereItFitsElseTheFreeAreaWithTheTitleBarOnTheScreen) {
    const QRect office(0, 0, 1600, 1000);          // 1600 x 1000 at 100 %
    const QRect laptop125(0, 0, 1093, 614);        // 1366 x 768 at 125 %
    const QRect laptopBar125(0, 0, 1093, 582);     // the same less a 40-pixel task bar below
    const QRect fullHd150(0, 0, 1280, 720);        // 1920 x 1080 at 150 %
    const QRect fullHdBarAbove150(0, 24, 1280, 696);
    const QRect rightOf(1920, 0, 1366, 728);       // a second screen right of a full-HD one
    // The main window (client 1350 x 703, a frame of 1, 20, 1, 5) and the
    // print preview (client 1024 x 720, the same frame).
    const QSize mainWindow(1352, 728), preview(1026, 745);
    const QSize mainMinimum(700, 300), previewMinimum(132, 136);
    const struct {
        const char* what;
        QSize outer, minimum;
        QRect area, expected;
    } cases[] = {
        {"main window, 1600 x 1000 at 100 %", mainWindow, mainMinimum, office, {124, 136, 1352, 728}},
        {"main window, 1366 x 768 at 125 %", mainWindow, mainMinimum, laptop125, {0, 0, 1093, 614}},
        {"main window, 1366 x 768 at 125 %, task bar", mainWindow, mainMinimum, laptopBar125, {0, 0, 1093, 582}},
        {"main window, 1920 x 1080 at 150 %", mainWindow, mainMinimum, fullHd150, {0, 0, 1280, 720}},
        {"main window, second screen", mainWindow, mainMinimum, rightOf, {1927, 0, 1352, 728}},
        {"preview, 1600 x 1000 at 100 %", preview, previewMinimum, office, {287, 127, 1026, 745}},
        {"preview, 1366 x 768 at 125 %", preview, previewMinimum, laptop125, {33, 0, 1026, 614}},
        {"preview, 1920 x 1080 at 150 %", preview, previewMinimum, fullHd150, {127, 0, 1026, 720}},
        {"preview, 1920 x 1080 at 150 %, bar above", preview, previewMinimum, fullHdBarAbove150,
         {127, 24, 1026, 696}},
        {"minimum larger than the area", mainWindow, {1200, 700}, laptop125, {0, 0, 1200, 700}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CentreWithin(c.outer, c.minimum, c.area), c.expected);
    }
}

QScreen* FitTestScreen(const char* name) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == QLatin1String(name)) return s;
    return nullptr;
}

// A window already framed (the offscreen frame is 2 pixels on each side), so
// that a window placed before its first showing counts the same frame.
struct FramedNeighbour {
    FramedNeighbour() {
        w.resize(200, 100);
        w.move(40, 40);
        w.show();
        QApplication::processEvents();
    }
    QWidget w;
};

// A main window of client size 1350 x 703: on the office screen as designed
// at its centre; on the short screen (1366 x 768 at 125 %) as large as the
// free area, its frame at the area's top-left corner.
TEST(ScreenFit, CentreOnScreenGivesTheDesignSizeOrTheFreeArea) {
    FramedNeighbour neighbour;
    ASSERT_EQ(neighbour.w.frameGeometry(), QRect(40, 40, 204, 104));
    const struct {
        const char* screen;
        bool fits;
        QRect frame;
        QSize client;
    } cases[] = {
        {"office", true, {283, 186, 1354, 707}, {1350, 703}},
        {"short", false, {2944, 0, 1093, 614}, {1089, 610}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        QScreen* screen = FitTestScreen(c.screen);
        ASSERT_NE(screen, nullptr);
        QMainWindow w;
        EXPECT_EQ(CentreOnScreen(&w, QSize(1350, 703), screen), c.fits);
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(w.frameGeometry(), c.frame);
        EXPECT_EQ(w.size(), c.client);
    }
}

// A dialog centred as the print preview is (1024 x 720) on the short screen
// opens within its free area, title bar included, read while it runs.
TEST(ScreenFit, DialogCentredOnAShortScreenOpensWithinIt) {
    FramedNeighbour neighbour;
    QScreen* screen = FitTestScreen("short");
    ASSERT_NE(screen, nullptr);
    auto* d = new TDialogBase;
    d->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    EXPECT_FALSE(CentreOnScreen(d, QSize(1024, 720), screen));
    QRect frame;
    QSize client;
    test::WhenModal([&](QWidget* w) {
        frame = w->frameGeometry();
        client = w->size();
        static_cast<QDialog*>(w)->accept();
    });
    d->exec();
    test::FlushDeletes();
    EXPECT_EQ(frame, QRect(2976, 0, 1028, 614));
    EXPECT_EQ(client, QSize(1024, 610));
}

}  // namespace
}  // namespace dovra
