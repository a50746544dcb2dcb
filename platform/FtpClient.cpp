#include "platform/FtpClient.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <atomic>
#include <mutex>

namespace dovra {

namespace {

std::once_flag g_curlInit;
std::mutex g_defaultsMutex;
FtpTimeouts g_defaults;

CURL* C(void* p) { return static_cast<CURL*>(p); }

size_t discardWrite(char*, size_t size, size_t n, void*) { return size * n; }

size_t appendWrite(char* data, size_t size, size_t n, void* user) {
    static_cast<QByteArray*>(user)->append(data, static_cast<qsizetype>(size * n));
    return size * n;
}

size_t fileWrite(char* data, size_t size, size_t n, void* user) {
    auto* f = static_cast<QFile*>(user);
    qint64 len = static_cast<qint64>(size * n);
    return f->write(data, len) == len ? size * n : 0;  // 0 aborts the transfer
}

bool hasControlChar(const QString& s) {
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    return false;
}

}  // namespace

FtpClient::FtpClient() : timeouts_(defaultTimeouts()) {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

FtpClient::~FtpClient() { disconnect(); }

void FtpClient::setDefaultTimeouts(const FtpTimeouts& t) {
    std::lock_guard<std::mutex> lock(g_defaultsMutex);
    g_defaults = t;
}

FtpTimeouts FtpClient::defaultTimeouts() {
    std::lock_guard<std::mutex> lock(g_defaultsMutex);
    return g_defaults;
}

bool FtpClient::isValidHost(const QString& host) {
    if (host.isEmpty() || host.size() > 253 + 6) return false;
    int colon = host.indexOf(':');
    QString name = colon < 0 ? host : host.left(colon);
    if (name.isEmpty()) return false;
    for (QChar c : name) {
        ushort u = c.unicode();
        bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' ||
                  u == '-';
        if (!ok) return false;
    }
    if (colon >= 0) {
        bool ok = false;
        int p = host.mid(colon + 1).toInt(&ok);
        if (!ok || p <= 0 || p > 65535) return false;
    }
    return true;
}

bool FtpClient::isValidPath(const QString& path) { return !path.isEmpty() && !hasControlChar(path); }

QString FtpClient::resolve(const QString& dir) const {
    QString d = dir;
    while (d.size() > 1 && d.endsWith('/')) d.chop(1);
    if (d.startsWith('/') || dir_.isEmpty()) return d;
    return dir_ + (dir_.endsWith('/') ? "" : "/") + d;
}

QString FtpClient::urlFor(const QString& path) const {
    QString url = QStringLiteral("ftp://%1:%2/").arg(host_).arg(port_);
    QString p = path;
    if (p.startsWith('/')) {
        url += QStringLiteral("%2F");  // an absolute server path
        p.remove(0, 1);
    }
    const QStringList parts = p.split('/');
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0) url += '/';
        url += QString::fromLatin1(QUrl::toPercentEncoding(parts[i]));
    }
    return url;
}

bool FtpClient::connect(const QString& host, const QString& user, const QString& pass, int port) {
    disconnect();
    error_.clear();
    if (!isValidHost(host) || user.isEmpty() || hasControlChar(user) || hasControlChar(pass)) {
        error_ = QStringLiteral("invalid host or account");
        return false;
    }
    int colon = host.indexOf(':');
    host_ = colon < 0 ? host : host.left(colon);
    port_ = colon < 0 ? port : host.mid(colon + 1).toInt();
    user_ = user;
    pass_ = pass;
    dir_.clear();
    curl_ = curl_easy_init();
    if (!curl_) {
        error_ = QStringLiteral("curl_easy_init failed");
        return false;
    }
    connected_ = perform(QString(), Op::Check, nullptr);
    return connected_;
}

bool FtpClient::changeDir(const QString& dir) {
    if (!connected_ || !isValidPath(dir)) return false;
    QString target = resolve(dir);
    QString probe = target;
    if (!probe.endsWith('/')) probe += '/';
    if (!perform(probe, Op::Check, nullptr)) return false;
    dir_ = target;
    return true;
}

bool FtpClient::listNames(QStringList& names) {
    names.clear();
    if (!connected_) return false;
    QByteArray out;
    QString path = dir_.isEmpty() ? QString() : (dir_.endsWith('/') ? dir_ : dir_ + '/');
    if (!perform(path, Op::List, &out)) return false;
    for (const QByteArray& line : out.split('\n')) {
        QByteArray l = line;
        if (l.endsWith('\r')) l.chop(1);
        if (!l.isEmpty()) names << QString::fromUtf8(l);
    }
    return true;
}

bool FtpClient::download(const QString& remoteName, const QString& localPath) {
    if (!connected_ || !isValidPath(remoteName) || localPath.isEmpty() || remoteName.endsWith('/')) return false;
    QFile f(localPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error_ = QStringLiteral("cannot write ") + localPath;
        return false;
    }
    QString path = remoteName.startsWith('/') || dir_.isEmpty()
                       ? remoteName
                       : dir_ + (dir_.endsWith('/') ? "" : "/") + remoteName;
    bool ok = perform(path, Op::Get, &f);
    if (!f.flush()) ok = false;
    f.close();
    return ok;
}

void FtpClient::disconnect() {
    if (curl_) curl_easy_cleanup(C(curl_));  // sends QUIT on a live connection
    curl_ = nullptr;
    connected_ = false;
    pass_.fill(QChar(' '));
    pass_.clear();
}

bool FtpClient::perform(const QString& path, Op op, void* sink) {
    CURL* c = C(curl_);
    if (!c) return false;
    curl_easy_reset(c);  // keeps the open connection
    char errbuf[CURL_ERROR_SIZE] = {0};
    const QByteArray url = urlFor(path).toUtf8();
    const QByteArray user = user_.toUtf8();
    const QByteArray pass = pass_.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, pass.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connectMs));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(timeouts_.responseSec));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(timeouts_.lowSpeedBytes));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeouts_.lowSpeedSec));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(timeouts_.totalSec));
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(c, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);  // binary
    // TLS when the server offers it; with Required a plain server is left
    // before the user name and password are sent.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     static_cast<long>(tls_ == FtpTls::Required ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    switch (op) {
    case Op::Check:
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discardWrite);
        break;
    case Op::List:
        curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendWrite);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, sink);
        break;
    case Op::Get:
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, fileWrite);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, sink);
        break;
    }
    CURLcode rc = curl_easy_perform(c);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);
    if (rc == CURLE_OK) {
        error_.clear();
        return true;
    }
    error_ = QString::fromUtf8(errbuf[0] ? errbuf : curl_easy_strerror(rc));
    if (!pass_.isEmpty()) error_.replace(pass_, QStringLiteral("***"));
    return false;
}

}  // namespace dovra
