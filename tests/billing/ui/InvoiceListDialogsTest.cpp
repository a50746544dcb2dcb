// The dialogs the invoice list opens, through their real exec(): the
// addressee choice of a new invoice, and the split form, which holds the
// whole program while it is open.
#include "billing/ui/FRM_WK_USN_SeikyuMainFrame.h"
#include "billing/ui/SEIKYU_Input.h"
#include "billing/ui/SeikyuChangeForms.h"
#include "billing/ui/SeikyuDialogs.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/TWorkFrame.h"
#include "platform/ui/StringGrid.h"
#include "shell/A_QXR_MAIN.h"
#include "shell/menus/FRM_Menu_USNFrame.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace dovra {
namespace {

class InvoiceListDialogsTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        MyPCName = "PC-A";
        ZoomRate = 100;
        AddCustomer(1, QStringLiteral("山田建設"), QStringLiteral("ﾔﾏﾀﾞ"));
        seiId = NewInvoice(1, 0, 1, "202612");
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ZoomRate = 100;
        BillingFixture::TearDown();
    }
    static void ShowMonth(TFRM_WK_USN_SeikyuMainFrame& f) {
        for (QComboBox* c : {f.SEI_SEIKYUYM_ComboBox1, f.SEI_SEIKYUYM_TO_ComboBox1}) c->setEditText("2026");
        for (QComboBox* c : {f.SEI_SEIKYUYM_ComboBox2, f.SEI_SEIKYUYM_TO_ComboBox2}) c->setEditText("12");
        f.DataReadSet_SEIKYU();
    }
    int seiId = 0;
};

// A change of the conditions reloads the list after a pause; the invoice
// the user was on stays selected (the reload used to put the list on its
// first row, so that the next 削除 asked about another invoice).
TEST_F(InvoiceListDialogsTest, ReloadAfterAConditionChangeKeepsTheSelectedInvoice) {
    AddCustomer(2, QStringLiteral("川口工務店"), QStringLiteral("ｶﾜｸﾞﾁ"));
    NewInvoice(2, 0, 1, "202611");
    TFRM_WK_USN_SeikyuMainFrame list;
    list.FormFieldClear();
    ShowMonth(list);
    // November to December: the first month is shown before the rest.
    list.SEI_SEIKYUYM_ComboBox2->setEditText("11");
    list.DataReadSet_SEIKYU();
    list.ReloadTimer->stop();
    TStringGrid* g = list.StringGrid1;
    ASSERT_EQ(g->RowCount(), 3);  // the title and two invoices
    g->SetRow(2);
    const QString id = g->Cells(0, 2);
    ASSERT_EQ(id, QString::number(seiId));
    list.SEI_SEIKYUYM_TO_ComboBox2->setEditText("1");  // changed away and back before the pause ends
    list.SEI_SEIKYUYM_TO_ComboBox2->setEditText("12");
    ASSERT_TRUE(list.ReloadTimer->isActive());
    test::RunUntil([&] { return !list.ReloadTimer->isActive(); });
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Cells(0, g->Row()), id);
}

// 追加 → 請求書の宛先 → 顧客宛: the invoice form opens for the addressee
// chosen, read from the dialog after it has closed.
TEST_F(InvoiceListDialogsTest, AddOpensTheInvoiceFormForTheChosenAddressee) {
    RecordingMessages msgs;  // the form's close question answered yes
    TFRM_WK_USN_SeikyuMainFrame list;
    list.FormFieldClear();
    ShowMonth(list);
    int pattern = 0;
    QPointer<QDialog> choice, form;
    test::WhenModal([&](QWidget* w) {
        auto* y = qobject_cast<TSEIKYU_Yoshiki_SelectForm*>(w);
        ASSERT_NE(y, nullptr);
        choice = y;
        test::ScreenShot("invoice_addressee_choice");
        test::WhenModal([&](QWidget* w2) {
            auto* f = qobject_cast<TSEIKYU_InputForm*>(w2);
            ASSERT_NE(f, nullptr);
            form = f;
            pattern = f->PTN;
            f->Cancel_SpeedButton->click();
        });
        y->SpeedButton1->click();  // 顧 客 宛
    });
    list.Insert_SpeedButtonClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(pattern, 1);
    EXPECT_EQ(choice.data(), nullptr);
    EXPECT_EQ(form.data(), nullptr);
}

// With the split form open over the invoice list, a click on the tab's
// 入金予定 reaches nothing: the list (the split form's owner) stays, no
// other list opens, and the split form closes normally afterwards.
TEST_F(InvoiceListDialogsTest, SplitFormHoldsTheMainWindowWhileOpen) {
    RecordingMessages msgs;
    auto* w = new TA_QXR_MAINForm();
    w->resize(1350, 703);
    w->FormActivate();
    w->FormActiveTimer->stop();  // the test's database is already open
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->TabPanel_USNClick();
    QAbstractButton* invoices = FRM_Menu_USNFrame->findChild<QAbstractButton*>("SpeedButton_USN_Seikyu");
    QAbstractButton* receipts = FRM_Menu_USNFrame->findChild<QAbstractButton*>("SpeedButton_USN_NyukinYotei");
    ASSERT_TRUE(invoices && receipts);
    invoices->click();
    QPointer<TFRM_WK_USN_SeikyuMainFrame> list =
        qobject_cast<TFRM_WK_USN_SeikyuMainFrame*>(WorkFrame("FRM_WK_USN_SeikyuMainFrame"));
    ASSERT_TRUE(list);
    ShowMonth(*list);
    ASSERT_GE(list->StringGrid1->RowCount(), 2);
    list->StringGrid1->SetRow(1);
    ASSERT_TRUE(receipts->isVisible());

    QPointer<QDialog> split;
    bool listStayed = false, noReceipts = false, splitStayed = false;
    test::WhenModal([&](QWidget* chooser) {
        ASSERT_NE(qobject_cast<TSEIKYU_Change_SelectForm*>(chooser), nullptr);
        test::WhenModal([&](QWidget* s) {
            ASSERT_NE(qobject_cast<TSEIKYU_BunkatuForm*>(s), nullptr);
            split = static_cast<QDialog*>(s);
            // The user clicks 入金予定 on the main window's tab.
            const QPoint at = receipts->mapTo(w, receipts->rect().center());
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            QCoreApplication::processEvents();
            test::ScreenShot("split_form_over_the_main_window");
            listStayed = list && WorkFrame("FRM_WK_USN_SeikyuMainFrame") == list.data();
            noReceipts = WorkFrame("FRM_WK_USN_NyukinYoteiFrame") == nullptr;
            splitStayed = split && split->isVisible();
            split->close();  // asks; answered yes
        });
        static_cast<TSEIKYU_Change_SelectForm*>(chooser)->SpeedButton1->click();  // 分　割
    });
    list->SpeedButton3->click();  // 変更処理
    EXPECT_TRUE(listStayed);
    EXPECT_TRUE(noReceipts);
    EXPECT_TRUE(splitStayed);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(split.data(), nullptr);
    EXPECT_TRUE(list);
    // With the split form gone the same click opens the receipts list.
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, receipts->mapTo(w, receipts->rect().center()));
    EXPECT_NE(WorkFrame("FRM_WK_USN_NyukinYoteiFrame"), nullptr);
    delete w;
}

}  // namespace
}  // namespace dovra
