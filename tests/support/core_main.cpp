#include "core/DataSetup.h"
#include "jobs/Print_KoujiDaichou.h"
#include "payments/Print_Shiharai.h"
#include "core/UBRA_DataControl.h"
#include "platform/db/Database.h"
#include "tests/support/TestCpuLog.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

int main(int argc, char** argv) {
    // Test files in memory where it can be (tests/support/TestFolders.h).
    dovra::test::UseMemoryFolders();
    setenv("LANG", "C.UTF-8", 0);
    std::setlocale(LC_ALL, "C.UTF-8");
    dovra::db::initFirebirdEnvironment();
    // The subsystems' own print layouts into the report table.
    dovra::InstallNoticePrints();
    dovra::InstallJobLedgerPrints();
    // The database login as a new data folder gets it from the installation
    // (tests make databases before any data folder is read).
    dovra::DatabaseLoginLoad(dovra::InstallationPathIni());
    ::testing::InitGoogleTest(&argc, argv);
    dovra::test::TestCpuLog::InstallIfAsked();
    return RUN_ALL_TESTS();
}
