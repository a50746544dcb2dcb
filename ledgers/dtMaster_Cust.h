// The customer record: table MASTER_CUST, its record image `dtMaster_Cust`,
// reader, clear routine, write buffer `SQLText_Master_Cust` and setter.
// Closing day and receipt day are stored as "99" for the month end and held
// as "末" in the image and the write buffer.
#pragma once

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

extern TMaster_Cust dtMaster_Cust;        // the row last read or picked
extern TMaster_Cust SQLText_Master_Cust;  // filled by the input form before a save

bool DataGet_CM(int ID);
void DataClear_CM();
void ParamSet_CM(db::Query& q);

// The insert and update statements of the input form.
extern const char* const kMasterCustInsertSQL;
extern const char* const kMasterCustUpdateSQL;

// "99" <-> "末" for closing and receipt days.
QString MonthEndToScreen(const QString& stored);
QString MonthEndToStored(const QString& shown);

}  // namespace dovra
