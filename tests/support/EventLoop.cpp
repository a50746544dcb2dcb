#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace dovra::test {

void RunUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace dovra::test
