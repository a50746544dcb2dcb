// Reference-checked deletes: one routine per deletable table. Each first
// checks that nothing else still refers to the row and refuses with a message
// naming the first reference found; otherwise it deletes the row with the rows
// that belong to it, frees the work slips taken into a deleted invoice or
// payment row, commits, and refreshes the main connection.
//
// Every routine returns true when the row was deleted; on false `Msg` holds
// the reason (a refusal text or TableDeleteErrorMsg). Nothing is shown here:
// the caller shows `Msg` with ShowMsgBox and reloads its list on true.
//
// Each routine is only a declaration (checks, work-slip resets, deletes) run
// by RunCheckedDelete.
#pragma once

#include <QString>

#include <vector>

namespace dovra {

// The text of an unexpected failure.
extern const QString TableDeleteErrorMsg;

bool TableDelete_CM(int CM_ID, QString& Msg);    // customer
bool TableDelete_KM(int KM_ID, QString& Msg);    // job
bool TableDelete_SM(int SM_ID, QString& Msg);    // worker
bool TableDelete_GM(int GM_ID, QString& Msg);    // goods item
bool TableDelete_SMG(int SMG_ID, QString& Msg);  // worker group
bool TableDelete_GMG(int GMG_ID, QString& Msg);  // goods group
bool TableDelete_SEI(int SEI_ID, QString& Msg);  // invoice with its sales lines
bool TableDelete_SGY(int SGY_ID, QString& Msg);  // work slip with its workers and items
bool TableDelete_SHR(int SHR_ID, QString& Msg);  // payment notice with its detail lines
bool TableDelete_SHRK(int SHRK_ID, QString& Msg);  // job-payment link row with its lines

namespace tabledelete {

// A reference check: any row refuses with `message`. With `nameField` the
// message names the row the query stands on after reading every row, then
// "  他" when there were two or more, then ")".
struct Check {
    const char* sql;
    const char* message;
    const char* nameField = nullptr;
};

// A work-slip mark reset: for each row of `select`, `update` runs with its
// parameter QID set to the row's `column`.
struct Reset {
    const char* select;
    const char* column;
    const char* update;
};

struct DeleteRule {
    std::vector<Check> checks;   // in order; the first that finds a row refuses
    std::vector<Reset> resets;   // before the deletes
    std::vector<const char*> deletes;  // in order
};

// Runs one declaration for the row `id`. Every parameter named in a check,
// select or delete statement is set to `id`.
bool RunCheckedDelete(const DeleteRule& rule, int id, QString& Msg);

// How long (seconds) a check waits for another machine's uncommitted change
// to the rows it reads before the delete gives up with TableDeleteErrorMsg.
extern int LockTimeoutSeconds;

}  // namespace tabledelete
}  // namespace dovra
