#include "core/X_KanaIndex.h"

#include <QRegularExpression>

namespace dovra {

namespace {

struct KanaRow {
    const char* key;
    const char* chars;  // the characters the row's readings begin with
};

const KanaRow kRows[] = {
    {"ｱ", "ｱｲｳｴｵ"}, {"ｶ", "ｶｷｸｹｺ"}, {"ｻ", "ｻｼｽｾｿ"}, {"ﾀ", "ﾀﾁﾂﾃﾄ"}, {"ﾅ", "ﾅﾆﾇﾈﾉ"},
    {"ﾊ", "ﾊﾋﾌﾍﾎ"}, {"ﾏ", "ﾏﾐﾑﾒﾓ"}, {"ﾔ", "ﾔﾕﾖ"},   {"ﾗ", "ﾗﾘﾙﾚﾛ"}, {"ﾜ", "ﾜｦﾝ"},
    {"123", "1234567890"},
    {"ABC", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"},
};

bool IsColumnName(const QString& f) {
    static const QRegularExpression re(
        QStringLiteral("^(?:[A-Za-z_][A-Za-z0-9_$]*\\.)?[A-Za-z_][A-Za-z0-9_$]*$"));
    return re.match(f).hasMatch();
}

QString Terms(const QString& field, const QString& chars, bool negate) {
    const QString op = negate ? QStringLiteral(" not LIKE '") : QStringLiteral(" LIKE '");
    const QString join = negate ? QStringLiteral("and") : QStringLiteral("or");
    QString s = QStringLiteral("and (");
    bool first = true;
    for (const QChar c : chars) {
        if (!first) s += join;
        first = false;
        s += '(' + field + op + c + QStringLiteral("%')");
    }
    s += ')';
    return s;
}

}  // namespace

const QStringList& KanaIndexKeys() {
    static const QStringList keys = [] {
        QStringList l;
        for (const auto& r : kRows) l << QString::fromUtf8(r.key);
        l << QStringLiteral("ALL") << QStringLiteral("他");
        return l;
    }();
    return keys;
}

void SQL_KanaIndex_Create(const QString& Field, const QString& Key, QString& SQL) {
    SQL.clear();
    if (!IsColumnName(Field)) return;
    if (Key == QStringLiteral("他")) {
        QString all;
        for (const auto& r : kRows) all += QString::fromUtf8(r.chars);
        SQL = Terms(Field, all, true);
        return;
    }
    for (const auto& r : kRows) {
        if (Key == QString::fromUtf8(r.key)) {
            SQL = Terms(Field, QString::fromUtf8(r.chars), false);
            return;
        }
    }
}

QString SQL_KanaIndex_Create(const QString& Field, const QString& Key) {
    QString s;
    SQL_KanaIndex_Create(Field, Key, s);
    return s;
}

}  // namespace dovra
