#pragma once
// The one random source of the program. Seeded once at start: from the clock, or from the
// `--seed` option so that a headless run repeats exactly. Main thread only.

#include <cstdint>
#include <random>

namespace rt {

class Random {
public:
    // The program's source.
    static Random& Main();

    // Starts the sequence anew from `seed`; the same seed gives the same draws.
    void Seed(std::uint64_t seed);
    // Seeds from the system clock (the start of every run without `--seed`).
    void SeedFromClock();
    // The seed the sequence started from (logged at start, so a run can be repeated).
    std::uint64_t SeedValue() const { return seed_; }

    // A whole number in [lo, hi] (lo when hi < lo).
    std::int64_t Range(std::int64_t lo, std::int64_t hi);
    // A number in [0, 1).
    double Uniform01();
    // The generator itself, for the standard distributions.
    std::mt19937& Engine() { return engine_; }

private:
    Random();
    std::uint64_t seed_ = 0;
    std::mt19937 engine_;
};

}  // namespace rt
