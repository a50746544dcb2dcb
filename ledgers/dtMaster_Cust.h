// The customer record: table MASTER_CUST, its declaration, record image
// `dtMaster_Cust`, reader, clear routine, setter, statements and existence
// check. Closing day and receipt day are stored as "99" for the month end and
// held as "末" in every TMaster_Cust.
#pragma once

#include "core/RecordPattern.h"
#include "platform/db/Database.h"

#include <QString>

namespace dovra {

struct TMaster_Cust {
    int CM_ID = 0;
    QString CM_CODE, CM_NAME, CM_KANA, CM_POSTNO, CM_ADS1, CM_ADS2, CM_TEL, CM_FAX, CM_MAIL,
        CM_TANTOSYA_NAME, CM_SHITEICODE, CM_SHIMEBI, CM_NYUKINYOTEIMM, CM_NYUKINYOTEIDD, CM_TAK_POSTNO,
        CM_TAK_ADS1, CM_TAK_ADS2, CM_TAK_ATENA1, CM_TAK_ATENA2;
    int CM_TORIHIKIJOUKYOU_IKBN = 0;
    QString CM_MEMO, CM_MEMO_TANKA;
};

extern TMaster_Cust dtMaster_Cust;  // the row last read or picked

// The declaration of MASTER_CUST (registered for the schema check).
const rec::TableDef<TMaster_Cust>& Master_CustDef();

bool DataGet_CM(int ID);
void DataClear_CM();
// Binds every parameter of the insert or update statement from `r` (the
// reserved addressee columns are always written empty, "末" is stored as "99").
void ParamSet_CM(db::Query& q, const TMaster_Cust& r);
// Whether the customer with that ID exists. A database error reaches the caller.
bool CheckExsist_CM(int ID);

// The insert and update statements, generated from the declaration.
const std::string& MasterCustInsertSQL();
const std::string& MasterCustUpdateSQL();

// "99" <-> "末" for closing and receipt days.
QString MonthEndToScreen(const QString& stored);
QString MonthEndToStored(const QString& shown);

}  // namespace dovra
