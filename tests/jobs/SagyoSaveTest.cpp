#include "core/MessageTexts.h"
#include "core/UBRA_DataControl.h"
#include "jobs/SagyoCheck.h"
#include "jobs/SagyoSave.h"
#include "jobs/dtSagyo.h"
#include "tests/core/OtherMachine.h"
#include "tests/jobs/SagyoTestData.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class SagyoSaveTest : public test::SagyoFixture {};

std::array<bool, 7> MonToSat() { return {true, true, true, true, true, true, false}; }

}  // namespace

TEST_F(SagyoSaveTest, NewSlipOverAWeekStoresOneSlipPerWorkdayWithItsRows) {
    TSagyoSaveData d = NewSlip(Day(2026, 12, 14));
    d.term = SagyoTermPeriod(Day(2026, 12, 14), Day(2026, 12, 20), MonToSat());
    const TSagyoSaveResult r = SagyoSave(d);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.ids, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(LastID_SGY, 6);
    EXPECT_EQ(Count("SAGYO"), 6);
    EXPECT_EQ(Scalar("select SGY_DENPYO_CODE from SAGYO where SGY_ID = 6"), "000000006");
    EXPECT_EQ(Scalar("select SGY_SAGYO_YMD from SAGYO where SGY_ID = 6").left(10), "2026/12/19");
    EXPECT_EQ(Count("SAGYO where SGY_TORIKOMI_URIAGE_IKBN = 0 and SGY_TORIKOMI_SHIHARAI_IKBN = 0"), 6);
    EXPECT_EQ(Count("SAGYO_SUPPLIER"), 12);
    EXPECT_EQ(Count("SAGYO_SUPPLIER where SGYS_SGYID = 3 and SGYS_SAGYO_YMD = '2026-12-16'"), 2);
    EXPECT_EQ(Scalar("select SGYS_SMID from SAGYO_SUPPLIER where SGYS_SGYID = 3 and SGYS_SORT = 2"), "12");
    EXPECT_EQ(Count("SAGYO_URIAGE where SGYU_RENBAN = 1 and SGYU_SORT = 1 and SGYU_SURYO = 0"), 6);
    EXPECT_EQ(Scalar("select SGYU_SAGYO_YMD from SAGYO_URIAGE where SGYU_SGYID = 1").left(10), "2026/12/14");

    ASSERT_TRUE(DataGet_SGY(2));
    EXPECT_EQ(dtSagyo.KM_NAME, "駅前改修");
    EXPECT_EQ(dtSagyo.CM_NAME, "山田建設");
    EXPECT_EQ(dtSagyo.SGY_NAIYO, "足場組立");
    EXPECT_EQ(SagyoCodeShown(dtSagyo.SGY_DENPYO_CODE), "2");
    EXPECT_FALSE(DataGet_SGY(99));
    EXPECT_EQ(dtSagyo.SGY_ID, 0);
}

TEST_F(SagyoSaveTest, APeriodThatStoresNothingIsRefusedAndWritesNothing) {
    struct Case {
        const char* name;
        TSagyoTerm term;
        QString msg;
    };
    const std::vector<Case> cases = {
        {"last before first", SagyoTermPeriod(Day(2026, 12, 20), Day(2026, 12, 14), MonToSat()), kSagyoTermInvalidMsg},
        {"only Sunday ticked, no Sunday in it", SagyoTermPeriod(Day(2026, 12, 14), Day(2026, 12, 19), {false, false, false, false, false, false, true}),
         kSagyoTermNoDayMsg},
        {"dialog closed without a period", TSagyoTerm{}, kSagyoTermInvalidMsg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSagyoSaveData d = NewSlip(Day(2026, 12, 14));
        d.term = c.term;
        const TSagyoSaveResult r = SagyoSave(d);
        EXPECT_EQ(r.status, SagyoSaveStatus::Refused);
        EXPECT_EQ(r.message, c.msg);
        EXPECT_EQ(r.focus, SagyoField::Term);
    }
    EXPECT_EQ(Count("SAGYO"), 0);
    EXPECT_EQ(Count("SAGYO_SUPPLIER"), 0);
}

TEST_F(SagyoSaveTest, ChecksBeforeSaving) {
    struct Case {
        const char* name;
        void (*change)(TSagyoSaveData&);
        QString msg;
        SagyoField focus;
    };
    const std::vector<Case> cases = {
        {"no job", [](TSagyoSaveData& d) { d.slip.SGY_KMID = 0; }, "工事の入力が必要です。", SagyoField::Job},
        {"job deleted", [](TSagyoSaveData& d) { d.slip.SGY_KMID = 8; },
         "選択した工事は、他のユーザーによって削除されました。", SagyoField::Job},
        {"no work day", [](TSagyoSaveData& d) { d.slip.SGY_SAGYO_YMD = DateTime(); }, "作業日の入力が必要です。",
         SagyoField::WorkDay},
        {"worker deleted", [](TSagyoSaveData& d) { d.workers.push_back({13, "高橋", {}, false}); },
         "高橋は他のユーザーに削除されたため、保存処理を続行できません。", SagyoField::Workers},
        {"goods deleted", [](TSagyoSaveData& d) { d.items.push_back({22, "00022", "養生", {}, {}, {}, {}, {}}); },
         "養生は他のユーザーに削除されたため、保存処理を続行できません。", SagyoField::Items},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSagyoSaveData d = NewSlip(Day(2026, 12, 14));
        c.change(d);
        const TSagyoSaveResult r = SagyoSave(d);
        EXPECT_EQ(r.status, SagyoSaveStatus::Refused);
        EXPECT_EQ(r.message, c.msg);
        EXPECT_EQ(r.focus, c.focus);
    }
    EXPECT_EQ(Count("SAGYO"), 0);
}

// What a change keeps and what it resets: the taken mark of a worker row
// shown as taken stays 1, mail and print marks go to 0, item lines are
// renumbered, the slip's code and taken-into-sales mark stay.
TEST_F(SagyoSaveTest, ChangeKeepsShownTakenMarksAndResetsPrintAndMail) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 14))).ok());
    Exec("update SAGYO_SUPPLIER set SGYS_PRINT_IKBN = 1, SGYS_MAIL_SEND_IKBN = 1, SGYS_TORIKOMI_MEISAI_IKBN = 1");
    Exec("update SAGYO set SGY_TORIKOMI_URIAGE_IKBN = 1");
    Exec("update SAGYO_URIAGE set SGYU_RENBAN = 5, SGYU_SORT = 5");

    TSagyoSaveData d = NewSlip(Day(2026, 12, 15));
    d.insert = false;
    d.slip.SGY_ID = 1;
    d.workers[0].taken = false;  // the payment line of worker 11 is gone: no "済" shown
    d.workers[1].taken = true;
    d.items.push_back(d.items[0]);
    const TSagyoSaveResult r = SagyoSave(d);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.ids, (std::vector<int>{1}));
    EXPECT_EQ(Scalar("select SGYS_TORIKOMI_MEISAI_IKBN from SAGYO_SUPPLIER where SGYS_SMID = 11"), "0");
    EXPECT_EQ(Scalar("select SGYS_TORIKOMI_MEISAI_IKBN from SAGYO_SUPPLIER where SGYS_SMID = 12"), "1");
    EXPECT_EQ(Count("SAGYO_SUPPLIER where SGYS_PRINT_IKBN = 0 and SGYS_MAIL_SEND_IKBN = 0"), 2);
    EXPECT_EQ(Scalar("select SGYS_SAGYO_YMD from SAGYO_SUPPLIER where SGYS_SMID = 12").left(10), "2026/12/15");
    EXPECT_EQ(Scalar("select list(SGYU_RENBAN) from SAGYO_URIAGE"), "1,2");
    EXPECT_EQ(Scalar("select SGY_TORIKOMI_URIAGE_IKBN from SAGYO"), "1");
    EXPECT_EQ(Scalar("select SGY_DENPYO_CODE from SAGYO"), "000000001");
}

// A save that fails half-way (an item name longer than its column) changes
// nothing: the marks of the worker rows stay as they were.
TEST_F(SagyoSaveTest, AFailedChangeLeavesTheTakenMarksAlone) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 14))).ok());
    Exec("update SAGYO_SUPPLIER set SGYS_PRINT_IKBN = 1, SGYS_TORIKOMI_MEISAI_IKBN = 1");
    TSagyoSaveData d = NewSlip(Day(2026, 12, 15));
    d.insert = false;
    d.slip.SGY_ID = 1;
    d.items[0].HINMEI = QString(150, u'長');
    const TSagyoSaveResult r = SagyoSave(d);
    EXPECT_EQ(r.status, SagyoSaveStatus::Error);
    EXPECT_EQ(r.message, kMsgGeneralError);
    EXPECT_EQ(Count("SAGYO_SUPPLIER where SGYS_PRINT_IKBN = 1 and SGYS_TORIKOMI_MEISAI_IKBN = 1"), 2);
    EXPECT_EQ(Count("SAGYO_URIAGE"), 1);
    EXPECT_EQ(Scalar("select SGY_SAGYO_YMD from SAGYO").left(10), "2026/12/14");

    // A failing new slip over a period stores none of its days.
    TSagyoSaveData n = NewSlip(Day(2026, 12, 14));
    n.term = SagyoTermPeriod(Day(2026, 12, 14), Day(2026, 12, 20), MonToSat());
    n.items[0].HINMEI = QString(150, u'長');
    EXPECT_EQ(SagyoSave(n).status, SagyoSaveStatus::Error);
    EXPECT_EQ(Count("SAGYO"), 1);
}

TEST_F(SagyoSaveTest, ChangeOfASlipDeletedElsewhereWritesNothing) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 14))).ok());
    QString msg;
    ASSERT_TRUE(SagyoDelete(1, msg)) << msg.toStdString();
    LastID_SGY = 0;
    TSagyoSaveData d = NewSlip(Day(2026, 12, 15));
    d.insert = false;
    d.slip.SGY_ID = 1;
    const TSagyoSaveResult r = SagyoSave(d);
    EXPECT_EQ(r.status, SagyoSaveStatus::Gone);
    EXPECT_EQ(r.message, kMsgDeletedByOther);
    EXPECT_EQ(LastID_SGY, 0);
    EXPECT_EQ(Count("SAGYO"), 0);
    EXPECT_EQ(Count("SAGYO_SUPPLIER"), 0);
    EXPECT_EQ(Count("SAGYO_URIAGE"), 0);
}

TEST_F(SagyoSaveTest, DeleteIsRefusedWhileTakenIntoASalesOrPaymentSlip) {
    TSagyoSaveData d = NewSlip(Day(2026, 12, 14));
    d.term = SagyoTermPeriod(Day(2026, 12, 14), Day(2026, 12, 17), MonToSat());
    ASSERT_TRUE(SagyoSave(d).ok());
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (1, 1, 1)");
    Exec("insert into SHIHARAI_KOUJI (SHRK_ID, SHRK_SGYID) values (1, 2)");
    // A payment line taken from slip 3 whose link row names no slip.
    Exec("insert into SHIHARAI_KOUJI (SHRK_ID, SHRK_SGYID) values (2, 0)");
    Exec("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SHRKID, MEI_SGYID) values (1, 1, 2, 3)");
    struct Case {
        int id;
        bool deleted;
        QString msg;
    };
    const std::vector<Case> cases = {
        {1, false, "売上伝票に取込済みです。削除できません。"},
        {2, false, "支払伝票に取込済みです。削除できません。"},
        {3, false, "支払伝票に取込済みです。削除できません。"},
        {4, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QString msg;
        EXPECT_EQ(SagyoDelete(c.id, msg), c.deleted);
        EXPECT_EQ(msg, c.msg);
    }
    EXPECT_EQ(Count("SAGYO"), 3);
    EXPECT_EQ(Count("SAGYO_SUPPLIER"), 6);
    EXPECT_EQ(Count("SAGYO_URIAGE"), 3);
    EXPECT_EQ(Count("SAGYO_SUPPLIER where SGYS_SGYID = 4"), 0);
}

// Machine B is in the middle of a save (it holds the posting gate and has
// stored slip 1 without committing). A waits, pausing between tries; B
// commits in A's second pause; A then stores its slips after B's.
TEST_F(SagyoSaveTest, TwoMachinesSavingAtOnceGetDistinctIdsAndCodes) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 1))).ok());  // slip 1; the gate row exists
    test::OtherMachine b("PC-B");
    db::Transaction bTr(&b.data()->UbraIBDatabase);
    bTr.setParams({"concurrency", "write", "nowait"});
    bTr.start();
    db::Query bq(&b.data()->UbraIBDatabase, &bTr);
    bq.setSQL("update HAITA set HAI_PC_NAME = HAI_PC_NAME where HAI_PROCESS = 'Sagyou_Post' and HAI_PC_NAME is null");
    ASSERT_EQ(bq.execute(), 1);
    bq.setSQL("insert into SAGYO (SGY_ID, SGY_DENPYO_CODE, SGY_KMID, SGY_CMID) values (2, '000000002', 7, 1)");
    bq.execute();

    std::vector<int> pauses;
    TSagyoPostWait wait;
    wait.pauseMs = 1;
    wait.maxTries = 5;
    wait.keepWaiting = [&](int attempt) {
        pauses.push_back(attempt);
        if (attempt == 2) bTr.commit();
        return true;
    };
    TSagyoSaveData d = NewSlip(Day(2026, 12, 14));
    d.term = SagyoTermPeriod(Day(2026, 12, 14), Day(2026, 12, 15), MonToSat());
    const TSagyoSaveResult r = SagyoSave(d, wait);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(pauses, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.ids, (std::vector<int>{3, 4}));
    EXPECT_EQ(Count("SAGYO"), 4);
    EXPECT_EQ(Scalar("select count(distinct SGY_DENPYO_CODE) from SAGYO"), "4");
}

TEST_F(SagyoSaveTest, WaitingForTheGateStopsAtTheLimitOrWhenTheUserCancels) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 1))).ok());
    test::OtherMachine b("PC-B");
    db::Transaction bTr(&b.data()->UbraIBDatabase);
    bTr.start();
    db::Query bq(&b.data()->UbraIBDatabase, &bTr);
    bq.setSQL("update HAITA set HAI_PC_NAME = HAI_PC_NAME where HAI_PROCESS = 'Sagyou_Post' and HAI_PC_NAME is null");
    ASSERT_EQ(bq.execute(), 1);

    TSagyoPostWait wait;
    wait.pauseMs = 1;
    wait.maxTries = 3;
    int tries = 0;
    wait.keepWaiting = [&](int) { return ++tries < 100; };
    TSagyoSaveResult r = SagyoSave(NewSlip(Day(2026, 12, 14)), wait);
    EXPECT_EQ(r.status, SagyoSaveStatus::Busy);
    EXPECT_EQ(r.message, kSagyoPostBusyMsg);
    EXPECT_EQ(tries, 2);  // pauses between three tries

    wait.maxTries = 50;
    wait.keepWaiting = [](int attempt) { return attempt < 2; };
    r = SagyoSave(NewSlip(Day(2026, 12, 14)), wait);
    EXPECT_EQ(r.status, SagyoSaveStatus::Cancelled);
    EXPECT_TRUE(r.message.isEmpty());
    bTr.rollback();
    EXPECT_EQ(Count("SAGYO"), 1);
    // The gate is no machine's lock: clearing the locks of all machines leaves it.
    EXPECT_EQ(Count("HAITA where HAI_PROCESS = 'Sagyou_Post' and HAI_PC_NAME is null"), 1);
}

// Each side of the ":" is padded to two digits, an empty side to "00": the
// time mask gives back what was typed without its blanks ("7:" for a 7
// typed into the hour).
TEST(SagyoFields, TimesAreStoredWithTwoDigits) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"9:5", "09:05"}, {"09:30", "09:30"}, {" 7: 0", "07:00"}, {"7", "07:00"}, {"7:", "07:00"},
        {"07:", "07:00"}, {":5", "00:05"},    {":30", "00:30"},   {"12:3", "12:03"}, {"  :  ", ""},
        {":", ""},        {"", ""},           {"ab", "ab"},       {"7:ab", "7:ab"},  {"123:4", "123:4"},
    };
    for (const auto& [typed, stored] : cases) EXPECT_EQ(SagyoJikanNormalize(typed), stored) << typed.toStdString();
}

TEST(SagyoFields, SiteNotesFromTheJobAreCutToThreeLinesOfSeventyCharacters) {
    EXPECT_EQ(SagyoAttentionFromJob("足場注意\r\nヘルメット着用"), "足場注意\r\nヘルメット着用");
    EXPECT_EQ(SagyoAttentionFromJob("1\r\n2\r\n3\r\n4\r\n5"), "1\r\n2\r\n3");
    EXPECT_EQ(SagyoAttentionFromJob("a\nb"), "a\r\nb");
    const QString sixty(60, u'注');
    EXPECT_EQ(SagyoAttentionFromJob(sixty + "\r\n" + QString(20, u'意')), sixty + "\r\n" + QString(10, u'意'));
    EXPECT_EQ(SagyoAttentionFromJob(QString(100, u'x')), QString(70, u'x'));
    EXPECT_EQ(SagyoAttentionFromJob(QString(70, u'x') + "\r\nmore"), QString(70, u'x'));
}

TEST(SagyoFields, CodeIsTheIdWithNineDigits) {
    EXPECT_EQ(SagyoDenpyoCode(1234), "000001234");
    EXPECT_EQ(SagyoCodeShown("000001234"), "1234");
    EXPECT_EQ(SagyoCodeShown("000000000"), "0");
}
