// CSV import: 10,000 customers and 20,000 goods from CP932 files, timed from
// reading the file through the row checks to the committed transaction.
#include "bench/support/FixtureRoot.h"
#include "bench/support/ImportFiles.h"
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

double Run(const dovra::CsvImportKind& kind, const QString& file, int expected, int& firstId) {
    QElapsedTimer t;
    t.start();
    return dovra::bench::ImportFile(kind, file, expected, firstId) ? t.nsecsElapsed() / 1e9 : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace dovra;
    bench::FixtureRoot root;
    root.Start();

    const QString cf = DataRootPath + "cust.csv", gf = DataRootPath + "goods.csv";
    bench::WriteImportFiles(cf, gf);
    int first = 0;
    const double c = Run(CustImportKind(), cf, 10000, first);
    std::printf("import 10,000 customers: %.3f s (first ID %d)\n", c, first);
    const double g = Run(GoodsImportKind(), gf, 20000, first);
    std::printf("import 20,000 goods:     %.3f s (first ID %d)\n", g, first);
    root.Stop();
    return c < 0 || g < 0 ? 1 : 0;
}
