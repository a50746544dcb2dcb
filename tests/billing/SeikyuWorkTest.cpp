#include "billing/CloseRun.h"
#include "billing/SeikyuWork.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"
#include "tests/billing/BillingFixture.h"
#include "tests/core/OtherMachine.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class SeikyuWorkTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        AddCustomer(1, QStringLiteral("山田建設"), QStringLiteral("ﾔﾏﾀﾞ"));
        a = NewInvoice(1, 0, 1, "202405");
        b = NewInvoice(1, 0, 1, "202405");
    }
    // id:closed:closing day per invoice.
    QString Closing() {
        return Scalar("select list(r, ' ') from (select SEI_ID || ':' || SEI_CLOSE_IKBN || ':' || "
                      "coalesce(extract(day from SEI_CLOSE_YMD), '-') as r from SEIKYU order by SEI_ID)");
    }
    // The five processing dates of an invoice as day numbers (the zero date is day 30 of 1899/12).
    QString Dates(int id) {
        return Scalar(QString("select extract(day from SEI_PRINT_YMD) || ' ' || extract(day from "
                              "SEI_PRINT_UCHIWAKESYO_YMD) || ' ' || extract(day from SEI_PRINT_NOHINHSYO_YMD) || ' ' || "
                              "extract(day from SEI_PRINT_RYOSYUSYO_YMD) || ' ' || extract(day from "
                              "SEI_PRINT_MITSUMORISYO_YMD) from SEIKYU where SEI_ID = %1")
                          .arg(id));
    }
    int a = 0, b = 0;
};

}  // namespace

TEST_F(SeikyuWorkTest, ClosingAndReleaseWriteOnlyTheTickedInvoices) {
    const DateTime today = *DateTime::fromYMD(2024, 6, 3);
    ASSERT_TRUE(ShimeSyori_SEI({a}, "shime", today));
    EXPECT_EQ(Closing(), QString("%1:1:3 %2:0:30").arg(a).arg(b));
    // closing again leaves the first closing day
    ASSERT_TRUE(ShimeSyori_SEI({a, b}, "shime", *DateTime::fromYMD(2024, 6, 9)));
    EXPECT_EQ(Closing(), QString("%1:1:3 %2:1:9").arg(a).arg(b));
    ASSERT_TRUE(ShimeSyori_SEI({b}, "release", today));
    EXPECT_EQ(Closing(), QString("%1:1:3 %2:0:30").arg(a).arg(b));
}

// Each document kind writes its own column; an empty date field clears it.
TEST_F(SeikyuWorkTest, ProcessingDateByDocumentKind) {
    struct Case {
        int index, code;
        const char* column;
        const char* printCaption;
        const char* ymdCaption;
        const char* dates;
    };
    const Case cases[] = {
        {0, 23, "SEI_PRINT_YMD", "請求書の印刷", "請求書処理日の設定", "11 30 30 30 30"},
        {1, 30, "SEI_PRINT_UCHIWAKESYO_YMD", "内訳明細書の印刷", "内訳明細書処理日の設定", "11 12 30 30 30"},
        {2, 24, "SEI_PRINT_NOHINHSYO_YMD", "納品書の印刷", "納品書処理日の設定", "11 12 13 30 30"},
        {3, 25, "SEI_PRINT_RYOSYUSYO_YMD", "領収書の印刷", "領収書処理日の設定", "11 12 13 14 30"},
        {4, 31, "SEI_PRINT_MITSUMORISYO_YMD", "見積書の印刷", "見積書処理日の設定", "11 12 13 14 15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const SeikyuDocKind& k = SeikyuDocKindAt(c.index);
        EXPECT_EQ(k.code, c.code);
        EXPECT_STREQ(k.dateColumn, c.column);
        EXPECT_STREQ(SeikyuDateColumn(c.code), c.column);
        EXPECT_EQ(k.printCaption, QString::fromUtf8(c.printCaption));
        EXPECT_EQ(k.ymdCaption, QString::fromUtf8(c.ymdCaption));
        ASSERT_TRUE(YMDSet_SEI({a}, k.code, *DateTime::fromYMD(2024, 7, 11 + c.index)));
        EXPECT_EQ(Dates(a), c.dates);
    }
    EXPECT_EQ(Dates(b), "30 30 30 30 30");
    EXPECT_EQ(SeikyuDocKindAt(1).title, QStringLiteral("内　訳　明　細　書"));
    EXPECT_EQ(SeikyuDocKindAt(4).title, QStringLiteral("お　見　積　書"));
    ASSERT_TRUE(YMDSet_SEI({a}, 30, DateTime()));
    EXPECT_EQ(Dates(a), "11 30 13 14 15");
}

// A failing statement anywhere in a run leaves every invoice as it was.
TEST_F(SeikyuWorkTest, InjectedFailureChangesNothing) {
    const DateTime today = *DateTime::fromYMD(2024, 6, 3);
    ASSERT_TRUE(YMDSet_SEI({a, b}, 23, *DateTime::fromYMD(2024, 6, 1)));
    const QString before = Closing(), datesA = Dates(a), datesB = Dates(b);
    Exec("create exception E_BLOCK 'refused'");
    Exec(QString("create trigger TR_BLOCK for SEIKYU before update as begin if (new.SEI_ID = %1) then "
                 "exception E_BLOCK; end")
             .arg(b));
    UBRAData->Reconnect();
    EXPECT_FALSE(ShimeSyori_SEI({a, b}, "shime", today));
    EXPECT_FALSE(YMDSet_SEI({a, b}, 31, today));
    EXPECT_FALSE(YMDSet_SEI({a, b}, 23, DateTime()));
    DropBlock();
    EXPECT_EQ(Closing(), before);
    EXPECT_EQ(Dates(a), datesA);
    EXPECT_EQ(Dates(b), datesB);
    ASSERT_TRUE(ShimeSyori_SEI({a, b}, "shime", today));
    Block("SEIKYU", "update");
    EXPECT_FALSE(ShimeSyori_SEI({a, b}, "release", today));
    DropBlock();
    EXPECT_EQ(Closing(), QString("%1:1:3 %2:1:3").arg(a).arg(b));
}

// The list lock over two connections: the second machine is refused with the
// holder's name for the same target; an invoice being edited refuses every
// run; the release lets the other machine in.
TEST_F(SeikyuWorkTest, ListLockRefusesTheSecondMachine) {
    MyPCName = "PC-A";
    QString msg;
    ASSERT_TRUE(SeikyuCloseLock("1", msg)) << msg.toStdString();
    test::OtherMachine other("PC-B");
    {
        test::OtherMachine::Scope on(other);
        ASSERT_TRUE(SeikyuCloseLock("2", msg));
        ASSERT_TRUE(SeikyuCloseLock("3", msg));
    }
    EXPECT_FALSE(SeikyuCloseLock("2", msg));
    EXPECT_EQ(msg, "【排他情報】\r\n現在 PC-B が編集中のため締め解除機能が使用できません。");
    EXPECT_FALSE(SeikyuCloseLock("3", msg));
    EXPECT_EQ(msg, "【排他情報】\r\n現在 PC-B が編集中のため処理日設定機能が使用できません。");
    {
        test::OtherMachine::Scope on(other);
        EXPECT_FALSE(SeikyuCloseLock("1", msg));
        EXPECT_EQ(msg, "【排他情報】\r\n現在 PC-A が編集中のため締め処理機能が使用できません。");
        SeikyuCloseUnlock("2");
        SeikyuCloseUnlock("3");
    }
    SeikyuCloseUnlock("1");
    {
        test::OtherMachine::Scope on(other);
        EXPECT_TRUE(SeikyuCloseLock("1", msg));
        SeikyuCloseUnlock("1");
    }
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Seikyu_Close'"), "0");
    ASSERT_TRUE(HAITA_Lock(kHAI_Seikyu, QString::number(a), "PC-C"));
    EXPECT_FALSE(SeikyuCloseLock("1", msg));
    EXPECT_TRUE(msg.startsWith("【排他情報】\r\n現在請求書を編集しているﾕｰｻﾞｰがいるため実行できません。\r\n"
                               "編集中のユーザー：\r\n"));
    EXPECT_TRUE(msg.contains("PC-C"));
    HAITA_Unlock(kHAI_Seikyu, QString::number(a), "PC-C");
    // the payment list's lock is a lock of its own
    ASSERT_TRUE(SeikyuCloseLock("1", msg));
    {
        test::OtherMachine::Scope on(other);
        EXPECT_TRUE(CloseRunLock(kCloseRunShiharai, "1", msg));
        CloseRunUnlock(kCloseRunShiharai, "1");
    }
    SeikyuCloseUnlock("1");
}

TEST(CloseRunTicks, PresetAndTickableByMode) {
    struct Case {
        const char* mode;
        bool presetOpen, presetClosed, tickOpen, tickClosed;
    };
    const Case cases[] = {
        {"shime", true, false, true, false},  {"release", false, true, false, true},
        {"ymdset", true, false, true, true},  {"print", true, true, true, true},
        {"tak", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(CloseRunPresetTick(c.mode, false), c.presetOpen);
        EXPECT_EQ(CloseRunPresetTick(c.mode, true), c.presetClosed);
        EXPECT_EQ(CloseRunTickable(c.mode, false), c.tickOpen);
        EXPECT_EQ(CloseRunTickable(c.mode, true), c.tickClosed);
    }
    EXPECT_EQ(CloseRunTarget("shime"), "1");
    EXPECT_EQ(CloseRunTarget("release"), "2");
    EXPECT_EQ(CloseRunTarget("ymdset"), "3");
    EXPECT_EQ(CloseRunTarget("print"), "");
}
