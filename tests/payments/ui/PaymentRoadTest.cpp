// The payment road through the screens as a user walks it: the payment list
// opens the notice form (its real exec()), the worker comes from the worker
// picker, detail slips are typed into the slip form, and what the buttons
// stored is read back from the database. Message boxes are recorded.
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/ui/TplButton.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/ScreenRegistry.h"
#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include "ledgers/ui/Master_Supplier_Input.h"
#include "payments/ui/FRM_WK_SS_ShiharaiMain_SupplierFrame.h"
#include "payments/ui/MEISAI_Denpyo_Input.h"
#include "payments/ui/SHIHARAI_Input.h"
#include "platform/print/PageRenderer.h"
#include "platform/ui/StringGrid.h"
#include "printing/PrevSub.h"
#include "tests/payments/PaymentFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

using Slip = TMEISAI_Denpyo_InputForm;

const QString kCancelNewQuestion =
    "編集を中止しますか？＜新規入力＞\r\n支払書の新規登録を中止した場合、登録した支払伝票データは削除されます。";

class PaymentRoadTest : public test::PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        MyPCName = "PC-A";
        dtSystem_Info.SI_TAX_RATE = *Currency::parse("0.1");
        Exec("update MASTER_SUPPLIER set SM_CODE = SM_ID, SM_KANA = 'ｱ', SM_KEITAI_IKBN = 1, SM_SMGID = 0, "
             "SM_TORIHIKIJOUKYOU_IKBN = 1, SM_SHIMEBI = '99', SM_SHIHARAIYOTEIMM = '1', SM_SHIHARAIYOTEIDD = '10', "
             "SM_POSTNO = '060-0001', SM_ADS1 = '札幌市中央区'");
        Exec("update MASTER_SUPPLIER set SM_NAME = '長谷川 陽子', SM_ATENA = '長谷川 陽子 様' where SM_ID = 12");
        prevScreens_ = WorkFrameEntries();
        RegisterScreens(prevScreens_,
                        {{kPickerSupplier, [](QWidget* p) -> QDialog* { return new TMaster_Supplier_KensakuForm(p); }},
                         {"Kouji", [](QWidget* p) -> QDialog* { return new TMaster_Kouji_KensakuForm(p); }}});
        list.resize(1300, 650);
        list.show();
        list.FormFieldClear();
        list.SHR_SHIHARAIYM_ComboBox1->setEditText("2024");
        list.SHR_SHIHARAIYM_ComboBox2->setEditText("05");
        list.DataReadSet_SHIHARAI();
    }
    void TearDown() override {
        ForgetPickers();
        PaymentFixture::TearDown();
    }
    int Count(const QString& table) { return Scalar("select count(*) from " + table).toInt(); }
    int NoticeLocks() { return Scalar("select count(*) from HAITA where HAI_PROCESS = 'Shiharai'").toInt(); }

    // The worker picker answered with the worker `smId`.
    static void PickWorkerNext(int smId) {
        test::WhenModalIs<TMaster_Supplier_KensakuForm>(
            [smId](TMaster_Supplier_KensakuForm* p) {
                TStringGrid* g = p->FRM_WK_Book_SupplierMainFrame_K->SStringGrid;
                for (int r = 1; r < g->RowCount(); ++r)
                    if (g->Cells(0, r) == QString::number(smId)) g->SetRow(r);
                p->FRM_WK_Book_SupplierMainFrame_K->Ref_SpeedButton->click();
            },
            [](TMaster_Supplier_KensakuForm* p) { return p->FRM_WK_Book_SupplierMainFrame_K != nullptr; });
    }
    // One key press of a character, as the keyboard (or the input method) sends it.
    static void Key(QWidget* w, QChar c) {
        if (c.unicode() < 0x80) QTest::keyClick(w, c.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Types `text` into a cell as the keyboard does, then Enter.
    static void TypeCell(TStringGrid* g, int col, int row, const QString& text) {
        g->window()->activateWindow();
        g->setFocus();
        g->SetCol(col);
        g->SetRow(row);
        QCoreApplication::processEvents();
        Key(g, text.at(0));
        QCoreApplication::processEvents();
        QWidget* w = QApplication::focusWidget();
        QWidget* to = w && w != g && g->isAncestorOf(w) ? w : static_cast<QWidget*>(g);
        for (QChar c : text.mid(1)) Key(to, c);
        QTest::keyClick(to, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // A slip of one line typed into the slip form, then saved.
    static void TypeSlipAndSave(Slip* s, const QString& date, const QString& name, const QString& qty,
                                const QString& price) {
        s->MEI_MEISAI_YMD_MaskEdit->setText(date);
        TypeCell(s->StringGrid1, Slip::cHinmei, 1, name);
        TypeCell(s->StringGrid1, Slip::cSuryo, 1, qty);
        TypeCell(s->StringGrid1, Slip::cTanka, 1, price);
        s->Save_SpeedButton->click();
    }
    // The notice `id` with one slip of one line (quantity × price).
    int NoticeWithSlip(int smId, const QString& qty, const QString& price) {
        const int id = NewNotice(smId, "202405");
        Exec(QString("update SHIHARAI set SHR_SHIHARAI_YMD = '2024-05-31' where SHR_ID = %1").arg(id));
        std::vector<PaySlipRow> rows{PRow("鳶工", qty, price, 7, "駅前ビル改修")};
        PaySlipHeader h;
        h.shrId = id;
        h.smId = smId;
        h.dateText = "2024/05/20";
        EXPECT_EQ(SavePaySlip(h, rows).status, SlipSaveStatus::Saved);
        list.DataReadSet_SHIHARAI();
        return id;
    }
    void SelectNotice(int id) {
        for (int r = 1; r < list.SStringGrid->RowCount(); ++r)
            if (list.SStringGrid->Cells(0, r) == QString::number(id)) list.SStringGrid->SetRow(r);
    }
    TFRM_WK_SS_ShiharaiMain_SupplierFrame list;

private:
    std::vector<WorkFrameEntry> prevScreens_;
};

}  // namespace

// 追加 on the list: the form asks for the worker and opens the picker; the
// addressee lines are the worker's 宛名 (not the name and the 宛名 again);
// adding a slip stores the notice, and 中止 with Yes deletes the notice and
// its slip.
TEST_F(PaymentRoadTest, NewNoticeCancelledAfterItsFirstSlipLeavesNothing) {
    RecordingMessages rec;
    QStringList seen;
    PickWorkerNext(12);
    test::WhenModalIs<TSHIHARAI_InputForm>(
        [&](TSHIHARAI_InputForm* f) {
            seen << f->Title_Label->text() << f->SHR_SMID_Edit->text() << f->SHR_TAK_ATENA1_Edit->text()
                 << f->SHR_TAK_ATENA2_Edit->text() << f->SHR_SHIHARAI_YMD_MaskEdit->text()
                 << f->SHR_SHIHARAI_YOTEI_YMD_Label->text();
            test::WhenModalIs<Slip>([](Slip* s) { TypeSlipAndSave(s, "2024/05/20", "鳶工", "2", "25000"); });
            f->Slip_Insert_SpeedButton->click();
            seen << QString::number(Count("SHIHARAI")) << QString::number(Count("MEISAI"))
                 << f->ZColorStringGrid1->Cells(9, 2) << f->SHR_SHIHARAI_KINGAKU_Edit->text();
            f->Cancel_SpeedButton->click();
        },
        [](TSHIHARAI_InputForm* f) { return f->SmID > 0; });
    list.Insert_SpeedButton->click();
    EXPECT_EQ(seen, (QStringList{"支払書の新規登録", "長谷川 陽子", "長谷川 陽子 様", "", "2024/05/31",
                                 "2024/06/10", "1", "1", "", "55,000"}));
    EXPECT_EQ(rec.messages.value(0), "支払先を登録してください。");
    EXPECT_TRUE(rec.questions.contains(kCancelNewQuestion)) << rec.all.join("|").toStdString();
    EXPECT_EQ(Count("SHIHARAI"), 0);
    EXPECT_EQ(Count("MEISAI"), 0);
    EXPECT_EQ(Count("SHIHARAI_KOUJI"), 0);
    EXPECT_EQ(NoticeLocks(), 0);
}

// A new notice asks for the worker over the form as it opens; once the
// worker is picked the focus goes to the year box and the worker button no
// longer shows the focus colour (it never heard a focus-out: the form only
// pretended the focus was there while it showed).
TEST_F(PaymentRoadTest, TheWorkerButtonDropsTheFocusColourWhenTheYearTakesTheFocus) {
    RecordingMessages rec;
    const QColor white(255, 255, 255), silver(192, 192, 192);
    QString focused;
    QColor start, end;
    bool gradient = false;
    PickWorkerNext(12);
    test::WhenModalIs<TSHIHARAI_InputForm>(
        [&](TSHIHARAI_InputForm* f) {
            QCoreApplication::processEvents();
            const QWidget* w = f->focusWidget();
            if (w && qobject_cast<const QComboBox*>(w->parentWidget())) w = w->parentWidget();
            focused = w ? w->objectName() : QStringLiteral("(none)");
            auto* b = qobject_cast<TplButton*>(f->SmGetBtn);
            gradient = b != nullptr;
            if (b) {
                // What a dialog showing sends its focus widget before its
                // window is active (the button then hears no focus-out);
                // the year box then takes the focus in the active form.
                QFocusEvent shown(QEvent::FocusIn, Qt::TabFocusReason);
                QCoreApplication::sendEvent(b, &shown);
                f->activateWindow();
                QCoreApplication::processEvents();
                f->SHR_SHIHARAIYM_ComboBox1->setFocus();
                QCoreApplication::processEvents();
                start = b->colorStart();
                end = b->colorEnd();
            }
            f->Cancel_SpeedButton->click();
        },
        [](TSHIHARAI_InputForm* f) { return f->SmID > 0; });
    rec.answers = {true};
    list.Insert_SpeedButton->click();
    EXPECT_EQ(rec.messages.value(0), "支払先を登録してください。");
    EXPECT_EQ(focused, "SHR_SHIHARAIYM_ComboBox1");
    ASSERT_TRUE(gradient) << "not a gradient button";
    EXPECT_EQ(start, white);
    EXPECT_EQ(end, silver);
}

// A 宛名 longer than one line is cut into the two addressee lines, and the
// notice saved with the save button stores them as shown.
TEST_F(PaymentRoadTest, SavedNoticeStoresTheAddresseeCutIntoTwoLines) {
    RecordingMessages rec;
    Exec("update MASTER_SUPPLIER set SM_ATENA = '株式会社長谷川総合設備工業　北海道支店　施工管理部 御中' "
         "where SM_ID = 12");
    PickWorkerNext(12);
    test::WhenModalIs<TSHIHARAI_InputForm>([](TSHIHARAI_InputForm* f) { f->Save_SpeedButton->click(); },
                                           [](TSHIHARAI_InputForm* f) { return f->SmID > 0; });
    list.Insert_SpeedButton->click();
    EXPECT_EQ(rec.notices, (QStringList{"保存しました。"}));
    EXPECT_EQ(Scalar("select SHR_TAK_ATENA1 || '|' || SHR_TAK_ATENA2 || '|' || SHR_TAK_ATENA3 from SHIHARAI"),
              "株式会社長谷川総合設備工業　北海道支店　施工|管理部 御中|");
    // The list selects the new notice.
    EXPECT_EQ(list.SStringGrid->Cells(7, list.SStringGrid->Row()), "長谷川 陽子");
}

// The amount of a line follows quantity × price: typing into its cell
// changes nothing, and the saved line and the slip total are the computed ones.
TEST_F(PaymentRoadTest, TheAmountCellTakesNoTyping) {
    RecordingMessages rec;
    const int id = NewNotice(12, "202405");
    Exec(QString("update SHIHARAI set SHR_SHIHARAI_YMD = '2024-05-31' where SHR_ID = %1").arg(id));
    list.DataReadSet_SHIHARAI();
    SelectNotice(id);
    QStringList seen;
    test::WhenModalIs<TSHIHARAI_InputForm>([&](TSHIHARAI_InputForm* f) {
        f->SpeedButton_ED->click();  // 編集（F2）
        test::WhenModalIs<Slip>([&](Slip* s) {
            s->MEI_MEISAI_YMD_MaskEdit->setText("2024/05/20");
            TypeCell(s->StringGrid1, Slip::cHinmei, 1, "鳶工");
            TypeCell(s->StringGrid1, Slip::cSuryo, 1, "3");
            TypeCell(s->StringGrid1, Slip::cTanka, 1, "15277.8");
            TypeCell(s->StringGrid1, Slip::cKingaku, 1, "466337");
            seen << s->StringGrid1->Cells(Slip::cKingaku, 1) << s->GOUKEI_KINGAKU_Label->text();
            s->Save_SpeedButton->click();
        });
        f->Slip_Insert_SpeedButton->click();
        seen << f->SHR_MEISAI_KINGAKU_GOUKEI_Edit->text();
        f->Save_SpeedButton->click();
    });
    list.Update_SpeedButton->click();
    EXPECT_EQ(seen, (QStringList{"45833", "合計金額　： 45,833円", "45,833"})) << rec.all.join("|").toStdString();
    EXPECT_EQ(Scalar("select MEI_KINGAKU from MEISAI"), "45833.0000");
    EXPECT_EQ(Scalar("select SHR_MEISAI_KINGAKU_GOUKEI from SHIHARAI"), "45833.0000");
}

// A slip stored while the company rounded up (切り上げ), opened after it
// changed to rounding down (切り捨て) and saved again with F5 untouched:
// its lines and the notice keep the amounts and totals the forms show. Then
// a quantity still in its cell editor when F5 is pressed gets the amount of
// the new quantity under the current code; the other line keeps its own.
TEST_F(PaymentRoadTest, SlipSavedAgainAfterTheRoundingCodeChangedStoresTheShownAmounts) {
    RecordingMessages rec;
    dtSystem_Info.SI_ROUNDING_URIAGE_IKBN = 2;
    const int id = NewNotice(12, "202405");
    Exec(QString("update SHIHARAI set SHR_SHIHARAI_YMD = '2024-05-31' where SHR_ID = %1").arg(id));
    std::vector<PaySlipRow> rows{PRow("鳶工", "2.5", "1001"), PRow("運搬", "1", "832.5")};
    PaySlipHeader h;
    h.shrId = id;
    h.smId = 12;
    h.dateText = "2024/05/20";
    ASSERT_EQ(SavePaySlip(h, rows).status, SlipSaveStatus::Saved);
    list.DataReadSet_SHIHARAI();
    dtSystem_Info.SI_ROUNDING_URIAGE_IKBN = 3;
    SelectNotice(id);

    auto stored = [&] {
        return Scalar("select list(MEI_KINGAKU, ' ') from (select MEI_KINGAKU from MEISAI order by MEI_ID)") + " / " +
               Scalar("select SHR_MEISAI_KINGAKU_GOUKEI || ' ' || SHR_ZEI_KINGAKU || ' ' || SHR_SHIHARAI_KINGAKU "
                      "from SHIHARAI");
    };
    QStringList seen;
    test::WhenModalIs<TSHIHARAI_InputForm>([&](TSHIHARAI_InputForm* f) {
        auto shown = [&] {
            seen << f->SHR_MEISAI_KINGAKU_GOUKEI_Edit->text() + " " + f->SHR_ZEI_KINGAKU_Edit->text() + " " +
                        f->SHR_SHIHARAI_KINGAKU_Edit->text();
        };
        f->SpeedButton_ED->click();
        shown();
        test::WhenModalIs<Slip>([&](Slip* s) {
            seen << s->StringGrid1->Cells(Slip::cKingaku, 1) + " " + s->StringGrid1->Cells(Slip::cKingaku, 2) + " " +
                        s->GOUKEI_KINGAKU_Label->text();
            QTest::keyClick(s, Qt::Key_F5);
        });
        f->ZColorStringGrid1->SetRow(1);
        f->Slip_Update_SpeedButton->click();
        seen << stored();
        shown();

        test::WhenModalIs<Slip>([&](Slip* s) {
            s->activateWindow();
            QCoreApplication::processEvents();
            TStringGrid* g = s->StringGrid1;
            g->setFocus();
            g->SetRow(2);  // down from the first line's name: its amount is not touched
            g->SetCol(Slip::cSuryo);
            g->edit(g->currentIndex());
            QCoreApplication::processEvents();
            QWidget* editor = QApplication::focusWidget();
            if (!editor || editor == g) {
                ADD_FAILURE() << "no cell editor";
                s->Cancel_SpeedButton->hide();
                s->close();
                return;
            }
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, "1.5");
            QTest::keyClick(editor, Qt::Key_F5);
        });
        f->ZColorStringGrid1->SetRow(1);
        f->Slip_Update_SpeedButton->click();
        seen << stored();
        shown();
        f->Save_SpeedButton->click();
    });
    list.Update_SpeedButton->click();
    EXPECT_EQ(seen.join("|").toStdString(),
              "3,336 333 3,669|2503 833 合計金額　： 3,336円|2503.0000 833.0000 / 3336.0000 333.0000 3669.0000|"
              "3,336 333 3,669|2503.0000 1248.0000 / 3751.0000 375.0000 4126.0000|3,751 375 4,126")
        << rec.all.join("|").toStdString();
    EXPECT_EQ(stored().toStdString(), "2503.0000 1248.0000 / 3751.0000 375.0000 4126.0000");
}

// A slip whose save would take the notice's total beyond the range is
// refused in the payment wording, and nothing of it is stored.
TEST_F(PaymentRoadTest, SlipOverflowingTheNoticeTotalIsRefusedInPaymentWords) {
    RecordingMessages rec;
    const int id = NoticeWithSlip(12, "1", "830000000000000");
    SelectNotice(id);
    QStringList seen;
    test::WhenModalIs<TSHIHARAI_InputForm>([&](TSHIHARAI_InputForm* f) {
        f->SpeedButton_ED->click();
        test::WhenModalIs<Slip>([&](Slip* s) {
            // 10,000,000,000,000 more: the tax-inclusive total passes the range.
            TypeSlipAndSave(s, "2024/05/21", "養生", "100000", "100000000");
            seen << rec.messages.value(rec.messages.size() - 1);
            s->Cancel_SpeedButton->hide();
            s->close();
        });
        f->Slip_Insert_SpeedButton->click();
        f->Cancel_SpeedButton->hide();
        f->close();
    });
    list.Update_SpeedButton->click();
    EXPECT_EQ(seen.join("|").toStdString(), "支払金額の桁数が処理できる範囲を超えました。\r\n保存前に修正してください。")
        << rec.all.join("|").toStdString();
    EXPECT_EQ(Scalar("select list(MEI_HINMEI || ':' || MEI_KINGAKU) from MEISAI").toStdString(),
              "鳶工:830000000000000.0000");
    EXPECT_EQ(Scalar("select SHR_MEISAI_KINGAKU_GOUKEI || ' ' || SHR_SHIHARAI_KINGAKU from SHIHARAI").toStdString(),
              "830000000000000.0000 913000000000000.0000");
}

// 開 く opens a notice for viewing; a closed one as "支払書の参照" with
// nothing to save, add, copy or delete and no edit button, its slips open
// read-only, and nothing stored changes.
TEST_F(PaymentRoadTest, ClosedNoticeOpensForViewingOnly) {
    RecordingMessages rec;
    const int open = NoticeWithSlip(13, "1", "5000");
    const int closed = NoticeWithSlip(12, "2", "65083");
    Exec(QString("update SHIHARAI set SHR_CLOSE_IKBN = 1, SHR_CLOSE_YMD = '2024-06-01' where SHR_ID = %1").arg(closed));
    list.DataReadSet_SHIHARAI();

    QStringList seen;
    SelectNotice(open);
    test::WhenModalIs<TSHIHARAI_InputForm>([&](TSHIHARAI_InputForm* f) {
        seen << f->Title_Label->text() << (f->SpeedButton_ED->isVisible() ? "F2" : "-")
             << (f->Save_SpeedButton->isVisible() ? "save" : "-");
        f->close();
    });
    list.Update_SpeedButton->click();

    SelectNotice(closed);
    QString slipTitle;
    test::WhenModalIs<TSHIHARAI_InputForm>([&](TSHIHARAI_InputForm* f) {
        seen << f->Title_Label->text() << f->SHR_Close_IKBN_Label->text()
             << (f->SpeedButton_ED->isVisible() ? "F2" : "-") << (f->Save_SpeedButton->isVisible() ? "save" : "-")
             << (f->Cancel_SpeedButton->isVisible() ? "cancel" : "-")
             << (f->Slip_Insert_SpeedButton->isEnabled() ? "add" : "-")
             << (f->Slip_Copy_SpeedButton->isEnabled() ? "copy" : "-")
             << (f->Slip_Delete_SpeedButton->isEnabled() ? "delete" : "-") << f->Slip_Update_SpeedButton->text()
             << (f->Kihon_Panel->isEnabled() ? "header" : "-")
             << (f->SHR_MANUAL_WRITE_IKBN_CheckBox->isEnabled() ? "manual" : "-");
        // The buttons do nothing even when pressed.
        f->Slip_Delete_SpeedButton->click();
        f->SlipDelete();
        QTest::keyClick(f, Qt::Key_F5);
        test::WhenModalIs<Slip>([&](Slip* s) {
            slipTitle = s->Title_Label->text() + (s->Save_SpeedButton->isVisible() ? "+save" : "") +
                        (s->Update_SpeedButton->isVisible() ? "+F2" : "");
            QTest::keyClick(s, Qt::Key_F2);
            slipTitle += s->Title_Label->text();
            s->close();
        });
        f->Slip_Update_SpeedButton->click();
        f->close();
    });
    list.Update_SpeedButton->click();
    EXPECT_EQ(seen, (QStringList{"支払書", "F2", "-", "支払書の参照", "締め処理日：2024/06/01", "-", "-", "-", "-", "-",
                                 "-", "参照", "-", "-"}));
    EXPECT_EQ(slipTitle, "支払伝票支払伝票");
    EXPECT_TRUE(rec.questions.isEmpty()) << rec.all.join("|").toStdString();
    EXPECT_EQ(Scalar(QString("select count(*) from MEISAI where MEI_SHRID = %1").arg(closed)), "1");
    EXPECT_EQ(Scalar(QString("select SHR_SHIHARAI_KINGAKU from SHIHARAI where SHR_ID = %1").arg(closed)),
              "143182.0000");
    EXPECT_EQ(NoticeLocks(), 0);
}

// A notice closed by a closing run on another machine while it is open for
// change here: deleting a slip, saving a slip and saving the notice are each
// refused inside their transaction, and nothing stored changes.
TEST_F(PaymentRoadTest, NoticeClosedWhileOpenRefusesEveryWrite) {
    RecordingMessages rec;
    const int id = NoticeWithSlip(12, "2", "65083");
    SelectNotice(id);
    auto closeElsewhere = [&] {
        Exec(QString("update SHIHARAI set SHR_CLOSE_IKBN = 1, SHR_CLOSE_YMD = '2024-06-01' where SHR_ID = %1").arg(id));
    };
    QStringList seen;
    test::WhenModalIs<TSHIHARAI_InputForm>([&](TSHIHARAI_InputForm* f) {
        f->SpeedButton_ED->click();
        test::RunUntil([&] { return NoticeLocks() == 1; });  // the edit lock
        closeElsewhere();
        // The slip opened for change, its quantity changed and saved.
        test::WhenModalIs<Slip>([&](Slip* s) {
            TypeCell(s->StringGrid1, Slip::cSuryo, 1, "1");
            s->Save_SpeedButton->click();
            seen << rec.messages.value(rec.messages.size() - 1);
            s->Cancel_SpeedButton->hide();
            s->close();
        });
        f->ZColorStringGrid1->SetRow(1);
        f->Slip_Update_SpeedButton->click();
        // The slip deleted from the list.
        f->ZColorStringGrid1->SetRow(1);
        f->Slip_Delete_SpeedButton->click();
        seen << rec.messages.value(rec.messages.size() - 1);
        // The notice saved.
        f->SHR_MEMO_Memo->setPlainText("締め後の変更");
        f->Save_SpeedButton->click();
        seen << rec.messages.value(rec.messages.size() - 1);
        f->Cancel_SpeedButton->hide();
        f->close();
    });
    list.Update_SpeedButton->click();
    EXPECT_EQ(seen, (QStringList{kMsgClosedNoChange, kMsgClosedNoChange, kMsgClosedNoChange}))
        << rec.all.join("|").toStdString();
    EXPECT_EQ(Scalar("select MEI_SURYO || ' ' || MEI_KINGAKU from MEISAI"), "2.0000 130166.0000");
    EXPECT_EQ(Scalar("select SHR_MEISAI_KINGAKU_GOUKEI || ' ' || coalesce(SHR_MEMO, '') from SHIHARAI"),
              "130166.0000 ");
    EXPECT_EQ(NoticeLocks(), 0);
}

// A worker entered through the worker form, its 締日 末 and 振込予定日 翌月
// 25 typed into the form's boxes, can be paid: the notice takes the closing
// day, the closing date at the month end and the transfer date 25 June, adds
// its first slip (no "締日の設定がありません" refusal) and is saved with them.
TEST_F(PaymentRoadTest, WorkerEnteredThroughTheWorkerFormCanBePaid) {
    RecordingMessages rec;
    auto type = [](const QString& text) {
        for (QChar c : text) Key(QApplication::focusWidget(), c);
    };
    test::WhenModalIs<TMaster_Supplier_InputForm>([&](TMaster_Supplier_InputForm* w) {
        QCoreApplication::processEvents();
        w->SM_NAME_Edit->setFocus();
        type("高橋塗装");
        w->SM_KANA_Edit->setFocus();
        type("ﾀｶﾊｼ");
        w->SM_SHIMEBI_ComboBox->setFocus();
        type("末");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // 当月
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // 翌月
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        type("25");
        w->Save_SpeedButton->click();
        if (w->isVisible()) {  // a refused save: the test fails below
            w->Cancel_SpeedButton->hide();
            w->close();
        }
    });
    LastID_SM = 0;
    Master_Supplier_InputForm = new TMaster_Supplier_InputForm;
    Master_Supplier_InputForm->Main(QStringLiteral("I"), 0);
    const int smId = LastID_SM;
    ASSERT_EQ(smId, 14) << rec.all.join("|").toStdString();
    rec.notices.clear();

    QStringList seen;
    bool slipOpened = false;
    PickWorkerNext(smId);
    test::WhenModalIs<TSHIHARAI_InputForm>(
        [&](TSHIHARAI_InputForm* f) {
            seen << f->SHR_SMID_Edit->text() << f->SM_SHIMEBI_Edit->text() << f->SHR_SHIHARAI_YMD_MaskEdit->text()
                 << f->SHR_SHIHARAI_YOTEI_YMD_Label->text() << f->SHR_TAK_ATENA1_Edit->text();
            test::WhenModalIs<Slip>([&](Slip* s) {
                slipOpened = true;
                TypeSlipAndSave(s, "2024/05/20", "外壁塗装", "1", "80000");
            });
            f->Slip_Insert_SpeedButton->click();
            if (!slipOpened) test::WhenModalIs<Slip>([](Slip* s) { s->close(); });  // not left waiting
            f->Save_SpeedButton->click();
            if (f->isVisible()) {
                f->Cancel_SpeedButton->hide();
                f->close();
            }
        },
        [](TSHIHARAI_InputForm* f) { return f->SmID > 0; });
    list.Insert_SpeedButton->click();
    EXPECT_EQ(seen, (QStringList{"高橋塗装", "末", "2024/05/31", "2024/06/25", "高橋塗装 殿"}));
    EXPECT_TRUE(slipOpened);
    EXPECT_FALSE(rec.messages.contains("締日の設定がありません。もう一度支払先を取り込みなおしてください。"))
        << rec.all.join("|").toStdString();
    // The slip saved, then the notice.
    EXPECT_EQ(rec.notices, (QStringList{"保存しました。", "保存しました。"})) << rec.all.join("|").toStdString();
    EXPECT_EQ(Scalar("select SHR_SMID || ' ' || SHR_SHIMEBI || ' ' || cast(SHR_SHIHARAI_YMD as date) || ' ' || "
                     "cast(SHR_SHIHARAI_YOTEI_YMD as date) || ' ' || SHR_MEISAI_KINGAKU_GOUKEI from SHIHARAI"),
              "14 99 2024-05-31 2024-06-25 80000.0000");
}

// Not a test: the printed notice of a notice made through the form, its
// addressee from the worker's 宛名 (DOVRA_PRINT_PNG names the folder).
TEST_F(PaymentRoadTest, DISABLED_PrintedNoticePicture) {
    RecordingMessages rec;
    dtSystem_Info.SI_CORP_NAME = QStringLiteral("株式会社ドヴラ建設");
    PickWorkerNext(12);
    test::WhenModalIs<TSHIHARAI_InputForm>(
        [](TSHIHARAI_InputForm* f) {
            test::WhenModalIs<Slip>([](Slip* s) { TypeSlipAndSave(s, "2024/05/20", "鳶工", "3", "15277.8"); });
            f->Slip_Insert_SpeedButton->click();
            f->Save_SpeedButton->click();
        },
        [](TSHIHARAI_InputForm* f) { return f->SmID > 0; });
    list.Insert_SpeedButton->click();
    for (int style : {0, 1}) {
        PrintCanvas prev;
        TPrintRequest r;
        r.PrintReportNo = 15;
        r.Style = style;
        r.Grids.insert("StringGrid1", TPrintRows{QStringList{QString::number(LastID_SHR)}});
        ASSERT_EQ(DispatchReport(prev, r), DispatchResult::Drawn);
        RenderPageImage(prev.document().pages[0], 5)
            .save(qEnvironmentVariable("DOVRA_PRINT_PNG", "/tmp") + QString("/notice_style%1.png").arg(style));
    }
}
