#include "platform/ui/ButtonKeys.h"

#include "platform/ui/AppEventFilter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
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
