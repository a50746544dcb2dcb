#include "printing/Print_Seikyu.h"

#include "core/JobGroups.h"
#include "core/NumberedHeader.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"
#include "printing/X_plAlignment.h"

#include <array>

namespace dovra {

namespace {

const QString BodyFontSeikyu = QStringLiteral("ＭＳ Ｐゴシック");
const QString TitleFontSeikyu = QStringLiteral("HGS明朝B");
constexpr PrintColor SkyBlue = 0xA6CAF0;        // RGB 166, 202, 240
constexpr PrintColor InactiveGradient = 0xD7E4F2;  // the inactive caption's gradient colour (215, 228, 242)

const QString TitleDelivery = QStringLiteral("納　品　書");
const QString TitleReceipt = QStringLiteral("領　収　書");
const QString TitleBreakdown = QStringLiteral("内　訳　明　細　書");
const QString TitleQuotation = QStringLiteral("お　見　積　書");
const QString BankNote = QStringLiteral("＜下記銀行口座へお振込み下さいますようお願い申し上げます。＞");

enum class Kind { Delivery, Receipt, Breakdown, Quotation, Invoice, Free };

Kind KindOfTitle(const QString& t, const QString& invoiceTitle) {
    if (t == TitleDelivery) return Kind::Delivery;
    if (t == TitleReceipt) return Kind::Receipt;
    if (t == TitleBreakdown) return Kind::Breakdown;
    if (t == TitleQuotation) return Kind::Quotation;
    if (t == invoiceTitle) return Kind::Invoice;
    return Kind::Free;
}

QString IntroOf(Kind k) {
    switch (k) {
        case Kind::Delivery: return QStringLiteral("下記の通り納品いたしました。");
        case Kind::Receipt: return QStringLiteral("下記の通り領収いたしました。");
        case Kind::Quotation: return QStringLiteral("下記の通り御見積り申し上げます。");
        case Kind::Invoice: return QStringLiteral("下記の通りご請求申し上げます。");
        default: return {};
    }
}

QString AmountCaptionOf(Kind k) {
    switch (k) {
        case Kind::Delivery:
        case Kind::Breakdown: return QStringLiteral("総合計金額");
        case Kind::Receipt: return QStringLiteral("合 計 金 額");
        case Kind::Quotation: return QStringLiteral("御見積金額");
        case Kind::Invoice: return QStringLiteral("ご請求金額");
        default: return {};
    }
}

// Where a style puts things; every number in 0.1 mm.
struct GeometrySeikyu {
    PaperOrientation orientation;
    int right;           // table's right edge
    int bottom;          // table's bottom line
    int rowsPerPage;
    int rowY0, rowStep;  // row y = rowY0 + rowStep × counter
    std::array<int, 5> verticals;
    std::array<int, 6> headingX;
    // spans: description, quantity, unit, unit price, amount, caption edge
    int descRight;
    int qtyFit1, qtyFit2, qtyC1, qtyC2;
    int unitFit1, unitFit2, unitC1, unitC2;
    int priceFit1, priceFit2;
    int amountFit1, amountFit2;
    int captionRight;
    int dateX, dateEmptyX;
    int companyX;
    bool secondTextLine;  // style 2: the description on its own text line
    int bankNoteY, bankY1, bankY2;
    // the number box
    int boxLeft, boxMid;
};

const GeometrySeikyu& GeometryOfSeikyu(int style) {
    static const GeometrySeikyu portrait1{PaperOrientation::Portrait,
                                    2030, 2720, 34, 980, 50,
                                    {330, 1350, 1510, 1660, 1820},
                                    {200, 730, 1390, 1550, 1700, 1880},
                                    1350,
                                    1360, 1500, 1350, 1510,
                                    1520, 1650, 1510, 1660,
                                    1670, 1810,
                                    1830, 2020,
                                    1340,
                                    1500, 1630,
                                    1350,
                                    false,
                                    2740, 2785, 2830,
                                    1510, 1820};
    static const GeometrySeikyu portrait2 = [] {
        GeometrySeikyu g = portrait1;
        g.rowsPerPage = 17;
        g.rowY0 = 930;
        g.rowStep = 100;
        g.secondTextLine = true;
        return g;
    }();
    static const GeometrySeikyu landscape{PaperOrientation::Landscape,
                                    2880, 1870, 17, 980, 50,
                                    {330, 2200, 2360, 2510, 2670},
                                    {200, 1155, 2240, 2400, 2550, 2730},
                                    2200,
                                    2210, 2350, 2200, 2360,
                                    2370, 2500, 2360, 2510,
                                    2520, 2660,
                                    2680, 2870,
                                    2190,
                                    2350, 2480,
                                    2200,
                                    false,
                                    1890, 1935, 1980,
                                    2360, 2670};
    if (style == 1) return portrait2;
    if (style == 2) return landscape;
    return portrait1;
}

// The invoice as the layouts print it.
struct InvoiceData {
    DateTime SEI_SEIKYU_YMD;
    QString SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN, SEI_SHITEICODE;
    Currency SEI_TAX_RATE, SEI_URIAGE_KINGAKU_GOUKEI, SEI_ZEI_KINGAKU, SEI_SEIKYU_KINGAKU;
    QString SEI_TAK_POSTNO, SEI_TAK_ADS1, SEI_TAK_ADS2;
    std::array<QString, 5> SEI_TAK_ATENA;
    int SEI_BANK1_IKBN = 0, SEI_BANK2_IKBN = 0;
    int SEI_SEIKYU_PTN = 0;
};

struct LineData {
    DateTime URI_URIAGE_YMD;
    QString URI_HINMEI, URI_TEKIYOU, URI_TANI;
    Currency URI_SURYO, URI_TANKA, URI_KINGAKU;
    int URI_WRITE_IKBN = 1;
    int URI_KMID = 0;
    QString jobName;
};

// The company information the documents show.
struct CompanyData {
    QString SI_CORP_NAME, SI_CORP_DAIHYO, SI_POSTNO, SI_ADS, SI_ADS2, SI_TEL, SI_FAX;
    QString SI_BANK_NAME1, SI_BANK_SHITEN1, SI_BANK_SYURUI1, SI_BANK_NUMBER1;
    QString SI_BANK_NAME2, SI_BANK_SHITEN2, SI_BANK_SYURUI2, SI_BANK_NUMBER2;
    int SI_TAK_IKBN = 0;
    QString SI_SEIKYU_TITLE;
    int SI_STAMP_TOP = 0, SI_STAMP_LEFT = 0, SI_STAMP_LEFT2 = 0, SI_STAMP_HEN = 0;
    int SI_TAX_NOT_PRINT_IKBN = 0;
};

// Plain decimal text with thousands separators.
QString NumTextSeikyu(Currency v) { return FormatNumStr(QString::fromStdString(v.toString()), 9); }

QString RateText(Currency rate) { return QString::fromStdString((rate * 100).toString()); }

QString PostLine(const QString& post) {
    if (post.isEmpty()) return {};
    if (post.contains(QStringLiteral("〒"))) return post;
    return QStringLiteral("〒") + post;
}

QString LongDate(DateTime d) {
    return QString::number(d.year()) + QStringLiteral("　年　") + QString::number(d.month()) +
           QStringLiteral("　月　") + QString::number(d.day()) + QStringLiteral("　日");
}

// Draws one invoice document onto the canvas (inside a document).
class InvoiceDrawer {
public:
    InvoiceDrawer(PrintCanvas& prev, const GeometrySeikyu& g, const CompanyData& company, const QString& title,
                  bool kakuin, bool sample)
        : prev_(prev), g_(g), co_(company), title_(title), kakuin_(kakuin), sample_(sample),
          kind_(sample ? Kind::Invoice : KindOfTitle(title, company.SI_SEIKYU_TITLE)) {}

    void draw(const InvoiceData& inv, int pattern, const QList<LineData>& lines) {
        inv_ = &inv;
        pattern_ = pattern;
        page_ = 1;
        taxShown_ = sample_ || !(inv.SEI_ZEI_KINGAKU.isZero() && co_.SI_TAX_NOT_PRINT_IKBN == 1);
        buildCompanyLines();
        tableFrame();
        titles();
        pageHeader();
        if (kind_ == Kind::Invoice) bankBlock();
        detailLines(lines);
    }

private:
    // ---- page furniture ----
    void tableFrame() {
        const int r = g_.right;
        prev_.setBrushColor(PrintWhite);
        prev_.setPenWidth(3);
        prev_.line(170, 230, r, 230);
        if (page_ == 1) {
            prev_.line(170, 870, 900, 870);
            if (taxShown_) prev_.line(170, 920, 900, 920);
            prev_.setPenWidth(1);
            if (kind_ == Kind::Invoice || kind_ == Kind::Breakdown) {
                prev_.rectangle(g_.boxLeft, 820, r, 920);
                prev_.line(g_.boxLeft, 870, r, 870);
                prev_.line(g_.boxMid, 820, g_.boxMid, 920);
            } else if (kind_ == Kind::Delivery) {
                prev_.rectangle(g_.boxMid, 820, r, 920);
                prev_.line(g_.boxMid, 870, r, 870);
            }
        }
        prev_.setPenClear(true);
        if (g_.orientation == PaperOrientation::Landscape) {
            for (int i = 0; i <= 8; ++i) band(970 + 100 * i, 1020 + 100 * i, i == 0 ? SkyBlue : InactiveGradient);
        } else if (g_.secondTextLine) {
            band(970, 1020, SkyBlue);
            for (int i = 0; i <= 7; ++i) band(1120 + 200 * i, 1220 + 200 * i, InactiveGradient);
        } else {
            for (int i = 0; i <= 17; ++i) band(970 + 100 * i, 1020 + 100 * i, i == 0 ? SkyBlue : InactiveGradient);
        }
        prev_.setBrushColor(PrintWhite);
        prev_.setPenWidth(1);
        prev_.line(170, 970, r, 970);
        prev_.line(170, g_.bottom, r, g_.bottom);
        prev_.line(170, 970, 170, g_.bottom);
        prev_.line(r, 970, r, g_.bottom);
        prev_.line(170, 1020, r, 1020);
        for (int x : g_.verticals) prev_.line(x, 970, x, g_.bottom);
    }

    void band(int y1, int y2, PrintColor color) {
        prev_.setBrushColor(color);
        prev_.rectangle(170, y1, g_.right, y2);
    }

    void titles() {
        prev_.setBrushColor(PrintWhite);
        prev_.setFont(TitleFontSeikyu, 70);
        prev_.textOut(260, 150, title_);
        prev_.setFont(BodyFontSeikyu, 35);
        if (page_ == 1) {
            const QString intro = IntroOf(kind_);
            if (!intro.isEmpty()) prev_.textOut(170, 690, intro);
            const QString caption = AmountCaptionOf(kind_);
            if (!caption.isEmpty()) prev_.textOut(220, 830, caption);
            if (taxShown_) {
                prev_.textOut(800, 830, QStringLiteral("(税込)"));
                prev_.textOut(220, 880, QStringLiteral("内消費税額"));
                if (sample_ || !inv_->SEI_TAX_RATE.isZero())
                    prev_.textOut(800, 880, QStringLiteral("( ") + RateText(inv_->SEI_TAX_RATE) + QStringLiteral("%") +
                                                QStringLiteral(" )"));
            }
            prev_.setFontHeight(30);
            if (kind_ == Kind::Invoice || kind_ == Kind::Breakdown) {
                const QString t = QStringLiteral("請求番号");
                prev_.textOut(AlignCenterX(prev_, t, g_.boxLeft, g_.boxMid), 835, t);
            }
            if (kind_ != Kind::Receipt && kind_ != Kind::Quotation)
                prev_.textOut(g_.boxMid + 40, 835, QStringLiteral("指定コード"));
        }
        prev_.setFontHeight(35);
        prev_.setBrushColor(SkyBlue);
        const auto& hx = g_.headingX;
        const int descX = sample_ && g_.orientation == PaperOrientation::Landscape ? 730 : hx[1];
        prev_.textOut(hx[0], 980, QStringLiteral("日　付"));
        prev_.textOut(descX, 980, QStringLiteral("品 名　／　摘 要"));
        prev_.textOut(hx[2], 980, QStringLiteral("数量"));
        prev_.textOut(hx[3], 980, QStringLiteral("単位"));
        prev_.textOut(hx[4], 980, QStringLiteral("単価"));
        prev_.textOut(hx[5], 980, QStringLiteral("金額"));
        prev_.setBrushColor(PrintWhite);
        if (page_ == 1 && kind_ == Kind::Invoice) prev_.textOut(170, g_.bankNoteY, BankNote);
    }

    void pageHeader() {
        prev_.setBrushColor(PrintWhite);
        if (kakuin_) {
            const int left = g_.orientation == PaperOrientation::Landscape ? co_.SI_STAMP_LEFT2 : co_.SI_STAMP_LEFT;
            // Scaled to fit the seal's square with its proportions kept (a
            // round seal stays round), centred in the square.
            prev_.stretchPicture(left, left + co_.SI_STAMP_HEN, co_.SI_STAMP_TOP, co_.SI_STAMP_TOP + co_.SI_STAMP_HEN,
                                 true, SealPictureFile());
        }
        prev_.setFont(BodyFontSeikyu, 40);
        if (!inv_->SEI_SEIKYU_YMD.isEmpty())
            prev_.textOut(g_.dateX, 180, LongDate(inv_->SEI_SEIKYU_YMD));
        else
            prev_.textOut(g_.dateEmptyX, 180, QStringLiteral("年　　　月　　　日"));
        prev_.setFontHeight(35);
        const QString pageText = QStringLiteral("P. ") + QString::number(page_);
        prev_.textOut(AlignRightX(prev_, pageText, 0, g_.right), 280, pageText);

        const auto& a = inv_->SEI_TAK_ATENA;
        if (co_.SI_TAK_IKBN == 1) {
            prev_.setFont(BodyFontSeikyu, 50, true);
            prev_.textOut(170, 315, a[0]);
            prev_.textOut(170, 370, a[1]);
            prev_.setFont(BodyFontSeikyu, 35);
            prev_.textOut(170, 430, a[2]);
            prev_.textOut(170, 475, a[3]);
            prev_.textOut(170, 520, a[4]);
        } else {
            prev_.setFont(BodyFontSeikyu, 35);
            prev_.textOut(170, 280, PostLine(inv_->SEI_TAK_POSTNO));
            prev_.textOut(170, 325, inv_->SEI_TAK_ADS1);
            prev_.textOut(170, 370, inv_->SEI_TAK_ADS2);
            prev_.setFont(BodyFontSeikyu, 50, true);
            prev_.textOut(170, 415, a[0]);
            prev_.textOut(170, 470, a[1]);
            prev_.setFont(BodyFontSeikyu, 35);
            prev_.textOut(170, 530, a[2]);
            prev_.textOut(170, 575, a[3]);
            prev_.textOut(170, 620, a[4]);
        }

        int dy = 0;
        // The company's lines over the seal: their cells are not filled, so
        // the seal shows around the characters as a stamp does.
        prev_.setBrushClear(true);
        prev_.setFont(BodyFontSeikyu, 50, true);
        FitFontHeight(prev_, company_[0], g_.companyX, g_.right, dy);
        prev_.textOut(g_.companyX, 440 + dy, company_[0]);
        static const int ys[] = {505, 550, 595, 640, 685, 730};
        for (int i = 1; i < 7; ++i) {
            prev_.setFont(BodyFontSeikyu, 35);
            FitFontHeight(prev_, company_[i], g_.companyX, g_.right, dy);
            prev_.textOut(g_.companyX, ys[i - 1] + dy, company_[i]);
        }
        prev_.setBrushColor(PrintWhite);
        prev_.setFont(BodyFontSeikyu, 35);

        if (page_ != 1) return;
        // the amount box
        const QString amount = QStringLiteral("￥") + NumTextSeikyu(inv_->SEI_SEIKYU_KINGAKU);
        const QString shown = kind_ == Kind::Receipt ? amount + QStringLiteral("-") : amount;
        prev_.setFont(BodyFontSeikyu, 60, true);
        FitFontHeight(prev_, shown, 420, 760, dy);
        prev_.textOut(AlignRightX(prev_, amount, 420, 760), 808 + dy, shown);
        prev_.setFont(BodyFontSeikyu, 35);
        if (taxShown_) {
            prev_.setFontHeight(40);
            const QString tax = QStringLiteral("￥") + NumTextSeikyu(inv_->SEI_ZEI_KINGAKU);
            prev_.textOut(AlignRightX(prev_, tax, 0, 760), 877, tax);
            prev_.setFontHeight(35);
        }
        if (kind_ == Kind::Invoice || kind_ == Kind::Breakdown) {
            const QString no = HeaderPrintCode(inv_->SEI_CODE_YM, inv_->SEI_CODE_RENBAN, inv_->SEI_CODE_EDABAN);
            prev_.textOut(AlignCenterX(prev_, no, g_.boxLeft, g_.boxMid), 880, no);
        }
        if (kind_ != Kind::Receipt && kind_ != Kind::Quotation) {
            const QString code = inv_->SEI_SHITEICODE;
            if (code.size() < 10) {
                prev_.textOut(AlignCenterX(prev_, code, g_.boxMid, g_.right), 880, code);
            } else {
                FitFontHeight(prev_, code, g_.boxMid + 10, g_.right, dy);
                prev_.textOut(g_.boxMid + 10, 880 + dy, code);
                prev_.setFontHeight(35);
            }
        }
    }

    void buildCompanyLines() {
        for (QString& l : company_) l.clear();
        company_[0] = co_.SI_CORP_NAME;
        auto add = [this](const QString& v) {
            if (v.isEmpty()) return;
            for (QString& l : company_)
                if (l.isEmpty()) {
                    l = v;
                    return;
                }
        };
        add(co_.SI_CORP_DAIHYO);
        add(PostLine(co_.SI_POSTNO));
        add(co_.SI_ADS);
        add(co_.SI_ADS2);
        if (!co_.SI_TEL.isEmpty()) add(QStringLiteral("TEL：") + co_.SI_TEL);
        if (!co_.SI_FAX.isEmpty()) add(QStringLiteral("FAX：") + co_.SI_FAX);
    }

    // Both bank lines are fitted inside the table's right edge (the paper's
    // edge lies beyond it in every style).
    void bankBlock() {
        std::array<QString, 2> bank;
        auto put = [&bank](const QString& v) {
            for (QString& l : bank)
                if (l.isEmpty()) {
                    l = v;
                    return;
                }
        };
        const QString sep = QStringLiteral("　");
        if (inv_->SEI_BANK1_IKBN == 1)
            put(co_.SI_BANK_NAME1 + sep + co_.SI_BANK_SHITEN1 + sep + co_.SI_BANK_SYURUI1 + sep + co_.SI_BANK_NUMBER1);
        if (inv_->SEI_BANK2_IKBN == 1)
            put(co_.SI_BANK_NAME2 + sep + co_.SI_BANK_SHITEN2 + sep + co_.SI_BANK_SYURUI2 + sep + co_.SI_BANK_NUMBER2);
        prev_.setBrushColor(PrintWhite);
        int dy = 0;
        prev_.setFont(BodyFontSeikyu, 35);
        FitFontHeight(prev_, bank[0], 170, g_.right, dy);
        prev_.textOut(170, g_.bankY1 + dy, bank[0]);
        prev_.setFont(BodyFontSeikyu, 35);
        FitFontHeight(prev_, bank[1], 170, g_.right, dy);
        prev_.textOut(170, g_.bankY2 + dy, bank[1]);
        prev_.setFont(BodyFontSeikyu, 35);
    }

    // ---- rows ----
    void advance() {
        ++counter_;
        stripe_ = !stripe_;
        if (counter_ > g_.rowsPerPage) {
            ++page_;
            prev_.newPage();
            tableFrame();
            titles();
            pageHeader();
            counter_ = 1;
            stripe_ = false;
        }
        y_ = g_.rowY0 + g_.rowStep * counter_;
        prev_.setBrushColor(stripe_ ? InactiveGradient : PrintWhite);
    }

    // The text fitted to [x1, x2] and placed by `place` (the x of the fitted text).
    template <class Place>
    void fitted(const QString& text, int x1, int x2, int y, Place place) {
        prev_.setFont(BodyFontSeikyu, 35);
        int dy = 0;
        FitFontHeight(prev_, text, x1, x2, dy);
        prev_.textOut(place(text), y + dy, text);
        prev_.setFontHeight(35);
    }

    void fittedLeft(const QString& t, int x1, int x2, int y) {
        fitted(t, x1, x2, y, [x1](const QString&) { return x1; });
    }
    void fittedRight(const QString& t, int x1, int x2, int right, int y) {
        fitted(t, x1, x2, y, [this, right](const QString& s) { return AlignRightX(prev_, s, 0, right); });
    }
    void fittedCenter(const QString& t, int x1, int x2, int c1, int c2, int y) {
        fitted(t, x1, x2, y, [this, c1, c2](const QString& s) { return AlignCenterX(prev_, s, c1, c2); });
    }

    void jobHeading(const QString& name) {
        fittedLeft(QStringLiteral("【工事名：") + name + QStringLiteral("】"), 340, g_.descRight, y_);
    }

    void jobTotal() {
        totalRow(QStringLiteral("工事計"), jobSum_);
        jobSum_ = Currency();
    }

    void lineRow(const LineData& l) {
        const int p = l.URI_WRITE_IKBN;
        prev_.setFont(BodyFontSeikyu, 35);
        if (p == 1 && !l.URI_URIAGE_YMD.isEmpty()) {
            const QString d = QString::number(l.URI_URIAGE_YMD.month()) + QStringLiteral("/") +
                              QString::number(l.URI_URIAGE_YMD.day());
            prev_.textOut(AlignCenterX(prev_, d, 170, 330), y_, d);
        }
        if (g_.secondTextLine) {
            fittedLeft(l.URI_HINMEI, 340, g_.descRight, y_);
            fittedLeft(l.URI_TEKIYOU, 340, g_.descRight, y_ + 45);
        } else {
            fittedLeft(l.URI_HINMEI + QStringLiteral("　　") + l.URI_TEKIYOU, 340, g_.descRight, y_);
        }
        if (p == 1 || p == 4) {
            fittedCenter(NumTextSeikyu(l.URI_SURYO), g_.qtyFit1, g_.qtyFit2, g_.qtyC1, g_.qtyC2, y_);
            fittedCenter(l.URI_TANI, g_.unitFit1, g_.unitFit2, g_.unitC1, g_.unitC2, y_);
            fittedRight(NumTextSeikyu(l.URI_TANKA), g_.priceFit1, g_.priceFit2, g_.priceFit2, y_);
        }
        if (p == 1 || p == 2 || p == 4) {
            fittedRight(NumTextSeikyu(l.URI_KINGAKU), g_.amountFit1, g_.amountFit2, g_.amountFit2, y_);
            jobSum_ += l.URI_KINGAKU;
        }
    }

    void detailLines(const QList<LineData>& lines) {
        counter_ = 0;
        stripe_ = true;
        jobSum_ = Currency();
        const bool byJob = pattern_ == 4;
        // Lines saved without a job have no heading; their amounts stay in
        // the sum of the job around them (before the first heading: of the
        // first job), so the job totals add up to the subtotal.
        JobGroups groups;
        for (const LineData& l : lines) {
            advance();
            if (byJob && groups.startsGroup(l.URI_KMID)) {
                if (groups.startedBefore()) {
                    jobTotal();
                    advance();
                }
                jobHeading(l.jobName);
                advance();
            }
            lineRow(l);
        }
        if (byJob) {
            advance();
            jobTotal();
        }
        totals();
    }

    void totals() {
        for (int i = 0; i < 4; ++i) {
            if ((i == 1 || i == 2) && !taxShown_) continue;
            advance();
            if (i == 0) continue;
            QString caption;
            Currency value;
            if (i == 1) {
                caption = SubtotalRowCaption();
                value = inv_->SEI_URIAGE_KINGAKU_GOUKEI;
            } else if (i == 2) {
                caption = TaxRowCaption(inv_->SEI_TAX_RATE.isZero() && !sample_ ? QString()
                                                                                 : RateText(inv_->SEI_TAX_RATE));
                value = inv_->SEI_ZEI_KINGAKU;
            } else {
                caption = TotalRowCaption();
                value = inv_->SEI_SEIKYU_KINGAKU;
            }
            totalRow(caption, value);
        }
    }

    // The caption inside the description column, the amount in its column.
    void totalRow(const QString& caption, Currency value) {
        prev_.setFont(BodyFontSeikyu, 35);
        TotalRowOut(prev_, y_, caption, g_.captionRight, NumTextSeikyu(value), g_.amountFit1, g_.amountFit2);
    }

    PrintCanvas& prev_;
    const GeometrySeikyu& g_;
    const CompanyData& co_;
    QString title_;
    bool kakuin_;
    bool sample_;
    Kind kind_;
    const InvoiceData* inv_ = nullptr;
    int pattern_ = 0;
    int page_ = 1;
    int counter_ = 0;
    int y_ = 0;
    bool stripe_ = true;
    bool taxShown_ = true;
    Currency jobSum_;
    std::array<QString, 7> company_;
};

// ---- reading ----

QString StrSeikyu(const db::Query& q, const char* name) { return q.field(name).asQString(); }
int IntSeikyu(const db::Query& q, const char* name) { return q.field(name).isNull() ? 0 : q.field(name).asInt(); }
Currency Curr(const db::Query& q, const char* name) {
    return q.field(name).isNull() ? Currency() : q.field(name).asCurrency();
}

CompanyData ReadCompany(db::Query& q) {
    CompanyData c;
    q.setSQL("select * from SYSTEM_INFO where SI_ID = 1");
    q.open();
    if (!q.eof()) {
        c.SI_CORP_NAME = StrSeikyu(q, "SI_CORP_NAME");
        c.SI_CORP_DAIHYO = StrSeikyu(q, "SI_CORP_DAIHYO");
        c.SI_POSTNO = StrSeikyu(q, "SI_POSTNO");
        c.SI_ADS = StrSeikyu(q, "SI_ADS");
        c.SI_ADS2 = StrSeikyu(q, "SI_ADS2");
        c.SI_TEL = StrSeikyu(q, "SI_TEL");
        c.SI_FAX = StrSeikyu(q, "SI_FAX");
        c.SI_BANK_NAME1 = StrSeikyu(q, "SI_BANK_NAME1");
        c.SI_BANK_SHITEN1 = StrSeikyu(q, "SI_BANK_SHITEN1");
        c.SI_BANK_SYURUI1 = StrSeikyu(q, "SI_BANK_SYURUI1");
        c.SI_BANK_NUMBER1 = StrSeikyu(q, "SI_BANK_NUMBER1");
        c.SI_BANK_NAME2 = StrSeikyu(q, "SI_BANK_NAME2");
        c.SI_BANK_SHITEN2 = StrSeikyu(q, "SI_BANK_SHITEN2");
        c.SI_BANK_SYURUI2 = StrSeikyu(q, "SI_BANK_SYURUI2");
        c.SI_BANK_NUMBER2 = StrSeikyu(q, "SI_BANK_NUMBER2");
        c.SI_TAK_IKBN = IntSeikyu(q, "SI_TAK_IKBN");
        c.SI_SEIKYU_TITLE = StrSeikyu(q, "SI_SEIKYU_TITLE");
        c.SI_STAMP_TOP = IntSeikyu(q, "SI_STAMP_TOP");
        c.SI_STAMP_LEFT = IntSeikyu(q, "SI_STAMP_LEFT");
        c.SI_STAMP_LEFT2 = IntSeikyu(q, "SI_STAMP_LEFT2");
        c.SI_STAMP_HEN = IntSeikyu(q, "SI_STAMP_HEN");
        c.SI_TAX_NOT_PRINT_IKBN = IntSeikyu(q, "SI_TAX_NOT_PRINT_IKBN");
    }
    q.close();
    return c;
}

bool ReadInvoice(db::Query& q, int id, InvoiceData& inv) {
    q.setSQL("select * from SEIKYU where SEI_ID = :QID");
    q.param("QID").setInt(id);
    q.open();
    const bool found = !q.eof();
    if (found) {
        inv.SEI_SEIKYU_YMD = q.field("SEI_SEIKYU_YMD").asDateTime();
        inv.SEI_CODE_YM = StrSeikyu(q, "SEI_CODE_YM");
        inv.SEI_CODE_RENBAN = StrSeikyu(q, "SEI_CODE_RENBAN");
        inv.SEI_CODE_EDABAN = StrSeikyu(q, "SEI_CODE_EDABAN");
        inv.SEI_SHITEICODE = StrSeikyu(q, "SEI_SHITEICODE");
        inv.SEI_TAX_RATE = Curr(q, "SEI_TAX_RATE");
        inv.SEI_URIAGE_KINGAKU_GOUKEI = Curr(q, "SEI_URIAGE_KINGAKU_GOUKEI");
        inv.SEI_ZEI_KINGAKU = Curr(q, "SEI_ZEI_KINGAKU");
        inv.SEI_SEIKYU_KINGAKU = Curr(q, "SEI_SEIKYU_KINGAKU");
        inv.SEI_TAK_POSTNO = StrSeikyu(q, "SEI_TAK_POSTNO");
        inv.SEI_TAK_ADS1 = StrSeikyu(q, "SEI_TAK_ADS1");
        inv.SEI_TAK_ADS2 = StrSeikyu(q, "SEI_TAK_ADS2");
        inv.SEI_TAK_ATENA[0] = StrSeikyu(q, "SEI_TAK_ATENA1");
        inv.SEI_TAK_ATENA[1] = StrSeikyu(q, "SEI_TAK_ATENA2");
        inv.SEI_TAK_ATENA[2] = StrSeikyu(q, "SEI_TAK_ATENA3");
        inv.SEI_TAK_ATENA[3] = StrSeikyu(q, "SEI_TAK_ATENA4");
        inv.SEI_TAK_ATENA[4] = StrSeikyu(q, "SEI_TAK_ATENA5");
        inv.SEI_BANK1_IKBN = IntSeikyu(q, "SEI_BANK1_IKBN");
        inv.SEI_BANK2_IKBN = IntSeikyu(q, "SEI_BANK2_IKBN");
        inv.SEI_SEIKYU_PTN = IntSeikyu(q, "SEI_SEIKYU_PTN");
    }
    q.close();
    return found;
}

QList<LineData> ReadLinesSeikyu(db::Query& q, db::Query& names, int id, bool byJob) {
    QList<LineData> lines;
    q.setSQL(std::string("select * from URIAGE where URI_SEIID = :QID") +
             (byJob ? " order by URI_SORT_KM,URI_KMID,URI_URIAGE_YMD,URI_DENPYO_CODE,URI_SORT"
                    : " order by URI_URIAGE_YMD,URI_DENPYO_CODE,URI_SORT"));
    q.param("QID").setInt(id);
    q.open();
    for (; !q.eof(); q.next()) {
        LineData l;
        l.URI_URIAGE_YMD = q.field("URI_URIAGE_YMD").asDateTime();
        l.URI_HINMEI = StrSeikyu(q, "URI_HINMEI");
        l.URI_TEKIYOU = StrSeikyu(q, "URI_TEKIYOU");
        l.URI_TANI = StrSeikyu(q, "URI_TANI");
        l.URI_SURYO = Curr(q, "URI_SURYO");
        l.URI_TANKA = Curr(q, "URI_TANKA");
        l.URI_KINGAKU = Curr(q, "URI_KINGAKU");
        l.URI_WRITE_IKBN = IntSeikyu(q, "URI_WRITE_IKBN");
        l.URI_KMID = IntSeikyu(q, "URI_KMID");
        lines << l;
    }
    q.close();
    if (!byJob) return lines;
    // The job name of each heading (one lookup per change of job).
    int last = -1;
    QString lastName;
    for (LineData& l : lines) {
        if (l.URI_KMID != last) {
            last = l.URI_KMID;
            names.setSQL("select KM_NAME from MASTER_KOUJI where KM_ID = :QID");
            names.param("QID").setInt(last);
            names.open();
            lastName = names.eof() ? QString() : names.field("KM_NAME").asQString();
            names.close();
        }
        l.jobName = lastName;
    }
    return lines;
}

bool PrintInvoices(PrintCanvas& prev, const TPrintRequest& request, int style) {
    const GeometrySeikyu& g = GeometryOfSeikyu(style);
    const TPrintRows rows = request.rows(QStringLiteral("StringGrid1"));
    const QString title = request.text(QStringLiteral("Edit_SI_SEIKYU_TITLE"));
    const bool kakuin = request.checked(QStringLiteral("Kakuin"));
    prev.setOrientation(g.orientation);
    db::Database& dbase = MainDatabase();
    db::Transaction tr(&dbase);
    db::Query q(&dbase, &tr);
    db::Query names(&dbase, &tr);
    tr.start();
    bool ok = true;
    try {
        const CompanyData company = ReadCompany(q);
        PrintDocScope doc(prev);
        bool first = true;
        for (const QStringList& row : rows) {
            const int id = SafeStrToInt(PrintCell(row, 0), 0);
            if (!first) prev.newPage();
            first = false;
            InvoiceData inv;
            if (!ReadInvoice(q, id, inv)) {
                ok = false;
                break;
            }
            const QString patternCell = PrintCell(row, 4);
            const int pattern = patternCell.isEmpty() ? inv.SEI_SEIKYU_PTN : SafeStrToInt(patternCell, 0);
            const QList<LineData> lines = ReadLinesSeikyu(q, names, id, pattern == 4);
            InvoiceDrawer(prev, g, company, title, kakuin, false).draw(inv, pattern, lines);
        }
    } catch (const db::DbError&) {
        ok = false;
    }
    TUBRAData::RollbackQuietly(tr);
    if (ok) prev.show();
    return ok;
}

const QString SampleSuffix[] = {QStringLiteral(" （サンプル　縦様式１）"), QStringLiteral(" （サンプル　縦様式２）"),
                                QStringLiteral(" （サンプル　横様式）")};

bool PrintSample(PrintCanvas& prev, const TPrintRequest& request, int style) {
    const GeometrySeikyu& g = GeometryOfSeikyu(style);
    CompanyData co;
    co.SI_CORP_NAME = QStringLiteral("株式会社　ＸＸＸＸＸＸＸＸＸＸ");
    co.SI_CORP_DAIHYO = QStringLiteral("　△△支店　□□部");
    co.SI_POSTNO = QStringLiteral("〒XXX-XXXX");
    co.SI_ADS = QStringLiteral("東京都ＸＸ市ＸＸ町　１-２-３");
    co.SI_ADS2 = QStringLiteral("○○○ビル５Ｆ");
    co.SI_TEL = QStringLiteral("XXX-XXX-XXXX");
    co.SI_FAX = QStringLiteral("XXX-XXX-XXXX");
    const QString bank[] = {QStringLiteral("○○銀行"), QStringLiteral("ＸＸ支店"), QStringLiteral("普通"),
                            QStringLiteral("XXXXXX")};
    co.SI_BANK_NAME1 = co.SI_BANK_NAME2 = bank[0];
    co.SI_BANK_SHITEN1 = co.SI_BANK_SHITEN2 = bank[1];
    co.SI_BANK_SYURUI1 = co.SI_BANK_SYURUI2 = bank[2];
    co.SI_BANK_NUMBER1 = co.SI_BANK_NUMBER2 = bank[3];
    co.SI_TAK_IKBN = SafeStrToInt(request.text(QStringLiteral("ComboBox_SI_TAK_IKBN")), 0) == 1 ? 1 : 0;
    co.SI_STAMP_TOP = SafeStrToInt(request.text(QStringLiteral("Edit_SI_STAMP_TOP")), 0);
    co.SI_STAMP_LEFT = SafeStrToInt(request.text(QStringLiteral("Edit_SI_STAMP_LEFT")), 0);
    co.SI_STAMP_LEFT2 = SafeStrToInt(request.text(QStringLiteral("Edit_SI_STAMP_LEFT2")), 0);
    co.SI_STAMP_HEN = SafeStrToInt(request.text(QStringLiteral("Edit_SI_STAMP_HEN")), 0);

    InvoiceData inv;
    inv.SEI_SEIKYU_YMD = *DateTime::fromYMD(2021, 1, 31);
    inv.SEI_CODE_YM = QStringLiteral("202101");
    inv.SEI_CODE_RENBAN = QStringLiteral("0001");
    inv.SEI_CODE_EDABAN = QStringLiteral("00");
    inv.SEI_SHITEICODE = QStringLiteral("A012345");
    inv.SEI_TAX_RATE = dtSystem_Info.SI_TAX_RATE;
    inv.SEI_URIAGE_KINGAKU_GOUKEI = Currency::fromInt(100000);
    inv.SEI_ZEI_KINGAKU = Currency::fromInt(10000);
    inv.SEI_SEIKYU_KINGAKU = Currency::fromInt(110000);
    inv.SEI_TAK_POSTNO = QStringLiteral("〒XXX-XXXX");
    inv.SEI_TAK_ADS1 = QStringLiteral("東京都ＸＸ区ＸＸ町　１-２-３");
    inv.SEI_TAK_ATENA[0] = QStringLiteral("ＸＸＸＸ建設株式会社");
    inv.SEI_TAK_ATENA[2] = QStringLiteral("ＸＸＸＸＸ駅前開発工事");
    inv.SEI_BANK1_IKBN = inv.SEI_BANK2_IKBN = 1;

    QList<LineData> lines;
    for (int i = 0; i < 2; ++i) {
        LineData l;
        l.URI_URIAGE_YMD = *DateTime::fromYMD(2021, 1, 5 + i);
        l.URI_HINMEI = QStringLiteral("品名");
        l.URI_TEKIYOU = QStringLiteral("摘要");
        l.URI_SURYO = Currency::fromInt(i == 0 ? 2 : 1);
        l.URI_TANI = i == 0 ? QStringLiteral("個") : QStringLiteral("本");
        l.URI_TANKA = Currency::fromInt(i == 0 ? 35000 : 30000);
        l.URI_KINGAKU = Currency::fromInt(i == 0 ? 70000 : 30000);
        l.URI_WRITE_IKBN = 1;
        lines << l;
    }

    const QString title = request.text(QStringLiteral("Edit_SI_SEIKYU_TITLE")) + SampleSuffix[style];
    prev.setOrientation(g.orientation);
    {
        PrintDocScope doc(prev);
        InvoiceDrawer(prev, g, co, title, true, true).draw(inv, 1, lines);
    }
    prev.show();
    return true;
}

}  // namespace

QString InvoiceDocTitle(int docKind, const QString& companyInvoiceTitle) {
    switch (docKind) {
        case DocKindDelivery: return TitleDelivery;
        case DocKindReceipt: return TitleReceipt;
        case DocKindBreakdown: return TitleBreakdown;
        case DocKindQuotation: return TitleQuotation;
        default: return companyInvoiceTitle;
    }
}

bool PrintSeikyuFormat01(PrintCanvas& prev, const TPrintRequest& request) { return PrintInvoices(prev, request, 0); }
bool PrintSeikyuFormat02(PrintCanvas& prev, const TPrintRequest& request) { return PrintInvoices(prev, request, 1); }
bool PrintSeikyuFormat03(PrintCanvas& prev, const TPrintRequest& request) { return PrintInvoices(prev, request, 2); }

bool PrintSeikyuSample01(PrintCanvas& prev, const TPrintRequest& request) { return PrintSample(prev, request, 0); }
bool PrintSeikyuSample02(PrintCanvas& prev, const TPrintRequest& request) { return PrintSample(prev, request, 1); }
bool PrintSeikyuSample03(PrintCanvas& prev, const TPrintRequest& request) { return PrintSample(prev, request, 2); }

TPrintRequest InvoicePrintRequest(const QList<int>& ids, int style, int docKind, const QString& title, bool kakuin) {
    static const QHash<int, QString> names{{DocKindInvoice, QStringLiteral("請求書")},
                                           {DocKindBreakdown, QStringLiteral("内訳明細書")},
                                           {DocKindDelivery, QStringLiteral("納品書")},
                                           {DocKindReceipt, QStringLiteral("領収書")},
                                           {DocKindQuotation, QStringLiteral("見積書")}};
    TPrintRequest r;
    r.PrintReportNo = 1;
    r.PrintDocKind = docKind;
    r.Style = style;
    r.PrintReportLabel = names.value(docKind, names.value(DocKindInvoice)) +
                         (style == 2 ? QStringLiteral("　A4（横)") : QStringLiteral("　A4（縦)"));
    r.PrinterErrorMessage = PrinterRightsMessage;
    r.Texts.insert(QStringLiteral("Edit_SI_SEIKYU_TITLE"), title);
    r.Checks.insert(QStringLiteral("Kakuin"), kakuin);
    TPrintRows rows;
    for (int id : ids) {
        QStringList row(8);
        row[0] = QString::number(id);
        row[7] = QStringLiteral("1");
        rows << row;
    }
    r.Grids.insert(QStringLiteral("StringGrid1"), rows);
    return r;
}

TPrintRequest InvoiceSampleRequest(int style, const TInvoiceSampleInput& input) {
    TPrintRequest r;
    r.PrintReportNo = style == 0 ? 4 : style == 1 ? 5 : 19;
    r.Style = style;
    r.PrintReportLabel = style == 0 || style == 1 ? QStringLiteral("請求書　A4（縦)") : QStringLiteral("請求書　A4（横)");
    r.Texts.insert(QStringLiteral("Edit_SI_SEIKYU_TITLE"), input.Title);
    r.Texts.insert(QStringLiteral("Edit_SI_STAMP_LEFT"), input.StampLeft);
    r.Texts.insert(QStringLiteral("Edit_SI_STAMP_LEFT2"), input.StampLeft2);
    r.Texts.insert(QStringLiteral("Edit_SI_STAMP_TOP"), input.StampTop);
    r.Texts.insert(QStringLiteral("Edit_SI_STAMP_HEN"), input.StampHen);
    r.Texts.insert(QStringLiteral("ComboBox_SI_TAK_IKBN"), QString::number(input.TakIkbnIndex));
    return r;
}

}  // namespace dovra
