// CSV export of lists, and the year lists of the period filters.
#pragma once

#include "platform/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace dovra {

// Raised when the file cannot be created or written; what() is the message
// to show (file name, then the two lines asking to close the file).
class CsvWriteError : public std::runtime_error {
public:
    explicit CsvWriteError(const QString& msg) : std::runtime_error(msg.toStdString()), message(msg) {}
    QString message;
};

// The text of one cell (column, row); row 0 is the title row.
using CsvCellFn = std::function<QString(int col, int row)>;

struct CsvResult {
    // Characters the Windows Japanese code page cannot hold, written as '?'.
    int replacedChars = 0;
};

// Writes rows 0 .. rowCount-1, the columns `cols` in that order, every field
// quoted (a quote inside a cell is doubled), CR LF line ends, in CP932 as
// Windows writes it (〜 U+301C as ～, − U+2212 as －, ¥ U+00A5 as 0x5C ...).
// Header and footer lines are written when not empty. Throws CsvWriteError.
CsvResult CSV_Write(const CsvCellFn& cell, int rowCount, const QList<int>& cols, QChar sep,
                    const QString& fileName, const QString& header = {}, const QString& footer = {});

// Tells the user that an export wrote its file: when characters were written
// as '?', a message box saying so, then the self-closing "作成しました。".
// Every CSV export calls this after a successful write.
void ShowCsvWritten(const CsvResult& result);

// A name taken from the data (customer, job, worker) made fit to be part of
// a default file name: the path separators '/' and '\\' and every control
// character (tab, line feed ...) become '_', so the name can neither lead into
// another folder nor be cut or garbled by the save dialog.
QString CsvFileNamePart(const QString& name);

// One CSV line of the fields (no line end).
QString CsvLine(const QStringList& fields, QChar sep);

// Years from `today`'s year down to the year of `insertYmd`, newest first,
// as four-digit text; empty when insertYmd is empty or later than today.
QStringList YearListGet(DateTime insertYmd, DateTime today);

}  // namespace dovra
