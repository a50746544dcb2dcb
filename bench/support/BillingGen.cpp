// Billing and payments of the benchmark data (see DataGen.h).
#include "bench/support/DataGen.h"

#include "core/SlipMoney.h"
#include "billing/Uriage.h"
#include "billing/dtSeikyu.h"
#include "core/DB_TABLE_UPDATE.h"
#include "core/UBRA_DataControl.h"
#include "payments/Meisai.h"
#include "payments/dtShiharai.h"

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

namespace dovra::bench {

namespace {

// A small deterministic generator (64-bit LCG, upper bits).
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed) {}
    int next(int n) {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((s >> 33) % uint64_t(n));
    }
};

// Runs `fill(q)` with a prepared insert in one committed transaction.
template <class F>
void insertAll(const char* sql, F&& fill) {
    db::Database& d = MainDatabase();
    db::Transaction tr(&d);
    tr.start();
    db::Query q(&d, &tr);
    q.setSQL(sql);
    fill(q);
    q.close();
    tr.commit();
}

}  // namespace

BenchDataFacts GenerateBenchData(const BenchDataSize& z) {
    QElapsedTimer timer;
    timer.start();
    BenchDataFacts facts;
    // The schema as a started program has it (later columns, invoice keys).
    for (DBUpdateStep step : kDBUpdateSteps)
        if (!DBUpdateRun(step)) throw std::runtime_error("schema upgrade failed");
    const DateTime today = DateTime::today();
    const int months = z.years * 12;
    // Month m (0 .. months-1) counts back from this month.
    auto monthStart = [&](int m) {
        const DateTime first = *DateTime::fromYMD(today.year(), today.month(), 1);
        return first.addMonths(-(months - 1 - m));
    };
    facts.firstYear = monthStart(0).year();
    facts.lastYear = today.year();
    auto ymText = [](DateTime d) { return QStringLiteral("%1%2").arg(d.year()).arg(d.month(), 2, 10, QLatin1Char('0')); };

    static const char* const kKanmin[] = {"民間", "官庁"};
    static const char* const kJuchu[] = {"自社受注", "他社受注"};

    if (z.ledgers) {
        insertAll("insert into MASTER_CUST (CM_ID, CM_CODE, CM_NAME, CM_KANA, CM_TORIHIKIJOUKYOU_IKBN)"
                  " values (:QID, :QCODE, :QNAME, :QKANA, 1)",
                  [&](db::Query& q) {
                      for (int i = 1; i <= z.customers; ++i) {
                          q.param("QID").setInt(i);
                          q.param("QCODE").setString(QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')));
                          q.param("QNAME").setString(QStringLiteral("株式会社顧客%1建設").arg(i));
                          q.param("QKANA").setString(QStringLiteral("ｺｷｬｸ%1").arg(i));
                          q.execute();
                      }
                  });
        insertAll("insert into MASTER_KOUJI (KM_ID, KM_CMID, KM_CODE, KM_NAME, KM_KANMIN_SKBN, KM_JUCHU_SKBN)"
                  " values (:QID, :QCMID, :QCODE, :QNAME, :QKAN, :QJU)",
                  [&](db::Query& q) {
                      for (int i = 1; i <= z.jobs; ++i) {
                          q.param("QID").setInt(i);
                          q.param("QCMID").setInt((i - 1) % z.customers + 1);
                          q.param("QCODE").setString(QString::number(i));
                          q.param("QNAME").setString(QStringLiteral("工事%1").arg(i));
                          q.param("QKAN").setString(kKanmin[i % 2]);
                          q.param("QJU").setString(kJuchu[(i / 2) % 2]);
                          q.execute();
                      }
                  });
        insertAll("insert into MASTER_GOODS_GROUP (GMG_ID, GMG_CODE, GMG_NAME, GMG_SORT) values (:QID, :QCODE, :QNAME, :QSORT)",
                  [&](db::Query& q) {
                      for (int i = 1; i <= z.goodsGroups; ++i) {
                          q.param("QID").setInt(i);
                          q.param("QCODE").setString(QString::number(i));
                          q.param("QNAME").setString(QStringLiteral("グループ%1").arg(i));
                          q.param("QSORT").setInt(z.goodsGroups - i + 1);
                          q.execute();
                      }
                  });
        insertAll("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_GMGID, GM_NAME) values (:QID, :QCODE, :QGMGID, :QNAME)",
                  [&](db::Query& q) {
                      for (int i = 1; i <= z.goods; ++i) {
                          q.param("QID").setInt(i);
                          q.param("QCODE").setString(QStringLiteral("G%1").arg(i, 5, 10, QLatin1Char('0')));
                          q.param("QGMGID").setInt(i % (z.goodsGroups + 1));  // some in group 0
                          q.param("QNAME").setString(QStringLiteral("品名%1").arg(i));
                          q.execute();
                      }
                  });
        insertAll("insert into MASTER_SUPPLIER (SM_ID, SM_CODE, SM_NAME, SM_KANA, SM_SMGID, SM_TORIHIKIJOUKYOU_IKBN)"
                  " values (:QID, :QCODE, :QNAME, :QKANA, 0, 1)",
                  [&](db::Query& q) {
                      for (int i = 1; i <= z.suppliers; ++i) {
                          q.param("QID").setInt(i);
                          q.param("QCODE").setString(QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0')));
                          q.param("QNAME").setString(QStringLiteral("作業者%1").arg(i));
                          q.param("QKANA").setString(QStringLiteral("ｻｷﾞｮｳｼｬ%1").arg(i));
                          q.execute();
                      }
                  });

    }

    // Without ledgers of its own: the rows the database holds (jobs with
    // their customers, goods codes, workers), taken in ID order.
    std::vector<std::pair<int, int>> dbJobs;  // job, its customer
    std::vector<QString> dbGoods;
    std::vector<int> dbWorkers;
    if (!z.ledgers) {
        db::Database& d = MainDatabase();
        db::Transaction tr(&d);
        tr.start();
        db::Query q(&d, &tr);
        q.setSQL("select KM_ID, KM_CMID from MASTER_KOUJI where KM_ID > 0 order by KM_ID");
        for (q.open(); !q.eof(); q.next()) dbJobs.emplace_back(q.field("KM_ID").asInt(), q.field("KM_CMID").asInt());
        q.close();
        q.setSQL("select GM_CODE from MASTER_GOODS order by GM_ID");
        for (q.open(); !q.eof(); q.next()) dbGoods.push_back(q.field("GM_CODE").asQString());
        q.close();
        q.setSQL("select SM_ID from MASTER_SUPPLIER order by SM_ID");
        for (q.open(); !q.eof(); q.next()) dbWorkers.push_back(q.field("SM_ID").asInt());
        q.close();
        tr.rollback();
        if (dbJobs.empty() || dbGoods.empty() || dbWorkers.empty())
            throw std::runtime_error("the database holds no jobs, goods or workers");
    }

    auto goodsCode = [&](Rng& r) {
        const int k = r.next(100);
        if (k == 0) return QStringLiteral("X%1").arg(r.next(50));  // not in the goods ledger
        if (k <= 2) return QStringLiteral("99999");
        if (!z.ledgers) return dbGoods[size_t(r.next(int(dbGoods.size())))];
        return QStringLiteral("G%1").arg(r.next(z.goods) + 1, 5, 10, QLatin1Char('0'));
    };

    // Invoices and their slips: the lines first, so each invoice carries their sum.
    {
        Rng r(20240501);
        db::Database& d = MainDatabase();
        db::Transaction tr(&d);
        tr.start();
        db::Query inv(&d, &tr), line(&d, &tr);
        inv.setSQL(SeikyuInsertSQL());
        line.setSQL(UriageInsertSQL());
        const Currency rate = *Currency::parse("0.1");
        std::map<QString, int> serials;  // per month
        long long slipCode = 0;
        for (int i = 1; i <= z.invoices; ++i) {
            const int m = int((long long)(i - 1) * months / z.invoices);
            const DateTime first = monthStart(m);
            const int days = DateTime::daysInMonth(first.year(), first.month());
            int cm = r.next(z.customers) + 1;
            // A job of the customer in two of three invoices.
            int km = r.next(3) == 0 ? 0 : cm + z.customers * r.next(std::max(1, z.jobs / z.customers));
            if (!z.ledgers) {
                const auto& job = dbJobs[size_t(cm - 1) % dbJobs.size()];
                cm = job.second;
                if (km != 0) km = job.first;
            }
            Currency total;
            DateTime slipDate;
            QString slip;
            for (int l = 1; l <= z.linesPerInvoice; ++l) {
                if ((l - 1) % std::max(1, z.linesPerSlip) == 0) {
                    slip = QStringLiteral("%1").arg(++slipCode, 9, 10, QLatin1Char('0'));
                    slipDate = first.addDays(r.next(days));
                }
                TUriage u;
                u.URI_SEIID = i;
                u.URI_ID = l;
                u.URI_DENPYO_CODE = slip;
                u.URI_URIAGE_YMD = slipDate;
                u.URI_SORT = (l - 1) % std::max(1, z.linesPerSlip) + 1;
                u.URI_GMCODE = goodsCode(r);
                u.URI_HINMEI = QStringLiteral("品名");
                u.URI_TEKIYOU = QStringLiteral("摘要");
                u.URI_SURYO = Currency::fromInt(r.next(10) + 1);
                u.URI_TANI = QStringLiteral("式");
                u.URI_TANKA = Currency::fromInt((r.next(200) + 1) * 100);
                u.URI_KINGAKU = LineAmount(u.URI_SURYO, u.URI_TANKA, 1);
                u.URI_WRITE_IKBN = 1;
                u.URI_KMID = km;
                total += u.URI_KINGAKU;
                ParamSet_URI(line, "I", u);
                line.execute();
                ++facts.salesLines;
            }
            const QString ym = ymText(first);
            TSeikyu s;
            s.SEI_ID = i;
            s.SEI_CODE_YM = ym;
            s.SEI_CODE_RENBAN = QStringLiteral("%1").arg(++serials[ym], 4, 10, QLatin1Char('0'));
            s.SEI_CODE_EDABAN = QStringLiteral("00");
            s.SEI_CMID = cm;
            s.SEI_KMID = km;
            s.SEI_SEIKYU_PTN = km == 0 ? 1 : 2;
            s.SEI_SEIKYUYM = ym;
            s.SEI_SHIMEBI = QStringLiteral("99");
            s.SEI_SEIKYU_YMD = first.addDays(days - 1);
            s.SEI_CLOSE_IKBN = r.next(4) == 0 ? 0 : 1;
            if (s.SEI_CLOSE_IKBN) s.SEI_CLOSE_YMD = s.SEI_SEIKYU_YMD;
            s.SEI_TAX_RATE = rate;
            const InvoiceTotals t = ComputeInvoiceTotals(total, rate, 1);
            s.SEI_URIAGE_KINGAKU_GOUKEI = t.goukei;
            s.SEI_ZEI_KINGAKU = t.zei;
            s.SEI_SEIKYU_KINGAKU = t.seikyu;
            s.SEI_TAK_ATENA1 = QStringLiteral("株式会社顧客%1建設 御中").arg(cm);
            s.SEI_TITLE = QStringLiteral("請　求　書");
            s.SEI_NYUKIN_YOTEI_YMD = s.SEI_SEIKYU_YMD.addMonths(1);
            ParamSet_SEI(inv, "I", s);
            inv.execute();
        }
        inv.close();
        line.close();
        tr.commit();
    }
    {
        Rng r(20240502);
        db::Database& d = MainDatabase();
        db::Transaction tr(&d);
        tr.start();
        db::Query notice(&d, &tr), line(&d, &tr), link(&d, &tr);
        // Notices and lines through their record definitions, as the entry
        // forms write them: month serials, 9-digit slip codes (one slip per
        // 5 lines), link rows per work date and job, tax once per notice.
        notice.setSQL(ShiharaiInsertSQL());
        line.setSQL(MeisaiInsertSQL());
        link.setSQL("insert into SHIHARAI_KOUJI(SHRK_ID,SHRK_SHIHARAIYM,SHRK_MEISAI_YMD,SHRK_KMID,SHRK_SGYID)"
                    "  values (:QSHRK_ID,:QSHRK_SHIHARAIYM,:QSHRK_MEISAI_YMD,:QSHRK_KMID,:QSHRK_SGYID)");
        std::map<std::pair<long long, int>, int> links;
        std::map<QString, int> serials;
        int slipCode = 0;
        const Currency rate = *Currency::parse("0.1");
        for (int i = 1; i <= z.notices; ++i) {
            const int m = int((long long)(i - 1) * months / z.notices);
            const DateTime first = monthStart(m);
            Currency total;
            DateTime slipDate;
            for (int l = 1; l <= z.linesPerNotice; ++l) {
                if ((l - 1) % 5 == 0) {
                    ++slipCode;
                    slipDate = first.addDays(r.next(DateTime::daysInMonth(first.year(), first.month())));
                }
                TMeisai me;
                me.MEI_SHRID = i;
                me.MEI_ID = l;
                me.MEI_DENPYO_CODE = QStringLiteral("%1").arg(slipCode, 9, 10, QLatin1Char('0'));
                me.MEI_MEISAI_YMD = slipDate;
                me.MEI_SORT = (l - 1) % 5 + 1;
                me.MEI_KMID = r.next(3) == 0 ? 0 : r.next(z.jobs) + 1;
                if (!z.ledgers && me.MEI_KMID != 0) me.MEI_KMID = dbJobs[size_t(me.MEI_KMID - 1) % dbJobs.size()].first;
                me.MEI_GMCODE = goodsCode(r);
                me.MEI_HINMEI = QStringLiteral("品名");
                me.MEI_TANI = QStringLiteral("人工");
                me.MEI_SURYO = Currency::fromInt(r.next(8) + 1);
                me.MEI_TANKA = Currency::fromInt((r.next(150) + 1) * 100);
                me.MEI_KINGAKU = me.MEI_SURYO * me.MEI_TANKA;
                me.MEI_WRITE_IKBN = 1;
                if (me.MEI_KMID != 0) {
                    const auto key = std::make_pair(slipDate.ticks(), me.MEI_KMID);
                    auto it = links.find(key);
                    if (it == links.end()) {
                        const int id = int(links.size()) + 1;
                        it = links.emplace(key, id).first;
                        TShiharaiKouji k;
                        k.SHRK_ID = id;
                        k.SHRK_MEISAI_YMD = slipDate;
                        k.SHRK_KMID = me.MEI_KMID;
                        ParamSet_SHRK(link, "I", k);
                        link.execute();
                    }
                    me.MEI_SHRKID = it->second;
                }
                total += me.MEI_KINGAKU;
                ParamSet_MEI(line, "I", me);
                line.execute();
                ++facts.paymentLines;
            }
            const QString ym = ymText(first);
            TShiharai sh;
            sh.SHR_ID = i;
            sh.SHR_CODE_YM = ym;
            sh.SHR_CODE_RENBAN = QStringLiteral("%1").arg(++serials[ym], 4, 10, QLatin1Char('0'));
            sh.SHR_CODE_EDABAN = QStringLiteral("00");
            sh.SHR_SMID = r.next(z.suppliers) + 1;
            if (!z.ledgers) sh.SHR_SMID = dbWorkers[size_t(sh.SHR_SMID - 1) % dbWorkers.size()];
            sh.SHR_SHIHARAIYM = ym;
            sh.SHR_SHIMEBI = QStringLiteral("99");
            sh.SHR_SHIHARAI_YMD = first.addDays(DateTime::daysInMonth(first.year(), first.month()) - 1);
            sh.SHR_CLOSE_IKBN = 1;
            sh.SHR_CLOSE_YMD = sh.SHR_SHIHARAI_YMD;
            sh.SHR_TAX_RATE = rate;
            const InvoiceTotals t = ComputeInvoiceTotals(total, rate, 1);
            sh.SHR_MEISAI_KINGAKU_GOUKEI = t.goukei;
            sh.SHR_ZEI_KINGAKU = t.zei;
            sh.SHR_SHIHARAI_KINGAKU = t.seikyu;
            sh.SHR_SHIHARAI_YOTEI_YMD = sh.SHR_SHIHARAI_YMD.addDays(25);
            ParamSet_SHR(notice, "I", sh);
            notice.execute();
        }
        link.close();
        notice.close();
        line.close();
        tr.commit();
    }
    facts.seconds = timer.nsecsElapsed() / 1e9;
    return facts;
}

}  // namespace dovra::bench
