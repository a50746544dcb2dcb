#include "core/SampleMail.h"

#include "core/MakerSite.h"
#include "core/UBRA_DataControl.h"
#include "platform/IniFile.h"

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace dovra {

SampleMailAccount SampleMailSettings() {
    IniFile ini(DataRootPath + kConfigDir + "/" + kPathIni);
    const QString s = QStringLiteral("UBRA_SAMPLE_MAIL");
    SampleMailAccount a;
    // The account comes with the installation's settings file; nothing of
    // it is part of the program.
    a.host = ini.readString(s, "host");
    a.port = ini.readInteger(s, "port", 587);
    a.user = ini.readString(s, "user");
    a.pass = ini.readString(s, "pass");
    a.to = ini.readString(s, "to", kMakerInquiryMail);
    return a;
}

QByteArray SampleMailMessage(const SampleMailAccount& a) {
    const QByteArray subject = "=?UTF-8?B?" + QStringLiteral("ヴェルモさんへ").toUtf8().toBase64() + "?=";
    const QByteArray name = "=?UTF-8?B?" + QStringLiteral("ヴェルモ").toUtf8().toBase64() + "?=";
    QByteArray m;
    m += "From: " + name + " <" + a.to.toUtf8() + ">\r\n";
    m += "To: <" + a.to.toUtf8() + ">\r\n";
    m += "Subject: " + subject + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n\r\n";
    m += QStringLiteral("皆さんお元気ですか？").toUtf8().toBase64() + "\r\n";
    return m;
}

namespace {

struct Source {
    QByteArray data;
    qsizetype pos = 0;
};

size_t ReadBody(char* buf, size_t size, size_t n, void* user) {
    auto* s = static_cast<Source*>(user);
    const size_t left = static_cast<size_t>(s->data.size() - s->pos);
    const size_t take = std::min(left, size * n);
    std::memcpy(buf, s->data.constData() + s->pos, take);
    s->pos += static_cast<qsizetype>(take);
    return take;
}

}  // namespace

bool SampleMailAddressAcceptable(const QString& address) {
    if (address.trimmed().isEmpty()) return false;
    for (QChar c : address)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

bool SendSampleMail(const SampleMailAccount& a, QString& error, int timeoutSec) {
    // The address goes into the headers and the envelope: a line break or
    // another control character would add lines of its own.
    if (!SampleMailAddressAcceptable(a.to)) {
        error = kSampleMailBadAddress;
        return false;
    }
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* c = curl_easy_init();
    if (!c) {
        error = QStringLiteral("curl_easy_init failed");
        return false;
    }
    const QByteArray url = "smtp://" + a.host.toUtf8() + ":" + QByteArray::number(a.port);
    const QByteArray user = a.user.toUtf8(), pass = a.pass.toUtf8();
    const QByteArray from = "<" + a.to.toUtf8() + ">";
    Source body{SampleMailMessage(a)};
    curl_slist* rcpt = curl_slist_append(nullptr, from.constData());
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));  // STARTTLS or nothing
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, pass.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadBody);
    curl_easy_setopt(c, CURLOPT_READDATA, &body);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(timeoutSec));
    const CURLcode rc = curl_easy_perform(c);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(c);
    if (rc != CURLE_OK) {
        error = QString::fromUtf8(errbuf[0] ? errbuf : curl_easy_strerror(rc));
        if (!pass.isEmpty()) error.replace(QString::fromUtf8(pass), QStringLiteral("***"));
        return false;
    }
    return true;
}

}  // namespace dovra
