// The list prints (reports 10, 11, 12, 13, 14, 17) on fixture requests with
// the fixed measurer (full width = height, half width = height / 2): a
// golden dump per layout, then page breaks, cut and wrap thresholds,
// amounts and the condition lines as tables.
//
// DOVRA_UPDATE_GOLDEN=1 rewrites the golden files (look at the diff).
#include "platform/print/PageDump.h"
#include "printing/PrevSub.h"
#include "printing/Print_LIST.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/PrintPageTexts.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

using namespace dovra;
using test::ExpectGolden;
using test::TextAt;
using test::Texts;
using test::HasText;
using test::FindText;
using test::Dated;
using test::Row;
using test::SeikyuRow;
using test::SagyoRow;

namespace {

using test::fixed;
// Texts of the table body (y 500 and below).
QList<TextAt> BodyTexts(const PrintPage& page) {
    QList<TextAt> out;
    for (const TextAt& t : Texts(page))
        if (t.y >= 500) out << t;
    return out;
}

TSagyoNames FakeNames(int id) {
    return {QStringLiteral("山田　鈴木　"), QStringLiteral("型枠工%1　").arg(id)};
}

TMonthListConditions SeikyuConditions() {
    TMonthListConditions c;
    c.fromYear = "2025";
    c.fromMonth = "04";
    c.toYear = "2025";
    c.toMonth = "06";
    c.kigoIndex = 0;
    c.shimebi = "末日";
    c.totalLabel = "請求金額合計：  3,702,351 円";
    return c;
}

}  // namespace

TEST(Print_LIST, GoldenPagesOfEachLayout) {
    {
        TPrintRows rows = {SeikyuRow("202504 001", "株式会社佐藤建設", "市民会館改修工事", "1234567.5", "一括請求"),
                           SeikyuRow("202504 002-01", "北工務店", "駅前再開発ビル新築工事", "2467784",
                                     "前回分の差額を含む。次回請求で調整予定"),
                           SeikyuRow("202504 003", "山田工業", "*****", "0")};
        PrintCanvas prev(&fixed);
        ASSERT_TRUE(PrintListSeikyu(prev, Dated(SeikyuListRequest(rows, SeikyuConditions()))));
        ExpectGolden("list_seikyu.txt", DumpDocument(prev.document()));
    }
    {
        TYoteiListConditions c{"2025", "05", "入金予定合計：  1,234,567 円", true};
        TPrintRows rows = {{"(05/31) 株式会社佐藤建設", "", "", "", "", "", "1234567"},
                           {"　市民会館改修工事", "", "", "", "", "", "1234567"},
                           {"　計", "0", "0", "0", "0", "0", "1234567"}};
        PrintCanvas prev(&fixed);
        ASSERT_TRUE(PrintListNyukinYotei(prev, Dated(NyukinYoteiListRequest(rows, c))));
        ExpectGolden("list_nyukinyotei.txt", DumpDocument(prev.document()));
    }
    {
        TPrintRows rows = {SagyoRow(7, "市民会館改修工事", "3階東側"), SagyoRow(8, "駅前再開発ビル新築工事",
                                                                              "北棟屋上の防水工事と排水溝の清掃および点検作業")};
        PrintCanvas prev(&fixed);
        ASSERT_TRUE(PrintListSagyoWith(prev, Dated(SagyoListRequest(rows, "2025/04/14", "月")), &FakeNames));
        ExpectGolden("list_sagyo.txt", DumpDocument(prev.document()));
    }
    {
        TPrintRows rows = {Row(12, {{0, "7"}, {1, "2025/04/14"}, {2, "W7"}, {3, "市民会館改修工事"},
                                    {4, "佐藤建設"}, {5, "北工務店"}, {6, "型枠"}, {7, "08:00"}, {8, "17:00"},
                                    {10, "型枠解体"}, {11, "山田／鈴木"}})};
        PrintCanvas prev(&fixed);
        ASSERT_TRUE(PrintListSagyoRireki(
            prev, Dated(SagyoRirekiListRequest(rows, "作業日：2025/04/01 ～ 2025/04/30　工事名：市民"))));
        ExpectGolden("list_sagyorireki.txt", DumpDocument(prev.document()));
    }
    {
        TMonthListConditions c;
        c.fromYear = "2025";
        c.fromMonth = "04";
        c.kigoIndex = 1;
        c.shimebi = "20日";
        c.totalLabel = "支払金額合計：  550,000 円";
        TPrintRows rows = {Row(13, {{4, "S202504-001"}, {5, "2025/04"}, {6, "20日"}, {7, "山田工業"}, {8, "外注"},
                                    {9, "550000"}, {10, "2025/04/20"}, {11, "2025/04/25"},
                                    {12, "振込手数料は先方負担。端数は翌月に繰り越す"}})};
        PrintCanvas prev(&fixed);
        ASSERT_TRUE(PrintListShiharai(prev, Dated(ShiharaiListRequest(rows, c))));
        ExpectGolden("list_shiharai.txt", DumpDocument(prev.document()));
    }
    {
        TYoteiListConditions c{"2025", "05", "振込予定合計：  80,000 円", false};
        TPrintRows rows = {{"(05/25) 山田工業", "", "", "", "", "80000", ""}};
        PrintCanvas prev(&fixed);
        ASSERT_TRUE(PrintListShiharaiYotei(prev, Dated(ShiharaiYoteiListRequest(rows, c))));
        ExpectGolden("list_shiharaiyotei.txt", DumpDocument(prev.document()));
    }
}

TEST(Print_LIST, FourteenRowsFitAPageTheFifteenthStartsPageTwo) {
    for (int count : {14, 15, 28, 29}) {
        TPrintRows rows;
        for (int i = 1; i <= count; ++i) rows << SagyoRow(i, QStringLiteral("工事%1").arg(i), "現場");
        PrintCanvas prev(&fixed);
        PrintListSagyoWith(prev, Dated(SagyoListRequest(rows, "2025/04/14", "月")), &FakeNames);
        const int pages = (count + 13) / 14;
        ASSERT_EQ(prev.pageCount(), pages) << count;
        EXPECT_TRUE(prev.shown());
        for (int p = 0; p < pages; ++p) {
            const PrintPage& page = prev.document().pages[p];
            EXPECT_EQ(FindText(page, QStringLiteral("P. %1").arg(p + 1)), (TextAt{2500, 150, 35, QStringLiteral("P. %1").arg(p + 1)}));
            EXPECT_TRUE(HasText(page, "作業一覧")) << p;
            EXPECT_TRUE(HasText(page, "作業日：2025/04/14 (月)")) << p;
            EXPECT_TRUE(HasText(page, "工 事 名")) << p;
            // first row of the page in band 500..600, line 1 at 510
            EXPECT_EQ(FindText(page, QStringLiteral("工事%1").arg(p * 14 + 1)).y, 510) << count << " " << p;
        }
        // the last row of a full page lies in band 1800..1900
        EXPECT_EQ(FindText(prev.document().pages[0], "工事14").y, 1810);
    }
}

TEST(Print_LIST, WorkListCutsCellsLongerThan25Characters) {
    const QString c25 = QString(25, QChar(u'あ'));
    const QString c26 = QString(26, QChar(u'あ'));
    struct Case {
        QString place, printed;
        int height;  // 1110..1800 is 690 wide: 28 full-width characters of 35 do not fit
    } cases[] = {
        {"3階東側", "3階東側", 35},
        {c25, c25, 27},                                       // 25 × 27 = 675 < 690
        {c26, c25 + "･･･", 26},                              // 25 full + 3 half: 26.5 × 26 = 689
    };
    for (const Case& c : cases) {
        PrintCanvas prev(&fixed);
        PrintListSagyoWith(prev, Dated(SagyoListRequest({SagyoRow(1, "工事", c.place)}, "2025/04/14", "月")), &FakeNames);
        const TextAt t = FindText(prev.document().pages[0], c.printed);
        EXPECT_EQ(t.x, 1110) << c.place.toStdString();
        EXPECT_EQ(t.height, c.height) << c.place.toStdString();
        EXPECT_EQ(t.y, 510 + (35 - c.height) / 2) << c.place.toStdString();
    }
}

TEST(Print_LIST, InvoiceJobNameWrapsAtHeight35OrAt30) {
    // 1160..1550 is 390 wide: 11 full-width characters of 35 fit (385).
    struct Case {
        int chars;
        int height;     // of the drawn lines
        int firstY;     // y of the first line
        int lines;
        int printedChars;  // what fits the band's rows
    } cases[] = {
        {11, 35, 550, 1, 11},  // fits: one line at T + 50
        {12, 35, 515, 2, 12},  // height 32 would fit (dy 1): wrapped at 35 from T + 15
        {20, 35, 515, 2, 20},  // height 19 (dy 8)
        {30, 30, 510, 2, 26},  // height 12 (dy 11): wrapped at 30 from T + 10, 13 a line, two rows in the band
    };
    for (const Case& c : cases) {
        const QString name(c.chars, QChar(u'工'));
        PrintCanvas prev(&fixed);
        PrintListSeikyu(prev, Dated(SeikyuListRequest({SeikyuRow("1", "客", name, "1")}, SeikyuConditions())));
        QList<TextAt> job;
        for (const TextAt& t : BodyTexts(prev.document().pages[0]))
            if (t.x == 1160) job << t;
        ASSERT_EQ(job.size(), c.lines) << c.chars;
        EXPECT_EQ(job[0].y, c.firstY) << c.chars;
        EXPECT_EQ(job[0].height, c.height) << c.chars;
        QString joined;
        for (const TextAt& t : job) joined += t.text;
        EXPECT_EQ(joined, name.left(c.printedChars)) << c.chars;
    }
}

TEST(Print_LIST, AmountsAreReadAsCurrency) {
    struct Case {
        QString cell, printed;
    } cases[] = {
        {"1234567", "1,234,567"},  {"1234567.5", "1,234,567.5"}, {"1,234,567", "1,234,567"},
        {"", "0"},                 {"0", "0"},                   {"abc", "0"},
        {"-2500", "-2,500"},       {"0.25", "0.25"},
        // A total the list could not sum is printed as the list shows it (it was printed as 0).
        {"桁オーバー", "桁オーバー"},
    };
    for (const Case& c : cases) EXPECT_EQ(ListAmountText(c.cell), c.printed) << c.cell.toStdString();

    // Invoice list: right-aligned against 1760 (half-width digits are 17.5 wide at 35).
    PrintCanvas prev(&fixed);
    PrintListSeikyu(prev, Dated(SeikyuListRequest({SeikyuRow("1", "客", "工事", "98765.5")}, SeikyuConditions())));
    const TextAt amount = FindText(prev.document().pages[0], "98,765.5");
    EXPECT_EQ(amount.y, 550);
    EXPECT_EQ(amount.x + fixed.textWidth(PrintFont{QStringLiteral("ＭＳ Ｐゴシック"), 35}, "98,765.5"), 1760);

    // Expected receipts: empty and zero cells print "0"; 1234567 against 1520.
    PrintCanvas prev2(&fixed);
    PrintListNyukinYotei(prev2, Dated(NyukinYoteiListRequest({{"客", "1234567", "", "0", "", "", ""}},
                                                              TYoteiListConditions{"2025", "05", "", false})));
    QList<TextAt> cells = BodyTexts(prev2.document().pages[0]);
    ASSERT_EQ(cells.size(), 7);
    EXPECT_EQ(cells[1].text, "1,234,567");
    EXPECT_EQ(cells[1].x + fixed.textWidth(PrintFont{QStringLiteral("Meiryo UI"), 35}, "1,234,567"), 1520);
    for (int i = 2; i < 7; ++i) EXPECT_EQ(cells[i].text, "0") << i;
}

// Figures and codes too wide for their columns are printed smaller inside
// them: a ten-digit invoice amount between 1560 and 1760, a long code
// between 210 and 450 (the next column's cell would cover what ran over).
TEST(Print_LIST, WideCodesAndAmountsShrinkIntoTheirColumns) {
    const QString code = "202612 0145-01 X";  // 16 half-width characters: 280 wide at 35
    PrintCanvas prev(&fixed);
    PrintListSeikyu(prev, Dated(SeikyuListRequest({SeikyuRow(code, "客", "工事", "2760183936")}, SeikyuConditions())));
    const PrintPage& page = prev.document().pages[0];
    const TextAt amount = FindText(page, "2,760,183,936");
    const int amountWidth = fixed.textWidth(PrintFont{QStringLiteral("ＭＳ Ｐゴシック"), amount.height}, amount.text);
    EXPECT_LT(amount.height, 35);
    EXPECT_GE(amount.x, 1560);
    EXPECT_EQ(amount.x + amountWidth, 1760);
    const TextAt c = FindText(page, code);
    EXPECT_EQ(c.x, 210);
    EXPECT_LT(c.height, 35);
    EXPECT_LE(c.x + fixed.textWidth(PrintFont{QStringLiteral("ＭＳ Ｐゴシック"), c.height}, c.text), 450);

    // Expected receipts: an amount of twelve digits stays inside 1310-1520.
    PrintCanvas prev2(&fixed);
    PrintListNyukinYotei(prev2, Dated(NyukinYoteiListRequest({{"客", "123456789012", "", "0", "", "", ""}},
                                                              TYoteiListConditions{"2025", "05", "", false})));
    const TextAt wide = FindText(prev2.document().pages[0], "123,456,789,012");
    EXPECT_GE(wide.x, 1310);
    EXPECT_EQ(wide.x + fixed.textWidth(PrintFont{QStringLiteral("Meiryo UI"), wide.height}, wide.text), 1520);
}

TEST(Print_LIST, ConditionLines) {
    struct Case {
        TMonthListConditions c;
        QString line1;
    } seikyu[] = {
        {{"2025", "04", "", "", 0, "", "合計"}, "請求年月：2025年04月"},
        {{"2025", "04", "2025", "06", 0, "", "合計"}, "請求年月：2025年04月 ～ 2025年06月"},
        {{"2025", "04", "2025", "", 1, "", "合計"}, "請求年月：2025年04月 以降"},
        {{"2025", "04", "", "", 2, "20日", "合計"}, "請求年月：2025年04月 以前     20日締め"},
    };
    for (const Case& c : seikyu) {
        PrintCanvas prev(&fixed);
        PrintListSeikyu(prev, Dated(SeikyuListRequest({}, c.c)));
        const PrintPage& page = prev.document().pages[0];
        EXPECT_EQ(FindText(page, c.line1), (TextAt{220, 300, 35, c.line1}));
        EXPECT_EQ(FindText(page, "合計"), (TextAt{220, 350, 35, "合計"}));
        EXPECT_EQ(FindText(page, "印刷日：2025/04/01"), (TextAt{2500, 200, 35, "印刷日：2025/04/01"}));
    }
    TMonthListConditions shr{"2025", "04", "", "", 2, "末日", "支払合計"};
    PrintCanvas prev(&fixed);
    PrintListShiharai(prev, Dated(ShiharaiListRequest({}, shr)));
    EXPECT_TRUE(HasText(prev.document().pages[0], "支払年月：2025年04月 以前     末日締め"));

    PrintCanvas yotei(&fixed);
    PrintListNyukinYotei(yotei, Dated(NyukinYoteiListRequest({}, {"2025", "05", "計", true})));
    EXPECT_TRUE(HasText(yotei.document().pages[0], "入金予定年月：2025年05月"));
    EXPECT_TRUE(HasText(yotei.document().pages[0], "（入金予定日）請求先計／工事明細 "));
    PrintCanvas plain(&fixed);
    PrintListNyukinYotei(plain, Dated(NyukinYoteiListRequest({}, {"2025", "05", "計", false})));
    EXPECT_TRUE(HasText(plain.document().pages[0], "（入金予定日）請求先"));
}

TEST(Print_LIST, ExpectedReceiptsRowFonts) {
    TPrintRows rows = {{"(05/31) 株式会社佐藤建設", "1"}, {"　市民会館改修工事", "1"}, {"佐藤建設　計", "1"}};
    struct Case {
        bool detail;
        QString family[3];
        bool boldItalic[3];
    } cases[] = {
        {true, {"Meiryo UI", "ＭＳ Ｐ明朝", "Meiryo UI"}, {true, false, false}},
        {false, {"Meiryo UI", "Meiryo UI", "Meiryo UI"}, {false, false, false}},
    };
    for (const Case& c : cases) {
        PrintCanvas prev(&fixed);
        PrintListNyukinYotei(prev, Dated(NyukinYoteiListRequest(rows, {"2025", "05", "", c.detail})));
        int row = 0;
        for (const PrintOp& op : prev.document().pages[0].ops) {
            if (op.kind != PrintOpKind::Text || op.x1 != 210 || op.y1 < 500) continue;
            EXPECT_EQ(op.font.family, c.family[row]) << row;
            EXPECT_EQ(op.font.bold && op.font.italic, c.boldItalic[row]) << row;
            ++row;
        }
        EXPECT_EQ(row, 3);
    }
}

TEST(Print_LIST, HistoryPrintsTheSlipCodeInParenthesesUnderTheDate) {
    TPrintRows rows = {Row(12, {{1, "2025/04/14"}, {2, "W12"}, {3, "工事"}})};
    PrintCanvas prev(&fixed);
    PrintListSagyoRireki(prev, Dated(SagyoRirekiListRequest(rows, "条件")));
    const PrintPage& page = prev.document().pages[0];
    EXPECT_EQ(FindText(page, "2025/04/14").y, 510);
    EXPECT_EQ(FindText(page, " (W12)"), (TextAt{210, 550, 35, " (W12)"}));
    EXPECT_EQ(FindText(page, "条件"), (TextAt{220, 330, 35, "条件"}));
}

TEST(Print_LIST, PlaceholderRowIsPrinted) {
    TPrintRows rows = {Row(21, {{11, "データはありません"}})};
    PrintCanvas prev(&fixed);
    PrintListSeikyu(prev, Dated(SeikyuListRequest(rows, SeikyuConditions())));
    EXPECT_EQ(FindText(prev.document().pages[0], "データはありません").y, 550);
}

// The work list reads the worker and item names of each slip from the database.
class Print_LISTDb : public test::DataRootFixture {};

TEST_F(Print_LISTDb, WorkListReadsWorkerAndItemNames) {
    Exec("INSERT INTO MASTER_SUPPLIER (SM_ID, SM_CODE, SM_NAME) VALUES (1, '1', '山田')");
    Exec("INSERT INTO MASTER_SUPPLIER (SM_ID, SM_CODE, SM_NAME) VALUES (2, '2', '鈴木')");
    Exec("INSERT INTO MASTER_GOODS (GM_ID, GM_CODE, GM_NAME) VALUES (5, '5', '型枠工')");
    Exec("INSERT INTO SAGYO (SGY_ID, SGY_DENPYO_CODE, SGY_KMID) VALUES (7, '7', 0)");
    Exec("INSERT INTO SAGYO_SUPPLIER (SGYS_SGYID, SGYS_SMID, SGYS_SORT) VALUES (7, 2, 2)");
    Exec("INSERT INTO SAGYO_SUPPLIER (SGYS_SGYID, SGYS_SMID, SGYS_SORT) VALUES (7, 1, 1)");
    Exec("INSERT INTO SAGYO_URIAGE (SGYU_SGYID, SGYU_RENBAN, SGYU_GMID, SGYU_SORT) VALUES (7, 1, 5, 1)");
    PrintCanvas prev(&fixed);
    ASSERT_TRUE(PrintListSagyo(prev, Dated(SagyoListRequest({SagyoRow(7, "工事", "現場"), SagyoRow(99, "工事2", "")},
                                                            "2025/04/14", "月"))));
    const PrintPage& page = prev.document().pages[0];
    EXPECT_EQ(FindText(page, "山田　鈴木　"), (TextAt{1810, 510, 35, "山田　鈴木　"}));
    EXPECT_EQ(FindText(page, "型枠工　"), (TextAt{1810, 550, 35, "型枠工　"}));
}

TEST(Print_LIST, ReportTableRunsEachListLayout) {
    const TPrintRows rows = {Row(21, {{0, "1"}, {1, "x"}})};
    const TPrintRequest requests[] = {
        SeikyuListRequest(rows, {}), NyukinYoteiListRequest(rows, {}), SagyoRirekiListRequest(rows, "c"),
        ShiharaiListRequest(rows, {}), ShiharaiYoteiListRequest(rows, {})};
    const int numbers[] = {10, 11, 13, 14, 17};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(requests[i].PrintReportNo, numbers[i]);
        PrintCanvas prev(&fixed);
        EXPECT_EQ(DispatchReport(prev, requests[i]), DispatchResult::Drawn) << numbers[i];
        EXPECT_EQ(prev.pageCount(), 1) << numbers[i];
        EXPECT_EQ(prev.document().pages[0].orientation, PaperOrientation::Landscape) << numbers[i];
        EXPECT_TRUE(prev.shown()) << numbers[i];
    }
}
