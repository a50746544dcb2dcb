// Deterministic random numbers for the data generators (splitmix64): the same
// seed gives the same office on every machine and every run.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dovra::bench {

class SplitMix {
public:
    explicit SplitMix(uint64_t seed) : s_(seed) {}
    // One stream per table and row, so that a row does not depend on how
    // many numbers the rows before it drew.
    SplitMix(uint64_t seed, uint64_t table, int64_t row) : s_(seed * 1000003ull + table * 7919ull + uint64_t(row)) {}
    uint64_t next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool percent(int p) { return below(100) < p; }
    template <class T, size_t N>
    const T& pick(const T (&a)[N]) { return a[below(int(N))]; }

private:
    uint64_t s_;
};

}  // namespace dovra::bench
