// Customers for list tests and benchmarks: row i (1..count) is made by
// CustFixtureRow(i), so a test can work out what a filter must find.
#pragma once

#include <QString>

namespace dovra::test {

struct CustFixtureData {
    int id = 0;
    QString code, name, kana, tel, fax, mail, shimebi, nyukinMM, nyukinDD;
    int active = 1;
};

// Kana readings start with one of these (cycled by ID): every index row,
// digits, Latin letters, and "ー" for the "他" button.
const QStringList& CustFixtureKanaHeads();
CustFixtureData CustFixtureRow(int i);
// Inserts customers 1..count into MASTER_CUST on the main connection (one
// prepared insert, one commit).
void InsertCustomers(int count);

}  // namespace dovra::test
