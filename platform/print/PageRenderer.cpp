#include "platform/print/PageRenderer.h"

#include "platform/print/TextMeasurer.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <memory>

namespace dovra {

namespace {

constexpr int ReferenceSize = 1000;

QColor ToQColor(PrintColor c) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | c)); }

// Reference-size metrics per face, for baselines and justified spacing.
const QFontMetricsF& RefMetrics(const PrintFont& f) {
    static QHash<QString, std::shared_ptr<QFontMetricsF>> cache;
    const QString key = PrintFontFace(f.family) + QLatin1Char(f.bold ? 'b' : '-') + QLatin1Char(f.italic ? 'i' : '-');
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.insert(key, std::make_shared<QFontMetricsF>(PrintQFont(f, ReferenceSize)));
    return *it.value();
}

void SetPen(QPainter& p, const PrintPen& pen) {
    if (pen.clear) {
        p.setPen(Qt::NoPen);
        return;
    }
    QPen qp(ToQColor(pen.color));
    qp.setWidthF(pen.width > 0 ? pen.width : 1);
    qp.setCapStyle(Qt::SquareCap);
    qp.setJoinStyle(Qt::MiterJoin);
    p.setPen(qp);
}

void DrawText(QPainter& p, const PrintOp& op) {
    if (!op.brush.clear) p.fillRect(QRect(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1), ToQColor(op.brush.color));
    if (op.text.isEmpty() || op.font.height <= 0) return;
    const QFontMetricsF& ref = RefMetrics(op.font);
    const double scale = double(op.font.height) / ReferenceSize;
    const QFont font = PrintQFont(op.font, op.font.height);
    const QColor color = ToQColor(op.font.color);
    p.setFont(font);
    p.setPen(color);
    // Bold of a face without a bold style: the regular glyphs (still text in
    // a PDF), their outlines stroked over them.
    const bool thicken = PrintBoldSynthesised(op.font);
    QPen outline(color);
    outline.setWidthF(PrintSyntheticBoldWidth(op.font.height));
    outline.setJoinStyle(Qt::RoundJoin);
    outline.setCapStyle(Qt::RoundCap);
    auto draw = [&](const QPointF& at, const QString& s) {
        p.drawText(at, s);
        if (!thicken) return;
        QPainterPath path;
        path.addText(at, font, s);
        p.strokePath(path, outline);
    };
    const double baseline = op.y1 + ref.ascent() * scale;
    if (op.stretch <= 0) {
        draw(QPointF(op.x1, baseline), op.text);
        return;
    }
    // Justified: the characters spread evenly over the stretch width.
    const QList<uint> chars = op.text.toUcs4();
    const double natural = ref.horizontalAdvance(op.text) * scale;
    const double gap = chars.size() > 1 ? (op.stretch - natural) / (chars.size() - 1) : 0.0;
    double x = op.x1;
    for (uint c : chars) {
        const QString s = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        draw(QPointF(x, baseline), s);
        x += ref.horizontalAdvance(s) * scale + gap;
    }
}

}  // namespace

void SetPageWindow(QPainter& painter, const PrintPage& page, const QRect& viewport) {
    painter.setWindow(0, 0, page.width(), page.height());
    painter.setViewport(viewport);
}

void RenderPage(QPainter& p, const PrintPage& page) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PrintOp& op : page.ops) {
        switch (op.kind) {
        case PrintOpKind::Text:
            DrawText(p, op);
            break;
        case PrintOpKind::Line:
            SetPen(p, op.pen);
            p.drawLine(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
            break;
        case PrintOpKind::Rect:
            SetPen(p, op.pen);
            if (op.brush.clear) p.setBrush(Qt::NoBrush);
            else p.setBrush(ToQColor(op.brush.color));
            p.drawRect(QRectF(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1));
            break;
        case PrintOpKind::Picture:
            if (!op.image.isNull()) p.drawImage(QRectF(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1), op.image);
            break;
        }
    }
    p.restore();
}

bool RenderDocument(const PrintDocument& doc, QPagedPaintDevice& device, QString* error) {
    QList<int> all;
    for (int i = 0; i < doc.pageCount(); ++i) all << i;
    return RenderPages(doc, all, device, error);
}

bool RenderPages(const PrintDocument& doc, const QList<int>& pages, QPagedPaintDevice& device, QString* error) {
    auto fail = [error](const QString& cause) {
        if (error) *error = cause;
        return false;
    };
    if (doc.pageCount() == 0) return fail(QStringLiteral("印刷する頁がありません。"));
    if (pages.isEmpty()) return fail(QStringLiteral("指定された範囲に印刷する頁がありません。"));
    for (int index : pages)
        if (index < 0 || index >= doc.pageCount()) return fail(QStringLiteral("印刷する頁がありません。"));
    auto layoutOf = [](const PrintPage& page) {
        return QPageLayout(QPageSize(QPageSize::A4),
                           page.orientation == PaperOrientation::Portrait ? QPageLayout::Portrait
                                                                          : QPageLayout::Landscape,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    };
    device.setPageLayout(layoutOf(doc.pages[pages.first()]));
    QPainter painter;
    if (!painter.begin(&device)) return fail(QStringLiteral("出力先を開けません。"));
    for (int n = 0; n < pages.size(); ++n) {
        const PrintPage& page = doc.pages[pages[n]];
        if (n > 0) {
            if (page.orientation != doc.pages[pages[n - 1]].orientation) device.setPageLayout(layoutOf(page));
            if (!device.newPage()) {
                painter.end();
                return fail(QStringLiteral("%1頁目を始められません。").arg(pages[n] + 1));
            }
        }
        SetPageWindow(painter, page, QRect(0, 0, device.width(), device.height()));
        RenderPage(painter, page);
    }
    if (!painter.end()) return fail(QStringLiteral("出力を終えられません。"));
    return true;
}

bool PdfFileComplete(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.isFile() || info.size() == 0) return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The end marker closes the file, perhaps followed by a line end.
    constexpr qint64 Tail = 64;
    if (file.size() > Tail && !file.seek(file.size() - Tail)) return false;
    return file.readAll().contains("%%EOF");
}

QString PdfWriteFailureText() { return QStringLiteral("ファイルを書き込めませんでした。"); }

void RemoveUnfinishedPdf(const QString& fileName) {
    if (QFileInfo(fileName).isFile()) QFile::remove(fileName);
}

bool WritePdf(const PrintDocument& doc, const QString& fileName, QString* error) {
    QString cause;
    bool begun = false;
    {
        QPdfWriter writer(fileName);
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Dovra"));
        if (RenderDocument(doc, writer, &cause)) {
            cause.clear();
        } else if (doc.pageCount() > 0 && QFileInfo::exists(fileName) && !PdfFileComplete(fileName)) {
            cause = PdfWriteFailureText();  // begun, not finished
            begun = true;
        } else if (cause.isEmpty()) {
            cause = PdfWriteFailureText();
        }
    }
    // The writer reports no failed write (a full disk): the file must be there whole.
    if (cause.isEmpty() && !PdfFileComplete(fileName)) {
        cause = PdfWriteFailureText();
        begun = true;
    }
    if (cause.isEmpty()) return true;
    if (begun) RemoveUnfinishedPdf(fileName);
    if (error) *error = cause + QStringLiteral("（") + fileName + QStringLiteral("）");
    return false;
}

QImage RenderPageImage(const PrintPage& page, double pixelsPerMm) {
    const int w = static_cast<int>(page.width() * pixelsPerMm / 10.0 + 0.5);
    const int h = static_cast<int>(page.height() * pixelsPerMm / 10.0 + 0.5);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    SetPageWindow(p, page, QRect(0, 0, w, h));
    RenderPage(p, page);
    p.end();
    return image;
}

}  // namespace dovra
