// The worker ledger: the shared suites of the list, the commands and the
// entry form, then its own cases: the picker's single and multiple pick, the
// group list, the form's addressee, save with prices and the expected payment
// dates, and the pages.
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/TplButton.h"
#include "core/ui/VTFuncUI.h"
#include "core/dtSystem_Info.h"
#include "ledgers/dtMaster_Supplier.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include "ledgers/ui/LedgerPages.h"
#include "ledgers/ui/Master_Group_Main.h"
#include "ledgers/ui/Master_Supplier_Input.h"
#include "platform/ui/Shell.h"
#include "tests/core/ui/EntryFormSuite.h"
#include "tests/core/ui/ListFrameSuite.h"
#include "tests/support/GridMouse.h"
#include "tests/support/ModalHelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace dovra::test {
namespace {

void InsertWorker(int id, int keitai = 1, int group = 0, const QString& mail = {}) {
    db::Transaction tr(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    tr.start();
    q.setSQL(QStringLiteral("insert into MASTER_SUPPLIER(SM_ID, SM_CODE, SM_NAME, SM_KANA, SM_KEITAI_IKBN, SM_SMGID, "
                            "SM_TORIHIKIJOUKYOU_IKBN, SM_SHIHARAIYOTEIMM, SM_SHIHARAIYOTEIDD, SM_MAIL) values "
                            "(%1, '%1', '作業者%1', 'ｻｷﾞｮｳｼｬ', %2, %3, 1, '1', '99', '%4')")
                 .arg(id)
                 .arg(keitai)
                 .arg(group)
                 .arg(mail)
                 .toStdString());
    q.execute();
    tr.commit();
}

struct SupplierListTraits {
    using Frame = TFRM_WK_Book_SupplierMainFrame;
    static constexpr const char* kTable = "MASTER_SUPPLIER";
    static constexpr const char* kKey = "SM_ID";
    static void InsertRows(int n) {
        for (int i = 1; i <= n; ++i) InsertWorker(i);
    }
    static void InsertRow(int id) { InsertWorker(id); }
    using Form = TMaster_Supplier_InputForm;
    static int ShownRow(const Form* f) { return IdInName(f->SM_NAME_Edit); }
};

struct SupplierFormTraits {
    using Form = TMaster_Supplier_InputForm;
    static void InsertRow(int id) { InsertWorker(id); }
    static void Prepare(Form* f, const QString& mode, int id) { f->Prepare(mode, id); }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Supplier, ListFrameSuite, SupplierListTraits);
INSTANTIATE_TYPED_TEST_SUITE_P(Supplier, LedgerCommandSuite, SupplierListTraits);
INSTANTIATE_TYPED_TEST_SUITE_P(Supplier, EntryFormSuite, SupplierFormTraits);

namespace {

class SupplierLedgerUiTest : public DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        MyPCName = "PC-A";
        Exec("insert into MASTER_SUPPLIER_GROUP (SMG_ID, SMG_CODE, SMG_NAME, SMG_SORT) values (1, '1', '塗装班', 1)");
        InsertWorker(1, 1, 0);
        InsertWorker(2, 3, 1);
        InsertWorker(3, 4, 1);
    }
    void TearDown() override {
        if (form_) {
            form_->Cancel_SpeedButton->setVisible(false);
            form_->close();
            delete form_.data();
        }
        DataRootFixture::TearDown();
    }
    TMaster_Supplier_InputForm* OpenForm(const QString& mode, int id) {
        form_ = new TMaster_Supplier_InputForm;
        form_->Prepare(mode, id);
        form_->show();
        QApplication::processEvents();
        return form_;
    }
    static int RowOf(TStringGrid* g, int id) {
        for (int r = 1; r < g->RowCount(); ++r)
            if (g->Cells(0, r) == QString::number(id)) return r;
        return -1;
    }
    void AddGoods() {
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
             "(1, '1', '足場', 2, 0, 1234)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
             "(2, '2', '養生', 1, 0, 300)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
             "(10, '10', '清掃', 1, 0, 25)");
    }
    RecordingMessages msgs_;
    QPointer<TMaster_Supplier_InputForm> form_;
};

TEST_F(SupplierLedgerUiTest, PickerSingleTakesOneWorkerIntoTheRecordImage) {
    TMaster_Supplier_KensakuForm picker;
    picker.SetPickMode("only");
    picker.show();
    auto* k = picker.FRM_WK_Book_SupplierMainFrame_K;
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("作業者の検索"));
    EXPECT_EQ(k->SStringGrid->ColWidths(kSupColTick), 0);
    EXPECT_GT(k->SStringGrid->ColWidths(kSupColFax), 0);
    EXPECT_FALSE(k->Kensaku_Panel->isVisibleTo(k));  // ended workers are never picked
    EXPECT_EQ(k->GridSMG->Cells(1, 1), QStringLiteral("全て"));
    EXPECT_EQ(k->GridSMG->RowCount(), 4);  // 全て, row 0, 塗装班
    k->SStringGrid->SetRow(RowOf(k->SStringGrid, 2));
    k->Ref_SpeedButton->click();
    EXPECT_TRUE(Kensaku_SM_OK);
    EXPECT_EQ(dtMaster_Supplier.SM_ID, 2);
    EXPECT_EQ(dtMaster_Supplier.SM_NAME, QStringLiteral("作業者2"));
    EXPECT_FALSE(picker.isVisible());

    // Deleted meanwhile: reported, reloaded, nothing taken.
    picker.show();
    Exec("delete from MASTER_SUPPLIER where SM_ID = 3");
    k->SStringGrid->SetRow(RowOf(k->SStringGrid, 3));
    k->Ref_SpeedButton->click();
    EXPECT_FALSE(Kensaku_SM_OK);
    EXPECT_TRUE(msgs_.messages.contains(QStringLiteral("選択したデータは他のユーザーによって削除されました。")));
    picker.close();
    EXPECT_FALSE(Kensaku_SM_OK);
}

TEST_F(SupplierLedgerUiTest, PickerMultipleHandsOverTheTickedRowsInGridOrder) {
    QStringList ids, codes, names, classes;
    KensakuIDList = &ids;
    KensakuCodeList = &codes;
    KensakuNameList = &names;
    KensakuBunruiList = &classes;
    TMaster_Supplier_KensakuForm picker;
    picker.SetPickMode("dup");
    picker.show();
    auto* k = picker.FRM_WK_Book_SupplierMainFrame_K;
    EXPECT_EQ(k->SStringGrid->ColWidths(kSupColTick), 40);
    EXPECT_EQ(k->SStringGrid->ColWidths(kSupColFax), 0);
    // Nothing ticked.
    k->Ref_SpeedButton->click();
    EXPECT_EQ(msgs_.messages.value(0), QStringLiteral("取込データにチェックしてください。"));
    EXPECT_FALSE(Kensaku_SM_OK);
    // A header click ticks every row, a second one unticks them; then two rows ticked by clicks.
    emit k->SStringGrid->titleClicked(kSupColTick);
    emit k->SStringGrid->titleClicked(kSupColTick);
    emit k->SStringGrid->cellClicked(kSupColTick, RowOf(k->SStringGrid, 3));
    emit k->SStringGrid->cellClicked(kSupColTick, RowOf(k->SStringGrid, 1));
    k->Ref_SpeedButton->click();
    EXPECT_TRUE(Kensaku_SM_OK);
    EXPECT_EQ(ids, (QStringList{"1", "3"}));  // class order: 社員 before 仕入先
    EXPECT_EQ(codes, (QStringList{"1", "3"}));
    EXPECT_EQ(names, (QStringList{QStringLiteral("作業者1"), QStringLiteral("作業者3")}));
    EXPECT_EQ(classes, (QStringList{QStringLiteral("社員"), QStringLiteral("仕入先")}));
    EXPECT_FALSE(picker.isVisible());
    KensakuIDList = KensakuCodeList = KensakuNameList = KensakuBunruiList = nullptr;
}

TEST_F(SupplierLedgerUiTest, GroupRowAndClassChoiceFilterTheLedger) {
    TFRM_WK_Book_SupplierMainFrame f;
    f.resize(1100, 500);
    f.FormFieldClear("D");
    f.DataReadSet_SMG();
    f.show();
    f.SpeedButton_ALL->click();
    EXPECT_EQ(f.SStringGrid->RowCount(), 4);
    f.GridSMG->SetRow(3);  // 塗装班
    f.GridSMGSelect(3);
    EXPECT_EQ(f.SStringGrid->RowCount(), 3);
    EXPECT_EQ(f.Order, SupplierOrder::Group);
    EXPECT_GT(f.SStringGrid->ColWidths(kSupColGroup), 0);
    EXPECT_EQ(f.SStringGrid->ColWidths(kSupColKeitai), 0);
    f.ReloadCurrent();  // keeps the group
    EXPECT_EQ(f.SStringGrid->RowCount(), 3);
    // Class "協力会社" (index 2).
    emit f.Bunrui_ComboBox->activated(2);
    ASSERT_EQ(f.SStringGrid->RowCount(), 2);
    EXPECT_EQ(f.SStringGrid->Cells(0, 1), "2");
    // "--クリア--" lists everyone again.
    emit f.Bunrui_ComboBox->activated(4);
    EXPECT_EQ(f.SStringGrid->RowCount(), 4);
    // So do Delete and Backspace in the class box.
    for (Qt::Key k : {Qt::Key_Delete, Qt::Key_Backspace}) {
        emit f.Bunrui_ComboBox->activated(2);
        ASSERT_EQ(f.SStringGrid->RowCount(), 2);
        QTest::keyClick(f.Bunrui_ComboBox, k);
        EXPECT_EQ(f.SStringGrid->RowCount(), 4) << k;
        EXPECT_EQ(f.Bunrui_ComboBox->currentIndex(), -1) << k;
    }
    // Mail: the address travels percent-encoded.
    Exec("update MASTER_SUPPLIER set SM_MAIL = 'a@b.jp?cc=x@y.jp' where SM_ID = 1");
    f.SpeedButton_ALL->click();
    QString opened;
    auto prev = SetShellOpenHook([&](const QString& url) { opened = url; return true; });
    f.SStringGrid->SetRow(RowOf(f.SStringGrid, 1));
    f.Mail_SpeedButton->click();
    SetShellOpenHook(prev);
    EXPECT_EQ(opened, QStringLiteral("mailto:a@b.jp%3Fcc%3Dx@y.jp"));
}

// After the worker-group list (the pane's ･･･) closes, the group pane names
// what the list shows: the group chosen before, found again by its ID (the
// list form only looked at, or another group added before it), or "全て" with
// every worker once that group was deleted in the list form.
TEST_F(SupplierLedgerUiTest, TheGroupPaneAgreesWithTheListAfterTheGroupList) {
    Exec("insert into MASTER_SUPPLIER_GROUP (SMG_ID, SMG_CODE, SMG_NAME, SMG_SORT) values (2, '2', '空班', 2)");
    struct Case {
        const char* name;
        int group;               // chosen in the pane
        const char* inTheForm;   // done while the group list is open
        const char* paneName;    // the pane's selected row afterwards
        QStringList listed;      // the list's worker IDs afterwards, in order
    } const cases[] = {
        {"looked at only", 1, "", "塗装班", {"2", "3"}},
        {"a group added before it", 1,
         "insert into MASTER_SUPPLIER_GROUP (SMG_ID, SMG_CODE, SMG_NAME, SMG_SORT) values (3, '3', '足場班', 0)",
         "塗装班", {"2", "3"}},
        {"the chosen group deleted", 2, "delete from MASTER_SUPPLIER_GROUP where SMG_ID = 2", "全て", {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("delete from MASTER_SUPPLIER_GROUP where SMG_ID = 3");
        TFRM_WK_Book_SupplierMainFrame f;
        f.resize(1100, 500);
        f.FormFieldClear("D");
        f.DataReadSet_SMG();
        f.show();
        f.SpeedButton_ALL->click();
        const int row = RowOf(f.GridSMG, c.group);
        ASSERT_GT(row, 0);
        f.GridSMG->SetRow(row);  // the user's click on the group
        ASSERT_EQ(f.LastFilter, TFRM_WK_Book_SupplierMainFrame::Filter::Group);
        const QString inTheForm = QString::fromUtf8(c.inTheForm);
        test::WhenModalIs<TMaster_Supplier_GroupMainForm>([&](TMaster_Supplier_GroupMainForm* g) {
            if (!inTheForm.isEmpty()) Exec(inTheForm);
            g->close();
        });
        f.Grid_BitBtn->click();
        EXPECT_EQ(f.GridSMG->Cells(1, f.GridSMG->Row()), QString::fromUtf8(c.paneName));
        QStringList listed;
        for (int r = 1; r < f.SStringGrid->RowCount(); ++r) listed << f.SStringGrid->Cells(0, r);
        EXPECT_EQ(listed, c.listed);
    }
}

TEST_F(SupplierLedgerUiTest, DeleteIsCheckedAgainstPaymentsAndTakesThePricesAlong) {
    Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_GMGID) values (1, '1', 'x', 0)");
    Exec("insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID, SMT_TANKA) values (1, 1, 10)");
    Exec("insert into SHIHARAI (SHR_ID, SHR_SMID) values (9, 2)");
    TFRM_WK_Book_SupplierMainFrame f;
    f.FormFieldClear("D");
    f.DataReadSet_SMG();
    f.show();
    f.SpeedButton_ALL->click();
    f.SStringGrid->SetRow(RowOf(f.SStringGrid, 2));
    f.Delete_SpeedButton->click();
    ASSERT_EQ(msgs_.questions.value(0), QStringLiteral("「作業者2」を削除しますか？"));
    ASSERT_EQ(msgs_.messages.size(), 1);  // refused: a payment notice names the worker
    EXPECT_EQ(Scalar("select count(*) from MASTER_SUPPLIER where SM_ID = 2"), "1");
    f.SStringGrid->SetRow(RowOf(f.SStringGrid, 1));
    f.Delete_SpeedButton->click();
    EXPECT_EQ(msgs_.messages.size(), 1);
    EXPECT_EQ(Scalar("select count(*) from MASTER_SUPPLIER where SM_ID = 1"), "0");
    EXPECT_EQ(Scalar("select count(*) from MASTER_SUPPLIER_TANKA"), "0");
    EXPECT_EQ(RowOf(f.SStringGrid, 1), -1);
}

// In view mode the group's "･･･" is disabled: the pointer over it (where the
// worker was double-clicked in the list) neither lights it nor shows its
// hint. Once the form is editable it does both again.
TEST_F(SupplierLedgerUiTest, DisabledGroupButtonUnderThePointerIsNotLitInViewMode) {
    auto* f = OpenForm("R", 1);
    const auto enter = [](QWidget* w) {
        QEnterEvent in(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(w, &in);
    };
    const auto leave = [](QWidget* w) {
        QEvent out(QEvent::Leave);
        QApplication::sendEvent(w, &out);
    };
    ASSERT_FALSE(f->plButton2->isEnabled());
    enter(f->plButton2);
    EXPECT_EQ(f->plButton2->colorStart(), QColor(255, 255, 255));
    EXPECT_EQ(f->StatusText(1), "");
    leave(f->plButton2);

    f->Update_SpeedButton->click();
    RunUntil([&] { return f->LockGuard() && f->LockGuard()->held(); });
    ASSERT_TRUE(f->plButton2->isEnabled());
    enter(f->plButton2);
    EXPECT_EQ(f->plButton2->colorStart(), FocusColor());
    EXPECT_EQ(f->StatusText(1), QStringLiteral("作業者グループを検索して設定します。"));
    leave(f->plButton2);
    EXPECT_EQ(f->plButton2->colorStart(), QColor(255, 255, 255));
    EXPECT_EQ(f->StatusText(1), "");
}

TEST_F(SupplierLedgerUiTest, NewWorkerChecksInOrderDerivesAddresseeAndSaves) {
    auto* f = OpenForm("I", 0);
    EXPECT_EQ(f->Title_Label->text(), QStringLiteral("作業者台帳の新規登録"));
    EXPECT_EQ(f->SM_CODE_Edit->text(), QStringLiteral("新規登録中"));
    EXPECT_EQ(f->SM_KEITAI_IKBN_ComboBox->currentText(), QStringLiteral("社員"));
    EXPECT_FALSE(f->SpeedButton2->isVisibleTo(f));
    EXPECT_FALSE(f->SpeedButton3->isVisibleTo(f));
    f->Save_SpeedButtonClick();
    EXPECT_EQ(msgs_.messages.value(0), QStringLiteral("作業者の入力が必要です。"));
    f->SM_NAME_Edit->setText(QStringLiteral("A社"));
    f->SM_KEITAI_IKBN_ComboBox->setCurrentIndex(2);  // 協力会社
    EXPECT_EQ(f->SM_ATENA_Edit->text(), QStringLiteral("A社 御中"));
    f->SM_KEITAI_IKBN_ComboBox->setCurrentIndex(3);  // 仕入先
    EXPECT_EQ(f->SM_ATENA_Edit->text(), QString());
    f->SM_KEITAI_IKBN_ComboBox->setCurrentIndex(0);
    EXPECT_EQ(f->SM_ATENA_Edit->text(), QStringLiteral("A社 殿"));
    f->Save_SpeedButtonClick();
    EXPECT_EQ(msgs_.messages.value(1), QStringLiteral("カナ名の入力が必要です。"));
    f->SM_KANA_Edit->setText(QStringLiteral("エーシャ"));
    f->SMG_ID = 7;  // a group that another machine deleted
    f->Save_SpeedButtonClick();
    EXPECT_EQ(msgs_.messages.value(2), QStringLiteral("選択したグループは、他のユーザーによって削除されました。"));
    f->plButton3Click();
    LastID_SM = 0;
    f->Save_SpeedButtonClick();
    EXPECT_EQ(LastID_SM, 4);
    EXPECT_EQ(Scalar("select SM_KANA || '|' || SM_ATENA || '|' || SM_SHIMEBI from MASTER_SUPPLIER where SM_ID = 4"),
              QStringLiteral("ｴｰｼｬ|A社 殿|"));
    EXPECT_EQ(Scalar("select count(*) from MASTER_SUPPLIER_TANKA"), "0");  // a new worker gets no rows
}

TEST_F(SupplierLedgerUiTest, CopyTakesThePricesAndChangeRecomputesPaymentDates) {
    AddGoods();
    Exec("insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID, SMT_TANKA) values (2, 1, 1000)");
    Exec("insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID, SMT_TANKA) values (2, 2, 200)");
    Exec("insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID, SMT_TANKA) values (2, 10, 0)");
    auto* f = OpenForm("C", 2);
    EXPECT_EQ(f->Mode, EntryMode::Insert);
    EXPECT_EQ(f->PSM_ID, 0);
    EXPECT_EQ(f->NameLabel3->text(), QStringLiteral("◆ 新規登録中"));
    f->SM_NAME_Edit->setText(QStringLiteral("B社"));
    f->Save_SpeedButtonClick();
    ASSERT_EQ(LastID_SM, 4);
    EXPECT_EQ(Scalar("select count(*) from MASTER_SUPPLIER_TANKA where SMT_SMID = 4"), "2");
    EXPECT_EQ(Scalar("select cast(sum(SMT_TANKA) as integer) from MASTER_SUPPLIER_TANKA where SMT_SMID = 4"), "1200");

    // Change mode: the transfer day changed -> ShiharaiYoteiUpdate with the stored values.
    form_ = nullptr;
    QList<QStringList> calls;
    auto* g = OpenForm("U", 2);
    g->RecomputeFn = [&](int id, const QString& mm, const QString& dd) {
        calls << QStringList{QString::number(id), mm, dd};
        return true;
    };
    g->SM_SHIHARAI_YOTEI_DD_ComboBox->setEditText("10");
    g->Save_SpeedButtonClick();
    EXPECT_EQ(calls, (QList<QStringList>{{"2", "1", "10"}}));
}

TEST_F(SupplierLedgerUiTest, PricePageRateCopyFilterAndSave) {
    AddGoods();
    dtSystem_Info.SI_ROUNDING_URIAGE_IKBN = 2;
    Exec("insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID, SMT_TANKA) values (3, 10, 30)");
    auto* f = OpenForm("U", 1);
    f->ShowPage(1);
    TTankaPage* p = f->TabSheet2;
    ASSERT_TRUE(p->Started());
    ASSERT_EQ(p->StringGrid1->RowCount(), 4);
    p->Kakeme_Edit->setText("80");
    p->Rate_Btn->click();
    EXPECT_EQ(p->StringGrid1->Cells(4, 3), "988");  // 1234 x 80 %, rounded up (goods 1 is last in class order)
    // A filter change would drop typed prices: asked, and "No" keeps them and the filter.
    int asked = 0;
    p->AskDiscard = [&] { ++asked; return false; };
    p->KensakuWord_Edit->setCurrentIndex(1);  // 材料費
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(p->KensakuWord_Edit->currentIndex(), 0);
    EXPECT_EQ(p->StringGrid1->Cells(4, 3), "988");
    // Groups: the ID is the item's data.
    p->AskDiscard = [] { return true; };
    p->KensakuItem_ComboBox->setCurrentIndex(1);
    EXPECT_EQ(p->StringGrid1->Cells(1, 0), QStringLiteral("グループ"));
    EXPECT_EQ(p->KensakuWord_Edit->itemData(1).toInt(), 0);
    EXPECT_EQ(p->KensakuWord_Edit->itemText(1), QStringLiteral("未設定"));
    // Copy from worker 3, then save: one inserted row for goods 10.
    p->CopyFrom(3);
    f->Save_SpeedButtonClick();
    EXPECT_EQ(Scalar("select cast(SMT_TANKA as integer) from MASTER_SUPPLIER_TANKA where SMT_SMID = 1 and SMT_GMID = 10"),
              "30");
    EXPECT_EQ(Scalar("select count(*) from MASTER_SUPPLIER_TANKA where SMT_SMID = 1"), "1");
    // Numbers sort as numbers: code 10 after 2.
}

TEST_F(SupplierLedgerUiTest, PaymentsPageShowsMonthsAndWritesCsv) {
    Exec("insert into SHIHARAI (SHR_ID, SHR_SMID, SHR_SHIHARAIYM, SHR_MEISAI_KINGAKU_GOUKEI, SHR_ZEI_KINGAKU, "
         "SHR_SHIHARAI_KINGAKU) values (1, 2, '202503', 1000, 100, 1100)");
    Exec("insert into SHIHARAI (SHR_ID, SHR_SMID, SHR_SHIHARAIYM, SHR_MEISAI_KINGAKU_GOUKEI, SHR_ZEI_KINGAKU, "
         "SHR_SHIHARAI_KINGAKU) values (2, 2, '202506', 2000, 200, 2200)");
    Exec("update MASTER_SUPPLIER set SM_NAME = 'A/B' where SM_ID = 2");
    auto* f = OpenForm("R", 2);
    f->ShowPage(2);
    TSupplierPaymentsPage* p = f->TabSheet3;
    EXPECT_EQ(p->From_YM_ComboBox1->currentText(), "2025");
    EXPECT_EQ(p->From_YM_ComboBox2->currentText(), "03");
    EXPECT_EQ(p->To_YM_ComboBox2->currentText(), "06");
    ASSERT_EQ(p->StringGrid2->RowCount(), 6);
    EXPECT_EQ(p->StringGrid2->Cells(0, 5), QStringLiteral(" 合 計"));
    EXPECT_EQ(p->StringGrid2->Cells(3, 5), "3300");
    p->From_YM_ComboBox1->setEditText("20");  // an incomplete year empties the grid
    EXPECT_EQ(p->StringGrid2->RowCount(), 2);
    EXPECT_EQ(p->StringGrid2->Cells(0, 1), "");
    p->From_YM_ComboBox1->setEditText("2025");
    QString proposed;
    const QString path = QString::fromStdString((dir_.path() / "pay.csv").string());
    auto prev = SetPageSaveDialogHook([&](const QString& name) { proposed = name; return path; });
    p->SpeedButton4->click();
    SetPageSaveDialogHook(prev);
    EXPECT_EQ(proposed, QStringLiteral("支払先台帳_支払_A_B.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("\"\x94N\x8c\x8e\""));  // "年月" in the Windows code page
}

// The payments page in the running form: its buttons' hints in panel 1 of
// the status bar, cleared on leaving, and the width menu on its grid.
TEST_F(SupplierLedgerUiTest, PaymentsPageHintsInTheStatusBarAndTheWidthMenu) {
    Exec("insert into SHIHARAI (SHR_ID, SHR_SMID, SHR_SHIHARAIYM, SHR_MEISAI_KINGAKU_GOUKEI, SHR_ZEI_KINGAKU, "
         "SHR_SHIHARAI_KINGAKU) values (1, 2, '202503', 1000, 100, 1100)");
    const struct {
        const char* button;
        const char* hint;
    } hints[] = {{"SpeedButton4", "表示中の一覧をＣＳＶファイルに変換します。"},
                 {"SpeedButton6", "表示中の一覧を印刷します。"}};
    QStringList shown, left, items;
    int width = 0;
    WhenModalIs<TMaster_Supplier_InputForm>([&](TMaster_Supplier_InputForm* f) {
        f->ShowPage(2);
        QApplication::processEvents();
        TSupplierPaymentsPage* p = f->TabSheet3;
        for (const auto& h : hints) {
            auto* w = p->findChild<QWidget*>(h.button);
            ASSERT_NE(w, nullptr) << h.button;
            QEvent enter(QEvent::Enter), leave(QEvent::Leave);
            QApplication::sendEvent(w, &enter);
            shown << f->StatusText(1);
            QApplication::sendEvent(w, &leave);
            left << f->StatusText(1);
        }
        items = RightClickMenu(p->StringGrid2, 0, 1, QStringLiteral("拡張（×2）"));
        width = p->StringGrid2->ColWidths(0);
        f->close();
    });
    form_ = new TMaster_Supplier_InputForm;
    form_->Main(QStringLiteral("R"), 2);
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8(hints[0].hint), QString::fromUtf8(hints[1].hint)}));
    EXPECT_EQ(left, (QStringList{"", ""}));
    EXPECT_EQ(items, (QStringList{QStringLiteral("拡張（×1.5）"), QStringLiteral("拡張（×2）"),
                                  QStringLiteral("縮小（×0.5）")}));
    EXPECT_EQ(width, 310);
}

// Pictures of the worker form (new, and a worker with a group opened for a
// change): DOVRA_FORM_SHOT_DIR names the folder. Not a test; run it by hand
// with --gtest_also_run_disabled_tests.
TEST_F(SupplierLedgerUiTest, DISABLED_Screenshot) {
    const QString dir = qEnvironmentVariable("DOVRA_FORM_SHOT_DIR", QStringLiteral("/tmp"));
    auto* f = OpenForm("I", 0);
    f->grab().save(dir + "/supplier-form-new.png");
    f->Cancel_SpeedButton->setVisible(false);
    f->close();
    delete f;
    f = OpenForm("U", 2);
    f->grab().save(dir + "/supplier-form.png");
}

}  // namespace
}  // namespace dovra::test
