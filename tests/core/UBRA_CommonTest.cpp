#include "core/UBRA_Common.h"
#include "ledgers/dtMaster_Cust.h"
#include "tests/core/OtherMachine.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/RetryPauses.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

using namespace dovra;

namespace {

class NumberingTest : public test::DataRootFixture {
protected:
    void InsertCust(int id, const QString& name = QStringLiteral("顧客")) {
        Exec(QString("insert into MASTER_CUST (CM_ID, CM_NAME) values (%1, '%2')").arg(id).arg(name));
    }
    int CountOf(const QString& where) { return Scalar("select count(*) from " + where).toInt(); }
};

TEST_F(NumberingTest, NewIDGetTakesLargestPlusOneAndLinesWithinTheirParent) {
    EXPECT_EQ(NewIDGet("Master_Cust"), 1);  // empty table
    InsertCust(1);
    InsertCust(5);
    EXPECT_EQ(NewIDGet("Master_Cust"), 6);
    for (int i = 1; i <= 3; ++i) Exec(QString("insert into URIAGE (URI_SEIID, URI_ID) values (1, %1)").arg(i));
    Exec("insert into URIAGE (URI_SEIID, URI_ID) values (7, 40)");
    EXPECT_EQ(NewIDGet("URIAGE", "1"), 4);
    EXPECT_EQ(NewIDGet("URIAGE", "2"), 1);  // an invoice without lines
    Exec("insert into MEISAI (MEI_SHRID, MEI_ID) values (3, 9)");
    EXPECT_EQ(NewIDGet("MEISAI", "3"), 10);
    EXPECT_EQ(NewIDGet("MEISAI", "4"), 1);
}

TEST_F(NumberingTest, NewIDGetFailureIsZero) {
    Exec("insert into URIAGE (URI_SEIID, URI_ID) values (1, 1)");
    const struct { const char* table; const char* key; } cases[] = {
        {"NO_SUCH_TABLE", ""},
        {"master_cust", ""},                   // names compare exactly
        {"URIAGE", "1 or 1=1"},                // the key is a value, never statement text
        {"URIAGE", ""},
        {"MEISAI", "0); delete from HAITA; --"},
    };
    for (const auto& c : cases) EXPECT_EQ(NewIDGet(c.table, c.key), 0) << c.table << " / " << c.key;
    EXPECT_EQ(CountOf("URIAGE"), 1);
}

// The largest ID an integer column holds is the last one given: past it
// the answer is 0 (no ID), never a negative number.
TEST_F(NumberingTest, NewIDGetPastTheLargestIntegerIsZero) {
    InsertCust(2147483646);
    EXPECT_EQ(NewIDGet("Master_Cust"), 2147483647);
    InsertCust(2147483647);
    EXPECT_EQ(NewIDGet("Master_Cust"), 0);
    Exec("insert into URIAGE (URI_SEIID, URI_ID) values (3, 2147483647)");
    EXPECT_EQ(NewIDGet("URIAGE", "3"), 0);
    EXPECT_EQ(NewIDGet("URIAGE", "4"), 1);
}

TEST_F(NumberingTest, NewCodeGetMonthSerialsAndSlipCodes) {
    for (int i = 1; i <= 12; ++i)
        Exec(QString("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN) values (%1, '202405', '%2')")
                 .arg(i).arg(i, 4, 10, QChar('0')));
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_DENPYO_CODE) values (1, 1, '000000099')");
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_DENPYO_CODE) values (1, 2, '000000099')");
    const struct { const char* table; const char* ym; const char* want; } cases[] = {
        {"SEIKYU", "202405", "0013"},
        {"SEIKYU", "202406", "0001"},            // a month without invoices
        {"SEIKYU", "x' or ''='", "0001"},      // the month is a value
        {"SHIHARAI", "202405", "0001"},
        {"URIAGE", "", "000000100"},
        {"URIAGE", "209912", "000000100"},       // the month takes no part for slips
        {"MEISAI", "", "000000001"},
        {"Nothing", "202405", ""},
    };
    for (const auto& c : cases) {
        QString code = "stale";
        NewCodeGet(c.table, c.ym, code);
        EXPECT_EQ(code, QString(c.want)) << c.table << " / " << c.ym;
    }
}

// A caller's uncommitted work on the main transaction survives the lookups.
TEST_F(NumberingTest, LookupsLeaveTheMainTransactionAlone) {
    InsertCust(3, "山田建設");
    TUBRAData::StartIfInactive(UBRAData->UbraIBTransaction);
    UBRAData->UPD_IBQuery.setSQL("insert into MASTER_CUST (CM_ID, CM_NAME) values (:QCM_ID, :QCM_NAME)");
    UBRAData->UPD_IBQuery.param("QCM_ID").setInt(4);
    UBRAData->UPD_IBQuery.param("QCM_NAME").setString(QStringLiteral("未確定"));
    UBRAData->UPD_IBQuery.execute();
    QString code, name;
    NewCodeGet("URIAGE", "", code);
    NameGet("Master_Cust", 3, name);
    EXPECT_EQ(code, "000000001");
    EXPECT_EQ(name, QStringLiteral("山田建設"));
    ASSERT_TRUE(UBRAData->UbraIBTransaction.active());
    UBRAData->UbraIBTransaction.commit();
    EXPECT_EQ(CountOf("MASTER_CUST where CM_ID = 4"), 1);
}

TEST_F(NumberingTest, NameGetAndBunruiNameGet) {
    InsertCust(2, "佐藤工務店");
    QString name = "stale";
    NameGet("Master_Cust", 2, name);
    EXPECT_EQ(name, QStringLiteral("佐藤工務店"));
    NameGet("Master_Cust", 99, name);
    EXPECT_EQ(name, "");
    name = "stale";
    NameGet("Unknown", 2, name);
    EXPECT_EQ(name, "");
    const struct { int kbn; const char* want; } cases[] = {
        {0, ""}, {1, "材料費"}, {2, "労務費"}, {3, "外注費"}, {4, "経費"}, {5, "その他"}, {6, ""}, {-1, ""}};
    for (const auto& c : cases) {
        QString n = "stale";
        BunruiNameGet(c.kbn, n);
        EXPECT_EQ(n, QString::fromUtf8(c.want)) << c.kbn;
    }
}

TEST_F(NumberingTest, ExistenceChecks) {
    const struct { bool (*check)(int); const char* insert; } cases[] = {
        {CheckExsist_CM, "insert into MASTER_CUST (CM_ID) values (11)"},
        {CheckExsist_KM, "insert into MASTER_KOUJI (KM_ID) values (11)"},
        {CheckExsist_GM, "insert into MASTER_GOODS (GM_ID) values (11)"},
        {CheckExsist_GMG, "insert into MASTER_GOODS_GROUP (GMG_ID) values (11)"},
        {CheckExsist_SM, "insert into MASTER_SUPPLIER (SM_ID) values (11)"},
        {CheckExsist_SMG, "insert into MASTER_SUPPLIER_GROUP (SMG_ID) values (11)"},
        {CheckExsist_SGY, "insert into SAGYO (SGY_ID) values (11)"},
        {CheckExsist_SHR, "insert into SHIHARAI (SHR_ID) values (11)"},
        {CheckExsist_SEI, "insert into SEIKYU (SEI_ID) values (11)"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.check(11)) << c.insert;
        Exec(c.insert);
        EXPECT_TRUE(c.check(11)) << c.insert;
        EXPECT_FALSE(c.check(12)) << c.insert;
    }
}

// ---- two machines saving at the same moment --------------------------------

void InsertCustOn(TUBRAData* d, db::Transaction& tr, int id, const QString& name) {
    db::Query q(&d->UbraIBDatabase, &tr);
    q.setSQL("insert into MASTER_CUST (CM_ID, CM_NAME) values (:QCM_ID, :QCM_NAME)");
    q.param("QCM_ID").setInt(id);
    q.param("QCM_NAME").setString(name);
    q.execute();
}

TEST_F(NumberingTest, InsertWithNewIDRetriesWhenAnotherMachineStoredTheIdFirst) {
    test::OtherMachine b("PC-B");
    int calls = 0;
    const int id = InsertWithNewID("Master_Cust", [&](int newId) {
        if (++calls == 1) {
            EXPECT_EQ(newId, 1);
            // Machine B asked at the same moment, got 1 too, and saved first.
            test::OtherMachine::Scope on(b);
            const int bId = InsertWithNewID("Master_Cust", [&](int bNew) {
                InsertCustOn(b.data(), b.data()->UbraIBTransaction, bNew, "B");
            });
            EXPECT_EQ(bId, 1);
        }
        InsertCustOn(UBRAData, UBRAData->UbraIBTransaction, newId, "A");
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(Scalar("select CM_NAME from MASTER_CUST where CM_ID = 1"), "B");
    EXPECT_EQ(Scalar("select CM_NAME from MASTER_CUST where CM_ID = 2"), "A");
}

TEST_F(NumberingTest, InsertWithNewIDNeverStoresTheSameIdTwice) {
    test::OtherMachine b("PC-B");
    db::Transaction bTr(&b.data()->UbraIBDatabase);
    bTr.setParams({"concurrency", "write", "nowait"});
    bool bRefused = false;
    InsertWithNewID("Master_Cust", [&](int newId) {
        InsertCustOn(UBRAData, UBRAData->UbraIBTransaction, newId, "A");
        // A's row is not committed yet: B sees the same next ID, and the key
        // refuses B's row until A has finished.
        test::OtherMachine::Scope on(b);
        try {
            InsertWithNewID("Master_Cust", QString(), bTr,
                            [&](int bNew) { InsertCustOn(b.data(), bTr, bNew, "B"); }, 3);
        } catch (const db::DbError&) {
            bRefused = true;
        }
    });
    EXPECT_TRUE(bRefused);
    EXPECT_EQ(CountOf("MASTER_CUST"), 1);
    {
        test::OtherMachine::Scope on(b);
        EXPECT_EQ(InsertWithNewID("Master_Cust", QString(), bTr,
                                  [&](int bNew) { InsertCustOn(b.data(), bTr, bNew, "B"); }),
                  2);
    }
    EXPECT_EQ(CountOf("MASTER_CUST"), 2);
}

// Machine B took the same number and is still saving when A tries: A's first
// try meets B's row; B finishes in the pause; A's second try takes the next ID.
TEST_F(NumberingTest, InsertWithNewIDTriesAgainOnceTheOtherMachineFinished) {
    test::OtherMachine b("PC-B");
    db::Transaction bTr(&b.data()->UbraIBDatabase);
    bTr.start();
    InsertCustOn(b.data(), bTr, 1, "B");
    db::Transaction aTr(&UBRAData->UbraIBDatabase);
    aTr.setParams({"concurrency", "write", "nowait"});
    std::vector<int> tried;
    test::RetryPauses pauses([&] {
        if (bTr.active()) bTr.commit();
    });
    const int id = InsertWithNewID("Master_Cust", QString(), aTr, [&](int newId) {
        tried.push_back(newId);
        InsertCustOn(UBRAData, aTr, newId, "A");
    });
    EXPECT_EQ(tried, (std::vector<int>{1, 2}));
    EXPECT_EQ(pauses.attempts, (std::vector<int>{1}));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(Scalar("select CM_NAME from MASTER_CUST where CM_ID = 1"), "B");
    EXPECT_EQ(Scalar("select CM_NAME from MASTER_CUST where CM_ID = 2"), "A");
}

// A machine that never finishes: the tries stop at the bound with an error of
// their own, nothing of A's is stored.
TEST_F(NumberingTest, InsertWithNewIDStopsAtTheBoundWithNewNumberBusy) {
    test::OtherMachine b("PC-B");
    db::Transaction bTr(&b.data()->UbraIBDatabase);
    bTr.start();
    InsertCustOn(b.data(), bTr, 1, "B");
    db::Transaction aTr(&UBRAData->UbraIBDatabase);
    aTr.setParams({"concurrency", "write", "nowait"});
    int tries = 0;
    test::RetryPauses pauses;
    EXPECT_THROW(InsertWithNewID("Master_Cust", QString(), aTr,
                                 [&](int newId) {
                                     ++tries;
                                     InsertCustOn(UBRAData, aTr, newId, "A");
                                 }),
                 NewNumberBusy);
    EXPECT_EQ(tries, kNewNumberTries);
    EXPECT_EQ(pauses.attempts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(aTr.active());
    bTr.rollback();
    EXPECT_EQ(CountOf("MASTER_CUST"), 0);
}

TEST(NewNumberPause, IsShortAndRandom) {
    SetNewNumberRetryPause(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    for (int attempt = 1; attempt <= 3; ++attempt) PauseBeforeNewNumberRetry(attempt);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
    EXPECT_GE(ms.count(), 15);   // at least 5 ms each
    EXPECT_LE(ms.count(), 400);  // at most 30 + 60 + 90 ms, with room for a busy machine
}

TEST_F(NumberingTest, InsertWithNewIDNeverHandsOutZero) {
    bool called = false;
    EXPECT_THROW(InsertWithNewID("NO_SUCH_TABLE", [&](int) { called = true; }), db::DbError);
    EXPECT_FALSE(called);
}

void InsertInvoiceOn(TUBRAData* d, db::Transaction& tr, int id, const QString& code) {
    db::Query q(&d->UbraIBDatabase, &tr);
    q.setSQL("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN) values (:QSEI_ID, '202407', :QSEI_CODE_RENBAN)");
    q.param("QSEI_ID").setInt(id);
    q.param("QSEI_CODE_RENBAN").setString(code);
    q.execute();
}

// Machine B numbers the same month while A's invoice is not committed yet: B
// waits at the numbering gate until A has finished, then takes the serial
// after A's.
TEST_F(NumberingTest, InsertWithNewCodeWaitsForTheOtherMachineAndTakesTheNextSerial) {
    using Clock = std::chrono::steady_clock;
    test::OtherMachine b("PC-B");
    db::Transaction bTr(&b.data()->UbraIBDatabase);
    db::Transaction& aTr = UBRAData->UbraIBTransaction;
    QString bCode;
    std::string bError;
    Clock::time_point aCommitting, bDone;
    std::thread bThread;
    const QString aCode = InsertWithNewCode("SEIKYU", "202407", aTr, [&](const QString& code) {
        InsertInvoiceOn(UBRAData, aTr, 1, code);
        bThread = std::thread([&] {
            try {
                bCode = InsertWithNewCode("SEIKYU", "202407", bTr,
                                          [&](const QString& c) { InsertInvoiceOn(b.data(), bTr, 2, c); });
            } catch (const std::exception& e) {
                bError = e.what();
            }
            bDone = Clock::now();
        });
        // B meets the gate while A is still saving, for longer than a few
        // quick tries would cover.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        aCommitting = Clock::now();
    });
    bThread.join();
    EXPECT_EQ(aCode, "0001");
    EXPECT_EQ(bError, "");
    EXPECT_EQ(bCode, "0002");
    EXPECT_GE(bDone, aCommitting);  // B was held until A had finished
    EXPECT_EQ(CountOf("SEIKYU where SEI_CODE_RENBAN = '0001' and SEI_ID = 1"), 1);
    EXPECT_EQ(CountOf("SEIKYU where SEI_CODE_RENBAN = '0002' and SEI_ID = 2"), 1);
}

// A machine that holds the gate and never finishes: the save waits for the
// whole wait, then gives up with NewNumberBusy and stores nothing; once the
// other machine is gone the save goes through.
TEST_F(NumberingTest, InsertWithNewCodeGivesUpWhenTheGateStaysTaken) {
    using Clock = std::chrono::steady_clock;
    Exec("insert into HAITA (HAI_PROCESS, HAI_TARGET_CODE, HAI_PC_NAME) values ('Numbering', 'SEIKYU', NULL)");
    test::OtherMachine b("PC-B");
    db::Transaction bTr(&b.data()->UbraIBDatabase);
    db::Query bq(&b.data()->UbraIBDatabase, &bTr);
    bTr.start();
    bq.setSQL("update HAITA set HAI_PC_NAME = HAI_PC_NAME where HAI_PROCESS = 'Numbering' "
              "and HAI_TARGET_CODE = 'SEIKYU' and HAI_PC_NAME is null");
    ASSERT_EQ(bq.execute(), 1);
    SetNumberingWaitSeconds(1);
    db::Transaction& aTr = UBRAData->UbraIBTransaction;
    int calls = 0;
    const Clock::time_point t0 = Clock::now();
    EXPECT_THROW(InsertWithNewCode("SEIKYU", "202407", aTr,
                                   [&](const QString& code) {
                                       ++calls;
                                       InsertInvoiceOn(UBRAData, aTr, 1, code);
                                   }),
                 NewNumberBusy);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
    SetNumberingWaitSeconds(kNumberingWaitSeconds);
    EXPECT_GE(waited, 900);
    EXPECT_LT(waited, 4000);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(aTr.active());
    bTr.rollback();
    EXPECT_EQ(CountOf("SEIKYU"), 0);
    EXPECT_EQ(InsertWithNewCode("SEIKYU", "202407", aTr,
                                [&](const QString& code) { InsertInvoiceOn(UBRAData, aTr, 1, code); }),
              "0001");
}

}  // namespace
