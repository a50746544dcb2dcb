// The job prints on fixtures, measured with the fixed measurer: the job
// ledger (reports 26 and 29), the construction records (27, 28) and the
// work-history statement. Golden dumps of a first page each, then page
// breaks, page numbers, positions and sums as tables.
//
// DOVRA_UPDATE_GOLDEN=1 rewrites the golden files (look at the diff).
#include "core/dtSystem_Info.h"
#include "platform/print/PageDump.h"
#include "printing/Print_Keirekisyo.h"
#include "jobs/Print_KoujiDaichou.h"
#include "printing/Print_KoujiJitsuseki.h"
#include "tests/jobs/KoujiFixture.h"
#include "tests/support/PrintPageTexts.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace dovra::test {
namespace {

// The texts of a page with their places (without the font heights of the
// shared helpers).
struct PlacedText {
    int x, y;
    QString text;
    bool operator==(const PlacedText&) const = default;
};
std::ostream& operator<<(std::ostream& os, const PlacedText& t) {
    return os << "(" << t.x << "," << t.y << ",\"" << t.text.toStdString() << "\")";
}
QList<PlacedText> PlacedTexts(const PrintPage& page) {
    QList<PlacedText> out;
    for (const PrintOp& op : page.ops)
        if (op.kind == PrintOpKind::Text) out << PlacedText{op.x1, op.y1, op.text};
    return out;
}
// The texts whose y lies in [y1, y2).
QList<PlacedText> TextsIn(const PrintPage& page, int y1, int y2) {
    QList<PlacedText> out;
    for (const PlacedText& t : PlacedTexts(page))
        if (t.y >= y1 && t.y < y2) out << t;
    return out;
}

class PrintKoujiTest : public KoujiFixture {
protected:
    void Job(int id, const QString& extra = {}, const QString& values = {}) {
        Exec(QStringLiteral("insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_CMID, KM_NAME, KM_JUTAKU_YMD, KM_SHANAITANTO_SMID,"
                            " KM_ADS1_GENBA, KM_ADS2_GENBA, KM_ORDER_NAME, KM_MOTOUKE_NAME, KM_SEKOUSYA_NAME, KM_H_JV_SKBN,"
                            " KM_H_SUB_SKBN, KM_H_KENCHIKU, KM_H_GIJYUTSUSHA_NAME, KM_H_CHAKOU_YM, KM_H_KANSEI_YOTEI_YM,"
                            " KM_TANTOSYA_TEL2, KM_MEMO, KM_H_KEIYAKU_YMD, KM_H_KEIYAKU_KINGAKU, KM_H_SUM_KEIYAKU_KINGAKU%2)"
                            " values (%1, '%1', 1, '市民会館改修工事%1', '2024-04-01', 7, '東京都千代田区', '1-2-3', '千代田区',"
                            " '大手建設', '山田工務店', '1', '元請', '建築一式', '鈴木一郎', '202404', '202403', '03-1111-2222',"
                            " '外壁の補修を含む', '2024-04-10', 12000000, 12000000%3)")
                 .arg(id)
                 .arg(extra, values));
    }
    void Invoice(int id, int km, const char* ymd, int amount, const char* nyuYmd, int nyu) {
        Exec(QStringLiteral("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_SEIKYU_YMD, "
                            "SEI_SEIKYU_KINGAKU, SEI_NYUKIN_YMD, SEI_NYUKIN_KINGAKU) values (%1, 1, %2, '%3', '%4', %5, %6, %7)")
                 .arg(id)
                 .arg(km)
                 .arg(QString::fromLatin1(ymd).left(4) + QString::fromLatin1(ymd).mid(5, 2), QString::fromLatin1(ymd))
                 .arg(amount)
                 .arg(nyuYmd ? QStringLiteral("'%1'").arg(QString::fromLatin1(nyuYmd)) : QStringLiteral("null"))
                 .arg(nyu));
    }
};

// ---- job ledger -------------------------------------------------------------------------

TEST_F(PrintKoujiTest, JobLedgerOfTheFormBreaksAfter14LinesWithFullPages) {
    Job(3);
    TPrintRows rows;
    for (int i = 1; i <= 19; ++i)
        rows << QStringList{QStringLiteral("2024/%1/25").arg(i % 12 + 1, 2, 10, QLatin1Char('0')), "100000",
                            "2024/06/30", "60000", "40000"};
    rows << QStringList{QStringLiteral(" 合 計"), "1900000", "", "1140000", "760000"};
    PrintCanvas prev(&fixed);
    ASSERT_TRUE(PrintKoujiDaichouFormat01(prev, Dated(KoujiDaichouRequest("3", "2024/04/01", "佐藤", rows))));
    ASSERT_EQ(prev.pageCount(), 2);
    EXPECT_TRUE(prev.shown());
    ExpectGolden("kouji_daichou.txt", DumpPage(prev.document().pages[0], 1, 2));
    // page 2: five lines and the totals line without receipt date
    struct PageCase { int texts; QString page; } pages[] = {{14 * 5, "印刷日：2025/04/01  P. 1"}, {5 * 5 + 4, "印刷日：2025/04/01  P. 2"}};
    for (int p = 0; p < 2; ++p) {
        const PrintPage& page = prev.document().pages[p];
        EXPECT_TRUE(HasText(page, pages[p].page)) << p;
        // Every page carries the job data and the table titles.
        EXPECT_TRUE(HasText(page, QStringLiteral("（3）市民会館改修工事3"))) << p;
        EXPECT_TRUE(HasText(page, QStringLiteral("社内担当者　：　佐藤"))) << p;
        EXPECT_TRUE(HasText(page, QStringLiteral("請求金額(税込)"))) << p;
        // Each table line has five texts at y 1710 + 70·n.
        EXPECT_EQ(TextsIn(page, 1780, 2740).size(), pages[p].texts) << p;
    }
    // The totals row is line 6 of page 2: its receipt date stays empty.
    const QList<PlacedText> last = TextsIn(prev.document().pages[1], 2130, 2131);
    ASSERT_EQ(last.size(), 4);
    EXPECT_EQ(last[0].text, QStringLiteral(" 合 計"));
    EXPECT_EQ(last[1].text, "1,900,000");
    EXPECT_EQ(last[1].x + fixed.textWidth(PrintFont(), "1,900,000"), 890);
    EXPECT_EQ(last[3].text, "760,000");
    EXPECT_EQ(last[3].x + fixed.textWidth(PrintFont(), "760,000"), 1940);
}

TEST_F(PrintKoujiTest, JobLedgerTextsOfTheJobData) {
    Job(4, ", KM_H_KANSEI_YM", ", ''");
    PrintCanvas prev(&fixed);
    PrintKoujiDaichouFormat01(prev, Dated(KoujiDaichouRequest("4", "", "", {{QStringLiteral("データはありません"), "", "", "", ""}})));
    const PrintPage& page = prev.document().pages[0];
    struct Case { int x, y; QString text; } cases[] = {
        {460, 610, "千代田区"},
        {460, 680, "大手建設"},
        {1060, 890, "2024/03   /     －  "},  // planned completion only
        {210, 1310, "請負代金の額"},
        {1340 - 10 * 35 / 2, 1310, "12,000,000"},
        {1340 - 10 * 35 / 2, 1590, "12,000,000"},
    };
    for (const auto& c : cases) EXPECT_TRUE(PlacedTexts(page).contains((PlacedText{c.x, c.y, c.text}))) << c.text.toStdString();
    EXPECT_TRUE(HasText(page, QStringLiteral("✔")));  // joint venture
    EXPECT_TRUE(HasText(page, QStringLiteral("元請")));
    EXPECT_TRUE(HasText(page, QStringLiteral(" / 03-1111-2222 / ")));  // contact 2: phone only
    // The empty grid's text alone, nothing else of its row.
    EXPECT_EQ(TextsIn(page, 1780, 1781).size(), 1);
}

// The job memo in its box (x 460 to 1950, y 1170 to 1240, rows of 35 at
// height 35, 42 full-width characters a row): each line of a memo typed on
// several lines starts a row of its own; a long line wraps; what passes the
// box's two rows is not printed.
TEST_F(PrintKoujiTest, JobLedgerMemoKeepsItsLines) {
    Job(4);
    const QString wall42(42, QChar(u'壁')), wall8(8, QChar(u'壁'));
    struct Case {
        const char* name;
        QString memoSql;
        QList<PlacedText> rows;
    } cases[] = {
        {"two lines (CR LF)", "'メモ1行目' || ascii_char(13) || ascii_char(10) || 'メモ2行目'",
         {{460, 1170, "メモ1行目"}, {460, 1205, "メモ2行目"}}},
        {"two lines (LF)", "'メモ1行目' || ascii_char(10) || 'メモ2行目'",
         {{460, 1170, "メモ1行目"}, {460, 1205, "メモ2行目"}}},
        {"one long line wraps as before", "'" + wall42 + wall8 + "'", {{460, 1170, wall42}, {460, 1205, wall8}}},
        {"three lines: the box has two rows",
         "'一' || ascii_char(13) || ascii_char(10) || '二' || ascii_char(13) || ascii_char(10) || '三'",
         {{460, 1170, "一"}, {460, 1205, "二"}}},
    };
    for (const Case& c : cases) {
        Exec(QStringLiteral("update MASTER_KOUJI set KM_MEMO = %1 where KM_ID = 4").arg(c.memoSql));
        PrintCanvas prev(&fixed);
        ASSERT_TRUE(PrintKoujiDaichouFormat01(prev, Dated(KoujiDaichouRequest("4", "", "", {}))));
        QList<PlacedText> memo;
        for (const PlacedText& t : TextsIn(prev.document().pages[0], 1170, 1300))
            if (t.x >= 460) memo << t;
        EXPECT_EQ(memo, c.rows) << c.name;
    }
}

TEST_F(PrintKoujiTest, JobLedgersOfTickedJobsNumberEachJobFromOne) {
    Job(1);
    Job(2);
    Job(3);
    for (int i = 0; i < 16; ++i) {
        const QByteArray day = QStringLiteral("2024-05-%1").arg(i + 1, 2, 10, QLatin1Char('0')).toLatin1();
        Invoice(100 + i, 2, day.constData(), 10000, i % 2 ? "2024-06-30" : nullptr, i % 2 ? 10000 : 0);
    }
    Invoice(200, 3, "2024-07-31", 500, nullptr, 0);
    PrintCanvas prev(&fixed);
    ASSERT_TRUE(PrintKoujiDaichouFormat02(prev, Dated(KoujiDaichouListRequest({1, 2, 3}))));
    // job 1: no invoices (1 page); job 2: 16 lines + total (2 pages); job 3: 1 line + total.
    ASSERT_EQ(prev.pageCount(), 4);
    const QStringList numbers{"P. 1", "P. 1", "P. 2", "P. 1"};
    const QStringList jobs{"（1）市民会館改修工事1", "（2）市民会館改修工事2", "（2）市民会館改修工事2", "（3）市民会館改修工事3"};
    for (int p = 0; p < 4; ++p) {
        const PrintPage& page = prev.document().pages[p];
        EXPECT_TRUE(HasText(page, QStringLiteral("印刷日：2025/04/01  ") + numbers[p])) << p;
        EXPECT_TRUE(HasText(page, jobs[p])) << p;
        EXPECT_TRUE(HasText(page, QStringLiteral("受注日　：　2024/04/01"))) << p;
        EXPECT_TRUE(HasText(page, QStringLiteral("社内担当者　：　佐藤"))) << p;
    }
    EXPECT_EQ(TextsIn(prev.document().pages[0], 1780, 2740).size(), 0);  // no invoices, no total line
    // Job 2, page 2: lines 15 and 16, then the total line "合計".
    const PrintPage& p2 = prev.document().pages[2];
    const QList<PlacedText> total = TextsIn(p2, 1710 + 70 * 3, 1710 + 70 * 3 + 1);
    ASSERT_EQ(total.size(), 4);
    EXPECT_EQ(total[0].text, QStringLiteral("合計"));
    EXPECT_EQ(total[1].text, "160,000");
    EXPECT_EQ(total[2].text, "80,000");
    EXPECT_EQ(total[3].text, "80,000");
}

TEST_F(PrintKoujiTest, JobLedgersStopAtAJobDeletedMeanwhile) {
    Job(1);
    PrintCanvas prev(&fixed);
    EXPECT_FALSE(PrintKoujiDaichouFormat02(prev, Dated(KoujiDaichouListRequest({1, 42}))));
    EXPECT_FALSE(prev.shown());
    EXPECT_FALSE(prev.inDocument());
    EXPECT_FALSE(UBRAData->UbraIBTransaction.active());
}

// ---- construction records -----------------------------------------------------------------

TPrintRows RecordRows(int n) {
    TPrintRows rows;
    for (int i = 1; i <= n; ++i)
        rows << QStringList{QString::number(i), "", "2024/04/01", "2024/05", "2024/09", QStringLiteral("倉庫新築工事%1").arg(i),
                            "山田工務店", "千代田区", "大手建設", "12,000,000", "鉄骨造2階建", "施工管理"};
    return rows;
}

TEST_F(PrintKoujiTest, RecordsFourBlocksOrNineteenRowsAPage) {
    dtSystem_Info.SI_CORP_NAME = QStringLiteral("株式会社テスト建設");
    {
        PrintCanvas prev(&fixed);
        TPrintRows rows = RecordRows(5);
        rows[4][3].clear();  // only the end of the period
        ASSERT_TRUE(PrintKoujiJitsusekiFormat01(prev, Dated(KoujiJitsusekiRequest(27, rows))));
        ASSERT_EQ(prev.pageCount(), 2);
        ExpectGolden("kouji_jitsuseki1.txt", DumpPage(prev.document().pages[0], 1, 2));
        const PrintPage& p2 = prev.document().pages[1];
        // The labels of all four blocks on page 2 too; one job in block 1.
        int labels = 0;
        for (const PlacedText& t : PlacedTexts(p2)) labels += t.text == QStringLiteral("工      事      名");
        EXPECT_EQ(labels, 4);
        EXPECT_TRUE(PlacedTexts(p2).contains((PlacedText{620, 350 + 130, QStringLiteral("　～　2024/09")})));
        EXPECT_TRUE(HasText(p2, QStringLiteral(" P. 2")));
        EXPECT_FALSE(HasText(p2, QStringLiteral("倉庫新築工事4")));
    }
    {
        PrintCanvas prev(&fixed);
        ASSERT_TRUE(PrintKoujiJitsusekiFormat02(prev, Dated(KoujiJitsusekiRequest(28, RecordRows(20)))));
        ASSERT_EQ(prev.pageCount(), 2);
        ExpectGolden("kouji_jitsuseki2.txt", DumpPage(prev.document().pages[0], 1, 2));
        // Row 19 on page 1 at y 360 + 120·19; the 20th job alone on page 2, row 1.
        EXPECT_TRUE(PlacedTexts(prev.document().pages[0]).contains((PlacedText{410, 360 + 120 * 19, "倉庫新築工事19"})));
        EXPECT_TRUE(PlacedTexts(prev.document().pages[1]).contains((PlacedText{410, 480, "倉庫新築工事20"})));
        EXPECT_TRUE(HasText(prev.document().pages[1], QStringLiteral("工 事 実　績")));
    }
}

// ---- work-history statement --------------------------------------------------------------

QStringList StatementRow(int no, const QString& sub, qint64 amount, qint64 uchi, const QString& kansei) {
    QStringList c;
    for (int i = 0; i < 22; ++i) c << QString();
    c[0] = QString::number(no);
    c[1] = "D";
    c[2] = "";
    c[3] = QString::number(no);
    c[4] = QStringLiteral("注文者%1").arg(no);
    c[5] = sub;
    c[7] = QStringLiteral("工事%1").arg(no);
    c[8] = QStringLiteral("東京都");
    c[9] = QStringLiteral("千代田区");
    c[10] = QStringLiteral("鈴木一郎");
    c[11] = QStringLiteral("レ");
    c[13] = QString::number(amount);
    c[15] = QString::number(uchi);
    c[18] = "202404";
    c[19] = "202503";
    c[20] = kansei;
    c[21] = kansei;
    return c;
}
QStringList HeadingRow() {
    QStringList c;
    for (int i = 0; i < 22; ++i) c << QString();
    c[1] = "T";
    c[4] = QStringLiteral("(主な未成工事)");
    return c;
}

TEST_F(PrintKoujiTest, StatementCountsAndSumsAsTheFormAsks) {
    struct Case {
        bool kanseiOnly, motoukeOnly;
        KeirekiSums expected;
    } cases[] = {
        {true, true, {2, 3000, 100, 1000, 100}},   // completed only; 元請 sums of 元請 works
        {false, true, {3, 3500, 100, 1000, 100}},  // uncompleted counted too
        {true, false, {2, 3000, 100, 3000, 100}},  // 元請 sums equal the full sums
    };
    const QList<QStringList> lines{StatementRow(1, "元請", 1000, 100, "202503"), StatementRow(2, "下請", 2000, 0, "202502"),
                                   HeadingRow(), StatementRow(3, "下請", 500, 0, "")};
    for (const auto& c : cases) {
        KeirekiSums s;
        for (const QStringList& l : lines) KeirekiCount(s, l, c.kanseiOnly, c.motoukeOnly);
        EXPECT_EQ(QList<qint64>({s.count, s.amount, s.uchi, s.motoAmount, s.motoUchi}),
                  QList<qint64>({c.expected.count, c.expected.amount, c.expected.uchi, c.expected.motoAmount,
                                 c.expected.motoUchi}))
            << c.kanseiOnly << c.motoukeOnly;
    }
}

TEST_F(PrintKoujiTest, StatementThirteenWorksAPageGrandTotalOnTheLast) {
    for (int n : {13, 14}) {
        TPrintRows rows;
        for (int i = 1; i <= n; ++i) rows << StatementRow(i, i % 3 ? "元請" : "下請", 1000 * i, 10, "202503");
        rows[0][7] = QStringLiteral("[別途]工事");  // "[" is printed full width
        PrintCanvas prev(&fixed);
        ASSERT_TRUE(PrintKeirekisyo(prev, Dated(KeirekisyoRequest(rows, "建築一式", true, "PC", true, true))));
        const int pages = n == 13 ? 1 : 2;
        ASSERT_EQ(prev.pageCount(), pages) << n;
        EXPECT_EQ(prev.document().pages[0].orientation, PaperOrientation::Landscape);
        if (n == 14) ExpectGolden("keirekisyo.txt", DumpPage(prev.document().pages[0], 1, 2));
        const PrintPage& first = prev.document().pages[0];
        EXPECT_TRUE(HasText(first, QStringLiteral("［別途]工事"))) << n;
        EXPECT_TRUE(HasText(first, QStringLiteral("建築一式"))) << n;
        EXPECT_TRUE(HasText(first, QStringLiteral("令和"))) << n;
        // Page 1's subtotal: 13 works, 91,000 thousand yen; 元請 works 1,2,4,5,7,8,10,11,13.
        const QList<PlacedText> sub = TextsIn(first, 1730, 1850);
        QStringList subTexts;
        for (const PlacedText& t : sub) subTexts << t.text;
        EXPECT_TRUE(subTexts.contains("13")) << n;
        EXPECT_TRUE(subTexts.contains("91,000")) << n;
        EXPECT_TRUE(subTexts.contains("61,000")) << n;  // 91,000 − 3,000 − 6,000 − 9,000 − 12,000
        EXPECT_TRUE(subTexts.contains("130")) << n;
        // The grand total row: filled on the last page only.
        QStringList totalTexts;
        for (const PlacedText& t : TextsIn(prev.document().pages[pages - 1], 1850, 1970)) totalTexts << t.text;
        EXPECT_TRUE(totalTexts.contains(n == 13 ? "91,000" : "105,000")) << n;
        if (n == 14) {
            QStringList page1Total;
            for (const PlacedText& t : TextsIn(first, 1850, 1970)) page1Total << t.text;
            EXPECT_FALSE(page1Total.contains("91,000"));
            EXPECT_FALSE(page1Total.contains("105,000"));
        }
    }
}

TEST_F(PrintKoujiTest, StatementDatesInEraForm) {
    TPrintRows rows{StatementRow(1, "元請", 1000, 0, "202503"), StatementRow(2, "下請", 500, 0, "")};
    rows[1][18].clear();  // no start month: the era of the print date, no year or month
    PrintCanvas prev(&fixed);
    PrintKeirekisyo(prev, Dated(KeirekisyoRequest(rows, "建築一式", false, "", true, true)));
    const PrintPage& page = prev.document().pages[0];
    // Line 1: start 令和6年04月, completion 令和7年03月; line 2 completes in its planned month.
    QStringList line1, line2;
    for (const PlacedText& t : TextsIn(page, 560, 560 + 90)) if (t.x >= 2300) line1 << t.text;
    for (const PlacedText& t : TextsIn(page, 560 + 90, 560 + 180)) if (t.x >= 2300) line2 << t.text;
    EXPECT_EQ(line1, (QStringList{"年", "月", "年", "月", "令和", "6", "04", "令和", "7", "03"}));
    EXPECT_EQ(line2, (QStringList{"年", "月", "年", "月", "令和", "令和", "7", "03"}));
}

}  // namespace
}  // namespace dovra::test
