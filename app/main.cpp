// Program entry: one instance per user, the main window, the data module.
#include "core/Messages.h"
#include "core/StartupChain.h"
#include "core/UBRA_DataControl.h"
#include "jobs/Print_KoujiDaichou.h"
#include "payments/Print_Shiharai.h"
#include "shell/A_QXR_MAIN.h"
#include "shell/StartupProbe.h"
#include "core/ui/GuardedApplication.h"
#include "core/ui/SecondStart.h"
#include "core/ui/Y_OnePointHelp.h"
#include "platform/SystemInfo.h"
#include "platform/db/Database.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ButtonKeys.h"
#include "platform/ui/ComboPopupAtText.h"
#include "platform/ui/FileTypesByName.h"
#include "platform/ui/FocusKeeper.h"
#include "platform/ui/OneLinePaste.h"
#include "platform/ui/QtJapanese.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/TerminationSignals.h"

#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_MsgWindow.h"
#include "core/ui/Y_ZipSubForm.h"
#include "printing/ui/Print_Seikyu_Dlg.h"
#include "printing/ui/Print_Tak_Dlg.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <clocale>

int main(int argc, char** argv) {
    const int64_t mainEntered = dovra::MonotonicNs();
    // Before any thread exists, so that no thread takes these signals.
    dovra::BlockTerminationSignals();
    dovra::db::initFirebirdEnvironment();
    // The subsystems' own print layouts into the report table.
    dovra::InstallNoticePrints();
    dovra::InstallJobLedgerPrints();
    // The file dialogs' dates and sizes in Japanese whatever the process locale.
    dovra::UseJapaneseSystemLocale();
    // An exception that a handler lets through stops at its event: logged,
    // the general error message, and the window goes on.
    dovra::GuardedApplication app(argc, argv);
    QFont font(dovra::MapFontFamily("Meiryo UI"));
    font.setPointSize(9);
    QApplication::setFont(font);
    QApplication::setApplicationDisplayName(dovra::AppTitle);
    // Standard buttons and dialogs in Japanese whatever the process locale.
    dovra::InstallQtJapanese(&app);
    // Enter on a focused button presses it.
    dovra::InstallEnterPressesButtons(&app);
    dovra::InstallFocusKeeper(&app);
    // A paste into a one-line field comes in as one line.
    dovra::InstallOneLinePaste(&app);
    // The file dialogs tell file types from the names and read no file.
    dovra::InstallFileTypesByName(&app);
    // Editable combo boxes open their lists on the entry their text shows.
    dovra::InstallComboPopupAtText(&app);
    // Development aid for screenshots: open the side panel after start.
    const bool openSidePanel = app.arguments().contains(QStringLiteral("--open-side-panel"));
    // Development aid for screenshots: open a tab's work frame after start
    // ("--open-tab SS" the payment list, "--open-tab IRAI" the work requests).
    const int openTabAt = app.arguments().indexOf(QStringLiteral("--open-tab"));
    const QString openTab = openTabAt >= 0 ? app.arguments().value(openTabAt + 1) : QString();
    // Measuring aid: print the start's times and end once the ledger is painted.
    const bool startupProbe = app.arguments().contains(QStringLiteral("--startup-probe"));

    std::setlocale(LC_ALL, "");
    // Message boxes with the program's title; confirmations close themselves.
    dovra::SetMessageHandler(&dovra::ProgramMessages());
    dovra::InstallSelfClosingNotices();
    // Postal-code lookups open their dialog when more than one address fits.
    dovra::InstallZipSubForm();

    dovra::SingleInstance guard(QStringLiteral("QXR01_Mutex"));
    // One program on a data folder, whatever session started it.
    guard.guardFolder(QDir(dovra::defaultDataRootPath()).filePath(dovra::kWorkDir));
    if (!guard.tryAcquire()) return dovra::SecondStartNotice(guard);

    auto* mainForm = new dovra::TA_QXR_MAINForm();
    guard.setActivationWindow(mainForm);
    dovra::UBRAData = new dovra::TUBRAData();
    // The print dialogs keep their last answer for the whole run.
    dovra::Print_Seikyu_DlgForm = new dovra::TPrint_Seikyu_DlgForm(mainForm);
    dovra::Print_TAK_DlgForm = new dovra::TPrint_TAK_DlgForm(mainForm);
    // The pickers are made on first use (shell/ScreenTable.cpp) and live
    // for the whole run as children of the main window.
    dovra::Y_OnePointHelpForm = new dovra::TY_OnePointHelpForm();

    // Log-out or `kill`: end without the exit question. Every event loop
    // (open dialogs included) unwinds first; then this machine's edit locks
    // are released and the database is closed.
    bool terminated = false;
    dovra::WatchTerminationSignals([&terminated](int) {
        terminated = true;
        // exit(), not quit(): quit() would close the windows and ask.
        QCoreApplication::exit(0);
    });

    if (startupProbe)
        new dovra::StartupProbe(mainForm, mainEntered, [&terminated] {
            terminated = true;
            QCoreApplication::exit(0);
        });

    // A screen smaller than the window's design size gets the window
    // maximised, not cut off at both sides.
    if (dovra::EnvWindowState == 1 || !mainForm->FitsAsDesigned()) mainForm->showMaximized();
    else mainForm->show();
    if (openSidePanel)
        QTimer::singleShot(400, mainForm, [mainForm] {
            if (!mainForm->Panel_R->isVisible()) mainForm->SpeedButton_SIClick();
        });

    if (!openTab.isEmpty())
        QTimer::singleShot(1500, mainForm, [mainForm, openTab] { mainForm->FrameShow_WkArea(openTab); });

    const int rc = dovra::MainExitCode(app.exec());
    if (terminated) mainForm->FormClose();
    delete dovra::Y_OnePointHelpForm;
    dovra::Y_OnePointHelpForm = nullptr;
    dovra::Print_Seikyu_DlgForm = nullptr;  // owned by the main window
    dovra::Print_TAK_DlgForm = nullptr;
    delete mainForm;
    delete dovra::UBRAData;
    dovra::UBRAData = nullptr;
    dovra::SetMessageHandler(nullptr);
    return rc;
}
