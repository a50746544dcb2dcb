#include "platform/ui/StatusPanels.h"

#include <QLabel>
#include <QStatusBar>

namespace dovra {

QStatusBar* MakeTwoPanelStatusBar(QWidget* parent, StatusPanelSpec p0, StatusPanelSpec p1, bool framed,
                                  QLabel* panels[2]) {
    auto* bar = new QStatusBar(parent);
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(false);
    const StatusPanelSpec specs[2] = {p0, p1};
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(bar);
        l->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(i));
        if (framed) l->setFrameShape(QFrame::StyledPanel);
        l->setAlignment(specs[i].align);
        const bool rest = !specs[i].fixed || i == 1;
        if (rest) {
            l->setMinimumWidth(specs[i].width);
            l->setSizePolicy(QSizePolicy::Ignored, l->sizePolicy().verticalPolicy());
        } else if (specs[i].widenTo > specs[i].width) {
            // As wide as the text asks (its size hint), within the two widths.
            l->setMinimumWidth(specs[i].width);
            l->setMaximumWidth(specs[i].widenTo);
            l->setSizePolicy(QSizePolicy::Fixed, l->sizePolicy().verticalPolicy());
        } else {
            l->setFixedWidth(specs[i].width);
        }
        bar->addWidget(l, rest ? 1 : 0);
        panels[i] = l;
    }
    return bar;
}

}  // namespace dovra
