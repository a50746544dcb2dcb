#include "platform/ui/HeldInput.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace dovra {

namespace {

// While it lives, what the user did to the program is dropped as it comes.
class HeldInputFilter : public QObject {
public:
    explicit HeldInputFilter(QWidget* window) : window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~HeldInputFilter() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!e->spontaneous()) return false;
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu:
            return true;
        case QEvent::Close:
            if (!window_ || (o != window_ && o != static_cast<QObject*>(window_->windowHandle()))) return false;
            e->ignore();
            return true;
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

void DropHeldInput(QWidget* window) {
    if (!QCoreApplication::instance()) return;
    HeldInputFilter drop(window);
    // The wake-up makes a dispatcher that turns only when woken (glib's,
    // under X11) look at the window system's queue as well.
    if (QAbstractEventDispatcher* d = QCoreApplication::eventDispatcher()) d->wakeUp();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

BusyWindow::BusyWindow(QWidget* window) : window_(window) {
    if (window_) {
        wasEnabled_ = window_->isEnabled();
        window_->setEnabled(false);
    }
}

BusyWindow::~BusyWindow() {
    DropHeldInput(window_);
    if (window_) window_->setEnabled(wasEnabled_);
}

}  // namespace dovra
