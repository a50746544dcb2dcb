// Saves while other machines write: each save is timed alone ("quiet") and
// beside writer processes on the same database ("loaded"), in pairs taken
// in the same minutes (round by round, the order of the pair alternating),
// so that the load of the machine itself weighs on both alike.
//
//   bench_saves [DIR] [--writers N] [--writer-rate N] [--rounds N] [--runs N]
//               [--only a,b] [--no-forced-writes] [--marks]
//
// DIR: a data root (bench_datagen's, or one an earlier run of this bench
// filled); when it holds no invoices the bench fills it with the shared
// generator's twenty years (GenerateBenchData: 50,000 invoices with
// 1,000,000 sales lines, 10,000 payment notices) and keeps it for the next
// run. Without DIR a temporary data root is filled. The database is written
// with synchronous writes, as the program's data folder is, unless
// --no-forced-writes.
//
// Printed for each save: the medians quiet and loaded, their ratio, the
// median time a loaded save spent at the numbering gates (mostly waiting for
// the writers' saves), the writers' saves per second, the median number of
// pages a quiet save wrote (the engine's count for the bench's connection:
// with forced writes each is a synchronous write), and each round's pair.
// --marks writes "mark begin NAME" / "mark end NAME" to stderr around each
// timed save, to cut a system-call trace (strace -e pwrite64,write) by save.
//
// Saves (names for --only): slip50 (a new 50-line sales slip with the
// invoice totals), split200 (a 200-line invoice split, 100 lines moved),
// payslip50 (a new 50-line payment slip with link rows and totals),
// closing1000 / release1000 (the closing run and its release over 1,000
// ticked invoices), refresh / reconnect (what follows a save on the main
// connection: its work ended, or the connection closed and opened again,
// each with the reads of the saved invoice after it), csvcust / csvgoods (CSV imports of 10,000 customers and
// 20,000 goods; the imported rows are deleted again after each run).
//
// A writer (bench_saves --writer STOPFILE RATE, DOVRA_DATA_ROOT naming the
// data root) saves until STOPFILE exists, as another machine's user would one
// after the other: a new invoice with a 10-line sales slip, then a 10-line
// payment slip on its own notice; it prints what it saved. RATE 0 (the
// default of --writer-rate) saves without pause; else RATE saves a second.
#include "bench/support/DataGen.h"
#include "bench/support/ImportFiles.h"
#include "bench/support/Timing.h"
#include "billing/SeikyuBunkatu.h"
#include "billing/SeikyuWork.h"
#include "billing/Uriage.h"
#include "billing/dtSeikyu.h"
#include "core/CsvImport.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/dtSystem_Info.h"
#include "payments/Meisai.h"
#include "payments/dtShiharai.h"
#include "platform/SystemInfo.h"
#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace dovra;

namespace {

using bench::Scalar;


void SetRounding() {
    dtSystem_Info.SI_ROUNDING_URIAGE_IKBN = 1;
    dtSystem_Info.SI_ROUNDING_TAX_IKBN = 1;
}

std::vector<SlipRow> SalesRows(int n) {
    std::vector<SlipRow> rows(n);
    for (int i = 0; i < n; ++i) {
        rows[i].hinmei = QStringLiteral("品名%1").arg(i + 1);
        rows[i].suryo = QString::number(i % 7 + 1) + ".25";
        rows[i].tanka = QString::number((i % 13 + 1) * 1234);
        rows[i].tani = QStringLiteral("式");
        rows[i].gmCode = QString::number(i % 900 + 1);
    }
    return rows;
}

std::vector<PaySlipRow> PayRows(int n, const std::vector<int>& jobs) {
    std::vector<PaySlipRow> rows(n);
    for (int i = 0; i < n; ++i) {
        rows[i].cells.hinmei = QStringLiteral("品名%1").arg(i + 1);
        rows[i].cells.suryo = QString::number(i % 7 + 1);
        rows[i].cells.tanka = QString::number((i % 13 + 1) * 1000);
        rows[i].cells.tani = QStringLiteral("人工");
        rows[i].kmId = QString::number(jobs[i % jobs.size()]);
        rows[i].kmName = QStringLiteral("工事");
    }
    return rows;
}

int NewInvoice(const QString& ym) {
    TSeikyu inv;
    inv.SEI_CMID = 1;
    inv.SEI_SEIKYU_PTN = 1;
    inv.SEI_SEIKYUYM = ym;
    inv.SEI_SHIMEBI = "99";
    inv.SEI_TAX_RATE = *Currency::parse("0.1");
    const SeikyuSaveResult r = InsertSeikyu(inv);
    return r.status == SeikyuSaveStatus::Saved ? r.id : 0;
}

int NewNotice(const QString& ym, int smId) {
    TShiharai n;
    n.SHR_SMID = smId;
    n.SHR_SHIHARAIYM = ym;
    n.SHR_SHIMEBI = "99";
    n.SHR_TAX_RATE = *Currency::parse("0.1");
    const HeaderSaveResult r = InsertShiharai(n);
    return r.status == HeaderSaveStatus::Saved ? r.id : 0;
}

// Pages this connection has written so far, by the engine's own count.
long long PagesWritten() {
    return Scalar("select i.MON$PAGE_WRITES from MON$IO_STATS i join MON$ATTACHMENTS a on a.MON$STAT_ID = i.MON$STAT_ID"
                  " where a.MON$ATTACHMENT_ID = current_connection")
        .toLongLong();
}

std::vector<int> FirstIds(const std::string& sql) {
    return ReadInOwnTransaction([&](db::Query& q) {
        std::vector<int> ids;
        q.setSQL(sql);
        q.open();
        for (; !q.eof(); q.next()) ids.push_back(q.field(0).asInt());
        return ids;
    });
}

QString ThisMonth() {
    const DateTime t = DateTime::today();
    return QStringLiteral("%1%2").arg(t.year()).arg(t.month(), 2, 10, QLatin1Char('0'));
}

// ---- the writer ------------------------------------------------------------------

int WriterMain(const QString& stopFile, double rate) {
    MainSettingsLoad(programFilePath(), defaultDataRootPath());
    auto data = std::make_unique<TUBRAData>();
    UBRAData = data.get();
    int invoices = 0, slips = 0, paySlips = 0, refused = 0;
    QElapsedTimer t;
    try {
        UBRAData->Connect(DBConnectString);
        SetRounding();
        const QString ym = ThisMonth();
        const QString day = ym.left(4) + "/" + ym.mid(4, 2) + "/10";
        const int smId = FirstIds("select first 1 SM_ID from MASTER_SUPPLIER where SM_ID > 0 order by SM_ID").at(0);
        const std::vector<int> jobs = FirstIds("select first 5 KM_ID from MASTER_KOUJI where KM_ID > 0 order by KM_ID");
        int notice = 0;
        t.start();
        // At a given rate, each round of three saves starts on its time.
        const double period = rate > 0 ? 3000.0 / rate : 0;
        for (int i = 0; !QFile::exists(stopFile); ++i) {
            if (period > 0) {
                const qint64 due = static_cast<qint64>(i * period);
                if (t.elapsed() < due) QThread::msleep(static_cast<unsigned long>(due - t.elapsed()));
            }
            const int inv = NewInvoice(ym);
            if (inv == 0) {
                ++refused;
                continue;
            }
            ++invoices;
            SlipHeader h;
            h.seiId = inv;
            h.seikyuPtn = 1;
            h.dateText = day;
            std::vector<SlipRow> rows = SalesRows(10);
            if (SaveSlip(h, rows).status == SlipSaveStatus::Saved) ++slips;
            else ++refused;
            if (i % 20 == 0) notice = NewNotice(ym, smId);
            PaySlipHeader ph;
            ph.shrId = notice;
            ph.smId = smId;
            ph.dateText = day;
            std::vector<PaySlipRow> prow = PayRows(10, jobs);
            if (notice > 0 && SavePaySlip(ph, prow).status == SlipSaveStatus::Saved) ++paySlips;
            else ++refused;
            if (i == 0) {
                std::printf("ready\n");
                std::fflush(stdout);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "writer: %s\n", e.what());
        return 2;
    }
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("saves %d in %.2f s (invoices %d, sales slips %d, payment slips %d, refused %d)\n",
                invoices + slips + paySlips, s, invoices, slips, paySlips, refused);
    return 0;
}

// Writer processes while alive.
class Writers {
public:
    Writers(int n, const QString& root, double rate) : stop_(root + "stop-writers") {
        QFile::remove(stop_);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DOVRA_DATA_ROOT", root);
        for (int i = 0; i < n; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(env);
            p->start(QCoreApplication::applicationFilePath(), {"--writer", stop_, QString::number(rate)});
            procs_.push_back(std::move(p));
        }
        // Each has connected and written once.
        for (auto& p : procs_) {
            QElapsedTimer t;
            t.start();
            while (!p->canReadLine() && t.elapsed() < 60000) p->waitForReadyRead(1000);
            p->readLine();
        }
        clock_.start();
    }
    // Stops them; their saves per second while the bench measured.
    double Stop() {
        const double s = clock_.nsecsElapsed() / 1e9;
        QFile f(stop_);
        f.open(QIODevice::WriteOnly);
        f.close();
        int saves = 0;
        for (auto& p : procs_) {
            p->waitForFinished(60000);
            const QString out = QString::fromUtf8(p->readAllStandardOutput());
            const QString err = QString::fromUtf8(p->readAllStandardError()).trimmed();
            if (!err.isEmpty()) std::fprintf(stderr, "%s\n", err.toLocal8Bit().constData());
            const int at = out.indexOf("saves ");
            if (at >= 0) saves += out.mid(at + 6).section(' ', 0, 0).toInt();
            last_ += out.mid(at).trimmed() + "\n";
        }
        QFile::remove(stop_);
        procs_.clear();
        return saves / s;
    }
    ~Writers() {
        if (!procs_.empty()) Stop();
    }
    const QString& report() const { return last_; }

private:
    QString stop_;
    std::vector<std::unique_ptr<QProcess>> procs_;
    QElapsedTimer clock_;
    QString last_;
};

// ---- the saves -----------------------------------------------------------------

struct Op {
    QString name;
    const char* caption;
    double target;                   // ms with the writers running (0: none)
    int runs;                        // per batch
    std::function<void()> prepare;   // before a batch (untimed)
    std::function<void()> before;    // before each run (untimed)
    std::function<bool()> work;      // timed
    std::function<void()> after;     // after each run (untimed)
};

struct Batch {
    std::vector<double> ms;
    std::vector<double> gateMs;  // of each run, the time at the numbering gates
    std::vector<double> pages;   // of each run, the pages the save wrote
    double load = 0;
    double writerRate = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == "--writer") return WriterMain(args[2], args[3].toDouble());

    QString dir;
    int writers = 2, rounds = 3, runs = 7;
    double writerRate = 0;
    bool forcedWrites = true, marks = false;
    QStringList only;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--writers" && i + 1 < args.size()) writers = args[++i].toInt();
        else if (args[i] == "--rounds" && i + 1 < args.size()) rounds = args[++i].toInt();
        else if (args[i] == "--writer-rate" && i + 1 < args.size()) writerRate = args[++i].toDouble();
        else if (args[i] == "--runs" && i + 1 < args.size()) runs = args[++i].toInt();
        else if (args[i] == "--only" && i + 1 < args.size()) only = args[++i].split(',');
        else if (args[i] == "--no-forced-writes") forcedWrites = false;
        else if (args[i] == "--marks") marks = true;
        else if (!args[i].startsWith("--") && dir.isEmpty()) dir = args[i];
        else {
            std::fprintf(stderr, "usage: bench_saves [DIR] [--writers N] [--writer-rate N] [--rounds N] [--runs N] "
                                 "[--only a,b] [--no-forced-writes] [--marks]\n");
            return 2;
        }
    }

    bench::BenchDataRoot root(dir);
    SetRounding();
    if (Scalar("select count(*) from SEIKYU").toInt() == 0) {
        std::printf("filling %s with twenty years of invoices and payments...\n",
                    root.root().toLocal8Bit().constData());
        std::fflush(stdout);
        const bench::BenchDataFacts f = bench::GenerateBenchData();
        std::printf("generated %lld sales lines, %lld payment lines in %.1f s\n", f.salesLines, f.paymentLines,
                    f.seconds);
    }
    UBRAData->UbraIBDatabase.setForcedWrites(forcedWrites);
    const QString ym = ThisMonth();
    const QString day = ym.left(4) + "/" + ym.mid(4, 2) + "/15";
    const int smId = FirstIds("select first 1 SM_ID from MASTER_SUPPLIER where SM_ID > 0 order by SM_ID").at(0);
    const std::vector<int> jobs = FirstIds("select first 5 KM_ID from MASTER_KOUJI where KM_ID > 0 order by KM_ID");
    const std::vector<int> ticked = FirstIds(
        "select first 1000 SEI_ID from SEIKYU where SEI_CLOSE_IKBN <> 1 and SEI_ID <= 20000 order by SEI_ID");
    std::printf("data root %s: %s invoices, %s sales lines, %s payment notices; forced writes %s; %d writers (%s)\n",
                root.root().toLocal8Bit().constData(), qPrintable(Scalar("select count(*) from SEIKYU")),
                qPrintable(Scalar("select count(*) from URIAGE")), qPrintable(Scalar("select count(*) from SHIHARAI")),
                forcedWrites ? "on" : "off", writers,
                writerRate > 0 ? qPrintable(QString("%1 saves/s each").arg(writerRate)) : "without pause");

    // The CSV files of the imports.
    const QString custFile = root.root() + "bench-cust.csv", goodsFile = root.root() + "bench-goods.csv";
    bench::WriteImportFiles(custFile, goodsFile);

    int invoice = 0, notice = 0, firstImported = 0;
    std::vector<int> toSplit;
    const std::vector<Op> ops = {
        {"slip50", "save a 50-line sales slip with totals", 50, runs, [&] { invoice = NewInvoice(ym); }, {},
         [&] {
             SlipHeader h;
             h.seiId = invoice;
             h.seikyuPtn = 1;
             h.dateText = day;
             std::vector<SlipRow> rows = SalesRows(50);
             return SaveSlip(h, rows).status == SlipSaveStatus::Saved;
         },
         {}},
        {"split200", "split a 200-line invoice (100 lines moved)", 0, runs, {},
         [&] {
             const int id = NewInvoice(ym);
             SlipHeader h;
             h.seiId = id;
             h.seikyuPtn = 1;
             h.dateText = day;
             for (int k = 0; k < 4; ++k) {
                 std::vector<SlipRow> rows = SalesRows(50);
                 SaveSlip(h, rows);
             }
             toSplit.push_back(id);
         },
         [&] {
             BunkatuRequest req;
             req.mode = BunkatuMode::Split;
             req.sourceId = toSplit.back();
             req.left = BunkatuSourceSide(req.sourceId, 1);
             req.right.amounts.rate = req.left.amounts.rate;
             MoveSlip(req.left, req.right, 0);
             MoveSlip(req.left, req.right, 0);
             const BunkatuResult r = SaveBunkatu(req);
             if (!r.ok) std::fprintf(stderr, "split200: %s\n", r.message.toUtf8().constData());
             return r.ok;
         },
         {}},
        {"payslip50", "save a 50-line payment slip with link rows", 0, runs, [&] { notice = NewNotice(ym, smId); },
         {},
         [&] {
             PaySlipHeader h;
             h.shrId = notice;
             h.smId = smId;
             h.dateText = day;
             std::vector<PaySlipRow> rows = PayRows(50, jobs);
             return SavePaySlip(h, rows).status == SlipSaveStatus::Saved;
         },
         {}},
        {"closing1000", "closing run over 1,000 invoices", 100, runs, {}, {},
         [&] { return ShimeSyori_SEI(ticked, "shime", DateTime::today()); },
         [&] { ShimeSyori_SEI(ticked, "release", DateTime::today()); }},
        {"release1000", "release run over 1,000 invoices", 0, runs,
         {}, [&] { ShimeSyori_SEI(ticked, "shime", DateTime::today()); },
         [&] { return ShimeSyori_SEI(ticked, "release", DateTime::today()); }, {}},
        // What follows every save on the main connection: ending its work
        // (the refresh the saves do) or leaving the database and attaching
        // again, each with the reads a form does next (the invoice and its
        // lines), which find the connection's caches kept or emptied.
        {"refresh", "refresh after a save, then read the invoice", 0, runs * 3,
         [&] { invoice = NewInvoice(ym); }, [&] { DataGet_SEI(invoice); },
         [&] {
             UBRAData->RefreshAfterSave();
             return DataGet_SEI(invoice) && LoadInvoiceLines(invoice, 1).empty();
         },
         {}},
        {"reconnect", "reconnect after a save, then read the invoice", 0, runs * 3,
         [&] { invoice = NewInvoice(ym); }, [&] { DataGet_SEI(invoice); },
         [&] {
             UBRAData->Reconnect();
             return DataGet_SEI(invoice) && LoadInvoiceLines(invoice, 1).empty();
         },
         {}},
        {"csvcust", "CSV import of 10,000 customers", 0, std::max(1, runs / 2), {}, {},
         [&] { return bench::ImportFile(CustImportKind(), custFile, 10000, firstImported); },
         [&] {
             UBRAData->UbraIBDatabase.executeImmediate("delete from MASTER_CUST where CM_ID >= " +
                                                       std::to_string(firstImported));
         }},
        {"csvgoods", "CSV import of 20,000 goods", 0, std::max(1, runs / 2), {}, {},
         [&] { return bench::ImportFile(GoodsImportKind(), goodsFile, 20000, firstImported); },
         [&] {
             UBRAData->UbraIBDatabase.executeImmediate("delete from MASTER_GOODS where GM_ID >= " +
                                                       std::to_string(firstImported));
         }},
    };

    auto runBatch = [&](const Op& op, bool loaded) {
        Batch b;
        if (op.prepare) op.prepare();
        std::unique_ptr<Writers> w;
        if (loaded) w = std::make_unique<Writers>(writers, root.root(), writerRate);
        b.load = bench::LoadAverage();
        for (int i = 0; i < op.runs; ++i) {
            if (op.before) op.before();
            const double gate0 = NumberingGateMs();
            const long long pages0 = PagesWritten();
            if (marks) std::fprintf(stderr, "mark begin %s\n", qPrintable(op.name));
            QElapsedTimer t;
            t.start();
            const bool ok = op.work();
            b.ms.push_back(t.nsecsElapsed() / 1e6);
            if (marks) std::fprintf(stderr, "mark end %s\n", qPrintable(op.name));
            b.gateMs.push_back(NumberingGateMs() - gate0);
            b.pages.push_back(static_cast<double>(PagesWritten() - pages0));
            if (!ok) std::fprintf(stderr, "%s: run %d failed\n", qPrintable(op.name), i + 1);
            if (op.after) op.after();
        }
        if (w) b.writerRate = w->Stop();
        return b;
    };

    std::printf("%-44s %9s %9s %6s %9s %9s %8s %6s %s\n", "save", "quiet ms", "loaded ms", "ratio", "gate ms",
                "target ms", "writes/s", "pages", "rounds: quiet/loaded ms (load average)");
    bool allOk = true;
    for (const Op& op : ops) {
        if (!only.isEmpty() && !only.contains(op.name)) continue;
        std::vector<double> quiet, loaded, loadedGate, quietPages;
        QString perRound;
        double rate = 0;
        for (int r = 0; r < rounds; ++r) {
            Batch q, l;
            if (r % 2 == 0) {
                q = runBatch(op, false);
                l = runBatch(op, true);
            } else {
                l = runBatch(op, true);
                q = runBatch(op, false);
            }
            quiet.insert(quiet.end(), q.ms.begin(), q.ms.end());
            quietPages.insert(quietPages.end(), q.pages.begin(), q.pages.end());
            loaded.insert(loaded.end(), l.ms.begin(), l.ms.end());
            loadedGate.insert(loadedGate.end(), l.gateMs.begin(), l.gateMs.end());
            rate += l.writerRate / rounds;
            perRound += QString(" %1/%2 (%3)")
                            .arg(bench::Median(q.ms), 0, 'f', 1)
                            .arg(bench::Median(l.ms), 0, 'f', 1)
                            .arg((q.load + l.load) / 2, 0, 'f', 0);
        }
        const double mq = bench::Median(quiet), ml = bench::Median(loaded);
        const bool ok = ml <= 2 * mq && (op.target <= 0 || ml < op.target);
        allOk = allOk && ok;
        std::printf("%-44s %9.1f %9.1f %6.2f %9.1f %9s %8.1f %6.0f%s %s\n", op.caption, mq, ml, ml / mq,
                    bench::Median(loadedGate), op.target > 0 ? qPrintable(QString::number(op.target)) : "-", rate,
                    bench::Median(quietPages),
                    perRound.toLocal8Bit().constData(), ok ? "" : "  OVER");
        std::fflush(stdout);
    }
    QFile::remove(custFile);
    QFile::remove(goodsFile);
    return allOk ? 0 : 1;
}
