#include "core/X_Internet.h"

#include "core/TVTFTPClass.h"
#include "core/UBRA_DataControl.h"
#include "platform/IniFile.h"

namespace dovra {

namespace {

QString PathIniFile() { return DataRootPath + kConfigDir + "/" + kPathIni; }

}  // namespace

FtpAccount MakerFtpAccount() {
    IniFile ini(PathIniFile());
    FtpAccount a;
    a.host = ini.readString(kFtpSection, QStringLiteral("host"));
    a.user = ini.readString(kFtpSection, QStringLiteral("user"));
    a.pass = ini.readString(kFtpSection, QStringLiteral("pass"));
    const QString tls = ini.readString(kFtpSection, QStringLiteral("tls")).toLower();
    // Only "try" (or nothing) lets a plain login through; any other word is
    // taken as the stricter setting.
    a.tlsRequired = !tls.isEmpty() && tls != QStringLiteral("try");
    a.missing = ini.emptyKeys(kFtpSection, kFtpAccountKeys);
    return a;
}

QString FtpAccountProblem(const FtpAccount& a) {
    if (a.complete()) return {};
    return MissingSettingsMessage(PathIniFile(), kFtpSection, a.missing);
}

bool InternetCheck() {
    const FtpAccount a = MakerFtpAccount();
    if (!a.complete()) return false;
    TVTFTPInfo ftp;
    ftp.VT_TlsRequired = a.tlsRequired;
    bool ok = ftp.VT_Connect(a.host, a.user, a.pass);
    ftp.VT_DisConnect();
    return ok;
}

}  // namespace dovra
