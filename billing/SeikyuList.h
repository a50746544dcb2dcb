// The invoice list: its search conditions, the statement they make, the
// rows of its grid (21 columns, as the print layouts read them), the footer
// total, and the delete of an invoice that is still open.
//
// What the list frame calls: on every (timer) reload
//   SeikyuListResult r = LoadSeikyuList(conditionsFromControls);
//   grid rows := r.rows (column 7 ticked), Label_TTLKIN := r.footer;
// on 削除: DeleteOpenSeikyu(id, msg) after its questions and lock checks.
#pragma once

#include "platform/Currency.h"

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
};

// Year + month zero-padded to 2 ("" month adds nothing).
QString SeikyuListMonth(const QString& year, const QString& month);
// "" none, "末" gives "99", else the number zero-padded to 2.
QString SeikyuListShimebi(const QString& shown);

// The statement and its parameters (name, value), in order.
struct SeikyuListStatement {
    std::string sql;
    std::vector<std::pair<std::string, QString>> params;
};
SeikyuListStatement SeikyuListSQL(const SeikyuListConditions& c);

inline constexpr int kSeikyuListCols = 21;

struct SeikyuListResult {
    std::vector<QStringList> rows;  // columns 0-20 (column 7 empty: the tick is the caller's)
    Currency total;
    bool overflow = false;          // the total could not be represented
    QString footer;                 // "請求金額合計：  1,234 円" or "請求金額合計： 桁オーバー"
};

// Reads the invoices of the conditions. A database error reaches the caller.
SeikyuListResult LoadSeikyuList(const SeikyuListConditions& c);

// Deletes the invoice with its lines when it is still open, checked in the
// deleting transaction: a closed one is refused with
// "締め処理の終了しているデータは削除できません。" (TableDelete_SEI).
bool DeleteOpenSeikyu(int seiId, QString& Msg);

}  // namespace dovra
