// The maker's FTP account and the internet reachability check.
#pragma once

#include <QString>
#include <QStringList>

namespace dovra {

// The account on the maker's FTP server used by the program update, the
// internet check and the postal-code download. Read from the data folder's
// "UBRA_Path.ini" (section "UBRA_FTP", keys "host", "user", "pass", "tls"),
// which the installation supplies; the program holds no account of its own.
// The password is never logged or shown.
struct FtpAccount {
    QString host, user, pass;
    // "tls=required": a server that does not turn the connection to TLS is
    // refused before the login. Otherwise ("try", or no key) TLS is asked
    // for and used when the server offers it.
    bool tlsRequired = false;
    QStringList missing;  // keys of "host", "user", "pass" that are missing or empty
    bool complete() const { return missing.isEmpty(); }
};

inline const QString kFtpSection = QStringLiteral("UBRA_FTP");
// The keys of the account that must hold a value (FtpAccount::missing).
inline const QStringList kFtpAccountKeys = {QStringLiteral("host"), QStringLiteral("user"), QStringLiteral("pass")};

// Reads DataRootPath + "QXR_EX_CONFIG/UBRA_Path.ini".
FtpAccount MakerFtpAccount();
// The message naming the file and the keys an incomplete account lacks;
// empty for a complete one.
QString FtpAccountProblem(const FtpAccount& a);

// True when a login to the maker's FTP server succeeds. Shows nothing; blocks
// the calling thread for the duration of the login (bounded by timeouts).
// False without a network attempt when the account is incomplete.
bool InternetCheck();

}  // namespace dovra
