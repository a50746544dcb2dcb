// Unit-price lookup: the price of a goods item on a sales line or a payment
// line is the partner's own price when one is set (not 0), else the goods'
// standard price GM_TANKA. The routines only read.
//
// A database error is never turned into a price: it reaches the caller as
// db::DbError (after the rollback). Callers that price a line and cannot let
// the error through use TankaGetOrReport / TankaGet_SMOrReport, which show the
// general error message and answer false, so the line stays unpriced.
#pragma once

#include "platform/Currency.h"

namespace dovra {

// Price kinds of TankaGet.
inline constexpr int kTankaKind_Cust = 1;      // customer price (MASTER_CUST_TANKA)
inline constexpr int kTankaKind_Kouji = 2;     // job price (MASTER_KOUJI_TANKA)
inline constexpr int kTankaKind_Standard = 3;  // the standard price only

// Kind 1 reads the price of (CmID, GmID), kind 2 of (KmID, GmID), kind 3 only
// the standard price; the ID a kind does not use is ignored. A partner price
// of 0 or none, and any other kind, fall back to the standard price; a goods
// item that does not exist gives 0. Each read runs under UbraIBTransaction
// (started when not active) and ends with its rollback, on the data module's
// READ_IBQuery_TANKA (partner prices) or READ_IBQuery_TANKA_GM (standard price).
Currency TankaGet(int Kind, int CmID, int KmID, int GmID);
// The worker's price of (SmID, GmID) with the same fall-back.
Currency TankaGet_SM(int SmID, int GmID);

// As above; on a database error the message "エラーが発生しました。…" is shown
// and the answer is false (Price untouched).
bool TankaGetOrReport(int Kind, int CmID, int KmID, int GmID, Currency& Price);
bool TankaGet_SMOrReport(int SmID, int GmID, Currency& Price);

}  // namespace dovra
