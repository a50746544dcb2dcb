#include "core/VTFunc.h"

#include "core/MECSUtils.h"
#include "core/UBRA_DataControl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QThread>
#include <QTimer>

#include <pcre2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace dovra {

namespace {

// Optional blanks, optional sign, decimal digits, optional blanks.
bool parseInt64(const QString& text, int64_t& out) {
    QString s = text.trimmed();
    if (s.isEmpty()) return false;
    int i = 0;
    bool neg = false;
    if (s[0] == u'-' || s[0] == u'+') {
        neg = s[0] == u'-';
        i = 1;
    }
    if (i >= s.size()) return false;
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c - u'0');
        if (v > uint64_t(std::numeric_limits<int64_t>::max()) + (neg ? 1 : 0)) return false;
    }
    out = neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
    return true;
}

// "-1234567" -> "-1,234,567"
QString groupThousands(const QString& digits) {
    QString sign;
    QString d = digits;
    if (d.startsWith(u'-')) {
        sign = QStringLiteral("-");
        d.remove(0, 1);
    }
    QString out;
    out.reserve(d.size() + d.size() / 3 + 1);
    const int n = static_cast<int>(d.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += u',';
        out += d[i];
    }
    return sign + out;
}

// Currency with separators and exactly `decimals` decimals.
QString formatCurr(Currency v, int decimals) {
    QString fixed = QString::fromStdString(v.toFixed(std::min(decimals, 4)));
    if (decimals > 4) fixed += QString(decimals - 4, u'0');
    const auto dot = fixed.indexOf(u'.');
    if (dot < 0) return groupThousands(fixed);
    return groupThousands(fixed.left(dot)) + fixed.mid(dot);
}

QString rightAlign(const QString& s, int width) {
    return s.size() >= width ? s : QString(width - s.size(), u' ') + s;
}

}  // namespace

// ---- conversions ------------------------------------------------------------

int SafeStrToInt(const QString& text, int def) {
    int64_t v;
    if (!parseInt64(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return def;
    return static_cast<int>(v);
}

double SafeStrToFloat(const QString& text, double def) {
    bool ok = false;
    double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : def;
}

Currency SafeStrToCurr(const QString& text, Currency def) {
    if (text.trimmed().isEmpty()) return def;
    auto c = Currency::parse(text.toStdString());
    return c ? *c : def;
}

std::optional<DateTime> MaskedDateOrNone(const QString& text) {
    QString typed = text;
    typed.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    if (typed.trimmed().isEmpty()) return DateTime();
    const DateTime d = SafeStrToDate(text.trimmed(), DateTime());
    if (d.ticks() <= 0) return std::nullopt;
    return d;
}

Currency GridFigureToCurr(const QString& text, Currency def) {
    return SafeStrToCurr(QString(text).remove(QLatin1Char(',')), def);
}

QString SafeCurrToStr(const QString& fallback, Currency value) {
    if (value.isZero()) return fallback;
    return QString::fromStdString(value.toString());
}

int ExpandTwoDigitYear(int yy, int currentYear) {
    constexpr int kWindow = 50;
    int y = yy + (currentYear - kWindow) / 100 * 100;
    if (y < currentYear - kWindow) y += 100;
    return y;
}

namespace {

// The text with a year of one or two digits written out in full.
std::string WithFullYear(const QString& s) {
    qsizetype sep = 0;
    while (sep < s.size() && s[sep].isDigit() && s[sep].unicode() < 0x80) ++sep;
    if ((sep == 1 || sep == 2) && sep < s.size() && (s[sep] == u'/' || s[sep] == u'-')) {
        const int year = ExpandTwoDigitYear(s.left(sep).toInt(), DateTime::today().year());
        return (QString::number(year) + s.mid(sep)).toStdString();
    }
    return s.toStdString();
}

// A parsed date, or `def` where it fails or falls on or before day 0
// (1899-12-30), which the program shows as no date.
DateTime ParsedOr(const QString& s, DateTime def) {
    auto d = DateTime::parse(WithFullYear(s));
    if (!d || d->serialDay() <= 0) return def;
    return *d;
}

}  // namespace

DateTime SafeStrToDate(const QString& text, DateTime def) {
    const QString s = text.trimmed();
    if (s.isEmpty() || s.contains(u' ') || s.contains(u':')) return def;
    return ParsedOr(s, def);
}

DateTime SafeStrToDateTime(const QString& text, DateTime def) {
    const QString s = text.trimmed();
    if (s.isEmpty()) return def;
    return ParsedOr(s, def);
}

QString SafeDateToStr(DateTime d) {
    if (d.isEmpty()) return {};
    return QString::fromStdString(d.toDateString());
}

QString SafeDateTimeToStr(DateTime d) {
    if (d.isEmpty()) return {};
    if (d.datePart() == d) return QString::fromStdString(d.toDateString());
    return QString::fromStdString(d.toDateTimeString());
}

QString NormalizeIntStr(const QString& text) {
    int64_t v;
    if (!parseInt64(text, v)) return text;
    return QString::number(v);
}

// ---- formatting ---------------------------------------------------------------

QString FormatIntComma(int64_t value) { return groupThousands(QString::number(value)); }

QString FormatCurrWidth(const QString& text, int width, int decimals) {
    if (decimals < 0 || decimals > 18) return text;
    return rightAlign(formatCurr(SafeStrToCurr(text, Currency()), decimals), width);
}

QString FormatNumStr(const QString& text, int width) {
    // A whole number of up to 15 digits (the amounts the lists hold and
    // paint again and again): its digits grouped, without the general parse.
    if (const qsizetype n = text.size(); n > 0) {
        const bool neg = text[0] == u'-';
        const qsizetype digits = n - (neg ? 1 : 0);
        if (digits > 0 && digits <= 15) {
            long long v = 0;
            qsizetype i = neg ? 1 : 0;
            for (; i < n; ++i) {
                const char16_t c = text[i].unicode();
                if (c < u'0' || c > u'9') break;
                v = v * 10 + (c - u'0');
            }
            if (i == n) return groupThousands(QString::number(neg ? -v : v));
        }
    }
    QString result;
    const auto dot = text.indexOf(u'.');
    if (dot >= 0) {
        // Separators typed in the whole part ("2,500.75") are read, not
        // taken for a part that does not read.
        const QString intPart = text.left(dot).remove(u',');
        const QString frac = text.mid(dot + 1, 10);
        const Currency v = SafeStrToCurr(intPart, Currency());
        QString head = formatCurr(Currency::fromInt(v.truncated()), 0);
        if (v.truncated() == 0 && intPart.trimmed().startsWith(u'-')) head = QStringLiteral("-") + head;
        result = rightAlign(head, width) + u'.' + frac;
    } else {
        auto c = Currency::parse(text.toStdString());
        if (!c || text.trimmed().isEmpty()) return text;
        result = rightAlign(formatCurr(*c, 0), width);
    }
    return TrimLeftZen(result);
}

QString ZeroPad(const QString& text, int digits) {
    if (digits < 1 || digits > 9) return text;
    int64_t v;
    if (!parseInt64(text, v)) return text;
    const bool neg = v < 0;
    QString d = neg ? QString::number(v).mid(1) : QString::number(v);
    if (d.size() < digits) d = QString(digits - d.size(), u'0') + d;
    return neg ? QStringLiteral("-") + d : d;
}

QString LimitDecimals4(const QString& text) {
    const auto dot = text.indexOf(u'.');
    if (dot < 0 || text.size() - dot - 1 <= 4) return text;
    // No thousands separators: the text goes back into a cell that is read
    // as a number (the amount, the save) and drawn with its separators; a
    // rounding that carries to 1,000 or more must stay readable.
    return rightAlign(QString::fromStdString(SafeStrToCurr(text, Currency()).toFixed(4)), 9);
}

// ---- rounding -----------------------------------------------------------------

Currency RoundYen(int mode, Currency value) {
    constexpr int64_t Half = Currency::Scale / 2;
    int64_t r = value.raw();
    if (r == 0) return Currency();
    switch (mode) {
    case 1:
        if (r >= 0) r = r <= std::numeric_limits<int64_t>::max() - Half ? r + Half : r;
        else r = r >= std::numeric_limits<int64_t>::min() + Half ? r - Half : r;
        break;
    case 2:
        if (r > 0 && r % Currency::Scale != 0 && r <= std::numeric_limits<int64_t>::max() - Currency::Scale)
            r += Currency::Scale;
        break;
    default:  // 3 and unknown codes: the fraction is dropped
        break;
    }
    return Currency::fromRaw(r / Currency::Scale * Currency::Scale);
}

// ---- calendar -----------------------------------------------------------------

namespace {
struct EraEntry {
    const char16_t* name;
    int y, m, d;            // first day of the era
    bool firstYearGannen;   // first year written "元"
};
// Eras in order; each lasts until the day before the next one starts.
constexpr std::array<EraEntry, 3> kEras{{
    {u"昭和", 1926, 12, 25, false},
    {u"平成", 1989, 1, 8, true},
    {u"令和", 2019, 5, 1, true},
}};
constexpr int kLastEraYear = 3000;  // the last era runs to 3000/12/31

const char16_t* const kJaWeekday[7] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
const char* const kEnWeekday[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
}  // namespace

void WarekiGet(DateTime date, QString& era, QString& eraYear, QString& month, QString& day, QString& text,
               QString& weekday) {
    era.clear(); eraYear.clear(); month.clear(); day.clear(); text.clear(); weekday.clear();
    if (date.ticks() == 0) return;
    int y, m, d;
    date.decode(y, m, d);
    month = QStringLiteral("%1").arg(m, 2, 10, QChar(u'0'));
    day = QStringLiteral("%1").arg(d, 2, 10, QChar(u'0'));
    const int64_t serial = date.serialDay();
    if (serial <= DateTime::daysFromCivil(kLastEraYear, 12, 31)) {
        for (auto it = kEras.rbegin(); it != kEras.rend(); ++it) {
            if (serial >= DateTime::daysFromCivil(it->y, it->m, it->d)) {
                era = QString::fromUtf16(it->name);
                const int n = y - it->y + 1;
                eraYear = (n == 1 && it->firstYearGannen) ? QStringLiteral("元") : QString::number(n);
                break;
            }
        }
    }
    text = era + eraYear + QStringLiteral("年") + QString::number(m) + QStringLiteral("月") + QString::number(d) +
           QStringLiteral("日");
    weekday = QString::fromUtf16(kJaWeekday[date.dayOfWeek() - 1]) + QStringLiteral("曜日");
}

QString DayOfWeekName(int mode, DateTime date) {
    const int i = date.dayOfWeek() - 1;
    if (mode == 1) return QString::fromLatin1(kEnWeekday[i]);
    return QString::fromUtf16(kJaWeekday[i]);
}

int MonthDays(DateTime date) {
    int y, m, d;
    date.decode(y, m, d);
    if (m == 2) return DateTime::isLeapYear(y) ? 29 : 28;
    return (m == 4 || m == 6 || m == 9 || m == 11) ? 30 : 31;
}

int DayCount(DateTime to, DateTime from) {
    return static_cast<int>((to.ticks() - from.ticks()) / DateTime::TicksPerDay) + 1;
}

void GetMonthRange(DateTime date, DateTime& first, DateTime& last) {
    int y, m, d;
    date.decode(y, m, d);
    auto f = DateTime::fromYMD(y, m, 1);
    first = f ? *f : DateTime();
    auto next = m == 12 ? DateTime::fromYMD(y + 1, 1, 1) : DateTime::fromYMD(y, m + 1, 1);
    last = next ? next->addDays(-1) : DateTime();
}

// ---- kana and width -------------------------------------------------------------

namespace {
const char16_t kZenDigits[10] = {u'０', u'１', u'２', u'３', u'４', u'５', u'６', u'７', u'８', u'９'};
const char16_t kHanDigits[10] = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9'};

// Full-width characters with a half-width form other than the plain
// U+FF01..U+FF5E block.
const QHash<char16_t, QString>& halfWidthTable() {
    static const QHash<char16_t, QString> table = [] {
        QHash<char16_t, QString> t;
        // Katakana without voicing and their half-width forms, in parallel.
        const QString full = QStringLiteral("ァアィイゥウェエォオカキクケコサシスセソタチッツテトナニヌネノハヒフヘホマミムメモャヤュユョヨラリルレロワヲンー・。「」、゛゜");
        const QString half = QStringLiteral("ｧｱｨｲｩｳｪｴｫｵｶｷｸｹｺｻｼｽｾｿﾀﾁｯﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓｬﾔｭﾕｮﾖﾗﾘﾙﾚﾛﾜｦﾝｰ･｡｢｣､ﾞﾟ");
        Q_ASSERT(full.size() == half.size());
        for (int i = 0; i < full.size(); ++i) t.insert(full[i].unicode(), QString(half[i]));
        // Voiced and semi-voiced: the base letter plus the sound mark.
        for (QChar base : QStringLiteral("カキクケコサシスセソタチツテトハヒフヘホ"))
            t.insert(base.unicode() + 1, t.value(base.unicode()) + u'ﾞ');
        for (QChar base : QStringLiteral("ハヒフヘホ"))
            t.insert(base.unicode() + 2, t.value(base.unicode()) + u'ﾟ');
        t.insert(u'ヴ', QStringLiteral("ｳﾞ"));
        t.insert(u'\u3000', QStringLiteral(" "));
        t.insert(u'\u2018', QStringLiteral("'"));
        t.insert(u'\u2019', QStringLiteral("'"));
        t.insert(u'\u201C', QStringLiteral("\""));
        t.insert(u'\u201D', QStringLiteral("\""));
        t.insert(u'\uFFE0', QString(QChar(0x00A2)));
        t.insert(u'\uFFE1', QString(QChar(0x00A3)));
        t.insert(u'\uFFE2', QString(QChar(0x00AC)));
        t.insert(u'\uFFE3', QString(QChar(0x00AF)));
        t.insert(u'\uFFE4', QString(QChar(0x00A6)));
        t.insert(u'\uFFE5', QString(QChar(0x00A5)));
        t.insert(u'\uFFE6', QString(QChar(0x20A9)));
        return t;
    }();
    return table;
}
}  // namespace

QString ZenDigitToHan(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        for (int i = 0; i < 10; ++i)
            if (c.unicode() == kZenDigits[i]) c = QChar(kHanDigits[i]);
    return out;
}

QString HiraToKata(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3093) c = QChar(c.unicode() + 0x60);
    return out;
}

QString ToHalfWidth(const QString& text) {
    constexpr int MaxLen = 1023;
    const auto& table = halfWidthTable();
    QString out;
    out.reserve(std::min<qsizetype>(text.size() * 2, MaxLen));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        QString piece;
        if (c >= 0xFF01 && c <= 0xFF5E) piece = QChar(c - 0xFEE0);
        else if (auto it = table.constFind(c); it != table.cend()) piece = *it;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            piece = text.mid(i, 2);
            ++i;
        } else piece = QChar(c);
        if (out.size() + piece.size() > MaxLen) break;
        out += piece;
    }
    return out;
}

void SplitByWidth(const QString& text, int width, QStringList& parts, int count) {
    parts.clear();
    for (int i = 0; i < count; ++i) parts << QString();
    if (width <= 0) return;
    QString rest = text;
    for (int i = 0; i < count && !rest.isEmpty(); ++i) {
        if (rest.size() <= width) {
            parts[i] = rest;
            return;
        }
        int take = width;
        if (rest[width - 1].isHighSurrogate() && width > 1) take = width - 1;
        parts[i] = rest.left(take);
        rest = rest.mid(take);
    }
}

void SplitToList(const QString& text, const QString& delim, QStringList& list) {
    list.clear();
    if (delim.isEmpty()) {
        if (!text.isEmpty()) list << text;
        return;
    }
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype at = text.indexOf(delim, pos);
        if (at < 0) {
            list << text.mid(pos);
            return;
        }
        list << text.mid(pos, at - pos);
        pos = at + delim.size();
    }
}

void SplitAtDigit(const QString& text, QString& head, QString& tail) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if ((c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９')) {
            head = text.left(i);
            tail = text.mid(i);
            return;
        }
    }
    head = text;
    tail.clear();
}

QString TrimLeftZen(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\u3000')) ++i;
    return text.mid(i);
}

QString RemoveAll(const QString& text, const QString& sub) {
    if (sub.isEmpty()) return text;
    QString out = text;
    out.remove(sub);
    return out;
}

// ---- checks and utilities --------------------------------------------------------

namespace {
struct MailPattern {
    pcre2_code* code = nullptr;
    MailPattern() {
        static const char kPattern[] =
            R"(^([a-zA-Z0-9_\.\-])+\@(([a-zA-Z0-9\-])+\.)+([a-zA-Z0-9]{2,4})+$)";
        int err = 0;
        PCRE2_SIZE off = 0;
        // DOLLAR_ENDONLY: "$" must not accept a trailing line break, which
        // would otherwise carry into mail headers.
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern), PCRE2_ZERO_TERMINATED,
                             PCRE2_UTF | PCRE2_DOLLAR_ENDONLY, &err, &off, nullptr);
    }
    ~MailPattern() { pcre2_code_free(code); }
};
}  // namespace

bool CheckMailAddress(const QString& text, bool allowEmpty) {
    if (text.isEmpty()) return allowEmpty;
    static const MailPattern pattern;
    if (!pattern.code) return false;
    const QByteArray utf8 = text.toUtf8();
    pcre2_match_data* md = pcre2_match_data_create_from_pattern(pattern.code, nullptr);
    if (!md) return false;
    const int rc = pcre2_match(pattern.code, reinterpret_cast<PCRE2_SPTR>(utf8.constData()),
                               static_cast<PCRE2_SIZE>(utf8.size()), 0, 0, md, nullptr);
    bool ok = false;
    if (rc > 0) {
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
        ok = ov[1] > ov[0];  // an empty match does not count
    }
    pcre2_match_data_free(md);
    return ok;
}

bool XorBytes(const QByteArray& src, QByteArray& dst, int len, const QString& key) {
    len = std::max(0, std::min<int>(len, static_cast<int>(src.size())));
    if (dst.size() < len) dst.resize(len);
    if (key.isEmpty()) {  // nothing to scramble with: copy
        for (int j = 0; j < len; ++j) dst[j] = src[j];
        return true;
    }
    const int k = static_cast<int>(key.size());
    for (int j = 0; j < len; ++j)
        dst[j] = static_cast<char>(static_cast<unsigned char>(src[j]) ^ (key[j % k].unicode() & 0xFF));
    return true;
}

int WaitMs(int ms) {
    QElapsedTimer t;
    t.start();
    if (!QCoreApplication::instance() || !QThread::currentThread()->eventDispatcher()) {
        while (t.elapsed() < ms) QThread::msleep(std::max<qint64>(1, ms - t.elapsed()));
        return static_cast<int>(t.elapsed());
    }
    // The loop sleeps until an event comes or the wait is over (the timer
    // wakes it then), rather than looking for events every millisecond.
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.setSingleShot(true);
    while (t.elapsed() < ms) {
        wake.start(static_cast<int>(ms - t.elapsed()));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return static_cast<int>(t.elapsed());
}

// ---- full-width check and zoom ----------------------------------------------------

int FontCharsetOf(const QString& fontName) {
    // The screens name Japanese fonts only; a Japanese font reports Shift-JIS.
    static const char* const kJapanese[] = {"meiryo", "ms gothic", "ms mincho", "ms pgothic", "ms pmincho",
                                            "ms ui gothic", "yu gothic", "yu mincho", "ipa", "noto sans cjk",
                                            "noto serif cjk", "takao", "vl gothic"};
    const QString n = fontName.trimmed().toLower();
    if (n.isEmpty()) return 0;
    for (QChar c : n)
        if (c.unicode() > 0x7F) return 128;  // "ＭＳ Ｐゴシック", "メイリオ", ...
    for (const char* j : kJapanese)
        if (n.startsWith(QLatin1String(j))) return 128;
    return 0;
}

bool HasWideChar(const QString& text, const QString& fontName) {
    const bool ambiguousWide = MECSUtils::IsFarEastCharset(FontCharsetOf(fontName));
    for (char32_t cp : MECSUtils::ToUCS4Array(text)) {
        if (cp == 0) break;
        const int cls = MECSUtils::EastAsianWidthOf(cp);
        if (cls == MECSUtils::EawF || cls == MECSUtils::EawW || (cls == MECSUtils::EawA && ambiguousWide))
            return true;
    }
    return false;
}

int ZoomValue(int n) { return static_cast<int>(int64_t(n) * ZoomRate / 100); }

int UnzoomValue(int n) {
    if (ZoomRate == 0) return n;
    return static_cast<int>(int64_t(n) * 100 / ZoomRate);
}

}  // namespace dovra
