/*
 * Checks the random generator from its raw 64-bit sequence up to the ranges, chances and shuffles
 * drawn from it. The sequence tests compare exact values, because the same seed must give the same
 * numbers again. The other tests draw many values from a fixed seed and check bounds, coverage and
 * rough frequencies, so they give the same result on every run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <numeric>
#include <vector>

#include "platform/Random.h"

namespace bellhop {
namespace {

// Takes the generator by reference and advances it, so a second call continues the sequence
// instead of repeating it.
std::vector<uint64_t> Draw(Random& random, int count) {
    std::vector<uint64_t> values;
    for (int i = 0; i < count; ++i) values.push_back(random.NextU64());
    return values;
}

TEST(RandomSequence, MatchesReferenceXoshiro256StarStar) {
    // From the published splitmix64 + xoshiro256** algorithms; a change here breaks
    // every recorded seed, so it must stay put on every compiler.
    Random random(1);
    EXPECT_EQ(Draw(random, 4), (std::vector<uint64_t>{0xb3f2af6d0fc710c5ULL, 0x853b559647364ceaULL,
                                                      0x92f89756082a4514ULL, 0x642e1c7bc266a3a7ULL}));
}

TEST(RandomSequence, SameSeedRepeatsAndDistinctSeedsDiffer) {
    Random a(42), b(42);
    EXPECT_EQ(Draw(a, 16), Draw(b, 16));

    // This generator has already given 16 values, so a match with a fresh one shows that no
    // earlier state is left.
    a.Seed(42);
    Random fresh(42);
    EXPECT_EQ(Draw(a, 16), Draw(fresh, 16));  // reseeding restarts the sequence

    for (uint64_t other : {0ULL, 1ULL, 43ULL, ~0ULL}) {
        Random x(42), y(other);
        EXPECT_NE(Draw(x, 8), Draw(y, 8)) << other;
    }
}

TEST(RandomSequence, GlobalFollowsSeedGlobal) {
    Random::SeedGlobal(1234);
    Random expected(1234);
    EXPECT_EQ(Draw(Random::Global(), 8), Draw(expected, 8));
    // The global generator is shared by the whole process, so the default seed is put back for
    // whatever runs next.
    Random::SeedGlobal(Random::DefaultGlobalSeed);
}

TEST(RandomRange, IntStaysInBoundsAndReachesEveryValue) {
    struct Case {
        int min;
        int max;
    };
    // The upper bound is excluded: {0, 1} can give just 0, and {-3, 4} has seven values.
    const Case cases[] = {{0, 1}, {-3, 4}, {0, 10}, {1000, 1003}};
    Random random(7);
    for (const Case& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < 5000; ++i) {
            int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            ++seen[value];
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
    // An empty or reversed range of ints returns the lower argument as given.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which overflows an int if it is computed as one.
        int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
    }
}

TEST(RandomRange, BoundedDrawIsUnbiased) {
    // With plain modulo, a bound of 3 * 2^62 makes [0, 2^62) come out half the time
    // instead of a third.
    Random random(99);
    const uint64_t bound = 3ULL << 62;
    int low = 0;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        uint64_t value = random.NextBelow(bound);
        ASSERT_LT(value, bound);
        if (value < (1ULL << 62)) ++low;
    }
    // The tolerance is over six standard deviations for 6000 draws, yet far too narrow to let the
    // biased half through.
    EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3.0, 0.04);
}

TEST(RandomRange, FloatIsInclusiveAndValueIsHalfOpen) {
    Random random(3);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        sum += value;

        float ranged = random.Range(-1.5f, 2.5f);
        ASSERT_GE(ranged, -1.5f);
        ASSERT_LE(ranged, 2.5f);
        // Unlike the int version, reversed float bounds still span the interval between them.
        float reversed = random.Range(2.0f, -1.0f);
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.02);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomRange, Chance) {
    Random random(11);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        // Value can be exactly 0 but never 1, so these two hold on every draw if the comparison is
        // strictly less than the chance.
        ASSERT_FALSE(random.Chance(0.0f));
        ASSERT_TRUE(random.Chance(1.0f));
        if (random.Chance(0.25f)) ++hits;
    }
    EXPECT_NEAR(hits / 10000.0, 0.25, 0.02);
}

TEST(RandomShuffle, KeepsElementsAndReachesEveryOrder) {
    Random random(5);
    std::vector<int> values(20);
    std::iota(values.begin(), values.end(), 0);
    std::vector<int> shuffled = values;
    random.Shuffle(shuffled.begin(), shuffled.end());
    // A shuffle that did nothing would pass the permutation check, so the order must differ as
    // well.
    EXPECT_NE(shuffled, values);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), values.begin()));

    Random again(5);
    std::vector<int> repeat = values;
    again.Shuffle(repeat.begin(), repeat.end());
    EXPECT_EQ(repeat, shuffled);

    // An off-by-one in Fisher-Yates reaches only some of the six orders, or favours some.
    std::map<std::array<int, 3>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        std::array<int, 3> three = {0, 1, 2};
        random.Shuffle(three.begin(), three.end());
        ++orders[three];
    }
    ASSERT_EQ(orders.size(), 6u);
    // 6000 shuffles over six orders average 1000 each. The margin of 120 is about four standard
    // deviations.
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 120);

    // Ranges of zero and one element have nothing to swap, and a loop counting down from the
    // length minus one must not wrap around on them.
    std::vector<int> empty;
    random.Shuffle(empty.begin(), empty.end());
    int single[1] = {9};
    random.Shuffle(single, single + 1);
    EXPECT_EQ(single[0], 9);
}

}  // namespace
}  // namespace bellhop
