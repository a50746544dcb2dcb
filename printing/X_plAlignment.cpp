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

}  // namespace dovra
