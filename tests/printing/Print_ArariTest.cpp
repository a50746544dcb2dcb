// Ledger amount layouts on fixture requests, measured with the fixed
// measurer: a golden dump of one page per layout, then rows per page, page
// breaks, the heading lines and the amount texts as tables.
//
// DOVRA_UPDATE_GOLDEN=1 rewrites the golden files (look at the diff).
#include "platform/print/PageDump.h"
#include "printing/Print_Arari.h"
#include "tests/support/PrintPageTexts.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace dovra;
using test::ExpectGolden;
using test::TextAt;
using test::Texts;
using test::Dated;

namespace {

using test::fixed;

TLedgerPeriod Period(const QString& fy, const QString& fm, const QString& ty, const QString& tm) {
    return {fy, fm, ty, tm};
}

// Month rows "2022/01".. and a totals row; column `monthCol` and `amountCol`
// filled, the others empty, `cols` columns in all.
TPrintRows MonthRows(int months, int cols, int monthCol, int amountCol) {
    TPrintRows rows;
    for (int i = 0; i < months; ++i) {
        QStringList r;
        for (int c = 0; c < cols; ++c) r << QString();
        r[monthCol] = QStringLiteral("%1/%2").arg(2022 + i / 12).arg(i % 12 + 1, 2, 10, QLatin1Char('0'));
        r[amountCol] = QString::number((i + 1) * 1000);
        rows << r;
    }
    return rows;
}

// The texts of the table rows (y 650 and below) of a page.
QList<TextAt> RowTexts(const PrintPage& page) {
    QList<TextAt> out;
    for (const TextAt& t : Texts(page))
        if (t.y >= 650) out << t;
    return out;
}

}  // namespace

TEST(Print_Arari, GoldenPagesOfEachLayout) {
    {
        // Worker payments: three months and the total row.
        TPrintRows rows = {{"2024/04", "120000", "12000", "132000"},
                           {"2024/05", "0", "", ""},
                           {"2024/06", "98765.5", "9876", "108641"},
                           {" 合 計", "218765.5", "21876", "240641"}};
        PrintCanvas prev(&fixed);
        PrintArariFormat01(prev, Dated(SupplierPaymentsPrintRequest("山田工業", Period("2024", "04", "2024", "06"), rows)),
                           "SUPPLIER");
        ExpectGolden("arari_supplier.txt", DumpDocument(prev.document()));
    }
    {
        TPrintRows rows = {{"", "2024/04", "500000"}, {"", " 合 計", "500000"}};
        PrintCanvas prev(&fixed);
        PrintArariFormat02(prev, Dated(KoujiSalesPrintRequest("市民会館改修工事", true, Period("2024", "04", "2024", "04"), rows)),
                           "KOUJI");
        ExpectGolden("arari_kouji.txt", DumpDocument(prev.document()));
    }
    {
        TPrintRows rows = {{"0", "3", "駅前再開発ビル新築工事（第二期）北棟", "2500000"},
                           {"0", "0", "***", "30000"},
                           {"0", "", " 合 計", "2530000"}};
        PrintCanvas prev(&fixed);
        PrintArariFormat03(prev, Dated(CustJobSalesPrintRequest("株式会社佐藤建設", "2024/05", rows)), "CUST3");
        ExpectGolden("arari_cust3.txt", DumpDocument(prev.document()));
    }
}

TEST(Print_Arari, FortyThreeRowsMakePagesOf21_21_1) {
    // Goods sales: 42 months and the total row.
    TPrintRows rows = MonthRows(42, 2, 0, 1);
    rows << QStringList{" 合 計", "903000"};
    PrintCanvas prev(&fixed);
    PrintArariFormat01(prev, Dated(GoodsSalesPrintRequest("足場材", Period("2022", "01", "2025", "06"), rows)), "GOODS");
    ASSERT_EQ(prev.pageCount(), 3);
    EXPECT_TRUE(prev.shown());
    EXPECT_FALSE(prev.inDocument());
    struct PageCase { int rows; QString first, last; int lastY; } pages[] = {
        {21, "2022/01", "2023/09", 2650},
        {21, "2023/10", "2025/06", 2650},
        {1, " 合 計", " 合 計", 650},
    };
    for (int p = 0; p < 3; ++p) {
        const PrintPage& page = prev.document().pages[p];
        const QList<TextAt> rowTexts = RowTexts(page);
        ASSERT_EQ(rowTexts.size(), pages[p].rows * 2) << p;
        EXPECT_EQ(rowTexts.first().text, pages[p].first) << p;
        EXPECT_EQ(rowTexts.first().y, 650) << p;
        EXPECT_EQ(rowTexts[rowTexts.size() - 2].text, pages[p].last) << p;
        EXPECT_EQ(rowTexts.last().y, pages[p].lastY) << p;
        // Every page has the full heading with its own number.
        const QList<TextAt> all = Texts(page);
        EXPECT_TRUE(all.contains(TextAt{1600, 150, 35, QStringLiteral("P. %1").arg(p + 1)})) << p;
        EXPECT_TRUE(all.contains(TextAt{200, 200, 35, "品名台帳（売上情報）"})) << p;
        EXPECT_TRUE(all.contains(TextAt{220, 300, 35, "品名：　足場材"})) << p;
        EXPECT_TRUE(all.contains(TextAt{220, 400, 35, "期間：　2022年01月～2025年06月"})) << p;
        EXPECT_TRUE(all.contains(TextAt{1600, 200, 35, "印刷日：2025/04/01"})) << p;
    }
    // The 21st row of page 1: month centred in 200..750, amount against 1340.
    const QList<TextAt> first = RowTexts(prev.document().pages[0]);
    EXPECT_EQ(first[40], (TextAt{475 - 61, 2650, 35, "2023/09"}));
    EXPECT_EQ(first[41], (TextAt{1340 - 105, 2650, 35, "21,000"}));
}

TEST(Print_Arari, EmptyGridPrintsOnePageWithHeadingAndTable) {
    PrintCanvas prev(&fixed);
    PrintArariFormat02(prev, Dated(CustSalesPrintRequest("", Period("2024", "04", "2024", "04"), {})), "CUST");
    ASSERT_EQ(prev.pageCount(), 1);
    EXPECT_TRUE(prev.shown());
    const PrintPage& page = prev.document().pages[0];
    EXPECT_TRUE(RowTexts(page).isEmpty());
    int lines = 0;
    for (const PrintOp& op : page.ops) lines += op.kind == PrintOpKind::Line;
    EXPECT_EQ(lines, 1 + 22 + 1);  // divider, 22 row lines, line under the title
    EXPECT_TRUE(Texts(page).contains(TextAt{220, 300, 35, "顧客名：　"}));
}

TEST(Print_Arari, TableGeometryOfTheThreeLayouts) {
    struct Case {
        const char* kind;
        void (*format)(PrintCanvas&, const TPrintRequest&, const QString&);
        int right, divider;
    } cases[] = {
        {"SUPPLIER", &PrintArariFormat01, 1350, 750},
        {"CUST", &PrintArariFormat02, 1080, 640},
        {"CUST3", &PrintArariFormat03, 1280, 940},
    };
    for (const auto& c : cases) {
        PrintCanvas prev(&fixed);
        c.format(prev, TPrintRequest(), c.kind);
        ASSERT_EQ(prev.pageCount(), 1) << c.kind;
        const PrintPage& page = prev.document().pages[0];
        const PrintOp& rect = page.ops[0];
        EXPECT_EQ(rect.kind, PrintOpKind::Rect) << c.kind;
        EXPECT_EQ(QList<int>({rect.x1, rect.y1, rect.x2, rect.y2}), QList<int>({200, 500, c.right, 2700})) << c.kind;
        EXPECT_EQ(QList<int>({page.ops[1].x1, page.ops[1].y1, page.ops[1].x2, page.ops[1].y2}),
                  QList<int>({c.divider, 500, c.divider, 2700}))
            << c.kind;
        EXPECT_EQ(page.ops[23].y1, 2600) << c.kind;  // the last row line
        EXPECT_EQ(page.ops[23].x2, c.right) << c.kind;
    }
    // A kind the layout does not know draws nothing.
    PrintCanvas prev(&fixed);
    PrintArariFormat01(prev, TPrintRequest(), "CUST");
    EXPECT_EQ(prev.pageCount(), 0);
    EXPECT_FALSE(prev.shown());
}

TEST(Print_Arari, AmountTexts) {
    struct Case { QString cell, printed; } cases[] = {
        {"1234567", "1,234,567"}, {"-5000", "-5,000"}, {"1234.5", "1,234.5"}, {"999", "999"},
        {"0", "0"}, {"", "0"}, {"abc", "0"}, {"1,000", "0"},  // separators are not a plain number
    };
    TPrintRows rows;
    for (const auto& c : cases) rows << QStringList{"2024/01", c.cell};
    PrintCanvas prev(&fixed);
    PrintArariFormat01(prev, SupplierPaymentsPrintRequest("x", {}, rows), "SUPPLIER");
    const QList<TextAt> texts = RowTexts(prev.document().pages[0]);
    ASSERT_EQ(texts.size(), 2 * static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(texts[2 * i + 1].text, cases[i].printed) << cases[i].cell.toStdString();
        EXPECT_EQ(texts[2 * i + 1].x + fixed.textWidth(PrintFont(), cases[i].printed), 1340);
    }
}

TEST(Print_Arari, HeadingLines) {
    EXPECT_EQ(LedgerPeriodLine(Period("2024", "04", "2024", "04")), "期間：　2024年04月");
    EXPECT_EQ(LedgerPeriodLine(Period("2024", "4", "2025", "3")), "期間：　2024年4月～2025年3月");
    EXPECT_EQ(LedgerPeriodLine(Period("2024", "04", "2025", "04")), "期間：　2024年04月～2025年04月");

    struct Case { bool kancho; QString line; } cases[] = {{true, "区　 分：　（ 官庁 ）"}, {false, "区　 分：　（ 民間 ）"}};
    for (const auto& c : cases) {
        PrintCanvas prev(&fixed);
        PrintArariFormat02(prev, KoujiSalesPrintRequest("工事A", c.kancho, Period("2024", "01", "2024", "02"), {}), "KOUJI");
        EXPECT_TRUE(Texts(prev.document().pages[0]).contains(TextAt{220, 350, 35, c.line}));
    }
    // The customer's ledger has no category line.
    PrintCanvas prev(&fixed);
    PrintArariFormat02(prev, CustSalesPrintRequest("顧客A", Period("2024", "01", "2024", "02"), {}), "CUST");
    for (const TextAt& t : Texts(prev.document().pages[0])) EXPECT_NE(t.y, 350);
}

TEST(Print_Arari, JobNamesOfTheBreakdownAreCutAfter16Characters) {
    struct Case { QString name, printed; } cases[] = {
        {"一二三四五六七八九十一二三四五六七八九十", "一二三四五六七八九十一二三四五六･･･"},
        {"一二三四五六七八九十一二三四五六", "一二三四五六七八九十一二三四五六"},
        {"***", "***"},
    };
    TPrintRows rows;
    for (const auto& c : cases) rows << QStringList{"0", "1", c.name, "100"};
    PrintCanvas prev(&fixed);
    PrintArariFormat03(prev, CustJobSalesPrintRequest("顧客", "2024/05", rows), "CUST3");
    const QList<TextAt> texts = RowTexts(prev.document().pages[0]);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(texts[2 * i], (TextAt{210, 650 + 100 * static_cast<int>(i), 30, cases[i].printed}));
        EXPECT_EQ(texts[2 * i + 1].height, 35);
    }
    EXPECT_TRUE(Texts(prev.document().pages[0]).contains(TextAt{220, 400, 35, "2024/05 月分"}));
}

TEST(Print_Arari, AnExceptionReachesTheCallerWithTheDocumentEnded) {
    PrintCanvas prev(&fixed);
    TPrintRequest r = CustSalesPrintRequest("x", {}, MonthRows(3, 4, 2, 3));
    prev.setShowHandler([] { throw std::runtime_error("shown"); });
    EXPECT_THROW(PrintArariFormat02(prev, r, "CUST"), std::runtime_error);
    EXPECT_FALSE(prev.inDocument());
}
