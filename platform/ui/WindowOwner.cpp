#include "platform/ui/WindowOwner.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace dovra {

namespace {

QWindow* TopWindowOf(QWidget* w) { return w ? w->window()->windowHandle() : nullptr; }

}  // namespace

void ShowBesideForms(QWidget* w, QWidget* form, QWidget* mainWindow) {
    if (!w) return;
    w->winId();  // the native window exists from now on
    QWindow* own = w->windowHandle();
    if (!own) return;
    QWindow* formWin = TopWindowOf(form);
    QWindow* mainWin = TopWindowOf(mainWindow);
    if (formWin == own) formWin = nullptr;
    if (mainWin == own) mainWin = nullptr;
    if (!w->isVisible()) {
        // Mapped as a window of the main window's: the window manager is
        // told so now, and keeps it.
        own->setTransientParent(mainWin);
        w->show();
    }
    // For the input only: Qt tells the window system nothing of it while
    // the window is shown.
    if (own->transientParent() != formWin) own->setTransientParent(formWin);
}

bool PlatformActivatesShownWindows() {
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal");
}

}  // namespace dovra
