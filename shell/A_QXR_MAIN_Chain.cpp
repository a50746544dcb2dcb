// The start-up chain of one-shot timers and the shut-down of the main window.
//
//   first activation -> FormActiveTimer -> UpdateCheckTimer (program update)
//   -> MainActiveTimer (connect, locks, status texts, schema upgrade, backup
//   settings, company information, internet constants) -> customer ledger.
#include "core/DB_TABLE_CHECK.h"
#include "core/ExitBackup.h"
#include "core/Messages.h"
#include "core/ProgramUpdate.h"
#include "core/StartProblem.h"
#include "core/StartupChain.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/dtSystem_Info.h"
#include "shell/A_QXR_MAIN.h"
#include "core/ui/NetWork_Setting2Form.h"
#include "core/ui/Y_MsgWindow.h"
#include "shell/menus/FRM_Menu_BookFrame.h"
#include "platform/ui/HeldInput.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>

#include <exception>

namespace dovra {

namespace {

class Panel28Notice : public SchemaNotice {
public:
    explicit Panel28Notice(QWidget* panel) : panel_(panel) {}
    void show() override {
        panel_->show();
        panel_->raise();
        panel_->repaint();
    }
    void hide() override { panel_->hide(); }

private:
    QWidget* panel_;
};

}  // namespace

bool TA_QXR_MAINForm::CiDBConnect() { return dovra::CiDBConnect(*ciDB); }

void TA_QXR_MAINForm::CiDBDisConnect() { dovra::CiDBDisConnect(*ciDB); }

bool TA_QXR_MAINForm::DBVersionCheck() {
    Panel28Notice notice(Panel28);
    return DBVersionCheckRun(notice);
}

void TA_QXR_MAINForm::FormActiveTimerTimer() {
    FormActiveTimer->stop();
    // The next steps may open message boxes over the main window: the window
    // is on the screen first (a box over a window the window system has not
    // shown yet may stay unpainted). At most 5 s.
    if (isVisible() && windowHandle() && !windowHandle()->isExposed() && ++exposeWaits_ < 100) {
        FormActiveTimer->start();
        return;
    }
    UpdateCheckTimer->start();
}

void TA_QXR_MAINForm::UpdateCheckTimerTimer() {
    UpdateCheckTimer->stop();
    if (UpdateCheckAndRun()) {
        // The update takes over; the program ends without the exit question.
        close();
        return;
    }
    Panel28->hide();
    MainActiveTimer->start();
}

void TA_QXR_MAINForm::MainActiveTimerTimer() {
    MainActiveTimer->stop();
    // 1-2. the main connection
    QString problem;
    if (const StartConnect r = ConnectAtStart(problem); r != StartConnect::Connected) {
        StartErrorSW = true;
        if (r == StartConnect::LocalProblem) {
            // This machine's own folder or file: the message says what and where.
            ShowMsgBox(problem);
        } else {
            // The parent or server does not answer. Yes opens the network
            // settings, so that a wrong setting can be mended (its save ends
            // the program as well); either way the program ends and the
            // next start uses the settings then saved.
            if (AskYesNo(kConnectFailQuestion)) (new TNetWork_Setting2Form(this))->exec();
            ShowMsgBox(kEndRestartMsg);
        }
        close();
        return;
    }
    // 3. this machine's stale locks
    try {
        HAITA_UnlockMyPC(MyLockOwner());
    } catch (const std::exception&) {
    }
    // 4-5. status texts
    Panel_Version->setText(kVersionText);
    Panel_Version->show();
    Panel_NwSt->setText(NetworkStatusText());
    Panel_NwSt->show();
    // 6. schema upgrade
    bool schemaOk = false;
    QString schemaMsg = kSchemaFailMsg;
    try {
        schemaOk = DBVersionCheck();
    } catch (const db::DbError& e) {
        schemaMsg = SchemaFailureMessage(&e);
    } catch (const std::exception&) {
        schemaOk = false;
    }
    if (!schemaOk) {
        ShowMsgBox(schemaMsg);
        StartErrorSW = true;
        close();
        return;
    }
    // 7. the machine name on a child
    if (NtParentKbn != "parent") {
        Label_PCNAME->setText(QStringLiteral("フルコンピュータ名：") + MyPCName);
        Label_PCNAME->show();
    }
    // The schema step's messages turn the event loop: an orderly end on a
    // signal may have closed the window meanwhile.
    if (!ciDB) return;
    // 8-11. settings held in the database
    BackupInfoGet(*ciDB);
    try {
        DataGet_SI(true);
    } catch (const std::exception&) {
    }
    ClearInterNetInfo();
    GetInterNetInfo();
    ShiharaiKensakuCond.Reset();
    // 12. ready
    Panel2->setEnabled(true);
    FirstActiveFlg = false;
    // 13. after a restore
    const bool restored = ciRestartSW;
    if (ciRestartSW) {
        ciRestartSW = false;
        ShowMsgBox(kRestoreDoneMsg);
    }
    // 14. the customer ledger; after a restore (started from the home tab)
    // under its own tab, with the ledger menu.
    if (restored) TabPanel_BookClick();
    else if (FRM_Menu_BookFrame) FRM_Menu_BookFrame->SpeedButton_Book_CustClick();
}

void TA_QXR_MAINForm::RestartAfterRestore() {
    if (!ciRestartSW) return;
    try {
        UBRAData->UbraIBDatabase.close();
    } catch (const std::exception&) {
    }
    for (const char* tab : {"BOOK", "USN", "SS", "IRAI", "SUM"}) FrameDown_WkArea(tab);
    MainActiveTimer->start();
}

bool TA_QXR_MAINForm::FormCloseQuery() {
    // A close asked for while the backup at exit runs is the same exit.
    if (exitBackupRunning_) return false;
    if (AnyQuitMark()) return true;
    if (ciRestartSW) return true;
    if (!AskYesNo(QStringLiteral("終了しますか？"))) return false;
    if (BackupAtExit == 1 && NtParentKbn == "parent") {
        ShowAutoCloseMsg(QStringLiteral("バックアップ実行"));
        QString msg;
        ExitBackupOutcome outcome;
        {
            // The copy takes a while on a large database (about a minute
            // for half a gigabyte): the window shows it is at work and takes
            // nothing, and what the user did meanwhile is dropped once the
            // copy ends, before the messages that follow.
            QScopedValueRollback<bool> running(exitBackupRunning_, true);
            BusyWindow busy(this);
            outcome = ExitBackupWithTime(msg);
        }
        if (!outcome.timeRecorded) ShowMsgBox(QStringLiteral("バックアップ日時の取得に失敗しました。"));
        if (!outcome.copied) ShowMsgBox(msg);
    }
    return true;
}

void TA_QXR_MAINForm::FormClose() {
    // A step still pending would run on a released session.
    FormActiveTimer->stop();
    UpdateCheckTimer->stop();
    MainActiveTimer->stop();
    if (AnyQuitMark()) return;
    if (UBRAData && UBRAData->UbraIBDatabase.connected()) {
        try {
            HAITA_UnlockMyPC(MyLockOwner());
        } catch (const std::exception&) {
        }
    }
    if (UBRAData) {
        try {
            UBRAData->UbraIBDatabase.close();
        } catch (const std::exception&) {
        }
    }
    ciDB.reset();
}

void TA_QXR_MAINForm::closeEvent(QCloseEvent* e) {
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

}  // namespace dovra
