// The company-information form: view mode on the page asked for, editing
// under the lock, the tax-rate check, the save, and the style preview from
// fields that are not saved yet.
#include "core/Messages.h"
#include "core/SystemInfoSave.h"
#include "core/ui/System_Info_Form.h"
#include "platform/print/PrintCanvas.h"
#include "printing/Print_Seikyu.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/InvoiceFixture.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class System_Info_FormTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        test::AddPrintCompany();
    }
};

}  // namespace

TEST_F(System_Info_FormTest, ViewModePreviewOfUnsavedSealThenEditAndSave) {
    RecordingMessages msgs;
    QPointer<TSystem_Info_Form> f = new TSystem_Info_Form;
    f->Prepare(2);
    f->show();
    test::RunUntil([&] { return f->SIMode == "U"; });
    EXPECT_EQ(f->SIMode, "U");
    EXPECT_EQ(f->PageControl1->currentIndex(), 1);
    EXPECT_TRUE(f->Edit_SI_CORP_NAME->isReadOnly());
    EXPECT_EQ(f->Edit_SI_STAMP_LEFT->text(), "1820");
    EXPECT_EQ(f->Edit_SI_TAX_RATE->text(), "10");
    EXPECT_TRUE(f->Btn_Yoshiki->isEnabled());
    EXPECT_TRUE(f->ComboBox_YOSHIKI_KBN->isEnabled());
    EXPECT_FALSE(f->Btn_PicSet->isEnabled());

    // The preview reads the fields as they stand: a new seal left value moves
    // the seal in the sample before anything is saved.
    ASSERT_TRUE(test::WriteSealPicture());
    int previewed = -1;
    TInvoiceSampleInput input;
    f->OnStylePreview = [&](int kind, int style) {
        previewed = kind * 10 + style;
        input = {f->Edit_SI_SEIKYU_TITLE->text(), f->Edit_SI_STAMP_LEFT->text(), f->Edit_SI_STAMP_LEFT2->text(),
                 f->Edit_SI_STAMP_TOP->text(), f->Edit_SI_STAMP_HEN->text(), f->ComboBox_SI_TAK_IKBN->currentIndex()};
    };
    f->Edit_SI_STAMP_LEFT->setText("1500");
    f->ComboBox_YOSHIKI_KBN->setCurrentIndex(1);
    f->Btn_Yoshiki->click();
    EXPECT_EQ(previewed, 1);
    PrintCanvas prev;
    ASSERT_TRUE(PrintSeikyuSample02(prev, InvoiceSampleRequest(1, input)));
    bool seal = false;
    for (const PrintOp& op : prev.document().pages[0].ops)
        if (op.kind == PrintOpKind::Picture) seal = op.x1 == 1500 && op.y1 == 440 && op.x2 == 1710;
    EXPECT_TRUE(seal);

    // Edit: a wrong tax rate is refused, nothing written.
    f->Update_SpeedButtonClick();
    test::RunUntil([&] { return f->LockGuard() && f->LockGuard()->held(); });
    EXPECT_FALSE(f->Edit_SI_CORP_NAME->isReadOnly());
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    f->Edit_SI_TAX_RATE->setText("abc");
    f->Save_SpeedButtonClick();
    EXPECT_TRUE(msgs.messages.contains(kTaxRateInvalidMsg));
    EXPECT_EQ(Scalar("select SI_TAX_RATE from SYSTEM_INFO"), "0.1000");
    // A full-width rate and a stamp of 0 are accepted: 8 %, the default side.
    f->Edit_SI_TAX_RATE->setText("８");
    f->Edit_SI_STAMP_HEN->setText("0");
    f->Edit_SI_CORP_NAME->setText("山田工務店");
    f->Save_SpeedButtonClick();
    test::RunUntil([&] { return f.isNull() || !f->isVisible(); });
    EXPECT_EQ(Scalar("select SI_TAX_RATE || '|' || SI_STAMP_HEN || '|' || SI_CORP_NAME from SYSTEM_INFO"),
              "0.0800|210|山田工務店");
    EXPECT_TRUE(f.isNull() || !f->isVisible());
    if (f) delete f;
}

// Tab on the last field of a page goes back to the page's first field; the
// addressee-address choices explain themselves.
TEST_F(System_Info_FormTest, TabWrapsWithinEachPage) {
    RecordingMessages msgs;
    QStringList landed, explained;
    test::WhenModalIs<TSystem_Info_Form>([&](TSystem_Info_Form* f) {
        f->Update_SpeedButtonClick();
        struct Case {
            int page;
            QWidget* last;
        };
        for (const Case& c : {Case{0, f->CheckBox_SI_TAX_NOT_PRINT_IKBN_SHR}, Case{1, f->Edit_SI_SHIHARAI_TITLE},
                              Case{2, f->Memo_SI_REQUEST_FOOTER}}) {
            f->ShowPage(c.page);
            c.last->setFocus();
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(c.last, &tab);
            QWidget* w = f->focusWidget();
            // A combo's own edit stands for the combo.
            if (w && qobject_cast<QComboBox*>(w->parentWidget())) w = w->parentWidget();
            landed << (w ? w->objectName() : QString());
        }
        // The addressee-address choices say what "印刷しない" means.
        f->ShowPage(1);
        for (QComboBox* c : {f->ComboBox_SI_TAK_IKBN, f->ComboBox_SI_TAK_IKBN_SHR}) {
            c->setFocus();
            QApplication::processEvents();
            explained << f->StatusText(1);
        }
        f->Cancel_SpeedButton->setVisible(false);
        f->close();
    });
    (new TSystem_Info_Form)->Main(1);
    EXPECT_EQ(landed, QStringList({"Edit_SI_CORP_NAME", "ComboBox_YOSHIKI_KBN", "Memo_SI_DIRECTION_HEADER"}));
    EXPECT_EQ(explained, QStringList({"「印刷しない」場合、請求書の宛先住所は印字されません。",
                                      "「印刷しない」場合、支払書の宛先住所は印字されません。"}));
}

// Saves the form's three pages as PNG into $DOVRA_SHOT_DIR (default /tmp).
TEST_F(System_Info_FormTest, DISABLED_Screenshots) {
    const QString dir = qEnvironmentVariable("DOVRA_SHOT_DIR", "/tmp");
    auto* f = new TSystem_Info_Form;
    f->Prepare(1);
    f->show();
    test::RunUntil([&] { return f->SIMode == "U"; });
    for (int i = 0; i < 3; ++i) {
        f->ShowPage(i);
        f->grab().save(dir + QStringLiteral("/system_info_page%1.png").arg(i + 1));
    }
    delete f;
}
