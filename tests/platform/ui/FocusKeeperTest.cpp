#include "platform/ui/FocusKeeper.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

void Activate(QWidget* w) {
    w->show();
    w->activateWindow();
    test::RunUntil([w] { return QApplication::activeWindow() == w; });
}

}  // namespace

// A window that closes while it has the focus, and after which the window
// manager gives the focus to no window of the program, hands it on to the
// window under it; one closed while another window had the focus does not
// take the focus back.
TEST(FocusKeeper, AClosedActiveWindowHandsTheFocusOnWhenNoWindowGetsIt) {
    InstallFocusKeeper(qApp);
    QWidget form;
    form.setWindowTitle("form");
    Activate(&form);
    {
        QDialog box(&form);  // the question that closes first
        Activate(&box);
        box.hide();
        QApplication::setActiveWindow(nullptr);  // the window manager left the focus nowhere
        test::RunFor(kFocusKeeperDelayMs + 150);
        EXPECT_EQ(QApplication::activeWindow(), &form);
    }
    {
        QWidget other;  // another window has the focus when the box closes
        QDialog box(&form);
        Activate(&box);
        Activate(&other);
        box.hide();
        test::RunFor(kFocusKeeperDelayMs + 150);
        EXPECT_EQ(QApplication::activeWindow(), &other);
        // The window manager's own choice stands.
        Activate(&box);
        box.hide();
        Activate(&other);
        test::RunFor(kFocusKeeperDelayMs + 150);
        EXPECT_EQ(QApplication::activeWindow(), &other);
    }
}

// The saved form closes right after its notice, and both are freed before
// the focus is checked: the window above them both takes it.
TEST(FocusKeeper, TheWindowAboveAFreedFormTakesTheFocus) {
    InstallFocusKeeper(qApp);
    QWidget main;
    Activate(&main);
    auto* form = new QDialog(&main);
    Activate(form);
    auto* notice = new QDialog(form);
    Activate(notice);
    notice->hide();
    form->hide();
    delete form;  // the notice with it
    QApplication::setActiveWindow(nullptr);
    test::RunFor(kFocusKeeperDelayMs + 150);
    EXPECT_EQ(QApplication::activeWindow(), &main);
}
