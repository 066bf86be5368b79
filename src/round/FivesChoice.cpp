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
    const int left = fitsLeft ? PointsIfLaid(board, ends, tile, Branch::LEFT) : -1;
    const int right = fitsRight ? PointsIfLaid(board, ends, tile, Branch::RIGHT) : -1;
    best.points = left > right ? left : right;
    best.left = fitsLeft && left == best.points;
    best.right = fitsRight && right == best.points;
    return best;
}

} // namespace

Move FivesNormalChoice(const std::vector<TilePair>& hand, const std::vector<BoardTile>& board,
                       const Ends& ends, engine::IntRandom& random) {
    int chosen = -1;
    TileBest chosenBest;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const TileBest best = BestOf(board, ends, hand[i]);
        if (best.points < 0) {
            continue;
        }
        const int pips = hand[i][0] + hand[i][1];
        const TilePair* held = chosen < 0 ? nullptr : &hand[static_cast<std::size_t>(chosen)];
        const bool better = held == nullptr || best.points > chosenBest.points ||
                            (best.points == chosenBest.points && pips > (*held)[0] + (*held)[1]);
        if (better) {
            chosen = static_cast<int>(i);
            chosenBest = best;
        }
    }
    if (chosen < 0) {
        return {};
    }
    if (chosenBest.first) {
        return {chosen, Branch::FIRST};
    }
    if (chosenBest.left && chosenBest.right) {
        return {chosen, NormalEnd(ends, hand[static_cast<std::size_t>(chosen)], random)};
    }
    return {chosen, chosenBest.left ? Branch::LEFT : Branch::RIGHT};
}
