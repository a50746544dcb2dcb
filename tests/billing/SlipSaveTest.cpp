#include "billing/Uriage.h"
#include "core/MessageTexts.h"
#include "core/UBRA_Common.h"
#include "tests/core/OtherMachine.h"
#include "tests/billing/BillingFixture.h"

using namespace dovra;

namespace {

class SlipSaveTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        AddCustomer(1, "山田建設", "ヤマダ");
        AddJob(7, 1, "駅前ビル改修", "エキマエ");
        AddJob(8, 1, "市民会館", "シミン");
        sei = NewInvoice(1, 0, 1, "202405");
    }
    SlipHeader Header(const QString& code = {}, const QString& date = "2024/05/20") {
        SlipHeader h;
        h.seiId = sei;
        h.seikyuPtn = 1;
        h.code = code;
        h.dateText = date;
        return h;
    }
    QString Lines() {
        return Scalar(QString("select list(r, ' | ') from (select URI_ID || ':' || URI_SORT || ':' || URI_HINMEI || ':' "
                              "|| URI_KINGAKU || ':' || URI_GMCODE as r from URIAGE where URI_SEIID = %1 order by URI_ID)")
                          .arg(sei));
    }
    QString Totals() {
        return Scalar(QString("select SEI_URIAGE_KINGAKU_GOUKEI || '/' || SEI_ZEI_KINGAKU || '/' || SEI_SEIKYU_KINGAKU "
                              "from SEIKYU where SEI_ID = %1")
                          .arg(sei));
    }
    int sei = 0;
};

}  // namespace

// Lines numbered after the invoice's largest line ID, one 9-digit code per
// slip, amounts rounded with the company's code, gaps in the line order
// where a row was skipped, and the totals stored with the lines.
TEST_F(SlipSaveTest, NewSlipNumbersLinesAndStoresTotals) {
    Exec(QString("insert into URIAGE (URI_SEIID, URI_ID, URI_DENPYO_CODE, URI_KINGAKU, URI_SORT, URI_HINMEI, URI_GMCODE) "
                 "values (%1, 7, '000000041', 0, 0, '', '')")
             .arg(sei));
    std::vector<SlipRow> rows{Row("足場", "1.5", "333"), Row("", "", ""), Row("養生", "2", "1,000")};
    rows[2].gmCode = "G001";
    const SlipSaveResult r = SaveSlip(Header(), rows);
    ASSERT_EQ(r.status, SlipSaveStatus::Saved) << r.issue.message.toStdString();
    EXPECT_EQ(r.code, "000000042");
    EXPECT_EQ(LastCode_URI, "000000042");
    EXPECT_TRUE(UpdFlag_URI);
    EXPECT_EQ(Lines(), "7:0::0.0000: | 8:1:足場:500.0000:99999 | 9:3:養生:2000.0000:G001");
    EXPECT_EQ(rows[0].id, "8");
    EXPECT_EQ(rows[1].id, "");
    EXPECT_EQ(rows[2].id, "9");
    EXPECT_EQ((QStringList{rows[0].sort, rows[1].sort, rows[2].sort}), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Totals(), "2500.0000/250.0000/2750.0000");
    EXPECT_EQ(Scalar("select count(*) from URIAGE where URI_DENPYO_CODE = '000000042' and URI_WRITE_IKBN = 1 "
                     "and URI_SORT_KM = 0 and URI_KMID = 0 and URI_URIAGE_YMD = timestamp '2024-05-20 00:00:00'"),
              "2");
}

TEST_F(SlipSaveTest, ChangedSlipUpdatesAndAppends) {
    std::vector<SlipRow> rows{Row("足場", "1", "100"), Row("養生", "1", "200")};
    ASSERT_EQ(SaveSlip(Header(), rows).status, SlipSaveStatus::Saved);
    // opened again: first row changed, a row inserted above the second, a third appended
    std::vector<SlipRow> again{rows[0], Row("運搬", "1", "50"), rows[1], Row("清掃", "3", "10")};
    again[0].suryo = "2";
    const SlipSaveResult r = SaveSlip(Header("1"), again);
    ASSERT_EQ(r.status, SlipSaveStatus::Saved);
    EXPECT_EQ(r.code, "000000001");
    EXPECT_EQ(LastCode_URI, "1");
    EXPECT_EQ(Lines(), "1:1:足場:200.0000:99999 | 2:3:養生:200.0000:99999 | 3:2:運搬:50.0000:99999 | "
                       "4:4:清掃:30.0000:99999");
    EXPECT_EQ(Totals(), "480.0000/48.0000/528.0000");
}

TEST_F(SlipSaveTest, Pattern4KeepsTheJobOfNewLines) {
    sei = NewInvoice(1, 0, 4, "202405");
    std::vector<SlipRow> rows{Row("足場", "1", "100")};
    SlipHeader h = Header();
    h.seikyuPtn = 4;
    h.kmId = 7;
    ASSERT_EQ(SaveSlip(h, rows).status, SlipSaveStatus::Saved);
    Exec("update URIAGE set URI_SORT_KM = 2");
    h.code = "1";
    h.kmId = 8;  // the update never moves a slip to another job
    rows.push_back(Row("養生", "1", "5"));
    ASSERT_EQ(SaveSlip(h, rows).status, SlipSaveStatus::Saved);
    EXPECT_EQ(Scalar(QString("select list(URI_KMID || '/' || URI_SORT_KM, ',') from (select * from URIAGE "
                             "where URI_SEIID = %1 order by URI_ID)")
                         .arg(sei)),
              "7/2,8/999");
}

// After the job order is set, a new line of a job already on the invoice
// joins its job's place (in its own slip or in a new slip); a new job goes
// last. A line placed at the end would print its job a second time.
TEST_F(SlipSaveTest, Pattern4NewLinesJoinTheirJobsPlace) {
    sei = NewInvoice(1, 0, 4, "202405");
    SlipHeader h = Header();
    h.seikyuPtn = 4;
    h.kmId = 7;
    std::vector<SlipRow> rows{Row("足場", "1", "100")};
    ASSERT_EQ(SaveSlip(h, rows).status, SlipSaveStatus::Saved);
    Exec(QString("update URIAGE set URI_SORT_KM = 2 where URI_SEIID = %1").arg(sei));  // the job order dialog
    h.code = "1";
    rows.push_back(Row("養生", "1", "5"));  // the same slip opened again, a line added
    ASSERT_EQ(SaveSlip(h, rows).status, SlipSaveStatus::Saved);
    SlipHeader other = Header();
    other.seikyuPtn = 4;
    other.kmId = 7;  // a new slip of the same job
    std::vector<SlipRow> second{Row("運搬", "1", "50")};
    ASSERT_EQ(SaveSlip(other, second).status, SlipSaveStatus::Saved);
    other.kmId = 8;  // a new slip of a job new to the invoice
    std::vector<SlipRow> third{Row("清掃", "1", "10")};
    ASSERT_EQ(SaveSlip(other, third).status, SlipSaveStatus::Saved);
    EXPECT_EQ(Scalar(QString("select list(URI_HINMEI || ':' || URI_KMID || '/' || URI_SORT_KM, ',') from "
                             "(select * from URIAGE where URI_SEIID = %1 order by URI_ID)")
                         .arg(sei)),
              "足場:7/2,養生:7/2,運搬:7/2,清掃:8/999");
    // Lines without a job, placed first by the job order: a new slip without
    // a job joins them. Placed last it would list them as a second group,
    // which the job order dialog would show (and store) twice.
    other.kmId = 0;
    std::vector<SlipRow> noJob{Row("諸経費", "1", "20")};
    ASSERT_EQ(SaveSlip(other, noJob).status, SlipSaveStatus::Saved);
    Exec(QString("update URIAGE set URI_SORT_KM = 1 where URI_SEIID = %1 and URI_KMID = 0").arg(sei));
    std::vector<SlipRow> noJobAgain{Row("交通費", "1", "30")};
    ASSERT_EQ(SaveSlip(other, noJobAgain).status, SlipSaveStatus::Saved);
    EXPECT_EQ(Scalar(QString("select list(URI_HINMEI || ':' || URI_KMID || '/' || URI_SORT_KM, ',') from "
                             "(select * from URIAGE where URI_SEIID = %1 and URI_KMID = 0 order by URI_ID)")
                         .arg(sei)),
              "諸経費:0/1,交通費:0/1");
}

// The checks, in order, on fixture grids: nothing is written on a refusal.
TEST_F(SlipSaveTest, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        QString date;
        std::vector<SlipRow> rows;
        SlipSaveStatus status;
        QString message;
        int row;
        SlipCell cell;
    };
    const Case cases[] = {
        {"no data", "2024/05/20", {Row("", "", "")}, SlipSaveStatus::NoData,
         "売上データはありません。保存を中止します。", -1, SlipCell::None},
        {"no date", "    /  /  ", {Row("足場", "1", "1")}, SlipSaveStatus::Invalid, "売上日を入力してください。", -1,
         SlipCell::Date},
        {"bad date", "2024/02/30", {Row("足場", "1", "1")}, SlipSaveStatus::Invalid, "売上日が不正な値です。", -1,
         SlipCell::Date},
        {"name empty with amounts", "2024/05/20", {Row("足場", "1", "1"), Row("", "2", "0")},
         SlipSaveStatus::Invalid, "品名が空欄では保存できません。", 1, SlipCell::Hinmei},
        {"quantity not a number", "2024/05/20", {Row("足場", "1", "1"), Row("養生", "abc", "1")},
         SlipSaveStatus::Invalid, "数量に不正な値があります。", 1, SlipCell::Suryo},
        {"quantity sentinel", "2024/05/20", {Row("足場", "999999999", "1")}, SlipSaveStatus::Invalid,
         "数量に不正な値があります。", 0, SlipCell::Suryo},
        {"price sentinel", "2024/05/20", {Row("足場", "1", "999,999,999")}, SlipSaveStatus::Invalid,
         "単価に不正な値があります。", 0, SlipCell::Tanka},
        {"line amount overflow", "2024/05/20", {Row("足場", "1000000000", "1000000")}, SlipSaveStatus::Invalid,
         "売上金額の桁数が処理できる範囲を超えました。", 0, SlipCell::Suryo},
        {"slip total overflow", "2024/05/20",
         {Row("足場", "1", "900000000000000"), Row("養生", "1", "900000000000000")}, SlipSaveStatus::Invalid,
         "合計金額の桁数が処理できる範囲を超えました。\r\n保存前に修正してください。", -1, SlipCell::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SlipRow> rows = c.rows;
        const SlipSaveResult r = SaveSlip(Header({}, c.date), rows);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.issue.message, c.message);
        EXPECT_EQ(r.issue.row, c.row);
        EXPECT_EQ(r.issue.cell, c.cell);
        EXPECT_FALSE(UpdFlag_URI);
        EXPECT_EQ(Scalar("select count(*) from URIAGE"), "0");
    }
}

// A stored line whose name was emptied is never silently kept: the save
// asks, and deletes it only when told to.
TEST_F(SlipSaveTest, EmptiedNameOfAStoredLine) {
    std::vector<SlipRow> rows{Row("足場", "1", "100"), Row("養生", "1", "200")};
    ASSERT_EQ(SaveSlip(Header(), rows).status, SlipSaveStatus::Saved);
    rows[1].hinmei.clear();
    rows[1].suryo = "0";
    rows[1].tanka = "0";
    SlipSaveResult r = SaveSlip(Header("1"), rows);
    EXPECT_EQ(r.status, SlipSaveStatus::EmptiedLines);
    EXPECT_EQ(r.issue.message, kMsgAskDeleteEmptiedLines);
    EXPECT_EQ(r.issue.row, 1);
    EXPECT_EQ(r.emptied, std::vector<int>{1});
    EXPECT_EQ(Lines(), "1:1:足場:100.0000:99999 | 2:2:養生:200.0000:99999");

    r = SaveSlip(Header("1"), rows, SlipSaveOptions{true});
    ASSERT_EQ(r.status, SlipSaveStatus::Saved);
    EXPECT_EQ(Lines(), "1:1:足場:100.0000:99999");
    EXPECT_EQ(rows[1].id, "");
    EXPECT_EQ(Totals(), "100.0000/10.0000/110.0000");
}

// The totals are written in the transaction of the lines: when the header
// cannot be written, nothing of the slip is.
TEST_F(SlipSaveTest, InjectedFailureLeavesLinesAndHeaderInStep) {
    std::vector<SlipRow> rows{Row("足場", "1", "100")};
    ASSERT_EQ(SaveSlip(Header(), rows).status, SlipSaveStatus::Saved);
    UpdFlag_URI = false;
    Block("SEIKYU", "update");
    std::vector<SlipRow> more{rows[0], Row("養生", "1", "200")};
    const SlipSaveResult r = SaveSlip(Header("1"), more);
    EXPECT_EQ(r.status, SlipSaveStatus::Failed);
    EXPECT_EQ(r.issue.message, kMsgGeneralError);
    EXPECT_EQ(more[1].id, "");  // the grid keeps the row as new
    EXPECT_FALSE(UpdFlag_URI);
    QString msg;
    EXPECT_FALSE(DeleteSlipLine(sei, 1, msg));
    EXPECT_EQ(msg, kMsgGeneralError);
    EXPECT_FALSE(DeleteSlip(sei, "1", msg));
    EXPECT_EQ(msg, kMsgGeneralError);
    DropBlock();
    EXPECT_EQ(Lines(), "1:1:足場:100.0000:99999");
    EXPECT_EQ(Totals(), "100.0000/10.0000/110.0000");
}

TEST_F(SlipSaveTest, DeletesStoreTheTotals) {
    Exec("insert into SAGYO (SGY_ID, SGY_TORIKOMI_URIAGE_IKBN) values (45, 0)");
    std::vector<SlipRow> a{Row("足場", "1", "105"), Row("養生", "1", "105")};
    SlipHeader h = Header();
    h.sgyId = 45;
    h.torikomiSgyId = 45;
    ASSERT_EQ(SaveSlip(h, a).status, SlipSaveStatus::Saved);
    // the work slip is marked in the slip's own transaction
    EXPECT_EQ(Scalar("select SGY_TORIKOMI_URIAGE_IKBN from SAGYO where SGY_ID = 45"), "1");
    std::vector<SlipRow> b{Row("運搬", "1", "105")};
    ASSERT_EQ(SaveSlip(Header(), b).status, SlipSaveStatus::Saved);
    EXPECT_EQ(Totals(), "315.0000/31.0000/346.0000");  // tax once: 31.5 toward zero

    UpdFlag_URI = false;
    QString msg;
    ASSERT_TRUE(DeleteSlipLine(sei, 2, msg));
    EXPECT_TRUE(UpdFlag_URI);
    EXPECT_EQ(Totals(), "210.0000/21.0000/231.0000");
    ASSERT_TRUE(DeleteSlip(sei, "000000001", msg));
    EXPECT_EQ(Scalar("select SGY_TORIKOMI_URIAGE_IKBN from SAGYO where SGY_ID = 45"), "0");
    EXPECT_EQ(Lines(), "3:1:運搬:105.0000:99999");
    EXPECT_EQ(Totals(), "105.0000/10.0000/115.0000");
}

TEST_F(SlipSaveTest, ManualAmountsAreLeftAlone) {
    Exec(QString("update SEIKYU set SEI_MANUAL_WRITE_IKBN = 1, SEI_URIAGE_KINGAKU_GOUKEI = 7, "
                 "SEI_ZEI_KINGAKU = 1, SEI_SEIKYU_KINGAKU = 8 where SEI_ID = %1")
             .arg(sei));
    std::vector<SlipRow> rows{Row("足場", "1", "100")};
    ASSERT_EQ(SaveSlip(Header(), rows).status, SlipSaveStatus::Saved);
    EXPECT_EQ(Totals(), "7.0000/1.0000/8.0000");
}

TEST_F(SlipSaveTest, SameDateSlipsAreCounted) {
    std::vector<SlipRow> rows{Row("足場", "1", "100")};
    ASSERT_EQ(SaveSlip(Header(), rows).status, SlipSaveStatus::Saved);
    const DateTime d = *DateTime::fromYMD(2024, 5, 20);
    EXPECT_EQ(CountOtherSlipsOfDate(sei, d, "", 1, 0), 1);
    EXPECT_EQ(CountOtherSlipsOfDate(sei, d, "1", 1, 0), 0);
    EXPECT_EQ(CountOtherSlipsOfDate(sei, *DateTime::fromYMD(2024, 5, 21), "", 1, 0), 0);
}

// The invoice's total beyond the currency range: the slip is refused with
// the invoice message and nothing is written.
TEST_F(SlipSaveTest, InvoiceTotalOverflowWritesNothing) {
    std::vector<SlipRow> rows{Row("足場", "1", "800000000000000")};
    ASSERT_EQ(SaveSlip(Header(), rows).status, SlipSaveStatus::Saved);
    std::vector<SlipRow> more{Row("養生", "1", "800000000000000")};
    const SlipSaveResult r = SaveSlip(Header(), more);
    EXPECT_EQ(r.status, SlipSaveStatus::Invalid);
    EXPECT_EQ(r.issue.message, "請求金額の桁数が処理できる範囲を超えました。\r\n保存前に修正してください。");
    EXPECT_EQ(Scalar("select count(*) from URIAGE"), "1");
    EXPECT_EQ(Totals(), "800000000000000.0000/80000000000000.0000/880000000000000.0000");
}

// Another machine is saving a slip of another invoice: its numbering gate
// holds this save until it has finished, then the next code is taken.
TEST_F(SlipSaveTest, TwoMachinesNeverGetTheSameSlipCode) {
    std::vector<SlipRow> first{Row("足場", "1", "100")};
    ASSERT_EQ(SaveSlip(Header(), first).status, SlipSaveStatus::Saved);
    const int other = NewInvoice(1, 0, 1, "202405");
    test::OtherMachine b("PC-B");
    db::Transaction bTr(&b.data()->UbraIBDatabase);
    db::Query bq(&b.data()->UbraIBDatabase, &bTr);
    bTr.start();
    bq.setSQL("update HAITA set HAI_PC_NAME = HAI_PC_NAME where HAI_PROCESS = 'Numbering' "
              "and HAI_TARGET_CODE = 'URIAGE' and HAI_PC_NAME is null");
    ASSERT_EQ(bq.execute(), 1);
    bq.setSQL(QString("insert into URIAGE (URI_SEIID, URI_ID, URI_DENPYO_CODE, URI_KINGAKU) "
                      "values (%1, 1, '000000002', 0)")
                  .arg(other)
                  .toStdString());
    bq.execute();
    std::vector<int> pauses;
    SetNewNumberRetryPause([&](int attempt) { pauses.push_back(attempt); });
    std::vector<SlipRow> rows{Row("養生", "1", "200")};
    SlipSaveResult r;
    {
        test::CommitLater bFinishes(bTr, std::chrono::milliseconds(200));
        r = SaveSlip(Header(), rows);
    }
    SetNewNumberRetryPause(nullptr);
    ASSERT_EQ(r.status, SlipSaveStatus::Saved);
    EXPECT_TRUE(pauses.empty());  // the gate was waited for, not tried again after a pause
    EXPECT_EQ(r.code, "000000003");
    EXPECT_EQ(Scalar("select count(distinct URI_SEIID) from URIAGE group by URI_DENPYO_CODE order by 1 desc rows 1"),
              "1");
}

// Another connection commits the slip code and line this save is about to
// write, after the save read its numbers and without waiting for the
// numbering gate (a trigger's own committed transaction stands in for it):
// the save's insert collides, and the save tries again with the following
// code instead of giving up.
TEST_F(SlipSaveTest, ACollisionAtTheFirstTryIsTriedAgainWithTheFollowingCode) {
    std::vector<SlipRow> first{Row("足場", "1", "100")};
    ASSERT_EQ(SaveSlip(Header(), first).status, SlipSaveStatus::Saved);
    Exec("create sequence G_COLLIDE");
    Exec("create trigger TR_COLLIDE for URIAGE before insert position 0 as begin"
         " if (gen_id(G_COLLIDE, 1) = 1) then in autonomous transaction do"
         " insert into URIAGE (URI_SEIID, URI_ID, URI_DENPYO_CODE, URI_KINGAKU)"
         " values (new.URI_SEIID, new.URI_ID, new.URI_DENPYO_CODE, 0); end");
    UBRAData->Reconnect();
    std::vector<int> pauses;
    SetNewNumberRetryPause([&](int attempt) { pauses.push_back(attempt); });
    std::vector<SlipRow> rows{Row("養生", "1", "200")};
    const SlipSaveResult r = SaveSlip(Header(), rows);
    SetNewNumberRetryPause(nullptr);
    UBRAData->Reconnect();
    Exec("drop trigger TR_COLLIDE");
    Exec("drop sequence G_COLLIDE");
    ASSERT_EQ(r.status, SlipSaveStatus::Saved) << r.issue.message.toStdString();
    EXPECT_EQ(pauses, std::vector<int>{1});
    EXPECT_EQ(r.code, "000000003");
    // Line 2 with code 2 is the other connection's; this save wrote line 3 with code 3.
    EXPECT_EQ(Scalar(QString("select list(r, ' ') from (select URI_ID || ':' || URI_DENPYO_CODE as r from URIAGE"
                             " where URI_SEIID = %1 order by URI_ID)")
                         .arg(sei)),
              "1:000000001 2:000000002 3:000000003");
    EXPECT_EQ(Scalar(QString("select URI_HINMEI from URIAGE where URI_SEIID = %1 and URI_ID = 3").arg(sei)), "養生");
}

// The work-slip mark belongs to the slip's transaction: when it cannot be
// written, neither the lines nor the totals are; a slip delete that cannot
// reset it changes nothing either.
TEST_F(SlipSaveTest, WorkSlipMarkFailureChangesNothing) {
    Exec("insert into SAGYO (SGY_ID, SGY_TORIKOMI_URIAGE_IKBN) values (45, 0)");
    Block("SAGYO", "update");
    std::vector<SlipRow> rows{Row("足場", "1", "100")};
    SlipHeader h = Header();
    h.sgyId = 45;
    h.torikomiSgyId = 45;
    const SlipSaveResult r = SaveSlip(h, rows);
    EXPECT_EQ(r.status, SlipSaveStatus::Failed);
    EXPECT_EQ(r.issue.message, kMsgGeneralError);
    EXPECT_EQ(Scalar("select count(*) from URIAGE"), "0");
    EXPECT_EQ(Totals(), "0.0000/0.0000/0.0000");
    DropBlock();

    ASSERT_EQ(SaveSlip(h, rows).status, SlipSaveStatus::Saved);
    EXPECT_EQ(Scalar("select SGY_TORIKOMI_URIAGE_IKBN from SAGYO where SGY_ID = 45"), "1");
    Block("SAGYO", "update");
    QString msg;
    EXPECT_FALSE(DeleteSlip(sei, "1", msg));
    EXPECT_EQ(msg, kMsgGeneralError);
    DropBlock();
    EXPECT_EQ(Lines(), "1:1:足場:100.0000:99999");
    EXPECT_EQ(Scalar("select SGY_TORIKOMI_URIAGE_IKBN from SAGYO where SGY_ID = 45"), "1");
}
