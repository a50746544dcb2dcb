// What the lists of numbered headers (invoices, payment notices) share in
// their rows: the date, memo, month and closing-day cells and the memos of
// the rows loaded later. Each list keeps its statement and its columns.
#pragma once

#include "platform/DateTime.h"

#include <QHash>
#include <QString>

#include <vector>

namespace dovra {

// Empty for the zero date, else "YYYY/MM/DD".
QString HeaderListDateCell(DateTime d);
// The memo on one line (its line breaks removed).
QString HeaderListMemoCell(QString memo);
// "YYYYMM" shown "YYYY/MM".
QString HeaderListMonthCell(const QString& ym);
// A closing day shown "末日" (99) or "NN日".
QString HeaderListShimebiCell(const QString& shimebi);
// The memo cells of `ids`, every id present (empty when it has none).
// `select` reads the memo of the row whose ID is :ID:
// "select SEI_MEMO from SEIKYU where SEI_ID = :ID".
QHash<int, QString> HeaderListMemos(const char* select, const std::vector<int>& ids);

}  // namespace dovra
