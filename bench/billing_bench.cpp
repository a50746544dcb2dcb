// Invoice road timings on twenty years of data (50,000 invoices, 1,000,000
// sales lines): the invoice list of one month (load and a re-filter),
// opening an invoice of 200 lines (record, lines, slip list), and saving a
// 50-line sales slip with the invoice totals; then the same through the
// screens: the invoice list frame opening on a month and re-filtering, and
// the invoice form opening the 200-line invoice with its slip list.
#include "bench/support/DataGen.h"
#include "bench/support/FixtureRoot.h"
#include "bench/support/Timing.h"
#include "billing/Nyukin.h"
#include "billing/SeikyuBunkatu.h"
#include "billing/SeikyuLines.h"
#include "billing/SeikyuList.h"
#include "billing/SeikyuWork.h"
#include "billing/Uriage.h"
#include "billing/dtSeikyu.h"
#include "billing/ui/FRM_WK_USN_SeikyuMainFrame.h"
#include "billing/ui/SEIKYU_Input.h"
#include "platform/ui/StringGrid.h"
#include "core/DB_TABLE_UPDATE.h"
#include "core/UBRA_Common.h"
#include "core/dtSystem_Info.h"
#include "tests/support/DataRootFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using dovra::bench::MedianMs;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace dovra;
    bench::FixtureRoot root;
    root.Start();
    const bench::BenchDataFacts facts = bench::GenerateBenchData();
    dtSystem_Info.SI_ROUNDING_URIAGE_IKBN = 1;
    dtSystem_Info.SI_ROUNDING_TAX_IKBN = 1;
    std::printf("generated %lld sales lines, years %d-%d, in %.1f s\n", facts.salesLines, facts.firstYear,
                facts.lastYear, facts.seconds);

    // A month in the middle of the range, and an invoice of it with 200 lines.
    const QString year = QString::number(facts.lastYear - 10);
    SeikyuListConditions month;
    month.fromYear = month.toYear = year;
    month.fromMonth = month.toMonth = "6";
    SeikyuListConditions filtered = month;
    filtered.byCustomer = true;
    filtered.customerName = QStringLiteral("顧客1");

    TSeikyu inv;
    inv.SEI_CMID = 1;
    inv.SEI_SEIKYU_PTN = 1;
    inv.SEI_SEIKYUYM = year + "06";
    inv.SEI_SHIMEBI = "99";
    inv.SEI_TAX_RATE = *Currency::parse("0.1");
    const SeikyuSaveResult made = InsertSeikyu(inv);
    if (made.status != SeikyuSaveStatus::Saved) return 1;
    auto slipRows = [](int n) {
        std::vector<SlipRow> rows(n);
        for (int i = 0; i < n; ++i) {
            rows[i].hinmei = QStringLiteral("品名%1").arg(i + 1);
            rows[i].suryo = QString::number(i % 7 + 1) + ".25";
            rows[i].tanka = QString::number((i % 13 + 1) * 1234);
            rows[i].tani = QStringLiteral("式");
        }
        return rows;
    };
    SlipHeader h;
    h.seiId = made.id;
    h.seikyuPtn = 1;
    h.dateText = year + "/06/15";
    for (int s = 0; s < 4; ++s) {
        std::vector<SlipRow> rows = slipRows(50);
        if (SaveSlip(h, rows).status != SlipSaveStatus::Saved) return 1;
    }

    TSeikyu other = inv;
    other.SEI_SEIKYUYM = year + "07";
    const SeikyuSaveResult target = InsertSeikyu(other);
    SlipHeader h2 = h;
    h2.seiId = target.id;
    h2.dateText = year + "/07/15";

    struct Item {
        const char* name;
        std::function<int()> work;
    };
    const Item items[] = {
        {"invoice list, one month", [&] { return int(LoadSeikyuList(month).rows.size()); }},
        {"invoice list, re-filter by customer", [&] { return int(LoadSeikyuList(filtered).rows.size()); }},
        {"open an invoice of 200 lines",
         [&] {
             DataGet_SEI(made.id);
             const std::vector<TUriage> lines = LoadInvoiceLines(made.id, 1);
             const SlipList list = BuildSlipList(lines, 1, true, [](int) { return QString(); });
             return int(list.rows.size());
         }},
        {"save a 50-line slip with totals",
         [&] {
             std::vector<SlipRow> rows = slipRows(50);
             return SaveSlip(h2, rows).status == SlipSaveStatus::Saved ? 50 : -1;
         }},
    };
    NyukinYoteiConditions yotei{year, "1", "", "", false};
    NyukinKeshikomiConditions matching;
    matching.fromYear = matching.toYear = year;
    matching.fromMonth = "1";
    matching.toMonth = "12";
    const Item receiptItems[] = {
        {"expected receipts, 12 months of a year",
         [&] {
             int n = 0;
             for (int m = 1; m <= 12; ++m) {
                 yotei.month = QString::number(m);
                 n += int(LoadNyukinYotei(yotei).rows.size());
             }
             return n;
         }},
        {"expected receipts, a year, with jobs",
         [&] {
             int n = 0;
             yotei.detail = true;
             for (int m = 1; m <= 12; ++m) {
                 yotei.month = QString::number(m);
                 n += int(LoadNyukinYotei(yotei).rows.size());
             }
             yotei.detail = false;
             return n;
         }},
        {"receipt matching, a year", [&] { return int(LoadNyukinKeshikomi(matching).rows.size()); }},
        {"receipt matching, a year, with jobs",
         [&] {
             matching.detail = true;
             const int n = int(LoadNyukinKeshikomi(matching).rows.size());
             matching.detail = false;
             return n;
         }},
    };
    // The screens.
    auto setMonth = [&](TFRM_WK_USN_SeikyuMainFrame& f) {
        for (QComboBox* c : {f.SEI_SEIKYUYM_ComboBox1, f.SEI_SEIKYUYM_TO_ComboBox1}) c->setEditText(year);
        for (QComboBox* c : {f.SEI_SEIKYUYM_ComboBox2, f.SEI_SEIKYUYM_TO_ComboBox2}) c->setEditText("6");
    };
    TFRM_WK_USN_SeikyuMainFrame listFrame;
    listFrame.resize(1200, 700);
    listFrame.FormFieldClear();
    listFrame.Initialising = true;  // the timer stays off: each step reloads at once
    setMonth(listFrame);
    const Item screens[] = {
        {"frame: invoice list of a month",
         [&] {
             listFrame.CheckBox2->setChecked(false);
             listFrame.Reload_SpeedButton->click();
             return listFrame.StringGrid1->RowCount() - 1;
         }},
        {"frame: re-filter by customer",
         [&] {
             listFrame.CheckBox2->setChecked(true);
             listFrame.CM_NAME_Edit->setText(QStringLiteral("顧客1"));
             listFrame.Reload_SpeedButton->click();
             return listFrame.StringGrid1->RowCount() - 1;
         }},
        {"frame: new list frame, first load",
         [&] {
             TFRM_WK_USN_SeikyuMainFrame f;
             f.FormFieldClear();
             f.Initialising = true;
             setMonth(f);
             f.Reload_SpeedButton->click();
             return f.StringGrid1->RowCount() - 1;
         }},
        {"form: open the 200-line invoice",
         [&] {
             auto* f = new TSEIKYU_InputForm;
             f->Prepare("R", made.id, 1);
             f->FormActivate();
             const int n = f->ZColorStringGrid1->RowCount() - 1;
             delete f;
             return n;
         }},
    };

    constexpr int kRuns = 7;
    // Invoices of 200 lines (four slips of 50) to split, one per run.
    std::vector<int> toSplit;
    for (int i = 0; i < kRuns; ++i) {
        const SeikyuSaveResult s = InsertSeikyu(inv);
        SlipHeader sh = h;
        sh.seiId = s.id;
        for (int k = 0; k < 4; ++k) {
            std::vector<SlipRow> rows = slipRows(50);
            if (SaveSlip(sh, rows).status != SlipSaveStatus::Saved) return 1;
        }
        toSplit.push_back(s.id);
    }
    size_t nextSplit = 0;
    const Item splitItem{"split a 200-line invoice (load, move 2 slips, save)", [&] {
                             BunkatuRequest req;
                             req.mode = BunkatuMode::Split;
                             req.sourceId = toSplit.at(nextSplit++);
                             req.left = BunkatuSourceSide(req.sourceId, 1);
                             req.right.amounts.rate = req.left.amounts.rate;
                             MoveSlip(req.left, req.right, 0);
                             MoveSlip(req.left, req.right, 0);
                             const BunkatuResult r = SaveBunkatu(req);
                             return r.ok ? int(req.right.lines.size()) : -1;
                         }};
    std::printf("%-40s %10s %8s\n", "operation", "median ms", "rows");
    for (const Item& it : items) {
        int rows = 0;
        const double ms = MedianMs(kRuns, it.work, rows);
        std::printf("%-40s %10.1f %8d\n", it.name, ms, rows);
    }
    {
        int rows = 0;
        const double ms = MedianMs(kRuns, splitItem.work, rows);
        std::printf("%-40s %10.1f %8d\n", splitItem.name, ms, rows);
    }
    for (const Item& it : receiptItems) {
        int rows = 0;
        const double ms = MedianMs(kRuns, it.work, rows);
        std::printf("%-40s %10.1f %8d\n", it.name, ms, rows);
    }
    for (const Item& it : screens) {
        int rows = 0;
        const double ms = MedianMs(kRuns, it.work, rows);
        std::printf("%-40s %10.1f %8d\n", it.name, ms, rows);
    }
    // The work panel's runs over 1,000 invoices, each in one transaction:
    // closing, release and a processing date (each timed run is undone by
    // the next one, so every run writes all 1,000 rows).
    const std::vector<int> ticked = ReadInOwnTransaction([](db::Query& q) {
        std::vector<int> ids;
        q.setSQL("select first 1000 SEI_ID from SEIKYU where SEI_CLOSE_IKBN <> 1 order by SEI_ID");
        q.open();
        for (; !q.eof(); q.next()) ids.push_back(q.field(0).asInt());
        return ids;
    });
    std::vector<double> closeMs, releaseMs, ymdMs;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        if (!ShimeSyori_SEI(ticked, "shime", DateTime::today())) return 1;
        closeMs.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        if (!ShimeSyori_SEI(ticked, "release", DateTime::today())) return 1;
        releaseMs.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        if (!YMDSet_SEI(ticked, i % 2 ? 23 : 31, i % 2 ? DateTime::today() : DateTime())) return 1;
        ymdMs.push_back(t.nsecsElapsed() / 1e6);
    }
    const int n = int(ticked.size());
    std::printf("%-40s %10.1f %8d\n", "closing run over the ticked invoices", bench::Median(closeMs), n);
    std::printf("%-40s %10.1f %8d\n", "release run over the ticked invoices", bench::Median(releaseMs), n);
    std::printf("%-40s %10.1f %8d\n", "processing-date run", bench::Median(ymdMs), n);
    root.Stop();
    return 0;
}
