#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/ui/VTFuncUI.h"
#include "platform/ui/Colors.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include "tests/support/ModalHelpers.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {
// A grid with a title row and data rows "a".."x" in column 0 and the row
// number in column 1.
void fillGrid(TStringGrid& g, const QStringList& col0) {
    g.SetColCount(2);
    g.SetRowCount(col0.size() + 1);
    g.SetCells(0, 0, "name");
    g.SetCells(1, 0, "no");
    for (int i = 0; i < col0.size(); ++i) {
        g.SetCells(0, i + 1, col0[i]);
        g.SetCells(1, i + 1, QString::number(i + 1));
    }
}
QStringList column(const TStringGrid& g, int col) {
    QStringList out;
    for (int r = 1; r < g.RowCount(); ++r) out << g.Cells(col, r);
    return out;
}
}  // namespace

// WaitMs keeps the program answering: timers fire while it waits, and it
// returns only after the time has passed.
TEST(WaitMs, WaitsWhileProcessingEvents) {
    QElapsedTimer clock;
    qint64 firedAt = -1;
    QTimer::singleShot(10, [&] { firedAt = clock.elapsed(); });
    clock.start();
    WaitMs(80);
    const qint64 waited = clock.elapsed();
    EXPECT_GE(waited, 80);
    EXPECT_GE(firedAt, 0);
    EXPECT_LT(firedAt, 80);
}

TEST(VTFuncUIGrid, InsertRows) {
    TStringGrid g;
    fillGrid(g, {"a", "b", "c"});
    g.SetObjects(0, 2, 1);
    GridInsertRows(&g, 2, 2);
    EXPECT_EQ(column(g, 0), QStringList({"a", "", "", "b", "c"}));
    EXPECT_EQ(g.Objects(0, 4), 1);
    EXPECT_EQ(g.Objects(0, 2), 0);
    GridInsertRows(&g, 1, 0);
    GridInsertRows(&g, -1, 3);
    EXPECT_EQ(g.RowCount(), 6);
    GridInsertRows(&g, 6, 1);  // at the end
    EXPECT_EQ(column(g, 0), QStringList({"a", "", "", "b", "c", ""}));
}

TEST(VTFuncUIGrid, DeleteRows) {
    struct Case { int a, b; QStringList want; };
    const Case cases[] = {
        {1, 3, {""}},                 // all data rows: one empty row remains
        {3, 2, {"a"}},                // reversed range
        {2, 2, {"a", "c"}},
        {2, 99, {"a"}},               // clamped to the last row
        {0, 1, {"b", "c"}},           // the title row is never deleted
        {4, 5, {"a", "b", "c"}},      // beyond the last row: nothing
    };
    for (const auto& c : cases) {
        TStringGrid g;
        fillGrid(g, {"a", "b", "c"});
        GridDeleteRows(&g, c.a, c.b);
        EXPECT_EQ(column(g, 0), c.want) << c.a << ".." << c.b;
        EXPECT_EQ(g.Cells(0, 0), "name");
    }
    TStringGrid one;
    fillGrid(one, {"x"});
    one.SetObjects(0, 1, 1);
    GridDeleteRows(&one, 1, 1);
    EXPECT_EQ(one.RowCount(), 2);
    EXPECT_EQ(one.Cells(0, 1), "");
    EXPECT_EQ(one.Objects(0, 1), 0);
}

TEST(VTFuncUIGrid, SortRows) {
    TStringGrid g;
    fillGrid(g, {"b", "10", "A", "9", "a"});
    GridSortRows(&g, 0, 1, true);
    // Text order, case-insensitive; "10" before "9"; ties by the second key.
    EXPECT_EQ(column(g, 0), QStringList({"10", "9", "A", "a", "b"}));
    EXPECT_EQ(column(g, 1), QStringList({"2", "4", "3", "5", "1"}));
    GridSortRows(&g, 0, 1, false);
    EXPECT_EQ(column(g, 0), QStringList({"b", "a", "A", "9", "10"}));

    TStringGrid empty;
    fillGrid(empty, {"", "", ""});
    empty.SetCells(1, 1, "z");
    GridSortRows(&empty, 0, 1, true);  // no text in the first key column: unchanged
    EXPECT_EQ(column(empty, 1), QStringList({"z", "2", "3"}));
}

TEST(VTFuncUIGrid, RowMove) {
    struct Case { const char* mode; int from; QStringList want; int row; };
    const Case cases[] = {
        {"up", 1, {"a", "b", "c", "d"}, 1},       {"down", 4, {"a", "b", "c", "d"}, 4},
        {"up", 3, {"a", "c", "b", "d"}, 2},       {"down", 2, {"a", "c", "b", "d"}, 3},
        {"fullup", 4, {"d", "a", "b", "c"}, 1},   {"fulldown", 1, {"b", "c", "d", "a"}, 4},
        {"sideways", 2, {"a", "b", "c", "d"}, 2},
    };
    for (const auto& c : cases) {
        TStringGrid g;
        fillGrid(g, {"a", "b", "c", "d"});
        g.SetRow(c.from);
        GridRowMove(c.mode, &g);
        EXPECT_EQ(column(g, 0), c.want) << c.mode << " " << c.from;
        EXPECT_EQ(g.Row(), c.row) << c.mode << " " << c.from;
    }
}

TEST(VTFuncUIGrid, StripedPainterAndZoom) {
    TStringGrid g;
    fillGrid(g, {"a", "b", "c"});
    g.resize(300, 200);
    g.SetColWidths(0, 100);
    g.SetDrawCellHook([&g](QPainter* p, const QRect& r, int col, int row, unsigned state) {
        return DrawGridCellStriped(&g, p, state, r, col, row, Qt::blue, Qt::green);
    });
    g.show();
    g.SetRow(3);
    QApplication::processEvents();
    const QImage img = g.viewport()->grab().toImage();
    EXPECT_EQ(QColor(img.pixel(90, g.CellRect(0, 1).top() + 3)), QColor(Qt::blue));
    EXPECT_EQ(QColor(img.pixel(90, g.CellRect(0, 2).top() + 3)), QColor(Qt::green));
    EXPECT_EQ(QColor(img.pixel(90, g.CellRect(0, 3).top() + 3)), Colors::GridSelected());

    const int saved = ZoomRate;
    ZoomRate = 125;
    g.SetColWidths(1, 50);
    g.SetDefaultRowHeight(21);
    ZoomGrid(&g);
    EXPECT_EQ(g.ColWidths(0), 125);
    EXPECT_EQ(g.ColWidths(1), 62);
    EXPECT_EQ(g.DefaultRowHeight(), 26);
    ZoomRate = 100;
    ZoomGrid(&g);  // applied at 100 as well: nothing changes
    EXPECT_EQ(g.ColWidths(1), 62);
    ZoomRate = saved;
}

TEST(VTFuncUIFields, InputColours) {
    QLineEdit edit;
    SetInputColor(&edit, FocusColor());
    EXPECT_EQ(InputColorOf(&edit), QColor(252, 232, 209));
    SetInputColor(&edit, Qt::white);
    EXPECT_EQ(InputColorOf(&edit), QColor(Qt::white));
    QPalette pal = edit.palette();
    pal.setColor(QPalette::Base, ReadOnlyColor());
    edit.setPalette(pal);
    SetInputColor(&edit, FocusColor());
    EXPECT_EQ(InputColorOf(&edit), QColor(232, 231, 233));  // read-only grey stays

    QComboBox combo;
    SetInputColor(&combo, FocusColor());
    EXPECT_EQ(InputColorOf(&combo), FocusColor());
    QFrame panel;
    SetInputColor(&panel, FocusColor());
    EXPECT_EQ(InputColorOf(&panel), FocusColor());
    QPlainTextEdit memo;
    SetInputColor(&memo, FocusColor());
    EXPECT_EQ(InputColorOf(&memo), FocusColor());
}

TEST(VTFuncUIFields, SetupHintsLengthsAndInputMethod) {
    QLineEdit name, number, code, closed;
    SetupEditField(QString::fromUtf8("氏名"), &name, 20, "H");
    EXPECT_EQ(FieldHint(&name), QString::fromUtf8("氏名20字"));
    EXPECT_EQ(name.toolTip(), QString::fromUtf8("氏名20字"));
    EXPECT_EQ(name.maxLength(), 20);
    EXPECT_EQ(ImeModeOf(&name), "open-hiragana");
    EXPECT_TRUE(name.testAttribute(Qt::WA_InputMethodEnabled));

    SetupEditField(QString::fromUtf8("数量"), &number, 8, "Integer");
    EXPECT_EQ(FieldHint(&number), QString::fromUtf8("数量数値"));
    EXPECT_EQ(ImeModeOf(&number), "closed");
    EXPECT_TRUE(number.inputMethodHints() & Qt::ImhPreferLatin);

    SetupEditField("code", &code, 5, "D");
    EXPECT_EQ(ImeModeOf(&code), "disabled");
    EXPECT_FALSE(code.testAttribute(Qt::WA_InputMethodEnabled));

    SetupEditField("x", &closed, 5, "Q");  // unknown kind: input method untouched
    EXPECT_EQ(ImeModeOf(&closed), "");

    QLineEdit mask;
    mask.setInputMask("9999/99/99;_");
    SetupMaskEditField(QString::fromUtf8("日付"), &mask, 10, "D");
    EXPECT_EQ(FieldHint(&mask), QString::fromUtf8("日付10字"));
    EXPECT_EQ(ImeModeOf(&mask), "closed");  // "D" only closes it here
    EXPECT_TRUE(mask.testAttribute(Qt::WA_InputMethodEnabled));

    QComboBox combo;
    combo.setEditable(true);
    SetupComboField(QString::fromUtf8("単位"), &combo, 4, "D");
    EXPECT_EQ(FieldHint(&combo), QString::fromUtf8("単位4字"));
    EXPECT_EQ(combo.lineEdit()->maxLength(), 4);
    EXPECT_EQ(ImeModeOf(&combo), "closed");
}

// A text set into a month box ("1" to "12"): the text stays as given, and
// Up and Down go on from the item of that month; a text of no item leaves
// none current.
TEST(VTFuncUIFields, ComboTextMovesTheListsCurrentItemAlong) {
    const struct {
        const char* text;
        int index;
        const char* afterUp;    // nullptr: no key tried
        const char* afterDown;
    } cases[] = {
        {"12", 11, "11", "12"},
        {"08", 7, "7", "9"},
        {"8", 7, "7", "9"},
        {"01", 0, "01", "2"},  // nothing above the first item
        {"13", -1, nullptr, nullptr},
        {"", -1, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (const char* key : {"up", "down"}) {
            QComboBox month;
            month.setEditable(true);
            for (int m = 1; m <= 12; ++m) month.addItem(QString::number(m));
            month.setCurrentIndex(0);
            SetComboText(&month, c.text);
            EXPECT_EQ(month.currentText(), c.text);
            EXPECT_EQ(month.currentIndex(), c.index);
            if (!c.afterUp) continue;
            const bool up = QByteArray(key) == "up";
            QTest::keyClick(&month, up ? Qt::Key_Up : Qt::Key_Down);
            EXPECT_EQ(month.currentText(), up ? c.afterUp : c.afterDown) << key;
        }
    }
}

// An amount field with separators: the limit counts what is typed without
// the separators, and an amount the program shows is never cut.
TEST(VTFuncUIFields, AmountLimitCountsTheTypedCharactersNotTheSeparators) {
    const struct {
        const char* shown;  // set by the program
        const char* typed;  // then typed at the end
        const char* want;
    } cases[] = {
        {"234,250,000", "", "234,250,000"},        // 11 characters in a field of 9
        {"2,147,483,647", "", "2,147,483,647"},    // beyond the limit: shown whole
        {"", "1234567890", "123456789"},           // the tenth digit is refused
        {"12,345,678", "9", "12,345,6789"},        // 9 digits with separators left in
        {"12,345,678", "90", "12,345,6789"},
        {"-1234567", "8", "-12345678"},            // a sign counts as typed
    };
    for (const auto& c : cases) {
        QLineEdit e;
        SetupAmountField(QString::fromUtf8("合計金額：数値"), &e, 9, "D");
        EXPECT_EQ(FieldHint(&e), QString::fromUtf8("合計金額：数値9字"));
        EXPECT_EQ(ImeModeOf(&e), "disabled");
        e.setText(QString::fromUtf8(c.shown));
        e.end(false);
        QTest::keyClicks(&e, QString::fromUtf8(c.typed));
        EXPECT_EQ(e.text(), QString::fromUtf8(c.want)) << c.shown << " + " << c.typed;
    }
    // A longer amount can be shortened key by key, then typed into again.
    QLineEdit e;
    SetAmountLimit(&e, 9);
    e.setText("2147483647");
    e.end(false);
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), "214748364");
    QTest::keyClick(&e, Qt::Key_Backspace);
    QTest::keyClicks(&e, "99");
    EXPECT_EQ(e.text(), "214748369");
    // No limit: any length.
    SetAmountLimit(&e, 0);
    e.setText("1");
    e.end(false);
    QTest::keyClicks(&e, "2345678901234");
    EXPECT_EQ(e.text(), "12345678901234");
}

// A memo is kept with CR-LF line ends, whatever it was typed or loaded with.
TEST(VTFuncUIFields, StoredMemoTextEndsLinesWithCrLf) {
    const struct {
        const char* shown;
        const char* stored;
    } cases[] = {
        {"", ""},
        {"一行", "一行"},
        {"一行目\n二行目", "一行目\r\n二行目"},
        {"一行目\r\n二行目\r\n", "一行目\r\n二行目\r\n"},  // loaded as the database keeps it
        {"a\rb\n\nc", "a\r\nb\r\n\r\nc"},
    };
    QPlainTextEdit memo;
    for (const auto& c : cases) {
        memo.setPlainText(QString::fromUtf8(c.shown));
        EXPECT_EQ(StoredMemoText(&memo), QString::fromUtf8(c.stored)) << c.shown;
    }
}

TEST(VTFuncUIFields, FormReadOnlyColor) {
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* memo = new QPlainTextEdit(&form);
    auto* display = new QLineEdit(&form);
    QPalette pal = display->palette();
    pal.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
    display->setPalette(pal);
    FormReadOnlyColor(&form, true);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(InputColorOf(edit), ReadOnlyColor());
    EXPECT_FALSE(display->isReadOnly());  // display-only fields are left alone
    SetInputColor(edit, FocusColor());
    EXPECT_EQ(InputColorOf(edit), ReadOnlyColor());
    FormReadOnlyColor(&form, false);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(InputColorOf(edit), QApplication::palette().color(QPalette::Base));
}

TEST(VTFuncUIIme, ReadingFromPreeditBeforeConversion) {
    QLineEdit edit;
    SetupEditField("name", &edit, 40, "H");
    auto send = [&](const QString& preedit, const QString& commit) {
        QInputMethodEvent e(preedit, {});
        if (!commit.isEmpty()) e.setCommitString(commit);
        QApplication::sendEvent(&edit, &e);
    };
    QString kana;
    // Typed やまだ, converted to 山田, committed.
    send(QString::fromUtf8("や"), {});
    send(QString::fromUtf8("やまだ"), {});
    send(QString::fromUtf8("山田"), {});
    send({}, QString::fromUtf8("山田"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("山田"));
    ImeReadingGet(&edit, kana);
    EXPECT_EQ(kana, QString::fromUtf8("ﾔﾏﾀﾞ"));
    ImeReadingGet(&edit, kana);  // taken once
    EXPECT_EQ(kana, "");
    // Kana committed as typed.
    send({}, QString::fromUtf8("がっこう"));
    ImeReadingGet(&edit, kana);
    EXPECT_EQ(kana, QString::fromUtf8("ｶﾞｯｺｳ"));
    // Text committed without any kana (e.g. pasted through the input method).
    send({}, QString::fromUtf8("東京"));
    ImeReadingGet(&edit, kana);
    EXPECT_EQ(kana, "");
    QLineEdit untracked;
    ImeReadingGet(&untracked, kana);
    EXPECT_EQ(kana, "");
}

TEST(VTFuncUIMessages, QuestionNearTopRightWithNoDefault) {
    QWidget form;
    form.setGeometry(40, 60, 740, 500);  // inside the test screen of 800 x 600
    form.show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), AppTitle);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        EXPECT_GT(box->frameGeometry().center().x(), form.frameGeometry().center().x());
        EXPECT_LT(box->frameGeometry().center().y(), form.frameGeometry().center().y());
        checked = true;
        box->button(QMessageBox::Yes)->click();
    });
    WidgetMessageHandler h;
    EXPECT_TRUE(h.question(QString::fromUtf8("終了しますか？"), {}, true));
    EXPECT_TRUE(checked);
    // Placed at the size it is shown with, a title wider than the text
    // included: inside the window, near its right edge.
    checked = false;
    QApplication::setActiveWindow(&form);
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_LE(box->frameGeometry().right(), form.frameGeometry().right());
        EXPECT_GE(box->frameGeometry().right(), form.frameGeometry().right() - 24);
        checked = true;
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(h.question(QString::fromUtf8("終了しますか？"),
                            QStringLiteral("Dovra工事 請求 (a long program title for the frame)"), true));
    EXPECT_TRUE(checked);
}

// A box asked for while no window is active (the click came before the
// window manager activated the window) opens over the program's main window,
// not as a window of its own somewhere on the screen.
TEST(VTFuncUIMessages, WithNoWindowActiveABoxOpensOverTheMainWindow) {
    QMainWindow main;
    main.setGeometry(40, 60, 700, 480);
    main.show();
    QApplication::processEvents();
    QList<QWidget*> owners;
    WidgetMessageHandler h;
    // The main window loses the activation just before the box is asked for.
    auto answer = [&] {
        test::WhenModal([&](QWidget* w) {
            owners << (w->parentWidget() ? w->parentWidget()->window() : nullptr);
            w->close();
        });
        QApplication::setActiveWindow(nullptr);
        EXPECT_EQ(QApplication::activeWindow(), nullptr);
    };
    answer();
    h.message(QString::fromUtf8("保存しました。"), {});
    answer();
    h.question(QString::fromUtf8("終了しますか？"), {}, true);
    EXPECT_EQ(owners, (QList<QWidget*>{&main, &main}));
}

// A short message's box is wide enough for its title, the program's name,
// which the window frame would otherwise cut.
TEST(VTFuncUIMessages, AShortMessageKeepsItsTitleWhole) {
    int width = 0, titleWidth = 0;
    test::WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        QFont bold = box->font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        width = box->width();
        box->button(QMessageBox::Ok)->click();
    });
    WidgetMessageHandler h;
    h.message(QStringLiteral("クリアしました。"), QStringLiteral("Dovra工事 請求 (a long program title)"));
    EXPECT_GE(width, titleWidth + 140);
}

TEST(VTFuncUIZoom, LayoutPasses) {
    const int saved = ZoomRate;
    ZoomRate = 150;
    QWidget form;
    form.resize(400, 300);
    auto* ref = new QLineEdit(&form);
    ref->setObjectName("Edit_Ref");
    ref->resize(100, 33);
    auto* flow = new QFrame(&form);
    flow->setObjectName("FlowPanel1");
    flow->setFrameShape(QFrame::Panel);
    auto* xflow = new QFrame(&form);
    xflow->setObjectName("xFlowPanel1");
    xflow->setFrameShape(QFrame::Panel);
    auto* panel = new QFrame(flow);
    panel->setObjectName("Panel_A");
    auto* panelEd = new QFrame(flow);
    panelEd->setObjectName("Panel_ED_Name");
    panelEd->setFixedHeight(10);
    auto* combo = new QComboBox(flow);

    QWidget dialog;
    dialog.resize(200, 100);
    ZoomDialog(&dialog, ref);
    EXPECT_EQ(dialog.width(), 300);
    EXPECT_EQ(dialog.height(), 150);

    ZoomFrameLayout(&form, ref);
    EXPECT_EQ(flow->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(xflow->frameShape(), QFrame::Panel);
    EXPECT_EQ(panel->height(), 33);
    EXPECT_EQ(panelEd->height(), 10);
    EXPECT_EQ(combo->height(), 33);
    EXPECT_EQ(form.size(), QSize(400, 300));  // a frame is never resized

    ZoomFormLayout(&form, ref);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    ZoomRate = 100;
    QWidget small;
    small.resize(200, 100);
    ZoomFormSize(&small);
    EXPECT_EQ(small.width(), 200);
    ZoomRate = saved;
}

TEST(VTFuncUIMessages, MessageCaptionAndSelfClosingNotice) {
    QString caption;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        box->accept();
    });
    WidgetMessageHandler h;
    h.message("text", {});
    EXPECT_EQ(caption, AppTitle);
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        box->accept();
    });
    h.message("text", QString::fromUtf8("確認"));
    EXPECT_EQ(caption, QString::fromUtf8("確認"));

    // The notice closes itself; the watchdog only ends a hung test.
    bool watchdogFired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        watchdogFired = true;
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    watchdog.start(10000);
    h.notice(QString::fromUtf8("保存しました。"));
    EXPECT_FALSE(watchdogFired);
}
