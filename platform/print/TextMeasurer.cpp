#include "platform/print/TextMeasurer.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <cmath>

namespace dovra {

namespace {
constexpr int ReferenceSizeTextMeasurer = 1000;

QString FaceKey(const PrintFont& f) {
    return PrintFontFace(f.family) + (f.bold ? QStringLiteral("|b") : QStringLiteral("|")) +
           (f.italic ? QStringLiteral("i") : QString());
}
}  // namespace

bool FixedMeasurer::isHalfWidth(char32_t c) {
    return c < 0x100 || (c >= 0xFF61 && c <= 0xFF9F);
}

int FixedMeasurer::textWidth(const PrintFont& font, const QString& text) const {
    // Counted in half cells so that an odd height gives the exact sum.
    long long halves = 0;
    for (char32_t c : text.toUcs4()) halves += isHalfWidth(c) ? 1 : 2;
    return static_cast<int>(halves * font.height / 2);
}

FontMeasurer::FontMeasurer() = default;
FontMeasurer::~FontMeasurer() = default;

const QFontMetricsF& FontMeasurer::metrics(const PrintFont& font) const {
    const QString key = FaceKey(font);
    auto it = cache_.find(key);
    if (it == cache_.end())
        it = cache_.insert(key, std::make_shared<QFontMetricsF>(PrintQFont(font, ReferenceSizeTextMeasurer)));
    return *it.value();
}

int FontMeasurer::textWidth(const PrintFont& font, const QString& text) const {
    if (text.isEmpty() || font.height <= 0) return 0;
    const qreal w = metrics(font).horizontalAdvance(text);
    return static_cast<int>(std::lround(w * font.height / ReferenceSizeTextMeasurer));
}

int FontMeasurer::cellHeight(const PrintFont& font) const {
    // The documents' fonts have no internal leading: a text's cell is as high
    // as the font height, and so is the background a text fills. The faces
    // that stand for them report a larger descent (the IPA faces' Windows
    // descent, 0.08–0.1 of the height), whose blank band would cover a rule
    // drawn just under a text (the line under the tax amount of an invoice);
    // their glyphs stay within the font height.
    return font.height > 0 ? font.height : 0;
}

const TextMeasurer& DefaultTextMeasurer() {
    static FontMeasurer measurer;
    return measurer;
}

QString PrintFontFace(const QString& family) {
    const QString f = family.trimmed();
    const bool mincho = f.contains(QStringLiteral("明朝")) || f.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive);
    if (mincho)
        return (f == QStringLiteral("ＭＳ 明朝") || f == QStringLiteral("MS Mincho")) ? QStringLiteral("IPAMincho")
                                                                                    : QStringLiteral("IPAPMincho");
    if (f == QStringLiteral("ＭＳ ゴシック") || f == QStringLiteral("MS Gothic")) return QStringLiteral("IPAGothic");
    return QStringLiteral("IPAPGothic");
}

bool PrintBoldSynthesised(const PrintFont& font) {
    if (!font.bold) return false;
    // Per face: the answer does not change while the program runs.
    static QHash<QString, bool> hasBold;
    const QString face = PrintFontFace(font.family);
    auto it = hasBold.find(face);
    if (it == hasBold.end()) {
        // The family the font database resolves the face to (a substitute
        // when the face is not installed), then its styles' weights.
        const QString family = QFontInfo(QFont(face)).family();
        bool bold = false;
        for (const QString& style : QFontDatabase::styles(family))
            bold = bold || QFontDatabase::weight(family, style) >= QFont::DemiBold;
        it = hasBold.insert(face, bold);
    }
    return !it.value();
}

double PrintSyntheticBoldWidth(int height) { return height / 24.0; }

QFont PrintQFont(const PrintFont& font, int pixelSize) {
    QFont q(PrintFontFace(font.family));
    q.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    q.setBold(font.bold && !PrintBoldSynthesised(font));
    q.setItalic(font.italic);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setStyleStrategy(QFont::PreferOutline);
    q.setKerning(false);
    return q;
}

}  // namespace dovra
