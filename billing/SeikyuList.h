// The invoice list: its search conditions, the statement they make, the
// rows of its grid (21 columns, as the print layouts read them), the footer
// total, and the delete of an invoice that is still open.
//
// What the list frame calls: on every (timer) reload
//   SeikyuListResult r = LoadSeikyuList(conditionsFromControls, showFirstRows);
//   grid rows := r.rows (column 7 ticked), Label_TTLKIN := r.footer;
//   memos of the rows in view := SeikyuListMemos(their IDs);
// on 削除: DeleteOpenSeikyu(id, msg) after its questions and lock checks.
#pragma once

#include "core/ListDef.h"
#include "platform/Currency.h"

#include <QHash>

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace dovra {

struct SeikyuListConditions {
    QString fromYear, fromMonth, toYear, toMonth;  // combo texts
    QString shimebi;                               // "", "5".."25", "末"
    bool byCode = false;
    QString codeYM, codeRenban, codeEdaban;
    bool byCustomer = false;
    QString customerName;
    bool byJob = false;
    QString jobName;
    bool byMemo = false;
    QString memo;
    // The memo column read with the rows; a screen leaves it out and reads
    // the memos of the rows it shows (SeikyuListMemos): a memo is a blob,
    // which costs more to read than the rest of its row.
    bool memos = true;
};

// Year + month zero-padded to 2 ("" month adds nothing).
QString SeikyuListMonth(const QString& year, const QString& month);
// "" none, "末" gives "99", else the number zero-padded to 2.
QString SeikyuListShimebi(const QString& shown);

// The statement and its parameters (name, value), in order; the LIKE
// patterns apart, bound with SetLikeParam (core/ListDef.h).
struct SeikyuListStatement {
    std::string sql;
    std::vector<std::pair<std::string, QString>> params;
    std::vector<std::pair<std::string, QString>> likes;
};
// The rows of the conditions, or of one part of them: the billing month
// `month` alone, or the months after it.
enum class SeikyuListPart { All, Month, AfterMonth };
SeikyuListStatement SeikyuListSQL(const SeikyuListConditions& c, SeikyuListPart part = SeikyuListPart::All,
                                  const QString& month = {});

inline constexpr int kSeikyuListCols = 21;

struct SeikyuListResult {
    std::vector<QStringList> rows;  // columns 0-20 (column 7 empty: the tick is the caller's)
    Currency total;
    bool overflow = false;          // the total could not be represented
    QString footer;                 // "請求金額合計：  1,234 円" or "請求金額合計： 桁オーバー"
};

// The total line before a load, of an empty list and after a load that failed.
inline const QString kSeikyuListNoTotal = QStringLiteral("請求金額合計：");

// Reads the invoices of the conditions. A database error reaches the caller.
// With `first`, the first billing month of the period that has invoices is
// read first and handed to it, then the months after it (one transaction:
// the same rows in the same order as one read).
SeikyuListResult LoadSeikyuList(const SeikyuListConditions& c, const ListFirstRows& first = {});

// The memo column of the invoices `ids` as the list shows it (line breaks
// removed), by invoice; an invoice without memo has an empty text.
QHash<int, QString> SeikyuListMemos(const std::vector<int>& ids);

// Deletes the invoice with its lines when it is still open, checked in the
// deleting transaction: a closed one is refused with
// "締め処理の終了しているデータは削除できません。" (TableDelete_SEI).
bool DeleteOpenSeikyu(int seiId, QString& Msg);

}  // namespace dovra
