#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "payments/SagyoIrai.h"
#include "payments/ui/FRM_WK_SS_SagyoIraiMainFrame.h"
#include "platform/ui/Shell.h"
#include "platform/ui/StringGrid.h"
#include "shell/A_QXR_MAIN.h"
#include "shell/menus/FRM_Menu_BookFrame.h"
#include "shell/menus/FRM_Menu_IRAIFrame.h"
#include "tests/jobs/SagyoTestData.h"
#include "tests/support/EventLoop.h"
#include "tests/support/GridMouse.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/SlipLookupAnswers.h"
#include "tests/support/ProgramMessageBoxes.h"
#include "tests/support/RecordingShellPort.h"
#include "core/ui/GridMouseTrack.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/Y_OnePointHelp.h"
#include <QCalendarWidget>
#include <QEnterEvent>
#include <QHeaderView>
#include <QImage>
#include <QProgressBar>
#include <QStatusBar>
#include <QMouseEvent>
#include <QTextBrowser>
#include <functional>
#include <utility>

#include <QApplication>
#include <QFile>
#include "platform/TextCodec.h"
#include <QTemporaryDir>
#include <QLabel>
#include <QComboBox>
#include "core/ui/TListFrame.h"
#include "core/ui/VTFuncUI.h"
#include "payments/ui/Sagyo_IraiMain_History.h"
#include <QElapsedTimer>
#include <QMainWindow>
#include <QScreen>
#include "core/ui/Y_DateGet.h"
#include "core/ui/Y_Denpyo_GetForm.h"
#include "printing/ui/TplPrevForm1.h"
#include "jobs/ui/Sagyo_Denpyo_Input.h"
#include "jobs/ui/Sagyo_Denpyo_Input_TorokuForm.h"
#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

using test::RunFor;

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
    RecordingMessages rec;  // the new slip's prompt and the close questions
    // The real slip form: what it shows as it opens; a copy is saved (on its
    // day only), the rest closed. Any other dialog is closed.
    QStringList calls;
    test::AnswerModals answers([&](QWidget* w) {
        if (auto* term = qobject_cast<TSagyo_Denpyo_Input_TorokuForm*>(w)) {
            term->RadioButton_Nashi->click();  // 当日のみ
            term->Save_Button->click();
            return;
        }
        auto* s = qobject_cast<TSagyo_Denpyo_InputForm*>(w);
        if (!s) {
            static_cast<QDialog*>(w)->reject();
            return;
        }
        QCoreApplication::processEvents();  // the new slip's own first prompt
        calls << s->Title_Label->text() + " " + s->SGY_DENPYO_CODE_Edit->text() + " " +
                     s->SGY_SAGYO_YMD_MaskEdit->text() + " " + s->SGY_KMID_Edit->text();
        if (s->SGY_DENPYO_CODE_Edit->text() == "新規登録中" && !s->SGY_KMID_Edit->text().isEmpty())
            s->Save_SpeedButton->click();  // the copy
        if (s->isVisible()) s->close();
    });
    f_->StringGrid1->SetRow(RowOfSlip(2));
    QTest::keyClick(f_->StringGrid1, Qt::Key_Return);  // Enter opens the slip as 開く does
    f_->Copy_SpeedButtonClick();
    ASSERT_GT(LastID_SGY, 3);  // the copy was stored as a new slip
    EXPECT_EQ(f_->StringGrid1->Row(), RowOfSlip(LastID_SGY));
    f_->Insert_SpeedButtonClick();
    EXPECT_EQ(calls, (QStringList{"作業伝票 2 2024/04/01 駅前改修", "作業伝票の新規登録 新規登録中 2024/04/01 駅前改修",
                                  "作業伝票の新規登録 新規登録中 2024/04/01 "}));
    EXPECT_EQ(Scalar("select count(*) from SAGYO"), "4");
    // Gone meanwhile: told, reloaded, no form.
    rec.messages.clear();
    Exec("delete from SAGYO where SGY_ID = 2");
    f_->StringGrid1->SetRow(RowOfSlip(2));
    f_->Update_SpeedButtonClick();
    EXPECT_EQ(rec.messages, QStringList{"選択したデータは他のユーザーによって削除されました。"});
    EXPECT_EQ(calls.size(), 3);
}

// The box under the list names the workers of the slip selected: again
// after the slip form closes on the same row, and none once the list has
// been left for another day.
TEST_F(SagyoIraiFrameTest, TheWorkersBoxFollowsTheSelectedSlip) {
    RecordingMessages rec;
    f_->activateWindow();
    f_->StringGrid1->setFocus();
    f_->StringGrid1->SetRow(RowOfSlip(2));
    EXPECT_EQ(f_->Names_Memo->toPlainText(), "佐藤&?#%／鈴木");

    // Another machine takes a worker off the slip while it is open here.
    test::AnswerModals answers([&](QWidget* w) {
        if (qobject_cast<TSagyo_Denpyo_InputForm*>(w))
            Exec("delete from SAGYO_SUPPLIER where SGYS_SGYID = 2 and SGYS_SMID = 12");
        w->close();
    });
    f_->Update_SpeedButtonClick();
    ASSERT_EQ(f_->StringGrid1->Row(), RowOfSlip(2));
    EXPECT_EQ(f_->Names_Memo->toPlainText(), "佐藤&?#%");

    f_->SpeedButton_Fow->click();  // the next day
    EXPECT_EQ(f_->Names_Memo->toPlainText(), "");
}

// Sorting by a caption leaves the selection on its row, which then holds
// another slip: the box names that slip's workers, not the one's before.
TEST_F(SagyoIraiFrameTest, TheWorkersBoxFollowsTheSlipSortedUnderTheSelection) {
    Exec("delete from SAGYO_SUPPLIER where SGYS_SGYID = 3 and SGYS_SMID = 12");
    f_->activateWindow();
    f_->StringGrid1->setFocus();
    f_->StringGrid1->SetRow(2);
    f_->StringGrid1->SetRow(1);
    ASSERT_EQ(f_->StringGrid1->Cells(4, 1), "W1");
    EXPECT_EQ(f_->Names_Memo->toPlainText(), "佐藤&?#%／鈴木");
    f_->SortByCaption(8);  // 地域: W3 comes first
    ASSERT_EQ(f_->StringGrid1->Cells(4, f_->StringGrid1->Row()), "W3");
    EXPECT_EQ(f_->Names_Memo->toPlainText(), "佐藤&?#%");
}

// A time typed as its hour alone ("7" into the start, "17" into the end)
// is stored and shown with its minutes: the slip opened from the day list,
// edited with F2, saved, and opened again.
TEST_F(SagyoIraiFrameTest, TimesTypedAsTheHourAloneAreStoredAndShownWithTheirMinutes) {
    RecordingMessages rec;
    f_->StringGrid1->SetRow(RowOfSlip(2));
    bool edited = false;
    test::WhenModal([&](QWidget* w) {
        auto* s = qobject_cast<TSagyo_Denpyo_InputForm*>(w);
        if (!s) {
            w->close();
            return;
        }
        QTest::keyClick(s, Qt::Key_F2);
        test::RunUntil([&] { return s->LockGuard() && s->LockGuard()->held(); });
        for (auto [e, typed] : {std::pair{s->SGY_JIKAN_FROM_MaskEdit, "7"}, std::pair{s->SGY_JIKAN_TO_MaskEdit, "17"}}) {
            e->setFocus();
            e->clear();
            e->setCursorPosition(0);
            QTest::keyClicks(e, typed);
        }
        EXPECT_EQ(s->SGY_JIKAN_FROM_MaskEdit->text(), "7:");  // what the time mask gives back
        edited = true;
        QTest::keyClick(s, Qt::Key_F5);
        if (s->isVisible()) {
            ADD_FAILURE() << "not saved: " << rec.all.join(" / ").toStdString();
            s->Cancel_SpeedButton->setVisible(false);
            s->close();
        }
    });
    f_->Update_SpeedButton->click();
    ASSERT_TRUE(edited);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Scalar("select SGY_JIKAN_FROM || '-' || SGY_JIKAN_TO from SAGYO where SGY_ID = 2"), "07:00-17:00");

    QString shown;
    f_->StringGrid1->SetRow(RowOfSlip(2));
    test::WhenModal([&](QWidget* w) {
        if (auto* s = qobject_cast<TSagyo_Denpyo_InputForm*>(w))
            shown = s->SGY_JIKAN_FROM_MaskEdit->text() + "-" + s->SGY_JIKAN_TO_MaskEdit->text();
        w->close();
    });
    f_->Update_SpeedButton->click();
    EXPECT_EQ(shown, "07:00-17:00");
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
    // Space ticks the print column of the current worker (the mail column
    // when it is the current cell), as a click does.
    f_->StringGrid2->SetRow(3);
    f_->StringGrid2->SetCol(18);
    QTest::keyClick(f_->StringGrid2, Qt::Key_Space);  // untick one
    EXPECT_EQ(f_->StringGrid2->Objects(18, 3), 0);
    f_->StringGrid2->SetCol(8);
    QTest::keyClick(f_->StringGrid2, Qt::Key_Space);
    EXPECT_EQ(f_->StringGrid2->Objects(8, 3), 0);
    EXPECT_EQ(f_->StringGrid2->Objects(18, 3), 0);
    QTest::keyClick(f_->StringGrid2, Qt::Key_Space);
    EXPECT_EQ(f_->StringGrid2->Objects(8, 3), 1);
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

namespace {

// The worker rows "slip:worker" that show 済 in the print column.
QStringList SagyoIraiRowsShownPrinted(const TStringGrid* g) {
    QStringList out;
    for (int r = 1; r < g->RowCount(); ++r)
        if (g->Cells(18, r).endsWith(QStringLiteral("済"))) out << g->Cells(0, r) + ":" + g->Cells(1, r);
    out.sort();
    return out;
}

}  // namespace

// 印刷 with a day in the date field that does not exist (typed over: the
// rows still shown are those of the day before) is refused as the mail is;
// a print marks the day of the rows, and 済 shows exactly where the mark
// was stored (not on a row deleted since it was listed).
TEST_F(SagyoIraiFrameTest, PrintRefusesADayThatDoesNotExistAndShowsTheStoredMarks) {
    test::ProgramMessageBoxes boxes;
    f_->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(f_->StringGrid2->RowCount(), 7);
    auto stored = [&] {
        QStringList out = Scalar("select list(SGYS_SGYID || ':' || SGYS_SMID) from SAGYO_SUPPLIER "
                                 "where SGYS_PRINT_IKBN = 1").split(',', Qt::SkipEmptyParts);
        out.sort();
        return out;
    };

    f_->SetDayText("2024/02/30");
    ASSERT_EQ(f_->StringGrid2->RowCount(), 7);
    QString said;
    test::WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        said = box ? box->text() : QString::fromLatin1(w->metaObject()->className());
        w->close();
    });
    f_->Print_SpeedButtonClick();
    EXPECT_EQ(said, QStringLiteral("作業日を正しく入力してください。"));
    EXPECT_EQ(stored(), QStringList{});
    EXPECT_EQ(SagyoIraiRowsShownPrinted(f_->StringGrid2), QStringList{});

    f_->SetDayText("2024/04/01");
    ASSERT_EQ(f_->StringGrid2->RowCount(), 7);
    const QString gone = f_->StringGrid2->Cells(0, 4) + ":" + f_->StringGrid2->Cells(1, 4);
    Exec("delete from SAGYO_SUPPLIER where SGYS_SGYID = " + f_->StringGrid2->Cells(0, 4) +
         " and SGYS_SMID = " + f_->StringGrid2->Cells(1, 4));
    int pages = -1;
    test::WhenModal([&](QWidget* w) {
        if (auto* prev = qobject_cast<TplPrevForm1*>(w)) pages = prev->plPrev1.pageCount();
        w->close();
    });
    f_->Print_SpeedButtonClick();
    EXPECT_EQ(pages, 6);  // the sheet of the deleted row is drawn from its slip
    const QStringList marked = stored();
    EXPECT_EQ(marked.size(), 5);
    EXPECT_FALSE(marked.contains(gone));
    EXPECT_EQ(SagyoIraiRowsShownPrinted(f_->StringGrid2), marked);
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
    {
        QEvent enter(QEvent::Enter), leave(QEvent::Leave);
        QCoreApplication::sendEvent(FRM_Menu_IRAIFrame->SpeedButton_SS_SagyoIrai, &enter);
        EXPECT_EQ(w->StatusText(1), "作業伝票の入力、作業シート・応援依頼書のメール配信を行います。");
        QCoreApplication::sendEvent(FRM_Menu_IRAIFrame->SpeedButton_SS_SagyoIrai, &leave);
        EXPECT_EQ(w->StatusText(1), "");
    }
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

// The day screen opened over the customer list covers it: its own margins
// are painted, nothing of the list under it shows through.
TEST_F(SagyoIraiFrameTest, TheDayScreenCoversTheListUnderIt) {
    delete f_.data();
    ZoomRate = 100;
    auto* w = new TA_QXR_MAINForm();
    w->resize(1350, 703);
    w->FormActivate();
    w->FormActiveTimer->stop();  // the test's database is connected already
    ASSERT_NE(FRM_Menu_BookFrame, nullptr);
    FRM_Menu_BookFrame->SpeedButton_Book_CustClick();
    FRM_Menu_IRAIFrame->SpeedButton_SS_SagyoIrai->click();
    QPointer<TFRM_WK_SS_SagyoIraiMainFrame> f = FRM_WK_SS_SagyoIraiMainFrame;
    ASSERT_FALSE(f.isNull());
    w->show();
    QCoreApplication::processEvents();
    const QImage shown = w->Panel_Wk->grab().toImage();
    const QImage own = f->grab().toImage();
    // Along the frame's edges (its margins), what the work area shows is the frame.
    int differ = 0;
    for (int x = 0; x < f->width(); x += 7)
        for (int y : {f->height() - 3, f->height() - 1}) {
            const QPoint at = f->mapTo(w->Panel_Wk, QPoint(x, y));
            if (shown.pixel(at) != own.pixel(x, y)) ++differ;
        }
    EXPECT_EQ(differ, 0);
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Looked at under Xvfb with openbox (not a test):
//   DOVRA_SHOT_DIR=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a sh -c 'openbox & sleep 1;
//     build/tests/dovra_ui_tests --gtest_also_run_disabled_tests --gtest_filter=*DISABLED_WalkThrough'
// The day screen through its menu button, a new slip with both grids filled
// through the pickers and saved over a period, the slip found again through
// the slip lookup, the workers of the day ticked, printed and mailed.
TEST_F(SagyoIraiFrameTest, DISABLED_WalkThrough) {
    const QString dir = QString::fromLocal8Bit(qgetenv("DOVRA_SHOT_DIR"));
    if (dir.isEmpty()) GTEST_SKIP();
    delete f_.data();
    auto shot = [&](const QString& name) {
        QCoreApplication::processEvents();
        RunFor(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/" + name + ".png");
    };
    Exec("update MASTER_SUPPLIER set SM_CODE = SM_ID, SM_TORIHIKIJOUKYOU_IKBN = 1");
    Exec("update MASTER_SUPPLIER set SM_KEITAI_IKBN = 3 where SM_ID = 12");
    Exec("update MASTER_GOODS set GM_GMGID = 0, GM_HAIBAN_IKBN = 1, GM_BUNRUI_IKBN = 1");
    Exec("insert into SYSTEM_INFO (SI_ID, SI_CORP_NAME, SI_DIRECTION_HEADER, SI_DIRECTION_FOOTER) "
         "values (1, '株式会社テスト', '作業をお願いします。', 'よろしくお願いします。')");
    ZoomRate = 100;
    auto* w = new TA_QXR_MAINForm();
    w->resize(1350, 760);
    w->show();
    w->FormActivate();
    w->FormActiveTimer->stop();
    FRM_Menu_IRAIFrame->SpeedButton_SS_SagyoIrai->click();
    TFRM_WK_SS_SagyoIraiMainFrame* f = FRM_WK_SS_SagyoIraiMainFrame;
    ASSERT_NE(f, nullptr);
    f->SetDayText("2024/04/01");
    shot("1_day_screen");
    Exec("update SAGYO set SGY_TORIKOMI_URIAGE_IKBN = 1 where SGY_ID in (1, 3)");
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (1, 1, 1)");
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (1, 2, 3)");
    Exec("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SGYID) values (1, 1, 1)");
    Exec("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SGYID) values (1, 2, 2)");
    f->Reload();
    f->SpeedButton_Status->click();
    f->StringGrid1->SetRow(3);
    f->StringGrid1->setFocus();
    shot("1b_day_colours");

    // A new slip: job, workers and goods through the pickers, documents, saved Monday-Saturday.
    RecordingMessages rec;
    auto* form = new TSagyo_Denpyo_InputForm(w);
    Sagyo_Denpyo_InputForm = form;
    form->Prepare("I", 0, "2024/04/08");
    form->show();
    RunFor(200);
    form->JobTake(7);
    auto pick = [&](QToolButton* add, const QStringList& ids, bool goods) {
        auto* t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [t, ids, goods, dir] {
            QWidget* m = QApplication::activeModalWidget();
            if (goods) {
                auto* p = qobject_cast<TMaster_Goods_KensakuForm*>(m);
                if (!p || !p->FRM_WK_Book_GoodsMainFrame_K) return;
                t->stop();
                t->deleteLater();
                auto* g = p->FRM_WK_Book_GoodsMainFrame_K;
                for (int r = 1; r < g->SStringGrid->RowCount(); ++r)
                    if (ids.contains(g->SStringGrid->Cells(0, r))) g->SetTicked(r, true);
                RunFor(200);
                QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/2_goods_picker.png");
                g->Ref_SpeedButton->click();
            } else {
                auto* p = qobject_cast<TMaster_Supplier_KensakuForm*>(m);
                if (!p || !p->FRM_WK_Book_SupplierMainFrame_K) return;
                t->stop();
                t->deleteLater();
                auto* g = p->FRM_WK_Book_SupplierMainFrame_K->SStringGrid;
                for (int r = 1; r < g->RowCount(); ++r)
                    if (ids.contains(g->Cells(0, r))) emit g->cellClicked(1, r);
                RunFor(200);
                QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/2_worker_picker.png");
                p->FRM_WK_Book_SupplierMainFrame_K->Ref_SpeedButton->click();
            }
        });
        t->start();
        add->click();
    };
    pick(form->Worker_Add, {"11", "12"}, false);
    pick(form->Item_Add, {"21"}, true);
    pick(form->Item_Add, {"21"}, true);
    form->SGY_DOCUMENT_Edit->setText("作業計画書");
    form->SGY_JIKAN_FROM_MaskEdit->setText("08:00");
    form->SGY_JIKAN_TO_MaskEdit->setText("17:00");
    shot("3_slip_form_filled");
    auto* t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, dir] {
        auto* d = qobject_cast<TSagyo_Denpyo_Input_TorokuForm*>(QApplication::activeModalWidget());
        if (!d) return;
        t->stop();
        t->deleteLater();
        d->RadioButton_Ari->click();
        RunFor(200);
        QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/4_period.png");
        d->Save_Button->click();
    });
    t->start();
    QPointer<TSagyo_Denpyo_InputForm> fp = form;
    form->Save_SpeedButtonClick();
    test::RunUntil([&] { return fp.isNull(); });
    std::printf("slips stored: %d\n", Count("SAGYO"));

    // Found again through the slip lookup and opened.
    int id = 0;
    QString y, m;
    DateTime d;
    auto* look = new TY_Denpyo_GetForm(w);
    auto* lt = new QTimer;
    lt->setInterval(20);
    QObject::connect(lt, &QTimer::timeout, [lt, look, dir] {
        if (QApplication::activeModalWidget() != look) return;
        lt->stop();
        lt->deleteLater();
        look->Edit1->setText(QString::number(LastID_SGY));
        RunFor(200);
        QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/5_lookup.png");
        look->Button_Kensaku->click();
        if (look->isVisible()) look->reject();
    });
    lt->start();
    look->Execute("sagyo", "sgy", id, y, m, d);
    std::printf("lookup found slip %d\n", id);
    form = new TSagyo_Denpyo_InputForm(w);
    Sagyo_Denpyo_InputForm = form;
    form->Prepare("R", id);
    form->show();
    shot("6_slip_reopened");
    fp = form;
    form->close();
    test::RunUntil([&] { return fp.isNull(); });

    // The day of the new slips: workers ticked, printed, mailed.
    f->SetDayText("2024/04/13");
    shot("7_day_with_new_slip");
    f->PageControl1->setCurrentIndex(1);
    f->PrintTickAll();
    f->PrintTickClick(1);
    shot("8_workers_of_the_day");
    auto* pt = new QTimer;
    pt->setInterval(50);
    QObject::connect(pt, &QTimer::timeout, [pt, dir] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->inherits("dovra::TplPrevForm1")) return;
        pt->stop();
        pt->deleteLater();
        RunFor(800);
        QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/9_sheet_preview.png");
        m->close();
    });
    pt->start();
    f->Print_SpeedButtonClick();
    shot("10_after_print");
    QString mailUrl;
    auto prev = SetShellOpenHook([&](const QString& url) {
        mailUrl = url;
        return true;
    });
    f->StringGrid2->SetRow(1);
    f->Mail_SpeedButtonClick();
    SetShellOpenHook(prev);
    QFile out(dir + "/11_mail_url.txt");
    out.open(QIODevice::WriteOnly);
    out.write(mailUrl.toUtf8() + "\n\n" + QUrl::fromPercentEncoding(mailUrl.toUtf8()).toUtf8());
    std::printf("messages: %s\n", rec.all.join(" | ").toStdString().c_str());
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(SagyoIraiFrameTest, CsvOfTheDayAndTheHistoryWindow) {
    QTemporaryDir tmp;
    QStringList proposed;
    auto prev = TListFrame::SetSaveDialogHook([&](const QString& name) {
        proposed << name;
        return tmp.filePath("out.csv");
    });
    RecordingMessages rec;
    f_->CSV_SpeedButtonClick();
    EXPECT_EQ(proposed.value(0), "作業一覧_20240401.csv");
    QFile csv(tmp.filePath("out.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(FromCp932(csv.readLine()).trimmed(),
              "\"伝票コード\",\"工事名\",\"請求先\",\"施工者\",\"地域\",\"開始\",\"終了\",\"作業場所\",\"作業内容\","
              "\"現場注意事項\",\"提出書類\"");
    EXPECT_EQ(csv.readAll().count('\n'), 3);
    csv.close();
    EXPECT_EQ(rec.notices, QStringList{"作成しました。"});

    // The history of the slip's job: the 30 days up to the screen's day.
    Exec("update SAGYO set SGY_SAGYO_YMD = '2024-03-02' where SGY_ID = 3");
    Exec("update SAGYO set SGY_SAGYO_YMD = '2024-03-01' where SGY_ID = 2");
    f_->Reload();
    auto* h = new TSagyo_IraiMain_HistoryForm(f_);
    QPointer<TSagyo_IraiMain_HistoryForm> hp = h;
    h->Prepare(7, "駅前改修");
    h->show();
    EXPECT_EQ(h->Date_MaskEdit1->text(), "2024/03/02");
    EXPECT_EQ(h->Date_MaskEdit2->text(), "2024/04/01");
    EXPECT_EQ(h->Label1->text(), "■ 駅前改修   2024/03/02 ～ 2024/04/01 の履歴");
    ASSERT_EQ(h->StringGrid1->RowCount(), 3);
    EXPECT_EQ(h->StringGrid1->Cells(1, 1), "2024/03/02");
    EXPECT_EQ(h->StringGrid1->Cells(11, 1), "佐藤&?#% 鈴木 ");
    EXPECT_EQ(h->StringGrid1->Cells(12, 1), "足場 ");
    h->Date_MaskEdit1->setText("2024/04/01");
    EXPECT_EQ(h->Label1->text(), "■ 駅前改修   2024/04/01 の履歴");
    h->CSVClick();
    EXPECT_EQ(proposed.value(1), "作業履歴_駅前改修.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(FromCp932(csv.readLine()).trimmed(), "■ 駅前改修   2024/04/01 の履歴");  // the header line
    csv.close();
    // No hits: the list says so, CSV and print do nothing.
    h->Date_MaskEdit1->setText("2024/05/01");
    EXPECT_EQ(h->StringGrid1->Cells(3, 1), "データはありません");
    EXPECT_FALSE(h->RowsShown);
    h->CSVClick();
    EXPECT_EQ(proposed.size(), 2);
    // Another item empties the keys: the next search runs without a key.
    h->KensakuItem1_ComboBox->setCurrentIndex(2);
    EXPECT_EQ(h->NAME_Edit->text(), "");
    h->Date_MaskEdit1->setText("2024/03/01");
    EXPECT_EQ(h->StringGrid1->RowCount(), 4);
    h->close();
    // A day that does not exist typed over the date reads nothing: the CSV
    // is named after the day whose rows the list still shows.
    const int rowsShown = f_->StringGrid1->RowCount();
    f_->Date_MaskEdit1->setText("2024/02/30");
    EXPECT_EQ(f_->StringGrid1->RowCount(), rowsShown);
    f_->CSV_SpeedButtonClick();
    EXPECT_EQ(proposed.last(), "作業一覧_20240401.csv");
    TListFrame::SetSaveDialogHook(prev);
}

TEST(SagyoIraiColumnZoom, WidthTimesTheFactorWithTheFractionCut) {
    TStringGrid g;
    g.SetColCount(3);
    g.SetColWidths(1, 75);
    GridColumnZoom(&g, 1, 1.5);
    EXPECT_EQ(g.ColWidths(1), 112);
    GridColumnZoom(&g, 1, 0.5);
    EXPECT_EQ(g.ColWidths(1), 56);
    GridColumnZoom(&g, 1, 2.0);
    EXPECT_EQ(g.ColWidths(1), 112);
    GridColumnZoom(&g, 5, 2.0);  // no such column
}

// The history opened from a day without slips names no job: neither its
// heading nor its CSV file take the "no data" row's text for a job's name.
TEST_F(SagyoIraiFrameTest, HistoryFromAnEmptyDayNamesNoJob) {
    f_->SetDayText("2024/03/03");  // a Sunday without slips
    ASSERT_EQ(f_->StringGrid1->Cells(5, 1), QStringLiteral("データはありません"));
    QString name, heading;
    test::WhenModal([&](QWidget* w) {
        auto* h = qobject_cast<TSagyo_IraiMain_HistoryForm*>(w);
        ASSERT_NE(h, nullptr);
        name = h->NAME_Edit->text();
        heading = h->Label1->text();
        h->reject();
    });
    f_->RIREKI_SpeedButton->click();
    EXPECT_EQ(name, "");
    EXPECT_FALSE(heading.contains(QStringLiteral("データはありません"))) << heading.toStdString();
}

// The history opens over the main window, frame on frame with it, 700 high
// where the screen holds that; on a screen lower than that (1366 x 768 at a
// display scale of 125 %) at the same corner, as high as the screen lets it.
// It opened centred over the list, on the small screen at its top edge.
TEST_F(SagyoIraiFrameTest, HistoryOpensAtTheMainWindowsCorner700High) {
    const struct {
        const char* screen;
        QRect main;       // the main window's place before it is shown
        bool maximised;   // as the main window opens on a screen too small for it
        int height;       // the history's (0: as high as the screen lets it)
    } cases[] = {
        {"office", QRect(120, 80, 1300, 900), false, 700},
        {"short", QRect(2964, 20, 800, 500), true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        QMainWindow main;
        main.setGeometry(c.main);
        if (c.maximised) main.showMaximized();
        else main.show();
        QRect frame, inner, area;
        test::WhenModalIs<TSagyo_IraiMain_HistoryForm>([&](TSagyo_IraiMain_HistoryForm* h) {
            frame = h->frameGeometry();
            inner = h->geometry();
            area = h->screen()->availableGeometry();
            h->reject();
        });
        f_->RIREKI_SpeedButton->click();
        test::FlushDeletes();
        if (c.maximised) {
            EXPECT_EQ(area, QRect(2944, 0, 1093, 614));
            EXPECT_EQ(frame.topLeft(), area.topLeft());
            EXPECT_TRUE(area.contains(frame)) << frame.width() << "x" << frame.height();
        } else {
            EXPECT_EQ(frame.topLeft(), main.frameGeometry().topLeft());
        }
        if (c.height) EXPECT_EQ(inner.height(), c.height);
    }
}

// A long history: the names are read for the rows in view, then as the grid
// scrolls, and for every row before the CSV.
TEST_F(SagyoIraiFrameTest, HistoryReadsNamesOfTheRowsInViewAndAllForTheCsv) {
    for (int i = 0; i < 57; ++i) {
        TSagyoSaveData d = NewSlip(Day(2024, 3, 2));
        if (i % 2) d.workers.pop_back();
        ASSERT_TRUE(SagyoSave(d).ok());
    }
    auto* h = new TSagyo_IraiMain_HistoryForm(f_);
    h->Prepare(7, "駅前改修");
    h->resize(1100, 400);
    h->show();
    TStringGrid* g = h->StringGrid1;
    ASSERT_EQ(g->RowCount(), 61);
    const int last = g->RowCount() - 1;
    EXPECT_EQ(g->Cells(11, 1), "佐藤&?#% 鈴木 ");
    EXPECT_EQ(g->Cells(12, 1), "足場 ");
    EXPECT_EQ(g->Cells(11, last), "");  // far below the view: not read yet
    EXPECT_EQ(g->Cells(3, last), "駅前改修");
    g->SetTopRow(last - g->VisibleRowCount() + 1);
    EXPECT_EQ(g->Cells(11, last), "佐藤&?#% 鈴木 ");  // the day's own slips come last
    EXPECT_EQ(g->Cells(11, last - 4), "佐藤&?#% ");  // every second new slip has one worker
    EXPECT_EQ(g->Cells(12, last), "足場 ");

    QTemporaryDir tmp;
    auto prev = TListFrame::SetSaveDialogHook([&](const QString&) { return tmp.filePath("h.csv"); });
    RecordingMessages rec;
    h->CSVClick();
    TListFrame::SetSaveDialogHook(prev);
    QFile csv(tmp.filePath("h.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = FromCp932(csv.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 62);  // the condition line, the titles and 60 slips
    for (int i = 2; i < lines.size(); ++i) EXPECT_TRUE(lines[i].contains("\"足場 \"")) << i << ": " << lines[i].toStdString();
    for (int row = 1; row <= last; ++row) EXPECT_FALSE(g->Cells(11, row).isEmpty()) << row;
    h->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

void MouseMoveTo(QWidget* part, const QPoint& p) {
    QMouseEvent me(QEvent::MouseMove, QPointF(p), part->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(part, &me);
}

void SendPlain(QWidget* w, QEvent::Type type) {
    QEvent e(type);
    QCoreApplication::sendEvent(w, &e);
}

// Whether some pixel of the image is close to `c`.
bool HasColour(const QImage& img, const QColor& c) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) < 24 && std::abs(p.green() - c.green()) < 24 &&
                std::abs(p.blue() - c.blue()) < 24)
                return true;
        }
    return false;
}

}  // namespace

// The status-bar hints of the commands: entering writes the hint, leaving clears it.
TEST_F(SagyoIraiFrameTest, CommandHintsOnEnterClearedOnLeave) {
    delete f_.data();
    test::RecordingShellPort port;
    TFRM_WK_SS_SagyoIraiMainFrame f;
    f.FormFieldClear();
    const struct {
        QToolButton* button;
        const char* hint;
    } cases[] = {
        {f.Insert_SpeedButton, "作業伝票の登録を行います。　作成した作業伝票をもとに売上伝票や支払伝票を作成することができます。"},
        {f.Update_SpeedButton, "選択した作業伝票の閲覧・編集を行います。"},
        {f.Delete_SpeedButton, "選択した作業伝票の削除を行います。"},
        {f.Copy_SpeedButton, "選択した作業伝票のデータをもとに登録を行います。"},
        {f.RIREKI_SpeedButton, "作業の履歴を工事や作業者などで検索します。"},
        {f.SpeedButton_DEN, "作業伝票コードから作業伝票を検索します。"},
        {f.List_SpeedButton, "表示中の一覧を印刷します。"},
        {f.CSV_SpeedButton, "表示中の一覧をＣＳＶファイルに変換します。"},
        {f.Print_SpeedButton, "協力会社は応援依頼書、社員・専属作業員は作業シートを出力します。"},
        {f.Mail_SpeedButton, "選択されたデータのメールアドレスでメーラーを起動します。  メール本文へ作業シート・応援依頼書の内容が自動的に記載されます。"},
        {f.Reload_Button, "リストを最新の状態にします。"},
        {f.SpeedButton_Prev, "検索する作業日を1日前へ変更します。"},
        {f.SpeedButton_Fow, "検索する作業日を1日後へ変更します。"},
    };
    for (const auto& c : cases) {
        SendPlain(c.button, QEvent::Enter);
        EXPECT_EQ(port.Panel1(), QString::fromUtf8(c.hint)) << c.button->text().toStdString();
        SendPlain(c.button, QEvent::Leave);
        EXPECT_EQ(port.Panel1(), "") << c.button->text().toStdString();
    }

    // The commands sit on the title bar: white captions, orange under the mouse.
    f.resize(1200, 500);
    f.show();
    for (QToolButton* b : {f.Insert_SpeedButton, f.Mail_SpeedButton}) {
        f.PageControl1->setCurrentIndex(b == f.Insert_SpeedButton ? 0 : 1);
        EXPECT_EQ(b->parentWidget(), f.Panel_Title);
        b->setAttribute(Qt::WA_UnderMouse, false);
        QImage img = f.Panel_Title->grab(b->geometry()).toImage();
        EXPECT_TRUE(HasColour(img, Qt::white)) << b->text().toStdString();
        EXPECT_FALSE(HasColour(img, QColor(255, 128, 64))) << b->text().toStdString();
        b->setAttribute(Qt::WA_UnderMouse, true);
        img = f.Panel_Title->grab(b->geometry()).toImage();
        EXPECT_TRUE(HasColour(img, QColor(255, 128, 64))) << b->text().toStdString();
        b->setAttribute(Qt::WA_UnderMouse, false);
    }
}

// The mouse over both grids: the cell under it, the cursor and the hint per cell.
TEST_F(SagyoIraiFrameTest, GridCursorAndHintFollowTheMouse) {
    delete f_.data();
    test::RecordingShellPort port;
    TFRM_WK_SS_SagyoIraiMainFrame f;
    f.resize(1350, 500);
    f.FormFieldClear();
    f.SetDayText("2024/04/01");
    f.show();
    const QString width = "　　 右クリックでマウスカーソル位置の列幅を調整します。";
    const QString slip = "ダブルクリックで作業伝票を編集します。" + width;
    const struct {
        int tab, col, row;
        Qt::CursorShape cursor;
        QString hint;
    } cases[] = {
        {0, 5, 0, Qt::PointingHandCursor, slip},
        {0, 14, 0, Qt::PointingHandCursor, slip},
        {0, 6, 2, Qt::ArrowCursor, slip},
        {1, 18, 0, Qt::PointingHandCursor, "クリックで全ての行を対象にチェックを行います。"},
        {1, 10, 0, Qt::PointingHandCursor, "クリックすると並び替えを行います。"},
        {1, 11, 0, Qt::PointingHandCursor, "クリックすると並び替えを行います。"},
        {1, 12, 0, Qt::PointingHandCursor, "クリックすると並び替えを行います。"},
        {1, 9, 0, Qt::ArrowCursor, width},
        {1, 13, 0, Qt::ArrowCursor, width},
        {1, 18, 3, Qt::ArrowCursor, width},
        {1, 10, 1, Qt::ArrowCursor, width},
    };
    for (const auto& c : cases) {
        f.PageControl1->setCurrentIndex(c.tab);
        QCoreApplication::processEvents();
        TStringGrid* g = c.tab == 0 ? f.StringGrid1 : f.StringGrid2;
        TGridMouseTrack* track = c.tab == 0 ? f.SlipMouse : f.WorkerMouse;
        QHeaderView* h = g->horizontalHeader();
        QWidget* part = c.row == 0 ? h->viewport() : g->viewport();
        const QPoint at = c.row == 0 ? QPoint(h->sectionViewportPosition(c.col) + h->sectionSize(c.col) / 2,
                                              h->height() / 2)
                                     : g->CellRect(c.col, c.row).center();
        const std::string where = "tab " + std::to_string(c.tab) + " cell " + std::to_string(c.col) + "," +
                                  std::to_string(c.row);
        MouseMoveTo(part, at);
        EXPECT_EQ(track->Col(), c.col) << where;
        EXPECT_EQ(track->Row(), c.row) << where;
        EXPECT_EQ(part->cursor().shape(), c.cursor) << where;
        EXPECT_EQ(port.Panel1(), c.hint) << where;
        SendPlain(part, QEvent::Leave);
        EXPECT_EQ(port.Panel1(), "") << where;
    }
    // On the edge between two captions the caption row keeps its sizing cursor.
    f.PageControl1->setCurrentIndex(1);
    QHeaderView* h = f.StringGrid2->horizontalHeader();
    MouseMoveTo(h->viewport(), QPoint(h->sectionViewportPosition(10) + h->sectionSize(10) - 1, h->height() / 2));
    EXPECT_FALSE(h->viewport()->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(h->viewport()->cursor().shape(), Qt::SplitHCursor);
    MouseMoveTo(h->viewport(), QPoint(h->sectionViewportPosition(10) + h->sectionSize(10) / 2, h->height() / 2));
    EXPECT_EQ(h->viewport()->cursor().shape(), Qt::PointingHandCursor);
}

// A worker filter set on the mail tab is cleared when the user goes to the
// slips: back on the mail tab every worker of the day is listed again.
TEST_F(SagyoIraiFrameTest, LeavingTheMailTabClearsTheWorkerFilter) {
    f_->PageControl1->setCurrentIndex(1);
    f_->Kensaku_Button->click();
    ASSERT_TRUE(f_->Kensaku_Panel->isVisible());
    EXPECT_EQ(f_->Kensaku_Button->text(), QStringLiteral("－条件"));
    f_->KensakuItem_ComboBox->setCurrentIndex(1);
    ASSERT_GT(f_->SMG_ComboBox->count(), 0);
    f_->SMG_ComboBox->setCurrentIndex(0);
    f_->PageControl1->setCurrentIndex(0);
    f_->PageControl1->setCurrentIndex(1);
    EXPECT_FALSE(f_->Kensaku_Panel->isVisible());
    EXPECT_EQ(f_->Kensaku_Button->text(), QStringLiteral("＋条件"));
    EXPECT_EQ(f_->SMG_ComboBox->currentIndex(), -1);
}

// The one-point help belongs to the mail and print tab; the mail-run controls never show.
TEST_F(SagyoIraiFrameTest, HelpOnTheMailTabAndTheMailRunStaysHidden) {
    TY_OnePointHelpForm help;
    TY_OnePointHelpForm* const prevHelp = std::exchange(Y_OnePointHelpForm, &help);
    for (int tab : {1, 0, 1}) {
        f_->PageControl1->setCurrentIndex(tab);
        EXPECT_EQ(f_->Help_SpeedButton->isVisible(), tab == 1) << tab;
        EXPECT_EQ(f_->Kensaku_Button->isVisible(), tab == 1) << tab;
        EXPECT_FALSE(f_->SendMail_SpeedButton->isVisible()) << tab;
    }
    f_->Help_SpeedButton->click();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.width(), 740);
    EXPECT_TRUE(help.WebBrowser1->toPlainText().contains("応援依頼書"));  // the mail tab's page
    help.OnePointHide();
    Y_OnePointHelpForm = prevHelp;

    RecordingMessages rec;
    f_->SendMail_SpeedButton->click();  // does nothing
    EXPECT_TRUE(rec.all.isEmpty());

    TFRM_Menu_IRAIFrame menu;
    menu.resize(800, 80);
    menu.show();
    EXPECT_TRUE(menu.SpeedButton_SS_SagyoIrai->isVisible());
    for (QWidget* w : std::initializer_list<QWidget*>{menu.MailMSG_Label, menu.SendCountLabel, menu.MailProgressBar,
                                                     menu.Cancel_SpeedButton, menu.CancelEdit})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(menu.MailMSG_Label->text(), "メール送信中　・　・　・");
    EXPECT_EQ(menu.Cancel_SpeedButton->text(), "中止");
    EXPECT_TRUE(menu.CancelEdit->isReadOnly());
    menu.Cancel_SpeedButton->click();  // no run under way
    EXPECT_EQ(menu.CancelEdit->text(), "");
    menu.MailMSG_Label->show();
    menu.Cancel_SpeedButton->click();
    EXPECT_EQ(menu.CancelEdit->text(), "CANCEL");
}

// Looked at offscreen (not a test): both tabs of the day screen as PNGs.
//   DOVRA_SHOT_DIR=/tmp/shots build/tests/dovra_ui_tests --gtest_also_run_disabled_tests
//     --gtest_filter=*DISABLED_DayScreenShots
TEST_F(SagyoIraiFrameTest, DISABLED_DayScreenShots) {
    const QString dir = QString::fromLocal8Bit(qgetenv("DOVRA_SHOT_DIR"));
    if (dir.isEmpty()) GTEST_SKIP();
    f_->resize(1350, 560);
    RunFor(100);
    f_->grab().save(dir + "/day_slips.png");
    f_->PageControl1->setCurrentIndex(1);
    RunFor(100);
    f_->grab().save(dir + "/day_workers.png");
}

namespace {

// The colour a grid paints a cell with, read beside its right edge, where
// no text of a short cell reaches.
QColor CellPaintSagyoIrai(TStringGrid* g, int col, int row) {
    QCoreApplication::processEvents();
    const QImage img = g->viewport()->grab().toImage();
    const QRect r = g->CellRect(col, row);
    return img.pixelColor(r.right() - 3, r.center().y());
}

}  // namespace

// The history window opened by 過去履歴 stripes its list pale yellow on the
// even rows (the Windows colour 13826810) and white on the odd ones.
TEST_F(SagyoIraiFrameTest, HistoryRowsAreStripedPaleYellowAndWhite) {
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(SagyoSave(NewSlip(Day(2024, 3, 20))).ok());
    f_->StringGrid1->SetRow(RowOfSlip(2));
    QList<QColor> rows;
    int shownRows = 0;
    test::WhenModalIs<TSagyo_IraiMain_HistoryForm>([&](TSagyo_IraiMain_HistoryForm* h) {
        shownRows = h->StringGrid1->RowCount() - 1;
        h->StringGrid1->SetRow(1);
        for (int row = 2; row <= 5; ++row) rows << CellPaintSagyoIrai(h->StringGrid1, 3, row);
        h->reject();
    });
    f_->RIREKI_SpeedButton->click();
    ASSERT_EQ(shownRows, 5);
    EXPECT_EQ(rows, (QList<QColor>{QColor(250, 250, 210), QColor(Qt::white), QColor(250, 250, 210), QColor(Qt::white)}));
}

// The title bar's captions are white, orange under the pointer. A caption
// clicked opens its window (過去履歴 the history, 開 く the slip form) and the
// pointer goes on into that window; once it has closed the caption is white
// again, not orange as though the pointer were still over it; the pointer
// back over it lights it. The pointer comes over the caption as on X11 after
// an earlier window closed under the pointer: told to the caption, while Qt
// does not count the list's window as the one with the pointer, so that
// opening the window tells the caption no leave.
TEST_F(SagyoIraiFrameTest, TheCaptionsAreNotLitOnceTheWindowTheyOpenedHasClosed) {
    // The pixels of the caption's text in its colour, white RGB 255,255,255
    // or orange RGB 255,128,64.
    const auto pixels = [](QWidget* b, QRgb colour) {
        const QImage img = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
        return n;
    };
    const QRgb white = qRgb(255, 255, 255), orange = qRgb(255, 128, 64);
    f_->StringGrid1->SetRow(RowOfSlip(2));
    for (QToolButton* b : {f_->RIREKI_SpeedButton, f_->Update_SpeedButton}) {
        SCOPED_TRACE(b->objectName().toStdString());
        b->setAttribute(Qt::WA_UnderMouse);
        const QPointF inside(5, 5);
        QEnterEvent enter(inside, inside, b->mapToGlobal(inside));
        QApplication::sendEvent(b, &enter);
        ASSERT_GT(pixels(b, orange), 0);
        QString opened;
        test::WhenModal([&](QWidget* w) {
            opened = QString::fromLatin1(w->metaObject()->className());
            if (auto* h = qobject_cast<TSagyo_IraiMain_HistoryForm*>(w)) {
                QTest::mouseMove(h->StringGrid1->viewport());
                h->reject();
            } else if (auto* s = qobject_cast<TSagyo_Denpyo_InputForm*>(w)) {
                QTest::mouseMove(s->SGY_DOCUMENT_Edit);
                s->Cancel_SpeedButton->setVisible(false);
                s->close();
            } else {
                w->close();
            }
        });
        QTest::mouseClick(b, Qt::LeftButton);
        test::FlushDeletes();
        EXPECT_NE(opened, "");
        EXPECT_FALSE(b->underMouse());
        EXPECT_EQ(pixels(b, orange), 0);
        EXPECT_GT(pixels(b, white), 0);
        QTest::mouseMove(b);
        EXPECT_GT(pixels(b, orange), 0);
        QTest::mouseMove(f_->StringGrid1->viewport());
    }
}

// Ctrl+Enter in the history's name (shown only, clicked into) opens the
// picker of the item searched by, as its "･･･" does: jobs, customers, workers.
TEST_F(SagyoIraiFrameTest, CtrlEnterInTheHistoryNameOpensThePickerOfTheItem) {
    QStringList asked;  // the pickers asked for; none is made
    auto prevScreens = WorkFrameEntries();
    std::vector<PickerEntry> pickers;
    for (const char* id : {"Kouji", "Cust", "Supplier"})
        pickers.push_back({id, [&asked, id](QWidget*) -> QDialog* {
                               asked << QString::fromLatin1(id);
                               return nullptr;
                           }});
    RegisterScreens(prevScreens, pickers);
    QStringList askedByItem;
    test::WhenModalIs<TSagyo_IraiMain_HistoryForm>([&](TSagyo_IraiMain_HistoryForm* h) {
        h->activateWindow();
        QApplication::setActiveWindow(h);
        for (int item = 0; item < 3; ++item) {
            h->KensakuItem1_ComboBox->setCurrentIndex(item);
            h->NAME_Edit->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(h->NAME_Edit, Qt::Key_Return, Qt::ControlModifier);
            askedByItem << asked.join(',');
            asked.clear();
        }
        h->reject();
    });
    f_->RIREKI_SpeedButton->click();
    test::FlushDeletes();
    ForgetPickers();
    RegisterScreens(prevScreens, {});
    EXPECT_EQ(askedByItem.join(" / ").toStdString(), "Kouji / Cust / Supplier");
}

// The history window opened by 過去履歴 tells in panel 1 of its own status
// bar what its commands and its list do while the mouse is over them, and
// empties the panel when the mouse leaves; its commands sit on a title bar,
// white captions that turn orange (RGB 255,128,64) under the mouse.
TEST_F(SagyoIraiFrameTest, HistoryHintsInItsStatusBarAndOrangeCaptions) {
    f_->StringGrid1->SetRow(RowOfSlip(1));
    bool ran = false;
    test::WhenModalIs<TSagyo_IraiMain_HistoryForm>([&](TSagyo_IraiMain_HistoryForm* h) {
        ran = true;
        auto* panel = h->findChild<QLabel*>("StatusBar1_Panel1");
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->parentWidget(), static_cast<QWidget*>(h->StatusBar1));
        const struct {
            QToolButton* button;
            const char* hint;
        } commands[] = {
            {h->SpeedButton3, "選択行に対して実行します。"},
            {h->SpeedButton1, "表示中の一覧を印刷します。"},
            {h->SpeedButton2, "表示中の一覧をＣＳＶファイルに変換します。"},
        };
        for (const auto& c : commands) {
            SCOPED_TRACE(c.button->objectName().toStdString());
            SendPlain(c.button, QEvent::Enter);
            EXPECT_EQ(panel->text(), QString::fromUtf8(c.hint));
            SendPlain(c.button, QEvent::Leave);
            EXPECT_EQ(panel->text(), "");
        }
        const QString listHint =
            "ダブルクリックで作業伝票を参照します。　　 右クリックでマウスカーソル位置の列幅を調整します。";
        for (int row : {0, 1}) {
            SCOPED_TRACE("row " + std::to_string(row));
            test::MouseOverCell(h->StringGrid1, 3, row);
            EXPECT_EQ(panel->text(), listHint);
            SendPlain(row == 0 ? h->StringGrid1->horizontalHeader()->viewport() : h->StringGrid1->viewport(),
                      QEvent::Leave);
            EXPECT_EQ(panel->text(), "");
        }
        for (QToolButton* b : {h->SpeedButton3, h->SpeedButton1, h->SpeedButton2}) {
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_EQ(b->parentWidget(), static_cast<QWidget*>(h->Panel_Title));
            b->setAttribute(Qt::WA_UnderMouse, false);
            QImage img = b->grab().toImage();
            EXPECT_TRUE(HasColour(img, Qt::white));
            EXPECT_FALSE(HasColour(img, QColor(255, 128, 64)));
            b->setAttribute(Qt::WA_UnderMouse, true);
            img = b->grab().toImage();
            EXPECT_TRUE(HasColour(img, QColor(255, 128, 64)));
            b->setAttribute(Qt::WA_UnderMouse, false);
        }
        h->reject();
    });
    f_->RIREKI_SpeedButton->click();
    test::FlushDeletes();
    EXPECT_TRUE(ran);
}

// The worker grid of a day without work slips shows its "no data" row
// unselected, also once the user clicks into the grid (and so does the slip
// grid); a day with workers shows the selected row in light orange until the
// grid is left.
TEST_F(SagyoIraiFrameTest, TheNoDataRowsAreNeverShownSelected) {
    const QColor orange(255, 206, 157), white(Qt::white);
    f_->activateWindow();
    QApplication::setActiveWindow(f_);
    f_->SetDayText("2024/03/03");  // a Sunday without slips
    TStringGrid* slips = f_->StringGrid1;
    ASSERT_EQ(slips->Cells(5, 1), "データはありません");
    QTest::mouseClick(slips->viewport(), Qt::LeftButton, {}, slips->CellRect(5, 1).center());
    ASSERT_TRUE(slips->hasFocus());
    EXPECT_EQ(CellPaintSagyoIrai(slips, 5, 1), white);

    f_->PageControl1->setCurrentIndex(1);
    TStringGrid* g = f_->StringGrid2;
    ASSERT_EQ(g->Cells(9, 1), "データはありません");
    EXPECT_EQ(CellPaintSagyoIrai(g, 12, 1), white);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(12, 1).center());
    ASSERT_TRUE(g->hasFocus());
    EXPECT_EQ(CellPaintSagyoIrai(g, 12, 1), white);

    f_->SetDayText("2024/04/01");
    ASSERT_EQ(g->Cells(9, 1), "佐藤&?#%");
    EXPECT_EQ(CellPaintSagyoIrai(g, 12, 1), orange);
    EXPECT_EQ(CellPaintSagyoIrai(g, 12, 2), white);
    f_->Date_MaskEdit1->setFocus();
    EXPECT_EQ(CellPaintSagyoIrai(g, 12, 1), white);
    g->setFocus();
    EXPECT_EQ(CellPaintSagyoIrai(g, 12, 1), orange);
}

// The slip current in 作業情報 is current again when the user comes back
// from メール・印刷, although the list is read afresh: found by its ID (the
// reload may put it on another row), shown selected in the focused list, and
// 過去履歴 opens the history of its job. The reload used to leave row 1
// current, unselected. A slip deleted meanwhile leaves its row number.
TEST_F(SagyoIraiFrameTest, ASlipCurrentBeforeTheMailTabIsCurrentAfterIt) {
    Exec("insert into MASTER_KOUJI (KM_ID, KM_CMID, KM_NAME, KM_KANA) values (8, 1, '駅北新築', 'ｴｷｷ')");
    Exec("update SAGYO set SGY_KMID = 8 where SGY_ID = 2");
    const QColor orange(255, 206, 157);
    const struct {
        const char* name;
        bool sorted;         // the list sorted by 地域 first (slip 3, 2, 1)
        int slip;            // made current by the keys
        const char* meanwhile;
        int row, current;    // afterwards: the current row and its slip
        const char* job;     // the job 過去履歴 opens
    } cases[] = {
        {"same row", false, 2, "", 3, 2, "駅北新築"},
        {"another row after the reload", true, 1, "", 1, 1, "駅前改修"},
        {"deleted meanwhile", false, 2, "delete from SAGYO where SGY_ID = 2", 2, 3, "駅前改修"},
    };
    test::ProgramMessageBoxes boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f_->activateWindow();  // again after the history window
        QApplication::setActiveWindow(f_);
        f_->Reload();
        ASSERT_EQ(f_->StringGrid1->RowCount(), 4);
        if (c.sorted) f_->SortByCaption(8);
        f_->StringGrid1->setFocus();
        f_->StringGrid1->SetRow(1);
        while (f_->StringGrid1->Cells(0, f_->StringGrid1->Row()) != QString::number(c.slip) &&
               f_->StringGrid1->Row() < 3)
            QTest::keyClick(f_->StringGrid1, Qt::Key_Down);
        ASSERT_EQ(f_->StringGrid1->Cells(0, f_->StringGrid1->Row()), QString::number(c.slip));
        f_->PageControl1->setCurrentIndex(1);
        if (*c.meanwhile) Exec(c.meanwhile);
        f_->PageControl1->setCurrentIndex(0);
        EXPECT_EQ(f_->StringGrid1->Row(), c.row);
        EXPECT_EQ(f_->StringGrid1->Cells(0, f_->StringGrid1->Row()).toStdString(), std::to_string(c.current));
        EXPECT_TRUE(f_->StringGrid1->hasFocus());
        EXPECT_EQ(CellPaintSagyoIrai(f_->StringGrid1, 5, c.row), orange);
        QString job;
        test::WhenModalIs<TSagyo_IraiMain_HistoryForm>([&](TSagyo_IraiMain_HistoryForm* h) {
            job = h->NAME_Edit->text();
            h->reject();
        });
        f_->RIREKI_SpeedButton->click();
        test::FlushDeletes();
        EXPECT_EQ(job.toStdString(), c.job);
    }
}

namespace {

// The history's rows as "作業日 作業種類", joined by " | ".
std::string HistoryRowsTyping(const TSagyo_IraiMain_HistoryForm* h) {
    QStringList rows;
    for (int r = 1; r < h->StringGrid1->RowCount(); ++r)
        rows << h->StringGrid1->Cells(1, r) + " " + h->StringGrid1->Cells(6, r);
    return rows.join(" | ").toStdString();
}

// Types the figures over a date field from its start, key by key, as the
// user does (the masked field steps over the slashes); `afterKey` is
// called after each key, before the next.
void TypeFiguresHistoryTyping(QLineEdit* e, const QString& figures, const std::function<void()>& afterKey = {}) {
    e->setFocus();
    e->setCursorPosition(0);
    for (const QChar c : figures) {
        QTest::keyClick(e, c.toLatin1());
        if (afterKey) afterKey();
    }
}

}  // namespace

// The history opened by 過去履歴 (modally, for job 7 from 2024/03/02 to
// 2024/04/01): slip 3 on 03/02 and slip 1 on 04/01 are listed, slip 2 on
// 03/01 is not.
class SagyoHistoryTypingTest : public SagyoIraiFrameTest {
protected:
    void SetUp() override {
        SagyoIraiFrameTest::SetUp();
        Exec("update SAGYO set SGY_SAGYO_YMD = '2024-03-01' where SGY_ID = 2");
        Exec("update SAGYO set SGY_SAGYO_YMD = '2024-03-02' where SGY_ID = 3");
        Exec("update SAGYO set SGY_SYURUI = '定期'");
        f_->Reload();
        f_->StringGrid1->SetRow(RowOfSlip(1));
    }
    // Opens the history as 過去履歴 does and runs `body` in it; closes it.
    void InHistory(const std::function<void(TSagyo_IraiMain_HistoryForm*)>& body) {
        bool ran = false;
        test::WhenModalIs<TSagyo_IraiMain_HistoryForm>([&](TSagyo_IraiMain_HistoryForm* h) {
            h->activateWindow();
            QApplication::setActiveWindow(h);
            EXPECT_EQ(HistoryRowsTyping(h), "2024/03/02 定期 | 2024/04/01 定期");
            body(h);
            ran = true;
            h->reject();
        });
        f_->RIREKI_SpeedButton->click();
        test::FlushDeletes();
        EXPECT_TRUE(ran);
    }
};

// A date typed figure by figure over the masked field makes a new date at
// each figure (2024/04/02 on the way to 2024/04/01): the field is coloured
// at once, the list is read once, after the typing pauses. A slip's kind
// changed in the database shows which reads ran: the list keeps the old
// kind while the keys come, shows the first change after the pause, and
// neither waiting longer nor Enter reads it again for the second change;
// Enter goes into the list.
TEST_F(SagyoHistoryTypingTest, TypedDateIsSearchedOnceAfterThePause) {
    const struct {
        int field;  // 1 start, 2 end
        const char* figures;
        bool sunday;
        int slip;  // listed before and after: its kind is changed
        const char* after;
    } cases[] = {
        {1, "20240401", false, 1, "2024/04/01 一回目"},
        {2, "20240303", true, 3, "2024/03/02 一回目"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.figures);
        InHistory([&](TSagyo_IraiMain_HistoryForm* h) {
            QLineEdit* e = c.field == 1 ? h->Date_MaskEdit1 : h->Date_MaskEdit2;
            Exec(QString("update SAGYO set SGY_SYURUI = '一回目' where SGY_ID = %1").arg(c.slip));
            int keys = 0;
            TypeFiguresHistoryTyping(e, c.figures, [&] {
                ++keys;
                EXPECT_EQ(HistoryRowsTyping(h), "2024/03/02 定期 | 2024/04/01 定期") << "key " << keys;
            });
            EXPECT_EQ(e->text(), QString(c.figures).insert(6, '/').insert(4, '/'));
            EXPECT_EQ(e->styleSheet().contains("red"), c.sunday);
            test::RunUntil([&] { return HistoryRowsTyping(h) == c.after; });
            EXPECT_EQ(HistoryRowsTyping(h), c.after);

            Exec(QString("update SAGYO set SGY_SYURUI = '二回目' where SGY_ID = %1").arg(c.slip));
            test::RunFor(2 * kListReloadMs);
            EXPECT_EQ(HistoryRowsTyping(h), c.after);
            QTest::keyClick(e, Qt::Key_Return);
            EXPECT_TRUE(h->StringGrid1->hasFocus());
            EXPECT_EQ(HistoryRowsTyping(h), c.after);
        });
        Exec("update SAGYO set SGY_SYURUI = '定期'");
    }
}

// What uses the list right after the typing, before the pause is over,
// works on the list for the dates typed: the CSV, the print, Down and
// Enter into the list, and 作業伝票 (the slip chosen before is opened when
// the new list holds it, and nothing when not).
TEST_F(SagyoHistoryTypingTest, CommandsRightAfterTypingUseTheNewDates) {
    QTemporaryDir tmp;
    auto prevSave = TListFrame::SetSaveDialogHook([&](const QString&) { return tmp.filePath("h.csv"); });
    RecordingMessages rec;
    const QString label = "■ 駅前改修   2024/04/01 の履歴";
    // 作業伝票: the slip opened ("W0": none).
    auto slipOpened = [](TSagyo_IraiMain_HistoryForm* h) {
        int opened = 0;
        QPointer<QTimer> wait = test::WhenNewModal([&](QWidget* w) {
            if (auto* s = qobject_cast<TSagyo_Denpyo_InputForm*>(w)) opened = s->PSGY_ID;
            w->close();
        });
        h->SpeedButton3->click();
        delete wait.data();
        return QStringList{h->Label1->text(), QString("W%1").arg(opened)};
    };
    const struct {
        const char* name;
        // What the command used: the condition line, then the day of each row.
        std::function<QStringList(TSagyo_IraiMain_HistoryForm*)> use;
        int chosenRow = 2;  // slip 1 (2024/04/01)
        const char* last = "2024/04/01";
    } cases[] = {
        {"抽出", [&](TSagyo_IraiMain_HistoryForm* h) {
             h->SpeedButton2->click();
             QFile csv(tmp.filePath("h.csv"));
             if (!csv.open(QIODevice::ReadOnly)) return QStringList{};
             QStringList lines = FromCp932(csv.readAll()).split("\r\n", Qt::SkipEmptyParts);
             QStringList used{lines.value(0)};
             for (int i = 2; i < lines.size(); ++i) used << lines[i].section(',', 0, 0).remove('"');
             return used;
         }},
        {"印 刷", [&](TSagyo_IraiMain_HistoryForm* h) {
             QStringList used;
             test::WhenModalIs<TplPrevForm1>([&](TplPrevForm1* p) {
                 used << p->request().text("Label1");
                 for (const QStringList& row : p->request().rows("StringGrid1")) used << row.value(1);
                 p->close();
             });
             h->SpeedButton1->click();
             return used;
         }},
        {"Down", [&](TSagyo_IraiMain_HistoryForm* h) {
             QTest::keyClick(h->Date_MaskEdit1, Qt::Key_Down);
             EXPECT_TRUE(h->StringGrid1->hasFocus());
             return QStringList{h->Label1->text(), h->StringGrid1->Cells(1, 1)};
         }},
        {"Enter", [&](TSagyo_IraiMain_HistoryForm* h) {
             QTest::keyClick(h->Date_MaskEdit1, Qt::Key_Return);
             EXPECT_TRUE(h->StringGrid1->hasFocus());
             return QStringList{h->Label1->text(), h->StringGrid1->Cells(1, 1)};
         }},
        {"作業伝票", slipOpened, 2, "W1"},
        {"作業伝票 of a slip gone from the list", slipOpened, 1, "W0"},  // slip 3 (2024/03/02)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InHistory([&](TSagyo_IraiMain_HistoryForm* h) {
            h->StringGrid1->SetRow(c.chosenRow);
            TypeFiguresHistoryTyping(h->Date_MaskEdit1, "20240401");
            const QStringList used = c.use(h);
            EXPECT_EQ(used.join(" | ").toStdString(), (label + " | " + c.last).toStdString());
            EXPECT_EQ(HistoryRowsTyping(h), "2024/04/01 定期");
        });
    }
    TListFrame::SetSaveDialogHook(prevSave);
}

// Enter in the history's list opens the slip of the current row in view
// mode, as a double click does (it did nothing); the list keeps the focus
// on the same row afterwards.
TEST_F(SagyoHistoryTypingTest, EnterInTheListOpensTheSlipOfTheCurrentRow) {
    const struct {
        int row;
        int slip;
    } cases[] = {{1, 3}, {2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        InHistory([&](TSagyo_IraiMain_HistoryForm* h) {
            h->StringGrid1->setFocus();
            h->StringGrid1->SetRow(c.row);
            int opened = 0;
            QString mode;
            QPointer<QTimer> wait = test::WhenNewModal([&](QWidget* w) {
                if (auto* s = qobject_cast<TSagyo_Denpyo_InputForm*>(w)) {
                    opened = s->PSGY_ID;
                    mode = EntryModeLetter(s->Mode);
                }
                w->close();
            });
            QTest::keyClick(h->StringGrid1, Qt::Key_Return);
            delete wait.data();
            EXPECT_EQ(opened, c.slip);
            EXPECT_EQ(mode.toStdString(), "R");
            EXPECT_EQ(h->focusWidget(), h->StringGrid1);
            EXPECT_EQ(h->StringGrid1->Row(), c.row);
            EXPECT_TRUE(h->isVisible());
        });
    }
}

// A date taken from the date picker is searched at once, with a start date
// typed just before it; a picker closed without a date runs the search the
// typing left waiting as it closes.
TEST_F(SagyoHistoryTypingTest, PickedDateIsSearchedAtOnce) {
    const struct {
        const char* typedStart;  // typed over the start date first ("" none)
        QDate picked;            // taken for the end date (null: closed without)
        const char* rows;
        const char* label;
    } cases[] = {
        {"", QDate(2024, 3, 3), "2024/03/02 定期", "■ 駅前改修   2024/03/02 ～ 2024/03/03 の履歴"},
        {"20240301", QDate(2024, 3, 3), "2024/03/01 定期 | 2024/03/02 定期",
         "■ 駅前改修   2024/03/01 ～ 2024/03/03 の履歴"},
        {"20240301", QDate(), "2024/03/01 定期 | 2024/03/02 定期 | 2024/04/01 定期",
         "■ 駅前改修   2024/03/01 ～ 2024/04/01 の履歴"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typedStart) + " " + c.picked.toString("yyyy/MM/dd").toStdString());
        InHistory([&](TSagyo_IraiMain_HistoryForm* h) {
            if (*c.typedStart) TypeFiguresHistoryTyping(h->Date_MaskEdit1, c.typedStart);
            test::WhenModalIs<TY_DateGetForm>([&](TY_DateGetForm* d) {
                if (c.picked.isNull()) {
                    d->reject();
                    return;
                }
                d->MonthCalendar1->setSelectedDate(c.picked);
                d->Button1->click();
            });
            h->DateButton2->click();
            EXPECT_EQ(HistoryRowsTyping(h), c.rows);
            EXPECT_EQ(h->Label1->text().toStdString(), c.label);
            EXPECT_EQ(h->Date_MaskEdit2->styleSheet().contains("red"), !c.picked.isNull());  // 03/03 is a Sunday
        });
    }
}

// "作業伝票からの検索": a slip's number shows the day of the slip and opens
// it as 開 く does (on another day and on the day shown); a number not found
// is told and the dialog stays for another; the close box leaves the day.
// The mail and print tab offers no lookup.
TEST_F(SagyoIraiFrameTest, SlipLookupShowsTheDayOfTheSlipAndOpensIt) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2024, 4, 5))).ok());  // slip 4
    const struct {
        const char* name;
        QStringList typed;  // each followed by 検索; the close box after the last when still open
        QStringList told;
        int opened;         // the slip form's slip (0: none)
        const char* day;    // the day shown then
        int selected;       // the selected row's slip (slip 1 stands first on 2024/04/01)
    } cases[] = {
        {"another day", {"4"}, {}, 4, "2024/04/05", 4},
        {"the day shown", {"3"}, {}, 3, "2024/04/01", 3},
        {"not found, then found", {"0", "4"}, {kDenpyoNotFoundMsg}, 4, "2024/04/05", 4},
        {"not found, then the close box", {"99"}, {kDenpyoNotFoundMsg}, 0, "2024/04/01", 1},
        {"the close box", {}, {}, 0, "2024/04/01", 1},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        RecordingMessages rec;
        f_->SetDayText("2024/04/01");
        f_->StringGrid1->SetRow(1);
        QStringList captions;
        int opened = 0;
        test::AnswerModals answers([&](QWidget* w) {
            if (auto* d = qobject_cast<TY_Denpyo_GetForm*>(w)) {
                test::AnswerSlipLookup(d, t.typed, captions);
                return;
            }
            if (auto* s = qobject_cast<TSagyo_Denpyo_InputForm*>(w)) opened = s->PSGY_ID;
            w->close();
        });
        f_->SpeedButton_DEN->click();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(captions, QStringList{"作業伝票 W"});
        EXPECT_EQ(rec.all, t.told);
        EXPECT_EQ(opened, t.opened);
        EXPECT_EQ(f_->Date_MaskEdit1->text(), t.day);
        EXPECT_EQ(f_->ShownDay, t.day);
        EXPECT_EQ(f_->StringGrid1->Cells(0, f_->StringGrid1->Row()), QString::number(t.selected));
    }
    f_->PageControl1->setCurrentIndex(1);
    EXPECT_FALSE(f_->SpeedButton_DEN->isEnabled());
    f_->PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(f_->SpeedButton_DEN->isEnabled());
}
