// Each invoice's amount with its customer and month (SEIKYU_KINGAKU), kept
// by a trigger on SEIKYU in the transaction that changes the invoice. The
// invoice ranking sums these narrow rows: the engine unpacks every row it
// reads whole, and an invoice with its addresses and titles costs it
// several times as much to read as its row here.
//
// - Only invoices with an SEI_ID above 0 have a row (the lists and summaries
//   leave the others out too).
// - The row SKG_SEIID 0, with no customer and no month, marks the first
//   fill; without it the readers sum the invoices themselves.
// - A row is written only when the invoice's ID, customer, month or amount
//   changes, so saving an invoice's other fields writes nothing here.
#pragma once

#include "core/DerivedTable.h"
#include "platform/db/Database.h"

#include <vector>

namespace dovra {

inline constexpr const char* kSeikyuKingakuTable = "SEIKYU_KINGAKU";

const std::vector<DbObject>& SeikyuKingakuObjects();
const DerivedTable& SeikyuKingakuDerived();

// The mark of the first fill is there (false without the table).
bool SeikyuKingakuReady(db::Query& q);

// Writes every invoice's row and the mark in `q`'s transaction (the caller
// commits), replacing what is there.
void SeikyuKingakuFill(db::Query& q);

}  // namespace dovra
