#include "billing/ui/NYUKIN_Input2.h"
#include "billing/ui/NyukinFrames.h"
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_HAITA_Hanyo.h"
#include "tests/billing/BillingFixture.h"
#include "tests/core/OtherMachine.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/PrintPageTexts.h"
#include "tests/support/ModalsSeen.h"
#include "tests/support/ProgramMessageBoxes.h"
#include "tests/support/TabStops.h"
#include "core/ui/Y_DateGet.h"
#include "tests/support/Values.h"

#include <QApplication>
#include <QClipboard>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace dovra;

namespace {

class NyukinScreensTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        MyPCName = "PC-A";
        AddCustomer(1, "山田建設", "ヤマダ");
        AddCustomer(2, "川口工務店", "カワグチ");
        AddJob(7, 1, "駅前ビル改修", "エキマエ");
        a = Due(1, 0, "202401", "1100", test::Ymd(2024, 2, 5));
        b = Due(1, 7, "202401", "2200", test::Ymd(2024, 2, 5));
        Due(2, 0, "202401", "3300", test::Ymd(2024, 2, 26), 4000);
    }
    int Due(int cm, int km, const QString& ym, const char* amount, DateTime due, int received = 0) {
        const int id = NewInvoice(cm, km, km ? 2 : 1, ym);
        Exec(QString("update SEIKYU set SEI_SEIKYU_KINGAKU = %1, SEI_NYUKIN_YOTEI_YMD = '%2', "
                     "SEI_NYUKIN_KINGAKU = %3 where SEI_ID = %4")
                 .arg(amount)
                 .arg(SafeDateToStr(due).replace('/', '-'))
                 .arg(received)
                 .arg(id));
        return id;
    }
    static void SetMonth(QComboBox* y, QComboBox* m, const char* yy, const char* mm) {
        y->setEditText(yy);
        m->setEditText(mm);
    }
    static void ClickTick(TNYUKIN_Input2Form* f, int row) {
        const QRect r = f->Gr1->CellRect(1, row);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(r.center()), f->Gr1->viewport()->mapToGlobal(r.center()),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->Gr1->viewport(), &press);
    }
    // The receipt entry of customer 1's two invoices due 2024/02/05, shown.
    static TNYUKIN_Input2Form* OpenEntryOfCustomer1() {
        auto* e = new TNYUKIN_Input2Form;
        e->resize(1000, 500);
        e->show();
        e->Prepare(0, 1, 0, 2, test::Ymd(2024, 2, 5));
        return e;
    }
    int a = 0, b = 0;
};

}  // namespace

TEST_F(NyukinScreensTest, ExpectedReceiptsFrameShowsBandsAndTotal) {
    TFRM_WK_USN_NyukinYoteiFrame f;
    f.resize(1200, 500);
    f.FormFieldClear();
    SetMonth(f.WkYY_ComboBox, f.WkMM_ComboBox, "2024", "2");
    f.ListReload();
    ASSERT_EQ(f.StringGrid1->RowCount(), 4);
    EXPECT_EQ(f.StringGrid1->Cells(0, 1), "(02/05) 山田建設");
    EXPECT_EQ(f.StringGrid1->Cells(1, 1), "3300");
    EXPECT_EQ(f.StringGrid1->Cells(6, 2), "3300");
    EXPECT_EQ(f.StringGrid1->Cells(0, 3), "　　計");
    EXPECT_EQ(f.Label_TTLKIN->text(), "入金予定額合計： 6,600 円");
    f.CheckBox1->click();
    EXPECT_EQ(f.StringGrid1->Cells(0, 0), "（入金予定日）請求先計／工事明細");
    EXPECT_EQ(f.StringGrid1->RowCount(), 7);
    SetMonth(f.WkYY_ComboBox, f.WkMM_ComboBox, "2024", "7");
    f.ListReload();
    EXPECT_FALSE(f.HasData);
    EXPECT_EQ(f.StringGrid1->Cells(0, 1), "データはありません");
}

// The receipt entry opened from a matching row; the matching list's name
// filter narrows the entry only while its box is ticked.
TEST_F(NyukinScreensTest, MatchingOpensTheEntryForTheRow) {
    TFRM_WK_USN_NyukinKeshikomiFrame f;
    f.FormFieldClear();
    SetMonth(f.WkYY_ComboBox, f.WkMM_ComboBox, "2024", "2");
    SetMonth(f.WkYY_TO_ComboBox, f.WkMM_TO_ComboBox, "2024", "2");
    f.ListReload();
    ASSERT_EQ(f.StringGrid1->RowCount(), 4);
    EXPECT_EQ(f.StringGrid1->Cells(6, 2), "-700");  // overpaid
    std::vector<std::tuple<int, int, int, QString>> opened;
    // Each opening is the real entry; it is closed unchanged.
    auto openEntry = [&](int row) {
        test::WhenModal([&](QWidget* w) {
            auto* e = qobject_cast<TNYUKIN_Input2Form*>(w);
            ASSERT_NE(e, nullptr);
            opened.emplace_back(e->Save_CmID, e->Save_KmID, e->Save_PTN, SafeDateToStr(e->Save_Day));
            e->Cancel_SpeedButton->click();
        });
        f.StringGrid1->SetRow(row);
        f.Update_SpeedButtonClick();
    };
    RecordingMessages answers;  // the close question answered yes
    openEntry(1);
    f.StringGrid1->SetRow(3);  // the total row opens nothing
    f.Update_SpeedButtonClick();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    f.CheckBox1->click();
    openEntry(3);  // job row of 駅前ビル改修
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], std::make_tuple(1, 0, 2, QString("2024/02/05")));
    EXPECT_EQ(opened[1], std::make_tuple(1, 7, 3, QString("2024/02/05")));

    // Name typed but not ticked: the entry lists both invoices of 山田建設.
    f.CM_NAME_Edit->setText("川口");
    TNYUKIN_Input2Form e;
    e.Prepare(0, 1, 0, 2, test::Ymd(2024, 2, 5));
    EXPECT_EQ(e.Gr1->RowCount(), 3);
    EXPECT_EQ(e.Label2->text(), "山田建設");
    f.CheckBox2->setChecked(true);
    TNYUKIN_Input2Form e2;
    RecordingMessages msgs;
    e2.Prepare(0, 1, 0, 2, test::Ymd(2024, 2, 5));
    EXPECT_EQ(e2.Gr1->RowCount(), 2);  // nothing listed
    EXPECT_EQ(e2.Gr1->Cells(0, 1), "");
}

// 入金日 "･･･" → 設定 in the entry opened from the matching list: the picked
// date goes into the row, and the save stores it.
TEST_F(NyukinScreensTest, DateButtonOfTheOpenedEntrySetsTheReceiptDate) {
    RecordingMessages msgs;
    TFRM_WK_USN_NyukinKeshikomiFrame f;
    f.FormFieldClear();
    SetMonth(f.WkYY_ComboBox, f.WkMM_ComboBox, "2024", "2");
    SetMonth(f.WkYY_TO_ComboBox, f.WkMM_TO_ComboBox, "2024", "2");
    f.ListReload();
    QString cell;
    bool buttonShown = false;
    QPointer<QDialog> entry, picker;
    test::WhenModal([&](QWidget* w) {
        auto* e = qobject_cast<TNYUKIN_Input2Form*>(w);
        ASSERT_NE(e, nullptr);
        entry = e;
        test::RunUntil([e] { return e->Gr1->RowCount() == 3; });
        ASSERT_EQ(e->Gr1->RowCount(), 3);
        e->Gr1->SetRow(1);
        e->Gr1->SetCol(2);  // 入金日 of the first invoice
        buttonShown = e->Grid_BitBtn->isVisible();
        test::WhenModal([&](QWidget* w2) {
            auto* p = qobject_cast<TY_DateGetForm*>(w2);
            ASSERT_NE(p, nullptr);
            picker = p;
            p->MonthCalendar1->setSelectedDate(QDate(2024, 2, 7));
            test::ScreenShot("receipt_entry_date_picker");
            p->Button1->click();  // 設定
        });
        e->Grid_BitBtn->click();
        cell = e->Gr1->Cells(2, 1);
        e->Gr1->SetCells(6, 1, "1100");
        e->Save_SpeedButton->click();
    });
    f.StringGrid1->SetRow(1);
    f.Update_SpeedButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(entry.data(), nullptr);
    EXPECT_EQ(picker.data(), nullptr);
    EXPECT_TRUE(buttonShown);
    EXPECT_EQ(cell, "2024/02/07");
    EXPECT_EQ(msgs.notices.value(0), "保存しました。");
    EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_YMD from SEIKYU where SEI_ID = %1").arg(a)), "2024/02/07");
    EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_KINGAKU from SEIKYU where SEI_ID = %1").arg(a)), "1100");
}

// A double click on a row of the matching list opens the entry once.
TEST_F(NyukinScreensTest, DoubleClickOnAMatchingRowOpensOneEntry) {
    RecordingMessages msgs;
    TFRM_WK_USN_NyukinKeshikomiFrame f;
    f.resize(1200, 500);
    f.FormFieldClear();
    SetMonth(f.WkYY_ComboBox, f.WkMM_ComboBox, "2024", "2");
    SetMonth(f.WkYY_TO_ComboBox, f.WkMM_TO_ComboBox, "2024", "2");
    f.ListReload();
    f.show();
    QApplication::processEvents();
    int opened = 0;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* e = qobject_cast<TNYUKIN_Input2Form*>(QApplication::activeModalWidget())) {
            if (!e->property("seen").toBool()) ++opened;
            e->setProperty("seen", true);
            e->Cancel_SpeedButton->click();
        }
    });
    closer.start();
    const QRect r = f.StringGrid1->CellRect(3, 1);  // the customer's name
    ASSERT_GT(r.width(), 0);
    // press, release, double click, release: what the window system sends
    QWidget* vp = f.StringGrid1->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseDClick(vp, Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, r.center());
    closer.stop();
    EXPECT_EQ(opened, 1);
}

TEST_F(NyukinScreensTest, EntryTickChecksAndSave) {
    RecordingMessages msgs;
    auto* e = OpenEntryOfCustomer1();
    ASSERT_EQ(e->Gr1->RowCount(), 3);
    EXPECT_EQ(e->Edit1->text(), "3,300");
    ClickTick(e, 1);
    EXPECT_EQ(e->Gr1->Cells(2, 1), "2024/02/05");
    EXPECT_EQ(e->Gr1->Cells(6, 1), "1100");
    EXPECT_EQ(e->Gr1->Cells(7, 1), "0");
    EXPECT_EQ(e->Edit2->text(), "1,100");
    EXPECT_EQ(e->Edit3->text(), "2,200");
    e->Gr1->SetCells(2, 2, "2024/02/09");  // date without amount on row 2
    e->Save_SpeedButtonClick();
    ASSERT_EQ(msgs.messages.value(0), "入金金額を入力してください。");
    EXPECT_EQ(e->Gr1->Row(), 2);
    EXPECT_EQ(e->Gr1->Col(), 6);
    // The amount cell takes at most 9 characters in its peach editor, the
    // thousands separators not counted: an amount over ten million typed as
    // the grid shows it is taken whole (it was cut to "10,486,04" and saved
    // as 1,048,604).
    e->Gr1->SetRow(2);
    e->Gr1->SetCol(6);
    e->Gr1->edit(e->Gr1->model()->index(1, 6));
    QCoreApplication::processEvents();
    QLineEdit* ed = e->Gr1->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(ed, nullptr);
    ed->selectAll();
    QTest::keyClicks(ed, "1234567890");
    EXPECT_EQ(ed->text(), "123456789");
    ed->selectAll();
    QTest::keyClicks(ed, "10,486,049");
    EXPECT_EQ(ed->text(), "10,486,049");
    EXPECT_TRUE(e->Gr1->CommitEditor());
    EXPECT_EQ(e->Gr1->Cells(6, 2), "10,486,049");
    e->Save_SpeedButtonClick();
    EXPECT_EQ(msgs.notices.value(0), "保存しました。");
    EXPECT_TRUE(msgs.questions.isEmpty());  // closed after the save without asking
    EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_KINGAKU from SEIKYU where SEI_ID = %1").arg(b)), "10486049");
    EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_KESHIKOMI_IKBN from SEIKYU where SEI_ID = %1").arg(a)), "1");
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Nyukin'"), "0");
}

// Ctrl+V on a receipt cell only clicked pastes as typing would: a date
// and an amount in half width (the amount's nine figures, separators not
// counted), a memo as it is; the invoice's own columns keep their texts.
TEST_F(NyukinScreensTest, PasteOnAClickedCellIsTakenAsTyped) {
    const struct {
        const char* name;
        int col;
        QString clipboard;
        QString cell;
    } cases[] = {
        {"a receipt date", 2, "２０２４/０２/０９", "2024/02/09"},
        {"an amount with separators", 6, "１０，４８６，０４９", "10,486,049"},
        {"an amount past nine figures", 6, "１２３４５６７８９０", "123456789"},
        {"a memo", 9, "振込手数料差引", "振込手数料差引"},
        {"the invoice amount", 5, "999", "2200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessages answers;  // the close question answered yes
        QString cell;
        bool editorBefore = true;
        test::WhenModal([&](QWidget* w) {
            auto* e = qobject_cast<TNYUKIN_Input2Form*>(w);
            ASSERT_NE(e, nullptr);
            test::RunUntil([e] { return e->Gr1->RowCount() == 3; });
            ASSERT_EQ(e->Gr1->RowCount(), 3);
            e->activateWindow();
            e->Gr1->setFocus();
            const QRect r = e->Gr1->CellRect(c.col, 2);
            QTest::mouseClick(e->Gr1->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            editorBefore = e->Gr1->findChild<QLineEdit*>() != nullptr;
            QGuiApplication::clipboard()->setText(c.clipboard);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            QCoreApplication::processEvents();
            e->Gr1->CommitEditor();
            cell = e->Gr1->Cells(c.col, 2);
            e->Cancel_SpeedButton->click();
        });
        auto* e = new TNYUKIN_Input2Form;
        e->resize(1000, 500);
        e->Main(0, 1, 0, 2, test::Ymd(2024, 2, 5));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(editorBefore);
        EXPECT_EQ(cell, c.cell);
    }
}

TEST_F(NyukinScreensTest, SpaceTicksTheCurrentRowAsAClickDoes) {
    RecordingMessages msgs;
    auto* e = OpenEntryOfCustomer1();
    ASSERT_EQ(e->Gr1->RowCount(), 3);
    e->Gr1->setFocus();
    e->Gr1->SetRow(2);
    e->Gr1->SetCol(1);
    QTest::keyClick(e->Gr1, Qt::Key_Space);
    EXPECT_EQ(e->Gr1->Objects(1, 2), 1);
    EXPECT_EQ(e->Gr1->Cells(2, 2), "2024/02/05");
    EXPECT_EQ(e->Gr1->Cells(6, 2), "2200");
    EXPECT_EQ(e->Gr1->Cells(7, 2), "0");
    EXPECT_EQ(e->Edit2->text(), "2,200");
    EXPECT_EQ(e->Gr1->Objects(1, 1), 0);  // the other row stays as it was
    QTest::keyClick(e->Gr1, Qt::Key_Space);
    EXPECT_EQ(e->Gr1->Objects(1, 2), 0);
    EXPECT_EQ(e->Gr1->Cells(2, 2), "");     // unticked: the date goes,
    EXPECT_EQ(e->Gr1->Cells(6, 2), "2200");  // the amount stays
    // In another column the space bar does not tick.
    e->Gr1->SetCol(3);
    QTest::keyClick(e->Gr1, Qt::Key_Space);
    EXPECT_EQ(e->Gr1->Objects(1, 2), 0);
    e->Cancel_SpeedButtonClick();
}

// An amount whose editor closes without the cell being left (the focus
// taken by a question, here by another field) sets its row's balance and
// the totals.
TEST_F(NyukinScreensTest, AmountEditorClosedInPlaceSetsTheBalance) {
    RecordingMessages msgs;
    auto* e = OpenEntryOfCustomer1();
    ASSERT_EQ(e->Gr1->RowCount(), 3);
    e->activateWindow();
    e->Gr1->setFocus();
    e->Gr1->SetRow(1);
    e->Gr1->SetCol(6);
    e->Gr1->edit(e->Gr1->currentIndex());
    QCoreApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != e->Gr1);
    QTest::keyClicks(editor, "2000");
    e->Edit2->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(e->Gr1->Cells(6, 1), "2000");
    EXPECT_EQ(e->Gr1->Cells(7, 1), "-900");
    EXPECT_EQ(e->Edit2->text(), "2,000");
    EXPECT_EQ(e->Edit3->text(), "1,300");
    e->Cancel_SpeedButton->setVisible(false);
    e->close();
}

// Two machines: the first holds "Nyukin" "0"; the second sees the holder
// and cannot save; once the first closes, the lock is free again.
TEST_F(NyukinScreensTest, NyukinLockWithTwoMachines) {
    RecordingMessages msgs;
    msgs.defaultAnswer = true;
    auto* first = new TNYUKIN_Input2Form;
    first->Prepare(0, 1, 0, 2, test::Ymd(2024, 2, 5));
    EXPECT_TRUE(first->Save_SpeedButton->isEnabled());
    {
        test::OtherMachine pcB("PC-B");
        test::OtherMachine::Scope scope(pcB);
        TNYUKIN_Input2Form second;
        second.Prepare(0, 1, 0, 2, test::Ymd(2024, 2, 5));
        EXPECT_FALSE(second.Save_SpeedButton->isEnabled());
        EXPECT_EQ(msgs.messages.value(0), "【排他情報】\r\n現在 PC-A が編集中のため保存機能が使用できません。");
    }
    first->close();  // asks, answered Yes
    EXPECT_EQ(msgs.questions.value(0), kMsgCancelEdit);
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Nyukin'"), "0");
}

namespace {

const char* const kOwnNyukinRows =
    "select count(*) from HAITA where HAI_PROCESS = 'Nyukin' and HAI_TARGET_CODE = '0' and HAI_PC_NAME = 'PC-A'";
const char* const kOtherNyukinRows =
    "select count(*) from HAITA where HAI_PROCESS = 'Nyukin' and HAI_TARGET_CODE = '0' and HAI_PC_NAME = 'PC-B'";

// The matching list of February 2024 (rows: 山田建設, 川口工務店, total).
void LoadNyukinFebruary(TFRM_WK_USN_NyukinKeshikomiFrame& f) {
    f.FormFieldClear();
    f.WkYY_ComboBox->setEditText("2024");
    f.WkMM_ComboBox->setEditText("2");
    f.WkYY_TO_ComboBox->setEditText("2024");
    f.WkMM_TO_ComboBox->setEditText("2");
    f.ListReload();
}

void PressInNyukinEntry(QWidget* form, Qt::Key key) {
    QWidget* w = QApplication::focusWidget();
    QTest::keyClick(w && form->isAncestorOf(w) ? w : form, key);
}

// F5 in the entry; a refused save leaves it open, and it is then closed
// without its question.
void SaveNyukinEntryOrClose(TNYUKIN_Input2Form* e) {
    PressInNyukinEntry(e, Qt::Key_F5);
    if (e->isVisible()) {
        e->Cancel_SpeedButton->hide();
        e->close();
    }
}

}  // namespace

// Every way of closing the entry opened from the matching list removes this
// machine's "Nyukin" row, also when the entry found the lock held (by another
// machine, or by a row this machine left behind) and could not save; the
// next entry can save again.
TEST_F(NyukinScreensTest, EveryWayOfClosingTheEntryReleasesThisMachinesLock) {
    struct Case {
        const char* name;
        bool ownRowLeft;     // a row of this machine is there before the entry opens
        bool otherHolds;     // PC-B holds the lock
        Qt::Key key;         // Qt::Key_unknown: the close box
        int otherRowsAfter;
    };
    const Case cases[] = {
        {"Esc", false, false, Qt::Key_Escape, 0},
        {"close box", false, false, Qt::Key_unknown, 0},
        {"F3", false, false, Qt::Key_F3, 0},
        {"blocked by own row, close box", true, false, Qt::Key_unknown, 0},
        {"blocked by own row, F3", true, false, Qt::Key_F3, 0},
        {"blocked by own row, Esc", true, false, Qt::Key_Escape, 0},
        {"blocked by PC-B, F3", true, true, Qt::Key_F3, 1},
        {"blocked by PC-B, close box", false, true, Qt::Key_unknown, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("delete from HAITA");
        if (c.ownRowLeft) Exec("insert into HAITA (HAI_PROCESS, HAI_TARGET_CODE, HAI_PC_NAME) values ('Nyukin', '0', 'PC-A')");
        if (c.otherHolds) Exec("insert into HAITA (HAI_PROCESS, HAI_TARGET_CODE, HAI_PC_NAME) values ('Nyukin', '0', 'PC-B')");
        const bool blocked = c.ownRowLeft || c.otherHolds;
        RecordingMessages msgs;  // the close question answered yes
        TFRM_WK_USN_NyukinKeshikomiFrame f;
        LoadNyukinFebruary(f);
        bool saveEnabled = true, closed = false;
        QString ownRowsWhileOpen;
        test::WhenModal([&](QWidget* w) {
            auto* e = qobject_cast<TNYUKIN_Input2Form*>(w);
            ASSERT_NE(e, nullptr);
            if (blocked) test::RunUntil([&] { return !msgs.messages.isEmpty(); });
            else test::RunUntil([&] { return Scalar(kOwnNyukinRows) == "1"; });
            ownRowsWhileOpen = Scalar(kOwnNyukinRows);
            saveEnabled = e->Save_SpeedButton->isEnabled();
            if (c.key == Qt::Key_unknown) e->close();
            else PressInNyukinEntry(e, c.key);
            closed = !e->isVisible();
        });
        f.StringGrid1->SetRow(1);
        f.Update_SpeedButtonClick();
        EXPECT_TRUE(closed);
        EXPECT_EQ(saveEnabled, !blocked);
        EXPECT_EQ(ownRowsWhileOpen, c.ownRowLeft || !blocked ? "1" : "0");
        EXPECT_EQ(msgs.questions, QStringList{kMsgCancelEdit});
        if (blocked)
            EXPECT_EQ(msgs.messages.value(0), QString("【排他情報】\r\n現在 %1 が編集中のため保存機能が使用できません。")
                                                  .arg(c.otherHolds && !c.ownRowLeft ? "PC-B" : "PC-A"));
        EXPECT_EQ(Scalar(kOwnNyukinRows), "0");
        EXPECT_EQ(Scalar(kOtherNyukinRows), QString::number(c.otherRowsAfter));
        if (c.otherHolds) continue;
        // Opened again: nothing blocks the save.
        bool againEnabled = false;
        test::WhenModal([&](QWidget* w) {
            auto* e = qobject_cast<TNYUKIN_Input2Form*>(w);
            ASSERT_NE(e, nullptr);
            test::RunUntil([&] { return Scalar(kOwnNyukinRows) == "1" || msgs.messages.size() > (blocked ? 1 : 0); });
            againEnabled = e->Save_SpeedButton->isEnabled();
            e->Cancel_SpeedButton->click();
        });
        f.StringGrid1->SetRow(1);
        f.Update_SpeedButtonClick();
        EXPECT_TRUE(againEnabled);
        EXPECT_EQ(Scalar(kOwnNyukinRows), "0");
        test::FlushDeletes();
    }
}

// Esc asks "編集を中止しますか？" like the close box: No keeps the entry and
// what was typed; Yes closes it without saving.
TEST_F(NyukinScreensTest, EscapeInTheEntryAsksBeforeDroppingTheInput) {
    RecordingMessages msgs;
    msgs.answers = {false, true};
    TFRM_WK_USN_NyukinKeshikomiFrame f;
    LoadNyukinFebruary(f);
    bool keptAfterNo = false, closedAfterYes = false;
    QString typedAfterNo;
    test::WhenModal([&](QWidget* w) {
        auto* e = qobject_cast<TNYUKIN_Input2Form*>(w);
        ASSERT_NE(e, nullptr);
        test::RunUntil([&] { return Scalar(kOwnNyukinRows) == "1"; });
        e->Gr1->SetCells(6, 1, "500");
        PressInNyukinEntry(e, Qt::Key_Escape);
        keptAfterNo = e->isVisible();
        typedAfterNo = e->Gr1->Cells(6, 1);
        PressInNyukinEntry(e, Qt::Key_Escape);
        closedAfterYes = !e->isVisible();
    });
    f.StringGrid1->SetRow(1);
    f.Update_SpeedButtonClick();
    EXPECT_TRUE(keptAfterNo);
    EXPECT_EQ(typedAfterNo, "500");
    EXPECT_TRUE(closedAfterYes);
    EXPECT_EQ(msgs.questions, (QStringList{kMsgCancelEdit, kMsgCancelEdit}));
    EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_KINGAKU from SEIKYU where SEI_ID = %1").arg(a)), "0");
    EXPECT_EQ(Scalar(kOwnNyukinRows), "0");
}

// The entry opens with the focus in the grid on the first invoice's receipt
// date; Tab from the title bar goes to the grid, past the three totals.
TEST_F(NyukinScreensTest, EntryOpensInTheGridAndTabPassesTheTotals) {
    RecordingMessages msgs;
    TFRM_WK_USN_NyukinKeshikomiFrame f;
    LoadNyukinFebruary(f);
    QWidget* focusAtOpen = nullptr;
    QWidget* afterTab = nullptr;
    int col = -1, row = -1;
    bool totalsTabStops = true;
    TNYUKIN_Input2Form* entry = nullptr;
    test::WhenModal([&](QWidget* w) {
        auto* e = qobject_cast<TNYUKIN_Input2Form*>(w);
        ASSERT_NE(e, nullptr);
        entry = e;
        test::RunUntil([&] { return Scalar(kOwnNyukinRows) == "1"; });
        focusAtOpen = QApplication::focusWidget();
        col = e->Gr1->Col();
        row = e->Gr1->Row();
        totalsTabStops = false;
        for (QWidget* t : {static_cast<QWidget*>(e->Edit1), static_cast<QWidget*>(e->Edit2),
                           static_cast<QWidget*>(e->Edit3)})
            totalsTabStops = totalsTabStops || (t->focusPolicy() & Qt::TabFocus);
        e->Cancel_SpeedButton->setFocus();
        QTest::keyClick(e->Cancel_SpeedButton, Qt::Key_Tab);
        afterTab = QApplication::focusWidget();
        e->Cancel_SpeedButton->click();
    });
    f.StringGrid1->SetRow(1);
    f.Update_SpeedButtonClick();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(focusAtOpen, static_cast<QWidget*>(entry->Gr1));
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 1);
    EXPECT_FALSE(totalsTabStops);
    EXPECT_EQ(afterTab, static_cast<QWidget*>(entry->Gr1));
    test::FlushDeletes();
}

// Enter on a receipt date, picked or typed, shows the date button and opens
// nothing (the button was the dialog's default: Enter opened the date
// picker at once); Space on the focused button opens the picker, whose date
// goes into the cell.
TEST_F(NyukinScreensTest, EnterOnTheReceiptDateOnlyShowsTheDateButton) {
    RecordingMessages msgs;
    TFRM_WK_USN_NyukinKeshikomiFrame f;
    LoadNyukinFebruary(f);
    const struct {
        const char* how;
        int col;
        const char* typed;
        Qt::Key key;
        bool buttonShown;
        const char* date;  // the receipt date of the row afterwards
    } cases[] = {
        {"Enter on the receipt date", 2, "", Qt::Key_Return, true, ""},
        {"keypad Enter on the receipt date", 2, "", Qt::Key_Enter, true, ""},
        {"Enter after a typed receipt date", 2, "2024/02/06", Qt::Key_Return, true, "2024/02/06"},
        {"Enter on the amount", 6, "", Qt::Key_Return, false, "2024/02/06"},
    };
    QStringList seen, opened;
    QString picked;
    bool defaultButton = true;
    test::WhenModal([&](QWidget* w) {
        auto* e = qobject_cast<TNYUKIN_Input2Form*>(w);
        ASSERT_NE(e, nullptr);
        test::RunUntil([&] { return Scalar(kOwnNyukinRows) == "1"; });
        defaultButton = e->Grid_BitBtn->isDefault() || e->Grid_BitBtn->autoDefault();
        for (const auto& c : cases) {
            e->Gr1->setFocus(Qt::TabFocusReason);
            e->Gr1->SetRow(1);
            e->Gr1->SetCol(c.col);
            // A window opened by the key is noted and closed.
            QPointer<QTimer> watch = test::WhenNewModal([&](QWidget* m) {
                opened << m->metaObject()->className();
                m->close();
            });
            for (const QChar ch : QString::fromUtf8(c.typed))
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), c.key);
            QCoreApplication::processEvents();
            delete watch.data();
            seen << QString("%1: %2 %3 %4")
                        .arg(c.how)
                        .arg(e->Grid_BitBtn->isVisible() ? "button" : "no button")
                        .arg(e->Gr1->Cells(2, 1))
                        .arg(QApplication::focusWidget() == e->Gr1 ? "grid" : "elsewhere");
        }
        e->Gr1->SetCol(2);
        e->Grid_BitBtn->setFocus(Qt::TabFocusReason);
        test::WhenNewModal([&](QWidget* m) {
            auto* p = qobject_cast<TY_DateGetForm*>(m);
            ASSERT_NE(p, nullptr);
            p->MonthCalendar1->setSelectedDate(QDate(2024, 2, 7));
            p->Button1->click();  // 設定
        });
        QTest::keyClick(e->Grid_BitBtn, Qt::Key_Space);
        picked = e->Gr1->Cells(2, 1);
        e->Cancel_SpeedButton->click();
    });
    f.StringGrid1->SetRow(1);
    f.Update_SpeedButtonClick();
    EXPECT_FALSE(defaultButton);
    QStringList expected;
    for (const auto& c : cases)
        expected << QString("%1: %2 %3 grid").arg(c.how).arg(c.buttonShown ? "button" : "no button").arg(c.date);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(opened, QStringList{});
    EXPECT_EQ(picked, "2024/02/07");
    test::FlushDeletes();
}

// Typing a customer name in either list reloads as the keys come, and every
// key lands in the name box; the reload button still puts the focus on the
// year, and a delayed reload does not take the focus out of the name box.
TEST_F(NyukinScreensTest, NameTypedInTheListsStaysInTheNameBox) {
    RecordingMessages msgs;
    TFRM_WK_USN_NyukinYoteiFrame yotei;
    TFRM_WK_USN_NyukinKeshikomiFrame keshi;
    struct Case {
        const char* name;
        TNyukinListFrame* f;
        QComboBox* year;
        int nameCol;
    };
    const Case cases[] = {
        {"expected receipts", &yotei, yotei.WkYY_ComboBox, 0},
        {"matching", &keshi, keshi.WkYY_ComboBox, 3},
    };
    yotei.FormFieldClear();
    SetMonth(yotei.WkYY_ComboBox, yotei.WkMM_ComboBox, "2024", "2");
    LoadNyukinFebruary(keshi);
    keshi.CheckBox2->setChecked(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.f->resize(1300, 500);
        c.f->show();
        c.f->activateWindow();
        QApplication::setActiveWindow(c.f);
        test::RunUntil([&] { return c.f->isActiveWindow(); });
        c.f->CM_NAME_Edit->setFocus();
        c.f->ListReload();  // the month's reload has run
        c.f->CM_NAME_Edit->setFocus();
        // Each character as the input method commits it.
        for (const QString key : {QString("川"), QString("口")}) {
            QInputMethodEvent typed;
            typed.setCommitString(key);
            QApplication::sendEvent(QApplication::focusWidget(), &typed);
            test::RunUntil([&] { return !c.f->ReloadTimer->isActive(); });
        }
        EXPECT_EQ(c.f->CM_NAME_Edit->text(), "川口");
        EXPECT_EQ(c.year->currentText(), "2024");
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(c.f->CM_NAME_Edit));
        EXPECT_TRUE(c.f->SStringGrid->Cells(c.nameCol, 1).endsWith("川口工務店"));
        c.f->Reload_SpeedButton->click();
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(c.year));
        c.f->hide();
    }
    // 請求先 ticked, then straight on to the name box: the reload the tick
    // started does not take the focus from there.
    keshi.show();
    QApplication::setActiveWindow(&keshi);
    test::RunUntil([&] { return keshi.isActiveWindow(); });
    keshi.CheckBox2->click();
    keshi.CM_NAME_Edit->setFocus();
    ASSERT_TRUE(keshi.ReloadTimer->isActive());
    test::RunUntil([&] { return !keshi.ReloadTimer->isActive(); });
    EXPECT_FALSE(keshi.CheckBox2->isChecked());
    EXPECT_EQ(keshi.StringGrid1->RowCount(), 4);  // the name no longer narrows
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(keshi.CM_NAME_Edit));
}

// A condition changed at the keyboard reloads either receipt list, and the
// focus stays where the user is: in the box changed, or in the one Tab
// reached while the reload waited; it no longer goes back to the year, which
// sent the next Tab to the wrong box. The lists start on a month range of
// 2024 (the expected receipts on its first month).
TEST_F(NyukinScreensTest, ConditionChangedAtTheKeyboardKeepsTheFocus) {
    struct Case {
        const char* name;
        bool matching;          // the matching list, else the expected receipts
        const char* from;       // the months at the start
        const char* to;
        const char* box;        // the condition the keys go into
        const char* keys;       // typed over its text; empty: Space
        bool tab;               // Tab pressed before the reload runs
        const char* focus;      // the focus once the list has reloaded
        const char* firstRow;   // the first row's name cell then
        int rows;               // the grid's rows then, titles included
    };
    const Case cases[] = {
        {"expected receipts: month", false, "1", "", "WkMM_ComboBox", "2", false, "WkMM_ComboBox",
         "(02/05) 山田建設", 4},
        {"matching: to-month", true, "1", "1", "WkMM_TO_ComboBox", "2", false, "WkMM_TO_ComboBox",
         "(2024/02/05) 山田建設", 4},
        {"matching: from-month, then Tab", true, "3", "2", "WkMM_ComboBox", "2", true, "WkYY_TO_ComboBox",
         "(2024/02/05) 山田建設", 4},
        {"matching: to-month, then Tab", true, "1", "1", "WkMM_TO_ComboBox", "2", true, "CheckBox2",
         "(2024/02/05) 山田建設", 4},
        {"matching: 工事明細表示", true, "2", "2", "CheckBox1", "", false, "CheckBox1", "(2024/02/05) 山田建設", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessages msgs;
        std::unique_ptr<TNyukinListFrame> f;
        if (c.matching) {
            auto* k = new TFRM_WK_USN_NyukinKeshikomiFrame;
            f.reset(k);
            k->FormFieldClear();
            SetMonth(k->WkYY_ComboBox, k->WkMM_ComboBox, "2024", c.from);
            SetMonth(k->WkYY_TO_ComboBox, k->WkMM_TO_ComboBox, "2024", c.to);
        } else {
            auto* y = new TFRM_WK_USN_NyukinYoteiFrame;
            f.reset(y);
            y->FormFieldClear();
            SetMonth(y->WkYY_ComboBox, y->WkMM_ComboBox, "2024", c.from);
        }
        f->ListReload();
        f->ReloadTimer->stop();
        const int name = c.matching ? 3 : 0;
        f->resize(1300, 500);
        f->show();
        QApplication::setActiveWindow(f.get());
        test::RunUntil([&] { return f->isActiveWindow(); });
        auto* box = f->findChild<QWidget*>(c.box);
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::TabFocusReason);
        if (*c.keys) {
            ASSERT_NE(f->SStringGrid->Cells(name, 1), c.firstRow);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), c.keys);
            ASSERT_TRUE(f->ReloadTimer->isActive());
            if (c.tab) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            test::RunUntil([&] { return !f->ReloadTimer->isActive(); });
        } else {
            QTest::keyClick(box, Qt::Key_Space);
        }
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus ? focus->objectName() : QString(), c.focus);
        EXPECT_EQ(f->SStringGrid->Cells(name, 1), c.firstRow);
        EXPECT_EQ(f->SStringGrid->RowCount(), c.rows);
    }
}

// Tab goes through either receipt list's conditions as they stand, left to
// right, then into the list and round again: the name box and 工事明細表示
// came after the list, and 一覧印刷 of the title bar took Tab without
// showing it.
TEST_F(NyukinScreensTest, TabFollowsTheConditionsOfTheReceiptLists) {
    RecordingMessages msgs;
    TFRM_WK_USN_NyukinYoteiFrame yotei;
    TFRM_WK_USN_NyukinKeshikomiFrame keshi;
    struct Case {
        const char* name;
        TNyukinListFrame* f;
        QStringList stops;  // after the year, press by press
    };
    const Case cases[] = {
        {"expected receipts", &yotei,
         {"WkMM_ComboBox", "CM_NAME_Edit", "CheckBox1", "SStringGrid", "WkYY_ComboBox"}},
        {"matching", &keshi,
         {"WkMM_ComboBox", "WkYY_TO_ComboBox", "WkMM_TO_ComboBox", "CheckBox2", "CM_NAME_Edit", "CheckBox4",
          "SeikyuYYYY_ComboBox", "SeikyuMM_ComboBox", "CheckBox1", "SStringGrid", "WkYY_ComboBox"}},
    };
    yotei.FormFieldClear();
    keshi.FormFieldClear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.f->resize(1300, 500);
        c.f->show();
        QApplication::setActiveWindow(c.f);
        test::RunUntil([&] { return c.f->isActiveWindow(); });
        QStringList walked;
        for (QWidget* w : test::TabStopsFrom(c.f->findChild<QWidget*>("WkYY_ComboBox"), int(c.stops.size())))
            walked << (w ? w->objectName() : QString());
        EXPECT_EQ(walked, c.stops);
        c.f->hide();
    }
}

// The line under the matching list shows the text of a shown cell of the
// current row (the customer), never the hidden customer ID: after a load and
// after the entry opened from a row closes.
TEST_F(NyukinScreensTest, MatchingCellLineShowsTheShownCustomerText) {
    RecordingMessages msgs;
    TFRM_WK_USN_NyukinKeshikomiFrame f;
    f.resize(1300, 500);
    LoadNyukinFebruary(f);
    EXPECT_EQ(f.Edit_GridItem->text(), "(2024/02/05) 山田建設");
    test::WhenModal([&](QWidget* w) {
        auto* e = qobject_cast<TNYUKIN_Input2Form*>(w);
        ASSERT_NE(e, nullptr);
        e->Cancel_SpeedButton->click();
    });
    f.StringGrid1->SetRow(2);
    f.Update_SpeedButtonClick();
    EXPECT_EQ(f.StringGrid1->Row(), 2);
    EXPECT_EQ(f.Edit_GridItem->text(), "(2024/02/26) 川口工務店");
    f.CheckBox1->click();
    EXPECT_EQ(f.Edit_GridItem->text(), "(2024/02/05) 山田建設");
    test::FlushDeletes();
}

namespace {

// Types into the receipt entry where its focus is, as the user does: with
// the input method on, the text is composed and then committed at once;
// without it, key by key.
void TypeInNyukinEntry(QWidget* form, const QString& text, bool inputMethod) {
    auto target = [form] {
        QWidget* w = QApplication::focusWidget();
        return w && form->isAncestorOf(w) ? w : form;
    };
    if (inputMethod) {
        QInputMethodEvent composing(text, {});
        QApplication::sendEvent(target(), &composing);
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(target(), &committed);
        return;
    }
    for (QChar ch : text) QTest::keyClick(target(), ch.toLatin1());
}

}  // namespace

// Receipts typed with the input method on: a date and an amount typed in
// full width are the date and the amount the cells show (the amount counted
// as 0, and F5 asked for a date that was there). The amount cell takes nine
// figures after a minus sign, down to the lower end of the range, and no
// tenth figure.
TEST_F(NyukinScreensTest, ReceiptTypedInFullWidthIsSavedAsShown) {
    struct Case {
        const char* name;
        bool inputMethod;
        QString date, amount;
        QString balance, received;  // the row's 残金 and the total 入金金額 once the amount is left
        QString storedDate, storedAmount;
    };
    const Case cases[] = {
        {"full-width date and amount", true, "２０２６/１２/２６", "１２３４５", "-11245", "12,345", "2026/12/26",
         "12345"},
        {"full-width slashes and minus", true, "２０２６／１２／２６", "－９９９９９９９９８", "1000001098",
         "-999,999,998", "2026/12/26", "-999999998"},
        {"the lower end of the range typed", false, "2026/12/25", "-999999998", "1000001098", "-999,999,998",
         "2026/12/25", "-999999998"},
        {"a tenth figure refused", false, "2026/12/24", "1234567890", "-123455689", "123,456,789", "2026/12/24",
         "123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessages msgs;
        TFRM_WK_USN_NyukinKeshikomiFrame f;
        LoadNyukinFebruary(f);
        QString balance, received;
        int dateCol = -1;
        test::WhenModal([&](QWidget* w) {
            auto* e = qobject_cast<TNYUKIN_Input2Form*>(w);
            ASSERT_NE(e, nullptr);
            test::RunUntil([&] { return Scalar(kOwnNyukinRows) == "1"; });
            dateCol = e->Gr1->Col();  // the entry opens on the first receipt date
            TypeInNyukinEntry(e, c.date, c.inputMethod);
            e->Gr1->SetCol(6);  // 入金金額
            TypeInNyukinEntry(e, c.amount, c.inputMethod);
            PressInNyukinEntry(e, Qt::Key_Tab);
            balance = e->Gr1->Cells(7, 1);
            received = e->Edit2->text();
            SaveNyukinEntryOrClose(e);
        });
        f.StringGrid1->SetRow(1);
        f.Update_SpeedButtonClick();
        EXPECT_EQ(dateCol, 2);
        EXPECT_EQ(balance, c.balance);
        EXPECT_EQ(received, c.received);
        EXPECT_EQ(msgs.messages, QStringList());
        EXPECT_EQ(msgs.notices, QStringList{"保存しました。"});
        EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_YMD from SEIKYU where SEI_ID = %1").arg(a)), c.storedDate);
        EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_KINGAKU from SEIKYU where SEI_ID = %1").arg(a)), c.storedAmount);
        test::FlushDeletes();
    }
}

// Keyboard only: Tab and Shift+Tab step through the cells the user enters
// (the tick, the receipt date, the amount, the memo) and commit the cell
// left. Tab from the date went to the grey invoice code, where the amount
// typed next went nowhere but into a search that moved the entry to
// another invoice's row.
TEST_F(NyukinScreensTest, TabStepsThroughTheReceiptCells) {
    struct Step {
        const char* name;
        QString typed;    // typed first, key by key (empty: nothing)
        Qt::Key key;      // then pressed (Key_unknown: none)
        int col, row;     // the current cell afterwards
    };
    const Step steps[] = {
        {"date, Tab to the amount", "2024/02/06", Qt::Key_Tab, 6, 1},
        {"amount, Tab to the memo", "2000", Qt::Key_Tab, 9, 1},
        {"Shift+Tab back to the amount", "", Qt::Key_Backtab, 6, 1},
        {"Shift+Tab back to the date", "", Qt::Key_Backtab, 2, 1},
        {"Shift+Tab back to the tick", "", Qt::Key_Backtab, 1, 1},
        {"Tab to the date, Tab to the amount, Tab to the memo", "", Qt::Key_Tab, 2, 1},
        {"", "", Qt::Key_Tab, 6, 1},
        {"", "", Qt::Key_Tab, 9, 1},
        {"memo, Tab to the next invoice's tick", "paid", Qt::Key_Tab, 1, 2},
        {"Shift+Tab back to the memo above", "", Qt::Key_Backtab, 9, 1},
        {"Tab, Tab to the next invoice's date", "", Qt::Key_Tab, 1, 2},
        {"", "", Qt::Key_Tab, 2, 2},
        {"figures typed on a grey cell stay in its row", "", Qt::Key_Right, 3, 2},
        {"", "2024", Qt::Key_unknown, 3, 2},
    };
    RecordingMessages msgs;
    TFRM_WK_USN_NyukinKeshikomiFrame f;
    LoadNyukinFebruary(f);
    std::vector<std::pair<int, int>> cells;
    QString date, amount, balance, received, memo, nextDate, nextAmount;
    test::WhenModal([&](QWidget* w) {
        auto* e = qobject_cast<TNYUKIN_Input2Form*>(w);
        ASSERT_NE(e, nullptr);
        test::RunUntil([&] { return Scalar(kOwnNyukinRows) == "1"; });
        for (const Step& s : steps) {
            for (QChar ch : s.typed) {
                QWidget* at = QApplication::focusWidget();
                QTest::keyClicks(at && e->isAncestorOf(at) ? at : e, QString(ch));
            }
            if (s.key != Qt::Key_unknown) PressInNyukinEntry(e, s.key);
            cells.emplace_back(e->Gr1->Col(), e->Gr1->Row());
        }
        date = e->Gr1->Cells(2, 1);
        amount = e->Gr1->Cells(6, 1);
        balance = e->Gr1->Cells(7, 1);
        memo = e->Gr1->Cells(9, 1);
        received = e->Edit2->text();
        nextDate = e->Gr1->Cells(2, 2);
        nextAmount = e->Gr1->Cells(6, 2);
        SaveNyukinEntryOrClose(e);
    });
    f.StringGrid1->SetRow(1);
    f.Update_SpeedButtonClick();
    ASSERT_EQ(cells.size(), std::size(steps));
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(steps[i].name);
        EXPECT_EQ(cells[i], std::make_pair(steps[i].col, steps[i].row)) << "step " << i;
    }
    EXPECT_EQ(date, "2024/02/06");
    EXPECT_EQ(amount, "2000");
    EXPECT_EQ(balance, "-900");
    EXPECT_EQ(received, "2,000");
    EXPECT_EQ(memo, "paid");
    EXPECT_EQ(nextDate, "");
    EXPECT_EQ(nextAmount, "0");
    EXPECT_EQ(msgs.messages, QStringList());
    EXPECT_EQ(msgs.notices, QStringList{"保存しました。"});
    EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_YMD from SEIKYU where SEI_ID = %1").arg(a)), "2024/02/06");
    EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_KINGAKU from SEIKYU where SEI_ID = %1").arg(a)), "2000");
    EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_MEMO from SEIKYU where SEI_ID = %1").arg(a)), "paid");
    test::FlushDeletes();
}

// A receipt date typed as eight figures, as every date box takes it, reads
// as that date once its cell is left ("20261216" stayed as typed and the
// save asked for a date); figures that make no date, or not eight of them,
// stay as typed and the save still asks for the date.
TEST_F(NyukinScreensTest, ReceiptDateTypedAsEightFiguresIsThatDate) {
    struct Case {
        const char* name;
        bool inputMethod;
        QString typed, shown;
        QStringList messages;
        QString storedAmount;
    };
    const Case cases[] = {
        {"eight figures", false, "20261216", "2026/12/16", {}, "1100"},
        {"eight full-width figures", true, "２０２６１２１６", "2026/12/16", {}, "1100"},
        {"no such day", false, "20260230", "20260230", {"入金日を入力してください。"}, "0"},
        {"seven figures", false, "2026121", "2026121", {"入金日を入力してください。"}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QString("update SEIKYU set SEI_NYUKIN_YMD = null, SEI_NYUKIN_KINGAKU = 0 where SEI_ID = %1").arg(a));
        RecordingMessages msgs;
        TFRM_WK_USN_NyukinKeshikomiFrame f;
        LoadNyukinFebruary(f);
        QString shown = "(not opened)";
        test::WhenModal([&](QWidget* w) {
            auto* e = qobject_cast<TNYUKIN_Input2Form*>(w);
            ASSERT_NE(e, nullptr);
            test::RunUntil([&] { return Scalar(kOwnNyukinRows) == "1"; });
            TypeInNyukinEntry(e, c.typed, c.inputMethod);
            PressInNyukinEntry(e, Qt::Key_Tab);
            shown = e->Gr1->Cells(2, 1);
            e->Gr1->SetCol(6);  // 入金金額
            TypeInNyukinEntry(e, "1100", false);
            PressInNyukinEntry(e, Qt::Key_Tab);
            SaveNyukinEntryOrClose(e);
        });
        f.StringGrid1->SetRow(1);
        f.Update_SpeedButtonClick();
        EXPECT_EQ(shown.toStdString(), c.shown.toStdString());
        EXPECT_EQ(msgs.messages.join(" / ").toStdString(), c.messages.join(" / ").toStdString());
        EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_KINGAKU from SEIKYU where SEI_ID = %1").arg(a)).toStdString(),
                  c.storedAmount.toStdString());
        if (c.messages.isEmpty())
            EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_YMD from SEIKYU where SEI_ID = %1").arg(a)).toStdString(),
                      "2026/12/16");
        test::FlushDeletes();
    }
}

// Ctrl+Enter on 入金日, where the "･･･" is shown, opens the date picker as a
// click on the button does, also while the date is being typed (the picker
// starts at the typed date) and with Enter of the keypad; the picked date
// goes into the row. On a cell without the button it opens nothing.
TEST_F(NyukinScreensTest, CtrlEnterOnTheReceiptDateOpensItsPicker) {
    const struct {
        const char* name;
        int col;
        const char* typed;  // typed into the open cell editor first; empty: none
        Qt::KeyboardModifiers modifiers;
        bool picker;
        const char* pickerStart;  // the date the picker shows first
        const char* cell;         // the cell afterwards
    } cases[] = {
        {"on the date", 2, "", Qt::ControlModifier, true, "2024/02/05", "2024/02/07"},
        {"typing the date", 2, "2024/02/03", Qt::ControlModifier, true, "2024/02/03", "2024/02/07"},
        {"keypad Enter", 2, "", Qt::ControlModifier | Qt::KeypadModifier, true, "2024/02/05", "2024/02/07"},
        {"on the amount", 6, "", Qt::ControlModifier, false, "", "2024/02/05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessages msgs;
        auto* e = OpenEntryOfCustomer1();
        ASSERT_EQ(e->Gr1->RowCount(), 3);
        e->activateWindow();
        e->Gr1->setFocus();
        ClickTick(e, 1);  // the date of the tick: 2024/02/05
        e->Gr1->SetRow(1);
        e->Gr1->SetCol(c.col);
        QCoreApplication::processEvents();
        EXPECT_EQ(e->Grid_BitBtn->isVisible(), c.picker);
        QWidget* keys = e->Gr1;
        if (*c.typed) {
            e->Gr1->edit(e->Gr1->currentIndex());
            QCoreApplication::processEvents();
            auto* ed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(ed, nullptr);
            ed->selectAll();
            QTest::keyClicks(ed, c.typed);
            keys = ed;
        }
        QString start;
        bool opened = false;
        // Whatever opens is answered: 2024/02/07 set.
        QTimer::singleShot(0, [&] {
            if (auto* p = qobject_cast<TY_DateGetForm*>(QApplication::activeModalWidget())) {
                opened = true;
                start = p->MonthCalendar1->selectedDate().toString("yyyy/MM/dd");
                test::ScreenShot(QStringLiteral("receipt_date_ctrl_enter_%1").arg(c.col * 10 + (*c.typed ? 1 : 0)));
                p->MonthCalendar1->setSelectedDate(QDate(2024, 2, 7));
                p->Button1->click();
            }
        });
        QTest::keyClick(keys, Qt::Key_Enter, c.modifiers);
        QCoreApplication::processEvents();
        EXPECT_EQ(opened, c.picker);
        EXPECT_EQ(start.toStdString(), c.pickerStart);
        EXPECT_EQ(e->Gr1->Cells(2, 1).toStdString(), c.cell);
        EXPECT_EQ(QApplication::activeModalWidget(), e);  // no picker left open
        e->Cancel_SpeedButtonClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace {

const char* const kGeneralErrorText = "エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。";

// Whether a line edit shows its whole text: the text, centred, ends where
// the cursor stands after it was set, and begins inside the box (a box too
// narrow scrolls it so that its end shows and its first figures do not).
bool ShowsWholeText(QLineEdit* e) {
    e->grab();  // laid out and painted: the scroll position is set
    const int end = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    return end - e->fontMetrics().horizontalAdvance(e->text()) >= 0 && end <= e->width();
}

}  // namespace

// A load that fails on the database (a customer's two invoices due on one
// day whose sum is past what an amount holds) says so and leaves neither
// the rows nor the totals of the month shown before: the expected receipts
// and the matching list kept December's rows and "入金予定額合計:
// 1,594,375,874 円" under January, and 一覧印刷 printed them headed
// "入金予定年月:2027年1月". Now the list is empty, and neither the print nor
// "抽出" has anything to give until a load reads again.
TEST_F(NyukinScreensTest, FailedLoadLeavesNoRowsOrTotalsUnderTheNewMonth) {
    Due(1, 0, "202611", "1594375874", test::Ymd(2026, 12, 25));
    Due(2, 0, "202612", "921801357875187", test::Ymd(2027, 1, 25));
    Due(2, 0, "202612", "1100000000000", test::Ymd(2027, 1, 25));
    struct Case {
        const char* name;
        bool matching, detail;
    };
    const Case cases[] = {
        {"expected receipts", false, false},
        {"expected receipts with jobs", false, true},
        {"matching", true, false},
        {"matching with jobs", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TFRM_WK_USN_NyukinYoteiFrame> yotei;
        std::unique_ptr<TFRM_WK_USN_NyukinKeshikomiFrame> keshi;
        TListFrame* f = nullptr;
        QComboBox *year, *month;
        int amountCol;
        if (c.matching) {
            keshi = std::make_unique<TFRM_WK_USN_NyukinKeshikomiFrame>();
            keshi->FormFieldClear();
            SetMonth(keshi->WkYY_TO_ComboBox, keshi->WkMM_TO_ComboBox, "2026", "12");
            year = keshi->WkYY_ComboBox;
            month = keshi->WkMM_ComboBox;
            f = keshi.get();
            amountCol = 4;
        } else {
            yotei = std::make_unique<TFRM_WK_USN_NyukinYoteiFrame>();
            yotei->FormFieldClear();
            year = yotei->WkYY_ComboBox;
            month = yotei->WkMM_ComboBox;
            f = yotei.get();
            amountCol = 5;
        }
        f->resize(1300, 500);
        f->show();
        SetMonth(year, month, "2026", "12");
        if (c.detail) f->findChild<QCheckBox*>("CheckBox1")->click();
        else f->Reload_SpeedButton->click();
        ASSERT_TRUE(f->HasData);
        ASSERT_EQ(f->SStringGrid->Cells(amountCol, 1), "1594375874");
        if (yotei) ASSERT_EQ(yotei->Label_TTLKIN->text(), "入金予定額合計： 1,594,375,874 円");

        test::ModalsSeen seen;
        // The month changed as the user does: the list reloads once the typing pauses.
        if (c.matching) {
            SetMonth(keshi->WkYY_TO_ComboBox, keshi->WkMM_TO_ComboBox, "2027", "1");
        } else {
            SetMonth(year, month, "2027", "1");
        }
        test::RunUntil([&] { return !seen.told.isEmpty(); });
        test::RunUntil([&] { return QApplication::activeModalWidget() == nullptr; });
        EXPECT_EQ(seen.told, QStringList{QString::fromUtf8(kGeneralErrorText)});
        EXPECT_FALSE(f->HasData);
        EXPECT_EQ(f->SStringGrid->RowCount(), 2);
        for (int col = 0; col < f->SStringGrid->ColCount(); ++col) EXPECT_EQ(f->SStringGrid->Cells(col, 1), "") << col;
        EXPECT_EQ(f->Edit_GridItem->text(), "");
        if (yotei) {
            EXPECT_EQ(yotei->Label_TTLKIN->text(), "入金予定額合計： ");
            EXPECT_EQ(yotei->WkMM_ComboBox->currentText(), "1");
            yotei->List_SpeedButton->click();  // nothing to print
        }
        const int asked = test::SaveDialogsAsked([&] { f->CSV_SpeedButton->click(); });  // nothing to write
        EXPECT_EQ(asked, 0);
        if (keshi) keshi->Update_SpeedButtonClick();  // no receipt entry
        test::RunFor(50);
        EXPECT_EQ(seen.printed, QStringList());
        EXPECT_EQ(seen.opened, QStringList());
        EXPECT_EQ(seen.told.size(), 1);
        test::FlushDeletes();
    }
}

// Only the total past what an amount holds: the rows are shown, and the
// totals read 桁オーバー as the invoice list's footer does (the whole load
// failed with "エラーが発生しました。…"). The list print prints them so: an
// overflowing band total was printed as 0.
TEST_F(NyukinScreensTest, TotalsPastTheRangeShowTheRowsAndReadOverflow) {
    struct Case {
        const char* name;
        DateTime second;     // 川口工務店's due date
        const char* band5;   // the total row's "21日～25日"
        const char* band6;   // and "26日～末日"
        QStringList printed; // amounts the list print shows
    };
    const Case cases[] = {
        {"two bands", test::Ymd(2027, 1, 31), "921801357875187", "1100000000000",
         {"921,801,357,875,187", "1,100,000,000,000"}},
        {"one band", test::Ymd(2027, 1, 21), "桁オーバー", "0", {"921,801,357,875,187", "1,100,000,000,000", "桁オーバー"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("delete from SEIKYU");
        Due(1, 0, "202612", "921801357875187", test::Ymd(2027, 1, 25));
        Due(2, 0, "202612", "1100000000000", c.second);
        test::ModalsSeen seen;

        TFRM_WK_USN_NyukinYoteiFrame f;
        f.resize(1300, 500);
        f.FormFieldClear();
        SetMonth(f.WkYY_ComboBox, f.WkMM_ComboBox, "2027", "1");
        f.Reload_SpeedButton->click();
        EXPECT_EQ(seen.told, QStringList());
        ASSERT_TRUE(f.HasData);
        ASSERT_EQ(f.StringGrid1->RowCount(), 4);
        EXPECT_EQ(f.StringGrid1->Cells(0, 3), "　　計");
        EXPECT_EQ(f.StringGrid1->Cells(5, 3), QString::fromUtf8(c.band5));
        EXPECT_EQ(f.StringGrid1->Cells(6, 3), QString::fromUtf8(c.band6));
        EXPECT_EQ(f.Label_TTLKIN->text(), "入金予定額合計： 桁オーバー");
        f.List_SpeedButton->click();
        EXPECT_TRUE(seen.printed.contains("入金予定年月：2027年1月")) << seen.printed.join('|').toStdString();
        EXPECT_TRUE(seen.printed.contains("入金予定額合計： 桁オーバー")) << seen.printed.join('|').toStdString();
        for (const QString& amount : c.printed)
            EXPECT_TRUE(seen.printed.contains(amount))
                << amount.toStdString() << ": " << seen.printed.join('|').toStdString();

        TFRM_WK_USN_NyukinKeshikomiFrame k;
        k.resize(1300, 500);
        k.FormFieldClear();
        SetMonth(k.WkYY_ComboBox, k.WkMM_ComboBox, "2026", "12");
        SetMonth(k.WkYY_TO_ComboBox, k.WkMM_TO_ComboBox, "2027", "1");
        k.Reload_SpeedButton->click();
        EXPECT_EQ(seen.told, QStringList());
        ASSERT_TRUE(k.HasData);
        ASSERT_EQ(k.StringGrid1->RowCount(), 4);
        QStringList billed{k.StringGrid1->Cells(4, 1), k.StringGrid1->Cells(4, 2)};
        billed.sort();
        EXPECT_EQ(billed, (QStringList{"1100000000000", "921801357875187"}));
        EXPECT_EQ(k.StringGrid1->Cells(4, 3), "桁オーバー");
        EXPECT_EQ(k.StringGrid1->Cells(5, 3), "0");
        EXPECT_EQ(k.StringGrid1->Cells(6, 3), "桁オーバー");
        test::FlushDeletes();
    }
}

// A receipt of a billion yen or more (ticking 消込 takes the billed amount)
// was refused on F5 with "入金金額は -999,999,998 ～ 999,999,998 …" although
// the receipt column holds it: now any amount the column holds is stored,
// and one beyond it is refused with the column's range, nothing written.
// The totals above the grid show every figure whole: a sum of fifteen
// figures read "21,801,357,875,187" in a box too narrow for it.
TEST_F(NyukinScreensTest, ReceiptsOfTenFiguresAndMoreAreStoredOrRefusedWhole) {
    const int big = Due(1, 0, "202612", "1357899525", test::Ymd(2027, 1, 25));
    const int huge = Due(2, 0, "202612", "921801357875187", test::Ymd(2027, 1, 31));
    struct Case {
        const char* name;
        int row;  // in the matching list
        int id;
        const char* total;  // 合計金額 of 請求金額, and of 入金金額 once ticked
        QStringList told, notices;
        const char* stored;  // SEI_NYUKIN_KINGAKU || SEI_NYUKIN_KESHIKOMI_IKBN afterwards
    };
    const Case cases[] = {
        {"ten figures", 1, big, "1,357,899,525", {}, {"保存しました。"}, "1357899525 1"},
        {"beyond the column", 2, huge, "921,801,357,875,187",
         {"入金金額は -2,147,483,648 ～ 2,147,483,647 の円単位（小数なし）で入力してください。"}, {}, "0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFRM_WK_USN_NyukinKeshikomiFrame f;
        f.resize(1300, 500);
        f.FormFieldClear();
        SetMonth(f.WkYY_ComboBox, f.WkMM_ComboBox, "2027", "1");
        SetMonth(f.WkYY_TO_ComboBox, f.WkMM_TO_ComboBox, "2027", "1");
        f.ListReload();
        ASSERT_EQ(f.StringGrid1->RowCount(), 4);

        test::ProgramMessageBoxes boxes;
        QStringList told, notices;
        QString billed, received, balance;
        bool billedWhole = false, receivedWhole = false, closed = false;
        test::WhenModalIs<TNYUKIN_Input2Form>([&](TNYUKIN_Input2Form* e) {
            test::AnswerModals answer([&](QWidget* w) {
                if (w == e) return;  // the entry itself, modal already
                auto* m = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(m, nullptr) << w->metaObject()->className();
                if (m->standardButtons() == QMessageBox::NoButton) {
                    notices << m->text();  // the notice that closes itself
                    m->done(0);
                } else {
                    told << m->text();
                    m->accept();
                }
            });
            test::RunUntil([&] { return Scalar(kOwnNyukinRows) == "1"; });
            test::ScreenShot(QStringLiteral("receipt_entry_totals_%1").arg(c.row));
            billed = e->Edit1->text();
            billedWhole = ShowsWholeText(e->Edit1);
            ClickTick(e, 1);
            received = e->Edit2->text();
            balance = e->Edit3->text();
            receivedWhole = ShowsWholeText(e->Edit2);
            PressInNyukinEntry(e, Qt::Key_F5);
            test::RunUntil([&] { return !e->isVisible() || !told.isEmpty(); });
            closed = !e->isVisible();
            if (!closed) {
                e->Cancel_SpeedButton->hide();  // closed without its question
                e->close();
            }
        });
        f.StringGrid1->SetRow(c.row);
        f.Update_SpeedButtonClick();
        EXPECT_EQ(billed, QString::fromUtf8(c.total));
        EXPECT_EQ(received, QString::fromUtf8(c.total));
        EXPECT_EQ(balance, "0");
        EXPECT_TRUE(billedWhole);
        EXPECT_TRUE(receivedWhole);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(closed, c.told.isEmpty());
        EXPECT_EQ(Scalar(QString("select SEI_NYUKIN_KINGAKU || ' ' || SEI_NYUKIN_KESHIKOMI_IKBN from SEIKYU"
                                 " where SEI_ID = %1")
                             .arg(c.id)),
                  QString::fromUtf8(c.stored));
        EXPECT_EQ(Scalar(kOwnNyukinRows), "0");
        test::FlushDeletes();
    }
}
