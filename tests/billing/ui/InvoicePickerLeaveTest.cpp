// The picker button of a new invoice is not left without its choice: Tab,
// Shift+Tab or a click on another field from the customer button (the job
// button on pattern 2) says what is missing and opens the picker again; the
// focus then goes where the pick puts it and only a new leave asks again.
// Cancelling the form from the button, a stored invoice and a taken
// customer ask nothing. The form runs its real exec(); message boxes and the
// real pickers are answered as they open.
#include "billing/ui/SEIKYU_Input.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/TListFrame.h"
#include "core/ui/VTFuncUI.h"
#include "shell/ScreenTable.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/ProgramMessageBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace dovra;

namespace {

const QString kLeaveAskCust = QStringLiteral("請求先を登録してください。");
const QString kLeaveAskJob = QStringLiteral("工事を登録してください。");
const QString kLeaveCancelNew =
    QStringLiteral("編集を中止しますか？＜新規入力＞\r\n請求書の新規登録を中止した場合、登録した売上伝票データは削除されます。");

class InvoicePickerLeaveTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        MyPCName = "PC-A";
        AddCustomer(1, "山田建設", "ヤマダ");
        Exec("update MASTER_CUST set CM_SHIMEBI = '99', CM_TORIHIKIJOUKYOU_IKBN = 1");  // listed by the picker
        AddJob(10, 1, "駅前ビル改修", "エキマエ");
        Exec("update MASTER_KOUJI set KM_KEIZOKU_IKBN = 1");  // listed by the job picker
        RegisterProgramScreens();
        answers_ = std::make_unique<test::AnswerModals>([this](QWidget* w) { AnswerLeaveDialog(w); });
    }
    void TearDown() override {
        answers_.reset();
        ForgetPickers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BillingFixture::TearDown();
    }

    // Every dialog as it opens: a message is noted and confirmed, a
    // question noted and answered with closeAnswer, a picker noted and
    // given pickId (none: closed without a choice), the invoice form runs
    // the scenario and is closed.
    void AnswerLeaveDialog(QWidget* w) {
        if (auto* m = qobject_cast<QMessageBox*>(w)) {
            if (QAbstractButton* yes = m->button(QMessageBox::Yes)) {
                seen << "question:" + m->text();
                (closeAnswer ? yes : m->button(QMessageBox::No))->click();
            } else {
                seen << "message:" + m->text();
                if (QAbstractButton* ok = m->button(QMessageBox::Ok)) ok->click();
                else m->done(0);
            }
        } else if (auto* p = qobject_cast<TListPickerDialog*>(w)) {
            seen << "picker:" + p->objectName();
            const int id = pickIds.isEmpty() ? 0 : pickIds.takeFirst();
            TListFrame* list = nullptr;
            test::RunUntil([&] { return id <= 0 || ((list = p->findChild<TListFrame*>()) && list->SelectRowByID(id)); });
            if (id <= 0 || !list || !list->SelectRowByID(id)) {
                p->reject();
                return;
            }
            list->Ref_SpeedButton->click();
        } else if (auto* f = qobject_cast<TSEIKYU_InputForm*>(w)) {
            QPointer<TSEIKYU_InputForm> form = f;
            QCoreApplication::processEvents();  // the form's own first prompt
            if (!form) return;
            ActivateLeaveForm(form);
            seen << "open:" + FocusedLeaveName();
            scenario(form);
            if (form && form->isVisible()) {
                form->ForceClose = true;
                form->close();
            }
        }
    }
    // A combo box's own edit is named by its combo box.
    static QString LeaveFieldName(const QWidget* w) {
        if (w && qobject_cast<const QComboBox*>(w->parentWidget())) w = w->parentWidget();
        return w ? w->objectName() : QStringLiteral("(none)");
    }
    static QString FocusedLeaveName() { return LeaveFieldName(QApplication::focusWidget()); }
    // The form active again once a dialog over it has closed, as the
    // window manager makes it (offscreen nothing does).
    static void ActivateLeaveForm(TSEIKYU_InputForm* f) {
        f->activateWindow();
        test::RunUntil([f] { return QApplication::activeWindow() == f; });
        QCoreApplication::processEvents();
    }
    // Lets the form's deferred work run (an ask and the dialogs it opens,
    // answered as they open, and whatever would follow them), then the
    // form is active again.
    static void SettleLeave(TSEIKYU_InputForm* f) {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        if (f->isVisible()) ActivateLeaveForm(f);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    void OpenNew(int ptn) {
        auto* f = new TSEIKYU_InputForm;
        SEIKYU_InputForm = f;
        f->Main("I", 0, ptn);
    }

    QStringList seen;
    QList<int> pickIds;  // the picker's answers in turn (0: closed without a choice)
    bool closeAnswer = true;
    std::function<void(TSEIKYU_InputForm*)> scenario = [](TSEIKYU_InputForm*) {};

private:
    std::unique_ptr<test::AnswerModals> answers_;
};

// How the focus leaves the picker button.
enum class LeaveBy { Tab, BackTab, Click };

void LeaveThePickerButton(TSEIKYU_InputForm* f, LeaveBy by) {
    QWidget* from = QApplication::focusWidget();
    switch (by) {
    case LeaveBy::Tab: QTest::keyClick(from, Qt::Key_Tab); break;
    case LeaveBy::BackTab: QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier); break;
    case LeaveBy::Click: QTest::mouseClick(f->SEI_TAK_ADS1_Edit, Qt::LeftButton); break;
    }
}

}  // namespace

// A new invoice closed its first picker without a choice: leaving the
// picker button says what is missing and opens the picker again. Closed
// again without a choice the focus is back on the button and nothing more
// is asked; a choice puts the focus on the year box.
TEST_F(InvoicePickerLeaveTest, LeavingThePickerButtonWithoutAChoiceAsksAgain) {
    test::ProgramMessageBoxes boxes;
    const QString cust = "picker:Master_Cust_KensakuForm", job = "picker:Master_Kouji_KensakuForm";
    const struct {
        int ptn;
        LeaveBy by;
        int pickOnAsk;  // the second picker's answer
        QStringList expected;
    } cases[] = {
        {1, LeaveBy::Tab, 0,
         {"message:" + kLeaveAskCust, cust, "open:CmGetBtn", "left:SEI_SEIKYUYM_ComboBox1", "message:" + kLeaveAskCust,
          cust, "after:CmGetBtn"}},
        {1, LeaveBy::BackTab, 0,
         {"message:" + kLeaveAskCust, cust, "open:CmGetBtn", "left:SEI_MANUAL_WRITE_IKBN_CheckBox", "message:" + kLeaveAskCust, cust,
          "after:CmGetBtn"}},
        {1, LeaveBy::Click, 0,
         {"message:" + kLeaveAskCust, cust, "open:CmGetBtn", "left:SEI_TAK_ADS1_Edit", "message:" + kLeaveAskCust,
          cust, "after:CmGetBtn"}},
        {4, LeaveBy::Tab, 1,
         {"message:" + kLeaveAskCust, cust, "open:CmGetBtn", "left:SEI_SEIKYUYM_ComboBox1", "message:" + kLeaveAskCust,
          cust, "after:SEI_SEIKYUYM_ComboBox1"}},
        {2, LeaveBy::Tab, 0,
         {"message:" + kLeaveAskJob, job, "open:kmGetBtn", "left:SEI_SEIKYUYM_ComboBox1", "message:" + kLeaveAskJob,
          job, "after:kmGetBtn"}},
        {2, LeaveBy::Click, 10,
         {"message:" + kLeaveAskJob, job, "open:kmGetBtn", "left:SEI_TAK_ADS1_Edit", "message:" + kLeaveAskJob, job,
          "after:SEI_SEIKYUYM_ComboBox1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.ptn << ", leave " << int(c.by));
        seen.clear();
        pickIds = {0, c.pickOnAsk};
        scenario = [&](TSEIKYU_InputForm* f) {
            // What the focus met on leaving: the ask comes once it arrived.
            QObject::connect(qApp, &QApplication::focusChanged, f, [this](QWidget*, QWidget* now) {
                if (now && seen.last().startsWith("open:")) seen << "left:" + LeaveFieldName(now);
            });
            LeaveThePickerButton(f, c.by);
            SettleLeave(f);
            seen << "after:" + FocusedLeaveName();
        };
        OpenNew(c.ptn);
        EXPECT_EQ(seen.join(" | ").toStdString(), c.expected.join(" | ").toStdString());
    }
    // The invoice date's button, left by Tab without a customer, asks the same.
    seen.clear();
    pickIds = {0, 1};
    scenario = [&](TSEIKYU_InputForm* f) {
        f->SeikyuYMDplButton->setFocus(Qt::MouseFocusReason);
        seen << "at:" + FocusedLeaveName();
        QTest::keyClick(f->SeikyuYMDplButton, Qt::Key_Tab);
        SettleLeave(f);
        seen << "after:" + FocusedLeaveName();
    };
    OpenNew(1);
    EXPECT_EQ(seen.join(" | ").toStdString(),
              QStringList({"message:" + kLeaveAskCust, cust, "open:CmGetBtn", "at:SeikyuYMDplButton",
                           "message:" + kLeaveAskCust, cust, "after:SEI_SEIKYUYM_ComboBox1"})
                  .join(" | ")
                  .toStdString());
}

// Nothing is asked on leaving the button when a customer (a job) was taken,
// nor on a stored invoice without a customer (change mode).
TEST_F(InvoicePickerLeaveTest, LeavingThePickerButtonWithAChoiceOrOnAStoredInvoiceAsksNothing) {
    test::ProgramMessageBoxes boxes;
    // A customer taken at the first prompt, the focus then on the year box:
    // Shift+Tab goes back to the button, Tab leaves it, a click leaves it.
    for (int ptn : {1, 2}) {
        SCOPED_TRACE(ptn);
        seen.clear();
        pickIds = {ptn == 2 ? 10 : 1};
        QStringList walked;
        scenario = [&](TSEIKYU_InputForm* f) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            walked << FocusedLeaveName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            SettleLeave(f);
            walked << FocusedLeaveName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QTest::mouseClick(f->SEI_TAK_ADS1_Edit, Qt::LeftButton);
            SettleLeave(f);
            walked << FocusedLeaveName();
        };
        OpenNew(ptn);
        const QString ask = ptn == 2 ? kLeaveAskJob : kLeaveAskCust;
        const QString picker = ptn == 2 ? "picker:Master_Kouji_KensakuForm" : "picker:Master_Cust_KensakuForm";
        EXPECT_EQ(seen.join(" | ").toStdString(),
                  QStringList({"message:" + ask, picker, "open:SEI_SEIKYUYM_ComboBox1"}).join(" | ").toStdString());
        EXPECT_EQ(walked.join(" ").toStdString(), (ptn == 2 ? "kmGetBtn SEI_SEIKYUYM_ComboBox1 SEI_TAK_ADS1_Edit"
                                              : "CmGetBtn SEI_SEIKYUYM_ComboBox1 SEI_TAK_ADS1_Edit"));
    }
    // A stored invoice without a customer, opened for a change.
    const int sei = NewInvoice(0, 0, 1, "202612");
    seen.clear();
    pickIds.clear();
    scenario = [&](TSEIKYU_InputForm* f) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        SettleLeave(f);
        seen << "after:" + FocusedLeaveName();
    };
    auto* f = new TSEIKYU_InputForm;
    SEIKYU_InputForm = f;
    f->Main("U", sei, 1);
    EXPECT_EQ(seen.join(" | ").toStdString(), "open:CmGetBtn | after:SEI_SEIKYUYM_ComboBox1");
}

// The focus taken from the button without a customer by the form's own
// going asks nothing from the button: cancelling (F3, Escape, 中止, the
// window's close) asks only the close question, answered Yes the form
// closes, answered No the focus is back on the button; another window
// taking the keys and giving them back asks nothing at all.
TEST_F(InvoicePickerLeaveTest, FocusTakenByClosingOrAnotherWindowAsksNothingFromTheButton) {
    test::ProgramMessageBoxes boxes;
    const QString cust = "picker:Master_Cust_KensakuForm";
    const struct {
        const char* how;
        bool yes;
        QStringList expected;
    } cases[] = {
        {"F3", true, {"message:" + kLeaveAskCust, cust, "open:CmGetBtn", "question:" + kLeaveCancelNew, "closed"}},
        {"Escape", true,
         {"message:" + kLeaveAskCust, cust, "open:CmGetBtn", "question:" + kLeaveCancelNew, "closed"}},
        {"button", true,
         {"message:" + kLeaveAskCust, cust, "open:CmGetBtn", "question:" + kLeaveCancelNew, "closed"}},
        {"close", true, {"message:" + kLeaveAskCust, cust, "open:CmGetBtn", "question:" + kLeaveCancelNew, "closed"}},
        {"F3", false,
         {"message:" + kLeaveAskCust, cust, "open:CmGetBtn", "question:" + kLeaveCancelNew, "after:CmGetBtn"}},
        {"Escape", false,
         {"message:" + kLeaveAskCust, cust, "open:CmGetBtn", "question:" + kLeaveCancelNew, "after:CmGetBtn"}},
        {"window", true, {"message:" + kLeaveAskCust, cust, "open:CmGetBtn", "away:other", "after:CmGetBtn"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.how << (c.yes ? " yes" : " no"));
        seen.clear();
        pickIds.clear();
        closeAnswer = c.yes;
        scenario = [&](TSEIKYU_InputForm* f) {
            QPointer<TSEIKYU_InputForm> form = f;
            const QString how = c.how;
            if (how == "F3") QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
            else if (how == "Escape") QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else if (how == "button") f->Cancel_SpeedButton->click();
            else if (how == "close") f->close();
            else {
                // A window of the form's own (the one-point help beside it) takes the keys.
                QWidget other(f, Qt::Window);
                other.setObjectName("other");
                other.show();
                other.activateWindow();
                test::RunUntil([&] { return QApplication::activeWindow() == &other; });
                QCoreApplication::processEvents();
                seen << "away:" + (QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : "");
                SettleLeave(f);
            }
            if (form) SettleLeave(form);
            seen << (form && form->isVisible() ? "after:" + FocusedLeaveName() : QStringLiteral("closed"));
        };
        OpenNew(1);
        EXPECT_EQ(seen.join(" | ").toStdString(), c.expected.join(" | ").toStdString());
    }
}
