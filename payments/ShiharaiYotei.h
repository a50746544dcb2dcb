// The transfer schedule: the payment totals of a calendar month per
// expected transfer date and worker, spread over six day bands, with band
// totals, the month total and the CSV rows.
#pragma once

#include "core/ListDef.h"
#include "core/X_CSV_DOWN.h"
#include "platform/Currency.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace dovra {

inline constexpr int kYoteiCols = 7;
QStringList ShiharaiYoteiCaptions();

struct ShiharaiYoteiResult {
    // Data rows then the total row "　　計"; one row with "データはありません"
    // when the month has nothing.
    std::vector<QStringList> rows;
    bool hasData = false;
    TListSum total;
    // "振込予定額合計： 12,345 円"; "振込予定額合計： 桁オーバー" past the range;
    // kShiharaiYoteiNoTotal without data.
    QString footer;
};

// The total line before a load, without data and after a load that failed: no sum.
inline const QString kShiharaiYoteiNoTotal = QStringLiteral("振込予定額合計： ");

// Band 1..6 of a day of the month: 1-5, 6-10, 11-15, 16-20, 21-25, 26-end.
int YoteiBand(int day);
// The month of the year and month texts; a month that makes no date finds nothing.
// A band total or the month total past what an amount holds reads
// kListSumOverflow (core/ListDef.h) and the rows are shown; a row whose own
// sum (a worker's notices of one day) is past it fails in the statement. A
// database error reaches the caller.
ShiharaiYoteiResult LoadShiharaiYotei(const QString& year, const QString& month, const QString& nameFilter);
QString ShiharaiYoteiCsvFileName(const QString& year, const QString& month);
// The caption row, the data rows and the total row, every cell quoted. Throws CsvWriteError.
// The result counts the characters written as '?'.
CsvResult WriteShiharaiYoteiCsv(const QString& fileName, const std::vector<QStringList>& rows);

}  // namespace dovra
