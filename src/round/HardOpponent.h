#pragma once
// The Hard opponent plays to win under the game's scoring: tiles left, or All Fives' points. It
// remembers what the rival showed it could not play, deals the hidden tiles many times over in ways
// that agree with that, plays each of its own possible moves out in every such deal and takes the
// move that did best. Once the draw game's stock is out it knows every tile, and plays the rest
// exactly. It decides from an Observation only, so it cannot look at a hidden tile, and its samples
// come from the ordinary random integers.
#include "engine/Random.h"
#include "round/Observation.h"
#include "round/Opponent.h"
#include "round/Playout.h"
#include "round/RivalMemory.h"
#include <vector>

struct HardSettings {
    int playouts = 3000;  // per decision, shared among the moves open
    bool remember = true; // deal the rival only tiles that agree with what it lacked
    PlayoutPolicy policy; // its own plays in a playout
    // The rival's: it cannot see this side's tiles, so it does not aim at their gaps.
    PlayoutPolicy rivalPolicy{.blocksRival = 0};
    Payoff payoff;
    bool solveKnownEndings = true; // once the draw game's stock is out, play exactly
    long exactPositions = 20000;   // per decision; beyond it the playouts decide
    bool halving = true;           // drop the weaker half of the moves stage by stage
    bool fives = false;            // All Fives: play for its points (FivesScore.h)
};

// Hard's settings for All Fives.
HardSettings FivesHardSettings();
// Hard's settings for a rule set: All Fives' own, else the default.
HardSettings HardSettingsFor(GameMode mode);

class HardOpponent : public Opponent {
public:
    explicit HardOpponent(HardSettings settings = {}) : settings_(settings) {}

    // What it sees of the rival, as it happens.
    void NewRound(int rivalTiles = kHandTiles) override { memory_.NewRound(rivalTiles); }
    void RivalDrew(const Ends& ends) override { memory_.Drew(ends); }
    void RivalPassed(const Ends& ends) override { memory_.Passed(ends); }
    void RivalPlayed(const TilePair& tile) override { memory_.Played(tile); }
    // A continued match: what it remembered when the match was saved.
    std::vector<uint8_t> Memory() const override { return memory_.Lacking(); }
    void RestoreMemory(std::vector<uint8_t> lacking) override {
        memory_.Restore(std::move(lacking));
    }

    // One of the moves open to it; the observation must offer at least one.
    Move Choose(const Observation& seen, engine::IntRandom& ints) override;
    const RivalMemory& memory() const { return memory_; }

    // A move open to it and what the deals said of it so far.
    struct Candidate {
        Move move;
        TileMove tileMove;
        float total = 0;
        int count = 0;
        bool finalist = true; // still in the running after the halving
        void Add(float value) {
            total += value;
            count += 1;
        }
        float Mean() const { return count > 0 ? total / static_cast<float>(count) : 0.0f; }
    };

private:
    SampledRound SampleDeal(const Observation& seen, TileMask hidden, SearchRandom& random) const;
    bool ScoreExactly(std::vector<Candidate>& candidates, const Observation& seen, TileMask hidden,
                      SearchRandom& random) const;
    void ScoreByPlayouts(std::vector<Candidate>& candidates, const Observation& seen,
                         TileMask hidden, long playouts, SearchRandom& random) const;
    HardSettings settings_;
    RivalMemory memory_;
};
