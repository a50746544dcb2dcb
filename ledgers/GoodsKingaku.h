// The goods form's amounts page ("売上情報") apart from its widgets: the
// range of months a goods item was sold or paid for, and the sales per
// billing month of a period with the total row. Lines are matched on the
// goods code (URIAGE.URI_GMCODE, MEISAI.MEI_GMCODE).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace dovra {

struct GoodsMonthRange {
    QString from, to;  // "YYYYMM"
};

// The default period of the page: the first and last billing month of the
// goods item's sales lines, widened by the months of its payment-detail
// lines; today's month (`todayYM`) at both ends when it has neither.
GoodsMonthRange GoodsKingakuRange(const QString& gmCode, const QString& todayYM);

// The period as the four boxes hold it (year texts and month texts "1".."12").
struct GoodsPeriod {
    QString fromYear, fromMonth, toYear, toMonth;
};

// The grid rows of a period: one row per month from the first to the last
// ("yyyy/mm", the sum of URI_KINGAKU of the month as plain currency text, "0"
// without lines), then the total row (" 合 計", the sum). Empty when the
// period is invalid (a year of 3 characters or fewer, a date that does not
// convert, both To boxes empty, from after to). A database error reaches the
// caller.
QList<QStringList> GoodsKingakuRows(const QString& gmCode, const GoodsPeriod& period);

// The default name of the page's CSV file.
QString GoodsKingakuCsvName(const QString& goodsName);

}  // namespace dovra
