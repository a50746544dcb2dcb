// The amount pages' sums on fixture invoices and payments.
#include "core/UBRA_DataControl.h"
#include "ledgers/LedgerAmounts.h"
#include "tests/support/DataRootFixture.h"

#include <gtest/gtest.h>

namespace dovra::test {
namespace {

class LedgerAmountsTest : public DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        Exec("insert into MASTER_CUST (CM_ID, CM_CODE, CM_NAME) values (1, '1', '山田工務店')");
        Exec("insert into MASTER_CUST (CM_ID, CM_CODE, CM_NAME) values (2, '2', '他社')");
        Exec("insert into MASTER_KOUJI (KM_ID, KM_CMID, KM_CODE, KM_NAME) values (10, 1, '10', 'A邸改修')");
        Exec("insert into MASTER_KOUJI (KM_ID, KM_CMID, KM_CODE, KM_NAME) values (11, 1, '11', 'B邸新築')");
        Exec("insert into MASTER_KOUJI (KM_ID, KM_CMID, KM_CODE, KM_NAME) values (12, 2, '12', '他社工事')");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID) values (1, '1', '材', 1, 0)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID) values (2, '2', '労', 2, 0)");
        // Invoices of customer 1: 2025/03 job 10 60,000 + job 11 40,000 (100,000); 2025/04 none;
        // 2025/05 without job 30,000. Another customer's invoice must not count.
        Invoice(1, 1, 10, "202503", 60000);
        Invoice(2, 1, 11, "202503", 40000);
        Invoice(3, 1, 0, "202505", 30000);
        Invoice(4, 2, 12, "202503", 99999);
        // Payments on customer 1's jobs: 2025/03 job 10 class 1 50,000 + class 2 10,000 (60,000);
        // 2025/05 job 11 45,000 whose goods code matches no goods ("99999").
        Payment(100, 5, "202503", 55000, 5500, 60500);
        Detail(100, 1, 10, "1", 50000);
        Detail(100, 2, 10, "2", 10000);
        Payment(101, 5, "202505", 45000, 4500, 49500);
        Detail(101, 1, 11, "99999", 45000);
        Payment(102, 6, "202503", 1, 0, 1);
        Detail(102, 1, 12, "1", 1);
    }
    void Invoice(int id, int cm, int km, const char* ym, int amount) {
        Exec(QStringLiteral("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_URIAGE_KINGAKU_GOUKEI) "
                            "values (%1, %2, %3, '%4', %5)")
                 .arg(id)
                 .arg(cm)
                 .arg(km)
                 .arg(ym)
                 .arg(amount));
    }
    void Payment(int id, int sm, const char* ym, int net, int tax, int paid) {
        Exec(QStringLiteral("insert into SHIHARAI (SHR_ID, SHR_SMID, SHR_SHIHARAIYM, SHR_MEISAI_KINGAKU_GOUKEI, "
                            "SHR_ZEI_KINGAKU, SHR_SHIHARAI_KINGAKU) values (%1, %2, '%3', %4, %5, %6)")
                 .arg(id)
                 .arg(sm)
                 .arg(ym)
                 .arg(net)
                 .arg(tax)
                 .arg(paid));
    }
    void Detail(int shr, int id, int km, const char* gmCode, int amount) {
        Exec(QStringLiteral("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_KMID, MEI_GMCODE, MEI_KINGAKU) values "
                            "(%1, %2, %3, '%4', %5)")
                 .arg(shr)
                 .arg(id)
                 .arg(km)
                 .arg(gmCode)
                 .arg(amount));
    }
};

TEST_F(LedgerAmountsTest, PeriodChecks) {
    QString from, to;
    EXPECT_TRUE(AmountPeriodCheck("2025", "3", "2025", "05", from, to));
    EXPECT_EQ(from, "202503");
    EXPECT_EQ(to, "202505");
    EXPECT_FALSE(AmountPeriodCheck("25", "3", "2025", "5", from, to));    // two-digit year
    EXPECT_FALSE(AmountPeriodCheck("2025", "6", "2025", "5", from, to));  // reversed
    EXPECT_FALSE(AmountPeriodCheck("2025", "13", "2025", "5", from, to));
    EXPECT_FALSE(AmountPeriodCheck("2025", "3", "", "", from, to));
    EXPECT_EQ(AmountMonths("202411", "202502"), (QStringList{"202411", "202412", "202501", "202502"}));
}

TEST_F(LedgerAmountsTest, ProfitRate) {
    EXPECT_EQ(ProfitRateText(Currency::fromInt(40000), Currency::fromInt(100000)), "40.0");
    EXPECT_EQ(ProfitRateText(Currency::fromInt(1), Currency::fromInt(3)), "33.3");
    // "##0.0" rounds the quotient once, half away from zero: 12.25 and
    // 12.34996 are no ties at four decimals first.
    EXPECT_EQ(ProfitRateText(Currency::fromInt(49), Currency::fromInt(400)), "12.3");
    EXPECT_EQ(ProfitRateText(Currency::fromInt(12349960), Currency::fromInt(100000000)), "12.3");
    // A month of 9,300,000,000,000 yen: profit × 100 is past what an amount holds.
    EXPECT_EQ(ProfitRateText(Currency::fromInt(9299963532630), Currency::fromInt(9300000000000)), "100.0");
    EXPECT_EQ(ProfitRateText(Currency::fromInt(-15000), Currency::fromInt(30000)), "0");
    // No sales but a refund on the payments (a positive profit): no division by zero.
    EXPECT_EQ(ProfitRateText(Currency::fromInt(500), Currency()), "0");
}

TEST_F(LedgerAmountsTest, CustomerMonthsSumSalesCostsByClassProfitAndRate) {
    QString from, to;
    CustSalesPeriodFromData(1, "202601", from, to);
    EXPECT_EQ(from, "202503");
    EXPECT_EQ(to, "202505");
    const QList<QStringList> rows = CustSalesMonthRows(1, from, to);
    ASSERT_EQ(rows.size(), 4);
    //                      pay     job title       sales    c1      c2      c3   c4   c5   profit   rate
    EXPECT_EQ(rows[0], (QStringList{"60000", "", "2025/03", "100000", "50000", "10000", "0", "0", "0", "40000", "40.0"}));
    EXPECT_EQ(rows[1], (QStringList{"0", "", "2025/04", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(rows[2], (QStringList{"45000", "", "2025/05", "30000", "0", "0", "0", "0", "0", "-15000", "0"}));
    EXPECT_EQ(rows[3], (QStringList{"105000", "", QStringLiteral(" 合 計"), "130000", "50000", "10000", "0", "0", "0",
                                    "25000", "19.2"}));

    // A customer without invoices and payments: today's month and the totals row.
    CustSalesPeriodFromData(3, "202601", from, to);
    EXPECT_EQ(from, "202601");
    const QList<QStringList> none = CustSalesMonthRows(3, from, to);
    ASSERT_EQ(none.size(), 2);
    EXPECT_EQ(none[0][kCsTitle], "2026/01");
    EXPECT_TRUE(CustSalesJobRows(3, none[0]).isEmpty());
}

TEST_F(LedgerAmountsTest, CustomerMonthByJob) {
    const QList<QStringList> months = CustSalesMonthRows(1, "202503", "202505");
    const QList<QStringList> march = CustSalesJobRows(1, months[0]);
    ASSERT_EQ(march.size(), 3);
    EXPECT_EQ(march[0], (QStringList{"60000", "10", QStringLiteral("A邸改修"), "60000", "50000", "10000", "0", "0", "0",
                                     "0", "0"}));
    EXPECT_EQ(march[1], (QStringList{"0", "11", QStringLiteral("B邸新築"), "40000", "0", "0", "0", "0", "0", "40000",
                                     "100.0"}));
    EXPECT_EQ(march[2][kCsTitle], QStringLiteral(" 合 計"));
    EXPECT_EQ(march[2][kCsSales], "100000");
    EXPECT_EQ(march[2][kCsRate], "40.0");
    // May: the invoice without a job is "***"; the payment detail of job 11 gets its own row.
    const QList<QStringList> may = CustSalesJobRows(1, months[2]);
    ASSERT_EQ(may.size(), 3);
    EXPECT_EQ(may[0][kCsJob], "0");
    EXPECT_EQ(may[0][kCsTitle], "***");
    EXPECT_EQ(may[0][kCsSales], "30000");
    EXPECT_EQ(may[1][kCsTitle], QStringLiteral("B邸新築"));
    EXPECT_EQ(may[1][kCsPay], "45000");
    EXPECT_EQ(may[1][kCsSales], "0");
    // April (all zero) and the totals row give no breakdown.
    EXPECT_TRUE(CustSalesJobRows(1, months[1]).isEmpty());
    EXPECT_TRUE(CustSalesJobRows(1, months[3]).isEmpty());
    // The empty row left by a refused period has no month and no breakdown.
    EXPECT_TRUE(CustSalesJobRows(1, QStringList(kCsColCount)).isEmpty());
}

TEST_F(LedgerAmountsTest, WorkerPaymentsByMonth) {
    QString from, to;
    SupplierPaymentPeriodFromData(5, "202601", from, to);
    EXPECT_EQ(from, "202503");
    EXPECT_EQ(to, "202505");
    const QList<QStringList> rows = SupplierPaymentRows(5, from, to);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], (QStringList{"2025/03", "55000", "5500", "60500"}));
    EXPECT_EQ(rows[1], (QStringList{"2025/04", "0", "", ""}));
    EXPECT_EQ(rows[2], (QStringList{"2025/05", "45000", "4500", "49500"}));
    EXPECT_EQ(rows[3], (QStringList{QStringLiteral(" 合 計"), "100000", "10000", "110000"}));
    SupplierPaymentPeriodFromData(7, "202601", from, to);
    EXPECT_EQ(from, "202601");
    EXPECT_EQ(SupplierPaymentRows(7, from, to),
              (QList<QStringList>{{"2026/01", "0", "", ""}, {QStringLiteral(" 合 計"), "0", "0", "0"}}));
}

// ---- the job pages -----------------------------------------------------------------

TEST_F(LedgerAmountsTest, JobSalesByMonthWithoutDivisionByZero) {
    // A credit note of 3,000 on job 10 in a month without sales: a profit over zero sales.
    Payment(103, 5, "202504", -3000, 0, -3000);
    Detail(103, 1, 10, "1", -3000);
    QString from, to;
    KoujiSalesPeriodFromData(11, "209912", from, to);
    EXPECT_EQ(from + "-" + to, "202503-202505");  // invoices 2025/03, payments up to 2025/05
    KoujiSalesPeriodFromData(99, "209912", from, to);
    EXPECT_EQ(from + "-" + to, "209912-209912");

    // columns: payments, month, sales, classes 1-5, profit, rate
    EXPECT_EQ(KoujiSalesRows(10, "202503", "202504"),
              (QList<QStringList>{{"60000", "2025/03", "60000", "50000", "10000", "0", "0", "0", "0", "0"},
                                  {"-3000", "2025/04", "0", "-3000", "0", "0", "0", "0", "3000", "0"},
                                  {"57000", QStringLiteral(" 合 計"), "60000", "47000", "10000", "0", "0", "0", "3000",
                                   "5.0"}}));
    // A detail whose goods code matches no goods item counts only in the payments.
    const QList<QStringList> job11 = KoujiSalesRows(11, "202505", "202505");
    EXPECT_EQ(job11[0], (QStringList{"45000", "2025/05", "0", "0", "0", "0", "0", "0", "-45000", "0"}));
}

TEST_F(LedgerAmountsTest, JobInvoicesAndReceiptsByDate) {
    Exec("insert into MASTER_KOUJI (KM_ID, KM_CMID, KM_CODE, KM_NAME) values (13, 1, '13', 'C邸')");
    Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_SEIKYU_YMD, SEI_SEIKYU_KINGAKU, "
         "SEI_NYUKIN_YMD, SEI_NYUKIN_KINGAKU) values (20, 1, 13, '202305', '2023-05-31', 110000, '2023-06-30', 100000)");
    Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_SEIKYU_YMD, SEI_SEIKYU_KINGAKU, "
         "SEI_NYUKIN_KINGAKU) values (21, 1, 13, '202305', '2023-05-31', 55000, 0)");
    Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_SEIKYU_YMD, SEI_SEIKYU_KINGAKU, "
         "SEI_NYUKIN_YMD, SEI_NYUKIN_KINGAKU) values (22, 1, 13, '202304', '2023-04-30', 20000, '1899-12-30', 0)");
    QString from, to;
    KoujiInvoicePeriodFromData(13, "209912", from, to);
    EXPECT_EQ(from + "-" + to, "202304-202306");  // widened by the receipt of 2023/06/30
    EXPECT_EQ(KoujiInvoiceRows(13, "202304", "202306"),
              (QList<QStringList>{{"2023/04/30", "20000", "", "0", "20000"},
                                  {"2023/05/31", "55000", "", "0", "55000"},
                                  {"2023/05/31", "110000", "2023/06/30", "100000", "10000"},
                                  {QStringLiteral(" 合 計"), "185000", "", "100000", "85000"}}));
    EXPECT_EQ(KoujiInvoiceRows(13, "202306", "202306"),
              (QList<QStringList>{{QStringLiteral("データはありません"), "", "", "", ""}}));
    KoujiInvoicePeriodFromData(10, "209912", from, to);  // invoices without receipts
    EXPECT_EQ(from + "-" + to, "202503-202503");
}

}  // namespace
}  // namespace dovra::test
