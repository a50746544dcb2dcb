#include "payments/ui/FRM_WK_SS_ShiharaiYoteiFrame.h"

#include "core/ui/VTFuncUI.h"
#include "core/Messages.h"
#include "core/VTFunc.h"
#include "core/X_CSV_DOWN.h"
#include "core/dtSystem_Info.h"
#include "payments/ShiharaiYotei.h"
#include "printing/ui/ListPrints.h"
#include "printing/ui/TplPrevForm1.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace dovra {

TFRM_WK_SS_ShiharaiYoteiFrame* FRM_WK_SS_ShiharaiYoteiFrame = nullptr;

namespace {

TListFrame::Options listOptionsShiharaiYoteiFrame() {
    TListFrame::Options o;
    o.heading = QStringLiteral(">> 振 込 予 定 一 覧 <<");
    o.kanaIndex = false;
    o.noDataCol = 0;
    o.nameCol = 0;
    o.dataHintD = QStringLiteral("　　 右クリックでマウスカーソル位置の列幅を調整します。");
    o.titleHint = o.dataHintD;
    o.truncateWidthMenu = true;
    o.columns = {
        {"（振込予定日）支払先", 400, 400},
        {"1日～5日", 130, 130, ColAlign::Right},
        {"6日～10日", 130, 130, ColAlign::Right},
        {"11日～15日", 130, 130, ColAlign::Right},
        {"16日～20日", 130, 130, ColAlign::Right},
        {"21日～25日", 130, 130, ColAlign::Right},
        {"26日～末日", 130, 130, ColAlign::Right},
    };
    return o;
}

}  // namespace

TFRM_WK_SS_ShiharaiYoteiFrame::TFRM_WK_SS_ShiharaiYoteiFrame(QWidget* owner) : TListFrame(listOptionsShiharaiYoteiFrame(), owner) {
    FRM_WK_SS_ShiharaiYoteiFrame = this;
    for (QToolButton* b : {Insert_SpeedButton, Update_SpeedButton, Delete_SpeedButton, Copy_SpeedButton,
                           Ref_SpeedButton, Mail_SpeedButton})
        b->hide();
    auto* tl = qobject_cast<QHBoxLayout*>(Panel_Title->layout());
    // As the other buttons of the title bar, it takes no focus.
    List_SpeedButton = MakeTitleBarButton(Panel_Title, "List_SpeedButton", QStringLiteral("一覧印刷"));
    if (tl) tl->addWidget(List_SpeedButton);
    InstallHint(List_SpeedButton, QStringLiteral("表示中の一覧を印刷します。"));
    InstallHint(CSV_SpeedButton, QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"));
    disconnect(CSV_SpeedButton, nullptr, this, nullptr);
    connect(CSV_SpeedButton, &QToolButton::clicked, this, [this] { ExportYoteiCsv(); });
    connect(List_SpeedButton, &QToolButton::clicked, this, [this] { PrintList(); });

    QWidget* line = searchLayout_->parentWidget();
    auto add = [this](QWidget* w) {
        own_ << w;
        searchLayout_->insertWidget(searchLayout_->count() - 1, w);
    };
    add(new QLabel(QStringLiteral("振込予定年月"), line));
    WkYY_ComboBox = new QComboBox(line);
    WkYY_ComboBox->setObjectName("WkYY_ComboBox");
    WkYY_ComboBox->setEditable(true);
    WkYY_ComboBox->lineEdit()->setMaxLength(4);
    WkYY_ComboBox->addItems(YearListGet(dtSystem_Info.SI_INSERT_YMD, DateTime::today()));
    WkYY_ComboBox->setFixedWidth(70);
    add(WkYY_ComboBox);
    add(new QLabel(QStringLiteral("年"), line));
    WkMM_ComboBox = new QComboBox(line);
    WkMM_ComboBox->setObjectName("WkMM_ComboBox");
    WkMM_ComboBox->setEditable(true);
    WkMM_ComboBox->lineEdit()->setMaxLength(2);
    for (int m = 1; m <= 12; ++m) WkMM_ComboBox->addItem(QString::number(m));
    WkMM_ComboBox->setFixedWidth(50);
    add(WkMM_ComboBox);
    add(new QLabel(QStringLiteral("月"), line));
    KensakuAdd_Btn = new QToolButton(line);
    KensakuAdd_Btn->setObjectName("KensakuAdd_Btn");
    KensakuAdd_Btn->setText(QStringLiteral("＋条件"));
    add(KensakuAdd_Btn);
    auto* cap = new QLabel(QStringLiteral("支払先"), line);
    cap->setObjectName("Label_SM_NAME");
    add(cap);
    SM_NAME_Edit = new QLineEdit(line);
    SM_NAME_Edit->setObjectName("SM_NAME_Edit");
    SM_NAME_Edit->setFixedWidth(160);
    add(SM_NAME_Edit);
    Label_TTLKIN = NewListTotalLabel(kShiharaiYoteiNoTotal, this);
    if (auto* vl = qobject_cast<QBoxLayout*>(layout())) vl->addWidget(Label_TTLKIN, 0, Qt::AlignRight);

    connect(KensakuAdd_Btn, &QToolButton::clicked, this, [this, cap] {
        const bool show = SM_NAME_Edit->isHidden();
        SM_NAME_Edit->setVisible(show);
        cap->setVisible(show);
        KensakuAdd_Btn->setText(show ? QStringLiteral("－条件") : QStringLiteral("＋条件"));
        if (!show) SM_NAME_Edit->clear();
    });
    for (QComboBox* b : {WkYY_ComboBox, WkMM_ComboBox})
        connect(b, &QComboBox::currentTextChanged, this, [this] {
            if (!Initialising) ReloadTimer->start(kListReloadMs);
        });
    connect(SM_NAME_Edit, &QLineEdit::textChanged, this, [this] {
        if (!Initialising) ReloadTimer->start(kListWordReloadMs);
    });
    disconnect(ReloadTimer, nullptr, this, nullptr);
    connect(ReloadTimer, &QTimer::timeout, this, [this] {
        ReloadTimer->stop();
        RunConditionReload([this] { RunGuarded([this] { Load(); }); });
    });
    disconnect(Reload_SpeedButton, nullptr, this, nullptr);
    connect(Reload_SpeedButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { Load(); }); });
    InstallWheelProc();
}

TFRM_WK_SS_ShiharaiYoteiFrame::~TFRM_WK_SS_ShiharaiYoteiFrame() {
    if (FRM_WK_SS_ShiharaiYoteiFrame == this) FRM_WK_SS_ShiharaiYoteiFrame = nullptr;
}

void TFRM_WK_SS_ShiharaiYoteiFrame::FormFieldClear() {
    Initialising = true;
    FormFieldClearBase(QStringLiteral("D"));
    for (QToolButton* b : {Insert_SpeedButton, Update_SpeedButton, Delete_SpeedButton, Copy_SpeedButton,
                           Ref_SpeedButton, Mail_SpeedButton})
        b->hide();
    for (int i = 0; i < searchLayout_->count(); ++i)
        if (QWidget* w = searchLayout_->itemAt(i)->widget(); w && !own_.contains(w)) w->hide();
    const QString today = SafeDateToStr(DateTime::today());
    WkYY_ComboBox->setCurrentText(today.left(4));
    WkMM_ComboBox->setCurrentText(today.mid(5, 2));
    SM_NAME_Edit->clear();
    SM_NAME_Edit->hide();
    if (QWidget* cap = findChild<QWidget*>("Label_SM_NAME")) cap->hide();
    KensakuAdd_Btn->setText(QStringLiteral("＋条件"));
    RunGuarded([this] { Load(); });
    Initialising = false;
}

bool TFRM_WK_SS_ShiharaiYoteiFrame::DataReadSet(int, const QString&) {
    Load();
    return true;
}

void TFRM_WK_SS_ShiharaiYoteiFrame::Load() {
    LoadOrClear([this] {
        ShiharaiYoteiResult r =
            LoadShiharaiYotei(WkYY_ComboBox->currentText(), WkMM_ComboBox->currentText(), SM_NAME_Edit->text());
        FillGrid(r.hasData ? std::move(r.rows) : std::vector<QStringList>());
        Label_TTLKIN->setText(r.footer);
        CSV_SpeedButton->setEnabled(HasData);
        List_SpeedButton->setEnabled(HasData);
    });
}

void TFRM_WK_SS_ShiharaiYoteiFrame::ClearFigures() {
    // No total and nothing to export or print: the month now shown was not read.
    Label_TTLKIN->setText(kShiharaiYoteiNoTotal);
    TListFrame::ClearFigures();
    CSV_SpeedButton->setEnabled(false);
    List_SpeedButton->setEnabled(false);
}

void TFRM_WK_SS_ShiharaiYoteiFrame::PrintList() {
    if (!HasData) return;
    TYoteiListConditions c;
    c.year = WkYY_ComboBox->currentText();
    c.month = WkMM_ComboBox->currentText();
    c.totalLabel = Label_TTLKIN->text();
    ListPrintShiharaiYotei(this, CaptureGridRows(SStringGrid), c);
}

void TFRM_WK_SS_ShiharaiYoteiFrame::ExportYoteiCsv() {
    if (!HasData) return;
    const QString file = AskCsvPath(
        this, ShiharaiYoteiCsvFileName(WkYY_ComboBox->currentText(), WkMM_ComboBox->currentText()));
    if (file.isEmpty()) return;
    std::vector<QStringList> rows;
    for (int r = 1; r < SStringGrid->RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < kYoteiCols; ++c) row << SStringGrid->Cells(c, r);
        rows.push_back(row);
    }
    CsvResult res;
    try {
        res = WriteShiharaiYoteiCsv(file, rows);
    } catch (const CsvWriteError& e) {
        ShowMsgBox(e.message);
        return;
    }
    ShowCsvWritten(res);
}

QString TFRM_WK_SS_ShiharaiYoteiFrame::CellText(int col, int row) const {
    if (col >= 1 && row > 0 && HasData) return FormatNumStr(SStringGrid->Cells(col, row), 9);
    return TListFrame::CellText(col, row);
}

bool TFRM_WK_SS_ShiharaiYoteiFrame::DrawCell(QPainter* p, const QRect& rect, int col, int row, unsigned state) {
    if (HasData && row >= 2 && row == SStringGrid->RowCount() - 1) {
        p->fillRect(rect, QColor(0xE4, 0xDB, 0xCB));
        p->setPen(Qt::black);
        p->drawText(rect.adjusted(3, 0, -3, 0), ColAlign(col) | Qt::AlignVCenter, CellText(col, row));
        return true;
    }
    return TListFrame::DrawCell(p, rect, col, row, state);
}

}  // namespace dovra
