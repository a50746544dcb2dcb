// Where the suite's CPU time goes: with DOVRA_TEST_CPU_LOG=FILE set, each
// test appends a line "Suite.Test<TAB>ms<TAB>children ms" to FILE, the CPU
// time (user + system) of the test process and of the child processes it
// waited for, from the test's start (its fixture's SetUp) to its end.
// docs/benchmarks.md ("The test suite") tells how it is read.
#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace dovra::test {

class TestCpuLog : public ::testing::EmptyTestEventListener {
public:
    // Adds the log to the test run when DOVRA_TEST_CPU_LOG is set.
    static void InstallIfAsked() {
        if (const char* path = std::getenv("DOVRA_TEST_CPU_LOG"); path && *path)
            ::testing::UnitTest::GetInstance()->listeners().Append(new TestCpuLog(path));
    }

private:
    explicit TestCpuLog(std::string path) : path_(std::move(path)) {}
    static double Ms(int who) {
        rusage u{};
        getrusage(who, &u);
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    }
    void OnTestStart(const ::testing::TestInfo&) override {
        self_ = Ms(RUSAGE_SELF);
        children_ = Ms(RUSAGE_CHILDREN);
    }
    void OnTestEnd(const ::testing::TestInfo& t) override {
        if (FILE* f = std::fopen(path_.c_str(), "a")) {
            std::fprintf(f, "%s.%s\t%.1f\t%.1f\n", t.test_suite_name(), t.name(), Ms(RUSAGE_SELF) - self_,
                         Ms(RUSAGE_CHILDREN) - children_);
            std::fclose(f);
        }
    }
    std::string path_;
    double self_ = 0, children_ = 0;
};

}  // namespace dovra::test
