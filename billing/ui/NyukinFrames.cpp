#include "billing/ui/NyukinFrames.h"

#include "billing/ui/NYUKIN_Input2.h"
#include "core/X_CSV_DOWN.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"
#include "core/ui/VTFuncUI.h"
#include "platform/DateTime.h"
#include "platform/ui/Colors.h"
#include "printing/ui/TplPrevForm1.h"
#include "printing/ui/ListPrints.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include <utility>

namespace dovra {

TFRM_WK_USN_NyukinYoteiFrame* FRM_WK_USN_NyukinYoteiFrame = nullptr;
TFRM_WK_USN_NyukinKeshikomiFrame* FRM_WK_USN_NyukinKeshikomiFrame = nullptr;

namespace {

constexpr unsigned kColTitleBar = 12615680;   // RGB 0,128,192
constexpr unsigned kColTitleHover = 4227327;  // RGB 255,128,64
constexpr unsigned kColHeader = 15380578;     // RGB 98,176,234
constexpr unsigned kColCustomer = 16702155;   // RGB 203,218,254
constexpr unsigned kColSelectedNyukinFrames = 10342143;   // RGB 255,206,157
const QString kGridHint = QStringLiteral("　　 右クリックでマウスカーソル位置の列幅を調整します。");
const QString kDetailHint = QStringLiteral("請求先ごとに工事明細をつけて表示します。");
const QString kCsvHint = QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。");

TListFrame::Options Opts(const QString& heading) {
    TListFrame::Options o;
    o.heading = heading;
    o.kanaIndex = false;
    o.dataHintD = kGridHint;
    o.dataHintK = kGridHint;
    o.titleHint = kGridHint;
    o.truncateWidthMenu = true;
    return o;
}

QString SepNyukinFrames(const QString& amount) { return amount.isEmpty() ? amount : FormatNumStr(amount, 0); }

QStringList YearItems() { return YearListGet(dtSystem_Info.SI_INSERT_YMD, DateTime::today()); }

}  // namespace

// ---- common ----------------------------------------------------------------------------

TNyukinListFrame::TNyukinListFrame(const QString& heading, QWidget* owner) : TListFrame(Opts(heading), owner) {
    HideListCommands();
    Panel_Title->setFixedHeight(30);
    Panel_Title->setStyleSheet(QStringLiteral(
        "#Panel_Title { background: %1; }"
        "#Panel_Title QToolButton { color: white; font-weight: bold; padding: 2px 10px; border: none; }"
        "#Panel_Title QToolButton:hover { color: %2; }")
                                   .arg(BgrColor(kColTitleBar).name(), BgrColor(kColTitleHover).name()));
    if (auto* tl = qobject_cast<QHBoxLayout*>(Panel_Title->layout())) {
        tl->removeWidget(CSV_SpeedButton);
        tl->addWidget(CSV_SpeedButton);
    }
    CSV_SpeedButton->setText(QStringLiteral("抽出"));
    InstallHint(CSV_SpeedButton, kCsvHint);
    SStringGrid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: white; border: none;"
                       " border-right: 1px solid white; }")
            .arg(BgrColor(kColHeader).name()));
    SStringGrid->SetDefaultRowHeight(20);
    disconnect(SStringGrid, &TStringGrid::titleClicked, this, &TListFrame::GridTitleClick);
    InstallWheelProc();

    // The search line keeps only this frame's conditions.
    for (int i = 0; i < searchLayout_->count(); ++i)
        if (QWidget* w = searchLayout_->itemAt(i)->widget()) w->hide();
    QWidget* line = searchLayout_->parentWidget();
    CM_NAME_Edit = new QLineEdit(line);
    CM_NAME_Edit->setObjectName("CM_NAME_Edit");
    CM_NAME_Edit->setFixedWidth(160);
    ImeHiragana(CM_NAME_Edit, true);
    KM_NAME_Edit = new QLineEdit(line);
    KM_NAME_Edit->setObjectName("KM_NAME_Edit");
    KM_NAME_Edit->hide();
    CheckBox1 = new QCheckBox(QStringLiteral("工事明細表示"), line);
    CheckBox1->setObjectName("CheckBox1");
    InstallHint(CheckBox1, kDetailHint);
    connect(CM_NAME_Edit, &QLineEdit::textChanged, this, [this] { RestartReload(kListWordReloadMs); });
    connect(KM_NAME_Edit, &QLineEdit::textChanged, this, [this] { RestartReload(kListReloadMs); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] {
        HeaderForDetail();
        RunConditionReload([this] { RunGuarded([this] { ListReload(); }); });
    });
    disconnect(ReloadTimer, nullptr, this, nullptr);
    // The keys typed meanwhile (in the box changed, or in the one the user
    // went on to) stay where they were typed.
    connect(ReloadTimer, &QTimer::timeout, this, [this] {
        ReloadTimer->stop();
        RunConditionReload([this] { RunGuarded([this] { ListReload(); }); });
    });
    disconnect(Reload_SpeedButton, nullptr, this, nullptr);
    connect(Reload_SpeedButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { ListReload(); }); });
    InstallHint(Reload_SpeedButton, QStringLiteral("リストを最新の状態にします。"));
    SStringGrid->installEventFilter(this);
}

void TNyukinListFrame::HideListCommands() {
    for (QToolButton* b : {Insert_SpeedButton, Delete_SpeedButton, Copy_SpeedButton, Ref_SpeedButton, Mail_SpeedButton})
        b->hide();
    Update_SpeedButton->setVisible(Update_SpeedButton->text() == QStringLiteral("入金消込"));
    for (QWidget* w : {static_cast<QWidget*>(KensakuItem_ComboBox), static_cast<QWidget*>(KensakuWord_Edit),
                       static_cast<QWidget*>(Kensaku_Panel)})
        if (w) w->hide();
}

bool TNyukinListFrame::DataReadSet(int, const QString&) {
    ListReload();
    return true;
}

QComboBox* TNyukinListFrame::MakeYearBox(const QString& name) {
    auto* b = new QComboBox(searchLayout_->parentWidget());
    b->setObjectName(name);
    b->setEditable(true);
    b->setInsertPolicy(QComboBox::NoInsert);
    b->lineEdit()->setMaxLength(4);
    b->setFixedWidth(70);
    b->addItems(YearItems());
    connect(b, &QComboBox::editTextChanged, this, [this] { RestartReload(kListReloadMs); });
    return b;
}

QComboBox* TNyukinListFrame::MakeMonthBox(const QString& name, bool withEmpty) {
    auto* b = new QComboBox(searchLayout_->parentWidget());
    b->setObjectName(name);
    b->setEditable(true);
    b->setInsertPolicy(QComboBox::NoInsert);
    b->lineEdit()->setMaxLength(2);
    b->setFixedWidth(50);
    b->setMaxVisibleItems(12);
    if (withEmpty) b->addItem(QString());
    for (int m = 1; m <= 12; ++m) b->addItem(QString::number(m));
    connect(b, &QComboBox::editTextChanged, this, [this] { RestartReload(kListReloadMs); });
    return b;
}

void TNyukinListFrame::AddCondition(QWidget* w) { searchLayout_->insertWidget(searchLayout_->count() - 1, w); }

void TNyukinListFrame::RestartReload(int ms) {
    if (Initialising) return;
    ReloadTimer->stop();
    ReloadTimer->setSingleShot(true);
    ReloadTimer->start(ms);
}

void TNyukinListFrame::ShowRows(std::vector<QStringList> rows, const std::vector<bool>& customerRow, bool hasRows,
                                int kept) {
    customerRow_ = customerRow;
    FillGrid(std::move(rows), kept);
    if (!hasRows) {
        TStringGrid* g = SStringGrid;
        for (int c = 0; c < g->ColCount(); ++c) g->SetCells(c, 1, QString());
        g->SetCells(NameCol0(), 1, QStringLiteral("データはありません"));
        HasData = false;
        customerRow_.clear();
    }
    if (CheckBox1->isChecked() && hasRows) {
        GridFocused = true;
        SStringGrid->SetRow(1);
    }
}

void TNyukinListFrame::ClearFigures() {
    customerRow_.clear();
    TListFrame::ClearFigures();
}

QString TNyukinListFrame::CellText(int col, int row) const {
    const QString t = SStringGrid->Cells(col, row);
    if (row == 0 || col == NameCol0() || col == CenterCol() || col < NameCol0()) return t;
    return SepNyukinFrames(t);
}

Qt::Alignment TNyukinListFrame::ColAlign(int col) const {
    if (col == NameCol0()) return Qt::AlignLeft;
    if (col == CenterCol()) return Qt::AlignHCenter;
    return Qt::AlignRight;
}

bool TNyukinListFrame::DrawCell(QPainter* p, const QRect& rect, int col, int row, unsigned state) {
    QColor bg = Qt::white;
    const bool detail = CheckBox1->isChecked();
    const int last = SStringGrid->RowCount() - 1;
    if (HasData && ((detail && SStringGrid->Cells(NameCol0(), row).startsWith('(')) || (row == last && row >= 2)))
        bg = BgrColor(kColCustomer);
    if ((state & gdSelected) && GridFocused) bg = BgrColor(kColSelectedNyukinFrames);
    p->fillRect(rect.adjusted(-4, 0, 0, 0), bg);
    p->setPen(Qt::black);
    p->setFont(SStringGrid->font());
    const Qt::Alignment a = ColAlign(col);
    const QRect tr = (a & Qt::AlignHCenter) ? rect : rect.adjusted(4, 0, -4, 0);
    DrawCellText(p, tr, int(a) | Qt::AlignVCenter, CellText(col, row));
    return true;
}

// ---- expected receipts ------------------------------------------------------------------

TFRM_WK_USN_NyukinYoteiFrame::TFRM_WK_USN_NyukinYoteiFrame(QWidget* owner)
    : TNyukinListFrame(QStringLiteral(">> 入 金 予 定 一 覧 <<"), owner) {
    setObjectName("FRM_WK_USN_NyukinYoteiFrame");
    FRM_WK_USN_NyukinYoteiFrame = this;
    StringGrid1 = SStringGrid;
    // As the other buttons of the title bar, it takes no focus.
    List_SpeedButton = MakeTitleBarButton(Panel_Title, "List_SpeedButton", QStringLiteral("一覧印刷"));
    if (auto* tl = qobject_cast<QHBoxLayout*>(Panel_Title->layout())) tl->insertWidget(tl->count() - 1, List_SpeedButton);
    InstallHint(List_SpeedButton, QStringLiteral("表示中の一覧を印刷します。"));
    connect(List_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_USN_NyukinYoteiFrame::List_SpeedButtonClick);

    QWidget* line = searchLayout_->parentWidget();
    AddCondition(new QLabel(QStringLiteral("入金予定年月"), line));
    WkYY_ComboBox = MakeYearBox("WkYY_ComboBox");
    WkMM_ComboBox = MakeMonthBox("WkMM_ComboBox");
    AddCondition(WkYY_ComboBox);
    AddCondition(new QLabel(QStringLiteral("年"), line));
    AddCondition(WkMM_ComboBox);
    AddCondition(new QLabel(QStringLiteral("月　　請求先"), line));
    AddCondition(CM_NAME_Edit);
    AddCondition(CheckBox1);
    Label_TTLKIN = new QLabel(QStringLiteral("入金予定額合計："), line);
    Label_TTLKIN->setObjectName("Label_TTLKIN");
    AddCondition(Label_TTLKIN);
    FollowLayoutTabOrder();
}

TFRM_WK_USN_NyukinYoteiFrame::~TFRM_WK_USN_NyukinYoteiFrame() {
    if (FRM_WK_USN_NyukinYoteiFrame == this) FRM_WK_USN_NyukinYoteiFrame = nullptr;
}

void TFRM_WK_USN_NyukinYoteiFrame::HeaderForDetail() {
    StringGrid1->SetCells(0, 0, CheckBox1->isChecked() ? QStringLiteral("（入金予定日）請求先計／工事明細")
                                                       : QStringLiteral("（入金予定日）請求先"));
}

void TFRM_WK_USN_NyukinYoteiFrame::FormFieldClear() {
    FormFieldClearBase(QStringLiteral("D"));
    HideListCommands();
    Initialising = true;
    const DateTime today = DateTime::today();
    WkYY_ComboBox->setEditText(QString::number(today.year()));
    WkMM_ComboBox->setEditText(QString::number(today.month()));
    CM_NAME_Edit->clear();
    KM_NAME_Edit->clear();
    HasData = false;
    GridFocused = false;
    CheckBox1->setChecked(false);
    TStringGrid* g = StringGrid1;
    g->SetColCount(kNyukinYoteiCols);
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    const QStringList heads{"", "1日～5日", "6日～10日", "11日～15日", "16日～20日", "21日～25日", "26日～末日"};
    for (int c = 0; c < kNyukinYoteiCols; ++c) {
        g->SetCells(c, 0, heads[c]);
        g->SetColWidths(c, c == 0 ? 600 : 110);
    }
    HeaderForDetail();
    ClearGrid();
    ZoomGrid(g);
    RunGuarded([this] { ListLoad_NyukinYotei(); });
    Initialising = false;
}

NyukinYoteiConditions TFRM_WK_USN_NyukinYoteiFrame::Conditions() const {
    return {WkYY_ComboBox->currentText(), WkMM_ComboBox->currentText(), CM_NAME_Edit->text(), KM_NAME_Edit->text(),
            CheckBox1->isChecked()};
}

void TFRM_WK_USN_NyukinYoteiFrame::ListLoad_NyukinYotei() { loadYotei(false); }

void TFRM_WK_USN_NyukinYoteiFrame::ListLoadDetail_NyukinYotei() { loadYotei(true); }

// The list by customer, or with each customer's jobs (`detail`).
void TFRM_WK_USN_NyukinYoteiFrame::loadYotei(bool detail) {
    LoadOrClear([this, detail] {
        NyukinYoteiConditions c = Conditions();
        c.detail = detail;
        NyukinYoteiResult r = LoadNyukinYotei(c);
        ShowRows(std::move(r.rows), r.customerRow, r.hasRows);
        Label_TTLKIN->setText(r.footer);
    });
}

void TFRM_WK_USN_NyukinYoteiFrame::ClearFigures() {
    // No total: the month now shown was not read (and the list print, which
    // prints this line, has nothing to print).
    Label_TTLKIN->setText(kNyukinYoteiNoTotal);
    TNyukinListFrame::ClearFigures();
}

void TFRM_WK_USN_NyukinYoteiFrame::ListReload() {
    if (CheckBox1->isChecked()) ListLoadDetail_NyukinYotei();
    else ListLoad_NyukinYotei();
    FocusForLoad(WkYY_ComboBox);
}

QString TFRM_WK_USN_NyukinYoteiFrame::CsvFileName() const {
    return QStringLiteral("入金予定一覧_") + WkYY_ComboBox->currentText() + QStringLiteral("年") +
           WkMM_ComboBox->currentText() + QStringLiteral("月.csv");
}

void TFRM_WK_USN_NyukinYoteiFrame::List_SpeedButtonClick() {
    if (!HasData) return;
    TYoteiListConditions c;
    c.year = WkYY_ComboBox->currentText();
    c.month = WkMM_ComboBox->currentText();
    c.totalLabel = Label_TTLKIN->text();
    c.detail = CheckBox1->isChecked();
    ListPrintNyukinYotei(this, CaptureGridRows(StringGrid1), c);
}

// ---- receipt matching -------------------------------------------------------------------

TFRM_WK_USN_NyukinKeshikomiFrame::TFRM_WK_USN_NyukinKeshikomiFrame(QWidget* owner)
    : TNyukinListFrame(QStringLiteral(">> 入 金 消 込 一 覧 <<"), owner) {
    setObjectName("FRM_WK_USN_NyukinKeshikomiFrame");
    FRM_WK_USN_NyukinKeshikomiFrame = this;
    StringGrid1 = SStringGrid;
    Update_SpeedButton->setText(QStringLiteral("入金消込"));
    Update_SpeedButton->show();
    disconnect(Update_SpeedButton, nullptr, this, nullptr);
    connect(Update_SpeedButton, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { Update_SpeedButtonClick(); }); });
    InstallHint(Update_SpeedButton, QStringLiteral("請求書ごとに入金消込作業を行います。"));

    QWidget* line = searchLayout_->parentWidget();
    AddCondition(new QLabel(QStringLiteral("入金予定年月"), line));
    WkYY_ComboBox = MakeYearBox("WkYY_ComboBox");
    WkMM_ComboBox = MakeMonthBox("WkMM_ComboBox");
    WkYY_TO_ComboBox = MakeYearBox("WkYY_TO_ComboBox");
    WkMM_TO_ComboBox = MakeMonthBox("WkMM_TO_ComboBox");
    AddCondition(WkYY_ComboBox);
    AddCondition(new QLabel(QStringLiteral("年"), line));
    AddCondition(WkMM_ComboBox);
    AddCondition(new QLabel(QStringLiteral("月 ～"), line));
    AddCondition(WkYY_TO_ComboBox);
    AddCondition(new QLabel(QStringLiteral("年"), line));
    AddCondition(WkMM_TO_ComboBox);
    AddCondition(new QLabel(QStringLiteral("月"), line));
    CheckBox2 = new QCheckBox(QStringLiteral("請求先"), line);
    CheckBox2->setObjectName("CheckBox2");
    AddCondition(CheckBox2);
    AddCondition(CM_NAME_Edit);
    CheckBox4 = new QCheckBox(QStringLiteral("請求年月"), line);
    CheckBox4->setObjectName("CheckBox4");
    AddCondition(CheckBox4);
    SeikyuYYYY_ComboBox = MakeYearBox("SeikyuYYYY_ComboBox");
    SeikyuMM_ComboBox = MakeMonthBox("SeikyuMM_ComboBox", true);
    AddCondition(SeikyuYYYY_ComboBox);
    AddCondition(SeikyuMM_ComboBox);
    AddCondition(CheckBox1);
    FollowLayoutTabOrder();
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { RestartReload(kListReloadMs); });
    connect(CheckBox4, &QCheckBox::clicked, this, [this] { RestartReload(kListReloadMs); });
}

TFRM_WK_USN_NyukinKeshikomiFrame::~TFRM_WK_USN_NyukinKeshikomiFrame() {
    if (FRM_WK_USN_NyukinKeshikomiFrame == this) FRM_WK_USN_NyukinKeshikomiFrame = nullptr;
}

void TFRM_WK_USN_NyukinKeshikomiFrame::HeaderForDetail() {
    StringGrid1->SetCells(3, 0, CheckBox1->isChecked() ? QStringLiteral("（入金予定日）請求先計／工事明細")
                                                       : QStringLiteral("（入金予定日）請求先"));
}

void TFRM_WK_USN_NyukinKeshikomiFrame::FormFieldClear() {
    FormFieldClearBase(QStringLiteral("D"));
    HideListCommands();
    Initialising = true;
    const DateTime today = DateTime::today();
    for (QComboBox* y : {WkYY_ComboBox, WkYY_TO_ComboBox}) y->setEditText(QString::number(today.year()));
    for (QComboBox* m : {WkMM_ComboBox, WkMM_TO_ComboBox}) m->setEditText(QString::number(today.month()));
    CM_NAME_Edit->clear();
    KM_NAME_Edit->clear();
    SeikyuYYYY_ComboBox->setEditText(QString::number(today.year()));
    SeikyuMM_ComboBox->setCurrentIndex(0);
    SeikyuMM_ComboBox->setEditText(QString());
    HasData = false;
    GridFocused = false;
    CheckBox1->setChecked(false);
    TStringGrid* g = StringGrid1;
    g->SetColCount(kNyukinKeshikomiCols);
    g->SetFixedRows(1);
    const QStringList heads{"", "", "", "", "請求金額", "入金金額", "残金", "請求年月"};
    const int widths[] = {0, 0, 0, 600, 120, 120, 120, 100};
    for (int c = 0; c < kNyukinKeshikomiCols; ++c) {
        g->SetCells(c, 0, heads[c]);
        g->SetColWidths(c, widths[c]);
    }
    HeaderForDetail();
    ClearGrid();
    ZoomGrid(g);
    RunGuarded([this] { ListLoad_NyukinKeshikomi(); });
    Initialising = false;
}

NyukinKeshikomiConditions TFRM_WK_USN_NyukinKeshikomiFrame::Conditions() const {
    NyukinKeshikomiConditions c;
    c.fromYear = WkYY_ComboBox->currentText();
    c.fromMonth = WkMM_ComboBox->currentText();
    c.toYear = WkYY_TO_ComboBox->currentText();
    c.toMonth = WkMM_TO_ComboBox->currentText();
    c.byCustomer = CheckBox2->isChecked();
    c.customerName = CM_NAME_Edit->text();
    c.byBillingMonth = CheckBox4->isChecked();
    c.billingYear = SeikyuYYYY_ComboBox->currentText();
    c.billingMonth = SeikyuMM_ComboBox->currentText();
    c.jobName = KM_NAME_Edit->text();
    c.detail = CheckBox1->isChecked();
    return c;
}

namespace {

// The months the matching's period covers (-1: no end).
int MonthsOf(const NyukinKeshikomiConditions& c) {
    return ListMonthCount(c.fromYear.toInt(), c.fromMonth.toInt(), c.toYear.toInt(), c.toMonth.toInt());
}

}  // namespace

void TFRM_WK_USN_NyukinKeshikomiFrame::ListLoad_NyukinKeshikomi() {
    NyukinKeshikomiConditions c = Conditions();
    c.detail = false;
    loadMatching(c);
}

void TFRM_WK_USN_NyukinKeshikomiFrame::ListLoadDetail_NyukinKeshikomi() {
    NyukinKeshikomiConditions c = Conditions();
    c.detail = true;
    loadMatching(c);
}

void TFRM_WK_USN_NyukinKeshikomiFrame::loadMatching(const NyukinKeshikomiConditions& c) {
    // The first month of expected dates is shown while the rest is read
    // (painted then when the rest is long); a failure in the rest leaves
    // none of them either.
    LoadOrClear([this, &c] {
        int shown = 0;
        TFirstScreenful early(SStringGrid, MonthsOf(c));
        NyukinKeshikomiResult r = LoadNyukinKeshikomi(c, [this, &shown, &early](const NyukinKeshikomiResult& part) {
            ShowRows(part.rows, part.customerRow, true);
            shown = int(part.rows.size());
            early.Offer(shown);
        });
        ShowRows(std::move(r.rows), r.customerRow, r.hasRows, shown);
    });
}

void TFRM_WK_USN_NyukinKeshikomiFrame::ListReload() {
    if (CheckBox1->isChecked()) ListLoadDetail_NyukinKeshikomi();
    else ListLoad_NyukinKeshikomi();
    FocusForLoad(WkYY_ComboBox);
}

QString TFRM_WK_USN_NyukinKeshikomiFrame::CsvFileName() const {
    return QStringLiteral("入金消込一覧_") + WkYY_ComboBox->currentText() + QStringLiteral("年") +
           WkMM_ComboBox->currentText() + QStringLiteral("月") + QStringLiteral(" ～ ") +
           WkYY_TO_ComboBox->currentText() + QStringLiteral("年") + WkMM_TO_ComboBox->currentText() +
           QStringLiteral("月.csv");
}

void TFRM_WK_USN_NyukinKeshikomiFrame::Update_SpeedButtonClick() {
    TStringGrid* g = StringGrid1;
    const int row = g->Row();
    if (!HasData || row < 1 || row >= g->RowCount()) return;
    const int cmId = SafeStrToInt(g->Cells(0, row), 0);
    const int kmId = SafeStrToInt(g->Cells(1, row), 0);
    const DateTime day = SafeStrToDate(g->Cells(2, row), DateTime::fromSerialDay(0));
    if (cmId == 0 && kmId == 0) return;
    const int ptn = CheckBox1->isChecked() ? 3 : 2;
    (new TNYUKIN_Input2Form(this))->Main(0, cmId, kmId, ptn, day);
    ListReload();
    g->setFocus();
    GridFocused = true;
    if (row < g->RowCount()) g->SetRow(row);
}

}  // namespace dovra
