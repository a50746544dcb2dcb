// The work sheet and the support request letter on fixture rows inserted
// with plain SQL: the pages drawn for the ticked workers, a job with three
// earlier slips (and a fourth that is left out), the company block, the
// vanished slip, and the list of drawn sheets.
//
// DOVRA_UPDATE_GOLDEN=1 rewrites the golden files (look at the diff).
#include "core/Messages.h"
#include "platform/print/PageDump.h"
#include "printing/Print_SagyoIraiSheet.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/PrintPageTexts.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

using namespace dovra;
using test::ExpectGolden;
using test::TextAt;
using test::Texts;
using test::FindText;
using test::WorkerRow;

namespace {

using test::fixed;
class Print_SagyoIraiSheet : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        Exec("UPDATE OR INSERT INTO SYSTEM_INFO (SI_ID, SI_CORP_NAME, SI_CORP_DAIHYO, SI_POSTNO, SI_ADS, SI_ADS2, "
             "SI_TEL, SI_FAX) VALUES (1, '株式会社ドヴラ建設', '代表取締役　田中一郎', '060-0001', "
             "'札幌市中央区北1条西1丁目', '第一ビル3階', '011-111-1111', '011-111-2222') MATCHING (SI_ID)");
        Exec("INSERT INTO MASTER_KOUJI (KM_ID, KM_CODE, KM_NAME, KM_SEKOUSYA_NAME, KM_ADS1, KM_ADS2, KM_TEL, KM_FAX, "
             "KM_ADS1_GENBA, KM_ADS2_GENBA) VALUES (3, '3', '市民会館改修工事', '北工務店', '札幌市北区', "
             "'北10条西4丁目', '011-700-0001', '011-700-0002', '札幌市北区', '北11条西4丁目')");
        Exec("INSERT INTO MASTER_SUPPLIER (SM_ID, SM_CODE, SM_NAME, SM_FAX) VALUES "
             "(1, '1', '山田太郎', '011-222-3333')");
        Exec("INSERT INTO MASTER_SUPPLIER (SM_ID, SM_CODE, SM_NAME, SM_FAX) VALUES "
             "(2, '2', '株式会社鈴木工業', '011-444-5555')");
        Exec("INSERT INTO MASTER_SUPPLIER (SM_ID, SM_CODE, SM_NAME, SM_FAX) VALUES "
             "(4, '4', '佐藤花子', '')");
        // The day's slip and four earlier slips of the same job.
        Slip(10, "2025-04-14", "3階東側会議室", "天井ボード張り", "08:00", "17:00");
        Slip(11, "2025-04-11", "3階西側", "軽量鉄骨下地", "08:00", "17:00");
        Slip(12, "2025-04-09", "2階廊下", "墨出し", "", "");
        Slip(13, "2025-04-07", "1階ホール", "資材搬入", "", "");
        Slip(14, "2025-04-02", "屋上", "養生", "", "");
        for (int id : {10, 11, 12, 13, 14}) Worker(id, 1, 1);
        Worker(10, 2, 2);
        Worker(11, 4, 2);
    }
    void Slip(int id, const char* ymd, const char* kasyo, const char* naiyo, const char* from, const char* to) {
        Exec(QStringLiteral("INSERT INTO SAGYO (SGY_ID, SGY_DENPYO_CODE, SGY_SAGYO_YMD, SGY_KMID, SGY_KASYO, "
                            "SGY_NAIYO, SGY_JIKAN_FROM, SGY_JIKAN_TO, SGY_SYURUI, SGY_DOCUMENT, SGY_ATTENTION) "
                            "VALUES (%1, '%1', '%2', 3, '%3', '%4', '%5', '%6', '手元作業', '作業日報', "
                            "'ヘルメット着用')")
                 .arg(id)
                 .arg(ymd, kasyo, naiyo, from, to));
    }
    void Worker(int sgy, int sm, int sort) {
        Exec(QStringLiteral("INSERT INTO SAGYO_SUPPLIER (SGYS_SGYID, SGYS_SMID, SGYS_SORT) VALUES (%1, %2, %3)")
                 .arg(sgy)
                 .arg(sm)
                 .arg(sort));
    }
};

}  // namespace

TEST_F(Print_SagyoIraiSheet, WorkSheetWithThreeEarlierDaysAndRequestLetter) {
    const TPrintRequest request = SagyoSheetRequest(
        {WorkerRow(10, 1, "社員", "朝礼に参加してください"), WorkerRow(10, 2, "協力会社", "2名でお願いします")},
        "2025/04/14");
    PrintCanvas prev(&fixed);
    ASSERT_TRUE(PrintSagyoIraiSheet(prev, request));
    ASSERT_EQ(prev.pageCount(), 2);
    EXPECT_TRUE(prev.shown());
    EXPECT_EQ(prev.document().pages[0].orientation, PaperOrientation::Portrait);
    ExpectGolden("sagyo_sheet.txt", DumpPage(prev.document().pages[0], 1, 2));
    ExpectGolden("sagyo_letter.txt", DumpPage(prev.document().pages[1], 2, 2));

    const PrintPage& sheet = prev.document().pages[0];
    EXPECT_EQ(FindText(sheet, "作 業 シ ー ト").height, 70);
    EXPECT_EQ(FindText(sheet, "作業日時：").y, 350);
    EXPECT_EQ(FindText(sheet, "2025　年　04　月　14　日　（ 月 ）  08:00～17:00"),
              (TextAt{515, 340, 50, "2025　年　04　月　14　日　（ 月 ）  08:00～17:00"}));
    // The three latest earlier days, newest first; the fourth (04/02) is left out.
    struct Hist {
        QString date, kasyo, workers;
        int y;
    } hist[] = {
        {"04/11(金)", "3階西側", "山田太郎／佐藤花子", 2180},
        {"04/09(水)", "2階廊下", "山田太郎", 2430},
        {"04/07(月)", "1階ホール", "山田太郎", 2680},
    };
    for (const Hist& h : hist) {
        EXPECT_EQ(FindText(sheet, h.date).y, h.y) << h.date.toStdString();
        EXPECT_EQ(FindText(sheet, h.kasyo), (TextAt{385, h.y - 100, 35, h.kasyo}));
    }
    QList<TextAt> workers;
    for (const TextAt& t : Texts(sheet))
        if (t.x == 1485 && t.y > 2070) workers << t;
    EXPECT_EQ(workers, (QList<TextAt>{{1485, 2080, 35, "山田太郎／佐藤花子"},
                                      {1485, 2330, 35, "山田太郎"},
                                      {1485, 2580, 35, "山田太郎"}}));
    EXPECT_EQ(FindText(sheet, "04/02(水)").y, -1);
    EXPECT_EQ(FindText(sheet, "Fax: 011-222-3333 (山田太郎 様)").x, 150);

    const PrintPage& letter = prev.document().pages[1];
    EXPECT_EQ(FindText(letter, "応 援 依 頼 書").height, 70);
    EXPECT_EQ(FindText(letter, "株式会社鈴木工業"), (TextAt{150, 335, 50, "株式会社鈴木工業"}));
    EXPECT_EQ(FindText(letter, "作業日報").x, 515);  // the papers to hand in: letter only
    EXPECT_EQ(FindText(sheet, "作業日報").x, -1);
    EXPECT_EQ(FindText(letter, "履 歴：").x, -1);
    EXPECT_EQ(FindText(letter, "〒060-0001").x, 1370);
    EXPECT_EQ(FindText(letter, "TEL：011-111-1111").y, 505);
    EXPECT_EQ(FindText(letter, "FAX：011-111-2222").y, 550);

    const TSagyoSheetResult& result = LastSagyoSheetResult();
    EXPECT_TRUE(result.shown);
    EXPECT_EQ(result.drawn, (QList<TSagyoSheetKey>{{10, 1}, {10, 2}}));
    EXPECT_TRUE(result.skipped.isEmpty());
}

TEST_F(Print_SagyoIraiSheet, VanishedSlipIsSkippedNeverDrawnFromOtherData) {
    Exec("DELETE FROM SAGYO_SUPPLIER WHERE SGYS_SGYID = 11");
    Exec("DELETE FROM SAGYO WHERE SGY_ID = 11");
    const TPrintRequest request = SagyoSheetRequest(
        {WorkerRow(10, 1, "社員"), WorkerRow(11, 4, "社員"), WorkerRow(10, 2, "協力会社")}, "2025/04/14");
    PrintCanvas prev(&fixed);
    ASSERT_TRUE(PrintSagyoIraiSheet(prev, request));
    ASSERT_EQ(prev.pageCount(), 2);
    for (const PrintPage& page : prev.document().pages) EXPECT_EQ(FindText(page, "Fax: ").x, -1);
    const TSagyoSheetResult& result = LastSagyoSheetResult();
    EXPECT_EQ(result.drawn, (QList<TSagyoSheetKey>{{10, 1}, {10, 2}}));
    EXPECT_EQ(result.skipped, (QList<TSagyoSheetKey>{{11, 4}}));

    // Every ticked slip gone: nothing drawn, nothing shown, nothing to mark.
    PrintCanvas none(&fixed);
    EXPECT_FALSE(PrintSagyoIraiSheet(none, SagyoSheetRequest({WorkerRow(11, 4, "社員")}, "2025/04/14")));
    EXPECT_FALSE(none.shown());
    EXPECT_EQ(none.pageCount(), 0);
    EXPECT_TRUE(LastSagyoSheetResult().drawn.isEmpty());
    EXPECT_EQ(LastSagyoSheetResult().skipped.size(), 1);
}

TEST_F(Print_SagyoIraiSheet, DrawingFailureMarksNothing) {
    // A measurer that fails in the middle of the first page.
    struct FailingMeasurer : FixedMeasurer {
        int textWidth(const PrintFont& font, const QString& text) const override {
            if (text == QStringLiteral("コメント：")) throw std::runtime_error("font missing");
            return FixedMeasurer::textWidth(font, text);
        }
    } failing;
    const TPrintRequest request = SagyoSheetRequest({WorkerRow(10, 1, "社員")}, "2025/04/14");
    PrintCanvas prev(&failing);
    EXPECT_THROW(PrintSagyoIraiSheet(prev, request), std::runtime_error);
    EXPECT_FALSE(prev.inDocument());
    EXPECT_FALSE(prev.shown());
    EXPECT_TRUE(LastSagyoSheetResult().drawn.isEmpty());
    EXPECT_FALSE(LastSagyoSheetResult().shown);
}

TEST_F(Print_SagyoIraiSheet, JobWithoutEarlierSlipsPrintsAnEmptyHistory) {
    const TPrintRequest request = SagyoSheetRequest({WorkerRow(14, 1, "社員")}, "2025/04/02");
    PrintCanvas prev(&fixed);
    ASSERT_TRUE(PrintSagyoIraiSheet(prev, request));
    const PrintPage& page = prev.document().pages[0];
    EXPECT_EQ(FindText(page, "作 業 日").y, 2020);
    EXPECT_EQ(FindText(page, "作 業 者").y, 2020);
    for (const TextAt& t : Texts(page)) EXPECT_LT(t.y, 2070) << t;
}

TEST(Print_SagyoIraiSheetParts, CompanyLinesSkipEmptyTexts) {
    struct Case {
        TSagyoSheetCompany c;
        QStringList lines;
    } cases[] = {
        {{"ドヴラ建設", "", "060-0001", "札幌市", "", "011-1", "011-2"},
         {"ドヴラ建設", "〒060-0001", "札幌市", "TEL：011-1", "FAX：011-2"}},
        {{"ドヴラ建設", "田中", "〒060-0001", "札幌市", "2階", "", ""},
         {"ドヴラ建設", "田中", "〒060-0001", "札幌市", "2階"}},
        {{"", "", "", "", "", "", ""}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SagyoSheetCompanyLines(c.c), c.lines);
}

TEST(Print_SagyoIraiSheetParts, LongNamesAndWorkerListHeights) {
    TSagyoSheetData data;
    TSagyoSheetPage letter;
    letter.kind = 1;
    letter.smName = QStringLiteral("株式会社あいうえおかきくけこ建設工業北海道");  // 21 characters
    TSagyoSheetPage sheet;
    sheet.kind = 2;
    sheet.history << TSagyoSheetPage::History{*DateTime::fromYMD(2025, 4, 1), "", "", QString(70, QChar(u'名'))};
    data.pages = {letter, sheet};
    PrintCanvas prev(&fixed);
    const TSagyoSheetResult r = DrawSagyoSheets(prev, data);
    EXPECT_TRUE(r.shown);
    EXPECT_EQ(FindText(prev.document().pages[0], "株式会社あいうえおかきくけこ建"), (TextAt{150, 280, 50, "株式会社あいうえおかきくけこ建"}));
    EXPECT_EQ(FindText(prev.document().pages[0], "設工業北海道"), (TextAt{150, 335, 50, "設工業北海道"}));
    int workerHeight = 0;
    for (const PrintOp& op : prev.document().pages[1].ops)
        if (op.kind == PrintOpKind::Text && op.x1 == 1485) workerHeight = op.font.height;
    EXPECT_EQ(workerHeight, 30);
}

TEST(Print_SagyoIraiSheetParts, LongTextsAreDrawnWholeInsideTheirBoxes) {
    // Full-width characters without line-break rules, so that the rows are
    // exact: a box of 1500 holds 42 of them at height 35.
    auto longText = [](int n) {
        const QString base = QStringLiteral("北側階段室天井壁既存仕上撤去後搬入通用口養生範囲添付図面通");
        QString t;
        while (t.size() < n) t += base;
        return t.left(n);
    };
    using Field = QString TSagyoSheetPage::*;
    struct Case {
        const char* box;
        int kind;  // 1 letter, 2 work sheet
        Field field;
        int length;
        int x, top, bottom;  // the text's box
        int height;          // the height the text is drawn at
        int rows;
    } cases[] = {
        {"施工会社", 1, &TSagyoSheetPage::kmSekousya, 100, 515, 1560, 1640, 30, 2},
        {"作業場所", 1, &TSagyoSheetPage::kasyo, 42, 515, 1710, 1790, 35, 1},
        {"作業場所", 1, &TSagyoSheetPage::kasyo, 70, 515, 1710, 1790, 33, 2},
        {"作業場所", 1, &TSagyoSheetPage::kasyo, 200, 515, 1710, 1790, 20, 3},
        {"作業内容", 1, &TSagyoSheetPage::naiyo, 200, 515, 1860, 1990, 30, 4},
        {"作業方法", 1, &TSagyoSheetPage::syurui, 20, 515, 2060, 2140, 35, 1},
        {"作業方法", 1, &TSagyoSheetPage::syurui, 50, 515, 2060, 2140, 33, 2},
        {"提出書類", 1, &TSagyoSheetPage::document, 100, 515, 2210, 2290, 30, 2},
        {"注意事項", 1, &TSagyoSheetPage::attention, 200, 515, 2360, 2490, 30, 4},
        {"コメント", 1, &TSagyoSheetPage::comment, 200, 500, 850, 1000, 30, 4},
        {"作業場所", 2, &TSagyoSheetPage::kasyo, 70, 515, 1310, 1390, 33, 2},
        {"施工会社", 2, &TSagyoSheetPage::kmSekousya, 100, 515, 1160, 1240, 30, 2},
        {"コメント", 2, &TSagyoSheetPage::comment, 200, 500, 450, 600, 30, 4},
    };
    for (const Case& c : cases) {
        TSagyoSheetData data;
        TSagyoSheetPage page;
        page.kind = c.kind;
        page.*c.field = longText(c.length);
        data.pages = {page};
        PrintCanvas prev(&fixed);
        ASSERT_TRUE(DrawSagyoSheets(prev, data).shown);
        QString drawn;
        int rows = 0;
        for (const TextAt& t : Texts(prev.document().pages[0])) {
            if (t.x != c.x || t.y < c.top || t.y > c.bottom) continue;
            drawn += t.text;
            ++rows;
            EXPECT_EQ(t.height, c.height) << c.box << " " << c.length;
            EXPECT_LE(t.y + t.height, c.bottom) << c.box << " " << c.length;
        }
        EXPECT_EQ(drawn, longText(c.length)) << c.box << " " << c.length;
        EXPECT_EQ(rows, c.rows) << c.box << " " << c.length;
    }

    // The history of the work sheet: the place of an earlier slip and a long
    // worker list (drawn from 30, their height for 61 to 90 characters).
    struct HistoryCase {
        const char* cell;
        QString place, workers;
        int x, height, rows;
    } history[] = {
        {"作 業 場 所", longText(70), {}, 385, 34, 5},
        {"作 業 者", {}, longText(70), 1485, 30, 5},
        {"作 業 者", {}, longText(90), 1485, 29, 5},
    };
    for (const HistoryCase& h : history) {
        TSagyoSheetData data;
        TSagyoSheetPage page;
        page.kind = 2;
        page.history << TSagyoSheetPage::History{*DateTime::fromYMD(2025, 4, 1), h.place, {}, h.workers};
        data.pages = {page};
        PrintCanvas prev(&fixed);
        ASSERT_TRUE(DrawSagyoSheets(prev, data).shown);
        QString drawn;
        int rows = 0;
        for (const TextAt& t : Texts(prev.document().pages[0])) {
            if (t.x != h.x || t.y < 2080) continue;
            drawn += t.text;
            ++rows;
            EXPECT_EQ(t.height, h.height) << h.cell;
            EXPECT_LE(t.y + t.height, 2310) << h.cell;
        }
        EXPECT_EQ(drawn, h.place + h.workers) << h.cell;
        EXPECT_EQ(rows, h.rows) << h.cell;
    }
}
