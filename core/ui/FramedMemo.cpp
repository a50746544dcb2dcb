#include "core/ui/FramedMemo.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>

namespace dovra {

FramedMemo::FramedMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setViewportMargins(kBand, kBand, kBand, kBand);
}

bool FramedMemo::event(QEvent* e) {
    const bool done = QPlainTextEdit::event(e);
    if (e->type() == QEvent::Paint) {
        // The grey of the style's outline of a field (the line edits').
        const QColor line = palette().color(QPalette::Window).darker(140).lighter(108);
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(QRect(r.left(), r.top(), r.width(), kBand), line);
        p.fillRect(QRect(r.left(), r.bottom() - kBand + 1, r.width(), kBand), line);
        p.fillRect(QRect(r.left(), r.top(), kBand, r.height()), line);
        p.fillRect(QRect(r.right() - kBand + 1, r.top(), kBand, r.height()), line);
    }
    return done;
}

}  // namespace dovra
