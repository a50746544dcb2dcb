// The schema check run at every connection: finds the upgrade steps the
// database still needs and runs them in order, showing a notice meanwhile.
#pragma once

namespace dovra {

// The "maintenance in progress" notice of the main window.
class SchemaNotice {
public:
    virtual ~SchemaNotice() = default;
    virtual void show() = 0;  // show and repaint at once
    virtual void hide() = 0;
};

// Result codes of the check.
enum SchemaCheckResult { kSchemaNothingDone = 0, kSchemaUpgraded = 1, kSchemaFailed = 9 };

// result: 0 nothing was upgraded, 1 at least one step ran and all succeeded,
// 9 a step failed (its message was shown; later steps are not tried).
// The notice is shown before the first step runs and left visible.
// A db::DbError that says the file is damaged (IsDamageError) reaches the
// caller before any step runs on it.
void DBTableCheck(SchemaNotice& notice, int& result);

// The main window's version check: runs DBTableCheck, hides the notice,
// confirms a successful upgrade; false only when a step failed.
bool DBVersionCheckRun(SchemaNotice& notice);

}  // namespace dovra
