#include "billing/SeikyuBunkatu.h"
#include "core/MessageTexts.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"
#include "tests/billing/BillingFixture.h"
#include "tests/core/OtherMachine.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {

// Customer 1 pays two months on the 10th. The source of May 2024 holds
// three slips: lines 1-2 (1000, 500), line 3 (2000), line 4 (300).
class SeikyuBunkatuTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        MyPCName = "PC-A";
        AddCustomer(1, "山田建設", "ヤマダ");
        Exec("update MASTER_CUST set CM_NYUKINYOTEIMM = '2', CM_NYUKINYOTEIDD = '10' where CM_ID = 1");
        AddJob(7, 1, "駅前ビル改修", "エキマエ");
        src = NewInvoice(1, 0, 1, "202405");
        Exec(QString("update SEIKYU set SEI_MEMO = '元のメモ', SEI_TITLE = '御請求書', SEI_NYUKIN_YOTEI_YMD = '2024-07-10' where SEI_ID = %1").arg(src));
        AddSlip(src, 1, "2024/05/10", {Row("足場", "1", "1000"), Row("養生", "1", "500")});
        AddSlip(src, 1, "2024/05/12", {Row("塗装", "1", "2000")});
        AddSlip(src, 1, "2024/05/20", {Row("清掃", "1", "300")});
    }
    // "code goukei zei seikyu" of an invoice, or "gone".
    QString Invoice(int id) {
        const QString s = Scalar(QString("select SEI_CODE_YM || ' ' || SEI_CODE_RENBAN || '-' || SEI_CODE_EDABAN || ' ' "
                                         "|| cast(SEI_URIAGE_KINGAKU_GOUKEI as integer) || ' ' || "
                                         "cast(SEI_ZEI_KINGAKU as integer) || ' ' || "
                                         "cast(SEI_SEIKYU_KINGAKU as integer) from SEIKYU where SEI_ID = %1")
                                     .arg(id));
        return s.isEmpty() ? QStringLiteral("gone") : s;
    }
    // "id:name" of the lines of an invoice by line number.
    QString Lines(int id) {
        return Scalar(QString("select list(URI_ID || ':' || URI_HINMEI, ' ') from (select URI_ID, URI_HINMEI from "
                              "URIAGE where URI_SEIID = %1 order by URI_ID)")
                          .arg(id));
    }
    int Row0Of(const BunkatuSide& s, const QString& name) {
        for (size_t i = 0; i < s.lines.size(); ++i)
            if (s.lines[i].URI_HINMEI == name) return int(i);
        return -1;
    }
    BunkatuRequest Request(BunkatuMode mode, std::initializer_list<const char*> moved) {
        BunkatuRequest r;
        r.mode = mode;
        r.sourceId = src;
        r.left = BunkatuSourceSide(src, 1);
        r.right.amounts.rate = r.left.amounts.rate;
        for (const char* name : moved) EXPECT_TRUE(MoveSlip(r.left, r.right, Row0Of(r.left, name))) << name;
        return r;
    }
    int NewestInvoice() { return Scalar("select max(SEI_ID) from SEIKYU").toInt(); }
    int src = 0;
};

}  // namespace

TEST_F(SeikyuBunkatuTest, MoveRecomputesBothSides) {
    BunkatuRequest r = Request(BunkatuMode::Split, {"養生"});
    EXPECT_EQ(r.left.lines.size(), 2u);  // the whole slip of lines 1-2 moved
    EXPECT_EQ(r.right.amounts.goukei, "1500");
    EXPECT_EQ(r.right.amounts.zei, "150");
    EXPECT_EQ(r.right.amounts.seikyu, "1650");
    EXPECT_EQ(r.left.amounts.seikyu, "2530");
    r.right.amounts.manual = true;  // typed amounts stay as they are
    r.right.amounts.seikyu = "9999";
    MoveSlip(r.left, r.right, 0);
    EXPECT_EQ(r.right.amounts.seikyu, "9999");
}

// A move that would take either invoice's total, tax or invoice amount
// beyond the currency range (about 922 trillion yen) is refused: both sides
// keep their lines and amounts. A side typed by hand is refused too (its
// lines could never be totalled again); a discount slip leaving the source
// can take the source beyond the range.
TEST_F(SeikyuBunkatuTest, AMoveBeyondTheCurrencyRangeMovesNothing) {
    struct Line {
        const char* slip;
        const char* amount;
    };
    const struct {
        const char* name;
        std::vector<Line> from, to;
        bool toManual;
        bool moved;
        const char* fromAfter;  // lines | total / tax / invoice amount
        const char* toAfter;
    } cases[] = {
        {"into a target beyond the range", {{"6", "100000000000000"}}, {{"5", "800000000000000"}}, false, false,
         "6 | 1 / 1 / 1", "5 | 2 / 2 / 2"},
        {"into a target typed by hand", {{"6", "100000000000000"}}, {{"5", "800000000000000"}}, true, false,
         "6 | 1 / 1 / 1", "5 | 2 / 2 / 2"},
        {"a discount leaving the source", {{"1", "900000000000000"}, {"2", "-500000000000000"}}, {}, false, false,
         "1 2 | 1 / 1 / 1", " | 2 / 2 / 2"},
        {"within the range", {{"6", "10000000000000"}}, {{"5", "800000000000000"}}, false, true,
         " | 0 / 0 / 0", "5 6 | 810000000000000 / 81000000000000 / 891000000000000"},
    };
    auto side = [](const std::vector<Line>& lines, const char* amount, bool manual) {
        BunkatuSide s;
        int id = 0;
        for (const Line& l : lines) {
            TUriage u;
            u.URI_SEIID = 1;
            u.URI_ID = ++id;
            u.URI_DENPYO_CODE = l.slip;
            u.URI_KINGAKU = *Currency::parse(l.amount);
            s.lines.push_back(u);
        }
        s.amounts = {manual, "10", amount, amount, amount};
        return s;
    };
    auto shown = [](const BunkatuSide& s) {
        QStringList slips;
        for (const TUriage& u : s.lines) slips << u.URI_DENPYO_CODE;
        return (slips.join(' ') + " | " + s.amounts.goukei + " / " + s.amounts.zei + " / " + s.amounts.seikyu)
            .toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BunkatuSide from = side(c.from, "1", false), to = side(c.to, "2", c.toManual);
        QString refused = "unset";
        const int row = int(c.from.size()) - 1;  // the last slip of the source
        EXPECT_EQ(MoveSlip(from, to, row, &refused), c.moved);
        EXPECT_EQ(refused, c.moved ? QString() : QStringLiteral("請求金額の桁数が処理できる範囲を超えました。\r\n保存前に修正してください。"));
        EXPECT_EQ(shown(from), c.fromAfter);
        EXPECT_EQ(shown(to), c.toAfter);
    }
}

// A split: the new invoice takes the next branch, the source's title, no
// memo (even with another invoice's memo in the shared write buffer), the
// source's dates; the moved line gets the number after the lines shown.
TEST_F(SeikyuBunkatuTest, SplitTable) {
    SQLText_SEIKYU.SEI_MEMO = "他の請求書のメモ";
    SQLText_SEIKYU.SEI_NYUKIN_KINGAKU = 777;
    EXPECT_EQ(BunkatuBranchPreview(dtSeikyu), "01");
    const BunkatuResult r = SaveBunkatu(Request(BunkatuMode::Split, {"塗装"}));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.code, "2024050001-01");
    EXPECT_EQ(Invoice(src), "202405 0001-00 1800 180 1980");
    EXPECT_EQ(Invoice(r.targetId), "202405 0001-01 2000 200 2200");
    EXPECT_EQ(Lines(src), "1:足場 2:養生 4:清掃");
    EXPECT_EQ(Lines(r.targetId), "4:塗装");
    EXPECT_EQ(Scalar(QString("select SEI_TITLE || '|' || coalesce(SEI_MEMO, '') || '|' || SEI_NYUKIN_KINGAKU || '|' "
                             "|| SEI_CMID || '|' || SEI_SEIKYUYM || '|' || cast(SEI_NYUKIN_YOTEI_YMD as date) "
                             "from SEIKYU where SEI_ID = %1")
                         .arg(r.targetId)),
              "御請求書||0|1|202405|2024-07-10");

    // The next split of the same number takes branch 02.
    const BunkatuResult r2 = SaveBunkatu(Request(BunkatuMode::Split, {"清掃"}));
    ASSERT_TRUE(r2.ok) << r2.message.toStdString();
    EXPECT_EQ(r2.code, "2024050001-02");
    EXPECT_EQ(Invoice(src), "202405 0001-00 1500 150 1650");
}

TEST_F(SeikyuBunkatuTest, SplitRefusals) {
    // Every slip leaves: the source would be 0.
    BunkatuResult r = SaveBunkatu(Request(BunkatuMode::Split, {"足場", "塗装", "清掃"}));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "元の請求書の請求金額が0円では保存ができません。");
    // Nothing moved: the target would be 0.
    r = SaveBunkatu(Request(BunkatuMode::Split, {}));
    EXPECT_EQ(r.message, "分割先の請求金額が0円では保存ができません。");
    BunkatuRequest bad = Request(BunkatuMode::Split, {"塗装"});
    for (const char* rate : {"100", "-10", "1000"}) {
        bad.right.amounts.rate = rate;
        r = SaveBunkatu(bad);
        EXPECT_EQ(r.message, "消費税率の入力が不正な値です。") << rate;
    }
    EXPECT_EQ(r.side, 1);
    EXPECT_EQ(r.field, BunkatuField::Rate);
    bad = Request(BunkatuMode::Split, {"塗装"});
    bad.left.amounts.manual = true;
    bad.left.amounts.goukei = "999,999,999";
    r = SaveBunkatu(bad);
    EXPECT_EQ(r.message, "税抜合計金額の入力が不正な値です。");
    EXPECT_EQ(r.side, 0);
    EXPECT_EQ(Invoice(src), "202405 0001-00 3800 380 4180");
    EXPECT_EQ(Scalar("select count(*) from SEIKYU"), "1");
}

// A line deleted by another machine after the form loaded: the save is
// refused and nothing is written.
TEST_F(SeikyuBunkatuTest, ChangedLinesRefuseTheSave) {
    BunkatuRequest req = Request(BunkatuMode::Split, {"塗装"});
    Exec(QString("delete from URIAGE where URI_SEIID = %1 and URI_ID = 4").arg(src));
    const BunkatuResult r = SaveBunkatu(req);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, kMsgBunkatuChanged);
    EXPECT_EQ(Lines(src), "1:足場 2:養生 3:塗装");
    EXPECT_EQ(Scalar("select count(*) from SEIKYU"), "1");
}

TEST_F(SeikyuBunkatuTest, MonthChangeToNewMonthEmptiesAndDeletesTheSource) {
    ASSERT_TRUE(DataGet_SEI(src));
    const TSeikyu source = dtSeikyu;
    BunkatuRequest req = Request(BunkatuMode::Month, {"足場", "塗装", "清掃"});
    req.target = FindMonthTarget(source, "2024", "6");
    ASSERT_EQ(req.target.kind, MonthTargetKind::New);
    const BunkatuResult r = SaveBunkatu(req);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.sourceDeleted);
    EXPECT_EQ(r.message, "売上伝票が全て移動されました。2024/05の請求書を削除します。");
    EXPECT_EQ(Invoice(src), "gone");
    EXPECT_EQ(Invoice(r.targetId), "202406 0001-00 3800 380 4180");
    EXPECT_EQ(Lines(r.targetId), "5:足場 6:養生 7:塗装 8:清掃");
    EXPECT_EQ(Scalar(QString("select cast(SEI_SEIKYU_YMD as date) || ' ' || cast(SEI_NYUKIN_YOTEI_YMD as date) "
                             "from SEIKYU where SEI_ID = %1")
                         .arg(r.targetId)),
              "2024-06-30 2024-08-10");
}

// A target that had lines 1-5 receives the source's lines 2-4 (two slips):
// its own become 6-10, the received 11-13.
TEST_F(SeikyuBunkatuTest, MonthChangeIntoAnOpenInvoice) {
    const int closed = NewInvoice(1, 0, 1, "202406");
    Exec(QString("update SEIKYU set SEI_CLOSE_IKBN = 1 where SEI_ID = %1").arg(closed));
    const int target = NewInvoice(1, 0, 1, "202406");
    const int second = NewInvoice(1, 0, 1, "202406");
    AddSlip(target, 1, "2024/06/03",
         {Row("a", "1", "1"), Row("b", "1", "1"), Row("c", "1", "1"), Row("d", "1", "1"), Row("e", "1", "1")});
    AddSlip(src, 1, "2024/05/11", {Row("追加", "1", "100")});  // line 5 of the source, dated between
    ASSERT_TRUE(DataGet_SEI(src));
    const TSeikyu source = dtSeikyu;
    BunkatuRequest req;
    req.mode = BunkatuMode::Month;
    req.sourceId = src;
    req.left = BunkatuSourceSide(src, 1);
    req.target = FindMonthTarget(source, "2024", "6");
    ASSERT_EQ(req.target.kind, MonthTargetKind::Existing);
    EXPECT_EQ(req.target.seiId, target);  // the first open one
    req.right = BunkatuTargetSide(target, 1);
    ASSERT_TRUE(MoveSlip(req.left, req.right, Row0Of(req.left, "養生")));
    ASSERT_TRUE(MoveSlip(req.left, req.right, Row0Of(req.left, "追加")));
    // lines 1,2 (slip 1) and 5 (slip 4) moved: left 3 and 4 remain
    const BunkatuResult r = SaveBunkatu(req);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_FALSE(r.sourceDeleted);
    EXPECT_EQ(Lines(target), "6:a 7:b 8:c 9:d 10:e 11:足場 12:養生 13:追加");
    EXPECT_EQ(Lines(src), "3:塗装 4:清掃");
    EXPECT_EQ(Invoice(src), "202405 0001-00 2300 230 2530");
    EXPECT_EQ(Invoice(target), "202406 0002-00 1605 160 1765");
    EXPECT_EQ(Invoice(second), "202406 0003-00 0 0 0");
}

TEST_F(SeikyuBunkatuTest, MonthDialogRefusals) {
    ASSERT_TRUE(DataGet_SEI(src));
    const TSeikyu source = dtSeikyu;
    EXPECT_EQ(FindMonthTarget(source, "2024", "5").kind, MonthTargetKind::SameMonth);
    const int closed = NewInvoice(1, 0, 1, "202407");
    Exec(QString("update SEIKYU set SEI_CLOSE_IKBN = 1 where SEI_ID = %1").arg(closed));
    const MonthTarget t = FindMonthTarget(source, "2024", "7");
    EXPECT_EQ(t.kind, MonthTargetKind::AllClosed);
    EXPECT_EQ(t.message, kMsgBunkatuAllClosed);
    // A month that cannot be stored as "YYYYMM" (a two-figure year made an
    // invoice of month "0606", outside every list).
    const struct {
        const char *year, *month, *message;
    } bad[] = {
        {"06", "6", "請求年の入力が不正な値です。"},
        {"", "6", "請求年の入力が不正な値です。"},
        {"2024", "13", "請求月の入力が不正な値です。"},
        {"2024", "", "請求月の入力が不正な値です。"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(std::string(b.year) + "/" + b.month);
        const MonthTarget m = FindMonthTarget(source, b.year, b.month);
        EXPECT_EQ(m.kind, MonthTargetKind::BadMonth);
        EXPECT_EQ(m.message, QString::fromUtf8(b.message));
    }
}

// A job-grouped invoice's lines never go into an invoice of another pattern,
// neither through the month dialog nor through a save that names one.
TEST_F(SeikyuBunkatuTest, PatternFourNeverMovesIntoAnotherPattern) {
    const int grouped = NewInvoice(1, 0, 4, "202408");
    AddSlip(grouped, 4, "2024/08/05", {Row("杭", "1", "700")}, 7);
    const int plain = NewInvoice(1, 0, 1, "202409");
    ASSERT_TRUE(DataGet_SEI(grouped));
    const TSeikyu source = dtSeikyu;
    MonthTarget t = FindMonthTarget(source, "2024", "9");
    EXPECT_EQ(t.kind, MonthTargetKind::PatternMismatch);
    EXPECT_EQ(t.message, kMsgBunkatuPatternMismatch);

    BunkatuRequest req;
    req.mode = BunkatuMode::Month;
    req.sourceId = grouped;
    req.left = BunkatuSourceSide(grouped, 4);
    req.right = BunkatuTargetSide(plain, 1);
    req.target.kind = MonthTargetKind::Existing;
    req.target.seiId = plain;
    req.target.ym = "202409";
    ASSERT_TRUE(MoveSlip(req.left, req.right, 0));
    const BunkatuResult r = SaveBunkatu(req);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, kMsgBunkatuPatternMismatch);
    EXPECT_EQ(Lines(grouped), "1:杭");
    EXPECT_EQ(Invoice(grouped), "202408 0001-00 700 70 770");
}

// The existing target is being edited on another machine: refused.
TEST_F(SeikyuBunkatuTest, TargetHeldByAnotherMachine) {
    const int target = NewInvoice(1, 0, 1, "202406");
    ASSERT_TRUE(DataGet_SEI(src));
    const TSeikyu source = dtSeikyu;
    Exec(QString("insert into HAITA (HAI_PROCESS, HAI_TARGET_CODE, HAI_PC_NAME) values ('Seikyu', '%1', 'PC-B')").arg(target));
    BunkatuRequest req = Request(BunkatuMode::Month, {"塗装"});
    req.target = FindMonthTarget(source, "2024", "6");
    req.right.lines.insert(req.right.lines.begin(), BunkatuTargetSide(target, 1).lines.begin(),
                           BunkatuTargetSide(target, 1).lines.end());
    const BunkatuResult r = SaveBunkatu(req);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "【排他情報】\r\n現在 PC-B が編集中のため保存機能が使用できません。");
    EXPECT_EQ(Lines(src), "1:足場 2:養生 3:塗装 4:清掃");
}

// Branches run from 01 to 98: a source whose number already has branch 98
// is refused with "エラーが発生しました。" and nothing is written; with 97
// the split takes 98.
TEST_F(SeikyuBunkatuTest, BranchNinetyEightIsTheLast) {
    Exec("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN, SEI_CMID, SEI_KMID, "
         "SEI_SEIKYU_PTN, SEI_SEIKYUYM, SEI_CLOSE_IKBN) values (50, '202405', '0001', '97', 1, 0, 1, '202405', 0)");
    ASSERT_TRUE(DataGet_SEI(src));
    EXPECT_EQ(BunkatuBranchPreview(dtSeikyu), "98");
    const BunkatuResult ok = SaveBunkatu(Request(BunkatuMode::Split, {"清掃"}));
    ASSERT_TRUE(ok.ok) << ok.message.toStdString();
    EXPECT_EQ(ok.code, "2024050001-98");

    ASSERT_TRUE(DataGet_SEI(src));
    EXPECT_EQ(BunkatuBranchPreview(dtSeikyu), "");
    const BunkatuResult r = SaveBunkatu(Request(BunkatuMode::Split, {"塗装"}));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "エラーが発生しました。");
    EXPECT_EQ(Scalar("select count(*) from SEIKYU"), "3");
    EXPECT_EQ(Lines(src), "1:足場 2:養生 3:塗装");
    EXPECT_EQ(Invoice(src), "202405 0001-00 3500 350 3850");
}

// Branches count per invoice number: after 0001 was split (0001-01), the
// first split of 0002 of the same month is 0002-01.
TEST_F(SeikyuBunkatuTest, BranchesAreCountedPerInvoiceNumber) {
    const BunkatuResult first = SaveBunkatu(Request(BunkatuMode::Split, {"塗装"}));
    ASSERT_TRUE(first.ok) << first.message.toStdString();
    EXPECT_EQ(first.code, "2024050001-01");
    const int other = NewInvoice(1, 0, 1, "202405");
    AddSlip(other, 1, "2024/05/15", {Row("運搬", "1", "800")});
    AddSlip(other, 1, "2024/05/16", {Row("片付", "1", "200")});
    BunkatuRequest req;
    req.mode = BunkatuMode::Split;
    req.sourceId = other;
    req.left = BunkatuSourceSide(other, 1);
    req.right.amounts.rate = req.left.amounts.rate;
    ASSERT_TRUE(MoveSlip(req.left, req.right, Row0Of(req.left, "片付")));
    ASSERT_TRUE(DataGet_SEI(other));
    EXPECT_EQ(BunkatuBranchPreview(dtSeikyu), "01");
    const BunkatuResult r = SaveBunkatu(req);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.code, "2024050002-01");
}

// A source closed on another machine after the form loaded it: neither a
// split, nor a month change that keeps some slips, nor one that empties it
// writes anything; its lines and amounts stay as they were.
TEST_F(SeikyuBunkatuTest, AClosedSourceIsNeitherSplitNorMoved) {
    ASSERT_TRUE(DataGet_SEI(src));
    const TSeikyu source = dtSeikyu;
    BunkatuRequest split = Request(BunkatuMode::Split, {"塗装"});
    BunkatuRequest some = Request(BunkatuMode::Month, {"塗装"});
    some.target = FindMonthTarget(source, "2024", "6");
    BunkatuRequest all = Request(BunkatuMode::Month, {"足場", "塗装", "清掃"});
    all.target = FindMonthTarget(source, "2024", "6");
    Exec(QString("update SEIKYU set SEI_CLOSE_IKBN = 1 where SEI_ID = %1").arg(src));
    const struct {
        const char* name;
        BunkatuRequest* req;
    } cases[] = {{"split", &split}, {"month, some slips", &some}, {"month, every slip", &all}};
    for (const auto& c : cases) {
        const BunkatuResult r = SaveBunkatu(*c.req);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.message, kMsgBunkatuChanged) << c.name;
        EXPECT_EQ(Scalar("select count(*) from SEIKYU"), "1") << c.name;
        EXPECT_EQ(Lines(src), "1:足場 2:養生 3:塗装 4:清掃") << c.name;
        EXPECT_EQ(Invoice(src), "202405 0001-00 3800 380 4180") << c.name;
    }
}

// Another machine saves a new invoice while a split is saved: the split's new
// invoice waits at the invoice numbering gate until the other machine has
// finished, then takes the ID after the other machine's, and both are stored.
TEST_F(SeikyuBunkatuTest, SplitWaitsForAnotherMachinesNewInvoice) {
    // The gate row exists since the source invoice was saved.
    const int others = NewestInvoice() + 1;
    test::OtherMachine b("PC-B");
    db::Transaction bTr(&b.data()->UbraIBDatabase);
    db::Query bq(&b.data()->UbraIBDatabase, &bTr);
    bTr.start();
    bq.setSQL("update HAITA set HAI_PC_NAME = HAI_PC_NAME where HAI_PROCESS = 'Numbering' "
              "and HAI_TARGET_CODE = 'SEIKYU' and HAI_PC_NAME is null");
    ASSERT_EQ(bq.execute(), 1);
    bq.setSQL(QString("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN, SEI_CMID, "
                      "SEI_KMID, SEI_SEIKYU_PTN, SEI_SEIKYUYM, SEI_CLOSE_IKBN) "
                      "values (%1, '202406', '0001', '00', 1, 0, 1, '202406', 0)")
                  .arg(others)
                  .toStdString());
    bq.execute();
    bq.close();
    BunkatuResult r;
    {
        test::CommitLater finish(bTr, std::chrono::milliseconds(800));
        r = SaveBunkatu(Request(BunkatuMode::Split, {"清掃"}));
    }
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.targetId, others + 1);
    EXPECT_EQ(r.code, "2024050001-01");
    EXPECT_EQ(Scalar(QString("select SEI_CODE_YM || SEI_CODE_RENBAN from SEIKYU where SEI_ID = %1").arg(others)),
              "2024060001");
    EXPECT_EQ(Lines(r.targetId), "5:清掃");
    EXPECT_EQ(Lines(src), "1:足場 2:養生 3:塗装");
}
