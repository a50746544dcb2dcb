// Every registered table declaration against the upgraded database schema,
// and the statements generated from a declaration.
#include "core/DB_TABLE_CHECK.h"
#include "core/Messages.h"
#include "core/TableRegistry.h"
#include "core/UBRA_DataControl.h"
#include "tests/support/DataRootFixture.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {

struct Sample {
    int S_ID = 0;
    QString S_NAME;
    Currency S_KIN;
    DateTime S_INSERT_YMD;
    QString S_VERSION;
};

const rec::TableDef<Sample>& SampleDef() {
    static const rec::TableDef<Sample> d{"SAMPLE", "S_ID", {
        rec::Int("S_ID", &Sample::S_ID),
        rec::Str("S_NAME", &Sample::S_NAME),
        rec::Cur("S_KIN", &Sample::S_KIN),
        rec::Date("S_INSERT_YMD", &Sample::S_INSERT_YMD, rec::kInsertOnly),
        rec::Str("S_VERSION", &Sample::S_VERSION, rec::kReadOnly),
    }};
    return d;
}

// A line of a parent row: the key is the parent's ID and the line number.
struct SampleLine {
    int L_PARENT = 0, L_ID = 0;
    QString L_TEXT;
};

const rec::TableDef<SampleLine>& SampleLineDef() {
    static const rec::TableDef<SampleLine> d{"SAMPLE_LINE", "L_ID", {
        rec::Int("L_PARENT", &SampleLine::L_PARENT, rec::kKey),
        rec::Int("L_ID", &SampleLine::L_ID),
        rec::Str("L_TEXT", &SampleLine::L_TEXT),
    }};
    return d;
}

struct QuietNotice : SchemaNotice {
    void show() override {}
    void hide() override {}
};

}  // namespace

TEST(TableDefinitions, StatementsAreGeneratedFromTheDeclaration) {
    EXPECT_EQ(rec::InsertSQL(SampleDef()),
              "insert into SAMPLE(S_ID,S_NAME,S_KIN,S_INSERT_YMD) values (:QS_ID,:QS_NAME,:QS_KIN,:QS_INSERT_YMD)");
    EXPECT_EQ(rec::UpdateSQL(SampleDef()), "update SAMPLE set S_NAME = :QS_NAME, S_KIN = :QS_KIN where S_ID = :QS_ID");
    EXPECT_EQ(rec::ExistsSQL(SampleDef()), "Select S_ID From SAMPLE where S_ID = :QID");
    EXPECT_EQ(rec::InsertSQL(SampleLineDef()),
              "insert into SAMPLE_LINE(L_PARENT,L_ID,L_TEXT) values (:QL_PARENT,:QL_ID,:QL_TEXT)");
    EXPECT_EQ(rec::UpdateSQL(SampleLineDef()),
              "update SAMPLE_LINE set L_TEXT = :QL_TEXT where L_PARENT = :QL_PARENT and L_ID = :QL_ID");
}

class TableDefinitionsSchemaTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        RecordingMessages quiet;
        QuietNotice notice;
        int result = -1;
        DBTableCheck(notice, result);  // the columns the upgrade steps add
        ASSERT_NE(result, kSchemaFailed);
    }

    // What is wrong with one declaration: columns or key the table lacks, and
    // generated statements the database refuses to prepare.
    QStringList Problems(const rec::TableInfo& t) {
        QStringList out;
        auto has = [&](const char* column) {
            return Scalar(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '%1' "
                                         "and trim(RDB$FIELD_NAME) = '%2'")
                              .arg(QString::fromLatin1(t.table).toUpper(), QString::fromLatin1(column).toUpper())) ==
                   "1";
        };
        for (const rec::TableInfo::Col& c : t.columns)
            if (!has(c.name)) out << QStringLiteral("%1.%2: no such column").arg(t.table, c.name);
        if (*t.key && !has(t.key)) out << QStringLiteral("%1: no key column %2").arg(t.table, t.key);
        if (!out.isEmpty()) return out;
        std::vector<std::string> statements{rec::InsertSQL(t)};
        if (*t.key) {
            statements.push_back(rec::UpdateSQL(t));
            statements.push_back(rec::ExistsSQL(t));
        }
        for (const std::string& sql : statements) {
            db::Transaction tr(&UBRAData->UbraIBDatabase);
            db::Query q(&UBRAData->UbraIBDatabase, &tr);
            try {
                tr.start();
                q.setSQL(sql);
                q.prepare();
                tr.rollback();
            } catch (const std::exception& e) {
                out << QString::fromStdString(sql + ": " + e.what());
            }
        }
        return out;
    }
};

TEST_F(TableDefinitionsSchemaTest, EveryRegisteredDeclarationMatchesTheSchema) {
    QStringList names;
    for (const rec::TableInfo& t : rec::RegisteredTables()) {
        names << QString::fromLatin1(t.table).toUpper();
        EXPECT_EQ(Problems(t), QStringList()) << t.table;
    }
    for (const char* expected : {"MASTER_CUST", "SYSTEM_INFO", "HAITA"})
        EXPECT_TRUE(names.contains(QLatin1String(expected))) << expected;
}

TEST_F(TableDefinitionsSchemaTest, MisspeltColumnIsReported) {
    rec::TableInfo wrong{"MASTER_CUST", "CM_ID", {{"CM_ID", 0}, {"CM_NAEM", 0}}};
    EXPECT_EQ(Problems(wrong), QStringList{"MASTER_CUST.CM_NAEM: no such column"});
    rec::TableInfo noKey{"MASTER_CUST", "CM_IDX", {{"CM_ID", 0}}};
    EXPECT_EQ(Problems(noKey), QStringList{"MASTER_CUST: no key column CM_IDX"});
}
