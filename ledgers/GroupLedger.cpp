#include "ledgers/GroupLedger.h"

#include "core/ListDef.h"
#include "core/TableDelete.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"
#include "ledgers/dtMaster_Group.h"

namespace dovra {

namespace {

template <class R>
SaveStatus SaveGroup(const rec::TableDef<R>& def, const QString& idTable, int R::*idMember, QString R::*nameMember,
                     int R::*sortMember, void (*bind)(db::Query&, const R&, const QString&), bool insert, int& id,
                     const QString& name, db::Transaction& tr, db::Query& q) {
    RecordSaveSpec<R> spec;
    spec.def = &def;
    spec.idTable = idTable;
    spec.assignId = [idMember, sortMember](R& r, int newId) {
        r.*idMember = newId;
        r.*sortMember = newId;  // a new group sorts last
    };
    spec.bind = [bind, insert](db::Query& qq, const R& r) { bind(qq, r, insert ? QStringLiteral("I") : QStringLiteral("U")); };
    R rec{};
    rec.*idMember = id;
    rec.*nameMember = name;  // the code is written empty
    return SaveRecord(spec, rec, insert, id, tr, q);
}

}  // namespace

const GroupKind& GoodsGroupKind() {
    static const GroupKind k = [] {
        GroupKind g;
        g.table = QStringLiteral("MASTER_GOODS_GROUP");
        g.idTable = QStringLiteral("Master_Goods_Group");
        g.idCol = QStringLiteral("GMG_ID");
        g.nameCol = QStringLiteral("GMG_NAME");
        g.sortCol = QStringLiteral("GMG_SORT");
        g.captionInsert = QStringLiteral("品名　グループの登録");
        g.captionEdit = QStringLiteral("品名　グループの編集");
        g.nameLabel = QStringLiteral("グループの名称");
        g.nameHint = QStringLiteral("グループの名称：50字");
        g.listCaption = QStringLiteral("品名　グループ リスト");
        g.listNameHeader = QStringLiteral("グループの名称");
        g.rowLock = kHAI_Goods_G;
        g.sortLock = kHAI_Goods_G_Sort;
        g.lastId = &LastID_GMG;
        g.exists = CheckExsist_GMG;
        g.remove = TableDelete_GMG;
        g.save = [](bool insert, int& id, const QString& name, db::Transaction& tr, db::Query& q) {
            using R = TMaster_Goods_Group;
            return SaveGroup<R>(Master_Goods_GroupDef(), QStringLiteral("Master_Goods_Group"), &R::GMG_ID,
                                &R::GMG_NAME, &R::GMG_SORT, &ParamSet_GMG, insert, id, name, tr, q);
        };
        return g;
    }();
    return k;
}

const GroupKind& SupplierGroupKind() {
    static const GroupKind k = [] {
        GroupKind g;
        g.table = QStringLiteral("MASTER_SUPPLIER_GROUP");
        g.idTable = QStringLiteral("Master_Supplier_Group");
        g.idCol = QStringLiteral("SMG_ID");
        g.nameCol = QStringLiteral("SMG_NAME");
        g.sortCol = QStringLiteral("SMG_SORT");
        g.captionInsert = QStringLiteral("作業者グループの登録");
        g.captionEdit = QStringLiteral("作業者グループの編集");
        g.nameLabel = QStringLiteral("作業者グループ名");
        g.nameHint = QStringLiteral("グループ名：50字");
        g.listCaption = QStringLiteral("作業者グループ リスト");
        g.listNameHeader = QStringLiteral("グループ名");
        g.rowLock = kHAI_Supplier_G;
        g.sortLock = kHAI_Supplier_G_Sort;
        g.lastId = &LastID_SMG;
        g.exists = CheckExsist_SMG;
        g.remove = TableDelete_SMG;
        g.save = [](bool insert, int& id, const QString& name, db::Transaction& tr, db::Query& q) {
            using R = TMaster_Supplier_Group;
            return SaveGroup<R>(Master_Supplier_GroupDef(), QStringLiteral("Master_Supplier_Group"), &R::SMG_ID,
                                &R::SMG_NAME, &R::SMG_SORT, &ParamSet_SMG, insert, id, name, tr, q);
        };
        return g;
    }();
    return k;
}

QList<GroupListRow> GroupListRows(const GroupKind& kind, const QString& word) {
    QList<GroupListRow> rows;
    db::Transaction tr(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    try {
        TUBRAData::StartIfInactive(tr);
        QString sql = QStringLiteral("Select %1,%2,%3 From %4 where %1 > 0")
                          .arg(kind.idCol, kind.sortCol, kind.nameCol, kind.table);
        if (!word.isEmpty()) sql += QStringLiteral(" and %1 LIKE ").arg(kind.nameCol) + LikeParam("QWORD") + QLatin1String(kLikeEscape);
        sql += QStringLiteral(" order by %1,%2").arg(kind.sortCol, kind.idCol);
        q.setSQL(sql.toStdString());
        if (!word.isEmpty()) SetLikeParam(q.param("QWORD"), LikeContains(word));
        q.open();
        while (!q.eof()) {
            rows.push_back({q.field(0).asInt(), q.field(1).asInt(), q.field(2).asQString()});
            q.next();
        }
        q.close();
    } catch (...) {
        TUBRAData::RollbackQuietly(tr);
        throw;
    }
    TUBRAData::RollbackQuietly(tr);
    return rows;
}

bool GroupNameGet(const GroupKind& kind, int id, QString& name) {
    db::Transaction tr(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    bool found = false;
    try {
        TUBRAData::StartIfInactive(tr);
        q.setSQL(QStringLiteral("Select %1 From %2 where %3 = :QID").arg(kind.nameCol, kind.table, kind.idCol).toStdString());
        q.param("QID").setInt(id);
        q.open();
        if (!q.eof()) {
            name = q.field(0).asQString();
            found = true;
        }
        q.close();
    } catch (...) {
        TUBRAData::RollbackQuietly(tr);
        throw;
    }
    TUBRAData::RollbackQuietly(tr);
    return found;
}

bool GroupSortSave(const GroupKind& kind, const QList<int>& ids, const QList<int>& sorts) {
    db::Transaction tr(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    try {
        TUBRAData::StartIfInactive(tr);
        q.setSQL(QStringLiteral("update %1 set  %2     = :QSORT where %3 = :QID")
                     .arg(kind.table, kind.sortCol, kind.idCol)
                     .toStdString());
        for (int i = 0; i < ids.size(); ++i) {
            q.param("QSORT").setInt(i < sorts.size() ? sorts[i] : i + 1);
            q.param("QID").setInt(ids[i]);
            q.execute();
        }
        q.close();
        tr.commit();
    } catch (const std::exception&) {
        TUBRAData::RollbackQuietly(tr);
        return false;
    }
    UBRAData->RefreshAfterSave();
    return true;
}

}  // namespace dovra
