// One running instance per user and machine.
//
// The first process takes an exclusive flock on "<key>.lock" in the user's
// runtime folder ($XDG_RUNTIME_DIR, else /tmp/dovra-<uid>, created 0700 and
// checked to be ours) and listens on a local socket "<key>.sock" beside it.
// The lock dies with the process, so a crashed instance never blocks the next
// start. A later process finds the lock taken and can ask the first, through
// the socket, to bring its main window forward.
//
// A data folder can also be guarded (`guardFolder`): a flock on a file in it
// keeps out a second process on the same data whose runtime folder differs
// (another session or `su` of the same user): both would be the same
// machine to the database and clear each other's edit locks.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QWidget;

namespace dovra {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the first: it then holds the lock and
    // listens for requests. False when another process holds the lock.
    // When the runtime folder cannot be used safely the guard stands aside
    // and this returns true (the program starts unguarded).
    bool tryAcquire();
    bool isPrimary() const { return primary_; }

    // Before tryAcquire: also hold "<key>.lock" in `folder` (a folder that
    // cannot be opened or locked, or a file system without locks, leaves
    // this guard aside).
    void guardFolder(const QString& folder) { guardedFolder_ = folder; }

    // Second process: asks the first to come forward. False when nobody
    // answered within `timeoutMs`.
    bool notifyPrimary(int timeoutMs = 2000) const;

    // First process: the window to raise when asked.
    void setActivationWindow(QWidget* w) { window_ = w; }

    // Raises, activates and restores (from minimised) a window.
    static void BringForward(QWidget* w);

    // The runtime folder used ("" when none is usable).
    static QString runtimeFolder();
    QString lockFilePath() const;
    QString serverPath() const;

signals:
    // Emitted in the first process when a later one asked it to come forward.
    void activationRequested();

private:
    void onNewConnection();

    QString key_;
    QString folder_;
    QString guardedFolder_;
    int lockFd_ = -1;
    int folderLockFd_ = -1;
    bool primary_ = false;
    QLocalServer* server_ = nullptr;
    QPointer<QWidget> window_;
};

}  // namespace dovra
