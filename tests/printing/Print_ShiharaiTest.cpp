// Payment notice layouts on the sample notice and on notices read from a
// fixture database, measured with the fixed measurer: a golden dump of each
// style, then page breaks and the amounts as tables.
//
// DOVRA_UPDATE_GOLDEN=1 rewrites the golden files (look at the diff).
#include "core/dtSystem_Info.h"
#include "platform/print/PageDump.h"
#include "printing/PrevSub.h"
#include "payments/Print_Shiharai.h"
#include "tests/payments/PaymentFixture.h"
#include "tests/support/PrintPageTexts.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {

using test::fixed;
using test::ExpectGolden;
using test::TextsOf;

void Company() {
    dtSystem_Info.SI_CORP_NAME = QStringLiteral("株式会社ドヴラ建設");
    dtSystem_Info.SI_CORP_DAIHYO = QStringLiteral("代表取締役　山田　一郎");
    dtSystem_Info.SI_POSTNO = QStringLiteral("060-0001");
    dtSystem_Info.SI_ADS = QStringLiteral("札幌市中央区北１条西２丁目");
    dtSystem_Info.SI_TEL = QStringLiteral("011-000-0000");
    dtSystem_Info.SI_SHIHARAI_TITLE = QStringLiteral("支払明細書");
}

}  // namespace

TEST(PrintShiharai, SamplesAsGoldenDumps) {
    Company();
    for (int report : {20, 21, 22}) {
        SCOPED_TRACE(report);
        PrintCanvas prev(&fixed);
        TPrintRequest r;
        r.PrintReportNo = report;
        ASSERT_EQ(DispatchReport(prev, r), DispatchResult::Drawn);
        ASSERT_EQ(prev.pageCount(), 1);
        EXPECT_TRUE(prev.shown());
        ExpectGolden(QString("shiharai_style%1.txt").arg(report - 20), DumpDocument(prev.document()));
        const QStringList t = TextsOf(prev.document().pages[0]);
        EXPECT_TRUE(t.contains("株式会社サンプル工業"));
        EXPECT_TRUE(t.contains("株式会社ドヴラ建設"));
        EXPECT_TRUE(t.contains("2024年6月25日"));
        EXPECT_TRUE(t.contains("￥177,650"));
        EXPECT_TRUE(t.contains("16,150"));
        EXPECT_TRUE(t.contains("消費税( 10% )　"));
    }
    dtSystem_Info = TSystem_Info();
}

namespace {
class PrintShiharaiDb : public test::PaymentFixture {};
}  // namespace

// Notices read from the database: one document each, page breaks after 32
// rows (portrait) / 20 (landscape); style 2 groups under job headings.
TEST_F(PrintShiharaiDb, TickedNoticesPageBreaksAndJobHeadings) {
    Company();
    const int a = NewNotice(12, "202405");
    const int b = NewNotice(13, "202405");
    std::vector<PaySlipRow> rows;
    for (int i = 0; i < 40; ++i) rows.push_back(PRow(QString("作業%1").arg(i + 1), "1", "100", i < 20 ? 7 : 0,
                                                     i < 20 ? "駅前ビル改修" : ""));
    PaySlipHeader h;
    h.shrId = a;
    h.smId = 12;
    h.dateText = "2024/05/20";
    ASSERT_EQ(SavePaySlip(h, rows).status, SlipSaveStatus::Saved);
    std::vector<PaySlipRow> one{PRow("鳶工", "2", "25000", 8, "市民会館")};
    h.shrId = b;
    h.smId = 13;
    ASSERT_EQ(SavePaySlip(h, one).status, SlipSaveStatus::Saved);

    struct Case {
        int style;
        int pages;
    };
    // 40 lines + 4 total rows: portrait 32 a page; style 2 adds 2 headings and 2 job totals;
    // landscape 20 a page.
    for (const Case& c : {Case{0, 2 + 1}, Case{1, 2 + 1}, Case{2, 3 + 1}}) {
        SCOPED_TRACE(c.style);
        PrintCanvas prev(&fixed);
        TPrintRequest r;
        r.PrintReportNo = 15;
        r.Style = c.style;
        r.Grids.insert("StringGrid1", {{QString::number(a)}, {QString::number(b)}});
        ASSERT_EQ(DispatchReport(prev, r), DispatchResult::Drawn);
        EXPECT_EQ(prev.pageCount(), c.pages);
        const QStringList last = TextsOf(prev.document().pages.last());
        EXPECT_TRUE(last.contains("鈴木電設　様"));
        EXPECT_TRUE(last.contains("￥55,000"));
        EXPECT_TRUE(last.contains("P. 1"));
        const QStringList p2 = TextsOf(prev.document().pages[1]);
        EXPECT_TRUE(p2.contains("P. 2"));
        EXPECT_TRUE(TextsOf(prev.document().pages[c.pages - 2]).contains("4,000"));  // subtotal of the first notice
        EXPECT_FALSE(p2.contains("お支払金額"));
        const QStringList p1 = TextsOf(prev.document().pages[0]);
        EXPECT_EQ(p1.contains("【工事名：駅前ビル改修】"), c.style == 1);
        EXPECT_EQ(p1.contains("駅前ビル改修"), c.style != 1);
    }
    // a notice that is gone ends the run without a document
    PrintCanvas prev(&fixed);
    TPrintRequest r;
    r.PrintReportNo = 15;
    r.Style = 0;
    r.Grids.insert("StringGrid1", {{"999"}});
    EXPECT_EQ(DispatchReport(prev, r), DispatchResult::Failed);
    EXPECT_FALSE(prev.shown());
    dtSystem_Info = TSystem_Info();
}
