#include "core/DB_TABLE_CHECK.h"

#include "core/DB_TABLE_UPDATE.h"
#include "core/Messages.h"
#include "core/StartProblem.h"
#include "core/UBRA_DataControl.h"

#include <optional>

namespace dovra {
namespace {

// Whether the step's probe column is missing: its select fails. An error
// that says the database file is damaged is no missing column: it reaches
// the caller (no upgrade step may run on a damaged file).
bool ProbeFails(DBUpdateStep step) {
    TUBRAData& d = *UBRAData;
    bool missing = false;
    try {
        TUBRAData::StartIfInactive(d.IBTransaction_CHK);
        d.IBQuery_CHK.close();
        d.IBQuery_CHK.setSQL(DBUpdateProbeSQL(step).toStdString());
        d.IBQuery_CHK.open();
    } catch (const db::DbError& e) {
        if (IsDamageError(e)) {
            try { d.IBQuery_CHK.close(); } catch (...) {}
            TUBRAData::RollbackQuietly(d.IBTransaction_CHK);
            throw;
        }
        missing = true;
    } catch (...) {
        missing = true;
    }
    try { d.IBQuery_CHK.close(); } catch (...) {}
    if (!DBUpdateCheckSession::open()) TUBRAData::RollbackQuietly(d.IBTransaction_CHK);
    return missing;
}

}  // namespace

void DBTableCheck(SchemaNotice& notice, int& result) {
    result = kSchemaNothingDone;
    // The checks of the steps share one transaction until a step runs.
    std::optional<DBUpdateCheckSession> checks;
    for (DBUpdateStep step : kDBUpdateSteps) {
        if (!checks) checks.emplace();
        bool needed = ProbeFails(step);
        // A step interrupted after its first statements committed passes the
        // probe but still lacks columns or defaults: finish it too.
        if (!needed) {
            try {
                needed = !DBUpdateMissingColumns(step).isEmpty();
            } catch (const db::DbError& e) {
                if (IsDamageError(e)) throw;
                needed = true;
            } catch (...) {
                needed = true;
            }
        }
        if (!needed) continue;
        checks.reset();
        notice.show();
        if (!DBUpdateRun(step)) {
            result = kSchemaFailed;
            return;
        }
        result = kSchemaUpgraded;
    }
}

bool DBVersionCheckRun(SchemaNotice& notice) {
    int result = kSchemaNothingDone;
    DBTableCheck(notice, result);
    notice.hide();
    if (result == kSchemaUpgraded) ShowMsgBox(QStringLiteral("データベースの更新は正常終了しました。"));
    return result != kSchemaFailed;
}

}  // namespace dovra
