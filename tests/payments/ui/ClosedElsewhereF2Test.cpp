// 編集（F2） on an invoice or a payment notice viewed on this machine while
// another machine's closing run (締め処理) closes it: the change is refused
// with "締め処理の終了しているデータは変更できません。", no edit lock is left,
// and the form shows the closed document read-only. The closing run may
// finish before F2 is pressed, or between F2 and the edit lock being taken.
#include "billing/SeikyuWork.h"
#include "billing/ui/SEIKYU_Input.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/ui/EditLockGuard.h"
#include "core/ui/TSlipFormBase.h"
#include "payments/ShiharaiWork.h"
#include "payments/ui/SHIHARAI_Input.h"
#include "tests/core/OtherMachine.h"
#include "tests/payments/PaymentFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/ProgramMessageBoxes.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

// What the form showed once F2 was answered (while it was still open).
struct ClosedF2Seen {
    QStringList told;  // the message boxes, in order
    bool viewing = false, readOnly = false, saveShown = true, editShown = true, slipAddOn = true, sortOn = true;
    bool lockPending = true;
    QString title, closedLabel;
    bool closedShownWhenOpened = true, closedShown = false;
    int locks = -1;  // edit and closing locks (HAITA)
};

class ClosedElsewhereF2Test : public test::PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        MyPCName = "PC-A";
        dtSystem_Info.SI_TAX_RATE = *Currency::parse("0.1");
    }
    // The edit locks of the documents and the lists' closing locks.
    int HaitaRows() {
        return Scalar("select count(*) from HAITA where HAI_PROCESS in "
                      "('Seikyu', 'Shiharai', 'Seikyu_Close', 'Shiharai_Close')")
            .toInt();
    }

    // Machine PC-B runs the list's closing over the one document, as its
    // work panel does: the list lock, the closing dated 2027/01/05, the unlock.
    void CloseOnPcB(bool invoice, int id) {
        test::OtherMachine pcB("PC-B");
        test::OtherMachine::Scope on(pcB);
        QString msg;
        const DateTime day = *DateTime::fromYMD(2027, 1, 5);
        if (invoice) {
            ASSERT_TRUE(SeikyuCloseLock("1", msg)) << msg.toStdString();
            EXPECT_TRUE(ShimeSyori_SEI({id}, "shime", day));
            SeikyuCloseUnlock("1");
        } else {
            ASSERT_TRUE(ShiharaiCloseLock("1", msg)) << msg.toStdString();
            EXPECT_TRUE(ShimeSyori_SHR({id}, "shime", day));
            ShiharaiCloseUnlock("1");
        }
    }

    // Opens the document for viewing through the form's real exec(); PC-B
    // closes it before F2 or right after it (before the lock timer ticks);
    // the message boxes are answered OK.
    template <class Form>
    ClosedF2Seen PressF2(bool invoice, int id, bool closedBeforeF2) {
        test::ProgramMessageBoxes boxes;
        ClosedF2Seen seen;
        test::WhenModalIs<Form>([&](Form* f) {
            EXPECT_TRUE(f->Update_SpeedButton->isVisible());
            if constexpr (std::is_same_v<Form, TSEIKYU_InputForm>)
                seen.closedShownWhenOpened = f->SEI_Close_IKBN_Label->isVisible();
            else
                seen.closedShownWhenOpened = f->SHR_Close_IKBN_Label->isVisible();
            test::AnswerModals ok([&](QWidget* w) {
                if (auto* m = qobject_cast<QMessageBox*>(w)) {
                    seen.told << m->text();
                    m->done(QMessageBox::Ok);
                }
            });
            if (closedBeforeF2) CloseOnPcB(invoice, id);
            QTest::keyClick(f, Qt::Key_F2);
            if (!closedBeforeF2) CloseOnPcB(invoice, id);
            test::RunUntil([&] { return !seen.told.isEmpty() && f->Mode == EntryMode::View; });
            seen.viewing = f->Mode == EntryMode::View;
            seen.readOnly = f->IsFormReadOnly();
            seen.saveShown = f->Save_SpeedButton->isVisible();
            seen.editShown = f->Update_SpeedButton->isVisible();
            seen.slipAddOn = f->Slip_Insert_SpeedButton->isEnabled();
            seen.lockPending = f->LockGuard() && (f->LockGuard()->held() || f->LockGuard()->Timer_HA()->isActive());
            seen.title = f->Title_Label->text();
            if constexpr (std::is_same_v<Form, TSEIKYU_InputForm>) {
                seen.sortOn = f->BitBtn_Sort->isEnabled();
                seen.closedLabel = f->SEI_Close_IKBN_Label->text();
                seen.closedShown = f->SEI_Close_IKBN_Label->isVisible();
            } else {
                seen.sortOn = false;
                seen.closedLabel = f->SHR_Close_IKBN_Label->text();
                seen.closedShown = f->SHR_Close_IKBN_Label->isVisible();
            }
            seen.locks = HaitaRows();
            f->close();
        });
        if constexpr (std::is_same_v<Form, TSEIKYU_InputForm>) {
            auto* f = new TSEIKYU_InputForm;
            SEIKYU_InputForm = f;
            f->Main("R", id, 4);
        } else {
            (new TSHIHARAI_InputForm)->Main("R", id);
        }
        return seen;
    }
};

}  // namespace

TEST_F(ClosedElsewhereF2Test, ChangeOfADocumentClosedMeanwhileIsRefused) {
    const struct {
        const char* name;
        bool invoice, closedBeforeF2;
        const char* title;
    } cases[] = {
        {"invoice closed before F2", true, true, "請求書"},
        {"invoice closed between F2 and the lock", true, false, "請求書"},
        {"notice closed before F2", false, true, "支払書の参照"},
        {"notice closed between F2 and the lock", false, false, "支払書の参照"},
    };
    int month = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString ym = QString("2026%1").arg(month++, 2, 10, QChar('0'));
        int id = 0;
        if (c.invoice) {
            // Pattern 4: 工事並び替え is offered while the invoice may change.
            id = NewInvoice(1, 0, 4, ym);
            AddSlip(id, 4, "2026/12/10", {Row("足場", "1", "1000")}, 7);
        } else {
            id = NewNotice(12, ym);
        }
        const ClosedF2Seen seen = c.invoice ? PressF2<TSEIKYU_InputForm>(true, id, c.closedBeforeF2)
                                            : PressF2<TSHIHARAI_InputForm>(false, id, c.closedBeforeF2);
        EXPECT_EQ(seen.told.join(" / ").toStdString(), "締め処理の終了しているデータは変更できません。");
        EXPECT_TRUE(seen.viewing);
        EXPECT_TRUE(seen.readOnly);
        EXPECT_FALSE(seen.saveShown);
        EXPECT_FALSE(seen.editShown);
        EXPECT_FALSE(seen.slipAddOn);
        EXPECT_FALSE(seen.sortOn);
        EXPECT_FALSE(seen.lockPending);
        EXPECT_EQ(seen.locks, 0);
        EXPECT_EQ(seen.title, QString::fromUtf8(c.title));
        EXPECT_EQ(seen.closedLabel, "締め処理日：2027/01/05");
        // Open when the form opened: no closing date, not even an empty bar.
        EXPECT_FALSE(seen.closedShownWhenOpened);
        EXPECT_TRUE(seen.closedShown);
        EXPECT_EQ(HaitaRows(), 0);
    }
}

// A new invoice or payment notice whose first slip is added while another
// machine runs a closing (its work panel opened after this form): the slip
// is refused with the closing message before anything is stored, and the
// form stays new; once the run has ended the first slip stores the document,
// takes its edit lock and opens the slip form.
TEST_F(ClosedElsewhereF2Test, FirstSlipOfANewDocumentWaitsForAClosingRunElsewhere) {
    const struct {
        const char* name;
        bool invoice;
        const char* refused;
    } cases[] = {
        {"invoice", true,
         "【排他情報】\r\n現在 PC-B\r\n が締め処理または処理日設定実行中のため実行できません。"},
        {"notice", false,
         "【排他情報】\r\n現在 PC-B\r\n が締め処理または処理日設定実行中のため実行できません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* table = c.invoice ? "SEIKYU" : "SHIHARAI";
        const int before = Scalar(QString("select count(*) from %1").arg(table)).toInt();
        test::OtherMachine pcB("PC-B");
        auto closeLock = [&](bool take) {
            test::OtherMachine::Scope on(pcB);
            QString msg;
            if (take) {
                ASSERT_TRUE(c.invoice ? SeikyuCloseLock("1", msg) : ShiharaiCloseLock("1", msg)) << msg.toStdString();
            } else if (c.invoice) {
                SeikyuCloseUnlock("1");
            } else {
                ShiharaiCloseUnlock("1");
            }
        };
        test::ProgramMessageBoxes boxes;
        QStringList told, opened;
        test::AnswerModals answers([&](QWidget* w) {
            if (auto* m = qobject_cast<QMessageBox*>(w)) {
                told << m->text();
                if (QAbstractButton* yes = m->button(QMessageBox::Yes)) yes->click();
                else m->done(QMessageBox::Ok);
            } else if (qobject_cast<TSlipFormBase*>(w)) {
                opened << w->metaObject()->className();
                w->close();
            } else if (auto* d = qobject_cast<QDialog*>(w); d && !qobject_cast<TEntryFormBase*>(w)) {
                d->reject();  // the partner's picker, where one is set up
            }
        });
        bool ran = false;
        auto scenario = [&](TEntryFormBase* f, const std::function<void()>& partner,
                            const std::function<void()>& slipInsert) {
            test::RunUntil([&] { return !told.isEmpty(); });  // the partner prompt
            told.clear();
            partner();
            closeLock(true);
            slipInsert();
            EXPECT_EQ(told.join(" / ").toStdString(), c.refused);
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_EQ(f->Mode, EntryMode::Insert);
            EXPECT_FALSE(f->IsFormReadOnly());
            EXPECT_EQ(Scalar(QString("select count(*) from %1").arg(table)).toInt(), before);

            closeLock(false);
            told.clear();
            slipInsert();
            EXPECT_EQ(opened, QStringList{c.invoice ? "dovra::TUriage_Denpyo_InputForm"
                                                    : "dovra::TMEISAI_Denpyo_InputForm"});
            EXPECT_EQ(f->Mode, EntryMode::Update);
            EXPECT_EQ(Scalar(QString("select count(*) from %1").arg(table)).toInt(), before + 1);
            EXPECT_EQ(Scalar("select HAI_PC_NAME from HAITA where HAI_PROCESS in ('Seikyu', 'Shiharai')"), "PC-A");
            ran = true;
            f->close();  // the new document's question, answered Yes: it is deleted again
        };
        if (c.invoice) {
            test::WhenModalIs<TSEIKYU_InputForm>([&](TSEIKYU_InputForm* f) {
                scenario(
                    f,
                    [f] {
                        f->SEI_SEIKYUYM_ComboBox1->setEditText("2026");
                        f->SEI_SEIKYUYM_ComboBox2->setEditText("12");
                        f->CustomerSet(1);
                        f->CM_SHIMEBI_ComboBox->setEditText("末");
                    },
                    [f] { f->SlipInsert(); });
            });
            auto* f = new TSEIKYU_InputForm;
            SEIKYU_InputForm = f;
            f->Main("I", 0, 1);
        } else {
            test::WhenModalIs<TSHIHARAI_InputForm>([&](TSHIHARAI_InputForm* f) {
                scenario(f, [f] { f->WorkerSet(12); }, [f] { f->SlipInsert(); });
            });
            (new TSHIHARAI_InputForm)->Main("I", 0, "2026", "12");
        }
        EXPECT_TRUE(ran);
        EXPECT_EQ(Scalar(QString("select count(*) from %1").arg(table)).toInt(), before);
        EXPECT_EQ(HaitaRows(), 0);
    }
}
