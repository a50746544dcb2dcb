// Breaking a paragraph into lines that fit a width, with the Japanese
// line-break rules: a line does not start with a closing bracket, a
// punctuation mark, a small kana or a prolonged sound mark, and does not end
// with an opening bracket. Up to `kinsokuCount` characters are carried to
// the next line to keep those rules; when more would be needed the line is
// broken where it is full.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace dovra {

struct LineBreakRules {
    bool kinsoku = true;
    int kinsokuCount = 2;
    // Runs of Latin letters and digits stay on one line unless a run alone
    // is wider than the line; spaces at the end and start of lines vanish.
    bool keepWords = true;
};

bool IsNoLineStart(char32_t c);
bool IsNoLineEnd(char32_t c);

// The lines of one paragraph (line feeds are not looked at; split paragraphs
// first). `width` measures a text. An empty paragraph gives one empty line.
// A single character wider than the line still takes a line of its own.
QStringList BreakLines(const QString& text, int maxWidth, const std::function<int(const QString&)>& width,
                       const LineBreakRules& rules = {});

}  // namespace dovra
