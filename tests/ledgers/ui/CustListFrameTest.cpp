// The customer list frame and picker: kana buttons, search, trading state,
// the no-data row, sort, commands, the picker hand-over, delete refused by
// another machine's lock, CSV of the visible list, per-instance state.
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/ui/TIdxBtnCtlClass.h"
#include "ledgers/CustList.h"
#include "ledgers/dtMaster_Cust.h"
#include "ledgers/ui/FRM_WK_Book_CustMainFrame.h"
#include "ledgers/ui/Master_Cust_Input.h"
#include "platform/TextCodec.h"
#include "platform/ui/Shell.h"
#include "tests/support/CustFixture.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/TempDir.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace dovra {
namespace {

using test::CustFixtureRow;

constexpr int kCount = 300;

class CustListFrameTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        test::InsertCustomers(kCount);
        // The list opens the real customer form (its own exec()); each
        // opening is noted with its mode and row and the form closed unchanged.
        forms_ = std::make_unique<test::AnswerModals>([this](QWidget* w) {
            auto* form = qobject_cast<TMaster_Cust_InputForm*>(w);
            if (!form) return;
            const QString mode = EntryModeLetter(form->Mode);
            opened_ << mode + QString::number(form->PCM_ID);
            shownNames_ << form->CM_NAME_Edit->text();
            if (onOpen_) onOpen_(mode, form->PCM_ID);
            form->Cancel_SpeedButton->hide();  // no question on the way out
            form->close();
        });
        f_ = std::make_unique<TFRM_WK_Book_CustMainFrame>();
        f_->resize(1000, 600);
        f_->FormFieldClear("D");
        f_->SpeedButton_ALL->click();
    }
    void TearDown() override {
        f_.reset();
        forms_.reset();
        TLedgerListFrame::SetSaveDialogHook({});
        DataRootFixture::TearDown();
    }
    TStringGrid* grid() const { return f_->SStringGrid; }
    int RowOfId(int id) const {
        for (int r = 1; r < grid()->RowCount(); ++r)
            if (grid()->Cells(0, r) == QString::number(id)) return r;
        return -1;
    }
    int ActiveCount() const { return kCount - kCount / 10; }

    RecordingMessages msgs_;
    QStringList opened_, shownNames_;
    std::function<void(const QString&, int)> onOpen_;
    std::unique_ptr<test::AnswerModals> forms_;
    std::unique_ptr<TFRM_WK_Book_CustMainFrame> f_;
};

TEST_F(CustListFrameTest, ModeDLayoutAndFirstLoad) {
    EXPECT_EQ(grid()->RowCount(), ActiveCount() + 1);
    EXPECT_TRUE(f_->HasData);
    EXPECT_EQ(grid()->Cells(2, 0), "顧客名");
    EXPECT_EQ(grid()->ColWidths(0), 0);
    EXPECT_EQ(grid()->ColWidths(2), 400);
    EXPECT_EQ(grid()->ColWidths(11), 100);
    EXPECT_FALSE(f_->Ref_SpeedButton->isVisibleTo(f_.get()));
    EXPECT_TRUE(f_->Delete_SpeedButton->isVisibleTo(f_.get()));
    EXPECT_TRUE(f_->Kensaku_Panel->isVisibleTo(f_.get()));
    EXPECT_TRUE(TIdxBtnCtlClass::IsRed(f_->SpeedButton_ALL));
    EXPECT_FALSE(TIdxBtnCtlClass::IsRed(f_->SpeedButton_KA));
}

TEST_F(CustListFrameTest, KanaButtonsFilterAndReloadRepeatsTheSelectedOne) {
    f_->SpeedButton_KA->click();
    ASSERT_GT(grid()->RowCount(), 2);
    for (int r = 1; r < grid()->RowCount(); ++r)
        EXPECT_TRUE(QStringLiteral("ｶｷｸｹｺ").contains(grid()->Cells(3, r).at(0))) << r;
    EXPECT_TRUE(TIdxBtnCtlClass::IsRed(f_->SpeedButton_KA));
    EXPECT_FALSE(TIdxBtnCtlClass::IsRed(f_->SpeedButton_ALL));
    EXPECT_EQ(f_->IndexWord, "ｶ");
    const int n = grid()->RowCount();
    Exec("update MASTER_CUST set CM_TORIHIKIJOUKYOU_IKBN = 0 where CM_KANA starting with 'ｺ'");
    f_->Reload_SpeedButton->click();
    EXPECT_LT(grid()->RowCount(), n);
    EXPECT_TRUE(TIdxBtnCtlClass::IsRed(f_->SpeedButton_KA));
    for (int r = 1; r < grid()->RowCount(); ++r) EXPECT_NE(grid()->Cells(3, r).at(0), QChar(u'ｺ'));
}

TEST_F(CustListFrameTest, SearchWordRunsThroughTheTimerAndClearsTheIndexColours) {
    f_->KensakuItem_ComboBox->setCurrentText("TEL");
    f_->KensakuWord_Edit->setText("03-101");
    EXPECT_TRUE(f_->ReloadTimer->isActive());
    EXPECT_EQ(f_->ReloadTimer->interval(), 500);
    EXPECT_FALSE(f_->ListModeKana);
    for (QToolButton* b : f_->IndexButtons()) EXPECT_FALSE(TIdxBtnCtlClass::IsRed(b));
    f_->ReloadTimerTimer();
    EXPECT_FALSE(f_->ReloadTimer->isActive());
    // 03-1012-…, 03-1015-…, 03-1018-… in reading order (b…, ｱ…, ﾜ…).
    const QStringList ids = {"15", "18", "12"};
    QStringList shown;
    for (int r = 1; r < grid()->RowCount(); ++r) shown << grid()->Cells(0, r);
    EXPECT_EQ(shown, ids);
    // Reload in search mode repeats the word search.
    f_->Reload_SpeedButton->click();
    EXPECT_EQ(grid()->RowCount(), ids.size() + 1);
    // The line under the list shows the first row's cell after a search
    // that keeps the first row selected, not the row that stood there.
    EXPECT_EQ(f_->Edit_GridItem->text(), "15");
    f_->KensakuWord_Edit->setText("03-1018");
    f_->ReloadTimerTimer();
    ASSERT_EQ(grid()->Cells(0, 1), "18");
    EXPECT_EQ(f_->Edit_GridItem->text(), "18");

    f_->KensakuItem_ComboBox->setCurrentText("顧客名");
    EXPECT_TRUE(f_->KensakuWord_Edit->text().isEmpty());
    f_->KensakuWord_Edit->setText("顧客");
    EXPECT_EQ(f_->ReloadTimer->interval(), 50);
    // Emptying the word presses 全.
    f_->KensakuWord_Edit->clear();
    EXPECT_TRUE(TIdxBtnCtlClass::IsRed(f_->SpeedButton_ALL));
    EXPECT_EQ(grid()->RowCount(), ActiveCount() + 1);
}

// A name word as long as CM_NAME (30 characters) finds the customer whose
// name fills it; one of 45 characters finds nobody: the no-data row, no
// error message.
TEST_F(CustListFrameTest, ASearchWordLongerThanTheNameFindsNobodyWithoutAnError) {
    const QString name = QStringLiteral("山田建設株式会社東京本社営業部第一課工事係担当者様方御中宛て");
    Exec(QStringLiteral("update MASTER_CUST set CM_NAME = '%1' where CM_ID = 7").arg(name));
    f_->KensakuItem_ComboBox->setCurrentText("顧客名");
    struct Case {
        QString word;
        QString firstId, firstName;  // the first row's ID and name cells
    };
    const Case cases[] = {
        {name, "7", name},
        {name + QStringLiteral("株式会社本店営業部第二課御中"), "", "データはありません"},
        {QString(45, QChar(u'長')), "", "データはありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word.size());
        f_->KensakuWord_Edit->setText(c.word);
        f_->ReloadTimerTimer();
        EXPECT_TRUE(msgs_.all.isEmpty()) << msgs_.all.join("|").toStdString();
        ASSERT_EQ(grid()->RowCount(), 2);
        EXPECT_EQ(grid()->Cells(0, 1), c.firstId);
        EXPECT_EQ(grid()->Cells(2, 1), c.firstName);
    }
}

TEST_F(CustListFrameTest, EndedChoiceAndTheNoDataRowWhereCommandsDoNothing) {
    f_->End_RadioButton->setChecked(true);
    EXPECT_EQ(grid()->RowCount(), kCount / 10 + 1);
    Exec("update MASTER_CUST set CM_TORIHIKIJOUKYOU_IKBN = 1");
    f_->Reload_SpeedButton->click();
    ASSERT_EQ(grid()->RowCount(), 2);
    EXPECT_EQ(grid()->Cells(2, 1), "データはありません");
    EXPECT_EQ(grid()->Cells(0, 1), "");
    EXPECT_FALSE(f_->HasData);
    bool dialog = false, shell = false;
    TLedgerListFrame::SetSaveDialogHook([&](const QString&) { dialog = true; return QString(); });
    auto prevShell = SetShellOpenHook([&](const QString&) { shell = true; return true; });
    for (QToolButton* b : {f_->Update_SpeedButton, f_->Copy_SpeedButton, f_->Delete_SpeedButton,
                           f_->Mail_SpeedButton, f_->CSV_SpeedButton, f_->Ref_SpeedButton})
        b->click();
    SetShellOpenHook(prevShell);
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_TRUE(msgs_.all.isEmpty()) << msgs_.all.join("|").toStdString();
    EXPECT_FALSE(dialog);
    EXPECT_FALSE(shell);
}

TEST_F(CustListFrameTest, TitleClickSortsCodesNumericallyAndAlternates) {
    grid()->titleClicked(1);
    EXPECT_EQ(grid()->Cells(1, 1), "1");
    EXPECT_EQ(grid()->Cells(1, 2), "2");
    EXPECT_EQ(grid()->Cells(1, 9), "9");
    EXPECT_EQ(grid()->Cells(1, 10), "11");  // 10 has ended
    grid()->titleClicked(1);
    EXPECT_EQ(grid()->Cells(1, 1), "299");
    // The third click sorts ascending again.
    grid()->titleClicked(7);
    int unordered = 0;
    for (int r = 2; r < grid()->RowCount(); ++r) unordered += grid()->Cells(7, r - 1) > grid()->Cells(7, r);
    EXPECT_EQ(unordered, 0);
}

TEST_F(CustListFrameTest, AddSelectsTheSavedRowAndCopyCancelledReselectsTheRow) {
    bool added = false;
    onOpen_ = [this, &added](const QString& mode, int) {
        if (mode != "I" || added) return;  // the first new customer is saved
        added = true;
        Exec("insert into MASTER_CUST (CM_ID, CM_CODE, CM_NAME, CM_KANA, CM_TORIHIKIJOUKYOU_IKBN) "
             "values (5000, '5000', '新規', 'ｱｱｱ', 1)");
        LastID_CM = 5000;
    };
    f_->Insert_SpeedButton->click();
    EXPECT_EQ(opened_, QStringList{"I0"});
    EXPECT_EQ(grid()->Cells(0, grid()->Row()), "5000");
    EXPECT_TRUE(f_->GridFocused);

    grid()->SetRow(7);
    const QString id = grid()->Cells(0, 7);
    f_->Copy_SpeedButton->click();
    // The copy is a new customer filled from the row; cancelled, the row stays.
    EXPECT_EQ(opened_.last(), "I0");
    EXPECT_EQ(shownNames_.last(), Scalar("select CM_NAME from MASTER_CUST where CM_ID = " + id));
    EXPECT_EQ(grid()->Row(), 7);

    grid()->SetRow(4);
    const QString openId = grid()->Cells(0, 4);
    f_->Update_SpeedButton->click();
    EXPECT_EQ(opened_.last(), "R" + openId);
    EXPECT_EQ(grid()->Cells(0, grid()->Row()), openId);
}

TEST_F(CustListFrameTest, OpenOfAVanishedCustomerShowsTheMessageAndReloads) {
    const int row = RowOfId(3);
    ASSERT_GT(row, 0);
    grid()->SetRow(row);
    Exec("delete from MASTER_CUST where CM_ID = 3");
    f_->Update_SpeedButton->click();
    EXPECT_EQ(msgs_.messages, QStringList{"選択したデータは他のユーザーによって削除されました。"});
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(RowOfId(3), -1);
}

TEST_F(CustListFrameTest, DeleteRefusedByAnotherMachinesLockThenDeleted) {
    auto other = OpenSecondConnection();
    {
        db::Transaction t(other.get());
        t.start();
        db::Query q(other.get(), &t);
        q.setSQL("insert into HAITA (HAI_PROCESS, HAI_TARGET_CODE, HAI_PC_NAME) values ('Cust', '3', 'OTHER-PC')");
        q.execute();
        t.commit();
    }
    grid()->SetRow(RowOfId(3));
    f_->Delete_SpeedButton->click();
    EXPECT_EQ(msgs_.questions, QStringList{"「顧客00003株式会社」を削除しますか？"});
    EXPECT_EQ(msgs_.messages,
              QStringList{"【排他情報】\r\n現在 OTHER-PC が編集中のため削除機能が使用できません。"});
    EXPECT_EQ(Scalar("select count(*) from MASTER_CUST where CM_ID = 3"), "1");

    Exec("delete from HAITA");
    msgs_.messages.clear();
    msgs_.answers = {false};
    grid()->SetRow(RowOfId(3));
    f_->Delete_SpeedButton->click();
    EXPECT_EQ(Scalar("select count(*) from MASTER_CUST where CM_ID = 3"), "1");
    grid()->SetRow(RowOfId(3));
    f_->Delete_SpeedButton->click();
    EXPECT_TRUE(msgs_.messages.isEmpty()) << msgs_.messages.join("|").toStdString();
    EXPECT_EQ(Scalar("select count(*) from MASTER_CUST where CM_ID = 3"), "0");
    EXPECT_EQ(RowOfId(3), -1);
}

TEST_F(CustListFrameTest, CsvWritesTheVisibleListAndMailOpensTheAddress) {
    f_->SpeedButton_SA->click();
    const int rows = grid()->RowCount() - 1;
    const QString path = root() + "out.csv";
    QString proposed;
    TLedgerListFrame::SetSaveDialogHook([&](const QString& def) { proposed = def; return path; });
    f_->CSV_SpeedButton->click();
    EXPECT_EQ(proposed, "顧客一覧.csv");
    EXPECT_EQ(msgs_.notices, QStringList{"作成しました。"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = FromCp932(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), rows + 1);
    EXPECT_TRUE(lines[0].startsWith("\"コード\",\"顧客名\",\"カナ名\",\"締日\"")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("\"担当者名\",\"入金予定日\""));
    EXPECT_TRUE(lines[1].startsWith("\"" + grid()->Cells(1, 1) + "\",\"" + grid()->Cells(2, 1) + "\""));

    // A file that cannot be written: the error text is shown, no notice.
    msgs_.notices.clear();
    TLedgerListFrame::SetSaveDialogHook([&](const QString&) { return root() + "no/such/dir/x.csv"; });
    f_->CSV_SpeedButton->click();
    EXPECT_EQ(msgs_.messages.size(), 1);
    EXPECT_TRUE(msgs_.notices.isEmpty());

    QStringList urls;
    auto prevShell = SetShellOpenHook([&](const QString& u) { urls << u; return true; });
    grid()->SetRow(RowOfId(1) > 0 ? RowOfId(1) : 1);
    const QString mail = grid()->Cells(9, grid()->Row());
    msgs_.messages.clear();
    f_->Mail_SpeedButton->click();
    if (mail.isEmpty()) EXPECT_EQ(msgs_.messages.size(), 1);
    else EXPECT_EQ(urls, QStringList{"mailto:" + mail});
    SetShellOpenHook(prevShell);
    f_->SpeedButton_ALL->click();
    grid()->SetRow(RowOfId(4));  // no address
    f_->Mail_SpeedButton->click();
    EXPECT_EQ(msgs_.messages.last(), "「顧客00004株式会社」にはメールアドレスの登録がありません。");
}

// The desktop launcher as the mail button meets it: a stand-in xdg-open
// first in PATH (or none at all). It notes the address it was given and its
// process id, then ends with the code it is given.
class FakeLauncher {
public:
    FakeLauncher() : savedPath_(qgetenv("PATH")), savedBrowser_(qgetenv("BROWSER")) {
        dir_ = QString::fromStdString(tmp_.str()) + "/";
        // Nothing else that the desktop services might try instead.
        qunsetenv("BROWSER");
    }
    ~FakeLauncher() {
        qputenv("PATH", savedPath_);
        if (!savedBrowser_.isEmpty()) qputenv("BROWSER", savedBrowser_);
    }
    // Without a launcher: PATH is only the empty folder.
    void Missing() { qputenv("PATH", dir_.toLocal8Bit()); }
    void Install(int exitCode) { Write(exitCode, false); }
    // One that, once started, waits for OpenGate() (at most half a minute).
    void InstallGated(int exitCode) { Write(exitCode, true); }
    void OpenGate() { QFile(dir_ + "gate").open(QIODevice::WriteOnly); }
    QStringList Args() const {
        QFile f(dir_ + "args");
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QString Pid() const {
        QFile f(dir_ + "pid");
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
    }
    // True while the process is there at all, a zombie included.
    bool ProcessExists(const QString& pid) const { return QFile::exists("/proc/" + pid); }

private:
    void Write(int exitCode, bool gate) {
        QFile sh(dir_ + "xdg-open");
        ASSERT_TRUE(sh.open(QIODevice::WriteOnly));
        sh.write(("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + dir_ + "args'\n").toLocal8Bit());
        sh.write(("echo $$ > '" + dir_ + "pid.tmp' && mv '" + dir_ + "pid.tmp' '" + dir_ + "pid'\n").toLocal8Bit());
        if (gate)
            sh.write(("i=0\nwhile [ ! -e '" + dir_ + "gate' ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n")
                         .toLocal8Bit());
        sh.write(QByteArray("exit ") + QByteArray::number(exitCode) + "\n");
        sh.close();
        sh.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", dir_.toLocal8Bit() + ":" + savedPath_);
    }

    test::TempDir tmp_;
    QString dir_;
    QByteArray savedPath_, savedBrowser_;
};

// The launchers the program has started and not yet seen end.
int WatchedLaunchers() {
    return QCoreApplication::instance()->findChildren<QProcess*>(Qt::FindDirectChildrenOnly).size();
}

TEST_F(CustListFrameTest, MailSaysSoWhenTheLauncherFailsOrIsMissing) {
    grid()->SetRow(RowOfId(1));
    ASSERT_EQ(grid()->Cells(9, grid()->Row()), "user1@example.jp");
    const int before = WatchedLaunchers();
    struct Case {
        const char* what;
        int exitCode;  // -1: no launcher in PATH
        QStringList messages;
    };
    const Case cases[] = {
        {"launcher succeeds", 0, {}},
        {"launcher exits 4 (the action failed)", 4, {"メーラーを起動できません。"}},
        {"launcher exits 3 (no program for it)", 3, {"メーラーを起動できません。"}},
        {"no launcher at all", -1, {"メーラーを起動できません。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeLauncher fake;
        if (c.exitCode < 0) fake.Missing();
        else fake.Install(c.exitCode);
        msgs_.messages.clear();
        f_->Mail_SpeedButton->click();
        // The launcher's end is seen from the event loop; its answer follows.
        test::RunUntil([&] { return WatchedLaunchers() == before; }, 20000);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(msgs_.messages, c.messages);
        if (c.exitCode < 0) continue;
        EXPECT_EQ(fake.Args(), QStringList{"mailto:user1@example.jp"});
        const QString pid = fake.Pid();
        ASSERT_FALSE(pid.isEmpty());
        EXPECT_FALSE(fake.ProcessExists(pid)) << "the ended launcher was not reaped";
    }
}

TEST_F(CustListFrameTest, MailKeepsTheWindowWorkingWhileTheLauncherStays) {
    grid()->SetRow(RowOfId(2));
    ASSERT_EQ(grid()->Cells(9, grid()->Row()), "user2@example.jp");
    const int before = WatchedLaunchers();
    FakeLauncher fake;
    fake.InstallGated(4);
    f_->Mail_SpeedButton->click();
    // The click has come back while the launcher is still there.
    EXPECT_TRUE(msgs_.messages.isEmpty());
    test::RunUntil([&] { return !fake.Pid().isEmpty(); }, 20000);
    const QString pid = fake.Pid();
    ASSERT_FALSE(pid.isEmpty());
    EXPECT_TRUE(fake.ProcessExists(pid));
    // The window goes on answering the user meanwhile.
    grid()->SetRow(RowOfId(1));
    f_->Mail_SpeedButton->click();
    test::RunUntil([&] { return fake.Args().size() == 2; }, 20000);
    EXPECT_EQ(fake.Args(), (QStringList{"mailto:user2@example.jp", "mailto:user1@example.jp"}));
    EXPECT_TRUE(msgs_.messages.isEmpty());
    // Both launchers give up: each says so once, and neither is left behind.
    fake.OpenGate();
    test::RunUntil([&] { return WatchedLaunchers() == before; }, 20000);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(msgs_.messages, (QStringList{"メーラーを起動できません。", "メーラーを起動できません。"}));
    EXPECT_FALSE(fake.ProcessExists(pid));
}

TEST_F(CustListFrameTest, RealInputFormClosedFromTheLedgerIsFreedOnce) {
    // The list opens the real customer form; closing it must not crash.
    forms_.reset();  // answered here
    int seen = 0;
    QPointer<QDialog> form;
    QTimer::singleShot(50, [&seen, &form] {
        if (Master_Cust_InputForm) {
            ++seen;
            form = Master_Cust_InputForm;
            Master_Cust_InputForm->close();
        }
    });
    f_->Insert_SpeedButton->click();
    EXPECT_EQ(seen, 1);
    // Freed once control is back in the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form.data(), nullptr);
    EXPECT_EQ(Master_Cust_InputForm, nullptr);
    EXPECT_EQ(msgs_.questions, QStringList{"編集を中止しますか？"});
    // Still usable afterwards.
    EXPECT_EQ(grid()->RowCount(), ActiveCount() + 1);
}

TEST_F(CustListFrameTest, DatabaseFailureInAnyCommandShowsTheGeneralErrorAndKeepsRunning) {
    const QString general = "エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。";
    grid()->SetRow(RowOfId(3));
    UBRAData->UbraIBDatabase.close();
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"index button", [this] { f_->SpeedButton_KA->click(); }},
        {"reload", [this] { f_->Reload_SpeedButton->click(); }},
        {"trading state", [this] { f_->End_RadioButton->setChecked(true); }},
        {"open", [this] { f_->Update_SpeedButton->click(); }},
        {"copy", [this] { f_->Copy_SpeedButton->click(); }},
        {"delete", [this] { f_->Delete_SpeedButton->click(); }},
        {"search timer", [this] {
             f_->KensakuWord_Edit->setText("x");
             f_->ReloadTimerTimer();
         }},
    };
    for (const Step& s : steps) {
        msgs_.messages.clear();
        grid()->SetRow(1);
        grid()->SetCells(0, 1, "3");
        EXPECT_NO_THROW(s.run()) << s.what;
        ASSERT_FALSE(msgs_.messages.isEmpty()) << s.what;
        EXPECT_EQ(msgs_.messages.last(), general) << s.what;
        EXPECT_TRUE(opened_.isEmpty()) << s.what;
    }
    UBRAData->UbraIBDatabase.open();
}

TEST_F(CustListFrameTest, PickerHandsOverOnlyWhenTakenAndKeepsItsOwnState) {
    f_->SpeedButton_KA->click();
    TMaster_Cust_KensakuForm picker;
    picker.show();
    TFRM_WK_Book_CustMainFrame* k = picker.FRM_WK_Book_CustMainFrame_K;
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(picker.size(), QSize(660, 640));
    EXPECT_EQ(picker.windowTitle(), "顧客台帳の検索");
    EXPECT_EQ(k->SaveDK, "K");
    EXPECT_FALSE(Kensaku_CM_OK);
    EXPECT_TRUE(k->Ref_SpeedButton->isVisibleTo(k));
    EXPECT_FALSE(k->Delete_SpeedButton->isVisibleTo(k));
    EXPECT_FALSE(k->Kensaku_Panel->isVisibleTo(k));
    EXPECT_EQ(k->SStringGrid->ColWidths(8), 0);
    EXPECT_EQ(k->SStringGrid->RowCount(), ActiveCount() + 1);

    // Hints go to the picker's own status bar.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(k->Insert_SpeedButton, &enter);
    EXPECT_EQ(picker.StatusText(1), "顧客台帳の登録を行います。");

    // The ledger keeps its own index selection.
    k->SpeedButton_SA->click();
    EXPECT_TRUE(TIdxBtnCtlClass::IsRed(f_->SpeedButton_KA));
    EXPECT_FALSE(TIdxBtnCtlClass::IsRed(f_->SpeedButton_SA));

    k->SpeedButton_ALL->click();
    int row = 0;
    for (int r = 1; r < k->SStringGrid->RowCount(); ++r)
        if (k->SStringGrid->Cells(0, r) == "7") row = r;
    k->SStringGrid->SetRow(row);
    k->Ref_SpeedButton->click();
    EXPECT_TRUE(Kensaku_CM_OK);
    EXPECT_EQ(dtMaster_Cust.CM_ID, 7);
    EXPECT_EQ(dtMaster_Cust.CM_NAME, CustFixtureRow(7).name);
    EXPECT_FALSE(picker.isVisible());

    // Shown again and closed without taking.
    picker.show();
    EXPECT_FALSE(Kensaku_CM_OK);
    EXPECT_EQ(picker.FRM_WK_Book_CustMainFrame_K, k);  // kept for the life of the dialog
    picker.close();
    EXPECT_FALSE(Kensaku_CM_OK);
    EXPECT_FALSE(picker.isVisible());
}

// A list sorted by a title click comes back sorted the same way after the
// customer form closes, same column and same direction: after 開 く the
// customer opened and after a copy that saved nothing the row number the
// user was on hold the customer the user had (the copy's row number held
// another customer once the list was back in reading order). The next
// title click goes on from the direction shown. The 全 button pressed again,
// a new search, shows the list in reading order as before, and a form
// opened afterwards leaves it so.
TEST_F(CustListFrameTest, FormsKeepTheTitleClickSort) {
    auto codes = [this] {
        QStringList out;
        for (int r = 1; r < grid()->RowCount(); ++r) out << grid()->Cells(1, r);
        return out;
    };
    const QStringList reading = codes();
    ASSERT_EQ(reading.size(), ActiveCount());
    struct Case {
        const char* name;
        int clicks;            // on the code title
        QToolButton* command;
        int row;               // the row the command takes
        const char* code;      // its customer's code, before the form and after it
        const char* nextFirst;  // the first code after one more title click
    };
    const Case cases[] = {
        {"codes down, open and closed", 2, f_->Update_SpeedButton, 4, "296", "1"},
        {"codes down, copy cancelled", 2, f_->Copy_SpeedButton, 7, "293", "1"},
        {"codes up, copy cancelled", 1, f_->Copy_SpeedButton, 12, "13", "299"},
        {"codes up, add cancelled", 1, f_->Insert_SpeedButton, 3, "3", "299"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f_->FormFieldClear("D");
        f_->SpeedButton_ALL->click();
        ASSERT_EQ(codes(), reading);
        for (int i = 0; i < c.clicks; ++i) grid()->titleClicked(1);
        const QStringList sorted = codes();
        ASSERT_NE(sorted, reading);
        grid()->SetRow(c.row);
        ASSERT_EQ(grid()->Cells(1, c.row), c.code);
        const int before = opened_.size();
        c.command->click();
        EXPECT_EQ(opened_.size(), before + 1);
        EXPECT_EQ(codes(), sorted);
        if (c.command != f_->Insert_SpeedButton) {
            EXPECT_EQ(grid()->Row(), c.row);
            EXPECT_EQ(grid()->Cells(1, grid()->Row()), c.code);
        }
        grid()->titleClicked(1);
        EXPECT_EQ(grid()->Cells(1, 1), c.nextFirst);
    }

    // A new search drops the sort.
    grid()->titleClicked(1);
    grid()->titleClicked(1);
    f_->SpeedButton_ALL->click();
    EXPECT_EQ(codes(), reading);
    grid()->SetRow(4);
    const QString code = grid()->Cells(1, 4);
    f_->Update_SpeedButton->click();
    EXPECT_EQ(codes(), reading);
    EXPECT_EQ(grid()->Cells(1, grid()->Row()), code);
    EXPECT_TRUE(msgs_.messages.isEmpty()) << msgs_.messages.join("|").toStdString();
}

}  // namespace
}  // namespace dovra
