#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"

#include "core/Messages.h"
#include "core/TableDelete.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/SearchBoxKeys.h"
#include "core/ui/VTFuncUI.h"
#include "ledgers/dtMaster_Goods.h"
#include "ledgers/ui/Master_Goods_Input.h"
#include "ledgers/ui/Master_Group_Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dovra {

TMaster_Goods_KensakuForm* Master_Goods_KensakuForm = nullptr;

namespace {

const QString kNoData = QStringLiteral("データはありません");
const QString kClearItem = QStringLiteral("--クリア--");

TListFrame::Options goodsOptions() {
    TListFrame::Options o;
    o.heading = QStringLiteral(">> 品 名 一 覧 <<");
    o.searchItems = GoodsSearchItems();
    o.activeCaption = QStringLiteral("取扱中");
    o.endedCaption = QStringLiteral("終了");
    o.kanaIndex = false;
    o.dataHintD = QStringLiteral("ダブルクリックで台帳を編集します。　　 右クリックでマウスカーソル位置の列幅を調整します。");
    o.dataHintK = QStringLiteral("選択したデータを取込ボタンで取り込みます。　　 右クリックでマウスカーソル位置の列幅を調整します。");
    o.columns = GoodsListColumns();
    o.csvFileName = QStringLiteral("品名一覧.csv");
    o.noDataCol = kGoodsColName;
    o.nameCol = kGoodsColName;
    return o;
}

LedgerDescriptor goodsLedger() {
    LedgerDescriptor d;
    d.lockProcess = kHAI_Goods;
    d.exists = CheckExsist_GM;
    d.read = DataGet_GM;
    d.remove = TableDelete_GM;
    d.openForm = [](QWidget* owner, const QString& mode, int id) {
        Master_Goods_InputForm = new TMaster_Goods_InputForm(owner);
        Master_Goods_InputForm->Main(mode, id);
    };
    d.lastId = &LastID_GM;
    d.picked = &Kensaku_GM_OK;
    return d;
}

bool isPriceKind(GoodsPriceKind k) { return k != GoodsPriceKind::None; }

}  // namespace

TFRM_WK_Book_GoodsMainFrame::TFRM_WK_Book_GoodsMainFrame(QWidget* owner)
    : TLedgerListFrame(goodsOptions(), goodsLedger(), owner) {
    setObjectName("FRM_WK_Book_GoodsMainFrame");
    Mail_SpeedButton->hide();

    // The category choice stands where the word box stands.
    Bunrui_ComboBox = new QComboBox(this);
    Bunrui_ComboBox->setObjectName("Bunrui_ComboBox");
    Bunrui_ComboBox->addItems(GoodsBunruiItems());
    Bunrui_ComboBox->addItem(kClearItem);
    Bunrui_ComboBox->setFixedWidth(220);
    Bunrui_ComboBox->setCurrentIndex(-1);
    searchLayout_->insertWidget(searchLayout_->indexOf(KensakuWord_Edit) + 1, Bunrui_ComboBox);
    CheckBox1 = new QCheckBox(QStringLiteral("単価設定済み品名を表示"), this);
    CheckBox1->setObjectName("CheckBox1");
    Name_Label = new QLabel(this);
    Name_Label->setObjectName("Name_Label");
    Name_Label->setStyleSheet(QStringLiteral("color: rgb(180,40,40);"));
    searchLayout_->insertWidget(searchLayout_->count() - 1, CheckBox1);
    searchLayout_->insertWidget(searchLayout_->count() - 1, Name_Label);

    // The group grid beside the list.
    auto* side = new QVBoxLayout(Panel_Side);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(2);
    auto* head = new QHBoxLayout;
    head->addStretch(1);
    Grid_BitBtn = new QToolButton(Panel_Side);
    Grid_BitBtn->setObjectName("Grid_BitBtn");
    Grid_BitBtn->setText(QStringLiteral("グループ登録"));
    Grid_BitBtn->setFocusPolicy(Qt::NoFocus);
    head->addWidget(Grid_BitBtn);
    side->addLayout(head);
    GridGMG = new TStringGrid(Panel_Side);
    GridGMG->setObjectName("GridGMG");
    GridGMG->SetEditable(false);
    GridGMG->setTabKeyNavigation(false);  // one stop of the tab order, as the list
    GridGMG->SetColCount(2);
    GridGMG->SetFixedRows(1);
    GridGMG->SetRowCount(2);
    GridGMG->SetCells(0, 0, QStringLiteral("ID"));
    GridGMG->SetCells(1, 0, QStringLiteral("グループ一覧"));
    GridGMG->SetColWidths(0, 0);
    GridGMG->SetColWidths(1, 230);
    GridGMG->SetDefaultRowHeight(20);
    GridGMG->setMinimumWidth(250);
    side->addWidget(GridGMG, 1);
    Panel_Side->setFixedWidth(256);

    InstallHint(KensakuWord_Edit, QStringLiteral("入力した文字列で検索を行います。"));
    InstallHint(Bunrui_ComboBox, QStringLiteral("選択した項目で検索します。"));
    InstallHint(Insert_SpeedButton, QStringLiteral("品名台帳の登録を行います。"));
    InstallHint(Update_SpeedButton, QStringLiteral("選択した台帳の閲覧・編集を行います。"));
    InstallHint(Delete_SpeedButton, QStringLiteral("選択した台帳の削除を行います。"));
    InstallHint(Copy_SpeedButton, QStringLiteral("選択した台帳のデータをもとに登録を行います。"));
    InstallHint(CSV_SpeedButton, QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"));
    InstallHint(Grid_BitBtn, QStringLiteral("品名グループの登録を行います。"));

    connect(GridGMG, &TStringGrid::selectCell, this, [this](int, int row) {
        if (!groupSelecting_ && !Initialising) SelectGroupRow(row);
    });
    connect(Bunrui_ComboBox, &QComboBox::activated, this, [this](int index) { ChooseBunrui(index); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool) {
        if (!Initialising) ReloadKeepGroup();
    });
    connect(Grid_BitBtn, &QToolButton::clicked, this, [this] {
        // The group the list shows (-1: all of them).
        const int shownGroup = GroupMode ? GroupIdOfRow(SelectedGroupRow) : -1;
        (new TMaster_Goods_GroupMainForm(this))->GMG_INFO_GET(kGroupListOnly);
        RunGuarded([this] { DataReadSet_GMG(); });
        // The group row is taken again by its ID; when that group was
        // deleted the pane shows "全て", and so must the list.
        if (shownGroup >= 0 && GroupIdOfRow(SelectedGroupRow) != shownGroup) SelectGroupRow(1);
    });
    connect(SStringGrid, &TStringGrid::cellClicked, this, [this](int col, int row) {
        if (col == kGoodsColTick) TickRow(row);
    });
    Bunrui_ComboBox->installEventFilter(this);
    InstallSearchKeys(Bunrui_ComboBox);
    ClearPickOnDelete(Bunrui_ComboBox);
    SStringGrid->viewport()->installEventFilter(this);
}

TFRM_WK_Book_GoodsMainFrame::~TFRM_WK_Book_GoodsMainFrame() = default;

void TFRM_WK_Book_GoodsMainFrame::GrClassProc_Goods() {
    InstallWheelProc();
    GridGMG->SetWheelOneLine(true);
}

void TFRM_WK_Book_GoodsMainFrame::FormFieldClear(const QString& pKbn, const QString& pOpn, int pTankaKbn, int pID) {
    PickKind = pKbn == QLatin1String("K") ? (pOpn.isEmpty() ? QStringLiteral("only") : pOpn) : QString();
    PriceKind = pKbn == QLatin1String("K") && pTankaKbn >= 1 && pTankaKbn <= 3 ? GoodsPriceKind(pTankaKbn)
                                                                                : GoodsPriceKind::None;
    PartnerID = pID;
    TLedgerListFrame::FormFieldClear(pKbn);  // the columns follow PickKind and PriceKind
    const bool pickerMode = pKbn == QLatin1String("K");
    nameDesign_ = pickerMode ? SStringGrid->ColWidths(kGoodsColName) : 0;
    tekiyouDesign_ = pickerMode ? SStringGrid->ColWidths(kGoodsColTekiyou) : 0;
    fittedRoom_ = fittedOthers_ = -1;
    Initialising = true;
    TickAllValue = true;
    GroupMode = false;
    SelectedGroupRow = 1;
    Bunrui = 0;
    KensakuItem_ComboBox->setCurrentIndex(int(GoodsSearch::Bunrui));
    Bunrui_ComboBox->setCurrentIndex(-1);
    ShowSearchControl();
    Keizoku_RadioButton->setChecked(true);
    CheckBox1->setChecked(false);
    CheckBox1->hide();
    Name_Label->clear();
    GridGMG->BeginUpdate();
    GridGMG->SetRowCount(2);
    GridGMG->ClearRow(1);
    GridGMG->SetColWidths(0, 0);
    GridGMG->SetColWidths(1, 230);
    ZoomGrid(GridGMG);
    GridGMG->EndUpdate();
    const bool picker = pKbn == QLatin1String("K");
    Kensaku_Panel->setVisible(!picker);  // the picker lists only goods "取扱中"
    Panel_Side->show();
    Copy_SpeedButton->setVisible(true);
    Insert_SpeedButton->setVisible(true);
    Update_SpeedButton->setVisible(true);
    Mail_SpeedButton->hide();
    Initialising = false;
    SearchWordBox()->setFocus();  // the list is drawn as not focused until it is entered
}

void TFRM_WK_Book_GoodsMainFrame::SetupColumns() {
    TListFrame::SetupColumns();
    const bool picker = SaveDK == QLatin1String("K");
    if (picker && PickKind == QLatin1String("dup")) SStringGrid->SetColWidths(kGoodsColTick, 40);
    if (picker && isPriceKind(PriceKind)) {
        SStringGrid->SetCells(kGoodsColPartner, 0, QStringLiteral("設定単価"));
        SStringGrid->SetColWidths(kGoodsColPartner, 80);
        SStringGrid->SetColWidths(kGoodsColName, 310);
        SStringGrid->SetColWidths(kGoodsColTekiyou, 310);
    }
}

void TFRM_WK_Book_GoodsMainFrame::ApplyModeWidths() {
    const int zoom = ZoomRate > 100 ? ZoomRate : 100;
    SStringGrid->SetColWidths(kGoodsColGroup, GroupMode ? 120 * zoom / 100 : 0);
    SStringGrid->SetColWidths(kGoodsColBunrui, GroupMode ? 0 : 80 * zoom / 100);
}

// The picker narrower than designed (fitted to a smaller screen): the name
// column gives up width, down to half its designed width, then the
// description column, down to a quarter of its own, so that the prices at
// the right stay in view while one chooses. As wide as designed, every
// column keeps its designed width. Fitted again only when the view's width
// or the other columns' widths have changed, so that a column the user
// widened stays so across reloads.
void TFRM_WK_Book_GoodsMainFrame::FitPriceColumns() {
    if (nameDesign_ <= 0 || !qobject_cast<TMaster_Goods_KensakuForm*>(window())) return;
    const int room = SStringGrid->viewport()->width();
    int others = 0;
    for (int c = 0; c < SStringGrid->ColCount(); ++c)
        if (c != kGoodsColName && c != kGoodsColTekiyou) others += SStringGrid->ColWidths(c);
    if (room == fittedRoom_ && others == fittedOthers_) return;
    fittedRoom_ = room;
    fittedOthers_ = others;
    int over = others + nameDesign_ + tekiyouDesign_ - room;
    const int fromName = std::clamp(over, 0, nameDesign_ - nameDesign_ / 2);
    over -= fromName;
    const int fromTekiyou = std::clamp(over, 0, tekiyouDesign_ - tekiyouDesign_ / 4);
    SStringGrid->SetColWidths(kGoodsColName, nameDesign_ - fromName);
    SStringGrid->SetColWidths(kGoodsColTekiyou, tekiyouDesign_ - fromTekiyou);
}

bool TFRM_WK_Book_GoodsMainFrame::eventFilter(QObject* o, QEvent* e) {
    if (o == SStringGrid->viewport() && e->type() == QEvent::Resize) FitPriceColumns();
    return TLedgerListFrame::eventFilter(o, e);
}

void TFRM_WK_Book_GoodsMainFrame::ShowSearchControl() {
    const bool bunrui = SearchIndex() == int(GoodsSearch::Bunrui);
    KensakuWord_Edit->setVisible(!bunrui);
    Bunrui_ComboBox->setVisible(bunrui);
}

int TFRM_WK_Book_GoodsMainFrame::GroupIdOfRow(int row) const {
    if (row < 1 || row >= GridGMG->RowCount()) return -1;
    return GridGMG->Objects(0, row);
}

bool TFRM_WK_Book_GoodsMainFrame::DataReadSet_GMG() {
    const int keep = GroupIdOfRow(SelectedGroupRow);
    const QList<GroupRow> rows = GoodsGroupRows();
    groupSelecting_ = true;
    GridGMG->BeginUpdate();
    GridGMG->SetRowCount(int(rows.size()) + 2);
    GridGMG->SetCells(0, 1, QStringLiteral("99999"));
    GridGMG->SetCells(1, 1, QStringLiteral("全て"));
    GridGMG->SetObjects(0, 1, -1);
    int found = 1;
    for (int i = 0; i < rows.size(); ++i) {
        GridGMG->SetCells(0, i + 2, QString::number(rows[i].id));
        GridGMG->SetCells(1, i + 2, rows[i].name);
        GridGMG->SetObjects(0, i + 2, rows[i].id);  // the ID travels as the row's data
        if (rows[i].id == keep) found = i + 2;
    }
    GridGMG->EndUpdate();
    SelectedGroupRow = found;
    GridGMG->SetRow(found);
    groupSelecting_ = false;
    return true;
}

void TFRM_WK_Book_GoodsMainFrame::FRM_StartSyori() {
    SelectedGroupRow = 1;
    GroupMode = false;
    groupSelecting_ = true;
    GridGMG->SetRow(1);
    groupSelecting_ = false;
    Load(2, QString());
}

void TFRM_WK_Book_GoodsMainFrame::LoadAll() {
    const bool was = Initialising;
    Initialising = true;
    KensakuWord_Edit->clear();
    Bunrui = 0;
    Bunrui_ComboBox->setCurrentIndex(-1);
    Initialising = was;
    ReloadTimer->stop();
    RunGuarded([this] { DataReadSet_GMG(); });
    FRM_StartSyori();
}

void TFRM_WK_Book_GoodsMainFrame::ReloadKeepGroup() {
    RunGuarded([this] {
        DataReadSet_GMG();
        DataReadSet_GM();
    });
}

bool TFRM_WK_Book_GoodsMainFrame::DataReadSet_GM() {
    GoodsListQuery qy;
    qy.active = SaveDK == QLatin1String("K") || Keizoku_RadioButton->isChecked();
    qy.search = GoodsSearch(SearchIndex());
    qy.word = KensakuWord_Edit->text();
    qy.bunrui = qy.search == GoodsSearch::Bunrui ? Bunrui : 0;
    if (qy.bunrui > 0) GroupMode = false;  // a category lists every group
    qy.groupId = GroupMode ? GroupIdOfRow(SelectedGroupRow) : -1;
    if (qy.groupId < 0) qy.groupId = -1;
    qy.priceKind = PriceKind;
    qy.partnerId = PartnerID;
    qy.onlyPriced = isPriceKind(PriceKind) && CheckBox1->isChecked();
    ClearGrid();
    ApplyModeWidths();
    FitPriceColumns();
    TFirstScreenful early(SStringGrid);
    const QList<QStringList> rows = GoodsListRows(qy, [this, &early](const std::vector<QStringList>& first) {
        FillGrid(first);
        early.Offer(int(first.size()));
    });
    FillGrid(rows);
    SStringGrid->BeginUpdate();
    for (int r = 1; r < SStringGrid->RowCount(); ++r) SStringGrid->SetObjects(kGoodsColTick, r, 0);
    SStringGrid->EndUpdate();
    if (HasData && SaveDK == QLatin1String("K")) {
        if (isPriceKind(PriceKind)) TankaSet();
        else
            Name_Label->setText(QStringLiteral(
                "取込時に作業者毎の設定単価が適用されます（設定のない場合は標準単価が適用されます）。"));
    }
    return true;
}

void TFRM_WK_Book_GoodsMainFrame::TankaSet() {
    const GoodsPartnerPrices prices = GoodsPartnerPricesGet(PriceKind, PartnerID);
    if (!prices.found) {
        Name_Label->setText(QStringLiteral("設定単価の登録がないため標準単価が適用されます。"));
        return;
    }
    CheckBox1->show();
    Name_Label->setText(QStringLiteral("設定単価：") + prices.partnerName);
    SStringGrid->BeginUpdate();
    for (int r = 1; r < SStringGrid->RowCount(); ++r) {
        auto it = prices.priceByGoods.constFind(SafeStrToInt(SStringGrid->Cells(kGoodsColID, r), 0));
        if (it != prices.priceByGoods.constEnd()) SStringGrid->SetCells(kGoodsColPartner, r, *it);
    }
    SStringGrid->EndUpdate();
}

void TFRM_WK_Book_GoodsMainFrame::SelectGroupRow(int row) {
    if (row < 1 || row >= GridGMG->RowCount()) return;
    const bool was = Initialising;
    Initialising = true;
    KensakuWord_Edit->clear();
    Bunrui = 0;
    Bunrui_ComboBox->setCurrentIndex(-1);
    Initialising = was;
    ReloadTimer->stop();
    GroupMode = true;
    SelectedGroupRow = row;
    if (GridGMG->Row() != row) {
        groupSelecting_ = true;
        GridGMG->SetRow(row);
        groupSelecting_ = false;
    }
    const QString name = GridGMG->Cells(1, row);
    GridGMG->setToolTip(GridGMG->fontMetrics().horizontalAdvance(name) + 5 > GridGMG->ColWidths(1) ? name : QString());
    Load(2, QString());
}

void TFRM_WK_Book_GoodsMainFrame::ChooseBunrui(int index) {
    if (Initialising) return;
    if (index < 0 || index >= GoodsBunruiItems().size()) {
        Bunrui = 0;
        Bunrui_ComboBox->setCurrentIndex(-1);
    } else {
        Bunrui = index + 1;
    }
    GroupMode = false;
    SelectedGroupRow = 1;
    groupSelecting_ = true;
    GridGMG->SetRow(1);
    groupSelecting_ = false;
    Load(2, QString());
}

void TFRM_WK_Book_GoodsMainFrame::KensakuWord_EditChange() {
    if (Initialising) return;
    GroupMode = false;
    SelectedGroupRow = 1;
    groupSelecting_ = true;
    GridGMG->SetRow(1);
    groupSelecting_ = false;
    ListModeKana = false;
    ReloadTimer->start(ReloadDelayMs());
}

void TFRM_WK_Book_GoodsMainFrame::KensakuItem_ComboBoxChange() {
    if (Initialising) return;
    GroupMode = false;
    SelectedGroupRow = 1;
    Bunrui = 0;
    const bool was = Initialising;
    Initialising = true;
    KensakuWord_Edit->clear();
    Bunrui_ComboBox->setCurrentIndex(-1);
    Initialising = was;
    ShowSearchControl();
    ImeHiragana(KensakuWord_Edit, SearchImeOpen());
    KensakuWord_EditChange();
    SearchWordBox()->setFocus();
}

bool TFRM_WK_Book_GoodsMainFrame::Ticked(int row) const { return SStringGrid->Objects(kGoodsColTick, row) == 1; }

void TFRM_WK_Book_GoodsMainFrame::SetTicked(int row, bool on) { SStringGrid->SetObjects(kGoodsColTick, row, on ? 1 : 0); }

bool TFRM_WK_Book_GoodsMainFrame::TickRow(int row) {
    if (PickKind != QLatin1String("dup") || !HasData || row < 1 || row >= SStringGrid->RowCount()) return false;
    SetTicked(row, !Ticked(row));
    SStringGrid->viewport()->update();
    return true;
}

QWidget* TFRM_WK_Book_GoodsMainFrame::SearchWordBox() const {
    return SearchIndex() == int(GoodsSearch::Bunrui) ? static_cast<QWidget*>(Bunrui_ComboBox) : KensakuWord_Edit;
}

void TFRM_WK_Book_GoodsMainFrame::GridTitleClick(int col) {
    if (col == kGoodsColTick) {
        if (!HasData) return;
        for (int r = 1; r < SStringGrid->RowCount(); ++r) SetTicked(r, TickAllValue);
        TickAllValue = !TickAllValue;
        SStringGrid->viewport()->update();
        return;
    }
    TListFrame::GridTitleClick(col);
}

void TFRM_WK_Book_GoodsMainFrame::GridDoubleClick() {
    if (SaveDK == QLatin1String("K") && PickKind == QLatin1String("dup") && HasData) SetTicked(SStringGrid->Row(), true);
    TListFrame::GridDoubleClick();
}

void TFRM_WK_Book_GoodsMainFrame::DoRef() {
    if (SaveDK != QLatin1String("K")) return;
    if (PickKind != QLatin1String("dup")) {
        TLedgerListFrame::DoRef();
        return;
    }
    if (!HasData) return;
    int taken = 0;
    for (int r = 1; r < SStringGrid->RowCount(); ++r) {
        if (!Ticked(r)) continue;
        ++taken;
        if (KensakuIDList) KensakuIDList->append(SStringGrid->Cells(kGoodsColID, r));
        if (KensakuCodeList) KensakuCodeList->append(SStringGrid->Cells(kGoodsColCode, r));
        if (KensakuNameList) KensakuNameList->append(SStringGrid->Cells(kGoodsColName, r));
        if (KensakuTekiyouList) KensakuTekiyouList->append(SStringGrid->Cells(kGoodsColTekiyou, r));
        if (KensakuTaniList) KensakuTaniList->append(SStringGrid->Cells(kGoodsColTani, r));
    }
    if (taken == 0) {
        ShowMsgBox(QStringLiteral("取込データにチェックしてください。"));
        return;
    }
    Kensaku_GM_OK = true;
    if (auto* dlg = qobject_cast<QDialog*>(window())) dlg->accept();
}

QString TFRM_WK_Book_GoodsMainFrame::CellText(int col, int row) const {
    if ((col == kGoodsColTanka || col == kGoodsColPartner) && row >= 1)
        return FormatNumStr(SStringGrid->Cells(col, row), 9);
    return TListFrame::CellText(col, row);
}

bool TFRM_WK_Book_GoodsMainFrame::DrawCell(QPainter* p, const QRect& rect, int col, int row, unsigned state) {
    TListFrame::DrawCell(p, rect, col, row, state);
    if (col == kGoodsColTick && HasData && SStringGrid->ColWidths(kGoodsColTick) > 0)
        DrawTickBox(p, TickBoxRect(rect), Ticked(row));
    return true;
}

// ---- picker -------------------------------------------------------------------------------

TMaster_Goods_KensakuForm::TMaster_Goods_KensakuForm(QWidget* parent) : TListPickerDialog(parent) {
    setObjectName("Master_Goods_KensakuForm");
    setWindowTitle(QStringLiteral("品名の検索"));
    setModal(true);
    // The main window's width, at its top-left corner, whatever window
    // first asks for it (a slip form is narrower): the partner-price column
    // is the last one.
    QWidget* mw = MainWindowOf(parent);
    resize(mw ? std::max(mw->width(), 900) : 1100, 640);
    PlaceAtMainWindowCorner(this);
}

TMaster_Goods_KensakuForm::~TMaster_Goods_KensakuForm() {
    if (Master_Goods_KensakuForm == this) Master_Goods_KensakuForm = nullptr;
}

void TMaster_Goods_KensakuForm::Prepare(const QString& pOpn, int pTankaKbn, int pID) {
    opn_ = pOpn;
    tankaKbn_ = pTankaKbn;
    id_ = pID;
    Kensaku_GM_OK = false;
}

void TMaster_Goods_KensakuForm::Main(const QString& pOpn, int pTankaKbn, int pID) {
    Prepare(pOpn, pTankaKbn, pID);
    exec();
}

TListFrame* TMaster_Goods_KensakuForm::CreateFrame() {
    FRM_WK_Book_GoodsMainFrame_K = new TFRM_WK_Book_GoodsMainFrame(this);
    FRM_WK_Book_GoodsMainFrame_K->setObjectName("FRM_WK_Book_GoodsMainFrame_K");
    FRM_WK_Book_GoodsMainFrame_K->GridGMG->SetWheelOneLine(true);
    return FRM_WK_Book_GoodsMainFrame_K;
}

void TMaster_Goods_KensakuForm::StartFrame(TListFrame* frame) {
    auto* f = static_cast<TFRM_WK_Book_GoodsMainFrame*>(frame);
    f->FormFieldClear(QStringLiteral("K"), opn_, tankaKbn_, id_);
    f->LoadAll();
}

}  // namespace dovra
