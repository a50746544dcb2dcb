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
    dtSystem_Info.SI_TAX_RATE = *Currency::parse("0.1");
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
        EXPECT_TRUE(t.contains("202405 0001"));  // the notice number as the invoices print theirs
    }
    dtSystem_Info = TSystem_Info();
}

// The sample's tax is that of the company's rate and rounding (it showed 10 %
// whatever the company had set): 161,500 at 8.5 % is 13,727.5.
TEST(PrintShiharai, SampleTaxFollowsTheCompanysRateAndRounding) {
    struct Case {
        const char* rate;
        int rounding;
        const char *caption, *tax, *total;
    } cases[] = {
        {"0.085", 3, "消費税( 8.5% )　", "13,727", "￥175,227"},
        {"0.085", 1, "消費税( 8.5% )　", "13,728", "￥175,228"},
        {"0.08", 3, "消費税( 8% )　", "12,920", "￥174,420"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Company();
        dtSystem_Info.SI_TAX_RATE = *Currency::parse(c.rate);
        dtSystem_Info.SI_ROUNDING_TAX_IKBN = c.rounding;
        PrintCanvas prev(&fixed);
        TPrintRequest r;
        r.PrintReportNo = 20;
        ASSERT_EQ(DispatchReport(prev, r), DispatchResult::Drawn);
        const QStringList t = TextsOf(prev.document().pages[0]);
        EXPECT_TRUE(t.contains(c.caption)) << t.join("|").toStdString();
        EXPECT_TRUE(t.contains(c.tax));
        EXPECT_TRUE(t.contains(c.total));
        EXPECT_TRUE(t.contains("161,500"));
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
        EXPECT_TRUE(p1.contains("202405 0001"));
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

// The zero-tax switch of the company information: a notice whose tax is 0
// prints neither the tax line of the amount box nor the subtotal and tax
// rows; a notice with tax, or the switch off, prints them.
TEST(PrintShiharai, ZeroTaxLeftOffWhenTheCompanySaysSo) {
    Company();
    struct Case {
        int setting;
        const char* zei;
        bool shown;
    } cases[] = {{1, "0", false}, {0, "0", true}, {1, "16150", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.setting).arg(c.zei).toStdString());
        dtSystem_Info.SI_TAX_NOT_PRINT_IKBN_SHR = c.setting;
        TNoticeDoc d = SampleNoticeDoc();
        d.zei = c.zei;
        d.total = QString(c.zei) == "0" ? "161500" : "177650";
        for (int style : {0, 1, 2}) {
            SCOPED_TRACE(style);
            PrintCanvas prev(&fixed);
            {
                PrintDocScope doc(prev);
                DrawNotices(prev, {d}, style, QStringLiteral("支払明細書"));
            }
            const QStringList t = TextsOf(prev.document().pages[0]);
            EXPECT_EQ(t.contains("(税込)"), c.shown);
            EXPECT_EQ(t.contains("内消費税額"), c.shown);
            EXPECT_EQ(t.contains("小　　　　計　"), c.shown);
            EXPECT_EQ(t.contains("消費税( 10% )　"), c.shown);
            EXPECT_TRUE(t.contains("合　　　　計　"));
            EXPECT_TRUE(t.contains(QString(c.zei) == "0" ? "￥161,500" : "￥177,650"));
        }
    }
    dtSystem_Info = TSystem_Info();
}

// Style 2 gathers each job's lines under one heading with one total, the
// jobs in the order they first come, whatever the dates between them.
TEST(PrintShiharai, JobHeadingsGatherEachJobOnce) {
    Company();
    TNoticeDoc d = SampleNoticeDoc();
    auto line = [](int day, int km, const char* job, const char* amount) {
        TNoticeLine l;
        l.ymd = *DateTime::fromYMD(2024, 5, day);
        l.kmId = km;
        l.kmName = QString::fromUtf8(job);
        l.hinmei = QStringLiteral("作業");
        l.suryo = "1";
        l.tanka = amount;
        l.kingaku = amount;
        return l;
    };
    d.lines = {line(1, 0, "", "100"), line(2, 5, "駅前ビル", "200"), line(3, 0, "", "300"),
               line(4, 6, "市民会館", "400"), line(5, 5, "駅前ビル", "500"), line(6, 0, "", "600")};
    PrintCanvas prev(&fixed);
    {
        PrintDocScope doc(prev);
        DrawNotices(prev, {d}, 1, QStringLiteral("支払明細書"));
    }
    QStringList groups;  // headings and job totals in print order
    const QStringList t = TextsOf(prev.document().pages[0]);
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].startsWith("【工事名：")) groups << t[i];
        if (t[i] == "工事計" && i + 1 < t.size()) groups << "計 " + t[i + 1];
    }
    EXPECT_EQ(groups, (QStringList{"【工事名：工事指定なし】", "計 1,000", "【工事名：駅前ビル】", "計 700",
                                   "【工事名：市民会館】", "計 400"}));
    dtSystem_Info = TSystem_Info();
}

// The closing rows (job totals, subtotal, tax, total) put their captions
// inside the name column, ending before the quantity column's rule, and
// their amounts in the amount column, in every style, as the invoices do.
TEST(PrintShiharai, ClosingRowCaptionsStayInTheNameColumn) {
    Company();
    struct Case {
        int style;
        int nameRule;  // the name column's left rule
        QStringList rows;  // caption x1..x2 | amount ..x2
    };
    const Case cases[] = {
        {0, 760, {"小　　　　計　 1095..1340 | 161,500 ..2020", "消費税( 10% )　 1078..1340 | 16,150 ..2020",
                  "合　　　　計　 1095..1340 | 177,650 ..2020"}},
        {1, 330, {"工事計 1235..1340 | 87,500 ..2020", "工事計 1235..1340 | 74,000 ..2020",
                  "小　　　　計　 1095..1340 | 161,500 ..2020", "消費税( 10% )　 1078..1340 | 16,150 ..2020",
                  "合　　　　計　 1095..1340 | 177,650 ..2020"}},
        {2, 1000, {"小　　　　計　 1695..1940 | 161,500 ..2810", "消費税( 10% )　 1678..1940 | 16,150 ..2810",
                   "合　　　　計　 1695..1940 | 177,650 ..2810"}},
    };
    const QStringList captions{"工事計", "小　　　　計　", "消費税( 10% )　", "合　　　　計　"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        PrintCanvas prev(&fixed);
        {
            PrintDocScope doc(prev);
            DrawNotices(prev, {SampleNoticeDoc()}, c.style, QStringLiteral("支払明細書"));
        }
        QList<PrintOp> texts;
        for (const PrintOp& op : prev.document().pages[0].ops)
            if (op.kind == PrintOpKind::Text) texts << op;
        QStringList rows;
        for (int i = 0; i + 1 < texts.size(); ++i) {
            const PrintOp& t = texts[i];
            if (!captions.contains(t.text)) continue;
            EXPECT_GT(t.x1, c.nameRule) << t.text.toStdString();
            const PrintOp& amount = texts[i + 1];
            rows << QString("%1 %2..%3 | %4 ..%5").arg(t.text).arg(t.x1).arg(t.x2).arg(amount.text).arg(amount.x2);
        }
        EXPECT_EQ(rows, c.rows);
    }
    dtSystem_Info = TSystem_Info();
}

// A long title gives way to the closing date beside it (it was drawn at full
// height from its place and ran into the date): its letters are made smaller
// until it ends 3 mm before the date, on the baseline of a title of full
// height; a title that fits stays as it was. The portrait styles start the
// title at 26 mm and the date at 177 mm: 27 characters fit 1,480 units at a
// height of 54; the landscape style centres it on the wider page, where it
// fits whole.
TEST(PrintShiharai, LongTitleEndsBeforeTheDate) {
    const char* shortTitle = "支払明細書";
    const char* longTitle = "支払通知書兼請求書（二〇二六年十二月分）御確認願います";
    struct Case {
        int report;
        const char* title;
        int x, y, height;
    } cases[] = {
        {20, shortTitle, 260, 140, 70}, {21, shortTitle, 260, 140, 70}, {22, shortTitle, 1310, 140, 70},
        {20, longTitle, 260, 156, 54},  {21, longTitle, 260, 156, 54},  {22, longTitle, 540, 140, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.report) + " " + c.title);
        Company();
        dtSystem_Info.SI_SHIHARAI_TITLE = QString::fromUtf8(c.title);
        PrintCanvas prev(&fixed);
        TPrintRequest r;
        r.PrintReportNo = c.report;
        ASSERT_EQ(DispatchReport(prev, r), DispatchResult::Drawn);
        const PrintOp* title = nullptr;
        const PrintOp* date = nullptr;
        for (const PrintOp& op : prev.document().pages[0].ops) {
            if (op.kind != PrintOpKind::Text) continue;
            if (op.text == QString::fromUtf8(c.title)) title = &op;
            if (op.text == QStringLiteral("2024年5月31日") && !date) date = &op;  // the closing date beside the title
        }
        ASSERT_NE(title, nullptr);
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(title->x1, c.x);
        EXPECT_EQ(title->y1, c.y);
        EXPECT_EQ(title->font.height, c.height);
        EXPECT_EQ(date->font.height, 40);
        EXPECT_EQ(date->y1, 170);
        // Every character of the title is full width: as wide as its height.
        EXPECT_LE(title->x1 + int(QString::fromUtf8(c.title).size()) * title->font.height, date->x1 - 30);
    }
    dtSystem_Info = TSystem_Info();
}

// A job's heading is never the last row of a page with its lines on the
// next: a heading that would fall on the last row goes to the next page
// with them. The portrait style with job headings has 32 rows a page: job
// A's heading, its 29 lines and its total fill rows 1 to 31.
TEST(PrintShiharai, JobHeadingStartsThePageOfItsLines) {
    Company();
    TNoticeDoc d = SampleNoticeDoc();
    auto line = [](int km, const char* job) {
        TNoticeLine l;
        l.ymd = *DateTime::fromYMD(2024, 5, 1);
        l.kmId = km;
        l.kmName = QString::fromUtf8(job);
        l.hinmei = QStringLiteral("作業");
        l.suryo = "1";
        l.tanka = "100";
        l.kingaku = "100";
        return l;
    };
    d.lines.clear();
    for (int i = 0; i < 29; ++i) d.lines.push_back(line(5, "駅前ビル"));
    for (int i = 0; i < 3; ++i) d.lines.push_back(line(6, "市民会館"));
    PrintCanvas prev(&fixed);
    {
        PrintDocScope doc(prev);
        DrawNotices(prev, {d}, 1, QStringLiteral("支払明細書"));
    }
    ASSERT_EQ(prev.pageCount(), 2);
    auto headings = [&](int page) {
        QStringList h;
        for (const QString& s : TextsOf(prev.document().pages[page]))
            if (s.startsWith("【工事名：")) h << s;
        return h;
    };
    EXPECT_EQ(headings(0), QStringList{"【工事名：駅前ビル】"});
    EXPECT_EQ(headings(1), QStringList{"【工事名：市民会館】"});
    EXPECT_EQ(TextsOf(prev.document().pages[1]).count("作業"), 3);
    dtSystem_Info = TSystem_Info();
}
