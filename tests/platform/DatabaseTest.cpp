#include "platform/db/Database.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include <unistd.h>

using namespace dovra;
using namespace dovra::db;

namespace {

struct DbFixture : ::testing::Test {
    test::TempDir dir;
    Database db;
    void SetUp() override {
        db.createDatabase((dir.path() / "t.fdb").string(), /*forcedWrites*/ false);
        db.executeScript(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(10), AMT NUMERIC(18,4),\n"
            "  D TIMESTAMP, MEMO BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE 0);\n"
            "INSERT INTO T (ID, NAME, AMT) VALUES (1, 'one', 1.5);\n");
    }
};

}  // namespace

TEST_F(DbFixture, TwoTransactionsOnOneConnection) {
    Transaction a(&db), b(&db);
    a.start();
    b.start();
    Query qa(&db, &a);
    qa.setSQL("select ID from T order by ID");
    qa.open();
    Query qb(&db, &b);
    qb.setSQL("insert into T (ID, NAME) values (:QID, :QNAME)");
    qb.param("QID").setInt(2);
    qb.param("qname").setString("two");
    EXPECT_EQ(qb.execute(), 1);
    b.commit();
    int n = 0;
    while (!qa.eof()) { ++n; qa.next(); }
    EXPECT_EQ(n, 1);  // snapshot of a does not see b's row
    a.rollback();
    a.start();
    qa.open();
    n = 0;
    while (!qa.eof()) { ++n; qa.next(); }
    EXPECT_EQ(n, 2);
}

TEST_F(DbFixture, NowaitConflictFailsAtOnce) {
    Transaction a(&db), b(&db);
    a.setParams({"concurrency", "nowait"});
    b.setParams({"concurrency", "nowait"});
    a.start();
    b.start();
    Query qa(&db, &a), qb(&db, &b);
    qa.setSQL("update T set NAME = 'a' where ID = 1");
    qb.setSQL("update T set NAME = 'b' where ID = 1");
    qa.execute();
    auto t0 = std::chrono::steady_clock::now();
    try {
        qb.execute();
        FAIL() << "expected a conflict";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.what();
        EXPECT_NE(e.gdsCode(), 0);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
}

// A short read sees what others committed, not what they have not (and does
// not wait for them), and writes nothing.
TEST_F(DbFixture, ReadOnceSeesWhatIsCommittedAndWritesNothing) {
    Transaction writer(&db);
    writer.start();
    Query w(&db, &writer);
    w.setSQL("update T set NAME = 'changed' where ID = 1");
    w.execute();
    std::string name = "?";
    ReadOnce(db, "select NAME from T where ID = :QID", [&](Query& q) { name = q.eof() ? "none" : q.field(0).asString(); },
             [](Query& q) { q.param("QID").setInt(1); });
    EXPECT_EQ(name, "one");
    writer.commit();
    ReadOnce(db, "select NAME from T where ID = 1", [&](Query& q) { name = q.eof() ? "none" : q.field(0).asString(); });
    EXPECT_EQ(name, "changed");
    ReadOnce(db, "select NAME from T where ID = 2", [&](Query& q) { name = q.eof() ? "none" : q.field(0).asString(); });
    EXPECT_EQ(name, "none");
    try {
        ReadOnce(db, "update T set NAME = 'x' where ID = 1", [](Query&) {});
        FAIL() << "a read wrote";
    } catch (const DbError& e) {
        EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
    }
}

TEST_F(DbFixture, NamedParametersRepeatAndMissing) {
    Transaction t(&db);
    t.start();
    Query q(&db, &t);
    q.setSQL("select ID from T where ID = :QID or (ID + 0) = :qid and NAME <> ':QNOT'");
    EXPECT_FALSE(q.hasParam("QNOT"));
    q.param("QID").setInt(1);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("id").asInt(), 1);
    EXPECT_THROW(q.param("QMISSING"), DbError);
    EXPECT_THROW(q.field("NOPE"), DbError);
}

TEST_F(DbFixture, ValuesRoundTripExactly) {
    Transaction t(&db);
    t.start();
    Query q(&db, &t);
    q.setSQL("insert into T (ID, NAME, AMT, D, MEMO, BIN) values (:QID, :QNAME, :QAMT, :QD, :QMEMO, :QBIN)");
    const Currency amounts[] = {*Currency::parse("99999999999999.9999"), *Currency::parse("-99999999999999.9999"),
                                *Currency::parse("0.0001"), Currency{}};
    std::string memo = "工事の備考\r\n二行目：①～髙﨑";
    std::string bin("\x00\xff\x10jpeg", 7);
    auto when = *DateTime::fromYMDHMS(2019, 4, 30, 23, 59, 59, 9999);
    int id = 10;
    for (Currency a : amounts) {
        q.param("QID").setInt(id++);
        q.param("QNAME").setString("髙﨑工務店１２３４５");
        q.param("QAMT").setCurrency(a);
        q.param("QD").setDateTime(when);
        q.param("QMEMO").setText(memo);
        q.param("QBIN").setBlob(bin);
        q.execute();
    }
    Query r(&db, &t);
    r.setSQL("select * from T where ID >= 10 order by ID");
    r.open();
    for (Currency a : amounts) {
        ASSERT_FALSE(r.eof());
        EXPECT_EQ(r.field("AMT").asCurrency(), a);
        EXPECT_EQ(r.field("NAME").asString(), "髙﨑工務店１２３４５");
        EXPECT_EQ(r.field("NAME").asQString(), QStringLiteral("髙﨑工務店１２３４５"));
        EXPECT_EQ(r.field("D").asDateTime(), when);
        EXPECT_EQ(r.field("MEMO").asString(), memo);
        EXPECT_EQ(r.field("BIN").asBlob(), bin);
        r.next();
    }
    EXPECT_TRUE(r.eof());
    // Ten characters fit, eleven do not.
    q.param("QID").setInt(99);
    q.param("QNAME").setString("１２３４５６７８９０１");
    EXPECT_THROW(q.execute(), DbError);
}

// Half of a surrogate pair bound as text (a field cut at its limit) is
// dropped, in a VARCHAR and in a text blob; it never comes back as "?".
// Whole pairs and a real "?" are kept.
TEST_F(DbFixture, HalfOfASurrogatePairIsDroppedNotStoredAsAQuestionMark) {
    const struct {
        const char* name;
        QString bound;
        QString stored;
    } cases[] = {
        {"a high half at the end", QString::fromUtf16(u"髙橋\xD83D"), QStringLiteral("髙橋")},
        {"a high half in the middle", QString::fromUtf16(u"髙\xD842橋"), QStringLiteral("髙橋")},
        {"a low half at the start", QString::fromUtf16(u"\xDFB7野家"), QStringLiteral("野家")},
        // A whole pair is a character outside what the columns keep: "〓".
        {"two high halves before a low one", QString::fromUtf16(u"a\xD83D\xD83D\xDE00"), QStringLiteral("a〓")},
        {"whole pairs", QString::fromUtf8("𠮷野家😀"), QStringLiteral("〓野家〓")},
        {"a question mark typed", QStringLiteral("本当?"), QStringLiteral("本当?")},
    };
    Transaction t(&db);
    t.start();
    Query q(&db, &t);
    q.setSQL("insert into T (ID, NAME, MEMO) values (:QID, :QNAME, :QMEMO)");
    Query r(&db, &t);
    r.setSQL("select NAME, MEMO from T where ID = :QID");
    int id = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        q.param("QID").setInt(id);
        q.param("QNAME").setString(c.bound);
        q.param("QMEMO").setText(c.bound);
        EXPECT_EQ(q.execute(), 1);
        r.param("QID").setInt(id++);
        r.open();
        ASSERT_FALSE(r.eof());
        EXPECT_EQ(r.field("NAME").asQString(), c.stored);
        EXPECT_EQ(r.field("MEMO").asQString(), c.stored);
        r.close();
    }
}

TEST_F(DbFixture, NullsReadAsEmpty) {
    Transaction t(&db);
    t.start();
    Query q(&db, &t);
    q.setSQL("insert into T (ID, D) values (5, :QD)");
    q.param("QD").setDateTime(DateTime::fromSerialDay(-3));
    q.execute();
    q.setSQL("select * from T where ID in (1, 5) order by ID");
    q.open();
    EXPECT_TRUE(q.field("D").isNull());
    EXPECT_TRUE(q.field("D").asDateTime().isEmpty());
    EXPECT_EQ(q.field("MEMO").asString(), "");
    q.next();
    EXPECT_EQ(q.field("AMT").asCurrency(), Currency{});
    EXPECT_EQ(q.field("NAME").asString(), "");
    EXPECT_TRUE(q.field("NAME").asQString().isEmpty());
    EXPECT_EQ(q.field("D").asDateTime().ticks(), 0);  // before day 0 reads as no date
    q.close();
    q.setSQL("select max(ID) as M from T where ID > 1000");
    q.open();
    EXPECT_EQ(q.field("M").asInt(), 0);
}

TEST_F(DbFixture, CloseOfConnectionEndsTransactionsAndQueries) {
    Transaction t(&db);
    t.start();
    Query q(&db, &t);
    q.setSQL("select ID from T");
    q.open();
    db.close();
    EXPECT_FALSE(t.active());
    EXPECT_FALSE(q.isOpen());
    db.open();
    t.start();
    q.open();
    EXPECT_FALSE(q.eof());
}

// endWork does to the work on the connection what closing and opening it
// again would do (a reader's old snapshot ends, uncommitted work is rolled
// back, every query is closed), on the same connection.
TEST_F(DbFixture, EndWorkEndsTransactionsAndQueriesOnTheSameConnection) {
    Transaction reader(&db), writer(&db);
    reader.setParams({"concurrency"});
    reader.start();
    writer.start();
    Query q(&db, &reader), w(&db, &writer);
    q.setSQL("select list(ID) from (select ID from T order by ID)");
    q.open();
    EXPECT_EQ(q.field(0).asString(), "1");
    w.setSQL("insert into T (ID) values (2)");
    w.execute();
    // Another machine commits row 3 after the reader's snapshot began.
    {
        Database other;
        other.setDatabaseName(db.databaseName());
        other.open();
        other.executeImmediate("insert into T (ID) values (3)");
    }
    const void* attachment = db.attachmentPtr();
    db.endWork();
    EXPECT_TRUE(db.connected());
    EXPECT_EQ(db.attachmentPtr(), attachment);
    EXPECT_FALSE(reader.active());
    EXPECT_FALSE(writer.active());
    EXPECT_FALSE(q.isOpen());
    reader.start();
    q.open();  // the statement is still prepared
    EXPECT_EQ(q.field(0).asString(), "1,3");  // the new state; the uncommitted row is gone
    reader.rollback();
    db.close();
    EXPECT_THROW(db.endWork(), DbError);
}

// Another process (the engine's own command-line client, with our private
// configuration) writes to the file this process holds open.
TEST_F(DbFixture, TwoProcessesShareTheFile) {
    const char* isql = "/usr/bin/isql-fb";
    // The set-up installs it (firebird3.0-utils): missing, the test fails.
    ASSERT_EQ(access(isql, X_OK), 0) << "isql-fb is missing (Debian package firebird3.0-utils)";
    Transaction t(&db);
    t.start();
    Query q(&db, &t);
    q.setSQL("select count(*) from T");
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 1);
    q.close();
    t.commit();

    std::string path = (dir.path() / "t.fdb").string();
    std::string script = (dir.path() / "ins.sql").string();
    {
        FILE* f = std::fopen(script.c_str(), "w");
        std::fputs("INSERT INTO T (ID, NAME) VALUES (77, 'other');\nCOMMIT;\n", f);
        std::fclose(f);
    }
    std::string cmd = "FIREBIRD='" + initFirebirdEnvironment() + "' " + isql + " -q -user SYSDBA '" + path +
                      "' -i '" + script + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ASSERT_EQ(pclose(p), 0) << out;
    EXPECT_EQ(out, "");

    t.start();
    q.setSQL("select NAME from T where ID = 77");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("NAME").asString(), "other");
}
