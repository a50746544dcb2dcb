// The worker list as the worker ledger and the worker picker show it: the
// statement, the column declarations, the thirteen display columns of each
// row and the group list beside it. No widgets here.
#pragma once

#include "core/ListDef.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dovra {

enum SupplierListCol {
    kSupColID = 0,
    kSupColTick = 1,
    kSupColCode = 2,
    kSupColGroup = 3,
    kSupColKeitai = 4,
    kSupColName = 5,
    kSupColKana = 6,
    kSupColShimebi = 7,
    kSupColPostNo = 8,
    kSupColAddress = 9,
    kSupColTel = 10,
    kSupColFax = 11,
    kSupColMail = 12,
    kSupColCount = 13
};

// Widths as the ledger and the single pick show them (class order).
const std::vector<ListColumn>& SupplierListColumns();

// Search choices, in the order of the search choice's items.
enum class SupplierSearch { Name = 0, Tel = 1, Code = 2, Keitai = 3 };
const QStringList& SupplierSearchItems();  // "作業者", "TEL", "コード", "分類"

// The order of a list load.
enum class SupplierOrder { Keitai, Group };

// The group row "全て" of the group list.
inline constexpr int kSupplierAllGroups = 99999;

// The statement of a list load. mode 1: kana index key `word`; mode 2: the
// search word on the column of `search` (for Keitai `word` is the class code
// 1..4); mode 3: the group `word` (99999: every group). `active` lists the
// workers still trading, else the ended ones. Workers whose group row is
// missing are never listed.
QString SupplierListSQL(int mode, const QString& word, SupplierSearch search, bool active, SupplierOrder order);

// Loads the list (own transaction, rolled back). One row of kSupColCount
// cells per worker, the tick cell empty. A database error reaches the caller.
QList<QStringList> SupplierListRows(int mode, const QString& word, SupplierSearch search, bool active,
                                    SupplierOrder order);

// The group list: ("99999", "全て") first, then every group with ID >= 0 in
// sort order, each as (ID, name).
QList<QStringList> SupplierGroupRows();

// "05日", "末日" ("99"), empty when not set.
QString SupplierShimebiText(const QString& day);

}  // namespace dovra
