#include "billing/SeikyuJobOrder.h"
#include "billing/SeikyuLines.h"
#include "billing/SeikyuList.h"
#include "core/VTFunc.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/TempDir.h"

#include <QFile>
#include <QStringDecoder>

using namespace dovra;

namespace {

// A fixture month: May 2024 with four invoices (one closed, one of a job,
// one split part), June with one, April with one.
class SeikyuListTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        AddCustomer(1, "山田建設", "ヤマダ");
        AddCustomer(2, "川口工務店", "カワグチ");
        AddJob(7, 1, "駅前ビル改修", "エキマエ");
        a = NewInvoice(1, 0, 1, "202405", "99");
        b = NewInvoice(2, 0, 1, "202405", "20");
        c = NewInvoice(1, 7, 2, "202405", "99");
        d = NewInvoice(1, 0, 1, "202406", "99");
        e = NewInvoice(2, 0, 1, "202404", "05");
        Exec(QString("update SEIKYU set SEI_SEIKYU_KINGAKU = 1100, SEI_MEMO = 'A' || ascii_char(13) || ascii_char(10) "
                     "|| '棟' where SEI_ID = %1").arg(a));
        Exec(QString("update SEIKYU set SEI_SEIKYU_KINGAKU = 2200.5 where SEI_ID = %1").arg(b));
        Exec(QString("update SEIKYU set SEI_SEIKYU_KINGAKU = 330, SEI_CLOSE_IKBN = 1, SEI_CODE_EDABAN = '01', "
                     "SEI_CLOSE_YMD = timestamp '2024-06-02 00:00:00' where SEI_ID = %1").arg(c));
    }
    static SeikyuListConditions May() {
        SeikyuListConditions k;
        k.fromYear = "2024";
        k.fromMonth = "5";
        return k;
    }
    static QStringList Ids(const SeikyuListResult& r) {
        QStringList ids;
        for (const QStringList& row : r.rows) ids << row[0];
        return ids;
    }
    int a = 0, b = 0, c = 0, d = 0, e = 0;
};

}  // namespace

TEST_F(SeikyuListTest, RowsOfAMonth) {
    SeikyuListConditions k = May();
    k.toYear = "2024";
    k.toMonth = "5";
    const SeikyuListResult r = LoadSeikyuList(k);
    // by month, closing day, customer kana, job kana
    ASSERT_EQ(Ids(r), (QStringList{"2", "1", "3"}));
    const QStringList& row = r.rows[1];
    ASSERT_EQ(row.size(), kSeikyuListCols);
    EXPECT_EQ(row[8], "202405 0001");
    EXPECT_EQ(row[9], "2024/05");
    EXPECT_EQ(row[10], "末日");
    EXPECT_EQ(row[11], "山田建設");
    EXPECT_EQ(row[12], "*****");
    EXPECT_EQ(row[13], "1100");
    EXPECT_EQ(row[14], "");
    EXPECT_EQ(row[15], "A棟");
    EXPECT_EQ(r.rows[0][10], "20日");
    EXPECT_EQ(r.rows[2][8], "202405 0003-01");
    EXPECT_EQ(r.rows[2][12], "駅前ビル改修");
    EXPECT_EQ(r.rows[2][1], "1");
    EXPECT_EQ(r.rows[2][14], "2024/06/02");
    EXPECT_EQ(r.footer, "請求金額合計：  3,630.5 円");
}

// The footer's total: any sum the amounts can hold is shown as a figure,
// 99,999,999,999,999 too (it was taken for the mark of a failed sum);
// only a sum past what they can hold reads 桁オーバー.
TEST_F(SeikyuListTest, FooterShowsEveryTotalThatFits) {
    const struct {
        const char* name;
        const char* aAmount;
        const char* bAmount;
        const char* footer;
    } cases[] = {
        {"fourteen nines", "99999999999999", "0", "請求金額合計：  99,999,999,999,999 円"},
        {"fourteen nines in two", "99999999999998", "1", "請求金額合計：  99,999,999,999,999 円"},
        {"past the limit", "880000000000000", "879999999999167", "請求金額合計： 桁オーバー"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Exec(QString("update SEIKYU set SEI_SEIKYU_KINGAKU = %1 where SEI_ID = %2").arg(t.aAmount).arg(a));
        Exec(QString("update SEIKYU set SEI_SEIKYU_KINGAKU = %1 where SEI_ID = %2").arg(t.bAmount).arg(b));
        Exec(QString("update SEIKYU set SEI_SEIKYU_KINGAKU = 0 where SEI_ID = %1").arg(c));
        SeikyuListConditions k = May();
        k.toYear = "2024";
        k.toMonth = "5";
        EXPECT_EQ(LoadSeikyuList(k).footer.toStdString(), t.footer);
    }
}

// Cells that repeat over rows (names, dates, months, closing days) are made
// once per value and shared: every row still shows its own.
TEST_F(SeikyuListTest, RepeatedCellsKeepEachRowsValue) {
    Exec(QString("update SEIKYU set SEI_CLOSE_YMD = timestamp '2024-06-02 09:30:00' where SEI_ID = %1").arg(a));
    Exec(QString("update SEIKYU set SEI_CLOSE_YMD = timestamp '2024-06-02 00:00:00' where SEI_ID = %1").arg(b));
    Exec(QString("update SEIKYU set SEI_CLOSE_YMD = timestamp '2024-06-03 00:00:00' where SEI_ID = %1").arg(d));
    SeikyuListConditions k;
    k.fromYear = "2024";
    k.fromMonth = "4";
    k.toYear = "2024";
    k.toMonth = "6";
    k.memos = false;
    const SeikyuListResult r = LoadSeikyuList(k);
    ASSERT_EQ(Ids(r), (QStringList{"5", "2", "1", "3", "4"}));
    struct Want { const char *month, *shimebi, *customer, *job, *closed; };
    const Want want[] = {
        {"2024/04", "05日", "川口工務店", "*****", ""},
        {"2024/05", "20日", "川口工務店", "*****", "2024/06/02"},
        {"2024/05", "末日", "山田建設", "*****", "2024/06/02"},
        {"2024/05", "末日", "山田建設", "駅前ビル改修", "2024/06/02"},
        {"2024/06", "末日", "山田建設", "*****", "2024/06/03"},
    };
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        const QStringList& row = r.rows[i];
        EXPECT_EQ(row[9], QString::fromUtf8(want[i].month));
        EXPECT_EQ(row[10], QString::fromUtf8(want[i].shimebi));
        EXPECT_EQ(row[11], QString::fromUtf8(want[i].customer));
        EXPECT_EQ(row[12], QString::fromUtf8(want[i].job));
        EXPECT_EQ(row[14], QString::fromUtf8(want[i].closed));
        EXPECT_EQ(row[16], "");  // never printed
    }
}

TEST_F(SeikyuListTest, Filters) {
    struct Case {
        const char* name;
        std::function<void(SeikyuListConditions&)> set;
        QStringList ids;
        QStringList firstPart;  // handed over first: the first month with rows of a longer period
    };
    const Case cases[] = {
        {"from month on, no end", [](auto&) {}, {"2", "1", "3", "4"}, {"2", "1", "3"}},
        {"empty from month", [](auto& k) { k.fromYear.clear(); k.fromMonth.clear(); }, {}, {}},
        {"month range", [](auto& k) { k.fromMonth = "4"; k.toYear = "2024"; k.toMonth = "5"; }, {"5", "2", "1", "3"}, {"5"}},
        {"closing day 末", [](auto& k) { k.shimebi = "末"; }, {"1", "3", "4"}, {"1", "3"}},
        {"closing day 5", [](auto& k) { k.fromMonth = "4"; k.shimebi = "5"; }, {"5"}, {"5"}},
        {"code unticked", [](auto& k) { k.codeRenban = "0002"; }, {"2", "1", "3", "4"}, {"2", "1", "3"}},
        {"code serial", [](auto& k) { k.byCode = true; k.codeRenban = "0002"; }, {"2"}, {"2"}},
        {"code branch", [](auto& k) { k.byCode = true; k.codeEdaban = "01"; }, {"3"}, {"3"}},
        {"customer", [](auto& k) { k.byCustomer = true; k.customerName = "川口"; }, {"2"}, {"2"}},
        {"job", [](auto& k) { k.byJob = true; k.jobName = "駅前"; }, {"3"}, {"3"}},
        {"memo", [](auto& k) { k.byMemo = true; k.memo = "棟"; }, {"1"}, {"1"}},
        {"no row in the first month", [](auto& k) { k.fromMonth = "4"; k.byCustomer = true; k.customerName = "山田"; },
         {"1", "3", "4"}, {}},
        {"one month", [](auto& k) { k.toYear = "2024"; k.toMonth = "5"; }, {"2", "1", "3"}, {}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        SeikyuListConditions k = May();
        cs.set(k);
        EXPECT_EQ(Ids(LoadSeikyuList(k)), cs.ids);
        // Read in two parts: the same rows in the same order.
        QStringList firstPart;
        int calls = 0;
        const SeikyuListResult parts = LoadSeikyuList(k, [&](const std::vector<QStringList>& rows) {
            ++calls;
            for (const QStringList& row : rows) firstPart << row[0];
        });
        EXPECT_EQ(Ids(parts), cs.ids);
        EXPECT_EQ(firstPart, cs.firstPart);
        EXPECT_LE(calls, 1);
    }
}

// '%', '_' and '\' typed into a filter box are text the invoice must hold,
// not LIKE wildcards: '%' in the memo box lists the invoices whose memo
// holds a '%', not every invoice. Matching stays "contains", case as typed.
TEST_F(SeikyuListTest, TypedLikeCharactersMatchThemselves) {
    AddCustomer(3, "100%商事", "イチ");
    AddCustomer(4, "丸_建設", "マル");
    AddCustomer(5, "A\\B工業", "エー");
    AddJob(8, 1, "外壁_塗装", "ガイヘキ");
    ASSERT_EQ(NewInvoice(3, 0, 1, "202405"), 6);
    ASSERT_EQ(NewInvoice(4, 0, 1, "202405"), 7);
    ASSERT_EQ(NewInvoice(5, 0, 1, "202405"), 8);
    ASSERT_EQ(NewInvoice(1, 8, 2, "202405"), 9);
    Exec(QString("update SEIKYU set SEI_MEMO = '50%引き' where SEI_ID = %1").arg(b));
    Exec(QString("update SEIKYU set SEI_MEMO = 'a_b\\c' where SEI_ID = %1").arg(d));
    Exec("update SEIKYU set SEI_MEMO = '' where SEI_ID in (6, 7)");
    // Unfiltered, May on: 20日 first, then 末日 by customer and job reading.
    ASSERT_EQ(Ids(LoadSeikyuList(May())), (QStringList{"2", "6", "8", "7", "1", "3", "9", "4"}));

    enum Box { CodeYM, CodeRenban, CodeEdaban, Customer, Job, Memo };
    struct Case {
        Box box;
        const char* text;
        QStringList ids;
    };
    const Case cases[] = {
        {Memo, "%", {"2"}},
        {Memo, "_", {"4"}},
        {Memo, "\\", {"4"}},
        {Memo, "棟", {"1"}},
        {Memo, "0%引", {"2"}},
        {Memo, "a_b", {"4"}},
        {Memo, "A%棟", {}},    // no memo holds that text
        {Memo, "5_%", {}},
        {Customer, "%", {"6"}},
        {Customer, "_", {"7"}},
        {Customer, "\\", {"8"}},
        {Customer, "山田", {"1", "3", "9", "4"}},
        {Customer, "100%商", {"6"}},
        {Customer, "1%商", {}},
        {Customer, "a\\b", {}},  // case as typed
        {Job, "_", {"9"}},
        {Job, "%", {}},
        {Job, "\\", {}},
        {Job, "駅前", {"3"}},
        {Job, "外壁_塗", {"9"}},
        {Job, "駅_ビル", {}},
        {CodeYM, "%", {}},
        {CodeYM, "_", {}},
        {CodeYM, "2024_5", {}},
        {CodeYM, "2406", {"4"}},
        {CodeRenban, "%", {}},
        {CodeRenban, "\\", {}},
        {CodeRenban, "0%", {}},
        {CodeRenban, "0002", {"2"}},
        {CodeEdaban, "_", {}},
        {CodeEdaban, "0_", {}},
        {CodeEdaban, "01", {"3"}},
    };
    for (const Case& cs : cases) {
        const QString text = QString::fromUtf8(cs.text);
        SCOPED_TRACE(std::to_string(int(cs.box)) + " " + cs.text);
        SeikyuListConditions k = May();
        switch (cs.box) {
        case CodeYM: k.byCode = true; k.codeYM = text; break;
        case CodeRenban: k.byCode = true; k.codeRenban = text; break;
        case CodeEdaban: k.byCode = true; k.codeEdaban = text; break;
        case Customer: k.byCustomer = true; k.customerName = text; break;
        case Job: k.byJob = true; k.jobName = text; break;
        case Memo: k.byMemo = true; k.memo = text; break;
        }
        EXPECT_EQ(Ids(LoadSeikyuList(k)), cs.ids);
        k.memos = false;  // the memo read apart: the same rows
        EXPECT_EQ(Ids(LoadSeikyuList(k)), cs.ids);
    }
}

TEST_F(SeikyuListTest, MemosReadApart) {
    SeikyuListConditions k = May();
    k.memos = false;
    const SeikyuListResult r = LoadSeikyuList(k);
    ASSERT_EQ(Ids(r), (QStringList{"2", "1", "3", "4"}));
    for (const QStringList& row : r.rows) EXPECT_EQ(row[15], "") << row[0].toStdString();
    EXPECT_EQ(SeikyuListSQL(k).sql.find(",SEI_MEMO,"), std::string::npos);
    // By ID, line breaks removed; no memo and no such invoice: empty.
    const QHash<int, QString> memos = SeikyuListMemos({a, b, 999});
    EXPECT_EQ(memos.size(), 3);
    EXPECT_EQ(memos.value(a), "A棟");
    EXPECT_EQ(memos.value(b, "x"), "");
    EXPECT_EQ(memos.value(999, "x"), "");
    // The memo condition still filters when the memos are not read.
    k.byMemo = true;
    k.memo = "棟";
    EXPECT_EQ(Ids(LoadSeikyuList(k)), (QStringList{"1"}));
}

TEST_F(SeikyuListTest, DeleteOnlyOpenInvoices) {
    QString msg;
    EXPECT_FALSE(DeleteOpenSeikyu(c, msg));
    EXPECT_EQ(msg, "締め処理の終了しているデータは削除できません。");
    EXPECT_EQ(Scalar("select count(*) from SEIKYU"), "5");
    EXPECT_TRUE(DeleteOpenSeikyu(a, msg));
    EXPECT_EQ(Scalar("select count(*) from SEIKYU"), "4");
}

namespace {

TUriage Line(int km, const char* code, int y, int m, int d, const char* name, const char* amount, int sgy = 0) {
    TUriage l;
    l.URI_SEIID = 1;
    l.URI_KMID = km;
    l.URI_DENPYO_CODE = code;
    l.URI_URIAGE_YMD = *DateTime::fromYMD(y, m, d);
    l.URI_HINMEI = name;
    l.URI_SURYO = Currency::fromInt(1);
    l.URI_TANKA = *Currency::parse(amount);
    l.URI_KINGAKU = *Currency::parse(amount);
    l.URI_SGYID = sgy;
    return l;
}

QString JobName(int km) { return km == 7 ? QStringLiteral("駅前ビル改修") : QStringLiteral("市民会館"); }

}  // namespace

TEST(SlipList, JobHeadingsSlipHeadingsAndLines) {
    const std::vector<TUriage> lines{
        Line(7, "000000012", 2024, 5, 3, "足場", "1000", 45), Line(7, "000000012", 2024, 5, 3, "養生", "2500"),
        Line(7, "000000015", 2024, 5, 9, "運搬", "300"),      Line(8, "000000013", 2024, 5, 4, "清掃", "1234567"),
    };
    const SlipList s = BuildSlipList(lines, 4, true, JobName);
    QStringList kinds;
    for (const SlipListRow& r : s.rows) kinds << r.cells[4];
    EXPECT_EQ(kinds, (QStringList{"H_km", "H", "D", "D", "H", "D", "H_km", "H", "D"}));
    EXPECT_EQ(s.rows[0].cells[5], "【駅前ビル改修】 合計金額：    3,800");
    EXPECT_EQ(s.rows[0].cells[3], "7");
    EXPECT_EQ(s.rows[1].cells[5],
              "【   2024 / 05 / 03   】　　U12 / W45\t　　　　　　　　　　/　 合計金額：    3,500");
    EXPECT_EQ(s.rows[4].cells[5], "【   2024 / 05 / 09   】　　U15　　　　　　　　　　/　 合計金額：      300");
    EXPECT_EQ(s.rows[6].cells[5], "【市民会館】 合計金額：1,234,567");
    EXPECT_EQ(s.rows[3].cells[10], "2,500");
    EXPECT_EQ(s.invoiceTotal, Currency::fromInt(1238367));

    const SlipList plain = BuildSlipList(lines, 1, false, JobName);
    kinds.clear();
    for (const SlipListRow& r : plain.rows) kinds << r.cells[4];
    EXPECT_EQ(kinds, (QStringList{"H", "H", "H"}));
    EXPECT_TRUE(BuildSlipList({}, 1, true, JobName).rows.empty());
}

TEST(SlipList, CsvDoublesQuotesAndGroupsJobs) {
    std::vector<TUriage> lines{Line(7, "000000012", 2024, 5, 3, "足場 \"A\"", "1000"),
                               Line(8, "000000013", 2024, 5, 4, "清掃", "200.5")};
    lines[0].URI_MEMO = "2\"角\"";
    const QStringList csv = InvoiceLinesCsv(lines, 4, JobName, {"1200.5", "120", "1320.5"});
    EXPECT_EQ(csv, (QStringList{
                       R"(売上日,品名,摘要,数量,単位,単価,金額,メモ,)",
                       R"("【駅前ビル改修】","","","","","","","",)",
                       R"("2024/05/03","足場 ""A""","","1","","1000","1000","2""角""",)",
                       R"("","工事計","","","","","1000","",)",
                       R"("【市民会館】","","","","","","","",)",
                       R"("2024/05/04","清掃","","1","","200.5","200.5","",)",
                       R"("","工事計","","","","","200.5","",)",
                       R"("税抜金額合計：1200.5","消費税額：120","請求金合計：1320.5",)",
                   }));
    EXPECT_EQ(InvoiceLinesCsvFileName("2024", "5", "山田/建設"), "請求明細一覧_2024年5月山田_建設.csv");

    test::TempDir dir;
    const QString file = QString::fromStdString((dir.path() / "lines.csv").string());
    WriteInvoiceLinesCsv(file, lines, 1, JobName, {"1200.5", "120", "1320.5"});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QStringDecoder dec("Shift_JIS");
    const QString text = dec(bytes);
    EXPECT_TRUE(text.startsWith(QStringLiteral("売上日,品名,摘要,数量,単位,単価,金額,メモ,\r\n\"")));
    EXPECT_TRUE(text.contains("\"足場 \"\"A\"\"\",\"\",\"1\""));
    EXPECT_TRUE(text.endsWith(",\r\n"));
}

// Lines without a job (job 0) in a list of pattern 4, wherever the job order
// puts them: no job heading of their own; their amounts count into the job
// around them (before the first job: into the first job's total).
TEST(SlipList, LinesWithoutAJobStartNoJobGroup) {
    const struct {
        const char* name;
        std::vector<TUriage> lines;
        QStringList list;  // kind and heading text of each heading row (lines hidden)
        QStringList csv;   // without the heading line and the totals row
    } cases[] = {
        {"only lines without a job",
         {Line(0, "000000001", 2024, 5, 3, "諸経費", "2508"), Line(0, "000000002", 2024, 5, 4, "交通費", "100")},
         {"H 【   2024 / 05 / 03   】　　U1　　　　　　　　　　/　 合計金額：    2,508",
          "H 【   2024 / 05 / 04   】　　U2　　　　　　　　　　/　 合計金額：      100"},
         {R"("2024/05/03","諸経費","","1","","2508","2508","",)", R"("2024/05/04","交通費","","1","","100","100","",)",
          R"("","工事計","","","","","2608","",)"}},
        {"between the lines of one job",
         {Line(7, "000000001", 2024, 5, 3, "足場", "1000"), Line(0, "000000002", 2024, 5, 4, "諸経費", "2508"),
          Line(7, "000000003", 2024, 5, 5, "養生", "300")},
         {"H_km 【駅前ビル改修】 合計金額：    3,808",
          "H 【   2024 / 05 / 03   】　　U1　　　　　　　　　　/　 合計金額：    1,000",
          "H 【   2024 / 05 / 04   】　　U2　　　　　　　　　　/　 合計金額：    2,508",
          "H 【   2024 / 05 / 05   】　　U3　　　　　　　　　　/　 合計金額：      300"},
         {R"("【駅前ビル改修】","","","","","","","",)", R"("2024/05/03","足場","","1","","1000","1000","",)",
          R"("2024/05/04","諸経費","","1","","2508","2508","",)", R"("2024/05/05","養生","","1","","300","300","",)",
          R"("","工事計","","","","","3808","",)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList list;
        for (const SlipListRow& r : BuildSlipList(c.lines, 4, false, JobName).rows) list << r.cells[4] + " " + r.cells[5];
        EXPECT_EQ(list, c.list);
        QStringList csv = InvoiceLinesCsv(c.lines, 4, JobName, {"0", "0", "0"});
        csv.removeFirst();
        csv.removeLast();
        EXPECT_EQ(csv, c.csv);
    }
}

TEST_F(SeikyuListTest, JobOrderByFirstDateAndSave) {
    const int inv = NewInvoice(1, 0, 4, "202405");
    AddJob(9, 1, "市民会館", "シミン");
    AddJob(12, 1, "体育館", "タイイク");
    auto add = [&](int uri, int km, const char* ymd) {
        Exec(QString("insert into URIAGE (URI_SEIID, URI_ID, URI_KMID, URI_SORT_KM, URI_URIAGE_YMD, URI_KINGAKU) "
                     "values (%1, %2, %3, 999, timestamp '%4 00:00:00', 0)")
                 .arg(inv)
                 .arg(uri)
                 .arg(km)
                 .arg(ymd));
    };
    add(1, 7, "2024-05-20");
    add(2, 9, "2024-05-11");
    add(3, 12, "2024-05-11");
    add(4, 7, "2024-05-25");
    add(5, 9, "2024-05-14");
    // Job 7's lines in two groups of the slip list: one row, at its first place.
    std::vector<JobOrderRow> rows = LoadJobOrder(inv, {"7", "9", "12", "30", "7"}, {"A", "B", "C", "D", "A2"});
    ASSERT_EQ(rows.size(), 3u);  // job 30 has no line
    EXPECT_EQ(rows[0].text, "A");
    EXPECT_EQ(SafeDateToStr(rows[0].firstYmd), "2024/05/20");
    SortJobOrderByFirstDate(rows);
    EXPECT_EQ(rows[0].kmId, 12);  // same date: "12" before "9" as text
    EXPECT_EQ(rows[1].kmId, 9);
    EXPECT_EQ(rows[2].kmId, 7);
    ASSERT_TRUE(SaveJobOrder(inv, rows));
    EXPECT_EQ(Scalar(QString("select list(URI_KMID || '=' || URI_SORT_KM, ',') from (select * from URIAGE "
                             "where URI_SEIID = %1 order by URI_ID)")
                         .arg(inv)),
              "7=3,9=2,12=1,7=3,9=2");

    Block("URIAGE", "update");
    std::reverse(rows.begin(), rows.end());
    EXPECT_FALSE(SaveJobOrder(inv, rows));
    DropBlock();
    EXPECT_EQ(Scalar(QString("select URI_SORT_KM from URIAGE where URI_SEIID = %1 and URI_ID = 3").arg(inv)), "1");
}

// Lines without a job are no job of the order, even when handed over: they
// keep their place 999.
TEST_F(SeikyuListTest, JobOrderLeavesOutLinesWithoutAJob) {
    const int inv = NewInvoice(1, 0, 4, "202405");
    for (const auto& [uri, km] : {std::pair{1, 0}, std::pair{2, 7}})
        Exec(QString("insert into URIAGE (URI_SEIID, URI_ID, URI_KMID, URI_SORT_KM, URI_URIAGE_YMD, URI_KINGAKU) "
                     "values (%1, %2, %3, 999, timestamp '2024-05-03 00:00:00', 0)")
                 .arg(inv)
                 .arg(uri)
                 .arg(km));
    const std::vector<JobOrderRow> rows = LoadJobOrder(inv, {"0", "7"}, {"【】 合計金額：    2,508", "A"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].kmId, 7);
    ASSERT_TRUE(SaveJobOrder(inv, rows));
    EXPECT_EQ(Scalar(QString("select list(URI_KMID || '=' || URI_SORT_KM, ',') from (select * from URIAGE "
                             "where URI_SEIID = %1 order by URI_ID)")
                         .arg(inv)),
              "0=999,7=1");
}
