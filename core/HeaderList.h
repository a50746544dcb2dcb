// What the lists of numbered headers (invoices, payment notices) share in
// their rows: the date, memo, month and closing-day cells and the memos of
// the rows loaded later. Each list keeps its statement and its columns.
#pragma once

#include "platform/DateTime.h"

#include <QHash>
#include <QString>

#include <string>
#include <unordered_map>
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
// The cells of one load that repeat over many rows (dates, months, closing
// days, names by their key): each distinct value is made into text once and
// its rows share that text, instead of formatting and allocating it again
// for each row. The texts are those of the functions above.
class HeaderListCells {
public:
    const QString& date(DateTime d);
    const QString& month(const std::string& ym);
    const QString& shimebi(const std::string& shimebi);
    // Any text: the same bytes give the same (shared) text.
    const QString& text(const std::string& utf8);
    // The text of `key` (a customer's or job's name by its ID): `read` is
    // called the first time the key comes.
    template <class Read>
    const QString& byKey(int column, int key, Read&& read) {
        auto& m = keyed_[column];
        auto it = m.find(key);
        if (it == m.end()) it = m.emplace(key, read()).first;
        return it->second;
    }

private:
    std::unordered_map<int64_t, QString> dates_;
    std::unordered_map<std::string, QString> months_, shimebis_, texts_;
    std::unordered_map<int, std::unordered_map<int, QString>> keyed_;
};

// The memo cells of `ids`, every id present (empty when it has none).
// `select` reads the memo of the row whose ID is :ID:
// "select SEI_MEMO from SEIKYU where SEI_ID = :ID".
QHash<int, QString> HeaderListMemos(const char* select, const std::vector<int>& ids);

}  // namespace dovra
