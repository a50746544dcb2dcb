// The job ledger's list, commands and entry form through the shared suites
// of the list base and the entry-form base.
#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"
#include "jobs/ui/Master_Kouji_Input.h"
#include "tests/core/ui/EntryFormSuite.h"
#include "tests/core/ui/ListFrameSuite.h"
#include "tests/support/EventLoop.h"

namespace dovra::test {
namespace {

void Run(const QString& sql) {
    db::Transaction tr(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    tr.start();
    q.setSQL(sql.toStdString());
    q.execute();
    tr.commit();
}

// The job ledger's later columns come with the schema upgrade: the suites
// start on the upgraded database (kUpgraded) and add the customer of the jobs.
void AddJobCustomer() {
    Run("insert into MASTER_CUST(CM_ID, CM_CODE, CM_NAME, CM_KANA) values (1, '1', '山田工務店', 'ﾔﾏﾀﾞ')");
}

void InsertJob(int id) {
    Run(QStringLiteral("insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_CMID, KM_NAME, KM_KANA, KM_KEIZOKU_IKBN, "
                       "KM_H_SUB_SKBN, KM_H_ZEI_SKBN, KM_KANMIN_SKBN) values (%1, '%1', 1, '工事%1', 'ｶﾅ', 1, '元請', '税抜', '民間')")
            .arg(id));
}

struct KoujiListTraits {
    using Frame = TFRM_WK_Book_KoujiMainFrame;
    static constexpr const char* kTable = "MASTER_KOUJI";
    static constexpr const char* kKey = "KM_ID";
    static constexpr bool kUpgraded = true;
    static void SetUpDatabase() { AddJobCustomer(); }
    static void InsertRows(int n) {
        for (int i = 1; i <= n; ++i) InsertJob(i);
    }
    static void InsertRow(int id) { InsertJob(id); }
    using Form = TMaster_Kouji_InputForm;
    static int ShownRow(const Form* f) { return IdInName(f->KM_NAME_Edit); }
};

struct KoujiFormTraits {
    using Form = TMaster_Kouji_InputForm;
    static constexpr bool kUpgraded = true;
    static void SetUpDatabase() { AddJobCustomer(); }
    static void InsertRow(int id) { InsertJob(id); }
    static void Prepare(Form* f, const QString& mode, int id) { f->Prepare(mode, id, 1, 0); }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Kouji, ListFrameSuite, KoujiListTraits);
INSTANTIATE_TYPED_TEST_SUITE_P(Kouji, LedgerCommandSuite, KoujiListTraits);
INSTANTIATE_TYPED_TEST_SUITE_P(Kouji, EntryFormSuite, KoujiFormTraits);

using KoujiListTest = ListFrameSuite<KoujiListTraits>;

// The job list's search line at the keyboard: Tab goes left to right, from
// the first item and its word box to the second item and its word box, then
// to 継続中.
TEST_F(KoujiListTest, TabFollowsTheSearchLine) {
    auto* f = Open();
    f->activateWindow();
    f->KensakuItem_ComboBox->setFocus();
    QApplication::processEvents();
    QStringList walked;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << FocusName();
    }
    EXPECT_EQ(walked, (QStringList{"KensakuWord_Edit", "KensakuItem2_ComboBox", "KensakuWord2_Edit",
                                   "Keizoku_RadioButton"}));
}

// Emptying the second search word lists every job again and leaves the
// focus in that box; it went to the first word box.
TEST_F(KoujiListTest, EmptiedSecondWordKeepsTheFocus) {
    KoujiListTraits::InsertRows(3);
    auto* f = Open();
    QApplication::setActiveWindow(f);
    RunUntil([&] { return f->isActiveWindow(); });
    f->KensakuWord2_Edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f->KensakuWord2_Edit, "2");
    RunUntil([&] { return !f->ReloadTimer->isActive(); });
    ASSERT_EQ(grid()->RowCount(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(grid()->RowCount(), 4);
    EXPECT_EQ(FocusName(), "KensakuWord2_Edit");
}

// Escape in the open print panel closes it as its "×" does, and the list
// keeps the focus.
TEST_F(KoujiListTest, EscapeClosesThePrintPanel) {
    KoujiListTraits::InsertRows(2);
    auto* f = Open();
    QApplication::setActiveWindow(f);
    RunUntil([&] { return f->isActiveWindow(); });
    f->SpeedButtonKoujiDaichou->click();
    ASSERT_TRUE(f->PrintPanelOpen);
    ASSERT_EQ(FocusName(), "WK_BitBtn");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(f->PrintPanelOpen);
    EXPECT_EQ(FocusName(), "SStringGrid");
}

}  // namespace dovra::test
