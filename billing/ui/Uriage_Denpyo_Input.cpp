#include "billing/ui/Uriage_Denpyo_Input.h"

#include "billing/ui/SeikyuChangeForms.h"

#include "core/SlipMoney.h"
#include "billing/ui/SeikyuDialogs.h"
#include "billing/ui/SlipGridDots.h"
#include "core/MessageTexts.h"
#include "core/NumberedHeader.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_IncTaxCalForm.h"
#include "jobs/TankaGet.h"
#include "jobs/dtMaster_Kouji.h"
#include "jobs/ui/Master_Kouji_Serch_ByCM.h"
#include "ledgers/dtMaster_Goods.h"
#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"
#include "platform/ui/Colors.h"
#include "platform/ui/StringGrid.h"

#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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

QString NumCellUriageDenpyoInput(Currency c) { return QString::fromStdString(c.toString()); }

}  // namespace

TUriage_Denpyo_InputForm::TUriage_Denpyo_InputForm(QWidget* owner) : TSlipFormBase(owner) {
    setObjectName("Uriage_Denpyo_InputForm");
    resize(1280, 720);
    QWidget* body = Body();
    SetSlipFacts({cId, cHinmei, cSuryo, cTani, cTanka, cKingaku, cPtn,
                  {"", "", "", "", "", "", "品名：50字", "摘要：50字", "数量：数値項目", "単位：5字", "単価：数値項目",
                   "金額：数値項目", "メモ：桁数無制限", "請求書の印字項目を選択します。"},
                  true, false, true, kMsgLineAmountOverflow,
                  QStringLiteral("売上データはありません。売上伝票を削除しました。")});
    auto ro = [this](const char* name, int w = 0) { return ShownField(name, w); };
    auto label = [this](const char* t) { return Caption(t); };
    auto button = [this](const char* name, const char* text) { return SlipButton(name, text); };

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
    auto* ymRow = MonthRow(Year_Edit, Month_Edit, Shimebi_Edit, SeikyuYMD_Edit, "SeikyuYMD_Edit", "　請求年月日", false);
    g->addWidget(label("　請求年月／締日"), r, 0);
    g->addLayout(ymRow, r++, 1, 1, 3);

    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(label("U"));
    URI_DENPYO_CODE_Edit = ro("URI_DENPYO_CODE_Edit", 110);
    codeRow->addWidget(URI_DENPYO_CODE_Edit);
    codeRow->addSpacing(20);
    codeRow->addWidget(label("　売上日"));
    URI_URIAGE_YMD_MaskEdit = SlipDateField("URI_URIAGE_YMD_MaskEdit");
    YMDplButton = button("YMDplButton", "･･･");
    codeRow->addWidget(URI_URIAGE_YMD_MaskEdit);
    codeRow->addWidget(YMDplButton);
    SlipDateEdit = URI_URIAGE_YMD_MaskEdit;
    SlipCodeEdit = URI_DENPYO_CODE_Edit;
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
    TotalLabel();
    infoRow->addWidget(GOUKEI_KINGAKU_Label);

    auto* btnRow = new QHBoxLayout;
    SagyoDenpyo_Btn = button("SagyoDenpyo_Btn", " 作業伝票から作成");
    SagyoDenpyo_Btn->hide();  // the import of a work slip is not offered here
    MakeEditButtons();
    MakeMoveButtons();
    for (QToolButton* b : {Add_SpeedButton, Insert_SpeedButton, Delete_SpeedButton}) {
        b->setMinimumWidth(70);
        btnRow->addWidget(b);
    }
    btnRow->addSpacing(20);
    btnRow->addWidget(label("＜行の並び替え＞"));
    for (QToolButton* b : {FullUpBitBtn, UpBitBtn, DownBitBtn, FullDownBitBtn}) btnRow->addWidget(b);
    btnRow->addStretch(1);
    btnRow->addWidget(SagyoDenpyo_Btn);
    SpeedButton13 = OnePointButton("SpeedButton13", QStringLiteral("Resource_5Seikyu_UriageInput"), 2);
    btnRow->addWidget(SpeedButton13);

    BuildSlipGrid({{{"ID", 0},
                    {"売上伝票コード", 0},
                    {"請求ID", 0},
                    {"売上日", 0},
                    {"SORT", 0},
                    {"売上コード", 0},
                    {"品名", 250},
                    {"摘要", 230},
                    {"数量", 70},
                    {"単位", 70},
                    {"単価", 90},
                    {"金額", 90},
                    {"メモ", 230},
                    {"印字", 35}},
                   {cKingaku, cPtn},
                   BgrColor(16702155),
                   {{cHinmei, 50}, {cTekiyou, 50}, {cSuryo, 9}, {cTani, 5}, {cTanka, 9}},
                   {cSuryo, cTanka}});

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
    InstallSlipHints();
    InstallHoverHint(kmGetBtn, QStringLiteral("工事を検索して設定します。"));

    ConnectDatePick(YMDplButton);
    connect(kmGetBtn, &QToolButton::clicked, this, &TUriage_Denpyo_InputForm::JobPick);
    connect(SagyoDenpyo_Btn, &QToolButton::clicked, this, &TUriage_Denpyo_InputForm::SagyoDenpyo_BtnClick);
    ConnectSlipGrid();
}

TUriage_Denpyo_InputForm::~TUriage_Denpyo_InputForm() {
    if (Uriage_Denpyo_InputForm == this) Uriage_Denpyo_InputForm = nullptr;
}

void TUriage_Denpyo_InputForm::Prepare(const QString& Pupdmode, int pSEI_ID, const QString& pDenpyoCode,
                                       int pSeikyuPTN, int pCmID, int pKmID) {
    Mode = EntryModeFromLetter(Pupdmode);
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
    SlipFieldClear();
    KikanStart = SlipPeriodStart(PreShimeYMD_SEI, KikanStartYMD_SEI, KikanEndYMD_SEI);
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
    ShowSgyId();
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
                                      u.URI_HINMEI, u.URI_TEKIYOU, NumCellUriageDenpyoInput(u.URI_SURYO), u.URI_TANI,
                                      NumCellUriageDenpyoInput(u.URI_TANKA), NumCellUriageDenpyoInput(u.URI_KINGAKU),
                                      QString(u.URI_MEMO).remove(QStringLiteral("\r\n")),
                                      QString::number(u.URI_WRITE_IKBN)};
        for (int c = 0; c < kCols; ++c) StringGrid1->SetCells(c, r, cells[c]);
    }
    TotalCalc();
    return true;
}

void TUriage_Denpyo_InputForm::FormCopyPrepare() { SlipCopyPrepare({cId, cCode, cYmd, cMemo}); }

void TUriage_Denpyo_InputForm::FormReadOnlyExtra(bool readOnly) {
    SlipReadOnly(readOnly, {YMDplButton});
    layoutByPattern();
}

void TUriage_Denpyo_InputForm::FormFocusFirst() {
    URI_URIAGE_YMD_MaskEdit->setFocus();
    // A copy is a new slip too: it asks for its job as 追加 does.
    if (Mode == EntryMode::Insert && SeikyuPTN == 4)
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
    Label_SGYID->setText(SgyIdText());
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

QString TUriage_Denpyo_InputForm::SlipTidyNumber(const QString& text, const QString& cell) const {
    const auto v = Currency::parse(text.toStdString());
    return v ? NumCellUriageDenpyoInput(*v) : cell;
}

bool TUriage_Denpyo_InputForm::SlipDeleteStored(int id, QString& msg) { return DeleteSlipLine(SeiID, id, msg); }

void TUriage_Denpyo_InputForm::SlipChanged() { UpdFlag_URI = true; }

void TUriage_Denpyo_InputForm::placeDots(SlipDots how) { dots_->Place(IsFormReadOnly(), how); }

void TUriage_Denpyo_InputForm::GoodsSet(int row, const std::vector<TPickedGoods>& goods, bool several) {
    const int kind = SeikyuPTN;  // price kind: the invoice's pattern
    auto price = [&](int gmId) { return NumCellUriageDenpyoInput(TankaGet(kind, CmID, KmID, gmId)); };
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

bool TUriage_Denpyo_InputForm::FormSave() {
    if (StringGrid1->Col() >= 0) CellExit(StringGrid1->Col(), StringGrid1->Row());
    std::vector<SlipRow> rows = rowsFromGrid();
    if (SlipIsEmpty(rows)) return SlipStopEmpty(QStringLiteral("売上データはありません。保存を中止します。"));
    const QString dateText = URI_URIAGE_YMD_MaskEdit->text();
    if (!SlipDateOk(CheckSlipDate(dateText))) return false;
    const DateTime ymd = SafeStrToDate(dateText.trimmed(), DateTime());
    const bool isNew = Mode == EntryMode::Insert;
    // The billing period question: a new slip, or a changed date.
    if ((isNew || dateText != LoadedDate) && (ymd < KikanStart || ymd > KikanEnd)) {
        const QString closing = QString::number(KikanEnd.month()) + QStringLiteral(" 月 ") +
                                QString::number(KikanEnd.day()) + QStringLiteral(" 日");
        if (!SlipAsk(closing + QStringLiteral(" 締日の請求書です。\r\n \r\n売上日 ") + dateText.trimmed() +
                     QStringLiteral(" は締切期間外です。\r\n \r\n処理を続行しますか？")))
            return false;
    }
    if (isNew && !SlipAskOthersOfDate(CountOtherSlipsOfDate(SeiID, ymd, QString(), SeikyuPTN, KmID),
                                      QStringLiteral("売上日："), dateText))
        return false;
    SlipHeader h;
    h.seiId = SeiID;
    h.seikyuPtn = SeikyuPTN;
    h.kmId = KmID;
    h.cmId = CmID;
    h.code = isNew ? QString() : DenpyoCode;
    h.dateText = dateText;
    h.sgyId = SgyID;
    h.torikomiSgyId = TorikomiID_SGY;
    return RunSlipSave([&](const SlipSaveOptions& opts) { return SaveSlip(h, rows, opts); },
                       [&](const SlipSaveResult& r) {
                           rowsToGrid(rows);
                           if (isNew) URI_DENPYO_CODE_Edit->setText(r.code);  // the new slip's code, 9 digits
                       });
}

}  // namespace dovra
