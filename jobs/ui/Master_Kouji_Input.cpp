#include "jobs/ui/Master_Kouji_Input.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/PickList.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_CSV_DOWN.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/X_NENDO_GET.h"
#include "core/dtSystem_Info.h"
#include "core/ui/FramedMemo.h"
#include "core/ui/PickListLoad.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/TplButton.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_DateGet.h"
#include "core/ui/Y_TextFileEditor_ForTABLE.h"
#include "jobs/dtMaster_Kouji.h"
#include "jobs/ui/KoujiPages.h"
#include "ledgers/dtMaster_Supplier.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include "ledgers/ui/LedgerPages.h"
#include "jobs/Print_KoujiDaichou.h"
#include "printing/ui/TplPrevForm1.h"
#include "ledgers/dtMaster_Cust.h"
#include "platform/DateTime.h"
#include "platform/ui/ButtonKeys.h"
#include "platform/ui/Shell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace dovra {

TMaster_Kouji_InputForm* Master_Kouji_InputForm = nullptr;

namespace {

const QString& kNewEntry = kEntryNewRecord;
const QString kPageText[5] = {QStringLiteral("　工事情報　　"), QStringLiteral("　工事別単価　"),
                              QStringLiteral("　売上情報"), QStringLiteral("　見積情報　　 "),
                              QStringLiteral("　請求入金情報\n  　(工事台帳印刷)")};
const QString kSubText[5] = {QStringLiteral("[ 基本情報 ]"), QStringLiteral("[ 工事詳細 ] "),
                             QStringLiteral("[ 請負金額 ]"), QStringLiteral("[ 提出書類 ]"),
                             QStringLiteral("[担当者･メモ]")};
const QString kDateMask = QStringLiteral("9999/99/99;_");

TMaster_Kouji_InputForm::FileChooser& fileChooser() {
    static TMaster_Kouji_InputForm::FileChooser f;
    return f;
}

QLineEdit* makeDate(const QString& name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setInputMask(kDateMask);
    e->setFixedWidth(100);
    return e;
}

QLineEdit* makeAmount(const QString& name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(110);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QPlainTextEdit* makeMemo(const char* name, QWidget* parent, int w, int h) {
    auto* m = new FramedMemo(parent);
    m->setObjectName(name);
    m->setFixedSize(w, h);
    m->setTabChangesFocus(true);
    return m;
}

// The rows of the job form's pages are a little closer than the ledgers'.
constexpr int kRowSpacing = 5;

QFrame* radioPanel(const char* name, QWidget* parent, std::initializer_list<QRadioButton*> buttons) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    auto* h = new QHBoxLayout(f);
    h->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* b : buttons) {
        b->setParent(f);
        h->addWidget(b);
    }
    return f;
}

QRadioButton* radio(const QString& text, const char* name) {
    auto* b = new QRadioButton(text);
    b->setObjectName(name);
    return b;
}

QString dateText(DateTime d) { return d.isEmpty() ? QString() : SafeDateToStr(d); }

QString amountText(Currency c) {
    return FormatNumStr(QString::fromStdString(c.toString()), 9).trimmed();
}

}  // namespace

TMaster_Kouji_InputForm::FileChooser TMaster_Kouji_InputForm::SetFileChooser(FileChooser chooser) {
    FileChooser prev = fileChooser();
    fileChooser() = std::move(chooser);
    return prev;
}

void OpenKoujiInputForm(QWidget* owner, const QString& mode, int id, int pageId, int setCm) {
    // The form frees itself once it has closed.
    Master_Kouji_InputForm = new TMaster_Kouji_InputForm(owner);
    Master_Kouji_InputForm->Main(mode, id, pageId, setCm);
}

TMaster_Kouji_InputForm::TMaster_Kouji_InputForm(QWidget* owner)
    : TEntryFormBase(owner),
      Master_Kouji_IBTransaction(UBRAData ? &UBRAData->UbraIBDatabase : nullptr),
      Master_Kouji_IBQuery(UBRAData ? &UBRAData->UbraIBDatabase : nullptr, &Master_Kouji_IBTransaction) {
    setObjectName("Master_Kouji_InputForm");
    BuildForm();
    BindAll();
    ShowPage(0);
    ShowSubPage(0);
    resize(1000, 720);
    ZoomFormLayout(this, WK_SM_NAME_Edit);
}

TMaster_Kouji_InputForm::~TMaster_Kouji_InputForm() {
    if (Master_Kouji_InputForm == this) Master_Kouji_InputForm = nullptr;
}

// ---- layout ------------------------------------------------------------------------------

void TMaster_Kouji_InputForm::BuildForm() {
    auto* outer = new QHBoxLayout(Body());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel40 = new QFrame(Body());
    Panel40->setObjectName("Panel40");
    Panel40->setFixedWidth(170);
    Panel40->setStyleSheet(QStringLiteral("#Panel40 { background: #e2f3e2; border-right: 1px solid #b5d3b5; }"
                                          "#Panel40 QPushButton { text-align: left; padding: 6px 4px; border: none; background: transparent; }"));
    auto* side = new QVBoxLayout(Panel40);
    side->setContentsMargins(6, 12, 6, 12);
    QPushButton** pages[5] = {&SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton9, &SpeedButton16};
    const char* pageNames[5] = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton9", "SpeedButton16"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(Panel40);
        b->setObjectName(pageNames[i]);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFlat(true);
        *pages[i] = b;
        side->addWidget(b);
        if (i == 0) {
            QPushButton** subs[5] = {&plButton23, &plButton24, &plButton20, &plButton25, &plButton26};
            const char* subNames[5] = {"plButton23", "plButton24", "plButton20", "plButton25", "plButton26"};
            for (int s = 0; s < 5; ++s) {
                auto* sb = new QPushButton(kSubText[s], Panel40);
                sb->setObjectName(subNames[s]);
                sb->setFocusPolicy(Qt::NoFocus);
                sb->setFlat(true);
                sb->setStyleSheet(QStringLiteral("padding-left: 22px;"));
                *subs[s] = sb;
                side->addWidget(sb);
                connect(sb, &QPushButton::clicked, this, [this, s] {
                    if (s >= 1 && s <= 3) SetNameLabels(KM_NAME_Edit->text());
                    ShowSubPage(s);
                });
            }
        }
    }
    side->addStretch(1);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { ShowPage(0); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] {
        if (!TankaPage->Started()) {
            try {
                TankaPage->Start(PKM_ID, PKM_ID);
            } catch (const std::exception&) {
                ShowMsgBox(kMsgGeneralError);
                return;
            }
            TankaPage->SetReadOnly(IsFormReadOnly());
        }
        TankaPage->NameLabel->setText(Label2->text());
        ShowPage(1);
    });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] {
        if (!SalesPage->Started()) {
            try {
                SalesPage->Start(PKM_ID, KM_NAME_Edit->text());
            } catch (const std::exception&) {
                ShowMsgBox(kMsgGeneralError);
                return;
            }
        }
        ShowPage(2);
    });
    connect(SpeedButton16, &QPushButton::clicked, this, [this] {
        if (!InvoicePage->Started()) {
            try {
                InvoicePage->Start(PKM_ID, KM_NAME_Edit->text());
            } catch (const std::exception&) {
                ShowMsgBox(kMsgGeneralError);
                return;
            }
        }
        ShowPage(4);
    });
    connect(SpeedButton9, &QPushButton::clicked, this, [this] {
        if (!estLoaded_) LoadEstimatePage();
        ShowPage(3);
    });
    outer->addWidget(Panel40);

    PageControl1 = new QStackedWidget(Body());
    PageControl1->setObjectName("PageControl1");
    outer->addWidget(PageControl1, 1);

    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName("TabSheet1");
    auto* t1 = new QVBoxLayout(TabSheet1);
    t1->setContentsMargins(0, 0, 0, 0);
    PageControl2 = new QStackedWidget(TabSheet1);
    PageControl2->setObjectName("PageControl2");
    t1->addWidget(PageControl2);
    TabSheet4 = BuildBasic();
    TabSheet5 = BuildDetails();
    TabSheet10 = BuildAmounts();
    TabSheet6 = BuildDocuments();
    TabSheet7 = BuildPersons();
    for (QWidget* w : {TabSheet4, TabSheet5, TabSheet10, TabSheet6, TabSheet7}) PageControl2->addWidget(w);

    TabSheet2 = BuildUnitPrices();
    SalesPage = new TKoujiSalesPage(PageControl1);
    SalesPage->IsKancho = [this] { return KM_KANMIN_SKBN_RadioButton1->isChecked(); };
    TabSheet3 = SalesPage;
    TabSheet8 = BuildEstimate();
    InvoicePage = new TKoujiInvoicePage(PageControl1);
    InvoicePage->PrintLedger = [this] { PrintKoujiLedger(); };
    TabSheet9 = InvoicePage;
    for (QWidget* w : {TabSheet1, TabSheet2, TabSheet3, TabSheet8, TabSheet9}) PageControl1->addWidget(w);
}

QWidget* TMaster_Kouji_InputForm::BuildBasic() {
    auto* p = new QWidget;
    p->setObjectName("TabSheet4");
    auto* v = BuildHeadedPage(p, Label2, "Label2", OnePointButton("SpeedButton13", QStringLiteral("Resource_4MasterKouji_Kihon"), 2));
    EntryGrid rw(p, v, kRowSpacing);

    KM_CODE_Edit = EntryEdit("KM_CODE_Edit", p, 90);
    KM_KEIZOKU_IKBN_ComboBox = new QComboBox(p);
    KM_KEIZOKU_IKBN_ComboBox->setObjectName("KM_KEIZOKU_IKBN_ComboBox");
    KM_KEIZOKU_IKBN_ComboBox->addItems({QStringLiteral("終了"), QStringLiteral("継続中")});
    KM_KEIZOKU_IKBN_ComboBox->setFocusPolicy(Qt::ClickFocus);
    KM_NENDO_ComboBox = new QComboBox(p);
    KM_NENDO_ComboBox->setObjectName("KM_NENDO_ComboBox");
    KM_NENDO_ComboBox->setEditable(true);
    KM_NENDO_ComboBox->hide();
    rw.Row(QStringLiteral("工事コード："),
           {KM_CODE_Edit, new QLabel(QStringLiteral("　継続区分："), p), KM_KEIZOKU_IKBN_ComboBox, KM_NENDO_ComboBox});
    // The names the work-history statement and the construction records print.
    auto printedName = [p] {
        auto* l = new QLabel(QStringLiteral("工事経歴書・工事実績表での名称"), p);
        l->setStyleSheet(QStringLiteral("color: rgb(90,90,90);"));
        return l;
    };
    KM_NAME_Edit = EntryEdit("KM_NAME_Edit", p, 420);
    rw.Row(QStringLiteral("工事名："), {KM_NAME_Edit});
    KM_KANA_Edit = EntryEdit("KM_KANA_Edit", p, 260);
    Environ_plButton = EntryButton(QStringLiteral("入力設定"), "Environ_plButton", p);
    rw.Row(QStringLiteral("カナ名(半角)："), {KM_KANA_Edit, Environ_plButton});
    KM_H_NAME_Edit = EntryEdit("KM_H_NAME_Edit", p, 420);
    rw.Row(QStringLiteral("工事名(略)："), {KM_H_NAME_Edit, printedName()});
    Wk_CM_NAME_Edit = EntryEdit("Wk_CM_NAME_Edit", p, 340);
    CM_plButton = EntryButton(QStringLiteral("･･･"), "CM_plButton", p);
    rw.Row(QStringLiteral("請求先："), {Wk_CM_NAME_Edit, CM_plButton});
    KM_ORDER_NAME_Edit = EntryEdit("KM_ORDER_NAME_Edit", p, 320);
    rw.Row(QStringLiteral("発注者（注文者）："), {KM_ORDER_NAME_Edit});
    KM_H_ORDER_NAME_Edit = EntryEdit("KM_H_ORDER_NAME_Edit", p, 320);
    rw.Row(QStringLiteral("注文者(略)："), {KM_H_ORDER_NAME_Edit, printedName()});
    KM_MOTOUKE_NAME_Edit = EntryEdit("KM_MOTOUKE_NAME_Edit", p, 320);
    rw.Row(QStringLiteral("元請会社："), {KM_MOTOUKE_NAME_Edit});
    KM_SEKOUSYA_NAME_Edit = EntryEdit("KM_SEKOUSYA_NAME_Edit", p, 420);
    KM_H_JV_SKBN_CheckBox = new QCheckBox(QStringLiteral("JV"));
    KM_H_JV_SKBN_CheckBox->setObjectName("KM_H_JV_SKBN_CheckBox");
    KM_H_JV_SKBN_Panel = new QFrame(p);
    KM_H_JV_SKBN_Panel->setObjectName("KM_H_JV_SKBN_Panel");
    (new QHBoxLayout(KM_H_JV_SKBN_Panel))->addWidget(KM_H_JV_SKBN_CheckBox);
    KM_H_JV_SKBN_Panel->layout()->setContentsMargins(0, 0, 0, 0);
    rw.Row(QStringLiteral("施工者："), {KM_SEKOUSYA_NAME_Edit, KM_H_JV_SKBN_Panel});
    KM_JUTAKU_YMD_MaskEdit = makeDate("KM_JUTAKU_YMD_MaskEdit", p);
    plButton4 = EntryButton(QStringLiteral("･･･"), "plButton4", p);
    KM_KANMIN_SKBN_RadioButton1 = radio(QStringLiteral("官庁"), "KM_KANMIN_SKBN_RadioButton1");
    KM_KANMIN_SKBN_RadioButton2 = radio(QStringLiteral("民間"), "KM_KANMIN_SKBN_RadioButton2");
    KM_KANMIN_SKBN_Panel = radioPanel("KM_KANMIN_SKBN_Panel", p, {KM_KANMIN_SKBN_RadioButton1, KM_KANMIN_SKBN_RadioButton2});
    rw.Row(QStringLiteral("受注日（受託日）："),
           {KM_JUTAKU_YMD_MaskEdit, plButton4, new QLabel(QStringLiteral("　工事区分："), p), KM_KANMIN_SKBN_Panel});
    KM_H_SUB_SKBN_RadioButton1 = radio(QStringLiteral("元請"), "KM_H_SUB_SKBN_RadioButton1");
    KM_H_SUB_SKBN_RadioButton2 = radio(QStringLiteral("下請"), "KM_H_SUB_SKBN_RadioButton2");
    KM_H_SUB_SKBN_RadioButton3 = radio(QStringLiteral("応援"), "KM_H_SUB_SKBN_RadioButton3");
    KM_H_SUB_SKBN_Panel = radioPanel("KM_H_SUB_SKBN_Panel", p,
                                     {KM_H_SUB_SKBN_RadioButton1, KM_H_SUB_SKBN_RadioButton2, KM_H_SUB_SKBN_RadioButton3});
    KM_H_ZEI_SKBN_RadioButton1 = radio(QStringLiteral("税込"), "KM_H_ZEI_SKBN_RadioButton1");
    KM_H_ZEI_SKBN_RadioButton2 = radio(QStringLiteral("税抜"), "KM_H_ZEI_SKBN_RadioButton2");
    KM_H_ZEI_SKBN_Panel = radioPanel("KM_H_ZEI_SKBN_Panel", p, {KM_H_ZEI_SKBN_RadioButton1, KM_H_ZEI_SKBN_RadioButton2});
    rw.Row(QStringLiteral("受注区分："), {KM_H_SUB_SKBN_Panel, new QLabel(QStringLiteral("　税区分："), p), KM_H_ZEI_SKBN_Panel});
    KM_H_KENCHIKU_ComboBox = new QComboBox(p);
    KM_H_KENCHIKU_ComboBox->setObjectName("KM_H_KENCHIKU_ComboBox");
    KM_H_KENCHIKU_ComboBox->setEditable(true);
    KM_H_KENCHIKU_ComboBox->setInsertPolicy(QComboBox::NoInsert);
    KM_H_KENCHIKU_ComboBox->setFixedWidth(260);
    Kenchiku_plButton = EntryButton(QStringLiteral("･･･"), "Kenchiku_plButton", p);
    KenchikuListBox = new QListWidget(p);
    KenchikuListBox->setObjectName("KenchikuListBox");
    KenchikuListBox->hide();
    rw.Row(QStringLiteral("建築工事の種類："), {KM_H_KENCHIKU_ComboBox, Kenchiku_plButton});
    KM_H_KEN_GENBA_Edit = EntryEdit("KM_H_KEN_GENBA_Edit", p, 160);
    KM_H_SHI_GENBA_Edit = EntryEdit("KM_H_SHI_GENBA_Edit", p, 200);
    rw.Row(QStringLiteral("現場の都道府県："),
           {KM_H_KEN_GENBA_Edit, new QLabel(QStringLiteral("市区町村："), p), KM_H_SHI_GENBA_Edit});

    // Office and site addresses side by side.
    auto* addr = new QHBoxLayout;
    auto block = [&](const QString& title, bool site) {
        auto* box = new QFrame(p);
        box->setFrameShape(QFrame::StyledPanel);
        auto* bv = new QVBoxLayout(box);
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(title, box));
        EntryGrid br(box, nullptr, kRowSpacing);
        QLineEdit* zip = EntryEdit(site ? "KM_POSTNO_GENBA_Edit" : "KM_POSTNO_Edit", box, 90);
        TplButton* look = EntryButton(QStringLiteral("･･･"), site ? "plButton10" : "plButton_ZIP", box);
        TplButton* z2a = EntryButton(QStringLiteral("〒→住所"), site ? "ZipCodeToGENBAAddressplButton" : "ZipCodeToAddressplButton", box);
        TplButton* a2z = EntryButton(QStringLiteral("住所→〒"), site ? "AddressToGENBAZipCodeplButton" : "AddressToZipCodeplButton", box);
        br.Row(QStringLiteral("〒："), {zip, look, z2a, a2z});
        QLineEdit* a1 = EntryEdit(site ? "KM_ADS1_GENBA_Edit" : "KM_ADS1_Edit", box, 300);
        QLineEdit* a2 = EntryEdit(site ? "KM_ADS2_GENBA_Edit" : "KM_ADS2_Edit", box, 300);
        QLineEdit* tel = EntryEdit(site ? "KM_TEL_GENBA_Edit" : "KM_TEL_Edit", box, 180);
        QLineEdit* fax = EntryEdit(site ? "KM_FAX_GENBA_Edit" : "KM_FAX_Edit", box, 180);
        br.Row(QStringLiteral("住所上段："), {a1});
        br.Row(QStringLiteral("住所下段："), {a2});
        br.Row(QStringLiteral("TEL："), {tel});
        br.Row(QStringLiteral("FAX："), {fax});
        if (site) {
            plButton22 = EntryButton(QStringLiteral("事務所住所をコピー"), "plButton22", box);
            head->addStretch(1);
            head->addWidget(plButton22);
            KM_POSTNO_GENBA_Edit = zip; KM_ADS1_GENBA_Edit = a1; KM_ADS2_GENBA_Edit = a2;
            KM_TEL_GENBA_Edit = tel; KM_FAX_GENBA_Edit = fax;
            plButton10 = look; ZipCodeToGENBAAddressplButton = z2a; AddressToGENBAZipCodeplButton = a2z;
        } else {
            head->addStretch(1);
            KM_POSTNO_Edit = zip; KM_ADS1_Edit = a1; KM_ADS2_Edit = a2; KM_TEL_Edit = tel; KM_FAX_Edit = fax;
            plButton_ZIP = look; ZipCodeToAddressplButton = z2a; AddressToZipCodeplButton = a2z;
        }
        bv->addLayout(head);
        bv->addLayout(br.Grid());
        addr->addWidget(box);
    };
    block(QStringLiteral("■ 事務所住所"), false);
    block(QStringLiteral("■ 現場住所"), true);
    KM_MAIL_Edit = EntryEdit("KM_MAIL_Edit", p, 10);
    KM_MAIL_Edit->hide();

    v->addLayout(rw.Grid());
    v->addLayout(addr);
    v->addStretch(1);

    connect(CM_plButton, &QToolButton::clicked, this, &TMaster_Kouji_InputForm::CM_plButtonClick);
    connect(plButton4, &QToolButton::clicked, this, [this] { DateButtonClick(KM_JUTAKU_YMD_MaskEdit); });
    CtrlEnterPresses(KM_JUTAKU_YMD_MaskEdit, plButton4);
    // The search buttons have no hover hint here.
    InstallPostalButtons({KM_POSTNO_Edit, KM_ADS1_Edit, KM_ADS2_Edit}, plButton_ZIP, ZipCodeToAddressplButton,
                         AddressToZipCodeplButton, {});
    InstallPostalButtons({KM_POSTNO_GENBA_Edit, KM_ADS1_GENBA_Edit, KM_ADS2_GENBA_Edit}, plButton10,
                         ZipCodeToGENBAAddressplButton, AddressToGENBAZipCodeplButton, {});
    connect(plButton22, &QToolButton::clicked, this, &TMaster_Kouji_InputForm::plButton22Click);
    connect(Kenchiku_plButton, &QToolButton::clicked, this, &TMaster_Kouji_InputForm::Kenchiku_plButtonClick);
    InstallKanaSettingsButton(Environ_plButton, {});  // without a hover hint here
    InstallHoverHint(plButton22, QStringLiteral("設定した事務所住所をコピーして現場住所へ設定します。"));
    return p;
}

QWidget* TMaster_Kouji_InputForm::BuildDetails() {
    auto* p = new QWidget;
    p->setObjectName("TabSheet5");
    auto* v = BuildHeadedPage(p, Label3, "Label3");
    EntryGrid rw(p, v, kRowSpacing);
    const char* yNames[kYmCount][2] = {{"KM_H_CHAKOU_YM_ComboBox1", "KM_H_CHAKOU_YM_ComboBox2"},
                                       {"KM_H_KANSEI_YOTEI_YM_ComboBox1", "KM_H_KANSEI_YOTEI_YM_ComboBox2"},
                                       {"KM_H_KANSEI_YM_ComboBox1", "KM_H_KANSEI_YM_ComboBox2"}};
    const QString yLabels[kYmCount] = {QStringLiteral("着工年月："), QStringLiteral("完成予定年月（未完成工事）："),
                                       QStringLiteral("完成年月：")};
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << QString::number(m);
    for (int i = 0; i < kYmCount; ++i) {
        YmYear[i] = new QComboBox(p);
        YmYear[i]->setObjectName(yNames[i][0]);
        YmYear[i]->setEditable(true);
        YmYear[i]->setInsertPolicy(QComboBox::NoInsert);
        YmYear[i]->setFixedWidth(80);
        YmYear[i]->lineEdit()->setMaxLength(4);
        YmMonth[i] = new QComboBox(p);
        YmMonth[i]->setObjectName(yNames[i][1]);
        YmMonth[i]->setEditable(true);
        YmMonth[i]->setInsertPolicy(QComboBox::NoInsert);
        YmMonth[i]->setFixedWidth(60);
        YmMonth[i]->lineEdit()->setMaxLength(2);
        YmMonth[i]->addItems(months);
        auto* hint = i == 0 ? new QLabel(QStringLiteral("（西暦で登録してください。）"), p) : new QLabel(p);
        rw.Row(yLabels[i], {YmYear[i], new QLabel(QStringLiteral("年"), p), YmMonth[i],
                            new QLabel(QStringLiteral("月"), p), hint});
    }
    // The page opens on the start of work: the dates come first.
    KM_H_GIJYUTSUSHA_NAME_Edit = EntryEdit("KM_H_GIJYUTSUSHA_NAME_Edit", p, 240);
    rw.Row(QStringLiteral("配置技術者　氏名："), {KM_H_GIJYUTSUSHA_NAME_Edit});
    KM_H_GIJYUTSUSHA_SKBN_RadioButton1 = radio(QStringLiteral("主任技術者"), "KM_H_GIJYUTSUSHA_SKBN_RadioButton1");
    KM_H_GIJYUTSUSHA_SKBN_RadioButton2 = radio(QStringLiteral("監理技術者"), "KM_H_GIJYUTSUSHA_SKBN_RadioButton2");
    KM_H_GIJYUTSUSHA_SKBN_Panel = radioPanel("KM_H_GIJYUTSUSHA_SKBN_Panel", p,
                                             {KM_H_GIJYUTSUSHA_SKBN_RadioButton1, KM_H_GIJYUTSUSHA_SKBN_RadioButton2});
    rw.Row(QString(), {KM_H_GIJYUTSUSHA_SKBN_Panel});
    KM_H_SCALE_Edit = EntryEdit("KM_H_SCALE_Edit", p, 560);
    rw.Row(QStringLiteral("工法・規模："), {KM_H_SCALE_Edit});
    KM_H_GYOMU_Edit = EntryEdit("KM_H_GYOMU_Edit", p, 560);
    rw.Row(QStringLiteral("業務内容・担当業務："), {KM_H_GYOMU_Edit});
    rw.Finish();
    return p;
}

QWidget* TMaster_Kouji_InputForm::BuildAmounts() {
    auto* p = new QWidget;
    p->setObjectName("TabSheet10");
    auto* v = BuildHeadedPage(p, Label11, "Label11");
    EntryGrid rw(p, v, kRowSpacing);
    const char* names[kSenCount] = {"KM_H_KEIYAKU_KINGAKU_Edit", "KM_H_TSUIKA_KINGAKU1_Edit", "KM_H_TSUIKA_KINGAKU2_Edit",
                                    "KM_H_TSUIKA_KINGAKU3_Edit", "KM_H_SUM_KEIYAKU_KINGAKU_Edit",
                                    "KM_H_CUR_KEIYAKU_KINGAKU_Edit", "KM_H_SUM_KEIYAKU_KINGAKU_UCHI_Edit",
                                    "KM_H_CUR_KEIYAKU_KINGAKU_UCHI_Edit"};
    for (int i = 0; i < kSenCount; ++i) Senen[i] = makeAmount(names[i], p);
    const char* dNames[4] = {"KM_H_KEIYAKU_YMD_MaskEdit", "KM_H_TSUIKA_YMD1_MaskEdit", "KM_H_TSUIKA_YMD2_MaskEdit",
                             "KM_H_TSUIKA_YMD3_MaskEdit"};
    const char* bNames[4] = {"plButton3", "plButton15", "plButton16", "plButton18"};
    const QString labels[4] = {QStringLiteral("契約金額："), QStringLiteral("追加金額１："), QStringLiteral("追加金額２："),
                               QStringLiteral("追加金額３：")};
    for (int i = 0; i < 4; ++i) {
        ContractDate[i] = makeDate(dNames[i], p);
        ContractDateButton[i] = EntryButton(QStringLiteral("･･･"), bNames[i], p);
        rw.Row(labels[i], {ContractDate[i], ContractDateButton[i], Senen[i], new QLabel(QStringLiteral("千円"), p)});
        QLineEdit* field = ContractDate[i];
        connect(ContractDateButton[i], &QToolButton::clicked, this, [this, field] { DateButtonClick(field); });
        CtrlEnterPresses(field, ContractDateButton[i]);
    }
    rw.Row(QStringLiteral("合計："), {Senen[kSenSum], new QLabel(QStringLiteral("千円　（自動計算）"), p)});
    rw.Row(QStringLiteral("工事進行基準当期："), {Senen[kSenCur], new QLabel(QStringLiteral("千円"), p)});
    KM_H_UCHI_SKBN_ComboBox = new QComboBox(p);
    KM_H_UCHI_SKBN_ComboBox->setObjectName("KM_H_UCHI_SKBN_ComboBox");
    KM_H_UCHI_SKBN_ComboBox->addItems({QString(), QStringLiteral("PC"), QStringLiteral("法面処理"), QStringLiteral("鋼橋上部")});
    KM_H_UCHI_SKBN_ComboBox->setFixedWidth(120);
    rw.Row(QStringLiteral("うち："), {KM_H_UCHI_SKBN_ComboBox});
    rw.Row(QStringLiteral("うち請負代金の額："), {Senen[kSenSumUchi], new QLabel(QStringLiteral("千円"), p)});
    rw.Row(QStringLiteral("うち工事進行基準当期："), {Senen[kSenCurUchi], new QLabel(QStringLiteral("千円"), p)});
    rw.Finish();
    return p;
}

QWidget* TMaster_Kouji_InputForm::BuildDocuments() {
    auto* p = new QWidget;
    p->setObjectName("TabSheet6");
    auto* v = BuildHeadedPage(p, Label9, "Label9", OnePointButton("SpeedButton17", QStringLiteral("Resource_4MasterKouji_Doc"), 2));
    auto* g = new QGridLayout;
    g->setVerticalSpacing(3);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("提出書類"), p));
    plButton27 = EntryButton(QStringLiteral("･･･"), "plButton27", p);
    head->addWidget(plButton27);
    head->addSpacing(120);
    head->addWidget(new QLabel(QStringLiteral("提出日"), p));
    head->addStretch(1);
    v->addLayout(head);
    for (int i = 0; i < kKoujiDocCount; ++i) {
        const QString n = QStringLiteral("%1").arg(i + 1, 2, 10, QChar('0'));
        DocPaper[i] = new QComboBox(p);
        DocPaper[i]->setObjectName("DOC_PAPER" + n + "_ComboBox1");
        DocPaper[i]->setEditable(true);
        DocPaper[i]->setInsertPolicy(QComboBox::NoInsert);
        DocPaper[i]->setFixedWidth(220);
        DocDate[i] = makeDate("DOC_DATE" + n + "_MaskEdit", p);
        DocDateButton[i] = EntryButton(QStringLiteral("･･･"), nullptr, p);
        DocDateButton[i]->setObjectName("plButton_" + n);
        DocDateButton[i]->setFocusPolicy(Qt::NoFocus);
        g->addWidget(new QLabel(QString::number(i + 1) + QStringLiteral("."), p), i, 0);
        g->addWidget(DocPaper[i], i, 1);
        g->addWidget(DocDate[i], i, 2);
        g->addWidget(DocDateButton[i], i, 3);
        QLineEdit* field = DocDate[i];
        connect(DocDateButton[i], &QToolButton::clicked, this, [this, field] { DateButtonClick(field); });
        CtrlEnterPresses(field, DocDateButton[i]);
        DocPaper[i]->installEventFilter(this);
    }
    g->setColumnStretch(4, 1);
    v->addLayout(g);
    v->addStretch(1);
    DocListBox = new QListWidget(p);
    DocListBox->setObjectName("DocListBox");
    DocListBox->hide();
    connect(plButton27, &QToolButton::clicked, this, &TMaster_Kouji_InputForm::plButton27Click);
    return p;
}

QWidget* TMaster_Kouji_InputForm::BuildPersons() {
    auto* p = new QWidget;
    p->setObjectName("TabSheet7");
    auto* v = BuildHeadedPage(p, Label10, "Label10", OnePointButton("SpeedButton14", QStringLiteral("Resource_4MasterKouji_Memo"), 1));
    EntryGrid rw(p, v, kRowSpacing);
    KM_MEMO_Memo = makeMemo("KM_MEMO_Memo", p, 560, 70);
    rw.Row(QStringLiteral("工事メモ："), {KM_MEMO_Memo});
    // Tab goes from the job memo to the in-house person: it stands below it.
    WK_SM_NAME_Edit = EntryEdit("WK_SM_NAME_Edit", p, 240);
    plButton12 = EntryButton(QStringLiteral("･･･"), "plButton12", p);
    plButton2 = EntryButton(QStringLiteral("取消"), "plButton2", p);
    rw.Row(QStringLiteral("社内担当者："), {WK_SM_NAME_Edit, plButton12, plButton2});
    KM_ATTENTION_Memo = makeMemo("KM_ATTENTION_Memo", p, 560, 70);
    rw.Row(QStringLiteral("現場注意事項："), {KM_ATTENTION_Memo});
    QLineEdit** names[3] = {&KM_TANTOSYA_NAME_Edit, &KM_TANTOSYA_NAME2_Edit, &KM_TANTOSYA_NAME3_Edit};
    QLineEdit** tels[3] = {&KM_TANTOSYA_TEL_Edit, &KM_TANTOSYA_TEL2_Edit, &KM_TANTOSYA_TEL3_Edit};
    QLineEdit** mails[3] = {&KM_TANTOSYA_MAIL_Edit, &KM_TANTOSYA_MAIL2_Edit, &KM_TANTOSYA_MAIL3_Edit};
    QPlainTextEdit** memos[3] = {&KM_TANTOSYA_Memo, &KM_TANTOSYA_Memo2, &KM_TANTOSYA_Memo3};
    for (int i = 0; i < 3; ++i) {
        const QString s = i == 0 ? QString() : QString::number(i + 1);
        *names[i] = EntryEdit("", p, 200);
        (*names[i])->setObjectName("KM_TANTOSYA_NAME" + s + "_Edit");
        *tels[i] = EntryEdit("", p, 160);
        (*tels[i])->setObjectName("KM_TANTOSYA_TEL" + s + "_Edit");
        *mails[i] = EntryEdit("", p, 260);
        (*mails[i])->setObjectName("KM_TANTOSYA_MAIL" + s + "_Edit");
        *memos[i] = makeMemo("", p, 560, 40);
        (*memos[i])->setObjectName("KM_TANTOSYA_Memo" + s);
        const QString digit[3] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};
        rw.Row(QStringLiteral("現場担当者") + digit[i] + QStringLiteral("："),
               {*names[i], new QLabel(QStringLiteral("TEL"), p), *tels[i], new QLabel(QStringLiteral("メール"), p), *mails[i]});
        rw.Row(QString(), {*memos[i]});
    }
    rw.Finish();
    connect(plButton12, &QToolButton::clicked, this, &TMaster_Kouji_InputForm::plButton12Click);
    connect(plButton2, &QToolButton::clicked, this, &TMaster_Kouji_InputForm::plButton2Click);
    return p;
}

QWidget* TMaster_Kouji_InputForm::BuildUnitPrices() {
    auto* p = new QWidget;
    p->setObjectName("TabSheet2");
    auto* v = new QVBoxLayout(p);
    v->setContentsMargins(0, 0, 0, 0);
    TankaPage = new TTankaPage(TankaPartner::Kouji, p);
    TankaPage->BillingCustomer = [this] { return std::pair<int, QString>{CmID, Wk_CM_NAME_Edit->text()}; };
    TankaPage->StatusHint = [this](const QString& text) { SetStatusText(1, text); };
    auto* amount = new QHBoxLayout;
    amount->setContentsMargins(16, 6, 16, 0);
    KM_KEIYAKU_KINGAKU_Edit = makeAmount("KM_KEIYAKU_KINGAKU_Edit", p);
    KM_KEIYAKU_KINGAKU_Edit->setFixedWidth(140);
    amount->addWidget(new QLabel(QStringLiteral("契約金額（円）"), p));
    amount->addWidget(KM_KEIYAKU_KINGAKU_Edit);
    amount->addStretch(1);
    KM_MEMO_Tanka_Memo = makeMemo("KM_MEMO_Tanka_Memo", p, 400, 60);
    KM_MEMO_Tanka_Memo->hide();
    v->addWidget(TankaPage, 1);
    v->addLayout(amount);
    return p;
}

QWidget* TMaster_Kouji_InputForm::BuildEstimate() {
    auto* p = new QWidget;
    p->setObjectName("TabSheet8");
    auto* v = BuildHeadedPage(p, NameLabel3, "NameLabel3", OnePointButton("SpeedButton15", QStringLiteral("Resource_4MasterKouji_Mitumori"), 1));
    EntryGrid rw(p, v, kRowSpacing);
    KMM_TEISYUTU_YMD_MaskEdit = makeDate("KMM_TEISYUTU_YMD_MaskEdit", p);
    plButton8 = EntryButton(QStringLiteral("･･･"), "plButton8", p);
    rw.Row(QStringLiteral("見積日："), {KMM_TEISYUTU_YMD_MaskEdit, plButton8});
    KMM_GAIBUTANTO_Edit = EntryEdit("KMM_GAIBUTANTO_Edit", p, 240);
    rw.Row(QStringLiteral("見積先担当者："), {KMM_GAIBUTANTO_Edit});
    KMM_SHANAITANTO_SMID_Edit = EntryEdit("KMM_SHANAITANTO_SMID_Edit", p, 240);
    plButton9 = EntryButton(QStringLiteral("･･･"), "plButton9", p);
    plButton5 = EntryButton(QStringLiteral("取消"), "plButton5", p);
    rw.Row(QStringLiteral("社内担当者："), {KMM_SHANAITANTO_SMID_Edit, plButton9, plButton5});
    const char* names[3] = {"KMM_GOUKEI_KINGAKU_Edit", "KMM_ZEI_KINGAKU_Edit", "KMM_MITUMORI_KINGAKU_Edit"};
    const QString labels[3] = {QStringLiteral("合計金額："), QStringLiteral("消費税："), QStringLiteral("見積金額：")};
    for (int i = 0; i < 3; ++i) {
        EstAmount[i] = makeAmount(names[i], p);
        rw.Row(labels[i], {EstAmount[i], new QLabel(QStringLiteral("円"), p)});
        EstAmount[i]->installEventFilter(this);
    }
    KMM_NAIYO_Memo = makeMemo("KMM_NAIYO_Memo", p, 560, 110);
    rw.Row(QStringLiteral("見積内容："), {KMM_NAIYO_Memo});
    KMM_FILE_PATH_Edit = EntryEdit("KMM_FILE_PATH_Edit", p, 460);
    plButton6 = EntryButton(QStringLiteral("･･･"), "plButton6", p);
    rw.Row(QStringLiteral("ファイルのリンク："), {KMM_FILE_PATH_Edit, plButton6});
    plButton7 = EntryButton(QStringLiteral("見積ファイルを参照"), "plButton7", p);
    rw.Row(QString(), {plButton7});
    rw.Finish();
    connect(plButton8, &QToolButton::clicked, this, [this] { DateButtonClick(KMM_TEISYUTU_YMD_MaskEdit); });
    CtrlEnterPresses(KMM_TEISYUTU_YMD_MaskEdit, plButton8);
    connect(plButton9, &QToolButton::clicked, this, &TMaster_Kouji_InputForm::plButton9Click);
    connect(plButton5, &QToolButton::clicked, this, &TMaster_Kouji_InputForm::plButton5Click);
    connect(plButton6, &QToolButton::clicked, this, &TMaster_Kouji_InputForm::plButton6Click);
    connect(plButton7, &QToolButton::clicked, this, &TMaster_Kouji_InputForm::plButton7Click);
    return p;
}

void TMaster_Kouji_InputForm::BindAll() {
    using R = TMaster_Kouji;
    auto date = [](QLineEdit* e, DateTime R::*m) {
        return CustomField<R>(
            e, [e] { e->clear(); }, [e, m](const R& r) { e->setText(dateText(r.*m)); }, {}, {}, kNoCollect);
    };
    // The contract amount, the three additions and their total explain that
    // the total is computed; the amounts of the progress basis do not.
    auto senen = [](QLineEdit* e, Currency R::*m, const QString& caption, bool partOfSum = false) {
        return AmountField<R>(
            e, [e, m](const R& r) { e->setText(YenToSenenText(r.*m)); }, {}, caption, 9, QStringLiteral("D"),
            kNoCollect, partOfSum ? QStringLiteral("契約金額 合計は自動計算されます。") : QString());
    };
    std::vector<FieldBinding> f{
        EditField(KM_CODE_Edit, &R::KM_CODE, QStringLiteral("工事コード："), 6, "C", kNoTabStop | kNoCollect),
        EditField(KM_NAME_Edit, &R::KM_NAME, QStringLiteral("工事名："), 40, "H", kRequiredField),
        EditField(KM_KANA_Edit, &R::KM_KANA, QStringLiteral("カナ名(半角)："), 20, "S", kRequiredField,
                  QStringLiteral(" 半角ｶﾅ入力です。")),
        EditField(KM_H_NAME_Edit, &R::KM_H_NAME, QStringLiteral("工事名(略)："), 40, "H"),
        EditField(KM_ORDER_NAME_Edit, &R::KM_ORDER_NAME, QStringLiteral("発注者(注文者)："), 30, "H"),
        EditField(KM_H_ORDER_NAME_Edit, &R::KM_H_ORDER_NAME, QStringLiteral("注文者(略)："), 30, "H"),
        EditField(KM_MOTOUKE_NAME_Edit, &R::KM_MOTOUKE_NAME, QStringLiteral("元請会社："), 30, "H"),
        EditField(KM_SEKOUSYA_NAME_Edit, &R::KM_SEKOUSYA_NAME, QStringLiteral("施工者："), 50, "H"),
        date(KM_JUTAKU_YMD_MaskEdit, &R::KM_JUTAKU_YMD),
        ComboTextField(KM_H_KENCHIKU_ComboBox, &R::KM_H_KENCHIKU, {}, QStringLiteral("建築工事の種類："), 30, "H"),
        EditField(KM_H_KEN_GENBA_Edit, &R::KM_H_KEN_GENBA, QStringLiteral("現場のある都道府県："), 30, "H"),
        EditField(KM_H_SHI_GENBA_Edit, &R::KM_H_SHI_GENBA, QStringLiteral("現場のある市区町村："), 30, "H"),
        // The site's address before the office's: the office fax ends the
        // basic page (Tab there returns to the name).
        EditField(KM_POSTNO_GENBA_Edit, &R::KM_POSTNO_GENBA, QStringLiteral("現場郵便番号："), 10, "C"),
        EditField(KM_ADS1_GENBA_Edit, &R::KM_ADS1_GENBA, QStringLiteral("現場住所上段："), 22, "H"),
        EditField(KM_ADS2_GENBA_Edit, &R::KM_ADS2_GENBA, QStringLiteral("現場住所下段："), 22, "H"),
        EditField(KM_TEL_GENBA_Edit, &R::KM_TEL_GENBA, QStringLiteral("現場TEL："), 30, "C"),
        EditField(KM_FAX_GENBA_Edit, &R::KM_FAX_GENBA, QStringLiteral("現場FAX："), 30, "C"),
        EditField(KM_POSTNO_Edit, &R::KM_POSTNO, QStringLiteral("事務所郵便番号："), 10, "C"),
        EditField(KM_ADS1_Edit, &R::KM_ADS1, QStringLiteral("事務所住所上段："), 22, "H"),
        EditField(KM_ADS2_Edit, &R::KM_ADS2, QStringLiteral("事務所住所下段："), 22, "H"),
        EditField(KM_TEL_Edit, &R::KM_TEL, QStringLiteral("事務所TEL："), 30, "C"),
        EditField(KM_FAX_Edit, &R::KM_FAX, QStringLiteral("事務所FAX："), 30, "C"),
        EditField(KM_MAIL_Edit, &R::KM_MAIL, QString(), 0, QString(), kNoTabStop | kNoHintFilter),
        EditField(KM_H_GIJYUTSUSHA_NAME_Edit, &R::KM_H_GIJYUTSUSHA_NAME, QStringLiteral("配置技術者氏名："), 30, "H"),
        EditField(KM_H_SCALE_Edit, &R::KM_H_SCALE, QStringLiteral("工法・規模："), 70, "H"),
        EditField(KM_H_GYOMU_Edit, &R::KM_H_GYOMU, QStringLiteral("業務内容・担当業務："), 70, "H"),
        date(ContractDate[0], &R::KM_H_KEIYAKU_YMD),
        senen(Senen[kSenKeiyaku], &R::KM_H_KEIYAKU_KINGAKU, QStringLiteral("契約金額："), true),
        date(ContractDate[1], &R::KM_H_TSUIKA_YMD1),
        senen(Senen[kSenTsuika1], &R::KM_H_TSUIKA_KINGAKU1, QStringLiteral("追加金額1："), true),
        date(ContractDate[2], &R::KM_H_TSUIKA_YMD2),
        senen(Senen[kSenTsuika2], &R::KM_H_TSUIKA_KINGAKU2, QStringLiteral("追加金額2："), true),
        date(ContractDate[3], &R::KM_H_TSUIKA_YMD3),
        senen(Senen[kSenTsuika3], &R::KM_H_TSUIKA_KINGAKU3, QStringLiteral("追加金額3："), true),
        senen(Senen[kSenSum], &R::KM_H_SUM_KEIYAKU_KINGAKU, QStringLiteral("契約金額合計："), true),
        senen(Senen[kSenCur], &R::KM_H_CUR_KEIYAKU_KINGAKU, QStringLiteral("工事進行基準当期：")),
        senen(Senen[kSenSumUchi], &R::KM_H_SUM_KEIYAKU_KINGAKU_UCHI, QStringLiteral("うち請負代金の額：")),
        senen(Senen[kSenCurUchi], &R::KM_H_CUR_KEIYAKU_KINGAKU_UCHI, QStringLiteral("うち工事進行基準当期：")),
        MemoField(KM_MEMO_Memo, &R::KM_MEMO, QStringLiteral("工事メモ：")),
        MemoField(KM_ATTENTION_Memo, &R::KM_ATTENTION, QStringLiteral("現場注意事項：")),
        EditField(KM_TANTOSYA_NAME_Edit, &R::KM_TANTOSYA_NAME, QStringLiteral("現場担当者1："), 30, "H"),
        EditField(KM_TANTOSYA_TEL_Edit, &R::KM_TANTOSYA_TEL, QStringLiteral("現場担当者1TEL："), 30, "C"),
        EditField(KM_TANTOSYA_MAIL_Edit, &R::KM_TANTOSYA_MAIL, QStringLiteral("現場担当者1メールアドレス："), 100, "C"),
        MemoField(KM_TANTOSYA_Memo, &R::KM_TANTOSYA_MEMO, QStringLiteral("現場担当者1メモ：")),
        EditField(KM_TANTOSYA_NAME2_Edit, &R::KM_TANTOSYA_NAME2, QStringLiteral("現場担当者2："), 30, "H"),
        EditField(KM_TANTOSYA_TEL2_Edit, &R::KM_TANTOSYA_TEL2, QStringLiteral("現場担当者2TEL："), 30, "C"),
        EditField(KM_TANTOSYA_MAIL2_Edit, &R::KM_TANTOSYA_MAIL2, QStringLiteral("現場担当者2メールアドレス："), 100, "C"),
        MemoField(KM_TANTOSYA_Memo2, &R::KM_TANTOSYA_MEMO2, QStringLiteral("現場担当者2メモ：")),
        EditField(KM_TANTOSYA_NAME3_Edit, &R::KM_TANTOSYA_NAME3, QStringLiteral("現場担当者3："), 30, "H"),
        EditField(KM_TANTOSYA_TEL3_Edit, &R::KM_TANTOSYA_TEL3, QStringLiteral("現場担当者3TEL："), 30, "C"),
        EditField(KM_TANTOSYA_MAIL3_Edit, &R::KM_TANTOSYA_MAIL3, QStringLiteral("現場担当者3メールアドレス："), 100, "C"),
        MemoField(KM_TANTOSYA_Memo3, &R::KM_TANTOSYA_MEMO3, QStringLiteral("現場担当者3メモ：")),
        AmountField<R>(
            KM_KEIYAKU_KINGAKU_Edit,
            [this](const R& r) {
                KM_KEIYAKU_KINGAKU_Edit->setText(r.KM_KEIYAKU_KINGAKU.isZero() ? QString() : amountText(r.KM_KEIYAKU_KINGAKU));
            },
            {}, QStringLiteral("契約金額：数値"), 10, QStringLiteral("D"), kNoTabStop | kNoCollect),
        MemoField(KM_MEMO_Tanka_Memo, &R::KM_MEMO_TANKA, QStringLiteral("単価メモ："), kNoTabStop),
    };
    BindFields(std::move(f));
    DescribeRecord({QStringLiteral("工事台帳の新規登録"), QStringLiteral("工事台帳の編集"),
                    QStringLiteral("工事台帳の参照"), kHAI_Kouji, CheckExsist_KM},
                   PKM_ID);
    // What the contract dates ask for (status panel 1).
    const QString dateAsks[4] = {QStringLiteral("契約日を入力してください。"), QStringLiteral("追加日(1)を入力してください。"),
                                 QStringLiteral("追加日(2)を入力してください。"), QStringLiteral("追加日(3)を入力してください。")};
    for (int i = 0; i < 4; ++i) InstallFieldHint(ContractDate[i], dateAsks[i]);
    for (QLineEdit* e : {KM_CODE_Edit, Wk_CM_NAME_Edit, WK_SM_NAME_Edit, KMM_SHANAITANTO_SMID_Edit}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
    }
    for (QLineEdit* e : Senen) e->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{KM_NAME_Edit, KM_ORDER_NAME_Edit, DocDate[14], KM_MEMO_Memo,
                                                       KM_H_KENCHIKU_ComboBox, KMM_FILE_PATH_Edit})
        w->installEventFilter(this);
    InstallKanaField(KM_KANA_Edit, KM_NAME_Edit, 20);
    // The customer picker (the customer is required), the JV box and the
    // three choices come where they stand on the page.
    TabAfter(KM_H_NAME_Edit, {CM_plButton});
    TabAfter(KM_SEKOUSYA_NAME_Edit, {KM_H_JV_SKBN_CheckBox});
    TabAfter(KM_JUTAKU_YMD_MaskEdit, {KM_KANMIN_SKBN_RadioButton1, KM_KANMIN_SKBN_RadioButton2, KM_H_SUB_SKBN_RadioButton1,
                                      KM_H_SUB_SKBN_RadioButton2, KM_H_SUB_SKBN_RadioButton3, KM_H_ZEI_SKBN_RadioButton1,
                                      KM_H_ZEI_SKBN_RadioButton2});
    // The details: the dates, the technician with the kind, the work.
    TabAfter(YmYear[0], {YmMonth[0], YmYear[1], YmMonth[1], YmYear[2], YmMonth[2], KM_H_GIJYUTSUSHA_NAME_Edit,
                         KM_H_GIJYUTSUSHA_SKBN_RadioButton1, KM_H_GIJYUTSUSHA_SKBN_RadioButton2, KM_H_SCALE_Edit,
                         KM_H_GYOMU_Edit});
    // The contract amounts: the うち box between the amounts it heads.
    TabAfter(Senen[kSenCur], {KM_H_UCHI_SKBN_ComboBox, Senen[kSenSumUchi], Senen[kSenCurUchi]});
    // The persons: the in-house person's buttons after the job memo, then the page downwards.
    TabAfter(KM_MEMO_Memo, {plButton12, plButton2, KM_ATTENTION_Memo, KM_TANTOSYA_NAME_Edit});
    // Tab at the end of a page returns to its first field.
    InstallTabTo(KM_TANTOSYA_Memo3, KM_MEMO_Memo);
    InstallTabTo(KM_FAX_Edit, KM_NAME_Edit);
    InstallTabTo(KM_H_GYOMU_Edit, YmYear[0]);
    InstallTabTo(Senen[kSenCurUchi], ContractDate[0]);
    InstallTabTo(plButton7, KMM_TEISYUTU_YMD_MaskEdit);
    // The estimate page's fields set up like the others.
    SetupMaskEditField(QStringLiteral("見積日："), KMM_TEISYUTU_YMD_MaskEdit, 10, "D");
    SetupEditField(QStringLiteral("見積先担当者："), KMM_GAIBUTANTO_Edit, 30, "H");
    SetupAmountField(QStringLiteral("合計金額：数値"), EstAmount[0], 9, "D");
    SetupAmountField(QStringLiteral("消費税：数値"), EstAmount[1], 9, "D");
    SetupAmountField(QStringLiteral("見積金額：数値"), EstAmount[2], 9, "D");
    SetupEditField(QStringLiteral("ファイルのリンク："), KMM_FILE_PATH_Edit, 100, "C");
    for (QComboBox* c : DocPaper) SetupComboField(QStringLiteral("提出書類："), c, 10, "H");
    for (QLineEdit* e : {KMM_TEISYUTU_YMD_MaskEdit, KMM_GAIBUTANTO_Edit}) InstallFieldHint(e);
    for (QLineEdit* e : EstAmount) InstallFieldHint(e, QStringLiteral("消費税、見積金額の自動計算は行いません。"));
    SetupMemoField(QStringLiteral("見積内容：桁数無制限"), KMM_NAIYO_Memo);
    InstallFieldHint(KMM_NAIYO_Memo);
    for (QLineEdit* e : DocDate) InstallFieldHint(e);
    // The document names colour and explain themselves as the other fields,
    // also while the typed text's own edit has the keys.
    for (QComboBox* c : DocPaper) {
        InstallFieldHint(c);
        if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
    }
    InstallFieldHint(KMM_FILE_PATH_Edit, QStringLiteral("作成してある見積書をリンクしてください。(Word,Exce,PDF 等)"));
}

// ---- activation ----------------------------------------------------------------------------

void TMaster_Kouji_InputForm::Prepare(const QString& Pupdmode, int id, int pPageID, int pSetCm) {
    Mode = EntryModeFromLetter(Pupdmode);
    PKM_ID = id;
    PageID = pPageID;
    SetCm = pSetCm;
    CmID = 0;
    SmID = 0;
    state_ = KoujiSaveState{};
    state_.id = id;
    state_.stored = Mode == EntryMode::Update || Mode == EntryMode::View;
}

void TMaster_Kouji_InputForm::Main(const QString& Pupdmode, int id, int pPageID, int pSetCm) {
    Prepare(Pupdmode, id, pPageID, pSetCm);
    exec();
}

void TMaster_Kouji_InputForm::setVisible(bool visible) {
    // Opened on the documents page, the side menu goes and the form narrows
    // by the menu's width before the window exists: a window resized while
    // it is being shown is placed by its inside instead of its frame (under a
    // window manager it lands a title bar higher than the other forms). The
    // layout is settled at once, or the minimum width that still counts the
    // menu would hold the narrowing back.
    if (visible && !isVisible() && !sideShownOnce_ && PageID == 3 && Panel40->isVisibleTo(this)) {
        const int menu = Panel40->width();
        Panel40->hide();
        if (layout()) layout()->activate();
        resize(width() - menu, height());
    }
    TEntryFormBase::setVisible(visible);
}

void TMaster_Kouji_InputForm::showEvent(QShowEvent* e) {
    TEntryFormBase::showEvent(e);
    if (sideShownOnce_) return;
    sideShownOnce_ = true;
    if (PageID == 2) SpeedButton9->click();
    if (PageID == 3) {
        ShowSubPage(3);
        if (!IsFormReadOnly()) {
            // Its hint shows at once, before the window is active.
            if (DocPaper[0]->isEnabled()) FocusFirstField(DocPaper[0]);
            else FocusFirstField(DocDate[0]);
        }
    }
}

void TMaster_Kouji_InputForm::FormFieldClear() {
    ClearFields();
    loaded_ = TMaster_Kouji{};
    Wk_CM_NAME_Edit->clear();
    WK_SM_NAME_Edit->clear();
    for (QRadioButton* b : {KM_H_ZEI_SKBN_RadioButton1, KM_H_ZEI_SKBN_RadioButton2, KM_H_SUB_SKBN_RadioButton1,
                            KM_H_SUB_SKBN_RadioButton2, KM_H_SUB_SKBN_RadioButton3, KM_KANMIN_SKBN_RadioButton1,
                            KM_KANMIN_SKBN_RadioButton2, KM_H_GIJYUTSUSHA_SKBN_RadioButton1,
                            KM_H_GIJYUTSUSHA_SKBN_RadioButton2}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    KM_H_JV_SKBN_CheckBox->setChecked(false);
    KM_KEIZOKU_IKBN_ComboBox->setCurrentIndex(0);
    KM_H_UCHI_SKBN_ComboBox->setCurrentIndex(0);
    KM_NENDO_ComboBox->clear();
    // Years from this year down to the company's registration year.
    const QStringList years = YearListGet(dtSystem_Info.SI_INSERT_YMD, DateTime::today());
    for (int i = 0; i < kYmCount; ++i) {
        if (Mode != EntryMode::Update || YmYear[i]->count() == 0) {
            YmYear[i]->clear();
            YmYear[i]->addItems(years);
        }
        YmYear[i]->setCurrentIndex(-1);
        YmYear[i]->setEditText(QString());
        YmMonth[i]->setCurrentIndex(-1);
        YmMonth[i]->setEditText(QString());
    }
    for (int i = 0; i < kKoujiDocCount; ++i) {
        DocPaper[i]->clear();
        DocPaper[i]->setEditText(QString());
        DocDate[i]->clear();
    }
    estLoaded_ = false;
    KMM_TEISYUTU_YMD_MaskEdit->clear();
    KMM_GAIBUTANTO_Edit->clear();
    KMM_SHANAITANTO_SMID_Edit->clear();
    for (QLineEdit* e : EstAmount) e->clear();
    KMM_NAIYO_Memo->clear();
    KMM_FILE_PATH_Edit->clear();
    EstSmID = 0;
    TankaPage->Reset();
    SalesPage->Reset();
    InvoicePage->Reset();
    SpeedButton3->setEnabled(true);
    SpeedButton16->setEnabled(true);
    ShowPage(0);
    ShowSubPage(0);
    CM_plButton->setEnabled(true);

    if (Mode != EntryMode::Update && Mode != EntryMode::View) {
        DocListBox->clear();
        ListLoad_ListBox(kList_Documents.id, DocListBox);
        ListLoad_ListBox(kList_BuildingWork.id, KenchikuListBox);
        SpeedButton3->setEnabled(false);
        SpeedButton16->setEnabled(false);
    } else if (Mode == EntryMode::Update) {
        ListLoad_ListBox(kList_Documents.id, DocListBox);
        ListLoad_ListBox(kList_BuildingWork.id, KenchikuListBox);
    }
    if (Mode == EntryMode::Insert) {
        // Defaults of a new job.
        KM_CODE_Edit->setText(kNewEntry);
        KM_JUTAKU_YMD_MaskEdit->setText(dateText(DateTime::today()));
        const int nendo = NENDO_GET(DateTime::today());
        KM_NENDO_ComboBox->addItems({QString::number(nendo), QString::number(nendo - 1)});
        KM_NENDO_ComboBox->setCurrentIndex(0);
        KM_KEIZOKU_IKBN_ComboBox->setCurrentIndex(1);
        KM_H_ZEI_SKBN_RadioButton1->setChecked(true);
        KM_H_SUB_SKBN_RadioButton1->setChecked(true);
        KM_KANMIN_SKBN_RadioButton2->setChecked(true);
        KM_H_GIJYUTSUSHA_SKBN_RadioButton1->setChecked(true);
        PresetDocuments();
        if (SetCm > 0) {
            CmID = SetCm;
            QString name;
            NameGet(QStringLiteral("Master_Cust"), SetCm, name);
            Wk_CM_NAME_Edit->setText(name);
            KM_SEKOUSYA_NAME_Edit->setText(name);
            CM_plButton->setEnabled(false);
        }
        SetNameLabels(kNewEntry);
    }
}

void TMaster_Kouji_InputForm::PresetDocuments() {
    for (int i = 0; i < kKoujiDocCount; ++i)
        DocPaper[i]->setEditText(i < DocListBox->count() ? DocListBox->item(i)->text() : QString());
}

bool TMaster_Kouji_InputForm::FormDataLoad() {
    try {
        if (!DataGet_KM(PKM_ID)) return false;
    } catch (const std::exception&) {
        return false;
    }
    const TMaster_Kouji d = dtMaster_Kouji;
    loaded_ = d;
    LoadFields(d);
    CmID = 0;
    Wk_CM_NAME_Edit->clear();
    if (DataGet_CM(d.KM_CMID)) {
        CmID = dtMaster_Cust.CM_ID;
        Wk_CM_NAME_Edit->setText(dtMaster_Cust.CM_NAME);
    }
    SmID = 0;
    WK_SM_NAME_Edit->clear();
    if (d.KM_SHANAITANTO_SMID > 0 && CheckExsist_SM(d.KM_SHANAITANTO_SMID)) {
        QString name;
        NameGet(QStringLiteral("Master_Supplier"), d.KM_SHANAITANTO_SMID, name);
        SmID = d.KM_SHANAITANTO_SMID;
        WK_SM_NAME_Edit->setText(name);
    }
    KM_KEIZOKU_IKBN_ComboBox->setCurrentIndex(d.KM_KEIZOKU_IKBN == 1 ? 1 : 0);
    KM_NENDO_ComboBox->setEditText(QString::number(d.KM_NENDO));
    KM_H_UCHI_SKBN_ComboBox->setCurrentText(d.KM_H_UCHI_SKBN);
    (d.KM_KANMIN_SKBN == QStringLiteral("官庁") ? KM_KANMIN_SKBN_RadioButton1 : KM_KANMIN_SKBN_RadioButton2)->setChecked(true);
    (d.KM_H_ZEI_SKBN == QStringLiteral("税込") ? KM_H_ZEI_SKBN_RadioButton1 : KM_H_ZEI_SKBN_RadioButton2)->setChecked(true);
    if (d.KM_H_SUB_SKBN == QStringLiteral("元請")) KM_H_SUB_SKBN_RadioButton1->setChecked(true);
    else if (d.KM_H_SUB_SKBN == QStringLiteral("下請")) KM_H_SUB_SKBN_RadioButton2->setChecked(true);
    else KM_H_SUB_SKBN_RadioButton3->setChecked(true);
    (d.KM_H_GIJYUTSUSHA_SKBN == QStringLiteral("主任技術者") ? KM_H_GIJYUTSUSHA_SKBN_RadioButton1
                                                             : KM_H_GIJYUTSUSHA_SKBN_RadioButton2)->setChecked(true);
    KM_H_JV_SKBN_CheckBox->setChecked(d.KM_H_JV_SKBN == 1);
    const QString yms[kYmCount] = {d.KM_H_CHAKOU_YM, d.KM_H_KANSEI_YOTEI_YM, d.KM_H_KANSEI_YM};
    for (int i = 0; i < kYmCount; ++i) {
        YmYear[i]->setEditText(yms[i].left(4));
        YmMonth[i]->setEditText(yms[i].mid(4, 2));
    }
    LoadDocuments(Mode == EntryMode::Copy);
    SetNameLabels(d.KM_NAME);
    return true;
}

void TMaster_Kouji_InputForm::LoadDocuments(bool copy) {
    TMaster_Kouji_Document doc;
    const bool found = DataGet_KMD(PKM_ID, doc);
    if (!copy) state_.docRowExists = found;
    for (int i = 0; i < kKoujiDocCount; ++i) {
        DocPaper[i]->setEditText(found ? doc.KMD_PAPER[i] : QString());
        DocDate[i]->setText(found && !copy ? dateText(doc.KMD_DATE[i]) : QString());
    }
}

void TMaster_Kouji_InputForm::FormCopyPrepare() {
    KM_CODE_Edit->setText(kNewEntry);
    KM_MEMO_Tanka_Memo->clear();
    KM_KEIYAKU_KINGAKU_Edit->clear();
    const int source = PKM_ID;
    PKM_ID = 0;
    state_ = KoujiSaveState{};
    SpeedButton3->setEnabled(false);
    SpeedButton16->setEnabled(false);
    SetNameLabels(kNewEntry);
    // The copy takes the source's prices: built now, saved for the new job.
    try {
        TankaPage->Start(0, source);
    } catch (const std::exception&) {
        TankaPage->Reset();
    }
}

void TMaster_Kouji_InputForm::SetNameLabels(const QString& text) {
    const QString t = text == kNewEntry ? QStringLiteral("◆ ") + kNewEntry : QStringLiteral("◆ ") + text;
    for (QLabel* l : {Label2, Label3, Label9, Label10, Label11, NameLabel3}) l->setText(t);
}

// ---- pages -------------------------------------------------------------------------------

void TMaster_Kouji_InputForm::ShowPage(int page) {
    PageControl1->setCurrentIndex(page);
    QPushButton* b[5] = {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton9, SpeedButton16};
    for (int i = 0; i < 5; ++i) {
        const bool on = i == page;
        b[i]->setText((on ? QStringLiteral("■") : QStringLiteral("□")) + kPageText[i]);
        b[i]->setStyleSheet(on ? QStringLiteral("color: red; font-weight: bold;") : QString());
    }
    for (QPushButton* s : {plButton23, plButton24, plButton20, plButton25, plButton26}) s->setEnabled(page == 0);
}

void TMaster_Kouji_InputForm::ShowSubPage(int sub) {
    PageControl2->setCurrentIndex(sub);
    QPushButton* b[5] = {plButton23, plButton24, plButton20, plButton25, plButton26};
    // The chosen one is bold red while it can be clicked; off the job
    // information page all five are disabled and look it, the chosen one
    // too, and it is marked again once that page is shown again.
    for (int i = 0; i < 5; ++i)
        b[i]->setStyleSheet(QStringLiteral("QPushButton { padding-left: 22px; }") +
                            (i == sub ? QStringLiteral("QPushButton:enabled { color: red; font-weight: bold; }")
                                      : QString()));
    if (!isVisible() || IsFormReadOnly()) return;
    switch (sub) {
    case 0: KM_NAME_Edit->setFocus(); break;
    case 1: YmYear[0]->setFocus(); break;
    case 2: ContractDate[0]->setFocus(); break;
    case 3: if (DocPaper[0]->isEnabled()) DocPaper[0]->setFocus(); else DocDate[0]->setFocus(); break;
    case 4: if (plButton12->isEnabled()) plButton12->setFocus(); else WK_SM_NAME_Edit->setFocus(); break;
    }
}

int TMaster_Kouji_InputForm::CurrentPage() const { return PageControl1->currentIndex(); }
int TMaster_Kouji_InputForm::CurrentSubPage() const { return PageControl2->currentIndex(); }

void TMaster_Kouji_InputForm::LoadEstimatePage() {
    estLoaded_ = true;
    state_.estRowExists = false;
    EstSmID = 0;
    KMM_TEISYUTU_YMD_MaskEdit->clear();
    KMM_GAIBUTANTO_Edit->clear();
    KMM_SHANAITANTO_SMID_Edit->clear();
    KMM_FILE_PATH_Edit->clear();
    KMM_NAIYO_Memo->clear();
    for (QLineEdit* e : EstAmount) e->setText(QStringLiteral("0"));
    if (PKM_ID <= 0 || !DataGet_KMM(PKM_ID, 1)) return;
    const TMaster_Kouji_Mitumori& m = dtMaster_Kouji_Mitumori;
    KMM_TEISYUTU_YMD_MaskEdit->setText(dateText(m.KMM_TEISYUTU_YMD));
    KMM_GAIBUTANTO_Edit->setText(m.KMM_GAIBUTANTO);
    if (m.KMM_SHANAITANTO_SMID > 0 && CheckExsist_SM(m.KMM_SHANAITANTO_SMID)) {
        QString name;
        NameGet(QStringLiteral("Master_Supplier"), m.KMM_SHANAITANTO_SMID, name);
        KMM_SHANAITANTO_SMID_Edit->setText(name);
        EstSmID = m.KMM_SHANAITANTO_SMID;
    }
    EstAmount[0]->setText(amountText(m.KMM_GOUKEI_KINGAKU));
    EstAmount[1]->setText(amountText(m.KMM_ZEI_KINGAKU));
    EstAmount[2]->setText(amountText(m.KMM_MITUMORI_KINGAKU));
    KMM_NAIYO_Memo->setPlainText(m.KMM_NAIYO);
    KMM_FILE_PATH_Edit->setText(m.KMM_FILE_PATH);
    state_.estRowExists = true;
}

// ---- buttons -------------------------------------------------------------------------------

void TMaster_Kouji_InputForm::CM_plButtonClick() {
    QDialog* d = Picker(QStringLiteral("Cust"), MainWindowOf(this));
    if (!d) return;
    Kensaku_CM_OK = false;
    d->exec();
    if (!Kensaku_CM_OK) return;
    CmID = dtMaster_Cust.CM_ID;
    Wk_CM_NAME_Edit->setText(dtMaster_Cust.CM_NAME);
    if (KM_SEKOUSYA_NAME_Edit->text().isEmpty()) KM_SEKOUSYA_NAME_Edit->setText(dtMaster_Cust.CM_NAME);
}

namespace {
// The worker picker in mode "only": the worker taken, or false.
bool PickWorker(int& id, QString& name) {
    auto* picker = dynamic_cast<TMaster_Supplier_KensakuForm*>(Picker(QString::fromLatin1(kPickerSupplier)));
    if (!picker) return false;
    Kensaku_SM_OK = false;
    picker->Main(QStringLiteral("only"));
    if (!Kensaku_SM_OK) return false;
    id = dtMaster_Supplier.SM_ID;
    name = dtMaster_Supplier.SM_NAME;
    return true;
}
}  // namespace

void TMaster_Kouji_InputForm::plButton12Click() {
    int id = 0;
    QString name;
    if (!PickWorker(id, name)) return;
    SmID = id;
    WK_SM_NAME_Edit->setText(name);
}

void TMaster_Kouji_InputForm::plButton2Click() {
    SmID = 0;
    WK_SM_NAME_Edit->clear();
}

void TMaster_Kouji_InputForm::plButton9Click() {
    int id = 0;
    QString name;
    if (!PickWorker(id, name)) return;
    EstSmID = id;
    KMM_SHANAITANTO_SMID_Edit->setText(name);
}

void TMaster_Kouji_InputForm::PrintKoujiLedger() {
    ShowPrintPreviewGuarded(this, KoujiDaichouRequest(KM_CODE_Edit->text(), KM_JUTAKU_YMD_MaskEdit->text(),
                                                      WK_SM_NAME_Edit->text(),
                                                      CaptureGridRows(InvoicePage->StringGrid7)));
}

void TMaster_Kouji_InputForm::plButton5Click() {
    EstSmID = 0;
    KMM_SHANAITANTO_SMID_Edit->clear();
}

void TMaster_Kouji_InputForm::DateButtonClick(QLineEdit* field) {
    DateTime start = KoujiDateOf(field->text()).value_or(DateTime());
    DateTime chosen;
    (new TY_DateGetForm(this))->DateGet(start, chosen);
    if (!chosen.isEmpty()) field->setText(dateText(chosen));
}

void TMaster_Kouji_InputForm::plButton22Click() {
    KM_POSTNO_GENBA_Edit->setText(KM_POSTNO_Edit->text());
    KM_ADS1_GENBA_Edit->setText(KM_ADS1_Edit->text());
    KM_ADS2_GENBA_Edit->setText(KM_ADS2_Edit->text());
    KM_TEL_GENBA_Edit->setText(KM_TEL_Edit->text());
    KM_FAX_GENBA_Edit->setText(KM_FAX_Edit->text());
}

void TMaster_Kouji_InputForm::Kenchiku_plButtonClick() {
    auto* ed = new TY_TextFileEditor_ForTABLEForm(this);
    Y_TextFileEditor_ForTABLEForm = ed;
    ed->Main(kList_BuildingWork.id, QString::fromUtf8(kList_BuildingWork.keta), QString::fromUtf8(kList_BuildingWork.title));
    ListLoad_ListBox(kList_BuildingWork.id, KenchikuListBox);
}

void TMaster_Kouji_InputForm::plButton27Click() {
    auto* ed = new TY_TextFileEditor_ForTABLEForm(this);
    Y_TextFileEditor_ForTABLEForm = ed;
    ed->Main(kList_Documents.id, QString::fromUtf8(kList_Documents.keta), QString::fromUtf8(kList_Documents.title));
    ListLoad_ListBox(kList_Documents.id, DocListBox);
}

void TMaster_Kouji_InputForm::plButton6Click() {
    QString path = fileChooser() ? fileChooser()() : QFileDialog::getOpenFileName(this);
    if (!path.isEmpty()) KMM_FILE_PATH_Edit->setText(QDir::toNativeSeparators(path));
}

void TMaster_Kouji_InputForm::plButton7Click() {
    const QString path = KMM_FILE_PATH_Edit->text().trimmed();
    if (path.isEmpty()) {
        ShowMsgBox(QStringLiteral("見積書ファイルをリンクしてください。"));
        FocusField(KMM_FILE_PATH_Edit);
        return;
    }
    // Only an existing regular file is handed to the desktop, after asking.
    const QFileInfo fi(QDir::fromNativeSeparators(path));
    if (!fi.exists() || !fi.isFile()) {
        ShowMsgBox(QStringLiteral("見積書ファイルが見つかりません。\r\n") + path);
        return;
    }
    if (!AskYesNo(QStringLiteral("見積書ファイルを開きますか？\r\n") + fi.absoluteFilePath())) return;
    const QString file = fi.absoluteFilePath();
    ShellOpen(QUrl::fromLocalFile(file).toString(),
              [file] { ShowMsgBox(QStringLiteral("見積書ファイルを開けませんでした。\r\n") + file); });
}

void TMaster_Kouji_InputForm::SenenSumRecalc() {
    Currency sum;
    for (int i : {kSenKeiyaku, kSenTsuika1, kSenTsuika2, kSenTsuika3}) {
        const QString t = RemoveAll(Senen[i]->text(), QStringLiteral(","));
        if (!t.trimmed().isEmpty()) sum += SafeStrToCurr(t, Currency());
    }
    Senen[kSenSum]->setText(sum.isZero() ? QString() : amountText(sum));
}

// ---- save --------------------------------------------------------------------------------

KoujiInput TMaster_Kouji_InputForm::FieldsGet() const {
    KoujiInput in;
    in.rec = loaded_;
    CollectFields(in.rec);
    TMaster_Kouji& r = in.rec;
    r.KM_CMID = CmID;
    r.KM_SHANAITANTO_SMID = SmID;
    r.KM_NENDO = SafeStrToInt(KM_NENDO_ComboBox->currentText(), 0);
    r.KM_KEIZOKU_IKBN = std::max(0, KM_KEIZOKU_IKBN_ComboBox->currentIndex());
    r.KM_H_UCHI_SKBN = KM_H_UCHI_SKBN_ComboBox->currentText();
    r.KM_KANMIN_SKBN = KM_KANMIN_SKBN_RadioButton1->isChecked() ? QStringLiteral("官庁") : QStringLiteral("民間");
    r.KM_H_ZEI_SKBN = KM_H_ZEI_SKBN_RadioButton1->isChecked() ? QStringLiteral("税込") : QStringLiteral("税抜");
    r.KM_H_SUB_SKBN = KM_H_SUB_SKBN_RadioButton1->isChecked()   ? QStringLiteral("元請")
                      : KM_H_SUB_SKBN_RadioButton2->isChecked() ? QStringLiteral("下請")
                                                                : QStringLiteral("応援");
    r.KM_H_GIJYUTSUSHA_SKBN =
        KM_H_GIJYUTSUSHA_SKBN_RadioButton1->isChecked() ? QStringLiteral("主任技術者") : QStringLiteral("監理技術者");
    r.KM_H_JV_SKBN = KM_H_JV_SKBN_CheckBox->isChecked() ? 1 : 0;
    in.cmName = Wk_CM_NAME_Edit->text();
    in.dates = {KM_JUTAKU_YMD_MaskEdit->text(), ContractDate[0]->text(), ContractDate[1]->text(),
                ContractDate[2]->text(), ContractDate[3]->text()};
    in.keiyakuYen = KM_KEIYAKU_KINGAKU_Edit->text();
    for (int i = 0; i < kSenCount; ++i) in.senen[i] = Senen[i]->text();
    for (int i = 0; i < kYmCount; ++i) {
        in.ymYear[i] = YmYear[i]->currentText();
        in.ymMonth[i] = YmMonth[i]->currentText();
    }
    for (int i = 0; i < kKoujiDocCount; ++i) {
        in.docNames[i] = DocPaper[i]->currentText();
        in.docDates[i] = DocDate[i]->text();
    }
    in.estimateLoaded = estLoaded_;
    in.est.KMM_GAIBUTANTO = KMM_GAIBUTANTO_Edit->text();
    in.est.KMM_SHANAITANTO_SMID = EstSmID;
    in.est.KMM_NAIYO = StoredMemoText(KMM_NAIYO_Memo);
    in.est.KMM_FILE_PATH = KMM_FILE_PATH_Edit->text();
    in.estDate = KMM_TEISYUTU_YMD_MaskEdit->text();
    for (int i = 0; i < 3; ++i) in.estAmounts[i] = EstAmount[i]->text();
    return in;
}

void TMaster_Kouji_InputForm::FocusCheck(const KoujiCheckResult& c) {
    auto at = [&](int page, int sub, QWidget* w) {
        ShowPage(page);
        if (sub >= 0) ShowSubPage(sub);
        if (w) FocusField(w);
    };
    switch (c.field) {
    case KoujiField::Name: at(0, 0, KM_NAME_Edit); break;
    case KoujiField::Kana: at(0, 0, KM_KANA_Edit); break;
    case KoujiField::Customer: at(0, 0, CM_plButton); break;
    case KoujiField::Shanai: at(0, 4, plButton12); break;
    case KoujiField::EstShanai: at(3, -1, plButton9); break;
    case KoujiField::KeiyakuSenen: at(0, 2, Senen[kSenKeiyaku]); break;
    case KoujiField::Mail1: at(0, 4, KM_TANTOSYA_MAIL_Edit); break;
    case KoujiField::Mail2: at(0, 4, KM_TANTOSYA_MAIL2_Edit); break;
    case KoujiField::Mail3: at(0, 4, KM_TANTOSYA_MAIL3_Edit); break;
    case KoujiField::Date:
        if (c.index == kDateJutaku) at(0, 0, KM_JUTAKU_YMD_MaskEdit);
        else at(0, 2, ContractDate[c.index - 1]);
        break;
    case KoujiField::Senen: at(0, 2, Senen[c.index]); break;
    case KoujiField::KeiyakuYen: at(0, 0, KM_NAME_Edit); break;
    case KoujiField::YearMonth: at(0, 1, YmYear[c.index]); break;
    case KoujiField::DocDate: at(0, 3, DocDate[c.index]); break;
    case KoujiField::EstDate: at(3, -1, KMM_TEISYUTU_YMD_MaskEdit); break;
    case KoujiField::EstAmount: at(3, -1, EstAmount[c.index]); break;
    case KoujiField::None: break;
    }
}

bool TMaster_Kouji_InputForm::FormSave() {
    KoujiInput in = FieldsGet();
    KoujiCheckResult check;
    try {
        check = KoujiInputCheck(in);
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return false;
    }
    KM_KANA_Edit->setText(in.rec.KM_KANA);
    KM_TANTOSYA_MAIL_Edit->setText(in.rec.KM_TANTOSYA_MAIL);
    KM_TANTOSYA_MAIL2_Edit->setText(in.rec.KM_TANTOSYA_MAIL2);
    KM_TANTOSYA_MAIL3_Edit->setText(in.rec.KM_TANTOSYA_MAIL3);
    for (int i = 0; i < kKoujiDocCount; ++i)
        if (in.docDates[i].isEmpty()) DocDate[i]->clear();
    if (!check.ok()) {
        ShowMsgBox(check.message);
        FocusCheck(check);
        return false;
    }
    KoujiRows rows = KoujiBuild(in, state_.id);
    std::function<bool(int)> prices;
    if (TankaPage->Started()) prices = [this](int jobId) { return TankaPage->Save(jobId); };
    const SaveStatus st =
        KoujiSave(rows, estLoaded_, state_, Master_Kouji_IBTransaction, Master_Kouji_IBQuery, prices);
    if (state_.stored && state_.id > 0) {
        PKM_ID = state_.id;
        KM_CODE_Edit->setText(QString::number(state_.id));
    }
    return st == SaveStatus::Saved;
}

void TMaster_Kouji_InputForm::FormBeforeEdit() {
    estLoaded_ = false;
    state_ = KoujiSaveState{};
    state_.id = PKM_ID;
    state_.stored = true;
}

void TMaster_Kouji_InputForm::FormReadOnlyExtra(bool readOnly) {
    std::vector<QComboBox*> combos{KM_KEIZOKU_IKBN_ComboBox, KM_H_KENCHIKU_ComboBox, KM_H_UCHI_SKBN_ComboBox};
    for (int i = 0; i < kYmCount; ++i) { combos.push_back(YmYear[i]); combos.push_back(YmMonth[i]); }
    for (QComboBox* c : DocPaper) combos.push_back(c);
    for (QComboBox* c : combos) {
        c->setEnabled(!readOnly);
        if (c != KM_KEIZOKU_IKBN_ComboBox) SetReadOnlyColor(c, readOnly);
    }
    for (QFrame* f : {KM_H_ZEI_SKBN_Panel, KM_H_SUB_SKBN_Panel, KM_KANMIN_SKBN_Panel, KM_H_JV_SKBN_Panel,
                      KM_H_GIJYUTSUSHA_SKBN_Panel})
        f->setEnabled(!readOnly);
    for (QLineEdit* e : {KMM_TEISYUTU_YMD_MaskEdit, KMM_GAIBUTANTO_Edit, KMM_FILE_PATH_Edit}) e->setReadOnly(readOnly);
    for (QLineEdit* e : EstAmount) e->setReadOnly(readOnly);
    KMM_NAIYO_Memo->setReadOnly(readOnly);
    for (QLineEdit* e : DocDate) e->setReadOnly(readOnly);
    // Never typed: shown from the pickers or the ID.
    for (QLineEdit* e : {KM_CODE_Edit, Wk_CM_NAME_Edit, WK_SM_NAME_Edit, KMM_SHANAITANTO_SMID_Edit, Senen[kSenSum]}) {
        e->setReadOnly(true);
        SetInputColor(e, ReadOnlyColor());
    }
    // The pick-list editor and the estimate file stay usable in view mode.
    plButton27->setEnabled(true);
    plButton7->setEnabled(true);
    for (TplButton* b : {plButton12, plButton9, plButton2, plButton5}) b->setEnabled(!readOnly);
    if (TankaPage->Started()) TankaPage->SetReadOnly(readOnly);
    if (!readOnly && SetCm > 0 && Mode == EntryMode::Insert) CM_plButton->setEnabled(false);
}

void TMaster_Kouji_InputForm::FormFocusFirst() {
    // Opened on the documents page: that page's first field takes the focus
    // as the form is shown (ShowSubPage), the job name neither the focus nor its hints.
    if (PageID == 3 && !sideShownOnce_) return;
    FocusFirstField(KM_NAME_Edit, KM_KANA_Edit);
}

void TMaster_Kouji_InputForm::FormShowFirstPage() {
    ShowPage(0);
    ShowSubPage(0);
}

bool TMaster_Kouji_InputForm::eventFilter(QObject* o, QEvent* e) {
    const auto type = e->type();
    if (type == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier) {
            QWidget* to = nullptr;
            if (o == DocDate[14]) to = DocPaper[0]->isEnabled() ? static_cast<QWidget*>(DocPaper[0]) : DocDate[0];
            else if (o == KM_MEMO_Memo) to = plButton12->isEnabled() ? static_cast<QWidget*>(plButton12) : KM_ATTENTION_Memo;
            if (to) {
                to->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    } else if (type == QEvent::FocusIn) {
        for (int i = 0; i < kSenCount; ++i) {
            if (o != Senen[i]) continue;
            SenenSumRecalc();
            if (i != kSenSum) Senen[i]->setText(RemoveAll(Senen[i]->text(), QStringLiteral(",")));
        }
        for (QLineEdit* a : EstAmount)
            if (o == a) {
                a->setText(RemoveAll(a->text(), QStringLiteral(",")));
                SetStatusText(1, QStringLiteral("消費税、見積金額の自動計算は行いません。"));
            }
        if (o == KM_KEIYAKU_KINGAKU_Edit && !KM_KEIYAKU_KINGAKU_Edit->isReadOnly())
            KM_KEIYAKU_KINGAKU_Edit->setText(RemoveAll(KM_KEIYAKU_KINGAKU_Edit->text(), QStringLiteral(",")));
        // Entering a box refreshes its list; the focus coming back from the
        // box's own drop-down list is no entry (the choice is being handed over).
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
            if (o == KM_H_KENCHIKU_ComboBox) ComboItemsFromListBox(KM_H_KENCHIKU_ComboBox, KenchikuListBox);
            for (QComboBox* c : DocPaper)
                if (o == c) ComboItemsFromListBox(c, DocListBox);
        }
    } else if (type == QEvent::FocusOut) {
        if (o == KM_NAME_Edit && KM_H_NAME_Edit->text().isEmpty()) KM_H_NAME_Edit->setText(KM_NAME_Edit->text());
        if (o == KM_ORDER_NAME_Edit && KM_H_ORDER_NAME_Edit->text().isEmpty())
            KM_H_ORDER_NAME_Edit->setText(KM_ORDER_NAME_Edit->text());
        // An amount left is shown with its separators; one that does not
        // read as a number is left as typed (the save refuses it).
        const auto leaveAmount = [](QLineEdit* a) {
            if (a->text().trimmed().isEmpty()) return;
            const QString t = RemoveAll(a->text(), QStringLiteral(","));
            if (Currency::parse(t.trimmed().toStdString())) a->setText(FormatNumStr(t, 9).trimmed());
        };
        for (QLineEdit* a : Senen)
            if (o == a) leaveAmount(a);
        for (QLineEdit* a : EstAmount)
            if (o == a) leaveAmount(a);
        if (o == KM_KEIYAKU_KINGAKU_Edit) leaveAmount(KM_KEIYAKU_KINGAKU_Edit);
    }
    return TEntryFormBase::eventFilter(o, e);
}

}  // namespace dovra
