#include "core/DB_TABLE_CHECK.h"
#include "core/DB_TABLE_UPDATE.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "tests/support/DataRootFixture.h"

using namespace dovra;

namespace {

struct FakeNotice : SchemaNotice {
    int shown = 0, hidden = 0;
    bool visible = false;
    void show() override { ++shown; visible = true; }
    void hide() override { ++hidden; visible = false; }
};

const QString kDone = QStringLiteral("データベースの更新は正常終了しました。");

}  // namespace

class SchemaUpgradeTest : public test::DataRootFixture {
protected:
    // Rows that exist before the upgrade: company row, an invoice, a payment
    // notice, sales lines without a job (0 and NULL) and with one, and a job.
    void FillBaseRows() {
        Exec("insert into SYSTEM_INFO (SI_ID, SI_CORP_NAME) values (1, '山田建設')");
        Exec("insert into SEIKYU (SEI_ID) values (1)");
        Exec("insert into SHIHARAI (SHR_ID) values (1)");
        Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_KMID) values (1, 1, 0)");
        Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_KMID) values (1, 2, 7)");
        Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_KMID) values (1, 3, null)");
        Exec("insert into MASTER_KOUJI (KM_ID, KM_NAME) values (7, '駅前ビル改修')");
    }
    bool AllStepsDone() {
        for (DBUpdateStep s : kDBUpdateSteps)
            if (!DBUpdateMissingColumns(s).isEmpty()) return false;
        return true;
    }
    QString Count(const QString& sqlFromWhere) { return Scalar("select count(*) from " + sqlFromWhere); }
};

TEST_F(SchemaUpgradeTest, BaseDatabaseRunsAllStepsWithDefaultsThenNothing) {
    FillBaseRows();
    ASSERT_EQ(DBUpdateMissingColumns(DBUpdateStep::V400).size(), 2 + 44);
    RecordingMessages rec;
    FakeNotice notice;
    int result = -1;
    DBTableCheck(notice, result);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(notice.visible);  // left for the caller to hide
    EXPECT_TRUE(rec.all.isEmpty());
    EXPECT_TRUE(AllStepsDone());

    // 3.2.1
    EXPECT_EQ(Scalar("select SI_VERSION from SYSTEM_INFO"), "21.1.0");
    EXPECT_EQ(Scalar("select SI_TAX_NOT_PRINT_IKBN_SHR from SYSTEM_INFO"), "0");
    EXPECT_EQ(Scalar("select SI_CORP_NAME from SYSTEM_INFO"), "山田建設");
    EXPECT_EQ(Scalar("select SEI_TITLE01 || '|' || SEI_TITLE02 || '|' || SEI_TITLE03 from SEIKYU"),
              "請　求　書|下記の通りご請求申し上げます。|ご請求金額");
    EXPECT_EQ(Scalar("select SEI_PRINT01_IKBN + 10 * SEI_PRINT02_IKBN from SEIKYU"), "11");
    EXPECT_EQ(Count("SEIKYU where SEI_PRINT_NOHINHSYO_YMD = timestamp '1899-12-30 00:00:00' "
                    "and SEI_PRINT_RYOSYUSYO_YMD = timestamp '1899-12-30 00:00:00'"),
              "1");
    EXPECT_EQ(Scalar("select SHR_TITLE01 || '|' || SHR_TITLE02 || '|' || SHR_TITLE03 from SHIHARAI"),
              "支払明細書|下記の通りお支払い申し上げます。|お支払金額");
    // 3.2.1_02: lines without a job 0, with a job 999
    EXPECT_EQ(Scalar("select list(URI_SORT_KM, ',') from (select URI_SORT_KM from URIAGE order by URI_ID)"),
              "0,999,0");
    // 4.0.0: dates 0, texts empty (not NULL), KM_H_JV_SKBN "0", amounts 0
    EXPECT_EQ(Count("SEIKYU where SEI_PRINT_UCHIWAKESYO_YMD = timestamp '1899-12-30 00:00:00' "
                    "and SEI_PRINT_MITSUMORISYO_YMD = timestamp '1899-12-30 00:00:00'"),
              "1");
    EXPECT_EQ(Count("MASTER_KOUJI"), "2");
    EXPECT_EQ(Count("MASTER_KOUJI where KM_ORDER_NAME = '' and KM_H_GYOMU = '' and KM_H_CHAKOU_YM = '' "
                    "and KM_TANTOSYA_MEMO is not null and char_length(KM_TANTOSYA_MEMO3) = 0 "
                    "and KM_H_JV_SKBN = '0' and KM_H_KEIYAKU_KINGAKU = 0 "
                    "and KM_H_CUR_KEIYAKU_KINGAKU_UCHI = 0 "
                    "and KM_H_TSUIKA_YMD3 = timestamp '1899-12-30 00:00:00'"),
              "2");

    // Up to date now: nothing runs, nothing is shown.
    FakeNotice again;
    RecordingMessages rec2;
    EXPECT_TRUE(DBVersionCheckRun(again));
    EXPECT_EQ(again.shown, 0);
    EXPECT_TRUE(rec2.all.isEmpty());
}

// Each transaction writes the database header (synchronously with forced
// writes, as on an office's database): the check at every start of a
// database that needs nothing costs one, not one per table and key.
TEST_F(SchemaUpgradeTest, UpToDateDatabaseIsCheckedInOneTransaction) {
    FakeNotice notice;
    int result = -1;
    DBTableCheck(notice, result);
    ASSERT_EQ(result, 1);
    auto transactionNow = [this] { return Scalar("select current_transaction from RDB$DATABASE").toLongLong(); };
    const long long before = transactionNow();
    DBTableCheck(notice, result);
    const long long after = transactionNow();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(after - before - 1, 1) << "transactions started by the check";
    EXPECT_FALSE(UBRAData->IBTransaction_CHK.active());
}

TEST_F(SchemaUpgradeTest, VersionCheckConfirmsOnceAndHidesNotice) {
    RecordingMessages rec;
    FakeNotice notice;
    EXPECT_TRUE(DBVersionCheckRun(notice));
    EXPECT_GE(notice.shown, 1);
    EXPECT_FALSE(notice.visible);
    EXPECT_EQ(rec.all, QStringList{kDone});
}

TEST_F(SchemaUpgradeTest, InterruptedStepIsFinishedWithoutOverwriting) {
    FillBaseRows();
    // Step 3.2.1 stopped after its first table: the probe column is there,
    // the user has since changed the values.
    Exec("alter table SYSTEM_INFO add SI_TAX_NOT_PRINT_IKBN_SHR INTEGER, "
         "add SI_VERSION VARCHAR(20) CHARACTER SET UNICODE_FSS");
    Exec("update SYSTEM_INFO set SI_TAX_NOT_PRINT_IKBN_SHR = 1, SI_VERSION = '21.2.0'");
    // Step 4.0.0 stopped inside its second table's statements: part of the
    // job columns exist and hold data.
    Exec("alter table SEIKYU add SEI_PRINT_UCHIWAKESYO_YMD TIMESTAMP, add SEI_PRINT_MITSUMORISYO_YMD TIMESTAMP");
    Exec("alter table MASTER_KOUJI add KM_ORDER_NAME VARCHAR(100) CHARACTER SET UNICODE_FSS");
    Exec("update MASTER_KOUJI set KM_ORDER_NAME = '県土木事務所' where KM_ID = 7");
    Exec("update SEIKYU set SEI_PRINT_UCHIWAKESYO_YMD = timestamp '2024-05-01 00:00:00'");
    ASSERT_FALSE(DBUpdateMissingColumns(DBUpdateStep::V321).isEmpty());

    RecordingMessages rec;
    FakeNotice notice;
    EXPECT_TRUE(DBVersionCheckRun(notice));
    EXPECT_EQ(rec.all, QStringList{kDone});
    EXPECT_TRUE(AllStepsDone());
    EXPECT_EQ(Scalar("select SI_TAX_NOT_PRINT_IKBN_SHR || ' ' || SI_VERSION from SYSTEM_INFO"), "1 21.2.0");
    EXPECT_EQ(Scalar("select SEI_TITLE01 from SEIKYU"), "請　求　書");
    EXPECT_EQ(Scalar("select SHR_TITLE01 from SHIHARAI"), "支払明細書");
    EXPECT_EQ(Scalar("select KM_ORDER_NAME from MASTER_KOUJI where KM_ID = 7"), "県土木事務所");
    EXPECT_EQ(Scalar("select KM_ORDER_NAME from MASTER_KOUJI where KM_ID = 0"), "");
    EXPECT_EQ(Count("MASTER_KOUJI where KM_H_JV_SKBN = '0' and KM_MOTOUKE_NAME = ''"), "2");
    EXPECT_EQ(Count("SEIKYU where SEI_PRINT_UCHIWAKESYO_YMD = timestamp '2024-05-01 00:00:00' "
                    "and SEI_PRINT_MITSUMORISYO_YMD = timestamp '1899-12-30 00:00:00'"),
              "1");
}

TEST_F(SchemaUpgradeTest, FailingStepStopsWithItsMessageAndIsFinishedNextTime) {
    struct Case {
        const char* name;
        std::vector<const char*> setup;
        const char* trigger;
        QString message;
        const char* laterProbe;  // a column of a later step that must still be missing
    };
    const Case cases[] = {
        {"columns of the second table refused",
         {},
         "create trigger TR_BLOCK before alter table as begin "
         "if (rdb$get_context('DDL_TRIGGER', 'OBJECT_NAME') = 'SEIKYU') then exception E_BLOCK; end",
         "Already add Version 3.2.1 !", "URIAGE.URI_SORT_KM"},
        {"defaults refused",
         {"insert into URIAGE (URI_SEIID, URI_ID, URI_KMID) values (1, 1, 3)"},
         "create trigger TR_BLOCK for URIAGE before update as begin exception E_BLOCK; end",
         "Update Error Version 3.2.1_02 !", "SEIKYU.SEI_PRINT_UCHIWAKESYO_YMD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (const char* s : c.setup) Exec(s);
        Exec("create exception E_BLOCK 'refused'");
        Exec(c.trigger);

        RecordingMessages rec;
        FakeNotice notice;
        int result = -1;
        DBTableCheck(notice, result);
        EXPECT_EQ(result, 9);
        EXPECT_EQ(rec.all, QStringList{c.message});
        QStringList missing;
        for (DBUpdateStep s : kDBUpdateSteps) missing += DBUpdateMissingColumns(s);
        EXPECT_TRUE(missing.contains(c.laterProbe)) << "a later step ran";

        // The program ends after a failed step; the next start connects anew.
        UBRAData->Reconnect();
        FakeNotice n2;
        RecordingMessages rec2;
        EXPECT_FALSE(DBVersionCheckRun(n2));
        EXPECT_FALSE(n2.visible);
        EXPECT_EQ(rec2.all, QStringList{c.message});

        // Once the cause is gone the next start finishes the work.
        UBRAData->Reconnect();
        Exec("drop trigger TR_BLOCK");
        UBRAData->Reconnect();
        RecordingMessages rec3;
        FakeNotice n3;
        EXPECT_TRUE(DBVersionCheckRun(n3));
        EXPECT_EQ(rec3.all, QStringList{kDone});
        EXPECT_TRUE(AllStepsDone());
        EXPECT_EQ(Count("URIAGE where URI_SORT_KM is null"), "0");
    }
}

// The indexes another index serves go from a database that has them; the
// rows stay and the statements that used them still find them. Where stored
// invoices share a code (the unique key could not go on) the invoice-code
// index stays.
class ServedIndexesUpgrade : public SchemaUpgradeTest {
protected:
    void Check(bool sharedCode, const QStringList& due, const QString& left) {
        Exec("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN) "
             "values (1, '202405', '0001', '00')");
        Exec(QString("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN) "
                     "values (2, '202405', '%1', '00')")
                 .arg(sharedCode ? "0001" : "0002"));
        for (int i = 1; i <= 4; ++i)
            Exec(QString("insert into URIAGE (URI_SEIID, URI_ID, URI_DENPYO_CODE) values (%1, %2, '%3')")
                     .arg(i % 2 + 1)
                     .arg(i)
                     .arg(i, 9, 10, QChar('0')));
        for (DBUpdateStep s : kDBUpdateSteps)
            if (s != DBUpdateStep::V430) ASSERT_TRUE(DBUpdateRun(s));
        UBRAData->Reconnect();
        EXPECT_EQ(DBUpdateMissingColumns(DBUpdateStep::V430), due);

        RecordingMessages rec;
        FakeNotice notice;
        int result = -1;
        DBTableCheck(notice, result);
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(rec.all.isEmpty());
        EXPECT_TRUE(AllStepsDone());
        EXPECT_EQ(Scalar("select list(trim(RDB$INDEX_NAME), ',') from (select RDB$INDEX_NAME from RDB$INDICES"
                         " where RDB$INDEX_NAME in ('IDX_URI_DENPYO_CODE', 'IDX_URI_DENPYO_CODE_DESC',"
                         " 'IDX_SEI_CODE', 'UQ_SEIKYU_CODE') order by 1)"),
                  left);
        EXPECT_EQ(Count("URIAGE"), "4");
        EXPECT_EQ(Scalar("select URI_ID from URIAGE where URI_SEIID = 2 and URI_DENPYO_CODE = '000000003'"), "3");
        EXPECT_EQ(Scalar("select URI_ID from URIAGE where URI_DENPYO_CODE = '000000002'"), "2");
        EXPECT_EQ(Scalar("select max(URI_DENPYO_CODE) from URIAGE"), "000000004");
        EXPECT_EQ(Count("SEIKYU where SEI_CODE_YM = '202405' and SEI_CODE_RENBAN = '0001'"), sharedCode ? "2" : "1");
        // the next start finds nothing to do
        DBTableCheck(notice, result);
        EXPECT_EQ(result, 0);
    }
};

TEST_F(ServedIndexesUpgrade, DroppedFromAnExistingDatabase) {
    Check(false, {"URIAGE.IDX_URI_DENPYO_CODE (index to drop)", "SEIKYU.IDX_SEI_CODE (index to drop)"},
          "IDX_URI_DENPYO_CODE_DESC,UQ_SEIKYU_CODE");
}

TEST_F(ServedIndexesUpgrade, InvoiceCodeIndexStaysWhereTheCodeKeyCouldNotGoOn) {
    Check(true, {"URIAGE.IDX_URI_DENPYO_CODE (index to drop)"}, "IDX_SEI_CODE,IDX_URI_DENPYO_CODE_DESC");
}
