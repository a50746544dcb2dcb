#include "core/Messages.h"
#include "billing/ui/SeikyuDialogs.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/Y_IncTaxCalForm.h"
#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"
#include "payments/ui/MEISAI_Denpyo_Input.h"
#include "payments/ui/Sagyo_Denpyo_List_ForMeisai.h"
#include "platform/ui/StringGrid.h"
#include "payments/ui/SHIHARAI_Input.h"
#include "tests/payments/PaymentFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/GridMouse.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/ProgramMessageBoxes.h"
#include "tests/support/TabStops.h"
#include "core/ui/Y_DateGet.h"

#include <QCalendarWidget>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QPushButton>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QToolButton>

using namespace dovra;

namespace {

class MeisaiDenpyoInputTest : public test::PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        shr = NewNotice(12, "202405");
    }
    using F = TMEISAI_Denpyo_InputForm;
    static void Line(F& f, int row, const QString& name, const QString& qty, const QString& price) {
        if (f.StringGrid1->RowCount() <= row) f.StringGrid1->SetRowCount(row + 1);
        f.StringGrid1->SetCells(F::cHinmei, row, name);
        f.StringGrid1->SetCells(F::cSuryo, row, qty);
        f.StringGrid1->SetCells(F::cTanka, row, price);
        f.CellExit(F::cSuryo, row);
    }
    // Work slip 40 of 2024/05/20 (two planned items, not taken yet) and work
    // slip 41 of 2024/05/19, already taken into a saved detail slip of worker
    // 12: the import picker of May lists 41 in row 1 and 40 in row 2.
    void AddWorkSlipsOfMayForKeys() {
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_TANKA) values (5, '5', '鳶工', 20000)");
        for (int sgy : {40, 41}) {
            Exec(QString("insert into SAGYO (SGY_ID, SGY_DENPYO_CODE, SGY_KMID) values (%1, '0000000%1', 7)").arg(sgy));
            Exec(QString("insert into SAGYO_SUPPLIER (SGYS_SGYID, SGYS_SMID, SGYS_SORT, SGYS_SAGYO_YMD, "
                            "SGYS_TORIKOMI_MEISAI_IKBN) values (%1, 12, 1, timestamp '2024-05-%2 00:00:00', 0)")
                        .arg(sgy)
                        .arg(sgy == 40 ? 20 : 19));
        }
        for (int i : {1, 2})
            Exec(QString("insert into SAGYO_URIAGE (SGYU_SGYID, SGYU_RENBAN, SGYU_GMID, SGYU_GMCODE, SGYU_HINMEI, "
                            "SGYU_SORT) values (40, %1, 5, '5', '品%1', %1)")
                        .arg(i));
        PaySlipHeader h;
        h.shrId = shr;
        h.smId = 12;
        h.dateText = "2024/05/19";
        h.sgyId = h.torikomiSgyId = 41;
        std::vector<PaySlipRow> rows{PRow("解体", "1", "1000")};
        ASSERT_EQ(SavePaySlip(h, rows).status, SlipSaveStatus::Saved);
        LastCode_MEI.clear();
        UpdFlag_MEI = false;
    }
    int shr = 0;
};

}  // namespace

TEST_F(MeisaiDenpyoInputTest, NewSlipSavesLinesWithJobsAndReopens) {
    RecordingMessages msgs;
    {
        F f;
        f.Prepare("I", shr, {}, 12);
        f.FormActivate();
        EXPECT_EQ(f.MEI_DENPYO_CODE_Edit->text(), "新規登録中");
        f.MEI_MEISAI_YMD_MaskEdit->setText("2024/05/20");
        Line(f, 1, "鳶工", "2", "25,000");
        Line(f, 2, "運搬", "1", "8000");
        f.SetRowJob(1, 7, "駅前ビル改修");
        f.TotalCalc();
        EXPECT_EQ(f.GOUKEI_KINGAKU_Label->text(), "合計金額　： 58,000円");
        f.Save_SpeedButtonClick();
        EXPECT_EQ(msgs.notices, (QStringList{"保存しました。"}));
    }
    EXPECT_TRUE(UpdFlag_MEI);
    EXPECT_EQ(Scalar("select list(MEI_ID || ':' || MEI_HINMEI || ':' || MEI_KINGAKU || ':' || MEI_KMID || ':' || "
                     "MEI_SHRKID) from MEISAI"),
              "1:鳶工:50000.0000:7:1,2:運搬:8000.0000:0:0");
    EXPECT_EQ(Scalar("select SHR_SHIHARAI_KINGAKU from SHIHARAI"), "63800.0000");

    F g;
    g.Prepare("U", shr, "1", 12);
    g.FormActivate();
    EXPECT_EQ(g.MEI_DENPYO_CODE_Edit->text(), "1");
    EXPECT_EQ(g.StringGrid1->Cells(F::cKmName, 1), "駅前ビル改修");
    EXPECT_EQ(g.StringGrid1->Cells(F::cKmName, 2), "");
    // one stored line deleted at once; a failing delete keeps the row
    Block("MEISAI", "delete");
    g.StringGrid1->SetRow(2);
    g.Delete_SpeedButton->click();
    DropBlock();
    EXPECT_EQ(g.StringGrid1->RowCount(), 3);
    EXPECT_EQ(msgs.messages.last(), "エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。");
    g.StringGrid1->SetRow(2);
    g.Delete_SpeedButton->click();
    EXPECT_EQ(g.StringGrid1->RowCount(), 2);
    EXPECT_EQ(Scalar("select count(*) from MEISAI"), "1");
    // the job picker is not registered here: nothing happens
    g.JobPick();
    EXPECT_EQ(g.StringGrid1->Cells(F::cKmName, 1), "駅前ビル改修");
}

TEST_F(MeisaiDenpyoInputTest, RefusedSaveKeepsTheFormOpen) {
    RecordingMessages msgs;
    F f;
    f.Prepare("I", shr, {}, 12);
    f.FormActivate();
    Line(f, 1, "鳶工", "x", "1");
    f.MEI_MEISAI_YMD_MaskEdit->setText("2024/05/20");
    f.Save_SpeedButtonClick();
    EXPECT_EQ(msgs.messages, (QStringList{"数量に不正な値があります。"}));
    EXPECT_EQ(Scalar("select count(*) from MEISAI"), "0");
    EXPECT_FALSE(UpdFlag_MEI);
}

// Not a test: a picture of the form.
TEST_F(MeisaiDenpyoInputTest, DISABLED_Picture) {
    PreShimeYMD_SHR = *DateTime::fromYMD(2024, 4, 30);
    KikanStartYMD_SHR = *DateTime::fromYMD(2024, 5, 1);
    KikanEndYMD_SHR = *DateTime::fromYMD(2024, 5, 31);
    F f;
    f.NoticeHeader = {"佐藤工業", "2024", "5", "末", "2024/05/31"};
    f.Prepare("I", shr, {}, 12);
    f.FormActivate();
    f.MEI_MEISAI_YMD_MaskEdit->setText("2024/05/20");
    Line(f, 1, "鳶工", "2", "25000");
    f.SetRowJob(1, 7, "駅前ビル改修");
    Line(f, 2, "運搬", "1", "8000");
    f.TotalCalc();
    f.show();
    f.StringGrid1->SetCol(F::cHinmei);
    f.StringGrid1->SetRow(2);
    f.grab().save(qEnvironmentVariable("DOVRA_PRINT_PNG", "/tmp") + "/payment_slip.png");
}

// " 作業伝票から作成": the worker's work slip of the range, one item unticked,
// the rest taken at the worker's price; saving marks the worker's row.
TEST_F(MeisaiDenpyoInputTest, ImportFromAWorkSlipThenSave) {
    RecordingMessages msgs;
    Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_TANKA) values (5, '5', '鳶工', 20000)");
    Exec("insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID, SMT_TANKA) values (12, 5, 18000)");
    Exec("insert into SAGYO (SGY_ID, SGY_DENPYO_CODE, SGY_KMID) values (40, '000000040', 7)");
    Exec("insert into SAGYO_SUPPLIER (SGYS_SGYID, SGYS_SMID, SGYS_SORT, SGYS_SAGYO_YMD, SGYS_TORIKOMI_MEISAI_IKBN) "
         "values (40, 12, 1, timestamp '2024-05-20 00:00:00', 0)");
    Exec("insert into SAGYO_URIAGE (SGYU_SGYID, SGYU_RENBAN, SGYU_GMID, SGYU_GMCODE, SGYU_HINMEI, SGYU_TANI, "
         "SGYU_SORT) values (40, 1, 5, '5', '鳶工', '人工', 1)");
    Exec("insert into SAGYO_URIAGE (SGYU_SGYID, SGYU_RENBAN, SGYU_GMID, SGYU_GMCODE, SGYU_HINMEI, SGYU_TANI, "
         "SGYU_SORT) values (40, 2, 5, '5', '残業', '時間', 2)");
    F f;
    f.NoticeHeader.workerName = "佐藤工業";
    f.Prepare("I", shr, {}, 12);
    f.FormActivate();
    f.show();
    test::WhenModalIs<TSagyo_Denpyo_List_ForMeisaiForm>([](TSagyo_Denpyo_List_ForMeisaiForm* d) {
        EXPECT_EQ(d->Label_SMNAME->text(), "支払先：  佐藤工業");
        d->Date_MaskEdit1->setText("2024/05/01");
        d->Date_MaskEdit2->setText("2024/05/31");
        ASSERT_EQ(d->StringGrid1->Cells(3, 1), "W40");
        EXPECT_EQ(d->StringGrid3->Objects(2, 2), 1);
        d->StringGrid3->SetObjects(2, 2, 0);  // untick the second item
        d->Get_SpeedButton->click();
    });
    f.SagyoDenpyo_Btn->click();
    EXPECT_EQ(f.MEI_MEISAI_YMD_MaskEdit->text(), "2024/05/20");
    EXPECT_EQ(f.StringGrid1->Cells(F::cTanka, 1), "18000");
    EXPECT_EQ(f.StringGrid1->Cells(F::cKmName, 1), "駅前ビル改修");
    EXPECT_EQ(TorikomiID_SGY, 40);
    f.StringGrid1->SetCells(F::cSuryo, 1, "2");
    f.CellExit(F::cSuryo, 1);
    f.Save_SpeedButtonClick();
    EXPECT_EQ(Scalar("select list(MEI_HINMEI || ':' || MEI_KINGAKU || ':' || MEI_SGYID) from MEISAI"),
              "鳶工:36000.0000:40");
    EXPECT_EQ(Scalar("select SGYS_TORIKOMI_MEISAI_IKBN from SAGYO_SUPPLIER"), "1");
}

// Taking a work slip of two items into a saved slip of four lines: the two
// items take over the first two stored lines, the two lines left over show
// nothing at all (no unit, amount, job, description or old pattern) and add
// nothing to the total; a name typed into one of them is saved as a plain
// new line of that name, and the other is deleted by the save.
TEST_F(MeisaiDenpyoInputTest, ImportIntoASavedSlipEmptiesTheLinesLeftOver) {
    RecordingMessages msgs;  // the question to delete the emptied line: yes
    Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_TANKA) values (5, '5', '鳶工', 20000)");
    Exec("insert into SAGYO (SGY_ID, SGY_DENPYO_CODE, SGY_KMID) values (40, '000000040', 8)");
    Exec("insert into SAGYO_SUPPLIER (SGYS_SGYID, SGYS_SMID, SGYS_SORT, SGYS_SAGYO_YMD, SGYS_TORIKOMI_MEISAI_IKBN) "
         "values (40, 12, 1, timestamp '2024-05-21 00:00:00', 0)");
    Exec("insert into SAGYO_URIAGE (SGYU_SGYID, SGYU_RENBAN, SGYU_GMID, SGYU_GMCODE, SGYU_HINMEI, SGYU_TANI, "
         "SGYU_SORT) values (40, 1, 5, '5', '鳶工', '人工', 1)");
    Exec("insert into SAGYO_URIAGE (SGYU_SGYID, SGYU_RENBAN, SGYU_GMID, SGYU_GMCODE, SGYU_HINMEI, SGYU_TANI, "
         "SGYU_SORT) values (40, 2, 5, '5', '残業', '時間', 2)");
    {
        PaySlipHeader h;
        h.shrId = shr;
        h.smId = 12;
        h.dateText = "2024/05/20";
        std::vector<PaySlipRow> rows;
        const char* names[] = {"解体", "運搬", "清掃", "養生"};
        for (int i = 0; i < 4; ++i) {
            PaySlipRow r = PRow(names[i], "2", "150000", 7, "駅前ビル改修");
            r.cells.tekiyou = QStringLiteral("旧摘要");
            r.cells.tani = QStringLiteral("式");
            r.cells.writeIkbn = QStringLiteral("2");
            rows.push_back(r);
        }
        ASSERT_EQ(SavePaySlip(h, rows).status, SlipSaveStatus::Saved);
    }
    F f;
    f.NoticeHeader.workerName = "佐藤工業";
    f.Prepare("U", shr, "1", 12);
    f.FormActivate();
    f.show();
    ASSERT_EQ(f.StringGrid1->RowCount(), 5);
    test::WhenModalIs<TSagyo_Denpyo_List_ForMeisaiForm>([](TSagyo_Denpyo_List_ForMeisaiForm* d) {
        d->Date_MaskEdit1->setText("2024/05/01");
        d->Date_MaskEdit2->setText("2024/05/31");
        ASSERT_EQ(d->StringGrid1->Cells(3, 1), "W40");
        d->Get_SpeedButton->click();
    });
    f.SagyoDenpyo_Btn->click();
    ASSERT_EQ(f.StringGrid1->RowCount(), 5);
    EXPECT_EQ(f.StringGrid1->Cells(F::cHinmei, 1), "鳶工");
    EXPECT_EQ(f.StringGrid1->Cells(F::cHinmei, 2), "残業");
    EXPECT_EQ(f.StringGrid1->Cells(F::cKmName, 2), "市民会館");
    const struct {
        int col;
        const char* what;
        QString left;  // what a row left over shows
    } cells[] = {
        {F::cGmCode, "goods code", ""}, {F::cHinmei, "name", ""},        {F::cTekiyou, "description", ""},
        {F::cSuryo, "quantity", ""},    {F::cTani, "unit", ""},          {F::cTanka, "price", ""},
        {F::cKingaku, "amount", ""},    {F::cMemo, "memo", ""},          {F::cKmId, "job ID", ""},
        {F::cKmName, "job name", ""},   {F::cShrkId, "link row", ""},    {F::cWrite, "print pattern", "1"},
    };
    for (int r : {3, 4})
        for (const auto& c : cells)
            EXPECT_EQ(f.StringGrid1->Cells(c.col, r), c.left) << "row " << r << ": " << c.what;
    EXPECT_EQ(f.GOUKEI_KINGAKU_Label->text(), "合計金額　：   0円");
    // a name typed into the third row makes it a line of its own
    f.StringGrid1->SetCells(F::cHinmei, 3, "追加作業");
    f.StringGrid1->SetCells(F::cSuryo, 3, "1");
    f.StringGrid1->SetCells(F::cTanka, 3, "5000");
    f.CellExit(F::cTanka, 3);
    EXPECT_EQ(f.GOUKEI_KINGAKU_Label->text(), "合計金額　： 5,000円");
    f.Save_SpeedButtonClick();
    EXPECT_EQ(msgs.notices, (QStringList{"保存しました。"}));
    EXPECT_EQ(Scalar("select list(MEI_ID || ':' || MEI_HINMEI || ':' || MEI_TEKIYOU || ':' || MEI_TANI || ':' || "
                     "cast(MEI_KINGAKU as integer) || ':' || MEI_KMID || ':' || MEI_WRITE_IKBN) from "
                     "(select * from MEISAI order by MEI_ID)"),
              "1:鳶工::人工:0:8:1,2:残業::時間:0:8:1,3:追加作業:::5000:0:1");
}

// A work date outside the payment period is asked about; No saves nothing.
TEST_F(MeisaiDenpyoInputTest, PeriodQuestionNoStopsTheSave) {
    RecordingMessages msgs;
    msgs.answers = {false};
    PreShimeYMD_SHR = DateTime();
    KikanStartYMD_SHR = *DateTime::fromYMD(2024, 5, 1);
    KikanEndYMD_SHR = *DateTime::fromYMD(2024, 5, 31);
    F f;
    f.Prepare("I", shr, {}, 12);
    f.FormActivate();
    f.MEI_MEISAI_YMD_MaskEdit->setText("2024/06/02");
    Line(f, 1, "鳶工", "1", "100");
    f.Save_SpeedButtonClick();
    ASSERT_EQ(msgs.questions.size(), 1);
    EXPECT_TRUE(msgs.questions[0].startsWith("5 月 31 日 締日の支払書です。"));
    EXPECT_EQ(Scalar("select count(*) from MEISAI"), "0");
}

// The floating "･･･": goods priced for the worker (several on an empty last
// row, one on a filled row keeping a stored line's own values), the
// tax-exclusive price and the print pattern with the payment wording.
TEST_F(MeisaiDenpyoInputTest, DotsButtonPicksGoodsPriceAndPattern) {
    RecordingMessages msgs;
    Exec("insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID, SMT_TANKA) values (12, 1, 800)");
    Exec("insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID, SMT_TANKA) values (12, 2, 150)");
    Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_GMGID, GM_NAME, GM_TEKIYOU, GM_TANI, GM_TANKA, GM_HAIBAN_IKBN) "
         "values (1, 'G1', 0, '足場', '2階', '式', 1000, 1)");
    Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_GMGID, GM_NAME, GM_TANI, GM_TANKA, GM_HAIBAN_IKBN) "
         "values (2, 'G2', 0, '養生', 'm', 200, 1)");
    const std::vector<WorkFrameEntry> screens = WorkFrameEntries();
    RegisterScreens(screens, {{"Goods", [](QWidget* parent) -> QDialog* { return new TMaster_Goods_KensakuForm(parent); }}});
    // The real dialogs of the "･･･" button, answered as they open.
    QStringList asks;
    test::AnswerModals answers([&asks](QWidget* w) {
        if (auto* p = qobject_cast<TMaster_Goods_KensakuForm*>(w)) {
            test::RunUntil([p] { return p->FRM_WK_Book_GoodsMainFrame_K != nullptr; });
            TFRM_WK_Book_GoodsMainFrame* list = p->FRM_WK_Book_GoodsMainFrame_K;
            asks << list->PickKind;
            if (list->PickKind == "dup") {
                for (int r = 1; r < list->SStringGrid->RowCount(); ++r)
                    if (list->SStringGrid->Cells(0, r) == "1" || list->SStringGrid->Cells(0, r) == "2")
                        list->SetTicked(r, true);
            } else {
                list->SelectRowByID(1);
            }
            list->Ref_SpeedButton->click();
            if (p->isVisible()) p->reject();  // nothing taken: the test fails on the cells
        } else if (auto* t = qobject_cast<TY_IncTaxCalForm*>(w)) {
            asks << "price/" + t->Edit_Suti->text();
            t->Edit_Rate->setText("10");
            t->Button_Keisan->click();
            t->Button_Settei->click();
        } else if (auto* d = qobject_cast<TWrite_PTNForm*>(w)) {
            asks << QString("pattern/%1").arg(d->AnswerOk());
            d->RadioButton3->setChecked(true);
            d->SpeedButton2->click();
        }
    });
    F f;
    f.Prepare("I", shr, {}, 12);
    f.FormActivate();
    f.show();
    TStringGrid* g = f.StringGrid1;
    test::ClickCell(g, F::cHinmei, 1);  // the click shows "･･･"
    EXPECT_TRUE(f.Grid_BitBtn->isVisible());
    f.Grid_BitBtn->click();
    ASSERT_EQ(g->RowCount(), 3);
    EXPECT_EQ(g->Cells(F::cHinmei, 1), "足場");
    EXPECT_EQ(g->Cells(F::cGmCode, 1), "G1");
    EXPECT_EQ(g->Cells(F::cTanka, 1), "800");
    EXPECT_EQ(g->Cells(F::cWrite, 1), "1");
    EXPECT_EQ(g->Cells(F::cHinmei, 2), "養生");
    EXPECT_EQ(g->Cells(F::cTanka, 2), "150");
    EXPECT_EQ(g->Cells(F::cTani, 2), "m");

    // one goods item on a filled row: a stored line keeps its ID, job and memo
    g->SetCells(F::cId, 1, "5");
    g->SetCells(F::cMemo, 1, "メモ");
    g->SetCells(F::cWrite, 1, "2");
    f.SetRowJob(1, 7, "駅前ビル改修");
    g->SetRow(1);
    f.Grid_BitBtnClick();
    EXPECT_EQ(g->RowCount(), 3);
    EXPECT_EQ(g->Cells(F::cId, 1), "5");
    EXPECT_EQ(g->Cells(F::cMemo, 1), "メモ");
    EXPECT_EQ(g->Cells(F::cWrite, 1), "2");
    EXPECT_EQ(g->Cells(F::cKmName, 1), "駅前ビル改修");
    EXPECT_EQ(g->Cells(F::cSuryo, 1), "0");

    g->SetCells(F::cSuryo, 2, "2");
    g->SetCells(F::cTanka, 2, "1,100");
    test::ClickCell(g, F::cTanka, 2);
    EXPECT_TRUE(f.Grid_BitBtn->isVisible());
    f.Grid_BitBtnClick();
    EXPECT_EQ(g->Cells(F::cTanka, 2), "1000");
    EXPECT_EQ(g->Cells(F::cKingaku, 2), "2000");

    g->SetCol(F::cWrite);
    f.Grid_BitBtnClick();
    EXPECT_EQ(g->Cells(F::cWrite, 2), "3");
    EXPECT_EQ(asks, (QStringList{"dup", "only", "price/1,100", "pattern/1"}));

    // not on other columns, and never read-only
    g->SetCol(F::cTekiyou);
    EXPECT_FALSE(f.Grid_BitBtn->isVisible());
    ForgetPickers();
}

// The notice's header, the previous closing date and the payment period;
// 挿入 and the row moves; 工事名クリア after its question.
TEST_F(MeisaiDenpyoInputTest, HeaderPeriodAndRowButtons) {
    RecordingMessages msgs;
    msgs.answers = {false, true};
    PreShimeYMD_SHR = *DateTime::fromYMD(2024, 4, 20);
    KikanStartYMD_SHR = *DateTime::fromYMD(2024, 4, 21);
    KikanEndYMD_SHR = *DateTime::fromYMD(2024, 5, 20);
    F f;
    f.NoticeHeader = {"佐藤工業", "2024", "5", "20", "2024/05/20"};
    f.Prepare("I", shr, {}, 12);
    f.FormActivate();
    EXPECT_EQ(QStringList({f.Shiharaisaki_Edit->text(), f.Year_Edit->text(), f.Month_Edit->text(),
                           f.Shimebi_Edit->text(), f.ShiharaiYMD_Edit->text()}),
              (QStringList{"佐藤工業", "2024", "5", "20", "2024/05/20"}));
    EXPECT_EQ(f.PreShime_Label->text(), "2024/04/20");
    EXPECT_EQ(f.ShiharaiKikan_Label->text(), "2024/04/21 　～ 　2024/05/20");
    TStringGrid* g = f.StringGrid1;
    Line(f, 1, "A", "1", "100");
    Line(f, 2, "B", "1", "200");
    f.SetRowJob(1, 7, "駅前ビル改修");
    auto names = [&] {
        QStringList n;
        for (int r = 1; r < g->RowCount(); ++r) n << g->Cells(F::cHinmei, r);
        return n;
    };
    g->SetRow(2);
    f.Insert_SpeedButton->click();
    EXPECT_EQ(names(), (QStringList{"A", "", "B"}));
    EXPECT_EQ(g->Cells(F::cWrite, 2), "1");
    g->SetRow(3);
    f.FullUpBitBtn->click();
    EXPECT_EQ(names(), (QStringList{"B", "A", ""}));
    EXPECT_EQ(g->Row(), 1);
    f.DownBitBtn->click();
    EXPECT_EQ(names(), (QStringList{"A", "B", ""}));
    // 工事名クリア: No keeps the job, Yes clears it.
    g->SetRow(1);
    f.SpeedButton1->click();
    EXPECT_EQ(g->Cells(F::cKmName, 1), "駅前ビル改修");
    f.SpeedButton1->click();
    EXPECT_EQ(msgs.questions, (QStringList{"「駅前ビル改修」をクリアしますか？", "「駅前ビル改修」をクリアしますか？"}));
    EXPECT_EQ(g->Cells(F::cKmName, 1), "");
    EXPECT_EQ(g->Cells(F::cKmId, 1), "");
    // A row without a job asks nothing.
    f.SpeedButton1->click();
    EXPECT_EQ(msgs.questions.size(), 2);
}

// The import dialog's dates: the day buttons move both dates (nothing without
// a first date), the date pickers put the chosen date in; the tick column's
// title unticks every item, then ticks them again.
TEST_F(MeisaiDenpyoInputTest, ImportDialogDatesAndTicks) {
    Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_TANKA) values (5, '5', '鳶工', 20000)");
    Exec("insert into SAGYO (SGY_ID, SGY_DENPYO_CODE, SGY_KMID) values (40, '000000040', 7)");
    Exec("insert into SAGYO_SUPPLIER (SGYS_SGYID, SGYS_SMID, SGYS_SORT, SGYS_SAGYO_YMD, SGYS_TORIKOMI_MEISAI_IKBN) "
         "values (40, 12, 1, timestamp '2024-05-20 00:00:00', 0)");
    for (int i : {1, 2})
        Exec(QString("insert into SAGYO_URIAGE (SGYU_SGYID, SGYU_RENBAN, SGYU_GMID, SGYU_GMCODE, SGYU_HINMEI, "
                     "SGYU_SORT) values (40, %1, 5, '5', '品%1', %1)")
                 .arg(i));
    F f;
    f.Prepare("I", shr, {}, 12);
    f.FormActivate();
    f.show();
    QStringList seen;
    test::WhenModalIs<TSagyo_Denpyo_List_ForMeisaiForm>([&](TSagyo_Denpyo_List_ForMeisaiForm* d) {
        d->Date_MaskEdit1->setText("2024/05/19");
        d->Date_MaskEdit2->setText("2024/05/31");
        d->SpeedButton_Fow->click();
        seen << d->Date_MaskEdit1->text() << d->Date_MaskEdit2->text() << d->StringGrid1->Cells(3, 1);
        d->SpeedButton_Prev->click();
        seen << d->Date_MaskEdit1->text() << d->StringGrid1->Cells(3, 1);
        test::WhenModalIs<TY_DateGetForm>([](TY_DateGetForm* p) {
            p->MonthCalendar1->setSelectedDate(QDate(2024, 5, 21));
            p->Button1->click();
        });
        d->plButton2->click();
        seen << d->Date_MaskEdit1->text() << d->StringGrid1->Cells(5, 1);
        d->Date_MaskEdit1->setText("2024/05/01");
        seen << QString::number(d->StringGrid3->Objects(2, 1) + d->StringGrid3->Objects(2, 2));
        d->TickAll();
        seen << QString::number(d->StringGrid3->Objects(2, 1) + d->StringGrid3->Objects(2, 2));
        d->TickAll();
        seen << QString::number(d->StringGrid3->Objects(2, 1) + d->StringGrid3->Objects(2, 2));
        d->Date_MaskEdit1->clear();
        d->SpeedButton_Fow->click();
        seen << d->Date_MaskEdit2->text();
        d->Cancel_SpeedButton->click();
    });
    f.SagyoDenpyo_Btn->click();
    EXPECT_EQ(seen, (QStringList{"2024/05/20", "2024/06/01", "W40", "2024/05/19", "W40", "2024/05/21",
                                 "データはありません", "2", "0", "2", "2024/05/31"}));
    EXPECT_EQ(f.SgyID, 0);
    f.Cancel_SpeedButton->hide();
}

namespace {

// The picker up and active, listing May.
void ShowMayInImportPicker(TSagyo_Denpyo_List_ForMeisaiForm* d) {
    d->activateWindow();
    test::RunUntil([d] { return d->isActiveWindow(); });
    d->Date_MaskEdit1->setText("2024/05/01");
    d->Date_MaskEdit2->setText("2024/05/31");
}

}  // namespace

// Enter on a work slip of the import picker takes it as a double click
// does: the same refusal of a slip taken already (a real message box,
// the picker left open), the same take-over of a free one (the picker
// closed, the detail slip filled). Enter did nothing there.
TEST_F(MeisaiDenpyoInputTest, EnterOnAWorkSlipOfThePickerTakesItAsADoubleClickDoes) {
    AddWorkSlipsOfMayForKeys();
    test::ProgramMessageBoxes boxes;
    const struct {
        const char* way;
        std::function<void(TStringGrid*, int row)> press;
    } ways[] = {
        {"double click",
         [](TStringGrid* g, int row) {
             const QPoint at = g->CellRect(3, row).center();
             QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
         }},
        {"Enter", [](TStringGrid* g, int) { QTest::keyClick(g, Qt::Key_Return); }},
        {"keypad Enter", [](TStringGrid* g, int) { QTest::keyClick(g, Qt::Key_Enter, Qt::KeypadModifier); }},
    };
    const struct {
        const char* slip;
        int row;
        QString box;       // the message shown ("" none)
        bool pickerOpen;   // after the key
        int takenSgy;      // the detail slip's work slip
        QString date;      // the detail slip's work date, without its slashes
        QString firstName;  // the detail slip's first line
    } slips[] = {
        {"taken already", 1, "既に取込み済みの作業伝票です。", true, 0, "", ""},
        {"free", 2, "", false, 40, "20240520", "品1"},
    };
    for (const auto& way : ways)
        for (const auto& slip : slips) {
            SCOPED_TRACE(std::string(way.way) + ", " + slip.slip);
            F f;
            f.Prepare("I", shr, {}, 12);
            f.FormActivate();
            f.show();
            QString box;
            bool pickerOpen = false;
            test::WhenModalIs<TSagyo_Denpyo_List_ForMeisaiForm>([&](TSagyo_Denpyo_List_ForMeisaiForm* d) {
                ShowMayInImportPicker(d);
                ASSERT_EQ(d->StringGrid1->Cells(3, slip.row), slip.row == 1 ? "W41" : "W40");
                d->StringGrid1->setFocus(Qt::TabFocusReason);
                d->StringGrid1->SetRow(slip.row);
                QPointer<QTimer> wait = test::WhenNewModal([&](QWidget* m) {
                    if (auto* b = qobject_cast<QMessageBox*>(m)) {
                        box = b->text();
                        b->accept();
                    }
                });
                way.press(d->StringGrid1, slip.row);
                QCoreApplication::processEvents();
                delete wait.data();
                pickerOpen = d->isVisible();
                if (pickerOpen) d->reject();
            });
            f.SagyoDenpyo_Btn->click();
            EXPECT_EQ(box, slip.box);
            EXPECT_EQ(pickerOpen, slip.pickerOpen);
            EXPECT_EQ(f.SgyID, slip.takenSgy);
            EXPECT_EQ(f.MEI_MEISAI_YMD_MaskEdit->text().remove('/').trimmed(), slip.date);
            EXPECT_EQ(f.StringGrid1->Cells(F::cHinmei, 1), slip.firstName);
            f.Cancel_SpeedButton->hide();
        }
}

// The picker by the keyboard alone: Tab walks each date with its own date
// picker after it, the day buttons, the work slips and the items (and
// leaves each list); the space bar unticks the second item; back on the
// work slips, Enter takes the slip with the first item only.
TEST_F(MeisaiDenpyoInputTest, ImportPickerWalkedAndTakenByTheKeyboard) {
    RecordingMessages msgs;
    AddWorkSlipsOfMayForKeys();
    F f;
    f.Prepare("I", shr, {}, 12);
    f.FormActivate();
    f.show();
    QStringList walked, ticks;
    QColor focusedItem, unfocusedItem;
    test::WhenModalIs<TSagyo_Denpyo_List_ForMeisaiForm>([&](TSagyo_Denpyo_List_ForMeisaiForm* d) {
        ShowMayInImportPicker(d);
        for (QWidget* w : test::TabStopsFrom(d->Date_MaskEdit1, 8)) walked << (w ? w->objectName() : QString());
        // Shift+Tab back to the items, again to the work slips: down from
        // 41 (no items) to 40, then Tab to its items
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        walked << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* items = QApplication::focusWidget();
        walked << items->objectName();
        // The current item shows where Space acts: the work-slip list's
        // colour while the items have the keyboard.
        auto nameCellColour = [&] {
            const QRect cell = d->StringGrid3->visualRect(d->StringGrid3->model()->index(0, 3));
            return d->StringGrid3->viewport()->grab().toImage().pixelColor(cell.center() + QPoint(cell.width() / 3, 0));
        };
        focusedItem = nameCellColour();
        auto tickSums = [&] {
            ticks << QString::number(d->StringGrid3->Objects(2, 1)) + QString::number(d->StringGrid3->Objects(2, 2));
        };
        tickSums();
        QTest::keyClick(items, Qt::Key_Down);
        QTest::keyClick(items, Qt::Key_Space);
        tickSums();
        QTest::keyClick(items, Qt::Key_Space);
        tickSums();
        QTest::keyClick(items, Qt::Key_Space);
        tickSums();
        QTest::keyClick(items, Qt::Key_Backtab, Qt::ShiftModifier);
        walked << QApplication::focusWidget()->objectName();
        unfocusedItem = nameCellColour();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        if (d->isVisible()) {
            ADD_FAILURE() << "the picker stayed open";
            d->reject();
        }
    });
    f.SagyoDenpyo_Btn->click();
    EXPECT_EQ(walked, (QStringList{"plButton2", "Date_MaskEdit2", "plButton3", "SpeedButton_Prev", "SpeedButton_Fow",
                                   "StringGrid1", "StringGrid3", "Date_MaskEdit1", "StringGrid1", "StringGrid3",
                                   "StringGrid1"}));
    EXPECT_EQ(ticks, (QStringList{"11", "10", "11", "10"}));
    EXPECT_EQ(focusedItem, QColor(255, 206, 157));  // BGR 10342143
    EXPECT_NE(unfocusedItem, QColor(255, 206, 157));
    EXPECT_EQ(f.SgyID, 40);
    EXPECT_EQ(f.StringGrid1->Cells(F::cHinmei, 1), "品1");
    EXPECT_EQ(f.StringGrid1->Cells(F::cHinmei, 2), "");
    EXPECT_TRUE(msgs.all.isEmpty()) << msgs.all.join("|").toStdString();
    f.Cancel_SpeedButton->hide();
}

// The second item of work slip 40 unticked with the mouse, the slip then
// taken each way the picker offers: only the ticked first item comes into
// the detail slip. A double click's first click lands on another cell of
// the row already chosen; it reloaded the items, which ticked both again,
// and the double click took both.
TEST_F(MeisaiDenpyoInputTest, TheTicksLeftAreTakenWhicheverWayTheSlipIsTaken) {
    RecordingMessages msgs;
    AddWorkSlipsOfMayForKeys();
    const struct {
        const char* way;
        std::function<void(TSagyo_Denpyo_List_ForMeisaiForm*)> take;
    } ways[] = {
        {"double click on the chosen row",
         [](TSagyo_Denpyo_List_ForMeisaiForm* d) {
             TStringGrid* g = d->StringGrid1;
             for (int col : {4, 6}) {
                 const QPoint at = g->CellRect(col, 2).center();
                 QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
                 QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
                 if (!d->isVisible()) break;
             }
         }},
        {"取 込", [](TSagyo_Denpyo_List_ForMeisaiForm* d) { d->Get_SpeedButton->click(); }},
        {"Enter on the list",
         [](TSagyo_Denpyo_List_ForMeisaiForm* d) {
             d->StringGrid1->setFocus(Qt::MouseFocusReason);
             QTest::keyClick(d->StringGrid1, Qt::Key_Return);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        F f;
        f.Prepare("I", shr, {}, 12);
        f.FormActivate();
        f.show();
        QString ticksBefore, ticksAfterFirstClick;
        test::WhenModalIs<TSagyo_Denpyo_List_ForMeisaiForm>([&](TSagyo_Denpyo_List_ForMeisaiForm* d) {
            ShowMayInImportPicker(d);
            TStringGrid* list = d->StringGrid1;
            ASSERT_EQ(list->Cells(3, 2), "W40");
            // The slip chosen by a click on its date, its second item unticked.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(2, 2).center());
            ASSERT_EQ(d->StringGrid3->Cells(3, 2), "品2");
            QTest::mouseClick(d->StringGrid3->viewport(), Qt::LeftButton, {}, d->StringGrid3->CellRect(2, 2).center());
            ticksBefore = QString::number(d->StringGrid3->Objects(2, 1)) + QString::number(d->StringGrid3->Objects(2, 2));
            // A click on another cell of the same row keeps them.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(5, 2).center());
            ticksAfterFirstClick =
                QString::number(d->StringGrid3->Objects(2, 1)) + QString::number(d->StringGrid3->Objects(2, 2));
            way.take(d);
            QCoreApplication::processEvents();
            if (d->isVisible()) {
                ADD_FAILURE() << "the picker stayed open";
                d->reject();
            }
        });
        f.SagyoDenpyo_Btn->click();
        EXPECT_EQ(ticksBefore, "10");
        EXPECT_EQ(ticksAfterFirstClick, "10");
        EXPECT_EQ(f.SgyID, 40);
        EXPECT_EQ(f.StringGrid1->Cells(F::cHinmei, 1), "品1");
        EXPECT_EQ(f.StringGrid1->Cells(F::cHinmei, 2), "");
        f.Cancel_SpeedButton->hide();
    }
    EXPECT_TRUE(msgs.all.isEmpty()) << msgs.all.join("|").toStdString();
}

// Another work slip chosen shows its own items, all ticked again: what was
// unticked belongs to the slip it was unticked on.
TEST_F(MeisaiDenpyoInputTest, AnotherWorkSlipChosenShowsItsItemsTicked) {
    RecordingMessages msgs;
    AddWorkSlipsOfMayForKeys();
    F f;
    f.Prepare("I", shr, {}, 12);
    f.FormActivate();
    f.show();
    QStringList seen;
    test::WhenModalIs<TSagyo_Denpyo_List_ForMeisaiForm>([&](TSagyo_Denpyo_List_ForMeisaiForm* d) {
        ShowMayInImportPicker(d);
        TStringGrid* list = d->StringGrid1;
        TStringGrid* items = d->StringGrid3;
        // The first item's name, the ticks of a slip's two items.
        auto ticks = [&] {
            QString s = items->Cells(3, 1);
            if (items->Cells(3, 2) == "品2")
                s += ":" + QString::number(items->Objects(2, 1)) + QString::number(items->Objects(2, 2));
            seen << s;
        };
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(3, 2).center());
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->CellRect(2, 2).center());
        ticks();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(3, 1).center());
        ticks();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(4, 2).center());
        ticks();
        d->reject();
    });
    f.SagyoDenpyo_Btn->click();
    EXPECT_EQ(seen, (QStringList{"品1:10", "未設定", "品1:11"}));
    f.Cancel_SpeedButton->hide();
}
