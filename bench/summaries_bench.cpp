// The summaries on the generated twenty-year data (50,000 invoices with
// 1,000,000 sales lines, 10,000 payment notices with 100,000 lines): each
// summary's load for one year and for three years, and the trend of
// thirty-six months. Median of several runs, in milliseconds.
#include "bench/support/DataGen.h"
#include "bench/support/FixtureRoot.h"
#include "bench/support/Timing.h"
#include "core/UBRA_DataControl.h"
#include "core/UriageNenkei.h"
#include "summaries/SumCustomer.h"
#include "summaries/SumGoods.h"
#include "summaries/SumRanking.h"
#include "summaries/SumTrend.h"
#include "tests/support/DataRootFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using dovra::bench::MedianMs;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace dovra;
    bench::FixtureRoot root;
    root.Start();
    const bench::BenchDataFacts facts = bench::GenerateBenchData();
    std::printf("generated %lld sales lines, %lld payment lines, years %d-%d, in %.1f s\n", facts.salesLines,
                facts.paymentLines, facts.firstYear, facts.lastYear, facts.seconds);

    // The generator's lines went in through the triggers of the yearly
    // totals: put the years together as the first summaries would.
    {
        QElapsedTimer t;
        t.start();
        const int changes = ReadInOwnTransaction([](db::Query& q) {
            q.setSQL("select count(*) from URIAGE_NENKEI where UNK_MATOME_IKBN = 0");
            q.open();
            return q.eof() ? 0 : q.field(0).asInt();
        });
        const size_t years = UriageNenkeiMergeChanged(facts.firstYear, facts.lastYear).size();
        const double merged = double(t.elapsed()) / 1000.0;
        // One read of the whole table clears the deleted change rows (the
        // engine does it on the way); an office's few hundred a year cost nothing.
        t.restart();
        ReadInOwnTransaction([](db::Query& q) {
            q.setSQL("select count(*) from URIAGE_NENKEI");
            q.open();
            return 0;
        });
        std::printf("sales totals: %d change rows of %zu years put together in %.1f s, cleared in %.1f s\n",
                    changes, years, merged, double(t.elapsed()) / 1000.0);
    }

    // --save FILE: a copy of the database, totals put together, for a look with isql.
    for (int i = 1; i + 1 < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--save")) {
            const QString to = QString::fromLocal8Bit(argv[i + 1]);
            QFile::remove(to);
            QFile::copy(DataRootPath + kDbDir + QStringLiteral("/QXR.FDB"), to);
        }

    const int y = facts.lastYear - 1;  // the last full year
    const QString y1 = QString::number(y), y3 = QString::number(y - 2);
    const SumMonthTexts oneYear{y1, "1", y1, "12"}, threeYears{y3, "1", y1, "12"};
    const QString d1From = y1 + "/01/01", d3From = y3 + "/01/01", dTo = y1 + "/12/31";
    // Business years from April: no calendar year lies whole in them.
    const QString f1From = QString::number(y - 1) + "/04/01", f3From = QString::number(y - 3) + "/04/01",
                  fTo = y1 + "/03/31";
    SumGoodsFilter byCustomer, byJob, byCategory;
    byJob.kmId = 507;
    byCustomer.partnerId = 7;
    byCategory.koujiKbn = 5;

    struct Item {
        const char* name;
        std::function<int()> load;
    };
    auto rank = [](SumRankKind k, SumMonthTexts t) { return [=] { return int(SumRankLoad(k, t).rows.size()); }; };
    auto goods = [](SumGoodsKind k, QString f, QString t, bool g, SumGoodsFilter flt) {
        return [=] { return int(SumGoodsLoad(k, f, t, g, flt).rows.size()); };
    };
    auto cust = [](SumMonthTexts t) { return [=] { return int(SumCustLoad(t).rows.size()); }; };
    const Item items[] = {
        {"invoice ranking, 1 year", rank(SumRankKind::Seikyu, oneYear)},
        {"invoice ranking, 3 years", rank(SumRankKind::Seikyu, threeYears)},
        {"payment ranking, 1 year", rank(SumRankKind::Shiharai, oneYear)},
        {"payment ranking, 3 years", rank(SumRankKind::Shiharai, threeYears)},
        {"sales by goods, 1 year", goods(SumGoodsKind::Sales, d1From, dTo, false, {})},
        {"sales by goods, 3 years", goods(SumGoodsKind::Sales, d3From, dTo, false, {})},
        {"sales by group, 3 years", goods(SumGoodsKind::Sales, d3From, dTo, true, {})},
        {"sales by goods, customer, 3 years", goods(SumGoodsKind::Sales, d3From, dTo, false, byCustomer)},
        {"sales by goods, job, 3 years", goods(SumGoodsKind::Sales, d3From, dTo, false, byJob)},
        {"sales by goods, category, 1 year", goods(SumGoodsKind::Sales, d1From, dTo, false, byCategory)},
        {"sales by goods, category, 3 years", goods(SumGoodsKind::Sales, d3From, dTo, false, byCategory)},
        {"sales by goods, April-March", goods(SumGoodsKind::Sales, f1From, fTo, false, {})},
        {"sales by goods, 3 years April-March", goods(SumGoodsKind::Sales, f3From, fTo, false, {})},
        {"sales by goods, category, April-March", goods(SumGoodsKind::Sales, f1From, fTo, false, byCategory)},
        {"payments by goods, worker, 3 years", goods(SumGoodsKind::Payments, d3From, dTo, false, byCustomer)},
        {"payments by goods, 1 year", goods(SumGoodsKind::Payments, d1From, dTo, false, {})},
        {"payments by goods, 3 years", goods(SumGoodsKind::Payments, d3From, dTo, false, {})},
        {"invoice trend, 36 months", [&] { return int(SumTrendLoad(threeYears).rows.size()); }},
        {"sales by customer, 1 year", cust(oneYear)},
        {"sales by customer, 3 years", cust(threeYears)},
    };
    constexpr int kRuns = 5;
    std::printf("%-40s %10s %8s\n", "summary", "median ms", "rows");
    for (const Item& it : items) {
        int rows = 0;
        const double ms = MedianMs(kRuns, it.load, rows);
        std::printf("%-40s %10.1f %8d\n", it.name, ms, rows);
    }
    root.Stop();
    return 0;
}
