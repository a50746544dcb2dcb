// What the shared bases and the screens need of the main window, without
// naming it: where status-bar hints go, the window that screen zoom works
// on, and where dialogs open. The main window (shell/) installs itself as the
// port when it is built and removes itself when it goes; without a main
// window (tests, tools) the functions below do nothing or return defaults.
#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace dovra {

class TShellPort {
public:
    virtual ~TShellPort() = default;
    // Panel 1 of the main window's status bar (the mouse-over hints).
    virtual void ShowHint(const QString& text) = 0;
    // Mouse over `w` writes `hint` into panel 1; leaving it clears panel 1.
    virtual void InstallStatusHint(QWidget* w, const QString& hint) = 0;
    // The window the program's screen zoom is measured on.
    virtual QWidget* ZoomReference() = 0;
    // The top-left corner where dialogs and forms open (screen coordinates).
    virtual QPoint AnchorPos() = 0;
    // A restore replaced the database: the program restarts when asked next.
    virtual void MarkRestartAfterRestore() {}
    // A work panel of a ledger list is open: the ledger menu's other ledger
    // buttons and the system button are disabled until it closes.
    virtual void SetLedgerMenuEnabled(bool) {}
};

// The port in force; nullptr while no main window exists.
TShellPort* ShellPort();
// Installs a port (nullptr removes it); returns the previous one.
TShellPort* SetShellPort(TShellPort* port);

// Conveniences that do nothing without a port.
void ShellHint(const QString& text);
void ShellInstallStatusHint(QWidget* w, const QString& hint);
QWidget* ShellZoomReference();
// False when there is no main window (the caller keeps its own position).
bool ShellAnchor(QPoint& topLeft);
void ShellMarkRestartAfterRestore();
void ShellSetLedgerMenuEnabled(bool enabled);

}  // namespace dovra
