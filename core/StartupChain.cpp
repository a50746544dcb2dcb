#include "core/StartupChain.h"

#include "core/ProgramUpdate.h"
#include "core/TVTDBClass.h"
#include "core/UBRA_DataControl.h"
#include "core/X_Internet.h"

#include <exception>

namespace dovra {

bool NtRestartSW = false;
bool StartErrorSW = false;

bool AnyQuitMark() { return UpdateExitSW || NtRestartSW || StartErrorSW; }

int MainExitCode(int loopResult) { return StartErrorSW ? 1 : loopResult; }

bool MainDatabaseConnect(QString* error) {
    try {
        UBRAData->Connect(DBConnectString);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = QString::fromUtf8(e.what());
        try { UBRAData->UbraIBDatabase.close(); } catch (...) {}
        return false;
    }
}

void BackupInfoGet(TVTDBInfo& ciDB) {
    BackupAtExit = 0;
    BackupPath.clear();
    BackupFileName.clear();
    if (!CiDBConnect(ciDB)) return;
    if (!ciDB.VT_StartTransaction()) {
        CiDBDisConnect(ciDB);
        return;
    }
    try {
        db::Query& q = *ciDB.pVTSQL;
        q.close();
        q.setSQL("Select * From BACKUP_INFO");
        q.open();
        if (!q.eof()) {
            BackupAtExit = q.field("BI_PG_FINISH_IKBN").asInt();
            BackupPath = q.field("BI_BACKUP_PATH").asQString();
            BackupFileName = q.field("BI_BACKUP_FILENAME").asQString();
        }
        q.close();
    } catch (...) {
    }
    ciDB.VT_Rollback();
    CiDBDisConnect(ciDB);
}

void GetInterNetInfo() {
    FtpAccount a = MakerFtpAccount();
    NetFTPHost = a.host;
    NetFTPUser = a.user;
    NetFTPPass = a.pass;
    NetFTPTlsRequired = a.tlsRequired;
    NetFTPZipDir = QStringLiteral("/home/velmo/data/zip/zip_files");
    NetSMTPHost = QStringLiteral("smtp.gmail.com");
    NetSMTPPort = 465;
}

void ClearInterNetInfo() {
    NetFTPHost.clear();
    NetFTPUser.clear();
    NetFTPPass.clear();
    NetFTPZipDir.clear();
    NetFTPTlsRequired = false;
    NetSMTPHost.clear();
    NetSMTPPort = 0;
}

}  // namespace dovra
