// The payment notice form's header as plain values: its checks in the
// form's order, the write buffer filled from the fields, and the save (a new
// notice numbered inside the writing transaction, an update renumbered only
// when the payment month moved).
#pragma once

#include "core/NumberedHeader.h"
#include "core/X_CSV_DOWN.h"
#include "payments/Meisai.h"
#include "payments/dtShiharai.h"

#include <QString>
#include <QStringList>

namespace dovra {

struct NoticeFields {
    int shrId = 0;             // 0: not stored yet
    QString mode;              // "I", "U", "C", "R"
    bool monthChanged = false, workerChanged = false;
    int smId = 0;
    QString smName;
    QString year, month;       // "2024", "5"
    QString shimebi;           // "05".."25", "末", "99"
    QString closeDateText;     // "yyyy/mm/dd"
    QString taxPercent;        // "10"
    QString goukei, zei, total;  // amount boxes (separators allowed)
    QString adjast, maeharai;    // the hidden adjustment and prepayment boxes, written back as they stand
    bool manual = false;
    QString postNo, ads1, ads2, atena1, atena2, memo;
    DateTime yoteiYmd;
};

enum class NoticeField { None, Year, Worker, Month, Shimebi, CloseDate, TaxRate, Goukei, Zei, Total };

struct NoticeIssue {
    QString message;
    NoticeField field = NoticeField::None;
    bool question = false;  // a Yes/No question: Yes goes on
};

// The first failing check; nothing when the fields pass. The month checks
// refuse when their read fails (kMsgGeneralError). `ask` answers the
// same-month question (No ends the check with the issue returned).
std::optional<NoticeIssue> ValidateNoticeFields(const NoticeFields& f, const std::function<bool(const QString&)>& ask);

// The write buffer from the fields (rate / 100, amounts as currency, the
// closing day "99" for "末").
TShiharai NoticeBuffer(const NoticeFields& f);

// Insert (no ID yet) or update (a new code in the month shown when
// `monthChanged`); LastID_SHR set on success.
HeaderSaveResult SaveNotice(const NoticeFields& f);

// ---- the notice form's slip list ------------------------------------------------

// Columns: 0 MEI_SHRID, 1 MEI_DENPYO_CODE, 2 "H" (slip heading) or "D" (line),
// 3 the heading text or the item name, 4 description, 5 quantity, 6 unit,
// 7 unit price, 8 amount (numbers with separators), 9 job name, 10 memo.
inline constexpr int kNoticeListCols = 11;
inline const QString kNoticeListTitle =
    QStringLiteral("【       作業日       】　　伝票コード　　             /　　合計金額");

enum class NoticeListKind { SlipHeader, Line };
struct NoticeListRow {
    NoticeListKind kind = NoticeListKind::Line;
    QStringList cells;
    Currency total;  // headings: the slip's total
};
struct NoticeSlipList {
    std::vector<NoticeListRow> rows;  // without the title row
    Currency grandTotal;              // sum of every line amount
};

// "【   2024 / 05 / 20   】　　S12 / W3　　　　　　　　　　/　 合計金額：   58,000"
QString NoticeSlipHeadingText(const TMeisai& firstLine, Currency slipTotal);
// Lines in LoadNoticeLines' order; line rows only when `showLines`. Throws
// CurrencyOverflow when a total cannot be represented.
NoticeSlipList BuildNoticeSlipList(const std::vector<MeisaiLine>& lines, bool showLines);

// The notice's lines as the form's "抽出" writes them: the plain heading
// "作業日,工事名,品名,数量,単位,単価,金額,メモ,", one line per detail line
// (every value quoted, quotes doubled, each followed by a comma; numbers
// plain), then the three amounts (without separators).
QString NoticeLinesCsvFileName(const QString& year, const QString& month, const QString& workerName);
QStringList NoticeLinesCsv(int shrId, const QString& goukei, const QString& zei, const QString& total);
// Writes them in the Windows Japanese code page with CR LF; throws CsvWriteError.
// The result counts the characters written as '?'.
CsvResult WriteNoticeLinesCsv(const QString& fileName, int shrId, const QString& goukei, const QString& zei,
                         const QString& total);

}  // namespace dovra
