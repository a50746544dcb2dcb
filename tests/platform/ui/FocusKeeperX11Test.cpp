// What only a window manager shows of the focus (Xvfb and openbox): a field
// that a dialog being shown tells it has the focus, while its window never
// gets the keys with that field focused, is told that it lost it.
#include "platform/ui/FocusKeeper.h"
#include "tests/support/EventLoop.h"
#include "tests/support/RealX11.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QStringList>

#include <gtest/gtest.h>

namespace dovra {
namespace {

// The focus events a widget hears, in turn ("in", "out").
class FocusEvents : public QObject {
public:
    explicit FocusEvents(QWidget* w) { w->installEventFilter(this); }
    QStringList heard;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) heard << "in";
        if (e->type() == QEvent::FocusOut) heard << "out";
        return false;
    }
};

// Runs only as the child process of the test below, under Xvfb and openbox.
TEST(DISABLED_FocusKeeperX11Child, AFieldToldItHasTheFocusHearsThatItLostIt) {
    if (!test::InRealX11Child()) GTEST_SKIP() << "child helper";
    InstallFocusKeeper(qApp);
    QMainWindow main;
    main.show();
    main.activateWindow();
    test::RunUntil([&] { return QApplication::activeWindow() == &main; });
    // A new form with its date field focused, and at once a message box
    // over it (the form's first prompt); meanwhile the form's own code
    // moves its focus to another field (the picker's Escape).
    QDialog form(&main);
    auto* date = new QLineEdit(&form);
    date->setInputMask("9999/99/99; ");
    auto* area = new QLineEdit(&form);
    area->move(0, 40);
    form.resize(300, 100);
    FocusEvents dateHeard(date), areaHeard(area);
    date->setFocus();
    form.setModal(true);  // as exec() shows it
    form.show();
    {
        QDialog box(&form);
        auto* ok = new QLineEdit(&box);
        ok->setFocus();
        box.setModal(true);
        box.show();
        box.activateWindow();
        test::RunUntil([&] { return QApplication::activeWindow() == &box; });
        ASSERT_TRUE(ok->hasFocus());
        area->setFocus();
        box.hide();
    }
    form.activateWindow();
    test::RunUntil([&] { return QApplication::activeWindow() == &form; });
    test::RunFor(kFocusKeeperDelayMs + 150);
    ASSERT_EQ(QApplication::activeWindow(), &form);
    EXPECT_TRUE(area->hasFocus());
    EXPECT_FALSE(date->hasFocus());
    // Told "in" once or more, the last it heard is "out": it draws no cursor.
    ASSERT_FALSE(dateHeard.heard.isEmpty());
    EXPECT_EQ(dateHeard.heard.last(), "out") << dateHeard.heard.join(' ').toStdString();
    EXPECT_EQ(areaHeard.heard.last(), "in") << areaHeard.heard.join(' ').toStdString();
}

class FocusKeeperX11Test : public test::RealX11Test {};

TEST_F(FocusKeeperX11Test, AFieldToldItHasTheFocusByADialogShownHearsThatItLostIt) {
    for (const char* scale : {"1", "1.25"}) {
        SCOPED_TRACE(std::string("scale ") + scale);
        RunChild(QStringLiteral("DISABLED_FocusKeeperX11Child.AFieldToldItHasTheFocusHearsThatItLostIt"),
                 {{"QT_SCALE_FACTOR", scale}});
    }
}

}  // namespace
}  // namespace dovra
