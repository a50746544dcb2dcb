// A fresh data root with an empty database for one test: folders, the
// settings of a parent machine, the program-wide state loaded from them and
// the data module connected. `OpenSecondConnection` stands for another machine.
#pragma once

#include "core/UBRA_DataControl.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace dovra::test {

// Copies a database made once per test process from the base schema.
void MakeEmptyDatabase(const QString& path);
// Copies the empty database as the schema upgrade leaves it (every step of
// kDBUpdateSteps run on it), made once per build of the test program; false
// while there is none yet.
bool CopyUpgradedDatabase(const QString& path);

// Database files kept for this build of the test program in the tests'
// template folder, shared by its processes.
// - BuildTemplatePath: the file `prefix`-HASH.fdb, the hash of the base
//   schema, the program file's size, time and path, and `extra`.
// - KeepTemplate: keeps `path` (a database no connection holds) as `templ`,
//   made under a name of its own and renamed into place; the files of its
//   kind (the name before the hash) of other builds made more than
//   `maxAgeSecs` ago go.
// - CopyTemplate: copies `templ` to `to`, owner read/write; false while there
//   is no `templ` yet.
QString BuildTemplatePath(const QString& prefix, const QByteArray& extra = {});
void KeepTemplate(const QString& path, const QString& templ, int maxAgeSecs);
bool CopyTemplate(const QString& templ, const QString& to);

// The first column of the first row a statement reads, as text ("" when it
// reads no row), through a connection of its own to `database` (a copy, a
// backup, or the same database as another machine sees it), with the
// program's login.
QString ScalarIn(const QString& database, const QString& sql);

// The start's schema check (DBTableCheck) with its notice kept hidden:
// expects it to run the upgrade steps due and to say nothing.
void UpgradeQuietly();

class DataRootFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The set-up with the upgraded schema (later columns, the invoice keys,
    // the yearly sales table), as every started program has it.
    void SetUpUpgraded();

    QString root() const { return DataRootPath; }
    // A connection of its own to the same database (another machine).
    std::unique_ptr<db::Database> OpenSecondConnection() const;
    // Runs statements on the main connection in their own transaction.
    void Exec(const QString& sql);
    // First column of the first row as text ("" when no row).
    QString Scalar(const QString& sql);

    TempDir dir_;

private:
    // The data root with `dbReady`: its database is in place already.
    void PrepareAndConnect(bool dbReady);

    std::unique_ptr<TUBRAData> data_;
};

}  // namespace dovra::test
