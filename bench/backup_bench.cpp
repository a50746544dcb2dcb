// Backup and restore of a database of some size, beside gbak run by hand on
// the same file: the program's backup (a gbak backup streamed into a
// restore into the backup file) and its restore (the same two steps plus the
// checks and the swap), against `gbak -b` followed by `gbak -c`.
//
// The database is made here: customers, goods, postal codes and invoice-like
// rows of stock phrases, about as many as an office gathers in twenty
// years (optional argument: a factor on the row counts).
#include "bench/support/FixtureRoot.h"
#include "core/BackupRestore.h"
#include "core/FirebirdTools.h"
#include "core/UBRA_DataControl.h"
#include "tests/support/DataRootFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {

void Fill(dovra::db::Database& d, const std::string& sql, int, int count,
          const std::function<void(dovra::db::Query&, int)>& bind) {
    using namespace dovra::db;
    Transaction t(&d);
    t.start();
    Query q(&d, &t);
    q.setSQL(sql);
    for (int i = 1; i <= count; ++i) {
        bind(q, i);
        q.execute();
    }
    t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace dovra;
    const double factor = argc > 1 ? std::atof(argv[1]) : 1.0;
    bench::FixtureRoot root;
    root.Start();
    db::Database& d = UBRAData->UbraIBDatabase;
    const int nCust = int(3000 * factor), nGoods = int(5000 * factor), nZip = int(120000 * factor),
              nSales = int(250000 * factor);
    Fill(d, "insert into MASTER_CUST (CM_ID, CM_CODE, CM_NAME, CM_KANA, CM_ADS1) values (:I, :C, :N, :K, :A)", 0, nCust,
         [](db::Query& q, int i) {
             q.param("I").setInt(i);
             q.param("C").setString(std::to_string(i));
             q.param("N").setString(QString("株式会社テスト建設%1").arg(i));
             q.param("K").setString(QString("ﾃｽﾄｹﾝｾﾂ"));
             q.param("A").setString(QString("東京都千代田区丸の内%1").arg(i % 99));
         });
    Fill(d, "insert into MASTER_GOODS (GM_ID, GM_CODE, GM_GMGID, GM_NAME, GM_TANKA) values (:I, :C, 0, :N, :T)", 0, nGoods,
         [](db::Query& q, int i) {
             q.param("I").setInt(i);
             q.param("C").setString(std::to_string(i));
             q.param("N").setString(QString("異形鉄筋Ｄ%1").arg(i));
             q.param("T").setCurrency(Currency::fromInt(i % 5000 + 100));
         });
    Fill(d, "insert into ZIP values (:K, '東京都', :Z, :A, '')", 0, nZip, [](db::Query& q, int i) {
        q.param("K").setInt(13);
        q.param("Z").setString(QString("%1").arg(1000000 + i));
        q.param("A").setString(QString("東京都千代田区千代田%1丁目").arg(i % 40));
    });
    Fill(d, "insert into LIST (LIST_ID, LIST_ITEM_ID, LIST_ITEM_NAME) values (:I, :J, :N)", 0, nSales, [](db::Query& q, int i) {
        q.param("I").setInt(100 + i / 1000);
        q.param("J").setInt(i);
        q.param("N").setString(QString("足場組立 %1 階部分 仮設工事一式 現場搬入費含む").arg(i % 30));
    });
    d.close();
    d.open();
    const QString live = LiveDatabaseFile();
    std::printf("database: %.1f MB (%d customers, %d goods, %d postal codes, %d list rows)\n",
                QFileInfo(live).size() / 1048576.0, nCust, nGoods, nZip, nSales);

    QDir().mkpath(DataRootPath + "BK");
    const QString target = DataRootPath + "BK/Backup.FDB";
    QString err;
    QElapsedTimer t;
    t.start();
    if (!BackupDatabaseTo(target, err)) std::fprintf(stderr, "backup: %s\n", err.toStdString().c_str());
    const double backup = t.nsecsElapsed() / 1e9;

    t.restart();
    const RestoreResult r = RestoreDatabaseFrom(target, err);
    const double restore = t.nsecsElapsed() / 1e9;
    if (r != RestoreResult::Done) std::fprintf(stderr, "restore: %s\n", err.toStdString().c_str());

    // gbak by hand on the same live file.
    d.close();
    const QString fbk = DataRootPath + "BK/hand.fbk", out = DataRootPath + "BK/hand.FDB";
    t.restart();
    RunFirebirdTool("gbak", {"-b", "-g", live, fbk}, err);
    const double handB = t.nsecsElapsed() / 1e9;
    t.restart();
    RunFirebirdTool("gbak", {"-c", "-page_size", "8192", fbk, out}, err);
    const double handC = t.nsecsElapsed() / 1e9;
    std::printf("program backup (gbak -b + gbak -c into the backup file): %.2f s\n", backup);
    std::printf("program restore (rebuild, checks, shutdown, swap, reopen): %.2f s\n", restore);
    std::printf("gbak by hand: -b %.2f s + -c %.2f s = %.2f s\n", handB, handC, handB + handC);
    root.Stop();
    return r == RestoreResult::Done ? 0 : 1;
}
