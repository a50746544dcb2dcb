// The invoice documents with the real fonts: a PDF of each style read back
// with pdftotext, a round seal rendered round, and (DISABLED_, run by hand)
// every document kind in every style, the samples and the labels written as
// PDF and PNG for a look.
#include "platform/print/PageRenderer.h"
#include "platform/print/PrintCanvas.h"
#include "printing/Print_Seikyu.h"
#include "printing/Print_Tak.h"
#include "printing/ui/InvoicePrints.h"
#include "printing/ui/TplPrevForm1.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/InvoiceFixture.h"
#include "tests/support/TestFiles.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QLabel>
#include <QToolButton>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace dovra;

namespace {

using test::RunTool;

class InvoicePrintsTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        test::AddPrintCompany();
        test::AddPrintInvoice(1, "33360", "3336", "36696", 4);
        test::AddPrintLine(1, 1, "諸経費", "100");
        test::AddPrintLine(1, 2, "交通費", "200");
        test::AddPrintLine(1, 3, "足場組立", "1000", 1);
        test::AddPrintLine(1, 4, "外壁塗装", "2000", 1, 4);
        test::AddPrintLine(1, 5, "下地処理", "10", 2, 2);
        test::AddPrintLine(1, 6, "仕上塗り", "20", 2, 3);
        test::AddPrintLine(1, 7, "完了検査", "30", 2);
        test::WriteSealPicture();
    }

    PrintCanvas Draw(int style, int docKind) {
        PrintCanvas prev;
        const TPrintRequest r =
            InvoicePrintRequest({1}, style, docKind, InvoiceDocTitle(docKind, QStringLiteral("請　求　書")), true);
        const bool ok = style == 0 ? PrintSeikyuFormat01(prev, r)
                                   : style == 1 ? PrintSeikyuFormat02(prev, r) : PrintSeikyuFormat03(prev, r);
        EXPECT_TRUE(ok);
        return prev;
    }
};

}  // namespace

TEST_F(InvoicePrintsTest, PdfOfEachStyleReadsBack) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext missing";
    for (int style = 0; style < 3; ++style) {
        PrintCanvas prev = Draw(style, DocKindInvoice);
        const QString pdf = root() + QStringLiteral("/style%1.pdf").arg(style);
        ASSERT_TRUE(WritePdf(prev.document(), pdf));
        // pdftotext gives the ideographic space as a blank and ￥ as ¥
        const QString text = RunTool("pdftotext", {pdf, "-"});
        for (const char* expected : {"請", "株式会社山田工務店", "佐藤建設株式会社", "ご請求金額", "¥36,696",
                                     "【工事名：駅前ビル改修工事】", "工事計", "3,300", "36,696",
                                     "みずほ銀行 丸の内支店 普通 1234567"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << style << " " << expected;
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) continue;
        const QString info = RunTool("pdfinfo", {pdf});
        EXPECT_TRUE(info.contains(style == 2 ? "842 x 595 pts (A4)" : "595 x 842 pts (A4)")) << info.toStdString();
    }
}

// A round seal in a picture twice as wide as high prints round on invoices
// and samples: the ring's red ink is as high as it is wide, inside the
// seal's square (the fixture's 1820 / 2670, 440, side 210).
TEST_F(InvoicePrintsTest, RoundSealPrintsRound) {
    ASSERT_TRUE(test::WriteRoundSealPicture(400, 200));
    bool (*const samples[])(PrintCanvas&, const TPrintRequest&) = {PrintSeikyuSample01, PrintSeikyuSample02,
                                                                     PrintSeikyuSample03};
    for (int style = 0; style < 3; ++style)
        for (bool sample : {false, true}) {
            PrintCanvas prev;
            if (sample)
                ASSERT_TRUE(samples[style](prev, InvoiceSampleRequest(style, {"請　求　書", "1820", "2670", "440", "210", 0})));
            else
                prev = Draw(style, DocKindInvoice);
            const QImage img = RenderPageImage(prev.document().pages[0], 10);  // 1 px = 0.1 mm
            const QRect square(style == 2 ? 2670 : 1820, 440, 210, 210);
            QRect ink;
            for (int y = square.top() - 50; y < square.bottom() + 50; ++y)
                for (int x = square.left() - 50; x < square.right() + 50; ++x) {
                    const QColor c = img.pixelColor(x, y);
                    if (c.red() > 170 && c.green() < 110 && c.blue() < 110) ink |= QRect(x, y, 1, 1);
                }
            ASSERT_FALSE(ink.isEmpty()) << style << " " << sample;
            EXPECT_TRUE(square.contains(ink)) << style << " " << sample;
            EXPECT_LE(std::abs(ink.width() - ink.height()), 4) << style << " " << sample << ": " << ink.width() << " x "
                                                                << ink.height();
            // centred in the square
            EXPECT_LE(std::abs(ink.center().x() - square.center().x()), 3) << style << " " << sample;
            EXPECT_LE(std::abs(ink.center().y() - square.center().y()), 3) << style << " " << sample;
        }
}

// The thick rules under the amount and under the tax stand whole under
// their amounts: a text's background is as high as its font, so the tax
// amount (height 40 at y 877) leaves the rule at y 920 standing.
TEST_F(InvoicePrintsTest, RulesUnderTheAmountsStandWhole) {
    PrintCanvas prev = Draw(0, DocKindInvoice);
    const QImage img = RenderPageImage(prev.document().pages[0], 10);  // 1 px = 0.1 mm
    for (int y : {870, 920}) {
        int gaps = 0;
        for (int x = 175; x < 895; ++x)
            if (img.pixelColor(x, y).lightness() > 100) ++gaps;
        EXPECT_EQ(gaps, 0) << "rule at y " << y;
    }
}

// The preview's status bar names what is printed on which paper, for the
// work panel's documents and address labels.
TEST_F(InvoicePrintsTest, PreviewStatusNamesDocumentAndPaper) {
    const struct {
        std::function<bool(QWidget*)> print;
        const char* want;
    } cases[] = {
        {[](QWidget* o) { return PrintInvoiceLabelsFrom(o, {1}, 0); }, "宛名シール　A4（縦)        1 ／ 全 1 頁"},
        {[](QWidget* o) { return PrintBreakdowns(o, {1}, 0); }, "内訳明細書　A4（縦)        1 ／ 全 1 頁"},
        {[](QWidget* o) { return PrintBreakdowns(o, {1}, 2); }, "内訳明細書　A4（横)        1 ／ 全 1 頁"},
    };
    QWidget owner;
    for (const auto& c : cases) {
        QString status;
        test::WhenModal([&](QWidget* w) {
            auto* f = qobject_cast<TplPrevForm1*>(w);
            ASSERT_NE(f, nullptr);
            status = f->StatusPanel1->text();
            f->CloseButton->click();
        });
        EXPECT_TRUE(c.print(&owner));
        EXPECT_EQ(status, QString::fromUtf8(c.want));
    }
}

// Writes every kind in every style, the samples and labels to
// $DOVRA_RENDER_DIR (default /tmp/dovra-invoice-render) as PDF and PNG.
TEST_F(InvoicePrintsTest, DISABLED_RenderEveryKindAndStyle) {
    QString dir = qEnvironmentVariable("DOVRA_RENDER_DIR", "/tmp/dovra-invoice-render");
    QDir().mkpath(dir);
    const int kinds[] = {DocKindInvoice, DocKindDelivery, DocKindReceipt, DocKindBreakdown, DocKindQuotation};
    for (int style = 0; style < 3; ++style)
        for (int kind : kinds) {
            PrintCanvas prev = Draw(style, kind);
            const QString base = dir + QStringLiteral("/kind%1_style%2").arg(kind).arg(style + 1);
            ASSERT_TRUE(WritePdf(prev.document(), base + ".pdf"));
            RenderPageImage(prev.document().pages[0], 10).save(base + ".png");
        }
    for (int style = 0; style < 3; ++style) {
        PrintCanvas prev;
        PrintSeikyuSample01(prev, InvoiceSampleRequest(style, {"請　求　書", "1820", "2670", "440", "210", 0}));
        PrintCanvas s2;
        const TPrintRequest r = InvoiceSampleRequest(style, {"請　求　書", "1820", "2670", "440", "210", 0});
        (style == 0 ? PrintSeikyuSample01 : style == 1 ? PrintSeikyuSample02 : PrintSeikyuSample03)(s2, r);
        RenderPageImage(s2.document().pages[0], 10).save(dir + QStringLiteral("/sample%1.png").arg(style + 1));
    }
    QList<int> ids;
    for (int i = 0; i < 5; ++i) ids << 1;
    PrintCanvas labels;
    ASSERT_TRUE(PrintTakFormat01(labels, TakPrintRequest(2, ids, 3), "SEIKYU"));
    RenderPageImage(labels.document().pages[0], 10).save(dir + "/labels.png");
}
