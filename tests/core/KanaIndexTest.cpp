#include "core/X_KanaIndex.h"
#include "tests/support/DataRootFixture.h"

#include <set>

using namespace dovra;

TEST(SQL_KanaIndex_Create, ConditionTexts) {
    EXPECT_EQ(SQL_KanaIndex_Create("CM_KANA", "ｱ"),
              "and ((CM_KANA LIKE 'ｱ%')or(CM_KANA LIKE 'ｲ%')or(CM_KANA LIKE 'ｳ%')or(CM_KANA LIKE 'ｴ%')"
              "or(CM_KANA LIKE 'ｵ%'))");
    EXPECT_EQ(SQL_KanaIndex_Create("F", "ﾔ"), "and ((F LIKE 'ﾔ%')or(F LIKE 'ﾕ%')or(F LIKE 'ﾖ%'))");
    EXPECT_EQ(SQL_KanaIndex_Create("F", "ﾜ"), "and ((F LIKE 'ﾜ%')or(F LIKE 'ｦ%')or(F LIKE 'ﾝ%'))");
    EXPECT_EQ(SQL_KanaIndex_Create("F", "123"),
              "and ((F LIKE '1%')or(F LIKE '2%')or(F LIKE '3%')or(F LIKE '4%')or(F LIKE '5%')"
              "or(F LIKE '6%')or(F LIKE '7%')or(F LIKE '8%')or(F LIKE '9%')or(F LIKE '0%'))");
    struct Row {
        const char* key;
        const char* chars;
    } rows[] = {{"ｶ", "ｶｷｸｹｺ"}, {"ｻ", "ｻｼｽｾｿ"}, {"ﾀ", "ﾀﾁﾂﾃﾄ"}, {"ﾅ", "ﾅﾆﾇﾈﾉ"},
                {"ﾊ", "ﾊﾋﾌﾍﾎ"}, {"ﾏ", "ﾏﾐﾑﾒﾓ"}, {"ﾗ", "ﾗﾘﾙﾚﾛ"}};
    for (const Row& r : rows) {
        QString expected = "and (";
        QString chars = QString::fromUtf8(r.chars);
        for (int i = 0; i < chars.size(); ++i)
            expected += QString(i ? "or" : "") + "(K LIKE '" + chars[i] + "%')";
        expected += ")";
        EXPECT_EQ(SQL_KanaIndex_Create("K", QString::fromUtf8(r.key)), expected) << r.key;
    }
    const QString abc = SQL_KanaIndex_Create("K", "ABC");
    EXPECT_EQ(abc.count(" LIKE "), 52);
    EXPECT_TRUE(abc.startsWith("and ((K LIKE 'A%')or(K LIKE 'B%')"));
    EXPECT_TRUE(abc.endsWith("or(K LIKE 'y%')or(K LIKE 'z%'))"));

    const QString other = SQL_KanaIndex_Create("K", "他");
    EXPECT_EQ(other.count(" not LIKE "), 108);
    EXPECT_TRUE(other.startsWith("and ((K not LIKE 'ｱ%')and(K not LIKE 'ｲ%')"));
    EXPECT_TRUE(other.contains("(K not LIKE 'ﾜ%')and(K not LIKE 'ｦ%')and(K not LIKE 'ﾝ%')and(K not LIKE '1%')"));
    EXPECT_TRUE(other.contains("(K not LIKE '9%')and(K not LIKE '0%')and(K not LIKE 'A%')"));
    EXPECT_TRUE(other.endsWith("and(K not LIKE 'z%'))"));

    for (const char* key : {"ALL", "", "ｧ", "ア", "abc", "all"}) EXPECT_EQ(SQL_KanaIndex_Create("K", key), "") << key;
    EXPECT_EQ(SQL_KanaIndex_Create("C.CM_KANA", "ﾔ").left(20), "and ((C.CM_KANA LIKE");

    // Only a plain column name reaches the text.
    for (const char* field : {"", "CM_KANA'", "CM_KANA or 1=1", "1X", "a.b.c", "CM_KANA--", "x;drop"})
        EXPECT_EQ(SQL_KanaIndex_Create(field, "ｱ"), "") << field;

    QString out = "stale";
    SQL_KanaIndex_Create("K", "ALL", out);
    EXPECT_EQ(out, "");
    EXPECT_EQ(KanaIndexKeys().size(), 14);
}

class KanaIndexDataTest : public test::DataRootFixture {};

TEST_F(KanaIndexDataTest, WhichRowsEachButtonSelects) {
    struct Cust {
        int id;
        const char* kana;  // nullptr: NULL
    } custs[] = {
        {1, "ｱｵｷ"},      {2, "ｲﾄｳ"},  {3, "ｶﾞｸｼｭｳ"}, {4, "ｶﾄｳ"},   {5, "ｻﾄｳ"},   {6, "ｼﾞﾝﾎﾞ"},
        {7, "ﾀﾅｶ"},      {8, "ﾅｶﾑﾗ"}, {9, "ﾊﾟｰｸ"},   {10, "ﾏﾂﾀﾞ"}, {11, "ﾔﾏﾀﾞ"}, {12, "ﾗｲﾄ"},
        {13, "ﾜﾀﾞ"},     {14, "ｦ"},   {15, "ﾝ"},     {16, "1ｺｳｼﾞ"}, {17, "0ｶｲ"},  {18, "ABC"},
        {19, "zeta"},    {20, "ｧｲ"},  {21, "ｯﾃ"},    {22, "ｰ"},    {23, ""},     {24, nullptr},
        {25, "カトウ"},  {26, "ｶ"},   {27, "Ａｂｃ"}, {28, "１"},   {29, "加藤"}, {30, " ｱｷ"},
        {31, "ﾞｱ"},
    };
    for (const Cust& c : custs) {
        QString kana = c.kana ? "'" + QString::fromUtf8(c.kana) + "'" : QString("NULL");
        Exec(QString("insert into MASTER_CUST (CM_ID, CM_KANA) values (%1, %2)").arg(c.id).arg(kana));
    }
    auto select = [&](const QString& key) {
        std::set<int> ids;
        db::Transaction t(&UBRAData->UbraIBDatabase);
        t.start();
        db::Query q(&UBRAData->UbraIBDatabase, &t);
        q.setSQL(("select CM_ID from MASTER_CUST where CM_ID > 0 " + SQL_KanaIndex_Create("CM_KANA", key))
                     .toStdString());
        q.open();
        while (!q.eof()) {
            ids.insert(q.field(0).asInt());
            q.next();
        }
        t.rollback();
        return ids;
    };
    EXPECT_EQ(select("ｱ"), (std::set<int>{1, 2}));
    EXPECT_EQ(select("ｶ"), (std::set<int>{3, 4, 26}));  // voiced kana under their base row
    EXPECT_EQ(select("ｻ"), (std::set<int>{5, 6}));
    EXPECT_EQ(select("ﾀ"), (std::set<int>{7}));
    EXPECT_EQ(select("ﾅ"), (std::set<int>{8}));
    EXPECT_EQ(select("ﾊ"), (std::set<int>{9}));
    EXPECT_EQ(select("ﾏ"), (std::set<int>{10}));
    EXPECT_EQ(select("ﾔ"), (std::set<int>{11}));
    EXPECT_EQ(select("ﾗ"), (std::set<int>{12}));
    EXPECT_EQ(select("ﾜ"), (std::set<int>{13, 14, 15}));
    EXPECT_EQ(select("123"), (std::set<int>{16, 17}));
    EXPECT_EQ(select("ABC"), (std::set<int>{18, 19}));
    // small kana, the prolonged sign, empty, full-width, kanji, a leading blank
    // or a lone voicing mark: others; NULL only under ALL
    EXPECT_EQ(select("他"), (std::set<int>{20, 21, 22, 23, 25, 27, 28, 29, 30, 31}));
    std::set<int> all;
    for (const Cust& c : custs) all.insert(c.id);
    EXPECT_EQ(select("ALL"), all);
    EXPECT_EQ(select("unknown"), all);
}
