// The mailto link of an address from the data: the address is one
// percent-encoded part of the URL, so characters such as '?', '&' or a line
// break in it cannot add a subject, recipients or a body to the mail.
#pragma once

#include <QString>

namespace dovra {

// "mailto:" + the percent-encoded address ('@' kept); surrounding blanks removed.
QString MailtoUrl(const QString& address);

}  // namespace dovra
