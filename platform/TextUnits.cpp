#include "platform/TextUnits.h"

#include <algorithm>

namespace dovra {

namespace {
// Whether the unit at `i` is half of a pair whose other half is missing.
bool IsLoneSurrogateAt(QStringView text, qsizetype i) {
    const QChar c = text[i];
    if (c.isHighSurrogate()) return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate()) return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}
}  // namespace

bool HasLoneSurrogate(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (IsLoneSurrogateAt(text, i)) return true;
    return false;
}

QString WithoutLoneSurrogates(const QString& text, int* pos) {
    if (!HasLoneSurrogate(text)) return text;
    QString out;
    out.reserve(text.size());
    int newPos = pos ? *pos : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsLoneSurrogateAt(text, i)) {
            if (pos && i < *pos) --newPos;
            continue;
        }
        out += text[i];
    }
    if (pos) *pos = newPos;
    return out;
}

QString StorableText(const QString& text) {
    const QString whole = WithoutLoneSurrogates(text);
    if (!std::any_of(whole.begin(), whole.end(), [](QChar c) { return c.isSurrogate(); })) return whole;
    QString out;
    out.reserve(whole.size());
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (whole[i].isHighSurrogate()) {
            out += QChar(0x3013);  // 〓
            ++i;                   // its low half
        } else {
            out += whole[i];
        }
    }
    return out;
}

QString TypedHalfWidth(QString text) {
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E) c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x2212) c = QLatin1Char('-');
        else if (u == 0x3000) c = QLatin1Char(' ');
    }
    return text;
}

}  // namespace dovra
