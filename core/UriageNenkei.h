// Sales totals (URIAGE_NENKEI): for each calendar year (UNK_TSUKI 0) and
// each month (UNK_TSUKI 1-12) of the sales day, goods code and category of
// the invoice's job (KM_KANMIN_SKBN, KM_JUCHU_SKBN), the sum of the amounts
// and quantities and the number of lines. The summaries read whole years
// and months from here instead of their lines.
//
// - The database keeps them: triggers on URIAGE, SEIKYU and MASTER_KOUJI add
//   a change row (UNK_MATOME_IKBN 0) for every change of a line, of an
//   invoice's job or of a job's category. Change rows are only ever added,
//   so users saving at the same time never collide on them.
// - A year is rebuilt from its lines (its rows deleted, one row per code and
//   category for the year and for each month written with UNK_MATOME_IKBN 1)
//   when it holds many change rows, in a short transaction that waits for
//   nobody; a rebuild that meets another user's rebuild of the same year
//   gives way. A rebuild also mends a category that two users changed apart
//   at the same moment.
// - The first fill writes every year and the mark row (UNK_NEN 0,
//   UNK_MATOME_IKBN 2); without the mark the totals are not used.
// - The rows have no key and UNK_ID is 0 in all of them: nothing looks a row
//   up by it, and with forced writes the key's leaf and the sequence's page
//   were two more synchronous writes in every save of a slip. (Databases of
//   step 4.2.0 numbered them from GEN_UNK_ID under PK_URIAGE_NENKEI; step
//   4.3.0 drops the key and renews the procedures, the sequence stays.)
#pragma once

#include "core/DerivedTable.h"
#include "platform/db/Database.h"

#include <string>
#include <vector>

namespace dovra {

inline constexpr const char* kNenkeiTable = "URIAGE_NENKEI";

// What the database needs for the totals, in the order of creation.
const std::vector<DbObject>& UriageNenkeiObjects();
// The totals as a table the database keeps (core/DerivedTable.h).
const DerivedTable& UriageNenkeiDerived();

// The procedures that still number the rows from GEN_UNK_ID, and whether
// the key PK_URIAGE_NENKEI is still there (read through `q`, whose
// transaction is active); what step 4.3.0 has still to change.
std::vector<const DbObject*> NenkeiProceduresToRenew(db::Query& q);
bool NenkeiKeyThere(db::Query& q);

// The mark of the first fill is there (false without the table).
bool UriageNenkeiReady(db::Query& q);

// Rebuilds the years `years` from their lines in `q`'s transaction (the
// caller commits); with `all`, every year, and writes the mark.
void UriageNenkeiRebuild(db::Query& q, const std::vector<int>& years, bool all = false);

// Rebuilds each year from y1 to y2 that holds more than `threshold` change
// rows, each in a transaction of its own that waits for nobody; a year that
// cannot be rebuilt now is left as it is (its rows stay right, only longer).
// Nothing while the totals are not ready. Returns the years rebuilt.
std::vector<int> UriageNenkeiMergeChanged(int y1, int y2, int threshold = 500);

}  // namespace dovra
