#include <QScrollBar>
#include "platform/ui/Colors.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/DrawnTexts.h"
#include "tests/support/GridMouse.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace dovra;

namespace {
// Counts the paint events of the widget it is installed on.
struct GridPaints : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++n;
        return false;
    }
};

void fill(TStringGrid& g, int rows, int cols) {
    g.SetColCount(cols);
    g.SetRowCount(rows + 1);
    for (int c = 0; c < cols; ++c) g.SetCells(c, 0, QStringLiteral("T%1").arg(c));
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < cols; ++c) g.SetCells(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
}

// A grid of `rows` data rows and `cols` columns (widths 50, 57, 64 ...),
// sized, shown and scrolled.
struct GridShape {
    const char* name;
    int rows, cols, width, height, hscroll, vscroll, hiddenCol, fixedRows;
};

void Shape(TStringGrid& g, const GridShape& c, bool selectRowInView) {
    g.SetFixedRows(c.fixedRows);
    fill(g, c.rows, c.cols);
    for (int col = 0; col < c.cols; ++col) g.SetColWidths(col, 50 + 7 * col);
    if (c.hiddenCol >= 0) g.SetColWidths(c.hiddenCol, 0);
    g.resize(c.width, c.height);
    g.show();
    if (selectRowInView) {
        g.SetRow(std::min(c.rows, c.vscroll + 2));
        g.setFocus();
    }
    QApplication::processEvents();
    g.horizontalScrollBar()->setValue(c.hscroll);
    g.verticalScrollBar()->setValue(c.vscroll);
    QApplication::processEvents();
}
}  // namespace

TEST(StringGrid, CellsObjectsAndTitleRow) {
    TStringGrid g;
    fill(g, 3, 2);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.model()->rowCount(), 3);  // the title row is the header
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "T1");
    EXPECT_EQ(g.model()->data(g.model()->index(0, 1)).toString(), "r1c1");
    g.SetObjects(0, 2, 1);
    EXPECT_EQ(g.Objects(0, 2), 1);
    EXPECT_EQ(g.Objects(1, 2), 0);
    EXPECT_EQ(g.Cells(5, 1), "");  // outside: empty, no crash
    g.SetCells(-1, 9, "x");
    g.SetColWidths(1, 120);
    EXPECT_EQ(g.ColWidths(1), 120);
    EXPECT_EQ(g.columnWidth(1), 120);
    g.SetColWidths(0, 0);
    EXPECT_TRUE(g.isColumnHidden(0));
    g.SetDefaultRowHeight(30);
    EXPECT_EQ(g.DefaultRowHeight(), 30);
    EXPECT_EQ(g.rowHeight(0), 30);
}

TEST(StringGrid, RowSelectionAndSignals) {
    TStringGrid g;
    fill(g, 5, 3);
    QList<int> selRows, titles;
    QObject::connect(&g, &TStringGrid::selectCell, [&](int, int row) { selRows << row; });
    QObject::connect(&g, &TStringGrid::titleClicked, [&](int col) { titles << col; });
    g.SetRow(3);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(selRows, QList<int>({3}));
    EXPECT_TRUE(g.selectionModel()->isRowSelected(2, {}));
    g.SetRow(0);  // the title row cannot be selected
    EXPECT_EQ(g.Row(), 3);
    emit g.horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(titles, QList<int>({2}));
}

TEST(StringGrid, RowOperations) {
    TStringGrid g;
    fill(g, 4, 2);
    g.SetObjects(1, 4, 7);
    g.MoveRow(4, 1);
    EXPECT_EQ(g.Cells(0, 1), "r4c0");
    EXPECT_EQ(g.Objects(1, 1), 7);  // objects travel with the row
    EXPECT_EQ(g.Cells(0, 2), "r1c0");
    g.InsertRows(2, 2);
    EXPECT_EQ(g.RowCount(), 7);
    EXPECT_EQ(g.Cells(0, 2), "");
    EXPECT_EQ(g.Cells(0, 4), "r1c0");
    g.RemoveRows(2, 2);
    EXPECT_EQ(g.Cells(0, 2), "r1c0");
    g.ReorderRows({4, 3, 2, 1});
    EXPECT_EQ(g.Cells(0, 1), "r3c0");
    EXPECT_EQ(g.Cells(0, 4), "r4c0");
    EXPECT_EQ(g.Cells(0, 0), "T0");
}

TEST(StringGrid, BulkFillKeepsModelInStep) {
    TStringGrid g;
    g.SetColCount(4);
    g.BeginUpdate();
    g.SetRowCount(10001);
    for (int r = 1; r < 10001; ++r)
        for (int c = 0; c < 4; ++c) g.SetCells(c, r, QString::number(r));
    g.EndUpdate();
    EXPECT_EQ(g.model()->rowCount(), 10000);
    EXPECT_EQ(g.model()->data(g.model()->index(9999, 3)).toString(), "10000");
}

// Rows filled whole (moved in or shared), rows shorter or longer than the
// column count, the column count changed afterwards, and a large list cut
// back to a few rows (its rows are released later, from the event loop).
TEST(StringGrid, WholeRowsAndChangingShape) {
    TStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(4);
    QStringList shared{"a", "b", "c"};
    g.SetRowCells(1, shared);
    shared[0] = "changed";  // the grid keeps what it was given
    g.SetRowCells(2, QStringList{"d", "e", "f", "too many"});
    g.SetRowCells(3, QStringList{"g"});
    const struct {
        int col, row;
        const char* text;
    } cells[] = {{0, 1, "a"}, {2, 1, "c"}, {2, 2, "f"}, {3, 2, ""}, {0, 3, "g"}, {1, 3, ""}, {2, 3, ""}};
    for (const auto& c : cells) EXPECT_EQ(g.Cells(c.col, c.row), c.text) << c.col << "," << c.row;
    EXPECT_EQ(g.RowData(3).cells, (QStringList{"g", "", ""}));
    EXPECT_EQ(g.RowData(3).objects, (QList<int>{0, 0, 0}));

    g.SetCells(2, 3, "h");  // a short row grows for a cell set past its end
    g.SetObjects(1, 3, 5);
    EXPECT_EQ(g.RowData(3).cells, (QStringList{"g", "", "h"}));
    EXPECT_EQ(g.RowData(3).objects, (QList<int>{0, 5, 0}));
    g.SetRowCells(3, QStringList{"i", "j", "k"});
    EXPECT_EQ(g.Objects(1, 3), 5);  // filling a row's texts keeps its objects

    g.SetColCount(2);  // cells past the new count are gone ...
    g.SetColCount(3);  // ... and do not come back
    EXPECT_EQ(g.Cells(2, 1), "");
    EXPECT_EQ(g.Cells(1, 1), "b");
    g.SetRowData(2, {{"x"}, {1}});
    EXPECT_EQ(g.RowData(2).cells, (QStringList{"x", "", ""}));
    EXPECT_EQ(g.RowData(2).objects, (QList<int>{1, 0, 0}));
    g.ClearRow(1);
    EXPECT_EQ(g.RowData(1).cells, (QStringList{"", "", ""}));

    g.BeginUpdate();
    g.SetRowCount(20001);
    for (int r = 1; r < 20001; ++r) g.SetRowCells(r, QStringList{QString::number(r), "x"});
    g.EndUpdate();
    g.SetRowCount(3);  // most rows dropped at once
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.model()->rowCount(), 2);
    EXPECT_EQ(g.Cells(0, 2), "2");
    QCoreApplication::processEvents();
    g.SetRowCount(5001);  // rows added after a cut are empty
    EXPECT_EQ(g.Cells(0, 2), "2");
    EXPECT_EQ(g.Cells(0, 3), "");
    EXPECT_EQ(g.Objects(0, 5000), 0);
    g.BeginUpdate();
    g.SetRowCount(2);  // inside an update as well
    g.EndUpdate();
    EXPECT_EQ(g.model()->rowCount(), 1);
    EXPECT_EQ(g.Cells(0, 1), "1");
}

// The grid draws its lines itself (QTableView sets them pixel by pixel):
// the same pixels as QTableView's, scrolled, with hidden and partly shown
// columns, without a title row and below the last row.
TEST(StringGrid, OwnGridLinesMatchTableView) {
    const GridShape cases[] = {
        {"plain", 30, 6, 500, 300, 0, 0, -1, 1},
        {"fewer rows than the view", 3, 4, 500, 300, 0, 0, -1, 1},
        {"columns narrower than the view", 10, 2, 500, 200, 0, 0, -1, 1},
        {"scrolled both ways", 60, 12, 420, 260, 37, 9, -1, 1},
        {"hidden column", 20, 6, 500, 300, 0, 0, 2, 1},
        {"hidden first column", 20, 6, 500, 300, 0, 0, 0, 1},
        {"no title row", 20, 6, 500, 300, 0, 3, -1, 0},
    };
    auto make = [](const GridShape& c, bool own) {
        TStringGrid::SetOwnGridLines(own);
        auto g = std::make_unique<TStringGrid>();
        TStringGrid::SetOwnGridLines(true);
        Shape(*g, c, false);
        return g;
    };
    for (const GridShape& c : cases) {
        const auto table = make(c, false);
        const auto own = make(c, true);
        EXPECT_EQ(table->gridStyle(), Qt::SolidLine) << c.name;
        EXPECT_EQ(own->gridStyle(), Qt::NoPen) << c.name;
        const QImage a = table->viewport()->grab().toImage();
        const QImage b = own->viewport()->grab().toImage();
        EXPECT_EQ(a.size(), b.size()) << c.name;
        EXPECT_TRUE(a == b) << c.name;
        // The lines are there at all: a grid line pixel right of the first shown column.
        if (c.hiddenCol != 0 && c.hscroll == 0)
            EXPECT_NE(b.pixel(own->columnWidth(0) - 1, 5), table->palette().color(QPalette::Base).rgb()) << c.name;
    }
    // Merged cells: the lines are left to QTableView (it leaves them out of merged cells).
    TStringGrid g;
    fill(g, 4, 3);
    g.SetCellSpan(0, 2, 3);
    EXPECT_EQ(g.gridStyle(), Qt::SolidLine);
    g.ClearSpans();
    EXPECT_EQ(g.gridStyle(), Qt::NoPen);
}

TEST(StringGrid, DefaultDrawingColours) {
    TStringGrid g;
    fill(g, 4, 2);
    g.resize(300, 200);
    g.SetColWidths(0, 100);
    g.SetColWidths(1, 100);
    g.SetDefaultRowHeight(24);
    g.show();
    g.SetRow(2);
    QApplication::processEvents();
    const QImage img = g.viewport()->grab().toImage();
    auto at = [&](int row) { return QColor(img.pixel(50, g.CellRect(0, row).top() + 3)); };
    EXPECT_EQ(at(1), Colors::GridStripe());
    EXPECT_EQ(at(2), Colors::GridSelected());
    EXPECT_EQ(at(3), Colors::GridStripe());
    EXPECT_EQ(at(4), QColor(Qt::white));
    // A hook that paints one cell red; the others keep the default drawing.
    g.SetDrawCellHook([](QPainter* p, const QRect& r, int col, int row, unsigned) {
        if (col != 0 || row != 4) return false;
        p->fillRect(r, Qt::red);
        return true;
    });
    QApplication::processEvents();
    const QImage img2 = g.viewport()->grab().toImage();
    EXPECT_EQ(QColor(img2.pixel(50, g.CellRect(0, 4).top() + 3)), QColor(Qt::red));
    EXPECT_EQ(QColor(img2.pixel(150, g.CellRect(1, 4).top() + 3)), QColor(Qt::white));
}

// A title of its own colour beside titles of the grid's title colour.
TEST(StringGrid, ColumnTitleColour) {
    TStringGrid g;
    fill(g, 2, 3);
    for (int c = 0; c < 3; ++c) g.SetColWidths(c, 80);
    g.resize(300, 120);
    g.SetColTitleColor(1, QColor(170, 96, 115));
    g.show();
    QApplication::processEvents();
    QHeaderView* h = g.horizontalHeader();
    const QImage img = h->viewport()->grab().toImage();
    auto at = [&](int col) { return QColor(img.pixel(h->sectionViewportPosition(col) + 40, 2)); };
    EXPECT_EQ(at(0), QColor(91, 157, 98));
    EXPECT_EQ(at(1), QColor(170, 96, 115));
    EXPECT_EQ(at(2), QColor(91, 157, 98));
    g.SetColTitleColor(1, QColor());  // back to the title colour
    QApplication::processEvents();
    EXPECT_EQ(QColor(h->viewport()->grab().toImage().pixel(h->sectionViewportPosition(1) + 40, 2)), QColor(91, 157, 98));

    // On a light colour (button face) the title is black, on its two lines.
    g.SetColTitleColor(1, QColor(240, 240, 240));
    g.SetColTitleColor(2, QColor(240, 240, 240));
    g.horizontalHeader()->setFixedHeight(40);
    g.SetCells(1, 0, QStringLiteral("上段"));
    g.SetCells(2, 0, QStringLiteral("上段\r\n下段"));
    QApplication::processEvents();
    const QImage light = h->viewport()->grab().toImage();
    auto inkRows = [&](int col) {
        QList<int> rows;
        const int x0 = h->sectionViewportPosition(col), x1 = x0 + h->sectionSize(col) - 2;
        for (int y = 0; y < light.height(); ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(light.pixel(x, y)) < 80) {
                    rows << y;
                    break;
                }
        return rows;
    };
    const QList<int> one = inkRows(1), two = inkRows(2);
    ASSERT_FALSE(one.isEmpty());  // dark text drawn (it was white on the light colour)
    ASSERT_FALSE(two.isEmpty());
    EXPECT_GT(two.last() - two.first(), (one.last() - one.first()) * 3 / 2);  // a second line below the first

    // A text colour given with the title's colour is used whatever the
    // colour: black on a mid purple (where the light-or-dark guess gives
    // white), white on button face; without one the guess again.
    struct Case {
        QColor bg, text;
        const char* ink;
    };
    const Case cases[] = {
        {QColor(0x7C, 0x6E, 0xA8), QColor(Qt::black), "black"},
        {QColor(0x7C, 0x6E, 0xA8), QColor(), "white"},
        {QColor(240, 240, 240), QColor(Qt::white), "white"},
        {QColor(240, 240, 240), QColor(), "black"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bg.name().toStdString() + " " + (c.text.isValid() ? c.text.name().toStdString() : "guess"));
        g.SetColTitleColor(1, c.bg, c.text);
        QApplication::processEvents();
        const QImage img = h->viewport()->grab().toImage();
        // Ink well darker or lighter than the title's colour.
        int dark = 0, light = 0;
        const int x0 = h->sectionViewportPosition(1) + 3, x1 = x0 + h->sectionSize(1) - 6;
        const int bgGray = qGray(c.bg.rgb());
        for (int y = 0; y < img.height(); ++y)
            for (int x = x0; x < x1; ++x) {
                const int gray = qGray(img.pixel(x, y));
                dark += gray < bgGray - 60;
                light += gray > bgGray + 10;
            }
        EXPECT_EQ(QColor(img.pixel(x0, 2)), c.bg);
        EXPECT_STREQ(dark > 10 ? "black" : light > 10 ? "white" : "none", c.ink);
    }
}

TEST(StringGrid, WheelOneLineKeepsSelection) {
    TStringGrid g;
    fill(g, 100, 2);
    g.resize(300, 200);
    g.show();
    QApplication::processEvents();
    g.SetRow(1);
    g.SetWheelOneLine(true);
    QWheelEvent down(QPointF(10, 10), g.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -240),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(g.viewport(), &down);
    EXPECT_EQ(g.TopRow(), 3);
    EXPECT_EQ(g.Row(), 1);
}

// Merged cells cover the cells to their right; styles colour the default
// drawing; both go with the rows they were made for.
TEST(StringGrid, SpansAndCellStyles) {
    TStringGrid g;
    fill(g, 3, 4);
    for (int c = 0; c < 4; ++c) g.SetColWidths(c, 60);
    g.resize(300, 200);
    g.SetDefaultRowHeight(24);
    g.SetCellSpan(1, 2, 3);
    g.SetCellSpan(3, 3, 5);  // cut at the last column
    g.SetCellStyle(1, 2, {QColor(203, 218, 254), Qt::black, true});
    g.show();
    QApplication::processEvents();
    EXPECT_EQ(g.CellSpan(1, 2), 3);
    EXPECT_EQ(g.CellSpan(3, 3), 1);
    EXPECT_EQ(g.rowSpan(1, 1), 1);
    EXPECT_EQ(g.columnSpan(1, 1), 3);  // model row 1 is grid row 2
    const QImage img = g.viewport()->grab().toImage();
    // The merged cell is drawn once across columns 1 to 3 in its style.
    EXPECT_EQ(QColor(img.pixel(g.CellRect(3, 2).center())), QColor(203, 218, 254));
    EXPECT_EQ(g.CellStyle(0, 2).bg.isValid(), false);
    // A change of the row count drops both.
    g.SetRowCount(5);
    EXPECT_EQ(g.CellSpan(1, 2), 1);
    EXPECT_EQ(g.columnSpan(1, 1), 1);
    EXPECT_FALSE(g.CellStyle(1, 2).bg.isValid());
    // Read-only columns of an editable grid.
    g.SetEditable(true);
    g.SetColReadOnly(2, true);
    EXPECT_FALSE(g.model()->flags(g.model()->index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(g.model()->flags(g.model()->index(0, 1)) & Qt::ItemIsEditable);
}

// The current row scrolled into view straight after a reload (before the
// grid's layout has run; the reload shows the rows from the first): a row in
// view leaves the rows where they are, a row below comes to the bottom, a
// row cut by the bottom edge comes wholly in, the last row to the bottom edge.
TEST(StringGrid, CurrentRowIsScrolledIntoViewAfterAReload) {
    TStringGrid g;
    g.SetDefaultRowHeight(20);
    fill(g, 100, 3);
    g.SetColWidths(0, 0);  // a hidden ID column, as in the lists
    g.resize(300, 20 * 10 + 2 * g.frameWidth() + 10);  // the title, 9 rows and half of a 10th
    g.show();
    QApplication::processEvents();
    const int rowsInView = g.viewport()->height() / 20;
    ASSERT_EQ(rowsInView, 9);
    struct Case {
        int top, row;  // before: the top data row; the row made current
        int wantTop;
    };
    for (const Case& c : {Case{1, 3, 1}, Case{1, 9, 1}, Case{1, 10, 2}, Case{1, 80, 72}, Case{72, 75, 67},
                          Case{72, 2, 1}, Case{40, 100, 91}}) {
        SCOPED_TRACE(QStringLiteral("top %1, row %2").arg(c.top).arg(c.row).toStdString());
        g.SetTopRow(c.top);
        QApplication::processEvents();
        ASSERT_EQ(g.TopRow(), c.top);
        // A reload: the rows made anew, the layout due.
        g.BeginUpdate();
        g.SetRowCount(2);
        g.EndUpdate();
        g.BeginUpdate();
        fill(g, 100, 3);
        g.EndUpdate();
        g.SetRow(c.row);
        EXPECT_EQ(g.Row(), c.row);
        QApplication::processEvents();
        EXPECT_EQ(g.TopRow(), c.wantTop);
        const QRect r = g.CellRect(1, c.row);
        EXPECT_TRUE(g.viewport()->rect().contains(r)) << r.y() << " in " << g.viewport()->height();
    }
}

// A list made current again after a reload (no current cell left, the ID
// column hidden) answers the arrow keys at once.
TEST(StringGrid, ArrowKeysMoveAfterARowIsMadeCurrentWithoutACurrentCell) {
    TStringGrid g;
    g.SetRowSelect(true);
    fill(g, 10, 3);
    g.SetColWidths(0, 0);
    g.resize(300, 300);
    g.show();
    g.activateWindow();
    g.setFocus();
    QApplication::processEvents();
    g.BeginUpdate();
    g.SetRowCount(2);
    g.EndUpdate();
    g.BeginUpdate();
    fill(g, 10, 3);
    g.EndUpdate();
    g.SetRow(4);
    EXPECT_EQ(g.Col(), 1);  // the first shown column
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 5);
    QTest::keyClick(&g, Qt::Key_Up);
    QTest::keyClick(&g, Qt::Key_Up);
    EXPECT_EQ(g.Row(), 3);
}

// A grid whose first columns are hidden (IDs and flags), reached by Tab
// before any row was made current, answers the arrow keys: its current cell
// was left in a hidden column, out of which the keys do not move.
TEST(StringGrid, ArrowKeysMoveInAGridReachedByTabWithItsFirstColumnsHidden) {
    TStringGrid g;
    g.SetRowSelect(true);
    fill(g, 6, 6);
    for (int c = 0; c < 3; ++c) g.SetColWidths(c, 0);
    g.resize(300, 300);
    g.show();
    g.activateWindow();
    g.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 3);  // the first shown column
    QTest::keyClick(&g, Qt::Key_Down);
    QTest::keyClick(&g, Qt::Key_Up);
    EXPECT_EQ(g.Row(), 2);
}

// Leaving a grid by keyboard for the buttons beside it keeps its current
// row: a list of whole rows is one stop of the tab order (Tab and Shift+Tab
// leave it), a grid of cells is left with Ctrl+Tab and Ctrl+Shift+Tab (its
// Tab moves between cells).
TEST(StringGrid, LeavingByKeyboardKeepsTheCurrentRow) {
    const struct {
        const char* what;
        bool rowSelect;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool toAfter;  // the button after the grid, else the one before
    } cases[] = {
        {"list, Tab", true, Qt::Key_Tab, Qt::NoModifier, true},
        {"list, Shift+Tab", true, Qt::Key_Backtab, Qt::ShiftModifier, false},
        {"cells, Ctrl+Tab", false, Qt::Key_Tab, Qt::ControlModifier, true},
        {"cells, Ctrl+Shift+Tab", false, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget w;
        auto* before = new QPushButton(QStringLiteral("前"), &w);
        auto* g = new TStringGrid(&w);
        auto* after = new QPushButton(QStringLiteral("後"), &w);
        auto* lay = new QVBoxLayout(&w);
        lay->addWidget(before);
        lay->addWidget(g);
        lay->addWidget(after);
        g->SetRowSelect(c.rowSelect);
        fill(*g, 5, 4);
        g->SetColWidths(0, 0);
        w.resize(400, 300);
        w.show();
        w.activateWindow();
        g->setFocus(Qt::TabFocusReason);
        g->SetRow(3);
        QApplication::processEvents();
        QTest::keyClick(g, c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.toAfter ? static_cast<QWidget*>(after) : before);
        EXPECT_EQ(g->Row(), 3);
    }
}

// The floating "･･･" of the current cell is seen only while the cell is
// worked in. The focus going from the grid to another control of its window
// hides it: Ctrl+Tab to the row's button (also from the cell's open
// editor), Ctrl+Shift+Tab back to the field before, a click on a field. The cell's editor,
// the button itself and another window (the picker the button opens, shown
// over the grid and closed again) leave it shown.
TEST(StringGrid, CellButtonHidesWhenTheFocusLeavesTheGridForAnotherControl) {
    struct Window {
        QWidget w;
        QLineEdit* field = new QLineEdit(&w);
        TStringGrid* g = new TStringGrid(&w);
        QPushButton* rowButton = new QPushButton(QStringLiteral("追 加"), &w);
        QPushButton* dots = new QPushButton(QStringLiteral("･･･"), g->viewport());
        QWidget* Editor() const { return g->indexWidget(g->currentIndex()); }
    };
    const struct {
        const char* what;
        std::function<void(Window&)> move;
        std::function<QWidget*(Window&)> focus;  // where the focus is afterwards
        bool shown;
    } cases[] = {
        {"Ctrl+Tab to the row button", [](Window& x) { QTest::keyClick(x.g, Qt::Key_Tab, Qt::ControlModifier); },
         [](Window& x) -> QWidget* { return x.rowButton; }, false},
        {"Ctrl+Tab from the open editor",
         [](Window& x) {
             x.g->edit(x.g->currentIndex());
             ASSERT_NE(x.Editor(), nullptr);
             x.Editor()->setFocus();
             QTest::keyClick(x.Editor(), Qt::Key_Tab, Qt::ControlModifier);
         },
         [](Window& x) -> QWidget* { return x.rowButton; }, false},
        {"Ctrl+Shift+Tab to the field before",
         [](Window& x) { QTest::keyClick(x.g, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); },
         [](Window& x) -> QWidget* { return x.field; }, false},
        {"a click on a field", [](Window& x) { QTest::mouseClick(x.field, Qt::LeftButton); },
         [](Window& x) -> QWidget* { return x.field; }, false},
        {"the cell's editor opens", [](Window& x) { x.g->edit(x.g->currentIndex()); },
         [](Window& x) { return x.Editor(); }, true},
        {"the button takes the focus", [](Window& x) { x.dots->setFocus(Qt::MouseFocusReason); },
         [](Window& x) -> QWidget* { return x.dots; }, true},
        {"another window, then the grid again",
         [](Window& x) {
             QLineEdit picker;
             picker.show();
             picker.activateWindow();
             picker.setFocus();
             QApplication::processEvents();
             EXPECT_EQ(QApplication::focusWidget(), &picker);
             EXPECT_TRUE(x.dots->isVisible());
             picker.hide();
             x.w.activateWindow();
             x.g->setFocus();
         },
         [](Window& x) -> QWidget* { return x.g; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window x;
        auto* lay = new QVBoxLayout(&x.w);
        lay->addWidget(x.field);
        lay->addWidget(x.g);
        lay->addWidget(x.rowButton);
        x.g->SetRowSelect(false);
        x.g->SetEditable(true);
        x.g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
        fill(*x.g, 3, 4);
        x.g->SetRowButtons({x.rowButton});
        x.g->SetCellButton(x.dots);
        x.w.resize(400, 300);
        x.w.show();
        x.w.activateWindow();
        x.g->setFocus(Qt::TabFocusReason);
        x.g->SetCol(1);
        x.g->SetRow(2);
        const QRect cell = x.g->CellRect(1, 2);
        x.dots->setGeometry(cell.right() - 20, cell.top(), 20, cell.height());
        x.dots->show();
        QApplication::processEvents();
        ASSERT_TRUE(x.g->hasFocus());
        c.move(x);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.focus(x));
        EXPECT_EQ(x.dots->isVisible(), c.shown);
    }
}

// The grid's scroll bars keep their last picture while nothing on them
// changes: after each change the picture is the one a plain scroll bar of
// the same range, position and state draws.
TEST(StringGrid, ScrollBarPicturesFollowTheirState) {
    TStringGrid g;
    fill(g, 60, 4);
    g.resize(400, 300);
    g.show();
    QApplication::processEvents();
    QScrollBar plain(Qt::Vertical, &g);
    struct Step {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"shown", [] {}},
        {"drawn again", [] {}},
        {"scrolled", [&] { g.verticalScrollBar()->setValue(9); }},
        {"fewer rows", [&] { g.SetRowCount(41); }},
        {"more rows", [&] { fill(g, 200, 4); }},
        {"back to the top", [&] { g.verticalScrollBar()->setValue(0); }},
        {"disabled", [&] { g.setEnabled(false); }},
        {"enabled", [&] { g.setEnabled(true); }},
        {"taller", [&] { g.resize(400, 420); }},
    };
    for (const Step& s : steps) {
        s.change();
        QApplication::processEvents();
        const QScrollBar* bar = g.verticalScrollBar();
        ASSERT_TRUE(bar->isVisible()) << s.name;
        plain.setGeometry(bar->geometry());
        plain.setRange(bar->minimum(), bar->maximum());
        plain.setPageStep(bar->pageStep());
        plain.setSingleStep(bar->singleStep());
        plain.setValue(bar->value());
        plain.setEnabled(bar->isEnabled());
        const QImage mine = g.verticalScrollBar()->grab().toImage();
        const QImage theirs = plain.grab().toImage();
        EXPECT_EQ(mine.size(), theirs.size()) << s.name;
        EXPECT_TRUE(mine == theirs) << s.name;
    }
}

// Cells whose painter fills them (the default drawing, or a hook that says
// so) are painted over no background of the viewport's own: the viewport
// fills only where no cell is. The pictures are those of a grid that fills
// its whole background first.
TEST(StringGrid, FilledCellsMatchAFilledBackground) {
    const GridShape cases[] = {
        {"plain", 30, 6, 500, 300, 0, 0, -1, 1},
        {"fewer rows than the view", 3, 4, 500, 300, 0, 0, -1, 1},
        {"no data rows", 0, 4, 500, 300, 0, 0, -1, 1},
        {"columns narrower than the view", 10, 2, 500, 200, 0, 0, -1, 1},
        {"scrolled both ways", 60, 12, 420, 260, 37, 9, -1, 1},
        {"hidden column", 20, 6, 500, 300, 0, 0, 2, 1},
        {"no title row", 20, 6, 500, 300, 0, 3, -1, 0},
    };
    auto make = [](const GridShape& c, bool fills) {
        auto g = std::make_unique<TStringGrid>();
        TStringGrid* raw = g.get();
        // The default drawing through a hook, declared filling or not.
        g->SetDrawCellHook([raw](QPainter* p, const QRect& r, int col, int row, unsigned s) {
            raw->DefaultDrawCell(p, r, col, row, s);
            return true;
        }, fills);
        Shape(*g, c, true);  // a selected row in view
        return g;
    };
    for (const GridShape& c : cases) {
        const auto background = make(c, false);
        const auto cells = make(c, true);
        EXPECT_TRUE(background->viewport()->autoFillBackground()) << c.name;
        EXPECT_FALSE(cells->viewport()->autoFillBackground()) << c.name;
        // Each pictured with the focus, so that both frame their current row.
        auto picture = [](TStringGrid* g) {
            g->activateWindow();
            QApplication::processEvents();
            EXPECT_TRUE(g->hasFocus());
            return g->viewport()->grab().toImage();
        };
        const QImage a = picture(background.get());
        const QImage b = picture(cells.get());
        EXPECT_EQ(a.size(), b.size()) << c.name;
        EXPECT_TRUE(a == b) << c.name;
    }
    // A grid without a hook draws its own cells, which fill.
    TStringGrid plain;
    EXPECT_FALSE(plain.viewport()->autoFillBackground());
}

// A reload of the rows leaves the title row as it is (no repaint of the
// titles, not for the new current row either); new titles or another
// column count reset it.
TEST(StringGrid, TitleRowResetOnlyWhenItChanges) {
    TStringGrid g;
    fill(g, 40, 3);  // the vertical bar is there before and after
    g.SetColWidths(1, 80);
    g.resize(400, 300);
    g.show();
    g.SetRow(1);
    QApplication::processEvents();
    GridPaints paints;

    g.horizontalHeader()->viewport()->installEventFilter(&paints);
    auto reload = [&](int rows, int cols, const QString& title1) {
        g.BeginUpdate();
        g.SetRowCount(2);
        g.SetColCount(cols);
        fill(g, rows, cols);
        g.SetCells(1, 0, title1);
        g.EndUpdate();
        g.SetRow(1);
        g.SetTopRow(1);
        QApplication::processEvents();
    };
    reload(40, 3, QStringLiteral("T1"));
    EXPECT_EQ(paints.n, 0);
    EXPECT_EQ(g.horizontalHeader()->sectionSize(1), 80);
    g.SetRow(7);
    QApplication::processEvents();
    EXPECT_EQ(paints.n, 0);
    reload(40, 3, QStringLiteral("新しい題"));
    EXPECT_GT(paints.n, 0);
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("新しい題"));
    paints.n = 0;
    reload(10, 5, QStringLiteral("新しい題"));
    EXPECT_GT(paints.n, 0);
    EXPECT_EQ(g.horizontalHeader()->count(), 5);
    EXPECT_EQ(g.model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("T4"));
}

// A cell changed below or above the rows in view repaints nothing (it is
// painted as it comes into view: a list's memos read for the screen below
// cost no paint); one in view is painted.
TEST(StringGrid, ChangesOutOfViewRepaintNothing) {
    for (bool editable : {false, true}) {
        SCOPED_TRACE(editable ? "editable" : "read only");
        TStringGrid g;
        g.SetEditable(editable);
        fill(g, 100, 3);
        g.resize(400, 300);
        g.show();
        g.SetTopRow(30);
        QApplication::processEvents();
        GridPaints paints;
        g.viewport()->installEventFilter(&paints);
        for (int row : {90, 5}) g.SetCells(1, row, QStringLiteral("out of view"));
        QApplication::processEvents();
        EXPECT_EQ(paints.n, 0);
        paints.n = 0;
        g.SetCells(1, 32, QStringLiteral("in view"));
        QApplication::processEvents();
        EXPECT_EQ(paints.n, 1);
        g.SetTopRow(85);
        QApplication::processEvents();
        const QImage shown = g.viewport()->grab().toImage();
        TStringGrid same;
        fill(same, 100, 3);
        same.SetCells(1, 90, QStringLiteral("out of view"));
        same.SetCells(1, 5, QStringLiteral("out of view"));
        same.SetCells(1, 32, QStringLiteral("in view"));
        same.SetEditable(editable);
        same.resize(400, 300);
        same.show();
        same.SetTopRow(85);
        QApplication::processEvents();
        EXPECT_TRUE(shown == same.viewport()->grab().toImage());
    }
}

// Opens the editor of the current cell, the editors closed before gone.
static QLineEdit* OpenCellEditor(TStringGrid& g) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g.edit(g.currentIndex());
    const QList<QLineEdit*> open = g.findChildren<QLineEdit*>();
    return open.size() == 1 ? open.front() : nullptr;
}

// Moving the current cell names the cell left, with what was typed into it
// already written, just before the new cell is announced; a cell whose row
// goes is not named.
TEST(StringGrid, CurrentCellMovedNamesTheCellLeft) {
    TStringGrid g;
    fill(g, 4, 3);
    g.SetEditable(true);
    g.resize(400, 200);
    g.show();
    QApplication::processEvents();
    QStringList heard;
    QObject::connect(&g, &TStringGrid::currentCellMoved, [&](int col, int row, int fromCol, int fromRow) {
        heard << QStringLiteral("moved %1,%2 from %3,%4 (%5)").arg(col).arg(row).arg(fromCol).arg(fromRow)
                     .arg(g.Cells(fromCol, fromRow));
    });
    QObject::connect(&g, &TStringGrid::selectCell,
                     [&](int col, int row) { heard << QStringLiteral("select %1,%2").arg(col).arg(row); });
    g.SetCol(1);
    g.SetRow(1);
    heard.clear();
    g.SetRow(2);
    auto* ed = OpenCellEditor(g);
    ASSERT_NE(ed, nullptr);
    ed->selectAll();
    QTest::keyClicks(ed, "typed");
    g.SetCol(2);
    g.SetRow(3);
    EXPECT_EQ(heard, QStringList({"moved 1,2 from 1,1 (r1c1)", "select 1,2", "moved 2,2 from 1,2 (typed)",
                                  "select 2,2", "moved 2,3 from 2,2 (r2c2)", "select 2,3"}));
    heard.clear();
    g.SetRowCount(3);  // rows 3 and 4 go, the current cell with them
    g.SetRow(1);
    EXPECT_FALSE(heard.join('|').contains("from 2,3")) << heard.join('|').toStdString();
    EXPECT_TRUE(heard.endsWith("select 2,1")) << heard.join('|').toStdString();
}

// The cell editor takes a column's limit as typed; a longer stored text is
// kept whole when the editor merely opens and closes, and is held to the
// limit once it has been edited down to it.
TEST(StringGrid, CellEditorLengthLimitAndColour) {
    TStringGrid g;
    fill(g, 2, 3);
    g.SetEditable(true);
    g.SetColMaxLength(1, 5);
    g.SetColMaxLength(0, 5, TStringGrid::Separators::NotCounted);
    g.SetEditorColor(QColor(252, 232, 209));
    g.resize(400, 200);
    g.show();
    QApplication::processEvents();

    struct Case {
        const char* name;
        int col;
        QString stored;
        QString typed;  // replaces the cell's text; empty: the editor opens and closes
        QString after;
    };
    const Case cases[] = {
        {"typed past the limit", 1, "", "abcdefg", "abcde"},
        {"typed within the limit", 1, "", "ab", "ab"},
        {"a longer stored text passed through", 1, "sheetXYZ", "", "sheetXYZ"},
        {"a column without a limit", 2, "", "abcdefghij", "abcdefghij"},
        {"figures past the limit", 0, "", "1234567", "12345"},
        {"figures with separators", 0, "", "-1,234", "-1,234"},
        {"figures with separators past the limit", 0, "", "12,345,6", "12,345,"},
        {"longer stored figures passed through", 0, "1,234,567", "", "1,234,567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.SetCells(c.col, 1, c.stored);
        g.SetCol(c.col);
        g.SetRow(1);
        auto* ed = OpenCellEditor(g);
        ASSERT_NE(ed, nullptr);
        EXPECT_TRUE(ed->styleSheet().contains(QColor(252, 232, 209).name()));
        if (!c.typed.isEmpty()) {
            ed->selectAll();
            QTest::keyClicks(ed, c.typed);
        }
        g.SetRow(2);  // leaving the cell commits it
        EXPECT_EQ(g.Cells(c.col, 1), c.after);
    }

    // A stored text over the limit, shortened: from then on the limit holds.
    g.SetCells(1, 2, "sheetXYZ");
    g.SetCol(1);
    g.SetRow(2);
    auto* ed = OpenCellEditor(g);
    ASSERT_NE(ed, nullptr);
    ed->setCursorPosition(8);
    for (int i = 0; i < 3; ++i) QTest::keyClick(ed, Qt::Key_Backspace);
    QTest::keyClicks(ed, "12");
    g.SetRow(1);
    EXPECT_EQ(g.Cells(1, 2), "sheet");
}

// Text as a user types it into an open cell editor: committed at once by
// the input method (after it was shown as being composed), or key by key,
// each key event carrying its character, full-width or not.
static void TypeIntoCellEditor(QLineEdit* ed, const QString& text, bool inputMethod) {
    if (inputMethod) {
        QInputMethodEvent composing(text, {});
        QApplication::sendEvent(ed, &composing);
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(ed, &committed);
        return;
    }
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(ed, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(ed, &release);
    }
}

// Figures and dates typed in full width (the input method on) are shown and
// stored in half width in a column of figures and in a column that asks for
// it; a figure column's limit counts the figures only, neither the
// separators nor a leading minus sign; other columns keep what is typed.
TEST(StringGrid, FullWidthTypedIntoFigureAndHalfWidthColumns) {
    TStringGrid g;
    fill(g, 2, 5);
    g.SetEditable(true);
    g.SetColMaxLength(0, 9, TStringGrid::Separators::NotCounted);  // an amount
    g.SetColMaxLength(1, 10);                                      // a date
    g.SetColHalfWidth(1, true);
    g.SetColMaxLength(2, 50);  // a memo
    g.SetColHalfWidth(3, true);
    g.SetColHalfWidth(3, false);  // asked and taken back
    g.resize(500, 200);
    g.show();
    QApplication::processEvents();

    struct Case {
        const char* name;
        int col;
        bool inputMethod;  // committed at once, or key by key
        QString typed, after;
    };
    const Case cases[] = {
        {"full-width figures", 0, true, "１２３４５", "12345"},
        {"full-width figures key by key", 0, false, "１２３４５", "12345"},
        {"full-width minus, comma and period", 0, true, "－１，２３４．５", "-1,234.5"},
        {"the minus sign U+2212", 0, true, "\u2212９９９９９９９９８", "-999999998"},
        {"nine figures after a minus", 0, false, "-999999998", "-999999998"},
        {"a tenth figure after a minus", 0, false, "-9999999987", "-999999998"},
        {"a tenth figure", 0, false, "1234567890", "123456789"},
        {"a tenth figure in full width", 0, false, "１２３４５６７８９０", "123456789"},
        {"nine figures with separators and decimals", 0, false, "1,234,567.891", "1,234,567.89"},
        {"ten figures committed at once", 0, true, "１２３４５６７８９０", "123456789"},
        {"a minus inside the figures counts", 0, false, "1-23456789", "1-2345678"},
        {"a full-width date", 1, true, "２０２６/１２/２６", "2026/12/26"},
        {"a full-width date with full-width slashes", 1, true, "２０２６／１２／２６", "2026/12/26"},
        {"a full-width date key by key", 1, false, "２０２６/１２/２６", "2026/12/26"},
        {"a date column still holds ten characters", 1, true, "２０２６/１２/２６７", "2026/12/26"},
        {"a memo keeps full width", 2, true, "ＡＢＣ１２３　メモ", "ＡＢＣ１２３　メモ"},
        {"a column taken back keeps full width", 3, true, "１２３", "１２３"},
        {"a column without a limit keeps full width", 4, true, "１２３", "１２３"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.SetCells(c.col, 1, "");
        g.SetCol(c.col);
        g.SetRow(1);
        auto* ed = OpenCellEditor(g);
        ASSERT_NE(ed, nullptr);
        ed->selectAll();
        TypeIntoCellEditor(ed, c.typed, c.inputMethod);
        EXPECT_EQ(ed->text(), c.after);  // what is shown is what is stored
        g.SetRow(2);  // leaving the cell commits it
        EXPECT_EQ(g.Cells(c.col, 1), c.after);
    }

    // Typed while no editor is open: the input method's text opens the
    // editor of the current cell and lands there in half width.
    g.SetCells(0, 1, "7");
    g.SetCol(0);
    g.SetRow(1);
    g.setFocus();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("－８，０００"));
    QApplication::sendEvent(&g, &committed);
    EXPECT_TRUE(g.CommitEditor());
    EXPECT_EQ(g.Cells(0, 1), "-8,000");

    // A stored text over the limit, shortened by a figure: from then on
    // the nine figures hold.
    g.SetCells(0, 2, "1,234,567,890");
    g.SetCol(0);
    g.SetRow(2);
    auto* ed = OpenCellEditor(g);
    ASSERT_NE(ed, nullptr);
    ed->setCursorPosition(int(ed->text().size()));
    QTest::keyClick(ed, Qt::Key_Backspace);
    TypeIntoCellEditor(ed, "１", true);
    g.SetRow(1);
    EXPECT_EQ(g.Cells(0, 2), "1,234,567,89");
}

// BackSpace on a cell empties it, as typing replaces it; on a read-only
// column it changes nothing.
TEST(StringGrid, BackspaceEmptiesAnEditableCell) {
    TStringGrid g;
    fill(g, 2, 3);
    g.SetEditable(true);
    g.SetColReadOnly(2, true);
    g.resize(400, 200);
    g.show();
    g.activateWindow();
    g.setFocus();
    QApplication::processEvents();
    const struct {
        int col;
        const char* after;
    } cases[] = {{1, ""}, {2, "r1c2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        g.SetCol(c.col);
        g.SetRow(1);
        QTest::keyClick(&g, Qt::Key_Backspace);
        QApplication::processEvents();
        g.CommitEditor();
        EXPECT_EQ(g.Cells(c.col, 1), QString::fromUtf8(c.after));
    }
}

// Pasting on a cell that is only selected (no editor open yet) puts the
// clipboard's text in place of the cell's, as typing replaces it, and
// through the same limits: a text column's length, a figure column's nine
// figures in half width. A read-only column keeps its text. What comes from
// a spreadsheet comes in as one line.
TEST(StringGrid, PasteOnASelectedCellReplacesItAsTypingDoes) {
    TStringGrid g;
    fill(g, 2, 4);
    g.SetEditable(true);
    g.SetColMaxLength(1, 5);                                       // a unit
    g.SetColMaxLength(2, 9, TStringGrid::Separators::NotCounted);  // a quantity
    g.SetColReadOnly(3, true);                                     // an amount
    g.resize(400, 200);
    g.show();
    g.activateWindow();
    g.setFocus();
    QApplication::processEvents();
    struct Case {
        const char* name;
        int col;
        QString clipboard;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString after;
    };
    const Case cases[] = {
        {"a text cell", 0, "貼り付け", Qt::Key_V, Qt::ControlModifier, "貼り付け"},
        {"a text cell past its limit", 1, "abcdefg", Qt::Key_V, Qt::ControlModifier, "abcde"},
        {"a text cell with Shift+Insert", 0, "ins", Qt::Key_Insert, Qt::ShiftModifier, "ins"},
        {"a figure cell with separators", 2, "-1,234.5", Qt::Key_V, Qt::ControlModifier, "-1,234.5"},
        {"a figure cell in full width past its limit", 2, "１２３４５６７８９０", Qt::Key_V, Qt::ControlModifier,
         "123456789"},
        {"a read-only cell", 3, "999", Qt::Key_V, Qt::ControlModifier, "r1c3"},
        // Copied from a spreadsheet: the line break that ends a cell is left
        // out, the tabs and line breaks of a range are spaces.
        {"a text cell copied from a spreadsheet", 0, "足場組立\r\n", Qt::Key_V, Qt::ControlModifier, "足場組立"},
        {"a figure cell copied from a spreadsheet", 2, "3\r\n", Qt::Key_V, Qt::ControlModifier, "3"},
        {"a range copied from a spreadsheet", 0, "a\tb\r\nc\td\r\n", Qt::Key_Insert, Qt::ShiftModifier,
         "a b c d"},
        {"a cell copied from a spreadsheet past the limit", 1, "abcdefg\r\n", Qt::Key_V, Qt::ControlModifier,
         "abcde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(g, 2, 4);
        g.SetCol(c.col);
        g.SetRow(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(g.findChildren<QLineEdit*>().isEmpty());
        QGuiApplication::clipboard()->setText(c.clipboard);
        QTest::keyClick(&g, c.key, c.modifiers);
        QApplication::processEvents();
        g.CommitEditor();
        EXPECT_EQ(g.Cells(c.col, 1), c.after);
    }
}

// Space ticks through the grid's hook: a held Space ticks once, the title
// row is never asked, and a column the hook leaves alone opens the cell's
// editor as any typed key does.
TEST(StringGrid, SpaceTicksOnceThroughTheHook) {
    TStringGrid g;
    fill(g, 3, 3);
    g.SetEditable(true);
    QList<QPair<int, int>> asked;
    g.SetSpaceTick([&](int col, int row) {
        asked << qMakePair(col, row);
        return col == 0;
    });
    g.resize(400, 200);
    g.show();
    g.activateWindow();
    g.setFocus();
    QApplication::processEvents();
    g.SetCol(0);
    g.SetRow(2);
    for (bool repeat : {false, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeat);
        QApplication::sendEvent(&g, &press);
    }
    EXPECT_EQ(asked, (QList<QPair<int, int>>{{0, 2}}));
    EXPECT_FALSE(g.CommitEditor());
    // A key held down as the window system may repeat it: a release and a
    // press with one time stamp, neither marked as a repeat. Let go and
    // pressed again later, it ticks again.
    asked.clear();
    const auto send = [&](QEvent::Type type, quint64 at) {
        QKeyEvent e(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        e.setTimestamp(at);
        QApplication::sendEvent(&g, &e);
    };
    send(QEvent::KeyPress, 1000);
    for (quint64 at : {1500, 1540, 1580}) {
        send(QEvent::KeyRelease, at);
        send(QEvent::KeyPress, at);
    }
    send(QEvent::KeyRelease, 1600);
    send(QEvent::KeyPress, 1900);
    send(QEvent::KeyRelease, 1950);
    EXPECT_EQ(asked, (QList<QPair<int, int>>{{0, 2}, {0, 2}}));
    asked.clear();
    QTest::keyClick(&g, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_TRUE(asked.isEmpty());
    g.SetCol(1);
    g.SetRow(1);
    QTest::keyClick(&g, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(asked, (QList<QPair<int, int>>{{1, 1}}));
    EXPECT_TRUE(g.CommitEditor());
}

// A column typed one cell under the other: Tab goes down the column, from
// the last row to the first, also from an open editor, whose text is kept.
TEST(StringGrid, TabMovesDownTheColumn) {
    TStringGrid g;
    fill(g, 3, 3);
    g.SetEditable(true);
    g.SetColReadOnly(0, true);
    g.SetColReadOnly(1, true);
    g.SetTabMovesDown(true);
    g.resize(400, 200);
    g.show();
    g.activateWindow();
    g.setFocus();
    QApplication::processEvents();
    g.SetCol(2);
    g.SetRow(1);
    QTest::keyClick(&g, Qt::Key_Tab);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 2);
    QTest::keyClick(&g, Qt::Key_Tab);
    QTest::keyClick(&g, Qt::Key_Tab);
    EXPECT_EQ(g.Row(), 1);  // from the last row to the first
    QTest::keyClick(&g, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(g.Row(), 3);

    auto* ed = OpenCellEditor(g);
    ASSERT_NE(ed, nullptr);
    ed->selectAll();
    QTest::keyClicks(ed, "1200");
    QTest::keyClick(ed, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(g.Cells(2, 3), "1200");
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 2);
}

// A right-aligned figure wider than its cell is drawn condensed, whole and
// inside the cell; one that fits, and a left-aligned text, keep the font.
TEST(StringGrid, WideRightAlignedFiguresAreCondensedIntoTheirCell) {
    QFont font = QApplication::font();
    font.setPixelSize(13);
    const QString figure = QStringLiteral("1,099,998,948");
    const int wide = int(QFontMetricsF(font).horizontalAdvance(figure));
    const struct {
        const char* name;
        int width;
        Qt::Alignment align;
        bool condensed;
    } cases[] = {
        {"fits", wide + 10, Qt::AlignRight, false},
        {"three quarters", wide * 3 / 4, Qt::AlignRight, true},
        {"less than half", wide * 2 / 5, Qt::AlignRight, true},
        {"left-aligned", wide / 2, Qt::AlignLeft, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect cell(50, 10, c.width, 20);
        test::TextRecorder rec(400, 100);
        {
            QPainter p(&rec);
            p.setFont(font);
            DrawCellText(&p, cell, int(c.align | Qt::AlignVCenter), figure);
            EXPECT_EQ(p.font(), font);  // the painter's font is given back
        }
        ASSERT_EQ(rec.texts.size(), 1u);
        EXPECT_EQ(rec.texts[0].text, figure);
        EXPECT_EQ(rec.texts[0].font.stretch() < 100 && rec.texts[0].font.stretch() > 0, c.condensed);
        if (c.align & Qt::AlignRight) {
            EXPECT_GE(rec.texts[0].box.left(), cell.left());
            EXPECT_LE(rec.texts[0].box.right(), cell.right() + 1);
        }
        // The font for the width, whatever the alignment: condensed when the figure does not fit.
        const QFont fitted = FitTextFont(font, figure, c.width);
        EXPECT_EQ(fitted == font, c.width > wide);
        EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(figure), c.width);
    }
}

// Every list draws its tick box the same way (one drew a "✔" glyph in the
// font, the others two strokes): a white square with a black border, the
// tick inside it only when ticked, nothing outside the square.
TEST(StringGrid, TickBoxIsASquareWithATwoStrokeTick) {
    const QRect cell(0, 0, 40, 20);
    const QRect box = TickBoxRect(cell);
    EXPECT_EQ(box, QRect(5, 2, 16, 16));
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "ticked" : "not ticked");
        QImage img(cell.size(), QImage::Format_RGB32);
        img.fill(Qt::gray);
        {
            QPainter p(&img);
            DrawTickBox(&p, box, ticked);
        }
        EXPECT_EQ(img.pixelColor(5, 2), QColor(Qt::black));      // border corner
        EXPECT_EQ(img.pixelColor(21, 18), QColor(Qt::black));    // opposite corner
        EXPECT_EQ(img.pixelColor(2, 10), QColor(Qt::gray));      // left of the box
        EXPECT_EQ(img.pixelColor(30, 10), QColor(Qt::gray));     // right of the box
        EXPECT_EQ(img.pixelColor(7, 4), QColor(Qt::white));      // inside, top left
        int black = 0;
        for (int y = 4; y <= 16; ++y)
            for (int x = 7; x <= 19; ++x) black += img.pixelColor(x, y) == QColor(Qt::black);
        if (ticked) EXPECT_GT(black, 20);
        else EXPECT_EQ(black, 0);
    }
}

// The default painter places a column's data as the column says: a figure
// right, a mark centred, text left; titles stay as they were.
TEST(StringGrid, DefaultPainterFollowsTheColumnsAlignment) {
    TStringGrid g;
    g.SetColCount(3);
    g.SetFixedRows(1);
    g.SetRowCount(2);
    g.SetColAlignment(1, Qt::AlignRight);
    g.SetColAlignment(2, Qt::AlignHCenter);
    const QRect cell(0, 0, 200, 20);
    const struct {
        int col;
        const char* text;
        const char* where;
    } cases[] = {{0, "abc", "left"}, {1, "44,935,000", "right"}, {2, "ok", "centre"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        g.SetCells(c.col, 1, c.text);
        test::TextRecorder rec(400, 100);
        {
            QPainter p(&rec);
            g.DefaultDrawCell(&p, cell, c.col, 1, 0);
        }
        ASSERT_EQ(rec.texts.size(), 1u);
        const QRectF box = rec.texts[0].box;
        const QString where = box.left() < 10 ? "left" : box.right() > 190 ? "right" : "centre";
        EXPECT_EQ(where.toStdString(), c.where);
    }
}

// A row made current after a reload that brings scroll bars with it is
// seen whole once they have taken their room (it was left half hidden under
// the new horizontal scroll bar, as a job saved anew in the job list was).
TEST(StringGrid, RowMadeCurrentStaysWhollyInViewWhenScrollBarsAppear) {
    struct Case {
        int row;      // made current
        int wantTop;  // the first data row in view afterwards (the last row: at the bottom edge)
    };
    for (const Case& c : {Case{8, 1}, Case{9, 2}, Case{12, 5}, Case{30, 22}}) {
        SCOPED_TRACE(c.row);
        TStringGrid g;
        g.SetDefaultRowHeight(20);
        fill(g, 5, 3);
        g.SetColWidths(0, 0);
        g.resize(300, 20 * 10 + 2 * g.frameWidth() + 10);  // the title and 9 rows and a half
        g.show();
        QApplication::processEvents();
        // The columns fill the view as long as no vertical scroll bar is shown.
        const int vw = g.viewport()->width();
        g.SetColWidths(1, vw / 2);
        g.SetColWidths(2, vw - vw / 2);
        QApplication::processEvents();
        ASSERT_FALSE(g.horizontalScrollBar()->isVisible());
        g.BeginUpdate();
        fill(g, 30, 3);
        g.EndUpdate();
        g.SetRow(c.row);
        QApplication::processEvents();
        ASSERT_TRUE(g.horizontalScrollBar()->isVisible());
        const QRect r = g.CellRect(1, c.row);
        EXPECT_TRUE(g.viewport()->rect().contains(r)) << r.y() << "+" << r.height() << " in " << g.viewport()->height();
        EXPECT_EQ(g.TopRow(), c.wantTop);
    }
}

// The row kept in view is scrolled back into view up or down only when the
// view is made smaller: the columns stay where the user scrolled them, even
// while the current cell (the one clicked last) is out of view sideways. A
// list at its left edge moved right by the width of the tick column when a
// panel opened over it, hiding the ticks.
TEST(StringGrid, RowKeptInViewLeavesTheColumnsWhereTheUserScrolledThem) {
    const struct {
        const char* name;
        int col;          // the current cell's column, made current by a click
        int left;         // where the user then scrolls sideways
        int width, less;  // the grid's new width; its height made less by
        int wantTop;      // the first data row in view afterwards
    } cases[] = {
        {"left edge, shorter", 7, 0, 400, 80, 5},
        {"left edge, shorter and narrower", 7, 0, 300, 80, 5},
        {"part way, shorter", 7, 150, 400, 80, 5},
        {"current cell in view, shorter", 1, 0, 400, 80, 5},
        {"left edge, shorter by one row", 7, 0, 400, 20, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStringGrid g;
        g.SetDefaultRowHeight(20);
        fill(g, 30, 8);
        for (int col = 0; col < 8; ++col) g.SetColWidths(col, 100);
        g.SetColWidths(0, 0);  // a hidden ID column, as in the lists
        g.resize(400, 300);
        g.show();
        QApplication::processEvents();
        // Nine rows and half of a tenth in view.
        g.resize(400, g.height() - g.viewport()->height() + 9 * 20 + 10);
        QApplication::processEvents();
        ASSERT_EQ(g.viewport()->height(), 190);
        // A reload that makes row 9 current and keeps it in view.
        g.BeginUpdate();
        fill(g, 30, 8);
        g.EndUpdate();
        g.SetRow(9);
        QApplication::processEvents();
        ASSERT_EQ(g.TopRow(), 1);
        test::ClickCell(&g, c.col, 9);
        QApplication::processEvents();
        ASSERT_EQ(g.Col(), c.col);
        ASSERT_EQ(g.Row(), 9);
        g.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        g.horizontalScrollBar()->setValue(c.left);
        QApplication::processEvents();
        ASSERT_EQ(g.horizontalScrollBar()->value(), c.left);
        g.resize(c.width, g.height() - c.less);
        QApplication::processEvents();
        EXPECT_EQ(g.horizontalScrollBar()->value(), c.left);
        EXPECT_EQ(g.TopRow(), c.wantTop);
        const QRect r = g.CellRect(1, 9);
        EXPECT_GE(r.top(), 0);
        EXPECT_LE(r.bottom(), g.viewport()->height()) << r.y() << "+" << r.height();
    }
}

// A grid of whole rows frames its current row with a dotted line while it
// has the focus, and not once the focus has left it: the row's colours
// alone look the same either way.
TEST(StringGrid, CurrentRowFramedOnlyWhileTheGridHasTheFocus) {
    TStringGrid g;
    Shape(g, GridShape{"plain", 30, 6, 500, 300, 0, 0, -1, 1}, true);
    QLineEdit other;
    other.show();
    auto darkOnRowTop = [&g] {
        const QRect row = g.visualRect(g.currentIndex());
        const QImage img = g.viewport()->grab().toImage();
        int dark = 0;
        for (int x = 0; x < 200; ++x) dark += qGray(img.pixel(x, row.top())) < 80 ? 1 : 0;
        return dark;
    };
    g.activateWindow();
    g.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(g.hasFocus());
    EXPECT_GE(darkOnRowTop(), 50);
    other.activateWindow();
    other.setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(g.hasFocus());
    EXPECT_EQ(darkOnRowTop(), 0);
}

// The column that gives way narrows as far as the grid lacks room for its
// columns, never below its least width, and takes back the width it was
// given when there is room again; a width the program gives it later is
// the one it takes back.
TEST(StringGrid, GivingColumnNarrowsSoThatTheColumnsAfterItStayInView) {
    const struct {
        int viewport;  // the viewport's width
        int given;     // the program's width of the giving column (0: as set up)
        int expected;  // the giving column's width
    } cases[] = {
        {700, 0, 200},  // room enough: as given
        {500, 0, 100},  // 400 for the others: the rest
        {420, 0, 60},   // never below its least width
        {800, 0, 200},  // room again: as given
        {800, 150, 150},
        {450, 150, 60},  // least width
        {480, 150, 80},
        {900, 150, 150},
    };
    TStringGrid g;
    g.SetColCount(5);
    g.SetRowCount(3);
    g.verticalHeader()->hide();
    g.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g.setFrameShape(QFrame::NoFrame);
    for (int c : {0, 2, 3, 4}) g.SetColWidths(c, 100);
    g.SetColWidths(1, 200);
    g.SetGivingCol(1, 60);
    g.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewport);
        if (c.given) g.SetColWidths(1, c.given);
        g.resize(c.viewport, 200);
        QApplication::processEvents();
        ASSERT_EQ(g.viewport()->width(), c.viewport);
        EXPECT_EQ(g.columnWidth(1), c.expected);
        EXPECT_EQ(g.columnWidth(4), 100);  // the others keep theirs
    }
}
