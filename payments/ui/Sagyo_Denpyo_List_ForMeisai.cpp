#include "payments/ui/Sagyo_Denpyo_List_ForMeisai.h"

#include "core/Messages.h"
#include "core/VTFunc.h"
#include "payments/ui/MEISAI_Denpyo_Input.h"
#include "platform/ui/StringGrid.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace dovra {

TSagyo_Denpyo_List_ForMeisaiForm::TSagyo_Denpyo_List_ForMeisaiForm(TMEISAI_Denpyo_InputForm* slipForm, int smId,
                                                                   bool slipTook)
    : TDialogBase(slipForm), slip_(slipForm), smId_(smId), slipTook_(slipTook) {
    setWindowTitle(QStringLiteral("作業伝票取り込み"));
    resize(1000, 500);
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral(">> 作 業  伝 票一 覧 <<　　作業日"), this));
    Date_MaskEdit1 = new QLineEdit(this);
    Date_MaskEdit2 = new QLineEdit(this);
    for (QLineEdit* e : {Date_MaskEdit1, Date_MaskEdit2}) {
        e->setInputMask(QStringLiteral("9999/99/99;_"));
        e->setFixedWidth(100);
    }
    top->addWidget(Date_MaskEdit1);
    top->addWidget(new QLabel(QStringLiteral("～"), this));
    top->addWidget(Date_MaskEdit2);
    top->addStretch(1);
    Get_SpeedButton = new QToolButton(this);
    Get_SpeedButton->setText(QStringLiteral("取 込"));
    Cancel_SpeedButton = new QToolButton(this);
    Cancel_SpeedButton->setText(QStringLiteral("中止\r\n（F3）"));
    top->addWidget(Get_SpeedButton);
    top->addWidget(Cancel_SpeedButton);
    v->addLayout(top);
    auto* grids = new QHBoxLayout;
    StringGrid1 = new TStringGrid(this);
    StringGrid1->SetColCount(8);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetRowSelect(true);
    const char* t1[] = {"ID", "KMID", "作業日", "伝票コード", "工事名", "作業内容", "作業場所", "取込"};
    const int w1[] = {0, 0, 90, 80, 150, 200, 160, 40};
    for (int c = 0; c < 8; ++c) {
        StringGrid1->SetCells(c, 0, QString::fromUtf8(t1[c]));
        StringGrid1->SetColWidths(c, w1[c]);
    }
    StringGrid3 = new TStringGrid(this);
    StringGrid3->SetColCount(2);
    StringGrid3->SetFixedRows(1);
    StringGrid3->SetCells(0, 0, QStringLiteral("✔"));
    StringGrid3->SetCells(1, 0, QStringLiteral("支払予定一覧"));
    StringGrid3->SetColWidths(0, 40);
    StringGrid3->SetColWidths(1, 180);
    grids->addWidget(StringGrid1, 3);
    grids->addWidget(StringGrid3, 1);
    v->addLayout(grids, 1);

    const DateTime today = DateTime::today();
    Date_MaskEdit1->setText(SafeDateToStr(today.addDays(-30)));
    Date_MaskEdit2->setText(SafeDateToStr(today));
    connect(Date_MaskEdit1, &QLineEdit::textChanged, this, [this] { LoadList(); });
    connect(Date_MaskEdit2, &QLineEdit::textChanged, this, [this] { LoadList(); });
    connect(StringGrid1, &TStringGrid::selectCell, this, [this](int, int) { LoadItems(); });
    connect(StringGrid3, &TStringGrid::cellClicked, this, [this](int col, int row) {
        if (col == 0 && row > 0 && row <= static_cast<int>(items_.size()))
            StringGrid3->SetCells(0, row, StringGrid3->Cells(0, row).isEmpty() ? QStringLiteral("✔") : QString());
    });
    connect(Get_SpeedButton, &QToolButton::clicked, this, [this] {
        if (Take()) accept();
    });
    connect(StringGrid1, &TStringGrid::cellDoubleClicked, this, [this](int, int) {
        if (Take()) accept();
    });
    connect(Cancel_SpeedButton, &QToolButton::clicked, this, &QDialog::reject);
    LoadList();
}

void TSagyo_Denpyo_List_ForMeisaiForm::LoadList() {
    slips_.clear();
    try {
        slips_ = LoadWorkSlipsOfWorker(smId_, SafeStrToDate(Date_MaskEdit1->text(), DateTime()),
                                       SafeStrToDate(Date_MaskEdit2->text(), DateTime()));
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
    }
    StringGrid1->SetRowCount(std::max<int>(2, static_cast<int>(slips_.size()) + 1));
    StringGrid1->ClearRow(1);
    for (int i = 0; i < static_cast<int>(slips_.size()); ++i) {
        const WorkSlipOfWorker& w = slips_[i];
        const QStringList cells{QString::number(w.sgyId), QString::number(w.kmId), SafeDateToStr(w.ymd), w.code,
                                w.kmName, w.naiyo, w.kasyo, w.taken ? QStringLiteral("済") : QString()};
        for (int c = 0; c < 8; ++c) StringGrid1->SetCells(c, i + 1, cells[c]);
    }
    if (slips_.empty()) StringGrid1->SetCells(5, 1, QStringLiteral("データはありません"));
    Get_SpeedButton->setEnabled(!slips_.empty());
    if (!slips_.empty()) StringGrid1->SetRow(1);
    LoadItems();
}

void TSagyo_Denpyo_List_ForMeisaiForm::LoadItems() {
    items_.clear();
    const int row = StringGrid1->Row();
    if (row >= 1 && row <= static_cast<int>(slips_.size())) {
        try {
            items_ = LoadPlannedItems(slips_[row - 1].sgyId);
        } catch (const std::exception&) {
            ShowMsgBox(kMsgGeneralError);
        }
    }
    StringGrid3->SetRowCount(std::max<int>(2, static_cast<int>(items_.size()) + 1));
    StringGrid3->ClearRow(1);
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        StringGrid3->SetCells(0, i + 1, QStringLiteral("✔"));
        StringGrid3->SetCells(1, i + 1, items_[i].hinmei);
    }
    if (items_.empty()) StringGrid3->SetCells(1, 1, QStringLiteral("未設定"));
}

bool TSagyo_Denpyo_List_ForMeisaiForm::Take() {
    const int row = StringGrid1->Row();
    if (row < 1 || row > static_cast<int>(slips_.size())) return false;
    const WorkSlipOfWorker& w = slips_[row - 1];
    if (const QString m = ImportRefusal(w, slipTook_); !m.isEmpty()) {
        ShowMsgBox(m);
        return false;
    }
    TorikomiID_SGY = w.sgyId;
    slip_->SgyID = w.sgyId;
    slip_->Label_SGYID->setText(QStringLiteral("（　作業伝票コード： W") + QString::number(w.sgyId) +
                                QStringLiteral("　）"));
    slip_->MEI_MEISAI_YMD_MaskEdit->setText(SafeDateToStr(w.ymd));
    if (items_.empty()) return true;
    std::vector<bool> ticks;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) ticks.push_back(!StringGrid3->Cells(0, i + 1).isEmpty());
    std::vector<PaySlipRow> imported;
    try {
        imported = ImportedRows(w, items_, ticks, smId_);
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return false;
    }
    slip_->SetGridRows(MergeImportedRows(slip_->GridRows(), imported));
    return true;
}

}  // namespace dovra
