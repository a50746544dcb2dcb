// CSV import: 10,000 customers and 20,000 goods from CP932 files, timed from
// reading the file through the row checks to the committed transaction.
#include "bench/support/FixtureRoot.h"
#include "core/CsvImport.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "platform/TextCodec.h"
#include "tests/support/DataRootFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

const char* kKana[] = {"ｱｵｿﾞﾗｹﾝｾﾂ", "ｲｽﾞﾐｺｳﾑﾃﾝ", "ｳｴﾉｾﾂﾋﾞ", "ｴﾝﾄﾞｳﾃﾞﾝｷ", "ｵｵﾀｿﾞｳｴﾝ"};

double Run(const dovra::CsvImportKind& kind, const QString& file, int expected, int& firstId) {
    using namespace dovra;
    QElapsedTimer t;
    t.start();
    QList<QStringList> rows;
    if (!CsvImportReadFile(file, kind, rows) || rows.size() != expected) return -1;
    QString msg;
    if (CsvImportCheckRows(kind, rows, false, msg) >= 0) {
        std::fprintf(stderr, "check: %s\n", msg.toStdString().c_str());
        return -1;
    }
    firstId = NewIDGet(kind.tableName);
    if (CsvImportRun(DBConnectString, kind, rows, firstId, {}, {}) != CsvImportResult::OK) return -1;
    return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace dovra;
    bench::FixtureRoot root;
    root.Start();

    QString cust;
    for (int i = 1; i <= 10000; ++i)
        cust += QString("株式会社テスト建設%1,%2,%3,123-%4,東京都千代田区丸の内一丁目%5番地サンプルビル%6階,03-1234-%4,03-1234-%7,info%1@example.jp\r\n")
                    .arg(i)
                    .arg(kKana[i % 5])
                    .arg(i % 3 == 0 ? QString("末") : QString::number(i % 28 + 1))
                    .arg(i % 10000, 4, 10, QChar('0'))
                    .arg(i % 50 + 1)
                    .arg(i % 30 + 1)
                    .arg((i + 1) % 10000, 4, 10, QChar('0'));
    QString goods;
    for (int i = 1; i <= 20000; ++i)
        goods += QString("異形鉄筋Ｄ%1,長さ%2ｍ 現場渡し,本,\"%3,%4\"\r\n").arg(i).arg(i % 12 + 1).arg(i % 9 + 1).arg(i % 1000, 3, 10, QChar('0'));
    const QString cf = DataRootPath + "cust.csv", gf = DataRootPath + "goods.csv";
    for (auto [path, text] : {std::pair{cf, cust}, std::pair{gf, goods}}) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(ToCp932(text));
    }
    int first = 0;
    const double c = Run(CustImportKind(), cf, 10000, first);
    std::printf("import 10,000 customers: %.3f s (first ID %d)\n", c, first);
    const double g = Run(GoodsImportKind(), gf, 20000, first);
    std::printf("import 20,000 goods:     %.3f s (first ID %d)\n", g, first);
    root.Stop();
    return c < 0 || g < 0 ? 1 : 0;
}
