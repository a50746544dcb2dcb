#include "ledgers/GoodsList.h"

#include "core/UBRA_DataControl.h"
#include "ledgers/dtMaster_Goods.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <vector>

namespace dovra {

const std::vector<ListColumn>& GoodsListColumns() {
    static const std::vector<ListColumn> c{
        {"ID", 0, 0, ColAlign::Left, false},
        {"✔", 0, 0, ColAlign::Center, false},
        {"コード", 60, 60, ColAlign::Left, true, SortKind::Code},
        {"グループ", 0, 0},
        {"分類", 80, 80},
        {"品名", 350, 350},
        {"摘要", 350, 350},
        {"単位", 0, 0},
        {"標準単価", 100, 100, ColAlign::Right, true, SortKind::Number},
        {"", 0, 0, ColAlign::Right, false, SortKind::Number},
    };
    return c;
}

const QStringList& GoodsSearchItems() {
    static const QStringList items{QStringLiteral("品名"), QStringLiteral("摘要"), QStringLiteral("分類")};
    return items;
}

QString GoodsBunruiName(int code) {
    const QStringList& items = GoodsBunruiItems();
    return code >= 1 && code <= items.size() ? items[code - 1] : QString();
}

namespace {

struct PriceTable {
    const char* table;
    const char* partnerCol;
    const char* priceCol;
    const char* goodsCol;
    const char* partnerTable;
    const char* partnerKey;
    const char* partnerName;
};

const PriceTable* PriceTableOf(GoodsPriceKind kind) {
    static const PriceTable cust{"MASTER_CUST_TANKA", "CMT_CMID", "CMT_TANKA", "CMT_GMID",
                                 "MASTER_CUST",       "CM_ID",    "CM_NAME"};
    static const PriceTable job{"MASTER_KOUJI_TANKA", "KMT_KMID", "KMT_TANKA", "KMT_GMID",
                                "MASTER_KOUJI",       "KM_ID",    "KM_NAME"};
    static const PriceTable worker{"MASTER_SUPPLIER_TANKA", "SMT_SMID", "SMT_TANKA", "SMT_GMID",
                                   "MASTER_SUPPLIER",       "SM_ID",    "SM_NAME"};
    switch (kind) {
    case GoodsPriceKind::Customer: return &cust;
    case GoodsPriceKind::Job: return &job;
    case GoodsPriceKind::Worker: return &worker;
    case GoodsPriceKind::None: break;
    }
    return nullptr;
}

}  // namespace

QString GoodsListSQL(const GoodsListQuery& qy) {
    // Only the columns the list shows.
    QString sql = QStringLiteral(
        "Select GM_ID,GM_CODE,GM_GMGID,GM_BUNRUI_IKBN,GM_NAME,GM_TEKIYOU,GM_TANI,GM_TANKA From MASTER_GOODS");
    const PriceTable* pt = qy.onlyPriced ? PriceTableOf(qy.priceKind) : nullptr;
    if (pt) {
        sql += QStringLiteral(",%1 where %2 = :QID and   %3 > 0 and   %4 = GM_ID")
                   .arg(QLatin1String(pt->table), QLatin1String(pt->partnerCol), QLatin1String(pt->priceCol),
                        QLatin1String(pt->goodsCol));
        sql += qy.active ? QStringLiteral(" and GM_HAIBAN_IKBN = 1") : QStringLiteral(" and GM_HAIBAN_IKBN = 0");
    } else {
        sql += qy.active ? QStringLiteral(" where GM_HAIBAN_IKBN = 1") : QStringLiteral(" where GM_HAIBAN_IKBN = 0");
    }
    sql += QStringLiteral(" and GM_ID  > 0");
    if (qy.groupId >= 0) sql += QStringLiteral(" and GM_GMGID = :QGMGID");
    switch (qy.search) {
    case GoodsSearch::Name: sql += QStringLiteral(" and GM_NAME LIKE ") + LikeParam("QWORD") + QLatin1String(kLikeEscape); break;
    case GoodsSearch::Tekiyou:
        sql += QStringLiteral(" and GM_TEKIYOU LIKE ") + LikeParam("QWORD") + QLatin1String(kLikeEscape);
        break;
    case GoodsSearch::Bunrui:
        if (qy.bunrui > 0) sql += QStringLiteral(" and GM_BUNRUI_IKBN = :QKBN");
        break;
    }
    // Every goods item joins its group (goods of group 0 join the delivered
    // row 0): GoodsListRows matches them on the few group rows read beside
    // (joining the wide goods rows in the engine took longer than reading
    // them). The order is class mode: category, ID; group mode (one group):
    // ID; the engine hands the rows over in it, so that the first screenful
    // can be shown before the last row is read.
    sql += qy.groupId >= 0 ? QStringLiteral(" order by GM_ID") : QStringLiteral(" order by coalesce(GM_BUNRUI_IKBN, 0), GM_ID");
    return sql;
}

QList<QStringList> GoodsListRows(const GoodsListQuery& qy, const ListFirstRows& first) {
    TListFirstRowsClock firstClock;
    return ReadInOwnTransaction([&](db::Query& q) {
        QList<QStringList> rows;
        struct GroupInfo {
            QString name;
            int sort = 0;
        };
        QHash<int, GroupInfo> groups;
        q.setSQL("Select GMG_ID,GMG_NAME,GMG_SORT From MASTER_GOODS_GROUP");
        q.open();
        while (!q.eof()) {
            groups.insert(q.field(0).asInt(), {q.field(1).asQString(), q.field(2).asInt()});
            q.next();
        }
        q.close();
        q.setSQL(GoodsListSQL(qy).toStdString());
        if (q.hasParam("QID")) q.param("QID").setInt(qy.partnerId);
        if (q.hasParam("QGMGID")) q.param("QGMGID").setInt(qy.groupId);
        if (q.hasParam("QWORD")) SetLikeParam(q.param("QWORD"), LikeContains(qy.word));
        if (q.hasParam("QKBN")) q.param("QKBN").setInt(qy.bunrui);
        q.open();
        struct Keyed {
            int key1, id;
            QStringList cells;
        };
        std::vector<Keyed> read;
        const bool groupMode = qy.groupId >= 0;
        const QString empty;
        while (!q.eof()) {
            QStringList r;
            r.reserve(kGoodsColCount);
            auto g = groups.constFind(q.field(2).asInt());
            if (g == groups.constEnd()) {  // a goods item without its group row is not listed
                q.next();
                continue;
            }
            const int id = q.field(0).asInt();
            const int bunrui = q.field(3).asInt();
            r << QString::number(id) << empty << q.field(1).asQString() << g->name << GoodsBunruiName(bunrui)
              << q.field(4).asQString() << q.field(5).asQString() << q.field(6).asQString()
              << QString::fromStdString(q.field(7).asCurrency().toString()) << empty;
            read.push_back({groupMode ? g->sort : bunrui, id, std::move(r)});
            if (first && firstClock.Due(read.size())) {
                std::vector<QStringList> shown;
                for (const Keyed& k : read) shown.push_back(k.cells);
                first(shown);
            }
            q.next();
        }
        q.close();
        // In the statement's order already; sorted here all the same.
        std::stable_sort(read.begin(), read.end(), [](const Keyed& a, const Keyed& b) {
            return a.key1 != b.key1 ? a.key1 < b.key1 : a.id < b.id;
        });
        rows.reserve(qsizetype(read.size()));
        for (Keyed& k : read) rows.push_back(std::move(k.cells));
        return rows;
    });
}

GoodsPartnerPrices GoodsPartnerPricesGet(GoodsPriceKind kind, int partnerId) {
    GoodsPartnerPrices out;
    const PriceTable* pt = PriceTableOf(kind);
    if (!pt) return out;
    return ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL(QStringLiteral("Select %1,%2,%3 From %4,%5 where %6 = :QID and   %6 = %7")
                     .arg(QLatin1String(pt->goodsCol), QLatin1String(pt->priceCol), QLatin1String(pt->partnerName),
                          QLatin1String(pt->table), QLatin1String(pt->partnerTable), QLatin1String(pt->partnerCol),
                          QLatin1String(pt->partnerKey))
                     .toStdString());
        q.param("QID").setInt(partnerId);
        q.open();
        while (!q.eof()) {
            out.found = true;
            out.partnerName = q.field(2).asQString();
            const int gm = q.field(0).asInt();
            if (!out.priceByGoods.contains(gm))
                out.priceByGoods.insert(gm, QString::fromStdString(q.field(1).asCurrency().toString()));
            q.next();
        }
        q.close();
        return out;
    });
}

QList<GroupRow> GoodsGroupRows() {
    return ReadRows("Select GMG_ID,GMG_NAME From MASTER_GOODS_GROUP where GMG_ID >= 0 order by GMG_SORT,GMG_ID",
                    [](db::Query& q) { return GroupRow{q.field(0).asInt(), q.field(1).asQString()}; });
}

}  // namespace dovra
