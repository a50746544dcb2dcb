// FTP servers on loopback for tests: a real one (pyftpdlib in a child
// process serving a folder for one account) and a silent one that accepts
// connections but never greets.
#pragma once

#include <string>

namespace dovra::test {

class FtpTestServer {
public:
    // Serves `root` to `user`/`pass` on 127.0.0.1 at a free port. With
    // `idleTimeoutSec` the server drops a session whose control connection
    // was idle that long, as servers do (421 and close; 0: pyftpdlib's 300 s).
    FtpTestServer(const std::string& root, const std::string& user, const std::string& pass,
                  int idleTimeoutSec = 0);
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    bool ok() const { return port_ > 0; }
    int port() const { return port_; }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    int pid_ = -1;
    int port_ = 0;
};

class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int port() const { return port_; }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback port that refuses connections: bound but not listening, and held
// for the object's life, so no other process can take it meanwhile.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    int port() const { return port_; }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace dovra::test
