#include "core/ProgramUpdate.h"

#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/X_Internet.h"
#include "platform/IniFile.h"
#include "platform/Signature.h"
#include "platform/ZipEntry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>

#include <unzip.h>

#include <mutex>

namespace dovra {

bool UpdateExitSW = false;

namespace {

std::mutex g_launcherMutex;
UpdateLauncherFn g_launcher;

bool DefaultLauncher(const QString& program, const QStringList& args) {
    return QProcess::startDetached(program, args);
}

// The program's name without a Windows ".exe".
QString ProgramBaseName(const QString& programFile) {
    QString name = QFileInfo(programFile).fileName();
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) name.chop(4);
    return name.toLower();
}

QString EntryName(const QByteArray& raw, unsigned long flag) {
    if (flag & 0x800) return QString::fromUtf8(raw);
    QStringDecoder dec("windows-31j");
    if (dec.isValid()) {
        QString s = dec(raw);
        if (!dec.hasError()) return s;
    }
    return QString::fromLatin1(raw);
}

constexpr ZPOS64_T kMaxProgramSize = 1024ULL * 1024 * 1024;

}  // namespace

// ---- pure decision ----------------------------------------------------------

UpdateVerdict UpdateDecide(const QByteArray& versionFile, DateTime programTime, DateTime* serverTime) {
    QByteArray data = versionFile;
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    int nl = data.indexOf('\n');
    QByteArray first = (nl < 0 ? data : data.left(nl)).trimmed();
    std::optional<DateTime> t = DateTime::parse(std::string_view(first.constData(), size_t(first.size())));
    DateTime server = t ? *t : DateTime();
    if (serverTime) *serverTime = server;
    if (server.isEmpty()) return UpdateVerdict::BadFile;
    return server > programTime ? UpdateVerdict::Newer : UpdateVerdict::NotNewer;
}

QString UpdateVersionFileName(const QString& programFile) { return ProgramBaseName(programFile) + ".cgi"; }
QString UpdateArchiveName(const QString& programFile) { return ProgramBaseName(programFile) + ".zip"; }
QString UpdateSignatureName(const QString& programFile) { return UpdateArchiveName(programFile) + ".sig"; }

bool UpdateSignatureValid(const QString& archive, const QByteArray& signatureFile, const QString& publicKeyText) {
    const std::optional<QByteArray> key = Ed25519PublicKeyFromText(publicKeyText);
    const std::optional<QByteArray> sig = Ed25519SignatureFromFile(signatureFile);
    if (!key || !sig) return false;
    QFile f(archive);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxUpdateArchiveSize) return false;
    const QByteArray bytes = f.readAll();
    if (bytes.size() != f.size()) return false;
    return Ed25519Verify(bytes, *sig, *key);
}

// ---- file helpers -----------------------------------------------------------

bool ForceFolder(const QString& dir) {
    if (dir.isEmpty()) return false;
    if (QFileInfo(dir).isDir()) return true;
    return QDir().mkpath(dir);
}

void DeleteFileIfExists(const QString& file) {
    if (QFileInfo::exists(file)) QFile::remove(file);
}

DateTime FileWriteTimeGet(const QString& file) {
    QFileInfo fi(file);
    if (!fi.exists()) return {};
    QDateTime t = fi.lastModified().toLocalTime();
    if (!t.isValid()) return {};
    QDate d = t.date();
    QTime tm = t.time();
    return DateTime::fromYMDHMS(d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second(), tm.msec() * 10)
        .value_or(DateTime());
}

bool FileWriteTimeSet(const QString& file, DateTime t) {
    int y, m, d, hh, mi, ss, ticks;
    t.decode(y, m, d);
    t.decodeTime(hh, mi, ss, ticks);
    QDateTime when(QDate(y, m, d), QTime(hh, mi, ss, ticks / 10), Qt::LocalTime);
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite)) return false;
    bool ok = f.setFileTime(when, QFileDevice::FileModificationTime);
    f.close();
    return ok;
}

// ---- unpacking --------------------------------------------------------------

bool UnzipSingleFile(const QString& zip, const QString& entryName, const QString& dstFile) {
    if (entryName.isEmpty() || dstFile.isEmpty()) return false;
    unzFile uf = unzOpen64(QFile::encodeName(zip).constData());
    if (!uf) return false;

    // First pass: the archive must hold exactly one entry, the expected one,
    // unencrypted and of a plausible size.
    int found = 0;
    bool bad = false;
    ZPOS64_T expectedSize = 0;
    int rc = unzGoToFirstFile(uf);
    while (rc == UNZ_OK) {
        unz_file_info64 info;
        QByteArray name;
        if (!CurrentZipEntry(uf, info, name)) {  // unreadable, or a name too long to be ours
            bad = true;
            break;
        }
        if (EntryName(name, info.flag) != entryName || (info.flag & 1) ||
            info.uncompressed_size > kMaxProgramSize) {
            bad = true;
            break;
        }
        expectedSize = info.uncompressed_size;
        ++found;
        rc = unzGoToNextFile(uf);
    }
    if (bad || rc != UNZ_END_OF_LIST_OF_FILE || found != 1 || unzGoToFirstFile(uf) != UNZ_OK) {
        unzClose(uf);
        return false;
    }

    // Second pass: write to a temporary name, keep it only when the CRC holds.
    const QString part = dstFile + ".part";
    QFile out(part);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (ok && unzOpenCurrentFile(uf) == UNZ_OK) {
        QByteArray buf(64 * 1024, Qt::Uninitialized);
        ZPOS64_T total = 0;
        for (;;) {
            int n = unzReadCurrentFile(uf, buf.data(), static_cast<unsigned>(buf.size()));
            if (n < 0) { ok = false; break; }
            if (n == 0) break;
            total += static_cast<ZPOS64_T>(n);
            if (total > expectedSize || out.write(buf.constData(), n) != n) { ok = false; break; }
        }
        if (total != expectedSize) ok = false;
        if (unzCloseCurrentFile(uf) != UNZ_OK) ok = false;  // CRC error shows here
    } else {
        ok = false;
    }
    unzClose(uf);
    if (out.isOpen() && !out.flush()) ok = false;
    out.close();
    if (ok) {
        DeleteFileIfExists(dstFile);
        ok = QFile::rename(part, dstFile);
    }
    if (!ok) {
        QFile::remove(part);
        return false;
    }
    QFile::setPermissions(dstFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                       QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                       QFileDevice::ExeOther);
    return true;
}

void SetUpdateLauncher(UpdateLauncherFn fn) {
    std::lock_guard<std::mutex> lock(g_launcherMutex);
    g_launcher = std::move(fn);
}

// ---- the check --------------------------------------------------------------

TProgramUpdate::TProgramUpdate(QString programFile, QString appPath)
    : MyAPP_Name(std::move(programFile)), AppPath(std::move(appPath)) {
    if (!AppPath.isEmpty() && !AppPath.endsWith('/')) AppPath += '/';
}

TProgramUpdate::~TProgramUpdate() { UpdateFTPDisConnect(); }

QString TProgramUpdate::DownloadDir() const { return AppPath + kLocalUpdateDir + "/" + kUpdateDownloadDir + "/"; }
QString TProgramUpdate::RestoreDir() const { return AppPath + kLocalUpdateDir + "/" + kUpdateRestoreDir + "/"; }
QString TProgramUpdate::ScriptFile() const { return AppPath + kLocalUpdateDir + "/" + kUpdateScript; }

bool TProgramUpdate::UpdateFTPConnect() {
    FTPAccount = MakerFtpAccount();
    return UpdateFTPReconnect();
}

bool TProgramUpdate::UpdateFTPReconnect() {
    UpdateFTPDisConnect();
    wFTP = new TVTFTPInfo();
    const FtpAccount& a = FTPAccount;
    if (!a.complete()) return false;
    wFTP->VT_TlsRequired = a.tlsRequired;
    if (!wFTP->VT_Connect(a.host, a.user, a.pass)) return false;
    return wFTP->VT_ChangeDir(kUpdateServerDir);
}

void TProgramUpdate::UpdateFTPDisConnect() {
    if (!wFTP) return;
    wFTP->VT_DisConnect();
    delete wFTP;
    wFTP = nullptr;
}

bool TProgramUpdate::UpdateFileGet(const QString& src, const QString& dst) {
    bool ok = false;
    if (wFTP && ForceFolder(QFileInfo(dst).absolutePath())) {
        DeleteFileIfExists(dst);
        ok = wFTP->VT_Get(src, dst) && QFileInfo::exists(dst);
    }
    if (!ok) DeleteFileIfExists(dst);
    return ok;
}

bool TProgramUpdate::UpdateCheck() {
    const QString name = UpdateVersionFileName(MyAPP_Name);
    QString localName = name;
    localName.replace(QStringLiteral(".cgi"), QStringLiteral(".txt"));
    const QString local = DownloadDir() + localName;
    if (!UpdateFileGet(name, local)) return false;
    return UpdateDateCompare(local);
}

bool TProgramUpdate::UpdateDateCompare(const QString& file) {
    QByteArray data;
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) data = f.read(4096);
    f.close();
    UpdateVerdict v = UpdateDecide(data, FileWriteTimeGet(MyAPP_Name), &APPUpdDate);
    DeleteFileIfExists(file);
    return v == UpdateVerdict::Newer;
}

bool TProgramUpdate::UpdateExtract(const QString& zip, const QString& dir) {
    QString d = dir.endsWith('/') ? dir : dir + '/';
    const QString programName = QFileInfo(MyAPP_Name).fileName();
    const QString exe = d + programName;
    bool ok = false;
    if (ForceFolder(d)) {
        DeleteFileIfExists(exe);
        if (UnzipSingleFile(zip, programName, exe) && QFileInfo::exists(exe)) {
            FileWriteTimeSet(exe, APPUpdDate);
            ok = true;
        }
    }
    DeleteFileIfExists(zip);
    if (!ok) DeleteFileIfExists(exe);
    return ok;
}

bool TProgramUpdate::UpdateSignatureCheck(const QString& archive) {
    const QString sigLocal = DownloadDir() + UpdateSignatureName(MyAPP_Name);
    QByteArray sig;
    if (UpdateFileGet(UpdateSignatureName(MyAPP_Name), sigLocal)) {
        QFile f(sigLocal);
        if (f.open(QIODevice::ReadOnly)) sig = f.read(4096);
    }
    DeleteFileIfExists(sigLocal);
    const QString key = IniFile(DataRootPath + kConfigDir + "/" + kPathIni).readString(kUpdateSection, kUpdatePublicKeyKey);
    return UpdateSignatureValid(archive, sig, key);
}

bool TProgramUpdate::UpdateExecute() {
    SignatureRefused = false;
    const QString local = DownloadDir() + UpdateArchiveName(MyAPP_Name);
    if (!UpdateFileGet(UpdateArchiveName(MyAPP_Name), local)) return false;
    // Nothing of the archive is unpacked before its signature holds.
    if (!UpdateSignatureCheck(local)) {
        DeleteFileIfExists(local);
        SignatureRefused = true;
        return false;
    }
    if (!UpdateExtract(local, RestoreDir())) return false;
    const QString script = ScriptFile();
    if (!QFileInfo(script).isFile()) return false;
    const QString newProgram = RestoreDir() + QFileInfo(MyAPP_Name).fileName();
    const QStringList args{script, QString::number(QCoreApplication::applicationPid()),
                           QFileInfo(MyAPP_Name).absoluteFilePath(), newProgram};
    UpdateLauncherFn launch;
    {
        std::lock_guard<std::mutex> lock(g_launcherMutex);
        launch = g_launcher;
    }
    if (!launch) launch = DefaultLauncher;
    return launch(QStringLiteral("/bin/sh"), args);
}

void TProgramUpdate::RemoveOldProgram() {
    const QString program = AppPath + QFileInfo(MyAPP_Name).fileName();
    const QString old = program + ".old";
    if (QFileInfo::exists(program) && QFileInfo::exists(old)) QFile::remove(old);
}

bool UpdateCheckAndRun() {
    TProgramUpdate upd(MyAPP_Name, AppPath);
    if (const QString problem = FtpAccountProblem(MakerFtpAccount()); !problem.isEmpty()) {
        // A folder that lacks the database login too hears of the file once,
        // from the connection step that ends the start.
        if (DatabaseLoginProblem().isEmpty()) ShowMsgBox(problem);
        upd.RemoveOldProgram();
        return false;
    }
    // Without a key no update could ever be installed: none is offered (it
    // was offered, downloaded and refused at every start).
    const QString key = IniFile(DataRootPath + kConfigDir + "/" + kPathIni).readString(kUpdateSection, kUpdatePublicKeyKey);
    if (!Ed25519PublicKeyFromText(key)) {
        upd.RemoveOldProgram();
        return false;
    }
    upd.FTPSW = upd.UpdateFTPConnect();
    if (upd.FTPSW && upd.UpdateCheck()) {
        if (AskYesNo(kUpdateQuestion, /*defaultNo*/ true)) {
            // The session of the check has waited for the answer, maybe
            // longer than the server keeps an idle session: the download
            // goes through a new one.
            if (!upd.UpdateFTPReconnect() || !upd.UpdateExecute())
                ShowMsgBox(upd.SignatureRefused ? kUpdateSignatureRefused : kUpdateFailed);
            UpdateExitSW = true;
            upd.UpdateFTPDisConnect();
            return true;
        }
    }
    upd.UpdateFTPDisConnect();
    upd.RemoveOldProgram();
    return false;
}

}  // namespace dovra
