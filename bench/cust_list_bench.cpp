// Customer ledger with the office's 10,000 customers (bench/support/DataGen.h):
// time to open the ledger (query and grid fill through the frame's load) and
// to re-filter by one kana button.
#include "bench/support/DataGen.h"
#include "bench/support/Timing.h"
#include "core/UBRA_DataControl.h"
#include "ledgers/CustList.h"
#include "ledgers/ui/FRM_WK_Book_CustMainFrame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <vector>

using dovra::bench::Median;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace dovra;
    constexpr int kRuns = 7;
    bench::BenchDataRoot root;
    bench::DataGenScale scale = bench::DataGenScale::Office();
    scale.goods = scale.workers = scale.custPrices = scale.workerPrices = 0;  // customers only
    scale.goodsGroups = scale.workerGroups = 0;
    const int kCount = root.Generate(scale).customers;

    std::vector<double> queryOnly, open, kana;
    int rowsAll = 0, rowsKana = 0;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        rowsAll = int(CustListRows(1, QStringLiteral("ALL"), CustSearch::Name, true).size());
        queryOnly.push_back(t.nsecsElapsed() / 1e6);

        TFRM_WK_Book_CustMainFrame frame;
        frame.resize(1200, 700);
        frame.show();
        QApplication::processEvents();
        t.restart();
        frame.FormFieldClear(QStringLiteral("D"));
        frame.SpeedButton_ALL->click();
        QApplication::processEvents();
        open.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        frame.SpeedButton_KA->click();
        QApplication::processEvents();
        kana.push_back(t.nsecsElapsed() / 1e6);
        rowsKana = frame.SStringGrid->RowCount() - 1;
    }
    std::printf("customers: %d (active listed: %d, kana KA: %d), runs: %d, median\n", kCount, rowsAll, rowsKana,
                kRuns);
    std::printf("list query only (CustListRows ALL):          %8.1f ms\n", Median(queryOnly));
    std::printf("open customer ledger (clear + ALL + paint):  %8.1f ms\n", Median(open));
    std::printf("re-filter by kana button KA (+ paint):       %8.1f ms\n", Median(kana));
    // --shot DIR: pictures of the ledger (mode "D") and of the picker.
    for (int i = 1; i + 1 < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) != QLatin1String("--shot")) continue;
        const QString dir = QString::fromLocal8Bit(argv[i + 1]);
        TFRM_WK_Book_CustMainFrame frame;
        frame.resize(1150, 640);
        frame.show();
        frame.FormFieldClear(QStringLiteral("D"));
        frame.SpeedButton_KA->click();
        frame.SStringGrid->SetRow(3);
        frame.SStringGrid->setFocus();
        frame.GridFocused = true;
        QApplication::processEvents();
        frame.grab().save(dir + QStringLiteral("/h10-ledger.png"));
        TMaster_Cust_KensakuForm picker;
        picker.show();
        QApplication::processEvents();
        picker.grab().save(dir + QStringLiteral("/h10-picker.png"));
    }
    return 0;
}
