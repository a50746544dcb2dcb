// A question asked while a worker thread runs ("…を中止しますか？").
//
// A worker that ends while the question is open would otherwise show its
// closing message over the question, and the answer would then be applied
// to work that has already ended. Here the worker's end waits for the
// answer: it is handled once the question closes, and the answer is then
// dropped (the work is done, there is nothing left to stop).
#pragma once

#include <functional>
#include <utility>

namespace dovra {

class TWorkQuestion {
public:
    // Asks through `ask`; true when the answer is yes and the work is still
    // running. A worker's end that came meanwhile is handled before this
    // returns (false).
    bool Ask(const std::function<bool()>& ask) {
        asking_ = true;
        const bool yes = ask();
        asking_ = false;
        if (!pending_) return yes;
        auto finish = std::move(pending_);
        pending_ = nullptr;
        finish();
        return false;
    }

    // The worker's end: `finish` runs now, or once the open question closes.
    void Finish(std::function<void()> finish) {
        if (asking_) {
            pending_ = std::move(finish);
            return;
        }
        finish();
    }

private:
    bool asking_ = false;
    std::function<void()> pending_;
};

}  // namespace dovra
