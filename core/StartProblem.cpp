#include "core/StartProblem.h"

#include "core/BackupRestore.h"
#include "core/StartupChain.h"
#include "core/UBRA_DataControl.h"
#include "platform/IniFile.h"
#include "platform/db/Database.h"
#include "platform/db/EngineEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <firebird/Interface.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace dovra {

// "The database file is damaged" without the end notice.
QString DamagedDatabaseText(const QString& dbFile);

namespace {

QString ReasonOf(int err) {
    switch (err) {
        case EACCES:
        case EPERM: return QStringLiteral("アクセスする権限がありません。");
        case EROFS: return QStringLiteral("読み取り専用の場所にあります。");
        case ENOENT: return QStringLiteral("見つかりません。");
        case ENOSPC: return QStringLiteral("ディスクの空きがありません。");
        case EISDIR: return QStringLiteral("ファイルではなくフォルダーです。");
        default: return QString::fromLocal8Bit(std::strerror(err));
    }
}

QString WithEnd(const QString& text) { return text + QStringLiteral("\r\n\r\n") + kStartEndNotice; }

// Tries to make (and remove) a file in the folder: the reason when it fails.
int FolderWriteError(const QString& folder) {
    const QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.dovra-write-check-") +
                                               QString::number(::getpid()));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    ::close(fd);
    ::unlink(probe.constData());
    return 0;
}

// Whether the file starts with a database header and holds at least two of
// its pages. A length that is not a whole number of pages is no damage by
// itself: a disk that filled while the engine was adding a page leaves part
// of that page, which no table uses (DatabaseCutShort finds a cut that
// loses pages).
bool LooksLikeDatabase(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return true;  // the open check says what is wrong
    const QByteArray head = f.read(32);
    const qint64 size = f.size();
    if (head.size() < 20) return false;
    const auto byte = [&](int i) { return static_cast<unsigned>(static_cast<unsigned char>(head[i])); };
    const unsigned pageType = byte(0);
    const unsigned pageSize = byte(16) | (byte(17) << 8);
    const unsigned ods = byte(18) | (byte(19) << 8);
    const bool sizeOk = pageSize == 1024 || pageSize == 2048 || pageSize == 4096 || pageSize == 8192 ||
                        pageSize == 16384 || pageSize == 32768;
    if (pageType != 1 || !sizeOk || (ods & 0x8000u) == 0) return false;
    return size >= static_cast<qint64>(pageSize) * 2;
}

}  // namespace

bool DatabaseCutShort(db::Database& d, const QString& file) {
    int64_t maxPage = 0, pageSize = 0;
    db::ReadOnce(d, "select max(RDB$PAGE_NUMBER), (select MON$PAGE_SIZE from MON$DATABASE) from RDB$PAGES",
                 [&](db::Query& q) {
                     if (q.eof()) return;
                     maxPage = q.field(0).asInt64();
                     pageSize = q.field(1).asInt64();
                 });
    const qint64 size = QFileInfo(file).size();
    return pageSize > 0 && (maxPage + 1) * pageSize > size;
}

QString DatabaseFileOfConnectString() {
    bool embedded = false;
    const std::string target = db::Database::resolveConnectString(DBConnectString.toStdString(), embedded);
    if (!embedded) return {};
    return QString::fromStdString(target);
}

namespace {

// LocalStartProblem without the end notice. With `serverOpens` this
// machine's Firebird server, not this user, opens the file: this user's own
// lack of rights to it (the file given to the server's user) is no fault.
QString LocalProblemText(const QString& dataRoot, const QString& dbFile, bool serverOpens = false) {
    QString root = QDir::cleanPath(dataRoot);
    if (!QFileInfo(root).isDir()) return QStringLiteral("データフォルダーが見つかりません。\r\n\r\nフォルダー：") + root;
    if (const int err = FolderWriteError(root))
        return QStringLiteral("データフォルダーに書き込めません。\r\n\r\nフォルダー：") + root +
               QStringLiteral("\r\n理由：") + ReasonOf(err);
    const QByteArray path = QFile::encodeName(dbFile);
    struct stat st{};
    const auto ownRights = [serverOpens](int err) { return serverOpens && (err == EACCES || err == EPERM); };
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = ::stat(path.constData(), &st) != 0 ? errno : EISDIR;
        if (ownRights(err)) return {};
        return QStringLiteral("データベースファイルを開けません。\r\n\r\nファイル：") + dbFile +
               QStringLiteral("\r\n理由：") + ReasonOf(err);
    }
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (!ownRights(err))
            return QStringLiteral("データベースファイルを開けません（読み書きできません）。\r\n\r\nファイル：") + dbFile +
                   QStringLiteral("\r\n理由：") + ReasonOf(err);
    } else {
        ::close(fd);
    }
    if (!LooksLikeDatabase(dbFile)) return DamagedDatabaseText(dbFile);
    return {};
}

}  // namespace

QString OwnDatabaseFile(const std::string& target, bool embedded, bool& throughServer) {
    throughServer = false;
    if (embedded) return QString::fromStdString(target);
    const size_t colon = target.find(':');
    if (colon == std::string::npos || QString::fromStdString(target.substr(0, colon)).toUpper() != "LOCALHOST")
        return {};
    throughServer = true;
    return QString::fromStdString(target.substr(colon + 1));
}

bool IsNetworkError(const db::DbError& e) {
    for (long code : {isc_network_error, isc_net_connect_err, isc_net_connect_listen_err, isc_net_lookup_err,
                      isc_net_init_error, isc_net_read_err, isc_net_write_err, isc_conn_lost, isc_connect_reject,
                      isc_net_server_shutdown})
        if (e.hasCode(code)) return true;
    return false;
}

namespace {

// What a failed connection to this machine's own file means (ConnectFailureAtStart),
// without the end notice.
QString OwnFileFailureText(const QString& file, bool throughServer, const std::exception& e) {
    const auto* dbError = dynamic_cast<const db::DbError*>(&e);
    const QString reason =
        (dbError ? QString::fromStdString(e.what()) : QString::fromLocal8Bit(e.what())).trimmed();
    // This machine's own server opens the file: what this user can see of
    // the folder and the file comes first, then what the server said.
    if (throughServer)
        if (QString text = LocalProblemText(DataRootPath, file, true); !text.isEmpty()) return text;
    if (dbError && IsDamageError(*dbError)) return DamagedDatabaseText(file);
    QString text = QStringLiteral("データベースファイルを開けません。\r\n\r\nファイル：") + file +
                   QStringLiteral("\r\n理由：") + reason;
    if (throughServer)
        text += QStringLiteral("\r\n\r\nこのファイルはこのコンピューターのFirebirdサーバーが開くため、"
                               "サーバーのユーザー（firebird）がこのファイルとそのフォルダーを"
                               "読み書きできる必要があります。");
    return text;
}

}  // namespace

StartConnect ConnectFailureAtStart(const QString& file, bool throughServer, const std::exception& e,
                                   QString& message) {
    message.clear();
    if (file.isEmpty()) return StartConnect::Unreachable;
    const auto* dbError = dynamic_cast<const db::DbError*>(&e);
    if (throughServer && dbError && IsNetworkError(*dbError)) return StartConnect::Unreachable;
    message = WithEnd(OwnFileFailureText(file, throughServer, e));
    return StartConnect::LocalProblem;
}

QString InProcessDatabaseProblem(const QString& dataRoot, const QString& file, db::Database& d,
                                 const std::function<void()>& attach) {
    if (QString text = LocalProblemText(dataRoot, file); !text.isEmpty()) return text;
    try {
        attach();
    } catch (const db::InProcessConflict& e) {
        return QStringLiteral("このデータベースファイルは、他のユーザー（") +
               QString::fromStdString(e.sameUser() ? std::string("同じユーザーの別の設定") : e.otherUser()) +
               QStringLiteral("）のプログラムが使用中です。\r\n"
                              "複数のユーザーで同じデータベースを使うときは、Firebirdサーバーを"
                              "使用する設定（サーバー/クライアント）にしてください。\r\n\r\nファイル：") +
               file;
    } catch (const std::exception& e) {
        try { d.close(); } catch (...) {}
        return OwnFileFailureText(file, false, e);
    }
    // A file cut short opens (its header is there) and fails later, at the
    // first read of a page it lost.
    bool cut = false;
    try {
        cut = DatabaseCutShort(d, file);
    } catch (const db::DbError& e) {
        cut = IsDamageError(e);
    }
    if (!cut) return {};
    try { d.close(); } catch (...) {}
    return DamagedDatabaseText(file);
}

QString SettingsStartProblem(const QString& dataRoot) {
    const QString root = QDir::cleanPath(dataRoot);
    if (!QFileInfo(root).isDir()) return {};
    const QString file = root + "/" + kConfigDir + "/" + kPathIni;
    const QByteArray path = QFile::encodeName(file);
    struct stat st{};
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = ::stat(path.constData(), &st) != 0 ? errno : EISDIR;
        if (err == ENOENT) return QStringLiteral("設定ファイルが見つかりません。\r\n\r\nファイル：") + file;
        return QStringLiteral("設定ファイルを開けません。\r\n\r\nファイル：") + file + QStringLiteral("\r\n理由：") +
               ReasonOf(err);
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        return QStringLiteral("設定ファイルを開けません。\r\n\r\nファイル：") + file + QStringLiteral("\r\n理由：") +
               ReasonOf(err);
    }
    ::close(fd);
    if (IniFile(file).readString(QStringLiteral("UBRA_SERVER_DBPATH"), QStringLiteral("path")).trimmed().isEmpty())
        return QStringLiteral("設定ファイルにデータベースファイルの場所がありません。\r\n\r\nファイル：") + file +
               QStringLiteral("\r\n項目：[UBRA_SERVER_DBPATH] path");
    return {};
}

QString LocalStartProblem(const QString& dataRoot, const QString& dbFile) {
    const QString text = LocalProblemText(dataRoot, dbFile);
    return text.isEmpty() ? text : WithEnd(text);
}

QString DataFolderProblem(const QString& dataRoot, const QString& dbFile) {
    if (!QFileInfo(QDir::cleanPath(dataRoot)).isDir()) return LocalProblemText(dataRoot, dbFile);
    if (QString settings = SettingsStartProblem(dataRoot); !settings.isEmpty()) return settings;
    if (dbFile.isEmpty()) return {};
    // Opened the way the program opens it, and closed again.
    TUBRAData data;
    const QString text = InProcessDatabaseProblem(dataRoot, dbFile, data.UbraIBDatabase, [&] { data.Connect(dbFile); });
    try { data.UbraIBDatabase.close(); } catch (...) {}
    return text;
}

bool IsDamageError(const db::DbError& e) {
    for (long code : {isc_bad_db_format, isc_db_corrupt, isc_io_read_err, isc_bug_check, isc_badpage,
                      isc_page_type_err, isc_wrong_ods})
        if (e.hasCode(code)) return true;
    // A page read past the end of the file: the engine's I/O error with its
    // own text ("File size is less than expected") instead of a system error.
    return e.hasCode(isc_io_error) && e.hasCode(isc_random);
}

QString KnownBackupFile() {
    const QString remembered =
        IniFile(DataRootPath + kConfigDir + "/" + kPathIni).readString(QStringLiteral("UBRA_BACKUP"), QStringLiteral("lastfile"));
    if (!remembered.isEmpty() && QFileInfo(remembered).isFile()) return remembered;
    if (!BackupPath.isEmpty() && !BackupFileName.isEmpty()) {
        const QString f = QDir::cleanPath(BackupPath) + "/" + BackupFileName + ".FDB";
        if (QFileInfo(f).isFile()) return f;
    }
    return {};
}

void RememberBackupFile(const QString& file) {
    IniFile(DataRootPath + kConfigDir + "/" + kPathIni, IniFile::NewFile::OwnerOnly)
        .writeString(QStringLiteral("UBRA_BACKUP"), QStringLiteral("lastfile"), file);
}

QString DamagedDatabaseMessage(const QString& dbFile) { return WithEnd(DamagedDatabaseText(dbFile)); }

QString DamagedDatabaseText(const QString& dbFile) {
    QString text = QStringLiteral("データベースファイルが破損しています。\r\n\r\nファイル：") + dbFile;
    const QString backup = KnownBackupFile();
    if (!backup.isEmpty())
        text += QStringLiteral("\r\n\r\nバックアップから復元してください。\r\nバックアップ：") + backup;
    else
        text += QStringLiteral("\r\n\r\nバックアップは見つかりませんでした。");
    return text;
}

QString SchemaFailureMessage(const db::DbError* e) {
    const QString file = DatabaseFileOfConnectString();
    if (e && IsDamageError(*e)) return DamagedDatabaseMessage(file.isEmpty() ? DBConnectString : file);
    return kSchemaFailMsg;
}

StartConnect ConnectAtStart(QString& message) {
    message.clear();
    // Without its settings the program cannot know where the database is;
    // without the data folder it has no settings either (that folder, not a
    // key of a settings file, is then what to name).
    message = QFileInfo(QDir::cleanPath(DataRootPath)).isDir() ? SettingsStartProblem(DataRootPath)
                                                                  : LocalProblemText(DataRootPath, QString());
    if (!message.isEmpty()) {
        message = WithEnd(message);
        return StartConnect::LocalProblem;
    }
    // The login comes from the settings file only: without it nothing can connect.
    if (const QString login = DatabaseLoginProblem(); !login.isEmpty()) {
        message = WithEnd(login);
        return StartConnect::LocalProblem;
    }
    bool embedded = false;
    const std::string target = db::Database::resolveConnectString(DBConnectString.toStdString(), embedded);
    bool throughServer = false;
    const QString file = OwnDatabaseFile(target, embedded, throughServer);
    const bool local = !file.isEmpty() && !throughServer;  // opened in-process
    // The parent's own file: a restore cut short (the program killed, the
    // power lost) is put right before anything looks at the file. No
    // restore runs now: one program a user and data folder.
    const bool ownParent = !file.isEmpty() && NtParentKbn == "parent";
    if (ownParent) ClearInterruptedRestore(file);
    // The main connection. The parent's file left shut down by a restore
    // cut short between its shutdown and the swap: online again, as the
    // restore itself does when it gives up (only once; what fails then is
    // said).
    const auto connect = [ownParent] {
        for (bool broughtOnline = false;;) {
            try {
                UBRAData->Connect(DBConnectString);
                return;
            } catch (const db::InProcessConflict&) {
                throw;
            } catch (const db::DbError& e) {
                try { UBRAData->UbraIBDatabase.close(); } catch (...) {}
                QString ignored;
                if (!ownParent || broughtOnline || !e.hasCode(isc_shutdown) ||
                    !BringDatabaseOnline(DBConnectString, ignored))
                    throw;
                broughtOnline = true;
            }
        }
    };
    if (local) {
        message = InProcessDatabaseProblem(DataRootPath, file, UBRAData->UbraIBDatabase, connect);
        if (message.isEmpty()) return StartConnect::Connected;
        message = WithEnd(message);
        return StartConnect::LocalProblem;
    }
    try {
        connect();
    } catch (const std::exception& e) {
        try { UBRAData->UbraIBDatabase.close(); } catch (...) {}
        return ConnectFailureAtStart(file, throughServer, e, message);
    }
    return StartConnect::Connected;
}

}  // namespace dovra
