#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include "ledgers/ui/Master_Group_Main.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/TableDelete.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/SearchBoxKeys.h"
#include "core/ui/VTFuncUI.h"
#include "ledgers/dtMaster_Supplier.h"
#include "ledgers/ui/Master_Supplier_Input.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovra {

TMaster_Supplier_KensakuForm* Master_Supplier_KensakuForm = nullptr;

namespace {

const QString kClear = QStringLiteral("--クリア--");

TListFrame::Options supplierOptions() {
    TListFrame::Options o;
    o.heading = QStringLiteral(">> 作 業 者 一 覧 <<");
    o.searchItems = SupplierSearchItems();
    o.kanaIndex = true;
    o.dataHintD = QStringLiteral("ダブルクリックで台帳を編集します。　　 右クリックでマウスカーソル位置の列幅を調整します。");
    o.dataHintK =
        QStringLiteral("選択したデータを取込ボタンで取り込みます。　　 右クリックでマウスカーソル位置の列幅を調整します。");
    o.columns = SupplierListColumns();
    o.csvFileName = QStringLiteral("作業者一覧.csv");
    o.noDataCol = kSupColName;
    o.nameCol = kSupColName;
    o.mailCol = kSupColMail;
    return o;
}

LedgerDescriptor supplierLedger() {
    LedgerDescriptor d;
    d.lockProcess = kHAI_Supplier;
    d.exists = CheckExsist_SM;
    d.read = DataGet_SM;
    d.remove = TableDelete_SM;
    d.openForm = [](QWidget* owner, const QString& mode, int id) {
        Master_Supplier_InputForm = new TMaster_Supplier_InputForm(owner);
        Master_Supplier_InputForm->Main(mode, id);
    };
    d.lastId = &LastID_SM;
    d.picked = &Kensaku_SM_OK;
    return d;
}

}  // namespace

bool OpenSupplierGroupList(QWidget* owner, int smgId, int& selectedId, QString& selectedName) {
    SelectedSMG_ID = 0;
    SelectedSMG_NAME.clear();
    // Owned by the asking window, not by whichever window is active: right
    // after an earlier group list closed that may still be the earlier list,
    // which is freed a moment later and would take the new one with it.
    (new TMaster_Supplier_GroupMainForm(owner))->SMG_INFO_GET(smgId);
    selectedId = SelectedSMG_ID;
    selectedName = SelectedSMG_NAME;
    return true;
}

TFRM_WK_Book_SupplierMainFrame::TFRM_WK_Book_SupplierMainFrame(QWidget* owner)
    : TLedgerListFrame(supplierOptions(), supplierLedger(), owner) {
    setObjectName("FRM_WK_Book_SupplierMainFrame");

    // The class choice stands in for the word box while "分類" is the search item.
    Bunrui_ComboBox = new QComboBox(KensakuWord_Edit->parentWidget());
    Bunrui_ComboBox->setObjectName("Bunrui_ComboBox");
    Bunrui_ComboBox->setFixedWidth(220);
    QStringList items = SupplierKeitaiItems().mid(0, 4);
    items << kClear;
    Bunrui_ComboBox->addItems(items);
    Bunrui_ComboBox->setCurrentIndex(-1);
    Bunrui_ComboBox->hide();
    Bunrui_ComboBox->installEventFilter(this);
    InstallSearchKeys(Bunrui_ComboBox);
    ClearPickOnDelete(Bunrui_ComboBox);
    searchLayout_->insertWidget(searchLayout_->indexOf(KensakuWord_Edit) + 1, Bunrui_ComboBox);
    connect(Bunrui_ComboBox, &QComboBox::activated, this, [this](int i) {
        if (Initialising) return;
        if (i < 0 || Bunrui_ComboBox->itemText(i) == kClear) {
            Bunrui_ComboBox->setCurrentIndex(-1);
            SpeedButton_ALL->click();
            return;
        }
        Bunrui_ComboBox->setCurrentIndex(i);
        LastFilter = Filter::Word;
        Order = SupplierOrder::Keitai;
        ListModeKana = false;
        if (IdxBtnCtl()) IdxBtnCtl()->ButtonColor_Control_Off();
        Load(2, QString::number(i + 1));
    });
    connect(KensakuItem_ComboBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!Initialising) SearchItemChanged();
    });
    connect(KensakuWord_Edit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (Initialising || t.isEmpty()) return;
        LastFilter = Filter::Word;
        Order = SupplierOrder::Keitai;
    });

    // The group list beside the list.
    auto* side = new QVBoxLayout(Panel_Side);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(2);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("グループ一覧"), Panel_Side), 1);
    Grid_BitBtn = new QToolButton(Panel_Side);
    Grid_BitBtn->setObjectName("Grid_BitBtn");
    Grid_BitBtn->setText(QStringLiteral("･･･"));
    head->addWidget(Grid_BitBtn);
    side->addLayout(head);
    GridSMG = new TStringGrid(Panel_Side);
    GridSMG->setObjectName("GridSMG");
    GridSMG->SetRowSelect(true);
    side->addWidget(GridSMG, 1);
    Panel_Side->setFixedWidth(240);
    Panel_Side->show();
    connect(GridSMG, &TStringGrid::selectCell, this, [this](int, int row) { GridSMGSelect(row); });
    connect(Grid_BitBtn, &QToolButton::clicked, this, &TFRM_WK_Book_SupplierMainFrame::Grid_BitBtnClick);
    InstallHint(Grid_BitBtn, QStringLiteral("作業者グループの登録を行います。"));

    // The tick column of the multiple pick.
    auto baseDraw = SStringGrid->DrawCellHookFn();
    SStringGrid->SetDrawCellHook([this, baseDraw](QPainter* p, const QRect& rect, int col, int row, unsigned state) {
        const bool handled = baseDraw ? baseDraw(p, rect, col, row, state) : false;
        if (col == kSupColTick && row >= 1 && HasData && PickMode == QLatin1String("dup")) {
            QStyleOptionButton o;
            o.rect = QRect(rect.left() + 5, rect.top() + 2, rect.height() - 4, rect.height() - 4);
            o.state = QStyle::State_Enabled | (SStringGrid->Objects(kSupColTick, row) == 1 ? QStyle::State_On
                                                                                           : QStyle::State_Off);
            style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, p, SStringGrid);
        }
        return handled;
    }, /*fillsCells: the list's own drawing fills the cell first*/ true);
    connect(SStringGrid, &TStringGrid::cellClicked, this, [this](int col, int row) {
        if (col == kSupColTick) TickRow(row);
    });
    disconnect(SStringGrid, &TStringGrid::titleClicked, this, &TListFrame::GridTitleClick);
    connect(SStringGrid, &TStringGrid::titleClicked, this, [this](int col) {
        if (col == kSupColTick && PickMode == QLatin1String("dup")) TickAll();
        else GridTitleClick(col);
    });

    InstallHint(KensakuWord_Edit, QStringLiteral("入力した文字列で検索を行います。"));
    InstallHint(Bunrui_ComboBox, QStringLiteral("選択した項目で検索します。"));
    InstallHint(Insert_SpeedButton, QStringLiteral("作業者台帳の登録を行います。"));
    InstallHint(Update_SpeedButton, QStringLiteral("選択した台帳の閲覧・編集を行います。"));
    InstallHint(Delete_SpeedButton, QStringLiteral("選択した台帳の削除を行います。"));
    InstallHint(Copy_SpeedButton, QStringLiteral("選択した台帳のデータをもとに登録を行います。"));
    InstallHint(CSV_SpeedButton, QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"));
    InstallHint(Mail_SpeedButton, QStringLiteral("選択されたデータのメールアドレスでメーラーを起動します。"));
}

TFRM_WK_Book_SupplierMainFrame::~TFRM_WK_Book_SupplierMainFrame() = default;

void TFRM_WK_Book_SupplierMainFrame::GrClassProc2_SUP() { GridSMG->SetWheelOneLine(true); }

void TFRM_WK_Book_SupplierMainFrame::FormFieldClear(const QString& pKbn, const QString& pOpn) {
    PickMode = pKbn == QLatin1String("K") ? (pOpn.isEmpty() ? QStringLiteral("only") : pOpn) : QString();
    LastFilter = Filter::Kana;
    Order = SupplierOrder::Keitai;
    tickAllOn_ = true;
    TLedgerListFrame::FormFieldClear(pKbn);
    Initialising = true;
    KensakuItem_ComboBox->setCurrentIndex(int(SupplierSearch::Keitai));
    Bunrui_ComboBox->setCurrentIndex(-1);
    KensakuWord_Edit->setVisible(false);
    Bunrui_ComboBox->setVisible(true);
    Initialising = false;
    ImeHiragana(KensakuWord_Edit, false);
    // The group grid.
    GridSMG->BeginUpdate();
    GridSMG->SetColCount(2);
    GridSMG->SetFixedRows(1);
    GridSMG->SetFixedCols(0);
    GridSMG->SetRowCount(2);
    GridSMG->ClearRow(1);
    GridSMG->SetCells(0, 0, QStringLiteral("ID"));
    GridSMG->SetCells(1, 0, QStringLiteral("グループ一覧"));
    GridSMG->SetColWidths(0, 0);
    GridSMG->SetColWidths(1, 230);
    GridSMG->SetDefaultRowHeight(20);
    ZoomGrid(GridSMG);
    GridSMG->EndUpdate();
    if (pKbn == QLatin1String("K")) {
        // Ended workers are never picked; the ledger's own form may be open.
        const bool formOpen = Master_Supplier_InputForm_Open;
        for (QToolButton* b : {Insert_SpeedButton, Copy_SpeedButton, Update_SpeedButton, Delete_SpeedButton})
            b->setEnabled(!formOpen);
    } else {
        for (QToolButton* b : {Insert_SpeedButton, Copy_SpeedButton, Update_SpeedButton, Delete_SpeedButton})
            b->setEnabled(true);
    }
    ApplyOrderWidths();
}

void TFRM_WK_Book_SupplierMainFrame::SetupColumns() {
    TListFrame::SetupColumns();
    const bool dup = SaveDK == QLatin1String("K") && PickMode == QLatin1String("dup");
    SStringGrid->SetColWidths(kSupColTick, dup ? 40 : 0);
    if (SaveDK == QLatin1String("D")) {
        SStringGrid->SetColWidths(kSupColFax, 130);
        SStringGrid->SetColWidths(kSupColMail, 160);
    } else if (dup) {
        SStringGrid->SetColWidths(kSupColFax, 0);
        SStringGrid->SetColWidths(kSupColMail, 0);
    }
    SStringGrid->SetFixedCols(dup ? 1 : 2);
}

void TFRM_WK_Book_SupplierMainFrame::ApplyOrderWidths() {
    const bool group = Order == SupplierOrder::Group;
    SStringGrid->SetColWidths(kSupColGroup, group ? 110 : 0);
    SStringGrid->SetColWidths(kSupColKeitai, group ? 0 : 80);
}

int TFRM_WK_Book_SupplierMainFrame::ReloadDelayMs() const {
    const int i = KensakuItem_ComboBox->currentIndex();
    return (i == int(SupplierSearch::Name) || i == int(SupplierSearch::Keitai)) ? kListWordReloadMs : kListReloadMs;
}

bool TFRM_WK_Book_SupplierMainFrame::SearchImeOpen() const {
    return KensakuItem_ComboBox->currentIndex() == int(SupplierSearch::Name);
}

void TFRM_WK_Book_SupplierMainFrame::SearchItemChanged() {
    Order = SupplierOrder::Keitai;
    const bool keitai = KensakuItem_ComboBox->currentIndex() == int(SupplierSearch::Keitai);
    KensakuWord_Edit->setVisible(!keitai);
    Bunrui_ComboBox->setVisible(keitai);
    Bunrui_ComboBox->setCurrentIndex(-1);
    if (keitai) Bunrui_ComboBox->setFocus();
}

bool TFRM_WK_Book_SupplierMainFrame::DataReadSet(int pMode, const QString& pWord) {
    return DataReadSet_SM(pMode, pWord);
}

bool TFRM_WK_Book_SupplierMainFrame::DataReadSet_SM(int pMode, const QString& pWord) {
    const auto search = SupplierSearch(SearchIndex());
    QString word = pWord;
    if (pMode == 1) {
        LastFilter = Filter::Kana;
        Order = SupplierOrder::Keitai;
        Bunrui_ComboBox->setCurrentIndex(-1);
        suppressGroup_ = true;
        if (GridSMG->RowCount() > 1) GridSMG->SetRow(1);
        suppressGroup_ = false;
    } else if (pMode == 2 && LastFilter == Filter::Group) {
        pMode = 3;
    }
    if (pMode == 2 && search == SupplierSearch::Keitai) {
        const int i = Bunrui_ComboBox->currentIndex();
        if (i < 0 || i > 3) {
            pMode = 1;
            word = QStringLiteral("ALL");
        } else {
            word = QString::number(i + 1);
        }
    }
    if (pMode == 3) {
        Order = SupplierOrder::Group;
        const int row = GridSMG->Row();
        word = row >= 1 ? GridSMG->Cells(0, row) : QString::number(kSupplierAllGroups);
    }
    ClearGrid();
    FillGrid(SupplierListRows(pMode, word, search, SaveDK == QLatin1String("K") || Keizoku_RadioButton->isChecked(),
                              Order));
    for (int r = 1; r < SStringGrid->RowCount(); ++r) SStringGrid->SetObjects(kSupColTick, r, 0);
    ApplyOrderWidths();
    return true;
}

bool TFRM_WK_Book_SupplierMainFrame::DataReadSet_SMG() {
    const QList<QStringList> rows = SupplierGroupRows();
    suppressGroup_ = true;
    GridSMG->BeginUpdate();
    GridSMG->SetRowCount(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        GridSMG->SetCells(0, i + 1, rows[i].value(0));
        GridSMG->SetCells(1, i + 1, rows[i].value(1));
    }
    GridSMG->EndUpdate();
    GridSMG->SetRow(1);
    suppressGroup_ = false;
    return true;
}

void TFRM_WK_Book_SupplierMainFrame::GridSMGSelect(int row) {
    if (suppressGroup_ || Initialising || row < 1) return;
    Initialising = true;
    KensakuWord_Edit->clear();
    Bunrui_ComboBox->setCurrentIndex(-1);
    Initialising = false;
    ReloadTimer->stop();
    LastFilter = Filter::Group;
    ListModeKana = false;
    if (IdxBtnCtl()) IdxBtnCtl()->ButtonColor_Control_Off();
    Load(3, GridSMG->Cells(0, row));
}

bool TFRM_WK_Book_SupplierMainFrame::ReadGroupsKeeping(const QString& groupId) {
    RunGuarded([this] { DataReadSet_SMG(); });
    const int row = GridSMG->FindRow(0, groupId);
    if (row <= 0) return false;
    suppressGroup_ = true;
    GridSMG->SetRow(row);
    suppressGroup_ = false;
    return true;
}

void TFRM_WK_Book_SupplierMainFrame::ReloadKeepGroup() {
    const QString groupId = GridSMG->Cells(0, GridSMG->Row());
    ReadGroupsKeeping(groupId);
    switch (LastFilter) {
    case Filter::Kana: Load(1, IndexWord.isEmpty() ? QStringLiteral("ALL") : IndexWord); break;
    case Filter::Word: Load(2, KensakuWord_Edit->text()); break;
    case Filter::Group: Load(3, groupId); break;
    }
}

void TFRM_WK_Book_SupplierMainFrame::Grid_BitBtnClick() {
    int id = 0;
    QString name;
    // The group the list shows ("99999": all of them).
    const QString shownGroup = GridSMG->Cells(0, GridSMG->Row());
    if (!OpenSupplierGroupList(this, 999999999, id, name)) return;
    // The group pane names what the list shows: the same group again, or,
    // when it was deleted, "全て" with every group's workers.
    if (!ReadGroupsKeeping(shownGroup)) GridSMGSelect(1);
}

bool TFRM_WK_Book_SupplierMainFrame::TickRow(int row) {
    if (PickMode != QLatin1String("dup") || !HasData || row < 1 || row >= SStringGrid->RowCount()) return false;
    SStringGrid->SetObjects(kSupColTick, row, SStringGrid->Objects(kSupColTick, row) == 1 ? 0 : 1);
    SStringGrid->viewport()->update();
    return true;
}

void TFRM_WK_Book_SupplierMainFrame::GridDoubleClick() {
    if (SaveDK == QLatin1String("K") && PickMode == QLatin1String("dup") && HasData)
        SStringGrid->SetObjects(kSupColTick, SStringGrid->Row(), 1);
    TLedgerListFrame::GridDoubleClick();
}

QWidget* TFRM_WK_Book_SupplierMainFrame::SearchWordBox() const {
    return SearchIndex() == int(SupplierSearch::Keitai) ? static_cast<QWidget*>(Bunrui_ComboBox) : KensakuWord_Edit;
}

void TFRM_WK_Book_SupplierMainFrame::TickAll() {
    if (!HasData) return;
    for (int r = 1; r < SStringGrid->RowCount(); ++r) SStringGrid->SetObjects(kSupColTick, r, tickAllOn_ ? 1 : 0);
    tickAllOn_ = !tickAllOn_;
    SStringGrid->viewport()->update();
}

void TFRM_WK_Book_SupplierMainFrame::DoRef() {
    if (SaveDK != QLatin1String("K")) return;
    if (PickMode != QLatin1String("dup")) {
        TLedgerListFrame::DoRef();
        return;
    }
    if (!HasData) return;
    QList<int> ticked;
    for (int r = 1; r < SStringGrid->RowCount(); ++r)
        if (SStringGrid->Objects(kSupColTick, r) == 1) ticked << r;
    if (ticked.isEmpty()) {
        ShowMsgBox(QStringLiteral("取込データにチェックしてください。"));
        return;
    }
    for (int r : ticked) {
        if (KensakuIDList) KensakuIDList->append(SStringGrid->Cells(kSupColID, r));
        if (KensakuCodeList) KensakuCodeList->append(SStringGrid->Cells(kSupColCode, r));
        if (KensakuNameList) KensakuNameList->append(SStringGrid->Cells(kSupColName, r));
        if (KensakuBunruiList) KensakuBunruiList->append(SStringGrid->Cells(kSupColKeitai, r));
    }
    Kensaku_SM_OK = true;
    if (auto* dlg = qobject_cast<QDialog*>(window())) dlg->accept();
}

// ---- picker -----------------------------------------------------------------------------------

TMaster_Supplier_KensakuForm::TMaster_Supplier_KensakuForm(QWidget* parent)
    : TLedgerPickerDialog(
          [this](QWidget* owner) {
              FRM_WK_Book_SupplierMainFrame_K = new TFRM_WK_Book_SupplierMainFrame(owner);
              FRM_WK_Book_SupplierMainFrame_K->setObjectName("FRM_WK_Book_SupplierMainFrame_K");
              FRM_WK_Book_SupplierMainFrame_K->GrClassProc2_SUP();
              return FRM_WK_Book_SupplierMainFrame_K;
          },
          parent) {
    setObjectName("Master_Supplier_KensakuForm");
    setWindowTitle(QStringLiteral("作業者の検索"));
    resize(1300, 640);
}

TMaster_Supplier_KensakuForm::~TMaster_Supplier_KensakuForm() {
    if (Master_Supplier_KensakuForm == this) Master_Supplier_KensakuForm = nullptr;
}

void TMaster_Supplier_KensakuForm::Main(const QString& pOpn) {
    pOpn_ = pOpn;
    Kensaku_SM_OK = false;
    exec();
}

void TMaster_Supplier_KensakuForm::StartFrame(TListFrame* frame) {
    auto* f = static_cast<TFRM_WK_Book_SupplierMainFrame*>(frame);
    f->FormFieldClear(QStringLiteral("K"), pOpn_);
    try {
        f->DataReadSet_SMG();
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
    }
    f->SpeedButton_ALL->click();
}

}  // namespace dovra
