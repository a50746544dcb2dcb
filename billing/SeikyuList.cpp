#include "billing/SeikyuList.h"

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

SeikyuListStatement SeikyuListSQL(const SeikyuListConditions& c) {
    SeikyuListStatement st;
    std::string& s = st.sql;
    s = "Select SEI_ID,SEI_CODE_YM,SEI_CODE_RENBAN,SEI_CODE_EDABAN,SEI_CLOSE_IKBN,SEI_CMID,SEI_KMID,"
        "SEI_SEIKYU_PTN,SEI_SEIKYUYM,SEI_SHIMEBI,SEI_SEIKYU_KINGAKU,SEI_CLOSE_YMD,SEI_PRINT_YMD,SEI_MEMO,"
        "SEI_NYUKIN_KESHIKOMI_IKBN,SEI_NYUKIN_YOTEI_YMD,CM_NAME,KM_NAME,SEI_PRINT_NOHINHSYO_YMD,"
        "SEI_PRINT_RYOSYUSYO_YMD, SEI_PRINT_UCHIWAKESYO_YMD,SEI_PRINT_MITSUMORISYO_YMD "
        " From SEIKYU,Master_Cust,MASTER_KOUJI where SEI_ID > 0";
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
    const QString shimebi = SeikyuListShimebi(c.shimebi);
    if (!shimebi.isEmpty()) {
        s += " and (SEI_SHIMEBI = :QSEI_SHIMEBI)";
        st.params.push_back({"QSEI_SHIMEBI", shimebi});
    }
    auto like = [&](bool on, const QString& text, const char* cond, const char* param) {
        if (!on || text.isEmpty()) return;
        s += cond;
        st.params.push_back({param, "%" + text + "%"});
    };
    like(c.byCode, c.codeYM, " and (SEI_CODE_YM  Like :QSEI_CODE_YM)", "QSEI_CODE_YM");
    like(c.byCode, c.codeRenban, " and (SEI_CODE_RENBAN Like :QSEI_CODE_RENBAN)", "QSEI_CODE_RENBAN");
    like(c.byCode, c.codeEdaban, " and (SEI_CODE_EDABAN Like :QSEI_CODE_EDABAN)", "QSEI_CODE_EDABAN");
    like(c.byCustomer, c.customerName, " and (CM_NAME LIKE :QCM_NAME)", "QCM_NAME");
    like(c.byJob, c.jobName, " and (KM_NAME LIKE :QKM_NAME)", "QKM_NAME");
    like(c.byMemo, c.memo, " and (SEI_MEMO LIKE :QSEI_MEMO)", "QSEI_MEMO");
    s += " and (SEI_CMID = CM_ID) and (SEI_KMID = KM_ID)"
         " order by SEI_SEIKYUYM,SEI_SHIMEBI,CM_KANA,KM_KANA,SEI_CODE_YM,SEI_CODE_RENBAN,SEI_CODE_EDABAN";
    return st;
}

namespace {

QString DateCell(DateTime d) { return d.ticks() <= 0 ? QString() : SafeDateToStr(d); }

}  // namespace

SeikyuListResult LoadSeikyuList(const SeikyuListConditions& c) {
    const SeikyuListStatement st = SeikyuListSQL(c);
    SeikyuListResult res;
    ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL(st.sql);
        for (const auto& [name, value] : st.params) q.param(name).setString(value);
        q.open();
        while (!q.eof()) {
            QStringList r;
            r.reserve(kSeikyuListCols);
            const QString edaban = q.field("SEI_CODE_EDABAN").asQString();
            const QString ym = q.field("SEI_SEIKYUYM").asQString();
            const QString shimebi = q.field("SEI_SHIMEBI").asQString();
            QString memo = q.field("SEI_MEMO").asQString();
            memo.remove(QStringLiteral("\r\n"));
            QString code = q.field("SEI_CODE_YM").asQString() + " " + q.field("SEI_CODE_RENBAN").asQString();
            if (edaban != QLatin1String("00")) code += "-" + edaban;
            const int kmId = q.field("SEI_KMID").asInt();
            QString amount;
            try {
                const Currency a = q.field("SEI_SEIKYU_KINGAKU").asCurrency();
                amount = QString::fromStdString(a.toString());
                if (!res.overflow) res.total += a;
            } catch (const std::exception&) {
                res.overflow = true;
            }
            r << q.field("SEI_ID").asQString() << q.field("SEI_CLOSE_IKBN").asQString()
              << q.field("SEI_CMID").asQString() << QString::number(kmId) << q.field("SEI_SEIKYU_PTN").asQString()
              << q.field("SEI_NYUKIN_KESHIKOMI_IKBN").asQString()
              << SafeDateToStr(q.field("SEI_NYUKIN_YOTEI_YMD").asDateTime()) << QString()  // 7: tick
              << code << ym.left(4) + "/" + ym.mid(4, 2)
              << (shimebi == QLatin1String("99") ? QStringLiteral("末日") : shimebi + QStringLiteral("日"))
              << q.field("CM_NAME").asQString()
              << (kmId == 0 ? QStringLiteral("*****") : q.field("KM_NAME").asQString()) << amount
              << DateCell(q.field("SEI_CLOSE_YMD").asDateTime()) << memo
              << DateCell(q.field("SEI_PRINT_YMD").asDateTime())
              << DateCell(q.field("SEI_PRINT_UCHIWAKESYO_YMD").asDateTime())
              << DateCell(q.field("SEI_PRINT_NOHINHSYO_YMD").asDateTime())
              << DateCell(q.field("SEI_PRINT_RYOSYUSYO_YMD").asDateTime())
              << DateCell(q.field("SEI_PRINT_MITSUMORISYO_YMD").asDateTime());
            res.rows.push_back(std::move(r));
            q.next();
        }
        return 0;
    });
    // The old sentinel of a failed sum shows the same.
    if (res.total == Currency::fromInt(99999999999999)) res.overflow = true;
    if (res.overflow) {
        res.footer = QStringLiteral("請求金額合計：") + QStringLiteral(" 桁オーバー");
    } else {
        res.footer = QStringLiteral("請求金額合計：") + "  " +
                     FormatNumStr(QString::fromStdString(res.total.toString()), 0) +
                     QStringLiteral(" 円");
    }
    return res;
}

bool DeleteOpenSeikyu(int seiId, QString& Msg) { return TableDelete_SEI(seiId, Msg); }

}  // namespace dovra
