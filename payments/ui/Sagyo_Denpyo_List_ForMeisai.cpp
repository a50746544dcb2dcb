#include "payments/ui/Sagyo_Denpyo_List_ForMeisai.h"

#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_DateGet.h"
#include "payments/ui/MEISAI_Denpyo_Input.h"
#include "platform/ui/Colors.h"
#include "platform/ui/PointerLeaves.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/StringGrid.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>

#include <iterator>

namespace dovra {

namespace {

constexpr int kTickColSagyoDenpyoListForMeisai = 2;
const QString kListHint = QStringLiteral("ダブルクリックで取り込みます");
const QString kTickHintSagyoDenpyoListForMeisai = QStringLiteral(
    "クリックで全ての行を対象にチェックを行います。　　チェックした売上予定（品名）を取り込みます。");

}  // namespace

TSagyo_Denpyo_List_ForMeisaiForm::TSagyo_Denpyo_List_ForMeisaiForm(TMEISAI_Denpyo_InputForm* slipForm)
    : TDialogBase(slipForm), slip_(slipForm) {
    setObjectName("Sagyo_Denpyo_List_ForMeisaiForm");
    setWindowTitle(AppTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(1000, 520);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);

    auto* title = new QFrame(this);
    title->setObjectName("Panel_Title");
    title->setStyleSheet(QStringLiteral("#Panel_Title { background: rgb(128,128,64); }"
                                        "#Panel_Title QLabel { color: white; font-weight: bold; }"
                                        "#Panel_Title QToolButton { color: white; font-weight: bold; border: none;"
                                        " padding: 2px 10px; }"
                                        "#Panel_Title QToolButton:hover { color: rgb(255,128,64); }"));
    LeaveWhenBlocked(title);  // a caption is not left orange under a window it opened
    auto* tl = new QHBoxLayout(title);
    tl->setContentsMargins(8, 2, 8, 2);
    auto* caption = new QLabel(QStringLiteral("作業伝票取り込み"), title);
    tl->addWidget(caption);
    tl->addStretch(1);
    Get_SpeedButton = new QToolButton(title);
    Get_SpeedButton->setObjectName("Get_SpeedButton");
    Get_SpeedButton->setText(QStringLiteral("取 込"));
    Cancel_SpeedButton = new QToolButton(title);
    Cancel_SpeedButton->setObjectName("Cancel_SpeedButton");
    Cancel_SpeedButton->setText(QStringLiteral("中止\r\n（F3）"));
    for (QToolButton* b : {Get_SpeedButton, Cancel_SpeedButton}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        tl->addWidget(b);
    }
    v->addWidget(title);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(6, 2, 6, 2);
    Label3 = new QLabel(QStringLiteral(">> 作 業  伝 票一 覧 <<"), this);
    Label3->setObjectName("Label3");
    top->addWidget(Label3);
    top->addSpacing(20);
    top->addWidget(new QLabel(QStringLiteral("作業日"), this));
    Date_MaskEdit1 = new QLineEdit(this);
    Date_MaskEdit1->setObjectName("Date_MaskEdit1");
    Date_MaskEdit2 = new QLineEdit(this);
    Date_MaskEdit2->setObjectName("Date_MaskEdit2");
    auto dots = [this](const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(QStringLiteral("･･･"));
        return b;
    };
    plButton2 = dots("plButton2");
    plButton3 = dots("plButton3");
    for (QLineEdit* e : {Date_MaskEdit1, Date_MaskEdit2}) {
        e->setInputMask(QStringLiteral("9999/99/99; "));
        e->setFixedWidth(100);
        ImeHiragana(e, false);
    }
    SpeedButton_Prev = new QToolButton(this);
    SpeedButton_Prev->setObjectName("SpeedButton_Prev");
    SpeedButton_Prev->setArrowType(Qt::LeftArrow);
    SpeedButton_Fow = new QToolButton(this);
    SpeedButton_Fow->setObjectName("SpeedButton_Fow");
    SpeedButton_Fow->setArrowType(Qt::RightArrow);
    top->addWidget(Date_MaskEdit1);
    top->addWidget(plButton2);
    top->addWidget(new QLabel(QStringLiteral("～"), this));
    top->addWidget(Date_MaskEdit2);
    top->addWidget(plButton3);
    top->addWidget(SpeedButton_Prev);
    top->addWidget(SpeedButton_Fow);
    top->addSpacing(30);
    Label_SMNAME = new QLabel(QStringLiteral("支払先：  "), this);
    Label_SMNAME->setObjectName("Label_SMNAME");
    top->addWidget(Label_SMNAME);
    top->addStretch(1);
    v->addLayout(top);

    auto* split = new QSplitter(Qt::Horizontal, this);
    StringGrid1 = new TStringGrid(split);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->SetColCount(8);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetFixedCols(2);
    StringGrid1->SetRowCount(2);
    StringGrid1->SetDefaultRowHeight(20);
    StringGrid1->SetRowSelect(true);
    StringGrid1->SetWheelOneLine(true);
    StringGrid1->SetTitleColor(BgrColor(4227200));
    const char* t1[] = {"ID", "KMID", "作業日", "伝票コード", "工事名", "作業内容", "作業場所", "取込"};
    const int w1[] = {0, 0, 90, 80, 150, 200, 160, 40};
    for (int c = 0; c < 8; ++c) {
        StringGrid1->SetCells(c, 0, QString::fromUtf8(t1[c]));
        StringGrid1->SetColWidths(c, w1[c]);
    }
    InstallGridColumnZoom(StringGrid1);
    StringGrid1->SetDrawCellHook([this](QPainter* p, const QRect& rc, int col, int row, unsigned state) {
        const bool taken = StringGrid1->Cells(7, row) == QStringLiteral("済");
        QColor bg = Qt::white, fg = Qt::black;
        if ((state & gdSelected) && StringGrid1->hasFocus()) bg = BgrColor(10342143);
        if (taken) {
            bg = BgrColor(0xA4A0A0);
            fg = Qt::white;
        }
        p->fillRect(rc, bg);
        p->setPen(fg);
        p->drawText(rc.adjusted(4, 0, -4, 0),
                    Qt::AlignVCenter | (col == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::TextSingleLine,
                    StringGrid1->Cells(col, row));
        return true;
    });
    StringGrid3 = new TStringGrid(split);
    StringGrid3->setObjectName("StringGrid3");
    StringGrid3->SetColCount(9);
    StringGrid3->SetFixedRows(1);
    StringGrid3->SetFixedCols(2);
    StringGrid3->SetRowCount(2);
    StringGrid3->SetDefaultRowHeight(20);
    StringGrid3->SetRowSelect(true);
    StringGrid3->SetTitleColor(BgrColor(4227200));
    const char* t3[] = {"GMCODE", "GMID", "✔", "支払予定一覧", "摘要", "数量", "単位", "単価", "金額"};
    const int w3[] = {0, 0, 40, 180, 0, 0, 0, 0, 0};
    for (int c = 0; c < 9; ++c) {
        StringGrid3->SetCells(c, 0, QString::fromUtf8(t3[c]));
        StringGrid3->SetColWidths(c, w3[c]);
    }
    {
        QPalette pal = StringGrid3->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Button));
        StringGrid3->setPalette(pal);
    }
    StringGrid3->SetDrawCellHook([this](QPainter* p, const QRect& rc, int col, int row, unsigned state) {
        // The current item in the work-slip list's colour while the list has
        // the keyboard (Space ticks it), else in the background's.
        QColor bg = Qt::white;
        if (state & gdSelected) bg = StringGrid3->hasFocus() ? BgrColor(10342143) : palette().color(QPalette::Button);
        p->fillRect(rc, bg);
        if (col == kTickColSagyoDenpyoListForMeisai) {
            if (row >= 1 && row <= static_cast<int>(items_.size()))
                DrawTickBox(p, TickBoxRect(rc), StringGrid3->Objects(kTickColSagyoDenpyoListForMeisai, row) == 1);
            return true;
        }
        p->setPen(Qt::black);
        p->drawText(rc.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    StringGrid3->Cells(col, row));
        return true;
    });
    split->addWidget(StringGrid1);
    split->addWidget(StringGrid3);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    v->addWidget(split, 1);
    StatusBar1 = MakeTwoPanelStatusBar(this, {170, true, Qt::AlignCenter}, {300, false}, true, status_);
    v->addWidget(StatusBar1);

    PlaceAtMainWindowCorner(this);

    connect(Date_MaskEdit1, &QLineEdit::textChanged, this, [this] { LoadList(); });
    connect(Date_MaskEdit2, &QLineEdit::textChanged, this, [this] { LoadList(); });
    ConnectDatePicker(Date_MaskEdit1, plButton2, this);
    ConnectDatePicker(Date_MaskEdit2, plButton3, this);
    connect(SpeedButton_Prev, &QToolButton::clicked, this, [this] { MoveDates(-1); });
    connect(SpeedButton_Fow, &QToolButton::clicked, this, [this] { MoveDates(1); });
    connect(StringGrid1, &TStringGrid::selectCell, this, [this](int, int row) {
        if (!activating_ && row != itemsRow_) LoadItems();
    });
    connect(StringGrid3, &TStringGrid::cellClicked, this, [this](int col, int row) {
        if (col == kTickColSagyoDenpyoListForMeisai) ToggleTick(row);
    });
    connect(StringGrid3, &TStringGrid::titleClicked, this, [this](int col) {
        if (col == kTickColSagyoDenpyoListForMeisai) TickAll();
    });
    connect(Get_SpeedButton, &QToolButton::clicked, this, [this] {
        if (Take()) accept();
    });
    // A double click on a work slip, and Enter on the current one, take it
    // as "取 込" does.
    connect(StringGrid1, &TStringGrid::cellDoubleClicked, this, [this](int, int row) { TakeRow(row); });
    OnGridEnter(StringGrid1, [this](int row) { TakeRow(row); });
    connect(Cancel_SpeedButton, &QToolButton::clicked, this, &QDialog::reject);
    // The keyboard walks the controls in the order they stand: each date
    // with its picker, the day buttons, the work slips, the items. Tab
    // leaves a list (its rows are walked with the arrow keys); the space
    // bar ticks the current item.
    StringGrid3->installEventFilter(this);
    StringGrid3->SetSpaceTick([this](int, int row) {
        ToggleTick(row);
        return true;
    });
    for (QToolButton* b : {plButton2, plButton3, SpeedButton_Prev, SpeedButton_Fow}) b->setFocusPolicy(Qt::TabFocus);
    QWidget* order[] = {Date_MaskEdit1, plButton2, Date_MaskEdit2, plButton3, SpeedButton_Prev,
                        SpeedButton_Fow, StringGrid1, StringGrid3};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    StringGrid1->viewport()->installEventFilter(this);
    StringGrid1->viewport()->setMouseTracking(true);
    StringGrid3->horizontalHeader()->viewport()->installEventFilter(this);
    StringGrid3->horizontalHeader()->setMouseTracking(true);
}

void TSagyo_Denpyo_List_ForMeisaiForm::Prepare(int pSmID, int pSGYID, bool pSumi, const QString& pSmName) {
    smId_ = pSmID;
    sgyId_ = pSGYID;
    sumi_ = pSumi;
    Label_SMNAME->setText(QStringLiteral("支払先：  ") + pSmName);
}

void TSagyo_Denpyo_List_ForMeisaiForm::Main(int pSmID, int pSGYID, bool pSumi, const QString& pSmName) {
    Prepare(pSmID, pSGYID, pSumi, pSmName);
    exec();
}

void TSagyo_Denpyo_List_ForMeisaiForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (activated_) return;
    activated_ = true;
    activating_ = true;
    const DateTime today = DateTime::today();
    Date_MaskEdit1->setText(SafeDateToStr(today.addDays(-30)));
    Date_MaskEdit2->setText(SafeDateToStr(today));
    activating_ = false;
    LoadList();
    Date_MaskEdit1->setFocus();
    Date_MaskEdit1->setSelection(0, 1);
    if (sgyId_ > 0)
        for (int i = 0; i < static_cast<int>(slips_.size()); ++i)
            if (slips_[i].sgyId == sgyId_) {
                StringGrid1->SetRow(i + 1);
                StringGrid1->setFocus();
                break;
            }
}

void TSagyo_Denpyo_List_ForMeisaiForm::LoadList() {
    if (activating_) return;
    activating_ = true;
    StringGrid3->SetRowCount(2);
    StringGrid3->ClearRow(1);
    items_.clear();
    itemsRow_ = 0;
    slips_.clear();
    try {
        slips_ = LoadWorkSlipsOfWorker(smId_, SafeStrToDate(Date_MaskEdit1->text().trimmed(), DateTime()),
                                       SafeStrToDate(Date_MaskEdit2->text().trimmed(), DateTime()));
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
    }
    StringGrid1->SetRowCount(std::max<int>(2, static_cast<int>(slips_.size()) + 1));
    StringGrid1->ClearRow(1);
    for (int i = 0; i < static_cast<int>(slips_.size()); ++i) {
        const WorkSlipOfWorker& w = slips_[i];
        const QStringList cells{QString::number(w.sgyId), QString::number(w.kmId), SafeDateToStr(w.ymd), w.code,
                                w.kmName, w.naiyo, w.kasyo, w.taken ? QStringLiteral("済") : QString()};
        for (int c = 0; c < 8; ++c) StringGrid1->SetCells(c, i + 1, cells[c]);
    }
    if (slips_.empty()) StringGrid1->SetCells(5, 1, QStringLiteral("データはありません"));
    Get_SpeedButton->setEnabled(!slips_.empty());
    if (!slips_.empty()) StringGrid1->SetRow(1);
    activating_ = false;
    LoadItems();
}

void TSagyo_Denpyo_List_ForMeisaiForm::LoadItems() {
    items_.clear();
    const int row = StringGrid1->Row();
    itemsRow_ = row;
    if (row >= 1 && row <= static_cast<int>(slips_.size())) {
        try {
            items_ = LoadPlannedItems(slips_[row - 1].sgyId);
        } catch (const std::exception&) {
            ShowMsgBox(kMsgGeneralError);
        }
    }
    StringGrid3->SetRowCount(std::max<int>(2, static_cast<int>(items_.size()) + 1));
    StringGrid3->ClearRow(1);
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const PlannedItem& it = items_[i];
        const QStringList cells{it.gmCode, QString::number(it.gmId), QString(), it.hinmei, it.tekiyou};
        for (int c = 0; c < cells.size(); ++c) StringGrid3->SetCells(c, i + 1, cells[c]);
        StringGrid3->SetObjects(kTickColSagyoDenpyoListForMeisai, i + 1, 1);
    }
    if (items_.empty() && row >= 1 && row <= static_cast<int>(slips_.size()))
        StringGrid3->SetCells(3, 1, QStringLiteral("未設定"));
    // The first item is the current one: the space bar ticks what is shown.
    StringGrid3->SetRow(1);
    StringGrid3->viewport()->update();
}

void TSagyo_Denpyo_List_ForMeisaiForm::TickAll() {
    for (int r = 1; r <= static_cast<int>(items_.size()); ++r) StringGrid3->SetObjects(kTickColSagyoDenpyoListForMeisai, r, tickAll_ ? 1 : 0);
    tickAll_ = !tickAll_;
    StringGrid3->viewport()->update();
}

void TSagyo_Denpyo_List_ForMeisaiForm::MoveDates(int days) {
    const DateTime d1 = SafeStrToDate(Date_MaskEdit1->text().trimmed(), DateTime());
    if (d1.ticks() <= 0) return;
    Date_MaskEdit1->setText(SafeDateToStr(d1.addDays(days)));
    const DateTime d2 = SafeStrToDate(Date_MaskEdit2->text().trimmed(), DateTime());
    if (d2.ticks() > 0) Date_MaskEdit2->setText(SafeDateToStr(d2.addDays(days)));
}

bool TSagyo_Denpyo_List_ForMeisaiForm::Take() {
    const int row = StringGrid1->Row();
    if (row < 1 || row > static_cast<int>(slips_.size())) return false;
    const WorkSlipOfWorker& w = slips_[row - 1];
    if (const QString m = ImportRefusal(w, sumi_); !m.isEmpty()) {
        ShowMsgBox(m);
        return false;
    }
    TorikomiID_SGY = w.sgyId;
    slip_->SgyID = w.sgyId;
    slip_->Label_SGYID->setText(QStringLiteral("（　作業伝票コード： W") + QString::number(w.sgyId) +
                                QStringLiteral("　）"));
    slip_->MEI_MEISAI_YMD_MaskEdit->setText(SafeDateToStr(w.ymd));
    if (items_.empty()) return true;
    std::vector<bool> ticks;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) ticks.push_back(StringGrid3->Objects(kTickColSagyoDenpyoListForMeisai, i + 1) == 1);
    std::vector<PaySlipRow> imported;
    try {
        imported = ImportedRows(w, items_, ticks, smId_);
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return false;
    }
    slip_->SetGridRows(MergeImportedRows(slip_->GridRows(), imported));
    return true;
}

void TSagyo_Denpyo_List_ForMeisaiForm::TakeRow(int row) {
    if (row >= 1 && Get_SpeedButton->isEnabled() && Take()) accept();
}

void TSagyo_Denpyo_List_ForMeisaiForm::ToggleTick(int row) {
    if (row < 1 || row > static_cast<int>(items_.size())) return;
    StringGrid3->SetObjects(kTickColSagyoDenpyoListForMeisai, row,
                            StringGrid3->Objects(kTickColSagyoDenpyoListForMeisai, row) == 1 ? 0 : 1);
    StringGrid3->viewport()->update();
}

QString TSagyo_Denpyo_List_ForMeisaiForm::StatusText() const { return status_[1]->text(); }

void TSagyo_Denpyo_List_ForMeisaiForm::keyPressEvent(QKeyEvent* e) {
    if (!DialogFunctionKey(this, e, nullptr, Cancel_SpeedButton)) QDialog::keyPressEvent(e);
}

bool TSagyo_Denpyo_List_ForMeisaiForm::eventFilter(QObject* o, QEvent* e) {
    if (o == StringGrid1->viewport()) {
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) status_[1]->setText(kListHint);
        else if (e->type() == QEvent::Leave) status_[1]->clear();
    }
    if (o == StringGrid3->horizontalHeader()->viewport()) {
        if (e->type() == QEvent::MouseMove) {
            const int col = StringGrid3->horizontalHeader()->logicalIndexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            const bool onTick = col == kTickColSagyoDenpyoListForMeisai;
            StringGrid3->horizontalHeader()->viewport()->setCursor(onTick ? Qt::PointingHandCursor : Qt::ArrowCursor);
            status_[1]->setText(onTick ? kTickHintSagyoDenpyoListForMeisai : QString());
        } else if (e->type() == QEvent::Leave) {
            status_[1]->clear();
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace dovra
