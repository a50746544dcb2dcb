#include "core/ui/GuardedApplication.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/TDialogBase.h"
#include "core/DataSetup.h"
#include "jobs/Print_KoujiDaichou.h"
#include "payments/Print_Shiharai.h"
#include "core/UBRA_DataControl.h"
#include "platform/db/Database.h"
#include "platform/ui/ButtonKeys.h"
#include "platform/ui/ComboPopupAtText.h"
#include "platform/ui/FileTypesByName.h"
#include "platform/ui/FocusKeeper.h"
#include "platform/ui/OneLinePaste.h"
#include "tests/support/TestCpuLog.h"
#include "tests/support/TestFolders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <unistd.h>

namespace {

// Many tests run in one process (see cmake/TestShards.cmake). After each of
// them the screen table is as the process started: no screens, no pickers
// made, no frames in their slots.
class ScreenTableReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        dovra::RegisterScreens({}, {});
        dovra::ForgetPickers();
        dovra::ClearWorkFrameSlots();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Test files in memory where it can be (tests/support/TestFolders.h).
    dovra::test::UseMemoryFolders();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("LANG", "C.UTF-8", 0);
    dovra::db::initFirebirdEnvironment();
    // The subsystems' own print layouts into the report table.
    dovra::InstallNoticePrints();
    dovra::InstallJobLedgerPrints();
    // The database login as a new data folder gets it from the installation
    // (tests make databases before any data folder is read).
    dovra::DatabaseLoginLoad(dovra::InstallationPathIni());
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    // The offscreen screens: a full-HD office screen first (every form opens
    // there as designed), and to its right a 1024 x 768 one for the tests of
    // windows on a small screen (the screen named "small"), then one as an
    // office's 1366 x 768 screen is at a display scale of 125 %, 1093 x 614
    // (the screen named "short").
    const QString screens = QDir::tempPath() + QStringLiteral("/dovra-ui-screens-%1.json").arg(getpid());
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        QFile f(screens);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(R"({"screens": [
  {"name": "office", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96},
  {"name": "small", "x": 1920, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96},
  {"name": "short", "x": 2944, "y": 0, "width": 1093, "height": 614, "logicalDpi": 96}]})");
            f.close();
            setenv("QT_QPA_PLATFORM", qPrintable("offscreen:configfile=" + screens), 1);
        }
    }
    // As the program has it: no exception leaves the delivery of an event.
    dovra::GuardedApplication app(argc, argv);
    std::setlocale(LC_ALL, "C.UTF-8");
    // Keys as the program takes them.
    dovra::InstallEnterPressesButtons(&app);
    dovra::InstallFocusKeeper(&app);
    dovra::InstallOneLinePaste(&app);
    dovra::InstallFileTypesByName(&app);
    dovra::InstallComboPopupAtText(&app);
    // A dialog that breaks the ownership rule fails the test that ran it.
    dovra::SetDialogFaultHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenTableReset);
    dovra::test::TestCpuLog::InstallIfAsked();
    const int rc = RUN_ALL_TESTS();
    QFile::remove(screens);
    return rc;
}
