#include "core/ui/System_Info_Form.h"

#include "core/Messages.h"
#include "core/StartupChain.h"
#include "core/SystemInfoSave.h"
#include "core/VTFunc.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/ui/FramedMemo.h"
#include "core/ui/VTFuncUI.h"
#include "platform/JpegCheck.h"
#include "platform/PictureRead.h"
#include "platform/ui/WholeCharLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

namespace dovra {

TSystem_Info_Form* System_Info_Form = nullptr;

namespace {

const QStringList kRounding{QStringLiteral("四捨五入"), QStringLiteral("切り上げ"), QStringLiteral("切り捨て")};
const QStringList kStyles{QStringLiteral("縦様式1"), QStringLiteral("縦様式2"), QStringLiteral("横様式")};
const QStringList kTak{QStringLiteral("印刷する"), QStringLiteral("印刷しない")};
const QString kPageCaptions[3] = {QStringLiteral("基本設定"), QStringLiteral("請求(支払)書設定"),
                                  QStringLiteral("メール送信設定")};

QLineEdit* NewEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}
QComboBox* NewCombo(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    return c;
}
QPlainTextEdit* NewMemo(QWidget* parent, const char* name) {
    auto* m = new FramedMemo(parent);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

// A style code 1..3 as the combo's index; anything else 縦様式1.
int StyleIndex(int code) { return code >= 1 && code <= 3 ? code - 1 : 0; }

}  // namespace

TSystem_Info_Form::TSystem_Info_Form(QWidget* owner) : TEntryFormBase(owner) {
    setWindowTitle(AppTitle);
    resize(900, 720);
    System_Info_Form = this;
    Save_SpeedButton->setText(QStringLiteral("保存\r\n（F5）"));
    Cancel_SpeedButton->setText(QStringLiteral("中止\r\n（F3）"));

    auto* outer = new QHBoxLayout(Body());
    auto* side = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        PageButton[i] = new QPushButton(Body());
        PageButton[i]->setObjectName(QStringLiteral("PageButton%1").arg(i + 1));
        PageButton[i]->setFlat(true);
        PageButton[i]->setFocusPolicy(Qt::NoFocus);
        connect(PageButton[i], &QPushButton::clicked, this, [this, i] { ShowPage(i); });
        side->addWidget(PageButton[i]);
    }
    side->addStretch();
    outer->addLayout(side);
    PageControl1 = new QStackedWidget(Body());
    outer->addWidget(PageControl1, 1);

    // basic page
    auto* p1 = new QWidget;
    auto* f1 = new QFormLayout(p1);
    Edit_SI_CORP_NAME = NewEdit(p1, "Edit_SI_CORP_NAME");
    Edit_SI_CORP_DAIHYO = NewEdit(p1, "Edit_SI_CORP_DAIHYO");
    Edit_SI_POSTNO = NewEdit(p1, "Edit_SI_POSTNO");
    Edit_SI_ADS = NewEdit(p1, "Edit_SI_ADS");
    Edit_SI_ADS2 = NewEdit(p1, "Edit_SI_ADS2");
    Edit_SI_TEL = NewEdit(p1, "Edit_SI_TEL");
    Edit_SI_FAX = NewEdit(p1, "Edit_SI_FAX");
    ComboBox_SI_ROUNDING_TAX_IKBN = NewCombo(p1, "ComboBox_SI_ROUNDING_TAX_IKBN", kRounding);
    ComboBox_SI_ROUNDING_URIAGE_IKBN = NewCombo(p1, "ComboBox_SI_ROUNDING_URIAGE_IKBN", kRounding);
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << QString::number(m);
    ComboBox_SI_NENDO_KIRIKAE_MM = NewCombo(p1, "ComboBox_SI_NENDO_KIRIKAE_MM", months);
    Edit_SI_TAX_RATE = NewEdit(p1, "Edit_SI_TAX_RATE");
    Panel_Tax = new QFrame(p1);
    Panel_Tax->setObjectName("Panel_Tax");
    Panel_Tax->setFrameShape(QFrame::StyledPanel);
    auto* taxBoxes = new QVBoxLayout(Panel_Tax);
    CheckBox_SI_TAX_NOT_PRINT_IKBN = new QCheckBox(QStringLiteral("消費税額 0円は請求書に印字しない。"), Panel_Tax);
    CheckBox_SI_TAX_NOT_PRINT_IKBN->setObjectName("CheckBox_SI_TAX_NOT_PRINT_IKBN");
    CheckBox_SI_TAX_NOT_PRINT_IKBN_SHR = new QCheckBox(QStringLiteral("消費税額 0円は支払明細書に印字しない。"), Panel_Tax);
    CheckBox_SI_TAX_NOT_PRINT_IKBN_SHR->setObjectName("CheckBox_SI_TAX_NOT_PRINT_IKBN_SHR");
    taxBoxes->addWidget(CheckBox_SI_TAX_NOT_PRINT_IKBN);
    taxBoxes->addWidget(CheckBox_SI_TAX_NOT_PRINT_IKBN_SHR);
    f1->addRow(QStringLiteral("会社名"), Edit_SI_CORP_NAME);
    f1->addRow(QStringLiteral("代表者/支店・部署名"), Edit_SI_CORP_DAIHYO);
    f1->addRow(QStringLiteral("郵便番号"), Edit_SI_POSTNO);
    f1->addRow(QStringLiteral("住所"), Edit_SI_ADS);
    f1->addRow(QString(), Edit_SI_ADS2);
    f1->addRow(QStringLiteral("TEL"), Edit_SI_TEL);
    f1->addRow(QStringLiteral("FAX"), Edit_SI_FAX);
    f1->addRow(QStringLiteral("消費税"), ComboBox_SI_ROUNDING_TAX_IKBN);
    f1->addRow(QStringLiteral("売上金・支払金"), ComboBox_SI_ROUNDING_URIAGE_IKBN);
    f1->addRow(QStringLiteral("年度切替（月）"), ComboBox_SI_NENDO_KIRIKAE_MM);
    f1->addRow(QStringLiteral("消費税率（％）"), Edit_SI_TAX_RATE);
    f1->addRow(QString(), Panel_Tax);
    PageControl1->addWidget(p1);

    // invoice and payment-notice page
    auto* p2 = new QWidget;
    auto* g2 = new QGridLayout(p2);
    ComboBox_YOSHIKI_KBN = NewCombo(p2, "ComboBox_YOSHIKI_KBN", kStyles);
    Btn_Yoshiki = new QPushButton(QStringLiteral("様式プレビュー"), p2);
    Btn_Yoshiki->setObjectName("Btn_Yoshiki");
    ComboBox_SI_TAK_IKBN = NewCombo(p2, "ComboBox_SI_TAK_IKBN", kTak);
    Edit_SI_SEIKYU_TITLE = NewEdit(p2, "Edit_SI_SEIKYU_TITLE");
    Image1 = new QLabel(p2);
    Image1->setFixedSize(90, 90);
    Image1->setFrameShape(QFrame::Box);
    Image1->setScaledContents(true);
    Label_SI_PIC_PATH = new QLabel(SealPictureFile(), p2);
    Btn_PicSet = new QPushButton(QStringLiteral("設　定"), p2);
    Btn_PicSet->setObjectName("Btn_PicSet");
    Btn_PicClear = new QPushButton(QStringLiteral("クリア"), p2);
    Btn_PicClear->setObjectName("Btn_PicClear");
    Edit_SI_STAMP_TOP = NewEdit(p2, "Edit_SI_STAMP_TOP");
    Edit_SI_STAMP_LEFT = NewEdit(p2, "Edit_SI_STAMP_LEFT");
    Edit_SI_STAMP_LEFT2 = NewEdit(p2, "Edit_SI_STAMP_LEFT2");
    Edit_SI_STAMP_HEN = NewEdit(p2, "Edit_SI_STAMP_HEN");
    Edit_SI_BANK_NAME1 = NewEdit(p2, "Edit_SI_BANK_NAME1");
    Edit_SI_BANK_SHITEN1 = NewEdit(p2, "Edit_SI_BANK_SHITEN1");
    Edit_SI_BANK_SYURUI1 = NewEdit(p2, "Edit_SI_BANK_SYURUI1");
    Edit_SI_BANK_NUMBER1 = NewEdit(p2, "Edit_SI_BANK_NUMBER1");
    Edit_SI_BANK_NAME2 = NewEdit(p2, "Edit_SI_BANK_NAME2");
    Edit_SI_BANK_SHITEN2 = NewEdit(p2, "Edit_SI_BANK_SHITEN2");
    Edit_SI_BANK_SYURUI2 = NewEdit(p2, "Edit_SI_BANK_SYURUI2");
    Edit_SI_BANK_NUMBER2 = NewEdit(p2, "Edit_SI_BANK_NUMBER2");
    ComboBox_YOSHIKI_KBN_SHR = NewCombo(p2, "ComboBox_YOSHIKI_KBN_SHR", kStyles);
    Btn_Yoshiki_SHR = new QPushButton(QStringLiteral("様式プレビュー"), p2);
    Btn_Yoshiki_SHR->setObjectName("Btn_Yoshiki_SHR");
    ComboBox_SI_TAK_IKBN_SHR = NewCombo(p2, "ComboBox_SI_TAK_IKBN_SHR", kTak);
    Edit_SI_SHIHARAI_TITLE = NewEdit(p2, "Edit_SI_SHIHARAI_TITLE");
    int r = 0;
    auto row = [&](const QString& label, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr, QWidget* d = nullptr) {
        g2->addWidget(new QLabel(label, p2), r, 0);
        int col = 1;
        for (QWidget* w : {a, b, c, d})
            if (w) g2->addWidget(w, r, col++);
        ++r;
    };
    auto* help2 = new QPushButton(QStringLiteral("？"), p2);
    help2->setFocusPolicy(Qt::NoFocus);
    connect(help2, &QPushButton::clicked, this,
            [this] { ShowOnePointHelp(QStringLiteral("Resource_2Systeminfo_Seikyu"), 1); });
    row(QStringLiteral("請求書様式"), ComboBox_YOSHIKI_KBN, Btn_Yoshiki, help2);
    row(QStringLiteral("請求先住所"), ComboBox_SI_TAK_IKBN);
    row(QStringLiteral("表　題"), Edit_SI_SEIKYU_TITLE);
    row(QStringLiteral("角印"), Image1, Btn_PicSet, Btn_PicClear);
    row(QString(), Label_SI_PIC_PATH);
    row(QStringLiteral("上端からの位置 mm"), Edit_SI_STAMP_TOP);
    row(QStringLiteral("右端からの位置(縦様式) mm"), Edit_SI_STAMP_LEFT);
    row(QStringLiteral("右端からの位置(横様式） mm"), Edit_SI_STAMP_LEFT2);
    row(QStringLiteral("一辺の長さ mm"), Edit_SI_STAMP_HEN);
    row(QStringLiteral("銀行名（１）"), Edit_SI_BANK_NAME1, Edit_SI_BANK_SHITEN1, Edit_SI_BANK_SYURUI1,
        Edit_SI_BANK_NUMBER1);
    row(QStringLiteral("銀行名（２）"), Edit_SI_BANK_NAME2, Edit_SI_BANK_SHITEN2, Edit_SI_BANK_SYURUI2,
        Edit_SI_BANK_NUMBER2);
    row(QStringLiteral("支払書様式"), ComboBox_YOSHIKI_KBN_SHR, Btn_Yoshiki_SHR);
    row(QStringLiteral("支払先住所"), ComboBox_SI_TAK_IKBN_SHR);
    row(QStringLiteral("表　題"), Edit_SI_SHIHARAI_TITLE);
    g2->setRowStretch(r, 1);
    g2->setColumnStretch(1, 3);
    for (QLineEdit* e : {Edit_SI_BANK_NUMBER1, Edit_SI_BANK_NUMBER2}) e->setMinimumWidth(110);
    PageControl1->addWidget(p2);

    // mail page
    auto* p3 = new QWidget;
    auto* g3 = new QGridLayout(p3);
    Memo_SI_DIRECTION_HEADER = NewMemo(p3, "Memo_SI_DIRECTION_HEADER");
    Memo_SI_DIRECTION_FOOTER = NewMemo(p3, "Memo_SI_DIRECTION_FOOTER");
    Memo_SI_REQUEST_HEADER = NewMemo(p3, "Memo_SI_REQUEST_HEADER");
    Memo_SI_REQUEST_FOOTER = NewMemo(p3, "Memo_SI_REQUEST_FOOTER");
    Btn_DirectionFooter = new QPushButton(QStringLiteral("会社情報から設定"), p3);
    Btn_DirectionFooter->setObjectName("Btn_DirectionFooter");
    Btn_RequestFooter = new QPushButton(QStringLiteral("会社情報から設定"), p3);
    Btn_RequestFooter->setObjectName("Btn_RequestFooter");
    g3->addWidget(new QLabel(QStringLiteral("現場シートヘッダー"), p3), 0, 0);
    g3->addWidget(Memo_SI_DIRECTION_HEADER, 0, 1);
    g3->addWidget(new QLabel(QStringLiteral("現場シートフッター"), p3), 1, 0);
    g3->addWidget(Memo_SI_DIRECTION_FOOTER, 1, 1);
    g3->addWidget(Btn_DirectionFooter, 1, 2);
    g3->addWidget(new QLabel(QStringLiteral("応援依頼書ヘッダー"), p3), 2, 0);
    g3->addWidget(Memo_SI_REQUEST_HEADER, 2, 1);
    g3->addWidget(new QLabel(QStringLiteral("応援依頼書フッター"), p3), 3, 0);
    g3->addWidget(Memo_SI_REQUEST_FOOTER, 3, 1);
    g3->addWidget(Btn_RequestFooter, 3, 2);
    auto* help3 = new QPushButton(QStringLiteral("？"), p3);
    help3->setFocusPolicy(Qt::NoFocus);
    connect(help3, &QPushButton::clicked, this,
            [this] { ShowOnePointHelp(QStringLiteral("Resource_2SystemInfo_mail"), 2); });
    g3->addWidget(help3, 0, 2);
    PageControl1->addWidget(p3);

    using R = TSystem_Info;
    const QString H = QStringLiteral("H"), C = QStringLiteral("C");
    auto stampField = [](QLineEdit* e, int R::*m) {
        return CustomField<R>(
            e, [e] { e->clear(); }, [e, m](const R& r) { e->setText(QString::number(r.*m)); },
            [e, m](R& r) { r.*m = SafeStrToInt(e->text(), 0); }, {}, kNoHintFilter);
    };
    auto indexPlusOne = [](QComboBox* c, int R::*m) {
        return CustomField<R>(
            c, [c] { c->setCurrentIndex(-1); },
            [c, m](const R& r) { c->setCurrentIndex(r.*m >= 1 && r.*m <= 3 ? r.*m - 1 : -1); },
            [c, m](R& r) { r.*m = c->currentIndex() < 0 ? 0 : c->currentIndex() + 1; }, {}, kNoHintFilter);
    };
    auto styleField = [](QComboBox* c, int R::*m) {
        return CustomField<R>(
            c, [c] { c->setCurrentIndex(0); }, [c, m](const R& r) { c->setCurrentIndex(StyleIndex(r.*m)); },
            [c, m](R& r) { r.*m = c->currentIndex() + 1; }, {}, kNoHintFilter);
    };
    auto checkField = [](QCheckBox* b, int R::*m) {
        return CustomField<R>(
            b, [b] { b->setChecked(false); }, [b, m](const R& r) { b->setChecked(r.*m == 1); },
            [b, m](R& r) { r.*m = b->isChecked() ? 1 : 0; }, {}, kNoHintFilter);
    };
    BindFields({
        EditField(Edit_SI_CORP_NAME, &R::SI_CORP_NAME, QStringLiteral("会社名："), 50, H),
        EditField(Edit_SI_CORP_DAIHYO, &R::SI_CORP_DAIHYO, QStringLiteral("代表者/支店・部署名："), 25, H),
        EditField(Edit_SI_POSTNO, &R::SI_POSTNO, QStringLiteral("郵便番号："), 10, C),
        EditField(Edit_SI_ADS, &R::SI_ADS, QStringLiteral("住所上段："), 30, H),
        EditField(Edit_SI_ADS2, &R::SI_ADS2, QStringLiteral("住所下段："), 30, H),
        EditField(Edit_SI_TEL, &R::SI_TEL, QStringLiteral("TEL："), 50, C),
        EditField(Edit_SI_FAX, &R::SI_FAX, QStringLiteral("FAX："), 50, C),
        indexPlusOne(ComboBox_SI_ROUNDING_TAX_IKBN, &R::SI_ROUNDING_TAX_IKBN),
        indexPlusOne(ComboBox_SI_ROUNDING_URIAGE_IKBN, &R::SI_ROUNDING_URIAGE_IKBN),
        CustomField<R>(
            ComboBox_SI_NENDO_KIRIKAE_MM, [this] { ComboBox_SI_NENDO_KIRIKAE_MM->setCurrentIndex(-1); },
            [this](const R& r) {
                ComboBox_SI_NENDO_KIRIKAE_MM->setCurrentIndex(ComboBox_SI_NENDO_KIRIKAE_MM->findText(r.SI_NENDO_KIRIKAE_MM));
            },
            [this](R& r) {
                r.SI_NENDO_KIRIKAE_MM = ComboBox_SI_NENDO_KIRIKAE_MM->currentIndex() < 0
                                            ? QString()
                                            : ComboBox_SI_NENDO_KIRIKAE_MM->currentText();
            },
            {}, kNoHintFilter),
        [this] {
            // Shown as a percent, read by the save's own check: five half-width characters.
            FieldBinding f = CustomField<R>(
                Edit_SI_TAX_RATE, [this] { Edit_SI_TAX_RATE->clear(); },
                [this](const R& r) { Edit_SI_TAX_RATE->setText(QString::fromStdString((r.SI_TAX_RATE * 100).toString())); },
                [](R&) {}, QStringLiteral("消費税率："), kFigures);
            f.limit = 5;
            f.kind = QStringLiteral("C");
            return f;
        }(),
        checkField(CheckBox_SI_TAX_NOT_PRINT_IKBN, &R::SI_TAX_NOT_PRINT_IKBN),
        checkField(CheckBox_SI_TAX_NOT_PRINT_IKBN_SHR, &R::SI_TAX_NOT_PRINT_IKBN_SHR),
        styleField(ComboBox_YOSHIKI_KBN, &R::SI_YOSHIKI_KBN),
        IndexComboField(ComboBox_SI_TAK_IKBN, &R::SI_TAK_IKBN),
        EditField(Edit_SI_SEIKYU_TITLE, &R::SI_SEIKYU_TITLE, QStringLiteral("請求書表題："), 10, H),
        stampField(Edit_SI_STAMP_TOP, &R::SI_STAMP_TOP),
        stampField(Edit_SI_STAMP_LEFT, &R::SI_STAMP_LEFT),
        stampField(Edit_SI_STAMP_LEFT2, &R::SI_STAMP_LEFT2),
        stampField(Edit_SI_STAMP_HEN, &R::SI_STAMP_HEN),
        EditField(Edit_SI_BANK_NAME1, &R::SI_BANK_NAME1, QStringLiteral("銀行名："), 50, H),
        EditField(Edit_SI_BANK_SHITEN1, &R::SI_BANK_SHITEN1, QStringLiteral("支店名："), 25, H),
        EditField(Edit_SI_BANK_SYURUI1, &R::SI_BANK_SYURUI1, QStringLiteral("口座種類："), 10, H),
        EditField(Edit_SI_BANK_NUMBER1, &R::SI_BANK_NUMBER1, QStringLiteral("口座番号："), 10, C),
        EditField(Edit_SI_BANK_NAME2, &R::SI_BANK_NAME2, QStringLiteral("銀行名："), 50, H),
        EditField(Edit_SI_BANK_SHITEN2, &R::SI_BANK_SHITEN2, QStringLiteral("支店名："), 25, H),
        EditField(Edit_SI_BANK_SYURUI2, &R::SI_BANK_SYURUI2, QStringLiteral("口座種類："), 10, H),
        EditField(Edit_SI_BANK_NUMBER2, &R::SI_BANK_NUMBER2, QStringLiteral("口座番号："), 10, C),
        styleField(ComboBox_YOSHIKI_KBN_SHR, &R::SI_YOSHIKI_KBN_SHR),
        IndexComboField(ComboBox_SI_TAK_IKBN_SHR, &R::SI_TAK_IKBN_SHR),
        EditField(Edit_SI_SHIHARAI_TITLE, &R::SI_SHIHARAI_TITLE, QStringLiteral("支払書表題："), 10, H),
        MemoField(Memo_SI_DIRECTION_HEADER, &R::SI_DIRECTION_HEADER, QStringLiteral("メモ：")),
        MemoField(Memo_SI_DIRECTION_FOOTER, &R::SI_DIRECTION_FOOTER, QStringLiteral("メモ：")),
        MemoField(Memo_SI_REQUEST_HEADER, &R::SI_REQUEST_HEADER, QStringLiteral("メモ：")),
        MemoField(Memo_SI_REQUEST_FOOTER, &R::SI_REQUEST_FOOTER, QStringLiteral("メモ：")),
    });
    // The stamp's position and size in millimetres are numbers too.
    for (QLineEdit* e : {Edit_SI_STAMP_TOP, Edit_SI_STAMP_LEFT, Edit_SI_STAMP_LEFT2, Edit_SI_STAMP_HEN})
        SetFigureField(e);
    // Tab on a page's last field goes back to its first.
    InstallTabTo(CheckBox_SI_TAX_NOT_PRINT_IKBN_SHR, Edit_SI_CORP_NAME);
    InstallTabTo(Edit_SI_SHIHARAI_TITLE, ComboBox_YOSHIKI_KBN);
    InstallTabTo(Memo_SI_REQUEST_FOOTER, Memo_SI_DIRECTION_HEADER);
    InstallPanelColour(Panel_Tax, {CheckBox_SI_TAX_NOT_PRINT_IKBN, CheckBox_SI_TAX_NOT_PRINT_IKBN_SHR});
    InstallFieldHint(ComboBox_SI_TAK_IKBN, QStringLiteral("「印刷しない」場合、請求書の宛先住所は印字されません。"));
    InstallFieldHint(ComboBox_SI_TAK_IKBN_SHR, QStringLiteral("「印刷しない」場合、支払書の宛先住所は印字されません。"));

    struct StampHint { QLineEdit* e; QString h0, h1; };
    const QString zeroBack = QStringLiteral("0を入力すると初期値に戻ります。");
    for (const StampHint& s :
         {StampHint{Edit_SI_STAMP_TOP, QStringLiteral("角印位置（上）：整数"), QStringLiteral("請求書上端からの位置を設定します。") + zeroBack},
          StampHint{Edit_SI_STAMP_LEFT, QStringLiteral("角印位置（右）：整数"), QStringLiteral("請求書右端からの位置を設定します。") + zeroBack},
          StampHint{Edit_SI_STAMP_LEFT2, QStringLiteral("角印位置（右）：整数"), QStringLiteral("請求書右端からの位置を設定します。") + zeroBack},
          StampHint{Edit_SI_STAMP_HEN, QStringLiteral("角印位置（一辺）：整数"), QStringLiteral("角印の一辺の長さを設定します。") + zeroBack}}) {
        s.e->setProperty("dovraHint", s.h0);
        InstallFieldHint(s.e, s.h1);
        s.e->installEventFilter(this);
    }
    InstallHoverHint(Btn_Yoshiki, QStringLiteral("請求書様式のサンプルをプレビューします。"));
    InstallHoverHint(Btn_Yoshiki_SHR, QStringLiteral("支払書様式のサンプルをプレビューします。"));

    connect(Btn_Yoshiki, &QPushButton::clicked, this, [this] {
        if (OnStylePreview) OnStylePreview(0, ComboBox_YOSHIKI_KBN->currentIndex());
    });
    connect(Btn_Yoshiki_SHR, &QPushButton::clicked, this, [this] {
        if (OnStylePreview) OnStylePreview(1, ComboBox_YOSHIKI_KBN_SHR->currentIndex());
    });
    connect(Btn_PicSet, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("JPEGファイル(*.jpg)"));
        if (!f.isEmpty() && SetSealPicture(f)) sealUnsaved_ = true;
    });
    connect(Btn_PicClear, &QPushButton::clicked, this, [this] {
        if (!QFile::exists(SealPictureFile())) return;
        if (!AskYesNo(QStringLiteral("設定済みの画像をクリアしてもよいですか？"))) return;
        QFile::remove(SealPictureFile());
        Image1->clear();
        sealUnsaved_ = true;
    });
    connect(Btn_DirectionFooter, &QPushButton::clicked, this, [this] { FooterFromCompany(Memo_SI_DIRECTION_FOOTER); });
    connect(Btn_RequestFooter, &QPushButton::clicked, this, [this] { FooterFromCompany(Memo_SI_REQUEST_FOOTER); });
    ShowPage(0);
}

TSystem_Info_Form::~TSystem_Info_Form() {
    if (System_Info_Form == this) System_Info_Form = nullptr;
}

void TSystem_Info_Form::Prepare(int pGamen) {
    Mode = EntryMode::View;
    startPage_ = pGamen >= 1 && pGamen <= 3 ? pGamen - 1 : 0;
}

void TSystem_Info_Form::Main(int pGamen) {
    Prepare(pGamen);
    exec();
}

void TSystem_Info_Form::ShowPage(int index) {
    page_ = index;
    PageControl1->setCurrentIndex(index);
    for (int i = 0; i < 3; ++i) {
        PageButton[i]->setText((i == index ? QStringLiteral("■　") : QStringLiteral("□　")) + kPageCaptions[i]);
        QFont f = PageButton[i]->font();
        f.setBold(i == index);
        PageButton[i]->setFont(f);
        PageButton[i]->setStyleSheet(i == index ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    }
    if (!isVisible()) return;
    // The page shown takes the keys at its first field while the form is
    // editable, wherever the focus was before (a button of the page left, a
    // dialog over the form closed). In view mode no field takes the focus:
    // it leaves the pages for the body.
    if (Mode != EntryMode::View && !IsFormReadOnly())
        FocusFirstField(PageFirstField(index));
    else if (QWidget* fw = focusWidget(); fw && PageControl1->isAncestorOf(fw))
        Body()->setFocus();
}

QWidget* TSystem_Info_Form::PageFirstField(int index) const {
    if (index == 1) return ComboBox_YOSHIKI_KBN;
    if (index == 2) return Memo_SI_DIRECTION_HEADER;
    return Edit_SI_CORP_NAME;
}

QString TSystem_Info_Form::FormTitle(EntryMode mode) const {
    return mode == EntryMode::View && SIMode != QLatin1String("I") ? QStringLiteral("自社情報")
                                                                   : QStringLiteral("自社情報の編集");
}

void TSystem_Info_Form::FormFieldClear() {
    ClearFields();
    ComboBox_YOSHIKI_KBN->setCurrentIndex(0);
    ComboBox_YOSHIKI_KBN_SHR->setCurrentIndex(0);
    Image1->clear();
}

bool TSystem_Info_Form::FormDataLoad() {
    bool found = false;
    try {
        found = DataGet_SI(true);
    } catch (const std::exception&) {
        found = false;
    }
    SIMode = found ? QStringLiteral("U") : QStringLiteral("I");
    if (found) {
        LoadFields(dtSystem_Info);
        if (Edit_SI_SEIKYU_TITLE->text().isEmpty()) Edit_SI_SEIKYU_TITLE->setText(QStringLiteral("請　求　書"));
        if (Edit_SI_SHIHARAI_TITLE->text().isEmpty()) Edit_SI_SHIHARAI_TITLE->setText(QStringLiteral("支払明細書"));
    }
    LoadSeal();
    // A new record shows its defaults in view mode and keeps them when
    // editing starts, so that the save stores what was shown.
    if (!found) ApplyNewDefaults();
    if (!loadedOnce_) ShowPage(startPage_);
    loadedOnce_ = true;
    return true;
}

void TSystem_Info_Form::ApplyNewDefaults() {
    Edit_SI_SEIKYU_TITLE->setText(QStringLiteral("請　求　書"));
    Edit_SI_STAMP_TOP->setText(QString::number(kStampTopDefault));
    Edit_SI_STAMP_LEFT->setText(QString::number(kStampLeftDefault));
    Edit_SI_STAMP_LEFT2->setText(QString::number(kStampLeft2Default));
    Edit_SI_STAMP_HEN->setText(QString::number(kStampHenDefault));
    ComboBox_SI_TAK_IKBN->setCurrentIndex(1);
    ComboBox_SI_TAK_IKBN_SHR->setCurrentIndex(1);
    Edit_SI_SHIHARAI_TITLE->setText(QStringLiteral("支払明細書"));
    ComboBox_SI_NENDO_KIRIKAE_MM->setCurrentIndex(0);
    ComboBox_SI_ROUNDING_TAX_IKBN->setCurrentIndex(2);
    ComboBox_SI_ROUNDING_URIAGE_IKBN->setCurrentIndex(2);
    Edit_SI_TAX_RATE->setText(QStringLiteral("8"));
    if (Memo_SI_DIRECTION_HEADER->toPlainText().isEmpty())
        Memo_SI_DIRECTION_HEADER->setPlainText(QStringLiteral("作業シートを送付します。"));
    if (Memo_SI_REQUEST_HEADER->toPlainText().isEmpty())
        Memo_SI_REQUEST_HEADER->setPlainText(
            QStringLiteral("いつもお世話になっております。\r\n下記工事の応援施工をお願い申し上げます。"));
}

QSize TSystem_Info_Form::SealBoxPixels() const {
    const qreal ratio = Image1->devicePixelRatioF();
    return QSize(qCeil(Image1->width() * ratio), qCeil(Image1->height() * ratio));
}

void TSystem_Info_Form::LoadSeal() {
    const QImage pic = ReadPictureFitting(SealPictureFile(), SealBoxPixels());
    if (pic.isNull())
        Image1->clear();
    else
        Image1->setPixmap(QPixmap::fromImage(pic));
}

bool TSystem_Info_Form::SetSealPicture(const QString& file) {
    // The bytes are checked as the company record checks them when it is read
    // back: a file it would drop must not replace the seal that works now.
    QFile in(file);
    const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    // A picture the program cannot read, even scaled down to the box, would
    // not be shown here nor printed on the invoices either.
    const QImage pic = JpegDecodesCleanly(bytes.toStdString()) ? ReadPictureFitting(bytes, SealBoxPixels()) : QImage();
    if (pic.isNull()) {
        ShowMsgBox(kSealPictureUnreadableMsg);
        return false;
    }
    // The old seal file is only replaced once the new one is written whole.
    const QString seal = SealPictureFile();
    QDir().mkpath(QFileInfo(seal).absolutePath());
    QSaveFile out(seal);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) return false;
    Image1->setPixmap(QPixmap::fromImage(pic));
    return true;
}

void TSystem_Info_Form::NormalizeStamp(QLineEdit* e) {
    int def = kStampTopDefault;
    if (e == Edit_SI_STAMP_LEFT) def = kStampLeftDefault;
    if (e == Edit_SI_STAMP_LEFT2) def = kStampLeft2Default;
    if (e == Edit_SI_STAMP_HEN) def = kStampHenDefault;
    e->setText(QString::number(SystemInfoStamp(e->text(), def)));
}

void TSystem_Info_Form::FooterFromCompany(QPlainTextEdit* memo) {
    memo->setPlainText(SystemInfoMailFooter(Edit_SI_CORP_NAME->text(), Edit_SI_POSTNO->text(), Edit_SI_ADS->text(),
                                            Edit_SI_ADS2->text(), Edit_SI_TEL->text(), Edit_SI_FAX->text()));
}

bool TSystem_Info_Form::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut)
        for (QLineEdit* s : {Edit_SI_STAMP_TOP, Edit_SI_STAMP_LEFT, Edit_SI_STAMP_LEFT2, Edit_SI_STAMP_HEN})
            if (o == s && !s->isReadOnly()) NormalizeStamp(s);
    return TEntryFormBase::eventFilter(o, e);
}

bool TSystem_Info_Form::FormSave() {
    Currency rate;
    const QString typed = ToHalfWidth(Edit_SI_TAX_RATE->text());
    Edit_SI_TAX_RATE->setText(typed.isEmpty() ? QStringLiteral("0") : typed);
    if (!SystemInfoTaxRate(Edit_SI_TAX_RATE->text(), rate)) {
        ShowMsgBox(kTaxRateInvalidMsg);
        ShowPage(0);
        FocusField(Edit_SI_TAX_RATE);
        return false;
    }
    for (QLineEdit* s : {Edit_SI_STAMP_TOP, Edit_SI_STAMP_LEFT, Edit_SI_STAMP_LEFT2, Edit_SI_STAMP_HEN})
        NormalizeStamp(s);
    TSystem_Info rec = dtSystem_Info;
    if (SIMode == QLatin1String("I")) rec = TSystem_Info();
    CollectFields(rec);
    rec.SI_TAX_RATE = rate;
    if (!SaveSystemInfo(rec, SIMode == QLatin1String("I"))) {
        ShowMsgBox(kMsgGeneralError);
        return false;
    }
    ShowAutoCloseMsg(kMsgSaved);
    try {
        DataGet_SI(true);
    } catch (const std::exception&) {
    }
    sealUnsaved_ = false;
    if (NetFTPHost.isEmpty() || NetFTPUser.isEmpty() || NetFTPPass.isEmpty() || NetFTPZipDir.isEmpty() ||
        NetSMTPHost.isEmpty() || NetSMTPPort == 0) {
        ClearInterNetInfo();
        GetInterNetInfo();
    }
    return true;
}

void TSystem_Info_Form::FormClosing() {
    // Closed without saving: the samples and the printed documents draw the
    // seal file, so it goes back to the seal the row holds (none before the
    // company information is first saved).
    if (!sealUnsaved_) return;
    sealUnsaved_ = false;
    try {
        if (!DataGet_SI(true)) QFile::remove(SealPictureFile());
    } catch (const std::exception&) {
    }
}

void TSystem_Info_Form::FormReadOnlyExtra(bool readOnly) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             ComboBox_SI_ROUNDING_TAX_IKBN, ComboBox_SI_ROUNDING_URIAGE_IKBN, ComboBox_SI_TAK_IKBN,
             ComboBox_SI_TAK_IKBN_SHR, CheckBox_SI_TAX_NOT_PRINT_IKBN, CheckBox_SI_TAX_NOT_PRINT_IKBN_SHR, Btn_PicSet,
             Btn_PicClear, Btn_DirectionFooter, Btn_RequestFooter})
        w->setEnabled(!readOnly);
    SetReadOnlyColor(Panel_Tax, readOnly);
    // The styles can be previewed without editing.
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox_YOSHIKI_KBN, ComboBox_YOSHIKI_KBN_SHR,
                                                      ComboBox_SI_NENDO_KIRIKAE_MM, Btn_Yoshiki, Btn_Yoshiki_SHR})
        w->setEnabled(true);
}

void TSystem_Info_Form::FormFocusFirst() { FocusFirstField(PageFirstField(page_)); }

EditLockGuard::Options TSystem_Info_Form::FormLockOptions() const {
    return {kHAI_System_Info, QStringLiteral("1")};
}

}  // namespace dovra
