// The set-up scripts' package step (scripts/packages.sh): apt is asked only
// for missing packages and only by root; another user is told what is
// missing and how to install it.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using dovra::test::TempDir;

void WriteTool(const fs::path& p, const std::string& body) {
    std::ofstream(p) << "#!/bin/sh\n" << body;
    ::chmod(p.c_str(), 0755);
}

std::string Read(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

struct ScriptRun {
    int rc = -1;
    std::string err;
    std::string aptCalls;
};

// Runs dovra_install_packages with stand-ins for id, dpkg-query and apt-get.
ScriptRun InstallPackages(const std::string& uid, const std::string& missing) {
    TempDir t;
    const fs::path bin = t.path() / "bin";
    fs::create_directories(bin);
    WriteTool(bin / "id", "echo " + uid + "\n");
    // Every package is installed except those named in MISSING.
    WriteTool(bin / "dpkg-query",
              "for a; do last=$a; done\n"
              "case \" $MISSING \" in *\" $last \"*) exit 1 ;; esac\n"
              "printf 'install ok installed'\n");
    WriteTool(bin / "apt-get", "echo \"$*\" >> \"$APT_LOG\"\n");
    const fs::path err = t.path() / "err";
    const fs::path aptLog = t.path() / "apt.log";
    const std::string cmd = "env PATH='" + bin.string() + ":/usr/bin:/bin' MISSING='" + missing + "' APT_LOG='" +
                            aptLog.string() + "' bash -c '. \"" + DOVRA_SOURCE_DIR +
                            "/scripts/packages.sh\" && dovra_install_packages' >/dev/null 2>'" + err.string() + "'";
    ScriptRun r;
    const int st = std::system(cmd.c_str());
    r.rc = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = Read(err);
    r.aptCalls = fs::exists(aptLog) ? Read(aptLog) : std::string();
    return r;
}

TEST(PackagesScript, NothingMissingAsksNothingOfApt) {
    for (const char* uid : {"0", "1000"}) {
        ScriptRun r = InstallPackages(uid, "");
        EXPECT_EQ(r.rc, 0) << uid << r.err;
        EXPECT_EQ(r.aptCalls, "") << uid;
    }
}

TEST(PackagesScript, UserOtherThanRootIsToldWhatIsMissingAndHow) {
    ScriptRun r = InstallPackages("1000", "xvfb libgtest-dev");
    EXPECT_NE(r.rc, 0);
    EXPECT_EQ(r.aptCalls, "");  // apt's lock would refuse this user
    EXPECT_NE(r.err.find("These packages are missing: libgtest-dev xvfb"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("sudo apt-get install -y --no-install-recommends libgtest-dev xvfb"), std::string::npos)
        << r.err;
}

TEST(PackagesScript, RootInstallsOnlyWhatIsMissing) {
    ScriptRun r = InstallPackages("0", "xvfb");
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.aptCalls, "update -qq\ninstall -y --no-install-recommends xvfb\n");
}

}  // namespace
