// Measuring aid of the start (bench/startup_bench.cpp, tests that start the
// program): with `--startup-probe` the program prints to stderr, each line
// with the CLOCK_MONOTONIC time in nanoseconds,
//   startup-probe main <ns>      main() was entered
//   startup-probe window <ns>    the main window's first paint is done
//   startup-probe content <ns>   the first paint of the work area after the
//                                start-up chain opened the customer ledger
//   startup-probe dialog <text>  a dialog or message box is shown (its text)
// and ends the program as a log-out does once "content" is printed.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

namespace dovra {

class TA_QXR_MAINForm;

// The monotonic clock in nanoseconds.
int64_t MonotonicNs();

class StartupProbe : public QObject {
public:
    // `mainEntered`: MonotonicNs() at the start of main(); `done` ends the program.
    StartupProbe(TA_QXR_MAINForm* mainForm, int64_t mainEntered, std::function<void()> done);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TA_QXR_MAINForm* main_;
    std::function<void()> done_;
    bool windowPainted_ = false;
    bool contentPainted_ = false;
};

}  // namespace dovra
