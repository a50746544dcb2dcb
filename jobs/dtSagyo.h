// The work slip records: tables SAGYO (one row per slip), SAGYO_SUPPLIER (its
// workers) and SAGYO_URIAGE (its planned sales items), their declarations,
// the record image `dtSagyo`, the reader, clear routine and setters, and the
// statements the slip form runs.
#pragma once

#include "core/RecordPattern.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/db/Database.h"

#include <QString>

#include <string>

namespace dovra {

struct TSagyo {
    int SGY_ID = 0;
    QString SGY_DENPYO_CODE;
    DateTime SGY_SAGYO_YMD;
    int SGY_CMID = 0;
    int SGY_KMID = 0;
    QString SGY_AREA, SGY_SYURUI, SGY_JIKAN_FROM, SGY_JIKAN_TO, SGY_NAIYO, SGY_ATTENTION;
    int SGY_TORIKOMI_URIAGE_IKBN = 0;
    int SGY_TORIKOMI_SHIHARAI_IKBN = 0;
    QString SGY_DOCUMENT, SGY_KASYO, SGY_COMMENT;
    // Joined by the reader from the job and its customer.
    QString CM_NAME, KM_NAME, KM_SEKOUSYA_NAME, KM_KANMIN_SKBN, KM_JUCHU_SKBN;
};

struct TSagyo_Supplier {
    int SGYS_SGYID = 0;
    int SGYS_SMID = 0;
    int SGYS_SORT = 0;
    DateTime SGYS_SAGYO_YMD;
    int SGYS_MAIL_SEND_IKBN = 0;
    int SGYS_PRINT_IKBN = 0;
    QString SGYS_COMMENT;
    int SGYS_TORIKOMI_MEISAI_IKBN = 0;
};

struct TSagyo_Uriage {
    int SGYU_SGYID = 0;
    int SGYU_RENBAN = 0;
    int SGYU_GMID = 0;
    QString SGYU_GMCODE, SGYU_HINMEI, SGYU_TEKIYOU;
    Currency SGYU_SURYO;
    QString SGYU_TANI;
    Currency SGYU_TANKA, SGYU_KINGAKU;
    int SGYU_SORT = 0;
    DateTime SGYU_SAGYO_YMD;
};

extern TSagyo dtSagyo;  // the slip last read

const rec::TableDef<TSagyo>& SagyoDef();
const rec::TableDef<TSagyo_Supplier>& Sagyo_SupplierDef();
const rec::TableDef<TSagyo_Uriage>& Sagyo_UriageDef();

// Reads the slip joined with its job and customer into dtSagyo (cleared
// first); false when there is no such slip, or its job or customer row is
// missing. The read is rolled back; a database error reaches the caller.
bool DataGet_SGY(int ID);
void DataClear_SGY();

// Binds the slip's parameters; the code and the two taken marks only for an
// insert (the update statement does not name them).
void ParamSet_SGY(db::Query& q, const TSagyo& r, bool insert);
void ParamSet_SGYS(db::Query& q, const TSagyo_Supplier& r);
void ParamSet_SGYU(db::Query& q, const TSagyo_Uriage& r);

// The slip code of an ID: nine digits, zero-padded ("000001234").
QString SagyoDenpyoCode(int id);
// How a slip code is shown beside its "Ｗ": without the leading zeros.
QString SagyoCodeShown(const QString& code);

// Statements, generated from the declarations.
const std::string& SagyoInsertSQL();
const std::string& SagyoUpdateSQL();
const std::string& SagyoSupplierInsertSQL();
const std::string& SagyoUriageInsertSQL();
inline constexpr const char* kSagyoSupplierDeleteSQL = "Delete From SAGYO_SUPPLIER where SGYS_SGYID = :QSGYS_SGYID";
inline constexpr const char* kSagyoUriageDeleteSQL = "Delete From SAGYO_URIAGE where SGYU_SGYID = :QSGYU_SGYID";
inline constexpr const char* kSagyoSupplierSelectSQL =
    "select * From SAGYO_SUPPLIER where SGYS_SGYID = :QSGYS_SGYID order by SGYS_SORT";
inline constexpr const char* kSagyoUriageSelectSQL =
    "select * From SAGYO_URIAGE where SGYU_SGYID = :QSGYU_SGYID order by SGYU_SORT";

}  // namespace dovra
