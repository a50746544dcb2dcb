#include "core/Messages.h"
#include "core/ui/EditLockGuard.h"
#include "tests/core/OtherMachine.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

using namespace dovra;
using test::RunUntil;

namespace {

class EditLockGuardTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        MyPCName = "PC-A";
    }
    int Rows(const QString& where) { return Scalar("select count(*) from HAITA where " + where).toInt(); }

    struct Form {
        QWidget w;
        EditLockGuard* guard;
        bool denied = false, acquired = false;
        Form(const QString& process, const QString& target, HaitaWording wording = HaitaWording::Execute,
             const QString& closing = {}) {
            guard = new EditLockGuard(&w, {process, target, wording, closing});
            guard->onDenied = [this] { denied = true; };
            guard->onAcquired = [this] { acquired = true; };
        }
    };
};

TEST_F(EditLockGuardTest, LockTakenAfterShowAndReleasedOnClose) {
    Form f(kHAI_Cust, "7");
    f.guard->arm();
    EXPECT_EQ(Rows("1=1"), 0);  // nothing before the form shows
    f.w.show();
    RunUntil([&] { return f.acquired || f.denied; });
    EXPECT_TRUE(f.acquired);
    EXPECT_TRUE(f.guard->held());
    EXPECT_EQ(Rows("HAI_PROCESS = 'Cust' and HAI_TARGET_CODE = '7' and HAI_PC_NAME = 'PC-A'"), 1);
    f.w.close();
    RunUntil([&] { return Rows("1=1") == 0; });
    EXPECT_EQ(Rows("1=1"), 0);
}

TEST_F(EditLockGuardTest, HeldByAnotherMachineDropsToViewModeNamingIt) {
    test::OtherMachine b("PC-B");
    {
        test::OtherMachine::Scope on(b);
        ASSERT_TRUE(HAITA_Lock(kHAI_Kouji, "3", MyPCName));
    }
    RecordingMessages rec;
    Form f(kHAI_Kouji, "3");
    f.guard->arm();
    f.w.show();
    RunUntil([&] { return f.acquired || f.denied; });
    EXPECT_TRUE(f.denied);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0], QStringLiteral("【排他情報】\r\n現在 PC-B が編集中のため実行できません。"));
    f.w.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(Rows("HAI_PC_NAME = 'PC-B'"), 1);  // B's lock is not A's to remove
}

// Two users' programs on one machine (a terminal server): the second is
// refused with the first named, and closing its form, or starting its
// program again, leaves the first user's lock in place (it used to remove
// it, and both then saved over each other).
TEST_F(EditLockGuardTest, TwoUsersOnOneMachineKeepTheirLocksApart) {
    MyLockUser = "tanaka";
    Form a(kHAI_Cust, "7");
    a.guard->arm();
    a.w.show();
    RunUntil([&] { return a.acquired || a.denied; });
    ASSERT_TRUE(a.acquired);
    EXPECT_EQ(Rows("HAI_PC_NAME = 'PC-A/tanaka'"), 1);
    test::OtherMachine b("PC-A", "suzuki");
    {
        test::OtherMachine::Scope on(b);
        RecordingMessages rec;
        Form f(kHAI_Cust, "7");
        f.guard->arm();
        f.w.show();
        RunUntil([&] { return f.acquired || f.denied; });
        EXPECT_TRUE(f.denied);
        EXPECT_EQ(rec.messages.value(0), QStringLiteral("【排他情報】\r\n現在 PC-A/tanaka が編集中のため実行できません。"));
        f.w.close();
        QCoreApplication::processEvents();
        HAITA_UnlockMyPC(MyLockOwner());  // suzuki's program starting again
    }
    EXPECT_EQ(Rows("HAI_PC_NAME = 'PC-A/tanaka'"), 1);
    EXPECT_TRUE(a.guard->held());
    a.w.close();
    RunUntil([&] { return Rows("1=1") == 0; });
    MyLockUser.clear();
}

TEST_F(EditLockGuardTest, RefusedLockAndClosingRuns) {
    RecordingMessages rec;
    // A lock row that cannot be written is refused, with the save wording.
    MyPCName = QString(60, QChar('X'));
    Form tooLong(kHAI_Nyukin, "0", HaitaWording::Save);
    tooLong.guard->arm();
    tooLong.w.show();
    RunUntil([&] { return tooLong.denied || tooLong.acquired; });
    EXPECT_TRUE(tooLong.denied);
    MyPCName = "PC-A";
    // An invoice form while a closing runs somewhere.
    ASSERT_TRUE(HAITA_Lock(kHAI_Seikyu_Close, "1", "PC-C"));
    Form inv(kHAI_Seikyu, "12", HaitaWording::Execute, kHAI_Seikyu_Close);
    inv.guard->arm();
    inv.w.show();
    RunUntil([&] { return inv.denied || inv.acquired; });
    EXPECT_TRUE(inv.denied);
    ASSERT_EQ(rec.messages.size(), 2);
    EXPECT_EQ(rec.messages[0], QStringLiteral("【排他情報】\r\n現在編集中のユーザーを検出したため保存機能が使用できません。"));
    EXPECT_EQ(rec.messages[1],
              QStringLiteral("【排他情報】\r\n現在 PC-C\r\n が締め処理または処理日設定実行中のため実行できません。"));
    EXPECT_EQ(Rows("HAI_PROCESS = 'Seikyu'"), 0);
}

// A close the form refuses (the user keeps editing) keeps the lock.
TEST_F(EditLockGuardTest, RefusedCloseKeepsTheLock) {
    struct Keeper : QWidget {
        void closeEvent(QCloseEvent* e) override { e->ignore(); }
    } w;
    auto* g = new EditLockGuard(&w, {kHAI_Goods, "4"});
    bool acquired = false;
    g->onAcquired = [&] { acquired = true; };
    g->arm();
    w.show();
    RunUntil([&] { return acquired; });
    ASSERT_TRUE(acquired);
    w.close();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(Rows("HAI_PROCESS = 'Goods'"), 1);
    delete g;  // the form going away releases it
    EXPECT_EQ(Rows("HAI_PROCESS = 'Goods'"), 0);
}

}  // namespace
