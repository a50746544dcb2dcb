#include "payments/ui/SHIHARAI_Input.h"

#include "core/SlipMoney.h"
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_CSV_DOWN.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/X_Nyukin_Hanyo.h"
#include "core/dtSystem_Info.h"
#include "core/ui/FramedMemo.h"
#include "core/ui/HeaderSlipForm.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/TListFrame.h"
#include "core/ui/TplButton.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_DateGet.h"
#include "ledgers/dtMaster_Supplier.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include "payments/Meisai.h"
#include "payments/ui/MEISAI_Denpyo_Input.h"
#include "platform/ui/Colors.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WholeCharLimit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovra {

TSHIHARAI_InputForm* SHIHARAI_InputForm = nullptr;
DateTime KikanStartYMD_SHR, KikanEndYMD_SHR, PreShimeYMD_SHR;

namespace {

// Slip list columns.
enum LColShiharaiInput { lShrId = 0, lCodeShiharaiInput, lKindShiharaiInput, lTextShiharaiInput, lTekiyouShiharaiInput, lSuryoShiharaiInput, lTaniShiharaiInput, lTankaShiharaiInput, lKingakuShiharaiInput, lKmName, lMemoShiharaiInput };

const QString kMsgCancelNew =
    QStringLiteral("編集を中止しますか？＜新規入力＞\r\n支払書の新規登録を中止した場合、登録した支払伝票データは削除されます。");
const QString kMsgAskWorker = QStringLiteral("支払先を登録してください。");
const QString kWidthHintShiharaiInput = QStringLiteral("　　 右クリックでマウスカーソル位置の列幅を調整します。");

QString PlainShiharaiInput(const QString& s) { return QString(s).remove(u',').trimmed(); }
QString NumShiharaiInput(Currency c) {
    QString s = QString::fromStdString(c.toString());
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s;
}

// A field shown in the button face colour: FormReadOnlyColor leaves it alone.
void ShownOnly(QLineEdit* e) {
    SetShownOnlyField(e);
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, e->palette().color(QPalette::Button));
    e->setPalette(pal);
}

}  // namespace

TSHIHARAI_InputForm::TSHIHARAI_InputForm(QWidget* owner) : TEntryFormBase(owner) {
    setObjectName("SHIHARAI_InputForm");
    SHIHARAI_InputForm = this;
    resize(1100, 720);
    SpeedButton_ED = Update_SpeedButton;
    SpeedButton_ED->setObjectName("SpeedButton_ED");
    QWidget* body = Body();
    auto label = [](QWidget* parent, const char* t) { return new QLabel(QString::fromUtf8(t), parent); };
    auto edit = [](QWidget* parent, const char* name, int w = 0) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(name);
        if (w) e->setFixedWidth(w);
        return e;
    };
    // The worker and date buttons are gradient buttons: the focus colour
    // while they have the focus (or the mouse).
    auto dots = [](QWidget* parent, const char* name) {
        TplButton* b = EntryButton(QStringLiteral("･･･"), name, parent);
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };

    // ---- header ----
    Kihon_Panel = new QFrame(body);
    Kihon_Panel->setObjectName("Kihon_Panel");
    auto* kl = new QHBoxLayout(Kihon_Panel);
    kl->setContentsMargins(4, 2, 4, 2);
    auto* kihon = new QWidget(Kihon_Panel);
    kihon->setObjectName("FlowPanel_Kihon");
    auto* g = new QGridLayout(kihon);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(3);
    int r = 0;
    SHR_CODE_Edit = edit(kihon, "SHR_CODE_Edit", 130);
    ShownOnly(SHR_CODE_Edit);
    g->addWidget(label(kihon, "　支払コード"), r, 0);
    g->addWidget(SHR_CODE_Edit, r++, 1, Qt::AlignLeft);
    auto* smRow = new QHBoxLayout;
    SHR_SMID_Edit = edit(kihon, "SHR_SMID_Edit", 300);
    ShownOnly(SHR_SMID_Edit);
    SmGetBtn = dots(kihon, "SmGetBtn");
    smRow->addWidget(SHR_SMID_Edit);
    smRow->addWidget(SmGetBtn);
    smRow->addStretch(1);
    g->addWidget(label(kihon, "　支払先"), r, 0);
    g->addLayout(smRow, r++, 1);
    auto* ymRow = new QHBoxLayout;
    SHR_SHIHARAIYM_ComboBox1 = new QComboBox(kihon);
    SHR_SHIHARAIYM_ComboBox1->setObjectName("SHR_SHIHARAIYM_ComboBox1");
    SHR_SHIHARAIYM_ComboBox1->setEditable(true);
    SHR_SHIHARAIYM_ComboBox1->setFixedWidth(75);
    SHR_SHIHARAIYM_ComboBox2 = new QComboBox(kihon);
    SHR_SHIHARAIYM_ComboBox2->setObjectName("SHR_SHIHARAIYM_ComboBox2");
    SHR_SHIHARAIYM_ComboBox2->setEditable(true);
    SHR_SHIHARAIYM_ComboBox2->setFixedWidth(55);
    for (int m = 1; m <= 12; ++m) SHR_SHIHARAIYM_ComboBox2->addItem(QString::number(m));
    SM_SHIMEBI_Edit = edit(kihon, "SM_SHIMEBI_Edit", 40);
    ShownOnly(SM_SHIMEBI_Edit);
    SM_SHIMEBI_Edit->setAlignment(Qt::AlignCenter);
    ymRow->addWidget(SHR_SHIHARAIYM_ComboBox1);
    ymRow->addWidget(label(kihon, "年"));
    ymRow->addWidget(SHR_SHIHARAIYM_ComboBox2);
    ymRow->addWidget(label(kihon, "月"));
    ymRow->addSpacing(20);
    ymRow->addWidget(label(kihon, "締 日"));
    ymRow->addWidget(SM_SHIMEBI_Edit);
    ymRow->addWidget(label(kihon, "日"));
    ymRow->addStretch(1);
    g->addWidget(label(kihon, "　支払年月（計上月）"), r, 0);
    g->addLayout(ymRow, r++, 1);
    auto* ymdRow = new QHBoxLayout;
    SHR_SHIHARAI_YMD_MaskEdit = edit(kihon, "SHR_SHIHARAI_YMD_MaskEdit", 100);
    SHR_SHIHARAI_YMD_MaskEdit->setInputMask(QStringLiteral("9999/99/99; "));
    ShiharaiYMDplButton = dots(kihon, "ShiharaiYMDplButton");
    ymdRow->addWidget(SHR_SHIHARAI_YMD_MaskEdit);
    ymdRow->addWidget(ShiharaiYMDplButton);
    ymdRow->addSpacing(20);
    ymdRow->addWidget(label(kihon, "振込予定日："));
    SHR_SHIHARAI_YOTEI_YMD_Label = label(kihon, "");
    SHR_SHIHARAI_YOTEI_YMD_Label->setObjectName("SHR_SHIHARAI_YOTEI_YMD_Label");
    ymdRow->addWidget(SHR_SHIHARAI_YOTEI_YMD_Label);
    ymdRow->addStretch(1);
    g->addWidget(label(kihon, "　締切年月日"), r, 0);
    g->addLayout(ymdRow, r++, 1);
    SHR_Close_IKBN_Label = label(kihon, "");
    SHR_Close_IKBN_Label->setObjectName("SHR_Close_IKBN_Label");
    SHR_Close_IKBN_Label->setStyleSheet(QStringLiteral("color: rgb(255,255,128); background: rgb(128,128,128);"));
    g->addWidget(SHR_Close_IKBN_Label, r++, 1, Qt::AlignLeft);
    g->setColumnStretch(1, 1);

    auto* tak = new QWidget(Kihon_Panel);
    tak->setObjectName("FlowPanel_Tak");
    auto* t = new QGridLayout(tak);
    t->setContentsMargins(0, 0, 0, 0);
    t->setVerticalSpacing(3);
    int tr = 0;
    SHR_TAK_POSTNO_Edit = edit(tak, "SHR_TAK_POSTNO_Edit", 100);
    t->addWidget(label(tak, "　郵便番号"), tr, 0);
    t->addWidget(SHR_TAK_POSTNO_Edit, tr++, 1, Qt::AlignLeft);
    auto* adsRow = new QHBoxLayout;
    SHR_TAK_ADS1_Edit = edit(tak, "SHR_TAK_ADS1_Edit");
    SHR_TAK_ADS2_Edit = edit(tak, "SHR_TAK_ADS2_Edit");
    adsRow->addWidget(SHR_TAK_ADS1_Edit, 1);
    adsRow->addWidget(SHR_TAK_ADS2_Edit, 1);
    t->addWidget(label(tak, "　住所"), tr, 0);
    t->addLayout(adsRow, tr++, 1);
    auto* atRow = new QHBoxLayout;
    SHR_TAK_ATENA1_Edit = edit(tak, "SHR_TAK_ATENA1_Edit");
    SHR_TAK_ATENA2_Edit = edit(tak, "SHR_TAK_ATENA2_Edit");
    atRow->addWidget(SHR_TAK_ATENA1_Edit, 1);
    atRow->addWidget(SHR_TAK_ATENA2_Edit, 1);
    t->addWidget(label(tak, "　宛先"), tr, 0);
    t->addLayout(atRow, tr++, 1);
    auto* memoRow = new QHBoxLayout;
    SHR_MEMO_Memo = new FramedMemo(tak);
    SHR_MEMO_Memo->setObjectName("SHR_MEMO_Memo");
    SHR_MEMO_Memo->setFixedHeight(44);
    memoRow->addWidget(SHR_MEMO_Memo, 1);
    auto* memoButtons = new QVBoxLayout;
    SpeedButton_Memo = new QToolButton(tak);
    SpeedButton_Memo->setObjectName("SpeedButton_Memo");
    SpeedButton_Memo->setText(QStringLiteral("支払先メモ表示"));
    // On the banner: also a closed notice, whose header is disabled, has its help.
    SpeedButton13 = BannerOnePointButton("SpeedButton13", QStringLiteral("Resource_6Shiharai_Input"), 1);
    memoButtons->addWidget(SpeedButton_Memo);
    memoRow->addLayout(memoButtons);
    t->addWidget(label(tak, "　メモ"), tr, 0);
    t->addLayout(memoRow, tr++, 1);
    t->setColumnStretch(1, 1);
    kl->addWidget(kihon, 1);
    kl->addWidget(tak, 1);

    // ---- slip list ----
    auto* bar = new QFrame(body);
    bar->setObjectName("Meisai_Panel");
    bar->setStyleSheet(QStringLiteral("#Meisai_Panel { background: rgb(184,164,112); }"
                                      "#Meisai_Panel QToolButton, #Meisai_Panel QLabel, #Meisai_Panel QCheckBox"
                                      " { color: white; font-weight: bold; }"
                                      "#Meisai_Panel QToolButton { border: none; padding: 2px 8px; }"
                                      "#Meisai_Panel QToolButton:hover { color: rgb(255,128,64); }"
                                      "#Meisai_Panel QToolButton:disabled { color: rgb(222,212,188); }"));
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(6, 2, 6, 2);
    bl->addWidget(new QLabel(QStringLiteral(">> 支 払 伝 票 一 覧 <<"), bar));
    auto barButton = [bar, bl](const char* name, const char* text) {
        auto* b = new QToolButton(bar);
        b->setObjectName(name);
        b->setText(QString::fromUtf8(text));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        bl->addWidget(b);
        return b;
    };
    Slip_Insert_SpeedButton = barButton("Insert_SpeedButton", "追加");
    Slip_Update_SpeedButton = barButton("Update_SpeedButton", "編集");
    Slip_Delete_SpeedButton = barButton("Delete_SpeedButton", "削除");
    Slip_Copy_SpeedButton = barButton("Copy_SpeedButton", "複製");
    Slip_CSV_SpeedButton = barButton("CSV_SpeedButton", "抽出");
    CheckBox_Meisai = new QCheckBox(QStringLiteral("支払明細表示"), bar);
    CheckBox_Meisai->setObjectName("CheckBox_Meisai");
    bl->addSpacing(20);
    bl->addWidget(CheckBox_Meisai);
    bl->addStretch(1);
    SpeedButton1 = OnePointButton("SpeedButton1", QStringLiteral("Resource_6Shiharai_MeisaiList"), 2);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    bl->addWidget(SpeedButton1);

    ZColorStringGrid1 = NewSlipListGrid(body, kNoticeListCols, BgrColor(7382200));
    const int widths[kNoticeListCols] = {0, 0, 0, 150, 250, 50, 50, 70, 95, 190, 140};
    for (int c = 0; c < kNoticeListCols; ++c) ZColorStringGrid1->SetColWidths(c, widths[c]);
    ZColorStringGrid1->SetCells(lTextShiharaiInput, 0, kNoticeListTitle);
    ZColorStringGrid1->SetTitleSpan(lTextShiharaiInput, kNoticeListCols - lTextShiharaiInput);
    InstallGridColumnZoom(ZColorStringGrid1);
    ZColorStringGrid1->SetDrawCellHook([this](QPainter* p, const QRect& rc, int col, int row, unsigned state) {
        const QString kind = ZColorStringGrid1->Cells(lKindShiharaiInput, row);
        QColor bg = kind == QLatin1String("H") ? BgrColor(13360100) : QColor(Qt::white);
        QColor fg = Qt::black;
        if (IsFormReadOnly() && kind != QLatin1String("H")) bg = BgrColor(15329256);
        if (((state & gdSelected) && kind == QLatin1String("H")) || (row == highlightHeader_ && col == lTextShiharaiInput)) {
            bg = BgrColor(10342143);
            fg = Qt::black;
        }
        p->fillRect(rc, bg);
        if ((state & gdSelected) && kind == QLatin1String("D")) {
            p->setPen(QPen(Qt::gray, 1, Qt::DotLine));
            p->drawRect(rc.adjusted(0, 0, -1, -1));
        }
        p->setPen(fg);
        Qt::Alignment a = Qt::AlignLeft;
        if (kind == QLatin1String("D") && (col == lSuryoShiharaiInput || col == lTankaShiharaiInput || col == lKingakuShiharaiInput)) a = Qt::AlignRight;
        DrawCellText(p, rc.adjusted(4, 0, -4, 0), Qt::AlignVCenter | a, ZColorStringGrid1->Cells(col, row));
        return true;
    });

    Memo_Panel = new QPlainTextEdit(body);
    Memo_Panel->setObjectName("Memo_Panel");
    Memo_Panel->setReadOnly(true);
    listArea_ = new QStackedLayout;
    listArea_->addWidget(ZColorStringGrid1);
    listArea_->addWidget(Memo_Panel);

    // ---- totals ----
    auto* totals = new QFrame(body);
    totals->setObjectName("FlowPanel4");
    auto* al = new QHBoxLayout(totals);
    al->setContentsMargins(4, 2, 4, 2);
    auto amount = [&](const char* caption, QLineEdit*& e, const char* name, int limit, int w) {
        al->addWidget(label(totals, caption));
        e = edit(totals, name, w);
        // The amounts count only typed characters; their separators are extra.
        if (e == SHR_TAX_RATE_Edit)
            e->setMaxLength(limit);
        else
            SetAmountLimit(e, limit);
        e->setAlignment(Qt::AlignCenter);
        al->addWidget(e);
    };
    amount("税抜金額合計", SHR_MEISAI_KINGAKU_GOUKEI_Edit, "SHR_MEISAI_KINGAKU_GOUKEI_Edit", 14, 130);
    amount("消費税率", SHR_TAX_RATE_Edit, "SHR_TAX_RATE_Edit", 5, 50);
    al->addWidget(label(totals, "％"));
    amount("消費税額", SHR_ZEI_KINGAKU_Edit, "SHR_ZEI_KINGAKU_Edit", 14, 130);
    amount("支払金額合計", SHR_SHIHARAI_KINGAKU_Edit, "SHR_SHIHARAI_KINGAKU_Edit", 14, 130);
    SHR_MANUAL_WRITE_IKBN_CheckBox = new QCheckBox(QStringLiteral("自動計算解除　（金額エリア手入力可）"), totals);
    SHR_MANUAL_WRITE_IKBN_CheckBox->setObjectName("SHR_MANUAL_WRITE_IKBN_CheckBox");
    al->addSpacing(10);
    al->addWidget(SHR_MANUAL_WRITE_IKBN_CheckBox);
    al->addStretch(1);
    Panel_Adjast = new QFrame(totals);
    Panel_Adjast->setObjectName("Panel_Adjast");
    auto* adl = new QHBoxLayout(Panel_Adjast);
    adl->setContentsMargins(0, 0, 0, 0);
    SHR_ADJAST_KINGAKU_Edit = edit(Panel_Adjast, "SHR_ADJAST_KINGAKU_Edit", 110);
    SHR_MAEHARAI_KINGAKU_Edit = edit(Panel_Adjast, "SHR_MAEHARAI_KINGAKU_Edit", 110);
    SetFigureField(SHR_ADJAST_KINGAKU_Edit);
    SetFigureField(SHR_MAEHARAI_KINGAKU_Edit);
    adl->addWidget(label(Panel_Adjast, "調整金"));
    adl->addWidget(SHR_ADJAST_KINGAKU_Edit);
    adl->addWidget(label(Panel_Adjast, "前払金"));
    adl->addWidget(SHR_MAEHARAI_KINGAKU_Edit);
    al->addWidget(Panel_Adjast);
    Panel_Adjast->hide();

    auto* lay = new QVBoxLayout(body);
    lay->setContentsMargins(0, 2, 0, 0);
    lay->setSpacing(2);
    lay->addWidget(Kihon_Panel);
    lay->addWidget(bar);
    lay->addLayout(listArea_, 1);
    lay->addWidget(totals);

    BindFields({
        EditField(SHR_TAK_POSTNO_Edit, &TShiharai::SHR_TAK_POSTNO, QStringLiteral("郵便番号："), 10, "C"),
        EditField(SHR_TAK_ADS1_Edit, &TShiharai::SHR_TAK_ADS1, QStringLiteral("住所上段："), 22, "H"),
        EditField(SHR_TAK_ADS2_Edit, &TShiharai::SHR_TAK_ADS2, QStringLiteral("住所下段："), 22, "H"),
        EditField(SHR_TAK_ATENA1_Edit, &TShiharai::SHR_TAK_ATENA1, QStringLiteral("宛先上段："), 22, "H"),
        EditField(SHR_TAK_ATENA2_Edit, &TShiharai::SHR_TAK_ATENA2, QStringLiteral("宛先下段："), 22, "H"),
        MemoField(SHR_MEMO_Memo, &TShiharai::SHR_MEMO, QStringLiteral("支払メモ：")),
    });
    SetupComboField(QStringLiteral("支払年："), SHR_SHIHARAIYM_ComboBox1, 4, QStringLiteral("C"));
    SetupComboField(QStringLiteral("支払月："), SHR_SHIHARAIYM_ComboBox2, 2, QStringLiteral("C"));
    // The month is read as numbers: typed in full width it is taken in half width.
    for (QComboBox* c : {SHR_SHIHARAIYM_ComboBox1, SHR_SHIHARAIYM_ComboBox2}) SetFigureField(c->lineEdit());
    SetupEditField(QStringLiteral("消費税率：数値入力"), SHR_TAX_RATE_Edit, 5, QStringLiteral("C"));
    SHR_TAX_RATE_Edit->setToolTip(QStringLiteral("消費税率：数値入力"));
    SHR_TAX_RATE_Edit->setProperty("dovraHint", QStringLiteral("消費税率：数値入力"));
    SetFigureField(SHR_TAX_RATE_Edit);
    for (QWidget* w : std::initializer_list<QWidget*>{SHR_SHIHARAIYM_ComboBox1, SHR_SHIHARAIYM_ComboBox2,
                                                      SHR_TAX_RATE_Edit, SHR_MEISAI_KINGAKU_GOUKEI_Edit,
                                                      SHR_ZEI_KINGAKU_Edit, SHR_SHIHARAI_KINGAKU_Edit})
        InstallFieldHint(w);
    for (QComboBox* c : {SHR_SHIHARAIYM_ComboBox1, SHR_SHIHARAIYM_ComboBox2})
        if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
    InstallFieldHint(SHR_SHIHARAI_YMD_MaskEdit, QStringLiteral("支払書の締切日に印字されます。"));
    SHR_ADJAST_KINGAKU_Edit->setToolTip(QStringLiteral("調整金に税率はかかりません。"));
    SHR_MAEHARAI_KINGAKU_Edit->setToolTip(QStringLiteral("前払い金額はマイナス入力してください。税率はかかりません。"));
    InstallHoverHint(SHR_ADJAST_KINGAKU_Edit, QStringLiteral("調整金に税率はかかりません。"));
    InstallHoverHint(SHR_MAEHARAI_KINGAKU_Edit, QStringLiteral("前払い金額はマイナス入力してください。税率はかかりません。"));
    SmGetBtn->setToolTip(QStringLiteral("支払先を検索して設定します。"));
    InstallHoverHint(SmGetBtn, QStringLiteral("支払先を検索して設定します。"));
    InstallHoverHint(SpeedButton_Memo,
                     QStringLiteral("台帳で入力したメモを確認できます。文字の色が赤の場合、入力有りを示しています。"));
    HintSlipButtons([this](QWidget* w, const QString& h) { InstallHoverHint(w, h); }, Slip_Insert_SpeedButton,
                    rowButtons(), QStringLiteral("支払伝票"));
    InstallHoverHint(SHR_MANUAL_WRITE_IKBN_CheckBox,
                     QStringLiteral("チェックすると自由に金額エリアを書き換えることができます（自動計算しません）。"
                                    "チェックを外すと自動計算します。"));
    InstallHoverHint(CheckBox_Meisai, QStringLiteral("下リストに支払伝票の明細を表示します。"));
    InstallTabTo(SHR_MEMO_Memo, SmGetBtn);
    // A new notice is not left at the worker button without a worker.
    InstallLeaveAsk(
        SmGetBtn, [this] { return Mode == EntryMode::Insert && !CopyFlag && SmID == 0; }, [this] { askWorker(); });
    for (QLineEdit* e : {SHR_MEISAI_KINGAKU_GOUKEI_Edit, SHR_ZEI_KINGAKU_Edit, SHR_SHIHARAI_KINGAKU_Edit})
        e->installEventFilter(this);

    connect(SmGetBtn, &QToolButton::clicked, this, &TSHIHARAI_InputForm::SmGetBtnClick);
    ConnectDatePicker(SHR_SHIHARAI_YMD_MaskEdit, ShiharaiYMDplButton, this);
    for (QComboBox* c : {SHR_SHIHARAIYM_ComboBox1, SHR_SHIHARAIYM_ComboBox2})
        connect(c, &QComboBox::editTextChanged, this, &TSHIHARAI_InputForm::PaymentMonthChange);
    connect(SHR_SMID_Edit, &QLineEdit::textChanged, this, &TSHIHARAI_InputForm::PaymentMonthChange);
    connect(SM_SHIMEBI_Edit, &QLineEdit::textChanged, this, &TSHIHARAI_InputForm::PaymentMonthChange);
    connect(SpeedButton_Memo, &QToolButton::clicked, this, [this] {
        const bool show = listArea_->currentWidget() != Memo_Panel;
        Memo_Panel->setPlainText(workerMemo_);
        listArea_->setCurrentWidget(show ? static_cast<QWidget*>(Memo_Panel) : ZColorStringGrid1);
        SpeedButton_Memo->setText(show ? QStringLiteral("－支払先メモ表示") : QStringLiteral("支払先メモ表示"));
    });
    ConnectSlipList(this, Slip_Insert_SpeedButton, rowButtons(), ZColorStringGrid1,
                    {[this] { SlipInsert(); }, [this] { SlipOpen(); }, [this] { SlipCopy(); },
                     [this] { SlipDelete(); }, [this] { SlipCsv(); }, [this](int row) { SelectListRow(row); }});
    connect(CheckBox_Meisai, &QCheckBox::toggled, this, [this] {
        if (!reactivating_) ListReload();
    });
    connect(SHR_MANUAL_WRITE_IKBN_CheckBox, &QCheckBox::toggled, this, [this](bool on) {
        const bool writable = on && !IsFormReadOnly();
        for (QLineEdit* e : {SHR_MEISAI_KINGAKU_GOUKEI_Edit, SHR_TAX_RATE_Edit, SHR_ZEI_KINGAKU_Edit,
                             SHR_SHIHARAI_KINGAKU_Edit}) {
            SetShownOnlyField(e, !writable);
            QPalette pal = e->palette();
            pal.setColor(QPalette::Base, writable ? QColor(Qt::white) : palette().color(QPalette::Button));
            e->setPalette(pal);
        }
        if (!on && !reactivating_) TotalsCalc(false);
    });
}

TSHIHARAI_InputForm::~TSHIHARAI_InputForm() {
    if (SHIHARAI_InputForm == this) SHIHARAI_InputForm = nullptr;
}

void TSHIHARAI_InputForm::Prepare(const QString& Pupdmode, int pSHR_ID, const QString& year, const QString& month) {
    PrepareMode(Pupdmode);
    CopyFlag = Mode == EntryMode::Copy;
    ShrID = pSHR_ID;
    DefaultYear = year;
    DefaultMonth = month.isEmpty() ? QString() : QString::number(month.toInt());
}

void TSHIHARAI_InputForm::Main(const QString& Pupdmode, int pSHR_ID, const QString& year, const QString& month) {
    Prepare(Pupdmode, pSHR_ID, year, month);
    exec();
}

QString TSHIHARAI_InputForm::FormTitle(EntryMode mode) const {
    if (Closed) return QStringLiteral("支払書の参照");
    if (mode == EntryMode::View) return QStringLiteral("支払書");
    if (mode == EntryMode::Update) return QStringLiteral("支払書の編集");
    return QStringLiteral("支払書の新規登録");
}

void TSHIHARAI_InputForm::FormFieldClear() {
    reactivating_ = true;
    // A new notice stored by its first slip stays "new" for the cancel question.
    const bool keepNew = NewFlag && Mode == EntryMode::Update;
    ClearFields();
    NewFlag = keepNew || Mode == EntryMode::Insert || Mode == EntryMode::Copy;
    MonthChanged = WorkerChanged = ForceClose = false;
    Closed = false;
    UpdFlag_MEI = false;
    if (Mode == EntryMode::Insert) SmID = 0;
    for (QLineEdit* e : {SHR_CODE_Edit, SHR_SMID_Edit, SM_SHIMEBI_Edit, SHR_SHIHARAI_YMD_MaskEdit, SHR_TAX_RATE_Edit,
                         SHR_MEISAI_KINGAKU_GOUKEI_Edit, SHR_ZEI_KINGAKU_Edit, SHR_SHIHARAI_KINGAKU_Edit,
                         SHR_ADJAST_KINGAKU_Edit, SHR_MAEHARAI_KINGAKU_Edit})
        e->clear();
    SHR_SHIHARAI_YOTEI_YMD_Label->clear();
    SHR_Close_IKBN_Label->clear();
    SHR_Close_IKBN_Label->hide();
    workerMemo_.clear();
    Memo_Panel->clear();
    listArea_->setCurrentWidget(ZColorStringGrid1);
    SpeedButton_Memo->setText(QStringLiteral("支払先メモ表示"));
    SpeedButton_Memo->setStyleSheet(QString());
    // Years from this year down to the year the company record was made.
    SHR_SHIHARAIYM_ComboBox1->clear();
    const int thisYear = DateTime::today().year();
    const int first = dtSystem_Info.SI_INSERT_YMD.ticks() > 0 ? dtSystem_Info.SI_INSERT_YMD.year() : thisYear;
    for (int y = thisYear; y >= std::min(first, thisYear); --y) SHR_SHIHARAIYM_ComboBox1->addItem(QString::number(y));
    SHR_SHIHARAIYM_ComboBox1->setEditText(QString());
    SHR_SHIHARAIYM_ComboBox2->setEditText(QString());
    rowButtons().setEnabled(false);
    CheckBox_Meisai->setChecked(true);
    CheckBox_Meisai->show();
    SHR_MANUAL_WRITE_IKBN_CheckBox->setChecked(false);
    ZColorStringGrid1->ClearSpans();
    ZColorStringGrid1->ClearCellStyles();
    Slips = NoticeSlipList();
    if (Mode == EntryMode::Insert || Mode == EntryMode::Copy) {
        ZColorStringGrid1->SetRowCount(1);
    } else {
        ZColorStringGrid1->SetRowCount(2);
        ZColorStringGrid1->ClearRow(1);
    }
    if (Mode == EntryMode::Insert) {
        SHR_CODE_Edit->setText(QStringLiteral("新規登録中"));
        SHR_SHIHARAIYM_ComboBox1->setEditText(DefaultYear);
        SHR_SHIHARAIYM_ComboBox2->setEditText(DefaultMonth);
        SHR_TAX_RATE_Edit->setText(TaxRateToPercent(dtSystem_Info.SI_TAX_RATE));
        for (QLineEdit* e : {SHR_MEISAI_KINGAKU_GOUKEI_Edit, SHR_ZEI_KINGAKU_Edit, SHR_SHIHARAI_KINGAKU_Edit,
                             SHR_ADJAST_KINGAKU_Edit, SHR_MAEHARAI_KINGAKU_Edit})
            e->setText(QStringLiteral("0"));
        ZColorStringGrid1->setEnabled(false);
        CheckBox_Meisai->hide();
    }
    reactivating_ = false;
}

void TSHIHARAI_InputForm::WorkerSet(int smId) {
    bool found = false;
    try {
        found = DataGet_SM(smId);
    } catch (const std::exception&) {
        found = false;
    }
    if (!found) {
        ShowMsgBox(kMsgDeletedByOther);
        return;
    }
    const TMaster_Supplier s = dtMaster_Supplier;
    if (SmID > 0 && SmID != smId) WorkerChanged = true;
    SmID = smId;
    reactivating_ = true;
    SHR_SMID_Edit->setText(s.SM_NAME);
    SM_SHIMEBI_Edit->setText(s.SM_SHIMEBI == QLatin1String("99") ? QStringLiteral("末") : NormalizeIntStr(s.SM_SHIMEBI));
    workerMemo_ = s.SM_MEMO;
    SpeedButton_Memo->setStyleSheet(workerMemo_.isEmpty() ? QString() : QStringLiteral("color: red;"));
    SHR_TAK_POSTNO_Edit->setText(s.SM_POSTNO);
    SHR_TAK_ADS1_Edit->setText(s.SM_ADS1);
    SHR_TAK_ADS2_Edit->setText(s.SM_ADS2);
    // The addressee is the ledger's 宛名 cut into the two lines.
    QStringList at;
    SplitByWidth(s.SM_ATENA, 22, at, 2);
    SHR_TAK_ATENA1_Edit->setText(at.value(0));
    SHR_TAK_ATENA2_Edit->setText(at.value(1));
    YoteiMM = s.SM_SHIHARAIYOTEIMM;
    YoteiDD = s.SM_SHIHARAIYOTEIDD;
    reactivating_ = false;
    PaymentMonthChange();
}

void TSHIHARAI_InputForm::SmGetBtnClick() {
    auto* picker = qobject_cast<TMaster_Supplier_KensakuForm*>(Picker(QString::fromLatin1(kPickerSupplier)));
    if (picker) {
        picker->Main(QStringLiteral("only"));
        if (Kensaku_SM_OK && dtMaster_Supplier.SM_ID > 0) WorkerSet(dtMaster_Supplier.SM_ID);
    }
    (SmID > 0 ? static_cast<QWidget*>(SHR_SHIHARAIYM_ComboBox1) : SmGetBtn)->setFocus();
}

void TSHIHARAI_InputForm::askWorker() {
    if (!isVisible() || SmID > 0 || Mode != EntryMode::Insert || CopyFlag) return;
    ShowMsgBox(kMsgAskWorker);
    SmGetBtnClick();
}

void TSHIHARAI_InputForm::PaymentMonthChange() {
    if (reactivating_) return;
    const QString year = SHR_SHIHARAIYM_ComboBox1->currentText().trimmed();
    const QString month = SHR_SHIHARAIYM_ComboBox2->currentText().trimmed();
    const QString shimebi = SM_SHIMEBI_Edit->text().trimmed();
    if (year.size() <= 3 || month.isEmpty() || shimebi.isEmpty() || SHR_SMID_Edit->text().isEmpty()) return;
    if (!NewFlag && year + ZeroPad(month, 2) != LoadedCodeYM) MonthChanged = true;
    const QString ym = year + u'/' + ZeroPad(month, 2);
    const DateTime end = PeriodEndYMDGet(ym, shimebi);
    SHR_SHIHARAI_YMD_MaskEdit->setText(end.ticks() > 0 ? SafeDateToStr(end) : QString());
    const DateTime yotei = YoteiYMDGet(ym, YoteiMM, YoteiDD);
    SHR_SHIHARAI_YOTEI_YMD_Label->setText(yotei.ticks() > 0 ? SafeDateToStr(yotei) : QStringLiteral("未設定"));
}

bool TSHIHARAI_InputForm::FormDataLoad() {
    if (!QuietRead([this] { return DataGet_SHR(ShrID); })) return false;
    const TShiharai s = dtShiharai;
    reactivating_ = true;
    SHR_CODE_Edit->setText(ShiharaiCode(s.SHR_CODE_YM, s.SHR_CODE_RENBAN, s.SHR_CODE_EDABAN));
    LoadedCodeYM = s.SHR_CODE_YM;
    SmID = s.SHR_SMID;
    SHR_SMID_Edit->setText(s.SM_NAME);
    if (QuietRead([this] { return DataGet_SM(SmID); })) {
        workerMemo_ = dtMaster_Supplier.SM_MEMO;
        YoteiMM = dtMaster_Supplier.SM_SHIHARAIYOTEIMM;
        YoteiDD = dtMaster_Supplier.SM_SHIHARAIYOTEIDD;
    }
    SpeedButton_Memo->setStyleSheet(workerMemo_.isEmpty() ? QString() : QStringLiteral("color: red;"));
    SHR_SHIHARAIYM_ComboBox1->setEditText(s.SHR_SHIHARAIYM.left(4));
    SHR_SHIHARAIYM_ComboBox2->setEditText(s.SHR_SHIHARAIYM.mid(4, 2));
    SM_SHIMEBI_Edit->setText(s.SHR_SHIMEBI == QLatin1String("99") ? QStringLiteral("末") : s.SHR_SHIMEBI);
    SHR_SHIHARAI_YMD_MaskEdit->setText(s.SHR_SHIHARAI_YMD.ticks() > 0 ? SafeDateToStr(s.SHR_SHIHARAI_YMD) : QString());
    SHR_TAX_RATE_Edit->setText(TaxRateToPercent(s.SHR_TAX_RATE));
    LoadFields(s);
    SHR_MEISAI_KINGAKU_GOUKEI_Edit->setText(NumShiharaiInput(s.SHR_MEISAI_KINGAKU_GOUKEI));
    SHR_ZEI_KINGAKU_Edit->setText(NumShiharaiInput(s.SHR_ZEI_KINGAKU));
    SHR_SHIHARAI_KINGAKU_Edit->setText(NumShiharaiInput(s.SHR_SHIHARAI_KINGAKU));
    SHR_ADJAST_KINGAKU_Edit->setText(NumShiharaiInput(s.SHR_ADJAST_KINGAKU));
    SHR_MAEHARAI_KINGAKU_Edit->setText(NumShiharaiInput(s.SHR_MAEHARAI_KINGAKU));
    SHR_MANUAL_WRITE_IKBN_CheckBox->setChecked(s.SHR_MANUAL_WRITE_IKBN == 1);
    SHR_SHIHARAI_YOTEI_YMD_Label->setText(s.SHR_SHIHARAI_YOTEI_YMD.ticks() > 0 ? SafeDateToStr(s.SHR_SHIHARAI_YOTEI_YMD)
                                                                               : QStringLiteral("未設定"));
    Closed = s.SHR_CLOSE_IKBN == 1 && !CopyFlag;
    if (Closed) {
        SHR_Close_IKBN_Label->setText(QStringLiteral("締め処理日：") + SafeDateToStr(s.SHR_CLOSE_YMD));
        SHR_Close_IKBN_Label->show();
    }
    reactivating_ = false;
    if (!CopyFlag) ListLoad();
    showAmounts(true);
    return true;
}

void TSHIHARAI_InputForm::FormCopyPrepare() {
    reactivating_ = true;
    ShrID = 0;
    NewFlag = true;
    LoadedCodeYM.clear();
    SHR_CODE_Edit->setText(QStringLiteral("新規登録中"));
    SHR_SHIHARAIYM_ComboBox1->setEditText(QString());
    SHR_SHIHARAIYM_ComboBox2->setEditText(QString());
    SHR_SHIHARAI_YMD_MaskEdit->clear();
    SHR_SHIHARAI_YOTEI_YMD_Label->clear();  // follows the month typed, as the closing date
    SHR_MEMO_Memo->clear();
    for (QLineEdit* e : {SHR_MEISAI_KINGAKU_GOUKEI_Edit, SHR_ZEI_KINGAKU_Edit, SHR_SHIHARAI_KINGAKU_Edit,
                         SHR_ADJAST_KINGAKU_Edit, SHR_MAEHARAI_KINGAKU_Edit})
        e->setText(QStringLiteral("0"));
    ZColorStringGrid1->SetRowCount(1);
    ZColorStringGrid1->setEnabled(false);
    CheckBox_Meisai->hide();
    Closed = false;
    SHR_Close_IKBN_Label->clear();
    SHR_Close_IKBN_Label->hide();
    reactivating_ = false;
}

bool TSHIHARAI_InputForm::FormRecordExists() {
    return QuietRead([this] { return CheckExsist_SHR(ShrID); });
}

bool TSHIHARAI_InputForm::FormRecordClosedNow() {
    return QuietRead([this] { return HeaderClosedNow(ShiharaiNumbering(), ShrID); });
}

void TSHIHARAI_InputForm::FormBeforeEdit() { CopyFlag = false; }

void TSHIHARAI_InputForm::FormReadOnlyExtra(bool readOnly) {
    for (QComboBox* c : {SHR_SHIHARAIYM_ComboBox1, SHR_SHIHARAIYM_ComboBox2}) {
        c->setEnabled(!readOnly);
        SetReadOnlyColor(c, readOnly);
    }
    for (QToolButton* b : {SmGetBtn, ShiharaiYMDplButton, SpeedButton_Memo}) b->setEnabled(!readOnly);
    SpeedButton_Memo->setEnabled(true);
    Slip_Insert_SpeedButton->setEnabled(!readOnly);
    if (readOnly) {
        Slip_Copy_SpeedButton->setEnabled(false);
        Slip_Delete_SpeedButton->setEnabled(false);
    }
    SHR_MANUAL_WRITE_IKBN_CheckBox->setEnabled(!readOnly && !Closed);
    Slip_Update_SpeedButton->setText(readOnly ? QStringLiteral("参照") : QStringLiteral("編集"));
    {
        QPalette pal = ZColorStringGrid1->palette();
        pal.setColor(QPalette::Base, readOnly ? BgrColor(15329256) : QColor(Qt::white));
        ZColorStringGrid1->setPalette(pal);
    }
    const bool manual = SHR_MANUAL_WRITE_IKBN_CheckBox->isChecked();
    for (QLineEdit* e :
         {SHR_MEISAI_KINGAKU_GOUKEI_Edit, SHR_TAX_RATE_Edit, SHR_ZEI_KINGAKU_Edit, SHR_SHIHARAI_KINGAKU_Edit}) {
        const bool writable = !readOnly && manual;
        SetShownOnlyField(e, !writable);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, writable ? QColor(Qt::white) : palette().color(QPalette::Button));
        e->setPalette(pal);
    }
    Kihon_Panel->setEnabled(!Closed);
    if (Closed) {
        Save_SpeedButton->hide();
        Cancel_SpeedButton->hide();
        SpeedButton_ED->hide();
    }
    const int row = SelectedListRow();
    if (row >= 1) SelectListRow(row);
}

void TSHIHARAI_InputForm::FormFocusFirst() {
    SmGetBtn->setFocus();
    if (Mode == EntryMode::Insert && !CopyFlag && ShrID == 0 && SmID == 0)
        QTimer::singleShot(0, this, [this] { askWorker(); });
}

EditLockGuard::Options TSHIHARAI_InputForm::FormLockOptions() const {
    EditLockGuard::Options o;
    o.process = kHAI_Shiharai;
    o.target = ShrID > 0 && !Closed ? QString::number(ShrID) : QString();
    o.closingProcess = kHAI_Shiharai_Close;
    return o;
}

// ---- checks and saving --------------------------------------------------------------------

NoticeFields TSHIHARAI_InputForm::Fields() const {
    NoticeFields f;
    f.shrId = ShrID;
    f.mode = EntryModeLetter(Mode);
    f.monthChanged = MonthChanged;
    f.workerChanged = WorkerChanged;
    f.smId = SmID;
    f.smName = SHR_SMID_Edit->text();
    f.year = SHR_SHIHARAIYM_ComboBox1->currentText();
    f.month = SHR_SHIHARAIYM_ComboBox2->currentText();
    f.shimebi = SM_SHIMEBI_Edit->text();
    f.closeDateText = SHR_SHIHARAI_YMD_MaskEdit->text();
    f.taxPercent = SHR_TAX_RATE_Edit->text();
    f.goukei = SHR_MEISAI_KINGAKU_GOUKEI_Edit->text();
    f.zei = SHR_ZEI_KINGAKU_Edit->text();
    f.total = SHR_SHIHARAI_KINGAKU_Edit->text();
    f.adjast = SHR_ADJAST_KINGAKU_Edit->text();
    f.maeharai = SHR_MAEHARAI_KINGAKU_Edit->text();
    f.manual = SHR_MANUAL_WRITE_IKBN_CheckBox->isChecked();
    f.postNo = SHR_TAK_POSTNO_Edit->text();
    f.ads1 = SHR_TAK_ADS1_Edit->text();
    f.ads2 = SHR_TAK_ADS2_Edit->text();
    f.atena1 = SHR_TAK_ATENA1_Edit->text();
    f.atena2 = SHR_TAK_ATENA2_Edit->text();
    f.memo = StoredMemoText(SHR_MEMO_Memo);
    f.yoteiYmd = SafeStrToDate(SHR_SHIHARAI_YOTEI_YMD_Label->text(), DateTime());
    return f;
}

bool TSHIHARAI_InputForm::HeaderCheck() {
    // The checks read the amounts through their separators: the boxes keep
    // them while a message or a question is up and whatever the answer.
    for (QLineEdit* e : {SHR_TAX_RATE_Edit, SHR_MEISAI_KINGAKU_GOUKEI_Edit, SHR_ZEI_KINGAKU_Edit,
                         SHR_SHIHARAI_KINGAKU_Edit})
        if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
    const auto issue = ValidateNoticeFields(Fields(), [](const QString& q) { return AskYesNo(q); });
    if (!issue) return true;
    if (!issue->question) ShowMsgBox(issue->message);
    QWidget* focus = nullptr;
    switch (issue->field) {
    case NoticeField::Year: focus = SHR_SHIHARAIYM_ComboBox1; break;
    case NoticeField::Month: focus = SHR_SHIHARAIYM_ComboBox2; break;
    case NoticeField::Worker:
    case NoticeField::Shimebi: focus = SmGetBtn; break;
    case NoticeField::CloseDate: focus = SHR_SHIHARAI_YMD_MaskEdit; break;
    case NoticeField::TaxRate: focus = SHR_TAX_RATE_Edit; break;
    case NoticeField::Goukei: focus = SHR_MEISAI_KINGAKU_GOUKEI_Edit; break;
    case NoticeField::Zei: focus = SHR_ZEI_KINGAKU_Edit; break;
    case NoticeField::Total: focus = SHR_SHIHARAI_KINGAKU_Edit; break;
    case NoticeField::None: break;
    }
    if (focus && focus->isEnabled()) focus->setFocus();
    showAmounts(true);
    return false;
}

bool TSHIHARAI_InputForm::insertNotice() {
    const HeaderSaveResult r = SaveNotice(Fields());
    if (r.status != HeaderSaveStatus::Saved) return false;
    ShrID = r.id;
    SHR_CODE_Edit->setText(r.code);
    LoadedCodeYM = r.code.left(6);
    return true;
}

bool TSHIHARAI_InputForm::updateNotice(QString* message) {
    const HeaderSaveResult r = SaveNotice(Fields());
    if (r.status != HeaderSaveStatus::Saved) {
        // A notice closed or deleted meanwhile says so; other failures are general.
        if (message && (r.status == HeaderSaveStatus::Closed || r.status == HeaderSaveStatus::Deleted))
            *message = r.message;
        return false;
    }
    SHR_CODE_Edit->setText(r.code);
    LoadedCodeYM = r.code.left(6);
    return true;
}

bool TSHIHARAI_InputForm::FormSave() {
    SHR_CODE_Edit->setFocus();
    if (!HeaderCheck()) return false;
    return SaveHeaderForm(
        Mode == EntryMode::Insert && ShrID == 0, NewFlag, ForceClose, [this] { return insertNotice(); },
        [this](QString& message) { return updateNotice(&message); }, [this] { showAmounts(true); });
}

void TSHIHARAI_InputForm::closeEvent(QCloseEvent* e) {
    // A new notice: cancelling deletes what its slips stored.
    if (!CloseNewHeaderAsked(*this, e, ForceClose, NewFlag, kMsgCancelNew, ShrID, [](int id, QString& msg) {
            if (!DeleteNotice(id, true, msg)) return false;
            LastID_SHR = 0;
            return true;
        }))
        return;
    TEntryFormBase::closeEvent(e);
}

// ---- slip list ----------------------------------------------------------------------------

void TSHIHARAI_InputForm::ListLoad() {
    auto* g = ZColorStringGrid1;
    highlightHeader_ = -1;
    g->ClearSpans();
    g->ClearCellStyles();
    try {
        Slips = BuildNoticeSlipList(LoadNoticeLines(ShrID), CheckBox_Meisai->isChecked());
    } catch (const CurrencyOverflow&) {
        Slips = NoticeSlipList();
        ShowMsgBox(kMsgNoticeTotalOverflow);
        Save_SpeedButton->setEnabled(false);
    } catch (const std::exception&) {
        Slips = NoticeSlipList();
        ShowMsgBox(kMsgGeneralError);
    }
    FillSlipGrid(g, Slips.rows, kNoticeListCols);
    if (Slips.rows.empty()) {
        ShowEmptySlipList(g, CheckBox_Meisai, rowButtons());
        return;
    }
    for (size_t i = 0; i < Slips.rows.size(); ++i)
        if (Slips.rows[i].kind == NoticeListKind::SlipHeader) g->SetCellSpan(lTextShiharaiInput, int(i) + 1, kNoticeListCols - lTextShiharaiInput);
    g->setEnabled(true);
    CheckBox_Meisai->show();
    g->setFocus();
    SelectListRow(1);
}

int TSHIHARAI_InputForm::SelectedListRow() const {
    const int r = ZColorStringGrid1->Row();
    return r >= 1 && r < ZColorStringGrid1->RowCount() && !Slips.rows.empty() ? r : -1;
}

void TSHIHARAI_InputForm::SelectListRow(int row) {
    auto* g = ZColorStringGrid1;
    if (Slips.rows.empty() || !MoveSlipGridRow(g, row)) return;
    const bool viewing = IsFormReadOnly() || Closed;
    const QString kind = g->Cells(lKindShiharaiInput, row);
    Slip_Update_SpeedButton->setEnabled(true);
    Slip_CSV_SpeedButton->setEnabled(true);
    Slip_Copy_SpeedButton->setEnabled(!viewing);
    Slip_Delete_SpeedButton->setEnabled(!viewing && kind == QLatin1String("H"));
    highlightHeader_ = -1;
    if (kind == QLatin1String("D")) {
        highlightHeader_ = SlipHeadingAbove(g, lKindShiharaiInput, row);
        SetStatusText(1, kWidthHintShiharaiInput);
    } else {
        SetStatusText(1, QString());
    }
    g->viewport()->update();
}

void TSHIHARAI_InputForm::selectSlip(const QString& code) {
    const QString wanted = NormalizeIntStr(code);
    for (int r = 1; r < ZColorStringGrid1->RowCount(); ++r)
        if (ZColorStringGrid1->Cells(lKindShiharaiInput, r) == QLatin1String("H") &&
            NormalizeIntStr(ZColorStringGrid1->Cells(lCodeShiharaiInput, r)) == wanted) {
            SelectListRow(r);
            return;
        }
}

void TSHIHARAI_InputForm::showAmounts(bool separators) {
    ShowAmountTexts({SHR_MEISAI_KINGAKU_GOUKEI_Edit, SHR_ZEI_KINGAKU_Edit, SHR_SHIHARAI_KINGAKU_Edit}, separators);
}

SlipRowButtons TSHIHARAI_InputForm::rowButtons() const {
    return {Slip_Update_SpeedButton, Slip_Delete_SpeedButton, Slip_Copy_SpeedButton, Slip_CSV_SpeedButton};
}

bool TSHIHARAI_InputForm::TotalsCalc(bool save) {
    if (SHR_MANUAL_WRITE_IKBN_CheckBox->isChecked()) {
        showAmounts(true);
        return true;
    }
    try {
        const Currency rate = TaxRateFromPercent(PlainShiharaiInput(SHR_TAX_RATE_Edit->text())).value_or(Currency());
        const InvoiceTotals t = ComputeInvoiceTotals(Slips.grandTotal, rate, dtSystem_Info.SI_ROUNDING_TAX_IKBN);
        SHR_MEISAI_KINGAKU_GOUKEI_Edit->setText(NumShiharaiInput(t.goukei));
        SHR_ZEI_KINGAKU_Edit->setText(NumShiharaiInput(t.zei));
        SHR_SHIHARAI_KINGAKU_Edit->setText(NumShiharaiInput(t.seikyu));
    } catch (const CurrencyOverflow&) {
        ShowMsgBox(kMsgNoticeTotalOverflow);
        Save_SpeedButton->setEnabled(false);
        return false;
    }
    Save_SpeedButton->setEnabled(true);
    // The notice follows its slips at once; a failure is not reported.
    if (save && ShrID > 0) {
        const HeaderSaveResult r = SaveNotice(Fields());
        if (r.status == HeaderSaveStatus::Saved) {
            SHR_CODE_Edit->setText(r.code);
            LoadedCodeYM = r.code.left(6);
        }
    }
    showAmounts(true);
    return true;
}

void TSHIHARAI_InputForm::ListReload() {
    ListLoad();
    if (IsFormReadOnly() || Closed) {
        ShowStoredAmounts({SHR_MEISAI_KINGAKU_GOUKEI_Edit, SHR_ZEI_KINGAKU_Edit, SHR_SHIHARAI_KINGAKU_Edit},
                          [this](QStringList& stored) {
                              if (!QuietRead([this] { return DataGet_SHR(ShrID); })) return false;
                              stored = {NumShiharaiInput(dtShiharai.SHR_MEISAI_KINGAKU_GOUKEI),
                                        NumShiharaiInput(dtShiharai.SHR_ZEI_KINGAKU),
                                        NumShiharaiInput(dtShiharai.SHR_SHIHARAI_KINGAKU)};
                              return true;
                          });
    } else if (UpdFlag_MEI && !SHR_MANUAL_WRITE_IKBN_CheckBox->isChecked()) {
        TotalsCalc(true);
    } else {
        showAmounts(true);
    }
}

void TSHIHARAI_InputForm::periodSet() {
    const QString year = SHR_SHIHARAIYM_ComboBox1->currentText().trimmed();
    const QString month = ZeroPad(SHR_SHIHARAIYM_ComboBox2->currentText().trimmed(), 2);
    const QString shimebi = SM_SHIMEBI_Edit->text().trimmed();
    PreShimeYMD_SHR = PrevCloseYMDGet_SHR(SmID, year + month);
    KikanStartYMD_SHR = PeriodStartYMDGet(year + u'/' + month, shimebi);
    KikanEndYMD_SHR = PeriodEndYMDGet(year + u'/' + month, shimebi);
}

void TSHIHARAI_InputForm::openSlipForm(const QString& mode, const QString& code) {
    periodSet();
    auto* f = new TMEISAI_Denpyo_InputForm(this);
    MEISAI_Denpyo_InputForm = f;
    f->NoticeHeader = {SHR_SMID_Edit->text(), SHR_SHIHARAIYM_ComboBox1->currentText(),
                       SHR_SHIHARAIYM_ComboBox2->currentText(), SM_SHIMEBI_Edit->text(),
                       SHR_SHIHARAI_YMD_MaskEdit->text().trimmed()};
    f->Main(mode, ShrID, code, SmID);
}

void TSHIHARAI_InputForm::SlipInsert() {
    if (IsFormReadOnly() || Closed) return;
    if (!HeaderCheck()) return;
    // The first slip needs the notice stored.
    if (!StoreHeaderForFirstSlip(*this, ShrID, ForceClose, CopyFlag, [this] { return insertNotice(); })) return;
    showAmounts(true);
    openSlipForm(QStringLiteral("I"), QString());
    ListReload();
    selectSlip(LastCode_MEI);
}

void TSHIHARAI_InputForm::SlipOpen() {
    const int row = SelectedListRow();
    if (row < 1) return;
    const bool editing = !IsFormReadOnly() && !Closed;
    if (editing && !HeaderCheck()) return;
    showAmounts(true);
    openSlipForm(editing ? QStringLiteral("U") : QStringLiteral("R"), ZColorStringGrid1->Cells(lCodeShiharaiInput, row));
    ListReload();
    SelectListRow(std::min(row, ZColorStringGrid1->RowCount() - 1));
}

void TSHIHARAI_InputForm::SlipCopy() {
    if (IsFormReadOnly() || Closed) return;
    const int row = SelectedListRow();
    if (row < 1) return;
    if (!HeaderCheck()) return;
    showAmounts(true);
    openSlipForm(QStringLiteral("C"), ZColorStringGrid1->Cells(lCodeShiharaiInput, row));
    ListReload();
    selectSlip(LastCode_MEI);
}

void TSHIHARAI_InputForm::SlipDelete() {
    if (IsFormReadOnly() || Closed) return;
    if (!DeleteSlipAsked(ZColorStringGrid1, SelectedListRow(), lKindShiharaiInput, lTextShiharaiInput, lCodeShiharaiInput,
                         [this](const QString& code, QString& msg) { return DeletePaySlip(ShrID, code, msg); }))
        return;
    UpdFlag_MEI = true;
    ListReload();
}

void TSHIHARAI_InputForm::SlipCsv() {
    if (ShrID <= 0) return;
    showAmounts(false);
    const QString path = TListFrame::AskCsvPath(
        this, NoticeLinesCsvFileName(SHR_SHIHARAIYM_ComboBox1->currentText(), SHR_SHIHARAIYM_ComboBox2->currentText(),
                                     SHR_SMID_Edit->text()));
    if (path.isEmpty()) {
        showAmounts(true);
        return;
    }
    CsvResult res;
    try {
        res = WriteNoticeLinesCsv(path, ShrID, SHR_MEISAI_KINGAKU_GOUKEI_Edit->text(), SHR_ZEI_KINGAKU_Edit->text(),
                                  SHR_SHIHARAI_KINGAKU_Edit->text());
    } catch (const CsvWriteError& e) {
        showAmounts(true);
        ShowMsgBox(e.message);
        return;
    }
    showAmounts(true);
    ShowCsvWritten(res);
}

bool TSHIHARAI_InputForm::eventFilter(QObject* o, QEvent* e) {
    // Typed amounts lose their separators while they are being typed.
    TypedAmountFocus(o, e, {SHR_MEISAI_KINGAKU_GOUKEI_Edit, SHR_ZEI_KINGAKU_Edit, SHR_SHIHARAI_KINGAKU_Edit},
                     SHR_MANUAL_WRITE_IKBN_CheckBox->isChecked());
    return TEntryFormBase::eventFilter(o, e);
}

}  // namespace dovra
