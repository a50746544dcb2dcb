#include "core/X_HAITA_Hanyo.h"
#include "core/VTFunc.h"
#include "payments/ShiharaiList.h"
#include "payments/ShiharaiWork.h"
#include "tests/core/OtherMachine.h"
#include "tests/payments/PaymentFixture.h"

using namespace dovra;

namespace {

class ShiharaiWorkTest : public test::PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        a = NewNotice(12, "202405");
        b = NewNotice(13, "202405");
    }
    QString State() {
        return Scalar("select list(r, ' ') from (select SHR_ID || ':' || SHR_CLOSE_IKBN || ':' || "
                      "extract(day from SHR_CLOSE_YMD) || ':' || extract(day from SHR_PRINT_YMD) as r "
                      "from SHIHARAI order by SHR_ID)");
    }
    int a = 0, b = 0;
};

}  // namespace

TEST_F(ShiharaiWorkTest, ClosingReleaseAndProcessingDate) {
    const DateTime today = *DateTime::fromYMD(2024, 6, 3);
    ASSERT_TRUE(ShimeSyori_SHR({a}, "shime", today));
    EXPECT_EQ(State(), "1:1:3:30 2:0:30:30");
    ASSERT_TRUE(YMDSet_SHR({a, b}, *DateTime::fromYMD(2024, 6, 10)));
    EXPECT_EQ(State(), "1:1:3:10 2:0:30:10");
    ASSERT_TRUE(YMDSet_SHR({b}, DateTime()));  // an empty field clears the date
    EXPECT_EQ(State(), "1:1:3:10 2:0:30:30");
    ASSERT_TRUE(ShimeSyori_SHR({a, b}, "release", today));
    EXPECT_EQ(State(), "1:0:30:10 2:0:30:30");

    // all or nothing: a failing update of the second notice leaves the first open
    Exec("create exception E_BLOCK 'refused'");
    Exec(QString("create trigger TR_BLOCK for SHIHARAI before update as begin if (new.SHR_ID = %1) then "
                 "exception E_BLOCK; end").arg(b));
    UBRAData->Reconnect();
    EXPECT_FALSE(ShimeSyori_SHR({a, b}, "shime", today));
    DropBlock();
    EXPECT_EQ(State(), "1:0:30:10 2:0:30:30");
}

// The list lock: a second machine cannot start the same run; no run starts
// while a notice is being edited; releasing lets the other machine in.
TEST_F(ShiharaiWorkTest, ListLockRefusesTheSecondMachine) {
    MyPCName = "PC-A";
    QString msg;
    ASSERT_TRUE(ShiharaiCloseLock("1", msg)) << msg.toStdString();
    test::OtherMachine other("PC-B");
    {
        test::OtherMachine::Scope on(other);
        EXPECT_FALSE(ShiharaiCloseLock("1", msg));
        EXPECT_EQ(msg, "【排他情報】\r\n現在 PC-A が編集中のため締め処理機能が使用できません。");
        EXPECT_TRUE(ShiharaiCloseLock("3", msg));  // another target may run at the same time
        ShiharaiCloseUnlock("3");
    }
    ShiharaiCloseUnlock("1");
    {
        test::OtherMachine::Scope on(other);
        EXPECT_TRUE(ShiharaiCloseLock("1", msg));
        ShiharaiCloseUnlock("1");
    }
    ASSERT_TRUE(HAITA_Lock(kHAI_Shiharai, QString::number(a), "PC-C"));
    EXPECT_FALSE(ShiharaiCloseLock("2", msg));
    EXPECT_TRUE(msg.startsWith("【排他情報】\r\n現在支払書を編集しているﾕｰｻﾞｰがいるため実行できません。"));
    EXPECT_TRUE(msg.contains("PC-C"));
    HAITA_Unlock(kHAI_Shiharai, QString::number(a), "PC-C");
}
