// The numbering gates under several machines saving at once: 1, 4 and 8
// processes on one database, each saving new invoices of one month, each
// invoice with a sales slip, one after the other without pause. Prints, for
// each number of machines, the time of one save (invoice and slip) as median,
// 90th percentile and slowest, the saves stored and refused, and checks that
// no invoice serial or slip code was given twice or left out.
//
//   bench_numbering [DIR] [--each N] [--writers 1,4,8] [--lines N] [--no-forced-writes]
//
// DIR: a data root to write into (e.g. one made by bench_datagen); without
// it a temporary one with an empty database. Every run of machines writes
// into a month of its own in 2099, so the checks see only its rows. The
// database is written with synchronous writes, as the program's data folder
// is, unless --no-forced-writes.
#include "bench/support/DataGen.h"
#include "bench/support/ImportFiles.h"
#include "bench/support/Timing.h"
#include "core/DB_TABLE_UPDATE.h"
#include "core/UBRA_DataControl.h"
#include "core/dtSystem_Info.h"
#include "platform/SystemInfo.h"
#include "tests/support/SaveBurst.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace dovra;

namespace {

using bench::Scalar;


}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == "--child") {
        test::SaveBurstResult r;
        return test::RunSaveBurstChild(args[2].toInt(), args[3], args[4].toInt(), r) ? 0 : 2;
    }

    QString dir;
    int each = 250, lines = 5;
    bool forcedWrites = true;
    QList<int> writers{1, 4, 8};
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--each" && i + 1 < args.size()) each = args[++i].toInt();
        else if (args[i] == "--lines" && i + 1 < args.size()) lines = args[++i].toInt();
        else if (args[i] == "--writers" && i + 1 < args.size()) {
            writers.clear();
            for (const QString& w : args[++i].split(',')) writers << w.toInt();
        } else if (args[i] == "--no-forced-writes") forcedWrites = false;
        else if (!args[i].startsWith("--") && dir.isEmpty()) dir = args[i];
        else {
            std::fprintf(stderr, "usage: bench_numbering [DIR] [--each N] [--writers 1,4,8] [--lines N] "
                                 "[--no-forced-writes]\n");
            return 2;
        }
    }

    bench::BenchDataRoot root(dir);
    for (DBUpdateStep step : kDBUpdateSteps)
        if (!DBUpdateMissingColumns(step).isEmpty() && !DBUpdateRun(step)) {
            std::fprintf(stderr, "schema upgrade failed\n");
            return 1;
        }
    if (Scalar("select count(*) from MASTER_CUST where CM_ID = 1").toInt() == 0) {
        db::Database& d = UBRAData->UbraIBDatabase;
        d.executeImmediate("insert into MASTER_CUST (CM_ID, CM_NAME, CM_KANA) values (1, '山田建設', 'ﾔﾏﾀﾞ')");
    }
    UBRAData->UbraIBDatabase.setForcedWrites(forcedWrites);

    std::printf("data root %s, %d saves a machine, slips of %d lines, forced writes %s\n",
                root.root().toLocal8Bit().constData(), each, lines, forcedWrites ? "on" : "off");
    std::printf("%-9s %8s %6s %6s %9s %9s %9s %8s %8s %6s %s\n", "machines", "stored", "busy", "failed",
                "median ms", "p90 ms", "max ms", "wall s", "saves/s", "load", "numbers");
    int month = 0;
    const QString self = QCoreApplication::applicationFilePath();
    bool allGood = true;
    for (int w : writers) {
        // A month of 2099 not written yet.
        QString ym;
        do {
            ym = QStringLiteral("2099%1").arg(++month, 2, 10, QLatin1Char('0'));
        } while (month < 12 &&
                 Scalar("select count(*) from SEIKYU where SEI_CODE_YM = '" + ym.toStdString() + "'").toInt() > 0);
        const std::string slipCodes = "select count(distinct URI_DENPYO_CODE) || ' ' ||"
                                      " coalesce(max(URI_DENPYO_CODE), '0') from URIAGE";
        const QString slipsBefore = Scalar(slipCodes);
        const double load = bench::LoadAverage();
        QElapsedTimer wall;
        wall.start();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DOVRA_DATA_ROOT", root.root());
        const std::vector<test::ChildRun> runs = test::RunSideBySide(
            self, {"--child", QString::number(each), ym, QString::number(lines)}, env, w, 3600 * 1000);
        const double seconds = wall.nsecsElapsed() / 1e9;
        test::SaveBurstResult all;
        QString problems;
        for (const test::ChildRun& c : runs) {
            test::SaveBurstResult r;
            bool parsed = false;
            for (const QString& line : c.out.split('\n'))
                if (test::ParseSaveBurstLine(line, r)) parsed = true;
            if (!parsed || c.exitCode != 0) problems += " [child: " + c.err.trimmed() + "]";
            all.stored += r.stored;
            all.busy += r.busy;
            all.failed += r.failed;
            all.ms.insert(all.ms.end(), r.ms.begin(), r.ms.end());
            if (!c.err.trimmed().isEmpty() && problems.isEmpty())
                problems += " [first refusal: " + c.err.trimmed().section('\n', 0, 0) + "]";
        }
        std::sort(all.ms.begin(), all.ms.end());
        auto at = [&](double f) {
            return all.ms.empty() ? 0.0 : all.ms[std::min(all.ms.size() - 1, size_t(f * all.ms.size()))];
        };
        // The month's serials run 1..n and the new slip codes on from the
        // largest before, each once (a save refused after its invoice was
        // stored leaves that invoice without a slip; no number is lost).
        const std::string month = " from SEIKYU where SEI_CODE_YM = '" + ym.toStdString() + "'";
        const int invoices = Scalar("select count(*)" + month).toInt();
        const int serials = Scalar("select count(distinct SEI_CODE_RENBAN)" + month).toInt();
        const int top = Scalar("select max(SEI_CODE_RENBAN)" + month).toInt();
        const QString slipsAfter = Scalar(slipCodes);
        const int slips = slipsAfter.section(' ', 0, 0).toInt() - slipsBefore.section(' ', 0, 0).toInt();
        const int codeSpan = slipsAfter.section(' ', 1, 1).toInt() - slipsBefore.section(' ', 1, 1).toInt();
        const int shared = Scalar("select count(*) from (select URI_DENPYO_CODE from URIAGE group by 1"
                                  " having count(distinct URI_SEIID) > 1)").toInt();
        const bool numbersOk = serials == invoices && top == invoices && codeSpan == slips && shared == 0;
        allGood = allGood && numbersOk && all.busy == 0 && all.failed == 0;
        std::printf("%-9d %8d %6d %6d %9.1f %9.1f %9.1f %8.1f %8.1f %6.1f %s%s\n", w, all.stored, all.busy,
                    all.failed, at(0.5), at(0.9), all.ms.empty() ? 0.0 : all.ms.back(), seconds,
                    all.stored / seconds, load,
                    numbersOk ? "ok: none twice, none missing" : "WRONG (duplicate or missing numbers)",
                    problems.toLocal8Bit().constData());
        std::fflush(stdout);
    }
    return allGood ? 0 : 1;
}
