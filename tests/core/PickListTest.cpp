#include "core/PickList.h"
#include "core/UBRA_DataControl.h"
#include "tests/support/DataRootFixture.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class PickListTest : public test::DataRootFixture {
protected:
    // "id:name" of every row of a list in item order.
    QStringList Rows(int listId) {
        QStringList out;
        db::Transaction t(&UBRAData->UbraIBDatabase);
        t.start();
        db::Query q(&UBRAData->UbraIBDatabase, &t);
        q.setSQL("select LIST_ITEM_ID, LIST_ITEM_NAME from LIST where LIST_ID = :QID order by LIST_ITEM_ID");
        q.param("QID").setInt(listId);
        q.open();
        for (; !q.eof(); q.next()) out << q.field(0).asQString() + ":" + q.field(1).asQString();
        t.rollback();
        return out;
    }
};

TEST_F(PickListTest, SaveDropsBlankLinesAndNumbersWithoutGaps) {
    ASSERT_TRUE(ListSave(2, {"", "東区", "", "", "西区", "南区", ""}));
    EXPECT_EQ(Rows(2), (QStringList{"1:東区", "2:西区", "3:南区"}));
    EXPECT_EQ(ListItemsGet(2), (QStringList{"東区", "西区", "南区"}));
}

TEST_F(PickListTest, SaveReplacesOnlyItsOwnList) {
    ASSERT_TRUE(ListSave(1, {"施工計画書", "作業日報"}));
    ASSERT_TRUE(ListSave(4, {"手作業"}));
    ASSERT_TRUE(ListSave(1, {"安全書類"}));
    EXPECT_EQ(Rows(1), QStringList{"1:安全書類"});
    EXPECT_EQ(Rows(4), QStringList{"1:手作業"});
}

TEST_F(PickListTest, SavingAnEmptyMemoDeletesTheList) {
    ASSERT_TRUE(ListSave(3, {"一階", "二階"}));
    ASSERT_TRUE(ListSave(3, {""}));
    EXPECT_TRUE(Rows(3).isEmpty());
    EXPECT_TRUE(ListItemsGet(3).isEmpty());
}

TEST_F(PickListTest, ItemsComeInItemOrderNotInsertOrder) {
    Exec("insert into LIST values (5, 3, '内装')");
    Exec("insert into LIST values (5, 1, '大工')");
    Exec("insert into LIST values (5, 2, '左官')");
    Exec("insert into LIST values (6, 1, '別のリスト')");
    EXPECT_EQ(ListItemsGet(5), (QStringList{"大工", "左官", "内装"}));
    EXPECT_FALSE(UBRAData->IBTransaction_LIST.active());
}

TEST_F(PickListTest, FailedSaveKeepsTheListAsItWas) {
    ASSERT_TRUE(ListSave(2, {"東区", "西区"}));
    // LIST_ITEM_NAME holds 200 characters: the third insert fails after the
    // delete and two inserts ran in the same transaction.
    EXPECT_FALSE(ListSave(2, {"北区", "中区", QString(201, QChar(u'長'))}));
    EXPECT_EQ(Rows(2), (QStringList{"1:東区", "2:西区"}));
}

TEST_F(PickListTest, FailedReadGivesAnEmptyListAndRollsBack) {
    ASSERT_TRUE(ListSave(2, {"東区"}));
    UBRAData->UbraIBDatabase.close();
    EXPECT_TRUE(ListItemsGet(2).isEmpty());
    EXPECT_FALSE(UBRAData->IBTransaction_LIST.active());
    EXPECT_FALSE(ListSave(2, {"西区"}));
}

TEST(PickListLength, OneMessagePerTooLongLineNamingIt) {
    const QString ten = QStringLiteral("あいうえおかきくけこ");
    struct Case {
        QStringList lines;
        int max;
        QStringList expected;
    } cases[] = {
        {{ten}, 10, {}},
        {{ten + "さ"}, 10, {"10桁以内で登録してください。\r\n「あいうえおかきくけこさ」"}},
        {{"abc", ten + "x", "", "12345678901"},
         10,
         {"10桁以内で登録してください。\r\n「あいうえおかきくけこx」",
          "10桁以内で登録してください。\r\n「12345678901」"}},
        {{""}, 10, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ListTooLongMessages(c.lines, c.max), c.expected) << c.lines.join("|").toStdString();
}

}  // namespace
