// The worker record: table MASTER_SUPPLIER, its declaration, record image
// `dtMaster_Supplier`, reader, clear routine and parameter setter. Closing
// day and transfer day are stored as "99" for the month end and held as "末"
// in every TMaster_Supplier.
#pragma once

#include "core/RecordPattern.h"
#include "platform/db/Database.h"

#include <QString>

namespace dovra {

struct TMaster_Supplier {
    int SM_ID = 0;
    int SM_SMGID = 0;
    QString SM_CODE, SM_NAME, SM_KANA, SM_SHIMEBI, SM_SHIHARAIYOTEIMM, SM_SHIHARAIYOTEIDD, SM_POSTNO, SM_ADS1,
        SM_ADS2, SM_ATENA, SM_TEL, SM_FAX, SM_MAIL;
    int SM_TORIHIKIJOUKYOU_IKBN = 0;
    int SM_KEITAI_IKBN = 0;
    QString SM_MEMO, SM_MEMO_TANKA;
};

extern TMaster_Supplier dtMaster_Supplier;  // the row last read or picked

// The declaration of MASTER_SUPPLIER (registered for the schema check).
const rec::TableDef<TMaster_Supplier>& Master_SupplierDef();

// Reads the worker into dtMaster_Supplier; false (image cleared) when no row
// has that ID. A database error reaches the caller after the rollback.
bool DataGet_SM(int ID);
void DataClear_SM();
// Binds every parameter of the insert or update statement from `r` ("末" is
// stored as "99").
void ParamSet_SM(db::Query& q, const TMaster_Supplier& r);

const std::string& MasterSupplierInsertSQL();
const std::string& MasterSupplierUpdateSQL();

// Class names of SM_KEITAI_IKBN: 1 "社員", 2 "専属作業員", 3 "協力会社",
// 4 "仕入先", anything else "その他".
QString SupplierKeitaiName(int kbn);
const QStringList& SupplierKeitaiItems();  // the five names in code order

}  // namespace dovra
