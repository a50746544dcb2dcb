// The developers' test mail: one fixed plain-text message sent over SMTP
// with STARTTLS, the server's certificate verified. The account comes from
// the installation's "UBRA_Path.ini" (section "UBRA_SAMPLE_MAIL": host, port,
// user, pass, to); a missing key is empty (the port 587, the address the
// maker's inquiry address).
#pragma once

#include <QByteArray>
#include <QString>

namespace dovra {

struct SampleMailAccount {
    QString host;
    int port = 587;
    QString user, pass;
    QString to;  // sender and recipient
};

SampleMailAccount SampleMailSettings();

// The message as sent: UTF-8 plain text in Base64, the subject B-encoded.
QByteArray SampleMailMessage(const SampleMailAccount& a);

// An address that may go into the message's headers and envelope: not
// empty, and no control character (CR, LF, NUL, ESC, DEL, ...) or line or
// paragraph separator.
bool SampleMailAddressAcceptable(const QString& address);
inline const QString kSampleMailBadAddress =
    QStringLiteral("メールアドレスに使用できない文字が含まれているため、送信しませんでした。");

// Sends the message; false with the reason (no password in it) in `error`.
// An address SampleMailAddressAcceptable refuses is refused before any
// connection (kSampleMailBadAddress). The connection must turn to TLS (a
// server that does not offer STARTTLS is refused) and the certificate must
// verify against the system's store.
bool SendSampleMail(const SampleMailAccount& a, QString& error, int timeoutSec = 30);

}  // namespace dovra
