// The goods list and picker (groups, categories, partner prices, single and
// multiple pick, numeric sort), the goods input form (checks, group, code),
// its amounts page (sums, CSV) and the twin group lists and dialogs (add,
// rename, delete, order and its lock).
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"
#include "ledgers/dtMaster_Goods.h"
#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"
#include "ledgers/ui/Master_Goods_Input.h"
#include "ledgers/ui/Master_Group_Input.h"
#include "ledgers/ui/Master_Group_Main.h"
#include "core/ui/TplButton.h"
#include "platform/TextCodec.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/DrawnTexts.h"
#include "tests/support/GridMouse.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

namespace dovra {
namespace {

class GoodsScreensTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        MyPCName = "PC-A";
        Exec("insert into MASTER_GOODS_GROUP (GMG_ID, GMG_CODE, GMG_NAME, GMG_SORT) values (1, '', '資材', 2)");
        Exec("insert into MASTER_GOODS_GROUP (GMG_ID, GMG_CODE, GMG_NAME, GMG_SORT) values (2, '', '労務', 1)");
        Goods(1, "砂", 1, "1000");
        Goods(2, "石", 1, "200");
        Goods(3, "人工", 2, "15000");
        Goods(9, "鉄", 0, "30");
        Goods(10, "木", 2, "5");
        Exec("insert into MASTER_CUST (CM_ID, CM_CODE, CM_NAME, CM_TORIHIKIJOUKYOU_IKBN) values (7, '7', '山田建設', 1)");
        Exec("insert into MASTER_CUST_TANKA (CMT_CMID, CMT_GMID, CMT_TANKA) values (7, 1, 900)");
        Exec("insert into MASTER_CUST_TANKA (CMT_CMID, CMT_GMID, CMT_TANKA) values (7, 3, 14000)");
    }
    void TearDown() override {
        TListFrame::SetSaveDialogHook({});
        KensakuIDList = KensakuCodeList = KensakuNameList = KensakuTekiyouList = KensakuTaniList = nullptr;
        DataRootFixture::TearDown();
    }
    void Goods(int id, const char* name, int group, const char* price) {
        Exec(QStringLiteral("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_GMGID, GM_NAME, GM_TEKIYOU, GM_TANI, "
                            "GM_TANKA, GM_HAIBAN_IKBN, GM_BUNRUI_IKBN) values (%1, '%1', %2, '%3', '摘要%1', 'kg', %4, "
                            "1, 1)")
                 .arg(id)
                 .arg(group)
                 .arg(QString::fromUtf8(name), QLatin1String(price)));
    }
    static QStringList Column(TStringGrid* g, int col) {
        QStringList out;
        for (int r = 1; r < g->RowCount(); ++r) out << g->Cells(col, r);
        return out;
    }
    static int RowOf(TStringGrid* g, const QString& id) {
        for (int r = 1; r < g->RowCount(); ++r)
            if (g->Cells(0, r) == id) return r;
        return -1;
    }
    RecordingMessages msgs_;
};

// ---- list ---------------------------------------------------------------------------

TEST_F(GoodsScreensTest, GroupRowListsItsGoodsAndTheWordReturnsToEveryGroup) {
    TFRM_WK_Book_GoodsMainFrame f;
    f.resize(1100, 500);
    f.FormFieldClear("D");
    f.LoadAll();
    ASSERT_EQ(f.GridGMG->RowCount(), 5);  // "全て", row 0's group, then by order
    EXPECT_EQ(f.GridGMG->Cells(1, 3), QStringLiteral("労務"));
    EXPECT_EQ(f.GridGMG->Cells(1, 4), QStringLiteral("資材"));
    EXPECT_EQ(f.GridGMG->Cells(1, 1), QStringLiteral("全て"));
    EXPECT_EQ(f.GroupIdOfRow(1), -1);
    EXPECT_EQ(Column(f.SStringGrid, 0), (QStringList{"1", "2", "3", "9", "10"}));
    EXPECT_EQ(f.SStringGrid->ColWidths(kGoodsColGroup), 0);

    // Group "労務" (sort 1) is row 3: after row 0's group.
    const int row = [&] {
        for (int r = 1; r < f.GridGMG->RowCount(); ++r)
            if (f.GridGMG->Cells(1, r) == QStringLiteral("労務")) return r;
        return -1;
    }();
    ASSERT_GT(row, 0);
    EXPECT_EQ(f.GroupIdOfRow(row), 2);  // the row's data, not its text
    f.SelectGroupRow(row);
    EXPECT_TRUE(f.GroupMode);
    EXPECT_EQ(Column(f.SStringGrid, 0), (QStringList{"3", "10"}));
    EXPECT_GT(f.SStringGrid->ColWidths(kGoodsColGroup), 0);
    EXPECT_EQ(f.SStringGrid->ColWidths(kGoodsColBunrui), 0);

    f.KensakuItem_ComboBox->setCurrentIndex(int(GoodsSearch::Name));
    f.KensakuWord_Edit->setText(QStringLiteral("石"));
    test::RunUntil([&] { return !f.ReloadTimer->isActive(); });
    EXPECT_FALSE(f.GroupMode);
    EXPECT_EQ(Column(f.SStringGrid, 0), QStringList{"2"});

    f.KensakuWord_Edit->setText(QStringLiteral("銅"));
    test::RunUntil([&] { return !f.ReloadTimer->isActive(); });
    EXPECT_EQ(f.SStringGrid->Cells(kGoodsColName, 1), QStringLiteral("データはありません"));
}

// After the goods-group list (グループ登録) closes, the group pane names what
// the list shows: the group chosen before, found again by its ID, or "全て"
// with every group's goods once that group was deleted in the list form.
TEST_F(GoodsScreensTest, TheGroupPaneAgreesWithTheListAfterTheGroupList) {
    Exec("insert into MASTER_GOODS_GROUP (GMG_ID, GMG_CODE, GMG_NAME, GMG_SORT) values (3, '', '空', 3)");
    struct Case {
        const char* name;
        int group;               // chosen in the pane
        const char* inTheForm;   // done while the group list is open
        const char* paneName;    // the pane's selected row afterwards
        QStringList listed;      // the list's goods IDs afterwards, in order
    } const cases[] = {
        {"looked at only", 2, "", "労務", {"3", "10"}},
        {"the chosen group deleted", 3, "delete from MASTER_GOODS_GROUP where GMG_ID = 3", "全て",
         {"1", "2", "3", "9", "10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFRM_WK_Book_GoodsMainFrame f;
        f.resize(1100, 500);
        f.FormFieldClear("D");
        f.LoadAll();
        f.show();
        const int row = RowOf(f.GridGMG, QString::number(c.group));
        ASSERT_GT(row, 0);
        f.GridGMG->SetRow(row);  // the user's click on the group
        ASSERT_TRUE(f.GroupMode);
        const QString inTheForm = QString::fromUtf8(c.inTheForm);
        test::WhenModalIs<TMaster_Goods_GroupMainForm>([&](TMaster_Goods_GroupMainForm* g) {
            if (!inTheForm.isEmpty()) Exec(inTheForm);
            g->close();
        });
        f.Grid_BitBtn->click();
        EXPECT_EQ(f.GridGMG->Cells(1, f.GridGMG->Row()), QString::fromUtf8(c.paneName));
        EXPECT_EQ(Column(f.SStringGrid, 0), c.listed);
    }
}

TEST_F(GoodsScreensTest, CategoryChoiceAndClear) {
    Exec("update MASTER_GOODS set GM_BUNRUI_IKBN = 2 where GM_ID = 3");
    TFRM_WK_Book_GoodsMainFrame f;
    f.FormFieldClear("D");
    f.LoadAll();
    EXPECT_EQ(f.SearchIndex(), int(GoodsSearch::Bunrui));
    f.ChooseBunrui(1);  // 労務費
    EXPECT_EQ(Column(f.SStringGrid, 0), QStringList{"3"});
    f.ChooseBunrui(5);  // --クリア--
    EXPECT_EQ(f.Bunrui, 0);
    EXPECT_EQ(f.SStringGrid->RowCount(), 6);
}

// The goods ledger as the work area shows it, every item listed, with the
// focus in the 分類 box.
void ShowLedgerOnTheCategoryBox(TFRM_WK_Book_GoodsMainFrame& f) {
    f.resize(1100, 500);
    f.FormFieldClear("D");
    f.LoadAll();
    f.show();
    f.activateWindow();
    f.Bunrui_ComboBox->setFocus();
    QApplication::processEvents();
}

// The search box of 分類 is a pick list of the categories, in the goods
// ledger and in the goods picker alike: Down and Up choose the next and the
// previous category, whose goods are listed at once while the focus stays
// in the box; Enter goes into the list, on its first row.
TEST_F(GoodsScreensTest, CategoryBoxKeysAreAlikeInTheLedgerAndThePicker) {
    Exec("update MASTER_GOODS set GM_BUNRUI_IKBN = 2 where GM_ID in (3, 10)");
    // What each key leaves: the category shown, the goods listed, the focus and the list's row.
    auto drive = [](TFRM_WK_Book_GoodsMainFrame* f) {
        QStringList seen;
        const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return};
        for (Qt::Key k : keys) {
            QTest::keyClick(QApplication::focusWidget(), k);
            QApplication::processEvents();
            const QWidget* focus = QApplication::focusWidget();
            seen << QStringLiteral("%1 [%2] %3 %4")
                        .arg(f->Bunrui_ComboBox->currentText(), Column(f->SStringGrid, 0).join(','),
                             focus ? focus->objectName() : QStringLiteral("(none)"))
                        .arg(f->SStringGrid->Row());
        }
        return seen;
    };
    const QStringList expected{
        "材料費 [1,2,9] Bunrui_ComboBox 1",
        "労務費 [3,10] Bunrui_ComboBox 1",
        "材料費 [1,2,9] Bunrui_ComboBox 1",
        "材料費 [1,2,9] SStringGrid 1",
    };

    // The ledger in the work area.
    {
        TFRM_WK_Book_GoodsMainFrame f;
        ShowLedgerOnTheCategoryBox(f);
        ASSERT_EQ(QApplication::focusWidget(), f.Bunrui_ComboBox);
        EXPECT_EQ(drive(&f), expected);
    }
    // The picker of the slips' 品名 (several goods), opened as they open it.
    QString first;
    QStringList seen;
    test::WhenModalIs<TMaster_Goods_KensakuForm>([&](TMaster_Goods_KensakuForm* p) {
        QApplication::processEvents();
        const QWidget* focus = QApplication::focusWidget();
        first = focus ? focus->objectName() : QString();
        seen = drive(p->FRM_WK_Book_GoodsMainFrame_K);
        p->reject();
    });
    TGoodsPickLists picked;
    TMaster_Goods_KensakuForm picker;
    picker.Main(QStringLiteral("dup"), 0, 0);
    EXPECT_EQ(first, "Bunrui_ComboBox");
    EXPECT_EQ(seen, expected);
}

// Delete or Backspace in the 分類 box clears the category, as its
// "--クリア--" item does: every goods item is listed again (in category
// order, as after the "--クリア--" item).
TEST_F(GoodsScreensTest, DeleteOrBackspaceInTheCategoryBoxClearsTheChoice) {
    Exec("update MASTER_GOODS set GM_BUNRUI_IKBN = 2 where GM_ID in (3, 10)");
    TFRM_WK_Book_GoodsMainFrame f;
    ShowLedgerOnTheCategoryBox(f);
    ASSERT_EQ(QApplication::focusWidget(), f.Bunrui_ComboBox);
    QStringList seen;
    const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Delete, Qt::Key_Down, Qt::Key_Backspace};
    for (Qt::Key k : keys) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QApplication::processEvents();
        const QWidget* focus = QApplication::focusWidget();
        seen << QStringLiteral("%1 [%2] %3")
                    .arg(f.Bunrui_ComboBox->currentText(), Column(f.SStringGrid, 0).join(','),
                         focus ? focus->objectName() : QStringLiteral("(none)"));
    }
    EXPECT_EQ(seen, (QStringList{
                        "材料費 [1,2,9] Bunrui_ComboBox",
                        "労務費 [3,10] Bunrui_ComboBox",
                        " [1,2,9,3,10] Bunrui_ComboBox",
                        "材料費 [1,2,9] Bunrui_ComboBox",
                        " [1,2,9,3,10] Bunrui_ComboBox",
                    }));
}

TEST_F(GoodsScreensTest, PriceColumnSortsByValueAndCodeByNumber) {
    TFRM_WK_Book_GoodsMainFrame f;
    f.FormFieldClear("D");
    f.LoadAll();
    f.GridTitleClick(kGoodsColTanka);
    EXPECT_EQ(Column(f.SStringGrid, kGoodsColTanka), (QStringList{"5", "30", "200", "1000", "15000"}));
    f.GridTitleClick(kGoodsColTanka);
    EXPECT_EQ(Column(f.SStringGrid, kGoodsColTanka).first(), "15000");
    f.GridTitleClick(kGoodsColCode);
    EXPECT_EQ(Column(f.SStringGrid, kGoodsColCode), (QStringList{"1", "2", "3", "9", "10"}));
}

// ---- picker -------------------------------------------------------------------------

TEST_F(GoodsScreensTest, SinglePickHandsOverTheRowWithThePartnerPrices) {
    TMaster_Goods_KensakuForm p;
    p.Prepare("only", 1, 7);
    p.show();
    QApplication::processEvents();
    auto* f = p.FRM_WK_Book_GoodsMainFrame_K;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->SStringGrid->Cells(kGoodsColPartner, 0), QStringLiteral("設定単価"));
    EXPECT_EQ(f->SStringGrid->ColWidths(kGoodsColPartner), 80);
    EXPECT_EQ(f->SStringGrid->ColWidths(kGoodsColTick), 0);
    EXPECT_EQ(f->Name_Label->text(), QStringLiteral("設定単価：山田建設"));
    EXPECT_TRUE(f->CheckBox1->isVisibleTo(f));
    EXPECT_EQ(f->SStringGrid->Cells(kGoodsColPartner, RowOf(f->SStringGrid, "1")), "900");
    EXPECT_EQ(f->SStringGrid->Cells(kGoodsColPartner, RowOf(f->SStringGrid, "2")), "");

    f->CheckBox1->setChecked(true);
    EXPECT_EQ(Column(f->SStringGrid, 0), (QStringList{"1", "3"}));

    f->SStringGrid->SetRow(RowOf(f->SStringGrid, "3"));
    f->Ref_SpeedButton->click();
    EXPECT_TRUE(Kensaku_GM_OK);
    EXPECT_EQ(dtMaster_Goods.GM_ID, 3);
    EXPECT_EQ(dtMaster_Goods.GM_NAME, QStringLiteral("人工"));
    EXPECT_EQ(dtMaster_Goods.GM_TANI, "kg");
    EXPECT_FALSE(p.isVisible());

    // The next showing starts afresh.
    p.Prepare("only", 1, 8);
    p.show();
    QApplication::processEvents();
    EXPECT_FALSE(Kensaku_GM_OK);
    EXPECT_FALSE(f->CheckBox1->isChecked());
    EXPECT_EQ(f->Name_Label->text(), QStringLiteral("設定単価の登録がないため標準単価が適用されます。"));
    EXPECT_FALSE(f->CheckBox1->isVisibleTo(f));
    p.close();
}

TEST_F(GoodsScreensTest, MultiplePickAppendsTheTickedRowsTopToBottom) {
    TGoodsPickLists picked;
    picked.ids = {"x"};
    QStringList &ids = picked.ids, &codes = picked.codes, &names = picked.names, &tekiyou = picked.tekiyou,
                &tani = picked.tani;
    TMaster_Goods_KensakuForm p;
    p.Prepare("dup", 0, 0);
    p.show();
    QApplication::processEvents();
    auto* f = p.FRM_WK_Book_GoodsMainFrame_K;
    EXPECT_EQ(f->SStringGrid->ColWidths(kGoodsColTick), 40);
    EXPECT_EQ(f->SStringGrid->ColWidths(kGoodsColPartner), 0);
    EXPECT_TRUE(f->Name_Label->text().startsWith(QStringLiteral("取込時に作業者毎の設定単価")));

    // Nothing ticked: the picker stays open.
    f->Ref_SpeedButton->click();
    EXPECT_EQ(msgs_.messages, QStringList{QStringLiteral("取込データにチェックしてください。")});
    EXPECT_TRUE(p.isVisible());
    EXPECT_FALSE(Kensaku_GM_OK);

    // Tick all, then untick all, then tick two rows.
    f->GridTitleClick(kGoodsColTick);
    EXPECT_TRUE(f->Ticked(1) && f->Ticked(5));
    f->GridTitleClick(kGoodsColTick);
    EXPECT_FALSE(f->Ticked(1) || f->Ticked(5));
    f->SetTicked(RowOf(f->SStringGrid, "9"), true);
    f->SetTicked(RowOf(f->SStringGrid, "2"), true);
    f->Ref_SpeedButton->click();
    EXPECT_TRUE(Kensaku_GM_OK);
    EXPECT_EQ(ids, (QStringList{"x", "2", "9"}));
    EXPECT_EQ(codes, (QStringList{"2", "9"}));
    EXPECT_EQ(names, (QStringList{QStringLiteral("石"), QStringLiteral("鉄")}));
    EXPECT_EQ(tekiyou, (QStringList{QStringLiteral("摘要2"), QStringLiteral("摘要9")}));
    EXPECT_EQ(tani, (QStringList{"kg", "kg"}));
    EXPECT_FALSE(p.isVisible());
}

// The picker takes the main window's width even when a narrower form asks
// for it first: the partner-price column, the last one, stays in sight.
TEST_F(GoodsScreensTest, PickerTakesTheMainWindowsWidth) {
    QMainWindow main;
    main.resize(1350, 800);
    main.show();
    QWidget slipForm;
    slipForm.resize(1200, 700);
    TMaster_Goods_KensakuForm p(&slipForm);
    EXPECT_EQ(p.width(), 1350);
}

// The picker narrower than designed (fitted to a smaller screen): the name
// column gives up width, down to half of its 310, then the description (down
// to a quarter), so that 標準単価 and 設定単価 stay in view while one chooses;
// as wide as designed every column keeps its width. The other columns of a single pick
// with customer prices in category mode: コード 60, 分類 80, 標準単価 100,
// 設定単価 80.
TEST_F(GoodsScreensTest, NarrowPickerKeepsThePricesInViewAndTheNameGivesUpTheWidth) {
    TMaster_Goods_KensakuForm p;
    p.Prepare("only", 1, 7);
    p.show();
    QApplication::processEvents();
    auto* f = p.FRM_WK_Book_GoodsMainFrame_K;
    ASSERT_NE(f, nullptr);
    TStringGrid* g = f->SStringGrid;
    struct Case {
        const char* name;
        int width;           // of the picker
        int nameWidth;       // -1: the view's width less 630 (the others at their design)
        int tekiyouWidth;    // -1: the view's width less 475 (the name at 155)
    } const cases[] = {
        {"as designed", 1350, 310, 310},
        {"the name gives", 1150, -1, 310},
        {"the name at half, then the description", 1000, 155, -1},
        {"the description below half", 850, 155, -1},
        {"as designed again", 1350, 310, 310},
    };
    for (const Case& c : cases) {
        p.resize(c.width, 640);
        QApplication::processEvents();
        const int room = g->viewport()->width();
        EXPECT_EQ(g->ColWidths(kGoodsColName), c.nameWidth >= 0 ? c.nameWidth : room - 630) << c.name;
        EXPECT_EQ(g->ColWidths(kGoodsColTekiyou), c.tekiyouWidth >= 0 ? c.tekiyouWidth : room - 475) << c.name;
        for (int col : {kGoodsColTanka, kGoodsColPartner}) {
            EXPECT_GE(g->columnViewportPosition(col), 0) << c.name << " column " << col;
            EXPECT_LE(g->columnViewportPosition(col) + g->columnWidth(col), room) << c.name << " column " << col;
        }
    }
    // A column the user widened stays so when the list reloads.
    p.resize(1150, 640);
    QApplication::processEvents();
    g->SetColWidths(kGoodsColName, 400);
    f->CheckBox1->setChecked(true);
    EXPECT_EQ(g->ColWidths(kGoodsColName), 400);
    p.close();
}

TEST_F(GoodsScreensTest, PickerAndLedgerKeepTheirOwnState) {
    TFRM_WK_Book_GoodsMainFrame ledger;
    ledger.FormFieldClear("D");
    ledger.LoadAll();
    ledger.SelectGroupRow(3);
    TMaster_Goods_KensakuForm p;
    p.Prepare("only", 0, 0);
    p.show();
    QApplication::processEvents();
    p.FRM_WK_Book_GoodsMainFrame_K->Ref_SpeedButton->click();
    EXPECT_TRUE(Kensaku_GM_OK);
    EXPECT_TRUE(ledger.GroupMode);
    EXPECT_EQ(ledger.SelectedGroupRow, 3);
}

// ---- input form ---------------------------------------------------------------------

class GoodsFormTest : public GoodsScreensTest {
protected:
    void TearDown() override {
        if (f_) {
            f_->Cancel_SpeedButton->setVisible(false);
            f_->close();
            QApplication::processEvents();
            delete f_.data();
        }
        TMaster_Goods_InputForm::SetToday({});
        GoodsScreensTest::TearDown();
    }
    TMaster_Goods_InputForm* Open(const QString& mode, int id) {
        f_ = new TMaster_Goods_InputForm;
        f_->Prepare(mode, id);
        f_->show();
        QApplication::processEvents();
        return f_;
    }
    QPointer<TMaster_Goods_InputForm> f_;
};

TEST_F(GoodsFormTest, NewItemDefaultsChecksAndSaveWithTheChosenGroup) {
    auto* f = Open("I", 0);
    EXPECT_EQ(f->GM_CODE_Edit->text(), QStringLiteral("新規登録中"));
    EXPECT_EQ(f->GM_BUNRUI_IKBN_ComboBox->currentText(), QStringLiteral("その他"));
    EXPECT_EQ(f->GM_HAIBAN_IKBN_ComboBox->currentText(), QStringLiteral("取扱中"));
    EXPECT_FALSE(f->SpeedButton2->isEnabled());

    f->Save_SpeedButton->click();
    EXPECT_EQ(msgs_.messages.value(0), QStringLiteral("品名の入力が必要です。"));
    f->GM_NAME_Edit->setText(QStringLiteral("合板"));
    f->GM_TANKA_Edit->setText(QStringLiteral("1,2a"));
    f->Save_SpeedButton->click();
    EXPECT_EQ(msgs_.messages.value(1), QStringLiteral("標準単価は半角数値のみ有効です。"));

    // The group list opens over the form; 労務 is taken from it.
    test::WhenModalIs<TMaster_Goods_GroupMainForm>(
        [](TMaster_Goods_GroupMainForm* g) {
            ASSERT_TRUE(g->SelectRowByID(2));
            g->Ref_SpeedButton->click();
        },
        [](TMaster_Goods_GroupMainForm* g) { return g->SStringGrid->RowCount() > 2; });
    f->plButton5->click();
    EXPECT_EQ(f->GM_GMGID_Edit->text(), QStringLiteral("労務"));
    EXPECT_EQ(f->GroupID, 2);
    f->GM_TANKA_Edit->setText(QStringLiteral("1,500"));
    LastID_GM = 0;
    f->Save_SpeedButton->click();
    EXPECT_EQ(LastID_GM, 11);
    EXPECT_EQ(Scalar("select GM_CODE || '/' || GM_GMGID || '/' || GM_TANKA || '/' || GM_BUNRUI_IKBN from "
                     "MASTER_GOODS where GM_ID = 11"),
              "11/2/1500.0000/5");
    EXPECT_EQ(msgs_.notices, QStringList{kMsgSaved});
}

// The standard price: its own hint, 9 characters typed with the separators
// stripped while typing, and the largest price (999,999,998; 999,999,999
// stands for "no number") shown whole and saved unchanged by an edit from
// the goods list.
TEST_F(GoodsFormTest, PriceOfNineDigitsFromTheListIsShownTypedAndSavedWhole) {
    Exec("update MASTER_GOODS set GM_TANKA = 999999998 where GM_ID = 9");
    TFRM_WK_Book_GoodsMainFrame frame;
    frame.resize(900, 420);
    frame.FormFieldClear("D");
    frame.show();
    frame.LoadAll();
    frame.SStringGrid->SetRow(RowOf(frame.SStringGrid, "9"));
    ASSERT_EQ(frame.CurrentID(), 9);
    QString shown, typing, hint;
    bool opened = false;
    test::WhenModal([&](QWidget* w) {
        auto* f = qobject_cast<TMaster_Goods_InputForm*>(w);
        if (!f) {
            w->close();
            return;
        }
        opened = true;
        shown = f->GM_TANKA_Edit->text();
        QTest::keyClick(f, Qt::Key_F2);
        test::RunUntil([&] { return f->LockGuard() && f->LockGuard()->held(); });
        f->GM_TANKA_Edit->setFocus();
        hint = f->StatusText(0);
        f->GM_TANKA_Edit->end(false);
        QTest::keyClicks(f->GM_TANKA_Edit, "12");  // already 9 digits
        typing = f->GM_TANKA_Edit->text();
        QTest::keyClick(f, Qt::Key_F5);
        if (f->isVisible()) {
            ADD_FAILURE() << "not saved: " << msgs_.all.join(" / ").toStdString();
            f->Cancel_SpeedButton->setVisible(false);
            f->close();
        }
    });
    frame.Update_SpeedButton->click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(shown, "999,999,998");
    EXPECT_EQ(hint, "単価：9桁（数値）");
    EXPECT_EQ(typing, "999999998");
    EXPECT_EQ(Scalar("select cast(GM_TANKA as bigint) from MASTER_GOODS where GM_ID = 9"), "999999998");
}

// The standard price left formats the same whether its digits were typed in
// half width or pasted in full width.
TEST_F(GoodsFormTest, PriceLeftIsShownWithSeparatorsAlsoFromFullWidthDigits) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"17500", "17,500"},
        {"１７５００", "17,500"},
        {"１，２３４．５", "1,234.5"},
        {"－３０００", "-3,000"},
    };
    auto* f = Open("I", 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f->GM_TANKA_Edit->setFocus();
        QApplication::processEvents();
        f->GM_TANKA_Edit->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(f->GM_TANKA_Edit, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_FALSE(f->GM_TANKA_Edit->hasFocus());
        EXPECT_EQ(f->GM_TANKA_Edit->text().toStdString(), c.shown);
    }
}

TEST_F(GoodsFormTest, EditThenTheRealGroupListTakesAGroup) {
    auto* f = Open("R", 9);
    f->Update_SpeedButton->click();
    ASSERT_EQ(f->Mode, EntryMode::Update);
    QTimer::singleShot(100, [] {
        auto* list = qobject_cast<TMaster_Group_MainForm*>(QApplication::activeModalWidget());
        ASSERT_NE(list, nullptr);
        list->SelectRowByID(1);
        list->Ref_SpeedButton->click();
    });
    f->plButton5->click();
    EXPECT_EQ(f->GroupID, 1);
    EXPECT_EQ(f->GM_GMGID_Edit->text(), QStringLiteral("資材"));
}

// The group "･･･" pressed with the mouse: the group list opens over it and
// the pointer goes on into the list, where a group is taken. Back in the
// form the button is no longer lit, as though it still had the pointer or
// the focus beside the field that has it; the pointer back over it lights it.
// The pointer comes over the button as on X11 after an earlier picker closed
// under the pointer: told to the button, while Qt does not count the form's
// window as the one with the pointer, so that opening the list tells the
// button no leave.
TEST_F(GoodsFormTest, TheGroupButtonIsNotLitOnceItsListHasClosed) {
    // White and silver at rest, peach (RGB 252,232,209) lit.
    const auto colours = [](const TplButton* b) {
        return (b->colorStart().name() + ' ' + b->colorEnd().name()).toStdString();
    };
    auto* f = Open("I", 0);
    auto* b = qobject_cast<TplButton*>(f->plButton5);
    ASSERT_NE(b, nullptr);
    b->setAttribute(Qt::WA_UnderMouse);
    const QPointF inside(5, 5);
    QEnterEvent enter(inside, inside, b->mapToGlobal(inside));
    QApplication::sendEvent(b, &enter);
    ASSERT_EQ(colours(b), "#fce8d1 #fce8d1");
    test::WhenModalIs<TMaster_Goods_GroupMainForm>(
        [](TMaster_Goods_GroupMainForm* g) {
            QTest::mouseMove(g->SStringGrid->viewport());
            ASSERT_TRUE(g->SelectRowByID(1));
            g->Ref_SpeedButton->click();
        },
        [](TMaster_Goods_GroupMainForm* g) { return g->SStringGrid->RowCount() > 2; });
    QTest::mouseClick(b, Qt::LeftButton);
    test::FlushDeletes();
    EXPECT_EQ(f->GroupID, 1);
    EXPECT_FALSE(b->hasFocus());
    EXPECT_FALSE(b->underMouse());
    EXPECT_EQ(colours(b), "#ffffff #c0c0c0");
    QTest::mouseMove(b);
    EXPECT_EQ(colours(b), "#fce8d1 #fce8d1");
}

TEST_F(GoodsFormTest, GroupDeletedMeanwhileIsReportedAndCancelClearsTheGroup) {
    auto* f = Open("I", 0);
    f->GM_NAME_Edit->setText(QStringLiteral("合板"));
    test::WhenModalIs<TMaster_Goods_GroupMainForm>(
        [](TMaster_Goods_GroupMainForm* g) {
            ASSERT_TRUE(g->SelectRowByID(1));
            g->Ref_SpeedButton->click();
        },
        [](TMaster_Goods_GroupMainForm* g) { return g->SStringGrid->RowCount() > 2; });
    f->plButton5->click();
    Exec("update MASTER_GOODS set GM_GMGID = 0 where GM_GMGID = 1");
    Exec("delete from MASTER_GOODS_GROUP where GMG_ID = 1");
    f->Save_SpeedButton->click();
    EXPECT_EQ(msgs_.messages,
              QStringList{QStringLiteral("選択したグループは、他のユーザーによって削除されました。")});
    f->plButton3->click();
    EXPECT_EQ(f->GroupID, 0);
    EXPECT_TRUE(f->GM_GMGID_Edit->text().isEmpty());
}

TEST_F(GoodsFormTest, CopyKeepsTheSourceAndSavesANewRow) {
    auto* f = Open("C", 3);
    EXPECT_EQ(f->Mode, EntryMode::Insert);
    EXPECT_EQ(f->GM_CODE_Edit->text(), QStringLiteral("新規登録中"));
    EXPECT_EQ(f->GM_GMGID_Edit->text(), QStringLiteral("労務"));
    EXPECT_EQ(f->GM_TANKA_Edit->text(), QStringLiteral("15,000"));
    LastID_GM = 0;
    f->Save_SpeedButton->click();
    EXPECT_EQ(LastID_GM, 11);
    EXPECT_EQ(Scalar("select GM_NAME || '/' || GM_GMGID || '/' || GM_TEKIYOU from MASTER_GOODS where GM_ID = 11"),
              QStringLiteral("人工/2/摘要3"));
}

TEST_F(GoodsFormTest, AmountsPageSumsCsvAndNameOfTheFile) {
    Exec("insert into SEIKYU (SEI_ID, SEI_SEIKYUYM) values (1, '202403')");
    Exec("insert into SEIKYU (SEI_ID, SEI_SEIKYUYM) values (2, '202405')");
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_GMCODE, URI_SGYID, URI_KMID, URI_KINGAKU) values (1, 1, '3', 0, 0, 1200)");
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_GMCODE, URI_SGYID, URI_KMID, URI_KINGAKU) values (2, 1, '3', 0, 0, 300)");
    Exec("update MASTER_GOODS set GM_NAME = '人/工' where GM_ID = 3");
    TMaster_Goods_InputForm::SetToday("2026/12/14");
    auto* f = Open("R", 3);
    ASSERT_TRUE(f->SpeedButton2->isEnabled());
    f->SpeedButton2->click();
    EXPECT_EQ(f->From_YM_ComboBox1->currentText(), "2024");
    EXPECT_EQ(f->From_YM_ComboBox2->currentText(), "03");
    EXPECT_EQ(f->To_YM_ComboBox2->currentText(), "05");
    EXPECT_EQ(Column(f->StringGrid2, 0), (QStringList{"2024/03", "2024/04", "2024/05", " 合 計"}));
    EXPECT_EQ(Column(f->StringGrid2, 1), (QStringList{"1200", "0", "300", "1500"}));
    f->From_YM_ComboBox2->setEditText("6");  // from after to: empty
    EXPECT_EQ(Column(f->StringGrid2, 0), QStringList{""});
    f->From_YM_ComboBox2->setEditText("4");

    QString proposed;
    const QString path = root() + "/amounts.csv";
    TListFrame::SetSaveDialogHook([&](const QString& name) {
        proposed = name;
        return path;
    });
    f->SpeedButton7->click();
    EXPECT_EQ(proposed, QStringLiteral("品名台帳_売上支払_人_工.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(FromCp932(file.readAll()), QStringLiteral("\"年月\",\"売上金額\"\r\n\"2024/04\",\"0\"\r\n\"2024/05\",\"300\"\r\n"
                                                        "\" 合 計\",\"300\"\r\n"));
}

// The period the page opens on comes from the data with two-digit months,
// as the printed ledger shows them ("2007年08月～2026年07月"), the month
// lists following them; the captions are centred and the grid has the width
// menu.
TEST_F(GoodsFormTest, AmountsPageOpensOnTwoDigitMonthsWithCentredCaptionsAndTheWidthMenu) {
    Exec("insert into SEIKYU (SEI_ID, SEI_SEIKYUYM) values (1, '200708')");
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_GMCODE, URI_SGYID, URI_KMID, URI_KINGAKU) values (1, 1, '3', 0, 0, 1200)");
    Exec("insert into SHIHARAI (SHR_ID, SHR_SMID, SHR_SHIHARAIYM) values (1, 1, '202607')");
    Exec("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_KMID, MEI_GMCODE, MEI_KINGAKU) values (1, 1, 0, '3', 500)");
    TMaster_Goods_InputForm::SetToday("2026/12/14");
    QStringList boxes, months, captions, menuItems;
    QList<int> monthIndexes, width;
    QList<double> offCentre;
    test::WhenModalIs<TMaster_Goods_InputForm>([&](TMaster_Goods_InputForm* f) {
        f->SpeedButton2->click();
        QApplication::processEvents();
        for (QComboBox* c : {f->From_YM_ComboBox1, f->From_YM_ComboBox2, f->To_YM_ComboBox1, f->To_YM_ComboBox2})
            boxes << c->currentText();
        monthIndexes << f->From_YM_ComboBox2->currentIndex() << f->To_YM_ComboBox2->currentIndex();
        TStringGrid* g = f->StringGrid2;
        months << g->Cells(0, 1) << g->Cells(0, g->RowCount() - 2);
        QHeaderView* h = g->horizontalHeader();
        test::TextRecorder rec(h->width(), h->height());
        h->render(&rec);
        for (const test::DrawnText& t : rec.texts) {
            const int col = t.text == QStringLiteral("年月") ? 0 : t.text == QStringLiteral("売上金額") ? 1 : -1;
            if (col < 0) continue;
            captions << t.text;
            offCentre << t.box.center().x() - (h->sectionViewportPosition(col) + h->sectionSize(col) / 2.0);
        }
        width << g->ColWidths(0);
        menuItems = test::RightClickMenu(g, 0, 1, QStringLiteral("拡張（×1.5）"));
        width << g->ColWidths(0);
        f->close();
    });
    f_ = new TMaster_Goods_InputForm;
    f_->Main(QStringLiteral("R"), 3);
    EXPECT_EQ(boxes, (QStringList{"2007", "08", "2026", "07"}));
    EXPECT_EQ(monthIndexes, (QList<int>{7, 6}));  // items "8" and "7"
    EXPECT_EQ(months, (QStringList{"2007/08", "2026/07"}));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("年月"), QStringLiteral("売上金額")}));
    for (double off : offCentre) EXPECT_LE(std::abs(off), 3.0);
    EXPECT_EQ(menuItems, (QStringList{QStringLiteral("拡張（×1.5）"), QStringLiteral("拡張（×2）"),
                                      QStringLiteral("縮小（×0.5）")}));
    EXPECT_EQ(width, (QList<int>{130, 195}));
}

// ---- group lists and dialogs ----------------------------------------------------------

class GroupListTest : public GoodsScreensTest {
protected:
    void TearDown() override {
        if (f_) {
            f_->OrderChanged = false;
            f_->close();
            delete f_.data();
        }
        GoodsScreensTest::TearDown();
    }
    TMaster_Group_MainForm* Open(bool goods, int groupId) {
        if (goods) f_ = new TMaster_Goods_GroupMainForm;
        else f_ = new TMaster_Supplier_GroupMainForm;
        f_->Prepare(groupId);
        f_->show();
        QApplication::processEvents();
        test::RunUntil(
            [&] { return Scalar("select count(*) from HAITA where HAI_PC_NAME = 'PC-A'") != "0" || f_->wHaitaBool; });
        return f_;
    }
    QPointer<TMaster_Group_MainForm> f_;
};

// The ways a user leaves a group list.
struct WayOut {
    const char* name;
    std::function<void(QDialog*)> close;
};
const WayOut kWaysOut[] = {
    {"close box", [](QDialog* d) { d->close(); }},
    {"Escape", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
};

TEST_F(GroupListTest, ReorderAndSaveOnCloseUnderTheOrderLock) {
    auto* f = Open(true, 1);
    EXPECT_EQ(Column(f->SStringGrid, 2), (QStringList{QStringLiteral("労務"), QStringLiteral("資材")}));
    EXPECT_EQ(f->CurrentID(), 1);  // the opener's group
    EXPECT_EQ(Scalar("select HAI_PROCESS || '/' || HAI_TARGET_CODE from HAITA"), "Goods_G_Sort/1");
    f->MoveRow("fullup");
    msgs_.answers = {true};
    f->close();
    EXPECT_EQ(msgs_.questions, QStringList{QStringLiteral("並び順の変更を保存しますか？")});
    EXPECT_EQ(Scalar("select list(GMG_ID || ':' || GMG_SORT, ',') from (select * from MASTER_GOODS_GROUP where "
                     "GMG_ID > 0 order by GMG_ID)"),
              "1:1,2:2");
    EXPECT_EQ(Scalar("select count(*) from HAITA"), "0");
}

TEST_F(GroupListTest, NoKeepsTheOldOrderAndAnotherMachinesLockStopsReordering) {
    auto* f = Open(true, 0);
    f->MoveRow("down");
    msgs_.answers = {false};
    f->close();
    EXPECT_EQ(Scalar("select GMG_SORT from MASTER_GOODS_GROUP where GMG_ID = 2"), "1");
    delete f_.data();

    ASSERT_TRUE(HAITA_Lock(kHAI_Goods_G_Sort, "1", "PC-B"));
    msgs_.messages.clear();
    msgs_.questions.clear();
    f = Open(true, 0);
    EXPECT_TRUE(f->wHaitaBool);
    EXPECT_EQ(msgs_.messages, QStringList{HAITA_MsgSort("PC-B")});
    EXPECT_FALSE(f->UpBitBtn->isEnabled());
    f->MoveRow("down");
    f->close();
    EXPECT_TRUE(msgs_.questions.isEmpty());
}

// The form is freed only once control is back in the event loop; until then
// a closed form must hold no order lock, however it was closed, and one
// closed before it took the lock must not take it afterwards (the next list
// opened would find it held by this machine).
TEST_F(GroupListTest, AClosedFormHoldsNoOrderLock) {
    for (const WayOut& c : kWaysOut) {
        SCOPED_TRACE(c.name);
        auto* f = Open(false, 0);
        ASSERT_EQ(Scalar("select HAI_PROCESS || '/' || HAI_PC_NAME from HAITA"), "Supplier_G_Sort/PC-A");
        f->setAttribute(Qt::WA_DeleteOnClose, false);  // as while its free is still pending
        c.close(f);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(Scalar("select count(*) from HAITA"), "0");
        delete f_.data();
    }

    f_ = new TMaster_Supplier_GroupMainForm;
    f_->setAttribute(Qt::WA_DeleteOnClose, false);
    f_->Prepare(0);
    f_->show();
    f_->close();  // before the lock was taken
    QTest::qWait(150);
    EXPECT_EQ(Scalar("select count(*) from HAITA"), "0");
    delete f_.data();

    Open(false, 0);
    EXPECT_FALSE(f_->wHaitaBool);
    EXPECT_TRUE(msgs_.messages.isEmpty()) << msgs_.messages.join(" / ").toStdString();
}

// However the list is left, a changed order is asked about once, and Yes
// stores it; Escape used to close without the question and lose the order.
TEST_F(GroupListTest, EveryWayOutAsksOnceAboutAChangedOrder) {
    for (const WayOut& c : kWaysOut) {
        SCOPED_TRACE(c.name);
        Exec("update MASTER_GOODS_GROUP set GMG_SORT = GMG_ID where GMG_ID > 0");
        msgs_.questions.clear();
        auto* f = Open(true, 2);
        f->MoveRow("fullup");
        msgs_.answers = {true};
        c.close(f);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(msgs_.questions, QStringList{QStringLiteral("並び順の変更を保存しますか？")});
        EXPECT_EQ(Scalar("select list(GMG_ID || ':' || GMG_SORT, ',') from (select * from MASTER_GOODS_GROUP where "
                         "GMG_ID > 0 order by GMG_ID)"),
                  "1:2,2:1");
        delete f_.data();
    }
}

// The search word reloads the list: a changed order is asked about first.
// A list narrowed by the word shares out the numbers its groups had, so
// the groups not shown keep theirs; numbering it 1, 2 ... gave two groups
// one number.
TEST_F(GroupListTest, TheSearchWordNeitherLosesAMoveNorNumbersTwoGroupsAlike) {
    Exec("insert into MASTER_GOODS_GROUP (GMG_ID, GMG_NAME, GMG_SORT) values (3, '鉄骨', 3)");
    Exec("insert into MASTER_GOODS_GROUP (GMG_ID, GMG_NAME, GMG_SORT) values (4, '鉄筋', 4)");
    Exec("update MASTER_GOODS_GROUP set GMG_SORT = GMG_ID where GMG_ID > 0");
    const char* order =
        "select list(GMG_ID || ':' || GMG_SORT, ',') from (select * from MASTER_GOODS_GROUP where GMG_ID > 0 "
        "order by GMG_ID)";
    auto* f = Open(true, 4);
    f->MoveRow("fullup");
    msgs_.answers = {true};
    f->KensakuWord_Edit->setText(QStringLiteral("鉄"));
    EXPECT_EQ(msgs_.questions, QStringList{QStringLiteral("並び順の変更を保存しますか？")});
    EXPECT_EQ(Scalar(order), "1:2,2:3,3:4,4:1");
    EXPECT_EQ(Column(f->SStringGrid, 2), (QStringList{QStringLiteral("鉄筋"), QStringLiteral("鉄骨")}));

    msgs_.questions.clear();
    f->SelectRowByID(3);
    f->MoveRow("fullup");
    msgs_.answers = {true};
    f->close();
    EXPECT_EQ(msgs_.questions, QStringList{QStringLiteral("並び順の変更を保存しますか？")});
    EXPECT_EQ(Scalar(order), "1:2,2:3,3:1,4:4");
}

// Enter on a row takes it, as a double click does.
TEST_F(GroupListTest, EnterOnARowTakesIt) {
    auto* f = Open(true, 0);
    f->SelectRowByID(2);
    f->SStringGrid->setFocus();
    QTest::keyClick(f->SStringGrid, Qt::Key_Return);
    EXPECT_EQ(SelectedGMG_ID, 2);
    EXPECT_EQ(SelectedGMG_NAME, QStringLiteral("労務"));
    EXPECT_FALSE(f->isVisible());
}

TEST_F(GroupListTest, TakeFromTheFormAndListOnlyFromTheGoodsList) {
    auto* f = Open(true, 0);
    EXPECT_TRUE(f->Ref_SpeedButton->isEnabled());
    f->SelectRowByID(1);
    f->Ref_SpeedButton->click();
    EXPECT_EQ(SelectedGMG_ID, 1);
    EXPECT_EQ(SelectedGMG_NAME, QStringLiteral("資材"));
    EXPECT_FALSE(f->isVisible());
    delete f_.data();

    f = Open(true, kGroupListOnly);
    EXPECT_FALSE(f->Ref_SpeedButton->isEnabled());
    QStringList opened;
    test::WhenModalIs<TMaster_Goods_Group_InputForm>([&](TMaster_Goods_Group_InputForm* d) {
        opened << d->windowTitle() << d->GMG_NAME_Edit->text();
        d->close();
    });
    f->SelectRowByID(2);
    emit f->SStringGrid->cellDoubleClicked(2, f->SStringGrid->Row());
    // The group's own dialog, for changing the row's name.
    EXPECT_EQ(opened, (QStringList{"品名　グループの編集", "労務"}));
    EXPECT_EQ(SelectedGMG_ID, 0);

    f->KensakuWord_Edit->setText(QStringLiteral("鉄"));
    EXPECT_EQ(f->SStringGrid->Cells(2, 1), QStringLiteral("データはありません"));
    f->Ref_SpeedButton->setEnabled(true);
    f->Ref_SpeedButton->click();
    EXPECT_EQ(SelectedGMG_ID, 0);
}

TEST_F(GroupListTest, DeleteRefusedWhileUsedOrEditedElsewhere) {
    auto* f = Open(true, 0);
    f->SelectRowByID(1);
    msgs_.answers = {true};
    f->SpeedButton2->click();
    EXPECT_EQ(msgs_.questions.value(0), QStringLiteral("「資材」を削除しますか？"));
    EXPECT_TRUE(msgs_.messages.value(0).startsWith(QStringLiteral("品名台帳で使用されているため削除できません。")));
    ASSERT_TRUE(HAITA_Lock(kHAI_Goods_G, "2", "PC-B"));
    f->SelectRowByID(2);
    msgs_.answers = {true};
    f->SpeedButton2->click();
    EXPECT_EQ(msgs_.messages.value(1), HAITA_MsgDelete("PC-B"));
    Exec("update MASTER_GOODS set GM_GMGID = 0");
    HAITA_Unlock(kHAI_Goods_G, "2", "PC-B");
    f->SelectRowByID(2);
    msgs_.answers = {true};
    f->SpeedButton2->click();
    EXPECT_EQ(Scalar("select count(*) from MASTER_GOODS_GROUP where GMG_ID = 2"), "0");
    EXPECT_EQ(Column(f->SStringGrid, 2), QStringList{QStringLiteral("資材")});
}

TEST_F(GroupListTest, WorkerTwinAddsThroughItsDialog) {
    Exec("insert into MASTER_SUPPLIER_GROUP (SMG_ID, SMG_CODE, SMG_NAME, SMG_SORT) values (4, '', '班', 4)");
    auto* f = Open(false, 0);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("作業者グループ リスト"));
    EXPECT_EQ(Scalar("select HAI_PROCESS from HAITA"), "Supplier_G_Sort");
    QPointer<TMaster_Supplier_Group_InputForm> dialog;
    test::WhenModalIs<TMaster_Supplier_Group_InputForm>([&](TMaster_Supplier_Group_InputForm* d) {
        dialog = d;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("作業者グループの登録"));
        d->Save_SpeedButton->click();  // empty name
        d->SMG_NAME_Edit->setText(QStringLiteral("二班"));
        d->Save_SpeedButton->click();  // closes it
    });
    LastID_SMG = 0;
    f->Save_SpeedButton->click();
    EXPECT_EQ(msgs_.messages.value(0), QStringLiteral("グループ名の入力が必要です。"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialog.data(), nullptr);  // freed once closed
    EXPECT_EQ(LastID_SMG, 5);
    EXPECT_EQ(f->CurrentID(), 5);
    EXPECT_EQ(Scalar("select SMG_NAME || '/' || SMG_SORT from MASTER_SUPPLIER_GROUP where SMG_ID = 5"),
              QStringLiteral("二班/5"));
}

TEST_F(GroupListTest, RenameDialogLosesSavingWhileAnotherMachineHoldsTheGroup) {
    ASSERT_TRUE(HAITA_Lock(kHAI_Goods_G, "1", "PC-B"));
    auto* d = new TMaster_Goods_Group_InputForm;
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->Prepare("U", 1, QStringLiteral("資材"));
    d->show();
    QApplication::processEvents();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("品名　グループの編集"));
    EXPECT_EQ(d->GMG_NAME_Edit->text(), QStringLiteral("資材"));
    test::RunUntil([&] { return !d->Save_SpeedButton->isEnabled(); });
    EXPECT_FALSE(d->Save_SpeedButton->isEnabled());
    EXPECT_EQ(msgs_.messages, QStringList{HAITA_MsgHeld("PC-B", HaitaWording::Save)});
    d->Cancel_SpeedButton->hide();
    d->close();
    delete d;
}

// Pictures of the goods screens: DOVRA_FORM_SHOT_DIR names the folder.
TEST_F(GoodsFormTest, DISABLED_Screenshot) {
    const QString dir = qEnvironmentVariable("DOVRA_FORM_SHOT_DIR", QStringLiteral("/tmp"));
    Exec("insert into SEIKYU (SEI_ID, SEI_SEIKYUYM) values (1, '202601')");
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_GMCODE, URI_SGYID, URI_KMID, URI_KINGAKU) values (1, 1, '3', 0, 0, 123400)");
    TFRM_WK_Book_GoodsMainFrame ledger;
    ledger.resize(1150, 520);
    ledger.show();
    ledger.FormFieldClear("D");
    ledger.LoadAll();
    ledger.SelectGroupRow(3);
    QApplication::processEvents();
    ledger.grab().save(dir + "/goods-ledger.png");
    TMaster_Goods_KensakuForm picker;
    picker.Prepare("dup", 1, 7);
    picker.show();
    picker.FRM_WK_Book_GoodsMainFrame_K->SetTicked(1, true);
    QApplication::processEvents();
    picker.grab().save(dir + "/goods-picker.png");
    picker.hide();
    TMaster_Goods_InputForm::SetToday("2026/03/10");
    auto* f = Open("R", 3);
    f->grab().save(dir + "/goods-form.png");
    f->SpeedButton2->click();
    QApplication::processEvents();
    f->grab().save(dir + "/goods-amounts.png");
    TMaster_Goods_GroupMainForm groups;
    groups.Prepare(1);
    groups.show();
    QApplication::processEvents();
    groups.grab().save(dir + "/goods-groups.png");
    groups.close();
    TMaster_Goods_Group_InputForm dlg;
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    dlg.Prepare("U", 1, QStringLiteral("資材"));
    dlg.show();
    QApplication::processEvents();
    dlg.grab().save(dir + "/goods-group-dialog.png");
    dlg.Cancel_SpeedButton->hide();
    dlg.close();
}

}  // namespace
}  // namespace dovra
