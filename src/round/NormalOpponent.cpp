/*
 * Picks the fitting tile with the most pips and then its end, in one call or in two. In the
 * two-step path an end of BOTH stays undecided until the end is asked for, so the random integer
 * is drawn later but still at most once.
 */
#include "round/NormalOpponent.h"
#include <cstddef>

int NormalTileIndex(const std::vector<TilePair>& hand, const Ends& ends) {
    int best = -1, chosen = -1;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const TilePair& tile = hand[i];
        // An unfit tile scores -1 and cannot beat the starting -1, while the 0-0 tile scores 0 and
        // can. The strict test below keeps the first of equals.
        const int score = WhereFits(ends, tile) != Branch::NONE ? tile[0] + tile[1] : -1;
        if (score > best) {
            best = score;
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}

Branch NormalEnd(const Ends& ends, const TilePair& tile, engine::IntRandom& random) {
    const Branch where = WhereFits(ends, tile);
    if (where != Branch::BOTH) {
        return where;
    }
    return random.Range(0, 2) == 1 ? Branch::RIGHT : Branch::LEFT;
}

Move NormalChoice(const std::vector<TilePair>& hand, const Ends& ends, engine::IntRandom& random) {
    const int index = NormalTileIndex(hand, ends);
    if (index < 0) {
        return {};
    }
    return {index, NormalEnd(ends, hand[static_cast<std::size_t>(index)], random)};
}

Move NormalOpponent::ChooseTile(const Observation& seen, engine::IntRandom& /*ints*/) {
    const int index = NormalTileIndex(seen.hand, seen.ends);
    if (index < 0) {
        return {};
    }
    return {index, WhereFits(seen.ends, seen.hand[static_cast<std::size_t>(index)])};
}
