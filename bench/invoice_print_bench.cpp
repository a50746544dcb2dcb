// 100 ticked invoices of 20 lines each (half of them by job, with job
// headings and totals), style 1, into the preview: the layout reads the
// invoices and draws every page, then the preview shows the first page.
// Also the two other styles, and the PDF of style 1. Offscreen; medians and
// extremes of several runs.
//
//   ./build/bench/bench_invoice_print [runs]
#include "bench/support/DataGen.h"
#include "bench/support/FixtureRoot.h"
#include "bench/support/Timing.h"
#include "core/UBRA_DataControl.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/PrintCanvas.h"
#include "platform/print/ui/PrintPreviewView.h"
#include "printing/Print_Seikyu.h"
#include "tests/support/DataRootFixture.h"

#include <QApplication>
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
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    bench::FixtureRoot root;
    root.Start();
    MainDatabase().executeImmediate("alter table URIAGE add URI_SORT_KM Integer");
    bench::GeneratePrintInvoices(MainDatabase(), 100, 20);
    QList<int> ids;
    for (int i = 1; i <= 100; ++i) ids << i;

    using Layout = bool (*)(PrintCanvas&, const TPrintRequest&);
    const Layout layouts[] = {&PrintSeikyuFormat01, &PrintSeikyuFormat02, &PrintSeikyuFormat03};
    {
        PrintCanvas warm;  // fonts loaded once, as in a running program
        PrintSeikyuFormat01(warm, InvoicePrintRequest(ids, 0, DocKindInvoice, "請　求　書", true));
    }
    Stat preview{"style 1: read, draw, first page in preview", 3000, {}};
    Stat styles[3] = {{"style 1: read and draw", 0, {}}, {"style 2: read and draw", 0, {}},
                      {"landscape: read and draw", 0, {}}};
    Stat pdf{"style 1: PDF", 0, {}};
    int pages[3] = {0, 0, 0};
    QTemporaryDir tmp;
    for (int run = 0; run < runs; ++run) {
        for (int s = 0; s < 3; ++s) {
            PrintCanvas prev;
            QElapsedTimer t;
            t.start();
            layouts[s](prev, InvoicePrintRequest(ids, s, DocKindInvoice, "請　求　書", true));
            styles[s].ms.push_back(t.nsecsElapsed() / 1e6);
            pages[s] = prev.pageCount();
        }
        PrintCanvas prev;
        PrintPreviewView view;
        view.resize(1000, 660);
        view.show();
        QElapsedTimer t;
        t.start();
        PrintSeikyuFormat01(prev, InvoicePrintRequest(ids, 0, DocKindInvoice, "請　求　書", true));
        view.setDocument(&prev.document());
        QImage shown = view.viewport()->grab().toImage();
        preview.ms.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        WritePdf(prev.document(), tmp.path() + "/bench.pdf");
        pdf.ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("100 invoices x 20 lines (50 by job), %d runs; pages: style 1 %d, style 2 %d, landscape %d\n", runs,
                pages[0], pages[1], pages[2]);
    Print(preview, 44);
    for (const Stat& s : styles) Print(s, 44);
    Print(pdf, 44);
    std::printf("PDF size: %lld bytes\n", static_cast<long long>(QFileInfo(tmp.path() + "/bench.pdf").size()));
    root.Stop();
    return 0;
}
