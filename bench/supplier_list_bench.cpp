// Worker ledger with the office's 1,000 workers and 100,000 worker prices
// (bench/support/DataGen.h): time to open the ledger (group list, query and
// grid fill through the frame's load) and to filter by a word; the price
// page of one worker on the 20,000 goods. --shot DIR saves pictures of the
// ledger, the picker, the form and its pages.
#include "bench/support/DataGen.h"
#include "bench/support/Timing.h"
#include "core/UBRA_DataControl.h"
#include "ledgers/SupplierList.h"
#include "ledgers/TankaPage.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include "ledgers/ui/LedgerPages.h"
#include "ledgers/ui/Master_Supplier_Input.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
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
    scale.customers = scale.custPrices = 0;  // workers, goods and worker prices
    const auto counts = root.Generate(scale);

    std::vector<double> queryOnly, open, word, prices;
    int rowsAll = 0, rowsWord = 0, priceRows = 0;
    const QString kWord = QStringLiteral("工");
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        rowsAll = int(SupplierListRows(1, QStringLiteral("ALL"), SupplierSearch::Name, true, SupplierOrder::Keitai).size());
        queryOnly.push_back(t.nsecsElapsed() / 1e6);

        TFRM_WK_Book_SupplierMainFrame frame;
        frame.resize(1200, 700);
        frame.show();
        QApplication::processEvents();
        t.restart();
        frame.FormFieldClear(QStringLiteral("D"));
        frame.DataReadSet_SMG();
        frame.SpeedButton_ALL->click();
        QApplication::processEvents();
        open.push_back(t.nsecsElapsed() / 1e6);

        frame.KensakuItem_ComboBox->setCurrentIndex(int(SupplierSearch::Name));
        t.restart();
        frame.DataReadSet_SM(2, kWord);
        QApplication::processEvents();
        word.push_back(t.nsecsElapsed() / 1e6);
        rowsWord = frame.SStringGrid->RowCount() - 1;

        t.restart();
        priceRows = int(TankaPageRead(TankaPartner::Supplier, 1 + i, 1 + i, {}).size());
        prices.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("workers: %d, goods: %d, worker prices: %d, runs: %d, median\n", counts.workers, counts.goods,
                counts.workerPrices, kRuns);
    std::printf("list query only (SupplierListRows ALL, %d rows):   %8.1f ms\n", rowsAll, Median(queryOnly));
    std::printf("open worker ledger (clear + groups + ALL + paint): %8.1f ms\n", Median(open));
    std::printf("word filter \"工\" (%d rows, + paint):              %8.1f ms\n", rowsWord, Median(word));
    std::printf("price page rows of one worker (%d goods):        %8.1f ms\n", priceRows, Median(prices));

    for (int i = 1; i + 1 < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) != QLatin1String("--shot")) continue;
        const QString dir = QString::fromLocal8Bit(argv[i + 1]);
        TFRM_WK_Book_SupplierMainFrame frame;
        frame.resize(1250, 640);
        frame.show();
        frame.FormFieldClear(QStringLiteral("D"));
        frame.DataReadSet_SMG();
        frame.SpeedButton_KA->click();
        frame.SStringGrid->SetRow(3);
        frame.GridFocused = true;
        QApplication::processEvents();
        frame.grab().save(dir + QStringLiteral("/w-ledger.png"));
        TMaster_Supplier_KensakuForm picker;
        picker.SetPickMode(QStringLiteral("dup"));
        picker.show();
        picker.FRM_WK_Book_SupplierMainFrame_K->SStringGrid->SetObjects(1, 2, 1);
        QApplication::processEvents();
        picker.grab().save(dir + QStringLiteral("/w-picker-dup.png"));
        picker.hide();
        TMaster_Supplier_InputForm form;
        form.Prepare(QStringLiteral("R"), 5);
        form.show();
        QApplication::processEvents();
        form.grab().save(dir + QStringLiteral("/w-form.png"));
        form.ShowPage(1);
        form.TabSheet2->KensakuAdd_Btn->click();
        QApplication::processEvents();
        form.grab().save(dir + QStringLiteral("/w-form-prices.png"));
        form.ShowPage(2);
        QApplication::processEvents();
        form.grab().save(dir + QStringLiteral("/w-form-payments.png"));
        form.Cancel_SpeedButton->setVisible(false);
        form.close();
    }
    return 0;
}
