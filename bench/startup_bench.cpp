// The program's start, as the user sees it: from starting the process to
// the first paint of the main window and to the first paint of the customer
// ledger after the start-up chain (DovraMain --startup-probe, see
// shell/StartupProbe.h), and what the run command (scripts/run) adds.
//
//   bench_startup DATA_ROOT [--runs N] [--run-command] [--program FILE]...
//
// Run it on a display as a user would (Xvfb with a window manager, e.g.
// `Xvfb :57 & DISPLAY=:57 openbox & DISPLAY=:57 QT_QPA_PLATFORM=xcb bench_startup DIR`);
// the first start of each kind is a warm-up and not counted.
// --program: the program to start (default: this build's DovraMain); given
// more than once, the programs are started in turn (e.g. two builds side by side).
// --run-command: starts scripts/run in turn with the (first) program, same
// data folder, nothing missing, and prints what the command adds before the
// program's main() is entered.
#include "BuildPaths.h"
#include "bench/support/Timing.h"

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Run {
    bool ok = false;
    std::map<std::string, double> at;  // stamp -> ms after the process was started
    std::string dialogs;
};

// Starts argv, reads its probe lines and waits for its end.
Run StartOnce(const std::vector<std::string>& argv) {
    Run r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const double t0 = NowMs();
    const int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return r;
    }
    // A start that does not reach its content (a box waiting for an answer)
    // is ended after 30 s.
    std::string pending;
    char buf[4096];
    bool killed = false;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, int(std::max(1.0, t0 + 30000 - NowMs())));
        if (ready == 0) {
            if (killed) break;
            kill(pid, SIGTERM);
            killed = true;
            continue;
        }
        const ssize_t n = ready < 0 ? -1 : read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        pending.append(buf, size_t(n));
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
            const std::string line = pending.substr(0, nl);
            char what[64];
            long long ns = 0;
            if (line.rfind("startup-probe dialog ", 0) == 0) r.dialogs += line.substr(21) + "\n";
            else if (std::sscanf(line.c_str(), "startup-probe %63s %lld", what, &ns) == 2) r.at[what] = ns / 1e6 - t0;
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.at["exit"] = NowMs() - t0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && r.at.count("content");
    return r;
}

void PrintStats(const char* title, const std::vector<Run>& runs, double contentTarget) {
    std::printf("%s (%zu starts)\n", title, runs.size());
    for (const char* stamp : {"main", "window", "content", "exit"}) {
        std::vector<double> v;
        for (const Run& r : runs)
            if (r.at.count(stamp)) v.push_back(r.at.at(stamp));
        if (v.empty()) continue;
        const double target = std::strcmp(stamp, "content") == 0 ? contentTarget : 0;
        dovra::bench::Print({stamp, target, v}, 10);
    }
}

double MedianOf(const std::vector<Run>& runs, const char* stamp) {
    std::vector<double> v;
    for (const Run& r : runs)
        if (r.at.count(stamp)) v.push_back(r.at.at(stamp));
    return v.empty() ? 0 : dovra::bench::Median(v);
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataRoot;
    std::vector<std::string> programs;
    int runs = 15;
    bool runCommand = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) runs = std::atoi(argv[++i]);
        else if (a == "--program" && i + 1 < argc) programs.push_back(argv[++i]);
        else if (a == "--run-command") runCommand = true;
        else if (dataRoot.empty() && a.rfind("--", 0) != 0) dataRoot = a;
        else dataRoot.clear(), i = argc;
    }
    if (dataRoot.empty() || runs < 1) {
        std::fprintf(stderr,
                     "usage: bench_startup DATA_ROOT [--runs N] [--run-command] [--program FILE]...\n");
        return 2;
    }
    if (programs.empty()) programs.push_back(DOVRA_MAIN_EXE);
    setenv("DOVRA_DATA_ROOT", dataRoot.c_str(), 1);
    // The run command builds into (and starts) the build this bench belongs to.
    const std::string mainExe = DOVRA_MAIN_EXE;
    setenv("DOVRA_BUILD_DIR", mainExe.substr(0, mainExe.rfind('/')).c_str(), 1);

    // Every kind of start in turn, so that all see the same load.
    std::vector<std::vector<std::string>> kinds;
    for (const std::string& p : programs) kinds.push_back({p, "--startup-probe"});
    if (runCommand) kinds.push_back({std::string(DOVRA_SOURCE_DIR) + "/scripts/run", "--startup-probe"});
    std::vector<std::vector<Run>> results(kinds.size());
    for (int i = 0; i <= runs; ++i) {
        for (size_t k = 0; k < kinds.size(); ++k) {
            Run one = StartOnce(kinds[k]);
            if (!one.ok) {
                std::fprintf(stderr, "%s did not reach the program's content%s%s\n", kinds[k][0].c_str(),
                             one.dialogs.empty() ? "" : ": ", one.dialogs.c_str());
                return 1;
            }
            if (i > 0) results[k].push_back(one);
        }
    }
    std::printf("times after the process was started, data folder %s\n", dataRoot.c_str());
    for (size_t k = 0; k < kinds.size(); ++k)
        PrintStats((kinds[k][0] + " --startup-probe").c_str(), results[k],
                   runCommand && k + 1 == kinds.size() ? 0 : 400);
    if (runCommand) {
        const std::vector<Run>& d = results.front();
        const std::vector<Run>& r = results.back();
        std::printf("run command adds before main(): median %.1f ms (target 500 ms), to the content: %.1f ms\n",
                    MedianOf(r, "main") - MedianOf(d, "main"), MedianOf(r, "content") - MedianOf(d, "content"));
    }
    return 0;
}
