// Job ledger with 2,000 jobs (bench/support/DataGen.h): time to open the
// ledger (query and grid fill through the frame's load), to filter by a
// keyword (job name), and to load the work-history statement list of every
// job of one kind and tax mode in the statutory order.
#include "bench/support/DataGen.h"
#include "bench/support/Timing.h"
#include "core/UBRA_DataControl.h"
#include "jobs/KoujiList.h"
#include "jobs/KoujiLists.h"
#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"
#include "jobs/ui/Master_Kouji_Keireki.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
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
    scale.goods = 2000;
    scale.goodsGroups = 50;
    scale.custPrices = scale.workerPrices = 0;
    const bench::DataGenCounts n = root.Generate(scale);

    std::vector<double> open, filter, keireki, keirekiForm;
    int rowsAll = 0, rowsFilter = 0, rowsKeireki = 0;
    // The statement of every job: no period ticked, all kinds folded into one
    // pass per kind and tax mode that the generator uses most.
    KeirekiQuery all;
    all.kenchiku = QStringLiteral("建築一式");
    for (int i = 0; i < kRuns; ++i) {
        TFRM_WK_Book_KoujiMainFrame frame;
        frame.resize(1200, 700);
        frame.show();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        frame.FormFieldClear(QStringLiteral("D"));
        frame.SpeedButton_ALL->click();
        QApplication::processEvents();
        open.push_back(t.nsecsElapsed() / 1e6);
        rowsAll = frame.SStringGrid->RowCount() - 1;

        t.restart();
        frame.KensakuWord2_Edit->blockSignals(true);
        frame.KensakuWord2_Edit->setText(QStringLiteral("改修"));
        frame.KensakuWord2_Edit->blockSignals(false);
        frame.DataReadSet_KM(2, QString());
        QApplication::processEvents();
        filter.push_back(t.nsecsElapsed() / 1e6);
        rowsFilter = frame.SStringGrid->RowCount() - 1;

        t.restart();
        rowsKeireki = int(KeirekiRows(all).size());
        keireki.push_back(t.nsecsElapsed() / 1e6);
    }
    // The statement list of all 2,000 jobs: every job given the same kind and tax mode.
    {
        db::Transaction tr(&UBRAData->UbraIBDatabase);
        db::Query q(&UBRAData->UbraIBDatabase, &tr);
        tr.start();
        q.setSQL("update MASTER_KOUJI set KM_H_KENCHIKU = '建築一式', KM_H_ZEI_SKBN = '税抜' where KM_ID > 0");
        q.execute();
        q.setSQL("update MASTER_KOUJI set KM_H_SUB_SKBN = '元請' where KM_H_SUB_SKBN = '応援'");
        q.execute();
        tr.commit();
    }
    std::vector<double> statementAll;
    int rowsStatement = 0, rowsForm = 0;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        rowsStatement = int(KeirekiRows(all).size());
        statementAll.push_back(t.nsecsElapsed() / 1e6);

        TMaster_Kouji_KeirekiForm form;
        form.resize(1200, 700);
        form.show();  // first activation loads once with its defaults
        QApplication::processEvents();
        for (QCheckBox* c : form.CheckBox) c->setChecked(false);
        form.ComboBox_KM_H_KENCHIKU->blockSignals(true);
        form.ComboBox_KM_H_KENCHIKU->setEditText(QStringLiteral("建築一式"));
        form.ComboBox_KM_H_KENCHIKU->blockSignals(false);
        t.restart();
        form.Reload();
        QApplication::processEvents();
        keirekiForm.push_back(t.nsecsElapsed() / 1e6);
        rowsForm = form.StringGrid1->RowCount() - 1;
    }
    std::printf("jobs: %d (documents %d, estimates %d, job prices %d), runs: %d, median\n", n.jobs, n.jobDocuments,
                n.jobEstimates, n.jobPrices, kRuns);
    std::printf("open job ledger (clear + ALL + paint, %d rows):        %8.1f ms\n", rowsAll, Median(open));
    std::printf("keyword filter 工事名 \"改修\" (+ paint, %d rows):       %8.1f ms\n", rowsFilter, Median(filter));
    std::printf("work-history statement, one kind (%d rows):          %8.1f ms\n", rowsKeireki, Median(keireki));
    std::printf("work-history statement, all 2,000 jobs (%d rows):    %8.1f ms\n", rowsStatement, Median(statementAll));
    std::printf("work-history list form reload (%d rows, + paint):    %8.1f ms\n", rowsForm, Median(keirekiForm));
    return 0;
}
