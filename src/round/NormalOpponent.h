#pragma once
// The Normal opponent: the fitting tile with the most pips, the first in hand order among
// equals, laid on the end it fits; a tile that fits both ends goes either way at random.
#include "engine/Random.h"
#include "round/Opponent.h"
#include "round/RoundState.h"
#include <vector>

// The hand position of that tile, or -1 when no tile fits.
int NormalTileIndex(const std::vector<TilePair>& hand, const Ends& ends);
// The end for `tile`: one ordinary random integer decides between two.
Branch NormalEnd(const Ends& ends, const TilePair& tile, engine::IntRandom& random);
// Both at once; a move with index -1 when no tile fits (and then nothing is drawn).
Move NormalChoice(const std::vector<TilePair>& hand, const Ends& ends, engine::IntRandom& random);

// The same as an opponent: it remembers nothing and is told nothing it uses.
class NormalOpponent : public Opponent {
public:
    void NewRound(int /*rivalTiles*/) override {}
    std::vector<uint8_t> Memory() const override { return {}; }
    void RestoreMemory(std::vector<uint8_t> /*remembered*/) override {}
    void RivalPlayed(const TilePair& /*tile*/) override {}
    void RivalDrew(const Ends& /*ends*/) override {}
    void RivalPassed(const Ends& /*ends*/) override {}
    Move Choose(const Observation& seen, engine::IntRandom& ints) override {
        return NormalChoice(seen.hand, seen.ends, ints);
    }
    // Its end is drawn only as the tile is laid.
    Move ChooseTile(const Observation& seen, engine::IntRandom& /*ints*/) override;
    Branch ChooseEnd(const Ends& ends, const TilePair& tile, engine::IntRandom& ints) override {
        return NormalEnd(ends, tile, ints);
    }
};
