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
// Qt tells the window system a tool window's owner (on X11 its
// WM_TRANSIENT_FOR) from the window's owner for the input, and only as it
// maps the window: the window is therefore mapped while the main window is
// its owner, and handed to the form afterwards.
#pragma once

class QWidget;

namespace dovra {

// Makes `form`'s window (nullptr: none) the owner of the tool window `w` for
// the program's input; when `w` is hidden, shows it first with
// `mainWindow`'s window as its owner, which the window system keeps.
// `w` stays a window of its own: deleting an owner does not delete it.
void ShowBesideForms(QWidget* w, QWidget* form, QWidget* mainWindow);

// Whether the window system activates every window it shows, also one shown
// without activation (Qt::WA_ShowWithoutActivating): Qt's offscreen and
// minimal platforms do; X11 window managers and Windows do not.
bool PlatformActivatesShownWindows();

}  // namespace dovra
