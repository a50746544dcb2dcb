// The invoice road through the screens on a fresh database: invoices of
// patterns 1, 2 and 4 made in the invoice form, slips typed into the slip
// form's grid (goods picked through the floating button), the totals shown,
// then open, copy and delete from the invoice list and its filters.
#include "billing/ui/FRM_WK_USN_SeikyuMainFrame.h"
#include "billing/ui/SEIKYU_Input.h"
#include "billing/ui/SeikyuDialogs.h"
#include "billing/ui/Uriage_Denpyo_Input.h"
#include "billing/ui/SeikyuChangeForms.h"
#include "core/Messages.h"
#include "core/VTFunc.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/ScreenRegistry.h"
#include "jobs/ui/Master_Kouji_Serch_ByCM.h"
#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"
#include "shell/ScreenTable.h"
#include "core/ui/VTFuncUI.h"
#include "platform/ui/StringGrid.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/GridMouse.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/ProgramMessageBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace dovra;
using test::RunUntil;

namespace {

struct Line {
    QString name, qty, price;
};

class InvoiceRoadTest : public test::BillingFixture {
protected:
    // A new slip of a new invoice with one line (足場 at 500, quantity 0),
    // "12" typed into the quantity cell's editor and left there; the editor
    // has the keys.
    QWidget* TypeQuantityIntoItsEditor(QPointer<TUriage_Denpyo_InputForm>& f) {
        const int id = NewInvoice(1, 0, 1, "202612");
        f = new TUriage_Denpyo_InputForm;
        f->Prepare("I", id, QString(), 1, 1, 0);
        f->show();
        f->activateWindow();
        QCoreApplication::processEvents();
        TStringGrid* g = f->StringGrid1;
        g->SetCells(6, 1, "足場");
        g->SetCells(8, 1, "0");
        g->SetCells(10, 1, "500");
        g->setFocus();
        g->SetCol(8);
        g->SetRow(1);
        g->edit(g->currentIndex());  // the cell editor takes the focus from the grid
        QCoreApplication::processEvents();
        QWidget* editor = QApplication::focusWidget();
        if (!editor || editor == g) return nullptr;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "12");
        return editor;
    }
    void SetUp() override {
        BillingFixture::SetUp();
        MyPCName = "PC-A";
        dtSystem_Info.SI_TAX_RATE = *Currency::parse("0.1");
        AddCustomer(1, "山田建設", "ヤマダ");
        AddCustomer(2, "川口工務店", "カワグチ");
        Exec("update MASTER_CUST set CM_SHIMEBI = '99', CM_NYUKINYOTEIMM = '1', CM_NYUKINYOTEIDD = '99', "
             "CM_TORIHIKIJOUKYOU_IKBN = 1");  // trading: listed by the customer picker
        AddJob(10, 1, "駅前ビル改修", "エキマエ");
        AddJob(12, 2, "市民会館", "シミン");
        AddJob(13, 2, "北小学校", "キタ");
        Exec("update MASTER_KOUJI set KM_KEIZOKU_IKBN = 1");  // running: listed by the job picker
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_GMGID, GM_NAME, GM_TANI, GM_TANKA, GM_HAIBAN_IKBN)"
             " values (1, '1', 0, '足場', '式', 1000, 1)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_GMGID, GM_NAME, GM_TANI, GM_TANKA, GM_HAIBAN_IKBN)"
             " values (2, '2', 0, '養生', 'm', 250, 1)");
        // The real pickers of the screen table.
        RegisterProgramScreens();
    }
    void TearDown() override {
        answers_.reset();
        ForgetPickers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BillingFixture::TearDown();
    }
    // From now on every dialog of the road is answered as it opens (its
    // real exec()): the addressee choice gives `pattern`, the customer and
    // job pickers take pickCust and pickJob, the goods picker ticks goods 1
    // and 2, the invoice and slip forms run their scenarios.
    void AnswerTheRoad() {
        answers_ = std::make_unique<test::AnswerModals>([this](QWidget* w) { Answer(w); });
    }
    void Answer(QWidget* w) {
        if (auto* y = qobject_cast<TSEIKYU_Yoshiki_SelectForm*>(w)) {
            (pattern == 1 ? y->SpeedButton1 : pattern == 2 ? y->SpeedButton2 : y->SpeedButton3)->click();
        } else if (auto* gp = qobject_cast<TMaster_Goods_KensakuForm*>(w)) {
            RunUntil([gp] { return gp->FRM_WK_Book_GoodsMainFrame_K != nullptr; });
            TFRM_WK_Book_GoodsMainFrame* list = gp->FRM_WK_Book_GoodsMainFrame_K;
            goodsAsks << list->PickKind;
            for (int r = 1; r < list->SStringGrid->RowCount(); ++r)
                if (list->PickKind == "dup" && (list->SStringGrid->Cells(0, r) == "1" || list->SStringGrid->Cells(0, r) == "2"))
                    list->SetTicked(r, true);
            if (list->PickKind != "dup") list->SelectRowByID(1);
            list->Ref_SpeedButton->click();
        } else if (auto* p = qobject_cast<TListPickerDialog*>(w)) {
            const int id = p->objectName() == "Master_Cust_KensakuForm" ? pickCust : pickJob;
            TListFrame* list = nullptr;
            RunUntil([&] { return id <= 0 || ((list = p->findChild<TListFrame*>()) && list->SelectRowByID(id)); });
            if (id <= 0 || !list || !list->SelectRowByID(id)) {
                p->reject();
                return;
            }
            list->Ref_SpeedButton->click();
        } else if (auto* js = qobject_cast<TMaster_Kouji_Serch_ByCMForm*>(w)) {
            // The job search by the invoice's customer: slipJob taken.
            bool found = false;
            for (int r = 1; r < js->Gr1->RowCount(); ++r)
                if (js->Gr1->Cells(0, r) == QString::number(slipJob)) {
                    js->Gr1->SetRow(r);
                    found = true;
                }
            if (found) js->Ref_SpeedButton->click();
            else js->reject();
        } else if (auto* s = qobject_cast<TUriage_Denpyo_InputForm*>(w)) {
            QCoreApplication::processEvents();
            slipScenario(s);
            if (s->isVisible()) s->close();
        } else if (auto* f = qobject_cast<TSEIKYU_InputForm*>(w)) {
            QPointer<TSEIKYU_InputForm> form = f;
            QCoreApplication::processEvents();  // the form's own first prompt (a picker)
            if (!form) return;
            opened << EntryModeLetter(form->Mode);
            formScenario(form);
            if (form && form->isVisible()) form->close();
        }
    }
    int Count(const QString& table) { return Scalar("select count(*) from " + table).toInt(); }
    static QString JobNameOf(int id) {
        return id == 10 ? "駅前ビル改修" : id == 12 ? "市民会館" : id == 13 ? "北小学校" : QString();
    }

    // Types lines into the slip grid from its first empty row and saves.
    static void TypeLines(TUriage_Denpyo_InputForm* f, const QString& date, const std::vector<Line>& lines) {
        TStringGrid* g = f->StringGrid1;
        f->URI_URIAGE_YMD_MaskEdit->setText(date);
        for (const Line& l : lines) {
            int row = g->RowCount() - 1;
            if (!g->Cells(6, row).isEmpty()) {
                f->Add_SpeedButtonClick();
                row = g->RowCount() - 1;
            }
            g->SetCells(6, row, l.name);
            g->SetCells(8, row, l.qty);
            f->CellExit(8, row);
            g->SetCells(10, row, l.price);
            f->CellExit(10, row);
        }
    }
    // Picks the two goods through "･･･" on the empty last row, then types their quantities.
    static void PickTwoGoods(TUriage_Denpyo_InputForm* f, const QString& q1, const QString& q2) {
        TStringGrid* g = f->StringGrid1;
        test::ClickCell(g, 6, g->RowCount() - 1);  // the click shows "･･･"
        ASSERT_TRUE(f->Grid_BitBtn->isVisible());
        f->Grid_BitBtnClick();
        const int first = g->RowCount() - 2;
        g->SetCells(8, first, q1);
        f->CellExit(8, first);
        g->SetCells(8, first + 1, q2);
        f->CellExit(8, first + 1);
    }
    static QStringList ListKinds(TSEIKYU_InputForm* f) {
        QStringList k;
        for (int r = 1; r < f->ZColorStringGrid1->RowCount(); ++r) k << f->ZColorStringGrid1->Cells(4, r);
        return k;
    }
    static QStringList Amounts(TSEIKYU_InputForm* f) {
        return {f->SEI_URIAGE_KINGAKU_GOUKEI_Edit->text(), f->SEI_TAX_RATE_Edit->text(), f->SEI_ZEI_KINGAKU_Edit->text(),
                f->SEI_SEIKYU_KINGAKU_Edit->text()};
    }

    void Road(const QString& shots);
    int pattern = 1, pickCust = 1, pickJob = 0, slipJob = 0;
    QStringList opened, goodsAsks;
    std::function<void(TUriage_Denpyo_InputForm*)> slipScenario = [](TUriage_Denpyo_InputForm*) {};
    std::function<void(TSEIKYU_InputForm*)> formScenario = [](TSEIKYU_InputForm*) {};

private:
    std::unique_ptr<test::AnswerModals> answers_;
};

}  // namespace

// The road; with `shots` a picture of every step is saved there.
void InvoiceRoadTest::Road(const QString& shots) {
    RecordingMessages rec;
    AnswerTheRoad();
    auto shot = [&](QWidget* w, const char* name) {
        if (shots.isEmpty()) return;
        QCoreApplication::processEvents();
        w->grab().save(shots + "/" + name + ".png");
    };
    TFRM_WK_USN_SeikyuMainFrame frame;
    frame.resize(1300, 650);
    frame.show();
    frame.FormFieldClear();
    frame.SEI_SEIKYUYM_ComboBox1->setEditText("2026");
    frame.SEI_SEIKYUYM_ComboBox2->setEditText("12");
    frame.SEI_SEIKYUYM_TO_ComboBox1->setEditText("2026");
    frame.SEI_SEIKYUYM_TO_ComboBox2->setEditText("12");
    frame.Reload_SpeedButton->click();
    EXPECT_EQ(frame.StringGrid1->Cells(11, 1), "データはありません");

    // ---- pattern 1: two slips, goods picked and a typed line ----
    QStringList shown;
    pattern = 1;
    int slipNo = 0;
    slipScenario = [&](TUriage_Denpyo_InputForm* f) {
        EXPECT_EQ(f->SeikyuKikan_Label->text(), "2026/12/01 　～　 2026/12/31");
        EXPECT_EQ(f->PreShime_Label->text(), "処理なし");
        if (slipNo++ == 0) {
            f->URI_URIAGE_YMD_MaskEdit->setText("2026/12/05");
            PickTwoGoods(f, "3", "2.5");
            EXPECT_EQ(f->StringGrid1->Cells(10, 1), "1000");  // standard price of the goods
            EXPECT_EQ(f->StringGrid1->Cells(11, 2), "625");
            EXPECT_EQ(f->GOUKEI_KINGAKU_Label->text(), "合計金額　： 3,625円");
            f->StringGrid1->SetCol(10);
            f->StringGrid1->SetRow(2);
            shot(f, "02-slip-form-goods");
        } else {
            TypeLines(f, "2026/12/10", {{"清掃作業", "1", "1234.5"}});
            EXPECT_EQ(f->StringGrid1->Cells(11, 1), "1235");  // rounding code 1
        }
        f->Save_SpeedButtonClick();
    };
    formScenario = [&](TSEIKYU_InputForm* f) {
        EXPECT_EQ(f->Title_Label->text(), "請求書の新規登録");
        EXPECT_EQ(f->SEI_SEIKYU_PTN_Label->text(), "＜　顧客宛　＞");
        EXPECT_FALSE(f->SEI_KMID_Edit->isVisible());
        EXPECT_EQ(f->SEI_CMID_Edit->text(), "山田建設");  // the customer prompt ran
        EXPECT_EQ(f->SEI_TAK_ATENA1_Edit->text(), "山田建設 御中");
        EXPECT_EQ(f->SEI_SEIKYU_YMD_MaskEdit->text(), "2026/12/31");
        EXPECT_EQ(f->SEI_NYUKIN_YOTEI_YMD_Label->text(), "2027/01/31");
        EXPECT_EQ(f->SEI_TAX_RATE_Edit->text(), "10");
        shot(f, "01-invoice-form-new-p1");
        f->SlipInsert();
        EXPECT_EQ(f->Title_Label->text(), "請求書の編集");
        f->SlipInsert();
        shown << Amounts(f).join('|');
        EXPECT_EQ(ListKinds(f), (QStringList{"H", "D", "D", "H", "D"}));
        EXPECT_EQ(f->ZColorStringGrid1->CellSpan(5, 1), 7);
        EXPECT_TRUE(f->ZColorStringGrid1->Cells(5, 1).startsWith("【   2026 / 12 / 05   】"));
        EXPECT_TRUE(f->ZColorStringGrid1->Cells(5, 1).endsWith("合計金額：    3,625"));
        f->ZColorStringGrid1->setFocus();
        f->SelectListRow(2);
        shot(f, "03-invoice-form-p1-slips");
        f->Save_SpeedButtonClick();
    };
    frame.Insert_SpeedButtonClick();
    EXPECT_EQ(shown, QStringList{"4,860|10|486|5,346"});  // tax cut down (code 3) once per invoice
    const int id1 = LastID_SEI;
    EXPECT_EQ(Scalar(QString("select SEI_CODE_YM || SEI_CODE_RENBAN || SEI_CODE_EDABAN from SEIKYU where SEI_ID = %1")
                         .arg(id1)),
              "202612000100");
    EXPECT_EQ(Scalar(QString("select SEI_SEIKYU_KINGAKU from SEIKYU where SEI_ID = %1").arg(id1)).toDouble(), 5346);
    EXPECT_EQ(Scalar(QString("select count(*) from URIAGE where URI_SEIID = %1").arg(id1)), "3");
    EXPECT_EQ(goodsAsks, QStringList{"dup"});

    // ---- pattern 2: the job gives the customer ----
    pattern = 2;
    pickJob = 10;
    shown.clear();
    slipScenario = [&](TUriage_Denpyo_InputForm* f) {
        EXPECT_EQ(f->Kouji_Edit->text(), "駅前ビル改修");
        TypeLines(f, "2026/12/15", {{"解体", "2", "5000"}, {"運搬", "1", "3000"}});
        f->Save_SpeedButtonClick();
    };
    formScenario = [&](TSEIKYU_InputForm* f) {
        EXPECT_EQ(f->SEI_KMID_Edit->text(), "駅前ビル改修");
        EXPECT_EQ(f->SEI_CMID_Edit->text(), "山田建設");
        EXPECT_EQ(f->SEI_TAK_ATENA3_Edit->text(), "駅前ビル改修");
        EXPECT_FALSE(f->CmGetBtn->isVisible());
        f->SlipInsert();
        shown << Amounts(f).join('|');
        shot(f, "04-invoice-form-p2");
        f->Save_SpeedButtonClick();
    };
    frame.Insert_SpeedButtonClick();
    EXPECT_EQ(shown, QStringList{"13,000|10|1,300|14,300"});
    const int id2 = LastID_SEI;
    EXPECT_EQ(Scalar(QString("select SEI_KMID from SEIKYU where SEI_ID = %1").arg(id2)), "10");

    // ---- pattern 4: slips of two jobs, grouped by job ----
    pattern = 4;
    pickCust = 2;
    shown.clear();
    slipScenario = [&](TUriage_Denpyo_InputForm* f) {
        EXPECT_TRUE(f->Edit_KmName->isVisible());
        EXPECT_EQ(f->Edit_KmName->text(), JobNameOf(slipJob));  // the job search ran
        TypeLines(f, slipJob == 12 ? "2026/12/20" : "2026/12/03", {{"点検", "1", "10000"}});
        if (slipJob == 13) shot(f, "05-slip-form-p4-job");
        f->Save_SpeedButtonClick();
    };
    formScenario = [&](TSEIKYU_InputForm* f) {
        EXPECT_EQ(f->SEI_SEIKYU_PTN_Label->text(), "＜　顧客宛（工事集計）＞");
        EXPECT_TRUE(f->BitBtn_Sort->isVisible());
        slipJob = 12;
        f->SlipInsert();
        slipJob = 13;
        f->SlipInsert();
        EXPECT_EQ(ListKinds(f), (QStringList{"H_km", "H", "D", "H_km", "H", "D"}));
        EXPECT_EQ(f->ZColorStringGrid1->Cells(5, 1), "【市民会館】 合計金額：   10,000");
        EXPECT_EQ(f->ZColorStringGrid1->CellStyle(5, 1).bg, QColor(0, 128, 192));
        // A job heading offers neither open nor delete.
        f->SelectListRow(1);
        EXPECT_FALSE(f->Slip_Update_SpeedButton->isEnabled());
        f->SelectListRow(3);  // a line: its slip heading is lit, delete is off
        EXPECT_FALSE(f->Slip_Delete_SpeedButton->isEnabled());
        shown << Amounts(f).join('|');
        f->ZColorStringGrid1->setFocus();
        f->SelectListRow(2);
        shot(f, "06-invoice-form-p4-jobs");
        f->Save_SpeedButtonClick();
    };
    frame.Insert_SpeedButtonClick();
    EXPECT_EQ(shown, QStringList{"20,000|10|2,000|22,000"});
    const int id4 = LastID_SEI;
    EXPECT_EQ(Scalar(QString("select list(distinct URI_KMID) from URIAGE where URI_SEIID = %1").arg(id4)), "12,13");

    // ---- the list of the month ----
    ASSERT_EQ(frame.StringGrid1->RowCount(), 4);
    EXPECT_EQ(frame.StringGrid1->Cells(0, frame.StringGrid1->Row()), QString::number(id4));
    EXPECT_EQ(frame.Label_TTLKIN->text(), "請求金額合計：  41,646 円");
    EXPECT_EQ(frame.StringGrid1->Objects(7, 1), 1);
    shot(&frame, "07-invoice-list");
    // Filter by customer.
    frame.CheckBox2->setChecked(true);
    frame.CM_NAME_Edit->setText("川口");
    frame.Reload_SpeedButton->click();
    ASSERT_EQ(frame.StringGrid1->RowCount(), 2);
    EXPECT_EQ(frame.StringGrid1->Cells(12, 1), "*****");
    frame.CheckBox2->setChecked(false);
    frame.Reload_SpeedButton->click();

    // ---- open shows the invoice in view mode ----
    opened.clear();
    formScenario = [&](TSEIKYU_InputForm* f) {
        EXPECT_EQ(f->Title_Label->text(), "請求書");
        EXPECT_TRUE(f->SpeedButton_ED->isVisible());
        EXPECT_FALSE(f->Slip_Insert_SpeedButton->isEnabled());
        EXPECT_EQ(f->Slip_Update_SpeedButton->text(), "参照");
        EXPECT_EQ(Amounts(f).join('|'), "4,860|10|486|5,346");
        shot(f, "08-invoice-form-view");
    };
    for (int r = 1; r < frame.StringGrid1->RowCount(); ++r)
        if (frame.StringGrid1->Cells(0, r) == QString::number(id1)) frame.StringGrid1->SetRow(r);
    frame.Update_SpeedButtonClick();
    EXPECT_EQ(opened, QStringList{"R"});

    // ---- copy: the header without slips, a new number ----
    formScenario = [&](TSEIKYU_InputForm* f) {
        EXPECT_EQ(f->SEI_CODE_Edit->text(), "新規登録中");
        EXPECT_EQ(f->SEI_CMID_Edit->text(), "山田建設");
        EXPECT_TRUE(f->SEI_SEIKYUYM_ComboBox1->currentText().isEmpty());
        f->SEI_SEIKYUYM_ComboBox1->setEditText("2027");
        f->SEI_SEIKYUYM_ComboBox2->setEditText("1");
        f->Save_SpeedButtonClick();
    };
    frame.Copy_SpeedButtonClick();
    const int copyId = LastID_SEI;
    EXPECT_EQ(Scalar(QString("select SEI_CODE_YM || SEI_CODE_RENBAN from SEIKYU where SEI_ID = %1").arg(copyId)),
              "2027010001");
    EXPECT_EQ(Scalar(QString("select count(*) from URIAGE where URI_SEIID = %1").arg(copyId)), "0");

    // ---- delete: a closed invoice is refused, an open one goes with its lines ----
    Exec(QString("update SEIKYU set SEI_CLOSE_IKBN = 1 where SEI_ID = %1").arg(id2));
    frame.Reload_SpeedButton->click();
    for (int r = 1; r < frame.StringGrid1->RowCount(); ++r)
        if (frame.StringGrid1->Cells(0, r) == QString::number(id2)) frame.StringGrid1->SetRow(r);
    rec.messages.clear();
    frame.Delete_SpeedButtonClick();
    EXPECT_EQ(rec.messages, QStringList{"締め処理の終了しているデータは削除できません。"});
    for (int r = 1; r < frame.StringGrid1->RowCount(); ++r)
        if (frame.StringGrid1->Cells(0, r) == QString::number(id4)) frame.StringGrid1->SetRow(r);
    rec.questions.clear();
    frame.Delete_SpeedButtonClick();
    EXPECT_EQ(rec.questions, QStringList{"「202612 0003」を削除しますか？"});
    EXPECT_EQ(Scalar(QString("select count(*) from SEIKYU where SEI_ID = %1").arg(id4)), "0");
    EXPECT_EQ(Scalar(QString("select count(*) from URIAGE where URI_SEIID = %1").arg(id4)), "0");
    EXPECT_EQ(frame.StringGrid1->RowCount(), 3);
    if (!shots.isEmpty()) {
        answers_.reset();
        auto* p = new TSEIKYU_Yoshiki_SelectForm;
        p->show();
        shot(p, "09-pattern-dialog");
        delete p;
        auto* w = new TWrite_PTNForm;
        w->Prepare(2, 1);
        w->show();
        shot(w, "10-print-pattern-dialog");
        delete w;
    }
}

TEST_F(InvoiceRoadTest, ThreePatternsThroughTheFormsThenTheList) { Road({}); }

// Pictures of the road: DOVRA_FORM_SHOT_DIR=DIR dovra_ui_tests
//   --gtest_filter=InvoiceRoadTest.DISABLED_Screenshot --gtest_also_run_disabled_tests
TEST_F(InvoiceRoadTest, DISABLED_Screenshot) { Road(qEnvironmentVariable("DOVRA_FORM_SHOT_DIR", "/tmp")); }

TEST_F(InvoiceRoadTest, CancellingANewInvoiceDeletesItsSlips) {
    RecordingMessages rec;
    AnswerTheRoad();
    TFRM_WK_USN_SeikyuMainFrame frame;
    frame.FormFieldClear();
    pattern = 1;
    slipScenario = [&](TUriage_Denpyo_InputForm* f) {
        TypeLines(f, "2026/12/05", {{"足場", "1", "100"}});
        f->Save_SpeedButtonClick();
    };
    formScenario = [&](TSEIKYU_InputForm* f) {
        f->SlipInsert();
        EXPECT_EQ(Count("SEIKYU"), 1);
        rec.questions.clear();
        f->Cancel_SpeedButtonClick();
        EXPECT_EQ(rec.questions, QStringList{"編集を中止しますか？＜新規入力＞\r\n"
                                             "請求書の新規登録を中止した場合、登録した売上伝票データは削除されます。"});
    };
    frame.Insert_SpeedButtonClick();
    EXPECT_EQ(Count("SEIKYU"), 0);
    EXPECT_EQ(Count("URIAGE"), 0);
}

// A new customer-with-job-totals invoice is stored by its first 追加. The
// slip is cancelled, the customer changed with "･･･", and 追加 pressed
// again: the slip takes a job of the new customer and is saved, and the
// invoice's 保存 stores the new customer.
TEST_F(InvoiceRoadTest, CustomerChangedAfterTheFirstAddTakesItsOwnJobs) {
    RecordingMessages rec;
    AnswerTheRoad();
    TFRM_WK_USN_SeikyuMainFrame frame;
    frame.FormFieldClear();
    pattern = 4;
    pickCust = 1;
    QList<bool> slipOpenAfterSave;
    slipScenario = [&](TUriage_Denpyo_InputForm* f) {
        if (slipJob == 0) {  // the job search was closed: the slip is cancelled
            f->Cancel_SpeedButtonClick();
            return;
        }
        EXPECT_EQ(f->Edit_KmName->text(), JobNameOf(slipJob));
        TypeLines(f, "2026/12/20", {{"点検", "1", "10000"}});
        f->Save_SpeedButtonClick();
        slipOpenAfterSave << f->isVisible();
    };
    formScenario = [&](TSEIKYU_InputForm* f) {
        EXPECT_EQ(f->SEI_CMID_Edit->text(), "山田建設");
        slipJob = 0;
        f->Slip_Insert_SpeedButton->click();
        EXPECT_EQ(Scalar("select SEI_CMID from SEIKYU"), "1");  // stored by 追加
        pickCust = 2;
        f->CmGetBtn->click();
        EXPECT_EQ(f->SEI_CMID_Edit->text(), "川口工務店");
        slipJob = 12;
        f->Slip_Insert_SpeedButton->click();
        EXPECT_EQ(ListKinds(f), (QStringList{"H_km", "H", "D"}));
        f->Save_SpeedButtonClick();
    };
    frame.Insert_SpeedButtonClick();
    EXPECT_EQ(slipOpenAfterSave, QList<bool>{false});
    EXPECT_FALSE(rec.messages.contains(kMsgSlipJobOfOtherCustomer)) << rec.messages.join(" / ").toStdString();
    EXPECT_EQ(Scalar("select SEI_CMID || ':' || SEI_SEIKYU_PTN from SEIKYU"), "2:4");
    EXPECT_EQ(Scalar("select list(URI_KMID || ':' || URI_HINMEI) from URIAGE"), "12:点検");
}

TEST_F(InvoiceRoadTest, HeaderChecksInOrder) {
    RecordingMessages rec;
    const int id = NewInvoice(1, 0, 1, "202612");
    struct Case {
        const char* year;
        const char* month;
        const char* shimebi;
        const char* rate;
        const char* message;
    } cases[] = {
        {"", "12", "末", "10", "請求年の入力が必要です。"},
        {"2026", "13", "末", "10", "請求月の入力が不正な値です。"},
        {"2026", "12", "末", "100", "消費税率の入力が不正な値です。"},
        {"2026", "12", "31", "10", "締日は1日～28日の間で設定してください。それ以降は「末」を設定してください。"},
        {"2026", "12", "x", "10", "締日は半角数値の入力です。"},
    };
    for (const Case& c : cases) {
        QPointer<TSEIKYU_InputForm> f = new TSEIKYU_InputForm;
        f->Prepare("U", id, 1);
        f->show();
        QCoreApplication::processEvents();
        f->SEI_SEIKYUYM_ComboBox1->setEditText(c.year);
        f->SEI_SEIKYUYM_ComboBox2->setEditText(c.month);
        f->CM_SHIMEBI_ComboBox->setEditText(c.shimebi);
        f->SEI_SEIKYU_YMD_MaskEdit->setText("2026/12/31");
        f->SEI_TAX_RATE_Edit->setText(c.rate);
        rec.messages.clear();
        EXPECT_FALSE(f->HeaderCheck()) << c.message;
        EXPECT_EQ(rec.messages, QStringList{QString::fromUtf8(c.message)});
        f->ForceClose = true;
        f->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(InvoiceRoadTest, EmptiedStoredLineIsAskedForAndSlipLineDeleteKeepsTheTotals) {
    RecordingMessages rec;
    const int id = NewInvoice(1, 0, 1, "202612");
    std::vector<SlipRow> rows{Row("足場", "1", "1000"), Row("養生", "2", "300")};
    SlipHeader h;
    h.seiId = id;
    h.seikyuPtn = 1;
    h.dateText = "2026/12/05";
    ASSERT_EQ(SaveSlip(h, rows).status, SlipSaveStatus::Saved);
    const QString code = LastCode_URI;
    KikanStartYMD_SEI = *DateTime::fromYMD(2026, 12, 1);
    KikanEndYMD_SEI = *DateTime::fromYMD(2026, 12, 31);
    PreShimeYMD_SEI = DateTime();

    auto open = [&] {
        auto* f = new TUriage_Denpyo_InputForm;
        f->Prepare("U", id, code, 1, 1, 0);
        f->show();
        QCoreApplication::processEvents();
        return QPointer<TUriage_Denpyo_InputForm>(f);
    };
    QPointer<TUriage_Denpyo_InputForm> f = open();
    ASSERT_EQ(f->StringGrid1->RowCount(), 3);
    // The name, quantity and price of a stored line emptied.
    f->StringGrid1->SetCells(6, 2, QString());
    f->StringGrid1->SetCells(8, 2, "0");
    f->StringGrid1->SetCells(10, 2, "0");
    rec.answers = {false};
    f->Save_SpeedButtonClick();
    EXPECT_EQ(rec.questions.value(0), kMsgAskDeleteEmptiedLines) << rec.all.join('/').toStdString();
    EXPECT_FALSE(f.isNull());
    EXPECT_EQ(f->StringGrid1->Row(), 2);
    EXPECT_EQ(Count("URIAGE"), 2);
    rec.answers = {true};
    f->Save_SpeedButtonClick();
    RunUntil([&] { return f.isNull(); });
    EXPECT_EQ(Count("URIAGE"), 1);
    EXPECT_EQ(Scalar(QString("select SEI_URIAGE_KINGAKU_GOUKEI from SEIKYU where SEI_ID = %1").arg(id)).toDouble(),
              1000);

    // Deleting the last stored line closes the slip.
    f = open();
    f->StringGrid1->SetRow(1);
    rec.questions.clear();
    rec.messages.clear();
    f->Delete_SpeedButtonClick();
    EXPECT_EQ(rec.questions, QStringList{"「足場」を削除しますか？\r\n削除するとデータをもとに戻すことはできません。"});
    EXPECT_EQ(rec.messages, QStringList{"売上データはありません。売上伝票を削除しました。"});
    RunUntil([&] { return f.isNull(); });
    EXPECT_EQ(Count("URIAGE"), 0);
    EXPECT_TRUE(UpdFlag_URI);
}

TEST_F(InvoiceRoadTest, SlipGridAmountsAndThePeriodQuestion) {
    RecordingMessages rec;
    const int id = NewInvoice(1, 0, 1, "202612");
    KikanStartYMD_SEI = *DateTime::fromYMD(2026, 12, 1);
    KikanEndYMD_SEI = *DateTime::fromYMD(2026, 12, 31);
    PreShimeYMD_SEI = *DateTime::fromYMD(2026, 11, 20);
    dtSystem_Info.SI_ROUNDING_URIAGE_IKBN = 3;
    QPointer<TUriage_Denpyo_InputForm> f = new TUriage_Denpyo_InputForm;
    f->Prepare("I", id, QString(), 1, 1, 0);
    f->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->SeikyuKikan_Label->text(), "2026/11/21 　～　 2026/12/31");
    TypeLines(f, "2026/11/15", {{"足場", "2.5", "1003"}, {"清掃", "1.123456", "0"}});
    EXPECT_EQ(f->StringGrid1->Cells(11, 1), "2507");  // rounding code 3
    EXPECT_EQ(f->StringGrid1->Cells(8, 2), "1.1235");
    EXPECT_EQ(f->StringGrid1->Cells(11, 2), "0");
    EXPECT_EQ(f->GOUKEI_KINGAKU_Label->text(), "合計金額　： 2,507円");
    // The print pattern through "･･･" of the print column.
    test::WhenModal([](QWidget* w) {
        auto* d = qobject_cast<TWrite_PTNForm*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->RadioButton1->isChecked());  // an empty print cell counts as pattern 1
        d->RadioButton3->setChecked(true);
        d->SpeedButton2->click();  // ＯＫ
    });
    f->StringGrid1->SetCol(13);
    f->StringGrid1->SetRow(1);
    f->Grid_BitBtnClick();
    EXPECT_EQ(f->StringGrid1->Cells(13, 1), "3");
    rec.answers = {false};
    f->Save_SpeedButtonClick();
    EXPECT_EQ(rec.questions.value(0), "12 月 31 日 締日の請求書です。\r\n \r\n売上日 2026/11/15 は締切期間外です。\r\n"
                                      " \r\n処理を続行しますか？");
    EXPECT_EQ(Count("URIAGE"), 0);
    f->URI_URIAGE_YMD_MaskEdit->setText("2026/11/21");
    f->Save_SpeedButtonClick();
    RunUntil([&] { return f.isNull(); });
    EXPECT_EQ(Scalar("select list(URI_WRITE_IKBN) from URIAGE"), "3,1");
}

// November (closing day 15) closed late, on December 17: December's slips
// are expected from November 16 on, not from December 18 (a period that
// would end before it starts, with every slip asked about).
TEST_F(InvoiceRoadTest, APreviousClosingRunLateLeavesThePeriodAsItIs) {
    RecordingMessages rec;
    const int id = NewInvoice(1, 0, 1, "202612");
    KikanStartYMD_SEI = *DateTime::fromYMD(2026, 11, 16);
    KikanEndYMD_SEI = *DateTime::fromYMD(2026, 12, 15);
    PreShimeYMD_SEI = *DateTime::fromYMD(2026, 12, 17);
    QPointer<TUriage_Denpyo_InputForm> f = new TUriage_Denpyo_InputForm;
    f->Prepare("I", id, QString(), 1, 1, 0);
    f->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->SeikyuKikan_Label->text(), "2026/11/16 　～　 2026/12/15");
    EXPECT_EQ(f->PreShime_Label->text(), "2026/12/17");
    TypeLines(f, "2026/12/03", {{"足場", "1", "1000"}});
    f->Save_SpeedButtonClick();
    RunUntil([&] { return f.isNull(); });
    EXPECT_TRUE(rec.questions.isEmpty()) << rec.questions.value(0).toStdString();
    EXPECT_EQ(Count("URIAGE"), 1);
}

// November (closing day 末) closed on December 4: a slip of December dated
// up to the closing run may have been billed in November, and is asked about.
TEST_F(InvoiceRoadTest, SlipsDatedUpToThePreviousClosingRunAreAskedAbout) {
    RecordingMessages rec;
    const int id = NewInvoice(1, 0, 1, "202612");
    KikanStartYMD_SEI = *DateTime::fromYMD(2026, 12, 1);
    KikanEndYMD_SEI = *DateTime::fromYMD(2026, 12, 31);
    PreShimeYMD_SEI = *DateTime::fromYMD(2026, 12, 4);
    QPointer<TUriage_Denpyo_InputForm> f = new TUriage_Denpyo_InputForm;
    f->Prepare("I", id, QString(), 1, 1, 0);
    f->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->SeikyuKikan_Label->text(), "2026/12/05 　～　 2026/12/31");
    TypeLines(f, "2026/12/03", {{"足場", "1", "1000"}});
    rec.answers = {false};
    f->Save_SpeedButtonClick();
    EXPECT_EQ(rec.questions.value(0), "12 月 31 日 締日の請求書です。\r\n \r\n売上日 2026/12/03 は締切期間外です。\r\n"
                                      " \r\n処理を続行しますか？");
    EXPECT_EQ(Count("URIAGE"), 0);
    f->URI_URIAGE_YMD_MaskEdit->setText("2026/12/05");
    f->Save_SpeedButtonClick();
    RunUntil([&] { return f.isNull(); });
    EXPECT_EQ(rec.questions.size(), 1);
    EXPECT_EQ(Count("URIAGE"), 1);
}

// What is typed into a quantity cell's editor stays: the grid losing the
// focus to its own editor does not process (and rewrite) the cell.
TEST_F(InvoiceRoadTest, QuantityTypedInTheCellEditorIsKeptAndPriced) {
    RecordingMessages rec;
    QPointer<TUriage_Denpyo_InputForm> f;
    QWidget* editor = TypeQuantityIntoItsEditor(f);
    ASSERT_NE(editor, nullptr);
    TStringGrid* g = f->StringGrid1;
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    g->SetCol(12);
    EXPECT_EQ(g->Cells(8, 1), "12");
    EXPECT_EQ(g->Cells(11, 1), "6000");
    f->Cancel_SpeedButton->hide();
    f->close();
}

// A quantity still in its cell editor when F5 is pressed is saved and
// priced: F5 takes no focus from the editor.
TEST_F(InvoiceRoadTest, QuantityStillInTheCellEditorIsSavedByF5) {
    RecordingMessages rec;
    KikanStartYMD_SEI = *DateTime::fromYMD(2026, 12, 1);
    KikanEndYMD_SEI = *DateTime::fromYMD(2026, 12, 31);
    PreShimeYMD_SEI = *DateTime::fromYMD(2026, 11, 30);
    QPointer<TUriage_Denpyo_InputForm> f;
    QWidget* editor = TypeQuantityIntoItsEditor(f);
    ASSERT_NE(editor, nullptr);
    f->URI_URIAGE_YMD_MaskEdit->setText("2026/12/10");
    QTest::keyClick(editor, Qt::Key_F5);
    RunUntil([&] { return f.isNull(); });
    EXPECT_TRUE(rec.questions.isEmpty()) << rec.questions.value(0).toStdString();
    EXPECT_EQ(Scalar("select cast(URI_SURYO as integer) || '/' || cast(URI_KINGAKU as integer) from URIAGE"),
              "12/6000");
    if (f) {
        f->Cancel_SpeedButton->hide();
        f->close();
    }
}

// 挿入 while a quantity is still in its editor: the row keeps what was
// typed, moves down and its amount and the total follow, as after Enter.
TEST_F(InvoiceRoadTest, InsertAfterATypedQuantityPricesTheRowThatMovesDown) {
    RecordingMessages rec;
    QPointer<TUriage_Denpyo_InputForm> f;
    ASSERT_NE(TypeQuantityIntoItsEditor(f), nullptr);
    f->Insert_SpeedButton->click();
    QCoreApplication::processEvents();
    TStringGrid* g = f->StringGrid1;
    EXPECT_EQ(g->Cells(8, 2), "12");
    EXPECT_EQ(g->Cells(11, 2), "6000");
    EXPECT_EQ(g->Cells(8, 1), "");
    EXPECT_EQ(f->GOUKEI_KINGAKU_Label->text(), "合計金額　： 6,000円");
    // 追加 from the date: the new row's goods cell takes the keys.
    f->URI_URIAGE_YMD_MaskEdit->setFocus();
    f->Add_SpeedButton->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(g));
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->Col(), 6);
    f->Cancel_SpeedButton->hide();
    f->close();
}

// Right at the end of a typed quantity ends it and moves on: the price typed
// two cells further goes into the price, not on after the quantity. A price
// typed with thousands separators is taken whole: its nine characters are
// counted without them (12,345,678 was cut to 12,345,67 and priced the row
// at 1,234,567).
TEST_F(InvoiceRoadTest, RightArrowsLeaveTheTypedQuantityForThePrice) {
    const struct {
        const char* rest;  // typed after the "1" that opens the price's editor
        const char* price;
        const char* amount;
    } cases[] = {{"800", "1800", "21600"}, {"2,345,678", "12345678", "148148136"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        RecordingMessages rec;
        QPointer<TUriage_Denpyo_InputForm> f;
        QWidget* editor = TypeQuantityIntoItsEditor(f);
        ASSERT_NE(editor, nullptr);
        TStringGrid* g = f->StringGrid1;
        QTest::keyClick(editor, Qt::Key_Right);
        QCoreApplication::processEvents();
        EXPECT_EQ(g->Col(), 9);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCoreApplication::processEvents();
        ASSERT_EQ(g->Col(), 10);
        QTest::keyClicks(QApplication::focusWidget(), "1");
        QCoreApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), c.rest);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(g->Cells(8, 1), "12");
        EXPECT_EQ(g->Cells(10, 1), c.price);
        EXPECT_EQ(g->Cells(11, 1), c.amount);
        f->Cancel_SpeedButton->hide();
        f->close();
    }
}

TEST(InvoiceDialogsTest, PrintPatternDialogWordingAndAnswers) {
    auto* d = new TWrite_PTNForm;
    d->Prepare(0, 1);
    EXPECT_TRUE(d->RadioButton1->isChecked());
    EXPECT_EQ(d->AnswerOk(), "1");
    EXPECT_EQ(d->Label1->text(), "請求書に印字する項目を選択します。");
    d->Prepare(4, 2);
    EXPECT_TRUE(d->RadioButton4->isChecked());
    EXPECT_EQ(d->RadioButton4->text(), " ４　：　作業日のみ印字しない");
    EXPECT_EQ(d->Label3->text(), "※おもに「調整金」などに適用します。");
    d->Prepare(7, 1);
    EXPECT_FALSE(d->RadioButton1->isChecked() || d->RadioButton2->isChecked() || d->RadioButton3->isChecked() ||
                 d->RadioButton4->isChecked());
    EXPECT_EQ(d->AnswerOk(), "1");
    delete d;
}

// ＯＫ is the print-pattern dialog's default: Enter answers the checked
// pattern; Esc closes the dialog and answers the pattern as it came.
TEST(InvoiceDialogsTest, EnterPressesOkInThePrintPatternDialog) {
    const struct {
        Qt::Key key;
        const char* answer;
    } cases[] = {{Qt::Key_Return, "3"}, {Qt::Key_Enter, "3"}, {Qt::Key_Escape, "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        test::WhenModal([&](QWidget* w) {
            auto* d = qobject_cast<TWrite_PTNForm*>(w);
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(d->RadioButton2->isChecked());
            d->RadioButton3->setChecked(true);
            d->RadioButton3->setFocus();
            QWidget* focus = QApplication::focusWidget();
            QPointer<TWrite_PTNForm> open = d;
            QTest::keyClick(focus ? focus : d, c.key);
            if (open && open->isVisible()) open->reject();  // the key did not answer: closed as cancelled
        });
        QString answer;
        (new TWrite_PTNForm)->Get(2, 1, answer);
        EXPECT_EQ(answer, c.answer);
    }
}

// The dialog opens on the row's pattern: one Down from pattern 2 and Enter
// give pattern 3, as from pattern 1 they give 2.
TEST(InvoiceDialogsTest, PrintPatternDialogStartsOnTheRowsPattern) {
    const struct {
        int from;
        const char* answer;
    } cases[] = {{1, "2"}, {2, "3"}, {3, "4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        test::WhenModal([&](QWidget* w) {
            auto* d = qobject_cast<TWrite_PTNForm*>(w);
            ASSERT_NE(d, nullptr);
            d->activateWindow();
            QCoreApplication::processEvents();
            QPointer<TWrite_PTNForm> open = d;
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Down);
            if (open) QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
            if (open && open->isVisible()) open->reject();
        });
        QString answer;
        (new TWrite_PTNForm)->Get(c.from, 1, answer);
        EXPECT_EQ(answer, c.answer);
    }
}

TEST(InvoiceDialogsTest, SplitByBytesCountsDoubleByteCharactersTwice) {
    EXPECT_EQ(SplitByBytes("山田建設株式会社東京支店営業部 御中", 22, 2),
              (QStringList{"山田建設株式会社東京支", "店営業部 御中"}));
    EXPECT_EQ(SplitByBytes("ABC", 22, 3), (QStringList{"ABC", "", ""}));
    EXPECT_EQ(SplitByBytes(QString(30, QChar(u'あ')), 22, 2), (QStringList{QString(11, QChar(u'あ')), QString(11, QChar(u'あ'))}));
}

namespace dovra {
namespace {

// The work-slip import of a new slip (its button stays hidden): the planned
// lines come in at the job's prices, the work date becomes the sales date,
// and the save marks the work slip as taken.
TEST_F(InvoiceRoadTest, WorkSlipImportFillsANewSlipAndMarksTheWorkSlip) {
    RecordingMessages rec;
    const int id = NewInvoice(2, 10, 1, "202612");
    KikanStartYMD_SEI = *DateTime::fromYMD(2026, 12, 1);
    KikanEndYMD_SEI = *DateTime::fromYMD(2026, 12, 31);
    const QString day = SafeDateToStr(DateTime::today()).replace('/', '-');
    Exec(QString("insert into SAGYO (SGY_ID, SGY_DENPYO_CODE, SGY_KMID, SGY_CMID, SGY_SAGYO_YMD, SGY_NAIYO) values "
                 "(21, '000000021', 10, 1, '%1', '足場組立')")
             .arg(day));
    Exec("insert into SAGYO_URIAGE (SGYU_SGYID, SGYU_RENBAN, SGYU_GMID, SGYU_GMCODE, SGYU_HINMEI, SGYU_SORT) "
         "values (21, 1, 1, '1', '足場', 1)");
    Exec("insert into SAGYO_URIAGE (SGYU_SGYID, SGYU_RENBAN, SGYU_GMID, SGYU_GMCODE, SGYU_HINMEI, SGYU_SORT) "
         "values (21, 2, 2, '2', '養生', 2)");
    QPointer<TUriage_Denpyo_InputForm> f = new TUriage_Denpyo_InputForm;
    f->Prepare("I", id, QString(), 2, 1, 10);
    f->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->SagyoDenpyo_Btn->isHidden());
    test::WhenModal([](QWidget* w) {
        auto* p = qobject_cast<TSagyo_Denpyo_List_ForUriageForm*>(w);
        ASSERT_NE(p, nullptr);
        p->Get_SpeedButtonClick();
    });
    f->SagyoDenpyo_BtnClick();
    ASSERT_EQ(f->SgyID, 21) << rec.all.join("|").toStdString();
    EXPECT_EQ(f->Label_SGYID->text(), "（　作業伝票コード： W21　）");
    EXPECT_EQ(f->URI_URIAGE_YMD_MaskEdit->text(), SafeDateToStr(DateTime::today()));
    EXPECT_EQ(f->StringGrid1->Cells(6, 1), "足場");
    EXPECT_EQ(f->StringGrid1->Cells(6, 2), "養生");
    EXPECT_EQ(f->StringGrid1->Cells(10, 1), "1000");
    EXPECT_EQ(f->StringGrid1->Cells(8, 1), "0");
    EXPECT_EQ(f->StringGrid1->Cells(13, 2), "1");
    f->StringGrid1->SetCells(8, 1, "2");
    f->CellExit(8, 1);
    f->URI_URIAGE_YMD_MaskEdit->setText("2026/12/10");
    f->Save_SpeedButtonClick();
    RunUntil([&] { return f.isNull(); });
    EXPECT_EQ(Scalar("select SGY_TORIKOMI_URIAGE_IKBN from SAGYO where SGY_ID = 21"), "1");
    EXPECT_EQ(Scalar("select count(*) from URIAGE where URI_SGYID = 21"), "2");
}

}  // namespace
}  // namespace dovra

// A new slip saved from the invoice form shows its new code while
// "保存しました。" is up, not "新規登録中".
TEST_F(InvoiceRoadTest, NewSlipShowsItsCodeWhenSaved) {
    test::ProgramMessageBoxes boxes;
    const int id = NewInvoice(1, 0, 1, "202612");
    Exec("update SEIKYU set SEI_SEIKYU_YMD = timestamp '2026-12-31 00:00:00'");
    QString before, during, notice;
    test::WhenModalIs<TSEIKYU_InputForm>([&](TSEIKYU_InputForm* inv) {
        test::WhenModalIs<TUriage_Denpyo_InputForm>([&](TUriage_Denpyo_InputForm* s) {
            before = s->URI_DENPYO_CODE_Edit->text();
            TypeLines(s, "2026/12/05", {{"足場", "2", "1500"}});
            test::WhenModalIs<QMessageBox>([&, s](QMessageBox* m) {
                notice = m->text();
                during = s->URI_DENPYO_CODE_Edit->text();
            });
            s->Save_SpeedButton->click();
        });
        inv->Slip_Insert_SpeedButton->click();
        inv->Save_SpeedButton->click();
    });
    (new TSEIKYU_InputForm)->Main("U", id, 1);
    EXPECT_EQ(before, "新規登録中");
    EXPECT_EQ(notice, "保存しました。");
    EXPECT_EQ(during, "000000001");
    EXPECT_EQ(Scalar("select URI_DENPYO_CODE from URIAGE"), "000000001");
}

// "[ 編集中 ]" stands in the title bar only while a stored invoice is being
// changed: not on a new invoice (a copy) and not in view mode.
TEST_F(InvoiceRoadTest, EditingCaptionOnlyWhileChanging) {
    test::ProgramMessageBoxes boxes;
    const int id = NewInvoice(1, 0, 1, "202612");
    const struct {
        const char* mode;
        const char* caption;
        const char* title;
        const char* closeQuestion;  // asked on 中止, answered Yes
    } cases[] = {
        {"C", "", "請求書の新規登録",
         "編集を中止しますか？＜新規入力＞\r\n請求書の新規登録を中止した場合、登録した売上伝票データは削除されます。"},
        {"U", "[ 編集中 ]", "請求書の編集", "編集を中止しますか？"},
        {"R", "", "請求書", nullptr},
    };
    for (const auto& c : cases) {
        QString caption, title, asked;
        test::WhenModalIs<TSEIKYU_InputForm>([&](TSEIKYU_InputForm* f) {
            caption = f->Caption_Label->text();
            title = f->Title_Label->text();
            if (c.closeQuestion) {
                test::WhenModalIs<QMessageBox>([&](QMessageBox* m) {
                    asked = m->text();
                    m->button(QMessageBox::Yes)->click();
                });
                f->Cancel_SpeedButton->click();
            } else {
                f->close();
            }
        });
        (new TSEIKYU_InputForm)->Main(c.mode, id, 1);
        EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.mode;
        EXPECT_EQ(title, QString::fromUtf8(c.title)) << c.mode;
        EXPECT_EQ(asked, c.closeQuestion ? QString::fromUtf8(c.closeQuestion) : QString()) << c.mode;
    }
}

// Answering いいえ to the question on a matched invoice, before saving or
// before adding a slip, leaves the amounts with their thousands separators.
TEST_F(InvoiceRoadTest, MatchedInvoiceQuestionNoKeepsSeparators) {
    test::ProgramMessageBoxes boxes;
    const int id = NewInvoice(1, 0, 1, "202612");
    Exec("update SEIKYU set SEI_SEIKYU_YMD = timestamp '2026-12-31 00:00:00', SEI_NYUKIN_KESHIKOMI_IKBN = 1,"
         " SEI_MANUAL_WRITE_IKBN = 1, SEI_URIAGE_KINGAKU_GOUKEI = 1234567, SEI_ZEI_KINGAKU = 123456,"
         " SEI_SEIKYU_KINGAKU = 1358023");
    for (const char* button : {"Save_SpeedButton", "Insert_SpeedButton"}) {
        QString asked;
        QStringList shown;
        test::WhenModalIs<TSEIKYU_InputForm>([&](TSEIKYU_InputForm* f) {
            test::WhenModalIs<QMessageBox>([&](QMessageBox* m) {
                asked = m->text();
                m->button(QMessageBox::No)->click();
            });
            QToolButton* b = QString(button) == "Save_SpeedButton" ? f->Save_SpeedButton : f->Slip_Insert_SpeedButton;
            b->click();
            shown = Amounts(f);
            f->ForceClose = true;
            f->close();
        });
        (new TSEIKYU_InputForm)->Main("U", id, 1);
        EXPECT_EQ(asked, "入金消込済みですが、処理を続行しますか？") << button;
        EXPECT_EQ(shown.join('|'), "1,234,567|10|123,456|1,358,023") << button;
    }
    EXPECT_EQ(Count("URIAGE"), 0);
}

// A slip opened from a closed invoice is a view and stays one: no 編集（F2）,
// F2 changes nothing, and the stored line and the invoice keep their amounts.
TEST_F(InvoiceRoadTest, SlipOfAClosedInvoiceStaysAView) {
    test::ProgramMessageBoxes boxes;
    const int id = NewInvoice(1, 0, 1, "202612");
    AddSlip(id, 1, "2026/12/05", {Row("構造材", "2", "5920")});
    Exec(QString("update SEIKYU set SEI_CLOSE_IKBN = 1, SEI_CLOSE_YMD = '2026-12-15' where SEI_ID = %1").arg(id));
    QString title, titleAfterF2;
    bool editShown = true, editableAfterF2 = true, saveShownAfterF2 = true;
    test::WhenModalIs<TSEIKYU_InputForm>([&](TSEIKYU_InputForm* inv) {
        EXPECT_FALSE(inv->SpeedButton_ED->isVisible());
        test::WhenModalIs<TUriage_Denpyo_InputForm>([&](TUriage_Denpyo_InputForm* s) {
            title = s->Title_Label->text();
            editShown = s->Update_SpeedButton->isVisible();
            QTest::keyClick(s, Qt::Key_F2);
            s->Update_SpeedButton->click();  // hidden, but a click must not switch either
            QCoreApplication::processEvents();
            titleAfterF2 = s->Title_Label->text();
            editableAfterF2 = s->StringGrid1->Editable();
            saveShownAfterF2 = s->Save_SpeedButton->isVisible();
            s->close();
        });
        inv->SelectListRow(1);
        ASSERT_EQ(inv->Slip_Update_SpeedButton->text(), "参照");
        inv->Slip_Update_SpeedButton->click();
        inv->close();
    });
    auto* inv = new TSEIKYU_InputForm;
    SEIKYU_InputForm = inv;
    inv->Main("R", id, 1);
    EXPECT_EQ(title, "売上伝票");
    EXPECT_FALSE(editShown);
    EXPECT_EQ(titleAfterF2, "売上伝票");
    EXPECT_FALSE(editableAfterF2);
    EXPECT_FALSE(saveShownAfterF2);
    EXPECT_EQ(Scalar(QString("select URI_SURYO || ':' || URI_KINGAKU from URIAGE where URI_SEIID = %1").arg(id)),
              "2.0000:11840.0000");
}
