#include "jobs/dtMaster_Kouji.h"

#include "core/TableRegistry.h"
#include "core/UBRA_DataControl.h"

#include <QStringList>

namespace dovra {

TMaster_Kouji dtMaster_Kouji;
TMaster_Kouji_Mitumori dtMaster_Kouji_Mitumori;

const rec::TableDef<TMaster_Kouji>& Master_KoujiDef() {
    using R = TMaster_Kouji;
    using rec::kInsertOnly;
    static const rec::TableDef<R> d{
        "MASTER_KOUJI",
        "KM_ID",
        {
            rec::Int("KM_ID", &R::KM_ID),
            rec::Int("KM_CMID", &R::KM_CMID),
            rec::Str("KM_CODE", &R::KM_CODE),
            rec::Int("KM_NENDO", &R::KM_NENDO),
            rec::Str("KM_NAME", &R::KM_NAME),
            rec::Str("KM_KANA", &R::KM_KANA),
            rec::Str("KM_SEKOUSYA_NAME", &R::KM_SEKOUSYA_NAME),
            rec::Str("KM_KANMIN_SKBN", &R::KM_KANMIN_SKBN),
            rec::Str("KM_JUCHU_SKBN", &R::KM_JUCHU_SKBN, kInsertOnly),
            rec::Date("KM_JUTAKU_YMD", &R::KM_JUTAKU_YMD),
            rec::Int("KM_SHANAITANTO_SMID", &R::KM_SHANAITANTO_SMID),
            rec::Str("KM_POSTNO", &R::KM_POSTNO),
            rec::Str("KM_ADS1", &R::KM_ADS1),
            rec::Str("KM_ADS2", &R::KM_ADS2),
            rec::Str("KM_TEL", &R::KM_TEL),
            rec::Str("KM_FAX", &R::KM_FAX),
            rec::Str("KM_MAIL", &R::KM_MAIL),
            rec::Str("KM_TANTOSYA_NAME", &R::KM_TANTOSYA_NAME),
            rec::Str("KM_TAK_POSTNO", &R::KM_TAK_POSTNO, kInsertOnly),
            rec::Str("KM_TAK_ADS1", &R::KM_TAK_ADS1, kInsertOnly),
            rec::Str("KM_TAK_ADS2", &R::KM_TAK_ADS2, kInsertOnly),
            rec::Str("KM_TAK_ATENA1", &R::KM_TAK_ATENA1, kInsertOnly),
            rec::Str("KM_TAK_ATENA2", &R::KM_TAK_ATENA2, kInsertOnly),
            rec::Str("KM_TAK_ATENA3", &R::KM_TAK_ATENA3, kInsertOnly),
            rec::Str("KM_TAK_ATENA4", &R::KM_TAK_ATENA4, kInsertOnly),
            rec::Str("KM_TAK_ATENA5", &R::KM_TAK_ATENA5, kInsertOnly),
            rec::Str("KM_MAPFILE_PATH", &R::KM_MAPFILE_PATH, kInsertOnly),
            rec::Int("KM_KEIZOKU_IKBN", &R::KM_KEIZOKU_IKBN),
            rec::Text("KM_MEMO", &R::KM_MEMO),
            rec::Text("KM_MEMO_TANKA", &R::KM_MEMO_TANKA),
            rec::Str("KM_ADS1_GENBA", &R::KM_ADS1_GENBA),
            rec::Str("KM_ADS2_GENBA", &R::KM_ADS2_GENBA),
            rec::Str("KM_MAPFILE_PATH_GENBA", &R::KM_MAPFILE_PATH_GENBA, kInsertOnly),
            rec::Text("KM_ATTENTION", &R::KM_ATTENTION),
            rec::Cur("KM_KEIYAKU_KINGAKU", &R::KM_KEIYAKU_KINGAKU),
            rec::Str("KM_ORDER_NAME", &R::KM_ORDER_NAME),
            rec::Str("KM_MOTOUKE_NAME", &R::KM_MOTOUKE_NAME),
            rec::Str("KM_POSTNO_GENBA", &R::KM_POSTNO_GENBA),
            rec::Str("KM_TEL_GENBA", &R::KM_TEL_GENBA),
            rec::Str("KM_FAX_GENBA", &R::KM_FAX_GENBA),
            rec::Str("KM_TANTOSYA_TEL", &R::KM_TANTOSYA_TEL),
            rec::Str("KM_TANTOSYA_MAIL", &R::KM_TANTOSYA_MAIL),
            rec::Text("KM_TANTOSYA_MEMO", &R::KM_TANTOSYA_MEMO),
            rec::Str("KM_TANTOSYA_NAME2", &R::KM_TANTOSYA_NAME2),
            rec::Str("KM_TANTOSYA_TEL2", &R::KM_TANTOSYA_TEL2),
            rec::Str("KM_TANTOSYA_MAIL2", &R::KM_TANTOSYA_MAIL2),
            rec::Text("KM_TANTOSYA_MEMO2", &R::KM_TANTOSYA_MEMO2),
            rec::Str("KM_TANTOSYA_NAME3", &R::KM_TANTOSYA_NAME3),
            rec::Str("KM_TANTOSYA_TEL3", &R::KM_TANTOSYA_TEL3),
            rec::Str("KM_TANTOSYA_MAIL3", &R::KM_TANTOSYA_MAIL3),
            rec::Text("KM_TANTOSYA_MEMO3", &R::KM_TANTOSYA_MEMO3),
            rec::Str("KM_H_KENCHIKU", &R::KM_H_KENCHIKU),
            rec::Str("KM_H_ZEI_SKBN", &R::KM_H_ZEI_SKBN),
            rec::Str("KM_H_ORDER_NAME", &R::KM_H_ORDER_NAME),
            rec::Str("KM_H_SUB_SKBN", &R::KM_H_SUB_SKBN),
            rec::Int("KM_H_JV_SKBN", &R::KM_H_JV_SKBN, rec::kNoParam),
            rec::Str("KM_H_NAME", &R::KM_H_NAME),
            rec::Str("KM_H_KEN_GENBA", &R::KM_H_KEN_GENBA),
            rec::Str("KM_H_SHI_GENBA", &R::KM_H_SHI_GENBA),
            rec::Str("KM_H_GIJYUTSUSHA_NAME", &R::KM_H_GIJYUTSUSHA_NAME),
            rec::Str("KM_H_GIJYUTSUSHA_SKBN", &R::KM_H_GIJYUTSUSHA_SKBN),
            rec::Date("KM_H_KEIYAKU_YMD", &R::KM_H_KEIYAKU_YMD),
            rec::Cur("KM_H_KEIYAKU_KINGAKU", &R::KM_H_KEIYAKU_KINGAKU),
            rec::Date("KM_H_TSUIKA_YMD1", &R::KM_H_TSUIKA_YMD1),
            rec::Cur("KM_H_TSUIKA_KINGAKU1", &R::KM_H_TSUIKA_KINGAKU1),
            rec::Date("KM_H_TSUIKA_YMD2", &R::KM_H_TSUIKA_YMD2),
            rec::Cur("KM_H_TSUIKA_KINGAKU2", &R::KM_H_TSUIKA_KINGAKU2),
            rec::Date("KM_H_TSUIKA_YMD3", &R::KM_H_TSUIKA_YMD3),
            rec::Cur("KM_H_TSUIKA_KINGAKU3", &R::KM_H_TSUIKA_KINGAKU3),
            rec::Cur("KM_H_SUM_KEIYAKU_KINGAKU", &R::KM_H_SUM_KEIYAKU_KINGAKU),
            rec::Cur("KM_H_CUR_KEIYAKU_KINGAKU", &R::KM_H_CUR_KEIYAKU_KINGAKU),
            rec::Str("KM_H_UCHI_SKBN", &R::KM_H_UCHI_SKBN),
            rec::Cur("KM_H_SUM_KEIYAKU_KINGAKU_UCHI", &R::KM_H_SUM_KEIYAKU_KINGAKU_UCHI),
            rec::Cur("KM_H_CUR_KEIYAKU_KINGAKU_UCHI", &R::KM_H_CUR_KEIYAKU_KINGAKU_UCHI),
            rec::Str("KM_H_CHAKOU_YM", &R::KM_H_CHAKOU_YM),
            rec::Str("KM_H_KANSEI_YOTEI_YM", &R::KM_H_KANSEI_YOTEI_YM),
            rec::Str("KM_H_KANSEI_YM", &R::KM_H_KANSEI_YM),
            rec::Str("KM_H_SCALE", &R::KM_H_SCALE),
            rec::Str("KM_H_GYOMU", &R::KM_H_GYOMU),
        },
        "QCODE"};
    return d;
}

DOVRA_REGISTER_TABLE(Master_KoujiDef);

bool DataGet_KM(int ID) {
    return rec::DataGetRecord(Master_KoujiDef(), UBRAData->IBTransaction_KM, UBRAData->READ_IBQuery_KM, ID,
                              dtMaster_Kouji);
}

void DataClear_KM() { rec::ClearRecord(Master_KoujiDef(), dtMaster_Kouji); }

void ParamSet_KM(db::Query& q, const TMaster_Kouji& r) {
    TMaster_Kouji buf = r;
    // A new job starts with the legacy columns empty (an update leaves them).
    for (QString* s : {&buf.KM_JUCHU_SKBN, &buf.KM_TAK_POSTNO, &buf.KM_TAK_ADS1, &buf.KM_TAK_ADS2,
                       &buf.KM_TAK_ATENA1, &buf.KM_TAK_ATENA2, &buf.KM_TAK_ATENA3, &buf.KM_TAK_ATENA4,
                       &buf.KM_TAK_ATENA5, &buf.KM_MAPFILE_PATH, &buf.KM_MAPFILE_PATH_GENBA})
        s->clear();
    rec::BindParams(Master_KoujiDef(), buf, q, true);
    if (q.hasParam("QKM_H_JV_SKBN")) q.param("QKM_H_JV_SKBN").setString(buf.KM_H_JV_SKBN == 1 ? "1" : "0");
}

// ---- documents ------------------------------------------------------------------------

namespace {

QString docCol(const char* kind, int i) { return QStringLiteral("KMD_%1%2").arg(kind).arg(i + 1, 2, 10, QChar('0')); }

}  // namespace

bool DataGet_KMD(int kmId, TMaster_Kouji_Document& doc) {
    doc = TMaster_Kouji_Document{};
    doc.KMD_KMID = kmId;
    return ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL("select * From MASTER_KOUJI_DOCUMENT where KMD_KMID = :QKMID");
        q.param("QKMID").setInt(kmId);
        q.open();
        if (q.eof()) return false;
        for (int i = 0; i < kKoujiDocCount; ++i) {
            doc.KMD_PAPER[i] = q.field(docCol("PAPER", i).toStdString()).asQString();
            doc.KMD_DATE[i] = q.field(docCol("DATE", i).toStdString()).asDateTime();
        }
        return true;
    });
}

std::string KoujiDocInsertSQL() {
    QString cols = QStringLiteral("KMD_KMID"), vals = QStringLiteral(":QKMD_KMID");
    for (const char* kind : {"PAPER", "DATE"})
        for (int i = 0; i < kKoujiDocCount; ++i) {
            cols += QLatin1Char(',') + docCol(kind, i);
            vals += QStringLiteral(",:Q") + docCol(kind, i);
        }
    return ("insert into MASTER_KOUJI_DOCUMENT(" + cols + ") values (" + vals + ")").toStdString();
}

std::string KoujiDocUpdateSQL() {
    QString set;
    for (const char* kind : {"PAPER", "DATE"})
        for (int i = 0; i < kKoujiDocCount; ++i) {
            if (!set.isEmpty()) set += QStringLiteral(", ");
            set += docCol(kind, i) + QStringLiteral(" = :Q") + docCol(kind, i);
        }
    return ("update MASTER_KOUJI_DOCUMENT set " + set + " where KMD_KMID = :QKMD_KMID").toStdString();
}

void ParamSet_KMD(db::Query& q, const TMaster_Kouji_Document& d) {
    q.param("QKMD_KMID").setInt(d.KMD_KMID);
    for (int i = 0; i < kKoujiDocCount; ++i) {
        q.param(("Q" + docCol("PAPER", i)).toStdString()).setString(d.KMD_PAPER[i]);
        q.param(("Q" + docCol("DATE", i)).toStdString()).setDateTime(d.KMD_DATE[i].datePart());
    }
}

QStringList KoujiDocNames(int kmId) {
    TMaster_Kouji_Document doc;
    QStringList names;
    if (!DataGet_KMD(kmId, doc)) return names;
    for (const QString& n : doc.KMD_PAPER)
        if (!n.isEmpty()) names << n;
    return names;
}

// ---- estimate -------------------------------------------------------------------------

const rec::TableDef<TMaster_Kouji_Mitumori>& Master_Kouji_MitumoriDef() {
    using R = TMaster_Kouji_Mitumori;
    static const rec::TableDef<R> d{"MASTER_KOUJI_MITUMORI",
                                    "KMM_KMID",
                                    {
                                        rec::Int("KMM_KMID", &R::KMM_KMID),
                                        rec::Int("KMM_ID", &R::KMM_ID),
                                        rec::Date("KMM_TEISYUTU_YMD", &R::KMM_TEISYUTU_YMD),
                                        rec::Str("KMM_GAIBUTANTO", &R::KMM_GAIBUTANTO),
                                        rec::Int("KMM_SHANAITANTO_SMID", &R::KMM_SHANAITANTO_SMID),
                                        rec::Cur("KMM_GOUKEI_KINGAKU", &R::KMM_GOUKEI_KINGAKU, rec::kWholeUnits),
                                        rec::Cur("KMM_ZEI_KINGAKU", &R::KMM_ZEI_KINGAKU, rec::kWholeUnits),
                                        rec::Cur("KMM_MITUMORI_KINGAKU", &R::KMM_MITUMORI_KINGAKU, rec::kWholeUnits),
                                        rec::Text("KMM_NAIYO", &R::KMM_NAIYO),
                                        rec::Str("KMM_FILE_PATH", &R::KMM_FILE_PATH),
                                    }};
    return d;
}

DOVRA_REGISTER_TABLE(Master_Kouji_MitumoriDef);

bool DataGet_KMM(int KmID, int KmmID) {
    DataClear_KMM();
    db::Transaction& tr = UBRAData->IBTransaction_KMM;
    db::Query& q = UBRAData->READ_IBQuery_KMM;
    try {
        TUBRAData::StartIfInactive(tr);
        q.close();
        q.setSQL("Select * From Master_KOUJI_MITUMORI where KMM_KMID = :QKM and   KMM_ID   = :QKMM");
        q.param("QKM").setInt(KmID);
        q.param("QKMM").setInt(KmmID);
        q.open();
        const bool found = !q.eof();
        // The amounts come back in whole yen (a fraction typed is not kept),
        // without the 32-bit limit of an integer read.
        if (found) rec::ReadRecord(Master_Kouji_MitumoriDef(), q, dtMaster_Kouji_Mitumori);
        q.close();
        tr.rollback();
        return found;
    } catch (...) {
        try { q.close(); } catch (...) {}
        TUBRAData::RollbackQuietly(tr);
        throw;
    }
}

void DataClear_KMM() { rec::ClearRecord(Master_Kouji_MitumoriDef(), dtMaster_Kouji_Mitumori); }

void ParamSet_KMM(db::Query& q, const TMaster_Kouji_Mitumori& r) {
    rec::BindParams(Master_Kouji_MitumoriDef(), r, q, true);
}

std::string KoujiMitumoriInsertSQL() { return rec::InsertSQL(Master_Kouji_MitumoriDef()); }

std::string KoujiMitumoriUpdateSQL() {
    return "update MASTER_KOUJI_MITUMORI set KMM_TEISYUTU_YMD = :QKMM_TEISYUTU_YMD, KMM_GAIBUTANTO = :QKMM_GAIBUTANTO, "
           "KMM_SHANAITANTO_SMID = :QKMM_SHANAITANTO_SMID, KMM_GOUKEI_KINGAKU = :QKMM_GOUKEI_KINGAKU, "
           "KMM_ZEI_KINGAKU = :QKMM_ZEI_KINGAKU, KMM_MITUMORI_KINGAKU = :QKMM_MITUMORI_KINGAKU, "
           "KMM_NAIYO = :QKMM_NAIYO, KMM_FILE_PATH = :QKMM_FILE_PATH "
           "where KMM_KMID = :QKMM_KMID and KMM_ID = :QKMM_ID";
}

}  // namespace dovra
