#include "payments/MeisaiImport.h"

#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "jobs/SagyoCheck.h"
#include "jobs/TankaGet.h"

namespace dovra {

std::vector<WorkSlipOfWorker> LoadWorkSlipsOfWorker(int smId, DateTime from, DateTime to) {
    std::vector<WorkSlipOfWorker> out;
    std::vector<int> flagged;
    ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL(
            "Select SGY_ID, SGY_KMID, SGYS_SAGYO_YMD, SGY_DENPYO_CODE, KM_NAME, SGY_NAIYO, SGY_KASYO,"
            " SGYS_TORIKOMI_MEISAI_IKBN From SAGYO_SUPPLIER,SAGYO,Master_Kouji"
            " where SGYS_SAGYO_YMD >= :QYMD_From and   SGYS_SAGYO_YMD <= :QYMD_To and   SGYS_SMID       = :QSMID"
            " and SGY_KMID = KM_ID and SGY_ID   = SGYS_SGYID order by SGYS_SAGYO_YMD,KM_KANA");
        q.param("QYMD_From").setDateTime(from);
        q.param("QYMD_To").setDateTime(to);
        q.param("QSMID").setInt(smId);
        q.open();
        while (!q.eof()) {
            WorkSlipOfWorker w;
            w.sgyId = q.field(0).asInt();
            w.kmId = q.field(1).asInt();
            w.ymd = q.field(2).asDateTime();
            w.code = QStringLiteral("W") + NormalizeIntStr(q.field(3).asQString());
            w.kmName = q.field(4).asQString();
            w.naiyo = q.field(5).asQString();
            w.naiyo.remove(QStringLiteral("\r\n"));
            w.kasyo = q.field(6).asQString();
            w.taken = q.field(7).asInt() == 1;
            out.push_back(w);
            q.next();
        }
        return 0;
    });
    for (WorkSlipOfWorker& w : out)
        if (w.taken) w.taken = MeisaiCheck_SGY_SM(w.sgyId, smId);
    return out;
}

QString ImportRefusal(const WorkSlipOfWorker& row, bool slipTook) {
    if (row.taken) return kMsgWorkSlipTaken;
    if (slipTook) return SlipTookWorkSlipMessage(QStringLiteral("支払伝票"));
    return {};
}

std::vector<PaySlipRow> ImportedRows(const WorkSlipOfWorker& row, const std::vector<PlannedItem>& items,
                                     const std::vector<bool>& ticked, int smId) {
    std::vector<PaySlipRow> out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i < ticked.size() && !ticked[i]) continue;
        const PlannedItem& it = items[i];
        PaySlipRow r;
        r.kmId = QString::number(row.kmId);
        r.kmName = row.kmName;
        r.cells = PlannedSlipRow(it, TankaGet_SM(smId, it.gmId));
        out.push_back(r);
    }
    return out;
}

std::vector<PaySlipRow> MergeImportedRows(const std::vector<PaySlipRow>& current,
                                          const std::vector<PaySlipRow>& imported) {
    std::vector<const PaySlipRow*> stored;
    for (const PaySlipRow& r : current)
        if (SafeStrToInt(r.cells.id, 0) > 0) stored.push_back(&r);
    std::vector<PaySlipRow> out = imported;
    size_t i = 0;
    for (; i < stored.size() && i < out.size(); ++i) {
        out[i].cells.id = stored[i]->cells.id;
        out[i].shrkId = stored[i]->shrkId;
    }
    // A stored line left over keeps only its ID: every cell the user sees is
    // empty (no amount in the total, no job, description or pattern that a
    // name typed into the row would save with), and the save deletes it.
    for (; i < stored.size(); ++i) {
        PaySlipRow left;
        left.cells.id = stored[i]->cells.id;
        out.push_back(left);
    }
    if (out.empty()) out.push_back(PaySlipRow{});
    return out;
}

}  // namespace dovra
