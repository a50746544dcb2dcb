#include "payments/ui/MEISAI_Denpyo_Input.h"

#include "core/SlipMoney.h"
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"
#include "core/ui/VTFuncUI.h"
#include "jobs/TankaGet.h"
#include "jobs/dtMaster_Kouji.h"
#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"
#include "payments/ui/SHIHARAI_Input.h"
#include "payments/ui/Sagyo_Denpyo_List_ForMeisai.h"
#include "platform/ui/Colors.h"
#include "platform/ui/StringGrid.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dovra {

TMEISAI_Denpyo_InputForm* MEISAI_Denpyo_InputForm = nullptr;

namespace {

using F = TMEISAI_Denpyo_InputForm;

const char* const kTitlesMeisaiDenpyoInput[F::kCols] = {"ID",     "支払伝票コード", "支払ID", "作業日", "SORT", "作業コード",
                                       "KMID",   "支払工事ID",     "作業伝票ID", "品名", "摘要", "数量",
                                       "単位",   "単価",           "金額",     "工事名", "メモ", "印字"};
const int kWidthsMeisaiDenpyoInput[F::kCols] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 180, 70, 70, 80, 80, 180, 180, 35};
// The status text of the column entered.
const char* const kColHints[F::kCols] = {"", "", "", "", "", "", "", "", "", "品名：50字", "摘要：50字",
                                         "数量：数値項目", "単位：5字", "単価：数値項目", "金額：数値項目",
                                         "工事を指定する場合は選択してください。", "メモ：桁数無制限",
                                         "支払書の印字項目を選択します。"};

const QString kMsgNoPayDataDeleted = QStringLiteral("支払データはありません。支払伝票を削除しました。");

QString NumCellMeisaiDenpyoInput(Currency c) {
    QString s = QString::fromStdString(c.toString());
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s;
}

}  // namespace

TMEISAI_Denpyo_InputForm::TMEISAI_Denpyo_InputForm(QWidget* owner) : TSlipFormBase(owner) {
    setObjectName("MEISAI_Denpyo_InputForm");
    resize(1200, 680);
    QWidget* body = Body();
    SetSlipFacts({cId, cHinmei, cSuryo, cTani, cTanka, cKingaku, cWrite,
                  std::vector<const char*>(std::begin(kColHints), std::end(kColHints)), false, true, false,
                  kMsgPayLineAmountOverflow, kMsgNoPayDataDeleted});
    auto ro = [this](const char* name, int w = 0) { return ShownField(name, w, true); };
    auto label = [this](const char* t) { return Caption(t); };
    auto button = [this](const char* name, const char* text) { return SlipButton(name, text); };

    // ---- the notice's header and the slip's code and date ----
    auto* g = new QGridLayout;
    g->setVerticalSpacing(3);
    int r = 0;
    Shiharaisaki_Edit = ro("Shiharaisaki_Edit", 300);
    g->addWidget(label("　支払先"), r, 0);
    g->addWidget(Shiharaisaki_Edit, r++, 1, Qt::AlignLeft);
    auto* ymRow = MonthRow(Year_Edit, Month_Edit, Shimebi_Edit, ShiharaiYMD_Edit, "ShiharaiYMD_Edit", "　支払年月日", true);
    g->addWidget(label("　支払年月／締日"), r, 0);
    g->addLayout(ymRow, r++, 1);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(label("S"));
    MEI_DENPYO_CODE_Edit = ro("MEI_DENPYO_CODE_Edit", 110);
    codeRow->addWidget(MEI_DENPYO_CODE_Edit);
    codeRow->addSpacing(20);
    codeRow->addWidget(label("　作業日"));
    MEI_MEISAI_YMD_MaskEdit = SlipDateField("MEI_MEISAI_YMD_MaskEdit");
    ImeHiragana(MEI_MEISAI_YMD_MaskEdit, false);
    MeisaiYMDplButton = button("MeisaiYMDplButton", "･･･");
    codeRow->addWidget(MEI_MEISAI_YMD_MaskEdit);
    codeRow->addWidget(MeisaiYMDplButton);
    SlipDateEdit = MEI_MEISAI_YMD_MaskEdit;
    SlipCodeEdit = MEI_DENPYO_CODE_Edit;
    codeRow->addSpacing(20);
    SagyoDenpyo_Btn = button("SagyoDenpyo_Btn", " 作業伝票から作成");
    codeRow->addWidget(SagyoDenpyo_Btn);
    codeRow->addSpacing(8);
    Label_SGYID = new QLabel(body);
    Label_SGYID->setObjectName("Label_SGYID");
    codeRow->addWidget(Label_SGYID);
    codeRow->addStretch(1);
    g->addWidget(label("　支払伝票コード"), r, 0);
    g->addLayout(codeRow, r++, 1);
    g->setColumnStretch(1, 1);

    auto* infoRow = new QHBoxLayout;
    PreShime_Label = new QLabel(body);
    PreShime_Label->setObjectName("PreShime_Label");
    ShiharaiKikan_Label = new QLabel(body);
    ShiharaiKikan_Label->setObjectName("ShiharaiKikan_Label");
    auto* label1 = label("前月の締め処理日");
    label1->setObjectName("Label1");
    auto* label2 = label("支払計上期間");
    label2->setObjectName("Label2");
    infoRow->addWidget(label1);
    infoRow->addWidget(label(" ："));
    infoRow->addWidget(PreShime_Label);
    infoRow->addSpacing(30);
    infoRow->addWidget(label2);
    infoRow->addWidget(label(" ："));
    infoRow->addWidget(ShiharaiKikan_Label);
    infoRow->addStretch(1);
    TotalLabel();
    infoRow->addWidget(GOUKEI_KINGAKU_Label);

    // ---- row buttons ----
    auto* panel13 = new QFrame(body);
    panel13->setObjectName("Panel13");
    auto* btnRow = new QHBoxLayout(panel13);
    btnRow->setContentsMargins(0, 0, 0, 0);
    MakeEditButtons();
    SpeedButton1 = button("SpeedButton1", "工事名クリア");
    MakeMoveButtons();
    for (QToolButton* b : {Add_SpeedButton, Insert_SpeedButton, Delete_SpeedButton, SpeedButton1, FullUpBitBtn,
                           UpBitBtn, DownBitBtn, FullDownBitBtn})
        b->setParent(panel13);
    btnRow->addWidget(new QLabel(QStringLiteral("＜　行の編集　＞　"), panel13));
    for (QToolButton* b : {Add_SpeedButton, Insert_SpeedButton, Delete_SpeedButton, SpeedButton1}) {
        b->setMinimumWidth(70);
        btnRow->addWidget(b);
    }
    btnRow->addSpacing(20);
    btnRow->addWidget(new QLabel(QStringLiteral("＜行の並び替え＞"), panel13));
    for (QToolButton* b : {FullUpBitBtn, UpBitBtn, DownBitBtn, FullDownBitBtn}) btnRow->addWidget(b);
    btnRow->addStretch(1);
    SpeedButton13 = OnePointButton("SpeedButton13", QStringLiteral("Resource_6Shiharai_MeisaiInput"), 2);
    btnRow->addWidget(SpeedButton13);

    // ---- lines ----
    // The amount follows quantity × price; job and print pattern come from their dialogs.
    SlipGridLook look{{}, {cKingaku, cKmName, cWrite}, BgrColor(13360100),
                      {{cHinmei, 50}, {cTekiyou, 50}, {cSuryo, 9}, {cTani, 5}, {cTanka, 9}},
                      {cSuryo, cTanka}};
    for (int c = 0; c < kCols; ++c) look.columns.emplace_back(kTitlesMeisaiDenpyoInput[c], kWidthsMeisaiDenpyoInput[c]);
    BuildSlipGrid(look);
    StringGrid1->SetTitleColor(BgrColor(7382200));
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    InstallGridColumnZoom(StringGrid1);

    dots_ = std::make_unique<TSlipGridDots>(this, StringGrid1,
                                            TSlipGridDots::Columns{cHinmei, cTanka, cWrite, cKmName}, 2);
    Grid_BitBtn = dots_->Button();
    dots_->GoodsArgs = [this](int& kind, int& id) {
        kind = 3;  // the worker's prices
        id = SmID;
    };
    dots_->GoodsSet = [this](int row, const std::vector<TPickedGoods>& goods, bool several) {
        GoodsSet(row, goods, several);
    };
    dots_->CellChanged = [this](int col, int row) {
        if (col == cTanka) CellExit(col, row);
    };
    dots_->JobPick = [this] { JobPick(); };

    auto* lay = new QVBoxLayout(body);
    lay->addLayout(g);
    lay->addLayout(infoRow);
    lay->addWidget(panel13);
    lay->addWidget(StringGrid1, 1);

    InstallFieldHint(MEI_MEISAI_YMD_MaskEdit);
    InstallSlipHints();
    InstallHoverHint(SpeedButton1, QStringLiteral("選択行の工事名をクリアします。"));

    ConnectDatePick(MeisaiYMDplButton);
    connect(SagyoDenpyo_Btn, &QToolButton::clicked, this, &TMEISAI_Denpyo_InputForm::SagyoDenpyo_BtnClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TMEISAI_Denpyo_InputForm::SpeedButton1Click);
    ConnectSlipGrid();
    Grid_BitBtn->installEventFilter(this);
}

TMEISAI_Denpyo_InputForm::~TMEISAI_Denpyo_InputForm() {
    if (MEISAI_Denpyo_InputForm == this) MEISAI_Denpyo_InputForm = nullptr;
}

void TMEISAI_Denpyo_InputForm::Prepare(const QString& Pupdmode, int pSHR_ID, const QString& pDenpyoCode,
                                       int pSmID) {
    PrepareMode(Pupdmode);
    ShrID = pSHR_ID;
    DenpyoCode = pDenpyoCode;
    SmID = pSmID;
}

void TMEISAI_Denpyo_InputForm::Main(const QString& Pupdmode, int pSHR_ID, const QString& pDenpyoCode, int pSmID) {
    Prepare(Pupdmode, pSHR_ID, pDenpyoCode, pSmID);
    exec();
}

QString TMEISAI_Denpyo_InputForm::FormTitle(EntryMode mode) const {
    if (mode == EntryMode::Update) return QStringLiteral("支払伝票の編集");
    if (mode == EntryMode::View) return QStringLiteral("支払伝票");
    return QStringLiteral("支払伝票の新規登録");
}

void TMEISAI_Denpyo_InputForm::FormFieldClear() {
    UpdFlag_MEI = false;
    SlipFieldClear();
    // The payment period: from the day after the previous closing, else the period start.
    Period = PaySlipPeriod(PreShimeYMD_SHR, KikanStartYMD_SHR, KikanEndYMD_SHR);
    ShiharaiKikan_Label->setText(SafeDateToStr(Period.start) + QStringLiteral(" 　～ 　") + SafeDateToStr(Period.end));
    PreShime_Label->setText(PreShimeYMD_SHR.ticks() > 0 ? SafeDateToStr(PreShimeYMD_SHR) : QStringLiteral("処理なし"));
    Shiharaisaki_Edit->setText(NoticeHeader.workerName);
    Year_Edit->setText(NoticeHeader.year);
    Month_Edit->setText(NoticeHeader.month);
    Shimebi_Edit->setText(NoticeHeader.shimebi);
    ShiharaiYMD_Edit->setText(NoticeHeader.payDate);
    StringGrid1->SetRowCount(2);
    StringGrid1->ClearRow(1);
    StringGrid1->SetCells(cWrite, 1, QStringLiteral("1"));
    if (Mode == EntryMode::Insert || Mode == EntryMode::Copy)
        MEI_DENPYO_CODE_Edit->setText(QStringLiteral("新規登録中"));
    TotalCalc();
}

bool TMEISAI_Denpyo_InputForm::FormDataLoad() {
    std::vector<MeisaiLine> lines;
    if (!QuietRead([&] {
            lines = LoadPaySlipLines(ShrID, DenpyoCode);
            return true;
        }))
        return false;
    if (lines.empty()) return false;
    const TMeisai& first = lines.front().m;
    MEI_DENPYO_CODE_Edit->setText(NormalizeIntStr(first.MEI_DENPYO_CODE));
    MEI_MEISAI_YMD_MaskEdit->setText(SafeDateToStr(first.MEI_MEISAI_YMD));
    LoadedDate = MEI_MEISAI_YMD_MaskEdit->text();
    SgyID = first.MEI_SGYID;
    ShowSgyId();
    StringGrid1->SetRowCount(int(lines.size()) + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TMeisai& m = lines[i].m;
        const int r = int(i) + 1;
        const QString cells[kCols] = {QString::number(m.MEI_ID),
                                      m.MEI_DENPYO_CODE,
                                      QString::number(m.MEI_SHRID),
                                      SafeDateToStr(m.MEI_MEISAI_YMD),
                                      QString::number(m.MEI_SORT),
                                      m.MEI_GMCODE,
                                      m.MEI_KMID != 0 ? QString::number(m.MEI_KMID) : QStringLiteral("0"),
                                      QString::number(m.MEI_SHRKID),
                                      QString::number(m.MEI_SGYID),
                                      m.MEI_HINMEI,
                                      m.MEI_TEKIYOU,
                                      NumCellMeisaiDenpyoInput(m.MEI_SURYO),
                                      m.MEI_TANI,
                                      NumCellMeisaiDenpyoInput(m.MEI_TANKA),
                                      NumCellMeisaiDenpyoInput(m.MEI_KINGAKU),
                                      m.MEI_KMID != 0 ? lines[i].kmName : QString(),
                                      m.MEI_MEMO,
                                      QString::number(m.MEI_WRITE_IKBN)};
        for (int c = 0; c < kCols; ++c) StringGrid1->SetCells(c, r, cells[c]);
    }
    TotalCalc();
    return true;
}

void TMEISAI_Denpyo_InputForm::FormCopyPrepare() {
    DenpyoCode.clear();
    SlipCopyPrepare({cId, cCode, cYmd, cMemo, cShrkId, cSgyId});
}

void TMEISAI_Denpyo_InputForm::FormReadOnlyExtra(bool readOnly) {
    SlipReadOnly(readOnly, {SpeedButton1, MeisaiYMDplButton, SagyoDenpyo_Btn});
    QPalette pal = StringGrid1->palette();
    pal.setColor(QPalette::Base, readOnly ? BgrColor(15329256) : QColor(Qt::white));
    StringGrid1->setPalette(pal);
}

void TMEISAI_Denpyo_InputForm::FormFocusFirst() {
    MEI_MEISAI_YMD_MaskEdit->setFocus();
    MEI_MEISAI_YMD_MaskEdit->setCursorPosition(0);
}

// ---- grid ---------------------------------------------------------------------------------

void TMEISAI_Denpyo_InputForm::SlipNewRow(int row) { StringGrid1->SetCells(cWrite, row, QStringLiteral("1")); }

void TMEISAI_Denpyo_InputForm::SlipBlankRow(int row) {
    StringGrid1->ClearRow(row);
    SlipNewRow(row);
}

bool TMEISAI_Denpyo_InputForm::SlipRowGone(int row) const { return StringGrid1->Cells(cHinmei, row).isEmpty(); }

bool TMEISAI_Denpyo_InputForm::SlipDeleteStored(int id, QString& msg) { return DeletePayLine(ShrID, id, msg); }

void TMEISAI_Denpyo_InputForm::SlipChanged() { UpdFlag_MEI = true; }

void TMEISAI_Denpyo_InputForm::SlipColEntered(int col) {
    ImeHiragana(StringGrid1, col == cHinmei || col == cTekiyou || col == cTani || col == cMemo);
}

bool TMEISAI_Denpyo_InputForm::SlipEnterKey(int col) {
    if (col != cKmName || !Grid_BitBtn->isVisible()) return false;
    JobPick();
    return true;
}

QString TMEISAI_Denpyo_InputForm::SlipNumCell(Currency c) const { return NumCellMeisaiDenpyoInput(c); }

QString TMEISAI_Denpyo_InputForm::SlipTidyNumber(const QString& text, const QString&) const {
    return LimitDecimals4(text);
}

void TMEISAI_Denpyo_InputForm::SpeedButton1Click() {
    if (IsFormReadOnly()) return;
    const int row = StringGrid1->Row();
    if (row < 1 || StringGrid1->Cells(cKmName, row).isEmpty()) return;
    if (!AskYesNo(QStringLiteral("「") + StringGrid1->Cells(cKmName, row) + QStringLiteral("」をクリアしますか？")))
        return;
    SetRowJob(row, 0, QString());
}

void TMEISAI_Denpyo_InputForm::SetRowJob(int row, int kmId, const QString& name) {
    if (row < 1 || row >= StringGrid1->RowCount()) return;
    StringGrid1->SetCells(cKmId, row, kmId > 0 ? QString::number(kmId) : QString());
    StringGrid1->SetCells(cKmName, row, name);
}

void TMEISAI_Denpyo_InputForm::JobPick() {
    if (IsFormReadOnly()) return;
    const int row = StringGrid1->Row();
    if (row < 1) return;
    if (!PickKouji(this)) return;
    const int kmId = dtMaster_Kouji.KM_ID;
    const QString name = dtMaster_Kouji.KM_NAME;
    SetRowJob(row, kmId, name);
    // The rows below without a job take it too.
    for (int r = row + 1; r < StringGrid1->RowCount(); ++r)
        if (StringGrid1->Cells(cKmName, r).isEmpty()) SetRowJob(r, kmId, name);
    StringGrid1->setFocus();
    placeDots(SlipDots::Follow);
}

void TMEISAI_Denpyo_InputForm::SagyoDenpyo_BtnClick() {
    if (IsFormReadOnly()) return;
    // A saved slip that took a work slip cannot take another.
    const bool sumi = SgyID > 0 && SafeStrToInt(MEI_DENPYO_CODE_Edit->text(), 0) != 0;
    (new TSagyo_Denpyo_List_ForMeisaiForm(this))->Main(SmID, SgyID, sumi, Shiharaisaki_Edit->text());
    TotalCalc();
}

void TMEISAI_Denpyo_InputForm::placeDots(SlipDots how) { dots_->Place(IsFormReadOnly(), how); }

void TMEISAI_Denpyo_InputForm::Grid_BitBtnClick() {
    if (IsFormReadOnly()) return;
    dots_->Click();
}

void TMEISAI_Denpyo_InputForm::GoodsSet(int row, const std::vector<TPickedGoods>& goods, bool several) {
    auto price = [this](int gmId) { return NumCellMeisaiDenpyoInput(TankaGet_SM(SmID, gmId)); };
    auto fill = [&](int r, const TPickedGoods& gd) {
        StringGrid1->SetCells(cGmCode, r, gd.code);
        StringGrid1->SetCells(cHinmei, r, gd.name);
        StringGrid1->SetCells(cTekiyou, r, gd.tekiyou);
        StringGrid1->SetCells(cSuryo, r, QStringLiteral("0"));
        StringGrid1->SetCells(cTani, r, gd.tani);
        StringGrid1->SetCells(cTanka, r, price(gd.id));
        StringGrid1->SetCells(cKingaku, r, QString());
    };
    if (several) {
        int r = row;
        for (const TPickedGoods& gd : goods) {
            if (r >= StringGrid1->RowCount()) StringGrid1->SetRowCount(r + 1);
            // The hidden columns are emptied; a row keeps the job it had.
            const QString kmId = StringGrid1->Cells(cKmId, r), kmName = StringGrid1->Cells(cKmName, r);
            StringGrid1->ClearRow(r);
            fill(r, gd);
            StringGrid1->SetCells(cWrite, r, QStringLiteral("1"));
            SetRowJob(r, SafeStrToInt(kmId, 0), kmName);
            ++r;
        }
    } else if (!goods.empty()) {
        // A stored line keeps its ID, job, memo and pattern; a new one keeps only its job.
        if (SafeStrToInt(StringGrid1->Cells(cId, row), 0) <= 0) {
            for (int c : {int(cId), int(cCode), int(cShrId), int(cYmd), int(cSort), int(cShrkId), int(cSgyId),
                          int(cMemo)})
                StringGrid1->SetCells(c, row, QString());
            StringGrid1->SetCells(cWrite, row, QStringLiteral("1"));
        }
        fill(row, goods.front());
    }
    TotalCalc();
}

std::vector<PaySlipRow> TMEISAI_Denpyo_InputForm::GridRows() const {
    std::vector<PaySlipRow> rows;
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        PaySlipRow p;
        p.cells.id = StringGrid1->Cells(cId, r);
        p.cells.sort = StringGrid1->Cells(cSort, r);
        p.cells.gmCode = StringGrid1->Cells(cGmCode, r);
        p.cells.hinmei = StringGrid1->Cells(cHinmei, r);
        p.cells.tekiyou = StringGrid1->Cells(cTekiyou, r);
        p.cells.suryo = StringGrid1->Cells(cSuryo, r).remove(u',');
        p.cells.tani = StringGrid1->Cells(cTani, r);
        p.cells.tanka = StringGrid1->Cells(cTanka, r).remove(u',');
        p.cells.kingaku = StringGrid1->Cells(cKingaku, r).remove(u',');
        p.cells.memo = StringGrid1->Cells(cMemo, r);
        p.cells.writeIkbn = StringGrid1->Cells(cWrite, r);
        p.kmId = StringGrid1->Cells(cKmId, r);
        p.kmName = StringGrid1->Cells(cKmName, r);
        p.shrkId = StringGrid1->Cells(cShrkId, r);
        rows.push_back(p);
    }
    return rows;
}

void TMEISAI_Denpyo_InputForm::SetGridRows(const std::vector<PaySlipRow>& rows) {
    StringGrid1->SetRowCount(std::max<int>(2, static_cast<int>(rows.size()) + 1));
    StringGrid1->ClearRow(1);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const PaySlipRow& p = rows[i];
        const int r = i + 1;
        StringGrid1->ClearRow(r);
        StringGrid1->SetCells(cId, r, p.cells.id);
        StringGrid1->SetCells(cSort, r, p.cells.sort);
        StringGrid1->SetCells(cGmCode, r, p.cells.gmCode);
        StringGrid1->SetCells(cHinmei, r, p.cells.hinmei);
        StringGrid1->SetCells(cTekiyou, r, p.cells.tekiyou);
        StringGrid1->SetCells(cSuryo, r, p.cells.suryo);
        StringGrid1->SetCells(cTani, r, p.cells.tani);
        StringGrid1->SetCells(cTanka, r, p.cells.tanka);
        StringGrid1->SetCells(cKingaku, r, p.cells.kingaku);
        StringGrid1->SetCells(cMemo, r, p.cells.memo);
        StringGrid1->SetCells(cWrite, r, p.cells.writeIkbn.isEmpty() ? QStringLiteral("1") : p.cells.writeIkbn);
        StringGrid1->SetCells(cKmId, r, p.kmId);
        StringGrid1->SetCells(cKmName, r, p.kmName);
        StringGrid1->SetCells(cShrkId, r, p.shrkId);
    }
    prevCol_ = prevRow_ = -1;
    TotalCalc();
}

bool TMEISAI_Denpyo_InputForm::eventFilter(QObject* o, QEvent* e) {
    // The hint of the floating "･･･" while the mouse is over it.
    if (o == Grid_BitBtn && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
        const bool in = e->type() == QEvent::Enter;
        Grid_BitBtn->setStyleSheet(in ? QStringLiteral("background: rgb(252,232,209);") : QString());
        const int col = StringGrid1->Col();
        QString hint;
        if (in && col == cHinmei) hint = QStringLiteral("品名を検索して設定します。");
        else if (in && col == cTanka) hint = QStringLiteral("入力した単価の税抜き金額を計算して設定します。");
        SetStatusText(1, hint);
    }
    return TSlipFormBase::eventFilter(o, e);
}

// ---- save ---------------------------------------------------------------------------------

bool TMEISAI_Denpyo_InputForm::FormSave() {
    MEI_DENPYO_CODE_Edit->setFocus();
    if (StringGrid1->Col() >= 0) CellExit(StringGrid1->Col(), StringGrid1->Row());
    std::vector<PaySlipRow> rows = GridRows();
    {
        std::vector<SlipRow> cells;
        for (const PaySlipRow& p : rows) cells.push_back(p.cells);
        if (SlipIsEmpty(cells)) return SlipStopEmpty(kMsgNoPayData);
    }
    if (const int i = MissingJobRow(rows); i >= 0) {
        ShowMsgBox(rows[i].kmName + kMsgJobDeletedSuffix);
        return false;
    }
    const QString dateText = MEI_MEISAI_YMD_MaskEdit->text();
    if (!SlipDateOk(CheckPaySlipDate(dateText))) return false;
    const bool isNew = Mode == EntryMode::Insert;
    // The payment-period question: a new slip, or a changed date.
    if ((isNew || dateText != LoadedDate) && !SlipAsk(PaySlipPeriodQuestion(dateText, Period))) return false;
    if (isNew &&
        !SlipAskOthersOfDate(CountOtherPaySlipsOfDate(ShrID, SafeStrToDate(dateText.trimmed(), DateTime()), QString()),
                             QStringLiteral("作業日："), dateText))
        return false;
    PaySlipHeader h;
    h.shrId = ShrID;
    h.smId = SmID;
    h.code = isNew ? QString() : MEI_DENPYO_CODE_Edit->text();
    h.dateText = dateText;
    h.sgyId = SgyID;
    h.torikomiSgyId = TorikomiID_SGY;
    return RunSlipSave([&](const SlipSaveOptions& opts) { return SavePaySlip(h, rows, opts); },
                       [&](const SlipSaveResult& r) {
                           for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
                               StringGrid1->SetCells(cId, i + 1, rows[i].cells.id);
                               StringGrid1->SetCells(cSort, i + 1, rows[i].cells.sort);
                           }
                           MEI_DENPYO_CODE_Edit->setText(r.code);
                       });
}

}  // namespace dovra
