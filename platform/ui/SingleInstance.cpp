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
    if (!guardedFolder_.isEmpty() && folderLockFd_ < 0) {
        const QByteArray path = QFile::encodeName(guardedFolder_ + "/" + key_ + ".lock");
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
                folderLockFd_ = fd;
            } else {
                const bool held = errno == EWOULDBLOCK;
                ::close(fd);
                if (held) return false;
            }
        }
    }
    if (folder_.isEmpty()) {
        primary_ = true;  // no safe place for the guard: start unguarded
        return true;
    }
    QByteArray path = QFile::encodeName(lockFilePath());
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        primary_ = true;
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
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
