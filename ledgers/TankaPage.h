// The partner price pages of the customer form (MASTER_CUST_TANKA), of the
// worker form (MASTER_SUPPLIER_TANKA) and of the job form
// (MASTER_KOUJI_TANKA), apart from their widgets: the
// goods rows with the standard price and the partner's price, filtered by
// class or goods group, the percentage and standard-price assists, and the
// save (insert for items without a stored row, update otherwise; rows are
// never deleted, 0 means the standard price applies).
//
// Whether an item's row is stored always comes from the partner being
// edited, item by item, also when the prices shown were copied from another
// partner: a reload after a filter change or a copy can never give one item
// the stored state of another.
#pragma once

#include "platform/Currency.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dovra {

enum class TankaPartner { Cust, Supplier, Kouji };

// Filter: by class ("分類", 0 = every class, 1-5) or by goods group
// ("グループ", -1 = every group, else a GMG_ID).
enum class TankaFilterKind { Bunrui = 0, Group = 1 };
struct TankaFilter {
    TankaFilterKind kind = TankaFilterKind::Bunrui;
    int bunrui = 0;
    int groupId = -1;
};

struct TankaRow {
    bool stored = false;  // the partner being edited has a row for the item
    int ownerId = 0;      // that partner's ID at load time
    int gmId = 0;
    QString origCode;     // CMT_KOKYAKU_CODE as stored (customers)
    QString origPrice = QStringLiteral("0");  // the stored price ("0" when none)
    QString code;         // CMT_KOKYAKU_CODE to store (customers)
    QString gmCode, groupText, gmName, stdPrice;
    QString price = QStringLiteral("0");      // the price to store, as typed
    QString shownPrice = QStringLiteral("0"); // the price as the load showed it
};

// The class names of the filter and of the class column ("材料費" ...).
const QStringList& TankaBunruiItems();  // "全て", "材料費", "労務費", "外注費", "経費", "その他"

// The goods groups for the filter: (GMG_ID, GMG_NAME) in sort order, row 0 included.
QList<QPair<int, QString>> TankaGoodsGroups();

// Loads the goods of the filter with the stored state of `ownerId` and the
// prices of `priceFrom` (== ownerId, or the partner a copy takes its prices
// from; 0 for none). Goods without an existing group are not listed.
// Own transaction, rolled back. A database error reaches the caller.
QList<TankaRow> TankaPageRead(TankaPartner partner, int ownerId, int priceFrom, const TankaFilter& filter);

// Whether a typed price differs from what the load showed (unsaved input).
bool TankaRowsChanged(const QList<TankaRow>& rows);

// "標準単価セット": every row with a standard price above 0 gets it.
void TankaSetStandard(QList<TankaRow>& rows);
// "請求先単価セット" of a job: for each stored price of the customer `cmId`,
// the first row of that goods item gets it. True when a price above 0 was
// set. Own transaction, rolled back; a database error reaches the caller.
bool TankaSetFromCust(QList<TankaRow>& rows, int cmId);
// "％をセット": price = RoundYen(rounding, standard × percent ÷ 100); an
// empty or invalid percentage gives 0 everywhere.
void TankaApplyRate(QList<TankaRow>& rows, const QString& percent, int rounding);

// Saves the rows for `ownerId` in the partner's price transaction: items
// deleted meanwhile are skipped; a stored row is updated when its price (or
// code) text changed, an item without a stored row is inserted when its
// price is not 0; each write is committed at once and the row then counts
// as stored with that price, so saving again writes nothing more. The main
// connection is refreshed at the end (TUBRAData::RefreshAfterSave). False after a failure (rolled back;
// rows committed before stay).
bool TankaPageSave(TankaPartner partner, int ownerId, QList<TankaRow>& rows);

// Write buffers and setters of the two tables.
struct TMaster_Cust_Tanka {
    int CMT_CMID = 0, CMT_GMID = 0;
    QString CMT_KOKYAKU_CODE;
    Currency CMT_TANKA;
};
struct TMaster_Supplier_Tanka {
    int SMT_SMID = 0, SMT_GMID = 0;
    Currency SMT_TANKA;
};
struct TMaster_Kouji_Tanka {
    int KMT_KMID = 0, KMT_GMID = 0;
    Currency KMT_TANKA;
};
void ParamSet_CMT(db::Query& q, const TMaster_Cust_Tanka& b);
void ParamSet_KMT(db::Query& q, const TMaster_Kouji_Tanka& b);
void ParamSet_SMT(db::Query& q, const TMaster_Supplier_Tanka& b);
extern const char* const kCMT_InsertSQL;
extern const char* const kCMT_UpdateSQL;
extern const char* const kSMT_InsertSQL;
extern const char* const kSMT_UpdateSQL;
extern const char* const kKMT_InsertSQL;
extern const char* const kKMT_UpdateSQL;

}  // namespace dovra
