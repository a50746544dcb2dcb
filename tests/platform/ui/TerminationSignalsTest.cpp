#include "platform/ui/TerminationSignals.h"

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
    QElapsedTimer t;
    t.start();
    while (got == 0 && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(got, SIGTERM);
}
