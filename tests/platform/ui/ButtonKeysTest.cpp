#include "platform/ui/ButtonKeys.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace dovra;
using namespace dovra::test;

// Enter on a focused button presses it, in a dialog run with exec(); other
// keys, other widgets and a disabled button are left as Qt has them.
TEST(ButtonKeys, EnterPressesTheFocusedButton) {
    InstallEnterPressesButtons(qApp);
    InstallEnterPressesButtons(qApp);  // once only: one press per key

    QDialog dlg;
    auto* lay = new QVBoxLayout(&dlg);
    auto* tool = new QToolButton(&dlg);
    auto* push = new QPushButton(QStringLiteral("保存"), &dlg);
    push->setAutoDefault(false);
    auto* box = new QCheckBox(&dlg);
    auto* off = new QToolButton(&dlg);
    off->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(tool), static_cast<QWidget*>(push), static_cast<QWidget*>(box),
                       static_cast<QWidget*>(off)})
        lay->addWidget(w);
    tool->setFocusPolicy(Qt::StrongFocus);
    int toolClicks = 0, pushClicks = 0, offClicks = 0;
    QObject::connect(tool, &QToolButton::clicked, [&] { ++toolClicks; });
    QObject::connect(push, &QPushButton::clicked, [&] {
        ++pushClicks;
        dlg.accept();
    });
    QObject::connect(off, &QToolButton::clicked, [&] { ++offClicks; });

    WhenModal([&](QWidget*) {
        tool->setFocus();
        QTest::keyClick(tool, Qt::Key_Return);
        QTest::keyClick(tool, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(tool, Qt::Key_Return, Qt::ShiftModifier);  // not a plain Enter
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(off, Qt::Key_Return);
        push->setFocus();
        QTest::keyClick(push, Qt::Key_Return);
    });
    QTimer::singleShot(5000, &dlg, &QDialog::reject);  // a press that never comes fails, not hangs
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(toolClicks, 2);
    EXPECT_EQ(pushClicks, 1);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(offClicks, 0);
}

// Up, Down, Page Up and Page Down in an editable combo box step from the
// item of the text shown, whether the program set it or the user typed it.
TEST(ButtonKeys, ComboStepsFromTheTextShown) {
    InstallEnterPressesButtons(qApp);
    struct Case {
        const char* shown;
        bool typed;
        Qt::Key key;
        const char* after;
    } cases[] = {
        {"12", false, Qt::Key_Up, "11"},
        {"12", false, Qt::Key_Down, "12"},  // the last item: no step
        {"12", true, Qt::Key_Up, "11"},
        {"3", true, Qt::Key_Down, "4"},
        {"08", true, Qt::Key_Down, "9"},  // the item of the same number
        {"10", false, Qt::Key_PageUp, "9"},  // one item, as Qt steps a combo box
        {"13", true, Qt::Key_Down, "1"},  // no item of its own: from the first
    };
    for (const Case& c : cases) {
        QDialog dlg;
        auto* lay = new QVBoxLayout(&dlg);
        auto* month = new QComboBox(&dlg);
        month->setEditable(true);
        for (int m = 1; m <= 12; ++m) month->addItem(QString::number(m));
        lay->addWidget(month);
        month->setEditText(QString());
        QString after;
        WhenModal([&](QWidget*) {
            month->setFocus();
            if (c.typed) {
                month->lineEdit()->selectAll();
                QTest::keyClicks(month->lineEdit(), QString::fromLatin1(c.shown));
            } else {
                month->setEditText(QString::fromLatin1(c.shown));
            }
            QTest::keyClick(month->lineEdit(), c.key);
            after = month->currentText();
            dlg.accept();
        });
        QTimer::singleShot(5000, &dlg, &QDialog::reject);
        dlg.exec();
        EXPECT_EQ(after.toStdString(), c.after) << c.shown << (c.typed ? " typed" : " set");
    }
}

// Ctrl+Enter in a field presses the button beside it, once per key, while
// the button is enabled; the key reaches an editable combo box through its
// own edit too. Enter alone, or with another modifier, is left to the field.
TEST(ButtonKeys, CtrlEnterInAFieldPressesItsButton) {
    InstallEnterPressesButtons(qApp);
    const struct {
        const char* name;
        bool combo;
        bool enabled;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int presses;
    } cases[] = {
        {"Ctrl+Return in an edit", false, true, Qt::Key_Return, Qt::ControlModifier, 1},
        {"Ctrl+Enter of the keypad", false, true, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, 1},
        {"Ctrl+Return in a combo box's edit", true, true, Qt::Key_Return, Qt::ControlModifier, 1},
        {"Return alone", false, true, Qt::Key_Return, Qt::NoModifier, 0},
        {"Ctrl+Shift+Return", false, true, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {"a disabled button", false, false, Qt::Key_Return, Qt::ControlModifier, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dlg;
        auto* lay = new QVBoxLayout(&dlg);
        auto* edit = new QLineEdit(&dlg);
        auto* combo = new QComboBox(&dlg);
        combo->setEditable(true);
        auto* dots = new QToolButton(&dlg);
        dots->setEnabled(c.enabled);
        for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(combo), static_cast<QWidget*>(dots)})
            lay->addWidget(w);
        QWidget* field = c.combo ? static_cast<QWidget*>(combo) : edit;
        CtrlEnterPresses(field, dots);
        int presses = 0;
        QObject::connect(dots, &QToolButton::clicked, [&] { ++presses; });
        WhenModal([&](QWidget*) {
            QWidget* keys = c.combo ? static_cast<QWidget*>(combo->lineEdit()) : edit;
            keys->setFocus();
            QTest::keyClick(keys, c.key, c.modifiers);
            dlg.accept();
        });
        QTimer::singleShot(5000, &dlg, &QDialog::reject);
        dlg.exec();
        EXPECT_EQ(presses, c.presses);
    }
}
