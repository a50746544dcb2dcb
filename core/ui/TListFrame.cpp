#include "core/ui/TListFrame.h"
#include "platform/ui/PointerLeaves.h"
#include "platform/ui/ScrollingPage.h"

#include "core/ui/GridLazyCells.h"

#include "core/MailLink.h"
#include "core/ui/ScreenFit.h"
#include "platform/ui/StatusPanels.h"

#include "core/Messages.h"
#include "core/VTFunc.h"
#include "core/X_CSV_DOWN.h"
#include "core/X_KanaIndex.h"
#include "core/MessageTexts.h"
#include "core/ui/ShellPort.h"
#include "core/ui/GridMouseTrack.h"
#include "core/ui/SearchBoxKeys.h"
#include "core/ui/VTFuncUI.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FileTypesByName.h"
#include "platform/ui/Shell.h"
#include "platform/ui/WrapRowLayout.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QKeyEvent>
#include <QFileDialog>
#include <QUrl>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <exception>

namespace dovra {

namespace {

const QColor kTitleBarColor(44, 94, 52);
const QColor kEvenRow(226, 243, 226);
const QColor kSelectedRow(255, 206, 157);
const char* const kTitleHint = "クリックすると並び替えを行います。　　 右クリックでマウスカーソル位置の列幅を調整します。";

TListFrame::SaveDialogHook& saveDialogHook() {
    static TListFrame::SaveDialogHook hook;
    return hook;
}

QToolButton* makeToolButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

TListFrame::SaveDialogHook TListFrame::SetSaveDialogHook(SaveDialogHook hook) {
    SaveDialogHook prev = saveDialogHook();
    saveDialogHook() = std::move(hook);
    return prev;
}

TListFrame::TListFrame(const Options& options, QWidget* owner) : TWorkFrame(owner), opt_(options) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    buildTitleBar();
    root->addWidget(Panel_Title);

    // Heading with the reload button.
    auto* heading = new QFrame(this);
    heading->setObjectName("Panel_Heading");
    auto* hl = headingLayout_ = new QHBoxLayout(heading);
    hl->setContentsMargins(8, 4, 8, 2);
    Label_Title = new QLabel(opt_.heading, heading);
    Label_Title->setObjectName("Label_Title");
    QFont hf = Label_Title->font();
    hf.setPointSize(hf.pointSize() + 3);
    hf.setBold(true);
    Label_Title->setFont(hf);
    Label_Title->setStyleSheet(QStringLiteral("color: rgb(44,94,52);"));
    Reload_SpeedButton = makeToolButton(heading, "Reload_SpeedButton", QStringLiteral("↻"));
    ShellInstallStatusHint(Reload_SpeedButton, QStringLiteral("リストを最新の状態にします。"));
    hl->addWidget(Label_Title);
    hl->addWidget(Reload_SpeedButton);
    hl->addStretch(1);
    root->addWidget(heading);

    // Search line.
    auto* search = new QFrame(this);
    search->setObjectName("Panel_Kensaku");
    searchLayout_ = new TWrapRowLayout(search);
    searchLayout_->setContentsMargins(8, 2, 8, 4);
    auto* lbl = new QLabel(QStringLiteral("検索"), search);
    KensakuItem_ComboBox = new QComboBox(search);
    KensakuItem_ComboBox->setObjectName("KensakuItem_ComboBox");
    KensakuItem_ComboBox->addItems(opt_.searchItems);
    KensakuItem_ComboBox->setFixedWidth(90);
    KensakuWord_Edit = new QLineEdit(search);
    KensakuWord_Edit->setObjectName("KensakuWord_Edit");
    KensakuWord_Edit->setFixedWidth(220);
    Kensaku_Panel = new QFrame(search);
    Kensaku_Panel->setObjectName("Kensaku_Panel");
    auto* kl = new QHBoxLayout(Kensaku_Panel);
    kl->setContentsMargins(12, 0, 0, 0);
    Keizoku_RadioButton = new QRadioButton(opt_.activeCaption, Kensaku_Panel);
    Keizoku_RadioButton->setObjectName("Keizoku_RadioButton");
    End_RadioButton = new QRadioButton(opt_.endedCaption, Kensaku_Panel);
    End_RadioButton->setObjectName("End_RadioButton");
    kl->addWidget(Keizoku_RadioButton);
    kl->addWidget(End_RadioButton);
    searchLayout_->addWidget(lbl);
    searchLayout_->addWidget(KensakuItem_ComboBox);
    searchLayout_->addWidget(KensakuWord_Edit);
    searchLayout_->addWidget(Kensaku_Panel);
    searchLayout_->addStretch(1);
    root->addWidget(search);

    // Body: index column, side area, grid.
    auto* body = new QHBoxLayout();
    bodyLayout_ = body;
    body->setContentsMargins(4, 0, 4, 0);
    body->setSpacing(4);
    Panel_Index = nullptr;
    if (opt_.kanaIndex) buildIndex(body);
    Panel_Side = new QFrame(this);
    Panel_Side->setObjectName("Panel_Side");
    Panel_Side->hide();
    body->addWidget(Panel_Side);
    auto* gridCol = new QVBoxLayout();
    gridCol->setSpacing(2);
    SStringGrid = new TStringGrid(this);
    SStringGrid->setObjectName("SStringGrid");
    SStringGrid->SetRowSelect(true);
    SStringGrid->SetEditable(false);
    SStringGrid->setMouseTracking(true);
    SStringGrid->viewport()->setMouseTracking(true);
    SStringGrid->horizontalHeader()->setMouseTracking(true);
    SStringGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);  // titles centred
    SStringGrid->setContextMenuPolicy(Qt::NoContextMenu);
    Edit_GridItem = new QLineEdit(this);
    Edit_GridItem->setObjectName("Edit_GridItem");
    Edit_GridItem->setReadOnly(true);
    // Shown text to copy with the mouse: no stop of the tab order (a
    // read-only line shows no caret, so the focus there could not be seen).
    Edit_GridItem->setFocusPolicy(Qt::ClickFocus);
    gridCol->addWidget(SStringGrid, 1);
    gridCol->addWidget(Edit_GridItem);
    body->addLayout(gridCol, 1);
    root->addLayout(body, 1);
    root->addSpacing(4);

    PopupMenu_Grid = new QMenu(this);
    PopupMenu_Grid->setObjectName("PopupMenu_Grid");
    PopupMenu_Grid->addAction(QStringLiteral("拡張（×1.5）"), this, [this] { GridWidthMenu(1.5); });
    PopupMenu_Grid->addAction(QStringLiteral("拡張（×2）"), this, [this] { GridWidthMenu(2.0); });
    PopupMenu_Grid->addAction(QStringLiteral("縮小（×0.5）"), this, [this] { GridWidthMenu(0.5); });

    ReloadTimer = new QTimer(this);
    ReloadTimer->setObjectName("ReloadTimer");
    ReloadTimer->setSingleShot(false);
    // Only a list with rows is entered ("データはありません" is no row to take).
    searchKeys_ = new TSearchBoxKeys(
        ReloadTimer,
        [this] {
            if (HasData && SStringGrid->isEnabled() && SStringGrid->isVisible())
                SStringGrid->setFocus(Qt::OtherFocusReason);
        },
        /*tabRuns*/ true, this);

    // Every list's DrawCell fills its whole cell first.
    SStringGrid->SetDrawCellHook([this](QPainter* p, const QRect& r, int c, int row, unsigned s) {
        return DrawCell(p, r, c, row, s);
    }, true);
    SStringGrid->installEventFilter(this);
    SStringGrid->SetSpaceTick([this](int, int row) { return TickRow(row); });
    SStringGrid->viewport()->installEventFilter(this);
    SStringGrid->horizontalHeader()->installEventFilter(this);
    SStringGrid->horizontalHeader()->viewport()->installEventFilter(this);
    mouseTrack_ = new TGridMouseTrack(
        SStringGrid, [this](int col, int row) { return gridMouseLook(col, row); },
        [this](const QString& text) { ShowHint(text); });

    connect(Insert_SpeedButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { DoInsert(); }); });
    connect(Update_SpeedButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { DoUpdate(); }); });
    connect(Delete_SpeedButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { DoDelete(); }); });
    connect(Copy_SpeedButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { DoCopy(); }); });
    connect(Ref_SpeedButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { DoRef(); }); });
    connect(Mail_SpeedButton, &QToolButton::clicked, this, &TListFrame::OpenMail);
    connect(CSV_SpeedButton, &QToolButton::clicked, this, &TListFrame::ExportCsv);
    connect(Reload_SpeedButton, &QToolButton::clicked, this, &TListFrame::Reload_SpeedButtonClick);
    connect(KensakuWord_Edit, &QLineEdit::textChanged, this, &TListFrame::KensakuWord_EditChange);
    connect(KensakuItem_ComboBox, &QComboBox::currentIndexChanged, this,
            &TListFrame::KensakuItem_ComboBoxChange);
    connect(ReloadTimer, &QTimer::timeout, this, &TListFrame::ReloadTimerTimer);
    connect(Keizoku_RadioButton, &QRadioButton::toggled, this, [this](bool) {
        if (!Initialising) RunConditionReload([this] { ReloadCurrent(); });
    });
    connect(SStringGrid, &TStringGrid::titleClicked, this, &TListFrame::GridTitleClick);
    connect(SStringGrid, &TStringGrid::cellDoubleClicked, this, [this](int, int row) {
        if (row >= SStringGrid->FixedRows()) RunGuarded([this] { GridDoubleClick(); });
    });
    connect(SStringGrid, &TStringGrid::selectCell, this,
            [this](int col, int row) { Edit_GridItem->setText(SStringGrid->Cells(col, row)); });
    InstallSearchKeys(KensakuWord_Edit);
}

TListFrame::~TListFrame() = default;

QFrame* MakeListTitleBar(QWidget* parent) {
    auto* bar = new QFrame(parent);
    bar->setObjectName("Panel_Title");
    bar->setFixedHeight(34);
    SetTitleBarLook(bar, QStringLiteral("qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 rgb(77,140,86), stop:1 rgb(44,94,52))"),
                    QStringLiteral("rgb(150,185,155)"));
    auto* l = new QHBoxLayout(bar);
    l->setContentsMargins(8, 0, 8, 0);
    l->setSpacing(2);
    // A caption under the pointer as its command opens a window (a form, the
    // history, a message) turns white again: it does not stay orange after
    // the window has closed.
    LeaveWhenBlocked(bar);
    return bar;
}

QToolButton* MakeTitleBarButton(QWidget* bar, const char* name, const QString& caption) {
    return makeToolButton(bar, name, caption);
}

void TListFrame::buildTitleBar() {
    Panel_Title = MakeListTitleBar(this);
    auto* l = static_cast<QHBoxLayout*>(Panel_Title->layout());
    Insert_SpeedButton = MakeTitleBarButton(Panel_Title, "Insert_SpeedButton", QStringLiteral("追加"));
    Update_SpeedButton = MakeTitleBarButton(Panel_Title, "Update_SpeedButton", QStringLiteral("開 く"));
    Delete_SpeedButton = MakeTitleBarButton(Panel_Title, "Delete_SpeedButton", QStringLiteral("削除"));
    Copy_SpeedButton = MakeTitleBarButton(Panel_Title, "Copy_SpeedButton", QStringLiteral("複製"));
    Ref_SpeedButton = MakeTitleBarButton(Panel_Title, "Ref_SpeedButton", QStringLiteral("取込"));
    Mail_SpeedButton = MakeTitleBarButton(Panel_Title, "Mail_SpeedButton", QStringLiteral("メール"));
    CSV_SpeedButton = MakeTitleBarButton(Panel_Title, "CSV_SpeedButton", QStringLiteral("抽出"));
    for (QToolButton* b : {Insert_SpeedButton, Update_SpeedButton, Delete_SpeedButton, Copy_SpeedButton,
                           Ref_SpeedButton, Mail_SpeedButton, CSV_SpeedButton})
        l->addWidget(b);
    l->addStretch(1);
}

void TListFrame::buildIndex(QBoxLayout* into) {
    Panel_Index = new QFrame(this);
    Panel_Index->setObjectName("Panel_Index");
    Panel_Index->setFixedWidth(40);
    Panel_Index->setStyleSheet(QStringLiteral(
        "#Panel_Index { background: rgb(206,227,208); }"
        "#Panel_Index QToolButton { background: white; border: 1px solid rgb(150,180,150); font-weight: bold; }"
        "#Panel_Index QToolButton:hover { background: rgb(255,236,210); }"));
    auto* l = new QVBoxLayout(Panel_Index);
    l->setContentsMargins(3, 3, 3, 3);
    l->setSpacing(2);
    struct B {
        QToolButton** slot;
        const char* name;
        const char* caption;
    };
    const B defs[] = {{&SpeedButton_A, "SpeedButton_A", "ア"},       {&SpeedButton_KA, "SpeedButton_KA", "カ"},
                      {&SpeedButton_SA, "SpeedButton_SA", "サ"},     {&SpeedButton_TA, "SpeedButton_TA", "タ"},
                      {&SpeedButton_NA, "SpeedButton_NA", "ナ"},     {&SpeedButton_HA, "SpeedButton_HA", "ハ"},
                      {&SpeedButton_MA, "SpeedButton_MA", "マ"},     {&SpeedButton_YA, "SpeedButton_YA", "ヤ"},
                      {&SpeedButton_RA, "SpeedButton_RA", "ラ"},     {&SpeedButton_WA, "SpeedButton_WA", "ワ"},
                      {&SpeedButton_123, "SpeedButton_123", "123"},  {&SpeedButton_ABC, "SpeedButton_ABC", "ABC"},
                      {&SpeedButton_ALL, "SpeedButton_ALL", "全"},   {&SpeedButton_Else, "SpeedButton_Else", "他"}};
    const QStringList& keys = KanaIndexKeys();
    int i = 0;
    for (const B& d : defs) {
        auto* b = new QToolButton(Panel_Index);
        b->setObjectName(QLatin1String(d.name));
        b->setText(QString::fromUtf8(d.caption));
        b->setToolTip(keys.value(i));  // the key the button stands for (its hint)
        b->setProperty("indexKey", keys.value(i));
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setMinimumHeight(22);
        b->setMaximumHeight(34);
        connect(b, &QToolButton::clicked, this, &TListFrame::IndexButtonClick);
        l->addWidget(b);
        *d.slot = b;
        ++i;
    }
    l->addStretch(1);
    // A list lower than its index scrolls the index (the buttons keep their
    // height instead of being pressed into one another).
    into->addWidget(ScrollingColumn(Panel_Index, this));
}

QList<QToolButton*> TListFrame::IndexButtons() const {
    if (!Panel_Index) return {};
    return {SpeedButton_A,  SpeedButton_KA, SpeedButton_SA,  SpeedButton_TA,  SpeedButton_NA,
            SpeedButton_HA, SpeedButton_MA, SpeedButton_YA,  SpeedButton_RA,  SpeedButton_WA,
            SpeedButton_123, SpeedButton_ABC, SpeedButton_ALL, SpeedButton_Else};
}

// ---- hints ------------------------------------------------------------------------

void TListFrame::InstallHint(QWidget* w, const QString& hint) {
    if (!w) return;
    hints_.insert(w, hint);
    w->installEventFilter(this);
}

void TListFrame::ShowHint(const QString& text) const {
    if (hintSink_) hintSink_(text);
}

bool TListFrame::eventFilter(QObject* o, QEvent* e) {
    const auto t = e->type();
    if (o == SStringGrid) {
        if (t == QEvent::FocusIn) {
            GridFocused = true;
            SStringGrid->viewport()->update();
        } else if (t == QEvent::FocusOut) {
            GridFocused = false;
            SStringGrid->viewport()->update();
        } else if (t == QEvent::KeyPress) {
            return gridKey(static_cast<QKeyEvent*>(e));
        }
        return false;
    }
    QWidget* header = SStringGrid->horizontalHeader();
    const bool onHeader = o == header || o == SStringGrid->horizontalHeader()->viewport();
    if (o == SStringGrid->viewport() || onHeader) {
        // Moves and leaving are the mouse track's; a right click opens the width menu.
        if (t == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(e);
            mouseTrack_->MouseAt(static_cast<QWidget*>(o), me->position().toPoint());
            // A click in the list that has the focus already (a reload drew
            // it as not focused) lights the current row again.
            if (o == SStringGrid->viewport()) lightCurrentRow();
            if (me->button() == Qt::RightButton) {
                PopupMenu_Grid->popup(me->globalPosition().toPoint());
                return true;
            }
        }
        return false;
    }
    auto it = hints_.constFind(o);
    if (it != hints_.constEnd()) {
        if (t == QEvent::Enter) ShowHint(*it);
        else if (t == QEvent::Leave) ShowHint(QString());
    }
    return TWorkFrame::eventFilter(o, e);
}

void TListFrame::lightCurrentRow() {
    if (GridFocused) return;
    GridFocused = true;
    SStringGrid->viewport()->update();
}

bool TListFrame::gridKey(QKeyEvent* ke) {
    const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
    const int row = SStringGrid->Row();
    const bool dataRow = row >= SStringGrid->FixedRows() && row < SStringGrid->RowCount();
    if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        // Enter does what a double click on the current row does.
        if (dataRow) RunGuarded([this] { GridDoubleClick(); });
        return true;
    }
    // The user works in the list: its current row is lit again.
    if (ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab) lightCurrentRow();
    return false;
}

QWidget* TListFrame::SearchWordBox() const { return KensakuWord_Edit; }

void TListFrame::InstallSearchKeys(QWidget* box) { searchKeys_->Install(box); }

void TListFrame::RunPendingSearch() { dovra::RunPendingSearch(ReloadTimer); }

void TListFrame::FollowLayoutTabOrder() {
    QList<QWidget*> stops;
    std::function<void(QLayout*)> walk = [&](QLayout* l) {
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem* item = l->itemAt(i);
            if (QLayout* sub = item->layout()) {
                walk(sub);
            } else if (QWidget* w = item->widget()) {
                if (w->layout()) walk(w->layout());
                else if (w->focusPolicy() & Qt::TabFocus) stops << w;
            }
        }
    };
    if (layout()) walk(layout());
    for (int i = 1; i < stops.size(); ++i) setTabOrder(stops[i - 1], stops[i]);
}

TGridMouseTrack::Look TListFrame::gridMouseLook(int col, int row) {
    MouseCol = col;
    MouseRow = row;
    if (row == 0 && col >= 0 && col == opt_.tickCol) return {Qt::PointingHandCursor, kTickTitleHint};
    if (row == 0) return {Qt::PointingHandCursor, opt_.titleHint.isEmpty() ? QString::fromUtf8(kTitleHint) : opt_.titleHint};
    return {Qt::ArrowCursor, SaveDK == QLatin1String("K") ? opt_.dataHintK : opt_.dataHintD};
}

void TListFrame::InstallWheelProc() { SStringGrid->SetWheelOneLine(true); }

void TListFrame::FRM_Close() { idxCtl_.reset(); }

// ---- initialisation -------------------------------------------------------------

void TListFrame::FormFieldClearBase(const QString& pKbn) {
    Initialising = true;
    ReloadTimer->stop();
    if (opt_.zoom)
        if (QWidget* ref = ShellZoomReference()) ZoomFormLayout(ref, KensakuWord_Edit);
    idxCtl_.reset();
    if (Panel_Index) {
        idxCtl_ = std::make_unique<TIdxBtnCtlClass>();
        idxCtl_->Btn_A = SpeedButton_A;
        idxCtl_->Btn_KA = SpeedButton_KA;
        idxCtl_->Btn_SA = SpeedButton_SA;
        idxCtl_->Btn_TA = SpeedButton_TA;
        idxCtl_->Btn_NA = SpeedButton_NA;
        idxCtl_->Btn_HA = SpeedButton_HA;
        idxCtl_->Btn_MA = SpeedButton_MA;
        idxCtl_->Btn_YA = SpeedButton_YA;
        idxCtl_->Btn_RA = SpeedButton_RA;
        idxCtl_->Btn_WA = SpeedButton_WA;
        idxCtl_->Btn_123 = SpeedButton_123;
        idxCtl_->Btn_ABC = SpeedButton_ABC;
        idxCtl_->Btn_ALL = SpeedButton_ALL;
        idxCtl_->Btn_ELSE = SpeedButton_Else;
        idxCtl_->ButtonColor_Control_Off();
    }
    SaveDK = pKbn;
    GridFocused = true;
    SortAscending = true;
    KensakuItem_ComboBox->setCurrentIndex(0);
    KensakuWord_Edit->clear();
    ImeHiragana(KensakuWord_Edit, SearchImeOpen());
    ListModeKana = true;
    IndexWord.clear();
    HasData = false;
    Keizoku_RadioButton->setChecked(true);
    SStringGrid->BeginUpdate();
    SetupColumns();
    SStringGrid->SetDefaultRowHeight(20);
    if (opt_.zoom) ZoomGrid(SStringGrid);
    SStringGrid->EndUpdate();
    ClearGrid();
    Kensaku_Panel->hide();
    const bool picker = pKbn == QLatin1String("K");
    Delete_SpeedButton->setVisible(!picker);
    CSV_SpeedButton->setVisible(!picker);
    Mail_SpeedButton->setVisible(!picker);
    Ref_SpeedButton->setVisible(picker);
    Kensaku_Panel->setVisible(!picker);
    if (!picker) {
        SetHintSink([](const QString& text) { ShellHint(text); });
    }
    SStringGrid->setFocus();
    Initialising = false;
}

bool TListFrame::RunGuarded(const std::function<void()>& step) { return RunShowingGeneralError(step); }

void TListFrame::Load(int pMode, const QString& pWord) {
    RunGuarded([&] { DataReadSet(pMode, pWord); });
    // The line under the grid shows the current cell of the rows now listed,
    // also in the lists that fill their grid themselves.
    Edit_GridItem->setText(SStringGrid->Cells(SStringGrid->Col(), SStringGrid->Row()));
}

void TListFrame::LoadOrClear(const std::function<void()>& load) {
    try {
        load();
    } catch (...) {
        ClearFigures();
        throw;
    }
}

void TListFrame::ClearFigures() {
    ClearGrid();
    HasData = false;
    GridFocused = false;
    SStringGrid->viewport()->update();
}

void TListFrame::RunConditionReload(const std::function<void()>& reload) {
    // The window's focus, also while another window is active.
    QPointer<QWidget> had = window()->focusWidget();
    if (had && !isAncestorOf(had)) had = nullptr;
    struct Running {
        int& depth;
        ~Running() { --depth; }
    } running{++conditionReloads_};
    reload();
    if (conditionReloads_ > 1 || !had) return;
    QWidget* now = window()->focusWidget();
    if (now == had || (now && !isAncestorOf(now))) return;
    if (had->isVisible() && had->isEnabled() && had->focusPolicy() != Qt::NoFocus) had->setFocus(Qt::OtherFocusReason);
}

void TListFrame::FocusForLoad(QWidget* w) {
    if (w && conditionReloads_ == 0) w->setFocus();
}

// ---- the grid -----------------------------------------------------------------------

void TListFrame::ClearGrid() {
    ++gridFills_;
    sortedCol_ = -1;
    SStringGrid->BeginUpdate();
    SStringGrid->SetRowCount(2);
    SStringGrid->ClearRow(1);
    SStringGrid->EndUpdate();
    Edit_GridItem->clear();
}

void TListFrame::FillGrid(const QList<QStringList>& rows, int kept) { fillGridRows(rows, kept); }

void TListFrame::FillGrid(const std::vector<QStringList>& rows, int kept) { fillGridRows(rows, kept); }

void TListFrame::FillGrid(std::vector<QStringList>&& rows, int kept) { fillGridRows(std::move(rows), kept); }

template <class Rows>
void TListFrame::fillGridRows(Rows&& rows, int kept) {
    TStringGrid* g = SStringGrid;
    const int n = int(rows.size());
    ++gridFills_;
    sortedCol_ = -1;  // the rows stand as loaded
    g->BeginUpdate();
    if (kept <= 0 || kept > n || g->RowCount() != kept + 1) {
        kept = 0;
        g->SetRowCount(2);
        g->ClearRow(1);
    }
    if (n == 0) {
        g->SetCells(NoDataCol(), 1, QStringLiteral("データはありません"));
        HasData = false;
    } else {
        g->SetRowCount(n + 1);
        g->SetRowsCells(1, std::forward<Rows>(rows), size_t(kept));
        HasData = true;
    }
    g->EndUpdate();
    g->SetRow(1);
    g->SetTopRow(1);
    // The line under the grid shows the selected cell as it is now: a cell
    // that stays selected across the reload does not say so.
    Edit_GridItem->setText(g->Cells(g->Col(), g->Row()));
    GridFocused = false;
    g->viewport()->update();
}

int TListFrame::CurrentID() const {
    const int row = SStringGrid->Row();
    if (row < SStringGrid->FixedRows() || row >= SStringGrid->RowCount()) return 0;
    return SafeStrToInt(SStringGrid->Cells(0, row), 0);
}

bool TListFrame::SelectRowByID(int id) {
    if (id <= 0) return false;
    const QString key = QString::number(id);
    for (int r = SStringGrid->FixedRows(); r < SStringGrid->RowCount(); ++r) {
        if (SStringGrid->Cells(0, r) == key) {
            SStringGrid->SetRow(r);
            GridFocused = true;
            SStringGrid->setFocus();
            SStringGrid->viewport()->update();
            return true;
        }
    }
    return false;
}

void TListFrame::SetupColumns() {
    const std::vector<ListColumn>& cols = opt_.columns;
    const bool picker = SaveDK == QLatin1String("K");
    SStringGrid->SetColCount(int(cols.size()));
    SStringGrid->SetFixedRows(1);
    SStringGrid->SetFixedCols(0);
    for (int c = 0; c < int(cols.size()); ++c) {
        SStringGrid->SetCells(c, 0, QString::fromUtf8(cols[c].title));
        SStringGrid->SetColWidths(c, picker ? cols[c].widthK : cols[c].widthD);
    }
}

int TListFrame::CodeCol() const {
    const int c = ListColumnOf(opt_.columns, SortKind::Code);
    return c >= 0 ? c : 1;
}

QList<int> TListFrame::CsvCols() const { return ListCsvColumns(opt_.columns); }
QString TListFrame::CsvCell(int col, int row) const { return SStringGrid->Cells(col, row); }

Qt::Alignment TListFrame::ColAlign(int col) const {
    if (col < 0 || col >= int(opt_.columns.size())) return Qt::AlignLeft;
    switch (opt_.columns[col].align) {
    case dovra::ColAlign::Center: return Qt::AlignHCenter;
    case dovra::ColAlign::Right: return Qt::AlignRight;
    case dovra::ColAlign::Left: break;
    }
    return Qt::AlignLeft;
}

QString TListFrame::CellText(int col, int row) const { return SStringGrid->Cells(col, row); }

bool TListFrame::DrawCell(QPainter* p, const QRect& rect, int col, int row, unsigned state) {
    QColor bg = (row % 2 == 0) ? kEvenRow : QColor(Qt::white);
    if ((state & gdSelected) && GridFocused) bg = kSelectedRow;
    p->fillRect(rect, bg);
    p->setPen(Qt::black);
    p->setFont(SStringGrid->font());
    const Qt::Alignment a = ColAlign(col);
    const QRect tr = (a & Qt::AlignHCenter) ? rect : rect.adjusted(4, 0, -2, 0);
    const QString text = CellText(col, row);
    DrawCellText(p, tr, int(a) | Qt::AlignVCenter, text);
    return true;
}

void TListFrame::GridDoubleClick() {
    if (SaveDK == QLatin1String("K")) DoRef();
    else DoUpdate();
}

void TListFrame::LoadAll() {
    if (SpeedButton_ALL) SpeedButton_ALL->click();
    else Load(2, KensakuWord_Edit->text());
}

void TListFrame::GridTitleClick(int col) {
    SortRows(col, SortAscending);
    sortedCol_ = col;
    sortedAscending_ = SortAscending;
    SortAscending = !SortAscending;
}

void TListFrame::SortRows(int col, bool ascending) {
    TStringGrid* g = SStringGrid;
    const int code = CodeCol();
    if (col >= 0 && col < int(opt_.columns.size()) && opt_.columns[col].sort == SortKind::Number) {
        // Amounts by value (an empty or unreadable cell counts as 0), the code
        // breaking ties, then the ID (column 0): the order follows from the
        // rows alone, not from the order they stood in before, so sorting the
        // same rows again gives the same order.
        struct Key {
            int row;
            Currency value;
            long long code;
            long long id;
        };
        std::vector<Key> keys;
        for (int r = g->FixedRows(); r < g->RowCount(); ++r)
            keys.push_back({r, SafeStrToCurr(RemoveAll(g->Cells(col, r), QStringLiteral(",")), Currency()),
                            g->Cells(code, r).toLongLong(), g->Cells(0, r).toLongLong()});
        std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
            if (a.value != b.value) return a.value < b.value;
            if (a.code != b.code) return a.code < b.code;
            return a.id < b.id;
        });
        if (!ascending) std::reverse(keys.begin(), keys.end());
        std::vector<int> order;
        for (const Key& k : keys) order.push_back(k.row);
        g->BeginUpdate();
        g->ReorderRows(order);
        g->EndUpdate();
        return;
    }
    g->BeginUpdate();
    for (int r = g->FixedRows(); r < g->RowCount(); ++r) g->SetCells(code, r, ZeroPad(g->Cells(code, r), 9));
    GridSortRows(g, col, code, ascending);
    for (int r = g->FixedRows(); r < g->RowCount(); ++r) {
        const QString c = g->Cells(code, r);
        if (allDigits(c)) g->SetCells(code, r, QString::number(c.toLongLong()));
    }
    g->EndUpdate();
}

void TListFrame::ReloadKeepingSort(const std::function<void()>& reload) {
    const int col = sortedCol_;
    const bool ascending = sortedAscending_;
    if (col < 0) {
        reload();
        return;
    }
    // The rows as loaded are not painted before they stand sorted again (a
    // long list paints its first rows while it reads the rest).
    QWidget* view = SStringGrid->viewport();
    const bool painting = view->updatesEnabled();
    view->setUpdatesEnabled(false);
    struct Restore {
        QWidget* view;
        bool painting;
        ~Restore() { view->setUpdatesEnabled(painting); }
    } restore{view, painting};
    reload();
    if (!HasData || col >= SStringGrid->ColCount()) return;
    SortRows(col, ascending);
    sortedCol_ = col;
    sortedAscending_ = ascending;
    Edit_GridItem->setText(SStringGrid->Cells(SStringGrid->Col(), SStringGrid->Row()));
}

void TListFrame::GridWidthMenu(double factor) {
    if (MouseCol < 0 || MouseCol >= SStringGrid->ColCount()) return;
    const double w = SStringGrid->ColWidths(MouseCol) * factor;
    SStringGrid->SetColWidths(MouseCol, int(opt_.truncateWidthMenu ? std::floor(w) : std::lround(w)));
}

// ---- list modes ---------------------------------------------------------------------

void TListFrame::IndexButtonClick() {
    auto* b = qobject_cast<QToolButton*>(sender());
    if (!b) return;
    const bool was = Initialising;
    Initialising = true;
    ClearSearchWords();
    Initialising = was;
    ReloadTimer->stop();
    IndexWord = b->property("indexKey").toString();
    if (idxCtl_) {
        idxCtl_->ButtonColor_Control_Off();
        idxCtl_->ButtonColor_Control_On(IndexWord);
    }
    ListModeKana = true;
    FocusForLoad(IndexFocusBox());
    Load(1, IndexWord);
}

bool TListFrame::SearchWordsEmpty() const { return KensakuWord_Edit->text().isEmpty(); }

void TListFrame::ClearSearchWords() { KensakuWord_Edit->clear(); }

int TListFrame::SearchIndex() const { return KensakuItem_ComboBox->currentIndex(); }

int TListFrame::ReloadDelayMs() const {
    return KensakuItem_ComboBox->currentIndex() == 0 ? kListWordReloadMs : kListReloadMs;
}

bool TListFrame::SearchImeOpen() const { return KensakuItem_ComboBox->currentIndex() == 0; }

void TListFrame::KensakuWord_EditChange() {
    if (Initialising) return;
    ListModeKana = false;
    if (idxCtl_) idxCtl_->ButtonColor_Control_Off();
    if (SearchWordsEmpty()) {
        ReloadTimer->stop();
        RunConditionReload([this] {
            if (SpeedButton_ALL) SpeedButton_ALL->click();
            else Load(2, QString());
        });
        return;
    }
    ReloadTimer->start(ReloadDelayMs());
}

void TListFrame::ReloadTimerTimer() {
    ReloadTimer->stop();
    RunConditionReload([this] { Load(2, KensakuWord_Edit->text()); });
}

void TListFrame::KensakuItem_ComboBoxChange() {
    if (Initialising) return;
    KensakuWord_Edit->clear();
    SearchWordBox()->setFocus();
    ImeHiragana(KensakuWord_Edit, SearchImeOpen());
}

void TListFrame::ReloadCurrent() {
    if (ListModeKana) {
        if (idxCtl_) {
            idxCtl_->ButtonColor_Control_Off();
            idxCtl_->ButtonColor_Control_On(IndexWord);
        }
        Load(1, IndexWord);
    } else {
        Load(2, KensakuWord_Edit->text());
    }
}

void TListFrame::Reload_SpeedButtonClick() {
    ShowHint(QStringLiteral("リストを最新の状態にします。"));
    const QList<QToolButton*> order = {SpeedButton_ALL, SpeedButton_A,  SpeedButton_KA,  SpeedButton_SA,
                                       SpeedButton_TA,  SpeedButton_NA, SpeedButton_HA,  SpeedButton_MA,
                                       SpeedButton_YA,  SpeedButton_RA, SpeedButton_WA,  SpeedButton_123,
                                       SpeedButton_ABC, SpeedButton_Else};
    for (QToolButton* b : order) {
        if (b && TIdxBtnCtlClass::IsRed(b)) {
            b->click();
            return;
        }
    }
    Load(2, KensakuWord_Edit->text());
}

// ---- mail and CSV ---------------------------------------------------------------------

void TListFrame::OpenMail() {
    if (!HasData || MailCol() < 0) return;
    const int row = SStringGrid->Row();
    const QString addr = SStringGrid->Cells(MailCol(), row).trimmed();
    if (addr.isEmpty()) {
        ShowMsgBox(QStringLiteral("「") + SStringGrid->Cells(NameCol(), row) + QStringLiteral("」") +
                   QStringLiteral("にはメールアドレスの登録がありません。"));
        return;
    }
    ShellOpen(MailtoUrl(addr), [] { ShowMsgBox(kMsgNoMailer); });
}

QString TListFrame::AskCsvPath(QWidget* parent, const QString& defName) {
    if (saveDialogHook()) return saveDialogHook()(defName);
    return CsvSaveDialog(parent, defName);
}

QString TListFrame::CsvSaveDialog(QWidget* parent, const QString& defName) {
    QFileDialog dlg(parent);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilter(QStringLiteral("CSVファイル(*.csv)"));
    dlg.setDefaultSuffix(QStringLiteral("csv"));
    // The documents folder (the home folder where there is none) the first
    // time; then, as every file dialog, the
    // folder of the file chosen last (platform/ui/FileTypesByName).
    if (LastChosenFileFolder().isEmpty()) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        dlg.setDirectory(QFileInfo(documents).isDir() ? documents : QDir::homePath());
    }
    dlg.selectFile(defName);
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) return dlg.selectedFiles().first();
    return {};
}

void TListFrame::ExportCsv() {
    // A search or period changed within the reload pause is loaded first, as
    // its timer would: the name proposed, the data flag and the rows written
    // are then all of what the boxes show.
    RunPendingSearch();
    if (!HasData) return;
    const int fills = gridFills_;
    const QString path = AskCsvPath(this, CsvFileName());
    if (path.isEmpty()) return;
    // The dialog lets timers run: rows loaded meanwhile are not the ones the
    // name was proposed for, and a load without data has nothing to write.
    if (!HasData || gridFills_ != fills) return;
    WriteCsv(path);
}

void TListFrame::WriteCsv(const QString& path) {
    if (LazyCells && !LazyCells->FillAll()) {
        ShowMsgBox(kMsgGeneralError);
        return;
    }
    const TStringGrid* g = SStringGrid;
    CsvResult res;
    try {
        res = CSV_Write([this](int col, int row) { return row == 0 ? SStringGrid->Cells(col, row) : CsvCell(col, row); },
                        g->RowCount(), CsvCols(),
                        QLatin1Char(','), path);
    } catch (const CsvWriteError& e) {
        ShowMsgBox(e.message);
        return;
    }
    ShowCsvWritten(res);
}

// ---- first screenful ---------------------------------------------------------------------

TFirstScreenful::TFirstScreenful(TStringGrid* grid, int months) : grid_(grid), months_(months) { clock_.start(); }

bool TFirstScreenful::Due(qint64 elapsedMs, int months, int rows) {
    if (elapsedMs >= kListFirstPaintMs || months < 0) return true;
    if (months <= 1) return false;
    return qint64(rows) * (months - 1) >= kListLongRestRows;
}

bool TFirstScreenful::Offer(int rows) {
    if (!grid_ || !Due(clock_.elapsed(), months_, rows)) return false;
    grid_->viewport()->repaint();
    return true;
}

// ---- picker dialog ---------------------------------------------------------------------

TListPickerDialog::TListPickerDialog(QWidget* parent) : TDialogBase(parent, DialogLife::Kept) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    Panel_Wk = new QFrame(this);
    Panel_Wk->setObjectName("Panel_Wk");
    auto* wl = new QVBoxLayout(Panel_Wk);
    wl->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Panel_Wk, 1);
    StatusBar1 = MakeTwoPanelStatusBar(this, {30}, {500}, /*framed*/ false, statusPanel_);
    l->addWidget(StatusBar1);
}

TListPickerDialog::~TListPickerDialog() = default;

void TListPickerDialog::SetStatusText(int panel, const QString& text) {
    if (panel >= 0 && panel < 2) statusPanel_[panel]->setText(text);
}

QString TListPickerDialog::StatusText(int panel) const {
    return panel >= 0 && panel < 2 ? statusPanel_[panel]->text() : QString();
}

bool TListPickerDialog::PickedRow(int& id, QString& name) const {
    if (!frame_) return false;
    id = frame_->CurrentID();
    if (id == 0) return false;
    name = frame_->SStringGrid->Cells(frame_->options().nameCol, frame_->SStringGrid->Row());
    return true;
}

void TListPickerDialog::showEvent(QShowEvent* e) {
    PlaceAtMainWindowCorner(this);
    if (!frame_) {
        frame_ = CreateFrame();
        frame_->InstallWheelProc();
    }
    // The design size each time, so the zoom does not grow the dialog at every showing.
    if (!designSize_.isValid()) designSize_ = size();
    resize(designSize_);
    ZoomDialog(this, frame_->KensakuWord_Edit);
    if (frame_->parentWidget() != Panel_Wk) {
        frame_->setParent(Panel_Wk);
        Panel_Wk->layout()->addWidget(frame_);
    }
    frame_->show();
    frame_->SetHintSink([this](const QString& text) { SetStatusText(1, text); });
    StartFrame(frame_);
    QDialog::showEvent(e);
}


int TListFrame::ConditionLineHeight() const {
    const QMargins m = searchLayout_->contentsMargins();
    return searchLayout_->lineHeight() + m.top() + m.bottom();
}

void TListFrame::ReserveConditionLineEnd(int px) {
    if (searchLayout_->firstLineReserve() == px) return;
    searchLayout_->setFirstLineReserve(px);
    if (QWidget* line = searchLayout_->parentWidget()) line->updateGeometry();
}

}  // namespace dovra
