#include "platform/print/PrintCanvas.h"

#include "platform/PictureRead.h"

#include <QFileInfo>

#include <algorithm>

#include <stdexcept>

namespace dovra {

PrintCanvas::PrintCanvas(const TextMeasurer* measurer)
    : measurer_(measurer ? measurer : &DefaultTextMeasurer()) {}

void PrintCanvas::beginDoc() {
    doc_ = PrintDocument();
    picture_ = {};  // each document reads its pictures afresh
    shown_ = false;
    inDoc_ = true;
    doc_.pages.append(PrintPage{orientation_, {}});
}

void PrintCanvas::newPage() {
    if (!inDoc_) throw std::logic_error("newPage outside a print document");
    doc_.pages.append(PrintPage{orientation_, {}});
}

void PrintCanvas::endDoc() { inDoc_ = false; }

void PrintCanvas::show() {
    shown_ = true;
    if (onShow_) onShow_();
}

PrintPage& PrintCanvas::page() {
    if (!inDoc_ || doc_.pages.isEmpty()) throw std::logic_error("drawing outside a print document");
    return doc_.pages.last();
}

void PrintCanvas::setFont(const QString& family, int height, bool bold, bool italic) {
    font_.family = family;
    font_.height = height;
    font_.bold = bold;
    font_.italic = italic;
}

int PrintCanvas::textWidth(const QString& text) const { return measurer_->textWidth(font_, text); }
int PrintCanvas::textHeight() const { return measurer_->cellHeight(font_); }

void PrintCanvas::addText(int x, int y, const QString& text, int stretch, bool fillCell) {
    PrintOp op;
    op.kind = PrintOpKind::Text;
    op.x1 = x;
    op.y1 = y;
    op.x2 = x + (stretch > 0 ? stretch : textWidth(text));
    op.y2 = y + textHeight();
    op.text = text;
    op.font = font_;
    op.brush = brush_;
    if (!fillCell) op.brush.clear = true;
    op.stretch = stretch;
    page().ops.append(std::move(op));
}

void PrintCanvas::textOut(int x, int y, const QString& text) { addText(x, y, text, 0, true); }

void PrintCanvas::line(int x1, int y1, int x2, int y2) {
    PrintOp op;
    op.kind = PrintOpKind::Line;
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    op.pen = pen_;
    page().ops.append(std::move(op));
    penX_ = x2, penY_ = y2;
}

void PrintCanvas::lineTo(int x, int y) { line(penX_, penY_, x, y); }

void PrintCanvas::rectangle(int x1, int y1, int x2, int y2) {
    PrintOp op;
    op.kind = PrintOpKind::Rect;
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    op.pen = pen_;
    op.brush = brush_;
    page().ops.append(std::move(op));
}

void PrintCanvas::textRectCenter(int x1, int x2, int y1, int y2, const QString& text) {
    const int x = x1 + (x2 - x1) / 2 - textWidth(text) / 2;
    const int y = y1 + (y2 - y1) / 2 - textHeight() / 2;
    textOut(x, y, text);
}

QList<QStringList> PrintCanvas::breakStrings(const QStringList& strings, int maxWidth,
                                             const LineBreakRules& rules) const {
    auto measure = [this](const QString& s) { return textWidth(s); };
    QList<QStringList> out;
    for (const QString& s : strings) {
        // A line break in a string (CR LF, LF or CR) starts a new row; each
        // piece is wrapped on its own, its last line not spread.
        QString t = s;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        for (const QString& piece : t.split(QLatin1Char('\n'))) out << BreakLines(piece, maxWidth, measure, rules);
    }
    return out;
}

bool PrintCanvas::rowsFit(qsizetype lines, int yTop, int yBottom, int rowHeight) const {
    if (lines <= 0) return true;
    // A row is drawn when its characters fit above the bottom: the font's
    // height, not the row's line gap below them (the last of four rows of
    // 35 in a box of 150 fits; its cell of ascent and descent may not).
    const int fit = font_.height > 0 ? std::min(rowHeight, font_.height) : rowHeight;
    return yTop + int(lines - 1) * rowHeight + fit <= yBottom;
}

int PrintCanvas::stringListOut(const QStringList& strings, const FlowOptions& options, int xLeft, int xRight,
                               int yTop, int yBottom, int rowHeight, int kinsokuCount) {
    const int maxWidth = xRight - xLeft;
    LineBreakRules rules;
    rules.kinsoku = options.kinsoku;
    rules.kinsokuCount = kinsokuCount;
    auto countOf = [](const QList<QStringList>& l) {
        qsizetype n = 0;
        for (const QStringList& s : l) n += s.size();
        return n;
    };
    QList<QStringList> lines = breakStrings(strings, maxWidth, rules);
    const int height0 = font_.height;
    struct KeepHeight {
        PrintFont& font;
        int height;
        ~KeepHeight() { font.height = height; }
    } keep{font_, height0};
    int rowH = rowHeight;
    if (options.shrinkToFit && height0 > 1 && rowHeight > 0) {
        // Narrower characters may take fewer lines, so the lines are broken
        // again at every height.
        while (font_.height > 1 && !rowsFit(countOf(lines), yTop, yBottom, rowH)) {
            font_.height -= 1;
            rowH = std::max(1, rowHeight * font_.height / height0);
            lines = breakStrings(strings, maxWidth, rules);
        }
    }
    int y = yTop, drawn = 0;
    for (const QStringList& paragraph : lines) {
        for (qsizetype i = 0; i < paragraph.size(); ++i) {
            if (!rowsFit(1, y, yBottom, rowH)) return drawn;
            const bool wrapped = i + 1 < paragraph.size();
            const int stretch = options.justify && wrapped && paragraph[i].size() > 1 ? maxWidth : 0;
            // No background: a spread line's cell is as wide as the box,
            // and the box's edges are often a table's lines.
            if (!paragraph[i].isEmpty()) addText(xLeft, y, paragraph[i], stretch, false);
            y += rowH;
            ++drawn;
        }
    }
    return drawn;
}

int PrintCanvas::wrapText(int x1, int y1, int x2, int y2, const QString& text, int rowHeight,
                          const FlowOptions& options) {
    const int rowH = rowHeight > 0 ? rowHeight : textHeight();
    return stringListOut({text}, options, x1, x2, y1, y2, rowH);
}

bool PrintCanvas::stretchPicture(int x1, int x2, int y1, int y2, bool fit, const QString& fileName) {
    page();  // outside a document is still a programming error
    if (fileName.isEmpty() || x2 <= x1 || y2 <= y1) return false;
    // The pixels the box needs on the finest output, within the cap.
    auto dots = [](int units) {
        const qint64 px = (qint64(units) * kPictureDotsPerInch + 253) / 254;
        return int(std::clamp<qint64>(px, 1, kPictureMaxSide));
    };
    const QSize maxPixels(dots(x2 - x1), dots(y2 - y1));
    const QFileInfo info(fileName);
    if (!info.isFile()) return false;
    if (picture_.fileName != fileName || picture_.size != info.size() ||
        picture_.modified != info.lastModified() || picture_.maxPixels != maxPixels) {
        picture_ = {fileName, info.size(), info.lastModified(), maxPixels, ReadPictureFitting(fileName, maxPixels)};
    }
    const QImage image = picture_.image;
    if (image.isNull()) return false;
    int bx1 = x1, by1 = y1, bx2 = x2, by2 = y2;
    if (fit) {
        const double sx = double(x2 - x1) / image.width(), sy = double(y2 - y1) / image.height();
        const double s = sx < sy ? sx : sy;
        const int w = int(image.width() * s + 0.5), h = int(image.height() * s + 0.5);
        bx1 = x1 + (x2 - x1 - w) / 2;
        by1 = y1 + (y2 - y1 - h) / 2;
        bx2 = bx1 + w;
        by2 = by1 + h;
    }
    PrintOp op;
    op.kind = PrintOpKind::Picture;
    op.x1 = bx1, op.y1 = by1, op.x2 = bx2, op.y2 = by2;
    op.text = fileName;
    op.image = image;
    page().ops.append(std::move(op));
    return true;
}

}  // namespace dovra
