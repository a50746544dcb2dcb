// The process's set-up for the in-process engine: the private configuration
// folder (Classic server mode, the engine's international module), this
// user's lock folder, and the check that every process opening one database
// file in-process coordinates through the same lock folder.
#include "platform/db/EngineEnvironment.h"

#include "platform/db/Database.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace dovra::db {

namespace fs = std::filesystem;

namespace {

// A folder of this user's only: a real folder (no symbolic link), owned by
// us and closed to others (mode 0700).
bool ensureOwnFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    if ((st.st_mode & 0077) != 0) ::chmod(path.c_str(), 0700);
    return ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::string envOr(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string();
}

// "<cache home>/dovra/firebird" when that folder is ours and writable, else
// "/tmp/dovra-<uid>/firebird" (the cache home may belong to someone else,
// e.g. after a change of user that kept HOME).
std::string choosePrivateFolder() {
    std::string base = envOr("XDG_CACHE_HOME");
    if (base.empty()) {
        if (std::string h = envOr("HOME"); !h.empty()) base = h + "/.cache";
    }
    if (!base.empty()) {
        const std::string dir = base + "/dovra/firebird";
        std::error_code ec;
        fs::create_directories(dir, ec);
        struct stat st{};
        if (::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
            ::access(dir.c_str(), W_OK | X_OK) == 0)
            return dir;
    }
    const std::string tmp = "/tmp/dovra-" + std::to_string(::getuid());
    if (!ensureOwnFolder(tmp)) return {};
    const std::string dir = tmp + "/firebird";
    return ensureOwnFolder(dir) ? dir : std::string();
}

// Writes `text` to `path` unless it holds exactly that already (atomic).
void writeIfDifferent(const fs::path& path, const std::string& text) {
    if (std::ifstream in(path); in) {
        std::string cur((std::istreambuf_iterator<char>(in)), {});
        if (cur == text) return;
    }
    std::error_code ec;
    fs::path tmp = path;
    tmp += "." + std::to_string(::getpid());
    { std::ofstream out(tmp); out << text; }
    fs::rename(tmp, path, ec);
}

// A real copy of `src` at `dst` with the same size and time; replaced
// atomically when it differs. The engine refuses a linked module.
void copyIfDifferent(const fs::path& src, const fs::path& dst) {
    std::error_code ec;
    struct stat s{}, d{};
    if (::stat(src.c_str(), &s) != 0) return;
    if (::lstat(dst.c_str(), &d) == 0 && S_ISREG(d.st_mode) && d.st_size == s.st_size &&
        d.st_mtim.tv_sec == s.st_mtim.tv_sec)
        return;
    fs::create_directories(dst.parent_path(), ec);
    fs::path tmp = dst;
    tmp += "." + std::to_string(::getpid());
    fs::copy_file(src, tmp, fs::copy_options::overwrite_existing, ec);
    if (ec) return;
    fs::last_write_time(tmp, fs::last_write_time(src, ec), ec);
    ::chmod(tmp.c_str(), 0644);
    fs::rename(tmp, dst, ec);
    if (ec) fs::remove(tmp, ec);
}

struct Folders {
    std::string root;     // FIREBIRD
    std::string lock;     // FIREBIRD_LOCK
    std::string privateDir;
};

Folders& folders() {
    static Folders f;
    return f;
}

}  // namespace

std::string installedFirebirdRoot() {
    for (const char* p : {"/usr/lib/x86_64-linux-gnu/firebird/3.0", "/usr/lib/aarch64-linux-gnu/firebird/3.0",
                          "/usr/lib/firebird/3.0", "/opt/firebird"}) {
        std::error_code ec;
        if (fs::exists(fs::path(p) / "firebird.msg", ec)) return p;
    }
    return "/usr/lib/x86_64-linux-gnu/firebird/3.0";
}

std::string initFirebirdEnvironment() {
    static std::once_flag once;
    std::call_once(once, [] {
        Folders& f = folders();
        f.privateDir = choosePrivateFolder();
        const std::string preset = envOr("FIREBIRD");
        if (!preset.empty()) {
            f.root = preset;
        } else if (!f.privateDir.empty()) {
            const fs::path root = f.privateDir;
            // Classic server mode: every process opens the file shared,
            // coordinated through the one lock folder all of them use.
            // The engine's sorts stay in memory up to 256 MB: Classic's
            // default of 8 MB sent the sort of a long list (50,000 invoices
            // in order, about 100 MB) to temporary files, some 350,000
            // writes. The memory is taken only while a sort needs it.
            writeIfDifferent(root / "firebird.conf", "ServerMode = Classic\nTempCacheLimit = 256M\n");
            // Messages of the engine and the plug-in list come from the
            // installed root; the international module must be a copy.
            const fs::path inst = installedFirebirdRoot();
            for (const char* name : {"firebird.msg", "plugins.conf"}) {
                std::error_code ec;
                fs::path link = root / name;
                if (!fs::exists(link, ec) && fs::exists(inst / name, ec)) fs::create_symlink(inst / name, link, ec);
            }
            copyIfDifferent(inst / "intl" / "libfbintl.so", root / "intl" / "libfbintl.so");
            copyIfDifferent(inst / "intl" / "fbintl.conf", root / "intl" / "fbintl.conf");
            f.root = root.string();
            setenv("FIREBIRD", f.root.c_str(), 1);
        }
        // The lock folder: this user's own, never the shared default in the
        // system temporary folder, which the first user would own.
        const std::string presetLock = envOr("FIREBIRD_LOCK");
        if (!presetLock.empty()) {
            f.lock = presetLock;
        } else if (!f.privateDir.empty() && ensureOwnFolder(f.privateDir + "/lock")) {
            f.lock = f.privateDir + "/lock";
            setenv("FIREBIRD_LOCK", f.lock.c_str(), 1);
        }
    });
    return folders().root;
}

std::string firebirdLockFolder() {
    initFirebirdEnvironment();
    return folders().lock.empty() ? std::string("/tmp/firebird") : folders().lock;
}

// ---- one lock folder per database file ---------------------------------------
//
// Each process that opens a database file in-process holds a shared
// open-file-description lock on one byte of that file, far beyond any page:
// the byte's place encodes the user and the lock folder. A second process
// with another lock folder (another user, or the same user with other
// settings) finds the first one's byte and is refused. The engine's own
// locks on the file are of another kind and do not meet these.

namespace {

constexpr off_t kClaimBase = off_t(1) << 62;
constexpr int kFolderBits = 20;

uint32_t folderKey(const std::string& folder) {
    std::string p = folder;
    std::error_code ec;
    fs::path canon = fs::weakly_canonical(folder, ec);
    if (!ec) p = canon.string();
    uint32_t h = 2166136261u;
    for (unsigned char c : p) h = (h ^ c) * 16777619u;
    return h & ((1u << kFolderBits) - 1);
}

off_t claimOffset(uid_t uid, uint32_t key) {
    return kClaimBase + (off_t(uid) << kFolderBits) + off_t(key);
}

struct ClaimEntry {
    int fd = -1;
    ~ClaimEntry() {
        if (fd >= 0) ::close(fd);  // gives the lock back
    }
};

std::mutex claimMutex;
std::map<std::pair<dev_t, ino_t>, std::weak_ptr<ClaimEntry>> claims;

// Looks for another claim in [from, to); true with its offset when found.
bool otherClaim(int fd, off_t from, off_t to, off_t& found) {
    if (to <= from) return false;
    struct flock fl{};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = from;
    fl.l_len = to - from;
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0 || fl.l_type == F_UNLCK) return false;
    found = fl.l_start;
    return true;
}

std::string userName(uid_t uid) {
    if (const passwd* pw = ::getpwuid(uid); pw && pw->pw_name) return pw->pw_name;
    return std::to_string(uid);
}

}  // namespace

std::shared_ptr<void> ClaimInProcessUse(const std::string& path) {
    initFirebirdEnvironment();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;  // the engine reports what is wrong with the file
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::lock_guard<std::mutex> lk(claimMutex);
    const auto key = std::make_pair(st.st_dev, st.st_ino);
    if (auto it = claims.find(key); it != claims.end()) {
        if (auto held = it->second.lock()) {
            ::close(fd);
            return held;
        }
    }
    auto entry = std::make_shared<ClaimEntry>();
    entry->fd = fd;
    const uid_t uid = ::getuid();
    const off_t own = claimOffset(uid, folderKey(firebirdLockFolder()));
    struct flock fl{};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = own;
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) return entry;  // no such locks here: unguarded
    // Claim first, then look: of two processes starting together at least
    // one sees the other.
    off_t other = 0;
    const off_t end = kClaimBase + (off_t(1) << (32 + kFolderBits));
    if (otherClaim(fd, kClaimBase, own, other) || otherClaim(fd, own + 1, end, other)) {
        const uid_t otherUid = static_cast<uid_t>((other - kClaimBase) >> kFolderBits);
        throw InProcessConflict(path, otherUid, userName(otherUid), otherUid == uid);
    }
    claims[key] = entry;
    return entry;
}

InProcessConflict::InProcessConflict(const std::string& path, unsigned otherUid, const std::string& otherUser,
                                     bool sameUser)
    : DbError("database file " + path + " is open in-process by " +
              (sameUser ? std::string("another process of this user with another lock folder")
                        : "user " + otherUser) +
              "; several users share one database file through the Firebird server, not in-process"),
      path_(path),
      otherUid_(otherUid),
      otherUser_(otherUser),
      sameUser_(sameUser) {}

}  // namespace dovra::db
