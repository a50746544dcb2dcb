#include "printing/Print_Arari.h"

#include "core/VTFunc.h"
#include "printing/X_plAlignment.h"

namespace dovra {

namespace {

const QString BodyFont = QStringLiteral("ＭＳ Ｐゴシック");
constexpr int BodyHeight = 35;
constexpr int RowsPerPage = 21;

// Where a kind's texts and rows come from on its screen, and what they are called.
struct AmountSource {
    QString title;
    QString nameLead;
    QString nameControl;
    QString grid;
    QString firstHeading;
    int firstCol;
    QString amountHeading;
    int amountCol;
    bool byMonthLabel = false;  // the breakdown of one month: "Label_YM" + " 月分"
    bool category = false;      // the job's public / private line
};

struct TableGeometry {
    int left = 200, top = 500, right, bottom = 2700, divider, amountRight;
};

const AmountSource* SourceOf(const QString& kind) {
    static const AmountSource supplier{QStringLiteral("支払先台帳（支払情報）"), QStringLiteral("支払先：　"),
                                       QStringLiteral("SM_NAME_Edit"), QStringLiteral("StringGrid2"),
                                       QStringLiteral("年月"), 0, QStringLiteral("税抜金額合計"), 1};
    static const AmountSource goods{QStringLiteral("品名台帳（売上情報）"), QStringLiteral("品名：　"),
                                    QStringLiteral("GM_NAME_Edit"), QStringLiteral("StringGrid2"),
                                    QStringLiteral("年月"), 0, QStringLiteral("売上金額"), 1};
    static const AmountSource cust{QStringLiteral("顧客台帳（売上情報）"), QStringLiteral("顧客名：　"),
                                   QStringLiteral("CM_NAME_Edit"), QStringLiteral("StringGrid2"),
                                   QStringLiteral("年月"), 2, QStringLiteral("売上金額"), 3};
    static const AmountSource kouji{QStringLiteral("工事台帳（売上情報）"), QStringLiteral("工事名：　"),
                                    QStringLiteral("KM_NAME_Edit"), QStringLiteral("StringGrid2"),
                                    QStringLiteral("年月"), 1, QStringLiteral("売上金額"), 2, false, true};
    static const AmountSource cust3{QStringLiteral("顧客台帳（売上情報  工事内訳）"), QStringLiteral("顧客名：　"),
                                    QStringLiteral("CM_NAME_Edit"), QStringLiteral("StringGrid3"),
                                    QStringLiteral("工事名"), 2, QStringLiteral("売上金額"), 3, true};
    if (kind == QLatin1String("SUPPLIER")) return &supplier;
    if (kind == QLatin1String("GOODS")) return &goods;
    if (kind == QLatin1String("CUST")) return &cust;
    if (kind == QLatin1String("KOUJI")) return &kouji;
    if (kind == QLatin1String("CUST3")) return &cust3;
    return nullptr;
}

TLedgerPeriod PeriodOf(const TPrintRequest& r) {
    return {r.text(QStringLiteral("From_YM_ComboBox1")), r.text(QStringLiteral("From_YM_ComboBox2")),
            r.text(QStringLiteral("To_YM_ComboBox1")), r.text(QStringLiteral("To_YM_ComboBox2"))};
}

// The amount cell as printed: its number with separators, "0" for zero or
// for a text that is not a number.
QString AmountText(const QString& cell) {
    const Currency value = SafeStrToCurr(cell, Currency());
    if (value.isZero()) return QStringLiteral("0");
    return FormatNumStr(QString::fromStdString(value.toString()), 9);
}

// A job name of more than 16 characters: its first 16 and "･･･".
QString ShortJobName(const QString& name) {
    const QList<uint> chars = name.toUcs4();
    if (chars.size() <= 16) return name;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), 16) + QStringLiteral("･･･");
}

class AmountLedger {
public:
    AmountLedger(PrintCanvas& prev, const TPrintRequest& request, const AmountSource& source, const TableGeometry& g)
        : prev_(prev), req_(request), src_(source), g_(g) {}

    void draw() {
        // Everything the heading shows is fixed before drawing starts.
        printDate_ = QStringLiteral("印刷日：") + SafeDateToStr(req_.PrintDate);
        nameLine_ = src_.nameLead + req_.text(src_.nameControl);
        periodLine_ = src_.byMonthLabel ? req_.text(QStringLiteral("Label_YM")) + QStringLiteral(" 月分")
                                        : LedgerPeriodLine(PeriodOf(req_));
        if (src_.category)
            categoryLine_ = QStringLiteral("区　 分：　（ ") +
                            (req_.checked(QStringLiteral("KM_KANMIN_SKBN_RadioButton1")) ? QStringLiteral("官庁")
                                                                                          : QStringLiteral("民間")) +
                            QStringLiteral(" ）");

        prev_.setOrientation(PaperOrientation::Portrait);
        {
            PrintDocScope doc(prev_);
            pageFrame();
            pageHeading();
            for (const QStringList& row : req_.rows(src_.grid)) {
                ++rowNo_;
                if (rowNo_ > RowsPerPage + 1) {
                    prev_.newPage();
                    pageFrame();
                    pageHeading();
                    rowNo_ = 2;
                }
                drawRow(row, 450 + 100 * rowNo_);
            }
        }
        prev_.show();
    }

private:
    void pageFrame() {
        prev_.setPenWidth(1);
        prev_.rectangle(g_.left, g_.top, g_.right, g_.bottom);
        prev_.line(g_.divider, g_.top, g_.divider, g_.bottom);
        for (int i = 0; i <= RowsPerPage; ++i) prev_.line(g_.left, g_.top + 100 * i, g_.right, g_.top + 100 * i);
        prev_.line(200, 250, 1150, 250);
    }

    void pageHeading() {
        prev_.setFont(BodyFont, BodyHeight);
        ++pageNo_;
        rowNo_ = 1;
        prev_.textOut(200, 200, src_.title);
        prev_.textOut(220, 300, nameLine_);
        if (src_.category) prev_.textOut(220, 350, categoryLine_);
        prev_.textOut(220, 400, periodLine_);
        prev_.textOut(1600, 150, QStringLiteral("P. ") + QString::number(pageNo_));
        prev_.textOut(1600, 200, printDate_);
        prev_.textOut(AlignCenterX(prev_, src_.firstHeading, g_.left, g_.divider), 550, src_.firstHeading);
        prev_.textOut(AlignCenterX(prev_, src_.amountHeading, g_.divider, g_.right), 550, src_.amountHeading);
    }

    void drawRow(const QStringList& row, int y) {
        const QString first = PrintCell(row, src_.firstCol);
        if (src_.byMonthLabel) {
            prev_.setFontHeight(30);
            prev_.textOut(210, y, ShortJobName(first));
        } else {
            prev_.setFontHeight(BodyHeight);
            prev_.textOut(AlignCenterX(prev_, first, g_.left, g_.divider), y, first);
        }
        prev_.setFontHeight(BodyHeight);
        const QString amount = AmountText(PrintCell(row, src_.amountCol));
        prev_.textOut(AlignRightX(prev_, amount, g_.divider, g_.amountRight), y, amount);
    }

    PrintCanvas& prev_;
    const TPrintRequest& req_;
    const AmountSource& src_;
    TableGeometry g_;
    QString printDate_, nameLine_, periodLine_, categoryLine_;
    int pageNo_ = 0;
    int rowNo_ = 1;
};

void DrawLedger(PrintCanvas& prev, const TPrintRequest& request, const QString& kind,
                std::initializer_list<const char*> kinds, int right, int divider, int amountRight) {
    const AmountSource* src = SourceOf(kind);
    bool accepted = false;
    for (const char* k : kinds) accepted = accepted || kind == QLatin1String(k);
    if (!src || !accepted) return;
    TableGeometry g;
    g.right = right;
    g.divider = divider;
    g.amountRight = amountRight;
    AmountLedger(prev, request, *src, g).draw();
}

TPrintRequest LedgerRequest(int no, const QString& nameControl, const QString& name, const TLedgerPeriod& period,
                            const QString& grid, const TPrintRows& rows) {
    TPrintRequest r;
    r.PrintReportNo = no;
    r.PrintReportLabel = LabelA4Portrait;
    r.Texts.insert(nameControl, name);
    r.Texts.insert(QStringLiteral("From_YM_ComboBox1"), period.FromYear);
    r.Texts.insert(QStringLiteral("From_YM_ComboBox2"), period.FromMonth);
    r.Texts.insert(QStringLiteral("To_YM_ComboBox1"), period.ToYear);
    r.Texts.insert(QStringLiteral("To_YM_ComboBox2"), period.ToMonth);
    r.Grids.insert(grid, rows);
    return r;
}

}  // namespace

void PrintArariFormat01(PrintCanvas& prev, const TPrintRequest& request, const QString& kind) {
    DrawLedger(prev, request, kind, {"SUPPLIER", "GOODS"}, 1350, 750, 1340);
}

void PrintArariFormat02(PrintCanvas& prev, const TPrintRequest& request, const QString& kind) {
    DrawLedger(prev, request, kind, {"CUST", "KOUJI"}, 1080, 640, 1070);
}

void PrintArariFormat03(PrintCanvas& prev, const TPrintRequest& request, const QString& kind) {
    DrawLedger(prev, request, kind, {"CUST3"}, 1280, 940, 1275);
}

TPrintLayout PrintArariLayout(void (*format)(PrintCanvas&, const TPrintRequest&, const QString&),
                              const QString& kind) {
    return [format, kind](PrintCanvas& prev, const TPrintRequest& request) {
        format(prev, request, kind);
        return true;
    };
}

QString LedgerPeriodLine(const TLedgerPeriod& p) {
    const QString from = p.FromYear + QStringLiteral("年") + p.FromMonth + QStringLiteral("月");
    if (p.FromYear == p.ToYear && p.FromMonth == p.ToMonth) return QStringLiteral("期間：　") + from;
    return QStringLiteral("期間：　") + from + QStringLiteral("～") + p.ToYear + QStringLiteral("年") + p.ToMonth +
           QStringLiteral("月");
}

TPrintRequest CustSalesPrintRequest(const QString& custName, const TLedgerPeriod& period, const TPrintRows& rows) {
    return LedgerRequest(6, QStringLiteral("CM_NAME_Edit"), custName, period, QStringLiteral("StringGrid2"), rows);
}

TPrintRequest CustJobSalesPrintRequest(const QString& custName, const QString& labelYM, const TPrintRows& rows) {
    TPrintRequest r;
    r.PrintReportNo = 18;
    r.PrintReportLabel = LabelA4Portrait;
    r.Texts.insert(QStringLiteral("CM_NAME_Edit"), custName);
    r.Texts.insert(QStringLiteral("Label_YM"), labelYM);
    r.Grids.insert(QStringLiteral("StringGrid3"), rows);
    return r;
}

TPrintRequest KoujiSalesPrintRequest(const QString& jobName, bool kancho, const TLedgerPeriod& period,
                                     const TPrintRows& rows) {
    TPrintRequest r =
        LedgerRequest(7, QStringLiteral("KM_NAME_Edit"), jobName, period, QStringLiteral("StringGrid2"), rows);
    r.Checks.insert(QStringLiteral("KM_KANMIN_SKBN_RadioButton1"), kancho);
    return r;
}

TPrintRequest SupplierPaymentsPrintRequest(const QString& supplierName, const TLedgerPeriod& period,
                                           const TPrintRows& rows) {
    return LedgerRequest(8, QStringLiteral("SM_NAME_Edit"), supplierName, period, QStringLiteral("StringGrid2"), rows);
}

TPrintRequest GoodsSalesPrintRequest(const QString& goodsName, const TLedgerPeriod& period, const TPrintRows& rows) {
    return LedgerRequest(9, QStringLiteral("GM_NAME_Edit"), goodsName, period, QStringLiteral("StringGrid2"), rows);
}

}  // namespace dovra
