// The postal-code update worker: downloads the server's lists and one zipped
// CSV file per chosen name, unpacks them and reloads the table ZIP in one
// transaction of its own database session.
#pragma once

#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace dovra {

class TVTDBInfo;

// The few FTP operations the update needs (one session per thread).
class ZipFtpSession {
public:
    virtual ~ZipFtpSession() = default;
    virtual bool VT_Connect(const QString& host, const QString& user, const QString& pass) = 0;
    virtual bool VT_ChangeDir(const QString& dir) = 0;
    // Downloads the file `src` of the current server folder into `dst`.
    virtual bool VT_Get(const QString& src, const QString& dst) = 0;
    virtual void VT_DisConnect() = 0;
};

// The program's FTP session (binary, passive; "host" or "host:port").
std::unique_ptr<ZipFtpSession> NewZipFtpSession();

// The 49 names of the dialog's check list, in list order: "全国一括", the 47
// prefectures in code order, "大口事業所個別番号".
const QStringList& ZipKenNames();
// The prefecture of code 1-47 ("北海道" ... "沖縄県"); empty otherwise.
QString ZipPrefectureName(int kenId);

// A file name from the server's list that may be fetched: a plain name
// (letters, digits, '_', '-', '.') ending in ".zip", no folder part.
bool IsAcceptableZipFileName(const QString& name);

// ---- the files of one update ------------------------------------------------
// One row of a postal-code CSV file.
struct ZipCsvRow {
    int kenId = 0;
    QString kenmei, code, address, officeName;
};
enum class ZipRowKind { Row, Skip, Bad };  // Skip: an abolished office number
// The fields of one line of the postal data: split at commas; a field in
// double quotes runs to its closing quote and may hold commas ("" stands for
// one quote). False for a line that cannot be read that way: a quote left
// open, text after a closing quote, a quote inside an unquoted field.
bool SplitPostalCsvLine(const QString& line, QStringList& fields);
// A line of an area file (office = false) or of the office file; Bad also
// for a line SplitPostalCsvLine cannot read.
ZipRowKind ParseZipCsvRow(const QString& line, bool office, ZipCsvRow& row);
// The lines of a downloaded CSV file; false with the reason for a file that
// holds no row, a NUL byte or bytes that are not CP932 (or BOM-marked) text.
bool LoadZipCsv(const QString& path, QStringList& lines, QString& why);
// Writes the entry `entryName` (any case, no folder part) of the archive to
// `outPath`; false when it is missing, damaged or the archive is unreadable.
bool ExtractZipEntry(const QString& zipPath, const QString& entryName, const QString& outPath);

// ---- reads and writes of the update dialog (main connection) ----------------
// The prefecture names that have area rows, and whether office rows exist;
// both read in a transaction of their own that is rolled back.
QStringList ZipAreaPrefectures();
bool ZipHasOfficeRows();
// The text of the "取込済み都道府県" message.
QString ZipLoadedPrefecturesText();
// Stores today as the date of the last update, refreshes the main connection
// and re-reads the company record; false (rolled back) on an error.
bool ZipUpdateDateSave();

class TUpdZipThread : public QThread {
    Q_OBJECT
public:
    // sysInfo: DataRootPath, DBConnectString, NetFTPHost, NetFTPUser,
    // NetFTPPass, NetFTPZipDir (in this order); useKenName: the checked names.
    TUpdZipThread(const QStringList& sysInfo, const QStringList& useKenName, QObject* parent = nullptr);
    ~TUpdZipThread() override;

    // The whole update on the calling thread (run() calls it).
    void Execute();

    // Asks the worker to stop at its next check (any thread).
    void RequestCancel() { cancelMark_ = true; }
    bool CanRet() const { return canRet_; }
    // True once the update was committed.
    bool FinishOK() const { return finishOK_; }
    // What went wrong, for the log of a failed run (empty after success).
    const QString& LastError() const { return lastError_; }

    // For tests: the FTP session to use instead of the program's own.
    std::function<std::unique_ptr<ZipFtpSession>()> ftpFactory;

signals:
    void statusText(const QString& text);
    void progressMax(int max);  // position back to 0
    void progressPos(int pos);
    void deletedCount(int n);
    void insertedCount(int n);
    void finishMark();

protected:
    void run() override { Execute(); }

private:
    bool Download();
    bool Store();
    bool CancelCheck();
    bool FetchList(const QString& serverName, QStringList& into);
    bool InsertCsv(TVTDBInfo& db, const QString& csvPath, bool office);
    int DeleteRows(TVTDBInfo& db, int number);
    void Fail(const QString& why);
    void RemoveLocalFiles();

    QString wSystemPath, wDBPath, wFTPHost, wFTPUserName, wFTPPass, wFTPZipDir;
    QStringList wUseKenName, wKenFileList, wKenNameList, wLCZipPathList, wLCCSVPathList;
    QString wZipDir;
    int wPBPos = 0, wPBMax = 0;
    int wDelCount = 0, wInsCount = 0;
    std::atomic<bool> cancelMark_{false};
    bool canRet_ = false;
    bool finishOK_ = false;
    QString lastError_;
    ZipFtpSession* ftpSession_ = nullptr;  // during the download
};

}  // namespace dovra
