// Invoice split (mode 1) and billing-month change (mode 3): whole sales
// slips move from an open invoice to a new invoice (split: the source's
// number with the next branch) or to the open invoice of another billing
// month of the same customer and job (a new one when there is none), with
// both invoices' totals recomputed; an emptied month-change source is
// deleted. Nothing is written before SaveBunkatu, which does it all in one
// transaction.
//
// What the split form calls:
//   open:    BunkatuSide left = BunkatuSourceSide(seiId, ptn);  (lines, amounts)
//            BunkatuBranchPreview(source) for the right code ("-03")
//            mode 3: FindMonthTarget(source, year, month) from the month dialog,
//            then BunkatuTargetSide(target.seiId, ptn) for an existing target
//   move:    MoveSlip(left, right, row, &refused) / MoveSlip(right, left, row,
//            &refused): both sides recomputed, or refused with nothing moved
//   save:    SaveBunkatu(request) → show result.message; on a failure focus
//            result.field of result.side
#pragma once

#include "billing/Uriage.h"
#include "billing/dtSeikyu.h"

#include <QString>

#include <vector>

namespace dovra {

enum class BunkatuMode { Split = 1, Month = 3 };

struct BunkatuAmounts {
    bool manual = false;  // 自動計算解除: the four fields are typed
    QString rate;         // percent ("10")
    QString goukei, zei, seikyu;
};

struct BunkatuSide {
    std::vector<TUriage> lines;  // URI_SEIID / URI_ID as loaded
    BunkatuAmounts amounts;
};

// The source's lines and amounts (empty when the invoice is gone).
BunkatuSide BunkatuSourceSide(int seiId, int seikyuPtn);
// An existing target of a month change: its lines and amounts.
BunkatuSide BunkatuTargetSide(int seiId, int seikyuPtn);
// The branch a split would take now ("01".."98"); empty when 98 branches
// exist. Shown only: the save takes the branch again inside its transaction.
QString BunkatuBranchPreview(const TSeikyu& source);

// Moves every line of the slip of `row` from one side to the other and
// recomputes both (false when the row has no slip). Lines keep their loaded
// keys. A move that would take either invoice's total, tax or invoice amount
// beyond the currency range is refused with kMsgInvoiceTotalOverflow in
// `refused`, both sides as they were.
bool MoveSlip(BunkatuSide& from, BunkatuSide& to, int row, QString* refused = nullptr);
// Total, tax (RoundYen with SI_ROUNDING_TAX_IKBN) and invoice amount from
// the lines, unless the side's amounts are typed. False, the side as it was,
// when an amount is beyond the currency range.
bool RecomputeBunkatuSide(BunkatuSide& side);

// The month dialog's choice.
enum class MonthTargetKind { New, Existing, SameMonth, AllClosed, PatternMismatch, BadMonth };
struct MonthTarget {
    MonthTargetKind kind = MonthTargetKind::New;
    int seiId = 0;     // Existing
    QString ym;        // "YYYYMM"
    int ptn = 0;
    QString message;   // SameMonth, AllClosed, PatternMismatch, BadMonth
};
// The first open invoice of the customer and job in year/month. A job-grouped
// (pattern 4) invoice and one of another pattern never take each other's lines.
MonthTarget FindMonthTarget(const TSeikyu& source, const QString& year, const QString& month);
inline const QString kMsgBunkatuSameMonth = QStringLiteral("同じ年月は指定できません。");
inline const QString kMsgBunkatuAllClosed =
    QStringLiteral("設定した年月は既に締め作業が終了しているため、処理することはできません。");
inline const QString kMsgBunkatuPatternMismatch =
    QStringLiteral("設定した年月の請求書は請求パターンが異なるため、工事集計の売上伝票を移動することはできません。");
inline const QString kMsgBunkatuChanged =
    QStringLiteral("請求書が他のユーザーによって変更されました。画面を開き直してからもう一度実行してください。");
inline const QString kMsgBunkatuNoBranch = QStringLiteral("エラーが発生しました。");
// Every slip of an invoice with a receipt leaves for an invoice that has a
// receipt of its own: one invoice cannot hold both receipts.
inline const QString kMsgBunkatuTargetHasReceipt = QStringLiteral(
    "移動先の請求書に入金が登録されているため、入金のある請求書の売上伝票を全て移動できません。");

struct BunkatuRequest {
    BunkatuMode mode = BunkatuMode::Split;
    int sourceId = 0;
    BunkatuSide left, right;
    MonthTarget target;  // mode 3
};

enum class BunkatuField { None, Rate, Goukei, Zei, Seikyu };

struct BunkatuResult {
    bool ok = false;
    bool sourceDeleted = false;  // mode 3: every slip left; the source is gone
    int targetId = 0;
    QString code;                // the target's code
    QString message;             // failure, or the emptied-source notice on success
    int side = 0;                // 0 left, 1 right (failures)
    BunkatuField field = BunkatuField::None;
};

// The save's checks (no writes): the messages of the form in their order.
// `notice` gets the emptied-source text of a month change. A month change
// that empties a source with a receipt into an existing invoice with a
// receipt of its own is refused (kMsgBunkatuTargetHasReceipt).
BunkatuResult CheckBunkatu(BunkatuRequest& req, QString* notice = nullptr);
// Checks, then in one transaction: the source's amounts, the new invoice
// (its columns from the source, the right side and this save only) or the
// existing target's amounts, every right line re-keyed to the target with
// line numbers taken inside the transaction, and the emptied source deleted.
// The receipt entered against an emptied source (its date, amount, matched
// flag and memo) goes with the slips: onto the new invoice, or onto the
// existing target when it has none of its own (with one, nothing is saved).
// A line or invoice changed meanwhile, a target held by another machine, or a
// number taken at the same moment refuses the save with nothing written.
BunkatuResult SaveBunkatu(BunkatuRequest req);

}  // namespace dovra
