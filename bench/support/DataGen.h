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
    int jobs = 0, jobDocuments = 0, jobEstimates = 0, jobPrices = 0;
    double seconds = 0;
};

// Fills an empty ledger database (the delivered rows only) over `database`.
// Throws db::DbError when a write fails (nothing of that call is committed).
DataGenCounts GenerateOfficeData(db::Database& database, const DataGenScale& scale);

// A data root (folders, settings, a database made from the base schema) that
// is the program's data module while the object lives: DataRootPath,
// DBConnectString and UBRAData point at it. An empty `dir` makes a temporary
// folder that is removed again.
class BenchDataRoot {
public:
    explicit BenchDataRoot(const QString& dir = {});
    ~BenchDataRoot();
    BenchDataRoot(const BenchDataRoot&) = delete;
    BenchDataRoot& operator=(const BenchDataRoot&) = delete;

    DataGenCounts Generate(const DataGenScale& scale);
    QString root() const;  // with a trailing '/'

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace dovra::bench
