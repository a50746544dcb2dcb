// Amounts of ten digits and more in the invoice list: the 請求金額 cell
// keeps every digit, in the list alone and with the closing or print
// panel's tick column shown (the figure is drawn condensed inside its cell).
#include "billing/ui/FRM_WK_USN_SeikyuMainFrame.h"
#include "core/Messages.h"
#include "platform/TextCodec.h"
#include "platform/ui/StringGrid.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/DrawnTexts.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/PrintPageTexts.h"
#include "tests/support/ModalsSeen.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class InvoiceListAmountsTest : public test::BillingFixture {};

}  // namespace

// An invoice amount of ten digits and more keeps every digit in the invoice
// list's 請求金額 cell, in the list alone and with the closing or print
// panel's tick column shown: the figure is drawn inside its cell.
TEST_F(InvoiceListAmountsTest, LongAmountsStayWholeInTheirCells) {
    RecordingMessages msgs;
    MyPCName = "PC-A";
    AddCustomer(1, "山田建設", "ヤマダ");
    const struct {
        const char* amount;
        const char* shown;
    } amounts[] = {{"1099998948", "1,099,998,948"}, {"123456789012", "123,456,789,012"}};
    for (const auto& a : amounts) {
        const int sei = NewInvoice(1, 0, 1, "202612");
        Exec(QString("update SEIKYU set SEI_MANUAL_WRITE_IKBN = 1, SEI_SEIKYU_KINGAKU = %1 where SEI_ID = %2")
                 .arg(a.amount)
                 .arg(sei));
    }
    TFRM_WK_USN_SeikyuMainFrame f;
    f.resize(1300, 600);
    f.show();
    f.FormFieldClear();
    for (QComboBox* c : {f.SEI_SEIKYUYM_ComboBox1, f.SEI_SEIKYUYM_TO_ComboBox1}) c->setEditText("2026");
    for (QComboBox* c : {f.SEI_SEIKYUYM_ComboBox2, f.SEI_SEIKYUYM_TO_ComboBox2}) c->setEditText("12");
    f.DataReadSet_SEIKYU();
    TStringGrid* g = f.StringGrid1;
    ASSERT_EQ(g->RowCount(), 3);
    for (const char* mode : {"", "shime", "print"}) {
        SCOPED_TRACE(mode);
        if (*mode) f.WorkModeStart(mode);
        QCoreApplication::processEvents();
        for (const auto& a : amounts) {
            SCOPED_TRACE(a.shown);
            int row = -1;
            for (int r = 1; r < g->RowCount(); ++r)
                if (g->Cells(13, r) == a.amount) row = r;
            ASSERT_GE(row, 1);
            const QRect cell = g->CellRect(13, row);
            // The case is real: the figure is wider than its cell in the grid's font.
            ASSERT_GT(QFontMetricsF(g->font()).horizontalAdvance(a.shown), cell.width() - 8);
            test::TextRecorder rec(2000, 200);
            {
                QPainter p(&rec);
                p.setFont(g->font());
                g->DrawCellHookFn()(&p, cell, 13, row, gdNone);
            }
            ASSERT_EQ(rec.texts.size(), 1u);
            EXPECT_EQ(rec.texts[0].text, a.shown);
            EXPECT_GE(rec.texts[0].box.left(), cell.left());
            EXPECT_LE(rec.texts[0].box.right(), cell.right() + 1);
        }
        if (*mode) f.Wkcancel_BitBtnClick();
    }
}

// The line under the invoice list shows the current cell of the rows listed
// after a reload, not of the invoice the list was on before it.
TEST_F(InvoiceListAmountsTest, CellLineFollowsAReloadByCode) {
    RecordingMessages msgs;
    MyPCName = "PC-A";
    AddCustomer(1, "山田建設", "ヤマダ");
    NewInvoice(1, 0, 1, "202612");
    NewInvoice(1, 0, 1, "202612");
    NewInvoice(1, 0, 1, "202701");
    TFRM_WK_USN_SeikyuMainFrame f;
    f.resize(1300, 600);
    f.show();
    f.FormFieldClear();
    f.SEI_SEIKYUYM_ComboBox1->setEditText("2026");
    f.SEI_SEIKYUYM_ComboBox2->setEditText("12");
    f.SEI_SEIKYUYM_TO_ComboBox1->setEditText("2027");
    f.SEI_SEIKYUYM_TO_ComboBox2->setEditText("1");
    f.Reload_SpeedButton->click();
    TStringGrid* g = f.StringGrid1;
    ASSERT_EQ(g->RowCount(), 4);
    g->SetCol(2);
    g->SetRow(2);
    const QString before = f.Edit_GridItem->text();
    f.CheckBox1->setChecked(true);
    f.SEI_CODE_YM_Edit->setText("202701");
    f.Reload_SpeedButton->click();
    ASSERT_EQ(g->RowCount(), 2);
    EXPECT_NE(f.Edit_GridItem->text(), before);
    EXPECT_EQ(f.Edit_GridItem->text(), g->Cells(g->Col(), 1));
    EXPECT_TRUE(f.Edit_GridItem->text().startsWith("202701")) << f.Edit_GridItem->text().toStdString();
}

// 抽出 writes the amount with its separators and the month as "YYYY年MM月",
// and the list keeps its own texts while the file is asked for and after.
TEST_F(InvoiceListAmountsTest, CsvWritesFormattedCellsAndLeavesTheListAsItIs) {
    RecordingMessages msgs;
    MyPCName = "PC-A";
    AddCustomer(1, "山田建設", "ヤマダ");
    const int sei = NewInvoice(1, 0, 1, "202611");
    Exec(QString("update SEIKYU set SEI_MANUAL_WRITE_IKBN = 1, SEI_SEIKYU_KINGAKU = 1234567 where SEI_ID = %1").arg(sei));
    TFRM_WK_USN_SeikyuMainFrame f;
    f.resize(1300, 600);
    f.show();
    f.FormFieldClear();
    for (QComboBox* c : {f.SEI_SEIKYUYM_ComboBox1, f.SEI_SEIKYUYM_TO_ComboBox1}) c->setEditText("2026");
    for (QComboBox* c : {f.SEI_SEIKYUYM_ComboBox2, f.SEI_SEIKYUYM_TO_ComboBox2}) c->setEditText("11");
    f.DataReadSet_SEIKYU();
    TStringGrid* g = f.StringGrid1;
    ASSERT_EQ(g->RowCount(), 2);
    const QString month = g->Cells(9, 1), amount = g->Cells(13, 1);
    EXPECT_EQ(amount, "1234567");
    QTemporaryDir dir;
    const QString path = dir.filePath("list.csv");
    QString monthWhileAsked;
    const auto before = TListFrame::SetSaveDialogHook([&](const QString&) {
        monthWhileAsked = g->Cells(9, 1);
        return path;
    });
    f.CSV_SpeedButton->click();
    TListFrame::SetSaveDialogHook(before);
    EXPECT_EQ(monthWhileAsked, month);
    EXPECT_EQ(g->Cells(9, 1), month);
    EXPECT_EQ(g->Cells(13, 1), amount);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = FromCp932(file.readAll());
    EXPECT_TRUE(text.contains("\"2026年11月\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"1,234,567\"")) << text.toStdString();
}

// A reload that fails on the database says so and leaves neither the rows,
// the ticks nor the total of the months shown before: December's invoices
// stayed under January and went to "抽出", 一覧印刷 and the closing and
// document runs. Nothing is there to open, write, print or close until a
// load reads again, which brings the rows back.
TEST_F(InvoiceListAmountsTest, FailedReloadLeavesNoRowsOrTotal) {
    MyPCName = "PC-A";
    AddCustomer(1, "山田建設", "ヤマダ");
    const struct {
        const char* ym;
        int amount;
    } invoices[] = {{"202612", 1000}, {"202612", 2000}, {"202701", 5000}};
    for (const auto& i : invoices)
        Exec(QString("update SEIKYU set SEI_MANUAL_WRITE_IKBN = 1, SEI_SEIKYU_KINGAKU = %1 where SEI_ID = %2")
                 .arg(i.amount)
                 .arg(NewInvoice(1, 0, 1, i.ym)));
    test::ModalsSeen seen;
    TFRM_WK_USN_SeikyuMainFrame f;
    f.resize(1300, 600);
    f.show();
    f.FormFieldClear();
    for (QComboBox* c : {f.SEI_SEIKYUYM_ComboBox1, f.SEI_SEIKYUYM_TO_ComboBox1}) c->setEditText("2026");
    for (QComboBox* c : {f.SEI_SEIKYUYM_ComboBox2, f.SEI_SEIKYUYM_TO_ComboBox2}) c->setEditText("12");
    f.ReloadTimer->stop();
    f.Reload_SpeedButton->click();
    TStringGrid* g = f.StringGrid1;
    ASSERT_TRUE(f.HasData);
    ASSERT_EQ(g->RowCount(), 3);
    ASSERT_EQ(f.Label_TTLKIN->text(), "請求金額合計：  3,000 円");
    g->SetRow(2);
    g->SetCol(11);
    ASSERT_EQ(f.Edit_GridItem->text(), "山田建設");

    for (QComboBox* c : {f.SEI_SEIKYUYM_ComboBox1, f.SEI_SEIKYUYM_TO_ComboBox1}) c->setEditText("2027");
    for (QComboBox* c : {f.SEI_SEIKYUYM_ComboBox2, f.SEI_SEIKYUYM_TO_ComboBox2}) c->setEditText("1");
    f.ReloadTimer->stop();
    UBRAData->UbraIBDatabase.close();  // the connection is gone
    f.Reload_SpeedButton->click();
    UBRAData->UbraIBDatabase.open();
    test::RunUntil([&] { return QApplication::activeModalWidget() == nullptr; });
    EXPECT_EQ(seen.told, QStringList{"エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。"});
    EXPECT_FALSE(f.HasData);
    EXPECT_EQ(g->RowCount(), 2);
    for (int col = 0; col < g->ColCount(); ++col) EXPECT_EQ(g->Cells(col, 1), "") << col;
    EXPECT_FALSE(f.Ticked(1));
    EXPECT_EQ(f.Edit_GridItem->text(), "");
    EXPECT_EQ(f.Label_TTLKIN->text(), "請求金額合計：");
    EXPECT_EQ(f.SEI_SEIKYUYM_ComboBox2->currentText(), "1");
    for (QToolButton* b : {f.Update_SpeedButton, f.Copy_SpeedButton, f.Delete_SpeedButton, f.SpeedButton3,
                           f.CSV_SpeedButton, f.List_SpeedButton, f.Close_SpeedButton, f.Seikyu_SpeedButton})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f.Insert_SpeedButton->isEnabled());
    const int asked = test::SaveDialogsAsked([&] { f.CSV_SpeedButtonClick(); });  // what the buttons run: nothing to write
    f.List_SpeedButtonClick();  // nothing to print
    f.Close_SpeedButtonClick();
    f.WorkModeStart("print");  // nothing to tick
    test::RunFor(50);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(seen.printed, QStringList());
    EXPECT_EQ(seen.opened, QStringList());
    EXPECT_TRUE(f.Shime_plButton->isHidden());
    EXPECT_FALSE(f.PanelOpen());
    EXPECT_EQ(seen.told.size(), 1);

    // A reload that reads shows January's invoice and total again.
    f.Reload_SpeedButton->click();
    ASSERT_TRUE(f.HasData);
    ASSERT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cells(13, 1), "5000");
    EXPECT_TRUE(f.Ticked(1));
    EXPECT_EQ(f.Label_TTLKIN->text(), "請求金額合計：  5,000 円");
    for (QToolButton* b : {f.Update_SpeedButton, f.Copy_SpeedButton, f.Delete_SpeedButton, f.SpeedButton3,
                           f.CSV_SpeedButton, f.List_SpeedButton, f.Close_SpeedButton, f.Seikyu_SpeedButton})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    f.List_SpeedButton->click();
    EXPECT_TRUE(seen.printed.contains("請求金額合計：  5,000 円")) << seen.printed.join('|').toStdString();
    EXPECT_EQ(seen.told.size(), 1);
    test::FlushDeletes();
}
