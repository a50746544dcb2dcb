// Saving a work slip, without widgets: the slip form hands over what it
// shows and this stores it in one transaction. A new slip is stored once for
// every day of its period (see jobs/SagyoTerm.h) with its workers and items;
// a changed slip is updated and its workers and items replaced.
//
// The saves of all machines pass one after the other through the slip-posting
// gate: a fixed row of HAITA (process "Sagyou_Post") that the save's own
// transaction updates before it reads the next slip ID, and so holds until its
// commit or rollback. A second machine meets the row lock, waits a moment and
// tries again, up to a limit; the user may give up meanwhile. A machine that
// stops in the middle of a save leaves no lock behind: its transaction ends
// with its connection.
#pragma once

#include "jobs/SagyoTerm.h"
#include "jobs/dtSagyo.h"
#include "platform/Currency.h"

#include <QString>

#include <functional>
#include <vector>

namespace dovra {

// One row of the workers grid.
struct TSagyoWorkerRow {
    int SMID = 0;
    QString name;      // for the message when the worker was deleted meanwhile
    QString comment;
    bool taken = false;  // the grid shows "済"; the save keeps the mark the database holds
};

// One line of the items grid.
struct TSagyoItemRow {
    int GMID = 0;
    QString GMCODE, HINMEI, TEKIYOU, TANI;
    Currency SURYO, TANKA, KINGAKU;
};

struct TSagyoSaveData {
    bool insert = true;  // new slip (mode "I") or a change of slip.SGY_ID (mode "U")
    // The slip's fields; code and taken marks are set by the save.
    TSagyo slip;
    std::vector<TSagyoWorkerRow> workers;  // rows naming no worker (SMID 0) are left out
    std::vector<TSagyoItemRow> items;      // lines without a name are left out
    TSagyoTerm term;                       // new slips only
};

// The field a refused save puts the focus on.
enum class SagyoField { None, Job, WorkDay, Workers, Items, Term };

enum class SagyoSaveStatus {
    Saved,      // committed
    Refused,    // a check failed before anything was written
    Cancelled,  // the user stopped waiting for the posting gate
    Busy,       // the posting gate stayed taken up to the limit
    Gone,       // the changed slip was deleted on another machine
    Error,      // a database error; everything rolled back
};

struct TSagyoSaveResult {
    SagyoSaveStatus status = SagyoSaveStatus::Error;
    std::vector<int> ids;  // the slips stored, in order of their days
    QString message;       // empty for Saved and Cancelled
    SagyoField focus = SagyoField::None;
    bool ok() const { return status == SagyoSaveStatus::Saved; }
};

// How the save waits for the posting gate.
struct TSagyoPostWait {
    int maxTries = 60;
    int pauseMs = 250;  // between tries
    // Called in every pause (attempt 1, 2, ...) after the pause; false gives
    // up (Cancelled). The form keeps its window painted and offers a cancel
    // button here. Null: wait up to the limit.
    std::function<bool(int attempt)> keepWaiting;
};

inline const QString kSagyoPostWaitAsk = QStringLiteral(
    "他の端末で作業伝票の保存が行われています。\r\n"
    "保存が終わるまで待ちますか？（「いいえ」で保存を中止します。）");
inline const QString kSagyoPostBusyMsg = QStringLiteral(
    "他の端末で作業伝票の保存が行われているため、保存できませんでした。\r\n"
    "しばらく待ってから、もう一度保存してください。");

// The checks before a save (workers, goods and job still there, job and work
// day given, and for a new slip a period with at least one day). Empty
// message when the slip may be saved. A database error reaches the caller.
TSagyoSaveResult SagyoSaveCheck(const TSagyoSaveData& data);

// Checks, then stores. On Saved, LastID_SGY is the last slip stored.
// Never throws for a database error: it is reported as Error.
TSagyoSaveResult SagyoSave(const TSagyoSaveData& data, const TSagyoPostWait& wait = {});

// Deletes a slip with its workers and items (TableDelete_SGY): refused while
// a sales line or a payment detail line was taken from it.
bool SagyoDelete(int SGY_ID, QString& Msg);

// ---- field helpers of the slip form ---------------------------------------

// A start or end time as stored: each side of the ":" padded to two digits,
// a missing side "00" ("9:5" -> "09:05", "7" or "7:" -> "07:00", ":30" ->
// "00:30"); empty (or only blanks and ":") -> "". Text that is no time is
// returned trimmed.
QString SagyoJikanNormalize(const QString& typed);

// A memo's text cut to its limit: at most `maxLines` lines and `maxChars`
// characters (line breaks not counted), line breaks as CR-LF.
QString CutToMemoLimit(const QString& text, int maxLines, int maxChars);
// The site notes preset from the job's notes: cut to the slip's limit.
QString SagyoAttentionFromJob(const QString& jobAttention);
inline constexpr int kSagyoMemoLines = 3;
inline constexpr int kSagyoMemoChars = 70;

}  // namespace dovra
