// Unit-price lookup on an office's data (bench/support/DataGen.h): 10,000
// lookups of each kind with IDs spread over the ledgers, about half of them
// finding a partner price and the rest falling back to the standard price;
// then the save of a customer's price page (every goods item listed) with one
// price changed, as the customer form saves it.
//   bench_tanka [--scale F]
#include "bench/support/DataGen.h"
#include "bench/support/Timing.h"
#include "core/UBRA_DataControl.h"
#include "jobs/TankaGet.h"
#include "ledgers/TankaPage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <vector>

using dovra::bench::Median;

using namespace dovra;

namespace {

struct Pair {
    int partner, gm;
};

// Half the pairs have a stored price row, half are random (mostly none).
std::vector<Pair> Pairs(const char* sql, int partners, int goods, int count) {
    std::vector<Pair> out;
    db::Transaction tr(&UBRAData->UbraIBDatabase);
    tr.start();
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    q.setSQL(sql);
    q.open();
    std::vector<Pair> stored;
    for (; !q.eof(); q.next()) stored.push_back({q.field(0).asInt(), q.field(1).asInt()});
    tr.rollback();
    uint64_t x = 12345;
    auto rnd = [&x](int n) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        return int((x >> 33) % uint64_t(n));
    };
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0 && !stored.empty()) out.push_back(stored[rnd(int(stored.size()))]);
        else out.push_back({1 + rnd(partners), 1 + rnd(goods)});
    }
    return out;
}

double TimeRuns(int runs, const std::function<void()>& f) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return Median(ms);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setlocale(LC_ALL, "");
    const double scale = bench::ScaleOption(app.arguments());

    bench::BenchDataRoot root;
    const bench::DataGenScale s = bench::DataGenScale::Office(scale);
    const bench::DataGenCounts n = root.Generate(s);
    std::printf("data: customers %d, goods %d, workers %d, customer prices %d, worker prices %d "
                "(generated in %.2f s)\n",
                n.customers, n.goods, n.workers, n.custPrices, n.workerPrices, n.seconds);

    constexpr int kLookups = 10000;
    constexpr int kRuns = 5;
    const std::vector<Pair> cust = Pairs("select CMT_CMID, CMT_GMID from MASTER_CUST_TANKA", s.customers, s.goods, kLookups);
    const std::vector<Pair> sup =
        Pairs("select SMT_SMID, SMT_GMID from MASTER_SUPPLIER_TANKA", s.workers, s.goods, kLookups);

    int64_t sum = 0;
    const double kind1 = TimeRuns(kRuns, [&] {
        for (const Pair& p : cust) sum += TankaGet(1, p.partner, 0, p.gm).raw();
    });
    const double kind3 = TimeRuns(kRuns, [&] {
        for (const Pair& p : cust) sum += TankaGet(3, 0, 0, p.gm).raw();
    });
    const double worker = TimeRuns(kRuns, [&] {
        for (const Pair& p : sup) sum += TankaGet_SM(p.partner, p.gm).raw();
    });
    int fallback = 0;
    for (const Pair& p : cust) {
        if (TankaGet(1, p.partner, 0, p.gm) == TankaGet(3, 0, 0, p.gm)) ++fallback;
    }
    std::printf("%d lookups each, median of %d runs (checksum %lld)\n", kLookups, kRuns, (long long)sum);
    std::printf("TankaGet kind 1 (customer, %d of them at the standard price): %8.1f ms\n", fallback, kind1);
    std::printf("TankaGet kind 3 (standard price only):                      %8.1f ms\n", kind3);
    std::printf("TankaGet_SM (worker):                                       %8.1f ms\n", worker);

    // The price page of customer 1 with one price changed in each run.
    QList<TankaRow> page = TankaPageRead(TankaPartner::Cust, 1, 1, {});
    int price = 1000;
    bool saved = true;
    const double pageSave = TimeRuns(kRuns * 3, [&] {
        if (page.isEmpty()) return;
        page[page.size() / 2].price = QString::number(++price);
        saved = TankaPageSave(TankaPartner::Cust, 1, page) && saved;
    });
    std::printf("TankaPageSave, %lld rows, one changed (median of %d):  %8.2f ms%s\n", (long long)page.size(),
                kRuns * 3, pageSave, saved ? "" : " (a save failed)");
    return 0;
}
