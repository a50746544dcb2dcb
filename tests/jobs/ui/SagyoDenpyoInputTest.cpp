#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "jobs/ui/Sagyo_Denpyo_Input.h"
#include "jobs/ui/Sagyo_Denpyo_Input_TorokuForm.h"
#include "jobs/ui/Master_Kouji_Input.h"
#include "jobs/ui/Y_CheckList_Master.h"
#include "core/ui/ScreenRegistry.h"
#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"
#include "core/ui/TplButton.h"
#include "core/ui/Y_DateGet.h"
#include "core/ui/Y_TextFileEditor_ForTABLE.h"
#include "core/ui/EditLockGuard.h"
#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include "platform/ui/StringGrid.h"
#include "tests/core/OtherMachine.h"
#include "tests/jobs/SagyoTestData.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextCursor>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QFocusEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace dovra;
using test::RunUntil;

namespace {

class SagyoDenpyoInputTest : public test::SagyoFixture {
protected:
    void SetUp() override {
        SagyoFixture::SetUp();
        MyPCName = "PC-A";
    }
    TSagyo_Denpyo_InputForm* Open(const QString& mode, int id, const QString& day = {}) {
        auto* f = new TSagyo_Denpyo_InputForm;
        Sagyo_Denpyo_InputForm = f;
        f->Prepare(mode, id, day);
        f->show();
        QCoreApplication::processEvents();
        return f;
    }
    // Answers the period dialog once it shows: "期間設定" with its preset when `period`.
    static void AnswerPeriod(bool period) {
        auto* t = new QTimer;
        t->setInterval(5);
        QObject::connect(t, &QTimer::timeout, [t, period] {
            auto* d = qobject_cast<TSagyo_Denpyo_Input_TorokuForm*>(QApplication::activeModalWidget());
            if (!d) return;
            t->stop();
            t->deleteLater();
            if (period) d->RadioButton_Ari->click();
            d->Save_Button->click();
        });
        t->start();
    }
};

}  // namespace

TEST_F(SagyoDenpyoInputTest, NewSlipOverThePresetPeriodStoresEveryWorkday) {
    RecordingMessages rec;
    QPointer<TSagyo_Denpyo_InputForm> f = Open("I", 0, "2026/12/14");
    EXPECT_EQ(f->Title_Label->text(), "作業伝票の新規登録");
    EXPECT_EQ(f->SGY_DENPYO_CODE_Edit->text(), "新規登録中");
    EXPECT_EQ(f->SGY_SAGYO_YMD_MaskEdit->text(), "2026/12/14");
    f->JobSet(7, 1, "駅前改修", "＜民間/自社受注＞", "山田建設/施工社",
              "1行目\r\n2行目\r\n3行目\r\n4行目");
    EXPECT_EQ(f->SGY_ATTENTION_Memo->toPlainText(), "1行目\n2行目\n3行目");
    f->WorkerAdd(11, "佐藤", "専属作業員");
    f->WorkerAdd(12, "鈴木", "協力会社");
    f->WorkerAdd(11, "佐藤", "専属作業員");  // already on the slip
    f->ItemAdd(21, "00021", "足場", "2階", "式");
    f->ItemAdd(21, "00021", "足場", "3階", "式");  // the same goods twice is allowed
    EXPECT_EQ(f->StringGrid1->RowCount(), 3);
    f->SGY_JIKAN_FROM_MaskEdit->setText("8:0");
    f->SGY_ATTENTION_Memo->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->StatusText(0), "現場注意事項：70字　3行");
    EXPECT_EQ(f->StatusText(1), "工事台帳の「現場注意事項」が初期値としてセットされます。");
    AnswerPeriod(true);
    // The form's own message panel says so before the form closes.
    f->SavedShowMs = 100;
    QStringList shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (f && f->Panel_MSG->isVisible() && !shown.contains(f->Panel_MSG->text())) shown << f->Panel_MSG->text();
    });
    watch.start(5);
    f->Save_SpeedButtonClick();
    RunUntil([&] { return f.isNull(); });
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(rec.messages, QStringList{"工事を登録してください。"});
    EXPECT_EQ(shown, QStringList{"保存しました。"});
    EXPECT_TRUE(rec.notices.isEmpty());
    EXPECT_EQ(Count("SAGYO"), 7);  // 14th to 21st without the Sunday
    EXPECT_EQ(LastID_SGY, 7);
    EXPECT_EQ(Count("SAGYO_SUPPLIER"), 14);
    EXPECT_EQ(Scalar("select list(SGYU_RENBAN) from SAGYO_URIAGE where SGYU_SGYID = 7"), "1,2");
    EXPECT_EQ(Scalar("select SGY_ATTENTION from SAGYO where SGY_ID = 1"), "1行目\r\n2行目\r\n3行目");
    EXPECT_EQ(Scalar("select SGY_JIKAN_FROM from SAGYO where SGY_ID = 1"), "08:00");
    EXPECT_EQ(Scalar("select SGY_SAGYO_YMD from SAGYO where SGY_ID = 7").left(10), "2026/12/21");
}

TEST_F(SagyoDenpyoInputTest, ViewShowsTheTakenMarksAndCopyClearsThem) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 14))).ok());
    Exec("update SAGYO_SUPPLIER set SGYS_TORIKOMI_MEISAI_IKBN = 1 where SGYS_SMID = 12");
    Exec("insert into SHIHARAI (SHR_ID, SHR_SMID) values (5, 12)");
    Exec("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SGYID) values (5, 1, 1)");
    Exec("update SAGYO set SGY_TORIKOMI_URIAGE_IKBN = 1");
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (1, 1, 1)");
    RecordingMessages rec;
    QPointer<TSagyo_Denpyo_InputForm> f = Open("R", 1);
    EXPECT_EQ(f->Title_Label->text(), "作業伝票");
    EXPECT_EQ(f->SGY_DENPYO_CODE_Edit->text(), "1");
    EXPECT_EQ(f->SGY_KMID_Edit->text(), "駅前改修");
    EXPECT_EQ(f->Sekousya_Name_Edit->text(), "山田建設/施工社");
    EXPECT_EQ(f->StringGrid1->Cells(3, 2), "鈴木");
    EXPECT_EQ(f->StringGrid1->Cells(6, 1), "");
    EXPECT_EQ(f->StringGrid1->Cells(6, 2), "済");
    EXPECT_EQ(f->StringGrid2->Cells(10, 1), "済");
    EXPECT_FALSE(f->Worker_Del->isEnabled());
    f->close();
    RunUntil([&] { return f.isNull(); });

    f = Open("C", 1);
    EXPECT_EQ(f->SGY_DENPYO_CODE_Edit->text(), "新規登録中");
    EXPECT_EQ(f->StringGrid1->Cells(6, 2), "");
    EXPECT_EQ(f->StringGrid2->Cells(10, 1), "");
    f->StringGrid2->SetRow(1);
    f->Item_DelClick();  // the copy's lines can be deleted
    EXPECT_EQ(f->StringGrid2->Cells(3, 1), "");
    rec.answers = {true};
    f->Cancel_SpeedButtonClick();
    RunUntil([&] { return f.isNull(); });
}

TEST_F(SagyoDenpyoInputTest, TakenRowsCannotBeDeletedAndAChangeKeepsThem) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 14))).ok());
    Exec("update SAGYO_SUPPLIER set SGYS_TORIKOMI_MEISAI_IKBN = 1, SGYS_PRINT_IKBN = 1 where SGYS_SMID = 12");
    Exec("insert into SHIHARAI (SHR_ID, SHR_SMID) values (5, 12)");
    Exec("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SGYID) values (5, 1, 1)");
    RecordingMessages rec;
    QPointer<TSagyo_Denpyo_InputForm> f = Open("U", 1);
    RunUntil([&] { return Count("HAITA where HAI_PROCESS = 'Sagyou'") == 1; });
    f->StringGrid1->SetRow(2);
    f->Worker_DelClick();
    EXPECT_EQ(rec.messages.value(0),
              "支払伝票へ取込み済みのため削除できません。\r\n削除するには取り込んだ支払伝票を削除する必要があります。");
    f->StringGrid1->SetRow(1);
    f->Worker_DelClick();  // 佐藤 goes
    f->Save_SpeedButtonClick();
    RunUntil([&] { return f.isNull(); });
    EXPECT_EQ(Scalar("select list(SGYS_SMID) from SAGYO_SUPPLIER"), "12");
    EXPECT_EQ(Scalar("select SGYS_TORIKOMI_MEISAI_IKBN from SAGYO_SUPPLIER"), "1");
    EXPECT_EQ(Scalar("select SGYS_PRINT_IKBN from SAGYO_SUPPLIER"), "0");
    EXPECT_EQ(Count("HAITA where HAI_PROCESS = 'Sagyou'"), 0);
}

// The payment side takes a worker's row (payment line and mark) or gives it
// back (line deleted, mark reset) on another machine while the slip is open
// here in change mode: the save keeps the mark the database holds then, not
// the one the form loaded, so a taken row cannot be taken and paid again.
TEST_F(SagyoDenpyoInputTest, ASaveKeepsTheTakenMarkSetOrResetMeanwhile) {
    const struct {
        const char* name;
        bool takenAtOpen;
        QStringList meanwhile;  // what the payment detail slip's save does
        QString shown;          // column "取込" of 鈴木 when the form opened
        QString mark;           // 鈴木's mark after the save
    } cases[] = {
        {"taken meanwhile", false,
         {"insert into SHIHARAI (SHR_ID, SHR_SMID) values (5, 12)",
          "insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SGYID) values (5, 1, 1)",
          "update SAGYO_SUPPLIER set SGYS_TORIKOMI_MEISAI_IKBN = 1 where SGYS_SMID = 12"},
         "", "1"},
        {"given back meanwhile", true,
         {"delete from MEISAI", "update SAGYO_SUPPLIER set SGYS_TORIKOMI_MEISAI_IKBN = 0 where SGYS_SMID = 12"},
         "済", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("delete from MEISAI");
        Exec("delete from SHIHARAI");
        Exec("delete from SAGYO_SUPPLIER");
        Exec("delete from SAGYO_URIAGE");
        Exec("delete from SAGYO");
        ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 14))).ok());
        Exec("update SAGYO_SUPPLIER set SGYS_TORIKOMI_MEISAI_IKBN = 0");
        if (c.takenAtOpen) {
            Exec("insert into SHIHARAI (SHR_ID, SHR_SMID) values (5, 12)");
            Exec("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SGYID) values (5, 1, 1)");
            Exec("update SAGYO_SUPPLIER set SGYS_TORIKOMI_MEISAI_IKBN = 1 where SGYS_SMID = 12");
        }
        RecordingMessages rec;
        QString shown = "(not opened)";
        test::WhenModalIs<TSagyo_Denpyo_InputForm>([&](TSagyo_Denpyo_InputForm* f) {
            f->Update_SpeedButton->click();
            RunUntil([&] { return Count("HAITA where HAI_PROCESS = 'Sagyou'") == 1; });
            shown = f->StringGrid1->Cells(6, 2);
            for (const QString& sql : c.meanwhile) Exec(sql);
            f->SGY_AREA_ComboBox->setCurrentText("南区");
            f->Save_SpeedButton->click();
        });
        auto* f = new TSagyo_Denpyo_InputForm;
        Sagyo_Denpyo_InputForm = f;
        f->Main("R", 1);
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(rec.all.isEmpty()) << rec.all.join(" / ").toStdString();
        EXPECT_EQ(Scalar("select SGY_AREA from SAGYO"), "南区");
        EXPECT_EQ(Scalar("select list(SGYS_SMID || '=' || SGYS_TORIKOMI_MEISAI_IKBN, ' ') from "
                         "(select * from SAGYO_SUPPLIER order by SGYS_SORT)")
                      .toStdString(),
                  ("11=0 12=" + c.mark).toStdString());
    }
}

// The code, the job and the customer/contractor are never typed: grey in
// view mode and still grey after "編集（F2）", where the typed fields turn white.
TEST_F(SagyoDenpyoInputTest, ShownOnlyBoxesStayGreyInChangeMode) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 14))).ok());
    const QColor grey(232, 231, 233);
    QList<QColor> viewColors, changeColors;
    QColor typedInChange;
    bool editable = false;
    test::WhenModalIs<TSagyo_Denpyo_InputForm>([&](TSagyo_Denpyo_InputForm* f) {
        for (QLineEdit* e : {f->SGY_DENPYO_CODE_Edit, f->SGY_KMID_Edit, f->Sekousya_Name_Edit})
            viewColors << e->palette().color(QPalette::Base);
        f->Update_SpeedButton->click();
        editable = f->Save_SpeedButton->isVisible();
        for (QLineEdit* e : {f->SGY_DENPYO_CODE_Edit, f->SGY_KMID_Edit, f->Sekousya_Name_Edit})
            changeColors << e->palette().color(QPalette::Base);
        typedInChange = f->SGY_DOCUMENT_Edit->palette().color(QPalette::Base);
        f->Cancel_SpeedButton->setVisible(false);
        f->close();
    });
    auto* f = new TSagyo_Denpyo_InputForm;
    Sagyo_Denpyo_InputForm = f;
    f->Main("R", 1);
    EXPECT_TRUE(editable);
    EXPECT_EQ(viewColors, QList<QColor>({grey, grey, grey}));
    EXPECT_EQ(changeColors, QList<QColor>({grey, grey, grey}));
    EXPECT_EQ(typedInChange, QColor(Qt::white));
}

// Tab follows the screen top to bottom and each row left to right: every
// field, then the buttons beside it ("･･･", the list editors, 提出日 and
// 編集), passing by the code, the job and the customer/contractor, which are
// shown only; after the site precautions the workers' buttons and grid, the
// items' buttons and grid, and from there round to the work day. A grid is
// one stop: Tab leaves it at once instead of walking its cells. Shift+Tab
// walks the same round backwards. In view mode only what still acts there
// is reached: the list editors and the grids.
TEST_F(SagyoDenpyoInputTest, TabReachesTheButtonsAndGridsInScreenOrder) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 14))).ok());
    const struct {
        const char* name;
        bool change;  // "編集（F2）" first
        const char* start;  // focused before the walk
        QStringList forward;   // Tab from `start`
        QStringList backward;  // Shift+Tab from `start`
    } cases[] = {
        // Tab in the site precautions goes back to the work day; the
        // workers' and items' buttons and grids come before the work day
        // going backwards, and Tab goes on from them to the work day.
        {"change mode",
         true,
         "SGY_SAGYO_YMD_MaskEdit",
         {"YMDplButton", "SGY_JIKAN_FROM_MaskEdit", "SGY_JIKAN_TO_MaskEdit", "KM_plButton", "SGY_AREA_ComboBox",
          "plButton6", "SGY_DOCUMENT_Edit", "plButton2", "plButton4", "SpeedButton1", "SGY_NAIYO_Memo",
          "SGY_KASYO_ComboBox", "plButton3", "SGY_SYURUI_ComboBox", "plButton7", "SGY_ATTENTION_Memo",
          "SGY_SAGYO_YMD_MaskEdit"},
         {"StringGrid2", "Item_Del", "Item_Add", "StringGrid1", "Worker_Comment", "Worker_Del", "Worker_Add",
          "SGY_ATTENTION_Memo", "plButton7"}},
        {"change mode, from the workers' add button",
         true,
         "Worker_Add",
         {"Worker_Del", "Worker_Comment", "StringGrid1", "Item_Add", "Item_Del", "StringGrid2",
          "SGY_SAGYO_YMD_MaskEdit"},
         {"SGY_ATTENTION_Memo"}},
        {"view mode", false, "plButton6", {"plButton3", "plButton7", "StringGrid1", "StringGrid2", "plButton6"},
         {"StringGrid2", "StringGrid1", "plButton7", "plButton3", "plButton6"}},
    };
    RecordingMessages rec;
    auto name = [] {
        const QWidget* w = QApplication::focusWidget();
        // An editable combo's own edit stands for the combo.
        if (w && qobject_cast<const QComboBox*>(w->parentWidget())) w = w->parentWidget();
        return w ? w->objectName() : QStringLiteral("(none)");
    };
    auto walk = [&](int n, Qt::Key key) {
        QStringList out;
        for (int i = 0; i < n; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            out << name();
        }
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString first;
        QStringList walkedForward, walkedBackward;
        test::WhenModalIs<TSagyo_Denpyo_InputForm>([&](TSagyo_Denpyo_InputForm* f) {
            if (c.change) {
                QTest::keyClick(f, Qt::Key_F2);
                RunUntil([&] { return Count("HAITA where HAI_PROCESS = 'Sagyou'") == 1; });
            }
            auto* start = f->findChild<QWidget*>(c.start);
            f->activateWindow();
            start->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            first = name();
            walkedForward = walk(int(c.forward.size()), Qt::Key_Tab);
            start->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            walkedBackward = walk(int(c.backward.size()), Qt::Key_Backtab);
            f->Cancel_SpeedButton->setVisible(false);
            f->close();
        });
        auto* f = new TSagyo_Denpyo_InputForm;
        Sagyo_Denpyo_InputForm = f;
        f->Main("R", 1);
        EXPECT_EQ(first.toStdString(), c.start);
        EXPECT_EQ(walkedForward.join(' ').toStdString(), c.forward.join(' ').toStdString());
        EXPECT_EQ(walkedBackward.join(' ').toStdString(), c.backward.join(' ').toStdString());
    }
    EXPECT_TRUE(rec.all.isEmpty()) << rec.all.join(" / ").toStdString();
}

// A slip with texts longer than their fields shows each from its start, in
// view mode (the fields take no keys, so the rest can never be scrolled to)
// and in change mode: setting the texts left the cursor at the end, and the
// fields showed "…産廃マニフェスト写し。" and "車場北側の…" without 駐.
TEST_F(SagyoDenpyoInputTest, LongTextsAreShownFromTheirStart) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 14))).ok());
    // 70 and 62 characters.
    Exec("update SAGYO set SGY_DOCUMENT = '施工計画書、工程表、施工体制台帳、作業員名簿、安全書類、新規入場者教育記録、"
         "作業手順書、KY活動記録、有資格者一覧表、産廃マニフェスト写し。', SGY_KASYO = '駐車場北側の資材置場から搬入し、"
         "2階東側バルコニー及び3階共用廊下の手摺と外壁部分、屋上防水層の立上り部分までの全周及び足場'");
    for (const char* mode : {"R", "U"}) {
        SCOPED_TRACE(mode);
        QString document, place;
        int documentCursor = -1, placeCursor = -1;
        test::WhenModalIs<TSagyo_Denpyo_InputForm>([&](TSagyo_Denpyo_InputForm* f) {
            document = f->SGY_DOCUMENT_Edit->text();
            place = f->SGY_KASYO_ComboBox->currentText();
            documentCursor = f->SGY_DOCUMENT_Edit->cursorPosition();
            placeCursor = f->SGY_KASYO_ComboBox->lineEdit()->cursorPosition();
            f->Cancel_SpeedButton->setVisible(false);
            f->close();
        });
        auto* f = new TSagyo_Denpyo_InputForm;
        Sagyo_Denpyo_InputForm = f;
        f->Main(QString::fromLatin1(mode), 1);
        EXPECT_EQ(document.size(), 70);
        EXPECT_EQ(place.size(), 62);
        EXPECT_EQ(documentCursor, 0);
        EXPECT_EQ(placeCursor, 0);
    }
}

// Ctrl+Enter in a field with a "･･･" opens what the button opens: the date
// picker from the work day (the date taken is shown), the list editors from
// the area, the place and the method, the job's documents from 提出書類.
// The focus is back in the field afterwards; a list editor or check list
// closed without a choice leaves the field's text as it was.
TEST_F(SagyoDenpyoInputTest, CtrlEnterInAFieldOpensItsPicker) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 14))).ok());
    Exec("update SAGYO set SGY_DOCUMENT = '作業計画書', SGY_KASYO = '2階', SGY_SYURUI = '手作業'");
    const struct {
        const char* field;
        QString opened;  // the class and title of the window that opened
        QString text;    // the field's text afterwards
    } cases[] = {
        {"SGY_SAGYO_YMD_MaskEdit", "dovra::TY_DateGetForm", "2026/12/18"},
        {"SGY_AREA_ComboBox", "dovra::TY_TextFileEditor_ForTABLEForm 作業地域リスト の編集", "北区"},
        {"SGY_DOCUMENT_Edit", "dovra::TY_CheckList_MasterForm 提出書類", "作業計画書"},
        {"SGY_KASYO_ComboBox", "dovra::TY_TextFileEditor_ForTABLEForm 作業場所リスト の編集", "2階"},
        {"SGY_SYURUI_ComboBox", "dovra::TY_TextFileEditor_ForTABLEForm 作業方法リスト の編集", "手作業"},
    };
    RecordingMessages rec;
    QStringList opened, texts, focus;
    test::WhenModalIs<TSagyo_Denpyo_InputForm>([&](TSagyo_Denpyo_InputForm* f) {
        QTest::keyClick(f, Qt::Key_F2);
        RunUntil([&] { return Count("HAITA where HAI_PROCESS = 'Sagyou'") == 1; });
        for (const auto& c : cases) {
            auto* field = f->findChild<QWidget*>(c.field);
            // The keys as the user's reach the form: once a window over it has closed.
            f->activateWindow();
            RunUntil([f] { return QApplication::activeWindow() == f; });
            field->setFocus(Qt::TabFocusReason);
            QString seen = "(none)";
            QPointer<QTimer> wait = test::WhenNewModal([&](QWidget* w) {
                seen = QString::fromLatin1(w->metaObject()->className());
                if (auto* d = qobject_cast<TY_DateGetForm*>(w)) {
                    d->MonthCalendar1->setSelectedDate(QDate(2026, 12, 18));
                    d->Button1->click();
                } else if (auto* e = qobject_cast<TY_TextFileEditor_ForTABLEForm*>(w)) {
                    RunUntil([e] { return !e->LockGuard()->Timer_HA()->isActive(); });
                    seen += ' ' + e->Title_Label->text();
                    e->Cancel_SpeedButton->setVisible(false);  // closed unchanged, nothing asked
                    e->close();
                } else if (auto* l = qobject_cast<TY_CheckList_MasterForm*>(w)) {
                    seen += ' ' + l->Label_Title->text();
                    l->close();
                } else {
                    w->close();
                }
            });
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
            delete wait;  // nothing opened: the wait is called off
            opened << seen;
            QWidget* now = f->focusWidget();  // the form's focus, when it is active again
            if (now && qobject_cast<QComboBox*>(now->parentWidget())) now = now->parentWidget();
            focus << (now ? now->objectName() : QStringLiteral("(none)"));
            if (auto* e = qobject_cast<QLineEdit*>(field)) texts << e->text();
            else texts << static_cast<QComboBox*>(field)->currentText();
        }
        f->Cancel_SpeedButton->setVisible(false);
        f->close();
    });
    auto* f = new TSagyo_Denpyo_InputForm;
    Sagyo_Denpyo_InputForm = f;
    f->Main("R", 1);
    QStringList wantOpened, wantTexts, wantFocus;
    for (const auto& c : cases) {
        wantOpened << c.opened;
        wantTexts << c.text;
        wantFocus << QString::fromLatin1(c.field);
    }
    EXPECT_EQ(opened.join(" / ").toStdString(), wantOpened.join(" / ").toStdString());
    EXPECT_EQ(texts.join(" / ").toStdString(), wantTexts.join(" / ").toStdString());
    EXPECT_EQ(focus.join(' ').toStdString(), wantFocus.join(' ').toStdString());
    EXPECT_TRUE(rec.all.isEmpty()) << rec.all.join(" / ").toStdString();
}

// The focus colour leaves the work day when another field takes the focus,
// also when the work day heard nothing of it (the focus moved while a
// dialog over the form was closing).
TEST_F(SagyoDenpyoInputTest, TheFocusColourFollowsTheField) {
    const QColor peach(252, 232, 209);
    QColor dayWhileIn, dayAfter, timeAfter;
    RecordingMessages rec;  // the new slip's prompt
    test::AnswerModals answers([&](QWidget* w) {
        auto* f = qobject_cast<TSagyo_Denpyo_InputForm*>(w);
        if (!f) {
            w->close();  // the job picker
            return;
        }
        QCoreApplication::processEvents();
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(f->SGY_SAGYO_YMD_MaskEdit, &in);
        dayWhileIn = f->SGY_SAGYO_YMD_MaskEdit->palette().color(QPalette::Base);
        QCoreApplication::sendEvent(f->SGY_JIKAN_FROM_MaskEdit, &in);  // no focus-out on the day
        dayAfter = f->SGY_SAGYO_YMD_MaskEdit->palette().color(QPalette::Base);
        timeAfter = f->SGY_JIKAN_FROM_MaskEdit->palette().color(QPalette::Base);
        f->Cancel_SpeedButton->setVisible(false);
        f->close();
    });
    auto* f = new TSagyo_Denpyo_InputForm;
    Sagyo_Denpyo_InputForm = f;
    f->Main("I", 0, "2026/12/14");
    EXPECT_EQ(dayWhileIn, peach);
    EXPECT_EQ(dayAfter, QColor(Qt::white));
    EXPECT_EQ(timeAfter, peach);
}

// The job button takes the keys: after "工事の入力が必要です。" it has the
// focus and shows it in the focus colour with its hint, and Space or Enter
// there opens the job picker; Shift+Tab from the area reaches it and Tab
// from it goes to the area. Ctrl+Enter in the job's name opens the picker too.
namespace {
// The slip form with the real job picker, which lists from the upgraded database.
class SagyoJobButtonTest : public SagyoDenpyoInputTest {
protected:
    SagyoJobButtonTest() { upgraded_ = true; }
};
}  // namespace

TEST_F(SagyoJobButtonTest, TheJobButtonTakesTheKeysAfterTheJobCheck) {
    const QColor peach(252, 232, 209);
    // The job as the job list reads it.
    Exec("update MASTER_KOUJI set KM_CODE = '7', KM_KANA = 'ｴｷﾏｴ', KM_KEIZOKU_IKBN = 1 where KM_ID = 7");
    auto prevScreens = WorkFrameEntries();
    RegisterScreens(prevScreens,
                    {{"Kouji", [](QWidget* parent) -> QDialog* { return new TMaster_Kouji_KensakuForm(parent); }}});
    RecordingMessages rec;
    int pickers = 0;
    QStringList focus;  // after each step
    QStringList picked;  // pickers opened so far, after each key
    QColor colourAfterCheck, colourAfterTab;
    QString hintAfterCheck;
    auto name = [] {
        const QWidget* w = QApplication::focusWidget();
        if (w && qobject_cast<const QComboBox*>(w->parentWidget())) w = w->parentWidget();
        return w ? w->objectName() : QStringLiteral("(none)");
    };
    {
        test::AnswerModals answers([&](QWidget* w) {
            auto* f = qobject_cast<TSagyo_Denpyo_InputForm*>(w);
            if (!f) {
                if (qobject_cast<TMaster_Kouji_KensakuForm*>(w)) ++pickers;
                w->close();
                return;
            }
            RunUntil([&] { return pickers == 1; });  // the new slip's prompt opened it
            // A key as the user presses it: the form has the keys back once a
            // picker over it has closed.
            auto press = [f](QWidget* focusFirst, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
                f->activateWindow();
                RunUntil([f] { return QApplication::activeWindow() == f; });
                if (focusFirst) focusFirst->setFocus(Qt::TabFocusReason);
                QWidget* to = QApplication::focusWidget();
                QTest::keyClick(to ? to : static_cast<QWidget*>(f), key, mods);
            };
            auto* job = qobject_cast<TplButton*>(f->KM_plButton);
            ASSERT_NE(job, nullptr);
            press(nullptr, Qt::Key_F5);
            focus << name();
            colourAfterCheck = job->colorStart();
            hintAfterCheck = f->StatusText(1);
            press(nullptr, Qt::Key_Space);
            picked << QString::number(pickers);
            press(f->SGY_AREA_ComboBox, Qt::Key_Backtab, Qt::ShiftModifier);
            focus << name();
            press(nullptr, Qt::Key_Return);
            picked << QString::number(pickers);
            press(f->KM_plButton, Qt::Key_Tab);
            focus << name();
            colourAfterTab = job->colorStart();
            // Ctrl+Enter in the job's name (shown only, clicked into).
            f->SGY_KMID_Edit->setFocus(Qt::MouseFocusReason);
            press(nullptr, Qt::Key_Return, Qt::ControlModifier);
            picked << QString::number(pickers);
            f->Cancel_SpeedButton->setVisible(false);
            f->close();
        });
        auto* f = new TSagyo_Denpyo_InputForm;
        Sagyo_Denpyo_InputForm = f;
        f->Main("I", 0, "2026/12/14");
    }
    ForgetPickers();
    RegisterScreens(prevScreens, {});
    EXPECT_EQ(rec.messages.join(" / ").toStdString(), "工事を登録してください。 / 工事の入力が必要です。");
    EXPECT_EQ(focus.join(' ').toStdString(), "KM_plButton KM_plButton SGY_AREA_ComboBox");
    EXPECT_EQ(colourAfterCheck, peach);
    EXPECT_EQ(hintAfterCheck.toStdString(), "工事を検索して設定します。");
    EXPECT_EQ(picked.join(' ').toStdString(), "2 3 4");
    EXPECT_EQ(colourAfterTab, QColor(255, 255, 255));
    EXPECT_EQ(Count("SAGYO"), 0);
}

// The memos keep three lines: Enter on the third line adds none and sends
// the caret to the start of the memo; a fourth line pasted in is cut off.
TEST_F(SagyoDenpyoInputTest, MemosKeepThreeLinesAndEnterOnTheLastGoesToTheStart) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 14))).ok());
    RecordingMessages rec;
    QPointer<TSagyo_Denpyo_InputForm> f = Open("U", 1);
    QPlainTextEdit* m = f->SGY_NAIYO_Memo;
    m->setFocus();
    m->setPlainText(QStringLiteral("line1\nline2\nline3"));
    m->moveCursor(QTextCursor::End);
    QTest::keyClick(m, Qt::Key_Return);
    EXPECT_EQ(m->toPlainText(), QStringLiteral("line1\nline2\nline3"));
    EXPECT_EQ(m->textCursor().position(), 0);
    m->setPlainText(QStringLiteral("a\nb\nc\nd"));
    EXPECT_EQ(m->toPlainText(), QStringLiteral("a\nb\nc"));
    f->Cancel_SpeedButton->setVisible(false);
    f->close();
}

TEST_F(SagyoDenpyoInputTest, ChecksKeepTheFormOpen) {
    RecordingMessages rec;
    QPointer<TSagyo_Denpyo_InputForm> f = Open("I", 0, "2026/12/14");
    RunUntil([&] { return !rec.messages.isEmpty(); });
    EXPECT_EQ(rec.messages.value(0), "工事を登録してください。");
    rec.messages.clear();
    f->Save_SpeedButtonClick();
    EXPECT_FALSE(f.isNull());
    EXPECT_EQ(rec.messages.value(0), "工事の入力が必要です。");
    f->JobSet(7, 1, "駅前改修", {}, {}, {});
    f->SGY_SAGYO_YMD_MaskEdit->setText("2026/13/40");
    f->Save_SpeedButtonClick();
    EXPECT_EQ(rec.messages.value(1), "作業日が不正な値です。");
    EXPECT_EQ(Count("SAGYO"), 0);
    rec.answers = {true};
    f->Cancel_SpeedButtonClick();
    RunUntil([&] { return f.isNull(); });
}

// Another machine is saving: the form asks whether to wait on; "いいえ"
// stops the save and the form stays open with nothing stored.
TEST_F(SagyoDenpyoInputTest, TheUserMayStopWaitingForAnotherMachinesSave) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 1))).ok());  // the gate row exists
    test::OtherMachine b("PC-B");
    db::Transaction bTr(&b.data()->UbraIBDatabase);
    bTr.start();
    db::Query bq(&b.data()->UbraIBDatabase, &bTr);
    bq.setSQL("update HAITA set HAI_PC_NAME = HAI_PC_NAME where HAI_PROCESS = 'Sagyou_Post' and HAI_PC_NAME is null");
    ASSERT_EQ(bq.execute(), 1);

    RecordingMessages rec;
    QPointer<TSagyo_Denpyo_InputForm> f = Open("U", 1);
    RunUntil([&] { return Count("HAITA where HAI_PROCESS = 'Sagyou'") == 1; });
    f->PostWait.pauseMs = 1;
    f->PostAskEvery = 3;
    rec.answers = {true, false};
    f->SGY_SAGYO_YMD_MaskEdit->setText("2026/12/02");
    f->Save_SpeedButtonClick();
    EXPECT_FALSE(f.isNull());
    EXPECT_EQ(rec.questions, (QStringList{kSagyoPostWaitAsk, kSagyoPostWaitAsk}));
    EXPECT_TRUE(rec.notices.isEmpty());
    EXPECT_EQ(Scalar("select SGY_SAGYO_YMD from SAGYO").left(10), "2026/12/01");
    bTr.rollback();
    rec.answers = {true};
    f->Cancel_SpeedButtonClick();
    RunUntil([&] { return f.isNull(); });
}

// A picture of the form for a look at its layout; not a test. Run by hand:
//   DOVRA_FORM_SHOT_DIR=/tmp dovra_ui_tests --gtest_filter='*FormShot' --gtest_also_run_disabled_tests
TEST_F(SagyoDenpyoInputTest, DISABLED_FormShot) {
    const QString dir = QString::fromLocal8Bit(qgetenv("DOVRA_FORM_SHOT_DIR"));
    if (dir.isEmpty()) GTEST_SKIP();
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 14))).ok());
    Exec("update SAGYO_SUPPLIER set SGYS_TORIKOMI_MEISAI_IKBN = 1 where SGYS_SMID = 12");
    Exec("insert into SHIHARAI (SHR_ID, SHR_SMID) values (5, 12)");
    Exec("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SGYID) values (5, 1, 1)");
    RecordingMessages rec;
    QPointer<TSagyo_Denpyo_InputForm> f = Open("U", 1);
    RunUntil([&] { return Count("HAITA where HAI_PROCESS = 'Sagyou'") == 1; });
    f->grab().save(dir + "/sagyo_form.png");
    rec.answers = {true};
    f->Cancel_SpeedButtonClick();
    RunUntil([&] { return f.isNull(); });
}

namespace {

// Ticks the rows whose ID is in `ids` in the list of the picker that is
// shown modally next, then takes them.
template <class Picker>
void PickNext(std::function<TStringGrid*(Picker*)> grid, std::function<void(Picker*, int row)> tick,
              QStringList ids) {
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, grid, tick, ids] {
        auto* p = qobject_cast<Picker*>(QApplication::activeModalWidget());
        if (!p || !grid(p)) return;
        t->stop();
        t->deleteLater();
        TStringGrid* g = grid(p);
        for (const QString& id : ids)
            for (int r = 1; r < g->RowCount(); ++r)
                if (g->Cells(0, r) == id) tick(p, r);
        QCoreApplication::processEvents();
        if constexpr (std::is_same_v<Picker, TMaster_Supplier_KensakuForm>)
            p->FRM_WK_Book_SupplierMainFrame_K->Ref_SpeedButton->click();
        else
            p->FRM_WK_Book_GoodsMainFrame_K->Ref_SpeedButton->click();
    });
    t->start();
}

// Runs `answer` on the next modal window of class T once it is up.
template <class T>
void AnswerNextModal(std::function<void(T*)> answer) {
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, answer] {
        auto* m = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!m) return;
        t->stop();
        t->deleteLater();
        answer(m);
    });
    t->start();
}

class SagyoPickerTest : public SagyoDenpyoInputTest {
protected:
    void SetUp() override {
        SagyoDenpyoInputTest::SetUp();
        Exec("update MASTER_SUPPLIER set SM_CODE = SM_ID, SM_KANA = 'ｱ', SM_KEITAI_IKBN = 2, SM_SMGID = 0, "
             "SM_TORIHIKIJOUKYOU_IKBN = 1");
        Exec("insert into MASTER_SUPPLIER (SM_ID, SM_CODE, SM_NAME, SM_KANA, SM_KEITAI_IKBN, SM_SMGID, "
             "SM_TORIHIKIJOUKYOU_IKBN) values (13, '13', '高橋', 'ﾀ', 3, 0, 1)");
        Exec("update MASTER_GOODS set GM_GMGID = 0, GM_HAIBAN_IKBN = 1, GM_BUNRUI_IKBN = 1, GM_TEKIYOU = '2階'");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_GMGID, GM_NAME, GM_TEKIYOU, GM_TANI, GM_HAIBAN_IKBN, "
             "GM_BUNRUI_IKBN) values (22, '00022', 0, '養生', '', 'm', 1, 1)");
        Exec("insert into MASTER_KOUJI_DOCUMENT (KMD_KMID, KMD_PAPER01, KMD_PAPER03, KMD_PAPER04) "
             "values (7, '作業計画書', '安全書類', '写真')");
        prevScreens_ = WorkFrameEntries();
        RegisterScreens(prevScreens_,
                        {{kPickerSupplier, [](QWidget* parent) -> QDialog* {
                              return new TMaster_Supplier_KensakuForm(parent);
                          }},
                         {"Goods", [](QWidget* parent) -> QDialog* { return new TMaster_Goods_KensakuForm(parent); }}});
    }
    void TearDown() override {
        ForgetPickers();
        SagyoDenpyoInputTest::TearDown();
    }
    std::vector<WorkFrameEntry> prevScreens_;
};

}  // namespace

TEST_F(SagyoPickerTest, PickersFillBothGridsAndTheDocumentsAndTheSlipIsSavedOverAPeriod) {
    RecordingMessages rec;
    QPointer<TSagyo_Denpyo_InputForm> f = Open("I", 0, "2026/12/14");
    RunUntil([&] { return rec.messages.size() == 1; });  // "工事を登録してください。", then the job picker (not registered)
    EXPECT_EQ(f->SGY_KMID_Edit->text(), "");

    // Documents and their submission dates need a job first.
    f->plButton2->click();
    EXPECT_EQ(rec.messages.value(1), "工事を登録してから実行してください。");
    f->plButton4->click();
    EXPECT_EQ(rec.messages.takeAt(2), "工事を登録してから実行してください。");
    ASSERT_TRUE(f->JobTake(7));
    EXPECT_EQ(f->KoujiKbn_Label->text(), "＜民間/自社受注＞");
    EXPECT_EQ(f->Sekousya_Name_Edit->text(), "山田建設/施工社");
    EXPECT_FALSE(f->JobTake(99));
    EXPECT_EQ(rec.messages.value(2), "選択したデータは他のユーザーによって削除されました。");
    // The job ledger's check list: the job's documents offered, the ticked ones taken.
    QStringList offered;
    QString jobShown;
    AnswerNextModal<TY_CheckList_MasterForm>([&](TY_CheckList_MasterForm* d) {
        jobShown = d->Label1->text();
        for (int i = 0; i < d->CheckListBox1->count(); ++i) offered << d->CheckListBox1->item(i)->text();
        if (d->CheckListBox1->count() == 3) {
            d->CheckListBox1->item(0)->setCheckState(Qt::Checked);
            d->CheckListBox1->item(2)->setCheckState(Qt::Checked);
        }
        d->SpeedButton1->click();
    });
    f->plButton2->click();
    EXPECT_EQ(jobShown, "駅前改修");
    EXPECT_EQ(offered, (QStringList{"作業計画書", "安全書類", "写真"}));
    EXPECT_EQ(f->SGY_DOCUMENT_Edit->text(), "作業計画書　写真");
    // Closed without "取込": the field stays.
    AnswerNextModal<TY_CheckList_MasterForm>([](TY_CheckList_MasterForm* d) { d->reject(); });
    f->plButton2->click();
    EXPECT_EQ(f->SGY_DOCUMENT_Edit->text(), "作業計画書　写真");

    // Both submission-date buttons open the job form for editing on its documents page.
    for (QToolButton* b : {f->plButton4, f->SpeedButton1}) {
        bool editing = false;
        int sub = -1, job = 0;
        AnswerNextModal<TMaster_Kouji_InputForm>([&](TMaster_Kouji_InputForm* k) {
            editing = k->Mode == EntryMode::Update;
            job = k->PKM_ID;
            sub = k->CurrentSubPage();
            k->close();
        });
        b->click();
        EXPECT_EQ(sub, 3) << b->objectName().toStdString();
        EXPECT_TRUE(editing);
        EXPECT_EQ(job, 7);
        EXPECT_EQ(f->SGY_DOCUMENT_Edit->text(), "作業計画書　写真");
    }

    // Workers: a second pick of 佐藤 adds nothing.
    auto supGrid = [](TMaster_Supplier_KensakuForm* p) {
        return p->FRM_WK_Book_SupplierMainFrame_K ? p->FRM_WK_Book_SupplierMainFrame_K->SStringGrid : nullptr;
    };
    auto supTick = [](TMaster_Supplier_KensakuForm* p, int row) {
        emit p->FRM_WK_Book_SupplierMainFrame_K->SStringGrid->cellClicked(kSupColTick, row);
    };
    PickNext<TMaster_Supplier_KensakuForm>(supGrid, supTick, {"11", "13"});
    f->Worker_Add->click();
    PickNext<TMaster_Supplier_KensakuForm>(supGrid, supTick, {"11", "12"});
    f->Worker_Add->click();
    EXPECT_EQ(f->StringGrid1->RowCount(), 4);
    EXPECT_EQ(f->StringGrid1->Cells(3, 1), "佐藤");
    EXPECT_EQ(f->StringGrid1->Cells(4, 1), "専属作業員");
    EXPECT_EQ(f->StringGrid1->Cells(3, 2), "高橋");
    EXPECT_EQ(f->StringGrid1->Cells(4, 2), "協力会社");
    EXPECT_EQ(f->StringGrid1->Cells(3, 3), "鈴木");

    // Goods: the same item twice gives two lines.
    auto gmGrid = [](TMaster_Goods_KensakuForm* p) {
        return p->FRM_WK_Book_GoodsMainFrame_K ? p->FRM_WK_Book_GoodsMainFrame_K->SStringGrid : nullptr;
    };
    auto gmTick = [](TMaster_Goods_KensakuForm* p, int row) { p->FRM_WK_Book_GoodsMainFrame_K->SetTicked(row, true); };
    PickNext<TMaster_Goods_KensakuForm>(gmGrid, gmTick, {"21", "22"});
    f->Item_Add->click();
    PickNext<TMaster_Goods_KensakuForm>(gmGrid, gmTick, {"21"});
    f->Item_Add->click();
    ASSERT_EQ(f->StringGrid2->RowCount(), 4);
    EXPECT_EQ(f->StringGrid2->Cells(3, 1), "足場");
    EXPECT_EQ(f->StringGrid2->Cells(4, 1), "2階");
    EXPECT_EQ(f->StringGrid2->Cells(6, 1), "式");
    EXPECT_EQ(f->StringGrid2->Cells(3, 2), "養生");
    EXPECT_EQ(f->StringGrid2->Cells(3, 3), "足場");

    // Saved Monday to Saturday over eight days, then reopened.
    AnswerPeriod(true);
    f->Save_SpeedButtonClick();
    RunUntil([&] { return f.isNull(); });
    EXPECT_EQ(Count("SAGYO"), 7);
    EXPECT_EQ(Count("SAGYO_SUPPLIER"), 21);
    EXPECT_EQ(Count("SAGYO_URIAGE"), 21);
    EXPECT_EQ(Scalar("select SGY_DOCUMENT from SAGYO where SGY_ID = 7"), "作業計画書　写真");
    f = Open("R", 7);
    EXPECT_EQ(f->SGY_SAGYO_YMD_MaskEdit->text(), "2026/12/21");
    EXPECT_EQ(f->StringGrid1->Cells(3, 3), "鈴木");
    EXPECT_EQ(f->StringGrid2->Cells(3, 3), "足場");
    EXPECT_EQ(f->SGY_DOCUMENT_Edit->text(), "作業計画書　写真");
    EXPECT_FALSE(f->plButton2->isEnabled());
    f->close();
    RunUntil([&] { return f.isNull(); });
}

// ---- texts longer than what may be typed ------------------------------------------------
// 提出書類 and 作業場所 take seventy characters typed. The job's documents
// taken from the check list fill up to a hundred, an item of the place list
// holds up to a hundred, and such a text is stored, shown and saved again
// whole; typing never makes a box longer than seventy, or longer than the
// text it holds.
namespace {

// Fifteen documents of ten characters joined by full-width spaces, cut at a hundred.
const char kHundredDocumentsSdl[] =
    "第01号提出書類です　第02号提出書類です　第03号提出書類です　第04号提出書類です　第05号提出書類です　"
    "第06号提出書類です　第07号提出書類です　第08号提出書類です　第09号提出書類です　第";
// A place of a hundred characters, as the place list holds it.
const char kHundredPlaceSdl[] =
    "Ａ棟一階東側通路付近Ｂ棟二階西側機械室内Ｃ棟三階南側倉庫前面Ｄ棟四階北側会議室横Ｅ棟五階東側給湯室奥"
    "Ｆ棟六階西側電気室前Ｇ棟七階南側事務所内Ｈ棟八階北側休憩室横Ｉ棟九階屋上設備周辺Ｊ棟地下駐車場出入口";

// Each character of `text` typed as a key into `edit`.
void TypeKeysSdl(QWidget* edit, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

// `text` composed and committed by the input method in `edit`.
void CommitByInputMethodSdl(QWidget* edit, const QString& text) {
    QInputMethodEvent composing(text, {});
    QApplication::sendEvent(edit, &composing);
    QInputMethodEvent committed;
    committed.setCommitString(text);
    QApplication::sendEvent(edit, &committed);
}

class SagyoLongTextTest : public SagyoDenpyoInputTest {
protected:
    // Opens slip 1 with Main as the work-request screen does, changes it
    // with F2 and, once its edit lock is held, runs `change` on it; F5 then
    // saves and the form closes.
    void ChangeAndSave(std::function<void(TSagyo_Denpyo_InputForm*)> change) {
        bool saved = false;
        test::WhenModalIs<TSagyo_Denpyo_InputForm>([&](TSagyo_Denpyo_InputForm* f) {
            f->SavedShowMs = 10;
            QTest::keyClick(f, Qt::Key_F2);
            RunUntil([&] { return Count("HAITA where HAI_PROCESS = 'Sagyou'") == 1; });
            change(f);
            QTest::keyClick(f, Qt::Key_F5);
            saved = true;
        });
        auto* f = new TSagyo_Denpyo_InputForm;
        Sagyo_Denpyo_InputForm = f;
        f->Main("R", 1);
        EXPECT_TRUE(saved);
    }
};

}  // namespace

TEST_F(SagyoLongTextTest, TextsTakenFromTheListsAreStoredWhole) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 14))).ok());
    QStringList columns, names;
    for (int i = 1; i <= 15; ++i) {
        columns << QStringLiteral("KMD_PAPER%1").arg(i, 2, 10, QLatin1Char('0'));
        names << QStringLiteral("'第%1号提出書類です'").arg(i, 2, 10, QLatin1Char('0'));
    }
    Exec("insert into MASTER_KOUJI_DOCUMENT (KMD_KMID, " + columns.join(", ") + ") values (7, " + names.join(", ") +
         ")");
    Exec(QStringLiteral("insert into LIST (LIST_ID, LIST_ITEM_ID, LIST_ITEM_NAME) values (3, 1, '%1')")
             .arg(QString::fromUtf8(kHundredPlaceSdl)));
    RecordingMessages rec;
    QString documentShown, placeShown;
    ChangeAndSave([&](TSagyo_Denpyo_InputForm* f) {
        // "･･･" beside 提出書類: all fifteen ticked, "取込".
        test::WhenModalIs<TY_CheckList_MasterForm>([](TY_CheckList_MasterForm* d) {
            for (int i = 0; i < d->CheckListBox1->count(); ++i) d->CheckListBox1->item(i)->setCheckState(Qt::Checked);
            d->SpeedButton1->click();
        });
        f->plButton2->click();
        documentShown = f->SGY_DOCUMENT_Edit->text();
        // The place list's item chosen with the arrow key.
        f->SGY_KASYO_ComboBox->setFocus();
        QTest::keyClick(f->SGY_KASYO_ComboBox, Qt::Key_Down);
        placeShown = f->SGY_KASYO_ComboBox->currentText();
    });
    EXPECT_TRUE(rec.all.isEmpty()) << rec.all.join(" / ").toStdString();
    EXPECT_EQ(documentShown.toStdString(), std::string(kHundredDocumentsSdl));
    EXPECT_EQ(placeShown.toStdString(), std::string(kHundredPlaceSdl));
    EXPECT_EQ(Scalar("select SGY_DOCUMENT from SAGYO where SGY_ID = 1").toStdString(),
              std::string(kHundredDocumentsSdl));
    EXPECT_EQ(Scalar("select char_length(SGY_DOCUMENT) from SAGYO where SGY_ID = 1"), "100");
    EXPECT_EQ(Scalar("select SGY_KASYO from SAGYO where SGY_ID = 1").toStdString(), std::string(kHundredPlaceSdl));
    EXPECT_EQ(Scalar("select char_length(SGY_KASYO) from SAGYO where SGY_ID = 1"), "100");
}

// A slip whose documents and place are longer than seventy: opened, changed
// in its work content only and saved, it keeps both whole.
TEST_F(SagyoLongTextTest, AStoredLongerTextSurvivesAnUnrelatedChange) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 14))).ok());
    Exec(QStringLiteral("update SAGYO set SGY_DOCUMENT = '%1', SGY_KASYO = '%2' where SGY_ID = 1")
             .arg(QString::fromUtf8(kHundredDocumentsSdl), QString::fromUtf8(kHundredPlaceSdl)));
    RecordingMessages rec;
    QString documentShown, placeShown;
    ChangeAndSave([&](TSagyo_Denpyo_InputForm* f) {
        documentShown = f->SGY_DOCUMENT_Edit->text();
        placeShown = f->SGY_KASYO_ComboBox->currentText();
        f->SGY_NAIYO_Memo->setFocus();
        f->SGY_NAIYO_Memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(f->SGY_NAIYO_Memo, "2F");
    });
    EXPECT_TRUE(rec.all.isEmpty()) << rec.all.join(" / ").toStdString();
    EXPECT_EQ(documentShown.toStdString(), std::string(kHundredDocumentsSdl));
    EXPECT_EQ(placeShown.toStdString(), std::string(kHundredPlaceSdl));
    EXPECT_EQ(Scalar("select SGY_NAIYO from SAGYO where SGY_ID = 1"), "足場組立2F");
    EXPECT_EQ(Scalar("select SGY_DOCUMENT from SAGYO where SGY_ID = 1").toStdString(),
              std::string(kHundredDocumentsSdl));
    EXPECT_EQ(Scalar("select SGY_KASYO from SAGYO where SGY_ID = 1").toStdString(), std::string(kHundredPlaceSdl));
}

// What is typed or pasted stops at seventy characters; a longer text never
// grows past its own length, but a character deleted from it can be typed
// back. The last case is saved, so that what the boxes show is what is
// stored.
TEST_F(SagyoLongTextTest, TypingStopsAtSeventyAndNeverLengthensALongerText) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 14))).ok());
    const QString hundred = QString::fromUtf8(kHundredDocumentsSdl);
    const QString seventy = QStringLiteral("1234567890123456789012345678901234567890123456789012345678901234567890");
    const QString sixtyFive = QStringLiteral("12345678901234567890123456789012345678901234567890123456789012345");
    const struct {
        const char* name;
        QString start;     // what the program put there
        bool selectAll;    // the whole text selected before typing
        int backspaces;
        QString typed;
        QString pasted;
        QString want;
    } cases[] = {
        {"seventy-five typed into an empty box", {}, false, 0, seventy + "ABCDE", {}, seventy},
        {"ten pasted onto sixty-five", sixtyFive, false, 0, {}, "ABCDEFGHIJ", sixtyFive + "ABCDE"},
        {"one typed onto a hundred", hundred, false, 0, QStringLiteral("追"), {}, hundred},
        {"pasted onto a hundred", hundred, false, 0, {}, QStringLiteral("追加"), hundred},
        {"one deleted from a hundred, then one typed back", hundred, false, 1, QStringLiteral("追"), {},
         QStringLiteral("第01号提出書類です　第02号提出書類です　第03号提出書類です　第04号提出書類です　"
                        "第05号提出書類です　第06号提出書類です　第07号提出書類です　第08号提出書類です　"
                        "第09号提出書類です　追")},
        {"one deleted from a hundred, then two typed", hundred, false, 1, QStringLiteral("追加"), {},
         QStringLiteral("第01号提出書類です　第02号提出書類です　第03号提出書類です　第04号提出書類です　"
                        "第05号提出書類です　第06号提出書類です　第07号提出書類です　第08号提出書類です　"
                        "第09号提出書類です　追")},
        {"a hundred typed over", hundred, true, 0, QStringLiteral("新しい書類"), {}, QStringLiteral("新しい書類")},
    };
    RecordingMessages rec;
    QStringList shownLast;
    ChangeAndSave([&](TSagyo_Denpyo_InputForm* f) {
        for (auto [boxName, box] : {std::pair<const char*, QLineEdit*>{"提出書類", f->SGY_DOCUMENT_Edit},
                                    {"作業場所", f->SGY_KASYO_ComboBox->lineEdit()}}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(boxName) + ": " + c.name);
                box->setFocus();
                box->setText(c.start);
                if (c.selectAll) box->selectAll();
                for (int i = 0; i < c.backspaces; ++i) QTest::keyClick(box, Qt::Key_Backspace);
                TypeKeysSdl(box, c.typed);
                if (!c.pasted.isEmpty()) {
                    QGuiApplication::clipboard()->setText(c.pasted);
                    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                    // The part of a cut paste that fits is inserted from the event queue.
                    QApplication::processEvents();
                }
                EXPECT_EQ(box->text().toStdString(), c.want.toStdString());
            }
        }
        shownLast = QStringList{f->SGY_DOCUMENT_Edit->text(), f->SGY_KASYO_ComboBox->currentText()};
    });
    EXPECT_TRUE(rec.all.isEmpty()) << rec.all.join(" / ").toStdString();
    EXPECT_EQ(shownLast, (QStringList{"新しい書類", "新しい書類"}));
    EXPECT_EQ(Scalar("select SGY_DOCUMENT || '/' || SGY_KASYO from SAGYO where SGY_ID = 1"), "新しい書類/新しい書類");
}

// A hundred characters pasted after "abc" (or committed by the input method
// after it) leave seventy in the box as one undo step: Ctrl+Z gives back
// "abc", Ctrl+Y or Ctrl+Shift+Z the seventy again, and those are saved.
// Keys go where the user's keys go: into 提出書類, and into the combo box
// of 作業場所.
TEST_F(SagyoLongTextTest, ACutPasteOrCommitIsUndoneAndRedoneInOneStep) {
    ASSERT_TRUE(SagyoSave(NewSlip(Day(2026, 12, 14))).ok());
    const QString hundred = QString::fromUtf8(kHundredPlaceSdl);
    const QString cut = QStringLiteral(
        "abcＡ棟一階東側通路付近Ｂ棟二階西側機械室内Ｃ棟三階南側倉庫前面Ｄ棟四階北側会議室横Ｅ棟五階東側給湯室奥"
        "Ｆ棟六階西側電気室前Ｇ棟七階南側事");
    const struct {
        const char* name;
        QString start;         // what the program put there
        bool clearedAndTyped;  // all selected (Ctrl+A), Delete, "abc" typed
        bool inputMethod;      // committed by the input method, else pasted
        Qt::KeyboardModifiers redoModifiers;
        Qt::Key redoKey;
    } cases[] = {
        {"cleared, typed, pasted, redone with Ctrl+Y", QStringLiteral("旧書類"), true, false, Qt::ControlModifier,
         Qt::Key_Y},
        {"cleared, typed, pasted, redone with Ctrl+Shift+Z", QStringLiteral("旧書類"), true, false,
         Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z},
        {"committed after the text loaded, redone with Ctrl+Y", QStringLiteral("abc"), false, true,
         Qt::ControlModifier, Qt::Key_Y},
    };
    RecordingMessages rec;
    ChangeAndSave([&](TSagyo_Denpyo_InputForm* f) {
        const struct {
            const char* name;
            QLineEdit* box;
            QWidget* keys;
        } boxes[] = {{"提出書類", f->SGY_DOCUMENT_Edit, f->SGY_DOCUMENT_Edit},
                     {"作業場所", f->SGY_KASYO_ComboBox->lineEdit(), f->SGY_KASYO_ComboBox}};
        for (const auto& b : boxes) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(b.name) + ": " + c.name);
                b.keys->setFocus();
                b.box->setText(c.start);
                if (c.clearedAndTyped) {
                    QTest::keyClick(b.keys, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(b.keys, Qt::Key_Delete);
                    TypeKeysSdl(b.keys, QStringLiteral("abc"));
                }
                ASSERT_EQ(b.box->text(), QStringLiteral("abc"));
                if (c.inputMethod) {
                    CommitByInputMethodSdl(b.keys, hundred);
                } else {
                    QGuiApplication::clipboard()->setText(hundred);
                    QTest::keyClick(b.keys, Qt::Key_V, Qt::ControlModifier);
                }
                QApplication::processEvents();
                EXPECT_EQ(b.box->text().toStdString(), cut.toStdString());
                QTest::keyClick(b.keys, Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(b.box->text().toStdString(), "abc");
                QTest::keyClick(b.keys, c.redoKey, c.redoModifiers);
                EXPECT_EQ(b.box->text().toStdString(), cut.toStdString());
            }
        }
    });
    EXPECT_TRUE(rec.all.isEmpty()) << rec.all.join(" / ").toStdString();
    EXPECT_EQ(Scalar("select SGY_DOCUMENT from SAGYO where SGY_ID = 1").toStdString(), cut.toStdString());
    EXPECT_EQ(Scalar("select SGY_KASYO from SAGYO where SGY_ID = 1").toStdString(), cut.toStdString());
}
