// What a printed document is made of: pages of recorded drawing operations
// in 0.1 mm on an A4 sheet, origin at the sheet's top-left corner.
//
// A canvas (PrintCanvas) records these; a renderer (PageRenderer) replays
// them on a QPainter for the preview, the printer and PDF files; a dump
// (PageDump) writes them as text for golden-file tests.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace dovra {

enum class PaperOrientation { Portrait, Landscape };

// A4 in 0.1 mm.
constexpr int A4ShortSide = 2100;
constexpr int A4LongSide = 2970;
inline int PaperWidth(PaperOrientation o) { return o == PaperOrientation::Portrait ? A4ShortSide : A4LongSide; }
inline int PaperHeight(PaperOrientation o) { return o == PaperOrientation::Portrait ? A4LongSide : A4ShortSide; }

// 0xRRGGBB.
using PrintColor = quint32;
constexpr PrintColor PrintBlack = 0x000000;
constexpr PrintColor PrintWhite = 0xFFFFFF;

// A font as the layouts name it: the family of the documents ("ＭＳ Ｐゴシック",
// "HGS明朝B"; the renderer maps it to an installed face), the em height in
// 0.1 mm, bold and italic.
struct PrintFont {
    QString family = QStringLiteral("ＭＳ Ｐゴシック");
    int height = 35;
    bool bold = false;
    bool italic = false;
    PrintColor color = PrintBlack;
    bool operator==(const PrintFont&) const = default;
};

// Width in 0.1 mm; a clear pen draws no lines and no rectangle outlines.
struct PrintPen {
    int width = 1;
    bool clear = false;
    PrintColor color = PrintBlack;
    bool operator==(const PrintPen&) const = default;
};

// Fills rectangles and the cells of texts; a clear brush fills nothing.
struct PrintBrush {
    PrintColor color = PrintWhite;
    bool clear = false;
    bool operator==(const PrintBrush&) const = default;
};

enum class PrintOpKind { Text, Line, Rect, Picture };

// One drawing operation of a page.
//   Text:    (x1, y1) top-left of the text cell, (x2, y2) its bottom-right
//            (x2 - x1 is the measured width, y2 - y1 the cell height);
//            `stretch` > 0: the characters are spread over that width.
//   Line:    from (x1, y1) to (x2, y2).
//   Rect:    corners (x1, y1) and (x2, y2), outlined with the pen, filled
//            with the brush.
//   Picture: the box the picture was drawn into; `text` is its file name.
struct PrintOp {
    PrintOpKind kind = PrintOpKind::Text;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString text;
    PrintFont font;
    PrintPen pen;
    PrintBrush brush;
    int stretch = 0;
    QImage image;
};

struct PrintPage {
    PaperOrientation orientation = PaperOrientation::Portrait;
    QList<PrintOp> ops;
    int width() const { return PaperWidth(orientation); }
    int height() const { return PaperHeight(orientation); }
};

struct PrintDocument {
    QList<PrintPage> pages;
    int pageCount() const { return static_cast<int>(pages.size()); }
};

}  // namespace dovra
