// The company information: the one row of SYSTEM_INFO (SI_ID = 1), its record
// image dtSystem_Info, its write buffer SQLText_System_Info, and the stored
// form of the mail password.
#pragma once

#include "core/RecordPattern.h"

#include <QString>

namespace dovra {

struct TSystem_Info {
    DateTime SI_INSERT_YMD;
    QString SI_CORP_NAME, SI_CORP_DAIHYO, SI_POSTNO, SI_ADS, SI_ADS2, SI_TEL, SI_FAX, SI_MAIL;
    QString SI_BANK_NAME1, SI_BANK_SHITEN1, SI_BANK_SYURUI1, SI_BANK_NUMBER1;
    QString SI_BANK_NAME2, SI_BANK_SHITEN2, SI_BANK_SYURUI2, SI_BANK_NUMBER2;
    QString SI_NENDO_KIRIKAE_MM;
    int SI_ROUNDING_TAX_IKBN = 0;
    int SI_ROUNDING_URIAGE_IKBN = 0;
    Currency SI_TAX_RATE;
    int SI_TAK_IKBN = 0;
    int SI_YOSHIKI_KBN = 0;
    int SI_SEND_MAIL_IKBN = 0;
    QString SI_GMAIL;
    QString SI_GMPASS;  // the plain password in the image and the buffer
    QString SI_DIRECTION_HEADER, SI_DIRECTION_FOOTER, SI_REQUEST_HEADER, SI_REQUEST_FOOTER;
    QString SI_SEIKYU_TITLE;
    int SI_STAMP_TOP = 0, SI_STAMP_LEFT = 0, SI_STAMP_LEFT2 = 0, SI_STAMP_HEN = 0;
    DateTime SI_ZIP_UPDATE;
    QString SI_M_USERNAME, SI_M_CORPNAME, SI_M_ADDRESS, SI_M_SAMTP_SERVER, SI_M_ACCOUNT, SI_M_PASSWORD;
    int SI_M_CERTIFICATION_IKBN = 0;
    QString SI_M_PORT;
    QString SI_M_YOBI_S01, SI_M_YOBI_S02, SI_M_YOBI_S03, SI_M_YOBI_S04, SI_M_YOBI_S05;
    int SI_M_YOBI_I01 = 0, SI_M_YOBI_I02 = 0, SI_M_YOBI_I03 = 0, SI_M_YOBI_I04 = 0, SI_M_YOBI_I05 = 0;
    int SI_TAX_NOT_PRINT_IKBN = 0;
    int SI_YOSHIKI_KBN_SHR = 0;
    int SI_TAK_IKBN_SHR = 0;
    QString SI_SHIHARAI_TITLE;
    int SI_TAX_NOT_PRINT_IKBN_SHR = 0;  // added by the schema upgrade
    QString SI_VERSION;                 // added by the schema upgrade; never set by ParamSet_SI
};

extern TSystem_Info dtSystem_Info;        // record image
extern TSystem_Info SQLText_System_Info;  // write buffer (the company form fills it)

const rec::TableDef<TSystem_Info>& System_Info_Def();

// The seal picture file the invoices draw: DataRootPath + "QXR_EX_PIC/SEIKYUPIC.JPG".
QString SealPictureFile();

// Reads row 1 into dtSystem_Info; True when the row exists. WithSeal: the
// seal picture file is deleted and, when the row has a picture that is a
// clean JPEG, written again from it. A database error reaches the caller
// after the rollback.
bool DataGet_SI(bool WithSeal);
void DataClear_SI();
// Sets the parameters of the company form's insert (Mode "I") or update from
// SQLText_System_Info: QSI_ID := 1, QSI_GMPASS scrambled, QSI_ZIP_UPDATE only
// on insert; QSI_PIC_IMAGE_SEIKYU and QSI_VERSION are left to the form.
void ParamSet_SI(db::Query& q, const QString& Mode);

// The stored form of the mail password (the same operation both ways). This
// is a fixed scrambling of the stored text, not protection. Never log either side.
void GMPassDecode(const QString& Stored, QString& Plain);
void GMPassEncode(const QString& Plain, QString& Stored);

// The scramble key (128 hexadecimal digits). Configurable; the default is
// the key every existing database was written with.
extern QString GMPassScrambleKey;
extern const QString kGMPassDefaultKey;

}  // namespace dovra
