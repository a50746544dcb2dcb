#include "summaries/SumCommon.h"

#include "core/VTFunc.h"

namespace dovra {

QList<int> SumCsvColumns(const QList<SumColumn>& cols) {
    QList<int> out;
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].csv) out << i;
    return out;
}

// ---- billing-month periods ------------------------------------------------

namespace {

QString fieldName(SumField f) {
    switch (f) {
    case SumField::FromYear: return QStringLiteral("開始年");
    case SumField::FromMonth: return QStringLiteral("開始月");
    case SumField::ToYear: return QStringLiteral("終了年");
    case SumField::ToMonth: return QStringLiteral("終了月");
    case SumField::FromDate: return QStringLiteral("開始日");
    case SumField::ToDate: return QStringLiteral("終了日");
    case SumField::None: break;
    }
    return {};
}

bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString normalized(const QString& text) { return ZenDigitToHan(text.trimmed()); }

// The reason a year text is refused, or nothing.
QString yearReason(const QString& year, SumField f) {
    if (year.isEmpty()) return fieldName(f) + QStringLiteral("を入力してください。");
    if (year.size() != 4 || !allDigits(year)) return fieldName(f) + QStringLiteral("は西暦4桁で入力してください。");
    return {};
}

QString monthReason(const QString& month, SumField f) {
    if (month.isEmpty()) return fieldName(f) + QStringLiteral("を入力してください。");
    const int m = allDigits(month) && month.size() <= 2 ? month.toInt() : 0;
    if (m < 1 || m > 12) return fieldName(f) + QStringLiteral("は1～12で入力してください。");
    return {};
}

SumMonthPeriod refused(SumField f, const QString& reason) {
    SumMonthPeriod p;
    p.field = f;
    p.reason = reason;
    return p;
}

}  // namespace

QString SumMonthValue(const QString& year, const QString& month) {
    return month.isEmpty() ? year : year + ZeroPad(month, 2);
}

namespace {
SumMonthPeriod checkMonthPeriod(const SumMonthTexts& t, bool openEnd) {
    const QString fy = normalized(t.fromYear), fm = normalized(t.fromMonth);
    const QString ty = normalized(t.toYear), tm = normalized(t.toMonth);
    if (QString r = yearReason(fy, SumField::FromYear); !r.isEmpty()) return refused(SumField::FromYear, r);
    if (QString r = monthReason(fm, SumField::FromMonth); !r.isEmpty()) return refused(SumField::FromMonth, r);
    SumMonthPeriod p;
    p.from = SumMonthValue(fy, fm);
    // An open end: the to-year empty, whatever the to-month box still says.
    if (openEnd && ty.isEmpty()) {
        p.ok = true;
        return p;
    }
    if (QString r = yearReason(ty, SumField::ToYear); !r.isEmpty()) return refused(SumField::ToYear, r);
    if (QString r = monthReason(tm, SumField::ToMonth); !r.isEmpty()) return refused(SumField::ToMonth, r);
    p.to = SumMonthValue(ty, tm);
    p.ok = true;
    return p;
}
}  // namespace

SumMonthPeriod SumCheckMonthPeriod(const SumMonthTexts& t, bool openEnd) {
    SumMonthPeriod p = checkMonthPeriod(t, openEnd);
    p.texts = t;
    return p;
}

SumMonthTexts SumDefaultMonthTexts(DateTime today, int monthsBack) {
    const QString from = QString::fromStdString(today.addMonths(-monthsBack).toDateString());
    const QString to = QString::fromStdString(today.toDateString());
    return {from.mid(0, 4), from.mid(5, 2), to.mid(0, 4), to.mid(5, 2)};
}

QStringList SumMonthList(const QString& from, const QString& to) {
    QStringList out;
    if (from.size() != 6 || to.size() != 6) return out;
    int y = from.left(4).toInt(), m = from.mid(4, 2).toInt();
    const int ty = to.left(4).toInt(), tm = to.mid(4, 2).toInt();
    while (y < ty || (y == ty && m <= tm)) {
        out << QStringLiteral("%1/%2").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    return out;
}

// ---- date periods ------------------------------------------------------------

DateTime SumPreviousYear(DateTime d) { return d.isEmpty() ? d : d.addMonths(-12); }

SumDatePeriod SumCheckDatePeriod(const QString& fromText, const QString& toText) {
    SumDatePeriod p;
    p.fromText = fromText;
    p.toText = toText;
    auto check = [&](const QString& text, SumField f, DateTime& out) {
        QString s = text;
        s.remove(QLatin1Char('_'));
        if (s.remove(QLatin1Char('/')).trimmed().isEmpty()) {
            p.reason = fieldName(f) + QStringLiteral("を入力してください。");
        } else {
            out = SafeStrToDate(text.trimmed(), DateTime());
            if (!out.isEmpty()) return true;
            p.reason = fieldName(f) + QStringLiteral("は正しい日付で入力してください。");
        }
        p.field = f;
        return false;
    };
    if (!check(fromText, SumField::FromDate, p.from) || !check(toText, SumField::ToDate, p.to)) return p;
    p.prevFrom = SumPreviousYear(p.from);
    p.prevTo = SumPreviousYear(p.to);
    p.ok = true;
    return p;
}

void SumDefaultDateTexts(DateTime today, QString& from, QString& to) {
    DateTime first, last;
    GetMonthRange(today, first, last);
    from = SafeDateToStr(first);
    to = SafeDateToStr(last);
}

// ---- texts of figures ----------------------------------------------------------

QString SumPercentText(const Percent& v) { return v.text(2); }

Percent SumPercent(Currency numerator, Currency denominator) { return Percent::Of(numerator, denominator); }

QString SumTotalLine(const QString& caption, Currency total) {
    return caption + QStringLiteral("  ") + FormatNumStr(QString::fromStdString(total.toString()), 9) +
           QStringLiteral(" 円");
}

// ---- charts ----------------------------------------------------------------------

QStringList SumChartModel::labels() const {
    QStringList out;
    for (const auto& p : points) out << p.label;
    return out;
}

QStringList SumChartModel::keys() const {
    QStringList out;
    for (const auto& p : points) out << p.key;
    return out;
}

int SumPieColor(int index) {
    // Soft, well separated colours (TColor, blue-green-red), cycled.
    static const int kPalette[] = {
        0xC08000,  // #0080C0 blue
        0x4080FF,  // #FF8040 orange
        0x40C040,  // #40C040 green
        0x8040C0,  // #C04080 magenta
        0x00C0FF,  // #FFC000 amber
        0xC0C000,  // #00C0C0 teal
        0x4040C0,  // #C04040 red
        0xC06080,  // #8060C0 violet
        0x80A000,  // #00A080 sea green
        0x808080,  // #808080 grey
    };
    constexpr int n = int(sizeof kPalette / sizeof kPalette[0]);
    return kPalette[((index % n) + n) % n];
}

}  // namespace dovra
