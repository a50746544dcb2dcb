// The bulk unit-price change of one invoice: every line with the goods code
// of the chosen line gets the new price and its own new amount; the
// invoice totals follow; one save writes the invoice and every line.
//
// What the price form calls:
//   open:  BulkPriceLines lines = LoadBulkPriceLines(seiId, ptn);
//   OK:    BulkPriceApply r = ApplyBulkPrice(lines, row, TankaEdit text);
//          (r.message when refused), then BulkPriceTotals(...) unless typed
//   保存:  CheckBulkPriceAmounts(amounts) → message/field; SaveBulkPrice(seiId, amounts, lines)
#pragma once

#include "billing/SeikyuBunkatu.h"
#include "billing/Uriage.h"

#include <QString>

#include <vector>

namespace dovra {

struct BulkPriceLine {
    TUriage line;
    bool changed = false;  // column 4 "1": drawn light blue
};

std::vector<BulkPriceLine> LoadBulkPriceLines(int seiId, int seikyuPtn);

// True when the line's goods code can lead a change (not "99999").
bool BulkPriceSelectable(const BulkPriceLine& l);

inline const QString kMsgBulkPriceInvalid =
    QStringLiteral("変更後の単価が不正な値です。半角数値で入力してください。");
inline const QString kMsgBulkPriceLineOverflow =
    QStringLiteral("売上金額の桁数が処理できる範囲を超えました。\r\n保存前に修正してください。");
inline const QString kMsgBulkPriceTotalOverflow =
    QStringLiteral("請求金額の桁数が処理できる範囲を超えました。\r\n保存前に修正してください。");

struct BulkPriceApply {
    bool ok = false;
    QString message;  // invalid price or an amount too large
    int changed = 0;  // lines given the new price
};
// Every line with the goods code of `row` gets `priceText` (more than four
// decimals cut to four) and RoundYen(SI_ROUNDING_URIAGE_IKBN, qty × price).
// A line amount too large stops there (that line keeps its old amount).
BulkPriceApply ApplyBulkPrice(std::vector<BulkPriceLine>& lines, int row, const QString& priceText);

// Total, tax and invoice amount from the lines and the rate field (percent);
// false with kMsgBulkPriceTotalOverflow when too large.
bool BulkPriceTotals(const std::vector<BulkPriceLine>& lines, BunkatuAmounts& amounts);

// The save's checks: "請求金額が0円では保存ができません。" and the four field checks.
BunkatuResult CheckBulkPriceAmounts(BunkatuAmounts& amounts);
// One transaction: the invoice's rate, amounts and manual flag, then every
// line's price, quantity and amount. False with `message` (nothing written)
// when the invoice or a line is gone or closed, or on an error.
bool SaveBulkPrice(int seiId, BunkatuAmounts amounts, const std::vector<BulkPriceLine>& lines, QString& message);

}  // namespace dovra
