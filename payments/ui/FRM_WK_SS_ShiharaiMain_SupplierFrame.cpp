#include "payments/ui/FRM_WK_SS_ShiharaiMain_SupplierFrame.h"

#include "billing/CloseRun.h"
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/ui/HeaderWorkBars.h"
#include "core/X_CSV_DOWN.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/dtSystem_Info.h"
#include "core/ui/GridLazyCells.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_DateGet.h"
#include "core/ui/Y_Denpyo_GetForm.h"
#include "payments/Meisai.h"
#include "payments/ShiharaiList.h"
#include "payments/ShiharaiWork.h"
#include "payments/ui/SHIHARAI_Input.h"
#include "printing/ui/InvoicePrints.h"
#include "printing/ui/ListPrints.h"
#include "platform/ui/Colors.h"
#include "printing/ui/TplPrevForm1.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace dovra {

TFRM_WK_SS_ShiharaiMain_SupplierFrame* FRM_WK_SS_ShiharaiMain_SupplierFrame = nullptr;

namespace {

constexpr int kTickCol = 3;
constexpr int kPanelHeight = 45;
const QString kTickHint = QStringLiteral("クリックで全ての行を対象にチェックを行います。");
const QString kOpenHint = QStringLiteral("ダブルクリックで支払書を編集します。");

TListFrame::Options listOptions() {
    TListFrame::Options o;
    o.heading = QStringLiteral(">> 支 払 一 覧 <<");
    o.kanaIndex = false;
    o.zoom = false;
    o.noDataCol = 7;
    o.nameCol = 4;
    o.dataHintD = kOpenHint;
    o.titleHint = kOpenHint;
    o.truncateWidthMenu = false;
    o.columns = {
        {"ShrID", 0, 0},
        {"CLOSE", 0, 0},
        {"SmID", 0, 0},
        {"✔", 0, 0, ColAlign::Center, false},
        {"支払コード", 100, 100},
        {"支払年月", 100, 100, ColAlign::Center},
        {"締日", 70, 70, ColAlign::Center},
        {"支払先", 250, 250},
        {"区分", 100, 100, ColAlign::Center},
        {"支払金額", 110, 110, ColAlign::Right, true, SortKind::Number},
        {"締め処理日", 110, 110, ColAlign::Center},
        {"処理日", 110, 110, ColAlign::Center},
        {"メモ", 300, 300},
    };
    return o;
}

QComboBox* MakeBox(QWidget* parent, const char* name, const QStringList& items, int width, bool editable) {
    auto* b = new QComboBox(parent);
    b->setObjectName(name);
    b->setEditable(editable);
    b->addItems(items);
    b->setFixedWidth(width);
    return b;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int maxLen, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLen > 0) e->setMaxLength(maxLen);
    e->setFixedWidth(width);
    return e;
}

QString Today() { return SafeDateToStr(DateTime::today()); }

}  // namespace

TFRM_WK_SS_ShiharaiMain_SupplierFrame::TFRM_WK_SS_ShiharaiMain_SupplierFrame(QWidget* owner)
    : TListFrame(listOptions(), owner) {
    FRM_WK_SS_ShiharaiMain_SupplierFrame = this;
    memos_ = new TGridLazyCells(SStringGrid, 0, {12}, [](const std::vector<int>& ids) {
        QHash<int, QStringList> cells;
        const QHash<int, QString> memos = ShiharaiListMemos(ids);
        for (auto it = memos.begin(); it != memos.end(); ++it) cells.insert(it.key(), {it.value()});
        return cells;
    });
    LazyCells = memos_;
    Ref_SpeedButton->hide();
    Mail_SpeedButton->hide();
    // Title bar: 追加 複製 開く 削除 | 一覧印刷 抽出 | 〆 締め処理 支払書.
    auto* tl = qobject_cast<QHBoxLayout*>(Panel_Title->layout());
    tl->removeWidget(Copy_SpeedButton);
    tl->insertWidget(1, Copy_SpeedButton);
    auto titleButton = [&](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QToolButton(Panel_Title);
        b->setObjectName(name);
        b->setText(caption);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);  // as every button of the title bar
        b->setCursor(Qt::PointingHandCursor);
        tl->addWidget(b);
        InstallHint(b, hint);
        return b;
    };
    tl->removeWidget(CSV_SpeedButton);
    List_SpeedButton =
        titleButton("List_SpeedButton", QStringLiteral("一覧印刷"), QStringLiteral("表示中の一覧を印刷します。"));
    tl->addWidget(CSV_SpeedButton);
    // After 削除, with the commands on one notice.
    SpeedButton_DEN = titleButton("SpeedButton_DEN", kDenpyoLookupCaption,
                                  QStringLiteral("作業伝票コードから支払書を検索します。"));
    tl->removeWidget(SpeedButton_DEN);
    tl->insertWidget(tl->indexOf(Delete_SpeedButton) + 1, SpeedButton_DEN);
    InstallHint(Insert_SpeedButton, QStringLiteral("支払書の登録を行います"));
    InstallHint(Copy_SpeedButton, QStringLiteral("選択した支払書のデータをもとに登録を行います"));
    InstallHint(Update_SpeedButton, QStringLiteral("選択した支払書の閲覧・編集を行います"));
    InstallHint(Delete_SpeedButton, QStringLiteral("選択した支払書の削除を行います。"));
    InstallHint(CSV_SpeedButton, QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"));
    InstallHint(Reload_SpeedButton, QStringLiteral("リストを最新の状態にします。"));

    // ---- condition line ----
    for (int i = 0; i < searchLayout_->count(); ++i)
        if (QWidget* w = searchLayout_->itemAt(i)->widget()) w->hide();
    QWidget* line = searchLayout_->parentWidget();
    auto add = [this](QWidget* w) { searchLayout_->insertWidget(searchLayout_->count() - 1, w); };
    auto label = [](QWidget* parent, const QString& t) { return new QLabel(t, parent); };
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << QString::number(m);
    add(label(line, QStringLiteral("支払年月")));
    add(SHR_SHIHARAIYM_ComboBox1 = MakeBox(line, "SHR_SHIHARAIYM_ComboBox1", {}, 70, true));
    SHR_SHIHARAIYM_ComboBox1->lineEdit()->setMaxLength(4);
    add(label(line, QStringLiteral("年")));
    add(SHR_SHIHARAIYM_ComboBox2 = MakeBox(line, "SHR_SHIHARAIYM_ComboBox2", months, 50, true));
    SHR_SHIHARAIYM_ComboBox2->lineEdit()->setMaxLength(2);
    add(label(line, QStringLiteral("月")));
    add(kigo_ComboBox = MakeBox(line, "kigo_ComboBox", {"=", QStringLiteral("以降"), QStringLiteral("以前")}, 70, false));
    add(label(line, QStringLiteral("　締 日")));
    add(SM_SHIMEBI_ComboBox =
            MakeBox(line, "SM_SHIMEBI_ComboBox", {"", "5", "10", "15", "20", "25", QStringLiteral("末")}, 60, false));
    KensakuAdd_Btn = new QToolButton(line);
    KensakuAdd_Btn->setObjectName("KensakuAdd_Btn");
    KensakuAdd_Btn->setText(QStringLiteral("＋条件"));
    KensakuAdd_Btn->setCursor(Qt::PointingHandCursor);
    add(KensakuAdd_Btn);

    KensakuAdd_Panel = new QFrame(this);
    KensakuAdd_Panel->setObjectName("KensakuAdd_Panel");
    auto* kl = new QHBoxLayout(KensakuAdd_Panel);
    kl->setContentsMargins(8, 0, 8, 4);
    kl->addWidget(label(KensakuAdd_Panel, QStringLiteral("支払コード")));
    kl->addWidget(SHR_CODE_YM_Edit = MakeEdit(KensakuAdd_Panel, "SHR_CODE_YM_Edit", 6, 70));
    kl->addWidget(SHR_CODE_RENBAN_Edit = MakeEdit(KensakuAdd_Panel, "SHR_CODE_RENBAN_Edit", 4, 50));
    kl->addSpacing(12);
    kl->addWidget(label(KensakuAdd_Panel, QStringLiteral("支払先グループ")));
    kl->addWidget(SMG_ComboBox = MakeBox(KensakuAdd_Panel, "SMG_ComboBox", {}, 150, false));
    plButton2 = new QToolButton(KensakuAdd_Panel);
    plButton2->setObjectName("plButton2");
    plButton2->setText(QStringLiteral("クリア"));
    kl->addWidget(plButton2);
    kl->addSpacing(12);
    kl->addWidget(label(KensakuAdd_Panel, QStringLiteral("支払先")));
    kl->addWidget(NAME_Edit = MakeEdit(KensakuAdd_Panel, "NAME_Edit", 0, 140));
    kl->addSpacing(12);
    kl->addWidget(label(KensakuAdd_Panel, QStringLiteral("メ モ")));
    kl->addWidget(SHR_MEMO_Edit = MakeEdit(KensakuAdd_Panel, "SHR_MEMO_Edit", 0, 140));
    kl->addStretch(1);
    for (QLineEdit* e : {NAME_Edit, SHR_MEMO_Edit}) ImeHiragana(e, true);
    for (QLineEdit* e : {SHR_CODE_YM_Edit, SHR_CODE_RENBAN_Edit}) ImeHiragana(e, false);
    KensakuAdd_Panel->hide();

    Label_TTLKIN = NewListTotalLabel(kShiharaiListNoTotal, this);
    if (auto* root = qobject_cast<QBoxLayout*>(layout())) {
        root->insertWidget(root->indexOf(line) + 1, KensakuAdd_Panel);
        root->addWidget(Label_TTLKIN, 0, Qt::AlignRight);
    }

    for (QComboBox* b : {SHR_SHIHARAIYM_ComboBox1, SHR_SHIHARAIYM_ComboBox2})
        connect(b, &QComboBox::editTextChanged, this, [this] { scheduleReload(kListReloadMs); });
    for (QComboBox* b : {kigo_ComboBox, SM_SHIMEBI_ComboBox, SMG_ComboBox})
        connect(b, &QComboBox::currentIndexChanged, this, [this] { scheduleReload(kListReloadMs); });
    for (QLineEdit* e : {SHR_CODE_YM_Edit, SHR_CODE_RENBAN_Edit})
        connect(e, &QLineEdit::textChanged, this, [this] { scheduleReload(kListReloadMs); });
    for (QLineEdit* e : {NAME_Edit, SHR_MEMO_Edit})
        connect(e, &QLineEdit::textChanged, this, [this] { scheduleReload(kListWordReloadMs); });
    connect(SHR_CODE_YM_Edit, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() >= 6) SHR_CODE_RENBAN_Edit->setFocus();
    });
    connect(plButton2, &QToolButton::clicked, this, [this] {
        const QSignalBlocker b(SMG_ComboBox);
        SMG_ComboBox->setCurrentIndex(-1);
        reload();
    });
    connect(KensakuAdd_Btn, &QToolButton::clicked, this, &TFRM_WK_SS_ShiharaiMain_SupplierFrame::KensakuAdd_BtnClick);
    disconnect(ReloadTimer, nullptr, this, nullptr);
    connect(ReloadTimer, &QTimer::timeout, this, [this] {
        ReloadTimer->stop();
        RunConditionReload([this] { reload(); });
    });
    disconnect(Reload_SpeedButton, nullptr, this, nullptr);
    connect(Reload_SpeedButton, &QToolButton::clicked, this, [this] { reload(); });
    disconnect(CSV_SpeedButton, nullptr, this, nullptr);
    connect(CSV_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_SS_ShiharaiMain_SupplierFrame::CSV_SpeedButtonClick);
    connect(List_SpeedButton, &QToolButton::clicked, this, [this] { PrintList(); });
    connect(SpeedButton_DEN, &QToolButton::clicked, this, &TFRM_WK_SS_ShiharaiMain_SupplierFrame::SpeedButton_DENClick);
    buildWorkPanel();
    SStringGrid->SetTitleColor(BgrColor(7382200));
    SStringGrid->viewport()->installEventFilter(this);
    SStringGrid->horizontalHeader()->viewport()->installEventFilter(this);
    KensakuAdd_Btn->installEventFilter(this);
    InstallWheelProc();
}

TFRM_WK_SS_ShiharaiMain_SupplierFrame::~TFRM_WK_SS_ShiharaiMain_SupplierFrame() {
    if (lockTarget_ == QLatin1String("1") || lockTarget_ == QLatin1String("2") || lockTarget_ == QLatin1String("3")) {
        try {
            ShiharaiCloseUnlock(lockTarget_);
        } catch (...) {
        }
    }
    if (FRM_WK_SS_ShiharaiMain_SupplierFrame == this) FRM_WK_SS_ShiharaiMain_SupplierFrame = nullptr;
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::buildWorkPanel() {
    auto* tl = qobject_cast<QHBoxLayout*>(Panel_Title->layout());
    const HeaderWorkLook look{QStringLiteral("支払書"), QStringLiteral("支払"), "Shiharai_SpeedButton", true};
    const HintInstaller hint = [this](QWidget* w, const QString& h) { InstallHint(w, h); };
    const HeaderTitleButtons title = AddHeaderTitleButtons(Panel_Title, look, hint);
    Close_SpeedButton = title.close;
    Shiharai_SpeedButton = title.document;
    auto* panel10 = new QFrame(Panel_Title);
    panel10->setObjectName("Panel10");
    panel10->setFixedWidth(2);
    tl->addWidget(panel10);

    // The two groups float over the top of the conditions, under the title bar's right end.
    const HeaderWorkBars bars = MakeHeaderWorkBars(this, look, false, hint);
    Shime_plButton = bars.shimeBar;
    Shime_SpeedButton = bars.shime;
    Release_SpeedButton = bars.release;
    Print_plButton = bars.printBar;
    Print_SpeedButton = bars.print;
    YMD_SpeedButton = bars.ymd;
    Tak_SpeedButton = bars.tak;

    // The panel between the conditions and the grid.
    const HeaderWorkPanel work = MakeHeaderWorkPanel(this, QStringLiteral("rgb(228,219,203)"));
    Wksyori_Panel = work.panel;
    WK_BitBtn = work.run;
    auto* wl = work.row;
    auto flow = [&](const char* name, const QString& caption, QWidget* field) {
        return AddHeaderWorkGroup(work, name, caption, field);
    };
    SHR_PRINT_YMD_MaskEdit = new QLineEdit;
    SHR_PRINT_YMD_MaskEdit->setObjectName("SHR_PRINT_YMD_MaskEdit");
    SHR_PRINT_YMD_MaskEdit->setInputMask(QStringLiteral("9999/99/99; "));
    SHR_PRINT_YMD_MaskEdit->setFixedWidth(90);
    FlowPanel_PrintYmd = flow("FlowPanel_PrintYmd", QStringLiteral("　処理日"), SHR_PRINT_YMD_MaskEdit);
    plButton1 = new QToolButton(FlowPanel_PrintYmd);
    plButton1->setObjectName("plButton1");
    plButton1->setText(QStringLiteral("･･･"));
    FlowPanel_PrintYmd->layout()->addWidget(plButton1);
    ComboBox_YOSHIKI_KBN_SHR = new QComboBox;
    ComboBox_YOSHIKI_KBN_SHR->setObjectName("ComboBox_YOSHIKI_KBN_SHR");
    ComboBox_YOSHIKI_KBN_SHR->addItems({QStringLiteral("縦様式1"), QStringLiteral("縦様式2"), QStringLiteral("横様式")});
    ComboBox_YOSHIKI_KBN_SHR->setFixedWidth(92);
    FlowPanel_PrintYoshiki = flow("FlowPanel_PrintYoshiki", QStringLiteral("　様式"), ComboBox_YOSHIKI_KBN_SHR);
    Edit_SI_SHIHARAI_TITLE = new QLineEdit;
    Edit_SI_SHIHARAI_TITLE->setObjectName("Edit_SI_SHIHARAI_TITLE");
    // As wide as the invoice list's title box: a spaced title such as
    // "支　払　通　知　書" is shown whole.
    Edit_SI_SHIHARAI_TITLE->setFixedWidth(130);
    FlowPanel_PrintHyodai = flow("FlowPanel_PrintHyodai", QStringLiteral("　表題"), Edit_SI_SHIHARAI_TITLE);
    CheckBoxSeikyu = new QCheckBox(QStringLiteral("請求書体裁で印刷する"), Wksyori_Panel);
    CheckBoxSeikyu->setObjectName("CheckBoxSeikyu");
    wl->addWidget(CheckBoxSeikyu);
    FinishHeaderWorkPanel(work, qobject_cast<QBoxLayout*>(layout()), KensakuAdd_Panel, WK_Label, Wkcancel_BitBtn);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (slideStep_ > 0) {
            const int h = Wksyori_Panel->height() + 5;
            if (h > kPanelHeight) {
                Wksyori_Panel->setFixedHeight(kPanelHeight);
                Timer1->stop();
                sliding_ = false;
            } else {
                Wksyori_Panel->setFixedHeight(h);
            }
        } else {
            const int h = std::max(0, Wksyori_Panel->height() - 5);
            Wksyori_Panel->setFixedHeight(h);
            if (h == 0) {
                Timer1->stop();
                sliding_ = false;
                Wksyori_Panel->hide();
                if (lockTarget_ == QLatin1String("1") || lockTarget_ == QLatin1String("2") ||
                    lockTarget_ == QLatin1String("3"))
                    RunGuarded([this] { ShiharaiCloseUnlock(lockTarget_); });
                lockTarget_ = QStringLiteral("0");
            }
        }
    });

    connect(Close_SpeedButton, &QToolButton::clicked, this,
            &TFRM_WK_SS_ShiharaiMain_SupplierFrame::Close_SpeedButtonClick);
    connect(Shiharai_SpeedButton, &QToolButton::clicked, this,
            &TFRM_WK_SS_ShiharaiMain_SupplierFrame::Shiharai_SpeedButtonClick);
    ConnectHeaderWorkBars(this, bars, [this](const QString& mode) { WorkModeStart(mode); });
    connect(WK_BitBtn, &QToolButton::clicked, this, &TFRM_WK_SS_ShiharaiMain_SupplierFrame::WK_BitBtnClick);
    connect(Wkcancel_BitBtn, &QToolButton::clicked, this, &TFRM_WK_SS_ShiharaiMain_SupplierFrame::Wkcancel_BitBtnClick);
    ConnectDatePicker(SHR_PRINT_YMD_MaskEdit, plButton1, this);
    connect(CheckBoxSeikyu, &QCheckBox::toggled, this, [this](bool on) {
        Edit_SI_SHIHARAI_TITLE->setText(on ? dtSystem_Info.SI_SEIKYU_TITLE : dtSystem_Info.SI_SHIHARAI_TITLE);
        Edit_SI_SHIHARAI_TITLE->setCursorPosition(0);  // a title longer than the box shows its start
    });
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::scheduleReload(int ms) {
    if (Initialising) return;
    ReloadTimer->setSingleShot(true);
    ReloadTimer->start(ms);
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::reload() {
    RunGuarded([this] { DataReadSet_SHIHARAI(); });
    FocusForLoad(KensakuAdd_Btn);
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::FormFieldClear() {
    if (panelOpen_) panelClose();
    FormFieldClearBase(QStringLiteral("D"));
    Initialising = true;
    Ref_SpeedButton->hide();
    Mail_SpeedButton->hide();
    Kensaku_Panel->hide();
    KensakuItem_ComboBox->hide();
    KensakuWord_Edit->hide();
    mode_.clear();
    for (QFrame* g : {Shime_plButton, Print_plButton}) g->hide();
    Close_SpeedButton->setText(QStringLiteral("〆 締め処理"));
    Shiharai_SpeedButton->setText(QStringLiteral("支払書"));
    for (QLineEdit* e : {SHR_CODE_YM_Edit, SHR_CODE_RENBAN_Edit, NAME_Edit, SHR_MEMO_Edit}) e->clear();
    KensakuAdd_Panel->hide();
    KensakuAdd_Btn->setText(QStringLiteral("＋条件"));
    kigo_ComboBox->setCurrentIndex(0);
    SM_SHIMEBI_ComboBox->setCurrentIndex(0);
    SMG_ComboBox->clear();
    groupIds_.clear();
    RunGuarded([this] {
        ReadInOwnTransaction([this](db::Query& q) {
            q.setSQL("Select * From Master_Supplier_Group order by SMG_SORT");
            q.open();
            while (!q.eof()) {
                groupIds_ << q.field("SMG_ID").asInt();
                SMG_ComboBox->addItem(q.field("SMG_NAME").asQString());
                q.next();
            }
            return 0;
        });
    });
    SMG_ComboBox->setCurrentIndex(-1);
    // Years from this year down to the year the company record was made.
    SHR_SHIHARAIYM_ComboBox1->clear();
    const int thisYear = DateTime::today().year();
    const int first = dtSystem_Info.SI_INSERT_YMD.ticks() > 0 ? dtSystem_Info.SI_INSERT_YMD.year() : thisYear;
    for (int y = thisYear; y >= std::min(first, thisYear); --y) SHR_SHIHARAIYM_ComboBox1->addItem(QString::number(y));
    const QString today = Today();
    SHR_SHIHARAIYM_ComboBox1->setEditText(today.left(4));
    SHR_SHIHARAIYM_ComboBox2->setEditText(today.mid(5, 2));
    SStringGrid->SetFixedCols(4);
    RunGuarded([this] { DataReadSet_SHIHARAI(); });
    KensakuAdd_Btn->setFocus();
    Initialising = false;
}

bool TFRM_WK_SS_ShiharaiMain_SupplierFrame::DataReadSet(int, const QString&) { return DataReadSet_SHIHARAI(); }

bool TFRM_WK_SS_ShiharaiMain_SupplierFrame::DataReadSet_SHIHARAI() {
    ShiharaiListConditions c;
    c.year = SHR_SHIHARAIYM_ComboBox1->currentText().trimmed();
    c.month = SHR_SHIHARAIYM_ComboBox2->currentText().trimmed();
    c.kigo = kigo_ComboBox->currentText();
    c.shimebi = SM_SHIMEBI_ComboBox->currentText();
    c.codeYM = SHR_CODE_YM_Edit->text();
    c.codeRenban = SHR_CODE_RENBAN_Edit->text();
    const int g = SMG_ComboBox->currentIndex();
    c.groupId = g >= 0 && g < groupIds_.size() ? groupIds_[g] : 0;
    c.name = NAME_Edit->text();
    c.memo = SHR_MEMO_Edit->text();
    c.memos = false;  // read for the rows in view
    memos_->Stop();
    Label_TTLKIN->setText(kShiharaiListNoTotal);
    // The first payment month is shown while the months after it are read
    // (painted then when the rest is long; the months from a month on are
    // counted up to this one, other ranges are taken as long); a failure in
    // the rest leaves none of them either.
    int months = -1;
    if (c.kigo == QStringLiteral("以降")) {
        const DateTime today = DateTime::today();
        months = ListMonthCount(c.year.toInt(), c.month.toInt(), today.year(), today.month());
    }
    LoadOrClear([this, &c, months] {
        int shown = 0;
        TFirstScreenful early(SStringGrid, months);
        ShiharaiListResult r = LoadShiharaiList(c, [this, &shown, &early](const std::vector<QStringList>& first) {
            FillGrid(first);
            shown = int(first.size());
            for (int row = 1; row < SStringGrid->RowCount(); ++row) SStringGrid->SetObjects(kTickCol, row, 1);
            memos_->Restart();
            early.Offer(shown);
        });
        FillGrid(std::move(r.rows), shown);
        for (int row = 1; row < SStringGrid->RowCount(); ++row)
            SStringGrid->SetObjects(kTickCol, row, HasData ? 1 : 0);
        if (!HasData) memos_->Stop();
        else if (shown > 0) memos_->Continue();
        else memos_->Restart();
        Label_TTLKIN->setText(r.footer);
        controlsEnable(!panelOpen_);
    });
    return true;
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::ClearFigures() {
    // No rows, no total: nothing to tick, export, print or close until a
    // load reads again.
    memos_->Stop();
    Label_TTLKIN->setText(kShiharaiListNoTotal);
    TListFrame::ClearFigures();
    controlsEnable(!panelOpen_);
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::controlsEnable(bool on) {
    for (QToolButton* b : {Copy_SpeedButton, Update_SpeedButton, Delete_SpeedButton, CSV_SpeedButton,
                           List_SpeedButton, Close_SpeedButton, Shiharai_SpeedButton})
        b->setEnabled(on && HasData);
    Insert_SpeedButton->setEnabled(on);
    for (QWidget* w : {searchLayout_->parentWidget(), static_cast<QWidget*>(KensakuAdd_Panel),
                       static_cast<QWidget*>(KensakuAdd_Btn)})
        w->setEnabled(on);
    Panel_Title->setEnabled(on);
    // The menu's "振込予定" button.
    if (QWidget* top = window(); top && top != this)
        for (QWidget* w : top->findChildren<QWidget*>(QStringLiteral("SpeedButton_SS_Shiharai_Yotei"))) w->setEnabled(on);
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::KensakuAdd_BtnClick() {
    groupShow(Shime_plButton, false);
    groupShow(Print_plButton, false);
    if (KensakuAdd_Panel->isVisibleTo(this)) {
        hideExtraConditions();
        plButton2->click();
    } else {
        KensakuAdd_Panel->show();
        KensakuAdd_Btn->setText(QStringLiteral("－条件"));
        SHR_CODE_YM_Edit->setFocus();
    }
    placeGroups();
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::hideExtraConditions() {
    KensakuAdd_Panel->hide();
    const bool was = Initialising;
    Initialising = true;
    for (QLineEdit* e : {SHR_CODE_YM_Edit, SHR_CODE_RENBAN_Edit, NAME_Edit, SHR_MEMO_Edit}) e->clear();
    Initialising = was;
    KensakuAdd_Btn->setText(QStringLiteral("＋条件"));
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::SpeedButton_DENClick() {
    if (panelOpen_) return;
    const std::optional<TDenpyoGetResult> found = DenpyoLookup(this, QStringLiteral("shiharai"));
    if (!found) return;
    // The list shows the notice's month alone: that month with "=", any
    // closing day, and none of the extra conditions (they could leave the
    // notice out).
    Initialising = true;
    groupShow(Shime_plButton, false);
    groupShow(Print_plButton, false);
    if (KensakuAdd_Panel->isVisibleTo(this)) hideExtraConditions();
    {
        const QSignalBlocker b(SMG_ComboBox);
        SMG_ComboBox->setCurrentIndex(-1);
    }
    SHR_SHIHARAIYM_ComboBox1->setEditText(found->y);
    SHR_SHIHARAIYM_ComboBox2->setEditText(found->m);
    kigo_ComboBox->setCurrentIndex(0);
    SM_SHIMEBI_ComboBox->setCurrentIndex(0);
    Initialising = false;
    placeGroups();
    ReloadTimer->stop();
    reload();
    // Opened as 開 く opens the selected notice (list lock, deleted meanwhile).
    if (SelectRowByID(found->id)) DoUpdate();
}

// ---- the closing and print groups -----------------------------------------------------------

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::groupShow(QFrame* group, bool show) {
    // Hiding a group that is not shown leaves its button's caption alone.
    if (!show && group->isHidden()) return;
    group->setVisible(show);
    if (group == Shime_plButton)
        Close_SpeedButton->setText(show ? QStringLiteral("〆 － 締め作業") : QStringLiteral("〆 締め作業"));
    else if (group == Print_plButton)
        Shiharai_SpeedButton->setText(show ? QStringLiteral("－ 支払書") : QStringLiteral("支払書"));
    if (show) {
        placeGroups();
        group->raise();
    }
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::placeGroups() {
    // At the top of the conditions, 0.8 times one condition line's height,
    // the right edge at the separator near the title bar's right end.
    QWidget* line = searchLayout_->parentWidget();
    QWidget* panel10 = Panel_Title->findChild<QWidget*>(QStringLiteral("Panel10"));
    const int right = panel10 ? panel10->mapTo(this, QPoint(0, 0)).x() : width() - 8;
    const int h = static_cast<int>(std::lround(ConditionLineHeight() * 0.8));
    const int top = line->mapTo(this, QPoint(0, 0)).y();
    for (QFrame* g : {Shime_plButton, Print_plButton}) {
        const int w = g->sizeHint().width();
        g->setGeometry(right - w, top, w, std::max(h, g->sizeHint().height()));
    }
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::resizeEvent(QResizeEvent* e) {
    TListFrame::resizeEvent(e);
    placeGroups();
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::Close_SpeedButtonClick() {
    if (!HasData) return;
    groupShow(Print_plButton, false);
    groupShow(Shime_plButton, Shime_plButton->isHidden());
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::Shiharai_SpeedButtonClick() {
    if (!HasData) return;
    RunGuarded([] { DataGet_SI(true); });
    groupShow(Shime_plButton, false);
    groupShow(Print_plButton, Print_plButton->isHidden());
}

// ---- the work panel -----------------------------------------------------------------------

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::WorkModeStart(const QString& mode) {
    if (panelOpen_ || !HasData) return;
    const QString target = CloseRunTarget(mode);
    if (!target.isEmpty()) {
        lockTarget_ = target;
        QString msg;
        bool held = false;
        RunGuarded([&] { held = ShiharaiCloseLock(target, msg); });
        if (!held) {
            lockTarget_ = QStringLiteral("0");
            if (!msg.isEmpty()) ShowMsgBox(msg);
            return;
        }
    }
    groupShow(mode == QLatin1String("shime") || mode == QLatin1String("release") ? Shime_plButton : Print_plButton,
              false);
    mode_ = mode;
    panelOpen();
}

bool TFRM_WK_SS_ShiharaiMain_SupplierFrame::Ticked(int row) const {
    return row >= 1 && row < SStringGrid->RowCount() && SStringGrid->Objects(kTickCol, row) == 1;
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::SetTicked(int row, bool on) {
    SStringGrid->SetObjects(kTickCol, row, on ? 1 : 0);
    SStringGrid->viewport()->update();
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::panelOpen() {
    tickAll_ = false;
    for (int r = 1; r < SStringGrid->RowCount(); ++r) {
        const bool closed = SStringGrid->Cells(1, r) == QLatin1String("1");
        bool on = true;
        if (mode_ == QLatin1String("shime")) on = !closed;
        else if (mode_ == QLatin1String("release")) on = closed;
        else if (mode_ == QLatin1String("ymdset")) on = SStringGrid->Cells(11, r).isEmpty();
        SetTicked(r, on);
    }
    if (mode_ == QLatin1String("print")) {
        const int st = dtSystem_Info.SI_YOSHIKI_KBN_SHR;
        ComboBox_YOSHIKI_KBN_SHR->setCurrentIndex(st == 1 ? 0 : st == 2 ? 1 : 2);
        const QSignalBlocker b(CheckBoxSeikyu);
        CheckBoxSeikyu->setChecked(false);
        Edit_SI_SHIHARAI_TITLE->setText(dtSystem_Info.SI_SHIHARAI_TITLE);
        Edit_SI_SHIHARAI_TITLE->setCursorPosition(0);
    }
    static const QHash<QString, QString> captions{{"shime", QStringLiteral("締め処理の実行")},
                                                   {"release", QStringLiteral("締め解除の実行")},
                                                   {"ymdset", QStringLiteral("処理日の設定")},
                                                   {"print", QStringLiteral("支払書の印刷")},
                                                   {"tak", QStringLiteral("宛名印刷")}};
    WK_BitBtn->setText(captions.value(mode_));
    WK_Label->setText(QStringLiteral("✔した行に対して実行します。実行中は他の機能にロックがかかります。"));
    Wkcancel_BitBtn->setToolTip(WK_BitBtn->text() + QStringLiteral("をキャンセルします。"));
    InstallHint(Wkcancel_BitBtn, WK_BitBtn->text() + QStringLiteral("をキャンセルします。"));
    FlowPanel_PrintYmd->setVisible(mode_ == QLatin1String("ymdset"));
    if (mode_ == QLatin1String("ymdset")) SHR_PRINT_YMD_MaskEdit->setText(Today());
    FlowPanel_PrintYoshiki->setVisible(mode_ == QLatin1String("print"));
    FlowPanel_PrintHyodai->setVisible(mode_ == QLatin1String("print"));
    CheckBoxSeikyu->setVisible(mode_ == QLatin1String("print"));
    panelOpen_ = true;
    SStringGrid->SetColWidths(kTickCol, 40);
    SStringGrid->SetFixedCols(3);
    controlsEnable(false);
    Wksyori_Panel->setFixedHeight(0);
    Wksyori_Panel->show();
    slideStep_ = 1;
    sliding_ = true;
    Timer1->start();
    SStringGrid->viewport()->update();
    WK_BitBtn->setFocus();
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::panelClose() {
    panelOpen_ = false;
    WorkPanelFocusBack(Wksyori_Panel, SStringGrid);
    mode_.clear();
    SStringGrid->SetColWidths(kTickCol, 0);
    SStringGrid->SetFixedCols(4);
    controlsEnable(true);
    slideStep_ = -1;
    sliding_ = true;
    Timer1->start();
    SStringGrid->viewport()->update();
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::Wkcancel_BitBtnClick() {
    if (panelOpen_) panelClose();
}

bool TFRM_WK_SS_ShiharaiMain_SupplierFrame::TickRow(int row) {
    if (!panelOpen_ || !HasData) return false;
    TickClick(row);
    return true;
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::TickClick(int row) {
    if (!panelOpen_ || !HasData) return;
    auto eligible = [this](int r) {
        const bool closed = SStringGrid->Cells(1, r) == QLatin1String("1");
        if (mode_ == QLatin1String("shime")) return !closed;
        if (mode_ == QLatin1String("release")) return closed;
        return true;
    };
    if (row > 0) {
        if (row >= SStringGrid->RowCount() || !eligible(row)) return;
        SetTicked(row, !Ticked(row));
    } else {
        for (int r = 1; r < SStringGrid->RowCount(); ++r)
            if (eligible(r)) SStringGrid->SetObjects(kTickCol, r, tickAll_ ? 1 : 0);
        tickAll_ = !tickAll_;
        SStringGrid->viewport()->update();
    }
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::WK_BitBtnClick() {
    std::vector<int> ids;
    for (int r = 1; r < SStringGrid->RowCount(); ++r)
        if (Ticked(r)) ids.push_back(SafeStrToInt(SStringGrid->Cells(0, r), 0));
    if (ids.empty() || !HasData) {
        ShowMsgBox(QStringLiteral("対象にチェックを付けてください。"));
        return;
    }
    const QString printerError =
        QStringLiteral("管理者権限の必要なプリンターでは処理できません。\r\n他のプリンターを設定してください。");
    if (mode_ == QLatin1String("print")) {
        TPrintRows rows;
        for (int id : ids) rows << QStringList{QString::number(id)};
        TPrintRequest r;
        r.PrintReportNo = 15;
        r.Style = ComboBox_YOSHIKI_KBN_SHR->currentIndex();
        r.PrintReportLabel = r.Style == 2 ? QStringLiteral("支払書　A4（横)") : QStringLiteral("支払書　A4（縦)");
        r.Texts.insert("Edit_TITLE", Edit_SI_SHIHARAI_TITLE->text());
        r.Grids.insert("StringGrid1", rows);
        r.PrinterErrorMessage = printerError;
        if (ShowPrintPreviewGuarded(this, r)) panelClose();
        return;
    }
    if (mode_ == QLatin1String("tak")) {
        // Cancelled at the label-position dialog or failed: the panel stays open.
        const QList<int> shrIds(ids.begin(), ids.end());
        if (PrintPaymentLabels(this, shrIds)) panelClose();
        return;
    }
    bool ok = false;
    QString done;
    if (mode_ == QLatin1String("shime") || mode_ == QLatin1String("release")) {
        ok = ShimeSyori_SHR(ids, mode_, DateTime::today());
        done = mode_ == QLatin1String("shime") ? QStringLiteral("締め処理は正常に処理されました。")
                                                : QStringLiteral("締めは解除されました。");
    } else if (mode_ == QLatin1String("ymdset")) {
        // An impossible date is refused, not taken as "no date".
        const std::optional<DateTime> day = MaskedDateOrNone(SHR_PRINT_YMD_MaskEdit->text());
        if (!day) {
            ShowMsgBox(kMsgPrintYmdInvalid);
            FocusField(SHR_PRINT_YMD_MaskEdit);
            return;
        }
        ok = YMDSet_SHR(ids, *day);
        done = QStringLiteral("処理日設定は正常に処理されました。");
    } else {
        return;
    }
    if (!ok) {
        // Nothing was written; the panel stays open with its ticks and its lock.
        ShowMsgBox(kMsgGeneralError);
        return;
    }
    ShowMsgBox(done);
    panelClose();
    reload();
}

// ---- commands ------------------------------------------------------------------------------

bool TFRM_WK_SS_ShiharaiMain_SupplierFrame::closeRunRefuses() {
    QString pcs;
    bool held = false;
    RunGuarded([&] { held = HAITA_GetHolders(kHAI_Shiharai_Close, pcs); });
    if (!held) return false;
    ShowMsgBox(HAITA_MsgClosingRunsForm(pcs));
    return true;
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::openNotice(const QString& mode, int id) {
    auto* f = new TSHIHARAI_InputForm(this);
    f->Main(mode, id, SHR_SHIHARAIYM_ComboBox1->currentText(), SHR_SHIHARAIYM_ComboBox2->currentText());
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::DoInsert() {
    if (panelOpen_ || closeRunRefuses()) return;
    LastID_SHR = 0;
    openNotice(QStringLiteral("I"), 0);
    ReloadKeepingSort([this] { reload(); });
    if (LastID_SHR > 0 && SelectRowByID(LastID_SHR)) SStringGrid->setFocus();
    else SHR_SHIHARAIYM_ComboBox1->setFocus();
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::DoCopy() {
    if (!HasData || panelOpen_ || closeRunRefuses()) return;
    LastID_SHR = 0;
    const int id = CurrentID();
    if (id <= 0) return;
    const int row = SStringGrid->Row();
    bool exists = false;
    RunGuarded([&] { exists = CheckExsist_SHR(id); });
    if (!exists) {
        ShowMsgBox(kMsgDeletedByOther);
        reload();
        return;
    }
    openNotice(QStringLiteral("C"), id);
    ReloadKeepingSort([this] { reload(); });
    if (!(LastID_SHR > 0 && SelectRowByID(LastID_SHR)) && row < SStringGrid->RowCount()) SStringGrid->SetRow(row);
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::DoUpdate() {
    if (!HasData || panelOpen_ || MouseCol == kTickCol || closeRunRefuses()) return;
    const int id = CurrentID();
    if (id <= 0) return;
    const int row = SStringGrid->Row();
    bool exists = false;
    RunGuarded([&] { exists = CheckExsist_SHR(id); });
    if (!exists) {
        ShowMsgBox(kMsgDeletedByOther);
        reload();
        return;
    }
    // Opened for viewing; the form's own edit button switches to change mode.
    openNotice(QStringLiteral("R"), id);
    // The same row number: the list comes back in the order the user sorted it.
    ReloadKeepingSort([this] { reload(); });
    if (row < SStringGrid->RowCount()) SStringGrid->SetRow(row);
    SStringGrid->setFocus();
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::DoDelete() {
    if (!HasData || panelOpen_) return;
    const int row = SStringGrid->Row();
    const int id = SafeStrToInt(SStringGrid->Cells(0, row), 0);
    if (id == 0) return;
    if (closeRunRefuses()) return;
    if (SStringGrid->Cells(1, row) == QLatin1String("1")) {
        ShowMsgBox(QStringLiteral("締め処理の終了しているデータは削除できません。"));
        return;
    }
    const QString q = SStringGrid->Cells(11, row).isEmpty()
                          ? QStringLiteral("「") + SStringGrid->Cells(4, row) + QStringLiteral("」を削除しますか？")
                          : QStringLiteral("処理日が設定されていますが削除しますか？");
    if (!AskYesNo(q)) return;
    QString pc;
    bool held = false;
    RunGuarded([&] { held = HAITA_GetHolder(kHAI_Shiharai, QString::number(id), pc); });
    if (held) {
        ShowMsgBox(QStringLiteral("【排他情報】\r\n現在 ") + pc + QStringLiteral(" が編集中のため削除機能が使用できません。"));
        return;
    }
    QString msg;
    if (!DeleteNotice(id, true, msg)) {
        ShowMsgBox(msg);
        return;
    }
    reload();
    if (SStringGrid->RowCount() > 1) SStringGrid->SetRow(1);
    SStringGrid->setFocus();
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::GridDoubleClick() {
    if (!panelOpen_) DoUpdate();
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::CSV_SpeedButtonClick() {
    if (!HasData || panelOpen_) return;
    const QString path = AskCsvPath(this, ShiharaiListCsvFileName(SHR_SHIHARAIYM_ComboBox1->currentText().trimmed(),
                                                                 SHR_SHIHARAIYM_ComboBox2->currentText().trimmed()));
    if (!path.isEmpty()) {
        if (!memos_->FillAll()) {
            ShowMsgBox(kMsgGeneralError);
            return;
        }
        std::vector<QStringList> rows;
        for (int r = 1; r < SStringGrid->RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < kShiharaiListCols; ++c) cells << SStringGrid->Cells(c, r);
            rows.push_back(cells);
        }
        try {
            ShowCsvWritten(WriteShiharaiListCsv(path, rows));
        } catch (const CsvWriteError& e) {
            ShowMsgBox(e.message);
        }
    }
    // The list is read again (what the export wrote is never left in the grid).
    reload();
}

void TFRM_WK_SS_ShiharaiMain_SupplierFrame::PrintList() {
    if (!HasData || panelOpen_) return;
    if (!memos_->FillAll()) {
        ShowMsgBox(kMsgGeneralError);
        return;
    }
    TMonthListConditions c;
    c.fromYear = SHR_SHIHARAIYM_ComboBox1->currentText();
    c.fromMonth = SHR_SHIHARAIYM_ComboBox2->currentText();
    c.kigoIndex = kigo_ComboBox->currentIndex();
    c.shimebi = SM_SHIMEBI_ComboBox->currentText();
    c.totalLabel = Label_TTLKIN->text();
    ListPrintShiharai(this, CaptureGridRows(SStringGrid), c);
}

QString TFRM_WK_SS_ShiharaiMain_SupplierFrame::CellText(int col, int row) const {
    if (col == 9 && row > 0) return FormatNumStr(SStringGrid->Cells(col, row), 0);
    return TListFrame::CellText(col, row);
}

bool TFRM_WK_SS_ShiharaiMain_SupplierFrame::DrawCell(QPainter* p, const QRect& rect, int col, int row,
                                                     unsigned state) {
    const bool closed = row > 0 && HasData && SStringGrid->Cells(1, row) == QLatin1String("1");
    if (closed && col != kTickCol) {
        p->fillRect(rect, QColor(160, 160, 164));
        p->setPen(Qt::white);
        p->drawText(rect.adjusted(3, 0, -3, 0), ColAlign(col) | Qt::AlignVCenter, CellText(col, row));
        return true;
    }
    const bool r = TListFrame::DrawCell(p, rect, col, row, state);
    if (col == kTickCol && row > 0 && HasData && rect.width() > 0) DrawTickBox(p, TickBoxRect(rect), Ticked(row));
    return r;
}

bool TFRM_WK_SS_ShiharaiMain_SupplierFrame::eventFilter(QObject* o, QEvent* e) {
    if (o == SStringGrid->viewport() && e->type() == QEvent::MouseButtonPress && panelOpen_) {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint pos = me->position().toPoint();
        const int row = SStringGrid->RowAt(pos);
        if (row > 0) {
            const bool closed = SStringGrid->Cells(1, row) == QLatin1String("1");
            // A click on the selected row that the mode cannot take does nothing.
            if (row == SStringGrid->Row() && ((mode_ == QLatin1String("shime") && closed) ||
                                              (mode_ == QLatin1String("release") && !closed)))
                return true;
            if (SStringGrid->ColAt(pos) == kTickCol && me->button() == Qt::LeftButton) {
                TickClick(row);
                return true;
            }
        }
    }
    if (o == SStringGrid->horizontalHeader()->viewport()) {
        if (e->type() == QEvent::MouseButtonPress && panelOpen_) {
            auto* me = static_cast<QMouseEvent*>(e);
            if (SStringGrid->horizontalHeader()->logicalIndexAt(me->position().toPoint()) == kTickCol) {
                TickClick(0);
                return true;
            }
        }
        if (e->type() == QEvent::MouseMove) {
            auto* me = static_cast<QMouseEvent*>(e);
            const bool onTick = SStringGrid->horizontalHeader()->logicalIndexAt(me->position().toPoint()) == kTickCol &&
                                SStringGrid->ColWidths(kTickCol) > 0;
            if (onTick) {
                // The base's mouse tracking sets the title look first; the tick title's own follows.
                const bool r = TListFrame::eventFilter(o, e);
                SStringGrid->horizontalHeader()->viewport()->setCursor(Qt::PointingHandCursor);
                ShowHint(kTickHint);
                return r;
            }
        }
    }
    if (o == KensakuAdd_Btn) {
        if (e->type() == QEvent::Enter)
            ShowHint(KensakuAdd_Btn->text() == QStringLiteral("＋条件") ? QStringLiteral("検索条件を追加します。")
                                                                       : QStringLiteral("追加した検索条件をクリアします。"));
        else if (e->type() == QEvent::Leave)
            ShowHint(QString());
    }
    return TListFrame::eventFilter(o, e);
}

}  // namespace dovra
