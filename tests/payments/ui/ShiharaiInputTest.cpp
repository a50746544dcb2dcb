#include "core/Messages.h"
#include "core/X_HAITA_Hanyo.h"
#include "payments/Print_Shiharai.h"
#include "payments/ui/FRM_WK_SS_ShiharaiMain_SupplierFrame.h"
#include "payments/ui/MEISAI_Denpyo_Input.h"
#include "payments/ui/SHIHARAI_Input.h"
#include "billing/ui/SEIKYU_Input.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_OnePointHelp.h"
#include "platform/ui/StringGrid.h"
#include "tests/payments/PaymentFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QApplication>

#include <utility>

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
    // Worker 12's notice of 2024/05 with one saved slip line; 0 when the
    // slip was not saved.
    int NoticeOfMayWithOneSlip() {
        const int shr = NewNotice(12, "202405");
        PaySlipHeader h;
        h.shrId = shr;
        h.smId = 12;
        h.dateText = "2024/05/20";
        std::vector<PaySlipRow> rows{PRow("鳶工", "1", "1000")};
        return SavePaySlip(h, rows).status == SlipSaveStatus::Saved ? shr : 0;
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
    EXPECT_EQ(f.SHR_CODE_Edit->text(), "新規登録中");
    EXPECT_FALSE(f.CheckBox_Meisai->isVisibleTo(&f));
    f.WorkerSet(12);
    EXPECT_EQ(f.SM_SHIMEBI_Edit->text(), "20");
    EXPECT_EQ(f.SHR_SHIHARAI_YMD_MaskEdit->text(), "2024/05/20");
    EXPECT_EQ(f.SHR_SHIHARAI_YOTEI_YMD_Label->text(), "2024/06/10");
    EXPECT_EQ(f.SHR_TAK_ADS1_Edit->text(), "札幌市");
    f.Save_SpeedButtonClick();
    EXPECT_EQ(msgs.notices, (QStringList{"保存しました。"}));
    EXPECT_EQ(Scalar("select SHR_CODE_YM || SHR_CODE_RENBAN || ' ' || SHR_SHIMEBI || ' ' || SHR_TAK_POSTNO || ' ' || "
                     "extract(month from SHR_SHIHARAI_YOTEI_YMD) || '/' || extract(day from SHR_SHIHARAI_YOTEI_YMD) "
                     "from SHIHARAI"),
              "2024050001 20 060-0001 6/10");
}

// The printed notice names its addressee with the honorific, whether the
// notice was only made or edited and saved again: the honorific is part of
// the worker's 宛名 that the notice takes into its two addressee lines; a
// worker without a 宛名 is printed by name with "様".
TEST_F(ShiharaiInputTest, EveryNoticePrintsItsAddresseeWithItsHonorific) {
    RecordingMessages msgs;
    Exec("update MASTER_SUPPLIER set SM_ATENA = '佐藤工業　御中' where SM_ID = 12");
    Exec("update MASTER_SUPPLIER set SM_ATENA = '' where SM_ID = 13");
    const struct {
        int worker;
        QStringList printed;
    } cases[] = {{12, {"佐藤工業　御中"}}, {13, {"鈴木電設　様"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.worker);
        int id = 0;
        {
            TSHIHARAI_InputForm f;
            f.Prepare("I", 0, "2024", "05");
            f.FormActivate();
            f.WorkerSet(c.worker);
            f.Save_SpeedButtonClick();
            id = f.ShrID;
        }
        ASSERT_GT(id, 0) << msgs.all.join(" / ").toStdString();
        TNoticeDoc made, edited;
        ASSERT_TRUE(LoadNoticeDoc(id, made));
        {
            TSHIHARAI_InputForm f;
            f.Prepare("U", id);
            f.FormActivate();
            f.SHR_MEMO_Memo->setPlainText("振込先変更");
            f.Save_SpeedButtonClick();
        }
        ASSERT_TRUE(LoadNoticeDoc(id, edited));
        EXPECT_EQ(made.atena.join('|').toStdString(), c.printed.join('|').toStdString());
        EXPECT_EQ(edited.atena.join('|').toStdString(), c.printed.join('|').toStdString());
    }
    EXPECT_EQ(msgs.notices.size(), 4) << msgs.all.join(" / ").toStdString();
}

// The slip list: a heading per slip with its total, its lines under it
// while 支払明細表示 is ticked; the totals; a slip deleted from the list.
TEST_F(ShiharaiInputTest, OpenedNoticeListsItsSlipsAndLines) {
    RecordingMessages msgs;
    const int id = NewNotice(12, "202405");
    Exec(QString("update SHIHARAI set SHR_SHIHARAI_YMD = '2024-05-31' where SHR_ID = %1").arg(id));
    std::vector<PaySlipRow> rows{PRow("鳶工", "1", "1000", 7, "駅前ビル改修"), PRow("運搬", "1", "234")};
    PaySlipHeader h;
    h.shrId = id;
    h.smId = 12;
    h.dateText = "2024/05/20";
    ASSERT_EQ(SavePaySlip(h, rows).status, SlipSaveStatus::Saved);
    TSHIHARAI_InputForm f;
    f.Prepare("U", id);
    f.FormActivate();
    TStringGrid* g = f.ZColorStringGrid1;
    EXPECT_EQ(f.SHR_CODE_Edit->text(), "2024050001");
    EXPECT_EQ(f.Title_Label->text(), "支払書の編集");
    EXPECT_EQ(g->Cells(3, 0), "【       作業日       】　　伝票コード　　             /　　合計金額");
    ASSERT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->Cells(3, 1), "【   2024 / 05 / 20   】　　S1　　　　　　　　　　/　 合計金額：    1,234");
    EXPECT_EQ(g->CellSpan(3, 1), 8);
    EXPECT_EQ(QStringList({g->Cells(2, 2), g->Cells(3, 2), g->Cells(8, 2), g->Cells(9, 2)}),
              (QStringList{"D", "鳶工", "1,000", "駅前ビル改修"}));
    EXPECT_EQ(g->Cells(9, 3), "");
    EXPECT_EQ(f.SHR_MEISAI_KINGAKU_GOUKEI_Edit->text(), "1,234");
    EXPECT_EQ(f.SHR_ZEI_KINGAKU_Edit->text(), "123");
    EXPECT_EQ(f.SHR_SHIHARAI_KINGAKU_Edit->text(), "1,357");
    // Without the lines only the headings stay; a line row cannot be deleted.
    f.CheckBox_Meisai->setChecked(false);
    EXPECT_EQ(g->RowCount(), 2);
    f.CheckBox_Meisai->setChecked(true);
    f.SelectListRow(2);
    EXPECT_FALSE(f.Slip_Delete_SpeedButton->isEnabled());
    // The slip deleted from the form: lines, link row and totals.
    f.SelectListRow(1);
    ASSERT_TRUE(f.Slip_Delete_SpeedButton->isEnabled());
    f.Slip_Delete_SpeedButton->click();
    EXPECT_EQ(msgs.questions.value(0),
              "【   2024 / 05 / 20   】　　S1　　　　　　　　　　/　 合計金額：    1,234を削除しますか？\r\n"
              "削除するとデータをもとに戻すことはできません。");
    EXPECT_EQ(Scalar("select count(*) from MEISAI"), "0");
    EXPECT_EQ(Scalar("select count(*) from SHIHARAI_KOUJI"), "0");
    EXPECT_EQ(f.SHR_MEISAI_KINGAKU_GOUKEI_Edit->text(), "0");
    EXPECT_FALSE(f.CheckBox_Meisai->isVisibleTo(&f));
    f.Cancel_SpeedButton->hide();
}

// A closing, release or processing-date run elsewhere refuses adding,
// copying and opening notices from the list.
TEST_F(ShiharaiInputTest, TheListRefusesTheFormWhileARunHoldsTheListLock) {
    RecordingMessages msgs;
    NewNotice(12, "202405");
    TFRM_WK_SS_ShiharaiMain_SupplierFrame list;
    list.FormFieldClear();
    list.SHR_SHIHARAIYM_ComboBox1->setEditText("2024");
    list.SHR_SHIHARAIYM_ComboBox2->setEditText("5");
    list.DataReadSet_SHIHARAI();
    ASSERT_TRUE(HAITA_Lock(kHAI_Shiharai_Close, "1", "PC-C"));
    for (QToolButton* b : {list.Insert_SpeedButton, list.Copy_SpeedButton, list.Update_SpeedButton}) {
        b->click();
        EXPECT_EQ(msgs.messages.value(msgs.messages.size() - 1),
                  "【排他情報】\r\n現在 PC-C\r\n が締め処理または処理日設定実行中のため実行できません。");
    }
    EXPECT_EQ(msgs.messages.size(), 3);
    EXPECT_EQ(SHIHARAI_InputForm, nullptr);
    HAITA_Unlock(kHAI_Shiharai_Close, "1", "PC-C");
}

// View mode: the edit button, "参照" on the open button; the worker's
// ledger memo over the slip list (the button red while there is a memo).
// Copy: a new notice of the same worker without month, slips or amounts.
TEST_F(ShiharaiInputTest, ViewModeWorkerMemoAndCopy) {
    Exec("update MASTER_SUPPLIER set SM_MEMO = '振込手数料は先方負担' where SM_ID = 12");
    const int id = NewNotice(12, "202405");
    Exec(QString("update SHIHARAI set SHR_MEMO = '5月分', SHR_SHIHARAI_KINGAKU = 1100 where SHR_ID = %1").arg(id));
    {
        TSHIHARAI_InputForm f;
        f.Prepare("R", id);
        f.FormActivate();
        EXPECT_EQ(f.Title_Label->text(), "支払書");
        EXPECT_TRUE(f.SpeedButton_ED->isVisibleTo(&f));
        EXPECT_FALSE(f.Save_SpeedButton->isVisibleTo(&f));
        EXPECT_EQ(f.Slip_Update_SpeedButton->text(), "参照");
        EXPECT_FALSE(f.Slip_Insert_SpeedButton->isEnabled());
        EXPECT_TRUE(f.SHR_TAK_ADS1_Edit->isReadOnly());
        EXPECT_TRUE(f.SpeedButton_Memo->styleSheet().contains("red"));
        EXPECT_EQ(FieldHint(f.SHR_MEMO_Memo), "支払メモ：桁数無制限");
        EXPECT_EQ(FieldHint(f.SHR_TAK_ATENA1_Edit), "宛先上段：22字");
        EXPECT_EQ(FieldHint(f.SHR_TAX_RATE_Edit), "消費税率：数値入力");
        f.SpeedButton_Memo->click();
        EXPECT_EQ(f.SpeedButton_Memo->text(), "－支払先メモ表示");
        EXPECT_TRUE(f.Memo_Panel->isVisibleTo(&f));
        EXPECT_EQ(f.Memo_Panel->toPlainText(), "振込手数料は先方負担");
        f.SpeedButton_Memo->click();
        EXPECT_EQ(f.SpeedButton_Memo->text(), "支払先メモ表示");
        EXPECT_FALSE(f.Memo_Panel->isVisibleTo(&f));
        // The month boxes: grey for viewing, the window colour once editing.
        EXPECT_EQ(InputColorOf(f.SHR_SHIHARAIYM_ComboBox1), ReadOnlyColor());
        f.SpeedButton_ED->click();
        ASSERT_TRUE(f.Save_SpeedButton->isVisibleTo(&f));
        for (QComboBox* c : {f.SHR_SHIHARAIYM_ComboBox1, f.SHR_SHIHARAIYM_ComboBox2})
            EXPECT_NE(InputColorOf(c), ReadOnlyColor()) << c->objectName().toStdString();
    }
    // The copy's transfer date comes with its month, as its closing date
    // does: the source's is not shown meanwhile.
    Exec(QString("update SHIHARAI set SHR_SHIHARAI_YOTEI_YMD = '2024-06-10' where SHR_ID = %1").arg(id));
    TSHIHARAI_InputForm c;
    c.Prepare("C", id);
    c.FormActivate();
    EXPECT_EQ(c.Title_Label->text(), "支払書の新規登録");
    EXPECT_EQ(QStringList({c.SHR_CODE_Edit->text(), c.SHR_SMID_Edit->text(), c.SHR_SHIHARAIYM_ComboBox1->currentText(),
                           c.SHR_MEMO_Memo->toPlainText(), c.SHR_SHIHARAI_KINGAKU_Edit->text(),
                           c.SHR_SHIHARAI_YOTEI_YMD_Label->text()}),
              (QStringList{"新規登録中", "佐藤工業", "", "", "0", ""}));
    EXPECT_EQ(c.ShrID, 0);
    c.Cancel_SpeedButton->hide();
}

// A month changed away and back before saving still gives the notice a new
// code in the month shown; a plain re-save keeps the code.
TEST_F(ShiharaiInputTest, MonthChangedAwayAndBackTakesANewCode) {
    RecordingMessages msgs;
    const int id = NewNotice(12, "202405");
    Exec(QString("update SHIHARAI set SHR_SHIHARAI_YMD = '2024-05-20' where SHR_ID = %1").arg(id));
    for (bool change : {false, true}) {
        TSHIHARAI_InputForm f;
        f.Prepare("U", id);
        f.FormActivate();
        if (change) {
            f.SHR_SHIHARAIYM_ComboBox2->setEditText("6");
            f.SHR_SHIHARAIYM_ComboBox2->setEditText("05");
        }
        f.Save_SpeedButtonClick();
    }
    EXPECT_EQ(msgs.notices, (QStringList{"保存しました。", "保存しました。"})) << msgs.all.join("|").toStdString();
    EXPECT_EQ(CodeOf(id), "2024050002-00");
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
    f.Cancel_SpeedButton->hide();
    f.grab().save(qEnvironmentVariable("DOVRA_PRINT_PNG", "/tmp") + "/payment_notice_form.png");
}

// The notice opened from the list and switched to change, and a slip added
// in it, close by cancel, by save and by the close box: the program goes on,
// both forms are freed and only the saved slip is stored.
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
            n->SpeedButton_ED->click();  // 編集（F2）: 開 く opens for viewing
            n->SHR_SHIHARAI_YMD_MaskEdit->setText("2024/05/20");
            test::WhenModal([&, close, what](QWidget* w2) {
                auto* s = qobject_cast<Slip*>(w2);
                ASSERT_NE(s, nullptr) << w2->metaObject()->className() << msgs.all.join("|").toStdString();
                slip = s;
                s->MEI_MEISAI_YMD_MaskEdit->setText("2024/05/20");
                s->StringGrid1->SetCells(Slip::cHinmei, 1, "鳶工");
                s->StringGrid1->SetCells(Slip::cSuryo, 1, "2");
                s->StringGrid1->SetCells(Slip::cTanka, 1, "25000");
                s->CellExit(Slip::cTanka, 1);
                test::ScreenShot(QStringLiteral("payment_slip_") + what);
                close(s);
            });
            n->Slip_Insert_SpeedButton->click();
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

// The notice's closing date (支払書の締切日), set up beside its picker rather
// than listed with the other fields, is kept like them: in view mode grey,
// read-only and passed by Tab; 編集（F2） makes it editable and a tab stop.
TEST_F(ShiharaiInputTest, ClosingDateIsReadOnlyAndNoTabStopInViewMode) {
    RecordingMessages msgs;
    const int id = NewNotice(12, "202405");
    Exec(QString("update SHIHARAI set SHR_SHIHARAI_YMD = '2024-05-20' where SHR_ID = %1").arg(id));
    QList<bool> readOnly, tabStop;
    QColor viewing;
    test::WhenModalIs<TSHIHARAI_InputForm>([&](TSHIHARAI_InputForm* f) {
        QLineEdit* d = f->SHR_SHIHARAI_YMD_MaskEdit;
        viewing = d->palette().color(QPalette::Base);
        readOnly << d->isReadOnly();
        tabStop << bool(d->focusPolicy() & Qt::TabFocus);
        f->SpeedButton_ED->click();
        readOnly << d->isReadOnly();
        tabStop << bool(d->focusPolicy() & Qt::TabFocus);
        f->ForceClose = true;
        f->close();
    });
    (new TSHIHARAI_InputForm)->Main("R", id);
    EXPECT_EQ(viewing, QColor(232, 231, 233));
    EXPECT_EQ(readOnly, (QList<bool>{true, false}));
    EXPECT_EQ(tabStop, (QList<bool>{false, true}));
    EXPECT_TRUE(msgs.all.isEmpty()) << msgs.all.join(" / ").toStdString();
}

// A notice being edited, the closing date clicked, then one of the grey
// boxes only shown (code, worker, closing day, the computed totals and the
// tax rate): the click gives that box the focus, so a digit typed next goes
// nowhere. It went into the date ("2024/58/20"; a digit that kept the date
// valid was saved unseen). Tab still passes the grey boxes by.
TEST_F(ShiharaiInputTest, AClickOnAGreyBoxTakesTheKeysFromTheDate) {
    RecordingMessages msgs;
    const int id = NoticeOfMayWithOneSlip();
    ASSERT_GT(id, 0);
    Exec(QString("update SHIHARAI set SHR_SHIHARAI_YMD = '2024-05-20' where SHR_ID = %1").arg(id));
    struct Seen {
        QString box, focus, date, text, textBefore;
        bool tabStop = true;
    };
    QList<Seen> seen;
    test::WhenModalIs<TSHIHARAI_InputForm>([&](TSHIHARAI_InputForm* f) {
        f->SpeedButton_ED->click();  // 編集（F2）
        f->activateWindow();
        test::RunUntil([f] { return f->isActiveWindow(); });
        QLineEdit* date = f->SHR_SHIHARAI_YMD_MaskEdit;
        for (QLineEdit* box : {f->SHR_CODE_Edit, f->SHR_SMID_Edit, f->SM_SHIMEBI_Edit,
                               f->SHR_MEISAI_KINGAKU_GOUKEI_Edit, f->SHR_TAX_RATE_Edit, f->SHR_ZEI_KINGAKU_Edit,
                               f->SHR_SHIHARAI_KINGAKU_Edit}) {
            QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(5, date->height() / 2));
            Seen s{box->objectName(), {}, {}, {}, box->text()};
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            QTest::keyClicks(QApplication::focusWidget(), "8");
            s.focus = QApplication::focusWidget()->objectName();
            s.date = date->text();
            s.text = box->text();
            s.tabStop = box->focusPolicy() & Qt::TabFocus;
            seen << s;
        }
        f->ForceClose = true;
        f->close();
    });
    (new TSHIHARAI_InputForm)->Main("R", id);
    ASSERT_EQ(seen.size(), 7);
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.box.toStdString());
        EXPECT_EQ(s.focus, s.box);
        EXPECT_EQ(s.date, "2024/05/20");
        EXPECT_EQ(s.text, s.textBefore);
        EXPECT_FALSE(s.tabStop);
    }
    EXPECT_EQ(seen[4].text, "10");  // the rate
    EXPECT_EQ(Scalar(QString("select SHR_SHIHARAI_YMD from SHIHARAI where SHR_ID = %1").arg(id)).left(10),
              "2024/05/20");
    EXPECT_TRUE(msgs.all.isEmpty()) << msgs.all.join(" / ").toStdString();
}

// A closed payment notice, and for comparison a closed invoice, opened for
// viewing: their save and cancel buttons are hidden, so F3 does nothing;
// Escape closes them without a question, wherever the focus is.
TEST_F(ShiharaiInputTest, ClosedNoticeAndInvoiceCloseByEscapeNotByF3) {
    RecordingMessages msgs;
    const int shr = NoticeOfMayWithOneSlip();
    ASSERT_GT(shr, 0);
    Exec(QString("update SHIHARAI set SHR_CLOSE_IKBN = 1, SHR_CLOSE_YMD = '2024-06-01' where SHR_ID = %1").arg(shr));
    const int sei = NewInvoice(1, 0, 1, "202405");
    Exec(QString("update SEIKYU set SEI_CLOSE_IKBN = 1, SEI_CLOSE_YMD = '2024-06-01' where SEI_ID = %1").arg(sei));
    TFRM_WK_SS_ShiharaiMain_SupplierFrame list;
    list.show();
    list.FormFieldClear();
    list.SHR_SHIHARAIYM_ComboBox1->setCurrentText("2024");
    list.SHR_SHIHARAIYM_ComboBox2->setCurrentText("5");
    list.DataReadSet_SHIHARAI();
    const struct {
        const char* form;
        std::function<void()> open;
    } forms[] = {
        {"payment notice from the list",
         [&] {
             list.SStringGrid->SetRow(1);
             list.Update_SpeedButton->click();
         }},
        {"invoice", [sei] { (new TSEIKYU_InputForm)->Main("R", sei, 1); }},
    };
    const struct {
        Qt::Key key;
        bool closes;
    } keys[] = {{Qt::Key_F3, false}, {Qt::Key_Escape, true}};
    for (const auto& form : forms)
        for (const auto& k : keys) {
            SCOPED_TRACE(std::string(form.form) + (k.key == Qt::Key_F3 ? " F3" : " Escape"));
            msgs.all.clear();
            bool cancelShown = true, closed = false;
            test::WhenModalIs<TEntryFormBase>([&](TEntryFormBase* f) {
                QPointer<TEntryFormBase> alive = f;
                f->activateWindow();
                QCoreApplication::processEvents();
                cancelShown = f->Cancel_SpeedButton->isVisibleTo(f);
                QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(f);
                QTest::keyClick(at, k.key);
                QCoreApplication::processEvents();
                closed = !alive || !alive->isVisible();
                if (!closed) alive->close();
            });
            form.open();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(cancelShown);
            EXPECT_EQ(closed, k.closes);
            EXPECT_TRUE(msgs.all.isEmpty()) << msgs.all.join(" / ").toStdString();
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
}

// Enter on a slip of the slip list opens it, as a double click does, in the
// invoice and in the payment notice (Enter did nothing there, while every
// list of the program opens its current row on Enter).
TEST_F(ShiharaiInputTest, EnterOnASlipOfTheListOpensItAsADoubleClickDoes) {
    RecordingMessages msgs;
    const int shr = NoticeOfMayWithOneSlip();
    ASSERT_GT(shr, 0);
    const int sei = NewInvoice(1, 0, 1, "202405");
    AddSlip(sei, 1, "2024/05/21", {Row("足場", "1", "2000")});
    const struct {
        const char* form;
        std::function<void()> open;
        const char* slipForm;
    } forms[] = {
        {"payment notice", [shr] { (new TSHIHARAI_InputForm)->Main("R", shr); }, "dovra::TMEISAI_Denpyo_InputForm"},
        {"invoice", [sei] { (new TSEIKYU_InputForm)->Main("R", sei, 1); }, "dovra::TUriage_Denpyo_InputForm"},
    };
    const struct {
        const char* way;
        std::function<void(TStringGrid*)> press;
    } ways[] = {
        {"double click",
         [](TStringGrid* g) {
             int col = 0;
             while (col < g->ColCount() && g->ColWidths(col) <= 0) ++col;
             const QPoint at = g->CellRect(col, 1).center();
             // The first press and release, then the second press that the
             // system delivers as the double click.
             QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
         }},
        {"Enter", [](TStringGrid* g) { QTest::keyClick(g, Qt::Key_Return); }},
        {"keypad Enter", [](TStringGrid* g) { QTest::keyClick(g, Qt::Key_Enter, Qt::KeypadModifier); }},
    };
    for (const auto& form : forms)
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(form.form) + ", " + way.way);
            QString opened = "nothing";
            test::WhenModalIs<TEntryFormBase>([&](TEntryFormBase* f) {
                f->activateWindow();
                QCoreApplication::processEvents();
                TStringGrid* g = f->findChild<TStringGrid*>("ZColorStringGrid1");
                ASSERT_NE(g, nullptr);
                ASSERT_EQ(g->RowCount(), 3);  // the slip's heading and its line
                g->setFocus(Qt::TabFocusReason);
                g->SetRow(1);
                QPointer<QTimer> watch = test::WhenNewModal([&](QWidget* m) {
                    opened = m->metaObject()->className();
                    if (auto* slip = qobject_cast<TEntryFormBase*>(m)) slip->Cancel_SpeedButton->hide();
                    m->close();
                });
                way.press(g);
                QCoreApplication::processEvents();
                delete watch.data();
                f->Cancel_SpeedButton->hide();
                f->close();
            });
            form.open();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(opened, form.slipForm);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    EXPECT_TRUE(msgs.all.isEmpty()) << msgs.all.join(" / ").toStdString();
}

// The payment notice and its slip offer the one-point help as the invoice
// and its slip do: the same button "？ ワンポイント", each with its own page.
TEST_F(ShiharaiInputTest, HelpButtonsShowTheirPagesAsOnTheInvoiceSide) {
    RecordingMessages msgs;
    const int shr = NoticeOfMayWithOneSlip();
    ASSERT_GT(shr, 0);
    const QString slipCode = LastCode_MEI;
    // A closed notice, whose header is disabled, keeps its help too.
    const int closed = NewNotice(12, "202404");
    Exec(QString("update SHIHARAI set SHR_CLOSE_IKBN = 1 where SHR_ID = %1").arg(closed));
    TY_OnePointHelpForm help;
    TY_OnePointHelpForm* const prevHelp = std::exchange(Y_OnePointHelpForm, &help);
    const struct {
        const char* what;
        std::function<void()> open;
        const char* button;
        const char* page;
        int width;
    } cases[] = {
        {"notice", [shr] { (new TSHIHARAI_InputForm)->Main("R", shr); }, "SpeedButton13", "Resource_6Shiharai_Input",
         480},
        {"closed notice", [closed] { (new TSHIHARAI_InputForm)->Main("R", closed); }, "SpeedButton13",
         "Resource_6Shiharai_Input", 480},
        {"notice's slip list", [shr] { (new TSHIHARAI_InputForm)->Main("R", shr); }, "SpeedButton1",
         "Resource_6Shiharai_MeisaiList", 740},
        {"payment slip", [shr, slipCode] { (new TMEISAI_Denpyo_InputForm)->Main("R", shr, slipCode, 12); },
         "SpeedButton13", "Resource_6Shiharai_MeisaiInput", 740},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString text, source;
        int width = 0;
        bool opened = false, enabled = false;
        test::WhenModalIs<TEntryFormBase>([&](TEntryFormBase* f) {
            opened = true;
            QCoreApplication::processEvents();
            if (auto* b = f->findChild<QAbstractButton*>(QString::fromLatin1(c.button))) {
                text = b->text();
                enabled = b->isEnabled();
                b->click();
                QCoreApplication::processEvents();
                if (help.isVisible()) source = help.WebBrowser1->source().toString();
                width = help.width();
            }
            f->close();
        });
        c.open();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(opened);
        EXPECT_EQ(text, "？ ワンポイント");
        EXPECT_TRUE(enabled);
        EXPECT_EQ(source, QString("qrc:/help/%1.html").arg(c.page));
        EXPECT_EQ(width, c.width);
        EXPECT_FALSE(help.isVisible()) << "still shown after the form closed";
    }
    Y_OnePointHelpForm = prevHelp;
}
