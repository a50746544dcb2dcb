// Makes a data root filled like a busy office (bench/support/DataGen.h):
//   bench_datagen DIR [--scale F] [--seed N] [--billing YEARS]
//                                                  ledgers, jobs and work slips
//   bench_datagen DIR --full [--no-cache]          the whole twenty-year office
// then run the program on it with DOVRA_DATA_ROOT=DIR. --billing adds
// YEARS of invoices and payment notices on the office's own ledgers (three
// invoices and two notices a month). The full office is copied from the
// cache folder when it holds one for this generator, schema, seed and month
// (else generated and stored there).
#include "bench/support/DataGen.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setlocale(LC_ALL, "");
    const QStringList args = app.arguments();
    QString dir;
    double scale = 1.0;
    unsigned long long seed = 0;
    int billingYears = 0;
    bool full = false, cache = true;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size()) scale = args[++i].toDouble();
        else if (args[i] == "--seed" && i + 1 < args.size()) seed = args[++i].toULongLong();
        else if (args[i] == "--billing" && i + 1 < args.size()) billingYears = args[++i].toInt();
        else if (args[i] == "--full") full = true;
        else if (args[i] == "--no-cache") cache = false;
        else if (!args[i].startsWith("--") && dir.isEmpty()) dir = args[i];
        else dir.clear(), i = int(args.size());
    }
    if (dir.isEmpty() || scale <= 0) {
        std::fprintf(stderr, "usage: bench_datagen DIR [--scale F] [--seed N] [--billing YEARS] [--full [--no-cache]]\n");
        return 2;
    }
    try {
        dovra::bench::BenchDataRoot root(dir);
        dovra::bench::DataGenScale s = dovra::bench::DataGenScale::Office(scale);
        if (seed) s.seed = seed;
        if (full) {
            dovra::bench::FullOfficeSize z;
            if (scale != 1.0) {
                z.invoices = std::max(1, int(z.invoices * scale + 0.5));
                z.notices = std::max(1, int(z.notices * scale + 0.5));
            }
            const dovra::bench::FullOfficeOpen o = dovra::bench::OpenFullOffice(root, s, z, cache);
            std::printf("data root: %s\n", root.root().toLocal8Bit().constData());
            if (o.fromCache) {
                std::printf("copied from %s in %.2f s\n", o.cacheFile.toLocal8Bit().constData(), o.seconds);
                return 0;
            }
            const dovra::bench::FullOfficeFacts& f = o.facts;
            const dovra::bench::DataGenCounts& n = f.office;
            std::printf("customers %d, goods %d, workers %d, jobs %d, work slips %d (%d worker rows, %d items)\n",
                        n.customers, n.goods, n.workers, n.jobs, n.workSlips, n.workSlipWorkers, n.workSlipItems);
            std::printf("invoices %d (%d closed, %d received) with %lld sales lines in %lld slips, years %d-%d\n",
                        f.invoices, f.closedInvoices, f.receipts, f.salesLines, f.salesSlips, f.firstYear, f.lastYear);
            std::printf("payment notices %d (%d closed) with %lld lines, %lld link rows\n", f.notices,
                        f.closedNotices, f.paymentLines, f.paymentLinks);
            for (const auto& [step, at] : f.stepSeconds) std::printf("  %-28s done at %7.2f s\n", step, at);
            std::printf("generated in %.2f s%s%s\n", f.seconds, cache ? ", cached as " : "",
                        cache ? o.cacheFile.toLocal8Bit().constData() : "");
            return 0;
        }
        const dovra::bench::DataGenCounts n = root.Generate(s);
        if (billingYears > 0) {
            dovra::bench::BenchDataSize b;
            b.years = billingYears;
            b.customers = b.jobs = std::max(1, n.jobs);
            b.goods = std::max(1, n.goods);
            b.suppliers = std::max(1, n.workers);
            b.invoices = 36 * billingYears;
            b.linesPerInvoice = 6;
            b.linesPerSlip = 3;
            b.notices = 24 * billingYears;
            b.linesPerNotice = 5;
            b.ledgers = false;
            const dovra::bench::BenchDataFacts f = dovra::bench::GenerateBenchData(b);
            std::printf("invoices %d (%lld sales lines), notices %d (%lld payment lines)\n", b.invoices, f.salesLines,
                        b.notices, f.paymentLines);
        }
        std::printf("data root: %s\n", root.root().toLocal8Bit().constData());
        std::printf("customers %d, goods %d in %d groups, workers %d in %d groups, "
                    "customer prices %d, worker prices %d, jobs %d (estimates %d, prices %d): %.2f s\n",
                    n.customers, n.goods, n.goodsGroups, n.workers, n.workerGroups, n.custPrices, n.workerPrices,
                    n.jobs, n.jobEstimates, n.jobPrices, n.seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_datagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
