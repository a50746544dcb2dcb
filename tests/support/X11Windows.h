// What the window manager knows of the program's windows, read from the X
// server over the program's own connection (QT_QPA_PLATFORM=xcb): how it
// stacks them and whose each one is. Nothing on other platforms.
#pragma once

#include "tests/support/EventLoop.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace dovra::test {

namespace x11detail {

inline xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

inline xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_atom_t atom = XCB_NONE;
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, std::strlen(name), name);
    if (xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookie, nullptr)) {
        atom = r->atom;
        std::free(r);
    }
    return atom;
}

inline xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The window-valued property `name` of `window`.
inline QList<WId> Windows(xcb_window_t window, const char* name) {
    QList<WId> ids;
    xcb_connection_t* c = Connection();
    if (!c) return ids;
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, window, Atom(c, name), XCB_ATOM_WINDOW, 0, 16384);
    if (xcb_get_property_reply_t* r = xcb_get_property_reply(c, cookie, nullptr)) {
        const auto* v = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        for (int i = 0; i < xcb_get_property_value_length(r) / int(sizeof(xcb_window_t)); ++i) ids << v[i];
        std::free(r);
    }
    return ids;
}

// Notes when `window`'s property `atom` changes.
class PropertyEcho : public QAbstractNativeEventFilter {
public:
    PropertyEcho(xcb_window_t window, xcb_atom_t atom) : window_(window), atom_(atom) {
        qGuiApp->installNativeEventFilter(this);
    }
    bool Seen() const { return seen_; }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* ev = static_cast<const xcb_generic_event_t*>(message);
        if ((ev->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
        if (p->window == window_ && p->atom == atom_) seen_ = true;
        return false;
    }

private:
    xcb_window_t window_;
    xcb_atom_t atom_;
    bool seen_ = false;
};

}  // namespace x11detail

// The managed windows as the window manager stacks them now, the lowest
// first (the root window's _NET_CLIENT_LIST_STACKING).
inline QList<WId> StackingNow() {
    xcb_connection_t* c = x11detail::Connection();
    return c ? x11detail::Windows(x11detail::Root(c), "_NET_CLIENT_LIST_STACKING") : QList<WId>{};
}

// Whether the window manager manages `w` now: it is on the screen, framed,
// or it has been hidden but the window manager has not yet taken its frame
// away, which stays on the screen over the windows beneath it until then.
inline bool ManagedNow(const QWindow* w) { return w && StackingNow().contains(w->winId()); }

// The window the window manager is told `w` belongs to (its
// WM_TRANSIENT_FOR), 0 when none.
inline WId TransientForNow(WId w) {
    const QList<WId> ids = x11detail::Windows(xcb_window_t(w), "WM_TRANSIENT_FOR");
    return ids.isEmpty() ? 0 : ids.first();
}

// Whether the window manager stacks `upper` above `lower` now (both shown).
inline bool StackedAbove(const QWindow* upper, const QWindow* lower) {
    const QList<WId> order = StackingNow();
    const qsizetype u = order.indexOf(upper->winId()), l = order.indexOf(lower->winId());
    return u >= 0 && l >= 0 && u > l;
}

// Waits until the window manager has dealt with all the program asked of it
// so far (a raise, a window shown or closed) and the program with what the
// window manager then did (a window the program raises again when it finds
// it restacked), and the window manager with that in turn. Each round asks
// the window manager for something it answers after all that came before:
// the removal of a state the managed window `w` does not have, which it
// answers by writing `w`'s _NET_WM_STATE again (at most five seconds each).
inline void SettleWindowManager(const QWindow* w) {
    xcb_connection_t* c = x11detail::Connection();
    if (!c || !w) return;
    const xcb_atom_t state = x11detail::Atom(c, "_NET_WM_STATE");
    for (int round = 0; round < 2; ++round) {
        x11detail::PropertyEcho echo(xcb_window_t(w->winId()), state);
        xcb_client_message_event_t ev;
        std::memset(&ev, 0, sizeof ev);
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = xcb_window_t(w->winId());
        ev.type = state;
        ev.data.data32[0] = 0;  // remove
        ev.data.data32[1] = x11detail::Atom(c, "_NET_WM_STATE_BELOW");
        ev.data.data32[3] = 1;  // asked by the program
        xcb_send_event(c, 0, x11detail::Root(c),
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&ev));
        xcb_flush(c);
        RunUntil([&] { return echo.Seen(); });
        QCoreApplication::sendPostedEvents();  // what the program does about it
    }
}

// Input as the user gives it, through the X server (xdotool, XTEST): the
// window manager sees a click too and does what it does on one (it raises
// and focuses the window clicked). Whether xdotool is there:
inline bool RealInputAvailable() { return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(); }

namespace x11detail {
inline void Xdotool(const QPoint& global, const QWidget* w, const QStringList& then) {
    // The screen's pixels: the logical point at the display scale.
    const qreal scale = w ? w->devicePixelRatioF() : 1.0;
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(qRound(global.x() * scale)),
                     QString::number(qRound(global.y() * scale))};
    QProcess::execute(QStringLiteral("xdotool"), args + then);
}
}  // namespace x11detail

// A click of the left button at `w`'s point `at` (its centre when none).
inline void RealClick(QWidget* w, QPoint at = QPoint(-1, -1)) {
    if (at == QPoint(-1, -1)) at = w->rect().center();
    x11detail::Xdotool(w->mapToGlobal(at), w, {QStringLiteral("click"), QStringLiteral("1")});
}

// `notches` turns of the mouse wheel towards the user over `w`'s centre.
inline void RealWheelDown(QWidget* w, int notches) {
    x11detail::Xdotool(w->mapToGlobal(w->rect().center()), w,
                       {QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(notches),
                        QStringLiteral("5")});
}

// A key pressed on the keyboard ("Escape"), for the window that has the keys.
inline void RealKey(const char* key) {
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(key)});
}

}  // namespace dovra::test
