#include "core/Messages.h"
#include "core/X_HAITA_Hanyo.h"
#include "payments/ShiharaiWork.h"
#include "payments/ui/FRM_WK_SS_ShiharaiMain_SupplierFrame.h"
#include "printing/PrevSub.h"
#include "printing/ui/Print_Tak_Dlg.h"
#include "printing/ui/TplPrevForm1.h"
#include "tests/core/OtherMachine.h"
#include "tests/payments/PaymentFixture.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace dovra;

namespace {

class ShiharaiListFrameTest : public test::PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        MyPCName = "PC-A";
        a = NewNotice(12, "202405");
        b = NewNotice(13, "202405");
        NewNotice(13, "202406");
        Exec(QString("update SHIHARAI set SHR_SHIHARAI_KINGAKU = 1500 where SHR_ID = %1").arg(a));
        Exec(QString("update SHIHARAI set SHR_SHIHARAI_KINGAKU = 2500, SHR_CLOSE_IKBN = 1 where SHR_ID = %1").arg(b));
    }
    void Open(TFRM_WK_SS_ShiharaiMain_SupplierFrame& f) {
        f.FormFieldClear();
        f.SHR_SHIHARAIYM_ComboBox1->setCurrentText("2024");
        f.SHR_SHIHARAIYM_ComboBox2->setCurrentText("5");
        f.DataReadSet_SHIHARAI();
    }
    QStringList Col(TFRM_WK_SS_ShiharaiMain_SupplierFrame& f, int col) {
        QStringList out;
        for (int r = 1; r < f.SStringGrid->RowCount(); ++r) out << f.SStringGrid->Cells(col, r);
        return out;
    }
    int a = 0, b = 0;
};

}  // namespace

TEST_F(ShiharaiListFrameTest, LoadsTheMonthWithFooterAndFilters) {
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    Open(f);
    EXPECT_EQ(Col(f, 7), (QStringList{"佐藤工業", "鈴木電設"}));
    EXPECT_EQ(f.Label_TTLKIN->text(), "支払金額合計：  4,000 円");
    f.kigo_ComboBox->setCurrentText("以降");
    f.DataReadSet_SHIHARAI();
    EXPECT_EQ(Col(f, 7).size(), 3);
    f.NAME_Edit->setText("存在しない");
    f.DataReadSet_SHIHARAI();
    EXPECT_EQ(Col(f, 7), (QStringList{"データはありません"}));
    EXPECT_FALSE(f.Delete_SpeedButton->isEnabled());
    EXPECT_EQ(f.Label_TTLKIN->text(), "支払金額合計：");
}

TEST_F(ShiharaiListFrameTest, DeleteRemovesOnlyOpenNotices) {
    RecordingMessages msgs;
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    Open(f);
    f.SStringGrid->SetRow(2);  // the closed one
    f.Delete_SpeedButton->click();
    EXPECT_EQ(msgs.messages, (QStringList{"締め処理の終了しているデータは削除できません。"}));
    f.SStringGrid->SetRow(1);
    f.Delete_SpeedButton->click();
    EXPECT_EQ(msgs.questions, (QStringList{"「202405 0001」を削除しますか？"}));
    EXPECT_EQ(Scalar(QString("select count(*) from SHIHARAI where SHR_ID = %1").arg(a)), "0");
    EXPECT_EQ(Col(f, 7), (QStringList{"鈴木電設"}));
}

// The closing run ticks the open notices, holds the list lock while the
// panel is open (a second machine is refused), closes them, and lets go.
TEST_F(ShiharaiListFrameTest, ClosingRunUnderTheListLock) {
    RecordingMessages msgs;
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    Open(f);
    f.WorkModeStart("shime");
    EXPECT_EQ(f.WorkMode(), "shime");
    EXPECT_TRUE(f.Ticked(1));
    EXPECT_FALSE(f.Ticked(2));
    {
        test::OtherMachine other("PC-B");
        test::OtherMachine::Scope on(other);
        QString msg;
        EXPECT_FALSE(ShiharaiCloseLock("1", msg));
    }
    f.WK_BitBtn->click();
    EXPECT_EQ(msgs.messages, (QStringList{"締め処理は正常に処理されました。"}));
    EXPECT_EQ(f.WorkMode(), "");
    EXPECT_EQ(Scalar("select count(*) from SHIHARAI where SHR_CLOSE_IKBN = 1"), "2");
    // The lock goes when the panel has slid out.
    test::RunUntil([&] { return f.Wksyori_Panel->isHidden(); });
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Shiharai_Close'"), "0");

    // release with nothing ticked writes nothing
    f.WorkModeStart("release");
    f.SetTicked(1, false);
    f.SetTicked(2, false);
    f.WK_BitBtn->click();
    EXPECT_EQ(msgs.messages.last(), "対象にチェックを付けてください。");
    f.Wkcancel_BitBtn->click();
    test::RunUntil([&] { return f.Wksyori_Panel->isHidden(); });
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Shiharai_Close'"), "0");
}

// Not a test: a picture of the list with the work panel open.
// "宛名印刷": every row ticked; cancelling the label-position dialog keeps the
// panel open, otherwise the ticked notices' labels (report 3) are previewed
// and the panel closes.
TEST_F(ShiharaiListFrameTest, AddressLabelsOfTheTickedNotices) {
    RecordingMessages msgs;
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    Open(f);
    f.Shiharai_SpeedButton->click();
    ASSERT_FALSE(f.Print_plButton->isHidden());
    f.Tak_SpeedButton->click();
    EXPECT_EQ(f.WK_BitBtn->text(), "宛名印刷");
    EXPECT_TRUE(f.Print_plButton->isHidden());

    // Answers the next modal window of the given class by closing it.
    QString seen;
    auto closeNext = [&](const char* cls) {
        auto* t = new QTimer;
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, [t, cls, &seen] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || !m->inherits(cls)) return;
            seen = cls;
            t->stop();
            t->deleteLater();
            if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            else m->close();
        });
        t->start();
    };
    TPrint_TAK_DlgForm dlg;
    Print_TAK_DlgForm = &dlg;
    PrintReportNo = 0;
    closeNext("dovra::TPrint_TAK_DlgForm");
    f.WK_BitBtn->click();
    Print_TAK_DlgForm = nullptr;
    EXPECT_EQ(seen, "dovra::TPrint_TAK_DlgForm");
    EXPECT_EQ(PrintReportNo, 0);
    EXPECT_TRUE(f.PanelOpen());

    closeNext("dovra::TplPrevForm1");
    f.WK_BitBtn->click();
    EXPECT_EQ(seen, "dovra::TplPrevForm1");
    EXPECT_EQ(PrintReportNo, 3);
    EXPECT_FALSE(f.PanelOpen());
    EXPECT_TRUE(msgs.messages.isEmpty()) << msgs.messages.join("|").toStdString();
}

TEST_F(ShiharaiListFrameTest, DISABLED_Picture) {
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    f.resize(1400, 500);
    Open(f);
    f.show();
    f.WorkModeStart("shime");
    test::RunUntil([&] { return f.Wksyori_Panel->height() == 45; });
    f.grab().save(qEnvironmentVariable("DOVRA_PRINT_PNG", "/tmp") + "/payment_list.png");
    f.Wkcancel_BitBtnClick();
}
