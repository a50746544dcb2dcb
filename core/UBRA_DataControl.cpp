#include "core/UBRA_DataControl.h"

#include "core/X_HAITA_Hanyo.h"

#include "core/dtSystem_Info.h"
#include "platform/IniFile.h"
#include "platform/SystemInfo.h"

#include <QFileInfo>

namespace dovra {

const QString AppTitle = QStringLiteral("Dovra工事 請求");

TUBRAData* UBRAData = nullptr;

QString AppPath, MyAPP_Name, DataRootPath, ShareRootPath, DBConnectString, MyPCName, MyLockUser;
QString DBUserName;
QString DBPassword;
QString NtTypeKbn, NtParentKbn, NtPcName, NtUserName, NtPassword, NtSetup, NtParentOS;
int EnvWindowState = 0, EnvGlassFrame = 0, EnvKanaGet = 0;
QString NetFTPHost, NetFTPUser, NetFTPPass, NetFTPZipDir, NetSMTPHost;
int NetSMTPPort = 0;
bool NetFTPTlsRequired = false;
int BackupAtExit = 0;
QString BackupPath, BackupFileName;
int ZoomRate = 100;
bool Kensaku_CM_OK = false, Kensaku_KM_OK = false, Kensaku_GM_OK = false, Kensaku_SM_OK = false;
QStringList* KensakuIDList = nullptr;
QStringList* KensakuCodeList = nullptr;
QStringList* KensakuNameList = nullptr;
QStringList* KensakuTekiyouList = nullptr;
QStringList* KensakuTaniList = nullptr;
QStringList* KensakuBunruiList = nullptr;
int LastID_CM = 0, LastID_KM = 0, LastID_GM = 0, LastID_GMG = 0, LastID_SM = 0, LastID_SMG = 0,
    LastID_SGY = 0;
int LastID_SEI = 0, LastID_SHR = 0;
QString LastCode_URI, LastCode_MEI;
TShiharaiKensakuCond ShiharaiKensakuCond;
bool SupplierFormOpenFlg = false;

TUBRAData::TUBRAData() {
    UbraIBTransaction.setDatabase(&UbraIBDatabase);
    UbraIBDatabase.setDefaultTransaction(&UbraIBTransaction);
    for (db::Query* q : {&READ_IBQuery, &UPD_IBQuery, &WkIBQuery, &READ_IBQuery_TANKA, &READ_IBQuery_TANKA_GM}) {
        q->setDatabase(&UbraIBDatabase);
        q->setTransaction(&UbraIBTransaction);
    }
    struct Family {
        db::Transaction* t;
        std::initializer_list<db::Query*> qs;
    };
    const Family families[] = {
        {&IBTransaction_CM, {&READ_IBQuery_CM}},
        {&IBTransaction_GM, {&READ_IBQuery_GM}},
        {&IBTransaction_GMG, {&READ_IBQuery_GMG}},
        {&IBTransaction_SM, {&READ_IBQuery_SM}},
        {&IBTransaction_KM, {&READ_IBQuery_KM}},
        {&IBTransaction_KMM, {&READ_IBQuery_KMM}},
        {&IBTransaction_SGY, {&READ_IBQuery_SGY}},
        {&IBTransaction_SEI, {&READ_IBQuery_SEI}},
        {&IBTransaction_SHR, {&READ_IBQuery_SHR}},
        {&IBTransaction_SYS, {&READ_IBQuery_SYS}},
        {&IBTransaction_PRINT, {&READ_IBQuery_PRINT}},
        {&IBTransaction_CMT, {&IBQuery_CMT, &IBQuery_WK01}},
        {&IBTransaction_KMT, {&IBQuery_KMT, &IBQuery_WK02, &IBQuery_KMM}},
        {&IBTransaction_SMT, {&IBQuery_SMT, &IBQuery_WK03}},
        {&IBTransaction_KMD, {&IBQuery_KMD}},
        {&IBTransaction_SeikyuWk, {&IBQuery_SeikyuWK}},
        {&IBTransaction_CHK, {&IBQuery_CHK}},
        {&IBTransaction_LIST, {&IBQuery_LIST}},
    };
    for (const Family& f : families) {
        f.t->setDatabase(&UbraIBDatabase);
        for (db::Query* q : f.qs) {
            q->setDatabase(&UbraIBDatabase);
            q->setTransaction(f.t);
        }
    }
}

TUBRAData::~TUBRAData() {
    try { UbraIBDatabase.close(); } catch (...) {}
}

void TUBRAData::Connect(const QString& connectString) {
    UbraIBDatabase.close();
    UbraIBDatabase.setUserName(DBUserName.toStdString());
    UbraIBDatabase.setPassword(DBPassword.toStdString());
    UbraIBDatabase.setDatabaseName(connectString.toStdString());
    UbraIBDatabase.open();
}

void TUBRAData::Reconnect() {
    UbraIBDatabase.close();
    UbraIBDatabase.open();
}

void TUBRAData::RefreshAfterSave() {
    if (UbraIBDatabase.connected()) {
        try {
            UbraIBDatabase.endWork();
            return;
        } catch (const db::DbError&) {
        }
    }
    Reconnect();
}

void TUBRAData::StartIfInactive(db::Transaction& t) {
    if (!t.active()) t.start();
}

void TUBRAData::RollbackQuietly(db::Transaction& t) {
    try {
        if (t.active()) t.rollback();
    } catch (...) {
    }
}

db::Database& MainDatabase() {
    if (!UBRAData) throw db::DbError("the data module is not created");
    return UBRAData->UbraIBDatabase;
}

void EnvSettingsLoad() {
    IniFile env(DataRootPath + kConfigDir + "/" + kEnvIni);
    EnvWindowState = env.readInteger("UBRA_WINDOW_STATE", "status", 0);
    EnvGlassFrame = env.readInteger("UBRA_GLASS_FRAME", "status", 0);
    EnvKanaGet = env.readInteger("UBRA_KANA_GET", "status", 0);
}

QStringList DatabaseLoginLoad(const QString& pathIni) {
    IniFile ini(pathIni);
    DBUserName = ini.readString(kDBLoginSection, QStringLiteral("user"));
    DBPassword = ini.readString(kDBLoginSection, QStringLiteral("pass"));
    return ini.emptyKeys(kDBLoginSection, kDBLoginKeys);
}

QString MissingSettingsMessage(const QString& file, const QString& section, const QStringList& keys) {
    return QStringLiteral("設定ファイルに必要な設定がありません。\r\n\r\nファイル：") + file +
           QStringLiteral("\r\nセクション：[") + section + QStringLiteral("]\r\nキー：") + keys.join(QStringLiteral(", ")) +
           QStringLiteral("\r\n\r\nインストールの設定ファイル（UBRA_Path.ini）から同じ設定を写すか、"
                          "「DovraAdmin init-data」を実行して補ってください。");
}

QString DatabaseLoginProblem() {
    const QString file = DataRootPath + kConfigDir + "/" + kPathIni;
    IniFile ini(file);
    const QStringList missing = ini.emptyKeys(kDBLoginSection, kDBLoginKeys);
    return missing.isEmpty() ? QString() : MissingSettingsMessage(file, kDBLoginSection, missing);
}

void MainSettingsLoad(const QString& programFile, const QString& dataRoot) {
    // 1. the program
    MyAPP_Name = programFile;
    AppPath = QFileInfo(programFile).absolutePath();
    if (!AppPath.endsWith('/')) AppPath += '/';
    // 2. the data root
    DataRootPath = dataRoot;
    if (!DataRootPath.endsWith('/')) DataRootPath += '/';
    // 3. the worker form is not open
    SupplierFormOpenFlg = false;
    // 4. screen settings
    EnvSettingsLoad();
    // 5. network settings
    const QString cfg = DataRootPath + kConfigDir + "/";
    IniFile nt(cfg + kNtIni);
    NtTypeKbn = nt.readString("UBRA_NT_TYPE_KBN", "ntkbn");
    NtParentKbn = nt.readString("UBRA_NT_PARENT_KBN", "parentkbn");
    NtPcName = nt.readString("UBRA_NT_PC_NAME", "pcname");
    NtUserName = nt.readString("UBRA_NT_USER_NAME", "user");
    NtPassword = nt.readString("UBRA_NT_PASSWORD", "pass");
    NtSetup = nt.readString("UBRA_NT_SETUP", "status");
    NtParentOS = nt.readString("UBRA_NT_PARENT_OS", "os");
    // A machine without network settings works on its own database: it is the parent.
    if (NtParentKbn.isEmpty()) NtParentKbn = QStringLiteral("parent");
    // 6. the share path: a child reaches the parent's data root through a
    // share named after the folder from "Velmo Products" on.
    if (NtParentKbn == "parent") {
        ShareRootPath = DataRootPath;
    } else {
        int at = DataRootPath.indexOf("Velmo Products");
        QString tail = at >= 0 ? DataRootPath.mid(at) : DataRootPath;
        ShareRootPath = "//" + NtPcName + "/" + tail;
    }
    // 7. the database path and login
    IniFile path(cfg + kPathIni);
    QString dbPath = path.readString("UBRA_SERVER_DBPATH", "path");
    DatabaseLoginLoad(cfg + kPathIni);  // a missing login is reported at the connection (ConnectAtStart)
    // The key of the stored mail password's scramble (the stored format).
    GMPassScrambleKey = path.readString("UBRA_MAIL", "scramblekey", kGMPassDefaultKey);
    if (NtParentKbn == "parent") DBConnectString = "Localhost:" + DataRootPath + dbPath;
    else DBConnectString = NtPcName + ":" + DataRootPath + dbPath;
    // 8. this machine
    MyPCName = LockOwnerName(computerName());
    MyLockUser = userName();
}

}  // namespace dovra
