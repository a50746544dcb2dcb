#include "core/TVTDBClass.h"

#include "core/UBRA_DataControl.h"

namespace dovra {

TVTDBInfo::~TVTDBInfo() {
    VT_SQLClose();
    if (pVTQuery) {
        try { pVTQuery->close(); } catch (...) {}
        delete pVTQuery;
        pVTQuery = nullptr;
    }
    VT_DBDisConnect();
}

bool TVTDBInfo::VT_DBConnect(const QString& wDBPath) {
    if (wDBPath.isEmpty()) return false;
    try {
        if (!pVTDatabase) pVTDatabase = new db::Database();
        if (!pVTTransaction) pVTTransaction = new db::Transaction();
        pVTDatabase->setUserName(DBUserName.toStdString());
        pVTDatabase->setPassword(DBPassword.toStdString());
        pVTDatabase->setDatabaseName(wDBPath.toStdString());
        pVTTransaction->setDatabase(pVTDatabase);
        pVTTransaction->setParams({"concurrency", "nowait"});
        pVTDatabase->setDefaultTransaction(pVTTransaction);
        pVTDatabase->open();
        return pVTDatabase->connected();
    } catch (...) {
        return false;
    }
}

bool TVTDBInfo::VT_SQLInit() {
    try {
        if (!pVTDatabase || !pVTTransaction) return false;
        if (!pVTSQL) pVTSQL = new db::Query(pVTDatabase, pVTTransaction);
        return true;
    } catch (...) {
        return false;
    }
}

bool TVTDBInfo::VT_StartTransaction() {
    try {
        if (!pVTTransaction || pVTTransaction->active()) return false;
        pVTTransaction->start();
        return true;
    } catch (...) {
        return false;
    }
}

bool TVTDBInfo::VT_Commit() {
    try {
        if (!pVTTransaction || !pVTTransaction->active()) return false;
        pVTTransaction->commit();
        return true;
    } catch (...) {
        return false;
    }
}

bool TVTDBInfo::VT_Rollback() {
    try {
        if (!pVTTransaction || !pVTTransaction->active()) return false;
        pVTTransaction->rollback();
        return true;
    } catch (...) {
        return false;
    }
}

void TVTDBInfo::VT_SQLClose() {
    if (!pVTSQL) return;
    try { pVTSQL->close(); } catch (...) {}
    delete pVTSQL;
    pVTSQL = nullptr;
}

void TVTDBInfo::VT_DBDisConnect() {
    if (pVTDatabase) {
        try {
            if (pVTDatabase->connected()) pVTDatabase->close();
        } catch (...) {
        }
    }
    if (pVTTransaction) {
        try {
            if (pVTTransaction->active()) pVTTransaction->detachForClose();
        } catch (...) {
        }
        delete pVTTransaction;
        pVTTransaction = nullptr;
    }
    delete pVTDatabase;
    pVTDatabase = nullptr;
}

bool CiDBConnect(TVTDBInfo& ciDB) {
    if (!ciDB.VT_DBConnect(DBConnectString)) return false;
    if (!ciDB.VT_SQLInit()) {
        ciDB.VT_DBDisConnect();
        return false;
    }
    return true;
}

void CiDBDisConnect(TVTDBInfo& ciDB) {
    ciDB.VT_SQLClose();
    ciDB.VT_DBDisConnect();
}

}  // namespace dovra
