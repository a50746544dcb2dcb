// The system screens: network settings, backup and restore, CSV import, the
// hubs and the about box, driven as a user would drive them.
#include "core/BackupRestore.h"
#include "core/StartProblem.h"
#include "core/CsvImport.h"
#include "core/Messages.h"
#include "core/NetworkSettings.h"
#include "core/StartupChain.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"
#include "shell/A_QXR_MAIN.h"
#include "core/ui/ScreenRegistry.h"
#include "shell/AboutBox.h"
#include "core/ui/Backup_DB_Form.h"
#include "core/ui/CSV_ImportDBForm.h"
#include "shell/menus/FRM_Menu_HomeFrame.h"
#include "shell/menus/FRM_Menu_INFFrame.h"
#include "shell/menus/FRM_WK_Home_System_NEWFrame.h"
#include "core/ui/NetWork_Setting2Form.h"
#include "shell/SystemHubActions.h"
#include "platform/IniFile.h"
#include "platform/ui/Shell.h"
#include "core/X_Internet.h"
#include "platform/SystemInfo.h"
#include "platform/TextCodec.h"
#include "platform/db/Database.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FtpTestServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/ProgramMessageBoxes.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTest>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <functional>

#include <gtest/gtest.h>

namespace dovra {
namespace {

using test::FlushDeletes;

class SystemScreensTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        MyPCName = "MY-PC";
    }
    void TearDown() override {
        NtRestartSW = false;
        FlushDeletes();
        DataRootFixture::TearDown();
    }
    QString NtFile() { return root() + "QXR_EX_CONFIG/UBRA_NT.ini"; }
    QString Nt(const char* section, const char* key) { return IniFile(NtFile()).readString(section, key, "<none>"); }
};

// ---- network settings ---------------------------------------------------------------------

TEST_F(SystemScreensTest, NetworkDialogOpensAsParentWithoutSettingsAndSavesAChild) {
    RecordingMessages rec;
    QFile::remove(NtFile());
    MainSettingsLoad(programFilePath(), root());
    MyPCName = "MY-PC";
    auto* d = new TNetWork_Setting2Form;
    QPointer<TNetWork_Setting2Form> alive(d);
    d->show();
    EXPECT_TRUE(d->RadioButton_NT_PARENT_KBN1->isChecked());
    EXPECT_TRUE(d->Edit_NT_PC_NAME_P->isReadOnly());
    EXPECT_FALSE(d->SpeedButton1->isEnabled());
    EXPECT_FALSE(d->Panel_Hidden->isVisible());

    d->RadioButton_NT_PARENT_KBN2->click();
    EXPECT_FALSE(d->Edit_NT_PC_NAME_P->isReadOnly());
    EXPECT_TRUE(d->SpeedButton1->isEnabled());
    // An empty parent name and this machine's own name are refused.
    d->Save_SpeedButton->click();
    d->Edit_NT_PC_NAME_P->setText("MY-PC");
    d->Save_SpeedButton->click();
    EXPECT_EQ(rec.messages, QStringList({"「親機のフルコンピュータ名」の入力が必要です。",
                                         "親機のフルコンピュータ名には、ご使用のPC以外を設定してください。"}));
    EXPECT_FALSE(QFile::exists(NtFile()));
    EXPECT_FALSE(NtRestartSW);
    ASSERT_TRUE(alive);

    // The connection test names the parent's failure (this machine under
    // its host name, which no loopback check refuses: nothing listens on
    // port 1).
    rec.messages.clear();
    d->Edit_NT_PC_NAME_P->setText(QHostInfo::localHostName() + "/1");
    d->SpeedButton1->click();
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_TRUE(rec.messages[0].startsWith("親機への接続が確認できません。"));
    EXPECT_FALSE(d->Label_CHK1->isVisible());

    d->Edit_NT_PC_NAME_P->setText("OFFICE-PC");
    d->RadioButton_NT_PC_OS_P_32->click();
    d->Save_SpeedButton->click();
    FlushDeletes();
    EXPECT_FALSE(alive);
    EXPECT_TRUE(NtRestartSW);
    EXPECT_EQ(rec.notices, QStringList({"保存しました。"}));
    EXPECT_EQ(rec.messages.last(), "ネットワーク環境反映のためDovra工事は自動で終了します。再度起動してお使いください。");
    EXPECT_EQ(Nt("UBRA_NT_TYPE_KBN", "ntkbn"), "ptop");
    EXPECT_EQ(Nt("UBRA_NT_PARENT_KBN", "parentkbn"), "child");
    EXPECT_EQ(Nt("UBRA_NT_PC_NAME", "pcname"), "OFFICE-PC");
    EXPECT_EQ(Nt("UBRA_NT_PASSWORD", "pass"), "");
    EXPECT_EQ(Nt("UBRA_NT_SETUP", "status"), "true");
    EXPECT_EQ(Nt("UBRA_NT_PARENT_OS", "os"), "32");
}

TEST_F(SystemScreensTest, NetworkDialogLoadsServerSettingsAndClosingAsksToSave) {
    RecordingMessages rec;
    NtSettingsWrite(NtFile(), NtSettingsFor(NtMode::Server, "SERVER01", "adm", false));
    MainSettingsLoad(programFilePath(), root());
    {
        auto* d = new TNetWork_Setting2Form;
        QPointer<TNetWork_Setting2Form> alive(d);
        d->show();
        EXPECT_TRUE(d->RadioButton_NT_TYPE_KBN2->isChecked());
        EXPECT_EQ(d->Edit_NT_PC_NAME_S->text(), "SERVER01");
        EXPECT_EQ(d->Edit_NT_PASSWORD_S->text(), "");
        EXPECT_TRUE(d->Edit_NT_PC_NAME_P->isReadOnly());
        // An emptied server name is refused when the close saves.
        d->Edit_NT_PC_NAME_S->clear();
        rec.answers = {true};
        d->close();
        EXPECT_TRUE(alive);
        EXPECT_EQ(rec.messages.last(), "「サーバーのフルコンピュータ名」の入力が必要です。");
        // "保存しますか？" No: nothing changes and the program goes on.
        rec.answers = {false};
        d->close();
        FlushDeletes();
        EXPECT_FALSE(alive);
    }
    EXPECT_EQ(rec.questions, QStringList({"保存しますか？", "保存しますか？"}));
    EXPECT_EQ(Nt("UBRA_NT_PC_NAME", "pcname"), "SERVER01");
    EXPECT_FALSE(NtRestartSW);
    // Cancel asks first.
    auto* d = new TNetWork_Setting2Form;
    QPointer<TNetWork_Setting2Form> alive(d);
    d->show();
    rec.answers = {false};
    d->Cancel_SpeedButton->click();
    EXPECT_TRUE(alive);
    rec.answers = {true};
    d->Cancel_SpeedButton->click();
    FlushDeletes();
    EXPECT_FALSE(alive);
    EXPECT_EQ(rec.questions.mid(2), QStringList({"編集を中止しますか？", "編集を中止しますか？"}));
}

// ---- backup and restore -------------------------------------------------------------------

TEST_F(SystemScreensTest, BackupDialogSavesSettingsAndBacksUpNow) {
    RecordingMessages rec;
    {
        auto* d = new TBackup_DB_Form;
        d->show();
        EXPECT_EQ(d->Label1->text(), "バックアップ作業は未実施です。");
        EXPECT_EQ(d->BI_BACKUP_FILENAME_Edit->text(), "Backup");
        d->BI_BACKUP_FILENAME_Edit->clear();
        d->Save_SpeedButton->click();
        d->BI_BACKUP_PATH_Edit->setText(root() + "BK");
        d->Save_SpeedButton->click();
        EXPECT_EQ(rec.messages, QStringList({"バックアップ先の設定が必要です。", "ファイル名先の設定が必要です。"}));
        d->BI_BACKUP_FILENAME_Edit->setText("Daily");
        d->CheckBox_BI_PG_FINISH_IKBN->setChecked(true);
        d->Save_SpeedButton->click();
        FlushDeletes();
    }
    EXPECT_EQ(Scalar("select BI_PG_FINISH_IKBN || '|' || BI_BACKUP_PATH || '|' || BI_BACKUP_FILENAME from BACKUP_INFO"),
              "1|" + root() + "BK|Daily");
    EXPECT_EQ(BackupAtExit, 1);
    EXPECT_EQ(BackupFileName, "Daily");

    rec.messages.clear();
    auto* d = new TBackup_DB_Form;
    d->FinishWaitMs = 0;
    d->show();
    EXPECT_EQ(d->Label1->text(), "バックアップ作業は未実施です。");
    EXPECT_TRUE(d->CheckBox_BI_PG_FINISH_IKBN->isChecked());
    d->Backup_SpeedButton->click();  // the folder does not exist yet
    QDir().mkpath(root() + "BK");
    d->BI_BACKUP_PATH_Edit->setText(root() + "QXR_EX_DB");
    d->BI_BACKUP_FILENAME_Edit->setText("QXR");
    d->Backup_SpeedButton->click();  // the live database itself
    d->BI_BACKUP_PATH_Edit->setText(root() + "BK");
    d->BI_BACKUP_FILENAME_Edit->setText("Daily");
    // A backup at exit made earlier elsewhere: the newer copy made here is
    // the one a damaged database's message names.
    QDir().mkpath(root() + "Old");
    {
        QFile older(root() + "Old/Backup.FDB");
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    }
    RememberBackupFile(root() + "Old/Backup.FDB");
    rec.answers = {true};
    d->Backup_SpeedButton->click();
    FlushDeletes();
    EXPECT_EQ(KnownBackupFile(), root() + "BK/Daily.FDB");
    EXPECT_EQ(rec.messages,
              QStringList({"指定したバックアップ先が見つからないため処理を中止します。\r\n"
                           "（ディスクが接続されているか、または破損していないか確認してください。）",
                           "指定されたバックアップ先にはバックアップできません。", "バックアップが完了しました。"}));
    EXPECT_EQ(rec.questions, QStringList({"バックアップを実行します。\r\n\r\nよろしいですか？"}));
    EXPECT_TRUE(QFile::exists(root() + "BK/Daily.FDB"));
    EXPECT_NE(Scalar("select extract(year from BI_BACKUP_DATETIME) from BACKUP_INFO"), "1899");
    // The copy carries the settings it was made with: a restore of it
    // keeps the backup at exit.
    EXPECT_EQ(test::ScalarIn(root() + "BK/Daily.FDB",
                             "select BI_PG_FINISH_IKBN || '|' || BI_BACKUP_FILENAME from BACKUP_INFO"),
              "1|Daily");
    EXPECT_NE(test::ScalarIn(root() + "BK/Daily.FDB", "select extract(year from BI_BACKUP_DATETIME) from BACKUP_INFO"),
              "1899");
    // The next opening shows the time and asks before overwriting.
    auto* again = new TBackup_DB_Form;
    again->show();
    EXPECT_TRUE(again->Label1->text().startsWith("前回のバックアップ実行日： "));
    rec.answers = {false};
    again->Backup_SpeedButton->click();
    EXPECT_TRUE(rec.questions.last().startsWith("指定されたバックアップ先に、\r\n過去にバックアップされたファイルがあります。"));
    rec.answers = {true};
    again->close();
    FlushDeletes();
}

TEST_F(SystemScreensTest, RestoreDialogRestoresOrRefusesAndTheHubRestarts) {
    RecordingMessages rec;
    Exec("insert into MASTER_CUST (CM_ID, CM_NAME) values (1, 'backed up')");
    QDir().mkpath(root() + "BK");
    QString err;
    ASSERT_TRUE(BackupDatabaseTo(root() + "BK/Backup.FDB", err));
    Exec("update MASTER_CUST set CM_NAME = 'changed'");
    test::WriteFile(root() + "BK/junk.FDB", "junk");

    auto* d = new TRestore_DB_Form;
    QPointer<TRestore_DB_Form> alive(d);
    d->FinishWaitMs = 0;
    d->show();
    d->Restore_SpeedButton->click();
    d->SetChosenFile(root() + "BK/junk.FDB");
    EXPECT_TRUE(d->Label_Point->text().startsWith("復元ポイント："));
    d->Restore_SpeedButton->click();
    d->SetChosenFile(LiveDatabaseFile());
    d->Restore_SpeedButton->click();
    {
        QFile f(root() + "BK/Backup.FDB");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 3, 1), QTime(9, 30, 0)), QFileDevice::FileModificationTime));
    }
    d->SetChosenFile(root() + "BK/Backup.FDB");
    EXPECT_EQ(d->Label_Point->text(), "復元ポイント：2024年03月01日 09時30分");
    // A path typed over the chosen one shows its own point, or none.
    d->BI_BACKUP_PATH_FILE_Edit->selectAll();
    QTest::keyClicks(d->BI_BACKUP_PATH_FILE_Edit, root() + "BK/none.FDB");
    EXPECT_EQ(d->Label_Point->text(), "");
    d->BI_BACKUP_PATH_FILE_Edit->selectAll();
    QTest::keyClicks(d->BI_BACKUP_PATH_FILE_Edit, root() + "BK/Backup.FDB");
    EXPECT_EQ(d->Label_Point->text(), "復元ポイント：2024年03月01日 09時30分");
    auto other = OpenSecondConnection();
    d->Restore_SpeedButton->click();
    other.reset();
    // The refused attempt leaves the backup as it was: choosing it again
    // shows the same restore point.
    d->SetChosenFile(root() + "BK/Backup.FDB");
    EXPECT_EQ(d->Label_Point->text(), "復元ポイント：2024年03月01日 09時30分");
    EXPECT_EQ(rec.messages,
              QStringList({"バックアップファイルを選択してください。",
                           "指定されたファイルはバックアップファイルとして読み込めないため、復元できません。",
                           "指定されたファイルは復元できません。",
                           "他のコンピュータで「Dovra工事」が使用されているため、復元できません。\r\n"
                           "子機のDovraを全て終了してから実行してください。"}));
    EXPECT_EQ(Scalar("select CM_NAME from MASTER_CUST"), "changed");
    ASSERT_TRUE(alive);
    // Closing the dialog while the copy runs keeps it open: the copy would
    // go on out of sight and replace the data all the same.
    bool refused = false, stayed = false;
    QTimer::singleShot(0, d, [&] {
        refused = !d->close();
        stayed = d->isVisible();
    });
    d->Restore_SpeedButton->click();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(stayed);
    FlushDeletes();
    EXPECT_FALSE(alive);
    EXPECT_EQ(rec.messages.last(), "データの復元が完了しました。\r\n復元データの反映を行います。お待ちください。");
    EXPECT_EQ(Scalar("select CM_NAME from MASTER_CUST"), "backed up");
}

// What the user does while the copy runs (the window manager's close box,
// F3, a click on the button that started it) waits, as all input does then,
// and is dropped when the copy ends: afterwards only the outcome is said.
// It came to the dialog once usable again: "復元を中止しますか？" after the
// data had been replaced (はい seemed to cancel a restore that was done),
// and the held click asked to run the copy once more.
TEST_F(SystemScreensTest, InputDuringTheCopyIsDroppedWhenItEnds) {
    RecordingMessages rec;
    rec.defaultAnswer = false;  // a question after the copy is not taken up
    Exec("insert into MASTER_CUST (CM_ID, CM_NAME) values (1, 'backed up')");
    QDir().mkpath(root() + "BK");
    QString err;
    ASSERT_TRUE(BackupDatabaseTo(root() + "BK/Backup.FDB", err));
    Exec("update MASTER_CUST set CM_NAME = 'changed'");

    // The user's acts on `d`, queued as the window system queues them.
    auto act = [](QWidget* d, QWidget* button) {
        QWindow* w = d->windowHandle();
        QWindowSystemInterface::handleCloseEvent(w);
        QWindowSystemInterface::handleKeyEvent(w, QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QWindowSystemInterface::handleKeyEvent(w, QEvent::KeyRelease, Qt::Key_F3, Qt::NoModifier);
        const QPointF at(button->mapTo(d, button->rect().center()));
        const QPointF global(button->mapToGlobal(button->rect().center()));
        QWindowSystemInterface::handleMouseEvent(w, at, global, Qt::LeftButton, Qt::LeftButton,
                                                 QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent(w, at, global, Qt::NoButton, Qt::LeftButton,
                                                 QEvent::MouseButtonRelease);
    };
    struct Case {
        const char* name;
        std::function<TToolDialog*()> make;
        // Readies the shown dialog; the button that starts the copy.
        std::function<QToolButton*(TToolDialog*)> ready;
        QString question, outcome;
    };
    const Case cases[] = {
        {"backup",
         [] {
             auto* d = new TBackup_DB_Form;
             d->FinishWaitMs = 10;  // the wait turns the event loop, as the program's does
             return d;
         },
         [&](TToolDialog* t) {
             auto* d = static_cast<TBackup_DB_Form*>(t);
             d->BI_BACKUP_PATH_Edit->setText(root() + "BK");
             d->BI_BACKUP_FILENAME_Edit->setText("Daily");
             return d->Backup_SpeedButton;
         },
         "バックアップを実行します。\r\n\r\nよろしいですか？", "バックアップが完了しました。"},
        {"restore",
         [] {
             auto* d = new TRestore_DB_Form;
             d->FinishWaitMs = 10;
             return d;
         },
         [&](TToolDialog* t) {
             auto* d = static_cast<TRestore_DB_Form*>(t);
             d->SetChosenFile(root() + "BK/Backup.FDB");
             return d->Restore_SpeedButton;
         },
         "データの復元を実行します。\r\n復元を実行すると現在のデータは全て破棄され、\r\n古いデータが上書きされます。"
         "\r\n\r\nよろしいですか？",
         "データの復元が完了しました。\r\n復元データの反映を行います。お待ちください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.all.clear();
        rec.answers = {true};
        bool duringCopy = false;
        TToolDialog* d = c.make();
        QPointer<TToolDialog> alive(d);
        test::WhenModalIs<TToolDialog>([&](TToolDialog* shown) {
            QToolButton* run = c.ready(shown);
            // Comes at the copy's first turn of the event loop.
            QTimer::singleShot(0, shown, [&, shown, run] {
                duringCopy = !run->isEnabled();
                act(shown, run);
            });
            // And again while the full bar is shown for a moment at the end.
            auto* bar = shown->findChild<QProgressBar*>();
            QObject::connect(bar, &QProgressBar::valueChanged, shown, [&, shown, run](int value) {
                if (value == 100) act(shown, run);
            });
            run->click();
        });
        d->exec();
        FlushDeletes();
        EXPECT_TRUE(duringCopy);
        EXPECT_FALSE(alive);
        EXPECT_EQ(rec.all.join(" / ").toStdString(), (c.question + " / " + c.outcome).toStdString());
    }
    EXPECT_EQ(Scalar("select CM_NAME from MASTER_CUST"), "backed up");
    EXPECT_TRUE(QFile::exists(root() + "BK/Daily.FDB"));
}

// A backup file typed in that is not there is said to be missing before
// anything is asked. The question that the current data would be discarded
// came first, then "…バックアップファイルとして読み込めないため、復元できません。".
TEST_F(SystemScreensTest, RestoreOfAFileThatIsNotThereSaysSoBeforeAsking) {
    test::ProgramMessageBoxes programBoxes;
    QDir().mkpath(root() + "BK");
    QStringList shown;
    test::AnswerModals answers([&](QWidget* w) {
        if (auto* d = qobject_cast<TRestore_DB_Form*>(w)) {
            d->BI_BACKUP_PATH_FILE_Edit->setFocus();
            QTest::keyClicks(d->BI_BACKUP_PATH_FILE_Edit, root() + "BK/Backup.FDB");
            d->Restore_SpeedButton->click();
            d->close();
            return;
        }
        auto* m = qobject_cast<QMessageBox*>(w);
        if (!m) return;
        shown << m->text();
        // Only leaving the dialog is agreed to.
        QAbstractButton* b = m->button(m->text() == "復元を中止しますか？" ? QMessageBox::Yes : QMessageBox::No);
        (b ? b : m->button(QMessageBox::Ok))->click();
    });
    const int result = (new TRestore_DB_Form)->exec();
    FlushDeletes();
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(shown.join(" / ").toStdString(), "指定されたバックアップファイルが見つかりません。 / 復元を中止しますか？");
}

// The restore's file dialog lists its folder without reading the files in
// it: a folder whose files never end when read (/proc, kept as the backup
// folder after a failed backup) froze the program. A file whose name says
// nothing but whose contents are a PDF is listed as of no known type.
TEST_F(SystemScreensTest, RestoreFileDialogReadsNoFileOfItsFolder) {
    RecordingMessages rec;
    QDir().mkpath(root() + "BK");
    test::WriteFile(root() + "BK/Backup", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\n");
    const QMimeDatabase mimes;
    const QString pdf = mimes.mimeTypeForName("application/pdf").comment();
    const QString unknown = mimes.mimeTypeForName("application/octet-stream").comment();
    ASSERT_EQ(mimes.mimeTypeForFile(root() + "BK/Backup").name(), "application/pdf");

    auto* d = new TRestore_DB_Form;
    d->show();
    d->StartFolder = root() + "BK";
    QString type;
    bool sawDialog = false;
    test::WhenModal([&](QWidget* w) {
        auto* fd = qobject_cast<QFileDialog*>(w);
        if (fd) {
            sawDialog = true;
            EXPECT_EQ(QDir(fd->directory()).canonicalPath(), QDir(root() + "BK").canonicalPath());
            if (fd->iconProvider()) type = fd->iconProvider()->type(QFileInfo(root() + "BK/Backup"));
        }
        w->close();
    });
    d->CM_plButton->click();
    EXPECT_TRUE(sawDialog);
    EXPECT_NE(type.toStdString(), pdf.toStdString());
    EXPECT_EQ(type.toStdString(), unknown.toStdString());
    EXPECT_EQ(d->BI_BACKUP_PATH_FILE_Edit->text(), "");
    d->close();
    FlushDeletes();
}

TEST_F(SystemScreensTest, BackupAndRestoreAreForTheParentOnly) {
    RecordingMessages rec;
    NtParentKbn = "child";
    HubBackup(nullptr);
    HubRestore(nullptr);
    EXPECT_EQ(rec.messages, QStringList({"親機のみ使用できる機能です。", "親機のみ使用できる機能です。"}));
    // Without network settings the machine is the parent: the dialog opens.
    NtParentKbn = "parent";
    QString opened;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            opened = w->objectName();
            rec.answers = {true};
            w->close();
        }
    });
    HubBackup(nullptr);
    EXPECT_EQ(opened, "Backup_DB_Form");
}

// ---- CSV import ---------------------------------------------------------------------------------

// Calls `painted` at every paint of `w`.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* w, std::function<void()> painted) : painted_(std::move(painted)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted_();
        return false;
    }

private:
    std::function<void()> painted_;
};

TEST_F(SystemScreensTest, ImportOfACustomerFileThroughBothDialogs) {
    RecordingMessages rec;
    const QString file = root() + "cust.csv";
    test::WriteFile(file, ToCp932("髙橋建設,たかはし,末,100-0001,東京都千代田区,03-1,03-2,a@b.jp\r\n山田工務店,ﾔﾏﾀﾞ,15日,,,,,\r\n"));
    auto* start = new TCSV_ImportDBForm;
    QPointer<TCSV_ImportDBForm> startAlive(start);
    start->show();
    EXPECT_TRUE(start->RadioButton1->isChecked());
    EXPECT_TRUE(start->Memo1->toPlainText().startsWith("[顧客名] [顧客名(カナ)] [締日]"));
    EXPECT_EQ(start->StatusText(), "インポートするファイルを選択し「次へ」をクリックしてください。");
    start->RadioButton2->click();
    EXPECT_TRUE(start->Memo1->toPlainText().startsWith("[品名] [摘要] [単位] [標準単価]"));
    start->RadioButton1->click();
    start->Save_SpeedButton->click();
    EXPECT_EQ(rec.messages, QStringList({"インポートするファイル名を指定してください。"}));
    start->FileEdit->setText(file);
    QStringList cells;
    start->onPreview = [&](TCSV_ImportDB_SubForm& sub) {
        sub.FinishWaitMs = 0;
        QTimer::singleShot(0, &sub, [&] {
            for (int c = 0; c < sub.StringGrid1->ColCount(); ++c) cells << sub.StringGrid1->Cells(c, 1);
            cells << QString::number(sub.StringGrid1->RowCount());
            sub.Save_SpeedButton->click();
        });
    };
    start->Save_SpeedButton->click();
    test::RunUntil([&] { return !startAlive; });
    FlushDeletes();
    EXPECT_FALSE(startAlive);
    EXPECT_EQ(cells, QStringList({"髙橋建設", "ﾀｶﾊｼ", "末", "100-0001", "東京都千代田区", "03-1", "03-2", "a@b.jp", "3"}));
    EXPECT_EQ(rec.messages.last(), "インポートは正常に終了しました。");
    EXPECT_TRUE(ImportOKSW);
    EXPECT_EQ(Scalar("select list(CM_CODE || ':' || CM_NAME || ':' || CM_SHIMEBI, ' ') from (select * from MASTER_CUST order by CM_ID)"),
              "1:髙橋建設:99 2:山田工務店:15");
}

// A file chosen with the ･･･ button from a folder deep enough that its path
// passes the 100 characters the name box takes when typed: the whole path
// reaches the import. Typing stays held to 100 characters, and typing onto
// the chosen path cannot lengthen it.
TEST_F(SystemScreensTest, ImportOfAFileChosenFromADeepFolderKeepsItsWholePath) {
    RecordingMessages rec;
    const QString folder = root() + "共有フォルダ/総務部/経理課/請求関係/顧客台帳/二〇二四年度/取込用データ/"
                                    "事務所移転後の顧客一覧/確認済み";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/顧客一覧（取込用）_最新版.csv";
    ASSERT_GT(file.size(), 120);
    test::WriteFile(file, ToCp932("髙橋建設,たかはし,末,,,,,\r\n"));
    QString typed, chosen, afterTyping, previewed;
    test::WhenModalIs<TCSV_ImportDBForm>([&](TCSV_ImportDBForm* f) {
        QTest::keyClicks(f->FileEdit, QString(130, QLatin1Char('a')));
        typed = f->FileEdit->text();
        test::WhenModalIs<QFileDialog>([&](QFileDialog* d) {
            auto* name = d->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(file);
            QTest::keyClick(name, Qt::Key_Return);
        });
        f->SpeedButton_File->click();
        chosen = f->FileEdit->text();
        f->FileEdit->end(false);
        QTest::keyClicks(f->FileEdit, "x");
        afterTyping = f->FileEdit->text();
        f->onPreview = [&](TCSV_ImportDB_SubForm& sub) {
            sub.FinishWaitMs = 0;
            QTimer::singleShot(0, &sub, [&] {
                previewed = sub.StringGrid1->Cells(0, 1);
                if (sub.Save_SpeedButton->isHidden()) sub.close();  // the file could not be read
                else sub.Save_SpeedButton->click();
            });
        };
        QPointer<TCSV_ImportDBForm> alive(f);
        f->Save_SpeedButton->click();
        if (alive && alive->isVisible()) alive->close();  // the import failed: the form stays
    });
    HubImport(nullptr);
    FlushDeletes();
    EXPECT_EQ(typed, QString(100, QLatin1Char('a')));
    EXPECT_EQ(chosen, file);
    EXPECT_EQ(afterTyping, file);
    EXPECT_EQ(previewed, "髙橋建設");
    EXPECT_EQ(rec.messages, QStringList{"インポートは正常に終了しました。"});
    EXPECT_EQ(Scalar("select list(CM_NAME) from MASTER_CUST"), "髙橋建設");
}

// The stop question stays open, as a user reads it, until the import has
// committed; its end must wait for the answer instead of opening over it.
class AnswerAfterWorkEnds : public MessageHandler {
public:
    AnswerAfterWorkEnds() { prev_ = SetMessageHandler(this); }
    ~AnswerAfterWorkEnds() override { SetMessageHandler(prev_); }
    void message(const QString& text, const QString&) override {
        all << (asking_ ? "(over the question) " + text : text);
    }
    bool question(const QString& text, const QString&, bool) override {
        all << text;
        asking_ = true;
        test::RunUntil([&] { return !sub || !sub->ImportThread || sub->ImportThread->isFinished(); });
        test::RunFor(150);  // the thread's end reaches the dialog
        asking_ = false;
        return true;
    }
    void notice(const QString& text) override { all << text; }
    QPointer<TCSV_ImportDB_SubForm> sub;
    QStringList all;

private:
    MessageHandler* prev_ = nullptr;
    bool asking_ = false;
};

TEST_F(SystemScreensTest, ImportThatEndsWhileTheStopQuestionIsOpenEndsAfterTheAnswer) {
    AnswerAfterWorkEnds answers;
    const QString file = root() + "cust.csv";
    test::WriteFile(file, ToCp932("髙橋建設,たかはし,末,,,,,\r\n山田工務店,ﾔﾏﾀﾞ,15日,,,,,\r\n"));
    auto* sub = new TCSV_ImportDB_SubForm;
    answers.sub = sub;
    sub->FinishWaitMs = 0;
    sub->pDBName = "Master_Cust";
    sub->pFileName = file;
    sub->show();
    test::RunUntil([&] { return sub->StringGrid1->RowCount() == 3; });
    sub->Save_SpeedButton->click();
    sub->Cancel_SpeedButton->click();  // はい, but only once the rows are in
    test::RunUntil([&] { return !answers.sub; });
    FlushDeletes();
    EXPECT_EQ(answers.all, QStringList({"インポートを中止しますか？", "インポートは正常に終了しました。"}));
    EXPECT_EQ(Scalar("select list(CM_NAME, ' ') from (select * from MASTER_CUST order by CM_ID)"), "髙橋建設 山田工務店");
}

// The preview is there to be read first: it opens on its list, so a stray
// Enter imports nothing; F5 imports.
// The maker's pages (support, manual): when no program takes the address
// the user is told so instead of the click doing nothing.
TEST_F(SystemScreensTest, MakerPagesSayWhenNoBrowserTakesThem) {
    RecordingMessages rec;
    test::TempDir ftpDir;
    test::FtpTestServer server(ftpDir.str(), "tester", "s3cret");
    ASSERT_TRUE(server.ok());
    IniFile ini(DataRootPath + kConfigDir + "/" + kPathIni);
    ini.writeString(kFtpSection, "host", QString::fromStdString(server.host()));
    ini.writeString(kFtpSection, "user", "tester");
    ini.writeString(kFtpSection, "pass", "s3cret");
    QStringList opened;
    bool taken = false;
    const ShellOpenHook prev = SetShellOpenHook([&](const QString& url) {
        opened << url;
        return taken;
    });
    HubOpenWeb("/support/", true);
    EXPECT_EQ(rec.messages, QStringList({"ブラウザを起動できません。"}));
    taken = true;
    HubOpenWeb("/support/", true);
    SetShellOpenHook(prev);
    EXPECT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(opened, QStringList({"https://www.velmo-products.example/support/",
                                   "https://www.velmo-products.example/support/"}));
}

TEST_F(SystemScreensTest, ImportPreviewOpensOnItsListSoEnterImportsNothing) {
    RecordingMessages rec;
    const QString file = root() + "cust.csv";
    test::WriteFile(file, ToCp932("髙橋建設,たかはし,末,,,,,\r\n山田工務店,ﾔﾏﾀﾞ,15日,,,,,\r\n"));
    QString focused, afterEnter;
    test::WhenModalIs<TCSV_ImportDB_SubForm>([&](TCSV_ImportDB_SubForm* sub) {
        sub->FinishWaitMs = 0;
        sub->activateWindow();
        test::RunUntil([&] { return sub->StringGrid1->RowCount() == 3; });
        QCoreApplication::processEvents();
        focused = sub->focusWidget() ? sub->focusWidget()->objectName() : QString();
        QTest::keyClick(sub->focusWidget() ? sub->focusWidget() : static_cast<QWidget*>(sub), Qt::Key_Return);
        test::RunFor(100);
        afterEnter = Scalar("select count(*) from MASTER_CUST");
        QTest::keyClick(sub, Qt::Key_F5);
    });
    auto* sub = new TCSV_ImportDB_SubForm;
    sub->Main("Master_Cust", file, false);
    test::RunUntil([&] { return rec.messages.contains("インポートは正常に終了しました。"); });
    EXPECT_EQ(focused, "StringGrid1");
    EXPECT_EQ(afterEnter, "0");
    EXPECT_EQ(Scalar("select count(*) from MASTER_CUST"), "2");
}

TEST_F(SystemScreensTest, ImportPreviewRefusesABadRowAndAFileItCannotOpen) {
    RecordingMessages rec;
    const QString file = root() + "goods.csv";
    test::WriteFile(file, ToCp932("ボルト,M8,本,1,200\r\nナット,M8,個,abc\r\n"));
    auto* sub = new TCSV_ImportDB_SubForm;
    sub->pDBName = "Master_Goods";
    sub->pFileName = file;
    // The message comes once the grid with the row it names has been drawn.
    int messagesAtFirstPaint = -1;
    PaintWatch watch(sub->StringGrid1->viewport(), [&] {
        if (messagesAtFirstPaint < 0) messagesAtFirstPaint = int(rec.messages.size());
    });
    sub->show();
    test::RunUntil([&] { return !rec.messages.isEmpty(); });
    EXPECT_EQ(messagesAtFirstPaint, 0);
    EXPECT_EQ(sub->Label1->text(), "（　品 名　）");
    EXPECT_EQ(sub->StringGrid1->Cells(3, 1), "1200");
    EXPECT_EQ(sub->StringGrid1->Row(), 2);
    EXPECT_TRUE(sub->Save_SpeedButton->isHidden());
    EXPECT_EQ(rec.messages, QStringList({"標準単価に不正な値が検出されました。(abc)\r\n処理を中止しインポート用ファイルを確認してください。"}));
    sub->Save_SpeedButton->click();  // hidden: nothing
    EXPECT_EQ(Scalar("select count(*) from MASTER_GOODS"), "0");
    sub->close();

    rec.messages.clear();
    auto* missing = new TCSV_ImportDB_SubForm;
    missing->pDBName = "Master_Cust";
    missing->pFileName = root() + "none.csv";
    missing->show();
    test::RunUntil([&] { return !rec.messages.isEmpty(); });
    EXPECT_EQ(rec.messages, QStringList({"none.csv\r\nファイルが開かれている可能性があります。ファイルを閉じてから実行してください。"}));
    EXPECT_TRUE(missing->Save_SpeedButton->isHidden());
    missing->close();
    FlushDeletes();
}

// ---- hubs and about box --------------------------------------------------------------------

TEST_F(SystemScreensTest, HubsOpenOnceSwitchPagesAndClearOtherMachinesLocks) {
    RecordingMessages rec;
    auto* w = new TA_QXR_MAINForm();
    w->resize(1350, 703);
    w->FormActivate();
    w->FormActiveTimer->stop();
    MyPCName = "MY-PC";
    ASSERT_NE(FRM_Menu_HomeFrame, nullptr);
    FRM_Menu_HomeFrame->SpeedButton_Home_System->click();
    TWorkFrame* hub = WorkFrame("FRM_WK_Home_System_NEWFrame");
    ASSERT_NE(hub, nullptr);
    FRM_Menu_HomeFrame->SpeedButton_Home_System->click();
    EXPECT_EQ(WorkFrame("FRM_WK_Home_System_NEWFrame"), hub);
    auto* sys = static_cast<TFRM_WK_Home_System_NEWFrame*>(hub);
    EXPECT_EQ(sys->PageControl1->currentIndex(), 0);
    EXPECT_EQ(sys->SpeedButton5->text(), "■ 導入・設定");
    sys->SpeedButton8->click();
    EXPECT_EQ(sys->PageControl1->currentIndex(), 2);
    EXPECT_EQ(sys->SpeedButton5->text(), "□ 導入・設定");
    EXPECT_EQ(sys->SpeedButton8->text(), "■ 作業登録・作業シート印刷の流れ");

    // The hub's buttons take no focus (a key cannot press one unseen).
    for (QToolButton* b : sys->findChildren<QToolButton*>())
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();

    // Hints in the main window's status bar.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(sys->Button("SpeedButton3"), &enter);
    EXPECT_EQ(w->StatusText(1), "データベースのバックアップ設定やバックアップを実行します。");

    // Lock clearing removes the other machines' locks only.
    HAITA_Lock("CUST", "1", "OTHER-PC");
    HAITA_Lock("CUST", "2", MyLockOwner());
    rec.answers = {false};
    sys->Button("SpeedButton27")->click();
    EXPECT_EQ(Scalar("select count(*) from HAITA"), "2");
    rec.answers = {true};
    sys->Button("SpeedButton27")->click();
    EXPECT_EQ(Scalar("select list(HAI_PC_NAME) from HAITA"), MyLockOwner());
    EXPECT_EQ(rec.messages.last(), "クリアしました。");

    // The info menu's button opens the info hub in place of the system hub.
    FRM_Menu_INFFrame->SpeedButton1->click();
    FlushDeletes();
    EXPECT_EQ(WorkFrame("FRM_WK_Home_System_NEWFrame"), nullptr);
    ASSERT_NE(WorkFrame("FRM_WK_INF_MAINFrame"), nullptr);
    EXPECT_NE(static_cast<THubFrame*>(WorkFrame("FRM_WK_INF_MAINFrame"))->Button("SpeedButton4"), nullptr);
    delete w;
    FlushDeletes();
}

TEST_F(SystemScreensTest, RestoreFromTheHubRestartsTheMainWindow) {
    RecordingMessages rec;
    Exec("insert into MASTER_CUST (CM_ID, CM_NAME) values (1, 'backed up')");
    QDir().mkpath(root() + "BK");
    QString err;
    ASSERT_TRUE(BackupDatabaseTo(root() + "BK/Backup.FDB", err));
    auto* w = new TA_QXR_MAINForm();
    w->FormActivate();
    w->FormActiveTimer->stop();
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TRestore_DB_Form*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->FinishWaitMs = 0;
        d->SetChosenFile(root() + "BK/Backup.FDB");
        d->Restore_SpeedButton->click();
    });
    HubRestore(w);
    EXPECT_TRUE(w->ciRestartSW);
    EXPECT_TRUE(w->MainActiveTimer->isActive());
    EXPECT_FALSE(UBRAData->UbraIBDatabase.connected());
    w->MainActiveTimer->stop();
    delete w;
    FlushDeletes();
}

TEST(AboutBox, YearAndTexts) {
    EXPECT_EQ(AboutYearText(2013), "2013");
    EXPECT_EQ(AboutYearText(2025), "2013-2025");
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), "バージョン情報");
    EXPECT_EQ(box.Version->text(), "Version 21.1.0");
    EXPECT_TRUE(box.OKButton->isDefault());
    EXPECT_TRUE(box.Button1->isHidden());
}

}  // namespace
}  // namespace dovra

namespace dovra {
namespace {

// Pictures of the system screens for a person to look at: set
// DOVRA_SYSTEM_SHOTS to a folder (run under a real X server for the window frames).
TEST_F(SystemScreensTest, DISABLED_Screenshots) {
    const QString dir = QString::fromLocal8Bit(qgetenv("DOVRA_SYSTEM_SHOTS"));
    if (dir.isEmpty()) GTEST_SKIP() << "set DOVRA_SYSTEM_SHOTS to a folder to save the pictures";
    QDir().mkpath(dir);
    RecordingMessages rec;
    auto shoot = [&](QWidget* w, const QString& name) {
        w->show();
        w->raise();
        w->activateWindow();
        test::RunFor(300);
        w->grab().save(dir + "/" + name + ".png");
    };
    auto* nt = new TNetWork_Setting2Form;
    NtParentKbn = "child";
    NtPcName = "OFFICE-PC";
    shoot(nt, "network");
    nt->CancelBool = true;
    nt->close();
    auto* bk = new TBackup_DB_Form;
    shoot(bk, "backup");
    rec.answers = {true};
    bk->close();
    auto* rs = new TRestore_DB_Form;
    shoot(rs, "restore");
    rs->close();
    auto* im = new TCSV_ImportDBForm;
    shoot(im, "import");
    im->close();
    const QString file = root() + "cust.csv";
    test::WriteFile(file, ToCp932("髙橋建設,たかはし,末,100-0001,東京都千代田区千代田,03-1234-5678,03-1234-5679,a@b.jp\r\n"
                                  "山田工務店,ﾔﾏﾀﾞ,15日,,,,,\r\nセメント販売,ｾﾒﾝﾄ,20,,,,,\r\n"));
    auto* sub = new TCSV_ImportDB_SubForm;
    sub->pDBName = "Master_Cust";
    sub->pFileName = file;
    shoot(sub, "import-preview");
    sub->close();
    TAboutBox about;
    shoot(&about, "about");
    auto* w = new TA_QXR_MAINForm();
    w->resize(1350, 703);
    w->FormActivate();
    w->FormActiveTimer->stop();
    FRM_Menu_HomeFrame->SpeedButton_Home_System->click();
    shoot(w, "system-hub");
    FRM_Menu_INFFrame->SpeedButton1->click();
    shoot(w, "info-hub");
    delete w;
    FlushDeletes();
}

}  // namespace
}  // namespace dovra
