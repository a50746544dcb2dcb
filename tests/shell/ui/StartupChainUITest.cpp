// The start-up chain run step by step on a real data root, its failure exits
// and the exit question with the backup at exit.
#include "core/Messages.h"
#include "core/ProgramUpdate.h"
#include "core/StartupChain.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"
#include "shell/A_QXR_MAIN.h"
#include "core/ui/NetWork_Setting2Form.h"
#include "platform/IniFile.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/SilentLoopbackServer.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <qpa/qwindowsysteminterface.h>

namespace dovra {
namespace {

class StartupChainUITest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        // The maker's server is out of reach: a closed port on this machine.
        IniFile(root() + "QXR_EX_CONFIG/UBRA_Path.ini").writeString("UBRA_FTP", "host", "127.0.0.1:1");
        UBRAData->UbraIBDatabase.close();
        w_ = new TA_QXR_MAINForm();
        w_->FormActivate();
        w_->FormActiveTimer->stop();
    }
    void TearDown() override {
        StartErrorSW = false;
        NtRestartSW = false;
        UpdateExitSW = false;
        delete w_;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataRootFixture::TearDown();
    }
    // Runs the chain's timers in their order, as their time-outs would.
    void RunChain() {
        w_->FormActiveTimerTimer();
        ASSERT_TRUE(w_->UpdateCheckTimer->isActive());
        w_->UpdateCheckTimerTimer();
        ASSERT_TRUE(w_->MainActiveTimer->isActive());
        EXPECT_FALSE(w_->Panel28->isVisible());
        w_->MainActiveTimerTimer();
    }
    RecordingMessages msgs_;
    TA_QXR_MAINForm* w_ = nullptr;
};

TEST_F(StartupChainUITest, ClosingWhileTheChainWaitsStopsItsPendingSteps) {
    // The exit question was answered before the connection step ran: the
    // window's own session is gone, so no chain step may follow.
    w_->FormActiveTimerTimer();
    w_->UpdateCheckTimerTimer();
    ASSERT_TRUE(w_->MainActiveTimer->isActive());
    msgs_.answers = {true};
    w_->close();
    EXPECT_FALSE(w_->FormActiveTimer->isActive());
    EXPECT_FALSE(w_->UpdateCheckTimer->isActive());
    EXPECT_FALSE(w_->MainActiveTimer->isActive());
}

TEST_F(StartupChainUITest, StepsRunInOrderAndOpenTheCustomerLedger) {
    EXPECT_FALSE(w_->Panel2->isEnabled());
    {
        auto other = OpenSecondConnection();
        db::Transaction t(other.get());
        t.start();
        db::Query q(other.get(), &t);
        q.setSQL("insert into HAITA (HAI_PROCESS, HAI_TARGET_CODE, HAI_PC_NAME) values ('Cust', '1', :QPC)");
        q.param("QPC").setString(MyLockOwner());
        q.execute();
        q.param("QPC").setString("OTHER-PC");
        q.execute();
        t.commit();
    }
    RunChain();
    EXPECT_TRUE(UBRAData->UbraIBDatabase.connected());
    EXPECT_FALSE(StartErrorSW);
    // This machine's stale lock is gone, the other machine's stays.
    EXPECT_EQ(Scalar("select count(*) from HAITA"), "1");
    EXPECT_EQ(Scalar("select HAI_PC_NAME from HAITA"), "OTHER-PC");
    // A base database is upgraded once, with its notice.
    EXPECT_EQ(msgs_.messages.count("データベースの更新は正常終了しました。"), 1);
    EXPECT_EQ(Scalar("select count(*) from RDB$RELATION_FIELDS where RDB$FIELD_NAME = 'URI_SORT_KM'"), "1");
    EXPECT_EQ(w_->Panel_Version->text(), "Version 21.1.0");
    EXPECT_EQ(w_->Panel_NwSt->text(), "[ネットワーク設定：親機設定]　　　　");
    EXPECT_TRUE(w_->Panel2->isEnabled());
    EXPECT_FALSE(w_->FirstActiveFlg);
    EXPECT_NE(WorkFrame("FRM_WK_Book_CustMainFrame"), nullptr);
    EXPECT_EQ(NetSMTPPort, 465);

    // The next start finds nothing to upgrade.
    msgs_.messages.clear();
    w_->MainActiveTimerTimer();
    EXPECT_TRUE(msgs_.messages.isEmpty());
}

// The window is painted with its menus before the chain connects; the
// chain then goes on from that paint at once, without waiting for
// FormActiveTimer to run out.
TEST_F(StartupChainUITest, ChainGoesOnOnceTheWindowIsPainted) {
    struct PaintWatch : QObject {
        bool painted = false, connectedAtPaint = false, timerRunningAfterPaint = false;
        TA_QXR_MAINForm* w = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint && !painted && o->isWidgetType() &&
                static_cast<QWidget*>(o)->window() == w) {
                painted = true;
                connectedAtPaint = UBRAData->UbraIBDatabase.connected();
                QTimer::singleShot(0, this, [this] { timerRunningAfterPaint = w->FormActiveTimer->isActive(); });
            }
            return false;
        }
    } watch;
    watch.w = w_;
    qApp->installEventFilter(&watch);
    w_->FormActiveTimer->start();  // as FormActivate left it (the fixture stopped it)
    w_->show();
    test::RunUntil([this] { return w_->Panel2->isEnabled(); });
    EXPECT_TRUE(watch.painted);
    EXPECT_FALSE(watch.connectedAtPaint);
    EXPECT_FALSE(watch.timerRunningAfterPaint);
    EXPECT_TRUE(w_->Panel2->isEnabled());
    EXPECT_NE(WorkFrame("FRM_WK_Book_CustMainFrame"), nullptr);
    qApp->removeEventFilter(&watch);
}

// A child whose parent does not answer: the question offers the network
// settings; Yes opens them, so that the setting can be mended (a save ends
// the program too); either way the start ends without the exit question.
TEST_F(StartupChainUITest, ConnectionFailureOffersTheNetworkSettingsAndEnds) {
    const QString ntIni = root() + "QXR_EX_CONFIG/UBRA_NT.ini";
    enum class InDialog { NotOpened, SaveAsParent, Cancel };
    struct Case {
        bool openSettings;
        InDialog action;
        QStringList questions, messages;
        QString savedParentKbn;
        bool restartMark;
    } cases[] = {
        {false, InDialog::NotOpened, {kConnectFailQuestion}, {kEndRestartMsg}, "<none>", false},
        {true,
         InDialog::SaveAsParent,
         {kConnectFailQuestion},
         {"ネットワーク環境反映のためDovra工事は自動で終了します。再度起動してお使いください。", kEndRestartMsg},
         "parent",
         true},
        {true, InDialog::Cancel, {kConnectFailQuestion, "編集を中止しますか？"}, {kEndRestartMsg}, "<none>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.action));
        QFile::remove(ntIni);
        StartErrorSW = false;
        NtRestartSW = false;
        // The child setting the start read: a parent name that leads nowhere.
        NtTypeKbn = "ptop";
        NtParentKbn = "child";
        NtPcName = "";
        DBConnectString = ":" + root() + "QXR_EX_DB/QXR.FDB";
        msgs_.questions.clear();
        msgs_.messages.clear();
        msgs_.answers = {c.openSettings};
        bool dialogSeen = false;
        if (c.action != InDialog::NotOpened)
            test::WhenModalIs<TNetWork_Setting2Form>([&](TNetWork_Setting2Form* d) {
                dialogSeen = true;
                EXPECT_TRUE(d->RadioButton_NT_PARENT_KBN2->isChecked());
                if (c.action == InDialog::SaveAsParent) {
                    d->RadioButton_NT_PARENT_KBN1->click();
                    d->Save_SpeedButton->click();
                } else {
                    msgs_.answers = {true};
                    d->Cancel_SpeedButton->click();
                }
            });
        RunChain();
        test::FlushDeletes();
        EXPECT_EQ(dialogSeen, c.action != InDialog::NotOpened);
        EXPECT_TRUE(StartErrorSW);
        EXPECT_EQ(NtRestartSW, c.restartMark);
        EXPECT_EQ(msgs_.questions, c.questions);
        EXPECT_EQ(msgs_.messages, c.messages);
        EXPECT_EQ(IniFile(ntIni).readString("UBRA_NT_PARENT_KBN", "parentkbn", "<none>"), c.savedParentKbn);
        EXPECT_FALSE(w_->Panel2->isEnabled());
        // Closing asks nothing more.
        msgs_.questions.clear();
        EXPECT_TRUE(w_->FormCloseQuery());
        EXPECT_TRUE(msgs_.questions.isEmpty());
    }
}

// A parent whose port accepts the connection and never answers: the start
// gives up on its own within the connection's time-out and asks the
// question, long before the parent would hang up.
TEST_F(StartupChainUITest, SilentParentEndsTheStartPromptly) {
    test::SilentLoopbackServer silent(6 * db::kRemoteConnectTimeoutSeconds);
    NtTypeKbn = "ptop";
    NtParentKbn = "child";
    DBConnectString = QStringLiteral("127.0.0.1/%1:").arg(silent.port()) + root() + "QXR_EX_DB/QXR.FDB";
    msgs_.answers = {false};
    RunChain();
    EXPECT_TRUE(StartErrorSW);
    EXPECT_EQ(msgs_.questions, QStringList({kConnectFailQuestion}));
    EXPECT_EQ(msgs_.messages, QStringList({kEndRestartMsg}));
    silent.WaitForEnds(1);
    EXPECT_EQ(silent.accepted(), 1);
    EXPECT_EQ(silent.endedByClient(), 1);
    EXPECT_EQ(silent.endedByServer(), 0);
}

TEST_F(StartupChainUITest, ExitQuestionAndBackupAtExitOnTheParentOnly) {
    RunChain();
    Exec("insert into BACKUP_INFO (BI_PG_FINISH_IKBN, BI_BACKUP_DATETIME, BI_BACKUP_PATH, BI_BACKUP_FILENAME) "
         "values (1, '1899-12-30', '" + root() + "BK', 'Backup')");
    w_->MainActiveTimerTimer();  // reads the backup settings again
    ASSERT_EQ(BackupAtExit, 1);

    msgs_.answers = {false};
    EXPECT_FALSE(w_->FormCloseQuery());
    EXPECT_EQ(msgs_.questions.last(), "終了しますか？");
    EXPECT_FALSE(QFile::exists(root() + "BK/Backup.FDB"));

    // A child machine makes no backup at exit.
    NtParentKbn = "child";
    msgs_.answers = {true};
    EXPECT_TRUE(w_->FormCloseQuery());
    EXPECT_FALSE(QFile::exists(root() + "BK/Backup.FDB"));

    // While the copy runs the program shows it is busy (the wait cursor,
    // the window disabled), and a second close (the window's close box
    // pressed again) asks nothing and is refused.
    NtParentKbn = "parent";
    msgs_.answers = {true};
    bool busyCursor = false, secondCloseRefused = false, windowDisabled = false;
    QTimer during;
    during.setInterval(5);
    QObject::connect(&during, &QTimer::timeout, [&] {
        if (!QApplication::overrideCursor()) return;
        during.stop();
        busyCursor = QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        windowDisabled = !w_->isEnabled();
        secondCloseRefused = !w_->FormCloseQuery();
    });
    during.start();
    EXPECT_TRUE(w_->FormCloseQuery());
    EXPECT_TRUE(busyCursor);
    EXPECT_TRUE(secondCloseRefused);
    EXPECT_EQ(msgs_.questions.count("終了しますか？"), 3);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(QFile::exists(root() + "BK/Backup.FDB"));
    EXPECT_TRUE(msgs_.notices.contains("バックアップ実行"));
    EXPECT_NE(Scalar("select extract(year from BI_BACKUP_DATETIME) from BACKUP_INFO"), "1899");

    EXPECT_TRUE(windowDisabled);
    EXPECT_TRUE(w_->isEnabled());

    // Closing removes this machine's locks and closes the connection.
    ASSERT_TRUE(HAITA_Lock("Cust", "5", MyLockOwner()));
    w_->FormClose();
    EXPECT_FALSE(UBRAData->UbraIBDatabase.connected());
    UBRAData->Connect(DBConnectString);
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PC_NAME = '" + MyLockOwner() + "'"), "0");
}

// What the user does to the main window while the backup at exit copies the
// database (a click on a tab, a key, the close box) waits, as all input does
// then, and is dropped when the copy ends: it never reaches the window,
// neither while the copy runs nor afterwards, when the messages of a failed
// backup would be shown.
TEST_F(StartupChainUITest, InputDuringTheBackupAtExitIsDropped) {
    RunChain();
    Exec("insert into BACKUP_INFO (BI_PG_FINISH_IKBN, BI_BACKUP_DATETIME, BI_BACKUP_PATH, BI_BACKUP_FILENAME) "
         "values (1, '1899-12-30', '" + root() + "BK', 'Backup')");
    w_->MainActiveTimerTimer();
    ASSERT_EQ(BackupAtExit, 1);
    w_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w_));
    int homeClicks = 0;
    QObject::connect(w_->TabPanel_Home, &TTabPanel::clicked, [&] { ++homeClicks; });

    // The user's acts, queued as the window system queues them.
    auto act = [this](bool closeBox) {
        QWindow* w = w_->windowHandle();
        QWidget* tab = w_->TabPanel_Home;
        const QPointF at(tab->mapTo(w_, tab->rect().center()));
        const QPointF global(tab->mapToGlobal(tab->rect().center()));
        QWindowSystemInterface::handleMouseEvent(w, at, global, Qt::LeftButton, Qt::LeftButton,
                                                 QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent(w, at, global, Qt::NoButton, Qt::LeftButton,
                                                 QEvent::MouseButtonRelease);
        QWindowSystemInterface::handleKeyEvent(w, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QWindowSystemInterface::handleKeyEvent(w, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        if (closeBox) QWindowSystemInterface::handleCloseEvent(w);
    };
    // The click is taken when the program is not at work.
    act(false);
    QCoreApplication::processEvents();
    ASSERT_EQ(homeClicks, 1);
    homeClicks = 0;

    msgs_.messages.clear();
    msgs_.questions.clear();
    msgs_.answers = {true};
    int copyTurns = 0;
    QTimer during;
    during.setInterval(5);
    QObject::connect(&during, &QTimer::timeout, [&] {
        if (!QApplication::overrideCursor()) return;
        if (copyTurns++ == 0) act(true);
    });
    during.start();
    EXPECT_TRUE(w_->FormCloseQuery());
    during.stop();
    // A turn of the event loop afterwards (the wake-up makes the dispatcher
    // look at the window system's queue).
    QCoreApplication::eventDispatcher()->wakeUp();
    QCoreApplication::processEvents();
    EXPECT_GT(copyTurns, 0);
    EXPECT_EQ(homeClicks, 0);
    EXPECT_TRUE(msgs_.messages.isEmpty()) << msgs_.messages.join(" / ").toStdString();
    EXPECT_EQ(msgs_.questions.count("終了しますか？"), 1);  // the close box asked nothing
    EXPECT_TRUE(QFile::exists(root() + "BK/Backup.FDB"));
    EXPECT_TRUE(w_->isEnabled());
}

}  // namespace
}  // namespace dovra
