#include "ledgers/ui/Master_Supplier_Input.h"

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
#include "ledgers/dtMaster_Group.h"
#include "ledgers/dtMaster_Supplier.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include "ledgers/ui/LedgerPages.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace dovra {

TMaster_Supplier_InputForm* Master_Supplier_InputForm = nullptr;
bool Master_Supplier_InputForm_Open = false;

namespace {

const QString& kNewEntrySupplierInput = kEntryNewRecord;
const QString kPageTextSupplierInput[3] = {QStringLiteral("　基本情報　　"), QStringLiteral("　作業者別単価　"),
                              QStringLiteral("　支払情報　")};

}  // namespace

TMaster_Supplier_InputForm::TMaster_Supplier_InputForm(QWidget* owner)
    : TEntryFormBase(owner),
      Master_Supplier_IBTransaction(UBRAData ? &UBRAData->UbraIBDatabase : nullptr),
      Master_Supplier_IBQuery(UBRAData ? &UBRAData->UbraIBDatabase : nullptr, &Master_Supplier_IBTransaction) {
    setObjectName("Master_Supplier_InputForm");
    Master_Supplier_InputForm_Open = true;
    BuildBasicPage();
    ShowPage(0);
    ZoomFormLayout(this, SM_CODE_Edit);
}

TMaster_Supplier_InputForm::~TMaster_Supplier_InputForm() {
    Master_Supplier_InputForm_Open = false;
    if (Master_Supplier_InputForm == this) Master_Supplier_InputForm = nullptr;
}

void TMaster_Supplier_InputForm::BuildBasicPage() {
    PageControl1 = BuildPagedBody(Body(), {&SpeedButton1, &SpeedButton2, &SpeedButton3});
    QPushButton* pageButtons[3] = {SpeedButton1, SpeedButton2, SpeedButton3};
    for (int i = 0; i < 3; ++i) connect(pageButtons[i], &QPushButton::clicked, this, [this, i] { ShowPage(i); });
    // Only the basic page is offered; the other pages are reached by the form itself.
    SpeedButton2->setVisible(false);
    SpeedButton3->setVisible(false);
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName("TabSheet1");
    TabSheet2 = new TTankaPage(TankaPartner::Supplier, PageControl1);
    TabSheet3 = new TSupplierPaymentsPage(PageControl1);
    PageControl1->addWidget(TabSheet1);
    PageControl1->addWidget(TabSheet2);
    PageControl1->addWidget(TabSheet3);

    QWidget* p = TabSheet1;
    SpeedButton11 = OnePointButton(
        "SpeedButton11",
        [this] {
            return PageControl1->currentIndex() == 1 ? QStringLiteral("Resource_4MasterSupplier_Tanka")
                                                     : QStringLiteral("Resource_4MasterSupplier_Kihon");
        },
        2);
    auto* v = BuildHeadedPage(p, NameLabel3, "NameLabel3", SpeedButton11);
    EntryGrid grid(p, v);
    SM_CODE_Edit = EntryEdit("SM_CODE_Edit", p, 90);
    SM_TORIHIKIJOUKYOU_IKBN_ComboBox = EntryStateCombo("SM_TORIHIKIJOUKYOU_IKBN_ComboBox", p);
    SM_TORIHIKIJOUKYOU_IKBN_ComboBox->setFocusPolicy(Qt::StrongFocus);  // a tab stop beside the code
    grid.Row(QStringLiteral("作業者コード："),
        {SM_CODE_Edit, new QWidget(p), new QLabel(QStringLiteral("取引状況："), p), SM_TORIHIKIJOUKYOU_IKBN_ComboBox});
    SM_NAME_Edit = EntryEdit("SM_NAME_Edit", p, 380);
    grid.Row(QStringLiteral("作業者："), {SM_NAME_Edit});
    SM_KANA_Edit = EntryEdit("SM_KANA_Edit", p, 260);
    Environ_plButton = EntryButton(QStringLiteral("入力設定"), "Environ_plButton", p);
    grid.Row(QStringLiteral("(カナ名)："), {SM_KANA_Edit, Environ_plButton});
    SM_KEITAI_IKBN_ComboBox = new QComboBox(p);
    SM_KEITAI_IKBN_ComboBox->setObjectName("SM_KEITAI_IKBN_ComboBox");
    SM_KEITAI_IKBN_ComboBox->addItems(SupplierKeitaiItems());
    SM_KEITAI_IKBN_ComboBox->setFixedWidth(140);
    grid.Row(QStringLiteral("分類："), {SM_KEITAI_IKBN_ComboBox});
    SM_SMGID_Edit = EntryEdit("SM_SMGID_Edit", p, 260);
    SM_SMGID_Edit->setEnabled(false);
    plButton2 = EntryButton(QStringLiteral("･･･"), "plButton2", p);
    plButton3 = EntryButton(QStringLiteral("取消"), "plButton3", p);
    grid.Row(QStringLiteral("グループ："), {SM_SMGID_Edit, plButton2, plButton3});
    const ContactSlots contact{SM_POSTNO_Edit, SM_ADS1_Edit, SM_ADS2_Edit, SM_TEL_Edit, SM_FAX_Edit, SM_MAIL_Edit,
                               plButton_ZIP, ZipCodeToAddressplButton, AddressToZipCodeplButton};
    BuildContactRows(grid, p, QStringLiteral("SM"), contact);
    // The payment terms: a payment notice needs the closing day, and takes
    // the transfer date and the addressee from here.
    SM_ATENA_Edit = EntryEdit("SM_ATENA_Edit", p, 380);
    grid.Row(QStringLiteral("支払書宛名："), {SM_ATENA_Edit});
    SM_SHIMEBI_ComboBox = EntryDayCombo("SM_SHIMEBI_ComboBox", p);
    grid.Row(QStringLiteral("締日："), {SM_SHIMEBI_ComboBox, new QLabel(QStringLiteral("日"), p)});
    SM_SHIHARAI_YOTEI_MM_ComboBox = new QComboBox(p);
    SM_SHIHARAI_YOTEI_MM_ComboBox->setObjectName("SM_SHIHARAI_YOTEI_MM_ComboBox");
    SM_SHIHARAI_YOTEI_MM_ComboBox->setFixedWidth(110);
    SM_SHIHARAI_YOTEI_DD_ComboBox = EntryDayCombo("SM_SHIHARAI_YOTEI_DD_ComboBox", p);
    grid.Row(QStringLiteral("振込予定日："),
        {SM_SHIHARAI_YOTEI_MM_ComboBox, SM_SHIHARAI_YOTEI_DD_ComboBox, new QLabel(QStringLiteral("日"), p)});
    SM_MEMO_Memo = EntryMemo("SM_MEMO_Memo", p, 480, 90);
    grid.MemoRow(QStringLiteral("作業者メモ："), SM_MEMO_Memo);
    grid.Finish();

    // The unit-price memo is loaded and saved with the record, never shown.
    SM_MEMO_Tanka_Memo = new FramedMemo(p);
    SM_MEMO_Tanka_Memo->setObjectName("SM_MEMO_Tanka_Memo");
    SM_MEMO_Tanka_Memo->hide();

    using R = TMaster_Supplier;
    BindFields({
        EditField(SM_CODE_Edit, &R::SM_CODE, QStringLiteral("作業者コード："), 5, "D",
                  kRequiredField | kNoTabStop | kNoCollect | kShownOnly),
        IndexComboField(SM_TORIHIKIJOUKYOU_IKBN_ComboBox, &R::SM_TORIHIKIJOUKYOU_IKBN, kFieldPlain),
        EditField(SM_NAME_Edit, &R::SM_NAME, QStringLiteral("作業者："), 30, "H", kRequiredField),
        EditField(SM_KANA_Edit, &R::SM_KANA, QStringLiteral("カナ名(半角)："), 20, "C", kRequiredField,
                  QStringLiteral(" 半角ｶﾅ入力です。")),
        IndexComboField(SM_KEITAI_IKBN_ComboBox, &R::SM_KEITAI_IKBN, kFieldPlain, 1),
        CustomField<R>(
            SM_SMGID_Edit, [this] { SMG_ID = 0; SM_SMGID_Edit->clear(); },
            [this](const R& r) {
                SMG_ID = r.SM_SMGID;
                QString name;
                if (SMG_ID != 0) NameGet(QStringLiteral("Master_Supplier_Group"), SMG_ID, name);
                SM_SMGID_Edit->setText(name);
            },
            [this](R& r) { r.SM_SMGID = SMG_ID; }, {}, kNoTabStop | kNoHintFilter),
        ContactFields(contact, &R::SM_POSTNO, &R::SM_ADS1, &R::SM_ADS2, &R::SM_TEL, &R::SM_FAX, &R::SM_MAIL),
        EditField(SM_ATENA_Edit, &R::SM_ATENA, QStringLiteral("支払書宛名："), 22, "H"),
        DayComboField(SM_SHIMEBI_ComboBox, &R::SM_SHIMEBI, QStringLiteral("締日：")),
        MonthOffsetField(SM_SHIHARAI_YOTEI_MM_ComboBox, &R::SM_SHIHARAIYOTEIMM),
        DayComboField(SM_SHIHARAI_YOTEI_DD_ComboBox, &R::SM_SHIHARAIYOTEIDD, QStringLiteral("振込予定(日)：")),
        MemoField(SM_MEMO_Memo, &R::SM_MEMO, QStringLiteral("作業者メモ：")),
        MemoField(SM_MEMO_Tanka_Memo, &R::SM_MEMO_TANKA, QStringLiteral("単価メモ："), kNoTabStop),
    });
    DescribeRecord({QStringLiteral("作業者台帳の新規登録"), QStringLiteral("作業者台帳の編集"),
                    QStringLiteral("作業者台帳の参照"), kHAI_Supplier, CheckExsist_SM},
                   PSM_ID);
    SM_NAME_Edit->installEventFilter(this);
    InstallKanaField(SM_KANA_Edit, SM_NAME_Edit, 20);
    InstallClearKeys(SM_SHIHARAI_YOTEI_MM_ComboBox);
    InstallTabTo(SM_MEMO_Memo, SM_NAME_Edit);
    // The group's buttons where they stand, after the class.
    TabAfter(SM_KEITAI_IKBN_ComboBox, {plButton2, plButton3});
    InstallPostalButtons(contact);
    InstallKanaSettingsButton(Environ_plButton);
    InstallHoverHint(plButton2, QStringLiteral("作業者グループを検索して設定します。"));
    InstallHoverHint(TabSheet2->Rate_Btn, QStringLiteral("入力補助機能です。パーセンテージは保存されません。"));
    TabSheet3->InstallHints([this](QWidget* w, const QString& h) { InstallHoverHint(w, h); });

    connect(plButton2, &QToolButton::clicked, this, &TMaster_Supplier_InputForm::plButton2Click);
    connect(plButton3, &QToolButton::clicked, this, &TMaster_Supplier_InputForm::plButton3Click);
    connect(SM_KEITAI_IKBN_ComboBox, &QComboBox::currentIndexChanged, this, [this] { AtenaSet(); });
    resize(820, 640);  // room for the payment terms above the memo
}

void TMaster_Supplier_InputForm::Prepare(const QString& mode, int id) { PrepareMode(mode, id); }

void TMaster_Supplier_InputForm::Main(const QString& mode, int id) {
    Prepare(mode, id);
    exec();
}

void TMaster_Supplier_InputForm::FormFieldClear() {
    ClearFields();
    loadedMM_.clear();
    loadedDD_.clear();
    recompute_ = false;
    SpeedButton3->setEnabled(Mode != EntryMode::Insert && Mode != EntryMode::Copy);
    if (Mode == EntryMode::Insert) {
        SM_CODE_Edit->setText(kNewEntrySupplierInput);
        SM_TORIHIKIJOUKYOU_IKBN_ComboBox->setCurrentIndex(1);
        SM_KEITAI_IKBN_ComboBox->setCurrentIndex(0);
        SetNameLabels(kNewEntrySupplierInput);
        try {
            TabSheet2->Start(0, 0);
        } catch (const std::exception&) {
            ShowMsgBox(kMsgGeneralError);
        }
    }
}

bool TMaster_Supplier_InputForm::FormDataLoad() {
    if (!QuietRead([this] { return DataGet_SM(PSM_ID); })) return false;
    const TMaster_Supplier& d = dtMaster_Supplier;
    LoadFields(d);
    loadedMM_ = d.SM_SHIHARAIYOTEIMM;
    loadedDD_ = d.SM_SHIHARAIYOTEIDD;
    SetNameLabels(d.SM_NAME);
    return true;
}

void TMaster_Supplier_InputForm::FormCopyPrepare() {
    const int source = PSM_ID;
    SM_CODE_Edit->setText(kNewEntrySupplierInput);
    SM_MEMO_Tanka_Memo->clear();
    // The source's prices, every row not yet stored for the new worker.
    try {
        TabSheet2->Start(0, source);
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
    }
    PSM_ID = 0;
    ForgetStored();
    SetNameLabels(kNewEntrySupplierInput);
}

void TMaster_Supplier_InputForm::SetNameLabels(const QString& text) {
    const QString t = text == kNewEntrySupplierInput ? QStringLiteral("◆ ") + kNewEntrySupplierInput : QStringLiteral("◆ ") + text;
    NameLabel3->setText(t);
    TabSheet2->NameLabel->setText(t);
    TabSheet3->NameLabel2->setText(t);
}

TMaster_Supplier TMaster_Supplier_InputForm::FieldsGet() const {
    return CollectedRecord<TMaster_Supplier>();
}

void TMaster_Supplier_InputForm::AtenaSet() {
    if (Mode != EntryMode::Insert) return;
    SM_ATENA_Edit->setText(
        SupplierAtena(SM_NAME_Edit->text(), SM_KEITAI_IKBN_ComboBox->currentIndex() + 1, SM_ATENA_Edit->text()));
}

QWidget* TMaster_Supplier_InputForm::FieldOf(SupplierField f) const {
    QWidget* w = nullptr;
    switch (f) {
    case SupplierField::Name: w = SM_NAME_Edit; break;
    case SupplierField::Kana: w = SM_KANA_Edit; break;
    case SupplierField::Shimebi: w = SM_SHIMEBI_ComboBox; break;
    case SupplierField::YoteiDD: w = SM_SHIHARAI_YOTEI_DD_ComboBox; break;
    case SupplierField::Mail: w = SM_MAIL_Edit; break;
    case SupplierField::Group: w = plButton2; break;
    case SupplierField::None: break;
    }
    return w;
}

bool TMaster_Supplier_InputForm::FormSave() {
    TMaster_Supplier in = FieldsGet();
    const SupplierCheckResult check = SupplierInputCheck(in);
    SM_KANA_Edit->setText(in.SM_KANA);
    SM_SHIMEBI_ComboBox->setEditText(in.SM_SHIMEBI);
    SM_SHIHARAI_YOTEI_DD_ComboBox->setEditText(in.SM_SHIHARAIYOTEIDD);
    SM_MAIL_Edit->setText(in.SM_MAIL);
    if (!check.ok()) {
        ShowCheckFailure(check.message, FieldOf(check.field));
        return false;
    }
    recompute_ = Mode == EntryMode::Update &&
                 SupplierRecomputeDue(loadedMM_, loadedDD_, in.SM_SHIHARAIYOTEIMM, in.SM_SHIHARAIYOTEIDD);
    SupplierSaveOptions opt;
    opt.insert = SaveInserts();
    opt.recompute = recompute_;
    opt.recomputeFn = RecomputeFn;
    if (TabSheet2->Started()) opt.afterStore = [this](int smId) { return TabSheet2->Save(smId); };
    int id = PSM_ID;
    const SaveStatus st = SupplierSave(in, id, opt, Master_Supplier_IBTransaction, Master_Supplier_IBQuery);
    NoteStored(opt.insert, id, PSM_ID, SM_CODE_Edit);
    if (st == SaveStatus::Saved) {
        loadedMM_ = in.SM_SHIHARAIYOTEIMM;
        loadedDD_ = in.SM_SHIHARAIYOTEIDD;
    }
    return st == SaveStatus::Saved;
}

void TMaster_Supplier_InputForm::FormBeforeEdit() {
    TabSheet2->Reset();
    TabSheet3->Reset();
    TabSheet3->From_YM_ComboBox1->clear();
    TabSheet3->To_YM_ComboBox1->clear();
}

void TMaster_Supplier_InputForm::FormReadOnlyExtra(bool readOnly) {
    for (QComboBox* c : {SM_KEITAI_IKBN_ComboBox, SM_SHIMEBI_ComboBox, SM_SHIHARAI_YOTEI_MM_ComboBox,
                         SM_SHIHARAI_YOTEI_DD_ComboBox, SM_TORIHIKIJOUKYOU_IKBN_ComboBox})
        c->setEnabled(!readOnly);
    for (TplButton* b : {plButton2, plButton3, plButton_ZIP, ZipCodeToAddressplButton, AddressToZipCodeplButton,
                         Environ_plButton})
        b->setEnabled(!readOnly);
    for (QComboBox* c : {SM_SHIMEBI_ComboBox, SM_SHIHARAI_YOTEI_DD_ComboBox}) SetReadOnlyColor(c, readOnly);
    TabSheet2->SetReadOnly(readOnly);
    SM_ATENA_Edit->setReadOnly(readOnly);
    SM_SMGID_Edit->setReadOnly(true);  // shows the group's name; chosen through the group list
}

void TMaster_Supplier_InputForm::FormFocusFirst() { FocusFirstField(SM_NAME_Edit); }

void TMaster_Supplier_InputForm::FormShowFirstPage() { ShowPage(0); }

void TMaster_Supplier_InputForm::ShowPage(int index) {
    try {
        if (index == 1 && !TabSheet2->Started()) TabSheet2->Start(PSM_ID, PSM_ID);
        if (index == 2 && !TabSheet3->Started()) TabSheet3->Start(PSM_ID, SM_NAME_Edit->text());
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return;
    }
    PageControl1->setCurrentIndex(index);
    MarkPageButtons({SpeedButton1, SpeedButton2, SpeedButton3}, kPageTextSupplierInput, index);
}

void TMaster_Supplier_InputForm::plButton2Click() {
    int id = 0;
    QString name;
    if (!OpenSupplierGroupList(this, SMG_ID, id, name)) return;
    if (id > 0) {
        SMG_ID = id;
        SM_SMGID_Edit->setText(name);
    } else if (SMG_ID != 0) {
        NameGet(QStringLiteral("Master_Supplier_Group"), SMG_ID, name);
        SM_SMGID_Edit->setText(name);
    }
}

void TMaster_Supplier_InputForm::plButton3Click() {
    SMG_ID = 0;
    SM_SMGID_Edit->clear();
}

bool TMaster_Supplier_InputForm::eventFilter(QObject* o, QEvent* e) {
    if (o == SM_NAME_Edit && e->type() == QEvent::FocusOut) AtenaSet();
    return TEntryFormBase::eventFilter(o, e);
}

}  // namespace dovra
