// Turning the event loop in tests that wait for timers or queued calls.
#pragma once

#include <functional>

namespace dovra::test {

// Processes events until `done` answers true, or at most five seconds.
void RunUntil(const std::function<bool()>& done);

}  // namespace dovra::test
