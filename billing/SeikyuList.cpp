#include "billing/SeikyuList.h"

#include "core/HeaderList.h"
#include "core/TableDelete.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"

namespace dovra {

QString SeikyuListMonth(const QString& year, const QString& month) {
    const QString m = month.trimmed();
    if (m.isEmpty()) return year.trimmed();
    return year.trimmed() + ZeroPad(m, 2);
}

QString SeikyuListShimebi(const QString& shown) {
    const QString s = shown.trimmed();
    if (s.isEmpty()) return {};
    if (s == QStringLiteral("末")) return QStringLiteral("99");
    return ZeroPad(s, 2);
}

SeikyuListStatement SeikyuListSQL(const SeikyuListConditions& c, SeikyuListPart part, const QString& month) {
    SeikyuListStatement st;
    std::string& s = st.sql;
    s = "Select SEI_ID,SEI_CODE_YM,SEI_CODE_RENBAN,SEI_CODE_EDABAN,SEI_CLOSE_IKBN,SEI_CMID,SEI_KMID,"
        "SEI_SEIKYU_PTN,SEI_SEIKYUYM,SEI_SHIMEBI,SEI_SEIKYU_KINGAKU,SEI_CLOSE_YMD,SEI_PRINT_YMD,";
    s += c.memos ? "SEI_MEMO," : "'' as SEI_MEMO,";
    s += "SEI_NYUKIN_KESHIKOMI_IKBN,SEI_NYUKIN_YOTEI_YMD,CM_NAME,KM_NAME,SEI_PRINT_NOHINHSYO_YMD,"
         "SEI_PRINT_RYOSYUSYO_YMD, SEI_PRINT_UCHIWAKESYO_YMD,SEI_PRINT_MITSUMORISYO_YMD "
         " From SEIKYU,Master_Cust,MASTER_KOUJI where SEI_ID + 0 > 0";
    const QString from = SeikyuListMonth(c.fromYear, c.fromMonth);
    const QString to = SeikyuListMonth(c.toYear, c.toMonth);
    if (from.isEmpty()) {
        s += " and (SEI_SEIKYUYM = :QSEI_SEIKYUYM1)";
    } else {
        s += " and (SEI_SEIKYUYM >= :QSEI_SEIKYUYM1)";
        if (!to.isEmpty()) {
            s += " and (SEI_SEIKYUYM <= :QSEI_SEIKYUYM2)";
            st.params.push_back({"QSEI_SEIKYUYM2", to});
        }
    }
    st.params.push_back({"QSEI_SEIKYUYM1", from});
    if (part != SeikyuListPart::All) {
        s += part == SeikyuListPart::Month ? " and (SEI_SEIKYUYM = :QPART_YM)" : " and (SEI_SEIKYUYM > :QPART_YM)";
        st.params.push_back({"QPART_YM", month});
    }
    const QString shimebi = SeikyuListShimebi(c.shimebi);
    if (!shimebi.isEmpty()) {
        s += " and (SEI_SHIMEBI = :QSEI_SHIMEBI)";
        st.params.push_back({"QSEI_SHIMEBI", shimebi});
    }
    auto like = [&](bool on, const QString& text, const char* col, const char* param) {
        if (!on || text.isEmpty()) return;
        s += QStringLiteral(" and (%1 LIKE %2%3)").arg(QLatin1String(col), LikeParam(param), kLikeEscape).toStdString();
        st.likes.push_back({param, LikeContains(text)});
    };
    like(c.byCode, c.codeYM, "SEI_CODE_YM", "QSEI_CODE_YM");
    like(c.byCode, c.codeRenban, "SEI_CODE_RENBAN", "QSEI_CODE_RENBAN");
    like(c.byCode, c.codeEdaban, "SEI_CODE_EDABAN", "QSEI_CODE_EDABAN");
    like(c.byCustomer, c.customerName, "CM_NAME", "QCM_NAME");
    like(c.byJob, c.jobName, "KM_NAME", "QKM_NAME");
    like(c.byMemo, c.memo, "SEI_MEMO", "QSEI_MEMO");
    // A year and more: customers and jobs are matched by hashing them once
    // (the "+ 0" keeps the engine from looking each up by its key, which
    // costs more once the invoices outnumber them).
    bool longPeriod = part != SeikyuListPart::Month && !from.isEmpty();
    if (longPeriod && from.size() == 6 && to.size() == 6) {
        const int months = (to.left(4).toInt() - from.left(4).toInt()) * 12 + to.mid(4).toInt() - from.mid(4).toInt();
        longPeriod = months >= 12;
    }
    s += longPeriod ? " and (SEI_CMID + 0 = CM_ID + 0) and (SEI_KMID + 0 = KM_ID + 0)"
                    : " and (SEI_CMID = CM_ID) and (SEI_KMID = KM_ID)";
    s += " order by SEI_SEIKYUYM,SEI_SHIMEBI,CM_KANA,KM_KANA,SEI_CODE_YM,SEI_CODE_RENBAN,SEI_CODE_EDABAN";
    return st;
}

namespace {

// Column numbers of the statement.
enum : int {
    fId, fCodeYm, fRenban, fEdaban, fClose, fCmId, fKmId, fPtn, fYm, fShimebi, fAmount, fCloseYmd, fPrintYmd,
    fMemo, fKeshikomi, fYoteiYmd, fCmName, fKmName, fNohin, fRyosyu, fUchiwake, fMitsumori
};

}  // namespace

SeikyuListResult LoadSeikyuList(const SeikyuListConditions& c, const ListFirstRows& first) {
    SeikyuListResult res;
    auto readRows = [&](db::Query& q, const SeikyuListStatement& st) {
        q.setSQL(st.sql);
        for (const auto& [name, value] : st.params) q.param(name).setString(value);
        for (const auto& [name, value] : st.likes) SetLikeParam(q.param(name), value);
        q.open();
        for (; !q.eof(); q.next()) {
            QStringList r;
            r.reserve(kSeikyuListCols);
            const QString edaban = q.field(fEdaban).asQString();
            const QString ym = q.field(fYm).asQString();
            const QString shimebi = q.field(fShimebi).asQString();
            QString code = q.field(fCodeYm).asQString() + " " + q.field(fRenban).asQString();
            if (edaban != QLatin1String("00")) code += "-" + edaban;
            const int kmId = q.field(fKmId).asInt();
            QString amount;
            try {
                const Currency a = q.field(fAmount).asCurrency();
                amount = QString::fromStdString(a.toString());
                if (!res.overflow) res.total += a;
            } catch (const std::exception&) {
                res.overflow = true;
            }
            r << QString::number(q.field(fId).asInt()) << q.field(fClose).asQString()
              << q.field(fCmId).asQString() << QString::number(kmId) << q.field(fPtn).asQString()
              << q.field(fKeshikomi).asQString() << SafeDateToStr(q.field(fYoteiYmd).asDateTime())
              << QString()  // 7: tick
              << code << HeaderListMonthCell(ym) << HeaderListShimebiCell(shimebi)
              << q.field(fCmName).asQString()
              << (kmId == 0 ? QStringLiteral("*****") : q.field(fKmName).asQString()) << amount
              << HeaderListDateCell(q.field(fCloseYmd).asDateTime())
              << (c.memos ? HeaderListMemoCell(q.field(fMemo).asQString()) : QString())
              << HeaderListDateCell(q.field(fPrintYmd).asDateTime()) << HeaderListDateCell(q.field(fUchiwake).asDateTime())
              << HeaderListDateCell(q.field(fNohin).asDateTime()) << HeaderListDateCell(q.field(fRyosyu).asDateTime())
              << HeaderListDateCell(q.field(fMitsumori).asDateTime());
            res.rows.push_back(std::move(r));
        }
        q.close();
    };
    ReadInOwnTransaction([&](db::Query& q) {
        const QString from = SeikyuListMonth(c.fromYear, c.fromMonth);
        QString month;
        const QString to = SeikyuListMonth(c.toYear, c.toMonth);
        if (first && !from.isEmpty() && (to.isEmpty() || to > from)) {
            // The first billing month with invoices in the period (by its index).
            q.setSQL("select min(SEI_SEIKYUYM) from SEIKYU where SEI_SEIKYUYM >= :QFROM and SEI_ID + 0 > 0");
            q.param("QFROM").setString(from);
            q.open();
            if (!q.eof()) month = q.field(0).asQString();
            q.close();
        }
        if (month.isEmpty()) {
            readRows(q, SeikyuListSQL(c));
        } else {
            readRows(q, SeikyuListSQL(c, SeikyuListPart::Month, month));
            if (!res.rows.empty()) first(res.rows);
            readRows(q, SeikyuListSQL(c, SeikyuListPart::AfterMonth, month));
        }
        return 0;
    });
    // Only a sum that failed reads 桁オーバー: 99,999,999,999,999 is a total
    // like any other, and a failed sum stays failed whatever follows it.
    if (res.overflow) {
        res.footer = kSeikyuListNoTotal + QStringLiteral(" 桁オーバー");
    } else {
        res.footer = kSeikyuListNoTotal + "  " +
                     FormatNumStr(QString::fromStdString(res.total.toString()), 0) +
                     QStringLiteral(" 円");
    }
    return res;
}

QHash<int, QString> SeikyuListMemos(const std::vector<int>& ids) {
    return HeaderListMemos("select SEI_MEMO from SEIKYU where SEI_ID = :ID", ids);
}

bool DeleteOpenSeikyu(int seiId, QString& Msg) { return TableDelete_SEI(seiId, Msg); }

}  // namespace dovra
