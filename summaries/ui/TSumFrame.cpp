#include "summaries/ui/TSumFrame.h"

#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"
#include "core/ui/ShellPort.h"
#include "core/ui/Y_DateGet.h"
#include "platform/DateTime.h"
#include "platform/ui/ButtonKeys.h"
#include "platform/ui/HeldInput.h"
#include "platform/ui/Colors.h"
#include "platform/ui/WrapRowLayout.h"
#include "summaries/ui/SumChartView.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace dovra {

namespace {

TListFrame::Options listOptionsTSumFrame(const TSumFrame::SumOptions& o) {
    TListFrame::Options l;
    l.heading = o.heading;
    l.kanaIndex = false;
    l.dataHintD = kSumGridHint;
    l.dataHintK = kSumGridHint;
    l.titleHint = kSumGridHint;
    l.noDataCol = o.noDataCol;
    l.nameCol = o.noDataCol;
    l.zoom = o.zoom;
    l.truncateWidthMenu = true;
    return l;
}

}  // namespace

QStringList SumYearItems(int thisYear, int firstYear) {
    QStringList years;
    if (firstYear <= 0 || firstYear > thisYear) firstYear = thisYear;
    for (int y = thisYear; y >= firstYear; --y) years << QString::number(y);
    return years;
}

TSumFrame::TSumFrame(const SumOptions& options, QWidget* owner)
    : TListFrame(listOptionsTSumFrame(options), owner), sopt_(options) {
    // Title bar: the summaries' colour, only the CSV button, on the right.
    for (QToolButton* b : {Insert_SpeedButton, Update_SpeedButton, Delete_SpeedButton, Copy_SpeedButton,
                           Ref_SpeedButton, Mail_SpeedButton})
        b->hide();
    Panel_Title->setFixedHeight(30);
    Panel_Title->setStyleSheet(QStringLiteral(
        "#Panel_Title { background: %1; }"
        "#Panel_Title QToolButton { color: white; font-weight: bold; padding: 2px 10px; border: none; }"
        "#Panel_Title QToolButton:hover { color: %2; }")
                                   .arg(BgrColor(kSumColTitleBar).name(), BgrColor(kSumColCsvHover).name()));
    if (auto* tl = qobject_cast<QHBoxLayout*>(Panel_Title->layout())) {
        tl->removeWidget(CSV_SpeedButton);
        tl->addWidget(CSV_SpeedButton);
    }
    CSV_SpeedButton->setMinimumWidth(100);
    InstallHint(CSV_SpeedButton, kSumCsvHint);
    Label_Title->setStyleSheet(QStringLiteral("color: %1;").arg(BgrColor(kSumColTitleBar).name()));

    // The condition line holds the period controls instead of the search.
    for (int i = 0; i < searchLayout_->count(); ++i)
        if (QWidget* w = searchLayout_->itemAt(i)->widget()) w->hide();
    if (QWidget* line = searchLayout_->parentWidget()) {
        line->setAutoFillBackground(true);
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, BgrColor(kSumColLavenderEnd));
        line->setPalette(pal);
    }
    buildPeriod();
    Edit_GridItem->hide();

    SStringGrid->SetTitleColor(BgrColor(kSumColHeading));  // white text
    SStringGrid->setShowGrid(true);
    SStringGrid->SetDrawCellHook([this](QPainter* p, const QRect& r, int c, int row, unsigned s) {
        return drawSumCell(p, r, c, row, s);
    }, /*fillsCells*/ true);
    // Summaries do not sort by a title click; reloads follow the period.
    disconnect(SStringGrid, &TStringGrid::titleClicked, this, &TListFrame::GridTitleClick);
    disconnect(ReloadTimer, nullptr, this, nullptr);
    disconnect(Reload_SpeedButton, nullptr, this, nullptr);
    connect(ReloadTimer, &QTimer::timeout, this, &TSumFrame::ReloadTimerTimer);
    connect(Reload_SpeedButton, &QToolButton::clicked, this, &TSumFrame::Reload_SpeedButtonClick);
    InstallWheelProc();

    if (sopt_.chart) {
        Chart1 = new TSumChartView(this);
        Chart1->setObjectName("Chart1");
        Chart1->setMinimumWidth(300);
        if (sopt_.gridWidth > 0) SStringGrid->setFixedWidth(sopt_.gridWidth);
        for (int i = 0; i < bodyLayout_->count(); ++i) bodyLayout_->setStretch(i, 0);
        bodyLayout_->addWidget(Chart1, 1);
    }
}

TSumFrame::~TSumFrame() = default;

void TSumFrame::buildPeriod() {
    QWidget* line = searchLayout_->parentWidget();
    auto add = [this](QWidget* w) { searchLayout_->insertWidget(searchLayout_->count() - 1, w); };
    auto* cap = new QLabel(sopt_.periodCaption, line);
    cap->setObjectName("Label_PeriodCaption");
    add(cap);
    if (sopt_.period == Period::Months) {
        auto makeBox = [&](const QString& name, int maxLen, int width) {
            auto* b = new QComboBox(line);
            b->setObjectName(name);
            b->setEditable(true);
            b->setInsertPolicy(QComboBox::NoInsert);
            b->lineEdit()->setMaxLength(maxLen);
            b->setFixedWidth(width);
            b->setMaxVisibleItems(12);
            connect(b, &QComboBox::editTextChanged, this, &TSumFrame::PeriodChange);
            return b;
        };
        const QStringList n = sopt_.periodNames;
        FromYear_ComboBox = makeBox(n.value(0, "FromYear_ComboBox"), 4, 70);
        FromMonth_ComboBox = makeBox(n.value(1, "FromMonth_ComboBox"), 2, 50);
        ToYear_ComboBox = makeBox(n.value(2, "ToYear_ComboBox"), 4, 70);
        ToMonth_ComboBox = makeBox(n.value(3, "ToMonth_ComboBox"), 2, 50);
        add(FromYear_ComboBox);
        add(new QLabel(QStringLiteral("年"), line));
        add(FromMonth_ComboBox);
        add(new QLabel(QStringLiteral("月　～"), line));
        add(ToYear_ComboBox);
        add(new QLabel(QStringLiteral("年"), line));
        add(ToMonth_ComboBox);
        add(new QLabel(QStringLiteral("月"), line));
    } else {
        auto makeEdit = [&](const QString& name) {
            auto* e = new QLineEdit(line);
            e->setObjectName(name);
            e->setInputMask(QStringLiteral("9999/99/99;_"));
            e->setFixedWidth(100);
            e->setAttribute(Qt::WA_InputMethodEnabled, false);
            connect(e, &QLineEdit::textChanged, this, &TSumFrame::PeriodChange);
            return e;
        };
        auto makeButton = [&](const char* name) {
            auto* b = new QToolButton(line);
            b->setObjectName(QLatin1String(name));
            b->setText(QStringLiteral("･･･"));
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QToolButton::clicked, this, &TSumFrame::DateButtonClick);
            return b;
        };
        const QStringList n = sopt_.periodNames;
        Date_MaskEdit1 = makeEdit(n.value(0, "Date_MaskEdit1"));
        Date_MaskEdit2 = makeEdit(n.value(1, "Date_MaskEdit2"));
        plButton1 = makeButton("plButton1");
        plButton3 = makeButton("plButton3");
        CtrlEnterPresses(Date_MaskEdit1, plButton1);
        CtrlEnterPresses(Date_MaskEdit2, plButton3);
        add(Date_MaskEdit1);
        add(plButton1);
        add(new QLabel(QStringLiteral("～"), line));
        add(Date_MaskEdit2);
        add(plButton3);
    }
    // The reason a period is refused, on the heading line above the
    // conditions, after the reload button: there it has its room whatever
    // the conditions take (the search of the goods frames left too little at
    // the end of their line at 125 %, and it was cut), and its coming and
    // going moves none of the fields nor the grid. Cut short with "…" (the
    // whole text in its tool tip) only where the window leaves no room.
    Label_Period = new TLineEndLabel(Label_Title->parentWidget());
    Label_Period->setObjectName("Label_Period");
    Label_Period->setStyleSheet(QStringLiteral("color: rgb(192,0,0);"));
    Label_Period->setMinimumWidth(1);
    headingLayout_->insertSpacing(headingLayout_->indexOf(Reload_SpeedButton) + 1, 24);
    headingLayout_->insertWidget(headingLayout_->indexOf(Reload_SpeedButton) + 2, Label_Period);
    InstallHint(Reload_SpeedButton, kSumReloadHint);
}

// ---- initialisation -------------------------------------------------------------

void TSumFrame::FormFieldClear() {
    FormFieldClearBase(QStringLiteral("D"));
    Initialising = true;
    for (QToolButton* b : {Delete_SpeedButton, Mail_SpeedButton, Ref_SpeedButton}) b->hide();
    CSV_SpeedButton->show();
    Kensaku_Panel->hide();
    HasData = false;
    GridFocused = true;
    if (sopt_.headingHeight > 20) {  // two-line headings
        const int hh = sopt_.zoom && ZoomRate > 0 ? sopt_.headingHeight * ZoomRate / 100 : sopt_.headingHeight;
        SStringGrid->horizontalHeader()->setFixedHeight(hh);
    }
    if (FromYear_ComboBox) {
        const QStringList years = SumYearItems(DateTime::today().year(), dtSystem_Info.SI_INSERT_YMD.year());
        QStringList months;
        for (int m = 1; m <= 12; ++m) months << QString::number(m);
        for (QComboBox* b : {FromYear_ComboBox, ToYear_ComboBox}) {
            b->clear();
            b->addItems(years);
        }
        for (QComboBox* b : {FromMonth_ComboBox, ToMonth_ComboBox}) {
            b->clear();
            b->addItems(months);
        }
        ShellHint(QString());
    }
    ShowPeriodReason(QString(), SumField::None);
    if (Chart1) Chart1->Clear();
    InitFrame();
    RunGuarded([this] { loadOrClear(); });
    ++LoadCount;
    Initialising = false;
    FirstFocus();
}

void TSumFrame::InitFrame() {}

SumMonthTexts TSumFrame::MonthTexts() const {
    if (!FromYear_ComboBox) return {};
    return {FromYear_ComboBox->currentText(), FromMonth_ComboBox->currentText(), ToYear_ComboBox->currentText(),
            ToMonth_ComboBox->currentText()};
}

void TSumFrame::SetMonthTexts(const SumMonthTexts& t) {
    if (!FromYear_ComboBox) return;
    FromYear_ComboBox->setEditText(t.fromYear);
    FromMonth_ComboBox->setEditText(t.fromMonth);
    ToYear_ComboBox->setEditText(t.toYear);
    ToMonth_ComboBox->setEditText(t.toMonth);
}

bool TSumFrame::DataReadSet(int, const QString&) {
    ++LoadCount;
    loadOrClear();
    return true;
}

void TSumFrame::loadOrClear() {
    {
        // A long period (years of sales lines by goods group) reads for
        // seconds: the wait cursor says the program is at work, and goes
        // before an error's message comes up.
        WaitCursor wait;
        LoadOrClear([this] { LoadSummary(); });
    }
    AfterLoad();
}

void TSumFrame::ClearFigures() {
    TListFrame::ClearFigures();
    if (Chart1) Chart1->Clear();
    ShowPeriodReason(QString(), SumField::None);
    ShowHint(QString());
}

// ---- reloads -------------------------------------------------------------------------

void TSumFrame::PeriodChange() {
    if (Initialising) return;
    ReloadTimer->stop();
    ReloadTimer->setInterval(kListReloadMs);
    ReloadTimer->start();
}

void TSumFrame::ReloadTimerTimer() {
    ReloadTimer->stop();
    if (Initialising) return;
    RunConditionReload([this] {
        Load(2, QString());
        AfterReload();
    });
}

void TSumFrame::Reload_SpeedButtonClick() {
    if (Initialising) return;
    ReloadTimer->stop();
    Load(2, QString());
    AfterReload();
}

void TSumFrame::DateButtonClick() {
    QLineEdit* edit = sender() == plButton1 ? Date_MaskEdit1 : Date_MaskEdit2;
    if (!edit) return;
    DateTime chosen;
    auto* dlg = new TY_DateGetForm(this);
    dlg->DateGet(SafeStrToDate(edit->text(), DateTime()), chosen);
    if (!chosen.isEmpty()) {
        edit->setText(QString::asprintf("%04d/%02d/%02d", chosen.year(), chosen.month(), chosen.day()));
        edit->setFocus();
        edit->setSelection(edit == Date_MaskEdit1 ? 0 : 9, 1);
    }
}

// ---- grid ----------------------------------------------------------------------------

void TSumFrame::ShowRows(const QList<QStringList>& rows, bool hasData) {
    FillGrid(rows);
    HasData = hasData;
}

QWidget* TSumFrame::PeriodField(SumField field) const {
    switch (field) {
    case SumField::FromYear: return FromYear_ComboBox;
    case SumField::FromMonth: return FromMonth_ComboBox;
    case SumField::ToYear: return ToYear_ComboBox;
    case SumField::ToMonth: return ToMonth_ComboBox;
    case SumField::FromDate: return Date_MaskEdit1;
    case SumField::ToDate: return Date_MaskEdit2;
    case SumField::None: break;
    }
    return nullptr;
}

void TSumFrame::ShowPeriodReason(const QString& reason, SumField field) {
    for (SumField f : {SumField::FromYear, SumField::FromMonth, SumField::ToYear, SumField::ToMonth,
                       SumField::FromDate, SumField::ToDate})
        if (QWidget* w = PeriodField(f)) w->setToolTip(f == field ? reason : QString());
    Label_Period->setText(reason);
}

void TSumFrame::SetupColumns() {
    const QList<SumColumn>& cols = sopt_.columns;
    SStringGrid->SetColCount(int(cols.size()));
    SStringGrid->SetFixedRows(1);
    SStringGrid->SetFixedCols(0);
    for (int c = 0; c < cols.size(); ++c) {
        SStringGrid->SetCells(c, 0, cols[c].title);
        // A plain heading (the goods frames' previous year) on button face
        // with black text; the others in the heading colour.
        if (cols[c].plainHeading) SStringGrid->SetColTitleColor(c, Colors::ButtonFace(), Qt::black);
        else SStringGrid->SetColTitleColor(c, QColor());
        SStringGrid->SetColWidths(c, std::max(cols[c].width, 0));
        SStringGrid->setColumnHidden(c, cols[c].width < 0);
    }
}

QList<int> TSumFrame::CsvCols() const { return SumCsvColumns(sopt_.columns); }

Qt::Alignment TSumFrame::ColAlign(int col) const {
    if (col < 0 || col >= sopt_.columns.size()) return Qt::AlignLeft;
    const SumColumn& c = sopt_.columns[col];
    if (c.amount || c.align == SumAlign::Right) return Qt::AlignRight;
    if (c.align == SumAlign::Center) return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

bool TSumFrame::SeparatorAbove(int row) const {
    return sopt_.separatorCol >= 0 && row >= 2 && !SStringGrid->Cells(sopt_.separatorCol, row).isEmpty();
}

bool TSumFrame::drawSumCell(QPainter* p, const QRect& rect, int col, int row, unsigned state) {
    const bool lines = sopt_.drawing == Drawing::Lines;
    const bool totalRow = lines && row == SStringGrid->RowCount() - 1 && row > 1;
    QColor bg = Qt::white;
    if (!lines && row % 2 == 0) bg = BgrColor(kSumColEvenRow);
    if (totalRow) bg = BgrColor(kSumColEvenRow);
    if ((state & gdSelected) && GridFocused) bg = BgrColor(kSumColSelected);
    p->fillRect(rect, bg);
    p->setPen(Qt::black);
    p->setFont(SStringGrid->font());
    QString text = SStringGrid->Cells(col, row);
    const bool amount = col < sopt_.columns.size() && sopt_.columns[col].amount;
    if (amount) text = FormatNumStr(text, 0);
    const Qt::Alignment a = ColAlign(col);
    const QRect tr = (a & Qt::AlignHCenter) ? rect : rect.adjusted(4, 0, -4, 0);
    DrawCellText(p, tr, int(a) | Qt::AlignVCenter, text);
    if (lines) {
        p->setPen(QPen(Qt::black, 1));
        if (totalRow || SeparatorAbove(row)) p->drawLine(rect.left(), rect.top(), rect.right(), rect.top());
        if (totalRow) p->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    }
    return true;
}

}  // namespace dovra
