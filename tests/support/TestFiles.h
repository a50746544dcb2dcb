// Whole-file writes and reads for tests.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace dovra::test {

// Writes `data` to `path` (replacing it), creating the folders above it;
// fails the test when the file cannot be opened.
void WriteFile(const QString& path, const QByteArray& data);
// The file's bytes; empty when it cannot be read.
QByteArray ReadFile(const QString& path);

// The checkout the tests were built from (absolute, no trailing slash), and
// the programs of the same build.
QString SourceDir();
QString MainExe();
QString AdminExe();

// What `program` with `args` writes to its standard output, once it ended;
// empty when it did not start or end within 20 s.
QString RunTool(const QString& program, const QStringList& args);

}  // namespace dovra::test
