// Kana index of the ledger lists: the condition that each of the fourteen
// index buttons adds to a list's query.
#pragma once

#include <QString>
#include <QStringList>

namespace dovra {

// The index keys in button order: "ｱ" .. "ﾜ", "123", "ABC", "ALL", "他".
const QStringList& KanaIndexKeys();

// The condition for `Key` on the column `Field`, beginning with "and" so that
// it can follow an existing where clause; empty for "ALL" and for any unknown
// key. The text is built only from fixed characters and the column name; a
// `Field` that is not a plain column name (letters, digits, '_', '$',
// optionally one "alias." prefix) gives an empty condition.
void SQL_KanaIndex_Create(const QString& Field, const QString& Key, QString& SQL);
QString SQL_KanaIndex_Create(const QString& Field, const QString& Key);

}  // namespace dovra
