// The invoice list print of 1,000 rows (72 pages) into the preview: the
// layout draws the pages with the real fonts, then the preview shows the
// first page. Offscreen; medians and extremes of several runs.
//
//   ./build/bench/bench_list_print [runs]
#include "bench/support/ListRows.h"
#include "bench/support/Timing.h"
#include "platform/print/PrintCanvas.h"
#include "platform/print/ui/PrintPreviewView.h"
#include "printing/Print_LIST.h"

#include <QApplication>
#include <QElapsedTimer>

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
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    TMonthListConditions c;
    c.fromYear = "2025";
    c.fromMonth = "04";
    c.totalLabel = "請求金額合計：  99,999,999 円";
    const TPrintRequest request = SeikyuListRequest(bench::InvoiceListRows(1000), c);
    {
        PrintCanvas warm;  // fonts loaded once, as in a running program
        PrintListSeikyu(warm, request);
    }
    Stat draw{"draw 1,000 rows (72 pages)", 2000, {}}, first{"first page on screen", 2000, {}},
        total{"1,000 rows into the preview", 2000, {}};
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        PrintCanvas prev;
        PrintListSeikyu(prev, request);
        draw.ms.push_back(t.nsecsElapsed() / 1e6);
        if (prev.pageCount() != 72) {
            std::fprintf(stderr, "expected 72 pages, got %d\n", prev.pageCount());
            return 1;
        }
        QElapsedTimer s;
        s.start();
        PrintPreviewView view;
        view.resize(1000, 660);
        view.show();
        view.setDocument(&prev.document());
        QImage shown = view.viewport()->grab().toImage();
        first.ms.push_back(s.nsecsElapsed() / 1e6);
        total.ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("invoice list print (report 10), 1,000 rows, %d runs\n", runs);
    Print(draw, 40);
    Print(first, 40);
    Print(total, 40);
    return 0;
}
