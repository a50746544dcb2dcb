// Read-only questions about work slips: whether a slip (or one of its worker
// rows) was taken into a sales or payment slip, whether a job's invoices
// exceed its contract amount, and the names of a slip's workers. Each runs in
// a short read of its own on the main connection and leaves the data
// module's transactions alone.
#pragma once

#include <QString>

namespace dovra {

// Whether a sales line (URIAGE.URI_SGYID) refers to the slip.
// A database error reaches the caller (db::DbError): an unanswered question
// is never "not taken", so a caller stops what it was loading.
bool UriageCheck_SGY(int SgyID);
// Whether a payment detail line (MEISAI.MEI_SGYID) refers to the slip.
// A database error reaches the caller.
bool MeisaiCheck_SGY(int SgyID);
// Whether a payment detail line of a payment notice of the worker refers to
// the slip. A database error reaches the caller.
bool MeisaiCheck_SGY_SM(int SgyID, int SmID);

// Contract amount, billed sum of the job's invoices and their difference
// (contract - billed), each with thousands separators ("0" when none or when
// its read fails). True exactly when the contract is not 0 and below the
// billed sum.
bool KeiyakuCheck_KM(int KmID, QString& Keiyaku, QString& Ruikei, QString& Sagaku);

// The slip's worker names in the order of the slip joined by "／"; empty when
// the slip has no worker. A database error reaches the caller.
void SagyoSupplierNamesGet(int SgyID, QString& Names);

}  // namespace dovra
