#include "core/ui/TSlipFormBase.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/SlipMoney.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_DateGet.h"
#include "platform/ui/Colors.h"
#include "platform/ui/StringGrid.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace dovra {

TSlipFormBase::TSlipFormBase(QWidget* owner) : TEntryFormBase(owner) {}

TSlipFormBase::~TSlipFormBase() = default;

// ---- builders -----------------------------------------------------------------------------

QLineEdit* TSlipFormBase::ShownField(const char* name, int width, bool shaded) {
    auto* e = new QLineEdit(Body());
    e->setObjectName(name);
    SetShownOnlyField(e);
    if (shaded) {
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Button));
        e->setPalette(pal);
    }
    if (width) e->setFixedWidth(width);
    return e;
}

QLabel* TSlipFormBase::Caption(const char* text) { return new QLabel(QString::fromUtf8(text), Body()); }

QToolButton* TSlipFormBase::SlipButton(const char* name, const char* text) {
    auto* b = new QToolButton(Body());
    b->setObjectName(name);
    b->setText(QString::fromUtf8(text));
    return b;
}

QLineEdit* TSlipFormBase::SlipDateField(const char* name) {
    auto* e = new QLineEdit(Body());
    e->setObjectName(name);
    e->setInputMask(QStringLiteral("9999/99/99; "));
    e->setFixedWidth(100);
    return e;
}

void TSlipFormBase::ConnectDatePick(QToolButton* b) {
    ConnectDatePicker(SlipDateEdit, b, this);
}

QHBoxLayout* TSlipFormBase::MonthRow(QLineEdit*& year, QLineEdit*& month, QLineEdit*& shimebi, QLineEdit*& date,
                                     const char* dateName, const char* dateCaption, bool shaded) {
    auto* row = new QHBoxLayout;
    year = ShownField("Year_Edit", 60, shaded);
    month = ShownField("Month_Edit", 40, shaded);
    shimebi = ShownField("Shimebi_Edit", 40, shaded);
    date = ShownField(dateName, 100, shaded);
    row->addWidget(year);
    row->addWidget(Caption("年"));
    row->addWidget(month);
    row->addWidget(Caption("月 ／"));
    row->addWidget(shimebi);
    row->addWidget(Caption("日"));
    row->addSpacing(20);
    row->addWidget(Caption(dateCaption));
    row->addWidget(date);
    row->addStretch(1);
    return row;
}

QLabel* TSlipFormBase::TotalLabel() {
    GOUKEI_KINGAKU_Label = new QLabel(Body());
    GOUKEI_KINGAKU_Label->setObjectName("GOUKEI_KINGAKU_Label");
    QFont bf = GOUKEI_KINGAKU_Label->font();
    bf.setBold(true);
    bf.setPointSize(bf.pointSize() + 2);
    GOUKEI_KINGAKU_Label->setFont(bf);
    return GOUKEI_KINGAKU_Label;
}

void TSlipFormBase::MakeEditButtons() {
    Add_SpeedButton = SlipButton("Add_SpeedButton", "追 加");
    Insert_SpeedButton = SlipButton("Insert_SpeedButton", "挿 入");
    Delete_SpeedButton = SlipButton("Delete_SpeedButton", "削 除");
}

void TSlipFormBase::MakeMoveButtons() {
    FullUpBitBtn = SlipButton("FullUpBitBtn", "⤒");
    UpBitBtn = SlipButton("UpBitBtn", "↑");
    DownBitBtn = SlipButton("DownBitBtn", "↓");
    FullDownBitBtn = SlipButton("FullDownBitBtn", "⤓");
}

void TSlipFormBase::BuildSlipGrid(const SlipGridLook& look) {
    const int cols = int(look.columns.size());
    StringGrid1 = new TStringGrid(Body());
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->SetColCount(cols);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetRowCount(2);
    StringGrid1->SetDefaultRowHeight(20);
    StringGrid1->SetRowSelect(false);
    StringGrid1->SetEditable(true);
    for (int c : look.readOnly) StringGrid1->SetColReadOnly(c, true);
    for (const auto& [c, n] : look.maxLengths) {
        const bool figure = std::find(look.figures.begin(), look.figures.end(), c) != look.figures.end();
        StringGrid1->SetColMaxLength(c, n, figure ? TStringGrid::Separators::NotCounted
                                                  : TStringGrid::Separators::Counted);
    }
    StringGrid1->SetEditorColor(BgrColor(13756668));
    StringGrid1->SetWheelOneLine(true);
    StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed);
    for (int c = 0; c < cols; ++c) {
        StringGrid1->SetCells(c, 0, QString::fromUtf8(look.columns[c].first));
        StringGrid1->SetColWidths(c, look.columns[c].second);
    }
    const std::vector<int> shaded = look.readOnly;
    const QColor even = look.evenRow;
    StringGrid1->SetDrawCellHook([this, shaded, even](QPainter* p, const QRect& rc, int col, int row, unsigned state) {
        const SlipFormFacts& f = facts_;
        QColor bg = row % 2 == 0 ? even : QColor(Qt::white);
        if (IsFormReadOnly()) bg = BgrColor(15329256);
        if (state & gdFocused)
            bg = std::find(shaded.begin(), shaded.end(), col) != shaded.end() ? palette().color(QPalette::Button)
                                                                               : BgrColor(13756668);
        p->fillRect(rc, bg);
        p->setPen(Qt::black);
        QString text = StringGrid1->Cells(col, row);
        Qt::Alignment a = Qt::AlignLeft;
        if (col == f.cSuryo || col == f.cTanka || col == f.cKingaku) {
            a = Qt::AlignRight;
            if (!text.isEmpty()) text = FormatNumStr(text, 9).trimmed();
        } else if (col == f.cPtn) {
            a = Qt::AlignHCenter;
        }
        QRect textRect = rc.adjusted(4, 0, -4, 0);
        // The floating "･･･" on the current cell covers the cell's right end:
        // the value is drawn in what the button leaves free.
        if (Grid_BitBtn && Grid_BitBtn->isVisible() && Grid_BitBtn->geometry().intersects(rc))
            textRect.setRight(std::min(textRect.right(), Grid_BitBtn->geometry().left() - 3));
        DrawCellText(p, textRect, Qt::AlignVCenter | a, text);
        return true;
    });
}

void TSlipFormBase::InstallSlipHints() {
    InstallHoverHint(StringGrid1, QStringLiteral("最下行で下矢印キー（↓）を押下すると行を追加します。　　 "
                                                 "右クリックでマウスカーソル位置の列幅を調整します。"));
    InstallHoverHint(Add_SpeedButton, QStringLiteral("リストの一番下に行が追加されます。"));
    InstallHoverHint(Insert_SpeedButton, QStringLiteral("選択行の上に行が挿入されます。"));
    InstallHoverHint(Delete_SpeedButton, QStringLiteral("選択行を削除します。"));
    for (QToolButton* b : {FullUpBitBtn, UpBitBtn, DownBitBtn, FullDownBitBtn})
        InstallHoverHint(b, QStringLiteral("選択行を移動します。"));
}

void TSlipFormBase::ConnectSlipGrid() {
    // A quantity or price typed and ended with Enter in the cell editor:
    // the row's amount and the total follow at once, not only when the cell
    // is left (the editor takes the key, the grid never hears it). Tab and
    // Shift+Tab have moved on by now and opened the next cell's editor with
    // its text selected: the cell left is processed as any cell left is, and
    // the new one must not be rewritten under its editor (typing would then
    // add to its text instead of replacing it).
    connect(StringGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
                    return;
                CellExit(StringGrid1->Col(), StringGrid1->Row());
            });
    // Ctrl+Tab leaves the grid for these, the current row kept.
    StringGrid1->SetRowButtons({Add_SpeedButton, Insert_SpeedButton, Delete_SpeedButton, FullUpBitBtn, UpBitBtn,
                                DownBitBtn, FullDownBitBtn});
    connect(Add_SpeedButton, &QToolButton::clicked, this, &TSlipFormBase::Add_SpeedButtonClick);
    connect(Insert_SpeedButton, &QToolButton::clicked, this, &TSlipFormBase::Insert_SpeedButtonClick);
    connect(Delete_SpeedButton, &QToolButton::clicked, this, &TSlipFormBase::Delete_SpeedButtonClick);
    const std::pair<QToolButton*, const char*> moves[] = {
        {FullUpBitBtn, "fullup"}, {UpBitBtn, "up"}, {DownBitBtn, "down"}, {FullDownBitBtn, "fulldown"}};
    for (const auto& [b, mode] : moves) {
        const QString m = QString::fromLatin1(mode);
        connect(b, &QToolButton::clicked, this, [this, m] {
            if (facts_.tidyOnRowEdit) {
                if (IsFormReadOnly()) return;
                CellExit(StringGrid1->Col(), StringGrid1->Row());
            }
            GridRowMove(m, StringGrid1);
            // The current cell moved with its row without a new selection:
            // the cell to process when it is left, and the floating button,
            // follow it here.
            if (prevCol_ >= 0 || facts_.tidyOnRowEdit) prevRow_ = StringGrid1->Row();
            placeDots(SlipDots::Follow);
        });
    }
    connect(StringGrid1, &TStringGrid::selectCell, this, [this](int col, int row) {
        if (prevCol_ >= 0 && (prevCol_ != col || prevRow_ != row)) CellExit(prevCol_, prevRow_);
        prevCol_ = col;
        prevRow_ = row;
        SlipColEntered(col);
        const int n = int(facts_.colHints.size());
        if (n > 0 && (facts_.hintsWhenReadOnly || !IsFormReadOnly()))
            SetStatusText(1, QString::fromUtf8(facts_.colHints[std::clamp(col, 0, n - 1)]));
        // A cell reached by Tab, the arrows or the program shows no "･･･":
        // Enter or a click on the cell shows it.
        placeDots(SlipDots::Hide);
    });
    connect(StringGrid1, &TStringGrid::cellClicked, this, [this](int, int) { placeDots(SlipDots::Show); });
    connect(StringGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { placeDots(SlipDots::Follow); });
    connect(StringGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { placeDots(SlipDots::Follow); });
    StringGrid1->installEventFilter(this);
}

// ---- grid ---------------------------------------------------------------------------------

bool TSlipFormBase::rowEmpty(int row) const {
    for (int c : {facts_.cHinmei, facts_.cSuryo, facts_.cTani, facts_.cTanka})
        if (!StringGrid1->Cells(c, row).trimmed().isEmpty()) return false;
    return true;
}

void TSlipFormBase::SlipBlankRow(int row) {
    for (int c = 0; c < StringGrid1->ColCount(); ++c) StringGrid1->SetCells(c, row, QString());
}

void TSlipFormBase::Add_SpeedButtonClick() {
    if (IsFormReadOnly()) return;
    // The new row is typed into next: the grid takes the keys.
    StringGrid1->setFocus();
    const int last = StringGrid1->RowCount() - 1;
    if (last >= 1 && rowEmpty(last)) {
        StringGrid1->SetRow(last);
        return;
    }
    StringGrid1->SetRowCount(last + 2);
    SlipNewRow(last + 1);
    StringGrid1->SetCol(facts_.cHinmei);
    StringGrid1->SetRow(last + 1);
}

void TSlipFormBase::Insert_SpeedButtonClick() {
    if (IsFormReadOnly()) return;
    const int row = std::max(1, StringGrid1->Row());
    // A cell still being typed into ends as Enter ends it: its row's amount
    // and the total follow before the row moves down.
    const bool typed = StringGrid1->CommitEditor();
    if (typed || facts_.tidyOnRowEdit) CellExit(StringGrid1->Col(), row);
    GridInsertRows(StringGrid1, row, 1);
    SlipNewRow(row);
    if (facts_.tidyOnRowEdit) prevCol_ = prevRow_ = -1;
    StringGrid1->SetRow(row);
}

void TSlipFormBase::Delete_SpeedButtonClick() {
    if (IsFormReadOnly()) return;
    const int row = StringGrid1->Row();
    if (row < 1) return;
    // "削 除" clicked while the "･･･" was shown (the focus stayed in the grid).
    const bool dotsShown = !Grid_BitBtn->isHidden();
    const int id = SafeStrToInt(StringGrid1->Cells(facts_.cId, row), 0);
    if (id > 0) {
        if (!AskYesNo(QStringLiteral("「") + StringGrid1->Cells(facts_.cHinmei, row) +
                      QStringLiteral("」を削除しますか？\r\n削除するとデータをもとに戻すことはできません。")))
            return;
        QString msg;
        if (!SlipDeleteStored(id, msg)) {
            // Nothing was deleted: the row stays as it is.
            ShowMsgBox(msg);
            return;
        }
    }
    SlipChanged();
    if (StringGrid1->RowCount() <= 2) {
        SlipBlankRow(1);
    } else {
        GridDeleteRows(StringGrid1, row, row);
    }
    prevCol_ = prevRow_ = -1;
    // The total follows the lines left before anything is said of the slip.
    TotalCalc();
    if (StringGrid1->RowCount() == 2 && SlipRowGone(1) && id > 0) {
        ShowMsgBox(facts_.slipDeletedMsg);
        Cancel_SpeedButton->setVisible(false);
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // The current cell is the same cell of the row that moved up into it:
    // a button shown before stays on it (the rows going hid it).
    placeDots(dotsShown ? SlipDots::Show : SlipDots::Follow);
}

void TSlipFormBase::CellExit(int col, int row) {
    if (!facts_.cellExitWhenReadOnly && IsFormReadOnly()) return;
    // A message of this processing takes the focus from the grid, which
    // would process the cell again: once is enough.
    if (cellExitBusy_) return;
    const QScopedValueRollback busy(cellExitBusy_, true);
    if (row < 1 || row >= StringGrid1->RowCount()) return;
    const SlipFormFacts& f = facts_;
    if (col != f.cSuryo && col != f.cTanka) return;
    // Quantity and price keep at most four decimals.
    for (int c : {f.cSuryo, f.cTanka}) {
        const QString cell = StringGrid1->Cells(c, row);
        const QString t = cell.trimmed().remove(u',');
        if (t.isEmpty()) continue;
        const QString tidy = SlipTidyNumber(t, cell);
        if (tidy != cell) StringGrid1->SetCells(c, row, tidy);
    }
    // Read as the total and the save read them: separators do not count.
    const Currency qty = SafeStrToCurr(StringGrid1->Cells(f.cSuryo, row).remove(u','), Currency());
    const Currency price = SafeStrToCurr(StringGrid1->Cells(f.cTanka, row).remove(u','), Currency());
    if (qty.isZero() && price.isZero()) {
        StringGrid1->SetCells(f.cKingaku, row, QString());
    } else {
        try {
            StringGrid1->SetCells(f.cKingaku, row,
                                  SlipNumCell(LineAmount(qty, price, dtSystem_Info.SI_ROUNDING_URIAGE_IKBN)));
        } catch (const CurrencyOverflow&) {
            // The row becomes 0, and the total is that of the lines as they
            // now stand (not the one shown before, which counted the row).
            for (int c : {f.cSuryo, f.cTanka, f.cKingaku}) StringGrid1->SetCells(c, row, QStringLiteral("0"));
            ShowMsgBox(f.lineOverflowMsg);
            TotalCalc();
            return;
        }
    }
    TotalCalc();
}

bool TSlipFormBase::TotalCalc() {
    Currency total;
    try {
        for (int r = 1; r < StringGrid1->RowCount(); ++r)
            total += SafeStrToCurr(StringGrid1->Cells(facts_.cKingaku, r).remove(u','), Currency());
    } catch (const CurrencyOverflow&) {
        ShowMsgBox(kMsgSlipTotalOverflow);
        GOUKEI_KINGAKU_Label->setText(QStringLiteral("合計金額　：エラー"));
        Save_SpeedButton->setEnabled(false);
        return false;
    }
    GOUKEI_KINGAKU_Label->setText(total.isZero() ? QStringLiteral("合計金額　：   0円")
                                                 : QStringLiteral("合計金額　： ") +
                                                       FormatNumStr(SlipNumCell(total), 9).trimmed() +
                                                       QStringLiteral("円"));
    Save_SpeedButton->setEnabled(true);
    return true;
}

bool TSlipFormBase::eventFilter(QObject* o, QEvent* e) {
    // Keys in view mode: the save button is hidden then, so a new row is never added.
    if (o == StringGrid1 && e->type() == QEvent::KeyPress && !IsFormReadOnly()) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int row = StringGrid1->Row();
        const int col = StringGrid1->Col();
        const bool downOnLastRow =
            k->key() == Qt::Key_Down && row == StringGrid1->RowCount() - 1 && Save_SpeedButton->isVisible();
        // What is typed in the open cell counts: the last row's first item
        // name is still in its editor when Down is pressed.
        if (downOnLastRow) StringGrid1->CommitEditor();
        if (downOnLastRow && !rowEmpty(row)) {
            CellExit(col, row);
            StringGrid1->SetRowCount(row + 2);
            SlipNewRow(row + 1);
            StringGrid1->SetRow(row + 1);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Ctrl+Enter presses the "･･･" of the cell: the goods picker, the
            // tax-exclusive price, the print pattern (which is not typed) and
            // the job are then reached without the mouse. What is being typed
            // in the cell is taken first: the price dialog is given it.
            const bool press = (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
            if (press) StringGrid1->CommitEditor();
            CellExit(col, row);
            placeDots(SlipDots::Show);
            if (press) {
                if (Grid_BitBtn->isVisible()) Grid_BitBtn->click();
                return true;
            }
            if (SlipEnterKey(col)) return true;
        }
    }
    // Reached from the keyboard while no shown cell is current (the rows
    // were just made, and a new row starts in the hidden ID column): the
    // item name of the current line, or of the first, is current, as the
    // grid then shows it.
    if (o == StringGrid1 && e->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::MouseFocusReason && StringGrid1->RowCount() > 1) {
        const QModelIndex cur = StringGrid1->currentIndex();
        if (!cur.isValid() || StringGrid1->isColumnHidden(cur.column())) {
            const int row = cur.isValid() ? StringGrid1->Row() : 1;
            StringGrid1->SetCol(facts_.cHinmei);
            StringGrid1->SetRow(row);
        }
    }
    // Leaving the grid (not for its own cell editor or the floating button) processes the current cell.
    if (o == StringGrid1 && e->type() == QEvent::FocusOut) {
        QWidget* next = QApplication::focusWidget();
        if (!next || (!StringGrid1->isAncestorOf(next) && next != Grid_BitBtn))
            CellExit(StringGrid1->Col(), StringGrid1->Row());
    }
    return TEntryFormBase::eventFilter(o, e);
}

// ---- shared steps -------------------------------------------------------------------------

QString TSlipFormBase::SgyIdText() const {
    return QStringLiteral("（　作業伝票コード： W") + QString::number(SgyID) + QStringLiteral("　）");
}

void TSlipFormBase::ShowSgyId() {
    if (SgyID > 0) Label_SGYID->setText(SgyIdText());
}

void TSlipFormBase::SlipFieldClear() {
    TorikomiID_SGY = 0;
    SgyID = 0;
    LoadedDate.clear();
    SlipDateEdit->clear();
    SlipCodeEdit->clear();
    Label_SGYID->clear();
    Grid_BitBtn->hide();
    prevCol_ = prevRow_ = -1;
}

void TSlipFormBase::SlipCopyPrepare(std::initializer_list<int> cols) {
    SlipCodeEdit->setText(kEntryNewRecord);
    SlipDateEdit->clear();
    LoadedDate.clear();
    SgyID = 0;
    Label_SGYID->clear();
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        for (int c : cols) StringGrid1->SetCells(c, r, QString());
}

void TSlipFormBase::SlipReadOnly(bool readOnly, std::initializer_list<QToolButton*> extra) {
    for (QToolButton* b : {Add_SpeedButton, Insert_SpeedButton, Delete_SpeedButton, FullUpBitBtn, UpBitBtn,
                           DownBitBtn, FullDownBitBtn})
        b->setEnabled(!readOnly);
    for (QToolButton* b : extra) b->setEnabled(!readOnly);
    SlipDateEdit->setReadOnly(readOnly);
    StringGrid1->SetEditable(!readOnly);
    if (readOnly) Grid_BitBtn->hide();
}

void TSlipFormBase::selectIssue(const SlipIssue& issue) {
    if (issue.cell == SlipCell::Date) {
        SlipDateEdit->setFocus();
        return;
    }
    if (issue.row < 0) return;
    const int col = issue.cell == SlipCell::Suryo   ? facts_.cSuryo
                    : issue.cell == SlipCell::Tanka ? facts_.cTanka
                                                    : facts_.cHinmei;
    StringGrid1->SetCol(col);
    StringGrid1->SetRow(issue.row + 1);
    StringGrid1->setFocus();
}

bool TSlipFormBase::SlipStopEmpty(const QString& msg) {
    ShowMsgBox(msg);
    Cancel_SpeedButton->setVisible(false);
    QTimer::singleShot(0, this, [this] { close(); });
    return false;
}

bool TSlipFormBase::SlipDateOk(const QString& msg) {
    if (msg.isEmpty()) return true;
    ShowMsgBox(msg);
    FocusField(SlipDateEdit);
    return false;
}

bool TSlipFormBase::SlipAsk(const QString& question) {
    if (question.isEmpty() || AskYesNo(question)) return true;
    SlipDateEdit->setFocus();
    return false;
}

bool TSlipFormBase::SlipAskOthersOfDate(int others, const QString& caption, const QString& dateText) {
    if (others < 0) {
        ShowMsgBox(kMsgGeneralError);
        return false;
    }
    if (others > 0)
        return SlipAsk(caption + dateText.trimmed() + QStringLiteral(" は既に登録がありますが処理を続行しますか？"));
    return true;
}

bool TSlipFormBase::RunSlipSave(const std::function<SlipSaveResult(const SlipSaveOptions&)>& save,
                                const std::function<void(const SlipSaveResult&)>& saved) {
    SlipSaveOptions opts;
    for (;;) {
        const SlipSaveResult r = save(opts);
        switch (r.status) {
        case SlipSaveStatus::Saved:
            saved(r);
            ShowAutoCloseMsg(kMsgSaved);
            return true;
        case SlipSaveStatus::NoData:
            ShowMsgBox(r.issue.message);
            return false;
        case SlipSaveStatus::Invalid:
            ShowMsgBox(r.issue.message);
            selectIssue(r.issue);
            return false;
        case SlipSaveStatus::EmptiedLines:
            if (!opts.deleteEmptied && AskYesNo(kMsgAskDeleteEmptiedLines)) {
                opts.deleteEmptied = true;
                continue;
            }
            if (!r.emptied.empty()) selectIssue({QString(), r.emptied.front(), SlipCell::Hinmei});
            return false;
        case SlipSaveStatus::Failed:
        case SlipSaveStatus::Busy:
            ShowMsgBox(r.issue.message.isEmpty() ? kMsgGeneralError : r.issue.message);
            return false;
        }
        return false;
    }
}

}  // namespace dovra
