#include "payments/Meisai.h"

#include "core/MessageTexts.h"
#include "core/NumberedHeader.h"
#include "core/SlipMoney.h"
#include "core/TableRegistry.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"
#include "payments/dtShiharai.h"

#include <optional>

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

// The payment road's slips: MEISAI lines of a SHIHARAI header.
const SlipRoad& PaySlips() {
    static const SlipRoad road{"MEISAI", "MEI_SHRID",         "MEI_ID", "MEI_DENPYO_CODE", "MEI_MEISAI_YMD",
                               &NoticeTotalsTable,            QStringLiteral("作業日"), kMsgNoPayData,
                               kMsgPayLineAmountOverflow,     kMsgNoticeTotalOverflow,
                               &UpdFlag_MEI,                  &LastCode_MEI};
    return road;
}

std::vector<MeisaiLine> ReadLinesMeisai(const std::string& sql, const std::function<void(db::Query&)>& bind) {
    return ReadSlipLines<MeisaiLine>(sql, bind, [](const db::Query& q) {
        MeisaiLine r;
        rec::ReadRecord(MeisaiDef(), q, r.m);
        r.kmName = q.field("KM_NAME").asQString();
        return r;
    });
}

// Drops the link rows that no line refers to any more.
void DropUnusedLinks(db::Query& q, const std::vector<int>& links) {
    for (int l : links) ShiharaiKoujiDropUnused(q, l);
}

}  // namespace

std::vector<MeisaiLine> LoadNoticeLines(int shrId) {
    return ReadLinesMeisai(
        "Select MEISAI.*, KM_NAME From MEISAI,Master_Kouji where MEI_SHRID = :QSHRID and MEI_KMID = KM_ID"
        " order by MEI_MEISAI_YMD,MEI_DENPYO_CODE,MEI_SORT",
        [&](db::Query& q) { q.param("QSHRID").setInt(shrId); });
}

std::vector<MeisaiLine> LoadPaySlipLines(int shrId, const QString& denpyoCode) {
    return ReadLinesMeisai(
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
    return CountOtherSlipsOfDate(PaySlips(), shrId, ymd, code);
}

PayPeriod PaySlipPeriod(DateTime preShime, DateTime kikanStart, DateTime kikanEnd) {
    PayPeriod p;
    p.start = SlipPeriodStart(preShime, kikanStart, kikanEnd);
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
    std::vector<SlipRow> cells;
    cells.reserve(rows.size());
    for (const auto& r : rows) cells.push_back(r.cells);
    const DateTime ymd = SafeStrToDate(header.dateText.trimmed(), DateTime());
    std::vector<int> linkIds(rows.size(), 0);
    std::vector<int> oldLinks;  // link rows that lines referred to before this save
    int nextLink = 0;
    // The link rows are read and written on queries of their own, so that
    // each statement of the save's line loop is prepared once a save.
    std::optional<db::Query> linkRead, linkWrite;
    SlipSaveSteps steps;
    steps.check = [&]() -> std::optional<SlipIssue> {
        if (const int i = MissingJobRow(rows); i >= 0) return SlipIssue{rows[i].kmName + kMsgJobDeletedSuffix, i};
        return std::nullopt;
    };
    steps.begin = [&](db::Query& q) {
        try {
            LockOpenNotice(q, header.shrId);
        } catch (const HeaderClosed&) {
            throw SlipRefused(SlipSaveStatus::Failed, kMsgClosedNoChange);
        }
        std::fill(linkIds.begin(), linkIds.end(), 0);
        nextLink = 0;
        oldLinks.clear();
        linkRead.emplace(q.database(), q.transaction());
        linkWrite.emplace(q.database(), q.transaction());
        for (const SlipRow& c : cells)
            if (const int id = SafeStrToInt(c.id, 0); id > 0)
                for (int link : LineValues(q, PaySlips(), "MEI_SHRKID", header.shrId, {}, id)) oldLinks.push_back(link);
    };
    steps.write = [&](db::Query& q, size_t i, const SlipLine& l, bool insert) {
        TMeisai m;
        m.MEI_SHRID = l.parentId;
        m.MEI_ID = l.id;
        m.MEI_DENPYO_CODE = l.code;
        m.MEI_MEISAI_YMD = l.ymd;
        m.MEI_SORT = l.sort;
        m.MEI_KMID = SafeStrToInt(rows[i].kmId.trimmed(), 0);
        m.MEI_GMCODE = l.gmCode;
        m.MEI_HINMEI = l.hinmei;
        m.MEI_TEKIYOU = l.tekiyou;
        m.MEI_SURYO = l.suryo;
        m.MEI_TANI = l.tani;
        m.MEI_TANKA = l.tanka;
        m.MEI_KINGAKU = l.kingaku;
        m.MEI_WRITE_IKBN = l.writeIkbn;
        m.MEI_MEMO = l.memo;
        m.MEI_SGYID = l.sgyId;
        // The line's link row: the one of its job and work date, made when missing.
        if (m.MEI_KMID != 0) {
            m.MEI_SHRKID = ShiharaiKoujiGet(*linkRead, m.MEI_KMID, ymd);
            if (m.MEI_SHRKID == 0) m.MEI_SHRKID = ShiharaiKoujiInsert(*linkWrite, m.MEI_KMID, ymd, &nextLink);
        }
        linkIds[i] = m.MEI_SHRKID;
        q.setSQL(insert ? MeisaiInsertSQL() : MeisaiUpdateSQL());
        ParamSet_MEI(q, insert ? "I" : "U", m);
        return q.execute();
    };
    steps.end = [&](db::Query& q) {
        // Link rows that only the deleted lines referred to go with them.
        if (opts.deleteEmptied) DropUnusedLinks(q, oldLinks);
        if (header.torikomiSgyId > 0) {
            q.setSQL(
                "Update SAGYO_SUPPLIER set SGYS_TORIKOMI_MEISAI_IKBN = 1 where SGYS_SGYID = :QSGYID"
                " and SGYS_SMID = :QSMID");
            q.param("QSGYID").setInt(header.torikomiSgyId);
            q.param("QSMID").setInt(header.smId);
            q.execute();
            q.close();
        }
    };
    SlipSaveResult res =
        SaveSlipLines(PaySlips(), {header.shrId, header.code, header.dateText, header.sgyId}, cells, opts, steps);
    for (size_t i = 0; i < rows.size(); ++i) rows[i].cells = cells[i];
    if (res.status != SlipSaveStatus::Saved) return res;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].cells.hinmei.isEmpty()) rows[i].shrkId = QString::number(linkIds[i]);
    if (opts.deleteEmptied)
        for (int i : res.emptied) rows[i].shrkId.clear();
    return res;
}

bool DeletePayLine(int shrId, int meiId, QString& Msg) {
    return WriteSlipLines(PaySlips(), shrId, Msg, true, [&](db::Query& q) {
        const std::vector<int> links = LineValues(q, PaySlips(), "MEI_SHRKID", shrId, {}, meiId);
        DeleteLineRow(q, PaySlips(), shrId, meiId);
        DropUnusedLinks(q, links);
    });
}

bool DeletePaySlip(int shrId, const QString& denpyoCode, QString& Msg) {
    const QString code = SlipCode9(denpyoCode);
    return WriteSlipLines(PaySlips(), shrId, Msg, true, [&](db::Query& q) {
        const std::vector<int> links = LineValues(q, PaySlips(), "MEI_SHRKID", shrId, code);
        DeleteSlipRows(q, PaySlips(), shrId, code);
        DropUnusedLinks(q, links);
    });
}

bool DeleteNotice(int shrId, bool openOnly, QString& Msg) {
    return WriteSlipLines(PaySlips(), shrId, Msg, false, [&](db::Query& q) {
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
        const std::vector<int> links = LineValues(q, PaySlips(), "MEI_SHRKID", shrId);
        q.setSQL("Delete From MEISAI where MEI_SHRID = :QSHRID");
        q.param("QSHRID").setInt(shrId);
        q.execute();
        q.close();
        q.setSQL("Delete From SHIHARAI where SHR_ID = :QSHRID");
        q.param("QSHRID").setInt(shrId);
        q.execute();
        q.close();
        DropUnusedLinks(q, links);
    });
}

}  // namespace dovra
