// The generated data of the benchmarks: a company's ledgers with invoices,
// sales lines, payment notices and payment lines spread evenly over a number
// of years up to the current month. Deterministic: the same sizes give the
// same rows. Needs the data module connected (UBRAData).
#pragma once

namespace dovra::bench {

struct BenchDataSize {
    int years = 20;
    int customers = 500;
    int jobs = 2000;
    int goodsGroups = 20;
    int goods = 1000;
    int suppliers = 50;
    int invoices = 50000;
    int linesPerInvoice = 20;  // 1,000,000 sales lines with the defaults
    int notices = 10000;
    int linesPerNotice = 10;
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
// order categories.
BenchDataFacts GenerateBenchData(const BenchDataSize& size = {});

}  // namespace dovra::bench
