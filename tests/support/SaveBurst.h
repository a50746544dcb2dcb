// Several machines saving at once, for the tests and the benchmarks: one
// machine's burst of saves (new invoices, each with a sales slip, saved one
// after the other without pause, the way the invoice form and the sales-slip
// form save them), and copies of a program started side by side, each
// standing for one machine on the same database.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <vector>

namespace dovra::test {

struct SaveBurstResult {
    int stored = 0;          // invoices stored with their slip
    int busy = 0;            // refused with the numbering message (nothing stored)
    int failed = 0;          // any other refusal or error
    std::vector<double> ms;  // each stored save (invoice and slip), in milliseconds
    QString firstProblem;    // the first refusal's message or error
};

// Saves `count` new invoices of month `ym` ("YYYYMM") for customer `cmId`,
// each with a new sales slip of `slipLines` lines dated in that month, on
// the data module's connection (UBRAData).
SaveBurstResult SaveInvoicesWithSlips(int count, const QString& ym, int slipLines, int cmId = 1);

// The work of one copy started by RunSideBySide: connects to the database
// of the data folder the settings name (DOVRA_DATA_ROOT), saves the burst of
// SaveInvoicesWithSlips with yen roundings of 1, leaves the database (a
// process that ends attached keeps its locks registered until its parent has
// collected it), prints SaveBurstLine on standard output and the first
// problem on standard error. False when it could not connect or the burst
// threw (the error on standard error; `r` as far as it came).
bool RunSaveBurstChild(int count, const QString& ym, int slipLines, SaveBurstResult& r);

// The result as one line of text ("stored 50 busy 0 failed 0 ms 12.1 13.4 …")
// and back (false when `line` is not such a line).
QString SaveBurstLine(const SaveBurstResult& r);
bool ParseSaveBurstLine(const QString& line, SaveBurstResult& r);

// Starts `copies` copies of `program` with `args` and `env` at once and waits
// for all of them (at most `timeoutMs`). Each copy gets its number (0, 1, …)
// in DOVRA_CHILD_INDEX. Returns each copy's exit code (-1: did not finish or
// crashed) and its standard output and error.
struct ChildRun {
    int exitCode = -1;
    QString out, err;
};
std::vector<ChildRun> RunSideBySide(const QString& program, const QStringList& args,
                                    const QProcessEnvironment& env, int copies, int timeoutMs);

}  // namespace dovra::test
