// What the header forms with a slip list (the invoice and the payment
// notice) share: the list grid filled from its rows, the empty list, the
// slip heading above a line, the amount fields with or without separators,
// the slip delete, the header stored by the first slip, the save and the
// cancel of a new header. Each form keeps its own facts (partner, columns,
// captions, its header's store and delete).
#pragma once

#include "platform/ui/StringGrid.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <initializer_list>

class QCheckBox;
class QCloseEvent;
class QLineEdit;
class QToolButton;

namespace dovra {

class TEntryFormBase;

// The slip list's row buttons (open, delete, copy, extract).
struct SlipRowButtons {
    QToolButton *open, *del, *copy, *csv;
    void setEnabled(bool on) const;
};

// What the slip list's buttons and grid do.
struct SlipListActions {
    std::function<void()> insert, open, copy, del, csv;
    std::function<void(int row)> select;
};

// The grid of a slip list: `cols` columns, one title row in `titleColor`,
// whole rows selected, the wheel moving one line, Tab leaving the list.
TStringGrid* NewSlipListGrid(QWidget* parent, int cols, const QColor& titleColor);

// The slip buttons and the grid wired to `act` (a double click on a data
// row, and Enter on the current row, open the slip while the open button
// is on).
void ConnectSlipList(QObject* context, QToolButton* insert, const SlipRowButtons& buttons, TStringGrid* grid,
                     const SlipListActions& act);

// The hover hints of the slip buttons for slips called `slip` ("売上伝票").
void HintSlipButtons(const std::function<void(QWidget*, const QString&)>& hint, QToolButton* insert,
                     const SlipRowButtons& buttons, const QString& slip);

// Rows 1.. of the grid from the rows' cells (`cols` columns); one empty data
// row stays when there are none.
template <class Rows>
void FillSlipGrid(TStringGrid* g, const Rows& rows, int cols) {
    g->BeginUpdate();
    g->SetRowCount(std::max<int>(2, int(rows.size()) + 1));
    for (int c = 0; c < cols; ++c) g->SetCells(c, 1, QString());
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < cols; ++c) g->SetCells(c, int(i) + 1, rows[i].cells.value(c));
    g->EndUpdate();
}

// A list without slips: the title row only, the grid off, the detail switch
// hidden, the row buttons off.
void ShowEmptySlipList(TStringGrid* g, QCheckBox* detail, const SlipRowButtons& buttons);

// Moves the grid's current row to `row` without the selection signal;
// false when `row` is not a data row.
bool MoveSlipGridRow(TStringGrid* g, int row);

// The slip heading ("H" in `kindCol`) above `row`; -1 when there is none.
int SlipHeadingAbove(const TStringGrid* g, int kindCol, int row);

// The amount fields with thousands separators, or plain as they are typed.
void ShowAmountTexts(std::initializer_list<QLineEdit*> amounts, bool separators);
// After the slip list of a viewed document was read again: the document is
// not computed, and shows the amounts stored now (another machine may have
// changed its slips, and they with them). `read` gives them as plain numbers,
// in the order of `amounts`; false when they cannot be read (the shown ones
// stay). Shown with separators.
void ShowStoredAmounts(std::initializer_list<QLineEdit*> amounts, const std::function<bool(QStringList&)>& read);
// For a form's event filter: an amount typed by hand loses its separators
// while it has the focus and shows them again when it is left.
void TypedAmountFocus(QObject* o, QEvent* e, std::initializer_list<QLineEdit*> amounts, bool typedByHand);

// The slip heading at `row` deleted after asking: `del` deletes the slip of
// the code (its message shown when it refuses). False when nothing was deleted.
bool DeleteSlipAsked(const TStringGrid* g, int row, int kindCol, int textCol, int codeCol,
                     const std::function<bool(const QString& code, QString& message)>& del);

// A new header stored before its first slip (`insert`); the form then edits
// it. When the store fails the form says so and closes; false then.
bool StoreHeaderForFirstSlip(TEntryFormBase& form, int headerId, bool& forceClose, bool& copyFlag,
                             const std::function<bool()>& insert);

// The save of a header: a new one inserted (tried twice), a stored one
// updated (`update` may give the message of its refusal). On failure the
// message is shown and `failed` runs; on success the form may close.
bool SaveHeaderForm(bool inserting, bool& newFlag, bool& forceClose, const std::function<bool()>& insert,
                    const std::function<bool(QString& message)>& update, const std::function<void()>& failed);

// The close of a form holding a new header: asks `question`, deletes what
// was stored (`del`, `headerId` then 0). False when the close is refused
// (the event ignored).
bool CloseNewHeaderAsked(TEntryFormBase& form, QCloseEvent* e, bool forceClose, bool isNew, const QString& question,
                         int& headerId, const std::function<bool(int id, QString& message)>& del);

}  // namespace dovra
