#include "billing/SeikyuLines.h"

#include "core/JobGroups.h"
#include "core/VTFunc.h"
#include "core/X_CSV_DOWN.h"

namespace dovra {

namespace {

QString TotalText(Currency c) { return FormatCurrWidth(QString::fromStdString(c.toString()), 9, 0); }
QString NumText(Currency c) { return FormatNumStr(QString::fromStdString(c.toString()), 9); }
QString Plain(Currency c) { return QString::fromStdString(c.toString()); }

}  // namespace

QString SlipHeadingText(const TUriage& l, Currency slipTotal) {
    const QString d = SafeDateToStr(l.URI_URIAGE_YMD);
    QString t = QStringLiteral("【   ") + d.mid(0, 4) + " / " + d.mid(5, 2) + " / " + d.mid(8, 2) +
                QStringLiteral("   】") + QStringLiteral("　　") + "U" + NormalizeIntStr(l.URI_DENPYO_CODE);
    if (l.URI_SGYID >= 1) t += " / W" + QString::number(l.URI_SGYID) + "\t";
    t += QStringLiteral("　　　　　　　　　　/　 ") + QStringLiteral("合計金額：") + TotalText(slipTotal);
    return t;
}

QString JobHeadingText(const QString& jobName, Currency jobTotal) {
    return QStringLiteral("【") + jobName + QStringLiteral("】 ") + QStringLiteral("合計金額：") + TotalText(jobTotal);
}

SlipList BuildSlipList(const std::vector<TUriage>& lines, int seikyuPtn, bool showLines, const JobNameFn& jobName) {
    SlipList out;
    const bool ptn4 = seikyuPtn == 4;
    JobGroups groups;
    QString prevCode;
    int jobRow = -1, slipRow = -1;
    Currency jobTotal, slipTotal;
    QString jobNameText;
    auto closeJob = [&] {
        if (jobRow < 0) return;
        out.rows[jobRow].total = jobTotal;
        out.rows[jobRow].cells[5] = JobHeadingText(jobNameText, jobTotal);
    };
    auto closeSlip = [&](const TUriage& first) {
        if (slipRow < 0) return;
        out.rows[slipRow].total = slipTotal;
        out.rows[slipRow].cells[5] = SlipHeadingText(first, slipTotal);
    };
    const TUriage* slipFirst = nullptr;
    for (const TUriage& l : lines) {
        if (ptn4 && groups.startsGroup(l.URI_KMID)) {
            if (slipFirst) closeSlip(*slipFirst);
            // Lines without a job before the first heading count into it.
            if (groups.startedBefore()) {
                closeJob();
                jobTotal = Currency();
            }
            jobNameText = jobName ? jobName(l.URI_KMID) : QString();
            SlipListRow r;
            r.kind = SlipListKind::JobHeader;
            r.cells = QStringList{"***", "***", "***", QString::number(l.URI_KMID), "H_km"};
            while (r.cells.size() < kSlipListCols) r.cells << QString();
            out.rows.push_back(r);
            jobRow = static_cast<int>(out.rows.size()) - 1;
            prevCode.clear();  // a slip heading follows every job heading
            slipFirst = nullptr;
        }
        if (slipFirst == nullptr || l.URI_DENPYO_CODE != prevCode) {
            if (slipFirst) closeSlip(*slipFirst);
            slipTotal = Currency();
            SlipListRow r;
            r.kind = SlipListKind::SlipHeader;
            r.cells = QStringList{QString::number(l.URI_SEIID), l.URI_DENPYO_CODE, QString::number(l.URI_SGYID),
                                  QString::number(l.URI_KMID), "H"};
            while (r.cells.size() < kSlipListCols) r.cells << QString();
            out.rows.push_back(r);
            slipRow = static_cast<int>(out.rows.size()) - 1;
            slipFirst = &l;
        }
        if (showLines) {
            SlipListRow r;
            r.kind = SlipListKind::Line;
            r.cells = QStringList{QString::number(l.URI_SEIID), l.URI_DENPYO_CODE, QString::number(l.URI_SGYID),
                                  QString::number(l.URI_KMID), "D", l.URI_HINMEI, l.URI_TEKIYOU,
                                  NumText(l.URI_SURYO), l.URI_TANI, NumText(l.URI_TANKA), NumText(l.URI_KINGAKU),
                                  l.URI_MEMO};
            out.rows.push_back(r);
        }
        if (ptn4) jobTotal += l.URI_KINGAKU;
        prevCode = l.URI_DENPYO_CODE;
        slipTotal += l.URI_KINGAKU;
        out.invoiceTotal += l.URI_KINGAKU;
    }
    if (ptn4) closeJob();
    if (slipFirst) closeSlip(*slipFirst);
    return out;
}

QString InvoiceLinesCsvFileName(const QString& year, const QString& month, const QString& name) {
    return QStringLiteral("請求明細一覧_") + year + QStringLiteral("年") + month + QStringLiteral("月") +
           CsvFileNamePart(name) + ".csv";
}

QStringList InvoiceLinesCsv(const std::vector<TUriage>& lines, int seikyuPtn, const JobNameFn& jobName,
                            const InvoiceAmountTexts& amounts) {
    QStringList out;
    auto add = [&](const QStringList& fields) { out << CsvLine(fields, QLatin1Char(',')) + ","; };
    out << QStringLiteral("売上日,品名,摘要,数量,単位,単価,金額,メモ,");  // the heading line as it stands
    const bool ptn4 = seikyuPtn == 4;
    bool first = true;
    JobGroups groups;
    Currency jobTotal;
    auto jobFooter = [&] {
        add(QStringList{"", QStringLiteral("工事計"), "", "", "", "", jobTotal.isZero() ? QString() : Plain(jobTotal), ""});
    };
    for (const TUriage& l : lines) {
        if (ptn4 && groups.startsGroup(l.URI_KMID)) {
            // Lines without a job before the first heading count into it.
            if (groups.startedBefore()) {
                jobFooter();
                jobTotal = Currency();
            }
            add(QStringList{QStringLiteral("【") + (jobName ? jobName(l.URI_KMID) : QString()) + QStringLiteral("】"),
                            "", "", "", "", "", "", ""});
        }
        add(QStringList{SafeDateToStr(l.URI_URIAGE_YMD), l.URI_HINMEI, l.URI_TEKIYOU, Plain(l.URI_SURYO), l.URI_TANI,
                        Plain(l.URI_TANKA), Plain(l.URI_KINGAKU), l.URI_MEMO});
        if (ptn4) jobTotal += l.URI_KINGAKU;
        first = false;
    }
    if (ptn4 && !first) jobFooter();
    add(QStringList{QStringLiteral("税抜金額合計：") + amounts.goukei, QStringLiteral("消費税額：") + amounts.zei,
                    QStringLiteral("請求金合計：") + amounts.seikyu});
    return out;
}

CsvResult WriteInvoiceLinesCsv(const QString& fileName, const std::vector<TUriage>& lines, int seikyuPtn,
                               const JobNameFn& jobName, const InvoiceAmountTexts& amounts) {
    const QStringList text = InvoiceLinesCsv(lines, seikyuPtn, jobName, amounts);
    return CSV_Write([](int, int) { return QString(); }, 0, {}, QLatin1Char(','), fileName, text.join("\r\n"));
}

}  // namespace dovra
