#include "platform/ui/TerminationSignals.h"

#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

// A SIGTERM reaches the callback in the event loop
// instead of any library's own handler.
TEST(TerminationSignals, SigtermReachesTheCallback) {
    dovra::BlockTerminationSignals();
    int got = 0;
    dovra::WatchTerminationSignals([&got](int signo) { got = signo; });
    // Sent to this thread only: other threads of the test process may not block it.
    ASSERT_EQ(raise(SIGTERM), 0);
    dovra::test::RunUntil([&got] { return got != 0; });
    EXPECT_EQ(got, SIGTERM);
}
