#include "core/TVTFTPClass.h"

namespace dovra {

bool TVTFTPInfo::VT_Connect(const QString& wHost, const QString& wUser, const QString& wPass) {
    if (wHost.isEmpty() || wUser.isEmpty() || wPass.isEmpty()) return false;
    if (!pVTFTP) pVTFTP = new FtpClient();
    pVTFTP->setTls(VT_TlsRequired ? FtpTls::Required : FtpTls::Try);
    return pVTFTP->connect(wHost, wUser, wPass, 21);
}

bool TVTFTPInfo::VT_ChangeDir(const QString& wDir) {
    if (wDir.isEmpty() || !pVTFTP) return false;
    return pVTFTP->changeDir(wDir);
}

bool TVTFTPInfo::VT_Get(const QString& wSrcPath, const QString& wDstPath) {
    if (wSrcPath.isEmpty() || wDstPath.isEmpty() || !pVTFTP) return false;
    // Transfers are always binary (pVTTransferType); the client never
    // translates line ends.
    return pVTFTP->download(wSrcPath, wDstPath);
}

bool TVTFTPInfo::VT_List(QStringList& names) {
    names.clear();
    if (!pVTFTP) return false;
    return pVTFTP->listNames(names);
}

void TVTFTPInfo::VT_DisConnect() {
    if (!pVTFTP) return;
    pVTFTP->disconnect();
    delete pVTFTP;
    pVTFTP = nullptr;
}

}  // namespace dovra
