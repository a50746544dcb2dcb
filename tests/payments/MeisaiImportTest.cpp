#include "payments/MeisaiImport.h"
#include "tests/payments/PaymentFixture.h"

using namespace dovra;

namespace {

class MeisaiImportTest : public test::PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        shr = NewNotice(12, "202405");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_TANKA) values (5, '5', '鳶工', 20000)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_TANKA) values (6, '6', '運搬', 3000)");
        Exec("insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID, SMT_TANKA) values (12, 5, 18000)");
        Exec("insert into SAGYO (SGY_ID, SGY_DENPYO_CODE, SGY_KMID, SGY_NAIYO) values (40, '000000040', 7, 'A\r\nB')");
        Exec("insert into SAGYO_SUPPLIER (SGYS_SGYID, SGYS_SMID, SGYS_SORT, SGYS_SAGYO_YMD, SGYS_TORIKOMI_MEISAI_IKBN) "
             "values (40, 12, 1, timestamp '2024-05-20 00:00:00', 0)");
        Exec("insert into SAGYO_URIAGE (SGYU_SGYID, SGYU_RENBAN, SGYU_GMID, SGYU_GMCODE, SGYU_HINMEI, SGYU_TANI, "
             "SGYU_SORT, SGYU_SURYO, SGYU_TANKA) values (40, 1, 5, '5', '鳶工', '人工', 1, 3, 99999)");
        Exec("insert into SAGYO_URIAGE (SGYU_SGYID, SGYU_RENBAN, SGYU_GMID, SGYU_GMCODE, SGYU_HINMEI, SGYU_TANI, "
             "SGYU_SORT, SGYU_SURYO, SGYU_TANKA) values (40, 2, 6, '6', '運搬', '式', 2, 1, 1)");
    }
    int shr = 0;
};

}  // namespace

TEST_F(MeisaiImportTest, RowsAtTheWorkersPricesAndTheTakenMark) {
    const auto slips = LoadWorkSlipsOfWorker(12, *DateTime::fromYMD(2024, 5, 1), *DateTime::fromYMD(2024, 5, 31));
    ASSERT_EQ(slips.size(), 1u);
    EXPECT_EQ(slips[0].code, "W40");
    EXPECT_EQ(slips[0].kmName, "駅前ビル改修");
    EXPECT_EQ(slips[0].naiyo, "AB");
    EXPECT_FALSE(slips[0].taken);
    EXPECT_EQ(ImportRefusal(slips[0], false), "");
    EXPECT_TRUE(ImportRefusal(slips[0], true).startsWith("編集中の支払伝票は既に作業伝票を取込み済みです。"));

    const auto items = LoadPlannedItems(40);
    std::vector<PaySlipRow> rows = ImportedRows(slips[0], items, {true, true}, 12);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells.tanka, "18000");  // the worker's price
    EXPECT_EQ(rows[1].cells.tanka, "3000");   // the goods' standard price
    EXPECT_EQ(rows[0].cells.suryo, "0");
    EXPECT_EQ(rows[0].kmId, "7");
    EXPECT_EQ(ImportedRows(slips[0], items, {false, true}, 12).size(), 1u);

    // saved with the mark; the row then shows as taken
    rows[0].cells.suryo = "2";
    PaySlipHeader h;
    h.shrId = shr;
    h.smId = 12;
    h.dateText = "2024/05/20";
    h.sgyId = h.torikomiSgyId = 40;
    ASSERT_EQ(SavePaySlip(h, rows).status, SlipSaveStatus::Saved);
    const auto again = LoadWorkSlipsOfWorker(12, *DateTime::fromYMD(2024, 5, 1), *DateTime::fromYMD(2024, 5, 31));
    EXPECT_TRUE(again[0].taken);
    EXPECT_EQ(ImportRefusal(again[0], false), "既に取込み済みの作業伝票です。");
}

// Taking a work slip into a saved slip of three lines with one ticked item:
// the item updates the first stored line, the other two are offered for
// deletion; the notice never holds a second set of lines.
TEST_F(MeisaiImportTest, ImportIntoASavedSlipNeverDuplicatesLines) {
    PaySlipHeader h;
    h.shrId = shr;
    h.smId = 12;
    h.dateText = "2024/05/20";
    std::vector<PaySlipRow> typed{PRow("a", "1", "1"), PRow("b", "1", "2"), PRow("c", "1", "3")};
    ASSERT_EQ(SavePaySlip(h, typed).status, SlipSaveStatus::Saved);
    const auto slips = LoadWorkSlipsOfWorker(12, *DateTime::fromYMD(2024, 5, 1), *DateTime::fromYMD(2024, 5, 31));
    std::vector<PaySlipRow> merged =
        MergeImportedRows(typed, ImportedRows(slips[0], LoadPlannedItems(40), {true, false}, 12));
    ASSERT_EQ(merged.size(), 3u);
    h.code = "1";
    h.sgyId = h.torikomiSgyId = 40;
    EXPECT_EQ(SavePaySlip(h, merged).status, SlipSaveStatus::EmptiedLines);
    ASSERT_EQ(SavePaySlip(h, merged, SlipSaveOptions{true}).status, SlipSaveStatus::Saved);
    EXPECT_EQ(Scalar("select list(MEI_ID || ':' || MEI_HINMEI || ':' || MEI_SGYID) from MEISAI"), "1:鳶工:40");
}
