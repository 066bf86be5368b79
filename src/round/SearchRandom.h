#pragma once
// The opponent's own fast generator (splitmix64), seeded from the ordinary random integers so
// that a seed still decides every game; never from the strong byte source.
#include "engine/Random.h"
#include <cstdint>

class SearchRandom {
public:
    explicit SearchRandom(uint64_t seed) : state_(seed) {}
    // Two ordinary integers make the seed.
    static SearchRandom From(engine::IntRandom& ints) {
        const auto hi = static_cast<uint64_t>(ints.Range(0, 1 << 30));
        const auto lo = static_cast<uint64_t>(ints.Range(0, 1 << 30));
        return SearchRandom((hi << 30) | lo);
    }
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, n) for 0 < n < 2^32; the bias of the multiply is far below what play can notice.
    int Below(int n) { return static_cast<int>(((Next() >> 32) * static_cast<uint64_t>(n)) >> 32); }

private:
    uint64_t state_;
};
