#include "core/MailLink.h"

#include <QUrl>

namespace dovra {

QString MailtoUrl(const QString& address) {
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address.trimmed(), "@"));
}

QString MailtoUrl(const QString& address, const QString& subject, const QString& body) {
    QString b = body;
    b.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').replace(u'\n', QStringLiteral("\r\n"));
    return MailtoUrl(address) + QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)) +
           QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(b));
}

}  // namespace dovra
