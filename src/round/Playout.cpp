/*
 * Plays a sampled round to its end on bit masks and values the result. PlayOut follows the
 * hand-over: a draw goes through DrawTile, a play through PolicyMove and PlayTile, and AfterDraw
 * or AfterPlay then names the next step from the changed round. TileMoves and EndsAfter give the
 * policy its plays and the ends each would leave. PlayOut takes the round by value, so the
 * caller's sample stays as it was.
 */
#include "round/Playout.h"

namespace {

bool Shows(int tile, int32_t value) {
    return (TilesShowing(value) & Bit(tile)) != 0;
}

Ends EndsAfter(const Ends& ends, TileMove move) {
    const TilePair t = TileOf(move.tile);
    if (move.end == 2) {
        return {t[0], t[1]};
    }
    Ends after = ends;
    after[static_cast<std::size_t>(move.end)] =
        OpenValueAfter(ends[static_cast<std::size_t>(move.end)], t);
    return after;
}

} // namespace

int TileMoves(const SampledRound& r, Player side, TileMoveList& out) {
    int n = 0;
    // `fit &= fit - 1` clears the lowest set bit, so plays come out by rising tile id.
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
        // On ends 3 and 5, tile {3,5} gives two plays, leaving 5-5 or 3-3; on ends 3 and 3 both
        // would leave the same values, so only the left one is kept.
        if (Shows(tile, r.ends[1]) && !(left && r.ends[0] == r.ends[1])) {
            out[static_cast<std::size_t>(n++)] = {tile, 1};
        }
    }
    return n;
}

void PlayTile(SampledRound& r, Player side, TileMove move) {
    r.hands[SideIndex(side)] &= ~Bit(move.tile);
    r.ends = EndsAfter(r.ends, move);
}

void DrawTile(SampledRound& r, Player side) {
    // The count drops first and then serves as the index: with 5 left, slot 4 is drawn. The stock
    // must not be empty.
    r.stockLeft -= 1;
    r.hands[SideIndex(side)] |= Bit(r.stock[static_cast<std::size_t>(r.stockLeft)]);
}

float Payoff::Of(const SampledRound& r, Player me) const {
    // Ending with 2 tiles against the rival's 5 gives apart = 3 and, at 0.3 a point, 1 + 0.9 =
    // 1.9; equal hands give 0.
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
        if ((rival & fit) == 0) {
            score += policy.blocksRival;
        }
        if (IsDouble(m.tile)) {
            score += policy.shedsDouble;
        }
        // The draw lies in [0, 1), so at a noise of 1 it can reorder only moves whose scores are
        // less than 1 apart.
        score += policy.noise * static_cast<float>(random.Below(1024)) / 1024.0f;
        if (score > bestScore) {
            bestScore = score;
            best = m;
        }
    }
    return best;
}

float PlayOut(SampledRound r, HandOver next, Player me, const PlayoutPolicy& mine,
              const PlayoutPolicy& rivals, const Payoff& payoff, SearchRandom& random) {
    while (next.next != Next::END_ROUND) {
        const Player side = next.side;
        if (next.next == Next::DRAW) {
            DrawTile(r, side);
            next = AfterDraw(r, side);
        } else {
            // A pass comes here as well as a turn: `side` is the one to play now and must hold a
            // fitting tile.
            PlayTile(r, side, PolicyMove(r, side, side == me ? mine : rivals, random));
            next = AfterPlay(r, side);
        }
    }
    return payoff.Of(r, me);
}
