// The maker's FTP account and the internet reachability check.
#pragma once

#include <QString>

namespace dovra {

// The account on the maker's FTP server used by the program update, the
// internet check and the postal-code download. Read from the installation's
// "UBRA_Path.ini" (section "UBRA_FTP", keys "host", "user", "pass"); missing
// keys give the built-in defaults. The password is never logged or shown.
struct FtpAccount {
    QString host, user, pass;
};

inline const QString kFtpSection = QStringLiteral("UBRA_FTP");

// Reads DataRootPath + "QXR_EX_CONFIG/UBRA_Path.ini".
FtpAccount MakerFtpAccount();

// True when a login to the maker's FTP server succeeds. Shows nothing; blocks
// the calling thread for the duration of the login (bounded by timeouts).
bool InternetCheck();

}  // namespace dovra
