#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/ui/TplButton.h"
#include "ledgers/ui/Master_Cust_Input.h"
#include "tests/core/OtherMachine.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace dovra;
using test::RunUntil;

namespace {

class MasterCustInputTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        MyPCName = "PC-A";
    }
    static void Key(QWidget* w, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    TMaster_Cust_InputForm* Open(const QString& mode, int id) {
        auto* f = new TMaster_Cust_InputForm;
        f->Prepare(mode, id);
        f->show();
        QCoreApplication::processEvents();
        return f;
    }
    void AddCustomer(int id, const QString& name) {
        Exec(QStringLiteral("insert into MASTER_CUST(CM_ID, CM_CODE, CM_NAME, CM_KANA, CM_SHIMEBI, "
                            "CM_NYUKINYOTEIMM, CM_NYUKINYOTEIDD, CM_TORIHIKIJOUKYOU_IKBN) values "
                            "(%1, '%1', '%2', 'ｶﾅ', '99', '1', '10', 1)")
                 .arg(id)
                 .arg(name));
    }
    int HaitaRows(const QString& where) { return Scalar("select count(*) from HAITA where " + where).toInt(); }
};

TEST_F(MasterCustInputTest, NewCustomerChecksThenSavesWithF5) {
    RecordingMessages rec;
    LastID_CM = 0;
    QPointer<TMaster_Cust_InputForm> f = Open("I", 0);
    EXPECT_EQ(f->Title_Label->text(), QStringLiteral("顧客台帳の新規登録"));
    EXPECT_EQ(f->CM_CODE_Edit->text(), QStringLiteral("新規登録中"));
    EXPECT_TRUE(f->CM_CODE_Edit->isReadOnly());
    EXPECT_EQ(f->NameLabel1->text(), QStringLiteral("◆ 新規登録中"));
    EXPECT_EQ(f->CM_TORIHIKIJOUKYOU_IKBN_ComboBox->currentIndex(), 1);
    EXPECT_EQ(f->CM_NAME_Edit->toolTip(), QStringLiteral("顧客名：30字"));
    EXPECT_EQ(f->CM_NAME_Edit->maxLength(), 30);
    EXPECT_EQ(f->CM_KANA_Edit->maxLength(), 20);
    EXPECT_TRUE(f->Save_SpeedButton->isVisible());
    EXPECT_FALSE(f->Update_SpeedButton->isVisible());
    EXPECT_TRUE(f->SpeedButton2->isEnabled());   // unit prices of the new customer
    EXPECT_FALSE(f->SpeedButton3->isEnabled());  // no sales yet

    Key(f->CM_NAME_Edit, Qt::Key_F5);  // nothing typed yet
    ASSERT_EQ(rec.messages, QStringList{QStringLiteral("顧客名の入力が必要です。")});
    ASSERT_TRUE(f);

    f->CM_NAME_Edit->setText(QStringLiteral("山田工務店"));
    f->CM_KANA_Edit->setText(QStringLiteral("ヤマダコウムテン"));
    f->CM_SHIMEBI_ComboBox->setEditText(QStringLiteral("末"));
    f->CM_NYUKIN_YOTEI_MM_ComboBox->setCurrentIndex(2);  // 翌々月
    f->CM_NYUKIN_YOTEI_DD_ComboBox->setEditText(QStringLiteral("１０"));
    f->CM_MEMO_Memo->setPlainText(QStringLiteral("メモ"));
    Key(f->CM_MEMO_Memo, Qt::Key_F5);
    RunUntil([&] { return f.isNull(); });
    EXPECT_TRUE(f.isNull());  // closed without the question
    EXPECT_TRUE(rec.questions.isEmpty());
    EXPECT_EQ(rec.notices, QStringList{QStringLiteral("保存しました。")});
    EXPECT_EQ(LastID_CM, 1);
    EXPECT_EQ(Scalar("select CM_CODE || '/' || CM_KANA || '/' || CM_SHIMEBI || '/' || CM_NYUKINYOTEIMM || '/' || "
                     "CM_NYUKINYOTEIDD || '/' || CM_TORIHIKIJOUKYOU_IKBN from MASTER_CUST where CM_ID = 1"),
              QStringLiteral("1/ﾔﾏﾀﾞｺｳﾑﾃﾝ/99/2/10/1"));
}

TEST_F(MasterCustInputTest, LockHeldElsewhereFallsBackToViewNamingThatMachine) {
    AddCustomer(5, QStringLiteral("佐藤組"));
    test::OtherMachine b("PC-B");
    {
        test::OtherMachine::Scope on(b);
        ASSERT_TRUE(HAITA_Lock(kHAI_Cust, "5", MyPCName));
    }
    RecordingMessages rec;
    QPointer<TMaster_Cust_InputForm> f = Open("U", 5);
    RunUntil([&] { return !rec.messages.isEmpty(); });
    ASSERT_EQ(rec.messages, QStringList{QStringLiteral("【排他情報】\r\n現在 PC-B が編集中のため実行できません。")});
    EXPECT_EQ(f->Mode, EntryMode::View);
    EXPECT_EQ(f->Title_Label->text(), QStringLiteral("顧客台帳"));
    EXPECT_FALSE(f->Save_SpeedButton->isVisible());
    EXPECT_TRUE(f->Update_SpeedButton->isVisible());
    EXPECT_TRUE(f->CM_NAME_Edit->isReadOnly());
    EXPECT_FALSE(f->CM_SHIMEBI_ComboBox->isEnabled());
    EXPECT_FALSE(f->plButton_ZIP->isEnabled());
    EXPECT_EQ(f->CM_NAME_Edit->text(), QStringLiteral("佐藤組"));
    EXPECT_EQ(f->NameLabel1->text(), QStringLiteral("◆ 佐藤組"));

    Key(f->CM_NAME_Edit, Qt::Key_F5);  // view mode: F5 does nothing
    EXPECT_TRUE(rec.notices.isEmpty());
    f->close();  // no question in view mode
    RunUntil([&] { return f.isNull(); });
    EXPECT_TRUE(rec.questions.isEmpty());
    EXPECT_EQ(HaitaRows("HAI_PC_NAME = 'PC-B'"), 1);
    EXPECT_EQ(HaitaRows("HAI_PC_NAME = 'PC-A'"), 0);
}

TEST_F(MasterCustInputTest, ChangeModeLocksAsksBeforeClosingAndReleases) {
    AddCustomer(7, QStringLiteral("鈴木建設"));
    RecordingMessages rec;
    QPointer<TMaster_Cust_InputForm> f = Open("U", 7);
    RunUntil([&] { return HaitaRows("HAI_TARGET_CODE = '7'") == 1; });
    EXPECT_EQ(HaitaRows("HAI_PROCESS = 'Cust' and HAI_TARGET_CODE = '7' and HAI_PC_NAME = 'PC-A'"), 1);
    EXPECT_EQ(f->Caption_Label->text(), QStringLiteral("[ 編集中 ]"));
    EXPECT_EQ(f->CM_SHIMEBI_ComboBox->currentText(), QStringLiteral("末"));

    rec.answers = {false};
    Key(f->CM_NAME_Edit, Qt::Key_F3);
    EXPECT_EQ(rec.questions, QStringList{QStringLiteral("編集を中止しますか？")});
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->isVisible());

    rec.answers = {true};
    Key(f->CM_NAME_Edit, Qt::Key_F3);
    RunUntil([&] { return f.isNull(); });
    EXPECT_TRUE(f.isNull());
    RunUntil([&] { return HaitaRows("1=1") == 0; });
    EXPECT_EQ(HaitaRows("1=1"), 0);
}

TEST_F(MasterCustInputTest, RecomputeOnlyWhenTermsChanged) {
    AddCustomer(9, QStringLiteral("田中商店"));
    RecordingMessages rec;
    int calls = 0;
    auto run = [&](const std::function<void(TMaster_Cust_InputForm*)>& edit) {
        QPointer<TMaster_Cust_InputForm> f = Open("U", 9);
        f->RecomputeFn = [&](int, const QString&, const QString&) { ++calls; return true; };
        edit(f);
        Key(f->CM_NAME_Edit, Qt::Key_F5);
        RunUntil([&] { return f.isNull(); });
    };
    run([](TMaster_Cust_InputForm* f) { f->CM_MEMO_Memo->setPlainText(QStringLiteral("メモだけ\n二行目")); });
    EXPECT_EQ(calls, 0);
    run([](TMaster_Cust_InputForm* f) { f->CM_NYUKIN_YOTEI_MM_ComboBox->setCurrentIndex(2); });
    EXPECT_EQ(calls, 1);
    run([](TMaster_Cust_InputForm* f) { f->CM_NYUKIN_YOTEI_DD_ComboBox->setEditText(QStringLiteral("末")); });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(rec.notices.size(), 3);
    EXPECT_EQ(Scalar("select CM_MEMO from MASTER_CUST where CM_ID = 9"), QStringLiteral("メモだけ\r\n二行目"));
}

TEST_F(MasterCustInputTest, CopyBecomesNewCustomer) {
    AddCustomer(4, QStringLiteral("元の顧客"));
    Exec("update MASTER_CUST set CM_MEMO_TANKA = 'tanka' where CM_ID = 4");
    RecordingMessages rec;
    QPointer<TMaster_Cust_InputForm> f = Open("C", 4);
    EXPECT_EQ(f->Mode, EntryMode::Insert);
    EXPECT_EQ(f->PCM_ID, 0);
    EXPECT_EQ(f->CM_CODE_Edit->text(), QStringLiteral("新規登録中"));
    EXPECT_EQ(f->CM_NAME_Edit->text(), QStringLiteral("元の顧客"));
    EXPECT_TRUE(f->CM_MEMO_Tanka_Memo->toPlainText().isEmpty());
    Key(f->CM_NAME_Edit, Qt::Key_F5);
    RunUntil([&] { return f.isNull(); });
    EXPECT_EQ(Scalar("select count(*) from MASTER_CUST"), "2");
    EXPECT_EQ(LastID_CM, 5);
    EXPECT_EQ(HaitaRows("1=1"), 0);  // a new customer takes no lock
}

// A customer's name copied from a spreadsheet's cell and pasted with Ctrl+V
// over the name in the running form is saved as the cell showed it, without
// the line break the cell was copied with.
TEST_F(MasterCustInputTest, NamePastedFromASpreadsheetIsSavedWithoutItsLineBreak) {
    AddCustomer(6, QStringLiteral("佐藤組"));
    RecordingMessages rec;
    QString shown;
    test::WhenModalIs<TMaster_Cust_InputForm>([&](TMaster_Cust_InputForm* f) {
        RunUntil([&] { return HaitaRows("HAI_TARGET_CODE = '6'") == 1; });
        f->CM_NAME_Edit->setFocus();
        f->CM_NAME_Edit->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("足場組立\r\n"));
        QTest::keyClick(f->CM_NAME_Edit, Qt::Key_V, Qt::ControlModifier);
        shown = f->CM_NAME_Edit->text();
        Key(f->CM_NAME_Edit, Qt::Key_F5);
    });
    (new TMaster_Cust_InputForm)->Main("U", 6);  // frees itself when closed
    EXPECT_EQ(shown, QStringLiteral("足場組立"));
    EXPECT_EQ(rec.notices, QStringList{QStringLiteral("保存しました。")});
    EXPECT_EQ(Scalar("select CM_NAME from MASTER_CUST where CM_ID = 6"), QStringLiteral("足場組立"));
}

// Renders the form for a look at its layout; not a test (the name keeps it out
// of the test list). Run it by hand:
//   DOVRA_FORM_SHOT=form.png dovra_ui_tests --gtest_filter='*Screenshot' --gtest_also_run_disabled_tests
TEST_F(MasterCustInputTest, DISABLED_Screenshot) {
    const QByteArray out = qgetenv("DOVRA_FORM_SHOT");
    if (out.isEmpty()) GTEST_SKIP();
    AddCustomer(12, QStringLiteral("株式会社山田工務店"));
    Exec(QStringLiteral("update MASTER_CUST set CM_POSTNO = '123-4567', CM_ADS1 = '東京都千代田区丸の内１－１－１', "
                        "CM_TEL = '03-1234-5678', CM_MAIL = 'info@example.jp', CM_TANTOSYA_NAME = '山田太郎' "
                        "where CM_ID = 12"));
    RecordingMessages rec;
    QPointer<TMaster_Cust_InputForm> f = Open("U", 12);
    RunUntil([&] { return HaitaRows("1=1") == 1; });
    f->grab().save(QString::fromLocal8Bit(out));
    Key(f->CM_NAME_Edit, Qt::Key_F3);
    RunUntil([&] { return f.isNull(); });
}

}  // namespace
