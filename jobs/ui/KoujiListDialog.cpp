#include "jobs/ui/KoujiListDialog.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/TListFrame.h"
#include "core/ui/VTFuncUI.h"
#include "jobs/ui/Master_Kouji_Input.h"
#include "platform/ui/StatusPanels.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace dovra {

namespace {
TKoujiListDialog::SaveDialogHook& saveHook() {
    static TKoujiListDialog::SaveDialogHook h;
    return h;
}
}  // namespace

TKoujiListDialog::SaveDialogHook TKoujiListDialog::SetSaveDialogHook(SaveDialogHook hook) {
    SaveDialogHook prev = saveHook();
    saveHook() = std::move(hook);
    return prev;
}

TKoujiListDialog::TKoujiListDialog(const QString& heading, QWidget* owner) : TDialogBase(owner) {
    setWindowTitle(AppTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    Panel_Title = MakeListTitleBar(this);
    titleLayout_ = static_cast<QHBoxLayout*>(Panel_Title->layout());
    titleLayout_->addStretch(1);
    v->addWidget(Panel_Title);

    Panel_Head = new QFrame(this);
    Panel_Head->setObjectName("Panel_Head");
    headLayout_ = new QVBoxLayout(Panel_Head);
    headLayout_->setContentsMargins(8, 4, 8, 4);
    auto* h = new QLabel(heading, Panel_Head);
    QFont hf = h->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.2);
    h->setFont(hf);
    h->setStyleSheet(QStringLiteral("color: rgb(44,94,52);"));
    headLayout_->addWidget(h);
    v->addWidget(Panel_Head);

    Panel_Body = new QFrame(this);
    Panel_Body->setObjectName("Panel_Body");
    auto* b = new QVBoxLayout(Panel_Body);
    b->setContentsMargins(4, 0, 4, 0);
    StringGrid1 = new TStringGrid(Panel_Body);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->SetRowSelect(true);
    StringGrid1->SetWheelOneLine(true);
    StringGrid1->SetDefaultRowHeight(20);
    Edit_GridItem = new QLineEdit(Panel_Body);
    Edit_GridItem->setObjectName("Edit_GridItem");
    Edit_GridItem->setReadOnly(true);
    b->addWidget(StringGrid1, 1);
    b->addWidget(Edit_GridItem);
    v->addWidget(Panel_Body, 1);

    StatusBar1 = MakeTwoPanelStatusBar(this, {50, true, Qt::AlignCenter}, {300, false}, true, status_);
    v->addWidget(StatusBar1);
    // A click, and a move of the current cell by the keys, show the cell.
    connect(StringGrid1, &TStringGrid::cellClicked, this, &TKoujiListDialog::ShowGridItem);
    connect(StringGrid1, &TStringGrid::selectCell, this, &TKoujiListDialog::ShowGridItem);
    // Space ticks the current row.
    StringGrid1->installEventFilter(this);
    StringGrid1->SetSpaceTick([this](int, int row) { return TickRow(row); });
    // Right click: the width of the column under the pointer ×1.5, ×2 or ×0.5, rounded.
    InstallGridColumnZoom(StringGrid1, ZoomFraction::Round);
    Panel_ED = new QFrame(this);
    Panel_ED->setObjectName("Panel_ED");
    Panel_ED->setFrameShape(QFrame::Box);
    Panel_ED->setAutoFillBackground(true);
    auto* ed = new QVBoxLayout(Panel_ED);
    Label3 = new QLabel(Panel_ED);
    Label3->setObjectName("Label3");
    Edit1 = new QLineEdit(Panel_ED);
    Edit1->setObjectName("Edit1");
    auto* eb = new QHBoxLayout;
    auto* run = new QToolButton(Panel_ED);
    run->setObjectName("BitBtn_Run");
    run->setText(QStringLiteral("実 行"));
    auto* cancel = new QToolButton(Panel_ED);
    cancel->setObjectName("plButton_X");
    cancel->setText(QStringLiteral("Ｘ"));
    eb->addStretch(1);
    eb->addWidget(run);
    eb->addWidget(cancel);
    ed->addWidget(Label3);
    ed->addWidget(Edit1);
    ed->addLayout(eb);
    Panel_ED->hide();
    connect(run, &QToolButton::clicked, this, &TKoujiListDialog::CorrectionRun);
    connect(cancel, &QToolButton::clicked, this, &TKoujiListDialog::CorrectionClose);
    resize(1200, 720);
    PlaceAtMainWindowCorner(this);
}

void TKoujiListDialog::ShowCorrection(const QString& label, const QString& text, std::function<void(const QString&)> apply) {
    apply_ = std::move(apply);
    Label3->setText(label);
    Edit1->setText(text);
    int w = 781, h = 129;
    if (ZoomRate > 100) {
        w = int(std::lround(w * ZoomRate / 100.0));
        h = int(std::lround(h * ZoomRate / 100.0));
    }
    Panel_ED->setGeometry(294, 96, w, h);
    Panel_ED->raise();
    Panel_ED->show();
    StringGrid1->setEnabled(false);
    Edit1->setFocus();
}

void TKoujiListDialog::ShowGridItem(int col, int row) {
    if (col < GridItemFirstCol || row <= 0 || row >= StringGrid1->RowCount()) return;
    shownCol_ = col;
    shownRow_ = row;
    Edit_GridItem->setText(StringGrid1->Cells(col, row));
}

void TKoujiListDialog::keyPressEvent(QKeyEvent* e) {
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (e->key() == Qt::Key_Escape && plain && Panel_ED->isVisible()) {
        // As "Ｘ": the panel closes, the list stays.
        CorrectionClose();
        e->accept();
        return;
    }
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && plain;
    if (!enter) {
        TDialogBase::keyPressEvent(e);
        return;
    }
    QWidget* f = focusWidget();
    if (f == Edit1 && Panel_ED->isVisible()) {
        CorrectionRun();
    } else if (f && Panel_Head->isAncestorOf(f) && (qobject_cast<QLineEdit*>(f) || qobject_cast<QComboBox*>(f))) {
        auto* search = Panel_Head->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        if (search && search->isVisible() && search->isEnabled()) search->click();
    }
    e->accept();
}

void TKoujiListDialog::CorrectionRun() {
    if (apply_) apply_(Edit1->text());
    // The line under the list shows the corrected text when it shows that cell.
    if (shownRow_ > 0 && shownRow_ < StringGrid1->RowCount())
        Edit_GridItem->setText(StringGrid1->Cells(shownCol_, shownRow_));
    CorrectionClose();
}

void TKoujiListDialog::CorrectionClose() {
    apply_ = nullptr;
    const bool hadFocus = Panel_ED->isAncestorOf(focusWidget());
    StringGrid1->setEnabled(true);
    Panel_ED->hide();
    // The keys go back to the list (a further Escape leaves the form).
    if (hadFocus) StringGrid1->setFocus();
}

TKoujiListDialog::~TKoujiListDialog() = default;

void TKoujiListDialog::Main() { exec(); }

void TKoujiListDialog::SetStatusText(int panel, const QString& text) {
    if (panel >= 0 && panel < 2 && status_[panel]) status_[panel]->setText(text);
}

QString TKoujiListDialog::StatusText(int panel) const {
    return panel >= 0 && panel < 2 && status_[panel] ? status_[panel]->text() : QString();
}

QToolButton* TKoujiListDialog::AddCommand(const char* name, const QString& caption, const QString& hint) {
    auto* t = new QToolButton(Panel_Title);
    t->setObjectName(name);
    t->setText(caption);
    t->setFocusPolicy(Qt::NoFocus);
    t->setAutoRaise(true);
    t->setCursor(Qt::PointingHandCursor);
    titleLayout_->insertWidget(titleLayout_->count() - 1, t);
    if (!hint.isEmpty()) InstallHint(t, hint);
    return t;
}

QHBoxLayout* TKoujiListDialog::HeadLine() {
    auto* l = new QHBoxLayout;
    l->setSpacing(6);
    headLayout_->addLayout(l);
    return l;
}

void TKoujiListDialog::InstallHint(QWidget* w, const QString& hint) {
    hints_[w] = hint;
    w->installEventFilter(this);
}

void TKoujiListDialog::AddRowOrderButtons(QHBoxLayout* line, std::function<void(const QString&)> move) {
    line->addWidget(new QLabel(QStringLiteral("　＜行の並び替え＞"), Panel_Head));
    const struct {
        QPushButton*& button;
        const char* name;
        const char* caption;
        const char* how;
    } buttons[4] = {{BitBtn2, "BitBtn2", "▲▲", "fullup"},
                    {BitBtn3, "BitBtn3", "▲", "up"},
                    {BitBtn4, "BitBtn4", "▼", "down"},
                    {BitBtn5, "BitBtn5", "▼▼", "fulldown"}};
    for (const auto& b : buttons) {
        b.button = new QPushButton(QString::fromUtf8(b.caption), Panel_Head);
        b.button->setObjectName(b.name);
        b.button->setFixedWidth(40);
        // The hint follows the pointer's moves, not only its entry.
        b.button->setMouseTracking(true);
        line->addWidget(b.button);
        const QString how = QString::fromLatin1(b.how);
        connect(b.button, &QPushButton::clicked, this, [move, how] { move(how); });
        InstallHint(b.button, QStringLiteral("順序を変更します。"));
    }
}

void TKoujiListDialog::TrackGridMouse(TGridMouseTrack::LookFn look) {
    new TGridMouseTrack(StringGrid1, std::move(look), [this](const QString& text) { SetStatusText(1, text); });
}

bool TKoujiListDialog::eventFilter(QObject* o, QEvent* e) {
    auto it = hints_.find(o);
    if (it != hints_.end()) {
        if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) SetStatusText(1, it.value());
        else if (e->type() == QEvent::Leave) SetStatusText(1, {});
    }
    return QDialog::eventFilter(o, e);
}

void TKoujiListDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!first_) return;
    first_ = false;
    FirstActivate();
    Reload();
    StringGrid1->setFocus();
}

void TKoujiListDialog::Reload() {
    try {
        DataRead();
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
    }
}

QString TKoujiListDialog::AskCsvPath(const QString& defaultName) {
    if (saveHook()) return saveHook()(defaultName);
    return TListFrame::CsvSaveDialog(this, defaultName);
}

bool TKoujiListDialog::OpenJob(int id, int page) {
    if (id <= 0) return false;
    if (!CheckExsist_KM(id)) {
        ShowMsgBox(kMsgDeletedByOther);
        return false;
    }
    OpenKoujiInputForm(this, QStringLiteral("R"), id, page, 0);
    return true;
}

}  // namespace dovra
