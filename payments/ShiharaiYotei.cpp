#include "payments/ShiharaiYotei.h"

#include "core/ListDef.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_CSV_DOWN.h"

namespace dovra {

QStringList ShiharaiYoteiCaptions() {
    return {QStringLiteral("（振込予定日）支払先"), QStringLiteral("1日～5日"),   QStringLiteral("6日～10日"),
            QStringLiteral("11日～15日"),          QStringLiteral("16日～20日"), QStringLiteral("21日～25日"),
            QStringLiteral("26日～末日")};
}

int YoteiBand(int day) {
    if (day >= 1 && day <= 5) return 1;
    if (day >= 6 && day <= 10) return 2;
    if (day >= 11 && day <= 15) return 3;
    if (day >= 16 && day <= 20) return 4;
    if (day >= 21 && day <= 25) return 5;
    return 6;
}

ShiharaiYoteiResult LoadShiharaiYotei(const QString& year, const QString& month, const QString& nameFilter) {
    ShiharaiYoteiResult res;
    res.footer = kShiharaiYoteiNoTotal;
    const DateTime from = SafeStrToDate(year + "/" + ZeroPad(month.trimmed(), 2) + "/01", DateTime());
    DateTime to;
    if (from.ticks() > 0)
        to = SafeStrToDate(year + "/" + ZeroPad(month.trimmed(), 2) + "/" + ZeroPad(QString::number(MonthDays(from)), 2),
                           DateTime());
    TListSum band[7];
    if (from.ticks() > 0 && to.ticks() > 0) {
        ReadInOwnTransaction([&](db::Query& q) {
            std::string sql =
                "Select SHR_SHIHARAI_YOTEI_YMD,SM_KANA,SM_NAME,SHR_SMID,sum(SHR_SHIHARAI_KINGAKU) as S From "
                "SHIHARAI,Master_Supplier where SHR_SHIHARAI_YOTEI_YMD >= :QFrom and   SHR_SHIHARAI_YOTEI_YMD <= :QTo";
            if (!nameFilter.isEmpty())
                sql += " and (SM_NAME LIKE " + LikeParam("QSM_NAME").toStdString() + kLikeEscape + ")";
            sql += " and (SHR_SMID = SM_ID) group by SHR_SHIHARAI_YOTEI_YMD,SM_KANA,SM_NAME,SHR_SMID"
                   " order by SHR_SHIHARAI_YOTEI_YMD,SM_KANA,SM_NAME,SHR_SMID";
            q.setSQL(sql);
            q.param("QFrom").setDateTime(from);
            q.param("QTo").setDateTime(to);
            if (!nameFilter.isEmpty()) SetLikeParam(q.param("QSM_NAME"), LikeContains(nameFilter));
            q.open();
            while (!q.eof()) {
                const QString d = SafeDateToStr(q.field(0).asDateTime());
                const Currency amount = q.field("S").asCurrency();
                QStringList r{QStringLiteral("(") + d.mid(5, 5) + QStringLiteral(") ") + q.field(2).asQString()};
                for (int i = 1; i <= 6; ++i) r << QStringLiteral("0");
                const int b = YoteiBand(d.mid(8, 2).toInt());
                r[b] = QString::fromStdString(amount.toString());
                band[b].add(amount);
                res.total.add(amount);
                res.rows.push_back(r);
                q.next();
            }
            return 0;
        });
    }
    if (res.rows.empty()) {
        res.rows.push_back({QStringLiteral("データはありません")});
        return res;
    }
    res.hasData = true;
    QStringList totalRow{QStringLiteral("　　計")};
    for (int i = 1; i <= 6; ++i) totalRow << band[i].text();
    res.rows.push_back(totalRow);
    res.footer = res.total.totalLine(QStringLiteral("振込予定額合計："), QStringLiteral(" "));
    return res;
}

QString ShiharaiYoteiCsvFileName(const QString& year, const QString& month) {
    return QStringLiteral("振込予定一覧_") + year + QStringLiteral("年") + month + QStringLiteral("月.csv");
}

CsvResult WriteShiharaiYoteiCsv(const QString& fileName, const std::vector<QStringList>& rows) {
    std::vector<QStringList> out;
    out.push_back(ShiharaiYoteiCaptions());
    out.insert(out.end(), rows.begin(), rows.end());
    QList<int> cols;
    for (int i = 0; i < kYoteiCols; ++i) cols << i;
    return CSV_Write([&](int col, int row) { return out[row].value(col); }, static_cast<int>(out.size()), cols,
                     QLatin1Char(','), fileName);
}

}  // namespace dovra
