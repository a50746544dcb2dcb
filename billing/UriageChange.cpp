#include "billing/UriageChange.h"

#include "core/SlipMoney.h"
#include "core/MessageTexts.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"
#include "platform/db/Database.h"

namespace dovra {

namespace {

QString CurUriageChange(Currency c) { return QString::fromStdString(c.toString()); }

std::optional<Currency> ReadAmountUriageChange(const QString& text) {
    const QString t = RemoveAll(text.trimmed(), QStringLiteral(","));
    if (t.isEmpty()) return Currency{};
    return Currency::parse(t.toStdString());
}

}  // namespace

std::vector<BulkPriceLine> LoadBulkPriceLines(int seiId, int seikyuPtn) {
    std::vector<BulkPriceLine> out;
    for (TUriage& u : LoadInvoiceLines(seiId, seikyuPtn)) out.push_back({std::move(u), false});
    return out;
}

bool BulkPriceSelectable(const BulkPriceLine& l) {
    return !l.line.URI_GMCODE.isEmpty() && l.line.URI_GMCODE != QLatin1String("99999");
}

BulkPriceApply ApplyBulkPrice(std::vector<BulkPriceLine>& lines, int row, const QString& priceText) {
    BulkPriceApply r;
    if (row < 0 || row >= int(lines.size()) || !BulkPriceSelectable(lines[row])) return r;
    // A number with more than four decimals is the price leaving the field
    // shows: rounded to four (LimitDecimals4), 12.345678 is 12.3457; it was
    // cut to 12.3456 while the field showed what was typed. Text that is no
    // number as a whole is refused, also after four decimals.
    const QString text = priceText.trimmed();
    std::optional<Currency> price = Currency::parse(text.toStdString());
    if (price) price = Currency::parse(LimitDecimals4(text).trimmed().toStdString());
    if (text.isEmpty() || !price || *price == Currency::fromInt(999999999)) {
        r.message = kMsgBulkPriceInvalid;
        return r;
    }
    const QString code = lines[row].line.URI_GMCODE;
    for (BulkPriceLine& l : lines) {
        if (l.line.URI_GMCODE != code) continue;
        l.changed = true;
        l.line.URI_TANKA = *price;
        try {
            l.line.URI_KINGAKU = LineAmount(l.line.URI_SURYO, *price, dtSystem_Info.SI_ROUNDING_URIAGE_IKBN);
        } catch (const std::exception&) {
            r.message = kMsgBulkPriceLineOverflow;
            return r;
        }
        ++r.changed;
    }
    r.ok = true;
    return r;
}

bool BulkPriceTotals(const std::vector<BulkPriceLine>& lines, BunkatuAmounts& a) {
    try {
        Currency total;
        for (const BulkPriceLine& l : lines) total += l.line.URI_KINGAKU;
        const Currency rate = TaxRateFromPercent(a.rate).value_or(Currency{});
        const InvoiceTotals t = ComputeInvoiceTotals(total, rate, dtSystem_Info.SI_ROUNDING_TAX_IKBN);
        a.goukei = CurUriageChange(total);
        a.zei = CurUriageChange(t.zei);
        a.seikyu = CurUriageChange(t.seikyu);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

BunkatuResult CheckBulkPriceAmounts(BunkatuAmounts& a) {
    BunkatuResult r;
    auto fail = [&](BunkatuField f, const char* msg) {
        r.field = f;
        r.message = QString::fromUtf8(msg);
        return r;
    };
    for (QString* s : {&a.rate, &a.goukei, &a.zei, &a.seikyu}) *s = RemoveAll(*s, QStringLiteral(","));
    const auto s0 = ReadAmountUriageChange(a.seikyu);
    if (s0 && s0->isZero()) return fail(BunkatuField::Seikyu, "請求金額が0円では保存ができません。");
    for (QString* s : {&a.rate, &a.goukei, &a.zei, &a.seikyu})
        if (s->trimmed().isEmpty()) *s = QStringLiteral("0");
    const auto rate = ReadAmountUriageChange(a.rate);
    if (!TaxPercentAcceptable(rate)) return fail(BunkatuField::Rate, "消費税率の入力が不正な値です。");
    const auto bad = [](const QString& t) {
        const auto v = ReadAmountUriageChange(t);
        return !v || *v == Currency::fromInt(999999999);
    };
    if (bad(a.goukei)) return fail(BunkatuField::Goukei, "税抜合計金額の入力が不正な値です。");
    if (bad(a.zei)) return fail(BunkatuField::Zei, "消費税の入力が不正な値です。");
    if (bad(a.seikyu)) return fail(BunkatuField::Seikyu, "請求金額の入力が不正な値です。");
    r.ok = true;
    return r;
}

bool SaveBulkPrice(int seiId, BunkatuAmounts a, const std::vector<BulkPriceLine>& lines, QString& message) {
    const BunkatuResult chk = CheckBulkPriceAmounts(a);
    if (!chk.ok) {
        message = chk.message;
        return false;
    }
    try {
        db::Database& dbase = MainDatabase();
        db::Transaction tr(&dbase);
        tr.setParams({"read_committed", "rec_version", "write", "nowait"});
        db::Query q(&dbase, &tr);
        try {
            tr.start();
            q.setSQL("update SEIKYU Set SEI_TAX_RATE = :QSEI_TAX_RATE,"
                     " SEI_URIAGE_KINGAKU_GOUKEI = :QSEI_URIAGE_KINGAKU_GOUKEI,"
                     " SEI_ZEI_KINGAKU = :QSEI_ZEI_KINGAKU, SEI_SEIKYU_KINGAKU = :QSEI_SEIKYU_KINGAKU,"
                     " SEI_MANUAL_WRITE_IKBN = :QSEI_MANUAL_WRITE_IKBN where SEI_ID = :QSeiID and SEI_CLOSE_IKBN = 0");
            q.param("QSEI_TAX_RATE").setCurrency(TaxRateFromPercent(a.rate).value_or(Currency{}));
            q.param("QSEI_URIAGE_KINGAKU_GOUKEI").setCurrency(*ReadAmountUriageChange(a.goukei));
            q.param("QSEI_ZEI_KINGAKU").setCurrency(*ReadAmountUriageChange(a.zei));
            q.param("QSEI_SEIKYU_KINGAKU").setCurrency(*ReadAmountUriageChange(a.seikyu));
            q.param("QSEI_MANUAL_WRITE_IKBN").setInt(a.manual ? 1 : 0);
            q.param("QSeiID").setInt(seiId);
            if (q.execute() != 1) {
                TUBRAData::RollbackQuietly(tr);
                message = kMsgBunkatuChanged;
                return false;
            }
            q.close();
            q.setSQL("update URIAGE Set URI_TANKA = :QURI_TANKA, URI_SURYO = :QURI_SURYO,"
                     " URI_KINGAKU = :QURI_KINGAKU where URI_SEIID = :QURI_SEIID and   URI_ID    = :QURI_ID");
            for (const BulkPriceLine& l : lines) {
                q.param("QURI_TANKA").setCurrency(l.line.URI_TANKA);
                q.param("QURI_SURYO").setCurrency(l.line.URI_SURYO);
                q.param("QURI_KINGAKU").setCurrency(l.line.URI_KINGAKU);
                q.param("QURI_SEIID").setInt(l.line.URI_SEIID);
                q.param("QURI_ID").setInt(l.line.URI_ID);
                if (q.execute() != 1) {
                    TUBRAData::RollbackQuietly(tr);
                    message = kMsgBunkatuChanged;
                    return false;
                }
            }
            q.close();
            tr.commit();
        } catch (...) {
            TUBRAData::RollbackQuietly(tr);
            throw;
        }
    } catch (const std::exception&) {
        message = kMsgGeneralError;
        return false;
    }
    try { UBRAData->RefreshAfterSave(); } catch (const std::exception&) {}
    return true;
}

}  // namespace dovra
