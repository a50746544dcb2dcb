// Rendering recorded pages: the real measurer, a PDF written offscreen and
// read back with pdftotext and pdffonts, printing to a PDF printer, and a
// printer that cannot be opened.
#include "platform/print/PageRenderer.h"
#include "platform/print/PrintCanvas.h"
#include "platform/print/ui/PrinterOutput.h"
#include "printing/Print_Arari.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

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
