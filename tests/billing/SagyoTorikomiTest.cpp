#include "billing/SagyoTorikomi.h"
#include "core/VTFunc.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/Values.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {

// Job 7 has three work slips in May: 11 with three planned lines (goods 5
// with a job price, goods 6 with only its standard price, a typed line), 12
// marked taken and named by a sales line, 13 marked but no longer named.
class SagyoTorikomiTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        AddCustomer(1, "山田建設", "ヤマダ");
        AddJob(7, 1, "駅前ビル改修", "エキマエ");
        AddJob(8, 1, "倉庫", "ソウコ");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_TANKA) values (5, '5', '塗料', 1000)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_TANKA) values (6, '6', '足場', 2000)");
        Exec("insert into MASTER_KOUJI_TANKA (KMT_KMID, KMT_GMID, KMT_TANKA) values (7, 5, 1200)");
        Slip(11, "000000011", "2024-05-10", 0, "外壁" "'||ascii_char(13)||ascii_char(10)||'" "塗装");
        Slip(12, "000000012", "2024-05-12", 1, "足場");
        Slip(13, "000000013", "2024-05-14", 1, "清掃");
        Exec("insert into SAGYO (SGY_ID, SGY_DENPYO_CODE, SGY_KMID, SGY_CMID, SGY_SAGYO_YMD) values "
             "(14, '000000014', 8, 1, '2024-05-10')");
        Plan(11, 1, 5, "5", "塗料", 3);
        Plan(11, 2, 6, "6", "足場", 1);
        Plan(11, 3, 0, "99999", "手書き", 2);
        sei = NewInvoice(1, 7, 2, "202405");
        Exec(QString("insert into URIAGE (URI_SEIID, URI_ID, URI_DENPYO_CODE, URI_HINMEI, URI_SGYID) values "
                     "(%1, 1, '000000001', 'x', 12)")
                 .arg(sei));
    }
    void Slip(int id, const char* code, const char* day, int mark, const QString& naiyo) {
        Exec(QString("insert into SAGYO (SGY_ID, SGY_DENPYO_CODE, SGY_KMID, SGY_CMID, SGY_SAGYO_YMD, SGY_NAIYO, "
                     "SGY_KASYO, SGY_TORIKOMI_URIAGE_IKBN) values (%1, '%2', 7, 1, '%3', '%4', '2F', %5)")
                 .arg(id)
                 .arg(code, day, naiyo)
                 .arg(mark));
    }
    void Plan(int sgy, int renban, int gmId, const char* code, const char* name, int sort) {
        Exec(QString("insert into SAGYO_URIAGE (SGYU_SGYID, SGYU_RENBAN, SGYU_GMID, SGYU_GMCODE, SGYU_HINMEI, "
                     "SGYU_TEKIYOU, SGYU_SURYO, SGYU_TANI, SGYU_TANKA, SGYU_KINGAKU, SGYU_SORT) values "
                     "(%1, %2, %3, '%4', '%5', '摘要', 9, '式', 99, 891, %6)")
                 .arg(sgy)
                 .arg(renban)
                 .arg(gmId)
                 .arg(code, name)
                 .arg(sort));
    }
    int sei = 0;
};

}  // namespace

TEST_F(SagyoTorikomiTest, ListsTheJobsWorkSlipsWithTheirMarks) {
    const std::vector<TorikomiSlipRow> rows = LoadTorikomiSlips(7, test::Ymd(2024, 5, 1), test::Ymd(2024, 5, 31));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells, (QStringList{"11", "7", "2024/05/10", "W11", "外壁塗装", "2F", ""}));
    EXPECT_EQ(rows[1].cells[6], "済");
    EXPECT_EQ(rows[2].cells[6], "");  // marked, but no sales line names it: offered again
    EXPECT_FALSE(rows[2].taken);
    EXPECT_EQ(LoadTorikomiSlips(7, test::Ymd(2024, 5, 11), test::Ymd(2024, 5, 13)).size(), 1u);
    EXPECT_TRUE(LoadTorikomiSlips(0, test::Ymd(2024, 5, 1), test::Ymd(2024, 5, 31)).empty());  // an invoice without job
}

TEST_F(SagyoTorikomiTest, PlannedLinesBecomeSlipRowsWithTheJobsPrices) {
    const std::vector<TSagyo_Uriage> planned = LoadTorikomiPlanned(11);
    ASSERT_EQ(planned.size(), 3u);
    const std::vector<SlipRow> rows = TorikomiSlipRows(planned, 7);
    ASSERT_EQ(rows.size(), 3u);
    auto cells = [](const SlipRow& r) {
        return QStringList{r.id, r.gmCode, r.hinmei, r.tekiyou, r.suryo, r.tani, r.tanka, r.kingaku, r.writeIkbn};
    };
    // in the planned order (SGYU_SORT); planned quantities and prices are not taken
    EXPECT_EQ(cells(rows[0]), (QStringList{"", "6", "足場", "摘要", "0", "式", "2000", "0", "1"}));
    EXPECT_EQ(cells(rows[1]), (QStringList{"", "99999", "手書き", "摘要", "0", "式", "0", "0", "1"}));
    EXPECT_EQ(cells(rows[2]), (QStringList{"", "5", "塗料", "摘要", "0", "式", "1200", "0", "1"}));
}

TEST_F(SagyoTorikomiTest, Refusals) {
    const std::vector<TorikomiSlipRow> rows = LoadTorikomiSlips(7, test::Ymd(2024, 5, 1), test::Ymd(2024, 5, 31));
    const std::vector<TSagyo_Uriage> plan = LoadTorikomiPlanned(11);
    struct Case {
        std::vector<TSagyo_Uriage> planned;
        int row;
        TorikomiTarget slip;
        QString message;
    } cases[] = {
        {{}, 0, {}, kMsgTorikomiNoPlan},
        {plan, 1, {}, kMsgTorikomiTaken},
        {plan, 0, {12, true}, kMsgTorikomiSumi},
        {plan, 0, {0, true}, kMsgTorikomiSaved},  // a saved slip would keep its old lines beside the new ones
        {plan, 0, {0, false}, ""},
        {plan, 0, {13, false}, ""},  // a new slip may take another work slip before its save
    };
    for (const Case& c : cases) EXPECT_EQ(TorikomiRefusal(c.planned, rows[c.row], c.slip), c.message) << c.message.toStdString();
}

TEST_F(SagyoTorikomiTest, MarkOnAndOff) {
    ASSERT_TRUE(DataUpdate_SGY(11, "on"));
    EXPECT_EQ(Scalar("select SGY_TORIKOMI_URIAGE_IKBN from SAGYO where SGY_ID = 11"), "1");
    ASSERT_TRUE(DataUpdate_SGY(11, "off"));
    EXPECT_EQ(Scalar("select SGY_TORIKOMI_URIAGE_IKBN from SAGYO where SGY_ID = 11"), "0");
}
