// The one-point help on a real X server with a window manager (Xvfb and
// openbox), at display scales of 100 % and 125 %, driven with the mouse and
// the keyboard as a user drives it (through the X server, so that the window
// manager sees the clicks): shown for a form, it opens in front of the form;
// a click into the form brings the form in front of it (it stayed above the
// form and covered the form's buttons, 保存/中止 and 編集(F2) of the invoice
// form); the ワンポイント button brings it back; the page scrolls with the
// wheel, a click brings it in front and Escape closes it while the modal
// form stays open. A picker opened from the form lies above it while it is
// open. Shown for a form opened from another form, the help belongs to the
// newer form and the same holds. The window manager stacks the help as a
// window of the main window, as the forms are, which the offscreen tests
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
#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QWindow>

#include <utility>

#include <gtest/gtest.h>

namespace dovra {
namespace {

// What one look at the help found, once the window manager and the program
// have dealt with what came before.
struct HelpSeen {
    bool shown = false;
    bool formsOwn = false;    // for the program's input it is the form's: the modal form does not block it
    bool besideForm = false;  // for the window manager it is the main window's, as the form is
    bool above = false;       // stacked above the form
};

HelpSeen LookAtHelp(QWidget* help, QWidget* form, const QWidget* main) {
    test::SettleWindowManager(main->windowHandle());
    HelpSeen seen;
    QWindow* own = help->windowHandle();
    QWindow* owner = form->windowHandle();
    seen.shown = help->isVisible();
    seen.formsOwn = own && own->transientParent() == owner;
    seen.besideForm = own && test::TransientForNow(own->winId()) == main->windowHandle()->winId();
    seen.above = own && test::StackedAbove(own, owner);
    return seen;
}

// A caption of the form that the help does not cover: a click there only
// brings the form in front.
QLabel* CaptionBesideHelp(QWidget* form, const QWidget* help) {
    for (QLabel* l : form->findChildren<QLabel*>()) {
        const QRect r(l->mapToGlobal(QPoint(0, 0)), l->size());
        if (l->isVisible() && !l->text().isEmpty() && r.width() > 20 && !help->frameGeometry().intersects(r) &&
            form->geometry().contains(r))
            return l;
    }
    return nullptr;
}

// A page long enough to scroll.
void LongPage(TY_OnePointHelpForm& help) {
    QStringList lines;
    for (int i = 1; i <= 200; ++i) lines << QStringLiteral("行 %1").arg(i);
    help.WebBrowser1->setPlainText(lines.join(QLatin1Char('\n')));
    help.WebBrowser1->verticalScrollBar()->setValue(0);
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
TEST_F(DISABLED_OnePointHelpX11Child, BesideTheJobForm) {
    HelpSeen shown, formClicked, shownAgain, helpClicked, afterPicker;
    bool buttonFound = false, captionFound = false, formActive = false, scrolled = false, helpActive = false,
         closedByEscape = false, goneFromScreen = false, keysBack = false, pickerAbove = false;
    test::WhenModalIs<TMaster_Kouji_InputForm>([&](TMaster_Kouji_InputForm* f) {
        test::RunUntil([&] { return f->isActiveWindow(); });
        QToolButton* button = nullptr;
        for (QToolButton* b : f->findChildren<QToolButton*>())
            if (b->text() == QStringLiteral("？ ワンポイント") && b->isVisible()) button = b;
        buttonFound = button != nullptr;
        if (button) {
            test::RealClick(button);
            test::RunUntil([&] { return help_.isVisible(); });
            shown = LookAtHelp(&help_, f, &main_);
            test::ScreenShot("one_point_help_shown_" + ScaleName());
            // A click into the form brings it in front of the help.
            QLabel* caption = CaptionBesideHelp(f, &help_);
            captionFound = caption != nullptr;
            if (caption) test::RealClick(caption);
            formClicked = LookAtHelp(&help_, f, &main_);
            formActive = f->isActiveWindow();
            test::ScreenShot("one_point_help_form_clicked_" + ScaleName());
            // The button brings the help back in front, the keys staying with the form.
            test::RealClick(button);
            shownAgain = LookAtHelp(&help_, f, &main_);
            // The page scrolls with the wheel, a click brings the help in
            // front with the keys, and Escape closes it, the modal form open.
            LongPage(help_);
            test::RealWheelDown(help_.WebBrowser1->viewport(), 3);
            test::RunUntil([&] { return help_.WebBrowser1->verticalScrollBar()->value() > 0; });
            scrolled = help_.WebBrowser1->verticalScrollBar()->value() > 0;
            test::RealClick(help_.WebBrowser1->viewport());
            test::RunUntil([&] { return help_.isActiveWindow(); });
            helpClicked = LookAtHelp(&help_, f, &main_);
            helpActive = help_.isActiveWindow();
            test::ScreenShot("one_point_help_help_clicked_" + ScaleName());
            // The user presses the button once the help has gone from the
            // screen: until the window manager takes its frame away, the
            // frame still covers the button and takes the click.
            test::RealKey("Escape");
            test::RunUntil([&] {
                return !help_.isVisible() && f->isActiveWindow() && !test::ManagedNow(help_.windowHandle());
            });
            closedByEscape = !help_.isVisible();
            goneFromScreen = !test::ManagedNow(help_.windowHandle());
            keysBack = f->isActiveWindow();
            // Shown again, then the date picker of the order date: the picker,
            // newer and modal, lies above the help while it is open.
            test::RealClick(button);
            test::RunUntil([&] { return help_.isVisible(); });
            test::WhenNewModal([&](QWidget* picker) {
                test::SettleWindowManager(main_.windowHandle());
                pickerAbove = test::StackedAbove(picker->windowHandle(), help_.windowHandle());
                static_cast<QDialog*>(picker)->reject();
            });
            f->plButton4->click();
            afterPicker = LookAtHelp(&help_, f, &main_);
        }
        f->Cancel_SpeedButton->setVisible(false);  // close without the question
        f->close();
    });
    OpenKoujiInputForm(&main_, "I", 0, 1, 0);
    test::FlushDeletes();
    ASSERT_TRUE(buttonFound);
    ASSERT_TRUE(captionFound);
    const struct {
        const char* when;
        const HelpSeen* seen;
        bool above;
    } looks[] = {{"shown", &shown, true},
                 {"form clicked", &formClicked, false},
                 {"button pressed again", &shownAgain, true},
                 {"help clicked", &helpClicked, true}};
    for (const auto& l : looks) {
        SCOPED_TRACE(l.when);
        EXPECT_TRUE(l.seen->shown);
        EXPECT_TRUE(l.seen->formsOwn);
        EXPECT_TRUE(l.seen->besideForm);
        EXPECT_EQ(l.seen->above, l.above);
    }
    EXPECT_TRUE(formActive);
    EXPECT_TRUE(scrolled);
    EXPECT_TRUE(helpActive);
    EXPECT_TRUE(closedByEscape);
    EXPECT_TRUE(goneFromScreen);
    EXPECT_TRUE(keysBack);
    EXPECT_TRUE(pickerAbove);
    EXPECT_TRUE(afterPicker.shown);
    EXPECT_TRUE(afterPicker.formsOwn);
    EXPECT_TRUE(afterPicker.besideForm);
    EXPECT_FALSE(help_.isVisible());  // closing the form hides it
}

// Shown for a form and then for a form that form opened (as the sales slip
// is opened from the invoice form), the help belongs to the newer one.
TEST_F(DISABLED_OnePointHelpX11Child, FollowsAFormOpenedFromAForm) {
    HelpSeen outerSeen, innerShown, innerClicked;
    QDialog outer(&main_);
    outer.resize(700, 500);
    // Each form is up (the window manager has framed and focused it) before
    // its help button is pressed, as a user sees it.
    test::WhenNewModal([&](QWidget* a) {
        test::RunUntil([&] { return a->isActiveWindow(); });
        test::SettleWindowManager(main_.windowHandle());
        help_.Execute("Resource_5Seikyu_Input", 2);
        outerSeen = LookAtHelp(&help_, a, &main_);
        test::WhenNewModal([&](QWidget* b) {
            test::RunUntil([&] { return b->isActiveWindow(); });
            test::SettleWindowManager(main_.windowHandle());
            help_.Execute("Resource_5Seikyu_UriageInput", 2);
            innerShown = LookAtHelp(&help_, b, &main_);
            test::RealClick(b, QPoint(10, b->height() / 2));
            innerClicked = LookAtHelp(&help_, b, &main_);
            b->close();
        });
        QDialog inner(a);
        inner.resize(500, 300);
        inner.exec();
        a->close();
    });
    outer.exec();
    const struct {
        const char* when;
        const HelpSeen* seen;
        bool above;
    } looks[] = {{"outer form", &outerSeen, true}, {"inner form", &innerShown, true},
                 {"inner form clicked", &innerClicked, false}};
    for (const auto& l : looks) {
        SCOPED_TRACE(l.when);
        EXPECT_TRUE(l.seen->shown);
        EXPECT_TRUE(l.seen->formsOwn);
        EXPECT_TRUE(l.seen->besideForm);
        EXPECT_EQ(l.seen->above, l.above);
    }
    help_.OnePointHide();
}

class OnePointHelpX11Test : public test::RealX11Test {};

TEST_F(OnePointHelpX11Test, StandsBesideTheFormItIsShownForAt100And125Percent) {
    if (!test::RealInputAvailable()) GTEST_SKIP() << "xdotool is not installed";
    for (const char* scale : {"1", "1.25"})
        for (const char* child : {"BesideTheJobForm", "FollowsAFormOpenedFromAForm"}) {
            SCOPED_TRACE(std::string(child) + " at scale " + scale);
            RunChild(QStringLiteral("DISABLED_OnePointHelpX11Child.") + child, {{"QT_SCALE_FACTOR", scale}});
        }
}

}  // namespace
}  // namespace dovra
