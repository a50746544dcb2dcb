// A small FTP client over libcurl: passive mode, binary transfers, one
// control connection kept open between calls. Every call is bounded by
// timeouts, so a server that stops answering makes the call fail instead of
// hanging. The password is never part of a URL or an error text.
#pragma once

#include <QString>
#include <QStringList>

namespace dovra {

struct FtpTimeouts {
    int connectMs = 5000;       // TCP connect and the server's greeting
    int responseSec = 15;       // any other answer of the server
    int lowSpeedBytes = 1;      // a transfer slower than this (bytes/s) ...
    int lowSpeedSec = 30;       // ... for this long is given up
    int totalSec = 600;         // the longest a single call may take
};

// TLS on the control and data connections (explicit FTPS, "AUTH TLS"). The
// server's certificate is verified against the system's store.
enum class FtpTls {
    Try,       // asked for; a server that does not offer it is used in plain
    Required,  // a server that does not turn to TLS is refused before the login
};

class FtpClient {
public:
    FtpClient();
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Timeouts used by clients created from now on (tests make them short).
    static void setDefaultTimeouts(const FtpTimeouts& t);
    static FtpTimeouts defaultTimeouts();
    void setTimeouts(const FtpTimeouts& t) { timeouts_ = t; }
    // Applies from the next connect (default Try).
    void setTls(FtpTls t) { tls_ = t; }
    FtpTls tls() const { return tls_; }

    // Connects and logs in. `host` is a name or address, optionally followed
    // by ":port" (default `port`). False on a bad host text, a refused
    // connection or login, or a timeout.
    bool connect(const QString& host, const QString& user, const QString& pass, int port = 21);
    bool isConnected() const { return connected_; }

    // Changes the server folder (absolute, or relative to the current one);
    // false when it does not exist.
    bool changeDir(const QString& dir);
    const QString& currentDir() const { return dir_; }

    // The names in the current server folder.
    bool listNames(QStringList& names);

    // Downloads `remoteName` of the current folder into `localPath` (created
    // or emptied first; a failed transfer may leave a partial file).
    bool download(const QString& remoteName, const QString& localPath);

    // Sends QUIT and closes the connection; never fails.
    void disconnect();

    // What went wrong last (no password in it).
    const QString& lastError() const { return error_; }

    // A host text that can go into a URL: a name, IPv4 address or
    // "name:port"; no user part, path, blanks or control characters.
    static bool isValidHost(const QString& host);
    // A file name or folder path without control characters.
    static bool isValidPath(const QString& path);

private:
    enum class Op { Check, List, Get };
    bool perform(const QString& path, Op op, void* sink);
    QString urlFor(const QString& path) const;
    QString resolve(const QString& dir) const;

    void* curl_ = nullptr;
    FtpTimeouts timeouts_;
    FtpTls tls_ = FtpTls::Try;
    QString host_, user_, pass_;
    int port_ = 21;
    QString dir_;  // current folder, "" = the login folder
    bool connected_ = false;
    QString error_;
};

}  // namespace dovra
