// Payment road timings on twenty years of data (20,000 payment notices,
// 300,000 detail lines): the payment list of one month, opening a notice of
// 200 lines (record and lines), saving a 50-line detail slip with its link
// rows and totals, and 100 notices drawn for the preview (report 15, with
// the real font measurer).
#include "bench/support/DataGen.h"
#include "jobs/Print_KoujiDaichou.h"
#include "payments/Print_Shiharai.h"
#include "core/dtSystem_Info.h"
#include "payments/Meisai.h"
#include "payments/ShiharaiList.h"
#include "payments/dtShiharai.h"
#include "platform/print/PrintCanvas.h"
#include "printing/PrevSub.h"
#include "tests/support/DataRootFixture.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

class BenchRoot : public dovra::test::DataRootFixture {
public:
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    void TestBody() override {}
};

double MedianMs(int runs, const std::function<int()>& work, int& rows) {
    std::vector<double> v;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        rows = work();
        v.push_back(t.nsecsElapsed() / 1e6);
    }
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
    BenchRoot root;
    root.Start();
    bench::BenchDataSize size;
    size.invoices = 1000;
    size.linesPerInvoice = 5;
    size.notices = 20000;
    size.linesPerNotice = 15;
    const bench::BenchDataFacts facts = bench::GenerateBenchData(size);
    dtSystem_Info.SI_ROUNDING_URIAGE_IKBN = 1;
    dtSystem_Info.SI_ROUNDING_TAX_IKBN = 1;
    dtSystem_Info.SI_CORP_NAME = QStringLiteral("株式会社ドヴラ建設");
    std::printf("generated %lld payment lines, years %d-%d, in %.1f s\n", facts.paymentLines, facts.firstYear,
                facts.lastYear, facts.seconds);

    const QString year = QString::number(facts.lastYear - 10);
    ShiharaiListConditions month;
    month.year = year;
    month.month = "6";

    // A notice of 200 lines (four slips of 50).
    TShiharai n;
    n.SHR_SMID = 1;
    n.SHR_SHIHARAIYM = year + "06";
    n.SHR_SHIMEBI = "99";
    n.SHR_TAX_RATE = *Currency::parse("0.1");
    const HeaderSaveResult made = InsertShiharai(n);
    if (made.status != HeaderSaveStatus::Saved) return 1;
    auto slipRows = [](int count) {
        std::vector<PaySlipRow> rows(count);
        for (int i = 0; i < count; ++i) {
            rows[i].cells.hinmei = QStringLiteral("品名%1").arg(i + 1);
            rows[i].cells.suryo = QString::number(i % 7 + 1);
            rows[i].cells.tanka = QString::number((i % 13 + 1) * 1000);
            rows[i].cells.tani = QStringLiteral("人工");
            rows[i].kmId = QString::number(i % 5 + 1);
            rows[i].kmName = QStringLiteral("工事");
        }
        return rows;
    };
    PaySlipHeader h;
    h.shrId = made.id;
    h.smId = 1;
    for (int s = 0; s < 4; ++s) {
        h.dateText = year + QStringLiteral("/06/%1").arg(10 + s);
        std::vector<PaySlipRow> rows = slipRows(50);
        const SlipSaveResult r = SavePaySlip(h, rows);
        if (r.status != SlipSaveStatus::Saved) {
            std::printf("save failed: %s\n", qPrintable(r.issue.message));
            return 1;
        }
    }
    TShiharai other = n;
    other.SHR_SHIHARAIYM = year + "07";
    const HeaderSaveResult target = InsertShiharai(other);
    PaySlipHeader h2 = h;
    h2.shrId = target.id;
    h2.dateText = year + "/07/15";

    TPrintRequest print;
    print.PrintReportNo = 15;
    print.Style = 0;
    TPrintRows ticked;
    for (int id = 1; id <= 100; ++id) ticked << QStringList{QString::number(id * 150)};
    print.Grids.insert("StringGrid1", ticked);

    struct Item {
        const char* name;
        std::function<int()> work;
    };
    const Item items[] = {
        {"payment list, one month", [&] { return int(LoadShiharaiList(month).rows.size()); }},
        {"open a notice of 200 lines",
         [&] {
             DataGet_SHR(made.id);
             return int(LoadNoticeLines(made.id).size());
         }},
        {"save a 50-line slip with link rows",
         [&] {
             std::vector<PaySlipRow> rows = slipRows(50);
             return SavePaySlip(h2, rows).status == SlipSaveStatus::Saved ? 50 : -1;
         }},
        {"100 notices into the preview",
         [&] {
             PrintCanvas prev;
             if (DispatchReport(prev, print) != DispatchResult::Drawn) return -1;
             return prev.pageCount();
         }},
    };
    constexpr int kRuns = 5;
    std::printf("%-40s %10s %8s\n", "operation", "median ms", "rows");
    for (const Item& it : items) {
        int rows = 0;
        const double ms = MedianMs(kRuns, it.work, rows);
        std::printf("%-40s %10.1f %8d\n", it.name, ms, rows);
    }
    root.Stop();
    return 0;
}
