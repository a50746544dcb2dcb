// A multi-line text box whose frame shows whole at any display scale.
#pragma once

#include <QPlainTextEdit>

namespace dovra {

// A QPlainTextEdit that fills its frame as a band one pixel wide around the
// text area (viewport margins) in the grey of the style's outline of a
// field, rather than letting the style draw the outline: at a fractional
// display scale (125 %) the style's line falls, depending on where the box
// stands in its window, on the screen pixels the text area then paints
// white, and the box showed only some sides of its frame. A band filled
// edge to edge with the text area's own rectangle gets the screen pixels the
// text area leaves, at every scale and place. At 100 % the box looks, and
// its text area stands, as with the style's frame.
class FramedMemo : public QPlainTextEdit {
public:
    explicit FramedMemo(QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;

private:
    static constexpr int kBand = 1;
};

}  // namespace dovra
