// The invoices' customers, jobs, months and amounts kept by the database
// (SEIKYU_KINGAKU): the upgrade fills them from the invoices there, every
// change of an invoice keeps them equal to the invoices, and a start
// finishes a fill that was cut short.
#include "core/DB_TABLE_UPDATE.h"
#include "core/SeikyuKingaku.h"
#include "core/UBRA_DataControl.h"
#include "tests/support/DataRootFixture.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {

// ID | customer | job | month | billed | sales of every invoice, from the
// invoices and from their copies.
const char* kFromInvoices =
    "select SEI_ID || '|' || coalesce(SEI_CMID, '-') || '|' || coalesce(SEI_KMID, '-') || '|' ||"
    " coalesce(SEI_SEIKYUYM, '-') || '|' || coalesce(SEI_SEIKYU_KINGAKU, '-') || '|' ||"
    " coalesce(SEI_URIAGE_KINGAKU_GOUKEI, '-') from SEIKYU order by SEI_ID";
const char* kFromCopies =
    "select SKG_SEIID || '|' || coalesce(SKG_CMID, '-') || '|' || coalesce(SKG_KMID, '-') || '|' ||"
    " coalesce(SKG_SEIKYUYM, '-') || '|' || coalesce(SKG_KINGAKU, '-') || '|' ||"
    " coalesce(SKG_URIAGE_KINGAKU, '-') from SEIKYU_KINGAKU order by SKG_SEIID";

class SeikyuKingakuTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        // Invoices before the upgrade: the first fill takes them.
        Invoice(1, "1", "3", "'202404'", "330000", "300000");
        Invoice(2, "null", "null", "'202405'", "-11000", "-10000");
        Invoice(0, "1", "0", "null", "null", "null");
    }
    void Invoice(int id, const char* cust, const char* job, const char* ym, const char* billed, const char* sales) {
        Exec(QString("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_SEIKYU_KINGAKU,"
                     " SEI_URIAGE_KINGAKU_GOUKEI) values (%1, %2, %3, %4, %5, %6)")
                 .arg(id)
                 .arg(cust, job, ym, billed, sales));
    }
    // The rows as one text, " / " between them (readable when they differ).
    std::string Rows(const char* sql) {
        const QStringList rows = ReadRows(sql, [](db::Query& q) { return q.field(0).asQString(); });
        return rows.join(" / ").toStdString();
    }
    void ExpectEqual(const char* where) { EXPECT_EQ(Rows(kFromCopies), Rows(kFromInvoices)) << where; }
};

}  // namespace

TEST_F(SeikyuKingakuTest, UpgradeFillsThemAndEveryChangeKeepsThemEqual) {
    EXPECT_EQ(DBUpdateMissingColumns(DBUpdateStep::V440),
              (QStringList{"SEIKYU_KINGAKU (object)", "IDX_SKG_SEIKYUYM (object)", "SEIKYU_KINGAKU_AIUD (object)",
                           "SEIKYU_KINGAKU (fill pending)"}));
    test::UpgradeQuietly();
    EXPECT_TRUE(DBUpdateMissingColumns(DBUpdateStep::V440).isEmpty());
    EXPECT_EQ(Rows(kFromCopies),
              "0|1|0|-|-|- / 1|1|3|202404|330000.0000|300000.0000 / 2|-|-|202405|-11000.0000|-10000.0000");

    struct Change {
        const char* what;
        const char* sql;
    };
    const Change changes[] = {
        {"invoice added", "insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_SEIKYU_KINGAKU,"
                          " SEI_URIAGE_KINGAKU_GOUKEI) values (3, 2, 4, '202406', 55000, 50000)"},
        {"invoice without month or amounts", "insert into SEIKYU (SEI_ID, SEI_CMID) values (4, 2)"},
        {"billed amount", "update SEIKYU set SEI_SEIKYU_KINGAKU = 56000 where SEI_ID = 3"},
        {"sales amount", "update SEIKYU set SEI_URIAGE_KINGAKU_GOUKEI = 51000 where SEI_ID = 3"},
        {"customer", "update SEIKYU set SEI_CMID = 5 where SEI_ID = 3"},
        {"job", "update SEIKYU set SEI_KMID = 6 where SEI_ID = 3"},
        {"month", "update SEIKYU set SEI_SEIKYUYM = '202407' where SEI_ID = 1"},
        {"month and amounts given", "update SEIKYU set SEI_SEIKYUYM = '202408', SEI_SEIKYU_KINGAKU = 0,"
                                    " SEI_URIAGE_KINGAKU_GOUKEI = 0 where SEI_ID = 4"},
        {"amount cleared", "update SEIKYU set SEI_SEIKYU_KINGAKU = null where SEI_ID = 2"},
        {"another field only", "update SEIKYU set SEI_TITLE = '請求書' where SEI_ID = 1"},
        {"renumbered", "update SEIKYU set SEI_ID = 7 where SEI_ID = 4"},
        {"deleted", "delete from SEIKYU where SEI_ID = 2"},
        {"invoice 0 deleted", "delete from SEIKYU where SEI_ID = 0"},
        {"numbered 0", "update SEIKYU set SEI_ID = 0 where SEI_ID = 7"},
        {"invoice 0 numbered", "update SEIKYU set SEI_ID = 8 where SEI_ID = 0"},
    };
    for (const Change& c : changes) {
        Exec(c.sql);
        ExpectEqual(c.what);
    }
    EXPECT_EQ(Rows(kFromCopies),
              "1|1|3|202407|330000.0000|300000.0000 / 3|5|6|202406|56000.0000|51000.0000 / 8|2|-|202408|0.0000|0.0000");
    EXPECT_TRUE(DBUpdateMissingColumns(DBUpdateStep::V440).isEmpty());

    // A change rolled back leaves them as they were.
    {
        db::Transaction t(&UBRAData->UbraIBDatabase);
        db::Query q(&UBRAData->UbraIBDatabase, &t);
        t.start();
        q.setSQL("update SEIKYU set SEI_SEIKYU_KINGAKU = 1 where SEI_ID = 1");
        q.execute();
        q.close();
        t.rollback();
    }
    ExpectEqual("rolled back");
}

TEST_F(SeikyuKingakuTest, StartFinishesAFillThatWasCutShort) {
    test::UpgradeQuietly();
    // The objects are there, the fill's mark is not (the program ended
    // during the fill); the trigger has written an invoice meanwhile.
    Exec("delete from SEIKYU_KINGAKU");
    Exec("comment on table SEIKYU_KINGAKU is null");
    Invoice(3, "2", "4", "'202406'", "55000", "50000");
    EXPECT_EQ(DBUpdateMissingColumns(DBUpdateStep::V440), QStringList{"SEIKYU_KINGAKU (fill pending)"});
    Exec("drop trigger SEIKYU_KINGAKU_AIUD");
    EXPECT_EQ(DBUpdateMissingColumns(DBUpdateStep::V440),
              (QStringList{"SEIKYU_KINGAKU_AIUD (object)", "SEIKYU_KINGAKU (fill pending)"}));
    test::UpgradeQuietly();
    EXPECT_TRUE(DBUpdateMissingColumns(DBUpdateStep::V440).isEmpty());
    EXPECT_EQ(Rows(kFromCopies), "0|1|0|-|-|- / 1|1|3|202404|330000.0000|300000.0000 / "
                                 "2|-|-|202405|-11000.0000|-10000.0000 / 3|2|4|202406|55000.0000|50000.0000");
    Exec("update SEIKYU set SEI_SEIKYU_KINGAKU = 60000 where SEI_ID = 3");
    ExpectEqual("the trigger made again");
}
