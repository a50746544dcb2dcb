// Work that lets the windows repaint but holds the user's input back (the
// event loop turned with QEventLoop::ExcludeUserInputEvents, as the copies
// of the database do): the window system keeps what the user did in its
// queue, and it would come once the work is over, to windows usable again.
#pragma once

#include <QPointer>
#include <QWidget>

namespace dovra {

// While it lives, the pointer is the wait cursor over the whole program
// (work on the main thread that takes long enough to be noticed: a
// summary's load, a preview's pages). It is restored when the guard ends,
// also when the work ends in an error; guards nest.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Takes in the input held back so far and drops it: keys, mouse buttons,
// wheel, touch and pen, context menus, and the window system's close
// requests of `window` (pointer moves still come, so that widgets know
// where the pointer is).
void DropHeldInput(QWidget* window);

// While it lives, `window` is at work: it is disabled (it takes no input
// and looks it) and the pointer is the wait cursor over the whole program.
// At its end the input held back meanwhile is dropped (DropHeldInput)
// while the window is still disabled, then the window is enabled again and
// the cursor restored.
class BusyWindow {
public:
    explicit BusyWindow(QWidget* window);
    ~BusyWindow();
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

private:
    QPointer<QWidget> window_;
    bool wasEnabled_ = true;
    WaitCursor wait_;  // restored last, once the window takes input again
};

}  // namespace dovra
