#include "billing/SagyoTorikomi.h"

#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "jobs/SagyoCheck.h"
#include "jobs/TankaGet.h"
#include "platform/db/Database.h"

namespace dovra {

std::vector<TorikomiSlipRow> LoadTorikomiSlips(int kmId, DateTime from, DateTime to) {
    std::vector<TorikomiSlipRow> rows = ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL("Select SGY_ID, SGY_KMID, SGY_SAGYO_YMD, SGY_DENPYO_CODE, SGY_NAIYO, SGY_KASYO,"
                 " SGY_TORIKOMI_URIAGE_IKBN From SAGYO,Master_Kouji,Master_Cust"
                 " where SGY_SAGYO_YMD >= :QYMD_From and   SGY_SAGYO_YMD <= :QYMD_To and   KM_ID = :QKMID"
                 " and SGY_KMID = KM_ID and SGY_CMID = CM_ID order by SGY_SAGYO_YMD,SGY_ID");
        q.param("QYMD_From").setDateTime(from);
        q.param("QYMD_To").setDateTime(to);
        q.param("QKMID").setInt(kmId);
        q.open();
        std::vector<TorikomiSlipRow> out;
        while (!q.eof()) {
            TorikomiSlipRow r;
            r.sgyId = q.field("SGY_ID").asInt();
            r.kmId = q.field("SGY_KMID").asInt();
            r.sagyoYmd = q.field("SGY_SAGYO_YMD").asDateTime();
            r.taken = q.field("SGY_TORIKOMI_URIAGE_IKBN").asInt() == 1;
            QString naiyo = q.field("SGY_NAIYO").asQString();
            naiyo.remove(QStringLiteral("\r\n"));
            r.cells = QStringList{QString::number(r.sgyId), QString::number(r.kmId), SafeDateToStr(r.sagyoYmd),
                                  "W" + NormalizeIntStr(q.field("SGY_DENPYO_CODE").asQString()), naiyo,
                                  q.field("SGY_KASYO").asQString(), QString()};
            out.push_back(std::move(r));
            q.next();
        }
        return out;
    });
    // The mark counts only while a sales line still names the work slip.
    for (TorikomiSlipRow& r : rows) {
        r.taken = r.taken && UriageCheck_SGY(r.sgyId);
        if (r.taken) r.cells[6] = QStringLiteral("済");
    }
    return rows;
}

std::vector<TSagyo_Uriage> LoadTorikomiPlanned(int sgyId) {
    std::vector<TSagyo_Uriage> out;
    for (const PlannedItem& p : LoadPlannedItems(sgyId)) {
        TSagyo_Uriage u;
        u.SGYU_SGYID = sgyId;
        u.SGYU_GMID = p.gmId;
        u.SGYU_GMCODE = p.gmCode;
        u.SGYU_HINMEI = p.hinmei;
        u.SGYU_TEKIYOU = p.tekiyou;
        u.SGYU_TANI = p.tani;
        u.SGYU_SORT = p.sort;
        out.push_back(std::move(u));
    }
    return out;
}

QString TorikomiRefusal(const std::vector<TSagyo_Uriage>& planned, const TorikomiSlipRow& chosen,
                        const TorikomiTarget& slip) {
    if (planned.empty()) return kMsgTorikomiNoPlan;
    if (chosen.taken) return kMsgTorikomiTaken;
    if (slip.saved && slip.sgyId > 0) return kMsgTorikomiSumi;
    if (slip.saved) return kMsgTorikomiSaved;
    return {};
}

std::vector<SlipRow> TorikomiSlipRows(const std::vector<TSagyo_Uriage>& planned, int kmId) {
    std::vector<SlipRow> rows;
    for (const TSagyo_Uriage& p : planned)
        rows.push_back(PlannedSlipRow({p.SGYU_GMCODE, p.SGYU_GMID, p.SGYU_HINMEI, p.SGYU_TEKIYOU, p.SGYU_TANI},
                                      TankaGet(2, 0, kmId, p.SGYU_GMID)));
    return rows;
}

bool DataUpdate_SGY(int pSGYID, const QString& pOnOff) {
    try {
        db::Database& dbase = MainDatabase();
        db::Transaction tr(&dbase);
        db::Query q(&dbase, &tr);
        try {
            tr.start();
            q.setSQL(pOnOff == QLatin1String("on")
                         ? "Update SAGYO Set SGY_TORIKOMI_URIAGE_IKBN = 1  where   SGY_ID         = :QID"
                         : "Update SAGYO Set SGY_TORIKOMI_URIAGE_IKBN = 0  where   SGY_ID         = :QID");
            q.param("QID").setInt(pSGYID);
            q.execute();
            q.close();
            tr.commit();
        } catch (...) {
            TUBRAData::RollbackQuietly(tr);
            throw;
        }
        UBRAData->RefreshAfterSave();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace dovra
