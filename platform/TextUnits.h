// Text counted in UTF-16 units, as QString holds it and as the program's
// length limits count it: a character outside the Basic Multilingual Plane
// (𠮷, 😀) is a pair of units, a high surrogate followed by a low one. A cut
// by units can leave half of such a pair, which is no character at all
// (written out as UTF-8 it becomes "?").
#pragma once

#include <QString>
#include <QStringView>

namespace dovra {

// Whether the text holds a surrogate without its other half.
bool HasLoneSurrogate(QStringView text);
// The text without its lone surrogates; whole pairs stay. `pos`, when given,
// is a position in the text (a caret) that stays before the same character.
QString WithoutLoneSurrogates(const QString& text, int* pos = nullptr);

// The text as the database's text columns can keep it: they hold characters
// of the Basic Multilingual Plane only. The engine would take a character
// outside it (𠮷) as its two halves, which reads back through this program
// but makes a backup of the file fail to restore ("Malformed string"). Such
// a character becomes "〓", the mark of a character that cannot be shown;
// lone surrogates are dropped.
QString StorableText(const QString& text);

// What an input method types in full width, in half width: the full-width
// forms of the ASCII characters (figures, letters, "，．－／" and the rest),
// the minus sign U+2212 and the ideographic space; everything else as it is.
// One character for one, so that a caret stays where it was. The grids'
// columns of figures and the fields of figures (SetFigureField) take their
// input through it as it is typed, so "１７５００" pasted is shown as
// 17,500 as "17500" typed is.
QString TypedHalfWidth(QString text);

}  // namespace dovra
