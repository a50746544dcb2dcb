#include "payments/ui/MEISAI_Denpyo_Input.h"

#include "billing/SeikyuMoney.h"
#include "core/Messages.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/TListFrame.h"
#include "jobs/TankaGet.h"
#include "payments/ui/Sagyo_Denpyo_List_ForMeisai.h"
#include "platform/ui/StringGrid.h"

#include <QBoxLayout>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace dovra {

namespace {

const char* const kTitles[] = {"ID",   "支払伝票コード", "支払ID", "作業日", "SORT", "作業コード", "KMID",
                               "支払工事ID", "作業伝票ID", "品名", "摘要", "数量", "単位", "単価",
                               "金額", "工事名", "メモ", "印字"};
const int kWidths[] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, 200, 180, 70, 70, 80, 80, 180, 180, 35};

QString Plain(Currency c) {
    QString s = QString::fromStdString(c.toString());
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

}  // namespace

TMEISAI_Denpyo_InputForm::TMEISAI_Denpyo_InputForm(QWidget* owner) : TEntryFormBase(owner) {
    resize(1200, 680);
    auto* v = new QVBoxLayout(Body());
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("　支払伝票コード S"), Body()));
    MEI_DENPYO_CODE_Edit = new QLineEdit(Body());
    MEI_DENPYO_CODE_Edit->setObjectName("MEI_DENPYO_CODE_Edit");
    MEI_DENPYO_CODE_Edit->setReadOnly(true);
    MEI_DENPYO_CODE_Edit->setFixedWidth(120);
    head->addWidget(MEI_DENPYO_CODE_Edit);
    head->addWidget(new QLabel(QStringLiteral("　作業日"), Body()));
    MEI_MEISAI_YMD_MaskEdit = new QLineEdit(Body());
    MEI_MEISAI_YMD_MaskEdit->setObjectName("MEI_MEISAI_YMD_MaskEdit");
    MEI_MEISAI_YMD_MaskEdit->setInputMask(QStringLiteral("9999/99/99;_"));
    MEI_MEISAI_YMD_MaskEdit->setFixedWidth(100);
    head->addWidget(MEI_MEISAI_YMD_MaskEdit);
    Label_SGYID = new QLabel(Body());
    head->addWidget(Label_SGYID);
    head->addStretch(1);
    GOUKEI_KINGAKU_Label = new QLabel(Body());
    GOUKEI_KINGAKU_Label->setObjectName("GOUKEI_KINGAKU_Label");
    head->addWidget(GOUKEI_KINGAKU_Label);
    v->addLayout(head);

    auto* bar = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QToolButton(Body());
        b->setObjectName(name);
        b->setText(caption);
        bar->addWidget(b);
        return b;
    };
    RowAdd_SpeedButton = button("RowAdd_SpeedButton", QStringLiteral("行追加"));
    Delete_SpeedButton = button("Delete_SpeedButton", QStringLiteral("削 除"));
    Kouji_SpeedButton = button("Kouji_SpeedButton", QStringLiteral("工事選択"));
    KoujiFill_SpeedButton = button("KoujiFill_SpeedButton", QStringLiteral("工事選択（以下すべて）"));
    KoujiClear_SpeedButton = button("KoujiClear_SpeedButton", QStringLiteral("工事クリア"));
    SagyoDenpyo_Btn = button("SagyoDenpyo_Btn", QStringLiteral(" 作業伝票から作成"));
    bar->addStretch(1);
    v->addLayout(bar);

    StringGrid1 = new TStringGrid(Body());
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->SetColCount(kCols);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetRowCount(2);
    StringGrid1->SetFixedCols(9);
    StringGrid1->SetDefaultRowHeight(20);
    for (int c = 0; c < kCols; ++c) {
        StringGrid1->SetCells(c, 0, QString::fromUtf8(kTitles[c]));
        StringGrid1->SetColWidths(c, kWidths[c] < 0 ? 0 : kWidths[c]);
    }
    StringGrid1->SetEditable(true);
    // Quantity, price and amount right-aligned with separators; the amount
    // is never typed.
    StringGrid1->SetDrawCellHook([this](QPainter* p, const QRect& rect, int col, int row, unsigned state) {
        if (row < 1 || (col != cSuryo && col != cTanka && col != cKingaku)) return false;
        StringGrid1->DefaultDrawCell(p, rect, col, row, state);
        p->fillRect(rect.adjusted(1, 1, -1, -1), (state & gdSelected) ? QColor(255, 206, 157) : QColor(Qt::white));
        p->setPen(Qt::black);
        p->drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                    FormatNumStr(StringGrid1->Cells(col, row), 9));
        return true;
    });
    v->addWidget(StringGrid1, 1);

    dots_ = std::make_unique<TSlipGridDots>(this, StringGrid1, TSlipGridDots::Columns{cHinmei, cTanka, cWrite, cKmName},
                                            2);
    Grid_BitBtn = dots_->Button();
    dots_->GoodsArgs = [this](int& kind, int& id) {
        kind = 3;  // worker prices
        id = smId_;
    };
    dots_->GoodsSet = [this](int row, const std::vector<TPickedGoods>& goods, bool several) {
        GoodsSet(row, goods, several);
    };
    dots_->CellChanged = [this](int col, int row) {
        if (col == cTanka) {
            RecalcRow(row);
            RecalcTotal();
        }
    };
    dots_->JobPick = [this] { PickJob(false); };
    connect(StringGrid1, &TStringGrid::selectCell, this, [this](int, int) { dots_->Place(IsFormReadOnly()); });

    connect(RowAdd_SpeedButton, &QToolButton::clicked, this, [this] {
        StringGrid1->SetRowCount(StringGrid1->RowCount() + 1);
        StringGrid1->SetCells(cWrite, StringGrid1->RowCount() - 1, QStringLiteral("1"));
    });
    connect(SagyoDenpyo_Btn, &QToolButton::clicked, this, [this] { OpenImport(); });
    connect(Delete_SpeedButton, &QToolButton::clicked, this, [this] { DeleteCurrentLine(); });
    connect(Kouji_SpeedButton, &QToolButton::clicked, this, [this] { PickJob(false); });
    connect(KoujiFill_SpeedButton, &QToolButton::clicked, this, [this] { PickJob(true); });
    connect(KoujiClear_SpeedButton, &QToolButton::clicked, this,
            [this] { SetRowJob(StringGrid1->Row(), 0, QString()); });
    connect(StringGrid1->model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& i) {
        const int row = i.row() + 1;
        if (i.column() == cSuryo || i.column() == cTanka) {
            RecalcRow(row);
            RecalcTotal();
        }
    });
}

TMEISAI_Denpyo_InputForm::~TMEISAI_Denpyo_InputForm() = default;

void TMEISAI_Denpyo_InputForm::Prepare(const QString& mode, int shrId, const QString& denpyoCode, int smId) {
    Mode = EntryModeFromLetter(mode);
    shrId_ = shrId;
    code_ = denpyoCode;
    smId_ = smId;
    UpdFlag_MEI = false;
    TorikomiID_SGY = 0;
}

QString TMEISAI_Denpyo_InputForm::FormTitle(EntryMode mode) const {
    switch (mode) {
    case EntryMode::Update: return QStringLiteral("支払伝票の編集");
    case EntryMode::View: return QStringLiteral("支払伝票");
    default: return QStringLiteral("支払伝票の新規登録");
    }
}

void TMEISAI_Denpyo_InputForm::FormFieldClear() {
    MEI_DENPYO_CODE_Edit->setText(QStringLiteral("新規登録中"));
    MEI_MEISAI_YMD_MaskEdit->clear();
    Label_SGYID->clear();
    SgyID = 0;
    StringGrid1->SetRowCount(2);
    for (int c = 0; c < kCols; ++c) StringGrid1->SetCells(c, 1, QString());
    StringGrid1->SetCells(cWrite, 1, QStringLiteral("1"));
    RecalcTotal();
}

bool TMEISAI_Denpyo_InputForm::FormDataLoad() {
    const std::vector<MeisaiLine> lines = LoadPaySlipLines(shrId_, code_);
    if (lines.empty()) return false;
    StringGrid1->SetRowCount(static_cast<int>(lines.size()) + 1);
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const TMeisai& m = lines[i].m;
        const int r = i + 1;
        StringGrid1->SetCells(cId, r, QString::number(m.MEI_ID));
        StringGrid1->SetCells(cCode, r, m.MEI_DENPYO_CODE);
        StringGrid1->SetCells(cShrId, r, QString::number(m.MEI_SHRID));
        StringGrid1->SetCells(cSort, r, QString::number(m.MEI_SORT));
        StringGrid1->SetCells(cGmCode, r, m.MEI_GMCODE == kNoGoodsCode ? QString() : m.MEI_GMCODE);
        StringGrid1->SetCells(cKmId, r, QString::number(m.MEI_KMID));
        StringGrid1->SetCells(cShrkId, r, QString::number(m.MEI_SHRKID));
        StringGrid1->SetCells(cSgyId, r, QString::number(m.MEI_SGYID));
        StringGrid1->SetCells(cHinmei, r, m.MEI_HINMEI);
        StringGrid1->SetCells(cTekiyou, r, m.MEI_TEKIYOU);
        StringGrid1->SetCells(cSuryo, r, Plain(m.MEI_SURYO));
        StringGrid1->SetCells(cTani, r, m.MEI_TANI);
        StringGrid1->SetCells(cTanka, r, Plain(m.MEI_TANKA));
        StringGrid1->SetCells(cKingaku, r, Plain(m.MEI_KINGAKU));
        StringGrid1->SetCells(cKmName, r, m.MEI_KMID == 0 ? QString() : lines[i].kmName);
        StringGrid1->SetCells(cMemo, r, m.MEI_MEMO);
        StringGrid1->SetCells(cWrite, r, QString::number(m.MEI_WRITE_IKBN));
    }
    SgyID = lines[0].m.MEI_SGYID;
    if (SgyID > 0)
        Label_SGYID->setText(QStringLiteral("（　作業伝票コード： W") + QString::number(SgyID) + QStringLiteral("　）"));
    MEI_DENPYO_CODE_Edit->setText(NormalizeIntStr(lines[0].m.MEI_DENPYO_CODE));
    MEI_MEISAI_YMD_MaskEdit->setText(SafeDateToStr(lines[0].m.MEI_MEISAI_YMD));
    loadedDate_ = MEI_MEISAI_YMD_MaskEdit->text();
    RecalcTotal();
    return true;
}

void TMEISAI_Denpyo_InputForm::FormCopyPrepare() {
    code_.clear();
    MEI_DENPYO_CODE_Edit->setText(QStringLiteral("新規登録中"));
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        for (int c : {cId, cCode, cShrkId, cSgyId}) StringGrid1->SetCells(c, r, QString());
    SgyID = 0;
    Label_SGYID->clear();
}

void TMEISAI_Denpyo_InputForm::FormReadOnlyExtra(bool readOnly) {
    StringGrid1->SetEditable(!readOnly);
    MEI_MEISAI_YMD_MaskEdit->setReadOnly(readOnly);
    for (QToolButton* b : {RowAdd_SpeedButton, Delete_SpeedButton, Kouji_SpeedButton, KoujiFill_SpeedButton,
                           KoujiClear_SpeedButton, SagyoDenpyo_Btn})
        b->setEnabled(!readOnly);
    if (readOnly) Grid_BitBtn->hide();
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
        p.cells.suryo = StringGrid1->Cells(cSuryo, r);
        p.cells.tani = StringGrid1->Cells(cTani, r);
        p.cells.tanka = StringGrid1->Cells(cTanka, r);
        p.cells.kingaku = StringGrid1->Cells(cKingaku, r);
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
    RecalcTotal();
}

void TMEISAI_Denpyo_InputForm::OpenImport() {
    const bool took = SgyID > 0 && SafeStrToInt(MEI_DENPYO_CODE_Edit->text(), 0) != 0;
    (new TSagyo_Denpyo_List_ForMeisaiForm(this, smId_, took))->exec();
}

void TMEISAI_Denpyo_InputForm::RecalcRow(int row) {
    Currency q, p;
    if (!ReadSlipNumber(StringGrid1->Cells(cSuryo, row), q) || !ReadSlipNumber(StringGrid1->Cells(cTanka, row), p))
        return;
    try {
        const Currency a = LineAmount(q, p, dtSystem_Info.SI_ROUNDING_URIAGE_IKBN);
        StringGrid1->SetCells(cKingaku, row, Plain(a));
    } catch (const CurrencyOverflow&) {
        ShowMsgBox(kMsgLineAmountOverflow);
    }
}

void TMEISAI_Denpyo_InputForm::RecalcTotal() {
    Currency sum;
    try {
        for (int r = 1; r < StringGrid1->RowCount(); ++r)
            sum += SafeStrToCurr(StringGrid1->Cells(cKingaku, r).remove(QLatin1Char(',')), Currency());
    } catch (const CurrencyOverflow&) {
        GOUKEI_KINGAKU_Label->setText(kMsgSlipTotalOverflow);
        return;
    }
    GOUKEI_KINGAKU_Label->setText(QStringLiteral("合計金額　： ") + FormatNumStr(Plain(sum), 0) + QStringLiteral("円"));
}

void TMEISAI_Denpyo_InputForm::SetRowJob(int row, int kmId, const QString& name) {
    if (row < 1) return;
    StringGrid1->SetCells(cKmId, row, QString::number(kmId));
    StringGrid1->SetCells(cKmName, row, name);
}

void TMEISAI_Denpyo_InputForm::PickJob(bool fillDown) {
    QDialog* picker = Picker(QStringLiteral("Kouji"), this);
    if (!picker) return;  // the job picker is not part of the program yet
    if (picker->exec() != QDialog::Accepted) return;
    auto* list = qobject_cast<TListPickerDialog*>(picker);
    int id = 0;
    QString name;
    if (!list || !list->PickedRow(id, name)) return;
    const int from = StringGrid1->Row();
    const int to = fillDown ? StringGrid1->RowCount() - 1 : from;
    for (int r = from; r <= to; ++r) SetRowJob(r, id, name);
}

void TMEISAI_Denpyo_InputForm::Grid_BitBtnClick() {
    if (IsFormReadOnly()) return;
    dots_->Click();
}

void TMEISAI_Denpyo_InputForm::GoodsSet(int row, const std::vector<TPickedGoods>& goods, bool several) {
    auto price = [this](int gmId) { return Plain(TankaGet_SM(smId_, gmId)); };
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
            for (int c = 0; c < kCols; ++c) StringGrid1->SetCells(c, r, QString());
            fill(r, gd);
            StringGrid1->SetCells(cWrite, r, QStringLiteral("1"));
            ++r;
        }
    } else if (!goods.empty()) {
        // A stored line keeps its ID, job, memo and pattern; a new one keeps
        // only its job.
        if (SafeStrToInt(StringGrid1->Cells(cId, row), 0) <= 0) {
            for (int c : {int(cId), int(cCode), int(cShrId), int(cYmd), int(cSort), int(cShrkId), int(cSgyId),
                          int(cMemo)})
                StringGrid1->SetCells(c, row, QString());
            StringGrid1->SetCells(cWrite, row, QStringLiteral("1"));
        }
        fill(row, goods.front());
    }
    RecalcTotal();
}

void TMEISAI_Denpyo_InputForm::DeleteCurrentLine() {
    const int row = StringGrid1->Row();
    if (row < 1) return;
    const int id = SafeStrToInt(StringGrid1->Cells(cId, row), 0);
    if (id > 0) {
        if (!AskYesNo(QStringLiteral("選択した明細を削除しますか？"))) return;
        QString msg;
        if (!DeletePayLine(shrId_, id, msg)) {
            ShowMsgBox(msg);  // the row stays
            return;
        }
    }
    if (StringGrid1->RowCount() > 2) StringGrid1->RemoveRows(row, 1);
    else StringGrid1->ClearRow(row);
    RecalcTotal();
}

void TMEISAI_Denpyo_InputForm::SetPeriod(DateTime preShime, DateTime kikanStart, DateTime kikanEnd) {
    period_ = PaySlipPeriod(preShime, kikanStart, kikanEnd);
}

bool TMEISAI_Denpyo_InputForm::FormSave() {
    if (CheckPaySlipDate(MEI_MEISAI_YMD_MaskEdit->text()).isEmpty() &&
        (Mode != EntryMode::Update || MEI_MEISAI_YMD_MaskEdit->text() != loadedDate_)) {
        const QString q = PaySlipPeriodQuestion(MEI_MEISAI_YMD_MaskEdit->text(), period_);
        if (!q.isEmpty() && !AskYesNo(q)) {
            MEI_MEISAI_YMD_MaskEdit->setFocus();
            return false;
        }
    }
    PaySlipHeader h;
    h.shrId = shrId_;
    h.smId = smId_;
    h.code = Mode == EntryMode::Update ? MEI_DENPYO_CODE_Edit->text() : QString();
    h.dateText = MEI_MEISAI_YMD_MaskEdit->text();
    h.sgyId = SgyID;
    h.torikomiSgyId = TorikomiID_SGY;
    std::vector<PaySlipRow> rows = GridRows();
    if (h.code.isEmpty() && CheckPaySlipDate(h.dateText).isEmpty()) {
        const int n = CountOtherPaySlipsOfDate(shrId_, SafeStrToDate(h.dateText.trimmed(), DateTime()), QString());
        if (n > 0 && !AskYesNo(QStringLiteral("作業日：") + h.dateText +
                               QStringLiteral(" は既に登録がありますが処理を続行しますか？")))
            return false;
    }
    SlipSaveResult r = SavePaySlip(h, rows);
    if (r.status == SlipSaveStatus::EmptiedLines) {
        if (!AskYesNo(r.issue.message)) {
            StringGrid1->SetRow(r.issue.row + 1);
            return false;
        }
        r = SavePaySlip(h, rows, SlipSaveOptions{true});
    }
    if (r.status != SlipSaveStatus::Saved) {
        ShowMsgBox(r.issue.message);
        if (r.issue.row >= 0) StringGrid1->SetRow(r.issue.row + 1);
        if (r.issue.cell == SlipCell::Date) MEI_MEISAI_YMD_MaskEdit->setFocus();
        return false;
    }
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        StringGrid1->SetCells(cId, i + 1, rows[i].cells.id);
        StringGrid1->SetCells(cSort, i + 1, rows[i].cells.sort);
    }
    MEI_DENPYO_CODE_Edit->setText(r.code);
    ShowAutoCloseMsg(QStringLiteral("保存しました。"));
    return true;
}

}  // namespace dovra
