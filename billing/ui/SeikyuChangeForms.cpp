#include "billing/ui/SeikyuChangeForms.h"

#include "core/X_CSV_DOWN.h"
#include "core/SlipMoney.h"
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/UBRA_Common.h"
#include "core/VTFunc.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/dtSystem_Info.h"
#include "core/ui/EntryFields.h"
#include "core/ui/FieldFocusHints.h"
#include "core/ui/HeaderSlipForm.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/TitleBarLook.h"
#include "core/ui/VTFuncUI.h"
#include "ledgers/dtMaster_Cust.h"
#include "platform/ui/Colors.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/WholeCharLimit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

namespace dovra {

namespace {

constexpr unsigned kColSelectedSeikyuChangeForms = 10342143;
constexpr unsigned kColChanged = 16702155;

QString SepSeikyuChangeForms(const QString& t) { return t.isEmpty() ? t : FormatNumStr(t, 0); }
QString Cur(Currency c) { return QString::fromStdString(c.toString()); }

// The title bar: the title, then on the right the one-point help (none:
// no help), 保存 (save null: none) and 中止. A button disabled (保存 while
// another machine edits the invoice) reads greyed.
QFrame* TitleBar(QWidget* owner, const QString& title, QLabel** label, QToolButton** save, QToolButton** cancel,
                 QToolButton* help = nullptr) {
    auto* bar = new QFrame(owner);
    bar->setObjectName("plButton1");
    SetTitleBarLook(bar, BillingFormTitleBarLook());
    auto* l = new QHBoxLayout(bar);
    *label = new QLabel(title, bar);
    l->addWidget(*label);
    l->addStretch(1);
    if (help) l->addWidget(help);
    if (save) {
        *save = new QToolButton(bar);
        (*save)->setObjectName("Save_SpeedButton");
        (*save)->setText(QStringLiteral("保存\n（F5）"));
        l->addWidget(*save);
    }
    *cancel = new QToolButton(bar);
    (*cancel)->setObjectName("Cancel_SpeedButton");
    (*cancel)->setText(QStringLiteral("中止\n（F3）"));
    l->addWidget(*cancel);
    return bar;
}

// The lines grid of the change forms: slip code and date on a slip's first line.
void SetupLinesGrid(TStringGrid* g, const QStringList& heads, const QList<int>& widths) {
    g->SetColCount(int(heads.size()));
    g->SetFixedRows(1);
    g->SetDefaultRowHeight(20);
    g->SetRowSelect(true);
    g->SetWheelOneLine(true);
    for (int c = 0; c < heads.size(); ++c) {
        g->SetCells(c, 0, heads[c]);
        g->SetColWidths(c, widths.value(c));
    }
    g->SetRowCount(2);
    g->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: white; border: none;"
                       " border-right: 1px solid white; }")
            .arg(BgrColor(15380578).name()));
    ZoomGrid(g);
}

bool DrawLineCell(TStringGrid* g, QPainter* p, const QRect& rect, int col, int row, unsigned state,
                  const QList<int>& rightCols, const std::function<bool(int)>& changed = {}) {
    QColor bg = Qt::white;
    if (row > 0 && changed && changed(row)) bg = BgrColor(kColChanged);
    if (row > 0 && (state & gdSelected)) bg = BgrColor(kColSelectedSeikyuChangeForms);
    if (row == 0) bg = BgrColor(15380578);
    p->fillRect(rect, bg);
    p->setPen(row == 0 ? Qt::white : Qt::black);
    QString text = g->Cells(col, row);
    Qt::Alignment a = Qt::AlignLeft;
    if (row == 0) a = Qt::AlignHCenter;
    else if (rightCols.contains(col)) {
        a = Qt::AlignRight;
        text = SepSeikyuChangeForms(text);
    }
    DrawCellText(p, rect.adjusted(3, 0, -3, 0), int(a) | Qt::AlignVCenter, text);
    // A line above the first row of every slip after the first (the row
    // that shows the slip's code), and one under the last line, drawn from
    // the rows as they stand: a slip moved in or out of the list gets its
    // lines at once, at the end of the list too.
    if (row > 1 && !g->Cells(6, row).isEmpty()) p->drawLine(rect.topLeft(), rect.topRight());
    if (row > 0 && row == g->RowCount() - 1 && !g->Cells(2, row).isEmpty())
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
    return true;
}

QString SlipCodeText(const QString& code) { return "U" + NormalizeIntStr(code); }

QString PatternText(int ptn) {
    switch (ptn) {
    case 1: return QStringLiteral("＜顧客宛＞");
    case 2: return QStringLiteral("＜工事現場宛＞");
    case 4: return QStringLiteral("＜顧客宛（工事集計）＞");
    }
    return {};
}

// The read-only header rows of the change forms: billing month, job (hidden
// on pattern 1, "*****" without a job) and customer, captions beginning with
// an ideographic space.
struct HeaderRows {
    QWidget* panel = nullptr;
    QGridLayout* grid = nullptr;
    QLineEdit *ym = nullptr, *km = nullptr, *cm = nullptr;
    QLabel* kmCaption = nullptr;
};

QLineEdit* HeaderField(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    SetShownOnlyField(e);
    e->setStyleSheet(QStringLiteral("background: palette(button);"));
    return e;
}

HeaderRows MakeHeaderRows(QWidget* owner) {
    HeaderRows h;
    h.panel = new QWidget(owner);
    h.grid = new QGridLayout(h.panel);
    h.grid->setContentsMargins(8, 4, 8, 4);
    h.grid->setVerticalSpacing(2);
    h.ym = HeaderField(h.panel, "SEI_SEIKYUYM_Edit");
    h.ym->setFixedWidth(90);
    h.km = HeaderField(h.panel, "SEI_KMID_Edit");
    h.cm = HeaderField(h.panel, "SEI_CMID_Edit");
    for (QLineEdit* e : {h.km, h.cm}) e->setMinimumWidth(420);
    h.kmCaption = new QLabel(QStringLiteral("　工事名"), h.panel);
    h.grid->addWidget(new QLabel(QStringLiteral("　請求年月"), h.panel), 0, 0);
    h.grid->addWidget(h.ym, 0, 1, Qt::AlignLeft);
    h.grid->addWidget(h.kmCaption, 1, 0);
    h.grid->addWidget(h.km, 1, 1, 1, 3);
    h.grid->addWidget(new QLabel(QStringLiteral("　請求先"), h.panel), 2, 0);
    h.grid->addWidget(h.cm, 2, 1, 1, 3);
    h.grid->setColumnStretch(4, 1);
    return h;
}

// Fills the header rows from an invoice.
void ShowHeaderRows(QLineEdit* ym, QLineEdit* km, QLineEdit* cm, QLabel* kmCaption, const TSeikyu& s, int ptn) {
    ym->setText(s.SEI_SEIKYUYM.isEmpty() ? QString() : s.SEI_SEIKYUYM.left(4) + "/" + s.SEI_SEIKYUYM.mid(4, 2));
    QString job;
    if (s.SEI_KMID > 0) NameGet(QStringLiteral("Master_Kouji"), s.SEI_KMID, job);
    km->setText(s.SEI_KMID > 0 ? job : QStringLiteral("*****"));
    cm->setText(s.SEI_CMID > 0 && DataGet_CM(s.SEI_CMID) ? dtMaster_Cust.CM_NAME : QString());
    km->setVisible(ptn != 1);
    kmCaption->setVisible(ptn != 1);
}

// The job names of pattern-4 lines, looked up once per job.
QString JobNameCached(QHash<int, QString>& cache, int kmId) {
    if (kmId <= 0) return {};
    auto it = cache.constFind(kmId);
    if (it != cache.constEnd()) return *it;
    QString name;
    NameGet(QStringLiteral("Master_Kouji"), kmId, name);
    cache.insert(kmId, name);
    return name;
}

// A text in status panel 1 while the mouse is over a widget.
class HoverStatus : public QObject {
public:
    HoverStatus(QWidget* w, QLabel* panel, const QString& text) : QObject(w), panel_(panel), text_(text) {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Enter) panel_->setText(text_);
        else if (e->type() == QEvent::Leave) panel_->clear();
        return false;
    }

private:
    QLabel* panel_;
    QString text_;
};

// The status bar of the change forms: panel 0 the hint of the amount being
// typed, panel 1 the buttons' texts and the selected line's slip and job.
// The focus behaviour of their amount fields writes into it.
QStatusBar* ChangeFormStatusBar(QWidget* form, QLabel* panels[2], std::initializer_list<TAmountArea*> areas) {
    QStatusBar* bar = MakeTwoPanelStatusBar(form, {170, true, Qt::AlignCenter, 320}, {300, false}, /*framed*/ true,
                                            panels);
    auto* hints = new FieldFocusHints(form, [panels0 = panels[0], panels1 = panels[1]](int panel, const QString& t) {
        (panel == 0 ? panels0 : panels1)->setText(t);
    });
    for (TAmountArea* a : areas) a->InstallHints(hints);
    return bar;
}

// On pattern 4 the selected line's slip and job: "U" + code + "【工事名： " + job + "】".
void ShowSlipJob(QLabel* panel, TStringGrid* g, int row, int ptn) {
    if (ptn != 4 || row < 1 || row >= g->RowCount()) return;
    const QString job = g->Cells(5, row);
    if (job.isEmpty()) panel->clear();
    else
        panel->setText(SlipCodeText(g->Cells(2, row)) + QStringLiteral("【工事名： ") + job + QStringLiteral("】"));
}

bool HandleF5F3(QKeyEvent* e, QToolButton* save, QToolButton* cancel, QWidget* self) {
    if (e->key() == Qt::Key_F5 && save && save->isVisibleTo(self) && save->isEnabled()) {
        save->click();
        return true;
    }
    if (e->key() == Qt::Key_F3 && cancel && cancel->isVisibleTo(self) && cancel->isEnabled()) {
        cancel->click();
        return true;
    }
    return false;
}

}  // namespace

// ---- amount area ------------------------------------------------------------------------

TAmountArea::TAmountArea(QWidget* parent) : QWidget(parent) {
    auto* g = new QGridLayout(this);
    Manual_CheckBox = new QCheckBox(QStringLiteral("自動計算解除　（金額エリア手入力可）"), this);
    Manual_CheckBox->setToolTip(QStringLiteral(
        "チェックすると自由に金額エリアを書き換えることができます（自動計算しません）。チェックを外すと自動計算します。"));
    g->addWidget(Manual_CheckBox, 0, 0, 1, 3);
    // The amounts show thousands separators (their limit counts what is
    // typed without them); the rate does not.
    // Set up as the entry forms' bound fields: limit, hint ("税抜合計金額：14字";
    // the rate's own "消費税率：数値入力") and closed input method; the amounts
    // count what is typed without their separators.
    auto field = [&](int row, const char* caption, const char* hint, int limit, unsigned options, const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setAlignment(Qt::AlignCenter);
        SetupBoundField({e, QString::fromUtf8(hint), limit, QStringLiteral("C"), options});
        g->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        g->addWidget(e, row, 1);
        return e;
    };
    Goukei_Edit = field(1, "税抜合計金額", "税抜合計金額：", 14, kSeparatedAmount, "Goukei_Edit");
    Rate_Edit = field(2, "消費税率", "消費税率：数値入力", 5, kHintAsIs | kFigures, "Rate_Edit");
    g->addWidget(new QLabel(QStringLiteral("％"), this), 2, 2);
    Zei_Edit = field(3, "消費税", "消費税：", 14, kSeparatedAmount, "Zei_Edit");
    Seikyu_Edit = field(4, "請求金額", "請求金額：", 14, kSeparatedAmount, "Seikyu_Edit");
    for (QLineEdit* e : {Goukei_Edit, Zei_Edit, Seikyu_Edit}) e->installEventFilter(this);
    connect(Manual_CheckBox, &QCheckBox::toggled, this, [this](bool on) {
        SetManual(on);
        emit manualChanged(on);
    });
    SetManual(false);
}

void TAmountArea::SetManual(bool on) {
    // The rate with the amounts: a rate typed while the totals are computed
    // would be stored beside a tax of the old rate. Computed fields are not
    // in the tab order.
    // Typed by hand: white; computed: the button face colour.
    const QColor look = on ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button);
    for (QLineEdit* e : {Goukei_Edit, Rate_Edit, Zei_Edit, Seikyu_Edit}) {
        SetShownOnlyField(e, !on);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, look);
        e->setPalette(pal);
    }
}

void TAmountArea::InstallHints(FieldFocusHints* hints) {
    for (QLineEdit* e : {Goukei_Edit, Rate_Edit, Zei_Edit, Seikyu_Edit}) hints->Install(e);
}

bool TAmountArea::eventFilter(QObject* o, QEvent* e) {
    TypedAmountFocus(o, e, {Goukei_Edit, Zei_Edit, Seikyu_Edit}, Manual_CheckBox->isChecked());
    return QWidget::eventFilter(o, e);
}

void TAmountArea::Show(const BunkatuAmounts& a) {
    const QSignalBlocker b(Manual_CheckBox);
    Manual_CheckBox->setChecked(a.manual);
    SetManual(a.manual);
    Goukei_Edit->setText(SepSeikyuChangeForms(a.goukei));
    Rate_Edit->setText(a.rate);
    Zei_Edit->setText(SepSeikyuChangeForms(a.zei));
    Seikyu_Edit->setText(SepSeikyuChangeForms(a.seikyu));
}

BunkatuAmounts TAmountArea::Read() const {
    BunkatuAmounts a;
    a.manual = Manual_CheckBox->isChecked();
    a.goukei = Goukei_Edit->text();
    a.rate = Rate_Edit->text();
    a.zei = Zei_Edit->text();
    a.seikyu = Seikyu_Edit->text();
    return a;
}

QLineEdit* TAmountArea::Field(BunkatuField f) const {
    switch (f) {
    case BunkatuField::Rate: return Rate_Edit;
    case BunkatuField::Goukei: return Goukei_Edit;
    case BunkatuField::Zei: return Zei_Edit;
    case BunkatuField::Seikyu: return Seikyu_Edit;
    case BunkatuField::None: break;
    }
    return nullptr;
}

// ---- change choice --------------------------------------------------------------------------

TSEIKYU_Change_SelectForm::TSEIKYU_Change_SelectForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("SEIKYU_Change_SelectForm");
    setWindowTitle(AppTitle);
    auto* l = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("請求書の変更処理"), this);
    title->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    l->addWidget(title);
    l->addWidget(new QLabel(QStringLiteral("（売上伝票単位）"), this));
    auto* row = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption, int value, const QString& status) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(caption);
        b->setMinimumSize(120, 60);
        b->setProperty("status", status);
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this, [this, value] {
            choice_ = value;
            value == 9 ? reject() : accept();
        });
        row->addWidget(b);
        return b;
    };
    SpeedButton1 = button("SpeedButton1", QStringLiteral("分　割"), 1, QStringLiteral("請求書を２枚に分割します。"));
    SpeedButton2 = button("SpeedButton2", QStringLiteral("単価一括変更"), 2, QStringLiteral("単価の一括変更処理を行います。"));
    SpeedButton3 = button("SpeedButton3", QStringLiteral("請求年月変更"), 3,
                          QStringLiteral("売上伝票単位に請求年月を変更します。"));
    Cancel_SpeedButton = button("Cancel_SpeedButton", QStringLiteral("中止\n（F3）"), 9, QString());
    l->addLayout(row);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);  // a fixed size
    l->addWidget(StatusBar1);
    setFixedSize(sizeHint().expandedTo(QSize(560, 200)));
    // At the main window's top-left corner.
    PlaceAtMainWindowCorner(this);
}

int TSEIKYU_Change_SelectForm::Main() {
    choice_ = 9;
    exec();
    return choice_;
}

void TSEIKYU_Change_SelectForm::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F3) {
        Cancel_SpeedButton->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TSEIKYU_Change_SelectForm::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Enter) StatusBar1->showMessage(o->property("status").toString());
    else if (e->type() == QEvent::Leave) StatusBar1->clearMessage();
    return QDialog::eventFilter(o, e);
}

// ---- month dialog -------------------------------------------------------------------------------

TSEIKYU_Bunkatu_Sub01Form::TSEIKYU_Bunkatu_Sub01Form(QWidget* owner) : TDialogBase(owner) {
    setObjectName("SEIKYU_Bunkatu_Sub01Form");
    setWindowTitle(QStringLiteral("請求年月の変更"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("変更する請求年月を指定してください"), this));
    auto* row = new QHBoxLayout;
    YY_ComboBox = new QComboBox(this);
    YY_ComboBox->setEditable(true);
    YY_ComboBox->lineEdit()->setMaxLength(4);
    YY_ComboBox->addItems(YearListGet(dtSystem_Info.SI_INSERT_YMD, DateTime::today()));
    MM_ComboBox = new QComboBox(this);
    for (int m = 1; m <= 12; ++m) MM_ComboBox->addItem(QString::number(m));
    row->addWidget(YY_ComboBox);
    row->addWidget(new QLabel(QStringLiteral("年"), this));
    row->addWidget(MM_ComboBox);
    row->addWidget(new QLabel(QStringLiteral("月"), this));
    l->addLayout(row);
    auto* buttons = new QHBoxLayout;
    OK_Button = new QPushButton(QStringLiteral("OK"), this);
    Cancel_Button = new QPushButton(QStringLiteral("キャンセル"), this);
    buttons->addWidget(OK_Button);
    buttons->addWidget(Cancel_Button);
    l->addLayout(buttons);
    connect(OK_Button, &QPushButton::clicked, this, &TSEIKYU_Bunkatu_Sub01Form::OK_ButtonClick);
    connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
    // Wide enough for the frame to show its caption whole (the program's
    // name after it) beside the title bar's buttons: the few boxes alone
    // made it so narrow that the caption was cut to "請求年月…".
    setMinimumWidth(TitleBarWidth(this));
}

bool TSEIKYU_Bunkatu_Sub01Form::Main(const TSeikyu& source) {
    SetSource(source);
    return exec() == QDialog::Accepted;
}

void TSEIKYU_Bunkatu_Sub01Form::SetSource(const TSeikyu& source) {
    source_ = source;
    int y = source.SEI_SEIKYUYM.left(4).toInt(), m = source.SEI_SEIKYUYM.mid(4, 2).toInt() + 1;
    if (m > 12) {
        m = 1;
        ++y;
    }
    YY_ComboBox->setEditText(QString::number(y));
    MM_ComboBox->setCurrentText(QString::number(m));
}

void TSEIKYU_Bunkatu_Sub01Form::OK_ButtonClick() {
    try {
        target_ = FindMonthTarget(source_, YY_ComboBox->currentText(), MM_ComboBox->currentText());
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return;
    }
    if (!target_.message.isEmpty()) {
        ShowMsgBox(target_.message);
        return;
    }
    accept();
}

// ---- split / month change ---------------------------------------------------------------------

namespace {
const QStringList kSplitHeads{"SEIID", "ID", "DENPYO", "売上日", "NEWID", "工事名", "伝票コード",
                              "売上日", "品名", "摘要", "数量", "単位", "単価", "金額"};
const QList<int> kSplitWidths{0, 0, 0, 0, 0, 0, 80, 90, 160, 0, 60, 0, 80, 90};
}  // namespace

TSEIKYU_BunkatuForm::TSEIKYU_BunkatuForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("SEIKYU_BunkatuForm");
    setWindowTitle(AppTitle);
    resize(1366, 700);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The help of the operation the form runs: the split or the month change.
    SpeedButton13 = OnePointButton(
        "SpeedButton13",
        [this] { return mode_ == 3 ? QStringLiteral("Resource_5Seikyu_YMChange") : QStringLiteral("Resource_5Seikyu_Bunkatu"); },
        2);
    l->addWidget(TitleBar(this, QStringLiteral("請求書の分割"), &Title_Label, &Save_SpeedButton, &Cancel_SpeedButton,
                          SpeedButton13));
    const HeaderRows header = MakeHeaderRows(this);
    SEI_SEIKYUYM_Edit = header.ym;
    SEI_KMID_Edit = header.km;
    SEI_CMID_Edit = header.cm;
    KmCaption_Label = header.kmCaption;
    l->addWidget(header.panel);
    auto* body = new QHBoxLayout;
    auto side = [&](QLabel** code, TStringGrid** grid, TAmountArea** amounts, QLabel* heading) {
        auto* v = new QVBoxLayout;
        if (heading) v->addWidget(heading);
        *code = new QLabel(this);
        v->addWidget(*code);
        *amounts = new TAmountArea(this);
        v->addWidget(*amounts);
        *grid = new TStringGrid(this);
        SetupLinesGrid(*grid, kSplitHeads, kSplitWidths);
        // On a narrow screen (1366 x 768 at 125 %) the item name gives way:
        // the amount stays in view without scrolling sideways.
        (*grid)->SetGivingCol(8, 80);
        v->addWidget(*grid, 1);
        return v;
    };
    body->addLayout(side(&LeftCode_Label, &StringGrid1, &LeftAmounts, nullptr), 1);
    auto* mid = new QVBoxLayout;
    IdoBitBtn = new QPushButton(QStringLiteral("移動 →"), this);
    IdoBitBtn->setToolTip(QStringLiteral("移動について|伝票単位に移動を行います。"));
    ReturnBitBtn = new QPushButton(QStringLiteral("← 戻す"), this);
    BitBtn1 = new QPushButton(QStringLiteral("元に戻す"), this);
    mid->addStretch(1);
    mid->addWidget(IdoBitBtn);
    mid->addWidget(ReturnBitBtn);
    mid->addWidget(BitBtn1);
    mid->addStretch(1);
    body->addLayout(mid);
    RightHeading_Label = new QLabel(this);
    body->addLayout(side(&RightCode_Label, &StringGrid2, &RightAmounts, RightHeading_Label), 1);
    l->addLayout(body, 1);
    // The source's box comes and goes with its amount: its place stays, so
    // that the fields under it do not jump.
    QSizePolicy keep = LeftAmounts->Manual_CheckBox->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    LeftAmounts->Manual_CheckBox->setSizePolicy(keep);
    StatusBar1 = ChangeFormStatusBar(this, status_, {LeftAmounts, RightAmounts});
    l->addWidget(StatusBar1);
    for (TStringGrid* g : {StringGrid1, StringGrid2}) {
        g->SetDrawCellHook([g](QPainter* p, const QRect& r, int c, int row, unsigned s) {
            return DrawLineCell(g, p, r, c, row, s, {10, 12, 13});
        });
        connect(g, &TStringGrid::selectCell, this, [this, g](int, int row) { ShowSlipJob(status_[1], g, row, ptn_); });
    }
    new HoverStatus(IdoBitBtn, status_[1], QStringLiteral("伝票単位に移動します。"));
    new HoverStatus(ReturnBitBtn, status_[1], QStringLiteral("移動した伝票を元に戻します。"));
    new HoverStatus(BitBtn1, status_[1], QStringLiteral("画面を開いたときの状態に戻します。"));
    for (TAmountArea* a : {LeftAmounts, RightAmounts})
        new HoverStatus(a->Manual_CheckBox, status_[1], a->Manual_CheckBox->toolTip());
    connect(IdoBitBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { IdoBitBtnClick(); }); });
    connect(ReturnBitBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { ReturnBitBtnClick(); }); });
    connect(Save_SpeedButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { Save_SpeedButtonClick(); }); });
    connect(Cancel_SpeedButton, &QToolButton::clicked, this, &QDialog::close);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (!AskYesNo(QStringLiteral("画面を開いたときの状態に戻しますか？"))) return;
        unlockAll();
        openGuarded();
    });
    for (TAmountArea* a : {LeftAmounts, RightAmounts})
        connect(a, &TAmountArea::manualChanged, this, [this](bool) {
            RunGuarded([this] {
                BunkatuRequest r = req_;
                r.left.amounts = LeftAmounts->Read();
                r.right.amounts = RightAmounts->Read();
                if (!RecomputeBunkatuSide(r.left) || !RecomputeBunkatuSide(r.right)) {
                    // The box goes back as it was; the amounts stay.
                    showSides();
                    ShowMsgBox(kMsgInvoiceTotalOverflow);
                    return;
                }
                req_ = std::move(r);
                showRecomputed();
            });
        });
}

TSEIKYU_BunkatuForm::~TSEIKYU_BunkatuForm() { unlockAll(); }

void TSEIKYU_BunkatuForm::SetStatusText(int panel, const QString& text) {
    if (panel >= 0 && panel < 2) status_[panel]->setText(text);
}

QString TSEIKYU_BunkatuForm::StatusText(int panel) const {
    return panel >= 0 && panel < 2 ? status_[panel]->text() : QString();
}

int TSEIKYU_BunkatuForm::Main(int pSEI_ID, int pPTN, int pMode) {
    show();
    seiId_ = pSEI_ID;
    ptn_ = pPTN;
    mode_ = pMode;
    openGuarded();
    return exec();
}

// The opening as the form runs it: a failure leaves only 中止.
void TSEIKYU_BunkatuForm::openGuarded() {
    if (!RunGuarded([this] { open(); })) stop({});
}

void TSEIKYU_BunkatuForm::Prepare(int pSEI_ID, int pPTN, int pMode) {
    seiId_ = pSEI_ID;
    ptn_ = pPTN;
    mode_ = pMode;
    open();
}

bool TSEIKYU_BunkatuForm::lock(int seiId) {
    const QString target = QString::number(seiId);
    QString holder;
    if (HAITA_GetHolder(kHAI_Seikyu, target, holder) && holder != MyLockOwner()) {
        ShowMsgBox(HAITA_MsgHeld(holder, HaitaWording::Save));
        return false;
    }
    if (!HAITA_Lock(kHAI_Seikyu, target, MyLockOwner())) {
        HAITA_Unlock(kHAI_Seikyu, target, MyLockOwner());
        ShowMsgBox(HAITA_MsgRefused(HaitaWording::Save));
        return false;
    }
    locked_ << seiId;
    return true;
}

void TSEIKYU_BunkatuForm::unlockAll() {
    for (int id : locked_) HAITA_Unlock(kHAI_Seikyu, QString::number(id), MyLockOwner());
    locked_.clear();
}

void TSEIKYU_BunkatuForm::stop(const QString& message) {
    if (!message.isEmpty()) ShowMsgBox(message);
    for (QWidget* w : {static_cast<QWidget*>(Save_SpeedButton), static_cast<QWidget*>(BitBtn1),
                       static_cast<QWidget*>(IdoBitBtn), static_cast<QWidget*>(ReturnBitBtn)})
        w->hide();
}

void TSEIKYU_BunkatuForm::open() {
    for (QWidget* w : {static_cast<QWidget*>(Save_SpeedButton), static_cast<QWidget*>(BitBtn1),
                       static_cast<QWidget*>(IdoBitBtn)})
        w->setVisible(true), w->setEnabled(true);
    ReturnBitBtn->setVisible(mode_ == 1);
    const bool split = mode_ == 1;
    // Nothing of an earlier run (元に戻す) stays on screen: not its target's
    // code or month, not a header of a source gone since, not a hidden box.
    source_ = TSeikyu{};
    for (QLineEdit* e : {SEI_SEIKYUYM_Edit, SEI_KMID_Edit, SEI_CMID_Edit}) e->clear();
    LeftCode_Label->clear();
    LeftAmounts->Manual_CheckBox->setVisible(true);
    SetStatusText(0, {});
    SetStatusText(1, {});
    Title_Label->setText(split ? QStringLiteral("請求書の分割") : QStringLiteral("請求年月の変更"));
    RightHeading_Label->setText(split ? QStringLiteral("◆ 分割先 (自動生成) ◆") : QString());
    RightCode_Label->setText(split ? QStringLiteral("　分割先請求コード：") : QStringLiteral("　移動先請求コード："));
    req_ = BunkatuRequest{};
    showSides();  // empty grids and amounts until the source is read
    req_.mode = split ? BunkatuMode::Split : BunkatuMode::Month;
    req_.sourceId = seiId_;
    try {
        const bool found = DataGet_SEI(seiId_);
        if (found) source_ = dtSeikyu;
        req_.left = BunkatuSourceSide(seiId_, ptn_);
        req_.right.amounts.rate = req_.left.amounts.rate;
        RecomputeBunkatuSide(req_.right);
        if (found) {
            ShowHeaderRows(SEI_SEIKYUYM_Edit, SEI_KMID_Edit, SEI_CMID_Edit, KmCaption_Label, source_, ptn_);
            LeftCode_Label->setText(QStringLiteral("請求コード：") +
                                    SeikyuCode(source_.SEI_CODE_YM, source_.SEI_CODE_RENBAN, source_.SEI_CODE_EDABAN) +
                                    "  " + PatternText(ptn_));
        }
        if (split) {
            const QString branch = BunkatuBranchPreview(source_);
            if (branch.isEmpty()) {
                ShowMsgBox(kMsgBunkatuNoBranch);
                stop({});
                return;
            }
            RightCode_Label->setText(QStringLiteral("　分割先請求コード：") + source_.SEI_CODE_YM +
                                     source_.SEI_CODE_RENBAN + "-" + branch);
        }
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        stop({});
        return;
    }
    showSides();
    if (req_.left.lines.empty()) {
        stop(QStringLiteral("売上データがありません。\r\n処理を中止してください。"));
        return;
    }
    if (!lock(seiId_)) {
        Save_SpeedButton->setEnabled(false);
        BitBtn1->setEnabled(false);
        IdoBitBtn->hide();
        ReturnBitBtn->hide();
        return;
    }
    if (!split) {
        ShowMsgBox(QStringLiteral("変更する請求年月を設定してください。"));
        auto* dlg = new TSEIKYU_Bunkatu_Sub01Form(this);
        dlg->SetSource(source_);
        const bool ok = dlg->Main(source_);
        if (!ok) {
            stop(QStringLiteral("処理を中止してください。"));
            return;
        }
        req_.target = dlg->Target();
        const QString ym = req_.target.ym;
        RightHeading_Label->setText("◆" + ym.left(4) + "年" + QString::number(ym.mid(4, 2).toInt()) + "月請求◆");
        if (req_.target.kind == MonthTargetKind::Existing) {
            // The target is locked as well: nobody edits it while slips move in.
            if (!lock(req_.target.seiId)) {
                stop({});
                return;
            }
            req_.right = BunkatuTargetSide(req_.target.seiId, ptn_);
            if (DataGet_SEI(req_.target.seiId))
                RightCode_Label->setText(QStringLiteral("　移動先請求コード：") +
                                         SeikyuCode(dtSeikyu.SEI_CODE_YM, dtSeikyu.SEI_CODE_RENBAN,
                                                    dtSeikyu.SEI_CODE_EDABAN) +
                                         "  " + PatternText(dtSeikyu.SEI_SEIKYU_PTN));
        } else {
            RightCode_Label->setText(QStringLiteral("　移動先請求コード：新規作成"));
        }
        showSides();
    }
    // The user works on the source's slips: the focus on their list (not on
    // the title bar's 保存, which Enter would press unseen).
    StringGrid1->setFocus();
}

void TSEIKYU_BunkatuForm::fillGrid(TStringGrid* g, const std::vector<TUriage>& lines) {
    g->BeginUpdate();
    g->SetRowCount(std::max<int>(2, int(lines.size()) + 1));
    g->ClearRow(1);
    QString prev;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TUriage& u = lines[i];
        const bool first = u.URI_DENPYO_CODE != prev;
        prev = u.URI_DENPYO_CODE;
        const QStringList cells{QString::number(u.URI_SEIID), QString::number(u.URI_ID), u.URI_DENPYO_CODE,
                                SafeDateToStr(u.URI_URIAGE_YMD), QString(),
                                ptn_ == 4 ? JobNameCached(jobNames_, u.URI_KMID) : QString(),
                                first ? SlipCodeText(u.URI_DENPYO_CODE) : QString(),
                                first ? SafeDateToStr(u.URI_URIAGE_YMD) : QString(), u.URI_HINMEI, u.URI_TEKIYOU,
                                Cur(u.URI_SURYO), u.URI_TANI, Cur(u.URI_TANKA), Cur(u.URI_KINGAKU)};
        for (int c = 0; c < cells.size(); ++c) g->SetCells(c, int(i) + 1, cells[c]);
    }
    g->EndUpdate();
}

void TSEIKYU_BunkatuForm::showSides() {
    fillGrid(StringGrid1, req_.left.lines);
    fillGrid(StringGrid2, req_.right.lines);
    LeftAmounts->Show(req_.left.amounts);
    RightAmounts->Show(req_.right.amounts);
}

// Both sides after their amounts were recomputed (a move, a box cleared).
// The source's 自動計算解除 is offered only while the source still bills
// something (its computed invoice amount is not 0); a side typed by hand was
// not recomputed and keeps its box. The target's box is always there.
void TSEIKYU_BunkatuForm::showRecomputed() {
    showSides();
    if (!req_.left.amounts.manual)
        LeftAmounts->Manual_CheckBox->setVisible(!SafeStrToCurr(req_.left.amounts.seikyu, Currency{}).isZero());
}

void TSEIKYU_BunkatuForm::IdoBitBtnClick() { moveSlip(false); }

void TSEIKYU_BunkatuForm::ReturnBitBtnClick() { moveSlip(true); }

// A slip to the target (back to the source); a move that would take an
// invoice's amounts beyond the currency range is refused and both sides
// stay as shown.
void TSEIKYU_BunkatuForm::moveSlip(bool back) {
    req_.left.amounts = LeftAmounts->Read();
    req_.right.amounts = RightAmounts->Read();
    QString refused;
    const bool moved = back ? MoveSlip(req_.right, req_.left, StringGrid2->Row() - 1, &refused)
                            : MoveSlip(req_.left, req_.right, StringGrid1->Row() - 1, &refused);
    if (moved) showRecomputed();
    else if (!refused.isEmpty()) ShowMsgBox(refused);
}

void TSEIKYU_BunkatuForm::Save_SpeedButtonClick() {
    if (!Save_SpeedButton->isEnabled()) return;
    req_.left.amounts = LeftAmounts->Read();
    req_.right.amounts = RightAmounts->Read();
    BunkatuRequest check = req_;
    QString notice;
    const BunkatuResult chk = CheckBunkatu(check, &notice);
    if (!chk.ok) {
        ShowMsgBox(chk.message);
        FocusField((chk.side == 0 ? LeftAmounts : RightAmounts)->Field(chk.field));
        return;
    }
    if (!notice.isEmpty()) ShowMsgBox(notice);
    const BunkatuResult r = SaveBunkatu(req_);
    if (!r.ok) {
        ShowMsgBox(r.message);
        return;
    }
    ShowAutoCloseMsg(kMsgSaved);
    Cancel_SpeedButton->hide();
    close();
}

void TSEIKYU_BunkatuForm::keyPressEvent(QKeyEvent* e) {
    if (HandleF5F3(e, Save_SpeedButton, Cancel_SpeedButton, this)) return;
    QDialog::keyPressEvent(e);
}

void TSEIKYU_BunkatuForm::closeEvent(QCloseEvent* e) {
    // Asked whenever 中止 stands, also after the work was stopped
    // ("処理を中止してください。": the month dialog cancelled or refused, no
    // lines) with 保存 gone; only a save hides 中止 before it closes.
    if (Cancel_SpeedButton->isVisibleTo(this) && !AskYesNo(kMsgCancelEdit)) {
        e->ignore();
        return;
    }
    unlockAll();
    QDialog::closeEvent(e);
}

// ---- bulk unit price ------------------------------------------------------------------------

namespace {
const QStringList kPriceHeads{"SEIID", "ID", "DENPYO", "売上日", "", "工事名", "伝票コード", "売上日",
                              "品名コード", "品名", "摘要", "数量", "単位", "単価", "金額"};
const QList<int> kPriceWidths{0, 0, 0, 0, 0, 0, 80, 100, 80, 450, 0, 60, 0, 90, 90};
}  // namespace

TUriage_ChangeForm::TUriage_ChangeForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("Uriage_ChangeForm");
    setWindowTitle(AppTitle);
    resize(1366, 700);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    QLabel* title = nullptr;
    SpeedButton13 = OnePointButton("SpeedButton13", QStringLiteral("Resource_5Seikyu_TankaChange"), 2);
    l->addWidget(TitleBar(this, QStringLiteral("単価一括変更"), &title, &Save_SpeedButton, &Cancel_SpeedButton,
                          SpeedButton13));
    const HeaderRows header = MakeHeaderRows(this);
    SEI_SEIKYUYM_Edit = header.ym;
    SEI_KMID_Edit = header.km;
    SEI_CMID_Edit = header.cm;
    KmCaption_Label = header.kmCaption;
    L_SEI_CODE_Edit = HeaderField(header.panel, "L_SEI_CODE_Edit");
    L_SEI_CODE_Edit->setFixedWidth(120);
    Edit_PTN_L = HeaderField(header.panel, "Edit_PTN_L");
    Edit_PTN_L->setFixedWidth(180);
    auto* code = new QHBoxLayout;
    code->addWidget(new QLabel(QStringLiteral("　請求コード"), header.panel));
    code->addWidget(L_SEI_CODE_Edit);
    code->addWidget(Edit_PTN_L);
    code->addStretch(1);
    header.grid->addLayout(code, 0, 2, 1, 2);
    l->addWidget(header.panel);
    auto* top = new QHBoxLayout;
    Amounts = new TAmountArea(this);
    top->addWidget(Amounts);
    auto* price = new QGridLayout;
    price->addWidget(new QLabel(QStringLiteral("現在選択されている品名コード　："), this), 0, 0);
    Label_Hinmei = new QLabel(this);
    price->addWidget(Label_Hinmei, 0, 1);
    price->addWidget(new QLabel(QStringLiteral("変更後の単価を入力してください："), this), 1, 0);
    TankaEdit = new QLineEdit(this);
    TankaEdit->setObjectName("TankaEdit");
    TankaEdit->setMaxLength(9);
    SetFigureField(TankaEdit);
    ImeHiragana(TankaEdit, false);
    TankaEdit->setFixedWidth(120);
    price->addWidget(TankaEdit, 1, 1, Qt::AlignLeft);
    price->addWidget(new QLabel(QStringLiteral("※選択した行と同じ品名コードの単価を全て変更します。"), this), 2, 0, 1, 2);
    BitBtn1 = new QPushButton(QStringLiteral("元に戻す"), this);
    BitBtn2 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setFixedWidth(120);
    // Enter in the price applies it (ＯＫ); it never offers to throw the
    // changes away (元に戻す is pressed on purpose only).
    BitBtn1->setAutoDefault(false);
    BitBtn2->setDefault(true);
    price->addWidget(BitBtn1, 3, 0);
    price->addWidget(BitBtn2, 3, 1, Qt::AlignLeft);
    price->setColumnStretch(2, 1);
    // Tab goes from the new price to ＯＫ and from ＯＫ back to the price
    // (focusNextPrevChild); 元に戻す is not on the way.
    QWidget::setTabOrder(TankaEdit, BitBtn2);
    top->addLayout(price, 1);
    l->addLayout(top);
    StringGrid1 = new TStringGrid(this);
    SetupLinesGrid(StringGrid1, kPriceHeads, kPriceWidths);
    StringGrid1->SetGivingCol(9, 120);
    StringGrid1->SetDrawCellHook([this](QPainter* p, const QRect& r, int c, int row, unsigned s) {
        return DrawLineCell(StringGrid1, p, r, c, row, s, {11, 13, 14},
                            [this](int row) { return StringGrid1->Cells(4, row) == QLatin1String("1"); });
    });
    l->addWidget(StringGrid1, 1);
    StatusBar1 = ChangeFormStatusBar(this, status_, {Amounts});
    l->addWidget(StatusBar1);
    new HoverStatus(BitBtn1, status_[1], QStringLiteral("画面を開いたときの状態に戻します。"));
    new HoverStatus(Amounts->Manual_CheckBox, status_[1], Amounts->Manual_CheckBox->toolTip());
    connect(StringGrid1, &TStringGrid::selectCell, this, [this](int, int row) { rowSelected(row); });
    // Leaving the new price (or Enter, before ＯＫ applies it) shows a number
    // with more than four decimals rounded to four, as ＯＫ takes it: the
    // field never shows one price while the lines get another. Text that is
    // no number stays as typed for ＯＫ to refuse.
    connect(TankaEdit, &QLineEdit::editingFinished, this, [this] {
        const QString typed = TankaEdit->text();
        if (!Currency::parse(typed.trimmed().toStdString())) return;
        const QString tidy = LimitDecimals4(typed);
        if (tidy != typed) TankaEdit->setText(tidy);
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn2Click(); }); });
    connect(Save_SpeedButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { Save_SpeedButtonClick(); }); });
    connect(Cancel_SpeedButton, &QToolButton::clicked, this, &QDialog::close);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (!AskYesNo(QStringLiteral("画面を開いたときの状態に戻しますか？\r\n今までの処理は全てキャンセルされます。")))
            return;
        if (locked_) HAITA_Unlock(kHAI_Seikyu, QString::number(seiId_), MyLockOwner());
        locked_ = false;
        loadGuarded();
    });
    connect(Amounts, &TAmountArea::manualChanged, this, [this](bool on) {
        if (on) return;
        BunkatuAmounts a = Amounts->Read();
        const bool ok = BulkPriceTotals(lines_, a);
        Amounts->Show(a);
        setApplying(ok);
    });
}

TUriage_ChangeForm::~TUriage_ChangeForm() {
    if (locked_) HAITA_Unlock(kHAI_Seikyu, QString::number(seiId_), MyLockOwner());
}

void TUriage_ChangeForm::SetStatusText(int panel, const QString& text) {
    if (panel >= 0 && panel < 2) status_[panel]->setText(text);
}

QString TUriage_ChangeForm::StatusText(int panel) const {
    return panel >= 0 && panel < 2 ? status_[panel]->text() : QString();
}

int TUriage_ChangeForm::Main(int pSEI_ID, int pPTN) {
    show();
    seiId_ = pSEI_ID;
    ptn_ = pPTN;
    loadGuarded();
    return exec();
}

// The loading as the form runs it: a failure leaves only 中止.
void TUriage_ChangeForm::loadGuarded() {
    if (!RunGuarded([this] { load(); })) setApplying(false);
}

void TUriage_ChangeForm::Prepare(int pSEI_ID, int pPTN) {
    seiId_ = pSEI_ID;
    ptn_ = pPTN;
    load();
}

void TUriage_ChangeForm::load() {
    TankaEdit->clear();
    try {
        lines_ = LoadBulkPriceLines(seiId_, ptn_);
        if (DataGet_SEI(seiId_)) {
            const TSeikyu s = dtSeikyu;
            BunkatuAmounts a;
            a.manual = s.SEI_MANUAL_WRITE_IKBN == 1;
            a.rate = TaxRateToPercent(s.SEI_TAX_RATE);
            a.goukei = Cur(s.SEI_URIAGE_KINGAKU_GOUKEI);
            a.zei = Cur(s.SEI_ZEI_KINGAKU);
            a.seikyu = Cur(s.SEI_SEIKYU_KINGAKU);
            Amounts->Show(a);
            ShowHeaderRows(SEI_SEIKYUYM_Edit, SEI_KMID_Edit, SEI_CMID_Edit, KmCaption_Label, s, ptn_);
            L_SEI_CODE_Edit->setText(SeikyuCode(s.SEI_CODE_YM, s.SEI_CODE_RENBAN, s.SEI_CODE_EDABAN));
            Edit_PTN_L->setText(PatternText(ptn_));
        }
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return;
    }
    fill();
    if (lines_.empty()) {
        ShowMsgBox(QStringLiteral("売上データがありません。\r\n処理を中止してください。"));
        Save_SpeedButton->hide();
        BitBtn1->hide();
        BitBtn2->hide();
        return;
    }
    StringGrid1->SetRow(1);
    rowSelected(1);
    TankaEdit->setFocus();
    QString holder;
    bool ok = true;
    try {
        if (HAITA_GetHolder(kHAI_Seikyu, QString::number(seiId_), holder) && holder != MyLockOwner()) {
            ShowMsgBox(HAITA_MsgHeld(holder, HaitaWording::Save));
            ok = false;
        } else if (!HAITA_Lock(kHAI_Seikyu, QString::number(seiId_), MyLockOwner())) {
            HAITA_Unlock(kHAI_Seikyu, QString::number(seiId_), MyLockOwner());
            ShowMsgBox(HAITA_MsgRefused(HaitaWording::Save));
            ok = false;
        }
    } catch (const std::exception&) {
        ok = false;
    }
    locked_ = ok;
    for (QWidget* w : {static_cast<QWidget*>(Save_SpeedButton), static_cast<QWidget*>(BitBtn1),
                       static_cast<QWidget*>(BitBtn2)})
        w->setEnabled(ok);
}

void TUriage_ChangeForm::fill() {
    TStringGrid* g = StringGrid1;
    g->BeginUpdate();
    g->SetRowCount(std::max<int>(2, int(lines_.size()) + 1));
    g->ClearRow(1);
    QString prev;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const TUriage& u = lines_[i].line;
        const bool first = u.URI_DENPYO_CODE != prev;
        prev = u.URI_DENPYO_CODE;
        const QStringList cells{QString::number(u.URI_SEIID), QString::number(u.URI_ID), u.URI_DENPYO_CODE,
                                SafeDateToStr(u.URI_URIAGE_YMD), lines_[i].changed ? "1" : "",
                                ptn_ == 4 ? JobNameCached(jobNames_, u.URI_KMID) : QString(),
                                first ? SlipCodeText(u.URI_DENPYO_CODE) : QString(),
                                first ? SafeDateToStr(u.URI_URIAGE_YMD) : QString(),
                                u.URI_GMCODE == QLatin1String("99999") ? QStringLiteral("---") : u.URI_GMCODE,
                                u.URI_HINMEI, u.URI_TEKIYOU, Cur(u.URI_SURYO), u.URI_TANI, Cur(u.URI_TANKA),
                                Cur(u.URI_KINGAKU)};
        for (int c = 0; c < cells.size(); ++c) g->SetCells(c, int(i) + 1, cells[c]);
    }
    g->EndUpdate();
}

void TUriage_ChangeForm::rowSelected(int row) {
    const int i = row - 1;
    if (i < 0 || i >= int(lines_.size())) return;
    ShowSlipJob(status_[1], StringGrid1, row, ptn_);
    if (BulkPriceSelectable(lines_[i])) {
        BitBtn2->setEnabled(locked_);
        Label_Hinmei->setText("( " + lines_[i].line.URI_GMCODE + " )　" + lines_[i].line.URI_HINMEI);
    } else {
        BitBtn2->setEnabled(false);
        Label_Hinmei->setText(QStringLiteral("品名台帳から設定していないデータは処理できません。"));
    }
}

// 保存 and 元に戻す, and ＯＫ on a line of the goods ledger, while the
// invoice's lock is held and `on`.
void TUriage_ChangeForm::setApplying(bool on) {
    Save_SpeedButton->setEnabled(on && locked_);
    BitBtn1->setEnabled(on && locked_);
    const int i = StringGrid1->Row() - 1;
    BitBtn2->setEnabled(on && locked_ && i >= 0 && i < int(lines_.size()) && BulkPriceSelectable(lines_[i]));
}

void TUriage_ChangeForm::BitBtn2Click() {
    const int row = StringGrid1->Row();
    const BulkPriceApply r = ApplyBulkPrice(lines_, row - 1, TankaEdit->text());
    if (!r.message.isEmpty()) {
        // The lines changed before the one that overflowed show their new
        // price and amount behind the message.
        if (r.message == kMsgBulkPriceLineOverflow) {
            fill();
            Save_SpeedButton->setEnabled(false);
            BitBtn1->setEnabled(false);
            BitBtn2->setEnabled(false);
        }
        ShowMsgBox(r.message);
        return;
    }
    fill();
    StringGrid1->SetRow(row);
    if (Amounts->Manual_CheckBox->isChecked()) {
        Save_SpeedButton->setEnabled(false);
        BitBtn1->setEnabled(false);
        BitBtn2->setEnabled(false);
        return;
    }
    BunkatuAmounts a = Amounts->Read();
    if (!BulkPriceTotals(lines_, a)) {
        // Not to be saved; another price can still be tried.
        ShowMsgBox(kMsgBulkPriceTotalOverflow);
        Save_SpeedButton->setEnabled(false);
        return;
    }
    Amounts->Show(a);
    // Totals that fit make the invoice savable again, also after a price
    // whose totals did not.
    setApplying(true);
}

void TUriage_ChangeForm::Save_SpeedButtonClick() {
    if (!Save_SpeedButton->isEnabled()) return;
    BunkatuAmounts a = Amounts->Read();
    const BunkatuResult chk = CheckBulkPriceAmounts(a);
    if (!chk.ok) {
        ShowMsgBox(chk.message);
        FocusField(Amounts->Field(chk.field));
        return;
    }
    QString msg;
    if (!SaveBulkPrice(seiId_, a, lines_, msg)) {
        ShowMsgBox(msg);
        return;
    }
    ShowAutoCloseMsg(kMsgSaved);
    Cancel_SpeedButton->hide();
    close();
}

bool TUriage_ChangeForm::focusNextPrevChild(bool next) {
    if (next && focusWidget() == BitBtn2 && TankaEdit->isEnabled()) {
        TankaEdit->setFocus(Qt::TabFocusReason);
        return true;
    }
    return TDialogBase::focusNextPrevChild(next);
}

void TUriage_ChangeForm::keyPressEvent(QKeyEvent* e) {
    if (HandleF5F3(e, Save_SpeedButton, Cancel_SpeedButton, this)) return;
    QDialog::keyPressEvent(e);
}

void TUriage_ChangeForm::closeEvent(QCloseEvent* e) {
    if (Save_SpeedButton->isVisibleTo(this) && Cancel_SpeedButton->isVisibleTo(this) && !AskYesNo(kMsgCancelEdit)) {
        e->ignore();
        return;
    }
    if (locked_) HAITA_Unlock(kHAI_Seikyu, QString::number(seiId_), MyLockOwner());
    locked_ = false;
    QDialog::closeEvent(e);
}

// ---- work-slip import picker ---------------------------------------------------------------

TSagyo_Denpyo_List_ForUriageForm::TSagyo_Denpyo_List_ForUriageForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("Sagyo_Denpyo_List_ForUriageForm");
    setWindowTitle(AppTitle);
    resize(1000, 600);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    QLabel* title = nullptr;
    auto* bar = TitleBar(this, QStringLiteral("作業伝票取り込み"), &title, nullptr, &Cancel_SpeedButton);
    Get_SpeedButton = new QToolButton(bar);
    Get_SpeedButton->setObjectName("Get_SpeedButton");
    Get_SpeedButton->setText(QStringLiteral("取 込"));
    static_cast<QHBoxLayout*>(bar->layout())->insertWidget(2, Get_SpeedButton);
    l->addWidget(bar);
    auto* head = new QHBoxLayout;
    Label_Kouji = new QLabel(this);
    Label_Cust = new QLabel(this);
    head->addWidget(Label_Kouji);
    head->addWidget(Label_Cust);
    head->addWidget(new QLabel(QStringLiteral("作業日"), this));
    SpeedButton_Prev = new QToolButton(this);
    SpeedButton_Prev->setText(QStringLiteral("◀"));
    SpeedButton_Fow = new QToolButton(this);
    SpeedButton_Fow->setText(QStringLiteral("▶"));
    DateFrom_Edit = new QLineEdit(this);
    DateTo_Edit = new QLineEdit(this);
    for (QLineEdit* e : {DateFrom_Edit, DateTo_Edit}) {
        e->setInputMask(QStringLiteral("9999/99/99;_"));
        e->setFixedWidth(100);
        connect(e, &QLineEdit::textEdited, this, [this] { Reload(); });
    }
    head->addWidget(SpeedButton_Prev);
    head->addWidget(DateFrom_Edit);
    head->addWidget(new QLabel(QStringLiteral("～"), this));
    head->addWidget(DateTo_Edit);
    head->addWidget(SpeedButton_Fow);
    head->addStretch(1);
    l->addLayout(head);
    auto* grids = new QHBoxLayout;
    StringGrid1 = new TStringGrid(this);
    SetupLinesGrid(StringGrid1, {"ID", "KMID", "作業日", "伝票コード", "作業内容", "作業場所", "取込"},
                   {0, 0, 90, 80, 280, 230, 40});
    StringGrid3 = new TStringGrid(this);
    SetupLinesGrid(StringGrid3, {"GMCODE", "GMID", "売上予定一覧", "摘要", "数量", "単位", "単価", "金額"},
                   {0, 0, 220, 0, 0, 0, 0, 0});
    StringGrid1->SetDrawCellHook([this](QPainter* p, const QRect& r, int c, int row, unsigned s) {
        QColor bg = Qt::white;
        QColor fg = Qt::black;
        if (row == 0) bg = BgrColor(15380578), fg = Qt::white;
        else if (StringGrid1->Cells(6, row) == QStringLiteral("済")) bg = QColor(160, 160, 164), fg = Qt::white;
        if (row > 0 && (s & gdSelected) && StringGrid1->hasFocus()) bg = BgrColor(kColSelectedSeikyuChangeForms), fg = Qt::black;
        p->fillRect(r, bg);
        p->setPen(fg);
        p->drawText(r.adjusted(3, 0, -3, 0), int((row == 0 || c == 2) ? Qt::AlignHCenter : Qt::AlignLeft) |
                                                 Qt::AlignVCenter | Qt::TextSingleLine,
                    StringGrid1->Cells(c, row));
        return true;
    });
    grids->addWidget(StringGrid1, 3);
    grids->addWidget(StringGrid3, 1);
    l->addLayout(grids, 1);
    auto* status = new QStatusBar(this);
    l->addWidget(status);
    connect(StringGrid1, &TStringGrid::selectCell, this, [this](int, int row) { selectSlip(row); });
    connect(StringGrid1, &TStringGrid::cellDoubleClicked, this, [this](int, int) { Get_SpeedButtonClick(); });
    connect(Get_SpeedButton, &QToolButton::clicked, this, &TSagyo_Denpyo_List_ForUriageForm::Get_SpeedButtonClick);
    connect(Cancel_SpeedButton, &QToolButton::clicked, this, &QDialog::reject);
    auto shift = [this](int days) {
        for (QLineEdit* e : {DateFrom_Edit, DateTo_Edit}) {
            const DateTime d = SafeStrToDate(e->text(), DateTime::fromSerialDay(0));
            if (d.ticks() > 0) e->setText(SafeDateToStr(DateTime::fromSerialDay(d.serialDay() + days)));
        }
        Reload();
    };
    connect(SpeedButton_Prev, &QToolButton::clicked, this, [shift] { shift(-1); });
    connect(SpeedButton_Fow, &QToolButton::clicked, this, [shift] { shift(1); });
}

bool TSagyo_Denpyo_List_ForUriageForm::Main(int pKmID, int pSGYID, bool pSumi, const QString& pKmName,
                                            const QString& pCmName, bool slipSaved) {
    Prepare(pKmID, pSGYID, pSumi, pKmName, pCmName, slipSaved);
    return exec() == QDialog::Accepted;
}

void TSagyo_Denpyo_List_ForUriageForm::Prepare(int pKmID, int pSGYID, bool pSumi, const QString& pKmName,
                                               const QString& pCmName, bool slipSaved) {
    kmId_ = pKmID;
    sgyId_ = pSGYID;
    slip_.sgyId = pSumi ? pSGYID : 0;
    slip_.saved = slipSaved || pSumi;
    Label_Kouji->setText(QStringLiteral("工事名：  ") + pKmName);
    Label_Cust->setText(QStringLiteral("請求先：  ") + pCmName);
    const DateTime today = DateTime::today();
    DateFrom_Edit->setText(SafeDateToStr(DateTime::fromSerialDay(today.serialDay() - 30)));
    DateTo_Edit->setText(SafeDateToStr(today));
    Reload();
    for (size_t i = 0; i < slips_.size(); ++i)
        if (slips_[i].sgyId == pSGYID && pSGYID > 0) {
            StringGrid1->SetRow(int(i) + 1);
            selectSlip(int(i) + 1);
        }
    DateFrom_Edit->setFocus();
    DateFrom_Edit->setCursorPosition(0);
}

void TSagyo_Denpyo_List_ForUriageForm::Reload() {
    StringGrid3->SetRowCount(2);
    StringGrid3->ClearRow(1);
    planned_.clear();
    try {
        slips_ = LoadTorikomiSlips(kmId_, SafeStrToDate(DateFrom_Edit->text(), DateTime::fromSerialDay(0)),
                                   SafeStrToDate(DateTo_Edit->text(), DateTime::fromSerialDay(0)));
    } catch (const std::exception&) {
        slips_.clear();
    }
    TStringGrid* g = StringGrid1;
    g->BeginUpdate();
    g->SetRowCount(std::max<int>(2, int(slips_.size()) + 1));
    g->ClearRow(1);
    for (size_t i = 0; i < slips_.size(); ++i)
        for (int c = 0; c < slips_[i].cells.size(); ++c) g->SetCells(c, int(i) + 1, slips_[i].cells[c]);
    if (slips_.empty()) g->SetCells(4, 1, QStringLiteral("データはありません"));
    g->EndUpdate();
    Get_SpeedButton->setEnabled(!slips_.empty());
    if (!slips_.empty()) {
        g->SetRow(1);
        selectSlip(1);
    }
}

void TSagyo_Denpyo_List_ForUriageForm::selectSlip(int row) {
    const int i = row - 1;
    if (i < 0 || i >= int(slips_.size())) return;
    try {
        planned_ = LoadTorikomiPlanned(slips_[i].sgyId);
    } catch (const std::exception&) {
        planned_.clear();
    }
    TStringGrid* g = StringGrid3;
    g->BeginUpdate();
    g->SetRowCount(std::max<int>(2, int(planned_.size()) + 1));
    g->ClearRow(1);
    for (size_t k = 0; k < planned_.size(); ++k) {
        const TSagyo_Uriage& p = planned_[k];
        const QStringList cells{p.SGYU_GMCODE, QString::number(p.SGYU_GMID), p.SGYU_HINMEI, p.SGYU_TEKIYOU,
                                Cur(p.SGYU_SURYO), p.SGYU_TANI, Cur(p.SGYU_TANKA), Cur(p.SGYU_KINGAKU)};
        for (int c = 0; c < cells.size(); ++c) g->SetCells(c, int(k) + 1, cells[c]);
    }
    if (planned_.empty()) g->SetCells(2, 1, QStringLiteral("未設定"));
    g->EndUpdate();
}

void TSagyo_Denpyo_List_ForUriageForm::Get_SpeedButtonClick() {
    const int i = StringGrid1->Row() - 1;
    if (i < 0 || i >= int(slips_.size())) return;
    const QString refusal = TorikomiRefusal(planned_, slips_[i], slip_);
    if (!refusal.isEmpty()) {
        ShowMsgBox(refusal);
        return;
    }
    try {
        rows_ = TorikomiSlipRows(planned_, slips_[i].kmId);
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return;
    }
    taken_ = slips_[i].sgyId;
    day_ = slips_[i].sagyoYmd;
    TorikomiID_SGY = taken_;
    accept();
}

}  // namespace dovra
