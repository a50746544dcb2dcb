#include "core/MessageTexts.h"
#include "core/UBRA_Common.h"
#include "core/VTFunc.h"
#include "tests/core/OtherMachine.h"
#include "tests/payments/PaymentFixture.h"
#include "tests/support/RetryPauses.h"

using namespace dovra;

namespace {

class ShiharaiRecordTest : public test::PaymentFixture {};

}  // namespace

TEST_F(ShiharaiRecordTest, NumberingWithinTheMonthWhateverTheWorker) {
    EXPECT_EQ(NewNotice(12, "202405"), 1);
    EXPECT_EQ(NewNotice(13, "202405"), 2);
    EXPECT_EQ(NewNotice(12, "202406"), 3);
    EXPECT_EQ(CodeOf(1), "2024050001-00");
    EXPECT_EQ(CodeOf(2), "2024050002-00");
    EXPECT_EQ(CodeOf(3), "2024060001-00");
    EXPECT_EQ(Scalar("select SHR_CLOSE_IKBN || '/' || SHR_CLOSE_YMD || '/' || SHR_PRINT_YMD from SHIHARAI "
                     "where SHR_ID = 1"),
              "0/1899-12-30 00:00:00.0000/1899-12-30 00:00:00.0000");
    EXPECT_EQ(ShiharaiListCode("202405", "0001", "00"), "202405 0001");
    EXPECT_EQ(ShiharaiCode("202405", "0001", "00"), "2024050001");
    // printed notices show the code as printed invoices do
    EXPECT_EQ(HeaderPrintCode("202405", "0001", "00"), "202405 0001");
    EXPECT_EQ(HeaderPrintCode("202405", "0001", "02"), "202405 0001-02");
}

// Another machine wrote a notice under the same ID and has not committed:
// the key holds the second row until that machine has finished, then refuses
// it, and the save goes on with fresh numbers;
// two connections saving one after the other never share a code.
TEST_F(ShiharaiRecordTest, TwoMachinesNeverGetTheSameNumber) {
    test::OtherMachine b("PC-B");
    db::Transaction bTr(&b.data()->UbraIBDatabase);
    db::Query bq(&b.data()->UbraIBDatabase, &bTr);
    bTr.start();
    bq.setSQL("insert into SHIHARAI (SHR_ID, SHR_CODE_YM, SHR_CODE_RENBAN, SHR_CODE_EDABAN, SHR_SMID) "
              "values (1, '202405', '0009', '00', 13)");
    bq.execute();
    test::CommitLater bFinishes(bTr, std::chrono::milliseconds(200));
    test::RetryPauses pauses;
    EXPECT_EQ(NewNotice(12, "202405"), 2);
    EXPECT_EQ(pauses.attempts, (std::vector<int>{1}));
    EXPECT_EQ(CodeOf(2), "2024050010-00");
    {
        test::OtherMachine::Scope on(b);
        TShiharai x;
        x.SHR_SMID = 13;
        x.SHR_SHIHARAIYM = "202405";
        EXPECT_EQ(InsertShiharai(x).code, "2024050011");
    }
    EXPECT_EQ(NewNotice(12, "202405"), 4);
    EXPECT_EQ(CodeOf(4), "2024050012-00");
}

TEST_F(ShiharaiRecordTest, RenumberOnlyWhenTheMonthDiffersFromTheStoredOne) {
    const int a = NewNotice(12, "202405");
    NewNotice(13, "202406");
    ASSERT_TRUE(DataGet_SHR(a));
    TShiharai buf = dtShiharai;
    buf.SHR_MEMO = "memo";
    HeaderSaveResult r = UpdateShiharai(buf);
    EXPECT_EQ(r.status, HeaderSaveStatus::Saved);
    EXPECT_FALSE(r.renumbered);
    EXPECT_EQ(CodeOf(a), "2024050001-00");
    buf.SHR_SHIHARAIYM = "202406";
    r = UpdateShiharai(buf);
    EXPECT_TRUE(r.renumbered);
    EXPECT_EQ(r.code, "2024060002");
    // saved again in the same month: the number stays
    r = UpdateShiharai(buf);
    EXPECT_FALSE(r.renumbered);
    EXPECT_EQ(CodeOf(a), "2024060002-00");
    // closing and processing date are left to the work panel
    Exec(QString("update SHIHARAI set SHR_CLOSE_IKBN = 1, SHR_PRINT_YMD = timestamp '2024-07-01 00:00:00' "
                 "where SHR_ID = %1").arg(a));
    UpdateShiharai(buf);
    EXPECT_EQ(Scalar(QString("select SHR_CLOSE_IKBN || SHR_MEMO from SHIHARAI where SHR_ID = %1").arg(a)), "1memo");
    Exec(QString("delete from SHIHARAI where SHR_ID = %1").arg(a));
    EXPECT_EQ(UpdateShiharai(buf).status, HeaderSaveStatus::Deleted);
}

TEST_F(ShiharaiRecordTest, ReaderJoinsTheWorkerAndClearsTheImage) {
    const int a = NewNotice(12, "202405");
    ASSERT_TRUE(DataGet_SHR(a));
    EXPECT_EQ(dtShiharai.SM_NAME, "佐藤工業");
    EXPECT_EQ(dtShiharai.SHR_TAX_RATE, *Currency::parse("0.1"));
    EXPECT_FALSE(DataGet_SHR(a + 1));
    EXPECT_EQ(dtShiharai.SHR_ID, 0);
    EXPECT_EQ(dtShiharai.SM_NAME, "");
    Exec("delete from MASTER_SUPPLIER where SM_ID = 12");
    EXPECT_FALSE(DataGet_SHR(a));  // the worker is gone
}

TEST_F(ShiharaiRecordTest, MonthChecksAndThePreviousClosingDate) {
    const int a = NewNotice(12, "202405");
    EXPECT_EQ(ShiharaiCheck_YM(0, 12, "202405"), YMCheck::Found);
    EXPECT_EQ(ShiharaiCheck_YM(a, 12, "202405"), YMCheck::None);  // itself
    EXPECT_EQ(ShiharaiCheck_YM(0, 13, "202405"), YMCheck::None);
    EXPECT_EQ(ShiharaiCloseCheck_YM(0, 12, "202405"), YMCheck::None);
    Exec(QString("update SHIHARAI set SHR_CLOSE_IKBN = 1, SHR_CLOSE_YMD = timestamp '2024-05-31 00:00:00' "
                 "where SHR_ID = %1").arg(a));
    EXPECT_EQ(ShiharaiCloseCheck_YM(0, 12, "202405"), YMCheck::Found);
    EXPECT_EQ(SafeDateToStr(PrevCloseYMDGet_SHR(12, "202406")), "2024/05/31");
    EXPECT_EQ(PrevCloseYMDGet_SHR(12, "202405").ticks(), 0);
    const int j = NewNotice(13, "202312");
    Exec(QString("update SHIHARAI set SHR_CLOSE_IKBN = 1, SHR_CLOSE_YMD = timestamp '2023-12-20 00:00:00' "
                 "where SHR_ID = %1").arg(j));
    EXPECT_EQ(SafeDateToStr(PrevCloseYMDGet_SHR(13, "202401")), "2023/12/20");  // January looks at December

    // a read that fails refuses
    UBRAData->UbraIBDatabase.close();
    EXPECT_EQ(ShiharaiCloseCheck_YM(0, 12, "202405"), YMCheck::Error);
    EXPECT_EQ(ShiharaiCheck_YM(0, 12, "202405"), YMCheck::Error);
    UBRAData->Reconnect();
}

// Totals of a notice from its lines, tax once per notice with the company's
// tax rounding; a notice with typed amounts is left alone.
TEST_F(ShiharaiRecordTest, TotalsAsATable) {
    struct Case {
        const char* rate;
        int rounding;  // SI_ROUNDING_TAX_IKBN
        std::vector<const char*> amounts;
        int manual;
        const char* expected;  // goukei/zei/total
    };
    const std::vector<Case> cases{
        {"0.1", 3, {"1000", "2345"}, 0, "3345.0000/334.0000/3679.0000"},  // cut
        {"0.1", 1, {"1000", "2345"}, 0, "3345.0000/335.0000/3680.0000"},  // half away from zero
        {"0.1", 1, {"3341"}, 0, "3341.0000/334.0000/3675.0000"},
        {"0.1", 2, {"3341"}, 0, "3341.0000/335.0000/3676.0000"},          // up
        {"0.08", 3, {"999"}, 0, "999.0000/79.0000/1078.0000"},
        {"0.1", 3, {}, 0, "0.0000/0.0000/0.0000"},
        {"0.1", 3, {"1000"}, 1, "5.0000/6.0000/7.0000"},  // typed by hand
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Exec("delete from MEISAI");
        Exec("delete from SHIHARAI");
        dtSystem_Info.SI_ROUNDING_TAX_IKBN = c.rounding;
        const int a = NewNotice(12, "202405", c.rate);
        Exec(QString("update SHIHARAI set SHR_MANUAL_WRITE_IKBN = %1, SHR_MEISAI_KINGAKU_GOUKEI = 5, "
                     "SHR_ZEI_KINGAKU = 6, SHR_SHIHARAI_KINGAKU = 7 where SHR_ID = %2")
                 .arg(c.manual)
                 .arg(a));
        int id = 0;
        for (const char* amt : c.amounts)
            Exec(QString("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_KINGAKU) values (%1, %2, %3)")
                     .arg(a)
                     .arg(++id)
                     .arg(amt));
        db::Transaction tr(&MainDatabase());
        db::Query q(&MainDatabase(), &tr);
        tr.start();
        StoreNoticeTotals(q, a);
        tr.commit();
        EXPECT_EQ(Scalar(QString("select SHR_MEISAI_KINGAKU_GOUKEI || '/' || SHR_ZEI_KINGAKU || '/' || "
                                 "SHR_SHIHARAI_KINGAKU from SHIHARAI where SHR_ID = %1")
                             .arg(a)),
                  c.expected);
    }
}
