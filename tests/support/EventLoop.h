// Turning the event loop in tests that wait for timers or queued calls.
#pragma once

#include <functional>

namespace dovra::test {

// Processes events until `done` answers true, or at most `limitMs`
// (five seconds unless told). The loop sleeps while nothing is pending and
// looks at `done` after every batch of events and at least every few
// milliseconds, so a wait for a timer costs no CPU.
void RunUntil(const std::function<bool()>& done, int limitMs = 5000);

// Processes events for `ms` milliseconds, sleeping while nothing is pending.
void RunFor(int ms);

// Deletes now the objects whose deleteLater() is pending.
void FlushDeletes();

}  // namespace dovra::test
