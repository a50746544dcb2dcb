// The job input form's checks and save, apart from its widgets. The form
// collects its fields into a KoujiInput (the record's plain fields plus the
// texts of its dates, amounts, year-months, documents and estimate), runs
// KoujiInputCheck, builds the rows with KoujiBuild and writes them with
// KoujiSave: the job and its documents row in one transaction, then the
// estimate when its page was loaded.
#pragma once

#include "core/RecordSave.h"
#include "jobs/dtMaster_Kouji.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace dovra {

// The thousand-yen amount fields, in the order of the contract-amount page.
enum KoujiSenen {
    kSenKeiyaku = 0,
    kSenTsuika1,
    kSenTsuika2,
    kSenTsuika3,
    kSenSum,  // shown only: the save stores the sum of the four above
    kSenCur,
    kSenSumUchi,
    kSenCurUchi,
    kSenCount
};

// The date fields of the job (the documents and the estimate have their own).
enum KoujiDate { kDateJutaku = 0, kDateKeiyaku, kDateTsuika1, kDateTsuika2, kDateTsuika3, kDateCount };

// The year-month pairs of the details page.
enum KoujiYM { kYmChakou = 0, kYmKanseiYotei, kYmKansei, kYmCount };

struct KoujiInput {
    TMaster_Kouji rec;  // every plain field (texts, codes, IDs, state, memos)
    QString cmName;     // the billing customer's name as shown ("" = none)
    std::array<QString, kDateCount> dates;           // date texts ("" or "    /  /  " = none)
    QString keiyakuYen;                              // KM_KEIYAKU_KINGAKU as typed (yen)
    std::array<QString, kSenCount> senen;            // thousand-yen amounts as typed
    std::array<QString, kYmCount> ymYear, ymMonth;   // year and month texts
    std::array<QString, kKoujiDocCount> docNames, docDates;
    bool estimateLoaded = false;
    TMaster_Kouji_Mitumori est;  // texts and the person; date and amounts from the texts below
    QString estDate;
    std::array<QString, 3> estAmounts;  // 合計金額, 消費税, 見積金額
};

// Where a failed check sends the user: the page, the sub-page and the control.
enum class KoujiField {
    None, Name, Kana, Customer, Shanai, EstShanai, KeiyakuSenen, Mail1, Mail2, Mail3,
    Date, Senen, KeiyakuYen, YearMonth, DocDate, EstDate, EstAmount
};

struct KoujiCheckResult {
    QString message;  // empty when every check passed
    KoujiField field = KoujiField::None;
    int index = 0;    // which date, amount, year-month, document or estimate amount
    bool ok() const { return message.isEmpty(); }
};

// The checks of a save, in order; the first failure is returned. Converts
// the kana (katakana, half width) and the three site-contact mail addresses
// (half width) in `in`, and empties each document date whose name is empty.
// Existence of the customer and the persons is asked of the database.
KoujiCheckResult KoujiInputCheck(KoujiInput& in);

// Thousand-yen text ("1,234.5") to yen (1234500); nullopt when it is not a
// number. Empty is 0.
std::optional<Currency> SenenToYen(const QString& text);
// Yen to the thousand-yen text shown ("1,234"; 0 shows empty).
QString YenToSenenText(Currency yen);
// A date field's text: day 0 when empty; nullopt when it does not parse.
std::optional<DateTime> KoujiDateOf(const QString& text);
// Year and month texts to the stored "YYYYMM" ("2023" alone with no month).
QString KoujiYMText(const QString& year, const QString& month);

struct KoujiRows {
    TMaster_Kouji job;
    TMaster_Kouji_Document doc;
    TMaster_Kouji_Mitumori est;
};
// The rows a save writes (after the checks passed). `id` is the job's ID (0
// for a new job: the save sets it).
KoujiRows KoujiBuild(const KoujiInput& in, int id);

struct KoujiSaveState {
    int id = 0;                 // the job; set by the insert
    bool stored = false;        // the job row exists (an insert happened or the job was loaded)
    bool docRowExists = false;  // the documents row exists
    bool estRowExists = false;  // estimate 1 exists
};

// Writes the job through SaveRecord on `tr`/`q` (main connection): insert
// (new ID, code = ID, retried with a fresh ID) while !state.stored, else
// update; the documents row in the same transaction; then `savePrices` (the
// unit-price page, when it was built) with the job's ID; then, when
// `estimateLoaded`, estimate 1 in its own transaction. The state follows
// what was committed, so saving again after a later failure updates instead
// of inserting a second job. LastID_KM := the job's ID.
SaveStatus KoujiSave(KoujiRows& rows, bool estimateLoaded, KoujiSaveState& state, db::Transaction& tr,
                     db::Query& q, const std::function<bool(int jobId)>& savePrices = {});

}  // namespace dovra
