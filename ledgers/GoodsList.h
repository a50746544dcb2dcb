// The goods list as the goods ledger and the goods picker show it: the
// statement, the column declarations, the rows, the group rows beside it and
// a partner's unit prices (the picker's "設定単価" column). No widgets here,
// so the list can be loaded by tests and benchmarks alone.
#pragma once

#include "core/ListDef.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace dovra {

// Columns of one list row.
enum GoodsListCol {
    kGoodsColID = 0,
    kGoodsColTick = 1,
    kGoodsColCode = 2,
    kGoodsColGroup = 3,
    kGoodsColBunrui = 4,
    kGoodsColName = 5,
    kGoodsColTekiyou = 6,
    kGoodsColTani = 7,
    kGoodsColTanka = 8,
    kGoodsColPartner = 9,
    kGoodsColCount = 10
};

// The columns in class mode without partner prices (the frame widens or
// hides columns by list mode, pick kind and price kind).
const std::vector<ListColumn>& GoodsListColumns();

// Search choices, in the order of the search choice's items.
enum class GoodsSearch { Name = 0, Tekiyou = 1, Bunrui = 2 };
const QStringList& GoodsSearchItems();  // "品名", "摘要", "分類"

// Whose unit prices the picker shows.
enum class GoodsPriceKind { None = 0, Customer = 1, Job = 2, Worker = 3 };

struct GoodsListQuery {
    bool active = true;          // "取扱中" (else "終了")
    int groupId = -1;            // -1: every group (class mode), else that group (group mode)
    GoodsSearch search = GoodsSearch::Bunrui;
    QString word;                // 品名 / 摘要: always a LIKE "contains" (also when empty)
    int bunrui = 0;              // 分類: the category code 1..5, 0 = none chosen
    GoodsPriceKind priceKind = GoodsPriceKind::None;
    int partnerId = 0;
    bool onlyPriced = false;     // only goods the partner has a price above 0 for
};

// The statement of a list load; the word (:QWORD), category (:QKBN), group
// (:QGMGID) and partner (:QID) are parameters, never part of the text.
QString GoodsListSQL(const GoodsListQuery& query);

// Loads the list in a transaction of its own on the main connection (always
// rolled back): one QStringList of kGoodsColCount cells per goods item
// (tick and partner price empty), class mode ordered by category then ID,
// group mode by group order then ID. A database error reaches the caller.
// With `first`, the rows read so far are handed to it once, when there are
// kListFirstRows or more and the load has run kListFirstPaintMs (a screen
// shows them while the rest is read; a list read sooner is not handed over).
QList<QStringList> GoodsListRows(const GoodsListQuery& query, const ListFirstRows& first = {});

// A partner's unit prices: the partner's name and the price text by goods ID
// (prices of 0 included). `found` is false when the partner has no price row.
struct GoodsPartnerPrices {
    bool found = false;
    QString partnerName;
    QHash<int, QString> priceByGoods;
};
GoodsPartnerPrices GoodsPartnerPricesGet(GoodsPriceKind kind, int partnerId);

// The goods groups beside the list: row 0 (goods without a group) first by
// its sort, then every group by sort order and ID.
struct GroupRow {
    int id = 0;
    QString name;
};
QList<GroupRow> GoodsGroupRows();

// The category name of a code 1..5, empty for any other.
QString GoodsBunruiName(int code);

}  // namespace dovra
