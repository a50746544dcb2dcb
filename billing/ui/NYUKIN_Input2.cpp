#include "billing/ui/NYUKIN_Input2.h"

#include "billing/ui/NyukinFrames.h"
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/ui/EditLockGuard.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/TitleBarLook.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_DateGet.h"
#include "platform/ui/Colors.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QChildEvent>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace dovra {

namespace {

constexpr unsigned kColSelected = 10342143;

QString Sep(const QString& t) { return t.isEmpty() ? t : FormatNumStr(t, 0); }

// The width a total box needs to show the widest total whole: its text, the
// line edit's own margins (2 px a side) and its frame.
int TotalBoxWidth(const QLineEdit* e) {
    const QString widest = QStringLiteral("-922,337,203,685,477.5807");
    const QMargins m = e->textMargins();
    const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
    return e->fontMetrics().horizontalAdvance(widest) + m.left() + m.right() + 2 * 2 + 2 * frame + 4;
}

}  // namespace

TNYUKIN_Input2Form::TNYUKIN_Input2Form(QWidget* owner) : TDialogBase(owner) {
    setObjectName("NYUKIN_Input2Form");
    setWindowTitle(AppTitle);
    resize(1000, 700);
    // At the main window's left and top.
    PlaceAtMainWindowCorner(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    auto* bar = new QFrame(this);
    bar->setObjectName("plButton1");
    // 保存 reads greyed while another machine saves receipts (disabled).
    SetTitleBarLook(bar, BillingFormTitleBarLook());
    auto* bl = new QHBoxLayout(bar);
    Title_Label = new QLabel(QStringLiteral("入金消込"), bar);
    Save_SpeedButton = new QToolButton(bar);
    Save_SpeedButton->setObjectName("Save_SpeedButton");
    Save_SpeedButton->setText(QStringLiteral("保存\n（F5）"));
    Cancel_SpeedButton = new QToolButton(bar);
    Cancel_SpeedButton->setObjectName("Cancel_SpeedButton");
    Cancel_SpeedButton->setText(QStringLiteral("中止\n（F3）"));
    bl->addWidget(Title_Label);
    bl->addStretch(1);
    bl->addWidget(Save_SpeedButton);
    bl->addWidget(Cancel_SpeedButton);
    l->addWidget(bar);

    auto* head = new QFrame(this);
    head->setObjectName("Panel1");
    auto* hg = new QGridLayout(head);
    Label2 = new QLabel(head);
    Label2->setObjectName("Label2");
    Label7 = new QLabel(head);
    Label7->setObjectName("Label7");
    hg->addWidget(new QLabel(QStringLiteral("請求先："), head), 0, 0);
    hg->addWidget(Label2, 0, 1, 1, 3);
    hg->addWidget(Label7, 1, 0, 1, 2);
    hg->addWidget(new QLabel(QStringLiteral("※入金日、入金金額を入力してください。"), head), 2, 0, 1, 4);
    hg->addWidget(new QLabel(QStringLiteral("消込む場合は「消込」をチェックしてください。その際、自動で残金を0円にします。"),
                             head),
                  3, 0, 1, 4);
    hg->addWidget(new QLabel(QStringLiteral("合計金額："), head), 4, 0);
    auto makeTotal = [&](const char* name, bool ro) {
        auto* e = new QLineEdit(head);
        e->setObjectName(name);
        e->setReadOnly(ro);
        e->setAlignment(Qt::AlignCenter);
        // Wide enough for the largest total an amount holds, with its sign,
        // separators and fraction: a box of 120 showed the end of a sum of
        // fifteen figures and cut its first figure off ("21,801,357,875,187").
        e->setFixedWidth(std::max(120, TotalBoxWidth(e)));
        // Shown sums: Tab goes from the title bar straight to the grid.
        e->setFocusPolicy(Qt::ClickFocus);
        return e;
    };
    Edit1 = makeTotal("Edit1", true);
    Edit2 = makeTotal("Edit2", false);
    Edit3 = makeTotal("Edit3", true);
    hg->addWidget(Edit1, 4, 1);
    hg->addWidget(Edit2, 4, 2);
    hg->addWidget(Edit3, 4, 3);
    hg->setColumnStretch(4, 1);
    l->addWidget(head);

    Gr1 = new TStringGrid(this);
    Gr1->setObjectName("Gr1");
    // The typed cells: date, amount and memo, in peach while typed into.
    Gr1->SetColMaxLength(2, 10);
    Gr1->SetColMaxLength(6, 9, TStringGrid::Separators::NotCounted);
    Gr1->SetColMaxLength(9, 50);
    // The date typed with the input method on ("２０２６/１２/２６") is the date shown.
    Gr1->SetColHalfWidth(2, true);
    Gr1->SetEditorColor(BgrColor(13756668));
    Gr1->SetRowSelect(false);
    Gr1->SetWheelOneLine(true);
    // Tab steps through what the user enters: the tick, the date, the
    // amount and the memo, then the next invoice's tick.
    Gr1->SetTabCols({1, 2, 6, 9});
    l->addWidget(Gr1, 1);
    Grid_BitBtn = new QPushButton(QStringLiteral("･･･"), Gr1->viewport());
    Grid_BitBtn->setObjectName("Grid_BitBtn");
    Grid_BitBtn->setFixedSize(22, 18);
    // Not the dialog's default button: Enter on the receipt date leaves the
    // date picker closed (only the button shows); a click, or Space on the
    // focused button, opens it.
    Grid_BitBtn->setAutoDefault(false);
    Grid_BitBtn->setDefault(false);
    Grid_BitBtn->hide();
    Grid_BitBtn->installEventFilter(this);
    // Ctrl+Enter on the receipt date (its editor open or not) opens the picker.
    Gr1->SetCellButton(Grid_BitBtn);
    StatusBar1 = new QStatusBar(this);
    l->addWidget(StatusBar1);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TNYUKIN_Input2Form::Timer1Timer);
    connect(Save_SpeedButton, &QToolButton::clicked, this, &TNYUKIN_Input2Form::Save_SpeedButtonClick);
    connect(Cancel_SpeedButton, &QToolButton::clicked, this, &TNYUKIN_Input2Form::Cancel_SpeedButtonClick);
    connect(Grid_BitBtn, &QPushButton::clicked, this, &TNYUKIN_Input2Form::Grid_BitBtnClick);
    connect(Gr1, &TStringGrid::selectCell, this, &TNYUKIN_Input2Form::selectCell);
    // A receipt date typed as eight figures ("20261216") reads as the date boxes read it.
    connect(Gr1, &TStringGrid::cellEdited, this, [this](int col, int row) {
        if (col == 2) Gr1->SetCells(2, row, NyukinTypedDate(Gr1->Cells(2, row)));
    });
    // An amount whose editor closes without the cell being left (a question
    // or a message took the focus) still sets its row's balance and the totals.
    connect(Gr1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { leaveCell(curCol_, curRow_); });
    Gr1->SetDrawCellHook([this](QPainter* p, const QRect& r, int c, int row, unsigned s) { return drawCell(p, r, c, row, s); });
    Gr1->viewport()->installEventFilter(this);
    Gr1->installEventFilter(this);
    // The space bar on the tick column ticks or unticks the row, as a click does.
    Gr1->SetSpaceTick([this](int col, int row) {
        if (col != 1) return false;
        toggleTick(row);
        return true;
    });
    firstActivation();
}

TNYUKIN_Input2Form::~TNYUKIN_Input2Form() = default;

void TNYUKIN_Input2Form::firstActivation() {
    TargetRow = 1;
    Label2->clear();
    Grid_BitBtn->hide();
    Title_Label->setText(QStringLiteral("入金消込"));
    TStringGrid* g = Gr1;
    g->SetColCount(kNyukinEntryCols);
    g->SetFixedRows(1);
    g->SetFixedCols(1);
    g->SetDefaultRowHeight(20);
    const QStringList heads{"", "消込", "入金日", "請求コード", "工事名", "請求金額", "入金金額", "残金", "請求書処理日", "メモ"};
    const int widths[] = {0, 35, 100, 120, 190, 85, 85, 85, 100, 120};
    for (int c = 0; c < kNyukinEntryCols; ++c) {
        g->SetCells(c, 0, heads[c]);
        g->SetColWidths(c, widths[c]);
    }
    g->SetRowCount(2);
    g->ClearRow(1);
    ZoomGrid(g);
    // The receipts are typed into the grid: it has the focus from the start.
    g->setFocus();
}

void TNYUKIN_Input2Form::keepArguments(int pSeiID, int pCmID, int pKmID, int pPTN, DateTime pDay) {
    Save_SeiID = pSeiID;
    Save_CmID = pCmID;
    Save_KmID = pKmID;
    Save_PTN = pPTN;
    Save_Day = pDay;
    Label7->setText(QStringLiteral("入金予定日：") + SafeDateToStr(pDay));
    formActive_ = false;
    // Only one machine at a time saves receipts. The lock is taken once the
    // invoices are listed; refused, the entry stays for viewing. Every way of
    // closing removes this machine's row, also when the lock was refused.
    delete guard_;
    guard_ = new EditLockGuard(this, {kHAI_Nyukin, QString::number(Save_SeiID), HaitaWording::Save});
    guard_->onDenied = [this] {
        Save_SpeedButton->setEnabled(false);
        lockRefused_ = true;
    };
}

int TNYUKIN_Input2Form::Main(int pSeiID, int pCmID, int pKmID, int pPTN, DateTime pDay) {
    keepArguments(pSeiID, pCmID, pKmID, pPTN, pDay);
    Timer1->start();
    return exec();
}

void TNYUKIN_Input2Form::Prepare(int pSeiID, int pCmID, int pKmID, int pPTN, DateTime pDay) {
    keepArguments(pSeiID, pCmID, pKmID, pPTN, pDay);
    Timer1Timer();
    if (Gr1->RowCount() > 1 && !Gr1->Cells(0, 1).isEmpty()) guard_->takeNow();
}

void TNYUKIN_Input2Form::putRow(int row, const NyukinEntryRow& r) {
    for (int c = 0; c < kNyukinEntryCols; ++c) Gr1->SetCells(c, row, r.cells.value(c));
    Gr1->SetObjects(1, row, r.matched ? 1 : 0);
}

void TNYUKIN_Input2Form::Timer1Timer() {
    QString cmName, kmName;
    // The matching list's name narrows the invoices only while its tick box is set.
    if (FRM_WK_USN_NyukinKeshikomiFrame) {
        if (FRM_WK_USN_NyukinKeshikomiFrame->CheckBox2->isChecked())
            cmName = FRM_WK_USN_NyukinKeshikomiFrame->CM_NAME_Edit->text();
        kmName = FRM_WK_USN_NyukinKeshikomiFrame->KM_NAME_Edit->text();
    }
    NyukinEntryLoad load;
    try {
        load = LoadNyukinEntry(Save_SeiID, Save_CmID, Save_KmID, Save_PTN, Save_Day, cmName, kmName);
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return;
    }
    if (load.rows.empty()) return;
    Gr1->BeginUpdate();
    Gr1->SetRowCount(int(load.rows.size()) + 1);
    for (size_t i = 0; i < load.rows.size(); ++i) putRow(int(i) + 1, load.rows[i]);
    Gr1->EndUpdate();
    Label2->setText(load.customerLabel);
    TotalSet();
    // Ready for the first receipt date.
    Gr1->SetRow(1);
    Gr1->SetCol(2);
    if (guard_ && isVisible()) guard_->arm();
}

std::vector<NyukinEntryRow> TNYUKIN_Input2Form::Rows() const {
    std::vector<NyukinEntryRow> rows;
    for (int r = 1; r < Gr1->RowCount(); ++r) {
        if (Gr1->Cells(0, r).isEmpty()) continue;
        NyukinEntryRow x;
        x.matched = Gr1->Objects(1, r) == 1;
        for (int c = 0; c < kNyukinEntryCols; ++c) x.cells << Gr1->Cells(c, r);
        rows.push_back(x);
    }
    return rows;
}

void TNYUKIN_Input2Form::TotalSet() {
    const NyukinTotals t = NyukinTotalSet(Rows());
    Edit1->setText(FormatNumStr(t.billed.text(), 0));
    Edit2->setText(FormatNumStr(t.received.text(), 0));
    Edit3->setText(FormatNumStr(t.balance.text(), 0));
}

void TNYUKIN_Input2Form::leaveCell(int col, int row) {
    if (col != 6 || row < 1 || row >= Gr1->RowCount() || Gr1->Cells(0, row).isEmpty()) return;
    NyukinEntryRow x;
    for (int c = 0; c < kNyukinEntryCols; ++c) x.cells << Gr1->Cells(c, row);
    NyukinRowBalance(x);
    Gr1->SetCells(7, row, x.cells[7]);
    TotalSet();
}

void TNYUKIN_Input2Form::selectCell(int col, int row) {
    leaveCell(curCol_, curRow_);
    curCol_ = col;
    curRow_ = row;
    TargetRow = row;
    Gr1->viewport()->update();
    ImeHiragana(Gr1, col == 9);
    Gr1->SetEditable(col == 2 || col == 6 || col == 9);
    if (col == 2) showDateButton(row);
    else Grid_BitBtn->hide();
}

void TNYUKIN_Input2Form::showDateButton(int row) {
    const QRect r = Gr1->CellRect(2, row);
    Grid_BitBtn->move(r.right() - Grid_BitBtn->width(), r.top() + 1);
    Grid_BitBtn->show();
}

void TNYUKIN_Input2Form::Grid_BitBtnClick() {
    const int row = Gr1->Row();
    if (row < 1) return;
    DateTime d = SafeStrToDate(Gr1->Cells(2, row), DateTime::fromSerialDay(0));
    (new TY_DateGetForm(this))->DateGet(d.ticks() > 0 ? d : DateTime::today(), d);
    if (d.ticks() > 0) Gr1->SetCells(2, row, SafeDateToStr(d));
    Gr1->setFocus();
}

bool TNYUKIN_Input2Form::drawCell(QPainter* p, const QRect& rect, int col, int row, unsigned) {
    const QRect fill = rect.adjusted(-4, 0, 0, 0);
    if (row == 0) {
        p->fillRect(fill, palette().button());
        p->setPen(Qt::black);
        p->drawText(rect, Qt::AlignCenter, Gr1->Cells(col, row));
        return true;
    }
    QColor bg = Qt::white;
    if (col == 3 || col == 4 || col == 5 || col == 7 || col == 8) bg = palette().color(QPalette::Button);
    else if (row == TargetRow && col == Gr1->Col()) bg = BgrColor(kColSelected);
    p->fillRect(fill, bg);
    p->setPen(Qt::black);
    if (col == 1) {
        if (Gr1->Cells(0, row).isEmpty()) return true;
        DrawTickBox(p, TickBoxRect(rect), Gr1->Objects(1, row) == 1);
        return true;
    }
    QString text = Gr1->Cells(col, row);
    Qt::Alignment a = Qt::AlignLeft;
    if (col == 5 || col == 6 || col == 7) {
        a = Qt::AlignRight;
        text = Sep(text);
    } else if (col == 8) {
        a = Qt::AlignHCenter;
    }
    DrawCellText(p, rect.adjusted(3, 0, -3, 0), int(a) | Qt::AlignVCenter, text);
    return true;
}

bool TNYUKIN_Input2Form::eventFilter(QObject* o, QEvent* e) {
    if (o == Gr1->viewport() && e->type() == QEvent::ChildPolished) {
        // The in-place editor: hiragana input in the memo only.
        if (auto* ed = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(e)->child())) ImeHiragana(ed, Gr1->Col() == 9);
    }
    if (o == Gr1->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        const int col = Gr1->ColAt(me->pos()), row = Gr1->RowAt(me->pos());
        if (me->button() == Qt::LeftButton && col == 1) toggleTick(row);
    } else if (o == Gr1 && e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        // Enter on a receipt date shows its date button; the button itself
        // opens the picker.
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        if (enter && (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && Gr1->Col() == 2 &&
            Gr1->Row() >= 1) {
            showDateButton(Gr1->Row());
            return true;
        }
    } else if (o == Grid_BitBtn && e->type() == QEvent::Enter) {
        StatusBar1->showMessage(QStringLiteral("入金日を設定します。"));
    } else if (o == Grid_BitBtn && e->type() == QEvent::Leave) {
        StatusBar1->clearMessage();
    }
    return QDialog::eventFilter(o, e);
}

void TNYUKIN_Input2Form::toggleTick(int row) {
    if (row < 1 || row >= Gr1->RowCount() || Gr1->Cells(0, row).isEmpty()) return;
    NyukinEntryRow x;
    x.matched = Gr1->Objects(1, row) == 1;
    for (int c = 0; c < kNyukinEntryCols; ++c) x.cells << Gr1->Cells(c, row);
    NyukinToggleMatched(x, Save_Day);
    putRow(row, x);
    TotalSet();
    Gr1->viewport()->update();
}

bool TNYUKIN_Input2Form::NyukinCheck() {
    const NyukinCheckResult r = dovra::NyukinCheck(Rows());
    if (r.ok) return true;
    ShowMsgBox(r.message);
    Gr1->setFocus();
    Gr1->SetRow(r.row + 1);
    Gr1->SetCol(r.col);
    return false;
}

void TNYUKIN_Input2Form::Save_SpeedButtonClick() {
    if (!Save_SpeedButton->isEnabled()) return;
    Edit1->setFocus();
    leaveCell(Gr1->Col(), Gr1->Row());
    if (!NyukinCheck()) return;
    QString msg;
    if (!SaveNyukin(Rows(), msg)) {
        ShowMsgBox(msg);
        return;
    }
    ShowAutoCloseMsg(kMsgSaved);
    Cancel_SpeedButton->hide();
    close();
}

void TNYUKIN_Input2Form::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5 && Save_SpeedButton->isVisibleTo(this) && Save_SpeedButton->isEnabled()) {
        Save_SpeedButton->click();
        return;
    }
    if (e->key() == Qt::Key_F3 && Cancel_SpeedButton->isVisibleTo(this) && Cancel_SpeedButton->isEnabled()) {
        Cancel_SpeedButton->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TNYUKIN_Input2Form::closeEvent(QCloseEvent* e) {
    if (Cancel_SpeedButton->isVisibleTo(this) && !AskYesNo(kMsgCancelEdit)) {
        e->ignore();
        return;
    }
    Timer1->stop();
    if (guard_) guard_->release();
    e->accept();
    done(QDialog::Rejected);
}

}  // namespace dovra
