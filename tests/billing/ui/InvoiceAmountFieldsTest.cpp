// Amounts typed by hand on an invoice (自動計算解除) of twelve digits keep
// every digit through opening, editing and saving the invoice: the amount
// fields show their thousands separators and limit only what is typed.
#include "billing/ui/SEIKYU_Input.h"
#include "core/Messages.h"
#include "core/ui/VTFuncUI.h"
#include "tests/support/EventLoop.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class InvoiceAmountFieldsTest : public test::BillingFixture {};

}  // namespace

TEST_F(InvoiceAmountFieldsTest, ManualAmountsOfTwelveDigitsAreShownAndSavedWhole) {
    RecordingMessages msgs;
    MyPCName = "PC-A";
    AddCustomer(1, "山田建設", "ヤマダ");
    Exec("update MASTER_CUST set CM_SHIMEBI = '99', CM_NYUKINYOTEIMM = '1', CM_NYUKINYOTEIDD = '99'");
    const int sei = NewInvoice(1, 0, 1, "202612");
    Exec(QString("update SEIKYU set SEI_SEIKYU_YMD = '2026-12-31', SEI_MANUAL_WRITE_IKBN = 1,"
                 " SEI_URIAGE_KINGAKU_GOUKEI = 123456789012, SEI_ZEI_KINGAKU = 12345678901,"
                 " SEI_SEIKYU_KINGAKU = 135802467913 where SEI_ID = %1")
             .arg(sei));
    QStringList shown;
    QString typed;
    test::WhenModalIs<TSEIKYU_InputForm>([&](TSEIKYU_InputForm* f) {
        EXPECT_TRUE(f->SEI_MANUAL_WRITE_IKBN_CheckBox->isChecked());
        shown = QStringList{f->SEI_URIAGE_KINGAKU_GOUKEI_Edit->text(), f->SEI_ZEI_KINGAKU_Edit->text(),
                            f->SEI_SEIKYU_KINGAKU_Edit->text()};
        QLineEdit* e = f->SEI_ZEI_KINGAKU_Edit;
        e->setText("12345678901");
        e->end(false);
        QTest::keyClicks(e, "2345");  // 14 digits at most
        typed = e->text();
        e->setText("12,345,678,901");
        QTest::keyClick(f, Qt::Key_F5);
        if (f->isVisible()) {
            ADD_FAILURE() << "not saved: " << msgs.all.join(" / ").toStdString();
            f->ForceClose = true;
            f->close();
        }
    });
    auto* f = new TSEIKYU_InputForm;
    SEIKYU_InputForm = f;
    f->Main("U", sei, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(shown, (QStringList{"123,456,789,012", "12,345,678,901", "135,802,467,913"}));
    EXPECT_EQ(typed, "12345678901234");
    EXPECT_EQ(msgs.notices, QStringList{"保存しました。"});
    EXPECT_EQ(Scalar(QString("select cast(SEI_URIAGE_KINGAKU_GOUKEI as bigint) || ' ' || cast(SEI_ZEI_KINGAKU as bigint)"
                             " || ' ' || cast(SEI_SEIKYU_KINGAKU as bigint) from SEIKYU where SEI_ID = %1")
                         .arg(sei)),
              "123456789012 12345678901 135802467913");
}

// Typed by hand, an amount shows its separators again once it is left.
TEST_F(InvoiceAmountFieldsTest, TypedAmountShowsItsSeparatorsWhenLeft) {
    RecordingMessages msgs;
    MyPCName = "PC-A";
    AddCustomer(1, "山田建設", "ヤマダ");
    const int sei = NewInvoice(1, 0, 1, "202612");
    Exec(QString("update SEIKYU set SEI_SEIKYU_YMD = '2026-12-31', SEI_MANUAL_WRITE_IKBN = 1,"
                 " SEI_URIAGE_KINGAKU_GOUKEI = 1200000 where SEI_ID = %1")
             .arg(sei));
    QStringList seen;
    test::WhenModalIs<TSEIKYU_InputForm>([&](TSEIKYU_InputForm* f) {
        f->activateWindow();
        QTest::keyClick(f, Qt::Key_F2);
        test::RunUntil([&] { return !f->SEI_ZEI_KINGAKU_Edit->isReadOnly(); });
        f->SEI_URIAGE_KINGAKU_GOUKEI_Edit->setFocus();
        QApplication::processEvents();
        seen << f->SEI_URIAGE_KINGAKU_GOUKEI_Edit->text();  // without separators while typed into
        f->SEI_URIAGE_KINGAKU_GOUKEI_Edit->setText("-5400.5");
        f->SEI_ZEI_KINGAKU_Edit->setFocus();
        QApplication::processEvents();
        seen << f->SEI_URIAGE_KINGAKU_GOUKEI_Edit->text();
        f->ForceClose = true;
        f->close();
    });
    auto* f = new TSEIKYU_InputForm;
    SEIKYU_InputForm = f;
    f->Main("R", sei, 1);
    EXPECT_EQ(seen, (QStringList{"1200000", "-5,400.5"}));
}

TEST_F(InvoiceAmountFieldsTest, MemoHintNamesItsUnlimitedLengthOnce) {
    auto* f = new TSEIKYU_InputForm;
    EXPECT_EQ(FieldHint(f->SEI_MEMO_Memo), QStringLiteral("請求メモ：桁数無制限"));
    delete f;
}

// In view mode the amounts typed by hand are drawn read-only like every
// other field, not white as while they are typed.
TEST_F(InvoiceAmountFieldsTest, TypedAmountsAreGreyInViewMode) {
    RecordingMessages msgs;
    MyPCName = "PC-A";
    AddCustomer(1, "山田建設", "ヤマダ");
    const int sei = NewInvoice(1, 0, 1, "202612");
    Exec(QString("update SEIKYU set SEI_SEIKYU_YMD = '2026-12-31', SEI_MANUAL_WRITE_IKBN = 1 where SEI_ID = %1")
             .arg(sei));
    QStringList looks;
    test::WhenModalIs<TSEIKYU_InputForm>([&](TSEIKYU_InputForm* f) {
        looks << InputColorOf(f->SEI_ZEI_KINGAKU_Edit).name();
        f->activateWindow();
        QTest::keyClick(f, Qt::Key_F2);
        test::RunUntil([&] { return !f->SEI_ZEI_KINGAKU_Edit->isReadOnly(); });
        looks << InputColorOf(f->SEI_ZEI_KINGAKU_Edit).name();
        f->ForceClose = true;
        f->close();
    });
    auto* f = new TSEIKYU_InputForm;
    SEIKYU_InputForm = f;
    f->Main("R", sei, 1);
    EXPECT_EQ(looks, (QStringList{"#e8e7e9", "#ffffff"}));
}

// Enter in the month box, entered by Tab with nothing typed, keeps the
// month (it took the box's first item, and the invoice date followed).
TEST_F(InvoiceAmountFieldsTest, EnterInTheMonthBoxKeepsTheMonth) {
    RecordingMessages msgs;
    MyPCName = "PC-A";
    AddCustomer(1, "山田建設", "ヤマダ");
    const int sei = NewInvoice(1, 0, 1, "202612");
    Exec(QString("update SEIKYU set SEI_SEIKYU_YMD = '2026-12-31' where SEI_ID = %1").arg(sei));
    QStringList months;
    test::WhenModalIs<TSEIKYU_InputForm>([&](TSEIKYU_InputForm* f) {
        f->activateWindow();
        QTest::keyClick(f, Qt::Key_F2);
        test::RunUntil([&] { return f->SEI_SEIKYUYM_ComboBox2->isEnabled(); });
        QComboBox* month = f->SEI_SEIKYUYM_ComboBox2;
        f->SEI_SEIKYUYM_ComboBox1->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        months << month->currentText();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        months << month->currentText() << f->SEI_SEIKYU_YMD_MaskEdit->text();
        f->ForceClose = true;
        f->close();
    });
    auto* f = new TSEIKYU_InputForm;
    SEIKYU_InputForm = f;
    f->Main("R", sei, 1);
    EXPECT_EQ(months, (QStringList{"12", "12", "2026/12/31"}));
}
