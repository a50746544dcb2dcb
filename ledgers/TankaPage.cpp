#include "ledgers/TankaPage.h"

#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"

#include <QHash>

#include <exception>

namespace dovra {

const char* const kCMT_InsertSQL =
    "insert into MASTER_CUST_TANKA(CMT_CMID,CMT_GMID,CMT_KOKYAKU_CODE,CMT_TANKA)  values "
    "(:QCMT_CMID,:QCMT_GMID,:QCMT_KOKYAKU_CODE,:QCMT_TANKA)";
const char* const kCMT_UpdateSQL =
    "update MASTER_CUST_TANKA set CMT_KOKYAKU_CODE       = :QCMT_KOKYAKU_CODE,CMT_TANKA              = :QCMT_TANKA  "
    "where   CMT_CMID               = :QCMT_CMID  and     CMT_GMID               = :QCMT_GMID";
const char* const kSMT_InsertSQL =
    "insert into MASTER_SUPPLIER_TANKA(SMT_SMID,SMT_GMID,SMT_TANKA)  values (:QSMT_SMID,:QSMT_GMID,:QSMT_TANKA)";
const char* const kSMT_UpdateSQL =
    "update MASTER_SUPPLIER_TANKA set SMT_TANKA              = :QSMT_TANKA  where   SMT_SMID               = "
    ":QSMT_SMID  and     SMT_GMID               = :QSMT_GMID";

const char* const kKMT_InsertSQL =
    "insert into MASTER_KOUJI_TANKA(KMT_KMID,KMT_GMID,KMT_TANKA)  values (:QKMT_KMID,:QKMT_GMID,:QKMT_TANKA)";
const char* const kKMT_UpdateSQL =
    "update MASTER_KOUJI_TANKA set KMT_TANKA              = :QKMT_TANKA  where   KMT_KMID               = "
    ":QKMT_KMID  and     KMT_GMID               = :QKMT_GMID";

void ParamSet_KMT(db::Query& q, const TMaster_Kouji_Tanka& b) {
    q.param("QKMT_KMID").setInt(b.KMT_KMID);
    q.param("QKMT_GMID").setInt(b.KMT_GMID);
    q.param("QKMT_TANKA").setCurrency(b.KMT_TANKA);
}

void ParamSet_CMT(db::Query& q, const TMaster_Cust_Tanka& b) {
    q.param("QCMT_CMID").setInt(b.CMT_CMID);
    q.param("QCMT_GMID").setInt(b.CMT_GMID);
    q.param("QCMT_KOKYAKU_CODE").setString(b.CMT_KOKYAKU_CODE);
    q.param("QCMT_TANKA").setCurrency(b.CMT_TANKA);
}

void ParamSet_SMT(db::Query& q, const TMaster_Supplier_Tanka& b) {
    q.param("QSMT_SMID").setInt(b.SMT_SMID);
    q.param("QSMT_GMID").setInt(b.SMT_GMID);
    q.param("QSMT_TANKA").setCurrency(b.SMT_TANKA);
}

const QStringList& TankaBunruiItems() {
    static const QStringList items{QStringLiteral("全て"), QStringLiteral("材料費"), QStringLiteral("労務費"),
                                   QStringLiteral("外注費"), QStringLiteral("経費"), QStringLiteral("その他")};
    return items;
}

namespace {

QString CurrTextTankaPage(Currency c) { return QString::fromStdString(c.toString()); }

struct Stored {
    QString code;
    QString price;
};

// The stored prices of one partner by goods ID.
QHash<int, Stored> ReadStored(TankaPartner partner, int id, db::Query& q) {
    QHash<int, Stored> m;
    if (id <= 0) return m;
    q.close();
    if (partner == TankaPartner::Cust) {
        q.setSQL("Select CMT_GMID,CMT_KOKYAKU_CODE,CMT_TANKA From Master_Cust_Tanka where CMT_CMID = :QCMID");
        q.param("QCMID").setInt(id);
    } else if (partner == TankaPartner::Supplier) {
        q.setSQL("Select SMT_GMID,'' ,SMT_TANKA From Master_Supplier_Tanka where SMT_SMID = :QSMID");
        q.param("QSMID").setInt(id);
    } else {
        q.setSQL("Select KMT_GMID,'' ,KMT_TANKA From Master_Kouji_Tanka where KMT_KMID = :QKMID");
        q.param("QKMID").setInt(id);
    }
    q.open();
    while (!q.eof()) {
        m.insert(q.field(0).asInt(), {q.field(1).asQString(), CurrTextTankaPage(q.field(2).asCurrency())});
        q.next();
    }
    q.close();
    return m;
}

}  // namespace

QList<QPair<int, QString>> TankaGoodsGroups() {
    return ReadRows("Select GMG_ID,GMG_NAME From MASTER_GOODS_GROUP order by GMG_SORT,GMG_ID", [](db::Query& q) {
        return QPair<int, QString>{q.field(0).asInt(), q.field(1).asQString()};
    });
}

QList<TankaRow> TankaPageRead(TankaPartner partner, int ownerId, int priceFrom, const TankaFilter& filter) {
    return ReadInOwnTransaction([&](db::Query& q) {
        const QHash<int, Stored> own = ReadStored(partner, ownerId, q);
        const QHash<int, Stored> from = priceFrom == ownerId ? own : ReadStored(partner, priceFrom, q);

        QString sql = QStringLiteral(
            "Select GM_ID,GM_CODE,GM_NAME,GM_TANKA,GM_BUNRUI_IKBN,GMG_NAME From Master_Goods,Master_Goods_Group"
            " where GM_ID > 0");
        const bool bunrui = filter.kind == TankaFilterKind::Bunrui;
        if (bunrui && filter.bunrui > 0) sql += QStringLiteral(" and GM_BUNRUI_IKBN =:QKBN");
        if (!bunrui && filter.groupId >= 0) sql += QStringLiteral(" and GM_GMGID =:QID");
        sql += QStringLiteral(" and GM_GMGID = GMG_ID");
        sql += bunrui ? QStringLiteral(" order by GM_BUNRUI_IKBN,GM_ID") : QStringLiteral(" order by GMG_SORT,GM_ID");
        q.close();
        q.setSQL(sql.toStdString());
        if (bunrui && filter.bunrui > 0) q.param("QKBN").setInt(filter.bunrui);
        if (!bunrui && filter.groupId >= 0) q.param("QID").setInt(filter.groupId);
        q.open();
        return QueryRows(q, [&](db::Query&) {
            TankaRow r;
            r.ownerId = ownerId;
            r.gmId = q.field(0).asInt();
            r.gmCode = q.field(1).asQString();
            r.gmName = q.field(2).asQString();
            r.stdPrice = CurrTextTankaPage(q.field(3).asCurrency());
            if (bunrui) BunruiNameGet(q.field(4).asInt(), r.groupText);
            else r.groupText = q.field(5).asQString();
            if (auto it = own.find(r.gmId); it != own.end()) {
                r.stored = true;
                r.origCode = it->code;
                r.code = it->code;
                r.origPrice = it->price;
            }
            if (auto it = from.find(r.gmId); it != from.end()) r.price = it->price;
            r.shownPrice = r.price;
            return r;
        });
    });
}

bool TankaRowsChanged(const QList<TankaRow>& rows) {
    for (const TankaRow& r : rows)
        if (r.price != r.shownPrice) return true;
    return false;
}

void TankaSetStandard(QList<TankaRow>& rows) {
    for (TankaRow& r : rows)
        if (SafeStrToCurr(r.stdPrice, Currency()) > Currency()) r.price = r.stdPrice;
}

bool TankaSetFromCust(QList<TankaRow>& rows, int cmId) {
    bool anySet = false;
    db::Transaction tr(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    try {
        TUBRAData::StartIfInactive(tr);
        const QHash<int, Stored> prices = ReadStored(TankaPartner::Cust, cmId, q);
        for (auto it = prices.begin(); it != prices.end(); ++it) {
            for (TankaRow& r : rows) {
                if (r.gmId != it.key()) continue;
                r.price = it->price;
                if (SafeStrToCurr(it->price, Currency()) > Currency()) anySet = true;
                break;
            }
        }
    } catch (...) {
        TUBRAData::RollbackQuietly(tr);
        throw;
    }
    TUBRAData::RollbackQuietly(tr);
    return anySet;
}

void TankaApplyRate(QList<TankaRow>& rows, const QString& percent, int rounding) {
    const Currency rate = SafeStrToCurr(percent, Currency()) / Currency::fromInt(100);
    for (TankaRow& r : rows)
        r.price = CurrTextTankaPage(RoundYen(rounding, SafeStrToCurr(r.stdPrice, Currency()) * rate));
}

bool TankaPageSave(TankaPartner partner, int ownerId, QList<TankaRow>& rows) {
    const bool cust = partner == TankaPartner::Cust;
    const bool kouji = partner == TankaPartner::Kouji;
    db::Transaction& tr = cust ? UBRAData->IBTransaction_CMT
                               : kouji ? UBRAData->IBTransaction_KMT : UBRAData->IBTransaction_SMT;
    db::Query& q = cust ? UBRAData->IBQuery_CMT : kouji ? UBRAData->IBQuery_KMT : UBRAData->IBQuery_SMT;
    try {
        for (TankaRow& r : rows) {
            if (r.gmId <= 0) continue;
            const Currency price = GridFigureToCurr(r.price, Currency());
            bool insert = false;
            if (r.stored && r.ownerId == ownerId) {
                if (r.price == r.origPrice && (!cust || r.code == r.origCode)) continue;
            } else {
                if (price.isZero()) continue;
                insert = true;
            }
            // Only a row that is written asks whether its goods still exist
            // (the page lists every goods; most rows are left as they were).
            if (!CheckExsist_GM(r.gmId)) continue;
            TUBRAData::StartIfInactive(tr);
            q.close();
            if (cust) {
                q.setSQL(insert ? kCMT_InsertSQL : kCMT_UpdateSQL);
                ParamSet_CMT(q, {ownerId, r.gmId, r.code, price});
            } else if (kouji) {
                q.setSQL(insert ? kKMT_InsertSQL : kKMT_UpdateSQL);
                ParamSet_KMT(q, {ownerId, r.gmId, price});
            } else {
                q.setSQL(insert ? kSMT_InsertSQL : kSMT_UpdateSQL);
                ParamSet_SMT(q, {ownerId, r.gmId, price});
            }
            q.execute();
            tr.commit();
            r.stored = true;
            r.ownerId = ownerId;
            r.origPrice = r.price;
            r.origCode = r.code;
            r.shownPrice = r.price;
        }
        q.close();
        UBRAData->RefreshAfterSave();
    } catch (const std::exception&) {
        TUBRAData::RollbackQuietly(tr);
        return false;
    }
    return true;
}

}  // namespace dovra
