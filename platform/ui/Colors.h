// Colours and fonts as the screens name them.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace dovra {

// A Windows colour value (blue in the high byte, red in the low byte:
// $9DCEFF is RGB 255,206,157) as a Qt colour.
inline QColor BgrColor(unsigned value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// Named colours used across the screens.
namespace Colors {
inline QColor InputFocus() { return QColor(252, 232, 209); }   // focused field
inline QColor ReadOnlyGrey() { return QColor(232, 231, 233); } // 15329256
inline QColor GridHeader() { return QColor(91, 157, 98); }
inline QColor GridStripe() { return QColor(226, 243, 226); }
inline QColor GridSelected() { return QColor(255, 206, 157); }
// Button face (clBtnFace, 15790320) where a screen names it as a colour of
// its own, fixed whatever palette the desktop gives the buttons.
inline QColor ButtonFace() { return QColor(240, 240, 240); }
}  // namespace Colors

// The installed Japanese font that stands for a font name of the screens
// ("Meiryo UI", "ＭＳ Ｐゴシック", "ＭＳ 明朝", ...). Unknown names map to the
// proportional Gothic.
QString MapFontFamily(const QString& windowsName);
// A font by a screens' name and size in points.
QFont MappedFont(const QString& windowsName, int pointSize);

}  // namespace dovra
