// The benchmarks' shared small pieces: one value read in a short
// transaction, and the two CSV files of the ledger imports (10,000
// customers, 20,000 goods, Shift_JIS as users' files are).
#pragma once

#include "core/CsvImport.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "platform/TextCodec.h"

#include <QChar>
#include <QFile>
#include <QString>

#include <cstdio>
#include <string>
#include <utility>

namespace dovra::bench {

// The first field of the first row of `sql`, or empty without a row.
inline QString Scalar(const std::string& sql) {
    return ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL(sql);
        q.open();
        return q.eof() ? QString() : q.field(0).asQString();
    });
}

// Writes the customer and the goods file of the imports; false when one
// cannot be written.
inline bool WriteImportFiles(const QString& custFile, const QString& goodsFile) {
    static const char* const kKana[] = {"ｱｵｿﾞﾗｹﾝｾﾂ", "ｲｽﾞﾐｺｳﾑﾃﾝ", "ｳｴﾉｾﾂﾋﾞ", "ｴﾝﾄﾞｳﾃﾞﾝｷ", "ｵｵﾀｿﾞｳｴﾝ"};
    QString cust, goods;
    for (int i = 1; i <= 10000; ++i)
        cust += QString("株式会社テスト建設%1,%2,%3,123-%4,東京都千代田区丸の内一丁目%5番地サンプルビル%6階,"
                        "03-1234-%4,03-1234-%7,info%1@example.jp\r\n")
                    .arg(i)
                    .arg(kKana[i % 5])
                    .arg(i % 3 == 0 ? QString("末") : QString::number(i % 28 + 1))
                    .arg(i % 10000, 4, 10, QChar('0'))
                    .arg(i % 50 + 1)
                    .arg(i % 30 + 1)
                    .arg((i + 1) % 10000, 4, 10, QChar('0'));
    for (int i = 1; i <= 20000; ++i)
        goods += QString("異形鉄筋Ｄ%1,長さ%2ｍ 現場渡し,本,\"%3,%4\"\r\n")
                     .arg(i)
                     .arg(i % 12 + 1)
                     .arg(i % 9 + 1)
                     .arg(i % 1000, 3, 10, QChar('0'));
    for (const auto& [path, text] : {std::pair{custFile, cust}, std::pair{goodsFile, goods}}) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(ToCp932(text)) < 0) return false;
    }
    return true;
}

// One file imported as the import screen does: read, checked, stored from
// the next free ID (`firstId`). False, with the reason on stderr, when a
// step fails or the file does not hold `expected` rows.
inline bool ImportFile(const CsvImportKind& kind, const QString& file, int expected, int& firstId) {
    QList<QStringList> rows;
    if (!CsvImportReadFile(file, kind, rows) || rows.size() != expected) return false;
    QString msg;
    if (CsvImportCheckRows(kind, rows, false, msg) >= 0) {
        std::fprintf(stderr, "check: %s\n", msg.toStdString().c_str());
        return false;
    }
    firstId = NewIDGet(kind.tableName);
    return CsvImportRun(DBConnectString, kind, rows, firstId, {}, {}) == CsvImportResult::OK;
}

}  // namespace dovra::bench
