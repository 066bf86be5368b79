#pragma once
// What the duels share: each match's own seeds, the slot a side draws from the stock, and the
// percentiles of the decision times.
#include "engine/Random.h"
#include "round/RoundState.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// A seed for match `match` of a run seeded with `seed`; `salt` tells its streams apart.
inline uint64_t Mix(uint64_t seed, uint64_t match, uint64_t salt) {
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + match * 0xBF58476D1CE4E5B9ull + salt;
    z = (z ^ (z >> 31)) * 0x94D049BB133111EBull;
    return z ^ (z >> 29);
}

// A stock slot not drawn yet, picked by the ordinary integers; -1 for an empty stock.
inline int PickUndrawn(const RoundState& s, engine::IntRandom& ints) {
    int k = ints.Range(0, StockLeft(s));
    for (int i = 0; i < static_cast<int>(s.stock.size()); ++i) {
        if (!s.stock[static_cast<std::size_t>(i)].drawn && k-- == 0) {
            return i;
        }
    }
    return -1;
}

// The nearest-rank percentile `p` (0..1] of `values`; 0 for none.
inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    const auto k = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    const auto at = values.begin() + static_cast<long>(std::min(k, values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}
