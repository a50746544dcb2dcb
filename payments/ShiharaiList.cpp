#include "payments/ShiharaiList.h"

#include "core/HeaderList.h"
#include "core/UBRA_DataControl.h"
#include "core/X_CSV_DOWN.h"
#include "core/VTFunc.h"
#include "payments/dtShiharai.h"

namespace dovra {

SeikyuListStatement ShiharaiListSQL(const ShiharaiListConditions& c, SeikyuListPart part, const QString& month) {
    SeikyuListStatement st;
    std::string& s = st.sql;
    const bool group = c.groupId > 0;
    s = "Select SHR_ID,SHR_CODE_YM,SHR_CODE_RENBAN,SHR_CODE_EDABAN,SHR_CLOSE_IKBN,SHR_SMID,SHR_SHIHARAIYM,"
        "SHR_SHIMEBI,SHR_SHIHARAI_KINGAKU,SHR_CLOSE_YMD,SHR_PRINT_YMD,";
    s += c.memos ? "SHR_MEMO" : "'' as SHR_MEMO";
    s += ",SM_NAME,SM_KEITAI_IKBN";
    s += group ? " From SHIHARAI,MASTER_SUPPLIER,MASTER_SUPPLIER_GROUP" : " From SHIHARAI,MASTER_SUPPLIER";
    s += " where SHR_ID + 0 > 0";
    const QString ym = SeikyuListMonth(c.year, c.month);
    if (!ym.isEmpty()) {
        if (c.kigo == QStringLiteral("以降")) s += " and (SHR_SHIHARAIYM >= :QSHR_SHIHARAIYM)";
        else if (c.kigo == QStringLiteral("以前")) s += " and (SHR_SHIHARAIYM <= :QSHR_SHIHARAIYM)";
        else s += " and (SHR_SHIHARAIYM = :QSHR_SHIHARAIYM)";
        st.params.push_back({"QSHR_SHIHARAIYM", ym});
    }
    if (part != SeikyuListPart::All) {
        s += part == SeikyuListPart::Month ? " and (SHR_SHIHARAIYM = :QPART_YM)" : " and (SHR_SHIHARAIYM > :QPART_YM)";
        st.params.push_back({"QPART_YM", month});
    }
    const QString shimebi = SeikyuListShimebi(c.shimebi);
    if (!shimebi.isEmpty()) {
        s += " and (SHR_SHIMEBI = :QSHR_SHIMEBI)";
        st.params.push_back({"QSHR_SHIMEBI", shimebi});
    }
    auto like = [&](const QString& text, const char* cond, const char* param) {
        if (text.isEmpty()) return;
        s += QString::fromLatin1(cond).arg(LikeParam(param) + QLatin1String(kLikeEscape)).toStdString();
        st.likes.push_back({param, LikeContains(text)});
    };
    like(c.codeYM, " and (SHR_CODE_YM  Like %1)", "QSHR_CODE_YM");
    like(c.codeRenban, " and (SHR_CODE_RENBAN Like %1)", "QSHR_CODE_RENBAN");
    if (group) {
        s += " and SM_SMGID = :QSMGID";
        st.params.push_back({"QSMGID", QString::number(c.groupId)});
    }
    like(c.name, " and SM_NAME LIKE %1", "QWORD");
    like(c.memo, " and (SHR_MEMO LIKE %1)", "QSHR_MEMO");
    // More than one month: the workers are matched by hashing them once
    // (the "+ 0" keeps the engine from looking each up by its key).
    const bool oneMonth = part == SeikyuListPart::Month || (!ym.isEmpty() && c.kigo != QStringLiteral("以降") &&
                                                            c.kigo != QStringLiteral("以前"));
    s += oneMonth ? " and (SHR_SMID = SM_ID)" : " and (SHR_SMID + 0 = SM_ID + 0)";
    if (group) s += " and (SM_SMGID = SMG_ID)";
    s += " order by SHR_SHIHARAIYM,SM_KEITAI_IKBN,SM_KANA,SHR_SMID,SHR_CODE_YM,SHR_CODE_RENBAN,SHR_CODE_EDABAN";
    return st;
}

QString WorkerKindName(int keitai) {
    switch (keitai) {
    case 1: return QStringLiteral("社員");
    case 2: return QStringLiteral("専属作業員");
    case 3: return QStringLiteral("協力会社");
    case 4: return QStringLiteral("仕入先");
    default: return {};
    }
}

ShiharaiListResult LoadShiharaiList(const ShiharaiListConditions& c, const ListFirstRows& first) {
    ShiharaiListResult res;
    auto readRows = [&](db::Query& q, const SeikyuListStatement& st) {
        q.setSQL(st.sql);
        for (const auto& [name, value] : st.params) {
            if (name == "QSMGID") q.param(name).setInt(value.toInt());
            else q.param(name).setString(value);
        }
        for (const auto& [name, value] : st.likes) SetLikeParam(q.param(name), value);
        q.open();
        for (; !q.eof(); q.next()) {
            QStringList r;
            r.reserve(kShiharaiListCols);
            const QString ym = q.field(6).asQString();
            const QString shimebi = q.field(7).asQString();
            const Currency amount = q.field(8).asCurrency();
            res.total.add(amount);
            r << q.field(0).asQString() << q.field(4).asQString() << q.field(5).asQString() << QString()
              << ShiharaiListCode(q.field(1).asQString(), q.field(2).asQString(), q.field(3).asQString())
              << HeaderListMonthCell(ym) << HeaderListShimebiCell(shimebi)
              << q.field(12).asQString() << WorkerKindName(q.field(13).asInt())
              << QString::fromStdString(amount.toString()) << HeaderListDateCell(q.field(9).asDateTime())
              << HeaderListDateCell(q.field(10).asDateTime())
              << (c.memos ? HeaderListMemoCell(q.field(11).asQString()) : QString());
            res.rows.push_back(std::move(r));
        }
        q.close();
    };
    ReadInOwnTransaction([&](db::Query& q) {
        const QString ym = SeikyuListMonth(c.year, c.month);
        const bool later = c.kigo == QStringLiteral("以降"), earlier = c.kigo == QStringLiteral("以前");
        QString month;
        if (first && (ym.isEmpty() || later || earlier)) {
            // The first payment month with notices the month condition lets in.
            std::string sql = "select min(SHR_SHIHARAIYM) from SHIHARAI where SHR_ID + 0 > 0";
            if (!ym.isEmpty()) sql += later ? " and SHR_SHIHARAIYM >= :QYM" : " and SHR_SHIHARAIYM <= :QYM";
            q.setSQL(sql);
            if (!ym.isEmpty()) q.param("QYM").setString(ym);
            q.open();
            if (!q.eof()) month = q.field(0).asQString();
            q.close();
        }
        if (month.isEmpty()) {
            readRows(q, ShiharaiListSQL(c));
        } else {
            readRows(q, ShiharaiListSQL(c, SeikyuListPart::Month, month));
            if (!res.rows.empty()) first(res.rows);
            readRows(q, ShiharaiListSQL(c, SeikyuListPart::AfterMonth, month));
        }
        return 0;
    });
    res.footer =
        res.rows.empty() ? kShiharaiListNoTotal : res.total.totalLine(kShiharaiListNoTotal, QStringLiteral("  "));
    return res;
}

QHash<int, QString> ShiharaiListMemos(const std::vector<int>& ids) {
    return HeaderListMemos("select SHR_MEMO from SHIHARAI where SHR_ID = :ID", ids);
}

QString ShiharaiListCsvFileName(const QString& year, const QString& month) {
    return QStringLiteral("支払一覧_") + year + QStringLiteral("年") + month + QStringLiteral("月.csv");
}

QStringList ShiharaiListCaptions() {
    return {QStringLiteral("支払コード"), QStringLiteral("支払年月"), QStringLiteral("締日"),
            QStringLiteral("支払先"),     QStringLiteral("区分"),     QStringLiteral("支払金額"),
            QStringLiteral("締め処理日"), QStringLiteral("処理日"),   QStringLiteral("メモ")};
}

std::vector<QStringList> ShiharaiListCsvRows(const std::vector<QStringList>& rows) {
    std::vector<QStringList> out;
    out.push_back(ShiharaiListCaptions());
    for (const QStringList& r : rows) {
        QStringList o = r.mid(4, 9);
        if (!o[1].isEmpty()) o[1] = o[1].left(4) + QStringLiteral("年") + o[1].mid(5, 2) + QStringLiteral("月");
        o[5] = FormatNumStr(o[5], 0);
        out.push_back(o);
    }
    return out;
}

CsvResult WriteShiharaiListCsv(const QString& fileName, const std::vector<QStringList>& rows) {
    const std::vector<QStringList> out = ShiharaiListCsvRows(rows);
    QList<int> cols;
    for (int i = 0; i < 9; ++i) cols << i;
    return CSV_Write([&](int col, int row) { return out[row].value(col); }, static_cast<int>(out.size()), cols,
                     QLatin1Char(','), fileName);
}

}  // namespace dovra
