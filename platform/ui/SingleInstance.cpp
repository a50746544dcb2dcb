#include "platform/ui/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dovra {

namespace {
const QByteArray kRequest = "ACTIVATE\n";

// A folder that belongs to us, is a real folder (not a link) and is closed to others.
bool folderIsOurs(const QString& path) {
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 0077) == 0;
}

// An exclusive flock on `path` (made 0600 when missing, never through a
// link): its descriptor, or -1 with `opened` telling whether the file
// opened and the lock was refused (errno then says why).
int TakeFlock(const QString& path, bool& opened) {
    const QByteArray enc = QFile::encodeName(path);
    const int fd = ::open(enc.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    opened = fd >= 0;
    if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    const int why = errno;
    ::close(fd);
    errno = why;
    return -1;
}
}  // namespace

QString SingleInstance::runtimeFolder() {
    QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty()) {
        QString p = QString::fromLocal8Bit(xdg);
        if (folderIsOurs(p)) return p;
    }
    QString p = QStringLiteral("/tmp/dovra-%1").arg(getuid());
    QByteArray enc = QFile::encodeName(p);
    if (mkdir(enc.constData(), 0700) != 0 && errno != EEXIST) return {};
    return folderIsOurs(p) ? p : QString();
}

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key) {
    folder_ = runtimeFolder();
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
    if (lockFd_ >= 0) ::close(lockFd_);  // releases the flock
    if (folderLockFd_ >= 0) ::close(folderLockFd_);
}

QString SingleInstance::lockFilePath() const {
    return folder_.isEmpty() ? QString() : folder_ + "/" + key_ + ".lock";
}

QString SingleInstance::serverPath() const {
    return folder_.isEmpty() ? QString() : folder_ + "/" + key_ + ".sock";
}

bool SingleInstance::tryAcquire() {
    if (primary_) return true;
    bool opened = false;
    if (!guardedFolder_.isEmpty() && folderLockFd_ < 0) {
        // Held by another process: refused; a folder or file system that
        // takes no lock leaves this guard aside.
        folderLockFd_ = TakeFlock(guardedFolder_ + "/" + key_ + ".lock", opened);
        if (folderLockFd_ < 0 && opened && errno == EWOULDBLOCK) return false;
    }
    if (folder_.isEmpty()) {
        primary_ = true;  // no safe place for the guard: start unguarded
        return true;
    }
    const int fd = TakeFlock(lockFilePath(), opened);
    if (fd < 0 && !opened) {
        primary_ = true;
        return true;
    }
    if (fd < 0) {
        if (folderLockFd_ >= 0) ::close(folderLockFd_);
        folderLockFd_ = -1;
        return false;
    }
    lockFd_ = fd;
    primary_ = true;
    // We hold the lock, so a socket file left behind is a crashed instance's.
    QLocalServer::removeServer(serverPath());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    server_->listen(serverPath());
    return true;
}

bool SingleInstance::notifyPrimary(int timeoutMs) const {
    if (folder_.isEmpty()) return false;
    QLocalSocket s;
    s.connectToServer(serverPath());
    if (!s.waitForConnected(timeoutMs)) return false;
    s.write(kRequest);
    if (!s.waitForBytesWritten(timeoutMs)) return false;
    // Wait for the answer so that the request is not lost when we exit.
    bool ok = s.waitForReadyRead(timeoutMs) && s.readAll().startsWith("OK");
    s.disconnectFromServer();
    return ok;
}

void SingleInstance::onNewConnection() {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            QByteArray data = s->readAll();
            if (!data.startsWith(kRequest.left(8))) {
                s->disconnectFromServer();
                return;
            }
            if (window_) BringForward(window_);
            emit activationRequested();
            s->write("OK\n");
            s->flush();
        });
    }
}

void SingleInstance::BringForward(QWidget* w) {
    if (!w) return;
    // Restore from the task bar, keeping a maximised window maximised.
    if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace dovra
