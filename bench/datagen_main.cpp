// Makes a data root filled like a busy office (bench/support/DataGen.h):
//   bench_datagen DIR [--scale F] [--seed N] [--billing YEARS]
// then run the program on it with DOVRA_DATA_ROOT=DIR. --billing adds
// YEARS of invoices and payment notices on the office's own ledgers (three
// invoices and two notices a month).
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
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size()) scale = args[++i].toDouble();
        else if (args[i] == "--seed" && i + 1 < args.size()) seed = args[++i].toULongLong();
        else if (args[i] == "--billing" && i + 1 < args.size()) billingYears = args[++i].toInt();
        else if (!args[i].startsWith("--") && dir.isEmpty()) dir = args[i];
        else dir.clear(), i = int(args.size());
    }
    if (dir.isEmpty() || scale <= 0) {
        std::fprintf(stderr, "usage: bench_datagen DIR [--scale F] [--seed N] [--billing YEARS]\n");
        return 2;
    }
    try {
        dovra::bench::BenchDataRoot root(dir);
        dovra::bench::DataGenScale s = dovra::bench::DataGenScale::Office(scale);
        if (seed) s.seed = seed;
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
