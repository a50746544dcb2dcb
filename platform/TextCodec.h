// Windows-31J (CP932) text, the code page of the files the program reads and
// writes for Windows users (CSV imports and exports). Qt's ICU-backed codec
// maps ①, ～ (U+FF5E), － (U+FF0D), ￢ and the NEC/IBM extensions (髙) the
// way Windows does; SHIFT_JIS tables would not.
#pragma once

#include <QByteArray>
#include <QString>

namespace dovra {

// Encodes to CP932. Characters that CP932 cannot hold become "?" and set
// *lossless to false (true otherwise); callers decide whether to refuse.
QByteArray ToCp932(const QString& text, bool* lossless = nullptr);
// Decodes CP932; invalid bytes become U+FFFD and set *lossless to false
// (true otherwise).
QString FromCp932(const QByteArray& bytes, bool* lossless = nullptr);
// Whether every character of the text can be written in CP932.
bool IsCp932Safe(const QString& text);

}  // namespace dovra
