// The upgrade steps of the database: each adds the columns of one program
// version and gives the existing rows their defaults. They run on the data
// module's UPD_IBQuery under the main transaction and report failure with
// their own message.
//
// A step may have been interrupted after some of its statements committed;
// running it again adds only the columns that are still missing and fills
// only the values that are still NULL, so nothing already there is touched.
// A column added but not yet filled carries a pending mark (its column
// description) until its defaults are committed, so that case is finished too.
#pragma once

#include <QString>
#include <QStringList>

namespace dovra {

bool DBUpdate_321();
bool DBUpdate_321_02();
bool DBUpdate_400();
// Keys of the invoice numbers: the primary key on SEI_ID where a database
// lacks it, and one invoice code per invoice (SEI_CODE_YM, SEI_CODE_RENBAN,
// SEI_CODE_EDABAN). Codes that two invoices already share are first given
// the next free serial of their month (the invoice with the lower SEI_ID
// keeps its code). Also a descending index on URIAGE.URI_DENPYO_CODE, so that
// the largest slip code is found without reading every line; the same on
// MEISAI.MEI_DENPYO_CODE and SHIHARAI_KOUJI.SHRK_ID.
bool DBUpdate_410();
// The yearly sales totals (core/UriageNenkei): their table, sequence,
// procedures and triggers, then their first fill from the lines.
bool DBUpdate_420();
// Drops the indexes that another serves (every save that changes their
// table writes a page of each index): URIAGE.IDX_URI_DENPYO_CODE, served by
// the descending index on the same column and by the primary key's first
// column, and SEIKYU.IDX_SEI_CODE, the first two columns of UQ_SEIKYU_CODE
// (kept where that key could not go on). Also the yearly totals' change rows
// lose their key and their numbering (PK_URIAGE_NENKEI, GEN_UNK_ID in the
// procedures UNK_ADD and UNK_MOVE): UNK_ID is 0 in the rows written from then.
bool DBUpdate_430();
// Each invoice's amount with its customer and month (core/SeikyuKingaku):
// the table, its index and the trigger on SEIKYU, then their first fill.
bool DBUpdate_440();

// The schema version the upgrade writes to SYSTEM_INFO.SI_VERSION, and the
// company row of a new database is stored with.
inline constexpr const char* kSchemaVersionText = "21.1.0";

// The steps in the order they run.
enum class DBUpdateStep { V321, V321_02, V400, V410, V420, V430, V440 };
inline constexpr DBUpdateStep kDBUpdateSteps[] = {DBUpdateStep::V321, DBUpdateStep::V321_02, DBUpdateStep::V400,
                                                  DBUpdateStep::V410, DBUpdateStep::V420, DBUpdateStep::V430,
                                                  DBUpdateStep::V440};

// The statement whose failure shows that the step has not run.
QString DBUpdateProbeSQL(DBUpdateStep step);
// What the step still has to do: the columns the database does not have yet,
// "TABLE.COLUMN", and those whose defaults are pending, "TABLE.COLUMN (defaults
// pending)", the keys it has still to add, "TABLE.KEYNAME (key)", the
// objects of a table the database keeps, "NAME (object)", and its first
// fill, "URIAGE_NENKEI (fill pending)" or "SEIKYU_KINGAKU (fill pending)", and the indexes it has still to drop,
// "TABLE.INDEXNAME (index to drop)", the totals' procedures to renew,
// "NAME (procedure to renew)", and their key, "URIAGE_NENKEI.PK_URIAGE_NENKEI
// (key to drop)"; read through IBQuery_CHK / IBTransaction_CHK (rolled back afterwards).
QStringList DBUpdateMissingColumns(DBUpdateStep step);
// Runs the step (one of the DBUpdate_ functions).
bool DBUpdateRun(DBUpdateStep step);

// While one exists, the reads of the checks (DBUpdateMissingColumns, the
// probes of the schema check) share one transaction of IBTransaction_CHK,
// rolled back when the last session ends: a database that needs nothing
// costs one transaction to check, not one per table (each transaction
// writes the database header, synchronously with forced writes). Close it
// before a step runs, so that the checks after it read the new metadata.
class DBUpdateCheckSession {
public:
    DBUpdateCheckSession();
    ~DBUpdateCheckSession();
    DBUpdateCheckSession(const DBUpdateCheckSession&) = delete;
    DBUpdateCheckSession& operator=(const DBUpdateCheckSession&) = delete;
    static bool open();
};

}  // namespace dovra
