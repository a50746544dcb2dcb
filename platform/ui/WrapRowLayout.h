// A row of fields that continues on a further line when the window is too
// narrow for it, instead of laying fixed-width fields over each other.
//
// Items are placed left to right at their size hints, as a QHBoxLayout with
// a trailing stretch places them. A line breaks only before a group's start:
// a check box (the caption that switches a filter on), a spacing put in with
// insertSpacing() (the gap before a group), or a widget marked with
// MarkWrapBefore(). The items between two such points stay on one line, so a
// caption is never parted from its field. A row without break points stays
// one line.
#pragma once

#include <QLabel>
#include <QLayout>
#include <QList>

class QWidget;

namespace dovra {

class TWrapRowLayout : public QLayout {
public:
    explicit TWrapRowLayout(QWidget* parent = nullptr);
    ~TWrapRowLayout() override;

    // Marks `w` as the start of a group: a line may break before it.
    static void MarkWrapBefore(QWidget* w, bool on = true);
    // Marks `w` as laid at the end of the line its group is on, after the
    // other items there, in the room left up to the line's end (at most its
    // size hint): it never makes the row break or move, whatever it shows
    // (a hint that comes and goes). It should shorten what it shows to the
    // width it is given (TLineEndLabel).
    static void MarkLineEnd(QWidget* w, bool on = true);

    void addWidget(QWidget* w) { insertWidget(count(), w); }
    void insertWidget(int index, QWidget* w);
    void insertSpacing(int index, int size);
    void addSpacing(int size) { insertSpacing(count(), size); }
    // The trailing stretch of a row: kept as an item so that "before the
    // stretch" (count() - 1) stays the place where callers add fields; it
    // takes no room.
    void addStretch(int = 0);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

    // Keeps the right end of the first line free (`px` wide, 0 for none) for
    // something laid over it: the fields that would reach into it go on the
    // next line.
    void setFirstLineReserve(int px);
    int firstLineReserve() const { return reserve_; }

    // The height of one line (the tallest item), without the margins.
    int lineHeight() const;
    // How many lines the row takes at `width` (1 when it fits).
    int lineCount(int width) const;

private:
    int doLayout(const QRect& rect, bool place, int* lines = nullptr) const;
    bool breaksBefore(int index) const;
    int spacingValue() const;

    QList<QLayoutItem*> items_;
    QList<bool> spacers_;  // parallel to items_: an insertSpacing() gap
    int reserve_ = 0;
};

// A label laid at its line's end (MarkLineEnd) that shows its text whole
// where there is room and cut short with "…" where there is not (the whole
// text then in its tool tip).
class TLineEndLabel : public QLabel {
public:
    explicit TLineEndLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace dovra
