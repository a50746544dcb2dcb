#include "ledgers/LedgerAmounts.h"

#include "core/Percent.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "platform/db/Database.h"

#include <QHash>

#include <functional>

namespace dovra {

namespace {

QString CurrText(Currency c) { return QString::fromStdString(c.toString()); }
Currency CurLedgerAmounts(const QString& s) { return SafeStrToCurr(s, Currency()); }
QString Slash(const QString& ym) { return ym.left(4) + QLatin1Char('/') + ym.mid(4, 2); }

// Runs `body` on a read query under UbraIBTransaction, rolled back at the end.
void Read(const std::function<void(db::Query&)>& body) {
    db::Transaction& tr = UBRAData->UbraIBTransaction;
    db::Query& q = UBRAData->READ_IBQuery;
    q.setTransaction(&tr);
    try {
        TUBRAData::StartIfInactive(tr);
        body(q);
        q.close();
    } catch (...) {
        q.close();
        TUBRAData::RollbackQuietly(tr);
        throw;
    }
    TUBRAData::RollbackQuietly(tr);
}

const char* const kPayJoin =
    " and   CM_ID          = :QCmID and   MEI_SHRID = SHR_ID and   MEI_KMID  = KM_ID and   KM_CMID   = CM_ID";

// Whose sales and payment details a monthly read sums: the invoice column,
// the payment tables beyond MEISAI and SHIHARAI and their joins (:QCmID).
struct SalesOwner {
    const char* seiCol;
    const char* tables;
    const char* join;
};
const SalesOwner kCustOwner{"SEI_CMID", "Master_Kouji,Master_Cust", kPayJoin};
const SalesOwner kKoujiOwner{"SEI_KMID", "Master_Kouji",
                             " and   KM_ID          = :QCmID and   MEI_SHRID = SHR_ID and   MEI_KMID  = KM_ID"};

void SetProfit(QStringList& r) {
    const Currency profit = CurLedgerAmounts(r[kCsSales]) - CurLedgerAmounts(r[kCsPay]);
    r[kCsProfit] = CurrText(profit);
    r[kCsRate] = ProfitRateText(profit, CurLedgerAmounts(r[kCsSales]));
}

}  // namespace

bool AmountPeriodCheck(const QString& fromYear, const QString& fromMonth, const QString& toYear,
                       const QString& toMonth, QString& from, QString& to) {
    if (fromYear.size() < 4) return false;
    if (toYear.isEmpty() && toMonth.isEmpty()) return false;
    const QString fm = ZeroPad(fromMonth, 2), tm = ZeroPad(toMonth, 2);
    const DateTime f = SafeStrToDate(fromYear + QLatin1Char('/') + fm + QStringLiteral("/01"), DateTime());
    const DateTime t = SafeStrToDate(toYear + QLatin1Char('/') + tm + QStringLiteral("/01"), DateTime());
    if (f == DateTime() || t == DateTime() || t < f) return false;
    from = fromYear + fm;
    to = toYear + tm;
    return true;
}

QStringList AmountMonths(const QString& from, const QString& to) {
    QStringList out;
    int y = from.left(4).toInt(), m = from.mid(4, 2).toInt();
    const int ty = to.left(4).toInt(), tm = to.mid(4, 2).toInt();
    while ((y < ty || (y == ty && m <= tm)) && out.size() < 12 * 200) {
        out << QStringLiteral("%1%2").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
        if (++m > 12) { m = 1; ++y; }
    }
    return out;
}

QString ProfitRateText(Currency profit, Currency sales) {
    if (!(profit > Currency()) || sales.isZero()) return QStringLiteral("0");
    return PercentText(profit, sales, 1);
}

// ---- periods from the data ------------------------------------------------------------

namespace {

// The months that data covers, widened by each statement read.
struct MonthSpan {
    QString first, last;
    void widen(const QString& f, const QString& l) {
        if (first.isEmpty() || f < first) first = f;
        if (last.isEmpty() || l > last) last = l;
    }
    // The span into the period boxes; nothing when no data was found.
    void apply(QString& from, QString& to) const {
        if (first.isEmpty()) return;
        from = first;
        to = last;
    }
};

// Runs "select min(ym), max(ym) ..." with `param` = `id` and widens `span`.
void WidenByMinMax(db::Query& q, const std::string& sql, const char* param, int id, MonthSpan& span) {
    q.close();
    q.setSQL(sql);
    q.param(param).setInt(id);
    q.open();
    if (!q.eof() && !q.field(0).asQString().isEmpty()) span.widen(q.field(0).asQString(), q.field(1).asQString());
    q.close();
}

const char* const kJobInvoiceSpanSQL =
    "Select min(SEI_SEIKYUYM),max(SEI_SEIKYUYM) From SEIKYU where   SEI_KMID     = :QKmID";

}  // namespace

// ---- customer ---------------------------------------------------------------------

void CustSalesPeriodFromData(int cmId, const QString& today, QString& from, QString& to) {
    from = to = today;
    MonthSpan span;
    Read([&](db::Query& q) {
        WidenByMinMax(q, "Select min(SEI_SEIKYUYM),max(SEI_SEIKYUYM) From SEIKYU where SEI_CMID = :QCmID", "QCmID",
                      cmId, span);
        WidenByMinMax(q,
                      std::string("Select min(SHR_SHIHARAIYM),max(SHR_SHIHARAIYM) From MEISAI,SHIHARAI,Master_Kouji,"
                                  "Master_Cust where 1=1") + kPayJoin,
                      "QCmID", cmId, span);
    });
    span.apply(from, to);
}

// The monthly sales, payment costs by class, profit and rate of a customer's
// or a job's data (customer sales page layout: col 1 empty).
QList<QStringList> MonthRowsOf(const SalesOwner& o, int id, const QString& from, const QString& to) {
    QList<QStringList> rows;
    QHash<QString, int> at;
    for (const QString& ym : AmountMonths(from, to)) {
        QStringList r(kCsColCount, QStringLiteral("0"));
        r[kCsJob].clear();
        r[kCsTitle] = Slash(ym);
        at.insert(ym, int(rows.size()));
        rows.push_back(r);
    }
    Read([&](db::Query& q) {
        q.close();
        q.setSQL(std::string("Select SEI_SEIKYUYM,sum(SEI_URIAGE_KINGAKU_GOUKEI) From SEIKYU where SEI_SEIKYUYM >=:QFrom"
                             " and   SEI_SEIKYUYM <=:QTo and   ") +
                 o.seiCol + "     = :QCmID Group By SEI_SEIKYUYM order By SEI_SEIKYUYM");
        q.param("QFrom").setString(from);
        q.param("QTo").setString(to);
        q.param("QCmID").setInt(id);
        q.open();
        for (; !q.eof(); q.next())
            if (auto it = at.find(q.field(0).asQString()); it != at.end())
                rows[*it][kCsSales] = CurrText(q.field(1).asCurrency());
        q.close();
        q.setSQL(std::string("Select SHR_SHIHARAIYM,sum(MEI_KINGAKU) From MEISAI,SHIHARAI,") + o.tables +
                 " where SHR_SHIHARAIYM >=:QFrom and   SHR_SHIHARAIYM <=:QTo" + o.join +
                 " Group By SHR_SHIHARAIYM order By SHR_SHIHARAIYM");
        q.param("QFrom").setString(from);
        q.param("QTo").setString(to);
        q.param("QCmID").setInt(id);
        q.open();
        for (; !q.eof(); q.next())
            if (auto it = at.find(q.field(0).asQString()); it != at.end())
                rows[*it][kCsPay] = CurrText(q.field(1).asCurrency());
        q.close();
        q.setSQL(std::string("Select SHR_SHIHARAIYM,GM_BUNRUI_IKBN,sum(MEI_KINGAKU) From MEISAI,SHIHARAI,") +
                 o.tables + ",Master_Goods where SHR_SHIHARAIYM >=:QFrom and   SHR_SHIHARAIYM <=:QTo" + o.join + " and   MEI_GMCODE = GM_CODE Group By SHR_SHIHARAIYM,GM_BUNRUI_IKBN"
                            " order By SHR_SHIHARAIYM,GM_BUNRUI_IKBN");
        q.param("QFrom").setString(from);
        q.param("QTo").setString(to);
        q.param("QCmID").setInt(id);
        q.open();
        for (; !q.eof(); q.next()) {
            auto it = at.find(q.field(0).asQString());
            if (it == at.end()) continue;
            const int k = q.field(1).asInt();
            const int col = (k >= 1 && k <= 4) ? kCsClass1 + k - 1 : kCsClass5;
            rows[*it][col] = CurrText(CurLedgerAmounts(rows[*it][col]) + q.field(2).asCurrency());
        }
    });
    QStringList total(kCsColCount, QStringLiteral("0"));
    total[kCsJob].clear();
    total[kCsTitle] = kAmountTotalCaption;
    for (QStringList& r : rows) {
        SetProfit(r);
        for (int c : {int(kCsSales), int(kCsPay), int(kCsProfit), 4, 5, 6, 7, 8}) total[c] = CurrText(CurLedgerAmounts(total[c]) + CurLedgerAmounts(r[c]));
    }
    total[kCsRate] = ProfitRateText(CurLedgerAmounts(total[kCsProfit]), CurLedgerAmounts(total[kCsSales]));
    rows.push_back(total);
    return rows;
}

QList<QStringList> CustSalesMonthRows(int cmId, const QString& from, const QString& to) {
    return MonthRowsOf(kCustOwner, cmId, from, to);
}

QList<QStringList> CustSalesJobRows(int cmId, const QStringList& monthRow) {
    QList<QStringList> rows;
    // A row without a month (the empty row of a refused period) and the
    // totals row have no breakdown.
    if (monthRow.size() < kCsColCount || monthRow[kCsTitle].isEmpty() || monthRow[kCsTitle] == kAmountTotalCaption)
        return rows;
    bool any = false;
    for (int c = kCsSales; c <= kCsClass5; ++c) any = any || monthRow[c] != QLatin1String("0");
    if (!any) return rows;
    const QString ym = monthRow[kCsTitle].left(4) + monthRow[kCsTitle].mid(5, 2);
    QHash<int, int> at;  // job ID -> row
    auto rowOf = [&](int kmId, const QString& name) -> QStringList& {
        auto it = at.find(kmId);
        if (it == at.end()) {
            QStringList r(kCsColCount);
            r[kCsJob] = QString::number(kmId);
            r[kCsTitle] = kmId == 0 ? QStringLiteral("***") : name;
            it = at.insert(kmId, int(rows.size()));
            rows.push_back(r);
        }
        return rows[*it];
    };
    Read([&](db::Query& q) {
        q.close();
        q.setSQL("Select SEI_SEIKYUYM,SEI_KMID,KM_NAME,sum(SEI_URIAGE_KINGAKU_GOUKEI) From SEIKYU,Master_Kouji"
                 " where SEI_SEIKYUYM = :QYm and   SEI_CMID     = :QCmID and   SEI_KMID     = KM_ID"
                 " Group By SEI_SEIKYUYM,SEI_KMID,KM_NAME order By SEI_SEIKYUYM,SEI_KMID,KM_NAME");
        q.param("QYm").setString(ym);
        q.param("QCmID").setInt(cmId);
        q.open();
        for (; !q.eof(); q.next())
            rowOf(q.field(1).asInt(), q.field(2).asQString())[kCsSales] = CurrText(q.field(3).asCurrency());
        q.close();
        q.setSQL(std::string("Select SHR_SHIHARAIYM,MEI_KMID,KM_NAME,sum(MEI_KINGAKU) From MEISAI,SHIHARAI,"
                             "Master_Kouji,Master_Cust where SHR_SHIHARAIYM =:QYM") +
                 kPayJoin + " Group By SHR_SHIHARAIYM,MEI_KMID,KM_NAME order By SHR_SHIHARAIYM,MEI_KMID,KM_NAME");
        q.param("QYM").setString(ym);
        q.param("QCmID").setInt(cmId);
        q.open();
        for (; !q.eof(); q.next())
            rowOf(q.field(1).asInt(), q.field(2).asQString())[kCsPay] = CurrText(q.field(3).asCurrency());
        q.close();
        q.setSQL(std::string("Select SHR_SHIHARAIYM,GM_BUNRUI_IKBN,MEI_KMID,sum(MEI_KINGAKU) From MEISAI,SHIHARAI,"
                             "Master_Kouji,Master_Cust,Master_Goods where SHR_SHIHARAIYM =:QYM") +
                 kPayJoin + " and   MEI_GMCODE = GM_CODE Group By SHR_SHIHARAIYM,GM_BUNRUI_IKBN,MEI_KMID"
                            " order By SHR_SHIHARAIYM,GM_BUNRUI_IKBN,MEI_KMID");
        q.param("QYM").setString(ym);
        q.param("QCmID").setInt(cmId);
        q.open();
        for (; !q.eof(); q.next()) {
            const int k = q.field(1).asInt();
            if (k < 1 || k > 5) continue;
            auto it = at.find(q.field(2).asInt());
            if (it == at.end()) continue;
            rows[*it][kCsClass1 + k - 1] = CurrText(q.field(3).asCurrency());
        }
    });
    for (QStringList& r : rows) {
        for (int c = kCsSales; c <= kCsClass5; ++c)
            if (r[c].isEmpty()) r[c] = QStringLiteral("0");
        if (r[kCsPay].isEmpty()) r[kCsPay] = QStringLiteral("0");
        SetProfit(r);
    }
    QStringList total(kCsColCount);
    total[kCsTitle] = kAmountTotalCaption;
    for (int c : {int(kCsSales), int(kCsPay), int(kCsProfit), 4, 5, 6, 7, 8}) total[c] = monthRow[c];
    total[kCsRate] = ProfitRateText(CurLedgerAmounts(total[kCsProfit]), CurLedgerAmounts(total[kCsSales]));
    rows.push_back(total);
    return rows;
}

// ---- job --------------------------------------------------------------------------

void KoujiSalesPeriodFromData(int kmId, const QString& today, QString& from, QString& to) {
    from = to = today;
    MonthSpan span;
    Read([&](db::Query& q) {
        WidenByMinMax(q, kJobInvoiceSpanSQL, "QKmID", kmId, span);
        WidenByMinMax(q,
                      "Select min(SHR_SHIHARAIYM),max(SHR_SHIHARAIYM) From MEISAI,SHIHARAI,Master_Kouji"
                      " where KM_ID          = :QKmID and   MEI_SHRID = SHR_ID and   MEI_KMID  = KM_ID",
                      "QKmID", kmId, span);
    });
    span.apply(from, to);
}

QList<QStringList> KoujiSalesRows(int kmId, const QString& from, const QString& to) {
    QList<QStringList> rows = MonthRowsOf(kKoujiOwner, kmId, from, to);
    for (QStringList& r : rows) r.removeAt(kCsJob);  // the job page has no job column
    return rows;
}

void KoujiInvoicePeriodFromData(int kmId, const QString& today, QString& from, QString& to) {
    from = to = today;
    MonthSpan span;
    Read([&](db::Query& q) {
        WidenByMinMax(q, kJobInvoiceSpanSQL, "QKmID", kmId, span);
        if (span.first.isEmpty()) return;
        // Receipt dates (NULL and day 0 mean none).
        q.setSQL("Select SEI_NYUKIN_YMD From SEIKYU where   SEI_KMID     = :QKmID order By SEI_NYUKIN_YMD");
        q.param("QKmID").setInt(kmId);
        q.open();
        for (; !q.eof(); q.next()) {
            const DateTime d = q.field(0).asDateTime();
            if (d == DateTime()) continue;
            const QString t = SafeDateToStr(d);
            const QString ym = t.left(4) + t.mid(5, 2);
            span.widen(ym, ym);
        }
    });
    span.apply(from, to);
}

QList<QStringList> KoujiInvoiceRows(int kmId, const QString& from, const QString& to) {
    QList<QStringList> rows;
    Currency sei, nyu;
    Read([&](db::Query& q) {
        q.close();
        q.setSQL("Select SEI_SEIKYU_YMD, SEI_NYUKIN_YMD, sum(SEI_SEIKYU_KINGAKU) as wSeiKingaku,"
                 " sum(SEI_NYUKIN_KINGAKU) as wNyuKingaku From SEIKYU where SEI_SEIKYUYM >=:QFrom"
                 " and   SEI_SEIKYUYM <=:QTo and   SEI_KMID     = :QKmID"
                 " Group By SEI_SEIKYU_YMD,SEI_NYUKIN_YMD order By SEI_SEIKYU_YMD,SEI_NYUKIN_YMD");
        q.param("QFrom").setString(from);
        q.param("QTo").setString(to);
        q.param("QKmID").setInt(kmId);
        q.open();
        for (; !q.eof(); q.next()) {
            const Currency s1 = q.field(2).asCurrency(), n1 = q.field(3).asCurrency();
            const DateTime nd = q.field(1).asDateTime();
            rows.push_back({SafeDateToStr(q.field(0).asDateTime()), CurrText(s1),
                            nd == DateTime() ? QString() : SafeDateToStr(nd), CurrText(n1), CurrText(s1 - n1)});
            sei = sei + s1;
            nyu = nyu + n1;
        }
    });
    if (rows.isEmpty()) return {{kNoDataText, QString(), QString(), QString(), QString()}};
    rows.push_back({kAmountTotalCaption, CurrText(sei), QString(), CurrText(nyu), CurrText(sei - nyu)});
    return rows;
}

// ---- worker ----------------------------------------------------------------------------

void SupplierPaymentPeriodFromData(int smId, const QString& today, QString& from, QString& to) {
    from = to = today;
    MonthSpan span;
    Read([&](db::Query& q) {
        WidenByMinMax(q, "Select min(SHR_SHIHARAIYM),max(SHR_SHIHARAIYM) From SHIHARAI where   SHR_SMID        = :QSmID",
                      "QSmID", smId, span);
    });
    span.apply(from, to);
}

QList<QStringList> SupplierPaymentRows(int smId, const QString& from, const QString& to) {
    QList<QStringList> rows;
    QHash<QString, int> at;
    for (const QString& ym : AmountMonths(from, to)) {
        at.insert(ym, int(rows.size()));
        rows.push_back({Slash(ym), QStringLiteral("0"), QString(), QString()});
    }
    Read([&](db::Query& q) {
        q.close();
        q.setSQL("Select SHR_SHIHARAIYM,\nsum(SHR_MEISAI_KINGAKU_GOUKEI),\nsum(SHR_ZEI_KINGAKU),\n"
                 "sum(SHR_SHIHARAI_KINGAKU)\n From SHIHARAI\n where SHR_SHIHARAIYM >=:QFrom\n"
                 " and   SHR_SHIHARAIYM <=:QTo\n and   SHR_SMID        = :QSmID\n Group By SHR_SHIHARAIYM\n"
                 " order By SHR_SHIHARAIYM");
        q.param("QFrom").setString(from);
        q.param("QTo").setString(to);
        q.param("QSmID").setInt(smId);
        q.open();
        for (; !q.eof(); q.next()) {
            auto it = at.find(q.field(0).asQString());
            if (it == at.end()) continue;
            for (int c = 1; c <= 3; ++c) rows[*it][c] = CurrText(q.field(c).asCurrency());
        }
    });
    QStringList total{kAmountTotalCaption, QString(), QString(), QString()};
    for (int c = 1; c <= 3; ++c) {
        Currency s;
        for (const QStringList& r : rows) s += CurLedgerAmounts(r[c]);
        total[c] = CurrText(s);
    }
    rows.push_back(total);
    return rows;
}

}  // namespace dovra
