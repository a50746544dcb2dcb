// Base of the list frames (the ledgers, and the billing, payment and summary
// lists) and of their picker dialogs: grid, reload timer, title-click sort,
// column widths, CSV, "データはありません", hints, kana index and search line.
// What the list shows is declared without widgets (core/ListDef.h); the
// ledger commands are added by TLedgerListFrame (ledgers/ui).
//
// The frame lays out, top to bottom: a title bar of command buttons (追加,
// 開 く, 削除, 複製, 取込, メール, 抽出; captions turn orange under the mouse),
// the heading with the reload button, the search line (search choice, search
// word, the trading-state panel), then the body: the optional kana index
// column on the left, an optional side area for a group grid, and the list
// grid with the selected-cell line under it.
//
// It owns every piece of list state per instance (mode letter, kana index
// controller, list mode and index word, has-data, grid focus, sort direction,
// the cell under the mouse, the hint target), so the ledger in the work area
// and the frame inside a picker never share any of it.
//
// A list supplies: its column declarations and texts (Options), the load
// (DataReadSet), and the commands (DoInsert, DoUpdate, DoDelete, DoCopy,
// DoRef) unless TLedgerListFrame drives them from a descriptor.
#pragma once

#include "core/ListDef.h"
#include "core/ui/GridMouseTrack.h"
#include "core/ui/TIdxBtnCtlClass.h"
#include "core/ui/TWorkFrame.h"
#include "core/ui/TitleBarLook.h"
#include "platform/ui/StringGrid.h"

#include "core/ui/TDialogBase.h"
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QStringList>

#include "platform/ui/WrapRowLayout.h"

#include <functional>
#include <memory>
#include <vector>

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QStatusBar;
class QTimer;
class QToolButton;

namespace dovra {

class TListFrame : public TWorkFrame {
    Q_OBJECT
public:
    struct Options {
        QString heading;              // ">> 顧 客 一 覧 <<"
        QStringList searchItems;      // the search choice's items
        QString activeCaption = QStringLiteral("継続中");
        QString endedCaption = QStringLiteral("終了");
        bool kanaIndex = true;        // the kana index column on the left
        QString dataHintD, dataHintK; // hints of the grid's data rows per mode
        std::vector<ListColumn> columns;  // the list's column declarations
        QString csvFileName;          // proposed name of the CSV file
        int noDataCol = 2;            // where "データはありません" stands
        int nameCol = 2;              // the row's name (messages)
        int mailCol = -1;             // the mail address (-1: no mail command)
        bool zoom = true;             // the screen zoom scales the layout and the grid
        bool truncateWidthMenu = false;  // column zoom cuts the fraction instead of rounding
        QString titleHint;            // hint over the titles (empty: the sort hint)
        int tickCol = -1;             // a tick column: its title ticks every row (hint kTickTitleHint, core/MessageTexts.h)
    };
    TListFrame(const Options& options, QWidget* owner = nullptr);
    ~TListFrame() override;

    // ---- components -------------------------------------------------------
    QFrame* Panel_Title;
    QToolButton *Insert_SpeedButton, *Update_SpeedButton, *Delete_SpeedButton, *Copy_SpeedButton,
        *Ref_SpeedButton, *Mail_SpeedButton, *CSV_SpeedButton;
    QLabel* Label_Title;
    QToolButton* Reload_SpeedButton;
    QComboBox* KensakuItem_ComboBox;
    QLineEdit* KensakuWord_Edit;
    QFrame* Kensaku_Panel;
    QRadioButton *Keizoku_RadioButton, *End_RadioButton;
    QFrame* Panel_Index;  // null without a kana index
    QToolButton *SpeedButton_A = nullptr, *SpeedButton_KA = nullptr, *SpeedButton_SA = nullptr,
                *SpeedButton_TA = nullptr, *SpeedButton_NA = nullptr, *SpeedButton_HA = nullptr,
                *SpeedButton_MA = nullptr, *SpeedButton_YA = nullptr, *SpeedButton_RA = nullptr,
                *SpeedButton_WA = nullptr, *SpeedButton_123 = nullptr, *SpeedButton_ABC = nullptr,
                *SpeedButton_ALL = nullptr, *SpeedButton_Else = nullptr;
    QFrame* Panel_Side;  // left of the grid; empty and hidden until a list puts its group grid there
    TStringGrid* SStringGrid;
    QMenu* PopupMenu_Grid;
    QLineEdit* Edit_GridItem;
    QTimer* ReloadTimer;

    // ---- state (per instance) ---------------------------------------------
    bool ListModeKana = true;      // last load by an index button (else by the search word)
    QString IndexWord;             // the key of the last index button pressed
    bool HasData = false;          // the list holds data rows
    bool GridFocused = true;       // the selected row is coloured only then
    bool SortAscending = true;     // direction of the next title click
    int MouseCol = -1, MouseRow = -1;
    bool Initialising = false;
    TIdxBtnCtlClass* IdxBtnCtl() const { return idxCtl_.get(); }
    // Columns read only for the rows in view (a list with memo blobs sets
    // it, core/ui/GridLazyCells.h); the CSV export reads every row's first.
    class TGridLazyCells* LazyCells = nullptr;

    // The fourteen index buttons in the order of KanaIndexKeys().
    QList<QToolButton*> IndexButtons() const;

    // Where hints go (panel 1 of a status bar).
    using HintSink = std::function<void(const QString&)>;
    void SetHintSink(HintSink sink) { hintSink_ = std::move(sink); }
    // Mouse over `w` writes `hint`; leaving clears it.
    void InstallHint(QWidget* w, const QString& hint);
    void ShowHint(const QString& text) const;

    // Mouse wheel: one line per notch (the wheel procedure of the list grids).
    void InstallWheelProc();

    void FRM_Close() override;

    // ---- list helpers ---------------------------------------------------------
    // One blank data row.
    void ClearGrid();
    // Fills the grid with `rows` (one QStringList per row) or, without rows,
    // the "データはありません" row; sets HasData; draws the grid as not focused.
    // The first `kept` rows are in the grid already (a long list's first rows
    // shown while the rest was read) and stay as they are.
    // Rows moved in are kept as they are (no copy of their texts).
    void FillGrid(const QList<QStringList>& rows, int kept = 0);
    void FillGrid(const std::vector<QStringList>& rows, int kept = 0);
    void FillGrid(std::vector<QStringList>&& rows, int kept = 0);
    // The ID (column 0) of the current row, 0 when empty.
    int CurrentID() const;
    // Makes the row with this ID current (focused look, grid focus); false when none.
    bool SelectRowByID(int id);
    // Reload in the current list mode.
    void ReloadCurrent();
    // Loads every row as the list opens (the "全" index button, or the search
    // word when the list has no kana index); lists with other start
    // conditions (a group grid) override it.
    virtual void LoadAll();
    // The search choice's index (the list's own search enum), never its label.
    int SearchIndex() const;
    // What the list was made with (columns, texts).
    const Options& options() const { return opt_; }
    // The load: pMode 1 kana index key, 2 search word, (3.. list-specific).
    virtual bool DataReadSet(int pMode, const QString& pWord) = 0;
    // Writes the visible list to a CSV file chosen by the user ("抽出"): a
    // load still waiting for its pause runs first; nothing without data, and
    // nothing when rows were loaded while the file dialog was open.
    void ExportCsv();
    // Opens the mail program for the current row's address.
    void OpenMail();

    // For tests: replaces the save dialog (returns the chosen path, empty = cancel).
    using SaveDialogHook = std::function<QString(const QString& defaultName)>;
    static SaveDialogHook SetSaveDialogHook(SaveDialogHook hook);
    // The save dialog of every CSV export (the lists and the amounts pages):
    // the chosen path, empty when cancelled.
    static QString AskCsvPath(QWidget* parent, const QString& defaultName);
    // The dialog itself, without the tests' hook (screens with a hook of
    // their own call it after theirs).
    static QString CsvSaveDialog(QWidget* parent, const QString& defaultName);

public slots:
    void IndexButtonClick();
    void Reload_SpeedButtonClick();
    // A list with its own search controls (a category choice, a group grid)
    // overrides these three.
    virtual void KensakuWord_EditChange();
    virtual void KensakuItem_ComboBoxChange();
    void ReloadTimerTimer();
    virtual void GridTitleClick(int col);
    void GridWidthMenu(double factor);

protected:
    // ---- what each list supplies --------------------------------------------
    // Column count, titles and widths for SaveDK (before the zoom); by
    // default from Options::columns, as are the code column, the CSV columns
    // and the alignment.
    virtual void SetupColumns();
    virtual int CodeCol() const;
    virtual int NoDataCol() const { return opt_.noDataCol; }
    virtual int NameCol() const { return opt_.nameCol; }
    virtual int MailCol() const { return opt_.mailCol; }
    virtual QList<int> CsvCols() const;
    // The text a cell of a data row is exported with (the grid's own by
    // default; the title row is exported as the grid shows it); the grid is
    // left as it is.
    virtual QString CsvCell(int col, int row) const;
    virtual QString CsvFileName() const { return opt_.csvFileName; }
    virtual Qt::Alignment ColAlign(int col) const;

    // Whether every search word is empty (a list with a second word box
    // adds it), and emptying them all (an index button does).
    virtual bool SearchWordsEmpty() const;
    virtual void ClearSearchWords();
    // Delay of the search reload for the current search choice.
    virtual int ReloadDelayMs() const;
    // Input method of the search field for the current search choice.
    virtual bool SearchImeOpen() const;
    virtual void DoInsert() {}
    virtual void DoUpdate() {}
    virtual void DoDelete() {}
    virtual void DoCopy() {}
    virtual void DoRef() {}
    // A double click on a data row, and Enter on the current row: opens it
    // (the work area) or takes it (a picker).
    virtual void GridDoubleClick();
    // Space on a data row: ticks or unticks it as a click on its tick does;
    // false when the list shows no tick there to change.
    virtual bool TickRow(int row) {
        (void)row;
        return false;
    }
    // The search box that stands for the search word now (a list whose
    // search choice swaps the word box for a pick list returns that list):
    // a change of the search choice focuses it.
    virtual QWidget* SearchWordBox() const;
    // The box an index button and an add that saved nothing focus: the
    // search word box, unless a list with two word boxes names the other.
    virtual QWidget* IndexFocusBox() const { return SearchWordBox(); }
    // The tab order of the frame's controls follows where they stand: the
    // search line left to right, what stands below it, the side area, the
    // list, the line under the list. A list that adds controls to the search
    // line or the body calls it once they are in place.
    void FollowLayoutTabOrder();
    // Keys in a search box that lead into the list: Down (not in a pick
    // list, where it chooses) and Enter put the focus on the list's current
    // row; Tab goes on as usual. Each of them first runs a search still
    // waiting for its pause, so the list entered is the one for the word
    // typed. The frame's own search word box has them from the start; a
    // list that adds search boxes (a second word, a category pick list)
    // installs them there.
    void InstallSearchKeys(QWidget* box);
    // Runs the search that typing has started and that still waits for its
    // pause (ReloadTimer), as the timer would.
    void RunPendingSearch();

    // Sorts the data rows by `col` as a title click does, in that direction;
    // the direction of the next click is left alone.
    void SortRows(int col, bool ascending);
    // The reload after a form closes (open, add, copy, a change made through
    // a form): the rows come back in the title-click order they were shown
    // in, same column and same direction, so that a row number taken before
    // the form points at the same record after it. A list shown as loaded
    // stays so; any other load (a new search, other conditions, the frame set
    // up again) shows the rows as loaded.
    void ReloadKeepingSort(const std::function<void()>& reload);

    // Writes the visible list to `path` and says so ("作成しました。"); a
    // file that cannot be written is reported instead.
    void WriteCsv(const QString& path);

    // The common part of FormFieldClear: everything but the list's own state.
    void FormFieldClearBase(const QString& pKbn);

    // Runs a step that reads or writes the database from a button, a key or
    // a timer: a database failure shows the general error message instead of
    // leaving the event loop. False when the step failed.
    bool RunGuarded(const std::function<void()>& step);
    // DataReadSet through RunGuarded.
    void Load(int pMode, const QString& pWord);
    // Runs a load that fills the grid (and what the list shows beside it):
    // when it fails on the database, ClearFigures empties what it would have
    // replaced before the failure goes on to the caller (RunGuarded's
    // message), so that no rows or totals of the previous conditions stand
    // under the conditions now shown, nor are exported or printed.
    void LoadOrClear(const std::function<void()>& load);
    // After a load that failed: the grid emptied (no "データはありません"
    // row, since nothing was read), no data, the grid drawn unfocused. A list
    // that shows more of its load (a total line, a chart) empties that too
    // and calls this.
    virtual void ClearFigures();

    // Runs a reload that a change of the conditions started (the reload
    // timer, an emptied search word, a tick or a choice among the
    // conditions): the focus stays where the user is, in the box just
    // changed or wherever the user has gone on to meanwhile, so that the next
    // keys and Tab go on from there. The focus moves a load asks for through
    // FocusForLoad are left out, and a focus the load moved elsewhere in the
    // frame (a box hidden or disabled and shown again) is given back.
    void RunConditionReload(const std::function<void()>& reload);
    // The focus a load gives (after the reload button, a command, an index
    // button, the first load): `w` takes it, except within
    // RunConditionReload, where the focus stays with the user.
    void FocusForLoad(QWidget* w);

    bool eventFilter(QObject* o, QEvent* e) override;

    // Paints one data cell (stripes, the selected row while focused, the
    // column's alignment); a list that draws more (tick boxes) calls it first.
    // An override paints every pixel of the cell, its background first: the
    // grid fills its background only where no cell is.
    virtual bool DrawCell(QPainter* p, const QRect& rect, int col, int row, unsigned state);
    // The text a cell is drawn with (amount columns format their numbers).
    virtual QString CellText(int col, int row) const;

    QHBoxLayout* headingLayout_ = nullptr;    // the heading line: title, reload button, stretch
    TWrapRowLayout* searchLayout_ = nullptr;  // the condition line; wraps when narrow
    // The height of one line of the conditions, with the line's margins (the
    // bars laid over the line's top right take their height from it).
    int ConditionLineHeight() const;
    // Keeps the right end of the conditions' first line free for a bar laid
    // over it (0: the whole line for the conditions).
    void ReserveConditionLineEnd(int px);
    QHBoxLayout* bodyLayout_ = nullptr;  // index, side area, grid column (stretch 1)

private:
    template <class Rows>
    void fillGridRows(Rows&& rows, int kept);
    void buildTitleBar();
    void buildIndex(QBoxLayout* into);
    // Keys in the list: Enter on a data row, Space on a tick; false to let
    // the grid have the key.
    bool gridKey(class QKeyEvent* ke);
    // Draws the current row as focused (the list has the focus and is used).
    void lightCurrentRow();
    // The cursor and hint for the cell under the mouse (row 0: the titles); keeps the cell.
    TGridMouseTrack::Look gridMouseLook(int col, int row);

    Options opt_;
    std::unique_ptr<TIdxBtnCtlClass> idxCtl_;
    HintSink hintSink_;
    QHash<QObject*, QString> hints_;
    class TSearchBoxKeys* searchKeys_ = nullptr;  // the keys of the search boxes (InstallSearchKeys)
    int conditionReloads_ = 0;  // RunConditionReload running (nested ones counted)
    // The title-click sort the list shows: its column (-1: the rows stand as
    // loaded) and direction. Every load drops it; ReloadKeepingSort gives it back.
    int sortedCol_ = -1;
    bool sortedAscending_ = true;
    int gridFills_ = 0;  // times the rows were cleared or filled (ExportCsv)
    TGridMouseTrack* mouseTrack_ = nullptr;
};

// The first screenful of a list read in parts (the first rows, then the
// rest), painted before the rest is read only when that helps. Such a paint
// draws everything waiting to be drawn in the window (scroll bars included)
// and the whole list is painted again right after, so a list whose rest
// comes soon is painted once, whole. Made as the load starts (its clock);
// Offer is called once the first rows are in the grid.
//
// `months`: the months the load's conditions cover, for a list read by
// months whose first part is its first month with rows; 0 for a list read
// row by row (its reading hands the first rows over late enough,
// TListFirstRowsClock); -1 when the screen does not know where the range
// ends (the rest is taken as long).
class TFirstScreenful {
public:
    explicit TFirstScreenful(TStringGrid* grid, int months = 0);
    // The first `rows` rows are in the grid: painted now when the load has
    // run kListFirstPaintMs (core/ListDef.h) or more, or when the months
    // after the first are expected to hold kListLongRestRows rows or more (as
    // many a month as the first part). True when painted.
    bool Offer(int rows);
    // Whether the paint is due (what Offer decides, without painting).
    static bool Due(qint64 elapsedMs, int months, int rows);

private:
    TStringGrid* grid_;
    int months_;
    QElapsedTimer clock_;
};

// The title bar of the list screens, for a screen that is no TListFrame as
// well: a frame named Panel_Title with an empty horizontal layout, whose flat
// buttons show white captions that turn orange (RGB 255,128,64) under the mouse
// and white again when a window opens over them (LeaveWhenBlocked), greyed
// when disabled. A screen of another colour gives the bar its own
// SetTitleBarLook (core/ui/TitleBarLook.h).
QFrame* MakeListTitleBar(QWidget* parent);
// A flat button of such a title bar (not in its layout yet).
QToolButton* MakeTitleBarButton(QWidget* bar, const char* name, const QString& caption);

// The picker dialog: Panel_Wk hosting one list frame in mode "K" and its own
// status bar StatusBar1 (panels 30 and 500). Every showing places it at the
// main window's top-left corner; the first one creates the frame. Closing
// only hides it.
class TListPickerDialog : public TDialogBase {
    Q_OBJECT
public:
    explicit TListPickerDialog(QWidget* parent = nullptr);
    ~TListPickerDialog() override;

    QFrame* Panel_Wk;
    QStatusBar* StatusBar1;
    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;

    // The row taken: the current row's ID (column 0) and name (the list's
    // name column); false when no frame or no row.
    bool PickedRow(int& id, QString& name) const;

protected:
    // Creates the frame (owner: this dialog) on the first activation.
    virtual TListFrame* CreateFrame() = 0;
    // FormFieldClear("K") and the first load.
    virtual void StartFrame(TListFrame* frame) = 0;
    TListFrame* hostedFrame() const { return frame_; }

    void showEvent(QShowEvent* e) override;

private:
    TListFrame* frame_ = nullptr;
    QSize designSize_;
    QLabel* statusPanel_[2] = {nullptr, nullptr};
};

}  // namespace dovra
