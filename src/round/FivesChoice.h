#pragma once
// Normal in All Fives: the fitting tile that scores most now, then the one with the most pips,
// then the first in hand order, laid on an end where it scores that much; when both ends do,
// one ordinary random integer decides, as in the draw game (NormalOpponent.h).
#include "engine/Random.h"
#include "round/NormalOpponent.h"
#include "round/RoundState.h"
#include <vector>

// The place in hand of the tile Normal lays, -1 when none fits: what a trace's check holds an
// All Fives play of Normal's to.
int FivesNormalTileIndex(const std::vector<TilePair>& hand, const std::vector<BoardTile>& board,
                         const Ends& ends);
// A move with index -1 when no tile fits (and then nothing is drawn).
Move FivesNormalChoice(const std::vector<TilePair>& hand, const std::vector<BoardTile>& board,
                       const Ends& ends, engine::IntRandom& random);

// The same as an opponent: like Normal in the draw game it remembers nothing.
class FivesNormalOpponent : public NormalOpponent {
public:
    Move Choose(const Observation& seen, engine::IntRandom& ints) override {
        return FivesNormalChoice(seen.hand, seen.board, seen.ends, ints);
    }
    // The tile and, unless both ends score its best alike (BOTH), its end; the random integer
    // that settles BOTH is drawn as it is laid (NormalOpponent::ChooseEnd).
    Move ChooseTile(const Observation& seen, engine::IntRandom& ints) override;
};
