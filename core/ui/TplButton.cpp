#include "core/ui/TplButton.h"

#include "core/ui/VTFuncUI.h"
#include "platform/ui/PointerLeaves.h"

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
    // A modal window opened over the button (the picker it opened) has the
    // pointer: it is lit then only while it has the focus.
    LeaveWhenBlocked(this, [this] {
        if (!hasFocus()) setColors(kWhite, kSilver);
    });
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
    // A disabled button hears the pointer come as well: it is not lit (the
    // worker form in view mode opens with the pointer over its group's "･･･").
    if (isEnabled()) setColors(FocusColor(), FocusColor());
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
    // Enabled under the pointer (the form made editable): lit as if entered.
    else if (e->type() == QEvent::EnabledChange && underMouse()) setColors(FocusColor(), FocusColor());
    QToolButton::changeEvent(e);
}

}  // namespace dovra
