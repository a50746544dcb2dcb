#include "payments/ShiharaiList.h"
#include "tests/payments/PaymentFixture.h"

#include <QFile>

using namespace dovra;

namespace {

class ShiharaiListTest : public test::PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        Exec("insert into MASTER_SUPPLIER_GROUP (SMG_ID, SMG_NAME, SMG_SORT) values (3, '鳶', 1)");
        Exec("update MASTER_SUPPLIER set SM_SMGID = 3, SM_KEITAI_IKBN = 3 where SM_ID = 13");
        Exec("update MASTER_SUPPLIER set SM_KEITAI_IKBN = 1 where SM_ID = 12");
        a = NewNotice(12, "202404");
        b = NewNotice(12, "202405");
        c = NewNotice(13, "202405");
        d = NewNotice(13, "202501");
        Exec(QString("update SHIHARAI set SHR_SHIHARAI_KINGAKU = 1234567, SHR_MEMO = 'a\r\nb \"q\"', "
                     "SHR_CLOSE_IKBN = 1, SHR_CLOSE_YMD = timestamp '2024-05-31 00:00:00' where SHR_ID = %1")
                 .arg(c));
        Exec(QString("update SHIHARAI set SHR_SHIHARAI_KINGAKU = 1000 where SHR_ID = %1").arg(b));
    }
    QString Ids(const ShiharaiListConditions& cond) {
        QStringList ids;
        for (const QStringList& r : LoadShiharaiList(cond).rows) ids << r[0];
        return ids.join(',');
    }
    int a = 0, b = 0, c = 0, d = 0;
};

}  // namespace

TEST_F(ShiharaiListTest, Filters) {
    struct Case {
        const char* year;
        const char* month;
        const char* kigo;
        int group;
        const char* name;
        const char* expected;
        const char* firstPart;  // handed over first: the first month of a longer period
    };
    const std::vector<Case> cases{
        {"2024", "5", "=", 0, "", "2,3", ""},     // worker kind order: 社員 before 協力会社
        {"2024", "5", "以降", 0, "", "2,3,4", "2,3"},
        {"2024", "5", "以前", 0, "", "1,2,3", "1"},
        {"2024", "", "=", 0, "", "", ""},         // the year alone matches no month with "="
        {"2024", "", "以降", 0, "", "1,2,3,4", "1"},
        {"2025", "", "以前", 0, "", "1,2,3", "1"},
        {"2024", "5", "=", 3, "", "3", ""},       // group joined
        {"2024", "5", "=", 0, "佐藤", "2", ""},
        {"2024", "4", "以降", 3, "", "3,4", ""},  // no notice of the group in the first month
        {"", "", "=", 0, "", "1,2,3,4", "1"},
    };
    for (const Case& x : cases) {
        SCOPED_TRACE(std::string(x.year) + x.month + x.kigo);
        ShiharaiListConditions cond;
        cond.year = x.year;
        cond.month = x.month;
        cond.kigo = QString::fromUtf8(x.kigo);
        cond.groupId = x.group;
        cond.name = QString::fromUtf8(x.name);
        EXPECT_EQ(Ids(cond), x.expected);
        // Read in two parts: the same rows in the same order.
        QStringList all, firstPart;
        const ShiharaiListResult parts = LoadShiharaiList(cond, [&](const std::vector<QStringList>& rows) {
            for (const QStringList& r : rows) firstPart << r[0];
        });
        for (const QStringList& r : parts.rows) all << r[0];
        EXPECT_EQ(all.join(','), x.expected);
        EXPECT_EQ(firstPart.join(','), x.firstPart);
    }
    ShiharaiListConditions cond;
    cond.year = "2024";
    cond.month = "5";
    EXPECT_NE(ShiharaiListSQL(cond).sql.find("From SHIHARAI,MASTER_SUPPLIER where"), std::string::npos);
    cond.groupId = 3;
    EXPECT_NE(ShiharaiListSQL(cond).sql.find("MASTER_SUPPLIER_GROUP"), std::string::npos);
}

// '%', '_' and '\' typed into a filter box are text the notice must hold,
// not LIKE wildcards: '%' as the worker lists the workers whose name holds
// a '%', not every notice. Matching stays "contains", case as typed.
TEST_F(ShiharaiListTest, TypedLikeCharactersMatchThemselves) {
    AddWorker(14, "100%工業", "イチ");
    AddWorker(15, "丸_電設", "マル");
    AddWorker(16, "A\\B設備", "エー");
    Exec("update MASTER_SUPPLIER set SM_KEITAI_IKBN = 1 where SM_ID in (14, 15, 16)");
    ASSERT_EQ(NewNotice(14, "202405"), 5);
    ASSERT_EQ(NewNotice(15, "202405"), 6);
    ASSERT_EQ(NewNotice(16, "202405"), 7);
    Exec(QString("update SHIHARAI set SHR_MEMO = '50%引き' where SHR_ID = %1").arg(b));
    Exec(QString("update SHIHARAI set SHR_MEMO = 'x_y\\z' where SHR_ID = %1").arg(a));
    Exec("update SHIHARAI set SHR_MEMO = '' where SHR_ID in (5, 6)");
    // Every month: by month, worker kind, reading.
    ASSERT_EQ(Ids({}), "1,5,7,2,6,3,4");

    enum Box { CodeYM, CodeRenban, Name, Memo };
    struct Case {
        Box box;
        const char* text;
        const char* ids;
    };
    const Case cases[] = {
        {Name, "%", "5"},
        {Name, "_", "6"},
        {Name, "\\", "7"},
        {Name, "佐藤", "1,2"},
        {Name, "100%工", "5"},
        {Name, "1%工", ""},
        {Name, "a\\b", ""},  // case as typed
        {Memo, "%", "2"},
        {Memo, "_", "1"},
        {Memo, "\\", "1"},
        {Memo, "q", "3"},
        {Memo, "0%引", "2"},
        {Memo, "5%き", ""},
        {Memo, "x_y", "1"},
        {CodeYM, "%", ""},
        {CodeYM, "_", ""},
        {CodeYM, "2024_5", ""},
        {CodeYM, "2501", "4"},
        {CodeRenban, "%", ""},
        {CodeRenban, "\\", ""},
        {CodeRenban, "0%", ""},
        {CodeRenban, "0002", "3"},
    };
    for (const Case& x : cases) {
        const QString text = QString::fromUtf8(x.text);
        SCOPED_TRACE(std::to_string(int(x.box)) + " " + x.text);
        ShiharaiListConditions cond;
        switch (x.box) {
        case CodeYM: cond.codeYM = text; break;
        case CodeRenban: cond.codeRenban = text; break;
        case Name: cond.name = text; break;
        case Memo: cond.memo = text; break;
        }
        EXPECT_EQ(Ids(cond), x.ids);
        cond.memos = false;  // the memo read apart: the same rows
        EXPECT_EQ(Ids(cond), x.ids);
    }
}

TEST_F(ShiharaiListTest, RowsFooterAndCsv) {
    ShiharaiListConditions cond;
    cond.year = "2024";
    cond.month = "05";
    const ShiharaiListResult r = LoadShiharaiList(cond);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[1].join('|').toStdString(),
              "3|1|13||202405 0002|2024/05|末日|鈴木電設|協力会社|1234567|2024/05/31||ab \"q\"");
    EXPECT_EQ(r.footer, "支払金額合計：  1,235,567 円");
    cond.month = "06";
    EXPECT_EQ(LoadShiharaiList(cond).footer, "支払金額合計：");

    EXPECT_EQ(ShiharaiListCsvFileName("2024", "05"), "支払一覧_2024年05月.csv");
    const QString file = root() + "/list.csv";
    WriteShiharaiListCsv(file, r.rows);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString text = QString::fromUtf8(bytes);  // ASCII and quotes only matter here
    EXPECT_TRUE(bytes.contains("\"1,234,567\""));
    EXPECT_TRUE(bytes.contains("\"ab \"\"q\"\"\""));
    EXPECT_EQ(bytes.count("\r\n"), 3);
    Q_UNUSED(text);
}

// A sum of the listed notices past what an amount holds reads 桁オーバー as
// the invoice list's footer does, and the rows are shown (the whole load
// failed); also when the sum goes past it in the months read after the
// first one.
TEST_F(ShiharaiListTest, FooterPastTheRangeReadsOverflowUnderTheRows) {
    struct Case {
        const char* name;
        const char* kigo;
        const char* month;
        const char* amountC;  // 鈴木電設's notice of May
        const char* amountD;  // its notice of January 2025
        QStringList amounts;  // column 9 of the rows
        const char* footer;
    };
    const Case cases[] = {
        {"one month", "=", "5", "1100000000000", "0", {"921801357875187", "1100000000000"},
         "支払金額合計： 桁オーバー"},
        {"up to the largest sum", "=", "5", "535845810290", "0", {"921801357875187", "535845810290"},
         "支払金額合計：  922,337,203,685,477 円"},
        {"in the months after the first", "以降", "4", "0", "1100000000000",
         {"0", "921801357875187", "0", "1100000000000"}, "支払金額合計： 桁オーバー"},
    };
    for (const Case& x : cases) {
        SCOPED_TRACE(x.name);
        Exec(QString("update SHIHARAI set SHR_SHIHARAI_KINGAKU = 921801357875187 where SHR_ID = %1").arg(b));
        Exec(QString("update SHIHARAI set SHR_SHIHARAI_KINGAKU = %1 where SHR_ID = %2").arg(x.amountC).arg(c));
        Exec(QString("update SHIHARAI set SHR_SHIHARAI_KINGAKU = %1 where SHR_ID = %2").arg(x.amountD).arg(d));
        ShiharaiListConditions cond;
        cond.year = "2024";
        cond.month = x.month;
        cond.kigo = QString::fromUtf8(x.kigo);
        int firstRows = 0;
        const ShiharaiListResult r =
            LoadShiharaiList(cond, [&](const std::vector<QStringList>& rows) { firstRows = int(rows.size()); });
        QStringList amounts;
        for (const QStringList& row : r.rows) amounts << row[9];
        EXPECT_EQ(amounts, x.amounts);
        EXPECT_EQ(r.footer, QString::fromUtf8(x.footer));
        if (cond.kigo == QStringLiteral("以降")) EXPECT_EQ(firstRows, 1);  // April first
    }
}

TEST_F(ShiharaiListTest, MemosReadApart) {
    ShiharaiListConditions cond;
    cond.year = "2024";
    cond.month = "5";
    cond.memos = false;
    const ShiharaiListResult r = LoadShiharaiList(cond);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[1][0], QString::number(c));
    EXPECT_EQ(r.rows[1][12], "");
    const QHash<int, QString> memos = ShiharaiListMemos({b, c, 999});
    EXPECT_EQ(memos.size(), 3);
    EXPECT_EQ(memos.value(c), "ab \"q\"");
    EXPECT_EQ(memos.value(b, "x"), "");
    EXPECT_EQ(memos.value(999, "x"), "");
}
