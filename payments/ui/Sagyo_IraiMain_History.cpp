#include "payments/ui/Sagyo_IraiMain_History.h"

#include "core/ListDef.h"
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_CSV_DOWN.h"
#include "core/ui/GridMouseTrack.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/SearchBoxKeys.h"
#include "core/ui/TListFrame.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_DateGet.h"
#include "jobs/ui/Sagyo_Denpyo_Input.h"
#include "ledgers/dtMaster_Cust.h"
#include "ledgers/dtMaster_Supplier.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include "payments/ui/FRM_WK_SS_SagyoIraiMainFrame.h"
#include "platform/ui/ButtonKeys.h"
#include "platform/ui/Colors.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/StringGrid.h"
#include "printing/ui/ListPrints.h"
#include "printing/ui/TplPrevForm1.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace dovra {

TSagyo_IraiMain_HistoryForm* Sagyo_IraiMain_HistoryForm = nullptr;

namespace {
const QString kNoDataSagyoIraiMainHistory = QStringLiteral("データはありません");
// The history's stripe: even rows pale yellow, odd rows white.
constexpr unsigned kEvenRowSagyoIraiMainHistory = 13826810;
DateTime DayOfSagyoIraiMainHistory(const QLineEdit* e) { return SafeStrToDate(e->text().trimmed(), DateTime()); }
}  // namespace

TSagyo_IraiMain_HistoryForm::TSagyo_IraiMain_HistoryForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("Sagyo_IraiMain_HistoryForm");
    setWindowTitle(AppTitle);
    resize(1100, 700);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // The commands on the title bar: white captions, orange under the mouse.
    Panel_Title = MakeListTitleBar(this);
    auto* bar = static_cast<QHBoxLayout*>(Panel_Title->layout());
    SpeedButton3 = MakeTitleBarButton(Panel_Title, "SpeedButton3", QStringLiteral("作業伝票"));
    SpeedButton1 = MakeTitleBarButton(Panel_Title, "SpeedButton1", QStringLiteral("印 刷"));
    SpeedButton2 = MakeTitleBarButton(Panel_Title, "SpeedButton2", QStringLiteral("抽出"));
    for (QToolButton* b : {SpeedButton3, SpeedButton1, SpeedButton2}) bar->addWidget(b);
    bar->addStretch(1);
    root->addWidget(Panel_Title);
    auto* lay = new QVBoxLayout;
    lay->setContentsMargins(8, 4, 8, 4);
    lay->setSpacing(6);
    root->addLayout(lay, 1);
    auto* title = new QLabel(QStringLiteral(">> 作 業 履 歴 <<"), this);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    lay->addWidget(title);
    auto button = [this](const char* text) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(text));
        b->setMinimumWidth(64);
        return b;
    };

    auto* cond = new QHBoxLayout;
    auto dateEdit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setInputMask(QStringLiteral("9999/99/99; "));
        e->setFixedWidth(100);
        return e;
    };
    Date_MaskEdit1 = dateEdit("Date_MaskEdit1");
    Date_MaskEdit2 = dateEdit("Date_MaskEdit2");
    DateButton1 = button("･･･");
    DateButton2 = button("･･･");
    DateButton1->setMinimumWidth(24);
    DateButton2->setMinimumWidth(24);
    KensakuItem1_ComboBox = new QComboBox(this);
    KensakuItem1_ComboBox->addItems({QStringLiteral("工 事"), QStringLiteral("請求先"), QStringLiteral("作業者")});
    NAME_Edit = new QLineEdit(this);
    NAME_Edit->setReadOnly(true);
    NAME_Edit->setMinimumWidth(240);
    KM_plButton = button("･･･");
    KM_plButton->setMinimumWidth(24);
    plButton2 = button("クリア");
    cond->addWidget(new QLabel(QStringLiteral("作業日"), this));
    for (QWidget* w : std::initializer_list<QWidget*>{Date_MaskEdit1, DateButton1, new QLabel(QStringLiteral("～"), this),
                                                      Date_MaskEdit2, DateButton2, KensakuItem1_ComboBox, NAME_Edit,
                                                      KM_plButton, plButton2})
        cond->addWidget(w);
    cond->addStretch(1);
    lay->addLayout(cond);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    lay->addWidget(Label1);

    StringGrid1 = new TStringGrid(this);
    StringGrid1->setObjectName("StringGrid1");
    const std::vector<std::pair<const char*, int>> cols = {
        {"ID", 0}, {"作業日", 80}, {"伝票コード", 80}, {"工事名", 150}, {"請求先", 100}, {"施工者", 100},
        {"作業種類", 100}, {"開始時間", 65}, {"終了時間", 65}, {"作業場所", 100}, {"作業内容", 100},
        {"作業者", 100}, {"作業項目", 100}, {"現場注意事項", 100}, {"提出書類", 100}};
    StringGrid1->SetColCount(int(cols.size()));
    StringGrid1->SetRowCount(2);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetFixedCols(1);
    StringGrid1->SetDefaultRowHeight(20);
    StringGrid1->SetRowSelect(true);
    StringGrid1->SetWheelOneLine(true);
    for (int c = 0; c < int(cols.size()); ++c) {
        StringGrid1->SetCells(c, 0, QString::fromUtf8(cols[size_t(c)].first));
        StringGrid1->SetColWidths(c, cols[size_t(c)].second);
    }
    StringGrid1->SetDrawCellHook(
        [this](QPainter* p, const QRect& rc, int col, int row, unsigned state) {
            return DrawGridCellStriped(StringGrid1, p, state, rc, col, row, Qt::white,
                                       BgrColor(kEvenRowSagyoIraiMainHistory));
        },
        /*fillsCells*/ true);
    InstallGridColumnZoom(StringGrid1);
    lay->addWidget(StringGrid1, 1);
    Edit1 = new QLineEdit(this);
    Edit1->setReadOnly(true);
    lay->addWidget(Edit1);
    StatusBar1 = MakeTwoPanelStatusBar(this, {50, true, Qt::AlignCenter}, {300, false}, true, status_);
    root->addWidget(StatusBar1);
    // Hints in panel 1: the mouse over a command or the list; leaving empties it.
    const auto hint = [this](const QString& text) { status_[1]->setText(text); };
    TrackHoverHint(SpeedButton3, QStringLiteral("選択行に対して実行します。"), hint);
    TrackHoverHint(SpeedButton1, QStringLiteral("表示中の一覧を印刷します。"), hint);
    TrackHoverHint(SpeedButton2, QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"), hint);
    new TGridMouseTrack(
        StringGrid1,
        [](int, int) {
            return TGridMouseTrack::Look{Qt::ArrowCursor, QStringLiteral("ダブルクリックで作業伝票を参照します。") + kGridWidthHint};
        },
        hint);

    ReloadTimer = new QTimer(this);
    ReloadTimer->setObjectName("ReloadTimer");
    ReloadTimer->setSingleShot(true);
    ReloadTimer->setInterval(kListReloadMs);
    connect(ReloadTimer, &QTimer::timeout, this, [this] { Search(); });
    // The masked field overwrites: every figure typed makes a new date. A
    // change the user typed is told by textEdited, which comes before its
    // textChanged; a text the program sets (the date picker) has none.
    auto* keys = new TSearchBoxKeys(
        ReloadTimer,
        [this] {
            if (RowsShown && StringGrid1->isEnabled() && StringGrid1->isVisible())
                StringGrid1->setFocus(Qt::OtherFocusReason);
        },
        /*tabRuns*/ false, this);
    for (QLineEdit* e : {Date_MaskEdit1, Date_MaskEdit2}) {
        connect(e, &QLineEdit::textEdited, this, [this] { typedChange_ = true; });
        connect(e, &QLineEdit::textChanged, this, [this, e] { DateChanged(e, std::exchange(typedChange_, false)); });
        keys->Install(e);
    }
    // The list taking the focus (a click, Tab) is the list for the dates typed.
    StringGrid1->installEventFilter(this);
    for (auto [b, e] : {std::pair{DateButton1, Date_MaskEdit1}, std::pair{DateButton2, Date_MaskEdit2}}) {
        connect(b, &QToolButton::clicked, this, [this, e = e] {
            HoldPendingSearchDuring([this, e] {
                const DateTime d = PickDate(DayOfSagyoIraiMainHistory(e), this);
                if (!d.isEmpty()) e->setText(SafeDateToStr(d));
            });
            e->setFocus();
        });
        CtrlEnterPresses(e, b);
    }
    connect(KensakuItem1_ComboBox, &QComboBox::currentIndexChanged, this, [this] {
        Key = {};
        NAME_Edit->clear();
    });
    for (auto [b, name] : {std::pair<QToolButton*, const char*>{DateButton1, "DateButton1"}, {DateButton2, "DateButton2"},
                           {KM_plButton, "KM_plButton"}, {plButton2, "plButton2"}})
        b->setObjectName(name);
    connect(KM_plButton, &QToolButton::clicked, this, &TSagyo_IraiMain_HistoryForm::KM_plButtonClick);
    // Ctrl+Enter in the name (shown only) opens the picker of the item searched by.
    CtrlEnterPresses(NAME_Edit, KM_plButton);
    connect(plButton2, &QToolButton::clicked, this, &TSagyo_IraiMain_HistoryForm::ClearClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &TSagyo_IraiMain_HistoryForm::SlipClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TSagyo_IraiMain_HistoryForm::PrintClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TSagyo_IraiMain_HistoryForm::CSVClick);
    connect(StringGrid1, &TStringGrid::cellDoubleClicked, this, [this](int, int row) {
        if (row > 0) SlipClick();
    });
    // Enter on the current row opens its slip, as the double click does.
    OnGridEnter(StringGrid1, [this](int row) {
        if (row > 0) SlipClick();
    });
    connect(StringGrid1, &TStringGrid::cellClicked, this, [this](int col, int row) {
        FillNames(row, row);
        Edit1->setText(StringGrid1->Cells(col, row));
    });
    connect(StringGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { FillNamesInView(); });
    connect(StringGrid1->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { FillNamesInView(); });
    // Over the main window, frame on frame, 700 high (made smaller only on a
    // screen that cannot hold it).
    PlaceAtMainWindowCorner(this);
}

TSagyo_IraiMain_HistoryForm::~TSagyo_IraiMain_HistoryForm() {
    if (Sagyo_IraiMain_HistoryForm == this) Sagyo_IraiMain_HistoryForm = nullptr;
}

void TSagyo_IraiMain_HistoryForm::Prepare(int pKmID, const QString& pKmName) {
    Key = {pKmID, 0, 0};
    kmName_ = pKmName;
}

void TSagyo_IraiMain_HistoryForm::Main(int pKmID, const QString& pKmName) {
    Prepare(pKmID, pKmName);
    exec();
}

void TSagyo_IraiMain_HistoryForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (firstPending_) FirstActivate();
}

void TSagyo_IraiMain_HistoryForm::FirstActivate() {
    RowsShown = false;
    DateTime day = DateTime::today();
    if (FRM_WK_SS_SagyoIraiMainFrame) {
        const DateTime d = DayOfSagyoIraiMainHistory(FRM_WK_SS_SagyoIraiMainFrame->Date_MaskEdit1);
        if (!d.isEmpty()) day = d;
    }
    {
        const QSignalBlocker b1(Date_MaskEdit1), b2(Date_MaskEdit2), b3(KensakuItem1_ComboBox);
        Date_MaskEdit1->setText(SafeDateToStr(day.addDays(-30)));
        Date_MaskEdit2->setText(SafeDateToStr(day));
        KensakuItem1_ComboBox->setCurrentIndex(0);
    }
    NAME_Edit->setText(kmName_);
    Label1->clear();
    Date_MaskEdit1->setFocus();
    Search();
    firstPending_ = false;
}

void TSagyo_IraiMain_HistoryForm::done(int r) {
    ReloadTimer->stop();
    TDialogBase::done(r);
}

bool TSagyo_IraiMain_HistoryForm::eventFilter(QObject* o, QEvent* e) {
    if (o == StringGrid1 && e->type() == QEvent::FocusIn) RunPendingSearch();
    return TDialogBase::eventFilter(o, e);
}

TSagyo_IraiMain_HistoryForm::Conditions TSagyo_IraiMain_HistoryForm::Current() const {
    return {Date_MaskEdit1->text(), Date_MaskEdit2->text(), Key};
}

bool TSagyo_IraiMain_HistoryForm::RunPendingSearch() { return dovra::RunPendingSearch(ReloadTimer); }

void TSagyo_IraiMain_HistoryForm::DateChanged(QLineEdit* e, bool typed) {
    if (firstPending_) return;
    const DateTime d = DayOfSagyoIraiMainHistory(e);
    e->setStyleSheet(!d.isEmpty() && d.dayOfWeek() == 1 ? QStringLiteral("color: red") : QString());
    if (!typed) {
        Search();
        return;
    }
    // Typed back to what the list shows: nothing is left to search.
    if (shownFor_ == Current()) ReloadTimer->stop();
    else ReloadTimer->start();
}

bool TSagyo_IraiMain_HistoryForm::Search() {
    ReloadTimer->stop();
    shownFor_ = Current();
    named_.clear();
    RowsShown = true;
    StringGrid1->SetRowCount(2);
    StringGrid1->ClearRow(1);
    // Rows from `kept` on into the grid (the rows before it are there).
    auto fill = [this](const std::vector<TSagyoHistoryRow>& rows, int kept) {
        StringGrid1->BeginUpdate();
        StringGrid1->SetRowCount(int(rows.size()) + 1);
        for (int i = kept; i < int(rows.size()); ++i) {
            const TSagyoHistoryRow& r = rows[size_t(i)];
            const QStringList cells{QString::number(r.SGY_ID), r.day, r.code, r.KM_NAME, r.CM_NAME,
                                    r.KM_SEKOUSYA_NAME, r.SGY_SYURUI, r.SGY_JIKAN_FROM, r.SGY_JIKAN_TO, r.SGY_KASYO,
                                    r.SGY_NAIYO, QString(), QString(), r.SGY_ATTENTION, r.SGY_DOCUMENT};
            StringGrid1->SetRowCells(i + 1, cells);
        }
        StringGrid1->EndUpdate();
        named_.resize(rows.size() + 1, 0);
        named_[0] = 1;
        FillNamesInView();
    };
    std::vector<TSagyoHistoryRow> rows;
    int shown = 0;
    try {
        // The first month is shown while the days after it are read (painted
        // then when the rest is long).
        const DateTime from = DayOfSagyoIraiMainHistory(Date_MaskEdit1), to = DayOfSagyoIraiMainHistory(Date_MaskEdit2);
        TFirstScreenful early(StringGrid1, from.isEmpty() || to.isEmpty()
                                               ? -1
                                               : ListMonthCount(from.year(), from.month(), to.year(), to.month()));
        rows = SagyoHistorySearch(from, to, Key, [&](const std::vector<TSagyoHistoryRow>& firstRows) {
            fill(firstRows, 0);
            shown = int(firstRows.size());
            early.Offer(shown);
        });
    } catch (const std::exception&) {
        shownFor_.reset();
        named_.clear();
        StringGrid1->SetRowCount(2);
        StringGrid1->ClearRow(1);
        ShowMsgBox(kMsgGeneralError);
        return false;
    }
    if (rows.empty()) {
        StringGrid1->SetCells(3, 1, kNoDataSagyoIraiMainHistory);
        RowsShown = false;
        return true;
    }
    fill(rows, shown);
    const bool keyed = Key.kmId > 0 || Key.cmId > 0 || Key.smId > 0;
    Label1->setText(SagyoHistoryLabel(keyed ? NAME_Edit->text() : QString(), Date_MaskEdit1->text(),
                                      Date_MaskEdit2->text()));
    return true;
}

bool TSagyo_IraiMain_HistoryForm::FillNames(int first, int last) {
    last = std::min(last, int(named_.size()) - 1);
    std::vector<int> rows, ids;
    for (int row = std::max(first, 1); row <= last; ++row)
        if (!named_[size_t(row)]) {
            rows.push_back(row);
            ids.push_back(SafeStrToInt(StringGrid1->Cells(0, row), 0));
        }
    if (rows.empty()) return true;
    QHash<int, TSagyoHistoryNames> names;
    try {
        names = SagyoHistoryNames(ids);
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return false;
    }
    StringGrid1->BeginUpdate();
    for (size_t i = 0; i < rows.size(); ++i) {
        const TSagyoHistoryNames n = names.value(ids[i]);
        StringGrid1->SetCells(11, rows[i], n.workers);
        StringGrid1->SetCells(12, rows[i], n.items);
        named_[size_t(rows[i])] = 1;
    }
    StringGrid1->EndUpdate();
    return true;
}

void TSagyo_IraiMain_HistoryForm::FillNamesInView() {
    if (named_.empty()) return;
    // The rows in view and one screen below them, so that a step down or
    // a page down finds its names in place.
    const int top = StringGrid1->TopRow(), seen = std::max(StringGrid1->VisibleRowCount(), 1) + 1;
    FillNames(top, top + 2 * seen);
}

void TSagyo_IraiMain_HistoryForm::HoldPendingSearchDuring(const std::function<void()>& pick) {
    const bool held = ReloadTimer->isActive();
    ReloadTimer->stop();
    pick();
    if (held && shownFor_ != Current()) Search();
}

void TSagyo_IraiMain_HistoryForm::KM_plButtonClick() {
    HoldPendingSearchDuring([this] { PickKey(); });
}

void TSagyo_IraiMain_HistoryForm::PickKey() {
    Key = {};
    const int item = KensakuItem1_ComboBox->currentIndex();
    if (item < 0) {
        ShowMsgBox(QStringLiteral("検索対象を選択してください。"));
        KensakuItem1_ComboBox->setFocus();
        return;
    }
    if (item == 0) {
        auto* p = qobject_cast<TListPickerDialog*>(Picker(QStringLiteral("Kouji"), this));
        if (!p) return;
        Kensaku_KM_OK = false;
        p->exec();
        int id = 0;
        QString name;
        if (!Kensaku_KM_OK || !p->PickedRow(id, name)) return;
        Key.kmId = id;
        NAME_Edit->setText(name);
    } else if (item == 1) {
        QDialog* p = Picker(QStringLiteral("Cust"), this);
        if (!p) return;
        Kensaku_CM_OK = false;
        p->exec();
        if (!Kensaku_CM_OK) return;
        Key.cmId = dtMaster_Cust.CM_ID;
        NAME_Edit->setText(dtMaster_Cust.CM_NAME);
    } else {
        auto* p = qobject_cast<TMaster_Supplier_KensakuForm*>(Picker(QString::fromLatin1(kPickerSupplier), this));
        if (!p) return;
        p->Main(QStringLiteral("only"));
        if (!Kensaku_SM_OK) return;
        Key.smId = dtMaster_Supplier.SM_ID;
        NAME_Edit->setText(dtMaster_Supplier.SM_NAME);
    }
    Search();
}

void TSagyo_IraiMain_HistoryForm::ClearClick() {
    {
        const QSignalBlocker b(KensakuItem1_ComboBox);
        KensakuItem1_ComboBox->setCurrentIndex(-1);
    }
    Key = {};
    NAME_Edit->clear();
    Search();
}

void TSagyo_IraiMain_HistoryForm::SlipClick() {
    int row = StringGrid1->Row();
    const int id = SafeStrToInt(StringGrid1->Cells(0, row), 0);
    // The row was chosen in the list before the dates typed: the slip is
    // opened when the list for the new dates holds it too.
    if (RunPendingSearch()) {
        row = 0;
        for (int r = 1; r < StringGrid1->RowCount() && row == 0; ++r)
            if (id != 0 && SafeStrToInt(StringGrid1->Cells(0, r), 0) == id) row = r;
        if (row == 0) return;
        StringGrid1->SetRow(row);
    }
    if (id == 0) return;
    auto* f = new TSagyo_Denpyo_InputForm(this);
    Sagyo_Denpyo_InputForm = f;
    f->Main(QStringLiteral("R"), id);
    Search();
    StringGrid1->setFocus();
    StringGrid1->SetRow(qBound(1, row, StringGrid1->RowCount() - 1));
}

void TSagyo_IraiMain_HistoryForm::PrintClick() {
    RunPendingSearch();
    if (!RowsShown || !FillNames(1, StringGrid1->RowCount() - 1)) return;
    ListPrintSagyoRireki(this, CaptureGridRows(StringGrid1), Label1->text());
}

void TSagyo_IraiMain_HistoryForm::CSVClick() {
    RunPendingSearch();
    if (!RowsShown) return;
    const QString name = NAME_Edit->text();
    const QString path = TListFrame::AskCsvPath(
        this, name.isEmpty() ? QStringLiteral("作業履歴.csv") : QStringLiteral("作業履歴_") + name + QStringLiteral(".csv"));
    if (path.isEmpty() || !FillNames(1, StringGrid1->RowCount() - 1)) return;
    const TStringGrid* g = StringGrid1;
    CsvResult res;
    try {
        res = CSV_Write([g](int col, int row) { return g->Cells(col, row); }, g->RowCount(),
                        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, QLatin1Char(','), path, Label1->text());
    } catch (const CsvWriteError& e) {
        ShowMsgBox(e.message);
        return;
    }
    ShowCsvWritten(res);
}

}  // namespace dovra
