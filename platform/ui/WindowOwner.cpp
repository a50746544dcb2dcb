#include "platform/ui/WindowOwner.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace dovra {

namespace {

// The program's connection to the X server; nullptr on other window systems.
xcb_connection_t* OwnerXcbConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Watches the window manager's stacking (the root window's
// _NET_CLIENT_LIST_STACKING, whose changes Qt's connection receives) and
// raises each owned window it finds under its owner. One for the program,
// made with the first owned window and freed with the application.
class OwnerStackWatch : public QObject, public QAbstractNativeEventFilter {
public:
    static OwnerStackWatch* Of(xcb_connection_t* c) {
        static QPointer<OwnerStackWatch> watch;
        if (!watch) {
            watch = new OwnerStackWatch(c);
            qGuiApp->installNativeEventFilter(watch);
        }
        return watch;
    }

    void Track(QWidget* w) {
        windows_.removeAll(nullptr);
        if (!windows_.contains(w)) windows_ << w;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* ev = static_cast<const xcb_generic_event_t*>(message);
        if ((ev->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
        if (p->window != root_ || p->atom != stacking_) return false;
        ++changes_;
        if (queued_) return false;
        // Looked at once the events of this turn are handled (the windows
        // a picker's closing activates among them).
        queued_ = true;
        QTimer::singleShot(0, this, [this] { Check(); });
        return false;
    }

private:
    explicit OwnerStackWatch(xcb_connection_t* c) : QObject(qGuiApp), conn_(c) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const char* name = "_NET_CLIENT_LIST_STACKING";
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, std::strlen(name), name);
        if (xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookie, nullptr)) {
            stacking_ = r->atom;
            std::free(r);
        }
    }

    // The managed windows, the lowest first.
    QList<WId> Stacking() const {
        QList<WId> ids;
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(conn_, 0, root_, stacking_, XCB_ATOM_WINDOW, 0, 16384);
        if (xcb_get_property_reply_t* r = xcb_get_property_reply(conn_, cookie, nullptr)) {
            const auto* v = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
            const int n = xcb_get_property_value_length(r) / int(sizeof(xcb_window_t));
            for (int i = 0; i < n; ++i) ids << v[i];
            std::free(r);
        }
        return ids;
    }

    void Check() {
        queued_ = false;
        windows_.removeAll(nullptr);
        QList<WId> order;
        bool read = false, raised = false;
        for (const QPointer<QWidget>& w : std::as_const(windows_)) {
            QWindow* own = w->windowHandle();
            QWindow* owner = own ? own->transientParent() : nullptr;
            if (!owner || !w->isVisible() || w->isMinimized() || !owner->isVisible()) continue;
            // A modal window opened over the owner (a picker) lies above
            // the window until it closes.
            if (QWindow* modal = QGuiApplication::modalWindow(); modal && modal != owner) continue;
            if (!read) {
                order = Stacking();
                read = true;
            }
            const qsizetype mine = order.indexOf(own->winId());
            if (mine < 0 || order.indexOf(owner->winId()) < mine) continue;
            // A window manager that keeps the window down (the owner in a
            // layer above it) answers a raise with the same stacking and
            // nothing else: the window is not raised again and again.
            if (order == raisedFrom_ && changes_ - changesAtRaise_ <= 1) continue;
            raised = true;
            w->raise();
        }
        if (raised) {
            raisedFrom_ = order;
            changesAtRaise_ = changes_;
        }
    }

    xcb_connection_t* conn_;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t stacking_ = XCB_NONE;
    bool queued_ = false;
    QList<QPointer<QWidget>> windows_;
    int changes_ = 0;         // restackings seen
    QList<WId> raisedFrom_;   // the stacking the last raise was made from
    int changesAtRaise_ = 0;  // and the restackings seen until then
};

}  // namespace

void SetWindowOwner(QWidget* w, QWidget* owner) {
    if (!w) return;
    w->winId();  // the native window exists from now on
    QWindow* own = w->windowHandle();
    QWindow* ownerWin = owner ? owner->window()->windowHandle() : nullptr;
    if (!own || own == ownerWin) return;
    xcb_connection_t* c = OwnerXcbConnection();
    if (own->transientParent() != ownerWin) {
        own->setTransientParent(ownerWin);
        // Qt tells the window manager when it maps the window; a shown
        // window gets its new owner here.
        if (c && w->isVisible()) {
            if (ownerWin) {
                const xcb_window_t id = xcb_window_t(ownerWin->winId());
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(own->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                                    XCB_ATOM_WINDOW, 32, 1, &id);
            } else {
                xcb_delete_property(c, xcb_window_t(own->winId()), XCB_ATOM_WM_TRANSIENT_FOR);
            }
            xcb_flush(c);
        }
    }
    if (c) OwnerStackWatch::Of(c)->Track(w);
}

}  // namespace dovra
