// The base of the slip forms (the sales slip and the payment detail slip):
// an entry form whose lines are an editable grid under a header that the
// form only shows. It holds what the roads share: the grid's set-up and
// look, the row buttons (add, insert, delete, move) with their hints and
// keys, the processing of a cell that is left (quantity and price tidied,
// the row's amount), the total, the work-slip code, the read-only state,
// and the steps of a save against the slip engine (core/SlipEngine.h).
//
// A road's form builds its header into Body(), calls the builders here for
// the parts it shares, and keeps only its facts: the partner, the price
// lookup, its columns, its month rules and its link rows.
#pragma once

#include "core/ui/TEntryFormBase.h"

#ifndef Q_MOC_RUN
#include "core/SlipEngine.h"
#endif

#include "platform/Currency.h"

#include <QColor>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace dovra {

class TStringGrid;

// What becomes of the floating "･･･" of a slip grid: Show puts it on the
// current cell (Enter there, a click on it); Follow keeps a shown one on the
// current cell (its row moved, the grid scrolled, a row deleted) and a
// hidden one hidden; Hide hides it (another cell became current). The grid
// hides it too when the focus leaves the grid for another control.
enum class SlipDots { Show, Follow, Hide };

// The columns of a slip grid that the shared behaviour reads, and what a
// road tells the base about its grid.
struct SlipFormFacts {
    int cId = -1, cHinmei = -1, cSuryo = -1, cTani = -1, cTanka = -1, cKingaku = -1, cPtn = -1;
    // The status text of the column entered, one per column.
    std::vector<const char*> colHints;
    // The hint shows in view mode too.
    bool hintsWhenReadOnly = true;
    // Insert and the row moves process the current cell first (and forget it).
    bool tidyOnRowEdit = false;
    // A cell left in view mode is processed too.
    bool cellExitWhenReadOnly = true;
    // The message when a line's amount overflows.
    QString lineOverflowMsg;
    // The message when the last stored line was deleted (the slip is gone).
    QString slipDeletedMsg;
};

// The look of a slip grid: titles and widths, the columns never typed into,
// the colour of the even rows, the read-only columns whose current cell
// is drawn in the button colour, and the columns' length limits.
struct SlipGridLook {
    std::vector<std::pair<const char*, int>> columns;
    std::vector<int> readOnly;
    QColor evenRow;
    // The most characters typed into a column's cells: (column, length).
    std::vector<std::pair<int, int>> maxLengths;
    // The columns of figures, whose length limits leave out the thousands
    // separators.
    std::vector<int> figures;
};

class TSlipFormBase : public TEntryFormBase {
    Q_OBJECT
public:
    explicit TSlipFormBase(QWidget* owner = nullptr);
    ~TSlipFormBase() override;

    int SgyID = 0;
    QString DenpyoCode, LoadedDate;

    QLabel *Label_SGYID = nullptr, *PreShime_Label = nullptr, *GOUKEI_KINGAKU_Label = nullptr;
    QToolButton *SagyoDenpyo_Btn = nullptr, *Add_SpeedButton = nullptr, *Insert_SpeedButton = nullptr,
                *Delete_SpeedButton = nullptr;
    QToolButton *FullUpBitBtn = nullptr, *UpBitBtn = nullptr, *DownBitBtn = nullptr, *FullDownBitBtn = nullptr;
    QToolButton* Grid_BitBtn = nullptr;  // the floating "･･･"
    TStringGrid* StringGrid1 = nullptr;

    // Grid actions (buttons, keys, tests).
    void Add_SpeedButtonClick();
    void Insert_SpeedButtonClick();
    void Delete_SpeedButtonClick();
    // Processes a cell that is left: quantity and price tidied, the row's
    // amount and the total computed.
    void CellExit(int col, int row);
    // The total of the amount column into the label; false on overflow.
    bool TotalCalc();

protected:
    // A slip opened for viewing stays so: its invoice or notice decides
    // whether it may change (a closed one never does).
    bool FormViewMayEdit() const override { return false; }

    // ---- supplied by the road ----
    // A cell text of an amount (the road's number format).
    virtual QString SlipNumCell(Currency c) const { return QString::fromStdString(c.toString()); }
    // Quantity or price as typed (`text`, commas removed) tidied; `cell` is the cell as it stands.
    virtual QString SlipTidyNumber(const QString& text, const QString& cell) const = 0;
    // Deletes the stored line `id`; false (with `msg`) when nothing was deleted.
    virtual bool SlipDeleteStored(int id, QString& msg) = 0;
    // A line was deleted: the road's flag that the slip changed.
    virtual void SlipChanged() = 0;
    // A row that was added or inserted (the default print pattern ...).
    virtual void SlipNewRow(int /*row*/) {}
    // The only row left emptied after a delete.
    virtual void SlipBlankRow(int row);
    // Whether `row` counts as gone after a delete (the slip then is).
    virtual bool SlipRowGone(int row) const { return rowEmpty(row); }
    // A column entered (input method ...).
    virtual void SlipColEntered(int /*col*/) {}
    // Enter in `col` after the cell was processed; true when the road took the key.
    virtual bool SlipEnterKey(int /*col*/) { return false; }
    // The floating "･･･" on the current cell, as `how` asks.
    virtual void placeDots(SlipDots how) = 0;

    // ---- builders ----
    void SetSlipFacts(SlipFormFacts facts) { facts_ = std::move(facts); }
    const SlipFormFacts& SlipFacts() const { return facts_; }
    // A header field that is only shown (in the button colour when `shaded`).
    QLineEdit* ShownField(const char* name, int width = 0, bool shaded = false);
    QLabel* Caption(const char* text);
    QToolButton* SlipButton(const char* name, const char* text);
    // The slip date field ("9999/99/99") and its date-picker button.
    QLineEdit* SlipDateField(const char* name);
    void ConnectDatePick(QToolButton* b);
    // The header's row "年 月 ／ 日" with the date of the header (`dateCaption`), its four fields shown only.
    QHBoxLayout* MonthRow(QLineEdit*& year, QLineEdit*& month, QLineEdit*& shimebi, QLineEdit*& date,
                          const char* dateName, const char* dateCaption, bool shaded);
    // The bold total label.
    QLabel* TotalLabel();
    // "追 加", "挿 入", "削 除" and the four row moves.
    void MakeEditButtons();
    void MakeMoveButtons();
    void BuildSlipGrid(const SlipGridLook& look);
    // The hints of the grid and the row buttons.
    void InstallSlipHints();
    // The row buttons, the cell selection, the scroll bars and the grid's keys.
    void ConnectSlipGrid();

    // ---- shared steps ----
    bool rowEmpty(int row) const;
    QString SgyIdText() const;
    // The work-slip code label from SgyID (nothing when 0).
    void ShowSgyId();
    // The cleared state of the slip's own fields (code, date, work slip, grid position).
    void SlipFieldClear();
    // A copy: new code, no date nor work slip, `cols` of every row emptied.
    void SlipCopyPrepare(std::initializer_list<int> cols);
    // The row buttons, `extra`, the date and the grid by the read-only state.
    void SlipReadOnly(bool readOnly, std::initializer_list<QToolButton*> extra);
    // Moves the focus to the cell or field of a refusal.
    void selectIssue(const SlipIssue& issue);
    // No lines to save: `msg`, then the form closes without the question.
    bool SlipStopEmpty(const QString& msg);
    // A refused date: `msg` and the date focused; true when `msg` is empty.
    bool SlipDateOk(const QString& msg);
    // `question` (none when empty) answered No: the date focused, false.
    bool SlipAsk(const QString& question);
    // Other slips of the date (`others`, < 0 an error): the question with the date's caption.
    bool SlipAskOthersOfDate(int others, const QString& caption, const QString& dateText);
    // Runs `save` until it is saved or refused, asking about emptied stored
    // lines; `saved` takes the result of a save that stored.
    bool RunSlipSave(const std::function<SlipSaveResult(const SlipSaveOptions&)>& save,
                     const std::function<void(const SlipSaveResult&)>& saved);

    bool eventFilter(QObject* o, QEvent* e) override;

    QLineEdit* SlipDateEdit = nullptr;
    QLineEdit* SlipCodeEdit = nullptr;
    int prevCol_ = -1, prevRow_ = -1;

private:
    SlipFormFacts facts_;
    bool cellExitBusy_ = false;
};

}  // namespace dovra
