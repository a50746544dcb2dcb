#include "core/Messages.h"
#include "payments/ui/FRM_WK_SS_ShiharaiYoteiFrame.h"
#include "tests/payments/PaymentFixture.h"
#include "tests/support/TabStops.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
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
