// Widgets that keep the room their layout needs and scroll where the window
// gives them less, instead of being squeezed (buttons pressed into one
// another, headings over buttons). The main window places its work frames
// and its side panel by hand, so a low window gives them whatever height it
// has.
#pragma once

#include <Qt>

class QScrollArea;
class QWidget;

namespace dovra {

// `page` in a scroll area of `parent`'s that it fills where there is room;
// where the area is lower or narrower than the page's minimum size it
// scrolls in the `directions` given (the other direction cuts the page).
// The area is named after the page ("…_Scroll") and has no frame.
QScrollArea* ScrollingPage(QWidget* page, QWidget* parent,
                           Qt::Orientations directions = Qt::Horizontal | Qt::Vertical);

// A column of fixed width (an index of buttons beside a list) in a scroll
// area of `parent`'s: lower than its buttons, it scrolls up and down, and
// the area is then wider by its scroll bar, so that the buttons keep their
// width.
QScrollArea* ScrollingColumn(QWidget* column, QWidget* parent);

}  // namespace dovra
