#include "core/ui/MenuButtonPanel.h"

#include "platform/ui/Colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace dovra {

QPixmap VerticalGradientPixmap(const QSize& size, const QColor& top, const QColor& bottom) {
    QPixmap pm(size.isEmpty() ? QSize(1, 1) : size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(pm.rect(), g);
    return pm;
}

TMenuButtonPanel::TMenuButtonPanel(const QString& panelName, const QString& buttonName,
                                   const QString& caption, QWidget* parent)
    : QFrame(parent) {
    setObjectName(panelName);
    button_ = new QToolButton(this);
    button_->setObjectName(buttonName);
    button_->setText(caption);
    button_->setAutoRaise(true);
    // A menu button is pressed with the mouse and takes no focus: Tab stays
    // in the screen, and a click leaves the focus where it was.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::PointingHandCursor);
    button_->setFont(MappedFont("Meiryo UI", 11));
    button_->setStyleSheet(QStringLiteral(
        "QToolButton { background: transparent; border: none; color: rgb(32,32,32); }"
        "QToolButton:hover { color: rgb(255,128,64); }"));
}

void TMenuButtonPanel::setColor(const QColor& c) {
    start_ = end_ = c;
    update();
}
void TMenuButtonPanel::setGradientStart(const QColor& c) {
    start_ = c;
    update();
}
void TMenuButtonPanel::setGradientEnd(const QColor& c) {
    end_ = c;
    update();
}
void TMenuButtonPanel::setFramed(bool framed) {
    framed_ = framed;
    update();
}

void TMenuButtonPanel::resizeEvent(QResizeEvent*) { button_->setGeometry(rect().adjusted(2, 2, -2, -2)); }

void TMenuButtonPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, 6, 6);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, start_);
    g.setColorAt(1, end_);
    p.fillPath(path, g);
    if (framed_) {
        p.setPen(QPen(QColor(128, 128, 128), 1));
        p.drawPath(path);
    }
}

TMenuFrame::TMenuFrame(QWidget* owner) : QFrame(owner) {}

void TMenuFrame::setBackgroundEnd(const QColor& c) {
    bgEnd_ = c;
    update();
}

TMenuButtonPanel* TMenuFrame::addButton(const QString& panelName, const QString& buttonName,
                                        const QString& caption, int x, int y, int w, int h) {
    auto* b = new TMenuButtonPanel(panelName, buttonName, caption, this);
    b->setGeometry(x, y, w, h);
    return b;
}

void TMenuFrame::SelectButton(const QList<TMenuButtonPanel*>& group, TMenuButtonPanel* selected,
                              const QColor& normal, const QColor& pressed) {
    for (TMenuButtonPanel* b : group) {
        b->setFramed(false);
        b->setColor(normal);
    }
    if (selected) {
        selected->setFramed(true);
        selected->setColor(pressed);
    }
}

void TMenuFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, bgEnd_);
    p.fillRect(rect(), g);
}

}  // namespace dovra
