#include "ledgers/ui/LedgerPages.h"

#include "core/ui/Y_OnePointHelp.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WholeCharLimit.h"
#include "ledgers/ui/LedgerPageParts.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/VTFunc.h"
#include "core/X_CSV_DOWN.h"
#include "core/dtSystem_Info.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/TListFrame.h"
#include "core/ui/VTFuncUI.h"
#include "ledgers/LedgerAmounts.h"
#include "ledgers/dtMaster_Supplier.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include "core/UBRA_DataControl.h"
#include "printing/ui/LedgerAmountPrints.h"
#include "printing/ui/TplPrevForm1.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dovra {

namespace pageparts {

const QColor kTitleBg(91, 157, 98);
const QColor kSelected(255, 206, 157);
const QColor kEditCell(252, 232, 209);
const QColor kTotalBg(206, 227, 208);
const QString kAll = QStringLiteral("全て");

PageSaveDialogHook& saveHook() {
    static PageSaveDialogHook h;
    return h;
}

QString AskCsvPath(QWidget* owner, const QString& defName) {
    if (saveHook()) return saveHook()(defName);
    return TListFrame::CsvSaveDialog(owner, defName);
}

// Writes columns `cols` of every row of the grid (title and totals included).
void GridCsv(QWidget* owner, const TStringGrid* g, const QList<int>& cols, const QString& defName) {
    const QString path = AskCsvPath(owner, defName);
    if (path.isEmpty()) return;
    CsvResult res;
    try {
        res = CSV_Write([g](int c, int r) { return g->Cells(c, r); }, g->RowCount(), cols, QLatin1Char(','), path);
    } catch (const CsvWriteError& e) {
        ShowMsgBox(e.message);
        return;
    }
    ShowCsvWritten(res);
}

QToolButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

TStringGrid* AmountGrid(const char* name, QWidget* parent) {
    auto* g = new TStringGrid(parent);
    g->setObjectName(name);
    g->SetRowSelect(true);
    InstallGridColumnZoom(g);
    return g;
}

QComboBox* YearCombo(const char* name, QWidget* parent, int width) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->setFixedWidth(width);
    return c;
}

// The four period boxes in a row, "年" "月" "～" between them.
QHBoxLayout* PeriodRow(QWidget* p, QComboBox*& fy, QComboBox*& fm, QComboBox*& ty, QComboBox*& tm,
                       const QString& caption) {
    auto* h = new QHBoxLayout;
    fy = YearCombo("From_YM_ComboBox1", p, 70);
    fm = YearCombo("From_YM_ComboBox2", p, 50);
    ty = YearCombo("To_YM_ComboBox1", p, 70);
    tm = YearCombo("To_YM_ComboBox2", p, 50);
    fy->lineEdit()->setMaxLength(4);
    ty->lineEdit()->setMaxLength(4);
    fm->lineEdit()->setMaxLength(2);
    tm->lineEdit()->setMaxLength(2);
    for (int m = 1; m <= 12; ++m) {
        fm->addItem(QString::number(m));
        tm->addItem(QString::number(m));
    }
    if (!caption.isEmpty()) h->addWidget(new QLabel(caption, p));
    h->addWidget(fy);
    h->addWidget(new QLabel(QStringLiteral("年"), p));
    h->addWidget(fm);
    h->addWidget(new QLabel(QStringLiteral("月 ～"), p));
    h->addWidget(ty);
    h->addWidget(new QLabel(QStringLiteral("年"), p));
    h->addWidget(tm);
    h->addWidget(new QLabel(QStringLiteral("月"), p));
    return h;
}

void FillYears(QComboBox* c) {
    c->clear();
    c->addItems(YearListGet(dtSystem_Info.SI_INSERT_YMD, DateTime::today()));
}

void SetYM(QComboBox* y, QComboBox* m, const QString& ym) {
    SetComboText(y, ym.left(4));
    SetComboText(m, ym.mid(4, 2));
}

void StartPeriod(QComboBox* fy, QComboBox* fm, QComboBox* ty, QComboBox* tm, const QString& from, const QString& to) {
    FillYears(fy);
    FillYears(ty);
    SetYM(fy, fm, from);
    SetYM(ty, tm, to);
}

bool PeriodOf(const QComboBox* fy, const QComboBox* fm, const QComboBox* ty, const QComboBox* tm, QString& from,
              QString& to) {
    return AmountPeriodCheck(fy->currentText(), fm->currentText(), ty->currentText(), tm->currentText(), from, to);
}

QString TodayYM() {
    const QString d = SafeDateToStr(DateTime::today());
    return d.left(4) + d.mid(5, 2);
}

void PaintCell(TStringGrid* g, QPainter* p, const QRect& rect, int col, int row, unsigned state, const QColor& bg,
               Qt::Alignment align, bool number) {
    const bool title = row == 0;
    QColor fill = title ? kTitleBg : bg;
    if (!title && (state & gdSelected)) fill = kSelected;
    p->fillRect(rect, fill);
    p->setPen(title ? QColor(Qt::white) : QColor(Qt::black));
    QString text = g->Cells(col, row);
    if (!title && number && !text.isEmpty()) text = FormatNumStr(text, 9);
    const Qt::Alignment a = title ? Qt::AlignHCenter : align;
    const QRect tr = (a & Qt::AlignHCenter) ? rect : rect.adjusted(4, 0, -4, 0);
    DrawCellText(p, tr, int(a) | Qt::AlignVCenter, text);
}

void SetupGrid(TStringGrid* g, const QStringList& titles, const QList<int>& widths, int fixedCols) {
    g->BeginUpdate();
    g->SetColCount(int(titles.size()));
    g->SetFixedRows(1);
    g->SetFixedCols(fixedCols);
    g->SetRowCount(2);
    g->ClearRow(1);
    for (int c = 0; c < titles.size(); ++c) {
        g->SetCells(c, 0, titles[c]);
        g->SetColWidths(c, widths.value(c));
    }
    g->SetDefaultRowHeight(20);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);  // titles centred
    ZoomGrid(g);
    g->EndUpdate();
    g->SetWheelOneLine(true);
}

void FillRows(TStringGrid* g, const QList<QStringList>& rows) {
    g->BeginUpdate();
    g->SetRowCount(std::max(2, int(rows.size()) + 1));
    g->ClearRow(1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < g->ColCount() && c < rows[r].size(); ++c) g->SetCells(c, r + 1, rows[r][c]);
    g->EndUpdate();
}

}  // namespace pageparts

using namespace pageparts;

PageSaveDialogHook SetPageSaveDialogHook(PageSaveDialogHook hook) {
    PageSaveDialogHook prev = saveHook();
    saveHook() = std::move(hook);
    return prev;
}

// ---- the price page -------------------------------------------------------------------

TTankaPage::TTankaPage(TankaPartner partner, QWidget* parent) : QWidget(parent), partner_(partner) {
    const bool cust = partner == TankaPartner::Cust;
    const bool kouji = partner == TankaPartner::Kouji;
    setObjectName(cust ? "TabSheet2_Cust" : kouji ? "TabSheet2_Kouji" : "TabSheet2_Supplier");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 8, 12, 8);
    NameLabel = new QLabel(this);
    NameLabel->setObjectName(cust ? "NameLabel2" : "NameLabel1");
    QFont nf = NameLabel->font();
    nf.setBold(true);
    NameLabel->setFont(nf);
    auto* head = new QHBoxLayout;
    head->addWidget(NameLabel, 1);
    if (cust || kouji) {
        Help_Btn = new QToolButton(this);
        Help_Btn->setObjectName(cust ? "SpeedButton13" : "SpeedButton12");
        Help_Btn->setText(QStringLiteral("？ ワンポイント"));
        Help_Btn->setFocusPolicy(Qt::NoFocus);
        head->addWidget(Help_Btn);
        const QString page = cust ? QStringLiteral("Resource_4MasterCust_Tanka") : QStringLiteral("Resource_4MasterKouji_Tanka");
        const int haba = cust ? 1 : 2;
        connect(Help_Btn, &QToolButton::clicked, this, [page, haba] {
            if (Y_OnePointHelpForm) Y_OnePointHelpForm->Execute(page, haba);
        });
    }
    v->addLayout(head);

    auto* filter = new QHBoxLayout;
    KensakuItem_ComboBox = new QComboBox(this);
    KensakuItem_ComboBox->setObjectName("KensakuItem_ComboBox");
    KensakuItem_ComboBox->addItems({QStringLiteral("分類"), QStringLiteral("グループ")});
    KensakuWord_Edit = new QComboBox(this);
    KensakuWord_Edit->setObjectName("KensakuWord_Edit");
    KensakuWord_Edit->setMinimumWidth(220);
    KensakuAdd_Btn = Button(QStringLiteral("＋単価入力補助"), "KensakuAdd_Btn", this);
    filter->addWidget(KensakuItem_ComboBox);
    filter->addWidget(KensakuWord_Edit);
    filter->addStretch(1);
    filter->addWidget(KensakuAdd_Btn);
    v->addLayout(filter);

    Panel_hojo = new QFrame(this);
    Panel_hojo->setObjectName(cust ? "Panel2" : "Panel_hojo");
    Panel_hojo->setFrameShape(QFrame::StyledPanel);
    auto* hh = new QHBoxLayout(Panel_hojo);
    if (kouji) {
        CustSet_Btn = Button(QStringLiteral("請求先単価セット"), "SpeedButton10", Panel_hojo);
        StdSet_Btn = Button(QStringLiteral("標準単価セット"), "SpeedButton11", Panel_hojo);
        CustSet_Btn->installEventFilter(this);
        StdSet_Btn->installEventFilter(this);
        hh->addWidget(CustSet_Btn);
        hh->addWidget(StdSet_Btn);
        connect(CustSet_Btn, &QToolButton::clicked, this, &TTankaPage::SetCustPrices);
        connect(StdSet_Btn, &QToolButton::clicked, this, &TTankaPage::SetStdAll);
    } else if (cust) {
        StdSet_Btn = Button(QStringLiteral("標準単価セット"), "SpeedButton12", Panel_hojo);
        StdSet_Btn->setToolTip(QStringLiteral("全ての品名に対して実行します。"));
        StdSet_Btn->installEventFilter(this);
        hh->addWidget(StdSet_Btn);
        connect(StdSet_Btn, &QToolButton::clicked, this, &TTankaPage::SetStdAll);
    } else {
        Copy_Btn = Button(QStringLiteral("他の作業者単価を流用"), "SpeedButton9", Panel_hojo);
        Kakeme_Edit = new QLineEdit(Panel_hojo);
        Kakeme_Edit->setObjectName("Kakeme_Edit");
        Kakeme_Edit->setFixedWidth(60);
        Kakeme_Edit->setMaxLength(6);
        SetFigureField(Kakeme_Edit);
        Rate_Btn = Button(QStringLiteral("実行"), "SpeedButton5", Panel_hojo);
        Rate_Btn->setToolTip(QStringLiteral("全ての品名に対して実行します。"));
        hh->addWidget(Copy_Btn);
        hh->addSpacing(20);
        hh->addWidget(new QLabel(QStringLiteral("標準単価の"), Panel_hojo));
        hh->addWidget(Kakeme_Edit);
        hh->addWidget(new QLabel(QStringLiteral("％をセット"), Panel_hojo));
        hh->addWidget(Rate_Btn);
        connect(Rate_Btn, &QToolButton::clicked, this, &TTankaPage::ApplyRate);
        connect(Copy_Btn, &QToolButton::clicked, this, [this] { CopyFrom(); });
    }
    hh->addStretch(1);
    Panel_hojo->hide();
    v->addWidget(Panel_hojo);
    connect(KensakuAdd_Btn, &QToolButton::clicked, this, [this] {
        const bool open = !Panel_hojo->isVisible();
        Panel_hojo->setVisible(open);
        KensakuAdd_Btn->setText(open ? QStringLiteral("－単価入力補助") : QStringLiteral("＋単価入力補助"));
    });

    StringGrid1 = new TStringGrid(this);
    StringGrid1->setObjectName("StringGrid1");
    v->addWidget(StringGrid1, 1);
    StringGrid1->SetColMaxLength(PriceCol(), 9, TStringGrid::Separators::NotCounted);
    StringGrid1->SetEditorColor(kEditCell);
    // Only the price is typed into; Tab goes down the prices.
    for (int c = 0; c < PriceCol(); ++c) StringGrid1->SetColReadOnly(c, true);
    StringGrid1->SetTabMovesDown(true);
    StringGrid1->SetDrawCellHook([this](QPainter* p, const QRect& rect, int col, int row, unsigned state) {
        const bool title = row == 0;
        QColor bg = title ? kTitleBg : (col < PriceCol() ? palette().color(QPalette::Button) : QColor(Qt::white));
        if (!title && (state & gdSelected) && col == StringGrid1->Col()) bg = kEditCell;
        p->fillRect(rect, bg);
        p->setPen(title ? QColor(Qt::white) : QColor(Qt::black));
        QString text = StringGrid1->Cells(col, row);
        Qt::Alignment a = Qt::AlignLeft;
        if (title || col == 0) a = Qt::AlignHCenter;
        if (!title && col >= 3) {
            a = Qt::AlignRight;
            text = FormatNumStr(text, 9);
        }
        const QRect tr = (a & Qt::AlignHCenter) ? rect : rect.adjusted(4, 0, -4, 0);
        DrawCellText(p, tr, int(a) | Qt::AlignVCenter, text);
        return true;
    });
    // Moving to a price rewrites the price of the row being left with at most
    // four decimals: that row shows the rounded price at once, not only once
    // it is selected again.
    connect(StringGrid1, &TStringGrid::currentCellMoved, this, [this](int col, int, int, int fromRow) {
        if (readOnly_ || fromRow < 1 || col != PriceCol()) return;
        const QString typed = StringGrid1->Cells(PriceCol(), fromRow);
        const QString tidy = LimitDecimals4(typed);
        if (tidy != typed) StringGrid1->SetCells(PriceCol(), fromRow, tidy);
    });
    // Numbers sort as numbers (code, standard price, price); names as text.
    connect(StringGrid1, &TStringGrid::titleClicked, this, [this](int col) {
        SyncFromGrid();
        static bool asc = true;
        auto key = [col](const TankaRow& r) -> QString {
            switch (col) {
            case 1: return r.groupText;
            case 2: return r.gmName;
            default: return {};
            }
        };
        auto num = [col](const TankaRow& r) {
            const QString& s = col == 0 ? r.gmCode : col == 3 ? r.stdPrice : r.price;
            return GridFigureToCurr(s, Currency());
        };
        std::stable_sort(rows_.begin(), rows_.end(), [&](const TankaRow& a, const TankaRow& b) {
            if (col == 1 || col == 2) return asc ? key(a) < key(b) : key(b) < key(a);
            return asc ? num(a) < num(b) : num(b) < num(a);
        });
        asc = !asc;
        FillGrid();
    });
    connect(KensakuItem_ComboBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_) return;
        if (!Reload()) {
            filling_ = true;
            KensakuItem_ComboBox->setCurrentIndex(lastItem_);
            filling_ = false;
            return;
        }
        lastItem_ = i;
    });
    connect(KensakuWord_Edit, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_) return;
        if (!Reload()) {
            filling_ = true;
            KensakuWord_Edit->setCurrentIndex(lastWord_);
            filling_ = false;
            return;
        }
        lastWord_ = i;
    });
    AskDiscard = [] {
        return AskYesNo(QStringLiteral("入力した単価が保存されていません。\r\n入力内容を破棄して表示を切り替えますか？"),
                        true);
    };
    FillFilterItems();
}

void TTankaPage::FillFilterItems() {
    const bool was = filling_;
    filling_ = true;
    KensakuWord_Edit->clear();
    if (KensakuItem_ComboBox->currentIndex() <= 0) {
        const QStringList& items = TankaBunruiItems();
        for (int i = 0; i < items.size(); ++i) KensakuWord_Edit->addItem(items[i], i);
    } else {
        // The group ID travels as the item's data, never in its text.
        KensakuWord_Edit->addItem(kAll, -1);
        for (const auto& [id, name] : TankaGoodsGroups()) KensakuWord_Edit->addItem(name, id);
    }
    KensakuWord_Edit->setCurrentIndex(0);
    lastWord_ = 0;
    filling_ = was;
}

TankaFilter TTankaPage::Filter() const {
    TankaFilter f;
    f.kind = KensakuItem_ComboBox->currentIndex() == 1 ? TankaFilterKind::Group : TankaFilterKind::Bunrui;
    const int data = KensakuWord_Edit->currentData().toInt();
    if (f.kind == TankaFilterKind::Bunrui) f.bunrui = std::max(0, data);
    else f.groupId = KensakuWord_Edit->currentIndex() <= 0 ? -1 : data;
    return f;
}

void TTankaPage::Start(int ownerId, int priceFrom) {
    ownerId_ = ownerId;
    priceFrom_ = priceFrom;
    filling_ = true;
    KensakuItem_ComboBox->setCurrentIndex(0);
    lastItem_ = 0;
    filling_ = false;
    FillFilterItems();
    Panel_hojo->hide();
    KensakuAdd_Btn->setText(QStringLiteral("＋単価入力補助"));
    const bool cust = partner_ == TankaPartner::Cust;
    const bool kouji = partner_ == TankaPartner::Kouji;
    SetupGrid(StringGrid1,
              {QStringLiteral("コード"), QStringLiteral("分類"), QStringLiteral("品名"), QStringLiteral("標準単価"),
               cust    ? QStringLiteral("顧客別単価")
               : kouji ? QStringLiteral("工事別単価")
                       : QStringLiteral("支払先別単価")},
              cust    ? QList<int>{60, 160, 330, 110, 110}
              : kouji ? QList<int>{60, 200, 330, 100, 100}
                      : QList<int>{60, 100, 300, 80, 90},
              0);
    rows_ = TankaPageRead(partner_, ownerId_, priceFrom_, Filter());
    FillGrid();
    started_ = true;
}

bool TTankaPage::Reload() {
    SyncFromGrid();
    if (started_ && TankaRowsChanged(rows_) && !(AskDiscard && AskDiscard())) return false;
    if (sender() == KensakuItem_ComboBox) FillFilterItems();
    StringGrid1->SetCells(1, 0, KensakuItem_ComboBox->currentIndex() == 1 ? QStringLiteral("グループ")
                                                                         : QStringLiteral("分類"));
    try {
        rows_ = TankaPageRead(partner_, ownerId_, priceFrom_, Filter());
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return true;
    }
    FillGrid();
    return true;
}

void TTankaPage::FillGrid() {
    TStringGrid* g = StringGrid1;
    g->BeginUpdate();
    g->SetRowCount(std::max(2, int(rows_.size()) + 1));
    g->ClearRow(1);
    if (rows_.isEmpty()) g->SetCells(2, 1, QStringLiteral("データありません"));
    for (int i = 0; i < rows_.size(); ++i) {
        const TankaRow& r = rows_[i];
        g->SetCells(0, i + 1, r.gmCode);
        g->SetCells(1, i + 1, r.groupText);
        g->SetCells(2, i + 1, r.gmName);
        g->SetCells(3, i + 1, r.stdPrice);
        g->SetCells(4, i + 1, r.price);
    }
    g->EndUpdate();
    g->SetFixedCols(0);
    g->SetEditable(!readOnly_);
    // The price column is current, but the code and the name stay in sight:
    // no scroll to the current cell, not even when the page is shown later.
    const bool autoScroll = g->hasAutoScroll();
    g->setAutoScroll(false);
    g->SetCol(PriceCol());
    g->setAutoScroll(autoScroll);
    g->horizontalScrollBar()->setValue(0);
}

void TTankaPage::SyncFromGrid() {
    StringGrid1->CommitEditor();
    for (int i = 0; i < rows_.size() && i + 1 < StringGrid1->RowCount(); ++i)
        rows_[i].price = StringGrid1->Cells(PriceCol(), i + 1);
}

const QList<TankaRow>& TTankaPage::Rows() {
    SyncFromGrid();
    return rows_;
}

QList<TankaRow>& TTankaPage::MutableRows() {
    SyncFromGrid();
    return rows_;
}

void TTankaPage::SetTypedPrice(int i, const QString& text) { StringGrid1->SetCells(PriceCol(), i + 1, text); }

void TTankaPage::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    StringGrid1->SetEditable(!readOnly);
    KensakuAdd_Btn->setEnabled(!readOnly);
    Panel_hojo->setEnabled(!readOnly);
}

void TTankaPage::SetStdAll() {
    SyncFromGrid();
    TankaSetStandard(rows_);
    FillGrid();
}

void TTankaPage::SetCustPrices() {
    const auto [cmId, name] = BillingCustomer ? BillingCustomer() : std::pair<int, QString>{0, QString()};
    SyncFromGrid();
    bool anySet = false;
    try {
        anySet = cmId > 0 && TankaSetFromCust(rows_, cmId);
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return;
    }
    FillGrid();
    if (!anySet) ShowMsgBox(name + QStringLiteral("の単価は未設定です。"));
}

bool TTankaPage::eventFilter(QObject* o, QEvent* e) {
    const bool setButton = o == CustSet_Btn || o == StdSet_Btn;
    if (setButton && StatusHint && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
        QString text;
        if (e->type() == QEvent::Enter && o == StdSet_Btn) {
            text = QStringLiteral("標準単価をセットします。");
        } else if (e->type() == QEvent::Enter) {
            const auto [cmId, name] = BillingCustomer ? BillingCustomer() : std::pair<int, QString>{0, QString()};
            text = cmId > 0 ? name + QStringLiteral("の単価をセットします。") : QStringLiteral("請求先が未設定です。");
        }
        StatusHint(text);
    }
    return QWidget::eventFilter(o, e);
}

void TTankaPage::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The page is for typing prices: the price column takes the keys as
    // soon as the page is shown for editing.
    if (!e->spontaneous() && !readOnly_ && started_) StringGrid1->setFocus();
}

void TTankaPage::ApplyRate() {
    if (!Kakeme_Edit) return;
    SyncFromGrid();
    TankaApplyRate(rows_, Kakeme_Edit->text(), dtSystem_Info.SI_ROUNDING_URIAGE_IKBN);
    FillGrid();
}

void TTankaPage::CopyFrom(int pickedId) {
    if (pickedId <= 0) {
        auto* picker = dynamic_cast<TMaster_Supplier_KensakuForm*>(Picker(QStringLiteral("Supplier")));
        if (!picker) return;
        if (picker->isVisible()) {
            ShowMsgBox(QStringLiteral("支払先の検索中はこの機能を使用できません。"));
            return;
        }
        picker->Main(QStringLiteral("only"));
        if (!Kensaku_SM_OK) return;
        pickedId = dtMaster_Supplier.SM_ID;
    }
    SyncFromGrid();
    priceFrom_ = pickedId;
    try {
        rows_ = TankaPageRead(partner_, ownerId_, priceFrom_, Filter());
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return;
    }
    FillGrid();
}

bool TTankaPage::Save(int ownerId) {
    SyncFromGrid();
    ownerId_ = ownerId;
    const bool ok = TankaPageSave(partner_, ownerId, rows_);
    if (ok) priceFrom_ = ownerId;
    return ok;
}

// ---- customer sales page ------------------------------------------------------------------

TCustSalesPage::TCustSalesPage(QWidget* parent) : QWidget(parent) {
    setObjectName("TabSheet3_Cust");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 8, 12, 8);
    NameLabel2 = new QLabel(this);
    NameLabel2->setObjectName("NameLabel2");
    QFont nf = NameLabel2->font();
    nf.setBold(true);
    NameLabel2->setFont(nf);
    v->addWidget(NameLabel2);
    auto* top = PeriodRow(this, From_YM_ComboBox1, From_YM_ComboBox2, To_YM_ComboBox1, To_YM_ComboBox2,
                          QStringLiteral("請求年月"));
    top->addStretch(1);
    SpeedButton7 = Button(QStringLiteral("抽出"), "SpeedButton7", this);
    SpeedButton8 = Button(QStringLiteral("印刷"), "SpeedButton8", this);
    top->addWidget(SpeedButton7);
    top->addWidget(SpeedButton8);
    v->addLayout(top);

    auto* split = new QSplitter(Qt::Vertical, this);
    StringGrid2 = AmountGrid("StringGrid2", split);
    auto* lower = new QWidget(split);
    auto* lv = new QVBoxLayout(lower);
    lv->setContentsMargins(0, 4, 0, 0);
    auto* lh = new QHBoxLayout;
    lh->addWidget(new QLabel(QStringLiteral("＜　工事内訳　＞"), lower));
    Label_YM = new QLabel(lower);
    Label_YM->setObjectName("Label_YM");
    lh->addWidget(Label_YM);
    lh->addStretch(1);
    SpeedButton10 = Button(QStringLiteral("抽出"), "SpeedButton10", lower);
    SpeedButton9 = Button(QStringLiteral("印刷"), "SpeedButton9", lower);
    lh->addWidget(SpeedButton10);
    lh->addWidget(SpeedButton9);
    lv->addLayout(lh);
    StringGrid3 = AmountGrid("StringGrid3", lower);
    lv->addWidget(StringGrid3, 1);
    v->addWidget(split, 1);
    for (TStringGrid* g : {StringGrid2, StringGrid3}) {
        // The payment side (columns 4 to 8) in its own tones.
        for (int c = 4; c <= 8; ++c) g->SetColTitleColor(c, QColor(170, 96, 115));
        g->SetDrawCellHook([g](QPainter* p, const QRect& rect, int col, int row, unsigned state) {
            const bool total = g->Cells(kCsTitle, row) == kAmountTotalCaption;
            const bool cls = col >= 4 && col <= 8;
            QColor bg = total ? (cls ? QColor(255, 247, 251) : kTotalBg) : (cls ? QColor(255, 251, 252) : QColor(Qt::white));
            const bool number = col == 0 || (col >= 3 && col <= 9);
            Qt::Alignment a = number ? Qt::AlignRight : Qt::AlignHCenter;
            if (col == kCsTitle && g->objectName() == QLatin1String("StringGrid3")) a = Qt::AlignLeft;
            PaintCell(g, p, rect, col, row, state, bg, a, number);
            return true;
        });
    }
    // A read that fails (a sum past what an amount holds) leaves its grid
    // empty and says so, as the page's first read does.
    for (QComboBox* c : {From_YM_ComboBox1, From_YM_ComboBox2, To_YM_ComboBox1, To_YM_ComboBox2})
        connect(c, &QComboBox::currentTextChanged, this, [this] {
            if (!filling_) RunShowingGeneralError([this] { Read(); });
        });
    connect(StringGrid2, &TStringGrid::selectCell, this,
            [this](int, int row) { RunShowingGeneralError([this, row] { ShowBreakdown(row); }); });
    connect(SpeedButton7, &QToolButton::clicked, this, &TCustSalesPage::CsvMonths);
    connect(SpeedButton10, &QToolButton::clicked, this, &TCustSalesPage::CsvJobs);
    connect(SpeedButton8, &QToolButton::clicked, this, &TCustSalesPage::PrintMonths);
    connect(SpeedButton9, &QToolButton::clicked, this, &TCustSalesPage::PrintJobs);
}

void TCustSalesPage::InstallHints(const PageHintInstaller& install) {
    for (QToolButton* b : {SpeedButton7, SpeedButton10})
        install(b, QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"));
    for (QToolButton* b : {SpeedButton8, SpeedButton9}) install(b, QStringLiteral("表示中の一覧を印刷します。"));
    install(StringGrid2, QStringLiteral("行をクリックすると下段に工事ごとの内訳が表示されます。"));
    install(StringGrid3, QStringLiteral("工事名が***は顧客宛請求書で計上した売上です。"));
}

namespace {
const QStringList kCsTitles{QStringLiteral("支払明細金額"), QStringLiteral("工事ｺｰﾄﾞ"), QStringLiteral("年月"),
                            QStringLiteral("売上金額"),    QStringLiteral("材料費"),   QStringLiteral("労務費"),
                            QStringLiteral("外注費"),      QStringLiteral("経費"),     QStringLiteral("その他"),
                            QStringLiteral("粗利益"),      QStringLiteral("粗利率（%）")};
const QList<int> kCsWidths{0, 0, 300, 300, 0, 0, 0, 0, 0, 0, 0};
}  // namespace

void TCustSalesPage::Start(int cmId, const QString& name) {
    cmId_ = cmId;
    name_ = name;
    NameLabel2->setText(QStringLiteral("◆ ") + name);
    SetupGrid(StringGrid2, kCsTitles, kCsWidths, 2);
    QStringList t3 = kCsTitles;
    t3[kCsTitle] = QStringLiteral("工事名");
    SetupGrid(StringGrid3, t3, kCsWidths, 2);
    filling_ = true;
    QString from, to;
    CustSalesPeriodFromData(cmId, TodayYM(), from, to);
    StartPeriod(From_YM_ComboBox1, From_YM_ComboBox2, To_YM_ComboBox1, To_YM_ComboBox2, from, to);
    filling_ = false;
    started_ = true;
    Read();
}

void TCustSalesPage::Read() {
    // Both grids emptied first: a read that fails shows nothing of the
    // period before.
    FillRows(StringGrid2, {});
    FillRows(StringGrid3, {});
    Label_YM->clear();
    QString from, to;
    if (!PeriodOf(From_YM_ComboBox1, From_YM_ComboBox2, To_YM_ComboBox1, To_YM_ComboBox2, from, to)) return;
    FillRows(StringGrid2, CustSalesMonthRows(cmId_, from, to));
    StringGrid2->SetRow(1);
    ShowBreakdown(1);
}

void TCustSalesPage::ShowBreakdown(int row) {
    QStringList monthRow;
    for (int c = 0; c < StringGrid2->ColCount(); ++c) monthRow << StringGrid2->Cells(c, row);
    FillRows(StringGrid3, {});
    Label_YM->clear();
    const QList<QStringList> rows = row >= 1 ? CustSalesJobRows(cmId_, monthRow) : QList<QStringList>{};
    FillRows(StringGrid3, rows);
    Label_YM->setText(rows.isEmpty() ? QString() : monthRow[kCsTitle]);
}

void TCustSalesPage::CsvMonths() {
    GridCsv(this, StringGrid2, {2, 3}, QStringLiteral("顧客台帳_売上_") + CsvFileNamePart(name_) + QStringLiteral(".csv"));
}

void TCustSalesPage::CsvJobs() {
    if (Label_YM->text().isEmpty()) return;
    const QString ym = Label_YM->text().left(4) + Label_YM->text().mid(5, 2);
    GridCsv(this, StringGrid3, {2, 3}, QStringLiteral("顧客台帳_売上_工事内訳_") + ym + QStringLiteral(".csv"));
}

void TCustSalesPage::PrintMonths() {
    PrintCustSales(window(), name_,
                   {From_YM_ComboBox1->currentText(), From_YM_ComboBox2->currentText(), To_YM_ComboBox1->currentText(),
                    To_YM_ComboBox2->currentText()},
                   CaptureGridRows(StringGrid2));
}

void TCustSalesPage::PrintJobs() {
    if (Label_YM->text().isEmpty()) return;
    PrintCustJobSales(window(), name_, Label_YM->text(), CaptureGridRows(StringGrid3));
}

// ---- worker payments page -------------------------------------------------------------------

TSupplierPaymentsPage::TSupplierPaymentsPage(QWidget* parent) : QWidget(parent) {
    setObjectName("TabSheet3_Supplier");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 8, 12, 8);
    NameLabel2 = new QLabel(this);
    NameLabel2->setObjectName("NameLabel2");
    QFont nf = NameLabel2->font();
    nf.setBold(true);
    NameLabel2->setFont(nf);
    v->addWidget(NameLabel2);
    auto* top = PeriodRow(this, From_YM_ComboBox1, From_YM_ComboBox2, To_YM_ComboBox1, To_YM_ComboBox2,
                          QStringLiteral("支払年月"));
    top->addStretch(1);
    SpeedButton4 = Button(QStringLiteral("抽出"), "SpeedButton4", this);
    SpeedButton6 = Button(QStringLiteral("印刷"), "SpeedButton6", this);
    top->addWidget(SpeedButton4);
    top->addWidget(SpeedButton6);
    v->addLayout(top);
    StringGrid2 = AmountGrid("StringGrid2", this);
    v->addWidget(StringGrid2, 1);
    StringGrid2->SetDrawCellHook([g = StringGrid2](QPainter* p, const QRect& rect, int col, int row, unsigned state) {
        const bool total = g->Cells(0, row) == kAmountTotalCaption;
        PaintCell(g, p, rect, col, row, state, total ? kTotalBg : QColor(Qt::white),
                  col == 0 ? Qt::AlignHCenter : Qt::AlignRight, col > 0);
        return true;
    });
    for (QComboBox* c : {From_YM_ComboBox1, From_YM_ComboBox2, To_YM_ComboBox1, To_YM_ComboBox2})
        connect(c, &QComboBox::currentTextChanged, this, [this] {
            if (!filling_) Read();
        });
    connect(SpeedButton4, &QToolButton::clicked, this, &TSupplierPaymentsPage::Csv);
    connect(SpeedButton6, &QToolButton::clicked, this, &TSupplierPaymentsPage::Print);
}

void TSupplierPaymentsPage::InstallHints(const PageHintInstaller& install) {
    install(SpeedButton4, QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"));
    install(SpeedButton6, QStringLiteral("表示中の一覧を印刷します。"));
}

void TSupplierPaymentsPage::Start(int smId, const QString& name) {
    smId_ = smId;
    name_ = name;
    NameLabel2->setText(QStringLiteral("◆ ") + name);
    SetupGrid(StringGrid2,
              {QStringLiteral("年月"), QStringLiteral("税抜金額合計"), QStringLiteral("消費税額"),
               QStringLiteral("支払金額合計")},
              {155, 155, 155, 155}, 0);
    filling_ = true;
    QString from, to;
    SupplierPaymentPeriodFromData(smId, TodayYM(), from, to);
    StartPeriod(From_YM_ComboBox1, From_YM_ComboBox2, To_YM_ComboBox1, To_YM_ComboBox2, from, to);
    filling_ = false;
    started_ = true;
    Read();
}

void TSupplierPaymentsPage::Read() {
    QString from, to;
    if (!PeriodOf(From_YM_ComboBox1, From_YM_ComboBox2, To_YM_ComboBox1, To_YM_ComboBox2, from, to)) {
        FillRows(StringGrid2, {});
        return;
    }
    FillRows(StringGrid2, SupplierPaymentRows(smId_, from, to));
}

void TSupplierPaymentsPage::Csv() {
    GridCsv(this, StringGrid2, {0, 1, 2, 3},
            QStringLiteral("支払先台帳_支払_") + CsvFileNamePart(name_) + QStringLiteral(".csv"));
}

void TSupplierPaymentsPage::Print() {
    PrintSupplierPayments(window(), name_,
                          {From_YM_ComboBox1->currentText(), From_YM_ComboBox2->currentText(),
                           To_YM_ComboBox1->currentText(), To_YM_ComboBox2->currentText()},
                          CaptureGridRows(StringGrid2));
}

}  // namespace dovra
