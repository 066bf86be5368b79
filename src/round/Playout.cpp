/*
 * Plays a sampled round to its end on tile masks and values the result for one side. PlayOut loops
 * on the hand-over: a draw moves a stock tile into a hand, a play is listed by TileMoves, picked
 * by PolicyMove and laid by PlayTile, and the changed round then decides the next step. The open
 * ends, and in All Fives their double flags, are what links one play to the next.
 */
#include "round/Playout.h"
#include "round/FivesScore.h"

namespace {

bool Shows(int tile, int32_t value) {
    return (TilesShowing(value) & Bit(tile)) != 0;
}

Ends EndsAfter(const Ends& ends, TileMove move) {
    const TilePair t = TileOf(move.tile);
    // The first tile opens both of its values: 3-5 on the empty board leaves the ends 3 and 5.
    if (move.end == 2) {
        return {t[0], t[1]};
    }
    Ends after = ends;
    after[static_cast<std::size_t>(move.end)] =
        OpenValueAfter(ends[static_cast<std::size_t>(move.end)], t);
    return after;
}

// The end a play on the left or right end goes to, as an index.
std::size_t EndIndex(TileMove move) {
    return static_cast<unsigned char>(move.end);
}

// The ends' count once `move` is laid, as FivesScore.h counts a board.
int CountAfter(const SampledRound& r, TileMove move) {
    const Ends after = EndsAfter(r.ends, move);
    // A lone first tile counts its pips once, so 5-5 gives 10; the doubling below would make it
    // 20.
    if (move.end == 2) {
        return after[0] + after[1];
    }
    std::array<bool, 2> doubles = r.doubleEnds;
    doubles[EndIndex(move)] = IsDouble(move.tile);
    // A double counts both its halves: 5-5 laid on the left of ends 5 and 2, where the 2 is no
    // double, gives 2 * 5 + 2 = 12.
    return (doubles[0] ? 2 : 1) * after[0] + (doubles[1] ? 2 : 1) * after[1];
}

// Pips of the tiles in `m`.
int Pips(TileMask m) {
    int pips = 0;
    // Clearing the lowest set bit each time makes the loop run once per tile.
    for (; m; m &= m - 1) {
        const TilePair t = TileOf(std::countr_zero(m));
        pips += t[0] + t[1];
    }
    return pips;
}

// The points for the round's end are added before the winner is decided, and equal pips add
// nothing. With 15 points to 10 and 4 pips against 20, apart is 5 + 20 = 25, which at a weight of
// 0.05 is worth 1 + 1.25 = 2.25.
float FivesValue(const SampledRound& r, Player me, float perPoint) {
    const int mine = Pips(r.hands[SideIndex(me)]), theirs = Pips(r.hands[SideIndex(Other(me))]);
    int apart = r.points[SideIndex(me)] - r.points[SideIndex(Other(me))];
    if (mine < theirs) {
        apart += RoundedToFive(theirs);
    } else if (theirs < mine) {
        apart -= RoundedToFive(mine);
    }
    const float won = apart > 0 ? 1.0f : apart < 0 ? -1.0f : 0.0f;
    return won + perPoint * static_cast<float>(apart);
}

} // namespace

bool EndsAlike(const SampledRound& r) {
    // In All Fives a double at just one end makes the two ends count differently, so equal values
    // alone are not enough.
    return r.ends[0] == r.ends[1] && (!r.fives || r.doubleEnds[0] == r.doubleEnds[1]);
}

int MovePoints(const SampledRound& r, TileMove move) {
    return r.fives ? FivesPoints(CountAfter(r, move)) : 0;
}

int TileMoves(const SampledRound& r, Player side, TileMoveList& out) {
    int n = 0;
    for (TileMask fit = r.hands[SideIndex(side)] & FittingTiles(r.ends); fit; fit &= fit - 1) {
        const auto tile = static_cast<int8_t>(std::countr_zero(fit));
        if (r.ends[0] < 0) {
            out[static_cast<std::size_t>(n++)] = {tile, 2};
            continue;
        }
        const bool left = Shows(tile, r.ends[0]);
        if (left) {
            out[static_cast<std::size_t>(n++)] = {tile, 0};
        }
        // With plain ends 4 and 4 a tile showing 4 is listed once, for the left end; with ends 4
        // and 6 the tile 4-6 is listed twice.
        if (Shows(tile, r.ends[1]) && !(left && EndsAlike(r))) {
            out[static_cast<std::size_t>(n++)] = {tile, 1};
        }
    }
    return n;
}

void PlayTile(SampledRound& r, Player side, TileMove move) {
    r.hands[SideIndex(side)] &= ~Bit(move.tile);
    if (r.fives) {
        // Scoring comes before the ends and double flags change, because CountAfter works from the
        // board as it was before the play.
        r.points[SideIndex(side)] += FivesPoints(CountAfter(r, move));
        r.lone = move.end == 2;
        if (r.lone) {
            // The first tile stands at both ends, so both flags take its kind; a later play
            // changes only the end it covers.
            r.doubleEnds = {IsDouble(move.tile), IsDouble(move.tile)};
        } else {
            r.doubleEnds[EndIndex(move)] = IsDouble(move.tile);
        }
    }
    r.ends = EndsAfter(r.ends, move);
}

void DrawTile(SampledRound& r, Player side) {
    // Lowering the count first makes it the index of the last tile left, so the stock must not be
    // empty here.
    r.stockLeft -= 1;
    r.hands[SideIndex(side)] |= Bit(r.stock[static_cast<std::size_t>(r.stockLeft)]);
}

float Payoff::Of(const SampledRound& r, Player me) const {
    if (r.fives) {
        return FivesValue(r, me, perFivesPoint);
    }
    // Holding 2 tiles against 5 gives apart 3, worth 1 + 0.3 * 3 = 1.9 at the default weight;
    // equal hands give 0.
    const int apart = HandSize(r, Other(me)) - HandSize(r, me);
    const float won = apart > 0 ? 1.0f : apart < 0 ? -1.0f : 0.0f;
    return won + perPoint * static_cast<float>(apart);
}

TileMove PolicyMove(const SampledRound& r, Player side, const PlayoutPolicy& policy,
                    SearchRandom& random) {
    TileMoveList moves;
    const int n = TileMoves(r, side, moves);
    const TileMask mine = r.hands[SideIndex(side)];
    const TileMask rival = r.hands[SideIndex(Other(side))];
    TileMove best = moves[0];
    float bestScore = -1e9f;
    for (int i = 0; i < n; ++i) {
        const TileMove m = moves[static_cast<std::size_t>(i)];
        const TileMask rest = mine & ~Bit(m.tile);
        if (rest == 0) {
            return m; // going out ends the round
        }
        const TileMask fit = FittingTiles(EndsAfter(r.ends, m));
        float score = policy.perFollowUp * static_cast<float>(Count(rest & fit));
        // Both hands are known in a sampled round, so a block is looked up and not estimated.
        if ((rival & fit) == 0) {
            score += policy.blocksRival;
        }
        if (IsDouble(m.tile)) {
            score += policy.shedsDouble;
        }
        if (r.fives) {
            score += policy.perScored * static_cast<float>(MovePoints(r, m));
        }
        // The noise stays below policy.noise. At the default weights one more follow-up therefore
        // still wins when all else is equal, and only closer plays change places.
        score += policy.noise * static_cast<float>(random.Below(1024)) / 1024.0f;
        if (score > bestScore) {
            bestScore = score;
            best = m;
        }
    }
    return best;
}

// The round is taken by value, so the caller's sample is unchanged and can be played out again.
float PlayOut(SampledRound r, HandOver next, Player me, const PlayoutPolicy& mine,
              const PlayoutPolicy& rivals, const Payoff& payoff, SearchRandom& random) {
    while (next.next != Next::END_ROUND) {
        const Player side = next.side;
        if (next.next == Next::DRAW) {
            DrawTile(r, side);
            next = AfterDraw(r, side);
        } else {
            PlayTile(r, side, PolicyMove(r, side, side == me ? mine : rivals, random));
            next = AfterPlay(r, side);
        }
    }
    return payoff.Of(r, me);
}
