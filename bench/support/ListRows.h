// Invoice-list grid rows made up for the print benchmarks: deterministic, so
// runs compare. Columns as the invoice list's grid holds them (21 columns).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace dovra::bench {

inline QList<QStringList> InvoiceListRows(int count) {
    static const char* const customers[] = {"株式会社佐藤建設", "北工務店", "山田工業株式会社", "有限会社鈴木設備"};
    static const char* const jobs[] = {"市民会館改修工事", "駅前再開発ビル新築工事（第二期）北棟および南棟",
                                       "*****", "小学校体育館屋根改修工事"};
    QList<QStringList> rows;
    for (int i = 0; i < count; ++i) {
        QStringList r;
        for (int c = 0; c < 21; ++c) r << QString();
        r[0] = QString::number(i + 1);
        r[8] = QStringLiteral("202504 %1").arg(i + 1, 3, 10, QLatin1Char('0'));
        r[9] = QStringLiteral("2025/04");
        r[10] = QStringLiteral("末日");
        r[11] = QString::fromUtf8(customers[i % 4]);
        r[12] = QString::fromUtf8(jobs[i % 4]);
        r[13] = QString::number((i * 7919LL * 104729LL) % 98765432LL) + (i % 5 == 0 ? QStringLiteral(".5") : QString());
        r[14] = QStringLiteral("2025/04/30");
        r[15] = i % 3 == 0 ? QStringLiteral("前回分の差額を含む。次回請求で調整予定") : QString();
        r[16] = QStringLiteral("2025/05/02");
        rows << r;
    }
    return rows;
}

}  // namespace dovra::bench
