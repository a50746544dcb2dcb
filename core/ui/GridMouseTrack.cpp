#include "core/ui/GridMouseTrack.h"

#include "platform/ui/StringGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QWidget>

namespace dovra {

TGridMouseTrack::TGridMouseTrack(TStringGrid* grid, LookFn look, HintFn hint)
    : QObject(grid), grid_(grid), look_(std::move(look)), hint_(std::move(hint)) {
    for (QWidget* w : {grid->viewport(), grid->horizontalHeader()->viewport()}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    grid->horizontalHeader()->setMouseTracking(true);
}

void TGridMouseTrack::MouseAt(QWidget* part, const QPoint& pos) {
    QHeaderView* header = grid_->horizontalHeader();
    const bool caption = part == header || part == header->viewport();
    if (caption) {
        col_ = header->logicalIndexAt(pos);
        row_ = 0;
    } else {
        col_ = grid_->ColAt(pos);
        row_ = grid_->RowAt(pos);
    }
    const Look look = look_ ? look_(col_, row_) : Look{};
    if (caption) {
        // On a column edge the caption row shows its own sizing cursor.
        if (header->testAttribute(Qt::WA_SetCursor)) header->viewport()->unsetCursor();
        else header->viewport()->setCursor(look.cursor);
    } else {
        grid_->viewport()->setCursor(look.cursor);
    }
    if (hint_) hint_(look.hint);
}

bool TGridMouseTrack::eventFilter(QObject* o, QEvent* e) {
    auto* part = static_cast<QWidget*>(o);
    switch (e->type()) {
    case QEvent::MouseMove: {
        if (inMove_) return false;
        const QPoint pos = static_cast<QMouseEvent*>(e)->position().toPoint();
        if (part == grid_->horizontalHeader()->viewport()) {
            // The caption row sets or drops its sizing cursor while it handles
            // the move: let it do so first, then apply the look.
            inMove_ = true;
            QCoreApplication::sendEvent(part, e);
            inMove_ = false;
            MouseAt(part, pos);
            return true;
        }
        MouseAt(part, pos);
        return false;
    }
    case QEvent::MouseButtonPress:
        MouseAt(part, static_cast<QMouseEvent*>(e)->position().toPoint());
        return false;
    case QEvent::Leave:
        if (hint_) hint_(QString());
        return false;
    default:
        return false;
    }
}

namespace {
class HoverHint : public QObject {
public:
    HoverHint(QWidget* w, QString hint, std::function<void(const QString&)> sink)
        : QObject(w), hint_(std::move(hint)), sink_(std::move(sink)) {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Enter) sink_(hint_);
        else if (e->type() == QEvent::Leave) sink_(QString());
        return false;
    }

private:
    QString hint_;
    std::function<void(const QString&)> sink_;
};
}  // namespace

void TrackHoverHint(QWidget* w, const QString& hint, std::function<void(const QString& text)> sink) {
    if (w && sink) new HoverHint(w, hint, std::move(sink));
}

}  // namespace dovra
