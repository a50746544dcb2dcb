#include "platform/ui/WindowOwner.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace dovra {

namespace {

// The program's connection to the X server; nullptr on other window systems.
xcb_connection_t* OwnerXcbConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Tells the window manager that `w`'s window belongs to `owner` (nullptr:
// to none).
void WriteTransientFor(QWindow* w, QWindow* owner) {
    xcb_connection_t* c = OwnerXcbConnection();
    if (!c || !w) return;
    const auto id = xcb_window_t(w->winId());
    if (owner) {
        const auto ownerId = xcb_window_t(owner->winId());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &ownerId);
    } else {
        xcb_delete_property(c, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(c);
}

// Keeps the window system's owner of a window: written again once Qt has
// mapped the window (Qt clears it then), for as long as the window lives.
class StackOwnerKeeper : public QObject {
public:
    static StackOwnerKeeper* Of(QWidget* w) {
        for (QObject* o : w->children())
            if (auto* k = dynamic_cast<StackOwnerKeeper*>(o)) return k;
        return new StackOwnerKeeper(w);
    }

    void Set(QWindow* owner) {
        const bool changed = owner_ != owner;
        owner_ = owner;
        if (changed && w_->isVisible()) WriteTransientFor(w_->windowHandle(), owner_);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // The show event comes before Qt maps the window: the owner is
        // written once that is done.
        if (o == w_ && e->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] {
                if (w_->isVisible()) WriteTransientFor(w_->windowHandle(), owner_);
            });
        return false;
    }

private:
    explicit StackOwnerKeeper(QWidget* w) : QObject(w), w_(w) { w->installEventFilter(this); }

    QWidget* w_;
    QPointer<QWindow> owner_;
};

}  // namespace

void SetWindowOwner(QWidget* w, QWidget* form, QWidget* mainWindow) {
    if (!w) return;
    w->winId();  // the native window exists from now on
    QWindow* own = w->windowHandle();
    if (!own) return;
    QWindow* formWin = form ? form->window()->windowHandle() : nullptr;
    QWindow* mainWin = mainWindow ? mainWindow->window()->windowHandle() : nullptr;
    if (formWin == own) formWin = nullptr;
    if (mainWin == own) mainWin = nullptr;
    if (own->transientParent() != formWin) own->setTransientParent(formWin);
    if (OwnerXcbConnection()) StackOwnerKeeper::Of(w)->Set(mainWin);
}

}  // namespace dovra
