// Placing a text on the print canvas: right-aligned against an x, centred
// between two x, or shrunk until it fits between two x. Widths are the
// canvas's text widths in its current font (0.1 mm).
#pragma once

#include "platform/print/PrintCanvas.h"

#include <QString>

namespace dovra {

// right - width(text); `left` is not used (a text wider than the span starts
// left of it).
int AlignRightX(const PrintCanvas& prev, const QString& text, int left, int right);
// x1 + trunc((x2 - x1) / 2) - trunc(width(text) / 2).
int AlignCenterX(const PrintCanvas& prev, const QString& text, int x1, int x2);
// Lowers the canvas font's height by 1 while the text is not narrower than
// x2 - x1, stopping at height 1; returns the height reached (the font keeps
// it) and sets dy := trunc((height before - height reached) / 2), the shift
// down that keeps the shrunk text centred in its row.
int FitFontHeight(PrintCanvas& prev, const QString& text, int x1, int x2, int& dy);

// The closing rows of a document's table (invoices and payment notices):
// "小　　　　計　", "合　　　　計　", and the tax row "消費税( 10% )　" for a
// rate in percent as printed ("10"), "消　費　税　" without one (empty).
QString SubtotalRowCaption();
QString TotalRowCaption();
QString TaxRowCaption(const QString& ratePercent);
// One closing row (subtotal, tax, total, a job's total) at y in the
// canvas's font and brush: the caption right-aligned against captionRight,
// the description column's right edge, so that it ends before the quantity
// column; the amount shrunk to fit between amountLeft and amountRight and
// right-aligned against amountRight. The font keeps its height.
void TotalRowOut(PrintCanvas& prev, int y, const QString& caption, int captionRight, const QString& amount,
                 int amountLeft, int amountRight);

}  // namespace dovra
