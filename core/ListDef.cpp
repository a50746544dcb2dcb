#include "core/ListDef.h"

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

QString LikeContains(const QString& word) {
    QString escaped;
    escaped.reserve(word.size() + 2);
    for (QChar c : word) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

}  // namespace dovra
