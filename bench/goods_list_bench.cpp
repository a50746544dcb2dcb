// Goods ledger with the office's 20,000 goods in 50 groups and 100,000
// customer prices (bench/support/DataGen.h): time to open the goods ledger,
// to open the goods picker with a customer's prices (kind 1), and to filter
// by a word, each through the frame's own load and a paint.
#include "bench/support/DataGen.h"
#include "bench/support/Timing.h"
#include "core/UBRA_DataControl.h"
#include "ledgers/GoodsList.h"
#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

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
    scale.workers = scale.workerPrices = scale.workerGroups = 0;
    const bench::DataGenCounts n = root.Generate(scale);
    const int customer = 17;  // a customer with prices

    std::vector<double> queryOnly, open, picker, word;
    int rowsAll = 0, rowsWord = 0, priced = 0;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        rowsAll = int(GoodsListRows(GoodsListQuery{}).size());
        queryOnly.push_back(t.nsecsElapsed() / 1e6);

        TFRM_WK_Book_GoodsMainFrame frame;
        frame.resize(1300, 700);
        frame.show();
        QApplication::processEvents();
        t.restart();
        frame.FormFieldClear(QStringLiteral("D"));
        frame.LoadAll();
        QApplication::processEvents();
        open.push_back(t.nsecsElapsed() / 1e6);

        // A word filter: the load that the reload timer runs after typing.
        frame.KensakuItem_ComboBox->setCurrentIndex(int(GoodsSearch::Name));
        frame.ReloadTimer->stop();
        frame.KensakuWord_Edit->blockSignals(true);
        frame.KensakuWord_Edit->setText(QStringLiteral("1"));
        frame.KensakuWord_Edit->blockSignals(false);
        t.restart();
        frame.ReloadTimerTimer();
        QApplication::processEvents();
        word.push_back(t.nsecsElapsed() / 1e6);
        rowsWord = frame.SStringGrid->RowCount() - 1;

        // The picker with the customer's prices: every showing loads afresh.
        TMaster_Goods_KensakuForm p;
        p.Prepare(QStringLiteral("dup"), 1, customer);
        t.restart();
        p.show();
        QApplication::processEvents();
        picker.push_back(t.nsecsElapsed() / 1e6);
        priced = 0;
        TStringGrid* g = p.FRM_WK_Book_GoodsMainFrame_K->SStringGrid;
        for (int r = 1; r < g->RowCount(); ++r)
            if (!g->Cells(kGoodsColPartner, r).isEmpty()) ++priced;
        p.hide();
    }
    std::printf("goods: %d in %d groups, customer prices: %d; listed \"取扱中\": %d, word \"1\": %d, "
                "customer %d prices shown: %d; runs: %d, median\n",
                n.goods, n.goodsGroups, n.custPrices, rowsAll, rowsWord, customer, priced, kRuns);
    std::printf("list query only (GoodsListRows):              %8.1f ms\n", Median(queryOnly));
    std::printf("open goods ledger (clear + groups + load + paint): %8.1f ms\n", Median(open));
    std::printf("goods picker, kind 1 prices (show + load + paint): %8.1f ms\n", Median(picker));
    std::printf("word filter \"1\" on 品名 (load + paint):          %8.1f ms\n", Median(word));
    return 0;
}
