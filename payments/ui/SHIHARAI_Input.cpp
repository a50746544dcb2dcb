#include "payments/ui/SHIHARAI_Input.h"

#include "billing/SeikyuMoney.h"
#include "core/Messages.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/X_Nyukin_Hanyo.h"
#include "core/VTFunc.h"
#include "core/X_CSV_DOWN.h"
#include "core/dtSystem_Info.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/TListFrame.h"
#include "ledgers/dtMaster_Supplier.h"
#include "payments/Meisai.h"
#include "payments/ui/MEISAI_Denpyo_Input.h"
#include "platform/ui/StringGrid.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <map>

namespace dovra {

namespace {

QString Plain(Currency c) {
    QString s = QString::fromStdString(c.toString());
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

QLineEdit* LineEdit(QWidget* parent, const char* name, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (width > 0) e->setFixedWidth(width);
    return e;
}

}  // namespace

TSHIHARAI_InputForm::TSHIHARAI_InputForm(QWidget* owner) : TEntryFormBase(owner) {
    resize(1100, 720);
    auto* v = new QVBoxLayout(Body());
    auto* top = new QHBoxLayout;
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    auto* leftCol = new QVBoxLayout;
    leftCol->addLayout(left);
    leftCol->addStretch(1);
    auto* rightCol = new QVBoxLayout;
    rightCol->addLayout(right);
    rightCol->addStretch(1);
    top->addLayout(leftCol, 1);
    top->addLayout(rightCol, 1);
    v->addLayout(top);

    SHR_CODE_Edit = LineEdit(Body(), "SHR_CODE_Edit", 120);
    SHR_CODE_Edit->setReadOnly(true);
    left->addRow(QStringLiteral("　支払コード"), SHR_CODE_Edit);
    auto* sm = new QHBoxLayout;
    SHR_SMID_Edit = LineEdit(Body(), "SHR_SMID_Edit", 260);
    SHR_SMID_Edit->setReadOnly(true);
    SHR_SMID_Button = new QToolButton(Body());
    SHR_SMID_Button->setObjectName("SHR_SMID_Button");
    SHR_SMID_Button->setText(QStringLiteral("･･･"));
    sm->addWidget(SHR_SMID_Edit);
    sm->addWidget(SHR_SMID_Button);
    sm->addStretch(1);
    left->addRow(QStringLiteral("　支払先"), sm);
    auto* ym = new QHBoxLayout;
    SHR_SHIHARAIYM_ComboBox1 = new QComboBox(Body());
    SHR_SHIHARAIYM_ComboBox1->setObjectName("SHR_SHIHARAIYM_ComboBox1");
    SHR_SHIHARAIYM_ComboBox1->setEditable(true);
    for (int y = DateTime::today().year() + 1; y >= DateTime::today().year() - 20; --y)
        SHR_SHIHARAIYM_ComboBox1->addItem(QString::number(y));
    SHR_SHIHARAIYM_ComboBox2 = new QComboBox(Body());
    SHR_SHIHARAIYM_ComboBox2->setObjectName("SHR_SHIHARAIYM_ComboBox2");
    SHR_SHIHARAIYM_ComboBox2->setEditable(true);
    for (int m = 1; m <= 12; ++m) SHR_SHIHARAIYM_ComboBox2->addItem(QString::number(m));
    SM_SHIMEBI_Edit = LineEdit(Body(), "SM_SHIMEBI_Edit", 40);
    SM_SHIMEBI_Edit->setReadOnly(true);
    ym->addWidget(SHR_SHIHARAIYM_ComboBox1);
    ym->addWidget(new QLabel(QStringLiteral("年"), Body()));
    ym->addWidget(SHR_SHIHARAIYM_ComboBox2);
    ym->addWidget(new QLabel(QStringLiteral("月　締日"), Body()));
    ym->addWidget(SM_SHIMEBI_Edit);
    ym->addWidget(new QLabel(QStringLiteral("日"), Body()));
    ym->addStretch(1);
    left->addRow(QStringLiteral("　支払年月（計上月）"), ym);
    SHR_SHIHARAI_YMD_MaskEdit = LineEdit(Body(), "SHR_SHIHARAI_YMD_MaskEdit", 100);
    SHR_SHIHARAI_YMD_MaskEdit->setInputMask(QStringLiteral("9999/99/99;_"));
    left->addRow(QStringLiteral("　締切年月日"), SHR_SHIHARAI_YMD_MaskEdit);
    SHR_MEMO_Memo = new QPlainTextEdit(Body());
    SHR_MEMO_Memo->setObjectName("SHR_MEMO_Memo");
    SHR_MEMO_Memo->setFixedHeight(60);
    left->addRow(QStringLiteral("　メモ"), SHR_MEMO_Memo);

    SHR_TAX_RATE_Edit = LineEdit(Body(), "SHR_TAX_RATE_Edit", 60);
    right->addRow(QStringLiteral("　消費税率（％）"), SHR_TAX_RATE_Edit);
    CheckBox_Manual = new QCheckBox(QStringLiteral("自動計算解除"), Body());
    CheckBox_Manual->setObjectName("CheckBox_Manual");
    right->addRow(QString(), CheckBox_Manual);
    GOUKEI_Edit = LineEdit(Body(), "GOUKEI_Edit", 140);
    ZEI_Edit = LineEdit(Body(), "ZEI_Edit", 140);
    SHIHARAI_Edit = LineEdit(Body(), "SHIHARAI_Edit", 140);
    for (QLineEdit* e : {GOUKEI_Edit, ZEI_Edit, SHIHARAI_Edit}) e->setAlignment(Qt::AlignRight);
    right->addRow(QStringLiteral("　税抜金額合計"), GOUKEI_Edit);
    right->addRow(QStringLiteral("　消費税額"), ZEI_Edit);
    right->addRow(QStringLiteral("　支払金額合計"), SHIHARAI_Edit);
    POSTNO_Edit = LineEdit(Body(), "POSTNO_Edit", 100);
    ADS1_Edit = LineEdit(Body(), "ADS1_Edit", 300);
    ADS2_Edit = LineEdit(Body(), "ADS2_Edit", 300);
    ATENA1_Edit = LineEdit(Body(), "ATENA1_Edit", 300);
    ATENA2_Edit = LineEdit(Body(), "ATENA2_Edit", 300);
    right->addRow(QStringLiteral("　宛先 〒"), POSTNO_Edit);
    right->addRow(QStringLiteral("　住所"), ADS1_Edit);
    right->addRow(QString(), ADS2_Edit);
    right->addRow(QStringLiteral("　宛名"), ATENA1_Edit);
    right->addRow(QString(), ATENA2_Edit);

    auto* bar = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QToolButton(Body());
        b->setObjectName(name);
        b->setText(caption);
        bar->addWidget(b);
        return b;
    };
    bar->addWidget(new QLabel(QStringLiteral(">> 支 払 伝 票 一 覧 <<"), Body()));
    Insert_SpeedButton = button("Insert_SpeedButton", QStringLiteral("追加"));
    Update_SpeedButton2 = button("Update_SpeedButton2", QStringLiteral("開 く"));
    Copy_SpeedButton = button("Copy_SpeedButton", QStringLiteral("複製"));
    Delete_SpeedButton = button("Delete_SpeedButton", QStringLiteral("削除"));
    CSV_SpeedButton = button("CSV_SpeedButton", QStringLiteral("抽出"));
    bar->addStretch(1);
    v->addLayout(bar);
    StringGrid1 = new TStringGrid(Body());
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->SetColCount(5);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetRowCount(2);
    StringGrid1->SetRowSelect(true);
    const char* titles[] = {"", "支払伝票コード", "作業日", "工事名", "金額"};
    const int widths[] = {0, 140, 110, 400, 140};
    for (int c = 0; c < 5; ++c) {
        StringGrid1->SetCells(c, 0, QString::fromUtf8(titles[c]));
        StringGrid1->SetColWidths(c, widths[c]);
    }
    v->addWidget(StringGrid1, 1);

    connect(SHR_SMID_Button, &QToolButton::clicked, this, [this] {
        auto* picker = qobject_cast<TListPickerDialog*>(Picker(QStringLiteral("Supplier"), this));
        if (!picker || picker->exec() != QDialog::Accepted) return;
        int id = 0;
        QString name;
        if (picker->PickedRow(id, name) && id > 0) SetWorker(id);
    });
    connect(CheckBox_Manual, &QCheckBox::toggled, this, [this](bool on) {
        for (QLineEdit* e : {GOUKEI_Edit, ZEI_Edit, SHIHARAI_Edit}) e->setReadOnly(!on || IsFormReadOnly());
        if (!on) RecomputeTotals();
    });
    connect(SHR_TAX_RATE_Edit, &QLineEdit::editingFinished, this, [this] { RecomputeTotals(); });
    connect(Insert_SpeedButton, &QToolButton::clicked, this, [this] { OpenSlip("I"); });
    connect(Update_SpeedButton2, &QToolButton::clicked, this,
            [this] { OpenSlip(IsFormReadOnly() ? QStringLiteral("R") : QStringLiteral("U")); });
    connect(Copy_SpeedButton, &QToolButton::clicked, this, [this] { OpenSlip("C"); });
    connect(Delete_SpeedButton, &QToolButton::clicked, this, [this] { DeleteSlip(); });
    connect(CSV_SpeedButton, &QToolButton::clicked, this, [this] {
        if (shrId_ <= 0) return;
        const QString file = TListFrame::AskCsvPath(
            this, NoticeLinesCsvFileName(SHR_SHIHARAIYM_ComboBox1->currentText(),
                                         SHR_SHIHARAIYM_ComboBox2->currentText(), SHR_SMID_Edit->text()));
        if (file.isEmpty()) return;
        try {
            WriteNoticeLinesCsv(file, shrId_, GOUKEI_Edit->text(), ZEI_Edit->text(), SHIHARAI_Edit->text());
        } catch (const CsvWriteError& e) {
            ShowMsgBox(e.message);
            return;
        }
        ShowAutoCloseMsg(QStringLiteral("作成しました。"));
    });
}

TSHIHARAI_InputForm::~TSHIHARAI_InputForm() = default;

void TSHIHARAI_InputForm::Prepare(const QString& mode, int shrId, const QString& year, const QString& month) {
    Mode = EntryModeFromLetter(mode);
    shrId_ = shrId;
    startYear_ = year;
    startMonth_ = month;
}

QString TSHIHARAI_InputForm::FormTitle(EntryMode mode) const {
    switch (mode) {
    case EntryMode::Update: return QStringLiteral("支払書の編集");
    case EntryMode::View: return QStringLiteral("支払書");
    default: return QStringLiteral("支払書の新規登録");
    }
}

void TSHIHARAI_InputForm::FormFieldClear() {
    for (QLineEdit* e : {SHR_SMID_Edit, SM_SHIMEBI_Edit, SHR_SHIHARAI_YMD_MaskEdit, POSTNO_Edit, ADS1_Edit,
                         ADS2_Edit, ATENA1_Edit, ATENA2_Edit})
        e->clear();
    SHR_CODE_Edit->setText(QStringLiteral("新規登録中"));
    SHR_MEMO_Memo->clear();
    const QString today = SafeDateToStr(DateTime::today());
    SHR_SHIHARAIYM_ComboBox1->setCurrentText(startYear_.isEmpty() ? today.left(4) : startYear_);
    SHR_SHIHARAIYM_ComboBox2->setCurrentText(startMonth_.isEmpty() ? QString::number(today.mid(5, 2).toInt())
                                                                   : QString::number(startMonth_.toInt()));
    SHR_TAX_RATE_Edit->setText(TaxRateToPercent(dtSystem_Info.SI_TAX_RATE));
    CheckBox_Manual->setChecked(false);
    for (QLineEdit* e : {GOUKEI_Edit, ZEI_Edit, SHIHARAI_Edit}) e->setText(QStringLiteral("0"));
    smId_ = 0;
    loadedSm_ = 0;
    loadedYM_.clear();
    yotei_ = DateTime();
    StringGrid1->SetRowCount(2);
    StringGrid1->ClearRow(1);
}

void TSHIHARAI_InputForm::SetWorker(int smId) {
    if (!DataGet_SM(smId)) return;
    const TMaster_Supplier& s = dtMaster_Supplier;
    smId_ = smId;
    SHR_SMID_Edit->setText(s.SM_NAME);
    SM_SHIMEBI_Edit->setText(s.SM_SHIMEBI == QLatin1String("99") ? QStringLiteral("末") : s.SM_SHIMEBI);
    POSTNO_Edit->setText(s.SM_POSTNO);
    ADS1_Edit->setText(s.SM_ADS1);
    ADS2_Edit->setText(s.SM_ADS2);
    ATENA1_Edit->setText(s.SM_NAME);
    ATENA2_Edit->setText(s.SM_ATENA);
    const QString ym = SHR_SHIHARAIYM_ComboBox1->currentText() + "/" + ZeroPad(SHR_SHIHARAIYM_ComboBox2->currentText(), 2);
    SHR_SHIHARAI_YMD_MaskEdit->setText(SafeDateToStr(PeriodEndYMDGet(ym, s.SM_SHIMEBI)));
    yotei_ = YoteiYMDGet(ym, s.SM_SHIHARAIYOTEIMM, s.SM_SHIHARAIYOTEIDD);
}

bool TSHIHARAI_InputForm::FormDataLoad() {
    if (!DataGet_SHR(shrId_)) return false;
    const TShiharai& d = dtShiharai;
    smId_ = loadedSm_ = d.SHR_SMID;
    loadedYM_ = d.SHR_SHIHARAIYM;
    SHR_CODE_Edit->setText(d.SHR_CODE_YM + d.SHR_CODE_RENBAN);
    SHR_SMID_Edit->setText(d.SM_NAME);
    SHR_SHIHARAIYM_ComboBox1->setCurrentText(d.SHR_SHIHARAIYM.left(4));
    SHR_SHIHARAIYM_ComboBox2->setCurrentText(QString::number(d.SHR_SHIHARAIYM.mid(4, 2).toInt()));
    SM_SHIMEBI_Edit->setText(d.SHR_SHIMEBI == QLatin1String("99") ? QStringLiteral("末") : d.SHR_SHIMEBI);
    SHR_SHIHARAI_YMD_MaskEdit->setText(d.SHR_SHIHARAI_YMD.ticks() > 0 ? SafeDateToStr(d.SHR_SHIHARAI_YMD) : QString());
    SHR_TAX_RATE_Edit->setText(TaxRateToPercent(d.SHR_TAX_RATE));
    GOUKEI_Edit->setText(FormatNumStr(Plain(d.SHR_MEISAI_KINGAKU_GOUKEI), 0));
    ZEI_Edit->setText(FormatNumStr(Plain(d.SHR_ZEI_KINGAKU), 0));
    SHIHARAI_Edit->setText(FormatNumStr(Plain(d.SHR_SHIHARAI_KINGAKU), 0));
    CheckBox_Manual->setChecked(d.SHR_MANUAL_WRITE_IKBN == 1);
    POSTNO_Edit->setText(d.SHR_TAK_POSTNO);
    ADS1_Edit->setText(d.SHR_TAK_ADS1);
    ADS2_Edit->setText(d.SHR_TAK_ADS2);
    ATENA1_Edit->setText(d.SHR_TAK_ATENA1);
    ATENA2_Edit->setText(d.SHR_TAK_ATENA2);
    SHR_MEMO_Memo->setPlainText(d.SHR_MEMO);
    yotei_ = d.SHR_SHIHARAI_YOTEI_YMD;
    ReloadSlips();
    return true;
}

void TSHIHARAI_InputForm::FormCopyPrepare() {
    shrId_ = 0;
    loadedSm_ = 0;
    loadedYM_.clear();
    SHR_CODE_Edit->setText(QStringLiteral("新規登録中"));
    StringGrid1->SetRowCount(2);
    StringGrid1->ClearRow(1);
    for (QLineEdit* e : {GOUKEI_Edit, ZEI_Edit, SHIHARAI_Edit}) e->setText(QStringLiteral("0"));
}

bool TSHIHARAI_InputForm::FormRecordExists() { return CheckExsist_SHR(shrId_); }

EditLockGuard::Options TSHIHARAI_InputForm::FormLockOptions() const {
    EditLockGuard::Options o;
    if (shrId_ <= 0) return o;
    o.process = kHAI_Shiharai;
    o.target = QString::number(shrId_);
    o.closingProcess = kHAI_Shiharai_Close;
    return o;
}

void TSHIHARAI_InputForm::FormReadOnlyExtra(bool readOnly) {
    for (QWidget* w : {static_cast<QWidget*>(SHR_SMID_Button), static_cast<QWidget*>(SHR_SHIHARAIYM_ComboBox1),
                       static_cast<QWidget*>(SHR_SHIHARAIYM_ComboBox2), static_cast<QWidget*>(CheckBox_Manual),
                       static_cast<QWidget*>(Insert_SpeedButton), static_cast<QWidget*>(Copy_SpeedButton),
                       static_cast<QWidget*>(Delete_SpeedButton)})
        w->setEnabled(!readOnly);
    for (QLineEdit* e : {GOUKEI_Edit, ZEI_Edit, SHIHARAI_Edit}) e->setReadOnly(readOnly || !CheckBox_Manual->isChecked());
    SHR_CODE_Edit->setReadOnly(true);
    SHR_SMID_Edit->setReadOnly(true);
    SM_SHIMEBI_Edit->setReadOnly(true);
}

void TSHIHARAI_InputForm::ReloadSlips() {
    struct Slip {
        QString date, jobs;
        Currency sum;
    };
    std::vector<std::pair<QString, Slip>> slips;
    Currency total;
    for (const MeisaiLine& l : LoadNoticeLines(shrId_)) {
        if (slips.empty() || slips.back().first != l.m.MEI_DENPYO_CODE)
            slips.push_back({l.m.MEI_DENPYO_CODE, Slip{SafeDateToStr(l.m.MEI_MEISAI_YMD), {}, {}}});
        Slip& s = slips.back().second;
        if (l.m.MEI_KMID != 0 && !s.jobs.contains(l.kmName)) s.jobs += (s.jobs.isEmpty() ? "" : "／") + l.kmName;
        s.sum += l.m.MEI_KINGAKU;
        total += l.m.MEI_KINGAKU;
    }
    StringGrid1->SetRowCount(std::max<int>(2, static_cast<int>(slips.size()) + 1));
    StringGrid1->ClearRow(1);
    for (int i = 0; i < static_cast<int>(slips.size()); ++i) {
        StringGrid1->SetCells(0, i + 1, slips[i].first);
        StringGrid1->SetCells(1, i + 1, QStringLiteral("S") + NormalizeIntStr(slips[i].first));
        StringGrid1->SetCells(2, i + 1, slips[i].second.date);
        StringGrid1->SetCells(3, i + 1, slips[i].second.jobs);
        StringGrid1->SetCells(4, i + 1, FormatNumStr(Plain(slips[i].second.sum), 0));
    }
    if (!CheckBox_Manual->isChecked()) GOUKEI_Edit->setText(FormatNumStr(Plain(total), 0));
    RecomputeTotals();
}

void TSHIHARAI_InputForm::RecomputeTotals() {
    if (CheckBox_Manual->isChecked()) return;
    QString g = GOUKEI_Edit->text();
    g.remove(QLatin1Char(','));
    const auto rate = TaxRateFromPercent(SHR_TAX_RATE_Edit->text());
    try {
        const InvoiceTotals t = ComputeInvoiceTotals(SafeStrToCurr(g, Currency()), rate.value_or(Currency()),
                                                     dtSystem_Info.SI_ROUNDING_TAX_IKBN);
        ZEI_Edit->setText(FormatNumStr(Plain(t.zei), 0));
        SHIHARAI_Edit->setText(FormatNumStr(Plain(t.seikyu), 0));
    } catch (const CurrencyOverflow&) {
        ShowMsgBox(kMsgInvoiceTotalOverflow);
    }
}

NoticeFields TSHIHARAI_InputForm::Fields() const {
    NoticeFields f;
    f.shrId = shrId_;
    f.mode = EntryModeLetter(Mode);
    f.smId = smId_;
    f.smName = SHR_SMID_Edit->text();
    f.year = SHR_SHIHARAIYM_ComboBox1->currentText();
    f.month = SHR_SHIHARAIYM_ComboBox2->currentText();
    f.monthChanged = shrId_ > 0 && f.year + ZeroPad(f.month, 2) != loadedYM_;
    f.workerChanged = shrId_ > 0 && smId_ != loadedSm_;
    f.shimebi = SM_SHIMEBI_Edit->text();
    f.closeDateText = SHR_SHIHARAI_YMD_MaskEdit->text();
    f.taxPercent = SHR_TAX_RATE_Edit->text();
    f.goukei = GOUKEI_Edit->text();
    f.zei = ZEI_Edit->text();
    f.total = SHIHARAI_Edit->text();
    f.manual = CheckBox_Manual->isChecked();
    f.postNo = POSTNO_Edit->text();
    f.ads1 = ADS1_Edit->text();
    f.ads2 = ADS2_Edit->text();
    f.atena1 = ATENA1_Edit->text();
    f.atena2 = ATENA2_Edit->text();
    f.memo = SHR_MEMO_Memo->toPlainText();
    f.yoteiYmd = yotei_;
    return f;
}

bool TSHIHARAI_InputForm::StoreNew() {
    if (auto issue = ValidateNoticeFields(Fields(), [](const QString& q) { return AskYesNo(q); })) {
        if (!issue->question) ShowMsgBox(issue->message);
        return false;
    }
    const HeaderSaveResult r = SaveNotice(Fields());
    if (r.status != HeaderSaveStatus::Saved) {
        ShowMsgBox(r.message);
        return false;
    }
    shrId_ = r.id;
    loadedSm_ = smId_;
    loadedYM_ = SHR_SHIHARAIYM_ComboBox1->currentText() + ZeroPad(SHR_SHIHARAIYM_ComboBox2->currentText(), 2);
    SHR_CODE_Edit->setText(r.code);
    Mode = EntryMode::Update;
    return true;
}

bool TSHIHARAI_InputForm::FormSave() {
    if (auto issue = ValidateNoticeFields(Fields(), [](const QString& q) { return AskYesNo(q); })) {
        if (!issue->question) ShowMsgBox(issue->message);
        return false;
    }
    const HeaderSaveResult r = SaveNotice(Fields());
    if (r.status != HeaderSaveStatus::Saved) {
        ShowMsgBox(r.message);
        return false;
    }
    shrId_ = r.id;
    SHR_CODE_Edit->setText(r.code);
    ShowAutoCloseMsg(QStringLiteral("保存しました。"));
    return true;
}

void TSHIHARAI_InputForm::OpenSlip(const QString& mode) {
    if (mode != QLatin1String("I") && StringGrid1->Cells(0, StringGrid1->Row()).isEmpty()) return;
    if (shrId_ <= 0 && !StoreNew()) return;
    auto* f = new TMEISAI_Denpyo_InputForm(this);
    f->Prepare(mode, shrId_, mode == QLatin1String("I") ? QString() : StringGrid1->Cells(0, StringGrid1->Row()), smId_);
    const QString ymSlash =
        SHR_SHIHARAIYM_ComboBox1->currentText() + "/" + ZeroPad(SHR_SHIHARAIYM_ComboBox2->currentText(), 2);
    const QString shimebi = SM_SHIMEBI_Edit->text();
    f->SetPeriod(PrevCloseYMDGet_SHR(smId_, ymSlash.left(4) + ymSlash.mid(5, 2)), PeriodStartYMDGet(ymSlash, shimebi),
                 PeriodEndYMDGet(ymSlash, shimebi));
    f->exec();
    if (UpdFlag_MEI) ReloadSlips();
}

void TSHIHARAI_InputForm::DeleteSlip() {
    const QString code = StringGrid1->Cells(0, StringGrid1->Row());
    if (code.isEmpty()) return;
    if (!AskYesNo(StringGrid1->Cells(1, StringGrid1->Row()) +
                  QStringLiteral("を削除しますか？\r\n削除するとデータをもとに戻すことはできません。")))
        return;
    QString msg;
    if (!DeletePaySlip(shrId_, code, msg)) ShowMsgBox(msg);
    ReloadSlips();
}

}  // namespace dovra
