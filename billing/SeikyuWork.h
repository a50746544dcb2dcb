// The runs of the invoice list's work panel: closing and release
// (SEI_CLOSE_IKBN, SEI_CLOSE_YMD) and the processing date of a document kind
// over the ticked invoices, each in one transaction, and the document kinds
// of the panel's "印刷形式" choice.
#pragma once

#include "platform/DateTime.h"

#include <QString>

#include <vector>

namespace dovra {

// One item of "印刷形式": its code (DocCode_SEI), the title it puts into the
// title field (empty: the company information's invoice title), the execute
// captions and the date column the processing-date run writes.
struct SeikyuDocKind {
    QString item;
    int code;
    QString title;
    QString printCaption;
    QString ymdCaption;
    const char* dateColumn;
};
// By the item index 0 請求書, 1 内訳明細書, 2 納品書, 3 領収書, 4 見積書; any
// other index gives the invoice.
const SeikyuDocKind& SeikyuDocKindAt(int index);
// The date column of a document code (23, 24, 25, 30, 31; others SEI_PRINT_YMD).
const char* SeikyuDateColumn(int docCode);

// Lock of the invoice list's runs ("Seikyu_Close", targets "1" "2" "3").
bool SeikyuCloseLock(const QString& target, QString& Msg);
void SeikyuCloseUnlock(const QString& target);

// "shime": SEI_CLOSE_IKBN 1 and SEI_CLOSE_YMD today for the open invoices
// of `ids`; any other mode: 0 and the zero date for the closed ones. One
// transaction; false when anything failed (nothing written).
bool ShimeSyori_SEI(const std::vector<int>& ids, const QString& pMode, DateTime today);
// The date column of `pDocCode` := pDate (the zero date clears it) for `ids`;
// one transaction.
bool YMDSet_SEI(const std::vector<int>& ids, int pDocCode, DateTime pDate);

}  // namespace dovra
