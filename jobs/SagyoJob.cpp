#include "jobs/SagyoJob.h"

#include "core/UBRA_DataControl.h"

namespace dovra {

std::optional<TSagyoJob> SagyoJobRead(int kmId) {
    return ReadInOwnTransaction([&](db::Query& q) -> std::optional<TSagyoJob> {
        q.setSQL(
            "Select KM_ID, KM_CMID, KM_NAME, KM_KANMIN_SKBN, KM_JUCHU_SKBN, KM_SEKOUSYA_NAME, KM_ATTENTION,"
            " CM_ID, CM_NAME"
            " From MASTER_KOUJI left join MASTER_CUST on CM_ID = KM_CMID"
            " where KM_ID = :QKMID");
        q.param("QKMID").setInt(kmId);
        q.open();
        if (q.eof()) return std::nullopt;
        TSagyoJob j;
        j.KM_ID = q.field("KM_ID").asInt();
        j.KM_CMID = q.field("KM_CMID").asInt();
        j.KM_NAME = q.field("KM_NAME").asQString();
        j.label = QStringLiteral("＜") + q.field("KM_KANMIN_SKBN").asQString() + u'/' +
                  q.field("KM_JUCHU_SKBN").asQString() + QStringLiteral("＞");
        if (!q.field("CM_ID").isNull())
            j.sekousya = q.field("CM_NAME").asQString() + u'/' + q.field("KM_SEKOUSYA_NAME").asQString();
        j.attention = q.field("KM_ATTENTION").asQString();
        return j;
    });
}

}  // namespace dovra
