// Work slips on an office's data (bench/support/DataGen.h, 30,000 slips with
// their workers and items): opening a slip as the slip form reads it, saving a new slip over a week-long period (six
// slips, Monday to Saturday, each with three workers and two items, in one
// transaction through the posting gate), and 1,000 slip-code lookups of the
// slip lookup dialog (the work slip itself and the invoice it was taken into).
//   bench_sagyo [--scale F]
#include "bench/support/DataGen.h"
#include "bench/support/Timing.h"
#include "core/DenpyoGet.h"
#include "core/UBRA_DataControl.h"
#include "jobs/SagyoLoad.h"
#include "jobs/SagyoSave.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

using dovra::bench::Median;

using namespace dovra;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setlocale(LC_ALL, "");
    const double scale = bench::ScaleOption(app.arguments());

    bench::BenchDataRoot root;
    const bench::DataGenScale s = bench::DataGenScale::Office(scale);
    const bench::DataGenCounts n = root.Generate(s);
    std::printf("data: work slips %d with %d worker rows and %d item rows, jobs made for them %d "
                "(all data generated in %.2f s)\n",
                n.workSlips, n.workSlipWorkers, n.workSlipItems, n.slipJobs, n.seconds);

    // ---- opening a slip (what the slip form reads) ----------------------------------
    {
        std::vector<double> open;
        uint64_t y = 777;
        for (int i = 0; i < 100; ++i) {
            y = y * 6364136223846793005ull + 1442695040888963407ull;
            const int id = 1 + int((y >> 33) % uint64_t(std::max(1, n.workSlips)));
            TSagyoLoaded l;
            QElapsedTimer t;
            t.start();
            SagyoLoad(id, l);
            open.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("opening a slip (slip, job and customer, workers with their taken checks, items), 100 slips:\n"
                    "  median %.2f ms, slowest %.2f ms (target under 100 ms)\n",
                    Median(open), *std::max_element(open.begin(), open.end()));
    }

    // ---- saving a week-long period -------------------------------------------------
    constexpr int kSaves = 20;
    std::vector<double> ms;
    int stored = 0;
    for (int i = 0; i < kSaves; ++i) {
        TSagyoSaveData d;
        d.insert = true;
        d.slip.SGY_KMID = 1 + i % std::max(1, s.slipJobs);
        d.slip.SGY_CMID = 1;
        const DateTime monday = *DateTime::fromYMD(2027, 1, 4);
        d.slip.SGY_SAGYO_YMD = monday.addDays(7 * i);
        d.slip.SGY_AREA = QStringLiteral("北区");
        d.slip.SGY_SYURUI = QStringLiteral("足場組立");
        d.slip.SGY_NAIYO = QStringLiteral("足場組立\r\n資材搬入");
        for (int k = 0; k < 3; ++k) d.workers.push_back({1 + (i * 3 + k) % s.workers, QString(), QString(), false});
        for (int k = 0; k < 2; ++k)
            d.items.push_back({1 + (i * 2 + k) % s.goods, QString::number(1 + (i * 2 + k) % s.goods),
                               QStringLiteral("足場"), QString(), QStringLiteral("式"), {}, {}, {}});
        d.term = SagyoTermPeriod(d.slip.SGY_SAGYO_YMD, d.slip.SGY_SAGYO_YMD.addDays(6),
                                 {true, true, true, true, true, true, false});
        QElapsedTimer t;
        t.start();
        const TSagyoSaveResult r = SagyoSave(d);
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (!r.ok()) {
            std::printf("save failed: %s\n", r.message.toUtf8().constData());
            return 1;
        }
        stored += int(r.ids.size());
    }
    std::printf("save of a week-long period (6 slips, 3 workers and 2 items each), %d saves, %d slips stored:\n"
                "  median %.1f ms, slowest %.1f ms (target under 100 ms)\n",
                kSaves, stored, Median(ms), *std::max_element(ms.begin(), ms.end()));

    // ---- slip-code lookups ----------------------------------------------------------
    constexpr int kLookups = 1000;
    uint64_t x = 4242;
    std::vector<int> ids;
    for (int i = 0; i < kLookups; ++i) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        ids.push_back(1 + int((x >> 33) % uint64_t(std::max(1, n.workSlips))));
    }
    for (const char* kind : {"sagyo", "seikyu"}) {
        int found = 0;
        QElapsedTimer t;
        t.start();
        for (int id : ids)
            if (DenpyoSearch(QString::fromLatin1(kind), id).id > 0) ++found;
        const double total = t.nsecsElapsed() / 1e6;
        std::printf("%d slip-code lookups \"%s\" (%d found): %.1f ms in all (target under 1000 ms)\n", kLookups, kind,
                    found, total);
    }
    return 0;
}
