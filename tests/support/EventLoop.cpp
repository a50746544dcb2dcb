#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace dovra::test {

void RunUntil(const std::function<bool()>& done, int limitMs) {
    QDeadlineTimer deadline(limitMs);
    // The tick wakes a loop that waits for events, so `done` and the
    // deadline are looked at even when nothing else happens. A loop that
    // only processed what is pending would spin a core for the whole wait.
    QTimer tick;
    tick.start(4);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void RunFor(int ms) {
    RunUntil([] { return false; }, ms);
}

}  // namespace dovra::test
