#include "summaries/SumGoods.h"

#include "core/UBRA_DataControl.h"
#include "core/UriageNenkei.h"
#include "core/X_CSV_DOWN.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace dovra {

namespace {

bool isSales(SumGoodsKind k) { return k == SumGoodsKind::Sales; }

// Currency::toString() as a QString ("-1234.5", trailing zeros of the
// fraction dropped), written straight into the string: the grid of the
// full office holds some 60,000 of them.
QString numText(Currency v) {
    const int64_t raw = v.raw();
    uint64_t mag = raw < 0 ? 0ULL - uint64_t(raw) : uint64_t(raw);
    uint64_t whole = mag / uint64_t(Currency::Scale);
    unsigned frac = unsigned(mag % uint64_t(Currency::Scale));
    char16_t buf[32];
    int at = 32;
    if (frac != 0) {
        int digits = 4;
        while (frac % 10 == 0) frac /= 10, --digits;
        for (int i = 0; i < digits; ++i, frac /= 10) buf[--at] = char16_t(u'0' + frac % 10);
        buf[--at] = u'.';
    }
    do {
        buf[--at] = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (raw < 0) buf[--at] = u'-';
    if (at == 31 && buf[31] == u'0') {
        static const QString zero = QStringLiteral("0");
        return zero;
    }
    return QString(reinterpret_cast<const QChar*>(buf + at), 32 - at);
}

// Truncated amount / quantity; a quantity of 0 counts as 1.
int64_t averageOf(Currency amount, Currency qty) {
    if (qty.isZero()) return amount.truncated();
    return amount.raw() / qty.raw();
}

// amount / previous × 100 with the previous amount taken as whole yen; a
// previous amount of 0 (lines that cancel out) counts as 1, so the ratio is
// the amount × 100. Rows without previous lines have no ratio at all
// (FinishRows).
Percent ratioOf(Currency amount, Currency prev) {
    const int64_t p = prev.truncated();
    return SumPercent(amount, Currency::fromInt(p == 0 ? 1 : p));
}

// The statement of both ranges in one pass: the lines of the range and of
// the range a year earlier, each line's share of each range apart (the two
// ranges of a long period overlap, so one pass reads fewer lines than two),
// summed by goods code as they come (`PassSums`). A customer, a job
// (sales) or a worker narrows through few invoices (notices): those drive
// the statement (an outer join keeps that order; the date condition drops
// the invoices without lines), and the date index is left aside ("+ 0") so
// each invoice's lines are reached through the primary key.
// `lineRanges` (sales without a customer or job only): the number of day
// ranges the lines are read for, :QL<i>A <= day < :QL<i>B, instead of both
// ranges (the rest of the period comes from the yearly totals).
std::string passSQL(SumGoodsKind k, const SumGoodsFilter& f, const SumKoujiKbn* kbn, int lineRanges = -1) {
    const bool partner = f.partnerId != 0;
    const bool job = !partner && f.kmId != 0;
    const bool category = !partner && !job && kbn;
    const bool sales = isSales(k);
    const std::string ymd = sales ? "U.URI_URIAGE_YMD" : "M.MEI_MEISAI_YMD";
    const std::string amount = sales ? "U.URI_KINGAKU" : "M.MEI_KINGAKU";
    const std::string qty = sales ? "U.URI_SURYO" : "M.MEI_SURYO";
    const bool driven = partner || (sales && job);
    const std::string ymdCond = driven ? ymd + " + 0" : ymd;
    std::string range = "(" + ymdCond + " >= :QYMD1 and " + ymdCond + " < :QYMD2 or " + ymdCond +
                        " >= :QPYMD1 and " + ymdCond + " < :QPYMD2)";
    if (lineRanges >= 0) {
        range.clear();
        for (int i = 0; i < lineRanges; ++i) {
            const std::string n = std::to_string(i);
            range += (i ? " or " : "(") + ymdCond + " >= :QL" + n + "A and " + ymdCond + " < :QL" + n + "B";
        }
        range += ")";
    }
    // One row per line: the range's amount and quantity, the previous
    // range's amount, and whether the line lies in each (see PassSums).
    // The previous range starts and ends earlier, so a line from the
    // range's start on is in the range, and one before the previous
    // range's end is in the previous range.
    const std::string inCur = ymd + " >= :QYMD1", inPrev = ymd + " < :QPYMD2";
    std::string s = "select " + std::string(sales ? "U.URI_GMCODE" : "M.MEI_GMCODE") + ", iif(" + inCur + ", " +
                    amount + ", 0), iif(" + inCur + ", " + qty + ", 0), iif(" + inPrev + ", " + amount +
                    ", 0), iif(" + inCur + ", 1, 0), iif(" + inPrev + ", 1, 0)";
    if (sales) {
        if (partner || job) {
            s += " from SEIKYU S left join URIAGE U on U.URI_SEIID = S.SEI_ID";
            s += partner ? " where S.SEI_CMID = :QCM_ID" : " where S.SEI_KMID = :QKM_ID";
            s += " and " + range;
        } else {
            s += " from URIAGE U";
            // The invoices of the category are gathered once and matched to
            // the lines of the ranges by a hash join ("+ 0" on both sides
            // keeps the engine from looking up every line's invoice and job
            // through their keys).
            if (category) {
                s += " join (select S.SEI_ID as QSEI_ID from SEIKYU S join MASTER_KOUJI K on K.KM_ID = S.SEI_KMID where 1 = 1";
                if (!kbn->kanmin.isEmpty()) s += " and K.KM_KANMIN_SKBN = :QKbn1";
                if (!kbn->juchu.isEmpty()) s += " and K.KM_JUCHU_SKBN = :QKbn2";
                s += ") SK on SK.QSEI_ID + 0 = U.URI_SEIID + 0";
            }
            s += " where " + range;
        }
    } else {
        if (partner) {
            s += " from SHIHARAI H left join MEISAI M on M.MEI_SHRID = H.SHR_ID where H.SHR_SMID = :QSM_ID";
            s += " and " + range;
        } else {
            s += " from MEISAI M";
            if (category) s += " join MASTER_KOUJI K on K.KM_ID = M.MEI_KMID";
            s += " where " + range;
            if (job) s += " and M.MEI_KMID = :QKM_ID";
        }
    }
    if (category && !sales && !kbn->kanmin.isEmpty()) s += " and K.KM_KANMIN_SKBN = :QKbn1";
    if (category && !sales && !kbn->juchu.isEmpty()) s += " and K.KM_JUCHU_SKBN = :QKbn2";
    return s;
}

// The rows of a pass summed by goods code as they come. Grouping them in the
// statement made the engine sort every row first, which cost it more than
// handing the rows over one by one: over three business years the 90,000
// rows of the totals took 280-350 ms grouped in the engine's own client,
// and 150-250 ms read and summed here. The sums are kept by the code as
// stored and by the rows without a code (NULL); the rows the sums go to
// (`AddPassSums`) tell codes apart as the database does (`CodeKey`).
class PassSums {
public:
    // A row (code, the range's amount and quantity, the previous range's
    // amount, the lines it counts in the range and in the previous range).
    void add(db::Query& q) {
        Sums* s = &nullCode_;
        if (!q.field(0).isNull()) s = &byCode_[q.field(0).asString()];
        s->amount += q.field(1).asCurrency();
        s->qty += q.field(2).asCurrency();
        s->prevAmount += q.field(3).asCurrency();
        s->cur += q.field(4).asInt64();
        s->prev += q.field(5).asInt64();
    }
    void addAll(db::Query& q) {
        q.open();
        for (; !q.eof(); q.next()) add(q);
        q.close();
    }
    struct Sums {
        Currency amount, qty, prevAmount;
        int64_t cur = 0, prev = 0;  // the lines in the range and in the previous range
    };
    // `f(code, sums)` for each code; the rows without a code come as an empty one.
    template <class F>
    void forEach(F&& f) const {
        f(QString(), nullCode_);
        for (const auto& [code, s] : byCode_) f(QString::fromStdString(code), s);
    }

private:
    std::unordered_map<std::string, Sums> byCode_;
    Sums nullCode_;
};

// A goods code as the database compares it: trailing blanks do not count.
QStringView CodeKey(QStringView code) {
    qsizetype n = code.size();
    while (n > 0 && code[n - 1] == u' ') --n;
    return code.first(n);
}

// The row of each goods code (as the database compares it): an open
// hash table over views of the codes, which must outlive it. Some 60,000
// look-ups a load on the full office, where a QHash of QString keys spent
// longer than reading the codes.
class CodeRows {
public:
    explicit CodeRows(qsizetype codes) {
        size_t n = 16;
        while (n < size_t(codes) * 2) n *= 2;
        slots_.assign(n, Slot{});
        mask_ = n - 1;
    }
    // The row of `code`, or -1.
    int find(QStringView code) const {
        const QStringView key = CodeKey(code);
        for (size_t i = hashOf(key) & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.row == kEmpty) return -1;
            if (s.key == key) return s.row;
        }
    }
    // `row` (-1: none) for `code` unless the code has one already (the first decides).
    void addFirst(QStringView code, int row) {
        const QStringView key = CodeKey(code);
        for (size_t i = hashOf(key) & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.row == kEmpty) {
                s = {key, row};
                return;
            }
            if (s.key == key) return;
        }
    }

private:
    static constexpr int kEmpty = -2;
    struct Slot {
        QStringView key;
        int row = kEmpty;
    };
    static size_t hashOf(QStringView key) {
        uint64_t h = 1469598103934665603ULL;  // FNV-1a over the UTF-16 units
        for (QChar c : key) h = (h ^ c.unicode()) * 1099511628211ULL;
        return size_t(h ^ (h >> 29));
    }
    std::vector<Slot> slots_;
    size_t mask_ = 0;
};

// The period split for the sales totals: the rows of whole calendar years
// and whole months, each with its weight in the range and in the previous
// range, and the day ranges left to read from the lines. A month counts
// (weights 1 or 0) when it lies whole in the ranges read and neither the
// range's start nor the previous range's end cuts it. A year whose months
// mostly share one pair of weights is read as its year row with that pair,
// and the few other months (at most kYearCorrections) as month rows that
// put their difference right (weights -1 to 1): a year holds about as many
// rows as two to six of its months, so a business year's cut years read
// fewer rows that way than month by month.
struct TotalsSplit {
    struct Span {
        int year, month;  // month 0: the whole year
        int cur, prev;    // the weights of its rows in the range and in the previous range
    };
    std::vector<Span> spans;
    std::vector<std::pair<DateTime, DateTime>> lineRanges;  // [from, to)
};

constexpr int kYearCorrections = 3;

TotalsSplit SplitForTotals(DateTime from, DateTime end, DateTime prevFrom, DateTime prevEnd) {
    TotalsSplit out;
    // The ranges read: one when the two touch or overlap, else two.
    std::vector<std::pair<DateTime, DateTime>> ranges;
    if (prevEnd < from) ranges = {{prevFrom, prevEnd}, {from, end}};
    else ranges = {{prevFrom, end}};
    auto inside = [](DateTime d, DateTime a, DateTime b) { return a < d && d < b; };
    // The weights of each month of each year read (none: not read from
    // the totals), and the day ranges of the months that are not whole.
    std::map<int, std::array<std::pair<int, int>, 12>> weights;
    for (const auto& [a, b] : ranges) {
        DateTime at = a;
        while (at < b) {
            const int y = at.year(), m = at.month();
            weights.try_emplace(y);  // every month without weights at first
            const DateTime ms = *DateTime::fromYMD(y, m, 1), me = ms.addMonths(1);
            if (at == ms && !(b < me) && !inside(from, ms, me) && !inside(prevEnd, ms, me)) {
                weights[y][size_t(m - 1)] = {from < me ? 1 : 0, ms < prevEnd ? 1 : 0};
                at = me;
                continue;
            }
            const DateTime stop = b < me ? b : me;
            if (!out.lineRanges.empty() && out.lineRanges.back().second == at) out.lineRanges.back().second = stop;
            else out.lineRanges.push_back({at, stop});
            at = stop;
        }
    }
    for (const auto& [y, w] : weights) {
        // The pair most months share (of those read), and how many do not share it.
        std::map<std::pair<int, int>, int> count;
        for (const auto& p : w)
            if (p != std::pair<int, int>{0, 0}) ++count[p];
        std::pair<int, int> major{0, 0};
        int most = 0;
        for (const auto& [p, n] : count)
            if (n > most) major = p, most = n;
        if (most == 0) continue;
        if (12 - most <= kYearCorrections) {
            out.spans.push_back({y, 0, major.first, major.second});
            for (int m = 1; m <= 12; ++m) {
                const auto& p = w[size_t(m - 1)];
                if (p != major) out.spans.push_back({y, m, p.first - major.first, p.second - major.second});
            }
        } else {
            for (int m = 1; m <= 12; ++m) {
                const auto& p = w[size_t(m - 1)];
                if (p != std::pair<int, int>{0, 0}) out.spans.push_back({y, m, p.first, p.second});
            }
        }
    }
    return out;
}

}  // namespace

// ---- categories and texts ----------------------------------------------------------

const QList<SumKoujiKbn>& SumKoujiKbnList() {
    static const QList<SumKoujiKbn> list = {
        {1, QStringLiteral("民間・自社受注"), QStringLiteral("民間"), QStringLiteral("自社受注"), false},
        {2, QStringLiteral("民間・他社受注"), QStringLiteral("民間"), QStringLiteral("他社受注"), false},
        {3, QStringLiteral("官庁・自社受注"), QStringLiteral("官庁"), QStringLiteral("自社受注"), false},
        {4, QStringLiteral("官庁・他社受注"), QStringLiteral("官庁"), QStringLiteral("他社受注"), false},
        {5, QStringLiteral("民間"), QStringLiteral("民間"), QString(), true},
        {6, QStringLiteral("官庁"), QStringLiteral("官庁"), QString(), true},
        {7, QStringLiteral("自社受注"), QString(), QStringLiteral("自社受注"), false},
        {8, QStringLiteral("他社受注"), QString(), QStringLiteral("他社受注"), false},
    };
    return list;
}

const SumKoujiKbn* SumKoujiKbnOf(int code) {
    for (const SumKoujiKbn& k : SumKoujiKbnList())
        if (k.code == code) return &k;
    return nullptr;
}

QStringList SumGoodsSearchItems(SumGoodsKind k) {
    return {isSales(k) ? QStringLiteral("請求先") : QStringLiteral("支払先"), QStringLiteral("工 事"),
            QStringLiteral("工事の区分")};
}

QList<SumColumn> SumGoodsColumns(SumGoodsKind k) {
    const bool s = isSales(k);
    return {
        {QStringLiteral("品名\r\nコード"), 60, SumAlign::Center},
        {QStringLiteral("グループ"), 250, SumAlign::Left},
        {QStringLiteral("品名"), 350, SumAlign::Left},
        {QStringLiteral("数量"), 100, SumAlign::Right, true},
        {s ? QStringLiteral("売上金額") : QStringLiteral("支払金額"), 110, SumAlign::Right, true},
        {QStringLiteral("平均単価"), 110, SumAlign::Right, true},
        {s ? QStringLiteral("売上金額\r\n（前年同期間）") : QStringLiteral("支払金額\r\n（前年同期間）"), 110,
         SumAlign::Right, true, true, true},
        {s ? QStringLiteral("売上比率\r\n（％）") : QStringLiteral("支払比率\r\n（％）"), 70, SumAlign::Center, false,
         true, true},
    };
}

QString SumGoodsCsvName(SumGoodsKind k, const QString& fromText, const QString& toText, const QString& searchName) {
    QString from = fromText.trimmed(), to = toText.trimmed();
    from.remove(QLatin1Char('/'));
    to.remove(QLatin1Char('/'));
    QString name = (isSales(k) ? QStringLiteral("売上金額集計_") : QStringLiteral("支払金額集計_")) + from +
                   QStringLiteral("～") + to;
    if (!searchName.isEmpty()) name += QLatin1Char('_') + CsvFileNamePart(searchName);
    return name + QStringLiteral(".csv");
}

QString SumGoodsTitle(SumGoodsKind k) {
    return isSales(k) ? QStringLiteral(">>  売 上 金 額 集 計 <<") : QStringLiteral(">>  支 払 金 額 集 計 <<");
}
QString SumGoodsDateCaption(SumGoodsKind k) { return isSales(k) ? QStringLiteral("売上日") : QStringLiteral("作業日"); }
QString SumGoodsFormula(SumGoodsKind k) {
    return isSales(k) ? QStringLiteral("◆平均単価　＝　売上金額　/　数量    　◆売上比率（％） ＝ 売上金額 / "
                                       "売上金額（前年同期間）")
                      : QStringLiteral("◆平均単価　＝　支払金額　/　数量    　◆支払比率（％） ＝ 支払金額 / "
                                       "支払金額（前年同期間）");
}
QString SumGoodsGroupHint(SumGoodsKind k) {
    return isSales(k) ? QStringLiteral("品名グループ単位に集計します。") : QStringLiteral("支払先グループ単位に集計します。");
}

// ---- rows ---------------------------------------------------------------------------------

QStringList SumGoodsRow::cells() const {
    QStringList c(kSumGoodsColCount);
    switch (kind) {
    case Kind::Item:
        if (groupMode) {
            c[kSumGoodsColCode] = kSumGoodsDash;
            c[kSumGoodsColGroup] = group;
            c[kSumGoodsColName] = kSumGoodsDash;
        } else {
            c[kSumGoodsColCode] = code == kSumGoodsNoGoods ? kSumGoodsDash : code;
            c[kSumGoodsColGroup] = group;
            c[kSumGoodsColName] = name;
        }
        break;
    case Kind::Unregistered:
        c[kSumGoodsColCode] = kSumGoodsDash;
        c[kSumGoodsColGroup] = group;
        c[kSumGoodsColName] = groupMode ? kSumGoodsDash : kSumGoodsUnregistered;
        break;
    case Kind::Total:
        c[kSumGoodsColCode] = groupMode ? kSumGoodsDash : QString();
        c[kSumGoodsColGroup] = groupMode ? kSumGoodsTotal : QString();
        c[kSumGoodsColName] = groupMode ? kSumGoodsDash : kSumGoodsTotal;
        break;
    }
    c[kSumGoodsColQty] = numText(qty);
    c[kSumGoodsColAmount] = numText(amount);
    c[kSumGoodsColAverage] = QString::number(average);
    c[kSumGoodsColPrev] = numText(prevAmount);
    c[kSumGoodsColRatio] = ratio ? SumPercentText(*ratio) : QStringLiteral("-");
    return c;
}

QList<QStringList> SumGoodsCells(const QList<SumGoodsRow>& rows) {
    QList<QStringList> out;
    out.reserve(rows.size());
    for (const SumGoodsRow& r : rows) out << r.cells();
    return out;
}

QList<QStringList> SumGoodsResult::gridRows() const {
    if (noData) {
        QStringList r(kSumGoodsColCount);
        r[kSumGoodsColName] = kSumNoData;
        return {r};
    }
    return SumGoodsCells(rows);
}

namespace {

// A goods item of the ledger as the rows list it.
struct SumGoodsItem {
    QString code, name, group;
    int groupId = 0;
    bool groupKnown = false;
};

// A group of the ledger: its name and where it sorts.
struct SumGoodsGroup {
    QString name;
    bool sortNull = true;
    int sort = 0;
};

// Goods-mode rows for `goods` in their order, the group's name on the first
// row of each group, and `rowOfCode` told the row of each code (the first
// goods item of a code takes its lines). Returns whether the last item is
// one of no known group.
bool AppendItemRows(QList<SumGoodsRow>& rows, const QList<SumGoodsItem>& goods, CodeRows& rowOfCode) {
    const QString* lastGroup = nullptr;
    for (const SumGoodsItem& g : goods) {
        SumGoodsRow& r = rows.emplace_back();
        r.code = g.code;
        r.name = g.name;
        r.groupId = g.groupId;
        // Goods of one group share its name's text: compared by that first.
        const bool sameGroup = lastGroup && (lastGroup->constData() == g.group.constData()
                                                 ? lastGroup->size() == g.group.size()
                                                 : *lastGroup == g.group);
        if (!sameGroup) r.group = g.group;
        lastGroup = &g.group;
        rowOfCode.addFirst(g.code, int(rows.size()) - 1);
    }
    return lastGroup && *lastGroup == kSumGoodsUnregistered;
}

// Adds each code's sums to the row of its code (`rowOfCode`): those of the
// range to the amount and quantity, those of the previous range to the
// previous amount, each only when the code has lines there. The sums of a
// code without a row go to `other`, or nowhere without one; every code's go
// to `total` too when there is one. Returns whether any went to `other`.
bool AddPassSums(QList<SumGoodsRow>& rows, const CodeRows& rowOfCode, const PassSums& sums, SumGoodsRow* other,
                 SumGoodsRow* total) {
    bool toOther = false;
    sums.forEach([&](const QString& code, const PassSums::Sums& s) {
        if (s.cur == 0 && s.prev == 0) return;
        const int at = rowOfCode.find(code);
        if (at < 0 && other) toOther = true;
        for (SumGoodsRow* r : {at >= 0 ? &rows[at] : other, total}) {
            if (!r) continue;
            if (s.cur != 0) {
                r->amount += s.amount;
                r->qty += s.qty;
            }
            if (s.prev != 0) {
                r->prevAmount += s.prevAmount;
                r->hasPrev = true;
            }
        }
    });
    return toOther;
}

// The average of every row and the ratio of those with lines in the
// previous range (0.00 when nothing was sold this time); rows without keep "-".
void FinishRows(QList<SumGoodsRow>& rows) {
    for (SumGoodsRow& r : rows) {
        r.average = averageOf(r.amount, r.qty);
        if (r.hasPrev) r.ratio = ratioOf(r.amount, r.prevAmount);
    }
}

// The first `count` goods items in the list's order with their sums read
// from their lines alone, for a screen to show while the rest is read: the
// goods of the first groups by their order (through the goods' group index),
// the lines of their codes in the two ranges (through the lines' code
// index). Goods of no known group come after every known group's, so the
// rows stop before them, as they do before a goods item without a code.
QList<SumGoodsRow> FirstItemRows(db::Query& q, SumGoodsKind kind, const SumGoodsFilter& filter,
                                 const SumKoujiKbn* kbn, const QHash<int, SumGoodsGroup>& groups, int count,
                                 DateTime from, DateTime end, DateTime prevFrom, DateTime prevEnd) {
    // The groups by their order: NULL first, then by value; the goods of
    // the groups that sort alike by ID.
    std::map<std::pair<int, int>, std::vector<int>> levels;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        levels[{it->sortNull ? 0 : 1, it->sortNull ? 0 : it->sort}].push_back(it.key());
    QList<SumGoodsItem> goods;
    for (const auto& [key, ids] : levels) {
        if (goods.size() >= count) break;
        std::string in;
        for (int id : ids) in += (in.empty() ? "" : ", ") + std::to_string(id);
        q.setSQL("select first " + std::to_string(count - goods.size()) +
                 " GM_CODE, GM_NAME, GM_GMGID, GM_ID from MASTER_GOODS where GM_GMGID in (" + in + ") order by GM_ID");
        q.open();
        for (; !q.eof(); q.next()) {
            SumGoodsItem g;
            g.code = q.field(0).asQString();
            g.name = q.field(1).asQString();
            g.groupId = q.field(2).asInt();
            g.groupKnown = true;
            g.group = groups.value(g.groupId).name;
            goods << g;
        }
        q.close();
    }
    // A goods item without a code takes the lines without one too (NULL),
    // which a list of codes cannot name: the rows stop before it.
    for (qsizetype i = 0; i < goods.size(); ++i)
        if (CodeKey(goods[i].code).isEmpty()) {
            goods.resize(i);
            break;
        }
    QList<SumGoodsRow> rows;
    if (goods.isEmpty()) return rows;
    CodeRows rowOfCode(goods.size());
    AppendItemRows(rows, goods, rowOfCode);
    // Their lines: the whole load's pass over the lines, narrowed to the codes.
    std::string sql = passSQL(kind, filter, kbn);
    sql += std::string(" and ") + (isSales(kind) ? "U.URI_GMCODE" : "M.MEI_GMCODE") + " in (";
    for (int i = 0; i < goods.size(); ++i) sql += (i ? ", :QC" : ":QC") + std::to_string(i);
    q.setSQL(sql + ")");
    for (int i = 0; i < goods.size(); ++i) q.param("QC" + std::to_string(i)).setString(goods[i].code);
    q.param("QYMD1").setDateTime(from);
    q.param("QYMD2").setDateTime(end);
    q.param("QPYMD1").setDateTime(prevFrom);
    q.param("QPYMD2").setDateTime(prevEnd);
    if (q.hasParam("QKbn1")) q.param("QKbn1").setString(kbn->kanmin);
    if (q.hasParam("QKbn2")) q.param("QKbn2").setString(kbn->juchu);
    PassSums sums;
    sums.addAll(q);
    AddPassSums(rows, rowOfCode, sums, nullptr, nullptr);
    FinishRows(rows);
    return rows;
}

}  // namespace

// ---- load ------------------------------------------------------------------------------------

SumGoodsResult SumGoodsLoad(SumGoodsKind kind, const QString& fromText, const QString& toText, bool byGroup,
                            const SumGoodsFilter& filter, int firstCount, const SumGoodsFirstRows& first) {
    SumGoodsResult res;
    res.groupMode = byGroup;
    res.period = SumCheckDatePeriod(fromText, toText);
    if (!res.period.ok) return res;
    res.statusText = SumGoodsFormula(kind);

    using Goods = SumGoodsItem;
    QList<Goods> goods;
    QList<std::pair<int, QString>> groups;  // group mode: (GMG_ID, GMG_NAME) of the groups above 0
    PassSums sums;
    const SumKoujiKbn* kbn = filter.partnerId == 0 && filter.kmId == 0 ? SumKoujiKbnOf(filter.koujiKbn) : nullptr;

    // Years that gathered many changes since they were last put together
    // are put together first (each in a short transaction of its own).
    if (isSales(kind) && filter.partnerId == 0 && filter.kmId == 0)
        UriageNenkeiMergeChanged(res.period.prevFrom.year(), res.period.to.year());
    ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL("select first 1 GM_ID from MASTER_GOODS where GM_ID > 0");
        q.open();
        bool any = !q.eof();
        q.close();
        if (!any) {
            q.setSQL(isSales(kind) ? "select first 1 URI_ID from URIAGE" : "select first 1 MEI_ID from MEISAI");
            q.open();
            any = !q.eof();
            q.close();
        }
        if (!any) {
            res.noData = true;
            return 0;
        }
        // The goods in the order of their groups (goods without a known
        // group last), then by ID: the few groups are read beside and the
        // goods put in order here (the engine sorted all goods rows, names
        // and all, taking several times as long as reading them).
        QHash<int, SumGoodsGroup> groupRows;
        q.setSQL("select GMG_ID, GMG_NAME, GMG_SORT from MASTER_GOODS_GROUP");
        q.open();
        for (; !q.eof(); q.next())
            groupRows.insert(q.field(0).asInt(), {q.field(1).asQString(), q.field(2).isNull(), q.field(2).asInt()});
        q.close();
        if (first && !byGroup && filter.partnerId == 0 && filter.kmId == 0 && firstCount > 0) {
            const QList<SumGoodsRow> rows =
                FirstItemRows(q, kind, filter, kbn, groupRows, firstCount, res.period.from.datePart(),
                              res.period.to.datePart().addDays(1), res.period.prevFrom.datePart(),
                              res.period.prevTo.datePart().addDays(1));
            if (!rows.isEmpty()) first(rows);
        }
        struct KeyedSumGoods {
            int unknown, sortNull, sort, id;
            Goods g;
        };
        std::vector<KeyedSumGoods> keyed;
        q.setSQL("select GM_CODE, GM_NAME, GM_GMGID, GM_ID from MASTER_GOODS");
        q.open();
        for (; !q.eof(); q.next()) {
            Goods g;
            g.code = q.field(0).asQString();
            g.name = q.field(1).asQString();
            const bool noGroupId = q.field(2).isNull();
            g.groupId = noGroupId ? 0 : q.field(2).asInt();
            const auto it = noGroupId ? groupRows.cend() : groupRows.constFind(g.groupId);
            g.groupKnown = it != groupRows.cend();
            g.group = g.groupKnown ? it->name : kSumGoodsUnregistered;
            // NULLs sort first in the engine's ascending order.
            keyed.push_back({g.groupKnown ? 0 : 1, g.groupKnown && !it->sortNull ? 1 : 0,
                             g.groupKnown ? it->sort : 0, q.field(3).asInt(), std::move(g)});
        }
        q.close();
        std::sort(keyed.begin(), keyed.end(), [](const KeyedSumGoods& a, const KeyedSumGoods& b) {
            return std::tie(a.unknown, a.sortNull, a.sort, a.id) < std::tie(b.unknown, b.sortNull, b.sort, b.id);
        });
        goods.reserve(qsizetype(keyed.size()));
        for (KeyedSumGoods& k : keyed) goods << std::move(k.g);
        if (byGroup) {
            q.setSQL("select GMG_ID, GMG_NAME from MASTER_GOODS_GROUP where GMG_ID > 0 order by GMG_SORT, GMG_ID");
            q.open();
            for (; !q.eof(); q.next()) groups.push_back({q.field(0).asInt(), q.field(1).asQString()});
            q.close();
        }
        const DateTime from = res.period.from.datePart(), end = res.period.to.datePart().addDays(1);
        const DateTime prevFrom = res.period.prevFrom.datePart(), prevEnd = res.period.prevTo.datePart().addDays(1);
        // Sales of every customer and job: whole years and months from the totals.
        TotalsSplit split;
        if (isSales(kind) && filter.partnerId == 0 && filter.kmId == 0 && UriageNenkeiReady(q)) {
            split = SplitForTotals(from, end, prevFrom, prevEnd);
            if (!split.spans.empty()) {
                // The spans as a small table joined to the totals (each span
                // read through the year/month index), every row summed with
                // its span's weights. The counts: lines of the code still
                // there (a count of 0: every line of it gone again, or a
                // year's lines all in months taken off again).
                std::string spans;
                for (const TotalsSplit::Span& sp : split.spans)
                    spans += (spans.empty() ? "select " : " union all select ") + std::to_string(sp.year) + " as N, " +
                             std::to_string(sp.month) + " as M, " + std::to_string(sp.cur) + " as WC, " +
                             std::to_string(sp.prev) + " as WP from RDB$DATABASE";
                std::string sql = "select U.UNK_GMCODE, U.UNK_KINGAKU * W.WC, U.UNK_SURYO * W.WC,"
                                  " U.UNK_KINGAKU * W.WP, U.UNK_KENSU * W.WC, U.UNK_KENSU * W.WP"
                                  " from (" + spans + ") W join URIAGE_NENKEI U on U.UNK_NEN = W.N and U.UNK_TSUKI = W.M";
                if (kbn && !kbn->kanmin.isEmpty()) sql += " and U.UNK_KANMIN_SKBN = :QKbn1";
                if (kbn && !kbn->juchu.isEmpty()) sql += " and U.UNK_JUCHU_SKBN = :QKbn2";
                q.setSQL(sql);
                if (q.hasParam("QKbn1")) q.param("QKbn1").setString(kbn->kanmin);
                if (q.hasParam("QKbn2")) q.param("QKbn2").setString(kbn->juchu);
                sums.addAll(q);
            }
            if (split.lineRanges.empty()) return 0;
            q.setSQL(passSQL(kind, filter, kbn, int(split.lineRanges.size())));
            for (size_t i = 0; i < split.lineRanges.size(); ++i) {
                q.param("QL" + std::to_string(i) + "A").setDateTime(split.lineRanges[i].first);
                q.param("QL" + std::to_string(i) + "B").setDateTime(split.lineRanges[i].second);
            }
        } else {
            q.setSQL(passSQL(kind, filter, kbn));
            q.param("QYMD2").setDateTime(end);
            q.param("QPYMD1").setDateTime(prevFrom);
        }
        q.param("QYMD1").setDateTime(from);
        q.param("QPYMD2").setDateTime(prevEnd);
        if (q.hasParam("QCM_ID")) q.param("QCM_ID").setInt(filter.partnerId);
        if (q.hasParam("QSM_ID")) q.param("QSM_ID").setInt(filter.partnerId);
        if (q.hasParam("QKM_ID")) q.param("QKM_ID").setInt(filter.kmId);
        if (q.hasParam("QKbn1")) q.param("QKbn1").setString(kbn->kanmin);
        if (q.hasParam("QKbn2")) q.param("QKbn2").setString(kbn->juchu);
        sums.addAll(q);
        return 0;
    });
    if (res.noData) return res;

    // The rows, and where each goods code's lines go (a code as the
    // database compares it: the engine groups "A01" and "A01 " as one code
    // and names the group by either).
    const QList<Goods>& allGoods = goods;  // the codes' views point into it
    CodeRows rowOfCode(allGoods.size());
    res.rows.reserve(byGroup ? groups.size() + 3 : goods.size() + 2);
    SumGoodsRow unregistered;
    unregistered.kind = SumGoodsRow::Kind::Unregistered;
    unregistered.groupMode = byGroup;
    unregistered.group = kSumGoodsUnregistered;
    if (byGroup) {
        QHash<int, int> rowOfGroup;
        for (const auto& [id, name] : groups) {
            SumGoodsRow r;
            r.groupMode = true;
            r.groupId = id;
            r.group = name;
            rowOfGroup.insert(id, int(res.rows.size()));
            res.rows << r;
        }
        SumGoodsRow none;
        none.groupMode = true;
        none.groupId = 0;
        none.group = kSumGoodsNoGroup;
        rowOfGroup.insert(0, int(res.rows.size()));
        res.rows << none;
        for (const Goods& g : allGoods) rowOfCode.addFirst(g.code, rowOfGroup.value(g.groupId, -1));
    } else if (AppendItemRows(res.rows, allGoods, rowOfCode)) {
        unregistered.group.clear();
    }

    SumGoodsRow total;
    total.kind = SumGoodsRow::Kind::Total;
    total.groupMode = byGroup;
    if (AddPassSums(res.rows, rowOfCode, sums, &unregistered, &total)) res.rows << unregistered;
    // The total row's ratio like any other row's: it has previous lines
    // when the previous range has any.
    res.rows << total;
    FinishRows(res.rows);
    return res;
}

}  // namespace dovra
