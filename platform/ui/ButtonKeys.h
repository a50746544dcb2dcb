// Enter on a focused button presses it, as on the desktop the program's
// users know: a form that puts the focus on its button (a closing run's
// "execute", a dialog's only "保存") is answered with Enter. Qt's tool
// buttons, and push buttons that are not a dialog's default, take only the
// space bar.
#pragma once

class QAbstractButton;
class QComboBox;
class QCoreApplication;
class QString;
class QWidget;

namespace dovra {

// Installs the key handling on the application (once; later calls do
// nothing). Return and Enter without modifiers on a focused, enabled tool
// button or push button click it; check boxes and radio buttons are left
// alone. In an editable combo box they keep the text it shows; there Up,
// Down, Page Up and Page Down step from the item of the text it shows.
void InstallEnterPressesButtons(QCoreApplication* app);

// Ctrl+Enter (Return or the keypad's Enter) in `field` presses `button`,
// the "･･･" beside it, while the button is enabled and shown: the field's
// picker opens from the keyboard without Tab to the button first. In an
// editable combo box the key counts in its own edit too. Lives as long as
// the field.
void CtrlEnterPresses(QWidget* field, QAbstractButton* button);

// The item of a combo box that stands for `text`: the item of the same text,
// else of the same number ("08" is item "8"); -1 when none.
int ComboItemOfText(const QComboBox* combo, const QString& text);

}  // namespace dovra
