#include "jobs/SagyoLoad.h"

#include "core/UBRA_DataControl.h"
#include "jobs/SagyoCheck.h"

namespace dovra {

QString SagyoWorkerClassName(int keitai) {
    switch (keitai) {
    case 1: return QStringLiteral("社員");
    case 2: return QStringLiteral("専属作業員");
    case 3: return QStringLiteral("協力会社");
    case 4: return QStringLiteral("仕入先");
    case 5: return QStringLiteral("その他");
    default: return {};
    }
}

bool SagyoLoad(int SGY_ID, TSagyoLoaded& out) {
    out = TSagyoLoaded{};
    if (!DataGet_SGY(SGY_ID)) return false;
    out.slip = dtSagyo;
    out.uriageTaken = out.slip.SGY_TORIKOMI_URIAGE_IKBN == 1 && UriageCheck_SGY(SGY_ID);

    struct Row {
        TSagyoWorkerRow w;
        QString cls;
        bool marked;
    };
    const std::vector<Row> rows = ReadInOwnTransaction([&](db::Query& q) {
        std::vector<Row> r;
        q.setSQL(
            "select SGYS_SMID, SGYS_COMMENT, SGYS_TORIKOMI_MEISAI_IKBN, SM_NAME, SM_KEITAI_IKBN"
            " From SAGYO_SUPPLIER left join MASTER_SUPPLIER on SM_ID = SGYS_SMID"
            " where SGYS_SGYID = :QSGYS_SGYID order by SGYS_SORT");
        q.param("QSGYS_SGYID").setInt(SGY_ID);
        q.open();
        for (; !q.eof(); q.next()) {
            Row row;
            row.w.SMID = q.field("SGYS_SMID").asInt();
            row.w.name = q.field("SM_NAME").asQString();
            row.w.comment = q.field("SGYS_COMMENT").asQString();
            row.cls = SagyoWorkerClassName(q.field("SM_KEITAI_IKBN").asInt());
            row.marked = q.field("SGYS_TORIKOMI_MEISAI_IKBN").asInt() == 1;
            r.push_back(row);
        }
        return r;
    });
    for (const Row& r : rows) {
        TSagyoWorkerRow w = r.w;
        w.taken = r.marked && MeisaiCheck_SGY_SM(SGY_ID, w.SMID);
        out.workers.push_back(w);
        out.workerClasses.push_back(r.cls);
    }

    out.items = ReadInOwnTransaction([&](db::Query& q) {
        std::vector<TSagyoItemRow> items;
        q.setSQL(kSagyoUriageSelectSQL);
        q.param("QSGYU_SGYID").setInt(SGY_ID);
        q.open();
        for (; !q.eof(); q.next()) {
            TSagyo_Uriage u;
            rec::ReadRecord(Sagyo_UriageDef(), q, u);
            items.push_back({u.SGYU_GMID, u.SGYU_GMCODE, u.SGYU_HINMEI, u.SGYU_TEKIYOU, u.SGYU_TANI, u.SGYU_SURYO,
                             u.SGYU_TANKA, u.SGYU_KINGAKU});
        }
        return items;
    });
    return true;
}

void SagyoCopyPrepare(TSagyoLoaded& loaded) {
    loaded.slip.SGY_ID = 0;
    loaded.slip.SGY_DENPYO_CODE.clear();
    loaded.slip.SGY_TORIKOMI_URIAGE_IKBN = 0;
    loaded.slip.SGY_TORIKOMI_SHIHARAI_IKBN = 0;
    loaded.uriageTaken = false;
    for (TSagyoWorkerRow& w : loaded.workers) w.taken = false;
}

}  // namespace dovra
