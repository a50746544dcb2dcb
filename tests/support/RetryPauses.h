// The pauses between a numbering's tries, taken over by a test.
#pragma once

#include "core/UBRA_Common.h"

#include <functional>
#include <vector>

namespace dovra::test {

// While it lives, each pause between tries is counted (`attempts`, the try
// it follows) and runs `between` in place of the wait.
struct RetryPauses {
    explicit RetryPauses(std::function<void()> between = {}) {
        SetNewNumberRetryPause([this, between](int attempt) {
            attempts.push_back(attempt);
            if (between) between();
        });
    }
    ~RetryPauses() { SetNewNumberRetryPause(nullptr); }
    RetryPauses(const RetryPauses&) = delete;
    RetryPauses& operator=(const RetryPauses&) = delete;
    std::vector<int> attempts;
};

}  // namespace dovra::test
