// The print canvas: the drawing surface every printed document is drawn on,
// in 0.1 mm on an A4 sheet (portrait 2100 × 2970, landscape 2970 × 2100),
// origin at the sheet's top-left corner.
//
// It records what is drawn, page by page (PrintDocument); nothing here talks
// to a printer or a screen. A layout:
//   1. sets the orientation, then beginDoc() (the first page starts);
//   2. draws: set font, pen and brush, then textOut, line, rectangle, ...;
//      newPage() before every further page;
//   3. endDoc() (also when drawing fails: use PrintDocScope), then show()
//      when the document is to be shown.
//
// Texts are placed by the top-left corner of their cell; the cell (measured
// width × cell height) of textOut is filled with the brush colour unless the
// brush is clear. Widths come from the canvas's TextMeasurer. Wrapped and
// flowed texts are recorded as the lines they produced, drawn without a
// background whatever the brush: they lie over what is under them, so the
// lines of a table whose cell is their box stay standing.
//
// Drawing outside a document throws std::logic_error.
#pragma once

#include "platform/print/LineBreak.h"
#include "platform/print/PrintTypes.h"
#include "platform/print/TextMeasurer.h"

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace dovra {

// Options of a flowed list of strings.
struct FlowOptions {
    // Wrapped lines (all but the last line of each string) are spread to the
    // full width of the box.
    bool justify = false;
    // Japanese line-break rules (see LineBreak.h).
    bool kinsoku = true;
    // When the lines would pass the bottom of the box, the font height is
    // lowered one unit at a time, the row height with it in proportion (cut
    // to a whole unit), until every line fits (or down to height 1); the
    // canvas font keeps its height afterwards. A text that fits is drawn as
    // without the option.
    bool shrinkToFit = false;
};

class PrintCanvas {
public:
    // `measurer` must outlive the canvas; nullptr takes DefaultTextMeasurer().
    explicit PrintCanvas(const TextMeasurer* measurer = nullptr);

    // ---- paper and document ------------------------------------------------
    // Orientation of the pages begun from now on (portrait at first).
    void setOrientation(PaperOrientation o) { orientation_ = o; }
    PaperOrientation orientation() const { return orientation_; }
    int paperWidth() const { return PaperWidth(orientation_); }
    int paperHeight() const { return PaperHeight(orientation_); }

    // Starts a new document (the previous one is dropped) with its first page.
    void beginDoc();
    void newPage();
    void endDoc();
    bool inDocument() const { return inDoc_; }
    int pageCount() const { return doc_.pageCount(); }
    const PrintDocument& document() const { return doc_; }

    // The layout hands the finished document to whoever shows it.
    void show();
    bool shown() const { return shown_; }
    void setShowHandler(std::function<void()> handler) { onShow_ = std::move(handler); }

    // ---- drawing state -----------------------------------------------------
    PrintFont& font() { return font_; }
    const PrintFont& font() const { return font_; }
    void setFont(const QString& family, int height, bool bold = false, bool italic = false);
    void setFontHeight(int height) { font_.height = height; }
    PrintPen& pen() { return pen_; }
    void setPenWidth(int width) { pen_.width = width; pen_.clear = false; }
    void setPenClear(bool clear) { pen_.clear = clear; }
    PrintBrush& brush() { return brush_; }
    void setBrushColor(PrintColor color) { brush_.color = color; brush_.clear = false; }
    void setBrushClear(bool clear) { brush_.clear = clear; }

    const TextMeasurer& measurer() const { return *measurer_; }
    // Width of the text in the current font, in 0.1 mm.
    int textWidth(const QString& text) const;
    // Height of a text cell in the current font.
    int textHeight() const;

    // ---- drawing -----------------------------------------------------------
    void textOut(int x, int y, const QString& text);
    void line(int x1, int y1, int x2, int y2);
    void moveTo(int x, int y) { penX_ = x, penY_ = y; }
    void lineTo(int x, int y);
    void rectangle(int x1, int y1, int x2, int y2);
    // The text centred horizontally between x1 and x2 and vertically between
    // y1 and y2 (argument order as the layouts give the box).
    void textRectCenter(int x1, int x2, int y1, int y2, const QString& text);
    // Each string from the top of the box, one line per `rowHeight`, wrapped
    // where a line would pass xRight; a line break in a string (CR LF, LF or
    // CR) starts a new line there. A line fits when its characters (the
    // font height) end above yBottom, and lines that would pass yBottom are
    // not drawn (see FlowOptions::shrinkToFit). The lines fill no
    // background. Returns the number of lines drawn.
    int stringListOut(const QStringList& strings, const FlowOptions& options, int xLeft, int xRight, int yTop,
                      int yBottom, int rowHeight, int kinsokuCount = 2);
    // The text word-wrapped in the rectangle (line feeds start new lines),
    // one line per `rowHeight` (0: the cell height of the font); lines below
    // the rectangle are not drawn unless `options` shrink the text to fit.
    // Returns the number of lines drawn.
    int wrapText(int x1, int y1, int x2, int y2, const QString& text, int rowHeight = 0,
                 const FlowOptions& options = {});
    // The picture file drawn into the box (argument order as the layouts give
    // it): `fit` keeps its proportions, centred in the box; otherwise it is
    // stretched over the box. A missing or unreadable file draws nothing;
    // returns whether the picture was drawn. The picture is kept at most as
    // large as the box needs at kPictureDotsPerInch (a larger one is read
    // scaled down, ReadPictureFitting), and a picture drawn on every page
    // (the seal of each invoice) is read once for the document.
    bool stretchPicture(int x1, int x2, int y1, int y2, bool fit, const QString& fileName);
    static constexpr int kPictureDotsPerInch = 1200;  // the resolution of the PDF output
    static constexpr int kPictureMaxSide = 4000;      // pixels: 64 MB of picture at most

private:
    PrintPage& page();
    void addText(int x, int y, const QString& text, int stretch, bool fillCell);
    // The lines of each string in the current font.
    QList<QStringList> breakStrings(const QStringList& strings, int maxWidth, const LineBreakRules& rules) const;
    // Whether `lines` rows from yTop, one per rowHeight, end above yBottom.
    bool rowsFit(qsizetype lines, int yTop, int yBottom, int rowHeight) const;

    const TextMeasurer* measurer_;
    PaperOrientation orientation_ = PaperOrientation::Portrait;
    PrintDocument doc_;
    bool inDoc_ = false;
    bool shown_ = false;
    std::function<void()> onShow_;
    PrintFont font_;
    PrintPen pen_;
    PrintBrush brush_;
    int penX_ = 0, penY_ = 0;
    // The picture read last in this document, for the next page that draws it.
    struct PictureCache {
        QString fileName;
        qint64 size = -1;
        QDateTime modified;
        QSize maxPixels;
        QImage image;
    } picture_;
};

// Ends the canvas's document when the scope is left, also by an exception.
class PrintDocScope {
public:
    explicit PrintDocScope(PrintCanvas& canvas) : canvas_(canvas) { canvas_.beginDoc(); }
    ~PrintDocScope() {
        if (canvas_.inDocument()) canvas_.endDoc();
    }
    PrintDocScope(const PrintDocScope&) = delete;
    PrintDocScope& operator=(const PrintDocScope&) = delete;

private:
    PrintCanvas& canvas_;
};

}  // namespace dovra
