#include "core/MessageTexts.h"
#include "payments/NoticeHeader.h"
#include "tests/payments/PaymentFixture.h"

using namespace dovra;

namespace {

class NoticeHeaderTest : public test::PaymentFixture {
protected:
    static NoticeFields Good() {
        NoticeFields f;
        f.mode = "I";
        f.smId = 12;
        f.smName = "佐藤工業";
        f.year = "2024";
        f.month = "5";
        f.shimebi = "末";
        f.closeDateText = "2024/05/31";
        f.taxPercent = "10";
        f.goukei = "1,000";
        f.zei = "100";
        f.total = "1,100";
        return f;
    }
};

}  // namespace

TEST_F(NoticeHeaderTest, ChecksInOrder) {
    struct Case {
        std::function<void(NoticeFields&)> change;
        const char* message;
        NoticeField field;
    };
    const std::vector<Case> cases{
        {[](NoticeFields& f) { f.smId = 0; }, "支払先の入力が必要です。", NoticeField::Worker},
        {[](NoticeFields& f) { f.month = ""; }, "支払月の入力が必要です。", NoticeField::Month},
        {[](NoticeFields& f) { f.shimebi = ""; }, "締日の設定がありません。もう一度支払先を取り込みなおしてください。",
         NoticeField::Shimebi},
        {[](NoticeFields& f) { f.closeDateText = "    /  /  "; }, "締切年月日の入力が必要です。", NoticeField::CloseDate},
        {[](NoticeFields& f) { f.year = "0"; }, "支払年の入力が不正な値です。", NoticeField::Year},
        // Two figures would store the notice in month "0612", outside every list.
        {[](NoticeFields& f) { f.year = "06"; }, "支払年の入力が不正な値です。", NoticeField::Year},
        {[](NoticeFields& f) { f.month = "13"; }, "支払月の入力が不正な値です。", NoticeField::Month},
        {[](NoticeFields& f) { f.closeDateText = "2024/02/30"; }, "支払日の入力が不正な値です。", NoticeField::CloseDate},
        {[](NoticeFields& f) { f.taxPercent = "100"; }, "消費税率の入力が不正な値です。", NoticeField::TaxRate},
        {[](NoticeFields& f) { f.taxPercent = "-10"; }, "消費税率の入力が不正な値です。", NoticeField::TaxRate},
        {[](NoticeFields& f) { f.taxPercent = "1000"; }, "消費税率の入力が不正な値です。", NoticeField::TaxRate},
        {[](NoticeFields& f) { f.zei = "x"; }, "消費税額の入力が不正な値です。", NoticeField::Zei},
        {[](NoticeFields& f) { f.smId = 99; }, "選択した支払先は、他のユーザーによって削除されました。",
         NoticeField::Worker},
    };
    auto yes = [](const QString&) { return true; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        NoticeFields f = Good();
        c.change(f);
        const auto issue = ValidateNoticeFields(f, yes);
        ASSERT_TRUE(issue.has_value());
        EXPECT_EQ(issue->message, QString::fromUtf8(c.message));
        EXPECT_EQ(issue->field, c.field);
    }
    EXPECT_FALSE(ValidateNoticeFields(Good(), yes).has_value());
}

// A second notice of the worker and month is asked for; a closed one
// refuses; a failing read refuses too.
TEST_F(NoticeHeaderTest, MonthChecksAndSave) {
    const HeaderSaveResult first = SaveNotice(Good());
    ASSERT_EQ(first.status, HeaderSaveStatus::Saved);
    EXPECT_EQ(LastID_SHR, first.id);
    EXPECT_EQ(first.code, "2024050001");
    EXPECT_EQ(Scalar("select SHR_SHIMEBI || ' ' || SHR_TAX_RATE || ' ' || SHR_SHIHARAI_KINGAKU from SHIHARAI"),
              "99 0.1000 1100.0000");
    QStringList asked;
    auto no = [&](const QString& q) {
        asked << q;
        return false;
    };
    auto issue = ValidateNoticeFields(Good(), no);
    ASSERT_TRUE(issue.has_value());
    EXPECT_TRUE(issue->question);
    EXPECT_EQ(asked, (QStringList{"入力した支払年月、支払先で既に支払書が作成されていますが、処理を続行しますか？"}));

    Exec("update SHIHARAI set SHR_CLOSE_IKBN = 1");
    issue = ValidateNoticeFields(Good(), no);
    ASSERT_TRUE(issue.has_value());
    EXPECT_TRUE(issue->message.startsWith("入力した支払年月での、支払先宛の支払書は締め処理済みです。"));

    UBRAData->UbraIBDatabase.close();
    issue = ValidateNoticeFields(Good(), no);
    UBRAData->Reconnect();
    ASSERT_TRUE(issue.has_value());
    EXPECT_EQ(issue->message, kMsgGeneralError);

    // the stored notice moved to June: refused while it is closed, then renumbered once
    NoticeFields moved = Good();
    moved.shrId = first.id;
    moved.mode = "U";
    moved.month = "6";
    const HeaderSaveResult refused = SaveNotice(moved);
    EXPECT_EQ(refused.status, HeaderSaveStatus::Closed);
    EXPECT_EQ(refused.message, kMsgClosedNoChange);
    EXPECT_EQ(CodeOf(first.id), "2024050001-00");
    Exec("update SHIHARAI set SHR_CLOSE_IKBN = 0");
    EXPECT_EQ(SaveNotice(moved).code, "2024060001");
    EXPECT_FALSE(SaveNotice(moved).renumbered);
}

// The saving routine refuses the tax rates the notice form refuses (exactly
// 100 % or more, below 0 %, a percent longer than the form's 5 characters),
// whoever calls it;
// nothing is written then.
TEST_F(NoticeHeaderTest, SaveRefusesTheTaxRatesTheFormRefuses) {
    const HeaderSaveResult first = SaveNotice(Good());
    ASSERT_EQ(first.status, HeaderSaveStatus::Saved);
    struct Case {
        const char* rate;
        bool saved;
    } cases[] = {
        {"1", false},  {"1000", false}, {"-100", false}, {"1.0001", false},
        {"0.1", true}, {"0", true},     {"0.9999", true}, {"-0.1", false}, {"10", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const QString before = Scalar("select list(SHR_TAX_RATE) from SHIHARAI");
        TShiharai n = NoticeBuffer(Good());
        n.SHR_SHIHARAIYM = "202408";
        n.SHR_TAX_RATE = *Currency::parse(c.rate);
        const HeaderSaveResult ins = InsertShiharai(n);
        TShiharai u = NoticeBuffer(Good());
        u.SHR_ID = first.id;
        u.SHR_TAX_RATE = *Currency::parse(c.rate);
        const HeaderSaveResult upd = UpdateShiharai(u);
        EXPECT_EQ(ins.status == HeaderSaveStatus::Saved, c.saved);
        EXPECT_EQ(upd.status == HeaderSaveStatus::Saved, c.saved);
        if (!c.saved) {
            EXPECT_EQ(ins.message, "消費税率の入力が不正な値です。");
            EXPECT_EQ(upd.message, "消費税率の入力が不正な値です。");
            EXPECT_EQ(Scalar("select list(SHR_TAX_RATE) from SHIHARAI"), before);
        }
    }
}

TEST_F(NoticeHeaderTest, LinesCsv) {
    const int id = NewNotice(12, "202405");
    std::vector<PaySlipRow> rows{PRow("鳶工", "1.5", "1000", 7, "駅前ビル改修"), PRow("運\"搬", "1", "234")};
    rows[0].cells.tekiyou = "足場";
    PaySlipHeader h;
    h.shrId = id;
    h.smId = 12;
    h.dateText = "2024/05/20";
    ASSERT_EQ(SavePaySlip(h, rows).status, SlipSaveStatus::Saved);
    EXPECT_EQ(NoticeLinesCsvFileName("2024", "5", "佐藤/工業"), "支払明細一覧_2024年5月佐藤_工業.csv");
    EXPECT_EQ(NoticeLinesCsv(id, "1,734", "173", "1,907"),
              (QStringList{"作業日,工事名,品名,数量,単位,単価,金額,メモ,",
                           "\"2024/05/20\",\"駅前ビル改修\",\"鳶工　足場\",\"1.5\",\"\",\"1000\",\"1500\",\"\",",
                           "\"2024/05/20\",\"\",\"運\"\"搬　\",\"1\",\"\",\"234\",\"234\",\"\",",
                           "\"税抜金額合計：1734\",\"消費税額：173\",\"支払金額合計：1907\","}));
}
