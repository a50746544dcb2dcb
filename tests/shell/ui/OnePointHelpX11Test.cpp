// The one-point help on a real X server with a window manager (Xvfb and
// openbox), at display scales of 100 % and 125 %: shown for a form, it stays
// above the form when the user clicks into the form, and is above it again
// once a picker opened from the form has closed (the picker, newer and
// modal, lies above it while it is open); shown for a form opened from
// another form, the window manager is told its new owner and the same holds.
// openbox stacks every modal window above the windows that only belong to
// one each time it raises a window of the family, which the offscreen tests
// cannot show.
#include "core/Messages.h"
#include "core/ui/TplButton.h"
#include "core/ui/Y_OnePointHelp.h"
#include "jobs/ui/Master_Kouji_Input.h"
#include "tests/jobs/KoujiFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/RealX11.h"
#include "tests/support/X11Windows.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QToolButton>
#include <QWindow>

#include <utility>

#include <gtest/gtest.h>

namespace dovra {
namespace {

// What one look at the help found, once the window manager and the program
// have dealt with what came before.
struct HelpSeen {
    bool owned = false;  // the form is its owner, for Qt and for the window manager
    bool above = false;  // stacked above the form
};

HelpSeen LookAtHelp(QWidget* help, QWidget* form, const QWidget* main) {
    test::SettleWindowManager(main->windowHandle());
    HelpSeen seen;
    QWindow* own = help->windowHandle();
    QWindow* owner = form->windowHandle();
    seen.owned = help->isVisible() && own && own->transientParent() == owner &&
                 test::TransientForNow(own->winId()) == owner->winId();
    seen.above = own && test::StackedAbove(own, owner);
    return seen;
}

QString ScaleName() { return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).remove(QLatin1Char('.')); }

// Runs only as the child process of the test below, under Xvfb and openbox.
class DISABLED_OnePointHelpX11Child : public test::KoujiFixture {
protected:
    void SetUp() override {
        if (!test::InRealX11Child()) GTEST_SKIP() << "child helper";
        test::KoujiFixture::SetUp();
        prevHelp_ = std::exchange(Y_OnePointHelpForm, &help_);
        main_.showMaximized();
        test::RunUntil([&] { return main_.isMaximized() && main_.frameGeometry() != main_.geometry(); });
    }
    void TearDown() override {
        if (!test::InRealX11Child()) return;
        Y_OnePointHelpForm = prevHelp_;
        test::KoujiFixture::TearDown();
    }

    RecordingMessages msgs_;
    QMainWindow main_;
    TY_OnePointHelpForm help_;
    TY_OnePointHelpForm* prevHelp_ = nullptr;
};

// The job form, opened from the main window as the job list opens it.
TEST_F(DISABLED_OnePointHelpX11Child, AboveTheJobForm) {
    HelpSeen shown, clicked, afterPicker;
    bool buttonFound = false, pickerAbove = false;
    test::WhenModalIs<TMaster_Kouji_InputForm>([&](TMaster_Kouji_InputForm* f) {
        test::RunUntil([&] { return f->isActiveWindow(); });
        QToolButton* button = nullptr;
        for (QToolButton* b : f->findChildren<QToolButton*>())
            if (b->text() == QStringLiteral("？ ワンポイント") && b->isVisible()) button = b;
        buttonFound = button != nullptr;
        if (button) {
            button->click();
            shown = LookAtHelp(&help_, f, &main_);
            test::ScreenShot("one_point_help_shown_" + ScaleName());
            // A click into the form raises it: openbox restacks the main
            // window's family as for the raise asked for here.
            f->raise();
            clicked = LookAtHelp(&help_, f, &main_);
            test::ScreenShot("one_point_help_form_clicked_" + ScaleName());
            // The date picker of the order date.
            test::WhenNewModal([&](QWidget* picker) {
                test::SettleWindowManager(main_.windowHandle());
                pickerAbove = test::StackedAbove(picker->windowHandle(), help_.windowHandle());
                static_cast<QDialog*>(picker)->reject();
            });
            f->plButton4->click();
            afterPicker = LookAtHelp(&help_, f, &main_);
            test::ScreenShot("one_point_help_picker_closed_" + ScaleName());
        }
        f->Cancel_SpeedButton->setVisible(false);  // close without the question
        f->close();
    });
    OpenKoujiInputForm(&main_, "I", 0, 1, 0);
    test::FlushDeletes();
    ASSERT_TRUE(buttonFound);
    EXPECT_TRUE(pickerAbove);
    const std::pair<const char*, const HelpSeen*> looks[] = {
        {"shown", &shown}, {"form clicked", &clicked}, {"picker closed", &afterPicker}};
    for (const auto& [when, seen] : looks) {
        EXPECT_TRUE(seen->owned) << when;
        EXPECT_TRUE(seen->above) << when;
    }
    EXPECT_FALSE(help_.isVisible());  // closing the form hides it
}

// Shown for a form and then for a form that form opened (as the sales slip
// is opened from the invoice form), the help belongs to the newer one.
TEST_F(DISABLED_OnePointHelpX11Child, FollowsAFormOpenedFromAForm) {
    HelpSeen outerSeen, innerShown, innerClicked;
    QDialog outer(&main_);
    outer.resize(700, 500);
    test::WhenNewModal([&](QWidget* a) {
        help_.Execute("Resource_5Seikyu_Input", 2);
        outerSeen = LookAtHelp(&help_, a, &main_);
        test::WhenNewModal([&](QWidget* b) {
            help_.Execute("Resource_5Seikyu_UriageInput", 2);
            innerShown = LookAtHelp(&help_, b, &main_);
            b->raise();
            innerClicked = LookAtHelp(&help_, b, &main_);
            b->close();
        });
        QDialog inner(a);
        inner.resize(500, 300);
        inner.exec();
        a->close();
    });
    outer.exec();
    const std::pair<const char*, const HelpSeen*> looks[] = {
        {"outer form", &outerSeen}, {"inner form", &innerShown}, {"inner form clicked", &innerClicked}};
    for (const auto& [when, seen] : looks) {
        EXPECT_TRUE(seen->owned) << when;
        EXPECT_TRUE(seen->above) << when;
    }
    help_.OnePointHide();
}

class OnePointHelpX11Test : public test::RealX11Test {};

TEST_F(OnePointHelpX11Test, StaysAboveTheFormItIsShownForAt100And125Percent) {
    for (const char* scale : {"1", "1.25"})
        for (const char* child : {"AboveTheJobForm", "FollowsAFormOpenedFromAForm"}) {
            SCOPED_TRACE(std::string(child) + " at scale " + scale);
            RunChild(QStringLiteral("DISABLED_OnePointHelpX11Child.") + child, {{"QT_SCALE_FACTOR", scale}});
        }
}

}  // namespace
}  // namespace dovra
