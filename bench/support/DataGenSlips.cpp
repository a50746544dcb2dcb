// The work slips of the benchmark data (and the minimal jobs they need while
// the job ledger has no generator of its own).
#include "bench/support/DataGen.h"
#include "bench/support/SplitMix.h"

#include "core/UBRA_DataControl.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/db/Database.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace dovra::bench {

namespace {

// splitmix64, one stream per slip.
using SlipRng = SplitMix;

const char* const kAreas[] = {"北区", "中央区", "東区", "西区", "南区", "駅前", "港湾地区", "工業団地"};
const char* const kMethods[] = {"足場組立", "足場解体", "塗装", "防水", "内装仕上", "電気配線", "配管", "清掃"};
const char* const kPlaces[] = {"1階", "2階", "屋上", "外壁北面", "外壁南面", "駐車場", "機械室", "共用廊下"};
const char* const kContents[] = {"既存撤去と下地処理", "資材搬入、養生", "本体工事", "検査立会い", "手直し、片付け"};
const char* const kTimes[][2] = {{"08:00", "17:00"}, {"08:30", "17:30"}, {"09:00", "16:00"}, {"", ""}, {"13:00", "17:00"}};

struct Goods {
    int id;
    QString code, name, unit;
};

template <class F>
void ReadRows(db::Database& database, const char* sql, F&& row) {
    db::Transaction tr(&database);
    db::Query q(&database, &tr);
    tr.start();
    q.setSQL(sql);
    q.open();
    while (!q.eof()) {
        row(q);
        q.next();
    }
    q.close();
    tr.rollback();
}

}  // namespace

int GenerateSlipJobs(db::Database& database, const DataGenScale& s) {
    int existing = 0;
    int customers = 0;
    ReadRows(database, "select count(*) as N from MASTER_KOUJI where KM_ID > 0",
             [&](db::Query& q) { existing = q.field("N").asInt(); });
    ReadRows(database, "select count(*) as N from MASTER_CUST",
             [&](db::Query& q) { customers = q.field("N").asInt(); });
    if (existing > 0 || s.slipJobs <= 0 || customers <= 0) return 0;
    db::Transaction tr(&database);
    tr.start();
    try {
        db::Query q(&database, &tr);
        q.setSQL(
            "insert into MASTER_KOUJI(KM_ID,KM_CMID,KM_CODE,KM_NAME,KM_KANA,KM_SEKOUSYA_NAME,KM_KEIZOKU_IKBN,"
            "KM_ATTENTION)  values (:QKM_ID,:QKM_CMID,:QKM_CODE,:QKM_NAME,:QKM_KANA,:QKM_SEKOUSYA_NAME,"
            ":QKM_KEIZOKU_IKBN,:QKM_ATTENTION)");
        for (int id = 1; id <= s.slipJobs; ++id) {
            SlipRng r(s.seed * 31ull + 101ull * uint64_t(id));
            q.param("QKM_ID").setInt(id);
            q.param("QKM_CMID").setInt(1 + int((int64_t(id) * 7919) % customers));
            q.param("QKM_CODE").setString(QString::number(id));
            q.param("QKM_NAME").setString(QString::fromUtf8(r.pick(kPlaces)) + QStringLiteral("改修工事 第%1期").arg(id));
            q.param("QKM_KANA").setString(QStringLiteral("ｶｲｼｭｳｺｳｼﾞ%1").arg(id));
            q.param("QKM_SEKOUSYA_NAME").setString(QStringLiteral("施工者%1").arg(id % 97 + 1));
            q.param("QKM_KEIZOKU_IKBN").setInt(r.percent(70) ? 1 : 0);
            q.param("QKM_ATTENTION").setText(r.percent(40) ? QStringLiteral("ヘルメット・安全帯着用\r\n搬入は9時以降") : QString());
            q.execute();
        }
        tr.commit();
    } catch (...) {
        TUBRAData::RollbackQuietly(tr);
        throw;
    }
    return s.slipJobs;
}

void GenerateWorkSlips(db::Database& database, const DataGenScale& s, DataGenCounts& n) {
    std::vector<std::pair<int, int>> jobs;  // job, its customer
    std::vector<int> workers;
    std::vector<Goods> goods;
    ReadRows(database, "select KM_ID, KM_CMID from MASTER_KOUJI where KM_ID > 0 order by KM_ID",
             [&](db::Query& q) { jobs.emplace_back(q.field("KM_ID").asInt(), q.field("KM_CMID").asInt()); });
    ReadRows(database, "select SM_ID from MASTER_SUPPLIER order by SM_ID",
             [&](db::Query& q) { workers.push_back(q.field("SM_ID").asInt()); });
    ReadRows(database, "select GM_ID, GM_CODE, GM_NAME, GM_TANI from MASTER_GOODS order by GM_ID", [&](db::Query& q) {
        goods.push_back({q.field("GM_ID").asInt(), q.field("GM_CODE").asQString(), q.field("GM_NAME").asQString(),
                         q.field("GM_TANI").asQString()});
    });
    if (jobs.empty() || s.workSlips <= 0) return;

    const DateTime last = *DateTime::fromYMD(2026, 12, 31);
    const int span = 5 * 365;
    db::Transaction tr(&database);
    tr.start();
    try {
        db::Query qs(&database, &tr), qw(&database, &tr), qu(&database, &tr);
        qs.setSQL(
            "insert into SAGYO(SGY_ID,SGY_DENPYO_CODE,SGY_SAGYO_YMD,SGY_CMID,SGY_KMID,SGY_AREA,SGY_SYURUI,"
            "SGY_JIKAN_FROM,SGY_JIKAN_TO,SGY_NAIYO,SGY_ATTENTION,SGY_TORIKOMI_URIAGE_IKBN,"
            "SGY_TORIKOMI_SHIHARAI_IKBN,SGY_DOCUMENT,SGY_KASYO,SGY_COMMENT)  values (:QSGY_ID,:QSGY_DENPYO_CODE,"
            ":QSGY_SAGYO_YMD,:QSGY_CMID,:QSGY_KMID,:QSGY_AREA,:QSGY_SYURUI,:QSGY_JIKAN_FROM,:QSGY_JIKAN_TO,"
            ":QSGY_NAIYO,:QSGY_ATTENTION,:QSGY_TORIKOMI_URIAGE_IKBN,:QSGY_TORIKOMI_SHIHARAI_IKBN,:QSGY_DOCUMENT,"
            ":QSGY_KASYO,:QSGY_COMMENT)");
        qw.setSQL(
            "insert into SAGYO_SUPPLIER(SGYS_SGYID,SGYS_SMID,SGYS_SORT,SGYS_SAGYO_YMD,SGYS_MAIL_SEND_IKBN,"
            "SGYS_PRINT_IKBN,SGYS_COMMENT,SGYS_TORIKOMI_MEISAI_IKBN)  values (:QSGYS_SGYID,:QSGYS_SMID,:QSGYS_SORT,"
            ":QSGYS_SAGYO_YMD,:QSGYS_MAIL_SEND_IKBN,:QSGYS_PRINT_IKBN,:QSGYS_COMMENT,:QSGYS_TORIKOMI_MEISAI_IKBN)");
        qu.setSQL(
            "insert into SAGYO_URIAGE(SGYU_SGYID,SGYU_RENBAN,SGYU_GMID,SGYU_GMCODE,SGYU_HINMEI,SGYU_TEKIYOU,"
            "SGYU_SURYO,SGYU_TANI,SGYU_TANKA,SGYU_KINGAKU,SGYU_SORT,SGYU_SAGYO_YMD)  values (:QSGYU_SGYID,"
            ":QSGYU_RENBAN,:QSGYU_GMID,:QSGYU_GMCODE,:QSGYU_HINMEI,:QSGYU_TEKIYOU,:QSGYU_SURYO,:QSGYU_TANI,"
            ":QSGYU_TANKA,:QSGYU_KINGAKU,:QSGYU_SORT,:QSGYU_SAGYO_YMD)");
        for (int id = 1; id <= s.workSlips; ++id) {
            SlipRng r(s.seed * 131ull + 7ull * uint64_t(id));
            // Older slips have lower IDs; no slip falls on a Sunday.
            DateTime day = last.addDays(-int64_t(span) + int64_t(id) * span / s.workSlips);
            if (day.dayOfWeek() == 1) day = day.addDays(-1);
            const auto& job = jobs[size_t(r.below(int(jobs.size())))];
            const auto* time = kTimes[r.below(5)];
            qs.param("QSGY_ID").setInt(id);
            qs.param("QSGY_DENPYO_CODE").setString(QStringLiteral("%1").arg(id, 9, 10, QLatin1Char('0')));
            qs.param("QSGY_SAGYO_YMD").setDateTime(day);
            qs.param("QSGY_CMID").setInt(job.second);
            qs.param("QSGY_KMID").setInt(job.first);
            qs.param("QSGY_AREA").setString(QString::fromUtf8(r.pick(kAreas)));
            qs.param("QSGY_SYURUI").setString(QString::fromUtf8(r.pick(kMethods)));
            qs.param("QSGY_JIKAN_FROM").setString(QString::fromUtf8(time[0]));
            qs.param("QSGY_JIKAN_TO").setString(QString::fromUtf8(time[1]));
            qs.param("QSGY_NAIYO").setString(QString::fromUtf8(r.pick(kContents)));
            qs.param("QSGY_ATTENTION").setString(r.percent(30) ? QStringLiteral("ヘルメット・安全帯着用") : QString());
            qs.param("QSGY_TORIKOMI_URIAGE_IKBN").setInt(r.percent(16) ? 1 : 0);
            qs.param("QSGY_TORIKOMI_SHIHARAI_IKBN").setInt(0);
            qs.param("QSGY_DOCUMENT").setString(r.percent(10) ? QStringLiteral("作業日報、KY活動表") : QString());
            qs.param("QSGY_KASYO").setString(QString::fromUtf8(r.pick(kPlaces)));
            qs.param("QSGY_COMMENT").setText(QString());
            qs.execute();
            ++n.workSlips;

            const int nWorkers = workers.empty() ? 0 : std::min<int>(1 + r.below(4), int(workers.size()));
            const int first = r.below(int(workers.size()));
            for (int k = 0; k < nWorkers; ++k) {
                qw.param("QSGYS_SGYID").setInt(id);
                qw.param("QSGYS_SMID").setInt(workers[size_t((first + k * 37) % int(workers.size()))]);
                qw.param("QSGYS_SORT").setInt(k + 1);
                qw.param("QSGYS_SAGYO_YMD").setDateTime(day);
                qw.param("QSGYS_MAIL_SEND_IKBN").setInt(0);
                qw.param("QSGYS_PRINT_IKBN").setInt(r.percent(50) ? 1 : 0);
                qw.param("QSGYS_COMMENT").setString(r.percent(15) ? QStringLiteral("現地集合") : QString());
                qw.param("QSGYS_TORIKOMI_MEISAI_IKBN").setInt(r.percent(12) ? 1 : 0);
                qw.execute();
                ++n.workSlipWorkers;
            }
            const int nItems = goods.empty() ? 0 : r.below(4);
            for (int k = 0; k < nItems; ++k) {
                const Goods& g = goods[size_t(r.below(int(goods.size())))];
                qu.param("QSGYU_SGYID").setInt(id);
                qu.param("QSGYU_RENBAN").setInt(k + 1);
                qu.param("QSGYU_GMID").setInt(g.id);
                qu.param("QSGYU_GMCODE").setString(g.code);
                qu.param("QSGYU_HINMEI").setString(g.name);
                qu.param("QSGYU_TEKIYOU").setString(QString());
                qu.param("QSGYU_SURYO").setCurrency(Currency());
                qu.param("QSGYU_TANI").setString(g.unit);
                qu.param("QSGYU_TANKA").setCurrency(Currency());
                qu.param("QSGYU_KINGAKU").setCurrency(Currency());
                qu.param("QSGYU_SORT").setInt(k + 1);
                qu.param("QSGYU_SAGYO_YMD").setDateTime(day);
                qu.execute();
                ++n.workSlipItems;
            }
        }
        tr.commit();
    } catch (...) {
        TUBRAData::RollbackQuietly(tr);
        throw;
    }
}

}  // namespace dovra::bench
