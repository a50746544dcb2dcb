#include "payments/Print_Shiharai.h"

#include "core/NumberedHeader.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"
#include "payments/Meisai.h"
#include "payments/dtShiharai.h"
#include "printing/PrevSub.h"
#include "printing/X_plAlignment.h"

#include <algorithm>
#include <iterator>

namespace dovra {

namespace {

const QString kGothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString kMincho = QStringLiteral("HGS明朝B");
constexpr PrintColor kSky = 0xA6CAF0;
constexpr PrintColor kStripe = 0xE9EEF5;

QString PlainShiharai(Currency c) {
    QString s = QString::fromStdString(c.toString());
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

QString Money(const QString& plain) { return plain.isEmpty() ? QString() : FormatNumStr(plain, 9); }

QString JDate(DateTime d) {
    const QString s = SafeDateToStr(d);  // yyyy/mm/dd
    if (d.ticks() <= 0 || s.size() < 10) return {};
    return s.left(4) + QStringLiteral("年") + QString::number(s.mid(5, 2).toInt()) + QStringLiteral("月") +
           QString::number(s.mid(8, 2).toInt()) + QStringLiteral("日");
}

QString MD(DateTime d) {
    const QString s = SafeDateToStr(d);
    if (d.ticks() <= 0 || s.size() < 10) return {};
    return QString::number(s.mid(5, 2).toInt()) + "/" + QString::number(s.mid(8, 2).toInt());
}

// Column edges of the table of one style.
struct Geometry {
    bool landscape;
    int left, right;          // table edges
    int xDate, xJob, xName, xQty, xUnit, xPrice, xAmount;  // column starts (xJob == xName: no job column)
    int tableTop;             // heading row top
    int rows;                 // detail rows a page
    int rowH;
    bool stripes;
    bool jobHeadings;         // lines grouped under job headings (style 2)
};

Geometry GeometryOf(int style) {
    switch (style) {
    case 1:
        return {false, 170, 2030, 170, 330, 330, 1350, 1510, 1660, 1820, 1020, 32, 50, false, true};
    case 2:
        return {true, 150, 2820, 150, 330, 1000, 1950, 2150, 2330, 2540, 860, 20, 50, true, false};
    default:
        return {false, 170, 2030, 170, 330, 760, 1350, 1510, 1660, 1820, 1020, 32, 50, true, false};
    }
}

class NoticeWriter {
public:
    NoticeWriter(PrintCanvas& prev, const Geometry& g, const QString& title, const TNoticeCompany& co)
        : p(prev), g(g), title(title), co(co) {}

    void Draw(const TNoticeDoc& d, bool first) {
        doc = &d;
        page = 1;
        // A tax of 0 yen is left off when the company information says so:
        // the amount box's tax line and the subtotal and tax rows.
        taxShown = !(SafeStrToCurr(d.zei, Currency()).isZero() && co.taxNotPrintIkbn == 1);
        if (!first) p.newPage();
        Frame();
        Header();
        row = 0;
        Currency jobSum;
        int prevJob = -1;
        bool any = false;
        for (const TNoticeLine& l : g.jobHeadings ? ByJob(d.lines) : d.lines) {
            if (g.jobHeadings && l.kmId != prevJob) {
                if (any) {
                    Advance();
                    AmountRow(QStringLiteral("工事計"), PlainShiharai(jobSum));
                    jobSum = Currency();
                }
                Advance();
                // A heading on a page's last row would stand there without
                // its lines: it starts the next page with them.
                if (row == g.rows) Advance();
                Cell(g.xName + 10, g.xQty - 10, QStringLiteral("【工事名：") +
                                                    (l.kmId == 0 ? QStringLiteral("工事指定なし") : l.kmName) +
                                                    QStringLiteral("】"), 0);
                prevJob = l.kmId;
            }
            any = true;
            Advance();
            Line(l);
            if (l.writeIkbn != 3) jobSum += SafeStrToCurr(l.kingaku, Currency());
        }
        if (g.jobHeadings && any) {
            Advance();
            AmountRow(QStringLiteral("工事計"), PlainShiharai(jobSum));
        }
        Advance();
        if (taxShown) {
            Advance();
            AmountRow(SubtotalRowCaption(), d.goukei);
            Advance();
            AmountRow(TaxRowCaption(d.taxRate == QLatin1String("0") ? QString() : d.taxRate), d.zei);
        }
        Advance();
        AmountRow(TotalRowCaption(), d.total);
    }

private:
    // The lines of each job together, the jobs in the order they first come
    // and each job's lines in their own order, so that a job has one heading
    // and one total.
    static std::vector<TNoticeLine> ByJob(const std::vector<TNoticeLine>& lines) {
        std::vector<int> jobs;
        for (const TNoticeLine& l : lines)
            if (std::find(jobs.begin(), jobs.end(), l.kmId) == jobs.end()) jobs.push_back(l.kmId);
        std::vector<TNoticeLine> out;
        out.reserve(lines.size());
        for (int job : jobs)
            for (const TNoticeLine& l : lines)
                if (l.kmId == job) out.push_back(l);
        return out;
    }

    int Bottom() const { return g.tableTop + 50 + g.rows * g.rowH; }
    int RowY() const { return g.tableTop + 50 + (row - 1) * g.rowH + 10; }

    void Advance() {
        ++row;
        if (row > g.rows) {
            ++page;
            p.newPage();
            Frame();
            Header();
            row = 1;
        }
        stripe = g.stripes && row % 2 == 0;
    }

    void Frame() {
        const int top = g.tableTop;
        if (g.stripes) {
            p.setPenClear(true);
            for (int r = 2; r <= g.rows; r += 2) {
                p.setBrushColor(kStripe);
                const int y = top + 50 + (r - 1) * g.rowH;
                p.rectangle(g.left, y, g.right, y + g.rowH);
            }
        }
        p.setPenWidth(1);
        p.setBrushColor(kSky);
        p.rectangle(g.left, top, g.right, top + 50);
        p.setBrushColor(PrintWhite);
        p.line(g.left, top, g.left, Bottom());
        p.line(g.right, top, g.right, Bottom());
        p.line(g.left, Bottom(), g.right, Bottom());
        for (int x : {g.xJob, g.xName, g.xQty, g.xUnit, g.xPrice, g.xAmount})
            if (x > g.left) p.line(x, top, x, Bottom());
        if (!g.stripes)
            for (int r = 1; r < g.rows; ++r) {
                const int y = top + 50 + r * g.rowH;
                p.setPenWidth(1);
                p.line(g.left, y, g.right, y);
            }
        p.setFont(kGothic, 35);
        p.setBrushColor(kSky);
        const int y = top + 8;
        p.textOut(AlignCenterX(p, QStringLiteral("日　付"), g.xDate, g.xJob), y, QStringLiteral("日　付"));
        if (g.xJob != g.xName)
            p.textOut(AlignCenterX(p, QStringLiteral("工 事 名"), g.xJob, g.xName), y, QStringLiteral("工 事 名"));
        p.textOut(AlignCenterX(p, QStringLiteral("品 名　／　摘 要"), g.xName, g.xQty), y,
                  QStringLiteral("品 名　／　摘 要"));
        p.textOut(AlignCenterX(p, QStringLiteral("数量"), g.xQty, g.xUnit), y, QStringLiteral("数量"));
        p.textOut(AlignCenterX(p, QStringLiteral("単位"), g.xUnit, g.xPrice), y, QStringLiteral("単位"));
        p.textOut(AlignCenterX(p, QStringLiteral("単価"), g.xPrice, g.xAmount), y, QStringLiteral("単価"));
        p.textOut(AlignCenterX(p, QStringLiteral("金額"), g.xAmount, g.right), y, QStringLiteral("金額"));
        p.setBrushColor(PrintWhite);
        p.setPenWidth(3);
        p.line(g.left, 230, g.right, 230);
        p.setPenWidth(1);
    }

    void Header() {
        const TNoticeDoc& d = *doc;
        p.setBrushColor(PrintWhite);
        p.setFont(kGothic, 40);
        const QString date = d.closeYmd.ticks() > 0 ? JDate(d.closeYmd) : QStringLiteral("年　　　月　　　日");
        const int dateX = AlignRightX(p, date, g.left, g.right);
        // A long title gives way to the date beside it: its letters are made
        // smaller until it ends a little before the date, on the baseline of
        // the title at its full height.
        constexpr int kTitleHeight = 70, kSmallestTitle = 20, kTitleGap = 30;
        p.setFont(kMincho, kTitleHeight);
        auto titleX = [&] { return g.landscape ? AlignCenterX(p, title, g.left, g.right) : 260; };
        int height = kTitleHeight;
        while (height > kSmallestTitle && titleX() + p.textWidth(title) > dateX - kTitleGap)
            p.setFontHeight(--height);
        p.textOut(titleX(), 140 + kTitleHeight - height, title);
        p.setFont(kGothic, 40);
        p.textOut(dateX, 170, date);
        p.setFont(kGothic, 35);
        const QString pg = QStringLiteral("P. ") + QString::number(page);
        p.textOut(AlignRightX(p, pg, g.left, g.right), 250, pg);

        // the worker
        int y = 280;
        if (co.takIkbn != 1) {
            QString post = d.postNo;
            if (!post.isEmpty() && !post.contains(QStringLiteral("〒"))) post = QStringLiteral("〒") + post;
            for (const QString& s : {post, d.ads1, d.ads2}) {
                p.textOut(g.left, y, s);
                y += 45;
            }
        }
        y += 10;
        for (int i = 0; i < d.atena.size(); ++i) {
            p.setFont(kGothic, i < 2 ? 50 : 35, i < 2);
            p.textOut(g.left, y, d.atena[i]);
            y += i < 2 ? 55 : 45;
        }

        // our company
        const int cx = g.landscape ? 2000 : 1350;
        QStringList corp{co.corpName};
        auto add = [&](const QString& s) {
            if (s.isEmpty()) return;
            if (corp[0].isEmpty()) corp[0] = s;
            else corp << s;
        };
        add(co.corpDaihyo);
        if (!co.postNo.isEmpty())
            add(co.postNo.contains(QStringLiteral("〒")) ? co.postNo : QStringLiteral("〒") + co.postNo);
        add(co.ads);
        add(co.ads2);
        if (!co.tel.isEmpty()) add(QStringLiteral("TEL：") + co.tel);
        if (!co.fax.isEmpty()) add(QStringLiteral("FAX：") + co.fax);
        const int cy0 = g.landscape ? 300 : 440;
        for (int i = 0; i < corp.size() && i < 7; ++i) {
            int dy = 0;
            p.setFont(kGothic, i == 0 ? 50 : 35, i == 0);
            FitFontHeight(p, corp[i], cx, g.right, dy);
            p.textOut(cx, (i == 0 ? cy0 : cy0 + 20 + i * 45) + dy, corp[i]);
        }
        if (page != 1) return;

        // amount box, number and transfer date
        const int ay = g.tableTop - 200;
        p.setFont(kGothic, 35);
        p.textOut(g.left, ay - 70, QStringLiteral("下記の通りお支払い申し上げます。"));
        p.textOut(g.left + 50, ay + 22, QStringLiteral("お支払金額"));
        if (taxShown) {
            p.textOut(g.left + 630, ay + 22, QStringLiteral("(税込)"));
            p.textOut(g.left + 50, ay + 72, QStringLiteral("内消費税額"));
        }
        p.setPenWidth(3);
        p.line(g.left, ay + 60, g.left + 730, ay + 60);
        if (taxShown) p.line(g.left, ay + 110, g.left + 730, ay + 110);
        p.setPenWidth(1);
        int dy = 0;
        const QString amt = QStringLiteral("￥") + Money(d.total);
        p.setFont(kGothic, 60, true);
        FitFontHeight(p, amt, g.left + 250, g.left + 590, dy);
        p.textOut(AlignRightX(p, amt, g.left + 250, g.left + 590), ay + dy, amt);
        p.setFont(kGothic, 40);
        if (taxShown) {
            const QString zei = QStringLiteral("￥") + Money(d.zei);
            p.textOut(AlignRightX(p, zei, g.left + 250, g.left + 590), ay + 67, zei);
        }

        const int bx = g.right - 520;
        p.rectangle(bx, ay + 10, g.right, ay + 110);
        p.line(bx, ay + 60, g.right, ay + 60);
        p.line(bx + 250, ay + 10, bx + 250, ay + 110);
        p.setFont(kGothic, 30);
        p.textOut(AlignCenterX(p, QStringLiteral("支払番号"), bx, bx + 250), ay + 22, QStringLiteral("支払番号"));
        p.textOut(AlignCenterX(p, QStringLiteral("振込予定日"), bx + 250, g.right), ay + 22,
                  QStringLiteral("振込予定日"));
        p.setFont(kGothic, 35);
        dy = 0;
        FitFontHeight(p, d.code, bx + 10, bx + 240, dy);
        p.textOut(AlignCenterX(p, d.code, bx, bx + 250), ay + 70 + dy, d.code);
        p.setFontHeight(35);
        const QString yotei = d.yoteiYmd.ticks() > 0 ? JDate(d.yoteiYmd) : QStringLiteral("未設定");
        dy = 0;
        FitFontHeight(p, yotei, bx + 260, g.right - 10, dy);
        p.textOut(AlignCenterX(p, yotei, bx + 250, g.right), ay + 70 + dy, yotei);
        p.setFontHeight(35);
    }

    void Cell(int x1, int x2, const QString& text, int align /*0 left, 1 centre, 2 right*/) {
        if (text.isEmpty()) return;
        p.setFont(kGothic, 35);
        p.setBrushColor(stripe ? kStripe : PrintWhite);
        int dy = 0;
        FitFontHeight(p, text, x1, x2, dy);
        const int x = align == 0 ? x1 : align == 1 ? AlignCenterX(p, text, x1, x2) : AlignRightX(p, text, x1, x2);
        p.textOut(x, RowY() + dy, text);
        p.setBrushColor(PrintWhite);
    }

    void Line(const TNoticeLine& l) {
        const int pt = l.writeIkbn < 1 || l.writeIkbn > 4 ? 1 : l.writeIkbn;
        if (pt == 1) Cell(g.xDate, g.xJob, MD(l.ymd), 1);
        if (g.xJob != g.xName && l.kmId != 0) Cell(g.xJob + 10, g.xName - 10, l.kmName, 0);
        QString name = l.hinmei;
        if (!l.tekiyou.isEmpty()) name += QStringLiteral("　　") + l.tekiyou;
        Cell(g.xName + 10, g.xQty - 10, name, 0);
        if (pt == 1 || pt == 4) {
            Cell(g.xQty + 10, g.xUnit - 10, Money(l.suryo), 1);
            Cell(g.xUnit + 10, g.xPrice - 10, l.tani, 1);
            Cell(g.xPrice + 10, g.xAmount - 10, Money(l.tanka), 2);
        }
        if (pt != 3) Cell(g.xAmount + 10, g.right - 10, Money(l.kingaku), 2);
    }

    // The caption inside the name column, ending before the quantity, the
    // amount in its column (as the invoices print these rows).
    void AmountRow(const QString& caption, const QString& amount) {
        p.setFont(kGothic, 35);
        p.setBrushColor(stripe ? kStripe : PrintWhite);
        TotalRowOut(p, RowY(), caption, g.xQty - 10, Money(amount), g.xAmount + 10, g.right - 10);
        p.setBrushColor(PrintWhite);
    }

    PrintCanvas& p;
    Geometry g;
    QString title;
    TNoticeCompany co;
    const TNoticeDoc* doc = nullptr;
    int page = 1, row = 0;
    bool stripe = false;
    bool taxShown = true;
};

}  // namespace

bool LoadNoticeDoc(int shrId, TNoticeDoc& doc) {
    if (!DataGet_SHR(shrId)) return false;
    const TShiharai& s = dtShiharai;
    doc = TNoticeDoc{};
    doc.code = HeaderPrintCode(s.SHR_CODE_YM, s.SHR_CODE_RENBAN, s.SHR_CODE_EDABAN);
    doc.closeYmd = s.SHR_SHIHARAI_YMD;
    doc.yoteiYmd = s.SHR_SHIHARAI_YOTEI_YMD;
    doc.postNo = s.SHR_TAK_POSTNO;
    doc.ads1 = s.SHR_TAK_ADS1;
    doc.ads2 = s.SHR_TAK_ADS2;
    for (const QString& a : {s.SHR_TAK_ATENA1, s.SHR_TAK_ATENA2, s.SHR_TAK_ATENA3, s.SHR_TAK_ATENA4, s.SHR_TAK_ATENA5})
        if (!a.isEmpty()) doc.atena << a;
    if (doc.atena.isEmpty()) doc.atena << s.SM_NAME + QStringLiteral("　様");
    doc.taxRate = PlainShiharai(s.SHR_TAX_RATE * Currency::fromInt(100));
    doc.goukei = PlainShiharai(s.SHR_MEISAI_KINGAKU_GOUKEI);
    doc.zei = PlainShiharai(s.SHR_ZEI_KINGAKU);
    doc.total = PlainShiharai(s.SHR_SHIHARAI_KINGAKU);
    for (const MeisaiLine& m : LoadNoticeLines(shrId)) {
        TNoticeLine l;
        l.ymd = m.m.MEI_MEISAI_YMD;
        l.kmId = m.m.MEI_KMID;
        l.kmName = m.kmName;
        l.hinmei = m.m.MEI_HINMEI;
        l.tekiyou = m.m.MEI_TEKIYOU;
        l.suryo = PlainShiharai(m.m.MEI_SURYO);
        l.tani = m.m.MEI_TANI;
        l.tanka = PlainShiharai(m.m.MEI_TANKA);
        l.kingaku = PlainShiharai(m.m.MEI_KINGAKU);
        l.writeIkbn = m.m.MEI_WRITE_IKBN;
        doc.lines.push_back(l);
    }
    if (s.SHR_SHIHARAIYM.isEmpty()) return true;
    return true;
}

TNoticeDoc SampleNoticeDoc() {
    TNoticeDoc d;
    d.code = QStringLiteral("202405 0001");
    d.closeYmd = *DateTime::fromYMD(2024, 5, 31);
    d.yoteiYmd = *DateTime::fromYMD(2024, 6, 25);
    d.postNo = QStringLiteral("100-0001");
    d.ads1 = QStringLiteral("東京都千代田区千代田１－１");
    d.ads2 = QStringLiteral("サンプルビル３階");
    d.atena << QStringLiteral("株式会社サンプル工業") << QStringLiteral("代表取締役　見本　太郎　様");
    struct L {
        int day, km;
        const char *job, *name, *desc, *qty, *unit, *price, *amount;
    };
    const L ls[] = {
        {7, 1, "駅前ビル改修工事", "鳶工", "足場組立", "2", "人工", "25000", "50000"},
        {8, 1, "駅前ビル改修工事", "鳶工", "足場解体", "1.5", "人工", "25000", "37500"},
        {15, 2, "市民会館空調更新", "電工", "配線工事", "3", "人工", "22000", "66000"},
        {16, 2, "市民会館空調更新", "運搬費", "", "1", "式", "8000", "8000"},
    };
    Currency sum;
    for (const L& x : ls) {
        TNoticeLine l;
        l.ymd = *DateTime::fromYMD(2024, 5, x.day);
        l.kmId = x.km;
        l.kmName = QString::fromUtf8(x.job);
        l.hinmei = QString::fromUtf8(x.name);
        l.tekiyou = QString::fromUtf8(x.desc);
        l.suryo = x.qty;
        l.tani = QString::fromUtf8(x.unit);
        l.tanka = x.price;
        l.kingaku = x.amount;
        sum += *Currency::parse(x.amount);
        d.lines.push_back(l);
    }
    // The tax of the company's rate and rounding, as a notice of today gets it.
    const Currency rate = dtSystem_Info.SI_TAX_RATE;
    const Currency zei = RoundYen(dtSystem_Info.SI_ROUNDING_TAX_IKBN, sum * rate);
    d.taxRate = PlainShiharai(rate * Currency::fromInt(100));
    d.goukei = PlainShiharai(sum);
    d.zei = PlainShiharai(zei);
    d.total = PlainShiharai(sum + zei);
    return d;
}

TNoticeCompany StoredNoticeCompany() {
    const TSystem_Info& si = dtSystem_Info;
    return {si.SI_CORP_NAME, si.SI_CORP_DAIHYO, si.SI_POSTNO, si.SI_ADS,  si.SI_ADS2,
            si.SI_TEL,       si.SI_FAX,         si.SI_TAK_IKBN_SHR,      si.SI_TAX_NOT_PRINT_IKBN_SHR};
}

void DrawNotices(PrintCanvas& prev, const std::vector<TNoticeDoc>& docs, int style, const QString& title) {
    DrawNotices(prev, docs, style, title, StoredNoticeCompany());
}

void DrawNotices(PrintCanvas& prev, const std::vector<TNoticeDoc>& docs, int style, const QString& title,
                 const TNoticeCompany& company) {
    const Geometry g = GeometryOf(style);
    NoticeWriter w(prev, g, title, company);
    for (size_t i = 0; i < docs.size(); ++i) w.Draw(docs[i], i == 0);
}

namespace {

const QString kDefaultNoticeTitle = QStringLiteral("支払明細書");

QString TitleOf(const TPrintRequest& request) {
    const QString t = request.text(QStringLiteral("Edit_TITLE"));
    if (!t.isEmpty()) return t;
    return dtSystem_Info.SI_SHIHARAI_TITLE.isEmpty() ? kDefaultNoticeTitle : dtSystem_Info.SI_SHIHARAI_TITLE;
}

// The request of the company form's sample names the form's controls; what
// it names replaces the stored company information (the form shows edits
// that are not saved yet), what it leaves out comes from the stored one.
const QString kSampleTitle = QStringLiteral("Edit_SI_SHIHARAI_TITLE");
const QString kSampleTak = QStringLiteral("ComboBox_SI_TAK_IKBN_SHR");
const QString kSampleTaxNotPrint = QStringLiteral("CheckBox_SI_TAX_NOT_PRINT_IKBN_SHR");
struct SampleCompanyText {
    const char* control;
    QString TNoticeCompany::*field;
};
const SampleCompanyText kSampleCompanyTexts[] = {
    {"Edit_SI_CORP_NAME", &TNoticeCompany::corpName}, {"Edit_SI_CORP_DAIHYO", &TNoticeCompany::corpDaihyo},
    {"Edit_SI_POSTNO", &TNoticeCompany::postNo},      {"Edit_SI_ADS", &TNoticeCompany::ads},
    {"Edit_SI_ADS2", &TNoticeCompany::ads2},          {"Edit_SI_TEL", &TNoticeCompany::tel},
    {"Edit_SI_FAX", &TNoticeCompany::fax}};

TNoticeCompany SampleCompanyOf(const TPrintRequest& request) {
    TNoticeCompany co = StoredNoticeCompany();
    for (const SampleCompanyText& t : kSampleCompanyTexts) {
        const QString key = QString::fromLatin1(t.control);
        if (request.Texts.contains(key)) co.*t.field = request.text(key);
    }
    if (request.Texts.contains(kSampleTak)) co.takIkbn = SafeStrToInt(request.text(kSampleTak), 0) == 1 ? 1 : 0;
    if (request.Checks.contains(kSampleTaxNotPrint)) co.taxNotPrintIkbn = request.checked(kSampleTaxNotPrint) ? 1 : 0;
    return co;
}

QString SampleTitleOf(const TPrintRequest& request) {
    if (!request.Texts.contains(kSampleTitle)) return TitleOf(request);
    const QString t = request.text(kSampleTitle);
    return t.isEmpty() ? kDefaultNoticeTitle : t;
}

}  // namespace

TPrintRequest NoticeSampleRequest(int style, const TNoticeSampleInput& input) {
    TPrintRequest r;
    r.PrintReportNo = style == 0 ? 20 : style == 1 ? 21 : 22;
    r.Style = style;
    r.PrintReportLabel = style == 2 ? QStringLiteral("支払書　A4（横)") : QStringLiteral("支払書　A4（縦)");
    r.Texts.insert(kSampleTitle, input.Title);
    r.Texts.insert(kSampleTak, QString::number(input.TakIkbnIndex));
    const QString* values[] = {&input.CorpName, &input.CorpDaihyo, &input.PostNo, &input.Ads,
                               &input.Ads2,     &input.Tel,        &input.Fax};
    for (size_t i = 0; i < std::size(kSampleCompanyTexts); ++i)
        r.Texts.insert(QString::fromLatin1(kSampleCompanyTexts[i].control), *values[i]);
    r.Checks.insert(kSampleTaxNotPrint, input.TaxNotPrint);
    return r;
}

bool PrintShiharaiNotices(PrintCanvas& prev, const TPrintRequest& request) {
    std::vector<TNoticeDoc> docs;
    try {
        for (const QStringList& r : request.rows(QStringLiteral("StringGrid1"))) {
            TNoticeDoc d;
            if (!LoadNoticeDoc(SafeStrToInt(PrintCell(r, 0), 0), d)) return false;
            docs.push_back(std::move(d));
        }
    } catch (const std::exception&) {
        return false;
    }
    const int style = request.Style < 0 || request.Style > 2 ? 0 : request.Style;
    prev.setOrientation(style == 2 ? PaperOrientation::Landscape : PaperOrientation::Portrait);
    {
        PrintDocScope doc(prev);
        DrawNotices(prev, docs, style, TitleOf(request));
    }
    prev.show();
    return true;
}

bool PrintShiharaiSample(PrintCanvas& prev, const TPrintRequest& request, int style) {
    prev.setOrientation(style == 2 ? PaperOrientation::Landscape : PaperOrientation::Portrait);
    {
        PrintDocScope doc(prev);
        DrawNotices(prev, {SampleNoticeDoc()}, style, SampleTitleOf(request), SampleCompanyOf(request));
    }
    prev.show();
    return true;
}

void InstallNoticePrints() {
    SetReportLayout(15, {}, {&PrintShiharaiNotices, &PrintShiharaiNotices, &PrintShiharaiNotices});
    for (int style : {0, 1, 2})
        SetReportLayout(20 + style, [style](PrintCanvas& p, const TPrintRequest& r) { return PrintShiharaiSample(p, r, style); });
}

}  // namespace dovra
