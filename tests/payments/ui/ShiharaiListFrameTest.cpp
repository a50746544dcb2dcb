#include "core/Messages.h"
#include "core/X_HAITA_Hanyo.h"
#include "payments/ShiharaiWork.h"
#include "payments/ui/FRM_WK_SS_ShiharaiMain_SupplierFrame.h"
#include "printing/PrevSub.h"
#include "printing/ui/Print_Tak_Dlg.h"
#include "printing/ui/TplPrevForm1.h"
#include "tests/support/TabStops.h"
#include "tests/core/OtherMachine.h"
#include "tests/payments/PaymentFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/PrintPageTexts.h"
#include "tests/support/ModalsSeen.h"
#include "tests/support/PutText.h"
#include "tests/support/SlipLookupAnswers.h"
#include "core/ui/TListFrame.h"
#include "core/ui/Y_DateGet.h"
#include "core/ui/Y_Denpyo_GetForm.h"
#include "payments/ui/SHIHARAI_Input.h"
#include "core/VTFunc.h"
#include "platform/TextCodec.h"
#include "platform/ui/StringGrid.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <vector>

using namespace dovra;

namespace {

class ShiharaiListFrameTest : public test::PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        MyPCName = "PC-A";
        a = NewNotice(12, "202405");
        b = NewNotice(13, "202405");
        NewNotice(13, "202406");
        Exec(QString("update SHIHARAI set SHR_SHIHARAI_KINGAKU = 1500 where SHR_ID = %1").arg(a));
        Exec(QString("update SHIHARAI set SHR_SHIHARAI_KINGAKU = 2500, SHR_CLOSE_IKBN = 1 where SHR_ID = %1").arg(b));
    }
    void Open(TFRM_WK_SS_ShiharaiMain_SupplierFrame& f) {
        f.FormFieldClear();
        f.SHR_SHIHARAIYM_ComboBox1->setCurrentText("2024");
        f.SHR_SHIHARAIYM_ComboBox2->setCurrentText("5");
        f.DataReadSet_SHIHARAI();
    }
    QStringList Col(TFRM_WK_SS_ShiharaiMain_SupplierFrame& f, int col) {
        QStringList out;
        for (int r = 1; r < f.SStringGrid->RowCount(); ++r) out << f.SStringGrid->Cells(col, r);
        return out;
    }
    int a = 0, b = 0;
};

}  // namespace

TEST_F(ShiharaiListFrameTest, LoadsTheMonthWithFooterAndFilters) {
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    Open(f);
    EXPECT_EQ(Col(f, 7), (QStringList{"佐藤工業", "鈴木電設"}));
    EXPECT_EQ(f.Label_TTLKIN->text(), "支払金額合計：  4,000 円");
    f.kigo_ComboBox->setCurrentText("以降");
    f.DataReadSet_SHIHARAI();
    EXPECT_EQ(Col(f, 7).size(), 3);
    f.NAME_Edit->setText("存在しない");
    f.DataReadSet_SHIHARAI();
    EXPECT_EQ(Col(f, 7), (QStringList{"データはありません"}));
    EXPECT_FALSE(f.Delete_SpeedButton->isEnabled());
    EXPECT_EQ(f.Label_TTLKIN->text(), "支払金額合計：");
}

// Tab never stops on a button of the title bar: they take no focus, and
// one that did showed no mark of it (Space then printed the list).
TEST_F(ShiharaiListFrameTest, TabSkipsTheTitleBar) {
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    Open(f);
    f.show();
    f.activateWindow();
    for (QWidget* w : test::TabStopsFrom(f.SStringGrid, 20))
        EXPECT_FALSE(w && f.Panel_Title->isAncestorOf(w)) << (w ? w->objectName().toStdString() : "");
}

// A condition typed at the keyboard reloads the list once its pause is over,
// and the focus stays in the box typed into; it went to ＋条件 / －条件, and
// the next Tab went on from there.
TEST_F(ShiharaiListFrameTest, ConditionTypedKeepsTheFocusInItsBox) {
    struct Case {
        const char* name;
        const char* box;
        const char* keys;  // typed over the box's text
        QStringList suppliers;  // the list then
    };
    const Case cases[] = {
        {"month", "SHR_SHIHARAIYM_ComboBox2", "6", {"鈴木電設"}},
        {"supplier (more conditions)", "NAME_Edit", "x", {"データはありません"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
        f.resize(1300, 500);
        Open(f);
        f.show();
        QApplication::setActiveWindow(&f);
        test::RunUntil([&] { return f.isActiveWindow(); });
        if (!f.KensakuAdd_Panel->isVisibleTo(&f)) f.KensakuAdd_Btn->click();
        auto* box = f.findChild<QWidget*>(c.box);
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), c.keys);
        ASSERT_TRUE(f.ReloadTimer->isActive());
        test::RunUntil([&] { return !f.ReloadTimer->isActive(); });
        EXPECT_EQ(Col(f, 7), c.suppliers);
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus ? focus->objectName() : QString(), c.box);
    }
}

// The boxes under ＋条件 as the user fills them: '%', '_' and '\' typed
// into 支払コード, 支払先 or メモ are text the notice must hold ('%' as the
// supplier listed every notice).
TEST_F(ShiharaiListFrameTest, TypedLikeCharactersMatchThemselves) {
    AddWorker(14, "100%工業", "イチ");
    AddWorker(15, "丸_電設", "マル");
    const int c = NewNotice(14, "202405"), d = NewNotice(15, "202405");
    Exec(QString("update SHIHARAI set SHR_MEMO = '50%引き' where SHR_ID = %1").arg(a));
    Exec(QString("update SHIHARAI set SHR_MEMO = 'x_y\\z' where SHR_ID = %1").arg(c));
    Exec(QString("update SHIHARAI set SHR_MEMO = '' where SHR_ID = %1").arg(d));
    struct Case {
        const char* box;
        const char* keys;
        QStringList suppliers;  // the list then
    };
    const Case cases[] = {
        {"NAME_Edit", "%", {"100%工業"}},
        {"NAME_Edit", "_", {"丸_電設"}},
        {"NAME_Edit", "0%工", {"100%工業"}},
        {"SHR_MEMO_Edit", "%", {"佐藤工業"}},
        {"SHR_MEMO_Edit", "_", {"100%工業"}},
        {"SHR_MEMO_Edit", "\\", {"100%工業"}},
        {"SHR_CODE_RENBAN_Edit", "%", {"データはありません"}},
        {"SHR_CODE_RENBAN_Edit", "0002", {"鈴木電設"}},
    };
    for (const Case& x : cases) {
        SCOPED_TRACE(std::string(x.box) + " " + x.keys);
        TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
        f.resize(1300, 500);
        Open(f);
        f.show();
        QApplication::setActiveWindow(&f);
        test::RunUntil([&] { return f.isActiveWindow(); });
        ASSERT_EQ(Col(f, 7).size(), 4);
        f.KensakuAdd_Btn->click();
        auto* box = f.findChild<QLineEdit*>(x.box);
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::TabFocusReason);
        test::PutText(box, test::PutHow::Key, QString::fromUtf8(x.keys), true);
        ASSERT_EQ(box->text(), QString::fromUtf8(x.keys));
        ASSERT_TRUE(f.ReloadTimer->isActive());
        test::RunUntil([&] { return !f.ReloadTimer->isActive(); });
        EXPECT_EQ(Col(f, 7), x.suppliers);
    }
}

// Escape on any control of the open work panel closes it as "×" does (it
// did nothing), and a panel closed at the keyboard leaves the focus on the
// list (none showed, and the next Tab started over at the year).
TEST_F(ShiharaiListFrameTest, EscapeClosesTheWorkPanelAndTheListKeepsTheFocus) {
    RecordingMessages msgs;
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    f.resize(1300, 600);
    f.show();
    Open(f);
    f.activateWindow();
    test::RunUntil([&] { return f.isActiveWindow(); });
    const struct {
        const char* how;
        const char* mode;
        QWidget* at;
        Qt::Key key;
    } cases[] = {
        {"Escape on the run button", "print", f.WK_BitBtn, Qt::Key_Escape},
        {"Escape on the style", "print", f.ComboBox_YOSHIKI_KBN_SHR, Qt::Key_Escape},
        {"Escape on the title", "print", f.Edit_SI_SHIHARAI_TITLE, Qt::Key_Escape},
        {"Escape on the invoice look", "print", f.CheckBoxSeikyu, Qt::Key_Escape},
        {"Escape on the date", "ymdset", f.SHR_PRINT_YMD_MaskEdit, Qt::Key_Escape},
        {"Escape on ×", "shime", f.Wkcancel_BitBtn, Qt::Key_Escape},
        {"Space on ×", "release", f.Wkcancel_BitBtn, Qt::Key_Space},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        f.WorkModeStart(c.mode);
        ASSERT_EQ(f.WorkMode(), c.mode);
        EXPECT_EQ(QApplication::focusWidget(), f.WK_BitBtn);
        c.at->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.at, c.key);
        EXPECT_EQ(f.WorkMode(), "");
        EXPECT_EQ(QApplication::focusWidget(), f.SStringGrid);
        test::RunUntil([&] { return f.Wksyori_Panel->isHidden(); });
        EXPECT_TRUE(f.Wksyori_Panel->isHidden());
        EXPECT_EQ(QApplication::focusWidget(), f.SStringGrid);
    }
    EXPECT_TRUE(msgs.all.isEmpty()) << msgs.all.join('|').toStdString();
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Shiharai_Close'"), "0");
}

TEST_F(ShiharaiListFrameTest, DeleteRemovesOnlyOpenNotices) {
    RecordingMessages msgs;
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    Open(f);
    f.SStringGrid->SetRow(2);  // the closed one
    f.Delete_SpeedButton->click();
    EXPECT_EQ(msgs.messages, (QStringList{"締め処理の終了しているデータは削除できません。"}));
    f.SStringGrid->SetRow(1);
    f.Delete_SpeedButton->click();
    EXPECT_EQ(msgs.questions, (QStringList{"「202405 0001」を削除しますか？"}));
    EXPECT_EQ(Scalar(QString("select count(*) from SHIHARAI where SHR_ID = %1").arg(a)), "0");
    EXPECT_EQ(Col(f, 7), (QStringList{"鈴木電設"}));
}

// The closing run ticks the open notices, holds the list lock while the
// panel is open (a second machine is refused), closes them, and lets go.
TEST_F(ShiharaiListFrameTest, ClosingRunUnderTheListLock) {
    RecordingMessages msgs;
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    Open(f);
    f.WorkModeStart("shime");
    EXPECT_EQ(f.WorkMode(), "shime");
    EXPECT_TRUE(f.Ticked(1));
    EXPECT_FALSE(f.Ticked(2));
    {
        test::OtherMachine other("PC-B");
        test::OtherMachine::Scope on(other);
        QString msg;
        EXPECT_FALSE(ShiharaiCloseLock("1", msg));
    }
    f.WK_BitBtn->click();
    EXPECT_EQ(msgs.messages, (QStringList{"締め処理は正常に処理されました。"}));
    EXPECT_EQ(f.WorkMode(), "");
    EXPECT_EQ(Scalar("select count(*) from SHIHARAI where SHR_CLOSE_IKBN = 1"), "2");
    // The lock goes when the panel has slid out.
    test::RunUntil([&] { return f.Wksyori_Panel->isHidden(); });
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Shiharai_Close'"), "0");

    // release with nothing ticked writes nothing
    f.WorkModeStart("release");
    f.SetTicked(1, false);
    f.SetTicked(2, false);
    f.WK_BitBtn->click();
    EXPECT_EQ(msgs.messages.last(), "対象にチェックを付けてください。");
    f.Wkcancel_BitBtn->click();
    test::RunUntil([&] { return f.Wksyori_Panel->isHidden(); });
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Shiharai_Close'"), "0");
}

// Not a test: a picture of the list with the work panel open.
// "宛名印刷": every row ticked; cancelling the label-position dialog keeps the
// panel open, otherwise the ticked notices' labels (report 3) are previewed
// and the panel closes.
TEST_F(ShiharaiListFrameTest, AddressLabelsOfTheTickedNotices) {
    RecordingMessages msgs;
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    Open(f);
    f.Shiharai_SpeedButton->click();
    ASSERT_FALSE(f.Print_plButton->isHidden());
    f.Tak_SpeedButton->click();
    EXPECT_EQ(f.WK_BitBtn->text(), "宛名印刷");
    EXPECT_TRUE(f.Print_plButton->isHidden());

    // Answers the next modal window of the given class by closing it.
    QString seen;
    auto closeNext = [&](const char* cls) {
        auto* t = new QTimer;
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, [t, cls, &seen] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || !m->inherits(cls)) return;
            seen = cls;
            t->stop();
            t->deleteLater();
            if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            else m->close();
        });
        t->start();
    };
    TPrint_TAK_DlgForm dlg;
    Print_TAK_DlgForm = &dlg;
    PrintReportNo = 0;
    closeNext("dovra::TPrint_TAK_DlgForm");
    f.WK_BitBtn->click();
    Print_TAK_DlgForm = nullptr;
    EXPECT_EQ(seen, "dovra::TPrint_TAK_DlgForm");
    EXPECT_EQ(PrintReportNo, 0);
    EXPECT_TRUE(f.PanelOpen());

    closeNext("dovra::TplPrevForm1");
    f.WK_BitBtn->click();
    EXPECT_EQ(seen, "dovra::TplPrevForm1");
    EXPECT_EQ(PrintReportNo, 3);
    EXPECT_FALSE(f.PanelOpen());
    EXPECT_TRUE(msgs.messages.isEmpty()) << msgs.messages.join("|").toStdString();
}

// "＋条件" shows the code, group, name and memo conditions; "－条件" empties
// and hides them again; "クリア" drops the chosen group.
TEST_F(ShiharaiListFrameTest, ExtraConditionsAndTheGroupClear) {
    Exec("insert into MASTER_SUPPLIER_GROUP (SMG_ID, SMG_NAME, SMG_SORT) values (3, '鳶', 1)");
    Exec("update MASTER_SUPPLIER set SM_SMGID = 3 where SM_ID = 13");
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    Open(f);
    EXPECT_EQ(f.KensakuAdd_Btn->text(), "＋条件");
    EXPECT_FALSE(f.KensakuAdd_Panel->isVisibleTo(&f));
    f.KensakuAdd_Btn->click();
    EXPECT_EQ(f.KensakuAdd_Btn->text(), "－条件");
    ASSERT_TRUE(f.KensakuAdd_Panel->isVisibleTo(&f));
    const int tobi = f.SMG_ComboBox->findText("鳶");
    ASSERT_GE(tobi, 0);
    f.SMG_ComboBox->setCurrentIndex(tobi);
    f.DataReadSet_SHIHARAI();
    EXPECT_EQ(Col(f, 7), (QStringList{"鈴木電設"}));
    f.plButton2->click();
    EXPECT_EQ(f.SMG_ComboBox->currentIndex(), -1);
    EXPECT_EQ(Col(f, 7), (QStringList{"佐藤工業", "鈴木電設"}));
    f.NAME_Edit->setText("佐藤");
    f.DataReadSet_SHIHARAI();
    EXPECT_EQ(Col(f, 7), (QStringList{"佐藤工業"}));
    f.KensakuAdd_Btn->click();
    EXPECT_EQ(f.KensakuAdd_Btn->text(), "＋条件");
    EXPECT_FALSE(f.KensakuAdd_Panel->isVisibleTo(&f));
    EXPECT_EQ(f.NAME_Edit->text(), "");
    EXPECT_EQ(Col(f, 7), (QStringList{"佐藤工業", "鈴木電設"}));
}

// The captions of "〆" and "支払書" follow their groups only: "＋条件" and
// "－条件" close a shown group (its button then reads as closed) and leave
// the captions alone while no group is shown.
TEST_F(ShiharaiListFrameTest, ConditionButtonChangesACaptionOnlyByClosingItsGroup) {
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    Open(f);
    const struct {
        const char* step;
        QToolButton* button;
        const char *shime, *print;  // the captions afterwards
        bool shimeShown, printShown;
    } steps[] = {
        {"＋条件", f.KensakuAdd_Btn, "〆 締め処理", "支払書", false, false},
        {"－条件", f.KensakuAdd_Btn, "〆 締め処理", "支払書", false, false},
        {"支払書", f.Shiharai_SpeedButton, "〆 締め処理", "－ 支払書", false, true},
        {"＋条件 closes the print group", f.KensakuAdd_Btn, "〆 締め処理", "支払書", false, false},
        {"〆", f.Close_SpeedButton, "〆 － 締め作業", "支払書", true, false},
        {"－条件 closes the closing group", f.KensakuAdd_Btn, "〆 締め作業", "支払書", false, false},
        {"＋条件 again", f.KensakuAdd_Btn, "〆 締め作業", "支払書", false, false},
        {"支払書 again", f.Shiharai_SpeedButton, "〆 締め作業", "－ 支払書", false, true},
        {"〆 again", f.Close_SpeedButton, "〆 － 締め作業", "支払書", true, false},
        {"〆 closes its group", f.Close_SpeedButton, "〆 締め作業", "支払書", false, false},
    };
    for (const auto& s : steps) {
        s.button->click();
        EXPECT_EQ(f.Close_SpeedButton->text(), QString::fromUtf8(s.shime)) << s.step;
        EXPECT_EQ(f.Shiharai_SpeedButton->text(), QString::fromUtf8(s.print)) << s.step;
        EXPECT_EQ(!f.Shime_plButton->isHidden(), s.shimeShown) << s.step;
        EXPECT_EQ(!f.Print_plButton->isHidden(), s.printShown) << s.step;
    }
}

// "抽出": the file proposed by the month boxes holds the shown columns only,
// the caption row first, months with 年 and 月, amounts with separators; the
// grid shows its months again afterwards.
TEST_F(ShiharaiListFrameTest, CsvOfTheShownColumns) {
    RecordingMessages msgs;
    QTemporaryDir dir;
    QString proposed;
    auto prev = TListFrame::SetSaveDialogHook([&](const QString& name) {
        proposed = name;
        return dir.filePath("list.csv");
    });
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    Open(f);
    f.CSV_SpeedButton->click();
    TListFrame::SetSaveDialogHook(prev);
    EXPECT_EQ(proposed, "支払一覧_2024年5月.csv");
    QFile file(dir.filePath("list.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = FromCp932(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "\"支払コード\",\"支払年月\",\"締日\",\"支払先\",\"区分\",\"支払金額\",\"締め処理日\",\"処理日\",\"メモ\"");
    EXPECT_EQ(lines[1], "\"202405 0001\",\"2024年05月\",\"末日\",\"佐藤工業\",\"\",\"1,500\",\"\",\"\",\"\"");
    EXPECT_EQ(msgs.notices, (QStringList{"作成しました。"}));
    EXPECT_EQ(f.SStringGrid->Cells(5, 1), "2024/05");
}

// The print panel: the style and title from the company settings, the
// invoice title while 請求書体裁 is ticked; the processing date with its
// date picker; the panel slides in to 45 pixels; the tick column's title
// unticks every row, then ticks them again.
TEST_F(ShiharaiListFrameTest, PrintAndDatePanelsAndTheirTicks) {
    RecordingMessages msgs;
    Exec("update or insert into SYSTEM_INFO (SI_ID, SI_SHIHARAI_TITLE, SI_SEIKYU_TITLE, SI_YOSHIKI_KBN_SHR) "
         "values (1, '支払明細書', '御請求書', 2) matching (SI_ID)");
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    f.resize(1300, 600);
    f.show();
    Open(f);
    f.Shiharai_SpeedButton->click();
    EXPECT_EQ(f.Shiharai_SpeedButton->text(), "－ 支払書");
    f.Print_SpeedButton->click();
    EXPECT_EQ(f.Shiharai_SpeedButton->text(), "支払書");
    EXPECT_EQ(f.WK_BitBtn->text(), "支払書の印刷");
    EXPECT_EQ(f.WK_Label->text(), "✔した行に対して実行します。実行中は他の機能にロックがかかります。");
    EXPECT_EQ(f.Wkcancel_BitBtn->toolTip(), "支払書の印刷をキャンセルします。");
    EXPECT_EQ(f.ComboBox_YOSHIKI_KBN_SHR->currentText(), "縦様式2");
    EXPECT_EQ(f.Edit_SI_SHIHARAI_TITLE->text(), "支払明細書");
    EXPECT_EQ(f.Edit_SI_SHIHARAI_TITLE->cursorPosition(), 0);  // the box shows the title's start
    // A spaced title fits the box whole (the frame and text margins take 10 pixels).
    EXPECT_LE(f.Edit_SI_SHIHARAI_TITLE->fontMetrics().horizontalAdvance(QStringLiteral("支　払　通　知　書")) + 10,
              f.Edit_SI_SHIHARAI_TITLE->width());
    EXPECT_FALSE(f.CheckBoxSeikyu->isChecked());
    f.CheckBoxSeikyu->click();
    EXPECT_EQ(f.Edit_SI_SHIHARAI_TITLE->text(), "御請求書");
    EXPECT_EQ(f.Edit_SI_SHIHARAI_TITLE->cursorPosition(), 0);
    f.CheckBoxSeikyu->click();
    EXPECT_EQ(f.Edit_SI_SHIHARAI_TITLE->text(), "支払明細書");
    EXPECT_FALSE(f.FlowPanel_PrintYmd->isVisibleTo(&f));
    test::RunUntil([&] { return f.Wksyori_Panel->height() == 45 && !f.Timer1->isActive(); });
    EXPECT_EQ(f.Wksyori_Panel->height(), 45);
    EXPECT_FALSE(f.Insert_SpeedButton->isEnabled());
    EXPECT_EQ(QList<bool>({f.Ticked(1), f.Ticked(2)}), (QList<bool>{true, true}));
    f.TickClick(0);
    EXPECT_EQ(QList<bool>({f.Ticked(1), f.Ticked(2)}), (QList<bool>{false, false}));
    f.TickClick(0);
    EXPECT_EQ(QList<bool>({f.Ticked(1), f.Ticked(2)}), (QList<bool>{true, true}));
    // Space on the current row ticks it as a click does.
    f.SStringGrid->SetRow(1);
    QTest::keyClick(f.SStringGrid, Qt::Key_Space);
    EXPECT_EQ(QList<bool>({f.Ticked(1), f.Ticked(2)}), (QList<bool>{false, true}));
    QTest::keyClick(f.SStringGrid, Qt::Key_Space);
    EXPECT_EQ(QList<bool>({f.Ticked(1), f.Ticked(2)}), (QList<bool>{true, true}));
    f.Wkcancel_BitBtn->click();
    test::RunUntil([&] { return f.Wksyori_Panel->isHidden(); });
    EXPECT_TRUE(f.Insert_SpeedButton->isEnabled());

    // 処理日設定: today in the date box, the date picker's choice put in.
    f.Shiharai_SpeedButton->click();
    f.YMD_SpeedButton->click();
    EXPECT_EQ(f.WK_BitBtn->text(), "処理日の設定");
    EXPECT_TRUE(f.FlowPanel_PrintYmd->isVisibleTo(&f));
    EXPECT_FALSE(f.FlowPanel_PrintHyodai->isVisibleTo(&f));
    EXPECT_EQ(f.SHR_PRINT_YMD_MaskEdit->text(), SafeDateToStr(DateTime::today()));
    test::WhenModalIs<TY_DateGetForm>([](TY_DateGetForm* d) {
        d->MonthCalendar1->setSelectedDate(QDate(2024, 6, 3));
        d->Button1->click();
    });
    f.plButton1->click();
    EXPECT_EQ(f.SHR_PRINT_YMD_MaskEdit->text(), "2024/06/03");
    // An impossible date is refused and writes nothing.
    f.SHR_PRINT_YMD_MaskEdit->setText("2024/02/30");
    f.WK_BitBtn->click();
    EXPECT_EQ(msgs.messages, (QStringList{"処理日の入力が不正な値です。"}));
    EXPECT_EQ(Scalar(QString("select count(*) from SHIHARAI where SHR_ID = %1 and SHR_PRINT_YMD > '1900-01-01'").arg(a)),
              "0");
    msgs.messages.clear();
    f.SHR_PRINT_YMD_MaskEdit->setText("2024/06/03");
    // Only the notices without a processing date are ticked; the run sets it.
    f.WK_BitBtn->click();
    EXPECT_EQ(msgs.messages, (QStringList{"処理日設定は正常に処理されました。"}));
    EXPECT_EQ(Scalar(QString("select extract(day from SHR_PRINT_YMD) from SHIHARAI where SHR_ID = %1").arg(a)), "3");
    test::RunUntil([&] { return f.Wksyori_Panel->isHidden(); });
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Shiharai_Close'"), "0");
}

TEST_F(ShiharaiListFrameTest, DISABLED_Picture) {
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    f.resize(1400, 500);
    Open(f);
    f.show();
    f.WorkModeStart("shime");
    test::RunUntil([&] { return f.Wksyori_Panel->height() == 45; });
    f.grab().save(qEnvironmentVariable("DOVRA_PRINT_PNG", "/tmp") + "/payment_list.png");
    f.Wkcancel_BitBtnClick();
}

// The memo column is read for the rows in view as the list loads and
// scrolls (and for a screen below them once the grid has painted), and for
// every row before the CSV file is written; the month after the first is
// added below the rows shown first.
TEST_F(ShiharaiListFrameTest, MemosOfTheRowsInViewAndAllForTheCsv) {
    RecordingMessages msgs;
    for (int i = 0; i < 150; ++i) NewNotice(12, "202407");
    Exec("update SHIHARAI set SHR_MEMO = 'memo ' || SHR_ID");
    const int last = Scalar("select max(SHR_ID) from SHIHARAI").toInt();
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    f.resize(1200, 600);
    f.show();
    f.FormFieldClear();
    f.SHR_SHIHARAIYM_ComboBox1->setCurrentText("2024");
    f.SHR_SHIHARAIYM_ComboBox2->setCurrentText("5");
    f.kigo_ComboBox->setCurrentText("以降");
    f.DataReadSet_SHIHARAI();
    TStringGrid* g = f.SStringGrid;
    ASSERT_EQ(g->RowCount(), 154);
    EXPECT_EQ(g->Cells(0, 1), QString::number(a));
    EXPECT_EQ(g->Cells(12, 1), QString("memo %1").arg(a));
    EXPECT_EQ(g->Cells(12, 4), QString("memo %1").arg(g->Cells(0, 4)));
    EXPECT_EQ(g->Cells(0, 153), QString::number(last));
    EXPECT_EQ(g->Cells(12, 153), "");  // far below the view: not read yet
    const int below = g->TopRow() + g->VisibleRowCount() + 3;
    EXPECT_EQ(g->Cells(12, below), "");  // the screen below: after the paint
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(g->Cells(12, below), QString("memo %1").arg(g->Cells(0, below)));
    EXPECT_EQ(g->Cells(12, 153), "");
    g->SetTopRow(140);
    QApplication::processEvents();
    EXPECT_EQ(g->Cells(12, 153), QString("memo %1").arg(last));

    QTemporaryDir dir;
    auto prev = TListFrame::SetSaveDialogHook([&](const QString&) { return dir.filePath("list.csv"); });
    f.DataReadSet_SHIHARAI();
    EXPECT_EQ(g->Cells(12, 153), "");
    f.CSV_SpeedButton->click();
    TListFrame::SetSaveDialogHook(prev);
    QFile file(dir.filePath("list.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = FromCp932(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 154);
    for (int row : {1, 80, 153})
        EXPECT_TRUE(lines[row].endsWith(QString("\"memo %1\"").arg(g->Cells(0, row)))) << lines[row].toStdString();
}

// "作業伝票からの検索": the number of a work slip taken into a notice shows
// the list of the notice's month alone (the user's other conditions go) and
// opens the notice as 開 く does; a number not found is told and the dialog
// stays for another; the close box leaves the list as it was.
TEST_F(ShiharaiListFrameTest, SlipLookupShowsTheNoticeOfTheWorkSlipAndOpensIt) {
    const int c = Scalar(QString("select SHR_ID from SHIHARAI where SHR_SHIHARAIYM = '202406'")).toInt();
    Exec(QString("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SGYID) values (%1, 1, 77)").arg(c));
    const struct {
        const char* name;
        QStringList typed;      // each followed by 検索; the close box after the last when still open
        bool closingElsewhere;  // another machine runs the closing
        QStringList told;
        bool opened;            // the notice form opened on the slip's notice
        const char* conditions; // year / month / kigo / closing day / extra conditions shown / name
        int selected;           // the selected row's notice, 0: a row of the list as it was
    } cases[] = {
        {"found", {"77"}, false, {}, true, "2024/06/=//0/", c},
        {"not found, then found", {"78", "77"}, false, {kDenpyoNotFoundMsg}, true, "2024/06/=//0/", c},
        {"not found, then the close box", {"78"}, false, {kDenpyoNotFoundMsg}, false, "2024/5/以前/5/1/鈴木", 0},
        {"the close box", {}, false, {}, false, "2024/5/以前/5/1/鈴木", 0},
        {"found while the closing runs elsewhere", {"77"}, true,
         {"【排他情報】\r\n現在 PC-B\r\n が締め処理または処理日設定実行中のため実行できません。"}, false, "2024/06/=//0/", c},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        RecordingMessages msgs;
        TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
        f.resize(1300, 600);
        f.show();
        Open(f);
        // The user's conditions: months up to May, closing day 5, a supplier.
        f.kigo_ComboBox->setCurrentText("以前");
        f.SM_SHIMEBI_ComboBox->setCurrentText("5");
        f.KensakuAdd_Btn->click();
        f.NAME_Edit->setText("鈴木");
        test::RunUntil([&] { return !f.ReloadTimer->isActive(); });
        const QStringList before = Col(f, 0);
        std::optional<test::OtherMachine> other;
        if (t.closingElsewhere) {
            other.emplace("PC-B");
            test::OtherMachine::Scope on(*other);
            QString msg;
            ASSERT_TRUE(ShiharaiCloseLock("1", msg)) << msg.toStdString();
        }
        QStringList captions;
        int openedId = 0;
        QString openedMode;
        test::AnswerModals answers([&](QWidget* w) {
            if (auto* d = qobject_cast<TY_Denpyo_GetForm*>(w)) {
                test::AnswerSlipLookup(d, t.typed, captions);
                return;
            }
            if (auto* n = qobject_cast<TSHIHARAI_InputForm*>(w)) {
                openedId = n->ShrID;
                openedMode = EntryModeLetter(n->Mode);
            }
            w->close();
        });
        f.SpeedButton_DEN->click();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(captions, QStringList{"作業伝票 W"});
        EXPECT_EQ(msgs.all, t.told);
        EXPECT_EQ(openedId, t.opened ? c : 0);
        if (t.opened) EXPECT_EQ(openedMode, "R");  // for viewing, as 開 く opens
        const QString shown = QStringList{f.SHR_SHIHARAIYM_ComboBox1->currentText(),
                                          f.SHR_SHIHARAIYM_ComboBox2->currentText(), f.kigo_ComboBox->currentText(),
                                          f.SM_SHIMEBI_ComboBox->currentText(),
                                          f.KensakuAdd_Panel->isVisibleTo(&f) ? "1" : "0", f.NAME_Edit->text()}
                                  .join("/");
        EXPECT_EQ(shown, t.conditions);
        if (t.selected) {
            EXPECT_EQ(Col(f, 0), QStringList{QString::number(c)});
            EXPECT_EQ(f.CurrentID(), t.selected);
        } else {
            EXPECT_EQ(Col(f, 0), before);
        }
        EXPECT_FALSE(f.ReloadTimer->isActive());
        if (t.closingElsewhere) {
            test::OtherMachine::Scope on(*other);
            ShiharaiCloseUnlock("1");
        }
    }
}

namespace {

// Clicks the title of column `col` of the list as the mouse does.
void ClickPayListTitle(TFRM_WK_SS_ShiharaiMain_SupplierFrame& f, int col) {
    QHeaderView* h = f.SStringGrid->horizontalHeader();
    const QPoint at(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace

// A list sorted by a title click comes back sorted the same way (same
// column, same direction) after a notice form closes: the row number
// reselected after 開 く, and after a copy that saved nothing, holds the
// notice the user had; the list came back in its own order and the row
// held another worker's notice, which 開 く then opened. The next title click
// goes on from the direction shown.
TEST_F(ShiharaiListFrameTest, FormsKeepTheTitleClickSort) {
    RecordingMessages msgs;  // "編集を中止しますか？" answered yes
    Exec(QString("update SHIHARAI set SHR_CLOSE_IKBN = 0 where SHR_ID = %1").arg(b));
    AddWorker(14, "田中塗装", "タナカ");
    AddWorker(15, "青木設備", "アオキ");
    const int c = NewNotice(14, "202405");
    const int d = NewNotice(15, "202405");
    Exec(QString("update SHIHARAI set SHR_SHIHARAI_KINGAKU = 1500 where SHR_ID = %1").arg(c));
    Exec(QString("update SHIHARAI set SHR_SHIHARAI_KINGAKU = 3000 where SHR_ID = %1").arg(d));
    const QStringList asLoaded{"青木設備", "佐藤工業", "鈴木電設", "田中塗装"};
    // 佐藤工業 and 田中塗装 are paid the same: the older notice first.
    const QStringList byAmount{"佐藤工業", "田中塗装", "鈴木電設", "青木設備"};
    const QStringList byAmountDown{"青木設備", "鈴木電設", "田中塗装", "佐藤工業"};
    const QStringList byCodeDown{"青木設備", "田中塗装", "鈴木電設", "佐藤工業"};
    enum Command { OpenEditSave, OpenClose, CopyCancelled, AddCancelled };
    struct Case {
        const char* name;
        std::vector<int> titles;  // the titles clicked, in turn
        Command command;
        QStringList order;  // the suppliers before the form and after it
        int row;            // the row the command takes
        const char* at;     // its supplier, before the form and after it
    };
    const Case cases[] = {
        {"amount down, open, 編集, 保存", {9, 9}, OpenEditSave, byAmountDown, 2, "鈴木電設"},
        {"amount up, open, 編集, 保存", {9}, OpenEditSave, byAmount, 4, "青木設備"},
        {"amount down, open and closed", {9, 9}, OpenClose, byAmountDown, 3, "田中塗装"},
        {"code down, open and closed", {4, 4}, OpenClose, byCodeDown, 2, "田中塗装"},
        // The equal amounts stood in code order before the amount was clicked.
        {"code down then amount up, open and closed", {4, 4, 9}, OpenClose, byAmount, 2, "田中塗装"},
        {"amount down, copy cancelled", {9, 9}, CopyCancelled, byAmountDown, 2, "鈴木電設"},
        {"amount up, add cancelled", {9}, AddCancelled, byAmount, 1, "佐藤工業"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
        f.resize(1400, 600);
        f.show();
        Open(f);
        f.ReloadTimer->stop();  // the month typed in is loaded
        ASSERT_EQ(Col(f, 7), asLoaded);
        for (int col : t.titles) ClickPayListTitle(f, col);
        ASSERT_EQ(Col(f, 7), t.order);
        f.SStringGrid->SetRow(t.row);
        ASSERT_EQ(f.SStringGrid->Cells(7, t.row), t.at);
        const QString code = f.SStringGrid->Cells(4, t.row);
        const int id = f.CurrentID();
        msgs.messages.clear();
        int opened = 0;
        test::AnswerModals answers([&](QWidget* w) {
            auto* n = qobject_cast<TSHIHARAI_InputForm*>(w);
            if (!n) {
                w->close();
                return;
            }
            ++opened;
            if (t.command == OpenEditSave) {
                n->SpeedButton_ED->click();  // 編集（F2）
                n->SHR_SHIHARAI_YMD_MaskEdit->setText("2024/05/20");
                n->Save_SpeedButton->click();  // 保存（F5）
                if (n->isVisible()) {
                    ADD_FAILURE() << "not saved: " << msgs.all.join("|").toStdString();
                    n->close();
                }
            } else {
                n->close();
            }
        });
        switch (t.command) {
        case OpenEditSave:
        case OpenClose: f.SStringGrid->cellDoubleClicked(7, t.row); break;
        case CopyCancelled: f.Copy_SpeedButton->click(); break;
        case AddCancelled: f.Insert_SpeedButton->click(); break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        if (t.command == OpenEditSave)  // saved with its closing date
            EXPECT_EQ(Scalar(QString("select extract(day from SHR_SHIHARAI_YMD) from SHIHARAI where SHR_ID = %1").arg(id)),
                      "20");
        EXPECT_EQ(Col(f, 7), t.order);
        // A new notice asks for its worker first (the picker was closed).
        EXPECT_EQ(msgs.messages, t.command == AddCancelled ? QStringList{"支払先を登録してください。"} : QStringList{});
        if (t.command != AddCancelled) {
            EXPECT_EQ(f.SStringGrid->Row(), t.row);
            EXPECT_EQ(f.SStringGrid->Cells(4, f.SStringGrid->Row()), code);
            EXPECT_EQ(f.SStringGrid->Cells(7, f.SStringGrid->Row()), t.at);
        }
        // One more click on the title sorts the other way round.
        ClickPayListTitle(f, t.titles.back());
        QStringList reversed = t.order;
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(Col(f, 7), reversed);
    }
    EXPECT_EQ(Scalar("select count(*) from SHIHARAI"), "5");  // nothing copied or added
}

// What drops a title-click sort now still does: another month chosen (the
// list read for new conditions) and the frame set up again show the list in
// its own order, and a form opened afterwards leaves it so.
TEST_F(ShiharaiListFrameTest, NewSearchDropsTheTitleClickSort) {
    RecordingMessages msgs;
    Exec(QString("update SHIHARAI set SHR_CLOSE_IKBN = 0 where SHR_ID = %1").arg(b));
    AddWorker(15, "青木設備", "アオキ");
    const int d = NewNotice(15, "202405");
    Exec(QString("update SHIHARAI set SHR_SHIHARAI_KINGAKU = 3000 where SHR_ID = %1").arg(d));
    const struct {
        const char* name;
        std::function<void(TFRM_WK_SS_ShiharaiMain_SupplierFrame&)> search;
    } cases[] = {
        {"another month and back",
         [](TFRM_WK_SS_ShiharaiMain_SupplierFrame& f) {
             for (const char* m : {"6", "5"}) {
                 f.SHR_SHIHARAIYM_ComboBox2->setCurrentText(m);
                 test::RunUntil([&] { return !f.ReloadTimer->isActive(); });
             }
         }},
        {"the frame set up again", [this](TFRM_WK_SS_ShiharaiMain_SupplierFrame& f) {
             Open(f);
             f.ReloadTimer->stop();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
        f.resize(1400, 600);
        f.show();
        Open(f);
        f.ReloadTimer->stop();
        ClickPayListTitle(f, 9);
        ClickPayListTitle(f, 9);
        ASSERT_EQ(Col(f, 7), (QStringList{"青木設備", "鈴木電設", "佐藤工業"}));
        c.search(f);
        EXPECT_EQ(Col(f, 7), (QStringList{"青木設備", "佐藤工業", "鈴木電設"}));
        test::AnswerModals answers([](QWidget* w) { w->close(); });
        f.SStringGrid->SetRow(2);
        f.Update_SpeedButton->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Col(f, 7), (QStringList{"青木設備", "佐藤工業", "鈴木電設"}));
        EXPECT_EQ(f.SStringGrid->Cells(7, f.SStringGrid->Row()), "佐藤工業");
    }
    EXPECT_TRUE(msgs.messages.isEmpty()) << msgs.messages.join("|").toStdString();
}

// A month whose notices sum past what an amount holds (921,801,357,875,187
// and 1,100,000,000,000): the notices are listed and the footer reads
// "支払金額合計： 桁オーバー" as the invoice list's does; 一覧印刷 prints it
// so. The whole load failed with "エラーが発生しました。…" and the month
// before stayed under the new one.
TEST_F(ShiharaiListFrameTest, TotalPastTheRangeShowsTheRowsAndReadsOverflow) {
    Exec(QString("update SHIHARAI set SHR_SHIHARAI_KINGAKU = 921801357875187 where SHR_ID = %1").arg(a));
    Exec(QString("update SHIHARAI set SHR_SHIHARAI_KINGAKU = 1100000000000 where SHR_ID = %1").arg(b));
    test::ModalsSeen seen;
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    f.resize(1300, 600);
    f.show();
    Open(f);
    EXPECT_EQ(seen.told, QStringList());
    ASSERT_TRUE(f.HasData);
    EXPECT_EQ(Col(f, 7), (QStringList{"佐藤工業", "鈴木電設"}));
    EXPECT_EQ(Col(f, 9), (QStringList{"921801357875187", "1100000000000"}));
    EXPECT_EQ(f.Label_TTLKIN->text(), "支払金額合計： 桁オーバー");
    EXPECT_TRUE(f.List_SpeedButton->isEnabled());
    f.List_SpeedButton->click();
    for (const char* text : {"支払年月：2024年5月", "支払金額合計： 桁オーバー", "921,801,357,875,187", "1,100,000,000,000"})
        EXPECT_TRUE(seen.printed.contains(QString::fromUtf8(text)))
            << text << ": " << seen.printed.join('|').toStdString();
    EXPECT_EQ(seen.told, QStringList());
    test::FlushDeletes();
}

// A load that fails on the database says so and leaves neither the rows nor
// the total of the month shown before: May's notices stayed under June and
// went to "抽出", 一覧印刷 and the closing and print runs. Nothing is there to
// tick, write or print until a load reads again.
TEST_F(ShiharaiListFrameTest, FailedLoadLeavesNoRowsOrTotal) {
    TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
    f.resize(1300, 600);
    f.show();
    Open(f);
    ASSERT_TRUE(f.HasData);
    ASSERT_EQ(f.Label_TTLKIN->text(), "支払金額合計：  4,000 円");
    f.SStringGrid->SetRow(2);
    f.SStringGrid->SetCol(7);

    test::ModalsSeen seen;
    f.SHR_SHIHARAIYM_ComboBox2->setEditText("6");
    f.ReloadTimer->stop();
    UBRAData->UbraIBDatabase.close();  // the connection is gone
    f.Reload_SpeedButton->click();
    UBRAData->UbraIBDatabase.open();
    test::RunUntil([&] { return QApplication::activeModalWidget() == nullptr; });
    EXPECT_EQ(seen.told, QStringList{"エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。"});
    EXPECT_FALSE(f.HasData);
    EXPECT_EQ(f.SStringGrid->RowCount(), 2);
    for (int col = 0; col < f.SStringGrid->ColCount(); ++col) EXPECT_EQ(f.SStringGrid->Cells(col, 1), "") << col;
    EXPECT_FALSE(f.Ticked(1));
    EXPECT_EQ(f.Edit_GridItem->text(), "");
    EXPECT_EQ(f.Label_TTLKIN->text(), "支払金額合計：");
    EXPECT_EQ(f.SHR_SHIHARAIYM_ComboBox2->currentText(), "6");
    for (QToolButton* b : {f.CSV_SpeedButton, f.List_SpeedButton, f.Update_SpeedButton, f.Delete_SpeedButton,
                           f.Close_SpeedButton, f.Shiharai_SpeedButton})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f.Insert_SpeedButton->isEnabled());
    const int asked = test::SaveDialogsAsked([&] { f.CSV_SpeedButtonClick(); });  // what the buttons run: nothing to write
    f.PrintList();  // nothing to print
    test::RunFor(50);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(seen.printed, QStringList());
    EXPECT_EQ(seen.opened, QStringList());
    EXPECT_EQ(seen.told.size(), 1);

    // A load that reads shows the month's notices and total again.
    f.Reload_SpeedButton->click();
    EXPECT_TRUE(f.HasData);
    EXPECT_EQ(Col(f, 5), (QStringList{"2024/06"}));
    EXPECT_EQ(f.Label_TTLKIN->text(), "支払金額合計：  0 円");
    EXPECT_TRUE(f.List_SpeedButton->isEnabled());
    EXPECT_EQ(seen.told.size(), 1);
    test::FlushDeletes();
}
