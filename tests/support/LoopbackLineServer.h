// A line-based server on loopback for the tests of the network clients (FTP,
// SMTP): greets every connection, records each line it is sent (ended by
// CRLF) and answers it as the test says; serves one connection after the
// other until it is destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dovra::test {

// A listening TCP socket on a port the system chooses, on 127.0.0.1 or, with
// `anyAddress`, on every address of this machine; `port` is set to its port.
inline int ListenOnFreePort(bool anyAddress, int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(anyAddress ? INADDR_ANY : INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    ::listen(fd, 4);
    return fd;
}

class LoopbackLineServer {
public:
    struct Reply {
        std::string text;    // sent as it stands (CRLF included)
        bool close = false;  // end the connection after it
    };
    using Answer = std::function<Reply(const std::string& line)>;

    LoopbackLineServer(std::string greeting, Answer answer)
        : greeting_(std::move(greeting)), answer_(std::move(answer)) {
        fd_ = ListenOnFreePort(false, port_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackLineServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    LoopbackLineServer(const LoopbackLineServer&) = delete;
    LoopbackLineServer& operator=(const LoopbackLineServer&) = delete;

    int port() const { return port_; }
    // Every line received, in order, without its CRLF.
    std::vector<std::string> lines() {
        std::lock_guard<std::mutex> l(m_);
        return lines_;
    }
    // Whether a line received starts with `prefix`.
    bool received(const std::string& prefix) {
        for (const std::string& c : lines())
            if (c.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // Everything received, the lines joined by CRLF.
    std::string all() {
        std::string s;
        for (const std::string& c : lines()) s += c + "\r\n";
        return s;
    }

private:
    void Serve() {
        for (;;) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            timeval tv{5, 0};
            ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            auto say = [c](const std::string& s) { (void)!::write(c, s.data(), s.size()); };
            say(greeting_);
            std::string buf;
            char chunk[512];
            bool open = true;
            while (open) {
                const ssize_t n = ::read(c, chunk, sizeof chunk);
                if (n <= 0) break;
                buf.append(chunk, size_t(n));
                for (size_t eol; open && (eol = buf.find("\r\n")) != std::string::npos;) {
                    const std::string line = buf.substr(0, eol);
                    buf.erase(0, eol + 2);
                    {
                        std::lock_guard<std::mutex> l(m_);
                        lines_.push_back(line);
                    }
                    const Reply r = answer_(line);
                    say(r.text);
                    open = !r.close;
                }
            }
            ::close(c);
        }
    }

    std::string greeting_;
    Answer answer_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex m_;
    std::vector<std::string> lines_;
};

}  // namespace dovra::test
