#include "core/ui/VTFuncUI.h"

#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "platform/ui/ButtonKeys.h"
#include "platform/ui/Colors.h"
#include "platform/ui/WholeCharLimit.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>

#include <cmath>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>
#include <QWindow>

#include <algorithm>
#include <numeric>

namespace dovra {

namespace {
const char* const kHintProp = "dovraHint";
const char* const kImeProp = "dovraImeMode";

QString captionOr(const QString& caption) { return caption.isEmpty() ? AppTitle : caption; }
}  // namespace

// ---- messages ----------------------------------------------------------------------

QWidget* MessageOwner() {
    QWidget* w = QApplication::activeWindow();
    while (w && !w->isVisible()) w = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (!w) w = QApplication::activeModalWidget();
    if (!w) w = MainWindowOf(nullptr);
    return w;
}

namespace {

// Wide enough for its title: Qt sizes a message box by its text alone,
// and the window frame cuts the program's name of a short message
// ("Dov… 請求"). The title font of the frame is taken as bold, and the
// frame's icon and buttons as 140 pixels.
void WidenForTitle(QMessageBox* box) {
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        QFont titleFont = box->font();
        titleFont.setBold(true);
        const int need = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle()) + 140;
        grid->addItem(new QSpacerItem(need, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
}

// Runs a message box made with `new` and frees it; the box may be freed
// meanwhile with its owner. Returns the button clicked (nullptr when none,
// or when the box went with its owner).
QMessageBox::StandardButton RunBox(QMessageBox* box) {
    QPointer<QMessageBox> alive(box);
    WidenForTitle(box);
    box->exec();
    QMessageBox::StandardButton clicked = QMessageBox::NoButton;
    if (alive && alive->clickedButton()) clicked = alive->standardButton(alive->clickedButton());
    delete alive.data();
    return clicked;
}

}  // namespace

void WidgetMessageHandler::message(const QString& text, const QString& caption) {
    RunBox(new QMessageBox(QMessageBox::NoIcon, captionOr(caption), text, QMessageBox::Ok, MessageOwner()));
}

namespace {

// A question box near the top-right corner of the window that asked. Qt
// gives a message box its final size only as it is shown (wider or
// narrower than any size asked for before), so it is placed then, before
// the window appears.
class TopRightQuestionBox : public QMessageBox {
public:
    TopRightQuestionBox(const QString& caption, const QString& text, QWidget* asking)
        : QMessageBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, asking),
          asking_(asking) {}

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        if (!asking_) return;
        const QRect frame = asking_->frameGeometry();
        QPoint pos(frame.right() - width() - 16, frame.top() + 40);
        if (QScreen* screen = asking_->screen()) {
            const QRect avail = screen->availableGeometry();
            pos.setX(std::clamp(pos.x(), avail.left(), std::max(avail.left(), avail.right() - width())));
            pos.setY(std::clamp(pos.y(), avail.top(), std::max(avail.top(), avail.bottom() - height())));
        }
        move(pos);
    }

private:
    QPointer<QWidget> asking_;
};

}  // namespace

bool WidgetMessageHandler::question(const QString& text, const QString& caption, bool defaultNo) {
    auto* box = new TopRightQuestionBox(captionOr(caption), text, MessageOwner());
    box->setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::No);
    return RunBox(box) == QMessageBox::Yes;
}

void WidgetMessageHandler::notice(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, AppTitle, text, QMessageBox::NoButton, MessageOwner());
    box->setStandardButtons(QMessageBox::NoButton);
    QTimer::singleShot(1000, box, [box] { box->done(0); });
    RunBox(box);
}

WidgetMessageHandler& ProgramMessages() {
    static WidgetMessageHandler h;
    return h;
}

// ---- windows ---------------------------------------------------------------------------

bool DialogFunctionKey(QWidget* dialog, QKeyEvent* e, QAbstractButton* save, QAbstractButton* cancel,
                       QAbstractButton* change) {
    QAbstractButton* b = nullptr;
    switch (e->key()) {
    case Qt::Key_F5: b = save; break;
    case Qt::Key_F3: b = cancel; break;
    case Qt::Key_F2: b = change; if (!b) return false; break;
    default: return false;
    }
    if (b && b->isVisibleTo(dialog) && b->isEnabled()) b->click();
    return true;
}

QLabel* NewListTotalLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Label_TTLKIN"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setContentsMargins(0, 0, 12, 2);
    return label;
}

QWidget* MainWindowOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<QMainWindow*>(p)) return p;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(t) && t->isVisible()) return t;
    return nullptr;
}

// ---- input fields ----------------------------------------------------------------------

QColor ReadOnlyColor() { return BgrColor(15329256); }
QColor FocusColor() { return BgrColor(13756668); }

namespace {
QPalette::ColorRole colorRoleOf(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return QPalette::Base;
    return QPalette::Window;
}

void setFieldColorVTFuncUI(QWidget* w, const QColor& color) {
    if (!w) return;
    if (InputColorOf(w) == ReadOnlyColor()) return;
    QPalette pal = w->palette();
    const auto role = colorRoleOf(w);
    pal.setColor(role, color);
    w->setPalette(pal);
    if (role == QPalette::Window) w->setAutoFillBackground(true);
}

void setHint(QWidget* w, const QString& hint) {
    w->setToolTip(hint);
    w->setStatusTip(hint);
    w->setProperty(kHintProp, hint);
}

enum class ImeMode { Open, Closed, Disabled };

void applyIme(QWidget* w, ImeMode mode, const QString& name) {
    if (!w) return;
    QList<QWidget*> targets{w};
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) targets << combo->lineEdit();
    for (QWidget* t : targets) {
        Qt::InputMethodHints hints = t->inputMethodHints() & ~(Qt::ImhPreferLatin | Qt::ImhLatinOnly);
        if (mode == ImeMode::Closed) hints |= Qt::ImhPreferLatin;
        t->setInputMethodHints(hints);
        t->setAttribute(Qt::WA_InputMethodEnabled, mode != ImeMode::Disabled);
    }
    w->setProperty(kImeProp, name);
}

void applyKind(QWidget* w, const QString& kind, bool disableMeansClose) {
    if (kind == QLatin1String("H")) ImeHiragana(w, true);
    else if (kind == QLatin1String("S")) applyIme(w, ImeMode::Open, QStringLiteral("open"));
    else if (kind == QLatin1String("C")) applyIme(w, ImeMode::Closed, QStringLiteral("closed"));
    else if (kind == QLatin1String("D")) {
        if (disableMeansClose) applyIme(w, ImeMode::Closed, QStringLiteral("closed"));
        else applyIme(w, ImeMode::Disabled, QStringLiteral("disabled"));
    }
}

int qtMaxLength(int maxLen) { return maxLen > 0 ? maxLen : 32767; }
}  // namespace

QColor InputColorOf(const QWidget* w) { return w ? w->palette().color(colorRoleOf(w)) : QColor(); }

void SetInputColor(QLineEdit* edit, const QColor& color) { setFieldColorVTFuncUI(edit, color); }
void SetInputColor(QComboBox* combo, const QColor& color) { setFieldColorVTFuncUI(combo, color); }
void SetInputColor(QFrame* panel, const QColor& color) { setFieldColorVTFuncUI(panel, color); }
void SetInputColor(QTextEdit* memo, const QColor& color) { setFieldColorVTFuncUI(memo, color); }
void SetInputColor(QPlainTextEdit* memo, const QColor& color) { setFieldColorVTFuncUI(memo, color); }

void SetupEditField(const QString& label, QLineEdit* edit, int maxLen, const QString& kind) {
    if (!edit) return;
    if (kind == QLatin1String("Integer")) {
        setHint(edit, label + QStringLiteral("数値"));
        SetWholeCharMaxLength(edit, qtMaxLength(maxLen));
        SetFigureField(edit);
        applyIme(edit, ImeMode::Closed, QStringLiteral("closed"));
        return;
    }
    setHint(edit, label + QString::number(maxLen) + QStringLiteral("字"));
    SetWholeCharMaxLength(edit, qtMaxLength(maxLen));
    applyKind(edit, kind, false);
    if (kind == QLatin1String("H")) ImeReadingTrack(edit);
}

void SetupMaskEditField(const QString& label, QLineEdit* maskEdit, int maxLen, const QString& kind) {
    if (!maskEdit) return;
    setHint(maskEdit, label + QString::number(maxLen) + QStringLiteral("字"));
    if (maskEdit->inputMask().isEmpty()) SetWholeCharMaxLength(maskEdit, qtMaxLength(maxLen));
    applyKind(maskEdit, kind, true);
}

void FocusField(QWidget* field) {
    if (!field) return;
    field->setFocus();
    QLineEdit* edit = qobject_cast<QLineEdit*>(field);
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->isEditable()) edit = combo->lineEdit();
    if (!edit) return;
    if (edit->inputMask().isEmpty()) edit->selectAll();
    else edit->setCursorPosition(0);
}

void SetComboText(QComboBox* combo, const QString& text) {
    combo->setCurrentIndex(ComboItemOfText(combo, text));
    combo->setEditText(text);
}

void SetupComboField(const QString& label, QComboBox* combo, int maxLen, const QString& kind) {
    if (!combo) return;
    setHint(combo, label + QString::number(maxLen) + QStringLiteral("字"));
    SetWholeCharMaxLength(combo->lineEdit(), qtMaxLength(maxLen));
    combo->setProperty("dovraMaxLength", maxLen);
    applyKind(combo, kind, true);
}

QString StoredMemoText(const QPlainTextEdit* memo) {
    QString t = memo->toPlainText();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return t.replace(u'\n', QStringLiteral("\r\n"));
}

void SetupMemoField(const QString& hint, QPlainTextEdit* memo) {
    if (!memo) return;
    setHint(memo, hint);
    ImeHiragana(memo, true);
}

namespace {
// Counts the characters of the text without its thousands separators.
// Text the program set that is longer stays as it is (QLineEdit validates
// only what is typed); typing into it is refused until it fits again.
class SeparatedLengthValidator : public WholeCharValidator {
public:
    SeparatedLengthValidator(int maxLen, QObject* parent) : WholeCharValidator(parent), maxLen_(maxLen) {}

protected:
    State validateWhole(QString& text, int&) const override {
        qsizetype n = 0;
        for (QChar c : text)
            if (c != u',') ++n;
        return n <= maxLen_ ? Acceptable : Invalid;
    }

private:
    int maxLen_;
};
}  // namespace

void SetAmountLimit(QLineEdit* edit, int maxLen) {
    if (!edit) return;
    edit->setMaxLength(32767);
    if (auto* old = dynamic_cast<const WholeCharValidator*>(edit->validator())) delete old;
    if (maxLen > 0) edit->setValidator(new SeparatedLengthValidator(maxLen, edit));
    else edit->setValidator(new WholeCharValidator(edit));
    SetFigureField(edit);
}

void SetupAmountField(const QString& label, QLineEdit* edit, int maxLen, const QString& kind) {
    SetupEditField(label, edit, maxLen, kind);
    SetAmountLimit(edit, maxLen);
}

void SetShownOnlyField(QLineEdit* edit, bool shownOnly) {
    if (!edit) return;
    edit->setReadOnly(shownOnly);
    edit->setFocusPolicy(shownOnly ? Qt::ClickFocus : Qt::StrongFocus);
}

void SetReadOnlyColor(QWidget* field, bool readOnly) {
    if (!field) return;
    QPalette pal = field->palette();
    const auto role = colorRoleOf(field);
    const QColor color = readOnly ? ReadOnlyColor() : QApplication::palette().color(QPalette::Base);
    pal.setColor(role, color);
    field->setPalette(pal);
    if (role == QPalette::Window) field->setAutoFillBackground(true);
    // An editable combo's typed text lies in its own edit.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) {
        QPalette lp = combo->lineEdit()->palette();
        lp.setColor(QPalette::Base, color);
        combo->lineEdit()->setPalette(lp);
    }
}

QString FieldHint(const QWidget* w) { return w ? w->property(kHintProp).toString() : QString(); }
void SetFieldHint(QWidget* w, const QString& hint) {
    if (w) setHint(w, hint);
}
QString ImeModeOf(const QWidget* w) { return w ? w->property(kImeProp).toString() : QString(); }

void FormReadOnlyColor(QWidget* form, bool readOnly) {
    if (!form) return;
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    const QColor window = QApplication::palette().color(QPalette::Base);
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QMetaObject* mo = w->metaObject();
        if (QString::fromLatin1(mo->className()).contains(QLatin1String("TplButton"))) {
            w->setEnabled(!readOnly);
            continue;
        }
        auto* line = qobject_cast<QLineEdit*>(w);
        auto* text = qobject_cast<QTextEdit*>(w);
        auto* plain = qobject_cast<QPlainTextEdit*>(w);
        if (!line && !text && !plain) continue;
        if (line && qobject_cast<QComboBox*>(line->parentWidget())) continue;  // a combo's own edit
        if (InputColorOf(w) == buttonFace) continue;  // display-only field
        if (line) line->setReadOnly(readOnly);
        if (text) text->setReadOnly(readOnly);
        if (plain) plain->setReadOnly(readOnly);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, readOnly ? ReadOnlyColor() : window);
        w->setPalette(pal);
    }
}

// ---- input method -------------------------------------------------------------------------

void ImeHiragana(QWidget* control, bool open) {
    applyIme(control, open ? ImeMode::Open : ImeMode::Closed,
             open ? QStringLiteral("open-hiragana") : QStringLiteral("closed"));
}

void ImeHankakuKana(QWidget* control, bool open) {
    applyIme(control, open ? ImeMode::Open : ImeMode::Closed,
             open ? QStringLiteral("open-hankaku-kana") : QStringLiteral("closed"));
}

namespace {
bool isKanaText(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        const bool kana = (u >= 0x3041 && u <= 0x309F) || (u >= 0x30A0 && u <= 0x30FF) ||
                          (u >= 0xFF65 && u <= 0xFF9F) || u == 0x3000 || u == u' ';
        if (!kana) return false;
    }
    return true;
}
}  // namespace

ImeReadingTracker::ImeReadingTracker(QWidget* field) : QObject(field) {
    setObjectName(QStringLiteral("ImeReadingTracker"));
    field->installEventFilter(this);
}

QString ImeReadingTracker::takeReading() {
    QString r = reading_;
    reading_.clear();
    return r;
}

bool ImeReadingTracker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::InputMethod) {
        auto* ime = static_cast<QInputMethodEvent*>(event);
        const QString commit = ime->commitString();
        const QString preedit = ime->preeditString();
        if (!commit.isEmpty()) {
            const QString raw = !lastKanaPreedit_.isEmpty() ? lastKanaPreedit_
                                : isKanaText(commit)       ? commit
                                                           : QString();
            lastKanaPreedit_.clear();
            reading_ = ToHalfWidth(HiraToKata(raw));
            if (!reading_.isEmpty()) emit readingCommitted(reading_);
        }
        if (preedit.isEmpty()) {
            if (commit.isEmpty()) lastKanaPreedit_.clear();  // composition cancelled
        } else if (isKanaText(preedit)) {
            lastKanaPreedit_ = preedit;
        }
    }
    return QObject::eventFilter(watched, event);
}

ImeReadingTracker* ImeReadingTrack(QWidget* field) {
    if (!field) return nullptr;
    if (auto* t = field->findChild<ImeReadingTracker*>(QString(), Qt::FindDirectChildrenOnly)) return t;
    return new ImeReadingTracker(field);
}

void ImeReadingGet(QLineEdit* edit, QString& kana) {
    kana.clear();
    if (!edit) return;
    if (auto* t = edit->findChild<ImeReadingTracker*>(QString(), Qt::FindDirectChildrenOnly)) kana = t->takeReading();
}

// ---- string grids ----------------------------------------------------------------------------

void GridInsertRows(TStringGrid* grid, int index, int count) {
    if (!grid || count <= 0 || index < 0) return;
    index = std::clamp(index, grid->FixedRows(), grid->RowCount());
    grid->InsertRows(index, count);
}

void GridDeleteRows(TStringGrid* grid, int rowA, int rowB) {
    if (!grid) return;
    if (rowB < rowA) std::swap(rowA, rowB);
    const int last = grid->RowCount() - 1;
    const int first = grid->FixedRows();
    if (rowA > last) return;
    rowB = std::min(rowB, last);
    rowA = std::max(rowA, first);
    if (rowA > rowB) return;
    const int dataRows = grid->RowCount() - first;
    if (dataRows <= 1 || (rowA == first && rowB == last)) {
        grid->ClearRow(first);
        grid->SetRowCount(grid->RowCount() - (rowB - rowA));
        return;
    }
    grid->RemoveRows(rowA, rowB - rowA + 1);
}

void GridSortRows(TStringGrid* grid, int keyCol1, int keyCol2, bool ascending) {
    if (!grid) return;
    const int first = grid->FixedRows();
    const int n = grid->RowCount();
    bool anyKey = false;
    for (int r = first; r < n && !anyKey; ++r) anyKey = !grid->Cells(keyCol1, r).isEmpty();
    if (!anyKey) return;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    struct Entry {
        int row;
        QCollatorSortKey key;
    };
    std::vector<Entry> entries;
    entries.reserve(n - first);
    for (int r = first; r < n; ++r)
        entries.push_back({r, collator.sortKey(grid->Cells(keyCol1, r) + grid->Cells(keyCol2, r))});
    // Ties (rare) are ordered by the whole row.
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        const int c = a.key.compare(b.key);
        if (c != 0) return c < 0;
        return collator.compare(grid->RowData(a.row).cells.join(QChar(u'\t')),
                                grid->RowData(b.row).cells.join(QChar(u'\t'))) < 0;
    });
    if (!ascending) std::reverse(entries.begin(), entries.end());
    std::vector<int> order;
    order.reserve(entries.size());
    for (const Entry& e : entries) order.push_back(e.row);
    grid->ReorderRows(order);
}

void GridRowMove(const QString& mode, TStringGrid* grid) {
    if (!grid) return;
    const int first = grid->FixedRows();
    const int last = grid->RowCount() - 1;
    const int cur = grid->Row();
    if (cur < first || cur > last) return;
    int target;
    if (mode == QLatin1String("fullup")) target = first;
    else if (mode == QLatin1String("up")) {
        if (cur <= first) return;
        target = cur - 1;
    } else if (mode == QLatin1String("down")) {
        if (cur >= last) return;
        target = cur + 1;
    } else if (mode == QLatin1String("fulldown")) target = last;
    else return;
    grid->MoveRow(cur, target);
    grid->SetRow(target);
}

bool DrawGridCellStriped(TStringGrid* grid, QPainter* painter, unsigned state, const QRect& rect, int col,
                         int row, const QColor& oddColor, const QColor& evenColor) {
    if (!grid || !painter || (state & gdFixed)) return false;
    try {
        QColor bg = (row % 2 == 1) ? oddColor : evenColor;
        if (state & gdSelected) bg = Colors::GridSelected();
        painter->save();
        painter->setClipRect(rect);
        painter->fillRect(rect.adjusted(-4, 0, 0, 0), bg);
        painter->setPen(grid->FontColor());
        painter->setFont(grid->font());
        painter->drawText(rect.translated(0, 2).adjusted(2, 0, -2, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, grid->Cells(col, row));
        painter->restore();
    } catch (...) {
    }
    return true;
}

// ---- screen zoom ------------------------------------------------------------------------------

void ZoomGrid(TStringGrid* grid) {
    if (!grid) return;
    for (int c = 0; c < grid->ColCount(); ++c) grid->SetColWidths(c, ZoomValue(grid->ColWidths(c)));
    grid->SetDefaultRowHeight(ZoomValue(grid->DefaultRowHeight()));
}

void ZoomFormSize(QWidget* form) {
    if (!form || ZoomRate <= 100) return;
    form->resize(ZoomValue(form->width()), ZoomValue(form->height()));
}

namespace {
// Flow panels: the class TFlowPanel, or any widget named "...FlowPanel...".
bool isFlowPanel(const QWidget* w) {
    return w && (w->inherits("dovra::TFlowPanel") || w->inherits("TFlowPanel") ||
                 w->objectName().contains(QLatin1String("FlowPanel")));
}
bool isPlainPanel(const QWidget* w) {
    return qobject_cast<const QFrame*>(w) && !qobject_cast<const QLabel*>(w) &&
           !qobject_cast<const QAbstractScrollArea*>(w) && !isFlowPanel(w);
}
bool isTplButton(const QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()).contains(QLatin1String("TplButton"));
}
int refHeight(const QWidget* ref) {
    if (!ref) return -1;
    return ref->testAttribute(Qt::WA_Resized) || ref->isVisible() ? ref->height() : ref->sizeHint().height();
}
void dropBevel(QWidget* w) {
    const QString n = w->objectName();
    if (n.contains(QLatin1String("xFlowPanel")) || n.contains(QLatin1String("yFlowPanel")) ||
        n.contains(QLatin1String("zFlowPanel")))
        return;
    if (auto* f = qobject_cast<QFrame*>(w)) f->setFrameShape(QFrame::NoFrame);
}

enum class Pass { Form, Dialog, Frame };

void layoutPass(QWidget* root, QWidget* refEdit, Pass pass) {
    const int h = refHeight(refEdit);
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (isFlowPanel(w)) dropBevel(w);
        QWidget* parent = w->parentWidget();
        if (!isFlowPanel(parent) || h < 0) continue;
        const QString name = w->objectName();
        bool take = false;
        if (isPlainPanel(w)) {
            switch (pass) {
            case Pass::Form:
                take = !name.contains(QLatin1String("Panel_ED")) && !name.contains(QLatin1String("Panel_LINE")) &&
                       !parent->objectName().contains(QLatin1String("FlowPanel_header"));
                break;
            case Pass::Dialog: take = !name.contains(QLatin1String("xPanel")); break;
            case Pass::Frame: take = !name.contains(QLatin1String("Panel_ED")); break;
            }
        } else if (isTplButton(w)) {
            take = true;
        } else if (qobject_cast<QComboBox*>(w)) {
            take = pass != Pass::Dialog;
        }
        if (take) w->setFixedHeight(h);
    }
}
}  // namespace

void ZoomFormLayout(QWidget* form, QWidget* refEdit) {
    if (!form) return;
    if (ZoomRate > 100) form->setWindowState(form->windowState() | Qt::WindowMaximized);
    layoutPass(form, refEdit, Pass::Form);
}

void ZoomDialog(QWidget* form, QWidget* refEdit) {
    if (!form) return;
    ZoomFormSize(form);
    layoutPass(form, refEdit, Pass::Dialog);
}

void ZoomFrameLayout(QWidget* frame, QWidget* refEdit) {
    if (!frame) return;
    layoutPass(frame, refEdit, Pass::Frame);
}

void GridColumnZoom(TStringGrid* grid, int col, double factor, ZoomFraction fraction) {
    if (col < 0 || col >= grid->ColCount()) return;
    const double w = grid->ColWidths(col) * factor;
    grid->SetColWidths(col, int(fraction == ZoomFraction::Round ? std::lround(w) : std::floor(w)));
}

void InstallGridColumnZoom(TStringGrid* grid, ZoomFraction fraction) {
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in its viewport's coordinates.
    QObject::connect(grid, &QWidget::customContextMenuRequested, grid, [grid, fraction](const QPoint& pos) {
        const int col = grid->ColAt(pos);
        if (col < 0) return;
        QMenu menu(grid);
        const std::pair<const char*, double> items[3] = {{"拡張（×1.5）", 1.5}, {"拡張（×2）", 2.0}, {"縮小（×0.5）", 0.5}};
        for (const auto& [text, factor] : items) {
            const double f = factor;
            menu.addAction(QString::fromUtf8(text), grid, [grid, col, f, fraction] { GridColumnZoom(grid, col, f, fraction); });
        }
        menu.exec(grid->viewport()->mapToGlobal(pos));
    });
}

}  // namespace dovra
