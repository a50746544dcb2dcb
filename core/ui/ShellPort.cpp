#include "core/ui/ShellPort.h"

namespace dovra {

namespace {
TShellPort* g_port = nullptr;
}

TShellPort* ShellPort() { return g_port; }

TShellPort* SetShellPort(TShellPort* port) {
    TShellPort* prev = g_port;
    g_port = port;
    return prev;
}

void ShellHint(const QString& text) {
    if (g_port) g_port->ShowHint(text);
}

void ShellInstallStatusHint(QWidget* w, const QString& hint) {
    if (g_port && w) g_port->InstallStatusHint(w, hint);
}

QWidget* ShellZoomReference() { return g_port ? g_port->ZoomReference() : nullptr; }

bool ShellAnchor(QPoint& topLeft) {
    if (!g_port) return false;
    topLeft = g_port->AnchorPos();
    return true;
}

void ShellMarkRestartAfterRestore() {
    if (TShellPort* p = ShellPort()) p->MarkRestartAfterRestore();
}

void ShellSetLedgerMenuEnabled(bool enabled) {
    if (TShellPort* p = ShellPort()) p->SetLedgerMenuEnabled(enabled);
}

}  // namespace dovra
