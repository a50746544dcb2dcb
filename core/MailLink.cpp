#include "core/MailLink.h"

#include <QUrl>

namespace dovra {

QString MailtoUrl(const QString& address) {
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address.trimmed(), "@"));
}

}  // namespace dovra
