#include "billing/Nyukin.h"

#include "core/ListDef.h"
#include "core/MessageTexts.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "platform/db/Database.h"

#include <utility>

namespace dovra {

namespace {

QString CurNyukin(Currency c) { return QString::fromStdString(c.toString()); }

// An amount as the grid shows it: thousands separators typed into a cell
// read as the grid draws them, so the row's balance, the totals and the save
// all take the amount the user sees.
std::optional<Currency> ReadCur(const QString& text) {
    const QString t = QString(text).remove(QLatin1Char(',')).trimmed();
    if (t.isEmpty()) return std::nullopt;
    return Currency::parse(t.toStdString());
}
Currency CurOr0(const QString& text) { return ReadCur(text).value_or(Currency{}); }

DateTime NoDate() { return DateTime::fromSerialDay(0); }

DateTime ReadDate(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return NoDate();
    return SafeStrToDate(t, NoDate());
}

QString MonthDay(DateTime d) {
    if (d.ticks() <= 0) return {};
    return QStringLiteral("%1/%2").arg(d.month(), 2, 10, QChar('0')).arg(d.day(), 2, 10, QChar('0'));
}

QString SeikyuYM(const QString& ym) { return ym.size() >= 6 ? ym.left(4) + "/" + ym.mid(4, 2) : ym; }

struct Statement {
    std::string sql;
    std::vector<std::pair<std::string, QString>> text;
    std::vector<std::pair<std::string, DateTime>> dates;
    std::vector<std::pair<std::string, QString>> likes;
    // " and (COL LIKE :PARAM)", "contains `word`" ('%', '_' and '\' in it
    // match themselves).
    void like(const char* col, const char* param, const QString& word) {
        sql += QStringLiteral(" and (%1 LIKE %2%3)").arg(QLatin1String(col), LikeParam(param), kLikeEscape).toStdString();
        likes.push_back({param, LikeContains(word)});
    }
    void bind(db::Query& q) const {
        for (const auto& [n, v] : text) q.param(n).setString(v);
        for (const auto& [n, v] : dates) q.param(n).setDateTime(v);
        for (const auto& [n, v] : likes) SetLikeParam(q.param(n), v);
    }
};

}  // namespace

int NyukinBand(DateTime d) {
    if (d.ticks() <= 0) return 6;
    const int day = d.day();
    if (day <= 5) return 1;
    if (day <= 10) return 2;
    if (day <= 15) return 3;
    if (day <= 20) return 4;
    if (day <= 25) return 5;
    return 6;
}

DateTime MonthFirstDay(const QString& year, const QString& month) {
    bool oky = false, okm = false;
    const int y = year.trimmed().toInt(&oky), m = month.trimmed().toInt(&okm);
    if (!oky || !okm) return NoDate();
    return DateTime::fromYMD(y, m, 1).value_or(NoDate());
}

DateTime MonthLastDay(const QString& year, const QString& month) {
    bool oky = false, okm = false;
    const int y = year.trimmed().toInt(&oky), m = month.trimmed().toInt(&okm);
    if (!oky || !okm || m < 1 || m > 12) return NoDate();
    return DateTime::fromYMD(y, m, DateTime::daysInMonth(y, m)).value_or(NoDate());
}

// ---- expected receipts ------------------------------------------------------------

NyukinYoteiResult LoadNyukinYotei(const NyukinYoteiConditions& c) {
    Statement st;
    st.sql = c.detail ? "Select SEI_NYUKIN_YOTEI_YMD,CM_KANA,CM_NAME,SEI_CMID,KM_NAME,KM_ID,"
                        "sum(SEI_SEIKYU_KINGAKU) as wSum"
                      : "Select SEI_NYUKIN_YOTEI_YMD,CM_KANA,CM_NAME,SEI_CMID,sum(SEI_SEIKYU_KINGAKU) as wSum";
    st.sql += " From SEIKYU,Master_Cust,MASTER_KOUJI where SEI_NYUKIN_YOTEI_YMD >= :QFrom"
              " and   SEI_NYUKIN_YOTEI_YMD <= :QTo";
    st.dates.push_back({"QFrom", MonthFirstDay(c.year, c.month)});
    st.dates.push_back({"QTo", MonthLastDay(c.year, c.month)});
    if (!c.customerName.isEmpty()) {
        st.like("CM_NAME", "QCM_NAME", c.customerName);
    }
    if (!c.jobName.isEmpty()) {
        st.like("KM_NAME", "QKM_NAME", c.jobName);
    }
    st.sql += " and (SEI_CMID = CM_ID) and (SEI_KMID = KM_ID)";
    st.sql += c.detail ? " group by SEI_NYUKIN_YOTEI_YMD,CM_KANA,CM_NAME,SEI_CMID,KM_NAME,KM_ID"
                         " order by SEI_NYUKIN_YOTEI_YMD,CM_KANA,CM_NAME,SEI_CMID,KM_NAME,KM_ID"
                       : " group by SEI_NYUKIN_YOTEI_YMD,CM_KANA,CM_NAME,SEI_CMID"
                         " order by SEI_NYUKIN_YOTEI_YMD,CM_KANA,CM_NAME,SEI_CMID";

    NyukinYoteiResult res;
    TListSum bands[7];
    auto bandRow = [](const QString& first, int band, const QString& amount) {
        QStringList r{first};
        for (int b = 1; b <= 6; ++b) r << (b == band ? amount : QStringLiteral("0"));
        return r;
    };
    ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL(st.sql);
        st.bind(q);
        q.open();
        int prevCm = -1;
        DateTime prevDay;
        int custRow = -1, custBand = 6;
        TListSum sub;
        auto flush = [&] {
            if (custRow < 0) return;
            res.rows[custRow] = bandRow(res.rows[custRow][0], custBand, sub.text());
            sub = TListSum{};
        };
        while (!q.eof()) {
            const DateTime day = q.field("SEI_NYUKIN_YOTEI_YMD").asDateTime();
            const int cm = q.field("SEI_CMID").asInt();
            const Currency sum = q.field("wSum").asCurrency();
            const int band = NyukinBand(day);
            const QString custText = "(" + MonthDay(day) + ") " + q.field("CM_NAME").asQString();
            if (!c.detail) {
                res.rows.push_back(bandRow(custText, band, CurNyukin(sum)));
                res.customerRow.push_back(false);
            } else {
                if (cm != prevCm || day.ticks() != prevDay.ticks()) {
                    flush();
                    custRow = static_cast<int>(res.rows.size());
                    custBand = band;
                    res.rows.push_back(QStringList{custText});
                    res.customerRow.push_back(true);
                    prevCm = cm;
                    prevDay = day;
                }
                const QString km = q.field("KM_NAME").asQString();
                res.rows.push_back(
                    bandRow(QStringLiteral("　") + (km.isEmpty() ? QStringLiteral("****") : km), band, CurNyukin(sum)));
                res.customerRow.push_back(false);
                sub.add(sum);
            }
            bands[band].add(sum);
            res.total.add(sum);
            q.next();
        }
        flush();
        return 0;
    });
    if (!res.rows.empty()) {
        res.hasRows = true;
        QStringList t{QStringLiteral("　　計")};
        for (int b = 1; b <= 6; ++b) t << bands[b].text();
        res.rows.push_back(t);
        res.customerRow.push_back(false);
        // A total past what an amount holds is said so, as the invoice list does.
        res.footer = res.total.totalLine(QStringLiteral("入金予定額合計："), QStringLiteral(" "));
    } else {
        // A month without expected receipts shows no sum at all.
        res.footer = kNyukinYoteiNoTotal;
    }
    return res;
}

// ---- receipt matching -----------------------------------------------------------------

NyukinKeshikomiResult LoadNyukinKeshikomi(const NyukinKeshikomiConditions& c,
                                          const std::function<void(const NyukinKeshikomiResult&)>& first) {
    const DateTime from = MonthFirstDay(c.fromYear, c.fromMonth);
    const DateTime to = MonthLastDay(c.toYear, c.toMonth);
    // part 0: every expected date of the conditions; 1: those before `split`; 2: from `split` on.
    // The split lies after the period's start and not after its end, so it
    // takes the place of the end in part 1 and of the start in part 2: the
    // engine walks the date index between the two bounds it is given, and
    // a first month bounded by the period's end read the whole period.
    auto statement = [&](int part, DateTime split) {
        Statement st;
        st.sql = "Select SEI_NYUKIN_YOTEI_YMD,SEI_SEIKYUYM,CM_KANA,CM_NAME,SEI_CMID,";
        if (c.detail) st.sql += "KM_NAME,KM_ID,";
        st.sql += "sum(SEI_SEIKYU_KINGAKU) as wSeiKingaku,sum(SEI_NYUKIN_KINGAKU) as wNyuKingaku"
                  " From SEIKYU,Master_Cust,MASTER_KOUJI where SEI_ID + 0 > 0";
        if (from.ticks() > 0 && part != 2) {
            st.sql += " and (SEI_NYUKIN_YOTEI_YMD >= :QFrom)";
            st.dates.push_back({"QFrom", from});
        }
        if (to.ticks() > 0 && part != 1) {
            st.sql += " and (SEI_NYUKIN_YOTEI_YMD <= :QTo)";
            st.dates.push_back({"QTo", to});
        }
        if (part != 0) {
            st.sql += part == 1 ? " and (SEI_NYUKIN_YOTEI_YMD < :QSplit)" : " and (SEI_NYUKIN_YOTEI_YMD >= :QSplit)";
            st.dates.push_back({"QSplit", split});
        }
        if (c.byCustomer && !c.customerName.isEmpty()) {
            st.like("CM_NAME", "QCM_NAME", c.customerName);
        }
        if (!c.jobName.isEmpty()) {
            st.like("KM_NAME", "QKM_NAME", c.jobName);
        }
        if (c.byBillingMonth && !c.billingYear.trimmed().isEmpty() && !c.billingMonth.trimmed().isEmpty()) {
            st.sql += " and (SEI_SEIKYUYM =:QSEI_SEIKYUYM)";
            st.text.push_back({"QSEI_SEIKYUYM", c.billingYear.trimmed() + ZeroPad(c.billingMonth.trimmed(), 2)});
        }
        // A year and more: customers and jobs are matched by hashing them
        // once (the "+ 0" keeps the engine from looking each up by its key).
        const bool longPeriod = part != 1 && (from.ticks() <= 0 || to.ticks() <= 0 || to.serialDay() - from.serialDay() > 360);
        st.sql += longPeriod ? " and (SEI_CMID + 0 = CM_ID + 0) and (SEI_KMID + 0 = KM_ID + 0)"
                             : " and (SEI_CMID = CM_ID) and (SEI_KMID = KM_ID)";
        st.sql += c.detail ? " group by SEI_NYUKIN_YOTEI_YMD,SEI_SEIKYUYM,CM_KANA,CM_NAME,SEI_CMID,KM_NAME,KM_ID"
                             " order by SEI_NYUKIN_YOTEI_YMD,SEI_SEIKYUYM,CM_KANA,CM_NAME,SEI_CMID,KM_NAME,KM_ID"
                           : " group by SEI_NYUKIN_YOTEI_YMD,SEI_SEIKYUYM,CM_KANA,CM_NAME,SEI_CMID"
                             " order by SEI_NYUKIN_YOTEI_YMD,SEI_SEIKYUYM,CM_KANA,CM_NAME,SEI_CMID";
        return st;
    };

    NyukinKeshikomiResult res;
    ReadInOwnTransaction([&](db::Query& q) {
        int prevCm = -1;
        DateTime prevDay;
        int custRow = -1;
        TListSum subS, subN;
        auto flush = [&] {
            if (custRow < 0) return;
            QStringList& r = res.rows[custRow];
            r[4] = subS.text();
            r[5] = subN.text();
            r[6] = subS.minus(subN).text();
            subS = subN = TListSum{};
            custRow = -1;
            prevCm = -1;
        };
        auto readRows = [&](const Statement& st) {
            q.setSQL(st.sql);
            st.bind(q);
            q.open();
            for (; !q.eof(); q.next()) {
                const DateTime day = q.field(0).asDateTime();
                const QString dayText = SafeDateToStr(day);
                const int cm = q.field(4).asInt();
                const int at = c.detail ? 7 : 5;
                const Currency s = q.field(at).asCurrency();
                const Currency n = q.field(at + 1).asCurrency();
                const QString ym = SeikyuYM(q.field(1).asQString());
                const QString custText = "(" + dayText + ") " + q.field(3).asQString();
                TListSum balance;
                balance.add(s);
                balance.subtract(n);
                if (!c.detail) {
                    res.rows.push_back(QStringList{QString::number(cm), "0", dayText, custText, CurNyukin(s), CurNyukin(n),
                                                   balance.text(), ym});
                    res.customerRow.push_back(false);
                } else {
                    if (cm != prevCm || day.ticks() != prevDay.ticks()) {
                        flush();
                        custRow = static_cast<int>(res.rows.size());
                        res.rows.push_back(QStringList{QString::number(cm), "0", dayText, custText, "0", "0", "0", ym});
                        res.customerRow.push_back(true);
                        prevCm = cm;
                        prevDay = day;
                    }
                    const QString km = q.field(5).asQString();
                    const QString kmId = km.isEmpty() ? QString::number(kNoJobKmId) : q.field(6).asQString();
                    res.rows.push_back(QStringList{QString::number(cm), kmId, dayText,
                                                   QStringLiteral("　") + (km.isEmpty() ? QStringLiteral("****") : km),
                                                   CurNyukin(s), CurNyukin(n), balance.text(), ym});
                    res.customerRow.push_back(false);
                    subS.add(s);
                    subN.add(n);
                }
                res.billed.add(s);
                res.received.add(n);
            }
            q.close();
            flush();
        };
        DateTime split;
        if (first && from.ticks() > 0) {
            // The month after the first expected date the period holds: the
            // dates before it are read and shown first. (Without a start the
            // period holds invoices without a date too: one read.)
            std::string sql = "select min(SEI_NYUKIN_YOTEI_YMD) from SEIKYU where SEI_ID + 0 > 0"
                              " and SEI_NYUKIN_YOTEI_YMD >= :QFrom";
            if (to.ticks() > 0) sql += " and SEI_NYUKIN_YOTEI_YMD <= :QTo";
            q.setSQL(sql);
            q.param("QFrom").setDateTime(from);
            if (to.ticks() > 0) q.param("QTo").setDateTime(to);
            q.open();
            const DateTime d = q.eof() ? DateTime() : q.field(0).asDateTime();
            q.close();
            if (!d.isEmpty()) split = DateTime::fromYMD(d.year(), d.month(), 1)->addMonths(1);
            if (!split.isEmpty() && to.ticks() > 0 && split > to) split = DateTime();  // one month: no parts
        }
        if (split.isEmpty()) {
            readRows(statement(0, {}));
        } else {
            readRows(statement(1, split));
            if (!res.rows.empty()) first(res);
            readRows(statement(2, split));
        }
        return 0;
    });
    if (!res.rows.empty()) {
        res.hasRows = true;
        res.rows.push_back(QStringList{c.detail ? "0" : "", c.detail ? "0" : "", "", QStringLiteral("　　計"),
                                       res.billed.text(), res.received.text(), res.billed.minus(res.received).text(), ""});
        res.customerRow.push_back(false);
    }
    return res;
}

// ---- receipt entry ---------------------------------------------------------------------

NyukinEntryLoad LoadNyukinEntry(int seiId, int cmId, int kmId, int ptn, DateTime day,
                                const QString& customerName, const QString& jobName) {
    Statement st;
    const bool oneJob = kmId > 0 && kmId != kNoJobKmId;
    if (ptn == 1) {
        st.sql = "Select * From SEIKYU,Master_Cust,MASTER_KOUJI where SEI_ID = :QSEI_ID"
                 " and SEI_CMID = CM_ID and SEI_KMID = KM_ID";
        st.text.push_back({"QSEI_ID", QString::number(seiId)});
    } else {
        st.sql = "Select * From SEIKYU,Master_Cust,MASTER_KOUJI where SEI_ID + 0 > 0"
                 " and   SEI_NYUKIN_YOTEI_YMD = :QDay and SEI_CMID =:QSEI_CMID";
        st.dates.push_back({"QDay", day});
        st.text.push_back({"QSEI_CMID", QString::number(cmId)});
        if (kmId == kNoJobKmId || oneJob) {
            st.sql += " and SEI_KMID =:QSEI_KMID";
            st.text.push_back({"QSEI_KMID", QString::number(kmId == kNoJobKmId ? 0 : kmId)});
        }
        if (!customerName.isEmpty()) {
            st.like("CM_NAME", "QCM_NAME", customerName);
        }
        if (!jobName.isEmpty()) {
            st.like("KM_NAME", "QKM_NAME", jobName);
        }
        st.sql += " and (SEI_CMID = CM_ID) and (SEI_KMID = KM_ID)"
                  " order by SEI_SEIKYUYM,SEI_SHIMEBI,CM_KANA,KM_KANA,SEI_CODE_YM,SEI_CODE_RENBAN,SEI_CODE_EDABAN";
    }
    NyukinEntryLoad res;
    ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL(st.sql);
        st.bind(q);
        q.open();
        while (!q.eof()) {
            if (res.rows.empty()) {
                res.customerLabel = q.field("CM_NAME").asQString();
                if (ptn != 1 && oneJob) res.customerLabel += " ( " + q.field("KM_NAME").asQString() + " )";
            }
            NyukinEntryRow r;
            r.matched = q.field("SEI_NYUKIN_KESHIKOMI_IKBN").asInt() == 1;
            const QString eda = q.field("SEI_CODE_EDABAN").asQString();
            QString code = q.field("SEI_CODE_YM").asQString() + " " + q.field("SEI_CODE_RENBAN").asQString();
            if (eda != QLatin1String("00")) code += "-" + eda;
            const Currency billed = q.field("SEI_SEIKYU_KINGAKU").asCurrency();
            const int64_t received = q.field("SEI_NYUKIN_KINGAKU").asInt64();
            TListSum balance;
            balance.add(billed);
            balance.subtract(Currency::fromInt(received));
            r.cells = QStringList{q.field("SEI_ID").asQString(),
                                  QString(),
                                  SafeDateToStr(q.field("SEI_NYUKIN_YMD").asDateTime()),
                                  code,
                                  q.field("SEI_KMID").asInt() == 0 ? QStringLiteral("*****") : q.field("KM_NAME").asQString(),
                                  CurNyukin(billed),
                                  QString::number(received),
                                  balance.text(),
                                  SafeDateToStr(q.field("SEI_PRINT_YMD").asDateTime()),
                                  q.field("SEI_NYUKIN_MEMO").asQString()};
            res.rows.push_back(std::move(r));
            q.next();
        }
        return 0;
    });
    return res;
}

void NyukinRowBalance(NyukinEntryRow& row) {
    TListSum balance;
    balance.add(CurOr0(row.cells[5]));
    balance.subtract(CurOr0(row.cells[6]));
    row.cells[7] = balance.text();
}

QString NyukinTypedDate(const QString& typed) {
    const QString t = typed.trimmed();
    if (t.size() != 8) return typed;
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return typed;
    // The figures in the places a date box's mask gives them.
    const std::optional<DateTime> d = MaskedDateOrNone(t.left(4) + u'/' + t.mid(4, 2) + u'/' + t.mid(6, 2));
    if (!d || d->isEmpty()) return typed;
    return SafeDateToStr(*d);
}

void NyukinToggleMatched(NyukinEntryRow& row, DateTime day) {
    row.matched = !row.matched;
    if (row.matched) {
        row.cells[2] = SafeDateToStr(day);
        row.cells[6] = row.cells[5];
        row.cells[7] = QStringLiteral("0");
    } else {
        row.cells[2].clear();
    }
}

NyukinTotals NyukinTotalSet(const std::vector<NyukinEntryRow>& rows) {
    NyukinTotals t;
    for (const NyukinEntryRow& r : rows) {
        t.billed.add(CurOr0(r.cells[5]));
        t.received.add(CurOr0(r.cells[6]));
        if (r.cells[7] == kListSumOverflow) t.balance.markOverflow();
        else t.balance.add(CurOr0(r.cells[7]));
    }
    return t;
}

NyukinCheckResult NyukinCheck(const std::vector<NyukinEntryRow>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const QStringList& c = rows[i].cells;
        const bool hasDate = ReadDate(c[2]).ticks() > 0;
        const std::optional<Currency> amount = ReadCur(c[6]);
        const Currency a = amount.value_or(Currency{});
        auto fail = [&](int col, const QString& msg) {
            return NyukinCheckResult{false, static_cast<int>(i), col, msg};
        };
        if (!hasDate && a > Currency{}) return fail(2, kMsgNyukinDate);
        if (hasDate && a.isZero()) return fail(6, kMsgNyukinAmount);
        // The column holds whole yen: a fraction, an amount beyond its range
        // or text that does not read is refused here, before anything is written.
        if (!c[6].trimmed().isEmpty() && !amount) return fail(6, kMsgNyukinWholeYen);
        if (a.raw() % Currency::Scale != 0 || a.truncated() < kNyukinMinAmount || a.truncated() > kNyukinMaxAmount)
            return fail(6, kMsgNyukinWholeYen);
    }
    return {};
}

bool SaveNyukin(const std::vector<NyukinEntryRow>& rows, QString& message) {
    const NyukinCheckResult chk = NyukinCheck(rows);
    if (!chk.ok) {
        message = chk.message;
        return false;
    }
    try {
        db::Database& dbase = MainDatabase();
        db::Transaction tr(&dbase);
        tr.setParams({"read_committed", "rec_version", "write", "nowait"});
        db::Query q(&dbase, &tr);
        try {
            tr.start();
            const std::string sql = ("Update SEIKYU set SEI_NYUKIN_KESHIKOMI_IKBN =:QSEI_NYUKIN_KESHIKOMI_IKBN,"
                     "SEI_NYUKIN_YMD      =:QSEI_NYUKIN_YMD,"
                     "SEI_NYUKIN_KINGAKU  =:QSEI_NYUKIN_KINGAKU,"
                     "SEI_NYUKIN_MEMO     =:QSEI_NYUKIN_MEMO"
                     " where   SEI_ID     =:QSEI_ID");
            for (const NyukinEntryRow& r : rows) {
                q.setSQL(sql);
                q.param("QSEI_ID").setInt(r.cells[0].toInt());
                q.param("QSEI_NYUKIN_YMD").setDateTime(ReadDate(r.cells[2]));
                q.param("QSEI_NYUKIN_KINGAKU").setInt(CurOr0(r.cells[6]).truncated());
                q.param("QSEI_NYUKIN_KESHIKOMI_IKBN").setInt(r.matched ? 1 : 0);
                q.param("QSEI_NYUKIN_MEMO").setString(r.cells[9]);
                q.execute();
                q.close();
            }
            tr.commit();
        } catch (...) {
            TUBRAData::RollbackQuietly(tr);
            throw;
        }
    } catch (const std::exception&) {
        message = kMsgGeneralError;
        return false;
    }
    return true;
}

}  // namespace dovra
