/*
 * Keeps one byte of impossible values per rival tile, oldest first, and samples hands that respect
 * them. A miss marks every tile held at that moment, and a drawn tile joins unmarked at the back,
 * so entries run from most to least constrained, the order SampleHand relies on.
 */
#include "round/RivalMemory.h"
#include <algorithm>

namespace {

uint8_t ValuesOf(const TilePair& tile) {
    return static_cast<uint8_t>((1u << tile[0]) | (1u << tile[1]));
}

} // namespace

int PickTile(TileMask m, SearchRandom& random) {
    // Drops the k lowest set bits, leaving the chosen one lowest; with 5 tiles k runs from 0 to 4.
    for (int k = random.Below(Count(m)); k > 0; --k) {
        m &= m - 1;
    }
    return std::countr_zero(m);
}

void RivalMemory::NewRound(int tiles) {
    lacking_.assign(static_cast<std::size_t>(tiles), 0);
}

void RivalMemory::Missed(const Ends& ends) {
    if (ends[0] < 0) {
        return; // every tile fits the empty board
    }
    const uint8_t values = ValuesOf({ends[0], ends[1]});
    for (uint8_t& lack : lacking_) {
        lack |= values;
    }
}

void RivalMemory::Drew(const Ends& ends) {
    // The miss is marked before the new entry is added, since it says nothing about the tile just
    // drawn.
    Missed(ends);
    lacking_.push_back(0);
}

void RivalMemory::Passed(const Ends& ends) {
    Missed(ends);
}

void RivalMemory::Played(const TilePair& tile) {
    if (lacking_.empty()) {
        return;
    }
    // Tile {2,5} gives bits 0b100100, so an entry lacking 2 is passed over. If no entry could show
    // the tile, the newest is dropped, so the count still falls by one.
    const uint8_t values = ValuesOf(tile);
    const auto from = std::find_if(lacking_.begin(), lacking_.end(),
                                   [values](uint8_t lack) { return (lack & values) == 0; });
    lacking_.erase(from == lacking_.end() ? lacking_.end() - 1 : from);
}

void RivalMemory::Resize(int tiles) {
    lacking_.resize(static_cast<std::size_t>(std::max(tiles, 0)), 0);
}

TileMask RivalMemory::SampleHand(TileMask hidden, SearchRandom& random) const {
    // The most constrained tiles choose first; with nested constraints every choice leaves
    // the same number of ways to go on, so the hand comes out uniform.
    TileMask hand = 0;
    for (const uint8_t lack : lacking_) {
        if (hidden == 0) {
            break;
        }
        TileMask allowed = hidden & ~TilesShowingAny(lack);
        if (allowed == 0) {
            allowed = hidden;
        }
        const TileMask tile = Bit(PickTile(allowed, random));
        hand |= tile;
        hidden &= ~tile;
    }
    return hand;
}
