// The slip engine through both money roads: the same grid gives the same
// refusals, amounts, totals and deletes on a sales slip of an invoice and on
// a payment detail slip of a notice. A road that hooks the engine wrongly
// (its table, its header's totals, its texts) fails here beside the other.
#include "core/MessageTexts.h"
#include "core/SlipMoney.h"
#include "tests/payments/PaymentFixture.h"

#include <functional>
#include <iterator>
#include <memory>

using namespace dovra;

namespace {

// The fixture's statements, for the roads.
struct Sql {
    std::function<QString(const QString&)> scalar;
    std::function<void(const QString&)> exec;
};

// One road as the cases drive it.
class Road {
public:
    virtual ~Road() = default;
    virtual const char* name() const = 0;
    virtual QString dateCaption() const = 0;
    virtual QString noDataMessage() const = 0;
    // The refusals of a line amount and of the header's totals beyond the range.
    virtual QString lineOverflowMessage() const = 0;
    virtual QString headerOverflowMessage() const = 0;
    virtual SlipSaveResult save(std::vector<SlipRow>& rows, const QString& code, const QString& date,
                                bool deleteEmptied) = 0;
    virtual bool deleteLine(int id, QString& msg) = 0;
    virtual bool deleteSlip(const QString& code, QString& msg) = 0;
    // The lines of the header's other slips of that date.
    virtual int countOthers(DateTime ymd, const QString& code) = 0;
    // "id:sort:name:amount" of the header's lines by ID.
    virtual QString lines() = 0;
    // "goukei/zei/total" of the header.
    virtual QString totals() = 0;
    virtual void setManual(const QString& goukei, const QString& zei, const QString& total) = 0;
    virtual bool updated() const = 0;
    virtual QString lastCode() const = 0;
};

class SalesRoad : public Road {
public:
    SalesRoad(Sql f, int seiId) : f_(std::move(f)), sei_(seiId) {}
    const char* name() const override { return "sales slip"; }
    QString dateCaption() const override { return "売上日"; }
    QString noDataMessage() const override { return "売上データはありません。保存を中止します。"; }
    QString lineOverflowMessage() const override { return "売上金額の桁数が処理できる範囲を超えました。"; }
    QString headerOverflowMessage() const override {
        return "請求金額の桁数が処理できる範囲を超えました。\r\n保存前に修正してください。";
    }
    SlipSaveResult save(std::vector<SlipRow>& rows, const QString& code, const QString& date,
                        bool deleteEmptied) override {
        SlipHeader h;
        h.seiId = sei_;
        h.seikyuPtn = 1;
        h.code = code;
        h.dateText = date;
        return SaveSlip(h, rows, {deleteEmptied});
    }
    bool deleteLine(int id, QString& msg) override { return DeleteSlipLine(sei_, id, msg); }
    bool deleteSlip(const QString& code, QString& msg) override { return DeleteSlip(sei_, code, msg); }
    int countOthers(DateTime ymd, const QString& code) override { return CountOtherSlipsOfDate(sei_, ymd, code, 1, 0); }
    QString lines() override {
        return f_.scalar(QString("select list(r, ' | ') from (select URI_ID || ':' || URI_SORT || ':' || URI_HINMEI || "
                                 "':' || URI_KINGAKU as r from URIAGE where URI_SEIID = %1 order by URI_ID)")
                             .arg(sei_));
    }
    QString totals() override {
        return f_.scalar(QString("select SEI_URIAGE_KINGAKU_GOUKEI || '/' || SEI_ZEI_KINGAKU || '/' || "
                                 "SEI_SEIKYU_KINGAKU from SEIKYU where SEI_ID = %1")
                             .arg(sei_));
    }
    void setManual(const QString& g, const QString& z, const QString& t) override {
        f_.exec(QString("update SEIKYU set SEI_MANUAL_WRITE_IKBN = 1, SEI_URIAGE_KINGAKU_GOUKEI = %1, "
                        "SEI_ZEI_KINGAKU = %2, SEI_SEIKYU_KINGAKU = %3 where SEI_ID = %4")
                    .arg(g, z, t)
                    .arg(sei_));
    }
    bool updated() const override { return UpdFlag_URI; }
    QString lastCode() const override { return LastCode_URI; }

private:
    Sql f_;
    int sei_;
};

class PaymentRoad : public Road {
public:
    PaymentRoad(Sql f, int shrId) : f_(std::move(f)), shr_(shrId) {}
    const char* name() const override { return "payment detail slip"; }
    QString dateCaption() const override { return "作業日"; }
    QString noDataMessage() const override { return "支払データはありません。保存を中止します。"; }
    QString lineOverflowMessage() const override { return "支払金額の桁数が処理できる範囲を超えました。"; }
    QString headerOverflowMessage() const override {
        return "支払金額の桁数が処理できる範囲を超えました。\r\n保存前に修正してください。";
    }
    SlipSaveResult save(std::vector<SlipRow>& rows, const QString& code, const QString& date,
                        bool deleteEmptied) override {
        PaySlipHeader h;
        h.shrId = shr_;
        h.smId = 12;
        h.code = code;
        h.dateText = date;
        std::vector<PaySlipRow> pay;
        for (const SlipRow& r : rows) pay.push_back(PaySlipRow{r, QStringLiteral("0"), {}, {}});
        const SlipSaveResult res = SavePaySlip(h, pay, {deleteEmptied});
        for (size_t i = 0; i < rows.size(); ++i) rows[i] = pay[i].cells;
        return res;
    }
    bool deleteLine(int id, QString& msg) override { return DeletePayLine(shr_, id, msg); }
    bool deleteSlip(const QString& code, QString& msg) override { return DeletePaySlip(shr_, code, msg); }
    int countOthers(DateTime ymd, const QString& code) override { return CountOtherPaySlipsOfDate(shr_, ymd, code); }
    QString lines() override {
        return f_.scalar(QString("select list(r, ' | ') from (select MEI_ID || ':' || MEI_SORT || ':' || MEI_HINMEI || "
                                 "':' || MEI_KINGAKU as r from MEISAI where MEI_SHRID = %1 order by MEI_ID)")
                             .arg(shr_));
    }
    QString totals() override {
        return f_.scalar(QString("select SHR_MEISAI_KINGAKU_GOUKEI || '/' || SHR_ZEI_KINGAKU || '/' || "
                                 "SHR_SHIHARAI_KINGAKU from SHIHARAI where SHR_ID = %1")
                             .arg(shr_));
    }
    void setManual(const QString& g, const QString& z, const QString& t) override {
        f_.exec(QString("update SHIHARAI set SHR_MANUAL_WRITE_IKBN = 1, SHR_MEISAI_KINGAKU_GOUKEI = %1, "
                        "SHR_ZEI_KINGAKU = %2, SHR_SHIHARAI_KINGAKU = %3 where SHR_ID = %4")
                    .arg(g, z, t)
                    .arg(shr_));
    }
    bool updated() const override { return UpdFlag_MEI; }
    QString lastCode() const override { return LastCode_MEI; }

private:
    Sql f_;
    int shr_;
};

class SlipRoadsTest : public test::PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        const Sql sql{[this](const QString& s) { return Scalar(s); }, [this](const QString& s) { Exec(s); }};
        roads.push_back(std::make_unique<SalesRoad>(sql, NewInvoice(1, 0, 1, "202405")));
        roads.push_back(std::make_unique<PaymentRoad>(sql, NewNotice(12, "202405")));
    }
    std::vector<std::unique_ptr<Road>> roads;
};

}  // namespace

// Every refusal before the write, on both roads: the message, the row and
// the cell the form focuses, and nothing written.
TEST_F(SlipRoadsTest, RefusalsAreTheSameAndWriteNothing) {
    const QString caption = "{caption}";
    const QString lineOverflow = "{line overflow}";
    struct Case {
        const char* what;
        std::vector<SlipRow> rows;
        const char* date;
        SlipSaveStatus status;
        QString message;  // "{caption}" stands for the road's date caption, "" for its no-data text,
                          // "{line overflow}" for its line amount refusal
        int row;
        SlipCell cell;
    };
    const Case cases[] = {
        {"an empty grid", {Row("", "", "")}, "2024/05/20", SlipSaveStatus::NoData, "", -1, SlipCell::None},
        {"no date", {Row("足場", "1", "100")}, "    /  /  ", SlipSaveStatus::Invalid, caption + "を入力してください。", -1,
         SlipCell::Date},
        {"no such date", {Row("足場", "1", "100")}, "2024/13/40", SlipSaveStatus::Invalid,
         caption + "が不正な値です。", -1, SlipCell::Date},
        {"a quantity that is no number", {Row("足場", "1", "100"), Row("養生", "x", "100")}, "2024/05/20",
         SlipSaveStatus::Invalid, "数量に不正な値があります。", 1, SlipCell::Suryo},
        {"a price that is no number", {Row("足場", "1", "1.2.3")}, "2024/05/20", SlipSaveStatus::Invalid,
         "単価に不正な値があります。", 0, SlipCell::Tanka},
        {"a priced row without a name", {Row("足場", "1", "100"), Row("", "1", "100")}, "2024/05/20",
         SlipSaveStatus::Invalid, "品名が空欄では保存できません。", 1, SlipCell::Hinmei},
        {"a line amount beyond the range", {Row("足場", "900000000000000", "900000000000000")}, "2024/05/20",
         SlipSaveStatus::Invalid, lineOverflow, 0, SlipCell::Suryo},
        {"a slip total beyond the range", {Row("足場", "1", "800000000000000"), Row("養生", "1", "800000000000000")},
         "2024/05/20", SlipSaveStatus::Invalid, kMsgSlipTotalOverflow, -1, SlipCell::None},
    };
    for (const auto& road : roads) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(road->name()) + ": " + c.what);
            std::vector<SlipRow> rows = c.rows;
            const SlipSaveResult r = road->save(rows, {}, c.date, false);
            QString expected = c.message.isEmpty() ? road->noDataMessage() : c.message;
            expected.replace(caption, road->dateCaption());
            if (expected == lineOverflow) expected = road->lineOverflowMessage();
            EXPECT_EQ(r.status, c.status);
            EXPECT_EQ(r.issue.message, expected);
            EXPECT_EQ(r.issue.row, c.row);
            EXPECT_EQ(r.issue.cell, c.cell);
            EXPECT_EQ(road->lines(), "");
            EXPECT_EQ(road->totals(), "0.0000/0.0000/0.0000");
            EXPECT_FALSE(road->updated());
        }
    }
}

// A slip saved, changed with a line emptied (asked, then deleted), and the
// header's totals following the lines at every step, on both roads.
TEST_F(SlipRoadsTest, SavedChangedAndEmptiedLinesKeepTheTotals) {
    for (const auto& road : roads) {
        SCOPED_TRACE(road->name());
        std::vector<SlipRow> rows{Row("足場", "1.5", "333"), Row("", "", ""), Row("養生", "2", "1,000")};
        const SlipSaveResult r = road->save(rows, {}, "2024/05/20", false);
        ASSERT_EQ(r.status, SlipSaveStatus::Saved) << r.issue.message.toStdString();
        EXPECT_EQ(r.code, "000000001");
        EXPECT_EQ(road->lastCode(), "000000001");
        EXPECT_TRUE(road->updated());
        EXPECT_EQ(road->lines(), "1:1:足場:500.0000 | 2:3:養生:2000.0000");
        EXPECT_EQ((QStringList{rows[0].id, rows[1].id, rows[2].id}), (QStringList{"1", "", "2"}));
        EXPECT_EQ(road->totals(), "2500.0000/250.0000/2750.0000");

        rows[0].hinmei.clear();
        rows[0].suryo.clear();
        rows[0].tanka.clear();
        rows.push_back(Row("足場", "3", "10"));
        const SlipSaveResult asked = road->save(rows, "1", "2024/05/20", false);
        EXPECT_EQ(asked.status, SlipSaveStatus::EmptiedLines);
        EXPECT_EQ(asked.issue.message, kMsgAskDeleteEmptiedLines);
        EXPECT_EQ(asked.emptied, std::vector<int>{0});
        EXPECT_EQ(road->lines(), "1:1:足場:500.0000 | 2:3:養生:2000.0000");

        ASSERT_EQ(road->save(rows, "1", "2024/05/20", true).status, SlipSaveStatus::Saved);
        EXPECT_EQ(road->lastCode(), "1");
        EXPECT_EQ(road->lines(), "2:3:養生:2000.0000 | 3:4:足場:30.0000");
        EXPECT_EQ((QStringList{rows[0].id, rows[2].id, rows[3].id}), (QStringList{"", "2", "3"}));
        EXPECT_EQ(road->totals(), "2030.0000/203.0000/2233.0000");

        const DateTime d = *DateTime::fromYMD(2024, 5, 20);
        EXPECT_EQ(road->countOthers(d, ""), 2);  // the lines of the other slips
        EXPECT_EQ(road->countOthers(d, "1"), 0);
        EXPECT_EQ(road->countOthers(*DateTime::fromYMD(2024, 5, 21), ""), 0);

        QString msg;
        EXPECT_TRUE(road->deleteLine(2, msg)) << msg.toStdString();
        EXPECT_EQ(road->totals(), "30.0000/3.0000/33.0000");
        EXPECT_TRUE(road->deleteSlip("1", msg)) << msg.toStdString();
        EXPECT_EQ(road->lines(), "");
        EXPECT_EQ(road->totals(), "0.0000/0.0000/0.0000");
    }
}

// Amounts typed by hand on the header stay; a header total beyond the range
// refuses the slip in the road's own wording (a payment slip never speaks of
// an invoice) and writes nothing, on both roads.
TEST_F(SlipRoadsTest, HandTypedAndOverflowingHeaderTotals) {
    for (const auto& road : roads) {
        SCOPED_TRACE(road->name());
        std::vector<SlipRow> big{Row("足場", "1", "800000000000000")};
        ASSERT_EQ(road->save(big, {}, "2024/05/20", false).status, SlipSaveStatus::Saved);
        std::vector<SlipRow> more{Row("養生", "1", "800000000000000")};
        const SlipSaveResult r = road->save(more, {}, "2024/05/20", false);
        EXPECT_EQ(r.status, SlipSaveStatus::Invalid);
        EXPECT_EQ(r.issue.message, road->headerOverflowMessage());
        EXPECT_EQ(more[0].id, "");
        EXPECT_EQ(road->lines(), "1:1:足場:800000000000000.0000");
        EXPECT_EQ(road->totals(), "800000000000000.0000/80000000000000.0000/880000000000000.0000");

        road->setManual("7", "1", "8");
        std::vector<SlipRow> small{Row("養生", "1", "100")};
        ASSERT_EQ(road->save(small, {}, "2024/05/20", false).status, SlipSaveStatus::Saved);
        EXPECT_EQ(road->totals(), "7.0000/1.0000/8.0000");
    }
}

// A slip stored under one rounding code and saved again under another: an
// amount as shown that one of the roundings gives for quantity × price is
// stored as it stands (lines untouched since they were stored keep their
// amounts, and the header's totals with them); an amount that is empty,
// no number or left over from before an edit of quantity or price is
// computed with the current code; a line of no quantity and no price is 0.
TEST_F(SlipRoadsTest, SavedAgainAfterTheRoundingCodeChangedKeepsTheShownAmounts) {
    struct Case {
        const char* what;
        const char* qty;     // as first stored
        const char* price;
        const char* first;   // the amount stored, rounding up (code 2)
        const char* qty2;    // as saved again, rounding down (code 3)
        const char* price2;
        const char* shown;   // the amount column at the second save
        const char* second;  // the amount stored then
    };
    const Case cases[] = {
        {"untouched, rounded up", "2.5", "1001", "2503", "2.5", "1001", "2503", "2503"},
        {"untouched, shown with separators", "1", "1234.5", "1235", "1", "1234.5", "1,235", "1235"},
        {"quantity edited, amount recomputed", "2.5", "1001", "2503", "3.5", "1001", "3503", "3503"},
        {"quantity edited, amount left over", "1", "832.5", "833", "1.5", "832.5", "833", "1248"},
        {"price edited, amount emptied", "3", "100", "300", "3", "99.9", "", "299"},
        {"amount no number", "1", "99.9", "100", "1", "99.9", "x", "99"},
        {"amount no rounding gives", "1", "99.9", "100", "1", "99.9", "101", "99"},
        {"no quantity, no price", "0", "0", "0", "0", "0", "", "0"},
        {"no quantity, no price, an amount left over", "0", "0", "0", "0", "0", "300", "0"},
    };
    auto linesOf = [&](const char* Case::*amount) {
        QStringList l;
        for (size_t i = 0; i < std::size(cases); ++i)
            l << QString("%1:%1:品%1:%2.0000").arg(i + 1).arg(cases[i].*amount);
        return l.join(" | ");
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road->name());
        dtSystem_Info.SI_ROUNDING_URIAGE_IKBN = 2;
        std::vector<SlipRow> rows;
        for (size_t i = 0; i < std::size(cases); ++i)
            rows.push_back(Row(QString("品%1").arg(i + 1), cases[i].qty, cases[i].price));
        const SlipSaveResult r = road->save(rows, {}, "2024/05/20", false);
        ASSERT_EQ(r.status, SlipSaveStatus::Saved) << r.issue.message.toStdString();
        EXPECT_EQ(road->lines(), linesOf(&Case::first));
        EXPECT_EQ(road->totals(), "7574.0000/757.0000/8331.0000");

        dtSystem_Info.SI_ROUNDING_URIAGE_IKBN = 3;
        for (size_t i = 0; i < std::size(cases); ++i) {
            rows[i].suryo = cases[i].qty2;
            rows[i].tanka = cases[i].price2;
            rows[i].kingaku = cases[i].shown;
        }
        ASSERT_EQ(road->save(rows, r.code, "2024/05/20", false).status, SlipSaveStatus::Saved);
        EXPECT_EQ(road->lines(), linesOf(&Case::second));
        EXPECT_EQ(road->totals(), "8986.0000/898.0000/9884.0000");
    }
}
