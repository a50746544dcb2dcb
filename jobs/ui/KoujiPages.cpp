#include "jobs/ui/KoujiPages.h"

#include "core/X_CSV_DOWN.h"
#include "core/ui/VTFuncUI.h"
#include "jobs/SagyoCheck.h"
#include "ledgers/LedgerAmounts.h"
#include "ledgers/ui/LedgerPageParts.h"
#include "printing/ui/LedgerAmountPrints.h"
#include "printing/ui/TplPrevForm1.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovra {

using namespace pageparts;

namespace {

const QColor kClassTitleBg(170, 96, 115);
const QColor kClassCell(255, 251, 252);
const QColor kClassTotal(255, 247, 251);

QLabel* NameLabel(const char* name, QWidget* p) {
    auto* l = new QLabel(p);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLineEdit* InfoEdit(const char* name, QWidget* p) {
    auto* e = new QLineEdit(p);
    e->setObjectName(name);
    SetShownOnlyField(e);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(200);
    return e;
}

// The colours of the job pages: columns `classCols` in the payment tones.
void KoujiPaint(TStringGrid* g, QPainter* p, const QRect& rect, int col, int row, unsigned state, int totalCol,
                int classFrom, int classTo, Qt::Alignment align, bool number) {
    const bool cls = col >= classFrom && col <= classTo;
    const bool total = g->Cells(totalCol, row) == kAmountTotalCaption;
    QColor bg = total ? (cls ? kClassTotal : kTotalBg) : (cls ? kClassCell : QColor(Qt::white));
    PaintCell(g, p, rect, col, row, state, bg, align, number);
}

const QStringList kKsTitles{QStringLiteral("支払明細金額"), QStringLiteral("年月"),   QStringLiteral("売上金額"),
                            QStringLiteral("材料費"),       QStringLiteral("労務費"), QStringLiteral("外注費"),
                            QStringLiteral("経費"),         QStringLiteral("その他"), QStringLiteral("粗利益"),
                            QStringLiteral("粗利率（%）")};
const QList<int> kKsWidths{0, 110, 110, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

// ---- sales and payments -----------------------------------------------------------------

TKoujiSalesPage::TKoujiSalesPage(QWidget* parent) : QWidget(parent) {
    setObjectName("TabSheet3");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 10, 16, 10);
    NameLabel2 = NameLabel("NameLabel2", this);
    v->addWidget(NameLabel2);
    auto* top = PeriodRow(this, From_YM_ComboBox1, From_YM_ComboBox2, To_YM_ComboBox1, To_YM_ComboBox2,
                          QStringLiteral("請求年月"));
    top->addStretch(1);
    SpeedButton4 = Button(QStringLiteral("抽出"), "SpeedButton4", this);
    SpeedButton6 = Button(QStringLiteral("印刷"), "SpeedButton6", this);
    SpeedButton4->setToolTip(QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"));
    SpeedButton6->setToolTip(QStringLiteral("表示中の一覧を印刷します。"));
    top->addWidget(SpeedButton4);
    top->addWidget(SpeedButton6);
    v->addLayout(top);
    StringGrid2 = AmountGrid("StringGrid2", this);
    v->addWidget(StringGrid2, 1);
    for (int c = kKsClass1; c <= kKsClass5; ++c) StringGrid2->SetColTitleColor(c, kClassTitleBg);
    StringGrid2->SetDrawCellHook([g = StringGrid2](QPainter* p, const QRect& rect, int col, int row, unsigned state) {
        const bool number = col == 0 || (col >= kKsSales && col <= kKsProfit);
        KoujiPaint(g, p, rect, col, row, state, kKsTitle, kKsClass1, kKsClass5,
                   number ? Qt::AlignRight : Qt::AlignHCenter, number);
        return true;
    });

    auto* info = new QGroupBox(QStringLiteral("◆入力状況"), this);
    info->setObjectName("Panel_Kingaku_info");
    auto* f = new QFormLayout(info);
    Info_Term_Edit = InfoEdit("Info_Term_Edit", info);
    Info_Term_Edit->setAlignment(Qt::AlignLeft);
    Info_Keiyaku_kingaku_Edit = InfoEdit("Info_Keiyaku_kingaku_Edit", info);
    Info_Ruikei_Kingaku_Edit = InfoEdit("Info_Ruikei_Kingaku_Edit", info);
    Info_Sagaku_Edit = InfoEdit("Info_Sagaku_Edit", info);
    f->addRow(QStringLiteral("請求期間"), Info_Term_Edit);
    f->addRow(QStringLiteral("契約金額"), Info_Keiyaku_kingaku_Edit);
    f->addRow(QStringLiteral("累計売上金額"), Info_Ruikei_Kingaku_Edit);
    f->addRow(QStringLiteral("契約 - 累計"), Info_Sagaku_Edit);
    v->addWidget(info);

    for (QComboBox* c : {From_YM_ComboBox1, From_YM_ComboBox2, To_YM_ComboBox1, To_YM_ComboBox2})
        connect(c, &QComboBox::currentTextChanged, this, [this] {
            if (!filling_) Read();
        });
    connect(SpeedButton4, &QToolButton::clicked, this, &TKoujiSalesPage::Csv);
    connect(SpeedButton6, &QToolButton::clicked, this, &TKoujiSalesPage::Print);
}

void TKoujiSalesPage::Start(int kmId, const QString& name) {
    kmId_ = kmId;
    name_ = name;
    NameLabel2->setText(QStringLiteral("◆ ") + name);
    SetupGrid(StringGrid2, kKsTitles, kKsWidths, 1);
    filling_ = true;
    QString from, to;
    KoujiSalesPeriodFromData(kmId, TodayYM(), from, to);
    StartPeriod(From_YM_ComboBox1, From_YM_ComboBox2, To_YM_ComboBox1, To_YM_ComboBox2, from, to);
    Info_Term_Edit->setText(from.left(4) + QLatin1Char('/') + from.mid(4, 2) + QStringLiteral(" ～ ") + to.left(4) +
                            QLatin1Char('/') + to.mid(4, 2));
    filling_ = false;
    started_ = true;
    Read();
    QString keiyaku, ruikei, sagaku;
    KeiyakuCheck_KM(kmId, keiyaku, ruikei, sagaku);
    const bool none = keiyaku == QStringLiteral("0");
    Info_Keiyaku_kingaku_Edit->setText(none ? QStringLiteral("---") : keiyaku);
    Info_Sagaku_Edit->setText(none ? QStringLiteral("---") : sagaku);
    Info_Ruikei_Kingaku_Edit->setText(ruikei);
}

void TKoujiSalesPage::Read() {
    QString from, to;
    if (!PeriodOf(From_YM_ComboBox1, From_YM_ComboBox2, To_YM_ComboBox1, To_YM_ComboBox2, from, to)) {
        FillRows(StringGrid2, {});
        return;
    }
    FillRows(StringGrid2, KoujiSalesRows(kmId_, from, to));
}

void TKoujiSalesPage::Csv() {
    GridCsv(this, StringGrid2, {kKsTitle, kKsSales},
            QStringLiteral("工事台帳_売上支払_") + CsvFileNamePart(name_) + QStringLiteral(".csv"));
}

void TKoujiSalesPage::Print() {
    PrintKoujiSales(window(), name_, IsKancho && IsKancho(),
                    {From_YM_ComboBox1->currentText(), From_YM_ComboBox2->currentText(),
                     To_YM_ComboBox1->currentText(), To_YM_ComboBox2->currentText()},
                    CaptureGridRows(StringGrid2));
}

// ---- invoices and receipts ----------------------------------------------------------------

TKoujiInvoicePage::TKoujiInvoicePage(QWidget* parent) : QWidget(parent) {
    setObjectName("TabSheet9");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 10, 16, 10);
    NameLabel9 = NameLabel("NameLabel9", this);
    v->addWidget(NameLabel9);
    auto* top = PeriodRow(this, From_SeikyuYM_ComboBox1, From_SeikyuYM_ComboBox2, To_SeikyuYM_ComboBox1,
                          To_SeikyuYM_ComboBox2, QStringLiteral("請求年月"));
    From_SeikyuYM_ComboBox1->setObjectName("From_SeikyuYM_ComboBox1");
    From_SeikyuYM_ComboBox2->setObjectName("From_SeikyuYM_ComboBox2");
    To_SeikyuYM_ComboBox1->setObjectName("To_SeikyuYM_ComboBox1");
    To_SeikyuYM_ComboBox2->setObjectName("To_SeikyuYM_ComboBox2");
    top->addStretch(1);
    auto* note = new QLabel(QStringLiteral("※税込金額"), this);
    note->setObjectName("Label45");
    top->addWidget(note);
    SpeedButton54 = Button(QStringLiteral("抽出"), "SpeedButton54", this);
    SpeedButton55 = Button(QStringLiteral("工事台帳印刷"), "SpeedButton55", this);
    SpeedButton54->setToolTip(QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"));
    SpeedButton55->setToolTip(QStringLiteral("工事台帳を印刷します。"));
    top->addWidget(SpeedButton54);
    top->addWidget(SpeedButton55);
    v->addLayout(top);
    StringGrid7 = AmountGrid("StringGrid7", this);
    v->addWidget(StringGrid7, 1);
    for (int c : {kKiNyuDate, kKiNyu}) StringGrid7->SetColTitleColor(c, kClassTitleBg);
    StringGrid7->SetDrawCellHook([g = StringGrid7](QPainter* p, const QRect& rect, int col, int row, unsigned state) {
        const bool number = col == kKiSei || col == kKiNyu || col == kKiZan;
        KoujiPaint(g, p, rect, col, row, state, kKiSeiDate, kKiNyuDate, kKiNyu,
                   number ? Qt::AlignRight : Qt::AlignHCenter, number);
        return true;
    });
    for (QComboBox* c : {From_SeikyuYM_ComboBox1, From_SeikyuYM_ComboBox2, To_SeikyuYM_ComboBox1, To_SeikyuYM_ComboBox2})
        connect(c, &QComboBox::currentTextChanged, this, [this] {
            if (!filling_) Read();
        });
    connect(SpeedButton54, &QToolButton::clicked, this, &TKoujiInvoicePage::Csv);
    connect(SpeedButton55, &QToolButton::clicked, this, [this] {
        if (PrintLedger) PrintLedger();
    });
}

void TKoujiInvoicePage::Start(int kmId, const QString& name) {
    kmId_ = kmId;
    name_ = name;
    NameLabel9->setText(QStringLiteral("◆ ") + name);
    SetupGrid(StringGrid7,
              {QStringLiteral("請求日"), QStringLiteral("請求金額※"), QStringLiteral("入金日"), QStringLiteral("入金額※"),
               QStringLiteral("残金")},
              {120, 120, 120, 120, 120}, 0);
    filling_ = true;
    QString from, to;
    KoujiInvoicePeriodFromData(kmId, TodayYM(), from, to);
    StartPeriod(From_SeikyuYM_ComboBox1, From_SeikyuYM_ComboBox2, To_SeikyuYM_ComboBox1, To_SeikyuYM_ComboBox2, from,
                to);
    filling_ = false;
    started_ = true;
    Read();
}

void TKoujiInvoicePage::Read() {
    QString from, to;
    if (!PeriodOf(From_SeikyuYM_ComboBox1, From_SeikyuYM_ComboBox2, To_SeikyuYM_ComboBox1, To_SeikyuYM_ComboBox2, from,
                  to)) {
        FillRows(StringGrid7, {});
        return;
    }
    FillRows(StringGrid7, KoujiInvoiceRows(kmId_, from, to));
}

void TKoujiInvoicePage::Csv() {
    GridCsv(this, StringGrid7, {0, 1, 2, 3, 4},
            QStringLiteral("工事台帳_請求入金_") + CsvFileNamePart(name_) + QStringLiteral(".csv"));
}

}  // namespace dovra
