// Timing helpers of the benchmarks: the median of runs, a timed loop, the
// line a measured step prints against its target, and the scale option.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <vector>

namespace dovra::bench {

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median in milliseconds of `runs` calls of `work`; `rows` keeps what
// the last call returned.
inline double MedianMs(int runs, const std::function<int()>& work, int& rows) {
    std::vector<double> v;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        rows = work();
        v.push_back(t.nsecsElapsed() / 1e6);
    }
    return Median(std::move(v));
}

// The CPU time this process has used, in milliseconds (every thread: the
// in-process engine's work counts too). On a machine shared with other work
// it shows what a step costs better than the time on the clock.
inline double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Median of `runs` calls of `work`: the time on the clock and the CPU time.
struct WallCpu {
    double wall = 0, cpu = 0;
};
inline WallCpu MedianWallCpu(int runs, const std::function<int()>& work, int& rows) {
    std::vector<double> w, c;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const double c0 = ProcessCpuMs();
        t.start();
        rows = work();
        w.push_back(t.nsecsElapsed() / 1e6);
        c.push_back(ProcessCpuMs() - c0);
    }
    return {Median(std::move(w)), Median(std::move(c))};
}

// The value of "--scale F" among a benchmark's arguments (1 when absent).
inline double ScaleOption(const QStringList& args) {
    double scale = 1.0;
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--scale")) scale = args[i + 1].toDouble();
    return scale;
}

// A measured step: its runs in milliseconds and its target (0: none).
struct Stat {
    const char* name;
    double target;
    std::vector<double> ms;
};

// "name  median … ms  min …  max …  target … ms  ok|OVER", the name padded
// to `nameWidth`.
inline void Print(const Stat& s, int nameWidth) {
    std::vector<double> v = s.ms;
    std::sort(v.begin(), v.end());
    const double median = v[v.size() / 2];
    std::printf("%-*s median %8.1f ms  min %8.1f  max %8.1f  target %6.0f ms  %s\n", nameWidth, s.name, median,
                v.front(), v.back(), s.target, s.target <= 0 || median < s.target ? "ok" : "OVER");
}

// The machine's load average over the last minute (-1 where unknown): the
// benchmarks print it beside figures taken on a shared machine.
inline double LoadAverage() {
    QFile f("/proc/loadavg");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return QString::fromLatin1(f.readAll()).section(' ', 0, 0).toDouble();
}

}  // namespace dovra::bench
