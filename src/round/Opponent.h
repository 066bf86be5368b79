#pragma once
// The computer opponent behind a match: told what the rules let it see of its rival's moves (the
// tile a play lays, and that a draw or a pass found nothing to play on the ends), and asked for
// its play at its turn with its own side of the round in view. A match chooses one by its level
// when it starts.
#include "engine/Random.h"
#include "round/MatchRules.h"
#include "round/Observation.h"
#include <cstdint>
#include <memory>
#include <vector>

class Opponent {
public:
    virtual ~Opponent() = default;
    // A new round, the rival holding `rivalTiles`.
    virtual void NewRound(int rivalTiles) = 0;
    // What it has learnt of the rival, for the saved match, and that learning given back to it
    // in a continued match.
    virtual std::vector<uint8_t> Memory() const = 0;
    virtual void RestoreMemory(std::vector<uint8_t> remembered) = 0;
    virtual void RivalPlayed(const TilePair& tile) = 0;
    virtual void RivalDrew(const Ends& ends) = 0;   // it could not play on `ends`
    virtual void RivalPassed(const Ends& ends) = 0; // nor play nor draw on them
    // One of the plays open to it; `seen` must offer one. The ordinary random integers are all
    // the chance it may use.
    virtual Move Choose(const Observation& seen, engine::IntRandom& ints) = 0;
    // The same in two steps, for a table that shows the tile rise before it is laid: the tile
    // (an end of BOTH leaves the end open), then, as it is laid, the end of a tile that fits
    // both. Together they draw what Choose draws, in the same order.
    virtual Move ChooseTile(const Observation& seen, engine::IntRandom& ints) {
        return Choose(seen, ints);
    }
    virtual Branch ChooseEnd(const Ends& ends, const TilePair& tile, engine::IntRandom& /*ints*/) {
        return WhereFits(ends, tile);
    }
};

// The opponent of a level for a rule set, with the level's own settings: in All Fives, Normal's
// rule for the points (FivesChoice.h) and Hard playing for them.
std::unique_ptr<Opponent> MakeOpponent(OpponentLevel level, GameMode mode = GameMode::CLASSIC);
