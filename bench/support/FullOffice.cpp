// The whole twenty-year office in one database (see DataGen.h): the ledgers,
// jobs and work slips of GenerateOfficeData, then invoices with their sales
// slips, receipts and closings, payment notices with their lines and link
// rows, and the company row; kept in a cache folder keyed by what makes the
// rows, so that a benchmark copies the file instead of writing it again.
#include "bench/support/DataGen.h"
#include "bench/support/SplitMix.h"

#include "core/VTFunc.h"
#include "core/SlipMoney.h"
#include "billing/Uriage.h"
#include "billing/dtSeikyu.h"
#include "core/DB_TABLE_UPDATE.h"
#include "core/DataSetup.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/SeikyuKingaku.h"
#include "core/UriageNenkei.h"
#include "payments/Meisai.h"
#include "payments/dtShiharai.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/db/Database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace dovra::bench {

namespace {

// Bump when the rows the full office holds change (the cache key).
constexpr int kFullOfficeVersion = 2;

// splitmix64, one stream per row kind and row.
using FRng = SplitMix;

template <class F>
void ReadAll(db::Database& database, const char* sql, F&& row) {
    db::Transaction tr(&database);
    db::Query q(&database, &tr);
    tr.start();
    q.setSQL(sql);
    q.open();
    for (; !q.eof(); q.next()) row(q);
    q.close();
    tr.rollback();
}

void Exec(db::Database& database, const std::string& sql) {
    db::Transaction tr(&database);
    db::Query q(&database, &tr);
    tr.start();
    q.setSQL(sql);
    q.execute();
    q.close();
    tr.commit();
}

QString Ym(int y, int m) { return QStringLiteral("%1%2").arg(y).arg(m, 2, 10, QLatin1Char('0')); }
QString Serial(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// The closing day of a month ("99": its last day).
DateTime ClosingDay(int y, int m, const QString& shimebi) {
    const int last = DateTime::daysInMonth(y, m);
    const int d = shimebi == QLatin1String("99") ? last : std::min(last, shimebi.toInt() > 0 ? shimebi.toInt() : last);
    return *DateTime::fromYMD(y, m, d);
}

// A due date `mm` months after year/month on day `dd` ("99": the last day).
DateTime DueDay(int y, int m, const QString& mm, const QString& dd) {
    const DateTime first = DateTime::fromYMD(y, m, 1)->addMonths(std::max(0, mm.toInt()));
    const int last = DateTime::daysInMonth(first.year(), first.month());
    const int d = dd == QLatin1String("99") || dd.toInt() <= 0 ? last : std::min(last, dd.toInt());
    return *DateTime::fromYMD(first.year(), first.month(), d);
}

// The billing month (y, m) whose period holds `day` for closing day `shimebi`.
void MonthOfDay(DateTime day, const QString& shimebi, int& y, int& m) {
    y = day.year();
    m = day.month();
    if (day > ClosingDay(y, m, shimebi)) {
        if (++m > 12) m = 1, ++y;
    }
}

// The consumption tax of a day: 5 %, 8 % from April 2014, 10 % from October 2019.
Currency TaxRate(DateTime day) {
    if (day < *DateTime::fromYMD(2014, 4, 1)) return *Currency::parse("0.05");
    if (day < *DateTime::fromYMD(2019, 10, 1)) return *Currency::parse("0.08");
    return *Currency::parse("0.1");
}

struct Cust {
    int id = 0;
    QString name, shimebi, dueMonths, dueDay, postNo, ads1, ads2, takPostNo, takAds1, takAds2, takAtena1, takAtena2;
};
struct Job {
    int id = 0, cm = 0;
    int from = 0, to = 0;  // month indexes of its work (0: the first month of the data)
};
struct Goods {
    int id = 0;
    QString code, name, unit, tekiyou;
    int64_t price = 0;  // whole yen, 0: none
    int bunrui = 0;
    bool active = true;
};
struct Worker {
    int id = 0, keitai = 0;
    QString name, shimebi, dueMonths, dueDay, atena;
};
struct SlipItem {
    QString code, name, unit;
    int64_t price = 0;
};
struct WorkSlip {
    int id = 0, km = 0, cm = 0;
    DateTime day;
    bool sales = false;
    std::vector<SlipItem> items;
    std::vector<int> paidWorkers;  // worker rows taken into payments
};

const char* const kMemos[] = {
    "前月分の値引きを含む", "分割請求（1回目）", "分割請求（2回目）", "請求書は現場事務所宛に郵送",
    "追加工事分を含む\r\n担当：山田", "支払は手形（90日）", "端数値引き済み", "検収書受領済み",
    "工事完了に伴う最終請求\r\n保証金の精算は別途", "振込手数料は先方負担",
};
const char* const kLineNotes[] = {"", "", "", "", "追加分", "材工共", "現場指示による", "前回見積の通り",
                                  "夜間作業", "休日作業", "撤去処分共", "別途精算"};
const char* const kFreeNames[] = {"値引き", "諸経費", "交通費", "駐車場代", "雑材料", "小運搬"};

// Writes `name` as an index or trigger state: inactive while rows go in.
std::vector<std::pair<std::string, std::string>> BulkIndexes(db::Database& database) {
    std::vector<std::pair<std::string, std::string>> out;  // (index, table)
    ReadAll(database,
            "select trim(I.RDB$INDEX_NAME), trim(I.RDB$RELATION_NAME) from RDB$INDICES I where trim(I.RDB$RELATION_NAME) in"
            " ('SEIKYU', 'URIAGE', 'SHIHARAI', 'SHIHARAI_KOUJI', 'MEISAI', 'URIAGE_NENKEI',"
            " 'SEIKYU_KINGAKU')"
            " and coalesce(I.RDB$INDEX_INACTIVE, 0) = 0 and coalesce(I.RDB$SYSTEM_FLAG, 0) = 0"
            " and not exists (select 1 from RDB$RELATION_CONSTRAINTS C where C.RDB$INDEX_NAME = I.RDB$INDEX_NAME)"
            " order by 1",
            [&](db::Query& q) { out.push_back({q.field(0).asString(), q.field(1).asString()}); });
    return out;
}

const char* const kTotalsTriggers[] = {"URIAGE_NENKEI_AIUD", "SEIKYU_NENKEI_AIUD", "MASTER_KOUJI_NENKEI_AIUD",
                                       "SEIKYU_KINGAKU_AIUD"};

}  // namespace

// ---- the rows ---------------------------------------------------------------------

FullOfficeFacts GenerateFullOffice(db::Database& database, const DataGenScale& scaleIn, const FullOfficeSize& z) {
    QElapsedTimer clock;
    clock.start();
    FullOfficeFacts f;
    {
        // The schema as a started program has it, the yearly totals included.
        RecordingMessages quiet;
        for (DBUpdateStep step : kDBUpdateSteps)
            if (!DBUpdateMissingColumns(step).isEmpty() && !DBUpdateRun(step))
                throw std::runtime_error("schema upgrade failed");
    }
    // Rows go in without the secondary indexes and the totals' triggers;
    // both come back at the end (an index is built once from its sorted keys,
    // the totals from the lines in two grouped passes).
    const auto indexes = BulkIndexes(database);
    for (const auto& [i, table] : indexes) Exec(database, "alter index " + i + " inactive");
    for (const char* t : kTotalsTriggers) Exec(database, std::string("alter trigger ") + t + " inactive");

    f.office = GenerateOfficeData(database, scaleIn);
    const uint64_t seed = scaleIn.seed;
    f.stepSeconds.push_back({"ledgers, jobs, work slips", clock.nsecsElapsed() / 1e9});

    // ---- what the ledgers hold -----------------------------------------------------
    const int months = z.years * 12;
    const DateTime today = DateTime::today();
    const DateTime thisMonth = *DateTime::fromYMD(today.year(), today.month(), 1);
    const DateTime asOf = *DateTime::fromYMD(today.year(), today.month(), 15);  // the same all month
    auto monthStart = [&](int m) { return thisMonth.addMonths(-(months - 1 - m)); };
    auto monthIndex = [&](DateTime d) {
        return (d.year() - thisMonth.year()) * 12 + (d.month() - thisMonth.month()) + months - 1;
    };
    f.firstYear = monthStart(0).year();
    f.lastYear = today.year();

    std::vector<Cust> custs;
    ReadAll(database,
            "select CM_ID, CM_NAME, CM_SHIMEBI, CM_NYUKINYOTEIMM, CM_NYUKINYOTEIDD, CM_POSTNO, CM_ADS1, CM_ADS2,"
            " CM_TAK_POSTNO, CM_TAK_ADS1, CM_TAK_ADS2, CM_TAK_ATENA1, CM_TAK_ATENA2 from MASTER_CUST order by CM_ID",
            [&](db::Query& q) {
                Cust c;
                c.id = q.field(0).asInt();
                c.name = q.field(1).asQString();
                c.shimebi = q.field(2).asQString();
                c.dueMonths = q.field(3).asQString();
                c.dueDay = q.field(4).asQString();
                c.postNo = q.field(5).asQString();
                c.ads1 = q.field(6).asQString();
                c.ads2 = q.field(7).asQString();
                c.takPostNo = q.field(8).asQString();
                c.takAds1 = q.field(9).asQString();
                c.takAds2 = q.field(10).asQString();
                c.takAtena1 = q.field(11).asQString();
                c.takAtena2 = q.field(12).asQString();
                custs.push_back(c);
            });
    std::map<int, size_t> custAt;
    for (size_t i = 0; i < custs.size(); ++i) custAt[custs[i].id] = i;
    std::vector<Job> jobs;
    ReadAll(database,
            "select KM_ID, KM_CMID, KM_JUTAKU_YMD, KM_H_CHAKOU_YM, KM_H_KANSEI_YM, KM_H_KANSEI_YOTEI_YM"
            " from MASTER_KOUJI where KM_ID > 0 order by KM_ID",
            [&](db::Query& q) {
                Job j;
                j.id = q.field(0).asInt();
                j.cm = q.field(1).asInt();
                const DateTime start = q.field(2).asDateTime();
                QString end = q.field(4).asQString();
                if (end.isEmpty()) end = q.field(5).asQString();
                j.from = start.isEmpty() ? 0 : monthIndex(start);
                j.to = end.size() == 6 ? monthIndex(*DateTime::fromYMD(end.left(4).toInt(), end.mid(4).toInt(), 1))
                                       : j.from + 12;
                j.to = std::max(j.to, j.from);
                jobs.push_back(j);
            });
    std::map<int, size_t> jobAt;
    for (size_t i = 0; i < jobs.size(); ++i) jobAt[jobs[i].id] = i;
    std::vector<Goods> goods;
    ReadAll(database,
            "select GM_ID, GM_CODE, GM_NAME, GM_TANI, GM_TEKIYOU, GM_TANKA, GM_BUNRUI_IKBN, GM_HAIBAN_IKBN"
            " from MASTER_GOODS order by GM_ID",
            [&](db::Query& q) {
                Goods g;
                g.id = q.field(0).asInt();
                g.code = q.field(1).asQString();
                g.name = q.field(2).asQString();
                g.unit = q.field(3).asQString();
                g.tekiyou = q.field(4).asQString();
                g.price = q.field(5).asCurrency().toScaled(0);
                g.bunrui = q.field(6).asInt();
                g.active = q.field(7).asInt() == 1;
                goods.push_back(g);
            });
    std::map<QString, size_t> goodsByCode;
    for (size_t i = 0; i < goods.size(); ++i) goodsByCode[goods[i].code] = i;
    std::vector<size_t> labour;  // goods paid to workers: labour and subcontract items
    for (size_t i = 0; i < goods.size(); ++i)
        if (goods[i].bunrui == 2 || goods[i].bunrui == 3) labour.push_back(i);
    std::vector<Worker> workers;
    ReadAll(database,
            "select SM_ID, SM_NAME, SM_SHIMEBI, SM_SHIHARAIYOTEIMM, SM_SHIHARAIYOTEIDD, SM_KEITAI_IKBN, SM_ATENA"
            " from MASTER_SUPPLIER order by SM_ID",
            [&](db::Query& q) {
                workers.push_back({q.field(0).asInt(), q.field(5).asInt(), q.field(1).asQString(),
                                   q.field(2).asQString(), q.field(3).asQString(), q.field(4).asQString(),
                                   q.field(6).asQString()});
            });
    std::map<int, size_t> workerAt;
    for (size_t i = 0; i < workers.size(); ++i) workerAt[workers[i].id] = i;
    std::map<int, WorkSlip> slips;
    ReadAll(database,
            "select SGY_ID, SGY_KMID, SGY_CMID, SGY_SAGYO_YMD, SGY_TORIKOMI_URIAGE_IKBN from SAGYO"
            " where SGY_TORIKOMI_URIAGE_IKBN = 1 or exists (select 1 from SAGYO_SUPPLIER"
            " where SGYS_SGYID = SGY_ID and SGYS_TORIKOMI_MEISAI_IKBN = 1) order by SGY_ID",
            [&](db::Query& q) {
                WorkSlip s;
                s.id = q.field(0).asInt();
                s.km = q.field(1).asInt();
                s.cm = q.field(2).asInt();
                s.day = q.field(3).asDateTime();
                s.sales = q.field(4).asInt() == 1;
                slips[s.id] = s;
            });
    ReadAll(database,
            "select SGYU_SGYID, SGYU_GMCODE, SGYU_HINMEI, SGYU_TANI from SAGYO_URIAGE join SAGYO on SGY_ID = SGYU_SGYID"
            " where SGY_TORIKOMI_URIAGE_IKBN = 1 order by SGYU_SGYID, SGYU_SORT",
            [&](db::Query& q) {
                auto it = slips.find(q.field(0).asInt());
                if (it == slips.end()) return;
                SlipItem item{q.field(1).asQString(), q.field(2).asQString(), q.field(3).asQString(), 0};
                if (auto g = goodsByCode.find(item.code); g != goodsByCode.end()) item.price = goods[g->second].price;
                it->second.items.push_back(item);
            });
    ReadAll(database,
            "select SGYS_SGYID, SGYS_SMID from SAGYO_SUPPLIER where SGYS_TORIKOMI_MEISAI_IKBN = 1"
            " order by SGYS_SGYID, SGYS_SORT",
            [&](db::Query& q) {
                auto it = slips.find(q.field(0).asInt());
                if (it != slips.end()) it->second.paidWorkers.push_back(q.field(1).asInt());
            });
    if (custs.empty() || goods.empty() || workers.empty()) throw std::runtime_error("the ledgers are empty");

    // Jobs at work in each month.
    std::vector<std::vector<int>> activeJobs(size_t(std::max(1, months)));
    for (const Job& j : jobs)
        for (int m = std::max(0, j.from); m <= std::min(months - 1, j.to); ++m) activeJobs[size_t(m)].push_back(j.id);

    // Three lines in four are of the office's 500 everyday items (the first
    // five variants of each item stem), the others of any item.
    std::vector<size_t> everyday;
    for (size_t i = 0; i < goods.size(); ++i) {
        const int k = goods[i].id - 1;
        if ((k / 100) % 40 < 5 && k / 4000 == 0 && goods[i].active) everyday.push_back(i);
    }
    auto anyGoods = [&](FRng& r) -> const Goods& {
        if (!everyday.empty() && r.percent(75)) return goods[everyday[size_t(r.below(int(everyday.size())))]];
        for (;;) {
            const Goods& g = goods[size_t(r.below(int(goods.size())))];
            if (g.active || r.percent(10)) return g;
        }
    };
    auto quantity = [](FRng& r, int64_t price) {
        if (price >= 50000) return Currency::fromInt(r.between(1, 3));
        switch (r.below(4)) {
        case 0: return Currency::fromInt(1);
        case 1: return Currency::fromInt(r.between(2, 12));
        case 2: return Currency::fromInt(r.between(5, 120)) + (r.percent(50) ? *Currency::parse("0.5") : Currency());
        default: return *Currency::parse(QStringLiteral("%1.%2").arg(r.between(1, 40)).arg(r.between(1, 9)).toStdString());
        }
    };
    auto priceOf = [](FRng& r, int64_t base, int pctLo, int pctHi) {
        if (base <= 0) base = int64_t(r.between(10, 500)) * 100;
        return Currency::fromInt(std::max<int64_t>(10, (base * r.between(pctLo, pctHi) / 100 + 5) / 10 * 10));
    };

    // ---- invoices ----------------------------------------------------------------------
    // Each month first gets an invoice per job whose work slips of that
    // billing month were taken into sales; the other invoices of the total
    // are spread evenly over the months, two in three for a job at work then
    // (pattern 2, its customer's), the others for a customer alone (pattern 1).
    struct InvoicePlan {
        int cm = 0, km = 0, y = 0, mo = 0;
        std::vector<int> slips;  // work slips taken into it
        int lines = 0;           // lines besides the slips' items
    };
    std::vector<std::vector<InvoicePlan>> plan(static_cast<size_t>(months));
    int forced = 0, forcedLines = 0;
    std::set<int> placedSales;
    {
        std::map<std::pair<int, int>, size_t> byJobMonth;  // (month index, job) → plan index
        for (const auto& [id, s] : slips) {
            if (!s.sales) continue;
            const auto c = custAt.find(s.cm);
            if (c == custAt.end()) continue;
            int y, mo;
            MonthOfDay(s.day, custs[c->second].shimebi, y, mo);
            const int mi = monthIndex(*DateTime::fromYMD(y, mo, 1));
            if (mi < 0 || mi >= months) continue;
            auto key = std::make_pair(mi, s.km);
            auto it = byJobMonth.find(key);
            if (it == byJobMonth.end()) {
                plan[size_t(mi)].push_back({s.cm, s.km, y, mo, {}, 0});
                it = byJobMonth.emplace(key, plan[size_t(mi)].size() - 1).first;
                ++forced;
            }
            plan[size_t(mi)][it->second].slips.push_back(id);
            placedSales.insert(id);
            forcedLines += std::max<int>(1, int(s.items.size()));
        }
    }
    const int spread = std::max(0, z.invoices - forced);
    for (int k = 0; k < spread; ++k) {
        const int mi = int(int64_t(k) * months / std::max(1, spread));
        FRng r(seed, 40, k);
        InvoicePlan p;
        const auto& active = activeJobs[size_t(mi)];
        if (!active.empty() && r.below(3) != 0) {
            p.km = active[size_t(r.below(int(active.size())))];
            p.cm = jobs[jobAt[p.km]].cm;
        } else {
            // A few customers are billed often, most now and then.
            const double u = double(r.below(1000000)) / 1e6;
            p.cm = custs[size_t(double(custs.size()) * u * u)].id;
        }
        const DateTime ms = monthStart(mi);
        p.y = ms.year();
        p.mo = ms.month();
        plan[size_t(mi)].push_back(p);
    }
    // Lines: 1 to 39 an invoice (20 on average), together the total asked for.
    {
        std::vector<InvoicePlan*> all;
        for (auto& month : plan)
            for (InvoicePlan& p : month) all.push_back(&p);
        const int64_t want = int64_t(z.invoices) * z.linesPerInvoice - forcedLines;
        int64_t sum = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            FRng r(seed, 41, int64_t(i));
            all[i]->lines = all[i]->slips.empty() ? r.between(1, 2 * z.linesPerInvoice - 1) : r.between(0, 6);
            sum += all[i]->lines;
        }
        for (size_t i = 0; sum != want && !all.empty(); i = (i + 7) % all.size()) {
            InvoicePlan& p = *all[i];
            if (sum < want && p.lines < 3 * z.linesPerInvoice) ++p.lines, ++sum;
            else if (sum > want && p.lines > (p.slips.empty() ? 1 : 0)) --p.lines, --sum;
        }
    }

    db::Transaction tr(&database);
    tr.start();
    try {
        db::Query inv(&database, &tr), line(&database, &tr);
        inv.setSQL(SeikyuInsertSQL());
        line.setSQL(UriageInsertSQL());
        int seiId = 0;
        int64_t slipCode = 0;
        for (int mi = 0; mi < months; ++mi) {
            int renban = 0;
            for (const InvoicePlan& p : plan[size_t(mi)]) {
                ++seiId;
                FRng r(seed, 42, seiId);
                const Cust& c = custs[custAt[p.cm]];
                const QString ym = Ym(p.y, p.mo);
                const QString ymSlash = QStringLiteral("%1/%2").arg(p.y).arg(p.mo, 2, 10, QLatin1Char('0'));
                const DateTime periodEnd = PeriodEndYMDGet(ymSlash, c.shimebi);
                const DateTime periodStart = PeriodStartYMDGet(ymSlash, c.shimebi);
                const int periodDays = int(periodEnd.serialDay() - periodStart.serialDay()) + 1;
                const bool current = periodEnd >= thisMonth;
                Currency total;
                int lineId = 0;
                auto put = [&](TUriage& u) {
                    u.URI_SEIID = seiId;
                    u.URI_ID = ++lineId;
                    u.URI_KINGAKU = LineAmount(u.URI_SURYO, u.URI_TANKA, 1);
                    u.URI_WRITE_IKBN = 1;
                    total += u.URI_KINGAKU;
                    ParamSet_URI(line, "I", u);
                    line.execute();
                    ++f.salesLines;
                };
                // The work slips taken into it: one sales slip each, its items.
                for (int sgy : p.slips) {
                    const WorkSlip& s = slips[sgy];
                    const QString code = Serial(int(++slipCode), 9);
                    std::vector<SlipItem> items = s.items;
                    if (items.empty()) {
                        const Goods& g = anyGoods(r);
                        items.push_back({g.code, g.name, g.unit, g.price});
                    }
                    int sort = 0;
                    for (const SlipItem& it : items) {
                        TUriage u;
                        u.URI_DENPYO_CODE = code;
                        u.URI_URIAGE_YMD = s.day;
                        u.URI_SORT = ++sort;
                        u.URI_GMCODE = it.code;
                        u.URI_HINMEI = it.name;
                        u.URI_SURYO = quantity(r, it.price);
                        u.URI_TANI = it.unit;
                        u.URI_TANKA = priceOf(r, it.price, 90, 110);
                        u.URI_SGYID = sgy;
                        u.URI_KMID = s.km;
                        put(u);
                    }
                    ++f.salesSlips;
                }
                // The other lines, in slips of one to eight lines.
                int left = p.lines;
                while (left > 0) {
                    const int n = std::min(left, r.between(1, 8));
                    left -= n;
                    const QString code = Serial(int(++slipCode), 9);
                    DateTime day = periodStart.addDays(r.below(std::max(1, periodDays)));
                    if (day > asOf && current) day = std::max(periodStart, asOf);
                    for (int k = 1; k <= n; ++k) {
                        TUriage u;
                        u.URI_DENPYO_CODE = code;
                        u.URI_URIAGE_YMD = day;
                        u.URI_SORT = k;
                        u.URI_KMID = p.km;
                        const int kind = r.below(100);
                        if (kind < 2) {  // a line without goods
                            u.URI_GMCODE = QStringLiteral("99999");
                            u.URI_HINMEI = QString::fromUtf8(r.pick(kFreeNames));
                            u.URI_SURYO = Currency::fromInt(1);
                            u.URI_TANI = QStringLiteral("式");
                            u.URI_TANKA = Currency::fromInt(int64_t(r.between(1, 300)) * 100);
                        } else if (kind < 3) {  // a code no longer in the goods ledger
                            u.URI_GMCODE = QStringLiteral("X%1").arg(r.below(50));
                            u.URI_HINMEI = QStringLiteral("旧品目%1").arg(u.URI_GMCODE);
                            u.URI_SURYO = quantity(r, 0);
                            u.URI_TANI = QStringLiteral("式");
                            u.URI_TANKA = Currency::fromInt(int64_t(r.between(5, 500)) * 100);
                        } else {
                            const Goods& g = anyGoods(r);
                            u.URI_GMCODE = g.code;
                            u.URI_HINMEI = g.name;
                            u.URI_TEKIYOU = r.percent(30) ? QString::fromUtf8(r.pick(kLineNotes)) : g.tekiyou;
                            u.URI_SURYO = quantity(r, g.price);
                            u.URI_TANI = g.unit;
                            u.URI_TANKA = priceOf(r, g.price, 85, 115);
                        }
                        put(u);
                    }
                    ++f.salesSlips;
                }

                TSeikyu s;
                s.SEI_ID = seiId;
                s.SEI_CODE_YM = ym;
                s.SEI_CODE_RENBAN = Serial(++renban, 4);
                s.SEI_CODE_EDABAN = QStringLiteral("00");
                s.SEI_CMID = p.cm;
                s.SEI_KMID = p.km;
                s.SEI_SEIKYU_PTN = p.km == 0 ? 1 : 2;
                s.SEI_SEIKYUYM = ym;
                s.SEI_SHIMEBI = c.shimebi;
                s.SEI_SEIKYU_YMD = periodEnd;
                s.SEI_TAX_RATE = TaxRate(periodEnd);
                const InvoiceTotals t = ComputeInvoiceTotals(total, s.SEI_TAX_RATE, 1);
                s.SEI_URIAGE_KINGAKU_GOUKEI = t.goukei;
                s.SEI_ZEI_KINGAKU = t.zei;
                s.SEI_SEIKYU_KINGAKU = t.seikyu;
                const bool tak = !c.takAtena1.isEmpty();
                s.SEI_TAK_POSTNO = tak ? c.takPostNo : c.postNo;
                s.SEI_TAK_ADS1 = tak ? c.takAds1 : c.ads1;
                s.SEI_TAK_ADS2 = tak ? c.takAds2 : c.ads2;
                s.SEI_TAK_ATENA1 = tak ? c.takAtena1 : c.name;
                s.SEI_TAK_ATENA2 = tak ? c.takAtena2 : QString();
                s.SEI_TAK_ATENA3 = QStringLiteral("御中");
                s.SEI_BANK1_IKBN = 1;
                s.SEI_BANK2_IKBN = r.percent(30) ? 1 : 0;
                s.SEI_TITLE = QStringLiteral("請　求　書");
                if (r.percent(15)) s.SEI_MEMO = QString::fromUtf8(r.pick(kMemos));
                s.SEI_NYUKIN_YOTEI_YMD = DueDay(p.y, p.mo, c.dueMonths, c.dueDay);
                if (s.SEI_NYUKIN_YOTEI_YMD < periodEnd) s.SEI_NYUKIN_YOTEI_YMD = s.SEI_NYUKIN_YOTEI_YMD.addMonths(1);
                // Every month before this one is closed and its invoices printed.
                if (!current) {
                    s.SEI_CLOSE_IKBN = 1;
                    s.SEI_CLOSE_YMD = periodEnd.addDays(r.between(0, 5));
                    s.SEI_PRINT_YMD = s.SEI_CLOSE_YMD;
                    if (r.percent(10)) s.SEI_PRINT_NOHINHSYO_YMD = s.SEI_CLOSE_YMD;
                    if (r.percent(5)) s.SEI_PRINT_UCHIWAKESYO_YMD = s.SEI_CLOSE_YMD;
                    ++f.closedInvoices;
                }
                // Received: nearly all that fell due, a few late or short.
                if (!current && s.SEI_NYUKIN_YOTEI_YMD < asOf && !r.percent(3)) {
                    s.SEI_NYUKIN_YMD = s.SEI_NYUKIN_YOTEI_YMD.addDays(r.percent(90) ? 0 : r.between(1, 20));
                    int64_t amount = s.SEI_SEIKYU_KINGAKU.toScaled(0);
                    if (amount > 10000 && r.percent(3)) amount -= r.pick({330, 440, 660, 880});  // the bank's fee
                    s.SEI_NYUKIN_KINGAKU = int(std::min<int64_t>(amount, 999999998));
                    s.SEI_NYUKIN_KESHIKOMI_IKBN = 1;
                    if (amount != s.SEI_SEIKYU_KINGAKU.toScaled(0)) s.SEI_NYUKIN_MEMO = QStringLiteral("振込手数料差引");
                    ++f.receipts;
                }
                ParamSet_SEI(inv, "I", s);
                inv.execute();
                ++f.invoices;
            }
        }
        inv.close();
        line.close();
        tr.commit();
    } catch (...) {
        TUBRAData::RollbackQuietly(tr);
        throw;
    }
    f.stepSeconds.push_back({"invoices and sales lines", clock.nsecsElapsed() / 1e9});

    // ---- payment notices -------------------------------------------------------------
    // One notice per worker and payment month: first those whose work-slip
    // rows of the month were taken into payments, then workers drawn at
    // random (crews and partner firms most often) to the total.
    struct NoticePlan {
        int sm = 0, y = 0, mo = 0;
        std::vector<int> slips;
        int lines = 0;
    };
    std::vector<std::map<int, NoticePlan>> notices(static_cast<size_t>(months));  // by worker
    int forcedNotices = 0, forcedPayLines = 0;
    std::set<std::pair<int, int>> placedPays;  // (work slip, worker)
    for (const auto& [id, s] : slips) {
        for (int sm : s.paidWorkers) {
            const auto w = workerAt.find(sm);
            if (w == workerAt.end()) continue;
            int y, mo;
            MonthOfDay(s.day, workers[w->second].shimebi, y, mo);
            const int mi = monthIndex(*DateTime::fromYMD(y, mo, 1));
            if (mi < 0 || mi >= months) continue;
            auto [it, made] = notices[size_t(mi)].try_emplace(sm, NoticePlan{sm, y, mo, {}, 0});
            if (made) ++forcedNotices;
            it->second.slips.push_back(id);
            placedPays.insert({id, sm});
            ++forcedPayLines;
        }
    }
    {
        const int spreadN = std::max(0, z.notices - forcedNotices);
        std::vector<int> often;  // crews and partner firms count twice
        for (const Worker& w : workers) {
            often.push_back(w.id);
            if (w.keitai == 2 || w.keitai == 3) often.push_back(w.id);
        }
        for (int k = 0; k < spreadN; ++k) {
            int mi = int(int64_t(k) * months / std::max(1, spreadN));
            FRng r(seed, 50, k);
            for (int tries = 0;; ++tries) {
                const int sm = often[size_t(r.below(int(often.size())))];
                if (notices[size_t(mi)].count(sm)) {
                    if (tries > 50) mi = (mi + 1) % months, tries = 0;
                    continue;
                }
                const DateTime ms = monthStart(mi);
                notices[size_t(mi)][sm] = NoticePlan{sm, ms.year(), ms.month(), {}, 0};
                break;
            }
        }
        std::vector<NoticePlan*> all;
        for (auto& month : notices)
            for (auto& [sm, p] : month) all.push_back(&p);
        const int64_t want = int64_t(z.notices) * z.linesPerNotice - forcedPayLines;
        int64_t sum = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            FRng r(seed, 51, int64_t(i));
            all[i]->lines = all[i]->slips.empty() ? r.between(1, 2 * z.linesPerNotice - 1) : r.between(0, 4);
            sum += all[i]->lines;
        }
        for (size_t i = 0; sum != want && !all.empty(); i = (i + 7) % all.size()) {
            NoticePlan& p = *all[i];
            if (sum < want && p.lines < 3 * z.linesPerNotice) ++p.lines, ++sum;
            else if (sum > want && p.lines > (p.slips.empty() ? 1 : 0)) --p.lines, --sum;
        }
    }
    db::Transaction tr2(&database);
    tr2.start();
    try {
        db::Query notice(&database, &tr2), line(&database, &tr2), link(&database, &tr2);
        notice.setSQL(ShiharaiInsertSQL());
        line.setSQL(MeisaiInsertSQL());
        link.setSQL("insert into SHIHARAI_KOUJI(SHRK_ID,SHRK_SHIHARAIYM,SHRK_MEISAI_YMD,SHRK_KMID,SHRK_SGYID)"
                    "  values (:QSHRK_ID,:QSHRK_SHIHARAIYM,:QSHRK_MEISAI_YMD,:QSHRK_KMID,:QSHRK_SGYID)");
        std::map<std::pair<int64_t, int>, int> links;  // (day, job) → link row
        auto linkOf = [&](DateTime day, int km, int sgy) {
            const auto key = std::make_pair(int64_t(day.serialDay()), km);
            auto it = links.find(key);
            if (it != links.end()) return it->second;
            const int id = int(links.size()) + 1;
            links.emplace(key, id);
            TShiharaiKouji k;
            k.SHRK_ID = id;
            k.SHRK_MEISAI_YMD = day;
            k.SHRK_KMID = km;
            k.SHRK_SGYID = sgy;
            ParamSet_SHRK(link, "I", k);
            link.execute();
            ++f.paymentLinks;
            return id;
        };
        int shrId = 0, slipCode = 0;
        for (int mi = 0; mi < months; ++mi) {
            int renban = 0;
            for (const auto& [sm, p] : notices[size_t(mi)]) {
                ++shrId;
                FRng r(seed, 52, shrId);
                const Worker& w = workers[workerAt[sm]];
                const QString ym = Ym(p.y, p.mo);
                const QString ymSlash = QStringLiteral("%1/%2").arg(p.y).arg(p.mo, 2, 10, QLatin1Char('0'));
                const DateTime periodEnd = PeriodEndYMDGet(ymSlash, w.shimebi);
                const DateTime periodStart = PeriodStartYMDGet(ymSlash, w.shimebi);
                const int periodDays = int(periodEnd.serialDay() - periodStart.serialDay()) + 1;
                const bool current = periodEnd >= thisMonth;
                Currency total;
                int lineId = 0;
                auto put = [&](TMeisai& me) {
                    me.MEI_SHRID = shrId;
                    me.MEI_ID = ++lineId;
                    me.MEI_KINGAKU = LineAmount(me.MEI_SURYO, me.MEI_TANKA, 1);
                    me.MEI_WRITE_IKBN = 1;
                    if (me.MEI_KMID != 0) me.MEI_SHRKID = linkOf(me.MEI_MEISAI_YMD, me.MEI_KMID, me.MEI_SGYID);
                    total += me.MEI_KINGAKU;
                    ParamSet_MEI(line, "I", me);
                    line.execute();
                    ++f.paymentLines;
                };
                for (int sgy : p.slips) {
                    const WorkSlip& s = slips[sgy];
                    const Goods& g = labour.empty() ? goods.front() : goods[labour[size_t(r.below(int(labour.size())))]];
                    TMeisai me;
                    me.MEI_DENPYO_CODE = Serial(++slipCode, 9);
                    me.MEI_MEISAI_YMD = s.day;
                    me.MEI_SORT = 1;
                    me.MEI_KMID = s.km;
                    me.MEI_SGYID = sgy;
                    me.MEI_GMCODE = g.code;
                    me.MEI_HINMEI = g.name;
                    me.MEI_SURYO = Currency::fromInt(1);
                    me.MEI_TANI = g.unit;
                    me.MEI_TANKA = priceOf(r, g.price, 55, 80);
                    put(me);
                }
                int left = p.lines;
                const auto& active = activeJobs[size_t(mi)];
                while (left > 0) {
                    const int n = std::min(left, r.between(1, 6));
                    left -= n;
                    const QString code = Serial(++slipCode, 9);
                    DateTime day = periodStart.addDays(r.below(std::max(1, periodDays)));
                    if (day > asOf && current) day = std::max(periodStart, asOf);
                    const int km = !active.empty() && r.below(3) != 0 ? active[size_t(r.below(int(active.size())))] : 0;
                    for (int k = 1; k <= n; ++k) {
                        const Goods& g = !labour.empty() && r.percent(70) ? goods[labour[size_t(r.below(int(labour.size())))]]
                                                                          : anyGoods(r);
                        TMeisai me;
                        me.MEI_DENPYO_CODE = code;
                        me.MEI_MEISAI_YMD = day;
                        me.MEI_SORT = k;
                        me.MEI_KMID = km;
                        me.MEI_GMCODE = g.code;
                        me.MEI_HINMEI = g.name;
                        me.MEI_TEKIYOU = r.percent(20) ? QString::fromUtf8(r.pick(kLineNotes)) : QString();
                        me.MEI_SURYO = quantity(r, g.price);
                        me.MEI_TANI = g.unit;
                        me.MEI_TANKA = priceOf(r, g.price, 55, 80);
                        put(me);
                    }
                }
                TShiharai sh;
                sh.SHR_ID = shrId;
                sh.SHR_CODE_YM = ym;
                sh.SHR_CODE_RENBAN = Serial(++renban, 4);
                sh.SHR_CODE_EDABAN = QStringLiteral("00");
                sh.SHR_SMID = sm;
                sh.SHR_SHIHARAIYM = ym;
                sh.SHR_SHIMEBI = w.shimebi;
                sh.SHR_SHIHARAI_YMD = periodEnd;
                sh.SHR_TAX_RATE = TaxRate(periodEnd);
                const InvoiceTotals t = ComputeInvoiceTotals(total, sh.SHR_TAX_RATE, 1);
                sh.SHR_MEISAI_KINGAKU_GOUKEI = t.goukei;
                sh.SHR_ZEI_KINGAKU = t.zei;
                sh.SHR_SHIHARAI_KINGAKU = t.seikyu;
                // The addressee as the notice form writes it: the ledger's 宛名 in two lines.
                QStringList at;
                SplitByWidth(w.atena.isEmpty() ? w.name : w.atena, 22, at, 2);
                sh.SHR_TAK_ATENA1 = at.value(0);
                sh.SHR_TAK_ATENA2 = at.value(1);
                sh.SHR_SHIHARAI_YOTEI_YMD = DueDay(p.y, p.mo, w.dueMonths, w.dueDay);
                if (sh.SHR_SHIHARAI_YOTEI_YMD < periodEnd) sh.SHR_SHIHARAI_YOTEI_YMD = sh.SHR_SHIHARAI_YOTEI_YMD.addMonths(1);
                if (!current) {
                    sh.SHR_CLOSE_IKBN = 1;
                    sh.SHR_CLOSE_YMD = periodEnd.addDays(r.between(0, 5));
                    sh.SHR_PRINT_YMD = sh.SHR_CLOSE_YMD;
                    ++f.closedNotices;
                }
                ParamSet_SHR(notice, "I", sh);
                notice.execute();
                ++f.notices;
            }
        }
        link.close();
        notice.close();
        line.close();

        // Work slips whose billing or payment month lies beyond the data
        // (after this month) keep no taken marks.
        db::Query q(&database, &tr2);
        q.setSQL("update SAGYO set SGY_TORIKOMI_URIAGE_IKBN = 0 where SGY_ID = :QID");
        for (const auto& [id, s] : slips)
            if (s.sales && !placedSales.count(id)) {
                q.param("QID").setInt(id);
                q.execute();
            }
        q.setSQL("update SAGYO_SUPPLIER set SGYS_TORIKOMI_MEISAI_IKBN = 0 where SGYS_SGYID = :QID and SGYS_SMID = :QSM");
        for (const auto& [id, s] : slips)
            for (int sm : s.paidWorkers)
                if (!placedPays.count({id, sm})) {
                    q.param("QID").setInt(id);
                    q.param("QSM").setInt(sm);
                    q.execute();
                }

        // The company.
        q.setSQL("select count(*) from SYSTEM_INFO");
        q.open();
        const bool hasCompany = q.field(0).asInt() > 0;
        q.close();
        if (!hasCompany) {
            q.setSQL("insert into SYSTEM_INFO (SI_ID, SI_INSERT_YMD, SI_CORP_NAME, SI_CORP_DAIHYO, SI_POSTNO, SI_ADS,"
                     " SI_ADS2, SI_TEL, SI_FAX, SI_MAIL, SI_BANK_NAME1, SI_BANK_SHITEN1, SI_BANK_SYURUI1,"
                     " SI_BANK_NUMBER1, SI_BANK_NAME2, SI_BANK_SHITEN2, SI_BANK_SYURUI2, SI_BANK_NUMBER2,"
                     " SI_NENDO_KIRIKAE_MM, SI_ROUNDING_TAX_IKBN, SI_ROUNDING_URIAGE_IKBN, SI_TAX_RATE, SI_TAK_IKBN,"
                     " SI_YOSHIKI_KBN, SI_SEIKYU_TITLE, SI_STAMP_TOP, SI_STAMP_LEFT, SI_STAMP_LEFT2, SI_STAMP_HEN,"
                     " SI_TAX_NOT_PRINT_IKBN, SI_YOSHIKI_KBN_SHR, SI_TAK_IKBN_SHR, SI_SHIHARAI_TITLE)"
                     " values (1, :QINS, '株式会社山田工務店', '代表取締役　山田　太郎', '123-4567',"
                     " '東京都千代田区丸の内１-１', '山田ビル３F', '03-1234-5678', '03-1234-5679',"
                     " 'info@yamada-koumuten.example.jp', 'みずほ銀行', '丸の内支店', '普通', '1234567',"
                     " 'ゆうちょ銀行', '〇一八支店', '普通', '7654321', '4', 1, 1, 0.1, 0, 0, '請　求　書',"
                     " 440, 1820, 2670, 210, 0, 0, 0, '支　払　通　知　書')");
            q.param("QINS").setDateTime(monthStart(0));
            q.execute();
        }
        q.close();
        tr2.commit();
    } catch (...) {
        TUBRAData::RollbackQuietly(tr2);
        throw;
    }
    f.stepSeconds.push_back({"payment notices and lines", clock.nsecsElapsed() / 1e9});

    // ---- indexes, triggers, totals -------------------------------------------------
    // The totals' and the invoice amounts' own indexes after their rows.
    auto filledLast = [](const std::string& table) { return table == kNenkeiTable || table == kSeikyuKingakuTable; };
    for (const auto& [i, table] : indexes)
        if (!filledLast(table)) Exec(database, "alter index " + i + " active");
    f.stepSeconds.push_back({"indexes", clock.nsecsElapsed() / 1e9});
    for (const char* t : kTotalsTriggers) Exec(database, std::string("alter trigger ") + t + " active");
    {
        db::Transaction t3(&database);
        db::Query q(&database, &t3);
        t3.start();
        UriageNenkeiRebuild(q, {}, true);
        SeikyuKingakuFill(q);
        q.close();
        t3.commit();
    }
    for (const auto& [i, table] : indexes)
        if (filledLast(table)) Exec(database, "alter index " + i + " active");
    f.stepSeconds.push_back({"sales totals", clock.nsecsElapsed() / 1e9});
    // The engine's statistics of every index, as after a restore.
    {
        std::vector<std::string> all;
        ReadAll(database,
                "select trim(RDB$INDEX_NAME) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1",
                [&](db::Query& q) { all.push_back(q.field(0).asString()); });
        for (const std::string& i : all) Exec(database, "set statistics index " + i);
    }
    f.stepSeconds.push_back({"index statistics", clock.nsecsElapsed() / 1e9});
    f.seconds = clock.nsecsElapsed() / 1e9;
    return f;
}

// ---- the cache ---------------------------------------------------------------------

QString FullOfficeCacheDir() {
    const QByteArray env = qgetenv("DOVRA_BENCH_CACHE");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    QString base = QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME"));
    if (base.isEmpty()) base = QDir::homePath() + "/.cache";
    return base + "/dovra-bench";
}

QString FullOfficeCacheName(const DataGenScale& s, const FullOfficeSize& z) {
    // What makes the rows: this generator, the schema and its upgrades, the
    // sizes, the seed and the month the data ends in.
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(QByteArray(BaseSchemaSql()));
    h.addData(QByteArray(DOVRA_VERSION));
    h.addData(QByteArray::number(int(std::size(kDBUpdateSteps))));
    for (const auto* objects : {&UriageNenkeiObjects(), &SeikyuKingakuObjects()})
        for (const DbObject& o : *objects) h.addData(QByteArray(o.ddl));
    h.addData(QByteArray::number(db::kNewDatabasePageSize));
    for (int v : {s.customers, s.goods, s.goodsGroups, s.workers, s.workerGroups, s.custPrices, s.workerPrices,
                  s.workSlips, s.slipJobs, s.jobs, s.jobPrices, z.years, z.invoices, z.linesPerInvoice, z.notices,
                  z.linesPerNotice})
        h.addData(QByteArray::number(v) + ",");
    const DateTime today = DateTime::today();
    return QStringLiteral("full-v%1-%2-%3-%4.fdb")
        .arg(kFullOfficeVersion)
        .arg(Ym(today.year(), today.month()))
        .arg(s.seed)
        .arg(QString::fromLatin1(h.result().toHex().left(10)));
}

namespace {

void CopyFile(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::remove(to.toStdString(), ec);
    if (!std::filesystem::copy_file(from.toStdString(), to.toStdString(),
                                    std::filesystem::copy_options::overwrite_existing, ec))
        throw std::runtime_error("cannot copy " + from.toStdString() + " to " + to.toStdString() + ": " + ec.message());
}

}  // namespace

FullOfficeOpen OpenFullOffice(BenchDataRoot& root, const DataGenScale& s, const FullOfficeSize& z, bool useCache) {
    FullOfficeOpen o;
    QElapsedTimer clock;
    clock.start();
    const QString dir = FullOfficeCacheDir();
    o.cacheFile = dir + "/" + FullOfficeCacheName(s, z);
    const QString live = root.root() + kDbDir + "/QXR.FDB";
    if (useCache && QFileInfo::exists(o.cacheFile)) {
        root.Disconnect();
        CopyFile(o.cacheFile, live);
        root.Reconnect();
        o.fromCache = true;
        o.seconds = clock.nsecsElapsed() / 1e9;
        return o;
    }
    o.facts = GenerateFullOffice(root.database(), s, z);
    if (useCache) {
        // Written beside its final name, then renamed: a run that reads the
        // cache at the same time sees the whole file or none.
        root.Disconnect();
        QDir().mkpath(dir);
        const QString part = o.cacheFile + QStringLiteral(".part%1").arg(::getpid());
        try {
            CopyFile(live, part);
            std::error_code ec;
            std::filesystem::rename(part.toStdString(), o.cacheFile.toStdString(), ec);
            if (ec) std::filesystem::remove(part.toStdString(), ec);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "full office not cached: %s\n", e.what());
        }
        root.Reconnect();
    }
    o.seconds = clock.nsecsElapsed() / 1e9;
    return o;
}

}  // namespace dovra::bench
