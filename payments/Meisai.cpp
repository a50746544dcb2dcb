#include "payments/Meisai.h"

#include "billing/NumberedHeader.h"
#include "billing/SeikyuMoney.h"
#include "core/MessageTexts.h"
#include "core/TableRegistry.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"
#include "payments/dtShiharai.h"

#include <set>

namespace dovra {

TMeisai SQLText_MEISAI;
bool UpdFlag_MEI = false;

const rec::TableDef<TMeisai>& MeisaiDef() {
    using R = TMeisai;
    using rec::kInsertOnly;
    static const rec::TableDef<R> d{
        "MEISAI",
        "MEI_ID",
        {
            rec::Int("MEI_SHRID", &R::MEI_SHRID, rec::kKey),
            rec::Int("MEI_SHRKID", &R::MEI_SHRKID),
            rec::Int("MEI_ID", &R::MEI_ID),
            rec::Str("MEI_DENPYO_CODE", &R::MEI_DENPYO_CODE, kInsertOnly),
            rec::Date("MEI_MEISAI_YMD", &R::MEI_MEISAI_YMD),
            rec::Int("MEI_SORT", &R::MEI_SORT),
            rec::Int("MEI_KMID", &R::MEI_KMID),
            rec::Str("MEI_GMCODE", &R::MEI_GMCODE),
            rec::Str("MEI_HINMEI", &R::MEI_HINMEI),
            rec::Str("MEI_TEKIYOU", &R::MEI_TEKIYOU),
            rec::Cur("MEI_SURYO", &R::MEI_SURYO),
            rec::Str("MEI_TANI", &R::MEI_TANI),
            rec::Cur("MEI_TANKA", &R::MEI_TANKA),
            rec::Cur("MEI_KINGAKU", &R::MEI_KINGAKU),
            rec::Int("MEI_WRITE_IKBN", &R::MEI_WRITE_IKBN),
            rec::Text("MEI_MEMO", &R::MEI_MEMO),
            rec::Int("MEI_SGYID", &R::MEI_SGYID),
        }};
    return d;
}

DOVRA_REGISTER_TABLE(MeisaiDef);

const std::string& MeisaiInsertSQL() {
    static const std::string s = rec::InsertSQL(MeisaiDef());
    return s;
}

const std::string& MeisaiUpdateSQL() {
    static const std::string s = rec::UpdateSQL(MeisaiDef());
    return s;
}

void ParamSet_MEI(db::Query& Query, const QString& Mode, const TMeisai& buf) {
    rec::BindParams(MeisaiDef(), buf, Query, Mode == QLatin1String("I"));
}

namespace {

std::vector<MeisaiLine> ReadLines(const std::string& sql, const std::function<void(db::Query&)>& bind) {
    return ReadInOwnTransaction([&](db::Query& q) {
        std::vector<MeisaiLine> out;
        q.setSQL(sql);
        bind(q);
        q.open();
        while (!q.eof()) {
            MeisaiLine r;
            rec::ReadRecord(MeisaiDef(), q, r.m);
            r.kmName = q.field("KM_NAME").asQString();
            out.push_back(std::move(r));
            q.next();
        }
        return out;
    });
}

}  // namespace

std::vector<MeisaiLine> LoadNoticeLines(int shrId) {
    return ReadLines(
        "Select MEISAI.*, KM_NAME From MEISAI,Master_Kouji where MEI_SHRID = :QSHRID and MEI_KMID = KM_ID"
        " order by MEI_MEISAI_YMD,MEI_DENPYO_CODE,MEI_SORT",
        [&](db::Query& q) { q.param("QSHRID").setInt(shrId); });
}

std::vector<MeisaiLine> LoadPaySlipLines(int shrId, const QString& denpyoCode) {
    return ReadLines(
        "Select MEISAI.*, KM_NAME From MEISAI,Master_Kouji where MEI_SHRID         = :QSHRID"
        " and   MEI_DENPYO_CODE   = :QCode and   MEI_KMID          = KM_ID"
        " order by MEI_MEISAI_YMD,MEI_DENPYO_CODE,MEI_SORT",
        [&](db::Query& q) {
            q.param("QSHRID").setInt(shrId);
            q.param("QCode").setString(SlipCode9(denpyoCode));
        });
}

int MissingJobRow(const std::vector<PaySlipRow>& rows) {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (rows[i].kmName.isEmpty()) continue;
        const int km = SafeStrToInt(rows[i].kmId.trimmed(), 0);
        try {
            if (!CheckExsist_KM(km)) return i;
        } catch (const std::exception&) {
            return i;
        }
    }
    return -1;
}

QString CheckPaySlipDate(const QString& dateText) { return CheckSlipDateNamed(dateText, QStringLiteral("作業日")); }

int CountOtherPaySlipsOfDate(int shrId, DateTime ymd, const QString& code) {
    try {
        return ReadInOwnTransaction([&](db::Query& q) {
            q.setSQL(
                "Select Count(*) From MEISAI where MEI_SHRID        = :QSHRID and   MEI_MEISAI_YMD   = :QYMD"
                " and   MEI_DENPYO_CODE <> :QCODE");
            q.param("QSHRID").setInt(shrId);
            q.param("QYMD").setDateTime(ymd);
            q.param("QCODE").setString(code.trimmed().isEmpty() ? QStringLiteral("0") : SlipCode9(code));
            q.open();
            return q.eof() ? 0 : q.field(0).asInt();
        });
    } catch (const std::exception&) {
        return -1;
    }
}

PayPeriod PaySlipPeriod(DateTime preShime, DateTime kikanStart, DateTime kikanEnd) {
    PayPeriod p;
    p.start = preShime.ticks() > 0 ? preShime.datePart().addDays(1) : kikanStart;
    p.end = kikanEnd;
    return p;
}

QString PaySlipPeriodQuestion(const QString& dateText, const PayPeriod& period) {
    const DateTime d = SafeStrToDate(dateText.trimmed(), DateTime());
    if (d.ticks() <= 0 || period.end.ticks() <= 0) return {};
    if (d.ticks() >= period.start.ticks() && d.ticks() <= period.end.ticks()) return {};
    const QString e = SafeDateToStr(period.end);
    const QString shime = QString::number(e.mid(5, 2).toInt()) + QStringLiteral(" 月 ") +
                          QString::number(e.mid(8, 2).toInt()) + QStringLiteral(" 日");
    return shime + QStringLiteral(" 締日の支払書です。") + "\r\n \r\n" + QStringLiteral("作業日 ") + dateText.trimmed() +
           QStringLiteral(" は締切期間外です。") + "\r\n \r\n" + QStringLiteral("処理を続行しますか？");
}

SlipSaveResult SavePaySlip(const PaySlipHeader& header, std::vector<PaySlipRow>& rows, const SlipSaveOptions& opts) {
    SlipSaveResult res;
    auto refuse = [&](SlipSaveStatus st, SlipIssue issue) {
        res.status = st;
        res.issue = std::move(issue);
        return res;
    };
    std::vector<SlipRow> cells;
    cells.reserve(rows.size());
    for (const auto& r : rows) cells.push_back(r.cells);
    if (SlipIsEmpty(cells)) return refuse(SlipSaveStatus::NoData, {kMsgNoPayData});
    if (const int i = MissingJobRow(rows); i >= 0)
        return refuse(SlipSaveStatus::Invalid, {rows[i].kmName + kMsgJobDeletedSuffix, i, SlipCell::None});
    if (const QString m = CheckPaySlipDate(header.dateText); !m.isEmpty())
        return refuse(SlipSaveStatus::Invalid, {m, -1, SlipCell::Date});
    if (auto issue = ValidateSlipRows(cells)) return refuse(SlipSaveStatus::Invalid, *issue);
    res.emptied = EmptiedStoredRows(cells);
    if (!res.emptied.empty() && !opts.deleteEmptied)
        return refuse(SlipSaveStatus::EmptiedLines, {kMsgAskDeleteEmptiedLines, res.emptied.front(), SlipCell::Hinmei});

    const DateTime ymd = SafeStrToDate(header.dateText.trimmed(), DateTime());
    const bool isNew = header.code.trimmed().isEmpty();

    std::vector<TMeisai> lines(rows.size());
    try {
        Currency total;
        for (size_t i = 0; i < rows.size(); ++i) {
            const SlipRow& c = rows[i].cells;
            if (c.hinmei.isEmpty()) continue;
            TMeisai& l = lines[i];
            ReadSlipNumber(c.suryo, l.MEI_SURYO);
            ReadSlipNumber(c.tanka, l.MEI_TANKA);
            try {
                l.MEI_KINGAKU = (l.MEI_SURYO.isZero() && l.MEI_TANKA.isZero())
                                    ? Currency()
                                    : LineAmount(l.MEI_SURYO, l.MEI_TANKA, dtSystem_Info.SI_ROUNDING_URIAGE_IKBN);
            } catch (const CurrencyOverflow&) {
                return refuse(SlipSaveStatus::Invalid,
                              {kMsgLineAmountOverflow, static_cast<int>(i), SlipCell::Suryo});
            }
            total += l.MEI_KINGAKU;
        }
    } catch (const CurrencyOverflow&) {
        return refuse(SlipSaveStatus::Invalid, {kMsgSlipTotalOverflow});
    }

    for (size_t i = 0; i < rows.size(); ++i) rows[i].cells.sort = QString::number(i + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        TMeisai& l = lines[i];
        const SlipRow& c = rows[i].cells;
        l.MEI_SHRID = header.shrId;
        l.MEI_MEISAI_YMD = ymd;
        l.MEI_SORT = static_cast<int>(i + 1);
        l.MEI_KMID = SafeStrToInt(rows[i].kmId.trimmed(), 0);
        l.MEI_GMCODE = c.gmCode.isEmpty() ? kNoGoodsCode : c.gmCode;
        l.MEI_HINMEI = c.hinmei;
        l.MEI_TEKIYOU = c.tekiyou;
        l.MEI_TANI = c.tani;
        l.MEI_MEMO = c.memo;
        l.MEI_WRITE_IKBN = c.writeIkbn.trimmed().isEmpty() ? 1 : SafeStrToInt(c.writeIkbn.trimmed(), 1);
        l.MEI_SGYID = header.sgyId;
    }

    std::vector<int> newIds(rows.size(), 0);
    std::vector<int> linkIds(rows.size(), 0);
    QString storedCode;
    bool closed = false;
    const SlipWriteStatus ws = WriteSlipNumbered(
        QStringLiteral("MEISAI"), isNew ? QString() : SlipCode9(header.code),
        [&](db::Query& q, const QString& code) {
            try {
                LockOpenNotice(q, header.shrId);
            } catch (const HeaderClosed&) {
                closed = true;
                throw;
            }
            const int next = NewIDGetIn(q, "MEISAI", QString::number(header.shrId));
            if (next <= 0) throw db::DbError("line ID lookup failed");
            int n = next - 1;
            std::fill(newIds.begin(), newIds.end(), 0);
            std::fill(linkIds.begin(), linkIds.end(), 0);
            int nextLink = 0;
            // The link rows are read and written on queries of their own, so
            // that each statement of the loop below is prepared once a save.
            db::Query linkRead(q.database(), q.transaction()), linkWrite(q.database(), q.transaction());
            std::set<int> oldLinks;  // link rows that lines referred to before this save
            for (size_t i = 0; i < rows.size(); ++i) {
                const int storedId = SafeStrToInt(rows[i].cells.id, 0);
                if (storedId <= 0) continue;
                q.close();
                q.setSQL("Select MEI_SHRKID From MEISAI where MEI_SHRID = :QSHRID and MEI_ID = :QID");
                q.param("QSHRID").setInt(header.shrId);
                q.param("QID").setInt(storedId);
                q.open();
                if (!q.eof() && q.field(0).asInt() > 0) oldLinks.insert(q.field(0).asInt());
                q.close();
            }
            for (size_t i = 0; i < rows.size(); ++i) {
                const int storedId = SafeStrToInt(rows[i].cells.id, 0);
                q.close();
                if (rows[i].cells.hinmei.isEmpty()) {
                    if (storedId > 0 && opts.deleteEmptied) {
                        q.setSQL("Delete From MEISAI where   MEI_SHRID       = :QMEI_SHRID"
                                 " and     MEI_ID          = :QMEI_ID");
                        q.param("QMEI_SHRID").setInt(header.shrId);
                        q.param("QMEI_ID").setInt(storedId);
                        q.execute();
                        q.close();
                    }
                    continue;
                }
                TMeisai l = lines[i];
                if (l.MEI_KMID != 0) {
                    l.MEI_SHRKID = ShiharaiKoujiGet(linkRead, l.MEI_KMID, ymd);
                    if (l.MEI_SHRKID == 0)
                        l.MEI_SHRKID = ShiharaiKoujiInsert(linkWrite, l.MEI_KMID, ymd, &nextLink);
                }
                linkIds[i] = l.MEI_SHRKID;
                if (storedId > 0) {
                    l.MEI_ID = storedId;
                    q.setSQL(MeisaiUpdateSQL());
                    ParamSet_MEI(q, "U", l);
                    if (q.execute() == 0) throw db::DbError("a line of the slip is gone");
                } else {
                    l.MEI_ID = ++n;
                    l.MEI_DENPYO_CODE = code;
                    q.setSQL(MeisaiInsertSQL());
                    ParamSet_MEI(q, "I", l);
                    q.execute();
                    newIds[i] = l.MEI_ID;
                }
                q.close();
            }
            // Link rows that only the deleted lines referred to go with them.
            if (opts.deleteEmptied)
                for (int link : oldLinks) ShiharaiKoujiDropUnused(q, link);
            if (header.torikomiSgyId > 0) {
                q.setSQL(
                    "Update SAGYO_SUPPLIER set SGYS_TORIKOMI_MEISAI_IKBN = 1 where SGYS_SGYID = :QSGYID"
                    " and SGYS_SMID = :QSMID");
                q.param("QSGYID").setInt(header.torikomiSgyId);
                q.param("QSMID").setInt(header.smId);
                q.execute();
                q.close();
            }
            StoreNoticeTotals(q, header.shrId);
        },
        storedCode);
    switch (ws) {
    case SlipWriteStatus::Written: break;
    case SlipWriteStatus::Busy: return refuse(SlipSaveStatus::Busy, {kNewNumberBusyMsg});
    case SlipWriteStatus::Overflow: return refuse(SlipSaveStatus::Invalid, {kMsgInvoiceTotalOverflow});
    case SlipWriteStatus::Failed:
        return refuse(SlipSaveStatus::Failed, {closed ? kMsgClosedNoChange : kMsgGeneralError});
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (newIds[i] > 0) rows[i].cells.id = QString::number(newIds[i]);
        if (!rows[i].cells.hinmei.isEmpty()) rows[i].shrkId = QString::number(linkIds[i]);
    }
    if (opts.deleteEmptied)
        for (int i : res.emptied) {
            rows[i].cells.id.clear();
            rows[i].shrkId.clear();
        }
    UpdFlag_MEI = true;
    TorikomiID_SGY = 0;
    LastCode_MEI = isNew ? storedCode : NormalizeIntStr(header.code.trimmed());
    try { UBRAData->RefreshAfterSave(); } catch (const std::exception&) {}
    res.status = SlipSaveStatus::Saved;
    res.code = storedCode;
    return res;
}

namespace {

// Runs `work` and the notice totals in one transaction; false with the
// message when anything fails (nothing changed then).
bool WriteWithNoticeTotals(int shrId, QString& Msg, bool totals, const std::function<void(db::Query&)>& work) {
    Msg.clear();
    try {
        db::Database& dbase = MainDatabase();
        db::Transaction tr(&dbase);
        StartWritingTransaction(tr);
        db::Query q(&dbase, &tr);
        try {
            tr.start();
            if (totals) LockOpenNotice(q, shrId);
            work(q);
            if (totals) StoreNoticeTotals(q, shrId);
            tr.commit();
        } catch (...) {
            TUBRAData::RollbackQuietly(tr);
            throw;
        }
    } catch (const HeaderClosed&) {
        Msg = kMsgClosedNoChange;
        return false;
    } catch (const CurrencyOverflow&) {
        Msg = kMsgInvoiceTotalOverflow;
        return false;
    } catch (const std::exception&) {
        if (Msg.isEmpty()) Msg = kMsgGeneralError;
        return false;
    }
    UpdFlag_MEI = true;
    try { UBRAData->RefreshAfterSave(); } catch (const std::exception&) {}
    return true;
}

std::set<int> LinksOf(db::Query& q, const std::string& where, const std::function<void(db::Query&)>& bind) {
    std::set<int> out;
    q.close();
    q.setSQL("Select DISTINCT MEI_SHRKID From MEISAI where " + where);
    bind(q);
    q.open();
    while (!q.eof()) {
        if (q.field(0).asInt() > 0) out.insert(q.field(0).asInt());
        q.next();
    }
    q.close();
    return out;
}

}  // namespace

bool DeletePayLine(int shrId, int meiId, QString& Msg) {
    return WriteWithNoticeTotals(shrId, Msg, true, [&](db::Query& q) {
        auto bind = [&](db::Query& x) {
            x.param("QMEI_SHRID").setInt(shrId);
            x.param("QMEI_ID").setInt(meiId);
        };
        const std::set<int> links =
            LinksOf(q, "MEI_SHRID       = :QMEI_SHRID and     MEI_ID          = :QMEI_ID", bind);
        q.setSQL("Delete From MEISAI where   MEI_SHRID       = :QMEI_SHRID and     MEI_ID          = :QMEI_ID");
        bind(q);
        q.execute();
        q.close();
        for (int l : links) ShiharaiKoujiDropUnused(q, l);
    });
}

bool DeletePaySlip(int shrId, const QString& denpyoCode, QString& Msg) {
    const QString code = SlipCode9(denpyoCode);
    return WriteWithNoticeTotals(shrId, Msg, true, [&](db::Query& q) {
        auto bind = [&](db::Query& x) {
            x.param("QSHRID").setInt(shrId);
            x.param("QCODE").setString(code);
        };
        const std::set<int> links = LinksOf(q, "MEI_SHRID = :QSHRID and MEI_DENPYO_CODE = :QCODE", bind);
        q.setSQL("Delete From MEISAI where MEI_SHRID = :QSHRID and MEI_DENPYO_CODE = :QCODE");
        bind(q);
        q.execute();
        q.close();
        for (int l : links) ShiharaiKoujiDropUnused(q, l);
    });
}

bool DeleteNotice(int shrId, bool openOnly, QString& Msg) {
    Msg.clear();
    return WriteWithNoticeTotals(shrId, Msg, false, [&](db::Query& q) {
        q.setSQL("Select SHR_CLOSE_IKBN From SHIHARAI where SHR_ID = :QID with lock");
        q.param("QID").setInt(shrId);
        q.open();
        if (q.eof()) {
            q.close();
            Msg = kMsgDeletedByOther;
            throw db::DbError("the notice is gone");
        }
        const int closed = q.field(0).asInt();
        q.close();
        if (openOnly && closed == 1) {
            Msg = QStringLiteral("締め処理の終了しているデータは削除できません。");
            throw db::DbError("the notice is closed");
        }
        auto bind = [&](db::Query& x) { x.param("QSHRID").setInt(shrId); };
        const std::set<int> links = LinksOf(q, "MEI_SHRID = :QSHRID", bind);
        q.setSQL("Delete From MEISAI where MEI_SHRID = :QSHRID");
        bind(q);
        q.execute();
        q.close();
        q.setSQL("Delete From SHIHARAI where SHR_ID = :QSHRID");
        bind(q);
        q.execute();
        q.close();
        for (int l : links) ShiharaiKoujiDropUnused(q, l);
    });
}

}  // namespace dovra
