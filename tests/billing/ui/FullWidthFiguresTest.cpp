// Figures typed in full width by the input method ("４９６０７５") into the
// number and money fields of the forms are taken as their half-width
// figures: shown so and formatted as typed half-width figures are once the
// field is left, and saved; text that is still no number keeps its message.
#include "billing/ui/SEIKYU_Input.h"
#include "billing/ui/SeikyuChangeForms.h"
#include "core/Messages.h"
#include "core/ui/System_Info_Form.h"
#include "core/ui/Y_Denpyo_GetForm.h"
#include "core/ui/Y_IncTaxCalForm.h"
#include "jobs/ui/Master_Kouji_Input.h"
#include "ledgers/ui/LedgerPages.h"
#include "ledgers/ui/Master_Goods_Input.h"
#include "payments/ui/SHIHARAI_Input.h"
#include "platform/ui/WholeCharLimit.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/PutText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class FullWidthFiguresTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        MyPCName = "PC-A";
        AddCustomer(1, "山田建設", "ヤマダ");
        Exec("update MASTER_CUST set CM_SHIMEBI = '99', CM_NYUKINYOTEIMM = '1', CM_NYUKINYOTEIDD = '99'");
        sei = NewInvoice(1, 0, 1, "202612");
        Exec(QString("update SEIKYU set SEI_SEIKYU_YMD = '2026-12-31', SEI_MANUAL_WRITE_IKBN = 1,"
                     " SEI_URIAGE_KINGAKU_GOUKEI = 4960750, SEI_ZEI_KINGAKU = 496075, SEI_SEIKYU_KINGAKU = 5456825"
                     " where SEI_ID = %1")
                 .arg(sei));
    }
    int sei = 0;
};

// What the input method commits, as it commits it: a composition, then the text.
void CommitFullWidth(QLineEdit* e, const QString& text) {
    test::PutText(e, test::PutHow::InputMethod, text);
}

}  // namespace

// The invoice's amount area typed by hand (自動計算解除): each field typed in
// full width and left with Tab shows the half-width figures as the field
// formats them, and F5 saves them; a text that is no number is refused with
// its field's message.
TEST_F(FullWidthFiguresTest, InvoiceAmountsTypedInFullWidthAreSaved) {
    const struct {
        const char* field;
        const char* typed;
        const char* shown;    // once left with Tab
        const char* message;  // of F5; empty: saved
        const char* stored;   // goukei rate zei seikyu
    } cases[] = {
        {"SEI_ZEI_KINGAKU_Edit", "４９６０７５", "496,075", "", "4960750 10 496075 5456825"},
        {"SEI_ZEI_KINGAKU_Edit", "４９６，０７６", "496,076", "", "4960750 10 496076 5456825"},
        {"SEI_URIAGE_KINGAKU_GOUKEI_Edit", "４９６０７５１", "4,960,751", "", "4960751 10 496075 5456825"},
        {"SEI_SEIKYU_KINGAKU_Edit", "－５４５６８２６", "-5,456,826", "", "4960750 10 496075 -5456826"},
        {"SEI_TAX_RATE_Edit", "８．０", "8.0", "", "4960750 8 496075 5456825"},
        {"SEI_ZEI_KINGAKU_Edit", "４９６ｘ", "496x", "消費税額の入力が不正な値です。", "4960750 10 496075 5456825"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        Exec(QString("update SEIKYU set SEI_URIAGE_KINGAKU_GOUKEI = 4960750, SEI_TAX_RATE = 0.1,"
                     " SEI_ZEI_KINGAKU = 496075, SEI_SEIKYU_KINGAKU = 5456825 where SEI_ID = %1")
                 .arg(sei));
        RecordingMessages msgs;
        QString shown;
        test::WhenModalIs<TSEIKYU_InputForm>([&](TSEIKYU_InputForm* f) {
            f->activateWindow();
            QCoreApplication::processEvents();
            auto* e = f->findChild<QLineEdit*>(c.field);
            ASSERT_NE(e, nullptr);
            EXPECT_TRUE(f->SEI_MANUAL_WRITE_IKBN_CheckBox->isChecked());
            e->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            e->selectAll();
            CommitFullWidth(e, QString::fromUtf8(c.typed));
            f->SEI_MANUAL_WRITE_IKBN_CheckBox->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            shown = e->text();
            test::ScreenShot(QStringLiteral("invoice_full_width_%1").arg(c.field));
            QTest::keyClick(f, Qt::Key_F5);
            if (f->isVisible()) {
                f->ForceClose = true;
                f->close();
            }
        });
        auto* f = new TSEIKYU_InputForm;
        SEIKYU_InputForm = f;
        f->Main("U", sei, 1);
        EXPECT_EQ(shown.toStdString(), c.shown);
        EXPECT_EQ(msgs.messages.join("|").toStdString(), c.message);
        EXPECT_EQ(msgs.notices, *c.message ? QStringList() : QStringList{"保存しました。"});
        EXPECT_EQ(Scalar(QString("select cast(SEI_URIAGE_KINGAKU_GOUKEI as bigint) || ' ' || "
                                 "cast(SEI_TAX_RATE * 100 as integer) || ' ' || cast(SEI_ZEI_KINGAKU as bigint) || ' ' "
                                 "|| cast(SEI_SEIKYU_KINGAKU as bigint) from SEIKYU where SEI_ID = %1")
                             .arg(sei))
                      .toStdString(),
                  c.stored);
    }
}

// Every single-line field whose text the program reads as a number, on
// every form that has one, is a field of figures: what is committed there
// in full width goes in as half-width figures.
TEST_F(FullWidthFiguresTest, EveryNumberFieldOfTheFormsTakesFullWidthFigures) {
    RecordingMessages msgs;
    const struct {
        const char* form;
        std::function<QWidget*()> make;
        std::vector<const char*> fields;
    } cases[] = {
        {"invoice", [] { return new TSEIKYU_InputForm; },
         {"SEI_URIAGE_KINGAKU_GOUKEI_Edit", "SEI_TAX_RATE_Edit", "SEI_ZEI_KINGAKU_Edit", "SEI_SEIKYU_KINGAKU_Edit",
          "SEI_SEIKYUYM_ComboBox1", "SEI_SEIKYUYM_ComboBox2", "CM_SHIMEBI_ComboBox"}},
        {"split", [] { return new TSEIKYU_BunkatuForm; }, {"Goukei_Edit", "Rate_Edit", "Zei_Edit", "Seikyu_Edit"}},
        {"bulk price", [] { return new TUriage_ChangeForm; },
         {"TankaEdit", "Goukei_Edit", "Rate_Edit", "Zei_Edit", "Seikyu_Edit"}},
        {"payment notice", [] { return new TSHIHARAI_InputForm; },
         {"SHR_MEISAI_KINGAKU_GOUKEI_Edit", "SHR_TAX_RATE_Edit", "SHR_ZEI_KINGAKU_Edit", "SHR_SHIHARAI_KINGAKU_Edit",
          "SHR_ADJAST_KINGAKU_Edit", "SHR_MAEHARAI_KINGAKU_Edit", "SHR_SHIHARAIYM_ComboBox1",
          "SHR_SHIHARAIYM_ComboBox2"}},
        {"goods", [] { return new TMaster_Goods_InputForm; }, {"GM_TANKA_Edit"}},
        {"job", [] { return new TMaster_Kouji_InputForm; },
         {"KM_H_KEIYAKU_KINGAKU_Edit", "KM_H_TSUIKA_KINGAKU1_Edit", "KM_H_TSUIKA_KINGAKU2_Edit",
          "KM_H_TSUIKA_KINGAKU3_Edit", "KM_H_SUM_KEIYAKU_KINGAKU_Edit", "KM_H_CUR_KEIYAKU_KINGAKU_Edit",
          "KM_H_SUM_KEIYAKU_KINGAKU_UCHI_Edit", "KM_H_CUR_KEIYAKU_KINGAKU_UCHI_Edit", "KMM_GOUKEI_KINGAKU_Edit",
          "KMM_ZEI_KINGAKU_Edit", "KMM_MITUMORI_KINGAKU_Edit", "KM_KEIYAKU_KINGAKU_Edit"}},
        {"company", [] { return new TSystem_Info_Form; },
         {"Edit_SI_TAX_RATE", "Edit_SI_STAMP_TOP", "Edit_SI_STAMP_LEFT", "Edit_SI_STAMP_LEFT2", "Edit_SI_STAMP_HEN"}},
        {"tax-inclusive price", [] { return new TY_IncTaxCalForm; }, {"Edit_Suti", "Edit_Rate"}},
        {"slip number", [] { return new TY_Denpyo_GetForm; }, {"Edit1"}},
        {"worker prices", [] { return new TTankaPage(TankaPartner::Supplier); }, {"Kakeme_Edit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        QPointer<QWidget> w = c.make();
        for (const char* name : c.fields) {
            SCOPED_TRACE(name);
            // A field, or the typed text of a combo box (a year, a month, a day).
            auto* e = w->findChild<QLineEdit*>(name);
            if (auto* combo = w->findChild<QComboBox*>(name)) e = combo->lineEdit();
            ASSERT_NE(e, nullptr);
            EXPECT_TRUE(IsFigureField(e));
            const bool wasReadOnly = e->isReadOnly();
            e->setReadOnly(false);
            e->clear();
            CommitFullWidth(e, QStringLiteral("１２"));
            EXPECT_EQ(e->text().toStdString(), "12");
            e->setReadOnly(wasReadOnly);
        }
        if (qobject_cast<QDialog*>(w.data())) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (w) delete w.data();
    }
}
