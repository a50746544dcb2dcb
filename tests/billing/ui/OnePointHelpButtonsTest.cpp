// The one-point help buttons of the invoice road and of the work slip: each
// form, opened through its real exec(), shows its button "？ ワンポイント"
// (also on a closed invoice, whose header is disabled); a click shows the
// form's own page in its width beside the form, Escape hides the help and
// leaves the form open, and closing the form hides the help again.
#include "billing/ui/SEIKYU_Input.h"
#include "billing/ui/SeikyuChangeForms.h"
#include "billing/ui/SeikyuDialogs.h"
#include "billing/ui/Uriage_Denpyo_Input.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/Y_OnePointHelp.h"
#include "jobs/SagyoSave.h"
#include "jobs/SagyoTerm.h"
#include "jobs/ui/Sagyo_Denpyo_Input.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/ModalHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class OnePointHelpButtonsTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        MyPCName = "PC-A";
        AddCustomer(1, "山田建設", "ヤマダ");
        AddJob(7, 1, "駅前ビル改修", "エキマエ");
        invoice = NewInvoice(1, 0, 1, "202405");
        AddSlip(invoice, 1, "2024/05/10", {Row("塗料", "2", "1000"), Row("養生", "1", "500")});
        slipCode = LastCode_URI;
        AddSlip(invoice, 1, "2024/05/20", {Row("清掃", "1", "300")});
        closedInvoice = NewInvoice(1, 0, 1, "202404");
        Exec(QString("update SEIKYU set SEI_CLOSE_IKBN = 1, SEI_CLOSE_YMD = '2024-04-30' where SEI_ID = %1")
                 .arg(closedInvoice));
        TSagyoSaveData work;
        work.insert = true;
        work.slip.SGY_KMID = 7;
        work.slip.SGY_CMID = 1;
        work.slip.SGY_SAGYO_YMD = *DateTime::fromYMD(2024, 5, 14);
        work.term = SagyoTermToday(work.slip.SGY_SAGYO_YMD);
        ASSERT_TRUE(SagyoSave(work).ok());
        workSlip = Scalar("select max(SGY_ID) from SAGYO").toInt();
        KikanStartYMD_SEI = *DateTime::fromYMD(2024, 5, 1);
        KikanEndYMD_SEI = *DateTime::fromYMD(2024, 5, 31);
        PreShimeYMD_SEI = DateTime();
    }
    int invoice = 0, closedInvoice = 0, workSlip = 0;
    QString slipCode;
};

// What one form did with its help button.
struct HelpButtonSeen {
    bool opened = false, found = false, visible = false, enabled = false;
    QString text, source;
    bool shown = false, besideTheForm = false;
    int width = 0;
    bool hiddenByEscape = false, formStayed = false, shownAgain = false;
};

}  // namespace

TEST_F(OnePointHelpButtonsTest, EachFormShowsItsOwnPage) {
    RecordingMessages msgs;  // "編集を中止しますか？" when a change form closes: Yes
    QMainWindow main;
    main.setGeometry(100, 50, 1200, 800);
    main.show();
    TY_OnePointHelpForm help;
    TY_OnePointHelpForm* const prevHelp = std::exchange(Y_OnePointHelpForm, &help);

    const auto monthDialog = [] {
        test::WhenModalIs<TSEIKYU_Bunkatu_Sub01Form>([](TSEIKYU_Bunkatu_Sub01Form* d) {
            d->YY_ComboBox->setEditText("2024");
            d->MM_ComboBox->setCurrentText("6");
            d->OK_Button->click();
        });
    };
    const struct {
        const char* what;
        const char* formClass;
        std::function<void()> open;  // runs the form's exec()
        const char* button;
        const char* page;
        int width;
    } cases[] = {
        {"invoice", "dovra::TSEIKYU_InputForm",
         [&] { (SEIKYU_InputForm = new TSEIKYU_InputForm(&main))->Main("R", invoice, 1); }, "SpeedButton13",
         "Resource_5Seikyu_Input", 740},
        {"closed invoice", "dovra::TSEIKYU_InputForm",
         [&] { (SEIKYU_InputForm = new TSEIKYU_InputForm(&main))->Main("R", closedInvoice, 1); }, "SpeedButton13",
         "Resource_5Seikyu_Input", 740},
        {"sales slip list", "dovra::TSEIKYU_InputForm",
         [&] { (SEIKYU_InputForm = new TSEIKYU_InputForm(&main))->Main("R", invoice, 1); }, "SpeedButton1",
         "Resource_5Seikyu_UriageList", 740},
        {"addressee choice", "dovra::TSEIKYU_Yoshiki_SelectForm",
         [&] {
             int ptn = 0;
             (new TSEIKYU_Yoshiki_SelectForm(&main))->Main(ptn);
         },
         "SpeedButton13", "Resource_5Seikyu_Select", 480},
        {"bulk unit price", "dovra::TUriage_ChangeForm", [&] { (new TUriage_ChangeForm(&main))->Main(invoice, 1); },
         "SpeedButton13", "Resource_5Seikyu_TankaChange", 740},
        {"split", "dovra::TSEIKYU_BunkatuForm", [&] { (new TSEIKYU_BunkatuForm(&main))->Main(invoice, 1, 1); },
         "SpeedButton13", "Resource_5Seikyu_Bunkatu", 740},
        {"billing-month change", "dovra::TSEIKYU_BunkatuForm",
         [&] {
             monthDialog();
             (new TSEIKYU_BunkatuForm(&main))->Main(invoice, 1, 3);
         },
         "SpeedButton13", "Resource_5Seikyu_YMChange", 740},
        {"sales slip", "dovra::TUriage_Denpyo_InputForm",
         [&] { (new TUriage_Denpyo_InputForm(&main))->Main("R", invoice, slipCode, 1, 1, 0); }, "SpeedButton13",
         "Resource_5Seikyu_UriageInput", 740},
        {"work slip", "dovra::TSagyo_Denpyo_InputForm",
         [&] { (Sagyo_Denpyo_InputForm = new TSagyo_Denpyo_InputForm(&main))->Main("R", workSlip); }, "SpeedButton13",
         "Resource_7SagyoIrai_Input", 740},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HelpButtonSeen seen;
        test::WhenModalIs<QDialog>(
            [&](QDialog* f) {
                seen.opened = true;
                QCoreApplication::processEvents();
                auto* b = f->findChild<QAbstractButton*>(QString::fromLatin1(c.button));
                if (b) {
                    seen.found = true;
                    seen.visible = b->isVisible();
                    seen.enabled = b->isEnabled();
                    seen.text = b->text();
                    b->click();
                    QCoreApplication::processEvents();
                    seen.shown = help.isVisible();
                    seen.source = help.WebBrowser1->source().toString();
                    seen.width = help.width();
                    seen.besideTheForm =
                        help.windowHandle() && help.windowHandle()->transientParent() == f->windowHandle();
                    // Escape where the user types: the help goes, the form stays.
                    QTest::keyClick(f->focusWidget() ? f->focusWidget() : static_cast<QWidget*>(f), Qt::Key_Escape);
                    QCoreApplication::processEvents();
                    seen.hiddenByEscape = !help.isVisible();
                    seen.formStayed = f->isVisible();
                    b->click();
                    seen.shownAgain = help.isVisible();
                }
                f->close();
            },
            [&](QDialog* f) { return QString::fromLatin1(f->metaObject()->className()) == c.formClass; });
        c.open();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(seen.opened);
        EXPECT_TRUE(seen.found) << "no " << c.button;
        if (!seen.found) continue;
        EXPECT_TRUE(seen.visible);
        EXPECT_TRUE(seen.enabled);
        EXPECT_EQ(seen.text, "？ ワンポイント");
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.source, QString("qrc:/help/%1.html").arg(c.page));
        EXPECT_EQ(seen.width, c.width);
        EXPECT_TRUE(seen.besideTheForm);
        EXPECT_TRUE(seen.hiddenByEscape);
        EXPECT_TRUE(seen.formStayed);
        EXPECT_TRUE(seen.shownAgain);
        EXPECT_FALSE(help.isVisible()) << "still shown after the form closed";
    }
    Y_OnePointHelpForm = prevHelp;
    // The month change asks for its month; nothing else is said.
    EXPECT_EQ(msgs.messages, QStringList{"変更する請求年月を設定してください。"});
}
