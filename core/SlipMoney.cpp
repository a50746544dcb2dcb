#include "core/SlipMoney.h"

#include "core/VTFunc.h"

namespace dovra {

Currency LineAmount(Currency quantity, Currency unitPrice, int roundingCode) {
    return RoundYen(roundingCode, quantity * unitPrice);
}

InvoiceTotals ComputeInvoiceTotals(Currency goukei, Currency rate, int taxRounding) {
    InvoiceTotals t;
    t.goukei = goukei;
    t.zei = RoundYen(taxRounding, goukei * rate);
    t.seikyu = goukei + t.zei;
    return t;
}

std::optional<Currency> TaxRateFromPercent(const QString& percentText) {
    const auto pct = Currency::parse(percentText.trimmed().toStdString());
    if (!pct) return std::nullopt;
    try {
        return *pct / 100;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool TaxPercentAcceptable(const std::optional<Currency>& percent) {
    return percent && !percent->isNegative() && *percent < Currency::fromInt(100);
}

bool TaxRateAcceptable(Currency rate) {
    const QString pct = TaxRateToPercent(rate);
    return !pct.isEmpty() && pct.size() <= kTaxPercentMaxLength && !rate.isNegative() && rate < Currency::fromInt(1);
}

QString TaxRateToPercent(Currency rate) {
    try {
        return QString::fromStdString((rate * 100).toString());
    } catch (const std::exception&) {
        return QString();
    }
}

}  // namespace dovra
