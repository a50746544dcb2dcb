// The job list as the job ledger and the job picker show it: the column
// declarations, the two keyword searches, the statement and the row loader.
// No widgets here, so the list can be loaded by tests and benchmarks alone.
#pragma once

#include "core/ListDef.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dovra {

enum KoujiListCol {
    kKmColID = 0,
    kKmColTick = 1,
    kKmColCode = 2,
    kKmColName = 3,
    kKmColCust = 4,
    kKmColTel = 5,
    kKmColFax = 6,
    kKmColTanto = 7,
    kKmColTantoTel = 8,
    kKmColMail = 9,
    kKmColOrder = 10,
    kKmColMotouke = 11,
    kKmColSekou = 12,
    kKmColCount = 13
};

const std::vector<ListColumn>& KoujiListColumns();

// First keyword search (KensakuItem1_ComboBox) and second (KensakuItem2_ComboBox).
enum class KoujiSearch1 { Cust = 0, Sekou = 1, Order = 2, Motouke = 3 };
enum class KoujiSearch2 { Name = 0, Tel = 1, Code = 2 };
const QStringList& KoujiSearch1Items();  // "請求先", "施工者", "発注者", "元請会社"
const QStringList& KoujiSearch2Items();  // "工事名", "事務所TEL", "コード"

struct KoujiListQuery {
    int mode = 1;        // 1: kana index key `word`; 2: the two keywords
    QString word;        // the index key (mode 1)
    KoujiSearch1 item1 = KoujiSearch1::Cust;
    QString word1;
    KoujiSearch2 item2 = KoujiSearch2::Name;
    QString word2;
    bool active = true;  // 継続中, else 終了
};

// The statement; the words are bound as :QWORD1 / :QWORD2 ('%' and '_' match themselves).
QString KoujiListSQL(const KoujiListQuery& q);
// Loads the list in a transaction of its own (rolled back). One row of
// kKmColCount cells per job (the tick column empty), by reading then ID.
QList<QStringList> KoujiListRows(const KoujiListQuery& q);

}  // namespace dovra
