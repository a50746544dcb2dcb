#include "core/ui/FRM_WK_ClearFrame.h"

#include <QVBoxLayout>

namespace dovra {

namespace {
void paintWith(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
}  // namespace

TFRM_WK_ClearFrame::TFRM_WK_ClearFrame(QWidget* owner) : QFrame(owner) {
    setObjectName("FRM_WK_ClearFrame");
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    Panel_Line = new QFrame(this);
    Panel_Line->setObjectName("Panel_Line");
    Panel_Line->setFixedHeight(4);
    lay->addWidget(Panel_Line);
    lay->addStretch(1);
    setColor(Qt::white);
    setLineColor(QColor(64, 128, 128));
}

void TFRM_WK_ClearFrame::setColor(const QColor& c) { paintWith(this, c); }
void TFRM_WK_ClearFrame::setLineColor(const QColor& c) { paintWith(Panel_Line, c); }
QColor TFRM_WK_ClearFrame::color() const { return palette().color(QPalette::Window); }
QColor TFRM_WK_ClearFrame::lineColor() const { return Panel_Line->palette().color(QPalette::Window); }

}  // namespace dovra
