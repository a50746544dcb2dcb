// The mouse over a string grid: moved over a cell, as the status-bar hints
// and cursors of the lists hear it, a left click on a cell, and a right
// click on a cell with an answer to the menu it opens.
#pragma once

#include "platform/ui/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace dovra::test {

// The mouse moved over cell (col, row) of `g` (row 0: its title row).
inline void MouseOverCell(TStringGrid* g, int col, int row) {
    QWidget* part = row == 0 ? g->horizontalHeader()->viewport() : g->viewport();
    const QPoint at = row == 0 ? QPoint(g->horizontalHeader()->sectionViewportPosition(col) + 3, 3)
                               : g->CellRect(col, row).center();
    QMouseEvent move(QEvent::MouseMove, at, part->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(part, &move);
}

// A left click on data cell (col, row) of `g`: pressed and let go there,
// the cell becoming current as the user's click makes it.
inline void ClickCell(TStringGrid* g, int col, int row) {
    g->scrollTo(g->model()->index(row - g->FixedRows(), col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->CellRect(col, row).center());
}

// A right click on data cell (col, row) of `g`: the items of the menu that
// opens (none when no menu opens), the item reading `choose` taken from it
// (the menu merely closed when none reads so).
inline QStringList RightClickMenu(TStringGrid* g, int col, int row, const QString& choose = {}) {
    QStringList items;
    QTimer wait;
    wait.setInterval(10);
    QObject::connect(&wait, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        wait.stop();
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            items << a->text();
            if (!choose.isEmpty() && a->text() == choose) chosen = a;
        }
        if (chosen) chosen->trigger();
        menu->close();
    });
    wait.start();
    const QPoint at = g->CellRect(col, row).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, g->viewport()->mapToGlobal(at));
    QApplication::sendEvent(g->viewport(), &click);
    wait.stop();
    return items;
}

}  // namespace dovra::test
