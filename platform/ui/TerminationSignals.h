// Orderly ending on SIGTERM, SIGINT and SIGHUP (log-out, `kill`): the
// signals are blocked in every thread and read from a descriptor by the
// main thread's event loop, so no library's own handler swallows them.
#pragma once

#include <functional>

namespace dovra {

// Call first in main(), before any thread exists.
void BlockTerminationSignals();
// Call once the application object exists; `onSignal` runs in the main
// thread for each signal received.
void WatchTerminationSignals(std::function<void(int signo)> onSignal);

}  // namespace dovra
