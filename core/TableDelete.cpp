#include "core/TableDelete.h"

#include "core/UBRA_DataControl.h"
#include "platform/db/Database.h"

#include <QRegularExpression>

#include <string>

namespace dovra {

const QString TableDeleteErrorMsg =
    QStringLiteral("エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。");

namespace tabledelete {

int LockTimeoutSeconds = 5;

namespace {

// Sets every ":NAME" parameter of the query's text to `id`.
void BindAllTo(db::Query& q, int id) {
    static const QRegularExpression re(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    auto it = re.globalMatch(QString::fromStdString(q.sql()));
    while (it.hasNext()) q.param(it.next().captured(1).toStdString()).setInt(id);
}

}  // namespace

// Why one read-committed transaction, checks and deletes together:
// The checks used to run in a transaction of their own and the deletes in a
// second one, so a reference committed by another machine in between was
// never seen; a single snapshot ("concurrency") transaction would not help
// either, because it only sees what was committed when it started. Here the
// checks, the work-slip resets and the deletes run in one transaction with
// read_committed isolation, so each check sees every reference committed
// before it runs, and with no_rec_version + wait, so a check that meets a
// reference another machine has written but not yet committed waits for that
// transaction to end (up to LockTimeoutSeconds) and then sees it if it was
// committed; on time-out the delete gives up and nothing changes. The deletes
// follow the checks at once in the same transaction and also lock the deleted
// rows against concurrent edits. What remains is a reference that another
// machine both starts writing after our last check and commits after our
// commit: without foreign keys nothing in the database can refuse it, and the
// window is only the few statements between the checks and the commit.
// (The checks must run before the deletes: the goods checks find the goods
// code through the goods row itself.)
bool RunCheckedDelete(const DeleteRule& rule, int id, QString& Msg) {
    Msg.clear();
    if (!UBRAData) {
        Msg = TableDeleteErrorMsg;
        return false;
    }
    db::Database& dbase = UBRAData->UbraIBDatabase;
    // The main transaction holds nothing but reads here; end it so that none of
    // its readers stands on the rows being deleted (the refresh after the
    // commit ends them anyway).
    TUBRAData::RollbackQuietly(UBRAData->UbraIBTransaction);

    db::Transaction tr(&dbase);
    tr.setParams({"read_committed", "no_rec_version", "write", "wait",
                  "lock_timeout=" + std::to_string(LockTimeoutSeconds)});
    try {
        tr.start();
        db::Query q(&dbase, &tr);

        for (const Check& c : rule.checks) {
            q.setSQL(c.sql);
            BindAllTo(q, id);
            q.open();
            int rows = 0;
            QString name;
            while (!q.eof()) {
                ++rows;
                if (c.nameField) name = q.field(c.nameField).asQString();
                q.next();
            }
            q.close();
            if (rows > 0) {
                Msg = QString::fromUtf8(c.message);
                if (c.nameField) {
                    Msg += name;
                    if (rows >= 2) Msg += QStringLiteral("  他");
                    Msg += QStringLiteral(")");
                }
                tr.rollback();
                return false;
            }
        }

        for (const Reset& r : rule.resets) {
            q.setSQL(r.select);
            BindAllTo(q, id);
            q.open();
            std::vector<int64_t> ids;
            while (!q.eof()) {
                db::Field f = q.field(r.column);
                if (!f.isNull()) ids.push_back(f.asInt64());
                q.next();
            }
            q.close();
            db::Query u(&dbase, &tr);
            u.setSQL(r.update);
            for (int64_t v : ids) {
                u.param("QID").setInt(v);
                u.execute();
            }
        }

        for (const char* sql : rule.deletes) {
            q.setSQL(sql);
            BindAllTo(q, id);
            q.execute();
        }
        q.close();
        tr.commit();
    } catch (const std::exception&) {
        TUBRAData::RollbackQuietly(tr);
        Msg = TableDeleteErrorMsg;
        return false;
    }

    // The delete is committed. The main connection is refreshed so that every
    // list reads afresh; if that fails the program has no connection left and
    // must be restarted, which is what the error text asks for.
    try {
        UBRAData->RefreshAfterSave();
    } catch (const std::exception&) {
        Msg = TableDeleteErrorMsg;
        return false;
    }
    return true;
}

}  // namespace tabledelete

using tabledelete::Check;
using tabledelete::Reset;
using tabledelete::RunCheckedDelete;
using tabledelete::DeleteRule;

namespace {

const char* const kUsedByJob = "工事台帳で使用されているため削除できません。\r\n(";
const char* const kUsedByInvoice = "請求書で使用されているため削除できません。";
const char* const kUsedByPayment = "支払書で使用されているため削除できません。";
const char* const kUsedByWorkSlip = "作業伝票で使用されているため削除できません。";

}  // namespace

bool TableDelete_CM(int CM_ID, QString& Msg) {
    static const DeleteRule rule{
        {
            {"Select KM_CMID,KM_NAME From  MASTER_Kouji where KM_CMID = :QID", kUsedByJob, "KM_NAME"},
            {"Select SEI_CMID From SEIKYU where SEI_CMID = :QID", kUsedByInvoice},
            {"Select SGY_CMID From SAGYO where SGY_CMID = :QID", kUsedByWorkSlip},
        },
        {},
        {
            "Delete From  MASTER_CUST where CM_ID = :QID",
            "Delete From  MASTER_CUST_TANKA where CMT_CMID = :QID",
        },
    };
    return RunCheckedDelete(rule, CM_ID, Msg);
}

bool TableDelete_KM(int KM_ID, QString& Msg) {
    static const DeleteRule rule{
        {
            {"Select SEI_KMID From SEIKYU where SEI_KMID = :QID", kUsedByInvoice},
            // Invoices addressed per job line carry the job only on their
            // sales lines, not on the invoice itself.
            {"Select URI_KMID From URIAGE where URI_KMID = :QID", kUsedByInvoice},
            {"Select SHRK_KMID From SHIHARAI_KOUJI where SHRK_KMID = :QID", kUsedByPayment},
            {"Select MEI_KMID From MEISAI where MEI_KMID = :QID", kUsedByPayment},
            {"Select SGY_KMID From SAGYO where SGY_KMID = :QID", kUsedByWorkSlip},
        },
        {},
        {
            "Delete From  MASTER_KOUJI where KM_ID = :QID",
            "Delete From  MASTER_KOUJI_TANKA where KMT_KMID = :QID",
            "Delete From  MASTER_KOUJI_DOCUMENT where KMD_KMID = :QID",
            "Delete From  MASTER_KOUJI_MITUMORI where KMM_KMID = :QID",
        },
    };
    return RunCheckedDelete(rule, KM_ID, Msg);
}

bool TableDelete_SM(int SM_ID, QString& Msg) {
    static const DeleteRule rule{
        {
            // the worker is a job's in-house person in charge
            {"Select KM_SHANAITANTO_SMID,KM_NAME From  MASTER_Kouji where KM_SHANAITANTO_SMID = :QID",
             kUsedByJob, "KM_NAME"},
            {"Select SGYS_SMID From SAGYO_SUPPLIER where SGYS_SMID = :QID", kUsedByWorkSlip},
            {"Select SHR_SMID From SHIHARAI where SHR_SMID = :QID", kUsedByPayment},
        },
        {},
        {
            "Delete From  MASTER_SUPPLIER where SM_ID = :QID",
            "Delete From  MASTER_SUPPLIER_TANKA where SMT_SMID = :QID",
        },
    };
    return RunCheckedDelete(rule, SM_ID, Msg);
}

bool TableDelete_GM(int GM_ID, QString& Msg) {
    // Sales and payment lines name goods by code, so those checks join on it.
    static const DeleteRule rule{
        {
            {"Select CMT_GMID From MASTER_CUST_TANKA where CMT_GMID = :QID",
             "顧客別単価で使用されているため削除できません。"},
            {"Select KMT_GMID From  MASTER_KOUJI_TANKA where KMT_GMID = :QID",
             "工事別単価で使用されているため削除できません。"},
            {"Select SMT_GMID From MASTER_SUPPLIER_TANKA where SMT_GMID = :QID",
             "支払先別単価で使用されているため削除できません。"},
            {"Select SGYU_GMID From SAGYO_URIAGE where SGYU_GMID = :QID", kUsedByWorkSlip},
            {"Select URI_SEIID From URIAGE,Master_Goods where GM_ID = :QID and   URI_GMCODE = GM_CODE",
             "売上伝票で使用されているため削除できません。"},
            {"Select MEI_SHRID From MEISAI,Master_Goods where GM_ID = :QID and   MEI_GMCODE = GM_CODE",
             "支払伝票で使用されているため削除できません。"},
        },
        {},
        {"Delete From  MASTER_GOODS where GM_ID = :QID"},
    };
    return RunCheckedDelete(rule, GM_ID, Msg);
}

bool TableDelete_SMG(int SMG_ID, QString& Msg) {
    static const DeleteRule rule{
        {{"Select SM_SMGID,SM_NAME From  MASTER_SUPPLIER where SM_SMGID = :QID",
          "支払先台帳で使用されているため削除できません。\r\n(", "SM_NAME"}},
        {},
        {"Delete From  MASTER_SUPPLIER_GROUP where SMG_ID = :QID"},
    };
    return RunCheckedDelete(rule, SMG_ID, Msg);
}

bool TableDelete_GMG(int GMG_ID, QString& Msg) {
    static const DeleteRule rule{
        {{"Select GM_GMGID,GM_NAME From  MASTER_GOODS where GM_GMGID = :QID",
          "品名台帳で使用されているため削除できません。\r\n(", "GM_NAME"}},
        {},
        {"Delete From  MASTER_GOODS_GROUP where GMG_ID = :QID"},
    };
    return RunCheckedDelete(rule, GMG_ID, Msg);
}

bool TableDelete_SEI(int SEI_ID, QString& Msg) {
    // The work slips taken into the invoice's sales slips count as not taken
    // again; a sales line without a work slip carries 0 and updates nothing.
    // A closed invoice stays: the check runs in the deleting transaction, so
    // a closing run on another machine cannot slip in between.
    static const DeleteRule rule{
        {{"Select SEI_ID From SEIKYU where SEI_ID = :QID and SEI_CLOSE_IKBN = 1",
          "締め処理の終了しているデータは削除できません。"}},
        {{"Select DISTINCT URI_SGYID From Uriage where URI_SEIID = :QSEI_ID", "URI_SGYID",
          "Update SAGYO set SGY_TORIKOMI_URIAGE_IKBN = 0 where SGY_ID = :QID"}},
        {
            "Delete From  SEIKYU where SEI_ID = :QSEI_ID",
            "Delete From  URIAGE where URI_SEIID = :QSEI_ID",
        },
    };
    return RunCheckedDelete(rule, SEI_ID, Msg);
}

bool TableDelete_SGY(int SGY_ID, QString& Msg) {
    static const DeleteRule rule{
        {
            {"Select URI_SGYID From  URIAGE where URI_SGYID = :QID", "売上伝票に取込済みです。削除できません。"},
            {"Select SHRK_SGYID From  SHIHARAI_KOUJI where SHRK_SGYID = :QID",
             "支払伝票に取込済みです。削除できません。"},
            // A payment detail line taken from the slip refuses too, whether
            // or not a link row names the slip.
            {"Select MEI_SGYID From  MEISAI where MEI_SGYID = :QID", "支払伝票に取込済みです。削除できません。"},
        },
        {},
        {
            "Delete From  SAGYO where SGY_ID = :QSGY_ID",
            "Delete From  SAGYO_SUPPLIER where SGYS_SGYID = :QSGYS_SGYID",
            "Delete From  SAGYO_URIAGE where SGYU_SGYID = :QSGYU_SGYID",
        },
    };
    return RunCheckedDelete(rule, SGY_ID, Msg);
}

bool TableDelete_SHR(int SHR_ID, QString& Msg) {
    // Link rows and the work slips' marks stay as they are.
    static const DeleteRule rule{
        {},
        {},
        {
            "Delete From  SHIHARAI where SHR_ID = :QSHR_ID",
            "Delete From  MEISAI where MEI_SHRID = :QSHR_ID",
        },
    };
    return RunCheckedDelete(rule, SHR_ID, Msg);
}

bool TableDelete_SHRK(int SHRK_ID, QString& Msg) {
    static const DeleteRule rule{
        {},
        {{"Select SHRK_SGYID From SHIHARAI_KOUJI where SHRK_ID = :QSHRK_ID", "SHRK_SGYID",
          "Update SAGYO set SGY_TORIKOMI_SHIHARAI_IKBN = 0 where SGY_ID = :QID"}},
        {
            "Delete From  SHIHARAI_KOUJI where SHRK_ID = :QSHRK_ID",
            "Delete From  MEISAI where MEI_SHRKID = :QMEI_SHRKID",
        },
    };
    return RunCheckedDelete(rule, SHRK_ID, Msg);
}

}  // namespace dovra
