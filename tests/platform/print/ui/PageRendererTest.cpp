// Rendering recorded pages: the real measurer, a PDF written offscreen and
// read back with pdftotext and pdffonts, printing to a PDF printer, and a
// printer that cannot be opened.
#include "platform/print/PageRenderer.h"
#include "platform/print/PrintCanvas.h"
#include "platform/print/TextMeasurer.h"
#include "platform/print/ui/PrinterOutput.h"
#include "printing/Print_Arari.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageRanges>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

using namespace dovra;

namespace {

using test::RunTool;

TPrintRequest LedgerOf(int months) {
    TPrintRows rows;
    for (int i = 0; i < months; ++i)
        rows << QStringList{"", "", QStringLiteral("2021/%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')),
                            QString::number(1234567 + i)};
    rows << QStringList{"", "", " 合 計", "99999999"};
    return CustSalesPrintRequest("株式会社佐藤建設", {"2021", "01", "2024", "12"}, rows);
}

// Four pages, the third landscape, each with its own word.
PrintDocument MixedPages() {
    PrintCanvas prev;
    prev.beginDoc();
    const QStringList words{"ALPHA", "BRAVO", "CHARLIE", "DELTA"};
    for (int i = 0; i < words.size(); ++i) {
        prev.setOrientation(i == 2 ? PaperOrientation::Landscape : PaperOrientation::Portrait);
        if (i > 0) prev.newPage();
        prev.setFont("ＭＳ Ｐゴシック", 50);
        prev.textOut(200, 200, words[i]);
    }
    prev.endDoc();
    return prev.document();
}

// The words of a PDF's pages in page order; each page's orientation ("P"
// or "L").
QStringList PdfPageWords(const QString& pdf) {
    QStringList words;
    const QStringList pages = RunTool("pdftotext", {pdf, "-"}).split(QChar('\f'));
    for (int i = 0; i + 1 < pages.size(); ++i) words << pages[i].simplified();
    return words;
}

QString PdfOrientations(const QString& pdf) {
    const QString info = RunTool("pdfinfo", {"-f", "1", "-l", "99", pdf});
    QString result;
    static const QRegularExpression size("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+)");
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        result += m.captured(1).toDouble() > m.captured(2).toDouble() ? QLatin1Char('L') : QLatin1Char('P');
    }
    return result;
}


// The ink in a band of a page image (a grey level of 0 counts 1, white 0)
// and the columns it spans.
struct BandInkOfPage {
    double ink = 0;
    int left = -1, right = -1;
};

BandInkOfPage BandInk(const QImage& img, const QRect& band) {
    BandInkOfPage r;
    for (int x = band.left(); x <= band.right(); ++x) {
        double column = 0;
        for (int y = band.top(); y <= band.bottom(); ++y) column += (255 - qGray(img.pixel(x, y))) / 255.0;
        if (column > 0.5) {
            if (r.left < 0) r.left = x;
            r.right = x;
        }
        r.ink += column;
    }
    return r;
}

}  // namespace

TEST(FontMeasurer, MeasuresTheMappedFaces) {
    const TextMeasurer& m = DefaultTextMeasurer();
    PrintFont f;
    f.height = 35;
    // A kanji is one em wide in the proportional Gothic; Latin is narrower.
    EXPECT_EQ(m.textWidth(f, "漢"), 35);
    EXPECT_EQ(m.textWidth(f, "漢字漢字"), 140);
    EXPECT_LT(m.textWidth(f, "1"), 35);
    EXPECT_GT(m.textWidth(f, "1"), 0);
    EXPECT_EQ(m.textWidth(f, ""), 0);
    EXPECT_GE(m.cellHeight(f), 35);
    EXPECT_LE(m.cellHeight(f), 50);
    // Twice the height, twice the width (no hinting).
    PrintFont g = f;
    g.height = 70;
    EXPECT_NEAR(m.textWidth(g, "Dovra 2025"), 2 * m.textWidth(f, "Dovra 2025"), 1);
    // The faces have no bold style: bold is as wide as regular.
    PrintFont b = f;
    b.bold = true;
    EXPECT_EQ(m.textWidth(b, "漢字漢字"), 140);
    EXPECT_EQ(m.textWidth(b, "Dovra 2025"), m.textWidth(f, "Dovra 2025"));
    EXPECT_EQ(PrintFontFace("HGS明朝B"), "IPAPMincho");
    EXPECT_EQ(PrintFontFace("ＭＳ 明朝"), "IPAMincho");
    EXPECT_EQ(PrintFontFace("ＭＳ Ｐゴシック"), "IPAPGothic");
    EXPECT_EQ(PrintFontFace("ＭＳ ゴシック"), "IPAGothic");
}

TEST(PageRenderer, PdfHasEveryPageTheTextsAndEmbeddedFonts) {
    PrintCanvas prev;
    PrintArariFormat02(prev, LedgerOf(47), "CUST");  // 48 rows: 21 + 21 + 6
    ASSERT_EQ(prev.pageCount(), 3);
    test::TempDir dir;
    const QString pdf = QString::fromStdString(dir.str()) + "/ledger.pdf";
    QString error;
    ASSERT_TRUE(WritePdf(prev.document(), pdf, &error)) << error.toStdString();

    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext missing";
    const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_EQ(text.count(QChar('\f')), 3);
    EXPECT_TRUE(text.contains("顧客台帳（売上情報）"));
    EXPECT_TRUE(text.contains("株式会社佐藤建設"));
    EXPECT_TRUE(text.contains("1,234,567"));
    EXPECT_TRUE(text.contains("99,999,999"));
    EXPECT_TRUE(text.contains("P. 3"));
    const QString info = RunTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3")));
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 842"))) << info.toStdString();
    const QString fonts = RunTool("pdffonts", {pdf});
    EXPECT_TRUE(fonts.contains("IPAPGothic")) << fonts.toStdString();
    for (const QString& line : fonts.split('\n').mid(2))
        if (!line.trimmed().isEmpty()) EXPECT_TRUE(line.contains(" yes ")) << line.toStdString();
}

TEST(PageRenderer, LandscapePagesAndPrinterOutput) {
    PrintCanvas prev;
    prev.setOrientation(PaperOrientation::Landscape);
    prev.beginDoc();
    prev.setFont("HGS明朝B", 80);
    prev.textOut(100, 100, "請求書");
    prev.rectangle(50, 50, 2920, 2050);
    prev.endDoc();

    QPrinter printer(QPrinter::HighResolution);
    test::TempDir dir;
    const QString pdf = QString::fromStdString(dir.str()) + "/print.pdf";
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    SetupPrinter(printer, prev.document());
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(printer.fullPage());
    QString error;
    ASSERT_TRUE(PrintToPrinter(prev.document(), printer, &error)) << error.toStdString();
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP();
    const QString info = RunTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+842(\\.\\d+)? x 595"))) << info.toStdString();
    EXPECT_TRUE(RunTool("pdftotext", {pdf, "-"}).contains("請求書"));
}

TEST(PageRenderer, AFailedPrintSaysWhy) {
    PrintCanvas prev;
    prev.beginDoc();
    prev.textOut(0, 0, "x");
    prev.endDoc();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("/nonexistent-folder/out.pdf");
    QString error;
    EXPECT_FALSE(PrintToPrinter(prev.document(), printer, &error));
    EXPECT_TRUE(error.contains("出力先を開けません。")) << error.toStdString();
    EXPECT_TRUE(error.contains("/nonexistent-folder/out.pdf")) << error.toStdString();

    // Nothing to print is a failure with its own cause.
    EXPECT_FALSE(WritePdf(PrintDocument(), "/tmp/never-written.pdf", &error));
    EXPECT_TRUE(error.startsWith("印刷する頁がありません。")) << error.toStdString();
}

TEST(PageRenderer, PageImageHasTheFrameAndText) {
    PrintCanvas prev;
    PrintArariFormat01(prev, SupplierPaymentsPrintRequest("山田", {"2024", "04", "2024", "04"},
                                                          {{"2024/04", "120000"}}),
                       "SUPPLIER");
    const QImage img = RenderPageImage(prev.document().pages[0], 10);  // 1 px = 0.1 mm
    ASSERT_EQ(img.size(), QSize(2100, 2970));
    // The frame's left edge at x 200 is dark from y 500 to 2700; outside is white.
    EXPECT_LT(qGray(img.pixel(200, 1500)), 128);
    EXPECT_EQ(qGray(img.pixel(100, 1500)), 255);
    // Ink in the title's cell, none far right of it.
    int ink = 0;
    for (int y = 200; y < 235; ++y)
        for (int x = 200; x < 585; ++x) ink += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(ink, 500);
    if (qEnvironmentVariableIsSet("DOVRA_PRINT_PNG")) img.save("/tmp/arari_page.png");
}

// The print dialog leaves its choices on the printer: the page range, the
// number of copies, collation and the page order. A PDF printer makes no
// copies of its own, so the pages are sent as often as asked.
TEST(PageRenderer, PrinterOutputFollowsRangeCopiesAndOrder) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdfinfo").isEmpty())
        GTEST_SKIP() << "pdftotext or pdfinfo missing";
    struct Case {
        const char* name;
        int from, to;            // 0, 0: every page
        const char* ranges;      // a page list instead of from-to, when not empty
        int copies;
        bool collate;
        bool lastFirst;
        const char* words;         // the pages' words in order
        const char* orientations;
    };
    const Case cases[] = {
        {"every page", 0, 0, "", 1, false, false, "ALPHA BRAVO CHARLIE DELTA", "PPLP"},
        {"pages 2 to 4", 2, 4, "", 1, false, false, "BRAVO CHARLIE DELTA", "PLP"},
        {"page 3 alone (landscape)", 3, 3, "", 1, false, false, "CHARLIE", "L"},
        {"past the last page", 3, 9, "", 1, false, false, "CHARLIE DELTA", "LP"},
        {"a page list", 0, 0, "1-2,4", 1, false, false, "ALPHA BRAVO DELTA", "PPP"},
        {"two copies collated", 2, 3, "", 2, true, false, "BRAVO CHARLIE BRAVO CHARLIE", "PLPL"},
        {"two copies uncollated", 2, 3, "", 2, false, false, "BRAVO BRAVO CHARLIE CHARLIE", "PPLL"},
        {"last page first", 0, 0, "", 1, false, true, "DELTA CHARLIE BRAVO ALPHA", "PLPP"},
        {"last first, two copies collated", 1, 3, "", 2, true, true, "CHARLIE BRAVO ALPHA CHARLIE BRAVO ALPHA", "LPPLPP"},
    };
    const PrintDocument doc = MixedPages();
    ASSERT_EQ(doc.pageCount(), 4);
    test::TempDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPrinter printer(QPrinter::HighResolution);
        const QString pdf = QString::fromStdString(dir.str()) + QStringLiteral("/case%1.pdf").arg(++n);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        SetupPrinter(printer, doc);
        if (c.from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(c.from, c.to);
        } else if (*c.ranges) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setPageRanges(QPageRanges::fromString(QString::fromLatin1(c.ranges)));
        }
        printer.setCopyCount(c.copies);
        printer.setCollateCopies(c.collate);
        printer.setPageOrder(c.lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        ASSERT_FALSE(printer.supportsMultipleCopies());
        QString error;
        ASSERT_TRUE(PrintToPrinter(doc, printer, &error)) << error.toStdString();
        EXPECT_EQ(PdfPageWords(pdf).join(QChar(' ')), QString::fromLatin1(c.words));
        EXPECT_EQ(PdfOrientations(pdf), QString::fromLatin1(c.orientations));
    }
}

TEST(PageRenderer, ARangeWithoutPagesIsAFailure) {
    const PrintDocument doc = MixedPages();
    test::TempDir dir;
    const QString pdf = QString::fromStdString(dir.str()) + "/none.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(5, 7);
    QString error;
    EXPECT_FALSE(PrintToPrinter(doc, printer, &error));
    EXPECT_EQ(error, "指定された範囲に印刷する頁がありません。（ファイル: " + pdf + "）");
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// A PDF that cannot be written whole (/dev/full stands for a full disk) is
// a failure naming the file, from the printer and from WritePdf alike.
TEST(PageRenderer, AnUnwrittenPdfIsAFailure) {
    const PrintDocument doc = MixedPages();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("/dev/full");
    QString error;
    EXPECT_FALSE(PrintToPrinter(doc, printer, &error));
    EXPECT_EQ(error, "ファイルを書き込めませんでした。（ファイル: /dev/full）");

    error.clear();
    EXPECT_FALSE(WritePdf(doc, "/dev/full", &error));
    EXPECT_EQ(error, "ファイルを書き込めませんでした。（/dev/full）");

    // A longer document fails part way, at a new page: the same cause.
    PrintDocument longer;
    for (int i = 0; i < 10; ++i) longer.pages += doc.pages;
    error.clear();
    EXPECT_FALSE(PrintToPrinter(longer, printer, &error));
    EXPECT_EQ(error, "ファイルを書き込めませんでした。（ファイル: /dev/full）");
    error.clear();
    EXPECT_FALSE(WritePdf(longer, "/dev/full", &error));
    EXPECT_EQ(error, "ファイルを書き込めませんでした。（/dev/full）");

    // A file that stops short of the end marker is not whole either.
    test::TempDir dir;
    const QString pdf = QString::fromStdString(dir.str()) + "/whole.pdf";
    ASSERT_TRUE(WritePdf(doc, pdf, &error)) << error.toStdString();
    EXPECT_TRUE(PdfFileComplete(pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.resize(file.size() / 2));
    EXPECT_FALSE(PdfFileComplete(pdf));
}

// A disk that fills up after `bytes` more bytes of any file this process
// writes (a file-size limit, its signal ignored: the write fails as on a
// full disk), for the guard's lifetime.
class PdfDiskFullAfter {
public:
    explicit PdfDiskFullAfter(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~PdfDiskFullAfter() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedSignal_);
    }

private:
    rlimit saved_{};
    void (*savedSignal_)(int) = nullptr;
};

// A PDF file the disk has no room for is not left behind, cut short or
// empty, whether it is new or overwrites an older file, from the printer
// and from WritePdf alike.
TEST(PageRenderer, AnUnwrittenPdfFileIsRemoved) {
    PrintDocument doc;
    for (int i = 0; i < 5; ++i) doc.pages += MixedPages().pages;
    test::TempDir dir;
    struct Case {
        const char* name;
        bool printer;
        const char* before;  // the file there already, if any
        const char* message;
    };
    const Case cases[] = {
        {"printer-new.pdf", true, nullptr, "ファイルを書き込めませんでした。（ファイル: %1）"},
        {"printer-old.pdf", true, "%PDF-1.4 an older file\n%%EOF\n", "ファイルを書き込めませんでした。（ファイル: %1）"},
        {"writer-new.pdf", false, nullptr, "ファイルを書き込めませんでした。（%1）"},
        {"writer-old.pdf", false, "%PDF-1.4 an older file\n%%EOF\n", "ファイルを書き込めませんでした。（%1）"},
    };
    for (const Case& c : cases) {
        const QString pdf = QString::fromStdString(dir.str()) + "/" + c.name;
        if (c.before) test::WriteFile(pdf, c.before);
        QString error;
        bool written = true;
        {
            PdfDiskFullAfter full(4096);
            if (c.printer) {
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                written = PrintToPrinter(doc, printer, &error);
            } else {
                written = WritePdf(doc, pdf, &error);
            }
        }
        EXPECT_FALSE(written) << c.name;
        EXPECT_EQ(error, QString::fromUtf8(c.message).arg(pdf)) << c.name;
        EXPECT_FALSE(QFileInfo::exists(pdf)) << c.name << " " << QFileInfo(pdf).size();
    }
    // With room again the same file is written whole.
    const QString pdf = QString::fromStdString(dir.str()) + "/writer-new.pdf";
    QString error;
    EXPECT_TRUE(WritePdf(doc, pdf, &error)) << error.toStdString();
    EXPECT_TRUE(PdfFileComplete(pdf));
}

// The installed Japanese faces have no bold style. Bold text is thickened by
// the renderer itself, so that the PDF (and so a printer) shows it as bold as
// the preview does, at every size and zoom, without moving the text: a
// right-aligned amount ends where its regular twin ends.
TEST(PageRenderer, BoldWithoutABoldFaceIsBoldInPdfAndPreview) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty() || QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftoppm or pdftotext missing";
    struct Case {
        const char* name;
        const char* family;
        int height;
        int stretch;  // > 0: justified over that width
    };
    const Case cases[] = {
        {"proportional Gothic", "ＭＳ Ｐゴシック", 50, 0},
        {"proportional Mincho", "ＭＳ Ｐ明朝", 50, 0},
        {"fixed-pitch Gothic", "ＭＳ ゴシック", 50, 0},
        {"a large title", "ＭＳ Ｐゴシック", 100, 0},
        {"justified", "ＭＳ Ｐゴシック", 50, 1500},
    };
    const QString text = QStringLiteral("株式会社山田工務店 ¥7,106");
    PrintCanvas prev;
    prev.beginDoc();
    QList<QRect> regularBands, boldBands;
    QList<int> boldEnds;                     // where the measured text ends
    QList<QPair<qsizetype, int>> stretched;  // op, width
    int y = 200;
    for (const Case& c : cases) {
        for (bool bold : {false, true}) {
            EXPECT_EQ(PrintBoldSynthesised(PrintFont{QString::fromUtf8(c.family), c.height, bold}), bold) << c.name;
            prev.setFont(QString::fromUtf8(c.family), c.height, bold);
            prev.textOut(200, y, text);
            if (c.stretch > 0) stretched << qMakePair(prev.document().pages[0].ops.size() - 1, c.stretch);
            (bold ? boldBands : regularBands) << QRect(100, y - 20, 1900, c.height * 3 / 2 + 40);
            if (bold) boldEnds << (c.stretch > 0 ? 200 + c.stretch : prev.document().pages[0].ops.last().x2);
            y += c.height * 2 + 100;
        }
    }
    prev.endDoc();
    PrintDocument doc = prev.document();
    for (const auto& [op, width] : stretched) doc.pages[0].ops[op].stretch = width;
    test::TempDir dir;
    const QString pdf = QString::fromStdString(dir.str()) + "/bold.pdf";
    QString error;
    ASSERT_TRUE(WritePdf(doc, pdf, &error)) << error.toStdString();
    // The bold lines stay text: two of each line but the justified ones.
    EXPECT_EQ(RunTool("pdftotext", {pdf, "-"}).count("株式会社山田工務店 ¥7,106"), 8);
    // 254 dpi: one pixel is 0.1 mm, as on the page.
    RunTool("pdftoppm", {"-r", "254", "-gray", "-png", "-singlefile", pdf, QString::fromStdString(dir.str()) + "/bold"});
    const QImage printed(QString::fromStdString(dir.str()) + "/bold.png");
    // (595 x 842 pt: 2099 x 2971 pixels)
    ASSERT_GE(printed.width(), 2099);
    ASSERT_GE(printed.height(), 2970);
    const QImage preview = RenderPageImage(doc.pages[0], 10);
    // A small zoom: one pixel is 0.8 mm.
    const QImage small = RenderPageImage(doc.pages[0], 1.25);
    if (qEnvironmentVariableIsSet("DOVRA_PRINT_PNG")) {
        printed.save("/tmp/bold_printed.png");
        preview.save("/tmp/bold_preview.png");
        small.save("/tmp/bold_small.png");
    }
    for (int i = 0; i < regularBands.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const BandInkOfPage regular = BandInk(printed, regularBands[i]), bold = BandInk(printed, boldBands[i]);
        ASSERT_GT(regular.ink, 1000);
        EXPECT_GT(bold.ink, regular.ink * 1.35);
        EXPECT_LT(bold.ink, regular.ink * 2.2);
        // Thickened by a stroke, not moved or widened: within 0.3 mm.
        EXPECT_NEAR(bold.left, regular.left, 3);
        EXPECT_NEAR(bold.right, regular.right, 3);
        EXPECT_LE(bold.right, boldEnds[i] + 3);
        const BandInkOfPage shownRegular = BandInk(preview, regularBands[i]), shownBold = BandInk(preview, boldBands[i]);
        // The preview's weight is the printed one.
        EXPECT_NEAR(shownBold.ink / shownRegular.ink, bold.ink / regular.ink, 0.15);
        const auto scaled = [](const QRect& r) {
            return QRect(r.left() / 8, r.top() / 8, r.width() / 8, r.height() / 8);
        };
        const BandInkOfPage smallRegular = BandInk(small, scaled(regularBands[i]));
        const BandInkOfPage smallBold = BandInk(small, scaled(boldBands[i]));
        // Small, it stays bold text, not blots.
        EXPECT_GT(smallBold.ink, smallRegular.ink * 1.35);
        EXPECT_LT(smallBold.ink, smallRegular.ink * 3.0);
    }
}
