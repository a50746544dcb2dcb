// Replays recorded pages on a QPainter: the preview, the printer and PDF
// files all draw through here, so that what is previewed is what is printed.
// Fonts are mapped as the measurer maps them (PrintFontFace); bold in a face
// without a bold style is thickened here, alike on every device
// (PrintBoldSynthesised). A pen width of 1 is 0.1 mm.
#pragma once

#include "platform/print/PrintTypes.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace dovra {

// Draws the page's operations. The painter's window must be the page in
// 0.1 mm (see SetPageWindow).
void RenderPage(QPainter& painter, const PrintPage& page);
// Window := the page (0, 0, width, height), viewport := `viewport`.
void SetPageWindow(QPainter& painter, const PrintPage& page, const QRect& viewport);

// Every page on a paged device (QPdfWriter, QPrinter), each page A4 in its
// own orientation without margins. On failure returns false with the cause
// in `error` (a text for the user).
bool RenderDocument(const PrintDocument& doc, QPagedPaintDevice& device, QString* error = nullptr);
// The document's pages at `pages` (0-based, in this order, a page may come
// more than once), each in its own orientation. An empty list is a failure.
bool RenderPages(const PrintDocument& doc, const QList<int>& pages, QPagedPaintDevice& device,
                 QString* error = nullptr);
// Whether `fileName` is a regular file that ends with the PDF end marker:
// a PDF writer does not report a failed write (a full disk, a device).
bool PdfFileComplete(const QString& fileName);
// "ファイルを書き込めませんでした。"
QString PdfWriteFailureText();
// Removes a PDF file whose write failed part way, so that no truncated file
// (an empty one on a full disk) is left; a device (not a regular file) is
// left alone.
void RemoveUnfinishedPdf(const QString& fileName);
// A PDF file of the document (fonts embedded); a file not written whole is
// a failure and is removed.
bool WritePdf(const PrintDocument& doc, const QString& fileName, QString* error = nullptr);
// The page as a picture, `pixelsPerMm` pixels per millimetre (10 gives one
// pixel per 0.1 mm), on white paper.
QImage RenderPageImage(const PrintPage& page, double pixelsPerMm);

}  // namespace dovra
