#include "platform/SystemInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace dovra {

namespace {
QString withSlash(QString p) {
    if (!p.endsWith('/')) p += '/';
    return p;
}
}  // namespace

QString defaultDataRootPath() {
    QByteArray env = qgetenv("DOVRA_DATA_ROOT");
    if (!env.isEmpty()) return withSlash(QDir::cleanPath(QString::fromLocal8Bit(env)));
    QByteArray xdg = qgetenv("XDG_DATA_HOME");
    QString base = !xdg.isEmpty() ? QString::fromLocal8Bit(xdg) : QDir::homePath() + "/.local/share";
    return withSlash(base) + "Velmo Products/Dovra/QXR_USERDATA/";
}

QString computerName() {
    char buf[256] = {0};
    QString name;
    if (gethostname(buf, sizeof buf - 1) == 0) name = QString::fromLocal8Bit(buf);
    if (name.isEmpty()) name = QSysInfo::machineHostName();
    int dot = name.indexOf('.');
    if (dot > 0) name = name.left(dot);
    return name;
}

QString userName() {
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::fromLocal8Bit(qgetenv("USER"));
}

QString programFilePath() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
    return QFileInfo("/proc/self/exe").canonicalFilePath();
}

QString programFolder() { return withSlash(QFileInfo(programFilePath()).absolutePath()); }

}  // namespace dovra
