#include "platform/ui/StringGrid.h"

#include "platform/TextUnits.h"
#include "platform/ui/Colors.h"
#include "platform/ui/WholeCharLimit.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QPaintEvent>
#include <QStyle>
#include <QValidator>
#include <QWheelEvent>

#include <algorithm>
#include <iterator>

namespace dovra {

// ---- model ----------------------------------------------------------------------

TStringGridModel::TStringGridModel(TStringGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int TStringGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return std::max(0, grid_->RowCount() - grid_->fixedRows_);
}

int TStringGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_->cols_; }

QVariant TStringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return grid_->Cells(index.column(), index.row() + grid_->fixedRows_);
    return {};
}

bool TStringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int row = index.row() + grid_->fixedRows_;
    grid_->SetCells(index.column(), row, value.toString());
    emit grid_->cellEdited(index.column(), row);
    return true;
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && grid_->fixedRows_ > 0)
        return grid_->Cells(section, 0);
    return {};
}

Qt::ItemFlags TStringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_->editable_ && index.column() >= grid_->fixedCols_ && !grid_->readOnlyCols_.contains(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

// ---- delegate -------------------------------------------------------------------

// The editor of a half-width column (see SetColHalfWidth): what is typed is
// turned into half width. In a column of figures it also holds the length
// limit, counting the figures only: neither the separators (",", ".") nor a
// leading minus sign. Figures typed past the limit are dropped where they
// were typed (before the caret), as a limited line drops the rest of what is
// typed or committed by the input method at once. A longer stored text stays
// whole until it is edited down to the limit, as in the other columns.
class HalfWidthCellValidator : public WholeCharValidator {
public:
    HalfWidthCellValidator(int figureLimit, QLineEdit* editor)
        : WholeCharValidator(editor), limit_(figureLimit), accepted_(editor->text()) {
        Refill(editor->text());
    }
    State validateWhole(QString& input, int& pos) const override {
        input = TypedHalfWidth(input);
        if (limit_ > 0) {
            if (Figures(input) <= limit_) allowance_ = limit_;
            bool cut = false;
            for (int i = pos - 1; i >= 0 && Figures(input) > allowance_; --i) {
                if (!Counted(input, i)) continue;
                input.remove(i, 1);
                --pos;
                cut = true;
            }
            if (Figures(input) > allowance_) return Invalid;
            // Only figures past the limit were typed: refused, the editor
            // keeps its text and what can be undone.
            if (cut && input == accepted_) return Invalid;
        }
        accepted_ = input;
        return Acceptable;
    }
    // A text the grid puts into the open editor (not typed): it may be as
    // long as it is.
    void Refill(const QString& text) const {
        allowance_ = std::max(limit_, Figures(TypedHalfWidth(text)));
        accepted_ = text;
    }

private:
    static bool Counted(const QString& t, int i) {
        const QChar c = t[i];
        return c != QLatin1Char(',') && c != QLatin1Char('.') && !(i == 0 && c == QLatin1Char('-'));
    }
    static int Figures(const QString& t) {
        int n = 0;
        for (int i = 0; i < t.size(); ++i) n += Counted(t, i) ? 1 : 0;
        return n;
    }
    int limit_;
    mutable int allowance_ = 0;
    mutable QString accepted_;
};

class TStringGridDelegate : public QStyledItemDelegate {
public:
    explicit TStringGridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int col = index.column();
        const int row = index.row() + grid_->fixedRows_;
        unsigned state = gdNone;
        if (option.state & QStyle::State_Selected) state |= gdSelected;
        if (grid_->currentIndex() == index) state |= gdFocused;
        if (col < grid_->fixedCols_) state |= gdFixed;
        painter->save();
        bool done = false;
        if (grid_->drawHook_) {
            try {
                done = grid_->drawHook_(painter, option.rect, col, row, state);
            } catch (...) {
                done = false;
            }
        }
        painter->restore();
        if (!done) {
            painter->save();
            grid_->DefaultDrawCell(painter, option.rect, col, row, state);
            painter->restore();
        }
    }

    // Called when the editor opens, and again whenever its cell (or a range
    // of cells around it) is told changed while it is open: a page that
    // tidies the cell it enters (a price's decimals) or the row it leaves
    // does so as Tab opens the next editor. Setting the same text again
    // would put the caret after it instead of leaving it selected, and the
    // figures typed next would be added to the old price ("888" and 2 gave
    // 8882), or what was already typed would be lost. The editor is left as
    // it is while its cell holds what it was opened with; a text that did
    // change comes in wholly selected if it was so before.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* le = qobject_cast<QLineEdit*>(editor);
        static constexpr char kFilled[] = "dovraGridFilledText";
        const QVariant filled = le ? le->property(kFilled) : QVariant();
        if (filled.isValid()) {
            const QString text = index.data(Qt::EditRole).toString();
            if (text == filled.toString()) return;
            const bool whole = !le->isModified() || (le->hasSelectedText() && le->selectedText() == le->text());
            if (auto* v = dynamic_cast<const HalfWidthCellValidator*>(le->validator())) v->Refill(text);
            QStyledItemDelegate::setEditorData(editor, index);
            le->setProperty(kFilled, le->text());
            if (whole) le->selectAll();
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
        if (!le) return;
        le->setProperty(kFilled, le->text());
        if (grid_->editorColor_.isValid())
            le->setStyleSheet(QStringLiteral("background: %1;").arg(grid_->editorColor_.name()));
        const int col = index.column();
        const int limit = grid_->ColMaxLength(col);
        const bool figures = !grid_->ColSeparatorsCounted(col);
        if (grid_->ColHalfWidth(col) && !le->validator())
            le->setValidator(new HalfWidthCellValidator(figures ? limit : 0, le));
        if (limit <= 0 || figures) return;
        // A longer stored text stays whole until it is edited down to the limit.
        SetWholeCharMaxLength(le, std::max(limit, int(le->text().size())));
        if (le->maxLength() > limit)
            connect(le, &QLineEdit::textEdited, le, [le, limit](const QString& t) {
                if (t.size() <= limit && le->maxLength() > limit) le->setMaxLength(limit);
            });
    }

protected:
    // Left at the start of the typed text, or Right at its end, ends the
    // editing and moves to the next cell, as the arrow keys do in a grid;
    // inside the text they move the caret. (Typing on after Right Right
    // went on in the same cell: "12.5" and "1800" gave 12.518.)
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            auto* le = qobject_cast<QLineEdit*>(o);
            const bool plain = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            // Ctrl+Enter in the editor presses the cell's "･･･" with what was typed.
            if (le && grid_->PressCellButton(k)) return true;
            // Ctrl+Tab and Ctrl+Shift+Tab leave the grid as they do from the
            // cell itself, with what was typed taken (the view's own filter
            // would move to the next cell).
            if (le && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
                (k->modifiers() & Qt::ControlModifier) && !(k->modifiers() & Qt::AltModifier)) {
                QKeyEvent leave(QEvent::KeyPress, k->key(), k->modifiers());
                emit commitData(le);
                emit closeEditor(le, QAbstractItemDelegate::NoHint);
                QCoreApplication::sendEvent(grid_, &leave);
                return true;
            }
            if (le && plain && !le->hasSelectedText() &&
                ((k->key() == Qt::Key_Left && le->cursorPosition() == 0) ||
                 (k->key() == Qt::Key_Right && le->cursorPosition() == le->text().size()))) {
                QKeyEvent move(QEvent::KeyPress, k->key(), Qt::NoModifier);
                emit commitData(le);
                emit closeEditor(le, QAbstractItemDelegate::NoHint);
                QCoreApplication::sendEvent(grid_, &move);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    TStringGrid* grid_;
};

// ---- title row ----------------------------------------------------------------------

// The title row: a title cell merged over the columns to its right is drawn
// over all of them, each section painting its own part.
class TStringGridHeader : public QHeaderView {
public:
    TStringGridHeader(TStringGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {}
    // The grid gives the title row a fixed height, which is all the table
    // takes of this hint: the titles are not measured for it (QHeaderView
    // measures every title again after each reload of the rows).
    QSize sizeHint() const override {
        if (minimumHeight() == maximumHeight()) return QSize(length(), maximumHeight());
        return QHeaderView::sizeHint();
    }

protected:
    // Without highlighted sections a title looks the same whichever cell is
    // current or selected: a new current row repaints no title.
    void currentChanged(const QModelIndex& current, const QModelIndex& old) override {
        if (highlightSections()) QHeaderView::currentChanged(current, old);
    }
    QRegion visualRegionForSelection(const QItemSelection& selection) const override {
        return highlightSections() ? QHeaderView::visualRegionForSelection(selection) : QRegion();
    }
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
        int first = -1, span = 1;
        for (int c = logical; c >= 0; --c) {
            const int n = grid_->TitleSpan(c);
            if (n > 1 && c + n > logical) {
                first = c;
                span = n;
                break;
            }
        }
        if (first < 0) {
            const QColor own = grid_->ColTitleColor(logical);
            if (!own.isValid()) {
                QHeaderView::paintSection(painter, rect, logical);
                return;
            }
            // A title of its own colour, drawn as the others are, in its own
            // text colour (unless given: white on a dark colour, black on a
            // light one), on as many lines as the title has.
            QString text = model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            painter->save();
            painter->fillRect(rect, own);
            painter->setPen(grid_->ColTitleTextColor(logical));
            painter->setFont(font());
            painter->drawText(rect.adjusted(2, 0, -2, 0),
                              int(defaultAlignment()) | (text.contains(QLatin1Char('\n')) ? 0 : int(Qt::TextSingleLine)),
                              text);
            painter->drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
            painter->restore();
            return;
        }
        const int left = sectionViewportPosition(first);
        int width = 0;
        for (int c = first; c < first + span && c < count(); ++c) width += sectionSize(c);
        const QRect whole(left, rect.top(), width, rect.height());
        painter->save();
        painter->setClipRect(rect);
        painter->fillRect(rect, grid_->TitleColor());
        painter->setPen(Qt::white);
        painter->setFont(font());
        painter->drawText(whole.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          model()->headerData(first, Qt::Horizontal, Qt::DisplayRole).toString());
        painter->drawLine(whole.right(), whole.top(), whole.right(), whole.bottom());
        painter->restore();
    }

private:
    TStringGrid* grid_;
};

// ---- scroll bars ----------------------------------------------------------------------

// A scroll bar that keeps its last picture: a list's reload or a repaint of
// the screen sets the bar to the same range and position again, and drawing
// it anew (the style's gradients over the whole height) costs as much as the
// cells of a screenful. The picture is drawn by the style as before and used
// while nothing it shows has changed; under the mouse or with a button down
// (hover and pressed looks) the bar is drawn as usual.
class TStringGridScrollBar : public QScrollBar {
public:
    TStringGridScrollBar(Qt::Orientation o, QWidget* parent) : QScrollBar(o, parent) {}

protected:
    void paintEvent(QPaintEvent* e) override {
        if (underMouse() || QGuiApplication::mouseButtons() != Qt::NoButton) {
            cache_ = QPixmap();
            QScrollBar::paintEvent(e);
            return;
        }
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        opt.subControls = QStyle::SC_All;
        opt.activeSubControls = QStyle::SC_None;
        const Key key{opt.rect,         opt.minimum,  opt.maximum,       opt.sliderPosition,
                      opt.sliderValue,  opt.singleStep, opt.pageStep,    opt.orientation,
                      opt.upsideDown,   unsigned(opt.state), opt.direction, palette().cacheKey(),
                      style(),          devicePixelRatio()};
        if (cache_.isNull() || !(key == key_)) {
            const qreal dpr = devicePixelRatio();
            QPixmap pm(opt.rect.size() * dpr);
            pm.setDevicePixelRatio(dpr);
            pm.fill(Qt::transparent);
            QPainter pp(&pm);
            // What a painter on the widget starts with.
            pp.setPen(QPen(palette().brush(foregroundRole()), 1));
            pp.setBackground(palette().brush(backgroundRole()));
            pp.setFont(font());
            pp.setLayoutDirection(layoutDirection());
            style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &pp, this);
            pp.end();
            cache_ = pm;
            key_ = key;
        }
        QPainter p(this);
        p.drawPixmap(0, 0, cache_);
    }

private:
    struct Key {
        QRect rect;
        int minimum, maximum, sliderPosition, sliderValue, singleStep, pageStep;
        Qt::Orientation orientation;
        bool upsideDown;
        unsigned state;
        Qt::LayoutDirection direction;
        qint64 palette;
        const QStyle* style;
        qreal dpr;
        bool operator==(const Key&) const = default;
    };
    QPixmap cache_;
    Key key_{};
};

// ---- grid ---------------------------------------------------------------------------

QFont FitTextFont(const QFont& font, const QString& text, int width) {
    const qreal wide = QFontMetricsF(font).horizontalAdvance(text);
    if (wide <= width || width <= 0 || text.isEmpty()) return font;
    const int normal = font.stretch() > 0 ? font.stretch() : int(QFont::Unstretched);
    QFont f = font;
    auto fits = [&text, width](const QFont& g) { return QFontMetricsF(g).horizontalAdvance(text) <= width; };
    // Condensed first (the glyphs keep their height), from the ratio the
    // widths give down to half width; the measured width decides.
    const int lowest = normal / 2;
    for (int s = std::max(lowest, int(normal * width / wide)); s >= lowest; s -= 2) {
        f.setStretch(std::max(1, s));
        if (fits(f)) return f;
    }
    // Still too wide: a smaller font at half width.
    f.setStretch(std::max(1, lowest));
    const bool points = font.pointSizeF() > 0;
    qreal size = points ? font.pointSizeF() : qreal(font.pixelSize());
    while (size > 1 && !fits(f)) {
        size *= 0.9;
        if (points) f.setPointSizeF(size);
        else f.setPixelSize(std::max(1, int(size)));
    }
    return f;
}

QRect TickBoxRect(const QRect& cell) {
    const int side = cell.height() - 4;
    return QRect(cell.left() + 5, cell.top() + 2, side, side);
}

void DrawTickBox(QPainter* p, const QRect& box, bool ticked) {
    p->save();
    p->setPen(Qt::black);
    p->setBrush(Qt::white);
    p->drawRect(box);
    if (ticked) {
        const int in = box.width() >= 12 ? 3 : 2;
        p->setPen(QPen(Qt::black, 2));
        p->drawLine(box.left() + in, box.center().y(), box.center().x() - 1, box.bottom() - in);
        p->drawLine(box.center().x() - 1, box.bottom() - in, box.right() - in, box.top() + in);
    }
    p->restore();
}

void DrawCellText(QPainter* p, const QRect& rect, int flags, const QString& text) {
    if (text.isEmpty()) return;
    flags |= Qt::TextSingleLine;
    if ((flags & Qt::AlignRight) && QFontMetricsF(p->font()).horizontalAdvance(text) > rect.width()) {
        const QFont kept = p->font();
        p->setFont(FitTextFont(kept, text, rect.width()));
        p->drawText(rect, flags, text);
        p->setFont(kept);
        return;
    }
    p->drawText(rect, flags, text);
}

namespace {
bool ownGridLinesDefault = true;
}  // namespace

void TStringGrid::SetOwnGridLines(bool on) { ownGridLinesDefault = on; }

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent) {
    rows_.resize(2);
    colWidths_ = QList<int>(cols_, 64);
    model_ = new TStringGridModel(this);
    setHorizontalHeader(new TStringGridHeader(this));
    // While rows go, come or move, a current cell that moves with them left
    // no cell of its own (currentCellMoved): the shape change is noted before
    // the view and its selection hear of it, and forgotten after them.
    auto reshaping = [this] { reshaping_ = true; };
    auto reshaped = [this] { reshaping_ = false; };
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, reshaping);
    connect(model_, &QAbstractItemModel::rowsAboutToBeInserted, this, reshaping);
    connect(model_, &QAbstractItemModel::rowsAboutToBeMoved, this, reshaping);
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, reshaping);
    connect(model_, &QAbstractItemModel::layoutAboutToBeChanged, this, reshaping);
    setModel(model_);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, reshaped);
    connect(model_, &QAbstractItemModel::rowsInserted, this, reshaped);
    connect(model_, &QAbstractItemModel::rowsMoved, this, reshaped);
    connect(model_, &QAbstractItemModel::modelReset, this, reshaped);
    connect(model_, &QAbstractItemModel::layoutChanged, this, reshaped);
    // resetModel resets the title row itself, when its columns or titles changed.
    ownHeaderReset_ = QObject::disconnect(model_, SIGNAL(modelReset()), horizontalHeader(), SLOT(reset())) ||
                      QObject::disconnect(model_, &QAbstractItemModel::modelReset, horizontalHeader(),
                                          &QHeaderView::reset);
    headerCols_ = cols_;
    headerFixedRows_ = fixedRows_;
    // Titles told to the title row one by one are what it shows.
    connect(model_, &QAbstractItemModel::headerDataChanged, this, [this] {
        headerTitles_ = fixedRows_ > 0 ? rows_[0].texts : QStringList();
    });
    setItemDelegate(new TStringGridDelegate(this));
    setVerticalScrollBar(new TStringGridScrollBar(Qt::Vertical, this));
    // The user scrolling lets go of the row kept in view.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { keptInView_ = QPersistentModelIndex(); });
    setHorizontalScrollBar(new TStringGridScrollBar(Qt::Horizontal, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setShowGrid(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    QHeaderView* h = horizontalHeader();
    h->setSectionsClickable(true);
    h->setHighlightSections(false);
    h->setSortIndicatorShown(false);
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setMinimumSectionSize(0);
    h->setStretchLastSection(false);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    applyHeaderStyle();
    for (int c = 0; c < cols_; ++c) setColumnWidth(c, colWidths_[c]);
    updateGridLineMode();
    updateOpaqueCells();

    connect(h, &QHeaderView::sectionClicked, this, [this](int col) { emit titleClicked(col); });
    connect(h, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (col >= 0 && col < colWidths_.size()) colWidths_[col] = size;
        if (fitting_) return;
        if (col == givingCol_) givingWidth_ = size;
        fitGivingCol();
    });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { emit cellClicked(i.column(), i.row() + fixedRows_); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit cellDoubleClicked(i.column(), i.row() + fixedRows_); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& cur, const QModelIndex& prev) {
        if (cur.isValid() && prev.isValid() && !reshaping_ && prev.row() + fixedRows_ < RowCount())
            emit currentCellMoved(cur.column(), cur.row() + fixedRows_, prev.column(), prev.row() + fixedRows_);
        if (cur.isValid()) emit selectCell(cur.column(), cur.row() + fixedRows_);
        viewport()->update();
    });
}

TStringGrid::~TStringGrid() = default;

void TStringGrid::SetTitleColor(const QColor& c) {
    titleColor_ = c;
    applyHeaderStyle();
}

QColor TStringGrid::TitleColor() const { return titleColor_.isValid() ? titleColor_ : Colors::GridHeader(); }

void TStringGrid::SetColTitleColor(int col, const QColor& c, const QColor& text) {
    if (c.isValid()) colTitleColors_.insert(col, c);
    else colTitleColors_.remove(col);
    if (c.isValid() && text.isValid()) colTitleTextColors_.insert(col, text);
    else colTitleTextColors_.remove(col);
    horizontalHeader()->viewport()->update();
}

QColor TStringGrid::ColTitleTextColor(int col) const {
    const QColor own = ColTitleColor(col);
    if (!own.isValid()) return Qt::white;
    const QColor text = colTitleTextColors_.value(col);
    if (text.isValid()) return text;
    return qGray(own.rgb()) > 160 ? QColor(Qt::black) : QColor(Qt::white);
}

void TStringGrid::SetTitleSpan(int col, int colSpan) {
    if (colSpan > 1) titleSpans_.insert(col, colSpan);
    else titleSpans_.remove(col);
    horizontalHeader()->viewport()->update();
}

void TStringGrid::applyHeaderStyle() {
    const QColor bg = TitleColor();
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: white; border: none;"
                       " border-right: 1px solid white; padding-left: 2px; }")
            .arg(bg.name()));
    horizontalHeader()->setFixedHeight(titleHeight());
    horizontalHeader()->setVisible(fixedRows_ > 0);
}

void TStringGrid::SetTitleLines(int lines) {
    titleLines_ = std::max(1, lines);
    horizontalHeader()->setFixedHeight(titleHeight());
}

int TStringGrid::titleHeight() const {
    return defaultRowHeight_ + (titleLines_ - 1) * horizontalHeader()->fontMetrics().lineSpacing();
}

QString TStringGrid::Cells(int col, int row) const {
    if (!validCell(col, row)) return {};
    const QStringList& t = rows_[size_t(row)].texts;
    return col < t.size() ? t[col] : QString();
}

int TStringGrid::FindRow(int col, const QString& text) const {
    for (int r = fixedRows_; r < RowCount(); ++r)
        if (Cells(col, r) == text) return r;
    return -1;
}

void TStringGrid::SetCells(int col, int row, const QString& text) {
    if (!validCell(col, row)) return;
    QStringList& t = rows_[size_t(row)].texts;
    if (t.size() <= col) t.resize(cols_);
    t[col] = text;
    notifyCell(col, row);
}

void TStringGrid::SetRowCells(int row, const QStringList& cells) { SetRowCells(row, QStringList(cells)); }

void TStringGrid::SetRowCells(int row, QStringList&& cells) {
    if (row < 0 || row >= RowCount()) return;
    QStringList& t = rows_[size_t(row)].texts;
    t = std::move(cells);
    if (t.size() > cols_) t.resize(cols_);
    if (cols_ > 0) {
        notifyCell(0, row);
        notifyCell(cols_ - 1, row);
    }
}

int TStringGrid::Objects(int col, int row) const {
    if (!validCell(col, row)) return 0;
    const QList<int>& o = rows_[size_t(row)].objects;
    return col < o.size() ? o[col] : 0;
}

void TStringGrid::SetObjects(int col, int row, int value) {
    if (!validCell(col, row)) return;
    QList<int>& o = rows_[size_t(row)].objects;
    if (o.size() <= col && value != 0) o.resize(cols_);
    if (col < o.size()) o[col] = value;
    notifyCell(col, row);
}

void TStringGrid::notifyCell(int col, int row) {
    if (updating_) {
        dirty_ = true;
        return;
    }
    if (row < fixedRows_) {
        emit model_->headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    // Changes are gathered and told to the view once, from the event loop,
    // so that filling thousands of cells costs no repaint work per cell.
    const int mr = toModelRow(row);
    if (!notifyPending_) {
        notifyPending_ = true;
        pendTop_ = pendBottom_ = mr;
        pendLeft_ = pendRight_ = col;
        QMetaObject::invokeMethod(this, [this] { flushNotify(); }, Qt::QueuedConnection);
    } else {
        pendTop_ = std::min(pendTop_, mr);
        pendBottom_ = std::max(pendBottom_, mr);
        pendLeft_ = std::min(pendLeft_, col);
        pendRight_ = std::max(pendRight_, col);
    }
}

void TStringGrid::flushNotify() {
    if (!notifyPending_) return;
    notifyPending_ = false;
    const int rows = model_->rowCount();
    if (rows == 0 || pendTop_ >= rows) return;
    const int bottom = std::min(pendBottom_, rows - 1);
    const int right = std::min(pendRight_, cols_ - 1);
    emit model_->dataChanged(model_->index(pendTop_, pendLeft_), model_->index(bottom, right));
}

void TStringGrid::resetModel() {
    notifyPending_ = false;
    QTableView::clearSpans();
    const int keepRow = Row();
    const int keepCol = Col();
    model_->beginResetModel();
    model_->endResetModel();
    // The title row is reset only when what it shows changed: a reload of
    // the rows leaves it as it is (no new layout and paint of the titles).
    if (ownHeaderReset_) {
        QStringList titles;
        if (fixedRows_ > 0) titles = rows_[0].texts;
        if (cols_ != headerCols_ || fixedRows_ != headerFixedRows_ || titles != headerTitles_) {
            headerCols_ = cols_;
            headerFixedRows_ = fixedRows_;
            headerTitles_ = titles;
            horizontalHeader()->reset();
        }
    }
    for (int c = 0; c < cols_; ++c) {
        setColumnWidth(c, colWidths_.value(c, 64));
        setColumnHidden(c, colWidths_.value(c, 64) == 0);
    }
    if (keepRow >= fixedRows_ && keepRow < RowCount() && keepCol >= 0 && keepCol < cols_) {
        SetRow(keepRow);
    }
    applySpans();
    dirty_ = false;
}

void TStringGrid::SetRowCount(int n) {
    n = std::max(n, fixedRows_);
    const int old = RowCount();
    if (n == old) return;
    dropSpansAndStyles();
    if (updating_) {
        if (n < old) retireRowsFrom(n);
        else rows_.resize(n);
        dirty_ = true;
        return;
    }
    if (n > old) {
        model_->beginInsertRows({}, toModelRow(old), toModelRow(n) - 1);
        rows_.resize(n);
        model_->endInsertRows();
    } else {
        model_->beginRemoveRows({}, toModelRow(n), toModelRow(old) - 1);
        retireRowsFrom(n);
        model_->endRemoveRows();
    }
}

void TStringGrid::retireRowsFrom(int n) {
    const size_t keep = size_t(n);
    if (rows_.size() - keep < 1000) {
        rows_.resize(keep);
        return;
    }
    std::vector<RowCells> kept;
    kept.reserve(std::max<size_t>(keep, 16));
    std::move(rows_.begin(), rows_.begin() + std::ptrdiff_t(keep), std::back_inserter(kept));
    retired_.push_back(std::move(rows_));
    rows_ = std::move(kept);
    if (!releasePending_) {
        releasePending_ = true;
        QMetaObject::invokeMethod(this, [this] {
            releasePending_ = false;
            retired_.clear();
        }, Qt::QueuedConnection);
    }
}

void TStringGrid::SetColCount(int n) {
    n = std::max(n, 1);
    if (n == cols_) return;
    cols_ = n;
    for (RowCells& r : rows_) {
        if (r.texts.size() > n) r.texts.resize(n);
        if (r.objects.size() > n) r.objects.resize(n);
    }
    colWidths_.resize(n, 64);
    if (updating_) {
        dirty_ = true;
        return;
    }
    resetModel();
}

void TStringGrid::SetFixedRows(int n) {
    n = std::clamp(n, 0, 1);
    if (n == fixedRows_) return;
    fixedRows_ = n;
    if (RowCount() < n) rows_.resize(n);
    applyHeaderStyle();
    resetModel();
}

void TStringGrid::SetFixedCols(int n) {
    fixedCols_ = std::max(0, n);
    viewport()->update();
}

int TStringGrid::ColWidths(int col) const { return colWidths_.value(col, 0); }

void TStringGrid::SetColWidths(int col, int width) {
    if (col < 0 || col >= cols_) return;
    const int given = std::max(0, width);
    colWidths_[col] = given;
    setColumnWidth(col, given);
    setColumnHidden(col, given == 0);
    if (col == givingCol_) givingWidth_ = given;
    fitGivingCol();
}

void TStringGrid::SetGivingCol(int col, int minWidth) {
    givingCol_ = col >= 0 && col < cols_ ? col : -1;
    givingMin_ = std::max(0, minWidth);
    if (givingCol_ >= 0) givingWidth_ = colWidths_.value(givingCol_, 0);
    fitGivingCol();
}

void TStringGrid::fitGivingCol() {
    if (fitting_ || givingCol_ < 0 || givingCol_ >= cols_ || isColumnHidden(givingCol_)) return;
    int others = 0;
    for (int c = 0; c < cols_; ++c)
        if (c != givingCol_ && !isColumnHidden(c)) others += columnWidth(c);
    const int room = viewport()->width() - others;
    const int w = std::clamp(room, std::min(givingMin_, givingWidth_), givingWidth_);
    if (w == columnWidth(givingCol_)) return;
    fitting_ = true;
    setColumnWidth(givingCol_, w);
    fitting_ = false;
}

void TStringGrid::SetDefaultRowHeight(int h) {
    defaultRowHeight_ = std::max(1, h);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    horizontalHeader()->setFixedHeight(titleHeight());
}

int TStringGrid::Row() const {
    const QModelIndex i = currentIndex();
    if (i.isValid()) return i.row() + fixedRows_;
    return fixedRows_;
}

void TStringGrid::SetRow(int row) {
    if (row < fixedRows_ || row >= RowCount()) return;
    int col = currentIndex().isValid() ? currentIndex().column() : std::min(fixedCols_, cols_ - 1);
    // Never a hidden column (an ID of width 0): the arrow keys do not move
    // out of one, so the list would not answer Down after a reload.
    if (col >= 0 && isColumnHidden(col))
        if (const int shown = ShownColumnFrom(col); shown >= col) col = shown;
    const QModelIndex i = model_->index(toModelRow(row), std::max(0, col));
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (rowSelect_) flags |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(i, flags);
    ScrollRowIntoView(row);
}

int TStringGrid::ShownColumnFrom(int col) const {
    for (int c = std::max(col, fixedCols_); c < cols_; ++c)
        if (!isColumnHidden(c)) return c;
    for (int c = 0; c < cols_; ++c)
        if (!isColumnHidden(c)) return c;
    return -1;
}

void TStringGrid::ScrollRowIntoView(int row) {
    if (row < fixedRows_ || row >= RowCount()) return;
    keptInView_ = QPersistentModelIndex(model_->index(toModelRow(row), 0));
    scrollIntoView(row);
}

bool TStringGrid::viewportEvent(QEvent* e) {
    const bool done = QTableView::viewportEvent(e);
    if (e->type() == QEvent::Resize) fitGivingCol();
    if (e->type() == QEvent::Resize && keptInView_.isValid()) {
        const QModelIndex cur = currentIndex();
        if (cur.isValid() && cur.row() == keptInView_.row()) scrollIntoView(cur.row() + fixedRows_, false);
        else keptInView_ = QPersistentModelIndex();
    }
    return done;
}

void TStringGrid::scrollIntoView(int row, bool sideways) {
    if (row < fixedRows_ || row >= RowCount()) return;
    // A hidden column (width 0, e.g. an ID) cannot be scrolled to: take the
    // current column when it is shown, else the first shown one.
    int col = currentIndex().isValid() ? currentIndex().column() : -1;
    if (col < 0 || isColumnHidden(col)) {
        col = -1;
        for (int c = 0; c < cols_; ++c)
            if (!isColumnHidden(c)) { col = c; break; }
    }
    if (col < 0) return;
    // Where the cell already is in view, nothing scrolls: scrollTo would only
    // redraw the cell, and finding its rectangle for that lays out the grid
    // there and then (header size hints), which a reload has just made due.
    // The same test as scrollTo's, on the same header positions (the
    // vertical by rows, the horizontal by pixels); the cell is still redrawn.
    const int mrow = toModelRow(row);
    if (spans_.isEmpty() && verticalScrollMode() == ScrollPerItem && horizontalScrollMode() == ScrollPerPixel &&
        !isRowHidden(mrow)) {
        const QHeaderView* vh = verticalHeader();
        const QHeaderView* hh = horizontalHeader();
        const int y = vh->sectionPosition(mrow) - vh->offset(), h = vh->sectionSize(mrow);
        const int x = hh->sectionPosition(col) - hh->offset(), w = hh->sectionSize(col);
        const int vw = viewport()->width(), vhgt = viewport()->height();
        const bool seenAcross = !sideways || (x >= 0 && w <= vw && x + w <= vw);
        if (y >= 0 && h <= vhgt && y + h <= vhgt && seenAcross && !isRightToLeft()) {
            const int line = showGrid() ? 1 : 0;
            viewport()->update(QRect(x, y, w - line, h - line));
            return;
        }
    }
    // Scrolling needs the scroll bars' ranges of the rows the grid holds now.
    executeDelayedItemsLayout();
    if (sideways) {
        scrollTo(model_->index(mrow, col));
        return;
    }
    // Up or down only: what scrollTo does sideways is undone before the view
    // hears of it, so the columns do not move even for a moment.
    QScrollBar* across = horizontalScrollBar();
    const int left = across->value();
    const QSignalBlocker quiet(across);
    scrollTo(model_->index(mrow, col));
    across->setValue(left);
}

int TStringGrid::Col() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : std::min(fixedCols_, cols_ - 1);
}

void TStringGrid::SetCol(int col) {
    if (col < 0 || col >= cols_ || RowCount() <= fixedRows_) return;
    const int row = Row();
    const QModelIndex i = model_->index(toModelRow(row), col);
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (rowSelect_) flags |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(i, flags);
}

int TStringGrid::TopRow() const {
    const int r = rowAt(0);
    return (r < 0 ? 0 : r) + fixedRows_;
}

void TStringGrid::SetTopRow(int row) {
    if (row < fixedRows_) row = fixedRows_;
    verticalScrollBar()->setValue(toModelRow(row));
}

int TStringGrid::VisibleRowCount() const {
    return std::max(0, viewport()->height() / std::max(1, defaultRowHeight_));
}

int TStringGrid::RowAt(const QPoint& pos) const {
    const int r = rowAt(pos.y());
    return r < 0 ? -1 : r + fixedRows_;
}

int TStringGrid::ColAt(const QPoint& pos) const { return columnAt(pos.x()); }

QRect TStringGrid::CellRect(int col, int row) const {
    if (row < fixedRows_) return {};
    return visualRect(model_->index(toModelRow(row), col));
}

void TStringGrid::InsertRows(int index, int count) {
    if (count <= 0 || index < fixedRows_ || index > RowCount()) return;
    dropSpansAndStyles();
    if (!updating_) model_->beginInsertRows({}, toModelRow(index), toModelRow(index) + count - 1);
    rows_.insert(rows_.begin() + index, size_t(count), RowCells{});
    if (!updating_) model_->endInsertRows();
    else dirty_ = true;
}

void TStringGrid::RemoveRows(int index, int count) {
    if (index < fixedRows_ || index >= RowCount()) return;
    count = std::min(count, RowCount() - index);
    if (count <= 0) return;
    dropSpansAndStyles();
    if (!updating_) model_->beginRemoveRows({}, toModelRow(index), toModelRow(index) + count - 1);
    rows_.erase(rows_.begin() + index, rows_.begin() + index + count);
    if (!updating_) model_->endRemoveRows();
    else dirty_ = true;
}

void TStringGrid::MoveRow(int from, int to) {
    if (from == to || from < fixedRows_ || to < fixedRows_ || from >= RowCount() || to >= RowCount()) return;
    const int mf = toModelRow(from), mt = toModelRow(to);
    if (!updating_) model_->beginMoveRows({}, mf, mf, {}, mt > mf ? mt + 1 : mt);
    auto row = std::move(rows_[from]);
    rows_.erase(rows_.begin() + from);
    rows_.insert(rows_.begin() + to, std::move(row));
    if (!updating_) model_->endMoveRows();
    else dirty_ = true;
}

TGridRowData TStringGrid::RowData(int row) const {
    TGridRowData d;
    if (row < 0 || row >= RowCount()) return d;
    const RowCells& r = rows_[size_t(row)];
    d.cells = r.texts;
    d.cells.resize(cols_);
    d.objects = r.objects;
    d.objects.resize(cols_);
    return d;
}

void TStringGrid::SetRowData(int row, const TGridRowData& data) {
    if (row < 0 || row >= RowCount()) return;
    RowCells& r = rows_[size_t(row)];
    r.texts = data.cells;
    r.texts.resize(cols_);
    r.objects = data.objects;
    r.objects.resize(cols_);
    if (updating_) {
        dirty_ = true;
    } else if (row < fixedRows_) {
        emit model_->headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
    } else {
        emit model_->dataChanged(model_->index(toModelRow(row), 0), model_->index(toModelRow(row), cols_ - 1));
    }
}

void TStringGrid::ReorderRows(const std::vector<int>& order) {
    std::vector<RowCells> data;
    data.reserve(order.size());
    for (int r : order) {
        if (r < fixedRows_ || r >= RowCount()) return;
        data.push_back(rows_[r]);
    }
    if (static_cast<int>(data.size()) != RowCount() - fixedRows_) return;
    std::move(data.begin(), data.end(), rows_.begin() + fixedRows_);
    if (updating_) {
        dirty_ = true;
        return;
    }
    emit model_->dataChanged(model_->index(0, 0), model_->index(model_->rowCount() - 1, cols_ - 1));
}

void TStringGrid::ClearRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    rows_[size_t(row)] = RowCells{};
    if (updating_) dirty_ = true;
    else if (row >= fixedRows_)
        emit model_->dataChanged(model_->index(toModelRow(row), 0), model_->index(toModelRow(row), cols_ - 1));
    else emit model_->headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
}

void TStringGrid::BeginUpdate() { ++updating_; }

void TStringGrid::EndUpdate() {
    if (updating_ == 0) return;
    if (--updating_ == 0 && dirty_) resetModel();
}

void TStringGrid::SetRowSelect(bool on) {
    rowSelect_ = on;
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // A list of whole rows is one stop of the tab order: Tab does not walk
    // its cells (hidden ones too), which moved the current row on the way to
    // the buttons beside it.
    if (on) setTabKeyNavigation(false);
}

QColor TStringGrid::DefaultCellBackground(int col, int row, unsigned state) const {
    if (state & gdFixed) return Colors::GridHeader();
    if (state & gdSelected) return Colors::GridSelected();
    const TCellStyle style = CellStyle(col, row);
    return style.bg.isValid() ? style.bg : (row % 2 == 1) ? Colors::GridStripe() : QColor(Qt::white);
}

void TStringGrid::DefaultDrawCell(QPainter* p, const QRect& rect, int col, int row, unsigned state) const {
    QColor fg = FontColor();
    const TCellStyle style = CellStyle(col, row);
    if (state & gdFixed) fg = Qt::white;
    else if (!(state & gdSelected) && style.fg.isValid()) fg = style.fg;
    p->fillRect(rect, DefaultCellBackground(col, row, state));
    p->setPen(fg);
    QFont f = font();
    if (style.bold) f.setBold(true);
    p->setFont(f);
    const QString text = Cells(col, row);
    const Qt::Alignment align = (state & gdFixed) ? Qt::AlignLeft : ColAlignment(col);
    DrawCellText(p, rect.adjusted(2, 0, -2, 0), int(align) | Qt::AlignVCenter, text);
}

void TStringGrid::SetCellSpan(int col, int row, int colSpan) {
    if (!validCell(col, row) || row < fixedRows_) return;
    colSpan = std::clamp(colSpan, 1, cols_ - col);
    const QPair<int, int> key(col, row);
    if (colSpan == 1) {
        if (spans_.remove(key) == 0) return;
        QTableView::setSpan(toModelRow(row), col, 1, 1);
        updateGridLineMode();
        return;
    }
    spans_.insert(key, colSpan);
    updateGridLineMode();
    if (!updating_) QTableView::setSpan(toModelRow(row), col, 1, colSpan);
}

int TStringGrid::CellSpan(int col, int row) const { return spans_.value(QPair<int, int>(col, row), 1); }

void TStringGrid::SetColReadOnly(int col, bool readOnly) {
    readOnlyCols_.removeAll(col);
    if (readOnly) readOnlyCols_.append(col);
}

QModelIndex TStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // A current cell left in a hidden column (the grid reached by Tab before
    // a row was made current there): the keys move from the first shown
    // column of its row, as they do not move out of a hidden one.
    if (const QModelIndex at = currentIndex(); at.isValid() && isColumnHidden(at.column()))
        if (const int shown = ShownColumnFrom(at.column()); shown >= 0)
            selectionModel()->setCurrentIndex(model_->index(at.row(), shown), QItemSelectionModel::NoUpdate);
    const QModelIndex cur = currentIndex();
    const int rows = model_->rowCount();
    if (tabMovesDown_ && cur.isValid() && rows > 0 && (action == MoveNext || action == MovePrevious)) {
        const int row = action == MoveNext ? (cur.row() + 1) % rows : (cur.row() + rows - 1) % rows;
        return model_->index(row, cur.column());
    }
    if (!tabCols_.isEmpty() && cur.isValid() && rows > 0 && (action == MoveNext || action == MovePrevious)) {
        QList<int> stops;
        for (int c : tabCols_)
            if (c >= 0 && c < cols_ && !isColumnHidden(c) && !stops.contains(c)) stops << c;
        std::sort(stops.begin(), stops.end());
        if (!stops.isEmpty()) {
            const int row = cur.row(), col = cur.column();
            if (action == MoveNext) {
                const auto it = std::upper_bound(stops.begin(), stops.end(), col);
                if (it != stops.end()) return model_->index(row, *it);
                return row + 1 < rows ? model_->index(row + 1, stops.first()) : QModelIndex();
            }
            const auto it = std::lower_bound(stops.begin(), stops.end(), col);
            if (it != stops.begin()) return model_->index(row, *(it - 1));
            return row > 0 ? model_->index(row - 1, stops.last()) : QModelIndex();
        }
    }
    return QTableView::moveCursor(action, modifiers);
}

void TStringGrid::keyboardSearch(const QString& search) {
    if (!rowSelect_) return;
    QTableView::keyboardSearch(search);
}

void TStringGrid::SetColMaxLength(int col, int maxLength, Separators separators) {
    if (maxLength > 0) maxLengths_.insert(col, maxLength);
    else maxLengths_.remove(col);
    figureCols_.removeAll(col);
    if (maxLength > 0 && separators == Separators::NotCounted) figureCols_.append(col);
}

void TStringGrid::SetColHalfWidth(int col, bool on) {
    halfWidthCols_.removeAll(col);
    if (on) halfWidthCols_.append(col);
}

void TStringGrid::ClearSpans() {
    spans_.clear();
    QTableView::clearSpans();
    updateGridLineMode();
}

void TStringGrid::updateGridLineMode() {
    const bool own = ownGridLinesDefault && spans_.isEmpty();
    if (own == ownGridLines_ && gridStyle() == (own ? Qt::NoPen : Qt::SolidLine)) return;
    ownGridLines_ = own;
    // With no pen QTableView still leaves the lines' pixels out of its cells
    // (the cells keep their size) but draws nothing there.
    setGridStyle(own ? Qt::NoPen : Qt::SolidLine);
}

void TStringGrid::SetDrawCellHook(DrawCellHook hook, bool fillsCells) {
    drawHook_ = std::move(hook);
    hookFillsCells_ = fillsCells;
    updateOpaqueCells();
    viewport()->update();
}

void TStringGrid::updateOpaqueCells() {
    const bool on = !drawHook_ || hookFillsCells_;
    if (on == opaqueCells_ && viewport()->testAttribute(Qt::WA_OpaquePaintEvent) == on) return;
    opaqueCells_ = on;
    viewport()->setAutoFillBackground(!on);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, on);
}

// The viewport's background where no cell is: right of the last column and
// below the last row (the cells cover the rest, their lines included).
void TStringGrid::fillOutsideCells(const QRegion& region) {
    QWidget* vp = viewport();
    QRegion rest = region;
    const QHeaderView* hh = horizontalHeader();
    const QHeaderView* vh = verticalHeader();
    if (!isRightToLeft() && itemDelegate() && hh->count() > 0 && vh->count() > 0) {
        const int w = hh->length() - hh->offset(), h = vh->length() - vh->offset();
        if (w > 0 && h > 0) rest -= QRect(0, 0, w, h);
    }
    if (rest.isEmpty()) return;
    const QBrush bg = vp->palette().brush(vp->backgroundRole());
    QPainter p(vp);
    for (const QRect& r : rest) p.fillRect(r, bg);
}

void TStringGrid::paintEvent(QPaintEvent* e) {
    if (opaqueCells_) fillOutsideCells(e->region());
    QTableView::paintEvent(e);
    if (ownGridLines_ && showGrid()) drawGridLines(e->region());
    drawRowFocus();
}

// A grid of whole rows that has the focus frames its current row with a
// dotted line, as such a grid does on the desktop: the row's colours alone
// look the same whether the focus is in the grid or elsewhere.
void TStringGrid::drawRowFocus() {
    if (!rowSelect_ || !hasFocus()) return;
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    const int y = rowViewportPosition(current.row());
    const int h = rowHeight(current.row());
    QHeaderView* hh = horizontalHeader();
    const int right = std::min(viewport()->width(), hh->length() - hh->offset()) - 1;
    if (y < 0 || h < 3 || right < 2) return;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(0, y), QPoint(right - 1, y + h - 3)));
}

void TStringGrid::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    if (rowSelect_) viewport()->update();
}

void TStringGrid::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    if (rowSelect_) viewport()->update();
}

// The lines QTableView draws (the bottom line of every row in view across
// the painted area, the right line of every shown column down it), as
// filled rectangles: a line drawn with a pen is set pixel by pixel.
void TStringGrid::drawGridLines(const QRegion& region) {
    QHeaderView* hh = horizontalHeader();
    QHeaderView* vh = verticalHeader();
    if (hh->count() == 0 || vh->count() == 0) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color = QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool leftTop = style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    const bool rtl = isRightToLeft();
    const int x = hh->length() - hh->offset() - (rtl ? 0 : 1);
    const int y = vh->length() - vh->offset() - 1;
    QPainter painter(viewport());
    for (QRect area : region) {
        area.setBottom(std::min(area.bottom(), y));
        if (rtl) area.setLeft(std::max(area.left(), viewport()->width() - x));
        else area.setRight(std::min(area.right(), x));
        if (!area.isValid()) continue;
        int left = hh->visualIndexAt(area.left());
        int right = hh->visualIndexAt(area.right());
        if (rtl) std::swap(left, right);
        if (left == -1) left = 0;
        if (right == -1) right = hh->count() - 1;
        int bottom = vh->visualIndexAt(area.bottom());
        if (bottom == -1) bottom = vh->count() - 1;
        const int top = vh->visualIndexAt(area.top());
        if (top == -1 || top > bottom) continue;
        while (bottom > top && vh->isSectionHidden(vh->logicalIndex(bottom))) --bottom;
        for (int v = top; v <= bottom; ++v) {
            const int row = vh->logicalIndex(v);
            if (vh->isSectionHidden(row)) continue;
            const int ly = rowViewportPosition(row) + rowHeight(row) - 1;
            painter.fillRect(QRect(QPoint(area.left(), ly), QPoint(area.right(), ly)), color);
        }
        for (int h = left; h <= right; ++h) {
            const int col = hh->logicalIndex(h);
            if (hh->isSectionHidden(col)) continue;
            int lx = columnViewportPosition(col);
            if (!rtl) lx += columnWidth(col) - 1;
            painter.fillRect(QRect(QPoint(lx, area.top()), QPoint(lx, area.bottom())), color);
        }
        if (leftTop && hh->isHidden()) {
            const int ly = rowViewportPosition(vh->logicalIndex(top));
            painter.fillRect(QRect(QPoint(area.left(), ly), QPoint(area.right(), ly)), color);
        }
        if (leftTop && vh->isHidden()) {
            const int lx = columnViewportPosition(hh->logicalIndex(left));
            painter.fillRect(QRect(QPoint(lx, area.top()), QPoint(lx, area.bottom())), color);
        }
    }
}

void TStringGrid::SetCellStyle(int col, int row, const TCellStyle& style) {
    if (!validCell(col, row)) return;
    styles_.insert(QPair<int, int>(col, row), style);
    viewport()->update();
}

TCellStyle TStringGrid::CellStyle(int col, int row) const { return styles_.value(QPair<int, int>(col, row)); }

void TStringGrid::ClearCellStyles() {
    styles_.clear();
    viewport()->update();
}

void TStringGrid::applySpans() {
    for (auto it = spans_.cbegin(); it != spans_.cend(); ++it)
        if (validCell(it.key().first, it.key().second))
            QTableView::setSpan(toModelRow(it.key().second), it.key().first, 1, it.value());
}

void TStringGrid::dropSpansAndStyles() {
    if (!spans_.isEmpty()) ClearSpans();
    styles_.clear();
}

void TStringGrid::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space) spaceReleasedAt_ = e->timestamp();
    QTableView::keyReleaseEvent(e);
}

// BackSpace on a cell that can be typed into empties it, as typing a
// character replaces it: the editor opens with the text selected and takes
// the key. Pasting (Ctrl+V, Shift+Insert) there puts the clipboard's text in
// place of the cell's the same way, through the editor's own limits (the
// column's length, its figures, half width); the view alone drops the key
// (it opens editors only for unmodified keys), and the paste was lost
// until a character had been typed or Tab had opened the editor. The view
// sends the key on to the editor through the application, so a spreadsheet's
// cell comes in as one line there too (platform/ui/OneLinePaste.h).
void TStringGrid::keyPressEvent(QKeyEvent* e) {
    // Ctrl+Tab and Ctrl+Shift+Tab leave a grid whose Tab moves between cells,
    // its current row kept, for the buttons that act on that row.
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && (e->modifiers() & Qt::ControlModifier) &&
        !(e->modifiers() & Qt::AltModifier)) {
        const bool forward = e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier);
        if (forward) {
            for (const QPointer<QWidget>& b : rowButtons_) {
                if (b && b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus)) {
                    b->setFocus(Qt::TabFocusReason);
                    return;
                }
            }
        }
        QWidget::focusNextPrevChild(forward);
        return;
    }
    if (PressCellButton(e)) return;
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (e->key() == Qt::Key_Space && plain && spaceTick_ && state() != EditingState) {
        const int row = Row();
        if (row >= fixedRows_ && row < RowCount()) {
            const bool held = e->isAutoRepeat() || (spaceReleasedAt_ != 0 && e->timestamp() == spaceReleasedAt_);
            if (!held) spaceTicked_ = spaceTick_(Col(), row);
            if (spaceTicked_) return;
        }
    }
    if (e->key() == Qt::Key_Backspace && plain && state() != EditingState && currentIndex().isValid() &&
        edit(currentIndex(), AnyKeyPressed, e))
        return;
    if (e->matches(QKeySequence::Paste) && state() != EditingState && currentIndex().isValid() &&
        edit(currentIndex(), AnyKeyPressed, e))
        return;
    QTableView::keyPressEvent(e);
}

// What the input method types on a cell that can be typed into opens the
// cell's editor and lands there, as a typed key does (the view itself opens
// the editor but drops the text that opened it: the first date or amount
// typed with the input method on was lost).
void TStringGrid::inputMethodEvent(QInputMethodEvent* e) {
    const bool typing = !e->commitString().isEmpty() || !e->preeditString().isEmpty();
    if (typing && state() != EditingState && currentIndex().isValid() &&
        edit(currentIndex(), AnyKeyPressed, nullptr)) {
        if (QWidget* editor = indexWidget(currentIndex())) {
            QCoreApplication::sendEvent(editor->focusProxy() ? editor->focusProxy() : editor, e);
            return;
        }
    }
    QTableView::inputMethodEvent(e);
}

void TStringGrid::wheelEvent(QWheelEvent* e) {
    keptInView_ = QPersistentModelIndex();
    if (!wheelOneLine_) {
        QTableView::wheelEvent(e);
        return;
    }
    wheelAccum_ += e->angleDelta().y();
    const int notches = wheelAccum_ / 120;
    wheelAccum_ -= notches * 120;
    if (notches != 0) verticalScrollBar()->setValue(verticalScrollBar()->value() - notches);
    e->accept();
}

void TStringGrid::SetCellButton(QAbstractButton* button, CellButtonKey key) {
    cellButton_ = button;
    cellButtonKey_ = key == CellButtonKey::Grid;
    if (!cellButtonFocus_)
        cellButtonFocus_ = connect(qApp, &QApplication::focusChanged, this,
                                   [this](QWidget*, QWidget* now) { cellButtonFocusMoved(now); });
}

void TStringGrid::cellButtonFocusMoved(QWidget* now) {
    if (!cellButton_ || cellButton_->isHidden()) return;
    // No focus in the program (another application is active) or the focus
    // in another window (the picker or dialog the button opened, a menu):
    // the button is there again when the focus comes back.
    if (!now || now->window() != window()) return;
    if (now == this || isAncestorOf(now) || now == cellButton_) return;
    cellButton_->hide();
    // The cell's text is drawn clear of a shown button: the whole cell again.
    viewport()->update();
}

namespace {

// Ctrl+Shift+Tab on a row button: back to the grid, its current cell kept.
class RowButtonKeys : public QObject {
public:
    explicit RowButtonKeys(TStringGrid* grid) : QObject(grid), grid_(grid) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const bool back = k->key() == Qt::Key_Backtab ||
                          (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier));
        if (!back || !(k->modifiers() & Qt::ControlModifier) || (k->modifiers() & Qt::AltModifier)) return false;
        if (!grid_->isVisible() || !grid_->isEnabled()) return false;
        grid_->setFocus(Qt::BacktabFocusReason);
        return true;
    }

private:
    TStringGrid* grid_;
};

}  // namespace

void TStringGrid::SetRowButtons(const QList<QWidget*>& buttons) {
    if (!rowButtonKeys_) rowButtonKeys_ = new RowButtonKeys(this);
    for (const QPointer<QWidget>& b : rowButtons_)
        if (b) b->removeEventFilter(rowButtonKeys_);
    rowButtons_.clear();
    for (QWidget* b : buttons) {
        if (!b) continue;
        rowButtons_ << b;
        b->installEventFilter(rowButtonKeys_);
    }
}
QAbstractButton* TStringGrid::CellButton() const { return cellButton_.data(); }

bool TStringGrid::PressCellButton(const QKeyEvent* key) {
    if (!cellButton_ || !cellButtonKey_ || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    if (!cellButton_->isVisible() || !cellButton_->isEnabled()) return false;
    CommitEditor();
    // The editor is gone once it is committed: the grid keeps the keys.
    setFocus(Qt::OtherFocusReason);
    cellButton_->click();
    return true;
}

bool TStringGrid::CommitEditor() {
    if (state() != QAbstractItemView::EditingState) return false;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

namespace {

class GridEnterKey : public QObject {
public:
    GridEnterKey(TStringGrid* grid, std::function<void(int row)> act) : QObject(grid), grid_(grid), act_(std::move(act)) {
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != grid_ || e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
            (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!k->isAutoRepeat()) act_(grid_->Row());
        return true;
    }

private:
    TStringGrid* grid_;
    std::function<void(int row)> act_;
};

}  // namespace

void OnGridEnter(TStringGrid* grid, std::function<void(int row)> act) { new GridEnterKey(grid, std::move(act)); }

}  // namespace dovra
