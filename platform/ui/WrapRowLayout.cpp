#include "platform/ui/WrapRowLayout.h"

#include <QCheckBox>
#include <QPainter>
#include <QSpacerItem>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace dovra {

namespace {
constexpr char kWrapBefore[] = "dovraWrapBefore";
constexpr char kLineEnd[] = "dovraLineEnd";

bool AtLineEnd(const QLayoutItem* item) {
    const QWidget* w = item->widget();
    return w && w->property(kLineEnd).toBool();
}

// Item widths laid at their size hints within their own limits (none for an
// item laid at its line's end: it takes only the room left there).
int ItemWidth(const QLayoutItem* item) {
    if (AtLineEnd(item)) return 0;
    const int hint = item->sizeHint().width();
    return std::clamp(hint, item->minimumSize().width(), std::max(item->minimumSize().width(),
                                                                  item->maximumSize().width()));
}
}  // namespace

TWrapRowLayout::TWrapRowLayout(QWidget* parent) : QLayout(parent) {}

TWrapRowLayout::~TWrapRowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void TWrapRowLayout::MarkWrapBefore(QWidget* w, bool on) { w->setProperty(kWrapBefore, on); }

void TWrapRowLayout::MarkLineEnd(QWidget* w, bool on) { w->setProperty(kLineEnd, on); }

void TWrapRowLayout::insertWidget(int index, QWidget* w) {
    addChildWidget(w);
    index = std::clamp(index < 0 ? int(items_.size()) : index, 0, int(items_.size()));
    items_.insert(index, new QWidgetItem(w));
    spacers_.insert(index, false);
    invalidate();
}

void TWrapRowLayout::insertSpacing(int index, int size) {
    index = std::clamp(index < 0 ? int(items_.size()) : index, 0, int(items_.size()));
    items_.insert(index, new QSpacerItem(size, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    spacers_.insert(index, true);
    invalidate();
}

void TWrapRowLayout::addStretch(int) {
    items_.append(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    spacers_.append(false);
    invalidate();
}

void TWrapRowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    spacers_.append(false);
    invalidate();
}

QLayoutItem* TWrapRowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* TWrapRowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    spacers_.removeAt(index);
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

int TWrapRowLayout::count() const { return int(items_.size()); }

Qt::Orientations TWrapRowLayout::expandingDirections() const { return {}; }

bool TWrapRowLayout::hasHeightForWidth() const { return true; }

int TWrapRowLayout::heightForWidth(int width) const { return doLayout(QRect(0, 0, width, 0), false); }

int TWrapRowLayout::spacingValue() const {
    const int s = spacing();
    if (s >= 0) return s;
    const QWidget* w = parentWidget();
    const int styled = w ? w->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, w) : -1;
    return styled >= 0 ? styled : 6;
}

bool TWrapRowLayout::breaksBefore(int index) const {
    if (spacers_.at(index)) return true;
    const QWidget* w = items_.at(index)->widget();
    if (!w) return false;
    return qobject_cast<const QCheckBox*>(w) != nullptr || w->property(kWrapBefore).toBool();
}

int TWrapRowLayout::lineHeight() const {
    int h = 0;
    for (QLayoutItem* item : items_)
        if (!item->isEmpty() && !item->spacerItem()) h = std::max(h, item->sizeHint().height());
    return h;
}

QSize TWrapRowLayout::sizeHint() const {
    const QMargins m = contentsMargins();
    int w = 0;
    int shown = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty() && !item->spacerItem()) continue;
        const int iw = ItemWidth(item);
        if (iw == 0) continue;
        w += iw + (shown++ ? spacingValue() : 0);
    }
    return QSize(w + m.left() + m.right(), lineHeight() + m.top() + m.bottom());
}

QSize TWrapRowLayout::minimumSize() const {
    // The widest group: the row can go no narrower without cutting one.
    const QMargins m = contentsMargins();
    int widest = 0;
    int group = 0;
    int inGroup = 0;
    for (int i = 0; i < items_.size(); ++i) {
        QLayoutItem* item = items_.at(i);
        if (breaksBefore(i)) {
            widest = std::max(widest, group);
            group = 0;
            inGroup = 0;
            if (spacers_.at(i)) continue;  // a gap at a line's start takes no room
        }
        if (item->isEmpty() && !item->spacerItem()) continue;
        const int iw = ItemWidth(item);
        if (iw == 0) continue;
        group += iw + (inGroup++ ? spacingValue() : 0);
    }
    widest = std::max(widest, group);
    return QSize(widest + m.left() + m.right(), lineHeight() + m.top() + m.bottom());
}

int TWrapRowLayout::lineCount(int width) const {
    int lines = 1;
    doLayout(QRect(0, 0, width, 0), false, &lines);
    return lines;
}

void TWrapRowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

void TWrapRowLayout::invalidate() { QLayout::invalidate(); }

void TWrapRowLayout::setFirstLineReserve(int px) {
    if (reserve_ == std::max(0, px)) return;
    reserve_ = std::max(0, px);
    invalidate();
}

int TWrapRowLayout::doLayout(const QRect& rect, bool place, int* lines) const {
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    const int space = spacingValue();
    const int lineH = lineHeight();
    // A line may run into the right margin before it breaks: a row that fits
    // but for its margin stays one line.
    const int right = area.x() + std::max(0, area.width()) + m.right();

    // Splits the items into groups at their break points and measures each.
    struct Group {
        int first;
        int last;  // one past
        int width;
    };
    QList<Group> groups;
    for (int i = 0; i < items_.size(); ++i) {
        if (i == 0 || breaksBefore(i)) groups.append({i, i + 1, 0});
        else groups.last().last = i + 1;
    }
    auto width = [&](int from, int to) {
        int w = 0;
        int shown = 0;
        for (int i = from; i < to; ++i) {
            QLayoutItem* item = items_.at(i);
            if (item->isEmpty() && !item->spacerItem()) continue;
            const int iw = ItemWidth(item);
            if (iw == 0) continue;
            w += iw + (shown++ ? space : 0);
        }
        return w;
    };

    int x = area.x();
    int y = area.y();
    int n = 1;
    bool lineEmpty = true;
    // The first line ends where its reserved end begins (no margin given).
    auto lineLimit = [&] { return n == 1 && reserve_ > 0 ? area.x() + area.width() - reserve_ : right; };
    // Items laid at the end of the current line, in the room left there.
    QList<QLayoutItem*> atEnd;
    auto placeAtEnd = [&] {
        for (QLayoutItem* item : atEnd) {
            const int from = lineEmpty ? x : x + space;
            const int iw = std::clamp(lineLimit() - from, 0, std::max(0, item->sizeHint().width()));
            const int h = std::min(lineH, item->maximumSize().height());
            if (place) item->setGeometry(QRect(from, y + (lineH - h) / 2, iw, h));
            if (iw > 0) {
                x = from + iw;
                lineEmpty = false;
            }
        }
        atEnd.clear();
    };
    for (const Group& g : groups) {
        int from = g.first;
        const int w = width(from, g.last);
        if (w == 0) {
            for (int i = from; i < g.last; ++i)
                if (AtLineEnd(items_.at(i)) && !items_.at(i)->isEmpty()) atEnd << items_.at(i);
            continue;
        }
        const int limit = lineLimit();
        if (!lineEmpty && x + space + w > limit) {
            placeAtEnd();
            x = area.x();
            y += lineH + space;
            ++n;
            lineEmpty = true;
        }
        // A gap that opens a group is not wanted at the start of a line.
        if (lineEmpty && spacers_.at(from)) ++from;
        for (int i = from; i < g.last; ++i) {
            QLayoutItem* item = items_.at(i);
            if (item->isEmpty() && !item->spacerItem()) continue;
            if (AtLineEnd(item)) {
                atEnd << item;
                continue;
            }
            const int iw = ItemWidth(item);
            if (iw == 0) continue;
            if (!lineEmpty) x += space;
            if (place && !item->spacerItem()) {
                const int h = std::min(lineH, item->maximumSize().height());
                item->setGeometry(QRect(x, y + (lineH - h) / 2, iw, h));
            }
            x += iw;
            lineEmpty = false;
        }
    }
    placeAtEnd();
    if (lines) *lines = n;
    return y + lineH - rect.y() + m.bottom();
}

TLineEndLabel::TLineEndLabel(QWidget* parent) : QLabel(parent) { TWrapRowLayout::MarkLineEnd(this); }

void TLineEndLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&p, r, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
    const QString tip = shown == text() ? QString() : text();
    if (toolTip() != tip) setToolTip(tip);
}

}  // namespace dovra
