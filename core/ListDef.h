// What a list shows, declared once beside its statement and without widgets:
// the columns (title, widths in the work area and in the picker, alignment,
// whether CSV takes it, how a title click sorts it), and the search-word
// pattern every list binds.
//
//   const std::vector<ListColumn>& GoodsListColumns() {
//       static const std::vector<ListColumn> c{
//           {"ID", 0, 0, ColAlign::Left, false},
//           {"コード", 50, 50, ColAlign::Left, true, SortKind::Code},
//           {"品名", 400, 400}, ...};
//       return c; }
#pragma once

#include "platform/Currency.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace dovra::db {
class Param;
}

namespace dovra {

enum class ColAlign { Left, Center, Right };

// Text: the cells as they stand. Code: a numeric code; a title click sorts
// it by its number (and the code column breaks ties of every other column).
// Number: an amount (prices); a title click sorts it by its value, not as text.
enum class SortKind { Text, Code, Number };

struct ListColumn {
    const char* title;
    int widthD;  // in the work area (0 = hidden)
    int widthK;  // in the picker
    ColAlign align = ColAlign::Left;
    bool csv = true;  // written by the CSV export
    SortKind sort = SortKind::Text;
};

// A list whose conditions the user types (a period, a month, a name)
// reads again once the typing pauses this long, not at every key; a search
// word that narrows by the first letters waits kListWordReloadMs. What uses
// the list meanwhile runs the waiting search first (core/ui/SearchBoxKeys.h).
inline constexpr int kListReloadMs = 500;
inline constexpr int kListWordReloadMs = 50;

// The first rows of a long list, handed to its screen once they are read and
// before the rest is (the screen shows its first screenful meanwhile); the
// rows that follow come with the whole result. Lists ordered by a period
// first read the first period part that has rows, then the rest.
using ListFirstRows = std::function<void(const std::vector<QStringList>& rows)>;
// The number of rows a screen shows at most before it scrolls.
inline constexpr int kListFirstRows = 60;

// A screen paints a list's first rows before the rest only when the rest is
// still to come after a noticeable time: the load has run this long when
// they are there, or the rest is expected to hold this many rows or more
// (TFirstScreenful, core/ui/TListFrame.h). A list read within that time is
// painted once, whole; a first paint costs as much as the whole list's.
inline constexpr int kListFirstPaintMs = 30;
inline constexpr int kListLongRestRows = 2000;

// The clock of a list read row by row in the order it is shown (customers,
// goods): Due(n) once `n` rows are read, at least a screenful, and the load
// has run kListFirstPaintMs; true only once.
class TListFirstRowsClock {
public:
    TListFirstRowsClock() { clock_.start(); }
    bool Due(size_t rowsRead) {
        if (handed_ || rowsRead < size_t(kListFirstRows) || rowsRead % 16 != 0) return false;
        if (clock_.elapsed() < kListFirstPaintMs) return false;
        handed_ = true;
        return true;
    }

private:
    QElapsedTimer clock_;
    bool handed_ = false;
};

// What a list shows for a sum of its amounts that is past what an amount
// holds (a footer, a total row, a subtotal).
inline const QString kListSumOverflow = QStringLiteral("桁オーバー");

// A running sum of a list's amounts. A sum past what an amount holds is
// remembered as such and stays so whatever is added after it: the list
// still shows its rows, and the sum reads kListSumOverflow; it never wraps
// and never fails the list's load.
class TListSum {
public:
    void add(Currency c);
    void subtract(Currency c);
    // This sum less `o` (past the range when either is, or the difference is).
    TListSum minus(const TListSum& o) const;
    // A part already known to be past the range (a cell that reads kListSumOverflow).
    void markOverflow() { over_ = true; }
    bool overflow() const { return over_; }
    // The sum; 0 once past the range.
    Currency value() const { return over_ ? Currency{} : v_; }
    // Currency text without separators ("1234567.5"), or kListSumOverflow.
    QString text() const;
    // A list's total line: `caption`, `gap`, the sum with thousands
    // separators (FormatNumStr) and " 円" ("支払金額合計：  1,234 円"); past
    // the range `caption` + " " + kListSumOverflow ("支払金額合計： 桁オーバー").
    QString totalLine(const QString& caption, const QString& gap) const;

private:
    Currency v_;
    bool over_ = false;
};

// The months from year/month `y1`/`m1` to `y2`/`m2`, both counted; -1 when
// either is not a month or the second is before the first.
int ListMonthCount(int y1, int m1, int y2, int m2);

// Index of the first column of that sort kind, -1 when none.
int ListColumnOf(const std::vector<ListColumn>& cols, SortKind kind);
// The columns the CSV export writes, in order.
QList<int> ListCsvColumns(const std::vector<ListColumn>& cols);

// The LIKE pattern "contains `word`": '%', '_' and '\' typed by the user
// match themselves. Use with " LIKE " + LikeParam("QWORD") + kLikeEscape.
QString LikeContains(const QString& word);
// The LIKE pattern "begins with `word`", escaped the same way.
QString LikeStartsWith(const QString& word);
inline constexpr const char* kLikeEscape = " ESCAPE '\\'";

// The pattern parameter of a LIKE search, ":NAME" given room of its own. The
// engine describes a bare ":NAME" with the searched column's length, and a
// longer word then failed as a string truncation when the statement ran;
// cast, the whole pattern is compared with the column whatever its length.
// kLikeParamChars characters of 4 bytes (UTF8) stay within the engine's 32 KB
// for a text; every pattern the search boxes make up to that length fits.
inline constexpr int kLikeParamChars = 8191;
QString LikeParam(const char* name);
// Binds `pattern` to a LikeParam parameter. A pattern longer than the
// parameter holds (only a word of thousands of characters makes one, longer
// than any name or code column) is bound as NULL: the search finds no rows.
void SetLikeParam(db::Param& param, const QString& pattern);

}  // namespace dovra
