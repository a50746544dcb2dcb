#include "platform/ui/ButtonKeys.h"

#include "platform/ui/AppEventFilter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace dovra {

namespace {

class EnterPressesButtons : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
            (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // An editable combo box's inline completion puts what it has pending
        // over a fully selected text on Enter: entered by Tab, nothing typed,
        // that is the first item ("12" became "1"). The completion is brought
        // to what the box shows first.
        auto* combo = qobject_cast<QComboBox*>(o);
        if (!combo && qobject_cast<QLineEdit*>(o)) combo = qobject_cast<QComboBox*>(static_cast<QWidget*>(o)->parentWidget());
        if (combo && combo->isEditable() && combo->lineEdit() && (o == combo || o == combo->lineEdit())) {
            QLineEdit* edit = combo->lineEdit();
            if (combo->completer() && combo->completer()->completionMode() == QCompleter::InlineCompletion &&
                edit->hasSelectedText())
                combo->completer()->setCompletionPrefix(edit->text());
            return false;
        }
        QAbstractButton* b = qobject_cast<QToolButton*>(o);
        if (!b) b = qobject_cast<QPushButton*>(o);
        // A key reaches a button only while it has the focus.
        if (!b || !b->isEnabled() || !b->isVisible()) return false;
        if (k->isAutoRepeat()) return true;  // held down: one press
        b->click();
        return true;
    }
};

// Up, Down, Page Up and Page Down in an editable combo box step from the
// item of the text it shows, not from the item last chosen in its list: a
// month box showing "12" (typed, or put there by the program) went to "2"
// on Down, and Up did nothing. The item is that of the same text, else of
// the same number ("08" is item "8"); with neither, the list has no current
// item and a step starts at its first.
class ComboStepsFromText : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: break;
        default: return false;
        }
        if (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;  // Alt+Down opens the list
        auto* combo = qobject_cast<QComboBox*>(o);
        if (!combo || !combo->isEditable() || !combo->lineEdit() || combo->view()->isVisible()) return false;
        const QString text = combo->lineEdit()->text();
        const int index = ComboItemOfText(combo, text);
        if (index != combo->currentIndex()) {
            const QSignalBlocker quiet(combo);  // the step that follows tells the change
            combo->setCurrentIndex(index);
            combo->lineEdit()->setText(text);
        }
        return false;
    }
};

class CtrlEnterPressesButton : public QObject {
public:
    CtrlEnterPressesButton(QWidget* field, QAbstractButton* button) : QObject(field), button_(button) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
            (k->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
            return false;
        if (!button_ || !button_->isEnabled() || !button_->isVisible()) return false;
        if (!k->isAutoRepeat()) button_->click();  // held down: one press
        return true;
    }

private:
    QPointer<QAbstractButton> button_;
};

}  // namespace

void CtrlEnterPresses(QWidget* field, QAbstractButton* button) {
    if (!field || !button) return;
    auto* keys = new CtrlEnterPressesButton(field, button);
    field->installEventFilter(keys);
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(keys);
}

int ComboItemOfText(const QComboBox* combo, const QString& text) {
    int index = combo->findText(text);
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    for (int i = 0; index < 0 && isNumber && i < combo->count(); ++i) {
        bool itemIsNumber = false;
        if (combo->itemText(i).toInt(&itemIsNumber) == number && itemIsNumber) index = i;
    }
    return index;
}

void InstallEnterPressesButtons(QCoreApplication* app) {
    InstallAppEventFilterOnce<EnterPressesButtons>(app, "dovraEnterPressesButtons");
    InstallAppEventFilterOnce<ComboStepsFromText>(app, "dovraComboStepsFromText");
}

}  // namespace dovra
