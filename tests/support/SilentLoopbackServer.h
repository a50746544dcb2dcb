// A server that accepts connections and never answers, for the tests of
// clients that must give up on their own: what a host does whose port is
// open but whose service hangs. It reads and discards whatever is sent and
// notes who ended each connection. A connection the client has not ended
// after `giveUpSeconds` is closed by the server (so that a client without a
// time-out fails its test instead of hanging it), and noted as such.
#pragma once

#include "tests/support/LoopbackLineServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace dovra::test {

class SilentLoopbackServer {
public:
    // `anyAddress`: listens on every address of this machine (reached by its
    // host name too), else on 127.0.0.1 only.
    explicit SilentLoopbackServer(int giveUpSeconds, bool anyAddress = false) : giveUpSeconds_(giveUpSeconds) {
        fd_ = ListenOnFreePort(anyAddress, port_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~SilentLoopbackServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    SilentLoopbackServer(const SilentLoopbackServer&) = delete;
    SilentLoopbackServer& operator=(const SilentLoopbackServer&) = delete;

    int port() const { return port_; }
    // Connections accepted so far.
    int accepted() const { return accepted_; }
    // Connections the client ended itself.
    int endedByClient() const { return endedByClient_; }
    // Connections the server had to end because the client kept waiting.
    int endedByServer() const { return endedByServer_; }

    // Waits (at most five seconds) until the server has seen the end of
    // `n` connections, whoever ended them.
    void WaitForEnds(int n) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (endedByClient_ + endedByServer_ < n && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    // One connection at a time, as a client that waits for an answer makes.
    void Serve() {
        while (!stop_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            ++accepted_;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(giveUpSeconds_);
            bool clientEnded = false;
            while (!stop_ && std::chrono::steady_clock::now() < until) {
                pollfd p{c, POLLIN, 0};
                if (::poll(&p, 1, 100) != 1) continue;
                char buf[512];
                if (::read(c, buf, sizeof buf) <= 0) {
                    clientEnded = true;
                    break;
                }
            }
            ::close(c);
            if (clientEnded) ++endedByClient_;
            else if (!stop_) ++endedByServer_;
        }
    }

    int giveUpSeconds_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0}, endedByClient_{0}, endedByServer_{0};
    std::thread thread_;
};

}  // namespace dovra::test
