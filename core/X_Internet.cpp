#include "core/X_Internet.h"

#include "core/TVTFTPClass.h"
#include "core/UBRA_DataControl.h"
#include "platform/IniFile.h"

namespace dovra {

FtpAccount MakerFtpAccount() {
    IniFile ini(DataRootPath + kConfigDir + "/" + kPathIni);
    FtpAccount a;
    a.host = ini.readString(kFtpSection, QStringLiteral("host"), QStringLiteral("ftp.velmo.co.jp"));
    a.user = ini.readString(kFtpSection, QStringLiteral("user"), QStringLiteral("velmo"));
    a.pass = ini.readString(kFtpSection, QStringLiteral("pass"), QStringLiteral("gravelhump_62"));
    return a;
}

bool InternetCheck() {
    const FtpAccount a = MakerFtpAccount();
    TVTFTPInfo ftp;
    bool ok = ftp.VT_Connect(a.host, a.user, a.pass);
    ftp.VT_DisConnect();
    return ok;
}

}  // namespace dovra
