#include "jobs/TankaGet.h"

#include "core/Messages.h"
#include "core/UBRA_DataControl.h"

#include <exception>

namespace dovra {

namespace {

const QString kMsgError =
    QStringLiteral("エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。");

const char* const kSqlCust =
    "Select CMT_TANKA From Master_Cust_Tanka"
    " where CMT_CMID = :QCmID"
    " and   CMT_GMID = :QGmID";
const char* const kSqlKouji =
    "Select KMT_TANKA From Master_Kouji_Tanka"
    " where KMT_KMID = :QKmID"
    " and   KMT_GMID = :QGmID";
const char* const kSqlSupplier =
    "Select SMT_TANKA From Master_Supplier_Tanka"
    " where SMT_SMID = :QSmID"
    " and   SMT_GMID = :QGmID";
const char* const kSqlStandard =
    "Select GM_TANKA From Master_Goods"
    " where GM_ID = :QGmID";

// The first column of the first row as currency (0 when no row) of one
// statement under UbraIBTransaction, rolled back at the end. Partner prices
// and standard prices each have their own query of the data module, so a
// lookup that falls back does not prepare its statements again. `bind` sets
// the parameters. A database error rolls back and propagates.
template <class Bind>
Currency ReadPrice(const char* sql, Bind&& bind) {
    if (!UBRAData) throw db::DbError("the data module is not created");
    db::Transaction& tr = UBRAData->UbraIBTransaction;
    db::Query& q = sql == kSqlStandard ? UBRAData->READ_IBQuery_TANKA_GM : UBRAData->READ_IBQuery_TANKA;
    try {
        TUBRAData::StartIfInactive(tr);
        q.close();
        q.setSQL(sql);
        bind(q);
        q.open();
        const Currency price = q.eof() ? Currency{} : q.field(0).asCurrency();
        q.close();
        tr.rollback();
        return price;
    } catch (...) {
        try { q.close(); } catch (...) {}
        TUBRAData::RollbackQuietly(tr);
        throw;
    }
}

Currency StandardPrice(int GmID) {
    return ReadPrice(kSqlStandard, [&](db::Query& q) { q.param("QGmID").setInt(GmID); });
}

template <class F>
bool OrReport(F&& lookup, Currency& Price) {
    try {
        Price = lookup();
        return true;
    } catch (const std::exception&) {
        ShowMsgBox(kMsgError);
        return false;
    }
}

}  // namespace

Currency TankaGet(int Kind, int CmID, int KmID, int GmID) {
    Currency price;
    switch (Kind) {
    case kTankaKind_Cust:
        price = ReadPrice(kSqlCust, [&](db::Query& q) {
            q.param("QCmID").setInt(CmID);
            q.param("QGmID").setInt(GmID);
        });
        break;
    case kTankaKind_Kouji:
        price = ReadPrice(kSqlKouji, [&](db::Query& q) {
            q.param("QKmID").setInt(KmID);
            q.param("QGmID").setInt(GmID);
        });
        break;
    case kTankaKind_Standard:
        return StandardPrice(GmID);
    default:
        break;  // no statement: the standard price applies
    }
    if (price.isZero()) price = StandardPrice(GmID);
    return price;
}

Currency TankaGet_SM(int SmID, int GmID) {
    Currency price = ReadPrice(kSqlSupplier, [&](db::Query& q) {
        q.param("QSmID").setInt(SmID);
        q.param("QGmID").setInt(GmID);
    });
    if (price.isZero()) price = StandardPrice(GmID);
    return price;
}

bool TankaGetOrReport(int Kind, int CmID, int KmID, int GmID, Currency& Price) {
    return OrReport([&] { return TankaGet(Kind, CmID, KmID, GmID); }, Price);
}

bool TankaGet_SMOrReport(int SmID, int GmID, Currency& Price) {
    return OrReport([&] { return TankaGet_SM(SmID, GmID); }, Price);
}

}  // namespace dovra
