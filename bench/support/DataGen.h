// The benchmark data generator: fills a database like a busy construction
// office's twenty years, deterministically (the same scale and seed give the
// same rows). Each table is written with one prepared insert in one
// transaction.
//
// Library use from a benchmark program:
//
//   bench::BenchDataRoot root;                        // temporary data root, connected
//   bench::DataGenCounts n = root.Generate(bench::DataGenScale::Office());
//   ... time the screens and routines against UBRAData ...
//
// Command line: bench_datagen DIR [--scale F] [--seed N] makes a data root
// in DIR that the program opens with DOVRA_DATA_ROOT=DIR.
//
// What one scale of 1.0 holds (grown by later work as more tables get screens):
//   10,000 customers, 20,000 goods in 50 goods groups, 1,000 workers in 20
//   worker groups, 100,000 customer prices and 100,000 worker prices; 2,000
//   construction jobs (each with its documents row, four in five with an
//   estimate) and 20,000 job prices. Jobs need the upgraded schema: the
//   generator brings the database up first when it writes jobs.
// IDs run 1..count in every ledger (group row 0 is the delivered one); every
// goods ID has a standard price row, so lookups may pick any ID in range.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace dovra {
class TUBRAData;
namespace db {
class Database;
}
}  // namespace dovra

namespace dovra::bench {

struct DataGenScale {
    int customers = 10000;
    int goods = 20000;
    int goodsGroups = 50;     // at most 50 (one per kind of work)
    int workers = 1000;
    int workerGroups = 20;    // at most 20
    int custPrices = 100000;  // MASTER_CUST_TANKA rows
    int workerPrices = 100000;  // MASTER_SUPPLIER_TANKA rows
    int workSlips = 30000;    // SAGYO rows, each with its workers and items
    int slipJobs = 2000;      // jobs made for the slips when MASTER_KOUJI holds none
    int jobs = 2000;            // MASTER_KOUJI with MASTER_KOUJI_DOCUMENT and MASTER_KOUJI_MITUMORI
    int jobPrices = 20000;      // MASTER_KOUJI_TANKA rows
    uint64_t seed = 20260101;

    // The full office times `factor` (groups stay whole while there are
    // enough rows for them).
    static DataGenScale Office(double factor = 1.0);
};

struct DataGenCounts {
    int customers = 0, goods = 0, goodsGroups = 0, workers = 0, workerGroups = 0, custPrices = 0,
        workerPrices = 0;
    int slipJobs = 0, workSlips = 0, workSlipWorkers = 0, workSlipItems = 0;
    int jobs = 0, jobDocuments = 0, jobEstimates = 0, jobPrices = 0;
    double seconds = 0;
};

// Fills an empty ledger database (the delivered rows only) over `database`,
// the ledgers first, then the work slips (GenerateWorkSlips).
// Throws db::DbError when a write fails (nothing of that call is committed).
DataGenCounts GenerateOfficeData(db::Database& database, const DataGenScale& scale);

// Jobs for the work slips when the job ledger holds none but the delivered
// row 0: `scale.slipJobs` minimal rows (ID, customer, name, reading), IDs
// 1..n. Returns the rows written (0 when jobs were there already).
int GenerateSlipJobs(db::Database& database, const DataGenScale& scale);

// Work slips over the five years up to 2026-12-31 (no Sundays), each for a
// job of MASTER_KOUJI with that job's customer, with one to four distinct
// workers and up to three goods items of the ledgers already written; about
// one slip in six was taken into sales and one worker row in eight into
// payments. IDs 1..n, codes the ID with nine digits. Fills `n`'s slip counts.
void GenerateWorkSlips(db::Database& database, const DataGenScale& scale, DataGenCounts& n);

// Invoices to print: the company row (when missing), invoices 1..count of
// `lines` sales lines each (every fifth line without a job, the others in
// jobs 1..3 that it creates), tax 10 %, both bank lines. Needs URI_SORT_KM.
void GeneratePrintInvoices(db::Database& database, int count, int lines);

// A data root (folders, settings, a database made from the base schema) that
// is the program's data module while the object lives: DataRootPath,
// DBConnectString and UBRAData point at it. An empty `dir` makes a temporary
// folder that is removed again.
// ---- billing and payments ------------------------------------------------------
//
// Invoices with their sales slips and payment notices with their lines,
// spread evenly over a number of years up to this month, for the summaries
// and the invoice screens. Invoices and sales lines are written through the
// record definitions of the invoice and sales-slip tables (every column set
// as the entry forms set it): codes numbered within their month, slip codes
// of 9 digits, line amounts and the tax rounded as the company's codes say.
// Deterministic; needs the data module connected (UBRAData).

struct BenchDataSize {
    int years = 20;
    int customers = 500;
    int jobs = 2000;
    int goodsGroups = 20;
    int goods = 1000;
    int suppliers = 50;
    int invoices = 50000;
    int linesPerInvoice = 20;  // 1,000,000 sales lines with the defaults
    int linesPerSlip = 5;
    int notices = 10000;
    int linesPerNotice = 10;
    // Ledgers are written too unless false (a database that has them
    // already): then the invoices take the jobs of the ledger with their own
    // customers (`customers` and `jobs` only spread the choice), the lines
    // the goods codes of the ledger and the notices its workers.
    bool ledgers = true;
};

struct BenchDataFacts {
    int firstYear = 0, lastYear = 0;  // calendar years covered (the last up to this month)
    long long salesLines = 0, paymentLines = 0;
    double seconds = 0;  // time taken to insert
};

// Inserts the rows on the main connection, one transaction per table.
// Billing (payment) months run from `years` years before this month to this
// month; line dates fall in their invoice's month. Goods codes: 1 in 100
// lines carries a code not in the goods ledger, 1 in 50 the no-goods code
// "99999". Jobs alternate between the four private/public and own/other
// order categories. One invoice in three has no job (pattern 1); the others
// are addressed to a job of their customer (pattern 2).
BenchDataFacts GenerateBenchData(const BenchDataSize& size = {});

class BenchDataRoot {
public:
    explicit BenchDataRoot(const QString& dir = {});
    ~BenchDataRoot();
    BenchDataRoot(const BenchDataRoot&) = delete;
    BenchDataRoot& operator=(const BenchDataRoot&) = delete;

    DataGenCounts Generate(const DataGenScale& scale);
    QString root() const;  // with a trailing '/'
    db::Database& database();  // the data module's main connection
    // Closes the main connection (the database file may be replaced then)
    // and opens it again.
    void Disconnect();
    void Reconnect();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// ---- the whole office -----------------------------------------------------------
//
// One database with every table at its twenty-year size: the ledgers, jobs
// and work slips of GenerateOfficeData (scale 1.0: 10,000 customers, 20,000
// goods, 1,000 workers, 2,000 jobs, 30,000 work slips), then
// - invoices over `years` years up to this month (50,000 with 1,000,000 sales
//   lines by default, 1 to 39 lines an invoice in slips of 1 to 8 lines):
//   first one per job and billing month whose work slips were taken into
//   sales (their planned items become a sales slip with URI_SGYID), the others
//   two in three for a job at work in that month (pattern 2, the job's
//   customer), the rest for a customer alone (pattern 1); lines of goods of
//   the ledger at about its price (2 % without goods "99999", 1 % a code no
//   longer in the ledger); billing months by the customer's closing day, the
//   tax rate of the day (5 / 8 / 10 %), the addressee from the customer;
//   every month before this one closed and printed; expected receipts from
//   the customer's terms, 97 % of those due received (a few late or short);
//   15 % with a memo;
// - payment notices (20,000 with 300,000 lines by default), one per worker
//   and payment month: first the workers whose work-slip rows were taken into
//   payments (a line with MEI_SGYID each), the others drawn at random; link
//   rows per work date and job; months before this one closed;
// - the company row; the sales totals and index statistics.
// Deterministic for the sizes, the seed and the month it runs in (days of
// this month stop at the 15th).

struct FullOfficeSize {
    int years = 20;
    int invoices = 50000;
    int linesPerInvoice = 20;
    int notices = 20000;
    int linesPerNotice = 15;
};

struct FullOfficeFacts {
    DataGenCounts office;
    int firstYear = 0, lastYear = 0;
    int invoices = 0, closedInvoices = 0, receipts = 0, notices = 0, closedNotices = 0;
    long long salesLines = 0, salesSlips = 0, paymentLines = 0, paymentLinks = 0;
    std::vector<std::pair<const char*, double>> stepSeconds;  // seconds since the start at the end of each step
    double seconds = 0;
};

// Fills an empty database (the delivered rows only) on the data module's
// main connection; upgrades the schema first.
FullOfficeFacts GenerateFullOffice(db::Database& database, const DataGenScale& scale = DataGenScale::Office(),
                                   const FullOfficeSize& size = {});

// The cache folder: $DOVRA_BENCH_CACHE, else $XDG_CACHE_HOME/dovra-bench, else
// ~/.cache/dovra-bench; and the file name of one office in it (changes with
// this generator's version, the schema, the program version, the sizes,
// the seed and the month).
QString FullOfficeCacheDir();
QString FullOfficeCacheName(const DataGenScale& scale, const FullOfficeSize& size);

struct FullOfficeOpen {
    bool fromCache = false;
    QString cacheFile;
    FullOfficeFacts facts;  // when generated
    double seconds = 0;
};

// Puts the full office into `root` (a fresh data root): a copy of the cached
// file when there is one (and `useCache`), else generated and then stored in
// the cache.
FullOfficeOpen OpenFullOffice(BenchDataRoot& root, const DataGenScale& scale = DataGenScale::Office(),
                              const FullOfficeSize& size = {}, bool useCache = true);

}  // namespace dovra::bench
