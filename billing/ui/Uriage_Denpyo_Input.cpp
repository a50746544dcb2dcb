#include "billing/ui/Uriage_Denpyo_Input.h"

#include "billing/ui/SeikyuChangeForms.h"

#include "billing/SeikyuMoney.h"
#include "billing/ui/SeikyuDialogs.h"
#include "billing/ui/SlipGridDots.h"
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_DateGet.h"
#include "core/ui/Y_IncTaxCalForm.h"
#include "jobs/TankaGet.h"
#include "jobs/dtMaster_Kouji.h"
#include "jobs/ui/Master_Kouji_Serch_ByCM.h"
#include "ledgers/dtMaster_Goods.h"
#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"
#include "platform/ui/Colors.h"
#include "platform/ui/StringGrid.h"

#include <algorithm>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovra {

DateTime KikanStartYMD_SEI, KikanEndYMD_SEI, PreShimeYMD_SEI;
TUriage_Denpyo_InputForm* Uriage_Denpyo_InputForm = nullptr;

namespace {

enum Col {
    cId = 0, cCode, cSeiId, cYmd, cSort, cGmCode, cHinmei, cTekiyou, cSuryo, cTani, cTanka, cKingaku, cMemo, cPtn,
    kCols
};

QString NumCell(Currency c) { return QString::fromStdString(c.toString()); }

}  // namespace

TUriage_Denpyo_InputForm::TUriage_Denpyo_InputForm(QWidget* owner) : TEntryFormBase(owner) {
    setObjectName("Uriage_Denpyo_InputForm");
    resize(1280, 720);
    QWidget* body = Body();
    auto ro = [body](const char* name, int w = 0) {
        auto* e = new QLineEdit(body);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        if (w) e->setFixedWidth(w);
        return e;
    };
    auto label = [body](const char* t) { return new QLabel(QString::fromUtf8(t), body); };
    auto button = [body](const char* name, const char* text) {
        auto* b = new QToolButton(body);
        b->setObjectName(name);
        b->setText(QString::fromUtf8(text));
        return b;
    };

    auto* g = new QGridLayout;
    int r = 0;
    Kouji_Edit = ro("Kouji_Edit");
    auto* koujiCaption = label("　工 事");
    koujiCaption->setObjectName("Kouji_Caption");
    g->addWidget(koujiCaption, r, 0);
    g->addWidget(Kouji_Edit, r++, 1, 1, 3);
    Cust_Edit = ro("Cust_Edit");
    g->addWidget(label("　請求先"), r, 0);
    g->addWidget(Cust_Edit, r++, 1, 1, 3);
    auto* ymRow = new QHBoxLayout;
    Year_Edit = ro("Year_Edit", 60);
    Month_Edit = ro("Month_Edit", 40);
    Shimebi_Edit = ro("Shimebi_Edit", 40);
    SeikyuYMD_Edit = ro("SeikyuYMD_Edit", 100);
    ymRow->addWidget(Year_Edit);
    ymRow->addWidget(label("年"));
    ymRow->addWidget(Month_Edit);
    ymRow->addWidget(label("月 ／"));
    ymRow->addWidget(Shimebi_Edit);
    ymRow->addWidget(label("日"));
    ymRow->addSpacing(20);
    ymRow->addWidget(label("　請求年月日"));
    ymRow->addWidget(SeikyuYMD_Edit);
    ymRow->addStretch(1);
    g->addWidget(label("　請求年月／締日"), r, 0);
    g->addLayout(ymRow, r++, 1, 1, 3);

    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(label("U"));
    URI_DENPYO_CODE_Edit = ro("URI_DENPYO_CODE_Edit", 110);
    codeRow->addWidget(URI_DENPYO_CODE_Edit);
    codeRow->addSpacing(20);
    codeRow->addWidget(label("　売上日"));
    URI_URIAGE_YMD_MaskEdit = new QLineEdit(body);
    URI_URIAGE_YMD_MaskEdit->setObjectName("URI_URIAGE_YMD_MaskEdit");
    URI_URIAGE_YMD_MaskEdit->setInputMask(QStringLiteral("9999/99/99; "));
    URI_URIAGE_YMD_MaskEdit->setFixedWidth(100);
    YMDplButton = button("YMDplButton", "･･･");
    codeRow->addWidget(URI_URIAGE_YMD_MaskEdit);
    codeRow->addWidget(YMDplButton);
    Label_SGYID = new QLabel(body);
    Label_SGYID->setObjectName("Label_SGYID");
    codeRow->addWidget(Label_SGYID);
    codeRow->addStretch(1);
    g->addWidget(label("　売上伝票コード"), r, 0);
    g->addLayout(codeRow, r++, 1, 1, 3);

    auto* jobRow = new QHBoxLayout;
    Edit_KmName = ro("Edit_KmName");
    kmGetBtn = button("kmGetBtn", "･･･");
    jobRow->addWidget(Edit_KmName, 1);
    jobRow->addWidget(kmGetBtn);
    auto* jobCaption = label("　工事名");
    jobCaption->setObjectName("KmName_Caption");
    g->addWidget(jobCaption, r, 0);
    g->addLayout(jobRow, r++, 1, 1, 3);

    auto* infoRow = new QHBoxLayout;
    PreShime_Label = new QLabel(body);
    PreShime_Label->setObjectName("PreShime_Label");
    SeikyuKikan_Label = new QLabel(body);
    SeikyuKikan_Label->setObjectName("SeikyuKikan_Label");
    infoRow->addWidget(label("前月の締め処理日 ："));
    infoRow->addWidget(PreShime_Label);
    infoRow->addSpacing(30);
    infoRow->addWidget(label("売上計上期間 ："));
    infoRow->addWidget(SeikyuKikan_Label);
    infoRow->addStretch(1);
    GOUKEI_KINGAKU_Label = new QLabel(body);
    GOUKEI_KINGAKU_Label->setObjectName("GOUKEI_KINGAKU_Label");
    QFont bf = GOUKEI_KINGAKU_Label->font();
    bf.setBold(true);
    bf.setPointSize(bf.pointSize() + 2);
    GOUKEI_KINGAKU_Label->setFont(bf);
    infoRow->addWidget(GOUKEI_KINGAKU_Label);

    auto* btnRow = new QHBoxLayout;
    SagyoDenpyo_Btn = button("SagyoDenpyo_Btn", " 作業伝票から作成");
    SagyoDenpyo_Btn->hide();  // the import of a work slip is not offered here
    Add_SpeedButton = button("Add_SpeedButton", "追 加");
    Insert_SpeedButton = button("Insert_SpeedButton", "挿 入");
    Delete_SpeedButton = button("Delete_SpeedButton", "削 除");
    FullUpBitBtn = button("FullUpBitBtn", "⤒");
    UpBitBtn = button("UpBitBtn", "↑");
    DownBitBtn = button("DownBitBtn", "↓");
    FullDownBitBtn = button("FullDownBitBtn", "⤓");
    for (QToolButton* b : {Add_SpeedButton, Insert_SpeedButton, Delete_SpeedButton}) {
        b->setMinimumWidth(70);
        btnRow->addWidget(b);
    }
    btnRow->addSpacing(20);
    btnRow->addWidget(label("＜行の並び替え＞"));
    for (QToolButton* b : {FullUpBitBtn, UpBitBtn, DownBitBtn, FullDownBitBtn}) btnRow->addWidget(b);
    btnRow->addStretch(1);
    btnRow->addWidget(SagyoDenpyo_Btn);

    StringGrid1 = new TStringGrid(body);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->SetColCount(kCols);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetRowCount(2);
    StringGrid1->SetDefaultRowHeight(20);
    StringGrid1->SetRowSelect(false);
    StringGrid1->SetEditable(true);
    StringGrid1->SetColReadOnly(cKingaku, true);
    StringGrid1->SetColReadOnly(cPtn, true);
    StringGrid1->SetWheelOneLine(true);
    StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed);
    const std::pair<const char*, int> cols[kCols] = {
        {"ID", 0},      {"売上伝票コード", 0}, {"請求ID", 0}, {"売上日", 0}, {"SORT", 0},
        {"売上コード", 0}, {"品名", 250},        {"摘要", 230},  {"数量", 70},   {"単位", 70},
        {"単価", 90},   {"金額", 90},          {"メモ", 230},  {"印字", 35}};
    for (int c = 0; c < kCols; ++c) {
        StringGrid1->SetCells(c, 0, QString::fromUtf8(cols[c].first));
        StringGrid1->SetColWidths(c, cols[c].second);
    }
    StringGrid1->SetDrawCellHook([this](QPainter* p, const QRect& rc, int col, int row, unsigned state) {
        const bool current = (state & gdFocused);
        QColor bg = row % 2 == 0 ? BgrColor(16702155) : QColor(Qt::white);
        if (IsFormReadOnly()) bg = BgrColor(15329256);
        if (current) bg = (col == cKingaku || col == cPtn) ? palette().color(QPalette::Button) : BgrColor(13756668);
        p->fillRect(rc, bg);
        p->setPen(Qt::black);
        QString text = StringGrid1->Cells(col, row);
        Qt::Alignment a = Qt::AlignLeft;
        if (col == cSuryo || col == cTanka || col == cKingaku) {
            a = Qt::AlignRight;
            if (!text.isEmpty()) text = FormatNumStr(text, 9).trimmed();
        } else if (col == cPtn) {
            a = Qt::AlignHCenter;
        }
        p->drawText(rc.adjusted(4, 0, -4, 0), Qt::AlignVCenter | a, text);
        return true;
    });

    dots_ = std::make_unique<TSlipGridDots>(this, StringGrid1, TSlipGridDots::Columns{cHinmei, cTanka, cPtn}, 1);
    Grid_BitBtn = dots_->Button();
    dots_->GoodsArgs = [this](int& kind, int& id) {
        kind = SeikyuPTN == 1 ? 1 : 2;
        id = SeikyuPTN == 1 ? CmID : KmID;
    };
    dots_->GoodsSet = [this](int row, const std::vector<TPickedGoods>& goods, bool several) {
        GoodsSet(row, goods, several);
    };
    dots_->CellChanged = [this](int col, int row) {
        if (col == cTanka) CellExit(col, row);
    };

    auto* lay = new QVBoxLayout(body);
    lay->addLayout(g);
    lay->addLayout(infoRow);
    lay->addLayout(btnRow);
    lay->addWidget(StringGrid1, 1);

    InstallFieldHint(URI_URIAGE_YMD_MaskEdit);
    InstallHoverHint(StringGrid1, QStringLiteral("最下行で下矢印キー（↓）を押下すると行を追加します。　　 "
                                                 "右クリックでマウスカーソル位置の列幅を調整します。"));
    InstallHoverHint(Add_SpeedButton, QStringLiteral("リストの一番下に行が追加されます。"));
    InstallHoverHint(Insert_SpeedButton, QStringLiteral("選択行の上に行が挿入されます。"));
    InstallHoverHint(Delete_SpeedButton, QStringLiteral("選択行を削除します。"));
    for (QToolButton* b : {FullUpBitBtn, UpBitBtn, DownBitBtn, FullDownBitBtn})
        InstallHoverHint(b, QStringLiteral("選択行を移動します。"));
    InstallHoverHint(kmGetBtn, QStringLiteral("工事を検索して設定します。"));

    connect(YMDplButton, &QToolButton::clicked, this, [this] {
        const DateTime d = PickDate(SafeStrToDate(URI_URIAGE_YMD_MaskEdit->text().trimmed(), DateTime()), this);
        if (!d.isEmpty()) URI_URIAGE_YMD_MaskEdit->setText(SafeDateToStr(d));
    });
    connect(kmGetBtn, &QToolButton::clicked, this, &TUriage_Denpyo_InputForm::JobPick);
    connect(Add_SpeedButton, &QToolButton::clicked, this, &TUriage_Denpyo_InputForm::Add_SpeedButtonClick);
    connect(SagyoDenpyo_Btn, &QToolButton::clicked, this, &TUriage_Denpyo_InputForm::SagyoDenpyo_BtnClick);
    connect(Insert_SpeedButton, &QToolButton::clicked, this, &TUriage_Denpyo_InputForm::Insert_SpeedButtonClick);
    connect(Delete_SpeedButton, &QToolButton::clicked, this, &TUriage_Denpyo_InputForm::Delete_SpeedButtonClick);
    const std::pair<QToolButton*, const char*> moves[] = {
        {FullUpBitBtn, "fullup"}, {UpBitBtn, "up"}, {DownBitBtn, "down"}, {FullDownBitBtn, "fulldown"}};
    for (const auto& [b, mode] : moves) {
        const QString m = QString::fromLatin1(mode);
        connect(b, &QToolButton::clicked, this, [this, m] { GridRowMove(m, StringGrid1); });
    }
    connect(StringGrid1, &TStringGrid::selectCell, this, [this](int col, int row) {
        if (prevCol_ >= 0 && (prevCol_ != col || prevRow_ != row)) CellExit(prevCol_, prevRow_);
        prevCol_ = col;
        prevRow_ = row;
        static const char* hints[kCols] = {"", "", "", "", "", "", "品名：50字", "摘要：50字", "数量：数値項目",
                                           "単位：5字", "単価：数値項目", "金額：数値項目", "メモ：桁数無制限",
                                           "請求書の印字項目を選択します。"};
        SetStatusText(1, QString::fromUtf8(hints[std::clamp(col, 0, kCols - 1)]));
        placeDots();
    });
    connect(StringGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeDots(); });
    connect(StringGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeDots(); });
    StringGrid1->installEventFilter(this);
}

TUriage_Denpyo_InputForm::~TUriage_Denpyo_InputForm() {
    if (Uriage_Denpyo_InputForm == this) Uriage_Denpyo_InputForm = nullptr;
}

void TUriage_Denpyo_InputForm::Prepare(const QString& Pupdmode, int pSEI_ID, const QString& pDenpyoCode,
                                       int pSeikyuPTN, int pCmID, int pKmID) {
    Mode = EntryModeFromLetter(Pupdmode);
    copied_ = Mode == EntryMode::Copy;
    SeiID = pSEI_ID;
    DenpyoCode = pDenpyoCode;
    SeikyuPTN = pSeikyuPTN;
    CmID = pCmID;
    KmID = pKmID;
}

void TUriage_Denpyo_InputForm::Main(const QString& Pupdmode, int pSEI_ID, const QString& pDenpyoCode,
                                    int pSeikyuPTN, int pCmID, int pKmID) {
    Prepare(Pupdmode, pSEI_ID, pDenpyoCode, pSeikyuPTN, pCmID, pKmID);
    exec();
}

QString TUriage_Denpyo_InputForm::FormTitle(EntryMode mode) const {
    if (mode == EntryMode::Update) return QStringLiteral("売上伝票の編集");
    if (mode == EntryMode::View) return QStringLiteral("売上伝票");
    return QStringLiteral("売上伝票の新規登録");
}

void TUriage_Denpyo_InputForm::FormFieldClear() {
    UpdFlag_URI = false;
    TorikomiID_SGY = 0;
    SgyID = 0;
    LoadedDate.clear();
    URI_URIAGE_YMD_MaskEdit->clear();
    URI_DENPYO_CODE_Edit->clear();
    Label_SGYID->clear();
    Grid_BitBtn->hide();
    prevCol_ = prevRow_ = -1;
    // The billing period: from the day after the previous closing, else the period start.
    KikanStart = PreShimeYMD_SEI.isEmpty() ? KikanStartYMD_SEI : PreShimeYMD_SEI.addDays(1);
    KikanEnd = KikanEndYMD_SEI;
    SeikyuKikan_Label->setText(SafeDateToStr(KikanStart) + QStringLiteral(" 　～　 ") + SafeDateToStr(KikanEnd));
    PreShime_Label->setText(PreShimeYMD_SEI.isEmpty() ? QStringLiteral("処理なし") : SafeDateToStr(PreShimeYMD_SEI));
    StringGrid1->SetRowCount(2);
    for (int c = 0; c < kCols; ++c) StringGrid1->SetCells(c, 1, QString());
    Kouji_Edit->setText(InvoiceHeader.jobName);
    Cust_Edit->setText(InvoiceHeader.custName);
    Year_Edit->setText(InvoiceHeader.year);
    Month_Edit->setText(InvoiceHeader.month);
    Shimebi_Edit->setText(InvoiceHeader.shimebi);
    SeikyuYMD_Edit->setText(InvoiceHeader.invoiceDate);
    Edit_KmName->setText(SeikyuPTN == 4 && KmID > 0 ? InvoiceHeader.jobName : QString());
    if (Mode == EntryMode::Insert || Mode == EntryMode::Copy) URI_DENPYO_CODE_Edit->setText(QStringLiteral("新規登録中"));
    layoutByPattern();
    TotalCalc();
}

void TUriage_Denpyo_InputForm::layoutByPattern() {
    const bool headerJob = SeikyuPTN == 2 || SeikyuPTN == 3;
    const bool slipJob = SeikyuPTN == 4 || SeikyuPTN == 3;
    Kouji_Edit->setVisible(headerJob);
    if (auto* cap = Body()->findChild<QLabel*>("Kouji_Caption")) cap->setVisible(headerJob);
    Edit_KmName->setVisible(slipJob);
    kmGetBtn->setVisible(slipJob && (Mode == EntryMode::Insert || Mode == EntryMode::Copy));
    if (auto* cap = Body()->findChild<QLabel*>("KmName_Caption")) cap->setVisible(slipJob);
}

bool TUriage_Denpyo_InputForm::FormDataLoad() {
    const std::vector<TUriage> lines = LoadSlipLines(SeiID, DenpyoCode);
    if (lines.empty()) return false;
    const TUriage& first = lines.front();
    URI_DENPYO_CODE_Edit->setText(NormalizeIntStr(first.URI_DENPYO_CODE));
    URI_URIAGE_YMD_MaskEdit->setText(SafeDateToStr(first.URI_URIAGE_YMD));
    LoadedDate = URI_URIAGE_YMD_MaskEdit->text();
    SgyID = first.URI_SGYID;
    if (SgyID > 0)
        Label_SGYID->setText(QStringLiteral("（　作業伝票コード： W") + QString::number(SgyID) + QStringLiteral("　）"));
    if (SeikyuPTN == 4) {
        KmID = first.URI_KMID;
        QString name;
        if (KmID > 0) NameGet(QStringLiteral("Master_Kouji"), KmID, name);
        Edit_KmName->setText(name);
        Kouji_Edit->setText(name);
    }
    StringGrid1->SetRowCount(int(lines.size()) + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TUriage& u = lines[i];
        const int r = int(i) + 1;
        const QString cells[kCols] = {QString::number(u.URI_ID), u.URI_DENPYO_CODE, QString::number(u.URI_SEIID),
                                      SafeDateToStr(u.URI_URIAGE_YMD), QString::number(u.URI_SORT), u.URI_GMCODE,
                                      u.URI_HINMEI, u.URI_TEKIYOU, NumCell(u.URI_SURYO), u.URI_TANI,
                                      NumCell(u.URI_TANKA), NumCell(u.URI_KINGAKU),
                                      QString(u.URI_MEMO).remove(QStringLiteral("\r\n")),
                                      QString::number(u.URI_WRITE_IKBN)};
        for (int c = 0; c < kCols; ++c) StringGrid1->SetCells(c, r, cells[c]);
    }
    TotalCalc();
    return true;
}

void TUriage_Denpyo_InputForm::FormCopyPrepare() {
    URI_DENPYO_CODE_Edit->setText(QStringLiteral("新規登録中"));
    URI_URIAGE_YMD_MaskEdit->clear();
    LoadedDate.clear();
    SgyID = 0;
    Label_SGYID->clear();
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        for (int c : {int(cId), int(cCode), int(cYmd), int(cMemo)}) StringGrid1->SetCells(c, r, QString());
}

void TUriage_Denpyo_InputForm::FormReadOnlyExtra(bool readOnly) {
    for (QToolButton* b : {Add_SpeedButton, Insert_SpeedButton, Delete_SpeedButton, FullUpBitBtn, UpBitBtn, DownBitBtn,
                           FullDownBitBtn, YMDplButton})
        b->setEnabled(!readOnly);
    URI_URIAGE_YMD_MaskEdit->setReadOnly(readOnly);
    StringGrid1->SetEditable(!readOnly);
    if (readOnly) Grid_BitBtn->hide();
    // "[ 編集中 ]" only while a stored slip is being changed.
    if (Mode != EntryMode::Update) Caption_Label->clear();
    layoutByPattern();
}

void TUriage_Denpyo_InputForm::FormFocusFirst() {
    URI_URIAGE_YMD_MaskEdit->setFocus();
    if (Mode == EntryMode::Insert && SeikyuPTN == 4 && !copied_)
        QTimer::singleShot(0, this, [this] {
            ShowMsgBox(QStringLiteral("工事を登録してください。"));
            JobPick();
        });
}

EditLockGuard::Options TUriage_Denpyo_InputForm::FormLockOptions() const { return {}; }

void TUriage_Denpyo_InputForm::JobPick() {
    // The continuing jobs of the invoice's customer; the job taken is also
    // in dtMaster_Kouji.
    auto* search = new TMaster_Kouji_Serch_ByCMForm(this);
    Master_Kouji_Serch_ByCMForm = search;
    const int kmId = search->Execute(CmID);
    if (kmId <= 0 || !Kensaku_KM_OK) return;
    const QString name = dtMaster_Kouji.KM_NAME;
    KmID = kmId;
    Edit_KmName->setText(name);
    Kouji_Edit->setText(name);
}

// ---- grid ---------------------------------------------------------------------------------

bool TUriage_Denpyo_InputForm::rowEmpty(int row) const {
    for (int c : {int(cHinmei), int(cSuryo), int(cTani), int(cTanka)})
        if (!StringGrid1->Cells(c, row).trimmed().isEmpty()) return false;
    return true;
}

void TUriage_Denpyo_InputForm::SagyoDenpyo_BtnClick() {
    if (SeikyuPTN == 4 && KmID == 0) {
        ShowMsgBox(QStringLiteral("工事を登録してください。"));
        return;
    }
    // A saved slip that took a work slip cannot take another.
    const bool sumi = SgyID > 0 && SafeStrToInt(URI_DENPYO_CODE_Edit->text(), 0) != 0;
    auto* picker = new TSagyo_Denpyo_List_ForUriageForm(this);
    if (!picker->Main(KmID, SgyID, sumi, SeikyuPTN == 4 ? Edit_KmName->text() : Kouji_Edit->text(), Cust_Edit->text(),
                     Mode != EntryMode::Insert || SafeStrToInt(URI_DENPYO_CODE_Edit->text(), 0) != 0))
        return;
    SgyID = TorikomiID_SGY = picker->SagyoID();
    Label_SGYID->setText(QStringLiteral("（　作業伝票コード： W") + QString::number(SgyID) + QStringLiteral("　）"));
    URI_URIAGE_YMD_MaskEdit->setText(SafeDateToStr(picker->SagyoDay()));
    // The grid becomes the planned lines: quantity and amount 0, the job's
    // prices, print pattern 1.
    const std::vector<SlipRow> rows = picker->Rows();
    StringGrid1->SetRowCount(std::max<int>(int(rows.size()), 1) + 1);
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        for (int c = 0; c < kCols; ++c) StringGrid1->SetCells(c, r, QString());
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = int(i) + 1;
        StringGrid1->SetCells(cGmCode, r, rows[i].gmCode);
        StringGrid1->SetCells(cHinmei, r, rows[i].hinmei);
        StringGrid1->SetCells(cTekiyou, r, rows[i].tekiyou);
        StringGrid1->SetCells(cSuryo, r, QStringLiteral("0"));
        StringGrid1->SetCells(cTani, r, rows[i].tani);
        StringGrid1->SetCells(cTanka, r, rows[i].tanka);
        StringGrid1->SetCells(cKingaku, r, QStringLiteral("0"));
        StringGrid1->SetCells(cPtn, r, QStringLiteral("1"));
    }
    TotalCalc();
}

void TUriage_Denpyo_InputForm::Add_SpeedButtonClick() {
    if (IsFormReadOnly()) return;
    const int last = StringGrid1->RowCount() - 1;
    if (last >= 1 && rowEmpty(last)) {
        StringGrid1->SetRow(last);
        return;
    }
    StringGrid1->SetRowCount(last + 2);
    StringGrid1->SetCol(cHinmei);
    StringGrid1->SetRow(last + 1);
}

void TUriage_Denpyo_InputForm::Insert_SpeedButtonClick() {
    if (IsFormReadOnly()) return;
    const int row = std::max(1, StringGrid1->Row());
    GridInsertRows(StringGrid1, row, 1);
    StringGrid1->SetRow(row);
}

void TUriage_Denpyo_InputForm::Delete_SpeedButtonClick() {
    if (IsFormReadOnly()) return;
    const int row = StringGrid1->Row();
    if (row < 1) return;
    const int uriId = SafeStrToInt(StringGrid1->Cells(cId, row), 0);
    if (uriId > 0) {
        if (!AskYesNo(QStringLiteral("「") + StringGrid1->Cells(cHinmei, row) +
                      QStringLiteral("」を削除しますか？\r\n削除するとデータをもとに戻すことはできません。")))
            return;
        QString msg;
        if (!DeleteSlipLine(SeiID, uriId, msg)) {
            // Nothing was deleted: the row stays as it is.
            ShowMsgBox(msg);
            return;
        }
    }
    UpdFlag_URI = true;
    if (StringGrid1->RowCount() <= 2) {
        for (int c = 0; c < kCols; ++c) StringGrid1->SetCells(c, 1, QString());
    } else {
        GridDeleteRows(StringGrid1, row, row);
    }
    prevCol_ = prevRow_ = -1;
    if (StringGrid1->RowCount() == 2 && rowEmpty(1) && uriId > 0) {
        ShowMsgBox(QStringLiteral("売上データはありません。売上伝票を削除しました。"));
        Cancel_SpeedButton->setVisible(false);
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    TotalCalc();
}

void TUriage_Denpyo_InputForm::CellExit(int col, int row) {
    if (row < 1 || row >= StringGrid1->RowCount()) return;
    if (col != cSuryo && col != cTanka) return;
    // Quantity and price keep at most four decimals.
    for (int c : {int(cSuryo), int(cTanka)}) {
        const QString t = StringGrid1->Cells(c, row).trimmed().remove(u',');
        if (t.isEmpty()) continue;
        if (auto v = Currency::parse(t.toStdString()); v && NumCell(*v) != StringGrid1->Cells(c, row))
            StringGrid1->SetCells(c, row, NumCell(*v));
    }
    const Currency qty = SafeStrToCurr(StringGrid1->Cells(cSuryo, row), Currency());
    const Currency price = SafeStrToCurr(StringGrid1->Cells(cTanka, row), Currency());
    if (qty.isZero() && price.isZero()) {
        StringGrid1->SetCells(cKingaku, row, QString());
    } else {
        try {
            StringGrid1->SetCells(cKingaku, row,
                                  NumCell(LineAmount(qty, price, dtSystem_Info.SI_ROUNDING_URIAGE_IKBN)));
        } catch (const CurrencyOverflow&) {
            ShowMsgBox(kMsgLineAmountOverflow);
            for (int c : {int(cSuryo), int(cTanka), int(cKingaku)}) StringGrid1->SetCells(c, row, QStringLiteral("0"));
            return;
        }
    }
    TotalCalc();
}

bool TUriage_Denpyo_InputForm::TotalCalc() {
    Currency total;
    try {
        for (int r = 1; r < StringGrid1->RowCount(); ++r)
            total += SafeStrToCurr(StringGrid1->Cells(cKingaku, r), Currency());
    } catch (const CurrencyOverflow&) {
        ShowMsgBox(kMsgSlipTotalOverflow);
        GOUKEI_KINGAKU_Label->setText(QStringLiteral("合計金額　：エラー"));
        Save_SpeedButton->setEnabled(false);
        return false;
    }
    GOUKEI_KINGAKU_Label->setText(total.isZero() ? QStringLiteral("合計金額　：   0円")
                                                 : QStringLiteral("合計金額　： ") +
                                                       FormatNumStr(NumCell(total), 9).trimmed() + QStringLiteral("円"));
    Save_SpeedButton->setEnabled(true);
    return true;
}

void TUriage_Denpyo_InputForm::placeDots() { dots_->Place(IsFormReadOnly()); }

void TUriage_Denpyo_InputForm::GoodsSet(int row, const std::vector<TPickedGoods>& goods, bool several) {
    const int kind = SeikyuPTN;  // price kind: the invoice's pattern
    auto price = [&](int gmId) { return NumCell(TankaGet(kind, CmID, KmID, gmId)); };
    if (several) {
        int r = row;
        for (const TPickedGoods& gd : goods) {
            if (r >= StringGrid1->RowCount()) StringGrid1->SetRowCount(r + 1);
            const QString cells[kCols] = {QString(), QString(), QString(), QString(), QString(), gd.code, gd.name,
                                          gd.tekiyou, QStringLiteral("0"), gd.tani, price(gd.id), QString(), QString(),
                                          QStringLiteral("1")};
            for (int c = 0; c < kCols; ++c) StringGrid1->SetCells(c, r, cells[c]);
            ++r;
        }
    } else if (!goods.empty()) {
        const TPickedGoods& gd = goods.front();
        const bool stored = SafeStrToInt(StringGrid1->Cells(cId, row), 0) > 0;
        if (!stored) {
            for (int c : {int(cId), int(cCode), int(cSeiId), int(cYmd), int(cSort), int(cMemo)})
                StringGrid1->SetCells(c, row, QString());
            StringGrid1->SetCells(cPtn, row, QStringLiteral("1"));
        }
        StringGrid1->SetCells(cGmCode, row, gd.code);
        StringGrid1->SetCells(cHinmei, row, gd.name);
        StringGrid1->SetCells(cTekiyou, row, gd.tekiyou);
        StringGrid1->SetCells(cSuryo, row, QStringLiteral("0"));
        StringGrid1->SetCells(cTani, row, gd.tani);
        StringGrid1->SetCells(cTanka, row, price(gd.id));
        StringGrid1->SetCells(cKingaku, row, QString());
    }
    TotalCalc();
}

void TUriage_Denpyo_InputForm::Grid_BitBtnClick() {
    if (IsFormReadOnly()) return;
    dots_->Click();
}

bool TUriage_Denpyo_InputForm::eventFilter(QObject* o, QEvent* e) {
    if (o == StringGrid1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int row = StringGrid1->Row();
        if (k->key() == Qt::Key_Down && row == StringGrid1->RowCount() - 1 && Save_SpeedButton->isVisible() &&
            !rowEmpty(row)) {
            CellExit(StringGrid1->Col(), row);
            StringGrid1->SetRowCount(row + 2);
            StringGrid1->SetRow(row + 1);
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !IsFormReadOnly()) {
            CellExit(StringGrid1->Col(), row);
            placeDots();
        }
    }
    // Leaving the grid (not for its own cell editor) processes the current cell.
    if (o == StringGrid1 && e->type() == QEvent::FocusOut) {
        QWidget* next = QApplication::focusWidget();
        if (!next || !StringGrid1->isAncestorOf(next)) CellExit(StringGrid1->Col(), StringGrid1->Row());
    }
    return TEntryFormBase::eventFilter(o, e);
}

// ---- save ---------------------------------------------------------------------------------

std::vector<SlipRow> TUriage_Denpyo_InputForm::rowsFromGrid() const {
    std::vector<SlipRow> rows;
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        SlipRow s;
        s.id = StringGrid1->Cells(cId, r);
        s.sort = StringGrid1->Cells(cSort, r);
        s.gmCode = StringGrid1->Cells(cGmCode, r);
        s.hinmei = StringGrid1->Cells(cHinmei, r);
        s.tekiyou = StringGrid1->Cells(cTekiyou, r);
        s.suryo = StringGrid1->Cells(cSuryo, r).remove(u',');
        s.tani = StringGrid1->Cells(cTani, r);
        s.tanka = StringGrid1->Cells(cTanka, r).remove(u',');
        s.kingaku = StringGrid1->Cells(cKingaku, r).remove(u',');
        s.writeIkbn = StringGrid1->Cells(cPtn, r);
        s.memo = StringGrid1->Cells(cMemo, r);
        rows.push_back(s);
    }
    return rows;
}

void TUriage_Denpyo_InputForm::rowsToGrid(const std::vector<SlipRow>& rows) {
    for (size_t i = 0; i < rows.size() && int(i) + 1 < StringGrid1->RowCount(); ++i) {
        const int r = int(i) + 1;
        StringGrid1->SetCells(cId, r, rows[i].id);
        StringGrid1->SetCells(cSort, r, rows[i].sort);
        StringGrid1->SetCells(cKingaku, r, rows[i].kingaku);
    }
}

void TUriage_Denpyo_InputForm::selectIssue(const SlipIssue& issue) {
    if (issue.cell == SlipCell::Date) {
        URI_URIAGE_YMD_MaskEdit->setFocus();
        return;
    }
    if (issue.row < 0) return;
    const int col = issue.cell == SlipCell::Suryo ? cSuryo : issue.cell == SlipCell::Tanka ? cTanka : cHinmei;
    StringGrid1->SetCol(col);
    StringGrid1->SetRow(issue.row + 1);
    StringGrid1->setFocus();
}

bool TUriage_Denpyo_InputForm::FormSave() {
    if (StringGrid1->Col() >= 0) CellExit(StringGrid1->Col(), StringGrid1->Row());
    std::vector<SlipRow> rows = rowsFromGrid();
    if (SlipIsEmpty(rows)) {
        ShowMsgBox(QStringLiteral("売上データはありません。保存を中止します。"));
        Cancel_SpeedButton->setVisible(false);
        QTimer::singleShot(0, this, [this] { close(); });
        return false;
    }
    const QString dateText = URI_URIAGE_YMD_MaskEdit->text();
    const QString dateMsg = CheckSlipDate(dateText);
    if (!dateMsg.isEmpty()) {
        ShowMsgBox(dateMsg);
        URI_URIAGE_YMD_MaskEdit->setFocus();
        return false;
    }
    const DateTime ymd = SafeStrToDate(dateText.trimmed(), DateTime());
    const bool isNew = Mode == EntryMode::Insert;
    // The billing period question: a new slip, or a changed date.
    if (isNew || dateText != LoadedDate) {
        if (ymd < KikanStart || ymd > KikanEnd) {
            const QString closing = QString::number(KikanEnd.month()) + QStringLiteral(" 月 ") +
                                    QString::number(KikanEnd.day()) + QStringLiteral(" 日");
            if (!AskYesNo(closing + QStringLiteral(" 締日の請求書です。\r\n \r\n売上日 ") + dateText.trimmed() +
                          QStringLiteral(" は締切期間外です。\r\n \r\n処理を続行しますか？"))) {
                URI_URIAGE_YMD_MaskEdit->setFocus();
                return false;
            }
        }
    }
    if (isNew) {
        const int others = CountOtherSlipsOfDate(SeiID, ymd, QString(), SeikyuPTN, KmID);
        if (others < 0) {
            ShowMsgBox(kMsgGeneralError);
            return false;
        }
        if (others > 0 &&
            !AskYesNo(QStringLiteral("売上日：") + dateText.trimmed() +
                      QStringLiteral(" は既に登録がありますが処理を続行しますか？"))) {
            URI_URIAGE_YMD_MaskEdit->setFocus();
            return false;
        }
    }
    SlipHeader h;
    h.seiId = SeiID;
    h.seikyuPtn = SeikyuPTN;
    h.kmId = KmID;
    h.code = isNew ? QString() : DenpyoCode;
    h.dateText = dateText;
    h.sgyId = SgyID;
    h.torikomiSgyId = TorikomiID_SGY;
    SlipSaveOptions opts;
    for (;;) {
        const SlipSaveResult r = SaveSlip(h, rows, opts);
        switch (r.status) {
        case SlipSaveStatus::Saved:
            rowsToGrid(rows);
            if (isNew) URI_DENPYO_CODE_Edit->setText(r.code);  // the new slip's code, 9 digits
            ShowAutoCloseMsg(kMsgSaved);
            return true;
        case SlipSaveStatus::NoData:
            ShowMsgBox(r.issue.message);
            return false;
        case SlipSaveStatus::Invalid:
            ShowMsgBox(r.issue.message);
            selectIssue(r.issue);
            return false;
        case SlipSaveStatus::EmptiedLines:
            if (!opts.deleteEmptied && AskYesNo(kMsgAskDeleteEmptiedLines)) {
                opts.deleteEmptied = true;
                continue;
            }
            if (!r.emptied.empty()) selectIssue({QString(), r.emptied.front(), SlipCell::Hinmei});
            return false;
        case SlipSaveStatus::Failed:
        case SlipSaveStatus::Busy:
            ShowMsgBox(r.issue.message.isEmpty() ? kMsgGeneralError : r.issue.message);
            return false;
        }
        return false;
    }
}

}  // namespace dovra
