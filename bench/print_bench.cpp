// A 100-page document of the densest ledger amount layout (the job's sales
// ledger: title, name, category and period lines on every page, 21 rows a
// page): record it, show it in the preview (first page, then every page),
// write it as a PDF. Offscreen; medians and extremes of several runs.
//
//   ./build/bench/bench_print [runs] [--shot DIR]
#include "bench/support/AmountRows.h"
#include "bench/support/Timing.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/PrintCanvas.h"
#include "platform/print/ui/PrintPreviewView.h"
#include "printing/Print_Arari.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using dovra::bench::Print;
using dovra::bench::Stat;

using namespace dovra;

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    int runs = 5;
    QString shotDir;
    for (int i = 1; i < argc; ++i) {
        if (QString(argv[i]) == "--shot" && i + 1 < argc) shotDir = argv[++i];
        else runs = std::max(1, std::atoi(argv[i]));
    }
    // 2100 month rows and the total row: 100 full pages and one row on page 101;
    // 2099 + total = 2100 rows = exactly 100 pages.
    const TPrintRequest request =
        KoujiSalesPrintRequest("市民会館改修工事（第二期）", true, {"2000", "01", "2174", "11"},
                               bench::MonthlyAmountRows(2099, 3, 1, 2));
    QTemporaryDir tmp;

    // Fonts loaded once, as in a running program.
    {
        PrintCanvas warm;
        PrintArariFormat02(warm, request, "KOUJI");
    }
    Stat rec{"record 100 pages", 200, {}}, first{"first page on screen", 100, {}},
        all{"all 100 pages rendered to the preview", 0, {}}, pdf{"PDF of 100 pages", 3000, {}};
    for (int run = 0; run < runs; ++run) {
        PrintCanvas prev;
        QElapsedTimer t;
        t.start();
        PrintArariFormat02(prev, request, "KOUJI");
        rec.ms.push_back(t.nsecsElapsed() / 1e6);
        if (prev.pageCount() != 100) {
            std::fprintf(stderr, "expected 100 pages, got %d\n", prev.pageCount());
            return 1;
        }

        PrintPreviewView view;
        view.resize(1000, 660);
        view.show();
        t.restart();
        view.setDocument(&prev.document());
        QImage shown = view.viewport()->grab().toImage();
        first.ms.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        for (int p = 1; p <= prev.pageCount(); ++p) {
            view.setPage(p);
            shown = view.viewport()->grab().toImage();
        }
        all.ms.push_back(t.nsecsElapsed() / 1e6);
        if (run == 0 && !shotDir.isEmpty()) {
            QDir().mkpath(shotDir);
            view.setPage(100);
            view.viewport()->grab().save(shotDir + "/bench_preview_p100.png");
        }

        t.restart();
        QString error;
        if (!WritePdf(prev.document(), tmp.path() + "/bench.pdf", &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        pdf.ms.push_back(t.nsecsElapsed() / 1e6);
    }
    all.target = 100 * 100;  // no target of its own; 100 ms a page as a bound
    std::printf("ledger amounts (report 7 layout), 100 pages, %d runs\n", runs);
    Print(rec, 38);
    Print(first, 38);
    Print(all, 38);
    Print(pdf, 38);
    std::printf("PDF size: %lld bytes\n", static_cast<long long>(QFileInfo(tmp.path() + "/bench.pdf").size()));
    return 0;
}
