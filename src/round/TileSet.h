#pragma once
// Sets of tiles as 28-bit masks, for the opponent's search: a tile's bit is its place in the
// generated set. Which tiles fit an end is taken from WhereFits, so the rule stays written once.
#include "round/RoundState.h"
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

using TileMask = uint32_t;

constexpr TileMask kAllTiles = (TileMask{1} << kSetTiles) - 1;

constexpr TileMask Bit(int id) {
    return TileMask{1} << id;
}

namespace tile_tables {

struct Tables {
    std::array<std::array<int8_t, 7>, 7> ids{};
    std::array<TileMask, 7> showing{};
    std::array<TileMask, 128> showingAny{};
};

constexpr Tables kTables = [] {
    Tables t;
    for (int id = 0; id < kSetTiles; ++id) {
        const TilePair tile = kDoubleSixSet[static_cast<std::size_t>(id)];
        const auto a = static_cast<std::size_t>(tile[0]), b = static_cast<std::size_t>(tile[1]);
        t.ids[a][b] = t.ids[b][a] = static_cast<int8_t>(id);
        for (int32_t v = 0; v < 7; ++v) {
            if (WhereFits({v, v}, tile) != Branch::NONE) {
                t.showing[static_cast<std::size_t>(v)] |= Bit(id);
            }
        }
    }
    for (std::size_t values = 0; values < t.showingAny.size(); ++values) {
        for (std::size_t v = 0; v < 7; ++v) {
            if (values & (std::size_t{1} << v)) {
                t.showingAny[values] |= t.showing[v];
            }
        }
    }
    return t;
}();

} // namespace tile_tables

// The tile's place in the generated set; either order of its values gives the same place.
constexpr int TileId(const TilePair& tile) {
    return tile_tables::kTables
        .ids[static_cast<std::size_t>(tile[0])][static_cast<std::size_t>(tile[1])];
}
constexpr TilePair TileOf(int id) { // the lower value first
    return kDoubleSixSet[static_cast<std::size_t>(id)];
}
TileMask MaskOf(const std::vector<TilePair>& tiles);

// The tiles showing `value` (0..6).
constexpr TileMask TilesShowing(int32_t value) {
    return tile_tables::kTables.showing[static_cast<std::size_t>(value)];
}
// The tiles showing any value whose bit is set in `values`.
constexpr TileMask TilesShowingAny(uint8_t values) {
    return tile_tables::kTables.showingAny[values & 0x7F];
}
// The tiles that can be played on these ends: every tile on the empty board.
constexpr TileMask FittingTiles(const Ends& ends) {
    return ends[0] == -1 ? kAllTiles : TilesShowing(ends[0]) | TilesShowing(ends[1]);
}

// Bit arithmetic rather than std::popcount: without a popcount instruction in the baseline
// target that becomes a library call, and the search counts hands at every step.
constexpr int Count(TileMask m) {
    m = m - ((m >> 1) & 0x55555555u);
    m = (m & 0x33333333u) + ((m >> 2) & 0x33333333u);
    m = (m + (m >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((m * 0x01010101u) >> 24);
}
constexpr bool IsDouble(int id) {
    const TilePair t = TileOf(id);
    return t[0] == t[1];
}
