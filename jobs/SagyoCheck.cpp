#include "jobs/SagyoCheck.h"

#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "platform/Currency.h"

#include <string>

namespace dovra {

namespace {

bool AnyRow(const char* sql, int sgyId, int smId = 0) {
    return ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL(sql);
        if (q.hasParam("QURI_SGYID")) q.param("QURI_SGYID").setInt(sgyId);
        if (q.hasParam("QMEI_SGYID")) q.param("QMEI_SGYID").setInt(sgyId);
        if (q.hasParam("QSMID")) q.param("QSMID").setInt(smId);
        q.open();
        return !q.eof();
    });
}

QString MoneyText(Currency c) { return FormatNumStr(QString::fromStdString(c.toString()), 9); }

// The first column of the first row as currency; 0 when there is none or the
// read fails.
Currency FirstAmount(const char* sql, int kmId, const char* column) {
    try {
        return ReadInOwnTransaction([&](db::Query& q) {
            q.setSQL(sql);
            q.param("QKmID").setInt(kmId);
            q.open();
            if (q.eof()) return Currency();
            db::Field f = q.field(column);
            return f.isNull() ? Currency() : f.asCurrency();
        });
    } catch (const std::exception&) {
        return Currency();
    }
}

}  // namespace

bool UriageCheck_SGY(int SgyID) {
    return AnyRow("Select URI_SGYID from URIAGE where URI_SGYID = :QURI_SGYID", SgyID);
}

bool MeisaiCheck_SGY(int SgyID) {
    return AnyRow("Select MEI_SGYID from MEISAI where MEI_SGYID = :QMEI_SGYID", SgyID);
}

bool MeisaiCheck_SGY_SM(int SgyID, int SmID) {
    return AnyRow(
        "Select MEI_SGYID from MEISAI,SHIHARAI"
        " where MEI_SGYID = :QMEI_SGYID"
        " and   SHR_SMID  = :QSMID"
        " and   SHR_ID    = MEI_SHRID",
        SgyID, SmID);
}

bool KeiyakuCheck_KM(int KmID, QString& Keiyaku, QString& Ruikei, QString& Sagaku) {
    const Currency keiyaku =
        FirstAmount("Select KM_KEIYAKU_KINGAKU from Master_Kouji where KM_ID = :QKmID", KmID, "KM_KEIYAKU_KINGAKU");
    const Currency ruikei = FirstAmount(
        "Select SEI_KMID, sum(SEI_URIAGE_KINGAKU_GOUKEI) as WSUM from SEIKYU"
        " where SEI_KMID = :QKmID Group By SEI_KMID",
        KmID, "WSUM");
    Keiyaku = MoneyText(keiyaku);
    Ruikei = MoneyText(ruikei);
    Sagaku = MoneyText(keiyaku - ruikei);
    return !keiyaku.isZero() && keiyaku < ruikei;
}

void SagyoSupplierNamesGet(int SgyID, QString& Names) {
    Names.clear();
    Names = ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL(
            "Select SM_NAME From SAGYO_SUPPLIER,Master_Supplier"
            " where SGYS_SGYID = :QID"
            " and   SGYS_SMID  = SM_ID"
            " order by SGYS_SORT");
        q.param("QID").setInt(SgyID);
        q.open();
        QString names;
        while (!q.eof()) {
            if (!names.isEmpty()) names += QStringLiteral("／");
            names += q.field("SM_NAME").asQString();
            q.next();
        }
        return names;
    });
}

}  // namespace dovra
