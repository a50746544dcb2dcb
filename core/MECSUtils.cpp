#include "core/MECSUtils.h"

#include <algorithm>

namespace dovra::MECSUtils {

bool IsFarEastCharset(int charset) {
    switch (charset) {
    case 128: case 129: case 130: case 134: case 136: return true;
    default: return false;
    }
}

int EastAsianWidthOf(char32_t cp) {
    using detail::kEawTable;
    const detail::EawRange* end = kEawTable + detail::kEawTableSize;
    const detail::EawRange* it =
        std::upper_bound(kEawTable, end, cp, [](char32_t v, const detail::EawRange& r) { return v < r.lo; });
    if (it == kEawTable) return EawN;
    --it;
    return cp <= it->hi ? it->cls : EawN;
}

int CodePointCount(const QString& text) {
    int n = 0;
    for (QChar c : text)
        if (!IsLowSurrogateUnit(c.unicode())) ++n;
    return n;
}

std::vector<char32_t> ToUCS4Array(const QString& text) {
    std::vector<char32_t> out;
    out.reserve(text.size() + 1);
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        char16_t u = text.at(i).unicode();
        if (IsHighSurrogateUnit(u)) {
            if (i + 1 < n && IsLowSurrogateUnit(text.at(i + 1).unicode())) {
                char16_t l = text.at(i + 1).unicode();
                out.push_back(((char32_t(u) - 0xD800) * 0x400 + (char32_t(l) - 0xDC00)) + 0x10000);
                ++i;
            }
            continue;  // unpaired high surrogate
        }
        if (IsLowSurrogateUnit(u)) continue;  // unpaired low surrogate
        out.push_back(u);
    }
    out.push_back(0);
    return out;
}

bool IsWideCharAt(const QString& text, int index, bool ambiguousIsWide) {
    std::vector<char32_t> cps = ToUCS4Array(text);
    const int count = static_cast<int>(cps.size()) - 1;
    if (index < 1 || index > count) return false;
    switch (EastAsianWidthOf(cps[index - 1])) {
    case EawF: case EawW: return true;
    case EawA: return ambiguousIsWide;
    default: return false;
    }
}

}  // namespace dovra::MECSUtils
