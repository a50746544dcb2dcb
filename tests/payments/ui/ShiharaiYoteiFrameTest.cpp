#include "core/Messages.h"
#include "payments/ui/FRM_WK_SS_ShiharaiYoteiFrame.h"
#include "platform/TextCodec.h"
#include "platform/ui/StringGrid.h"
#include "tests/payments/PaymentFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/PrintPageTexts.h"
#include "tests/support/ModalsSeen.h"
#include "tests/support/TabStops.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QToolButton>

using namespace dovra;

namespace {

class ShiharaiYoteiFrameTest : public test::PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        for (auto [sm, day, amt] : {std::tuple{12, 5, 1000}, std::tuple{13, 31, 2345678}}) {
            const int id = NewNotice(sm, "202401");
            Exec(QString("update SHIHARAI set SHR_SHIHARAI_YOTEI_YMD = timestamp '2024-01-%1 00:00:00', "
                         "SHR_SHIHARAI_KINGAKU = %2 where SHR_ID = %3")
                     .arg(day, 2, 10, QLatin1Char('0'))
                     .arg(amt)
                     .arg(id));
        }
    }
    void Notice(int sm, const char* day, const char* amount) {
        const int id = NewNotice(sm, "202401");
        Exec(QString("update SHIHARAI set SHR_SHIHARAI_YOTEI_YMD = timestamp '%1 00:00:00', "
                     "SHR_SHIHARAI_KINGAKU = %2 where SHR_ID = %3")
                 .arg(day, amount)
                 .arg(id));
    }
    void Open(TFRM_WK_SS_ShiharaiYoteiFrame& f) {
        f.FormFieldClear();
        f.WkYY_ComboBox->setCurrentText("2024");
        f.WkMM_ComboBox->setCurrentText("1");
        f.Load();
    }
};

}  // namespace

TEST_F(ShiharaiYoteiFrameTest, ShowsBandsTotalsAndWritesCsv) {
    RecordingMessages msgs;
    TFRM_WK_SS_ShiharaiYoteiFrame f;
    Open(f);
    ASSERT_EQ(f.SStringGrid->RowCount(), 4);
    EXPECT_EQ(f.SStringGrid->Cells(0, 1), "(01/05) 佐藤工業");
    EXPECT_EQ(f.SStringGrid->Cells(6, 2), "2345678");
    EXPECT_EQ(f.SStringGrid->Cells(0, 3), "　　計");
    EXPECT_EQ(f.Label_TTLKIN->text(), "振込予定額合計： 2,346,678 円");
    const QString file = root() + "/y.csv";
    auto prev = TListFrame::SetSaveDialogHook([&](const QString& name) {
        EXPECT_EQ(name, "振込予定一覧_2024年1月.csv");
        return file;
    });
    f.CSV_SpeedButton->click();
    TListFrame::SetSaveDialogHook(prev);
    EXPECT_EQ(msgs.notices, (QStringList{"作成しました。"}));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll().count("\r\n"), 4);

    f.WkMM_ComboBox->setCurrentText("2");
    f.Load();
    EXPECT_EQ(f.SStringGrid->Cells(0, 1), "データはありません");
    EXPECT_FALSE(f.CSV_SpeedButton->isEnabled());
}

// Not a test: a picture of the schedule.
TEST_F(ShiharaiYoteiFrameTest, DISABLED_Picture) {
    TFRM_WK_SS_ShiharaiYoteiFrame f;
    f.resize(1300, 400);
    Open(f);
    f.show();
    f.grab().save(qEnvironmentVariable("DOVRA_PRINT_PNG", "/tmp") + "/transfer_schedule.png");
}

// Tab never stops on 一覧印刷 of the title bar (it showed no mark of the
// focus, and Space then printed the list); it goes round the conditions and
// the list.
TEST_F(ShiharaiYoteiFrameTest, TabSkipsTheTitleBar) {
    TFRM_WK_SS_ShiharaiYoteiFrame f;
    Open(f);
    f.show();
    f.activateWindow();
    QStringList walked;
    for (QWidget* w : test::TabStopsFrom(f.WkYY_ComboBox, 4)) walked << (w ? w->objectName() : QString());
    EXPECT_EQ(walked, (QStringList{"WkMM_ComboBox", "KensakuAdd_Btn", "SStringGrid", "WkYY_ComboBox"}));
}

// The transfer schedule of a month whose totals are past what an amount
// holds (notices of 921,801,357,875,187 and 1,100,000,000,000): the rows are
// shown, a total past the range reads 桁オーバー as the invoice list's footer
// does, and 一覧印刷 and "抽出" give it as shown. The whole load failed with
// "エラーが発生しました。…" and January stayed under February.
TEST_F(ShiharaiYoteiFrameTest, TotalsPastTheRangeShowTheRowsAndReadOverflow) {
    struct Case {
        const char* name;
        const char* second;  // 鈴木電設's transfer date
        QStringList totals;  // the total row's six bands
        QStringList printed; // amounts the list print shows
        const char* csvTotals;
    };
    const Case cases[] = {
        {"two bands", "2024-02-29", {"0", "0", "0", "0", "921801357875187", "1100000000000"},
         {"921,801,357,875,187", "1,100,000,000,000"},
         "\"　　計\",\"0\",\"0\",\"0\",\"0\",\"921801357875187\",\"1100000000000\""},
        {"one band", "2024-02-21", {"0", "0", "0", "0", "桁オーバー", "0"},
         {"921,801,357,875,187", "1,100,000,000,000", "桁オーバー"},
         "\"　　計\",\"0\",\"0\",\"0\",\"0\",\"桁オーバー\",\"0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("delete from SHIHARAI where SHR_SHIHARAI_YOTEI_YMD >= timestamp '2024-02-01 00:00:00'");
        Notice(12, "2024-02-25", "921801357875187");
        Notice(13, c.second, "1100000000000");
        test::ModalsSeen seen;
        TFRM_WK_SS_ShiharaiYoteiFrame f;
        f.resize(1300, 500);
        f.show();
        Open(f);
        f.WkMM_ComboBox->setCurrentText("2");
        f.Reload_SpeedButton->click();
        EXPECT_EQ(seen.told, QStringList());
        ASSERT_TRUE(f.HasData);
        ASSERT_EQ(f.SStringGrid->RowCount(), 4);
        EXPECT_EQ(f.SStringGrid->Cells(5, 1) + f.SStringGrid->Cells(6, 1) + "|" + f.SStringGrid->Cells(5, 2) +
                      f.SStringGrid->Cells(6, 2),
                  c.second == QLatin1String("2024-02-29") ? "9218013578751870|01100000000000"
                                                           : "11000000000000|9218013578751870");
        QStringList totals;
        for (int col = 1; col <= 6; ++col) totals << f.SStringGrid->Cells(col, 3);
        EXPECT_EQ(f.SStringGrid->Cells(0, 3), "　　計");
        EXPECT_EQ(totals, c.totals);
        EXPECT_EQ(f.Label_TTLKIN->text(), "振込予定額合計： 桁オーバー");
        EXPECT_TRUE(f.List_SpeedButton->isEnabled());

        f.List_SpeedButton->click();
        EXPECT_TRUE(seen.printed.contains("振込予定年月：2024年2月")) << seen.printed.join('|').toStdString();
        EXPECT_TRUE(seen.printed.contains("振込予定額合計： 桁オーバー")) << seen.printed.join('|').toStdString();
        for (const QString& amount : c.printed)
            EXPECT_TRUE(seen.printed.contains(amount))
                << amount.toStdString() << ": " << seen.printed.join('|').toStdString();

        QTemporaryDir dir;
        const auto before = TListFrame::SetSaveDialogHook([&](const QString&) { return dir.filePath("y.csv"); });
        f.CSV_SpeedButton->click();
        TListFrame::SetSaveDialogHook(before);
        test::RunUntil([&] { return !seen.told.isEmpty(); });
        EXPECT_EQ(seen.told, QStringList{"作成しました。"});
        QFile in(dir.filePath("y.csv"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QStringList lines = FromCp932(in.readAll()).split("\r\n", Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[3], QString::fromUtf8(c.csvTotals));
        test::RunUntil([&] { return QApplication::activeModalWidget() == nullptr; });
        test::FlushDeletes();
    }
}

// A month whose load fails on the database (a worker's two notices of one
// day, summed past what an amount holds by the statement) says so and
// leaves neither January's rows nor its total under February: they stayed,
// and 一覧印刷 printed them headed "振込予定年月：2024年2月" and "抽出" wrote
// them. Nothing is printed or written until a load reads again.
TEST_F(ShiharaiYoteiFrameTest, FailedLoadLeavesNoRowsOrTotalsUnderTheNewMonth) {
    Notice(12, "2024-02-10", "921801357875187");
    Notice(12, "2024-02-10", "1100000000000");
    TFRM_WK_SS_ShiharaiYoteiFrame f;
    f.resize(1300, 500);
    f.show();
    Open(f);
    ASSERT_TRUE(f.HasData);
    ASSERT_EQ(f.Label_TTLKIN->text(), "振込予定額合計： 2,346,678 円");
    f.SStringGrid->SetRow(2);
    f.SStringGrid->SetCol(6);
    f.SStringGrid->setFocus();
    QApplication::processEvents();

    test::ModalsSeen seen;
    // The month changed as the user does: the list reloads once the typing pauses.
    f.WkMM_ComboBox->setCurrentText("2");
    test::RunUntil([&] { return !seen.told.isEmpty(); });
    test::RunUntil([&] { return QApplication::activeModalWidget() == nullptr; });
    EXPECT_EQ(seen.told, QStringList{"エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。"});
    EXPECT_FALSE(f.HasData);
    EXPECT_EQ(f.SStringGrid->RowCount(), 2);
    for (int col = 0; col < f.SStringGrid->ColCount(); ++col) EXPECT_EQ(f.SStringGrid->Cells(col, 1), "") << col;
    EXPECT_EQ(f.Edit_GridItem->text(), "");
    EXPECT_EQ(f.Label_TTLKIN->text(), "振込予定額合計： ");
    EXPECT_EQ(f.WkMM_ComboBox->currentText(), "2");
    EXPECT_FALSE(f.CSV_SpeedButton->isEnabled());
    EXPECT_FALSE(f.List_SpeedButton->isEnabled());
    const int asked = test::SaveDialogsAsked([&] { f.ExportYoteiCsv(); });  // what the button runs: nothing to write
    f.PrintList();  // nothing to print
    test::RunFor(50);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(seen.printed, QStringList());
    EXPECT_EQ(seen.opened, QStringList());
    EXPECT_EQ(seen.told.size(), 1);

    // A month that reads shows its rows and total again.
    f.WkMM_ComboBox->setCurrentText("1");
    f.Reload_SpeedButton->click();
    EXPECT_TRUE(f.HasData);
    EXPECT_EQ(f.SStringGrid->Cells(0, 1), "(01/05) 佐藤工業");
    EXPECT_EQ(f.Label_TTLKIN->text(), "振込予定額合計： 2,346,678 円");
    EXPECT_TRUE(f.List_SpeedButton->isEnabled());
    EXPECT_EQ(seen.told.size(), 1);
    test::FlushDeletes();
}
