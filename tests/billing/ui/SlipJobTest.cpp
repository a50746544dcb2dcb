// The job of a slip on a customer-with-job-totals invoice (pattern 4),
// driven from the invoice form: 追加 opens the slip form, which asks for the
// job and opens the job search of the invoice's customer; the save stores
// only a job of that customer.
#include "billing/ui/SEIKYU_Input.h"
#include "billing/ui/Uriage_Denpyo_Input.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "jobs/ui/Master_Kouji_Serch_ByCM.h"
#include "platform/ui/StringGrid.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

// 和田工業 (1) has the continuing jobs 10 and 11 and the ended job 12;
// 坂本興業 (2) has job 20. Invoice of December 2026 for 和田工業, pattern 4.
class SlipJobTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        MyPCName = "PC-A";
        AddCustomer(1, "和田工業株式会社", "ﾜﾀﾞ");
        AddCustomer(2, "有限会社坂本興業", "ｻｶﾓﾄ");
        Exec("update MASTER_CUST set CM_SHIMEBI = '99', CM_NYUKINYOTEIMM = '1', CM_NYUKINYOTEIDD = '99'");
        AddJob(10, 1, "本社改修", "ﾎﾝｼｬ");
        AddJob(11, 1, "倉庫新築", "ｿｳｺ");
        AddJob(12, 1, "旧工場解体", "ｷｭｳ");
        AddJob(20, 2, "駅前整備", "ｴｷﾏｴ");
        Exec("update MASTER_KOUJI set KM_KEIZOKU_IKBN = 1, KM_CODE = KM_ID");
        Exec("update MASTER_KOUJI set KM_KEIZOKU_IKBN = 0 where KM_ID = 12");
        sei = NewInvoice(1, 0, 4, "202612");
        Exec(QString("update SEIKYU set SEI_SEIKYU_YMD = '2026-12-31' where SEI_ID = %1").arg(sei));
    }
    // Opens the invoice and presses 追加 of its slip list; `slip` then acts
    // on the slip form once the job search (answered by `search`) closed.
    void AddSlip(std::function<void(TMaster_Kouji_Serch_ByCMForm*)> search,
                 std::function<void(TUriage_Denpyo_InputForm*)> slip) {
        test::WhenModalIs<TSEIKYU_InputForm>([=](TSEIKYU_InputForm* inv) {
            test::WhenModalIs<TMaster_Kouji_Serch_ByCMForm>([=](TMaster_Kouji_Serch_ByCMForm* s) {
                test::WhenModalIs<TUriage_Denpyo_InputForm>(slip);
                search(s);
            });
            inv->Slip_Insert_SpeedButton->click();
            inv->Cancel_SpeedButton->setVisible(false);  // close without the question
            inv->close();
        });
        auto* inv = new TSEIKYU_InputForm;
        SEIKYU_InputForm = inv;
        inv->Main("U", sei, 4);
    }
    static int RowOf(TStringGrid* g, int id) {
        for (int r = 1; r < g->RowCount(); ++r)
            if (g->Cells(0, r) == QString::number(id)) return r;
        return -1;
    }
    static void TypeLineAndSave(TUriage_Denpyo_InputForm* f) {
        f->URI_URIAGE_YMD_MaskEdit->setText("2026/12/10");
        f->StringGrid1->SetCells(6, 1, "足場");
        f->StringGrid1->SetCells(8, 1, "1");
        f->CellExit(8, 1);
        f->StringGrid1->SetCells(10, 1, "1000");
        f->CellExit(10, 1);
        QTest::keyClick(f, Qt::Key_F5);
    }
    int sei = 0;
};

}  // namespace

TEST_F(SlipJobTest, JobButtonOffersTheInvoiceCustomersContinuingJobsAndTheSlipTakesOne) {
    RecordingMessages msgs;
    QStringList listed;
    QString customer, shownJob;
    AddSlip(
        [&](TMaster_Kouji_Serch_ByCMForm* s) {
            customer = s->Label_CmNAME->text();
            for (int r = 1; r < s->Gr1->RowCount(); ++r) listed << s->Gr1->Cells(0, r);
            s->Gr1->SetRow(RowOf(s->Gr1, 11));
            s->Ref_SpeedButton->click();
        },
        [&](TUriage_Denpyo_InputForm* f) {
            shownJob = f->Edit_KmName->text();
            TypeLineAndSave(f);
            if (f->isVisible()) {
                ADD_FAILURE() << "not saved: " << msgs.all.join(" / ").toStdString();
                f->Cancel_SpeedButton->setVisible(false);
                f->close();
            }
        });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(msgs.messages.value(0), "工事を登録してください。");
    EXPECT_EQ(customer, "請求先：　和田工業株式会社");
    EXPECT_EQ(listed, (QStringList{"11", "10"}));  // by reading: ｿｳｺ, ﾎﾝｼｬ
    EXPECT_EQ(shownJob, "倉庫新築");
    EXPECT_EQ(Scalar(QString("select list(URI_KMID) from URIAGE where URI_SEIID = %1").arg(sei)), "11");
}

// A copy of a slip is a new slip: it asks for its job as 追加 does, and the
// copy takes the job chosen (it kept the copied slip's job without asking).
TEST_F(SlipJobTest, ACopiedSlipAsksForItsJob) {
    RecordingMessages msgs;
    AddSlip(
        [&](TMaster_Kouji_Serch_ByCMForm* s) {
            s->Gr1->SetRow(RowOf(s->Gr1, 11));
            s->Ref_SpeedButton->click();
        },
        [&](TUriage_Denpyo_InputForm* f) { TypeLineAndSave(f); });
    ASSERT_EQ(Scalar(QString("select list(URI_KMID) from URIAGE where URI_SEIID = %1").arg(sei)), "11");
    msgs.messages.clear();
    QString shownJob;
    test::WhenModalIs<TSEIKYU_InputForm>([&](TSEIKYU_InputForm* inv) {
        test::WhenModalIs<TMaster_Kouji_Serch_ByCMForm>([&](TMaster_Kouji_Serch_ByCMForm* s) {
            test::WhenModalIs<TUriage_Denpyo_InputForm>([&](TUriage_Denpyo_InputForm* f) {
                shownJob = f->Edit_KmName->text();
                f->URI_URIAGE_YMD_MaskEdit->setText("2026/12/11");  // a copy's date is typed anew
                QTest::keyClick(f, Qt::Key_F5);
                if (f->isVisible()) {
                    ADD_FAILURE() << "not saved: " << msgs.all.join(" / ").toStdString();
                    f->Cancel_SpeedButton->setVisible(false);
                    f->close();
                }
            });
            s->Gr1->SetRow(RowOf(s->Gr1, 10));
            s->Ref_SpeedButton->click();
        });
        for (int r = 1; r < inv->ZColorStringGrid1->RowCount(); ++r)
            if (inv->ZColorStringGrid1->Cells(4, r) == "H") inv->SelectListRow(r);  // a slip's head row
        inv->Slip_Copy_SpeedButton->click();
        inv->Cancel_SpeedButton->setVisible(false);
        inv->close();
    });
    auto* inv = new TSEIKYU_InputForm;
    SEIKYU_InputForm = inv;
    inv->Main("U", sei, 4);
    EXPECT_EQ(msgs.messages.value(0), "工事を登録してください。");
    EXPECT_EQ(shownJob, "本社改修");
    EXPECT_EQ(Scalar(QString("select list(URI_KMID) from (select URI_KMID from URIAGE where URI_SEIID = %1 "
                             "order by URI_KMID)")
                         .arg(sei)),
              "10,11");
}

// The job taken is moved to another customer on another machine before the
// save: the save refuses it inside its transaction, and the form stays open.
TEST_F(SlipJobTest, SaveRefusesAJobThatIsNotTheInvoiceCustomers) {
    RecordingMessages msgs;
    bool stayedOpen = false;
    AddSlip(
        [&](TMaster_Kouji_Serch_ByCMForm* s) {
            s->Gr1->SetRow(RowOf(s->Gr1, 10));
            s->Ref_SpeedButton->click();
        },
        [&](TUriage_Denpyo_InputForm* f) {
            Exec("update MASTER_KOUJI set KM_CMID = 2 where KM_ID = 10");
            TypeLineAndSave(f);
            stayedOpen = QApplication::activeModalWidget() == f;
            f->Cancel_SpeedButton->setVisible(false);
            f->close();
        });
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(msgs.messages.contains(kMsgSlipJobOfOtherCustomer)) << msgs.messages.join(" / ").toStdString();
    EXPECT_EQ(Scalar(QString("select count(*) from URIAGE where URI_SEIID = %1").arg(sei)), "0");
    EXPECT_EQ(Scalar(QString("select cast(SEI_SEIKYU_KINGAKU as integer) from SEIKYU where SEI_ID = %1").arg(sei)),
              "0");
}

// The same refusal in the saving routine itself, for a slip that names a
// job of another customer however it came to the form.
TEST_F(SlipJobTest, SavingRoutineRefusesAnotherCustomersJobAndStoresTheCustomersOwn) {
    std::vector<SlipRow> rows{Row("足場", "1", "1000")};
    SlipHeader h;
    h.seiId = sei;
    h.seikyuPtn = 4;
    h.dateText = "2026/12/10";
    h.kmId = 20;
    SlipSaveResult r = SaveSlip(h, rows);
    EXPECT_EQ(r.status, SlipSaveStatus::Invalid);
    EXPECT_EQ(r.issue.message, kMsgSlipJobOfOtherCustomer);
    h.kmId = 99;  // gone
    r = SaveSlip(h, rows);
    EXPECT_EQ(r.status, SlipSaveStatus::Invalid);
    EXPECT_EQ(r.issue.message, kMsgSlipJobDeleted);
    EXPECT_EQ(Scalar("select count(*) from URIAGE"), "0");
    h.kmId = 12;  // ended, but the customer's own
    ASSERT_EQ(SaveSlip(h, rows).status, SlipSaveStatus::Saved);
    EXPECT_EQ(Scalar("select list(URI_KMID) from URIAGE"), "12");
}
