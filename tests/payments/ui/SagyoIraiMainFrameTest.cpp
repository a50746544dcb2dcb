#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "payments/SagyoIrai.h"
#include "payments/ui/FRM_WK_SS_SagyoIraiMainFrame.h"
#include "platform/ui/Shell.h"
#include "platform/ui/StringGrid.h"
#include "shell/A_QXR_MAIN.h"
#include "shell/menus/FRM_Menu_IRAIFrame.h"
#include "tests/jobs/SagyoTestData.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

// The day 2024/04/01 with three slips of job 7 (workers 11 佐藤 with mail and
// 12 鈴木 without).
class SagyoIraiFrameTest : public test::SagyoFixture {
protected:
    void SetUp() override {
        SagyoFixture::SetUp();
        MyPCName = "PC-A";
        Exec("update MASTER_SUPPLIER set SM_SMGID = 0, SM_KANA = SM_NAME, SM_KEITAI_IKBN = 1");
        Exec("update MASTER_SUPPLIER set SM_MAIL = 'sato&co@example.jp', SM_NAME = '佐藤&?#%' where SM_ID = 11");
        Exec("update MASTER_KOUJI set KM_KANA = 'ｴｷ' where KM_ID = 7");
        for (int i = 0; i < 3; ++i) {
            TSagyoSaveData d = NewSlip(Day(2024, 4, 1));
            d.workers[1].taken = false;
            d.slip.SGY_AREA = QString("地域%1").arg(3 - i);
            ASSERT_TRUE(SagyoSave(d).ok());
        }
        f_ = new TFRM_WK_SS_SagyoIraiMainFrame;
        f_->resize(1200, 600);
        f_->FormFieldClear();
        f_->SetDayText("2024/04/01");
        f_->show();
    }
    void TearDown() override {
        delete f_.data();
        SagyoFixture::TearDown();
    }
    int RowOfSlip(int id) {
        for (int r = 1; r < f_->StringGrid1->RowCount(); ++r)
            if (f_->StringGrid1->Cells(0, r) == QString::number(id)) return r;
        return -1;
    }
    QPointer<TFRM_WK_SS_SagyoIraiMainFrame> f_;
};

}  // namespace

TEST_F(SagyoIraiFrameTest, DayListWeekdayAndSortByCaption) {
    EXPECT_EQ(f_->WeekEdit->text(), "月");
    ASSERT_EQ(f_->StringGrid1->RowCount(), 4);
    EXPECT_EQ(f_->StringGrid1->Cells(4, 1), "W1");
    EXPECT_EQ(f_->StringGrid1->Cells(8, 1), "地域3");
    f_->SortByCaption(8);
    EXPECT_EQ(f_->StringGrid1->Cells(8, 1), "地域1");
    EXPECT_EQ(f_->StringGrid1->Cells(4, 1), "W3");
    f_->SortByCaption(8);
    EXPECT_EQ(f_->StringGrid1->Cells(4, 1), "W1");

    f_->SetDayText("2024/03/03");  // a Sunday without slips
    EXPECT_EQ(f_->WeekEdit->text(), "日");
    EXPECT_EQ(f_->StringGrid1->Cells(5, 1), "データはありません");
    EXPECT_FALSE(f_->SlipsShown);
    RecordingMessages rec;
    f_->Delete_SpeedButtonClick();  // ID 0: nothing
    f_->Copy_SpeedButtonClick();
    EXPECT_TRUE(rec.all.isEmpty());
}

TEST_F(SagyoIraiFrameTest, DeleteRefusesTakenAndLockedSlipsAndDeletesTheRest) {
    Exec("update SAGYO set SGY_TORIKOMI_URIAGE_IKBN = 1 where SGY_ID in (1, 3)");
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (1, 1, 1)");
    Exec("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SGYID) values (1, 1, 1)");
    Exec("insert into HAITA (HAI_PROCESS, HAI_TARGET_CODE, HAI_PC_NAME) values ('Sagyou', '2', 'PC-B')");
    f_->Reload();
    RecordingMessages rec;
    f_->StringGrid1->SetRow(RowOfSlip(1));
    f_->Delete_SpeedButtonClick();
    EXPECT_EQ(rec.messages.value(0), "売上伝票・支払伝票へ取込み済みのため削除できません。\r\n"
                                     "削除するには「W1」を取り込んだ売上伝票・支払伝票を削除する必要があります。");
    EXPECT_TRUE(rec.questions.isEmpty());

    f_->StringGrid1->SetRow(RowOfSlip(2));
    f_->Delete_SpeedButtonClick();
    EXPECT_EQ(rec.questions.value(0), "「駅前改修」を削除しますか？");
    EXPECT_EQ(rec.messages.value(1), "【排他情報】\r\n現在 PC-B が編集中のため削除機能が使用できません。");

    // Slip 3's sales mark no longer holds (no sales line): it goes.
    f_->StringGrid1->SetRow(RowOfSlip(3));
    EXPECT_EQ(f_->StringGrid1->Cells(2, RowOfSlip(3)), "0");
    rec.answers = {false};
    f_->Delete_SpeedButtonClick();  // "いいえ"
    EXPECT_EQ(Count("SAGYO"), 3);
    f_->Delete_SpeedButtonClick();
    EXPECT_EQ(rec.messages.size(), 2);
    EXPECT_EQ(Count("SAGYO"), 2);
    EXPECT_EQ(Count("SAGYO_SUPPLIER where SGYS_SGYID = 3"), 0);
    EXPECT_EQ(f_->StringGrid1->RowCount(), 3);
}

TEST_F(SagyoIraiFrameTest, OpenAndCopyGoThroughTheSlipForm) {
    QStringList calls;
    auto prev = TFRM_WK_SS_SagyoIraiMainFrame::SetSlipFormOpener(
        [&](QWidget*, const QString& mode, int id, const QString& day) {
            calls << mode + QString::number(id) + " " + day;
            if (mode == "C") LastID_SGY = 3;
        });
    f_->StringGrid1->SetRow(2);
    f_->Update_SpeedButtonClick();
    f_->Copy_SpeedButtonClick();
    EXPECT_EQ(f_->StringGrid1->Row(), RowOfSlip(3));
    f_->Insert_SpeedButtonClick();
    EXPECT_EQ(calls, (QStringList{"R2 2024/04/01", "C2 2024/04/01", "I0 2024/04/01"}));
    // Gone meanwhile: told, reloaded.
    RecordingMessages rec;
    Exec("delete from SAGYO where SGY_ID = 2");
    f_->StringGrid1->SetRow(RowOfSlip(2));
    f_->Update_SpeedButtonClick();
    EXPECT_EQ(rec.messages, QStringList{"選択したデータは他のユーザーによって削除されました。"});
    EXPECT_EQ(calls.size(), 3);
    TFRM_WK_SS_SagyoIraiMainFrame::SetSlipFormOpener(prev);
}

TEST_F(SagyoIraiFrameTest, PrintMarksOnlyTheSheetsThatWereShown) {
    f_->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(f_->StringGrid2->RowCount(), 7);  // two workers on three slips
    EXPECT_EQ(f_->StringGrid2->Cells(9, 1), "佐藤&?#%");
    EXPECT_EQ(f_->StringGrid2->Cells(9, 2), "");  // the same worker again
    EXPECT_EQ(f_->StringGrid2->Objects(8, 1), 1);
    EXPECT_EQ(f_->StringGrid2->Objects(8, 4), 0);  // 鈴木 has no address
    f_->MailTickClick(4);
    EXPECT_EQ(f_->StringGrid2->Objects(8, 4), 0);

    RecordingMessages rec;
    f_->PrintTickAll();  // the first click unticks all
    f_->Print_SpeedButtonClick();
    EXPECT_EQ(rec.messages, QStringList{"印刷にチェックがありません。"});
    f_->PrintTickAll();

    // Of the six ticked sheets, the printer shows two (one slip vanished, say).
    TPrintRows handed;
    auto prev = TFRM_WK_SS_SagyoIraiMainFrame::SetSheetPrinter(
        [&](QWidget*, const TPrintRows& rows, const QString& day) -> QList<TSagyoSheetKey> {
            handed = rows;
            EXPECT_EQ(day, "2024/04/01");
            return {{1, 11}, {2, 12}};
        });
    f_->PrintTickClick(3);  // untick one
    f_->Print_SpeedButtonClick();
    EXPECT_EQ(handed.size(), 5);
    EXPECT_EQ(Scalar("select list(SGYS_SGYID || ':' || SGYS_SMID) from (select * from SAGYO_SUPPLIER "
                     "where SGYS_PRINT_IKBN = 1 order by SGYS_SGYID)"),
              "1:11,2:12");
    int marked = 0;
    for (int r = 1; r < f_->StringGrid2->RowCount(); ++r) marked += f_->StringGrid2->Cells(18, r).endsWith("済");
    EXPECT_EQ(marked, 2);

    // Nothing shown (a drawing failure): nothing marked.
    Exec("update SAGYO_SUPPLIER set SGYS_PRINT_IKBN = 0");
    TFRM_WK_SS_SagyoIraiMainFrame::SetSheetPrinter([](QWidget*, const TPrintRows&, const QString&) {
        return QList<TSagyoSheetKey>{};
    });
    f_->Print_SpeedButtonClick();
    EXPECT_EQ(Count("SAGYO_SUPPLIER where SGYS_PRINT_IKBN = 1"), 0);
    TFRM_WK_SS_SagyoIraiMainFrame::SetSheetPrinter(prev);
}

TEST_F(SagyoIraiFrameTest, MailOpensADraftWhoseTextsAddNoHeaders) {
    Exec("update SAGYO_SUPPLIER set SGYS_COMMENT = 'a&cc=evil@x.jp' || ascii_char(13) || ascii_char(10) || 'b#c'");
    f_->PageControl1->setCurrentIndex(1);
    QStringList urls;
    auto prev = SetShellOpenHook([&](const QString& url) {
        urls << url;
        return true;
    });
    RecordingMessages rec;
    f_->StringGrid2->SetRow(4);  // 鈴木: no address
    f_->Mail_SpeedButtonClick();
    EXPECT_EQ(rec.messages, QStringList{"「鈴木」にはメールアドレスの登録がありません。"});
    f_->StringGrid2->SetRow(1);
    f_->Mail_SpeedButtonClick();
    ASSERT_EQ(urls.size(), 1);
    const QUrl url(urls[0]);
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(QUrl::FullyDecoded), "sato&co@example.jp");
    const QUrlQuery q(url.query(QUrl::FullyEncoded));
    EXPECT_EQ(q.queryItems().size(), 2);
    EXPECT_EQ(q.queryItemValue("subject", QUrl::FullyDecoded), "04月01日の作業シート　（佐藤&?#%様）");
    EXPECT_TRUE(q.queryItemValue("body", QUrl::FullyDecoded).contains("【コメント】\r\na&cc=evil@x.jp\r\nb#c\r\n"));

    SetShellOpenHook([](const QString&) { return false; });
    f_->Mail_SpeedButtonClick();
    EXPECT_EQ(rec.messages.value(1), "メーラーを起動できません。");
    SetShellOpenHook(prev);
}

TEST_F(SagyoIraiFrameTest, TheMenuButtonOpensTheDayScreenOnce) {
    delete f_.data();
    ZoomRate = 100;
    auto* w = new TA_QXR_MAINForm();
    w->resize(1350, 703);
    w->FormActivate();
    w->FormActiveTimer->stop();  // the test's database is connected already
    ASSERT_NE(FRM_Menu_IRAIFrame, nullptr);
    FRM_Menu_IRAIFrame->SpeedButton_SS_SagyoIrai->click();
    QPointer<TFRM_WK_SS_SagyoIraiMainFrame> f = FRM_WK_SS_SagyoIraiMainFrame;
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(f->Date_MaskEdit1->text(), SafeDateToStr(DateTime::today()));
    FRM_Menu_IRAIFrame->SpeedButton_SS_SagyoIrai->click();
    EXPECT_EQ(FRM_WK_SS_SagyoIraiMainFrame, f.data());
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}
