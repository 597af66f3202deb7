#include "platform/Random.h"

namespace bellhop {
namespace {

constexpr uint64_t RotateLeft(uint64_t value, int shift) { return (value << shift) | (value >> (64 - shift)); }

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// 24 random bits as a float in [0, 1): every value is exact, none rounds up to 1.
constexpr float Unit24 = 1.0f / 16777216.0f;

}  // namespace

void Random::Seed(uint64_t seed) {
    // splitmix64 outputs of successive states are distinct, so the state is never all zero.
    for (uint64_t& word : state_) word = SplitMix64(seed);
}

uint64_t Random::NextU64() {
    const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

uint64_t Random::NextBelow(uint64_t bound) {
    if (bound == 0) return 0;
    // Reject the short top slice that would make low results more likely.
    const uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        uint64_t x = NextU64();
        if (x >= threshold) return x % bound;
    }
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span can exceed INT_MAX, so take it in 64 bits.
    auto span = static_cast<uint64_t>(int64_t{maxExclusive} - int64_t{minInclusive});
    return static_cast<int>(int64_t{minInclusive} + static_cast<int64_t>(NextBelow(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    float low = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    float high = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    // 24 bits over 2^24 - 1 steps so that both ends are reachable.
    float t = static_cast<float>(NextU64() >> 40) / 16777215.0f;
    float value = low + (high - low) * t;
    // Rounding in the lerp can step just past an end.
    return value < low ? low : (value > high ? high : value);
}

float Random::Value() { return static_cast<float>(NextU64() >> 40) * Unit24; }

Random& Random::Global() {
    static Random global(DefaultGlobalSeed);
    return global;
}

}  // namespace bellhop
