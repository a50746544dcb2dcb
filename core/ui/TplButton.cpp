#include "core/ui/TplButton.h"

#include "core/ui/VTFuncUI.h"

#include <QEvent>

namespace dovra {

namespace {
const QColor kWhite(255, 255, 255);
const QColor kSilver(192, 192, 192);
}  // namespace

TplButton::TplButton(const QString& caption, QWidget* parent) : QToolButton(parent), start_(kWhite), end_(kSilver) {
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setCursor(Qt::PointingHandCursor);
    applyStyle();
}

void TplButton::setColors(const QColor& start, const QColor& end) {
    start_ = start;
    end_ = end;
    applyStyle();
}

void TplButton::applyStyle() {
    setStyleSheet(QStringLiteral("QToolButton { border: 1px solid #a0a0a0; border-radius: 3px; padding: 2px 8px;"
                                 " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }"
                                 "QToolButton:disabled { color: #a0a0a0; }")
                      .arg(start_.name(), end_.name()));
}

void TplButton::enterEvent(QEnterEvent* e) {
    setColors(FocusColor(), FocusColor());
    QToolButton::enterEvent(e);
}

void TplButton::leaveEvent(QEvent* e) {
    if (!hasFocus()) setColors(kWhite, kSilver);
    QToolButton::leaveEvent(e);
}

void TplButton::focusInEvent(QFocusEvent* e) {
    // Only the focus of the active window: a dialog that is still to be
    // activated sends its focus widget a focus-in of its own, and when a
    // message or picker then opens over it the button hears no focus-out.
    if (hasFocus()) setColors(FocusColor(), FocusColor());
    QToolButton::focusInEvent(e);
}

void TplButton::focusOutEvent(QFocusEvent* e) {
    setColors(kWhite, kSilver);
    QToolButton::focusOutEvent(e);
}

void TplButton::changeEvent(QEvent* e) {
    // A button disabled under the pointer hears no leave: it would stay lit
    // (the worker form's 取消 in view mode after a save).
    if (e->type() == QEvent::EnabledChange && !isEnabled()) setColors(kWhite, kSilver);
    QToolButton::changeEvent(e);
}

bool TplButton::event(QEvent* e) {
    // A modal window opened over the button (the picker it opened) has the
    // pointer from now on. Qt tells the button it left only when it counts
    // the button's window as the one with the pointer, which on X11 it may
    // not after another window closed under the pointer; a blocked window
    // hears no leave afterwards.
    // The button would stay lit after the picker closed, beside the field
    // that then has the focus, until the pointer passed over it again. It
    // counts as left; when the pointer is over it once the modal window has
    // gone, the window system tells it so again.
    if (e->type() == QEvent::WindowBlocked) {
        setAttribute(Qt::WA_UnderMouse, false);
        if (!hasFocus()) setColors(kWhite, kSilver);
    }
    return QToolButton::event(e);
}

}  // namespace dovra
