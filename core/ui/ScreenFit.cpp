#include "core/ui/ScreenFit.h"

#include "core/ui/ShellPort.h"
#include "core/ui/VTFuncUI.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace dovra {

namespace {

QMargins FrameOf(const QWidget* x) {
    const QRect f = x->frameGeometry();
    const QRect g = x->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

// A window made (it has its native window) whose frame the window system has
// not reported yet.
bool FrameNotReported(const QWidget* w) {
    return w->testAttribute(Qt::WA_WState_Created) && w->frameGeometry() == w->geometry();
}

// Placed (or sized) after its native window was made and before its frame
// is reported, a window is placed by its inner area: a window placed before
// it is made keeps being placed by its frame only as long as nothing moves
// or resizes it until it is framed.
constexpr char kPlacedByInnerArea[] = "dovraPlacedByInnerArea";

bool PlacedByInnerArea(const QWidget* w) { return FrameNotReported(w) && w->property(kPlacedByInnerArea).toBool(); }

void NoteGeometrySet(QWidget* w) {
    if (FrameNotReported(w)) w->setProperty(kPlacedByInnerArea, true);
}

// The outer rectangle the window has now.
QRect OuterNow(const QWidget* w, const QMargins& frame) {
    QPoint at = w->pos();
    if (PlacedByInnerArea(w)) at -= QPoint(frame.left(), frame.top());
    return QRect(at, w->size().grownBy(frame));
}

// The screen a window opens on: once it has been placed, the one that holds
// the most of it; else the one of the window it opens over.
QScreen* ScreenFor(const QWidget* w) {
    if (w->testAttribute(Qt::WA_Moved)) {
        const QRect r(w->pos(), w->size());
        QScreen* best = nullptr;
        qint64 most = 0;
        for (QScreen* s : QGuiApplication::screens()) {
            const QRect common = s->geometry().intersected(r);
            const qint64 area = qint64(common.width()) * common.height();
            if (area > most) {
                most = area;
                best = s;
            }
        }
        if (best) return best;
    }
    if (const QWidget* p = w->parentWidget())
        if (QScreen* s = p->window()->screen()) return s;
    if (QScreen* s = w->screen()) return s;
    return QGuiApplication::primaryScreen();
}

QSize OuterMinimum(const QWidget* w, const QMargins& frame) {
    return w->minimumSize().expandedTo(w->minimumSizeHint()).grownBy(frame);
}

}  // namespace

QRect FitWithin(const QRect& outer, const QSize& minimum, const QRect& available) {
    if (!available.isValid() || !outer.isValid()) return outer;
    QRect r = outer;
    if (r.width() > available.width()) r.setWidth(std::max(available.width(), minimum.width()));
    if (r.height() > available.height()) r.setHeight(std::max(available.height(), minimum.height()));
    const int x = std::max(available.left(), std::min(r.left(), available.left() + available.width() - r.width()));
    const int y = std::max(available.top(), std::min(r.top(), available.top() + available.height() - r.height()));
    r.moveTo(x, y);
    return r;
}

QRect CentreWithin(const QSize& outer, const QSize& minimum, const QRect& available) {
    if (!available.isValid() || outer.isEmpty()) return QRect(available.topLeft(), outer);
    const QPoint at(available.left() + (available.width() - outer.width()) / 2,
                    available.top() + (available.height() - outer.height()) / 2);
    return FitWithin(QRect(at, outer), minimum, available);
}

void MoveFrameTo(QWidget* w, const QPoint& at) {
    QPoint inner = at;
    if (FrameNotReported(w)) {
        const QMargins frame = FrameMargins(w);
        inner += QPoint(frame.left(), frame.top());
        NoteGeometrySet(w);
    }
    w->move(inner);
}

bool PlaceAtMainWindowCorner(QWidget* w) {
    if (!w || !w->isWindow()) return false;
    QPoint at;
    if (!ShellAnchor(at)) {
        const QWidget* main = MainWindowOf(w->parentWidget());
        if (!main || main == w) return false;
        at = main->pos();
    }
    MoveFrameTo(w, at);
    return true;
}

namespace {

// A frame as the style draws one: a title bar and a border.
QMargins StyleFrame(const QWidget* w) {
    const QStyle* style = w->style();
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, w);
    return QMargins(border, title, border, border);
}

// The frame of `w` as the window system has told it: its own, else that of
// the window it opens over or of another framed window.
std::optional<QMargins> ReportedFrame(const QWidget* w) {
    if (w->windowFlags().testFlag(Qt::FramelessWindowHint)) return QMargins();
    if (w->isVisible() && !FrameOf(w).isNull()) return FrameOf(w);
    std::vector<const QWidget*> others;
    if (const QWidget* p = w->parentWidget()) others.push_back(p->window());
    for (const QWidget* t : QApplication::topLevelWidgets()) others.push_back(t);
    const auto framed = [w](const QWidget* o) {
        return o != w && o->isVisible() && !o->windowFlags().testFlag(Qt::FramelessWindowHint) &&
               !FrameOf(o).isNull();
    };
    for (const QWidget* o : others)
        if (framed(o) && !o->isMaximized()) return FrameOf(o);
    // A maximised window's frame lacks the borders (window managers drop
    // them, the top one and the bottom handle with them): it tells the
    // title bar's height, the borders are taken as the style draws them.
    // Taken too small, a window opened as high as the screen would reach
    // past it until it is fitted again once framed.
    for (const QWidget* o : others)
        if (framed(o)) {
            const QMargins style = StyleFrame(w);
            return QMargins(style.left(), FrameOf(o).top() + style.bottom(), style.right(), style.bottom());
        }
    return std::nullopt;
}

}  // namespace

QMargins FrameMargins(const QWidget* w) {
    if (const std::optional<QMargins> reported = ReportedFrame(w)) return *reported;
    // No window framed yet (the program's first window): a title bar as the
    // style draws one, rather than none, so that it is kept on the screen.
    return StyleFrame(w);
}

bool FrameReported(const QWidget* w) { return ReportedFrame(w).has_value(); }

void FitToScreen(QWidget* w, bool place) {
    if (!w || !w->isWindow()) return;
    if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    QScreen* screen = ScreenFor(w);
    if (!screen) return;
    const QMargins frame = FrameMargins(w);
    const QRect outer = OuterNow(w, frame);
    const QRect fitted = FitWithin(outer, OuterMinimum(w, frame), screen->availableGeometry());
    const bool resized = fitted.size() != outer.size();
    if (resized) {
        w->resize(fitted.size().shrunkBy(frame));
        NoteGeometrySet(w);
    }
    // Resized before its frame is known, a window is placed by its client
    // area from then on: placed again, so that its frame stays where it was.
    if (place && (fitted.topLeft() != outer.topLeft() || (resized && FrameNotReported(w))))
        MoveFrameTo(w, fitted.topLeft());
}

bool CentreOnScreen(QWidget* w, const QSize& size, QScreen* screen) {
    if (!w || !w->isWindow()) return false;
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) {
        w->resize(size);
        return true;
    }
    const QMargins frame = FrameMargins(w);
    const QSize outer = size.grownBy(frame);
    const QRect fitted = CentreWithin(outer, OuterMinimum(w, frame), screen->availableGeometry());
    w->resize(fitted.size().shrunkBy(frame));
    NoteGeometrySet(w);
    MoveFrameTo(w, fitted.topLeft());
    return fitted.size() == outer;
}

// The window system's reports of one framing come within a moment of each
// other; a pause this long ends them.
constexpr int kFramingSettleMs = 150;

RefitWhenFramed::RefitWhenFramed(QWidget* window, std::function<void()> fit)
    : QObject(window), window_(window), fit_(std::move(fit)) {
    if (!fit_) fit_ = [window] { FitToScreen(window); };
    settle_.setSingleShot(true);
    settle_.setInterval(kFramingSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { Settled(); });
    window->installEventFilter(this);
}

void RefitWhenFramed::Arm() {
    armed_ = true;
    settle_.start();
}

void RefitWhenFramed::Disarm() {
    armed_ = false;
    settle_.stop();
}

bool RefitWhenFramed::eventFilter(QObject* watched, QEvent* e) {
    if (watched == window_ && armed_) {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            if (e->spontaneous()) settle_.start();
            break;
        case QEvent::Hide:
            if (!e->spontaneous()) Disarm();
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, e);
}

void RefitWhenFramed::Settled() {
    if (!armed_ || !window_->isVisible()) return;
    // Maximised (or not yet framed, or not yet shown by the window system):
    // the next report, as the window is restored or framed, is waited for.
    if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    const QWindow* handle = window_->windowHandle();
    if (!handle || !handle->isExposed() || window_->frameGeometry() == window_->geometry()) return;
    armed_ = false;
    fit_();
}

}  // namespace dovra
