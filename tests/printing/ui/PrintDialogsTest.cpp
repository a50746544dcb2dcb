// The seal dialog and the label-position dialog.
#include "printing/ui/Print_Seikyu_Dlg.h"
#include "printing/ui/Print_Tak_Dlg.h"

#include <QApplication>
#include <QFrame>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dovra;

namespace {

using dovra::test::WhenModal;

}  // namespace

TEST(Print_Seikyu_Dlg, OkStoresTheChoiceCancelKeepsIt) {
    QMainWindow main;
    main.setGeometry(120, 80, 800, 600);
    main.show();
    TPrint_Seikyu_DlgForm dlg(&main);
    EXPECT_EQ(dlg.windowTitle(), "角印印刷有無ダイアログ");
    EXPECT_EQ(dlg.OKBtn->text(), "印刷");

    WhenModal([&](QWidget*) {
        EXPECT_EQ(dlg.frameGeometry().topLeft(), main.frameGeometry().topLeft());  // frame on frame
        dlg.RadioButton2->setChecked(true);
        dlg.OKBtn->click();
    });
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.Kakuin, 0);

    // Opened again: "角印印刷する" is selected; Cancel leaves Kakuin at 0.
    WhenModal([&](QWidget*) {
        EXPECT_TRUE(dlg.RadioButton1->isChecked());
        dlg.CancelBtn->click();
    });
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(dlg.Kakuin, 0);

    WhenModal([&](QWidget*) { dlg.OKBtn->click(); });
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.Kakuin, 1);
}

TEST(Print_Tak_Dlg, PositionsGiveColumnRowAndLabelsToSkip) {
    TPrint_TAK_DlgForm dlg;
    EXPECT_EQ(dlg.windowTitle(), "宛名印刷ダイアログ");
    ASSERT_EQ(dlg.Positions.size(), 14);
    EXPECT_EQ(dlg.Positions[0]->text(), "左　１段目");
    EXPECT_EQ(dlg.Positions[13]->text(), "右　７段目");
    struct Case { int index; int retu, dan, init; } cases[] = {
        {0, 1, 1, 0}, {1, 2, 1, 1}, {4, 1, 3, 4}, {7, 2, 4, 7}, {12, 1, 7, 12}, {13, 2, 7, 13},
    };
    for (const auto& c : cases) {
        WhenModal([&](QWidget*) {
            EXPECT_TRUE(dlg.Positions[0]->isChecked());
            dlg.Positions[c.index]->setChecked(true);
            dlg.OKBtn->click();
        });
        EXPECT_TRUE(dlg.Execute());
        EXPECT_EQ(dlg.TakRetu, c.retu) << c.index;
        EXPECT_EQ(dlg.TakDan, c.dan) << c.index;
        EXPECT_EQ(dlg.TakInitMaisu, c.init) << c.index;
    }
    // Cancel keeps the last answer; the help panel opens and closes.
    WhenModal([&](QWidget*) {
        EXPECT_FALSE(dlg.HelpPanel->isVisible());
        dlg.HelpBtn->click();
        EXPECT_TRUE(dlg.HelpPanel->isVisible());
        if (qEnvironmentVariableIsSet("DOVRA_PRINT_PNG")) dlg.grab().save("/tmp/tak_help.png");
        dlg.HelpCloseBtn->click();
        EXPECT_FALSE(dlg.HelpPanel->isVisible());
        dlg.Positions[3]->setChecked(true);
        if (qEnvironmentVariableIsSet("DOVRA_PRINT_PNG")) dlg.grab().save("/tmp/tak.png");
        dlg.CancelBtn->click();
    });
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(dlg.TakInitMaisu, 13);

    // By keys alone: the first position has the focus, Down moves the
    // choice a row down, Enter answers OK (not the help button).
    WhenModal([&](QWidget*) {
        dovra::test::RunUntil([&] { return dlg.isActiveWindow(); });
        EXPECT_EQ(QApplication::focusWidget(), dlg.Positions[0]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(dlg.Execute());
    EXPECT_FALSE(dlg.HelpPanel->isVisible());
    EXPECT_EQ(dlg.TakInitMaisu, 2);  // 左　２段目, the row below
}
