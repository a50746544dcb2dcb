#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "jobs/TankaGet.h"
#include "tests/support/DataRootFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace dovra;

namespace {

// Goods 1 (standard 1000), 2 (standard 0), 3 (standard 500.5).
// Customer 10: goods 1 at 1200, goods 3 stored as 0. Customer 11: goods 2 at 300.
// Job 20: goods 1 at 900, goods 3 stored as 0. Job 21: goods 2 at 250.
// Worker 30: goods 1 at 800, goods 3 stored as 0. Worker 31: goods 2 at 150.
class TankaGetTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_GMGID, GM_NAME, GM_TANKA) values (1, '1', 0, '足場', 1000)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_GMGID, GM_NAME, GM_TANKA) values (2, '2', 0, '養生', 0)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_GMGID, GM_NAME, GM_TANKA) values (3, '3', 0, '清掃', 500.5)");
        Exec("insert into MASTER_CUST_TANKA (CMT_CMID, CMT_GMID, CMT_TANKA) values (10, 1, 1200)");
        Exec("insert into MASTER_CUST_TANKA (CMT_CMID, CMT_GMID, CMT_TANKA) values (10, 3, 0)");
        Exec("insert into MASTER_CUST_TANKA (CMT_CMID, CMT_GMID, CMT_TANKA) values (11, 2, 300)");
        Exec("insert into MASTER_KOUJI_TANKA (KMT_KMID, KMT_GMID, KMT_TANKA) values (20, 1, 900)");
        Exec("insert into MASTER_KOUJI_TANKA (KMT_KMID, KMT_GMID, KMT_TANKA) values (20, 3, 0)");
        Exec("insert into MASTER_KOUJI_TANKA (KMT_KMID, KMT_GMID, KMT_TANKA) values (21, 2, 250)");
        Exec("insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID, SMT_TANKA) values (30, 1, 800)");
        Exec("insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID, SMT_TANKA) values (30, 3, 0)");
        Exec("insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID, SMT_TANKA) values (31, 2, 150)");
    }
};

struct TankaCase {
    const char* what;
    int kind, cm, km, gm;
    const char* expected;  // price as text, nullptr: a database error
};

std::optional<std::string> Lookup(const TankaCase& c) {
    try {
        return TankaGet(c.kind, c.cm, c.km, c.gm).toString();
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

void Check(const TankaCase& c) {
    const std::optional<std::string> got = Lookup(c);
    if (c.expected) {
        ASSERT_TRUE(got.has_value()) << c.what << ": database error";
        EXPECT_EQ(*got, c.expected) << c.what;
    } else {
        EXPECT_FALSE(got.has_value()) << c.what << ": priced " << got.value_or("");
    }
    EXPECT_FALSE(UBRAData->UbraIBTransaction.active()) << c.what;
}

TEST_F(TankaGetTest, EachKindWithAndWithoutPartnerPrices) {
    const TankaCase cases[] = {
        {"customer price", 1, 10, 20, 1, "1200"},
        {"customer price, the job ID is ignored", 1, 10, 21, 1, "1200"},
        {"customer price 0 counts as none", 1, 10, 20, 3, "500.5"},
        {"customer without a price row", 1, 99, 0, 1, "1000"},
        {"customer price over a standard price of 0", 1, 11, 0, 2, "300"},
        {"no customer price, standard 0", 1, 10, 0, 2, "0"},
        {"customer price of missing goods", 1, 10, 0, 999, "0"},
        {"job price", 2, 11, 20, 1, "900"},
        {"job price, the customer ID is ignored", 2, 10, 20, 1, "900"},
        {"job price 0 counts as none", 2, 0, 20, 3, "500.5"},
        {"job 0 has no prices", 2, 10, 0, 1, "1000"},
        {"job price over a standard price of 0", 2, 0, 21, 2, "250"},
        {"job price of missing goods", 2, 0, 20, 999, "0"},
        {"standard price ignores customer and job", 3, 10, 20, 1, "1000"},
        {"standard price 0", 3, 11, 21, 2, "0"},
        {"standard price of missing goods", 3, 0, 0, 999, "0"},
        {"unknown kind 0 falls back to the standard price", 0, 10, 20, 1, "1000"},
        {"unknown kind 4 falls back to the standard price", 4, 10, 20, 3, "500.5"},
    };
    for (const TankaCase& c : cases) Check(c);
}

TEST_F(TankaGetTest, WorkerPricesWithTheSameFallBack) {
    struct SmCase {
        const char* what;
        int sm, gm;
        const char* expected;
    } cases[] = {
        {"worker price", 30, 1, "800"},
        {"worker price 0 counts as none", 30, 3, "500.5"},
        {"worker 0 gets the standard price", 0, 1, "1000"},
        {"worker price over a standard price of 0", 31, 2, "150"},
        {"no worker price, standard 0", 30, 2, "0"},
        {"worker price of missing goods", 30, 999, "0"},
    };
    for (const SmCase& c : cases) {
        EXPECT_EQ(TankaGet_SM(c.sm, c.gm).toString(), c.expected) << c.what;
        EXPECT_FALSE(UBRAData->UbraIBTransaction.active()) << c.what;
    }
}

// A broken price table: the lookup reports the error, the other tables still answer.
TEST_F(TankaGetTest, DatabaseErrorOfAPriceTableIsNotAPrice) {
    Exec("drop table MASTER_CUST_TANKA");
    Exec("drop table MASTER_SUPPLIER_TANKA");
    const TankaCase cases[] = {
        {"customer price table unreadable", 1, 10, 20, 1, nullptr},
        {"customer price table unreadable, no row would exist", 1, 99, 0, 1, nullptr},
        {"job prices still answer", 2, 10, 20, 1, "900"},
        {"standard price still answers", 3, 10, 20, 1, "1000"},
    };
    for (const TankaCase& c : cases) Check(c);
    EXPECT_THROW(TankaGet_SM(30, 1), db::DbError);
    EXPECT_FALSE(UBRAData->UbraIBTransaction.active());
}

// The fall-back read fails: no partner price needed it, or an error.
TEST_F(TankaGetTest, DatabaseErrorOfTheStandardPriceIsNotAPrice) {
    Exec("drop table MASTER_GOODS");
    const TankaCase cases[] = {
        {"customer price found, no fall-back needed", 1, 10, 0, 1, "1200"},
        {"customer price 0, fall-back unreadable", 1, 10, 0, 3, nullptr},
        {"no customer price, fall-back unreadable", 1, 99, 0, 1, nullptr},
        {"job price found", 2, 0, 20, 1, "900"},
        {"job price 0, fall-back unreadable", 2, 0, 20, 3, nullptr},
        {"standard price unreadable", 3, 0, 0, 1, nullptr},
        {"unknown kind, fall-back unreadable", 7, 10, 20, 1, nullptr},
    };
    for (const TankaCase& c : cases) Check(c);
    EXPECT_EQ(TankaGet_SM(30, 1).toString(), "800");
    EXPECT_THROW(TankaGet_SM(30, 3), db::DbError);
    EXPECT_THROW(TankaGet_SM(0, 1), db::DbError);
}

TEST_F(TankaGetTest, ReportingFormShowsTheErrorAndLeavesThePriceAlone) {
    RecordingMessages rec;
    Currency price = Currency::fromInt(7);
    ASSERT_TRUE(TankaGetOrReport(1, 10, 0, 1, price));
    EXPECT_EQ(price.toString(), "1200");
    ASSERT_TRUE(TankaGet_SMOrReport(30, 3, price));
    EXPECT_EQ(price.toString(), "500.5");
    EXPECT_TRUE(rec.messages.isEmpty());

    UBRAData->UbraIBDatabase.close();  // the connection is gone
    price = Currency::fromInt(7);
    EXPECT_FALSE(TankaGetOrReport(1, 10, 0, 1, price));
    EXPECT_FALSE(TankaGet_SMOrReport(30, 1, price));
    EXPECT_EQ(price.toString(), "7");
    EXPECT_EQ(rec.messages,
              QStringList(2, "エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。"));
}

// The caller's open work on the main transaction does not survive a lookup
// (each call ends with a rollback), and a lookup needs no transaction started.
TEST_F(TankaGetTest, EachCallEndsWithARollbackOfTheMainTransaction) {
    UBRAData->UbraIBTransaction.start();
    EXPECT_EQ(TankaGet(1, 11, 0, 2).toString(), "300");
    EXPECT_FALSE(UBRAData->UbraIBTransaction.active());
}

}  // namespace
