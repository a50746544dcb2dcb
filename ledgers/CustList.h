// The customer list as the customer ledger and the customer picker show it:
// the statement, the parameters, the column declarations and the twelve
// display columns of each row. No widgets here, so the list can be loaded by
// tests and benchmarks alone.
#pragma once

#include "core/ListDef.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dovra {

// Columns of one list row.
enum CustListCol {
    kCustColID = 0,
    kCustColCode = 1,
    kCustColName = 2,
    kCustColKana = 3,
    kCustColShimebi = 4,
    kCustColPostNo = 5,
    kCustColAddress = 6,
    kCustColTel = 7,
    kCustColFax = 8,
    kCustColMail = 9,
    kCustColTantosya = 10,
    kCustColNyukin = 11,
    kCustColCount = 12
};

// The columns: titles, widths ("D" work area, "K" picker), alignment, CSV.
const std::vector<ListColumn>& CustListColumns();

// Search choices of the list, in the order of the search choice's items.
enum class CustSearch { Name = 0, Tel = 1, Code = 2 };
const QStringList& CustSearchItems();  // "顧客名", "TEL", "コード"

// The statement of a list load. mode 1: kana index key `word`; mode 2: the
// search word (bound as :QWORD, never part of the text; '%' and '_' match
// themselves) on the column of `search`. `active` lists the customers still
// trading, else the ended ones.
QString CustListSQL(int mode, const QString& word, CustSearch search, bool active);

// Loads the list in a transaction of its own on the main connection (always
// rolled back). One QStringList of kCustColCount cells per customer, ordered
// by reading then ID. A database error reaches the caller.
// With `first`, the rows read so far are handed to it once, when there are
// kListFirstRows or more and the load has run kListFirstPaintMs (a screen
// shows them while the rest is read; a list read sooner is not handed over).
QList<QStringList> CustListRows(int mode, const QString& word, CustSearch search, bool active,
                                const ListFirstRows& first = {});

// Display texts of a closing day ("05" -> "05日", "99" -> "末日") and of the
// receipt month and day ("1", "10" -> "翌月10日").
QString CustShimebiText(const QString& day);
QString CustNyukinText(const QString& monthCode, const QString& day);

}  // namespace dovra
