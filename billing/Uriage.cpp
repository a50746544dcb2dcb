#include "billing/Uriage.h"

#include "billing/NumberedHeader.h"
#include "billing/SeikyuMoney.h"
#include "core/MessageTexts.h"
#include "core/TableRegistry.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"

namespace dovra {

TUriage SQLText_URIAGE;
bool UpdFlag_URI = false;
int TorikomiID_SGY = 0;

const QString kMsgAskDeleteEmptiedLines = QStringLiteral(
    "品名が空欄の明細があります。\r\n登録済みの明細を削除して保存しますか？");

const rec::TableDef<TUriage>& UriageDef() {
    using R = TUriage;
    using rec::kInsertOnly;
    static const rec::TableDef<R> d{
        "URIAGE",
        "URI_ID",
        {
            rec::Int("URI_SEIID", &R::URI_SEIID, rec::kKey),
            rec::Int("URI_ID", &R::URI_ID),
            rec::Str("URI_DENPYO_CODE", &R::URI_DENPYO_CODE, kInsertOnly),
            rec::Date("URI_URIAGE_YMD", &R::URI_URIAGE_YMD),
            rec::Int("URI_SORT", &R::URI_SORT),
            rec::Str("URI_GMCODE", &R::URI_GMCODE),
            rec::Str("URI_HINMEI", &R::URI_HINMEI),
            rec::Str("URI_TEKIYOU", &R::URI_TEKIYOU),
            rec::Cur("URI_SURYO", &R::URI_SURYO),
            rec::Str("URI_TANI", &R::URI_TANI),
            rec::Cur("URI_TANKA", &R::URI_TANKA),
            rec::Cur("URI_KINGAKU", &R::URI_KINGAKU),
            rec::Int("URI_NEBIKI_IKBN", &R::URI_NEBIKI_IKBN),
            rec::Int("URI_WRITE_IKBN", &R::URI_WRITE_IKBN),
            rec::Text("URI_MEMO", &R::URI_MEMO),
            rec::Int("URI_SGYID", &R::URI_SGYID),
            rec::Int("URI_KMID", &R::URI_KMID, kInsertOnly),
            rec::Int("URI_SORT_KM", &R::URI_SORT_KM, kInsertOnly),
        }};
    return d;
}

DOVRA_REGISTER_TABLE(UriageDef);

const std::string& UriageInsertSQL() {
    static const std::string s = rec::InsertSQL(UriageDef());
    return s;
}

const std::string& UriageUpdateSQL() {
    static const std::string s = rec::UpdateSQL(UriageDef());
    return s;
}

void ParamSet_URI(db::Query& Query, const QString& Mode, const TUriage& buf) {
    rec::BindParams(UriageDef(), buf, Query, Mode == QLatin1String("I"));
}

namespace {

std::vector<TUriage> ReadLines(const std::string& sql, const std::function<void(db::Query&)>& bind) {
    return ReadInOwnTransaction([&](db::Query& q) {
        std::vector<TUriage> out;
        q.setSQL(sql);
        bind(q);
        q.open();
        while (!q.eof()) {
            TUriage r;
            rec::ReadRecord(UriageDef(), q, r);
            out.push_back(std::move(r));
            q.next();
        }
        return out;
    });
}

QString NoSeparators(const QString& s) {
    QString t = s;
    t.remove(QLatin1Char(','));
    return t.trimmed();
}

// The invalid-number sentinel of quantities and prices.
const Currency kInvalid = Currency::fromInt(999999999);

bool IsNumber(const QString& text, Currency& value) {
    const QString t = NoSeparators(text);
    if (t.isEmpty()) {
        value = Currency();
        return true;
    }
    value = SafeStrToCurr(t, kInvalid);
    return value != kInvalid;
}

QString Pad9(const QString& code) { return ZeroPad(NormalizeIntStr(code.trimmed()), 9); }

void StartWriting(db::Transaction& tr) { tr.setParams({"read_committed", "rec_version", "write", "nowait"}); }

}  // namespace

std::vector<TUriage> LoadInvoiceLines(int seiId, int seikyuPtn) {
    std::string sql = "Select * From Uriage where URI_SEIID = :QID";
    sql += seikyuPtn == 4 ? " order by URI_SORT_KM,URI_KMID,URI_URIAGE_YMD,URI_DENPYO_CODE,URI_SORT"
                          : " order by URI_URIAGE_YMD,URI_DENPYO_CODE,URI_SORT";
    return ReadLines(sql, [&](db::Query& q) { q.param("QID").setInt(seiId); });
}

std::vector<TUriage> LoadSlipLines(int seiId, const QString& denpyoCode) {
    return ReadLines(
        "Select * From Uriage where URI_SEIID         = :QSeiID and   URI_DENPYO_CODE   = :QCode"
        " order by URI_URIAGE_YMD,URI_DENPYO_CODE,URI_SORT",
        [&](db::Query& q) {
            q.param("QSeiID").setInt(seiId);
            q.param("QCode").setString(Pad9(denpyoCode));
        });
}

bool SlipIsEmpty(const std::vector<SlipRow>& rows) {
    if (rows.size() != 1) return rows.empty();
    const SlipRow& r = rows[0];
    return r.hinmei.isEmpty() && r.suryo.trimmed().isEmpty() && r.tani.isEmpty() && r.tanka.trimmed().isEmpty();
}

QString CheckSlipDateNamed(const QString& dateText, const QString& caption) {
    QString t = dateText;
    t.remove(QLatin1Char('/'));
    t.remove(QLatin1Char('_'));
    if (t.trimmed().isEmpty()) return caption + QStringLiteral("を入力してください。");
    if (SafeStrToDate(dateText.trimmed(), DateTime()).ticks() <= 0) return caption + QStringLiteral("が不正な値です。");
    return {};
}

QString CheckSlipDate(const QString& dateText) { return CheckSlipDateNamed(dateText, QStringLiteral("売上日")); }

bool ReadSlipNumber(const QString& text, Currency& value) { return IsNumber(text, value); }

QString SlipCode9(const QString& code) { return Pad9(code); }

int CountOtherSlipsOfDate(int seiId, DateTime ymd, const QString& code, int seikyuPtn, int kmId) {
    try {
        return ReadInOwnTransaction([&](db::Query& q) {
            std::string sql =
                "Select Count(*) From Uriage where URI_SEIID        = :QSeiID and   URI_URIAGE_YMD   = :QYMD"
                " and   URI_DENPYO_CODE <> :QCODE";
            if (seikyuPtn == 4) sql += " and   URI_KMID   = :QKMID";
            q.setSQL(sql);
            q.param("QSeiID").setInt(seiId);
            q.param("QYMD").setDateTime(ymd);
            q.param("QCODE").setString(code.trimmed().isEmpty() ? QStringLiteral("0") : Pad9(code));
            if (seikyuPtn == 4) q.param("QKMID").setInt(kmId);
            q.open();
            return q.eof() ? 0 : q.field(0).asInt();
        });
    } catch (const std::exception&) {
        return -1;
    }
}

std::optional<SlipIssue> ValidateSlipRows(const std::vector<SlipRow>& rows) {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const SlipRow& r = rows[i];
        Currency qty, price;
        const bool qtyOk = IsNumber(r.suryo, qty);
        const bool priceOk = IsNumber(r.tanka, price);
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

const HeaderTotalsTable& InvoiceTotalsTable() {
    static const HeaderTotalsTable t{"SEIKYU",          "SEI_ID",          "SEI_MANUAL_WRITE_IKBN",
                                     "SEI_TAX_RATE",    "SEI_URIAGE_KINGAKU_GOUKEI", "SEI_ZEI_KINGAKU",
                                     "SEI_SEIKYU_KINGAKU", "URIAGE",       "URI_SEIID",
                                     "URI_KINGAKU"};
    return t;
}

void StoreInvoiceTotals(db::Query& q, int seiId) { StoreHeaderTotals(q, InvoiceTotalsTable(), seiId); }

namespace {

// Empty when job `kmId` belongs to the customer of invoice `seiId`; else the
// message that refuses the save. Read on `q` (the writing transaction).
QString SlipJobRefusal(db::Query& q, int seiId, int kmId) {
    q.close();
    q.setSQL("Select KM_CMID, (Select SEI_CMID From SEIKYU where SEI_ID = :QSEI_ID) From MASTER_KOUJI"
             " where KM_ID = :QKM_ID");
    q.param("QSEI_ID").setInt(seiId);
    q.param("QKM_ID").setInt(kmId);
    q.open();
    QString refusal;
    if (q.eof()) refusal = kMsgSlipJobDeleted;
    else if (!q.field(1).isNull() && (q.field(0).isNull() || q.field(0).asInt() != q.field(1).asInt()))
        refusal = kMsgSlipJobOfOtherCustomer;  // (an invoice gone fails later in the transaction)
    q.close();
    return refusal;
}

}  // namespace

SlipSaveResult SaveSlip(const SlipHeader& header, std::vector<SlipRow>& rows, const SlipSaveOptions& opts) {
    SlipSaveResult res;
    auto refuse = [&](SlipSaveStatus st, SlipIssue issue) {
        res.status = st;
        res.issue = std::move(issue);
        return res;
    };
    if (SlipIsEmpty(rows))
        return refuse(SlipSaveStatus::NoData, {QStringLiteral("売上データはありません。保存を中止します。")});
    if (const QString m = CheckSlipDate(header.dateText); !m.isEmpty())
        return refuse(SlipSaveStatus::Invalid, {m, -1, SlipCell::Date});
    if (auto issue = ValidateSlipRows(rows)) return refuse(SlipSaveStatus::Invalid, *issue);
    res.emptied = EmptiedStoredRows(rows);
    if (!res.emptied.empty() && !opts.deleteEmptied)
        return refuse(SlipSaveStatus::EmptiedLines, {kMsgAskDeleteEmptiedLines, res.emptied.front(), SlipCell::Hinmei});

    const DateTime ymd = SafeStrToDate(header.dateText.trimmed(), DateTime());
    const bool isNew = header.code.trimmed().isEmpty();

    // Amounts of the named rows, and the slip total (both must be representable).
    std::vector<TUriage> lines(rows.size());
    try {
        Currency total;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].hinmei.isEmpty()) continue;
            TUriage& l = lines[i];
            IsNumber(rows[i].suryo, l.URI_SURYO);
            IsNumber(rows[i].tanka, l.URI_TANKA);
            try {
                l.URI_KINGAKU = (l.URI_SURYO.isZero() && l.URI_TANKA.isZero())
                                    ? Currency()
                                    : LineAmount(l.URI_SURYO, l.URI_TANKA, dtSystem_Info.SI_ROUNDING_URIAGE_IKBN);
            } catch (const CurrencyOverflow&) {
                return refuse(SlipSaveStatus::Invalid, {kMsgLineAmountOverflow, static_cast<int>(i), SlipCell::Suryo});
            }
            total += l.URI_KINGAKU;
        }
    } catch (const CurrencyOverflow&) {
        return refuse(SlipSaveStatus::Invalid, {kMsgSlipTotalOverflow});
    }

    // Line order: every row's position from the top (skipped rows keep theirs).
    for (size_t i = 0; i < rows.size(); ++i) rows[i].sort = QString::number(i + 1);

    for (size_t i = 0; i < rows.size(); ++i) {
        TUriage& l = lines[i];
        const SlipRow& r = rows[i];
        l.URI_SEIID = header.seiId;
        l.URI_URIAGE_YMD = ymd;
        l.URI_SORT = static_cast<int>(i + 1);
        l.URI_GMCODE = r.gmCode.isEmpty() ? kNoGoodsCode : r.gmCode;
        l.URI_HINMEI = r.hinmei;
        l.URI_TEKIYOU = r.tekiyou;
        l.URI_TANI = r.tani;
        l.URI_MEMO = r.memo;
        l.URI_NEBIKI_IKBN = 0;
        l.URI_WRITE_IKBN = SafeStrToInt(r.writeIkbn.trimmed(), 1);
        if (r.writeIkbn.trimmed().isEmpty()) l.URI_WRITE_IKBN = 1;
        l.URI_SGYID = header.sgyId;
        l.URI_KMID = header.seikyuPtn == 4 ? header.kmId : 0;
        l.URI_SORT_KM = header.seikyuPtn == 4 ? 999 : 0;
    }

    // Lines inserted on a pattern-4 invoice carry the slip's job: it must be
    // one of the invoice's customer, as the transaction sees them.
    bool insertsJob = false;
    if (header.seikyuPtn == 4 && header.kmId > 0)
        for (const SlipRow& r : rows) insertsJob = insertsJob || (!r.hinmei.isEmpty() && SafeStrToInt(r.id, 0) <= 0);
    QString jobRefusal;
    std::vector<int> newIds(rows.size(), 0);
    QString storedCode;
    const SlipWriteStatus ws =
        WriteSlipNumbered(QStringLiteral("URIAGE"), isNew ? QString() : Pad9(header.code),
                          [&](db::Query& q, const QString& code) {
                if (insertsJob) {
                    jobRefusal = SlipJobRefusal(q, header.seiId, header.kmId);
                    if (!jobRefusal.isEmpty()) throw db::DbError("the slip's job is not one of the invoice's customer");
                }
                const int next = NewIDGetIn(q, "URIAGE", QString::number(header.seiId));
                if (next <= 0) throw db::DbError("line ID lookup failed");
                int n = next - 1;
                std::fill(newIds.begin(), newIds.end(), 0);
                for (size_t i = 0; i < rows.size(); ++i) {
                    const int storedId = SafeStrToInt(rows[i].id, 0);
                    q.close();
                    if (rows[i].hinmei.isEmpty()) {
                        if (storedId > 0 && opts.deleteEmptied) {
                            q.setSQL("Delete From URIAGE where   URI_SEIID       = :QURI_SEIID"
                                     " and     URI_ID          = :QURI_ID");
                            q.param("QURI_SEIID").setInt(header.seiId);
                            q.param("QURI_ID").setInt(storedId);
                            q.execute();
                        }
                        continue;
                    }
                    TUriage l = lines[i];
                    if (storedId > 0) {
                        l.URI_ID = storedId;
                        q.setSQL(UriageUpdateSQL());
                        ParamSet_URI(q, "U", l);
                        if (q.execute() == 0) throw db::DbError("a line of the slip is gone");
                    } else {
                        l.URI_ID = ++n;
                        l.URI_DENPYO_CODE = code;
                        q.setSQL(UriageInsertSQL());
                        ParamSet_URI(q, "I", l);
                        q.execute();
                        newIds[i] = l.URI_ID;
                    }
                }
                q.close();
                if (header.torikomiSgyId > 0) {
                    q.setSQL("Update SAGYO set SGY_TORIKOMI_URIAGE_IKBN = 1 where SGY_ID = :QID");
                    q.param("QID").setInt(header.torikomiSgyId);
                    q.execute();
                    q.close();
                }
                StoreInvoiceTotals(q, header.seiId);
            },
                          storedCode);
    switch (ws) {
    case SlipWriteStatus::Written: break;
    case SlipWriteStatus::Busy: return refuse(SlipSaveStatus::Busy, {kNewNumberBusyMsg});
    case SlipWriteStatus::Overflow: return refuse(SlipSaveStatus::Invalid, {kMsgInvoiceTotalOverflow});
    case SlipWriteStatus::Failed:
        if (!jobRefusal.isEmpty()) return refuse(SlipSaveStatus::Invalid, {jobRefusal});
        return refuse(SlipSaveStatus::Failed, {kMsgGeneralError});
    }
    if (!isNew) storedCode = Pad9(header.code);
    for (size_t i = 0; i < rows.size(); ++i)
        if (newIds[i] > 0) rows[i].id = QString::number(newIds[i]);
    if (opts.deleteEmptied) {
        for (auto it = res.emptied.rbegin(); it != res.emptied.rend(); ++it) rows[*it].id.clear();
    }
    UpdFlag_URI = true;
    TorikomiID_SGY = 0;
    // The code as the code field shows it: 9 digits for a new slip, without
    // leading zeros for a changed one.
    LastCode_URI = isNew ? storedCode : NormalizeIntStr(header.code.trimmed());
    try { UBRAData->RefreshAfterSave(); } catch (const std::exception&) {}
    res.status = SlipSaveStatus::Saved;
    res.code = storedCode;
    return res;
}

namespace {

// Runs `work` and the totals of the invoice in one transaction; false with
// the general error message when anything fails (nothing changed then).
bool WriteWithTotals(int seiId, QString& Msg, const std::function<void(db::Query&)>& work) {
    Msg.clear();
    try {
        db::Database& dbase = MainDatabase();
        db::Transaction tr(&dbase);
        StartWriting(tr);
        db::Query q(&dbase, &tr);
        try {
            tr.start();
            work(q);
            StoreInvoiceTotals(q, seiId);
            tr.commit();
        } catch (...) {
            TUBRAData::RollbackQuietly(tr);
            throw;
        }
    } catch (const CurrencyOverflow&) {
        Msg = kMsgInvoiceTotalOverflow;
        return false;
    } catch (const std::exception&) {
        Msg = kMsgGeneralError;
        return false;
    }
    UpdFlag_URI = true;
    try { UBRAData->RefreshAfterSave(); } catch (const std::exception&) {}
    return true;
}

}  // namespace

bool DeleteSlipLine(int seiId, int uriId, QString& Msg) {
    return WriteWithTotals(seiId, Msg, [&](db::Query& q) {
        q.setSQL("Delete From URIAGE where   URI_SEIID       = :QURI_SEIID and     URI_ID          = :QURI_ID");
        q.param("QURI_SEIID").setInt(seiId);
        q.param("QURI_ID").setInt(uriId);
        q.execute();
        q.close();
    });
}

bool DeleteSlip(int seiId, const QString& denpyoCode, QString& Msg) {
    const QString code = Pad9(denpyoCode);
    return WriteWithTotals(seiId, Msg, [&](db::Query& q) {
        std::vector<int> sgyIds;
        q.setSQL("Select DISTINCT URI_SGYID From URIAGE where URI_SEIID = :QSEI_ID and URI_DENPYO_CODE = :QCODE");
        q.param("QSEI_ID").setInt(seiId);
        q.param("QCODE").setString(code);
        q.open();
        while (!q.eof()) {
            if (q.field(0).asInt() > 0) sgyIds.push_back(q.field(0).asInt());
            q.next();
        }
        q.close();
        for (int id : sgyIds) {
            q.setSQL("Update SAGYO set SGY_TORIKOMI_URIAGE_IKBN = 0 where SGY_ID = :QID");
            q.param("QID").setInt(id);
            q.execute();
            q.close();
        }
        q.setSQL("Delete From  URIAGE where URI_SEIID       = :QSEI_ID and   URI_DENPYO_CODE = :QURI_DENPYO_CODE");
        q.param("QSEI_ID").setInt(seiId);
        q.param("QURI_DENPYO_CODE").setString(code);
        q.execute();
        q.close();
    });
}

}  // namespace dovra
