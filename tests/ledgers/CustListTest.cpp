// The customer list load: trading state, kana index keys, the three word
// searches (bound, never spliced), order and display texts.
#include "core/X_KanaIndex.h"
#include "ledgers/CustList.h"
#include "tests/support/CustFixture.h"
#include "tests/support/DataRootFixture.h"

#include <algorithm>

namespace dovra {
namespace {

using test::CustFixtureData;
using test::CustFixtureRow;

constexpr int kCount = 300;

class CustListTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        test::InsertCustomers(kCount);
    }
    // IDs the list must show, in list order (reading, then ID).
    static QStringList Expected(const std::function<bool(const CustFixtureData&)>& keep) {
        std::vector<CustFixtureData> rows;
        for (int i = 1; i <= kCount; ++i)
            if (CustFixtureData d = CustFixtureRow(i); keep(d)) rows.push_back(d);
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a.kana != b.kana ? a.kana < b.kana : a.id < b.id;
        });
        QStringList ids;
        for (const auto& d : rows) ids << QString::number(d.id);
        return ids;
    }
    static QStringList Ids(const QList<QStringList>& rows) {
        QStringList ids;
        for (const auto& r : rows) ids << r[kCustColID];
        return ids;
    }
};

// Which index key a reading belongs to.
QString KeyOf(const QString& kana) {
    const QChar c = kana.at(0);
    const QStringList keys = KanaIndexKeys();
    const char* const rows[] = {"ｱｲｳｴｵ", "ｶｷｸｹｺ", "ｻｼｽｾｿ", "ﾀﾁﾂﾃﾄ", "ﾅﾆﾇﾈﾉ", "ﾊﾋﾌﾍﾎ", "ﾏﾐﾑﾒﾓ", "ﾔﾕﾖ", "ﾗﾘﾙﾚﾛ", "ﾜｦﾝ"};
    for (int i = 0; i < 10; ++i)
        if (QString::fromUtf8(rows[i]).contains(c)) return keys[i];
    if (c.isDigit()) return QStringLiteral("123");
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return QStringLiteral("ABC");
    return QStringLiteral("他");
}

TEST_F(CustListTest, EveryIndexKeyListsTheActiveCustomersOfItsRowInReadingOrder) {
    for (const QString& key : KanaIndexKeys()) {
        SCOPED_TRACE(key.toStdString());
        const QStringList want = Expected([&](const CustFixtureData& d) {
            return d.active == 1 && (key == QLatin1String("ALL") || KeyOf(d.kana) == key);
        });
        if (key != QLatin1String("ALL")) EXPECT_FALSE(want.isEmpty());
        EXPECT_EQ(Ids(CustListRows(1, key, CustSearch::Name, true)), want);
    }
}

TEST_F(CustListTest, EndedListShowsOnlyEndedCustomers) {
    const QStringList want = Expected([](const CustFixtureData& d) { return d.active == 0; });
    EXPECT_EQ(Ids(CustListRows(1, QStringLiteral("ALL"), CustSearch::Name, false)), want);
    EXPECT_EQ(want.size(), kCount / 10);
}

TEST_F(CustListTest, WordSearchesByNameTelAndCode) {
    struct Case {
        CustSearch item;
        QString word;
        std::function<bool(const CustFixtureData&)> keep;
    };
    const Case cases[] = {
        {CustSearch::Tel, "03", [](const CustFixtureData& d) { return d.tel.contains("03"); }},
        {CustSearch::Code, "12", [](const CustFixtureData& d) { return d.code.contains("12"); }},
        {CustSearch::Name, "0012", [](const CustFixtureData& d) { return d.name.contains("0012"); }},
        {CustSearch::Name, "", [](const CustFixtureData&) { return true; }},
        // Quotes and LIKE text in the word are data, not statement text.
        {CustSearch::Name, "' or 1=1 --", [](const CustFixtureData&) { return false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((QString::number(int(c.item)) + ":" + c.word).toStdString());
        const QStringList want = Expected([&](const CustFixtureData& d) { return d.active == 1 && c.keep(d); });
        EXPECT_EQ(Ids(CustListRows(2, c.word, c.item, true)), want);
    }
    EXPECT_FALSE(CustListSQL(2, "x'y", CustSearch::Name, true).contains("x'y"));
}

// '%' and '_' in the search word match themselves, not any text.
TEST_F(CustListTest, LikeCharactersInTheWordAreData) {
    Exec("insert into MASTER_CUST(CM_ID, CM_CODE, CM_NAME, CM_KANA, CM_TEL, CM_TORIHIKIJOUKYOU_IKBN) values "
         "(901, '901', 'A_B', 'ｱ', '03_1', 1)");
    Exec("insert into MASTER_CUST(CM_ID, CM_CODE, CM_NAME, CM_KANA, CM_TEL, CM_TORIHIKIJOUKYOU_IKBN) values "
         "(902, '902', 'A%B', 'ｱ', '03%1', 1)");
    Exec("insert into MASTER_CUST(CM_ID, CM_CODE, CM_NAME, CM_KANA, CM_TEL, CM_TORIHIKIJOUKYOU_IKBN) values "
         "(903, '903', 'A\\B', 'ｱ', '0311', 1)");
    struct Case {
        CustSearch item;
        const char* word;
        QStringList ids;
    };
    const Case cases[] = {
        {CustSearch::Name, "_", {"901"}},
        {CustSearch::Name, "%", {"902"}},
        {CustSearch::Name, "A_", {"901"}},
        {CustSearch::Name, "\\", {"903"}},
        {CustSearch::Tel, "3_", {"901"}},
        {CustSearch::Tel, "3%", {"902"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(Ids(CustListRows(2, QString::fromUtf8(c.word), c.item, true)), c.ids);
    }
    EXPECT_EQ(LikeContains(QStringLiteral("a%b_c\\d")), QStringLiteral("%a\\%b\\_c\\\\d%"));
    EXPECT_EQ(LikeStartsWith(QStringLiteral("a%b_c\\d")), QStringLiteral("a\\%b\\_c\\\\d%"));
}

// Rows of equal reading follow their IDs, whatever order they were stored in;
// the code search reads CM_CODE (here unlike the name), the name search CM_NAME.
TEST_F(CustListTest, EqualReadingsGoByIdAndTheCodeSearchReadsTheCode) {
    const QString insert = QStringLiteral(
        "insert into MASTER_CUST (CM_ID, CM_CODE, CM_NAME, CM_KANA, CM_TORIHIKIJOUKYOU_IKBN) values (%1, '%2', '%3', '%4', 1)");
    // Stored out of ID order; codes and names run against the IDs.
    for (int id : {404, 401, 405, 402, 406})
        Exec(insert.arg(id).arg(QString::number(1000 - id), QStringLiteral("同読み商店%1").arg(1000 - id), "ﾄﾞｳﾖﾐ"));
    Exec(insert.arg(403).arg("777", "別名商会", "ﾍﾞﾂﾒｲ"));
    EXPECT_EQ(Ids(CustListRows(2, QStringLiteral("同読み"), CustSearch::Name, true)), QStringList({"401", "402", "404", "405", "406"}));
    EXPECT_EQ(Ids(CustListRows(2, QStringLiteral("777"), CustSearch::Code, true)), QStringList({"403"}));
    EXPECT_EQ(Ids(CustListRows(2, QStringLiteral("777"), CustSearch::Name, true)), QStringList());
    EXPECT_EQ(Ids(CustListRows(2, QStringLiteral("別名"), CustSearch::Code, true)), QStringList());
    EXPECT_EQ(Ids(CustListRows(2, QStringLiteral("403"), CustSearch::Code, true)), QStringList());
}

TEST_F(CustListTest, RowCellsAndDisplayTexts) {
    const auto rows = CustListRows(2, QStringLiteral("00010"), CustSearch::Name, false);
    ASSERT_EQ(rows.size(), 1);
    const QStringList& r = rows[0];
    ASSERT_EQ(r.size(), kCustColCount);
    const CustFixtureData d = CustFixtureRow(10);
    EXPECT_EQ(r[kCustColCode], "10");
    EXPECT_EQ(r[kCustColKana], d.kana);
    EXPECT_EQ(r[kCustColShimebi], "末日");
    EXPECT_EQ(r[kCustColAddress], "東京都千代田区10番地");
    EXPECT_EQ(r[kCustColTel], d.tel);
    EXPECT_EQ(r[kCustColMail], d.mail);
    EXPECT_EQ(r[kCustColNyukin], "当月末日");

    EXPECT_EQ(CustShimebiText("5"), "05日");
    EXPECT_EQ(CustShimebiText("20"), "20日");
    EXPECT_EQ(CustShimebiText(""), "");
    EXPECT_EQ(CustNyukinText("1", "10"), "翌月10日");
    EXPECT_EQ(CustNyukinText("6", "99"), "半年後末日");
    EXPECT_EQ(CustNyukinText("", ""), "");
    EXPECT_EQ(CustNyukinText("3", ""), "３々月後");
}

}  // namespace
}  // namespace dovra
