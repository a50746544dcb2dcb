// The work-request screens on an office's data (bench/support/DataGen.h,
// 30,000 work slips over five years): the day screen of a busy day (200
// slips: its slip list and its workers of the day, each read and put into
// its grid) and the work history of a whole year (every slip of the year
// with its worker and item names, into the grid).
//   bench_sagyo_irai [--scale F]
#include "bench/support/DataGen.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "payments/SagyoIrai.h"
#include "payments/ui/FRM_WK_SS_SagyoIraiMainFrame.h"
#include "payments/ui/Sagyo_IraiMain_History.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <vector>

using namespace dovra;

namespace {

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// `targeted`: the line has the screens' 100 ms target.
void Report(const char* what, int runs, const std::function<void()>& run, bool targeted = true) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("%s, %d runs: median %.1f ms, slowest %.1f ms%s\n", what, runs, Median(ms),
                *std::max_element(ms.begin(), ms.end()), targeted ? " (target under 100 ms)" : "");
}

void Exec(const char* sql) {
    db::Database& d = MainDatabase();
    db::Transaction tr(&d);
    db::Query q(&d, &tr);
    tr.start();
    q.setSQL(sql);
    q.execute();
    tr.commit();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "");
    double scale = 1.0;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "--scale") scale = args[i + 1].toDouble();

    bench::BenchDataRoot root;
    const bench::DataGenCounts n = root.Generate(bench::DataGenScale::Office(scale));
    // A busy day: 200 of the generated slips moved to 2026/06/01 with their workers and items.
    Exec("update SAGYO set SGY_SAGYO_YMD = '2026-06-01' where SGY_ID between 20001 and 20200");
    Exec("update SAGYO_SUPPLIER set SGYS_SAGYO_YMD = '2026-06-01' where SGYS_SGYID between 20001 and 20200");
    Exec("update SAGYO_URIAGE set SGYU_SAGYO_YMD = '2026-06-01' where SGYU_SGYID between 20001 and 20200");

    TFRM_WK_SS_SagyoIraiMainFrame frame;
    frame.resize(1200, 700);
    frame.FormFieldClear();
    frame.SetDayText("2026/06/01");
    std::printf("data: %d work slips with %d worker rows and %d item rows; the busy day 2026/06/01: %d slips, "
                "%d worker rows\n",
                n.workSlips, n.workSlipWorkers, n.workSlipItems, frame.StringGrid1->RowCount() - 1,
                [&] {
                    frame.PageControl1->setCurrentIndex(1);
                    const int r = frame.StringGrid2->RowCount() - 1;
                    frame.PageControl1->setCurrentIndex(0);
                    return r;
                }());
    Report("day screen, the slips of the busy day (read with their taken marks, grid filled)", 20,
           [&] { frame.DataReadSet_SGY(); });
    Report("day screen, the workers of the busy day (read, grid filled with the ticks)", 20,
           [&] { frame.DataReadSet_SGYS(); });

    TSagyo_IraiMain_HistoryForm history;
    history.Prepare(0, QString());
    history.show();
    history.Date_MaskEdit1->setText("2026/01/01");
    history.Date_MaskEdit2->setText("2026/12/31");
    history.Search();
    std::printf("work history of 2026: %d rows\n", history.StringGrid1->RowCount() - 1);
    Report("  of which the slips (SagyoHistorySearch)", 5, [&] {
        SagyoHistorySearch(*DateTime::fromYMD(2026, 1, 1), *DateTime::fromYMD(2026, 12, 31), {});
    }, false);
    Report("work history of a year (slips, grid filled, names of the rows in view)", 10, [&] { history.Search(); });
    std::vector<int> ids;
    for (const TSagyoHistoryRow& r : SagyoHistorySearch(*DateTime::fromYMD(2026, 1, 1), *DateTime::fromYMD(2026, 12, 31), {}))
        ids.push_back(r.SGY_ID);
    Report("  the names of every slip of the year (before the CSV or the print)", 5, [&] { SagyoHistoryNames(ids); },
           false);
    return 0;
}
