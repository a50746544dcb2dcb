// Each invoice's customer, job, month and amounts (SEIKYU_KINGAKU), kept by
// a trigger on SEIKYU in the transaction that changes the invoice. The
// invoice ranking and sales by customer sum these narrow rows: the engine
// unpacks every row it reads whole, and an invoice with its addresses and
// titles costs it several times as much to read as its row here.
//
// - Every invoice has its row, under its own ID (SKG_SEIID = SEI_ID).
// - A row is written only when one of the six values changes, so saving an
//   invoice's other fields writes nothing here.
// - The first fill leaves its mark in the table's description ("dovra:
//   filled"), in the transaction that fills it; without the mark the readers
//   sum the invoices themselves.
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

// Where the summaries read the invoices' amounts: the copies once the mark
// is there, else the invoices themselves; the names of the table and of its
// columns for a statement.
struct InvoiceAmounts {
    const char* table;        // SEIKYU_KINGAKU / SEIKYU
    const char* id;           // the invoice's ID
    const char* cmId;         // its customer
    const char* kmId;         // its job
    const char* ym;           // its month (yyyymm)
    const char* amount;       // the amount invoiced
    const char* salesAmount;  // the sales total
};
InvoiceAmounts InvoiceAmountsOf(db::Query& q);

// Writes every invoice's row and the mark in `q`'s transaction (the caller
// commits), replacing what is there.
void SeikyuKingakuFill(db::Query& q);

}  // namespace dovra
