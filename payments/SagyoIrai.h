// The data of the work-request screen: the work slips of one day with their
// taken marks, the workers booked on the day's slips, the print marks of the
// work sheets, the mail drafts to a worker, and the work history search.
// Every read runs in its own read-only transaction that is rolled back;
// database errors are thrown to the caller.
#pragma once

#include "platform/DateTime.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <functional>
#include <vector>

namespace dovra {

// ---- the day's work slips ----------------------------------------------------------

struct TSagyoDayRow {
    int SGY_ID = 0;
    int KM_ID = 0;
    bool uriageTaken = false;  // SGY_TORIKOMI_URIAGE_IKBN = 1 and a sales line still refers to the slip
    bool meisaiTaken = false;  // a payment detail line refers to the slip
    QString code;              // "W" + the code without leading zeros
    QString KM_NAME, CM_NAME, KM_SEKOUSYA_NAME, SGY_AREA, SGY_JIKAN_FROM, SGY_JIKAN_TO;
    QString SGY_KASYO, SGY_NAIYO, SGY_ATTENTION, SGY_DOCUMENT;  // line breaks taken out
};

// The slips of `day` whose job and customer exist, by job kana and ID.
std::vector<TSagyoDayRow> SagyoDayList(DateTime day);

// Why the day screen refuses to delete a slip, by its taken marks and the
// "Sagyou" lock of another machine; empty when it may be deleted (the delete
// itself may still refuse, TableDelete_SGY). `codeText` is the "W" code.
QString SagyoDeleteRefusal(bool uriageTaken, bool meisaiTaken, const QString& codeText);
QString SagyoDeleteLockRefusal(int sgyId);  // "" when no other machine edits the slip

// ---- the workers of the day --------------------------------------------------------

enum class SagyoWorkerOrder { Group, Keitai, Kouji };
enum class SagyoWorkerFilter { None, Group, Keitai };

struct TSagyoDayWorkerRow {
    int SGYS_SGYID = 0, SGYS_SMID = 0, SM_KEITAI_IKBN = 0;
    QString SM_NAME, className, SM_TEL, SM_FAX, code, SGYS_COMMENT, SMG_NAME;
    QString KM_NAME, KM_SEKOUSYA_NAME, SGY_AREA, SGY_JIKAN_FROM, SGY_JIKAN_TO, SM_MAIL;
    bool mailSent = false, printed = false;
};

// Workers of classes 1 to 3 booked on the slips of `day`; `filterValue` is
// the group ID or the class (1-3) when a filter is chosen.
std::vector<TSagyoDayWorkerRow> SagyoWorkersOfDay(DateTime day, SagyoWorkerFilter filter, int filterValue,
                                               SagyoWorkerOrder order);


struct TSagyoPrintKey {
    int sgyId = 0;
    int smId = 0;
    bool operator==(const TSagyoPrintKey&) const = default;
};
// Sets SGYS_PRINT_IKBN = 1 for these worker rows of `day`, all in one
// transaction. Returns the rows that now carry the mark (a row deleted
// since it was listed, or one of another day, is not among them);
// nullopt (and nothing set) when any update fails.
std::optional<QList<TSagyoPrintKey>> SagyoPrintMarkSet(DateTime day, const QList<TSagyoPrintKey>& keys);

// ---- mail drafts -------------------------------------------------------------------

struct TSagyoMailDraft {
    QString to;       // SM_MAIL
    QString subject;  // as the user reads it
    QString body;     // with CR LF line breaks
};

// The draft to the worker `smId` of slip `sgyId` on `day`: a request letter
// ("応援のご依頼") for a partner company (class 3), else a work sheet with the
// job's three latest earlier slips. nullopt when the row is gone.
std::optional<TSagyoMailDraft> SagyoMailDraft(int sgyId, int smId, DateTime day);

// ---- work history ------------------------------------------------------------------

struct TSagyoHistoryKey {
    int kmId = 0, cmId = 0, smId = 0;  // at most one in use
    bool operator==(const TSagyoHistoryKey&) const = default;
};

struct TSagyoHistoryRow {
    int SGY_ID = 0;
    QString day, code, KM_NAME, CM_NAME, KM_SEKOUSYA_NAME, SGY_SYURUI, SGY_JIKAN_FROM, SGY_JIKAN_TO;
    QString SGY_KASYO, SGY_NAIYO, SGY_ATTENTION, SGY_DOCUMENT;
};

// The slips from `from` to `to` (a worker key lists a slip once per matching
// worker row), by date, job kana and ID. The worker and item names come
// apart (SagyoHistoryNames), for the rows that are shown. With `first`, a
// period that goes on after the month of its first slip hands the rows up to
// the end of that month to it once they are read (a screen shows them
// meanwhile), then reads the rest; the result is the same.
std::vector<TSagyoHistoryRow> SagyoHistorySearch(
    DateTime from, DateTime to, const TSagyoHistoryKey& key,
    const std::function<void(const std::vector<TSagyoHistoryRow>&)>& first = {});

// The worker and item names of a slip, each followed by one blank.
struct TSagyoHistoryNames {
    QString workers, items;
};
// The names of the given slips (every ID is in the result, empty when the
// slip has none).
QHash<int, TSagyoHistoryNames> SagyoHistoryNames(const std::vector<int>& slipIds);

// "■ " + name + "   " + period + " の履歴".
QString SagyoHistoryLabel(const QString& name, const QString& fromText, const QString& toText);

}  // namespace dovra
