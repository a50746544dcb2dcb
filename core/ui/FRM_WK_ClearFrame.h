// The blank work frame: what the work area shows under every work frame,
// coloured after the selected tab, with a 4-pixel line at its top.
#pragma once

#include <QFrame>

namespace dovra {

class TFRM_WK_ClearFrame : public QFrame {
    Q_OBJECT
public:
    explicit TFRM_WK_ClearFrame(QWidget* owner = nullptr);
    void setColor(const QColor& c);
    void setLineColor(const QColor& c);
    QColor color() const;
    QColor lineColor() const;

    QFrame* Panel_Line;
};

}  // namespace dovra
