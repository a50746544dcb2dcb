#include "ledgers/ui/Master_Cust_Input.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/X_Nyukin_Hanyo.h"
#include "core/ZipLookup.h"
#include "core/ui/MonthOffsetCombo.h"
#include "core/ui/System_Info_Enviroment.h"
#include "core/ui/TplButton.h"
#include "core/ui/VTFuncUI.h"
#include "ledgers/dtMaster_Cust.h"
#include "ledgers/ui/LedgerPages.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace dovra {

TMaster_Cust_InputForm* Master_Cust_InputForm = nullptr;

namespace {

const QString& kRequired = kMsgRequired;
const QString kNewEntry = QStringLiteral("新規登録中");
const QStringList kDayItems{"5", "10", "15", "20", "25", QStringLiteral("末")};
const QString kPageText[3] = {QStringLiteral("　基本情報　　"), QStringLiteral("　顧客別単価　"),
                              QStringLiteral("　売上情報")};

QLineEdit* MakeEdit(const char* name, QWidget* parent, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(width);
    return e;
}

QComboBox* MakeDayCombo(const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setCompleter(nullptr);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setFixedWidth(70);
    return c;
}

QLabel* FieldLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

void SetComboColor(QComboBox* c, const QColor& color) {
    QPalette pal = c->palette();
    pal.setColor(QPalette::Base, color);
    c->setPalette(pal);
    if (c->lineEdit()) {
        QPalette lp = c->lineEdit()->palette();
        lp.setColor(QPalette::Base, color);
        c->lineEdit()->setPalette(lp);
    }
}

}  // namespace

TMaster_Cust_InputForm::TMaster_Cust_InputForm(QWidget* owner)
    : TEntryFormBase(owner),
      Master_Cust_IBTransaction(UBRAData ? &UBRAData->UbraIBDatabase : nullptr),
      Master_Cust_IBQuery(UBRAData ? &UBRAData->UbraIBDatabase : nullptr, &Master_Cust_IBTransaction) {
    setObjectName("Master_Cust_InputForm");
    BuildBasicPage();
    ShowPage(0);
    ZoomFormLayout(this, CM_CODE_Edit);
}

TMaster_Cust_InputForm::~TMaster_Cust_InputForm() {
    if (Master_Cust_InputForm == this) Master_Cust_InputForm = nullptr;
}

void TMaster_Cust_InputForm::BuildBasicPage() {
    auto* outer = new QHBoxLayout(Body());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Page buttons on the left.
    auto* side = new QFrame(Body());
    side->setObjectName("Panel_Page");
    side->setFixedWidth(150);
    side->setStyleSheet(QStringLiteral("#Panel_Page { background: #e2f3e2; border-right: 1px solid #b5d3b5; }"
                                       "#Panel_Page QPushButton { text-align: left; padding: 6px 4px; border: none; background: transparent; }"));
    auto* sideLay = new QVBoxLayout(side);
    sideLay->setContentsMargins(6, 12, 6, 12);
    QPushButton** pageButtons[3] = {&SpeedButton1, &SpeedButton2, &SpeedButton3};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(side);
        b->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        b->setFocusPolicy(Qt::NoFocus);
        b->setFlat(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        sideLay->addWidget(b);
        *pageButtons[i] = b;
    }
    sideLay->addStretch(1);
    connect(SpeedButton1, &QPushButton::clicked, this, &TMaster_Cust_InputForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { ShowPage(1); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { ShowPage(2); });
    outer->addWidget(side);

    PageControl1 = new QStackedWidget(Body());
    PageControl1->setObjectName("PageControl1");
    outer->addWidget(PageControl1, 1);

    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName("TabSheet1");
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName("TabSheet2");
    TabSheet3 = new QWidget(PageControl1);
    TabSheet3->setObjectName("TabSheet3");
    PageControl1->addWidget(TabSheet1);
    PageControl1->addWidget(TabSheet2);
    PageControl1->addWidget(TabSheet3);

    // ---- basic page ----
    QWidget* p = TabSheet1;
    auto* v = new QVBoxLayout(p);
    v->setContentsMargins(16, 10, 16, 10);
    auto* head = new QHBoxLayout;
    NameLabel1 = new QLabel(p);
    NameLabel1->setObjectName("NameLabel1");
    QFont nf = NameLabel1->font();
    nf.setBold(true);
    nf.setPointSizeF(nf.pointSizeF() * 1.15);
    NameLabel1->setFont(nf);
    SpeedButton11 = new QToolButton(p);
    SpeedButton11->setObjectName("SpeedButton11");
    SpeedButton11->setText(QStringLiteral("？ ワンポイント"));
    SpeedButton11->setFocusPolicy(Qt::NoFocus);
    head->addWidget(NameLabel1, 1);
    head->addWidget(SpeedButton11);
    v->addLayout(head);
    auto* line = new QFrame(p);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    v->addWidget(line);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    int r = 0;
    auto row = [&](const QString& label, std::initializer_list<QWidget*> ws, bool stretch = true) {
        g->addWidget(FieldLabel(label, p), r, 0);
        auto* h = new QHBoxLayout;
        h->setSpacing(6);
        for (QWidget* w : ws) h->addWidget(w);
        if (stretch) h->addStretch(1);
        g->addLayout(h, r, 1);
        ++r;
    };

    CM_CODE_Edit = MakeEdit("CM_CODE_Edit", p, 90);
    CM_TORIHIKIJOUKYOU_IKBN_ComboBox = new QComboBox(p);
    CM_TORIHIKIJOUKYOU_IKBN_ComboBox->setObjectName("CM_TORIHIKIJOUKYOU_IKBN_ComboBox");
    CM_TORIHIKIJOUKYOU_IKBN_ComboBox->addItems({QStringLiteral("終了"), QStringLiteral("継続中")});
    CM_TORIHIKIJOUKYOU_IKBN_ComboBox->setFocusPolicy(Qt::ClickFocus);
    CM_TORIHIKIJOUKYOU_IKBN_ComboBox->setFixedWidth(90);
    auto* stateLabel = new QLabel(QStringLiteral("取引状況："), p);
    row(QStringLiteral("顧客コード："), {CM_CODE_Edit, new QWidget(p), stateLabel, CM_TORIHIKIJOUKYOU_IKBN_ComboBox});

    CM_NAME_Edit = MakeEdit("CM_NAME_Edit", p, 380);
    row(QStringLiteral("顧客名："), {CM_NAME_Edit});

    CM_KANA_Edit = MakeEdit("CM_KANA_Edit", p, 260);
    Environ_plButton = new TplButton(QStringLiteral("入力設定"), p);
    Environ_plButton->setObjectName("Environ_plButton");
    row(QStringLiteral("カナ名(半角)："), {CM_KANA_Edit, Environ_plButton});

    CM_POSTNO_Edit = MakeEdit("CM_POSTNO_Edit", p, 100);
    plButton_ZIP = new TplButton(QStringLiteral("･･･"), p);
    plButton_ZIP->setObjectName("plButton_ZIP");
    ZipCodeToAddressplButton = new TplButton(QStringLiteral("〒→住所"), p);
    ZipCodeToAddressplButton->setObjectName("ZipCodeToAddressplButton");
    AddressToZipCodeplButton = new TplButton(QStringLiteral("住所→〒"), p);
    AddressToZipCodeplButton->setObjectName("AddressToZipCodeplButton");
    row(QStringLiteral("郵便番号："), {CM_POSTNO_Edit, plButton_ZIP, ZipCodeToAddressplButton, AddressToZipCodeplButton});

    CM_ADS1_Edit = MakeEdit("CM_ADS1_Edit", p, 380);
    row(QStringLiteral("住所上段："), {CM_ADS1_Edit});
    CM_ADS2_Edit = MakeEdit("CM_ADS2_Edit", p, 380);
    row(QStringLiteral("住所下段："), {CM_ADS2_Edit});
    CM_TEL_Edit = MakeEdit("CM_TEL_Edit", p, 220);
    row(QStringLiteral("TEL："), {CM_TEL_Edit});
    CM_FAX_Edit = MakeEdit("CM_FAX_Edit", p, 220);
    row(QStringLiteral("FAX："), {CM_FAX_Edit});
    CM_MAIL_Edit = MakeEdit("CM_MAIL_Edit", p, 380);
    row(QStringLiteral("メールアドレス："), {CM_MAIL_Edit});
    CM_TANTOSYA_NAME_Edit = MakeEdit("CM_TANTOSYA_NAME_Edit", p, 260);
    row(QStringLiteral("担当者名："), {CM_TANTOSYA_NAME_Edit});

    CM_SHIMEBI_ComboBox = MakeDayCombo("CM_SHIMEBI_ComboBox", p);
    row(QStringLiteral("締日："), {CM_SHIMEBI_ComboBox, new QLabel(QStringLiteral("日"), p)});

    CM_NYUKIN_YOTEI_MM_ComboBox = new QComboBox(p);
    CM_NYUKIN_YOTEI_MM_ComboBox->setObjectName("CM_NYUKIN_YOTEI_MM_ComboBox");
    CM_NYUKIN_YOTEI_MM_ComboBox->setFixedWidth(110);
    CM_NYUKIN_YOTEI_DD_ComboBox = MakeDayCombo("CM_NYUKIN_YOTEI_DD_ComboBox", p);
    row(QStringLiteral("入金予定："),
        {CM_NYUKIN_YOTEI_MM_ComboBox, CM_NYUKIN_YOTEI_DD_ComboBox, new QLabel(QStringLiteral("日"), p)});

    CM_ShiteiCode_Edit = MakeEdit("CM_ShiteiCode_Edit", p, 220);
    row(QStringLiteral("指定取引先コード："), {CM_ShiteiCode_Edit});

    CM_MEMO_Memo = new QPlainTextEdit(p);
    CM_MEMO_Memo->setObjectName("CM_MEMO_Memo");
    CM_MEMO_Memo->setFixedSize(480, 90);
    CM_MEMO_Memo->setTabChangesFocus(true);
    auto* memoLabel = FieldLabel(QStringLiteral("顧客メモ："), p);
    memoLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    g->addWidget(memoLabel, r, 0);
    g->addWidget(CM_MEMO_Memo, r, 1, Qt::AlignLeft);
    ++r;
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    v->addStretch(1);

    // ---- unit-price page (the price memo is kept hidden on it) and sales page ----
    auto* p2 = new QVBoxLayout(TabSheet2);
    p2->setContentsMargins(0, 0, 0, 0);
    TankaPage = new TTankaPage(TankaPartner::Cust, TabSheet2);
    NameLabel2 = TankaPage->NameLabel;
    p2->addWidget(TankaPage);
    CM_MEMO_Tanka_Memo = new QPlainTextEdit(TabSheet2);
    CM_MEMO_Tanka_Memo->setObjectName("CM_MEMO_Tanka_Memo");
    CM_MEMO_Tanka_Memo->hide();
    auto* p3 = new QVBoxLayout(TabSheet3);
    p3->setContentsMargins(0, 0, 0, 0);
    SalesPage = new TCustSalesPage(TabSheet3);
    NameLabel3 = SalesPage->NameLabel2;
    p3->addWidget(SalesPage);

    // ---- the fields, once, in tab order ----
    using R = TMaster_Cust;
    BindFields({
        EditField(CM_CODE_Edit, &R::CM_CODE, QStringLiteral("顧客コード："), 5, "D",
                  kRequiredField | kNoTabStop | kNoCollect),
        EditField(CM_NAME_Edit, &R::CM_NAME, QStringLiteral("顧客名："), 30, "H", kRequiredField),
        EditField(CM_KANA_Edit, &R::CM_KANA, QStringLiteral("カナ名(半角)："), 20, "C", kRequiredField,
                  QStringLiteral(" 半角ｶﾅ入力です。")),
        EditField(CM_POSTNO_Edit, &R::CM_POSTNO, QStringLiteral("郵便番号："), 10, "C"),
        EditField(CM_ADS1_Edit, &R::CM_ADS1, QStringLiteral("住所上段："), 22, "H"),
        EditField(CM_ADS2_Edit, &R::CM_ADS2, QStringLiteral("住所下段："), 22, "H"),
        EditField(CM_TEL_Edit, &R::CM_TEL, QStringLiteral("TEL："), 30, "C"),
        EditField(CM_FAX_Edit, &R::CM_FAX, QStringLiteral("FAX："), 30, "C"),
        EditField(CM_MAIL_Edit, &R::CM_MAIL, QStringLiteral("メールアドレス："), 100, "C"),
        EditField(CM_TANTOSYA_NAME_Edit, &R::CM_TANTOSYA_NAME, QStringLiteral("担当者名："), 30, "H"),
        ComboTextField(CM_SHIMEBI_ComboBox, &R::CM_SHIMEBI, kDayItems, QStringLiteral("締日："), 2, "C",
                       kRequiredField),
        CustomField<R>(
            CM_NYUKIN_YOTEI_MM_ComboBox, [c = CM_NYUKIN_YOTEI_MM_ComboBox] { MonthOffsetComboSet(c); },
            [c = CM_NYUKIN_YOTEI_MM_ComboBox](const R& r) {
                const int mm = MonthOffsetIndex(r.CM_NYUKINYOTEIMM);
                c->setCurrentIndex(mm >= 0 && mm < c->count() ? mm : -1);
            },
            [c = CM_NYUKIN_YOTEI_MM_ComboBox](R& r) { r.CM_NYUKINYOTEIMM = MonthOffsetCode(c->currentIndex()); },
            {}, kNoHintFilter),
        ComboTextField(CM_NYUKIN_YOTEI_DD_ComboBox, &R::CM_NYUKINYOTEIDD, kDayItems,
                       QStringLiteral("入金予定(日)："), 2, "C"),
        EditField(CM_ShiteiCode_Edit, &R::CM_SHITEICODE, QStringLiteral("指定取引先コード："), 20, "C"),
        MemoField(CM_MEMO_Memo, &R::CM_MEMO, QStringLiteral("顧客メモ：")),
        IndexComboField(CM_TORIHIKIJOUKYOU_IKBN_ComboBox, &R::CM_TORIHIKIJOUKYOU_IKBN, kNoTabStop),
        MemoField(CM_MEMO_Tanka_Memo, &R::CM_MEMO_TANKA, QStringLiteral("単価メモ："), kNoTabStop),
    });
    CM_CODE_Edit->setToolTip(QStringLiteral("顧客コード：5字"));
    CM_CODE_Edit->setFocusPolicy(Qt::ClickFocus);
    CM_KANA_Edit->installEventFilter(this);
    CM_NYUKIN_YOTEI_MM_ComboBox->installEventFilter(this);
    CM_MEMO_Memo->installEventFilter(this);

    InstallHoverHint(ZipCodeToAddressplButton, QStringLiteral("入力した〒番号から住所を取得します。"));
    InstallHoverHint(AddressToZipCodeplButton, QStringLiteral("入力した住所から〒番号を取得します。"));
    InstallHoverHint(plButton_ZIP, QStringLiteral("郵便番号・住所を検索して取り込みます。"));
    InstallHoverHint(Environ_plButton, QStringLiteral("カナ入力補助機能の設定を行います。"));

    connect(plButton_ZIP, &QToolButton::clicked, this, &TMaster_Cust_InputForm::plButton_ZIPClick);
    connect(ZipCodeToAddressplButton, &QToolButton::clicked, this,
            &TMaster_Cust_InputForm::ZipCodeToAddressplButtonClick);
    connect(AddressToZipCodeplButton, &QToolButton::clicked, this,
            &TMaster_Cust_InputForm::AddressToZipCodeplButtonClick);
    connect(Environ_plButton, &QToolButton::clicked, this, &TMaster_Cust_InputForm::Environ_plButtonClick);
    connect(SpeedButton11, &QToolButton::clicked, this, &TMaster_Cust_InputForm::SpeedButton11Click);

    // Kana capture: the reading of what the input method committed in the
    // name field is appended to the kana field.
    connect(ImeReadingTrack(CM_NAME_Edit), &ImeReadingTracker::readingCommitted, this, [this](const QString& kana) {
        if (EnvKanaGet != 1 || IsFormReadOnly()) return;
        CM_KANA_Edit->setText((CM_KANA_Edit->text() + kana).left(20));
    });

    // The memo's Tab returns to the name (eventFilter).
    resize(820, 640);
}

void TMaster_Cust_InputForm::Prepare(const QString& mode, int id) {
    Mode = EntryModeFromLetter(mode);
    PCM_ID = id;
    stored_ = false;
}

void TMaster_Cust_InputForm::Main(const QString& mode, int id) {
    Prepare(mode, id);
    exec();  // the form frees itself when closed
}

QString TMaster_Cust_InputForm::FormTitle(EntryMode mode) const {
    if (mode == EntryMode::Insert || mode == EntryMode::Copy) return QStringLiteral("顧客台帳の新規登録");
    if (mode == EntryMode::Update) return QStringLiteral("顧客台帳の編集");
    return QStringLiteral("顧客台帳");
}

void TMaster_Cust_InputForm::FormFieldClear() {
    ClearFields();
    loadedMM_.clear();
    loadedDD_.clear();
    recompute_ = false;

    SpeedButton3->setEnabled(Mode != EntryMode::Insert && Mode != EntryMode::Copy);
    if (Mode == EntryMode::Insert) {
        CM_CODE_Edit->setText(kNewEntry);
        CM_TORIHIKIJOUKYOU_IKBN_ComboBox->setCurrentIndex(1);
        SetNameLabels(kNewEntry);
    }
}

bool TMaster_Cust_InputForm::FormDataLoad() {
    try {
        if (!DataGet_CM(PCM_ID)) return false;
    } catch (const std::exception&) {
        return false;
    }
    const TMaster_Cust& d = dtMaster_Cust;
    LoadFields(d);
    loadedMM_ = d.CM_NYUKINYOTEIMM;
    loadedDD_ = d.CM_NYUKINYOTEIDD;
    SetNameLabels(QStringLiteral("◆ ") + d.CM_NAME);
    return true;
}

void TMaster_Cust_InputForm::FormCopyPrepare() {
    CM_CODE_Edit->setText(kNewEntry);
    CM_MEMO_Tanka_Memo->clear();
    // The source's prices, every row not yet stored for the new customer.
    try {
        TankaPage->Start(0, PCM_ID);
        pageTankaLoaded_ = true;
    } catch (const std::exception&) {
        ShowMsgBox(kCustMsgError);
    }
    PCM_ID = 0;
    stored_ = false;
    SpeedButton3->setEnabled(false);
    SetNameLabels(kNewEntry);
}

void TMaster_Cust_InputForm::SetNameLabels(const QString& text) {
    const QString t = text.startsWith(QStringLiteral("◆")) ? text : QStringLiteral("◆ ") + text;
    for (QLabel* l : {NameLabel1, NameLabel2, NameLabel3}) l->setText(t);
}

TMaster_Cust TMaster_Cust_InputForm::FieldsGet() const {
    TMaster_Cust in;
    CollectFields(in);
    return in;
}

void TMaster_Cust_InputForm::FocusField(CustField f) {
    QWidget* w = nullptr;
    switch (f) {
    case CustField::Name: w = CM_NAME_Edit; break;
    case CustField::Kana: w = CM_KANA_Edit; break;
    case CustField::Shimebi: w = CM_SHIMEBI_ComboBox; break;
    case CustField::NyukinDD: w = CM_NYUKIN_YOTEI_DD_ComboBox; break;
    case CustField::Mail: w = CM_MAIL_Edit; break;
    case CustField::None: break;
    }
    if (w) w->setFocus();
}

bool TMaster_Cust_InputForm::FormSave() {
    TMaster_Cust in = FieldsGet();
    const CustCheckResult check = CustInputCheck(in);
    // The checks convert kana, days and mail address; show what is kept.
    CM_KANA_Edit->setText(in.CM_KANA);
    CM_SHIMEBI_ComboBox->setEditText(in.CM_SHIMEBI);
    CM_NYUKIN_YOTEI_DD_ComboBox->setEditText(in.CM_NYUKINYOTEIDD);
    CM_MAIL_Edit->setText(in.CM_MAIL);
    if (!check.ok()) {
        ShowMsgBox(check.message);
        ShowPage(0);
        FocusField(check.field);
        return false;
    }

    recompute_ = Mode == EntryMode::Update &&
                 CustRecomputeDue(loadedMM_, loadedDD_, in.CM_NYUKINYOTEIMM, in.CM_NYUKINYOTEIDD);
    CustSaveOptions opt;
    // A new customer already inserted by an earlier attempt is updated.
    opt.insert = Mode == EntryMode::Insert && !stored_;
    opt.recompute = recompute_;
    opt.recomputeFn = RecomputeFn;
    if (pageTankaLoaded_) opt.afterStore = [this](int cmId) { return TankaPage->Save(cmId); };
    int id = PCM_ID;
    const CustSaveStatus st = CustSave(in, id, opt, Master_Cust_IBTransaction, Master_Cust_IBQuery);
    if (opt.insert && id > 0) {
        PCM_ID = id;
        stored_ = true;
        CM_CODE_Edit->setText(QString::number(id));
    }
    return st == CustSaveStatus::Saved;
}

bool TMaster_Cust_InputForm::FormRecordExists() {
    try {
        return CheckExsist_CM(PCM_ID);
    } catch (const std::exception&) {
        return false;
    }
}

void TMaster_Cust_InputForm::FormBeforeEdit() {
    pageTankaLoaded_ = false;
    pageUriageLoaded_ = false;
    SalesPage->From_YM_ComboBox1->clear();
    SalesPage->To_YM_ComboBox1->clear();
}

void TMaster_Cust_InputForm::FormReadOnlyExtra(bool readOnly) {
    for (QComboBox* c : {CM_SHIMEBI_ComboBox, CM_NYUKIN_YOTEI_MM_ComboBox, CM_NYUKIN_YOTEI_DD_ComboBox,
                         CM_TORIHIKIJOUKYOU_IKBN_ComboBox})
        c->setEnabled(!readOnly);
    const QColor color = readOnly ? ReadOnlyColor() : QColor(Qt::white);
    SetComboColor(CM_SHIMEBI_ComboBox, color);
    SetComboColor(CM_NYUKIN_YOTEI_DD_ComboBox, color);
    TankaPage->SetReadOnly(readOnly);
    // The code is never typed.
    CM_CODE_Edit->setReadOnly(true);
    QPalette pal = CM_CODE_Edit->palette();
    pal.setColor(QPalette::Base, ReadOnlyColor());
    CM_CODE_Edit->setPalette(pal);
}

void TMaster_Cust_InputForm::FormFocusFirst() {
    CM_KANA_Edit->setFocus();
    CM_NAME_Edit->setFocus();
    // The name field's entry behaviour also when the window is not active yet.
    SetInputColor(CM_NAME_Edit, FocusColor());
    SetStatusText(0, FieldHint(CM_NAME_Edit));
    SetStatusText(1, kRequired);
}

void TMaster_Cust_InputForm::FormShowFirstPage() { ShowPage(0); }

EditLockGuard::Options TMaster_Cust_InputForm::FormLockOptions() const {
    return {kHAI_Cust, PCM_ID > 0 ? QString::number(PCM_ID) : QString()};
}

void TMaster_Cust_InputForm::FormClosing() { ImeHiragana(CM_KANA_Edit, true); }

void TMaster_Cust_InputForm::ShowPage(int index) {
    try {
        if (index == 1 && !pageTankaLoaded_) {
            TankaPage->Start(PCM_ID, PCM_ID);
            pageTankaLoaded_ = true;
        }
        if (index == 2 && !pageUriageLoaded_) {
            SalesPage->Start(PCM_ID, CM_NAME_Edit->text());
            pageUriageLoaded_ = true;
        }
    } catch (const std::exception&) {
        ShowMsgBox(kCustMsgError);
        return;
    }
    PageControl1->setCurrentIndex(index);
    QPushButton* buttons[3] = {SpeedButton1, SpeedButton2, SpeedButton3};
    for (int i = 0; i < 3; ++i) {
        const bool active = i == index;
        buttons[i]->setText((active ? QStringLiteral("■") : QStringLiteral("□")) + kPageText[i]);
        QFont f = buttons[i]->font();
        f.setBold(active);
        buttons[i]->setFont(f);
        QPalette pal = buttons[i]->palette();
        pal.setColor(QPalette::ButtonText, active ? QColor(Qt::red) : QColor(Qt::black));
        buttons[i]->setPalette(pal);
        buttons[i]->setStyleSheet(active ? QStringLiteral("color: red; font-weight: bold;")
                                       : QStringLiteral("color: black; font-weight: normal;"));
    }
}

void TMaster_Cust_InputForm::SpeedButton1Click() { ShowPage(0); }

void TMaster_Cust_InputForm::SetAddressLines(const QString& address) {
    QStringList parts;
    SplitByWidth(address, 22, parts, 2);
    CM_ADS1_Edit->setText(parts.value(0));
    CM_ADS2_Edit->setText(parts.value(1));
}

void TMaster_Cust_InputForm::plButton_ZIPClick() {
    QString zip, address;
    if (!ZipToAddress(zip, address)) return;
    CM_POSTNO_Edit->setText(zip);
    SetAddressLines(address);
}

void TMaster_Cust_InputForm::ZipCodeToAddressplButtonClick() {
    QString zip = CM_POSTNO_Edit->text();
    QString address = CM_ADS1_Edit->text() + CM_ADS2_Edit->text();
    if (!ZipToAddress(zip, address)) return;
    CM_POSTNO_Edit->setText(zip);
    SetAddressLines(address);
}

void TMaster_Cust_InputForm::AddressToZipCodeplButtonClick() {
    const QString typed = CM_ADS1_Edit->text();
    QString address = typed;
    QString zip = CM_POSTNO_Edit->text();
    if (!AddressToZip(address, zip)) return;
    CM_POSTNO_Edit->setText(zip);
    if (address != typed) SetAddressLines(address);
}

void TMaster_Cust_InputForm::Environ_plButtonClick() {
    System_Info_EnviromentForm = new TSystem_Info_EnviromentForm(this);
    System_Info_EnviromentForm->exec();
}

void TMaster_Cust_InputForm::SpeedButton11Click() { ShowOnePointHelp(QStringLiteral("Resource_4MasterCust_Kihon"), 2); }

bool TMaster_Cust_InputForm::eventFilter(QObject* o, QEvent* e) {
    if (o == CM_KANA_Edit) {
        if (e->type() == QEvent::FocusIn) {
            ImeHankakuKana(CM_KANA_Edit, true);
        } else if (e->type() == QEvent::FocusOut) {
            ImeHiragana(CM_KANA_Edit, true);
            CM_KANA_Edit->setText(ToHalfWidth(CM_KANA_Edit->text()));
        }
    } else if (o == CM_NYUKIN_YOTEI_MM_ComboBox && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            CM_NYUKIN_YOTEI_MM_ComboBox->setCurrentIndex(-1);
            return true;
        }
    } else if (o == CM_MEMO_Memo && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier) {
            CM_NAME_Edit->setFocus();
            return true;
        }
    }
    return TEntryFormBase::eventFilter(o, e);
}

}  // namespace dovra
