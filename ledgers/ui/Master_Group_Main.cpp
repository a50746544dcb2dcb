#include "ledgers/ui/Master_Group_Main.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/TListFrame.h"
#include "core/ui/VTFuncUI.h"
#include "ledgers/ui/Master_Group_Input.h"

#include <QKeyEvent>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dovra {

int SelectedGMG_ID = 0;
QString SelectedGMG_NAME;
int SelectedSMG_ID = 0;
QString SelectedSMG_NAME;

namespace {

const QString kNoDataGroupMain = QStringLiteral("データはありません");

QToolButton* BarButtonGroupMain(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

TMaster_Group_MainForm::TMaster_Group_MainForm(const GroupKind& kind, int* selectedId, QString* selectedName,
                                               const QString& name, QWidget* owner)
    : TDialogBase(owner), kind_(kind), selectedId_(selectedId), selectedName_(selectedName) {
    setObjectName(name);
    setWindowTitle(kind.listCaption);
    setModal(true);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    QFrame* bar = MakeListTitleBar(this);
    auto* bl = static_cast<QHBoxLayout*>(bar->layout());
    Save_SpeedButton = BarButtonGroupMain(bar, "Save_SpeedButton", QStringLiteral("追加"));
    SpeedButton1 = BarButtonGroupMain(bar, "SpeedButton1", QStringLiteral("編集"));
    SpeedButton2 = BarButtonGroupMain(bar, "SpeedButton2", QStringLiteral("削除"));
    Ref_SpeedButton = BarButtonGroupMain(bar, "Ref_SpeedButton", QStringLiteral("取込"));
    for (QToolButton* b : {Save_SpeedButton, SpeedButton1, SpeedButton2, Ref_SpeedButton}) bl->addWidget(b);
    bl->addStretch(1);
    root->addWidget(bar);

    auto* heading = new QLabel(QStringLiteral(">> ") + kind.listCaption + QStringLiteral(" <<"), this);
    heading->setContentsMargins(8, 4, 8, 2);
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 2);
    heading->setFont(hf);
    heading->setStyleSheet(QStringLiteral("color: rgb(44,94,52);"));
    root->addWidget(heading);

    auto* search = new QHBoxLayout;
    search->setContentsMargins(8, 2, 8, 4);
    KensakuWord_Edit = new QLineEdit(this);
    KensakuWord_Edit->setObjectName("KensakuWord_Edit");
    search->addWidget(new QLabel(QStringLiteral("検索"), this));
    search->addWidget(KensakuWord_Edit, 1);
    root->addLayout(search);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 0, 8, 4);
    SStringGrid = new TStringGrid(this);
    SStringGrid->setObjectName("SStringGrid");
    SStringGrid->SetRowSelect(true);
    SStringGrid->SetEditable(false);
    SStringGrid->SetWheelOneLine(true);
    body->addWidget(SStringGrid, 1);
    auto* order = new QVBoxLayout;
    FullUpBitBtn = new QPushButton(QStringLiteral("⤒"), this);
    FullUpBitBtn->setObjectName("FullUpBitBtn");
    UpBitBtn = new QPushButton(QStringLiteral("↑"), this);
    UpBitBtn->setObjectName("UpBitBtn");
    auto* caption = new QLabel(QStringLiteral("表\n示\n順"), this);
    caption->setAlignment(Qt::AlignCenter);
    DownBitBtn = new QPushButton(QStringLiteral("↓"), this);
    DownBitBtn->setObjectName("DownBitBtn");
    FullDownBitBtn = new QPushButton(QStringLiteral("⤓"), this);
    FullDownBitBtn->setObjectName("FullDownBitBtn");
    order->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{FullUpBitBtn, UpBitBtn, caption, DownBitBtn, FullDownBitBtn}) {
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            b->setFixedWidth(36);
            // Reached by Tab after the list (Space moves its current group);
            // a click leaves the focus in the list.
            b->setFocusPolicy(Qt::TabFocus);
            b->installEventFilter(this);
        }
        order->addWidget(w);
    }
    order->addStretch(1);
    body->addLayout(order);
    root->addLayout(body, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    root->addWidget(StatusBar1);

    connect(Save_SpeedButton, &QToolButton::clicked, this, &TMaster_Group_MainForm::Save_SpeedButtonClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TMaster_Group_MainForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TMaster_Group_MainForm::SpeedButton2Click);
    connect(Ref_SpeedButton, &QToolButton::clicked, this, &TMaster_Group_MainForm::Ref_SpeedButtonClick);
    connect(FullUpBitBtn, &QPushButton::clicked, this, [this] { MoveRow(QStringLiteral("fullup")); });
    connect(UpBitBtn, &QPushButton::clicked, this, [this] { MoveRow(QStringLiteral("up")); });
    connect(DownBitBtn, &QPushButton::clicked, this, [this] { MoveRow(QStringLiteral("down")); });
    connect(FullDownBitBtn, &QPushButton::clicked, this, [this] { MoveRow(QStringLiteral("fulldown")); });
    connect(KensakuWord_Edit, &QLineEdit::textChanged, this, [this] {
        if (firstShow_) return;
        // The search reloads the list from the database: a changed order is
        // asked about first, as before adding, changing or deleting.
        SortSaveAsk();
        DataReadSet();
        OrderChanged = false;  // the list shows the stored order again
    });
    connect(SStringGrid, &TStringGrid::cellDoubleClicked, this, [this](int, int row) { RowChosen(row); });
    KensakuWord_Edit->installEventFilter(this);
    SStringGrid->installEventFilter(this);
    PlaceAtMainWindowCorner(this);
    resize(470, 520);
}

TMaster_Group_MainForm::~TMaster_Group_MainForm() {
    if (locked_) HAITA_Unlock(kind_.sortLock, QStringLiteral("1"), MyLockOwner());
}

void TMaster_Group_MainForm::Prepare(int groupId) {
    groupId_ = groupId;
    if (selectedId_) *selectedId_ = 0;
    if (selectedName_) selectedName_->clear();
}

void TMaster_Group_MainForm::INFO_GET(int groupId) {
    Prepare(groupId);
    exec();
}

void TMaster_Group_MainForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!firstShow_) return;
    wHaitaBool = false;
    KensakuWord_Edit->clear();
    ImeHiragana(KensakuWord_Edit, true);
    SStringGrid->BeginUpdate();
    SStringGrid->SetColCount(3);
    SStringGrid->SetFixedRows(1);
    SStringGrid->SetRowCount(2);
    SStringGrid->SetCells(0, 0, QStringLiteral("ID"));
    SStringGrid->SetCells(1, 0, QStringLiteral("並び順"));
    SStringGrid->SetCells(2, 0, kind_.listNameHeader);
    SStringGrid->SetColWidths(0, 0);
    SStringGrid->SetColWidths(1, 0);
    SStringGrid->SetColWidths(2, 330);
    SStringGrid->SetDefaultRowHeight(20);
    ZoomGrid(SStringGrid);
    SStringGrid->EndUpdate();
    OrderChanged = false;
    Ref_SpeedButton->setEnabled(groupId_ != kGroupListOnly);
    firstShow_ = false;
    SStringGrid->setFocus();
    QTimer::singleShot(50, this, &TMaster_Group_MainForm::TakeLock);
    try {
        DataReadSet();
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
    }
    if (!SelectRowByID(groupId_)) SStringGrid->SetRow(1);
}

void TMaster_Group_MainForm::TakeLock() {
    // Closed before the lock was to be taken: the form may live on until it
    // is freed, and must not hold the lock meanwhile.
    if (!isVisible()) return;
    QString holder;
    QString msg;
    try {
        if (HAITA_GetHolder(kind_.sortLock, QStringLiteral("1"), holder)) {
            msg = HAITA_MsgSort(holder);
        } else if (!HAITA_Lock(kind_.sortLock, QStringLiteral("1"), MyLockOwner())) {
            locked_ = true;  // our own row may stand: removed at the end
            msg = HAITA_MsgRefused(HaitaWording::Save);
        } else {
            locked_ = true;
            return;
        }
    } catch (const std::exception&) {
        msg = HAITA_MsgRefused(HaitaWording::Save);
    }
    ShowMsgBox(msg);
    for (QPushButton* b : {FullUpBitBtn, UpBitBtn, DownBitBtn, FullDownBitBtn}) b->setEnabled(false);
    wHaitaBool = true;
}

void TMaster_Group_MainForm::DataReadSet() {
    const QString word = KensakuWord_Edit->text();
    const QList<GroupListRow> rows = GroupListRows(kind_, word);
    TStringGrid* g = SStringGrid;
    g->BeginUpdate();
    g->SetRowCount(2);
    g->ClearRow(1);
    if (rows.isEmpty()) {
        if (!word.isEmpty()) g->SetCells(2, 1, kNoDataGroupMain);
    } else {
        g->SetRowCount(int(rows.size()) + 1);
        for (int i = 0; i < rows.size(); ++i) {
            g->SetCells(0, i + 1, QString::number(rows[i].id));
            g->SetCells(1, i + 1, QString::number(rows[i].sort));
            g->SetCells(2, i + 1, rows[i].name);
        }
    }
    g->EndUpdate();
    g->SetRow(1);
}

int TMaster_Group_MainForm::CurrentID() const {
    const int row = SStringGrid->Row();
    if (row < 1 || row >= SStringGrid->RowCount()) return 0;
    return SafeStrToInt(SStringGrid->Cells(0, row), 0);
}

bool TMaster_Group_MainForm::SelectRowByID(int id) {
    if (id <= 0) return false;
    for (int r = 1; r < SStringGrid->RowCount(); ++r) {
        if (SStringGrid->Cells(0, r) == QString::number(id)) {
            SStringGrid->SetRow(r);
            return true;
        }
    }
    return false;
}

void TMaster_Group_MainForm::MoveRow(const QString& how) {
    if (wHaitaBool || CurrentID() == 0) return;
    GridRowMove(how, SStringGrid);
    OrderChanged = true;
}

void TMaster_Group_MainForm::SortSaveAsk() {
    if (wHaitaBool || !OrderChanged) return;
    if (!AskYesNo(QStringLiteral("並び順の変更を保存しますか？"))) return;
    QList<int> ids;
    QList<int> sorts;
    for (int r = 1; r < SStringGrid->RowCount(); ++r) {
        const int id = SafeStrToInt(SStringGrid->Cells(0, r), 0);
        if (id <= 0) continue;
        ids << id;
        sorts << SafeStrToInt(SStringGrid->Cells(1, r), 0);
    }
    // The whole list is numbered 1, 2, 3 ...; a list narrowed by the search
    // word shows only some groups, which share out the numbers they had, in
    // their new order, so that the others keep theirs and no two groups get
    // one number.
    if (KensakuWord_Edit->text().isEmpty()) {
        for (int i = 0; i < sorts.size(); ++i) sorts[i] = i + 1;
    } else {
        std::sort(sorts.begin(), sorts.end());
    }
    for (int r = 1, i = 0; r < SStringGrid->RowCount() && i < ids.size(); ++r)
        if (SafeStrToInt(SStringGrid->Cells(0, r), 0) > 0) SStringGrid->SetCells(1, r, QString::number(sorts[i++]));
    OrderChanged = false;
    if (!GroupSortSave(kind_, ids, sorts)) ShowMsgBox(QStringLiteral("ファイルの保存に失敗しました。"));
}

void TMaster_Group_MainForm::OpenInput(const QString& mode, int id, const QString& name) {
    TMaster_Group_InputForm* dlg = nullptr;
    if (&kind_ == &GoodsGroupKind()) dlg = new TMaster_Goods_Group_InputForm(this);
    else dlg = new TMaster_Supplier_Group_InputForm(this);
    dlg->Main(mode, id, name);  // frees itself when closed
}

void TMaster_Group_MainForm::Save_SpeedButtonClick() {
    try {
        SortSaveAsk();
        if (kind_.lastId) *kind_.lastId = 0;
        OpenInput(QStringLiteral("I"), 0, QString());
        DataReadSet();
        SelectRowByID(kind_.lastId ? *kind_.lastId : 0);
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
    }
}

void TMaster_Group_MainForm::SpeedButton1Click() {
    try {
        const int id = CurrentID();
        if (id == 0) return;
        if (!kind_.exists(id)) {
            ShowMsgBox(kMsgDeletedByOther);
            DataReadSet();
            return;
        }
        const int row = SStringGrid->Row();
        QString name;
        if (!GroupNameGet(kind_, id, name)) {
            ShowMsgBox(kMsgDeletedByOther);
            return;
        }
        SStringGrid->SetCells(2, row, name);
        SortSaveAsk();
        if (!kind_.exists(id)) {
            ShowMsgBox(kMsgDeletedByOther);
            DataReadSet();
            return;
        }
        OpenInput(QStringLiteral("U"), id, SStringGrid->Cells(2, row));
        DataReadSet();
        if (row < SStringGrid->RowCount()) SStringGrid->SetRow(row);
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
    }
}

void TMaster_Group_MainForm::SpeedButton2Click() {
    try {
        SortSaveAsk();
        const int id = CurrentID();
        if (id == 0) return;
        const QString name = SStringGrid->Cells(2, SStringGrid->Row());
        if (!AskYesNo(MsgAskDelete(name))) return;
        QString holder;
        if (HAITA_GetHolder(kind_.rowLock, QString::number(id), holder)) {
            ShowMsgBox(HAITA_MsgDelete(holder));
            return;
        }
        QString msg;
        if (kind_.remove(id, msg)) DataReadSet();
        else ShowMsgBox(msg);
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
    }
}

void TMaster_Group_MainForm::Take(bool checkExists) {
    const int row = SStringGrid->Row();
    const int id = SafeStrToInt(SStringGrid->Cells(0, row), 0);
    if (selectedId_) *selectedId_ = id;
    if (selectedName_) *selectedName_ = SStringGrid->Cells(2, row);
    if (id == 0) return;
    bool exists = true;
    if (checkExists) {
        try {
            exists = kind_.exists(id);
        } catch (const std::exception&) {
            ShowMsgBox(kMsgGeneralError);
            return;
        }
    }
    if (exists) {
        close();
        return;
    }
    ShowMsgBox(kMsgDeletedByOther);
    DataReadSet();
}

void TMaster_Group_MainForm::Ref_SpeedButtonClick() { Take(true); }

void TMaster_Group_MainForm::RowChosen(int row) {
    if (row < SStringGrid->FixedRows()) return;
    if (Ref_SpeedButton->isVisible() && Ref_SpeedButton->isEnabled()) Take(false);
    else SpeedButton1Click();
}

void TMaster_Group_MainForm::done(int r) {
    // Every way out (the close box, Escape, a take) asks about a changed
    // order once, and the lock goes with the window, not when the form is
    // freed later.
    try {
        SortSaveAsk();
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
    }
    ReleaseLock();
    TDialogBase::done(r);
}

void TMaster_Group_MainForm::ReleaseLock() {
    if (!locked_) return;
    locked_ = false;
    HAITA_Unlock(kind_.sortLock, QStringLiteral("1"), MyLockOwner());
}

bool TMaster_Group_MainForm::eventFilter(QObject* o, QEvent* e) {
    const auto t = e->type();
    if (o == KensakuWord_Edit) {
        if (t == QEvent::FocusIn) StatusBar1->showMessage(QStringLiteral("入力した文字列で検索を行います。"));
        else if (t == QEvent::FocusOut) StatusBar1->clearMessage();
    } else if (o == SStringGrid) {
        if (t == QEvent::KeyPress) {
            // Enter on a row does what a double click does.
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                RowChosen(SStringGrid->Row());
                return true;
            }
        }
        if (t == QEvent::FocusIn && Ref_SpeedButton->isEnabled()) {
            StatusBar1->showMessage(QStringLiteral("ダブルクリックで取り込みます。"));
            SStringGrid->setToolTip(QStringLiteral("ダブルクリックで取り込みます。"));
        }
    } else if (qobject_cast<QPushButton*>(o)) {
        if (t == QEvent::Enter) {
            StatusBar1->showMessage(QStringLiteral("順序を変更します。"));
            SStringGrid->setToolTip(QStringLiteral("順序を変更します。"));
        } else if (t == QEvent::Leave) {
            StatusBar1->clearMessage();
            SStringGrid->setToolTip(QString());
        }
    }
    return QDialog::eventFilter(o, e);
}

TMaster_Goods_GroupMainForm::TMaster_Goods_GroupMainForm(QWidget* owner)
    : TMaster_Group_MainForm(GoodsGroupKind(), &SelectedGMG_ID, &SelectedGMG_NAME,
                             QStringLiteral("Master_Goods_GroupMainForm"), owner) {}

TMaster_Supplier_GroupMainForm::TMaster_Supplier_GroupMainForm(QWidget* owner)
    : TMaster_Group_MainForm(SupplierGroupKind(), &SelectedSMG_ID, &SelectedSMG_NAME,
                             QStringLiteral("Master_Supplier_GroupMainForm"), owner) {}

}  // namespace dovra
