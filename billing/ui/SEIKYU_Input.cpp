#include "billing/ui/SEIKYU_Input.h"

#include "core/X_CSV_DOWN.h"
#include "core/SlipMoney.h"
#include "billing/Uriage.h"
#include "billing/ui/SeikyuDialogs.h"
#include "billing/ui/Uriage_Denpyo_Input.h"
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/TableDelete.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_Nyukin_Hanyo.h"
#include "core/dtSystem_Info.h"
#include "core/ui/FramedMemo.h"
#include "core/ui/HeaderSlipForm.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/TListFrame.h"
#include "core/ui/TplButton.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_DateGet.h"
#include "jobs/SagyoCheck.h"
#include "ledgers/dtMaster_Cust.h"
#include "platform/ui/Colors.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WholeCharLimit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovra {

TSEIKYU_InputForm* SEIKYU_InputForm = nullptr;

namespace {

const QString kMsgSeikyuDeletedByOther = QStringLiteral("選択したデータは他のユーザーによって削除されました。");

// Slip list columns.
enum LCol { lSeiId = 0, lCode, lSgyId, lKmId, lKind, lText, lTekiyou, lSuryo, lTani, lTanka, lKingaku, lMemo };

QString JobName(int kmId) {
    QString n;
    if (kmId > 0) NameGet(QStringLiteral("Master_Kouji"), kmId, n);
    return n;
}

// What the invoice needs of a job: its customer, address, memo and class.
struct JobFacts {
    int cmId = 0;
    QString postNo, ads1, ads2, memo, kanmin, juchu;
};

bool ReadJobFacts(int kmId, JobFacts& f) {
    try {
        return ReadInOwnTransaction([&](db::Query& q) {
            q.setSQL("Select KM_CMID, KM_POSTNO, KM_ADS1, KM_ADS2, KM_MEMO, KM_KANMIN_SKBN, KM_JUCHU_SKBN"
                     " From MASTER_KOUJI where KM_ID = :QID");
            q.param("QID").setInt(kmId);
            q.open();
            if (q.eof()) return false;
            f.cmId = q.field(0).asInt();
            f.postNo = q.field(1).asQString();
            f.ads1 = q.field(2).asQString();
            f.ads2 = q.field(3).asQString();
            f.memo = q.field(4).asQString();
            f.kanmin = q.field(5).asQString();
            f.juchu = q.field(6).asQString();
            return true;
        });
    } catch (const std::exception&) {
        return false;
    }
}

// The job picker (being built with the job ledger): the chosen row of its
// list gives the job's ID and name. Nothing happens while it is not registered.
bool PickJobRow(QWidget* owner, int& kmId, QString& kmName) {
    QDialog* p = Picker(QStringLiteral("Kouji"), owner);
    if (!p) return false;
    Kensaku_KM_OK = false;
    p->exec();
    if (!Kensaku_KM_OK) return false;
    auto* lp = qobject_cast<TListPickerDialog*>(p);
    return lp && lp->PickedRow(kmId, kmName) && kmId > 0;
}

bool PickCustomer(QWidget* owner, int& cmId, QString& name) {
    QDialog* p = Picker(QStringLiteral("Cust"), owner);
    if (!p) return false;
    Kensaku_CM_OK = false;
    p->exec();
    if (!Kensaku_CM_OK) return false;
    cmId = dtMaster_Cust.CM_ID;
    name = dtMaster_Cust.CM_NAME;
    return cmId > 0;
}

QString Plain(const QString& s) { return QString(s).remove(u','); }
QString Num(Currency c) { return QString::fromStdString(c.toString()); }

bool IsWholeNumber(const QString& s) {
    bool ok = false;
    s.trimmed().toInt(&ok);
    return ok;
}

}  // namespace

QStringList SplitByBytes(const QString& text, int bytes, int count) {
    QStringList parts;
    QString cur;
    int used = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, len);
        const int w = (len == 1 && text[i].unicode() < 0x80) || (text[i].unicode() >= 0xFF61 && text[i].unicode() <= 0xFF9F) ? 1 : 2;
        if (used + w > bytes) {
            parts << cur;
            if (parts.size() == count) break;
            cur.clear();
            used = 0;
        }
        cur += ch;
        used += w;
        i += len;
    }
    if (parts.size() < count && !cur.isEmpty()) parts << cur;
    while (parts.size() < count) parts << QString();
    return parts;
}


TSEIKYU_InputForm::TSEIKYU_InputForm(QWidget* owner) : TEntryFormBase(owner) {
    setObjectName("SEIKYU_InputForm");
    resize(1280, 720);
    SpeedButton_ED = Update_SpeedButton;
    // On the banner: also a closed invoice, whose header is disabled, has its help.
    SpeedButton13 = BannerOnePointButton("SpeedButton13", QStringLiteral("Resource_5Seikyu_Input"), 2);
    QWidget* body = Body();
    auto label = [body](const char* t) { return new QLabel(QString::fromUtf8(t), body); };
    auto edit = [body](const char* name, int w = 0) {
        auto* e = new QLineEdit(body);
        e->setObjectName(name);
        if (w) e->setFixedWidth(w);
        return e;
    };
    // The picker, date and address buttons are gradient buttons: they take
    // the focus colour while they have the focus (or the mouse).
    auto dots = [body](const char* name) { return EntryButton(QStringLiteral("･･･"), name, body); };
    auto plButton = [body](const char* name, const char* text) {
        return EntryButton(QString::fromUtf8(text), name, body);
    };
    // Speed buttons take no focus: Tab never stops on them unseen.
    auto tool = [body](const char* name, const char* text) {
        auto* b = new QToolButton(body);
        b->setObjectName(name);
        b->setText(QString::fromUtf8(text));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };

    Header_Panel = new QFrame(body);
    Header_Panel->setObjectName("Header_Panel");
    auto* g = new QGridLayout(Header_Panel);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(2);
    int r = 0;
    auto* top = new QHBoxLayout;
    SEI_SEIKYU_PTN_Label = label("");
    SEI_SEIKYU_PTN_Label->setObjectName("SEI_SEIKYU_PTN_Label");
    QFont bf = SEI_SEIKYU_PTN_Label->font();
    bf.setBold(true);
    SEI_SEIKYU_PTN_Label->setFont(bf);
    KoujiKbn_Label = label("");
    KoujiKbn_Label->setObjectName("KoujiKbn_Label");
    SEI_Close_IKBN_Label = label("");
    SEI_Close_IKBN_Label->setObjectName("SEI_Close_IKBN_Label");
    // Shown only while it has a date (an empty one would be a blue sliver),
    // kept apart from the receipt date that follows.
    SEI_Close_IKBN_Label->setStyleSheet(
        QStringLiteral("color: rgb(255,255,128); background: rgb(0,128,192); margin-right: 8px;"));
    SEI_Close_IKBN_Label->hide();
    SEI_NYUKIN_YOTEI_YMD_Label = label("");
    SEI_NYUKIN_YOTEI_YMD_Label->setObjectName("SEI_NYUKIN_YOTEI_YMD_Label");
    SEI_NYUKIN_KESHIKOMI_IKBN_Label = label("（消込済）");
    SEI_NYUKIN_KESHIKOMI_IKBN_Label->setObjectName("SEI_NYUKIN_KESHIKOMI_IKBN_Label");
    SEI_NYUKIN_KESHIKOMI_IKBN_Label->setStyleSheet(QStringLiteral("color: rgb(200,160,0);"));
    top->addWidget(SEI_SEIKYU_PTN_Label);
    top->addWidget(KoujiKbn_Label);
    top->addStretch(1);
    top->addWidget(SEI_Close_IKBN_Label);
    top->addWidget(label("入金予定日："));
    top->addWidget(SEI_NYUKIN_YOTEI_YMD_Label);
    top->addWidget(SEI_NYUKIN_KESHIKOMI_IKBN_Label);
    g->addLayout(top, r++, 0, 1, 4);

    SEI_CODE_Edit = edit("SEI_CODE_Edit", 130);
    SEI_CODE_Edit->setReadOnly(true);
    g->addWidget(label("　請求コード"), r, 0);
    g->addWidget(SEI_CODE_Edit, r++, 1);

    auto* kmRow = new QHBoxLayout;
    SEI_KMID_Edit = edit("SEI_KMID_Edit");
    SEI_KMID_Edit->setReadOnly(true);
    kmGetBtn = dots("kmGetBtn");
    kmRow->addWidget(SEI_KMID_Edit, 1);
    kmRow->addWidget(kmGetBtn);
    KmCaption_Label = label("　工事名");
    g->addWidget(KmCaption_Label, r, 0);
    g->addLayout(kmRow, r++, 1, 1, 3);
    auto* cmRow = new QHBoxLayout;
    SEI_CMID_Edit = edit("SEI_CMID_Edit");
    SEI_CMID_Edit->setReadOnly(true);
    CmGetBtn = dots("CmGetBtn");
    cmRow->addWidget(SEI_CMID_Edit, 1);
    cmRow->addWidget(CmGetBtn);
    g->addWidget(label("　請求先"), r, 0);
    g->addLayout(cmRow, r++, 1, 1, 3);

    auto* ymRow = new QHBoxLayout;
    SEI_SEIKYUYM_ComboBox1 = new QComboBox(body);
    SEI_SEIKYUYM_ComboBox1->setObjectName("SEI_SEIKYUYM_ComboBox1");
    SEI_SEIKYUYM_ComboBox1->setEditable(true);
    SEI_SEIKYUYM_ComboBox1->setFixedWidth(80);
    SEI_SEIKYUYM_ComboBox2 = new QComboBox(body);
    SEI_SEIKYUYM_ComboBox2->setObjectName("SEI_SEIKYUYM_ComboBox2");
    SEI_SEIKYUYM_ComboBox2->setEditable(true);
    SEI_SEIKYUYM_ComboBox2->setFixedWidth(60);
    for (int m = 1; m <= 12; ++m) SEI_SEIKYUYM_ComboBox2->addItem(QString::number(m));
    CM_SHIMEBI_ComboBox = new QComboBox(body);
    CM_SHIMEBI_ComboBox->setObjectName("CM_SHIMEBI_ComboBox");
    CM_SHIMEBI_ComboBox->setEditable(true);
    CM_SHIMEBI_ComboBox->setFixedWidth(60);
    CM_SHIMEBI_ComboBox->addItems({"5", "10", "15", "20", "25", "末"});
    SEI_SEIKYU_YMD_MaskEdit = edit("SEI_SEIKYU_YMD_MaskEdit", 100);
    SEI_SEIKYU_YMD_MaskEdit->setInputMask(QStringLiteral("9999/99/99; "));
    SeikyuYMDplButton = dots("SeikyuYMDplButton");
    ymRow->addWidget(SEI_SEIKYUYM_ComboBox1);
    ymRow->addWidget(label("年"));
    ymRow->addWidget(SEI_SEIKYUYM_ComboBox2);
    ymRow->addWidget(label("月"));
    ymRow->addSpacing(16);
    ymRow->addWidget(label("　締 日"));
    ymRow->addWidget(CM_SHIMEBI_ComboBox);
    ymRow->addWidget(label("日"));
    ymRow->addSpacing(16);
    ymRow->addWidget(label("　請求年月日"));
    ymRow->addWidget(SEI_SEIKYU_YMD_MaskEdit);
    ymRow->addWidget(SeikyuYMDplButton);
    ymRow->addSpacing(16);
    ymRow->addWidget(label("　指定取引先コード"));
    SEI_SHITEICODE_Edit = edit("SEI_SHITEICODE_Edit", 150);
    ymRow->addWidget(SEI_SHITEICODE_Edit);
    ymRow->addStretch(1);
    g->addWidget(label("　請求年月"), r, 0);
    g->addLayout(ymRow, r++, 1, 1, 3);

    Panel_Bank = new QFrame(body);
    Panel_Bank->setObjectName("Panel_Bank");
    auto* bankRow = new QHBoxLayout(Panel_Bank);
    bankRow->setContentsMargins(4, 0, 4, 0);
    SEI_BANK1_IKBN_CheckBox = new QCheckBox(Panel_Bank);
    SEI_BANK1_IKBN_CheckBox->setObjectName("SEI_BANK1_IKBN_CheckBox");
    SEI_BANK2_IKBN_CheckBox = new QCheckBox(Panel_Bank);
    SEI_BANK2_IKBN_CheckBox->setObjectName("SEI_BANK2_IKBN_CheckBox");
    bankRow->addWidget(SEI_BANK1_IKBN_CheckBox);
    bankRow->addSpacing(20);
    bankRow->addWidget(SEI_BANK2_IKBN_CheckBox);
    bankRow->addStretch(1);
    g->addWidget(label("　取引銀行"), r, 0);
    g->addWidget(Panel_Bank, r++, 1, 1, 3);

    auto* adsRow = new QHBoxLayout;
    SEI_TAK_POSTNO_Edit = edit("SEI_TAK_POSTNO_Edit", 100);
    plButton_SetSEI = plButton("plButton_SetSEI", "請求先住所");
    plButton_SetKouji = plButton("plButton_SetKouji", "事務所住所");
    SEI_TAK_ADS1_Edit = edit("SEI_TAK_ADS1_Edit");
    SEI_TAK_ADS2_Edit = edit("SEI_TAK_ADS2_Edit");
    adsRow->addWidget(label("郵便番号"));
    adsRow->addWidget(SEI_TAK_POSTNO_Edit);
    adsRow->addWidget(plButton_SetSEI);
    adsRow->addWidget(plButton_SetKouji);
    adsRow->addWidget(label("住所"));
    adsRow->addWidget(SEI_TAK_ADS1_Edit, 1);
    adsRow->addWidget(SEI_TAK_ADS2_Edit, 1);
    g->addWidget(label("　宛先"), r, 0);
    g->addLayout(adsRow, r++, 1, 1, 3);

    auto* atRow = new QHBoxLayout;
    SEI_TAK_ATENA1_Edit = edit("SEI_TAK_ATENA1_Edit");
    SEI_TAK_ATENA2_Edit = edit("SEI_TAK_ATENA2_Edit");
    SEI_TAK_ATENA3_Edit = edit("SEI_TAK_ATENA3_Edit");
    SEI_TAK_ATENA4_Edit = edit("SEI_TAK_ATENA4_Edit");
    SEI_TAK_ATENA5_Edit = edit("SEI_TAK_ATENA5_Edit");
    atRow->addWidget(SEI_TAK_ATENA1_Edit, 1);
    atRow->addWidget(SEI_TAK_ATENA2_Edit, 1);
    atRow->addWidget(label("宛先2（工事名）"));
    atRow->addWidget(SEI_TAK_ATENA3_Edit, 1);
    atRow->addWidget(SEI_TAK_ATENA4_Edit, 1);
    g->addWidget(label("　宛先1（請求先）"), r, 0);
    g->addLayout(atRow, r++, 1, 1, 3);
    auto* memoRow = new QHBoxLayout;
    memoRow->addWidget(SEI_TAK_ATENA5_Edit, 1);
    memoRow->addWidget(label("メモ"));
    SEI_MEMO_Memo = new FramedMemo(body);
    SEI_MEMO_Memo->setObjectName("SEI_MEMO_Memo");
    SEI_MEMO_Memo->setFixedHeight(44);
    SEI_MEMO_Memo->setTabChangesFocus(true);
    memoRow->addWidget(SEI_MEMO_Memo, 2);
    SpeedButton_Memo = tool("SpeedButton_Memo", "請求先メモ表示");
    memoRow->addWidget(SpeedButton_Memo);
    SpeedButton_Seikyusho = tool("SpeedButton_Seikyusho", "請求書・表題設定");
    SpeedButton_Seikyusho->hide();
    SEI_TITLE_Edit = edit("SEI_TITLE_Edit");
    SEI_TITLE_Edit->hide();
    g->addWidget(label("　宛先3（宛名ｼｰﾙ用)"), r, 0);
    g->addLayout(memoRow, r++, 1, 1, 3);
    g->setColumnStretch(1, 1);

    // ---- slip list ----
    auto* uriage = new QFrame(body);
    uriage->setObjectName("uriage_Panel");
    uriage->setStyleSheet(QStringLiteral("#uriage_Panel { background: rgb(0,128,192); }"
                                         "#uriage_Panel QToolButton, #uriage_Panel QLabel, #uriage_Panel QCheckBox"
                                         " { color: white; font-weight: bold; }"
                                         "#uriage_Panel QToolButton:hover { color: rgb(255,128,64); }"
                                         "#uriage_Panel QToolButton:disabled { color: rgb(150,180,210); }"));
    auto* ul = new QHBoxLayout(uriage);
    ul->setContentsMargins(6, 2, 6, 2);
    auto* listTitle = new QLabel(QStringLiteral(">> 売 上 伝 票 一 覧 <<"), uriage);
    ul->addWidget(listTitle);
    auto ubtn = [uriage](const char* name, const char* text) {
        auto* b = new QToolButton(uriage);
        b->setObjectName(name);
        b->setText(QString::fromUtf8(text));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    Slip_Insert_SpeedButton = ubtn("Insert_SpeedButton", "追加");
    Slip_Update_SpeedButton = ubtn("Update_SpeedButton", "開 く");
    Slip_Delete_SpeedButton = ubtn("Delete_SpeedButton", "削除");
    Slip_Copy_SpeedButton = ubtn("Copy_SpeedButton", "複製");
    Slip_CSV_SpeedButton = ubtn("CSV_SpeedButton", "抽出");
    for (QToolButton* b : {Slip_Insert_SpeedButton, Slip_Update_SpeedButton, Slip_Delete_SpeedButton,
                           Slip_Copy_SpeedButton, Slip_CSV_SpeedButton})
        ul->addWidget(b);
    CheckBox_Meisai = new QCheckBox(QStringLiteral("売上明細表示"), uriage);
    CheckBox_Meisai->setObjectName("CheckBox_Meisai");
    ul->addWidget(CheckBox_Meisai);
    BitBtn_Sort = ubtn("BitBtn_Sort", "工事並び替え");
    ul->addWidget(BitBtn_Sort);
    ul->addStretch(1);
    SpeedButton1 = OnePointButton("SpeedButton1", QStringLiteral("Resource_5Seikyu_UriageList"), 2);
    SpeedButton1->setAutoRaise(true);
    ul->addWidget(SpeedButton1);

    ZColorStringGrid1 = NewSlipListGrid(body, kSlipListCols, BgrColor(15380578));
    const int widths[kSlipListCols] = {0, 0, 0, 0, 0, 300, 350, 85, 100, 100, 120, 170};
    const char* titles[kSlipListCols] = {"", "", "", "", "",
                                         "【       売上日       】　　伝票コード　　             /　　合計金額",
                                         "", "", "", "", "", ""};
    for (int c = 0; c < kSlipListCols; ++c) {
        ZColorStringGrid1->SetColWidths(c, widths[c]);
        ZColorStringGrid1->SetCells(c, 0, QString::fromUtf8(titles[c]));
    }
    ZColorStringGrid1->SetTitleSpan(lText, kSlipListCols - lText);  // the title over the slip texts' columns
    ZColorStringGrid1->SetDrawCellHook([this](QPainter* p, const QRect& rc, int col, int row, unsigned state) {
        const QString kind = ZColorStringGrid1->Cells(lKind, row);
        const TCellStyle st = ZColorStringGrid1->CellStyle(col, row);
        QColor bg = st.bg.isValid() ? st.bg : QColor(Qt::white);
        QColor fg = st.fg.isValid() ? st.fg : QColor(Qt::black);
        if (IsFormReadOnly() && kind == QLatin1String("D")) bg = BgrColor(15329256);
        const bool selected = (state & gdSelected);
        // While the list has the focus its current row, of any kind, is lit
        // as the lists light theirs; without the focus a line stays white and
        // its slip heading is lit.
        const bool focusedRow = selected && ZColorStringGrid1->hasFocus();
        if ((selected && kind == QLatin1String("H")) || row == highlightHeader_ || focusedRow) {
            bg = BgrColor(10342143);
            fg = Qt::black;
        }
        p->fillRect(rc, bg);
        if (selected) {
            p->setPen(QPen(Qt::gray, 1, Qt::DotLine));
            p->drawRect(rc.adjusted(0, 0, -1, -1));
        }
        p->setPen(fg);
        Qt::Alignment a = Qt::AlignLeft;
        QString text = ZColorStringGrid1->Cells(col, row);
        // The list's numbers carry their separators already.
        if (kind == QLatin1String("D") && (col == lSuryo || col == lTanka || col == lKingaku)) a = Qt::AlignRight;
        DrawCellText(p, rc.adjusted(4, 0, -4, 0), Qt::AlignVCenter | a, text);
        return true;
    });

    Memo_Overlay = new QPlainTextEdit(body);
    Memo_Overlay->setObjectName("Memo_Overlay");
    Memo_Overlay->setReadOnly(true);
    auto* listArea = new QStackedLayout;
    listArea->addWidget(ZColorStringGrid1);
    listArea->addWidget(Memo_Overlay);

    auto* amounts = new QHBoxLayout;
    // Their limits, hints and input method come with the bound fields below.
    auto amount = [&](const char* caption, QLineEdit*& e, const char* name) {
        amounts->addWidget(label(caption));
        e = edit(name, 130);
        e->setAlignment(Qt::AlignCenter);
        SetShownOnlyField(e);  // a tab stop only while typed by hand
        amounts->addWidget(e);
    };
    amount("税抜金額合計", SEI_URIAGE_KINGAKU_GOUKEI_Edit, "SEI_URIAGE_KINGAKU_GOUKEI_Edit");
    amount("消費税率", SEI_TAX_RATE_Edit, "SEI_TAX_RATE_Edit");
    SEI_TAX_RATE_Edit->setFixedWidth(50);
    amounts->addWidget(label("％"));
    amount("消費税額", SEI_ZEI_KINGAKU_Edit, "SEI_ZEI_KINGAKU_Edit");
    amount("請求金額合計", SEI_SEIKYU_KINGAKU_Edit, "SEI_SEIKYU_KINGAKU_Edit");
    for (QLineEdit* e : {SEI_URIAGE_KINGAKU_GOUKEI_Edit, SEI_ZEI_KINGAKU_Edit, SEI_SEIKYU_KINGAKU_Edit})
        e->installEventFilter(this);
    SEI_MANUAL_WRITE_IKBN_CheckBox = new QCheckBox(QStringLiteral("自動計算解除　（金額エリア手入力可）"), body);
    SEI_MANUAL_WRITE_IKBN_CheckBox->setObjectName("SEI_MANUAL_WRITE_IKBN_CheckBox");
    amounts->addWidget(SEI_MANUAL_WRITE_IKBN_CheckBox);
    amounts->addStretch(1);

    auto* lay = new QVBoxLayout(body);
    lay->setSpacing(2);
    lay->addWidget(Header_Panel);
    lay->addWidget(uriage);
    lay->addLayout(listArea, 1);
    lay->addLayout(amounts);

    // An amount of the amount area: shown with separators, read without them.
    auto amountField = [](QLineEdit* e, Currency TSeikyu::*m, const QString& caption) {
        return AmountField<TSeikyu>(
            e, [e, m](const TSeikyu& s) { e->setText(Num(s.*m)); },
            [e, m](TSeikyu& s) { s.*m = SafeStrToCurr(Plain(e->text()), Currency()); }, caption, 14, "C",
            kNoTabStop);
    };
    BindFields({
        EditField(SEI_SHITEICODE_Edit, &TSeikyu::SEI_SHITEICODE, QStringLiteral("指定取引先コード："), 20, "C"),
        EditField(SEI_TAK_POSTNO_Edit, &TSeikyu::SEI_TAK_POSTNO, QStringLiteral("郵便番号："), 10, "C"),
        EditField(SEI_TAK_ADS1_Edit, &TSeikyu::SEI_TAK_ADS1, QStringLiteral("住所上段："), 22, "H"),
        EditField(SEI_TAK_ADS2_Edit, &TSeikyu::SEI_TAK_ADS2, QStringLiteral("住所下段："), 22, "H"),
        EditField(SEI_TAK_ATENA1_Edit, &TSeikyu::SEI_TAK_ATENA1, QStringLiteral("宛先1上段："), 22, "H"),
        EditField(SEI_TAK_ATENA2_Edit, &TSeikyu::SEI_TAK_ATENA2, QStringLiteral("宛先1下段："), 22, "H"),
        EditField(SEI_TAK_ATENA3_Edit, &TSeikyu::SEI_TAK_ATENA3, QStringLiteral("宛先2上段："), 22, "H"),
        EditField(SEI_TAK_ATENA4_Edit, &TSeikyu::SEI_TAK_ATENA4, QStringLiteral("宛先2下段："), 22, "H"),
        EditField(SEI_TAK_ATENA5_Edit, &TSeikyu::SEI_TAK_ATENA5, QStringLiteral("宛先3："), 22, "H", kFieldPlain,
                  QStringLiteral("宛名シールに印字されます。請求書には印字されません。送付先の担当者宛ての記載などに使用"
                                 "できます。")),
        EditField(SEI_TITLE_Edit, &TSeikyu::SEI_TITLE, QStringLiteral("請求書メモ："), 10, "H", kNoTabStop),
        MemoField(SEI_MEMO_Memo, &TSeikyu::SEI_MEMO, QStringLiteral("請求メモ：")),
        // The amount area: typed only with 自動計算解除 ticked, when Tab
        // reaches it after the list (its place in the tab order stays).
        amountField(SEI_URIAGE_KINGAKU_GOUKEI_Edit, &TSeikyu::SEI_URIAGE_KINGAKU_GOUKEI, QStringLiteral("税抜金額合計：")),
        LineField<TSeikyu>(
            SEI_TAX_RATE_Edit,
            [this](const TSeikyu& s) { SEI_TAX_RATE_Edit->setText(TaxRateToPercent(s.SEI_TAX_RATE)); },
            [this](TSeikyu& s) {
                s.SEI_TAX_RATE = TaxRateFromPercent(Plain(SEI_TAX_RATE_Edit->text()).trimmed()).value_or(Currency());
            },
            QStringLiteral("消費税率：数値入力"), 5, "C", kNoTabStop | kHintAsIs | kFigures),
        amountField(SEI_ZEI_KINGAKU_Edit, &TSeikyu::SEI_ZEI_KINGAKU, QStringLiteral("消費税額：")),
        amountField(SEI_SEIKYU_KINGAKU_Edit, &TSeikyu::SEI_SEIKYU_KINGAKU, QStringLiteral("請求金額合計：")),
    });
    InstallFieldHint(SEI_SEIKYU_YMD_MaskEdit);
    // The billing month and closing day: their hints and the focus colour,
    // also while the typed text's own edit has the keys.
    SetupComboField(QStringLiteral("請求年："), SEI_SEIKYUYM_ComboBox1, 4, QStringLiteral("C"));
    SetupComboField(QStringLiteral("請求月："), SEI_SEIKYUYM_ComboBox2, 2, QStringLiteral("C"));
    SetupComboField(QStringLiteral("締日："), CM_SHIMEBI_ComboBox, 2, QStringLiteral("C"));
    // The month and the closing day are read as numbers: typed in full width they are taken in half width.
    for (QComboBox* c : {SEI_SEIKYUYM_ComboBox1, SEI_SEIKYUYM_ComboBox2, CM_SHIMEBI_ComboBox}) SetFigureField(c->lineEdit());
    for (QComboBox* c : {SEI_SEIKYUYM_ComboBox1, SEI_SEIKYUYM_ComboBox2, CM_SHIMEBI_ComboBox}) {
        InstallFieldHint(c);
        if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
    }
    InstallPanelColour(Panel_Bank, {SEI_BANK1_IKBN_CheckBox, SEI_BANK2_IKBN_CheckBox});
    // The code, job and customer are shown only: Tab passes them by.
    for (QLineEdit* e : {SEI_CODE_Edit, SEI_KMID_Edit, SEI_CMID_Edit}) e->setFocusPolicy(Qt::ClickFocus);
    // Tab follows the rows: the bank boxes after the designated code, the
    // address buttons after the postal code; Tab in the memo goes back to the
    // billing year.
    TabAfter(SEI_SHITEICODE_Edit, {SEI_BANK1_IKBN_CheckBox, SEI_BANK2_IKBN_CheckBox});
    TabAfter(SEI_TAK_POSTNO_Edit, {plButton_SetSEI, plButton_SetKouji});
    InstallTabTo(SEI_MEMO_Memo, SEI_SEIKYUYM_ComboBox1);
    InstallHoverHint(kmGetBtn, QStringLiteral("工事を検索して設定します。"));
    InstallHoverHint(CmGetBtn, QStringLiteral("請求先を検索して設定します。"));
    InstallHoverHint(plButton_SetSEI, QStringLiteral("宛先（郵便番号・住所）に請求先住所をセットします。"));
    InstallHoverHint(plButton_SetKouji, QStringLiteral("宛先（郵便番号・住所）に事務所住所をセットします。"));
    InstallHoverHint(SpeedButton_Memo,
                     QStringLiteral("台帳で入力したメモを確認できます。文字の色が赤の場合、入力有りを示しています。"));
    HintSlipButtons([this](QWidget* w, const QString& h) { InstallHoverHint(w, h); }, Slip_Insert_SpeedButton,
                    rowButtons(), QStringLiteral("売上伝票"));
    InstallFieldHint(CheckBox_Meisai, QStringLiteral("下リストに売上伝票の明細を表示します。"));
    InstallFieldHint(SEI_MANUAL_WRITE_IKBN_CheckBox,
                     QStringLiteral("チェックすると自由に金額エリアを書き換えることができます（自動計算しません）。"
                                    "チェックを外すと自動計算します。"));

    connect(CmGetBtn, &QToolButton::clicked, this, &TSEIKYU_InputForm::CmGetBtnClick);
    connect(kmGetBtn, &QToolButton::clicked, this, &TSEIKYU_InputForm::kmGetBtnClick);
    // A new invoice is not left at its picker button without the customer
    // (the job on pattern 2): the form asks for it again. The invoice date's
    // button asks the same.
    InstallLeaveAsk(
        CmGetBtn, [this] { return Mode == EntryMode::Insert && PTN != 2 && CmID == 0; }, [this] { askPartner(); });
    InstallLeaveAsk(
        kmGetBtn, [this] { return Mode == EntryMode::Insert && PTN == 2 && KmID == 0; }, [this] { askPartner(); });
    InstallLeaveAsk(
        SeikyuYMDplButton, [this] { return Mode == EntryMode::Insert && (PTN == 2 ? KmID == 0 : CmID == 0); },
        [this] { askPartner(); });
    ConnectDatePicker(SEI_SEIKYU_YMD_MaskEdit, SeikyuYMDplButton, this);
    for (QComboBox* c : {SEI_SEIKYUYM_ComboBox1, SEI_SEIKYUYM_ComboBox2, CM_SHIMEBI_ComboBox})
        connect(c, &QComboBox::editTextChanged, this, &TSEIKYU_InputForm::BillingMonthChange);
    connect(SEI_CMID_Edit, &QLineEdit::textChanged, this, &TSEIKYU_InputForm::BillingMonthChange);
    connect(plButton_SetSEI, &QToolButton::clicked, this, [this] {
        SEI_TAK_POSTNO_Edit->setText(custAds_[0]);
        SEI_TAK_ADS1_Edit->setText(custAds_[1]);
        SEI_TAK_ADS2_Edit->setText(custAds_[2]);
    });
    connect(plButton_SetKouji, &QToolButton::clicked, this, [this] {
        SEI_TAK_POSTNO_Edit->setText(jobAds_[0]);
        SEI_TAK_ADS1_Edit->setText(jobAds_[1]);
        SEI_TAK_ADS2_Edit->setText(jobAds_[2]);
    });
    connect(SpeedButton_Memo, &QToolButton::clicked, this, [this, listArea] {
        const bool show = listArea->currentWidget() != Memo_Overlay;
        const QString base = PTN == 2 ? QStringLiteral("請求先・工事メモ表示") : QStringLiteral("請求先メモ表示");
        const QString shown = PTN == 2 ? QStringLiteral("－請求先・工事メモ表示") : QStringLiteral("－請求先メモ表示");
        if (show) {
            QString text = (PTN == 2 ? QStringLiteral("< 請求先・工事メモ >\n") : QStringLiteral("< 請求先 >\n")) +
                           custMemo_;
            if (PTN == 2) text += QStringLiteral("\n\n< 工事 >\n") + jobMemo_;
            Memo_Overlay->setPlainText(text);
        }
        listArea->setCurrentWidget(show ? static_cast<QWidget*>(Memo_Overlay) : ZColorStringGrid1);
        SpeedButton_Memo->setText(show ? shown : base);
    });
    ConnectSlipList(this, Slip_Insert_SpeedButton, rowButtons(), ZColorStringGrid1,
                    {[this] { SlipInsert(); }, [this] { SlipOpen(); }, [this] { SlipCopy(); },
                     [this] { SlipDelete(); }, [this] { SlipCsv(); }, [this](int row) { SelectListRow(row); }});
    connect(BitBtn_Sort, &QToolButton::clicked, this, &TSEIKYU_InputForm::JobOrder);
    connect(CheckBox_Meisai, &QCheckBox::toggled, this, [this] {
        if (!reactivating_) ListReload();
    });
    connect(SEI_MANUAL_WRITE_IKBN_CheckBox, &QCheckBox::toggled, this, [this](bool on) {
        for (QLineEdit* e : {SEI_URIAGE_KINGAKU_GOUKEI_Edit, SEI_TAX_RATE_Edit, SEI_ZEI_KINGAKU_Edit,
                             SEI_SEIKYU_KINGAKU_Edit})
            e->setReadOnly(!on || IsFormReadOnly());
        amountFieldsLook();
        if (!on && !reactivating_) TotalsCalc(false);
    });
}

TSEIKYU_InputForm::~TSEIKYU_InputForm() {
    if (SEIKYU_InputForm == this) SEIKYU_InputForm = nullptr;
}

void TSEIKYU_InputForm::Prepare(const QString& Pupdmode, int pSEI_ID, int pPTN) {
    Mode = EntryModeFromLetter(Pupdmode);
    CopyFlag = Mode == EntryMode::Copy;
    SeiID = pSEI_ID;
    PTN = pPTN;
}

void TSEIKYU_InputForm::Main(const QString& Pupdmode, int pSEI_ID, int pPTN) {
    Prepare(Pupdmode, pSEI_ID, pPTN);
    exec();
}

QString TSEIKYU_InputForm::FormTitle(EntryMode mode) const {
    if (Closed || mode == EntryMode::View) return QStringLiteral("請求書");
    if (mode == EntryMode::Update) return QStringLiteral("請求書の編集");
    return QStringLiteral("請求書の新規登録");
}

QString TSEIKYU_InputForm::yearMonth() const {
    return SEI_SEIKYUYM_ComboBox1->currentText().trimmed() +
           ZeroPad(SEI_SEIKYUYM_ComboBox2->currentText().trimmed(), 2);
}

void TSEIKYU_InputForm::FormFieldClear() {
    reactivating_ = true;
    const bool keepNew = NewFlag && Mode == EntryMode::Update;
    ClearFields();
    NewFlag = keepNew || Mode == EntryMode::Insert || Mode == EntryMode::Copy;
    MonthChanged = PartnerChanged = ForceClose = false;
    Closed = false;
    CmID = Mode == EntryMode::Insert ? 0 : CmID;
    if (Mode == EntryMode::Insert) KmID = 0;
    for (QLabel* l : {KoujiKbn_Label, SEI_Close_IKBN_Label, SEI_NYUKIN_YOTEI_YMD_Label}) l->clear();
    SEI_Close_IKBN_Label->hide();
    SEI_NYUKIN_KESHIKOMI_IKBN_Label->hide();
    for (QLineEdit* e : {SEI_CODE_Edit, SEI_CMID_Edit, SEI_KMID_Edit}) e->clear();
    SEI_SEIKYU_YMD_MaskEdit->clear();
    auto bankCaption = [](const QString& name, const QString& branch) {
        return name.isEmpty() ? QStringLiteral("未設定") : name + u' ' + branch;
    };
    SEI_BANK1_IKBN_CheckBox->setText(bankCaption(dtSystem_Info.SI_BANK_NAME1, dtSystem_Info.SI_BANK_SHITEN1));
    SEI_BANK2_IKBN_CheckBox->setText(bankCaption(dtSystem_Info.SI_BANK_NAME2, dtSystem_Info.SI_BANK_SHITEN2));
    SEI_BANK1_IKBN_CheckBox->setChecked(false);
    SEI_BANK2_IKBN_CheckBox->setChecked(false);
    SpeedButton_Memo->setStyleSheet(QString());
    custMemo_.clear();
    jobMemo_.clear();
    SEI_SEIKYUYM_ComboBox1->clear();
    SEI_SEIKYUYM_ComboBox1->addItems(YearListGet(dtSystem_Info.SI_INSERT_YMD, DateTime::today()));
    SEI_SEIKYUYM_ComboBox1->setEditText(QString());
    SEI_SEIKYUYM_ComboBox2->setEditText(QString());
    CM_SHIMEBI_ComboBox->setEditText(QString());
    CheckBox_Meisai->setChecked(true);
    SEI_MANUAL_WRITE_IKBN_CheckBox->setChecked(false);
    BitBtn_Sort->setVisible(PTN == 4);
    const QString ptnText = PTN == 1   ? QStringLiteral("＜　顧客宛　＞")
                            : PTN == 2 ? QStringLiteral("＜　工事現場宛　＞")
                                       : QStringLiteral("＜　顧客宛（工事集計）＞");
    SEI_SEIKYU_PTN_Label->setText(ptnText);
    ZColorStringGrid1->ClearSpans();
    ZColorStringGrid1->SetRowCount(2);
    for (int c = 0; c < kSlipListCols; ++c) ZColorStringGrid1->SetCells(c, 1, QString());
    Slips = SlipList();
    rowButtons().setEnabled(false);
    if (Mode == EntryMode::Insert) {
        // A new invoice: no customer or job yet, the list's month, the company's rate.
        SEI_CODE_Edit->setText(QStringLiteral("新規登録中"));
        SEI_SEIKYUYM_ComboBox1->setEditText(DefaultYear);
        SEI_SEIKYUYM_ComboBox2->setEditText(DefaultMonth);
        SEI_TAX_RATE_Edit->setText(TaxRateToPercent(dtSystem_Info.SI_TAX_RATE));
        SEI_BANK1_IKBN_CheckBox->setChecked(!dtSystem_Info.SI_BANK_NAME1.isEmpty());
        SEI_BANK1_IKBN_CheckBox->setEnabled(!dtSystem_Info.SI_BANK_NAME1.isEmpty());
        SEI_BANK2_IKBN_CheckBox->setChecked(!dtSystem_Info.SI_BANK_NAME2.isEmpty());
        SEI_BANK2_IKBN_CheckBox->setEnabled(!dtSystem_Info.SI_BANK_NAME2.isEmpty());
        SEI_TITLE_Edit->setText(QStringLiteral("請　求　書"));
        for (QLineEdit* e : {SEI_URIAGE_KINGAKU_GOUKEI_Edit, SEI_ZEI_KINGAKU_Edit, SEI_SEIKYU_KINGAKU_Edit})
            e->setText(QStringLiteral("0"));
        ZColorStringGrid1->SetRowCount(1);  // the title row only
        ZColorStringGrid1->setEnabled(false);
        CheckBox_Meisai->hide();
    }
    patternLayout();
    reactivating_ = false;
}

void TSEIKYU_InputForm::patternLayout() {
    const bool job = PTN == 2;
    KmCaption_Label->setVisible(job);
    SEI_KMID_Edit->setVisible(job);
    kmGetBtn->setVisible(job);
    CmGetBtn->setVisible(!job);
    plButton_SetSEI->setVisible(job);
    plButton_SetKouji->setVisible(job);
    SpeedButton_Memo->setText(job ? QStringLiteral("請求先・工事メモ表示") : QStringLiteral("請求先メモ表示"));
}

void TSEIKYU_InputForm::CustomerSet(int cmId) {
    if (!DataGet_CM(cmId)) return;
    CmID = cmId;
    const TMaster_Cust& c = dtMaster_Cust;
    SEI_CMID_Edit->setText(c.CM_NAME);
    CM_SHIMEBI_ComboBox->setEditText(c.CM_SHIMEBI == QLatin1String("99") ? QStringLiteral("末")
                                                                          : NormalizeIntStr(c.CM_SHIMEBI));
    SEI_SHITEICODE_Edit->setText(c.CM_SHITEICODE);
    custMemo_ = c.CM_MEMO;
    custAds_[0] = c.CM_POSTNO;
    custAds_[1] = c.CM_ADS1;
    custAds_[2] = c.CM_ADS2;
    if (PTN != 2) {
        SEI_TAK_POSTNO_Edit->setText(c.CM_POSTNO);
        SEI_TAK_ADS1_Edit->setText(c.CM_ADS1);
        SEI_TAK_ADS2_Edit->setText(c.CM_ADS2);
    }
    const QStringList at = SplitByBytes(c.CM_NAME + QStringLiteral(" 御中"), 22, 2);
    SEI_TAK_ATENA1_Edit->setText(at[0]);
    SEI_TAK_ATENA2_Edit->setText(at[1]);
    NyukinMM = c.CM_NYUKINYOTEIMM;
    NyukinDD = c.CM_NYUKINYOTEIDD;
    SpeedButton_Memo->setStyleSheet(custMemo_.isEmpty() && jobMemo_.isEmpty() ? QString()
                                                                                 : QStringLiteral("color: red;"));
    receiptDateCalc();
}

void TSEIKYU_InputForm::JobSet(int kmId, const QString& kmName) {
    JobFacts f;
    if (!ReadJobFacts(kmId, f)) return;
    if (KmID > 0 && KmID != kmId) PartnerChanged = true;
    KmID = kmId;
    SEI_KMID_Edit->setText(kmName);
    jobMemo_ = f.memo;
    jobAds_[0] = f.postNo;
    jobAds_[1] = f.ads1;
    jobAds_[2] = f.ads2;
    if (PTN == 2) {
        SEI_TAK_POSTNO_Edit->setText(f.postNo);
        SEI_TAK_ADS1_Edit->setText(f.ads1);
        SEI_TAK_ADS2_Edit->setText(f.ads2);
    }
    const QStringList at = SplitByBytes(kmName, 22, 3);
    SEI_TAK_ATENA3_Edit->setText(at[0]);
    SEI_TAK_ATENA4_Edit->setText(at[1]);
    SEI_TAK_ATENA5_Edit->setText(at[2]);
    if (CmID > 0 && CmID != f.cmId) PartnerChanged = true;
    CustomerSet(f.cmId);
    KoujiKbn_Label->setText(f.kanmin + u'/' + f.juchu);
    BillingMonthChange();
}

void TSEIKYU_InputForm::CmGetBtnClick() {
    int id = 0;
    QString name;
    const bool ok = PickCustomer(this, id, name);
    if (ok && id > 0) {
        if (CmID > 0 && CmID != id) PartnerChanged = true;
        KmID = 0;
        CustomerSet(id);
        BillingMonthChange();
    }
    FocusField(CmID == 0 ? static_cast<QWidget*>(CmGetBtn) : SEI_SEIKYUYM_ComboBox1);
}

void TSEIKYU_InputForm::kmGetBtnClick() {
    int id = 0;
    QString name;
    const bool ok = PickJobRow(this, id, name);
    if (ok && id > 0) JobSet(id, name);
    FocusField(KmID == 0 ? static_cast<QWidget*>(kmGetBtn) : SEI_SEIKYUYM_ComboBox1);
}

void TSEIKYU_InputForm::BillingMonthChange() {
    if (reactivating_) return;
    const QString year = SEI_SEIKYUYM_ComboBox1->currentText().trimmed();
    const QString month = SEI_SEIKYUYM_ComboBox2->currentText().trimmed();
    const QString shimebi = CM_SHIMEBI_ComboBox->currentText().trimmed();
    if (year.size() < 4 || month.isEmpty() || shimebi.isEmpty() || SEI_CMID_Edit->text().isEmpty()) return;
    if (!NewFlag && year + ZeroPad(month, 2) != LoadedCodeYM) MonthChanged = true;
    const QString ym = year + u'/' + ZeroPad(month, 2);
    const DateTime end = PeriodEndYMDGet(ym, shimebi);
    SEI_SEIKYU_YMD_MaskEdit->setText(end.isEmpty() ? QString() : SafeDateToStr(end));
    receiptDateCalc();
}

void TSEIKYU_InputForm::receiptDateCalc() {
    const QString year = SEI_SEIKYUYM_ComboBox1->currentText().trimmed();
    const QString month = SEI_SEIKYUYM_ComboBox2->currentText().trimmed();
    if (year.size() < 4 || month.isEmpty()) return;
    const DateTime d = YoteiYMDGet(year + u'/' + ZeroPad(month, 2), NyukinMM, NyukinDD);
    SEI_NYUKIN_YOTEI_YMD_Label->setText(d.isEmpty() ? QStringLiteral("未設定") : SafeDateToStr(d));
}

bool TSEIKYU_InputForm::FormDataLoad() {
    if (!DataGet_SEI(SeiID)) return false;
    const TSeikyu s = dtSeikyu;
    reactivating_ = true;
    SEI_CODE_Edit->setText(SeikyuCode(s.SEI_CODE_YM, s.SEI_CODE_RENBAN, s.SEI_CODE_EDABAN));
    LoadedCodeYM = s.SEI_CODE_YM;
    CmID = s.SEI_CMID;
    if (DataGet_CM(CmID)) {
        SEI_CMID_Edit->setText(dtMaster_Cust.CM_NAME);
        custMemo_ = dtMaster_Cust.CM_MEMO;
        custAds_[0] = dtMaster_Cust.CM_POSTNO;
        custAds_[1] = dtMaster_Cust.CM_ADS1;
        custAds_[2] = dtMaster_Cust.CM_ADS2;
        NyukinMM = dtMaster_Cust.CM_NYUKINYOTEIMM;
        NyukinDD = dtMaster_Cust.CM_NYUKINYOTEIDD;
    }
    KmID = s.SEI_KMID;
    if (KmID > 0) {
        SEI_KMID_Edit->setText(JobName(KmID));
        JobFacts f;
        if (ReadJobFacts(KmID, f)) {
            jobMemo_ = f.memo;
            jobAds_[0] = f.postNo;
            jobAds_[1] = f.ads1;
            jobAds_[2] = f.ads2;
            KoujiKbn_Label->setText(f.kanmin + u'/' + f.juchu);
        }
    }
    SpeedButton_Memo->setStyleSheet(custMemo_.isEmpty() && jobMemo_.isEmpty() ? QString()
                                                                                 : QStringLiteral("color: red;"));
    SEI_SEIKYUYM_ComboBox1->setEditText(s.SEI_SEIKYUYM.left(4));
    SEI_SEIKYUYM_ComboBox2->setEditText(s.SEI_SEIKYUYM.mid(4, 2));
    CM_SHIMEBI_ComboBox->setEditText(s.SEI_SHIMEBI == QLatin1String("99") ? QStringLiteral("末") : s.SEI_SHIMEBI);
    SEI_SEIKYU_YMD_MaskEdit->setText(s.SEI_SEIKYU_YMD.isEmpty() ? QString() : SafeDateToStr(s.SEI_SEIKYU_YMD));
    LoadFields(s);  // also the tax rate and the three amounts
    SEI_BANK1_IKBN_CheckBox->setChecked(s.SEI_BANK1_IKBN == 1);
    SEI_BANK2_IKBN_CheckBox->setChecked(s.SEI_BANK2_IKBN == 1);
    SEI_MANUAL_WRITE_IKBN_CheckBox->setChecked(s.SEI_MANUAL_WRITE_IKBN == 1);
    Closed = s.SEI_CLOSE_IKBN == 1 && !CopyFlag;
    SEI_Close_IKBN_Label->setText(Closed ? QStringLiteral("締め処理日：") + SafeDateToStr(s.SEI_CLOSE_YMD) : QString());
    SEI_Close_IKBN_Label->setVisible(Closed);
    SEI_NYUKIN_YOTEI_YMD_Label->setText(s.SEI_NYUKIN_YOTEI_YMD.isEmpty() || s.SEI_NYUKIN_YOTEI_YMD.serialDay() <= 0
                                            ? QStringLiteral("未設定")
                                            : SafeDateToStr(s.SEI_NYUKIN_YOTEI_YMD));
    SEI_NYUKIN_KESHIKOMI_IKBN_Label->setVisible(s.SEI_NYUKIN_KESHIKOMI_IKBN == 1);
    reactivating_ = false;
    if (!CopyFlag) ListLoad();
    showAmounts(true);
    return true;
}

void TSEIKYU_InputForm::FormCopyPrepare() {
    reactivating_ = true;
    SeiID = 0;
    NewFlag = true;
    SEI_CODE_Edit->setText(QStringLiteral("新規登録中"));
    SEI_SEIKYUYM_ComboBox1->setEditText(QString());
    SEI_SEIKYUYM_ComboBox2->setEditText(QString());
    SEI_SEIKYU_YMD_MaskEdit->clear();
    SEI_MEMO_Memo->clear();
    for (QLineEdit* e : {SEI_URIAGE_KINGAKU_GOUKEI_Edit, SEI_ZEI_KINGAKU_Edit, SEI_SEIKYU_KINGAKU_Edit})
        e->setText(QStringLiteral("0"));
    ZColorStringGrid1->SetRowCount(1);  // the title row only: the source's slips are not copied
    ZColorStringGrid1->setEnabled(false);
    CheckBox_Meisai->hide();
    SEI_NYUKIN_KESHIKOMI_IKBN_Label->hide();
    Closed = false;
    SEI_Close_IKBN_Label->clear();
    SEI_Close_IKBN_Label->hide();
    reactivating_ = false;
}

bool TSEIKYU_InputForm::FormRecordExists() {
    if (!CheckExsist_SEI(SeiID)) return false;
    return true;
}

bool TSEIKYU_InputForm::FormRecordClosedNow() {
    return QuietRead([this] { return HeaderClosedNow(SeikyuNumbering(), SeiID); });
}

void TSEIKYU_InputForm::FormBeforeEdit() { CopyFlag = false; }

void TSEIKYU_InputForm::FormReadOnlyExtra(bool readOnly) {
    for (QComboBox* c : {SEI_SEIKYUYM_ComboBox1, SEI_SEIKYUYM_ComboBox2, CM_SHIMEBI_ComboBox}) {
        c->setEnabled(!readOnly);
        SetReadOnlyColor(c, readOnly);
    }
    for (QCheckBox* c : {SEI_BANK1_IKBN_CheckBox, SEI_BANK2_IKBN_CheckBox}) c->setEnabled(!readOnly);
    SetReadOnlyColor(Panel_Bank, readOnly);
    for (QToolButton* b : {CmGetBtn, kmGetBtn, SeikyuYMDplButton, plButton_SetSEI, plButton_SetKouji})
        b->setEnabled(!readOnly);
    Slip_Insert_SpeedButton->setEnabled(!readOnly);
    SEI_MANUAL_WRITE_IKBN_CheckBox->setEnabled(!readOnly && !Closed);
    BitBtn_Sort->setEnabled(!readOnly);
    Slip_Update_SpeedButton->setText(readOnly ? QStringLiteral("参照") : QStringLiteral("編集"));
    for (QLineEdit* e : {SEI_CODE_Edit, SEI_CMID_Edit, SEI_KMID_Edit}) e->setReadOnly(true);
    const bool manual = SEI_MANUAL_WRITE_IKBN_CheckBox->isChecked();
    for (QLineEdit* e :
         {SEI_URIAGE_KINGAKU_GOUKEI_Edit, SEI_TAX_RATE_Edit, SEI_ZEI_KINGAKU_Edit, SEI_SEIKYU_KINGAKU_Edit})
        e->setReadOnly(readOnly || !manual);
    amountFieldsLook();
    if (Closed) {
        Save_SpeedButton->hide();
        Cancel_SpeedButton->hide();
        SpeedButton_ED->hide();
        Header_Panel->setEnabled(false);
        Title_Label->setText(QStringLiteral("請求書"));
    } else {
        Header_Panel->setEnabled(true);
    }
    patternLayout();
    const int row = SelectedListRow();
    if (row >= 1) SelectListRow(row);
}

void TSEIKYU_InputForm::FormFocusFirst() {
    (PTN == 2 ? kmGetBtn : CmGetBtn)->setFocus();
    if (Mode == EntryMode::Insert && !CopyFlag && SeiID == 0 && CmID == 0 && KmID == 0)
        QTimer::singleShot(0, this, [this] { askPartner(); });
}

void TSEIKYU_InputForm::askPartner() {
    if (PTN == 2) {
        ShowMsgBox(QStringLiteral("工事を登録してください。"));
        kmGetBtnClick();
    } else {
        ShowMsgBox(QStringLiteral("請求先を登録してください。"));
        CmGetBtnClick();
    }
}

EditLockGuard::Options TSEIKYU_InputForm::FormLockOptions() const {
    EditLockGuard::Options o;
    o.process = kHAI_Seikyu;
    o.target = SeiID > 0 ? QString::number(SeiID) : QString();
    o.closingProcess = kHAI_Seikyu_Close;
    return o;
}

// ---- checks and saving ------------------------------------------------------------------------

bool TSEIKYU_InputForm::HeaderCheck() {
    // The checks read the amounts through their separators: the boxes keep
    // them while a message or a question is up and whatever the answer.
    const QString year = SEI_SEIKYUYM_ComboBox1->currentText().trimmed();
    const QString month = SEI_SEIKYUYM_ComboBox2->currentText().trimmed();
    const QString shimebi = CM_SHIMEBI_ComboBox->currentText().trimmed();
    auto fail = [](const QString& msg, QWidget* focus) {
        ShowMsgBox(msg);
        FocusField(focus);
        return false;
    };
    const bool isNew = Mode == EntryMode::Insert;
    // 1. A closed invoice of that month.
    if (isNew || MonthChanged || PartnerChanged) {
        const YMCheck c = SeikyuCloseCheck_YM(SeiID, CmID, KmID, year + ZeroPad(month, 2));
        if (c == YMCheck::Error) return fail(kMsgGeneralError, nullptr);
        if (c == YMCheck::Found)
            return fail(QStringLiteral("入力した請求年月での、請求先宛（工事現場宛）の請求書は締め処理済みです。\r\n"
                                       "請求年月を変更するか、該当データの締め解除処理を行ってください。"),
                        SEI_SEIKYUYM_ComboBox1);
    }
    // 2. Receipt matched.
    if (SEI_NYUKIN_KESHIKOMI_IKBN_Label->isVisibleTo(this) &&
        !AskYesNo(QStringLiteral("入金消込済みですが、処理を続行しますか？")))
        return false;
    // 3, 4. Customer or job.
    if (PTN != 2 && (CmID == 0 || SEI_CMID_Edit->text().isEmpty()))
        return fail(QStringLiteral("請求先の入力が必要です。"), CmGetBtn);
    if (PTN == 2 && (KmID == 0 || SEI_KMID_Edit->text().isEmpty()))
        return fail(QStringLiteral("工事の入力が必要です。"), kmGetBtn);
    // 5, 6. Month, closing day and date present.
    if (year.isEmpty()) return fail(QStringLiteral("請求年の入力が必要です。"), SEI_SEIKYUYM_ComboBox1);
    if (month.isEmpty()) return fail(QStringLiteral("請求月の入力が必要です。"), SEI_SEIKYUYM_ComboBox2);
    if (shimebi.isEmpty()) return fail(QStringLiteral("締日の入力が必要です。"), CM_SHIMEBI_ComboBox);
    if (QString(SEI_SEIKYU_YMD_MaskEdit->text()).remove(u'/').trimmed().isEmpty())
        return fail(QStringLiteral("請求年月日の入力が必要です。"), SEI_SEIKYU_YMD_MaskEdit);
    // 7. Empty numbers are 0.
    for (QLineEdit* e :
         {SEI_TAX_RATE_Edit, SEI_URIAGE_KINGAKU_GOUKEI_Edit, SEI_ZEI_KINGAKU_Edit, SEI_SEIKYU_KINGAKU_Edit})
        if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
    // 8, 9. Values.
    // The billing month is stored as "YYYYMM": a year of fewer than four
    // figures ("06") would store a month of another shape, outside every list.
    if (!IsWholeNumber(year) || year.toInt() < 1000)
        return fail(QStringLiteral("請求年の入力が不正な値です。"), SEI_SEIKYUYM_ComboBox1);
    if (!IsWholeNumber(month) || month.toInt() < 1 || month.toInt() > 12)
        return fail(QStringLiteral("請求月の入力が不正な値です。"), SEI_SEIKYUYM_ComboBox2);
    if (SafeStrToDate(SEI_SEIKYU_YMD_MaskEdit->text().trimmed(), DateTime()).isEmpty())
        return fail(QStringLiteral("請求日の入力が不正な値です。"), SEI_SEIKYU_YMD_MaskEdit);
    // 10. Rate and amounts: a number, never the "invalid" fallback.
    const Currency bad = Currency::fromInt(999999999);
    const std::optional<Currency> rate = Currency::parse(SEI_TAX_RATE_Edit->text().trimmed().toStdString());
    if (!TaxPercentAcceptable(rate)) return fail(kMsgTaxRateInvalid, SEI_TAX_RATE_Edit);
    const std::pair<QLineEdit*, const char*> amounts[] = {
        {SEI_URIAGE_KINGAKU_GOUKEI_Edit, "税抜金額合計の入力が不正な値です。"},
        {SEI_ZEI_KINGAKU_Edit, "消費税額の入力が不正な値です。"},
        {SEI_SEIKYU_KINGAKU_Edit, "請求金額合計の入力が不正な値です。"}};
    for (const auto& [e, msg] : amounts) {
        const std::optional<Currency> v = Currency::parse(Plain(e->text()).trimmed().toStdString());
        if (!v || *v == bad) return fail(QString::fromUtf8(msg), e);
    }
    // 11. Closing day.
    if (shimebi != QStringLiteral("末")) {
        if (!IsWholeNumber(shimebi) || shimebi.toInt() == 0)
            return fail(QStringLiteral("締日は半角数値の入力です。"), CM_SHIMEBI_ComboBox);
        if (shimebi.toInt() < 1 || shimebi.toInt() > 28)
            return fail(QStringLiteral("締日は1日～28日の間で設定してください。それ以降は「末」を設定してください。"),
                        CM_SHIMEBI_ComboBox);
    }
    // 12. Deleted meanwhile.
    if (PTN != 2 && !CheckExsist_CM(CmID))
        return fail(QStringLiteral("選択した請求先は、他のユーザーによって削除されました。"), nullptr);
    if (PTN == 2 && !CheckExsist_KM(KmID))
        return fail(QStringLiteral("選択した工事は、他のユーザーによって削除されました。"), nullptr);
    // 13. Another invoice of the month.
    if (isNew || MonthChanged) {
        const YMCheck c = SeikyuCheck_YM(SeiID, CmID, KmID, year + ZeroPad(month, 2));
        if (c == YMCheck::Error) return fail(kMsgGeneralError, nullptr);
        if (c == YMCheck::Found &&
            !AskYesNo(PTN == 2 ? QStringLiteral("入力した請求年月、請求先、工事で既に請求書が作成されていますが、"
                                                "処理を続行しますか？")
                               : QStringLiteral("入力した請求年月、請求先で既に請求書が作成されていますが、"
                                                "処理を続行しますか？"))) {
            SEI_SEIKYUYM_ComboBox1->setFocus();
            return false;
        }
    }
    return true;
}

void TSEIKYU_InputForm::fillBuffer(TSeikyu& b) const {
    b = TSeikyu();
    CollectFields(b);  // also the tax rate and the three amounts
    b.SEI_ID = SeiID;
    const QString code = SEI_CODE_Edit->text();
    b.SEI_CODE_YM = code.left(6);
    b.SEI_CODE_RENBAN = code.mid(6, 4);
    b.SEI_CODE_EDABAN = code.contains(u'-') ? code.section(u'-', 1).left(2) : QStringLiteral("00");
    b.SEI_CMID = CmID;
    b.SEI_KMID = PTN == 2 ? KmID : 0;
    b.SEI_SEIKYU_PTN = PTN;
    b.SEI_SEIKYUYM = yearMonth();
    const QString shimebi = CM_SHIMEBI_ComboBox->currentText().trimmed();
    b.SEI_SHIMEBI = shimebi == QStringLiteral("末") ? QStringLiteral("99") : ZeroPad(shimebi, 2);
    b.SEI_SEIKYU_YMD = SafeStrToDate(SEI_SEIKYU_YMD_MaskEdit->text().trimmed(), DateTime());
    b.SEI_MANUAL_WRITE_IKBN = SEI_MANUAL_WRITE_IKBN_CheckBox->isChecked() ? 1 : 0;
    b.SEI_BANK1_IKBN = SEI_BANK1_IKBN_CheckBox->isChecked() ? 1 : 0;
    b.SEI_BANK2_IKBN = SEI_BANK2_IKBN_CheckBox->isChecked() ? 1 : 0;
    b.SEI_NYUKIN_YOTEI_YMD = SafeStrToDate(SEI_NYUKIN_YOTEI_YMD_Label->text(), DateTime());
}

bool TSEIKYU_InputForm::insertInvoice() {
    TSeikyu b;
    fillBuffer(b);
    SeikyuSaveResult r = InsertSeikyu(b);
    if (r.status != SeikyuSaveStatus::Saved) return false;
    SeiID = r.id;
    LastID_SEI = r.id;
    SEI_CODE_Edit->setText(r.code);
    LoadedCodeYM = r.code.left(6);
    return true;
}

bool TSEIKYU_InputForm::updateInvoice() {
    TSeikyu b;
    fillBuffer(b);
    SeikyuSaveResult r = UpdateSeikyu(b);
    if (r.status != SeikyuSaveStatus::Saved) return false;
    LastID_SEI = SeiID;
    SEI_CODE_Edit->setText(r.code);
    LoadedCodeYM = r.code.left(6);
    MonthChanged = false;
    return true;
}

bool TSEIKYU_InputForm::FormSave() {
    SEI_CODE_Edit->setFocus();
    if (!HeaderCheck()) {
        showAmounts(true);
        return false;
    }
    return SaveHeaderForm(
        Mode == EntryMode::Insert && SeiID == 0, NewFlag, ForceClose, [this] { return insertInvoice(); },
        [this](QString&) { return updateInvoice(); }, [this] { showAmounts(true); });
}

void TSEIKYU_InputForm::closeEvent(QCloseEvent* e) {
    if (!CloseNewHeaderAsked(*this, e, ForceClose, NewFlag,
                             QStringLiteral("編集を中止しますか？＜新規入力＞\r\n"
                                            "請求書の新規登録を中止した場合、登録した売上伝票データは削除されます。"),
                             SeiID, [](int id, QString& msg) { return TableDelete_SEI(id, msg); }))
        return;
    TEntryFormBase::closeEvent(e);
}

void TSEIKYU_InputForm::FormClosing() {}

// ---- slip list ----------------------------------------------------------------------------------

void TSEIKYU_InputForm::ListLoad() {
    auto* g = ZColorStringGrid1;
    highlightHeader_ = -1;
    g->ClearSpans();
    g->ClearCellStyles();
    try {
        Slips = BuildSlipList(LoadInvoiceLines(SeiID, PTN), PTN, CheckBox_Meisai->isChecked(), JobName);
    } catch (const CurrencyOverflow&) {
        Slips = SlipList();
        ShowMsgBox(kMsgInvoiceTotalOverflow);
        Save_SpeedButton->setEnabled(false);
    }
    FillSlipGrid(g, Slips.rows, kSlipListCols);
    if (Slips.rows.empty()) {
        ShowEmptySlipList(g, CheckBox_Meisai, rowButtons());
        return;
    }
    for (size_t i = 0; i < Slips.rows.size(); ++i) {
        const int row = int(i) + 1;
        const SlipListKind k = Slips.rows[i].kind;
        if (k == SlipListKind::Line) continue;
        g->SetCellSpan(lText, row, kSlipListCols - lText);
        TCellStyle st;
        if (k == SlipListKind::JobHeader) {
            st.bg = BgrColor(12615680);
            st.fg = Qt::white;
            st.bold = true;
        } else {
            st.bg = BgrColor(16702155);
        }
        for (int c = 0; c < kSlipListCols; ++c) g->SetCellStyle(c, row, st);
    }
    g->setEnabled(true);
    CheckBox_Meisai->show();
    // The list takes the focus (after a slip was saved or its form closed,
    // Enter then works on the list, not on the header's picker).
    g->setFocus();
    // The first slip heading: below the first job heading on pattern 4,
    // unless lines without a job (which have none) come first.
    int first = 1;
    while (first <= int(Slips.rows.size()) && Slips.rows[size_t(first - 1)].kind != SlipListKind::SlipHeader) ++first;
    SelectListRow(first <= int(Slips.rows.size()) ? first : 1);
}

int TSEIKYU_InputForm::SelectedListRow() const {
    const int r = ZColorStringGrid1->Row();
    return r >= 1 && r < ZColorStringGrid1->RowCount() ? r : -1;
}

void TSEIKYU_InputForm::SelectListRow(int row) {
    auto* g = ZColorStringGrid1;
    if (!MoveSlipGridRow(g, row)) return;
    const bool editing = !IsFormReadOnly() && !Closed;
    const QString kind = g->Cells(lKind, row);
    Slip_Update_SpeedButton->setEnabled(true);
    Slip_CSV_SpeedButton->setEnabled(true);
    Slip_Copy_SpeedButton->setEnabled(editing);
    Slip_Delete_SpeedButton->setEnabled(editing);
    highlightHeader_ = -1;
    if (kind == QLatin1String("H_km")) {
        rowButtons().setEnabled(false);
    } else if (kind == QLatin1String("D")) {
        Slip_Delete_SpeedButton->setEnabled(false);
        highlightHeader_ = SlipHeadingAbove(g, lKind, row);
        SetStatusText(1, QStringLiteral("　　 右クリックでマウスカーソル位置の列幅を調整します。"));
    } else {
        SetStatusText(1, QString());
    }
    g->viewport()->update();
}

void TSEIKYU_InputForm::amountFieldsLook() {
    // Typed by hand: white, a tab stop, the focus colour while typed in;
    // computed: button face; view mode: the form's read-only grey. The
    // colours are the fields' own (as the form's other fields have them),
    // so that the focus colour and the read-only grey reach them.
    const bool manual = SEI_MANUAL_WRITE_IKBN_CheckBox->isChecked();
    const bool typed = manual && !IsFormReadOnly();
    const QColor look = IsFormReadOnly() ? ReadOnlyColor()
                        : manual         ? QColor(Qt::white)
                                         : QApplication::palette().color(QPalette::Button);
    for (QLineEdit* e :
         {SEI_URIAGE_KINGAKU_GOUKEI_Edit, SEI_TAX_RATE_Edit, SEI_ZEI_KINGAKU_Edit, SEI_SEIKYU_KINGAKU_Edit}) {
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, look);
        e->setPalette(pal);
        SetShownOnlyField(e, !typed);
    }
}

void TSEIKYU_InputForm::showAmounts(bool separators) {
    ShowAmountTexts({SEI_URIAGE_KINGAKU_GOUKEI_Edit, SEI_ZEI_KINGAKU_Edit, SEI_SEIKYU_KINGAKU_Edit}, separators);
}

SlipRowButtons TSEIKYU_InputForm::rowButtons() const {
    return {Slip_Update_SpeedButton, Slip_Delete_SpeedButton, Slip_Copy_SpeedButton, Slip_CSV_SpeedButton};
}

bool TSEIKYU_InputForm::TotalsCalc(bool save) {
    if (SEI_MANUAL_WRITE_IKBN_CheckBox->isChecked()) {
        showAmounts(true);
        return true;
    }
    try {
        const Currency rate =
            TaxRateFromPercent(Plain(SEI_TAX_RATE_Edit->text()).trimmed()).value_or(Currency());
        const InvoiceTotals t = ComputeInvoiceTotals(Slips.invoiceTotal, rate, dtSystem_Info.SI_ROUNDING_TAX_IKBN);
        SEI_URIAGE_KINGAKU_GOUKEI_Edit->setText(Num(t.goukei));
        SEI_ZEI_KINGAKU_Edit->setText(Num(t.zei));
        SEI_SEIKYU_KINGAKU_Edit->setText(Num(t.seikyu));
    } catch (const CurrencyOverflow&) {
        ShowMsgBox(kMsgInvoiceTotalOverflow);
        Save_SpeedButton->setEnabled(false);
        return false;
    }
    Save_SpeedButton->setEnabled(true);
    if (save && SeiID > 0 && !updateInvoice()) ShowMsgBox(kMsgGeneralError);
    showAmounts(true);
    return true;
}

void TSEIKYU_InputForm::ListReload() {
    ListLoad();
    if (IsFormReadOnly() || Closed) {
        ShowStoredAmounts({SEI_URIAGE_KINGAKU_GOUKEI_Edit, SEI_ZEI_KINGAKU_Edit, SEI_SEIKYU_KINGAKU_Edit},
                          [this](QStringList& stored) {
                              if (!QuietRead([this] { return DataGet_SEI(SeiID); })) return false;
                              stored = {Num(dtSeikyu.SEI_URIAGE_KINGAKU_GOUKEI), Num(dtSeikyu.SEI_ZEI_KINGAKU),
                                        Num(dtSeikyu.SEI_SEIKYU_KINGAKU)};
                              return true;
                          });
    } else if (UpdFlag_URI) {
        TotalsCalc(true);
    } else {
        showAmounts(true);
    }
}

void TSEIKYU_InputForm::billingPeriodSet() {
    const QString ym = SEI_SEIKYUYM_ComboBox1->currentText().trimmed() + u'/' +
                       ZeroPad(SEI_SEIKYUYM_ComboBox2->currentText().trimmed(), 2);
    PreShimeYMD_SEI = PrevCloseYMDGet_SEI(CmID, PTN == 2 ? KmID : 0, yearMonth());
    KikanStartYMD_SEI = PeriodStartYMDGet(ym, CM_SHIMEBI_ComboBox->currentText().trimmed());
    KikanEndYMD_SEI = PeriodEndYMDGet(ym, CM_SHIMEBI_ComboBox->currentText().trimmed());
}

void TSEIKYU_InputForm::openSlipForm(const QString& mode, const QString& code) {
    billingPeriodSet();
    auto* f = new TUriage_Denpyo_InputForm(this);
    Uriage_Denpyo_InputForm = f;
    f->InvoiceHeader = {SEI_KMID_Edit->text(),
                        SEI_CMID_Edit->text(),
                        SEI_SEIKYUYM_ComboBox1->currentText(),
                        SEI_SEIKYUYM_ComboBox2->currentText(),
                        CM_SHIMEBI_ComboBox->currentText(),
                        SEI_SEIKYU_YMD_MaskEdit->text().trimmed()};
    f->Prepare(mode, SeiID, code, PTN, CmID, PTN == 2 ? KmID : 0);
    f->exec();
}

void TSEIKYU_InputForm::contractCheck(const QString& keptTotal) {
    if (Plain(SEI_URIAGE_KINGAKU_GOUKEI_Edit->text()) == Plain(keptTotal) || PTN != 2 || KmID == 0) return;
    QString keiyaku, ruikei, sagaku;
    if (KeiyakuCheck_KM(KmID, keiyaku, ruikei, sagaku))
        ShowMsgBox(QStringLiteral("累計売上金額が契約金額を超えました。\r\n累計金額： ") + ruikei +
                   QStringLiteral(" 円\r\n契約金額： ") + keiyaku + QStringLiteral(" 円"));
}

void TSEIKYU_InputForm::SlipInsert() {
    if (IsFormReadOnly()) return;
    const QString kept = SEI_URIAGE_KINGAKU_GOUKEI_Edit->text();
    if (!HeaderCheck()) {
        showAmounts(true);
        return;
    }
    // The first slip needs the invoice stored.
    if (!StoreHeaderForFirstSlip(*this, SeiID, ForceClose, CopyFlag, [this] { return insertInvoice(); })) return;
    showAmounts(true);
    openSlipForm(QStringLiteral("I"), QString());
    ListReload();
    for (int r = 1; r < ZColorStringGrid1->RowCount(); ++r)
        if (ZColorStringGrid1->Cells(lCode, r) == LastCode_URI && ZColorStringGrid1->Cells(lKind, r) == "H") {
            SelectListRow(r);
            break;
        }
    contractCheck(kept);
}

void TSEIKYU_InputForm::SlipOpen() {
    const int row = SelectedListRow();
    if (row < 1 || ZColorStringGrid1->Cells(lKind, row) == QLatin1String("H_km")) return;
    const QString kept = SEI_URIAGE_KINGAKU_GOUKEI_Edit->text();
    const bool editing = !IsFormReadOnly() && !Closed;
    if (editing && !HeaderCheck()) {
        showAmounts(true);
        return;
    }
    showAmounts(true);
    openSlipForm(editing ? QStringLiteral("U") : QStringLiteral("R"), ZColorStringGrid1->Cells(lCode, row));
    ListReload();
    SelectListRow(std::min(row, ZColorStringGrid1->RowCount() - 1));
    if (editing) contractCheck(kept);
}

void TSEIKYU_InputForm::SlipCopy() {
    if (IsFormReadOnly() || Closed) return;
    const int row = SelectedListRow();
    if (row < 1 || ZColorStringGrid1->Cells(lKind, row) == QLatin1String("H_km")) return;
    const QString kept = SEI_URIAGE_KINGAKU_GOUKEI_Edit->text();
    if (!HeaderCheck()) {
        showAmounts(true);
        return;
    }
    showAmounts(true);
    openSlipForm(QStringLiteral("C"), ZColorStringGrid1->Cells(lCode, row));
    ListReload();
    for (int r = 1; r < ZColorStringGrid1->RowCount(); ++r)
        if (ZColorStringGrid1->Cells(lCode, r) == LastCode_URI && ZColorStringGrid1->Cells(lKind, r) == "H") {
            SelectListRow(r);
            break;
        }
    contractCheck(kept);
}

void TSEIKYU_InputForm::SlipDelete() {
    if (IsFormReadOnly() || Closed) return;
    if (!DeleteSlipAsked(ZColorStringGrid1, SelectedListRow(), lKind, lText, lCode,
                         [this](const QString& code, QString& msg) { return DeleteSlip(SeiID, code, msg); }))
        return;
    UpdFlag_URI = true;
    ListReload();
}

void TSEIKYU_InputForm::JobOrder() {
    if (IsFormReadOnly() || PTN != 4) return;
    if (ZColorStringGrid1->RowCount() <= 1 || Slips.rows.empty()) {
        ShowMsgBox(QStringLiteral("並び替え対象データの入力がありません。"));
        return;
    }
    QStringList ids, texts;
    for (int r = 1; r < ZColorStringGrid1->RowCount(); ++r)
        if (ZColorStringGrid1->Cells(lKind, r) == QLatin1String("H_km")) {
            ids << ZColorStringGrid1->Cells(lKmId, r);
            texts << ZColorStringGrid1->Cells(lText, r);
        }
    auto* dlg = new TSEIKYU_SORT_PTN4Form(this);
    dlg->Main(SeiID, SEI_CMID_Edit->text(), ids, texts);
    ListReload();
}

void TSEIKYU_InputForm::SlipCsv() {
    showAmounts(false);
    const QString name = InvoiceLinesCsvFileName(SEI_SEIKYUYM_ComboBox1->currentText(),
                                                 SEI_SEIKYUYM_ComboBox2->currentText(),
                                                 PTN == 2 ? SEI_KMID_Edit->text() : SEI_CMID_Edit->text());
    const QString path = TListFrame::AskCsvPath(this, name);
    if (path.isEmpty()) {
        showAmounts(true);
        return;
    }
    CsvResult res;
    try {
        res = WriteInvoiceLinesCsv(path, LoadInvoiceLines(SeiID, PTN), PTN, JobName,
                                   {SEI_URIAGE_KINGAKU_GOUKEI_Edit->text(), SEI_ZEI_KINGAKU_Edit->text(),
                                    SEI_SEIKYU_KINGAKU_Edit->text()});
    } catch (const std::exception& e) {
        showAmounts(true);
        ShowMsgBox(QString::fromUtf8(e.what()));
        return;
    }
    showAmounts(true);
    ShowCsvWritten(res);
}

bool TSEIKYU_InputForm::eventFilter(QObject* o, QEvent* e) {
    TypedAmountFocus(o, e, {SEI_URIAGE_KINGAKU_GOUKEI_Edit, SEI_ZEI_KINGAKU_Edit, SEI_SEIKYU_KINGAKU_Edit},
                     SEI_MANUAL_WRITE_IKBN_CheckBox->isChecked());
    return TEntryFormBase::eventFilter(o, e);
}

}  // namespace dovra
