// The amount boxes under the slip list of an invoice and of a payment
// notice show what the document holds, with thousands separators: when a
// save is refused, when a slip vanished on another machine, and the total
// of a detail slip once its last line is deleted.
#include "billing/ui/SEIKYU_Input.h"
#include "billing/ui/Uriage_Denpyo_Input.h"
#include "billing/Uriage.h"
#include "core/ui/EditLockGuard.h"
#include "core/ui/TEntryFormBase.h"
#include "core/ui/TSlipFormBase.h"
#include "payments/Meisai.h"
#include "payments/ui/MEISAI_Denpyo_Input.h"
#include "payments/ui/SHIHARAI_Input.h"
#include "platform/ui/StringGrid.h"
#include "tests/payments/PaymentFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/ProgramMessageBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

// The three amount boxes of a form, joined with " / ".
struct HeaderAmountsSeen {
    QString whileTold, afterwards;
    QStringList told;
};

class HeaderAmountsShownTest : public test::PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        MyPCName = "PC-A";
        dtSystem_Info.SI_TAX_RATE = *Currency::parse("0.1");
    }

    static QString AmountsOfHeaderForm(QWidget* f) {
        QStringList out;
        for (const char* name : {"SHR_MEISAI_KINGAKU_GOUKEI_Edit", "SHR_ZEI_KINGAKU_Edit", "SHR_SHIHARAI_KINGAKU_Edit",
                                 "SEI_URIAGE_KINGAKU_GOUKEI_Edit", "SEI_ZEI_KINGAKU_Edit", "SEI_SEIKYU_KINGAKU_Edit"})
            if (auto* e = f->findChild<QLineEdit*>(name)) out << e->text();
        return out.join(" / ");
    }

    // The form opened for viewing through its real exec(), 編集（F2）, the
    // month changed to `month`, 保存（F5）; the boxes answered OK.
    template <class Form>
    HeaderAmountsSeen SaveIntoClosedMonth(const std::function<void()>& open, const QString& month) {
        test::ProgramMessageBoxes boxes;
        HeaderAmountsSeen seen;
        test::WhenModalIs<Form>([&](Form* f) {
            test::AnswerModals ok([&](QWidget* w) {
                if (auto* m = qobject_cast<QMessageBox*>(w)) {
                    seen.told << m->text();
                    seen.whileTold = AmountsOfHeaderForm(f);
                    m->done(QMessageBox::Ok);
                }
            });
            QTest::keyClick(f, Qt::Key_F2);
            test::RunUntil([&] { return f->Mode == EntryMode::Update; });
            const char* monthBox =
                std::is_same_v<Form, TSEIKYU_InputForm> ? "SEI_SEIKYUYM_ComboBox2" : "SHR_SHIHARAIYM_ComboBox2";
            f->template findChild<QComboBox*>(monthBox)->setEditText(month);
            QTest::keyClick(f, Qt::Key_F5);
            test::RunUntil([&] { return !seen.told.isEmpty(); });
            QCoreApplication::processEvents();
            seen.afterwards = AmountsOfHeaderForm(f);
            f->Cancel_SpeedButton->hide();
            f->close();
        });
        open();
        return seen;
    }
};

}  // namespace

// A save refused because the month chosen is closed for the partner: the
// amounts keep their separators while the message is up and after it.
TEST_F(HeaderAmountsShownTest, RefusedSaveKeepsTheSeparatorsOfTheAmounts) {
    // The worker's notice of May with its totals, and his closed one of June.
    const int shr = NewNotice(12, "202405");
    Exec(QString("update SHIHARAI set SHR_MEISAI_KINGAKU_GOUKEI = 683243, SHR_ZEI_KINGAKU = 68324, "
                 "SHR_SHIHARAI_KINGAKU = 751567 where SHR_ID = %1")
             .arg(shr));
    const int shrClosed = NewNotice(12, "202406");
    Exec(QString("update SHIHARAI set SHR_CLOSE_IKBN = 1 where SHR_ID = %1").arg(shrClosed));
    // The customer's invoice of May, and the closed one of June.
    const int sei = NewInvoice(1, 0, 1, "202405");
    Exec(QString("update SEIKYU set SEI_URIAGE_KINGAKU_GOUKEI = 683243, SEI_ZEI_KINGAKU = 68324, "
                 "SEI_SEIKYU_KINGAKU = 751567 where SEI_ID = %1")
             .arg(sei));
    const int seiClosed = NewInvoice(1, 0, 1, "202406");
    Exec(QString("update SEIKYU set SEI_CLOSE_IKBN = 1 where SEI_ID = %1").arg(seiClosed));

    const struct {
        const char* form;
        std::function<HeaderAmountsSeen()> run;
        const char* told;
    } cases[] = {
        {"payment notice",
         [&] {
             return SaveIntoClosedMonth<TSHIHARAI_InputForm>([shr] { (new TSHIHARAI_InputForm)->Main("R", shr); },
                                                             "6");
         },
         "入力した支払年月での、支払先宛の支払書は締め処理済みです。\r\n"
         "支払年月を変更するか、該当データの締め解除処理を行ってください。"},
        {"invoice",
         [&] {
             return SaveIntoClosedMonth<TSEIKYU_InputForm>(
                 [sei] {
                     auto* f = new TSEIKYU_InputForm;
                     SEIKYU_InputForm = f;
                     f->Main("R", sei, 1);
                 },
                 "6");
         },
         "入力した請求年月での、請求先宛（工事現場宛）の請求書は締め処理済みです。\r\n"
         "請求年月を変更するか、該当データの締め解除処理を行ってください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const HeaderAmountsSeen seen = c.run();
        EXPECT_EQ(seen.told.join(" | ").toStdString(), c.told);
        EXPECT_EQ(seen.whileTold.toStdString(), "683,243 / 68,324 / 751,567");
        EXPECT_EQ(seen.afterwards.toStdString(), "683,243 / 68,324 / 751,567");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// A document viewed here while another machine deletes one of its slips and
// stores the totals without it: opening that slip says it is gone and the
// list is read again; the amounts shown are those stored now (the viewed
// document computes nothing), not those read when it was opened.
TEST_F(HeaderAmountsShownTest, ViewedDocumentShowsTheTotalsStoredAfterASlipVanished) {
    // Two slips (1,900 and 681,343) in the worker's notice and in the
    // customer's invoice of May, their totals stored at 8 %.
    const int shr = NewNotice(12, "202405", "0.08");
    QString gonePaySlip;
    for (const auto& [date, price] : {std::pair{"2024/05/14", "1900"}, std::pair{"2024/05/15", "681343"}}) {
        PaySlipHeader h;
        h.shrId = shr;
        h.smId = 12;
        h.dateText = date;
        std::vector<PaySlipRow> rows{PRow("外壁張り手間", "1", price)};
        const SlipSaveResult r = SavePaySlip(h, rows);
        ASSERT_EQ(r.status, SlipSaveStatus::Saved);
        if (gonePaySlip.isEmpty()) gonePaySlip = r.code;
    }
    const int sei = NewInvoice(1, 0, 1, "202405", "99", "0.08");
    QString goneSalesSlip;
    for (const auto& [date, price] : {std::pair{"2024/05/14", "1900"}, std::pair{"2024/05/15", "681343"}}) {
        SlipHeader h;
        h.seiId = sei;
        h.seikyuPtn = 1;
        h.dateText = date;
        std::vector<SlipRow> rows{Row("外壁張り手間", "1", price)};
        const SlipSaveResult r = SaveSlip(h, rows);
        ASSERT_EQ(r.status, SlipSaveStatus::Saved);
        if (goneSalesSlip.isEmpty()) goneSalesSlip = r.code;
    }
    const QString storeNotice = "update SHIHARAI set SHR_MEISAI_KINGAKU_GOUKEI = %1, SHR_ZEI_KINGAKU = %2, "
                                "SHR_SHIHARAI_KINGAKU = %3 where SHR_ID = " + QString::number(shr);
    const QString storeInvoice = "update SEIKYU set SEI_URIAGE_KINGAKU_GOUKEI = %1, SEI_ZEI_KINGAKU = %2, "
                                 "SEI_SEIKYU_KINGAKU = %3 where SEI_ID = " + QString::number(sei);
    Exec(storeNotice.arg(683243).arg(54659).arg(737902));
    Exec(storeInvoice.arg(683243).arg(54659).arg(737902));

    const struct {
        const char* form;
        std::function<void()> open;
        // The other machine: the slip deleted, the totals stored without it.
        std::function<void()> deleteElsewhere;
        std::function<QToolButton*(TEntryFormBase*)> slipOpenButton;
    } cases[] = {
        {"payment notice", [shr] { (new TSHIHARAI_InputForm)->Main("R", shr); },
         [&] {
             QString msg;
             ASSERT_TRUE(DeletePaySlip(shr, gonePaySlip, msg)) << msg.toStdString();
             Exec(storeNotice.arg(681343).arg(54507).arg(735850));
         },
         [](TEntryFormBase* f) { return static_cast<TSHIHARAI_InputForm*>(f)->Slip_Update_SpeedButton; }},
        {"invoice",
         [sei] {
             auto* f = new TSEIKYU_InputForm;
             SEIKYU_InputForm = f;
             f->Main("R", sei, 1);
         },
         [&] {
             QString msg;
             ASSERT_TRUE(DeleteSlip(sei, goneSalesSlip, msg)) << msg.toStdString();
             Exec(storeInvoice.arg(681343).arg(54507).arg(735850));
         },
         [](TEntryFormBase* f) { return static_cast<TSEIKYU_InputForm*>(f)->Slip_Update_SpeedButton; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        test::ProgramMessageBoxes boxes;
        QStringList told;
        QString opened, reloaded;
        int rowsBefore = 0, rowsAfter = 0;
        test::WhenModalIs<TEntryFormBase>([&](TEntryFormBase* f) {
            auto* grid = f->findChild<TStringGrid*>("ZColorStringGrid1");
            QToolButton* open = c.slipOpenButton(f);
            opened = AmountsOfHeaderForm(f);
            rowsBefore = grid->RowCount();
            c.deleteElsewhere();
            test::AnswerModals ok([&](QWidget* w) {
                if (auto* m = qobject_cast<QMessageBox*>(w)) {
                    told << m->text();
                    m->done(QMessageBox::Ok);
                }
            });
            grid->SetRow(1);
            open->click();
            QCoreApplication::processEvents();
            reloaded = AmountsOfHeaderForm(f);
            rowsAfter = grid->RowCount();
            f->close();
        });
        c.open();
        test::FlushDeletes();
        EXPECT_EQ(told.join(" | ").toStdString(), "選択したデータは他のユーザーによって削除されました。");
        EXPECT_EQ(opened.toStdString(), "683,243 / 54,659 / 737,902");
        EXPECT_EQ(rowsBefore, 5);  // title, two headings and their lines
        EXPECT_EQ(rowsAfter, 3);
        EXPECT_EQ(reloaded.toStdString(), "681,343 / 54,507 / 735,850");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The last line of a detail slip deleted: the slip goes, and its total
// reads 0 while the message saying so is up.
TEST_F(HeaderAmountsShownTest, SlipTotalFollowsTheLastLineDeletedBeforeTheMessage) {
    const int shr = NewNotice(12, "202405");
    PaySlipHeader ph;
    ph.shrId = shr;
    ph.smId = 12;
    ph.dateText = "2024/05/14";
    std::vector<PaySlipRow> payRows{PRow("外壁張り手間", "1", "1900")};
    const SlipSaveResult pay = SavePaySlip(ph, payRows);
    ASSERT_EQ(pay.status, SlipSaveStatus::Saved);
    const int sei = NewInvoice(1, 0, 1, "202405");
    SlipHeader sh;
    sh.seiId = sei;
    sh.seikyuPtn = 1;
    sh.dateText = "2024/05/14";
    std::vector<SlipRow> salesRows{Row("外壁張り手間", "1", "1900")};
    const SlipSaveResult sales = SaveSlip(sh, salesRows);
    ASSERT_EQ(sales.status, SlipSaveStatus::Saved);

    const struct {
        const char* form;
        std::function<void()> open;
        const char* told;
    } cases[] = {
        {"payment slip", [&] { (new TMEISAI_Denpyo_InputForm)->Main("U", shr, pay.code, 12); },
         "支払データはありません。支払伝票を削除しました。"},
        {"sales slip", [&] { (new TUriage_Denpyo_InputForm)->Main("U", sei, sales.code, 1, 1, 0); },
         "売上データはありません。売上伝票を削除しました。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        test::ProgramMessageBoxes boxes;
        QStringList asked, told;
        QString before, whileTold;
        bool closed = false;
        test::WhenModalIs<TSlipFormBase>([&](TSlipFormBase* f) {
            QPointer<TSlipFormBase> alive(f);
            test::AnswerModals answer([&](QWidget* w) {
                auto* m = qobject_cast<QMessageBox*>(w);
                if (!m) return;
                if (m->standardButtons() & QMessageBox::Yes) {
                    asked << m->text();
                    m->button(QMessageBox::Yes)->click();
                } else {
                    told << m->text();
                    whileTold = f->GOUKEI_KINGAKU_Label->text();
                    m->done(QMessageBox::Ok);
                }
            });
            before = f->GOUKEI_KINGAKU_Label->text();
            f->StringGrid1->SetRow(1);
            f->Delete_SpeedButton->click();
            // The slip is gone: the form closes by itself.
            test::RunUntil([&] { return !alive || !alive->isVisible(); });
            closed = !alive || !alive->isVisible();
            if (!closed) {
                alive->Cancel_SpeedButton->hide();
                alive->close();
            }
        });
        c.open();
        test::FlushDeletes();
        EXPECT_EQ(asked.join(" | ").toStdString(),
                  "「外壁張り手間」を削除しますか？\r\n削除するとデータをもとに戻すことはできません。");
        EXPECT_EQ(told.join(" | ").toStdString(), c.told);
        EXPECT_EQ(before.toStdString(), "合計金額　： 1,900円");
        EXPECT_EQ(whileTold.toStdString(), "合計金額　：   0円");
        EXPECT_TRUE(closed);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_EQ(Scalar("select count(*) from MEISAI"), "0");
    EXPECT_EQ(Scalar("select count(*) from URIAGE"), "0");
}
