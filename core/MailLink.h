// The mailto link of an address from the data: the address is one
// percent-encoded part of the URL, so characters such as '?', '&' or a line
// break in it cannot add a subject, recipients or a body to the mail.
#pragma once

#include <QString>

namespace dovra {

// "mailto:" + the percent-encoded address ('@' kept); surrounding blanks removed.
QString MailtoUrl(const QString& address);

// The same with a subject and a body: both percent-encoded as UTF-8 (every
// reserved character such as '&', '?', '#', '%' and every line break), so
// that no text of a name or comment can add headers or recipients. Line
// breaks of the body are sent as "%0D%0A".
QString MailtoUrl(const QString& address, const QString& subject, const QString& body);

}  // namespace dovra
