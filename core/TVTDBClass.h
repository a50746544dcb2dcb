// A self-contained database session: its own connection, one transaction
// (concurrency, nowait) and one statement object. Used by worker threads and
// by the main window's start-up reads. No operation lets an error escape;
// each reports success as a Boolean.
#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace dovra {

class TVTDBInfo {
public:
    TVTDBInfo() = default;
    // Frees whatever the user left open (statement, transaction, connection).
    ~TVTDBInfo();
    TVTDBInfo(const TVTDBInfo&) = delete;
    TVTDBInfo& operator=(const TVTDBInfo&) = delete;

    db::Database* pVTDatabase = nullptr;
    db::Transaction* pVTTransaction = nullptr;
    db::Query* pVTSQL = nullptr;    // bound to the session's database and transaction
    db::Query* pVTQuery = nullptr;  // reserved for query-style reads

    // False at once for an empty path. Otherwise creates the connection and
    // transaction, logs in with DBUserName / DBPassword and connects. On
    // failure the created objects stay until VT_DBDisConnect.
    bool VT_DBConnect(const QString& wDBPath);
    bool VT_SQLInit();
    bool VT_StartTransaction();  // false when already active
    bool VT_Commit();            // false when not active
    bool VT_Rollback();          // false when not active
    void VT_SQLClose();
    void VT_DBDisConnect();
};

// The main window's session: connect with DBConnectString and create the
// statement object; on failure nothing stays connected.
bool CiDBConnect(TVTDBInfo& ciDB);
void CiDBDisConnect(TVTDBInfo& ciDB);

}  // namespace dovra
