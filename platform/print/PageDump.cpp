#include "platform/print/PageDump.h"

#include <QFileInfo>

namespace dovra {

namespace {

QString Hex(PrintColor c) { return QStringLiteral("#%1").arg(c, 6, 16, QLatin1Char('0')); }

QString Quoted(const QString& s) {
    QString q = s;
    q.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    q.replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString PenText(const PrintPen& p) {
    QString s = QStringLiteral(" pen=%1").arg(p.width);
    if (p.clear) s += QStringLiteral(" clear");
    if (p.color != PrintBlack) s += QStringLiteral(" color=") + Hex(p.color);
    return s;
}

QString Coords(const PrintOp& op) {
    return QStringLiteral("%1,%2-%3,%4").arg(op.x1).arg(op.y1).arg(op.x2).arg(op.y2);
}

}  // namespace

QString DumpPage(const PrintPage& page, int pageNo, int pageCount) {
    QString out = QStringLiteral("page %1/%2 %3 %4x%5\n")
                      .arg(pageNo)
                      .arg(pageCount)
                      .arg(page.orientation == PaperOrientation::Portrait ? QStringLiteral("portrait")
                                                                          : QStringLiteral("landscape"))
                      .arg(page.width())
                      .arg(page.height());
    for (const PrintOp& op : page.ops) {
        switch (op.kind) {
        case PrintOpKind::Text: {
            out += QStringLiteral("text %1,%2 w=%3 h=%4 font=%5,%6")
                       .arg(op.x1)
                       .arg(op.y1)
                       .arg(op.x2 - op.x1)
                       .arg(op.y2 - op.y1)
                       .arg(Quoted(op.font.family))
                       .arg(op.font.height);
            if (op.font.bold) out += QStringLiteral(" bold");
            if (op.font.italic) out += QStringLiteral(" italic");
            if (op.font.color != PrintBlack) out += QStringLiteral(" color=") + Hex(op.font.color);
            if (op.stretch > 0) out += QStringLiteral(" stretch=%1").arg(op.stretch);
            if (op.brush.clear) out += QStringLiteral(" brush=clear");
            else if (op.brush.color != PrintWhite) out += QStringLiteral(" brush=") + Hex(op.brush.color);
            out += QLatin1Char(' ') + Quoted(op.text);
            break;
        }
        case PrintOpKind::Line:
            out += QStringLiteral("line ") + Coords(op) + PenText(op.pen);
            break;
        case PrintOpKind::Rect:
            out += QStringLiteral("rect ") + Coords(op) + PenText(op.pen) +
                   (op.brush.clear ? QStringLiteral(" brush=clear") : QStringLiteral(" brush=") + Hex(op.brush.color));
            break;
        case PrintOpKind::Picture:
            out += QStringLiteral("picture ") + Coords(op) + QLatin1Char(' ') + Quoted(QFileInfo(op.text).fileName());
            break;
        }
        out += QLatin1Char('\n');
    }
    return out;
}

QString DumpDocument(const PrintDocument& doc) {
    QString out;
    for (int i = 0; i < doc.pageCount(); ++i) out += DumpPage(doc.pages[i], i + 1, doc.pageCount());
    return out;
}

}  // namespace dovra
