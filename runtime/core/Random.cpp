/*
 * Wraps a Mersenne Twister engine that is seeded from the clock on construction and can be
 * reseeded to repeat a sequence.
 */
#include "runtime/core/Random.h"

#include <chrono>

namespace rt {

Random& Random::Main() {
    static Random random;
    return random;
}

Random::Random() {
    SeedFromClock();
}

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    // Both halves enter the seed sequence, so 1 and 4294967297 give it different input.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    engine_.seed(sequence);
}

void Random::SeedFromClock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    Seed(static_cast<std::uint64_t>(ticks));
}

std::int64_t Random::Range(std::int64_t lo, std::int64_t hi) {
    // The distribution requires lo <= hi; this return draws nothing from the engine.
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(engine_);
}

double Random::Uniform01() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

}  // namespace rt
