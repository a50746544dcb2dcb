#include "platform/ui/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace dovra {

namespace {
ShellOpenHook& hook() {
    static ShellOpenHook h;
    return h;
}
}  // namespace

ShellOpenHook SetShellOpenHook(ShellOpenHook h) {
    ShellOpenHook prev = std::move(hook());
    hook() = std::move(h);
    return prev;
}

bool ShellOpen(const QString& url) {
    if (hook()) return hook()(url);
    if (url.isEmpty()) return false;
    QUrl u(url, QUrl::TolerantMode);
    if (u.scheme().isEmpty() || (u.scheme().size() == 1 && QFileInfo(url).isAbsolute()))
        u = QUrl::fromLocalFile(url);
    if (!u.isValid()) return false;
    return QDesktopServices::openUrl(u);
}

}  // namespace dovra
