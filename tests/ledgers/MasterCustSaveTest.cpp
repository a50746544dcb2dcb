#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "ledgers/Master_Cust_Save.h"
#include "tests/support/DataRootFixture.h"

#include "core/UBRA_Common.h"
#include "platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using namespace dovra;

namespace {

const QString kLongTail = QStringLiteral(
    "29日以降は「末」を設定してください。\r\n例えば閏年でない2月の処理が正常に動作しないためです。"
    "同じ理由で30日、31日も同様です。\r\n「末」を設定するとその月の末日で処理を行います。");

TMaster_Cust Valid() {
    TMaster_Cust in;
    in.CM_NAME = QStringLiteral("髙橋建設");
    in.CM_KANA = QStringLiteral("ﾀｶﾊｼｹﾝｾﾂ");
    in.CM_SHIMEBI = QStringLiteral("末");
    in.CM_NYUKINYOTEIMM = "1";
    in.CM_NYUKINYOTEIDD = "10";
    in.CM_TORIHIKIJOUKYOU_IKBN = 1;
    return in;
}

struct CustCheckCase {
    const char* what;
    void (*change)(TMaster_Cust&);
    QString message;
    CustField field;
};

TEST(MasterCustCheck, FirstFailureInOrder) {
    const CustCheckCase cases[] = {
        {"valid", [](TMaster_Cust&) {}, {}, CustField::None},
        {"empty name", [](TMaster_Cust& i) { i.CM_NAME.clear(); i.CM_KANA.clear(); },
         QStringLiteral("顧客名の入力が必要です。"), CustField::Name},
        {"empty kana", [](TMaster_Cust& i) { i.CM_KANA.clear(); i.CM_SHIMEBI.clear(); },
         QStringLiteral("カナ名の入力が必要です。"), CustField::Kana},
        {"empty closing day", [](TMaster_Cust& i) { i.CM_SHIMEBI.clear(); i.CM_KANA = QStringLiteral("漢字"); },
         QStringLiteral("締日の入力が必要です。"), CustField::Shimebi},
        {"kanji in kana", [](TMaster_Cust& i) { i.CM_KANA = QStringLiteral("ﾀｶ橋"); },
         QStringLiteral("カナ名に全角文字が含まれています。半角カナ入力が必要です。"), CustField::Kana},
        {"closing day not numeric", [](TMaster_Cust& i) { i.CM_SHIMEBI = "x"; },
         QStringLiteral("締日は半角数値の入力です。"), CustField::Shimebi},
        {"closing day 0", [](TMaster_Cust& i) { i.CM_SHIMEBI = "0"; },
         QStringLiteral("締日は半角数値の入力です。"), CustField::Shimebi},
        {"closing day 30", [](TMaster_Cust& i) { i.CM_SHIMEBI = "30"; }, QStringLiteral("締日") + kLongTail,
         CustField::Shimebi},
        {"closing day 29 full width", [](TMaster_Cust& i) { i.CM_SHIMEBI = QStringLiteral("２９"); },
         QStringLiteral("締日") + kLongTail, CustField::Shimebi},
        {"closing day 28 full width", [](TMaster_Cust& i) { i.CM_SHIMEBI = QStringLiteral("２８"); }, {},
         CustField::None},
        {"receipt day empty", [](TMaster_Cust& i) { i.CM_NYUKINYOTEIDD.clear(); }, {}, CustField::None},
        {"receipt day 0", [](TMaster_Cust& i) { i.CM_NYUKINYOTEIDD = "0"; },
         QStringLiteral("入金予定(日)は半角数値の入力です。"), CustField::NyukinDD},
        {"receipt day 31", [](TMaster_Cust& i) { i.CM_NYUKINYOTEIDD = "31"; },
         QStringLiteral("入金予定(日)") + kLongTail, CustField::NyukinDD},
        {"receipt day month end", [](TMaster_Cust& i) { i.CM_NYUKINYOTEIDD = QStringLiteral("末"); }, {},
         CustField::None},
        {"bad mail", [](TMaster_Cust& i) { i.CM_MAIL = "taro@"; },
         QStringLiteral("正しいメールアドレスを入力して下さい。"), CustField::Mail},
        {"full-width mail", [](TMaster_Cust& i) { i.CM_MAIL = QStringLiteral("ｔａｒｏ＠ｅｘａｍｐｌｅ．ｃｏｍ"); }, {},
         CustField::None},
        {"closing day before receipt day", [](TMaster_Cust& i) { i.CM_SHIMEBI = "30"; i.CM_NYUKINYOTEIDD = "x"; },
         QStringLiteral("締日") + kLongTail, CustField::Shimebi},
    };
    for (const auto& c : cases) {
        TMaster_Cust in = Valid();
        c.change(in);
        const CustCheckResult r = CustInputCheck(in);
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_EQ(r.field, c.field) << c.what;
    }
}

TEST(MasterCustCheck, ConvertsKanaDaysAndMail) {
    TMaster_Cust in = Valid();
    in.CM_KANA = QStringLiteral("たかはしケンセツ");
    in.CM_SHIMEBI = QStringLiteral("２５");
    in.CM_NYUKINYOTEIDD = QStringLiteral("１０");
    in.CM_MAIL = QStringLiteral("ａ＠ｂ．ｊｐ");
    EXPECT_TRUE(CustInputCheck(in).ok());
    EXPECT_EQ(in.CM_KANA, QStringLiteral("ﾀｶﾊｼｹﾝｾﾂ"));
    EXPECT_EQ(in.CM_SHIMEBI, "25");
    EXPECT_EQ(in.CM_NYUKINYOTEIDD, "10");
    EXPECT_EQ(in.CM_MAIL, "a@b.jp");
}

TEST(MasterCustCheck, RecomputeOnlyWhenTermsChange) {
    EXPECT_FALSE(CustRecomputeDue("1", "10", "1", "10"));
    EXPECT_FALSE(CustRecomputeDue("1", QStringLiteral("末"), "1", QStringLiteral("末")));
    EXPECT_TRUE(CustRecomputeDue("1", "10", "2", "10"));
    EXPECT_TRUE(CustRecomputeDue("1", "10", "1", "15"));
    EXPECT_TRUE(CustRecomputeDue("1", "10", "", "10"));
    EXPECT_TRUE(CustRecomputeDue("1", "", "1", "10"));
}

class MasterCustSaveTest : public test::DataRootFixture {
protected:
    CustSaveStatus Save(const TMaster_Cust& in, int& id, CustSaveOptions opt) {
        db::Transaction tr(&UBRAData->UbraIBDatabase);
        db::Query q(&UBRAData->UbraIBDatabase, &tr);
        return CustSave(in, id, opt, tr, q);
    }
    int Count() { return Scalar("select count(*) from MASTER_CUST").toInt(); }
    RecordingMessages rec;
};

TEST_F(MasterCustSaveTest, InsertTakesNextIdAsCode) {
    Exec("insert into MASTER_CUST(CM_ID, CM_CODE, CM_NAME) values (56, '56', 'A')");
    int id = 0;
    LastID_CM = 0;
    CustSaveOptions opt;
    opt.insert = true;
    ASSERT_EQ(Save(Valid(), id, opt), CustSaveStatus::Saved);
    EXPECT_EQ(id, 57);
    EXPECT_EQ(LastID_CM, 57);
    EXPECT_EQ(Scalar("select CM_CODE from MASTER_CUST where CM_ID = 57"), "57");
    EXPECT_EQ(Scalar("select CM_SHIMEBI from MASTER_CUST where CM_ID = 57"), "99");
    EXPECT_EQ(Scalar("select CM_NYUKINYOTEIMM from MASTER_CUST where CM_ID = 57"), "1");
    EXPECT_EQ(Scalar("select CM_TORIHIKIJOUKYOU_IKBN from MASTER_CUST where CM_ID = 57"), "1");
    EXPECT_EQ(rec.notices, QStringList{QStringLiteral("保存しました。")});
    EXPECT_TRUE(rec.messages.isEmpty());
}

// Twenty voiced kana typed as hiragana take forty half-width characters:
// the reading is cut to the column's twenty; the save used to fail with the
// general error.
TEST_F(MasterCustSaveTest, AReadingOfVoicedKanaIsCutToTheColumn) {
    TMaster_Cust in = Valid();
    in.CM_KANA = QStringLiteral("がぎぐげござじずぜぞだぢづでどばびぶべぼ");
    ASSERT_TRUE(CustInputCheck(in).ok());
    EXPECT_EQ(in.CM_KANA, QStringLiteral("ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞ"));
    int id = 0;
    CustSaveOptions opt;
    opt.insert = true;
    ASSERT_EQ(Save(in, id, opt), CustSaveStatus::Saved);
    EXPECT_EQ(Scalar(QString("select CM_KANA from MASTER_CUST where CM_ID = %1").arg(id)),
              QStringLiteral("ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞ"));
    EXPECT_TRUE(rec.messages.isEmpty());
}

TEST_F(MasterCustSaveTest, UpdateRewritesRowAndEmptiesReservedColumns) {
    Exec("insert into MASTER_CUST(CM_ID, CM_CODE, CM_NAME, CM_TAK_ATENA1) values (3, '3', 'A', 'x')");
    int id = 3;
    TMaster_Cust in = Valid();
    in.CM_NYUKINYOTEIDD.clear();
    ASSERT_EQ(Save(in, id, {}), CustSaveStatus::Saved);
    EXPECT_EQ(Scalar("select CM_NAME from MASTER_CUST where CM_ID = 3"), QStringLiteral("髙橋建設"));
    EXPECT_EQ(Scalar("select CM_NYUKINYOTEIDD from MASTER_CUST where CM_ID = 3"), "");
    EXPECT_EQ(Scalar("select CM_TAK_ATENA1 from MASTER_CUST where CM_ID = 3"), "");
    EXPECT_EQ(LastID_CM, 3);
    EXPECT_EQ(Count(), 1);
}

TEST_F(MasterCustSaveTest, UpdateOfRowDeletedMeanwhileIsNotReportedSaved) {
    Exec("insert into MASTER_CUST(CM_ID, CM_CODE, CM_NAME) values (3, '3', 'A')");
    Exec("delete from MASTER_CUST where CM_ID = 3");  // another machine
    int id = 3;
    bool recomputed = false;
    CustSaveOptions opt;
    opt.recompute = true;
    opt.recomputeFn = [&](int, const QString&, const QString&) { return recomputed = true; };
    EXPECT_EQ(Save(Valid(), id, opt), CustSaveStatus::Deleted);
    EXPECT_EQ(rec.messages, QStringList{QStringLiteral("選択したデータは他のユーザーによって削除されました。")});
    EXPECT_TRUE(rec.notices.isEmpty());
    EXPECT_FALSE(recomputed);
    EXPECT_EQ(Count(), 0);
}

TEST_F(MasterCustSaveTest, SecondSaveAfterLaterFailureUpdatesStoredRow) {
    int id = 0;
    CustSaveOptions opt;
    opt.insert = true;
    opt.afterStore = [](int) { return false; };  // e.g. the unit prices could not be written
    ASSERT_EQ(Save(Valid(), id, opt), CustSaveStatus::Failed);
    EXPECT_EQ(rec.messages.value(0),
              QStringLiteral("エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。"));
    ASSERT_EQ(id, 1);  // the row is stored and the caller knows its ID
    EXPECT_EQ(Count(), 1);

    TMaster_Cust in = Valid();
    in.CM_NAME = QStringLiteral("改名");
    opt.insert = false;
    opt.afterStore = nullptr;
    ASSERT_EQ(Save(in, id, opt), CustSaveStatus::Saved);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Scalar("select CM_NAME from MASTER_CUST where CM_ID = 1"), QStringLiteral("改名"));
}

TEST_F(MasterCustSaveTest, RecomputeRunsWithStoredTermsAndItsFailureIsReported) {
    Exec("insert into MASTER_CUST(CM_ID, CM_CODE, CM_NAME) values (8, '8', 'A')");
    QList<QStringList> calls;
    bool answer = false;
    CustSaveOptions opt;
    opt.recomputeFn = [&](int cm, const QString& mm, const QString& dd) {
        calls << QStringList{QString::number(cm), mm, dd};
        return answer;
    };
    int id = 8;
    ASSERT_EQ(Save(Valid(), id, opt), CustSaveStatus::Saved);  // no recompute asked
    EXPECT_TRUE(calls.isEmpty());

    opt.recompute = true;
    EXPECT_EQ(Save(Valid(), id, opt), CustSaveStatus::Failed);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0], (QStringList{"8", "1", "10"}));
    EXPECT_EQ(rec.messages.size(), 1);

    answer = true;  // saving again recomputes again
    EXPECT_EQ(Save(Valid(), id, opt), CustSaveStatus::Saved);
    EXPECT_EQ(calls.size(), 2);
}

TEST_F(MasterCustSaveTest, RecomputeRewritesInvoiceDates) {
    Exec("insert into MASTER_CUST(CM_ID, CM_CODE, CM_NAME) values (8, '8', 'A')");
    Exec("insert into SEIKYU(SEI_ID, SEI_CMID, SEI_SEIKYUYM) values (1, 8, '202601')");
    int id = 8;
    CustSaveOptions opt;
    opt.recompute = true;  // the real NyukinYoteiUpdate
    TMaster_Cust in = Valid();
    in.CM_NYUKINYOTEIMM = "2";
    in.CM_NYUKINYOTEIDD = QStringLiteral("末");
    ASSERT_EQ(Save(in, id, opt), CustSaveStatus::Saved);
    EXPECT_EQ(Scalar("select extract(month from SEI_NYUKIN_YOTEI_YMD) || '-' || extract(day from "
                     "SEI_NYUKIN_YOTEI_YMD) from SEIKYU where SEI_ID = 1"),
              "3-31");
}

}  // namespace

namespace {

// ---- two or more machines adding customers at once ----------------------------

class CustSaveCollisionTest : public MasterCustSaveTest {
protected:
    // The form's transaction, but failing at once on another machine's lock
    // (with waiting, the other machine's unfinished row would hold this thread).
    CustSaveStatus SaveNoWait(const TMaster_Cust& in, int& id, CustSaveOptions opt) {
        db::Transaction tr(&UBRAData->UbraIBDatabase);
        tr.setParams({"concurrency", "write", "nowait"});
        db::Query q(&UBRAData->UbraIBDatabase, &tr);
        return CustSave(in, id, opt, tr, q);
    }
    // Machine B's customer 1, saved but not yet committed.
    void OtherMachineSaving(db::Transaction& bTr, db::Database& b) {
        bTr.setDatabase(&b);
        bTr.start();
        db::Query q(&b, &bTr);
        q.setSQL("insert into MASTER_CUST (CM_ID, CM_CODE, CM_NAME) values (1, '1', 'B')");
        q.execute();
    }
    ~CustSaveCollisionTest() override { SetNewNumberRetryPause(nullptr); }
};

TEST_F(CustSaveCollisionTest, SecondTryTakesAFreshIdOnceTheOtherMachineFinished) {
    auto b = OpenSecondConnection();
    db::Transaction bTr;
    OtherMachineSaving(bTr, *b);
    std::vector<int> pauses;
    SetNewNumberRetryPause([&](int attempt) {
        pauses.push_back(attempt);
        if (bTr.active()) bTr.commit();
    });
    int id = 0;
    CustSaveOptions opt;
    opt.insert = true;
    EXPECT_EQ(SaveNoWait(Valid(), id, opt), CustSaveStatus::Saved);
    EXPECT_EQ(pauses, std::vector<int>{1});  // two tries
    EXPECT_EQ(id, 2);
    EXPECT_EQ(Scalar("select CM_CODE from MASTER_CUST where CM_ID = 2"), "2");
    EXPECT_EQ(Scalar("select CM_NAME from MASTER_CUST where CM_ID = 1"), "B");
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join("|").toStdString();
    EXPECT_EQ(rec.notices, QStringList{QStringLiteral("保存しました。")});
}

TEST_F(CustSaveCollisionTest, BoundReachedGivesTheRetryMessageNotTheRestartOne) {
    auto b = OpenSecondConnection();
    db::Transaction bTr;
    OtherMachineSaving(bTr, *b);
    int pauses = 0;
    SetNewNumberRetryPause([&](int) { ++pauses; });
    int id = 0;
    CustSaveOptions opt;
    opt.insert = true;
    EXPECT_EQ(SaveNoWait(Valid(), id, opt), CustSaveStatus::Failed);
    EXPECT_EQ(pauses, kNewNumberTries - 1);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(rec.messages,
              QStringList{QStringLiteral("他の端末で同時に登録が行われていたため、保存できませんでした。\r\n"
                                         "しばらく待ってから、もう一度保存してください。")});
    bTr.rollback();
    EXPECT_EQ(Count(), 0);
    // Saving again once the other machine is done succeeds.
    rec.messages.clear();
    EXPECT_EQ(SaveNoWait(Valid(), id, opt), CustSaveStatus::Saved);
    EXPECT_EQ(id, 1);
}

// Child helper: DOVRA_CUST_SAVE_CHILD = number of customers to add to the
// data root of DOVRA_DATA_ROOT, the way the customer form saves them.
TEST(CustSaveChild, DISABLED_Run) {
    const char* n = std::getenv("DOVRA_CUST_SAVE_CHILD");
    if (!n) GTEST_SKIP() << "child helper";
    MainSettingsLoad(programFilePath(), defaultDataRootPath());
    auto data = std::make_unique<TUBRAData>();
    UBRAData = data.get();
    int failed = 0;
    RecordingMessages rec;
    try {
        UBRAData->Connect(DBConnectString);
        for (int i = 0; i < std::atoi(n); ++i) {
            db::Transaction tr(&UBRAData->UbraIBDatabase);
            db::Query q(&UBRAData->UbraIBDatabase, &tr);
            CustSaveOptions opt;
            opt.insert = true;
            int id = 0;
            if (CustSave(Valid(), id, opt, tr, q) != CustSaveStatus::Saved) ++failed;
        }
    } catch (const std::exception& e) {
        data.reset();
        std::fprintf(stderr, "%s\n", e.what());
        std::_Exit(2);
    }
    // Leave the database before the quick exit: a process that ends attached
    // keeps its locks registered until its parent has collected it.
    data.reset();
    UBRAData = nullptr;
    for (const QString& m : rec.messages) std::fprintf(stderr, "%s\n", m.toUtf8().constData());
    std::fflush(stderr);
    std::_Exit(failed == 0 && rec.messages.isEmpty() ? 0 : 1);
}

// Four machines add customers at the same moment: every save succeeds, with
// no duplicate ID or code and no error box.
TEST_F(MasterCustSaveTest, FourProcessesSavingAtOnceAllSucceed) {
    constexpr int kProcesses = 4, kEach = 25;
    const QString self = QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string());
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < kProcesses; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DOVRA_CUST_SAVE_CHILD", QString::number(kEach));
        p->setProcessEnvironment(env);
        p->start(self, {"--gtest_filter=CustSaveChild.DISABLED_Run", "--gtest_also_run_disabled_tests"});
        children.push_back(std::move(p));
    }
    for (auto& p : children) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(Count(), kProcesses * kEach);
    EXPECT_EQ(Scalar("select count(distinct CM_CODE) from MASTER_CUST").toInt(), kProcesses * kEach);
    EXPECT_EQ(Scalar("select max(CM_ID) from MASTER_CUST").toInt(), kProcesses * kEach);
}

}  // namespace
