// Widgets lit under the pointer (a hover colour) are not left lit once a
// modal window opened over them has closed.
#pragma once

#include <functional>

class QWidget;

namespace dovra {

// A modal window opened over `area`'s window (a picker, a form, a message
// box) has the pointer from then on: `area` and every widget in it count as
// left (no longer under the pointer, repainted without their hover look) and
// `left` runs. Qt tells a widget it left only when it counts the widget's
// window as the one with the pointer, which on X11 it may not after another
// window closed under the pointer, and a blocked window hears no leave
// afterwards: a widget lit when the modal window opened stayed lit after it
// closed, until the pointer passed over it again. When the pointer is over
// one of them once the modal window has gone, the window system tells it so
// again. Installed once per area: a second call without `left` adds nothing.
void LeaveWhenBlocked(QWidget* area, std::function<void()> left = {});

}  // namespace dovra
