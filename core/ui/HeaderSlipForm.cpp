#include "core/ui/HeaderSlipForm.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/VTFunc.h"
#include "core/ui/TEntryFormBase.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

namespace dovra {

void SlipRowButtons::setEnabled(bool on) const {
    for (QToolButton* b : {open, del, copy, csv}) b->setEnabled(on);
}

TStringGrid* NewSlipListGrid(QWidget* parent, int cols, const QColor& titleColor) {
    auto* g = new TStringGrid(parent);
    g->setObjectName("ZColorStringGrid1");
    g->SetColCount(cols);
    g->SetFixedRows(1);
    g->SetRowCount(2);
    g->SetDefaultRowHeight(20);
    g->SetRowSelect(true);
    g->SetWheelOneLine(true);
    g->SetTitleColor(titleColor);
    QFont lf(QStringLiteral("Meiryo UI"));
    lf.setPointSize(10);
    g->setFont(lf);
    return g;
}

void ConnectSlipList(QObject* context, QToolButton* insert, const SlipRowButtons& buttons, TStringGrid* grid,
                     const SlipListActions& act) {
    QObject::connect(insert, &QToolButton::clicked, context, [f = act.insert] { f(); });
    QObject::connect(buttons.open, &QToolButton::clicked, context, [f = act.open] { f(); });
    QObject::connect(buttons.copy, &QToolButton::clicked, context, [f = act.copy] { f(); });
    QObject::connect(buttons.del, &QToolButton::clicked, context, [f = act.del] { f(); });
    QObject::connect(buttons.csv, &QToolButton::clicked, context, [f = act.csv] { f(); });
    QObject::connect(grid, &TStringGrid::selectCell, context, [f = act.select](int, int row) { f(row); });
    // A double click on a data row, and Enter on the current one, open the
    // slip as the open button does, while that button is on.
    auto openRow = [grid, open = buttons.open, f = act.open](int row) {
        if (row >= 1 && row < grid->RowCount() && open->isEnabled()) f();
    };
    QObject::connect(grid, &TStringGrid::cellDoubleClicked, context, [openRow](int, int row) { openRow(row); });
    OnGridEnter(grid, openRow);
}

void HintSlipButtons(const std::function<void(QWidget*, const QString&)>& hint, QToolButton* insert,
                     const SlipRowButtons& buttons, const QString& slip) {
    hint(insert, slip + QStringLiteral("の登録を行います。"));
    hint(buttons.open, QStringLiteral("選択した") + slip + QStringLiteral("の閲覧・編集を行います。"));
    hint(buttons.del, QStringLiteral("選択した") + slip + QStringLiteral("の削除を行います。"));
    hint(buttons.copy, QStringLiteral("選択した") + slip + QStringLiteral("のデータをもとに登録を行います。"));
    hint(buttons.csv, QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"));
}

void ShowEmptySlipList(TStringGrid* g, QCheckBox* detail, const SlipRowButtons& buttons) {
    g->SetRowCount(1);
    g->setEnabled(false);
    detail->hide();
    buttons.setEnabled(false);
}

bool MoveSlipGridRow(TStringGrid* g, int row) {
    if (row < 1 || row >= g->RowCount()) return false;
    if (g->Row() != row) {
        const QSignalBlocker b(g);
        g->SetRow(row);
    }
    return true;
}

int SlipHeadingAbove(const TStringGrid* g, int kindCol, int row) {
    for (int r = row - 1; r >= 1; --r)
        if (g->Cells(kindCol, r) == QLatin1String("H")) return r;
    return -1;
}

void ShowAmountTexts(std::initializer_list<QLineEdit*> amounts, bool separators) {
    for (QLineEdit* e : amounts) {
        const QString plain = QString(e->text()).remove(u',').trimmed();
        e->setText(separators && !plain.isEmpty() ? FormatNumStr(plain, 9).trimmed() : plain);
    }
}

void ShowStoredAmounts(std::initializer_list<QLineEdit*> amounts, const std::function<bool(QStringList&)>& read) {
    QStringList stored;
    if (read(stored) && stored.size() == qsizetype(amounts.size())) {
        qsizetype i = 0;
        for (QLineEdit* e : amounts) e->setText(stored.at(i++));
    }
    ShowAmountTexts(amounts, true);
}

void TypedAmountFocus(QObject* o, QEvent* e, std::initializer_list<QLineEdit*> amounts, bool typedByHand) {
    if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) return;
    for (QLineEdit* a : amounts) {
        if (o != a) continue;
        const QString plain = QString(a->text()).remove(u',').trimmed();
        if (e->type() == QEvent::FocusIn) {
            if (typedByHand && !a->isReadOnly()) a->setText(plain);
        } else if (!plain.isEmpty()) {
            // Left in any state (the hand entry switched off, the form made
            // read-only meanwhile): the separators are shown again.
            a->setText(FormatNumStr(plain, 9).trimmed());
        }
    }
}

bool DeleteSlipAsked(const TStringGrid* g, int row, int kindCol, int textCol, int codeCol,
                     const std::function<bool(const QString& code, QString& message)>& del) {
    if (row < 1 || g->Cells(kindCol, row) != QLatin1String("H")) return false;
    if (!AskYesNo(g->Cells(textCol, row) +
                  QStringLiteral("を削除しますか？\r\n削除するとデータをもとに戻すことはできません。")))
        return false;
    QString msg;
    if (!del(g->Cells(codeCol, row), msg)) {
        // Nothing was deleted: the list stays as it was.
        ShowMsgBox(msg.isEmpty() ? kMsgGeneralError : msg);
        return false;
    }
    return true;
}

bool StoreHeaderForFirstSlip(TEntryFormBase& form, int headerId, bool& forceClose, bool& copyFlag,
                             const std::function<bool()>& insert) {
    if (headerId != 0) return true;
    // A closing run started on another machine after the form opened:
    // nothing is stored and no slip is entered until it ends.
    if (form.ClosingRunRefuses()) return false;
    if (!insert()) {
        ShowMsgBox(kMsgGeneralError);
        forceClose = true;
        form.Cancel_SpeedButton->setVisible(false);
        QTimer::singleShot(0, &form, [f = &form] { f->close(); });
        return false;
    }
    copyFlag = false;
    form.Mode = EntryMode::Update;
    form.FormActivate();  // loads what was stored
    // The edit lock is taken before the slip form opens, not from its timer
    // while the slip form is up: a refusal leaves this form in view mode
    // and no slip is entered.
    if (EditLockGuard* g = form.LockGuard(); g && !g->held()) g->takeNow();
    return form.Mode == EntryMode::Update && !form.IsFormReadOnly();
}

bool SaveHeaderForm(bool inserting, bool& newFlag, bool& forceClose, const std::function<bool()>& insert,
                    const std::function<bool(QString& message)>& update, const std::function<void()>& failed) {
    const bool wasNew = newFlag;
    newFlag = false;
    QString message;
    const bool ok = inserting ? insert() || insert() : update(message);
    if (!ok) {
        newFlag = wasNew;
        ShowMsgBox(message.isEmpty() ? kMsgGeneralError : message);
        failed();
        return false;
    }
    forceClose = true;
    ShowAutoCloseMsg(kMsgSaved);
    return true;
}

bool CloseNewHeaderAsked(TEntryFormBase& form, QCloseEvent* e, bool forceClose, bool isNew, const QString& question,
                         int& headerId, const std::function<bool(int id, QString& message)>& del) {
    if (!forceClose && isNew && form.Cancel_SpeedButton->isVisibleTo(&form)) {
        if (!AskYesNo(question)) {
            e->ignore();
            return false;
        }
        if (headerId > 0) {
            QString msg;
            if (!del(headerId, msg)) {
                ShowMsgBox(msg.isEmpty() ? kMsgGeneralError : msg);
                e->ignore();
                return false;
            }
            headerId = 0;
        }
        form.Cancel_SpeedButton->setVisible(false);
    }
    if (forceClose) form.Cancel_SpeedButton->setVisible(false);
    return true;
}

}  // namespace dovra
