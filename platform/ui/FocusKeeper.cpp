#include "platform/ui/FocusKeeper.h"

#include "platform/ui/AppEventFilter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace dovra {

namespace {

// The windows above `w`, nearest first (its owner, the owner's owner, ...),
// taken when it closes: by the time the focus is checked they may be gone.
QList<QPointer<QWidget>> WindowsAbove(QWidget* w) {
    QList<QPointer<QWidget>> above;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        QWidget* win = p->window();
        if (above.isEmpty() || above.last() != win) above << win;
        p = win;
    }
    return above;
}

// The window that should have the focus: the modal dialog on top, else the
// nearest shown window above the one that closed, else a shown window
// without an owner (the main window).
QWidget* Successor(const QList<QPointer<QWidget>>& above) {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
    for (const QPointer<QWidget>& w : above)
        if (w && w->isVisible()) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->parentWidget() &&
            (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            return w;
    return nullptr;
}

class FocusKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type type = e->type();
        if ((type != QEvent::Hide && type != QEvent::WindowDeactivate && type != QEvent::WindowActivate) ||
            !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow()) return false;
        if (type == QEvent::WindowActivate) {
            deactivated_ = nullptr;
            return false;
        }
        if (type == QEvent::WindowDeactivate) {
            deactivated_ = w;
            sinceDeactivated_.start();
            return false;
        }
        // Hidden while it had the focus: still the active window, or let go
        // of it in the same moment (some platforms deactivate a window just
        // before it is hidden).
        const bool hadFocus = QApplication::activeWindow() == w ||
                              (deactivated_ == w && sinceDeactivated_.isValid() && sinceDeactivated_.elapsed() < 100);
        if (!hadFocus) return false;
        QTimer::singleShot(kFocusKeeperDelayMs, this, [above = WindowsAbove(w)] {
            if (QApplication::activeWindow()) return;  // the window manager gave it on
            if (QWidget* next = Successor(above)) next->activateWindow();
        });
        return false;
    }

private:
    QPointer<QWidget> deactivated_;
    QElapsedTimer sinceDeactivated_;
};

}  // namespace

void InstallFocusKeeper(QCoreApplication* app) { InstallAppEventFilterOnce<FocusKeeper>(app, "dovraFocusKeeper"); }

}  // namespace dovra
