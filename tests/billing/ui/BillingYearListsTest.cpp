// The year boxes of the billing screens list the years from this one back to
// the year the office started with the program, as the ledgers and the
// summaries do: no year ahead, none before the start.
#include "billing/ui/FRM_WK_USN_SeikyuMainFrame.h"
#include "billing/ui/NyukinFrames.h"
#include "billing/ui/SeikyuChangeForms.h"
#include "core/dtSystem_Info.h"
#include "payments/ui/FRM_WK_SS_ShiharaiYoteiFrame.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/Values.h"

#include <QComboBox>
#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class BillingYearListsTest : public test::BillingFixture {};

QStringList ItemsOfYearBox(const QComboBox* c) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    return items;
}

}  // namespace

TEST_F(BillingYearListsTest, FromThisYearBackToTheStartYear) {
    const int y = QDate::currentDate().year();
    dtSystem_Info.SI_INSERT_YMD = test::Ymd(y - 2, 4, 1);
    const QStringList want{QString::number(y), QString::number(y - 1), QString::number(y - 2)};

    TFRM_WK_USN_SeikyuMainFrame list;
    list.FormFieldClear();
    TFRM_WK_USN_NyukinYoteiFrame expected;
    expected.FormFieldClear();
    TFRM_WK_USN_NyukinKeshikomiFrame matching;
    matching.FormFieldClear();
    TSEIKYU_Bunkatu_Sub01Form monthChange;
    TFRM_WK_SS_ShiharaiYoteiFrame transfers;

    const struct {
        const char* box;
        const QComboBox* combo;
    } cases[] = {
        {"invoice list, from", list.SEI_SEIKYUYM_ComboBox1},
        {"invoice list, to", list.SEI_SEIKYUYM_TO_ComboBox1},
        {"expected receipts", expected.WkYY_ComboBox},
        {"receipt matching, from", matching.WkYY_ComboBox},
        {"receipt matching, to", matching.WkYY_TO_ComboBox},
        {"billing-month change", monthChange.YY_ComboBox},
        {"transfer schedule", transfers.WkYY_ComboBox},
    };
    for (const auto& c : cases) EXPECT_EQ(ItemsOfYearBox(c.combo), want) << c.box;
}
