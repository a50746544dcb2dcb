// The goods groups (MASTER_GOODS_GROUP, GMG_) and the worker groups
// (MASTER_SUPPLIER_GROUP, SMG_) are twins: one description of each twin
// (table, columns, texts, locks, checked delete) drives the same routines
// here and the same dialogs (ledgers/ui/Master_Group_Input.h,
// ledgers/ui/Master_Group_Main.h). Row 0 of either table is the delivered
// group of the members without a group: never listed, renamed, deleted or
// reordered here.
#pragma once

#include "core/RecordSave.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>

#include <functional>

namespace dovra {

struct GroupKind {
    QString table;       // "MASTER_GOODS_GROUP"
    QString idTable;     // NewIDGet's name: "Master_Goods_Group"
    QString idCol, nameCol, sortCol;  // "GMG_ID", "GMG_NAME", "GMG_SORT"
    // Input dialog texts.
    QString captionInsert, captionEdit, nameLabel, nameHint;
    // List form texts.
    QString listCaption, listNameHeader;
    // Locks: a group's row ("Goods_G", target the ID) and the order ("Goods_G_Sort", target "1").
    QString rowLock, sortLock;
    int* lastId = nullptr;  // &LastID_GMG
    std::function<bool(int id)> exists;                // CheckExsist_GMG
    std::function<bool(int id, QString& msg)> remove;  // TableDelete_GMG
    // Writes the group through SaveRecord: insert (new ID, the sort order the
    // ID, the code empty) or update of `id` (name; code emptied; sort kept).
    std::function<SaveStatus(bool insert, int& id, const QString& name, db::Transaction&, db::Query&)> save;
};

const GroupKind& GoodsGroupKind();
const GroupKind& SupplierGroupKind();

// One row of a group list form.
struct GroupListRow {
    int id = 0;
    int sort = 0;
    QString name;
};

// The groups above row 0 in display order; with a word only those whose
// name contains it ('%' and '_' match themselves). A database error reaches
// the caller.
QList<GroupListRow> GroupListRows(const GroupKind& kind, const QString& word);

// The current name of a group, read again; false when the row is gone.
bool GroupNameGet(const GroupKind& kind, int id, QString& name);

// Stores the display order: the groups `ids` get 1, 2, 3 ... in that order
// (or `sorts`, the number of each at the same position, when given), all
// in one transaction, committed, the main connection refreshed. False
// (everything rolled back) on a database error.
bool GroupSortSave(const GroupKind& kind, const QList<int>& ids, const QList<int>& sorts = {});

}  // namespace dovra
