// TStringGrid: a grid of text cells addressed by (column, row), with an
// integer "object" per cell, over a QTableView and its own table model.
//
// Rows and columns:
//   - Cells(col, row) / SetCells: the text of a cell; Objects / SetObjects: an
//     integer per cell (tick columns keep 1 for ticked, 0 for not).
//   - RowCount / ColCount include the fixed rows. With FixedRows() == 1 (every
//     list and input grid) row 0 is the title row: it is shown as the header
//     and its cells hold the column titles. Data rows are 1 .. RowCount-1.
//   - FixedCols: leading columns drawn in the title colours (not frozen).
//   - ColWidths(col), DefaultRowHeight: pixel sizes (the zoom routines scale them).
//   - Row / Col: the current cell (Row() is the first data row while nothing
//     is current); TopRow: the first data row in view.
//   - Row operations for the shared grid routines: InsertRows, RemoveRows,
//     MoveRow, RowData / SetRowData, SortRows.
//   - BeginUpdate / EndUpdate around bulk filling: the view is told once.
//
// Drawing: by default the data rows are striped (RGB 226,243,226 and white),
// the selected row RGB 255,206,157, the title row white text on RGB 91,157,98
// (SetTitleColor another colour for the row, SetColTitleColor for one title
// and its text).
// SetDrawCellHook installs a painter called for every data cell; it returns
// true when it painted the cell, false to leave it to the default drawing.
// The painters draw their texts with DrawCellText: a right-aligned figure
// too wide for its cell is condensed to fit instead of losing its leading
// digits to the cell's left edge.
//
// Merged cells and cell styles (the invoice form's slip list): SetCellSpan
// merges a data cell with the cells to its right (SetTitleSpan a title cell); SetCellStyle gives a cell
// its own background, text colour and boldness, used by the default drawing
// (a selected cell keeps the selection colour). Both are dropped by
// ClearSpans / ClearCellStyles and by every change of the row count.
//
// Signals: titleClicked(col) for a click on a title cell, cellClicked(col,
// row), cellDoubleClicked(col, row), selectCell(col, row) when the current
// cell changes, just after currentCellMoved(col, row, fromCol, fromRow) when
// it moved from another cell (what the cell being left needs done to it). OnGridEnter gives Enter on the current row an action (the
// lists: what their double click does).
//
// Tab: SetRowSelect(true) makes the grid one stop of the tab order (the
// arrow keys move its row); in a grid of cells Tab moves between them, and
// Ctrl+Tab / Ctrl+Shift+Tab leave it with its current cell kept
// (SetRowButtons: Ctrl+Tab goes to the buttons of the row).
//
// Mouse wheel: SetWheelOneLine(true) scrolls one line per notch without moving
// the selection (the list frames' behaviour).
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <type_traits>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class QPainter;

namespace dovra {

// Draw state of a cell, as the cell painters receive it.
enum TGridDrawState : unsigned {
    gdNone = 0,
    gdSelected = 1,  // the cell is in the selected row (row select) or is the current cell
    gdFocused = 2,   // the current cell
    gdFixed = 4,     // a fixed (title) cell
};

// The look of one cell (an invalid colour keeps the default).
struct TCellStyle {
    QColor bg, fg;
    bool bold = false;
};

// All cells of one row.
struct TGridRowData {
    QStringList cells;
    QList<int> objects;
};

class TStringGrid;

// The font `font` condensed horizontally (QFont stretch; below half width
// also smaller) so that `text` takes no more than `width` pixels on one
// line; `font` itself when the text fits already.
QFont FitTextFont(const QFont& font, const QString& text, int width);

// A cell's text on one line in `rect` with `flags` (alignment). A
// right-aligned text (an amount, a quantity) wider than the rectangle is
// drawn with its font condensed to fit (FitTextFont), so that every digit
// stays readable; other texts are cut at the rectangle as usual.
void DrawCellText(QPainter* painter, const QRect& rect, int flags, const QString& text);

// The tick box of a grid row: the square standing at the left of `cell`
// (5 pixels in, 2 below its top, the row's height less 4 on a side).
QRect TickBoxRect(const QRect& cell);
// A tick box in `box`: white with a black border, and a tick drawn in two
// strokes when `ticked`. Every list draws its ticks this way, so a tick
// looks the same on every screen.
void DrawTickBox(QPainter* painter, const QRect& box, bool ticked);

class TStringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TStringGridModel(TStringGrid* grid);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    friend class TStringGrid;
    TStringGrid* grid_;
};

class TStringGrid : public QTableView {
    Q_OBJECT
public:
    using DrawCellHook =
        std::function<bool(QPainter* painter, const QRect& rect, int col, int row, unsigned state)>;

    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    // Every cell of a row at once: cells[c] for column c, empty where the
    // list is shorter (bulk filling: one notification for the row). The
    // list is kept as it is given (moved in, or shared), not copied cell by cell.
    void SetRowCells(int row, const QStringList& cells);
    void SetRowCells(int row, QStringList&& cells);
    // The rows rows[from], rows[from + 1], … into the grid rows firstRow + from
    // and on (SetRowCells each); the rows of a list passed as an rvalue are moved in.
    template <class Rows>
    void SetRowsCells(int firstRow, Rows&& rows, size_t from = 0) {
        constexpr bool copy = std::is_lvalue_reference_v<Rows> || std::is_const_v<std::remove_reference_t<Rows>>;
        for (size_t i = from; i < size_t(rows.size()); ++i) {
            if constexpr (copy) SetRowCells(firstRow + int(i), rows[i]);
            else SetRowCells(firstRow + int(i), std::move(rows[i]));
        }
    }
    int Objects(int col, int row) const;
    void SetObjects(int col, int row, int value);
    // The first row below the fixed rows whose cell in `col` reads `text`;
    // -1 when none does.
    int FindRow(int col, const QString& text) const;

    int RowCount() const { return static_cast<int>(rows_.size()); }
    void SetRowCount(int n);
    int ColCount() const { return cols_; }
    void SetColCount(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);  // 0 or 1
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);

    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    // A column that gives way (the item name of a list of lines): while the
    // grid is narrower than its shown columns, this column narrows, down to
    // `minWidth`, so that the columns after it (the amount) stay in view
    // without scrolling sideways; wider again, it takes back the width it
    // was given (SetColWidths, or the user's drag). -1: none.
    void SetGivingCol(int col, int minWidth);
    int GivingCol() const { return givingCol_; }
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int h);

    int Row() const;
    void SetRow(int row);
    // Scrolls so that the row is seen whole (hidden columns are never the
    // target). The scroll bars that a reload's rows call for take their room
    // from the view only after the grid is laid out; while the row stays the
    // current one (until the user scrolls), a view made smaller, by them or
    // otherwise, scrolls it back wholly into view: up or down only, the
    // columns left where the user has them (a panel opened over a list
    // scrolled to its left edge leaves it there, whichever cell of the row
    // was clicked last).
    void ScrollRowIntoView(int row);
    int Col() const;
    void SetCol(int col);
    int TopRow() const;
    void SetTopRow(int row);
    // Number of data rows fully in view.
    int VisibleRowCount() const;

    // The grid row and column under a viewport point (-1 when none).
    int RowAt(const QPoint& viewportPos) const;
    int ColAt(const QPoint& viewportPos) const;

    // Row operations (row numbers are grid rows; rows < FixedRows are never moved).
    void InsertRows(int index, int count);   // empty rows before `index`
    void RemoveRows(int index, int count);
    void MoveRow(int from, int to);          // the rows between shift by one
    TGridRowData RowData(int row) const;
    void SetRowData(int row, const TGridRowData& data);
    // Puts the data rows in the given order: order[i] is the old grid row
    // that becomes data row FixedRows + i.
    void ReorderRows(const std::vector<int>& order);
    // Empties every cell of a row.
    void ClearRow(int row);

    void BeginUpdate();
    void EndUpdate();

    // `fillsCells`: whenever the hook returns true it has painted every
    // pixel of the cell (its background included). The grid then fills the
    // viewport's background only where no cell is, as it does with the
    // default drawing (no hook), instead of under every cell first.
    void SetDrawCellHook(DrawCellHook hook, bool fillsCells = false);
    // Whether every cell's painter fills its whole cell (see SetDrawCellHook).
    bool CellsFillThemselves() const { return opaqueCells_; }
    const DrawCellHook& DrawCellHookFn() const { return drawHook_; }
    // The default cell drawing (stripes, selection, text), for hooks that
    // only colour some cells.
    void DefaultDrawCell(QPainter* painter, const QRect& rect, int col, int row, unsigned state) const;
    // The background the default drawing gives a cell (title, selection,
    // the cell's own style, stripes), for painters that draw its text
    // themselves.
    QColor DefaultCellBackground(int col, int row, unsigned state) const;

    // Merged cells: (col, row) covers `colSpan` columns from `col` (1: not merged).
    void SetCellSpan(int col, int row, int colSpan);
    int CellSpan(int col, int row) const;
    void ClearSpans();
    // A title cell drawn over `colSpan` columns from `col` (its text is not
    // cut at its own column); kept until changed (1: not merged).
    void SetTitleSpan(int col, int colSpan);
    // Titles of more than one line ("元請\n下請"): the title row grows by a
    // line of text for each line after the first.
    void SetTitleLines(int lines);
    int TitleSpan(int col) const { return titleSpans_.value(col, 1); }
    // The title row's colour (the billing lists' blue); invalid: the default.
    void SetTitleColor(const QColor& c);
    QColor TitleColor() const;
    // A title cell in a colour of its own (an invalid colour: the title
    // colour), its text in `text`; without a text colour the text is black
    // on a light colour and white on a dark one.
    void SetColTitleColor(int col, const QColor& c, const QColor& text = QColor());
    QColor ColTitleColor(int col) const { return colTitleColors_.value(col); }
    // The text colour of a title of its own colour (SetColTitleColor).
    QColor ColTitleTextColor(int col) const;
    // Per-cell styles for the default drawing.
    void SetCellStyle(int col, int row, const TCellStyle& style);
    TCellStyle CellStyle(int col, int row) const;
    void ClearCellStyles();

    // Tab (and Shift+Tab) moves to the next (previous) row in the same
    // column, from the last row to the first, instead of to the next cell:
    // a column of prices typed one under the other.
    void SetTabMovesDown(bool on) { tabMovesDown_ = on; }
    // Tab (and Shift+Tab) steps only through the cells of these columns:
    // to the next (previous) of them in the row, from the last of a row to
    // the first of the next row; past the last (first) of the grid it leaves
    // the grid, as Tab does from the grid's last cell. An open cell editor
    // is committed first, as with any Tab. Empty (the default): every cell.
    // A grid where only some columns are typed into (a receipt date, an
    // amount) takes the next figures typed after Tab in the next of them,
    // not in a display-only cell between.
    void SetTabCols(const QList<int>& cols) { tabCols_ = cols; }
    QList<int> TabCols() const { return tabCols_; }
    // Space on a data row (no modifier, no cell editor open) asks `tick`
    // with the current cell; when it answers true the row was ticked or
    // unticked and the key is used, else the key goes on as usual (opens
    // the cell's editor in an editable grid). A held Space ticks once.
    using SpaceTickFn = std::function<bool(int col, int row)>;
    void SetSpaceTick(SpaceTickFn tick) { spaceTick_ = std::move(tick); }
    void SetWheelOneLine(bool on) { wheelOneLine_ = on; }
    bool WheelOneLine() const { return wheelOneLine_; }
    void SetRowSelect(bool on);
    bool RowSelect() const { return rowSelect_; }
    // An editable grid opens the current cell's editor for a typed
    // character, BackSpace or a paste (Ctrl+V, Shift+Insert), which replace
    // the cell's text through the editor's limits.
    void SetEditable(bool on) { editable_ = on; }
    bool Editable() const { return editable_; }
    // Writes the text of an open cell editor into its cell and closes the
    // editor, as leaving the cell would: a save or a recalculation started
    // by a key or a button that takes no focus then reads what was typed.
    // Returns whether an editor was open.
    bool CommitEditor();
    // The floating "･･･" of the current cell (a date's picker, a slip
    // line's goods, price, print pattern or job). The form places and shows
    // it; the grid hides it once the focus goes from the grid to another
    // control of its window (Tab from the last cell, Ctrl+Tab to the row
    // buttons, a click on a field): it is seen only on the cell being worked
    // in. The focus going to the button itself, or to a window the button
    // opens (a picker, a dialog) and then coming back, leaves it shown.
    // With CellButtonKey::Grid, Ctrl+Enter on the grid, or in the cell's
    // open editor, takes what is typed into the cell and presses the button
    // while it is shown and enabled, as Ctrl+Enter presses the "･･･" of a
    // date field; a form that does more on the key (the slip forms process
    // the cell first) passes CellButtonKey::Form and handles it in its own
    // filter.
    enum class CellButtonKey { Grid, Form };
    void SetCellButton(QAbstractButton* button, CellButtonKey key = CellButtonKey::Grid);
    QAbstractButton* CellButton() const;
    // Commits the open editor and presses the cell button when Ctrl+Enter
    // may press it; false (nothing done) otherwise.
    bool PressCellButton(const QKeyEvent* key);
    // The buttons that act on the current row (a slip's 追 加, 削 除, ...),
    // in their order: Ctrl+Tab in a grid of cells (also from an open cell
    // editor, whose text is taken first) goes to the first of them that is
    // shown and enabled, wherever they stand in the tab order; Ctrl+Shift+Tab
    // on any of them comes back to the grid at its current cell. Without
    // one to take the focus, Ctrl+Tab goes on in the tab order.
    void SetRowButtons(const QList<QWidget*>& buttons);
    // Columns the user never edits in an editable grid (an amount column).
    void SetColReadOnly(int col, bool readOnly);
    bool ColReadOnly(int col) const { return readOnlyCols_.contains(col); }
    // The most characters the cell editor of `col` takes as typed (0: no
    // limit), counted in UTF-16 units: a character of two units (𠮷, 😀)
    // that does not fit whole is left out whole, never kept in half. A
    // stored text that is already longer is shown whole and can be
    // shortened, never cut by merely passing through the cell. In a column of
    // figures only the figures are counted, neither the separators nor a
    // leading minus sign: "12,345,678" is eight there, as "12345678" is, and
    // is never cut to "12,345,67"; "-999,999,998" is nine. A column of
    // figures also takes full-width figures as half-width (SetColHalfWidth).
    enum class Separators { Counted, NotCounted };
    void SetColMaxLength(int col, int maxLength, Separators separators = Separators::Counted);
    bool ColSeparatorsCounted(int col) const { return !figureCols_.contains(col); }
    // The cell editor of `col` turns what an input method types in full
    // width into half width as it comes: figures, letters and signs
    // ("２０２６／１２／２６", "－１，２３４．５"), the minus sign U+2212 and the
    // ideographic space. What the cell shows is then what a date, a code or
    // an amount is read from. Columns of figures always do this; a date or
    // code column asks for it here (never a column of names or memos).
    void SetColHalfWidth(int col, bool on);
    bool ColHalfWidth(int col) const { return halfWidthCols_.contains(col) || figureCols_.contains(col); }
    // How the default painter places the data cells of `col` (left unless
    // set): figures right, marks centred. Titles are not affected.
    void SetColAlignment(int col, Qt::Alignment align) { colAligns_.insert(col, align); }
    Qt::Alignment ColAlignment(int col) const { return colAligns_.value(col, Qt::AlignLeft); }
    int ColMaxLength(int col) const { return maxLengths_.value(col, 0); }
    // The background of the open cell editor (invalid: the style's own).
    void SetEditorColor(const QColor& c) { editorColor_ = c; }
    QColor EditorColor() const { return editorColor_; }
    // The grid's font colour used by the cell painters.
    QColor FontColor() const { return palette().color(QPalette::Text); }
    // The rectangle of a grid cell in viewport coordinates.
    QRect CellRect(int col, int row) const;
    // The grid lines drawn by the grid itself (filled one-pixel rectangles)
    // instead of QTableView's line by line; the same pixels. For tests that
    // compare the two: false draws QTableView's lines in every grid made after.
    static void SetOwnGridLines(bool on);

signals:
    void titleClicked(int col);
    void cellClicked(int col, int row);
    void cellDoubleClicked(int col, int row);
    void selectCell(int col, int row);
    // The current cell moved to (col, row) from (fromCol, fromRow), whose
    // typed text is already written into it; sent just before selectCell,
    // and not when there was no current cell (or its row has gone).
    void currentCellMoved(int col, int row, int fromCol, int fromRow);
    // The user's edit of a cell was written into it (its editor committed);
    // not sent for texts the program sets.
    void cellEdited(int col, int row);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void wheelEvent(QWheelEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    // In a grid typed into cell by cell (no row selection), a character
    // typed on a cell that takes no input is dropped; it never searches the
    // column and moves the current cell to another row, where the next
    // entry would land in the wrong record.
    void keyboardSearch(const QString& search) override;
    bool viewportEvent(QEvent* e) override;

private:
    friend class TStringGridModel;
    friend class TStringGridDelegate;
    // A row's texts and objects; either list may be shorter than the
    // column count (a new or cleared row holds none): the missing cells are
    // empty and 0, and a list grows to the column count when a cell is set.
    struct RowCells {
        QStringList texts;
        QList<int> objects;
    };
    bool validCell(int col, int row) const { return col >= 0 && col < cols_ && row >= 0 && row < RowCount(); }
    int toModelRow(int row) const { return row - fixedRows_; }
    // The first shown column from `col` on (not a fixed one), else the first
    // shown one; -1 when every column is hidden.
    int ShownColumnFrom(int col) const;
    void notifyCell(int col, int row);
    void flushNotify();
    void resetModel();
    // What the title row showed at its last reset (resetModel resets it
    // only when one of them changed; false: it follows every model reset).
    bool ownHeaderReset_ = false;
    int headerCols_ = 0, headerFixedRows_ = 0;
    QStringList headerTitles_;
    void applyHeaderStyle();

    void applySpans();
    // QTableView draws the lines where cells are merged (it leaves them out
    // of merged cells); elsewhere the grid draws them itself.
    void updateGridLineMode();
    void drawGridLines(const QRegion& region);
    void drawRowFocus();
    bool ownGridLines_ = false;
    // Whether every cell painter fills its whole cell; the viewport then
    // paints its background itself, outside the cells (fillOutsideCells).
    void updateOpaqueCells();
    void fillOutsideCells(const QRegion& region);
    bool hookFillsCells_ = false;
    bool opaqueCells_ = false;
    void dropSpansAndStyles();
    std::vector<RowCells> rows_;
    // Rows dropped by a shrinking row count, released from the event loop:
    // a reload shows its first rows without first freeing the tens of
    // thousands of cells of the list before it.
    void retireRowsFrom(int n);
    std::vector<std::vector<RowCells>> retired_;
    bool releasePending_ = false;
    QHash<QPair<int, int>, int> spans_;          // (col, row) -> columns
    QHash<int, int> titleSpans_;                 // title col -> columns
    QHash<QPair<int, int>, TCellStyle> styles_;  // (col, row) -> look
    int cols_ = 5;
    int fixedRows_ = 1;
    int fixedCols_ = 0;
    int defaultRowHeight_ = 24;
    int titleLines_ = 1;
    int titleHeight() const;
    QList<int> colWidths_;
    int updating_ = 0;
    bool reshaping_ = false;  // rows are going, coming or moving (currentCellMoved)
    bool dirty_ = false;
    bool notifyPending_ = false;
    int pendTop_ = 0, pendBottom_ = 0, pendLeft_ = 0, pendRight_ = 0;
    bool wheelOneLine_ = false;
    SpaceTickFn spaceTick_;
    QPointer<QAbstractButton> cellButton_;
    bool cellButtonKey_ = false;  // Ctrl+Enter presses the cell button here (CellButtonKey::Grid)
    QMetaObject::Connection cellButtonFocus_;
    // Hides the cell button when `now` (the new focus) is another control of the grid's window.
    void cellButtonFocusMoved(QWidget* now);
    QList<QPointer<QWidget>> rowButtons_;
    QObject* rowButtonKeys_ = nullptr;  // Ctrl+Shift+Tab on the row buttons
    int givingCol_ = -1;
    int givingMin_ = 0;
    int givingWidth_ = 0;   // the width the giving column was given
    bool fitting_ = false;  // the giving column is being narrowed or widened
    void fitGivingCol();
    bool spaceTicked_ = false;  // the last Space pressed ticked a row
    // When the last Space was let go: a press at that same moment is the key
    // held down (the window system repeats a held key as a release and a
    // press with one time stamp, which Qt does not always mark as a repeat).
    quint64 spaceReleasedAt_ = 0;
    bool tabMovesDown_ = false;
    QList<int> tabCols_;
    // The row ScrollRowIntoView keeps in view while it stays current.
    QPersistentModelIndex keptInView_;
    // Scrolls the row into view, and with `sideways` its current cell (the
    // first shown one) as well; without, the columns stay where they are.
    void scrollIntoView(int row, bool sideways = true);
    int wheelAccum_ = 0;
    bool rowSelect_ = true;
    bool editable_ = false;
    QList<int> readOnlyCols_;
    QHash<int, int> maxLengths_;
    QList<int> figureCols_;
    QList<int> halfWidthCols_;
    QHash<int, Qt::Alignment> colAligns_;
    QColor editorColor_;
    QColor titleColor_;
    QHash<int, QColor> colTitleColors_;
    QHash<int, QColor> colTitleTextColors_;
    DrawCellHook drawHook_;
    TStringGridModel* model_ = nullptr;
};

// Enter (Return, or the keypad's Enter, with no other modifier) on the grid
// calls `act` with its current row, as a list's double click acts on the
// row clicked; the key held down acts once. The grid keeps the key; an open
// cell editor still takes its own Enter. Lives as long as the grid.
void OnGridEnter(TStringGrid* grid, std::function<void(int row)> act);

}  // namespace dovra
