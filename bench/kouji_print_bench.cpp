// Job ledgers of 100 ticked jobs (report 29) from the job list into the
// preview: the office's jobs (bench/support/DataGen.h), 24 invoices on each
// of the first 100 listed jobs (two pages a job), the list's print panel
// opened, the first 100 rows ticked, "工事台帳の印刷" pressed; timed until the
// preview's event loop runs with the document shown.
#include "bench/support/DataGen.h"
#include "jobs/Print_KoujiDaichou.h"
#include "payments/Print_Shiharai.h"
#include "core/UBRA_DataControl.h"
#include "jobs/KoujiList.h"
#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"
#include "printing/ui/TplPrevForm1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    dovra::InstallNoticePrints();
    dovra::InstallJobLedgerPrints();
    using namespace dovra;
    constexpr int kRuns = 5, kJobs = 100, kInvoices = 24;
    bench::BenchDataRoot root;
    bench::DataGenScale scale = bench::DataGenScale::Office();
    scale.goods = 200;
    scale.goodsGroups = 20;
    scale.custPrices = scale.workerPrices = 0;
    scale.workSlips = 0;
    scale.jobPrices = 0;
    const bench::DataGenCounts n = root.Generate(scale);

    TFRM_WK_Book_KoujiMainFrame frame;
    frame.resize(1200, 700);
    frame.FormFieldClear(QStringLiteral("D"));
    frame.show();
    frame.SpeedButton_ALL->click();
    QApplication::processEvents();
    const int listed = frame.SStringGrid->RowCount() - 1;
    {
        db::Transaction tr(&UBRAData->UbraIBDatabase);
        db::Query q(&UBRAData->UbraIBDatabase, &tr);
        tr.start();
        q.setSQL("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_SEIKYU_YMD, SEI_SEIKYU_KINGAKU,"
                 " SEI_NYUKIN_YMD, SEI_NYUKIN_KINGAKU) values (:ID, 1, :KM, :YM, :D, :A, :ND, :NA)");
        int id = 900000;
        for (int r = 1; r <= kJobs && r <= listed; ++r) {
            const int km = frame.SStringGrid->Cells(kKmColID, r).toInt();
            for (int i = 0; i < kInvoices; ++i) {
                const int y = 2023 + i / 12, m = i % 12 + 1;
                q.param("ID").setInt(++id);
                q.param("KM").setInt(km);
                q.param("YM").setString(QStringLiteral("%1%2").arg(y).arg(m, 2, 10, QLatin1Char('0')));
                q.param("D").setDateTime(*DateTime::fromYMD(y, m, 25));
                q.param("A").setCurrency(Currency::fromInt(100000 + i * 1000));
                if (i % 5) q.param("ND").setDateTime(*DateTime::fromYMD(y, m, 28));
                else q.param("ND").setNull();
                q.param("NA").setInt(i % 5 ? 100000 : 0);
                q.execute();
            }
        }
        tr.commit();
    }

    std::vector<double> times;
    int pages = 0;
    for (int run = 0; run < kRuns; ++run) {
        frame.SpeedButtonKoujiDaichou->click();  // opens the panel, every row ticked
        for (int r = kJobs + 1; r < frame.SStringGrid->RowCount(); ++r) frame.SStringGrid->SetObjects(kKmColTick, r, 0);
        QElapsedTimer t;
        double ms = 0;
        QTimer::singleShot(0, [&] {
            ms = t.nsecsElapsed() / 1e6;
            if (plPrevForm1) {
                pages = plPrevForm1->plPrev1.pageCount();
                plPrevForm1->reject();
            }
        });
        t.start();
        frame.WK_BitBtn->click();
        times.push_back(ms);
        QApplication::processEvents();
    }
    std::printf("jobs: %d (listed %d), ticked %d with %d invoices each, runs: %d, median\n", n.jobs, listed, kJobs,
                kInvoices, kRuns);
    std::printf("report 29 into the preview (%d pages):  %8.1f ms\n", pages, Median(times));
    return 0;
}
