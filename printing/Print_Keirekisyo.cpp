#include "printing/Print_Keirekisyo.h"

#include "core/VTFunc.h"
#include "platform/print/LineBreak.h"
#include "printing/PrevSub.h"
#include "printing/X_plAlignment.h"

#include <cmath>

namespace dovra {

namespace {

const QString kMinchoKeirekisyo = QStringLiteral("ＭＳ 明朝");
const QString kHeadingRow = QStringLiteral("(主な未成工事)");

// Point sizes of the form as font heights in 0.1 mm (1 pt = 0.3528 mm).
int Pt(int pt) { return int(std::lround(pt * 3.528)); }

// Column edges (x, 0.1 mm) of the work lines.
enum : int {
    X0 = 100,      // 注文者
    X1 = 430,      // 元請又は下請の別
    X2 = 530,      // ＪＶの別
    X3 = 610,      // 工事名
    X4 = 1110,     // 工事現場のある都道府県及び市区町村名
    X5 = 1390,     // 配置技術者 氏名
    X6 = 1620,     // 主任技術者
    X7 = 1710,     // 監理技術者
    X8 = 1800,     // 請負代金の額
    X9 = 2060,     // うち、ＰＣ・法面処理・鋼橋上部
    X10 = 2300,    // 着工年月
    X11 = 2585,    // 完成又は完成予定年月
    XR = 2870
};
constexpr int kHeadTop = 370, kHeadMid = 440, kHeadBottom = 560;
constexpr int kLineH = 90;
constexpr int kSubTop = kHeadBottom + kKeirekiLinesPerPage * kLineH;  // 小計
constexpr int kSumH = 120;                                            // 小計 and 合計, two sub-rows each
constexpr int kBottom = kSubTop + 2 * kSumH;

QString Clean(QString t) { return t.replace(QLatin1Char('['), QStringLiteral("［")); }

QString Thousands(qint64 v) { return FormatIntComma(v); }

qint64 AmountOf(const QString& t) {
    QString s = t;
    s.remove(QLatin1Char(','));
    return SafeStrToInt(s.trimmed(), 0);
}

class StatementPage {
public:
    explicit StatementPage(PrintCanvas& prev) : prev_(prev) {}

    // One line, shrinking from `start` down to `minimum` until the text fits
    // between x1 and x2; drawn left, centred or right, vertically centred in
    // the band y1..y2.
    void FitWidth(int x1, int x2, int y1, int y2, const QString& text, int start, int minimum,
                  Qt::Alignment align = Qt::AlignLeft) {
        const QString t = Clean(text);
        if (t.isEmpty()) return;
        int h = start;
        prev_.setFont(kMinchoKeirekisyo, h);
        while (h > minimum && prev_.textWidth(t) > x2 - x1) prev_.setFont(kMinchoKeirekisyo, --h);
        const int y = y1 + (y2 - y1 - h) / 2;
        int x = x1;
        if (align & Qt::AlignHCenter) x = AlignCenterX(prev_, t, x1, x2);
        else if (align & Qt::AlignRight) x = AlignRightX(prev_, t, x1, x2);
        prev_.textOut(x, y, t);
    }

    // Wrapped in the box (line feeds kept), shrinking from `start` down to
    // `minimum` until every line fits in the box's height.
    void FitHeight(int x1, int x2, int y1, int y2, const QString& text, int start, int minimum) {
        QString t = Clean(text);
        t.replace(QLatin1Char(' '), QChar(0x00A0));
        if (t.isEmpty()) return;
        int h = start;
        QStringList lines;
        for (;;) {
            prev_.setFont(kMinchoKeirekisyo, h);
            lines.clear();
            for (const QString& para : t.split(QLatin1Char('\n')))
                lines += BreakLines(para, x2 - x1, [this](const QString& s) { return prev_.textWidth(s); });
            if (h <= minimum || int(lines.size()) * h <= y2 - y1) break;
            --h;
        }
        int y = y1 + std::max(0, (y2 - y1 - int(lines.size()) * h) / 2);
        for (const QString& l : lines) {
            if (y + h > y2 + h / 2) break;
            prev_.textOut(x1, y, l);
            y += h;
        }
    }

    void Ellipse(int cx, int cy, int rx, int ry) {
        constexpr int n = 48;
        int px = cx + rx, py = cy;
        for (int i = 1; i <= n; ++i) {
            const double a = 2 * M_PI * i / n;
            const int x = cx + int(std::lround(rx * std::cos(a))), y = cy + int(std::lround(ry * std::sin(a)));
            prev_.line(px, py, x, y);
            px = x;
            py = y;
        }
    }

    void Form(const QString& kenchiku, const QString& zei, const QString& uchi) {
        prev_.setBrushClear(true);
        prev_.setFont(kMinchoKeirekisyo, Pt(9));
        prev_.textOut(X0, 90, QStringLiteral("様式第二号（第二条、第十九条の八関係）"));
        prev_.setFont(kMinchoKeirekisyo, Pt(18));
        const QString title = QStringLiteral("工　事　経　歴　書");
        prev_.textOut(AlignCenterX(prev_, title, X0, XR), 150, title);

        // The kind of construction work and the tax mode.
        prev_.setPenWidth(3);
        prev_.rectangle(X0, 260, 1100, 340);
        prev_.setFont(kMinchoKeirekisyo, Pt(10));
        prev_.textOut(X0 + 15, 282, QStringLiteral("（建設工事の種類）"));
        prev_.textOut(1100 - 15 - prev_.textWidth(QStringLiteral("工事")), 282, QStringLiteral("工事"));
        FitWidth(X0 + 15 + prev_.textWidth(QStringLiteral("（建設工事の種類）")) + 20, 1100 - 100, 260, 340, kenchiku,
                 Pt(10), Pt(3), Qt::AlignHCenter);
        prev_.setFont(kMinchoKeirekisyo, Pt(10));
        const QString tax = QStringLiteral("（税込・税抜）");
        const int taxX = XR - prev_.textWidth(tax);
        prev_.textOut(taxX, 282, tax);
        const int cw = prev_.textWidth(QStringLiteral("税込"));
        const int inX = taxX + prev_.textWidth(QStringLiteral("（")), outX = inX + cw + prev_.textWidth(QStringLiteral("・"));
        prev_.setPenWidth(2);
        if (zei == QStringLiteral("税込")) Ellipse(inX + cw / 2, 282 + Pt(10) / 2, cw / 2 + 18, Pt(10) / 2 + 10);
        if (zei == QStringLiteral("税抜")) Ellipse(outX + cw / 2, 282 + Pt(10) / 2, cw / 2 + 18, Pt(10) / 2 + 10);

        // Table frame.
        prev_.setPenWidth(4);
        prev_.rectangle(X0, kHeadTop, XR, kBottom);
        prev_.line(X0, kHeadBottom, XR, kHeadBottom);
        prev_.line(X0, kSubTop, XR, kSubTop);
        prev_.line(X0, kSubTop + kSumH, XR, kSubTop + kSumH);
        prev_.setPenWidth(1);
        for (int i = 1; i < kKeirekiLinesPerPage; ++i) prev_.line(X0, kHeadBottom + i * kLineH, XR, kHeadBottom + i * kLineH);
        for (int x : {X1, X2, X3, X4, X5, X8, X10}) prev_.line(x, kHeadTop, x, kSubTop);
        for (int x : {X6, X7, X9, X11}) prev_.line(x, kHeadMid, x, kSubTop);
        prev_.line(X5, kHeadMid, X8, kHeadMid);
        prev_.line(X10, kHeadMid, XR, kHeadMid);
        // 小計 and 合計: label | count | 請負代金 | うち, with the 元請工事 sub-row.
        for (int top : {kSubTop, kSubTop + kSumH}) {
            prev_.line(X3, top + kSumH / 2, X10, top + kSumH / 2);
            for (int x : {X3, X4, X8, X9, X10}) prev_.line(x, top, x, top + kSumH);
        }

        // Column heads.
        prev_.setFont(kMinchoKeirekisyo, Pt(9));
        const int h9 = Pt(9);
        auto head = [&](int x1, int x2, int y1, int y2, const QString& t) { FitHeight(x1 + 6, x2 - 6, y1 + 4, y2 - 4, t, h9, Pt(5)); };
        auto headC = [&](int x1, int x2, int y1, int y2, const QString& t) {
            prev_.setFont(kMinchoKeirekisyo, h9);
            QStringList lines = t.split(QLatin1Char('\n'));
            int y = y1 + (y2 - y1 - int(lines.size()) * h9) / 2;
            for (const QString& l : lines) {
                int hh = h9;
                prev_.setFont(kMinchoKeirekisyo, hh);
                while (hh > Pt(5) && prev_.textWidth(l) > x2 - x1 - 8) prev_.setFont(kMinchoKeirekisyo, --hh);
                prev_.textOut(AlignCenterX(prev_, l, x1, x2), y, l);
                y += h9;
            }
        };
        headC(X0, X1, kHeadTop, kHeadBottom, QStringLiteral("注文者"));
        headC(X1, X2, kHeadTop, kHeadBottom, QStringLiteral("元請\n又は\n下請\nの別"));
        headC(X2, X3, kHeadTop, kHeadBottom, QStringLiteral("ＪＶ\nの別"));
        headC(X3, X4, kHeadTop, kHeadBottom, QStringLiteral("工事名"));
        headC(X4, X5, kHeadTop, kHeadBottom, QStringLiteral("工事現場のある\n都道府県及び\n市区町村名"));
        headC(X5, X8, kHeadTop, kHeadMid, QStringLiteral("配置技術者"));
        headC(X5, X6, kHeadMid, kHeadBottom, QStringLiteral("氏名"));
        headC(X6, X7, kHeadMid, kHeadBottom, QStringLiteral("主任\n技術者"));
        headC(X7, X8, kHeadMid, kHeadBottom, QStringLiteral("監理\n技術者"));
        headC(X8, X10, kHeadTop, kHeadMid, QStringLiteral("請負代金の額"));
        headC(X8, X9, kHeadMid, kHeadBottom, QStringLiteral(" "));
        headC(X9, X10, kHeadMid, kHeadBottom, QStringLiteral("うち、\nＰＣ　法面処理\n鋼橋上部"));
        headC(X10, XR, kHeadTop, kHeadMid, QStringLiteral("工期"));
        headC(X10, X11, kHeadMid, kHeadBottom, QStringLiteral("着工年月"));
        headC(X11, XR, kHeadMid, kHeadBottom, QStringLiteral("完成又は\n完成予定年月"));
        (void)head;
        // The うち category chosen is ringed.
        prev_.setFont(kMinchoKeirekisyo, h9);
        const int ly = kHeadMid + (kHeadBottom - kHeadMid - 3 * h9) / 2;
        struct Cat { QString key, text; int line; int offset; };
        const QString l2 = QStringLiteral("ＰＣ　法面処理");
        const int l2x = AlignCenterX(prev_, l2, X9, X10);
        const QString l3 = QStringLiteral("鋼橋上部");
        const int l3x = AlignCenterX(prev_, l3, X9, X10);
        prev_.setPenWidth(2);
        if (uchi == QStringLiteral("PC")) {
            const int w = prev_.textWidth(QStringLiteral("ＰＣ"));
            Ellipse(l2x + w / 2, ly + h9 + h9 / 2, w / 2 + 10, h9 / 2 + 5);
        } else if (uchi == QStringLiteral("法面処理")) {
            const int x = l2x + prev_.textWidth(QStringLiteral("ＰＣ　"));
            const int w = prev_.textWidth(QStringLiteral("法面処理"));
            Ellipse(x + w / 2, ly + h9 + h9 / 2, w / 2 + 10, h9 / 2 + 5);
        } else if (uchi == QStringLiteral("鋼橋上部")) {
            const int w = prev_.textWidth(l3);
            Ellipse(l3x + w / 2, ly + 2 * h9 + h9 / 2, w / 2 + 10, h9 / 2 + 5);
        }
        prev_.setPenWidth(1);

        // Units, fixed texts of the lines and of the sums.
        prev_.setFont(kMinchoKeirekisyo, Pt(7));
        for (int i = 0; i < kKeirekiLinesPerPage; ++i) {
            const int top = kHeadBottom + i * kLineH;
            prev_.textOut(X9 - 6 - prev_.textWidth(QStringLiteral("千円")), top + 4, QStringLiteral("千円"));
            prev_.textOut(X10 - 6 - prev_.textWidth(QStringLiteral("千円")), top + 4, QStringLiteral("千円"));
            for (int x : {X10, X11}) {
                const int base = top + kLineH - Pt(7) - 10;
                prev_.textOut(x + 150, base, QStringLiteral("年"));
                prev_.textOut(x + 250, base, QStringLiteral("月"));
            }
        }
        for (int k = 0; k < 2; ++k) {
            const int top = kSubTop + k * kSumH;
            prev_.setFont(kMinchoKeirekisyo, Pt(11));
            const QString label = k == 0 ? QStringLiteral("小　計") : QStringLiteral("合　計");
            prev_.textOut(AlignCenterX(prev_, label, X0, X3), top + (kSumH - Pt(11)) / 2, label);
            prev_.setFont(kMinchoKeirekisyo, Pt(8));
            prev_.textOut(X4 - 10 - prev_.textWidth(QStringLiteral("件")), top + (kSumH / 2 - Pt(8)) / 2,
                          QStringLiteral("件"));
            prev_.textOut(X4 + 15, top + kSumH / 2 + (kSumH / 2 - Pt(8)) / 2, QStringLiteral("うち　元請工事"));
            for (int x : {X9, X10})
                for (int half : {0, 1})
                    prev_.textOut(x - 10 - prev_.textWidth(QStringLiteral("千円")),
                                  top + half * kSumH / 2 + (kSumH / 2 - Pt(8)) / 2, QStringLiteral("千円"));
        }
        prev_.setBrushClear(false);
    }

    void Date(int x1, int x2, int top, const QString& ym, DateTime printDate) {
        QString era, year, month, day, text, weekday;
        const DateTime d = ym.size() == 6 ? SafeStrToDate(ym.left(4) + QLatin1Char('/') + ym.mid(4, 2) + QStringLiteral("/01"),
                                                         DateTime())
                                          : DateTime();
        const int y1 = top + 8, y2 = top + kLineH - 8;
        if (d == DateTime()) {
            WarekiGet(printDate, era, year, month, day, text, weekday);
            FitWidth(x1 + 8, x1 + 85, y1, y2, era, Pt(8), Pt(3));
            return;
        }
        WarekiGet(d, era, year, month, day, text, weekday);
        FitWidth(x1 + 8, x1 + 85, y1, y2, era, Pt(8), Pt(3));
        FitWidth(x1 + 85, x1 + 148, y1, y2, year, Pt(9), Pt(3), Qt::AlignRight);
        FitWidth(x1 + 185, x1 + 248, y1, y2, month, Pt(9), Pt(3), Qt::AlignRight);
        (void)x2;
    }

    void Line(int i, const QStringList& c, DateTime printDate) {
        const int top = kHeadBottom + i * kLineH, bottom = top + kLineH;
        const int h10 = Pt(10), min = Pt(3);
        FitHeight(X0 + 8, X1 - 8, top + 6, bottom - 6, PrintCell(c, 4), h10, min);
        FitHeight(X1 + 6, X2 - 6, top + 6, bottom - 6, PrintCell(c, 5), h10, min);
        FitHeight(X2 + 6, X3 - 6, top + 6, bottom - 6, PrintCell(c, 6), h10, min);
        FitHeight(X3 + 8, X4 - 8, top + 6, bottom - 6, PrintCell(c, 7), h10, min);
        const QString ken = PrintCell(c, 8), shi = PrintCell(c, 9);
        const QString site = (!ken.isEmpty() && !shi.isEmpty()) ? ken + QLatin1Char('\n') + shi : ken + shi;
        FitHeight(X4 + 8, X5 - 8, top + 6, bottom - 6, site, h10, min);
        FitHeight(X5 + 8, X6 - 8, top + 6, bottom - 6, PrintCell(c, 10), h10, min);
        FitWidth(X6, X7, top, bottom, PrintCell(c, 11), h10, min, Qt::AlignHCenter);
        FitWidth(X7, X8, top, bottom, PrintCell(c, 12), h10, min, Qt::AlignHCenter);
        if (PrintCell(c, 4) != kHeadingRow) {
            const QString a = PrintCell(c, 13), u = PrintCell(c, 15);
            if (!a.isEmpty()) FitWidth(X8 + 8, X9 - 12, top + 20, bottom, Thousands(AmountOf(a)), Pt(9), min, Qt::AlignRight);
            if (!u.isEmpty()) FitWidth(X9 + 8, X10 - 12, top + 20, bottom, Thousands(AmountOf(u)), Pt(9), min, Qt::AlignRight);
        }
        // Lines without a month (empty lines and the heading row too) show the era of the print date.
        Date(X10, X11, top, PrintCell(c, 18), printDate);
        const QString kansei = PrintCell(c, 20).size() == 6 ? PrintCell(c, 20) : PrintCell(c, 19);
        Date(X11, XR, top, kansei, printDate);
    }

    void Sums(int k, const KeirekiSums* s) {
        if (!s) return;
        const int top = kSubTop + k * kSumH, mid = top + kSumH / 2;
        const int h = Pt(9), min = Pt(3);
        FitWidth(X3 + 10, X4 - 60, top, mid, Thousands(s->count), h, min, Qt::AlignRight);
        constexpr int unit = 80;  // "千円" right of the amount
        FitWidth(X8 + 8, X9 - unit, top, mid, Thousands(s->amount), h, min, Qt::AlignRight);
        FitWidth(X9 + 8, X10 - unit, top, mid, Thousands(s->uchi), h, min, Qt::AlignRight);
        FitWidth(X8 + 8, X9 - unit, mid, top + kSumH, Thousands(s->motoAmount), h, min, Qt::AlignRight);
        FitWidth(X9 + 8, X10 - unit, mid, top + kSumH, Thousands(s->motoUchi), h, min, Qt::AlignRight);
    }

private:
    PrintCanvas& prev_;
};

}  // namespace

void KeirekiCount(KeirekiSums& s, const QStringList& c, bool kanseiOnly, bool motoukeOnly) {
    if (PrintCell(c, 4) == kHeadingRow || PrintCell(c, 1) == QLatin1String("T")) return;
    if (kanseiOnly && PrintCell(c, 21).trimmed().isEmpty()) return;
    const qint64 a = AmountOf(PrintCell(c, 13)), u = AmountOf(PrintCell(c, 15));
    ++s.count;
    s.amount += a;
    s.uchi += u;
    if (!motoukeOnly || PrintCell(c, 5) == QStringLiteral("元請")) {
        s.motoAmount += a;
        s.motoUchi += u;
    }
}

bool PrintKeirekisyo(PrintCanvas& prev, const TPrintRequest& request) {
    const TPrintRows rows = request.rows(QStringLiteral("StringGrid1"));
    const QString kenchiku = request.text(QStringLiteral("ComboBox_KM_H_KENCHIKU"));
    const QString zei = request.text(QStringLiteral("Zei"));
    const QString uchi = request.text(QStringLiteral("ComboBox_KM_H_UCHI_SKBN"));
    const bool kanseiOnly = request.checked(QStringLiteral("CheckBox_Kansei"));
    const bool motoukeOnly = request.checked(QStringLiteral("CheckBox_Motouke"));
    prev.setOrientation(PaperOrientation::Landscape);
    {
        PrintDocScope doc(prev);
        StatementPage page(prev);
        KeirekiSums total;
        const int pages = std::max<int>(1, int((rows.size() + kKeirekiLinesPerPage - 1) / kKeirekiLinesPerPage));
        for (int p = 0; p < pages; ++p) {
            if (p > 0) prev.newPage();
            page.Form(kenchiku, zei, uchi);
            KeirekiSums sub;
            for (int i = 0; i < kKeirekiLinesPerPage; ++i) {
                const int at = p * kKeirekiLinesPerPage + i;
                const QStringList cells = at < rows.size() ? rows[at] : QStringList();
                page.Line(i, cells, request.PrintDate);
                if (cells.isEmpty()) continue;
                KeirekiCount(sub, cells, kanseiOnly, motoukeOnly);
                KeirekiCount(total, cells, kanseiOnly, motoukeOnly);
            }
            page.Sums(0, &sub);
            page.Sums(1, p == pages - 1 ? &total : nullptr);
        }
    }
    prev.show();
    return true;
}

TPrintRequest KeirekisyoRequest(const TPrintRows& tickedRows, const QString& kenchiku, bool zeikomi,
                                const QString& uchi, bool kanseiOnly, bool motoukeOnly) {
    TPrintRequest r;
    r.PrintReportNo = 30;
    r.PrintReportLabel = LabelA4Landscape;
    r.Grids.insert(QStringLiteral("StringGrid1"), tickedRows);
    r.Texts.insert(QStringLiteral("ComboBox_KM_H_KENCHIKU"), kenchiku);
    r.Texts.insert(QStringLiteral("Zei"), zeikomi ? QStringLiteral("税込") : QStringLiteral("税抜"));
    r.Texts.insert(QStringLiteral("ComboBox_KM_H_UCHI_SKBN"), uchi);
    r.Checks.insert(QStringLiteral("CheckBox_Kansei"), kanseiOnly);
    r.Checks.insert(QStringLiteral("CheckBox_Motouke"), motoukeOnly);
    return r;
}

}  // namespace dovra
