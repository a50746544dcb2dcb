// The recording canvas, the line breaker and the page dump, measured with the
// fixed measurer (full width = font height, half width = half of it).
#include "platform/print/LineBreak.h"
#include "platform/print/PageDump.h"
#include "platform/print/PrintCanvas.h"
#include "tests/support/PrintPageTexts.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestJpegs.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace dovra;

namespace {

using test::fixed;
using test::TextAt;
using test::Texts;
using test::TextsOf;

}  // namespace

TEST(FixedMeasurer, FullAndHalfWidthCharacters) {
    PrintFont f;
    f.height = 35;
    struct Case { QString text; int width; } cases[] = {
        {"", 0}, {"ABC", 52},            // 3 half: 3 * 17.5 = 52.5, cut
        {"ＡＢＣ", 105}, {"顧客台帳", 140},
        {"ｱｲｳ", 52},                     // half-width katakana
        {"1,234", 87}, {"年月 A", 105},  // 2 full + 2 half = 3 full
        {QString::fromUtf8("𠮷"), 35},  // one surrogate pair, one character
    };
    for (const auto& c : cases) EXPECT_EQ(fixed.textWidth(f, c.text), c.width) << c.text.toStdString();
    EXPECT_EQ(fixed.cellHeight(f), 35);
}

TEST(PrintCanvas, PagesOrientationAndCount) {
    PrintCanvas c(&fixed);
    EXPECT_EQ(c.pageCount(), 0);
    c.setOrientation(PaperOrientation::Landscape);
    c.beginDoc();
    EXPECT_EQ(c.paperWidth(), 2970);
    EXPECT_EQ(c.paperHeight(), 2100);
    c.textOut(10, 20, "a");
    c.newPage();
    c.newPage();
    c.endDoc();
    EXPECT_FALSE(c.inDocument());
    ASSERT_EQ(c.pageCount(), 3);
    EXPECT_EQ(c.document().pages[0].ops.size(), 1);
    EXPECT_EQ(c.document().pages[2].width(), 2970);
    EXPECT_THROW(c.textOut(0, 0, "x"), std::logic_error);

    // A new document drops the old one; the default is portrait.
    PrintCanvas p(&fixed);
    p.beginDoc();
    p.endDoc();
    EXPECT_EQ(p.pageCount(), 1);
    EXPECT_EQ(p.document().pages[0].height(), 2970);
}

TEST(PrintCanvas, DocScopeEndsTheDocumentOnException) {
    PrintCanvas c(&fixed);
    try {
        PrintDocScope scope(c);
        c.textOut(0, 0, "x");
        throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(c.inDocument());
    EXPECT_EQ(c.pageCount(), 1);
    EXPECT_FALSE(c.shown());
}

TEST(PrintCanvas, ShowCallsTheHandler) {
    PrintCanvas c(&fixed);
    int calls = 0;
    c.setShowHandler([&] { ++calls; });
    c.show();
    EXPECT_TRUE(c.shown());
    EXPECT_EQ(calls, 1);
}

TEST(PrintCanvas, RecordsTextCellsLinesAndRectanglesWithState) {
    PrintCanvas c(&fixed);
    c.beginDoc();
    c.setFont("HGS明朝B", 60, true);
    c.setBrushColor(0xFFCC00);
    c.textOut(100, 200, "請求書");
    c.setBrushClear(true);
    c.setFont("ＭＳ Ｐゴシック", 30);
    c.textOut(100, 300, "No.12");
    c.setPenWidth(3);
    c.moveTo(0, 0);
    c.lineTo(100, 50);
    c.lineTo(200, 50);
    c.setPenClear(true);
    c.rectangle(10, 20, 30, 40);
    c.textRectCenter(330, 1340, 500, 600, "ＡＢＣ");
    c.endDoc();
    EXPECT_EQ(DumpPage(c.document().pages[0], 1, 1),
              "page 1/1 portrait 2100x2970\n"
              "text 100,200 w=180 h=60 font=\"HGS明朝B\",60 bold brush=#ffcc00 \"請求書\"\n"
              "text 100,300 w=75 h=30 font=\"ＭＳ Ｐゴシック\",30 brush=clear \"No.12\"\n"
              "line 0,0-100,50 pen=3\n"
              "line 100,50-200,50 pen=3\n"
              "rect 10,20-30,40 pen=3 clear brush=clear\n"
              // 330 + 505 - 45 = 790; 500 + 50 - 15 = 535
              "text 790,535 w=90 h=30 font=\"ＭＳ Ｐゴシック\",30 brush=clear \"ＡＢＣ\"\n");
}

TEST(PrintCanvas, BadPicturesDrawNothing) {
    PrintCanvas c(&fixed);
    c.beginDoc();
    EXPECT_FALSE(c.stretchPicture(0, 100, 0, 100, true, "/nonexistent/SEIKYUPIC.JPG"));
    EXPECT_FALSE(c.stretchPicture(0, 100, 0, 100, true, ""));
    EXPECT_FALSE(c.stretchPicture(0, 100, 0, 100, true, test::SourceDir() + "/CMakeLists.txt"));
    c.endDoc();
    EXPECT_TRUE(c.document().pages[0].ops.isEmpty());
}

// A picture is kept at most as large as its box needs at 1200 dpi (and at
// most 4000 pixels a side), never enlarged, and placed by its proportions.
// A photo too large for the image reader to read whole (8000 × 8000, 256 MB
// decoded) was left out of the page: invoices printed without their seal.
TEST(PrintCanvas, PicturesAreReadAtTheSizeTheirBoxNeeds) {
    test::TempDir dir;
    auto file = [&](const char* name, int w, int h) {
        const QString path = QString::fromStdString(dir.str()) + "/" + name;
        test::WriteFile(path, QByteArray::fromStdString(test::MakeTestJpeg(w, h)));
        return path;
    };
    const QString huge = file("huge.jpg", 8000, 8000);
    struct Case {
        const char* name;
        QString file;
        int x1, x2, y1, y2;
        QSize image;
        QString dumped;
    } cases[] = {
        // 210 units = 21 mm = 992.1 dots at 1200 dpi: 993
        {"huge photo in the seal's square", huge, 1820, 2030, 440, 650, QSize(993, 993),
         "picture 1820,440-2030,650 \"huge.jpg\"\n"},
        {"wide photo", file("wide.jpg", 6000, 4000), 1820, 2030, 440, 650, QSize(993, 662),
         "picture 1820,475-2030,615 \"wide.jpg\"\n"},
        {"small picture as it is", file("small.jpg", 300, 200), 1820, 2030, 440, 650, QSize(300, 200),
         "picture 1820,475-2030,615 \"small.jpg\"\n"},
        // 1000 units = 4724.4 dots: capped
        {"large box", huge, 100, 1100, 100, 1100, QSize(4000, 4000), "picture 100,100-1100,1100 \"huge.jpg\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintCanvas canvas(&fixed);
        canvas.beginDoc();
        EXPECT_TRUE(canvas.stretchPicture(c.x1, c.x2, c.y1, c.y2, true, c.file));
        canvas.endDoc();
        ASSERT_EQ(canvas.document().pages[0].ops.size(), 1);
        const PrintOp& op = canvas.document().pages[0].ops[0];
        EXPECT_EQ(op.image.size(), c.image);
        EXPECT_EQ(DumpPage(canvas.document().pages[0], 1, 1).section('\n', 1), c.dumped);
    }

    // The seal of every page of a document is read once: the pages share it.
    PrintCanvas canvas(&fixed);
    canvas.beginDoc();
    for (int page = 0; page < 3; ++page) {
        if (page > 0) canvas.newPage();
        EXPECT_TRUE(canvas.stretchPicture(1820, 2030, 440, 650, true, huge));
    }
    canvas.endDoc();
    const auto& pages = canvas.document().pages;
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[1].ops[0].image.cacheKey(), pages[0].ops[0].image.cacheKey());
    EXPECT_EQ(pages[2].ops[0].image.cacheKey(), pages[0].ops[0].image.cacheKey());
}

TEST(LineBreak, JapaneseRulesAndWords) {
    PrintFont f;
    f.height = 10;
    auto w = [&](const QString& s) { return fixed.textWidth(f, s); };
    struct Case {
        const char* name;
        QString text;
        int width;
        LineBreakRules rules;
        QStringList lines;
    } cases[] = {
        {"fits", "あいう", 30, {}, {"あいう"}},
        {"plain break", "あいうえお", 30, {}, {"あいう", "えお"}},
        {"comma not at line start", "あいう、えお", 30, {}, {"あい", "う、え", "お"}},
        {"closing mark carried with its character", "あいう」。えお", 30, {}, {"あい", "う」。", "えお"}},
        {"small kana carried", "あいぅえ", 20, {}, {"あ", "いぅ", "え"}},
        {"opening bracket not at line end", "あい「う」", 30, {}, {"あい", "「う」"}},
        {"more than the count: broken as it is", "あ、、、い", 20, {}, {"あ、", "、、", "い"}},
        {"rules off", "あいう、えお", 30, {false, 2, true}, {"あいう", "、えお"}},
        {"words kept", "ab cd efgh", 25, {}, {"ab cd", "efgh"}},
        {"long word by characters", "abcdefgh", 20, {}, {"abcd", "efgh"}},
        {"spaces vanish at breaks", "ab   cd", 10, {}, {"ab", "cd"}},
        {"empty paragraph", "", 30, {}, {""}},
        {"one character wider than the line", "漢", 5, {}, {"漢"}},
    };
    for (const auto& c : cases) EXPECT_EQ(BreakLines(c.text, c.width, w, c.rules), c.lines) << c.name;
}

// The flowed lines fill no background whatever the brush: a spread line is
// as wide as its box, whose edges are often a table's lines.
TEST(PrintCanvas, StringListOutFlowsJustifiesAndStopsAtTheBottom) {
    PrintCanvas c(&fixed);
    c.beginDoc();
    c.setFont("ＭＳ Ｐゴシック", 10);
    c.setBrushColor(PrintWhite);
    FlowOptions opt;
    opt.justify = true;
    // Box 30 wide, rows of 12 from y 100 to 136: room for three rows.
    const int drawn = c.stringListOut({"あいう、えお", "かき", "くけこさ"}, opt, 50, 80, 100, 136, 12, 2);
    c.endDoc();
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(DumpPage(c.document().pages[0], 1, 1),
              "page 1/1 portrait 2100x2970\n"
              "text 50,100 w=30 h=10 font=\"ＭＳ Ｐゴシック\",10 stretch=30 brush=clear \"あい\"\n"
              "text 50,112 w=30 h=10 font=\"ＭＳ Ｐゴシック\",10 stretch=30 brush=clear \"う、え\"\n"
              "text 50,124 w=10 h=10 font=\"ＭＳ Ｐゴシック\",10 brush=clear \"お\"\n");
}

TEST(PrintCanvas, StringListOutShrinksATextThatPassesTheBottomUntilItFits) {
    // A box of the work sheet: 1500 wide, 80 high (1710 to 1790), rows of 50
    // at height 35. Two rows need 50 + 35 = 85, so a text of two lines used
    // to lose its second line; it now shrinks, the row height with it.
    struct Case {
        int length;
        QList<TextAt> lines;  // x 515, the place, the height and the length
    } cases[] = {
        {42, {{515, 1710, 35, QString(42, QChar(u'場'))}}},
        // One unit less makes the 43 characters one line.
        {43, {{515, 1710, 34, QString(43, QChar(u'場'))}}},
        // The place as the form takes it: 45 a line at 33, rows of 47.
        {70, {{515, 1710, 33, QString(45, QChar(u'場'))}, {515, 1757, 33, QString(25, QChar(u'場'))}}},
        // A pick of 100 characters: 50 a line at 30, rows of 42.
        {100, {{515, 1710, 30, QString(50, QChar(u'場'))}, {515, 1752, 30, QString(50, QChar(u'場'))}}},
        // The column's 200: three rows of 28 at 20.
        {200,
         {{515, 1710, 20, QString(75, QChar(u'場'))},
          {515, 1738, 20, QString(75, QChar(u'場'))},
          {515, 1766, 20, QString(50, QChar(u'場'))}}},
    };
    for (const Case& k : cases) {
        PrintCanvas c(&fixed);
        c.beginDoc();
        c.setFont("ＭＳ Ｐゴシック", 35);
        FlowOptions opt;
        opt.justify = true;
        opt.shrinkToFit = true;
        const int drawn = c.stringListOut({QString(k.length, QChar(u'場'))}, opt, 515, 2015, 1710, 1790, 50, 2);
        c.endDoc();
        QList<TextAt> lines;
        QString all;
        for (const PrintOp& op : c.document().pages[0].ops) {
            lines << TextAt{op.x1, op.y1, op.font.height, op.text};
            all += op.text;
            EXPECT_LE(op.y1 + op.font.height, 1790) << k.length;
        }
        EXPECT_EQ(lines, k.lines) << k.length;
        EXPECT_EQ(drawn, k.lines.size()) << k.length;
        EXPECT_EQ(all.size(), k.length);
        EXPECT_EQ(c.font().height, 35) << "the next box starts at the layout's height";
    }

    // Without the option the text is cut where it passes the bottom.
    PrintCanvas cut(&fixed);
    cut.beginDoc();
    cut.setFont("ＭＳ Ｐゴシック", 35);
    EXPECT_EQ(cut.stringListOut({QString(70, QChar(u'場'))}, FlowOptions{}, 515, 2015, 1710, 1790, 50, 2), 1);
    // Word-wrapped text shrinks the same way: five lines of 35 in a box of
    // 70 become three of 23 (four characters a line in 100).
    FlowOptions fit;
    fit.shrinkToFit = true;
    const int wrapped = cut.wrapText(0, 0, 100, 70, "一二三四五六\r\n七八九十", 0, fit);
    EXPECT_EQ(wrapped, 3);
    EXPECT_EQ(Texts(cut.document().pages[0]).mid(1),
              (QList<TextAt>{{0, 0, 23, "一二三四"}, {0, 23, 23, "五六"}, {0, 46, 23, "七八九十"}}));
    // A box too low for any row draws nothing, even at height 1.
    EXPECT_EQ(cut.stringListOut({"場"}, fit, 0, 100, 50, 49, 20, 2), 0);
    EXPECT_EQ(cut.font().height, 35);
    cut.endDoc();
}

// A line break inside a string of the list starts a new row, as a memo
// typed on two lines is printed on two; wrapping at the right edge and the
// rows cut at the bottom stay as they were. Box 30 wide (three characters
// of 10), rows of 12 from y 100 to 136: room for three rows.
TEST(PrintCanvas, StringListOutStartsARowAtEachLineBreak) {
    struct Case {
        const char* name;
        QStringList strings;
        QList<TextAt> rows;
        QList<int> stretched;  // the rows spread to the box's width
    } cases[] = {
        {"no break: wrapped as before", {"あいうえお"}, {{50, 100, 10, "あいう"}, {50, 112, 10, "えお"}}, {0}},
        {"CR LF", {"あい\r\nうえ"}, {{50, 100, 10, "あい"}, {50, 112, 10, "うえ"}}, {}},
        {"LF", {"あい\nうえ"}, {{50, 100, 10, "あい"}, {50, 112, 10, "うえ"}}, {}},
        {"a break then wrapping",
         {"あ\r\nいうえお"},
         {{50, 100, 10, "あ"}, {50, 112, 10, "いうえ"}, {50, 124, 10, "お"}},
         {1}},
        {"rows past the bottom are not drawn", {"一\r\n二\r\n三\r\n四"},
         {{50, 100, 10, "一"}, {50, 112, 10, "二"}, {50, 124, 10, "三"}}, {}},
        {"an empty line keeps its row", {"一\r\n\r\n三", "四"}, {{50, 100, 10, "一"}, {50, 124, 10, "三"}}, {}},
    };
    for (const Case& k : cases) {
        PrintCanvas c(&fixed);
        c.beginDoc();
        c.setFont("ＭＳ Ｐゴシック", 10);
        FlowOptions opt;
        opt.justify = true;
        c.stringListOut(k.strings, opt, 50, 80, 100, 136, 12, 2);
        c.endDoc();
        EXPECT_EQ(Texts(c.document().pages[0]), k.rows) << k.name;
        QList<int> stretched;
        const QList<PrintOp>& ops = c.document().pages[0].ops;
        for (int i = 0; i < ops.size(); ++i)
            if (ops[i].stretch > 0) stretched << i;
        EXPECT_EQ(stretched, k.stretched) << k.name;
    }
}

TEST(PrintCanvas, WrapTextInARectangle) {
    PrintCanvas c(&fixed);
    c.beginDoc();
    c.setFont("ＭＳ Ｐゴシック", 20);
    // 100 wide: 5 full-width or 10 half-width characters a line; 3 rows fit.
    const int drawn = c.wrapText(0, 0, 100, 65, "Kyoto office\r\n東京都千代田区丸の内一丁目", 0);
    c.endDoc();
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(TextsOf(c.document().pages[0]), (QStringList{"Kyoto", "office", "東京都千代"}));
}

// The fonts' cells are taller than their height (ascent and descent): a
// row whose characters fit above the bottom is drawn, as the work sheet's
// four comment lines of 35 in a box of 150 are.
TEST(PrintCanvas, WrapTextDrawsARowWhoseCharactersFitAboveTheBottom) {
    struct TallCells : TextMeasurer {
        int textWidth(const PrintFont& f, const QString& t) const override { return fixed.textWidth(f, t); }
        int cellHeight(const PrintFont& f) const override { return f.height + 3; }  // 38 for 35, as the Gothic face
    } tall;
    PrintCanvas c(&tall);
    c.beginDoc();
    c.setFont("ＭＳ Ｐゴシック", 35);
    const int drawn = c.wrapText(500, 450, 2030, 600, "c5cmtA\ncmtB\nc3\nc4\nc5", 0);
    c.endDoc();
    EXPECT_EQ(drawn, 4);  // rows at 450, 488, 526 and 564; 564 + 35 = 599; a fifth at 602 does not fit
    EXPECT_EQ(TextsOf(c.document().pages[0]), (QStringList{"c5cmtA", "cmtB", "c3", "c4"}));
}
