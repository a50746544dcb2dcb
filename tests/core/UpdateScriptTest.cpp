// The update script of the installation (scripts/dovra-update.sh).
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using dovra::test::TempDir;

const std::string kScript = dovra::test::SourceDir().toStdString() + "/scripts/dovra-update.sh";

void Write(const fs::path& p, const std::string& s) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << s;
}

std::string Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

int WaitExit(pid_t pid) {
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// A pid that has ended (spawned and reaped).
pid_t EndedPid() {
    pid_t p = Spawn({"/bin/true"});
    WaitExit(p);
    return p;
}

struct Layout {
    TempDir dir;
    fs::path prog = dir.path() / "DovraMain";
    fs::path fresh = dir.path() / "QXR_EX_LOCAL_UPDATE" / "Restore" / "DovraMain";
    fs::path marker = dir.path() / "started";
    Layout() {
        Write(prog, "#!/bin/sh\necho old\n");
        Write(fresh, "#!/bin/sh\necho new > \"$(dirname \"$0\")/started\"\n");
    }
};

TEST(UpdateScriptTest, ReplacesKeepsBackupAndRestarts) {
    Layout l;
    pid_t script = Spawn({"/bin/sh", kScript, std::to_string(EndedPid()), l.prog.string(), l.fresh.string()});
    ASSERT_EQ(WaitExit(script), 0);
    EXPECT_EQ(Read(l.prog), "#!/bin/sh\necho new > \"$(dirname \"$0\")/started\"\n");
    EXPECT_EQ(Read(l.prog.string() + ".old"), "#!/bin/sh\necho old\n");
    EXPECT_FALSE(fs::exists(l.fresh));
    EXPECT_NE(fs::status(l.prog).permissions() & fs::perms::owner_exec, fs::perms::none);
    // The restarted program leaves its mark (the shell makes the file before
    // it writes the line: wait for the line).
    for (int i = 0; i < 200 && Read(l.marker).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Read(l.marker), "new\n");
}

TEST(UpdateScriptTest, WaitsForTheRunningProgram) {
    Layout l;
    setenv("DOVRA_UPDATE_NO_RESTART", "1", 1);
    pid_t running = Spawn({"/bin/sleep", "30"});
    pid_t script = Spawn({"/bin/sh", kScript, std::to_string(running), l.prog.string(), l.fresh.string()});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Read(l.prog), "#!/bin/sh\necho old\n");  // untouched while it runs
    kill(running, SIGTERM);
    WaitExit(running);
    EXPECT_EQ(WaitExit(script), 0);
    unsetenv("DOVRA_UPDATE_NO_RESTART");
    EXPECT_NE(Read(l.prog).find("echo new"), std::string::npos);
    EXPECT_FALSE(fs::exists(l.marker));
}

TEST(UpdateScriptTest, BadArgumentsChangeNothing) {
    Layout l;
    const std::string ended = std::to_string(EndedPid());
    const std::vector<std::vector<std::string>> calls = {
        {"/bin/sh", kScript, "12x", l.prog.string(), l.fresh.string()},
        {"/bin/sh", kScript, ended, l.prog.string(), (l.dir.path() / "missing").string()},
        {"/bin/sh", kScript, ended, (l.dir.path() / "nothere").string(), l.fresh.string()},
        {"/bin/sh", kScript, ended, l.prog.string()},
    };
    for (const auto& c : calls) {
        EXPECT_NE(WaitExit(Spawn(c)), 0);
        EXPECT_EQ(Read(l.prog), "#!/bin/sh\necho old\n");
        EXPECT_TRUE(fs::exists(l.fresh));
        EXPECT_FALSE(fs::exists(l.prog.string() + ".old"));
    }
}

}  // namespace
