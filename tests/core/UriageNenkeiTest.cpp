// The yearly sales totals kept by the database: every kind of change to
// lines, invoices and jobs leaves them equal to the lines, rebuilding a
// year keeps them so, and a rebuild never loses another user's change.
#include "core/DB_TABLE_UPDATE.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/UriageNenkei.h"
#include "tests/support/DataRootFixture.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {

// Year | code | public/private | own/other | amount | quantity | lines, per
// group with lines; from the lines themselves and from the totals.
const char* kFromLines =
    "select extract(year from U.URI_URIAGE_YMD) || '|' || coalesce(U.URI_GMCODE, '-') || '|' ||"
    " coalesce(K.KM_KANMIN_SKBN, '-') || '|' || coalesce(K.KM_JUCHU_SKBN, '-') || '|' ||"
    " coalesce(sum(U.URI_KINGAKU), 0) || '|' || coalesce(sum(U.URI_SURYO), 0) || '|' || count(*)"
    " from URIAGE U left join SEIKYU S on S.SEI_ID = U.URI_SEIID left join MASTER_KOUJI K on K.KM_ID = S.SEI_KMID"
    " where U.URI_URIAGE_YMD is not null"
    " group by extract(year from U.URI_URIAGE_YMD), U.URI_GMCODE, K.KM_KANMIN_SKBN, K.KM_JUCHU_SKBN order by 1";
const char* kFromTotals =
    "select UNK_NEN || '|' || coalesce(UNK_GMCODE, '-') || '|' || coalesce(UNK_KANMIN_SKBN, '-') || '|' ||"
    " coalesce(UNK_JUCHU_SKBN, '-') || '|' || coalesce(sum(UNK_KINGAKU), 0) || '|' || coalesce(sum(UNK_SURYO), 0)"
    " || '|' || sum(UNK_KENSU) from URIAGE_NENKEI where UNK_MATOME_IKBN < 2 and UNK_TSUKI = 0"
    " group by UNK_NEN, UNK_GMCODE, UNK_KANMIN_SKBN, UNK_JUCHU_SKBN having sum(UNK_KENSU) <> 0 order by 1";
// The same by month.
const char* kMonthsFromLines =
    "select extract(year from U.URI_URIAGE_YMD) || '/' || extract(month from U.URI_URIAGE_YMD) || '|' ||"
    " coalesce(U.URI_GMCODE, '-') || '|' ||"
    " coalesce(K.KM_KANMIN_SKBN, '-') || '|' || coalesce(K.KM_JUCHU_SKBN, '-') || '|' ||"
    " coalesce(sum(U.URI_KINGAKU), 0) || '|' || coalesce(sum(U.URI_SURYO), 0) || '|' || count(*)"
    " from URIAGE U left join SEIKYU S on S.SEI_ID = U.URI_SEIID left join MASTER_KOUJI K on K.KM_ID = S.SEI_KMID"
    " where U.URI_URIAGE_YMD is not null group by extract(year from U.URI_URIAGE_YMD),"
    " extract(month from U.URI_URIAGE_YMD), U.URI_GMCODE, K.KM_KANMIN_SKBN, K.KM_JUCHU_SKBN order by 1";
const char* kMonthsFromTotals =
    "select UNK_NEN || '/' || UNK_TSUKI || '|' || coalesce(UNK_GMCODE, '-') || '|' ||"
    " coalesce(UNK_KANMIN_SKBN, '-') || '|' ||"
    " coalesce(UNK_JUCHU_SKBN, '-') || '|' || coalesce(sum(UNK_KINGAKU), 0) || '|' || coalesce(sum(UNK_SURYO), 0)"
    " || '|' || sum(UNK_KENSU) from URIAGE_NENKEI where UNK_MATOME_IKBN < 2 and UNK_TSUKI > 0"
    " group by UNK_NEN, UNK_TSUKI, UNK_GMCODE, UNK_KANMIN_SKBN, UNK_JUCHU_SKBN having sum(UNK_KENSU) <> 0"
    " order by 1";

class UriageNenkeiTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        Exec("insert into MASTER_KOUJI (KM_ID, KM_NAME, KM_KANMIN_SKBN, KM_JUCHU_SKBN) values (1, '駅前', '民間', '自社受注')");
        Exec("insert into MASTER_KOUJI (KM_ID, KM_NAME, KM_KANMIN_SKBN, KM_JUCHU_SKBN) values (2, '市役所', '官庁', '他社受注')");
        Exec("insert into SEIKYU (SEI_ID, SEI_KMID) values (1, 1)");
        Exec("insert into SEIKYU (SEI_ID, SEI_KMID) values (2, 2)");
        Exec("insert into SEIKYU (SEI_ID, SEI_KMID) values (3, 0)");  // no job
        // Lines before the upgrade: the first fill takes them.
        Line(1, 1, "2023-12-31", "A01", "2", "1000");
        Line(2, 1, "2024-01-01", "A01", "1", "500");
        RecordingMessages quiet;
        for (DBUpdateStep s : kDBUpdateSteps) ASSERT_TRUE(DBUpdateRun(s));
    }
    void Line(int sei, int id, const char* ymd, const char* code, const char* qty, const char* amount) {
        Exec(QString("insert into URIAGE (URI_SEIID, URI_ID, URI_URIAGE_YMD, URI_GMCODE, URI_SURYO, URI_KINGAKU)"
                     " values (%1, %2, '%3', '%4', %5, %6)")
                 .arg(sei)
                 .arg(id)
                 .arg(ymd, code, qty, amount));
    }
    QStringList Rows(const char* sql) {
        return ReadRows(sql, [](db::Query& q) { return q.field(0).asQString(); });
    }
    // The totals of the years and of the months equal the lines.
    void ExpectInStep(const char* where) {
        const QStringList lines = Rows(kFromLines);
        EXPECT_EQ(Rows(kFromTotals), lines) << where;
        const QStringList months = Rows(kMonthsFromLines);
        EXPECT_EQ(Rows(kMonthsFromTotals), months) << where;
    }
};

}  // namespace

TEST_F(UriageNenkeiTest, EveryChangeKeepsTheTotalsEqualToTheLines) {
    EXPECT_EQ(Rows(kFromTotals), (QStringList{"2023|A01|民間|自社受注|1000.0000|2.0000|1",
                                              "2024|A01|官庁|他社受注|500.0000|1.0000|1"}));
    EXPECT_EQ(Rows(kMonthsFromTotals), (QStringList{"2023/12|A01|民間|自社受注|1000.0000|2.0000|1",
                                                    "2024/1|A01|官庁|他社受注|500.0000|1.0000|1"}));
    EXPECT_EQ(Scalar("select count(*) from URIAGE_NENKEI where UNK_MATOME_IKBN = 2"), "1");

    Line(1, 2, "2024-03-01", "A01", "3", "3000");
    Line(1, 3, "2024-03-02", "B01", "1", "700");
    Line(3, 1, "2024-03-03", "A01", "1", "100");  // invoice of the job 0 the database is delivered with
    Line(1, 4, "2024-03-04", "A01", "1", "0");
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_URIAGE_YMD, URI_GMCODE) values (1, 5, null, 'A01')");
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_URIAGE_YMD, URI_GMCODE) values (1, 6, '2024-05-05', null)");
    ExpectInStep("lines added");
    EXPECT_EQ(Rows(kFromTotals),
              (QStringList{"2023|A01|民間|自社受注|1000.0000|2.0000|1", "2024|-|民間|自社受注|0.0000|0.0000|1",
                           "2024|A01|||100.0000|1.0000|1", "2024|A01|官庁|他社受注|500.0000|1.0000|1",
                           "2024|A01|民間|自社受注|3000.0000|4.0000|2", "2024|B01|民間|自社受注|700.0000|1.0000|1"}));

    struct Change {
        const char* what;
        const char* sql;
    };
    const Change changes[] = {
        {"amount", "update URIAGE set URI_KINGAKU = 3500 where URI_SEIID = 1 and URI_ID = 2"},
        {"quantity to null", "update URIAGE set URI_SURYO = null where URI_SEIID = 1 and URI_ID = 3"},
        {"day into another year", "update URIAGE set URI_URIAGE_YMD = '2022-06-01' where URI_SEIID = 1 and URI_ID = 3"},
        {"day to null", "update URIAGE set URI_URIAGE_YMD = null where URI_SEIID = 1 and URI_ID = 4"},
        {"day from null", "update URIAGE set URI_URIAGE_YMD = '2024-07-01' where URI_SEIID = 1 and URI_ID = 5"},
        {"goods code", "update URIAGE set URI_GMCODE = 'C01' where URI_SEIID = 1 and URI_ID = 2"},
        {"other column only", "update URIAGE set URI_HINMEI = 'x' where URI_SEIID = 1"},
        {"line to another invoice", "update URIAGE set URI_SEIID = 2 where URI_SEIID = 1 and URI_ID = 3"},
        {"line deleted", "delete from URIAGE where URI_SEIID = 3 and URI_ID = 1"},
        {"invoice's job", "update SEIKYU set SEI_KMID = 2 where SEI_ID = 1"},
        {"job's category", "update MASTER_KOUJI set KM_KANMIN_SKBN = '民間' where KM_ID = 2"},
        {"job's second category to null", "update MASTER_KOUJI set KM_JUCHU_SKBN = null where KM_ID = 2"},
        {"job's ID", "update MASTER_KOUJI set KM_ID = 9 where KM_ID = 2"},
        {"job with the old ID again", "insert into MASTER_KOUJI (KM_ID, KM_KANMIN_SKBN) values (2, '官庁')"},
        {"job deleted", "delete from MASTER_KOUJI where KM_ID = 2"},
        {"invoice deleted, its lines kept", "delete from SEIKYU where SEI_ID = 2"},
        {"invoice for those lines again", "insert into SEIKYU (SEI_ID, SEI_KMID) values (2, 1)"},
        {"invoice's ID", "update SEIKYU set SEI_ID = 7 where SEI_ID = 1"},
        {"lines follow the invoice", "update URIAGE set URI_SEIID = 7 where URI_SEIID = 1"},
    };
    for (const Change& c : changes) {
        Exec(c.sql);
        ExpectInStep(c.what);
    }
    EXPECT_GT(Scalar("select count(*) from URIAGE_NENKEI where UNK_MATOME_IKBN = 0").toInt(), 10);

    // Years with more change rows than the bound, within the years asked
    // for, are rebuilt: one row per group is left, the totals unchanged.
    EXPECT_EQ(UriageNenkeiMergeChanged(2020, 2030, 1000), std::vector<int>{});
    EXPECT_EQ(UriageNenkeiMergeChanged(2024, 2024, 0), (std::vector<int>{2024}));
    EXPECT_EQ(Scalar("select count(*) from URIAGE_NENKEI where UNK_NEN = 2024 and UNK_MATOME_IKBN = 0"), "0");
    EXPECT_NE(Scalar("select count(*) from URIAGE_NENKEI where UNK_NEN = 2022 and UNK_MATOME_IKBN = 0"), "0");
    ExpectInStep("after the rebuild");
    EXPECT_EQ(UriageNenkeiMergeChanged(2020, 2030, 0), (std::vector<int>{2022, 2023}));
    EXPECT_EQ(Scalar("select count(*) from URIAGE_NENKEI where UNK_MATOME_IKBN = 0"), "0");
    ExpectInStep("after rebuilding every year");
    EXPECT_EQ(UriageNenkeiMergeChanged(2020, 2030, 0), std::vector<int>{});
}

TEST_F(UriageNenkeiTest, RebuildKeepsAnotherUsersUnfinishedChangeAndGivesWayToHisRebuild) {
    for (int i = 0; i < 5; ++i) Line(1, 10 + i, "2024-02-01", "A01", "1", "10");
    // Another connection saves a line and has not committed yet.
    db::Database other;
    other.setDatabaseName(MainDatabase().databaseName());
    other.setUserName(DBUserName.toStdString());
    other.setPassword(DBPassword.toStdString());
    other.open();
    db::Transaction otr(&other);
    db::Query oq(&other, &otr);
    otr.start();
    oq.setSQL("insert into URIAGE (URI_SEIID, URI_ID, URI_URIAGE_YMD, URI_GMCODE, URI_SURYO, URI_KINGAKU)"
              " values (1, 99, '2024-02-02', 'A01', 1, 5000)");
    oq.execute();
    // This rebuild reads the lines it sees and leaves the unfinished change row alone.
    EXPECT_EQ(UriageNenkeiMergeChanged(2024, 2024, 0), (std::vector<int>{2024}));
    otr.commit();
    ExpectInStep("the other user's line committed after the rebuild");
    EXPECT_EQ(Scalar("select sum(UNK_KINGAKU) from URIAGE_NENKEI where UNK_NEN = 2024 and UNK_TSUKI = 0 and UNK_GMCODE = 'A01'"
                     " and UNK_KANMIN_SKBN = '民間'"),
              "5050.0000");

    // The other user rebuilds the year and has not committed: this one gives way.
    Line(1, 20, "2024-02-03", "A01", "1", "1");
    otr.start();
    UriageNenkeiRebuild(oq, {2024});
    EXPECT_EQ(UriageNenkeiMergeChanged(2024, 2024, 0), std::vector<int>{});
    otr.commit();
    ExpectInStep("after the other user's rebuild");
    oq.close();
    other.close();
}

// A database of step 4.2.0 numbered the change rows from GEN_UNK_ID under
// a key; the next start drops the key and renews the procedures, the rows
// stay, and the totals go on equal to the lines.
TEST_F(UriageNenkeiTest, NumberedTotalsOfAnEarlierVersionLoseTheirKey) {
    Exec("update URIAGE_NENKEI set UNK_ID = gen_id(GEN_UNK_ID, 1)");
    Exec("alter table URIAGE_NENKEI add constraint PK_URIAGE_NENKEI primary key (UNK_ID)");
    for (const DbObject& o : UriageNenkeiObjects()) {
        if (o.kind != DbObjectKind::Procedure) continue;
        QString ddl = QString::fromUtf8(o.ddl);
        ddl.replace("CREATE PROCEDURE", "CREATE OR ALTER PROCEDURE")
            .replace("VALUES (0, ", "VALUES (NEXT VALUE FOR GEN_UNK_ID, ")
            .replace("SELECT 0, T.N", "SELECT GEN_ID(GEN_UNK_ID, 1), T.N");
        ASSERT_TRUE(ddl.contains("GEN_UNK_ID")) << o.name;
        db::Transaction t(&UBRAData->UbraIBDatabase);
        db::Query q(&UBRAData->UbraIBDatabase, &t);
        t.start();
        q.setRawSQL(ddl.toStdString());  // the procedure's own :names stay
        q.execute();
        q.close();
        t.commit();
    }
    UBRAData->Reconnect();
    Line(1, 2, "2024-03-04", "B02", "3", "300");
    const QString numbered = Scalar("select count(*) from URIAGE_NENKEI where UNK_ID > 0");
    EXPECT_GT(numbered.toInt(), 2);
    EXPECT_EQ(DBUpdateMissingColumns(DBUpdateStep::V430),
              (QStringList{"UNK_ADD (procedure to renew)", "UNK_MOVE (procedure to renew)",
                           "URIAGE_NENKEI.PK_URIAGE_NENKEI (key to drop)"}));

    test::UpgradeQuietly();
    EXPECT_TRUE(DBUpdateMissingColumns(DBUpdateStep::V430).isEmpty());
    EXPECT_EQ(Scalar("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME = 'URIAGE_NENKEI'"
                     " and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
              "0");
    EXPECT_EQ(Scalar("select count(*) from URIAGE_NENKEI where UNK_ID > 0"), numbered);
    ExpectInStep("after the upgrade");
    Line(1, 3, "2024-03-05", "B02", "1", "100");
    Line(2, 4, "2024-03-05", "B02", "1", "100");
    Exec("update MASTER_KOUJI set KM_KANMIN_SKBN = '官庁' where KM_ID = 1");
    Exec("update SEIKYU set SEI_KMID = 1 where SEI_ID = 3");
    ExpectInStep("lines and categories changed after the upgrade");
    EXPECT_EQ(Scalar("select count(*) from URIAGE_NENKEI where UNK_ID > 0"), numbered);
}

TEST_F(UriageNenkeiTest, StartFinishesAFillThatWasCutShort) {
    EXPECT_TRUE(DBUpdateMissingColumns(DBUpdateStep::V420).isEmpty());
    // The objects are there, the fill's mark is not (the program ended during the fill).
    Exec("delete from URIAGE_NENKEI");
    EXPECT_EQ(DBUpdateMissingColumns(DBUpdateStep::V420), QStringList{"URIAGE_NENKEI (fill pending)"});
    Exec("drop trigger MASTER_KOUJI_NENKEI_AIUD");
    EXPECT_EQ(DBUpdateMissingColumns(DBUpdateStep::V420),
              (QStringList{"MASTER_KOUJI_NENKEI_AIUD (object)", "URIAGE_NENKEI (fill pending)"}));
    test::UpgradeQuietly();
    EXPECT_TRUE(DBUpdateMissingColumns(DBUpdateStep::V420).isEmpty());
    ExpectInStep("filled again");
    Exec("update MASTER_KOUJI set KM_KANMIN_SKBN = '官庁' where KM_ID = 1");
    ExpectInStep("the trigger made again");
}
