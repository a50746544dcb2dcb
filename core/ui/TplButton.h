// A gradient button panel (the tool buttons of the entry forms: postal-code
// lookups, input settings). FormReadOnlyColor disables these by class name.
// Entering it with the mouse (while enabled) or focus turns both gradient colours to the
// focus colour; leaving returns them to white and silver. A modal window
// opened over it (its picker) takes the pointer from it (LeaveWhenBlocked):
// it is lit then only while it has the focus.
#pragma once

#include <QColor>
#include <QToolButton>

namespace dovra {

class TplButton : public QToolButton {
    Q_OBJECT
public:
    explicit TplButton(const QString& caption, QWidget* parent = nullptr);
    QColor colorStart() const { return start_; }
    QColor colorEnd() const { return end_; }
    void setColors(const QColor& start, const QColor& end);

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void applyStyle();
    QColor start_, end_;
};

}  // namespace dovra
