#pragma once
// What one side has learnt about the tiles its rival holds. A rival that draws or passes holds
// no tile showing an open end; each tile it holds then keeps those values as values it cannot
// show, until it is played. Older tiles have seen every miss a newer one has, so the tile a
// play came from is taken to be the oldest that could show it: that keeps what is remembered
// true whichever tile it really was.
#include "round/RoundState.h"
#include "round/SearchRandom.h"
#include "round/TileSet.h"
#include <cstdint>
#include <vector>

class RivalMemory {
public:
    void NewRound(int tiles = kHandTiles);
    // The rival could not play on `ends` and took a stock tile.
    void Drew(const Ends& ends);
    // The rival could not play on `ends` and could not draw.
    void Passed(const Ends& ends);
    void Played(const TilePair& tile);
    // Follows the count the table shows, should an event have been missed.
    void Resize(int tiles);
    // What was remembered before, as Lacking() gave it (a continued match).
    void Restore(std::vector<uint8_t> lacking) { lacking_ = std::move(lacking); }

    int Tiles() const { return static_cast<int>(lacking_.size()); }
    // For each tile held, oldest first: bit v set when it cannot show v.
    const std::vector<uint8_t>& Lacking() const { return lacking_; }
    // A hand for the rival drawn from `hidden`, uniformly among those that agree with what each
    // of its tiles lacks (a place nothing agrees with takes any tile).
    TileMask SampleHand(TileMask hidden, SearchRandom& random) const;

private:
    void Missed(const Ends& ends);
    std::vector<uint8_t> lacking_;
};

// A tile of `m` chosen uniformly; `m` must not be empty.
int PickTile(TileMask m, SearchRandom& random);
