// Text measurement for the print canvas, in 0.1 mm.
//
// Every width a layout asks for goes through one measurer:
//   - FontMeasurer measures the installed face that stands for the font name
//     (PrintFontFace) at a large reference size without hinting and scales
//     down, so widths do not depend on the screen. It needs a
//     QGuiApplication.
//   - FixedMeasurer is for tests: a full-width character is as wide as the
//     font height, a half-width one half of it, so expected positions are
//     exact on any machine.
#pragma once

#include "platform/print/PrintTypes.h"

#include <QFont>
#include <QHash>
#include <QString>

#include <memory>

class QFontMetricsF;

namespace dovra {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Advance width of the text in the font, rounded to whole 0.1 mm.
    virtual int textWidth(const PrintFont& font, const QString& text) const = 0;
    // Height of a text cell in the font: the font height.
    virtual int cellHeight(const PrintFont& font) const = 0;
};

class FixedMeasurer : public TextMeasurer {
public:
    // Half-width: Latin-1 and the half-width katakana block; every other
    // character (a surrogate pair counts once) is full width.
    static bool isHalfWidth(char32_t c);
    int textWidth(const PrintFont& font, const QString& text) const override;
    int cellHeight(const PrintFont& font) const override { return font.height; }
};

class FontMeasurer : public TextMeasurer {
public:
    FontMeasurer();
    ~FontMeasurer() override;
    int textWidth(const PrintFont& font, const QString& text) const override;
    int cellHeight(const PrintFont& font) const override;

private:
    const QFontMetricsF& metrics(const PrintFont& font) const;
    mutable QHash<QString, std::shared_ptr<QFontMetricsF>> cache_;
};

// The measurer a canvas uses when it is given none (a FontMeasurer).
const TextMeasurer& DefaultTextMeasurer();

// The installed face for a document font name: Mincho faces ("明朝",
// "Mincho") to IPAPMincho (IPAMincho for the fixed-pitch "ＭＳ 明朝"), every
// other name to IPAPGothic (IPAGothic for the fixed-pitch "ＭＳ ゴシック").
QString PrintFontFace(const QString& family);
// Whether the font asks for bold and the installed face that stands for it
// has no bold style (IPAPGothic and IPAPMincho have none). The font engine
// would then thicken the glyphs only on screen, and differently at each
// size, while a PDF (and so a printer) gets the regular face: the renderer
// draws such text in the regular face and thickens it itself, by
// PrintSyntheticBoldWidth, the same on every device. The advance widths are
// those of the regular face.
bool PrintBoldSynthesised(const PrintFont& font);
// The thickening of synthesised bold, in the units of `height`: a stroke of
// 1/24 em along the glyph outlines, as much as the screen's font engine
// adds.
double PrintSyntheticBoldWidth(int height);
// A QFont of that face with the font's height as pixel size (so that under a
// 0.1 mm window one pixel is 0.1 mm), italic, bold when the face has a bold
// style (see PrintBoldSynthesised), no hinting.
QFont PrintQFont(const PrintFont& font, int pixelSize);

}  // namespace dovra
