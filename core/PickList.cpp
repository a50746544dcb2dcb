#include "core/PickList.h"

#include "core/UBRA_DataControl.h"

#include <exception>

namespace dovra {

TLIST SQLText_LIST;

const rec::TableDef<TLIST>& LIST_Def() {
    static const rec::TableDef<TLIST> d{"LIST", "LIST_ID", {
        rec::Int("LIST_ID", &TLIST::LIST_ID),
        rec::Int("LIST_ITEM_ID", &TLIST::LIST_ITEM_ID),
        rec::Str("LIST_ITEM_NAME", &TLIST::LIST_ITEM_NAME),
    }};
    return d;
}

void ParamSet_LIST(db::Query& q, const QString& mode) { rec::BindParams(LIST_Def(), SQLText_LIST, q, mode == "I"); }

QStringList ListItemsGet(int ListID) {
    QStringList items;
    if (!UBRAData) return items;
    db::Transaction& tr = UBRAData->IBTransaction_LIST;
    db::Query& q = UBRAData->IBQuery_LIST;
    try {
        TUBRAData::StartIfInactive(tr);
        q.close();
        q.setSQL("Select * From LIST"
                 " where LIST_ID =:QLIST_ID"
                 " order by LIST_ITEM_ID");
        q.param("QLIST_ID").setInt(ListID);
        q.open();
        while (!q.eof()) {
            items << q.field("LIST_ITEM_NAME").asQString();
            q.next();
        }
        q.close();
    } catch (const std::exception&) {
        items.clear();
        try { q.close(); } catch (...) {}
    }
    TUBRAData::RollbackQuietly(tr);
    return items;
}

QStringList ListTooLongMessages(const QStringList& lines, int maxLen) {
    QStringList messages;
    for (const QString& line : lines) {
        if (line.length() > maxLen) {
            messages << QString::number(maxLen) + QStringLiteral("桁以内で登録してください。") +
                            QStringLiteral("\r\n") + QStringLiteral("「") + line + QStringLiteral("」");
        }
    }
    return messages;
}

bool ListSave(int ListID, const QStringList& lines) {
    if (!UBRAData) return false;
    db::Database& dbase = MainDatabase();
    db::Transaction tr(&dbase);
    db::Query q(&dbase, &tr);
    try {
        tr.start();
        q.setSQL("Delete From LIST"
                 " where LIST_ID =:QLIST_ID");
        q.param("QLIST_ID").setInt(ListID);
        q.execute();
        q.setSQL("insert into LIST(LIST_ID,LIST_ITEM_ID,LIST_ITEM_NAME)"
                 "  values (:QLIST_ID,:QLIST_ITEM_ID,:QLIST_ITEM_NAME)");
        int itemId = 0;
        for (const QString& line : lines) {
            if (line.isEmpty()) continue;
            SQLText_LIST.LIST_ID = ListID;
            SQLText_LIST.LIST_ITEM_ID = ++itemId;
            SQLText_LIST.LIST_ITEM_NAME = line;
            ParamSet_LIST(q, QStringLiteral("I"));
            q.execute();
        }
        tr.commit();
        return true;
    } catch (const std::exception&) {
        TUBRAData::RollbackQuietly(tr);
        return false;
    }
}

}  // namespace dovra
