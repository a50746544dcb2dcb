#include "platform/print/LineBreak.h"

#include <QList>

namespace dovra {

namespace {

const std::u32string& NoStartChars() {
    static const std::u32string s =
        U"、。，．,.)）]］}｝〕〉》」』】〙〗〟’”｠»"
        U"ゝゞーァィゥェォッャュョヮヵヶぁぃぅぇぉっゃゅょゎゕゖ々〻‐゠–〜～"
        U"？！?!‼⁇⁈⁉・：；:;"
        U"｡｣､･ｰｧｨｩｪｫｬｭｮｯ";
    return s;
}

const std::u32string& NoEndChars() {
    static const std::u32string s = U"(（[［{｛〔〈《「『【〘〖〝‘“｟«｢";
    return s;
}

bool IsWordChar(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'\'' ||
           c == U'-' || c == U'_' || (c >= 0xC0 && c < 0x250);
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

QString FromU32(const std::u32string& s) {
    return QString::fromUcs4(s.data(), static_cast<qsizetype>(s.size()));
}

// Words (runs of word characters), single spaces and single other characters.
QList<std::u32string> Tokens(const std::u32string& text, bool keepWords) {
    QList<std::u32string> out;
    std::u32string word;
    for (char32_t c : text) {
        if (keepWords && IsWordChar(c)) {
            word.push_back(c);
            continue;
        }
        if (!word.empty()) out.push_back(std::move(word)), word.clear();
        out.push_back(std::u32string(1, c));
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

void TrimSpacesRight(std::u32string& s) {
    while (!s.empty() && IsSpace(s.back())) s.pop_back();
}

}  // namespace

bool IsNoLineStart(char32_t c) { return NoStartChars().find(c) != std::u32string::npos; }
bool IsNoLineEnd(char32_t c) { return NoEndChars().find(c) != std::u32string::npos; }

QStringList BreakLines(const QString& text, int maxWidth, const std::function<int(const QString&)>& width,
                       const LineBreakRules& rules) {
    QStringList lines;
    const QList<uint> ucs4 = text.toUcs4();
    const std::u32string all(reinterpret_cast<const char32_t*>(ucs4.constData()), static_cast<size_t>(ucs4.size()));
    if (all.empty()) return {QString()};

    auto fits = [&](const std::u32string& s) { return width(FromU32(s)) <= maxWidth; };

    QList<std::u32string> tokens = Tokens(all, rules.keepWords);
    std::u32string line;
    auto commit = [&](std::u32string& next) {
        // Carry characters so that the next line does not start, and this
        // one does not end, with a forbidden character.
        if (rules.kinsoku && !line.empty()) {
            std::u32string l = line, n = next;
            int carried = 0;
            bool ok = true;
            while (!l.empty() && ((!n.empty() && IsNoLineStart(n.front())) || IsNoLineEnd(l.back()))) {
                if (carried >= rules.kinsokuCount || l.size() <= 1) {
                    ok = false;
                    break;
                }
                n.insert(n.begin(), l.back());
                l.pop_back();
                ++carried;
            }
            if (ok && carried > 0) line = l, next = n;
        }
        TrimSpacesRight(line);
        lines << FromU32(line);
        line.clear();
    };

    for (qsizetype i = 0; i < tokens.size(); ++i) {
        std::u32string tok = tokens[i];
        if (line.empty() && !lines.isEmpty() && tok.size() == 1 && IsSpace(tok[0])) continue;
        if (fits(line + tok)) {
            line += tok;
            continue;
        }
        if (!line.empty() && !(tok.size() == 1 && IsSpace(tok[0]))) {
            std::u32string next = tok;
            commit(next);
            // What the rules carried over starts the new line.
            tok = next;
            if (fits(tok)) {
                line = tok;
                continue;
            }
        } else if (!line.empty()) {
            // A space that does not fit ends the line.
            std::u32string none;
            commit(none);
            continue;
        }
        // A token wider than a whole line: break it by characters.
        for (char32_t c : tok) {
            std::u32string one(1, c);
            if (!line.empty() && !fits(line + one)) {
                std::u32string next = one;
                commit(next);
                line = next;
            } else {
                line += one;
            }
        }
    }
    if (!line.empty() || lines.isEmpty()) {
        TrimSpacesRight(line);
        lines << FromU32(line);
    }
    return lines;
}

}  // namespace dovra
