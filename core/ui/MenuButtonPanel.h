// Pieces of the menu strip: the gradient button panel that carries one flat
// button, and the base of the menu frames with their gradient background.
#pragma once

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QString>

class QToolButton;

namespace dovra {

// A vertical gradient from `top` to `bottom` filling `size`.
QPixmap VerticalGradientPixmap(const QSize& size, const QColor& top, const QColor& bottom);

// A panel painted with a vertical gradient (start at the top, end at the
// bottom; one colour when both are equal), drawn as a rounded rectangle with
// or without a frame, holding one flat button that fills it.
class TMenuButtonPanel : public QFrame {
    Q_OBJECT
public:
    TMenuButtonPanel(const QString& panelName, const QString& buttonName, const QString& caption,
                     QWidget* parent = nullptr);

    QToolButton* button() const { return button_; }

    void setColor(const QColor& c);  // start and end alike
    void setGradientStart(const QColor& c);
    void setGradientEnd(const QColor& c);
    QColor gradientStart() const { return start_; }
    QColor gradientEnd() const { return end_; }
    // Rounded style, with or without its frame line.
    void setFramed(bool framed);
    bool framed() const { return framed_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QToolButton* button_;
    QColor start_{Qt::white}, end_{Qt::white};
    bool framed_ = false;
};

// Base of the menu frames: a frame filled, on every resize, with a vertical
// gradient from white at the top to `BackgroundEnd` at the bottom.
class TMenuFrame : public QFrame {
    Q_OBJECT
public:
    explicit TMenuFrame(QWidget* owner = nullptr);
    void setBackgroundEnd(const QColor& c);
    QColor backgroundEnd() const { return bgEnd_; }

    // Adds a button panel at design position x (and y), size w x h.
    TMenuButtonPanel* addButton(const QString& panelName, const QString& buttonName,
                                const QString& caption, int x, int y = 6, int w = 120, int h = 60);

    // Highlight: every panel of `group` rounded without frame in `normal`,
    // `selected` rounded with frame in `pressed`.
    static void SelectButton(const QList<TMenuButtonPanel*>& group, TMenuButtonPanel* selected,
                             const QColor& normal, const QColor& pressed);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor bgEnd_{Qt::white};
};

// The Windows colour of inactive caption gradients (menu and tab colours).
inline QColor GradientInactiveCaptionColor() { return QColor(215, 228, 242); }
// The pressed menu button (RGB 255,206,157).
inline QColor MenuPressedColor() { return QColor(255, 206, 157); }

}  // namespace dovra
