#pragma once
// The unbiased shuffle of the deal and of the opponent's stock pick: Fisher-Yates from the top,
// one strong random byte per draw, bytes that would favour low indices drawn again.
#include "engine/Random.h"
#include <cstddef>
#include <utility>
#include <vector>

// A uniform index in [0, n) for 1 <= n <= 255: bytes at or above n * floor(255 / n) are
// rejected, so every remainder is reached by the same number of bytes.
inline int UnbiasedIndex(engine::ByteSource& bytes, int n) {
    const int bound = n * (255 / n);
    int b = bytes.NextByte();
    while (b >= bound) {
        b = bytes.NextByte();
    }
    return b % n;
}

// Swaps whole entries only, so a tile pair keeps its own A/B order. At most 255 entries.
template <class T> void ByteShuffle(std::vector<T>& items, engine::ByteSource& bytes) {
    int n = static_cast<int>(items.size());
    while (n > 1) {
        const int k = UnbiasedIndex(bytes, n);
        n -= 1;
        std::swap(items[static_cast<std::size_t>(k)], items[static_cast<std::size_t>(n)]);
    }
}
