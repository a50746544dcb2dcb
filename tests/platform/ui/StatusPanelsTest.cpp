#include "platform/ui/StatusPanels.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace dovra {
namespace {

// The last panel runs to the window's edge, so a long hint is not cut at the
// panel's designed width; a hint longer than the window does not widen it.
TEST(StatusPanels, LastPanelRunsToTheWindowEdge) {
    for (bool framed : {true, false}) {
        SCOPED_TRACE(framed);
        QMainWindow w;
        QLabel* panels[2] = {};
        w.setStatusBar(MakeTwoPanelStatusBar(&w, {30}, {500}, framed, panels));
        w.resize(1000, 300);
        w.show();
        panels[1]->setText(QStringLiteral("工事台帳の一覧を表示します。") + QString(20, QChar(u'あ')) +
                           QStringLiteral("工事別の請求状況をみることができます。"));
        QApplication::processEvents();
        EXPECT_EQ(panels[0]->width(), 30);
        const int right = panels[1]->mapTo(&w, QPoint(panels[1]->width(), 0)).x();
        EXPECT_GE(right, w.width() - 8);
        EXPECT_GT(panels[1]->width(), 900);

        panels[1]->setText(QString(200, QChar(u'あ')));
        QApplication::processEvents();
        EXPECT_EQ(w.width(), 1000);
        w.resize(400, 300);  // the designed width stays the least
        QApplication::processEvents();
        EXPECT_GE(panels[1]->width(), 500);
    }
}

}  // namespace
}  // namespace dovra
