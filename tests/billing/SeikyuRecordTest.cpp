#include "billing/dtSeikyu.h"
#include "core/DB_TABLE_UPDATE.h"
#include "core/UBRA_Common.h"
#include "core/VTFunc.h"
#include "tests/billing/BillingFixture.h"
#include "tests/core/OtherMachine.h"
#include "tests/support/RetryPauses.h"

using namespace dovra;

namespace {

class SeikyuRecordTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        AddCustomer(1, "山田建設", "ヤマダ");
        AddCustomer(2, "川口工務店", "カワグチ");
        AddJob(7, 1, "駅前ビル改修", "エキマエ");
    }
    QString CodeOf(int id) {
        return Scalar(QString("select SEI_CODE_YM || SEI_CODE_RENBAN || '-' || SEI_CODE_EDABAN from SEIKYU "
                              "where SEI_ID = %1")
                          .arg(id));
    }
};

}  // namespace

TEST_F(SeikyuRecordTest, NumberingWithinTheMonth) {
    EXPECT_EQ(NewInvoice(1, 0, 1, "202405"), 1);
    EXPECT_EQ(NewInvoice(2, 0, 1, "202405"), 2);
    EXPECT_EQ(NewInvoice(1, 7, 2, "202406"), 3);
    EXPECT_EQ(LastID_SEI, 3);
    EXPECT_EQ(CodeOf(1), "2024050001-00");
    EXPECT_EQ(CodeOf(2), "2024050002-00");
    EXPECT_EQ(CodeOf(3), "2024060001-00");  // another month starts at 0001
    EXPECT_EQ(SeikyuCode("202405", "0001", "00"), "2024050001");
    EXPECT_EQ(SeikyuCode("202405", "0001", "01"), "2024050001-01");

    ASSERT_TRUE(DataGet_SEI(2));
    EXPECT_EQ(dtSeikyu.SEI_CMID, 2);
    EXPECT_EQ(dtSeikyu.SEI_TAX_RATE.raw(), 1000);
    EXPECT_EQ(dtSeikyu.SEI_TITLE, QStringLiteral("請　求　書"));
    EXPECT_EQ(dtSeikyu.SEI_CLOSE_IKBN, 0);
    EXPECT_EQ(dtSeikyu.SEI_PRINT_YMD.ticks(), 0);
    EXPECT_EQ(dtSeikyu.SEI_TITLE01, "");
    EXPECT_FALSE(DataGet_SEI(99));
    EXPECT_EQ(dtSeikyu.SEI_ID, 0);
}

// Another machine read the same numbers and is writing its invoice: the key
// holds the second row until that machine has finished, then refuses it, and
// the save tries again with fresh numbers.
TEST_F(SeikyuRecordTest, TwoMachinesNeverGetTheSameNumber) {
    test::OtherMachine b("PC-B");
    db::Transaction bTr(&b.data()->UbraIBDatabase);
    db::Query bq(&b.data()->UbraIBDatabase, &bTr);
    bTr.start();
    // B (an older program without the numbering gate) wrote 2024050001 as ID 50, not committed yet.
    bq.setSQL("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN, SEI_CMID, SEI_KMID) "
              "values (50, '202405', '0001', '00', 2, 0)");
    bq.execute();
    test::CommitLater bFinishes(bTr, std::chrono::milliseconds(200));
    test::RetryPauses pauses;
    const int id = NewInvoice(1, 0, 1, "202405");
    EXPECT_EQ(pauses.attempts, (std::vector<int>{1}));
    EXPECT_EQ(id, 51);
    EXPECT_EQ(CodeOf(51), "2024050002-00");
    EXPECT_EQ(Scalar("select count(*) from SEIKYU"), "2");

    // Both through the save, one after the other on two connections.
    {
        test::OtherMachine::Scope on(b);
        TSeikyu x;
        x.SEI_CMID = 2;
        x.SEI_SEIKYUYM = "202405";
        EXPECT_EQ(InsertSeikyu(x).code, "2024050003");
    }
    EXPECT_EQ(NewInvoice(1, 0, 1, "202405"), 53);
    EXPECT_EQ(CodeOf(53), "2024050004-00");
    EXPECT_EQ(Scalar("select count(*) from (select SEI_CODE_RENBAN from SEIKYU group by 1 having count(*) > 1)"),
              "0");
}

TEST_F(SeikyuRecordTest, KeysRefuseADuplicateCode) {
    NewInvoice(1, 0, 1, "202405");
    EXPECT_THROW(Exec("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN) "
                      "values (9, '202405', '0001', '00')"),
                 db::DbError);
    EXPECT_THROW(Exec("insert into SEIKYU (SEI_ID) values (1)"), db::DbError);
    // a split part of the same number is another code
    Exec("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN) "
         "values (9, '202405', '0001', '01')");
}

// A failing insert reports the general error; nothing is written.
TEST_F(SeikyuRecordTest, FailedInsertWritesNothing) {
    Block("SEIKYU", "insert");
    TSeikyu b;
    b.SEI_CMID = 1;
    b.SEI_SEIKYUYM = "202405";
    const SeikyuSaveResult r = InsertSeikyu(b);
    EXPECT_EQ(r.status, SeikyuSaveStatus::Failed);
    EXPECT_EQ(r.message, QStringLiteral("エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。"));
    DropBlock();
    EXPECT_EQ(Scalar("select count(*) from SEIKYU"), "0");
}

// The saving routine refuses the tax rates the invoice form refuses (100 %
// or more, below 0 %, one whose percent does not fit the form's 5-character
// field), whoever calls it; nothing is written then. The rates the form
// takes are stored as they come.
TEST_F(SeikyuRecordTest, SaveRefusesTheTaxRatesTheFormRefuses) {
    const int id = NewInvoice(1, 0, 1, "202405");
    struct Case {
        const char* rate;  // the stored fraction
        bool saved;
    } cases[] = {
        {"1", false},          // 100 %
        {"1.0000", false},     // 100 %
        {"1000", false},       // 100000 %: more than the field holds
        {"999.9999", false},   // 99999.99 %
        {"-100", false},       // -10000 %
        {"0.1", true},         // 10 %
        {"0.08", true},        // 8 %
        {"0", true},           // 0 %
        {"0.9999", true},      // 99.99 %
        {"1.0001", false},     // 100.01 %: 6 characters
        {"-0.1", false},       // -10 %: no tax rate is negative
        {"-0.0001", false},    // -0.01 %
        {"999.99", false},     // 99999 %
        {"10", false},         // 1000 %
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const QString before = Scalar(QString("select SEI_TAX_RATE from SEIKYU where SEI_ID = %1").arg(id));
        const int count = Scalar("select count(*) from SEIKYU").toInt();
        TSeikyu n;
        n.SEI_CMID = 1;
        n.SEI_SEIKYU_PTN = 1;
        n.SEI_SEIKYUYM = "202407";
        n.SEI_TAX_RATE = *Currency::parse(c.rate);
        const SeikyuSaveResult ins = InsertSeikyu(n);
        ASSERT_TRUE(DataGet_SEI(id));
        TSeikyu u = dtSeikyu;
        u.SEI_TAX_RATE = *Currency::parse(c.rate);
        const SeikyuSaveResult upd = UpdateSeikyu(u);
        if (c.saved) {
            EXPECT_EQ(ins.status, SeikyuSaveStatus::Saved);
            EXPECT_EQ(upd.status, SeikyuSaveStatus::Saved);
            EXPECT_EQ(Currency::parse(
                          Scalar(QString("select SEI_TAX_RATE from SEIKYU where SEI_ID = %1").arg(id)).toStdString()),
                      Currency::parse(c.rate));
        } else {
            EXPECT_EQ(ins.status, SeikyuSaveStatus::Failed);
            EXPECT_EQ(ins.message, "消費税率の入力が不正な値です。");
            EXPECT_EQ(upd.status, SeikyuSaveStatus::Failed);
            EXPECT_EQ(upd.message, "消費税率の入力が不正な値です。");
            EXPECT_EQ(Scalar("select count(*) from SEIKYU").toInt(), count);
            EXPECT_EQ(Scalar(QString("select SEI_TAX_RATE from SEIKYU where SEI_ID = %1").arg(id)), before);
        }
    }
}

TEST_F(SeikyuRecordTest, RenumberOnlyWhenTheMonthChanged) {
    const int id = NewInvoice(1, 0, 1, "202405");
    NewInvoice(2, 0, 1, "202406");
    ASSERT_TRUE(DataGet_SEI(id));
    TSeikyu b = dtSeikyu;
    b.SEI_MEMO = "メモ";
    SeikyuSaveResult r = UpdateSeikyu(b);
    ASSERT_EQ(r.status, SeikyuSaveStatus::Saved);
    EXPECT_FALSE(r.renumbered);
    EXPECT_EQ(r.code, "2024050001");
    // saving again does not burn numbers
    UpdateSeikyu(b);
    EXPECT_EQ(NewInvoice(2, 0, 1, "202405"), 3);
    EXPECT_EQ(CodeOf(3), "2024050002-00");

    // another month: the next serial there, branch 00
    Exec(QString("update SEIKYU set SEI_CODE_EDABAN = '01' where SEI_ID = %1").arg(id));
    ASSERT_TRUE(DataGet_SEI(id));
    b = dtSeikyu;
    b.SEI_SEIKYUYM = "202406";
    r = UpdateSeikyu(b);
    ASSERT_EQ(r.status, SeikyuSaveStatus::Saved);
    EXPECT_TRUE(r.renumbered);
    EXPECT_EQ(r.code, "2024060002");
    EXPECT_EQ(CodeOf(id), "2024060002-00");

    // a split part saved without a month change keeps its branch
    Exec(QString("update SEIKYU set SEI_CODE_EDABAN = '01' where SEI_ID = %1").arg(id));
    ASSERT_TRUE(DataGet_SEI(id));
    b = dtSeikyu;
    r = UpdateSeikyu(b);
    EXPECT_EQ(r.code, "2024060002-01");

    // gone meanwhile
    b.SEI_ID = 77;
    EXPECT_EQ(UpdateSeikyu(b).status, SeikyuSaveStatus::Deleted);
}

// The invoice update leaves closing, print dates and receipt columns alone.
TEST_F(SeikyuRecordTest, UpdateLeavesClosingPrintAndReceiptColumns) {
    const int id = NewInvoice(1, 0, 1, "202405");
    Exec("update SEIKYU set SEI_NYUKIN_KINGAKU = 500, SEI_PRINT_YMD = timestamp '2024-06-01 00:00:00', "
         "SEI_TITLE01 = 'x', SEI_PRINT01_IKBN = 1");
    ASSERT_TRUE(DataGet_SEI(id));
    TSeikyu b = dtSeikyu;
    b.SEI_NYUKIN_KINGAKU = 0;
    b.SEI_TAX_RATE = *Currency::parse("0.08");
    ASSERT_EQ(UpdateSeikyu(b).status, SeikyuSaveStatus::Saved);
    EXPECT_EQ(Scalar("select SEI_NYUKIN_KINGAKU || ' ' || SEI_TAX_RATE || ' ' || SEI_PRINT01_IKBN || '/' || "
                     "SEI_TITLE01 || '/' from SEIKYU"),
              "500 0.0800 0//");
    EXPECT_EQ(Scalar("select count(*) from SEIKYU where SEI_PRINT_YMD = timestamp '2024-06-01 00:00:00'"), "1");
}

TEST_F(SeikyuRecordTest, MonthChecks) {
    const int a = NewInvoice(1, 0, 1, "202405");
    const int b = NewInvoice(1, 7, 2, "202405");
    EXPECT_EQ(SeikyuCheck_YM(0, 1, 0, "202405"), YMCheck::Found);
    EXPECT_EQ(SeikyuCheck_YM(a, 1, 0, "202405"), YMCheck::None);  // itself
    EXPECT_EQ(SeikyuCheck_YM(0, 1, 7, "202405"), YMCheck::Found);
    EXPECT_EQ(SeikyuCheck_YM(0, 1, 0, "202406"), YMCheck::None);
    EXPECT_EQ(SeikyuCloseCheck_YM(0, 1, 7, "202405"), YMCheck::None);
    Exec(QString("update SEIKYU set SEI_CLOSE_IKBN = 1, SEI_CLOSE_YMD = timestamp '2024-05-31 00:00:00' "
                 "where SEI_ID = %1")
             .arg(b));
    EXPECT_EQ(SeikyuCloseCheck_YM(0, 1, 7, "202405"), YMCheck::Found);
    EXPECT_EQ(SafeDateToStr(PrevCloseYMDGet_SEI(1, 7, "202406")), "2024/05/31");
    EXPECT_EQ(PrevCloseYMDGet_SEI(1, 0, "202406").ticks(), 0);

    // a read that fails refuses (never lets a closed month pass)
    UBRAData->UbraIBDatabase.close();
    EXPECT_EQ(SeikyuCloseCheck_YM(0, 1, 7, "202405"), YMCheck::Error);
    EXPECT_EQ(SeikyuCheck_YM(0, 1, 7, "202405"), YMCheck::Error);
    UBRAData->Reconnect();
}

TEST(SeikyuPeriod, EndAndStart) {
    struct Case {
        const char* ym;
        const char* shimebi;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        {"2024/05", "20", "2024/04/21", "2024/05/20"},
        {"2024/02", "99", "2024/02/01", "2024/02/29"},
        {"2024/02", "末", "2024/02/01", "2024/02/29"},
        {"2024/03", "28", "2024/02/29", "2024/03/28"},
        {"2024/02", "28", "2024/01/29", "2024/02/28"},
        {"2024/01", "5", "2023/12/06", "2024/01/05"},
        {"2024/04", "31", "", ""},
        {"2024/13", "10", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ym) + " " + c.shimebi);
        EXPECT_EQ(SafeDateToStr(PeriodStartYMDGet(c.ym, QString::fromUtf8(c.shimebi))), c.start);
        EXPECT_EQ(SafeDateToStr(PeriodEndYMDGet(c.ym, QString::fromUtf8(c.shimebi))), c.end);
    }
}

// The keys go onto an existing database; where stored invoices already share
// a code (saved by two machines at once before the key existed), their
// numbers stay as printed and that key is left off, without failing the
// start or asking for the upgrade again.
class InvoiceKeysUpgrade : public test::DataRootFixture {};

TEST_F(InvoiceKeysUpgrade, AddedToAnExistingDatabase) {
    Exec("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN) values (1, '202405', '0001', '00')");
    Exec("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN) values (3, '202405', '0002', '00')");
    Exec("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN) values (4, '202405', '0001', '01')");
    EXPECT_EQ(DBUpdateMissingColumns(DBUpdateStep::V410),
              (QStringList{"SEIKYU.UQ_SEIKYU_CODE (key)", "URIAGE.IDX_URI_DENPYO_CODE_DESC (key)",
                           "SEIKYU.IDX_SEI_ID_DESC (key)", "MEISAI.IDX_MEI_DENPYO_CODE_DESC (key)",
                           "SHIHARAI_KOUJI.IDX_SHRK_ID_DESC (key)"}));
    ASSERT_TRUE(DBUpdate_410());
    EXPECT_TRUE(DBUpdateMissingColumns(DBUpdateStep::V410).isEmpty());
    EXPECT_THROW(Exec("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN) "
                      "values (5, '202405', '0002', '00')"),
                 db::DbError);
    // running it again does nothing
    ASSERT_TRUE(DBUpdate_410());
}

TEST_F(InvoiceKeysUpgrade, StoredDuplicatesKeepTheirNumbersAndTheStartGoesOn) {
    Exec("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN) values (1, '202405', '0001', '00')");
    Exec("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN) values (2, '202405', '0001', '00')");
    ASSERT_TRUE(DBUpdate_410());
    EXPECT_TRUE(DBUpdateMissingColumns(DBUpdateStep::V410).isEmpty());
    EXPECT_EQ(Scalar("select list(SEI_CODE_RENBAN || '-' || SEI_CODE_EDABAN, ',') from "
                     "(select * from SEIKYU order by SEI_ID)"),
              "0001-00,0001-00");
    // the invoice ID is still a key
    EXPECT_THROW(Exec("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN) "
                      "values (2, '202406', '0001', '00')"),
                 db::DbError);
}
