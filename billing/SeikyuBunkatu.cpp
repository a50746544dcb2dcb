#include "billing/SeikyuBunkatu.h"

#include "core/SlipMoney.h"
#include "core/MessageTexts.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/X_Nyukin_Hanyo.h"
#include "core/dtSystem_Info.h"
#include "ledgers/dtMaster_Cust.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <optional>

namespace dovra {

namespace {

QString CurSeikyuBunkatu(Currency c) { return QString::fromStdString(c.toString()); }

std::optional<Currency> ReadAmount(const QString& text) {
    const QString t = RemoveAll(text.trimmed(), QStringLiteral(","));
    if (t.isEmpty()) return Currency{};
    return Currency::parse(t.toStdString());
}

BunkatuSide SideOf(int seiId, int ptn) {
    BunkatuSide s;
    if (!DataGet_SEI(seiId)) return s;
    const TSeikyu src = dtSeikyu;
    s.amounts.manual = src.SEI_MANUAL_WRITE_IKBN == 1;
    s.amounts.rate = TaxRateToPercent(src.SEI_TAX_RATE);
    s.amounts.goukei = CurSeikyuBunkatu(src.SEI_URIAGE_KINGAKU_GOUKEI);
    s.amounts.zei = CurSeikyuBunkatu(src.SEI_ZEI_KINGAKU);
    s.amounts.seikyu = CurSeikyuBunkatu(src.SEI_SEIKYU_KINGAKU);
    s.lines = LoadInvoiceLines(seiId, ptn);
    return s;
}

// The receipt entered against an invoice: the columns the receipt entry
// writes on the invoice row.
struct SeikyuReceipt {
    DateTime ymd;
    int kingaku = 0;
    int keshikomi = 0;
    QString memo;
    bool any() const { return ymd.ticks() > 0 || kingaku != 0 || keshikomi != 0 || !memo.trimmed().isEmpty(); }
};

SeikyuReceipt ReceiptOf(const TSeikyu& s) {
    return {s.SEI_NYUKIN_YMD, s.SEI_NYUKIN_KINGAKU, s.SEI_NYUKIN_KESHIKOMI_IKBN, s.SEI_NYUKIN_MEMO};
}

// Thrown inside the writing transaction: rolls back and refuses with `message`.
struct Refused {
    QString message;
};

QString MaxBranchPlusOne(db::Query& q, const QString& ym, const QString& renban) {
    q.close();
    q.setSQL("Select MAX(SEI_CODE_EDABAN) From SEIKYU where SEI_CODE_YM =:QSEI_CODE_YM"
             " and   SEI_CODE_RENBAN =:QSEI_CODE_RENBAN");
    q.param("QSEI_CODE_YM").setString(ym);
    q.param("QSEI_CODE_RENBAN").setString(renban);
    q.open();
    const int next = SafeStrToInt(q.field(0).asQString(), 0) + 1;
    q.close();
    if (next >= 99) return {};
    return ZeroPad(QString::number(next), 2);
}

}  // namespace

BunkatuSide BunkatuSourceSide(int seiId, int seikyuPtn) { return SideOf(seiId, seikyuPtn); }
BunkatuSide BunkatuTargetSide(int seiId, int seikyuPtn) { return SideOf(seiId, seikyuPtn); }

QString BunkatuBranchPreview(const TSeikyu& source) {
    return ReadInOwnTransaction(
        [&](db::Query& q) { return MaxBranchPlusOne(q, source.SEI_CODE_YM, source.SEI_CODE_RENBAN); });
}

namespace {

// Total, tax and invoice amount of a side's lines at its rate; nothing when
// one of them is beyond the currency range.
std::optional<InvoiceTotals> LineTotals(const BunkatuSide& side) {
    try {
        Currency total;
        for (const TUriage& u : side.lines) total += u.URI_KINGAKU;
        const Currency rate = TaxRateFromPercent(side.amounts.rate).value_or(Currency{});
        return ComputeInvoiceTotals(total, rate, dtSystem_Info.SI_ROUNDING_TAX_IKBN);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void ShowTotals(BunkatuSide& side, const InvoiceTotals& t) {
    side.amounts.goukei = CurSeikyuBunkatu(t.goukei);
    side.amounts.zei = CurSeikyuBunkatu(t.zei);
    side.amounts.seikyu = CurSeikyuBunkatu(t.seikyu);
}

}  // namespace

bool MoveSlip(BunkatuSide& from, BunkatuSide& to, int row, QString* refused) {
    if (refused) refused->clear();
    if (row < 0 || row >= int(from.lines.size())) return false;
    const QString code = from.lines[row].URI_DENPYO_CODE;
    if (code.isEmpty()) return false;
    // The move is worked out on copies: both sides change together or not
    // at all.
    BunkatuSide newFrom = from, newTo = to;
    auto it = std::stable_partition(newFrom.lines.begin(), newFrom.lines.end(),
                                    [&](const TUriage& u) { return u.URI_DENPYO_CODE != code; });
    newTo.lines.insert(newTo.lines.end(), it, newFrom.lines.end());
    newFrom.lines.erase(it, newFrom.lines.end());
    if (newFrom.lines.empty()) newFrom.amounts.manual = false;
    // Either invoice's lines beyond the range (a side typed by hand too: its
    // lines could never be totalled again): refused, nothing moves.
    const std::optional<InvoiceTotals> fromTotals = LineTotals(newFrom), toTotals = LineTotals(newTo);
    if (!fromTotals || !toTotals) {
        if (refused) *refused = kMsgInvoiceTotalOverflow;
        return false;
    }
    if (!newFrom.amounts.manual) ShowTotals(newFrom, *fromTotals);
    if (!newTo.amounts.manual) ShowTotals(newTo, *toTotals);
    from = std::move(newFrom);
    to = std::move(newTo);
    return true;
}

bool RecomputeBunkatuSide(BunkatuSide& side) {
    if (side.amounts.manual) return true;
    const std::optional<InvoiceTotals> t = LineTotals(side);
    if (!t) return false;
    ShowTotals(side, *t);
    return true;
}

MonthTarget FindMonthTarget(const TSeikyu& source, const QString& year, const QString& month) {
    MonthTarget t;
    t.ym = year.trimmed() + ZeroPad(month.trimmed(), 2);
    // A month is stored as "YYYYMM": a year of fewer than four figures or a
    // month outside 1-12 would make an invoice outside every list.
    const int y = SafeStrToInt(year.trimmed(), 0), m = SafeStrToInt(month.trimmed(), 0);
    if (y < 1000 || y > 9999 || m < 1 || m > 12) {
        t.kind = MonthTargetKind::BadMonth;
        t.message = y < 1000 || y > 9999 ? QStringLiteral("請求年の入力が不正な値です。")
                                         : QStringLiteral("請求月の入力が不正な値です。");
        return t;
    }
    if (t.ym == source.SEI_SEIKYUYM) {
        t.kind = MonthTargetKind::SameMonth;
        t.message = kMsgBunkatuSameMonth;
        return t;
    }
    struct Row {
        int id, close, ptn;
    };
    const std::vector<Row> rows = ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL("Select SEI_ID, SEI_CLOSE_IKBN, SEI_SEIKYU_PTN From SEIKYU where SEI_SEIKYUYM =:QSEI_SEIKYUYM"
                 " and   SEI_CMID =:QSEI_CMID and   SEI_KMID =:QSEI_KMID order by SEI_ID");
        q.param("QSEI_SEIKYUYM").setString(t.ym);
        q.param("QSEI_CMID").setInt(source.SEI_CMID);
        q.param("QSEI_KMID").setInt(source.SEI_KMID);
        q.open();
        std::vector<Row> r;
        while (!q.eof()) {
            r.push_back({q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt()});
            q.next();
        }
        return r;
    });
    if (rows.empty()) {
        t.kind = MonthTargetKind::New;
        t.ptn = source.SEI_SEIKYU_PTN;
        return t;
    }
    for (const Row& r : rows) {
        if (r.close != 0) continue;
        if ((r.ptn == 4) != (source.SEI_SEIKYU_PTN == 4)) {
            t.kind = MonthTargetKind::PatternMismatch;
            t.message = kMsgBunkatuPatternMismatch;
            return t;
        }
        t.kind = MonthTargetKind::Existing;
        t.seiId = r.id;
        t.ptn = r.ptn;
        return t;
    }
    t.kind = MonthTargetKind::AllClosed;
    t.message = kMsgBunkatuAllClosed;
    return t;
}

BunkatuResult CheckBunkatu(BunkatuRequest& req, QString* notice) {
    BunkatuResult r;
    const bool split = req.mode == BunkatuMode::Split;
    auto fail = [&](int side, BunkatuField f, const QString& msg) {
        r.ok = false;
        r.side = side;
        r.field = f;
        r.message = msg;
        return r;
    };
    for (BunkatuAmounts* a : {&req.left.amounts, &req.right.amounts})
        for (QString* s : {&a->rate, &a->goukei, &a->zei, &a->seikyu}) *s = RemoveAll(*s, QStringLiteral(","));
    auto isZero = [](const QString& s) {
        const auto v = ReadAmount(s);
        return v && v->isZero();
    };
    auto checkSide = [&](int side, BunkatuAmounts& a) -> bool {
        for (QString* s : {&a.rate, &a.goukei, &a.zei, &a.seikyu})
            if (s->trimmed().isEmpty()) *s = QStringLiteral("0");
        const auto rate = ReadAmount(a.rate);
        if (!TaxPercentAcceptable(rate)) {
            fail(side, BunkatuField::Rate, kMsgTaxRateInvalid);
            return false;
        }
        const struct {
            QString* text;
            BunkatuField f;
            const char* msg;
        } amounts[] = {{&a.goukei, BunkatuField::Goukei, "税抜合計金額の入力が不正な値です。"},
                       {&a.zei, BunkatuField::Zei, "消費税の入力が不正な値です。"},
                       {&a.seikyu, BunkatuField::Seikyu, "請求金額の入力が不正な値です。"}};
        for (const auto& x : amounts) {
            const auto v = ReadAmount(*x.text);
            if (!v || *v == Currency::fromInt(999999999)) {
                fail(side, x.f, QString::fromUtf8(x.msg));
                return false;
            }
        }
        return true;
    };
    bool emptied = false;
    if (isZero(req.left.amounts.seikyu) || req.left.lines.empty()) {
        if (!split && req.left.lines.empty()) {
            emptied = true;
        } else if (isZero(req.left.amounts.seikyu)) {
            return fail(0, BunkatuField::Seikyu, QStringLiteral("元の請求書の請求金額が0円では保存ができません。"));
        }
    }
    if (emptied) {
        if (DataGet_SEI(req.sourceId)) {
            const QString ym = dtSeikyu.SEI_SEIKYUYM;
            if (notice)
                *notice = QStringLiteral("売上伝票が全て移動されました。") + ym.left(4) + "/" + ym.mid(4, 2) +
                          QStringLiteral("の請求書を削除します。");
        }
    } else if (!checkSide(0, req.left.amounts)) {
        return r;
    }
    if (isZero(req.right.amounts.seikyu) || req.right.lines.empty())
        return fail(1, BunkatuField::Seikyu,
                    split ? QStringLiteral("分割先の請求金額が0円では保存ができません。")
                          : QStringLiteral("移動先の請求金額が0円では保存ができません。"));
    if (!checkSide(1, req.right.amounts)) return r;
    // The source's receipt goes with its last slip; an existing target can
    // take it only without a receipt of its own.
    if (emptied && req.target.kind == MonthTargetKind::Existing && DataGet_SEI(req.sourceId) &&
        ReceiptOf(dtSeikyu).any() && DataGet_SEI(req.target.seiId) && ReceiptOf(dtSeikyu).any())
        return fail(1, BunkatuField::None, kMsgBunkatuTargetHasReceipt);
    r.ok = true;
    r.sourceDeleted = emptied;
    return r;
}

BunkatuResult SaveBunkatu(BunkatuRequest req) {
    QString notice;
    BunkatuResult chk = CheckBunkatu(req, &notice);
    if (!chk.ok) return chk;
    const bool split = req.mode == BunkatuMode::Split;
    const bool emptied = chk.sourceDeleted;
    const bool newTarget = split || req.target.kind == MonthTargetKind::New;
    if (!split && req.target.kind != MonthTargetKind::New && req.target.kind != MonthTargetKind::Existing) {
        chk.ok = false;
        chk.message = req.target.message;
        return chk;
    }

    // The source as stored: every column of a new invoice comes from this
    // copy, the right side or this save, never from a shared buffer.
    if (!DataGet_SEI(req.sourceId)) {
        chk.ok = false;
        chk.message = kMsgBunkatuChanged;
        return chk;
    }
    const TSeikyu src = dtSeikyu;

    // Another machine editing the existing target: refused.
    if (!newTarget) {
        QString holder;
        if (HAITA_GetHolder(kHAI_Seikyu, QString::number(req.target.seiId), holder) && holder != MyLockOwner()) {
            chk.ok = false;
            chk.message = HAITA_MsgHeld(holder, HaitaWording::Save);
            return chk;
        }
    }

    TSeikyu row;  // the new invoice
    if (newTarget) {
        row.SEI_CMID = src.SEI_CMID;
        row.SEI_KMID = src.SEI_KMID;
        row.SEI_SEIKYU_PTN = src.SEI_SEIKYU_PTN;
        row.SEI_SHIMEBI = src.SEI_SHIMEBI;
        row.SEI_SHITEICODE = src.SEI_SHITEICODE;
        row.SEI_TAK_POSTNO = src.SEI_TAK_POSTNO;
        row.SEI_TAK_ADS1 = src.SEI_TAK_ADS1;
        row.SEI_TAK_ADS2 = src.SEI_TAK_ADS2;
        row.SEI_TAK_ATENA1 = src.SEI_TAK_ATENA1;
        row.SEI_TAK_ATENA2 = src.SEI_TAK_ATENA2;
        row.SEI_TAK_ATENA3 = src.SEI_TAK_ATENA3;
        row.SEI_TAK_ATENA4 = src.SEI_TAK_ATENA4;
        row.SEI_TAK_ATENA5 = src.SEI_TAK_ATENA5;
        row.SEI_BANK1_IKBN = src.SEI_BANK1_IKBN;
        row.SEI_BANK2_IKBN = src.SEI_BANK2_IKBN;
        row.SEI_TITLE = src.SEI_TITLE;
        row.SEI_MEMO.clear();
        row.SEI_TAX_RATE = *TaxRateFromPercent(req.right.amounts.rate);
        row.SEI_URIAGE_KINGAKU_GOUKEI = *ReadAmount(req.right.amounts.goukei);
        row.SEI_ZEI_KINGAKU = *ReadAmount(req.right.amounts.zei);
        row.SEI_SEIKYU_KINGAKU = *ReadAmount(req.right.amounts.seikyu);
        row.SEI_MANUAL_WRITE_IKBN = req.right.amounts.manual ? 1 : 0;
        if (split) {
            row.SEI_SEIKYUYM = src.SEI_SEIKYUYM;
            row.SEI_SEIKYU_YMD = src.SEI_SEIKYU_YMD;
            row.SEI_NYUKIN_YOTEI_YMD = src.SEI_NYUKIN_YOTEI_YMD;
        } else {
            const QString ym = req.target.ym;
            const QString slashYM = ym.left(4) + "/" + ym.mid(4, 2);
            row.SEI_SEIKYUYM = ym;
            row.SEI_SEIKYU_YMD = PeriodEndYMDGet(
                slashYM, src.SEI_SHIMEBI == QLatin1String("99") ? QStringLiteral("末") : src.SEI_SHIMEBI);
            if (DataGet_CM(src.SEI_CMID))
                row.SEI_NYUKIN_YOTEI_YMD =
                    YoteiYMDGet(slashYM, dtMaster_Cust.CM_NYUKINYOTEIMM, dtMaster_Cust.CM_NYUKINYOTEIDD);
        }
    }

    db::Database& dbase = MainDatabase();
    db::Transaction tr(&dbase);
    tr.setParams({"read_committed", "rec_version", "write", "nowait"});
    db::Query q(&dbase, &tr);
    int targetId = req.target.seiId;
    QString code;
    auto amountsUpdate = [&](int seiId, const BunkatuAmounts& a) {
        q.close();
        q.setSQL("update SEIKYU Set SEI_TAX_RATE =:QSEI_TAX_RATE, SEI_URIAGE_KINGAKU_GOUKEI =:QG,"
                 " SEI_ZEI_KINGAKU =:QZ, SEI_SEIKYU_KINGAKU =:QS, SEI_MANUAL_WRITE_IKBN =:QM"
                 " where SEI_ID = :QSeiID and SEI_CLOSE_IKBN = 0");
        q.param("QSEI_TAX_RATE").setCurrency(*TaxRateFromPercent(a.rate));
        q.param("QG").setCurrency(*ReadAmount(a.goukei));
        q.param("QZ").setCurrency(*ReadAmount(a.zei));
        q.param("QS").setCurrency(*ReadAmount(a.seikyu));
        q.param("QM").setInt(a.manual ? 1 : 0);
        q.param("QSeiID").setInt(seiId);
        if (q.execute() != 1) throw Refused{kMsgBunkatuChanged};
        q.close();
    };
    auto countLines = [&](int seiId) {
        q.close();
        q.setSQL("Select count(*), max(URI_ID) From URIAGE where URI_SEIID = :QID");
        q.param("QID").setInt(seiId);
        q.open();
        const std::pair<int, int> r{q.field(0).asInt(), q.field(1).asInt()};
        q.close();
        return r;
    };
    // The receipt columns of an open invoice, the row locked until the end of
    // the transaction: a receipt being saved on it at the same moment refuses
    // one of the two saves; it is never lost with a deleted source nor
    // overwritten on the target.
    auto lockReceipt = [&](int seiId) {
        q.close();
        q.setSQL("Select SEI_NYUKIN_YMD, SEI_NYUKIN_KINGAKU, SEI_NYUKIN_KESHIKOMI_IKBN, SEI_NYUKIN_MEMO From SEIKYU"
                 " where SEI_ID = :QID and SEI_CLOSE_IKBN = 0 with lock");
        q.param("QID").setInt(seiId);
        q.open();
        if (q.eof()) throw Refused{kMsgBunkatuChanged};
        const SeikyuReceipt r{q.field(0).asDateTime(), q.field(1).asInt(), q.field(2).asInt(), q.field(3).asQString()};
        q.close();
        return r;
    };
    auto writeAll = [&](const QString& newCode) {
        // The source: still open, its lines as shown (left and moved ones).
        {
            int shown = 0;
            for (const BunkatuSide* s : {&req.left, &req.right})
                for (const TUriage& u : s->lines) shown += u.URI_SEIID == req.sourceId;
            if (countLines(req.sourceId).first != shown) throw Refused{kMsgBunkatuChanged};
        }
        if (!emptied) amountsUpdate(req.sourceId, req.left.amounts);
        // An emptied source's receipt, as stored now: it moves to the target.
        const SeikyuReceipt receipt = emptied ? lockReceipt(req.sourceId) : SeikyuReceipt{};
        if (newTarget) {
            if (split) {
                row.SEI_CODE_YM = src.SEI_CODE_YM;
                row.SEI_CODE_RENBAN = src.SEI_CODE_RENBAN;
                row.SEI_CODE_EDABAN = MaxBranchPlusOne(q, src.SEI_CODE_YM, src.SEI_CODE_RENBAN);
                if (row.SEI_CODE_EDABAN.isEmpty()) throw Refused{kMsgBunkatuNoBranch};
            } else {
                row.SEI_CODE_YM = req.target.ym;
                row.SEI_CODE_RENBAN = newCode;
                row.SEI_CODE_EDABAN = QStringLiteral("00");
            }
            row.SEI_NYUKIN_YMD = receipt.ymd;
            row.SEI_NYUKIN_KINGAKU = receipt.kingaku;
            row.SEI_NYUKIN_KESHIKOMI_IKBN = receipt.keshikomi;
            row.SEI_NYUKIN_MEMO = receipt.memo;
            row.SEI_ID = NewIDGetIn(q, "SEIKYU");
            if (row.SEI_ID <= 0) throw db::DbError("new invoice ID lookup failed");
            q.close();
            q.setSQL(SeikyuInsertSQL());
            ParamSet_SEI(q, "I", row);
            q.execute();
            q.close();
            targetId = row.SEI_ID;
            code = SeikyuCode(row.SEI_CODE_YM, row.SEI_CODE_RENBAN, row.SEI_CODE_EDABAN);
        } else {
            // The target's own lines as shown; its pattern still matches.
            int shown = 0;
            for (const TUriage& u : req.right.lines) shown += u.URI_SEIID == targetId;
            if (countLines(targetId).first != shown) throw Refused{kMsgBunkatuChanged};
            q.close();
            q.setSQL("Select SEI_SEIKYU_PTN, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN From SEIKYU"
                     " where SEI_ID = :QID and SEI_CLOSE_IKBN = 0");
            q.param("QID").setInt(targetId);
            q.open();
            if (q.eof()) throw Refused{kMsgBunkatuChanged};
            const int ptn = q.field(0).asInt();
            code = SeikyuCode(q.field(1).asQString(), q.field(2).asQString(), q.field(3).asQString());
            q.close();
            if ((ptn == 4) != (src.SEI_SEIKYU_PTN == 4)) throw Refused{kMsgBunkatuPatternMismatch};
            amountsUpdate(targetId, req.right.amounts);
            if (receipt.any()) {
                if (lockReceipt(targetId).any()) throw Refused{kMsgBunkatuTargetHasReceipt};
                q.close();
                q.setSQL("update SEIKYU Set SEI_NYUKIN_YMD =:QSEI_NYUKIN_YMD, SEI_NYUKIN_KINGAKU =:QSEI_NYUKIN_KINGAKU,"
                         " SEI_NYUKIN_KESHIKOMI_IKBN =:QSEI_NYUKIN_KESHIKOMI_IKBN, SEI_NYUKIN_MEMO =:QSEI_NYUKIN_MEMO"
                         " where SEI_ID = :QSeiID and SEI_CLOSE_IKBN = 0");
                q.param("QSEI_NYUKIN_YMD").setDateTime(receipt.ymd);
                q.param("QSEI_NYUKIN_KINGAKU").setInt(receipt.kingaku);
                q.param("QSEI_NYUKIN_KESHIKOMI_IKBN").setInt(receipt.keshikomi);
                q.param("QSEI_NYUKIN_MEMO").setString(receipt.memo);
                q.param("QSeiID").setInt(targetId);
                if (q.execute() != 1) throw Refused{kMsgBunkatuChanged};
                q.close();
            }
        }
        // Line numbers after every line the target holds now and every line shown.
        int n = countLines(targetId).second;
        for (const TUriage& u : req.right.lines) n = std::max(n, u.URI_ID);
        q.close();
        q.setSQL("update URIAGE Set URI_SEIID = :QSeiID1, URI_ID = :QNEWID where URI_SEIID = :QSeiID2"
                 " and   URI_ID    = :QUriID");
        for (const TUriage& u : req.right.lines) {
            q.param("QSeiID1").setInt(targetId);
            q.param("QNEWID").setInt(++n);
            q.param("QSeiID2").setInt(u.URI_SEIID);
            q.param("QUriID").setInt(u.URI_ID);
            if (q.execute() != 1) throw Refused{kMsgBunkatuChanged};
        }
        q.close();
        if (emptied) {
            if (countLines(req.sourceId).first != 0) throw Refused{kMsgBunkatuChanged};
            q.setSQL("Delete From SEIKYU where SEI_ID = :QSeiID and SEI_CLOSE_IKBN = 0");
            q.param("QSeiID").setInt(req.sourceId);
            if (q.execute() != 1) throw Refused{kMsgBunkatuChanged};
            q.close();
        }
    };
    BunkatuResult res;
    try {
        if (newTarget) {
            // A new invoice, of a split too, takes its ID under the invoice
            // numbering gate, as every new invoice does: another machine
            // saving a new invoice at the same moment cannot take the same
            // ID. (A split keeps the source's serial and takes a branch.)
            InsertWithNewCode("SEIKYU", split ? src.SEI_CODE_YM : req.target.ym, tr, writeAll);
        } else {
            tr.start();
            writeAll(QString());
            tr.commit();
        }
    } catch (const Refused& e) {
        TUBRAData::RollbackQuietly(tr);
        res.message = e.message;
        return res;
    } catch (const NewNumberBusy&) {
        TUBRAData::RollbackQuietly(tr);
        res.message = kNewNumberBusyMsg;
        return res;
    } catch (const db::DbError& e) {
        TUBRAData::RollbackQuietly(tr);
        // A branch or line key taken at the same moment refuses the save.
        res.message = e.isUniqueViolation() ? kMsgBunkatuChanged : kMsgGeneralError;
        return res;
    } catch (const std::exception&) {
        TUBRAData::RollbackQuietly(tr);
        res.message = kMsgGeneralError;
        return res;
    }
    try { UBRAData->RefreshAfterSave(); } catch (const std::exception&) {}
    res.ok = true;
    res.sourceDeleted = emptied;
    res.targetId = targetId;
    res.code = code;
    res.message = notice;
    return res;
}

}  // namespace dovra
