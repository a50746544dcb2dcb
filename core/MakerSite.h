// Addresses of the maker's web site and inquiry mail box.
#pragma once

#include <QString>

namespace dovra {

// The maker's web server (no trailing '/'); help documents and the support
// page lie below it.
inline const QString kMakerWebURL = QStringLiteral("https://www.velmo-products.example");
// The inquiry mail address.
inline const QString kMakerInquiryMail = QStringLiteral("support@velmo-products.example");
// Paths on the web server.
inline const QString kManualPath = QStringLiteral("/documents/help_Dovra/DovraMain.pdf");
inline const QString kSupportPath = QStringLiteral("/support/");

// The version shown by the main window and the inquiry mail.
inline const QString kProgramVersion = QStringLiteral("21.1.0");

}  // namespace dovra
