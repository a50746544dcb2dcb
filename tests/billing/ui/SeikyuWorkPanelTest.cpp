// The invoice list's work panel: the bars, the preset ticks and tick rules
// of each mode, the runs through the panel with the list lock between two
// machines, a failing run that changes nothing, and the print choices.
#include "billing/SeikyuWork.h"
#include "billing/ui/FRM_WK_USN_SeikyuMainFrame.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_HAITA_Hanyo.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/TabStops.h"
#include "tests/support/GridMouse.h"
#include "tests/billing/BillingFixture.h"
#include "tests/core/OtherMachine.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/EventLoop.h"
#include "printing/ui/TplPrevForm1.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class SeikyuWorkPanelTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        MyPCName = "PC-A";
        AddCustomer(1, QStringLiteral("山田建設"), QStringLiteral("ﾔﾏﾀﾞ"));
        for (int i = 0; i < 3; ++i) ids[i] = NewInvoice(1, 0, 1, "202612");
        ASSERT_TRUE(ShimeSyori_SEI({ids[1]}, "shime", *DateTime::fromYMD(2026, 12, 1)));
        dtSystem_Info.SI_YOSHIKI_KBN = 2;
        dtSystem_Info.SI_SEIKYU_TITLE = QStringLiteral("御　請　求　書");
    }
    // The preview the next print opens (its real exec()): what it prints, as
    // "<invoices> <report> <document kind> <style> <title>"; then closed.
    void ExpectPreview() {
        test::WhenModal([this](QWidget* w) {
            auto* p = qobject_cast<TplPrevForm1*>(w);
            ASSERT_NE(p, nullptr);
            const TPrintRequest& r = p->request();
            printed << QString("%1 %2 %3 %4 %5")
                           .arg(r.rows("StringGrid1").size())
                           .arg(r.PrintReportNo)
                           .arg(r.PrintDocKind)
                           .arg(r.Style)
                           .arg(r.text("Edit_SI_SEIKYU_TITLE"));
            p->CloseButton->click();
        });
    }
    static void Open(TFRM_WK_USN_SeikyuMainFrame& f) {
        f.resize(1300, 600);
        f.FormFieldClear();
        for (QComboBox* c : {f.SEI_SEIKYUYM_ComboBox1, f.SEI_SEIKYUYM_TO_ComboBox1}) c->setEditText("2026");
        for (QComboBox* c : {f.SEI_SEIKYUYM_ComboBox2, f.SEI_SEIKYUYM_TO_ComboBox2}) c->setEditText("12");
        f.DataReadSet_SEIKYU();
    }
    int RowOf(TFRM_WK_USN_SeikyuMainFrame& f, int id) {
        for (int r = 1; r < f.StringGrid1->RowCount(); ++r)
            if (f.StringGrid1->Cells(0, r) == QString::number(id)) return r;
        return -1;
    }
    // "1 0 1": the ticks of the three invoices in id order.
    QString Ticks(TFRM_WK_USN_SeikyuMainFrame& f) {
        QStringList t;
        for (int id : ids) t << (f.Ticked(RowOf(f, id)) ? "1" : "0");
        return t.join(' ');
    }
    QString Closed() {
        return Scalar("select list(SEI_CLOSE_IKBN, ' ') from (select SEI_CLOSE_IKBN from SEIKYU order by SEI_ID)");
    }
    int ids[3] = {};
    QStringList printed;
};

}  // namespace

// The closing and print bars lie over the right end of the condition line:
// the conditions there go on to the next line while a bar is open, so none
// lies hidden under it, and come back when it closes.
TEST_F(SeikyuWorkPanelTest, AnOpenBarCoversNoCondition) {
    RecordingMessages rec;
    TFRM_WK_USN_SeikyuMainFrame f;
    f.resize(1350, 600);
    f.show();
    Open(f);
    f.resize(1350, 600);
    QApplication::processEvents();
    QWidget* line = f.SEI_MEMO_Edit->parentWidget();
    auto places = [&] {
        QStringList p;
        for (QWidget* w : line->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible()) p << w->objectName() + QString(" %1,%2").arg(w->x()).arg(w->y());
        return p;
    };
    const QStringList before = places();
    auto covered = [&](QFrame* bar) {
        QStringList under;
        for (QWidget* w : line->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != bar && w->isVisible() && w->geometry().intersects(bar->geometry())) under << w->objectName();
        return under;
    };
    for (bool print : {false, true}) {
        SCOPED_TRACE(print ? "print bar" : "closing bar");
        if (print) f.Seikyu_SpeedButtonClick();
        else f.Close_SpeedButtonClick();
        QApplication::processEvents();
        QFrame* bar = print ? f.Print_plButton : f.Shime_plButton;
        ASSERT_TRUE(bar->isVisible());
        EXPECT_EQ(covered(bar), QStringList{});
        if (print) f.Seikyu_SpeedButtonClick();
        else f.Close_SpeedButtonClick();
        QApplication::processEvents();
        EXPECT_EQ(places(), before);
    }
}

// Over the titles: the tick-all hint over the tick column's title, the
// list's own hint over the others (its titles do not sort it).
TEST_F(SeikyuWorkPanelTest, TitleHints) {
    RecordingMessages rec;
    TFRM_WK_USN_SeikyuMainFrame f;
    QString hint;
    Open(f);
    f.SetHintSink([&](const QString& t) { hint = t; });
    f.show();
    f.Close_SpeedButtonClick();
    f.Shime_SpeedButton->click();
    QApplication::processEvents();
    const QString open = "ダブルクリックで請求書を参照します。　　 右クリックでマウスカーソル位置の列幅を調整します。";
    const struct {
        int col, row;
        QString hint;
    } cases[] = {
        {7, 0, "クリックで全ての行を対象にチェックを行います。"},
        {13, 0, open},
        {8, 0, open},
        {13, 1, open},
    };
    for (const auto& c : cases) {
        test::MouseOverCell(f.StringGrid1, c.col, c.row);
        EXPECT_EQ(hint, c.hint) << c.col << "," << c.row;
    }
}

// Tab never stops on a button of the title bar: they take no focus, and
// one that did showed no mark of it (Space then printed the list).
TEST_F(SeikyuWorkPanelTest, TabSkipsTheTitleBar) {
    RecordingMessages rec;
    TFRM_WK_USN_SeikyuMainFrame f;
    Open(f);
    f.show();
    f.activateWindow();
    for (QWidget* w : test::TabStopsFrom(f.StringGrid1, 20))
        EXPECT_FALSE(w && f.Panel_Title->isAncestorOf(w)) << (w ? w->objectName().toStdString() : "");
}

// Every button of the two bars and of the work panel that Tab reaches shows
// that it has the focus (the bar buttons drew no mark: the fourth Tab from
// the list landed on 請求書印刷 unseen, and Space then opened the print mode).
TEST_F(SeikyuWorkPanelTest, ButtonsReachedByTabShowTheFocus) {
    RecordingMessages rec;
    TFRM_WK_USN_SeikyuMainFrame f;
    Open(f);
    f.show();
    f.activateWindow();
    test::RunUntil([&] { return f.isActiveWindow(); });
    // The button's picture with the focus differs from its picture without.
    auto marked = [&](QToolButton* b) {
        b->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QImage with = b->grab().toImage();
        f.StringGrid1->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        return with != b->grab().toImage();
    };
    const struct {
        const char* opened;
        std::function<void()> open;
        std::vector<QToolButton*> buttons;
    } cases[] = {
        {"print bar", [&] { f.Seikyu_SpeedButtonClick(); },
         {f.Print_SpeedButton, f.YMD_SpeedButton, f.Tak_SpeedButton}},
        {"closing bar", [&] { f.Close_SpeedButtonClick(); }, {f.Shime_SpeedButton, f.Release_SpeedButton}},
        {"work panel", [&] { f.WorkModeStart("ymdset"); }, {f.WK_BitBtn, f.plButton1, f.Wkcancel_BitBtn}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened);
        c.open();
        QCoreApplication::processEvents();
        const QList<QWidget*> stops = test::TabStopsFrom(f.StringGrid1, 40);
        for (QToolButton* b : c.buttons) {
            EXPECT_TRUE(stops.contains(b)) << b->objectName().toStdString() << " is no tab stop";
            EXPECT_TRUE(marked(b)) << b->objectName().toStdString();
        }
        if (f.PanelOpen()) f.Wkcancel_BitBtnClick();
        else c.open();  // the bar closes again
    }
}

// The print mode opened at the keyboard from the print bar, and closed by
// Escape on any control of the panel, by Space on "×" or by a run: the
// panel closes and the list has the focus (it had none that showed, and
// the next Tab started over at the year).
TEST_F(SeikyuWorkPanelTest, PanelClosedAtTheKeyboardGivesTheFocusToTheList) {
    RecordingMessages rec;
    // The frame in a window of its own controls, made before it, as in the
    // main window's work area: the Tab chain goes on from the frame's last
    // control to the window's first.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QToolButton(&window);
    before->setObjectName("WindowButton");
    layout->addWidget(before);
    auto* frame = new TFRM_WK_USN_SeikyuMainFrame(&window);
    layout->addWidget(frame);
    TFRM_WK_USN_SeikyuMainFrame& f = *frame;
    window.resize(1300, 650);
    Open(f);
    window.show();
    window.activateWindow();
    test::RunUntil([&] { return f.isActiveWindow(); });
    auto press = [](QWidget* w, Qt::Key key) {
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, key);
        QCoreApplication::processEvents();
    };
    const struct {
        const char* how;
        const char* mode;
        QWidget* at;
        Qt::Key key;
    } cases[] = {
        {"Escape on the run button", "print", f.WK_BitBtn, Qt::Key_Escape},
        {"Escape on the style", "print", f.ComboBox_YOSHIKI_KBN, Qt::Key_Escape},
        {"Escape on the document kind", "print", f.ComboBox_KEISHIKI_KBN, Qt::Key_Escape},
        {"Escape on the title", "print", f.Edit_SI_SEIKYU_TITLE, Qt::Key_Escape},
        {"Escape on the date", "ymdset", f.SEI_PRINT_YMD_MaskEdit, Qt::Key_Escape},
        {"Escape on the date button", "ymdset", f.plButton1, Qt::Key_Escape},
        {"Escape on ×", "shime", f.Wkcancel_BitBtn, Qt::Key_Escape},
        {"Space on ×", "print", f.Wkcancel_BitBtn, Qt::Key_Space},
        {"Space on the address labels run", "tak", f.WK_BitBtn, Qt::Key_Space},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.mode == std::string("print")) {
            // As the keyboard gets there: the bar (its title button takes no
            // focus), Tab from the list to 請求書印刷, Space.
            f.Seikyu_SpeedButtonClick();
            f.StringGrid1->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 40 && QApplication::focusWidget() != f.Print_SpeedButton; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), f.Print_SpeedButton);
            QTest::keyClick(f.Print_SpeedButton, Qt::Key_Space);
            EXPECT_EQ(QApplication::focusWidget(), f.WK_BitBtn);
        } else {
            f.WorkModeStart(c.mode);
        }
        ASSERT_EQ(f.WorkMode(), c.mode);
        if (c.mode == std::string("tak")) ExpectPreview();
        press(c.at, c.key);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(f.PanelOpen());
        EXPECT_EQ(f.WorkMode(), "");
        EXPECT_EQ(f.focusWidget(), f.StringGrid1);
        // Back in the frame (after a run's preview, as the window manager
        // gives the window back) the list has the focus.
        window.activateWindow();
        test::RunUntil([&] { return f.isActiveWindow(); });
        EXPECT_EQ(QApplication::focusWidget(), f.StringGrid1);
    }
    EXPECT_EQ(printed, QStringList{"3 2 0 -1 "});
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Seikyu_Close'"), "0");
}

TEST_F(SeikyuWorkPanelTest, PresetTicksAndTickRulesOfEachMode) {
    RecordingMessages rec;
    TFRM_WK_USN_SeikyuMainFrame f;
    Open(f);
    ASSERT_EQ(f.StringGrid1->RowCount(), 4);
    // A new list shows the closing button's own caption until its bar has
    // been opened once.
    EXPECT_EQ(f.Close_SpeedButton->text(), "〆 締め処理");
    EXPECT_EQ(f.Seikyu_SpeedButton->text(), "請求書");
    f.Close_SpeedButtonClick();
    EXPECT_FALSE(f.Shime_plButton->isHidden());
    EXPECT_EQ(f.Close_SpeedButton->text(), "〆 － 締め作業");
    f.Close_SpeedButtonClick();
    EXPECT_EQ(f.Close_SpeedButton->text(), "〆 締め作業");
    f.Close_SpeedButtonClick();
    f.Seikyu_SpeedButtonClick();  // the print bar replaces the closing bar
    EXPECT_TRUE(f.Shime_plButton->isHidden());
    EXPECT_FALSE(f.Print_plButton->isHidden());
    EXPECT_EQ(f.Seikyu_SpeedButton->text(), "－ 請求書");

    f.Close_SpeedButtonClick();
    f.Shime_SpeedButton->click();
    EXPECT_EQ(f.WorkMode(), "shime");
    EXPECT_TRUE(f.Shime_plButton->isHidden());
    EXPECT_FALSE(f.Panel_Title->isEnabled());
    EXPECT_EQ(f.WK_BitBtn->text(), "締め処理の実行");
    EXPECT_EQ(f.WK_Label->text(), "✔した行に対して実行します。実行中は他の機能にロックがかかります。");
    EXPECT_EQ(f.StringGrid1->ColWidths(7), 40);
    EXPECT_EQ(Ticks(f), "1 0 1");
    f.TickClick(RowOf(f, ids[1]));  // a closed row cannot be ticked
    EXPECT_EQ(Ticks(f), "1 0 1");
    f.TickClick(RowOf(f, ids[0]));
    EXPECT_EQ(Ticks(f), "0 0 1");
    f.TickClick(0);  // the header: the flag (false at opening) goes to the open rows
    EXPECT_EQ(Ticks(f), "0 0 0");
    f.TickClick(0);
    EXPECT_EQ(Ticks(f), "1 0 1");
    // Space on the current row ticks it as a click does (not a closed row).
    for (const auto& [id, after] : {std::pair{ids[0], "0 0 1"}, std::pair{ids[1], "0 0 1"}, std::pair{ids[0], "1 0 1"}}) {
        f.StringGrid1->SetRow(RowOf(f, id));
        QTest::keyClick(f.StringGrid1, Qt::Key_Space);
        EXPECT_EQ(Ticks(f), after) << id;
    }
    f.Wkcancel_BitBtn->click();
    EXPECT_EQ(f.WorkMode(), "");
    EXPECT_TRUE(f.Panel_Title->isEnabled());
    EXPECT_EQ(f.StringGrid1->ColWidths(7), 0);
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Seikyu_Close'"), "0");

    struct Case {
        const char* mode;
        const char* ticks;
        const char* caption;
    };
    const Case cases[] = {
        {"release", "0 1 0", "締め解除の実行"},
        {"ymdset", "1 0 1", "処理日の設定"},
        {"print", "1 1 1", "請求書の印刷"},
        {"tak", "1 1 1", "宛名印刷"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        f.WorkModeStart(c.mode);
        EXPECT_EQ(f.WorkMode(), c.mode);
        EXPECT_EQ(Ticks(f), c.ticks);
        EXPECT_EQ(f.WK_BitBtn->text(), QString::fromUtf8(c.caption));
        f.Wkcancel_BitBtnClick();
    }
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

// Release on a list without closed invoices ticks nothing and asks for ticks.
TEST_F(SeikyuWorkPanelTest, ReleaseWithoutClosedInvoicesAsksForTicks) {
    ASSERT_TRUE(ShimeSyori_SEI({ids[1]}, "release", DateTime::today()));
    RecordingMessages rec;
    TFRM_WK_USN_SeikyuMainFrame f;
    Open(f);
    f.WorkModeStart("release");
    EXPECT_EQ(Ticks(f), "0 0 0");
    f.WK_BitBtnClick();
    EXPECT_EQ(rec.messages, QStringList{"対象にチェックを付けてください。"});
    EXPECT_TRUE(f.PanelOpen());
}

// Two machines: while A has the closing panel open, B's closing is refused
// with A's name and B's print still works; A's run closes the ticked
// invoices, closes the panel and releases the lock.
TEST_F(SeikyuWorkPanelTest, ClosingRunUnderTheListLock) {
    RecordingMessages rec;
    TFRM_WK_USN_SeikyuMainFrame a;
    Open(a);
    a.WorkModeStart("shime");
    ASSERT_TRUE(a.PanelOpen());
    a.TickClick(RowOf(a, ids[2]));
    test::OtherMachine other("PC-B");
    {
        test::OtherMachine::Scope on(other);
        TFRM_WK_USN_SeikyuMainFrame b;
        Open(b);
        b.WorkModeStart("shime");
        EXPECT_FALSE(b.PanelOpen());
        EXPECT_EQ(rec.messages.value(0), "【排他情報】\r\n現在 PC-A が編集中のため締め処理機能が使用できません。");
        b.WorkModeStart("print");
        EXPECT_TRUE(b.PanelOpen());
        b.ComboBox_KEISHIKI_KBN->setCurrentIndex(1);
        b.ComboBox_KEISHIKI_KBNSelect();
        EXPECT_EQ(b.Edit_SI_SEIKYU_TITLE->text(), "内　訳　明　細　書");
        EXPECT_EQ(b.WK_BitBtn->text(), "内訳明細書の印刷");
        EXPECT_EQ(b.ComboBox_YOSHIKI_KBN->currentIndex(), 1);  // company style 2
        ExpectPreview();
        b.WK_BitBtnClick();
        EXPECT_EQ(printed, QStringList{"3 1 30 1 内　訳　明　細　書"});
        EXPECT_FALSE(b.PanelOpen());
        b.WorkModeStart("tak");
        ExpectPreview();
        b.WK_BitBtnClick();
        EXPECT_EQ(printed.value(1), "3 2 0 -1 ");  // the address labels
    }
    rec.messages.clear();
    a.WK_BitBtnClick();
    EXPECT_EQ(rec.messages, QStringList{"締め処理は正常に処理されました。"});
    EXPECT_FALSE(a.PanelOpen());
    EXPECT_EQ(Closed(), "1 1 0");
    EXPECT_EQ(a.StringGrid1->Cells(1, RowOf(a, ids[0])), "1");  // the list was reloaded
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Seikyu_Close'"), "0");
}

// A failing statement: the error is shown, nothing is written, the panel
// stays open with its ticks; the estimate date with an empty field clears.
TEST_F(SeikyuWorkPanelTest, FailedProcessingDateRunChangesNothing) {
    ASSERT_TRUE(YMDSet_SEI({ids[0], ids[2]}, 31, *DateTime::fromYMD(2026, 12, 5)));
    RecordingMessages rec;
    TFRM_WK_USN_SeikyuMainFrame f;
    Open(f);
    f.WorkModeStart("ymdset");
    EXPECT_FALSE(f.FlowPanel_PrintYmd->isHidden());
    EXPECT_EQ(f.SEI_PRINT_YMD_MaskEdit->text(), SafeDateToStr(DateTime::today()));
    f.ComboBox_KEISHIKI_KBN->setCurrentIndex(4);
    f.ComboBox_KEISHIKI_KBNSelect();
    EXPECT_EQ(f.WK_BitBtn->text(), "見積書処理日の設定");
    f.SEI_PRINT_YMD_MaskEdit->clear();
    Exec("create exception E_BLOCK 'refused'");
    Exec(QString("create trigger TR_BLOCK for SEIKYU before update as begin if (new.SEI_ID = %1) then "
                 "exception E_BLOCK; end")
             .arg(ids[2]));
    UBRAData->Reconnect();
    f.WK_BitBtnClick();
    EXPECT_EQ(rec.messages,
              QStringList{"エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。"});
    EXPECT_TRUE(f.PanelOpen());
    EXPECT_EQ(Ticks(f), "1 0 1");
    DropBlock();
    const char* q = "select list(extract(day from SEI_PRINT_MITSUMORISYO_YMD), ' ') from "
                    "(select SEI_PRINT_MITSUMORISYO_YMD from SEIKYU order by SEI_ID)";
    EXPECT_EQ(Scalar(q), "5 30 5");
    // An impossible date is refused and writes nothing (it read as no date:
    // the ticked dates were cleared and the run reported done).
    rec.messages.clear();
    f.SEI_PRINT_YMD_MaskEdit->setText("2026/02/30");
    f.WK_BitBtnClick();
    EXPECT_EQ(rec.messages, QStringList{"処理日の入力が不正な値です。"});
    EXPECT_TRUE(f.PanelOpen());
    EXPECT_EQ(Scalar(q), "5 30 5");
    f.SEI_PRINT_YMD_MaskEdit->clear();
    rec.messages.clear();
    f.WK_BitBtnClick();
    EXPECT_EQ(rec.messages, QStringList{"処理日設定は正常に処理されました。"});
    EXPECT_EQ(Scalar(q), "30 30 30");
    EXPECT_EQ(f.StringGrid1->Cells(20, RowOf(f, ids[0])), "");
}

// Clicks on the tick column of the grid: a row flips, the header ticks all.
TEST_F(SeikyuWorkPanelTest, MouseOnTheTickColumn) {
    RecordingMessages rec;
    TFRM_WK_USN_SeikyuMainFrame f;
    Open(f);
    f.show();
    f.WorkModeStart("print");
    QCoreApplication::processEvents();
    QWidget* vp = f.StringGrid1->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, f.StringGrid1->CellRect(7, RowOf(f, ids[1])).center());
    EXPECT_EQ(Ticks(f), "1 0 1");
    QHeaderView* h = f.StringGrid1->horizontalHeader();
    const QPoint title(h->sectionViewportPosition(7) + 10, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(Ticks(f), "0 0 0");
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(Ticks(f), "1 1 1");
    QTest::mouseClick(vp, Qt::LeftButton, {}, f.StringGrid1->CellRect(9, RowOf(f, ids[1])).center());
    EXPECT_EQ(Ticks(f), "1 1 1");
}

TEST_F(SeikyuWorkPanelTest, DISABLED_Screenshot) {
    RecordingMessages rec;
    TFRM_WK_USN_SeikyuMainFrame f;
    Open(f);
    f.show();
    f.WorkModeStart("print");
    QCoreApplication::processEvents();
    f.grab().save(qEnvironmentVariable("DOVRA_FORM_SHOT_DIR", "/tmp") + "/invoice-work-panel.png");
    f.Wkcancel_BitBtnClick();
    f.Seikyu_SpeedButtonClick();
    QCoreApplication::processEvents();
    f.grab().save(qEnvironmentVariable("DOVRA_FORM_SHOT_DIR", "/tmp") + "/invoice-print-bar.png");
}

// The print panel's notice is shown whole beside the red "×" for every
// document kind, on a wide window and on one as wide as a 1366-pixel
// screen is at 125 % (1093); there the groups give way to their contents.
TEST_F(SeikyuWorkPanelTest, PrintPanelNoticeIsWholeOnANarrowWindow) {
    RecordingMessages rec;
    for (int width : {1350, 1093}) {
        TFRM_WK_USN_SeikyuMainFrame f;
        f.resize(width, 600);
        f.show();
        Open(f);
        f.resize(width, 600);
        f.Seikyu_SpeedButtonClick();
        f.Print_SpeedButton->click();
        for (int kind : {0, 1, 2, 3, 4}) {
            SCOPED_TRACE(std::to_string(width) + " kind " + std::to_string(kind));
            f.ComboBox_KEISHIKI_KBN->setCurrentIndex(kind);
            emit f.ComboBox_KEISHIKI_KBN->activated(kind);
            QApplication::processEvents();
            f.Wksyori_Panel->layout()->activate();
            const QLabel* notice = f.WK_Label;
            EXPECT_EQ(notice->text(), "✔した行に対して実行します。実行中は他の機能にロックがかかります。");
            EXPECT_GE(notice->width(), notice->sizeHint().width());
            EXPECT_LE(notice->geometry().right(), f.Wkcancel_BitBtn->geometry().left());
            EXPECT_EQ(f.width(), width);
            EXPECT_LE(f.Wkcancel_BitBtn->geometry().right(), f.Wksyori_Panel->width());
            EXPECT_GE(f.WK_BitBtn->width(), f.WK_BitBtn->sizeHint().width()) << f.WK_BitBtn->text().toStdString();
        }
        f.Wkcancel_BitBtn->click();
    }
}

// The list scrolled back to its left edge stays there while the bars and
// the work panel open and close, whatever cell of its row the user clicked
// last: the tick column of an opened panel is seen. On a 1366-pixel screen
// at 125 % (1093 wide) the panel's opening makes the list shorter, at 840
// the print bar's as well (conditions go on to another line); the row kept
// in view since the reload was then scrolled to again, to its clicked cell
// too, and the list moved right, the ticks off its left edge.
TEST_F(SeikyuWorkPanelTest, BarsAndPanelKeepTheListAtItsLeftEdge) {
    RecordingMessages rec;
    for (int width : {1093, 840}) {
        TFRM_WK_USN_SeikyuMainFrame f;
        f.resize(width, 600);
        f.show();
        Open(f);
        f.resize(width, 600);
        QApplication::processEvents();
        TStringGrid* g = f.StringGrid1;
        QScrollBar* bar = g->horizontalScrollBar();
        const int row = RowOf(f, ids[0]);
        ASSERT_GT(bar->maximum(), 0) << width;
        // The last column clicked, then the scroll bar taken back to the left.
        test::ClickCell(g, 20, row);
        QApplication::processEvents();
        ASSERT_EQ(g->Col(), 20);
        ASSERT_GT(bar->value(), 0);
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        QApplication::processEvents();
        ASSERT_EQ(bar->value(), 0);
        const int listHeight = g->viewport()->height();
        const struct {
            const char* step;
            std::function<void()> act;
        } steps[] = {
            {"print bar opened", [&] { f.Seikyu_SpeedButtonClick(); }},
            {"請求書印刷", [&] { f.Print_SpeedButton->click(); }},
            {"print panel closed", [&] { f.Wkcancel_BitBtn->click(); }},
            {"print bar opened again", [&] { f.Seikyu_SpeedButtonClick(); }},
            {"print bar closed", [&] { f.Seikyu_SpeedButtonClick(); }},
            {"closing bar opened", [&] { f.Close_SpeedButtonClick(); }},
            {"締め処理", [&] { f.Shime_SpeedButton->click(); }},
            {"closing panel closed", [&] { f.Wkcancel_BitBtn->click(); }},
            {"処理日設定", [&] { f.WorkModeStart("ymdset"); }},
            {"processing date panel closed", [&] { f.Wkcancel_BitBtn->click(); }},
        };
        bool shorter = false;
        for (const auto& s : steps) {
            SCOPED_TRACE(std::to_string(width) + " " + s.step);
            s.act();
            QApplication::processEvents();
            shorter = shorter || g->viewport()->height() < listHeight;
            EXPECT_EQ(bar->value(), 0);
            // An open panel's tick column is seen whole at the left edge.
            if (f.PanelOpen()) EXPECT_EQ(g->columnViewportPosition(7), 0);
            // The row stays wholly in view.
            const QRect cell = g->CellRect(8, row);
            EXPECT_GE(cell.top(), 0);
            EXPECT_LE(cell.bottom(), g->viewport()->height());
        }
        EXPECT_TRUE(shorter);
        EXPECT_EQ(g->Col(), 20);
    }
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}
