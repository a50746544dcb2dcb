// Where top-level windows open: the one place that puts a window on a
// screen. A window lies within the free area of its screen (the screen less
// its task bars) with its frame, so that its title bar can always be taken
// to move or close it; one larger than that area is made smaller, down to
// its minimum size.
//
// Rectangles named "outer" include the window manager's frame. The frame of
// a window is known only once the window system has framed it; before that
// it is taken from the windows already framed, else guessed from the style's
// title bar, and the window is fitted again once its own frame is known.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QTimer>

#include <functional>

class QScreen;
class QWidget;

namespace dovra {

// The outer rectangle (frame included) a window of outer rectangle `outer`
// and outer minimum size `minimum` takes to lie within `available`: each side
// longer than the area is shortened to the area's, but not below the minimum;
// then the rectangle is moved inside, its top-left corner kept within the
// area when it is still larger. A rectangle already within is kept as it is.
QRect FitWithin(const QRect& outer, const QSize& minimum, const QRect& available);

// The outer rectangle of a window of outer size `outer` centred in
// `available`: as large as asked where that fits, else shortened to the area
// (not below `minimum`) and its top-left corner within the area.
QRect CentreWithin(const QSize& outer, const QSize& minimum, const QRect& available);

// The frame of the top-level window `w` on each side: its own once the
// window system has framed it; before that, as the window it opens over (or
// any other shown window) has it, of a maximised window only its title bar's
// height; with no window framed yet, a title bar as high as the style draws
// one and a border as wide as the style's.
QMargins FrameMargins(const QWidget* w);

// Whether FrameMargins(w) is one the window system has told (of `w` or of
// another window), not guessed from the style.
bool FrameReported(const QWidget* w);

// Places the top-level window `w` so that its frame's top-left corner is at
// `at`, also once its native window is made and before the window manager
// has framed it (a plain move() then places its inner area there, and the
// frame would land above): its inner area goes below the frame as
// FrameMargins tells it.
void MoveFrameTo(QWidget* w, const QPoint& at);

// Places the top-level window `w` where dialogs and forms open: its frame's
// top-left corner on the main window's (the shell's anchor, else the frame
// corner of the main window `w` belongs to), by MoveFrameTo, so that it lies
// frame on frame with the main window whether its native window is made
// yet or not. False when there is no main window: `w` is left where it is.
bool PlaceAtMainWindowCorner(QWidget* w);

// Fits the top-level window `w` into the free area of its screen by
// FitWithin, its frame counted. `place` false: only its size is made to fit,
// its place is left to whoever places it. A maximised, full-screen or
// minimised window is left as it is.
void FitToScreen(QWidget* w, bool place = true);

// Gives the top-level window `w` the client size `size` centred in the free
// area of `screen` (the primary screen when none), its frame counted; on a
// screen too small for it the window is made as large as the area allows
// (not below its minimum size) and its title bar stays on the screen.
// Returns whether `size` was kept whole.
bool CentreOnScreen(QWidget* w, const QSize& size, QScreen* screen = nullptr);

// Fits the top-level window it watches once more when the window system has
// framed it: after it opens, and after it is restored from maximised, the
// frame it was placed with was guessed (or was that of the maximised
// window). The window system reports the window more than once while it
// frames it (first at the screen's corner, before it is placed), so the fit
// waits until the reports have stopped and the window is on the screen,
// then runs once.
class RefitWhenFramed : public QObject {
public:
    // `fit` places the window (FitToScreen by default). The watcher is a
    // child of `window`.
    explicit RefitWhenFramed(QWidget* window, std::function<void()> fit = {});
    // The next framing of the window is to be fitted.
    void Arm();
    void Disarm();
    bool Armed() const { return armed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Settled();

    QWidget* window_;
    std::function<void()> fit_;
    QTimer settle_;
    bool armed_ = false;
};

}  // namespace dovra
