#include "platform/ui/ButtonKeys.h"

#include "platform/ui/AppEventFilter.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVariant>
#include <QPushButton>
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

}  // namespace

void InstallEnterPressesButtons(QCoreApplication* app) {
    InstallAppEventFilterOnce<EnterPressesButtons>(app, "dovraEnterPressesButtons");
}

}  // namespace dovra
