#include "core/X_HAITA_Hanyo.h"
#include "tests/core/OtherMachine.h"
#include "tests/support/DataRootFixture.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class HaitaTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        MyPCName = "PC-A";
    }
    int Rows(const QString& where = "1=1") { return Scalar("select count(*) from HAITA where " + where).toInt(); }
};

TEST_F(HaitaTest, TwoMachinesOnOneRecord) {
    test::OtherMachine b("PC-B");
    ASSERT_TRUE(HAITA_Lock(kHAI_Cust, "5", MyPCName));
    QString holder;
    {
        test::OtherMachine::Scope on(b);
        ASSERT_TRUE(HAITA_GetHolder(kHAI_Cust, "5", holder));
        EXPECT_EQ(holder, "PC-A");
        EXPECT_EQ(HAITA_MsgHeld(holder, HaitaWording::Execute),
                  QStringLiteral("【排他情報】\r\n現在 PC-A が編集中のため実行できません。"));
        EXPECT_FALSE(HAITA_GetHolder(kHAI_Cust, "6", holder));
        EXPECT_EQ(holder, "");
        // B takes it at the same moment: refused, and its own row stays.
        EXPECT_FALSE(HAITA_Lock(kHAI_Cust, "5", MyPCName));
    }
    QString holders;
    ASSERT_TRUE(HAITA_GetHolders(kHAI_Cust, holders));
    EXPECT_EQ(holders, "PC-A\r\nPC-B\r\n");
    // The refused row does not stop A: only other machines count.
    EXPECT_TRUE(HAITA_Lock(kHAI_Goods, "5", MyPCName));
    HAITA_Unlock(kHAI_Cust, "5", MyPCName);
    {
        test::OtherMachine::Scope on(b);
        HAITA_Unlock(kHAI_Cust, "5", MyPCName);
        HAITA_Unlock(kHAI_Cust, "5", MyPCName);  // nothing left: no error
        EXPECT_FALSE(HAITA_GetHolder(kHAI_Cust, "5", holder));
        EXPECT_TRUE(HAITA_Lock(kHAI_Cust, "5", MyPCName));  // after A closed, B may edit
    }
    EXPECT_EQ(Rows(), 2);  // Goods/5 of A, Cust/5 of B
}

TEST_F(HaitaTest, HoldersInReadOrderAndUnlockByMachine) {
    for (const char* pc : {"PC-A", "PC-B", "PC-C"}) ASSERT_TRUE(HAITA_Lock(kHAI_Seikyu_Close, pc, pc));
    HAITA_Lock(kHAI_Seikyu, "1", "PC-A");
    HAITA_Lock(kHAI_Seikyu, "2", "PC-C");
    QString holders = "stale";
    EXPECT_FALSE(HAITA_GetHolders(kHAI_Shiharai, holders));
    EXPECT_EQ(holders, "");
    ASSERT_TRUE(HAITA_GetHolders(kHAI_Seikyu_Close, holders));
    EXPECT_EQ(holders.split("\r\n", Qt::SkipEmptyParts).size(), 3);
    EXPECT_TRUE(holders.endsWith("\r\n"));
    HAITA_UnlockMyPC("PC-C");
    EXPECT_EQ(Rows("HAI_PC_NAME = 'PC-C'"), 0);
    EXPECT_EQ(Rows(), 3);
    HAITA_UnlockOtherPC("PC-A");
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Rows("HAI_PC_NAME = 'PC-A'"), 2);
}

TEST_F(HaitaTest, ALockWhoseRowCouldNotBeWrittenIsNotHeld) {
    const QString tooLong(60, QChar('X'));  // longer than the machine column
    EXPECT_FALSE(HAITA_Lock(kHAI_Kouji, "3", tooLong));
    EXPECT_EQ(Rows(), 0);
}

TEST_F(HaitaTest, KeysAndMessages) {
    const struct { QString got; const char* want; } cases[] = {
        {kHAI_Supplier_G_Sort, "Supplier_G_Sort"},
        {kHAI_List, "list"},
        {kHAI_System_Info, "system_info"},
        {HAITA_MsgHeld("PC-A", HaitaWording::Save), "【排他情報】\r\n現在 PC-A が編集中のため保存機能が使用できません。"},
        {HAITA_MsgRefused(HaitaWording::Execute), "【排他情報】\r\n現在編集中のユーザーを検出したため実行できません。"},
        {HAITA_MsgRefused(HaitaWording::Save), "【排他情報】\r\n現在編集中のユーザーを検出したため保存機能が使用できません。"},
        {HAITA_MsgDelete("PC-A"), "【排他情報】\r\n現在 PC-A が編集中のため削除機能が使用できません。"},
        {HAITA_MsgSort("PC-A"), "【排他情報】\r\n現在 PC-A が編集中のため並び替え機能が使用できません。"},
        {HAITA_MsgInvoicesEditing("A\r\nB\r\n"),
         "【排他情報】\r\n現在請求書を編集しているﾕｰｻﾞｰがいるため実行できません。\r\n編集中のユーザー：\r\nA\r\nB\r\n"},
        {HAITA_MsgNoticesEditing("A\r\n"),
         "【排他情報】\r\n現在支払書を編集しているﾕｰｻﾞｰがいるため実行できません。\r\n編集中のユーザー：\r\nA\r\n"},
        {HAITA_MsgCloseHeld("PC-A", "1"), "【排他情報】\r\n現在 PC-A が編集中のため締め処理機能が使用できません。"},
        {HAITA_MsgCloseHeld("PC-A", "2"), "【排他情報】\r\n現在 PC-A が編集中のため締め解除機能が使用できません。"},
        {HAITA_MsgCloseHeld("PC-A", "3"), "【排他情報】\r\n現在 PC-A が編集中のため処理日設定機能が使用できません。"},
        {HAITA_MsgCloseRefused("1"), "【排他情報】\r\n現在編集中のユーザーを検出したため、締め処理機能が使用できません。"},
        {HAITA_MsgCloseRefused("2"), "【排他情報】\r\n現在編集中のユーザーを検出したため、締め解除機能が使用できません。"},
        {HAITA_MsgCloseRefused("3"), "【排他情報】\r\n現在編集中のユーザーを検出したため、処理日設定機能が使用できません。"},
        {HAITA_MsgClosingRunsList("A\r\n"),
         "【排他情報】\r\n現在 A\r\n が締め処理または処理日設定実行中のため保存機能および売上伝票入力機能が使用できません。"},
        {HAITA_MsgClosingRunsForm("A\r\n"), "【排他情報】\r\n現在 A\r\n が締め処理または処理日設定実行中のため実行できません。"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, QString::fromUtf8(c.want));
}

}  // namespace

namespace {

// ---- machine names -------------------------------------------------------------

TEST(LockOwnerName, WholeShortHostNameOrAUniqueCutToTheColumn) {
    const QString n63a = QString(55, QChar('a')) + "-office1";  // 63 characters, the longest host name
    const QString n63b = QString(55, QChar('a')) + "-office2";
    const struct { QString host; QString want; } cases[] = {
        {"PC-A", "PC-A"},
        {"accounting-desk-01", "accounting-desk-01"},  // more than fifteen characters stays whole
        {QString(50, QChar('x')), QString(50, QChar('x'))},
        {n63a, QString(41, QChar('a')) + "~77A12EFC"},
    };
    for (const auto& c : cases) EXPECT_EQ(LockOwnerName(c.host), c.want) << c.host.toStdString();
    EXPECT_EQ(LockOwnerName(n63a).size(), kHaitaPcNameWidth);
    EXPECT_NE(LockOwnerName(n63a), LockOwnerName(n63b));
    EXPECT_EQ(LockOwnerName(n63a), LockOwnerName(n63a));  // the same machine always gets the same name
    EXPECT_EQ(LockOwnerName("abcdefghijklmnopqrstu", 12), "abc~09683B88");
}

TEST_F(HaitaTest, LockOwnerWidthIsTheColumnsWidth) {
    EXPECT_EQ(Scalar("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS r join RDB$FIELDS f"
                     " on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE"
                     " where r.RDB$RELATION_NAME = 'HAITA' and r.RDB$FIELD_NAME = 'HAI_PC_NAME'"),
              QString::number(kHaitaPcNameWidth));
}

// Two machines whose names share their first fifteen (or fifty) characters
// hold their own locks; the start of one never clears the other's.
TEST_F(HaitaTest, MachinesWithACommonNameBeginningKeepTheirOwnLocks) {
    const struct { QString a, b; } pairs[] = {
        {"accounting-pc-01", "accounting-pc-02"},
        {QString(55, QChar('k')) + "-floor-1", QString(55, QChar('k')) + "-floor-2"},
    };
    for (const auto& p : pairs) {
        const QString a = LockOwnerName(p.a), b = LockOwnerName(p.b);
        ASSERT_NE(a, b);
        ASSERT_TRUE(HAITA_Lock(kHAI_Cust, "7", a));
        HAITA_UnlockMyPC(b);
        QString holder;
        ASSERT_TRUE(HAITA_GetHolder(kHAI_Cust, "7", holder));
        EXPECT_EQ(holder, a);
        HAITA_UnlockMyPC(a);
        EXPECT_EQ(Rows(), 0);
    }
}

}  // namespace
