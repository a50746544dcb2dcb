// The keyboard focus stays in the program when one of its windows closes.
//
// When the active window (a dialog, a message box) closes, the window
// manager gives the focus to another window. A dialog that closes right
// after the box it opened (a form closed by the answer to "編集を中止しますか？")
// can leave the window manager without a window to give it to: the form
// under them then shows an inactive title bar and takes no key until it is
// clicked. Here, a window that closes while it is active hands the focus on
// itself when, a moment later, no window of the program has it: to the
// modal dialog now on top, else to the nearest shown window above it.
// A window closed while another application had the focus changes nothing.
#pragma once

class QCoreApplication;

namespace dovra {

// Installs the watch on the application (once; later calls do nothing).
void InstallFocusKeeper(QCoreApplication* app);

// How long the window manager is given before the program steps in.
constexpr int kFocusKeeperDelayMs = 250;

}  // namespace dovra
