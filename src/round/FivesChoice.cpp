/*
 * Picks a tile and an end for an All Fives turn greedily: each tile in hand is scored on the ends
 * it fits as if it were laid there, and the best is kept. The index query and both choosers share
 * that one selection, so they name the same tile for the same hand, board and ends. They part only
 * when both ends score alike: one chooser settles the end through NormalEnd, the other hands BOTH
 * back for its caller to settle.
 */
#include "round/FivesChoice.h"
#include "round/FivesScore.h"
#include <cstddef>

namespace {

// A fitting tile's best: the points it scores on its better end, and on which ends it does.
struct TileBest {
    int points = -1; // -1: the tile does not fit
    bool left = false, right = false, first = false;
};

TileBest BestOf(const std::vector<BoardTile>& board, const Ends& ends, const TilePair& tile) {
    TileBest best;
    const Branch where = WhereFits(ends, tile);
    if (where == Branch::FIRST) {
        best.points = PointsIfLaid(board, ends, tile, Branch::FIRST);
        best.first = true;
        return best;
    }
    const bool fitsLeft = where == Branch::LEFT || where == Branch::BOTH;
    const bool fitsRight = where == Branch::RIGHT || where == Branch::BOTH;
    // -1 marks an end the tile does not fit. PointsIfLaid gives 0 or more, so a fitting end that
    // scores nothing still beats it.
    const int left = fitsLeft ? PointsIfLaid(board, ends, tile, Branch::LEFT) : -1;
    const int right = fitsRight ? PointsIfLaid(board, ends, tile, Branch::RIGHT) : -1;
    best.points = left > right ? left : right;
    // The fit has to be tested too: with neither end fitting, left, right and best.points are all
    // -1 and would compare equal. Scores of 0 and 5 set only `right`; 10 and 10 set both.
    best.left = fitsLeft && left == best.points;
    best.right = fitsRight && right == best.points;
    return best;
}

struct Chosen {
    int index = -1;
    TileBest best;
};

// The tile Normal lays, and where it scores its best.
Chosen ChosenTile(const std::vector<TilePair>& hand, const std::vector<BoardTile>& board,
                  const Ends& ends) {
    int chosen = -1;
    TileBest chosenBest;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const TileBest best = BestOf(board, ends, hand[i]);
        if (best.points < 0) {
            continue;
        }
        const int pips = hand[i][0] + hand[i][1];
        const TilePair* held = chosen < 0 ? nullptr : &hand[static_cast<std::size_t>(chosen)];
        // Both comparisons are strict, so on equal points and equal pips the tile earlier in hand
        // stays: 6-4 before 5-5, both 10 pips, keeps 6-4.
        const bool better = held == nullptr || best.points > chosenBest.points ||
                            (best.points == chosenBest.points && pips > (*held)[0] + (*held)[1]);
        if (better) {
            chosen = static_cast<int>(i);
            chosenBest = best;
        }
    }
    return {chosen, chosenBest};
}

// Its end: FIRST, the one end where it scores its best, or BOTH when both do.
Branch BestEnd(const TileBest& best) {
    // Only for a tile that fits: with no flag set this would answer RIGHT, so callers test the
    // index first.
    if (best.first) {
        return Branch::FIRST;
    }
    if (best.left && best.right) {
        return Branch::BOTH;
    }
    return best.left ? Branch::LEFT : Branch::RIGHT;
}

} // namespace

int FivesNormalTileIndex(const std::vector<TilePair>& hand, const std::vector<BoardTile>& board,
                         const Ends& ends) {
    return ChosenTile(hand, board, ends).index;
}

Move FivesNormalChoice(const std::vector<TilePair>& hand, const std::vector<BoardTile>& board,
                       const Ends& ends, engine::IntRandom& random) {
    const Chosen c = ChosenTile(hand, board, ends);
    if (c.index < 0) {
        return {};
    }
    const Branch end = BestEnd(c.best);
    if (end == Branch::BOTH) {
        // Only a tie hands `random` on; a single best end leaves the sequence of integers
        // untouched.
        return {c.index, NormalEnd(ends, hand[static_cast<std::size_t>(c.index)], random)};
    }
    return {c.index, end};
}

Move FivesNormalOpponent::ChooseTile(const Observation& seen, engine::IntRandom& /*ints*/) {
    const Chosen c = ChosenTile(seen.hand, seen.board, seen.ends);
    return c.index < 0 ? Move{} : Move{c.index, BestEnd(c.best)};
}
