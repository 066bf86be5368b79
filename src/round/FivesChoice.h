#pragma once
// Normal in All Fives: the fitting tile that scores most now, then the one with the most pips,
// then the first in hand order, laid on an end where it scores that much; when both ends do,
// one ordinary random integer decides, as in the draw game (NormalOpponent.h).
#include "engine/Random.h"
#include "round/Opponent.h"
#include "round/RoundState.h"
#include <vector>

// A move with index -1 when no tile fits (and then nothing is drawn).
Move FivesNormalChoice(const std::vector<TilePair>& hand, const std::vector<BoardTile>& board,
                       const Ends& ends, engine::IntRandom& random);

// The same as an opponent: like Normal in the draw game it remembers nothing.
class FivesNormalOpponent : public Opponent {
public:
    void NewRound(int /*rivalTiles*/) override {}
    std::vector<uint8_t> Memory() const override { return {}; }
    void RestoreMemory(std::vector<uint8_t> /*remembered*/) override {}
    void RivalPlayed(const TilePair& /*tile*/) override {}
    void RivalDrew(const Ends& /*ends*/) override {}
    void RivalPassed(const Ends& /*ends*/) override {}
    Move Choose(const Observation& seen, engine::IntRandom& ints) override {
        return FivesNormalChoice(seen.hand, seen.board, seen.ends, ints);
    }
};
