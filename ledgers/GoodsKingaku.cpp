#include "ledgers/GoodsKingaku.h"

#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_CSV_DOWN.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/db/Database.h"

#include <QHash>

namespace dovra {

namespace {

// The first day of year/month, or no date.
DateTime MonthStart(const QString& year, const QString& month) {
    return SafeStrToDate(year + QLatin1Char('/') + ZeroPad(month, 2) + QStringLiteral("/01"), DateTime());
}

}  // namespace

GoodsMonthRange GoodsKingakuRange(const QString& gmCode, const QString& todayYM) {
    GoodsMonthRange r{todayYM, todayYM};
    // The first and last month by min and max (the same as the first and last
    // row of the lines ordered by month).
    {
        db::Transaction tr(&UBRAData->UbraIBDatabase);
        db::Query q(&UBRAData->UbraIBDatabase, &tr);
        try {
            TUBRAData::StartIfInactive(tr);
            auto minMax = [&](const char* sql, bool widen) {
                q.close();
                q.setSQL(sql);
                q.param("QGmCD").setString(gmCode);
                q.open();
                if (!q.eof() && !q.field(0).isNull()) {
                    const QString lo = q.field(0).asQString(), hi = q.field(1).asQString();
                    if (!widen) {
                        r.from = lo;
                        r.to = hi;
                    } else {
                        if (lo < r.from) r.from = lo;
                        if (hi > r.to) r.to = hi;
                    }
                    return true;
                }
                return false;
            };
            const bool sold = minMax("Select min(SEI_SEIKYUYM), max(SEI_SEIKYUYM) From URIAGE,SEIKYU where URI_GMCODE = "
                                     ":QGmCD and SEI_ID = URI_SEIID",
                                     false);
            if (!sold) r = {todayYM, todayYM};
            // The payment months widen the range (from today's month when never sold).
            minMax("Select min(SHR_SHIHARAIYM), max(SHR_SHIHARAIYM) From MEISAI,SHIHARAI where MEI_GMCODE = :QGmCD "
                   "and MEI_SHRID = SHR_ID",
                   true);
            q.close();
        } catch (...) {
            TUBRAData::RollbackQuietly(tr);
            throw;
        }
        TUBRAData::RollbackQuietly(tr);
    }
    return r;
}

QList<QStringList> GoodsKingakuRows(const QString& gmCode, const GoodsPeriod& p) {
    QList<QStringList> rows;
    if (p.fromYear.size() <= 3) return rows;
    const DateTime from = MonthStart(p.fromYear, p.fromMonth);
    if (from.isEmpty()) return rows;
    if (p.toYear.isEmpty() && p.toMonth.isEmpty()) return rows;
    const DateTime to = MonthStart(p.toYear, p.toMonth);
    if (to.isEmpty() || from > to) return rows;
    const QString qFrom = p.fromYear + ZeroPad(p.fromMonth, 2);
    const QString qTo = p.toYear + ZeroPad(p.toMonth, 2);

    QHash<QString, int> rowOfMonth;  // "yyyy/mm" -> row
    for (DateTime m = from; m <= to; m = m.addMonths(1)) {
        const QString ym = QString::fromStdString(m.toDateString()).left(7);
        rowOfMonth.insert(ym, int(rows.size()));
        rows.push_back({ym, QStringLiteral("0")});
    }

    db::Transaction tr(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    try {
        TUBRAData::StartIfInactive(tr);
        q.setSQL("Select SEI_SEIKYUYM,sum(URI_KINGAKU) From URIAGE,SEIKYU where SEI_SEIKYUYM >=:QFrom and   "
                 "SEI_SEIKYUYM <=:QTo and   URI_GMCODE    = :QGmCD and   SEI_ID        = URI_SEIID Group By "
                 "SEI_SEIKYUYM order By SEI_SEIKYUYM");
        q.param("QFrom").setString(qFrom);
        q.param("QTo").setString(qTo);
        q.param("QGmCD").setString(gmCode);
        q.open();
        while (!q.eof()) {
            const QString ym = q.field(0).asQString();
            const QString key = ym.left(4) + QLatin1Char('/') + ym.mid(4, 2);
            auto it = rowOfMonth.constFind(key);
            if (it != rowOfMonth.constEnd())
                rows[*it][1] = QString::fromStdString(q.field(1).asCurrency().toString());
            q.next();
        }
        q.close();
    } catch (...) {
        TUBRAData::RollbackQuietly(tr);
        throw;
    }
    TUBRAData::RollbackQuietly(tr);

    Currency total;
    for (const QStringList& r : rows) total += SafeStrToCurr(r[1], Currency());
    rows.push_back({QStringLiteral(" 合 計"), QString::fromStdString(total.toString())});
    return rows;
}

QString GoodsKingakuCsvName(const QString& goodsName) {
    return QStringLiteral("品名台帳_売上支払_") + CsvFileNamePart(goodsName) + QStringLiteral(".csv");
}

}  // namespace dovra
