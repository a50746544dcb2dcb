// CSV import of ledger rows: a file of comma-separated lines (no header, the
// Windows code page CP932, fields by position, double quotes removed and not
// interpreted) parsed into rows, checked row by row, and inserted as new rows
// in one transaction of a session of its own: all rows or none.
//
// A ledger is described once by a CsvImportKind (its columns, the parser,
// the row check and the insert); customers and goods are two such kinds.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <vector>

namespace dovra {

namespace db {
class Query;
}

struct CsvImportColumn {
    QString title;  // grid title
    int width;      // grid column width
    int maxLen;     // longest text the ledger takes
    // A text the ledger keeps in `lines` columns of `lineLen` characters
    // each (the customer's address: two of 22), cut by SplitByWidth; 0 for
    // a text kept in one column.
    int lineLen = 0;
    int lines = 0;
};

struct CsvImportKind {
    QString tableName;   // "Master_Cust", "Master_Goods"
    QString label;       // "（　顧 客　）"
    QStringList format;  // the lines the start dialog shows
    std::vector<CsvImportColumn> columns;
    int rightColumn = -1;  // the column drawn right-aligned as a number
    // One file line (CR, LF and tabs already removed) into the cells.
    std::function<QStringList(const QString& line)> parse;
    // The message that refuses the row (empty when it passes). `replace`
    // empties or zeroes a value that the ledger cannot take instead.
    std::function<QString(QStringList& row, int lineNo, bool replace)> check;
    // The insert statement and the values of one row under its new ID.
    QString insertSql;
    std::function<void(db::Query& q, int id, const QStringList& row)> bind;
};

const CsvImportKind& CustImportKind();
const CsvImportKind& GoodsImportKind();
// The kind of a table name ("Master_Cust" / "Master_Goods"); nullptr for others.
const CsvImportKind* CsvImportKindOf(const QString& tableName);

// Reads and parses the file: one row per line (an empty file gives one
// empty row). Text is CP932 unless it starts with a UTF-8 byte-order mark;
// bytes that do not decode become U+FFFD, which the row check refuses, as
// it refuses control characters (NUL, ESC, DEL, C1).
// False when the file cannot be opened.
bool CsvImportReadFile(const QString& path, const CsvImportKind& kind, QList<QStringList>& rows);

// Checks the rows in order and stops at the first that fails: its index
// (0-based) with the message, or -1 when every row passes.
int CsvImportCheckRows(const CsvImportKind& kind, QList<QStringList>& rows, bool replace, QString& message);

// The closing day as the customer ledger stores it: "1" to "28", or "99"
// for the month end ("末", 29, 30, 31); empty when the text is no closing day.
QString ImportShimebiCode(const QString& cell);

enum class CsvImportResult { OK, Cancelled, Failed };

// Inserts every row under the IDs firstId, firstId + 1, ... in one
// transaction (concurrency, nowait) of its own session on `connectString`,
// and commits only when every row went in. `cancelled` is asked before
// each row; `progress` hears the number of rows inserted so far.
CsvImportResult CsvImportRun(const QString& connectString, const CsvImportKind& kind,
                             const QList<QStringList>& rows, int firstId, const std::function<bool()>& cancelled,
                             const std::function<void(int)>& progress, QString* error = nullptr);

// The import on a worker thread; it reports through queued signals.
class TCSVImportThread : public QThread {
    Q_OBJECT
public:
    TCSVImportThread(const CsvImportKind& kind, const QStringList& sysInfo, const QList<QStringList>& rows,
                     int firstId, QObject* parent = nullptr);
    void RequestCancel() { cancelMark_ = true; }
    bool CanRet() const { return canRet_; }
    bool FinishOK() const { return result_ == CsvImportResult::OK; }
    CsvImportResult Result() const { return result_; }
    int RowCount() const { return static_cast<int>(wRows.size()); }

signals:
    void progressMax(int max);
    void progressPos(int pos);

protected:
    void run() override;

private:
    const CsvImportKind& kind_;
    QString wSystemPath, wDBPath;
    QList<QStringList> wRows;
    int wNewID;
    std::atomic<bool> cancelMark_{false};
    bool canRet_ = false;
    CsvImportResult result_ = CsvImportResult::Failed;
};

// The two imports by their ledgers.
class TCSVImportCustThread : public TCSVImportThread {
    Q_OBJECT
public:
    TCSVImportCustThread(const QStringList& sysInfo, const QList<QStringList>& rows, int firstId, QObject* parent = nullptr)
        : TCSVImportThread(CustImportKind(), sysInfo, rows, firstId, parent) {}
};
class TCSVImportGoodsThread : public TCSVImportThread {
    Q_OBJECT
public:
    TCSVImportGoodsThread(const QStringList& sysInfo, const QList<QStringList>& rows, int firstId, QObject* parent = nullptr)
        : TCSVImportThread(GoodsImportKind(), sysInfo, rows, firstId, parent) {}
};

// Set when an import ended successfully; the start dialog reads it.
extern bool ImportOKSW;

}  // namespace dovra
