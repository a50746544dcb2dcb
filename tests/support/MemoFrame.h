// What a form as painted shows of a memo's frame.
#pragma once

#include <QImage>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>
#include <QtMath>

#include <utility>

namespace dovra::test {

// The sides of `memo` ("left", "top", "right", "bottom") on which the form
// as painted shows no frame line: no grey pixel, neither the page's colour
// nor the memo's white, where the side crosses the middle of the memo, from
// a screen pixel outside the memo's one-pixel edge to one inside it.
inline QStringList SidesWithoutFrame(QWidget* form, QPlainTextEdit* memo) {
    const QImage shot = form->grab().toImage();
    const qreal scale = shot.devicePixelRatio();
    const QRect r(memo->mapTo(form, QPoint(0, 0)), memo->size());
    // The screen pixels from just before the logical pixel `from` to just
    // after the logical pixel `from` + 1.
    auto span = [&](int from) { return std::pair(qFloor(from * scale) - 1, qCeil((from + 1) * scale)); };
    auto grey = [&](int x, int y) {
        const int g = qGray(shot.pixel(x, y));
        return g >= 0x90 && g <= 0xd8;
    };
    auto across = [&](int from, auto at) {
        const auto [first, last] = span(from);
        for (int i = first; i <= last; ++i)
            if (at(i)) return true;
        return false;
    };
    const int midX = qRound((r.left() + r.width() / 2) * scale);
    const int midY = qRound((r.top() + r.height() / 2) * scale);
    QStringList missing;
    if (!across(r.left(), [&](int x) { return grey(x, midY); })) missing << QStringLiteral("left");
    if (!across(r.top(), [&](int y) { return grey(midX, y); })) missing << QStringLiteral("top");
    if (!across(r.right(), [&](int x) { return grey(x, midY); })) missing << QStringLiteral("right");
    if (!across(r.bottom(), [&](int y) { return grey(midX, y); })) missing << QStringLiteral("bottom");
    return missing;
}

}  // namespace dovra::test
