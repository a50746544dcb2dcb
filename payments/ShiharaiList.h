// The payment list: its search conditions, the statement they make (built
// with the invoice list's month and closing-day rules), the 13 grid columns
// per notice, the footer total and the CSV file name.
//
// What the list frame calls on every (timer) reload:
//   ShiharaiListResult r = LoadShiharaiList(conditionsFromControls);
//   grid rows := r.rows (column 3 ticked by the frame), Label_TTLKIN := r.footer
#pragma once

#include "billing/SeikyuList.h"
#include "platform/Currency.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace dovra {

struct ShiharaiListConditions {
    QString year, month;      // combo texts
    QString kigo = QStringLiteral("=");  // "=", "以降", "以前"
    QString shimebi;          // "", "5".."25", "末"
    QString codeYM, codeRenban;
    int groupId = 0;          // 0: no group chosen
    QString name, memo;
};

SeikyuListStatement ShiharaiListSQL(const ShiharaiListConditions& c);

inline constexpr int kShiharaiListCols = 13;

struct ShiharaiListResult {
    std::vector<QStringList> rows;  // columns 0-12 (column 3 empty: the tick is the caller's)
    Currency total;
    QString footer;                 // "支払金額合計：  1,234 円"; "支払金額合計：" when empty
};

// Reads the notices of the conditions. A database error reaches the caller.
ShiharaiListResult LoadShiharaiList(const ShiharaiListConditions& c);

// "社員", "専属作業員", "協力会社", "仕入先" for 1-4, else empty.
QString WorkerKindName(int keitai);

// "支払一覧_2024年5月.csv" from the year and month boxes.
QString ShiharaiListCsvFileName(const QString& year, const QString& month);
// The list's rows as the CSV writes them: columns 4-12, the month as
// "2024年05月", the amount with separators; the caption row first.
std::vector<QStringList> ShiharaiListCsvRows(const std::vector<QStringList>& rows);
QStringList ShiharaiListCaptions();
// Writes ShiharaiListCsvRows(rows) to `fileName` (every field quoted, quotes
// doubled, CP932, CR LF). Throws CsvWriteError.
void WriteShiharaiListCsv(const QString& fileName, const std::vector<QStringList>& rows);

}  // namespace dovra
