#pragma once
// Seeded random numbers that come out the same on every compiler and platform
// (xoshiro256** seeded through splitmix64), so a seed reproduces a run.
// Not thread-safe: one generator per thread, Global() for the main thread.
#include <cstdint>
#include <iterator>
#include <utility>

namespace bellhop {

class Random {
public:
    static constexpr uint64_t DefaultGlobalSeed = 1;

    explicit Random(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t NextU64();
    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    uint64_t NextBelow(uint64_t bound);

    // Returns minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // Both ends can come out; the bounds may be given in either order.
    float Range(float minInclusive, float maxInclusive);
    float Value();  // [0, 1)
    // Always false for p <= 0, always true for p >= 1.
    bool Chance(float p) { return Value() < p; }

    // Fisher-Yates over a random-access range.
    template <class It>
    void Shuffle(It first, It last) {
        auto count = std::distance(first, last);
        for (decltype(count) i = count - 1; i > 0; --i) {
            auto j = static_cast<decltype(count)>(NextBelow(static_cast<uint64_t>(i) + 1));
            using std::swap;
            swap(first[i], first[j]);
        }
    }

    // Seeded with DefaultGlobalSeed until SeedGlobal (e.g. from --seed).
    static Random& Global();
    static void SeedGlobal(uint64_t seed) { Global().Seed(seed); }

private:
    uint64_t state_[4] = {};
};

}  // namespace bellhop
