// The set-up scripts (scripts/packages.sh, scripts/run, scripts/test): apt
// is asked only for missing packages and only by root; another user is told
// what is missing and how to install it (as root, through su, or through
// sudo where this user may use it); one dpkg-query covers the whole list;
// the run command needs only the program's packages, the test command the
// tests' too.
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using dovra::test::TempDir;

void WriteTool(const fs::path& p, const std::string& body) {
    std::ofstream(p) << "#!/bin/sh\n" << body;
    ::chmod(p.c_str(), 0755);
}

std::string ReadIfThere(const fs::path& p) {
    if (!fs::exists(p)) return {};
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

int CountLines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Stand {
    std::string uid = "1000";
    std::string groups = "tester";
    std::string missing;   // packages dpkg-query does not report as installed
    std::string unknown;   // packages never installed here: dpkg-query knows nothing of them
    bool sudo = false;     // a sudo command exists
    bool sudoNoPassword = false;
    int adminExit = 0;     // exit code of the stand-in DovraAdmin
};

struct ScriptRun {
    int rc = -1;
    std::string out, err;
    std::string aptCalls, dpkgCalls, cmakeCalls, ninjaCalls, started;
};

// Runs `script` (bash code, with $ROOT the checkout) with stand-ins for id,
// dpkg-query, apt-get, sudo, cmake, ctest and the program's two files (in a
// build folder of their own), and only the plain tools the scripts use.
ScriptRun RunScript(const Stand& s, const std::string& script) {
    TempDir t;
    const fs::path bin = t.path() / "bin";
    const fs::path build = t.path() / "build";
    fs::create_directories(bin);
    fs::create_directories(build);
    for (const char* tool : {"awk", "chmod", "rm", "grep", "nproc", "dirname", "cat", "sh", "bash"}) {
        for (const char* dir : {"/usr/bin/", "/bin/"}) {
            if (fs::exists(std::string(dir) + tool)) {
                fs::create_symlink(std::string(dir) + tool, bin / tool);
                break;
            }
        }
    }
    const fs::path log = t.path() / "log";
    fs::create_directories(log);
    WriteTool(bin / "id",
              "case \"$1\" in -u) echo " + s.uid + " ;; -nG) echo '" + s.groups + "' ;; *) echo 'uid=" + s.uid +
                  "' ;; esac\n");
    // One line per package asked for, as dpkg-query prints them; those in
    // MISSING are only configured. Those in UNKNOWN get no line but a
    // message, and the query then fails, as on a machine that never had them.
    WriteTool(bin / "dpkg-query",
              "printf '%s\\n' \"$*\" >> \"$LOG/dpkg\"\n"
              "shift 2\n"
              "rc=0\n"
              "for p; do\n"
              "  case \" $UNKNOWN \" in *\" $p \"*) echo \"dpkg-query: no packages found matching $p\" >&2; rc=1; continue ;; "
              "esac\n"
              "  case \" $MISSING \" in *\" $p \"*) echo \"$p deinstall ok config-files\" ;; "
              "*) echo \"$p install ok installed\" ;; esac\n"
              "done\n"
              "exit $rc\n");
    WriteTool(bin / "apt-get", "echo \"$*\" >> \"$LOG/apt\"\n");
    if (s.sudo) WriteTool(bin / "sudo", s.sudoNoPassword ? "exit 0\n" : "echo 'a password is required' >&2; exit 1\n");
    WriteTool(bin / "cmake", "echo \"$*\" >> \"$LOG/cmake\"\n");
    WriteTool(bin / "ninja", "echo \"$*\" >> \"$LOG/ninja\"\n");
    WriteTool(bin / "ctest", "echo \"$*\" >> \"$LOG/ctest\"\n");
    WriteTool(build / "DovraAdmin", "echo \"admin $*\" >> \"$LOG/started\"\nexit " + std::to_string(s.adminExit) + "\n");
    WriteTool(build / "DovraMain", "echo \"main $*\" >> \"$LOG/started\"\n");
    // A build made earlier: the run command need not configure it again.
    std::ofstream(build / "build.ninja") << "\n";
    std::ofstream(build / "CMakeCache.txt") << "CMAKE_BUILD_TYPE:STRING=RelWithDebInfo\n";

    const fs::path out = t.path() / "out";
    const fs::path err = t.path() / "err";
    const fs::path code = t.path() / "script.sh";
    std::ofstream(code) << script;
    const std::string cmd = "env -i PATH='" + bin.string() + "' HOME='" + t.path().string() + "' LOG='" +
                            log.string() + "' MISSING='" + s.missing + "' UNKNOWN='" + s.unknown + "' ROOT='" + dovra::test::SourceDir().toStdString() +
                            "' DOVRA_BUILD_DIR='" + build.string() + "' DOVRA_DATA_ROOT='" +
                            (t.path() / "data").string() + "' /bin/bash '" + code.string() + "' >'" + out.string() +
                            "' 2>'" + err.string() + "'";
    ScriptRun r;
    const int st = std::system(cmd.c_str());
    r.rc = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = ReadIfThere(out);
    r.err = ReadIfThere(err);
    r.aptCalls = ReadIfThere(log / "apt");
    r.dpkgCalls = ReadIfThere(log / "dpkg");
    r.cmakeCalls = ReadIfThere(log / "cmake");
    r.ninjaCalls = ReadIfThere(log / "ninja");
    r.started = ReadIfThere(log / "started");
    return r;
}

ScriptRun InstallPackages(const Stand& s, const std::string& list = "\"$DOVRA_RUN_PACKAGES $DOVRA_TEST_PACKAGES\"") {
    // Under the options of the run and test commands.
    return RunScript(s, "set -euo pipefail\n. \"$ROOT/scripts/packages.sh\"\ndovra_install_packages " + list + "\n");
}

const char* const kTestOnly =
    "libgtest-dev python3-pyftpdlib firebird3.0-server xvfb xauth poppler-utils qt6-base-private-dev";

TEST(PackagesScript, NothingMissingAsksNothingOfAptWithOneQuery) {
    for (const char* uid : {"0", "1000"}) {
        Stand s;
        s.uid = uid;
        ScriptRun r = InstallPackages(s);
        EXPECT_EQ(r.rc, 0) << uid << r.err;
        EXPECT_EQ(r.aptCalls, "") << uid;
        EXPECT_EQ(CountLines(r.dpkgCalls), 1) << uid << r.dpkgCalls;
        EXPECT_TRUE(Has(r.dpkgCalls, "qt6-base-dev") && Has(r.dpkgCalls, "libgtest-dev")) << r.dpkgCalls;
    }
}

TEST(PackagesScript, UserOtherThanRootIsToldWhatIsMissingAndHow) {
    const std::string plain = "apt-get update && apt-get install -y --no-install-recommends libgtest-dev xvfb";
    const std::string viaSudo =
        "sudo apt-get update && sudo apt-get install -y --no-install-recommends libgtest-dev xvfb";
    struct Case {
        const char* name;
        bool sudo, noPassword;
        const char* groups;
        bool offersSudo;
    };
    const Case cases[] = {
        {"no sudo on the machine", false, false, "tester", false},
        {"sudo, user in the sudo group", true, false, "tester sudo", true},
        {"sudo, user may use it without a password", true, true, "tester", true},
        {"sudo, user may not use it", true, false, "tester users", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stand s;
        s.missing = "xvfb libgtest-dev";
        s.sudo = c.sudo;
        s.sudoNoPassword = c.noPassword;
        s.groups = c.groups;
        ScriptRun r = InstallPackages(s);
        EXPECT_NE(r.rc, 0);
        EXPECT_EQ(r.aptCalls, "");  // apt's lock would refuse this user
        EXPECT_EQ(CountLines(r.dpkgCalls), 1);
        EXPECT_TRUE(Has(r.err, "These packages are missing: libgtest-dev xvfb\n")) << r.err;
        EXPECT_TRUE(Has(r.err, "As root:\n  " + plain + "\n")) << r.err;
        EXPECT_TRUE(Has(r.err, "  su -c '" + plain + "'\n")) << r.err;
        EXPECT_EQ(Has(r.err, viaSudo), c.offersSudo) << r.err;
        EXPECT_EQ(Has(r.err, "sudo"), c.offersSudo) << r.err;
    }
}

TEST(PackagesScript, RootInstallsOnlyWhatIsMissing) {
    Stand s;
    s.uid = "0";
    s.missing = "xvfb";
    ScriptRun r = InstallPackages(s);
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.aptCalls, "update -qq\ninstall -y --no-install-recommends xvfb\n");
}

TEST(PackagesScript, FreshMachineGetsThePackagesItNeverHad) {
    // dpkg-query fails on a package it has never heard of; the others it
    // lists still count, and every missing one is named in the list's order.
    Stand s;
    s.uid = "0";
    s.unknown = "ccache qt6-base-dev xvfb";
    s.missing = "firebird-dev";
    ScriptRun r = InstallPackages(s);
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.aptCalls, "update -qq\ninstall -y --no-install-recommends ccache qt6-base-dev firebird-dev xvfb\n");

    s.uid = "1000";
    r = InstallPackages(s);
    EXPECT_NE(r.rc, 0);
    EXPECT_EQ(r.aptCalls, "");
    EXPECT_TRUE(Has(r.err, "These packages are missing: ccache qt6-base-dev firebird-dev xvfb\n")) << r.err;
}

TEST(PackagesScript, RunCommandNeedsOnlyTheProgramsPackages) {
    // Every package only the tests use is missing: the program still starts.
    Stand s;
    s.missing = kTestOnly;
    ScriptRun r = RunScript(s, "\"$ROOT/scripts/run\" --x\n");
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(CountLines(r.dpkgCalls), 1);
    EXPECT_FALSE(Has(r.dpkgCalls, "libgtest-dev")) << r.dpkgCalls;
    EXPECT_TRUE(Has(r.dpkgCalls, "qt6-base-dev")) << r.dpkgCalls;
    EXPECT_TRUE(Has(r.started, "admin init-data ")) << r.started;
    EXPECT_TRUE(Has(r.started, "main --x\n")) << r.started;
    // The existing build is brought up to date, not configured again.
    EXPECT_EQ(r.cmakeCalls, "");
    EXPECT_TRUE(Has(r.ninjaCalls, " DovraMain DovraAdmin\n")) << r.ninjaCalls;

    // A package of the program is missing: named, and nothing is started.
    s.missing = std::string("qt6-base-dev ") + kTestOnly;
    r = RunScript(s, "\"$ROOT/scripts/run\"\n");
    EXPECT_NE(r.rc, 0);
    EXPECT_TRUE(Has(r.err, "These packages are missing: qt6-base-dev\n")) << r.err;
    EXPECT_EQ(r.started, "");
    EXPECT_EQ(r.cmakeCalls + r.ninjaCalls, "");
}

TEST(PackagesScript, TestCommandNeedsTheTestsPackagesToo) {
    Stand s;
    s.missing = "poppler-utils";
    ScriptRun r = RunScript(s, "\"$ROOT/scripts/test\"\n");
    EXPECT_NE(r.rc, 0);
    EXPECT_EQ(CountLines(r.dpkgCalls), 1);
    EXPECT_TRUE(Has(r.err, "These packages are missing: poppler-utils\n")) << r.err;
    EXPECT_EQ(r.cmakeCalls, "");

    // Nothing missing: configured again (packages installed since are
    // found), everything built, the tests run.
    s.missing.clear();
    r = RunScript(s, "\"$ROOT/scripts/test\"\n");
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_TRUE(Has(r.cmakeCalls, "-S ")) << r.cmakeCalls;
    EXPECT_FALSE(Has(r.cmakeCalls, "--target")) << r.cmakeCalls;
}

TEST(PackagesScript, RunCommandStopsWhenTheDataFolderIsRefused) {
    // DovraAdmin refuses a data folder whose database file is missing.
    Stand s;
    s.adminExit = 1;
    ScriptRun r = RunScript(s, "\"$ROOT/scripts/run\"\n");
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(Has(r.started, "admin init-data ")) << r.started;
    EXPECT_FALSE(Has(r.started, "main")) << r.started;
}

}  // namespace
