// The invoice form's list of sales slips as plain values (job headings,
// slip headings, lines), the running totals that the form shows, and the
// CSV export of the invoice's lines.
//
// What the invoice form calls:
//   load / reload:  rows = BuildSlipList(LoadInvoiceLines(id, ptn), ptn, showLines, jobName)
//                   then, unless the manual box is checked,
//                   ComputeInvoiceTotals(rows.invoiceTotal, rate, SI_ROUNDING_TAX_IKBN)
//                   (core/SlipMoney.h) for the amount fields; the stored
//                   amounts were already written by the slip save or delete.
//   抽出:           WriteInvoiceLinesCsv(file, lines, ptn, jobName, amounts)
#pragma once

#include "billing/Uriage.h"
#include "core/X_CSV_DOWN.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace dovra {

enum class SlipListKind { JobHeader, SlipHeader, Line };

struct SlipListRow {
    SlipListKind kind = SlipListKind::Line;
    // Columns 0-11 of the list: 0 URI_SEIID, 1 URI_DENPYO_CODE, 2 URI_SGYID,
    // 3 URI_KMID, 4 "H_km" / "H" / "D", 5 heading text or item name, 6
    // description, 7 quantity, 8 unit, 9 unit price, 10 amount, 11 memo.
    QStringList cells;
    Currency total;  // headings: the job's or the slip's total
};

struct SlipList {
    std::vector<SlipListRow> rows;  // without the title row
    Currency invoiceTotal;          // sum of every line amount
};

inline constexpr int kSlipListCols = 12;

// The job name of a job ID (NameGet of "Master_Kouji" in the program).
using JobNameFn = std::function<QString(int kmId)>;

// Lines in LoadInvoiceLines' order. Throws CurrencyOverflow when a total
// cannot be represented (the form shows kMsgInvoiceTotalOverflow).
SlipList BuildSlipList(const std::vector<TUriage>& lines, int seikyuPtn, bool showLines, const JobNameFn& jobName);

// "【   2024 / 05 / 20   】　　U123 / W45\t　…/　 合計金額：    1,000"
QString SlipHeadingText(const TUriage& firstLine, Currency slipTotal);
QString JobHeadingText(const QString& jobName, Currency jobTotal);

struct InvoiceAmountTexts {
    QString goukei, zei, seikyu;  // as in the amount fields, without separators
};

// The default file name "請求明細一覧_YYYY年M月<name>.csv".
QString InvoiceLinesCsvFileName(const QString& year, const QString& month, const QString& name);
// The CSV lines (without line ends): the heading line
// "売上日,品名,摘要,数量,単位,単価,金額,メモ,", then every field quoted, a quote
// inside a cell doubled, each field followed by a comma.
QStringList InvoiceLinesCsv(const std::vector<TUriage>& lines, int seikyuPtn, const JobNameFn& jobName,
                            const InvoiceAmountTexts& amounts);
// Writes them in the Windows Japanese code page with CR LF; throws CsvWriteError.
// The result counts the characters written as '?'.
CsvResult WriteInvoiceLinesCsv(const QString& fileName, const std::vector<TUriage>& lines, int seikyuPtn,
                          const JobNameFn& jobName, const InvoiceAmountTexts& amounts);

}  // namespace dovra
