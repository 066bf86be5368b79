#pragma once
// One way the hidden tiles could lie (the rival's hand and the stock's order), played out to
// the round's end by a quick rule of thumb for both sides. The rules are the round value's:
// the same fit test and the same hand-over.
#include "round/HandOver.h"
#include "round/SearchRandom.h"
#include "round/TileSet.h"
#include <array>
#include <cstdint>

struct SampledRound {
    std::array<TileMask, 2> hands{}; // by SideIndex
    Ends ends{-1, -1};
    std::array<int8_t, kSetTiles> stock{}; // tile ids; the next draw is the last one left
    int stockLeft = 0;
    GameMode mode = GameMode::CLASSIC; // All Fives draws as the draw game does
    // All Fives: what the ends count besides their values, and what each side has scored since
    // the search began. Left alone in the other games.
    bool fives = false;
    bool lone = false;                // the first tile is alone on the board
    std::array<bool, 2> doubleEnds{}; // the end's tile is a double, lying across its line
    std::array<int, 2> points{};      // by SideIndex
};

inline int HandSize(const SampledRound& r, Player side) {
    return Count(r.hands[SideIndex(side)]);
}
inline bool CanPlay(const SampledRound& r, Player side) {
    return (r.hands[SideIndex(side)] & FittingTiles(r.ends)) != 0;
}
inline bool CanDraw(const SampledRound& r) {
    return r.mode != GameMode::BLOCKED && r.stockLeft > 0;
}

// A tile and its end: 0 the left end, 1 the right end, 2 the empty board.
struct TileMove {
    int8_t tile = -1;
    int8_t end = 2;
    bool operator==(const TileMove&) const = default;
};

// Room for every play: each tile on either end.
using TileMoveList = std::array<TileMove, std::size_t{2} * kSetTiles>;

// The distinct plays open to `side`: a tile fitting two ends that show the same value is one
// (in All Fives, unless only one of them is a double).
int TileMoves(const SampledRound& r, Player side, TileMoveList& out);
// Whether laying a tile on the left end or on the right one comes to the same.
bool EndsAlike(const SampledRound& r);
// What `move` scores in All Fives; 0 in the other games.
int MovePoints(const SampledRound& r, TileMove move);
void PlayTile(SampledRound& r, Player side, TileMove move);
void DrawTile(SampledRound& r, Player side);

// How a finished round counts for `me`: winning it (holding fewer tiles; in All Fives, scoring
// more points in it) counts most, and the points apart count besides. The scale is that of one
// round won.
struct Payoff {
    float perPoint = 0.3f;
    // All Fives: its points come in fives and run to tens a round.
    float perFivesPoint = 0.05f;
    float Of(const SampledRound& r, Player me) const;
};

// Weights of the rule of thumb both sides follow in a playout.
struct PlayoutPolicy {
    float blocksRival = 4.0f; // the rival fits neither end afterwards
    float perFollowUp = 1.0f; // for each of my tiles that fits the new ends
    float shedsDouble = 1.5f; // doubles are hard to place later
    float noise = 1.0f;       // random spread among near moves
    float perScored = 0.2f;   // All Fives: for each point the play scores
};

// The play the rule of thumb picks for `side`, who must have one.
TileMove PolicyMove(const SampledRound& r, Player side, const PlayoutPolicy& policy,
                    SearchRandom& random);

// Plays on from `next` to the round's end and returns what it is worth to `me`.
float PlayOut(SampledRound r, HandOver next, Player me, const PlayoutPolicy& mine,
              const PlayoutPolicy& rivals, const Payoff& payoff, SearchRandom& random);
