// The money of the slips and headers of both roads (invoices, payment
// notices): line amounts, the header totals with the tax computed once per
// header, the tax rate between its percent text and the stored fraction, and
// the overflow messages. All in Currency; an amount that cannot be
// represented raises CurrencyOverflow.
#pragma once

#include "platform/Currency.h"

#include <QString>

#include <optional>

namespace dovra {

// Quantity × unit price beyond the currency range (sales slip line).
inline const QString kMsgLineAmountOverflow = QStringLiteral("売上金額の桁数が処理できる範囲を超えました。");
// The slip total beyond the range.
inline const QString kMsgSlipTotalOverflow =
    QStringLiteral("合計金額の桁数が処理できる範囲を超えました。\r\n保存前に修正してください。");
// The invoice total beyond the range.
inline const QString kMsgInvoiceTotalOverflow =
    QStringLiteral("請求金額の桁数が処理できる範囲を超えました。\r\n保存前に修正してください。");
// Quantity × unit price beyond the range (payment detail slip line).
inline const QString kMsgPayLineAmountOverflow = QStringLiteral("支払金額の桁数が処理できる範囲を超えました。");
// The payment notice total beyond the range.
inline const QString kMsgNoticeTotalOverflow =
    QStringLiteral("支払金額の桁数が処理できる範囲を超えました。\r\n保存前に修正してください。");

// RoundYen(roundingCode, quantity × unitPrice): the line amount in whole yen,
// with the company's sales rounding code (SI_ROUNDING_URIAGE_IKBN).
Currency LineAmount(Currency quantity, Currency unitPrice, int roundingCode);

struct InvoiceTotals {
    Currency goukei;  // SEI_URIAGE_KINGAKU_GOUKEI: sum of the line amounts, tax excluded
    Currency zei;     // SEI_ZEI_KINGAKU
    Currency seikyu;  // SEI_SEIKYU_KINGAKU: goukei + zei
};

// Tax once for the invoice: RoundYen(taxRounding, goukei × rate), the
// product rounded to 4 decimals first; seikyu = goukei + zei.
InvoiceTotals ComputeInvoiceTotals(Currency goukei, Currency rate, int taxRounding);

// The rate field ("10", "8", "10.5") as the stored fraction rounded to 4
// decimals (0.1000); nothing when the text is no number.
std::optional<Currency> TaxRateFromPercent(const QString& percentText);
// The stored fraction as the field shows it: 0.1 gives "10", 0.105 "10.5".
QString TaxRateToPercent(Currency rate);

// The tax-rate field of the invoice and payment-notice forms: at most 5
// characters, refused when it is no number, exactly 100 (the value that
// stands for "invalid"), below 0 or above 100: a tax rate is a percent from
// 0 up to, not including, 100.
inline constexpr int kTaxPercentMaxLength = 5;
inline const QString kMsgTaxRateInvalid = QStringLiteral("消費税率の入力が不正な値です。");
// The percent as typed (separators already removed); false for no number.
bool TaxPercentAcceptable(const std::optional<Currency>& percent);
// The same rule on a stored fraction, for the saving routines: the rate is
// one those forms can give (its percent as the field shows it fits the
// field) and from 0 % up to, not including, 100 %.
bool TaxRateAcceptable(Currency rate);

}  // namespace dovra
