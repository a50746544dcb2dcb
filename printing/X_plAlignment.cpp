#include "printing/X_plAlignment.h"

namespace dovra {

int AlignRightX(const PrintCanvas& prev, const QString& text, int /*left*/, int right) {
    return right - prev.textWidth(text);
}

int AlignCenterX(const PrintCanvas& prev, const QString& text, int x1, int x2) {
    return x1 + (x2 - x1) / 2 - prev.textWidth(text) / 2;
}

int FitFontHeight(PrintCanvas& prev, const QString& text, int x1, int x2, int& dy) {
    dy = 0;
    const int h0 = prev.font().height;
    while (prev.font().height > 1 && prev.textWidth(text) >= x2 - x1) {
        prev.font().height -= 1;
        dy = (h0 - prev.font().height) / 2;
    }
    return prev.font().height;
}

QString SubtotalRowCaption() { return QStringLiteral("小　　　　計　"); }

QString TotalRowCaption() { return QStringLiteral("合　　　　計　"); }

QString TaxRowCaption(const QString& ratePercent) {
    if (ratePercent.isEmpty()) return QStringLiteral("消　費　税　");
    return QStringLiteral("消費税( ") + ratePercent + QStringLiteral("% )　");
}

void TotalRowOut(PrintCanvas& prev, int y, const QString& caption, int captionRight, const QString& amount,
                 int amountLeft, int amountRight) {
    prev.textOut(AlignRightX(prev, caption, 0, captionRight), y, caption);
    const int height = prev.font().height;
    int dy = 0;
    FitFontHeight(prev, amount, amountLeft, amountRight, dy);
    prev.textOut(AlignRightX(prev, amount, 0, amountRight), y + dy, amount);
    prev.setFontHeight(height);
}

}  // namespace dovra
