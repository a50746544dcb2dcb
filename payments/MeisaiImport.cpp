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

std::vector<PlannedItem> LoadPlannedItems(int sgyId) {
    return ReadInOwnTransaction([&](db::Query& q) {
        std::vector<PlannedItem> out;
        q.setSQL("Select SGYU_GMCODE, SGYU_GMID, SGYU_HINMEI, SGYU_TEKIYOU, SGYU_TANI From SAGYO_URIAGE"
                 " where SGYU_SGYID = :QID order by SGYU_SORT");
        q.param("QID").setInt(sgyId);
        q.open();
        while (!q.eof()) {
            out.push_back({q.field(0).asQString(), q.field(1).asInt(), q.field(2).asQString(), q.field(3).asQString(),
                           q.field(4).asQString()});
            q.next();
        }
        return out;
    });
}

QString ImportRefusal(const WorkSlipOfWorker& row, bool slipTook) {
    if (row.taken) return QStringLiteral("既に取込み済みの作業伝票です。");
    if (slipTook)
        return QStringLiteral(
            "編集中の支払伝票は既に作業伝票を取込み済みです。\r\n"
            "別の作業伝票を取込むには、一旦編集中の支払伝票を削除してから再度実行してください。");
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
        r.cells.gmCode = it.gmCode;
        r.cells.hinmei = it.hinmei;
        r.cells.tekiyou = it.tekiyou;
        r.cells.suryo = QStringLiteral("0");
        r.cells.tani = it.tani;
        r.cells.tanka = QString::fromStdString(TankaGet_SM(smId, it.gmId).toString());
        r.cells.kingaku = QStringLiteral("0");
        r.cells.writeIkbn = QStringLiteral("1");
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
    for (; i < stored.size(); ++i) {
        PaySlipRow left = *stored[i];
        left.cells.hinmei.clear();
        left.cells.suryo = QStringLiteral("0");
        left.cells.tanka = QStringLiteral("0");
        out.push_back(left);
    }
    if (out.empty()) out.push_back(PaySlipRow{});
    return out;
}

}  // namespace dovra
