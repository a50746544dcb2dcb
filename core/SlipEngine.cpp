#include "core/SlipEngine.h"

#include "core/MessageTexts.h"
#include "core/SlipMoney.h"
#include "core/UBRA_Common.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"

namespace dovra {

int TorikomiID_SGY = 0;

const QString kMsgAskDeleteEmptiedLines = QStringLiteral(
    "品名が空欄の明細があります。\r\n登録済みの明細を削除して保存しますか？");

bool ReadSlipNumber(const QString& text, Currency& value) {
    QString t = text;
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    if (t.isEmpty()) {
        value = Currency();
        return true;
    }
    // The invalid-number sentinel of quantities and prices.
    const Currency invalid = Currency::fromInt(999999999);
    value = SafeStrToCurr(t, invalid);
    return value != invalid;
}

QString SlipCode9(const QString& code) { return ZeroPad(NormalizeIntStr(code.trimmed()), 9); }

QString CheckSlipDateNamed(const QString& dateText, const QString& caption) {
    QString t = dateText;
    t.remove(QLatin1Char('/'));
    t.remove(QLatin1Char('_'));
    if (t.trimmed().isEmpty()) return caption + QStringLiteral("を入力してください。");
    if (SafeStrToDate(dateText.trimmed(), DateTime()).ticks() <= 0) return caption + QStringLiteral("が不正な値です。");
    return {};
}

Currency SlipLineAmount(Currency quantity, Currency price, const QString& shown, int roundingCode) {
    if (quantity.isZero() && price.isZero()) return Currency();
    const Currency product = quantity * price;
    const Currency computed = RoundYen(roundingCode, product);
    QString t = shown;
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    if (t.isEmpty()) return computed;
    const std::optional<Currency> amount = Currency::parse(t.toStdString());
    if (!amount) return computed;
    for (int code : {1, 2, 3})
        if (RoundYen(code, product) == *amount) return *amount;
    return computed;
}

bool SlipIsEmpty(const std::vector<SlipRow>& rows) {
    if (rows.size() != 1) return rows.empty();
    const SlipRow& r = rows[0];
    return r.hinmei.isEmpty() && r.suryo.trimmed().isEmpty() && r.tani.isEmpty() && r.tanka.trimmed().isEmpty();
}

std::optional<SlipIssue> ValidateSlipRows(const std::vector<SlipRow>& rows) {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const SlipRow& r = rows[i];
        Currency qty, price;
        const bool qtyOk = ReadSlipNumber(r.suryo, qty);
        const bool priceOk = ReadSlipNumber(r.tanka, price);
        if (r.hinmei.isEmpty() && ((qtyOk && !qty.isZero()) || (priceOk && !price.isZero()) ||
                                   !qtyOk || !priceOk))
            return SlipIssue{QStringLiteral("品名が空欄では保存できません。"), i, SlipCell::Hinmei};
        if (!qtyOk) return SlipIssue{QStringLiteral("数量に不正な値があります。"), i, SlipCell::Suryo};
        if (!priceOk) return SlipIssue{QStringLiteral("単価に不正な値があります。"), i, SlipCell::Tanka};
    }
    return std::nullopt;
}

std::vector<int> EmptiedStoredRows(const std::vector<SlipRow>& rows) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (rows[i].hinmei.isEmpty() && SafeStrToInt(rows[i].id, 0) > 0) out.push_back(i);
    return out;
}

SlipSaveResult SaveSlipLines(const SlipRoad& road, const SlipSaveHeader& header, std::vector<SlipRow>& rows,
                             const SlipSaveOptions& opts, const SlipSaveSteps& steps) {
    SlipSaveResult res;
    auto refuse = [&](SlipSaveStatus st, SlipIssue issue) {
        res.status = st;
        res.issue = std::move(issue);
        return res;
    };
    if (SlipIsEmpty(rows)) return refuse(SlipSaveStatus::NoData, {road.noDataMessage});
    if (steps.check)
        if (auto issue = steps.check()) return refuse(SlipSaveStatus::Invalid, *issue);
    if (const QString m = CheckSlipDateNamed(header.dateText, road.dateCaption); !m.isEmpty())
        return refuse(SlipSaveStatus::Invalid, {m, -1, SlipCell::Date});
    if (auto issue = ValidateSlipRows(rows)) return refuse(SlipSaveStatus::Invalid, *issue);
    res.emptied = EmptiedStoredRows(rows);
    if (!res.emptied.empty() && !opts.deleteEmptied)
        return refuse(SlipSaveStatus::EmptiedLines, {kMsgAskDeleteEmptiedLines, res.emptied.front(), SlipCell::Hinmei});

    const DateTime ymd = SafeStrToDate(header.dateText.trimmed(), DateTime());
    const bool isNew = header.code.trimmed().isEmpty();

    // Amounts of the named rows, and the slip total (both must be representable).
    std::vector<SlipLine> lines(rows.size());
    try {
        Currency total;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].hinmei.isEmpty()) continue;
            SlipLine& l = lines[i];
            ReadSlipNumber(rows[i].suryo, l.suryo);
            ReadSlipNumber(rows[i].tanka, l.tanka);
            try {
                l.kingaku = SlipLineAmount(l.suryo, l.tanka, rows[i].kingaku, dtSystem_Info.SI_ROUNDING_URIAGE_IKBN);
            } catch (const CurrencyOverflow&) {
                return refuse(SlipSaveStatus::Invalid, {road.lineOverflowMessage, static_cast<int>(i), SlipCell::Suryo});
            }
            total += l.kingaku;
        }
    } catch (const CurrencyOverflow&) {
        return refuse(SlipSaveStatus::Invalid, {kMsgSlipTotalOverflow});
    }

    // Line order: every row's position from the top (skipped rows keep theirs).
    for (size_t i = 0; i < rows.size(); ++i) rows[i].sort = QString::number(i + 1);

    for (size_t i = 0; i < rows.size(); ++i) {
        SlipLine& l = lines[i];
        const SlipRow& r = rows[i];
        l.parentId = header.parentId;
        l.ymd = ymd;
        l.sort = static_cast<int>(i + 1);
        l.gmCode = r.gmCode.isEmpty() ? kNoGoodsCode : r.gmCode;
        l.hinmei = r.hinmei;
        l.tekiyou = r.tekiyou;
        l.tani = r.tani;
        l.memo = r.memo;
        l.writeIkbn = r.writeIkbn.trimmed().isEmpty() ? 1 : SafeStrToInt(r.writeIkbn.trimmed(), 1);
        l.sgyId = header.sgyId;
    }

    std::optional<SlipRefused> refused;
    std::vector<int> newIds(rows.size(), 0);
    QString storedCode;
    const QString table = QString::fromLatin1(road.table);
    const SlipWriteStatus ws = WriteSlipNumbered(
        table, isNew ? QString() : SlipCode9(header.code),
        [&](db::Query& q, const QString& code) {
            try {
                if (steps.begin) steps.begin(q);
                const int next = NewIDGetIn(q, table, QString::number(header.parentId));
                if (next <= 0) throw db::DbError("line ID lookup failed");
                int n = next - 1;
                std::fill(newIds.begin(), newIds.end(), 0);
                for (size_t i = 0; i < rows.size(); ++i) {
                    const int storedId = SafeStrToInt(rows[i].id, 0);
                    q.close();
                    if (rows[i].hinmei.isEmpty()) {
                        if (storedId > 0 && opts.deleteEmptied) DeleteLineRow(q, road, header.parentId, storedId);
                        continue;
                    }
                    SlipLine l = lines[i];
                    const bool insert = storedId <= 0;
                    l.id = insert ? ++n : storedId;
                    if (insert) l.code = code;
                    q.close();
                    const long changed = steps.write(q, i, l, insert);
                    if (!insert && changed == 0) throw db::DbError("a line of the slip is gone");
                    if (insert) newIds[i] = l.id;
                    q.close();
                }
                q.close();
                if (steps.end) steps.end(q);
                q.close();
                StoreHeaderTotals(q, road.totals(), header.parentId);
            } catch (const SlipRefused& r) {
                refused = r;
                throw;
            }
        },
        storedCode);
    switch (ws) {
    case SlipWriteStatus::Written: break;
    case SlipWriteStatus::Busy: return refuse(SlipSaveStatus::Busy, {kNewNumberBusyMsg});
    case SlipWriteStatus::Overflow: return refuse(SlipSaveStatus::Invalid, {road.headerOverflowMessage});
    case SlipWriteStatus::Failed:
        if (refused) return refuse(refused->status, {refused->message});
        return refuse(SlipSaveStatus::Failed, {kMsgGeneralError});
    }
    for (size_t i = 0; i < rows.size(); ++i)
        if (newIds[i] > 0) rows[i].id = QString::number(newIds[i]);
    if (opts.deleteEmptied)
        for (int i : res.emptied) rows[i].id.clear();
    *road.updated = true;
    TorikomiID_SGY = 0;
    // The code as the code field shows it: 9 digits for a new slip, without
    // leading zeros for a changed one.
    *road.lastCode = isNew ? storedCode : NormalizeIntStr(header.code.trimmed());
    try { UBRAData->RefreshAfterSave(); } catch (const std::exception&) {}
    res.status = SlipSaveStatus::Saved;
    res.code = storedCode;
    return res;
}

bool WriteSlipLines(const SlipRoad& road, int parentId, QString& Msg, bool withTotals,
                    const std::function<void(db::Query&)>& work) {
    Msg.clear();
    const HeaderTotalsTable& t = road.totals();
    try {
        RunWritingTransaction([&](db::Query& q) {
            if (withTotals && t.closeCol) LockOpenHeader(q, t.header, t.idCol, t.closeCol, parentId);
            work(q);
            if (withTotals) StoreHeaderTotals(q, t, parentId);
        });
    } catch (const HeaderClosed&) {
        Msg = kMsgClosedNoChange;
        return false;
    } catch (const CurrencyOverflow&) {
        Msg = road.headerOverflowMessage;
        return false;
    } catch (const std::exception&) {
        if (Msg.isEmpty()) Msg = kMsgGeneralError;
        return false;
    }
    *road.updated = true;
    try { UBRAData->RefreshAfterSave(); } catch (const std::exception&) {}
    return true;
}

void DeleteLineRow(db::Query& q, const SlipRoad& road, int parentId, int lineId) {
    q.close();
    q.setSQL(std::string("Delete From ") + road.table + " where " + road.parentCol + " = :QPARENT and " +
             road.idCol + " = :QID");
    q.param("QPARENT").setInt(parentId);
    q.param("QID").setInt(lineId);
    q.execute();
    q.close();
}

void DeleteSlipRows(db::Query& q, const SlipRoad& road, int parentId, const QString& code9) {
    q.close();
    q.setSQL(std::string("Delete From ") + road.table + " where " + road.parentCol + " = :QPARENT and " +
             road.codeCol + " = :QCODE");
    q.param("QPARENT").setInt(parentId);
    q.param("QCODE").setString(code9);
    q.execute();
    q.close();
}

std::vector<int> LineValues(db::Query& q, const SlipRoad& road, const char* col, int parentId, const QString& code9,
                            int lineId) {
    std::string sql = std::string("Select DISTINCT ") + col + " From " + road.table + " where " + road.parentCol +
                      " = :QPARENT";
    if (!code9.isEmpty()) sql += std::string(" and ") + road.codeCol + " = :QCODE";
    if (lineId != 0) sql += std::string(" and ") + road.idCol + " = :QID";
    q.close();
    q.setSQL(sql);
    q.param("QPARENT").setInt(parentId);
    if (!code9.isEmpty()) q.param("QCODE").setString(code9);
    if (lineId != 0) q.param("QID").setInt(lineId);
    q.open();
    std::vector<int> out;
    while (!q.eof()) {
        if (q.field(0).asInt() > 0) out.push_back(q.field(0).asInt());
        q.next();
    }
    q.close();
    return out;
}

int CountOtherSlipsOfDate(const SlipRoad& road, int parentId, DateTime ymd, const QString& code, const char* sameCol,
                          int sameValue) {
    try {
        return ReadInOwnTransaction([&](db::Query& q) {
            std::string sql = std::string("Select Count(*) From ") + road.table + " where " + road.parentCol +
                              " = :QPARENT and " + road.dateCol + " = :QYMD and " + road.codeCol + " <> :QCODE";
            if (sameCol) sql += std::string(" and ") + sameCol + " = :QSAME";
            q.setSQL(sql);
            q.param("QPARENT").setInt(parentId);
            q.param("QYMD").setDateTime(ymd);
            q.param("QCODE").setString(code.trimmed().isEmpty() ? QStringLiteral("0") : SlipCode9(code));
            if (sameCol) q.param("QSAME").setInt(sameValue);
            q.open();
            return q.eof() ? 0 : q.field(0).asInt();
        });
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace dovra
