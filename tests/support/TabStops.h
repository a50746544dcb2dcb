// Where Tab goes: the widgets that take the focus, press by press.
#pragma once

#include <QApplication>
#include <QList>
#include <QTest>
#include <QWidget>

namespace dovra::test {

// Gives `start` the focus, then presses Tab `presses` times; the widget with
// the focus after each press.
inline QList<QWidget*> TabStopsFrom(QWidget* start, int presses) {
    QList<QWidget*> stops;
    start->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    for (int i = 0; i < presses; ++i) {
        QWidget* now = QApplication::focusWidget();
        if (!now) break;
        QTest::keyClick(now, Qt::Key_Tab);
        QApplication::processEvents();
        stops << QApplication::focusWidget();
    }
    return stops;
}

}  // namespace dovra::test
