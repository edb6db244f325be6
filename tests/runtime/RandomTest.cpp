// The program's random source: a seed repeats its sequence, draws stay in their bounds.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "runtime/core/Random.h"

namespace {

// Checks that the program-wide random source can be replayed from a seed and keeps its draws in
// bounds. The tests share one generator and seed it first, so earlier use does not affect them.
// Draws takes numbers from it and so moves it on; two lists can be equal only if both start from
// the same point.
std::vector<std::int64_t> Draws(rt::Random& random, int n) {
    std::vector<std::int64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(random.Range(0, 1'000'000));
    return out;
}

TEST(Random, TheSameSeedRepeatsTheSequenceAndAnotherSeedDoesNot) {
    rt::Random& random = rt::Random::Main();
    random.Seed(20261231);
    EXPECT_EQ(random.SeedValue(), 20261231u);
    const std::vector<std::int64_t> first = Draws(random, 16);
    // Taken after the 16 draws, so the repeat below must make the same calls in the same order to
    // reach it.
    const double uniform = random.Uniform01();
    random.Seed(20261231);
    EXPECT_EQ(Draws(random, 16), first);
    EXPECT_EQ(random.Uniform01(), uniform);
    random.Seed(20261232);
    EXPECT_NE(Draws(random, 16), first);
    // Seeds differing only above 32 bits are different seeds.
    random.Seed(20261231ull + (1ull << 32));
    // The low 32 bits equal those of the first seed, so a seed cut to 32 bits would repeat the
    // first sequence.
    EXPECT_NE(Draws(random, 16), first);
}

TEST(Random, RangesHoldTheirEndsAndAnEmptyRangeGivesItsLowEnd) {
    rt::Random& random = rt::Random::Main();
    random.Seed(7);
    std::set<std::int64_t> seen;
    // Over 400 draws the chance of missing one of four values is about 4 * 0.75^400, practically
    // zero.
    for (int i = 0; i < 400; ++i) {
        const std::int64_t d = random.Range(1, 4);
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 4);
        seen.insert(d);
        const double u = random.Uniform01();
        ASSERT_GE(u, 0.0);
        // The upper end is excluded here, while Range includes both of its ends.
        ASSERT_LT(u, 1.0);
    }
    EXPECT_EQ(seen, (std::set<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(random.Range(5, 5), 5);
    // With the high end below the low one there is nothing to choose from, and the low end is
    // returned.
    EXPECT_EQ(random.Range(5, 2), 5);
}

}  // namespace
