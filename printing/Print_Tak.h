// Address labels (reports 2 and 3): the addressee block of every ticked
// invoice or payment notice on A4 sheets of 14 labels (2 columns, 7 rows,
// 86.4 × 38.1 mm), starting at the position after the first `TakInitMaisu`
// positions of the first sheet; later sheets start at position 1.
//
// What the layout reads of the request:
//   Grids "StringGrid1"   the ticked rows: column 0 the SEI_ID (or SHR_ID)
//   Texts "TakInitMaisu"  positions to leave empty on the first sheet (0..13)
// and the addressee of each row through one read-only transaction.
#pragma once

#include "printing/PrevSub.h"

#include <QList>

namespace dovra {

// Kind "SEIKYU": invoices; any other kind ("SHIHARAI"): payment notices.
// False (nothing shown) as soon as one row's record cannot be read.
bool PrintTakFormat01(PrintCanvas& prev, const TPrintRequest& request, const QString& kind);

// The text origin of label position p (1..14) on the portrait sheet.
int TakLabelX(int position);
int TakLabelY(int position);

// Report 2 (invoices) or 3 (payment notices) for the given IDs, starting
// after `initMaisu` used positions.
TPrintRequest TakPrintRequest(int reportNo, const QList<int>& ids, int initMaisu);

}  // namespace dovra
