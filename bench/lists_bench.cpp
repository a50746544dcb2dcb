// Every list the user can open, on the whole twenty-year office
// (bench/support/DataGen.h, OpenFullOffice), over the ranges its conditions
// allow (a month, a year, all twenty years), each beside the engine's own
// client running the same statements in the same run:
//
//   isql    the statements the list ran (caught as the list opened them,
//           parameters written as literals), run by isql-fb with the
//           program's engine settings: its own time ("set stats") to run
//           them and print every row, the output read and thrown away;
//   layer   the same statements through our database layer, every field of
//           every row read as text, no rows built;
//   row 1   the layer's time until the first row is there (the least a
//           screen can need for its first screenful);
//   load    the list's own load (its rows as the screen takes them, no grid);
//   first   the screen: until its grid first paints data rows;
//   full    the screen: until the whole result is in the grid and painted.
//
// Medians of several runs, in milliseconds. Targets: first under 100 ms,
// full under 1 s for 50,000 rows, and the list no slower than isql.
//
//   bench_lists [--runs N] [--only WORD] [--range WORD] [--no-cache] [--no-isql] [--no-screens] [--show-sql]
//               [--shots DIR]
//   DOVRA_BENCH_PAINTS=N: each screen painted N times more after its runs (stderr)
#include "bench/lists_screens.h"
#include "bench/support/DataGen.h"
#include "bench/support/Timing.h"
#include "billing/Nyukin.h"
#include "billing/SagyoTorikomi.h"
#include "billing/SeikyuList.h"
#include "core/UBRA_DataControl.h"
#include "jobs/KoujiList.h"
#include "ledgers/CustList.h"
#include "ledgers/GoodsList.h"
#include "ledgers/SupplierList.h"
#include "payments/MeisaiImport.h"
#include "payments/SagyoIrai.h"
#include "payments/ShiharaiList.h"
#include "payments/ShiharaiYotei.h"
#include "platform/db/Database.h"
#include "summaries/SumCustomer.h"
#include "summaries/SumGoods.h"
#include "summaries/SumRanking.h"
#include "summaries/SumTrend.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <vector>

using namespace dovra;

namespace {

// ---- the statements a list opens ------------------------------------------------------
struct Caught {
    std::string sql;
    std::vector<std::pair<std::string, db::Param>> params;
};
std::vector<Caught>* catching = nullptr;

void Catch(const db::Query& q) {
    if (!catching) return;
    Caught c{q.sql(), {}};
    for (const std::string& n : q.paramNames())
        if (const db::Param* p = q.paramValue(n)) c.params.push_back({n, *p});
    catching->push_back(std::move(c));
}

std::string Literal(const db::Param& p) {
    switch (p.kind()) {
    case db::Param::Kind::Null: return "null";
    case db::Param::Kind::Int: return std::to_string(p.intValue());
    case db::Param::Kind::Currency: return Currency::fromScaled(p.intValue(), 4).toFixed(4);
    case db::Param::Kind::DateTime: {
        std::string d = DateTime::fromTicks(p.intValue()).toDateTimeString();
        std::replace(d.begin(), d.end(), '/', '-');
        return "timestamp '" + d + "'";
    }
    default: {
        std::string s = "'";
        for (char ch : p.stringValue()) s += ch == '\'' ? std::string("''") : std::string(1, ch);
        return s + "'";
    }
    }
}

// The text with each ":NAME" outside quotes written as its value.
std::string WithLiterals(const Caught& c) {
    std::string out;
    const std::string& s = c.sql;
    for (size_t i = 0; i < s.size();) {
        const char ch = s[i];
        if (ch == '\'' || ch == '"') {
            const size_t e = s.find(ch, i + 1);
            const size_t stop = e == std::string::npos ? s.size() : e + 1;
            out.append(s, i, stop - i);
            i = stop;
            continue;
        }
        if (ch == ':' && i + 1 < s.size() && (std::isalpha(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '_')) {
            size_t j = i + 1;
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' || s[j] == '$')) ++j;
            std::string name = s.substr(i + 1, j - i - 1);
            std::transform(name.begin(), name.end(), name.begin(), ::toupper);
            std::string lit = "null";
            for (const auto& [n, p] : c.params)
                if (n == name) lit = Literal(p);
            out += lit;
            i = j;
            continue;
        }
        out += ch;
        ++i;
    }
    return out;
}

// ---- the engine's own client ----------------------------------------------------------
// isql's own time of each statement ("set stats": execute, fetch and print
// every row, the output read through a pipe and thrown away), summed.
class Isql {
public:
    explicit Isql(const QString& database) : database_(database) {
        dir_.setAutoRemove(true);
        ok_ = Time({"select 1 from RDB$DATABASE"}) >= 0;
    }
    bool ok() const { return ok_; }
    double Run(const std::vector<std::string>& statements, int runs) {
        std::vector<double> v;
        for (int i = 0; i < runs; ++i) {
            const double t = Time(statements);
            if (t < 0) return -1;
            v.push_back(t);
        }
        return bench::Median(std::move(v));
    }

private:
    double Time(const std::vector<std::string>& statements) {
        const QString script = dir_.path() + "/list.sql";
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly)) return -1;
        f.write("set bail on;\nset blobdisplay on;\nset stats on;\n");
        for (const std::string& s : statements) f.write((s + ";\n").c_str());
        f.close();
        QProcess p;
        p.setStandardErrorFile(dir_.path() + "/err.txt");
        double sum = 0;
        QByteArray tail;
        auto take = [&] {
            tail += p.readAllStandardOutput();
            int nl;
            while ((nl = tail.indexOf('\n')) >= 0) {
                const QByteArray line = tail.left(nl);
                tail.remove(0, nl + 1);
                if (line.startsWith("Elapsed time=")) sum += line.mid(13).trimmed().split(' ').value(0).toDouble() * 1000;
            }
        };
        QObject::connect(&p, &QProcess::readyReadStandardOutput, take);
        p.start("isql-fb", {"-q", "-ch", "UTF8", "-u", DBUserName, "-i", script, database_});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            QFile e(dir_.path() + "/err.txt");
            e.open(QIODevice::ReadOnly);
            std::fprintf(stderr, "isql failed: %s\n", e.readAll().constData());
            return -1;
        }
        take();
        return sum;
    }

    QString database_;
    QTemporaryDir dir_;
    bool ok_ = false;
};

// The statements through our layer: every field of every row read as text;
// `firstRow` gets the time until the first row was there.
int RunThroughLayer(const std::vector<Caught>& statements, double* firstRow = nullptr) {
    QElapsedTimer t;
    t.start();
    return ReadInOwnTransaction([&](db::Query& q) {
        int rows = 0;
        for (const Caught& c : statements) {
            q.setSQL(c.sql);
            for (const auto& [n, p] : c.params) q.param(n) = p;
            q.open();
            if (firstRow && *firstRow < 0 && !q.eof()) *firstRow = t.nsecsElapsed() / 1e6;
            for (; !q.eof(); q.next(), ++rows)
                for (int i = 0; i < q.fieldCount(); ++i) q.field(i).asString();
            q.close();
        }
        return rows;
    });
}

struct Case {
    QString list, range;
    std::function<int()> load;  // the rows the list shows
    ScreenCase screen;          // its screen (none: no screen part)
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "");
    const QStringList args = app.arguments();
    int runs = 5;
    QString only, rangeOnly;
    bool cache = true, isql = true, screens = true, showSql = false;
    QString shots;  // a folder: each screen's pictures after its runs
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--runs" && i + 1 < args.size()) runs = std::max(1, args[++i].toInt());
        else if (args[i] == "--only" && i + 1 < args.size()) only = args[++i];
        else if (args[i] == "--range" && i + 1 < args.size()) rangeOnly = args[++i];
        else if (args[i] == "--no-cache") cache = false;
        else if (args[i] == "--no-isql") isql = false;
        else if (args[i] == "--no-screens") screens = false;
        else if (args[i] == "--show-sql") showSql = true;
        else if (args[i] == "--shots" && i + 1 < args.size()) shots = args[++i];
    }

    bench::BenchDataRoot root;
    const bench::FullOfficeOpen o = bench::OpenFullOffice(root, bench::DataGenScale::Office(), {}, cache);
    std::printf("the full office: %s in %.1f s\n", o.fromCache ? "copied from the cache" : "generated", o.seconds);
    const DateTime today = DateTime::today();
    const int y = today.year(), m = today.month();
    const int lastYear = y - 1, firstYear = y - 19;
    const QString ys = QString::number(y), ms = QString::number(m), ly = QString::number(lastYear),
                  fy = QString::number(firstYear);
    // A month in the middle of the data, a full year, every year.
    const QString midY = QString::number(y - 10);
    auto day = [](int yy, int mm, int dd) { return *DateTime::fromYMD(yy, mm, dd); };

    // A job, a worker and a customer with many rows.
    const int busyJob = ReadInOwnTransaction([](db::Query& q) {
        q.setSQL("select first 1 SGY_KMID from SAGYO group by 1 order by count(*) desc");
        q.open();
        return q.field(0).asInt();
    });
    const int busyWorker = ReadInOwnTransaction([](db::Query& q) {
        q.setSQL("select first 1 SGYS_SMID from SAGYO_SUPPLIER group by 1 order by count(*) desc");
        q.open();
        return q.field(0).asInt();
    });
    const DateTime busyDay = ReadInOwnTransaction([](db::Query& q) {
        q.setSQL("select first 1 SGY_SAGYO_YMD from SAGYO group by 1 order by count(*) desc");
        q.open();
        return q.field(0).asDateTime();
    });

    std::vector<Case> cases;
    auto add = [&](QString list, QString range, std::function<int()> load, ScreenCase screen = {}) {
        cases.push_back({std::move(list), std::move(range), std::move(load), std::move(screen)});
    };
    // Ledgers: every row they can show.
    add("customers", "all trading", [] { return int(CustListRows(1, "ALL", CustSearch::Name, true).size()); },
        CustomerScreen());
    add("goods", "all handled", [] { return int(GoodsListRows(GoodsListQuery{}).size()); }, GoodsScreen());
    add("workers", "all trading",
        [] { return int(SupplierListRows(1, "ALL", SupplierSearch::Name, true, SupplierOrder::Keitai).size()); },
        WorkerScreen());
    add("jobs", "all continuing", [] {
        KoujiListQuery q;
        q.word = "ALL";
        return int(KoujiListRows(q).size());
    }, JobScreen());
    add("jobs", "all ended", [] {
        KoujiListQuery q;
        q.word = "ALL";
        q.active = false;
        return int(KoujiListRows(q).size());
    });
    // Invoices.
    auto invoices = [](QString fy1, QString fm1, QString ty1, QString tm1) {
        SeikyuListConditions c;
        c.fromYear = fy1, c.fromMonth = fm1, c.toYear = ty1, c.toMonth = tm1;
        return c;
    };
    for (const auto& [range, c] : std::vector<std::pair<QString, SeikyuListConditions>>{
             {"a month", invoices(midY, "6", midY, "6")},
             {"a year", invoices(ly, "1", ly, "12")},
             {"twenty years", invoices(fy, "1", ys, "12")}}) {
        SeikyuListConditions shown = c;
        shown.memos = false;  // as the screen reads it: the memos of the rows in view come apart
        add("invoice list", range, [shown] { return int(LoadSeikyuList(shown).rows.size()); }, InvoiceScreen(c));
    }
    // Payments: the month box with "=", "以降" and "以前".
    auto pays = [](QString yy, QString mm, QString kigo) {
        ShiharaiListConditions c;
        c.year = yy, c.month = mm, c.kigo = kigo;
        return c;
    };
    for (const auto& [range, c] : std::vector<std::pair<QString, ShiharaiListConditions>>{
             {"a month", pays(midY, "6", "=")},
             {"from last January", pays(ly, "1", QStringLiteral("以降"))},
             {"twenty years", pays(fy, "1", QStringLiteral("以降"))}}) {
        ShiharaiListConditions shown = c;
        shown.memos = false;  // as the screen reads it
        add("payment list", range, [shown] { return int(LoadShiharaiList(shown).rows.size()); }, PaymentScreen(c));
    }
    // Receipts.
    for (bool detail : {false, true}) {
        const QString j = detail ? ", with jobs" : "";
        NyukinYoteiConditions yc{midY, "6", "", "", detail};
        add("expected receipts", "a month" + j, [yc] { return int(LoadNyukinYotei(yc).rows.size()); },
            detail ? ScreenCase{} : ExpectedReceiptsScreen(yc));
        auto match = [&](QString fy1, QString fm1, QString ty1, QString tm1) {
            NyukinKeshikomiConditions c;
            c.fromYear = fy1, c.fromMonth = fm1, c.toYear = ty1, c.toMonth = tm1, c.detail = detail;
            return c;
        };
        for (const auto& [range, c] : std::vector<std::pair<QString, NyukinKeshikomiConditions>>{
                 {"a month", match(midY, "6", midY, "6")},
                 {"a year", match(ly, "1", ly, "12")},
                 {"twenty years", match(fy, "1", ys, "12")}}) {
            add("receipt matching", range + j, [c] { return int(LoadNyukinKeshikomi(c).rows.size()); },
                detail ? ScreenCase{} : MatchingScreen(c));
        }
    }
    // Transfer schedule: a month.
    add("transfer schedule", "a month", [&] { return int(LoadShiharaiYotei(midY, "6", "").rows.size()); },
        TransferScreen(midY, "6"));
    // Work slips to take into a sales slip (one job) and into a payment slip (one worker).
    for (const auto& [range, from, to] : std::vector<std::tuple<QString, DateTime, DateTime>>{
             {"a month", day(y, 6, 1), day(y, 6, 30)},
             {"a year", day(y, 1, 1), day(y, 12, 31)},
             {"all five years", day(y - 5, 1, 1), day(y, 12, 31)}}) {
        add("work slips of a job", range, [=] { return int(LoadTorikomiSlips(busyJob, from, to).size()); });
        add("work slips of a worker", range, [=] { return int(LoadWorkSlipsOfWorker(busyWorker, from, to).size()); });
    }
    // Work requests: the busiest day; the history of a month, a year, five years.
    add("work requests of a day", "slips", [&] { return int(SagyoDayList(busyDay).size()); }, DayScreen(busyDay));
    add("work requests of a day", "workers", [&] {
        return int(SagyoWorkersOfDay(busyDay, SagyoWorkerFilter::None, 0, SagyoWorkerOrder::Group).size());
    });
    for (const auto& [range, from, to] : std::vector<std::tuple<QString, DateTime, DateTime>>{
             {"a month", day(y, 6, 1), day(y, 6, 30)},
             {"a year", day(lastYear, 1, 1), day(lastYear, 12, 31)},
             {"all five years", day(y - 5, 1, 1), day(y, 12, 31)}}) {
        add("work history", range, [=] { return int(SagyoHistorySearch(from, to, {}).size()); },
            HistoryScreen(from, to));
    }
    // Summaries: their grids' rows.
    const SumMonthTexts oneYear{ly, "1", ly, "12"}, threeYears{QString::number(lastYear - 2), "1", ly, "12"},
        twenty{fy, "1", ly, "12"};
    for (const auto& [range, t] : std::vector<std::pair<QString, SumMonthTexts>>{
             {"a year", oneYear}, {"three years", threeYears}, {"twenty years", twenty}}) {
        add("invoice ranking", range, [t] { return int(SumRankLoad(SumRankKind::Seikyu, t).rows.size()); },
            RankingScreen(t));
        add("payment ranking", range, [t] { return int(SumRankLoad(SumRankKind::Shiharai, t).rows.size()); });
        add("sales by customer", range, [t] { return int(SumCustLoad(t).rows.size()); }, CustomerSumScreen(t));
    }
    add("invoice trend", "36 months", [threeYears] { return int(SumTrendLoad(threeYears).rows.size()); });
    const QString bFrom = QString::number(lastYear - 1) + "/04/01", bTo = ly + "/03/31",
                  b3From = QString::number(lastYear - 3) + "/04/01";
    for (const auto& [range, from, to] : std::vector<std::tuple<QString, QString, QString>>{
             {"a year", ly + "/01/01", ly + "/12/31"},
             {"three years", QString::number(lastYear - 2) + "/01/01", ly + "/12/31"},
             {"a business year", bFrom, bTo},
             {"three business years", b3From, bTo},
             {"twenty years", fy + "/01/01", ly + "/12/31"}}) {
        add("sales by goods", range, [from = from, to = to] {
            return int(SumGoodsLoad(SumGoodsKind::Sales, from, to, false, {}).rows.size());
        }, GoodsSumScreen(from, to));
        add("sales by goods, groups", range, [from = from, to = to] {
            return int(SumGoodsLoad(SumGoodsKind::Sales, from, to, true, {}).rows.size());
        });
        add("payments by goods", range, [from = from, to = to] {
            return int(SumGoodsLoad(SumGoodsKind::Payments, from, to, false, {}).rows.size());
        });
    }

    std::unique_ptr<Isql> client;
    if (isql) {
        client = std::make_unique<Isql>(root.root() + kDbDir + "/QXR.FDB");
        if (!client->ok()) {
            std::fprintf(stderr, "isql-fb does not run here: no engine reference\n");
            client.reset();
        }
    }
    std::printf("%-24s %-26s %7s %8s %8s %8s %8s %8s %8s  %s\n", "list", "range", "rows", "isql", "row 1",
                "layer", "load", "first", "full", "full/isql");
    for (Case& c : cases) {
        if (!only.isEmpty() && !c.list.contains(only) && !c.range.contains(only)) continue;
        if (!rangeOnly.isEmpty() && !c.range.contains(rangeOnly)) continue;
        // Warm: the statements are caught on this run.
        std::vector<Caught> caught;
        catching = &caught;
        db::Query::setOpenObserver(&Catch);
        int rows = c.load();
        db::Query::setOpenObserver(nullptr);
        catching = nullptr;
        if (showSql)
            for (const Caught& st : caught) std::printf("  -- %s\n", WithLiterals(st).c_str());
        double engine = -1;
        if (client) {
            std::vector<std::string> texts;
            for (const Caught& s : caught) texts.push_back(WithLiterals(s));
            engine = client->Run(texts, runs);
        }
        int layerRows = 0;
        std::vector<double> firstRows;
        const double layer = bench::MedianMs(runs, [&] {
            double f = -1;
            const int n = RunThroughLayer(caught, &f);
            firstRows.push_back(f);
            return n;
        }, layerRows);
        const double firstRow = bench::Median(firstRows);
        const bench::WallCpu loadT = bench::MedianWallCpu(runs, c.load, rows);
        const double load = loadT.wall;
        ScreenTimes st;
        if (screens && c.screen.run)
            st = TimeScreen(c.screen, runs, shots, QString(c.list + "-" + c.range).replace(' ', '_').remove(','));
        auto cell = [](double v) { return v < 0 ? QString("-") : QString::number(v, 'f', 1); };
        const double whole = st.full >= 0 ? st.full : load;
        std::printf("%-24s %-26s %7d %8s %8.1f %8.1f %8.1f %8s %8s  %s%s\n", c.list.toLocal8Bit().constData(),
                    c.range.toLocal8Bit().constData(), rows, cell(engine).toLatin1().constData(), firstRow, layer,
                    load, cell(st.first).toLatin1().constData(), cell(st.full).toLatin1().constData(),
                    engine > 0 ? QString::number(whole / engine, 'f', 2).toLatin1().constData() : "-",
                    st.full >= 0 && st.rows != rows ? QStringLiteral("  (screen rows %1)").arg(st.rows).toLatin1().constData() : "");
        std::fflush(stdout);
    }
    return 0;
}
