// The program's self-update at start: ask the maker's FTP server for a newer
// program, and when the user takes it, download the zipped program and its
// detached Ed25519 signature, check the signature against the installation's
// public key, unpack the one expected file into the update folder and hand
// over to the update script that the installation supplies; the program then
// ends.
//
// Nothing from the download is ever run by this code: the script (installed
// beside the program, not downloaded) replaces the program file after this
// process has ended and starts it again. An archive whose signature is
// missing or does not verify is deleted before anything of it is unpacked.
#pragma once

#include "core/TVTFTPClass.h"
#include "core/X_Internet.h"
#include "platform/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace dovra {

// Quit mark: the program ends for an update (no exit question, no backup,
// no removal of locks).
extern bool UpdateExitSW;

// Server folder of the update files.
inline const QString kUpdateServerDir = QStringLiteral("/home/velmo/update/dovramain");
// Update folder below the program's folder, and its parts.
inline const QString kLocalUpdateDir = QStringLiteral("QXR_EX_LOCAL_UPDATE");
inline const QString kUpdateDownloadDir = QStringLiteral("Download");
inline const QString kUpdateRestoreDir = QStringLiteral("Restore");
// The update script the installation puts into the update folder.
inline const QString kUpdateScript = QStringLiteral("upd_self.sh");

inline const QString kUpdateQuestion =
    QStringLiteral("[Dovra]の最新版が検出されました。最新版に更新しますか？\r\n\r\n更新後自動で再起動します。");
inline const QString kUpdateFailed = QStringLiteral("[Dovra]の更新ができませんでした。");
inline const QString kUpdateSignatureRefused =
    QStringLiteral("更新ファイルの署名を確認できないため、更新を中止しました。");

// The public key that update archives are checked against: "UBRA_Path.ini",
// section "UBRA_UPDATE", key "publickey" (Base64, see platform/Signature.h).
inline const QString kUpdateSection = QStringLiteral("UBRA_UPDATE");
inline const QString kUpdatePublicKeyKey = QStringLiteral("publickey");
// The signature's name on the server: the archive's name + ".sig".
QString UpdateSignatureName(const QString& programFile);
// The largest archive that is read for its signature check.
inline constexpr qint64 kMaxUpdateArchiveSize = 512LL * 1024 * 1024;

// Whether the archive file's bytes carry a valid signature (the signature
// file's content) by the key given as text. False for a missing or
// unreadable file, a malformed signature or key, or a signature that does
// not verify.
bool UpdateSignatureValid(const QString& archive, const QByteArray& signatureFile, const QString& publicKeyText);

// What a version file says about the server's program.
enum class UpdateVerdict {
    Newer,      // the server's program is newer than the running one
    NotNewer,   // same time or older
    BadFile,    // the first line is not a date-time: no update
};
// Pure decision: `versionFile` is the downloaded version file's content, its
// first line the server program's time "yyyy/mm/dd hh:nn:ss"; `programTime`
// the running program file's last-write time. `serverTime` receives the
// parsed time (0 for a bad file).
UpdateVerdict UpdateDecide(const QByteArray& versionFile, DateTime programTime, DateTime* serverTime = nullptr);

// Names derived from the program file ("DovraMain.exe" or "DovraMain"):
// "dovramain.cgi", "dovramain.zip".
QString UpdateVersionFileName(const QString& programFile);
QString UpdateArchiveName(const QString& programFile);

// Small file helpers.
bool ForceFolder(const QString& dir);
void DeleteFileIfExists(const QString& file);
// Last-write time in local time; 0 when missing or unreadable.
DateTime FileWriteTimeGet(const QString& file);
bool FileWriteTimeSet(const QString& file, DateTime t);

// Unpacks from `zip` only the entry named exactly `entryName` into
// `dstFile`. Fails (and leaves no `dstFile`) when the archive cannot be read,
// holds any other entry, holds the name twice, lacks it, or its data fail
// the CRC check. The archive itself is left alone.
bool UnzipSingleFile(const QString& zip, const QString& entryName, const QString& dstFile);

// Starts the update script: program "/bin/sh", arguments {script, pid of
// this process, program file, new program file}. Replaceable for tests.
using UpdateLauncherFn = std::function<bool(const QString& program, const QStringList& args)>;
void SetUpdateLauncher(UpdateLauncherFn fn);  // empty restores the default

// The update check with the state the main window keeps for it.
class TProgramUpdate {
public:
    // programFile: the running program (MyAPP_Name); appPath: its folder
    // with a trailing '/' (AppPath).
    TProgramUpdate(QString programFile, QString appPath);
    ~TProgramUpdate();

    bool UpdateFTPConnect();
    // Opens the session again with the settings of the last UpdateFTPConnect
    // (the settings file is not read again): the server drops a session
    // left idle (the question may stay open for minutes). False when that
    // fails, or when there was no connect before.
    bool UpdateFTPReconnect();
    void UpdateFTPDisConnect();
    bool UpdateCheck();
    bool UpdateFileGet(const QString& src, const QString& dst);
    bool UpdateDateCompare(const QString& file);
    // Download, signature check, unpacking, hand-over to the update script.
    // After a false answer SignatureRefused tells whether the signature was
    // the reason (nothing was unpacked then; archive and signature deleted).
    bool UpdateExecute();
    bool UpdateSignatureCheck(const QString& archive);
    bool UpdateExtract(const QString& zip, const QString& dir);
    // Deletes a leftover "<program>.old" when the program exists beside it.
    void RemoveOldProgram();

    QString DownloadDir() const;
    QString RestoreDir() const;
    QString ScriptFile() const;

    TVTFTPInfo* wFTP = nullptr;
    bool FTPSW = false;
    FtpAccount FTPAccount;  // the settings of the last UpdateFTPConnect
    bool SignatureRefused = false;
    DateTime APPUpdDate;
    QString MyAPP_Name;
    QString AppPath;
};

// The update step of the start-up chain, for the main window's one-shot
// timer (main thread, before the database is connected). Uses MyAPP_Name and
// AppPath. Returns true when the program must now close for an update
// (UpdateExitSW is then set; the main window closes without the exit
// question). Returns false when start-up goes on: no newer program, the user
// declined, or the server could not be reached; the main window then hides
// its maintenance notice and starts the connection step. A data folder whose
// settings lack the FTP account is told so (the file and the keys; not when
// the database login is missing as well, which the connection step reports)
// and start-up goes on without the check.
bool UpdateCheckAndRun();

}  // namespace dovra
