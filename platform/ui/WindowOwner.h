// A top-level window that belongs to another one (the one-point help beside
// the form that asked for it): the window system is told whose it is, and it
// stays above that window while the user works there.
//
// On X11 the owner is the window's WM_TRANSIENT_FOR, which Qt writes only
// when a window is mapped: here it is also written while the window is
// shown. Some window managers (openbox) restack the whole family of a main
// window each time one of its windows is raised or clicked, and put every
// modal dialog above the windows that only belong to one: a window of a
// modal form then drops under the form at each click into the form. Such a
// window is raised again as soon as the window manager's stacking shows it
// under its owner, while no other modal window is open over the owner (a
// picker opened from the form lies above it until the picker closes).
// Elsewhere the window system keeps an owned window above its owner itself.
#pragma once

class QWidget;

namespace dovra {

// Makes `owner`'s window (nullptr: none) the owner of the top-level window
// `w`, also while `w` is shown, and keeps `w` above it from now on. `w`
// stays a window of its own: deleting the owner does not delete it.
void SetWindowOwner(QWidget* w, QWidget* owner);

}  // namespace dovra
