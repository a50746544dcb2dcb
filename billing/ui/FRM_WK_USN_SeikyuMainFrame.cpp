#include "billing/ui/FRM_WK_USN_SeikyuMainFrame.h"

#include "billing/CloseRun.h"
#include "billing/SeikyuWork.h"
#include "core/X_CSV_DOWN.h"
#include "core/ui/HeaderWorkBars.h"
#include "core/ui/TListFrame.h"
#include "core/ui/Y_DateGet.h"
#include "printing/ui/InvoicePrints.h"

#include "billing/ui/SeikyuChangeForms.h"
#include "core/ui/ShellPort.h"

#include "billing/ui/SEIKYU_Input.h"
#include "billing/ui/SeikyuDialogs.h"
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/dtSystem_Info.h"
#include "core/ui/VTFuncUI.h"
#include "platform/ui/Colors.h"
#include "platform/ui/StringGrid.h"
#include "printing/ui/ListPrints.h"
#include "core/ui/GridLazyCells.h"
#include "printing/ui/TplPrevForm1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace dovra {

TFRM_WK_USN_SeikyuMainFrame* FRM_WK_USN_SeikyuMainFrame = nullptr;

namespace {

TListFrame::Options ListOptions() {
    TListFrame::Options o;
    o.heading = QStringLiteral(">> 請 求 一 覧 <<");
    o.kanaIndex = false;
    o.noDataCol = 11;
    o.nameCol = 8;
    o.truncateWidthMenu = true;
    o.dataHintD = QStringLiteral("ダブルクリックで請求書を参照します。　　 右クリックでマウスカーソル位置の列幅を調整します。");
    // The titles do not sort this list; the tick column's title ticks every row.
    o.titleHint = o.dataHintD;
    o.tickCol = 7;
    const ColAlign L = ColAlign::Left, C = ColAlign::Center, R = ColAlign::Right;
    o.columns = {
        {"SeiID", 0, 0, C, false},        {"CLOSE", 0, 0, C, false},     {"CmID", 0, 0, C, false},
        {"KmID", 0, 0, C, false},         {"SeikyuPTN", 0, 0, C, false}, {"", 0, 0, C, false},
        {"", 0, 0, C, false},             {"✔", 0, 0, C, false},         {"請求コード", 115, 115, L},
        {"請求年月", 75, 75, C},          {"締日", 50, 50, C},           {"請求先", 160, 160, L},
        {"工事名", 200, 200, L},          {"請求金額", 90, 90, R},       {"締め処理日", 85, 85, C},
        {"メモ", 90, 90, L},              {"請求書処理日", 85, 85, C},   {"明細書処理日", 85, 85, C},
        {"納品書処理日", 85, 85, C},      {"領収書処理日", 85, 85, C},   {"見積書処理日", 85, 85, C},
    };
    return o;
}

const QString kMsgCloseRunning = QStringLiteral(" が締め処理または処理日設定実行中のため保存機能および売上伝票入力機能が使用できません。");

}  // namespace

TFRM_WK_USN_SeikyuMainFrame::TFRM_WK_USN_SeikyuMainFrame(QWidget* owner) : TListFrame(ListOptions(), owner) {
    setObjectName("FRM_WK_USN_SeikyuMainFrame");
    FRM_WK_USN_SeikyuMainFrame = this;
    StringGrid1 = SStringGrid;
    StringGrid1->setObjectName("StringGrid1");
    memos_ = new TGridLazyCells(StringGrid1, 0, {15}, [](const std::vector<int>& ids) {
        QHash<int, QStringList> cells;
        const QHash<int, QString> memos = SeikyuListMemos(ids);
        for (auto it = memos.begin(); it != memos.end(); ++it) cells.insert(it.key(), {it.value()});
        return cells;
    });
    LazyCells = memos_;
    StringGrid1->SetTitleColor(BgrColor(15380578));
    SetTitleBarLook(Panel_Title, BillingTitleBarLook());
    Ref_SpeedButton->hide();
    Mail_SpeedButton->hide();
    auto* tl = static_cast<QHBoxLayout*>(Panel_Title->layout());
    auto titleButton = [this](const char* name, const char* text) {
        auto* b = new QToolButton(Panel_Title);
        b->setObjectName(name);
        b->setText(QString::fromUtf8(text));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);  // as every button of the title bar
        return b;
    };
    SpeedButton3 = titleButton("SpeedButton3", "変更処理");
    List_SpeedButton = titleButton("List_SpeedButton", "一覧印刷");
    // Kept on the bar but never shown, and without an action here.
    SpeedButton_DEN = titleButton("SpeedButton_DEN", "作業伝票からの検索");
    SpeedButton_DEN->hide();
    // Order: 追加 複製 開く 削除 変更処理 … 一覧印刷 抽出.
    tl->removeWidget(CSV_SpeedButton);
    tl->removeWidget(Copy_SpeedButton);
    tl->insertWidget(1, Copy_SpeedButton);
    tl->insertWidget(4, SpeedButton3);
    tl->addWidget(List_SpeedButton);
    tl->addWidget(CSV_SpeedButton);

    // Condition line.
    for (int i = 0; i < searchLayout_->count(); ++i)
        if (QWidget* w = searchLayout_->itemAt(i)->widget()) w->hide();
    auto combo = [this](const char* name, int width, bool editable) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setEditable(editable);
        c->setFixedWidth(width);
        return c;
    };
    auto lineEdit = [this](const char* name, int width, int limit) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setFixedWidth(width);
        if (limit) e->setMaxLength(limit);
        return e;
    };
    SEI_SEIKYUYM_ComboBox1 = combo("SEI_SEIKYUYM_ComboBox1", 70, true);
    SEI_SEIKYUYM_ComboBox2 = combo("SEI_SEIKYUYM_ComboBox2", 50, true);
    SEI_SEIKYUYM_TO_ComboBox1 = combo("SEI_SEIKYUYM_TO_ComboBox1", 70, true);
    SEI_SEIKYUYM_TO_ComboBox2 = combo("SEI_SEIKYUYM_TO_ComboBox2", 50, true);
    for (QComboBox* c : {SEI_SEIKYUYM_ComboBox1, SEI_SEIKYUYM_TO_ComboBox1}) c->lineEdit()->setMaxLength(4);
    for (QComboBox* c : {SEI_SEIKYUYM_ComboBox2, SEI_SEIKYUYM_TO_ComboBox2}) {
        for (int m = 1; m <= 12; ++m) c->addItem(QString::number(m));
        c->lineEdit()->setMaxLength(2);
    }
    CM_SHIMEBI_ComboBox = combo("CM_SHIMEBI_ComboBox", 55, false);
    CM_SHIMEBI_ComboBox->addItems({QString(), "5", "10", "15", "20", "25", "末"});
    kigo_ComboBox = combo("kigo_ComboBox", 60, false);
    kigo_ComboBox->addItems({"=", "以降", "以前"});
    kigo_ComboBox->hide();
    CheckBox1 = new QCheckBox(QStringLiteral("請求コード"), this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox2 = new QCheckBox(QStringLiteral("請求先"), this);
    CheckBox2->setObjectName("CheckBox2");
    CheckBox3 = new QCheckBox(QStringLiteral("工事名"), this);
    CheckBox3->setObjectName("CheckBox3");
    CheckBox4 = new QCheckBox(QStringLiteral("メ モ"), this);
    CheckBox4->setObjectName("CheckBox4");
    SEI_CODE_YM_Edit = lineEdit("SEI_CODE_YM_Edit", 60, 6);
    SEI_CODE_RENBAN_Edit = lineEdit("SEI_CODE_RENBAN_Edit", 45, 4);
    SEI_CODE_EDABAN_Edit = lineEdit("SEI_CODE_EDABAN_Edit", 30, 2);
    CM_NAME_Edit = lineEdit("CM_NAME_Edit", 130, 0);
    KM_NAME_Edit = lineEdit("KM_NAME_Edit", 130, 0);
    SEI_MEMO_Edit = lineEdit("SEI_MEMO_Edit", 110, 0);
    for (QLineEdit* e : {CM_NAME_Edit, KM_NAME_Edit, SEI_MEMO_Edit}) ImeHiragana(e, true);
    auto add = [this](QWidget* w) { searchLayout_->insertWidget(searchLayout_->count() - 1, w); };
    auto text = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
    add(text("請求年月"));
    add(SEI_SEIKYUYM_ComboBox1);
    add(text("年"));
    add(SEI_SEIKYUYM_ComboBox2);
    add(text("月 ~"));
    add(SEI_SEIKYUYM_TO_ComboBox1);
    add(text("年"));
    add(SEI_SEIKYUYM_TO_ComboBox2);
    add(text("月　締日"));
    add(CM_SHIMEBI_ComboBox);
    add(CheckBox1);
    add(SEI_CODE_YM_Edit);
    add(text("－"));
    add(SEI_CODE_RENBAN_Edit);
    add(text("－"));
    add(SEI_CODE_EDABAN_Edit);
    add(CheckBox2);
    add(CM_NAME_Edit);
    add(CheckBox3);
    add(KM_NAME_Edit);
    add(CheckBox4);
    add(SEI_MEMO_Edit);

    Label_TTLKIN = NewListTotalLabel(kSeikyuListNoTotal, this);
    if (auto* root = qobject_cast<QBoxLayout*>(layout())) root->addWidget(Label_TTLKIN, 0, Qt::AlignRight);

    InstallHint(Insert_SpeedButton, QStringLiteral("請求書の登録を行います。"));
    InstallHint(Update_SpeedButton, QStringLiteral("選択した請求書の閲覧・編集を行います。"));
    InstallHint(Copy_SpeedButton, QStringLiteral("選択した請求書のデータをもとに登録を行います。"));
    InstallHint(Delete_SpeedButton, QStringLiteral("選択した請求書の削除を行います。"));
    InstallHint(SpeedButton3,
                QStringLiteral("作成した請求書の分割、単価一括変更、売上伝票の請求年月変更を行います。"));
    InstallHint(List_SpeedButton, QStringLiteral("表示中の一覧を印刷します。"));
    InstallHint(CSV_SpeedButton, QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"));

    for (QComboBox* c : {SEI_SEIKYUYM_ComboBox1, SEI_SEIKYUYM_ComboBox2, SEI_SEIKYUYM_TO_ComboBox1,
                         SEI_SEIKYUYM_TO_ComboBox2})
        connect(c, &QComboBox::editTextChanged, this, &TFRM_WK_USN_SeikyuMainFrame::ConditionChange);
    connect(CM_SHIMEBI_ComboBox, &QComboBox::currentIndexChanged, this, &TFRM_WK_USN_SeikyuMainFrame::ConditionChange);
    for (QLineEdit* e :
         {SEI_CODE_YM_Edit, SEI_CODE_RENBAN_Edit, SEI_CODE_EDABAN_Edit, CM_NAME_Edit, KM_NAME_Edit, SEI_MEMO_Edit})
        connect(e, &QLineEdit::textChanged, this, &TFRM_WK_USN_SeikyuMainFrame::ConditionChange);
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        connect(c, &QCheckBox::clicked, this, &TFRM_WK_USN_SeikyuMainFrame::ConditionChange);
    // A full year part moves on to the serial, a full serial to the branch.
    connect(SEI_CODE_YM_Edit, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() >= 6) SEI_CODE_RENBAN_Edit->setFocus();
    });
    connect(SEI_CODE_RENBAN_Edit, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() >= 4) SEI_CODE_EDABAN_Edit->setFocus();
    });
    disconnect(ReloadTimer, nullptr, this, nullptr);
    // A reload after a change of the conditions keeps the invoice the list
    // was on where it is still listed (the focus stays where the user types).
    connect(ReloadTimer, &QTimer::timeout, this, [this] {
        ReloadTimer->stop();
        const int id = SafeStrToInt(StringGrid1->Cells(0, StringGrid1->Row()), 0);
        RunConditionReload([this] { Load(0, QString()); });
        if (const int row = rowOfId(id); row > 0) StringGrid1->SetRow(row);
    });
    disconnect(Reload_SpeedButton, nullptr, this, nullptr);
    connect(Reload_SpeedButton, &QToolButton::clicked, this, [this] { Load(0, QString()); });
    disconnect(CSV_SpeedButton, nullptr, this, nullptr);
    connect(CSV_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_USN_SeikyuMainFrame::CSV_SpeedButtonClick);
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { RunGuarded([this] { SpeedButton3Click(); }); });
    connect(List_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_USN_SeikyuMainFrame::List_SpeedButtonClick);
    BuildWorkPanel();
}

TFRM_WK_USN_SeikyuMainFrame::~TFRM_WK_USN_SeikyuMainFrame() {
    if (panelOpen_ && CloseRunTarget(mode_) == closeLockTarget_) SeikyuCloseUnlock(closeLockTarget_);
    if (FRM_WK_USN_SeikyuMainFrame == this) FRM_WK_USN_SeikyuMainFrame = nullptr;
}

void TFRM_WK_USN_SeikyuMainFrame::FormFieldClear() {
    if (panelOpen_) Wkcancel_BitBtnClick();
    // Both bars hidden; the title buttons keep their captions as made
    // ("〆 締め処理" until the closing bar is first opened and closed).
    for (QFrame* bar : {Shime_plButton, Print_plButton}) bar->hide();
    reserveForBars();
    FormFieldClearBase(QStringLiteral("D"));
    Initialising = true;
    // Neither the mail command nor the trading-state choice belongs to this list.
    Mail_SpeedButton->hide();
    Ref_SpeedButton->hide();
    Kensaku_Panel->hide();
    InstallWheelProc();
    const QString today = SafeDateToStr(DateTime::today());
    const QString year = today.mid(0, 4), month = QString::number(today.mid(5, 2).toInt());
    const QStringList years = YearListGet(dtSystem_Info.SI_INSERT_YMD, DateTime::today());
    for (QComboBox* c : {SEI_SEIKYUYM_ComboBox1, SEI_SEIKYUYM_TO_ComboBox1}) {
        c->clear();
        c->addItems(years);
        c->setEditText(year);
    }
    for (QComboBox* c : {SEI_SEIKYUYM_ComboBox2, SEI_SEIKYUYM_TO_ComboBox2}) c->setEditText(month);
    CM_SHIMEBI_ComboBox->setCurrentIndex(0);
    for (QLineEdit* e :
         {SEI_CODE_YM_Edit, SEI_CODE_RENBAN_Edit, SEI_CODE_EDABAN_Edit, CM_NAME_Edit, KM_NAME_Edit, SEI_MEMO_Edit})
        e->clear();
    kigo_ComboBox->setCurrentIndex(0);
    GridFocused = true;
    StringGrid1->SetFixedCols(8);
    StringGrid1->SetDefaultRowHeight(20);
    Load(0, QString());
    Initialising = false;
}

void TFRM_WK_USN_SeikyuMainFrame::ConditionChange() {
    if (Initialising) return;
    ReloadTimer->setSingleShot(true);
    ReloadTimer->start(kListReloadMs);
}

SeikyuListConditions TFRM_WK_USN_SeikyuMainFrame::Conditions() const {
    SeikyuListConditions c;
    c.fromYear = SEI_SEIKYUYM_ComboBox1->currentText().trimmed();
    c.fromMonth = SEI_SEIKYUYM_ComboBox2->currentText().trimmed();
    c.toYear = SEI_SEIKYUYM_TO_ComboBox1->currentText().trimmed();
    c.toMonth = SEI_SEIKYUYM_TO_ComboBox2->currentText().trimmed();
    c.shimebi = CM_SHIMEBI_ComboBox->currentText();
    c.byCode = CheckBox1->isChecked();
    c.codeYM = SEI_CODE_YM_Edit->text();
    c.codeRenban = SEI_CODE_RENBAN_Edit->text();
    c.codeEdaban = SEI_CODE_EDABAN_Edit->text();
    c.byCustomer = CheckBox2->isChecked();
    c.customerName = CM_NAME_Edit->text();
    c.byJob = CheckBox3->isChecked();
    c.jobName = KM_NAME_Edit->text();
    c.byMemo = CheckBox4->isChecked();
    c.memo = SEI_MEMO_Edit->text();
    return c;
}

template <class Rows>
void TFRM_WK_USN_SeikyuMainFrame::fillRows(Rows&& rows, int kept) {
    TStringGrid* g = StringGrid1;
    g->BeginUpdate();
    g->SetRowCount(std::max<int>(2, int(rows.size()) + 1));
    if (kept == 0) {
        for (int c = 0; c < kSeikyuListCols; ++c) {
            g->SetCells(c, 1, QString());
            g->SetObjects(c, 1, 0);
        }
    }
    const int n = int(rows.size());
    g->SetRowsCells(1, std::forward<Rows>(rows), size_t(kept));
    for (int row = kept + 1; row <= n; ++row) g->SetObjects(7, row, 1);
    g->EndUpdate();
}

bool TFRM_WK_USN_SeikyuMainFrame::DataReadSet_SEIKYU() {
    Label_TTLKIN->setText(kSeikyuListNoTotal);
    memos_->Stop();
    SeikyuListConditions c = Conditions();
    c.memos = false;  // read for the rows in view
    // The first billing month is shown while the months after it are read
    // (painted then when the rest is long); a failure in the rest leaves
    // none of them either.
    const QString fromYm = SeikyuListMonth(c.fromYear, c.fromMonth), toYm = SeikyuListMonth(c.toYear, c.toMonth);
    const int months = fromYm.size() == 6 && toYm.size() == 6
                           ? ListMonthCount(fromYm.left(4).toInt(), fromYm.mid(4).toInt(), toYm.left(4).toInt(),
                                            toYm.mid(4).toInt())
                           : -1;
    LoadOrClear([this, &c, months] {
        int shown = 0;
        TFirstScreenful early(StringGrid1, months);
        SeikyuListResult r = LoadSeikyuList(c, [this, &shown, &early](const std::vector<QStringList>& first) {
            fillRows(first);
            shown = int(first.size());
            HasData = true;
            GridFocused = false;
            memos_->Restart();
            early.Offer(shown);
        });
        const bool none = r.rows.empty();
        fillRows(std::move(r.rows), shown);
        rowCommandsEnable(true);
        if (none) {
            StringGrid1->SetCells(11, 1, QStringLiteral("データはありません"));
            HasData = false;
            GridFocused = false;
            memos_->Stop();
            return;
        }
        HasData = true;
        GridFocused = false;
        if (shown > 0) memos_->Continue();
        else memos_->Restart();
        Label_TTLKIN->setText(r.footer);
    });
    return true;
}

void TFRM_WK_USN_SeikyuMainFrame::ClearFigures() {
    // No rows, no total, no ticks: nothing to open, export, print, close or
    // print documents for until a load reads again.
    memos_->Stop();
    Label_TTLKIN->setText(kSeikyuListNoTotal);
    TListFrame::ClearFigures();
    rowCommandsEnable(false);
}

void TFRM_WK_USN_SeikyuMainFrame::rowCommandsEnable(bool on) {
    for (QToolButton* b : {Update_SpeedButton, Copy_SpeedButton, Delete_SpeedButton, SpeedButton3, CSV_SpeedButton,
                           List_SpeedButton, Close_SpeedButton, Seikyu_SpeedButton})
        b->setEnabled(on);
}

QString TFRM_WK_USN_SeikyuMainFrame::CellText(int col, int row) const {
    const QString t = StringGrid1->Cells(col, row);
    if (col == 13 && !t.isEmpty()) return FormatNumStr(t, 9).trimmed();
    if (col >= 16 && col <= 20) return t.mid(5, 5);
    return t;
}

bool TFRM_WK_USN_SeikyuMainFrame::DrawCell(QPainter* p, const QRect& rect, int col, int row, unsigned state) {
    const bool closed = StringGrid1->Cells(1, row) == QLatin1String("1");
    QColor bg = Qt::white, fg = Qt::black;
    if ((state & gdSelected) && GridFocused) bg = BgrColor(10342143);
    if (closed) {
        bg = QColor(160, 160, 164);
        fg = Qt::white;
    }
    const QRect cell = rect.adjusted(-4, 0, 0, 0) & rect;
    p->fillRect(cell, bg);
    if (col == 7) {
        DrawTickBox(p, TickBoxRect(rect), StringGrid1->Objects(7, row) == 1);
        return true;
    }
    p->setPen(fg);
    const Qt::Alignment a = ColAlign(col);
    const QRect tr = (a & Qt::AlignHCenter) ? rect : rect.adjusted(4, 0, -4, 0);
    DrawCellText(p, tr, int(a) | Qt::AlignVCenter, CellText(col, row));
    return true;
}

void TFRM_WK_USN_SeikyuMainFrame::GridTitleClick(int col) {
    // The tick column's title ticks or unticks every eligible row.
    if (col == 7 && panelOpen_ && HasData) TickClick(0);
}

QString TFRM_WK_USN_SeikyuMainFrame::CsvFileName() const {
    return QStringLiteral("請求一覧_") + SEI_SEIKYUYM_ComboBox1->currentText() + QStringLiteral("年") +
           SEI_SEIKYUYM_ComboBox2->currentText() + QStringLiteral("月～") + SEI_SEIKYUYM_TO_ComboBox1->currentText() +
           QStringLiteral("年") + SEI_SEIKYUYM_TO_ComboBox2->currentText() + QStringLiteral("月.csv");
}

bool TFRM_WK_USN_SeikyuMainFrame::closeHolders() {
    QString holders;
    if (HAITA_GetHolders(kHAI_Seikyu_Close, holders) && !holders.isEmpty()) {
        ShowMsgBox(QStringLiteral("【排他情報】\r\n現在 ") + holders + kMsgCloseRunning);
        return true;
    }
    return false;
}

void TFRM_WK_USN_SeikyuMainFrame::openForm(const QString& mode, int id, int ptn) {
    auto* f = new TSEIKYU_InputForm(this);
    SEIKYU_InputForm = f;
    f->DefaultYear = SEI_SEIKYUYM_ComboBox1->currentText().trimmed();
    f->DefaultMonth = SEI_SEIKYUYM_ComboBox2->currentText().trimmed();
    f->Main(mode, id, ptn);
}

int TFRM_WK_USN_SeikyuMainFrame::rowOfId(int id) const {
    const QString key = QString::number(id);
    for (int r = 1; id > 0 && r < StringGrid1->RowCount(); ++r)
        if (StringGrid1->Cells(0, r) == key) return r;
    return -1;
}

bool TFRM_WK_USN_SeikyuMainFrame::selectById(int id) {
    const int row = rowOfId(id);
    if (row < 0) return false;
    selectRow(row);
    return true;
}

void TFRM_WK_USN_SeikyuMainFrame::selectRow(int row) {
    if (!HasData) return;
    row = std::clamp(row, 1, StringGrid1->RowCount() - 1);
    GridFocused = true;
    StringGrid1->SetRow(row);
    StringGrid1->setFocus();
    StringGrid1->viewport()->update();
}

void TFRM_WK_USN_SeikyuMainFrame::Insert_SpeedButtonClick() {
    if (closeHolders()) return;
    int ptn = 9;
    (new TSEIKYU_Yoshiki_SelectForm(this))->Main(ptn);
    if (ptn == 9) return;
    LastID_SEI = 0;
    openForm(QStringLiteral("I"), 0, ptn);
    ReloadKeepingSort([this] { Load(0, QString()); });
    if (!selectById(LastID_SEI)) SEI_SEIKYUYM_ComboBox1->setFocus();
}

void TFRM_WK_USN_SeikyuMainFrame::Update_SpeedButtonClick() {
    if (MouseCol == 7 || StringGrid1->ColWidths(7) > 0) return;
    if (closeHolders()) return;
    const int row = StringGrid1->Row();
    const int id = SafeStrToInt(StringGrid1->Cells(0, row), 0);
    if (id == 0) return;
    if (!CheckExsist_SEI(id)) {
        ShowMsgBox(kMsgDeletedByOther);
        Load(0, QString());
        return;
    }
    openForm(QStringLiteral("R"), id, SafeStrToInt(StringGrid1->Cells(4, row), 0));
    ReloadKeepingSort([this] { Load(0, QString()); });
    selectRow(row);
}

void TFRM_WK_USN_SeikyuMainFrame::Copy_SpeedButtonClick() {
    if (closeHolders()) return;
    LastID_SEI = 0;
    const int row = StringGrid1->Row();
    const int id = SafeStrToInt(StringGrid1->Cells(0, row), 0);
    if (id == 0) return;
    if (!CheckExsist_SEI(id)) {
        ShowMsgBox(kMsgDeletedByOther);
        Load(0, QString());
        return;
    }
    openForm(QStringLiteral("C"), id, SafeStrToInt(StringGrid1->Cells(4, row), 0));
    ReloadKeepingSort([this] { Load(0, QString()); });
    if (!selectById(LastID_SEI)) selectRow(row);
}

void TFRM_WK_USN_SeikyuMainFrame::Delete_SpeedButtonClick() {
    const int row = StringGrid1->Row();
    const int id = SafeStrToInt(StringGrid1->Cells(0, row), 0);
    if (id == 0) return;
    if (closeHolders()) return;
    if (StringGrid1->Cells(1, row) == QLatin1String("1")) {
        ShowMsgBox(QStringLiteral("締め処理の終了しているデータは削除できません。"));
        return;
    }
    QString question;
    if (!StringGrid1->Cells(16, row).isEmpty()) question = QStringLiteral("請求書処理日が設定されていますが削除しますか？");
    else if (!StringGrid1->Cells(18, row).isEmpty())
        question = QStringLiteral("納品書処理日が設定されていますが削除しますか？");
    else if (!StringGrid1->Cells(19, row).isEmpty())
        question = QStringLiteral("領収書処理日が設定されていますが削除しますか？");
    else question = QStringLiteral("「") + StringGrid1->Cells(8, row) + QStringLiteral("」を削除しますか？");
    if (!AskYesNo(question)) return;
    QString holder;
    if (HAITA_GetHolder(kHAI_Seikyu, QString::number(id), holder) && !holder.isEmpty()) {
        ShowMsgBox(QStringLiteral("【排他情報】\r\n現在 ") + holder +
                   QStringLiteral(" が編集中のため削除機能が使用できません。"));
        return;
    }
    QString msg;
    if (!DeleteOpenSeikyu(id, msg)) {
        ShowMsgBox(msg);
        Load(0, QString());
        return;
    }
    Load(0, QString());
    selectRow(1);
}

void TFRM_WK_USN_SeikyuMainFrame::SpeedButton3Click() {
    if (MouseCol == 7) return;
    if (closeHolders()) return;
    const int row = StringGrid1->Row();
    if (StringGrid1->Cells(1, row) == QLatin1String("1")) {
        ShowMsgBox(QStringLiteral("締めたデータは処理できません。"));
        return;
    }
    if (StringGrid1->Cells(5, row) == QLatin1String("1")) {
        ShowMsgBox(QStringLiteral("選択したデータは入金消込済みのため処理できません。\r\n"
                                  "処理を行うためには「入金消込」画面で消込済みフラグを外す必要があります。\r\n \r\n") +
                   QStringLiteral("請求先：") + StringGrid1->Cells(11, row) + QStringLiteral("\r\n工事名：") +
                   StringGrid1->Cells(12, row) + QStringLiteral("\r\n入金予定日：") + StringGrid1->Cells(6, row));
        return;
    }
    const int id = SafeStrToInt(StringGrid1->Cells(0, row), 0);
    if (id == 0) return;
    if (!CheckExsist_SEI(id)) {
        ShowMsgBox(kMsgDeletedByOther);
        Load(0, QString());
        return;
    }
    // The change choice: 1 split, 2 bulk price, 3 billing month, 9 cancel.
    const int kind = (new TSEIKYU_Change_SelectForm(ShellZoomReference()))->Main();
    if (kind == 9 || kind == 0) return;
    const int ptn = SafeStrToInt(StringGrid1->Cells(4, row), 1);
    if (kind == 2)
        (new TUriage_ChangeForm(this))->Main(id, ptn);
    else
        (new TSEIKYU_BunkatuForm(this))->Main(id, ptn, kind);
    ReloadKeepingSort([this] { Load(0, QString()); });
    selectRow(row);
    StringGrid1->setFocus();
}

// The amount goes out with its separators and the billing month as
// "YYYY年MM月"; the list keeps showing its own texts.
QString TFRM_WK_USN_SeikyuMainFrame::CsvCell(int col, int row) const {
    const QString text = StringGrid1->Cells(col, row);
    if (col == 13) return FormatNumStr(text, 9).trimmed();
    if (col == 9) return text.left(4) + QStringLiteral("年") + text.mid(5, 2) + QStringLiteral("月");
    return text;
}

void TFRM_WK_USN_SeikyuMainFrame::CSV_SpeedButtonClick() {
    if (!HasData) return;
    ExportCsv();
    Load(0, QString());
}

void TFRM_WK_USN_SeikyuMainFrame::List_SpeedButtonClick() {
    if (!HasData) return;
    if (!memos_->FillAll()) {
        ShowMsgBox(kMsgGeneralError);
        return;
    }
    TMonthListConditions c;
    c.fromYear = SEI_SEIKYUYM_ComboBox1->currentText();
    c.fromMonth = SEI_SEIKYUYM_ComboBox2->currentText();
    c.toYear = SEI_SEIKYUYM_TO_ComboBox1->currentText();
    c.toMonth = SEI_SEIKYUYM_TO_ComboBox2->currentText();
    c.kigoIndex = kigo_ComboBox->currentIndex();
    c.shimebi = CM_SHIMEBI_ComboBox->currentText();
    c.totalLabel = Label_TTLKIN->text();
    ListPrintSeikyu(this, CaptureGridRows(StringGrid1), c);
}


// ---- work panel ---------------------------------------------------------------

namespace {

const QString kMsgGeneralErrorRestart =
    QStringLiteral("エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。");

}  // namespace

void TFRM_WK_USN_SeikyuMainFrame::BuildWorkPanel() {
    const HeaderWorkLook look{QStringLiteral("請求書"), QStringLiteral("請求"), "Seikyu_SpeedButton"};
    const HintInstaller hint = [this](QWidget* w, const QString& h) { InstallHint(w, h); };
    const HeaderTitleButtons title = AddHeaderTitleButtons(Panel_Title, look, hint);
    Close_SpeedButton = title.close;
    Seikyu_SpeedButton = title.document;

    // The two bars at the right end of the condition line. They lie over the
    // right end of the condition line (outside its layout), so that the
    // conditions keep their room and every caption is whole at any width of
    // the window.
    const HeaderWorkBars bars = MakeHeaderWorkBars(searchLayout_->parentWidget(), look, true, hint);
    searchLayout_->parentWidget()->installEventFilter(this);
    Shime_plButton = bars.shimeBar;
    Shime_SpeedButton = bars.shime;
    Release_SpeedButton = bars.release;
    Print_plButton = bars.printBar;
    Print_SpeedButton = bars.print;
    YMD_SpeedButton = bars.ymd;
    Tak_SpeedButton = bars.tak;

    // The panel between the condition line and the grid.
    const HeaderWorkPanel work = MakeHeaderWorkPanel(this, QStringLiteral("rgb(185,209,234)"));
    Wksyori_Panel = work.panel;
    WK_BitBtn = work.run;
    auto group = [&](const char* name, const QString& caption, QWidget* field, int width) {
        return AddHeaderWorkGroup(work, name, caption, field, ZoomValue(width));
    };
    SEI_PRINT_YMD_MaskEdit = new QLineEdit;
    SEI_PRINT_YMD_MaskEdit->setObjectName("SEI_PRINT_YMD_MaskEdit");
    SEI_PRINT_YMD_MaskEdit->setInputMask(QStringLiteral("9999/99/99;_"));
    FlowPanel_PrintYmd = group("FlowPanel_PrintYmd", QStringLiteral("処理日"), SEI_PRINT_YMD_MaskEdit, 200);
    plButton1 = new QToolButton(FlowPanel_PrintYmd);
    plButton1->setObjectName("plButton1");
    plButton1->setText(QStringLiteral("･･･"));
    FlowPanel_PrintYmd->layout()->addWidget(plButton1);
    ComboBox_YOSHIKI_KBN = new QComboBox;
    ComboBox_YOSHIKI_KBN->setObjectName("ComboBox_YOSHIKI_KBN");
    ComboBox_YOSHIKI_KBN->addItems({QStringLiteral("縦様式1"), QStringLiteral("縦様式2"), QStringLiteral("横様式")});
    ComboBox_YOSHIKI_KBN->setFixedWidth(ZoomValue(92));
    FlowPanel_PrintYoshiki = group("FlowPanel_PrintYoshiki", QStringLiteral("様式"), ComboBox_YOSHIKI_KBN, 178);
    ComboBox_KEISHIKI_KBN = new QComboBox;
    ComboBox_KEISHIKI_KBN->setObjectName("ComboBox_KEISHIKI_KBN");
    for (int i = 0; i < 5; ++i) ComboBox_KEISHIKI_KBN->addItem(SeikyuDocKindAt(i).item);
    FlowPanel_PrintKeishiki = group("FlowPanel_PrintKeishiki", QStringLiteral("印刷形式"), ComboBox_KEISHIKI_KBN, 195);
    Edit_SI_SEIKYU_TITLE = new QLineEdit;
    Edit_SI_SEIKYU_TITLE->setObjectName("Edit_SI_SEIKYU_TITLE");
    Edit_SI_SEIKYU_TITLE->setFixedWidth(ZoomValue(130));
    FlowPanel_PrintHyodai = group("FlowPanel_PrintHyodai", QStringLiteral("表題"), Edit_SI_SEIKYU_TITLE, 210);
    FinishHeaderWorkPanel(work, qobject_cast<QBoxLayout*>(layout()), searchLayout_->parentWidget(), WK_Label,
                          Wkcancel_BitBtn);

    connect(Close_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_USN_SeikyuMainFrame::Close_SpeedButtonClick);
    connect(Seikyu_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_USN_SeikyuMainFrame::Seikyu_SpeedButtonClick);
    ConnectHeaderWorkBars(this, bars, [this](const QString& mode) { WorkModeStart(mode); });
    connect(WK_BitBtn, &QToolButton::clicked, this, &TFRM_WK_USN_SeikyuMainFrame::WK_BitBtnClick);
    connect(Wkcancel_BitBtn, &QToolButton::clicked, this, &TFRM_WK_USN_SeikyuMainFrame::Wkcancel_BitBtnClick);
    connect(ComboBox_KEISHIKI_KBN, &QComboBox::activated, this,
            &TFRM_WK_USN_SeikyuMainFrame::ComboBox_KEISHIKI_KBNSelect);
    ConnectDatePicker(SEI_PRINT_YMD_MaskEdit, plButton1, this);
    StringGrid1->viewport()->installEventFilter(this);
}

void TFRM_WK_USN_SeikyuMainFrame::placeBar(QFrame* bar) {
    // At the top of the condition line, 0.8 of one line's height, its right edge at
    // the line's right edge.
    const QWidget* line = searchLayout_->parentWidget();
    bar->adjustSize();
    const int h = std::max(bar->sizeHint().height(), int(ConditionLineHeight() * 0.8));
    const int w = bar->sizeHint().width();
    bar->setGeometry(std::max(0, line->width() - w), 0, w, h);
    bar->raise();
}

void TFRM_WK_USN_SeikyuMainFrame::reserveForBars() {
    // The conditions under an open bar go on the next line rather than lie
    // hidden under it.
    int w = 0;
    for (QFrame* b : {Shime_plButton, Print_plButton})
        if (!b->isHidden()) w = std::max(w, b->sizeHint().width());
    ReserveConditionLineEnd(w);
}

void TFRM_WK_USN_SeikyuMainFrame::ShimeBarShow(bool Visible) {
    if (Print_plButton->isVisible() || !Print_plButton->isHidden()) {
        Print_plButton->hide();
        Seikyu_SpeedButton->setText(QStringLiteral("請求書"));
    }
    if (Visible) {
        Close_SpeedButton->setText(QStringLiteral("〆 締め作業"));
        Shime_plButton->hide();
    } else {
        Close_SpeedButton->setText(QStringLiteral("〆 － 締め作業"));
        Shime_plButton->show();
        placeBar(Shime_plButton);
    }
    reserveForBars();
}

void TFRM_WK_USN_SeikyuMainFrame::PrintBarShow(bool Visible) {
    if (!Shime_plButton->isHidden()) {
        Shime_plButton->hide();
        Close_SpeedButton->setText(QStringLiteral("〆 締め作業"));
    }
    if (Visible) {
        Seikyu_SpeedButton->setText(QStringLiteral("請求書"));
        Print_plButton->hide();
    } else {
        Seikyu_SpeedButton->setText(QStringLiteral("－ 請求書"));
        Print_plButton->show();
        placeBar(Print_plButton);
    }
    reserveForBars();
}

void TFRM_WK_USN_SeikyuMainFrame::Close_SpeedButtonClick() {
    if (!HasData) return;
    ShimeBarShow(!Shime_plButton->isHidden());
}

void TFRM_WK_USN_SeikyuMainFrame::Seikyu_SpeedButtonClick() {
    if (!HasData) return;
    RunGuarded([] { DataGet_SI(true); });
    PrintBarShow(!Print_plButton->isHidden());
}

bool TFRM_WK_USN_SeikyuMainFrame::CloseLockGet(const QString& Target) {
    closeLockTarget_ = Target;
    QString msg;
    if (SeikyuCloseLock(Target, msg)) return false;
    ShowMsgBox(msg);
    return true;
}

void TFRM_WK_USN_SeikyuMainFrame::WorkModeStart(const QString& mode) {
    if (panelOpen_ || !HasData) return;
    const QString target = CloseRunTarget(mode);
    if (!target.isEmpty() && CloseLockGet(target)) return;
    if (mode == QLatin1String("shime") || mode == QLatin1String("release")) ShimeBarShow(true);
    else PrintBarShow(true);
    mode_ = mode;
    WorkPanelOpen();
}

bool TFRM_WK_USN_SeikyuMainFrame::Ticked(int row) const { return StringGrid1->Objects(7, row) == 1; }

void TFRM_WK_USN_SeikyuMainFrame::WorkPanelOpen() {
    if (!panelOpen_) {
        tickAll_ = false;
        for (int r = 1; r < StringGrid1->RowCount(); ++r) {
            const bool closed = StringGrid1->Cells(1, r) == QLatin1String("1");
            StringGrid1->SetObjects(7, r, CloseRunPresetTick(mode_, closed) ? 1 : 0);
        }
        ComboBox_KEISHIKI_KBN->setCurrentIndex(0);
        if (mode_ == QLatin1String("print")) {
            const int st = dtSystem_Info.SI_YOSHIKI_KBN;
            ComboBox_YOSHIKI_KBN->setCurrentIndex(st == 1 ? 0 : st == 2 ? 1 : 2);
            Edit_SI_SEIKYU_TITLE->setText(dtSystem_Info.SI_SEIKYU_TITLE);
        }
        if (mode_ == QLatin1String("ymdset")) SEI_PRINT_YMD_MaskEdit->setText(SafeDateToStr(DateTime::today()));
        WK_Label->setText(QStringLiteral("✔した行に対して実行します。実行中は他の機能にロックがかかります。"));
        static const QHash<QString, QString> captions{{"shime", QStringLiteral("締め処理の実行")},
                                                       {"release", QStringLiteral("締め解除の実行")},
                                                       {"print", QStringLiteral("請求書の印刷")},
                                                       {"ymdset", QStringLiteral("処理日の設定")},
                                                       {"tak", QStringLiteral("宛名印刷")}};
        setExecCaption(captions.value(mode_));
        FlowPanel_PrintYmd->setVisible(mode_ == QLatin1String("ymdset"));
        FlowPanel_PrintKeishiki->setVisible(mode_ == QLatin1String("ymdset") || mode_ == QLatin1String("print"));
        FlowPanel_PrintYoshiki->setVisible(mode_ == QLatin1String("print"));
        FlowPanel_PrintHyodai->setVisible(mode_ == QLatin1String("print"));
        panelOpen_ = true;
        Wksyori_Panel->setFixedHeight(ZoomValue(45));
        Wksyori_Panel->show();
        StringGrid1->SetColWidths(7, 40);
        StringGrid1->SetFixedCols(7);
        FrameControlsEnable(false);
        StringGrid1->viewport()->update();
        WK_BitBtn->setFocus();
    } else {
        panelOpen_ = false;
        WorkPanelFocusBack(Wksyori_Panel, StringGrid1);
        Wksyori_Panel->setFixedHeight(0);
        Wksyori_Panel->hide();
        StringGrid1->SetColWidths(7, 0);
        StringGrid1->SetFixedCols(8);
        FrameControlsEnable(true);
        mode_.clear();
        // The panel is closed: this machine's list lock of the last target goes.
        if (closeLockTarget_ == QLatin1String("1") || closeLockTarget_ == QLatin1String("2") ||
            closeLockTarget_ == QLatin1String("3"))
            RunGuarded([this] { SeikyuCloseUnlock(closeLockTarget_); });
        StringGrid1->viewport()->update();
    }
}

void TFRM_WK_USN_SeikyuMainFrame::setExecCaption(const QString& caption) {
    WK_BitBtn->setText(caption);
    InstallHint(Wkcancel_BitBtn, caption + QStringLiteral("をキャンセルします。"));
}

void TFRM_WK_USN_SeikyuMainFrame::FrameControlsEnable(bool Enabled) {
    for (QWidget* w : {static_cast<QWidget*>(Panel_Title), searchLayout_->parentWidget()}) w->setEnabled(Enabled);
    // The billing menu's receipt screens and the main window's company button.
    if (QWidget* top = window(); top && top != this)
        for (const char* name : {"SpeedButton_USN_NyukinYotei", "SpeedButton_USN_NyukinMain", "SpeedButton_SI"})
            for (QWidget* w : top->findChildren<QWidget*>(QString::fromLatin1(name))) w->setEnabled(Enabled);
}

void TFRM_WK_USN_SeikyuMainFrame::ComboBox_KEISHIKI_KBNSelect() {
    const SeikyuDocKind& k = SeikyuDocKindAt(ComboBox_KEISHIKI_KBN->currentIndex());
    if (mode_ == QLatin1String("print")) {
        Edit_SI_SEIKYU_TITLE->setText(k.title.isEmpty() ? dtSystem_Info.SI_SEIKYU_TITLE : k.title);
        setExecCaption(k.printCaption);
    } else if (mode_ == QLatin1String("ymdset")) {
        Edit_SI_SEIKYU_TITLE->setText(k.title.isEmpty() ? dtSystem_Info.SI_SEIKYU_TITLE : k.title);
        setExecCaption(k.ymdCaption);
    }
}

void TFRM_WK_USN_SeikyuMainFrame::Wkcancel_BitBtnClick() {
    if (panelOpen_) WorkPanelOpen();
}

void TFRM_WK_USN_SeikyuMainFrame::TickClick(int row) {
    if (!panelOpen_ || row < 0) return;
    if (row > 0) {
        if (row >= StringGrid1->RowCount()) return;
        const bool closed = StringGrid1->Cells(1, row) == QLatin1String("1");
        if (!CloseRunTickable(mode_, closed)) return;
        StringGrid1->SetObjects(7, row, Ticked(row) ? 0 : 1);
    } else {
        for (int r = 1; r < StringGrid1->RowCount(); ++r)
            if (CloseRunTickable(mode_, StringGrid1->Cells(1, r) == QLatin1String("1")))
                StringGrid1->SetObjects(7, r, tickAll_ ? 1 : 0);
        tickAll_ = !tickAll_;
    }
    StringGrid1->viewport()->update();
}

bool TFRM_WK_USN_SeikyuMainFrame::TickRow(int row) {
    if (!panelOpen_) return false;
    TickClick(row);
    return true;
}

bool TFRM_WK_USN_SeikyuMainFrame::eventFilter(QObject* o, QEvent* e) {
    if (o == searchLayout_->parentWidget() && e->type() == QEvent::Resize) {
        for (QFrame* b : {Shime_plButton, Print_plButton})
            if (!b->isHidden()) placeBar(b);
    }
    if (o == StringGrid1->viewport() && e->type() == QEvent::MouseButtonPress && panelOpen_) {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint pos = me->position().toPoint();
        const int row = StringGrid1->RowAt(pos);
        if (StringGrid1->ColAt(pos) == 7 && row > 0 && me->button() == Qt::LeftButton && HasData) {
            TickClick(row);
            return true;
        }
    }
    return TListFrame::eventFilter(o, e);
}

std::vector<int> TFRM_WK_USN_SeikyuMainFrame::tickedIds() const {
    std::vector<int> ids;
    if (!HasData) return ids;
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        if (Ticked(r)) ids.push_back(SafeStrToInt(StringGrid1->Cells(0, r), 0));
    return ids;
}

void TFRM_WK_USN_SeikyuMainFrame::WK_BitBtnClick() {
    const std::vector<int> ids = tickedIds();
    if (ids.empty()) {
        ShowMsgBox(QStringLiteral("対象にチェックを付けてください。"));
        return;
    }
    const int kindIndex = ComboBox_KEISHIKI_KBN->currentIndex();
    if (mode_ == QLatin1String("print") || mode_ == QLatin1String("tak")) {
        const QList<int> list(ids.begin(), ids.end());
        const int docKind = mode_ == QLatin1String("tak") ? 0 : SeikyuDocKindAt(kindIndex).code;
        const int style = ComboBox_YOSHIKI_KBN->currentIndex();
        bool shown = false;
        if (docKind == 0) shown = PrintInvoiceLabels(this, list);
        else shown = PrintInvoiceDocuments(this, list, style, docKind, Edit_SI_SEIKYU_TITLE->text());
        if (shown) Wkcancel_BitBtnClick();
        return;
    }
    bool ok = false;
    QString done;
    if (mode_ == QLatin1String("shime") || mode_ == QLatin1String("release")) {
        ok = ShimeSyori_SEI(ids, mode_, DateTime::today());
        done = mode_ == QLatin1String("shime") ? QStringLiteral("締め処理は正常に処理されました。")
                                                : QStringLiteral("締めは解除されました。");
    } else if (mode_ == QLatin1String("ymdset")) {
        const int code = SeikyuDocKindAt(kindIndex).code;
        // An impossible date (2026/02/30) is not "no date": it would clear
        // the ticked invoices' dates and report them set.
        const std::optional<DateTime> day = MaskedDateOrNone(SEI_PRINT_YMD_MaskEdit->text());
        if (!day) {
            ShowMsgBox(kMsgPrintYmdInvalid);
            FocusField(SEI_PRINT_YMD_MaskEdit);
            return;
        }
        ok = YMDSet_SEI(ids, code, *day);
        done = QStringLiteral("処理日設定は正常に処理されました。");
    } else {
        return;
    }
    if (!ok) {
        // Nothing was written; the panel stays open with its ticks.
        ShowMsgBox(kMsgGeneralErrorRestart);
        return;
    }
    ShowMsgBox(done);
    Wkcancel_BitBtnClick();
    Load(0, QString());
}

}  // namespace dovra
