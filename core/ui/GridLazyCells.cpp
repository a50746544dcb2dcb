#include "core/ui/GridLazyCells.h"

#include "platform/ui/StringGrid.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace dovra {

TGridLazyCells::TGridLazyCells(TStringGrid* grid, int idCol, QList<int> cols, Reader read)
    : QObject(grid), grid_(grid), idCol_(idCol), cols_(std::move(cols)), read_(std::move(read)) {
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { FillInView(); });
    connect(grid_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { FillInView(); });
    grid_->viewport()->installEventFilter(this);
}

void TGridLazyCells::Restart() {
    done_.clear();
    active_ = true;
    FillInView();
}

void TGridLazyCells::Continue() {
    active_ = true;
    FillInView();
}

void TGridLazyCells::Stop() {
    done_.clear();
    active_ = false;
    aheadFirst_ = aheadLast_ = -1;
}

bool TGridLazyCells::FillAll() { return !active_ || Fill(grid_->FixedRows(), grid_->RowCount() - 1); }

bool TGridLazyCells::Fill(int first, int last) {
    if (!active_) return true;
    last = std::min(last, grid_->RowCount() - 1);
    std::vector<int> rows, ids;
    for (int row = std::max(first, grid_->FixedRows()); row <= last; ++row) {
        bool ok = false;
        const int id = grid_->Cells(idCol_, row).toInt(&ok);
        if (ok && !done_.contains(id)) {
            rows.push_back(row);
            ids.push_back(id);
        }
    }
    if (ids.empty()) return true;
    QHash<int, QStringList> cells;
    try {
        cells = read_(ids);
    } catch (const std::exception&) {
        return false;
    }
    // Cell by cell: the view is told once, from the event loop, and keeps
    // its scroll position and current row (no model reset).
    for (size_t i = 0; i < rows.size(); ++i) {
        const QStringList texts = cells.value(ids[i]);
        for (int k = 0; k < cols_.size(); ++k) grid_->SetCells(cols_[k], rows[i], texts.value(k));
        done_.insert(ids[i]);
    }
    return true;
}

void TGridLazyCells::FillInView() {
    if (!active_) return;
    // The rows in view now, and one screen below them once the grid has
    // painted (a step down or a page down finds its cells in place). A
    // failed read leaves them empty until the next scroll or reload tries again.
    const int top = grid_->TopRow(), seen = std::max(grid_->VisibleRowCount(), 1) + 1;
    Fill(top, top + seen);
    aheadFirst_ = top + seen + 1;
    aheadLast_ = top + 2 * seen;
}

bool TGridLazyCells::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Paint && aheadFirst_ >= 0 && !aheadPosted_) {
        // After this paint, from the event loop.
        aheadPosted_ = true;
        QMetaObject::invokeMethod(this, [this] {
            aheadPosted_ = false;
            const int first = aheadFirst_, last = aheadLast_;
            aheadFirst_ = aheadLast_ = -1;
            if (first >= 0) Fill(first, last);
        }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(o, e);
}

}  // namespace dovra
