// The partner price pages' load, save, copy and assists on a few goods.
#include "core/UBRA_DataControl.h"
#include "ledgers/TankaPage.h"
#include "tests/support/DataRootFixture.h"

#include <gtest/gtest.h>

namespace dovra::test {
namespace {

class TankaPageTest : public DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        Exec("insert into MASTER_GOODS_GROUP (GMG_ID, GMG_CODE, GMG_NAME, GMG_SORT) values (1, '1', '内装', 2)");
        Exec("insert into MASTER_GOODS_GROUP (GMG_ID, GMG_CODE, GMG_NAME, GMG_SORT) values (2, '2', '外装', 1)");
        // goods: ID, class, group, standard price
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
             "(1, '1', '足場', 2, 1, 1234)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
             "(2, '2', '養生', 1, 2, 0)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
             "(3, '3', '清掃', 2, 0, 500)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
             "(4, '4', '迷子', 2, 9, 700)");  // its group does not exist
    }
    QString Price(TankaPartner p, int owner, int gm) {
        return p == TankaPartner::Cust
                   ? Scalar(QStringLiteral("select cast(CMT_TANKA as integer) || '/' || coalesce(CMT_KOKYAKU_CODE,'') "
                                           "from MASTER_CUST_TANKA where CMT_CMID = %1 and CMT_GMID = %2")
                                .arg(owner)
                                .arg(gm))
                   : Scalar(QStringLiteral("select cast(SMT_TANKA as integer) from MASTER_SUPPLIER_TANKA where "
                                           "SMT_SMID = %1 and SMT_GMID = %2")
                                .arg(owner)
                                .arg(gm));
    }
    int Count(TankaPartner p) {
        return Scalar(p == TankaPartner::Cust ? "select count(*) from MASTER_CUST_TANKA"
                                              : "select count(*) from MASTER_SUPPLIER_TANKA")
            .toInt();
    }
    static TankaRow* Row(QList<TankaRow>& rows, int gm) {
        for (TankaRow& r : rows)
            if (r.gmId == gm) return &r;
        return nullptr;
    }
    static QList<int> Ids(const QList<TankaRow>& rows) {
        QList<int> ids;
        for (const TankaRow& r : rows) ids << r.gmId;
        return ids;
    }
};

TEST_F(TankaPageTest, FilterListsByClassOrGroupAndNeverGoodsWithoutGroupRow) {
    auto read = [](TankaFilterKind k, int bunrui, int group) {
        return Ids(TankaPageRead(TankaPartner::Supplier, 1, 1, {k, bunrui, group}));
    };
    EXPECT_EQ(read(TankaFilterKind::Bunrui, 0, -1), (QList<int>{2, 1, 3}));
    EXPECT_EQ(read(TankaFilterKind::Bunrui, 2, -1), (QList<int>{1, 3}));
    EXPECT_EQ(read(TankaFilterKind::Group, 0, -1), (QList<int>{3, 2, 1}));  // row 0, 外装, 内装
    EXPECT_EQ(read(TankaFilterKind::Group, 0, 0), QList<int>{3});
    EXPECT_EQ(read(TankaFilterKind::Group, 0, 1), QList<int>{1});
    QList<TankaRow> rows = TankaPageRead(TankaPartner::Cust, 1, 1, {TankaFilterKind::Group, 0, 2});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].groupText, QStringLiteral("外装"));
    rows = TankaPageRead(TankaPartner::Cust, 1, 1, {});
    EXPECT_EQ(Row(rows, 1)->groupText, QStringLiteral("労務費"));
    const auto groups = TankaGoodsGroups();
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[1].first, 2);  // the ID travels beside the name
    EXPECT_EQ(groups[1].second, QStringLiteral("外装"));
}

TEST_F(TankaPageTest, SaveInsertsUpdatesAndNeverInsertsTwice) {
    for (TankaPartner p : {TankaPartner::Cust, TankaPartner::Supplier}) {
        SCOPED_TRACE(p == TankaPartner::Cust ? "customer" : "worker");
        QList<TankaRow> rows = TankaPageRead(p, 10, 10, {});
        Row(rows, 1)->price = "1200";  // new, not 0: inserted
        Row(rows, 2)->price = "0";     // new, 0: nothing
        ASSERT_TRUE(TankaPageSave(p, 10, rows));
        EXPECT_EQ(Count(p), 1);
        EXPECT_EQ(Price(p, 10, 1), p == TankaPartner::Cust ? QStringLiteral("1200/") : QStringLiteral("1200"));
        // Saving the same rows again writes no second row.
        ASSERT_TRUE(TankaPageSave(p, 10, rows));
        EXPECT_EQ(Count(p), 1);
        // Back to 0: the row stays with 0.
        rows = TankaPageRead(p, 10, 10, {});
        EXPECT_TRUE(Row(rows, 1)->stored);
        EXPECT_EQ(Row(rows, 1)->origPrice, "1200");
        Row(rows, 1)->price = "0";
        ASSERT_TRUE(TankaPageSave(p, 10, rows));
        EXPECT_EQ(Count(p), 1);
        EXPECT_EQ(Price(p, 10, 1), p == TankaPartner::Cust ? QStringLiteral("0/") : QStringLiteral("0"));
        // A goods item deleted meanwhile is skipped.
        rows = TankaPageRead(p, 11, 11, {});
        Row(rows, 3)->price = "50";
        Exec("delete from MASTER_GOODS where GM_ID = 3");
        ASSERT_TRUE(TankaPageSave(p, 11, rows));
        EXPECT_EQ(Count(p), 1);
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
             "(3, '3', '清掃', 2, 0, 500)");
    }
}

// A price typed as the page shows it, with thousands separators, is the
// price (it read as 0: nothing was stored, and the save said it had saved).
TEST_F(TankaPageTest, APriceTypedWithSeparatorsIsStoredAsShown) {
    QList<TankaRow> rows = TankaPageRead(TankaPartner::Supplier, 10, 10, {});
    Row(rows, 1)->price = "1,234,567";
    ASSERT_TRUE(TankaPageSave(TankaPartner::Supplier, 10, rows));
    EXPECT_EQ(Price(TankaPartner::Supplier, 10, 1), QStringLiteral("1234567"));
}

TEST_F(TankaPageTest, CopyTakesThePricesAndKeepsEachItemsOwnStoredState) {
    // Source worker 20: prices on goods 1 and 3. Target worker 21: a stored 0 on goods 3.
    Exec("insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID, SMT_TANKA) values (20, 1, 900)");
    Exec("insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID, SMT_TANKA) values (20, 3, 450)");
    Exec("insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID, SMT_TANKA) values (21, 3, 0)");
    struct Case {
        const char* name;
        int owner;  // 0: a new worker saved as 22
        TankaFilter filter;
        QList<QPair<int, QString>> expected;  // (goods, stored price) for the saved worker
    };
    const Case cases[] = {
        {"ExistingWorker", 21, {}, {{1, "900"}, {3, "450"}}},
        {"NewWorker", 0, {}, {{1, "900"}, {3, "450"}}},
        // The copy shown under another filter: goods 3 alone, still an update of 21's own row.
        {"AfterFilterChange", 21, {TankaFilterKind::Group, 0, 0}, {{3, "450"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("delete from MASTER_SUPPLIER_TANKA where SMT_SMID in (21, 22)");
        Exec("insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID, SMT_TANKA) values (21, 3, 0)");
        QList<TankaRow> rows = TankaPageRead(TankaPartner::Supplier, c.owner, 20, c.filter);
        if (c.owner == 21) {
            ASSERT_NE(Row(rows, 3), nullptr);
            EXPECT_TRUE(Row(rows, 3)->stored);
            if (Row(rows, 1)) EXPECT_FALSE(Row(rows, 1)->stored);
        }
        const int saveAs = c.owner ? c.owner : 22;
        ASSERT_TRUE(TankaPageSave(TankaPartner::Supplier, saveAs, rows));
        for (const auto& [gm, price] : c.expected) EXPECT_EQ(Price(TankaPartner::Supplier, saveAs, gm), price);
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from MASTER_SUPPLIER_TANKA where SMT_SMID = %1").arg(saveAs))
                      .toInt(),
                  int(c.expected.size()));
    }
    // Copying from a worker without prices sets 0 everywhere: 21's stored row becomes 0, nothing inserted.
    QList<TankaRow> rows = TankaPageRead(TankaPartner::Supplier, 21, 99, {});
    Exec("update MASTER_SUPPLIER_TANKA set SMT_TANKA = 300 where SMT_SMID = 21");
    rows = TankaPageRead(TankaPartner::Supplier, 21, 99, {});
    ASSERT_TRUE(TankaPageSave(TankaPartner::Supplier, 21, rows));
    EXPECT_EQ(Price(TankaPartner::Supplier, 21, 3), "0");
    EXPECT_EQ(Scalar("select count(*) from MASTER_SUPPLIER_TANKA where SMT_SMID = 21").toInt(), 1);
}

TEST_F(TankaPageTest, AssistsSetStandardOrAPercentageRounded) {
    QList<TankaRow> rows = TankaPageRead(TankaPartner::Supplier, 1, 1, {});
    TankaSetStandard(rows);
    EXPECT_EQ(Row(rows, 1)->price, "1234");
    EXPECT_EQ(Row(rows, 2)->price, "0");  // standard price 0: untouched
    struct Case {
        int rounding;
        QString percent, expected;
    };
    for (const Case& c : {Case{1, "80", "987"}, Case{3, "80", "987"}, Case{2, "80", "988"}, Case{1, "", "0"},
                          Case{1, "abc", "0"}, Case{1, "100", "1234"}}) {
        SCOPED_TRACE(c.percent.toStdString() + " rounding " + std::to_string(c.rounding));
        TankaApplyRate(rows, c.percent, c.rounding);
        EXPECT_EQ(Row(rows, 1)->price, c.expected);
    }
    EXPECT_TRUE(TankaRowsChanged(rows));
}

TEST_F(TankaPageTest, ADatabaseErrorIsAFailedSave) {
    QList<TankaRow> rows = TankaPageRead(TankaPartner::Cust, 10, 10, {});
    Row(rows, 1)->price = "5";
    Exec("drop table MASTER_CUST_TANKA");
    EXPECT_FALSE(TankaPageSave(TankaPartner::Cust, 10, rows));
    EXPECT_FALSE(UBRAData->IBTransaction_CMT.active());
}

// Job prices (MASTER_KOUJI_TANKA) go through the same page logic.
TEST_F(TankaPageTest, JobPricesSaveUpdateAndCopyLikeThePartners) {
    auto kmt = [this](int km, int gm) {
        return Scalar(QStringLiteral("select cast(KMT_TANKA as numeric(18,1)) from MASTER_KOUJI_TANKA where KMT_KMID = %1 "
                                     "and KMT_GMID = %2")
                          .arg(km)
                          .arg(gm));
    };
    auto count = [this] { return Scalar("select count(*) from MASTER_KOUJI_TANKA").toInt(); };
    Exec("insert into MASTER_KOUJI_TANKA (KMT_KMID, KMT_GMID, KMT_TANKA) values (20, 1, 500)");
    Exec("insert into MASTER_KOUJI_TANKA (KMT_KMID, KMT_GMID, KMT_TANKA) values (20, 3, 800)");

    QList<TankaRow> rows = TankaPageRead(TankaPartner::Kouji, 20, 20, {});
    EXPECT_EQ(Ids(rows), (QList<int>{2, 1, 3}));
    EXPECT_TRUE(Row(rows, 1)->stored);
    EXPECT_EQ(Row(rows, 1)->price, "500");
    EXPECT_EQ(Row(rows, 2)->price, "0");
    Row(rows, 1)->price = "0";      // cleared: updated to 0, the row stays
    Row(rows, 3)->price = "800.0";  // same value, other text: counts as changed
    Row(rows, 2)->price = "0";      // new row with 0: not inserted
    ASSERT_TRUE(TankaPageSave(TankaPartner::Kouji, 20, rows));
    EXPECT_EQ(kmt(20, 1), "0.0");
    EXPECT_EQ(kmt(20, 3), "800.0");
    EXPECT_EQ(count(), 2);
    EXPECT_FALSE(UBRAData->IBTransaction_KMT.active());

    // A copy: the source's prices shown, inserted for the new job.
    QList<TankaRow> copy = TankaPageRead(TankaPartner::Kouji, 0, 20, {});
    EXPECT_FALSE(Row(copy, 3)->stored);
    EXPECT_EQ(Row(copy, 3)->price, "800");
    Row(copy, 2)->price = "12.5";
    ASSERT_TRUE(TankaPageSave(TankaPartner::Kouji, 21, copy));
    EXPECT_EQ(kmt(21, 3), "800.0");
    EXPECT_EQ(kmt(21, 2), "12.5");
    EXPECT_EQ(kmt(21, 1), "");  // 0 at the source: nothing to insert
    EXPECT_EQ(kmt(20, 3), "800.0");
}

TEST_F(TankaPageTest, JobTakesTheBillingCustomersPrices) {
    Exec("insert into MASTER_CUST_TANKA (CMT_CMID, CMT_GMID, CMT_TANKA) values (30, 1, 1100)");
    Exec("insert into MASTER_CUST_TANKA (CMT_CMID, CMT_GMID, CMT_TANKA) values (30, 4, 900)");  // not listed
    Exec("insert into MASTER_CUST_TANKA (CMT_CMID, CMT_GMID, CMT_TANKA) values (31, 1, 0)");
    QList<TankaRow> rows = TankaPageRead(TankaPartner::Kouji, 20, 20, {});
    Row(rows, 3)->price = "77";
    EXPECT_TRUE(TankaSetFromCust(rows, 30));
    EXPECT_EQ(Row(rows, 1)->price, "1100");
    EXPECT_EQ(Row(rows, 3)->price, "77");  // the customer has no price for it: kept
    // A customer with only prices of 0 sets them and has nothing to report.
    EXPECT_FALSE(TankaSetFromCust(rows, 31));
    EXPECT_EQ(Row(rows, 1)->price, "0");
    EXPECT_FALSE(TankaSetFromCust(rows, 99));
}

}  // namespace
}  // namespace dovra::test
