// Invoice layouts, samples and address labels on fixture invoices inserted
// with plain SQL, measured with the fixed measurer (full width = height,
// half width = height / 2): golden dumps of one page per style, then rows per
// page, page breaks, job groups, document kinds, the seal and the bank lines
// as tables.
//
// DOVRA_UPDATE_GOLDEN=1 rewrites the golden files (look at the diff).
#include "core/dtSystem_Info.h"
#include "platform/print/PageDump.h"
#include "printing/PrevSub.h"
#include "printing/Print_Seikyu.h"
#include "printing/Print_Tak.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/InvoiceFixture.h"
#include "tests/support/PrintPageTexts.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

using namespace dovra;
using test::ExpectGolden;
using test::TextAt;
using test::Texts;
using test::HasText;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using test::fixed;
const QString InvoiceTitle = QStringLiteral("請　求　書");

const PrintOp* FindOp(const PrintPage& page, const QString& text) {
    for (const PrintOp& op : page.ops)
        if (op.kind == PrintOpKind::Text && op.text == text) return &op;
    return nullptr;
}
// The non-empty texts of the table rows (between the heading row and the
// table's bottom), in drawing order.
QStringList LineTexts(const PrintPage& page, int bottom = 2720) {
    QStringList out;
    for (const TextAt& t : Texts(page))
        if (t.y >= 1020 && t.y < bottom && !t.text.isEmpty()) out << t.text;
    return out;
}
int PictureCount(const PrintPage& page) {
    int n = 0;
    for (const PrintOp& op : page.ops) n += op.kind == PrintOpKind::Picture;
    return n;
}

class PrintSeikyuTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        test::AddPrintCompany();
    }
    void AddInvoice(int id, const QString& sales, const QString& tax, const QString& total, int pattern = 1,
                    const QString& extra = {}) {
        test::AddPrintInvoice(id, sales, tax, total, pattern, extra);
    }
    void AddLine(int seiId, int id, const QString& name, const QString& amount, int kmId = 0, int pattern = 1) {
        test::AddPrintLine(seiId, id, name, amount, kmId, pattern);
    }
    void WriteSeal() { ASSERT_TRUE(test::WriteSealPicture()); }

    PrintCanvas Print(int style, const QList<int>& ids, const QString& title = InvoiceTitle, bool kakuin = true) {
        PrintCanvas prev(&fixed);
        const TPrintRequest r = InvoicePrintRequest(ids, style, DocKindInvoice, title, kakuin);
        ok_ = style == 0 ? PrintSeikyuFormat01(prev, r) : style == 1 ? PrintSeikyuFormat02(prev, r)
                                                                     : PrintSeikyuFormat03(prev, r);
        return prev;
    }

    // A one-page invoice of three lines, tax shown, both bank lines.
    void OnePageInvoice() {
        AddInvoice(1, "35000", "3500", "38500");
        AddLine(1, 1, "足場組立", "20000");
        AddLine(1, 2, "養生シート", "10000", 0, 2);
        AddLine(1, 3, "清掃", "5000", 0, 3);
    }

    bool ok_ = false;
};

}  // namespace

TEST_F(PrintSeikyuTest, GoldenOnePagePerStyle) {
    WriteSeal();
    OnePageInvoice();
    const char* names[] = {"seikyu_style1.txt", "seikyu_style2.txt", "seikyu_style3.txt"};
    for (int style = 0; style < 3; ++style) {
        PrintCanvas prev = Print(style, {1});
        ASSERT_TRUE(ok_);
        EXPECT_TRUE(prev.shown());
        ASSERT_EQ(prev.pageCount(), 1);
        ExpectGolden(names[style], DumpDocument(prev.document()));
    }
}

TEST_F(PrintSeikyuTest, RowsPerPageAndTheBreakBeforeTheTotals) {
    // 34 lines fill page 1 of style 1, 17 lines page 1 of the others; the
    // blank row and the three totals go to page 2 at rows 1 to 4.
    struct Case { int style, lines, firstY, step; } cases[] = {{0, 34, 1030, 50}, {1, 17, 1030, 100}, {2, 17, 1030, 50}};
    for (const Case& c : cases) {
        Exec("delete from URIAGE");
        Exec("delete from SEIKYU");
        AddInvoice(1, "0", "10", "10");
        for (int i = 1; i <= c.lines; ++i) AddLine(1, i, QStringLiteral("品%1").arg(i), "0", 0, 3);
        PrintCanvas prev = Print(c.style, {1});
        ASSERT_EQ(prev.pageCount(), 2) << c.style;
        const PrintPage& p1 = prev.document().pages[0];
        const PrintPage& p2 = prev.document().pages[1];
        const int bottom = c.style == 2 ? 1870 : 2720;
        const QString last = QStringLiteral("品%1　　摘要%1").arg(c.lines);
        const QString lastName = c.style == 1 ? QStringLiteral("品%1").arg(c.lines) : last;
        const PrintOp* lastOp = FindOp(p1, lastName);
        ASSERT_TRUE(lastOp) << c.style;
        EXPECT_EQ(lastOp->y1, c.firstY + c.step * (c.lines - 1)) << c.style;
        // Page 2: the totals on rows 2 to 4, page number 2, no amount box,
        // no bank block, the company and the headings again.
        EXPECT_EQ(LineTexts(p2, bottom),
                  (QStringList{"小　　　　計　", "0", "消費税( 10% )　", "10", "合　　　　計　", "10"}))
            << c.style;
        const PrintOp* sub = FindOp(p2, QStringLiteral("小　　　　計　"));
        EXPECT_EQ(sub->y1, c.firstY + c.step) << c.style;
        EXPECT_TRUE(HasText(p2, "P. 2"));
        EXPECT_TRUE(HasText(p2, "株式会社山田工務店"));
        EXPECT_TRUE(HasText(p2, "佐藤建設株式会社"));
        EXPECT_TRUE(HasText(p2, "金額"));
        EXPECT_FALSE(HasText(p2, "ご請求金額"));
        EXPECT_FALSE(HasText(p2, "請求番号"));
        EXPECT_FALSE(HasText(p2, "みずほ銀行　丸の内支店　普通　1234567"));
        EXPECT_TRUE(HasText(p1, "みずほ銀行　丸の内支店　普通　1234567"));
    }
}

TEST_F(PrintSeikyuTest, LinesWithoutAJobCountIntoTheFirstJobsTotal) {
    // Invoice 1: two lines saved without a job (3,333) first, then job 1
    // with two lines (124,001,700) and job 2 with two (100,331). The job-less
    // lines get no heading; their amounts count into job 1's total, so the
    // job totals add up to the subtotal 124,105,364.
    AddInvoice(1, "124105364", "12410536", "136515900", 4);
    AddLine(1, 1, "諸経費", "1111");
    AddLine(1, 2, "交通費", "2222");
    AddLine(1, 3, "足場", "124000000", 1);
    AddLine(1, 4, "塗装", "1700", 1);
    AddLine(1, 5, "下地", "100000", 2);
    AddLine(1, 6, "仕上", "331", 2);
    // Invoice 2: job-less lines only: no heading, one total of them all.
    AddInvoice(2, "3333", "333", "3666", 4);
    AddLine(2, 7, "諸経費", "1111");
    AddLine(2, 8, "交通費", "2222");
    struct Layout {
        int style, bottom;
        bool descriptionLine;  // the description stands on a text line of its own
    } layouts[] = {{0, 2720, false}, {1, 2720, true}, {2, 1870, false}};
    for (const Layout& l : layouts) {
        const auto line = [&l](const QString& n, int id) {
            return l.descriptionLine ? n : n + QStringLiteral("　　摘要%1").arg(id);
        };
        const auto rowsOf = [&l](const PrintPage& page) {
            QStringList rows = LineTexts(page, l.bottom);
            if (l.descriptionLine) rows.removeIf([](const QString& t) { return t.startsWith(QStringLiteral("摘要")); });
            return rows;
        };
        PrintCanvas prev = Print(l.style, {1, 2});
        ASSERT_TRUE(ok_) << l.style;
        ASSERT_EQ(prev.pageCount(), 2) << l.style;
        EXPECT_EQ(rowsOf(prev.document().pages[0]),
                  (QStringList{"4/5", line("諸経費", 1), "2", "式", "555", "1,111",
                               "4/5", line("交通費", 2), "2", "式", "1,111", "2,222",
                               "【工事名：駅前ビル改修工事】",
                               "4/5", line("足場", 3), "2", "式", "62,000,000", "124,000,000",
                               "4/5", line("塗装", 4), "2", "式", "850", "1,700",
                               "工事計", "124,005,033",
                               "【工事名：市民会館塗装工事】",
                               "4/5", line("下地", 5), "2", "式", "50,000", "100,000",
                               "4/5", line("仕上", 6), "2", "式", "165", "331",
                               "工事計", "100,331",
                               "小　　　　計　", "124,105,364", "消費税( 10% )　", "12,410,536",
                               "合　　　　計　", "136,515,900"}))
            << l.style;
        EXPECT_EQ(rowsOf(prev.document().pages[1]),
                  (QStringList{"4/5", line("諸経費", 7), "2", "式", "555", "1,111",
                               "4/5", line("交通費", 8), "2", "式", "1,111", "2,222",
                               "工事計", "3,333",
                               "小　　　　計　", "3,333", "消費税( 10% )　", "333",
                               "合　　　　計　", "3,666"}))
            << l.style;
    }
}

TEST_F(PrintSeikyuTest, JobHeadingsAndTotalsCountAsRows) {
    // 2 + 3 lines in two jobs take 9 rows (heading, 2 lines, total, heading,
    // 3 lines, total); the blank row and the totals follow.
    AddInvoice(1, "0", "1", "1", 4);
    AddLine(1, 1, "a", "0", 1);
    AddLine(1, 2, "b", "0", 1);
    for (int i = 3; i <= 5; ++i) AddLine(1, i, "c", "0", 2);
    PrintCanvas prev = Print(0, {1});
    const PrintOp* sub = FindOp(prev.document().pages[0], QStringLiteral("小　　　　計　"));
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->y1, 980 + 50 * 11);
    // An invoice without lines still has one job total of 0.
    AddInvoice(2, "0", "1", "1", 4);
    PrintCanvas empty = Print(0, {2});
    EXPECT_EQ(LineTexts(empty.document().pages[0]),
              (QStringList{"工事計", "0", "小　　　　計　", "0", "消費税( 10% )　", "1", "合　　　　計　", "1"}));
}

TEST_F(PrintSeikyuTest, DocumentKindsFollowTheTitle) {
    OnePageInvoice();
    struct Case {
        QString title, intro, caption;
        bool number, code, bank;
        int boxRects;
    } cases[] = {
        {"請　求　書", "下記の通りご請求申し上げます。", "ご請求金額", true, true, true, 1},
        {"納　品　書", "下記の通り納品いたしました。", "総合計金額", false, true, false, 1},
        {"領　収　書", "下記の通り領収いたしました。", "合 計 金 額", false, false, false, 0},
        {"内　訳　明　細　書", "", "総合計金額", true, true, false, 1},
        {"お　見　積　書", "下記の通り御見積り申し上げます。", "御見積金額", false, false, false, 0},
        {"工事代金のご案内（令和六年四月分・駅前ビル改修工事ほか）", "", "", false, true, false, 0},
    };
    for (const Case& c : cases) {
        PrintCanvas prev = Print(0, {1}, c.title);
        const PrintPage& p = prev.document().pages[0];
        EXPECT_TRUE(HasText(p, c.title));
        for (const QString& t : {QStringLiteral("下記の通りご請求申し上げます。"), QStringLiteral("下記の通り納品いたしました。"),
                                 QStringLiteral("下記の通り領収いたしました。"), QStringLiteral("下記の通り御見積り申し上げます。")})
            EXPECT_EQ(HasText(p, t), t == c.intro) << c.title.toStdString() << " " << t.toStdString();
        if (!c.caption.isEmpty()) EXPECT_TRUE(HasText(p, c.caption)) << c.title.toStdString();
        EXPECT_EQ(HasText(p, "請求番号"), c.number) << c.title.toStdString();
        EXPECT_EQ(HasText(p, "202404 0007"), c.number) << c.title.toStdString();
        EXPECT_EQ(HasText(p, "指定コード"), c.code) << c.title.toStdString();
        EXPECT_EQ(HasText(p, "K-55"), c.code) << c.title.toStdString();
        EXPECT_EQ(HasText(p, "りそな銀行　東京支店　当座　7654321"), c.bank) << c.title.toStdString();
        int rects = 0;
        for (const PrintOp& op : p.ops) rects += op.kind == PrintOpKind::Rect && !op.pen.clear;
        EXPECT_EQ(rects, c.boxRects) << c.title.toStdString();
    }
    // A receipt shows the amount with "-", placed as the amount without it.
    PrintCanvas receipt = Print(0, {1}, QStringLiteral("領　収　書"));
    const PrintOp* amount = FindOp(receipt.document().pages[0], QStringLiteral("￥38,500-"));
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->x1, 760 - (60 + 6 * 30));  // "￥" full width, "38,500" half width
}

TEST_F(PrintSeikyuTest, TaxHiddenAndBranchNumbers) {
    AddInvoice(1, "5000", "0", "5000", 1, "SEI_CODE_EDABAN = '01', SEI_TAX_RATE = 0");
    AddLine(1, 1, "a", "5000");
    PrintCanvas prev = Print(0, {1});
    const PrintPage& p = prev.document().pages[0];
    EXPECT_TRUE(HasText(p, "202404 0007-01"));
    EXPECT_FALSE(HasText(p, "内消費税額"));
    EXPECT_FALSE(HasText(p, "(税込)"));
    EXPECT_FALSE(HasText(p, "小　　　　計　"));
    EXPECT_TRUE(HasText(p, "合　　　　計　"));
    // Tax 0 but printing asked for: the rate 0 gives "消　費　税　".
    Exec("update SYSTEM_INFO set SI_TAX_NOT_PRINT_IKBN = 0");
    PrintCanvas shown = Print(0, {1});
    EXPECT_TRUE(HasText(shown.document().pages[0], "消　費　税　"));
    EXPECT_TRUE(HasText(shown.document().pages[0], "内消費税額"));
}

TEST_F(PrintSeikyuTest, LongTextsAreFittedToTheirSpans) {
    const QString longName = QString(40, QChar(0x8DB3));  // 40 full-width characters
    AddInvoice(1, "1000", "100", "1100", 1,
               QStringLiteral("SEI_SHITEICODE = 'ABCDEFGHIJKLMNOP', SEI_TAK_ATENA1 = '%1'").arg(longName));
    const QString lineName = QString(60, QChar(0x5DE5));  // 60 full-width characters
    AddLine(1, 1, lineName, "1000");
    for (int style = 0; style < 3; ++style) {
        PrintCanvas prev = Print(style, {1});
        const PrintPage& p = prev.document().pages[0];
        const int right = style == 2 ? 2200 : 1350;
        const PrintOp* line = FindOp(p, style == 1 ? lineName : lineName + QStringLiteral("　　摘要1"));
        ASSERT_TRUE(line) << style;
        EXPECT_LT(line->x2, right) << style;
        EXPECT_LT(line->font.height, 35) << style;
        // shrunk text moves down by half the lost height
        EXPECT_EQ(line->y1, 1030 + (35 - line->font.height) / 2) << style;
        const PrintOp* code = FindOp(p, "ABCDEFGHIJKLMNOP");
        ASSERT_TRUE(code);
        EXPECT_EQ(code->x1, style == 2 ? 2680 : 1830);
        EXPECT_LT(code->x2, style == 2 ? 2880 : 2030);
        // addressee texts are not shrunk
        EXPECT_EQ(FindOp(p, longName)->font.height, 50);
    }
}

TEST_F(PrintSeikyuTest, BankLinesStayInsideTheTable) {
    OnePageInvoice();
    // 50 + 30 + 2 + 3 full-width characters: wider than any table
    Exec(QStringLiteral("update SYSTEM_INFO set SI_BANK_NAME1 = '三%1', SI_BANK_SHITEN1 = '%2', "
                        "SI_BANK_SYURUI1 = '普通', SI_BANK_NUMBER1 = '1234567890'")
             .arg(QString(49, QChar(0x9280)), QString(30, QChar(0x652F))));
    struct Case { int style, right, y1, y2, paper; } cases[] = {
        {0, 2030, 2785, 2830, 2100}, {1, 2030, 2785, 2830, 2100}, {2, 2880, 1935, 1980, 2970}};
    for (const Case& c : cases) {
        PrintCanvas prev = Print(c.style, {1});
        const PrintPage& p = prev.document().pages[0];
        const PrintOp* bank1 = nullptr;
        for (const PrintOp& op : p.ops)
            if (op.kind == PrintOpKind::Text && op.text.startsWith(QStringLiteral("三銀"))) bank1 = &op;
        ASSERT_TRUE(bank1) << c.style;
        EXPECT_EQ(bank1->x1, 170);
        EXPECT_LE(bank1->x2, c.right) << c.style;
        EXPECT_LT(bank1->font.height, 35) << c.style;
        EXPECT_EQ(bank1->y1, c.y1 + (35 - bank1->font.height) / 2) << c.style;
        const PrintOp* bank2 = FindOp(p, QStringLiteral("りそな銀行　東京支店　当座　7654321"));
        ASSERT_TRUE(bank2);
        EXPECT_EQ(bank2->y1, c.y2);
        EXPECT_LE(bank2->x2, c.right);
    }
}

TEST_F(PrintSeikyuTest, SealByTheDialogAndTheStyle) {
    OnePageInvoice();
    Exec("update SYSTEM_INFO set SI_STAMP_LEFT = 1700, SI_STAMP_LEFT2 = 2500, SI_STAMP_TOP = 400, SI_STAMP_HEN = 200");
    // no picture file: nothing drawn, the document printed all the same
    PrintCanvas missing = Print(0, {1});
    EXPECT_TRUE(ok_);
    EXPECT_EQ(PictureCount(missing.document().pages[0]), 0);
    WriteSeal();
    struct Case { int style; bool kakuin; int count, left; } cases[] = {
        {0, true, 1, 1700}, {1, true, 1, 1700}, {2, true, 1, 2500}, {0, false, 0, 0}};
    for (const Case& c : cases) {
        PrintCanvas prev = Print(c.style, {1}, InvoiceTitle, c.kakuin);
        const PrintPage& p = prev.document().pages[0];
        ASSERT_EQ(PictureCount(p), c.count) << c.style;
        for (const PrintOp& op : p.ops)
            if (op.kind == PrintOpKind::Picture)
                EXPECT_EQ((QList<int>{op.x1, op.y1, op.x2, op.y2}), (QList<int>{c.left, 400, c.left + 200, 600}));
        // No text over the seal fills its cell: the company's lines leave
        // the seal showing around their characters.
        const QRect seal(c.left, 400, 200, 200);
        int over = 0;
        for (const PrintOp& op : p.ops)
            if (c.kakuin && op.kind == PrintOpKind::Text && QRect(QPoint(op.x1, op.y1), QPoint(op.x2, op.y2)).intersects(seal)) {
                ++over;
                EXPECT_TRUE(op.brush.clear) << op.text.toStdString();
            }
        if (c.kakuin) EXPECT_GT(over, 0) << c.style;  // the fixture's company lines reach the seal
    }
}

TEST_F(PrintSeikyuTest, ASealPictureThatIsNotSquareKeepsItsProportions) {
    // The picture is scaled to fit the seal's square and centred in it: a
    // wide picture fills the square's width, a tall one its height.
    OnePageInvoice();
    Exec("update SYSTEM_INFO set SI_STAMP_LEFT = 1700, SI_STAMP_LEFT2 = 2500, SI_STAMP_TOP = 400, SI_STAMP_HEN = 200");
    const TInvoiceSampleInput sampleFields{"請　求　書", "1500", "2400", "300", "200", 0};
    struct Case {
        const char* what;
        int style;
        bool sample;
        int width, height;  // of the picture
        QList<int> box;     // x1, y1, x2, y2 drawn
    } cases[] = {
        {"style 1, wide", 0, false, 400, 200, {1700, 450, 1900, 550}},
        {"style 2, wide", 1, false, 400, 200, {1700, 450, 1900, 550}},
        {"landscape, wide", 2, false, 400, 200, {2500, 450, 2700, 550}},
        {"style 1, tall", 0, false, 200, 400, {1750, 400, 1850, 600}},
        {"landscape, tall", 2, false, 150, 200, {2525, 400, 2675, 600}},
        {"style 1, square", 0, false, 300, 300, {1700, 400, 1900, 600}},
        {"sample 1, wide", 0, true, 400, 200, {1500, 350, 1700, 450}},
        {"sample 2, tall", 1, true, 200, 400, {1550, 300, 1650, 500}},
        {"sample 3, wide", 2, true, 400, 200, {2400, 350, 2600, 450}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(test::WriteRoundSealPicture(c.width, c.height)) << c.what;
        const auto draw = [&]() {
            if (!c.sample) return Print(c.style, {1});
            PrintCanvas sample(&fixed);
            DispatchReport(sample, InvoiceSampleRequest(c.style, sampleFields));
            return sample;
        };
        const PrintCanvas prev = draw();
        const PrintPage& p = prev.document().pages[0];
        ASSERT_EQ(PictureCount(p), 1) << c.what;
        for (const PrintOp& op : p.ops)
            if (op.kind == PrintOpKind::Picture)
                EXPECT_EQ((QList<int>{op.x1, op.y1, op.x2, op.y2}), c.box) << c.what;
    }
}

TEST_F(PrintSeikyuTest, SeveralInvoicesAndAMissingOne) {
    OnePageInvoice();
    AddInvoice(2, "0", "0", "0");
    PrintCanvas two = Print(0, {1, 2});
    EXPECT_TRUE(ok_);
    ASSERT_EQ(two.pageCount(), 2);
    EXPECT_TRUE(HasText(two.document().pages[1], "P. 1"));
    EXPECT_TRUE(HasText(two.document().pages[1], "ご請求金額"));
    // a deleted invoice ends the run: false, nothing shown
    PrintCanvas gone = Print(0, {1, 99});
    EXPECT_FALSE(ok_);
    EXPECT_FALSE(gone.shown());
    EXPECT_FALSE(gone.inDocument());
    // nothing ticked: an empty document is shown
    PrintCanvas none = Print(0, {});
    EXPECT_TRUE(ok_);
    EXPECT_TRUE(none.shown());
}

TEST_F(PrintSeikyuTest, AddresseeWithoutAddress) {
    OnePageInvoice();
    Exec("update SYSTEM_INFO set SI_TAK_IKBN = 1");
    Exec("update SEIKYU set SEI_TAK_ATENA2 = '工事部', SEI_TAK_ATENA4 = '四', SEI_TAK_ATENA5 = '五'");
    PrintCanvas prev = Print(0, {1});
    const QList<TextAt> t = Texts(prev.document().pages[0]);
    EXPECT_TRUE(t.contains(TextAt{170, 315, 50, "佐藤建設株式会社"}));
    EXPECT_TRUE(t.contains(TextAt{170, 370, 50, "工事部"}));
    EXPECT_TRUE(t.contains(TextAt{170, 430, 35, "御中"}));
    EXPECT_TRUE(t.contains(TextAt{170, 475, 35, "四"}));
    EXPECT_TRUE(t.contains(TextAt{170, 520, 35, "五"}));
    EXPECT_FALSE(HasText(prev.document().pages[0], "〒100-0005"));
}

// ---- samples ----

TEST_F(PrintSeikyuTest, GoldenSamplesFromTheFormsFields) {
    WriteSeal();
    dtSystem_Info.SI_TAX_RATE = Currency::fromRaw(1000);  // 0.1
    const char* names[] = {"seikyu_sample1.txt", "seikyu_sample2.txt", "seikyu_sample3.txt"};
    for (int style = 0; style < 3; ++style) {
        PrintCanvas prev(&fixed);
        const TPrintRequest r = InvoiceSampleRequest(style, {"御　請　求　書", "1500", "2400", "300", "200", 0});
        const int reports[] = {4, 5, 19};
        EXPECT_EQ(r.PrintReportNo, reports[style]);
        ASSERT_EQ(DispatchReport(prev, r), DispatchResult::Drawn);
        ASSERT_EQ(prev.pageCount(), 1);
        ExpectGolden(names[style], DumpDocument(prev.document()));
    }
}

TEST_F(PrintSeikyuTest, SampleSealAndAddresseeFollowTheUnsavedFields) {
    WriteSeal();
    struct Case { int style; QString left, left2, top, hen; int tak; int pictures; QList<int> box; } cases[] = {
        {0, "1500", "2400", "300", "200", 0, 1, {1500, 300, 1700, 500}},
        {2, "1500", "2400", "300", "200", 1, 1, {2400, 300, 2600, 500}},
        {1, "abc", "", "x", "150", 1, 1, {0, 0, 150, 150}},  // not numbers count as 0
        {0, "100", "", "100", "0", 0, 0, {}},                 // side 0: no seal
    };
    for (const Case& c : cases) {
        PrintCanvas prev(&fixed);
        DispatchReport(prev, InvoiceSampleRequest(c.style, {"請　求　書", c.left, c.left2, c.top, c.hen, c.tak}));
        const PrintPage& p = prev.document().pages[0];
        ASSERT_EQ(PictureCount(p), c.pictures) << c.style;
        for (const PrintOp& op : p.ops)
            if (op.kind == PrintOpKind::Picture) EXPECT_EQ((QList<int>{op.x1, op.y1, op.x2, op.y2}), c.box);
        const QList<TextAt> t = Texts(p);
        EXPECT_EQ(t.contains(TextAt{170, 280, 35, "〒XXX-XXXX"}), c.tak == 0);
        EXPECT_EQ(HasText(p, "東京都ＸＸ区ＸＸ町　１-２-３"), c.tak == 0);
        EXPECT_TRUE(t.contains(TextAt{170, c.tak == 1 ? 315 : 415, 50, "ＸＸＸＸ建設株式会社"}));
    }
}

// ---- address labels ----

TEST_F(PrintSeikyuTest, LabelsStartAtTheChosenPosition) {
    for (int i = 1; i <= 15; ++i) AddInvoice(i, "0", "0", "0");
    Exec("update SEIKYU set SEI_TAK_ATENA1 = '', SEI_TAK_ATENA2 = '', SEI_TAK_ATENA3 = '' where SEI_ID = 2");
    Exec("update SEIKYU set SEI_TAK_ATENA1 = '一', SEI_TAK_ATENA2 = '', SEI_TAK_ATENA3 = '三', "
         "SEI_TAK_POSTNO = '' where SEI_ID = 3");
    struct Case { QList<int> ids; int init; int pages; QList<QList<int>> postLines; } cases[] = {
        // 13 used: label 1 at the right label of row 7, labels 2 and 3 on sheet 2
        {{1, 2, 3}, 13, 2, {{0, 1084, 2441}, {1, 230, 155}}},
        // 15 labels from position 1: the fifteenth at position 1 of sheet 2
        {{1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 2, 1}, 0, 2, {{0, 230, 155}, {0, 1084, 2441}, {1, 230, 155}}},
    };
    for (const Case& c : cases) {
        PrintCanvas prev(&fixed);
        ASSERT_TRUE(PrintTakFormat01(prev, TakPrintRequest(2, c.ids, c.init), "SEIKYU"));
        ASSERT_EQ(prev.pageCount(), c.pages);
        for (const QList<int>& at : c.postLines) {
            const QList<TextAt> t = Texts(prev.document().pages[at[0]]);
            EXPECT_TRUE(t.contains(TextAt{at[1], at[2], 35, "〒100-0005"})) << at[0] << " " << at[1] << " " << at[2];
            EXPECT_TRUE(t.contains(TextAt{at[1], at[2] + 40, 35, "東京都千代田区丸の内２-２"}));
            EXPECT_TRUE(t.contains(TextAt{at[1], at[2] + 80, 35, "丸の内ビル３Ｆ"}));
        }
    }
    // names fill the name lines without gaps; an empty postcode draws nothing
    PrintCanvas prev(&fixed);
    ASSERT_TRUE(PrintTakFormat01(prev, TakPrintRequest(2, {3}, 0), "SEIKYU"));
    QList<TextAt> t;
    for (const TextAt& x : Texts(prev.document().pages[0]))
        if (!x.text.isEmpty()) t << x;
    EXPECT_EQ(t, (QList<TextAt>{{230, 195, 35, "東京都千代田区丸の内２-２"},
                                {230, 235, 35, "丸の内ビル３Ｆ"},
                                {230, 275, 35, "一"},
                                {230, 315, 35, "三"}}));
    // a deleted invoice: false, nothing shown
    PrintCanvas gone(&fixed);
    EXPECT_FALSE(PrintTakFormat01(gone, TakPrintRequest(2, {1, 77}, 0), "SEIKYU"));
    EXPECT_FALSE(gone.shown());
}
