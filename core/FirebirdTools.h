// Firebird's own command-line tools (gbak for consistent copies, gfix for
// shutting a database down and bringing it online) run on our databases.
// The login reaches a tool through its environment (ISC_USER and
// ISC_PASSWORD), never through its command line, and no output of a tool
// carries it.
#pragma once

#include <QString>
#include <QStringList>

namespace dovra {

// Runs `tool` ("gbak", "gfix") with `args` and the database login
// DBUserName / DBPassword. On the main thread of a running application the
// event loop keeps turning while the tool runs (windows repaint). False with
// the tool's own message in `error` when it cannot start or reports failure.
// The tool gets no input and no terminal: one that would ask something
// (gbak on a full disk asks for another file) fails at once.
bool RunFirebirdTool(const QString& tool, const QStringList& args, QString& error);

// The name a tool is given for the database a connection string leads to:
// the bare file path when the connection opens in-process, else "host:path".
QString ToolTargetOf(const QString& connectString);
// The database file path of a connection string (the part after "host:").
QString DatabaseFileOf(const QString& connectString);
// `file` reached the same way as `connectString` reaches its database.
QString ToolTargetLike(const QString& connectString, const QString& file);

// A consistent copy of the database behind `connectString` made through
// gbak (its backup streamed straight into a new database file `target`,
// which must not exist; no work file is written). False with a message in
// `error`; a `target` begun is then left for the caller to remove.
bool DatabaseOnlineCopy(const QString& connectString, const QString& target, QString& error);

}  // namespace dovra
