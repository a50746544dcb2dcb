// The FTP session of the program update, the internet check and the
// postal-code download: connect and log in, change folder, download a file,
// disconnect. Every operation reports success as a Boolean.
#pragma once

#include "platform/FtpClient.h"

#include <QString>
#include <QStringList>

namespace dovra {

enum class TFtpTransferType { Binary, Ascii };

class TVTFTPInfo {
public:
    TVTFTPInfo() = default;
    ~TVTFTPInfo() { VT_DisConnect(); }  // a forgotten disconnect does not leak the client
    TVTFTPInfo(const TVTFTPInfo&) = delete;
    TVTFTPInfo& operator=(const TVTFTPInfo&) = delete;

    // False at once when any argument is empty; otherwise creates the client
    // (port 21 unless wHost ends in ":port", passive) and logs in. After a
    // failed login the client stays for VT_DisConnect.
    bool VT_Connect(const QString& wHost, const QString& wUser, const QString& wPass);
    // False for an empty folder, without a client, or when the server refuses.
    bool VT_ChangeDir(const QString& wDir);
    // Creates (or empties) wDstPath and downloads the server file wSrcPath of
    // the current folder into it; true only after a complete transfer.
    bool VT_Get(const QString& wSrcPath, const QString& wDstPath);
    // The names in the current server folder.
    bool VT_List(QStringList& names);
    // Disconnects and frees the client (nothing to do without one).
    void VT_DisConnect();

    FtpClient* pVTFTP = nullptr;
    TFtpTransferType pVTTransferType = TFtpTransferType::Binary;
    // TLS is always asked for; with this set a server that does not turn
    // the connection to TLS is refused before the login (set before VT_Connect).
    bool VT_TlsRequired = false;
};

}  // namespace dovra
