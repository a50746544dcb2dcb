// The mouse moved over a cell of a string grid, as the status-bar hints and
// cursors of the lists hear it.
#pragma once

#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

namespace dovra::test {

// The mouse moved over cell (col, row) of `g` (row 0: its title row).
inline void MouseOverCell(TStringGrid* g, int col, int row) {
    QWidget* part = row == 0 ? g->horizontalHeader()->viewport() : g->viewport();
    const QPoint at = row == 0 ? QPoint(g->horizontalHeader()->sectionViewportPosition(col) + 3, 3)
                               : g->CellRect(col, row).center();
    QMouseEvent move(QEvent::MouseMove, at, part->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(part, &move);
}

}  // namespace dovra::test
