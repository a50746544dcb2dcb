#include "jobs/SagyoSave.h"

#include "core/MessageTexts.h"
#include "core/TableDelete.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"

#include <QRegularExpression>
#include <QStringList>

#include <chrono>
#include <set>
#include <thread>

namespace dovra {

namespace {

// The target of the posting gate's row (its HAI_PC_NAME is empty, so that no
// machine's lock clean-up removes it).
const char* const kPostGateTarget = "0";

// Takes the posting gate inside `tr`: true when held, false when another
// machine's save holds it (lock conflict). Creates the gate row on first use.
bool TakePostGate(db::Transaction& tr) {
    db::Database* dbase = tr.database();
    for (int round = 0; round < 2; ++round) {
        db::Query gate(dbase, &tr);
        gate.setSQL(
            "update HAITA set HAI_PC_NAME = HAI_PC_NAME"
            " where HAI_PROCESS = :QHAI_PROCESS and HAI_TARGET_CODE = :QHAI_TARGET_CODE"
            " and HAI_PC_NAME is null");
        gate.param("QHAI_PROCESS").setString(kHAI_Sagyou_Post);
        gate.param("QHAI_TARGET_CODE").setString(QString::fromLatin1(kPostGateTarget));
        try {
            if (gate.execute() > 0) return true;
        } catch (const db::DbError& e) {
            if (e.isLockConflict()) return false;
            throw;
        }
        // First save on this database: create the gate row in a transaction of
        // its own, then start over (our snapshot does not see it).
        tr.rollback();
        db::Transaction w(dbase);
        db::Query ins(dbase, &w);
        w.start();
        ins.setSQL(
            "insert into HAITA(HAI_PROCESS,HAI_TARGET_CODE,HAI_PC_NAME)"
            " values (:QHAI_PROCESS,:QHAI_TARGET_CODE,NULL)");
        ins.param("QHAI_PROCESS").setString(kHAI_Sagyou_Post);
        ins.param("QHAI_TARGET_CODE").setString(QString::fromLatin1(kPostGateTarget));
        ins.execute();
        w.commit();
        tr.start();
    }
    throw db::DbError("the slip-posting gate could not be created");
}

TSagyoSaveResult Result(SagyoSaveStatus s, const QString& msg = {}, SagyoField f = SagyoField::None) {
    TSagyoSaveResult r;
    r.status = s;
    r.message = msg;
    r.focus = f;
    return r;
}

// The taken marks the slip's worker rows hold now, read in the save's own
// transaction before they are replaced. The payment detail slip's save sets
// the mark on another machine while this form may be open, so the form's copy
// can be out of date: a mark is kept while its payment line exists, or while
// the form showed it (then the line was there when the slip was opened).
std::set<int> TakenWorkersNow(db::Query& q, int sgyId, const std::vector<TSagyoWorkerRow>& rows) {
    std::set<int> shown;
    for (const TSagyoWorkerRow& w : rows)
        if (w.taken) shown.insert(w.SMID);
    std::set<int> taken;
    q.setSQL(
        "select SGYS_SMID,"
        " (select count(*) from MEISAI,SHIHARAI where MEI_SGYID = SGYS_SGYID"
        "  and SHR_SMID = SGYS_SMID and SHR_ID = MEI_SHRID) as WLINES"
        " from SAGYO_SUPPLIER where SGYS_SGYID = :QSGYS_SGYID and SGYS_TORIKOMI_MEISAI_IKBN = 1");
    q.param("QSGYS_SGYID").setInt(sgyId);
    q.open();
    for (; !q.eof(); q.next()) {
        const int smId = q.field("SGYS_SMID").asInt();
        if (q.field("WLINES").asInt() > 0 || shown.count(smId)) taken.insert(smId);
    }
    q.close();
    return taken;
}

// Replaces the slip's worker rows. A worker new to the slip starts untaken; a
// worker that stays keeps the mark the database holds (see above), never the
// form's stale one, so a row taken meanwhile cannot be taken and paid again.
void InsertWorkers(db::Query& q, int sgyId, DateTime day, const std::vector<TSagyoWorkerRow>& rows) {
    const std::set<int> taken = TakenWorkersNow(q, sgyId, rows);
    q.setSQL(kSagyoSupplierDeleteSQL);
    q.param("QSGYS_SGYID").setInt(sgyId);
    q.execute();
    q.setSQL(SagyoSupplierInsertSQL());
    int sort = 0;
    for (const TSagyoWorkerRow& w : rows) {
        if (w.SMID <= 0) continue;
        TSagyo_Supplier r;
        r.SGYS_SGYID = sgyId;
        r.SGYS_SMID = w.SMID;
        r.SGYS_SORT = ++sort;
        r.SGYS_SAGYO_YMD = day;
        r.SGYS_MAIL_SEND_IKBN = 0;
        r.SGYS_PRINT_IKBN = 0;
        r.SGYS_COMMENT = w.comment;
        r.SGYS_TORIKOMI_MEISAI_IKBN = taken.count(w.SMID) ? 1 : 0;
        ParamSet_SGYS(q, r);
        q.execute();
    }
}

void InsertItems(db::Query& q, int sgyId, DateTime day, const std::vector<TSagyoItemRow>& rows) {
    q.setSQL(kSagyoUriageDeleteSQL);
    q.param("QSGYU_SGYID").setInt(sgyId);
    q.execute();
    q.setSQL(SagyoUriageInsertSQL());
    int renban = 0;
    for (const TSagyoItemRow& it : rows) {
        if (it.HINMEI.isEmpty() && it.GMID <= 0) continue;
        TSagyo_Uriage r;
        r.SGYU_SGYID = sgyId;
        r.SGYU_RENBAN = ++renban;
        r.SGYU_SORT = renban;
        r.SGYU_GMID = it.GMID;
        r.SGYU_GMCODE = it.GMCODE;
        r.SGYU_HINMEI = it.HINMEI;
        r.SGYU_TEKIYOU = it.TEKIYOU;
        r.SGYU_SURYO = it.SURYO;
        r.SGYU_TANI = it.TANI;
        r.SGYU_TANKA = it.TANKA;
        r.SGYU_KINGAKU = it.KINGAKU;
        r.SGYU_SAGYO_YMD = day;
        ParamSet_SGYU(q, r);
        q.execute();
    }
}

}  // namespace

TSagyoSaveResult SagyoSaveCheck(const TSagyoSaveData& data) {
    for (const TSagyoWorkerRow& w : data.workers) {
        if (w.SMID > 0 && !CheckExsist_SM(w.SMID))
            return Result(SagyoSaveStatus::Refused,
                          w.name + QStringLiteral("は他のユーザーに削除されたため、保存処理を続行できません。"),
                          SagyoField::Workers);
    }
    for (const TSagyoItemRow& it : data.items) {
        if (it.GMID > 0 && !CheckExsist_GM(it.GMID))
            return Result(SagyoSaveStatus::Refused,
                          it.HINMEI + QStringLiteral("は他のユーザーに削除されたため、保存処理を続行できません。"),
                          SagyoField::Items);
    }
    if (data.slip.SGY_KMID <= 0)
        return Result(SagyoSaveStatus::Refused, QStringLiteral("工事の入力が必要です。"), SagyoField::Job);
    if (data.slip.SGY_SAGYO_YMD.isEmpty())
        return Result(SagyoSaveStatus::Refused, QStringLiteral("作業日の入力が必要です。"), SagyoField::WorkDay);
    if (!CheckExsist_KM(data.slip.SGY_KMID))
        return Result(SagyoSaveStatus::Refused, QStringLiteral("選択した工事は、他のユーザーによって削除されました。"),
                      SagyoField::Job);
    if (data.insert) {
        const QString problem = SagyoTermProblem(data.term);
        if (!problem.isEmpty()) return Result(SagyoSaveStatus::Refused, problem, SagyoField::Term);
    }
    return Result(SagyoSaveStatus::Saved);
}

TSagyoSaveResult SagyoSave(const TSagyoSaveData& data, const TSagyoPostWait& wait) {
    try {
        TSagyoSaveResult check = SagyoSaveCheck(data);
        if (!check.ok()) return check;
    } catch (const std::exception&) {
        return Result(SagyoSaveStatus::Error, kMsgGeneralError);
    }

    const std::vector<DateTime> days = data.insert ? SagyoTermDays(data.term) : std::vector<DateTime>{};
    db::Database& dbase = MainDatabase();
    db::Transaction tr(&dbase);
    tr.setParams({"concurrency", "write", "nowait"});
    db::Query q(&dbase, &tr);

    try {
        for (int attempt = 1;; ++attempt) {
            tr.start();
            if (TakePostGate(tr)) break;
            tr.rollback();
            if (attempt >= wait.maxTries) return Result(SagyoSaveStatus::Busy, kSagyoPostBusyMsg);
            std::this_thread::sleep_for(std::chrono::milliseconds(wait.pauseMs));
            if (wait.keepWaiting && !wait.keepWaiting(attempt)) return Result(SagyoSaveStatus::Cancelled);
        }

        TSagyoSaveResult res = Result(SagyoSaveStatus::Saved);
        TSagyo slip = data.slip;
        if (data.insert) {
            // The gate is held: no other machine stores a slip until we end, and
            // every slip stored before is visible to this transaction.
            q.setSQL("Select Max(SGY_ID) as WMAX from SAGYO");
            q.open();
            int id = q.eof() || q.field("WMAX").isNull() ? 1 : q.field("WMAX").asInt() + 1;
            q.close();
            for (const DateTime& day : days) {
                slip.SGY_ID = id++;
                slip.SGY_DENPYO_CODE = SagyoDenpyoCode(slip.SGY_ID);
                slip.SGY_SAGYO_YMD = day;
                slip.SGY_TORIKOMI_URIAGE_IKBN = 0;
                slip.SGY_TORIKOMI_SHIHARAI_IKBN = 0;
                q.setSQL(SagyoInsertSQL());
                ParamSet_SGY(q, slip, true);
                q.execute();
                InsertWorkers(q, slip.SGY_ID, day, data.workers);
                InsertItems(q, slip.SGY_ID, day, data.items);
                res.ids.push_back(slip.SGY_ID);
            }
        } else {
            q.setSQL(SagyoUpdateSQL());
            ParamSet_SGY(q, slip, false);
            if (q.execute() == 0) {
                // Deleted on another machine: write nothing at all.
                tr.rollback();
                return Result(SagyoSaveStatus::Gone, kMsgDeletedByOther);
            }
            InsertWorkers(q, slip.SGY_ID, slip.SGY_SAGYO_YMD, data.workers);
            InsertItems(q, slip.SGY_ID, slip.SGY_SAGYO_YMD, data.items);
            res.ids.push_back(slip.SGY_ID);
        }
        q.close();
        tr.commit();
        if (!res.ids.empty()) LastID_SGY = res.ids.back();
        return res;
    } catch (const std::exception&) {
        try { q.close(); } catch (...) {}
        TUBRAData::RollbackQuietly(tr);
        return Result(SagyoSaveStatus::Error, kMsgGeneralError);
    }
}

bool SagyoDelete(int SGY_ID, QString& Msg) { return TableDelete_SGY(SGY_ID, Msg); }

QString SagyoJikanNormalize(const QString& typed) {
    QString t = typed.trimmed();
    QString bare = t;
    bare.remove(u' ').remove(u':');
    if (bare.isEmpty()) return {};
    // Hour and minute of up to two digits each; either may be missing ("7",
    // "7:", ":30"), a missing one is 00.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{0,2})\\s*(?::\\s*(\\d{0,2})\\s*)?$"));
    const auto m = re.match(typed);
    if (!m.hasMatch()) return t;
    return m.captured(1).rightJustified(2, u'0') + u':' + m.captured(2).rightJustified(2, u'0');
}

QString CutToMemoLimit(const QString& text, int maxLines, int maxChars) {
    QString norm = text;
    norm.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = norm.split(u'\n');
    while (lines.size() > maxLines) lines.removeLast();
    int left = maxChars;
    QStringList out;
    for (const QString& l : lines) {
        if (left <= 0) break;
        out << l.left(left);
        left -= int(out.last().size());
    }
    return out.join(QStringLiteral("\r\n"));
}

QString SagyoAttentionFromJob(const QString& jobAttention) {
    return CutToMemoLimit(jobAttention, kSagyoMemoLines, kSagyoMemoChars);
}

}  // namespace dovra
