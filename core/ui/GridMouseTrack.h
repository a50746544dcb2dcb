// The mouse over a string grid of a list screen: the cell under it (row 0 on
// the caption row, -1 off the cells), the cursor and the status hint that the
// screen gives for that cell, and the hint cleared when the mouse leaves the
// grid. Used by the list base (core/ui/TListFrame) and by the screens that
// build their grids themselves.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

namespace dovra {

class TStringGrid;

class TGridMouseTrack : public QObject {
public:
    // What the screen shows for the cell under the mouse.
    struct Look {
        Qt::CursorShape cursor = Qt::ArrowCursor;
        QString hint;
    };
    using LookFn = std::function<Look(int col, int row)>;
    using HintFn = std::function<void(const QString& text)>;

    // Follows the mouse over `grid` (the track is the grid's child): every move
    // and every press takes the cell under the mouse and asks `look` for it;
    // the hint goes to `hint`, and leaving the grid sends an empty hint.
    TGridMouseTrack(TStringGrid* grid, LookFn look, HintFn hint);

    int Col() const { return col_; }
    int Row() const { return row_; }

    // The mouse at `pos` of the grid's cell area or of its caption row
    // (`part`, the header or its viewport): takes the cell and applies its look.
    void MouseAt(QWidget* part, const QPoint& pos);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TStringGrid* grid_;
    LookFn look_;
    HintFn hint_;
    int col_ = -1, row_ = -1;
    bool inMove_ = false;
};

// The mouse over `w` sends `hint` to `sink`; leaving it sends an empty text
// (the status-bar hints of buttons and boxes outside the entry forms).
void TrackHoverHint(QWidget* w, const QString& hint, std::function<void(const QString& text)> sink);

}  // namespace dovra
