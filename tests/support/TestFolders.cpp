#include "tests/support/TestFolders.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace dovra::test {

namespace {

constexpr long kTmpfsMagic = 0x01021994;
constexpr unsigned long long kRoomNeeded = 1ull << 30;  // 1 GiB free

// `path` as a folder of this user's with `mode`, made when missing; refused
// when it is a link, not a folder, or someone else's.
bool OwnFolder(const std::string& path, mode_t mode) {
    ::mkdir(path.c_str(), mode);
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    if ((st.st_mode & 07777) != mode && ::chmod(path.c_str(), mode) != 0) return false;
    return ::access(path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

void UseMemoryFolders() {
    if (const char* t = std::getenv("TMPDIR"); t && *t) return;
    const char* shm = "/dev/shm";
    struct statfs fs{};
    if (::statfs(shm, &fs) != 0 || static_cast<long>(fs.f_type) != kTmpfsMagic) return;
    if (static_cast<unsigned long long>(fs.f_bavail) * static_cast<unsigned long long>(fs.f_bsize) < kRoomNeeded)
        return;
    const std::string base = std::string(shm) + "/dovra-tests-" + std::to_string(::getuid());
    // Others may pass through to a folder a test opened to them (as they may
    // below /tmp), but not list or write these.
    if (!OwnFolder(base, 0711)) return;
    const std::string tmp = base + "/tmp";
    if (!OwnFolder(tmp, 0711)) return;
    setenv("TMPDIR", tmp.c_str(), 1);
    if (const char* l = std::getenv("FIREBIRD_LOCK"); !(l && *l)) {
        const std::string lock = base + "/firebird-lock";
        if (OwnFolder(lock, 0700)) setenv("FIREBIRD_LOCK", lock.c_str(), 1);
    }
}

}  // namespace dovra::test
