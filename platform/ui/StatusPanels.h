// A status bar with two text panels (panel 0 and panel 1), as the main
// window, the pickers and the entry forms carry it.
#pragma once

#include <Qt>

class QLabel;
class QStatusBar;
class QWidget;

namespace dovra {

struct StatusPanelSpec {
    int width;
    bool fixed = true;  // false: at least `width`, taking the rest of the bar
                        // (the last panel always does)
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    int widenTo = 0;    // a fixed panel: widens for a longer text up to this
                        // width, and is `width` again for a short one (0: never)
};

// Makes "StatusBar1" with the panels "StatusBar1_Panel0" and "_Panel1";
// `panels` receives the two labels. The last panel runs to the window's edge,
// and a long text in it is cut there instead of widening the window.
QStatusBar* MakeTwoPanelStatusBar(QWidget* parent, StatusPanelSpec p0, StatusPanelSpec p1, bool framed,
                                  QLabel* panels[2]);

}  // namespace dovra
