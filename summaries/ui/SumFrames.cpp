#include "summaries/ui/SumFrames.h"

#include "core/ui/ScreenFit.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"

#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/ShellPort.h"
#include "platform/DateTime.h"
#include "platform/ui/Colors.h"
#include "summaries/ui/SumChartView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace dovra {

namespace {

QLabel* makeTotalLabel(TSumFrame* f, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, f);
    l->setObjectName(QLatin1String(name));
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
    f->ConditionLayout()->insertSpacing(f->ConditionLayout()->count() - 1, 24);
    f->ConditionLayout()->insertWidget(f->ConditionLayout()->count() - 1, l);
    return l;
}

QStringList rankNames(SumRankKind k) {
    const QString p = k == SumRankKind::Seikyu ? QStringLiteral("SEI_SEIKYUYM_ComboBox")
                                               : QStringLiteral("SHR_SHIHARAIYM_ComboBox");
    return {p + "1", p + "2", p + "3", p + "4"};
}

TSumFrame::SumOptions rankOptions(SumRankKind k) {
    TSumFrame::SumOptions o;
    o.heading = SumRankTitle(k);
    o.columns = SumRankColumns(k);
    o.noDataCol = kRankColName;
    o.periodCaption = SumRankPeriodCaption(k);
    o.periodNames = rankNames(k);
    o.zoom = k == SumRankKind::Seikyu;  // the payment ranking is not scaled
    o.chart = true;
    o.gridWidth = 457;
    return o;
}

TSumFrame::SumOptions goodsOptionsSumFrames(SumGoodsKind k) {
    TSumFrame::SumOptions o;
    o.heading = SumGoodsTitle(k);
    o.columns = SumGoodsColumns(k);
    o.noDataCol = kSumGoodsColName;
    o.period = TSumFrame::Period::Dates;
    o.periodCaption = SumGoodsDateCaption(k);
    o.periodNames = {QStringLiteral("Date_MaskEdit1"), QStringLiteral("Date_MaskEdit2")};
    o.zoom = k == SumGoodsKind::Sales;  // payments by goods are not scaled
    o.drawing = TSumFrame::Drawing::Lines;
    o.separatorCol = kSumGoodsColGroup;
    o.headingHeight = 40;
    return o;
}

// A pick through the screen table: nothing while the picker is not registered.
bool pickThroughRegistry(QWidget* from, const QString& pickerId, int& id, QString& name) {
    bool* ok = pickerId == QLatin1String("Cust")     ? &Kensaku_CM_OK
               : pickerId == QLatin1String("Kouji")  ? &Kensaku_KM_OK
                                                     : &Kensaku_SM_OK;
    auto* dlg = qobject_cast<TListPickerDialog*>(Picker(pickerId, from->window()));
    if (!dlg) return false;
    // The worker picker also serves multiple picks: here it picks one.
    if (auto* sm = qobject_cast<TMaster_Supplier_KensakuForm*>(dlg)) sm->SetPickMode(QStringLiteral("only"));
    *ok = false;
    dlg->exec();
    if (!*ok) return false;
    return dlg->PickedRow(id, name);
}

}  // namespace

// ---- rankings ----------------------------------------------------------------------

TFRM_WK_Sum_RankFrame::TFRM_WK_Sum_RankFrame(SumRankKind kind, QWidget* owner)
    : TSumFrame(rankOptions(kind), owner), Kind(kind) {
    setObjectName(kind == SumRankKind::Seikyu ? "FRM_WK_Sum_SeikyuRankFrame" : "FRM_WK_Sum_ShiharaiRankFrame");
    Label_TTLKIN = makeTotalLabel(this, "Label_TTLKIN", SumRankTotalCaption(kind));
    // The reload hands the pie the focus, but no key acts on it: no Tab stop
    // (where the focus would vanish between the period and the grid).
    Chart1->setFocusPolicy(Qt::ClickFocus);
}

void TFRM_WK_Sum_RankFrame::InitFrame() { SetMonthTexts(SumDefaultMonthTexts(DateTime::today(), 0)); }

void TFRM_WK_Sum_RankFrame::LoadSummary() {
    Result = SumRankLoad(Kind, MonthTexts());
    ShowPeriodReason(Result.period.reason, Result.period.field);
    ShowRows(Result.gridRows(), Result.hasData);
    Label_TTLKIN->setText(Result.totalLine);
    Chart1->Fill(Result.pie);
    if (Result.hasData) ShowHint(Result.statusText);
    GridFocused = false;
}

void TFRM_WK_Sum_RankFrame::ClearFigures() {
    Result = SumRankResult{};
    Result.kind = Kind;
    Label_TTLKIN->setText(SumRankTotalCaption(Kind));
    TSumFrame::ClearFigures();
}

void TFRM_WK_Sum_RankFrame::AfterReload() { FocusForLoad(Chart1); }

QString TFRM_WK_Sum_RankFrame::CsvFileName() const { return SumRankCsvName(Kind, Result.period.texts); }

// ---- goods ---------------------------------------------------------------------------

TFRM_WK_Sum_GoodsFrame::TFRM_WK_Sum_GoodsFrame(SumGoodsKind kind, QWidget* owner)
    : TSumFrame(goodsOptionsSumFrames(kind), owner), Kind(kind) {
    setObjectName(kind == SumGoodsKind::Sales ? "FRM_WK_Sum_GoodsRankFrame" : "FRM_WK_Sum_MeisaiSyukeiFrame");
    Kensaku_Panel->setObjectName("Keizoku_Panel");  // the list's own panel, unused here
    TWrapRowLayout* cl = ConditionLayout();
    QWidget* line = cl->parentWidget();
    auto insert = [cl](QWidget* w) { cl->insertWidget(cl->count() - 1, w); };

    CheckBox_Group = new QCheckBox(kSumGoodsGroupCaption, line);
    CheckBox_Group->setObjectName("CheckBox_Group");
    ShellInstallStatusHint(CheckBox_Group, SumGoodsGroupHint(kind));
    insert(CheckBox_Group);
    KensakuAdd_Btn = new QToolButton(line);
    KensakuAdd_Btn->setObjectName("KensakuAdd_Btn");
    KensakuAdd_Btn->setText(kSumGoodsAddCondition);
    insert(KensakuAdd_Btn);

    Goods_KensakuPanel = new QFrame(line);
    Goods_KensakuPanel->setObjectName("Kensaku_Panel");
    auto* kl = new QHBoxLayout(Goods_KensakuPanel);
    kl->setContentsMargins(6, 0, 0, 0);
    KensakuItem1_ComboBox = new QComboBox(Goods_KensakuPanel);
    KensakuItem1_ComboBox->setObjectName("KensakuItem1_ComboBox");
    KensakuItem1_ComboBox->addItems(SumGoodsSearchItems(kind));
    NAME_Edit = new QLineEdit(Goods_KensakuPanel);
    NAME_Edit->setObjectName("NAME_Edit");
    NAME_Edit->setReadOnly(true);
    NAME_Edit->setFocusPolicy(Qt::ClickFocus);
    NAME_Edit->setFixedWidth(220);
    KM_plButton = new QToolButton(Goods_KensakuPanel);
    KM_plButton->setObjectName("KM_plButton");
    KM_plButton->setText(QStringLiteral("･･･"));
    plButton2 = new QToolButton(Goods_KensakuPanel);
    plButton2->setObjectName("plButton2");
    plButton2->setText(QStringLiteral("クリア"));
    kl->addWidget(KensakuItem1_ComboBox);
    kl->addWidget(NAME_Edit);
    kl->addWidget(KM_plButton);
    kl->addWidget(plButton2);
    insert(Goods_KensakuPanel);

    connect(CheckBox_Group, &QCheckBox::clicked, this, &TFRM_WK_Sum_GoodsFrame::CheckBox_GroupClick);
    connect(KensakuAdd_Btn, &QToolButton::clicked, this, &TFRM_WK_Sum_GoodsFrame::KensakuAdd_BtnClick);
    connect(KensakuItem1_ComboBox, &QComboBox::currentIndexChanged, this,
            &TFRM_WK_Sum_GoodsFrame::KensakuItem1_ComboBoxChange);
    connect(KM_plButton, &QToolButton::clicked, this, &TFRM_WK_Sum_GoodsFrame::KM_plButtonClick);
    connect(plButton2, &QToolButton::clicked, this, &TFRM_WK_Sum_GoodsFrame::plButton2Click);
    InstallHint(KensakuAdd_Btn, kSumGoodsAddHint);
}

void TFRM_WK_Sum_GoodsFrame::InitFrame() {
    QString from, to;
    SumDefaultDateTexts(DateTime::today(), from, to);
    Date_MaskEdit1->setText(from);
    Date_MaskEdit2->setText(to);
    CheckBox_Group->setChecked(false);
    Goods_KensakuPanel->hide();
    KensakuAdd_Btn->setText(kSumGoodsAddCondition);
    KensakuItem1_ComboBox->setCurrentIndex(-1);
    NAME_Edit->clear();
    Filter = {};
}

void TFRM_WK_Sum_GoodsFrame::LoadSummary() {
    // Every goods item is listed with its sums, so the whole period is read
    // before the first row is known; the first screenful's rows come first
    // from their own lines and are painted while the rest is read (none
    // while the grid is not on the screen).
    TFirstScreenful early(SStringGrid, -1);
    SumGoodsResult r = SumGoodsLoad(Kind, Date_MaskEdit1->text(), Date_MaskEdit2->text(),
                                    CheckBox_Group->isChecked(), Filter,
                                    SStringGrid->isVisible() ? SStringGrid->VisibleRowCount() + 1 : 0,
                                    [this, &early](const QList<SumGoodsRow>& first) {
                                        FillGrid(SumGoodsCells(first));
                                        early.Offer(int(first.size()));
                                    });
    ShowPeriodReason(r.period.reason, r.period.field);
    if (!r.period.ok) return;  // the grid keeps what it shows
    Result = r;
    resultSearchName_ = NAME_Edit->text();
    ShowRows(Result.gridRows(), true);  // the goods frames export at any time
    if (!Result.groupMode) CheckBox_Group->setEnabled(!Result.noData);
    ShowHint(Result.statusText);
    if (!Initialising) FocusForLoad(KensakuAdd_Btn);
}

void TFRM_WK_Sum_GoodsFrame::ClearFigures() {
    Result = SumGoodsResult{};
    resultSearchName_.clear();
    TSumFrame::ClearFigures();
}

void TFRM_WK_Sum_GoodsFrame::FirstFocus() {
    Date_MaskEdit1->setFocus();
    Date_MaskEdit1->setSelection(1, -1);
}

// The period of the figures shown: a load its dates refused left them in
// the grid, and the file holds them. The search name while the name box
// shows the one they were read with.
QString TFRM_WK_Sum_GoodsFrame::CsvFileName() const {
    const QString shown = NAME_Edit->text();
    return SumGoodsCsvName(Kind, Result.period.fromText, Result.period.toText,
                           shown == resultSearchName_ ? shown : QString());
}

bool TFRM_WK_Sum_GoodsFrame::eventFilter(QObject* o, QEvent* e) {
    const bool handled = TSumFrame::eventFilter(o, e);
    if (e->type() == QEvent::Leave &&
        (o == SStringGrid->viewport() || o == CSV_SpeedButton || o == Reload_SpeedButton))
        ShowHint(Result.statusText);
    return handled;
}

void TFRM_WK_Sum_GoodsFrame::CheckBox_GroupClick() {
    if (!Initialising) RunConditionReload([this] { Load(2, QString()); });
}

void TFRM_WK_Sum_GoodsFrame::KensakuAdd_BtnClick() {
    if (Goods_KensakuPanel->isVisible()) {
        KensakuAdd_Btn->setText(kSumGoodsAddCondition);
        InstallHint(KensakuAdd_Btn, kSumGoodsAddHint);
        plButton2Click();
        Goods_KensakuPanel->hide();
    } else {
        KensakuAdd_Btn->setText(kSumGoodsRemoveCondition);
        InstallHint(KensakuAdd_Btn, kSumGoodsRemoveHint);
        Goods_KensakuPanel->show();
        NAME_Edit->setFocus();
    }
}

void TFRM_WK_Sum_GoodsFrame::clearFilter() {
    Filter = {};
    NAME_Edit->clear();
}

// Sales: a new search item empties the name box only; the filter in force
// stays until the next pick or "クリア". Payments: it drops the filter of the
// old item and reloads when there was one.
void TFRM_WK_Sum_GoodsFrame::KensakuItem1_ComboBoxChange() {
    if (Initialising) return;
    if (Kind == SumGoodsKind::Sales) {
        NAME_Edit->clear();
        return;
    }
    const bool had = Filter.partnerId || Filter.kmId || Filter.koujiKbn;
    clearFilter();
    if (had) RunConditionReload([this] { Load(2, QString()); });
}

void TFRM_WK_Sum_GoodsFrame::KM_plButtonClick() {
    const int item = KensakuItem1_ComboBox->currentIndex();
    if (item < 0) {
        ShowMsgBox(kSumGoodsPickItemFirst);
        KensakuItem1_ComboBox->setFocus();
        return;
    }
    if (item == 2) {
        QString caption;
        const int code = (new TY_KoujiKbn_SelectForm(this))->KoujiKbnGet(caption);
        if (code <= 0) return;  // closed without a choice: the filter stays
        Filter = {0, 0, code};
        NAME_Edit->setText(caption);
        Load(2, QString());
        return;
    }
    const QString pickerId = item == 1 ? QStringLiteral("Kouji")
                             : Kind == SumGoodsKind::Sales ? QStringLiteral("Cust")
                                                           : QStringLiteral("Supplier");
    int id = 0;
    QString name;
    const bool picked = pickThroughRegistry(this, pickerId, id, name);
    if (!picked || id <= 0) return;  // cancelled: the filter and its name stay
    Filter = item == 1 ? SumGoodsFilter{0, id, 0} : SumGoodsFilter{id, 0, 0};
    NAME_Edit->setText(name);
    Load(2, QString());
}

void TFRM_WK_Sum_GoodsFrame::plButton2Click() {
    const bool was = Initialising;
    Initialising = true;
    KensakuItem1_ComboBox->setCurrentIndex(-1);
    Initialising = was;
    clearFilter();
    Load(2, QString());
}

// ---- category dialog ---------------------------------------------------------------------

TY_KoujiKbn_SelectForm::TY_KoujiKbn_SelectForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("Y_KoujiKbn_SelectForm");
    setWindowTitle(QStringLiteral("工事の区分選択"));
    resize(347, 251);
    auto* root = new QVBoxLayout(this);
    auto* strip = new QFrame(this);
    strip->setStyleSheet(QStringLiteral("background: %1; color: white;").arg(BgrColor(kSumColTitleBar).name()));
    auto* sl = new QHBoxLayout(strip);
    sl->addWidget(new QLabel(QStringLiteral("工事の区分選択"), strip));
    sl->addStretch(1);
    SpeedButton1 = new QToolButton(strip);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText(QStringLiteral("取込"));
    sl->addWidget(SpeedButton1);
    root->addWidget(strip);
    auto* grid = new QGridLayout();
    for (const SumKoujiKbn& k : SumKoujiKbnList()) {
        auto* rb = new QRadioButton(k.caption, this);
        rb->setObjectName(QStringLiteral("RadioButton%1").arg(k.code));
        rb->setVisible(k.shown);
        RadioButtons << rb;
        // 5 to 8 in the left column, 1 to 4 in the right one.
        const bool left = k.code >= 5;
        grid->addWidget(rb, left ? k.code - 5 : k.code - 1, left ? 0 : 1);
    }
    root->addLayout(grid);
    root->addStretch(1);
    connect(SpeedButton1, &QToolButton::clicked, this, &TY_KoujiKbn_SelectForm::SpeedButton1Click);
    PlaceAtMainWindowCorner(this);
    RadioButtons.value(4)->setChecked(true);  // "民間"
}

void TY_KoujiKbn_SelectForm::SpeedButton1Click() {
    for (int i = 0; i < RadioButtons.size(); ++i) {
        if (RadioButtons[i]->isChecked()) {
            code_ = i + 1;
            caption_ = RadioButtons[i]->text();
            break;
        }
    }
    accept();
}

int TY_KoujiKbn_SelectForm::KoujiKbnGet(QString& pStr) {
    code_ = 0;
    caption_.clear();
    pStr.clear();
    exec();
    pStr = caption_;
    return code_;
}

// ---- trend -------------------------------------------------------------------------------

namespace {
TSumFrame::SumOptions trendOptions() {
    TSumFrame::SumOptions o;
    o.heading = kSumTrendTitle;
    o.columns = SumTrendColumns();
    o.noDataCol = kTrendColMonth;
    o.periodCaption = QStringLiteral("期間");
    o.periodNames = {QStringLiteral("FromYM_ComboBox1"), QStringLiteral("FromYM_ComboBox2"),
                     QStringLiteral("ToYM_ComboBox1"), QStringLiteral("ToYM_ComboBox2")};
    o.chart = true;
    o.gridWidth = 492;
    return o;
}
}  // namespace

TFRM_WK_Sum_GRAPH01Frame::TFRM_WK_Sum_GRAPH01Frame(QWidget* owner) : TSumFrame(trendOptions(), owner) {
    setObjectName("FRM_WK_Sum_GRAPH01Frame");
    Label_SEIKIN = makeTotalLabel(this, "Label_SEIKIN", kSumTrendTotalCaption);
    // Legend strip at the top right, at the end of the heading line: the
    // invoice bar's colour and its caption. Not after the total, whose text
    // would move it.
    auto* swatch = new QLabel(this);
    swatch->setObjectName("Legend_Bar");
    swatch->setFixedSize(24, 12);
    swatch->setStyleSheet(QStringLiteral("background: %1;").arg(BgrColor(kSumColTrendLegend).name()));
    auto* caption = new QLabel(QStringLiteral("請求金"), this);
    caption->setObjectName("Legend_Label");
    headingLayout_->addWidget(swatch);
    headingLayout_->addWidget(caption);
    // The chart only shows: no mouse or keyboard input.
    Chart1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Chart1->setFocusPolicy(Qt::NoFocus);
}

void TFRM_WK_Sum_GRAPH01Frame::InitFrame() { SetMonthTexts(SumDefaultMonthTexts(DateTime::today(), 6)); }

void TFRM_WK_Sum_GRAPH01Frame::LoadSummary() {
    Result = SumTrendLoad(MonthTexts());
    ShowPeriodReason(Result.period.reason, Result.period.field);
    FillGrid(Result.gridRows());
    if (Result.gridRows().isEmpty()) SStringGrid->SetCells(kTrendColMonth, 1, QString());  // no months: no text
    HasData = Result.hasData;
    Label_SEIKIN->setText(Result.period.ok ? Result.totalLine : kSumTrendTotalCaption);
    Chart1->Fill(Result.chart);
}

void TFRM_WK_Sum_GRAPH01Frame::AfterLoad() {
    if (!Result.period.ok && Result.period.asMessage && !Initialising) ShowMsgBox(Result.period.reason);
}

void TFRM_WK_Sum_GRAPH01Frame::ClearFigures() {
    Result = SumTrendResult{};
    Label_SEIKIN->setText(kSumTrendTotalCaption);
    TSumFrame::ClearFigures();
}

QString TFRM_WK_Sum_GRAPH01Frame::CsvFileName() const { return SumTrendCsvName(Result.period.texts); }

// ---- sales by billing customer ------------------------------------------------------------

namespace {
TSumFrame::SumOptions custOptionsSumFrames() {
    TSumFrame::SumOptions o;
    o.heading = kSumCustTitle;
    o.columns = SumCustColumns();
    o.noDataCol = kCustSumColName;
    o.periodCaption = QStringLiteral("請求年月");
    o.periodNames = {QStringLiteral("From_SeikyuYM_ComboBox1"), QStringLiteral("From_SeikyuYM_ComboBox2"),
                     QStringLiteral("To_SeikyuYM_ComboBox1"), QStringLiteral("To_SeikyuYM_ComboBox2")};
    o.drawing = TSumFrame::Drawing::Lines;
    o.separatorCol = kCustSumColName;
    return o;
}
}  // namespace

TFRM_WK_Sum_KikanSyukeiFrame::TFRM_WK_Sum_KikanSyukeiFrame(QWidget* owner) : TSumFrame(custOptionsSumFrames(), owner) {
    setObjectName("FRM_WK_Sum_KikanSyukeiFrame");
    for (QComboBox* b : {FromYear_ComboBox, FromMonth_ComboBox, ToYear_ComboBox, ToMonth_ComboBox})
        b->setCompleter(nullptr);
}

void TFRM_WK_Sum_KikanSyukeiFrame::InitFrame() { SetMonthTexts(SumDefaultMonthTexts(DateTime::today(), 0)); }

void TFRM_WK_Sum_KikanSyukeiFrame::LoadSummary() {
    Result = SumCustLoad(MonthTexts());
    ShowPeriodReason(Result.period.reason, Result.period.field);
    ShowRows(Result.gridRows(), Result.hasData);
    ShowHint(QString());
    if (!Initialising) FocusForLoad(FromYear_ComboBox);
}

void TFRM_WK_Sum_KikanSyukeiFrame::ClearFigures() {
    Result = SumCustResult{};
    TSumFrame::ClearFigures();
}

void TFRM_WK_Sum_KikanSyukeiFrame::AfterReload() { FocusForLoad(FromYear_ComboBox); }

void TFRM_WK_Sum_KikanSyukeiFrame::FirstFocus() {
    FromYear_ComboBox->setFocus();
    if (QLineEdit* e = FromYear_ComboBox->lineEdit()) e->selectAll();
}

QString TFRM_WK_Sum_KikanSyukeiFrame::CsvFileName() const { return SumCustCsvName(Result.period.texts); }

}  // namespace dovra
