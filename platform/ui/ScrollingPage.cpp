#include "platform/ui/ScrollingPage.h"

#include <QEvent>
#include <QObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace dovra {

namespace {

QScrollArea* MakeScrollArea(QWidget* page, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(page->objectName() + QStringLiteral("_Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // It scrolls with the wheel and its bars; Tab passes it by (the keys stay
    // with the widgets in the page, and the area follows the focus there).
    area->setFocusPolicy(Qt::NoFocus);
    // The page shows its own background (its parent's colour until now)
    // over the whole area.
    page->setAutoFillBackground(true);
    area->setWidget(page);
    return area;
}

// Keeps a column's scroll area as wide as the column, and its scroll bar
// more while that shows.
class ColumnWidthKeeper : public QObject {
public:
    ColumnWidthKeeper(QScrollArea* area, int columnWidth) : QObject(area), area_(area), width_(columnWidth) {
        area->verticalScrollBar()->installEventFilter(this);
        Fit();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide) Fit();
        return false;
    }

private:
    void Fit() {
        const QScrollBar* bar = area_->verticalScrollBar();
        area_->setFixedWidth(width_ + (bar->isVisibleTo(area_) ? bar->sizeHint().width() : 0));
    }

    QScrollArea* area_;
    int width_;
};

}  // namespace

QScrollArea* ScrollingPage(QWidget* page, QWidget* parent, Qt::Orientations directions) {
    QScrollArea* area = MakeScrollArea(page, parent);
    if (!(directions & Qt::Horizontal)) area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!(directions & Qt::Vertical)) area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}

QScrollArea* ScrollingColumn(QWidget* column, QWidget* parent) {
    QScrollArea* area = MakeScrollArea(column, parent);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    new ColumnWidthKeeper(area, column->minimumWidth());
    return area;
}

}  // namespace dovra
