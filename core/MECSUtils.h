// Character widths by the East Asian Width property (UAX #11).
// The range table (MECSUtilsTable.cpp) is generated from the Unicode data by
// tools/gen_east_asian_width.py; code points it does not list are neutral.
#pragma once

#include <QString>

#include <vector>

namespace dovra::MECSUtils {

// East Asian Width classes.
enum EastAsianWidthClass : int { EawN = 0, EawF = 1, EawH = 2, EawW = 3, EawNa = 4, EawA = 5 };

// Font character sets that count as far-east: 128 Shift-JIS, 129 Hangeul,
// 130 Johab, 134 GB2312, 136 Big5.
bool IsFarEastCharset(int charset);
// Class of a code point (0..5); neutral for anything outside the table.
int EastAsianWidthOf(char32_t cp);
inline bool IsHighSurrogateUnit(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogateUnit(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
// Number of code points: the units that are not low surrogates.
int CodePointCount(const QString& text);
// Code points of the text, surrogate pairs combined, unpaired surrogates
// dropped, followed by a terminating 0.
std::vector<char32_t> ToUCS4Array(const QString& text);
// Whether the code point at the 1-based code-point index is wide: F and W
// always, A when ambiguousIsWide; false for an index outside the text.
bool IsWideCharAt(const QString& text, int index, bool ambiguousIsWide);

namespace detail {
struct EawRange {
    char32_t lo, hi;
    int cls;
};
extern const EawRange kEawTable[];
extern const int kEawTableSize;
}  // namespace detail

}  // namespace dovra::MECSUtils
