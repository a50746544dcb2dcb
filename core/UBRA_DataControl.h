// The shared data module: the main connection, its main transaction and one
// query with its own transaction per table family, and the program-wide
// state that every subsystem reads.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

namespace dovra {

// Application title (caption of message boxes and most forms).
extern const QString AppTitle;

class TUBRAData {
public:
    TUBRAData();
    ~TUBRAData();
    TUBRAData(const TUBRAData&) = delete;
    TUBRAData& operator=(const TUBRAData&) = delete;

    db::Database UbraIBDatabase;
    db::Transaction UbraIBTransaction;
    db::Query READ_IBQuery;  // short reads under the main transaction
    db::Query UPD_IBQuery;   // updates under the main transaction
    db::Query WkIBQuery;     // spare
    // The unit-price lookup's partner-price and standard-price reads (each
    // keeps its statement prepared between calls).
    db::Query READ_IBQuery_TANKA, READ_IBQuery_TANKA_GM;

    db::Transaction IBTransaction_CM, IBTransaction_GM, IBTransaction_GMG, IBTransaction_SM,
        IBTransaction_KM, IBTransaction_KMM, IBTransaction_SGY, IBTransaction_SEI, IBTransaction_SHR,
        IBTransaction_SYS, IBTransaction_PRINT, IBTransaction_CMT, IBTransaction_KMT, IBTransaction_SMT,
        IBTransaction_KMD, IBTransaction_SeikyuWk, IBTransaction_CHK, IBTransaction_LIST;

    db::Query READ_IBQuery_CM, READ_IBQuery_GM, READ_IBQuery_GMG, READ_IBQuery_SM, READ_IBQuery_KM,
        READ_IBQuery_KMM, READ_IBQuery_SGY, READ_IBQuery_SEI, READ_IBQuery_SHR, READ_IBQuery_SYS,
        READ_IBQuery_PRINT;
    db::Query IBQuery_CMT, IBQuery_WK01;                 // customer unit prices
    db::Query IBQuery_KMT, IBQuery_WK02, IBQuery_KMM;    // job unit prices and estimates
    db::Query IBQuery_SMT, IBQuery_WK03;                 // worker unit prices
    db::Query IBQuery_KMD;                               // job documents
    db::Query IBQuery_SeikyuWK;                          // closing runs
    db::Query IBQuery_CHK;                               // schema probe
    db::Query IBQuery_LIST;                              // pick lists

    // Sets user, password and name (DBConnectString) and connects.
    void Connect(const QString& connectString);
    // Closes and reopens the main connection (after a restore, or a change
    // of the database's definitions).
    void Reconnect();
    // After a save: what closing and reopening the main connection is for,
    // without leaving the database. Every query on the main connection is
    // closed and every transaction on it rolled back (Database::endWork), so
    // that every screen reads the saved state the next time it reads; the
    // connection keeps its page and definition caches and its prepared
    // statements. A connection that cannot end its work (broken) is closed
    // and opened again. Throws db::DbError when that fails.
    void RefreshAfterSave();
    // Starts the transaction when it is not active.
    static void StartIfInactive(db::Transaction& t);
    // Rolls back when active; never raises.
    static void RollbackQuietly(db::Transaction& t);
};

extern TUBRAData* UBRAData;

// The main connection (UBRAData->UbraIBDatabase); throws db::DbError when the
// data module is not created.
db::Database& MainDatabase();

// Runs `read(q)` with a query in a short transaction of its own on the main
// connection, then closes the query and rolls the transaction back; an error
// rolls back and propagates. Returns what `read` returns.
template <class F>
auto ReadInOwnTransaction(F&& read) {
    db::Database& dbase = MainDatabase();
    db::Transaction tr(&dbase);
    db::Query q(&dbase, &tr);
    tr.start();
    try {
        auto result = read(q);
        q.close();
        tr.rollback();
        return result;
    } catch (...) {
        TUBRAData::RollbackQuietly(tr);
        throw;
    }
}

// Every row of the open query mapped by `row(q)`, in the order read; closes
// the query.
template <class F>
auto QueryRows(db::Query& q, F&& row) {
    QList<std::decay_t<decltype(row(q))>> out;
    while (!q.eof()) {
        out.push_back(row(q));
        q.next();
    }
    q.close();
    return out;
}

// The rows of a statement without parameters, mapped by `row(q)` and read in
// a short transaction of its own (ReadInOwnTransaction).
template <class F>
auto ReadRows(const std::string& sql, F&& row) {
    return ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL(sql);
        q.open();
        return QueryRows(q, row);
    });
}

// Runs `head` + " (list of IDs)" + `tail` for the given IDs and calls
// row(q) for every row read. The statement is prepared once with a fixed
// number of parameters and run once for each part of the IDs (the last
// part is filled up with its last ID). Leaves the query closed.
template <class F>
void ForIdLists(db::Query& q, const std::string& head, const std::vector<int>& ids, F&& row,
                const std::string& tail = {}) {
    constexpr size_t kChunk = 20;
    if (ids.empty()) return;
    std::string list;
    for (size_t i = 0; i < kChunk; ++i) list += (i ? ",:I" : ":I") + std::to_string(i);
    q.setSQL(head + " (" + list + ")" + tail);
    for (size_t at = 0; at < ids.size(); at += kChunk) {
        for (size_t i = 0; i < kChunk; ++i)
            q.param("I" + std::to_string(i)).setInt(ids[std::min(ids.size() - 1, at + i)]);
        q.open();
        for (; !q.eof(); q.next()) row(q);
        q.close();
    }
}

// ---- program-wide state ----------------------------------------------------
extern QString AppPath;          // program folder, trailing '/'
extern QString MyAPP_Name;       // program file
extern QString DataRootPath;     // data root, trailing '/'
extern QString ShareRootPath;    // the parent's data root as this machine reaches it
extern QString DBConnectString;  // connection string of the database
extern QString MyPCName;         // this machine's name (at most 15 characters)
extern QString MyLockUser;       // the user running this program, for the lock owner (see MyLockOwner)
// Database login: "UBRA_Path.ini" [UBRA_SERVER_LOGIN] user / pass. The
// installation's settings file supplies them; the program holds no login of
// its own (empty until a settings file was read).
extern QString DBUserName;
extern QString DBPassword;

extern QString NtTypeKbn, NtParentKbn, NtPcName, NtUserName, NtPassword, NtSetup, NtParentOS;
extern int EnvWindowState, EnvGlassFrame, EnvKanaGet;

extern QString NetFTPHost, NetFTPUser, NetFTPPass, NetFTPZipDir, NetSMTPHost;
extern bool NetFTPTlsRequired;  // the account's "tls=required" (see core/X_Internet.h)
extern int NetSMTPPort;

extern int BackupAtExit;
extern QString BackupPath, BackupFileName;

extern int ZoomRate;

extern bool Kensaku_CM_OK, Kensaku_KM_OK, Kensaku_GM_OK, Kensaku_SM_OK;
extern QStringList* KensakuIDList;
extern QStringList* KensakuCodeList;
extern QStringList* KensakuNameList;
extern QStringList* KensakuTekiyouList;
extern QStringList* KensakuTaniList;
extern QStringList* KensakuBunruiList;

// The lists a multiple goods pick ("dup") appends the ticked rows to, bound
// to the picker's globals above while this lives and unbound when it goes.
struct TGoodsPickLists {
    QStringList ids, codes, names, tekiyou, tani;
    TGoodsPickLists() {
        KensakuIDList = &ids;
        KensakuCodeList = &codes;
        KensakuNameList = &names;
        KensakuTekiyouList = &tekiyou;
        KensakuTaniList = &tani;
    }
    ~TGoodsPickLists() {
        KensakuIDList = KensakuCodeList = KensakuNameList = KensakuTekiyouList = KensakuTaniList = nullptr;
    }
    TGoodsPickLists(const TGoodsPickLists&) = delete;
    TGoodsPickLists& operator=(const TGoodsPickLists&) = delete;
};

extern int LastID_CM, LastID_KM, LastID_GM, LastID_GMG, LastID_SM, LastID_SMG, LastID_SGY;
extern int LastID_SEI, LastID_SHR;
extern QString LastCode_URI, LastCode_MEI;

// The payment list's saved search conditions (reset at every connection).
struct TShiharaiKensakuCond {
    QString S[11];
    int I[2] = {-1, -1};
    void Reset() {
        for (QString& s : S) s.clear();
        I[0] = I[1] = -1;
    }
};
extern TShiharaiKensakuCond ShiharaiKensakuCond;

extern bool SupplierFormOpenFlg;  // the worker form is open

// Folder names under the data root.
inline const QString kConfigDir = QStringLiteral("QXR_EX_CONFIG");
inline const QString kWorkDir = QStringLiteral("QXR_EX_WORK");
inline const QString kPicDir = QStringLiteral("QXR_EX_PIC");
inline const QString kDbDir = QStringLiteral("QXR_EX_DB");
inline const QString kEnvIni = QStringLiteral("UBRA_Enviroment.ini");
inline const QString kNtIni = QStringLiteral("UBRA_NT.ini");
inline const QString kPathIni = QStringLiteral("UBRA_Path.ini");

// The settings part of the main window's creation: folders, the three ini
// files, the share path, the connection string and the machine name.
// `programFile` is the running program; `dataRoot` the data root (trailing '/').
void MainSettingsLoad(const QString& programFile, const QString& dataRoot);
// Re-reads the screen settings file only.
void EnvSettingsLoad();

// The section of the database login in "UBRA_Path.ini", and its keys that
// must hold a value (missing or empty ones are named at the start).
inline const QString kDBLoginSection = QStringLiteral("UBRA_SERVER_LOGIN");
inline const QStringList kDBLoginKeys = {QStringLiteral("user"), QStringLiteral("pass")};
// Reads the database login of the settings file `pathIni` into DBUserName
// and DBPassword; the keys that are missing or empty ("user", "pass"), none
// when both are there.
QStringList DatabaseLoginLoad(const QString& pathIni);
// The message for settings that a settings file lacks: the file, the
// section and the keys by name (never a value).
QString MissingSettingsMessage(const QString& file, const QString& section, const QStringList& keys);
// The message when the data folder's "UBRA_Path.ini" lacks the database
// login; empty when it is there.
QString DatabaseLoginProblem();

}  // namespace dovra
