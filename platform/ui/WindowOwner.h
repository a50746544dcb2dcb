// A top-level window that stands beside the forms of a main window (the
// one-point help beside the form that asked for it), as one more window of
// the desktop.
//
// Two owners, which Qt ties together and which are kept apart here:
// - for the program's input, the form it is shown for: a modal form blocks
//   every window that is not its own, so the window belongs to the form and
//   is used while the form is open (its page scrolls, it closes);
// - for the window system, the main window, as the forms are: the window
//   manager stacks it as it stacks the forms, so a click into the form
//   brings the form in front of it and a click into it brings it in front
//   of the form, and it never drops behind the main window. Owned by the
//   form there, it would stay above the form and cover the form's buttons.
//
// On X11 the window system's owner is the window's WM_TRANSIENT_FOR. Qt
// writes it only for dialogs and tool windows, from the input owner, and
// removes it from a plain window each time it maps it: here it is written
// for a plain window once it is shown, and again while it is shown when
// the owner changes. Elsewhere Qt's owner is the only one.
#pragma once

class QWidget;

namespace dovra {

// Makes `form`'s window (nullptr: none) the owner of the plain top-level
// window `w` for the program's input, and `mainWindow`'s window (nullptr:
// none) its owner for the window system, now and each time `w` is shown.
// `w` stays a window of its own: deleting an owner does not delete it.
void SetWindowOwner(QWidget* w, QWidget* form, QWidget* mainWindow);

}  // namespace dovra
