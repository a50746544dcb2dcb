// The payment list: its search conditions, the statement they make (built
// with the invoice list's month and closing-day rules), the 13 grid columns
// per notice, the footer total and the CSV file name.
//
// What the list frame calls on every (timer) reload:
//   ShiharaiListResult r = LoadShiharaiList(conditionsFromControls, showFirstRows);
//   grid rows := r.rows (column 3 ticked by the frame), Label_TTLKIN := r.footer;
//   memos of the rows in view := ShiharaiListMemos(their IDs)
#pragma once

#include "billing/SeikyuList.h"
#include "core/ListDef.h"
#include "core/X_CSV_DOWN.h"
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
    // The memo column read with the rows; a screen leaves it out and reads
    // the memos of the rows it shows (ShiharaiListMemos).
    bool memos = true;
};

// The statement of the conditions, or of one part of them: the payment
// month `month` alone, or the months after it (SeikyuListPart).
SeikyuListStatement ShiharaiListSQL(const ShiharaiListConditions& c, SeikyuListPart part = SeikyuListPart::All,
                                    const QString& month = {});

inline constexpr int kShiharaiListCols = 13;

struct ShiharaiListResult {
    std::vector<QStringList> rows;  // columns 0-12 (column 3 empty: the tick is the caller's)
    TListSum total;
    // "支払金額合計：  1,234 円"; "支払金額合計： 桁オーバー" when the sum is
    // past what an amount holds (the rows are shown); kShiharaiListNoTotal when empty.
    QString footer;
};

// The total line before a load, of an empty list and after a load that failed.
inline const QString kShiharaiListNoTotal = QStringLiteral("支払金額合計：");

// Reads the notices of the conditions. A database error reaches the caller.
// With `first`, the first payment month of the conditions that has notices
// is read first and handed to it, then the months after it (one
// transaction: the same rows in the same order as one read).
ShiharaiListResult LoadShiharaiList(const ShiharaiListConditions& c, const ListFirstRows& first = {});

// The memo column of the notices `ids` as the list shows it (line breaks
// removed), by notice.
QHash<int, QString> ShiharaiListMemos(const std::vector<int>& ids);

// "社員", "専属作業員", "協力会社", "仕入先" for 1-4, else empty.
QString WorkerKindName(int keitai);

// "支払一覧_2024年5月.csv" from the year and month boxes.
QString ShiharaiListCsvFileName(const QString& year, const QString& month);
// The list's rows as the CSV writes them: columns 4-12, the month as
// "2024年05月", the amount with separators; the caption row first.
std::vector<QStringList> ShiharaiListCsvRows(const std::vector<QStringList>& rows);
QStringList ShiharaiListCaptions();
// Writes ShiharaiListCsvRows(rows) to `fileName` (every field quoted, quotes
// doubled, CP932, CR LF). Throws CsvWriteError. The result counts the
// characters written as '?'.
CsvResult WriteShiharaiListCsv(const QString& fileName, const std::vector<QStringList>& rows);

}  // namespace dovra
