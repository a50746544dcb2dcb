#include "core/ListDef.h"

#include "core/VTFunc.h"
#include "platform/db/Database.h"

#include <QList>

namespace dovra {

int ListColumnOf(const std::vector<ListColumn>& cols, SortKind kind) {
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].sort == kind) return int(i);
    return -1;
}

QList<int> ListCsvColumns(const std::vector<ListColumn>& cols) {
    QList<int> out;
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].csv) out << int(i);
    return out;
}

namespace {

// `word` with '\', '%' and '_' escaped for kLikeEscape.
QString LikeEscaped(const QString& word) {
    QString escaped;
    escaped.reserve(word.size() + 2);
    for (QChar c : word) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

}  // namespace

QString LikeContains(const QString& word) { return QLatin1Char('%') + LikeEscaped(word) + QLatin1Char('%'); }

QString LikeStartsWith(const QString& word) { return LikeEscaped(word) + QLatin1Char('%'); }

QString LikeParam(const char* name) {
    return QStringLiteral("cast(:%1 as varchar(%2) character set UTF8)").arg(QLatin1String(name)).arg(kLikeParamChars);
}

void SetLikeParam(db::Param& param, const QString& pattern) {
    if (pattern.size() > kLikeParamChars) param.setNull();
    else param.setString(pattern);
}

void TListSum::add(Currency c) {
    if (over_) return;
    try {
        v_ += c;
    } catch (const CurrencyOverflow&) {
        over_ = true;
    }
}

void TListSum::subtract(Currency c) {
    if (over_) return;
    try {
        v_ = v_ - c;
    } catch (const CurrencyOverflow&) {
        over_ = true;
    }
}

TListSum TListSum::minus(const TListSum& o) const {
    TListSum r = *this;
    if (o.over_) r.over_ = true;
    else r.subtract(o.v_);
    return r;
}

QString TListSum::text() const { return over_ ? kListSumOverflow : QString::fromStdString(v_.toString()); }

QString TListSum::totalLine(const QString& caption, const QString& gap) const {
    if (over_) return caption + QStringLiteral(" ") + kListSumOverflow;
    return caption + gap + FormatNumStr(text(), 0) + QStringLiteral(" 円");
}

int ListMonthCount(int y1, int m1, int y2, int m2) {
    if (y1 <= 0 || y2 <= 0 || m1 < 1 || m1 > 12 || m2 < 1 || m2 > 12) return -1;
    const int n = (y2 - y1) * 12 + (m2 - m1) + 1;
    return n >= 1 ? n : -1;
}

}  // namespace dovra
