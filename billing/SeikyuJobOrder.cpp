#include "billing/SeikyuJobOrder.h"

#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"

#include <algorithm>

namespace dovra {

std::vector<JobOrderRow> LoadJobOrder(int seiId, const QStringList& kmIds, const QStringList& texts) {
    std::vector<JobOrderRow> out;
    for (int i = 0; i < kmIds.size(); ++i) {
        const int kmId = SafeStrToInt(kmIds[i], 0);
        // Lines without a job are no job of the order: they keep their place.
        if (kmId <= 0) continue;
        // A job whose lines stand in two groups (lines added before its place
        // in the order was kept) is listed once, at its first place: saving
        // gives all of its lines that one place.
        if (std::any_of(out.begin(), out.end(), [kmId](const JobOrderRow& r) { return r.kmId == kmId; })) continue;
        const std::optional<DateTime> first = ReadInOwnTransaction([&](db::Query& q) -> std::optional<DateTime> {
            q.setSQL("Select URI_URIAGE_YMD From Uriage where URI_SEIID = :QID and   URI_KMID  = :QKmID"
                     " order by URI_URIAGE_YMD");
            q.param("QID").setInt(seiId);
            q.param("QKmID").setInt(kmId);
            q.open();
            if (q.eof()) return std::nullopt;
            return q.field(0).asDateTime();
        });
        if (!first) continue;
        out.push_back({kmId, i < texts.size() ? texts[i] : QString(), *first});
    }
    return out;
}

void SortJobOrderByFirstDate(std::vector<JobOrderRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const JobOrderRow& a, const JobOrderRow& b) {
        const QString ka = SafeDateToStr(a.firstYmd) + QString::number(a.kmId);
        const QString kb = SafeDateToStr(b.firstYmd) + QString::number(b.kmId);
        return ka < kb;
    });
}

bool SaveJobOrder(int seiId, const std::vector<JobOrderRow>& rows) {
    try {
        db::Database& dbase = MainDatabase();
        db::Transaction tr(&dbase);
        tr.setParams({"read_committed", "rec_version", "write", "nowait"});
        db::Query q(&dbase, &tr);
        try {
            tr.start();
            for (size_t r = 0; r < rows.size(); ++r) {
                q.close();
                q.setSQL("update URIAGE set  URI_SORT_KM =:QURI_SORT_KM where URI_SEIID =:QURI_SEIID"
                         " and   URI_KMID  =:QURI_KMID");
                q.param("QURI_SORT_KM").setInt(static_cast<int>(r + 1));
                q.param("QURI_SEIID").setInt(seiId);
                q.param("QURI_KMID").setInt(rows[r].kmId);
                q.execute();
            }
            q.close();
            tr.commit();
        } catch (...) {
            TUBRAData::RollbackQuietly(tr);
            throw;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace dovra
