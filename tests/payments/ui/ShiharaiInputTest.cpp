#include "core/Messages.h"
#include "core/X_HAITA_Hanyo.h"
#include "payments/ui/FRM_WK_SS_ShiharaiMain_SupplierFrame.h"
#include "payments/ui/MEISAI_Denpyo_Input.h"
#include "payments/ui/SHIHARAI_Input.h"
#include "platform/ui/StringGrid.h"
#include "tests/payments/PaymentFixture.h"
#include "tests/support/ModalHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

using namespace dovra;

namespace {

class ShiharaiInputTest : public test::PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        MyPCName = "PC-A";
        dtSystem_Info.SI_TAX_RATE = *Currency::parse("0.1");
        Exec("update MASTER_SUPPLIER set SM_SHIMEBI = '20', SM_SHIHARAIYOTEIMM = '1', SM_SHIHARAIYOTEIDD = '10', "
             "SM_POSTNO = '060-0001', SM_ADS1 = '札幌市' where SM_ID = 12");
    }
};

}  // namespace

TEST_F(ShiharaiInputTest, NewNoticeTakesTheWorkerAndSaves) {
    RecordingMessages msgs;
    TSHIHARAI_InputForm f;
    f.Prepare("I", 0, "2024", "05");
    f.FormActivate();
    EXPECT_EQ(f.SHR_SHIHARAIYM_ComboBox2->currentText(), "5");
    EXPECT_EQ(f.SHR_TAX_RATE_Edit->text(), "10");
    f.SetWorker(12);
    EXPECT_EQ(f.SM_SHIMEBI_Edit->text(), "20");
    EXPECT_EQ(f.SHR_SHIHARAI_YMD_MaskEdit->text(), "2024/05/20");
    EXPECT_EQ(f.ADS1_Edit->text(), "札幌市");
    f.Save_SpeedButtonClick();
    EXPECT_EQ(msgs.notices, (QStringList{"保存しました。"}));
    EXPECT_EQ(Scalar("select SHR_CODE_YM || SHR_CODE_RENBAN || ' ' || SHR_SHIMEBI || ' ' || SHR_TAK_POSTNO || ' ' || "
                     "extract(month from SHR_SHIHARAI_YOTEI_YMD) || '/' || extract(day from SHR_SHIHARAI_YOTEI_YMD) "
                     "from SHIHARAI"),
              "2024050001 20 060-0001 6/10");
}

TEST_F(ShiharaiInputTest, OpenedNoticeShowsItsSlipsAndTotalsAndOpensFromTheList) {
    RecordingMessages msgs;
    const int id = NewNotice(12, "202405");
    std::vector<PaySlipRow> rows{PRow("鳶工", "1", "1000", 7, "駅前ビル改修"), PRow("運搬", "1", "234")};
    PaySlipHeader h;
    h.shrId = id;
    h.smId = 12;
    h.dateText = "2024/05/20";
    ASSERT_EQ(SavePaySlip(h, rows).status, SlipSaveStatus::Saved);
    {
        TSHIHARAI_InputForm f;
        f.Prepare("U", id);
        f.FormActivate();
        EXPECT_EQ(f.SHR_CODE_Edit->text(), "2024050001");
        EXPECT_EQ(f.StringGrid1->Cells(1, 1), "S1");
        EXPECT_EQ(f.StringGrid1->Cells(3, 1), "駅前ビル改修");
        EXPECT_EQ(f.StringGrid1->Cells(4, 1), "1,234");
        EXPECT_EQ(f.GOUKEI_Edit->text(), "1,234");
        EXPECT_EQ(f.ZEI_Edit->text(), "123");
        EXPECT_EQ(f.SHIHARAI_Edit->text(), "1,357");
        // the slip deleted from the form: lines, link row and totals
        f.StringGrid1->SetRow(1);
        f.Delete_SpeedButton->click();
        EXPECT_EQ(Scalar("select count(*) from MEISAI"), "0");
        EXPECT_EQ(Scalar("select count(*) from SHIHARAI_KOUJI"), "0");
        EXPECT_EQ(f.GOUKEI_Edit->text(), "0");
    }
    // the list opens the notice in change mode
    TFRM_WK_SS_ShiharaiMain_SupplierFrame list;
    list.FormFieldClear();
    list.SHR_SHIHARAIYM_ComboBox1->setCurrentText("2024");
    list.SHR_SHIHARAIYM_ComboBox2->setCurrentText("5");
    list.DataReadSet_SHIHARAI();
    QString opened;
    test::WhenModal([&](QWidget* w) {
        auto* f = qobject_cast<TSHIHARAI_InputForm*>(w);
        ASSERT_NE(f, nullptr);
        opened = f->SHR_SMID_Edit->text();
        f->Cancel_SpeedButton->click();
    });
    list.SStringGrid->SetRow(1);
    list.Update_SpeedButton->click();
    EXPECT_EQ(opened, "佐藤工業");
    // a closing run elsewhere refuses adding: no form opens
    ASSERT_TRUE(HAITA_Lock(kHAI_Shiharai_Close, "1", "PC-C"));
    list.Insert_SpeedButton->click();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(msgs.messages.last().contains("PC-C"));
    HAITA_Unlock(kHAI_Shiharai_Close, "1", "PC-C");
}

// Not a test: a picture of the notice form.
TEST_F(ShiharaiInputTest, DISABLED_Picture) {
    const int id = NewNotice(12, "202405");
    std::vector<PaySlipRow> rows{PRow("鳶工", "2", "25000", 7, "駅前ビル改修"), PRow("運搬", "1", "8000")};
    PaySlipHeader h;
    h.shrId = id;
    h.smId = 12;
    h.dateText = "2024/05/20";
    SavePaySlip(h, rows);
    TSHIHARAI_InputForm f;
    f.Prepare("U", id);
    f.FormActivate();
    f.show();
    f.grab().save(qEnvironmentVariable("DOVRA_PRINT_PNG", "/tmp") + "/payment_notice_form.png");
}

// The notice opened from the list, and a slip added in it, close by cancel,
// by save and by the close box: the program goes on, both forms are freed
// and only the saved slip is stored.
TEST_F(ShiharaiInputTest, NoticeAndSlipOpenedFromTheListCloseEveryWay) {
    RecordingMessages msgs;  // "編集を中止しますか？" answered yes
    NewNotice(12, "202405");
    TFRM_WK_SS_ShiharaiMain_SupplierFrame list;
    list.FormFieldClear();
    list.SHR_SHIHARAIYM_ComboBox1->setCurrentText("2024");
    list.SHR_SHIHARAIYM_ComboBox2->setCurrentText("5");
    list.DataReadSet_SHIHARAI();
    using Slip = TMEISAI_Denpyo_InputForm;
    const std::pair<const char*, std::function<void(TEntryFormBase*)>> ways[] = {
        {"cancel", [](TEntryFormBase* f) { f->Cancel_SpeedButton->click(); }},
        {"save", [](TEntryFormBase* f) { f->Save_SpeedButton->click(); }},
        {"close box", [](TEntryFormBase* f) { f->close(); }},
    };
    for (const auto& [what, close] : ways) {
        SCOPED_TRACE(what);
        QPointer<QDialog> notice, slip;
        test::WhenModal([&, close = close, what = what](QWidget* w) {
            auto* n = qobject_cast<TSHIHARAI_InputForm*>(w);
            ASSERT_NE(n, nullptr);
            notice = n;
            test::WhenModal([&, close, what](QWidget* w2) {
                auto* s = qobject_cast<Slip*>(w2);
                ASSERT_NE(s, nullptr);
                slip = s;
                s->MEI_MEISAI_YMD_MaskEdit->setText("2024/05/20");
                s->StringGrid1->SetCells(Slip::cHinmei, 1, "鳶工");
                s->StringGrid1->SetCells(Slip::cSuryo, 1, "2");
                s->StringGrid1->SetCells(Slip::cTanka, 1, "25000");
                s->RecalcRow(1);
                test::ScreenShot(QStringLiteral("payment_slip_") + what);
                close(s);
            });
            n->Insert_SpeedButton->click();
            n->SHR_SHIHARAI_YMD_MaskEdit->setText("2024/05/20");
            close(n);
        });
        list.SStringGrid->SetRow(1);
        list.Update_SpeedButton->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(notice.data(), nullptr);
        EXPECT_EQ(slip.data(), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_EQ(Scalar("select list(MEI_HINMEI || ':' || MEI_KINGAKU) from MEISAI"), "鳶工:50000.0000");
    EXPECT_EQ(Scalar("select SHR_MEISAI_KINGAKU_GOUKEI from SHIHARAI"), "50000.0000");
}
