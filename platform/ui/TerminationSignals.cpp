#include "platform/ui/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace dovra {

namespace {
sigset_t terminationSet() {
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTERM);
    sigaddset(&s, SIGINT);
    sigaddset(&s, SIGHUP);
    return s;
}
}  // namespace

void BlockTerminationSignals() {
    sigset_t s = terminationSet();
    pthread_sigmask(SIG_BLOCK, &s, nullptr);
}

void WatchTerminationSignals(std::function<void(int)> onSignal) {
    sigset_t s = terminationSet();
    int fd = signalfd(-1, &s, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd < 0) return;
    auto* n = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(n, &QSocketNotifier::activated, n, [fd, onSignal = std::move(onSignal)] {
        signalfd_siginfo info;
        while (::read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
            if (onSignal) onSignal(static_cast<int>(info.ssi_signo));
        }
    });
}

}  // namespace dovra
