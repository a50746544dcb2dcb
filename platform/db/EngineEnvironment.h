// Where the in-process engine finds its configuration and its lock folder,
// and the rule that keeps two processes from opening one database file
// in-process without coordination.
//
// - The configuration folder is private to the user: "<cache home>/dovra/
//   firebird" (or "/tmp/dovra-<uid>/firebird" when the cache home is not the
//   user's own). It holds firebird.conf with ServerMode Classic (sorts kept
//   in memory up to 256 MB) and a copy of the engine's international
//   module. A preset FIREBIRD is kept.
// - The lock folder is that folder's "lock" subfolder (FIREBIRD_LOCK), so
//   that every process of one user shares it and no user depends on a
//   folder another user created. A preset FIREBIRD_LOCK is kept.
// - Every process that opens a file in-process registers on the file with
//   its user and lock folder; a process with another lock folder (another
//   user) is refused with InProcessConflict: several users share one file
//   through the Firebird server.
#pragma once

#include "platform/db/Database.h"

#include <memory>
#include <string>

namespace dovra::db {

// The installed engine's own folder (messages, plug-ins, international module).
std::string installedFirebirdRoot();

// The lock folder in force (after initFirebirdEnvironment).
std::string firebirdLockFolder();

// Another process opens the file in-process with another lock folder.
class InProcessConflict : public DbError {
public:
    InProcessConflict(const std::string& path, unsigned otherUid, const std::string& otherUser, bool sameUser);
    const std::string& path() const { return path_; }
    unsigned otherUid() const { return otherUid_; }
    const std::string& otherUser() const { return otherUser_; }
    // The same OS user with a different lock folder (other settings).
    bool sameUser() const { return sameUser_; }

private:
    std::string path_;
    unsigned otherUid_;
    std::string otherUser_;
    bool sameUser_;
};

// Registers this process as a user of the database file `path` in-process;
// held while the returned handle lives (shared by every connection of the
// process to that file). Null when the file cannot be read (the engine then
// reports the problem). Throws InProcessConflict as above.
std::shared_ptr<void> ClaimInProcessUse(const std::string& path);

}  // namespace dovra::db
