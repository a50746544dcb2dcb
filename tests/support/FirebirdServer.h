// A Firebird server of its own for one test: the installed server program
// run as the "firebird" user on a free loopback port, with a private
// configuration, security database (a copy of the installed one with a
// known SYSDBA password) and lock folder, so that it disturbs nothing else
// on the machine. Stopped by its process id when the object goes.
#pragma once

#include <QString>

#include <memory>

class QProcess;

namespace dovra::test {

class FirebirdServer {
public:
    FirebirdServer();
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer&) = delete;
    FirebirdServer& operator=(const FirebirdServer&) = delete;

    // Starts the server; false with the reason in `why` when this machine
    // cannot run one (not root, the server package missing, ...).
    bool Start(QString& why);
    // The host part of a connection string: "127.0.0.1/port".
    QString Host() const;
    QString Password() const { return password_; }
    // A folder the server may read and write, removed with the server.
    QString DataDir() const;
    // Gives a file or folder tree to the server's user.
    void GiveToServer(const QString& path) const;

private:
    QString root_, password_;
    int port_ = 0;
    unsigned uid_ = 0, gid_ = 0;
    std::unique_ptr<QProcess> proc_;
};

}  // namespace dovra::test
