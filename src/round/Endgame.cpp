/*
 * Searches the remaining play depth-first with alpha-beta, trying each tile move on its own copy
 * of the round and scoring finished rounds through the payoff for `me`. One budget, held by
 * reference, is shared by the whole tree.
 */
#include "round/Endgame.h"
#include <algorithm>

namespace {

struct Search {
    Player me;
    const Payoff& payoff;
    long& budget;
};

// Alpha-beta; an empty result once the budget has run out.
std::optional<float> Value(const Search& s, SampledRound r, HandOver next, float alpha,
                           float beta) {
    // Draws offer no choice, so they are played out here without branching or costing budget.
    while (next.next == Next::DRAW) {
        DrawTile(r, next.side);
        next = AfterDraw(r, next.side);
    }
    if (next.next == Next::END_ROUND) {
        return s.payoff.Of(r, s.me);
    }
    // A budget of 2 expands two positions and gives up at the third; finished rounds cost nothing.
    if (--s.budget < 0) {
        return std::nullopt;
    }
    const Player side = next.side;
    const bool mine = side == s.me;
    TileMoveList moves;
    const int n = TileMoves(r, side, moves);
    float best = mine ? -1e9f : 1e9f;
    for (int i = 0; i < n; ++i) {
        SampledRound child = r;
        PlayTile(child, side, moves[static_cast<std::size_t>(i)]);
        const std::optional<float> v = Value(s, child, AfterPlay(child, side), alpha, beta);
        // A half-searched branch has no usable value, so running out abandons every level above
        // too.
        if (!v) {
            return std::nullopt;
        }
        if (mine) {
            best = std::max(best, *v);
            alpha = std::max(alpha, best);
        } else {
            best = std::min(best, *v);
            beta = std::min(beta, best);
        }
        if (alpha >= beta) {
            break;
        }
    }
    return best;
}

} // namespace

std::optional<float> SolveExactly(const SampledRound& r, HandOver next, Player me,
                                  const Payoff& payoff, long& budget) {
    return Value({me, payoff, budget}, r, next, -1e9f, 1e9f);
}
