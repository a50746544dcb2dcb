#include "core/MessageTexts.h"
#include "core/UBRA_Common.h"
#include "tests/payments/PaymentFixture.h"

using namespace dovra;

namespace {

class PaySlipSaveTest : public test::PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        shr = NewNotice(12, "202405");
        Exec("insert into SAGYO (SGY_ID, SGY_KMID) values (40, 7)");
        Exec("insert into SAGYO_SUPPLIER (SGYS_SGYID, SGYS_SMID, SGYS_SORT, SGYS_TORIKOMI_MEISAI_IKBN) "
             "values (40, 12, 1, 0)");
        Exec("insert into SAGYO_SUPPLIER (SGYS_SGYID, SGYS_SMID, SGYS_SORT, SGYS_TORIKOMI_MEISAI_IKBN) "
             "values (40, 13, 2, 0)");
    }
    PaySlipHeader Header(const QString& code = {}, const QString& date = "2024/05/20", int notice = 0) {
        PaySlipHeader h;
        h.shrId = notice ? notice : shr;
        h.smId = 12;
        h.code = code;
        h.dateText = date;
        return h;
    }
    QString Lines(int notice = 0) {
        return Scalar(QString("select list(r, ' | ') from (select MEI_ID || ':' || MEI_SORT || ':' || MEI_HINMEI || "
                              "':' || MEI_KINGAKU || ':' || MEI_KMID || ':' || MEI_SHRKID || ':' || MEI_GMCODE || "
                              "':' || MEI_SGYID as r from MEISAI where MEI_SHRID = %1 order by MEI_ID)")
                          .arg(notice ? notice : shr));
    }
    QString Links() {
        return Scalar("select list(r, ' | ') from (select SHRK_ID || ':' || SHRK_KMID || ':' || "
                      "extract(day from SHRK_MEISAI_YMD) || ':' || SHRK_SGYID as r from SHIHARAI_KOUJI order by 1)");
    }
    QString Totals() {
        return Scalar(QString("select SHR_MEISAI_KINGAKU_GOUKEI || '/' || SHR_ZEI_KINGAKU || '/' || "
                              "SHR_SHIHARAI_KINGAKU from SHIHARAI where SHR_ID = %1")
                          .arg(shr));
    }
    QString Marks() {
        return Scalar("select list(SGYS_SMID || '=' || SGYS_TORIKOMI_MEISAI_IKBN, ' ') from "
                      "(select * from SAGYO_SUPPLIER order by SGYS_SMID)");
    }
    int shr = 0;
};

}  // namespace

// Lines numbered after the notice's largest line ID with one 9-digit code,
// gaps in the line order where a row was skipped, link rows per job and
// date (none without a job), goods code "99999", totals stored with the lines.
TEST_F(PaySlipSaveTest, NewSlipWritesLinesLinkRowsAndTotals) {
    Exec(QString("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_DENPYO_CODE, MEI_KINGAKU, MEI_SORT, MEI_HINMEI, "
                 "MEI_GMCODE, MEI_KMID, MEI_SHRKID, MEI_SGYID) values (%1, 7, '000000041', 0, 0, '', '', 0, 0, 0)")
             .arg(shr));
    std::vector<PaySlipRow> rows{PRow("鳶工", "1.5", "333", 7, "駅前ビル改修"), PRow("", "", ""),
                                 PRow("運搬", "2", "1,000"), PRow("電工", "1", "100", 7, "駅前ビル改修")};
    rows[2].cells.gmCode = "G001";
    const SlipSaveResult r = SavePaySlip(Header(), rows);
    ASSERT_EQ(r.status, SlipSaveStatus::Saved) << r.issue.message.toStdString();
    EXPECT_EQ(r.code, "000000042");
    EXPECT_EQ(LastCode_MEI, "000000042");
    EXPECT_TRUE(UpdFlag_MEI);
    EXPECT_EQ(Lines(), "7:0::0.0000:0:0::0 | 8:1:鳶工:500.0000:7:1:99999:0 | 9:3:運搬:2000.0000:0:0:G001:0 | "
                       "10:4:電工:100.0000:7:1:99999:0");
    EXPECT_EQ(Links(), "1:7:20:0");
    EXPECT_EQ((QStringList{rows[0].cells.id, rows[1].cells.id, rows[2].cells.id, rows[3].cells.id}),
              (QStringList{"8", "", "9", "10"}));
    EXPECT_EQ(Totals(), "2600.0000/260.0000/2860.0000");
}

// Two notices with the same job and work date share one link row; a changed
// date ties the lines to the row of the new date, the old row stays.
TEST_F(PaySlipSaveTest, LinkRowsSharedAndFollowTheDate) {
    const int other = NewNotice(13, "202405");
    std::vector<PaySlipRow> a{PRow("鳶工", "1", "100", 7, "駅前ビル改修")};
    std::vector<PaySlipRow> b{PRow("電工", "1", "200", 7, "駅前ビル改修"), PRow("配線", "1", "10", 8, "市民会館")};
    ASSERT_EQ(SavePaySlip(Header(), a).status, SlipSaveStatus::Saved);
    PaySlipHeader hb = Header({}, "2024/05/20", other);
    hb.smId = 13;
    ASSERT_EQ(SavePaySlip(hb, b).status, SlipSaveStatus::Saved);
    EXPECT_EQ(Links(), "1:7:20:0 | 2:8:20:0");
    ASSERT_EQ(SavePaySlip(Header(LastCode_MEI.isEmpty() ? "1" : "1", "2024/05/21"), a).status, SlipSaveStatus::Saved);
    EXPECT_EQ(Links(), "1:7:20:0 | 2:8:20:0 | 3:7:21:0");
    EXPECT_EQ(Lines(), "1:1:鳶工:100.0000:7:3:99999:0");
}

// The work slip's row of this worker is marked in the same transaction as
// the lines; every line carries the work slip; a second save marks nothing more.
TEST_F(PaySlipSaveTest, WorkSlipMarkedWithTheLines) {
    std::vector<PaySlipRow> rows{PRow("鳶工", "1", "100", 7, "駅前ビル改修"), PRow("手入力", "1", "5")};
    PaySlipHeader h = Header();
    h.sgyId = 40;
    h.torikomiSgyId = 40;
    TorikomiID_SGY = 40;
    ASSERT_EQ(SavePaySlip(h, rows).status, SlipSaveStatus::Saved);
    EXPECT_EQ(Marks(), "12=1 13=0");
    EXPECT_EQ(TorikomiID_SGY, 0);
    EXPECT_EQ(Scalar("select count(*) from MEISAI where MEI_SGYID = 40"), "2");
}

// Any failing statement fails the whole save: no line, no link row, no
// mark, no totals; the rows keep no IDs; the general error is shown.
TEST_F(PaySlipSaveTest, InjectedFailureWritesNothing) {
    struct Case {
        const char* table;
        const char* when;
    };
    for (const Case& c : {Case{"SHIHARAI_KOUJI", "insert"}, Case{"MEISAI", "insert"},
                          Case{"SAGYO_SUPPLIER", "update"}, Case{"SHIHARAI", "update"}}) {
        SCOPED_TRACE(c.table);
        Block(c.table, c.when);
        std::vector<PaySlipRow> rows{PRow("鳶工", "1", "100", 7, "駅前ビル改修"), PRow("運搬", "1", "5")};
        PaySlipHeader h = Header();
        h.sgyId = h.torikomiSgyId = 40;
        const SlipSaveResult r = SavePaySlip(h, rows);
        DropBlock();
        EXPECT_EQ(r.status, SlipSaveStatus::Failed);
        EXPECT_EQ(r.issue.message, kMsgGeneralError);
        EXPECT_EQ(Scalar("select count(*) from MEISAI"), "0");
        EXPECT_EQ(Scalar("select count(*) from SHIHARAI_KOUJI"), "0");
        EXPECT_EQ(Marks(), "12=0 13=0");
        EXPECT_EQ(Totals(), "0.0000/0.0000/0.0000");
        EXPECT_EQ(rows[0].cells.id, "");
    }
}

// A stored line whose name was emptied: asked first, then deleted with the
// link row that only it used, in the save's transaction.
TEST_F(PaySlipSaveTest, EmptiedStoredLineAskedThenDeletedWithItsLinkRow) {
    std::vector<PaySlipRow> rows{PRow("鳶工", "1", "100", 7, "駅前ビル改修"), PRow("配線", "1", "10", 8, "市民会館")};
    ASSERT_EQ(SavePaySlip(Header(), rows).status, SlipSaveStatus::Saved);
    rows[1].cells.hinmei.clear();
    rows[1].cells.suryo = "0";
    rows[1].cells.tanka = "0";
    SlipSaveResult r = SavePaySlip(Header("1"), rows);
    EXPECT_EQ(r.status, SlipSaveStatus::EmptiedLines);
    EXPECT_EQ(r.issue.row, 1);
    EXPECT_EQ(Scalar("select count(*) from MEISAI"), "2");
    r = SavePaySlip(Header("1"), rows, SlipSaveOptions{true});
    ASSERT_EQ(r.status, SlipSaveStatus::Saved);
    EXPECT_EQ(Lines(), "1:1:鳶工:100.0000:7:1:99999:0");
    EXPECT_EQ(Links(), "1:7:20:0");
    EXPECT_EQ(rows[1].cells.id, "");
    EXPECT_EQ(Totals(), "100.0000/10.0000/110.0000");
}

TEST_F(PaySlipSaveTest, RefusalsBeforeAnyWrite) {
    struct Case {
        std::vector<PaySlipRow> rows;
        const char* date;
        SlipSaveStatus status;
        const char* message;
        int row;
    };
    const std::vector<Case> cases{
        {{PRow("", "", "")}, "2024/05/20", SlipSaveStatus::NoData, "支払データはありません。保存を中止します。", -1},
        {{PRow("鳶工", "1", "1", 99, "消えた現場")}, "2024/05/20", SlipSaveStatus::Invalid,
         "消えた現場は他のユーザーに削除されたため、保存処理を続行できません。", 0},
        {{PRow("鳶工", "1", "1")}, "    /  /  ", SlipSaveStatus::Invalid, "作業日を入力してください。", -1},
        {{PRow("鳶工", "1", "1")}, "2024/02/30", SlipSaveStatus::Invalid, "作業日が不正な値です。", -1},
        {{PRow("鳶工", "1", "1"), PRow("", "2", "0")}, "2024/05/20", SlipSaveStatus::Invalid,
         "品名が空欄では保存できません。", 1},
        {{PRow("鳶工", "x", "1")}, "2024/05/20", SlipSaveStatus::Invalid, "数量に不正な値があります。", 0},
        {{PRow("鳶工", "999999999", "1")}, "2024/05/20", SlipSaveStatus::Invalid, "数量に不正な値があります。", 0},
        {{PRow("鳶工", "1", "1a")}, "2024/05/20", SlipSaveStatus::Invalid, "単価に不正な値があります。", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<PaySlipRow> rows = c.rows;
        const SlipSaveResult r = SavePaySlip(Header({}, c.date), rows);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.issue.message, QString::fromUtf8(c.message));
        EXPECT_EQ(r.issue.row, c.row);
    }
    EXPECT_EQ(Scalar("select count(*) from MEISAI"), "0");
}

// One line deleted at once with its unused link row and the totals; a failed
// delete keeps everything and reports the error. Slip and notice deletes
// keep link rows that another notice still uses; a closed notice stays.
TEST_F(PaySlipSaveTest, DeletesKeepSharedLinkRowsAndClosedNotices) {
    const int other = NewNotice(13, "202405");
    std::vector<PaySlipRow> a{PRow("鳶工", "1", "100", 7, "駅前ビル改修"), PRow("配線", "1", "10", 8, "市民会館")};
    std::vector<PaySlipRow> b{PRow("電工", "1", "200", 7, "駅前ビル改修")};
    ASSERT_EQ(SavePaySlip(Header(), a).status, SlipSaveStatus::Saved);
    PaySlipHeader hb = Header({}, "2024/05/20", other);
    ASSERT_EQ(SavePaySlip(hb, b).status, SlipSaveStatus::Saved);

    QString msg;
    Block("MEISAI", "delete");
    EXPECT_FALSE(DeletePayLine(shr, 2, msg));
    DropBlock();
    EXPECT_EQ(msg, kMsgGeneralError);
    EXPECT_EQ(Scalar("select count(*) from MEISAI"), "3");

    EXPECT_TRUE(DeletePayLine(shr, 2, msg));
    EXPECT_EQ(Links(), "1:7:20:0");
    EXPECT_EQ(Totals(), "100.0000/10.0000/110.0000");

    EXPECT_TRUE(DeletePaySlip(shr, "1", msg));
    EXPECT_EQ(Links(), "1:7:20:0");  // the other notice still uses it
    EXPECT_EQ(Totals(), "0.0000/0.0000/0.0000");

    Exec(QString("update SHIHARAI set SHR_CLOSE_IKBN = 1 where SHR_ID = %1").arg(other));
    EXPECT_FALSE(DeleteNotice(other, true, msg));
    EXPECT_EQ(msg, "締め処理の終了しているデータは削除できません。");
    EXPECT_EQ(Scalar("select count(*) from MEISAI"), "1");
    Exec(QString("update SHIHARAI set SHR_CLOSE_IKBN = 0 where SHR_ID = %1").arg(other));
    EXPECT_TRUE(DeleteNotice(other, true, msg));
    EXPECT_EQ(Scalar("select count(*) from MEISAI"), "0");
    EXPECT_EQ(Links(), "");
    EXPECT_EQ(Scalar(QString("select count(*) from SHIHARAI where SHR_ID = %1").arg(other)), "0");
    EXPECT_FALSE(DeleteNotice(other, true, msg));
    EXPECT_EQ(msg, kMsgDeletedByOther);
}

// The period of May's notice (April 21 to May 20) against the day the April
// notices were closed: the days up to the closing run are asked about (a
// run early leaves the days after it to May, one run late asks about the
// days of May up to it); a run after May's end does not turn the period
// backwards.
TEST(PaySlipPeriod, StartAfterThePreviousClosingAndTheQuestion) {
    const DateTime s = *DateTime::fromYMD(2024, 4, 21), e = *DateTime::fromYMD(2024, 5, 20);
    struct Case {
        const char* what;
        DateTime preShime, kikanStart;
        DateTime start;
    } cases[] = {
        {"never closed", DateTime(), s, s},
        {"closed early", *DateTime::fromYMD(2024, 4, 18), s, *DateTime::fromYMD(2024, 4, 19)},
        {"closed the day before the start", *DateTime::fromYMD(2024, 4, 20), s, s},
        {"closed late", *DateTime::fromYMD(2024, 4, 25), s, *DateTime::fromYMD(2024, 4, 26)},
        {"closed on the period's last day", *DateTime::fromYMD(2024, 5, 19), s, *DateTime::fromYMD(2024, 5, 20)},
        {"closed on the period's end", *DateTime::fromYMD(2024, 5, 20), s, s},
        {"closed after the period's end", *DateTime::fromYMD(2024, 5, 25), s, s},
        {"no valid period start", *DateTime::fromYMD(2024, 4, 25), DateTime(), *DateTime::fromYMD(2024, 4, 26)},
    };
    for (const Case& c : cases) EXPECT_EQ(PaySlipPeriod(c.preShime, c.kikanStart, e).start, c.start) << c.what;

    const PayPeriod p = PaySlipPeriod(*DateTime::fromYMD(2024, 4, 18), s, e);
    EXPECT_EQ(PaySlipPeriodQuestion("2024/05/20", p), "");
    EXPECT_EQ(PaySlipPeriodQuestion("2024/04/19", p), "");
    EXPECT_EQ(PaySlipPeriodQuestion("    /  /  ", p), "");
    EXPECT_EQ(PaySlipPeriodQuestion("2024/04/18", p),
              "5 月 20 日 締日の支払書です。\r\n \r\n作業日 2024/04/18 は締切期間外です。\r\n \r\n処理を続行しますか？");
    EXPECT_NE(PaySlipPeriodQuestion("2024/05/21", p), "");
    // Closed late: the days up to the run are asked about, the days after it not.
    const PayPeriod late = PaySlipPeriod(*DateTime::fromYMD(2024, 4, 25), s, e);
    EXPECT_NE(PaySlipPeriodQuestion("2024/04/23", late), "");
    EXPECT_EQ(PaySlipPeriodQuestion("2024/04/26", late), "");
    // Closed after May's end: May's own period.
    EXPECT_EQ(PaySlipPeriodQuestion("2024/04/23", PaySlipPeriod(*DateTime::fromYMD(2024, 5, 25), s, e)), "");
}
