#include "ledgers/ui/Master_Cust_Input.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/X_Nyukin_Hanyo.h"
#include "core/ui/FramedMemo.h"
#include "core/ui/MonthOffsetCombo.h"
#include "core/ui/TplButton.h"
#include "core/ui/VTFuncUI.h"
#include "ledgers/dtMaster_Cust.h"
#include "ledgers/ui/LedgerPages.h"

#include <QComboBox>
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

const QString& kNewEntryCustInput = kEntryNewRecord;
const QString kPageTextCustInput[3] = {QStringLiteral("　基本情報　　"), QStringLiteral("　顧客別単価　"),
                              QStringLiteral("　売上情報")};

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
    // Page buttons on the left.
    PageControl1 = BuildPagedBody(Body(), {&SpeedButton1, &SpeedButton2, &SpeedButton3});
    connect(SpeedButton1, &QPushButton::clicked, this, &TMaster_Cust_InputForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { ShowPage(1); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { ShowPage(2); });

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
    SpeedButton11 = OnePointButton("SpeedButton11", QStringLiteral("Resource_4MasterCust_Kihon"), 2);
    auto* v = BuildHeadedPage(p, NameLabel1, "NameLabel1", SpeedButton11);
    EntryGrid grid(p, v);

    CM_CODE_Edit = EntryEdit("CM_CODE_Edit", p, 90);
    CM_TORIHIKIJOUKYOU_IKBN_ComboBox = EntryStateCombo("CM_TORIHIKIJOUKYOU_IKBN_ComboBox", p);
    auto* stateLabel = new QLabel(QStringLiteral("取引状況："), p);
    grid.Row(QStringLiteral("顧客コード："), {CM_CODE_Edit, new QWidget(p), stateLabel, CM_TORIHIKIJOUKYOU_IKBN_ComboBox});

    CM_NAME_Edit = EntryEdit("CM_NAME_Edit", p, 380);
    grid.Row(QStringLiteral("顧客名："), {CM_NAME_Edit});

    CM_KANA_Edit = EntryEdit("CM_KANA_Edit", p, 260);
    Environ_plButton = EntryButton(QStringLiteral("入力設定"), "Environ_plButton", p);
    grid.Row(QStringLiteral("カナ名(半角)："), {CM_KANA_Edit, Environ_plButton});

    const ContactSlots contact{CM_POSTNO_Edit, CM_ADS1_Edit, CM_ADS2_Edit, CM_TEL_Edit, CM_FAX_Edit, CM_MAIL_Edit,
                               plButton_ZIP, ZipCodeToAddressplButton, AddressToZipCodeplButton};
    BuildContactRows(grid, p, QStringLiteral("CM"), contact);
    CM_TANTOSYA_NAME_Edit = EntryEdit("CM_TANTOSYA_NAME_Edit", p, 260);
    grid.Row(QStringLiteral("担当者名："), {CM_TANTOSYA_NAME_Edit});

    CM_SHIMEBI_ComboBox = EntryDayCombo("CM_SHIMEBI_ComboBox", p);
    grid.Row(QStringLiteral("締日："), {CM_SHIMEBI_ComboBox, new QLabel(QStringLiteral("日"), p)});

    CM_NYUKIN_YOTEI_MM_ComboBox = new QComboBox(p);
    CM_NYUKIN_YOTEI_MM_ComboBox->setObjectName("CM_NYUKIN_YOTEI_MM_ComboBox");
    CM_NYUKIN_YOTEI_MM_ComboBox->setFixedWidth(110);
    CM_NYUKIN_YOTEI_DD_ComboBox = EntryDayCombo("CM_NYUKIN_YOTEI_DD_ComboBox", p);
    grid.Row(QStringLiteral("入金予定："),
        {CM_NYUKIN_YOTEI_MM_ComboBox, CM_NYUKIN_YOTEI_DD_ComboBox, new QLabel(QStringLiteral("日"), p)});

    CM_ShiteiCode_Edit = EntryEdit("CM_ShiteiCode_Edit", p, 220);
    grid.Row(QStringLiteral("指定取引先コード："), {CM_ShiteiCode_Edit});

    CM_MEMO_Memo = EntryMemo("CM_MEMO_Memo", p, 480, 90);
    CM_MEMO_Memo->setTabChangesFocus(true);
    grid.MemoRow(QStringLiteral("顧客メモ："), CM_MEMO_Memo);
    grid.Finish();

    // ---- unit-price page (the price memo is kept hidden on it) and sales page ----
    auto* p2 = new QVBoxLayout(TabSheet2);
    p2->setContentsMargins(0, 0, 0, 0);
    TankaPage = new TTankaPage(TankaPartner::Cust, TabSheet2);
    NameLabel2 = TankaPage->NameLabel;
    TankaPage->StatusHint = [this](const QString& text) { SetStatusText(1, text); };
    p2->addWidget(TankaPage);
    CM_MEMO_Tanka_Memo = new FramedMemo(TabSheet2);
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
                  kRequiredField | kNoTabStop | kNoCollect | kShownOnly),
        EditField(CM_NAME_Edit, &R::CM_NAME, QStringLiteral("顧客名："), 30, "H", kRequiredField),
        EditField(CM_KANA_Edit, &R::CM_KANA, QStringLiteral("カナ名(半角)："), 20, "C", kRequiredField,
                  QStringLiteral(" 半角ｶﾅ入力です。")),
        ContactFields(contact, &R::CM_POSTNO, &R::CM_ADS1, &R::CM_ADS2, &R::CM_TEL, &R::CM_FAX, &R::CM_MAIL),
        EditField(CM_TANTOSYA_NAME_Edit, &R::CM_TANTOSYA_NAME, QStringLiteral("担当者名："), 30, "H"),
        DayComboField(CM_SHIMEBI_ComboBox, &R::CM_SHIMEBI, QStringLiteral("締日："), kRequiredField),
        MonthOffsetField(CM_NYUKIN_YOTEI_MM_ComboBox, &R::CM_NYUKINYOTEIMM),
        DayComboField(CM_NYUKIN_YOTEI_DD_ComboBox, &R::CM_NYUKINYOTEIDD, QStringLiteral("入金予定(日)：")),
        EditField(CM_ShiteiCode_Edit, &R::CM_SHITEICODE, QStringLiteral("指定取引先コード："), 20, "C"),
        MemoField(CM_MEMO_Memo, &R::CM_MEMO, QStringLiteral("顧客メモ：")),
        IndexComboField(CM_TORIHIKIJOUKYOU_IKBN_ComboBox, &R::CM_TORIHIKIJOUKYOU_IKBN, kNoTabStop),
        MemoField(CM_MEMO_Tanka_Memo, &R::CM_MEMO_TANKA, QStringLiteral("単価メモ："), kNoTabStop),
    });
    DescribeRecord({QStringLiteral("顧客台帳の新規登録"), QStringLiteral("顧客台帳の編集"), QStringLiteral("顧客台帳"),
                    kHAI_Cust, CheckExsist_CM},
                   PCM_ID);
    CM_CODE_Edit->setToolTip(QStringLiteral("顧客コード：5字"));
    InstallKanaField(CM_KANA_Edit, CM_NAME_Edit, 20);
    InstallClearKeys(CM_NYUKIN_YOTEI_MM_ComboBox);
    // The memo's Tab returns to the name.
    InstallTabTo(CM_MEMO_Memo, CM_NAME_Edit);
    InstallPostalButtons(contact);
    InstallKanaSettingsButton(Environ_plButton);
    SalesPage->InstallHints([this](QWidget* w, const QString& h) { InstallHoverHint(w, h); });

    resize(1000, 640);  // the price page shows all its columns
}

void TMaster_Cust_InputForm::Prepare(const QString& mode, int id) { PrepareMode(mode, id); }

void TMaster_Cust_InputForm::Main(const QString& mode, int id) {
    Prepare(mode, id);
    exec();  // the form frees itself when closed
}

void TMaster_Cust_InputForm::FormFieldClear() {
    ClearFields();
    loadedMM_.clear();
    loadedDD_.clear();
    recompute_ = false;

    SpeedButton3->setEnabled(Mode != EntryMode::Insert && Mode != EntryMode::Copy);
    if (Mode == EntryMode::Insert) {
        CM_CODE_Edit->setText(kNewEntryCustInput);
        CM_TORIHIKIJOUKYOU_IKBN_ComboBox->setCurrentIndex(1);
        SetNameLabels(kNewEntryCustInput);
    }
}

bool TMaster_Cust_InputForm::FormDataLoad() {
    if (!QuietRead([this] { return DataGet_CM(PCM_ID); })) return false;
    const TMaster_Cust& d = dtMaster_Cust;
    LoadFields(d);
    loadedMM_ = d.CM_NYUKINYOTEIMM;
    loadedDD_ = d.CM_NYUKINYOTEIDD;
    SetNameLabels(QStringLiteral("◆ ") + d.CM_NAME);
    return true;
}

void TMaster_Cust_InputForm::FormCopyPrepare() {
    CM_CODE_Edit->setText(kNewEntryCustInput);
    CM_MEMO_Tanka_Memo->clear();
    // The source's prices, every row not yet stored for the new customer.
    try {
        TankaPage->Start(0, PCM_ID);
        pageTankaLoaded_ = true;
    } catch (const std::exception&) {
        ShowMsgBox(kCustMsgError);
    }
    PCM_ID = 0;
    ForgetStored();
    SpeedButton3->setEnabled(false);
    SetNameLabels(kNewEntryCustInput);
}

void TMaster_Cust_InputForm::SetNameLabels(const QString& text) {
    const QString t = text.startsWith(QStringLiteral("◆")) ? text : QStringLiteral("◆ ") + text;
    for (QLabel* l : {NameLabel1, NameLabel2, NameLabel3}) l->setText(t);
}

TMaster_Cust TMaster_Cust_InputForm::FieldsGet() const {
    return CollectedRecord<TMaster_Cust>();
}

QWidget* TMaster_Cust_InputForm::FieldOf(CustField f) const {
    QWidget* w = nullptr;
    switch (f) {
    case CustField::Name: w = CM_NAME_Edit; break;
    case CustField::Kana: w = CM_KANA_Edit; break;
    case CustField::Shimebi: w = CM_SHIMEBI_ComboBox; break;
    case CustField::NyukinDD: w = CM_NYUKIN_YOTEI_DD_ComboBox; break;
    case CustField::Mail: w = CM_MAIL_Edit; break;
    case CustField::None: break;
    }
    return w;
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
        ShowCheckFailure(check.message, FieldOf(check.field));
        return false;
    }

    recompute_ = Mode == EntryMode::Update &&
                 CustRecomputeDue(loadedMM_, loadedDD_, in.CM_NYUKINYOTEIMM, in.CM_NYUKINYOTEIDD);
    CustSaveOptions opt;
    // A new customer already inserted by an earlier attempt is updated.
    opt.insert = SaveInserts();
    opt.recompute = recompute_;
    opt.recomputeFn = RecomputeFn;
    if (pageTankaLoaded_) opt.afterStore = [this](int cmId) { return TankaPage->Save(cmId); };
    int id = PCM_ID;
    const CustSaveStatus st = CustSave(in, id, opt, Master_Cust_IBTransaction, Master_Cust_IBQuery);
    NoteStored(opt.insert, id, PCM_ID, CM_CODE_Edit);
    return st == CustSaveStatus::Saved;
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
    for (QComboBox* c : {CM_SHIMEBI_ComboBox, CM_NYUKIN_YOTEI_DD_ComboBox}) SetReadOnlyColor(c, readOnly);
    TankaPage->SetReadOnly(readOnly);
}

void TMaster_Cust_InputForm::FormFocusFirst() { FocusFirstField(CM_NAME_Edit, CM_KANA_Edit); }

void TMaster_Cust_InputForm::FormShowFirstPage() { ShowPage(0); }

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
    MarkPageButtons({SpeedButton1, SpeedButton2, SpeedButton3}, kPageTextCustInput, index);
}

void TMaster_Cust_InputForm::SpeedButton1Click() { ShowPage(0); }

}  // namespace dovra
