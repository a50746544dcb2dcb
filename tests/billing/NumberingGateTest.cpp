// Several machines saving new invoices with their sales slips at the same
// moment, each a process of its own on the same database: every save waits
// its turn at the numbering gates and is stored, with no number twice and
// none left out.
#include "core/UBRA_DataControl.h"
#include "core/dtSystem_Info.h"
#include "platform/SystemInfo.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/SaveBurst.h"

#include <gtest/gtest.h>

#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace dovra;

namespace {

constexpr int kSlipLines = 5;
const QString kMonth = QStringLiteral("202407");

// Child helper: DOVRA_GATE_CHILD = the number of invoices to save into the
// data root of DOVRA_DATA_ROOT; prints its SaveBurstLine.
TEST(NumberingGateChild, DISABLED_Run) {
    const char* n = std::getenv("DOVRA_GATE_CHILD");
    if (!n) GTEST_SKIP() << "child helper";
    test::SaveBurstResult r;
    if (!test::RunSaveBurstChild(std::atoi(n), kMonth, kSlipLines, r)) std::_Exit(2);
    std::_Exit(r.busy == 0 && r.failed == 0 ? 0 : 1);
}

class NumberingGateTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        AddCustomer(1, "山田建設", "ﾔﾏﾀﾞ");
    }
};

TEST_F(NumberingGateTest, FourMachinesSavingInvoicesWithSlipsAtOnceStoreEverySave) {
    constexpr int kMachines = 4, kEach = 50, kAll = kMachines * kEach;
    const QString self = QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DOVRA_GATE_CHILD", QString::number(kEach));
    const std::vector<test::ChildRun> runs = test::RunSideBySide(
        self, {"--gtest_filter=NumberingGateChild.DISABLED_Run", "--gtest_also_run_disabled_tests"}, env, kMachines,
        100000);
    for (const test::ChildRun& c : runs) {
        EXPECT_EQ(c.exitCode, 0) << c.err.toStdString();
        test::SaveBurstResult r;
        bool parsed = false;
        for (const QString& line : c.out.split('\n'))
            if (test::ParseSaveBurstLine(line, r)) parsed = true;
        EXPECT_TRUE(parsed) << c.out.toStdString();
        EXPECT_EQ(r.stored, kEach);
        EXPECT_EQ(r.busy, 0);
        EXPECT_EQ(r.failed, 0);
    }
    // Invoices: IDs 1..200 and the month serials 0001..0200, each once.
    EXPECT_EQ(Scalar("select count(*) || '/' || count(distinct SEI_ID) || '/' || min(SEI_ID) || '/' || max(SEI_ID)"
                     " from SEIKYU"),
              QString("%1/%1/1/%1").arg(kAll));
    EXPECT_EQ(Scalar("select count(distinct SEI_CODE_RENBAN) || '/' || min(SEI_CODE_RENBAN) || '/' ||"
                     " max(SEI_CODE_RENBAN) from SEIKYU where SEI_CODE_YM = '202407' and SEI_CODE_EDABAN = '00'"),
              QString("%1/0001/0%1").arg(kAll));
    // Slips: one of five lines on every invoice, slip codes 1..200 each once.
    EXPECT_EQ(Scalar("select count(*) || '/' || count(distinct URI_SEIID) || '/' || count(distinct URI_DENPYO_CODE)"
                     " || '/' || min(URI_DENPYO_CODE) || '/' || max(URI_DENPYO_CODE) from URIAGE"),
              QString("%1/%2/%2/000000001/000000%2").arg(kAll * kSlipLines).arg(kAll));
    EXPECT_EQ(Scalar("select count(*) from (select URI_SEIID from URIAGE group by URI_SEIID"
                     " having count(distinct URI_DENPYO_CODE) <> 1 or count(*) <> 5)"),
              "0");
    // Every invoice carries the totals of its own slip.
    EXPECT_EQ(Scalar("select count(*) from SEIKYU s where SEI_URIAGE_KINGAKU_GOUKEI <>"
                     " (select sum(URI_KINGAKU) from URIAGE u where u.URI_SEIID = s.SEI_ID)"),
              "0");
}

}  // namespace
