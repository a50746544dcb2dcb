#include "core/DenpyoGet.h"

#include "core/UBRA_DataControl.h"

namespace dovra {

TDenpyoGetResult DenpyoSearch(const QString& pGamen, int sgyId) {
    const char* sql = nullptr;
    if (pGamen == "seikyu")
        sql = "Select SEI_ID, SEI_SEIKYUYM From URIAGE,SEIKYU\n where URI_SGYID = :QID\n and   URI_SEIID = SEI_ID";
    else if (pGamen == "shiharai")
        sql = "Select SHR_ID, SHR_SHIHARAIYM From MEISAI,SHIHARAI\n where MEI_SGYID = :QID\n and   MEI_SHRID = SHR_ID";
    else if (pGamen == "shiharai_kouji")
        sql = "Select SHRK_ID, SHRK_MEISAI_YMD From SHIHARAI_KOUJI\n where SHRK_SGYID = :QID";
    else if (pGamen == "sagyo")
        sql = "Select SGY_ID, SGY_SAGYO_YMD From SAGYO\n where SGY_ID = :QID";
    // Every work slip has an ID of 1 or more; lines typed by hand carry 0.
    if (!sql || sgyId <= 0) return {};
    return ReadInOwnTransaction([&](db::Query& q) {
        TDenpyoGetResult r;
        q.setSQL(sql);
        q.param("QID").setInt(sgyId);
        q.open();
        if (q.eof()) return r;
        if (pGamen == "seikyu" || pGamen == "shiharai") {
            const QString ym = q.field(pGamen == "seikyu" ? "SEI_SEIKYUYM" : "SHR_SHIHARAIYM").asQString();
            r.id = q.field(pGamen == "seikyu" ? "SEI_ID" : "SHR_ID").asInt();
            r.y = ym.mid(0, 4);
            r.m = ym.mid(4, 2);
        } else if (pGamen == "shiharai_kouji") {
            r.id = q.field("SHRK_ID").asInt();
            r.date = q.field("SHRK_MEISAI_YMD").asDateTime();
        } else {
            r.id = sgyId;
            r.date = q.field("SGY_SAGYO_YMD").asDateTime();
        }
        return r;
    });
}

}  // namespace dovra
