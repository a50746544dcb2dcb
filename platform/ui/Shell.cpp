#include "platform/ui/Shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace dovra {

namespace {
ShellOpenHook& hook() {
    static ShellOpenHook h;
    return h;
}

// True when a launcher could be started for `u`. The desktop services start
// their launcher detached and forget it, so a launcher that reports failure
// (xdg-open exits 3 or 4 when no program is registered or the program does
// not start) would go unnoticed; where xdg-open is at hand it is run here
// instead and its exit is watched from the event loop.
bool Launch(const QUrl& u, std::function<void()> failed) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty()) {
        // Owned by the application: the launcher outlives the window that
        // asked for it and is reaped when it ends.
        auto* p = new QProcess(QCoreApplication::instance());
        p->setProgram(xdgOpen);
        p->setArguments({QString::fromLatin1(u.toEncoded())});
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->setStandardInputFile(QProcess::nullDevice());
        QObject::connect(p, &QProcess::finished, p, [p, failed](int code, QProcess::ExitStatus status) {
            p->deleteLater();
            if ((status != QProcess::NormalExit || code != 0) && failed)
                // Outside the process's signal: the message box runs its own loop.
                QMetaObject::invokeMethod(QCoreApplication::instance(), failed, Qt::QueuedConnection);
        });
        p->start();
        // Only the start is waited for (the exec of the launcher), never its end.
        if (!p->waitForStarted()) {
            delete p;
            return false;
        }
        return true;
    }
#else
    (void)failed;
#endif
    return QDesktopServices::openUrl(u);
}
}  // namespace

ShellOpenHook SetShellOpenHook(ShellOpenHook h) {
    ShellOpenHook prev = std::move(hook());
    hook() = std::move(h);
    return prev;
}

bool ShellOpen(const QString& url, std::function<void()> failed) {
    bool ok = false;
    if (hook()) {
        ok = hook()(url);
    } else if (!url.isEmpty()) {
        QUrl u(url, QUrl::TolerantMode);
        if (u.scheme().isEmpty() || (u.scheme().size() == 1 && QFileInfo(url).isAbsolute()))
            u = QUrl::fromLocalFile(url);
        if (u.isValid()) ok = Launch(u, failed);
    }
    if (!ok && failed) failed();
    return ok;
}

}  // namespace dovra
