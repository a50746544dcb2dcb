#include "jobs/WorkSlipImport.h"

#include "core/UBRA_DataControl.h"

namespace dovra {

std::vector<PlannedItem> LoadPlannedItems(int sgyId) {
    return ReadInOwnTransaction([&](db::Query& q) {
        std::vector<PlannedItem> out;
        q.setSQL("Select SGYU_GMCODE, SGYU_GMID, SGYU_HINMEI, SGYU_TEKIYOU, SGYU_TANI, SGYU_SORT From SAGYO_URIAGE"
                 " where SGYU_SGYID = :QID order by SGYU_SORT");
        q.param("QID").setInt(sgyId);
        q.open();
        while (!q.eof()) {
            out.push_back({q.field(0).asQString(), q.field(1).asInt(), q.field(2).asQString(), q.field(3).asQString(),
                           q.field(4).asQString(), q.field(5).asInt()});
            q.next();
        }
        return out;
    });
}

SlipRow PlannedSlipRow(const PlannedItem& item, Currency price) {
    SlipRow r;
    r.gmCode = item.gmCode;
    r.hinmei = item.hinmei;
    r.tekiyou = item.tekiyou;
    r.suryo = QStringLiteral("0");
    r.tani = item.tani;
    r.tanka = QString::fromStdString(price.toString());
    r.kingaku = QStringLiteral("0");
    r.writeIkbn = QStringLiteral("1");
    return r;
}

QString SlipTookWorkSlipMessage(const QString& slipName) {
    return QStringLiteral("編集中の") + slipName + QStringLiteral("は既に作業伝票を取込み済みです。\r\n") +
           QStringLiteral("別の作業伝票を取込むには、一旦編集中の") + slipName +
           QStringLiteral("を削除してから再度実行してください。");
}

}  // namespace dovra
