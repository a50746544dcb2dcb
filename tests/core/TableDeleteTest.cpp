#include "core/TableDelete.h"
#include "core/UBRA_DataControl.h"
#include "tests/support/DataRootFixture.h"

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

using namespace dovra;

namespace {

// The rows every case starts from: the rows that the routines delete, with
// nothing referring to them yet.
const char* const kBaseRows[] = {
    "insert into MASTER_CUST (CM_ID, CM_NAME) values (1, '客一')",
    "insert into MASTER_CUST (CM_ID, CM_NAME) values (2, '客二')",
    "insert into MASTER_KOUJI (KM_ID, KM_CMID, KM_NAME) values (10, 2, 'A邸')",
    "insert into MASTER_SUPPLIER (SM_ID, SM_NAME, SM_SMGID) values (20, '山田', 0)",
    "insert into MASTER_SUPPLIER_GROUP (SMG_ID, SMG_NAME) values (30, '班')",
    "insert into MASTER_GOODS_GROUP (GMG_ID, GMG_NAME) values (40, '資材')",
    "insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_GMGID) values (50, '00050', '砂', 0)",
    "insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_GMGID) values (51, '00051', '石', 0)",
    "insert into SAGYO (SGY_ID, SGY_CMID, SGY_KMID, SGY_TORIKOMI_URIAGE_IKBN, SGY_TORIKOMI_SHIHARAI_IKBN)"
    " values (60, 0, 0, 1, 1)",
};

using Routine = bool (*)(int, QString&);

struct DeleteCase {
    const char* name;
    std::vector<const char*> setup;  // references and child rows
    Routine routine;
    int id;
    // Refusal: the allowed texts (one of them exactly); empty = the delete succeeds.
    std::vector<QString> refusal;
    // After the call: (scalar query, expected value).
    std::vector<std::pair<const char*, const char*>> after;
};

// The case's name in the test's output instead of its bytes.
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

const QString kJob = QStringLiteral("工事台帳で使用されているため削除できません。\r\n(");
const QString kInvoice = QStringLiteral("請求書で使用されているため削除できません。");
const QString kPayment = QStringLiteral("支払書で使用されているため削除できません。");
const QString kWorkSlip = QStringLiteral("作業伝票で使用されているため削除できません。");

const DeleteCase kCases[] = {
    // ---- customers --------------------------------------------------------
    {"CustomerOneJob", {"update MASTER_KOUJI set KM_CMID = 1 where KM_ID = 10"}, TableDelete_CM, 1,
     {kJob + "A邸)"}, {{"select count(*) from MASTER_CUST where CM_ID = 1", "1"}}},
    {"CustomerTwoJobsNamesOneWithOthers",
     {"update MASTER_KOUJI set KM_CMID = 1 where KM_ID = 10",
      "insert into MASTER_KOUJI (KM_ID, KM_CMID, KM_NAME) values (11, 1, 'B邸')"},
     TableDelete_CM, 1, {kJob + "A邸  他)", kJob + "B邸  他)"},
     {{"select count(*) from MASTER_CUST where CM_ID = 1", "1"}}},
    {"CustomerJobWinsOverInvoice",
     {"update MASTER_KOUJI set KM_CMID = 1 where KM_ID = 10",
      "insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID) values (100, 1, 0)"},
     TableDelete_CM, 1, {kJob + "A邸)"}, {{"select count(*) from MASTER_CUST where CM_ID = 1", "1"}}},
    {"CustomerInvoice", {"insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID) values (100, 1, 0)"}, TableDelete_CM, 1,
     {kInvoice}, {{"select count(*) from MASTER_CUST where CM_ID = 1", "1"}}},
    {"CustomerWorkSlip", {"update SAGYO set SGY_CMID = 1 where SGY_ID = 60"}, TableDelete_CM, 1, {kWorkSlip},
     {{"select count(*) from MASTER_CUST where CM_ID = 1", "1"}}},
    {"CustomerDeletedWithItsPrices",
     {"insert into MASTER_CUST_TANKA (CMT_CMID, CMT_GMID, CMT_TANKA) values (1, 51, 100)",
      "insert into MASTER_CUST_TANKA (CMT_CMID, CMT_GMID, CMT_TANKA) values (2, 51, 100)"},
     TableDelete_CM, 1, {},
     {{"select count(*) from MASTER_CUST where CM_ID = 1", "0"},
      {"select count(*) from MASTER_CUST_TANKA where CMT_CMID = 1", "0"},
      {"select count(*) from MASTER_CUST_TANKA where CMT_CMID = 2", "1"},
      {"select count(*) from MASTER_CUST", "1"}}},

    // ---- jobs -------------------------------------------------------------
    {"JobInvoice", {"insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID) values (100, 2, 10)"}, TableDelete_KM, 10,
     {kInvoice}, {{"select count(*) from MASTER_KOUJI where KM_ID = 10", "1"}}},
    {"JobOnlyOnSalesLines",
     {"insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID) values (100, 2, 0)",
      "insert into URIAGE (URI_SEIID, URI_ID, URI_KMID, URI_SGYID) values (100, 1, 10, 0)"},
     TableDelete_KM, 10, {kInvoice}, {{"select count(*) from MASTER_KOUJI where KM_ID = 10", "1"}}},
    {"JobPaymentLink", {"insert into SHIHARAI_KOUJI (SHRK_ID, SHRK_KMID, SHRK_SGYID) values (300, 10, 0)"},
     TableDelete_KM, 10, {kPayment}, {{"select count(*) from MASTER_KOUJI where KM_ID = 10", "1"}}},
    {"JobPaymentLine", {"insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SHRKID, MEI_KMID) values (200, 1, 0, 10)"},
     TableDelete_KM, 10, {kPayment}, {{"select count(*) from MASTER_KOUJI where KM_ID = 10", "1"}}},
    {"JobWorkSlip", {"update SAGYO set SGY_KMID = 10 where SGY_ID = 60"}, TableDelete_KM, 10, {kWorkSlip},
     {{"select count(*) from MASTER_KOUJI where KM_ID = 10", "1"}}},
    {"JobDeletedWithPricesDocumentsEstimates",
     {"insert into MASTER_KOUJI (KM_ID, KM_CMID, KM_NAME) values (11, 2, 'B邸')",
      "insert into MASTER_KOUJI_TANKA (KMT_KMID, KMT_GMID, KMT_TANKA) values (10, 51, 1)",
      "insert into MASTER_KOUJI_TANKA (KMT_KMID, KMT_GMID, KMT_TANKA) values (11, 51, 1)",
      "insert into MASTER_KOUJI_DOCUMENT (KMD_KMID, KMD_PAPER01) values (10, '図面')",
      "insert into MASTER_KOUJI_DOCUMENT (KMD_KMID, KMD_PAPER01) values (11, '図面')",
      "insert into MASTER_KOUJI_MITUMORI (KMM_KMID, KMM_ID) values (10, 1)",
      "insert into MASTER_KOUJI_MITUMORI (KMM_KMID, KMM_ID) values (11, 1)"},
     TableDelete_KM, 10, {},
     {{"select count(*) from MASTER_KOUJI where KM_ID = 10", "0"},
      {"select count(*) from MASTER_KOUJI_TANKA where KMT_KMID = 10", "0"},
      {"select count(*) from MASTER_KOUJI_DOCUMENT where KMD_KMID = 10", "0"},
      {"select count(*) from MASTER_KOUJI_MITUMORI where KMM_KMID = 10", "0"},
      {"select count(*) from MASTER_KOUJI_TANKA", "1"},
      {"select count(*) from MASTER_KOUJI_DOCUMENT", "1"},
      {"select count(*) from MASTER_KOUJI_MITUMORI", "1"},
      {"select count(*) from MASTER_KOUJI where KM_ID in (0, 11)", "2"}}},

    // ---- workers ----------------------------------------------------------
    {"WorkerInChargeOfJob", {"update MASTER_KOUJI set KM_SHANAITANTO_SMID = 20 where KM_ID = 10"}, TableDelete_SM,
     20, {kJob + "A邸)"}, {{"select count(*) from MASTER_SUPPLIER where SM_ID = 20", "1"}}},
    {"WorkerOnWorkSlip", {"insert into SAGYO_SUPPLIER (SGYS_SGYID, SGYS_SMID) values (60, 20)"}, TableDelete_SM,
     20, {kWorkSlip}, {{"select count(*) from MASTER_SUPPLIER where SM_ID = 20", "1"}}},
    {"WorkerPaymentNotice", {"insert into SHIHARAI (SHR_ID, SHR_SMID) values (200, 20)"}, TableDelete_SM, 20,
     {kPayment}, {{"select count(*) from MASTER_SUPPLIER where SM_ID = 20", "1"}}},
    {"WorkerDeletedWithPrices",
     {"insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID, SMT_TANKA) values (20, 51, 5)"}, TableDelete_SM, 20,
     {},
     {{"select count(*) from MASTER_SUPPLIER where SM_ID = 20", "0"},
      {"select count(*) from MASTER_SUPPLIER_TANKA", "0"}}},

    // ---- goods ------------------------------------------------------------
    {"GoodsCustomerPrice", {"insert into MASTER_CUST_TANKA (CMT_CMID, CMT_GMID) values (1, 50)"}, TableDelete_GM, 50,
     {QStringLiteral("顧客別単価で使用されているため削除できません。")},
     {{"select count(*) from MASTER_GOODS where GM_ID = 50", "1"}}},
    {"GoodsJobPrice", {"insert into MASTER_KOUJI_TANKA (KMT_KMID, KMT_GMID) values (10, 50)"}, TableDelete_GM, 50,
     {QStringLiteral("工事別単価で使用されているため削除できません。")},
     {{"select count(*) from MASTER_GOODS where GM_ID = 50", "1"}}},
    {"GoodsWorkerPrice", {"insert into MASTER_SUPPLIER_TANKA (SMT_SMID, SMT_GMID) values (20, 50)"}, TableDelete_GM,
     50, {QStringLiteral("支払先別単価で使用されているため削除できません。")},
     {{"select count(*) from MASTER_GOODS where GM_ID = 50", "1"}}},
    {"GoodsWorkSlipItem", {"insert into SAGYO_URIAGE (SGYU_SGYID, SGYU_RENBAN, SGYU_GMID) values (60, 1, 50)"},
     TableDelete_GM, 50, {kWorkSlip}, {{"select count(*) from MASTER_GOODS where GM_ID = 50", "1"}}},
    {"GoodsOnlyInSalesLinesByCode",
     {"insert into URIAGE (URI_SEIID, URI_ID, URI_GMCODE, URI_SGYID, URI_KMID) values (100, 1, '00050', 0, 0)"},
     TableDelete_GM, 50, {QStringLiteral("売上伝票で使用されているため削除できません。")},
     {{"select count(*) from MASTER_GOODS where GM_ID = 50", "1"}}},
    {"GoodsOnlyInPaymentLinesByCode",
     {"insert into MEISAI (MEI_SHRID, MEI_ID, MEI_GMCODE, MEI_KMID) values (200, 1, '00050', 0)"}, TableDelete_GM,
     50, {QStringLiteral("支払伝票で使用されているため削除できません。")},
     {{"select count(*) from MASTER_GOODS where GM_ID = 50", "1"}}},
    {"GoodsCodeOfOtherGoodsDoesNotRefuse",
     {"insert into URIAGE (URI_SEIID, URI_ID, URI_GMCODE, URI_SGYID, URI_KMID) values (100, 1, '00051', 0, 0)"},
     TableDelete_GM, 50, {},
     {{"select count(*) from MASTER_GOODS where GM_ID = 50", "0"},
      {"select count(*) from MASTER_GOODS where GM_ID = 51", "1"}}},

    // ---- groups -----------------------------------------------------------
    {"WorkerGroupUsed", {"update MASTER_SUPPLIER set SM_SMGID = 30 where SM_ID = 20"}, TableDelete_SMG, 30,
     {QStringLiteral("支払先台帳で使用されているため削除できません。\r\n(山田)")},
     {{"select count(*) from MASTER_SUPPLIER_GROUP where SMG_ID = 30", "1"}}},
    {"WorkerGroupFree", {}, TableDelete_SMG, 30, {},
     {{"select count(*) from MASTER_SUPPLIER_GROUP where SMG_ID = 30", "0"},
      {"select count(*) from MASTER_SUPPLIER_GROUP where SMG_ID = 0", "1"}}},
    {"GoodsGroupUsedByTwo",
     {"update MASTER_GOODS set GM_GMGID = 40"}, TableDelete_GMG, 40,
     {QStringLiteral("品名台帳で使用されているため削除できません。\r\n(砂  他)"),
      QStringLiteral("品名台帳で使用されているため削除できません。\r\n(石  他)")},
     {{"select count(*) from MASTER_GOODS_GROUP where GMG_ID = 40", "1"}}},
    {"GoodsGroupFree", {}, TableDelete_GMG, 40, {},
     {{"select count(*) from MASTER_GOODS_GROUP where GMG_ID = 40", "0"}}},

    // ---- work slips -------------------------------------------------------
    {"WorkSlipInSalesSlip",
     {"insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID, URI_KMID) values (100, 1, 60, 0)",
      "insert into SHIHARAI_KOUJI (SHRK_ID, SHRK_KMID, SHRK_SGYID) values (300, 0, 60)"},
     TableDelete_SGY, 60, {QStringLiteral("売上伝票に取込済みです。削除できません。")},
     {{"select count(*) from SAGYO where SGY_ID = 60", "1"}}},
    {"WorkSlipInPaymentLink", {"insert into SHIHARAI_KOUJI (SHRK_ID, SHRK_KMID, SHRK_SGYID) values (300, 0, 60)"},
     TableDelete_SGY, 60, {QStringLiteral("支払伝票に取込済みです。削除できません。")},
     {{"select count(*) from SAGYO where SGY_ID = 60", "1"}}},
    // a payment detail line taken from the slip refuses although no link row names it
    {"WorkSlipInPaymentDetailLine",
     {"insert into SHIHARAI_KOUJI (SHRK_ID, SHRK_KMID, SHRK_SGYID) values (300, 0, 0)",
      "insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SHRKID, MEI_SGYID) values (200, 1, 300, 60)"},
     TableDelete_SGY, 60, {QStringLiteral("支払伝票に取込済みです。削除できません。")},
     {{"select count(*) from SAGYO where SGY_ID = 60", "1"}}},
    {"WorkSlipDeletedWithWorkersAndItems",
     {"insert into SAGYO (SGY_ID) values (61)",
      "insert into SAGYO_SUPPLIER (SGYS_SGYID, SGYS_SMID) values (60, 20)",
      "insert into SAGYO_SUPPLIER (SGYS_SGYID, SGYS_SMID) values (61, 20)",
      "insert into SAGYO_URIAGE (SGYU_SGYID, SGYU_RENBAN) values (60, 1)",
      "insert into SAGYO_URIAGE (SGYU_SGYID, SGYU_RENBAN) values (60, 2)",
      "insert into SAGYO_URIAGE (SGYU_SGYID, SGYU_RENBAN) values (61, 1)"},
     TableDelete_SGY, 60, {},
     {{"select count(*) from SAGYO", "1"},
      {"select count(*) from SAGYO_SUPPLIER where SGYS_SGYID = 60", "0"},
      {"select count(*) from SAGYO_URIAGE where SGYU_SGYID = 60", "0"},
      {"select count(*) from SAGYO_SUPPLIER", "1"},
      {"select count(*) from SAGYO_URIAGE", "1"}}},

    // ---- invoices, payment notices, link rows -------------------------------
    {"InvoiceDeletedAndItsWorkSlipsFreed",
     {"insert into SAGYO (SGY_ID, SGY_TORIKOMI_URIAGE_IKBN, SGY_TORIKOMI_SHIHARAI_IKBN) values (61, 1, 1)",
      "insert into SAGYO (SGY_ID, SGY_TORIKOMI_URIAGE_IKBN, SGY_TORIKOMI_SHIHARAI_IKBN) values (62, 1, 1)",
      "insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID) values (100, 2, 0)",
      "insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID) values (101, 2, 0)",
      "insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (100, 1, 60)",
      "insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (100, 2, 61)",
      "insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (100, 3, 61)",
      "insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (100, 4, 0)",
      "insert into URIAGE (URI_SEIID, URI_ID) values (100, 5)",
      "insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (101, 1, 62)"},
     TableDelete_SEI, 100, {},
     {{"select count(*) from SEIKYU", "1"},
      {"select count(*) from URIAGE where URI_SEIID = 100", "0"},
      {"select count(*) from URIAGE where URI_SEIID = 101", "1"},
      {"select SGY_TORIKOMI_URIAGE_IKBN from SAGYO where SGY_ID = 60", "0"},
      {"select SGY_TORIKOMI_URIAGE_IKBN from SAGYO where SGY_ID = 61", "0"},
      {"select SGY_TORIKOMI_URIAGE_IKBN from SAGYO where SGY_ID = 62", "1"},
      {"select sum(SGY_TORIKOMI_SHIHARAI_IKBN) from SAGYO", "3"}}},
    {"InvoiceWithoutLines", {"insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID) values (100, 2, 0)"}, TableDelete_SEI,
     100, {}, {{"select count(*) from SEIKYU", "0"}}},
    {"PaymentNoticeLeavesLinksAndMarks",
     {"insert into SHIHARAI (SHR_ID, SHR_SMID) values (200, 20)",
      "insert into SHIHARAI (SHR_ID, SHR_SMID) values (201, 20)",
      "insert into SHIHARAI_KOUJI (SHRK_ID, SHRK_KMID, SHRK_SGYID) values (300, 10, 60)",
      "insert into SAGYO_SUPPLIER (SGYS_SGYID, SGYS_SMID, SGYS_TORIKOMI_MEISAI_IKBN) values (60, 20, 1)",
      "insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SHRKID) values (200, 1, 300)",
      "insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SHRKID) values (200, 2, 300)",
      "insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SHRKID) values (201, 1, 300)"},
     TableDelete_SHR, 200, {},
     {{"select count(*) from SHIHARAI", "1"},
      {"select count(*) from MEISAI where MEI_SHRID = 200", "0"},
      {"select count(*) from MEISAI where MEI_SHRID = 201", "1"},
      {"select count(*) from SHIHARAI_KOUJI", "1"},
      {"select SGY_TORIKOMI_SHIHARAI_IKBN from SAGYO where SGY_ID = 60", "1"},
      {"select SGYS_TORIKOMI_MEISAI_IKBN from SAGYO_SUPPLIER", "1"}}},
    {"PaymentLinkRowFreesItsWorkSlip",
     {"insert into SAGYO (SGY_ID, SGY_TORIKOMI_URIAGE_IKBN, SGY_TORIKOMI_SHIHARAI_IKBN) values (61, 1, 1)",
      "insert into SHIHARAI_KOUJI (SHRK_ID, SHRK_KMID, SHRK_SGYID) values (300, 10, 60)",
      "insert into SHIHARAI_KOUJI (SHRK_ID, SHRK_KMID, SHRK_SGYID) values (301, 10, 61)",
      "insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SHRKID) values (200, 1, 300)",
      "insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SHRKID) values (200, 2, 301)"},
     TableDelete_SHRK, 300, {},
     {{"select count(*) from SHIHARAI_KOUJI", "1"},
      {"select count(*) from MEISAI", "1"},
      {"select MEI_SHRKID from MEISAI", "301"},
      {"select SGY_TORIKOMI_SHIHARAI_IKBN from SAGYO where SGY_ID = 60", "0"},
      {"select SGY_TORIKOMI_URIAGE_IKBN from SAGYO where SGY_ID = 60", "1"},
      {"select SGY_TORIKOMI_SHIHARAI_IKBN from SAGYO where SGY_ID = 61", "1"}}},
    {"PaymentLinkRowWithoutWorkSlip",
     {"insert into SHIHARAI_KOUJI (SHRK_ID, SHRK_KMID, SHRK_SGYID) values (300, 10, 0)"}, TableDelete_SHRK, 300, {},
     {{"select count(*) from SHIHARAI_KOUJI", "0"},
      {"select SGY_TORIKOMI_SHIHARAI_IKBN from SAGYO where SGY_ID = 60", "1"}}},
};

}  // namespace

class TableDeleteTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        for (const char* s : kBaseRows) Exec(QString::fromUtf8(s));
    }
    void TearDown() override {
        tabledelete::LockTimeoutSeconds = 5;
        DataRootFixture::TearDown();
    }
    // A reader of the data module left open, to see whether the connection
    // was closed and reopened.
    void OpenFamilyReader() {
        TUBRAData::StartIfInactive(UBRAData->IBTransaction_CM);
        UBRAData->READ_IBQuery_CM.setSQL("select CM_ID from MASTER_CUST");
        UBRAData->READ_IBQuery_CM.open();
    }
};

class TableDeleteCases : public TableDeleteTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(TableDeleteCases, RefusesOrDeletes) {
    const DeleteCase& c = GetParam();
    for (const char* s : c.setup) Exec(QString::fromUtf8(s));
    OpenFamilyReader();
    QString msg = QStringLiteral("stale");
    const bool ok = c.routine(c.id, msg);
    if (c.refusal.empty()) {
        EXPECT_TRUE(ok) << msg.toStdString();
        EXPECT_TRUE(msg.isEmpty());
        // The main connection was closed and reopened: the reader is closed.
        EXPECT_FALSE(UBRAData->READ_IBQuery_CM.isOpen());
        EXPECT_FALSE(UBRAData->IBTransaction_CM.active());
    } else {
        EXPECT_FALSE(ok);
        EXPECT_NE(std::find(c.refusal.begin(), c.refusal.end(), msg), c.refusal.end()) << msg.toStdString();
        // No reconnect after a refusal.
        EXPECT_TRUE(UBRAData->READ_IBQuery_CM.isOpen());
    }
    EXPECT_TRUE(UBRAData->UbraIBDatabase.connected());
    for (const auto& [sql, want] : c.after) EXPECT_EQ(Scalar(QString::fromUtf8(sql)), QString::fromUtf8(want)) << sql;
}

INSTANTIATE_TEST_SUITE_P(All, TableDeleteCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DeleteCase>& i) { return std::string(i.param.name); });

// A refused or failed delete changes nothing: here the invoice check refuses
// after nothing was written, and every base row is still there.
TEST_F(TableDeleteTest, RefusalLeavesEveryRow) {
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_KMID) values (100, 1, 10)");
    QString msg;
    EXPECT_FALSE(TableDelete_KM(10, msg));
    EXPECT_EQ(msg, QStringLiteral("請求書で使用されているため削除できません。"));
    EXPECT_EQ(Scalar("select count(*) from MASTER_KOUJI"), "2");
    EXPECT_EQ(Scalar("select count(*) from URIAGE"), "1");
}

// Another machine holds an uncommitted reference: the check waits for it,
// gives up after the lock time-out, and nothing is deleted. Once that machine
// commits, the reference refuses the delete.
TEST_F(TableDeleteTest, UncommittedReferenceOfAnotherMachineIsNotMissed) {
    tabledelete::LockTimeoutSeconds = 1;
    auto other = OpenSecondConnection();
    db::Transaction t(other.get());
    t.start();
    db::Query q(other.get(), &t);
    q.setSQL("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID) values (100, 2, 10)");
    q.execute();

    QString msg;
    EXPECT_FALSE(TableDelete_KM(10, msg));
    EXPECT_EQ(msg, TableDeleteErrorMsg);
    t.commit();
    EXPECT_EQ(Scalar("select count(*) from MASTER_KOUJI where KM_ID = 10"), "1");

    EXPECT_FALSE(TableDelete_KM(10, msg));
    EXPECT_EQ(msg, QStringLiteral("請求書で使用されているため削除できません。"));
    EXPECT_EQ(Scalar("select count(*) from MASTER_KOUJI where KM_ID = 10"), "1");
}

// Another machine writes a reference and ends its transaction while the
// delete is already checking: the check waits for it and then decides on
// what that machine did. Whether the other machine ends before or during the
// check, the outcome is the same.
TEST_F(TableDeleteTest, ReferenceCommittedWhileCheckingRefuses) {
    tabledelete::LockTimeoutSeconds = 30;
    for (bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        auto other = OpenSecondConnection();
        db::Transaction t(other.get());
        t.start();
        db::Query q(other.get(), &t);
        // each round on a job of its own
        const int job = commit ? 10 : 11;
        if (!commit) Exec("insert into MASTER_KOUJI (KM_ID, KM_CMID, KM_NAME) values (11, 2, 'B邸')");
        q.setSQL("insert into SAGYO (SGY_ID, SGY_KMID) values (:QID, :QKMID)");
        q.param("QID").setInt(70 + job);
        q.param("QKMID").setInt(job);
        q.execute();
        std::thread ender([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (commit) t.commit(); else t.rollback();
        });
        QString msg;
        const bool ok = TableDelete_KM(job, msg);
        ender.join();
        if (commit) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(msg, QStringLiteral("作業伝票で使用されているため削除できません。"));
            EXPECT_EQ(Scalar("select count(*) from MASTER_KOUJI where KM_ID = 10"), "1");
        } else {
            EXPECT_TRUE(ok) << msg.toStdString();
            EXPECT_EQ(Scalar("select count(*) from MASTER_KOUJI where KM_ID = 11"), "0");
        }
    }
}

// Work left uncommitted in the main transaction (which every caller ends
// anyway) does not make the delete wait on its own connection.
TEST_F(TableDeleteTest, PendingMainTransactionDoesNotBlock) {
    tabledelete::LockTimeoutSeconds = 1;
    Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID) values (100, 2, 0)");
    auto& d = *UBRAData;
    TUBRAData::StartIfInactive(d.UbraIBTransaction);
    d.UPD_IBQuery.setSQL("update SEIKYU set SEI_TITLE = 'x' where SEI_ID = 100");
    d.UPD_IBQuery.execute();
    QString msg;
    EXPECT_TRUE(TableDelete_SEI(100, msg)) << msg.toStdString();
    EXPECT_EQ(Scalar("select count(*) from SEIKYU"), "0");
}

// A database error (a row the other machine is changing and does not let go)
// gives the general error text and leaves every row.
TEST_F(TableDeleteTest, LockedRowGivesGeneralErrorAndChangesNothing) {
    tabledelete::LockTimeoutSeconds = 1;
    Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID) values (100, 2, 0)");
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (100, 1, 60)");
    auto other = OpenSecondConnection();
    db::Transaction t(other.get());
    t.start();
    db::Query q(other.get(), &t);
    q.setSQL("update SEIKYU set SEI_TITLE = 'x' where SEI_ID = 100");
    q.execute();
    QString msg;
    EXPECT_FALSE(TableDelete_SEI(100, msg));
    EXPECT_EQ(msg, TableDeleteErrorMsg);
    t.rollback();
    EXPECT_EQ(Scalar("select count(*) from URIAGE"), "1");
    EXPECT_EQ(Scalar("select SGY_TORIKOMI_URIAGE_IKBN from SAGYO where SGY_ID = 60"), "1");
    EXPECT_EQ(Scalar("select count(*) from SEIKYU"), "1");
}
