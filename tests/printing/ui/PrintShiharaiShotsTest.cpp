// Pictures of the payment notice samples (not a test): run with
//   --gtest_also_run_disabled_tests --gtest_filter='*ShiharaiShots*'
// and DOVRA_PRINT_PNG=<folder>.
#include "core/dtSystem_Info.h"
#include "platform/print/PageRenderer.h"
#include "printing/PrevSub.h"

#include <gtest/gtest.h>

using namespace dovra;

TEST(PrintShiharaiShots, DISABLED_Samples) {
    dtSystem_Info.SI_CORP_NAME = QStringLiteral("株式会社ドヴラ建設");
    dtSystem_Info.SI_CORP_DAIHYO = QStringLiteral("代表取締役　山田　一郎");
    dtSystem_Info.SI_POSTNO = QStringLiteral("060-0001");
    dtSystem_Info.SI_ADS = QStringLiteral("札幌市中央区北１条西２丁目");
    dtSystem_Info.SI_TEL = QStringLiteral("011-000-0000");
    const QString dir = qEnvironmentVariable("DOVRA_PRINT_PNG", "/tmp");
    for (int report : {20, 21, 22}) {
        PrintCanvas prev;
        TPrintRequest r;
        r.PrintReportNo = report;
        ASSERT_EQ(DispatchReport(prev, r), DispatchResult::Drawn);
        RenderPageImage(prev.document().pages[0], 5).save(dir + QString("/shiharai_style%1.png").arg(report - 20));
    }
    dtSystem_Info = TSystem_Info();
}
