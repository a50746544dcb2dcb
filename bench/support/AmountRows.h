// Monthly amount rows made up for the print benchmarks: deterministic, so
// runs compare.
#pragma once

#include <QString>
#include <QStringList>
#include <QList>

namespace dovra::bench {

// Data rows of a monthly amounts grid: `months` months from 2000/01 with
// amounts of up to nine digits, then the totals row " 合 計". `monthCol` and
// `amountCol` hold the texts; the row has `cols` columns.
inline QList<QStringList> MonthlyAmountRows(int months, int cols, int monthCol, int amountCol) {
    QList<QStringList> rows;
    long long total = 0;
    for (int i = 0; i < months; ++i) {
        QStringList r;
        for (int c = 0; c < cols; ++c) r << QString();
        r[monthCol] = QStringLiteral("%1/%2").arg(2000 + i / 12).arg(i % 12 + 1, 2, 10, QLatin1Char('0'));
        const long long amount = (i * 7919LL * 104729LL) % 987654321LL;
        total += amount;
        r[amountCol] = QString::number(amount);
        rows << r;
    }
    QStringList t;
    for (int c = 0; c < cols; ++c) t << QString();
    t[monthCol] = QStringLiteral(" 合 計");
    t[amountCol] = QString::number(total);
    rows << t;
    return rows;
}

}  // namespace dovra::bench
