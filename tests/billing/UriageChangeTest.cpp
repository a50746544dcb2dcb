#include "billing/UriageChange.h"
#include "core/dtSystem_Info.h"
#include "tests/billing/BillingFixture.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {

// An invoice of two slips: goods 12 on lines 1 and 3 (quantities 2.5 and
// -2.5), goods 30 on line 2, a line typed without goods on line 4.
class UriageChangeTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        AddCustomer(1, "山田建設", "ヤマダ");
        sei = NewInvoice(1, 0, 1, "202405");
        std::vector<SlipRow> a{Goods("12", "塗料", "2.5", "1000"), Goods("30", "足場", "1", "5000")};
        std::vector<SlipRow> b{Goods("12", "塗料", "-2.5", "1000"), Row("手書き", "1", "700")};
        Save("2024/05/10", a);
        Save("2024/05/11", b);
    }
    static SlipRow Goods(const QString& code, const QString& name, const QString& qty, const QString& price) {
        SlipRow r = Row(name, qty, price);
        r.gmCode = code;
        return r;
    }
    void Save(const QString& date, std::vector<SlipRow>& rows) {
        SlipHeader h;
        h.seiId = sei;
        h.seikyuPtn = 1;
        h.dateText = date;
        ASSERT_EQ(SaveSlip(h, rows).status, SlipSaveStatus::Saved);
    }
    static QStringList Amounts(const std::vector<BulkPriceLine>& lines) {
        QStringList s;
        for (const BulkPriceLine& l : lines) s << QString::fromStdString(l.line.URI_KINGAKU.toString());
        return s;
    }
    int sei = 0;
};

}  // namespace

TEST_F(UriageChangeTest, NewPriceWithEachRoundingCode) {
    struct Case {
        int code;
        QStringList amounts;  // lines 1-4 after 12 → 1001
    } cases[] = {
        {1, {"2503", "5000", "-2503", "700"}},  // half away from zero
        {2, {"2503", "5000", "-2502", "700"}},  // up (a negative amount's fraction dropped)
        {3, {"2502", "5000", "-2502", "700"}},  // toward zero
    };
    for (const Case& c : cases) {
        dtSystem_Info.SI_ROUNDING_URIAGE_IKBN = c.code;
        std::vector<BulkPriceLine> lines = LoadBulkPriceLines(sei, 1);
        ASSERT_EQ(lines.size(), 4u);
        const BulkPriceApply r = ApplyBulkPrice(lines, 0, "1001");
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.changed, 2);
        EXPECT_EQ(Amounts(lines), c.amounts) << c.code;
        EXPECT_TRUE(lines[0].changed && lines[2].changed && !lines[1].changed && !lines[3].changed);
    }
}

TEST_F(UriageChangeTest, RefusalsAndLinesWithoutGoods) {
    std::vector<BulkPriceLine> lines = LoadBulkPriceLines(sei, 1);
    EXPECT_FALSE(BulkPriceSelectable(lines[3]));
    EXPECT_FALSE(ApplyBulkPrice(lines, 3, "10").ok);  // "---" leads no change
    for (const char* bad : {"", "abc", "1,000", "999999999"}) {
        const BulkPriceApply r = ApplyBulkPrice(lines, 0, bad);
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_EQ(r.message, kMsgBulkPriceInvalid) << bad;
    }
    EXPECT_TRUE(ApplyBulkPrice(lines, 1, "12.345678").ok);  // rounded to four decimals
    EXPECT_EQ(QString::fromStdString(lines[1].line.URI_TANKA.toString()), "12.3457");
    EXPECT_EQ(QString::fromStdString(lines[1].line.URI_KINGAKU.toString()), "12");
}

// A price typed with more than four decimals is taken rounded to four, as
// leaving the price field shows it; text that is no number as a whole is
// refused, also where its first four decimals would read.
TEST_F(UriageChangeTest, PriceWithMoreThanFourDecimalsIsRounded) {
    const struct {
        const char* typed;
        const char* price;  // empty: refused
    } cases[] = {
        {"-0.33335", "-0.3334"}, {"1.23456", "1.2346"},  {"0.33335", "0.3334"},   {"999.99999", "1000"},
        {"12.5", "12.5"},        {" 7.00004", "7"},      {"12.3456abc", ""},      {"1.2a345", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<BulkPriceLine> lines = LoadBulkPriceLines(sei, 1);
        const BulkPriceApply r = ApplyBulkPrice(lines, 1, c.typed);
        if (!*c.price) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.message, kMsgBulkPriceInvalid);
            continue;
        }
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(lines[1].line.URI_TANKA.toString(), c.price);
    }
}

TEST_F(UriageChangeTest, SaveWritesInvoiceAndLines) {
    dtSystem_Info.SI_ROUNDING_URIAGE_IKBN = 3;
    std::vector<BulkPriceLine> lines = LoadBulkPriceLines(sei, 1);
    ASSERT_TRUE(ApplyBulkPrice(lines, 1, "6000").ok);
    BunkatuAmounts a;
    a.rate = "10";
    ASSERT_TRUE(BulkPriceTotals(lines, a));
    EXPECT_EQ(a.goukei, "6700");
    EXPECT_EQ(a.zei, "670");
    EXPECT_EQ(a.seikyu, "7370");
    QString msg;
    ASSERT_TRUE(SaveBulkPrice(sei, a, lines, msg)) << msg.toStdString();
    EXPECT_EQ(Scalar(QString("select cast(SEI_SEIKYU_KINGAKU as integer) from SEIKYU where SEI_ID = %1").arg(sei)),
              "7370");
    EXPECT_EQ(Scalar(QString("select cast(URI_TANKA as integer) || ' ' || cast(URI_KINGAKU as integer) from URIAGE "
                             "where URI_SEIID = %1 and URI_ID = 2")
                         .arg(sei)),
              "6000 6000");

    BunkatuAmounts zero = a;
    zero.seikyu = "0";
    EXPECT_FALSE(SaveBulkPrice(sei, zero, lines, msg));
    EXPECT_EQ(msg, "請求金額が0円では保存ができません。");

    // A failing line rolls the invoice back too.
    ASSERT_TRUE(ApplyBulkPrice(lines, 1, "7000").ok);
    ASSERT_TRUE(BulkPriceTotals(lines, a));
    Block("URIAGE", "update");
    EXPECT_FALSE(SaveBulkPrice(sei, a, lines, msg));
    DropBlock();
    EXPECT_EQ(Scalar(QString("select cast(SEI_SEIKYU_KINGAKU as integer) from SEIKYU where SEI_ID = %1").arg(sei)),
              "7370");
}

// An invoice closed on another machine after the bulk price form loaded it:
// the save is refused and neither the invoice nor a line changes.
TEST_F(UriageChangeTest, AClosedInvoiceKeepsItsPricesAndAmounts) {
    std::vector<BulkPriceLine> lines = LoadBulkPriceLines(sei, 1);
    ASSERT_TRUE(ApplyBulkPrice(lines, 1, "6000").ok);
    BunkatuAmounts a;
    a.rate = "10";
    ASSERT_TRUE(BulkPriceTotals(lines, a));
    const QString before = Scalar(QString("select SEI_URIAGE_KINGAKU_GOUKEI || ' ' || SEI_SEIKYU_KINGAKU from SEIKYU"
                                          " where SEI_ID = %1").arg(sei));
    Exec(QString("update SEIKYU set SEI_CLOSE_IKBN = 1 where SEI_ID = %1").arg(sei));
    QString msg;
    EXPECT_FALSE(SaveBulkPrice(sei, a, lines, msg));
    EXPECT_EQ(msg, kMsgBunkatuChanged);
    EXPECT_EQ(Scalar(QString("select SEI_URIAGE_KINGAKU_GOUKEI || ' ' || SEI_SEIKYU_KINGAKU from SEIKYU"
                             " where SEI_ID = %1").arg(sei)),
              before);
    EXPECT_EQ(Scalar(QString("select cast(URI_TANKA as integer) || ' ' || cast(URI_KINGAKU as integer) from URIAGE "
                             "where URI_SEIID = %1 and URI_ID = 2")
                         .arg(sei)),
              "5000 5000");
}
