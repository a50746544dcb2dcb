#include "platform/ui/FocusKeeper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace dovra {

namespace {

// The window that should have the focus once `closed` is gone.
QWidget* Successor(const QPointer<QWidget>& closed, const QPointer<QWidget>& above) {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
    for (QWidget* w = above; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w->isVisible()) return w;
    if (closed) {
        for (QWidget* w = closed->parentWidget(); w; w = w->parentWidget())
            if (w->window()->isVisible()) return w->window();
    }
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
        QPointer<QWidget> closed(w);
        QPointer<QWidget> above(w->parentWidget() ? w->parentWidget()->window() : nullptr);
        QTimer::singleShot(kFocusKeeperDelayMs, this, [closed, above] {
            if (QApplication::activeWindow()) return;  // the window manager gave it on
            if (QWidget* next = Successor(closed, above)) next->activateWindow();
        });
        return false;
    }

private:
    QPointer<QWidget> deactivated_;
    QElapsedTimer sinceDeactivated_;
};

}  // namespace

void InstallFocusKeeper(QCoreApplication* app) {
    constexpr const char* kInstalled = "dovraFocusKeeper";
    if (!app || app->property(kInstalled).toBool()) return;
    app->setProperty(kInstalled, true);
    app->installEventFilter(new FocusKeeper(app));
}

}  // namespace dovra
