#include "tests/support/FtpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace dovra::test {

namespace {

// A plain FTP server. The TLS handler pyftpdlib defines when pyOpenSSL is
// there is never used here; importing pyOpenSSL tripled the server's start
// (0.22 against 0.05 CPU s), so it is left out.
const char* kServerScript = R"PY(
import logging, sys
sys.modules['OpenSSL'] = None
logging.disable(logging.CRITICAL)
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
a = DummyAuthorizer()
a.add_user(sys.argv[2], sys.argv[3], sys.argv[1], perm='elradfmw')
class H(FTPHandler):
    pass
H.authorizer = a
H.auth_failed_timeout = 0
if int(sys.argv[4]) > 0:
    H.timeout = int(sys.argv[4])
s = FTPServer(('127.0.0.1', 0), H)
print(s.address[1], flush=True)
s.serve_forever()
)PY";

}  // namespace

FtpTestServer::FtpTestServer(const std::string& root, const std::string& user, const std::string& pass,
                             int idleTimeoutSec) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addclose(&fa, fds[1]);
    std::string script = kServerScript;
    std::string idle = std::to_string(idleTimeoutSec);
    char* argv[] = {const_cast<char*>("/usr/bin/python3"), const_cast<char*>("-c"), script.data(),
                    const_cast<char*>(root.c_str()), const_cast<char*>(user.c_str()),
                    const_cast<char*>(pass.c_str()), idle.data(), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, "/usr/bin/python3", &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return;
    }
    pid_ = pid;
    // The server prints its port once it listens.
    std::string line;
    pollfd p{fds[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&p, 1, 15000) > 0) {
        char buf[64];
        ssize_t n = read(fds[0], buf, sizeof(buf));
        if (n <= 0) break;
        line.append(buf, size_t(n));
    }
    close(fds[0]);
    port_ = std::atoi(line.c_str());
}

FtpTestServer::~FtpTestServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int st = 0;
        waitpid(pid_, &st, 0);
    }
}

SilentServer::SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || listen(fd_, 8) != 0) return;
    socklen_t len = sizeof(a);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
}

SilentServer::~SilentServer() {
    if (fd_ >= 0) close(fd_);
}

ClosedPort::ClosedPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) return;
    socklen_t len = sizeof(a);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
}

ClosedPort::~ClosedPort() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace dovra::test
