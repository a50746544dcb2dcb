// The goods record, its checks and save, the goods list statement, the
// partner prices of the picker, the group routines and the amounts page.
#include "core/CsvImport.h"
#include "core/Messages.h"
#include "core/MessageTexts.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/X_CSV_DOWN.h"
#include "ledgers/GoodsKingaku.h"
#include "ledgers/GoodsList.h"
#include "ledgers/GroupLedger.h"
#include "ledgers/Master_Goods_Save.h"
#include "ledgers/dtMaster_Goods.h"
#include "ledgers/dtMaster_Group.h"
#include "tests/support/DataRootFixture.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class GoodsTest : public test::DataRootFixture {
protected:
    void Goods(int id, const QString& name, int group = 0, int bunrui = 1, int active = 1, const char* price = "0",
               const QString& tekiyou = {}) {
        Exec(QStringLiteral("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_GMGID, GM_NAME, GM_TEKIYOU, GM_TANI, "
                            "GM_TANKA, GM_HAIBAN_IKBN, GM_BUNRUI_IKBN) values (%1, '%1', %2, '%3', '%4', '個', %5, "
                            "%6, %7)")
                 .arg(id)
                 .arg(group)
                 .arg(name, tekiyou, QLatin1String(price))
                 .arg(active)
                 .arg(bunrui));
    }
    void Group(int id, const QString& name, int sort) {
        Exec(QStringLiteral("insert into MASTER_GOODS_GROUP (GMG_ID, GMG_CODE, GMG_NAME, GMG_SORT) values (%1, '', "
                            "'%2', %3)")
                 .arg(id)
                 .arg(name)
                 .arg(sort));
    }
    static QStringList Ids(const QList<QStringList>& rows) {
        QStringList ids;
        for (const QStringList& r : rows) ids << r[kGoodsColID];
        return ids;
    }
    RecordingMessages msgs_;
};

// ---- record -----------------------------------------------------------------------

TEST_F(GoodsTest, ReadOfAMissingRowLeavesTheImageEmpty) {
    Goods(5, QStringLiteral("砂"), 0, 1, 1, "1500");
    ASSERT_TRUE(DataGet_GM(5));
    EXPECT_EQ(dtMaster_Goods.GM_NAME, QStringLiteral("砂"));
    EXPECT_EQ(dtMaster_Goods.GM_TANKA, Currency::fromInt(1500));
    EXPECT_FALSE(DataGet_GM(6));
    EXPECT_EQ(dtMaster_Goods.GM_ID, 0);
    EXPECT_TRUE(dtMaster_Goods.GM_NAME.isEmpty());
    EXPECT_EQ(dtMaster_Goods.GM_TANKA, Currency());
}

// ---- checks -------------------------------------------------------------------------

struct GoodsCheckCase {
    const char* what;
    const char* name;
    const char* price;
    int group;
    bool groupExists;
    const char* message;  // "" = passes
    GoodsField field;
    long long storedPrice;  // when it passes
};

const GoodsCheckCase kChecks[] = {
    {"name missing (before the price)", "", "abc", 0, true, "品名の入力が必要です。", GoodsField::Name, 0},
    {"thousands separators", "砂", "1,500", 0, true, "", GoodsField::None, 1500},
    {"empty price is 0", "砂", "", 0, true, "", GoodsField::None, 0},
    {"full-width digits", "砂", "１２００", 0, true, "", GoodsField::None, 1200},
    {"full-width digits and separators", "砂", "１，５００", 0, true, "", GoodsField::None, 1500},
    {"letters", "砂", "abc", 0, true, "標準単価は半角数値のみ有効です。", GoodsField::Price, 0},
    {"the not-a-number value", "砂", "999999999", 0, true, "標準単価は半角数値のみ有効です。", GoodsField::Price, 0},
    {"bad price before a deleted group", "砂", "x", 3, false, "標準単価は半角数値のみ有効です。", GoodsField::Price, 0},
    {"group deleted meanwhile", "砂", "10", 3, false, "選択したグループは、他のユーザーによって削除されました。",
     GoodsField::Group, 0},
    {"group still there", "砂", "10", 3, true, "", GoodsField::None, 10},
};

TEST(GoodsCheck, ChecksInOrder) {
    for (const GoodsCheckCase& c : kChecks) {
        SCOPED_TRACE(c.what);
        TMaster_Goods in;
        in.GM_NAME = QString::fromUtf8(c.name);
        in.GM_GMGID = c.group;
        const GoodsCheckResult r =
            GoodsInputCheck(in, QString::fromUtf8(c.price), [&](int) { return c.groupExists; });
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_EQ(r.field, c.field);
        if (r.ok()) EXPECT_EQ(in.GM_TANKA, Currency::fromInt(c.storedPrice));
    }
}

// ---- save ---------------------------------------------------------------------------

TEST_F(GoodsTest, InsertTakesTheNextIdAsCodeAndASecondSaveUpdates) {
    for (int i = 1; i <= 11; ++i) Goods(i, QStringLiteral("品%1").arg(i));
    db::Transaction tr(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    TMaster_Goods in;
    in.GM_NAME = QStringLiteral("新品");
    in.GM_TANKA = Currency::fromInt(300);
    in.GM_HAIBAN_IKBN = 1;
    in.GM_BUNRUI_IKBN = 5;
    int id = 0;
    LastID_GM = 0;
    EXPECT_EQ(GoodsSave(in, id, {true}, tr, q), SaveStatus::Saved);
    EXPECT_EQ(id, 12);
    EXPECT_EQ(LastID_GM, 12);
    EXPECT_EQ(Scalar("select GM_CODE from MASTER_GOODS where GM_ID = 12"), "12");
    // The form saves again: the row is updated, not inserted twice.
    in.GM_NAME = QStringLiteral("新品2");
    in.GM_CODE = "12";
    EXPECT_EQ(GoodsSave(in, id, {false}, tr, q), SaveStatus::Saved);
    EXPECT_EQ(Scalar("select count(*) from MASTER_GOODS"), "12");
    EXPECT_EQ(Scalar("select GM_NAME from MASTER_GOODS where GM_ID = 12"), QStringLiteral("新品2"));
}

TEST_F(GoodsTest, UpdateOfARowDeletedElsewhereIsNotReportedSaved) {
    Goods(4, QStringLiteral("砂"));
    Exec("delete from MASTER_GOODS where GM_ID = 4");  // another machine
    db::Transaction tr(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    TMaster_Goods in;
    in.GM_NAME = QStringLiteral("砂");
    in.GM_CODE = "4";
    int id = 4;
    EXPECT_EQ(GoodsSave(in, id, {false}, tr, q), SaveStatus::Deleted);
    EXPECT_EQ(msgs_.messages, QStringList{kMsgDeletedByOther});
    EXPECT_TRUE(msgs_.notices.isEmpty());
    EXPECT_EQ(Scalar("select count(*) from MASTER_GOODS"), "0");
}

TEST_F(GoodsTest, TheIdOfTheNoGoodsCodeIsNeverHandedOut) {
    Goods(99998, QStringLiteral("前"));
    EXPECT_EQ(NewIDGet("Master_Goods"), 100000);
    db::Transaction tr(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    TMaster_Goods in;
    in.GM_NAME = QStringLiteral("次");
    int id = 0;
    ASSERT_EQ(GoodsSave(in, id, {true}, tr, q), SaveStatus::Saved);
    EXPECT_EQ(id, 100000);
    EXPECT_EQ(Scalar("select GM_CODE from MASTER_GOODS where GM_ID = 100000"), "100000");
    EXPECT_EQ(Scalar("select count(*) from MASTER_GOODS where GM_CODE = '99999'"), "0");
    // Past 99999 the codes keep their number.
    in.GM_NAME = QStringLiteral("その次");
    id = 0;
    ASSERT_EQ(GoodsSave(in, id, {true}, tr, q), SaveStatus::Saved);
    EXPECT_EQ(Scalar("select GM_CODE from MASTER_GOODS where GM_ID = 100001"), "100001");
    // Other tables are not affected.
    Exec("insert into MASTER_GOODS_GROUP (GMG_ID, GMG_NAME, GMG_SORT) values (99998, 'g', 1)");
    EXPECT_EQ(NewIDGet("Master_Goods_Group"), 99999);
}

TEST_F(GoodsTest, CsvImportOfGoodsStepsOverTheReservedId) {
    const QList<QStringList> rows{{"a", "", "", "1"}, {"b", "", "", "2"}, {"c", "", "", "3"}};
    ASSERT_EQ(CsvImportRun(DBConnectString, GoodsImportKind(), rows, 99998, {}, {}), CsvImportResult::OK);
    EXPECT_EQ(Scalar("select list(GM_ID || ':' || GM_CODE, ',') from (select * from MASTER_GOODS order by GM_ID)"),
              "99998:99998,100000:100000,100001:100001");
}

// ---- list ---------------------------------------------------------------------------

TEST_F(GoodsTest, ListSearchesByNameDescriptionCategoryGroupAndState) {
    Group(1, QStringLiteral("資材"), 2);
    Group(2, QStringLiteral("労務"), 1);
    Goods(1, QStringLiteral("砂利"), 1, 1);
    Goods(2, QStringLiteral("人工"), 2, 2, 1, "0", QStringLiteral("日当"));
    Goods(3, QStringLiteral("砂"), 0, 1, 0);  // no longer handled
    Goods(4, QStringLiteral("100%砂"), 2, 5);

    struct Case {
        const char* what;
        GoodsListQuery q;
        QStringList ids;
    };
    auto query = [](GoodsSearch s, const char* word, int bunrui = 0, int group = -1, bool active = true) {
        GoodsListQuery q;
        q.search = s;
        q.word = QString::fromUtf8(word);
        q.bunrui = bunrui;
        q.groupId = group;
        q.active = active;
        return q;
    };
    const Case cases[] = {
        {"every active, by category then ID", query(GoodsSearch::Bunrui, ""), {"1", "2", "4"}},
        {"name contains", query(GoodsSearch::Name, "砂"), {"1", "4"}},
        {"'%' matches itself", query(GoodsSearch::Name, "0%"), {"4"}},
        {"description", query(GoodsSearch::Tekiyou, "日当"), {"2"}},
        {"category", query(GoodsSearch::Bunrui, "", 2), {"2"}},
        {"group mode orders by group order", query(GoodsSearch::Bunrui, "", 0, 2), {"2", "4"}},
        {"ended goods", query(GoodsSearch::Bunrui, "", 0, -1, false), {"3"}},
        {"nothing", query(GoodsSearch::Name, "鉄"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Ids(GoodsListRows(c.q)), c.ids);
    }
    const QList<QStringList> rows = GoodsListRows(query(GoodsSearch::Name, "人工"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][kGoodsColGroup], QStringLiteral("労務"));
    EXPECT_EQ(rows[0][kGoodsColBunrui], QStringLiteral("労務費"));
    EXPECT_EQ(rows[0][kGoodsColTani], QStringLiteral("個"));
}

TEST_F(GoodsTest, PartnerPricesAndTheOnlyPricedFilter) {
    Exec("insert into MASTER_CUST (CM_ID, CM_CODE, CM_NAME, CM_TORIHIKIJOUKYOU_IKBN) values (7, '7', '山田建設', 1)");
    Group(1, QStringLiteral("資材"), 1);
    Goods(1, QStringLiteral("砂"), 1, 1, 1, "100");
    Goods(2, QStringLiteral("石"), 0, 1, 1, "200");
    Goods(3, QStringLiteral("鉄"), 1, 1, 1, "300");
    Goods(4, QStringLiteral("木"), 1, 1, 1, "400");
    Exec("insert into MASTER_CUST_TANKA (CMT_CMID, CMT_GMID, CMT_TANKA) values (7, 1, 90)");
    Exec("insert into MASTER_CUST_TANKA (CMT_CMID, CMT_GMID, CMT_TANKA) values (7, 2, 180)");
    Exec("insert into MASTER_CUST_TANKA (CMT_CMID, CMT_GMID, CMT_TANKA) values (7, 3, 0)");

    const GoodsPartnerPrices p = GoodsPartnerPricesGet(GoodsPriceKind::Customer, 7);
    EXPECT_TRUE(p.found);
    EXPECT_EQ(p.partnerName, QStringLiteral("山田建設"));
    EXPECT_EQ(p.priceByGoods.value(1), "90");
    EXPECT_EQ(p.priceByGoods.value(3), "0");  // prices of 0 are shown
    EXPECT_FALSE(p.priceByGoods.contains(4));
    EXPECT_FALSE(GoodsPartnerPricesGet(GoodsPriceKind::Customer, 8).found);

    GoodsListQuery q;
    q.priceKind = GoodsPriceKind::Customer;
    q.partnerId = 7;
    q.onlyPriced = true;
    EXPECT_EQ(Ids(GoodsListRows(q)), (QStringList{"1", "2"}));
    q.groupId = 1;  // the group and the partner each keep their own parameter
    EXPECT_EQ(Ids(GoodsListRows(q)), QStringList{"1"});
}

// ---- groups -------------------------------------------------------------------------

TEST_F(GoodsTest, NewGroupTakesTheNextIdAndSortsLastRenameKeepsItsPlace) {
    for (int i = 1; i <= 7; ++i) Group(i, QStringLiteral("G%1").arg(i), i);
    db::Transaction tr(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    const GroupKind& k = GoodsGroupKind();
    int id = 0;
    ASSERT_EQ(k.save(true, id, QStringLiteral("新グループ"), tr, q), SaveStatus::Saved);
    EXPECT_EQ(id, 8);
    EXPECT_EQ(Scalar("select GMG_SORT from MASTER_GOODS_GROUP where GMG_ID = 8"), "8");
    EXPECT_EQ(GroupListRows(k, {}).last().id, 8);

    Exec("update MASTER_GOODS_GROUP set GMG_CODE = 'x' where GMG_ID = 3");
    int three = 3;
    ASSERT_EQ(k.save(false, three, QStringLiteral("改名"), tr, q), SaveStatus::Saved);
    EXPECT_EQ(Scalar("select GMG_NAME || '/' || GMG_SORT || '/' || GMG_CODE from MASTER_GOODS_GROUP where GMG_ID = 3"),
              QStringLiteral("改名/3/"));
}

TEST_F(GoodsTest, GroupReadersReadTheirRowOrNothing) {
    Group(3, QStringLiteral("資材"), 1);
    Exec("insert into MASTER_SUPPLIER_GROUP (SMG_ID, SMG_NAME, SMG_SORT) values (4, '班', 2)");
    ASSERT_TRUE(DataGet_GMG(3));
    EXPECT_EQ(dtMaster_Goods_Group.GMG_NAME, QStringLiteral("資材"));
    EXPECT_FALSE(DataGet_GMG(4));
    EXPECT_TRUE(dtMaster_Goods_Group.GMG_NAME.isEmpty());
    ASSERT_TRUE(DataGet_SMG(4));
    EXPECT_EQ(dtMaster_Supplier_Group.SMG_SORT, 2);
    EXPECT_TRUE(DataGet_GMG(0));  // the delivered row of goods without a group
}

TEST_F(GoodsTest, GroupListLeavesRowZeroOutAndSearches) {
    Group(1, QStringLiteral("資材"), 2);
    Group(2, QStringLiteral("労務"), 1);
    QList<int> ids;
    for (const GroupListRow& r : GroupListRows(GoodsGroupKind(), {})) ids << r.id;
    EXPECT_EQ(ids, (QList<int>{2, 1}));
    EXPECT_EQ(GroupListRows(GoodsGroupKind(), QStringLiteral("資")).size(), 1);
    EXPECT_TRUE(GroupListRows(GoodsGroupKind(), QStringLiteral("鉄")).isEmpty());
    // The goods list's group grid shows row 0 by its stored name first.
    const QList<GroupRow> grid = GoodsGroupRows();
    ASSERT_EQ(grid.size(), 3);
    EXPECT_EQ(grid[0].id, 0);
}

TEST_F(GoodsTest, SortSaveNumbersTheGroupsInTheGivenOrder) {
    Group(1, "a", 1);
    Group(2, "b", 2);
    Group(3, "c", 3);
    ASSERT_TRUE(GroupSortSave(GoodsGroupKind(), {3, 1, 2}));
    EXPECT_EQ(Scalar("select list(GMG_ID || ':' || GMG_SORT, ',') from (select * from MASTER_GOODS_GROUP "
                     "where GMG_ID > 0 order by GMG_ID)"),
              "1:2,2:3,3:1");
    Exec("insert into MASTER_SUPPLIER_GROUP (SMG_ID, SMG_NAME, SMG_SORT) values (5, 'w', 9)");
    ASSERT_TRUE(GroupSortSave(SupplierGroupKind(), {5}));
    EXPECT_EQ(Scalar("select SMG_SORT from MASTER_SUPPLIER_GROUP where SMG_ID = 5"), "1");
}

// ---- amounts page -------------------------------------------------------------------

class GoodsAmountsTest : public GoodsTest {
protected:
    void Invoice(int seiId, const char* ym) {
        Exec(QStringLiteral("insert into SEIKYU (SEI_ID, SEI_SEIKYUYM) values (%1, '%2')").arg(seiId).arg(ym));
    }
    void Line(int seiId, int uriId, const char* code, const char* amount) {
        Exec(QStringLiteral("insert into URIAGE (URI_SEIID, URI_ID, URI_GMCODE, URI_SGYID, URI_KMID, URI_KINGAKU) "
                            "values (%1, %2, '%3', 0, 0, %4)")
                 .arg(seiId)
                 .arg(uriId)
                 .arg(code, amount));
    }
    void Payment(int shrId, const char* ym, const char* code) {
        Exec(QStringLiteral("insert into SHIHARAI (SHR_ID, SHR_SHIHARAIYM) values (%1, '%2')").arg(shrId).arg(ym));
        Exec(QStringLiteral("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_GMCODE, MEI_KMID, MEI_KINGAKU) values (%1, 1, "
                            "'%2', 0, 5)")
                 .arg(shrId)
                 .arg(code));
    }
};

TEST_F(GoodsAmountsTest, RangeFromSalesWidenedByPayments) {
    EXPECT_EQ(GoodsKingakuRange("5", "202612").from, "202612");  // never sold or paid
    Invoice(1, "202403");
    Invoice(2, "202404");
    Line(1, 1, "5", "100");
    Line(2, 1, "5", "100");
    Payment(1, "202405", "5");
    const GoodsMonthRange r = GoodsKingakuRange("5", "202612");
    EXPECT_EQ(r.from, "202403");
    EXPECT_EQ(r.to, "202405");
    // Paid only: from the payment month to today.
    Payment(2, "202001", "6");
    const GoodsMonthRange p = GoodsKingakuRange("6", "202612");
    EXPECT_EQ(p.from, "202001");
    EXPECT_EQ(p.to, "202612");
}

TEST_F(GoodsAmountsTest, MonthSumsAndTotalOnFixtureInvoices) {
    Invoice(1, "202401");
    Invoice(2, "202401");
    Invoice(3, "202403");
    Invoice(4, "202405");
    Line(1, 1, "5", "1000");
    Line(1, 2, "5", "250.5");
    Line(2, 1, "5", "-200");
    Line(2, 2, "6", "9999");   // another goods item
    Line(3, 1, "5", "300");
    Line(4, 1, "5", "7777");   // outside the period
    const QList<QStringList> rows = GoodsKingakuRows("5", {"2024", "1", "2024", "3"});
    const QList<QStringList> want{{"2024/01", "1050.5"}, {"2024/02", "0"}, {"2024/03", "300"}, {" 合 計", "1350.5"}};
    EXPECT_EQ(rows, want);
}

TEST_F(GoodsAmountsTest, InvalidPeriodsGiveNoRows) {
    EXPECT_TRUE(GoodsKingakuRows("5", {"2024", "4", "2024", "3"}).isEmpty());  // from after to
    EXPECT_TRUE(GoodsKingakuRows("5", {"202", "4", "2024", "5"}).isEmpty());   // three-character year
    EXPECT_TRUE(GoodsKingakuRows("5", {"2024", "13", "2024", "5"}).isEmpty());
    EXPECT_TRUE(GoodsKingakuRows("5", {"2024", "1", "", ""}).isEmpty());
    const QList<QStringList> one = GoodsKingakuRows("5", {"2024", "2", "2024", "2"});
    EXPECT_EQ(one, (QList<QStringList>{{"2024/02", "0"}, {" 合 計", "0"}}));
}

TEST(GoodsCsvName, PathSeparatorsAndControlCharactersAreReplaced) {
    EXPECT_EQ(GoodsKingakuCsvName(QStringLiteral("砂/石\\土")), QStringLiteral("品名台帳_売上支払_砂_石_土.csv"));
    EXPECT_EQ(GoodsKingakuCsvName(QStringLiteral("a\tb\nc\x01")), QStringLiteral("品名台帳_売上支払_a_b_c_.csv"));
}

}  // namespace
